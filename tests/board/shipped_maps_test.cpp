// The maps and pictures that ship in data/: every floor of every stage is loaded
// the way the game loads it (with the stage's random squares, RAM modes and
// check values), and must lead from its start to where the stage expects:
// a goal, the next floor, the stairs of a tower, the treasures of a side room.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/change_floor.h"
#include "board/map_file.h"
#include "board/masu.h"
#include "board/random_floors.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

const fs::path DataDir = fs::path(KESTRUM_SOURCE_DIR) / "data";

// The ordinary stages with maps (14 has none), and the shop squares each
// stage stocks at set-up: the columns of ShopSingles it fills.
const std::map<int, std::set<int>> OrdinaryStageShops = {
    {1, {}},           {2, {}}, {3, {}},         {4, {}},  {5, {1}}, {6, {1}}, {7, {1, 2}},
    {8, {1, 2, 3, 4}}, {9, {}}, {10, {1, 2, 3}}, {11, {}}, {12, {}}, {13, {}}, {15, {1, 2}}};
const std::set<int> FirstTowerShops = {1, 2, 3};

std::string FloorName(int stage, int floor) {
    return floor == 1 ? std::to_string(stage) : std::to_string(stage) + "_" + std::to_string(floor);
}

bool MapShips(const std::string& name) {
    return fs::exists(DataDir / "map" / (name + ".map"));
}

// Every map a tower may put on a floor, from the game's own choice of floors.
std::set<std::string> TowerMaps(std::int16_t stage, std::int16_t floor) {
    test::ScriptedHost host;
    Game g{host};
    std::set<std::string> names;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        g.Rng.Seed(seed);
        const std::string name = TowerFloorMap(g, stage, floor, static_cast<std::int16_t>(floor - 1));
        if (!name.empty())
            names.insert(name);
    }
    return names;
}

int LastTowerFloor(int stage) {
    return stage == 16 ? 21 : 23;
}

struct Reached {
    bool Goal = false, StairsUp = false, LeavesFloor = false, RoomTreasure = false;
};

// Walks forwards from the start along the paths and the warps of the board.
Reached WalkFromStart(const Game& g) {
    Reached r;
    std::array<std::array<bool, BoardColumns>, BoardRows> seen{};
    std::deque<std::pair<int, int>> queue;
    auto visit = [&](int x, int y) {
        if (!InPlayingArea(x, y) || !g.Board[y][x].Exists() || seen[y][x])
            return;
        seen[y][x] = true;
        queue.emplace_back(x, y);
    };
    visit(g.Play.StartX, g.Play.StartY);
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        const Masu& m = g.Board[y][x];
        r.Goal |= m.Kind() == MasuKind::Goal;
        r.RoomTreasure |= m.Kind() == MasuKind::RoomTreasure;
        if (m.Kind() == MasuKind::Warp) {
            if (m.WarpM == 0)
                visit(m.WarpX, m.WarpY);
            else
                r.LeavesFloor = true;
            r.StairsUp |= m.WarpM == -1 && m.Value() != 5;
        }
        for (int d = 0; d < 4; ++d)
            if (m.MasuPath(d) == PathForward || m.MasuPath(d) == PathBoth)
                visit(x + DirX[d], y + DirY[d]);
    }
    return r;
}

struct Squares {
    int Goals = 0, DownStairs = 0, RoomTreasures = 0;
    std::set<int> Shops;
};

Squares CountSquares(const Game& g) {
    Squares s;
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x) {
            const Masu& m = g.Board[y][x];
            if (!m.Exists())
                continue;
            s.Goals += m.Kind() == MasuKind::Goal;
            s.RoomTreasures += m.Kind() == MasuKind::RoomTreasure;
            s.DownStairs += m.Kind() == MasuKind::Warp && m.WarpM == -1 && m.Value() == 5;
            if (m.Kind() == MasuKind::Shop)
                s.Shops.insert(m.Value());
        }
    return s;
}

class ShippedMapsTest : public ::testing::Test {
  protected:
    test::ScriptedHost host;
    Game g{host};

