// The play field and the centre as their windows grow: the board and the map
// at a whole zoom, the column and the texts in proportion, every part inside
// the client; and a window of the loop never opening off the screen.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "board/forms/picture1.h"
#include "centre/centre.h"
#include "centre/forms/form0.h"
#include "forms/modal.h"
#include "play/forms/form1.h"
#include "play/forms/form1_column.h"
#include "shell/control_names.h"
#include "shell/forms/form_config.h"
#include "shell/forms/qt_helpers.h"
#include "shell/game.h"

namespace kestrum {
namespace {

struct PlacesCase {
    double Percent;     // the client's size, in percent of the design
    double DevicePixel; // the screen's scale factor
    double BoardZoom;   // logical pixels per board pixel
};

// The parts of the play field at each size: inside the client, side by side,
// and the board whole in its area at whole device pixels.
TEST(PlayFieldPlacesTest, HoldTheirLayoutAtEveryScale) {
    for (const PlacesCase& c : {PlacesCase{100, 1, 1}, PlacesCase{150, 1, 1}, PlacesCase{200, 1, 2},
                                PlacesCase{300, 1, 3}, PlacesCase{100, 2, 1}, PlacesCase{50, 2, 0.5},
                                PlacesCase{150, 1.5, 2 / 1.5}, PlacesCase{468, 1, 4}}) {
        const QSize client(static_cast<int>(Form1::DesignSize.width() * c.Percent / 100),
                           static_cast<int>(Form1::DesignSize.height() * c.Percent / 100));
        const Form1::Places at = Form1::PlaceParts(client, c.DevicePixel);
        const QRect all(QPoint(0, 0), client);
        SCOPED_TRACE(testing::Message() << c.Percent << "% at " << c.DevicePixel);
        EXPECT_NEAR(at.Scale, c.Percent / 100, 0.01);
        EXPECT_DOUBLE_EQ(at.BoardZoom, c.BoardZoom);
        for (const QRect& part : {at.BoardArea, at.Message, at.Column})
            EXPECT_TRUE(all.contains(part));
        EXPECT_FALSE(at.BoardArea.intersects(at.Message));
        EXPECT_FALSE(at.BoardArea.intersects(at.Column));
        EXPECT_FALSE(at.Message.intersects(at.Column));
        EXPECT_LT(at.BoardArea.bottom(), at.Message.top());
        EXPECT_LT(at.BoardArea.right(), at.Column.left());
        EXPECT_TRUE(QRect(QPoint(0, 0), at.BoardArea.size()).contains(at.Board)) << "the board is not cut";
        EXPECT_EQ(at.Board.size(), QSize(qRound(612 * c.BoardZoom), qRound(420 * c.BoardZoom)));
        EXPECT_NEAR(at.Column.width(), 196 * at.Scale, 1);
    }
}

// Gives a main window's client the size, as the player's drag does.
void ResizeClient(QMainWindow* w, QSize client) {
    w->show();
    w->resize(client + QSize(0, w->menuBar()->sizeHint().height()));
    QApplication::processEvents();
    ASSERT_EQ(w->centralWidget()->size(), client);
}

// 1920 x 1080 at 200 % leaves about 470 logical pixels for the client: the
// message panel gives room so that the board still shows two device pixels a
// pixel, not one.
TEST(PlayFieldPlacesTest, ALowScreenKeepsTheBoardAtItsZoom) {
    const Form1::Places at = Form1::PlaceParts(QSize(820, 470), 2);
    EXPECT_DOUBLE_EQ(at.BoardZoom, 1);
    EXPECT_GE(at.BoardArea.height(), 420);
    EXPECT_GE(at.Message.height(), 30) << "two lines still show";
    EXPECT_LE(at.Message.bottom(), 470);
}

class ScaledWindowsTest : public ::testing::Test {
  protected:
    ScaledWindowsTest() {
        g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
        host.Bind(g);
        host.LoadWindows();
        stage = host.StageWindow();
        centre = host.CentreWindow();
    }
    GameHost host;
    Game g{host};
    Form1* stage = nullptr;
    Form0* centre = nullptr;
};

// The real window at 100 %, 150 % and 200 %: the board box at its zoom in
// the middle of its area, and the column's controls all inside the column
// and as much larger as the window.
TEST_F(ScaledWindowsTest, ThePlayFieldFollowsItsWindow) {
    const Form1Column& c = *stage->Controls;
    const int buttonAtDesign = c.CommandDice->height();
    const int handAtDesign = c.LabelHand[0]->height();
    const double pointsAtDesign = c.LabelTurn->font().pointSizeF();
    for (const double percent : {100.0, 150.0, 200.0}) {
        SCOPED_TRACE(percent);
        ResizeClient(stage, QSize(static_cast<int>(Form1::DesignSize.width() * percent / 100),
                                  static_cast<int>(Form1::DesignSize.height() * percent / 100)));
        Picture1* board = host.BoardBox();
        EXPECT_DOUBLE_EQ(board->Zoom(), percent >= 200 ? 2 : 1);
        EXPECT_TRUE(QRect(QPoint(0, 0), stage->BoardArea->size()).contains(board->geometry()));
        const QRect column(QPoint(0, 0), stage->Column->size());
        for (QWidget* w : {static_cast<QWidget*>(c.LabelTurn), static_cast<QWidget*>(c.CommandDice),
                           static_cast<QWidget*>(c.LabelHand[5]), static_cast<QWidget*>(c.CommandViewTrash)})
            EXPECT_TRUE(column.contains(QRect(w->mapTo(stage->Column, QPoint(0, 0)), w->size())))
                << w->objectName().toStdString();
        EXPECT_NEAR(c.CommandDice->height(), buttonAtDesign * percent / 100, 1);
        EXPECT_NEAR(c.LabelHand[0]->height(), handAtDesign * percent / 100, 1);
        EXPECT_NEAR(c.LabelTurn->font().pointSizeF(), pointsAtDesign * percent / 100, 0.1);
    }
}

// The zoomed board shows each of its pixels as a whole block: never blurred.
TEST_F(ScaledWindowsTest, TheZoomedBoardShowsEveryPixelWhole) {
    ResizeClient(stage, Form1::DesignSize * 2);
    Picture1* board = host.BoardBox();
    ASSERT_DOUBLE_EQ(board->Zoom(), 2);
    EXPECT_EQ(board->size(), QSize(1224, 840));
    board->SetBackground("");
    board->DrawMasuPicture(2, 24, 24);
    const QImage drawn = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Each board pixel is a block of two by two.
    for (int y = 48; y < 96; y += 2)
        for (int x = 48; x < 96; x += 2) {
            const QRgb p = drawn.pixel(x, y);
            EXPECT_EQ(drawn.pixel(x + 1, y), p);
            EXPECT_EQ(drawn.pixel(x, y + 1), p);
            EXPECT_EQ(drawn.pixel(x + 1, y + 1), p);
        }
    EXPECT_EQ(drawn.pixel(60, 60), board->Image().pixel(30, 30));
}

TEST_F(ScaledWindowsTest, TheCentreMapFollowsItsWindowAtAWholeZoom) {
    for (const double percent : {100.0, 150.0, 200.0}) {
        SCOPED_TRACE(percent);
        ResizeClient(centre, QSize(static_cast<int>(Form0::ClientWidth * percent / 100),
                                   static_cast<int>(Form0::ClientHeight * percent / 100)));
        PictureMap* map = centre->PictureMap;
        EXPECT_DOUBLE_EQ(map->Zoom(), percent >= 200 ? 2 : 1);
        EXPECT_NEAR(map->width(), MapWidth * percent / 100, 1);
        const QRect client(QPoint(0, 0), centre->Client->size());
        for (QWidget* w : {static_cast<QWidget*>(map), static_cast<QWidget*>(centre->LabelGuide),
                           static_cast<QWidget*>(centre->LabelFuku)})
            EXPECT_TRUE(client.contains(w->geometry())) << w->objectName().toStdString();
        // The guide line names the place under the pointer, at any zoom.
        const QPointF at(map->OnScreen(QPointF(150, 210)));
        QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(map, &move);
        EXPECT_EQ(centre->LabelGuide->text(), "インフォメーション");
    }
}

// A centre wider or taller than its design in proportion (maximised on a
// wide screen) sits in the middle of its window, not at its left or top.
TEST_F(ScaledWindowsTest, TheCentreSitsInTheMiddleOfAWindowOfAnotherShape) {
    const struct {
        QSize Client;
        bool Wide;
    } cases[] = {{{Form0::ClientWidth * 2, Form0::ClientHeight}, true},
                 {{Form0::ClientWidth, Form0::ClientHeight * 2}, false},
                 {{Form0::ClientWidth * 3, Form0::ClientHeight * 2}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Client.width());
        ResizeClient(centre, c.Client);
        QRect content;
        for (QWidget* w : centre->Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden())
                content |= w->geometry();
        const int left = content.left();
        const int right = c.Client.width() - 1 - content.right();
        const int top = content.top();
        const int bottom = c.Client.height() - 1 - content.bottom();
        if (c.Wide) {
            EXPECT_GT(left, Form0::ClientWidth / 4);
            EXPECT_NEAR(left, right, Form0::ClientWidth / 20);
        } else {
            EXPECT_GT(top, Form0::ClientHeight / 4);
            EXPECT_NEAR(top, bottom, Form0::ClientHeight / 20);
        }
    }
}

// The play field and the centre open at the player's setting, inside the
// screen whatever the setting asks.
TEST_F(ScaledWindowsTest, TheMainWindowsOpenAtTheSettingAndInsideTheScreen) {
    const QRect area = stage->screen()->availableGeometry();
    for (const std::int16_t percent :
         {std::int16_t(100), std::int16_t(150), std::int16_t(300), std::int16_t(0)}) {
        SCOPED_TRACE(percent);
        g.WindowZoom = percent;
        for (QMainWindow* w : {static_cast<QMainWindow*>(stage), static_cast<QMainWindow*>(centre)}) {
            if (w == stage)
                stage->PrepareToShow();
            else
                centre->PrepareToShow();
            EXPECT_TRUE(area.contains(QRect(w->pos(), w->size() + WindowFrameExtra(w))))
                << w->objectName().toStdString();
        }
        // At 100 % on a screen that has room (the 1920 x 1080 at 150 % and the
        // 4K runs), the play field's client is its design size. (The window is not shown, so its own size
        // says it: its client has not been laid out yet.)
        const QSize menu(0, stage->menuBar()->sizeHint().height());
        const QSize client = stage->size() - menu;
        const QSize whole = Form1::DesignSize + menu + WindowFrameExtra(stage);
        if (percent == 100 && area.width() >= whole.width() && area.height() >= whole.height()) {
            EXPECT_EQ(client, Form1::DesignSize);
        }
    }
}

} // namespace
} // namespace kestrum

