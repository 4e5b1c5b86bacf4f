/*
 * Moves cards between the draw pile, hand, trash, dice slots, holding cells and the deck list of
 * stage 20, and checks the arrays together with the labels, sounds and messages that follow. A
 * pile is an array with a top index, -1 when empty, and cell 0 is its bottom. The hand has six
 * slots without gaps; a draw enters slot 5 and is then packed. Windows are answered by clicks
 * queued in the host beforehand. At the end a seeded random walk mixes the moves and compares the
 * places of the cards with the deck list after a step.
 */
#include "cards/piles.h"
#include "play/dice_slots.h"

#include <ostream>
#include <random>

#include "play/dice.h"
#include "play/stage_fixture.h"
#include "shell/common.h"

namespace kestrum {
namespace {

using test::StageFixture;

// The colours the labels must show; Empty is the background of a cost or dice count label with no
// card.
constexpr Color Red{255, 0, 0}, Blue{0, 0, 255}, Orange{255, 160, 0}, Grey{128, 128, 128},
    White{255, 255, 255}, Empty{160, 160, 160};

class PilesTest : public StageFixture {};

// ---- drawing

TEST_F(PilesTest, DrawingTheLastCardWarnsOnceAndAnEmptyPileDrawsNothing) {
    // The last card given is the top of the pile, so 8 is drawn first and 7 is the one that
    // empties it.
    DeckOf({7, 8});
    HandOf({});
    DrawCard(g);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(Label("LabelDeckNum"), " 1");
    TrashHandCard(g, 0);
    DrawCard(g);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Caption, "CAUTION!");
    EXPECT_EQ(host.Messages[0].Style, MsgInformation);
    EXPECT_EQ(host.Messages[0].Text, "今のドローで山札が無くなりました。\r\n"
                                     "山札切れのままターンを終了するとゲームオーバーになります;_;");
    EXPECT_EQ(Label("LabelDeckNum"), " 0");
    EXPECT_EQ(HandCards(), std::vector<std::int16_t>{7});

