/*
 * Counts days of play with a clock the tests set themselves, and checks what a new day changes:
 * the day count, the pack release, the centre's shop and the trades. DailyCheck compares today
 * with the saved day record and calls it a new day or the same one; CountNewDay applies the
 * changes without that question. The state lives in two files, ddata.dat for the day and pdata.dat
 * for the progress, and Restart clears the memory so that what is seen afterwards has come from
 * them.
 */
#include "playerdata/day_record.h"

#include <gtest/gtest.h>

#include "player_fixture.h"
#include "playerdata/progress_file.h"
#include "playerdata/progress_slots.h"

namespace kestrum::test {
namespace {

// Day 0 is 30 December 1899. With 1900 as a common year, 1 March is 2 + 31 + 28 = 61. The loop
// runs through 1 January 2000 and its leap day, serials 36526 and 36585, and needs both
// conversions to agree.
TEST(DaySerial, CountsDaysFromTheLastDaysOf1899) {
    EXPECT_EQ(DaySerial({1899, 12, 30}), 0);
    EXPECT_EQ(DaySerial({1900, 3, 1}), 61);
    EXPECT_EQ(DaySerial({2000, 1, 1}), 36526);
    EXPECT_EQ(DaySerial({2026, 12, 21}), 46377);
    for (std::int32_t s = 36000; s < 37500; ++s)
        ASSERT_EQ(DaySerial(DateOfSerial(s)), s);
}

class DayRecordTest : public PlayerFixture {
  protected:
    DayRecordTest() {
        g.Prog = InitialProgress(1);
        g.Prog.Progress[ProgressSlot::PackRelease] = 6;
        g.Prog.Progress[ProgressSlot::PackReleaseWait] = 3;
    }
    // A run of the program that ends: the next one reads the files afresh.
    void Restart() {
        // Everything the files should bring back is emptied first. Nothing is saved here, so a
        // test must have saved what it expects to find again.
        g.Prog = ProgressRecord{};
        g.Play = PlayState{};
        g.TradeOffer = {};
        g.LastPlayDate = 0;
        LoadProgress(g);
    }
    void NextDay() {
        // Going through the serial number carries the date over the end of a month or year.
        Date d = DateOfSerial(DaySerial(g.Time.Today()) + 1);
        g.Time.SetToday(d);
    }
};

TEST_F(DayRecordTest, TwoStartsOnOneDayCountOneDayAndKeepTheOffers) {
    EXPECT_TRUE(DailyCheck(g));
    EXPECT_EQ(g.Prog.PlayDays, 1);
    const auto shop = g.Play.ShopSingles;
    const auto trades = g.TradeOffer;
    int filled = 0;
    for (const auto& entry : shop)
        filled += entry[0] != 0 ? 1 : 0;
    // Five entries are tried each day, and now and then one stays empty, so four are asked for and
    // not five.
    EXPECT_GE(filled, 4);
    Restart();
    EXPECT_FALSE(DailyCheck(g));
    EXPECT_EQ(g.Prog.PlayDays, 1);
    EXPECT_EQ(g.TradeOffer, trades);
    // The record holds the first five entries only; 5 to 7 are 0 after a restart.
    for (std::size_t e = 0; e < 8; ++e)
        EXPECT_EQ(g.Play.ShopSingles[e][0], e < 5 ? shop[e][0] : 0) << e;
    NextDay();
    Restart();
    EXPECT_TRUE(DailyCheck(g));
    EXPECT_EQ(g.Prog.PlayDays, 2);
    Restart();
    EXPECT_EQ(g.Prog.PlayDays, 2) << "the new day reached the progress file";
}

TEST_F(DayRecordTest, ThePackReleaseAdvancesOneStepADay) {
    auto& p = g.Prog.Progress;
    p[ProgressSlot::PackRelease] = 0;
    p[ProgressSlot::PackReleaseWait] = 0;
    g.Prog.PlayDays = 2; // the new day makes it 3
    g.Prog.PlayCount = 10;
    struct Step {
        int Release, Wait;
    };
    // A day either takes one off the wait or, once the wait is through, raises the release and
    // sets a new wait. From release 1 with wait 1, the next day gives release 2 with wait 3.
    for (const Step& want : {Step{1, 2}, Step{1, 1}, Step{2, 3}, Step{2, 2}}) {
        CountNewDay(g);
        EXPECT_EQ(p[ProgressSlot::PackRelease], want.Release);
        EXPECT_EQ(p[ProgressSlot::PackReleaseWait], want.Wait);
    }
}

TEST_F(DayRecordTest, ThePacksWaitForTheThirdDayOfPlay) {
    auto& release = g.Prog.Progress[ProgressSlot::PackRelease];
    release = 0;
    g.Prog.Progress[ProgressSlot::PackReleaseWait] = 0;
    g.Prog.PlayDays = 1;
    // Ten plays as in the test before, so the day count alone makes the difference between the two
    // calls.
    g.Prog.PlayCount = 10;
    CountNewDay(g);
    ASSERT_EQ(g.Prog.PlayDays, 2);
    EXPECT_EQ(release, 0) << "two days of play are not yet enough";
    CountNewDay(g);
    ASSERT_EQ(g.Prog.PlayDays, 3);
    EXPECT_EQ(release, 1);
}

TEST_F(DayRecordTest, TheDayShopTriesASpecialCardOnceInFiftyEntries) {
    // Release 6, no special card ever got and few days played: a special
    // card tried is placed only when it is 急流 (one in eight) and otherwise
    // leaves its entry empty, while a rare card always fills it. Entries 0..4
    // are filled every day.
    g.Rng.Seed(4242);
    constexpr int Days = 10000;
    int empty = 0;
    for (int day = 0; day < Days; ++day) {
        // CountNewDay adds a day each time; setting it back keeps the player at few days played
        // through all the rounds.
        g.Prog.PlayDays = 1;
        CountNewDay(g);
        for (std::size_t e = 0; e < 5; ++e)
            empty += g.Play.ShopSingles[e][0] == 0 ? 1 : 0;
    }
    // Of 50000 entries about 875 should be empty. The tolerance of 0.003 is about five standard
    // deviations, and 0.02625 still lies well outside it.
    const double rate = static_cast<double>(empty) / (5.0 * Days);
    // 2 % times 7/8 is 1.75 %; a chance of 3 % would give 2.625 %, and the
    // standard deviation of the rate is under 0.06 %.
    EXPECT_NEAR(rate, 0.0175, 0.003);
}

TEST_F(DayRecordTest, TheTradesAlwaysDifferAndNameCards) {
    for (int day = 0; day < 300; ++day) {
        // Runs through releases 0 to 6 again and again, as the cards to choose from may grow with
        // the release.
        g.Prog.Progress[ProgressSlot::PackRelease] = static_cast<std::int16_t>(day % 7);
        CountNewDay(g);
        for (std::size_t who = 0; who < 2; ++who) {
            EXPECT_NE(g.TradeOffer[0][who], g.TradeOffer[1][who]);
            EXPECT_GE(g.TradeOffer[0][who], 1);
            EXPECT_LE(g.TradeOffer[1][who], 151);
        }
    }
}

TEST_F(DayRecordTest, ARecordThatIsNotOneIsKeptAsideAndTheDayCounted) {
    DailyCheck(g);
    const std::string good = Bytes(g.PlayerPath / "ddata.dat");
    ASSERT_EQ(good.size(), DayRecordSize);
    std::string badShop = good;
    // The low byte comes first, so 0F 27 is 0x270F.
    badShop[4] = '\x0F';
    badShop[5] = '\x27'; // 9999
    std::string badTrade = good;
    badTrade[16] = badTrade[17] = 0; // the boy wants no card
    // One record too short, one a byte too long, and two of the right size with a value that
    // cannot be: the length alone is not enough to accept a record.
    for (const std::string& bad : {good.substr(0, 21), good + "x", badShop, badTrade}) {
        Put(g.PlayerPath / "ddata.dat", bad);
        // A copy set aside in the round before would hold the dated name that this round checks,
        // so it is removed first.
        for (const auto& e : std::filesystem::directory_iterator(g.PlayerPath))
            if (e.path().filename().string().starts_with("ddata.dat."))
                std::filesystem::remove(e.path());
        host.Messages.clear();
        const std::int16_t days = g.Prog.PlayDays;
        // The date has not changed, but without a readable record the day counts as new, so the
        // play days go up and a fresh record is written.
        EXPECT_TRUE(DailyCheck(g));
        EXPECT_EQ(g.Prog.PlayDays, days + 1);
        ASSERT_EQ(host.Messages.size(), 1u) << Messages();
        EXPECT_NE(host.Messages[0].Text.find("ddata.dat.2026-12-21"), std::string::npos) << Messages();
        EXPECT_EQ(Bytes(g.PlayerPath / "ddata.dat.2026-12-21"), bad);
        EXPECT_EQ(Bytes(g.PlayerPath / "ddata.dat").size(), DayRecordSize);
    }
}

TEST_F(DayRecordTest, ATradeDoneTodayReadsBackAsDone) {
    DailyCheck(g);
    const auto trades = g.TradeOffer;
    // A trade that is done has 0 in this cell alone. The other card of the pair and the other
    // person's trade must come back unchanged.
    g.TradeOffer[0][1] = 0; // the daughter's trade is done
    ASSERT_TRUE(SaveProgress(g));
    Restart();
    host.Messages.clear();
    EXPECT_FALSE(DailyCheck(g)) << "the same day, not a damaged record";
    EXPECT_EQ(host.Messages.size(), 0u) << Messages();
    EXPECT_EQ(g.TradeOffer[0][1], 0);
    EXPECT_EQ(g.TradeOffer[1][1], trades[1][1]);
    EXPECT_EQ(g.TradeOffer[0][0], trades[0][0]);
}

TEST_F(DayRecordTest, AClockSetBackCountsNothingAndFarAheadIsExplained) {
    DailyCheck(g);
    struct Case {
        int DaysBack;
        bool Told;
    };
    for (const Case& c : {Case{3, false}, Case{31, true}}) {
        // Both cases count back from 21 December, not from each other. Had the save in the first
        // case stored the earlier date, the second would be only 28 days back and not 31.
        g.Time.SetToday(DateOfSerial(DaySerial({2026, 12, 21}) - c.DaysBack));
        host.Messages.clear();
        Restart();
        EXPECT_FALSE(DailyCheck(g));
        EXPECT_EQ(g.Prog.PlayDays, 1);
        EXPECT_EQ(host.Messages.size(), c.Told ? 1u : 0u) << Messages();
        // The saved date stays the later one.
        g.Prog.Money = 5;
        ASSERT_TRUE(SaveProgress(g));
        Restart();
        EXPECT_EQ(g.Prog.PlayDays, 1);
    }
}

TEST_F(DayRecordTest, ASaveAfterMidnightCountsTheDayIntoTheProgressFile) {
    DailyCheck(g);
    // Midnight passes while the program runs, with no DailyCheck in between, so it is the save
    // itself that has to count the day and write both files.
    NextDay();
    ASSERT_TRUE(SaveProgress(g));
    std::string pdata = Bytes(g.PlayerPath / "pdata.dat");
    ProgressRecord r;
    DecodeProgress(pdata, r);
    EXPECT_EQ(r.PlayDays, 2);
    std::string ddata = Bytes(g.PlayerPath / "ddata.dat");
    // The record is decoded into a second game, so that the check reads the file and leaves the
    // running game's offers alone.
    Game other(host);
    EXPECT_EQ(DecodeDayRecord(ddata, other), DaySerial(g.Time.Today()));
}

} // namespace
} // namespace kestrum::test
