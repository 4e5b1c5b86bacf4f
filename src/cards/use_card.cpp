/*
 * Plays a card from the hand: charges its SP, does what its kind calls for, and gives the SP back
 * when the card is refused. PlayHandCard pays and logs around UseCard, which branches on the kind.
 * Dice cards go to the standby slot, while magic and enhanced cards pass through the holding
 * cells, run their effect from the table and go on to the trash. The helpers refuse before they
 * move the played card, so a false result means it is still in the hand, and the refund relies on
 * that.
 */
#include "cards/use_card.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "cards/piles.h"
#include "effects/card_effects.h"
#include "play/dice.h"
#include "play/dice_slots.h"
#include "play/field_labels.h"
#include "play/message_panel.h"
#include "play/status.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

constexpr Color MysteryPurple{160, 0, 128};

struct BaseRow {
    std::int16_t Enhanced;
    std::initializer_list<std::int16_t> Bases;
};

// The base cards each enhanced magic card accepts.
const BaseRow BaseTable[] = {
    {Card::LimitedExpress, {Card::Express, Card::Rapid}},
    {Card::TimeControl, {Card::Foresight}},
    {Card::Shinkansen, {Card::Express, Card::Rapid}},
    {Card::FullDiceRepair, {Card::DiceRepair}},
    {Card::ChoosableChance, {Card::RerollChance}},
    {Card::DurableShield, {Card::Shield}},
    {Card::Nozomi,
     {Card::WantOne, Card::WantTwo, Card::WantThree, Card::WantFour, Card::WantFive, Card::WantSix}},
    {Card::WaveCannon, {Card::DestructionBeam}},
    {Card::Alchemy, {Card::FailedExperiment}},
    {Card::DicePanic, {Card::GiveOdd}},
    {Card::Pororoca, {Card::Rapids}},
    {Card::SpecialRapid, {Card::Rapid}},
    {Card::Call, {Card::Collect}},
    {Card::ParanoiaMax, {Card::Paranoia}},
    {Card::Genocide, {Card::Blind}},
    {Card::IcCard, {Card::CouponTicket}},
    {Card::FolderPlusFive, {Card::FolderPlusOne}},
    {Card::DevilsContract, {Card::DevilsHand}},
};

// Numbers outside the catalogue, and 0 for an empty slot, give record 0.
const CardRecord& RecordOf(const Game& g, std::int16_t card) {
    return g.Cards[card > 0 && card < CardCount ? card : 0];
}

// Asks for a face 1..6 until the answer is one.
std::int16_t AskFace(Game& g, const std::string& prompt, const std::string& title) {
    for (;;) {
        const std::int16_t face = AskNumber(g, prompt, title);
        if (face >= 1 && face <= 6)
            return face;
    }
}

// A magic card the game cannot play yet.
bool RefuseWithoutEffect(Game& g, std::int16_t card) {
    // Called before the card leaves the hand, so there is nothing to put back here; PlayHandCard
    // returns the SP when it sees the false.
    ShowMessage(g, "「" + RecordOf(g, card).Name + "」の効果はまだ使えません。\r\nSPは戻します。",
                MsgInformation, "カード使用");
    return false;
}

bool UseDiceCard(Game& g, std::int16_t slot, std::int16_t card) {
    PlayState& p = g.Play;
    // A ghost dice card in the standby slot does not block a new dice card: it is trashed below to
    // make room. Any other card there does.
    if (p.SubDiceCard != 0 && p.SubDiceCard != Card::GhostDice) {
        ShowMessage(g, "サイコロカードはすでにスタンバイしているので使えません", MsgInformation,
                    "サイコロカード使用");
        return false;
    }
    if (p.SubDiceCard == Card::GhostDice)
        TrashSubDiceCard(g);
    // An empty standby slot starts plain, whatever card last left it.
    p.SubDiceLoaded = 0;
    p.SubDiceCardSeal = NoFace;
    p.SubDiceCardMax = 6;
    if (card == Card::LoadedDice) {
        p.SubDiceLoaded = AskFace(g, "出やすくする目は(1～6)？", "いかさまダイス");
    } else if (card == Card::BlindDice) {
        p.SubDiceCardSeal = AskFace(g, "出てほしくない目は(1～6)？", "目潰しダイス");
    } else if (card == Card::UnknownSidedDice) {
        // The highest face comes from a roll with two dice here, replacing the 6 set above.
        RollParams two = PlainRoll();
        two.Num = 2;
        p.SubDiceCardMax = RollDice(g, two);
    }
    StandbyDiceCard(g, card);
    // Leaves a hole in the hand, which UseCard closes with PackHand.
    p.Hand[static_cast<std::size_t>(slot)] = 0;
    return true;
}

