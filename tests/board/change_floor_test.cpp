/*
 * Checks which map a tower floor may draw and what a change of floor does to the board, the piece,
 * the shop and the secret doors. One table of stages, floors and map names serves the draw tests,
 * the comparison with the full list of tower maps and the climb through both towers. The floor
 * tests write small maps into the fixture's temporary folder first, since ChangeFloor loads real
 * files, and then set stage and floor by hand. Start columns differ between maps where a test must
 * tell which one was loaded.
 */
#include "board/change_floor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "board/board_fixture.h"

namespace kestrum {
namespace {

using test::BoardTest;
using test::MapBuilder;
using namespace MasuKind;

// ---- which map a tower floor takes

struct TowerCase {
    // Maps holds all the names the draw may give for this floor, not just examples; an empty set
    // means that there is no such floor.
    std::int16_t Stage, NewFloor, FloorLeft;
    std::set<std::string> Maps;
};

void PrintTo(const TowerCase& c, std::ostream* os) {
    *os << "stage " << c.Stage << " floor " << c.NewFloor << " from " << c.FloorLeft;
}

// Range(3, 1, 4) gives 16_31 to 16_34. The prefix stays 16 for stage 20 too, because both towers
// draw from the same family of maps.
std::set<std::string> Range(int group, int first, int last) {
    std::set<std::string> names;
    for (int n = first; n <= last; ++n)
        names.insert("16_" + std::to_string(group) + std::to_string(n));
    return names;
}

// Where several floors share a group, the rows take floors from its edges, such as 6 and 9 for
// group 3. Adding or dropping a name here also changes the union compared with the shipped maps
// and the files written for the whole climb.
const std::vector<TowerCase> TowerCases = {
    {16, 1, 0, Range(1, 1, 4)},
    {16, 2, 1, Range(1, 1, 5)},
    {16, 4, 3, Range(1, 1, 5)},
    {16, 5, 4, Range(2, 1, 2)},
    {16, 6, 5, Range(3, 1, 4)},
    {16, 9, 8, Range(3, 1, 4)},
    {16, 10, 9, Range(4, 1, 1)},
    {16, 11, 10, Range(5, 1, 4)},
    {16, 14, 13, Range(5, 1, 4)},
    {16, 15, 14, Range(6, 1, 1)},
    {16, 16, 15, Range(7, 1, 4)},
    {16, 19, 18, Range(7, 1, 4)},
    {16, 20, 19, Range(8, 1, 1)},
    {16, 21, 20, Range(9, 1, 1)},
    {16, 22, 21, {}},
    {20, 1, 0, Range(1, 1, 4)},
    {20, 2, 1, Range(1, 1, 7)},
    {20, 4, 3, Range(1, 1, 7)},
    {20, 5, 4, Range(2, 3, 4)},
    {20, 6, 5, Range(3, 2, 6)},
    {20, 9, 8, Range(3, 2, 6)},
    {20, 10, 9, Range(4, 2, 2)},
    {20, 11, 10, Range(5, 1, 5)},
    {20, 14, 13, Range(5, 1, 5)},
    {20, 15, 14, Range(6, 2, 3)},
    {20, 16, 15, Range(7, 1, 4)},
    {20, 19, 18, Range(7, 1, 4)},
    {20, 20, 19, Range(8, 2, 2)},
    {20, 21, 20, Range(9, 1, 1)},
    {20, 22, 21, Range(9, 1, 1)},
    {20, 23, 22, Range(9, 1, 1)},
    {20, 24, 23, {}},
};

class TowerMapTest : public BoardTest, public ::testing::WithParamInterface<TowerCase> {};

TEST_P(TowerMapTest, DrawsFromItsGroupOnly) {
    const TowerCase& c = GetParam();
    g.Rng.Seed(7);
    std::set<std::string> seen;
    // With at most seven names to draw from, 400 draws leave practically no chance of missing one,
    // and the fixed seed makes the result repeatable. The comparison works both ways: a name from
    // another group fails it as much as one that never came up. Empty names are left out, so a
    // floor without maps must yield nothing but those.
    for (int i = 0; i < 400; ++i) {
        const std::string name = TowerFloorMap(g, c.Stage, c.NewFloor, c.FloorLeft);
        if (!name.empty())
            seen.insert(name);
    }
    EXPECT_EQ(seen, c.Maps);
}

INSTANTIATE_TEST_SUITE_P(Floors, TowerMapTest, ::testing::ValuesIn(TowerCases), [](const auto& info) {
    return "stage" + std::to_string(info.param.Stage) + "_floor" + std::to_string(info.param.NewFloor);
});

// Neither tower covers the list alone: of group 2, stage 16 draws 1 and 2 while stage 20 draws 3
// and 4.
TEST(TowerMaps, TogetherAreExactlyTheTowerMapsThatShip) {
    std::set<std::string> all;
    for (const TowerCase& c : TowerCases)
        all.insert(c.Maps.begin(), c.Maps.end());
    std::set<std::string> shipped;
    for (const auto& r : {Range(1, 1, 7), Range(2, 1, 4), Range(3, 1, 6), Range(4, 1, 2), Range(5, 1, 5),
                          Range(6, 1, 3), Range(7, 1, 4), Range(8, 1, 2), Range(9, 1, 1)})
        shipped.insert(r.begin(), r.end());
    EXPECT_EQ(all, shipped);
}

// ---- changing floors

class ChangeFloorTest : public BoardTest {
  protected:
    // The base set-up comes first, as it makes the map folder that WriteFloor writes into.
    void SetUp() override {
        BoardTest::SetUp();
        g.DebugMode = true; // test maps have no built-in check values
    }
    std::pair<int, int> Koma() const { return {g.Play.KomaX, g.Play.KomaY}; }
    // Stage 8 on its first floor, whose start is at (2, 2).
    void OnStageEight() {
        WriteFloor("8.map", 2);
        g.Play.StageNo = 8;
        g.Play.Floor = 1;
        // The base name carries no extension: the first floor is 8.map, and the others put their
        // number between the two, as in 8_3.map.
        g.Play.MapBase = (Dir / "map" / "8").string();
        ASSERT_EQ(LoadMap(g, g.Play.MapBase + ".map"), MapLoad::Loaded);
    }
    int SecretDoors() const {
        int doors = 0;
        for (int y = 1; y <= 16; ++y)
            for (int x = 1; x <= 24; ++x)
                doors += At(x, y).Kind() == Secret;
        return doors;
    }
    // A floor map with its start at (sx, 2), forward squares after it and a goal.
    void WriteFloor(const std::string& name, int sx, bool plainRow = false) {
        // The row takes four columns from sx on, so sx may be 21 at most. It holds no plain
        // square; plainRow adds 24 of them in row 3, which gives a secret door many places to hide
        // instead of only the start turned plain.
        MapBuilder m;
        m.Cell(sx, 2, "S1").Cell(sx + 1, 2, "+1").Cell(sx + 2, 2, "+2").Cell(sx + 3, 2, "G1");
        if (plainRow)
            for (int x = 1; x <= 24; ++x)
                m.Cell(x, 3, "[1");
        m.Line("*END");
        Write(name, m);
    }
};

class ClimbTest : public ChangeFloorTest, public ::testing::WithParamInterface<int> {};

// Whatever floor is asked for, other than the current one, the tower goes up by one. The four maps
// start at columns 2, 4, 6 and 8, so the x handed back tells which was drawn.
TEST_P(ClimbTest, FromFloorSevenTheTowerAlwaysClimbsToEight) {
    for (int n = 1; n <= 4; ++n)
        WriteFloor("16_3" + std::to_string(n) + ".map", 2 * n);
    g.Play.StageNo = 16;
    g.Play.Floor = 7;
    g.Play.ShopSingles[0][4] = 55;
    std::int16_t x = 1, y = 1;
    ASSERT_EQ(ChangeFloor(g, static_cast<std::int16_t>(GetParam()), x, y), MapLoad::Loaded);
    EXPECT_EQ(g.Play.Floor, 8);
    EXPECT_EQ(y, 2);
    EXPECT_TRUE(x == 2 || x == 4 || x == 6 || x == 8) << "the start of one of the floor's four maps";
    EXPECT_EQ(g.Play.StartX, x);
    EXPECT_EQ(std::make_pair(g.Play.KomaX, g.Play.KomaY), std::make_pair(x, y));
    EXPECT_EQ(At(x, y).Kind(), Plain) << "no start square on a climbed floor";
    EXPECT_EQ(At(x, y).MasuPtn, 1);
    EXPECT_EQ(g.Play.MarkFloor, 8);
    EXPECT_EQ(std::make_pair(g.Play.MarkX, g.Play.MarkY), std::make_pair(x, y));
    EXPECT_EQ(g.Play.ShopSingles[0][4], 0) << "the last floor's rare card is gone";
    // Column x starts at pixel 16 + 24 * (x - 1), which is 24 * x - 8, and row 2 starts at 40. The
    // goal lies three columns after the start.
    EXPECT_EQ((host.BoardPixels[{24 * x - 8, 40}]), "koma 1") << "the piece is painted on the new floor";
    EXPECT_EQ((host.BoardPixels[{24 * (x + 3) - 8, 40}]), "masu 3") << "the board was drawn";
}

// Test names may hold only letters, digits and underscores, so -1 needs a word of its own.
INSTANTIATE_TEST_SUITE_P(AskedFloors, ClimbTest, ::testing::Values(-1, 1, 3, 8, 12), [](const auto& info) {
    return info.param < 0 ? std::string("climb") : "floor" + std::to_string(info.param);
});

TEST_F(ChangeFloorTest, TheSameFloorOnlyPutsThePieceDown) {
    // One of the maps of the next floor is there, so a climb made by mistake could succeed and
    // would then show in the floor number and the background log.
    WriteFloor("16_31.map", 2);
    g.Play.StageNo = 16;
    g.Play.Floor = 7;
    g.Play.InPit = true;
    std::int16_t x = 5, y = 6;
    ASSERT_EQ(ChangeFloor(g, 7, x, y), MapLoad::Loaded);
    EXPECT_EQ(g.Play.Floor, 7);
    EXPECT_EQ(Koma(), std::make_pair(5, 6));
    EXPECT_FALSE(g.Play.InPit);
    EXPECT_TRUE(host.BoardBackgrounds.empty()) << "no map was loaded";
}

TEST_F(ChangeFloorTest, StageTwentyHidesOneSecretDoorOnFloorThree) {
    for (int n = 1; n <= 7; ++n)
        WriteFloor("16_1" + std::to_string(n) + ".map", 2, true);
    g.Play.StageNo = 20;
    // The seeds vary both the map drawn and the place of the door, and the count must be one each
    // time. The floor is set back to 2 before every climb.
    for (int seed = 1; seed <= 20; ++seed) {
        g.Rng.Seed(static_cast<std::uint64_t>(seed));
        g.Play.Floor = 2;
        std::int16_t x = 0, y = 0;
        ASSERT_EQ(ChangeFloor(g, ClimbFloor, x, y), MapLoad::Loaded);
        EXPECT_EQ(SecretDoors(), 1) << "seed " << seed;
    }
}

// Climbing a whole tower floor by floor, with the cards that open stage 16's
// door owned and a rare card left unsold in the last floor's shop: stage 20
// hides a door on floors 3, 10 and 19 and keeps the card; stage 16 hides one on
// floor 19 only and empties the shop at every climb.
class TowerClimbTest : public ChangeFloorTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(TowerClimbTest, DoorsAndTheShopsRareCardFloorByFloor) {
    const std::int16_t stage = GetParam();
    // Writes the maps of both towers, so any name drawn finds its file. None has a plain row,
    // which leaves the start turned plain as the one place for a door.
    for (const TowerCase& c : TowerCases)
        for (const std::string& name : c.Maps)
            WriteFloor(name + ".map", 2);
    g.Prog.HaveCount[17] = 1;
    g.Prog.HaveCount[85] = 3;
    g.Play.StageNo = stage;
    g.Play.Floor = 0;
    const std::set<int> doors = stage == 20 ? std::set<int>{3, 10, 19} : std::set<int>{19};
    const int top = stage == 20 ? 23 : 21;
    for (int floor = 1; floor <= top; ++floor) {
        // Put back before each climb, because stage 16 empties it every time and a single card
        // would test only the first floor.
        g.Play.ShopSingles[0][4] = 55;
        std::int16_t x = 0, y = 0;
        ASSERT_EQ(ChangeFloor(g, ClimbFloor, x, y), MapLoad::Loaded) << "floor " << floor;
        ASSERT_EQ(g.Play.Floor, floor);
        EXPECT_EQ(SecretDoors(), doors.count(floor)) << "floor " << floor;
        EXPECT_EQ(g.Play.ShopSingles[0][4], stage == 20 ? 55 : 0) << "floor " << floor;
    }
    std::int16_t x = 0, y = 0;
    EXPECT_EQ(ChangeFloor(g, ClimbFloor, x, y), MapLoad::Refused) << "no floor above the last";
    EXPECT_EQ(g.Play.Floor, top);
}

INSTANTIATE_TEST_SUITE_P(Towers, TowerClimbTest, ::testing::Values(16, 20),
                         [](const auto& info) { return "stage" + std::to_string(info.param); });

TEST_F(ChangeFloorTest, StageSixteensDoorOnFloorNineteenNeedsTheCards) {
    for (int n = 1; n <= 4; ++n)
        WriteFloor("16_7" + std::to_string(n) + ".map", 2, true);
    g.Play.StageNo = 16;
    // Returns a value, so it cannot use ASSERT_EQ, which leaves a function with a bare return.
    // Each call starts again from floor 18, so the three card counts are tried on the same climb.
    auto doorsAfterClimb = [&] {
        g.Play.Floor = 18;
        std::int16_t x = 0, y = 0;
        EXPECT_EQ(ChangeFloor(g, ClimbFloor, x, y), MapLoad::Loaded);
        return SecretDoors();
    };
    g.Prog.HaveCount[17] = 1;
    g.Prog.HaveCount[85] = 2;
    EXPECT_EQ(doorsAfterClimb(), 0);
    g.Prog.HaveCount[85] = 3;
    EXPECT_EQ(doorsAfterClimb(), 1);
    g.Prog.HaveCount[17] = 0;
    EXPECT_EQ(doorsAfterClimb(), 0);
}

TEST_F(ChangeFloorTest, TheStartTurnedPlainMayHideTheDoor) {
    for (int n = 1; n <= 7; ++n)
        WriteFloor("16_1" + std::to_string(n) + ".map", 2);
    g.Play.StageNo = 20;
    g.Play.Floor = 2;
    std::int16_t x = 0, y = 0;
    ASSERT_EQ(ChangeFloor(g, ClimbFloor, x, y), MapLoad::Loaded);
    EXPECT_EQ(g.Play.Floor, 3);
    // The start becomes plain before the door is hidden: here it is the only
    // plain square.
    EXPECT_EQ(At(x, y).Kind(), Secret);
}

TEST_F(ChangeFloorTest, AnOrdinaryStageLoadsTheFloorAskedFor) {
    WriteFloor("8_3.map", 10);
    OnStageEight();
    // Column 12 is not the start of this map, which is at 10, so the piece must land where it was
    // sent.
    std::int16_t x = 12, y = 2;
    ASSERT_EQ(ChangeFloor(g, 3, x, y), MapLoad::Loaded);
    EXPECT_EQ(g.Play.Floor, 3);
    EXPECT_EQ(Koma(), std::make_pair(12, 2));
    EXPECT_EQ(At(10, 2).Kind(), Start) << "an ordinary floor keeps its start square";
    // Back to the start of floor 1, as the back-to-start square asks it.
    ASSERT_EQ(ChangeFloor(g, 1, g.Play.StartX, g.Play.StartY), MapLoad::Loaded);
    EXPECT_EQ(g.Play.Floor, 1);
    // Floor 3, with its start at column 10, was still in place when the call was made; landing on
    // column 2 shows that the start of floor 1 was used.
    EXPECT_EQ(Koma(), std::make_pair(2, 2)) << "the start of the map just loaded";
}

TEST_F(ChangeFloorTest, AWarpsDestinationSurvivesTheNewBoard) {
    WriteFloor("8_2.map", 10);
    OnStageEight();
    // Refers to a square of the board that the load replaces, and its coordinates are passed on
    // from there. Were they read only after the load, they would be those of the new map's square
    // and not (13, 2).
    Masu& warp = g.Board[2][3];
    warp.WarpX = 13;
    warp.WarpY = 2;
    ASSERT_EQ(ChangeFloor(g, 2, warp.WarpX, warp.WarpY), MapLoad::Loaded);
    EXPECT_EQ(Koma(), std::make_pair(13, 2));
}

TEST_F(ChangeFloorTest, AMissingFloorMapChangesNothing) {
    OnStageEight();
    std::int16_t x = 5, y = 5;
    // No 8_2.map was written. The start square still at (2, 2) shows that the old board was left
    // in place.
    EXPECT_EQ(ChangeFloor(g, 2, x, y), MapLoad::Refused);
    EXPECT_EQ(g.Play.Floor, 1);
    EXPECT_EQ(At(2, 2).Kind(), Start);
    EXPECT_FALSE(host.Messages.empty()) << "the player is told which file is missing";
}

} // namespace
} // namespace kestrum
