/*
 * Walks the piece over small boards laid from rows of text and checks where it ends, which way it
 * faces, and what the host was asked to show, play and wait for. A test lays its board first,
 * because laying it puts the piece on the S, then sets facing and other play state by hand, queues
 * answers for the branch windows it expects, and calls MoveKoma or MoveForTurn. Positive counts
 * walk forwards, negative ones backwards. Positions are (column, row) counted from 1, while the
 * board is indexed row first, so (3, 1) is Board[1][3].
 */
#include "play/moving.h"

#include <gtest/gtest.h>

#include <ostream>

#include "board/board_view.h"
#include "board/laid_board.h"
#include "board/map_file.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

using test::LayBoard;

class MovingTest : public ::testing::Test {
  protected:
    // Declared before g because g is constructed from it and members are initialised in the order
    // of declaration.
    test::ScriptedHost host;
    Game g{host};

    void Face(int dx, int dy) {
        g.Play.StepDX = static_cast<std::int16_t>(dx);
        g.Play.StepDY = static_cast<std::int16_t>(dy);
    }
    void At(int x, int y) {
        g.Play.KomaX = static_cast<std::int16_t>(x);
        g.Play.KomaY = static_cast<std::int16_t>(y);
    }
    // Widened to int so that the result has the same type as std::make_pair(3, 1) and the two
    // compare directly.
    std::pair<int, int> Koma() const { return {g.Play.KomaX, g.Play.KomaY}; }
    std::pair<int, int> Facing() const { return {g.Play.StepDX, g.Play.StepDY}; }
    // Every text the message panel showed, in order.
    std::vector<std::string> Panel() const {
        // The log also holds the texts of other labels, such as LabelPlayerDir, so entries are
        // picked by name and keep their order.
        std::vector<std::string> texts;
        for (const auto& [id, seen] : host.LabelLog)
            if (id.Name == "LabelMsg")
                texts.push_back(seen.Text);
        return texts;
    }
};

TEST_F(MovingTest, TheGoalTurnsTheRestOfTheMoveBack) {
    LayBoard(g, {"[[S[G"});
    Face(1, 0); // the start has one way on
    // The start is in column 3 and the goal in column 5: 3 to 4 to 5, then the two steps left over
    // lead back to 4 and 3.
    MoveKoma(g, 4);
    EXPECT_EQ(Koma(), std::make_pair(3, 1)) << "two steps to the goal, two back";
    EXPECT_EQ(Facing(), std::make_pair(1, 0)) << "the one way back is settled as facing the goal";
    EXPECT_FALSE(g.Play.Backward);
    EXPECT_EQ(g.Play.StepsLeft, 0);
    EXPECT_EQ(host.Sounds, (std::vector<int>{11, 11, 1, 1})) << "forward steps, then backward steps";
    EXPECT_EQ(host.Label({"LabelPlayerDir"}), "右戻") << "the last step was walked backwards";
}

TEST_F(MovingTest, TheGoalWithoutAWayBackEndsTheMove) {
    LayBoard(g, {"S[G"});
    // The arguments run up, down, left, right. The goal keeps a passage on its left for forward
    // walks only, so the piece, arriving with three of its five steps left, cannot turn back and
    // drops them.
    g.Board[1][3].SetMasuPathDirect(PathNone, PathNone, PathForward, PathNone); // no backward passage
    MoveKoma(g, 5);
    EXPECT_EQ(Koma(), std::make_pair(3, 1));
    EXPECT_EQ(Facing(), std::make_pair(0, 0));
    EXPECT_EQ(g.Play.StepsLeft, 0);
}

TEST_F(MovingTest, ADeadEndStopsTheMoveEarly) {
    LayBoard(g, {"S[["});
    Face(1, 0);
    // Two steps reach the last square; the other four are dropped and the facing is forgotten.
    MoveKoma(g, 6);
    EXPECT_EQ(Koma(), std::make_pair(3, 1));
    EXPECT_EQ(Facing(), std::make_pair(0, 0));
    EXPECT_EQ(host.Sounds.size(), 2u) << "only the steps walked sound";
    EXPECT_EQ(Panel().back(), "") << "the panel is cleared after the move";
}

