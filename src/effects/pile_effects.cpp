// Card effects of the piles, the hand and the deck: search, shuffle, draw,
// return, trash and exchange, and the cards that change the deck itself.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "cards/deck_rules.h"
#include "cards/piles.h"
#include "effects/card_effects.h"
#include "play/dice.h"
#include "play/field_labels.h"
#include "play/message_panel.h"
#include "play/moving.h"
#include "play/pile_dialog.h"
#include "playerdata/progress.h"
#include "shell/common.h"
#include "shell/game.h"
#include "shell/sound.h"
#include "shell/sound_numbers.h"

namespace kestrum {

namespace {

constexpr Color Magenta{255, 0, 255};
constexpr Color DeepBlue{0, 0, 200};
constexpr std::int16_t TowerStage = 20;
constexpr std::int16_t LargestTowerDeck = 60;

// The pile window's modes used here.
constexpr std::int16_t PileViewTop = 0;    // look at the top of the draw pile
constexpr std::int16_t PileChooseDeck = 1; // choose a card ("引かない" answers -1)
constexpr std::int16_t PileMoveTop = 5;    // choose a card to move (OK answers -1)

const CardRecord& CardOf(const Game& g, std::int16_t card) {
    return g.Cards[card > 0 && card < CardCount ? card : 0];
}

bool PileEmpty(const Game& g) {
    return g.Play.DeckTop < 0;
}
bool HandFull(const Game& g) {
    return g.Play.Hand[DrawSlot] != 0;
}
bool HandEmpty(const Game& g) {
    return std::all_of(g.Play.Hand.begin(), g.Play.Hand.end(), [](std::int16_t c) { return c == 0; });
}

// A line on the panel, its sound, and the pause after it.
void Tell(Game& g, const std::string& text, Color colour, int sound) {
    PutMsg(g, text, MsgNextLine, colour);
    PlaySound(g, sound);
    Wait(g, 50);
}

void TellEmptyPile(Game& g, Color colour = MsgRed, int sound = Sound::Down1) {
    Tell(g, "山札が１枚も無かったりして(^_^;", colour, sound);
}
void TellHandFull(Game& g) {
    Tell(g, "カードがいっぱいで引けなかったりして(^_^;", MsgRed, Sound::Chance);
}
void TellEmptyHand(Game& g) {
    Tell(g, "手札が１枚も無かったりして;_;", MsgRed, Sound::Down1);
}

// The checks most drawing cards make first; true when the card goes on.
bool CanDraw(Game& g) {
    if (PileEmpty(g)) {
        TellEmptyPile(g);
        return false;
    }
    if (HandFull(g)) {
        TellHandFull(g);
        return false;
    }
    return true;
}

// Takes the card of a pile cell out of the draw pile: the cells above it move
// down by one.
std::int16_t TakeOutOfDeck(Game& g, std::int16_t index) {
    PlayState& p = g.Play;
    const std::int16_t card = p.DeckPile[index];
    std::copy(p.DeckPile.begin() + index + 1, p.DeckPile.begin() + p.DeckTop + 1, p.DeckPile.begin() + index);
    p.DeckPile[p.DeckTop] = 0;
    --p.DeckTop;
    return card;
}

// The pile window in the choosing mode, opened again until a card is chosen.
std::int16_t ChooseDeckCardSurely(Game& g, const std::string& prompt,
                                  std::optional<int> count = std::nullopt) {
    std::int16_t index = -1;
    while (index < 0 && !PileEmpty(g))
        index = ShowPile(g, PileChooseDeck, prompt, count);
    return index;
}

// A chosen card is swapped with the top card and drawn.
void DrawFromTop(Game& g, std::int16_t index) {
    PlayState& p = g.Play;
    if (index < 0 || index > p.DeckTop)
        return;
    Swap(p.DeckPile[index], p.DeckPile[p.DeckTop]);
    DrawCard(g);
}

// The dice-card choice of the radars: a dice card of the pile (or of its top
// `count` cards), or -1 when the player draws none.
std::int16_t ChooseDiceCard(Game& g, std::optional<int> count = std::nullopt) {
    for (;;) {
        const std::int16_t index =
            ShowPile(g, PileChooseDeck, "手札に入れるサイコロカードを１枚選んでください", count);
        if (index < 0 || CardOf(g, g.Play.DeckPile[index]).Kind == KindDice)
            return index;
        ShowMessage(g, "それはサイコロカードではありません", MsgInformation,
                    "サイコロカードを選んでくださいね");
    }
}

// A plain six-sided roll of n dice, in the dice window.
std::int16_t RollPlain(Game& g, std::int16_t dice) {
    RollParams roll = PlainRoll();
    roll.Num = dice;
    return RollDice(g, roll);
}

bool InTowerStage(const Game& g) {
    return g.Play.StageNo == TowerStage;
}

// A card of the collection named by the player, for 錬金術 and コール: by its
// name or its reading (in hiragana or katakana, so スパークリングシールド too);
// asked again on an empty answer, an unknown name or a card the collection
// lacks; nullopt when the player cancels.
std::optional<std::int16_t> AskCollectionCard(Game& g, const std::string& title) {
    for (;;) {
        const std::optional<std::string> answer = AskTextOrCancel(g, "デッキに入れるカードの名前は？", title);
        if (!answer)
            return std::nullopt;
        if (answer->empty())
            continue;
        const std::int16_t card = FindCardByNameOrReading(g, *answer);
        if (card == NoCardFound) {
            ShowMessage(g, "そのような名前のカードはありません（漢字も正確に入れるように）。", MsgInformation,
                        title);
            continue;
        }
        if (g.Prog.HaveCount[card] <= 0) {
            ShowMessage(g, "そのカードはカードコレクションに１枚も無いので入れるのは無理です（ぉ",
                        MsgInformation, title);
            continue;
        }
        return card;
    }
}

// ---- shuffle, draw and look

void Shuffle(Game& g) {
    ShuffleDeck(g);
}

void DrawUntilTheHandIsFull(Game& g) {
    if (HandFull(g)) {
        TellHandFull(g);
        return;
    }
    while (!HandFull(g) && !PileEmpty(g))
        DrawCard(g);
}

void Refresh(Game& g) {
    // The whole hand goes to the trash (a full trash keeps the rest in hand).
    for (int s = 0; s < HandSlots && g.Play.Hand[0] != 0; ++s)
        TrashHandCard(g, 0);
    for (int i = 0; i < 5; ++i)
        DrawCard(g);
}

void Maintenance(Game& g) {
    ReturnHandToDeck(g);
    ShuffleDeck(g);
    const std::int16_t n = RollPlain(g, 1);
    for (int i = 0; i < n; ++i)
        DrawCard(g);
}

void LookAtTheTopFive(Game& g) {
    if (PileEmpty(g)) {
        TellEmptyPile(g, Magenta);
        return;
    }
    ShowPile(g, PileViewTop, "山札の上から５枚", 5);
}

void ReorderTheTopFive(Game& g) {
    if (PileEmpty(g)) {
        TellEmptyPile(g, Magenta);
        return;
    }
    PlayState& p = g.Play;
    for (;;) {
        const std::int16_t index =
            ShowPile(g, PileMoveTop, "一番上に持って行きたいカードを選んでください", 5);
        if (index < 0 || index > p.DeckTop)
            return;
        const std::int16_t card = TakeOutOfDeck(g, index);
        ++p.DeckTop;
        p.DeckPile[p.DeckTop] = card;
    }
}

void DrawTheBottomCard(Game& g) {
    if (!CanDraw(g))
        return;
    PlayState& p = g.Play;
    p.Hand[DrawSlot] = TakeOutOfDeck(g, 0);
    PackHand(g);
    ShowDeckCount(g);
}

// ---- choosing from the pile

void DiceRadar(Game& g) {
    if (!CanDraw(g))
        return;
    if (RollPlain(g, 1) < 4)
        return;
    DrawChosenCard(g, ChooseDiceCard(g));
}

void DiceRadarTwo(Game& g) {
    if (!CanDraw(g))
        return;
    const std::int16_t n = RollPlain(g, 2);
    DrawChosenCard(g, ChooseDiceCard(g, n));
}

void SearchEngine(Game& g) {
    if (HandEmpty(g)) {
        Tell(g, "おおっと、トラッシュするカードがな～い！", MsgRed, Sound::Down1);
        return;
    }
    if (PileEmpty(g)) {
        TellEmptyPile(g);
        return;
    }
    TrashHandCard(g, ChooseHandCard(g, "サーチエンジン", "手札を１枚トラッシュしてください"));
    DrawChosenCard(g, ShowPile(g, PileChooseDeck, "手札に入れるカードを１枚選んでください"));
}

void CardOfFire(Game& g) {
    if (!CanDraw(g))
        return;
    DrawFromTop(g, ChooseDeckCardSurely(g, "手札に入れるカードを１枚選んでください", 4));
    for (int i = 0; i < 3; ++i)
        TrashTopOfDeck(g);
}

void SloppyTeacher(Game& g) {
    if (!CanDraw(g))
        return;
    DrawFromTop(g, ChooseDeckCardSurely(g, "手札に入れるカードを１枚選んでください"));
    if (HandEmpty(g))
        return;
    std::int16_t slot;
    do
        slot = static_cast<std::int16_t>(g.Rng.Below(HandSlots));
    while (g.Play.Hand[slot] == 0);
    TrashHandCard(g, slot);
}

void Intuition(Game& g) {
    PlayState& p = g.Play;
    if (p.DeckTop + 1 < 3) {
        Tell(g, "残念。山札が３枚以上無ければ使えませんToT", MsgRed, Sound::Down1);
        GiveStamp(g.Prog, 16);
        return;
    }
    if (HandFull(g)) {
        TellHandFull(g);
        return;
    }
    // Position 0 holds the third pick, 2 the first.
    std::array<std::int16_t, 3> picks{};
    for (int k = 3; k >= 1; --k) {
        const std::int16_t index =
            ChooseDeckCardSurely(g, "カードを選んでください（あと" + PlainText(k) + "枚）");
        picks[static_cast<std::size_t>(k - 1)] = TakeOutOfDeck(g, index);
    }
    const int r = g.Rng.Below(3);
    p.Hand[DrawSlot] = picks[static_cast<std::size_t>(r)];
    PackHand(g);
    for (int i = 0; i < 3; ++i)
        if (i != r)
            PutOnTrash(g, picks[static_cast<std::size_t>(i)]);
    ShowDeckCount(g);
    ShowTrashCount(g);
}

void GrandBlue(Game& g) {
    PlayState& p = g.Play;
    // Empty slots hold no card and are passed over.
    for (int s = HandSlots - 1; s >= 0; --s)
        if (p.Hand[s] != 0 && CardOf(g, p.Hand[s]).Kind != KindMagic)
            TrashHandCard(g, static_cast<std::int16_t>(s));
    if (HandFull(g)) {
        Tell(g, "すでにグランブルー状態だったりして（ばきゅ", DeepBlue, Sound::Chance);
        GiveStamp(g.Prog, 15);
    } else {
        for (int i = p.DeckTop; i >= 0 && !HandFull(g); --i)
            if (CardOf(g, p.DeckPile[i]).Kind == KindMagic)
                DrawDeckCardAt(g, static_cast<std::int16_t>(i));
    }
    ShuffleDeck(g);
}

// ---- trash and pile exchanges

void ReturnAHandCard(Game& g) {
    if (HandEmpty(g)) {
        TellEmptyHand(g);
        return;
    }
    ReturnHandCardToDeck(g);
}

void RecycleATrashCard(Game& g) {
    ChooseTrashCardToDeck(g);
}

void TrashTheTopCard(Game& g) {
    if (PileEmpty(g)) {
        TellEmptyPile(g, MsgRed, Sound::Chance);
        return;
    }
    TrashTopOfDeck(g);
}

void ExchangeTheTrash(Game& g) {
    PlayState& p = g.Play;
    if (PileEmpty(g)) {
        TellEmptyPile(g);
        return;
    }
    if (p.TrashTop < 0) {
        Tell(g, "トラッシュが１枚も無かったりして(^_^;", MsgRed, Sound::Down1);
        return;
    }
    const int n = p.TrashTop + 1;
    for (int i = p.TrashTop; i >= 0 && p.DeckTop < PileCells - 1; --i) {
        ++p.DeckTop;
        p.DeckPile[p.DeckTop] = p.TrashPile[i];
        p.TrashPile[i] = 0;
    }
    p.TrashTop = -1;
    ShuffleDeck(g);
    ShowDeckCount(g);
    ShowTrashCount(g);
    for (int i = 0; i < n; ++i)
        TrashTopOfDeck(g);
}

void ReverseThePile(Game& g) {
    PlayState& p = g.Play;
    if (PileEmpty(g)) {
        TellEmptyPile(g);
        return;
    }
    if (p.DeckTop == 0) {
        Tell(g, "山札が１枚しかないから意味無かったりして(^_^;", MsgRed, Sound::Down1);
        GiveStamp(g.Prog, 8);
        return;
    }
    std::reverse(p.DeckPile.begin(), p.DeckPile.begin() + p.DeckTop + 1);
}

void Pororoca(Game& g) {
    PlayState& p = g.Play;
    if (p.TrashTop < 0) {
        Tell(g, "はぅ～、トラッシュにカードが無い", Magenta, Sound::Down1);
        return;
    }
    // The trash is shuffled as the draw pile is.
    for (int i = p.TrashTop; i >= 0; --i) {
        const int j = static_cast<int>(g.Random() * (i + 1));
        Swap(p.TrashPile[j], p.TrashPile[i]);
    }
    // Half the trash, rounded half to even: 1 card gives 0, 3 give 2, 5 give 2.
    const std::int16_t n = CInt((p.TrashTop + 1) / 2.0);
    for (int i = 0; i < n; ++i) {
        ReturnTrashCardToDeck(g, p.TrashTop);
        PlaySound(g, Sound::Go);
    }
    ShuffleDeck(g);
    if (p.InPit) {
        if (n >= 5) {
            MoveKoma(g, static_cast<std::int16_t>(4 - n));
            p.InPit = false;
        }
    } else {
        MoveKoma(g, static_cast<std::int16_t>(-n));
    }
}

// ---- cards that change the deck

// The rule set a stage's deck is held to: stage 12 takes one copy of each card.
int StageRuleSet(const Game& g) {
    if (g.Play.StageNo == 12)
        return RuleSetOneCopy;
    return g.Stages[static_cast<std::size_t>(std::clamp<int>(g.Play.StageNo, 0, StageCount - 1))]
        .StageDeckClass;
}

void Alchemy(Game& g) {
    PlayState& p = g.Play;
    const auto cell = std::find(p.PlayDeckList.begin(), p.PlayDeckList.end(), Card::Alchemy);
    if (cell == p.PlayDeckList.end())
        return; // no copy in the deck list to change
    for (;;) {
        // A cancel ends the card: the deck stays as it was.
        const std::optional<std::int16_t> card = AskCollectionCard(g, "錬金術");
        if (!card)
            return;
        *cell = *card;
        if (InTowerStage(g)) {
            --g.Prog.HaveCount[*card];
            AddOwned(g.Prog, Card::Alchemy);
        } else if (!CheckDeck(g, StageRuleSet(g), p.PlayDeckList)) {
            *cell = Card::Alchemy;
            continue;
        }
        // The chosen card goes to the trash in place of 錬金術, which leaves the game.
        p.CardInUse[0] = *card;
        return;
    }
}

void BlackCarrotus(Game& g) {
    PlayState& p = g.Play;
    p.SP = static_cast<std::int16_t>(std::min(p.SP + 4, 32767));
    auto cell = std::find(p.PlayDeckList.begin(), p.PlayDeckList.end(), Card::BlackCarrotus);
    if (cell != p.PlayDeckList.end())
        *cell = Card::UsedCard;
    p.CardInUse[0] = Card::UsedCard;
    auto& have = g.Prog.HaveCount;
    if (have[Card::UsedCard] == -1)
        have[Card::UsedCard] = 0;
    if (!InTowerStage(g)) {
        --have[Card::BlackCarrotus];
        AddOwned(g.Prog, Card::UsedCard);
    }
}

void NothingHappens(Game& g) {
    PutMsg(g, "しかし、何も起こらなかった", MsgNextLine, MsgBlue);
    Wait(g, 300);
    GiveStamp(g.Prog, 19);
}

void MysteryDraw(Game& g) {
    g.Play.MysteryDraw = true;
}

// ---- the cards of the growing tower deck

bool TowerOnly(Game& g, const char* elsewhere) {
    if (InTowerStage(g))
        return true;
    Tell(g, elsewhere, MsgRed, Sound::Down1);
    return false;
}

void WidenTheFolder(Game& g, int by) {
    if (!TowerOnly(g, "もっと不思議のすごろく場でないので何にも起こりません（ぉ"))
        return;
    PlayState& p = g.Play;
    if (p.DungeonDeckMax >= LargestTowerDeck) {
        Tell(g, "残念！　これ以上デッキ最大枚数は増やせません…（泣）", MsgRed, Sound::Down1);
        GiveStamp(g.Prog, 17);
        return;
    }
    p.DungeonDeckMax = static_cast<std::int16_t>(std::min<int>(p.DungeonDeckMax + by, LargestTowerDeck));
    Tell(g, "デッキ最大枚数が" + PlainText(p.DungeonDeckMax) + "になった！", MsgBlue, Sound::Piyo);
}

void FolderPlusOne(Game& g) {
    WidenTheFolder(g, 1);
}
void FolderPlusFive(Game& g) {
    WidenTheFolder(g, 5);
}

void Collect(Game& g) {
    if (!TowerOnly(g, "もっと不思議のすごろく場以外で使っても効果はありません"))
        return;
    if (HandEmpty(g)) {
        TellEmptyHand(g);
        return;
    }
    PlayState& p = g.Play;
    const std::int16_t slot = ChooseHandCard(g, "コレクト", "カードコレクションに移すカードを選んで下さい。");
    if (slot < 0 || slot >= HandSlots || p.Hand[slot] == 0)
        return;
    const std::int16_t card = p.Hand[slot];
    AddOwned(g.Prog, card);
    RemoveCardFromStageDeck(g, card);
    p.Hand[slot] = 0;
    PackHand(g);
}

void Call(Game& g) {
    if (!TowerOnly(g, "もっと不思議のすごろく場以外で使っても効果はありません"))
        return;
    // A cancel ends the card's effect: a player whose collection is empty is
    // never kept in the prompt.
    const std::optional<std::int16_t> card = AskCollectionCard(g, "コール");
    if (!card)
        return;
    // The copy leaves the collection only when it joins the deck: a card
    // given up at a full deck stays in the collection.
    --g.Prog.HaveCount[*card];
    if (!AddCardToStageDeck(g, *card))
        ++g.Prog.HaveCount[*card];
}

void Withdraw(Game& g) {
    PlayState& p = g.Play;
    PutMsg(g, "すごろく場を脱出します", MsgNextLine, MsgBlue);
    PlaySound(g, Sound::Warp);
    Wait(g, 50);
    if (InTowerStage(g)) {
        const int size = std::clamp<int>(g.DeckSize[3], 0, PileCells);
        for (int i = 0; i < size; ++i) {
            const std::int16_t card = p.PlayDeckList[static_cast<std::size_t>(i)];
            if (card > 0 && card < CardCount && card != Card::NormalDice)
                AddOwned(g.Prog, card);
        }
    }
    g.Prog.PlayCount = AddClamped(g.Prog.PlayCount, 1);
    g.GameMode = 2;
    if (p.StageNo == TowerStage)
        p.StageNo = 1;
}

} // namespace

void AddPileEffects(CardEffectTable& table) {
    table.Set(Card::Shuffle, &Shuffle);
    table.Set(Card::DrawMax, &DrawUntilTheHandIsFull);
    table.Set(Card::Refresh, &Refresh);
    table.Set(Card::Maintenance, &Maintenance);
    table.Set(Card::Foresight, &LookAtTheTopFive);
    table.Set(Card::TimeControl, &ReorderTheTopFive);
    table.Set(Card::LastTileDraw, &DrawTheBottomCard);
    table.Set(Card::DiceRadar, &DiceRadar);
    table.Set(Card::DiceRadarTwo, &DiceRadarTwo);
    table.Set(Card::SearchEngine, &SearchEngine);
    table.Set(Card::CardOfFire, &CardOfFire);
    table.Set(Card::SloppyTeacher, &SloppyTeacher);
    table.Set(Card::Intuition, &Intuition);
    table.Set(Card::GrandBlue, &GrandBlue);
    table.Set(Card::Return, &ReturnAHandCard);
    table.Set(Card::Recycle, &RecycleATrashCard);
    table.Set(Card::FailedExperiment, &TrashTheTopCard);
    table.Set(Card::TrashExchange, &ExchangeTheTrash);
    table.Set(Card::Dafumaya, &ReverseThePile);
    table.Set(Card::Pororoca, &Pororoca);
    table.Set(Card::Alchemy, &Alchemy);
    table.Set(Card::BlackCarrotus, &BlackCarrotus);
    table.Set(Card::UsedCard, &NothingHappens);
    table.Set(Card::MysteryDraw, &MysteryDraw);
    table.Set(Card::FolderPlusOne, &FolderPlusOne);
    table.Set(Card::FolderPlusFive, &FolderPlusFive);
    table.Set(Card::Collect, &Collect);
    table.Set(Card::Call, &Call);
    table.Set(Card::Withdrawal, &Withdraw);
}

} // namespace kestrum
