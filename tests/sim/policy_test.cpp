// The policies' answers on small boards and windows.
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/board_view.h"
#include "board/change_floor.h"
#include "board/laid_board.h"
#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "policy.h"
#include "support/scripted_host.h"

namespace kestrum::sim {
namespace {

class PolicyTest : public ::testing::Test {
  protected:
    PolicyTest() { LoadCards(g); }
    test::ScriptedHost host;
    Game g{host};
    SimplePolicy simple;
    RandomPolicy random;
    AheadPolicy ahead;
};

struct BranchCase {
    std::vector<std::string> Rows;
    int Expected; // the way the simple policy takes from the start
};

// The mask is indexed by direction and leaves down and right open. In the first case right needs 4
// steps and down 2 + 4 + 2 = 8; in the second down needs 3 and right 7 + 3 + 7 = 17. In the third
// both ways take 6, so it pins the tie going to down.
TEST_F(PolicyTest, TheSimplePolicyTakesTheWayNearestTheGoal) {
    const BranchCase cases[] = {
        {{"S[[[G", "[...[", "[[[[["}, DirRight},
        {{"S[[[[[[[", "[......[", "[......[", "G[[[[[[["}, DirDown},
        {{"S[[[", "[..[", "[[[[", "...G"}, DirDown},
    };
    for (const BranchCase& c : cases) {
        test::LayBoard(g, c.Rows);
        EXPECT_EQ(simple.Branch(g, {false, true, false, true}), c.Expected) << c.Rows[0];
    }
}

TEST_F(PolicyTest, DistanceCountsTheSquaresToTheGoal) {
    test::LayBoard(g, {"S[[[G", "[...[", "[[[[["});
    EXPECT_EQ(DistanceToGoal(g, 1, 1), 4);
    // Two squares up and four to the right, or the same in the other order, make 6.
    EXPECT_EQ(DistanceToGoal(g, 1, 3), 6);
    test::LayBoard(g, {"S[[[[", "....."});
    EXPECT_EQ(DistanceToGoal(g, 1, 1), -1) << "no goal and no way to another floor";
}

// The fixed seed makes the 200 rounds repeatable. They check that no answer falls outside the
// allowed set, not that each allowed answer turns up.
TEST_F(PolicyTest, TheRandomPolicyAnswersOnlyWhatTheWindowAllows) {
    random.Reseed(4);
    HandWindow hand;
    hand.Slots[2].Card = Card::Express;
    hand.Slots[4].Card = Card::Shield;
    PileWindow pile;
    pile.ViewOnly = false;
    pile.Places[7].Card = Card::NormalDice;
    for (int i = 0; i < 200; ++i) {
        const int way = random.Branch(g, {true, false, false, true});
        EXPECT_TRUE(way == DirUp || way == DirRight);
        const std::int16_t slot = random.Hand(g, hand);
        EXPECT_TRUE(slot == 2 || slot == 4);
        const std::int16_t place = random.Pile(g, pile);
        // The policy may also decline a pile that can be picked from, so -1 is valid beside the
        // one filled place.
        EXPECT_TRUE(place == -1 || place == 7);
        const std::int16_t which = random.Which(g, "丁か半か？", "丁", "半");
        EXPECT_TRUE(which == 1 || which == 2);
    }
    // Place 7 still holds its card, so the -1 now comes from ViewOnly alone.
    pile.ViewOnly = true;
    EXPECT_EQ(random.Pile(g, pile), -1);
}

TEST_F(PolicyTest, TheSimplePolicySetsItsBestDiceCardFirst) {
    test::LayBoard(g, {"S[[[[[[[[[[[[[[[[[[[[[[G"});
    g.Play.Hand = {Card::Express, Card::NormalDice, Card::EightSidedDice, Card::Shield, 0, 0};
    g.Play.SP = 5;
    simple.StartTurn(g);
    EXPECT_EQ(simple.NextCard(g), 2) << "八面体ダイス before 普通のサイコロ";
    // The test plays the chosen card itself: it sets the dice card and takes that card out of the
    // hand.
    g.Play.DiceCard = Card::EightSidedDice;
    g.Play.Hand = {Card::Express, Card::NormalDice, Card::Shield, 0, 0, 0};
    EXPECT_EQ(simple.NextCard(g), 0) << "急行 with the goal far away";
    // The test changes nothing between these two calls, so the second answer rests on what the
    // policy remembers of this turn.
    EXPECT_EQ(simple.NextCard(g), std::nullopt) << "one card of dice a turn";
    simple.StartTurn(g);
    g.Play.KomaX = 20;
    simple.StartTurn(g);
    EXPECT_EQ(simple.NextCard(g), std::nullopt) << "no 急行 three squares before the goal";
}

TEST_F(PolicyTest, TheSimplePolicyKeepsItsDiceAndTrashesTheLeastUseful) {
    HandWindow hand;
    hand.Prompt = "手札が１枚多いのでトラッシュしてください";
    const std::int16_t cards[] = {Card::NormalDice,     Card::Express,        Card::Shield,
                                  Card::LimitedExpress, Card::EightSidedDice, Card::NormalDice};
    // Slot numbers follow the array, so the expected answer 2 is the shield.
    for (int i = 0; i < 6; ++i)
        hand.Slots[static_cast<std::size_t>(i)].Card = cards[i];
    EXPECT_EQ(simple.Hand(g, hand), 2) << "the shield neither sets dice nor adds steps";
    EXPECT_TRUE(simple.YesNo(g, "", "パス"));
    EXPECT_FALSE(simple.YesNo(g, "店主「Kestrumスナックはいらんかね？」", "ショップ"));
    // Both questions share a caption; only the number rolled differs, so the policy has to read it
    // from the text: 1 is rolled again, 5 is kept.
    EXPECT_TRUE(simple.YesNo(g, "サイコロの出目は 1でした。振り直しますか？", "振り直しチャンス"));
    EXPECT_FALSE(simple.YesNo(g, "サイコロの出目は 5でした。振り直しますか？", "振り直しチャンス"));
    EXPECT_EQ(simple.Text(g, "欲しいカードの名前を入れてください。", ""), "急行");
}

// A plain six-sided die set, on a board laid out from the start.
void SetPlainDie(Game& g) {
    g.Play.DiceCard = Card::NormalDice;
    g.Play.DiceNum = 1;
    g.Play.DiceMin = 1;
    g.Play.DiceMax = 6;
}

TEST_F(PolicyTest, LookingOneRollAheadAddsDiceOnlyWhereTheyCanHitTheGoal) {
    const struct {
        const char* Row;
        bool Simple, Ahead; // whether each plays 急行
    } cases[] = {
        {"S[[[[[[[[[[[[[[[[[[[[[[G", true, true}, // far away: both
        {"S[[[[[[G", false, true},                // seven squares: two dice hit it the most often
        {"S[[G", false, false},                   // three squares: one die or none
    };
    for (const auto& c : cases) {
        test::LayBoard(g, {c.Row});
        SetPlainDie(g);
        g.Play.Hand = {Card::Express, Card::Shield, 0, 0, 0, 0};
        g.Play.SP = 5;
        for (Policy* p : std::initializer_list<Policy*>{&simple, &ahead}) {
            p->StartTurn(g);
            const bool plays = p->NextCard(g) == 0;
            EXPECT_EQ(plays, p == &simple ? c.Simple : c.Ahead) << p->Name() << " on " << c.Row;
        }
    }
}

TEST_F(PolicyTest, LookingOneRollAheadStepsAroundABadSquare) {
    // Eight squares to the goal; a roll of 6 falls into the pit.
    test::LayBoard(g, {"S[[[[[p[G"});
    SetPlainDie(g);
    EXPECT_EQ(simple.Text(g, "希望の目は(1～6)？", "のぞみ"), "6");
    EXPECT_EQ(ahead.Text(g, "希望の目は(1～6)？", "のぞみ"), "5");
    EXPECT_EQ(ahead.Which(g, "どっちを取る？", "6", "5"), 2);
    EXPECT_EQ(ahead.Which(g, "どっちを取る？", "5", "6"), 1);
    const std::string six = "サイコロの出目は 6でした。振り直しますか？";
    EXPECT_FALSE(simple.YesNo(g, six, "振り直しチャンス"));
    EXPECT_TRUE(ahead.YesNo(g, six, "振り直しチャンス")) << "another roll leaves it better on average";
    EXPECT_FALSE(ahead.YesNo(g, "サイコロの出目は 5でした。振り直しますか？", "振り直しチャンス"));
    // The exact number to the goal, and the rest of a longer roll walks back.
    test::LayBoard(g, {"S[[[G"});
    SetPlainDie(g);
    EXPECT_EQ(ahead.Text(g, "希望の目は(1～6)？", "のぞみ"), "4");
    EXPECT_EQ(ahead.Which(g, "どっちを取る？", "6", "4"), 2);
    EXPECT_TRUE(ahead.YesNo(g, "サイコロの出目は 6でした。振り直しますか？", "振り直しチャンス"));
}

TEST_F(PolicyTest, LookingOneRollAheadTakesTheWayWhereTheMoveEndsOnTheGoal) {
    // Right: the goal in 7 squares; down and round: in 11.
    test::LayBoard(g, {"S[[[[[[G", "[......[", "[[[[[[[["});
    const struct { int Steps, Ahead; } cases[] = {{11, DirDown}, {7, DirRight}, {3, DirRight}, {9, DirRight}};
    for (const auto& c : cases) {
        g.Play.StepsLeft = static_cast<std::int16_t>(c.Steps);
        EXPECT_EQ(simple.Branch(g, {false, true, false, true}), DirRight) << c.Steps;
        EXPECT_EQ(ahead.Branch(g, {false, true, false, true}), c.Ahead) << c.Steps;
    }
}

// The distances kept from one question to the next are worked out again after
// every change of the board (a square rewritten, another floor, a map loaded)
// and never in between, and they are always those of a walk from the square.
class KeptDistancesTest : public test::BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        g.DebugMode = true; // test maps have no built-in check values
    }
    // A floor whose start is at (sx, 2), a row of squares to its goal at
    // (gx, 2) and, below, a plain row with a way up at each end.
    void WriteFloor(const std::string& name, int sx, int gx) {
        test::MapBuilder m;
        for (int x = sx; x <= gx; ++x)
            m.Cell(x, 2, "[1").Cell(x, 3, "[1");
        m.Cell(sx, 2, "S1").Cell(gx, 2, "G1").Line("*END");
        Write(name, m);
    }
    void ExpectTheWalksDistances(const std::string& when) {
        int reached = 0;
        for (int y = 1; y <= PlayRows; ++y)
            for (int x = 1; x <= PlayColumns; ++x) {
                ASSERT_EQ(kept.At(g, x, y), DistanceToGoal(g, x, y)) << when << " at " << x << ", " << y;
                reached += kept.At(g, x, y) >= 0;
            }
        EXPECT_GT(reached, 4) << when;
    }
    GoalDistances kept;
};

