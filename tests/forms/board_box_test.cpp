/*
 * Loads the real play window through GameHost with the shipped data and checks what the board box
 * and the branch window show and how they answer input. Board tests lay squares or load a map into
 * the Game, draw, grab the widget as an image and compare it pixel by pixel with the picture
 * files; pointer tests send mouse events and read the message panel. The branch window is modal,
 * so its tests register a callback before asking for a direction, and that callback has to close
 * the window for the call to return.
 */
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/game_host.h"
#include "board/board_view.h"
#include "board/forms/picture1.h"
#include "board/laid_board.h"
#include "board/map_file.h"
#include "forms/modal.h"
#include "play/forms/form1.h"
#include "play/forms/form_branch.h"
#include "play/moving.h"
#include "shell/game.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

const std::filesystem::path ImgDir = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data" / "img";

// A file that cannot be read gives a null image of size 0 x 0. Shows would find nothing to compare
// in it and return true, so a test relying on the comparison alone would not notice the loss.
QImage Shipped(const char* name) {
    return QImage(QString::fromStdString((ImgDir / name).string()));
}

// True when the box shows `picture` with its top-left corner at (px, py),
// pixel for pixel, looking only where `use` says.
template <typename Use> bool Shows(const QImage& box, const QImage& picture, int px, int py, Use use) {
    // Pixel values include the alpha byte, which is why callers bring both images to Format_RGB32
    // first. The picture has to fit into the box at (px, py).
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (use(x, y) && box.pixel(px + x, py + y) != picture.pixel(x, y))
                return false;
    return true;
}

class BoardBoxTest : public ::testing::Test {
  protected:
    // The game is bound and the data folder set before LoadWindows, which leaves the box with its
    // pictures loaded. A failed assertion here keeps the test body from running with a null box.
    void SetUp() override {
        host.Bind(g);
        g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
        host.LoadWindows();
        box = host.BoardBox();
        ASSERT_NE(box, nullptr);
    }
    // Declared before g, which is constructed with a reference to it; members are built in this
    // order and destroyed in reverse, so the host outlives the game.
    GameHost host;
    Game g{host};
    // Borrowed from the host in SetUp; the fixture does not delete it.
    Picture1* box = nullptr;
};

// Before any board is drawn the play window's board shows the box's light
// grey all over, as it will around the squares, not a darker area behind it.
TEST(BoardBeforeDrawingTest, IsTheLightGreyOfTheBoardBox) {
    GameHost host;
    Game g(host);
    host.Bind(g);
    g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
    host.LoadWindows();
    Form1* stage = host.StageWindow();
    // grab renders the widget without its having to be shown on screen.
    const QImage shown = stage->grab().toImage();
    // The board area's rectangle is moved into window coordinates, because the grabbed image
    // starts at the window's corner. QRect's corner functions return points inside the rectangle,
    // so the four corners tested below still belong to the board.
    const QRect board(stage->BoardArea->mapTo(stage, QPoint(0, 0)), stage->BoardArea->size());
    for (QPoint p :
         {board.topLeft(), board.topRight(), board.center(), board.bottomLeft(), board.bottomRight()})
        EXPECT_EQ(QColor(shown.pixel(p)), QColor(192, 192, 192)) << p.x() << "," << p.y();
}

TEST_F(BoardBoxTest, SitsInThePlayWindowsBoardAreaAtItsLoadSize) {
    EXPECT_EQ(box->parentWidget(), host.StageWindow()->BoardArea);
    EXPECT_EQ(box->size(), QSize(612, 420));
    EXPECT_EQ(box->Image().pixel(300, 200), qRgb(192, 192, 192));
    for (int ptn = 1; ptn <= 50; ++ptn)
        EXPECT_TRUE(box->HasMasuPicture(ptn)) << "picture " << ptn;
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(box->HasKomaPicture(n)) << "piece " << n;
}

