/*
 * Checks how a single square takes its picture, description and path codes, then how SetMasuPath
 * spreads codes over a whole grid. The value-only tests act on a lone Masu or on free functions.
 * The path tests place squares on a bare BoardGrid, may preset codes with SetMasuPathDirect, and
 * then walk from one square. SetMasuPath reads what is on the grid at that moment, so placing and
 * presetting must come before the walk, and the codes are read after it.
 */
#include "board/masu.h"

#include <gtest/gtest.h>

#include <ostream>

#include "board_fixture.h"

namespace kestrum {
namespace {

using namespace MasuKind;

struct PictureCase {
    std::int16_t Kind, Value, Picture;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PictureCase; without it a failing case would print as raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << "kind" << c.Kind << "_value" << c.Value << "_picture" << c.Picture;
}

class MasuPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(MasuPictureTest, SetMasuTakesThePictureOfKindAndValue) {
    Masu m;
    m.SetMasu(GetParam().Kind, GetParam().Value);
    EXPECT_EQ(m.MasuPtn, GetParam().Picture);
    EXPECT_EQ(m.Kind(), GetParam().Kind);
    EXPECT_EQ(m.Value(), GetParam().Value);
}

// Forward and Back have one picture for each value 1 to 6 and one more for other values: Forward 6
// gives 9, while both 7 and 0 give 10. Gate 999 shows that a large value does not shift the
// picture.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MasuPictureTest,
    ::testing::Values(PictureCase{Plain, 0, 1}, PictureCase{Start, 0, 2}, PictureCase{Goal, 0, 3},
                      PictureCase{Forward, 1, 4}, PictureCase{Forward, 6, 9}, PictureCase{Forward, 7, 10},
                      PictureCase{Forward, 0, 10}, PictureCase{Back, 1, 11}, PictureCase{Back, 6, 16},
                      PictureCase{Back, 0, 17}, PictureCase{ToStart, 10, 18}, PictureCase{TrashDeck, 1, 20},
                      PictureCase{TrashDeck, 2, 21}, PictureCase{SpPlus, 2, 22}, PictureCase{SpMinus, 1, 23},
                      PictureCase{SpMinus, 0, 24}, PictureCase{Shop, 8, 32}, PictureCase{Warp, 1, 33},
                      PictureCase{Warp, 3, 35}, PictureCase{Warp, 5, 37}, PictureCase{Gate, 999, 38},
                      PictureCase{Secret, 0, 41}, PictureCase{UnhappyMasu, 0, 50}));

TEST(Masu, ClearLeavesAPlainKindWithoutPicture) {
    Masu m;
    m.SetMasu(Goal, 3);
    // Gives the square codes and the branch mark, so that the checks after Clear prove these are
    // reset too and not just the kind.
    m.SetMasuPathDirect(3, 0, 2, 1);
    m.Clear();
    EXPECT_EQ(m.Kind(), Plain);
    EXPECT_EQ(m.MasuPtn, 0);
    EXPECT_FALSE(m.Exists());
    EXPECT_EQ(m.X, -1);
    EXPECT_FALSE(m.Branch);
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(m.MasuPath(d), PathUnset);
}

TEST(Masu, AKindOutsideTheTableKeepsThePicture) {
    Masu m;
    m.SetMasu(Mine, 0);
    // Kind 40 has no picture of its own, so the 26 set by Mine stays while kind and value still
    // change.
    m.SetMasu(40, 7);
    EXPECT_EQ(m.Kind(), 40);
    EXPECT_EQ(m.Value(), 7);
    EXPECT_EQ(m.MasuPtn, 26);
}

TEST(Masu, DescriptionsCarryTheValue) {
    EXPECT_EQ(MasuDescription(Forward, 3), "3進む");
    EXPECT_EQ(MasuDescription(Back, 12), "12戻る");
    EXPECT_EQ(MasuDescription(TrashDeck, 2), "山札を2枚トラッシュ");
    EXPECT_EQ(MasuDescription(Gate, 5), "関所(通過時にSPを5支払う)");
    // The value of SpMinus is a selector, not the amount: 1 reads as minus 2, and 0 means SP drops
    // to zero.
    EXPECT_EQ(MasuDescription(SpMinus, 1), "SPマイナス2");
    EXPECT_EQ(MasuDescription(SpMinus, 0), "SPが0になる");
    EXPECT_EQ(MasuDescription(Plain, 0), "");
    EXPECT_EQ(MasuDescription(None, 0), "");
    EXPECT_EQ(MasuDescription(Secret, 0), ".");
    EXPECT_EQ(MasuDescription(HappyMasu, 0), "しあわせのマス（３進むごとに１ＳＰ増える）");
}

TEST(Masu, OnlyOrdinarySquaresMayBeRewritten) {
    for (std::int16_t k = None; k <= Last; ++k) {
        // None lies inside the loop's range too, so a missing square counts as fixed, just like
        // the start or a warp.
        bool fixed = k == None || k == Start || k == Goal || k == Warp || k == Secret || k == RoomTreasure;
        EXPECT_EQ(CanRewriteMasu(k), !fixed) << "kind " << k;
    }
}

TEST(Masu, PathCodesMirror) {
    EXPECT_EQ(MirrorPath(PathNone), PathNone);
    EXPECT_EQ(MirrorPath(PathBack), PathForward);
    EXPECT_EQ(MirrorPath(PathForward), PathBack);
    EXPECT_EQ(MirrorPath(PathBoth), PathBoth);
    for (int d = 0; d < 4; ++d) {
        // A step and the step in its opposite direction must cancel out, otherwise a neighbour's
        // mirrored code would be read from the wrong side.
        EXPECT_EQ(DirX[d] + DirX[OppositeDir(d)], 0);
        EXPECT_EQ(DirY[d] + DirY[OppositeDir(d)], 0);
    }
}

// ---- the path computation, on a board set up by hand

class MasuPathTest : public ::testing::Test {
  protected:
    BoardGrid Board;
    // The grid is indexed row first, so y comes before x; the tests keep to (x, y) everywhere
    // else.
    Masu& At(int x, int y) { return Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
    void Put(int x, int y, std::int16_t kind = Plain) { At(x, y).SetMasu(kind, 0); }
    // The order is up, down, left, right, the same as the arguments of SetMasuPathDirect.
    std::array<std::int16_t, 4> Codes(int x, int y) {
        return {At(x, y).MasuPath(0), At(x, y).MasuPath(1), At(x, y).MasuPath(2), At(x, y).MasuPath(3)};
    }
    using Codes4 = std::array<std::int16_t, 4>;
};

TEST_F(MasuPathTest, EdgesOfThePlayingAreaHaveNoPassage) {
    Put(1, 1);
    Put(2, 1);
    Put(24, 16);
    Put(24, 15);
    SetMasuPath(Board, 1, 1);
    // The second pair does not touch the first, so it needs a walk of its own.
    SetMasuPath(Board, 24, 16);
    EXPECT_EQ(Codes(1, 1), (Codes4{0, 0, 0, 3}));
    EXPECT_EQ(Codes(2, 1), (Codes4{0, 0, 3, 0}));
    EXPECT_EQ(Codes(24, 16), (Codes4{3, 0, 0, 0}));
    EXPECT_EQ(Codes(24, 15), (Codes4{0, 3, 0, 0}));
}

TEST_F(MasuPathTest, GivenCodesAreKeptAndMirroredByTheNeighbours) {
    // A cross around (5, 5), whose codes are given as up both, down none,
    // left forwards only, right none.
    Put(5, 5);
    Put(5, 4);
    Put(5, 6);
    Put(4, 5);
    Put(6, 5);
    // Up is given, which is what keeps the walk from recomputing this square.
    At(5, 5).SetMasuPathDirect(3, 0, 2, 0);
    // Starts at the upper arm, so the other arms can be reached only through the centre, even
    // where its code is 0: the walk follows adjoining squares, not open passages.
    SetMasuPath(Board, 5, 4);
    EXPECT_EQ(Codes(5, 5), (Codes4{3, 0, 2, 0}));
    EXPECT_TRUE(At(5, 5).Branch);
    EXPECT_EQ(At(5, 6).MasuPath(DirUp), PathNone);    // the passage given as 0 is 0 on both sides
    EXPECT_EQ(At(4, 5).MasuPath(DirRight), PathBack); // 2 on one side faces 1
    EXPECT_EQ(At(6, 5).MasuPath(DirLeft), PathNone);
    EXPECT_EQ(At(5, 4).MasuPath(DirDown), PathBoth);
    // The walk went on through the given square to all of them.
    EXPECT_TRUE(At(5, 6).Visited);
    EXPECT_TRUE(At(6, 5).Visited);
}

TEST_F(MasuPathTest, OnlyTheCodeUpwardsDecidesWhetherCodesAreComputed) {
    Put(3, 3);
    Put(4, 3);
    Put(5, 3);
    // Up unset: recomputed although the other codes were given. Its left
    // neighbour is computed first and mirrors the given 0, so the recomputed
    // square then mirrors that 0 back.
    At(4, 3).SetMasuPathDirect(PathUnset, 0, 0, 0);
    // Up given: the unset codes of the sides stay unset, and the neighbour
    // sees an unset code and takes "both".
    At(5, 3).SetMasuPathDirect(0, PathUnset, PathUnset, PathUnset);
    SetMasuPath(Board, 3, 3);
    EXPECT_EQ(Codes(3, 3), (Codes4{0, 0, 0, 0}));
    // The right side is 3 because (5, 3) still holds an unset code towards this square, and unset
    // counts as open both ways.
    EXPECT_EQ(Codes(4, 3), (Codes4{0, 0, 0, 3}));
    EXPECT_EQ(Codes(5, 3), (Codes4{0, PathUnset, PathUnset, PathUnset}));
}

TEST_F(MasuPathTest, SquaresNotConnectedToTheStartStayUncomputed) {
    Put(2, 2);
    Put(3, 2);
    Put(10, 10); // reachable only by a warp
    SetMasuPath(Board, 2, 2);
    EXPECT_EQ(At(10, 10).MasuPath(DirUp), PathUnset);
    EXPECT_FALSE(At(10, 10).Visited);
    // A second walk from the landing square computes the part that the first one could not reach.
    SetMasuPath(Board, 10, 10);
    EXPECT_EQ(Codes(10, 10), (Codes4{0, 0, 0, 0}));
}

TEST_F(MasuPathTest, ChangingTheKindKeepsThePathCodes) {
    Put(2, 2);
    Put(2, 3);
    SetMasuPath(Board, 2, 2);
    At(2, 2).SetMasu(Mine, 0);
    // Down is still 3 from the walk, so a square can be rewritten afterwards without computing the
    // paths again.
    EXPECT_EQ(Codes(2, 2), (Codes4{0, 3, 0, 0}));
}

TEST_F(MasuPathTest, AFullBoardIsWalkedWithoutTroubleAndStaysTwoWay) {
    for (int y = 1; y <= 16; ++y)
        for (int x = 1; x <= 24; ++x)
            Put(x, y);
    SetMasuPath(Board, 1, 1);
    for (int y = 1; y <= 16; ++y)
        for (int x = 1; x <= 24; ++x) {
            ASSERT_TRUE(At(x, y).Visited);
            EXPECT_EQ(At(x, y).MasuPath(DirUp), y == 1 ? PathNone : PathBoth);
            EXPECT_EQ(At(x, y).MasuPath(DirRight), x == 24 ? PathNone : PathBoth);
        }
    // The ring around the 24 by 16 playing area is never entered, even when every square beside it
    // is filled.
    EXPECT_FALSE(At(0, 0).Visited);
}

TEST_F(MasuPathTest, NothingHappensOutsideThePlayingArea) {
    // Both corners lie in the ring: they are valid grid cells but no valid starting points, so the
    // call must return without marking them.
    SetMasuPath(Board, 0, 0);
    SetMasuPath(Board, 25, 17);
    EXPECT_FALSE(At(0, 0).Visited);
    EXPECT_FALSE(At(25, 17).Visited);
}

} // namespace
} // namespace kestrum
