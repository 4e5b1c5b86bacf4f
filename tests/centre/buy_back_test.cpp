/*
 * Checks the sale of cards to the centre's counter, from its opening through the refusals to the
 * payment and the saved file. A test sets counts and money in g.Prog, queues the player's answers
 * on the host, then calls SellCard directly or ClickCentre for a whole visit. What was said and
 * asked is read back from the host's records, and what changed from g.Prog. Answers must be queued
 * before the call, because the code under test takes them while it runs.
 */
#include "centre/buy_back.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "centre/centre.h"
#include "playerdata/player_fixture.h"
#include "playerdata/progress_file.h"
#include "playerdata/progress_slots.h"
#include "shell/textfile.h"

namespace kestrum {
namespace {

class BuyBackTest : public test::PlayerFixture {
  protected:
    // A count of -1 means a card never seen, so a test has to set a count before it can sell.
    // Release 2 is the value at which the counter is open, 1 being still refused. The member card
    // has its value before this body runs, so it can serve as an index here.
    BuyBackTest() {
        g.Prog.HaveCount.fill(-1);
        g.Prog.Money = 1000;
        g.Prog.Points = 0;
        g.Prog.Progress[ProgressSlot::PackRelease] = 2;
        // A card that the counter buys for 40 yen (price rank 10).
        g.Cards[card].PriceRank = 10;
    }
    // Sells from the row of `c` in sell mode, answering the price question
    // Yes and the count prompt with `count`.
    bool Sell(std::int16_t c, const std::string& count) {
        host.YesNoAnswers.push_back(ResultYes);
        host.TextAnswers.push_back(count);
        // Rows count from 0 and cards from 1, so card c stands in row c - 1.
        return SellCard(g, static_cast<std::int16_t>(c - 1), CardListSell);
    }
    std::int16_t card = Card::FourSidedDice;
};

TEST_F(BuyBackTest, BeforeTheSecondReleaseTheCounterIsNotOpen) {
    g.Prog.Progress[ProgressSlot::PackRelease] = 1;
    // The same point opens the card list in the last test, so it is the release that makes the
    // difference here.
    EXPECT_FALSE(ClickCentre(g, 30, 120, MouseButton::Left));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "　 「準備中」\r\n買取カウンター");
    EXPECT_EQ(host.Messages[0].Caption, "Kestrum");
    EXPECT_FALSE(std::filesystem::exists(g.PlayerPath / "pdata.dat"));

    host.ClearRecords();
    g.Prog.Progress[ProgressSlot::PackRelease] = 2;
    EXPECT_TRUE(OpenBuyBackCounter(g));
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(BuyBackTest, ThreeCopiesAtFortyPayOneHundredAndTwentyYenAndAPoint) {
    // Checked first because the figures below rest on it: 3 x 40 = 120 yen brings 1000 to 1120 and
    // gives one point, the odd 20 yen giving nothing.
    ASSERT_EQ(BuyBackPrice(10), 40);
    g.Prog.HaveCount[static_cast<std::size_t>(card)] = 5;
    EXPECT_TRUE(Sell(card, "3"));
    const std::string name = g.Cards[static_cast<std::size_t>(card)].Name;
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "店員「" + name + "は、１枚 40円で買取ります」");
    EXPECT_EQ(host.Messages[0].Caption, "買取カウンター");
    ASSERT_EQ(host.Prompts.size(), 1u);
    EXPECT_EQ(host.Prompts[0].Prompt, "何枚売りますか（5枚まで）");
    // The price question is headed 買取カウンター and the count prompt 買取りカウンター. The texts are compared
    // exactly, so one shared constant for both would fail here.
    EXPECT_EQ(host.Prompts[0].Title, "買取りカウンター");
    EXPECT_EQ(host.Prompts[0].Default, "1");
    EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(card)], 2);
    EXPECT_EQ(g.Prog.Money, 1120);
    EXPECT_EQ(g.Prog.Points, 1);
    EXPECT_EQ(CardListMoneyText(g), "所持金  1120円");
}

