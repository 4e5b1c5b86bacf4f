#include "playerdata/progress.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

TEST(ProgressRecord, AdditionsStopAtTheirCaps) {
    struct Case {
        std::int32_t Start, Add, Money;
    };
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

} // namespace
} // namespace kestrum
