#include "centre/lottery.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cards/card_numbers.h"
#include "centre/centre.h"
#include "playerdata/player_fixture.h"
#include "shell/sound_numbers.h"

namespace kestrum {
namespace {

// The prize of each total of five dice, as the prize table states it.
TEST(PrizeClassOf, EachTotalHasThePrizeOfItsRow) {
    // totals 5..30
    const std::array<int, 26> expected = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5,
                                          5, 5, 5, 4, 4, 4, 3, 3, 2, 2, 1, 1, 0};
    for (int total = 5; total <= 30; ++total)
        EXPECT_EQ(PrizeClassOf(total), expected[static_cast<std::size_t>(total - 5)]) << "total " << total;
    // Nothing else can be thrown; it would win nothing.
    EXPECT_EQ(PrizeClassOf(4), 5);
    EXPECT_EQ(PrizeClassOf(31), 5);
}

// Over the 7776 throws of five dice, each prize is won by as many as its
// totals allow: 2 for the top prize, then 40, 210, 662, 2530 and 4332 for
// nothing at all.
TEST(PrizeClassOf, TheThrowsOfFiveDiceShareOutAsTheTableSays) {
    std::array<int, PrizeClassCount> won{};
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            for (int c = 1; c <= 6; ++c)
                for (int d = 1; d <= 6; ++d)
                    for (int e = 1; e <= 6; ++e)
                        ++won[static_cast<std::size_t>(PrizeClassOf(a + b + c + d + e))];
    EXPECT_EQ(won, (std::array<int, PrizeClassCount>{2, 40, 210, 662, 2530, 4332}));
}

TEST(PrizeTable, TheRowsCarryTheirCaptions) {
    const PrizeTableWindow w = PrizeTable(3);
    EXPECT_EQ(w.Marked, 3);
    const std::array<std::array<std::string, 2>, 6> rows{{{"5,30", "特等"},
                                                          {"6～7,28～29", "1等"},
                                                          {"8～9,26～27", "2等"},
                                                          {"10～11,24～25", "3等"},
                                                          {"12～14,21～23", "4等"},
                                                          {"それ以外", "スカ"}}};
    EXPECT_EQ(w.Rows, rows);
    EXPECT_EQ(PrizeTable(-1).Marked, -1);
    EXPECT_EQ(PrizeTable(6).Marked, -1);
}

class LotteryTest : public test::PlayerFixture {
  protected:
    LotteryTest() {
        g.Prog.HaveCount.fill(-1);
        g.Prog.Money = 1000;
        g.Prog.Points = 10;
    }
    // The prizes won, in order (the table shown for the rules left out).
    std::vector<int> Won() const {
        std::vector<int> won;
        for (const PrizeTableWindow& w : host.PrizeTablesShown)
            if (w.Marked >= 0)
                won.push_back(w.Marked);
        return won;
    }
    int Asked(const std::string& text) const {
        int n = 0;
        for (const auto& m : host.Messages)
            n += m.Text == text;
        return n;
    }
    // The player names the plainest card whenever a second prize asks for
    // its free card (which throw wins one is chance).
    void FreeCardAnswers() {
        host.TextPlayer = [](const test::PromptSeen&) {
            return std::optional<std::string>("普通のサイコロ");
        };
    }
    // A free card was asked for once for each second prize, and only then.
    void TearDown() override {
        if (!host.TextPlayer)
            return;
        const std::vector<int> won = Won();
        EXPECT_EQ(host.Prompts.size(), static_cast<std::size_t>(std::count(won.begin(), won.end(), 2)));
    }
};

TEST_F(LotteryTest, WithoutATicketThePlayerIsToldAndNothingIsThrown) {
    g.Prog.FukuTickets = 0;
    RunLottery(g);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Text, "ここは福引所アルネ。福引をするアルか？");
    EXPECT_EQ(host.Messages[0].Style, MsgOk);
    EXPECT_EQ(host.Messages[1].Text, "・・・と思ったらお客さん福引券を持ってないアルネ・・・");
    EXPECT_EQ(host.Messages[1].Caption, "福引所");
    EXPECT_TRUE(host.DiceRolls.empty());
    EXPECT_EQ(g.Prog.FukuTickets, 0);
}