// What every magic card does once it is in holding cell 0: the mystery draw,
// its "used" message and sound, the effect, the trash.
void RunMagic(Game& g, std::int16_t card, CardEffect effect) {
    PlayState& p = g.Play;
    if (p.MysteryDraw) {
        PutMsg(g, "ミステリードローの効果で、カードを引きます。", MsgSmall, MysteryPurple);
        PlaySound(g, Sound::PickUp);
        Wait(g, 50);
        // The hand was packed when the played card left it, so the free slots are all at the end
        // and this index gives the number of draws: with three cards left, slots 3, 4 and 5 are
        // filled. The count is fixed beforehand, so the loop also ends when the draw pile runs out
        // and DrawCard does nothing.
        const auto firstEmpty = std::find(p.Hand.begin(), p.Hand.end(), 0) - p.Hand.begin();
        for (auto s = firstEmpty; s < HandSlots; ++s)
            DrawCard(g);
        // Cleared before the effect runs, so a flag set by that effect holds for the next magic
        // card.
        p.MysteryDraw = false;
        ClearMsg(g);
    }
    ShowSP(g);
    PutMsg(g, "「" + RecordOf(g, card).Name + "」を使った！", MsgSmall, MsgBlue);
    PlaySound(g, Sound::Magic);
    effect(g);
}

bool UseMagicCard(Game& g, std::int16_t slot, std::int16_t card, CardEffect effect) {
    // The card leaves the hand first, so a mystery draw can fill its slot too. It reaches the
    // trash only after the effect, which therefore does not find it there.
    TakeCardInUse(g, slot, 0);
    RunMagic(g, card, effect);
    TrashCardInUse(g, 0);
    return true;
}

bool UseEnhancedCard(Game& g, std::int16_t slot, std::int16_t card, CardEffect effect) {
    PlayState& p = g.Play;
    std::int16_t b = ChooseHandCard(g, "強化魔法カード使用", "強化するもとの魔法カードを選択してください");
    // An answer outside the hand becomes Card::None, which no row of BaseTable lists, so it is
    // refused below like a wrong card.
    const std::int16_t base = b >= 0 && b < HandSlots ? p.Hand[static_cast<std::size_t>(b)] : Card::None;
    if (!IsBaseCardOf(card, base)) {
        ShowMessage(g, "対応する魔法カードではありません", MsgInformation, "強化魔法カード使用");
        return false;
    }
    if (base == Card::Joker) {
        // The cost of the enhanced card is already paid at this point, so this asks for one more
        // SP out of what is left. The test comes before anything moves, so a refusal leaves both
        // cards in the hand.
        if (p.SP < 1) {
            ShowMessage(g, "ジョーカーを使う場合に必要な追加の１ＳＰが足りません", MsgInformation,
                        "強化魔法カード使用");
            return false;
        }
        p.SP = AddClamped(p.SP, -1);
    }
    // With the enhanced card in slot 1 and the base in slot 4, taking the first moves the base to
    // slot 3. A base in front of the enhanced card keeps its slot.
    if (slot < b)
        --b; // the hand is packed when the enhanced card leaves it
    TakeCardInUse(g, slot, 0);
    TakeCardInUse(g, b, 1);
    RunMagic(g, card, effect);
    TrashCardInUse(g, 0);
    TrashCardInUse(g, 1);
    return true;
}

} // namespace