    TrashHandCard(g, 0);
    DrawCard(g); // the pile is empty: nothing, and no second warning
    EXPECT_EQ(host.Messages.size(), 1u);
    EXPECT_TRUE(HandCards().empty());
    EXPECT_EQ(g.Play.DeckTop, -1);
}

TEST_F(PilesTest, TrashingTheLastCardOfThePileGivesNoWarning) {
    DeckOf({9});
    // The warning belongs to DrawCard: throwing away the last card empties the pile just the same,
    // but silently.
    TrashTopOfDeck(g);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(Trash(), std::vector<std::int16_t>{9});
    EXPECT_EQ(host.Sounds, std::vector<int>{19});
    EXPECT_EQ(Label("LabelDeckNum"), " 0");
    EXPECT_EQ(Label("LabelTrashNum"), " 1");
    TrashTopOfDeck(g); // an empty pile: nothing at all
    EXPECT_EQ(host.Sounds.size(), 1u);
    // Still 0, the index of the one card in the trash: the second call added nothing.
    EXPECT_EQ(g.Play.TrashTop, 0);
}

TEST_F(PilesTest, ASecondDrawInOneTurnFindsTheDrawSlotTaken) {
    DeckOf({1, 2, 3});
    // Five cards fill slots 0 to 4, so the first drawn card stays in slot 5 and packing cannot
    // free it.
    HandOf({10, 11, 12, 13, 14});
    DrawCard(g);
    EXPECT_EQ(g.Play.Hand[5], 3);
    DrawCard(g);
    EXPECT_EQ(g.Play.Hand[5], 3);
    // Two cards are left, in cells 0 and 1: the second draw took nothing off the pile, or that
    // card would have been lost.
    EXPECT_EQ(g.Play.DeckTop, 1);
    EXPECT_EQ(Label("LabelHand", 5), g.Cards[3].Name);
}

TEST_F(PilesTest, ADrawGoesIntoSlotFiveAndTheHandIsPackedAgain) {
    DeckOf({1, 2});
    HandOf({10, 11});
    DrawCard(g);
    // Card 2 came in at slot 5 and packing moved it to slot 2, the first free one.
    EXPECT_EQ(g.Play.Hand, (std::array<std::int16_t, 6>{10, 11, 2, 0, 0, 0}));
    EXPECT_EQ(Label("LabelHand", 2), g.Cards[2].Name);
    EXPECT_EQ(Label("LabelHand", 5), "");
}

TEST_F(PilesTest, DrawingAChosenCardTakesItAndShufflesTheRest) {
    DeckOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    DrawChosenCard(g, 3); // the card in cell 3
    EXPECT_EQ(HandCards(), std::vector<std::int16_t>{4});
    // Compared in sorted order because the rest is shuffled; card 4 is the one missing.
    EXPECT_EQ(Sorted(Deck()), (std::vector<std::int16_t>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(PilesTest, DrawingNoChosenCardOnlyShuffles) {
    DeckOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const std::vector<std::int16_t> before = Deck();
    DrawChosenCard(g, -1);
    EXPECT_TRUE(HandCards().empty());
    EXPECT_NE(Deck(), before); // 12! orders: this seed does move them
    // The pile was laid out in rising order, so sorting must give it back: nothing was lost or
    // doubled.
    EXPECT_EQ(Sorted(Deck()), before);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(PilesTest, DrawingACellOfThePileClosesTheGapWithoutAWarning) {
    DeckOf({1, 2, 3});
    // Takes card 1 from the bottom; the two cards above move down by one cell.
    DrawDeckCardAt(g, 0);
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{2, 3}));
    DrawDeckCardAt(g, 5); // beyond the top: nothing
    DrawDeckCardAt(g, -1);
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{2, 3}));
    TrashHandCard(g, 0);
    DrawDeckCardAt(g, 1);
    TrashHandCard(g, 0);
    // This empties the pile, yet unlike DrawCard it shows no warning. Card 2 stays in the hand, so
    // the trash holds just 1 and 3.
    DrawDeckCardAt(g, 0);
    EXPECT_EQ(g.Play.DeckTop, -1);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(Trash(), (std::vector<std::int16_t>{1, 3}));
}

// ---- the trash and back

TEST_F(PilesTest, ATrashCardGoesUnderThePileAndTheTrashCloses) {
    DeckOf({1, 2});
    TrashOf({5, 6, 7});
    // Cell 1 of the trash holds card 6. It becomes cell 0 of the pile, and the cards already there
    // move up by one.
    ReturnTrashCardToDeck(g, 1);
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{6, 1, 2}));
    EXPECT_EQ(Trash(), (std::vector<std::int16_t>{5, 7}));
    // 7 moved from cell 2 to cell 1, and the freed cell is set to 0 so that no second copy stays
    // behind.
    EXPECT_EQ(g.Play.TrashPile[2], 0);
    EXPECT_EQ(Label("LabelDeckNum"), " 3");
    EXPECT_EQ(Label("LabelTrashNum"), " 2");
}

TEST_F(PilesTest, RecyclingPutsTheWholeTrashIntoThePileAndShufflesIt) {
    DeckOf({1, 2, 3, 4, 5, 6, 7, 8});
    TrashOf({20, 21, 22});
    RecycleTrash(g);
    EXPECT_EQ(g.Play.TrashTop, -1);
    EXPECT_EQ(Sorted(Deck()), (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 22}));
    // Three cards go back, with one sound for each.
    EXPECT_EQ(host.Sounds, (std::vector<int>{11, 11, 11}));
    EXPECT_EQ(Label("LabelDeckNum"), " 11");
    EXPECT_EQ(Label("LabelTrashNum"), " 0");
    // Shuffled over the whole pile: the three did not stay at the bottom.
    const std::vector<std::int16_t> deck = Deck();
    // Put under the pile one by one, 20 first, the three would lie as 22, 21, 20 from the bottom
    // up.
    EXPECT_NE((std::vector<std::int16_t>(deck.begin(), deck.begin() + 3)),
              (std::vector<std::int16_t>{22, 21, 20}));
}