TEST_F(BoardBoxTest, ShowsTheSquaresAndThePieceWithItsTransparency) {
    // Three squares in the first row. Square (x, y) starts at pixel 24 * x - 8, 24 * y - 8, which
    // puts (1, 1) at 16, 16, then (2, 1) at 40, 16 and (3, 1) at 64, 16.
    test::LayBoard(g, {"S+["});
    g.Prog.KomaNo = 3;
    DrawBoard(g);
    PlaceKoma(g, 2, 1);
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage start = Shipped("masu02.bmp").convertToFormat(QImage::Format_RGB32);
    const QImage forward = Shipped("masu04.bmp").convertToFormat(QImage::Format_RGB32);
    const QImage piece = Shipped("koma03.bmp").convertToFormat(QImage::Format_RGB32);
    // Magenta marks the transparent pixels of a piece. The two masks below are complements, so
    // between them they test each pixel of the square under the piece.
    const QRgb key = qRgb(255, 0, 255);
    auto all = [](int, int) { return true; };
    EXPECT_TRUE(Shows(shown, start, 16, 16, all)) << "the start square at pixel 16, 16";
    EXPECT_TRUE(Shows(shown, piece, 40, 16, [&](int x, int y) { return piece.pixel(x, y) != key; }))
        << "the piece's own pixels over square (2, 1)";
    EXPECT_TRUE(Shows(shown, forward, 40, 16, [&](int x, int y) { return piece.pixel(x, y) == key; }))
        << "the square shows through where the piece is transparent";
    // Pixel 68, 44 falls in square (3, 2), which holds nothing on this board, so a piece drawn too
    // large would be seen against the grey.
    EXPECT_EQ(shown.pixel(40 + 28, 16 + 28), qRgb(192, 192, 192))
        << "nothing of the piece outside its 24 x 24";
    EXPECT_TRUE(Shows(shown, Shipped("masu01.bmp").convertToFormat(QImage::Format_RGB32), 64, 16, all))
        << "the square beside keeps its picture under the piece's transparent margin";
}

// The test map holds every square picture; each square shows its own.
TEST_F(BoardBoxTest, EverySquareOfTheTestMapShowsItsOwnPicture) {
    const std::string path = std::string(KESTRUM_SOURCE_DIR) + "/tools/boardview/allkinds.map";
    // The map is read as text first and put on the board only if it has no problems; otherwise the
    // failure message lists them.
    const MapText text = ReadMapFile(path);
    ASSERT_TRUE(text.Ok()) << DescribeMapProblems(path, text.Problems);
    g.Play.StageNo = 3;
    ASSERT_EQ(PutMapOnBoard(g, text, path, false), MapLoad::Loaded);
    DrawBoard(g);
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::set<int> seen;
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x) {
            // The board is indexed row first, and its playing squares count from 1. A picture
            // number of 0 has nothing to compare.
            const int ptn = g.Board[y][x].MasuPtn;
            if (ptn == 0)
                continue;
            seen.insert(ptn);
            // The number is padded to two digits, so picture 7 is read from masu07.bmp.
            const QImage picture =
                Shipped(QString("masu%1.bmp").arg(ptn, 2, 10, QChar('0')).toUtf8().constData())
                    .convertToFormat(QImage::Format_RGB32);
            // Also catches a picture that failed to load, which would otherwise pass the
            // comparison below.
            ASSERT_EQ(picture.size(), QSize(24, 24)) << "picture " << ptn;
            EXPECT_TRUE(Shows(shown, picture, 24 * x - 8, 24 * y - 8, [](int, int) { return true; }))
                << "square (" << x << ", " << y << "), picture " << ptn;
        }
    // Without this count a map that lacked some pictures would still pass, since the loop tests
    // just what it meets.
    EXPECT_EQ(seen.size(), 50u) << "every picture 1..50 is on the test map";
}

// No two square pictures and no two pieces look the same.
TEST(BoardPictures, AreAllDifferent) {
    // Compares each pair once, 1225 pairs for 50 squares and 45 for 10 pieces. All are converted
    // to one format first, so that a difference means different pixels and not different storage.
    // Index a holds picture a + 1, hence the + 1 in the message.
    auto allDifferent = [](const char* stem, int last) {
        std::vector<QImage> pictures;
        for (int n = 1; n <= last; ++n) {
            const QString name = QString("%1%2.bmp").arg(stem).arg(n, 2, 10, QChar('0'));
            pictures.push_back(Shipped(name.toUtf8().constData()).convertToFormat(QImage::Format_RGB32));
            EXPECT_FALSE(pictures.back().isNull()) << name.toStdString();
        }
        for (int a = 0; a < last; ++a)
            for (int b = a + 1; b < last; ++b)
                EXPECT_NE(pictures[a], pictures[b]) << stem << a + 1 << " and " << stem << b + 1;
    };
    allDifferent("masu", 50);
    allDifferent("koma", 10);
}

TEST_F(BoardBoxTest, AClickDescribesTheSquareInTheMessagePanel) {
    test::LayBoard(g, {"S+["});
    // Pixel 44, 20 lies inside square (2, 1), which covers 40 to 63 across and 16 to 39 down.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(44, 20));
    EXPECT_EQ(host.StageWindow()->LabelMsg->text(), "1進む\n進行可能方向：←→");
}