// The joker stands in for the base of any card, even one without a row in the table. Otherwise a
// card without a row accepts no base.
bool IsBaseCardOf(std::int16_t enhanced, std::int16_t base) {
    if (base == Card::Joker)
        return true;
    for (const BaseRow& row : BaseTable)
        if (row.Enhanced == enhanced)
            return std::find(row.Bases.begin(), row.Bases.end(), base) != row.Bases.end();
    return false;
}

bool UseCard(Game& g, std::int16_t slot, const CardEffectTable& effects) {
    PlayState& p = g.Play;
    if (slot < 0 || slot >= HandSlots)
        return false;
    const std::int16_t card = p.Hand[static_cast<std::size_t>(slot)];
    const std::int16_t kind = RecordOf(g, card).Kind;
    bool used = false;
    switch (kind) {
    case KindJoker:
        ShowMessage(g, "このカードは単独では使えません", MsgInformation, "ジョーカー");
        return false;
    case KindDice:
        used = UseDiceCard(g, slot, card);
        break;
    case KindMagic:
    case KindEnhanced: {
        // The seal is tested before the effect is looked up and before a base card is asked for,
        // so a sealed card costs the player no choice.
        if (p.MagicSealTurns > 0) {
            ShowMessage(g,
                        kind == KindMagic ? "魔法カードは封印されていて使えません"
                                          : "強化魔法カードは封印されていて使えません",
                        MsgError, "封印");
            return false;
        }
        const CardEffect effect = effects.Find(card);
        if (effect == nullptr)
            return RefuseWithoutEffect(g, card);
        used =
            kind == KindMagic ? UseMagicCard(g, slot, card, effect) : UseEnhancedCard(g, slot, card, effect);
        break;
    }
    // Other kinds do nothing and leave used false, so PlayHandCard gives their SP back.
    default:
        break;
    }
    // Reached after a refused dice or enhanced card as well as after a played one; the early
    // returns above have changed nothing that needs repainting.
    PackHand(g);
    ShowStatus(g);
    ShowDiceStatus(g);
    // In board pick mode the message panel keeps its text after the card has been played.
    if (!p.BoardPickMode)
        ClearMsg(g);
    return used;
}

void PlayHandCard(Game& g, std::int16_t slot, const CardEffectTable& effects) {
    PlayState& p = g.Play;
    if (slot < 0 || slot >= HandSlots || p.Hand[static_cast<std::size_t>(slot)] == 0)
        return;
    const std::int16_t c = CostInHand(g, p.Hand[static_cast<std::size_t>(slot)]).Cost;
    if (p.SP < c) {
        // The plain message covers costs up to 20 and costs below ten times the SP. With 3 SP, a
        // cost of 25 is still plain because 25 < 30, while 30 brings the stronger message and the
        // stamp.
        if (c <= 20 || c < p.SP * 10) {
            ShowMessage(g, "SPが足りません", MsgInformation, "SP不足");
        } else {
            ShowMessage(g, "SPが圧倒的に足りません(^^;", MsgWarning, "コストがバカでかい…");
            GiveStamp(g.Prog, 20);
        }
        return;
    }
    // Paid before the card runs, so its effect works with the SP that are left.
    p.SP = static_cast<std::int16_t>(p.SP - c);
    p.Elgiza = false;
    // The card goes into the stage's log before what it does.
    const std::string name = RecordOf(g, p.Hand[static_cast<std::size_t>(slot)]).Name;
    constexpr Color CardBlue{0, 0, 160};
    if (KeepsStageLog(g))
        g.Log.Add(LogKind::Card, p.TurnNo, "カード: " + name + (c > 0 ? "（" + PlainText(c) + "SP）" : ""),
                  CardBlue);
    if (!UseCard(g, slot, effects)) {
        // Gives back c, the amount actually charged, rather than working the cost out again.
        p.SP = AddClamped(p.SP, c);
        if (KeepsStageLog(g))
            g.Log.Add(LogKind::Card, p.TurnNo, "カード: " + name + " は使えなかった", CardBlue);
    }
    ShowSP(g);
    // The hand is drawn again because the SP have changed, and with them which costs are shown as
    // out of reach.
    ShowHand(g);
}

} // namespace kestrum