    void SetUp() override {
        g.Dirs.Program = DataDir;
        ASSERT_TRUE(InitRParts(g));
    }

    // Loads a map as the game does on the stage and floor, and checks what
    // every shipped board must hold: the check values match, a background is
    // there, and each warp that stays on the board leads to a square.
    void Load(std::int16_t stage, std::int16_t floor, const std::string& name, std::int16_t ram = 0,
              std::uint64_t seed = 1) {
        host.Messages.clear();
        g.GameMode = 1;
        g.Rng.Seed(seed);
        g.Play.StageNo = stage;
        g.Play.Floor = floor;
        g.RamMode = ram;
        g.Play.MapBase = (DataDir / "map" / FloorName(stage, 1)).string();
        ASSERT_EQ(LoadMap(g, (DataDir / "map" / (name + ".map")).string()), MapLoad::Loaded) << name;
        EXPECT_TRUE(host.Messages.empty()) << name << ": " << host.Messages.front().Text;
        EXPECT_EQ(g.GameMode, 1) << name;
        EXPECT_FALSE(g.BoardBackground.empty()) << name;
        EXPECT_TRUE(fs::exists(g.BoardBackground)) << name << ": " << g.BoardBackground;
        for (int y = 1; y <= PlayRows; ++y)
            for (int x = 1; x <= PlayColumns; ++x) {
                const Masu& m = g.Board[y][x];
                if (m.Kind() != MasuKind::Warp || m.Value() >= 4)
                    continue;
                // Warps of colours 1 to 3 stay on the board (developer mode insists).
                EXPECT_EQ(m.WarpM, 0) << name << " (" << x << ", " << y << ")";
                EXPECT_TRUE(InPlayingArea(m.WarpX, m.WarpY) && g.Board[m.WarpY][m.WarpX].Exists())
                    << name << " (" << x << ", " << y << ")";
            }
    }
};

TEST_F(ShippedMapsTest, EveryFloorOfAnOrdinaryStageLeadsOnAndTheLastOneToAGoal) {
    for (const auto& [stage, shops] : OrdinaryStageShops) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_TRUE(MapShips(FloorName(stage, 1)));
        int floors = 1;
        while (MapShips(FloorName(stage, floors + 1)))
            ++floors;
        std::set<int> shopsSeen;
        for (int floor = 1; floor <= floors; ++floor) {
            const std::string name = FloorName(stage, floor);
            for (std::int16_t ram = 0; ram <= 2; ++ram) {
                Load(static_cast<std::int16_t>(stage), static_cast<std::int16_t>(floor), name, ram);
                const Reached r = WalkFromStart(g);
                EXPECT_TRUE(floor == floors ? r.Goal : r.LeavesFloor) << name << " RAM " << ram;
            }
            Load(static_cast<std::int16_t>(stage), static_cast<std::int16_t>(floor), name);
            const Squares s = CountSquares(g);
            EXPECT_EQ(s.Goals > 0, floor == floors) << name;
            EXPECT_EQ(s.DownStairs + s.RoomTreasures, 0) << name;
            for (int v : s.Shops)
                EXPECT_TRUE(shops.count(v)) << name << ": a shop " << v << " the stage does not stock";
            shopsSeen.insert(s.Shops.begin(), s.Shops.end());

            // Warps to other floors land on a square of an existing floor.
            std::vector<std::array<int, 3>> leaps;
            for (int y = 1; y <= PlayRows; ++y)
                for (int x = 1; x <= PlayColumns; ++x) {
                    const Masu& m = g.Board[y][x];
                    if (m.Kind() == MasuKind::Warp && m.WarpM != 0)
                        leaps.push_back({m.WarpM, m.WarpX, m.WarpY});
                }
            for (const auto& [to, x, y] : leaps) {
                ASSERT_TRUE(to >= 1 && to <= floors) << name << " leads to floor " << to;
                Load(static_cast<std::int16_t>(stage), static_cast<std::int16_t>(to), FloorName(stage, to));
                EXPECT_TRUE(InPlayingArea(x, y) && g.Board[y][x].Exists())
                    << name << " lands off the squares of floor " << to;
            }
        }
        EXPECT_EQ(shopsSeen, shops);
    }
}