TEST_F(PilesTest, TheTrashCardToReturnMustBeChosen) {
    DeckOf({1});
    TrashOf({5, 6});
    // The window lists the trash from the top down, so place 0 is card 6, which is the last one in
    // the array.
    host.PileClicks = {{-1}, {0}}; // "引かない" first, then the newest card
    ChooseTrashCardToDeck(g);
    // The refused choice brings one message and then the same window again, until a card is
    // clicked.
    ASSERT_EQ(host.PilesShown.size(), 2u);
    EXPECT_EQ(host.PilesShown[0].Caption, "トラッシュ");
    EXPECT_EQ(host.PilesShown[0].Prompt, "山札に戻すカードを選んでください");
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Caption, "ラッキー");
    EXPECT_EQ(host.Messages[0].Text, "ここでは必ずカードを選択しなければいけません。");
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{6, 1}));
    EXPECT_EQ(Trash(), std::vector<std::int16_t>{5});
}

TEST_F(PilesTest, AnEmptyTrashOffersNothingToReturn) {
    // A card must be chosen in this window, so with an empty trash there would be no way to close
    // it.
    ChooseTrashCardToDeck(g);
    EXPECT_TRUE(host.PilesShown.empty());
}

TEST_F(PilesTest, AChosenHandCardGoesUnderThePile) {
    DeckOf({1});
    HandOf({10, 11, 12});
    host.HandClicks = {{1}};
    ReturnHandCardToDeck(g);
    ASSERT_EQ(host.HandsShown.size(), 1u);
    EXPECT_EQ(host.HandsShown[0].Caption, "リターン");
    EXPECT_EQ(host.HandsShown[0].Prompt, "山札に戻すカードを選んでください");
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{11, 1}));
    // Slot 1 is emptied and 12 moves down into it.
    EXPECT_EQ(g.Play.Hand, (std::array<std::int16_t, 6>{10, 12, 0, 0, 0, 0}));
    EXPECT_EQ(Label("LabelDeckNum"), " 2");
}

TEST_F(PilesTest, AnEmptyHandOpensNoHandWindow) {
    DeckOf({1});
    ReturnHandCardToDeck(g); // the window could not be closed: it is not shown
    EXPECT_TRUE(host.HandsShown.empty());
    EXPECT_EQ(Deck(), std::vector<std::int16_t>{1});
}

TEST_F(PilesTest, TheWholeHandGoesOnTopWithSlotZeroOnTop) {
    DeckOf({1});
    HandOf({10, 11, 12});
    ReturnHandToDeck(g);
    // Slot 2 goes on the pile first and slot 0 last, so the next draws give 10, 11 and 12 in that
    // order.
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{1, 12, 11, 10}));
    EXPECT_TRUE(HandCards().empty());
    EXPECT_EQ(Label("LabelHand", 0), "");
    EXPECT_EQ(Label("LabelDeckNum"), " 4");
}

TEST_F(PilesTest, AHoldingCellTakesAHandCardAndGivesItToTheTrash) {
    HandOf({10, 11});
    // The first number is the hand slot, the second the holding cell.
    TakeCardInUse(g, 0, 0);
    EXPECT_EQ(g.Play.CardInUse[0], 10);
    EXPECT_EQ(HandCards(), std::vector<std::int16_t>{11});
    TrashCardInUse(g, 0);
    EXPECT_EQ(g.Play.CardInUse[0], 0);
    EXPECT_EQ(Trash(), std::vector<std::int16_t>{10});
    EXPECT_EQ(Label("LabelTrashNum"), " 1");
    TrashCardInUse(g, 0); // an empty cell puts no card 0 in the trash
    EXPECT_EQ(g.Play.TrashTop, 0);
}

// ---- the hand and its costs

struct CostCase {
    // Also becomes the name of the test case, so it must be unique and made of letters, digits or
    // underscores.
    const char* What;
    std::int16_t Card;
    bool DiceSet, EnergySaver, Elgiza;
    std::int16_t SP;
    const char* Caption;
    Color Fore, Back;
};

// GoogleTest finds this function by the type of the parameter; without it a failure would print
// the bytes of the struct.
void PrintTo(const CostCase& c, std::ostream* os) {
    *os << c.What;
}

class HandCostTest : public StageFixture, public ::testing::WithParamInterface<CostCase> {};

