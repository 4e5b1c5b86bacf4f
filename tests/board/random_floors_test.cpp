/*
 * Checks the letter tables from which random boards draw their squares, and the drawing itself. A
 * table is a string of one hundred letters, built by SetRParts from a count per letter, so a
 * letter's count is also its percentage. RandomizeMasu picks from a table and turns the letter
 * into a kind and sometimes a value, and PutMapOnBoard chooses the table by stage, floor and RAM
 * mode. The tests follow that path: counts first, then the built strings, the choice of table, and
 * last the draws, whose seeds are fixed so that a run repeats. Shops also depend on state kept in
 * g.Play between draws.
 */
#include "board/random_floors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <vector>

#include "board_fixture.h"
#include "cards/card_pool.h"

namespace kestrum::test {
namespace {

using namespace MasuKind;

// The square each letter "@".."Y" stands for.
constexpr std::array<std::int16_t, RPartsLetters> LetterKind{
    Plain,  Forward,   Back,         ToStart,   Lucky,    TrashDeck,   SpPlus,      SpMinus,    Seal,
    Mine,   Pitfall,   Turntable,    AboutFace, Caltrops, Treasure,    BigTreasure, Gate,       OneMore,
    Return, DashBoard, ParanoiaMasu, Shop,      CardGet,  NiceCardGet, HappyMasu,   UnhappyMasu};

// Two blocks of tables are filled, 1 to 23 and 31 to 53; numbers 24 to 30 between them stay empty.
// The other tests use this to decide whether a table should hold a hundred letters or none.
bool Built(int t) {
    return (t >= 1 && t <= 23) || (t >= 31 && t <= 53);
}

TEST(RParts, EveryTableRowComesToOneHundred) {
    for (int t = 1; t <= RPartsTables; ++t) {
        const auto& counts = RPartsCounts(t);
        int sum = std::accumulate(counts.begin(), counts.end(), 0);
        // A gap table must sum to 0, so a row entered under the wrong number fails here as well.
        EXPECT_EQ(sum, Built(t) ? 100 : 0) << "table " << t;
    }
}

TEST(RParts, TheTelltaleFeaturesOfTheTables) {
    // A letter's place in the counts is its distance from '@': 'C' is 3 and 'P' is 16.
    auto count = [](int t, char letter) { return RPartsCounts(t)[static_cast<std::size_t>(letter - '@')]; };
    for (int t = 1; t <= RPartsTables; ++t) {
        EXPECT_EQ(count(t, 'P'), 0) << "gates are never drawn, table " << t;
        bool toStart = t == 1 || t == 22 || t == 23 || t == 31;
        EXPECT_EQ(count(t, 'C') > 0, toStart) << "table " << t;
    }
    EXPECT_EQ(count(1, '@'), 50);
    for (int t = 14; t <= 18; ++t)
        EXPECT_EQ(count(t, '@'), 10);
    for (int t = 1; t <= 10; ++t)
        EXPECT_EQ(count(t, 'I'), 0) << "no mines before floor 11, table " << t;
    for (int t = 11; t <= 20; ++t)
        EXPECT_GT(count(t, 'I'), 0) << "table " << t;
    // Adding the two counts checks both at once, since neither can be negative.
    for (int t = 1; t <= 15; ++t)
        EXPECT_EQ(count(t, 'T') + count(t, 'O'), 0) << "table " << t;
    EXPECT_EQ(count(31, 'V'), 50);
    for (int t = 31; t <= 40; ++t)
        EXPECT_EQ(count(t, 'W'), 0) << "table " << t;
    for (int t = 41; t <= 50; ++t)
        EXPECT_GT(count(t, 'W'), 0) << "table " << t;
    EXPECT_EQ(RPartsCounts(51), RPartsCounts(53));
}

// The tables as the design gives them: for each table the count of each letter
// "@".."Y", each row coming to one hundred.
struct DesignTable {
    int Table;
    // Twenty-six numbers separated by spaces, in letter order from '@' to 'Y'.
    const char* Counts;
};

// clang-format off
constexpr DesignTable DesignTables[] = {
    {1, "50 6 5 3 3 3 6 3 3 0 2 2 2 2 1 0 0 3 2 3 0 1 0 0 0 0"}, // stage 16, floor 1
    {2, "45 6 6 0 4 4 5 3 4 0 3 3 3 3 1 0 0 3 3 3 0 1 0 0 0 0"}, // stage 16, floor 2
    {3, "40 6 6 0 4 4 5 4 4 0 4 4 3 4 2 0 0 3 3 3 0 1 0 0 0 0"}, // stage 16, floor 3
    {4, "37 7 6 0 4 4 5 4 4 0 4 4 4 4 2 0 0 4 3 3 0 1 0 0 0 0"}, // stage 16, floor 4
    {5, "35 7 7 0 4 4 5 4 4 0 4 4 4 4 2 0 0 4 4 3 0 1 0 0 0 0"}, // stage 16, floor 5
    {6, "30 7 7 0 4 5 5 4 4 0 5 4 5 5 2 0 0 4 4 4 0 1 0 0 0 0"}, // stage 16, floor 6
    {7, "27 7 7 0 4 5 5 5 5 0 5 5 5 5 2 0 0 4 4 4 0 1 0 0 0 0"}, // stage 16, floor 7
    {8, "24 8 8 0 4 5 5 5 5 0 5 5 5 5 3 0 0 4 4 4 0 1 0 0 0 0"}, // stage 16, floor 8
    {9, "22 8 8 0 5 5 5 5 5 0 5 5 5 5 3 0 0 4 5 4 0 1 0 0 0 0"}, // stage 16, floor 9
    {10, "20 9 9 0 5 5 5 5 5 0 5 5 5 5 3 0 0 4 5 4 0 1 0 0 0 0"}, // stage 16, floor 10
    {11, "17 9 9 0 5 6 5 5 5 2 5 5 5 5 3 0 0 4 5 4 0 1 0 0 0 0"}, // stage 16, floor 11
    {12, "15 9 9 0 5 6 5 5 5 3 5 5 5 5 3 0 0 5 5 4 0 1 0 0 0 0"}, // stage 16, floor 12
    {13, "12 9 9 0 5 6 5 5 5 3 6 5 5 6 4 0 0 5 5 4 0 1 0 0 0 0"}, // stage 16, floor 13
    {14, "10 9 9 0 5 6 5 6 6 3 6 5 5 6 4 0 0 5 5 4 0 1 0 0 0 0"}, // stage 16, floor 14
    {15, "10 9 9 0 5 6 5 6 6 3 6 5 5 6 4 0 0 4 7 3 0 1 0 0 0 0"}, // stage 16, floor 15
    {16, "10 9 9 0 5 6 5 6 6 3 6 5 5 6 5 1 0 4 4 2 2 1 0 0 0 0"}, // stage 16, floor 16
    {17, "10 9 9 0 4 6 5 5 6 4 6 5 5 6 5 1 0 4 4 2 3 1 0 0 0 0"}, // stage 16, floor 17
    {18, "10 9 9 0 4 6 5 5 5 4 6 4 5 6 6 1 0 4 4 2 4 1 0 0 0 0"}, // stage 16, floor 18
    {19, "20 15 2 0 3 5 4 4 4 3 5 3 4 5 5 1 0 7 2 4 3 1 0 0 0 0"}, // stage 16, floor 19
    {20, "10 5 10 0 4 7 4 4 4 7 4 4 4 4 7 2 0 4 6 2 7 1 0 0 0 0"}, // stage 16, floor 20
    {21, "10 7 7 0 2 8 4 4 4 8 4 5 5 5 8 5 0 3 3 4 4 0 0 0 0 0"}, // stage 16, floor 21 (夢の間)
    {22, "25 5 5 1 5 5 5 5 5 0 5 4 4 5 5 0 0 5 5 5 0 1 0 0 0 0"}, // RAM
    {23, "5 3 7 2 2 8 4 8 6 4 8 8 8 8 3 1 0 4 6 3 1 1 0 0 0 0"}, // RAM 2nd
    {31, "25 2 3 2 1 1 1 1 1 1 1 1 2 1 0 0 0 1 2 1 1 0 50 0 1 1"}, // stage 20, floor 1
    {32, "30 4 4 0 2 2 3 2 2 2 2 2 2 2 0 0 0 2 3 2 2 0 30 0 1 1"}, // stage 20, floor 2
    {33, "27 5 4 0 2 2 3 2 2 2 2 2 2 2 0 0 0 3 3 3 2 0 30 0 1 1"}, // stage 20, floor 3
    {34, "24 6 4 0 2 2 3 2 2 2 2 2 3 2 0 0 0 4 3 3 2 0 30 0 1 1"}, // stage 20, floor 4
    {35, "22 6 5 0 2 2 3 2 2 2 2 2 3 2 0 0 0 4 4 3 2 0 30 0 1 1"}, // stage 20, floor 5
    {36, "20 7 6 0 3 3 3 2 2 2 2 2 3 3 0 0 0 4 4 3 2 0 25 0 2 2"}, // stage 20, floor 6
    {37, "18 7 7 0 3 3 3 3 2 2 2 2 3 3 0 0 0 4 4 3 2 0 25 0 2 2"}, // stage 20, floor 7
    {38, "16 7 7 0 3 3 3 3 3 2 2 3 3 3 0 0 0 4 4 3 2 0 25 0 2 2"}, // stage 20, floor 8
    {39, "14 7 7 0 3 3 3 3 3 3 3 3 3 3 0 0 0 4 4 3 2 0 25 0 2 2"}, // stage 20, floor 9
    {40, "30 7 6 0 3 3 3 3 3 3 3 3 3 3 0 0 0 4 4 3 2 0 10 0 2 2"}, // stage 20, floor 10
    {41, "12 8 8 0 3 3 3 1 3 3 3 3 3 3 0 0 0 3 4 3 3 0 24 1 3 3"}, // stage 20, floor 11
    {42, "10 9 9 0 3 3 3 1 3 3 3 3 3 3 0 0 0 3 4 3 3 0 24 1 3 3"}, // stage 20, floor 12
    {43, "10 9 9 0 2 3 3 1 3 3 3 3 3 3 0 0 0 3 4 3 4 0 23 2 3 3"}, // stage 20, floor 13
    {44, "10 9 9 0 2 3 3 1 3 3 3 3 3 3 0 0 0 3 4 3 4 0 23 2 3 3"}, // stage 20, floor 14
    {45, "10 9 9 0 2 3 4 1 3 3 4 4 4 4 0 0 0 3 4 3 4 0 18 2 3 3"}, // stage 20, floor 15
    {46, "10 9 9 0 2 3 4 1 3 4 4 4 4 4 0 0 0 3 4 3 4 0 18 2 2 3"}, // stage 20, floor 16
    {47, "10 9 9 0 2 3 4 1 2 4 4 4 4 4 0 0 0 3 4 3 4 0 17 3 2 4"}, // stage 20, floor 17
    {48, "10 9 9 0 2 3 4 1 2 4 4 4 4 4 0 0 0 3 4 3 4 0 17 3 2 4"}, // stage 20, floor 18
    {49, "20 15 1 0 2 4 4 1 1 3 4 3 4 5 0 0 0 7 1 4 2 0 14 1 2 2"}, // stage 20, floor 19
    {50, "10 3 10 0 2 7 4 1 1 7 4 4 4 4 0 0 0 2 6 1 9 0 12 5 2 2"}, // stage 20, floor 20
    {51, "10 5 5 0 2 6 3 3 3 6 3 3 4 3 0 0 0 3 3 3 3 0 25 5 1 1"}, // stage 20, floor 21 (希望の間)
    {52, "10 5 5 0 2 6 3 3 3 6 3 3 4 3 0 0 0 3 3 3 3 0 25 5 1 1"}, // stage 20, floor 22 (夢の間)
    {53, "10 5 5 0 2 6 3 3 3 6 3 3 4 3 0 0 0 3 3 3 3 0 25 5 1 1"}, // stage 20, floor 23 (光の間)
};
// clang-format on

std::array<int, RPartsLetters> ReadCounts(const char* text) {
    std::array<int, RPartsLetters> counts{};
    std::istringstream in(text);
    for (int& n : counts)
        in >> n;
    // Too few numbers, or one that does not parse, leave the stream failed; the text is printed so
    // that the row can be found.
    EXPECT_FALSE(in.fail()) << text;
    return counts;
}

// Compares the strings held in g.RParts with a separate copy of the counts, so a wrong number in
// the program's own table shows up even when its row still adds up to one hundred.
TEST_F(BoardTest, EveryBuiltTableHoldsTheDesignsCounts) {
    std::set<int> designed;
    for (const DesignTable& row : DesignTables) {
        designed.insert(row.Table);
        const std::array<int, RPartsLetters> want = ReadCounts(row.Counts);
        // Guards the expected data itself: a typing slip in DesignTables stops the test here
        // instead of looking like a wrong table in the game.
        ASSERT_EQ(std::accumulate(want.begin(), want.end(), 0), 100) << "a slip in row " << row.Table;
        const std::string& built = g.RParts[static_cast<std::size_t>(row.Table)];
        EXPECT_EQ(built.size(), 100u) << "table " << row.Table;
        for (int letter = 0; letter < RPartsLetters; ++letter)
            EXPECT_EQ(std::count(built.begin(), built.end(), static_cast<char>('@' + letter)),
                      want[static_cast<std::size_t>(letter)])
                << "table " << row.Table << " letter " << static_cast<char>('@' + letter);
    }
    // Checks the list in both directions: each built table needs a design row, and no row may name
    // a table that is not built.
    for (int t = 1; t <= RPartsTables; ++t)
        EXPECT_EQ(designed.count(t) == 1, Built(t)) << "table " << t;
    for (int t = 24; t <= 30; ++t)
        EXPECT_TRUE(g.RParts[static_cast<std::size_t>(t)].empty()) << "table " << t;
}

// Which table a board draws its squares from. Every built table is made of
// seals but the one expected, made of forward squares; the map is all plain
// squares around its start.
struct BoardTableCase {
    std::int16_t Stage, Floor, RamMode;
    int Table; // 0: no square is drawn
};

void PrintTo(const BoardTableCase& c, std::ostream* os) {
    *os << "stage " << c.Stage << " floor " << c.Floor << " RAM " << c.RamMode;
}

// On stage 16 the table number is the floor, and on stage 20 it is the floor plus 30, so floor 5
// there gives 35. Stage 4 takes 22 or 23 by RAM mode 1 or 2 and draws nothing in mode 0.
std::vector<BoardTableCase> BoardTableCases() {
    std::vector<BoardTableCase> cases;
    for (std::int16_t floor = 1; floor <= 21; ++floor)
        cases.push_back({16, floor, 0, floor});
    for (std::int16_t floor = 1; floor <= 23; ++floor)
        cases.push_back({20, floor, 0, floor + 30});
    cases.push_back({4, 1, 1, 22});
    cases.push_back({4, 3, 2, 23});
    cases.push_back({4, 1, 0, 0});
    cases.push_back({16, 5, 2, 5}); // the tower's own table comes first
    cases.push_back({20, 5, 1, 35});
    cases.push_back({17, 1, 1, 0}); // a player's map is never redrawn
    return cases;
}

// BoardTest already is a fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second ::testing::Test base.
class BoardTableTest : public BoardTest, public ::testing::WithParamInterface<BoardTableCase> {};

TEST_P(BoardTableTest, EachBoardDrawsFromItsOwnTable) {
    const BoardTableCase& c = GetParam();
    std::array<std::int16_t, RPartsLetters> seals{}, forwards{};
    // One letter with all hundred places makes every draw certain, so no seed is needed and a
    // single wrong square proves that the wrong table was used.
    seals['H' - '@'] = 100;
    forwards['A' - '@'] = 100;
    for (int t = 1; t <= RPartsTables; ++t)
        if (Built(t)) {
            // When c.Table is 0, every table becomes seals, so any draw at all would show up as a
            // square that is no longer plain.
            ASSERT_TRUE(SetRParts(g, t, t == c.Table ? forwards : seals));
        }
    MapBuilder m;
    // Fills the whole 24 by 16 area, so each cell except the start is one that a draw may replace.
    for (int y = 1; y <= 16; ++y)
        for (int x = 1; x <= 24; ++x)
            m.Cell(x, y, "[1");
    m.Cell(1, 1, "S1").Line("*END");
    g.Play.StageNo = c.Stage;
    g.Play.Floor = c.Floor;
    g.RamMode = c.RamMode;
    const MapText map = ParseMapLines(m.Lines());
    ASSERT_TRUE(map.Ok());
    ASSERT_EQ(PutMapOnBoard(g, map, "x.map", false), MapLoad::Loaded);
    // Without a table the squares must stay plain, as the map gives them.
    const std::int16_t want = c.Table == 0 ? Plain : Forward;
    int others = 0;
    for (int y = 1; y <= 16; ++y)
        for (int x = 1; x <= 24; ++x)
            if (x != 1 || y != 1)
                others += At(x, y).Kind() != want;
    // Counting first gives one failure for a wrong table instead of up to 383, one for each square
    // besides the start.
    EXPECT_EQ(others, 0) << "squares not drawn from table " << c.Table;
    EXPECT_EQ(At(1, 1).Kind(), Start);
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardTableTest, ::testing::ValuesIn(BoardTableCases()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique. All three fields are needed: stage 16 floor 5 occurs
                             // with RAM mode 0 and with mode 2.
                             const BoardTableCase& c = info.param;
                             return "stage" + std::to_string(c.Stage) + "_floor" + std::to_string(c.Floor) +
                                    "_ram" + std::to_string(c.RamMode);
                         });

TEST_F(BoardTest, TheBuiltTablesHoldTheirLettersInOrder) {
    // Table 1 has fifty '@', so the 51st letter is the first 'A'.
    EXPECT_EQ(g.RParts[1].substr(0, 51), std::string(50, '@') + "A");
    EXPECT_EQ(g.RParts[1].size(), 100u);
    // The parts add up to the full table: 25 plain letters, 23 in the middle, 50 'V' and the last
    // two make 100. Letters with a count of 0, such as 'N', leave no trace.
    EXPECT_EQ(g.RParts[31], std::string(25, '@') + "AABBBCCDEFGHIJKLLMQRRST" + std::string(50, 'V') + "XY");
    EXPECT_TRUE(g.RParts[24].empty());
    EXPECT_TRUE(g.RParts[30].empty());
    EXPECT_EQ(g.RParts[53].back(), 'Y');
}

TEST_F(BoardTest, ATableOfTheWrongLengthEndsTheGame) {
    std::array<std::int16_t, RPartsLetters> counts{};
    // The sum is 99, one short. The message must name the table and the sum found, and GameMode
    // must become -1 besides the false result.
    counts[0] = 99;
    EXPECT_FALSE(SetRParts(g, 5, counts));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "RParts エラー( 5, 99 )");
    EXPECT_EQ(host.Messages[0].Caption, "Kestrum");
    EXPECT_EQ(g.GameMode, -1);
}

// Draws from every table and compares each letter's share with its count:
// within five standard deviations of a binomial, which a wrong table, an
// off-by-one position or a letter mapped to the wrong square would break.
TEST_F(BoardTest, DrawsGiveTheLettersInTheirProportions) {
    // At a count of 50 this expects 10000 hits with a deviation of about 71, so roughly 354 either
    // way is accepted.
    constexpr int Draws = 20000;
    g.Rng.Seed(7);
    for (int t = 1; t <= RPartsTables; ++t) {
        if (!Built(t))
            continue;
        std::map<std::int16_t, int> seen;
        for (int i = 0; i < Draws; ++i) {
            // The kind must start as one that may be replaced; a start or goal square would come
            // back unchanged each time.
            std::int16_t kind = Plain, value = 0;
            // Frees the place of the rare shop's card before each draw, so that no draw depends on
            // an earlier one.
            g.Play.ShopSingles[0][4] = 0;
            RandomizeMasu(g, t, kind, value);
            ++seen[kind];
        }
        for (int letter = 0; letter < RPartsLetters; ++letter) {
            double p = RPartsCounts(t)[static_cast<std::size_t>(letter)] / 100.0;
            double expected = p * Draws;
            double sigma = std::sqrt(Draws * p * (1 - p));
            // Counting by kind works because no two letters share one. A kind that was never drawn
            // reads as 0 from the map.
            int got = seen[LetterKind[static_cast<std::size_t>(letter)]];
            // For a count of 0 both the expected number and sigma are 0, so the limit is 0.5 and a
            // single stray hit fails.
            EXPECT_LE(std::abs(got - expected), 5 * sigma + 0.5)
                << "table " << t << " letter " << static_cast<char>('@' + letter);
        }
    }
}

TEST_F(BoardTest, DrawnValues) {
    g.Rng.Seed(11);
    std::map<std::pair<std::int16_t, std::int16_t>, int> seen;
    for (int i = 0; i < 20000; ++i) {
        // 77 is a marker no draw hands out here, so a value that was left alone can be told from
        // one that was set.
        std::int16_t kind = Plain, value = 77;
        // Table 23 has a count above zero for each kind examined below, from back to start at 2 up
        // to the 8 of the deck and SP squares.
        RandomizeMasu(g, 23, kind, value);
        ++seen[{kind, value}];
        if (kind == Forward || kind == Back) {
            EXPECT_TRUE(value >= 1 && value <= 6);
        } else if (kind == TrashDeck) {
            EXPECT_TRUE(value == 1 || value == 2);
        } else if (kind == SpMinus) {
            EXPECT_TRUE(value == 0 || value == 1);
        } else if (kind == ToStart) {
            EXPECT_EQ(value, 10);
        } else if (kind == Seal || kind == Plain) {
            EXPECT_EQ(value, 77); // the cell's value stays
        }
    }
    // About 600 of the 20000 draws are forward squares, enough for each of the six values to turn
    // up.
    for (std::int16_t v = 1; v <= 6; ++v)
        EXPECT_GT(seen[std::make_pair(Forward, v)], 0);
    // SpMinus to 0 one time in five.
    double zero = seen[std::make_pair(SpMinus, std::int16_t{0})];
    double one = seen[std::make_pair(SpMinus, std::int16_t{1})];
    // Around 1600 draws land on SpMinus, which puts the deviation of the share near 0.01; the
    // tolerance is about five times that.
    EXPECT_NEAR(zero / (zero + one), 0.2, 0.05);
}

TEST_F(BoardTest, StartGoalWarpAndNoSquareAreNeverReplaced) {
    for (std::int16_t k : {None, Start, Goal, Warp}) {
        // In table 23 only 5 letters in a hundred are plain, so a kind that was not protected
        // would change almost at once.
        for (int i = 0; i < 200; ++i) {
            std::int16_t kind = k, value = 3;
            RandomizeMasu(g, 23, kind, value);
            ASSERT_EQ(kind, k);
            ASSERT_EQ(value, 3);
        }
    }
}

TEST_F(BoardTest, TablesThatAreNotBuiltLeaveTheCell) {
    std::int16_t kind = Plain, value = 0;
    // 25 lies in the gap, while 0 and 54 lie outside both blocks. Each call has to return without
    // drawing, as there is no letter to pick.
    RandomizeMasu(g, 25, kind, value);
    RandomizeMasu(g, 0, kind, value);
    RandomizeMasu(g, 54, kind, value);
    EXPECT_EQ(kind, Plain);
}

// Table 31 is half card squares and no shop; stage 16's floor 20 has one shop
// square in a hundred. A table made of shops shows the rule at once.
class ShopDrawTest : public BoardTest {
  protected:
    void SetUp() override {
        // The base must run first: it prepares g, and its tables would otherwise overwrite the one
        // set here.
        BoardTest::SetUp();
        std::array<std::int16_t, RPartsLetters> shops{};
        shops['U' - '@'] = 100;
        ASSERT_TRUE(SetRParts(g, 1, shops));
    }
    std::int16_t DrawShop() {
        std::int16_t kind = Plain, value = 0;
        RandomizeMasu(g, 1, kind, value);
        EXPECT_EQ(kind, Shop);
        return value;
    }
};

TEST_F(ShopDrawTest, OnlyTheFirstRareShopGetsACardAndTheRestSellSnacks) {
    g.Rng.Seed(3);
    int rare = 0;
    for (int i = 0; i < 200; ++i) {
        // Read before the draw, because a rare shop fills this place itself. Zero means that no
        // rare card has been handed out yet.
        std::int16_t before = g.Play.ShopSingles[0][4];
        std::int16_t value = DrawShop();
        // Value 4 is the shop with the rare card and 8 the one that sells snacks.
        if (value == 4) {
            ++rare;
            EXPECT_EQ(before, 0);
            EXPECT_NE(g.Play.ShopSingles[0][4], 0);
        } else {
            EXPECT_EQ(value, 8);
        }
    }
    // Exactly one: the first rare shop fills the place, and from then on every draw falls back to
    // snacks. The seed must therefore give at least one rare shop in 200 draws.
    EXPECT_EQ(rare, 1);
}

TEST_F(ShopDrawTest, TheRareCardComesFromTheSetsTheStoryHasOpened) {
    // Finds the set a card belongs to by searching the three pools in order; a card found in none
    // gives -1, which the caller treats as a failure.
    auto poolOf = [](std::int16_t card) {
        for (int set = 0; set < 3; ++set)
            for (int slot = 0; slot < CardPoolSlots; ++slot)
                if (CardPool(slot, 2, set) == card)
                    return set;
        return -1;
    };
    for (std::int16_t progress : {0, 1, 3}) {
        g.Prog.Progress[2] = progress;
        std::array<int, 3> sets{};
        g.Rng.Seed(progress + 100);
        for (int i = 0; i < 600; ++i) {
            // Emptied each time, since otherwise only the first rare shop of the 600 draws would
            // yield a card to examine.
            g.Play.ShopSingles[0][4] = 0;
            if (DrawShop() != 4)
                continue;
            int set = poolOf(g.Play.ShopSingles[0][4]);
            ASSERT_GE(set, 0);
            ++sets[static_cast<std::size_t>(set)];
        }
        // Progress 0 opens one set, 1 and 2 open two, and anything above opens all three.
        int allowed = progress == 0 ? 1 : progress <= 2 ? 2 : 3;
        for (int set = 0; set < 3; ++set)
            EXPECT_EQ(sets[static_cast<std::size_t>(set)] > 0, set < allowed)
                << "progress " << progress << " set " << set;
    }
}

} // namespace
} // namespace kestrum::test