TEST_F(MovingTest, ABackwardMoveWithoutFacingMayLeaveByEveryBackwardPassage) {
    LayBoard(g, {" [ ", "[S[", " [ "}, false);
    // Upwards the passage is forwards only, so a backward walk may not take it.
    g.Board[2][2].SetMasuPathDirect(PathForward, PathBoth, PathBoth, PathBoth);
    // Has to run after the passage was changed by hand, so that the walk sees the changed square.
    test::ComputeBoardPaths(g);
    // Answers and the entries of Allowed count 0 up, 1 down, 2 left, 3 right, so 2 sends the piece
    // from (2, 2) to (1, 2).
    host.BranchAnswers = {2};
    MoveKoma(g, -1);
    ASSERT_EQ(host.Branches.size(), 1u);
    EXPECT_EQ(host.Branches[0].Allowed, (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(host.Branches[0].Placement, 2) << "a piece in the left half gets the window at the right";
    EXPECT_EQ(Koma(), std::make_pair(1, 2));
    EXPECT_EQ(Facing(), std::make_pair(0, 0)) << "a dead end after a backward step forgets the facing";
    EXPECT_EQ(host.Sounds, (std::vector<int>{1})) << "the backward step sound";
}

TEST_F(MovingTest, ABackwardMoveFromASquareWithOneWayWalksAgainstIt) {
    LayBoard(g, {"S[[[["});
    At(3, 1);
    Face(0, 0);
    // The left side is open to backward walks only and the right side to both, which leaves
    // exactly one way forwards from which a facing can be settled.
    g.Board[1][3].SetMasuPathDirect(PathNone, PathNone, PathBack, PathBoth);
    MoveKoma(g, -2);
    // Forwards the square leads right only: that becomes the facing, and the
    // backward walk goes left.
    EXPECT_EQ(Koma(), std::make_pair(1, 1));
    EXPECT_EQ(Facing(), std::make_pair(0, 0)) << "the start is a dead end walking backwards";
}

// A backward move of two from (5, 1), facing right, ends on (3, 1).
struct BackwardEndCase {
    // Also becomes the end of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* What;
    std::vector<std::string> Rows;
    // The facing expected after the walk: the opposite of a single way back, or (0, 0) when there
    // are several.
    std::pair<int, int> Facing;
};

// GoogleTest finds this through the namespace of its argument, so it has to stand beside the
// struct; without it a failure would print raw bytes.
void PrintTo(const BackwardEndCase& c, std::ostream* os) {
    *os << c.What;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// next to the one from MovingTest.
class BackwardEndTest : public MovingTest, public ::testing::WithParamInterface<BackwardEndCase> {};

TEST_P(BackwardEndTest, FacingIsSettledByTheWaysBack) {
    LayBoard(g, GetParam().Rows);
    At(5, 1);
    Face(1, 0);
    MoveKoma(g, -2);
    EXPECT_EQ(Koma(), std::make_pair(3, 1));
    EXPECT_TRUE(host.Branches.empty()) << "no fork on the way";
    EXPECT_EQ(Facing(), GetParam().Facing);
    EXPECT_FALSE(g.Play.Backward);
}

INSTANTIATE_TEST_SUITE_P(Ends, BackwardEndTest,
                         ::testing::Values(
                             // One way back from (3, 1): still facing forwards along the path.
                             BackwardEndCase{"one_way_back", {"S[[[["}, {1, 0}},
                             // Two ways back from (3, 1), left and down: which way is forwards is forgotten.
                             BackwardEndCase{"two_ways_back", {"S[[[[", "  [", "  ["}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.What); });

// A fork in column `Column` of row 4, reached from the start on its left:
// up and down lead on. The window opens over the half of the play field the
// piece is not in: at the left quarter from column 12 on, else at the right.
struct ForkCase {
    // Has to be at least 2: the start stands one column to the left, and a negative x - 2 would
    // turn into a huge string length.
    int Column;
    // 1 for the left quarter and 2 for the right, as BranchWindowPosition takes it.
    int Placement;
};

void PrintTo(const ForkCase& c, std::ostream* os) {
    *os << "column " << c.Column;
}

class ForkTest : public MovingTest, public ::testing::WithParamInterface<ForkCase> {};

TEST_P(ForkTest, AsksWithTheWindowAwayFromThePiece) {
    const int x = GetParam().Column;
    // Rows 1 and 2 stay empty. For column 2 the start is at (1, 4), the fork at (2, 4), and the
    // two roads run from (2, 3) and (2, 5) to column 3.
    std::vector<std::string> rows(5);
    rows[2] = std::string(static_cast<std::size_t>(x - 1), ' ') + "[[";
    rows[3] = std::string(static_cast<std::size_t>(x - 2), ' ') + "S[";
    rows[4] = std::string(static_cast<std::size_t>(x - 1), ' ') + "[[";
    LayBoard(g, rows);
    Face(1, 0);
    host.BranchAnswers = {1};
    // The first step reaches the fork, the second goes down to (x, 5) as answered, and the third
    // turns right without asking, because up is where the piece came from.
    MoveKoma(g, 3);
    ASSERT_EQ(host.Branches.size(), 1u) << "only the square after the start forks";
    EXPECT_EQ(host.Branches[0].Allowed, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(host.Branches[0].Placement, GetParam().Placement);
    EXPECT_EQ(Koma(), std::make_pair(x + 1, 5)) << "down, then on to the right";
}

// Columns 11 and 12 stand on either side of the border between the halves. Column 23 ends its walk
// in column 24.
INSTANTIATE_TEST_SUITE_P(Columns, ForkTest,
                         ::testing::Values(ForkCase{2, 2}, ForkCase{11, 2}, ForkCase{12, 1}, ForkCase{13, 1},
                                           ForkCase{23, 1}),
                         [](const auto& info) { return "column" + std::to_string(info.param.Column); });

TEST_F(MovingTest, StepsLeftAreShownAndPacedByTheirNumber) {
    LayBoard(g, {"S[[["});
    Face(1, 0);
    MoveKoma(g, 3);
    // Three steps show four counts, from before the first step to after the last, and then the
    // empty text that clears the panel.
    EXPECT_EQ(Panel(),
              (std::vector<std::string>{"あと 3 マス", "あと 2 マス", "あと 1 マス", "あと 0 マス", ""}));
    std::vector<int> units;
    for (const auto& w : host.Waits)
        units.push_back(w.Units);
    // A walk of three waits five times: once for each of the four counts and once more. With ten
    // steps or fewer left a wait is 15 units long.
    EXPECT_EQ(units, (std::vector<int>{15, 15, 15, 15, 15}));
    EXPECT_EQ(host.LabelLog.front().second.Fore, (Color{0, 0, 0}));
}

TEST_F(MovingTest, ThePieceIsShownOnEverySquareItPasses) {
    LayBoard(g, {"S+["});
    Face(1, 0);
    // Draws the piece on the start and then drops the record, so that BoardPaints holds just the
    // paints of the move.
    DrawKoma(g);
    host.BoardPaints.clear();
    MoveKoma(g, 2);
    // A step repaints the square left behind, draws the piece on the next one and then refreshes.
    // Squares are 24 pixels apart, starting at 16: columns 1, 2 and 3 are at 16, 40 and 64.
    EXPECT_EQ(host.BoardPaints, (std::vector<std::string>{"masu 2 at 16,16", "koma 1 at 40,16", "refresh",
                                                          "masu 4 at 40,16", "koma 1 at 64,16", "refresh"}));
}

TEST_F(MovingTest, AMoveOfNothingOnlyClearsThePanel) {
    LayBoard(g, {"S[["});
    // A zero move skips even the count text and its wait, while a longer move does show a count of
    // 0 at its end.
    MoveKoma(g, 0);
    EXPECT_EQ(Panel(), (std::vector<std::string>{""}));
    EXPECT_TRUE(host.Waits.empty());
    EXPECT_EQ(Koma(), std::make_pair(1, 1));
}

// A gate of toll 3 on (3, 1): it takes its toll as the piece passes; one the
// player cannot pay for is no way out, and the piece stops before it.
struct GateCase {
    int Sp;
    // Column 2 is the square before the gate, column 5 the end of all four steps.
    int EndX;
    int SpAfter;
};

void PrintTo(const GateCase& c, std::ostream* os) {
    *os << "SP " << c.Sp;
}

class GateTest : public MovingTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, TakesItsTollOrBarsTheWay) {
    LayBoard(g, {"S[g[["});
    g.Play.SP = static_cast<std::int16_t>(GetParam().Sp);
    // With 2 SP the toll of 3 cannot be met and nothing is taken. With 3 the piece passes and
    // keeps 0, so the exact amount is enough; with 5 it keeps 2.
    MoveKoma(g, 4);
    EXPECT_EQ(Koma(), std::make_pair(GetParam().EndX, 1));
    EXPECT_EQ(g.Play.SP, GetParam().SpAfter);
}

INSTANTIATE_TEST_SUITE_P(Sp, GateTest,
                         ::testing::Values(GateCase{2, 2, 2}, GateCase{3, 5, 0}, GateCase{5, 5, 2}),
                         [](const auto& info) { return "sp" + std::to_string(info.param.Sp); });

TEST_F(MovingTest, ThePassPermitPaysForTheFirstGateOnly) {
    LayBoard(g, {"S[gg["});
    g.Play.SP = 4;
    g.Play.PassPermit = true;
    // The permit is spent on column 3, and the gate on column 4 then takes 4 - 3 = 1. Without the
    // permit the 4 SP would cover one gate and the piece would stop on column 3.
    MoveKoma(g, 4);
    EXPECT_EQ(Koma(), std::make_pair(5, 1));
    EXPECT_FALSE(g.Play.PassPermit);
    EXPECT_EQ(g.Play.SP, 1) << "the first gate is free, the second costs 3";
}

TEST_F(MovingTest, TheWaveCannonClearsSquaresWhileSpLasts) {
    LayBoard(g, {"S++++["});
    Face(1, 0);
    // Kind 3 is the wave cannon, which costs 1 SP for each square it clears: 2 to 1 on column 2, 1
    // to 0 on column 3, and nothing is left for column 4.
    g.Play.ShieldKind = 3;
    g.Play.SP = 2;
    MoveKoma(g, 4);
    EXPECT_EQ(g.Board[1][2].Kind(), MasuKind::Plain);
    EXPECT_EQ(g.Board[1][3].Kind(), MasuKind::Plain);
    EXPECT_EQ(g.Board[1][2].MasuPtn, 1);
    EXPECT_EQ(g.Board[1][4].Kind(), MasuKind::Forward) << "no SP was left for the third square";
    EXPECT_EQ(g.Board[1][5].Kind(), MasuKind::Forward);
    EXPECT_EQ(g.Play.SP, 0);
    EXPECT_EQ(g.Play.ShieldKind, 0) << "the cannon switches off at the third square";
    EXPECT_EQ(host.Sounds, (std::vector<int>{2, 2, 11, 11})) << "a cleared square sounds instead of the step";
    // The inner parentheses keep the comma in {40, 16} from splitting the macro's arguments. That
    // pixel belongs to the square (2, 1).
    EXPECT_EQ((host.BoardPixels[{40, 16}]), "masu 1") << "the cleared square is repainted plain";
}

TEST_F(MovingTest, TheWaveCannonClearsTheGatesItPasses) {
    LayBoard(g, {"S[g[["});
    Face(1, 0);
    g.Play.ShieldKind = 3;
    g.Play.SP = 9;
    MoveKoma(g, 4);
    EXPECT_EQ(g.Board[1][3].Kind(), MasuKind::Plain) << "the gate is cleared once its toll is paid";
    EXPECT_EQ(g.Board[1][3].MasuPtn, 1);
    // 9 goes to 8 on column 2, to 4 at the gate (toll 3 and clearing 1), then to 3 and 2. Clearing
    // the gate before taking the toll would leave 5.
    EXPECT_EQ(g.Play.SP, 2) << "9, less 1 for each of four squares and 3 for the gate";
    EXPECT_EQ(host.Sounds, (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(MovingTest, TheWaveCannonSparesSquaresThatMayNotBeRewritten) {
    LayBoard(g, {"S+W+G"});
    Face(1, 0);
    g.Play.ShieldKind = 3;
    g.Play.SP = 9;
    // The two + squares cost 1 each, while the warp square between them costs nothing. Three steps
    // stop one short of the goal, so no turning back comes into it.
    MoveKoma(g, 3);
    EXPECT_EQ(g.Board[1][3].Kind(), MasuKind::Warp);
    EXPECT_EQ(g.Play.SP, 7);
}

TEST_F(MovingTest, HappinessGivesTenSpForThirtyOneSteps) {
    // A ring of 50 squares: no forks, no end.
    LayBoard(g, {"[[[[S[[[[[[[[[[[[[[[[[[[", "[                      [", "[[[[[[[[[[[[[[[[[[[[[[[["});
    Face(1, 0);
    g.Play.Happy = true;
    MoveKoma(g, 31);
    // One SP comes with every third step, so 31 steps give 10. The counter reads 30 at the end,
    // not 31.
    EXPECT_EQ(g.Play.SP, 10);
    EXPECT_EQ(g.Play.StepCount3, 30);
    EXPECT_TRUE(host.Branches.empty());
    std::vector<int> units;
    for (const auto& w : host.Waits)
        units.push_back(w.Units);
    // 31 steps plus two more waits. Wait i falls when 31 - i steps are left, so index 20 is 11
    // left and index 21 is 10 left, where the pace changes from 7 to 15 units.
    ASSERT_EQ(units.size(), 33u);
    EXPECT_EQ(units[1], 7) << "30 left after the first step";
    EXPECT_EQ(units[20], 7) << "11 left";
    EXPECT_EQ(units[21], 15) << "10 left";
}

TEST_F(MovingTest, TheLuckyDiceCountAsHappiness) {
    LayBoard(g, {"S[[[[[[["});
    // Happy stays false, so the SP come from this dice card alone: seven steps give 2, and the
    // counter reads 7.
    g.Play.DiceCard = 108;
    MoveKoma(g, 7);
    EXPECT_EQ(g.Play.SP, 2);
    EXPECT_EQ(g.Play.StepCount3, 7);
}

TEST_F(MovingTest, MisfortuneCostsOneSpAStepWhileThereIsAny) {
    LayBoard(g, {"S[[[["});
    g.Play.Unhappy = true;
    g.Play.SP = 2;
    // The SP go 2, 1, 0 and stay at 0 for the last two steps instead of turning negative.
    MoveKoma(g, 4);
    EXPECT_EQ(g.Play.SP, 0);
}

// A map's *BRANCH entry may give a passage towards a cell without a square, or
// over the edge of the playing area; the piece never walks off the squares.
TEST_F(MovingTest, APassageIntoNoSquareIsNoWayOut) {
    LayBoard(g, {"S[[", " . "}, false);
    g.Board[1][1].SetMasuPathDirect(PathBoth, PathBoth, PathBoth, PathBoth);    // up and left: the ring
    g.Board[1][2].SetMasuPathDirect(PathNone, PathForward, PathBoth, PathBoth); // down: no square
    test::ComputeBoardPaths(g);
    MoveKoma(g, 2);
    EXPECT_TRUE(host.Branches.empty()) << "each square has one way on to a square";
    EXPECT_EQ(Koma(), std::make_pair(3, 1));

    Face(1, 0); // as it walked in
    // Three steps are asked for but two are walked, 3 to 2 to 1. The third would need the passage
    // up or left from (1, 1), and neither leads to a square.
    MoveKoma(g, -3);
    EXPECT_TRUE(host.Branches.empty());
    EXPECT_EQ(Koma(), std::make_pair(1, 1)) << "the backward walk ends at the start, not in the ring";
}

TEST_F(MovingTest, OneWayPassagesOfAMapAreHonouredBothWays) {
    // A road from the start to the goal with a bypass below it whose two ends
    // may be taken only walking backwards.
    g.Play.StageNo = 17;
    const std::string map = std::string(KESTRUM_SOURCE_DIR) + "/tests/play/fixtures/one_way.map";
    ASSERT_EQ(LoadMap(g, map), MapLoad::Loaded);
    Face(1, 0);
    MoveKoma(g, 5);
    EXPECT_EQ(Koma(), std::make_pair(7, 2));
    EXPECT_TRUE(host.Branches.empty()) << "forwards the bypass is no way";
    host.BranchAnswers = {1};
    // The first step back reaches the fork at (6, 2), where down and left are open, and the answer
    // leads down to (6, 3). The facing is the opposite of that last step, hence (0, -1).
    MoveKoma(g, -2);
    ASSERT_EQ(host.Branches.size(), 1u);
    EXPECT_EQ(host.Branches[0].Allowed, (std::array<bool, 4>{false, true, true, false}));
    EXPECT_EQ(Koma(), std::make_pair(6, 3));
    EXPECT_EQ(Facing(), std::make_pair(0, -1)) << "facing the way the bypass runs forwards";
}

// The third argument selects the ending for walking backwards. A diagonal such as (1, 1) is none
// of the four directions and gets a text of its own.
TEST(FacingText, ShowsTheFacingAndTheWayOfWalking) {
    EXPECT_EQ(FacingText(0, 0, false), "無向き");
    EXPECT_EQ(FacingText(1, 0, false), "右向き");
    EXPECT_EQ(FacingText(-1, 0, true), "左戻");
    EXPECT_EQ(FacingText(0, 1, false), "下向き");
    EXPECT_EQ(FacingText(0, -1, true), "上戻");
    EXPECT_EQ(FacingText(1, 1, false), "謎向き");
}

// Vertically it is 50 + 300 - 80 = 270 each time. Horizontally the window's middle goes to the
// half, the first quarter or the third quarter of the width: 100 + 400 - 100 = 400, 100 + 200 -
// 100 = 200 and 100 + 600 - 100 = 600.
TEST(BranchWindowPosition, CentresVerticallyAndPlacesByQuarters) {
    // Play window at (100, 50), 800 x 600; branch window 200 x 160.
    EXPECT_EQ(BranchWindowPosition(100, 50, 800, 600, 200, 160, 0), (std::array<int, 2>{400, 270}));
    EXPECT_EQ(BranchWindowPosition(100, 50, 800, 600, 200, 160, 1), (std::array<int, 2>{200, 270}));
    EXPECT_EQ(BranchWindowPosition(100, 50, 800, 600, 200, 160, 2), (std::array<int, 2>{600, 270}));
}

TEST_F(MovingTest, AskBranchShowsNoWindowWhenNothingIsAllowed) {
    // No way is answered with -1 because 0 already means up.
    EXPECT_EQ(AskBranch(g, {false, false, false, false}, 0), -1);
    EXPECT_TRUE(host.Branches.empty());
    host.BranchAnswers = {3};
    EXPECT_EQ(AskBranch(g, {true, false, false, true}, 0), 3);
}

// ---- the pit

struct PitCase {
    int Roll;
    int Walked; // squares the piece ends from the middle, signed
    bool StaysIn;
};

void PrintTo(const PitCase& c, std::ostream* os) {
    *os << "roll " << c.Roll;
}

class PitTest : public MovingTest, public ::testing::WithParamInterface<PitCase> {};

TEST_P(PitTest, ARollMustReachFiveAndLosesFour) {
    const PitCase c = GetParam();
    LayBoard(g, {"[[[[[[[[[[[[S[[[[[[[[[[["});
    Face(1, 0);
    g.Play.InPit = true;
    // A roll of 5 or more in either direction leaves the pit and walks what remains once its size
    // is cut by 4: 5 gives 1, -7 gives -3. The sign is kept.
    MoveForTurn(g, static_cast<std::int16_t>(c.Roll));
    EXPECT_EQ(g.Play.KomaX - 13, c.Walked);
    EXPECT_EQ(g.Play.InPit, c.StaysIn);
    EXPECT_EQ(g.Play.LastMove, c.StaysIn ? 0 : c.Walked);
    // front() on an empty log is undefined, so emptiness is tested first.
    const bool told =
        !host.LabelLog.empty() && host.LabelLog.front().second.Text == "落とし穴から出られませんでした。";
    EXPECT_EQ(told, c.StaysIn);
    if (c.StaysIn) {
        EXPECT_EQ(host.LabelLog.front().second.Fore, (Color{160, 0, 0}));
        EXPECT_EQ(host.Sounds, (std::vector<int>{6}));
        EXPECT_EQ(host.Waits.at(0).Units, 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Rolls, PitTest,
                         ::testing::Values(PitCase{-4, 0, true}, PitCase{-3, 0, true}, PitCase{-2, 0, true},
                                           PitCase{-1, 0, true}, PitCase{0, 0, true}, PitCase{1, 0, true},
                                           PitCase{2, 0, true}, PitCase{3, 0, true}, PitCase{4, 0, true},
                                           PitCase{5, 1, false}, PitCase{6, 2, false}, PitCase{-5, -1, false},
                                           PitCase{-7, -3, false}),
                         [](const auto& info) {
                             const int r = info.param.Roll;
                             // A test name may not contain a minus sign, so -4 becomes minus4.
                             return (r < 0 ? "minus" + std::to_string(-r) : std::to_string(r));
                         });

TEST_F(MovingTest, OutsideAPitTheRollIsWalkedWhole) {
    LayBoard(g, {"S[[[[[["});
    // A carry from before is cleared and not walked: the roll of 3 leads from column 1 to column
    // 4.
    g.Play.DiceCarry = 4;
    MoveForTurn(g, 3);
    EXPECT_EQ(Koma(), std::make_pair(4, 1));
    EXPECT_EQ(g.Play.DiceCarry, 0);
    EXPECT_EQ(g.Play.LastMove, 3);
}

} // namespace
} // namespace kestrum