TEST_P(HandCostTest, TheCostLabelShowsWhatPlayingTheCardCosts) {
    const CostCase& c = GetParam();
    g.Play.DiceCard = c.DiceSet ? 1 : 0;
    g.Play.EnergySaver = c.EnergySaver;
    g.Play.Elgiza = c.Elgiza;
    g.Play.SP = c.SP;
    HandOf({c.Card});
    // The labels are worked out from the state at this call, so the dice, the flags and SP have to
    // be set before it.
    ShowHand(g);
    EXPECT_EQ(Label("LabelHand", 0), g.Cards[c.Card].Name);
    EXPECT_EQ(Look("LabelHand", 0).Back, KindColor(g.Cards[c.Card].Kind));
    EXPECT_EQ(Label("LabelCost", 0), c.Caption);
    EXPECT_EQ(Look("LabelCost", 0).Fore, c.Fore);
    EXPECT_EQ(Look("LabelCost", 0).Back, c.Back);
}

// A red background means no dice card is set, orange that Elgiza pays, blue the plain case; grey
// text means too few SP. Card 101 costs 12. With Elgiza, 6 or 7 SP reach half of that and the
// label shows what is there, while 5 SP leave a grey 12. EnergySaver makes it 11. Card 2 costs 1,
// and 2 without a dice set; EnergySaver then brings it back to 1, still on red.
INSTANTIATE_TEST_SUITE_P(
    Costs, HandCostTest,
    ::testing::Values(
        CostCase{"HundredDiceWithoutADiceSetShowsMore", 150, false, false, false, 200, "！", White, Red},
        CostCase{"HundredDiceWithADiceSetShowsHundred", 150, true, false, false, 200, "百", White, Blue},
        CostCase{"HundredDiceOutOfReachIsGrey", 150, true, false, false, 99, "百", Grey, Blue},
        CostCase{"DiceCardCostsOneMoreWithoutADiceSet", 2, false, false, false, 2, "2", White, Red},
        CostCase{"ElgizaTakesAllTheSpWhenTheyReachHalf", 101, true, false, true, 7, "7", White, Orange},
        CostCase{"ElgizaAtExactlyHalfRoundedUp", 101, true, false, true, 6, "6", White, Orange},
        CostCase{"ElgizaBelowHalfLeavesTheCostGrey", 101, true, false, true, 5, "12", Grey, Blue},
        CostCase{"WithoutElgizaTheCostStaysGrey", 101, true, false, false, 7, "12", Grey, Blue},
        CostCase{"EnergySaverTakesOneOff", 101, true, true, false, 11, "11", White, Blue},
        CostCase{"EnergySaverNeverGoesBelowNothing", 1, true, true, false, 0, "0", White, Blue},
        CostCase{"EnergySaverAndTheDiceChargeCancel", 2, false, true, false, 1, "1", White, Red}),
    [](const auto& info) { return std::string(info.param.What); });

TEST_F(PilesTest, AnEmptyHandSlotShowsNoCost) {
    HandOf({6});
    ShowHand(g);
    // Slot 0 holds the card; the five others must be blanked, not left with what they showed
    // before.
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(Label("LabelHand", i), "");
        EXPECT_EQ(Look("LabelHand", i).Back, KindColor(KindNone));
        EXPECT_EQ(Label("LabelCost", i), "");
        EXPECT_EQ(Look("LabelCost", i).Back, Empty);
    }
}

// ---- the dice slots

TEST_F(PilesTest, DiceSlotsShowTheirCardsAndUses) {
    StandbyDiceCard(g, 2);
    EXPECT_EQ(g.Play.DiceCard, 2); // the main slot was free
    EXPECT_EQ(g.Play.SubDiceCard, 0);
    EXPECT_EQ(Label("LabelDiceCard"), "四面体ダイス");
    EXPECT_EQ(Look("LabelDiceCard").Back, KindColor(KindDice));
    EXPECT_EQ(Label("LabelDiceLeft"), PlainText(g.Cards[2].Uses));
    EXPECT_EQ(Look("LabelDiceLeft").Back, (Color{0, 160, 0}));
    EXPECT_EQ(Label("LabelDiceStatus"), "D4");
    EXPECT_EQ(host.Sounds.back(), 14);

    // The main slot is taken, so this card waits. The status label still tells of the main dice,
    // D4.
    StandbyDiceCard(g, 3); // waits in the standby slot
    EXPECT_EQ(g.Play.DiceCard, 2);
    EXPECT_EQ(g.Play.SubDiceCard, 3);
    EXPECT_EQ(Label("LabelSubDiceCard"), "八面体ダイス");
    EXPECT_EQ(Label("LabelDiceStatus"), "D4");

    // Emptying the main slot does not move the waiting card up; that is left to PromoteSubDice.
    TrashDiceCard(g);
    EXPECT_EQ(Label("LabelDiceCard"), "");
    EXPECT_EQ(Look("LabelDiceCard").Back, KindColor(KindNone));
    EXPECT_EQ(Look("LabelDiceLeft").Back, Empty);
    PromoteSubDice(g);
    EXPECT_EQ(g.Play.DiceCard, 3);
    // Promotion also takes over the values of the dice: an eight-sided one now rolls up to 8.
    EXPECT_EQ(g.Play.DiceMax, 8);
    EXPECT_EQ(Label("LabelSubDiceCard"), "");
    EXPECT_EQ(Trash(), std::vector<std::int16_t>{2});
}