TEST_F(BuyBackTest, SellingEveryCopyLeavesTheCardSeenAndNothingMoreToSell) {
    g.Prog.HaveCount[static_cast<std::size_t>(card)] = 2;
    EXPECT_TRUE(Sell(card, "2"));
    EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(card)], 0);
    host.ClearRecords();
    // No answers are queued: with a count of 0 the refusal comes before the price question and is
    // the single message. The money stays at 1000 + 2 x 40 = 1080.
    EXPECT_FALSE(SellCard(g, static_cast<std::int16_t>(card - 1), CardListSell));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "そのカードは持っていないのでどうやっても売れません^^;");
    EXPECT_EQ(host.Messages[0].Caption, "買取りカウンター");
    EXPECT_EQ(g.Prog.Money, 1080);
}

TEST_F(BuyBackTest, CardsTheCounterDoesNotBuyAreRefused) {
    struct Case {
        std::int16_t card;
        std::string text, caption;
        int style;
    };
    const std::vector<Case> cases = {
        {Card::LuckyStar, "店員「そのようなありがたいカードは恐れ多くて買い取ることができません」",
         "そのカードはちょっと・・・", MsgWarning},
        {103, "店員「申し訳ありませんが、そのカードはお取扱いしておりません」", "買取不可", MsgInformation},
    };
    // The two refusals hang on these price ranks in the card data, 0 for one and 41 for the other.
    // If the data changes, the test stops here instead of failing on a text.
    ASSERT_EQ(g.Cards[Card::LuckyStar].PriceRank, 0);
    ASSERT_EQ(g.Cards[103].PriceRank, 41);
    for (const Case& c : cases) {
        host.ClearRecords();
        // Three copies are owned, so the refusal cannot come from having nothing to sell.
        g.Prog.HaveCount[static_cast<std::size_t>(c.card)] = 3;
        EXPECT_FALSE(SellCard(g, static_cast<std::int16_t>(c.card - 1), CardListSell));
        ASSERT_EQ(host.Messages.size(), 1u) << c.card;
        EXPECT_EQ(host.Messages[0].Text, c.text);
        EXPECT_EQ(host.Messages[0].Caption, c.caption);
        EXPECT_EQ(host.Messages[0].Style, c.style);
        EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(c.card)], 3);
    }
    EXPECT_EQ(g.Prog.Money, 1000);
}

TEST_F(BuyBackTest, OnlyAWholeNumberOfCopiesUpToThoseOwnedIsSold) {
    struct Case {
        std::string answer;
        std::string message; // "" none
    };
    // A negative count ends the sale without a word, while a fraction or too large a number is
    // explained. Rounding before the check would let 1.5 and 2.5 through as 2, and cutting 99999
    // to 16 bits would give -31073, which would pass for the silent case.
    const std::vector<Case> cases = {
        {"6", "持っている枚数よりも多くのカードを売るのは無理です。"},
        {"-1", ""},
        {"1.5", "カードは１枚ずつしか売れません。枚数は整数で入れてください。"},
        {"2.5", "カードは１枚ずつしか売れません。枚数は整数で入れてください。"},
        {"0.4", "カードは１枚ずつしか売れません。枚数は整数で入れてください。"},
        {"99999", "持っている枚数よりも多くのカードを売るのは無理です。"},
    };
    g.Prog.HaveCount[static_cast<std::size_t>(card)] = 5;
    for (const Case& c : cases) {
        host.ClearRecords();
        EXPECT_FALSE(Sell(card, c.answer)) << c.answer;
        // The price question is the first message in each case, so an explanation, if there is
        // one, is the second.
        ASSERT_EQ(host.Messages.size(), c.message.empty() ? 1u : 2u) << c.answer;
        if (!c.message.empty()) {
            EXPECT_EQ(host.Messages[1].Text, c.message);
            EXPECT_EQ(host.Messages[1].Caption, "買取りカウンター");
        }
        EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(card)], 5) << c.answer;
        EXPECT_EQ(g.Prog.Money, 1000) << c.answer;
    }
    // A whole number with a point is a whole number.
    EXPECT_TRUE(Sell(card, "2.0"));
    EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(card)], 3);
    EXPECT_EQ(g.Prog.Money, 1080);
}