TEST_F(LotteryTest, EachThrowCostsATicketAndTheLastOneAsksForNoMore) {
    g.Prog.FukuTickets = 2;
    FreeCardAnswers();
    host.YesNoAnswers = {ResultYes, ResultNo, ResultYes}; // draw, no rules, once more
    RunLottery(g);
    ASSERT_EQ(host.DiceRolls.size(), 2u);
    const std::vector<int> won = Won();
    ASSERT_EQ(won.size(), 2u);
    // Two tickets spent (a first prize would have given a hundred back).
    const int firsts = static_cast<int>(std::count(won.begin(), won.end(), 1));
    EXPECT_EQ(g.Prog.FukuTickets, 100 * firsts);
    if (firsts == 0)
        EXPECT_EQ(Asked("もう１回やるアルか？"), 1) << "not asked once the last ticket is spent";
    EXPECT_TRUE(host.YesNoAnswers.empty());
    for (const DiceRoll& r : host.DiceRolls) {
        EXPECT_EQ(r.Num, 5);
        EXPECT_GE(r.ResultValue, 5);
        EXPECT_LE(r.ResultValue, 30);
    }
    // The prize of each throw is the prize of its total.
    for (std::size_t i = 0; i < won.size(); ++i)
        EXPECT_EQ(won[i], PrizeClassOf(host.DiceRolls[i].ResultValue));
    EXPECT_EQ(host.Label({"LabelFuku"}), " " + std::to_string(g.Prog.FukuTickets));
    EXPECT_FALSE(host.PrizeTableVisible);
}

TEST_F(LotteryTest, InDeveloperModeNoTicketIsSpent) {
    g.DebugMode = true;
    g.Prog.FukuTickets = 1;
    FreeCardAnswers();
    host.YesNoAnswers = {ResultYes, ResultNo, ResultYes, ResultYes, ResultNo};
    RunLottery(g);
    EXPECT_EQ(host.DiceRolls.size(), 3u);
    const std::vector<int> won = Won();
    EXPECT_EQ(g.Prog.FukuTickets,
              std::min(255, 1 + 100 * static_cast<int>(std::count(won.begin(), won.end(), 1))));
}

TEST_F(LotteryTest, TheRulesShowTheTableWithNothingWon) {
    g.Prog.FukuTickets = 1;
    FreeCardAnswers();
    host.YesNoAnswers = {ResultYes, ResultYes};
    RunLottery(g);
    ASSERT_EQ(host.PrizeTablesShown.size(), 2u);
    EXPECT_EQ(host.PrizeTablesShown[0].Marked, -1);
    EXPECT_EQ(host.Messages[2].Text, "サイコロを５個振って出た目の合計で賞品が決まるアルネ。");
    // The table of the rules comes and goes before the throw, and gives nothing.
    const auto table = std::find(host.Log.begin(), host.Log.end(), "prize table: -1");
    ASSERT_NE(table, host.Log.end());
    EXPECT_EQ(*(table + 1), "prize table hidden");
    EXPECT_EQ(host.DiceRolls.size(), 1u);
}

TEST_F(LotteryTest, EachPrizeIsAnnouncedAndGiven) {
    struct Case {
        int prize;
        int sound;
        std::string caption;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {0,
         Sound::Chorus3,
         "特等賞",
         {"何と！　特等が出たアルネ、ヒェ～っ！", "・・・・・・・・・・・・・・・・・・",
          "・・・・・・・・・・・・・・・・・・", "・・・・・・・・・・・・・・・・・・",
          "・・・あ、賞品を忘れるところだったアル。賞品はこれアルネ。", "ジョーカーをゲットしました"}},
        {1, Sound::Chorus1, "１等賞", {"どっひゃ～、１等賞アルネ！", "賞品はなんと、福引券100枚アルヨ^^;"}},
        {2,
         Sound::Fanfare5,
         "２等賞",
         {"うひょ～、２等賞アルネ。",
          "２等賞は、好きなカードを１枚もらえるアル。\r\nでも黒じゃない★のついたカードはダメアルヨ。",
          "普通のサイコロをゲットしました"}},
        {3, Sound::Fanfare2, "３等賞", {"おー、３等賞アル。賞品は商品券500円分アル。"}},
        {4, Sound::Fanfare1, "４等賞", {"４等賞アルネ。賞品は５ポイントアルネ。"}},
        {5, Sound::Down1, "スカ", {"残念、スカアルネ・・・"}},
    };
    for (const Case& c : cases) {
        g.Prog.HaveCount.fill(-1);
        g.Prog.Money = 1000;
        g.Prog.Points = 10;
        g.Prog.FukuTickets = 250;
        g.Prog.SpecialCardGot.fill(false);
        host.ClearRecords();
        host.Sounds.clear();
        if (c.prize == 2)
            host.TextAnswers = {"普通のサイコロ"}; // the free card
        AwardPrize(g, c.prize);
        EXPECT_TRUE(host.TextAnswers.empty()) << c.prize;
        ASSERT_FALSE(host.Sounds.empty()) << c.prize;
        EXPECT_EQ(host.Sounds.front(), c.sound) << c.prize;
        ASSERT_EQ(host.Messages.size(), c.messages.size()) << c.prize;
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(host.Messages[i].Text, c.messages[i]) << c.prize;
            // The gift's own line comes last under the program's caption.
            const bool gift = (c.prize == 0 || c.prize == 2) && i + 1 == c.messages.size();
            EXPECT_EQ(host.Messages[i].Caption, gift ? std::string(AppTitle) : c.caption)
                << c.prize << " " << i;
        }
        // Only the prize of the class is given.
        EXPECT_EQ(g.Prog.HaveCount[Card::Joker], c.prize == 0 ? 1 : -1);
        EXPECT_EQ(g.Prog.SpecialCardGot[1], c.prize == 0);
        EXPECT_EQ(g.Prog.FukuTickets, c.prize == 1 ? 255 : 250) << "250 tickets and a hundred more make 255";
        EXPECT_EQ(g.Prog.HaveCount[Card::NormalDice], c.prize == 2 ? 1 : -1);
        EXPECT_EQ(g.Prog.Money, c.prize == 3 ? 1500 : 1000);
        EXPECT_EQ(g.Prog.Points, c.prize == 4 ? 15 : 10);
    }
    host.ClearRecords();
    AwardPrize(g, -1);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(LotteryTest, ThePrizeIsAnnouncedOverTheTableWithItsRowMarked) {
    g.Prog.FukuTickets = 1;
    FreeCardAnswers();
    host.YesNoAnswers = {ResultYes, ResultNo};
    RunLottery(g);
    ASSERT_EQ(host.PrizeTablesShown.size(), 1u);
    const int prize = host.PrizeTablesShown[0].Marked;
    ASSERT_GE(prize, 0);
    const auto shown = std::find(host.Log.begin(), host.Log.end(), "prize table: " + std::to_string(prize));
    const auto hidden = std::find(host.Log.begin(), host.Log.end(), "prize table hidden");
    const auto announced = std::find(host.Log.begin(), host.Log.end(),
                                     std::string("message: ") + PrizeClasses()[prize].Messages[0]);
    ASSERT_NE(announced, host.Log.end());
    EXPECT_LT(shown, announced);
    EXPECT_LT(announced, hidden);
    EXPECT_EQ(g.Prog.FukuTickets, prize == 1 ? 100 : 0);
}

