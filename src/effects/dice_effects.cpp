// Card effects of the dice and the next roll: repairs, swaps and removals of the dice slots, and every change
// of the next roll.
#include "effects/dice_effects.h"

#include <algorithm>
#include <array>
#include <string>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "cards/piles.h"
#include "effects/card_effects.h"
#include "play/dice.h"
#include "play/dice_slots.h"
#include "play/message_panel.h"
#include "play/pile_dialog.h"
#include "playerdata/progress.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

constexpr Color Magenta{255, 0, 255};
constexpr Color HeavenGreen{0, 160, 0};

// A line on the message panel, its sound and the pause that lets it be read.
void Say(Game& g, const std::string& text, std::int16_t kind, Color colour, int sound) {
    PutMsg(g, text, kind, colour);
    PlaySound(g, sound);
    Wait(g, 50);
}

// A sum kept inside the int16 range.
std::int16_t Add(std::int16_t a, int b) {
    return CInt(static_cast<double>(a) + b);
}

Card::No CardPlayed(const Game& g) {
    return g.Play.CardInUse[0];
}

template <typename Row, std::size_t N> const Row* RowFor(const std::array<Row, N>& table, Card::No card) {
    const auto it = std::find_if(table.begin(), table.end(), [card](const Row& r) { return r.Card == card; });
    return it == table.end() ? nullptr : &*it;
}

// ---- the number of dice and the faces

struct DiceCountRow {
    Card::No Card;
    std::int16_t Dice;
};
// The expresses: the next roll has this many dice (set, not added: 急行 after
// リニア leaves two).
constexpr std::array<DiceCountRow, 4> Expresses{{
    {Card::Express, 2},
    {Card::LimitedExpress, 3},
    {Card::Shinkansen, 4},
    {Card::Linear, 5},
}};

void TakeTheExpress(Game& g) {
    if (const DiceCountRow* row = RowFor(Expresses, CardPlayed(g)))
        g.Play.DiceNum = row->Dice;
}

struct WantedFaceRow {
    Card::No Card;
    std::int16_t Face;
};
// The cards that fix every die of the next roll on one face.
constexpr std::array<WantedFaceRow, 7> WantedFaces{{
    {Card::WantOne, 1},
    {Card::WantTwo, 2},
    {Card::WantThree, 3},
    {Card::WantFour, 4},
    {Card::WantFive, 5},
    {Card::WantSix, 6},
    {Card::WantZero, 0},
}};

void FixTheWantedFace(Game& g) {
    if (const WantedFaceRow* row = RowFor(WantedFaces, CardPlayed(g)))
        FixDiceFace(g, row->Face);
}

void ChooseTheFace(Game& g) {
    for (;;) {
        const std::int16_t face = ReadNumber(AskText(g, "希望の目は(1～6)？", "のぞみ"));
        if (face >= 1 && face <= 6) {
            FixDiceFace(g, face);
            return;
        }
        ShowMessage(g, "1～6までのどれかを指定してください", MsgInformation, "のぞみ");
    }
}

void OneOrEight(Game& g) {
    PlayState& p = g.Play;
    if (p.DiceKind == DiceKindOneOrEight) {
        Say(g, "一か八かを重ねがけしても意味無いじゃーん！", MsgNextLine, Magenta, Sound::Chance);
        GiveStamp(g.Prog, 3);
        return;
    }
    if (p.DiceKind == DiceKindGhost || p.DiceKind == DiceKindDream)
        return;
    p.DiceKind = DiceKindOneOrEight;
    p.DiceParity = ParityAny;
}

// Odd-only and even-only together leave no face at all (the roll is then
// punished); a demand made twice is laughed at.
void DemandParity(Game& g, std::int16_t parity, const std::string& alreadyText) {
    PlayState& p = g.Play;
    if (p.DiceParity == parity) {
        Say(g, alreadyText, MsgNextLine, Magenta, Sound::Chance);
        GiveStamp(g.Prog, 3);
        return;
    }
    p.DiceParity = static_cast<std::int16_t>(p.DiceParity | parity);
}

void OddFacesOnly(Game& g) {
    DemandParity(g, ParityOdd, "すでに奇数に固定されてるから意味無いじゃーん！");
}