TEST_F(PilesTest, ANewDiceCardThrowsOutTheGhostDice) {
    // The ghost dice is in the main slot, but a new card does not wait behind it: 65 goes to the
    // trash and card 1 takes its place.
    StandbyDiceCard(g, 65);
    ASSERT_EQ(g.Play.DiceKind, DiceKindGhost);
    StandbyDiceCard(g, 1);
    EXPECT_EQ(g.Play.DiceCard, 1);
    EXPECT_EQ(g.Play.SubDiceCard, 0);
    EXPECT_EQ(Trash(), std::vector<std::int16_t>{65});
    EXPECT_EQ(g.Play.DiceKind, DiceKindNormal);
}

TEST_F(PilesTest, TheWhimsicalDiceRollsItsUses) {
    for (int i = 0; i < 20; ++i) {
        // Emptied in each pass so that entry 0 is the roll just made. The uses are compared with
        // that recorded roll, so the test does not depend on the seed.
        host.DiceRolls.clear();
        g.Play.SubDiceCard = 35;
        SetDiceUses(g, StandbyDiceSlot);
        ASSERT_EQ(host.DiceRolls.size(), 1u);
        EXPECT_EQ(g.Play.SubDiceLeft, host.DiceRolls[0].ResultValue);
        EXPECT_GE(g.Play.SubDiceLeft, 1);
        EXPECT_LE(g.Play.SubDiceLeft, 6);
    }
}

TEST_F(PilesTest, OnlyTheThreeCursedDiceAreCursed) {
    int cursed = 0;
    // Goes through the whole range of card numbers. A count of 3 together with the three named
    // cards leaves no room for a fourth.
    for (std::int16_t c = 0; c < CardCount; ++c)
        cursed += IsCursedDice(c);
    EXPECT_EQ(cursed, 3);
    EXPECT_TRUE(IsCursedDice(66) && IsCursedDice(106) && IsCursedDice(110));
}

// ---- the growing deck of stage 20

class StageDeckTest : public StageFixture {
  protected:
    // Cards can be added to the list until it holds 40; from then on a new card needs a trade.
    StageDeckTest() {
        g.Play.StageNo = 20;
        g.Play.DungeonDeckMax = 40;
    }
    // Cards 1 to 5 repeat in the list, and DeckSize[3] is set to its length. The draw pile is not
    // touched, so in these tests the two need not agree.
    void ListOf(int n) {
        for (int i = 0; i < n; ++i)
            g.Play.PlayDeckList[i] = static_cast<std::int16_t>(1 + i % 5);
        g.DeckSize[3] = static_cast<std::int16_t>(n);
    }
};

TEST_F(StageDeckTest, APickedUpCardJoinsTheListAndTheTopOfThePile) {
    ListOf(20);
    DeckOf({1, 1});
    // -1 stands for a card not seen yet; picking it up in the stage raises it to 0 and no further.
    g.Prog.HaveCount[30] = -1;
    AddCardToStageDeck(g, 30);
    EXPECT_EQ(g.DeckSize[3], 21);
    EXPECT_EQ(g.Play.PlayDeckList[20], 30);
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{1, 1, 30}));
    EXPECT_EQ(g.Prog.HaveCount[30], 0); // seen now, not owned
    EXPECT_EQ(Label("LabelDeckNum"), " 3");
}

