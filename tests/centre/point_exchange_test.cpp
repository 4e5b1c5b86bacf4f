/*
 * Checks what can be exchanged for points, what an exchange takes and gives, and what is said when
 * it does not come about. The fixture holds one window, filled from the record at that moment, so
 * a test that changes the record calls Reopen before it picks an item. Exchange then finds the
 * item by its text and passes its row to ExchangePoints, which updates both the record and the
 * same window. The points display and the list can thus be checked afterwards without filling the
 * window again.
 */
#include "centre/point_exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "centre/centre.h"
#include "effects/card_gifts.h"
#include "playerdata/player_fixture.h"
#include "playerdata/progress_slots.h"

namespace kestrum {
namespace {

// Holds the window between calls, as the exchange does while it is open, so that several exchanges
// in a row work on one list.
class PointExchangeTest : public test::PlayerFixture {
  protected:
    PointExchangeTest() {
        // 0 means seen but not owned, so sums over the counts give the copies obtained. The money
        // is there to show that points alone are spent. The window comes last because it is filled
        // from the record.
        g.Prog.HaveCount.fill(0);
        g.Prog.Money = 1000;
        window = PointExchangeWindow(g);
    }
    // "交換(&C)" on the item with this text.
    void Exchange(const std::string& item) {
        // The row is looked up anew each time, as an exchange can take an item off and move those
        // below it up.
        const auto it = std::find(window.List1.begin(), window.List1.end(), item);
        // On a miss this leaves the helper alone: nothing is exchanged and the test goes on.
        ASSERT_NE(it, window.List1.end()) << item << " is not listed";
        ExchangePoints(g, window, static_cast<int>(it - window.List1.begin()));
    }
    bool Listed(const std::string& item) const {
        return std::find(window.List1.begin(), window.List1.end(), item) != window.List1.end();
    }
    void Reopen() { window = PointExchangeWindow(g); }
    EventSelWindow window;
};

TEST(ExchangeItems, TheTableHoldsFourteenItemsAtTheirCosts) {
    const auto& items = ExchangeItems();
    int sum = 0;
    for (const ExchangeItem& item : items) {
        sum += item.Cost;
        // Each text names its own cost.
        const std::string text = item.Text;
        // The opening bracket is part of the search, so a cost of 20 is not found inside "(120P)".
        EXPECT_NE(text.find("(" + std::to_string(item.Cost) + "P)"), std::string::npos) << text;
    }
    // The terms follow the order of the table and make 6533; the three packs are the 20 * 3.
    EXPECT_EQ(sum, 10 + 20 * 3 + 100 + 20 + 30 + 100 + 150 + 120 + 500 + 999 + 1111 + 3333);
}

TEST_F(PointExchangeTest, TheListFollowsTheRecord) {
    struct Case {
        std::int16_t release, story, stamps, quiz, deckRule, days, knight, king, ram;
        bool book, pororoca, trinity;
        std::vector<std::string> list;
    };
    // The rows put near misses beside hits. No.099 is listed with stamps 127, all seven bits set,
    // and not with 126, which lacks the lowest. No.101 is missing at quiz state 11 although its
    // flag is set, and at 12 without the flag. The machine goes from the first model at 0 to the
    // second at 1 and to none at 2.
    const std::vector<Case> cases = {
        {0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         false,
         false,
         false,
         {"福引券(10P)", "拡張パック第1弾 Departure(20P)", "500円分の商品券(100P)", "ナイトのコマ(20P)",
          "RAMマシーン(100P)"}},
        {1,
         3,
         127,
         12,
         1,
         6,
         1,
         0,
         1,
         false,
         true,
         true,
         {"福引券(10P)", "拡張パック第1弾 Departure(20P)", "拡張パック第2弾 Ex-Stream(20P)",
          "500円分の商品券(100P)", "王将のコマ(30P)", "RAMマシーン 2nd Mix(150P)", "資格の書(120P)",
          "シングルカード No.063 リニア(500P)", "シングルカード No.099 ダイスぱにっく(999P)",
          "シングルカード No.101 ポロロッカ(1111P)"}},
        {3,
         2,
         126,
         12,
         3,
         5,
         0,
         0,
         2,
         false,
         false,
         true,
         {"福引券(10P)", "拡張パック第1弾 Departure(20P)", "拡張パック第2弾 Ex-Stream(20P)",
          "拡張パック第3弾 MYSTERiA(20P)", "500円分の商品券(100P)", "ナイトのコマ(20P)",
          "シングルカード No.063 リニア(500P)", "シングルカード No.151 三位一体(3333P)"}},
        {0,
         3,
         0,
         11,
         4,
         9,
         1,
         1,
         0,
         true,
         true,
         true,
         {"福引券(10P)", "拡張パック第1弾 Departure(20P)", "500円分の商品券(100P)", "RAMマシーン(100P)"}},
    };
    for (const Case& c : cases) {
        g.Prog.Progress[ProgressSlot::PackRelease] = c.release;
        g.Prog.Progress[ProgressSlot::StoryLevel] = c.story;
        g.Prog.Progress[ProgressSlot::StampsFirstSeven] = c.stamps;
        g.Prog.Progress[ProgressSlot::QuizState] = c.quiz;
        g.Prog.Progress[ProgressSlot::DeckSizeRule] = c.deckRule;
        g.Prog.PlayDays = c.days;
        // Pieces 5 and 6 are the knight and the king, and stage 13 is what the book opens; owning
        // one takes its item off the list.
        g.Prog.KomaOwned[5] = c.knight;
        g.Prog.KomaOwned[6] = c.king;
        g.Prog.RamMachine = c.ram;
        g.Prog.StageOpen[13] = c.book;
        g.Prog.SpecialCardGot[9] = c.pororoca;
        g.Prog.SpecialCardGot[17] = c.trinity;
        // Asks for the list straight from the record, so the fixture's window plays no part here.
        EXPECT_EQ(ExchangeList(g.Prog), c.list) << "release " << c.release << ", story " << c.story;
    }
}

TEST_F(PointExchangeTest, TheWindowOpensWithThePromptAndThePoints) {
    g.Prog.Points = 0;
    // The first answer presses the button with no row selected. It must do nothing but show the
    // window again, which makes two windows.
    host.EventSelAnswers = {{true, -1}, {false, -1}};
    OpenPointExchange(g);
    ASSERT_EQ(host.EventSelsShown.size(), 2u);
    const EventSelWindow& w = host.EventSelsShown[0];
    EXPECT_EQ(w.Caption, "ポイント交換所");
    EXPECT_EQ(w.LabelMsg, "交換したい物を選んでや。");
    EXPECT_EQ(w.LabelInfo, " 0ポイント");
    EXPECT_EQ(w.Command1, "交換(&C)");
    EXPECT_EQ(w.List1.front(), "福引券(10P)");
    EXPECT_TRUE(host.Messages.empty()) << "nothing selected, nothing exchanged";
}

TEST_F(PointExchangeTest, TenPointsBuyATicketAndLeaveNone) {
    // Exactly the cost: having as many points as the item costs is enough, and the balance may
    // reach 0.
    g.Prog.Points = 10;
    g.Prog.FukuTickets = 3;
    Reopen();
    host.YesNoAnswers = {ResultYes};
    Exchange("福引券(10P)");
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "福引券と交換するん？");
    EXPECT_EQ(host.Messages[0].Caption, "ポイント交換所");
    EXPECT_EQ(g.Prog.Points, 0);
    EXPECT_EQ(g.Prog.FukuTickets, 4);
    EXPECT_EQ(window.LabelInfo, " 0ポイント");
}

TEST_F(PointExchangeTest, ShortOfPointsSaysSoInTheWindowAndSpendsNothing) {
    // One point short of the 20 for a pack or a piece. The ticket is left out of the loop because
    // 19 points would pay for it.
    g.Prog.Points = 19;
    Reopen();
    for (const std::string& item : {"拡張パック第1弾 Departure(20P)", "500円分の商品券(100P)",
                                    "ナイトのコマ(20P)", "RAMマシーン(100P)"}) {
        // Put back before each item; otherwise the refusal left by the item before would satisfy
        // the check.
        window.LabelMsg = "交換したい物を選んでや。";
        Exchange(item);
        EXPECT_EQ(window.LabelMsg, "「ポイントが足らへんで」") << item;
    }
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(g.Prog.Points, 19);
    EXPECT_EQ(g.Prog.Money, 1000);
    EXPECT_EQ(g.Prog.KomaOwned[5], 0);
    EXPECT_EQ(window.LabelInfo, " 19ポイント");
}

TEST_F(PointExchangeTest, LinearShortOfPointsIsStillShown) {
    // Linear is in the list from release 1 on, not at 0.
    g.Prog.Progress[ProgressSlot::PackRelease] = 1;
    // Never seen, so that the look offered in place of the card shows as a change from -1 to 0.
    g.Prog.HaveCount[Card::Linear] = -1;
    g.Prog.Points = 499;
    Reopen();
    Exchange("シングルカード No.063 リニア(500P)");
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Text, "「ポイントが足らへんで」");
    EXPECT_EQ(host.Messages[1].Text, "「でも、一応どんなカードか見したるわ」");
    EXPECT_EQ(host.Messages[1].Caption, "ポイント交換所");
    EXPECT_EQ(g.Prog.HaveCount[Card::Linear], 0) << "seen now, not owned";
    ASSERT_EQ(host.CardInfosShown.size(), 1u);
    EXPECT_EQ(host.CardInfosShown[0].Name, "リニア");
    EXPECT_EQ(g.Prog.Points, 499);
}