namespace kestrum {
namespace {

// 環境設定 offers the sizes and hands the one chosen back.
TEST_F(ScaledWindowsTest, TheSettingsWindowOffersTheWindowSizes) {
    FormConfig* form = host.ConfigForm();
    ConfigWindow shown;
    shown.WaitText = "5";
    shown.WindowZoom = 150;
    std::optional<ConfigWindow> answer;
    QStringList offered;
    QString before;
    test::WhenModal([&](QWidget*) {
        for (int i = 0; i < form->ComboZoom->count(); ++i)
            offered << form->ComboZoom->itemText(i);
        before = form->ComboZoom->currentText();
        form->ComboZoom->setCurrentIndex(form->ComboZoom->findData(300));
        form->Command1->click();
    });
    answer = host.ShowConfigWindow(shown);
    ASSERT_TRUE(answer);
    EXPECT_EQ(offered, (QStringList{"自動", "100 %", "125 %", "150 %", "175 %", "200 %", "250 %", "300 %"}));
    EXPECT_EQ(before, "150 %");
    EXPECT_EQ(answer->WindowZoom, 300);
    EXPECT_EQ(form->Label1->text(), "ウェイト（数値が大きいほど動きの間が長い）");
}

} // namespace
} // namespace kestrum

namespace kestrum {
namespace {

// Every label the rules write says what it is before its text.
TEST_F(ScaledWindowsTest, TheLabelsTheRulesWriteHaveSpokenNames) {
    host.SetLabel({Control::LabelSP}, " 2SP", std::nullopt, std::nullopt);
    host.SetLabel({Control::LabelHand, 2}, "普通のサイコロ", std::nullopt, std::nullopt);
    host.SetLabel({Control::LabelMsg}, "「目潰し」を使った！", std::nullopt, std::nullopt);
    host.SetLabel({Control::LabelYen}, " 800", std::nullopt, std::nullopt);
    const Form1Column& c = *stage->Controls;
    EXPECT_EQ(c.LabelSP->accessibleName(), "SP  2SP");
    EXPECT_EQ(c.LabelHand[2]->accessibleName(), "手札 3 普通のサイコロ");
    EXPECT_EQ(stage->LabelMsg->accessibleName(), "メッセージ 「目潰し」を使った！");
    EXPECT_EQ(centre->LabelYen->accessibleName(), "所持金  800");
    // Every label of the column has a name for the screen reader, written or
    // not (a heading's is its text).
    c.RegisterLabels([](const ControlId& id, QLabel* label) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(read, nullptr);
        EXPECT_FALSE(read->text(QAccessible::Name).isEmpty()) << id.ToString();
    });
}

} // namespace
} // namespace kestrum