TEST_F(ShippedMapsTest, EveryTowerFloorLeadsUpAndTheRewardFloorsHaveTheirGoals) {
    std::set<int> firstTowerShops;
    for (std::int16_t stage : {16, 20}) {
        for (int floor = 1; floor <= LastTowerFloor(stage); ++floor) {
            const std::set<std::string> names = TowerMaps(stage, static_cast<std::int16_t>(floor));
            ASSERT_FALSE(names.empty()) << stage << " floor " << floor;
            const bool room = floor >= 21;
            const bool goalFloor = stage == 16 ? (floor == 5 || floor == 10 || floor == 20) : floor == 20;
            const bool top = floor == 20;
            for (const std::string& name : names) {
                SCOPED_TRACE(name + " as floor " + std::to_string(floor) + " of stage " +
                             std::to_string(stage));
                for (std::uint64_t seed : {1, 2, 3}) {
                    Load(stage, static_cast<std::int16_t>(floor), name, 0, seed);
                    const Reached r = WalkFromStart(g);
                    if (room) {
                        EXPECT_TRUE(r.RoomTreasure && r.LeavesFloor);
                    } else if (top) {
                        EXPECT_TRUE(r.Goal);
                    } else {
                        EXPECT_TRUE(r.StairsUp);
                    }
                    if (goalFloor) {
                        EXPECT_TRUE(r.Goal);
                    }
                }
                const Squares s = CountSquares(g);
                EXPECT_EQ(s.Goals > 0, goalFloor);
                EXPECT_EQ(s.RoomTreasures > 0, room);
                // Stairs down from the first floor would lead below the tower.
                if (floor == 1) {
                    EXPECT_EQ(s.DownStairs, 0);
                }
                // A shop square of the map itself (not one of the random
                // squares) must be one the stage stocks.
                for (int v : s.Shops) {
                    if (v == 4 || v == 8)
                        continue; // the random shops of the towers
                    EXPECT_EQ(stage, 16) << "a shop " << v << " on a floor of the deeper tower";
                    EXPECT_TRUE(FirstTowerShops.count(v)) << v;
                    firstTowerShops.insert(v);
                }
            }
        }
    }
    EXPECT_EQ(firstTowerShops, FirstTowerShops);
}

bool SameSquare(const Masu& a, const Masu& b) {
    for (int d = 0; d < 4; ++d)
        if (a.MasuPath(d) != b.MasuPath(d))
            return false;
    return a.X == b.X && a.Y == b.Y && a.Kind() == b.Kind() && a.Value() == b.Value() &&
           a.MasuPtn == b.MasuPtn && a.Branch == b.Branch && a.WarpM == b.WarpM && a.WarpX == b.WarpX &&
           a.WarpY == b.WarpY && a.Visited == b.Visited && a.Inst == b.Inst;
}

// A tower keeps the board each floor's map lays before its squares are
// drawn, and draws on a copy of it at the next load of that map: the floor
// is the one a game that never loaded the map builds from the same draws.
TEST_F(ShippedMapsTest, ATowerFloorDrawnOnItsKeptBoardIsTheFloorBuiltAfresh) {
    int floorsCompared = 0;
    for (std::int16_t stage : {16, 20})
        for (int floor = 1; floor <= LastTowerFloor(stage); ++floor)
            for (const std::string& name : TowerMaps(stage, static_cast<std::int16_t>(floor))) {
                SCOPED_TRACE(name + " as floor " + std::to_string(floor) + " of stage " +
                             std::to_string(stage));
                Load(stage, static_cast<std::int16_t>(floor), name, 0, 1); // the board is kept
                for (std::uint64_t seed : {2, 3}) {
                    test::ScriptedHost otherHost;
                    Game fresh{otherHost};
                    fresh.Dirs.Program = DataDir;
                    ASSERT_TRUE(InitRParts(fresh));
                    fresh.Play = g.Play = PlayState{};
                    fresh.Play.StageNo = stage;
                    fresh.Play.Floor = static_cast<std::int16_t>(floor);
                    fresh.Rng.Seed(seed);
                    Load(stage, static_cast<std::int16_t>(floor), name, 0, seed);
                    ASSERT_EQ(LoadMap(fresh, (DataDir / "map" / (name + ".map")).string()), MapLoad::Loaded);
                    for (int y = 0; y < BoardRows; ++y)
                        for (int x = 0; x < BoardColumns; ++x)
                            ASSERT_TRUE(SameSquare(g.Board[y][x], fresh.Board[y][x])) << x << ", " << y;
                    EXPECT_EQ(g.Play.ShopSingles, fresh.Play.ShopSingles) << "the rare card of the shops";
                    EXPECT_EQ(g.Rng.State(), fresh.Rng.State()) << "the same draws";
                    ++floorsCompared;
                }
            }
    EXPECT_GT(floorsCompared, 2 * 30);
}

