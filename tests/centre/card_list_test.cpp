/*
 * Exercises the card list window in its viewing and selling modes through a scripted host instead
 * of a real screen. The first test reads a freshly filled window directly. The others set the
 * player's counts, queue the answers the host will give, run ShowCardList and then look at what
 * the host recorded. A window is recorded before each answer is taken, so the first shows the
 * opening state and window n shows the effect of answer n. A count of -1 means never seen, 0 seen
 * but not owned, and a positive number the copies owned.
 */
#include "centre/card_list.h"

#include <gtest/gtest.h>

#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "cards/catalogue.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

// Backgrounds of the count column: Pink while it holds copies, LightCyan while it holds buy-back
// prices, so the colour tells which of the two a row shows.
constexpr Color Pink{255, 192, 255}, LightCyan{192, 255, 255};

// Gives each test its own game and host, with the catalogue loaded and no card seen yet.
class CardListTest : public ::testing::Test {
  protected:
    CardListTest() {
        LoadCards(g);
        g.Dirs.Program = KESTRUM_PROGRAM_DIR;
        // Starts from never seen, not from 0: a 0 would already count as a seen card and make its
        // row visible.
        g.Prog.HaveCount.fill(-1);
    }
    // Cards 1..top seen, with count i % 4 (so a few seen but not owned),
    // except `unseen`.
    void SeeUpTo(int top, int unseen = 0) {
        // The counts run 1, 2, 3, 0, 1 and so on, so card 3 has three copies and card 4 is seen
        // with none. The default unseen of 0 matches no card, as the loop starts at 1. Cards above
        // top keep their counts, so a second call in one test can raise the highest seen card but
        // not lower it.
        for (int i = 1; i <= top; ++i)
            g.Prog.HaveCount[i] = static_cast<std::int16_t>(i == unseen ? -1 : i % 4);
    }
    // Turns row indexes into card numbers, row 0 being card 1, so that the result compares
    // directly with Range.
    std::vector<int> VisibleCards(const CardListWindow& w) const {
        std::vector<int> cards;
        for (int i = 0; i < 151; ++i)
            if (w.Rows[i].Visible)
                cards.push_back(i + 1);
        return cards;
    }
    // Both ends are included: Range(101, 101) holds one card.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i)
            r.push_back(i);
        return r;
    }
    CardListAnswer Do(CardListAction a) { return {a, 0, true}; }
    // The index is the row counted from 0, so Press(4, true) is a left press on card 5.
    CardListAnswer Press(int index, bool left) {
        return {CardListAction::Click, static_cast<std::int16_t>(index), left};
    }

    // Must stay declared before g, which is built with a reference to it; members are constructed
    // in the order of their declaration.
    test::ScriptedHost host;
    Game g{host};
};

// Card 30 is the highest seen and card 7 is a gap below it. The gap keeps a visible row with its
// number but no name or count, while card 31 has "?" for its number and is hidden.
TEST_F(CardListTest, RowsShowNumberNameAndCountUpToTheHighestSeen) {
    SeeUpTo(30, 7);
    const CardListWindow w = FillCardList(g, CardListMode::View, false, false);
    EXPECT_EQ(w.Caption, "カードリスト");
    EXPECT_EQ(w.Rows[2].No, "3");
    EXPECT_EQ(w.Rows[2].Name, g.Cards[3].Name);
    EXPECT_EQ(w.Rows[2].NameBack, KindColor(g.Cards[3].Kind));
    EXPECT_EQ(w.Rows[2].Have, " 3");
    EXPECT_EQ(w.Rows[3].Have, " 0") << "seen, not owned";
    EXPECT_EQ(w.Rows[2].HaveBack, Pink);
    const CardListRow& unseen = w.Rows[6];
    EXPECT_EQ(unseen.No, "7");
    EXPECT_EQ(unseen.Name, "");
    EXPECT_EQ(unseen.NameBack, KindColor(KindNone));
    EXPECT_EQ(unseen.Have, "");
    EXPECT_TRUE(unseen.Visible);
    EXPECT_EQ(w.Rows[30].No, "?");
    EXPECT_EQ(VisibleCards(w), Range(1, 30)) << "cards above the highest seen are not shown at all";
    EXPECT_EQ(w.Label1, "");
    EXPECT_EQ(w.Command1, "OK");
    EXPECT_FALSE(w.Command2Visible || w.Label3Visible);
    EXPECT_FALSE(w.Command3Visible);
}