namespace kestrum {
namespace {

// The centre map reads as its twelve places, each a button with its name and
// its rectangle; the place the keys frame is the focused one, and a press
// enters the place.
TEST_F(ScaledWindowsTest, TheCentreMapReadsAsItsTwelvePlaces) {
    ResizeClient(centre, Form0::DesignSize * 3 / 2);
    PictureMap* map = centre->PictureMap;
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(map);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), "Kestrumセンターの地図");
    ASSERT_EQ(read->childCount(), 12);
    QStringList names;
    for (int i = 0; i < read->childCount(); ++i) {
        QAccessibleInterface* place = read->child(i);
        ASSERT_NE(place, nullptr);
        names << place->text(QAccessible::Name);
        EXPECT_EQ(place->role(), QAccessible::Button);
        EXPECT_EQ(place->parent(), read);
        EXPECT_EQ(read->indexOfChild(place), i);
        EXPECT_FALSE(place->rect().isEmpty());
        EXPECT_TRUE(read->rect().contains(place->rect())) << place->text(QAccessible::Name).toStdString();
        ASSERT_NE(place->actionInterface(), nullptr);
        EXPECT_TRUE(
            place->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // In reading order, the order of Tab: by their tops, then from the left.
    EXPECT_EQ(names, (QStringList{"福引所", "みんなの広場", "トイレ", "ポイント交換所", "？",
                                  "買取カウンター", "ショップ", "すごろく場入口", "パソコンルーム",
                                  "インフォメーション", "出口（ゲーム中断）", "掲示板"}));
    // The place under a point of the screen.
    const QPoint onShop = map->mapToGlobal(map->OnScreen(QPointF(30, 200)));
    ASSERT_NE(read->childAt(onShop.x(), onShop.y()), nullptr);
    EXPECT_EQ(read->childAt(onShop.x(), onShop.y())->text(QAccessible::Name), "ショップ");

    // The focus follows Tab and the arrows: the place framed is the map's
    // focused child, the one the screen reader asks for when told the focus
    // moved.
    centre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(centre));
    map->setFocus();
    ASSERT_TRUE(map->hasFocus());
    EXPECT_EQ(read->focusChild(), nullptr) << "no place is framed yet";
    QStringList tabbed;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(map, Qt::Key_Tab);
        tabbed << centre->LabelGuide->text();
    }
    EXPECT_EQ(tabbed, names);
    QStringList arrowed;
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down}) {
        QTest::keyClick(map, key);
        QAccessibleInterface* focused = read->focusChild();
        ASSERT_NE(focused, nullptr);
        arrowed << focused->text(QAccessible::Name);
        EXPECT_EQ(focused->text(QAccessible::Name), centre->LabelGuide->text());
        for (int i = 0; i < read->childCount(); ++i)
            EXPECT_EQ(read->child(i)->state().focused, read->child(i) == focused) << i;
    }
    EXPECT_EQ(arrowed, (QStringList{"パソコンルーム", "？", "みんなの広場", "すごろく場入口"}));
    map->clearFocus();
    EXPECT_EQ(read->focusChild(), nullptr) << "the map left, no place is focused";

    // A press on the exit enters it: the question of quitting comes.
    const int exit = static_cast<int>(names.indexOf("出口（ゲーム中断）"));
    test::ClickWhenModal("はい", centre);
    read->child(exit)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(g.GameMode, -1);
    EXPECT_FALSE(centre->isVisible());
}

} // namespace
} // namespace kestrum