// A host that throws and throws: it says Yes to every question of the
// lottery until `Throws` prizes were marked, names the plainest card for a
// free card, and keeps only the count of each prize.
class ThrowingHost : public test::ScriptedHost {
  public:
    int Throws = 0;
    std::array<int, PrizeClassCount> Won{};
    int Total() const {
        int n = 0;
        for (int w : Won)
            n += w;
        return n;
    }
    std::int16_t ShowMessage(const std::string& text, int style, const std::string&) override {
        if ((style & 7) != MsgYesNo)
            return ResultOk;
        if (text == "福引のルールを聞くアルか？")
            return ResultNo;
        return Total() < Throws ? ResultYes : ResultNo;
    }
    std::optional<std::string> AskText(const std::string&, const std::string&, const std::string&) override {
        return "普通のサイコロ";
    }
    void ShowDiceRoll(const DiceRoll&) override {}
    void ShowCardInfo(const CardInfo&) override {}
    void SetLabel(const ControlId&, const std::string&, std::optional<Color>, std::optional<Color>) override {
    }
    void PlaySound(int, const std::string&, int) override {}
    void AskPrizeTable(const PrizeTableWindow& w) override {
        if (w.Marked >= 0)
            ++Won[static_cast<std::size_t>(w.Marked)];
    }
    void HidePrizeTable() override {}
};

// Over many throws the prizes come in the proportions of the table (2, 40,
// 210, 662, 2530 and 4332 in 7776), each within four standard deviations. A
// row of the table one total wrong (7 given the second prize, say) moves its
// prizes by more than that.
TEST(LotteryOdds, ThePrizesComeInTheirStatedProportions) {
    ThrowingHost host;
    Game g{host};
    LoadCards(g);
    g.Rng.Seed(20261221);
    g.DebugMode = true;
    g.Prog.FukuTickets = 1;
    g.Prog.HaveCount.fill(0);
    host.Throws = 100000;
    RunLottery(g);
    ASSERT_EQ(host.Total(), host.Throws);
    const std::array<double, PrizeClassCount> ways{2, 40, 210, 662, 2530, 4332};
    for (std::size_t k = 0; k < ways.size(); ++k) {
        const double p = ways[k] / 7776.0;
        const double expected = p * host.Throws;
        const double sd = std::sqrt(host.Throws * p * (1 - p));
        EXPECT_LE(std::abs(host.Won[k] - expected), 4 * sd)
            << "prize " << k << ": " << host.Won[k] << " won, " << expected << " expected";
    }
}

TEST_F(LotteryTest, TheCentrePlaceRunsTheLotteryWithoutSaving) {
    g.Prog.FukuTickets = 0;
    EXPECT_FALSE(ClickCentre(g, 30, 20, MouseButton::Left));
    EXPECT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[1].Text, "・・・と思ったらお客さん福引券を持ってないアルネ・・・");
    EXPECT_FALSE(std::filesystem::exists(g.PlayerPath / "pdata.dat"));
    EXPECT_EQ(host.Label({"LabelFuku"}), " 0");
}

} // namespace
} // namespace kestrum
