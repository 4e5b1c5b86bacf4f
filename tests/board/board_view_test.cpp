/*
 * Drives the painting, describing and mouse functions of the board on a scripted host and checks
 * what that host recorded: paints, pixels, label texts and sounds. Boards are laid from strings
 * with one character for each square, starting at column 1, row 1. Squares are 24 pixels wide and
 * the first begins at pixel 16, so column x starts at 16 + 24 * (x - 1). Logs grow until a test
 * clears them, which is why some tests do so between two steps.
 */
#include "board/board_view.h"

#include <gtest/gtest.h>

#include "board/laid_board.h"
#include "shell/game.h"
#include "support/scripted_host.h"

namespace kestrum {
namespace {

class BoardViewTest : public ::testing::Test {
  protected:
    test::ScriptedHost host;
    Game g{host};

    // The two lines DescribeMasu put into the message panel, as the panel
    // shows them in the end: the description over the ways on.
    std::pair<std::string, std::string> Described() const {
        std::vector<std::string> texts;
        for (const auto& [id, seen] : host.LabelLog)
            if (id.Name == "LabelMsg")
                texts.push_back(seen.Text);
        // A wrong number of changes comes back as text in place of the description, so the failed
        // comparison prints the reason.
        if (texts.size() != 2)
            return {"(" + std::to_string(texts.size()) + " panel changes)", ""};
        const std::string& shown = texts[1];
        const auto cut = shown.find("\r\n");
        // Without a line break, cut is npos and substr takes the whole text, so the first
        // comparison is still valid and the second one catches the case.
        if (texts[0] != shown.substr(0, cut) || cut == std::string::npos)
            return {"(not one over the other)", shown};
        return {texts[0], shown.substr(cut + 2)};
    }
};

TEST_F(BoardViewTest, SquaresArePaintedOnTheirPixels) {
    // The G follows 23 blanks in the sixteenth row: column 24 starts at 16 + 24 * 23 = 568, row 16
    // at 16 + 24 * 15 = 376.
    test::LayBoard(
        g, {"S[", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "                       G"});
    DrawBoard(g);
    EXPECT_EQ(host.BoardPaints,
              (std::vector<std::string>{"masu 2 at 16,16", "masu 1 at 40,16", "masu 3 at 568,376"}));
}

TEST_F(BoardViewTest, PictureZeroIsNeverPainted) {
    DrawMasu(g, 0, 3, 3);
    EXPECT_TRUE(host.BoardPaints.empty());
}

TEST_F(BoardViewTest, MovingThePieceRepaintsOnlyTheSquareItLeaves) {
    test::LayBoard(g, {"S[["});
    g.Prog.KomaNo = 4;
    DrawKoma(g); // first painting: nothing to repaint at (0, 0), which has no square
    host.BoardPaints.clear();
    // The repaint must show picture 5 of the changed square, not the plain picture 1 that was
    // there when the piece was drawn.
    g.Board[1][1].SetMasu(MasuKind::Forward, 2); // changed while the piece stands on it
    MoveKomaPicture(g, 2, 1);
    EXPECT_EQ(host.BoardPaints, (std::vector<std::string>{"masu 5 at 16,16", "koma 4 at 40,16", "refresh"}));
    EXPECT_EQ(g.KomaDrawnAt, (std::array<std::int16_t, 2>{2, 1}));
}

TEST_F(BoardViewTest, PlacingThePieceForgetsFacingAndPit) {
    test::LayBoard(g, {"S[["});
    g.Play.StepDX = 1;
    g.Play.InPit = true;
    PlaceKoma(g, 3, 1);
    EXPECT_EQ(g.Play.KomaX, 3);
    EXPECT_EQ(g.Play.StepDX, 0);
    EXPECT_FALSE(g.Play.InPit);
    EXPECT_EQ((host.BoardPixels[{64, 16}]), "koma 1");
}

TEST_F(BoardViewTest, DescribesTheSquareUnderThePoint) {
    test::LayBoard(g, {"S+["});
    DescribeMasu(g, 44.0, 20.0);
    EXPECT_EQ(Described(), std::make_pair(std::string("1進む"), std::string("進行可能方向：←→")));
}

TEST_F(BoardViewTest, PixelTwentyIsSquareOneAndFifteenTheRing) {
    test::LayBoard(g, {"S["});
    DescribeMasu(g, 20, 20);
    EXPECT_EQ(Described(), std::make_pair(std::string("ふりだし"), std::string("進行可能方向：→")));
    host.LabelLog.clear();
    DescribeMasu(g, 15, 15);
    EXPECT_EQ(Described(), std::make_pair(std::string(""), std::string("進行可能方向：")));
}

TEST_F(BoardViewTest, PointsBeyondTheLastColumnOrRowAreIgnored) {
    test::LayBoard(g, {"S["});
    // The first pixels past the board: 16 + 24 * 24 = 592 across and 16 + 24 * 16 = 400 down. A
    // ring square as wide as the others would start at -8, so -9 lies outside that too.
    DescribeMasu(g, 592, 20);
    DescribeMasu(g, 20, 400);
    DescribeMasu(g, -9, 20);
    EXPECT_TRUE(host.LabelLog.empty());
    DescribeMasu(g, 591.9, 399.9);
    EXPECT_EQ(host.LabelLog.size(), 2u) << "square (24, 16) is still on the board";
}

TEST_F(BoardViewTest, APlainSquareShowsOnlyItsWays) {
    test::LayBoard(g, {"[[["});
    DescribeMasu(g, 40, 16);
    EXPECT_EQ(Described(), std::make_pair(std::string(""), std::string("進行可能方向：←→")));
}

TEST_F(BoardViewTest, APressDescribesAndAMoveOnlyWhenAsked) {
    test::LayBoard(g, {"S["});
    Picture1MouseMove(g, 20, 20);
    EXPECT_TRUE(host.LabelLog.empty());
    g.DragInfo = true;
    Picture1MouseMove(g, 20, 20);
    EXPECT_EQ(Described().first, "ふりだし");
    host.LabelLog.clear();
    Picture1MouseDown(g, 44, 20);
    EXPECT_EQ(Described().second, "進行可能方向：←");
}

TEST_F(BoardViewTest, PickModeClearsOnlyASquareThatMayBeRewritten) {
    test::LayBoard(g, {"S+G"});
    g.Play.BoardPickMode = true;
    // Three presses that must be refused without ending pick mode, so that the fourth, on the
    // forward square in column 2, still finds it on.
    Picture1MouseDown(g, 70, 20); // the goal
    Picture1MouseDown(g, 5, 5);   // outside the playing area
    Picture1MouseDown(g, 20, 44); // a cell without a square
    EXPECT_TRUE(g.Play.BoardPickMode);
    // The board is indexed row first: the press at (20, 44) fell on column 1, row 2.
    EXPECT_FALSE(g.Board[2][1].Exists()) << "no square is built out of nothing";
    EXPECT_TRUE(host.BoardPaints.empty());
    Picture1MouseDown(g, 44, 20);
    EXPECT_FALSE(g.Play.BoardPickMode);
    EXPECT_EQ(g.Board[1][2].Kind(), MasuKind::Plain);
    EXPECT_EQ(host.Sounds, (std::vector<int>{2}));
    EXPECT_EQ((host.BoardPixels[{40, 16}]), "masu 1");
}

} // namespace
} // namespace kestrum