namespace kestrum {
namespace {

// The menu bars are the desktop's: their font and height stay as they are
// however large the window and its zoom grow.
TEST_F(ScaledWindowsTest, TheMenuBarsKeepTheDesktopsSize) {
    for (QMainWindow* w : {static_cast<QMainWindow*>(stage), static_cast<QMainWindow*>(centre)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QSize design = w->centralWidget()->size();
        ResizeClient(w, design);
        const int height = w->menuBar()->height();
        for (const int times : {2, 4}) {
            ResizeClient(w, design * times);
            EXPECT_EQ(w->menuBar()->font(), QApplication::font(w->menuBar()));
            EXPECT_EQ(w->menuBar()->height(), height) << times;
        }
        w->hide();
    }
}

} // namespace
} // namespace kestrum

namespace kestrum {
namespace {

// Where a modal window stands when it is answered, its frame included.
QRect OuterRect(const QWidget* w) {
    return QRect(w->pos(), w->size() + WindowFrameExtra(w));
}

// The result and the dice window, the widest with nine dice, open over the
// play field at every size it may have, and inside the screen.
TEST_F(ScaledWindowsTest, TheResultAndTheDiceOpenInsideTheScreen) {
    const QRect area = stage->screen()->availableGeometry();
    DiceRoll nine;
    nine.Num = 9;
    nine.StatusText = "9D6";
    nine.Frames = {std::vector<std::string>(9, "6")};
    nine.ResultValue = 54;
    nine.Result = " 54";
    nine.WaitUnitMs = 1;
    StageResult result;
    result.Title = "すごろく場１ クリア！";
    result.Total = " 185円";
    for (const std::int16_t percent :
         {std::int16_t(100), std::int16_t(150), std::int16_t(200), std::int16_t(300), std::int16_t(0)}) {
        SCOPED_TRACE(percent);
        g.WindowZoom = percent;
        stage->PrepareToShow();
        stage->show();
        QRect resultAt, diceAt;
        test::WhenModal([&](QWidget* w) {
            resultAt = OuterRect(w);
            w->close();
        });
        host.ShowStageResult(result);
        test::WhenModal([&](QWidget* w) {
            diceAt = OuterRect(w);
            w->close(); // rolls
            w->close(); // and goes
        });
        host.ShowDiceRoll(nine);
        for (const QRect& at : {resultAt, diceAt}) {
            EXPECT_TRUE(area.contains(at))
                << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
            EXPECT_TRUE(stage->frameGeometry().contains(at.center())) << "over the play field";
        }
        stage->hide();
    }
}

} // namespace
} // namespace kestrum

namespace kestrum {
namespace {

// On a 4K screen at 100 % the play field maximised gives the board two
// screen pixels a pixel or more. (The suite runs this on such a screen; on a
// smaller one there is nothing to see.)
TEST_F(ScaledWindowsTest, MaximisedOnA4kScreenThePlayFieldShowsTheBoardAtTwiceOrMore) {
    const QRect area = stage->screen()->availableGeometry();
    if (area.width() * stage->devicePixelRatioF() < 3840 || area.height() * stage->devicePixelRatioF() < 2000)
        GTEST_SKIP() << "the screen is smaller than 4K";
    stage->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage->centralWidget()->width() > area.width() / 2; }))
        << "the window system maximised it";
    ASSERT_TRUE(stage->windowState() & Qt::WindowMaximized);
    EXPECT_GE(host.BoardBox()->Zoom() * stage->devicePixelRatioF(), 2);
    EXPECT_TRUE(QRect(QPoint(0, 0), stage->BoardArea->size()).contains(host.BoardBox()->geometry()));
    stage->showNormal();
    stage->hide();
}

} // namespace
} // namespace kestrum
