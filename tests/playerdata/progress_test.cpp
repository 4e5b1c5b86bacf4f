/*
 * Checks the functions that change a ProgressRecord: sums that stop at a cap, owned-card counts
 * and stamps kept as bits. Cases start from a freshly built record, preset a field where they need
 * one, call the function and compare what it left behind. Numbers outside the valid range are
 * compared with a default-built record, so they must change nothing.
 */
#include "playerdata/progress.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

TEST(ProgressRecord, AdditionsStopAtTheirCaps) {
    struct Case {
        std::int32_t Start, Add, Money;
    };
    // 999999999 + 2147483647 does not fit in 32 bits, so the cap has to hold without forming that
    // sum as an int32. A negative amount is simply subtracted: 100 - 30 = 70.
    for (const Case& c : {Case{0, 500, 500}, Case{999999000, 999, 999999999}, Case{999999999, 1, 999999999},
                          Case{999999999, 2147483647, 999999999}, Case{100, -30, 70}}) {
        ProgressRecord r;
        r.Money = c.Start;
        AddMoney(r, c.Add);
        EXPECT_EQ(r.Money, c.Money) << c.Start << " + " << c.Add;
    }
    ProgressRecord r;
    r.Points = 9990;
    AddPoints(r, 9);
    EXPECT_EQ(r.Points, 9999);
    AddPoints(r, 1);
    EXPECT_EQ(r.Points, 9999);
    r.FukuTickets = 250;
    AddTickets(r, 5);
    EXPECT_EQ(r.FukuTickets, 255);
    AddTickets(r, 1);
    EXPECT_EQ(r.FukuTickets, 255);
    AddTickets(r, -5);
    EXPECT_EQ(r.FukuTickets, 250);
}

// A copy more of a card never wraps a count into "never seen" (-1 and below).
TEST(ProgressRecord, AnOwnedCountGrowsFromNeverSeenAndHoldsAt32767) {
    struct Case {
        std::int16_t Start;
        int Add;
        std::int16_t Have;
    };
    // A never-seen card (-1) counts from zero, so one copy gives 1 and not 0. 32000 + 30000 =
    // 62000 would turn negative in 16 bits, so the cap must come before narrowing.
    for (const Case& c : {Case{-1, 1, 1}, Case{0, 1, 1}, Case{5, 3, 8}, Case{32766, 1, 32767},
                          Case{32767, 1, 32767}, Case{32000, 30000, 32767}}) {
        ProgressRecord r;
        r.HaveCount[7] = c.Start;
        AddOwned(r, 7, c.Add);
        EXPECT_EQ(r.HaveCount[7], c.Have) << c.Start << " + " << c.Add;
    }
    ProgressRecord r;
    AddOwned(r, -1);
    AddOwned(r, 152);
    EXPECT_EQ(r.HaveCount, ProgressRecord{}.HaveCount) << "a number outside the catalogue changes nothing";
}

TEST(ProgressRecord, StampsLandInTheirCountersBits) {
    struct Case {
        int Stamp, Slot, Value, FirstSeven;
    };
    // Stamp n is bit (n-1) % 8 of slot 14 + (n-1) / 8: for stamp 20, 19 = 2 * 8 + 3, so slot 16
    // holds 8. Stamps 1 to 7 set the same bit in slot 13 too.
    for (const Case& c : {Case{1, 14, 1, 1}, Case{7, 14, 64, 64}, Case{8, 14, 128, 0}, Case{9, 15, 1, 0},
                          Case{16, 15, 128, 0}, Case{17, 16, 1, 0}, Case{20, 16, 8, 0}}) {
        ProgressRecord r;
        GiveStamp(r, c.Stamp);
        EXPECT_EQ(r.Progress[static_cast<std::size_t>(c.Slot)], c.Value) << c.Stamp;
        EXPECT_EQ(r.Progress[13], c.FirstSeven) << c.Stamp;
        EXPECT_TRUE(HasStamp(r, c.Stamp));
        // The bit is set, not added; adding would turn stamp 1's value from 1 into 2.
        GiveStamp(r, c.Stamp);
        EXPECT_EQ(r.Progress[static_cast<std::size_t>(c.Slot)], c.Value) << "given twice: " << c.Stamp;
    }
    ProgressRecord r;
    GiveStamp(r, 0);
    GiveStamp(r, 21);
    EXPECT_EQ(r.Progress, ProgressRecord{}.Progress);
    // The rally card's counters may be cleared; the first seven stay recorded.
    GiveStamp(r, 3);
    r.Progress[14] = 0;
    EXPECT_FALSE(HasStamp(r, 3));
    EXPECT_EQ(r.Progress[13], 4);
}

} // namespace
} // namespace kestrum