TEST_F(PointExchangeTest, LinearForFiveHundredOrJustALook) {
    g.Prog.Progress[ProgressSlot::PackRelease] = 1;
    g.Prog.Points = 600;
    Reopen();
    // A No to the exchange brings a second question, about just looking. The look costs nothing
    // and leaves the count at 0.
    host.YesNoAnswers = {ResultNo, ResultYes}; // not exchanged, but looked at
    Exchange("シングルカード No.063 リニア(500P)");
    EXPECT_EQ(host.Messages[0].Text,
              "「おー、500P集めてきたんやな。すごいで。\r\nこのシングルカード リニア とも交換できるなぁ」");
    EXPECT_EQ(host.Messages[1].Text, "「シングルカード リニア と交換するん？」");
    EXPECT_EQ(host.Messages[2].Text, "「ほな、一応見るだけ見とく？」");
    EXPECT_EQ(host.CardInfosShown.size(), 1u);
    EXPECT_EQ(g.Prog.Points, 600);
    EXPECT_EQ(g.Prog.HaveCount[Card::Linear], 0);

    host.YesNoAnswers = {ResultYes};
    Exchange("シングルカード No.063 リニア(500P)");
    EXPECT_EQ(g.Prog.Points, 100);
    EXPECT_EQ(g.Prog.HaveCount[Card::Linear], 1);
    // Besides the count, the exchange marks the card as obtained in a flag of its own.
    EXPECT_TRUE(g.Prog.SpecialCardGot[2]);
    EXPECT_EQ(host.Messages.back().Text, "リニアをゲットしました");
    EXPECT_EQ(window.LabelInfo, " 100ポイント");
}