TEST_F(KeptDistancesTest, AreWorkedOutAgainAfterEveryChangeOfTheBoardOnly) {
    WriteFloor("8.map", 2, 9);
    WriteFloor("8_2.map", 12, 15);
    g.Play.StageNo = 8;
    g.Play.Floor = 1;
    g.Play.MapBase = (Dir / "map" / "8").string();
    ASSERT_EQ(LoadMap(g, g.Play.MapBase + ".map"), MapLoad::Loaded);
    ExpectTheWalksDistances("the first floor");
    EXPECT_EQ(kept.At(g, 2, 2), 7);
    EXPECT_EQ(kept.Computed(), 1) << "once for all the squares";

    // A square cleared by a card.
    g.Play.BoardPickMode = true;
    Picture1MouseDown(g, MasuPixelAt(4) + MasuPixel / 2, MasuPixelAt(3) + MasuPixel / 2);
    ASSERT_FALSE(g.Play.BoardPickMode) << "the square was cleared";
    ExpectTheWalksDistances("a square rewritten");
    EXPECT_EQ(kept.Computed(), 2);

    std::int16_t x = 1, y = 1;
    ASSERT_EQ(ChangeFloor(g, 2, x, y), MapLoad::Loaded);
    ExpectTheWalksDistances("the second floor");
    EXPECT_EQ(kept.At(g, 12, 2), 3);
    EXPECT_EQ(kept.Computed(), 3);

    ASSERT_EQ(LoadMap(g, g.Play.MapBase + ".map"), MapLoad::Loaded);
    ExpectTheWalksDistances("the first floor again");
    EXPECT_EQ(kept.At(g, 2, 2), 7);
    EXPECT_EQ(kept.Computed(), 4);
}

} // namespace
} // namespace kestrum::sim