TEST_F(CardListTest, ThePageSwitchComesWithTheHundredAndFirstCard) {
    SeeUpTo(100);
    // The script can press the switch although the window hides it, which shows that the press
    // itself is ignored and not just out of reach.
    host.CardListAnswers = {Do(CardListAction::PageSwitch), Do(CardListAction::Close)};
    ShowCardList(g, CardListMode::View);
    ASSERT_EQ(host.CardListsShown.size(), 2u);
    EXPECT_FALSE(host.CardListsShown[0].Command3Visible);
    EXPECT_EQ(VisibleCards(host.CardListsShown[1]), Range(1, 100)) << "a hidden switch swaps nothing";

    // The records go on growing over several calls, so they are emptied to let index 0 mean the
    // first window of the next opening.
    host.CardListsShown.clear();
    SeeUpTo(101);
    host.CardListAnswers = {Do(CardListAction::PageSwitch), Do(CardListAction::PageSwitch),
                            Do(CardListAction::Close)};
    ShowCardList(g, CardListMode::View);
    ASSERT_EQ(host.CardListsShown.size(), 3u);
    EXPECT_TRUE(host.CardListsShown[0].Command3Visible);
    EXPECT_EQ(VisibleCards(host.CardListsShown[0]), Range(1, 100));
    EXPECT_EQ(VisibleCards(host.CardListsShown[1]), Range(101, 101));
    EXPECT_EQ(VisibleCards(host.CardListsShown[2]), Range(1, 100));

    host.CardListsShown.clear();
    SeeUpTo(151);
    host.CardListAnswers = {Do(CardListAction::PageSwitch), Do(CardListAction::Close)};
    ShowCardList(g, CardListMode::View);
    EXPECT_EQ(VisibleCards(host.CardListsShown[1]), Range(101, 151));
}

// The first opening uses two answers and is closed on its second page. The third window therefore
// belongs to the second call and must be back on cards 1 to 100.
TEST_F(CardListTest, EveryOpeningStartsOnTheFirstPage) {
    SeeUpTo(120);
    host.CardListAnswers = {Do(CardListAction::PageSwitch), Do(CardListAction::Close),
                            Do(CardListAction::Close)};
    ShowCardList(g, CardListMode::View);
    ShowCardList(g, CardListMode::View);
    ASSERT_EQ(host.CardListsShown.size(), 3u);
    EXPECT_EQ(VisibleCards(host.CardListsShown[2]), Range(1, 100));
}

TEST_F(CardListTest, PressesOnARowShowTheCardAndSellOnlyInSellMode) {
    SeeUpTo(40, 12);
    std::vector<std::int16_t> sold;
    // Only notes the row it is given and leaves counts and money alone, so the test sees exactly
    // which presses reach the sale.
    const SellCardFn sell = [&](Game&, std::int16_t index) { sold.push_back(index); };

    // Rows 4, 11 and 60 are cards 5, 12 and 61. Card 12 is the unseen one, so its info hides the
    // name, and card 61 lies above the highest seen card 40, so its row is hidden.
    host.CardListAnswers = {Press(4, true), Press(11, false), Press(60, true), Do(CardListAction::Close)};
    ShowCardList(g, CardListMode::View, sell);
    EXPECT_TRUE(sold.empty()) << "viewing sells nothing";
    ASSERT_EQ(host.CardInfosShown.size(), 2u) << "a press on a hidden row does nothing";
    EXPECT_EQ(host.CardInfosShown[0].Number, "No.005");
    EXPECT_EQ(host.CardInfosShown[1].Name, "？？？");
    EXPECT_EQ(host.CardInfosShown[1].Caption, "カード情報");

    host.CardInfosShown.clear();
    // In sell mode the button decides: the left press on row 4 sells and opens no info, the right
    // press on row 7 shows card 8 and sells nothing.
    host.CardListAnswers = {Press(4, true), Press(7, false), Do(CardListAction::Close)};
    ShowCardList(g, CardListMode::Sell, sell);
    EXPECT_EQ(sold, std::vector<std::int16_t>{4});
    ASSERT_EQ(host.CardInfosShown.size(), 1u);
    EXPECT_EQ(host.CardInfosShown[0].Number, "No.008");
}