TEST_F(BoardBoxTest, PointingDescribesOnlyWhenTheSettingAsks) {
    test::LayBoard(g, {"S+["});
    // sendEvent delivers the move before it returns, so the label can be read straight afterwards.
    // No button is held, which makes this pointing and not dragging.
    auto moveTo = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), box->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
    };
    moveTo(QPoint(20, 20));
    EXPECT_EQ(host.StageWindow()->LabelMsg->text(), "");
    g.DragInfo = true;
    // Still square (1, 1), so the setting is what makes the difference between the two moves.
    moveTo(QPoint(21, 21));
    EXPECT_EQ(host.StageWindow()->LabelMsg->text(), "ふりだし\n進行可能方向：→");
}

TEST_F(BoardBoxTest, AMissingBackgroundLeavesTheGreyBox) {
    // Puts a picture over pixel 20, 20 first; finding grey there afterwards proves that the box
    // was wiped even though the new background could not be loaded.
    box->DrawMasuPicture(1, 16, 16);
    host.SetBoardBackground("/no/such/picture.bmp");
    EXPECT_EQ(box->Image().pixel(20, 20), qRgb(192, 192, 192)) << "a new background starts a clean box";
    host.SetBoardBackground((ImgDir / "masu33.bmp").string());
    // The same coordinates in box and file: the background starts at the box's top-left corner,
    // not at the 16, 16 where the squares begin.
    EXPECT_EQ(box->Image().pixel(12, 12), Shipped("masu33.bmp").pixel(12, 12));
}

class BranchWindowTest : public BoardBoxTest {};

TEST_F(BranchWindowTest, StandsAtTheLeftQuarterWithOnlyTheAllowedButtons) {
    Form1* stage = host.StageWindow();
    // Away from the screen's corner, so that a branch window placed without regard to the play
    // window's position would miss the expected spot.
    stage->move(100, 80);
    stage->show();
    int answered = -1;
    // Registered before the question is asked, because AskBranchDirection does not return until
    // the window has been answered.
    test::WhenModal(
        [&](QWidget* w) {
            auto* branch = qobject_cast<FormBranch*>(w);
            ASSERT_NE(branch, nullptr);
            EXPECT_EQ(branch->windowTitle(), "分岐点");
            EXPECT_EQ(branch->Label1->text(), "進行方向を選んで下さい");
            // The flags passed to AskBranchDirection, the buttons and the returned direction share
            // one numbering: flags 0 and 3 are true here, so buttons 0 and 3 are enabled, and
            // clicking button 3 returns 3.
            EXPECT_TRUE(branch->CommandDir[0]->isEnabled());
            EXPECT_FALSE(branch->CommandDir[1]->isEnabled());
            EXPECT_FALSE(branch->CommandDir[2]->isEnabled());
            EXPECT_TRUE(branch->CommandDir[3]->isEnabled());
            const QRect form = stage->frameGeometry();
            const QRect mine = branch->frameGeometry();
            // The tolerance of one pixel allows for the integer division of widths and centres.
            EXPECT_NEAR(mine.center().x(), form.left() + form.width() / 4, 1)
                << "its middle at a quarter of the play window";
            EXPECT_NEAR(mine.center().y(), form.center().y(), 1);
            // Escape closes an ordinary QDialog; here the player must not get away without
            // choosing a direction.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(branch, &escape);
            EXPECT_TRUE(branch->isVisible()) << "the window only closes by a direction";
            branch->CommandDir[3]->click();
        },
        stage);
    answered = host.AskBranchDirection({true, false, false, true}, 1);
    EXPECT_EQ(answered, 3);
    EXPECT_FALSE(host.BranchWindow()->isVisible());
    stage->hide();
}

TEST_F(BranchWindowTest, TheArrowKeysPressTheEnabledButtons) {
    Form1* stage = host.StageWindow();
    stage->show();
    test::WhenModal(
        [&](QWidget* w) {
            // Keys go where the player's keys go: to the focused button
            // (which a busy machine may give a moment late).
            QDeadlineTimer focusDeadline(2000);
            // Handles events in slices of up to 10 ms until some widget has the focus or the two
            // seconds are over; the assertion that follows reports a focus that did not come.
            while (!QApplication::focusWidget() && !focusDeadline.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(focused->window(), w);
            QTest::keyClick(focused, Qt::Key_Left); // not allowed: nothing happens
            EXPECT_TRUE(w->isVisible());
            // The focus is looked up again, since the key before may have moved it to another
            // button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            // If the key had no effect, the failure is recorded and the button clicked anyway, so
            // that the modal call ends and the test run does not hang.
            if (w->isVisible()) {
                ADD_FAILURE() << "the down key did not press the down button";
                qobject_cast<FormBranch*>(w)->CommandDir[1]->click();
            }
        },
        stage);
    EXPECT_EQ(host.AskBranchDirection({true, true, false, false}, 2), 1);
    stage->hide();
}

} // namespace
} // namespace kestrum