TEST_F(StageDeckTest, AFullDeckWithAnEmptyHandLetsThePlayerOnlyGiveUpTheCard) {
    ListOf(40);
    DeckOf({1});
    // Slots 0 and 3 are blank because the hand is empty. Place 6 is the offered card itself, and a
    // click on it gives it up.
    host.HandClicks = {{0}, {3}, {6}}; // blank slots do nothing; the offered card does
    AddCardToStageDeck(g, 30);
    ASSERT_EQ(host.HandsShown.size(), 1u);
    EXPECT_EQ(host.HandsShown[0].Caption, "デッキが一杯です。");
    EXPECT_EQ(host.HandsShown[0].Prompt,
              "手札から１枚選んでデッキから外すか、今のカードをあきらめるかしてください。");
    EXPECT_TRUE(host.HandsShown[0].Offered);
    EXPECT_EQ(host.HandsShown[0].Slots[6].Card, 30);
    // The one window took all three clicks, so the blank slots neither closed it nor opened
    // another.
    EXPECT_TRUE(host.HandClicks.empty());
    EXPECT_EQ(g.DeckSize[3], 40);
    EXPECT_EQ(Deck(), std::vector<std::int16_t>{1});
}

TEST_F(StageDeckTest, AFullDeckTradesAHandCardForTheNewOne) {
    ListOf(40);
    // The card that is traded away must be in the list as well as in the hand, since it has to
    // leave both.
    g.Play.PlayDeckList[7] = 44; // the hand card, somewhere in the list
    DeckOf({1});
    HandOf({2, 44});
    host.HandClicks = {{1}};
    AddCardToStageDeck(g, 30);
    EXPECT_EQ(g.DeckSize[3], 40);
    // Card 44 leaves the list, the cells after it close up to 39 cards, and the new card becomes
    // the last one at index 39.
    EXPECT_EQ(g.Play.PlayDeckList[39], 30);
    EXPECT_EQ(std::count(g.Play.PlayDeckList.begin(), g.Play.PlayDeckList.begin() + 40, 44), 0);
    EXPECT_EQ(HandCards(), std::vector<std::int16_t>{2});
    EXPECT_EQ(g.Play.TrashTop, -1); // it left the game, not into the trash
    EXPECT_EQ(Deck(), (std::vector<std::int16_t>{1, 30}));
}

TEST_F(StageDeckTest, RemovingACardClosesTheListOverIt) {
    ListOf(4); // 1 2 3 4
    // 2 is a card number, not a cell: card 2 lies in cell 1. Taken as a cell it would remove card
    // 3.
    RemoveCardFromStageDeck(g, 2);
    EXPECT_EQ(g.DeckSize[3], 3);
    EXPECT_EQ((std::vector<std::int16_t>(g.Play.PlayDeckList.begin(), g.Play.PlayDeckList.begin() + 4)),
              (std::vector<std::int16_t>{1, 3, 4, 0}));
    RemoveCardFromStageDeck(g, 99); // not in the list: nothing
    EXPECT_EQ(g.DeckSize[3], 3);
}

// ---- every card in exactly one place, whatever happens

class PileInvariantTest : public StageFixture, public ::testing::WithParamInterface<unsigned> {
  protected:
    // Every card of the game's cards in play, wherever it is.
    std::vector<std::int16_t> Everywhere() const {
        // Empty places hold 0 and are left out. Sorting takes the order away but keeps doubles, so
        // a card that exists twice must be found twice.
        const PlayState& p = g.Play;
        std::vector<std::int16_t> all = Deck();
        for (std::int16_t c : Trash())
            all.push_back(c);
        for (std::int16_t c : p.Hand)
            if (c)
                all.push_back(c);
        for (std::int16_t c : {p.DiceCard, p.SubDiceCard, p.CardInUse[0], p.CardInUse[1]})
            if (c)
                all.push_back(c);
        return Sorted(all);
    }
    std::vector<std::int16_t> DeckList() const {
        // Only the first DeckSize[3] cells count; the rest of the array is no part of the deck.
        return Sorted({g.Play.PlayDeckList.begin(), g.Play.PlayDeckList.begin() + g.DeckSize[3]});
    }
    // The rules that must hold between two moves: top indexes from -1 to 59, a packed hand, no 0
    // inside a pile, and the same cards in play as in the deck list.
    void CheckPlaces(const std::string& after) {
        const PlayState& p = g.Play;
        ASSERT_GE(p.DeckTop, -1) << after;
        ASSERT_LE(p.DeckTop, 59) << after;
        ASSERT_GE(p.TrashTop, -1) << after;
        ASSERT_LE(p.TrashTop, 59) << after;
        // Set at the first empty slot; a card after it is an error. 10, 0, 12 fails at 12, while
        // 10, 12, 0 passes.
        bool gap = false;
        for (std::int16_t c : p.Hand) {
            ASSERT_FALSE(gap && c != 0) << "hand not packed after " << after;
            gap = gap || c == 0;
        }
        for (int i = 0; i <= p.DeckTop; ++i)
            ASSERT_NE(p.DeckPile[i], 0) << after;
        for (int i = 0; i <= p.TrashTop; ++i)
            ASSERT_NE(p.TrashPile[i], 0) << after;
        ASSERT_EQ(Everywhere(), DeckList()) << "a card lost or doubled after " << after;
    }
    // Gives 0 to n - 1; n must be above 0, so callers with a count that may be 0 test it first.
    int Below(int n) { return static_cast<int>(chooser() % static_cast<unsigned>(n)); }
    std::int16_t DiceCardOf() {
        static constexpr std::array<std::int16_t, 8> dice{1, 2, 3, 35, 36, 65, 102, 150};
        return dice[Below(8)];
    }