TEST_F(CardListTest, SellModeShowsTheMoneyAndTogglesCountsAndPrices) {
    SeeUpTo(20, 6);
    g.Prog.Money = 1234;
    host.CardListAnswers = {Do(CardListAction::PriceToggle), Do(CardListAction::PriceToggle),
                            Do(CardListAction::PriceToggle), Do(CardListAction::Close)};
    ShowCardList(g, CardListMode::Sell, [](Game&, std::int16_t) {});
    ASSERT_EQ(host.CardListsShown.size(), 4u);
    const CardListWindow& counts = host.CardListsShown[0];
    EXPECT_EQ(counts.Label1, "売るカードを選んでください");
    EXPECT_EQ(counts.Command1, "やめる(&Q)");
    EXPECT_TRUE(counts.Command2Visible);
    EXPECT_EQ(counts.Command2, "買取価格表(&P)");
    EXPECT_TRUE(counts.Label3Visible);
    EXPECT_EQ(counts.Label3, "所持金  1234円");
    EXPECT_EQ(counts.Tag, CardListMode::Sell);

    const CardListWindow& prices = host.CardListsShown[1];
    EXPECT_EQ(prices.Command2, "所持枚数(&P)");
    EXPECT_EQ(prices.Rows[0].Have, " " + std::to_string(BuyBackPrice(g.Cards[1].PriceRank)));
    EXPECT_EQ(prices.Rows[0].HaveBack, LightCyan);
    EXPECT_EQ(prices.Rows[5].Have, "") << "a card never seen has no price in the list";
    // Compares whole rows, so the second toggle has to bring back the count and its colour and
    // leave the rest of the row as it was.
    EXPECT_EQ(host.CardListsShown[2].Rows[0], counts.Rows[0]);
    EXPECT_EQ(host.CardListsShown[2].Command2, "買取価格表(&P)");

    // Closed while the prices are shown, the list opens again on the counts.
    host.CardListsShown.clear();
    host.CardListAnswers = {Do(CardListAction::Close)};
    ShowCardList(g, CardListMode::Sell, [](Game&, std::int16_t) {});
    EXPECT_EQ(host.CardListsShown[0].Rows[0].HaveBack, Pink);
    EXPECT_EQ(host.CardListsShown[0].Command2, "買取価格表(&P)");

    // Viewing has no prices: its toggle is hidden and does nothing.
    host.CardListsShown.clear();
    host.CardListAnswers = {Do(CardListAction::PriceToggle), Do(CardListAction::Close)};
    ShowCardList(g, CardListMode::View);
    // Card 2 has 2 % 4 = 2 copies; a price or an empty text here would mean that the hidden toggle
    // had worked.
    EXPECT_EQ(host.CardListsShown[1].Rows[1].Have, " 2");
}

TEST_F(CardListTest, ASaleShowsAtOnceInTheRowAndTheMoney) {
    SeeUpTo(20);
    g.Prog.HaveCount[3] = 5;
    g.Prog.Money = 100;
    // The callback gets a row index, hence the + 1 to reach the card. Row 2 is card 3: its count
    // goes 5, 3, 1 over the two sales and the money 100, 180, 260.
    const SellCardFn sellTwo = [](Game& game, std::int16_t index) {
        game.Prog.HaveCount[index + 1] -= 2;
        game.Prog.Money += 80;
    };
    host.CardListAnswers = {Press(2, true), Do(CardListAction::PriceToggle), Press(2, true),
                            Do(CardListAction::Close)};
    ShowCardList(g, CardListMode::Sell, sellTwo);
    // The windows are the opening, the first sale, the switch to prices and the second sale, so
    // windows 2 and 3 both show prices.
    ASSERT_EQ(host.CardListsShown.size(), 4u);
    EXPECT_EQ(host.CardListsShown[1].Rows[2].Have, " 3");
    EXPECT_EQ(host.CardListsShown[1].Label3, "所持金  180円");
    EXPECT_EQ(host.CardListsShown[3].Rows[2].Have, host.CardListsShown[2].Rows[2].Have)
        << "with the prices shown a sale leaves the price in the row";
    EXPECT_EQ(host.CardListsShown[3].Label3, "所持金  260円");
    EXPECT_EQ(g.Prog.HaveCount[3], 1);
}

} // namespace
} // namespace kestrum