TEST_F(ShippedMapsTest, NothingShipsThatNoStagePlays) {
    std::set<std::string> played;
    for (const auto& [stage, shops] : OrdinaryStageShops)
        for (int floor = 1; MapShips(FloorName(stage, floor)); ++floor)
            played.insert(FloorName(stage, floor));
    for (std::int16_t stage : {16, 20})
        for (int floor = 1; floor <= LastTowerFloor(stage); ++floor)
            for (const std::string& name : TowerMaps(stage, static_cast<std::int16_t>(floor))) {
                EXPECT_TRUE(MapShips(name)) << name << " is named by the floors of stage " << stage;
                played.insert(name);
            }
    std::set<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(DataDir / "map"))
        if (entry.path().extension() == ".map")
            shipped.insert(entry.path().stem().string());
    EXPECT_EQ(shipped, played);
}

// The board's pictures: 609 x 417, 24-bit Windows bitmaps.
TEST_F(ShippedMapsTest, EveryBackgroundTheBoardsAskForIsThereAtTheBoardsSize) {
    std::set<std::string> names = {"5_2", "6_2", "8_2", "8_3", "17", "18", "19", "20"};
    for (const auto& [stage, shops] : OrdinaryStageShops)
        for (int floor = 1; MapShips(FloorName(stage, floor)); ++floor)
            names.insert(FloorName(stage, floor));
    for (const std::string& name : names) {
        const fs::path file = DataDir / "img" / ("map" + name + "bg.bmp");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::array<unsigned char, 30> h{};
        in.read(reinterpret_cast<char*>(h.data()), h.size());
        ASSERT_TRUE(in) << file;
        auto le32 = [&](int at) {
            return static_cast<std::int32_t>(h[at] | h[at + 1] << 8 | h[at + 2] << 16 |
                                             static_cast<std::uint32_t>(h[at + 3]) << 24);
        };
        EXPECT_EQ(h[0], 'B') << file;
        EXPECT_EQ(h[1], 'M') << file;
        EXPECT_EQ(le32(18), 609) << file;
        EXPECT_EQ(std::abs(le32(22)), 417) << file;
        EXPECT_EQ(h[28] | h[29] << 8, 24) << file;
    }
}

// The help shows every kind of square with its picture, and every picture it
// shows ships beside it.
TEST_F(ShippedMapsTest, TheHelpShowsEverySquareKindWithAPictureThatShips) {
    std::ifstream in(DataDir / "help" / "kestrumhelp.htm", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<int> shown;
    const std::string mark = "src=\"../img/masu";
    for (std::size_t at = html.find(mark); at != std::string::npos; at = html.find(mark, at + 1)) {
        const std::string file = html.substr(at + 5, mark.size() - 5 + 6); // ../img/masuNN.bmp
        EXPECT_TRUE(fs::exists(DataDir / "help" / file)) << file;
        shown.insert(std::stoi(html.substr(at + mark.size(), 2)));
    }
    for (std::int16_t kind = MasuKind::Plain; kind <= MasuKind::Last; ++kind)
        EXPECT_TRUE(shown.count(MasuPicture(kind, 1))) << "kind " << kind;
}

} // namespace
} // namespace kestrum