    // Has its own state, so choosing a move uses up no number of the game's generator.
    std::mt19937 chooser{GetParam()};
};

TEST_P(PileInvariantTest, EveryCardStaysInExactlyOnePlace) {
    // Shuffles and rolls come from this generator. With both seeded from the parameter, a failing
    // walk can be run again step by step.
    g.Rng.Seed(GetParam());
    // A stage-20 deck of 40 cards, a mix of kinds, all in the draw pile.
    g.Play.StageNo = 20;
    // The list can grow from 40 to 60 cards, which just fits the highest top index of 59.
    g.Play.DungeonDeckMax = 60;
    g.DeckSize[3] = 40;
    // Steps of 7 modulo 151 give 40 different cards: 1, 8, 15 and so on, and at i = 22 it wraps to
    // 4.
    for (int i = 0; i < 40; ++i) {
        g.Play.PlayDeckList[i] = static_cast<std::int16_t>(1 + (i * 7) % 151);
        g.Play.DeckPile[i] = g.Play.PlayDeckList[i];
    }
    // Index of the last of the 40 cards. The pile was filled by hand, so the top has to be set to
    // match before shuffling.
    g.Play.DeckTop = 39;
    ShuffleDeck(g);
    for (int i = 0; i < 5; ++i)
        DrawCard(g);
    g.Play.SP = 3;

    for (int step = 0; step < 3000; ++step) {
        // A reference, so after the move it shows the new state; handCount is a number taken
        // before the move.
        const PlayState& p = g.Play;
        const int handCount = static_cast<int>(HandCards().size());
        std::string what;
        switch (Below(19)) {
        case 0:
            what = "DrawCard";
            DrawCard(g);
            break;
        case 1:
            what = "DrawDeckCardAt";
            // Gives -1 to 60. Cells run from 0 to 59, so both ends are out of range and must
            // change nothing.
            DrawDeckCardAt(g, static_cast<std::int16_t>(Below(62) - 1));
            break;
        case 2:
            what = "DrawChosenCard";
            DrawChosenCard(g, static_cast<std::int16_t>(Below(62) - 1));
            break;
        case 3:
            what = "TrashTopOfDeck";
            TrashTopOfDeck(g);
            break;
        case 4:
            what = "TrashHandCard";
            // May hit an empty slot, which must not put a card 0 into the trash.
            TrashHandCard(g, static_cast<std::int16_t>(Below(6)));
            break;
        case 5:
            what = "TakeCardInUse and back";
            // A card is taken only into an empty cell, since a second one would overwrite the
            // first. Otherwise the cell is emptied, which does nothing if it holds no card.
            if (p.CardInUse[0] == 0 && handCount > 0)
                TakeCardInUse(g, static_cast<std::int16_t>(Below(handCount)), 0);
            else
                TrashCardInUse(g, 0);
            break;
        case 6:
            what = "ReturnTrashCardToDeck";
            ReturnTrashCardToDeck(g, static_cast<std::int16_t>(Below(62) - 1));
            break;
        case 7:
            what = "ChooseTrashCardToDeck";
            // The first answer refuses and the second names a place that exists, so the window can
            // end. An empty trash opens no window and gets no answers.
            if (p.TrashTop >= 0)
                host.PileClicks = {{-1}, {Below(p.TrashTop + 1)}};
            ChooseTrashCardToDeck(g);
            break;
        case 8:
            what = "ReturnHandCardToDeck";
            // The hand window opens only with cards in the hand, so a click is queued only then
            // and none is left over.
            if (handCount > 0)
                host.HandClicks = {{Below(handCount)}};
            ReturnHandCardToDeck(g);
            break;
        case 9:
            what = "ReturnHandToDeck";
            // Done one time in four, so that the hand is not emptied too often for the other moves
            // to have cards.
            if (Below(4) == 0)
                ReturnHandToDeck(g);
            break;
        case 10:
            what = "RecycleTrash";
            // Also one time in four, which lets the trash fill up between two calls.
            if (Below(4) == 0)
                RecycleTrash(g);
            break;
        case 11:
            what = "ShuffleDeck";
            ShuffleDeck(g);
            break;
        case 12: {
            // A dice card played from the hand, as playing a card does it.
            what = "StandbyDiceCard";
            // Looks for the first dice card in the hand. With the standby slot taken nothing is
            // played, because there would be no free place for the card.
            for (int s = 0; s < 6; ++s) {
                const std::int16_t c = p.Hand[s];
                if (c == 0 || g.Cards[c].Kind != KindDice || p.SubDiceCard != 0)
                    continue;
                // The card leaves the hand before it is set, as StandbyDiceCard gets just its
                // number; left in the slot it would count twice. Packing moves the slots, so the
                // loop ends after one card.
                g.Play.Hand[s] = 0;
                PackHand(g);
                StandbyDiceCard(g, c);
                break;
            }
            break;
        }
        case 13:
            what = "TrashDiceCard";
            TrashDiceCard(g);
            break;
        case 14:
            what = "TrashSubDiceCard";
            TrashSubDiceCard(g);
            break;
        case 15:
            what = "PromoteSubDice";
            // The move is made only with the main slot free, so that no dice card there can be
            // replaced and lost.
            if (p.DiceCard == 0)
                PromoteSubDice(g);
            break;
        case 16: {
            what = "EndTurnDice";
            // Queues an answer for a question that may or may not come, and it is cleared
            // afterwards so that a later window cannot take it.
            host.YesNoAnswers = {static_cast<std::int16_t>(Below(2) ? ResultYes : ResultNo)};
            EndTurnDice(g);
            host.YesNoAnswers.clear();
            break;
        }
        case 17: {
            what = "AddCardToStageDeck";
            // With a full deck the first click may hit a blank slot and do nothing; the second, on
            // place 6, gives up the new card and ends the window. With room in the deck no click
            // is used, so the rest is cleared.
            host.HandClicks = {{Below(7)}, {6}};
            AddCardToStageDeck(g, static_cast<std::int16_t>(1 + Below(151)));
            host.HandClicks.clear();
            break;
        }
        case 18: {
            what = "RemoveCardFromStageDeck (a card of the hand leaves)";
            if (handCount > 0) {
                const int s = Below(handCount);
                // Takes the card out of the list alone. The hand slot is emptied right after, or
                // the card would be in play without being in the deck. The number is read from the
                // slot, so this call must come first.
                RemoveCardFromStageDeck(g, p.Hand[s]);
                g.Play.Hand[s] = 0;
                PackHand(g);
            }
            break;
        }
        }
        CheckPlaces(what);
        // An ASSERT in CheckPlaces leaves only that function, so the walk must stop here itself;
        // later steps would just repeat the same damage.
        if (HasFatalFailure())
            return;
        // A waiting dice card moves up once the main slot is free. This comes after the check, so
        // the next step's check covers it.
        if (p.DiceCard == 0 && p.SubDiceCard != 0)
            PromoteSubDice(g);
    }
}

// Each seed is a walk of 3000 steps with its own order of moves and shuffles.
INSTANTIATE_TEST_SUITE_P(Seeds, PileInvariantTest, ::testing::Values(1u, 2u, 3u, 2026u, 65535u));

} // namespace
} // namespace kestrum