void EvenFacesOnly(Game& g) {
    DemandParity(g, ParityEven, "すでに偶数に固定されてるから意味無いじゃーん！");
}

// 急流: five cards of the pile go, and every die shows its highest face.
void RideTheRapids(Game& g) {
    PlayState& p = g.Play;
    if (p.DeckTop < 4) {
        Say(g, "はぅ～、トラッシュする山札が足りなかった", MsgNextLine, Magenta, Sound::Down1);
        return;
    }
    for (int i = 0; i < 5; ++i)
        TrashTopOfDeck(g);
    if (p.DiceKind == DiceKindOneOrEight) {
        p.DiceMin = p.DiceMax = 8;
        p.DiceKind = DiceKindNormal;
    } else if (p.DiceKind == DiceKindIrodori) {
        p.DiceKind = DiceKindGravity;
    } else {
        p.DiceMin = p.DiceMax;
    }
}

// ダイスぱにっく: 1, 3, 5, 7 or 9 dice, paid for with as many SP.
void PanicOverTheDiceCount(Game& g) {
    PlayState& p = g.Play;
    RollParams odd;
    odd.Max = 9;
    odd.Parity = ParityOdd;
    const std::int16_t dice = RollDice(g, odd);
    if (p.SP < dice) {
        p.SP = 0;
        Say(g, "ＳＰが足りない。だめじゃん＼(＼“)(”／)／", MsgSmall, Magenta, Sound::Down2);
        GiveStamp(g.Prog, 1);
        return;
    }
    p.SP = static_cast<std::int16_t>(p.SP - dice);
    p.DiceNum = dice;
    Say(g, "移動のサイコロが" + SignedText(dice) + "個になった！", MsgNextLine, Magenta, Sound::DiceSet);
}

// ---- sealed faces

// The face was asked when the card was played, before it was spent (the
// player may still back out then).
void SealAFace(Game& g) {
    g.Play.DiceSeal = g.Play.FaceAsked;
}

// The seal lasts for the stage: every dice card set from now on takes it.
void SealAFaceForTheStage(Game& g) {
    PlayState& p = g.Play;
    p.StageSeal = p.DiceSeal = p.FaceAsked;
}

void SealTheThousand(Game& g) {
    Say(g, "１０００の目が出なくなった！　なんやねんそれ（げしっ", MsgNextLine, MsgBlue, Sound::Chance);
    GiveStamp(g.Prog, 18);
    g.Play.DiceSeal = 1000;
}

// ---- what is done with the roll

void AddOneToEveryFace(Game& g) {
    g.Play.DicePlus = Add(g.Play.DicePlus, 1);
}

void TakeOneFromEveryFace(Game& g) {
    g.Play.DicePlus = Add(g.Play.DicePlus, -1);
}

void WalkTheMoveBackwards(Game& g) {
    g.Play.DiceRate = -g.Play.DiceRate;
}

void HalveTheMove(Game& g) {
    g.Play.DiceRate = g.Play.DiceRate / 2;
}

void MatchEveryDie(Game& g) {
    g.Play.DiceZorome = true;
}

void OfferAReroll(Game& g) {
    g.Play.RerollChance = 1;
}

void OfferTwoRollsToChooseFrom(Game& g) {
    g.Play.RerollChance = 2;
}

// 気合溜め and デイアフタートゥモロー store rolls in the carry; each cancels the
// other.
void ChargeUpTheRoll(Game& g) {
    g.Play.ChargeUp = true;
    g.Play.DatTurns = 0;
}

void StoreTheNextTwoRolls(Game& g) {
    g.Play.DatTurns = Add(g.Play.DatTurns, 2);
    g.Play.ChargeUp = false;
}

void TwoDiceForThreeTurns(Game& g) {
    g.Play.CouponTurns = 3;
    g.Play.DiceNum = 2;
}

void ThreeDiceForThreeTurns(Game& g) {
    g.Play.IcCardTurns = 3;
    g.Play.DiceNum = 3;
}

void ConsoleAMoveOfOne(Game& g) {
    g.Play.Consolation = true;
}

// Of the two paranoia bets only the one placed last holds.
void BetOnParanoia(Game& g) {
    g.Play.Paranoia = true;
    g.Play.ParanoiaMax = false;
}

