#include "board/random_floors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>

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

bool Built(int t) {
    return (t >= 1 && t <= 23) || (t >= 31 && t <= 53);
}

TEST(RParts, EveryTableRowComesToOneHundred) {
    for (int t = 1; t <= RPartsTables; ++t) {
        const auto& counts = RPartsCounts(t);
        int sum = std::accumulate(counts.begin(), counts.end(), 0);
        EXPECT_EQ(sum, Built(t) ? 100 : 0) << "table " << t;
    }
}

TEST(RParts, TheTelltaleFeaturesOfTheTables) {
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
    for (int t = 1; t <= 15; ++t)
        EXPECT_EQ(count(t, 'T') + count(t, 'O'), 0) << "table " << t;
    EXPECT_EQ(count(31, 'V'), 50);
    for (int t = 31; t <= 40; ++t)
        EXPECT_EQ(count(t, 'W'), 0) << "table " << t;
    for (int t = 41; t <= 50; ++t)
        EXPECT_GT(count(t, 'W'), 0) << "table " << t;
    EXPECT_EQ(RPartsCounts(51), RPartsCounts(53));
}

TEST_F(BoardTest, TheBuiltTablesHoldTheirLettersInOrder) {
    EXPECT_EQ(g.RParts[1].substr(0, 51), std::string(50, '@') + "A");
    EXPECT_EQ(g.RParts[1].size(), 100u);
    EXPECT_EQ(g.RParts[31], std::string(25, '@') + "AABBBCCDEFGHIJKLLMQRRST" + std::string(50, 'V') + "XY");
    EXPECT_TRUE(g.RParts[24].empty());
    EXPECT_TRUE(g.RParts[30].empty());
    EXPECT_EQ(g.RParts[53].back(), 'Y');
}

TEST_F(BoardTest, ATableOfTheWrongLengthEndsTheGame) {
    std::array<std::int16_t, RPartsLetters> counts{};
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
    constexpr int Draws = 20000;
    g.Rng.Seed(7);
    for (int t = 1; t <= RPartsTables; ++t) {
        if (!Built(t))
            continue;
        std::map<std::int16_t, int> seen;
        for (int i = 0; i < Draws; ++i) {
            std::int16_t kind = Plain, value = 0;
            g.Play.ShopSingles[0][4] = 0;
            RandomizeMasu(g, t, kind, value);
            ++seen[kind];
        }
        for (int letter = 0; letter < RPartsLetters; ++letter) {
            double p = RPartsCounts(t)[static_cast<std::size_t>(letter)] / 100.0;
            double expected = p * Draws;
            double sigma = std::sqrt(Draws * p * (1 - p));
            int got = seen[LetterKind[static_cast<std::size_t>(letter)]];
            EXPECT_LE(std::abs(got - expected), 5 * sigma + 0.5)
                << "table " << t << " letter " << static_cast<char>('@' + letter);
        }
    }
}

TEST_F(BoardTest, DrawnValues) {
    g.Rng.Seed(11);
    std::map<std::pair<std::int16_t, std::int16_t>, int> seen;
    for (int i = 0; i < 20000; ++i) {
        std::int16_t kind = Plain, value = 77;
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
    for (std::int16_t v = 1; v <= 6; ++v)
        EXPECT_GT(seen[std::make_pair(Forward, v)], 0);
    // SpMinus to 0 one time in five.
    double zero = seen[std::make_pair(SpMinus, std::int16_t{0})];
    double one = seen[std::make_pair(SpMinus, std::int16_t{1})];
    EXPECT_NEAR(zero / (zero + one), 0.2, 0.05);
}

TEST_F(BoardTest, StartGoalWarpAndNoSquareAreNeverReplaced) {
    for (std::int16_t k : {None, Start, Goal, Warp}) {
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
        std::int16_t before = g.Play.ShopSingles[0][4];
        std::int16_t value = DrawShop();
        if (value == 4) {
            ++rare;
            EXPECT_EQ(before, 0);
            EXPECT_NE(g.Play.ShopSingles[0][4], 0);
        } else {
            EXPECT_EQ(value, 8);
        }
    }
    EXPECT_EQ(rare, 1);
}

TEST_F(ShopDrawTest, TheRareCardComesFromTheSetsTheStoryHasOpened) {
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
            g.Play.ShopSingles[0][4] = 0;
            if (DrawShop() != 4)
                continue;
            int set = poolOf(g.Play.ShopSingles[0][4]);
            ASSERT_GE(set, 0);
            ++sets[static_cast<std::size_t>(set)];
        }
        int allowed = progress == 0 ? 1 : progress <= 2 ? 2 : 3;
        for (int set = 0; set < 3; ++set)
            EXPECT_EQ(sets[static_cast<std::size_t>(set)] > 0, set < allowed)
                << "progress " << progress << " set " << set;
    }
}

} // namespace
} // namespace kestrum::test
