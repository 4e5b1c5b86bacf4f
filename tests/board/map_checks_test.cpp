#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/shipped_map_checks.h"

namespace kestrum {
namespace {

using test::BoardTest;
using test::MapBuilder;

// A map with a transport to another floor, loaded as a shipped map with its
// check values on: the pairs were worked out by hand from the formulas, with
// the addends A = 7 and B = 13, and every field of the entry a different number
// so that a field taken for another shows.
//
// Grid: the start "S " on (1, 1) and the warp "W4" on (5, 2); the other cells
// are blank and cancel out of the exclusive or.
//   cs1 = (1+2+1 ^ 1+0+1) ^ (2+19+5 ^ 2+4+5) = (4 ^ 2) ^ (26 ^ 11) = 6 ^ 17 = 23
//   cs2 = (1+1)(2+0) + (2+5)(19+4) = 4 + 161 = 165
// Sections: *TRANSPORT x 5, y 2, floor 3, to (7, 4).
//   cs1 = (5+3) ^ (2+7) ^ (7+13+4) = 8 ^ 9 ^ 24 = 25
//   cs2 = (2+3)(5+7) + 4(7+13) = 60 + 80 = 140
TEST_F(BoardTest, ATransportEntryCountsInTheChecksOfAShippedMap) {
    static constexpr ShippedMapChecks Table[] = {{"5_2", {23, 165}, {25, 140}}};
    g.ShippedMaps = Table;
    g.Play.StageNo = 5;
    g.Play.Floor = 2;
    MapBuilder m;
    m.Cell(1, 1, "S ").Cell(5, 2, "W4").Line("*TRANSPORT,5,2,3,7,4").Line("*END");
    ASSERT_EQ(LoadMap(g, Write("5_2.map", m)), MapLoad::Loaded);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_NE(g.GameMode, -1);
    EXPECT_EQ(At(5, 2).WarpM, 3);
    EXPECT_EQ(At(5, 2).WarpX, 7);
    EXPECT_EQ(At(5, 2).WarpY, 4);
}

} // namespace
} // namespace kestrum