void BetOnParanoiaMax(Game& g) {
    g.Play.ParanoiaMax = true;
    g.Play.Paranoia = false;
}

void OfferATurnAround(Game& g) {
    g.Play.TurnAroundAsk = true;
}

void RollAgainOnAOne(Game& g) {
    g.Play.Guts = true;
}

void RideTheRapid(Game& g) {
    g.Play.DiceNum = 2;
    g.Play.DiceCarry = Add(g.Play.DiceCarry, 1);
}

void RideTheSpecialRapid(Game& g) {
    g.Play.DiceNum = 2;
    g.Play.DiceCarry = Add(g.Play.DiceCarry, g.Play.DiceMax);
}

// 座席予約: an express of the draw pile is trashed and paid for, and its dice
// come at the next turn start.
void ReserveAnExpress(Game& g) {
    PlayState& p = g.Play;
    if (p.DeckTop < 0) {
        Say(g, "山札が１枚も無かったりして(^_^;", MsgNextLine, Magenta, Sound::Down1);
        return;
    }
    std::int16_t index;
    Card::No card;
    for (;;) {
        index = ShowPile(g, PileChooseDeck, "特急・新幹線・リニアのうち１枚を選んでください");
        if (index < 0)
            return;
        card = p.DeckPile[index];
        if (card != Card::LimitedExpress && card != Card::Shinkansen && card != Card::Linear) {
            ShowMessage(g, "それは特急・新幹線・リニアではありません", MsgInformation,
                        "特急・新幹線・リニアを選んでくださいね");
        } else if (p.SP < g.Cards[card].Cost) {
            ShowMessage(g, "ＳＰが足りません", MsgInformation, "座席予約");
        } else {
            break;
        }
    }
    p.SP = static_cast<std::int16_t>(p.SP - g.Cards[card].Cost);
    p.ReservedCard = card;
    Swap(p.DeckPile[index], p.DeckPile[p.DeckTop]);
    TrashTopOfDeck(g);
    ShuffleDeck(g);
}

// ---- the dice slots

void SayNoDiceCard(Game& g) {
    Say(g, "しかし、サイコロカードが無かった", MsgNextLine, Magenta, Sound::Down1);
}

void SayNoStandbyCard(Game& g) {
    Say(g, "しかし、スタンバイしているサイコロカードが無かった", MsgNextLine, Magenta, Sound::Down1);
}

// A cursed set card keeps both slots as they are.
bool CurseHolds(Game& g, const std::string& what) {
    if (!IsCursedDice(g.Play.DiceCard))
        return false;
    Say(g, "呪いの為" + what + "が効かない！", MsgNextLine, MsgRed, Sound::Down2);
    return true;
}

// 先細りのサイコロ has twice its uses as its highest face.
void TaperToTheUses(PlayState& p) {
    if (p.DiceCard == Card::TaperingDice)
        p.DiceMax = static_cast<std::int16_t>(p.DiceLeft * 2);
}

void RepairTheDice(Game& g) {
    PlayState& p = g.Play;
    if (p.DiceCard == 0) {
        SayNoDiceCard(g);
        return;
    }
    p.DiceLeft = Add(p.DiceLeft, 1);
    TaperToTheUses(p);
}

void RepairTheDiceFully(Game& g) {
    SetDiceUses(g, MainDiceSlot);
    TaperToTheUses(g.Play);
}

// The cards and their uses change slots; the faces chosen for them (loaded,
// sealed, highest) stay with the slot.
void ChangeTheDice(Game& g) {
    PlayState& p = g.Play;
    if (p.SubDiceCard == 0) {
        SayNoStandbyCard(g);
        return;
    }
    if (CurseHolds(g, "チェンジ"))
        return;
    Swap(p.DiceCard, p.SubDiceCard);
    Swap(p.DiceLeft, p.SubDiceLeft);
    ApplyDiceCard(g);
}