// The first exchange goes from 9999 to 10000 and pays nothing. The second starts at 10000, leaves
// 9999 and adds the card's buy-back price to the money. Both cost 500 points, which uses up the
// 1000.
TEST_F(PointExchangeTest, ACardOwnedNineThousandNineHundredNinetyNineTimesReachesTenThousandThenPays) {
    g.Prog.Progress[ProgressSlot::PackRelease] = 1;
    g.Prog.HaveCount[Card::Linear] = 9999;
    g.Prog.Points = 1000;
    Reopen();
    host.YesNoAnswers = {ResultYes};
    Exchange("シングルカード No.063 リニア(500P)");
    EXPECT_EQ(g.Prog.HaveCount[Card::Linear], 10000);
    EXPECT_EQ(g.Prog.Money, 1000);

    host.YesNoAnswers = {ResultYes};
    Exchange("シングルカード No.063 リニア(500P)");
    EXPECT_EQ(g.Prog.HaveCount[Card::Linear], 9999);
    EXPECT_EQ(g.Prog.Money, 1000 + BuyBackPrice(g.Cards[Card::Linear].PriceRank));
    EXPECT_EQ(g.Prog.Points, 0);
}

TEST_F(PointExchangeTest, APieceAMachineOrTheBookIsOfferedOnlyUntilItIsGot) {
    // The book is listed at story level 3; the table above has no book at level 2.
    g.Prog.Progress[ProgressSlot::StoryLevel] = 3;
    g.Prog.Points = 1000;
    Reopen();
    host.YesNoAnswers = {ResultYes};
    Exchange("ナイトのコマ(20P)");
    EXPECT_EQ(host.Messages[0].Text, "「これは、すごろく場で使えるコマや。");
    EXPECT_EQ(host.Messages[1].Text, "ナイトのコマと交換するん？");
    EXPECT_EQ(host.Messages[2].Text, "ナイトのコマを手に入れました。");
    EXPECT_EQ(host.Messages[2].Style, MsgInformation);
    EXPECT_EQ(g.Prog.KomaOwned[5], 1);
    EXPECT_EQ(g.Prog.Points, 980);
    EXPECT_FALSE(Listed("ナイトのコマ(20P)")) << "no second knight for 20 points more";

    host.YesNoAnswers = {ResultYes};
    Exchange("RAMマシーン(100P)");
    EXPECT_EQ(g.Prog.RamMachine, 1);
    EXPECT_FALSE(Listed("RAMマシーン(100P)"));
    host.YesNoAnswers = {ResultYes};
    // Finding this item shows that the list was built again after the first machine: it was not
    // there when the window was opened.
    Exchange("RAMマシーン 2nd Mix(150P)");
    EXPECT_EQ(g.Prog.RamMachine, 2);
    EXPECT_FALSE(Listed("RAMマシーン 2nd Mix(150P)"));

    host.YesNoAnswers = {ResultYes};
    Exchange("資格の書(120P)");
    EXPECT_TRUE(g.Prog.StageOpen[13]);
    EXPECT_FALSE(Listed("資格の書(120P)"));
    // The balance goes 1000, 980, 880, 730, 610.
    EXPECT_EQ(g.Prog.Points, 1000 - 20 - 100 - 150 - 120);
    EXPECT_EQ(window.LabelInfo, " 610ポイント");
}