TEST_F(BuyBackTest, NoToThePriceOrTheViewModeSellsNothing) {
    g.Prog.HaveCount[static_cast<std::size_t>(card)] = 4;
    host.YesNoAnswers = {ResultNo};
    EXPECT_FALSE(SellCard(g, static_cast<std::int16_t>(card - 1), CardListSell));
    EXPECT_TRUE(host.Prompts.empty());

    EXPECT_FALSE(SellCard(g, static_cast<std::int16_t>(card - 1), CardListView));
    // The one card shown comes from view mode; the sale answered with No showed none.
    ASSERT_EQ(host.CardInfosShown.size(), 1u);
    EXPECT_EQ(host.CardInfosShown[0].Name, g.Cards[static_cast<std::size_t>(card)].Name);
    EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(card)], 4);
    EXPECT_EQ(g.Prog.Money, 1000);
    // Rows outside the list are no card.
    EXPECT_FALSE(SellCard(g, 151, CardListSell));
    // Row 151 would be card 152, one past the end of the counts, and row -1 would be card 0.
    EXPECT_FALSE(SellCard(g, -1, CardListSell));
}

TEST_F(BuyBackTest, ABigSaleIsPaidWhole) {
    // The dearest first-series card, nine thousand copies: well past 16 bits of yen.
    std::int16_t dear = 0;
    // The search begins from entry 0 and moves on a strictly higher price, so among equals the
    // lowest number is kept.
    for (std::int16_t c = 1; c <= 101; ++c)
        if (BuyBackPrice(g.Cards[static_cast<std::size_t>(c)].PriceRank) >
            BuyBackPrice(g.Cards[static_cast<std::size_t>(dear)].PriceRank))
            dear = c;
    const std::int32_t price = BuyBackPrice(g.Cards[static_cast<std::size_t>(dear)].PriceRank);
    // At 1000 yen or more, 9000 copies bring at least 9,000,000 yen. That is far beyond 16 bits,
    // and at a point for 100 yen it would be 90,000 points, so the cap is certain to be reached.
    ASSERT_GE(price, 1000);
    g.Prog.HaveCount[static_cast<std::size_t>(dear)] = 9000;
    EXPECT_TRUE(Sell(dear, "9000"));
    EXPECT_EQ(g.Prog.Money, 1000 + price * 9000);
    EXPECT_EQ(g.Prog.Points, 9999) << "the points stop at their cap";
}

TEST_F(BuyBackTest, TheCounterIsTheCardListInSellMode) {
    g.Prog.HaveCount[static_cast<std::size_t>(card)] = 3;
    g.Prog.HaveCount[5] = 0;
    const auto row = static_cast<std::int16_t>(card - 1);
    const auto press = [](std::int16_t index) { return CardListAnswer{CardListAction::Click, index, true}; };
    // Sell all three, then once more; then show the prices and sell nothing.
    host.YesNoAnswers = {ResultYes};
    host.TextAnswers = {std::string("3")};
    // Five answers make five windows, and window n shows the state left by the answers before it.
    // The single Yes and the single count serve the first press; the second press is refused
    // before any question, and the press after the toggle asks nothing.
    host.CardListAnswers = {press(row), press(row), CardListAnswer{CardListAction::PriceToggle}, press(row),
                            CardListAnswer{CardListAction::Close}};
    EXPECT_FALSE(ClickCentre(g, 30, 120, MouseButton::Left));
    ASSERT_EQ(host.CardListsShown.size(), 5u);
    const CardListWindow& first = host.CardListsShown[0];
    EXPECT_EQ(first.Tag, CardListSell);
    EXPECT_EQ(first.Label3, "所持金  1000円");
    EXPECT_EQ(first.Rows[row].Have, " 3");
    EXPECT_EQ(host.CardListsShown[1].Rows[row].Have, " 0") << "sold out, the card stays seen";
    EXPECT_EQ(host.CardListsShown[1].Label3, "所持金  1120円");
    EXPECT_EQ(host.Messages.back().Text, "そのカードは持っていないのでどうやっても売れません^^;");
    EXPECT_EQ(host.CardListsShown[4].Rows[row].Have, " 40") << "the price stays in its row";
    EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(card)], 0);
    EXPECT_EQ(g.Prog.Points, 1);
    // Each sale is on disk as soon as it is made.
    const auto saved = ReadFileBytes(g.PlayerPath / "pdata.dat");
    // This has to stop the test, because the bytes are dereferenced below.
    ASSERT_TRUE(saved) << "the sale was not saved";
    ProgressRecord onDisk;
    DecodeProgress(*saved, onDisk);
    EXPECT_EQ(onDisk.Money, 1120);
    EXPECT_EQ(onDisk.HaveCount[static_cast<std::size_t>(card)], 0);
    EXPECT_EQ(onDisk.Points, 1);
}

} // namespace
} // namespace kestrum