// The standby card goes back to the hand, and the standby slot is emptied
// whole: the next card set there must not inherit a loaded or sealed face.
void CancelTheStandbyDice(Game& g) {
    PlayState& p = g.Play;
    if (p.SubDiceCard == 0) {
        SayNoStandbyCard(g);
        return;
    }
    if (CurseHolds(g, "キャンセル"))
        return;
    if (p.Hand[DrawSlot] != 0) {
        Say(g, "カードがいっぱいでキャンセルできなかったりして（プ", MsgNextLine, MsgRed, Sound::Chance);
        return;
    }
    p.Hand[DrawSlot] = p.SubDiceCard;
    p.SubDiceCard = 0;
    p.SubDiceLeft = 0;
    p.SubDiceLoaded = 0;
    p.SubDiceCardSeal = NoFace;
    p.SubDiceCardMax = 6;
    ShowDiceSlots(g);
    PackHand(g);
}

void RemoveTheDice(Game& g) {
    PlayState& p = g.Play;
    if (p.DiceCard == 0) {
        SayNoDiceCard(g);
        return;
    }
    if (CurseHolds(g, "リムーブ"))
        return;
    TrashDiceCard(g);
    if (p.SubDiceCard != 0) {
        PromoteSubDice(g);
        TrashDiceCard(g);
    }
    PlaySound(g, Sound::DiceGone);
}

void TradeTheDiceUses(Game& g) {
    PlayState& p = g.Play;
    if (p.SubDiceCard == 0) {
        SayNoStandbyCard(g);
        return;
    }
    if (p.DiceLeft == p.SubDiceLeft) {
        Say(g, "しかし、両サイコロカードの使用回数は同じだった", MsgNextLine, Magenta, Sound::Chance);
        return;
    }
    Swap(p.DiceLeft, p.SubDiceLeft);
    TaperToTheUses(p);
    ShowDiceSlots(g);
}

void PurgeTheCursedDice(Game& g) {
    PlayState& p = g.Play;
    bool purged = false;
    if (IsCursedDice(p.DiceCard)) {
        TrashDiceCard(g);
        purged = true;
    }
    if (IsCursedDice(p.SubDiceCard)) {
        TrashSubDiceCard(g);
        purged = true;
    }
    if (!purged) {
        Say(g, "御祓いしようにも、呪われたサイコロが出てなかったりして(^^;", MsgSmall, MsgBlue,
            Sound::Chance);
        GiveStamp(g.Prog, 10);
        return;
    }
    if (p.DiceCard == 0 && p.SubDiceCard != 0)
        PromoteSubDice(g);
}

// 魂のダイスカーニバル: every dice card of the hand and the slots goes, two SP
// each; a cursed card stays in its slot.
void HoldTheDiceCarnival(Game& g) {
    PlayState& p = g.Play;
    const std::string cursed = "呪いでサイコロカードがトラッシュできません(ﾟДﾟill";
    int trashed = 0;
    // Downwards, so that packing the hand moves no card still to be looked at.
    for (int slot = HandSlots - 1; slot >= 0; --slot) {
        const Card::No card = p.Hand[slot];
        if (card > 0 && card < CardCount && g.Cards[card].Kind == KindDice) {
            TrashHandCard(g, static_cast<std::int16_t>(slot));
            ++trashed;
        }
    }
    if (IsCursedDice(p.SubDiceCard)) {
        Say(g, cursed, MsgSmall, MsgRed, Sound::Down2);
    } else if (p.SubDiceCard != 0) {
        TrashSubDiceCard(g);
        ++trashed;
    }
    if (IsCursedDice(p.DiceCard)) {
        Say(g, cursed, MsgSmall, MsgRed, Sound::Down2);
    } else if (p.DiceCard != 0) {
        TrashDiceCard(g);
        ++trashed;
        PromoteSubDice(g); // a cursed standby card moves up
    }
    if (trashed == 0) {
        Say(g, "トラッシュできるサイコロカードが無かったりして（ぷ", MsgNextLine, MsgRed, Sound::Down2);
        GiveStamp(g.Prog, 14);
        return;
    }
    Say(g, "ＳＰが" + SignedText(2 * trashed) + "増えた！", MsgNextLine, MsgBlue, Sound::Piyo);
    p.SP = Add(p.SP, 2 * trashed);
}