TEST_F(PointExchangeTest, NoTicketIsExchangedPastTheLimit) {
    g.Prog.Points = 50;
    // With 50 points in hand the cost is no obstacle, so the refusal comes from the limit of 255
    // tickets. No question is asked and no answer is queued.
    g.Prog.FukuTickets = 255;
    Reopen();
    Exchange("福引券(10P)");
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_NE(window.LabelMsg, "交換したい物を選んでや。");
    EXPECT_EQ(g.Prog.Points, 50);
    EXPECT_EQ(g.Prog.FukuTickets, 255);
}

TEST_F(PointExchangeTest, APackIsOpenedForTwentyPoints) {
    g.Prog.Points = 25;
    g.Prog.Progress[ProgressSlot::PackRelease] = 3;
    Reopen();
    host.YesNoAnswers = {ResultNo};
    Exchange("拡張パック第3弾 MYSTERiA(20P)");
    EXPECT_EQ(host.Messages[0].Text, "拡張パック第3弾 MYSTERiA(20P)と交換するん？");
    EXPECT_EQ(g.Prog.Points, 25);

    // Yes, then no look at any of the cards drawn.
    host.YesNoAnswers = {ResultYes, ResultNo, ResultNo, ResultNo};
    Exchange("拡張パック第3弾 MYSTERiA(20P)");
    EXPECT_EQ(g.Prog.Points, 5);
    int copies = 0;
    // All counts started at 0, so their sum is the number of cards drawn, even if the same card
    // came twice.
    for (int card = 1; card <= 151; ++card)
        copies += g.Prog.HaveCount[static_cast<std::size_t>(card)];
    EXPECT_EQ(copies, 3) << "a pack holds three cards";
    // Searching backwards from position 0 can match at the start alone, so this tests how the text
    // begins.
    EXPECT_EQ(host.Messages.back().Text.rfind("3枚目のカードは、", 0), 0u);
    EXPECT_EQ(window.LabelInfo, " 5ポイント");
}

TEST_F(PointExchangeTest, TheCentrePlaceOpensTheExchangeWithoutSaving) {
    g.Prog.Points = 30;
    host.EventSelAnswers = {{false, -1}};
    // This place answers false and writes no progress file, unlike the plaza, which saves when it
    // is left. The label of the points is refreshed all the same.
    EXPECT_FALSE(ClickCentre(g, 30, 70, MouseButton::Left));
    ASSERT_EQ(host.EventSelsShown.size(), 1u);
    EXPECT_EQ(host.EventSelsShown[0].Caption, "ポイント交換所");
    EXPECT_FALSE(std::filesystem::exists(g.PlayerPath / "pdata.dat"));
    EXPECT_EQ(host.Label({"LabelPoint"}), " 30");
}

} // namespace
} // namespace kestrum