void PrayForANormalDice(Game& g) {
    PlayState& p = g.Play;
    if (p.DiceCard != 0) {
        Say(g, "天の声「サイコロカードがセットされていると使えないのぢゃ」", MsgNextLine, HeavenGreen,
            Sound::Chance);
        GiveStamp(g.Prog, 5);
        return;
    }
    if (p.DeckTop < 0) {
        Say(g, "山札が１枚も無かったりして(^_^;", MsgNextLine, MsgRed, Sound::Down1);
        return;
    }
    SetNormalDiceFromDeck(g);
}

} // namespace

void SetNormalDiceFromDeck(Game& g) {
    PlayState& p = g.Play;
    for (;;) {
        if (p.DeckTop < 0) {
            Say(g, "普通のサイコロは見つかりませんでしたT_T", MsgNextLine, MsgRed, Sound::Down2);
            return;
        }
        if (p.DeckPile[p.DeckTop] == Card::NormalDice)
            break;
        const std::int16_t before = p.DeckTop;
        TrashTopOfDeck(g);
        if (p.DeckTop == before)
            return; // a full trash takes nothing (never so with at most 60 cards in play)
    }
    p.DeckPile[p.DeckTop] = 0;
    p.DeckTop = static_cast<std::int16_t>(p.DeckTop - 1);
    StandbyDiceCard(g, Card::NormalDice);
    ShowDeckCount(g);
}

void AddDiceEffects(CardEffectTable& table) {
    for (const DiceCountRow& row : Expresses)
        table.Set(row.Card, &TakeTheExpress);
    for (const WantedFaceRow& row : WantedFaces)
        table.Set(row.Card, &FixTheWantedFace);
    table.Set(Card::Nozomi, &ChooseTheFace);
    table.Set(Card::AllOrNothing, &OneOrEight);
    table.Set(Card::GiveOdd, &OddFacesOnly);
    table.Set(Card::NoEven, &EvenFacesOnly);
    table.Set(Card::Rapids, &RideTheRapids);
    table.Set(Card::DicePanic, &PanicOverTheDiceCount);

    table.Set(Card::Blind, &SealAFace);
    table.Set(Card::Genocide, &SealAFaceForTheStage);
    table.Set(Card::NoThousand, &SealTheThousand);

    table.Set(Card::Tailwind, &AddOneToEveryFace);
    table.Set(Card::Headwind, &TakeOneFromEveryFace);
    table.Set(Card::AboutFace, &WalkTheMoveBackwards);
    table.Set(Card::SlowRunning, &HalveTheMove);
    table.Set(Card::Zorozoro, &MatchEveryDie);
    table.Set(Card::RerollChance, &OfferAReroll);
    table.Set(Card::ChoosableChance, &OfferTwoRollsToChooseFrom);
    table.Set(Card::ChargeUp, &ChargeUpTheRoll);
    table.Set(Card::DayAfterTomorrow, &StoreTheNextTwoRolls);
    table.Set(Card::CouponTicket, &TwoDiceForThreeTurns);
    table.Set(Card::IcCard, &ThreeDiceForThreeTurns);
    table.Set(Card::Consolation, &ConsoleAMoveOfOne);
    table.Set(Card::Paranoia, &BetOnParanoia);
    table.Set(Card::ParanoiaMax, &BetOnParanoiaMax);
    table.Set(Card::ChangeDirection, &OfferATurnAround);
    table.Set(Card::Guts, &RollAgainOnAOne);
    table.Set(Card::Rapid, &RideTheRapid);
    table.Set(Card::SpecialRapid, &RideTheSpecialRapid);
    table.Set(Card::SeatReservation, &ReserveAnExpress);

    table.Set(Card::DiceRepair, &RepairTheDice);
    table.Set(Card::FullDiceRepair, &RepairTheDiceFully);
    table.Set(Card::Change, &ChangeTheDice);
    table.Set(Card::Cancel, &CancelTheStandbyDice);
    table.Set(Card::Remove, &RemoveTheDice);
    table.Set(Card::Trance, &TradeTheDiceUses);
    table.Set(Card::Purification, &PurgeTheCursedDice);
    table.Set(Card::DiceCarnival, &HoldTheDiceCarnival);
    table.Set(Card::Prayer, &PrayForANormalDice);
}

} // namespace kestrum
