#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "app/game_host.h"
#include "board/forms/form_stage_sel.h"
#include "centre/centre.h"
#include "centre/forms/form0.h"
#include "centre/forms/form_shop.h"
#include "forms/modal.h"
#include "shell/game.h"

namespace kestrum {
namespace {

using test::ClickWhenModal;

// The pointer moving over a widget to (x, y), as the window system tells it.
void MoveTo(QWidget* w, QPoint at) {
    // No button is held in this event, and it goes straight to the widget, so the real pointer is
    // not moved. A widget receives such moves from the window system only with mouse tracking on,
    // which this shortcut does not test.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Gives each test its own host, game and loaded windows. The centre pointer is fetched only after
// LoadWindows.
class CentreWindowsTest : public ::testing::Test {
  protected:
    CentreWindowsTest() {
        g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
        host.Bind(g);
        host.LoadWindows();
        centre = host.CentreWindow();
    }
    GameHost host;
    // Must stay below `host`: members are built in the order they are declared, and the game takes
    // the host in its constructor. It is also destroyed before the host.
    Game g{host};
    Form0* centre = nullptr;
};

TEST_F(CentreWindowsTest, TheMapNamesThePlaceUnderThePointer) {
    ASSERT_TRUE(centre->PictureMap->HasPicture());
    EXPECT_EQ(centre->PictureMap->size(), QSize(324, 260));
    const QImage shot = centre->PictureMap->grab().toImage();
    EXPECT_NE(shot.pixelColor(30, 20), shot.pixelColor(80, 20)) << "the map is painted";

    MoveTo(centre->PictureMap, centre->PictureMap->OnScreen(QPointF(150, 210)));
    EXPECT_EQ(centre->LabelGuide->text(), "インフォメーション");
    MoveTo(centre->PictureMap, centre->PictureMap->OnScreen(QPointF(63, 47)));
    EXPECT_EQ(centre->LabelGuide->text(), "福引所");
    MoveTo(centre->PictureMap, centre->PictureMap->OnScreen(QPointF(64, 47)));
    EXPECT_EQ(centre->LabelGuide->text(), "");
}

TEST_F(CentreWindowsTest, ClicksOnTheMapReachThePlacesAndTheLabels) {
    g.Prog.Money = 800;
    g.Prog.Points = 12;
    g.Prog.FukuTickets = 3;
    // A right click does nothing, not even the labels.
    QTest::mouseClick(centre->PictureMap, Qt::RightButton, {},
                      centre->PictureMap->OnScreen(QPointF(240, 250)));
    EXPECT_EQ(centre->LabelYen->text(), "");
    QTest::mouseClick(centre->PictureMap, Qt::LeftButton, {},
                      centre->PictureMap->OnScreen(QPointF(240, 250)));
    EXPECT_EQ(centre->LabelYen->text(), " 800");
    EXPECT_EQ(centre->LabelPoint->text(), " 12");
    EXPECT_EQ(centre->LabelFuku->text(), " 3");
    EXPECT_EQ(centre->LabelPoint->palette().color(QPalette::Window), QColor(128, 255, 255));

    // The exit asks; Yes ends the game and hides the centre.
    QTimer::singleShot(0, [&] {
        ClickWhenModal("はい", centre);
        QTest::mouseClick(centre->PictureMap, Qt::LeftButton, {},
                          centre->PictureMap->OnScreen(QPointF(160, 240)));
    });
    host.ShowCentreModal();
    EXPECT_EQ(g.GameMode, -1);
    EXPECT_FALSE(centre->isVisible());
}

struct CentreKeysCase {
    const char* Name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
    int Place;
    const char* Guide;
};

void PrintTo(const CentreKeysCase& c, std::ostream* os) {
    *os << c.Name;
}

class CentreKeysTest : public CentreWindowsTest, public ::testing::WithParamInterface<CentreKeysCase> {
  protected:
    // Runs `keys` in the centre shown as the mode loop shows it, with the
    // keyboard in its map, then hides it.
    void InTheCentre(const std::function<void()>& keys) {
        QTimer::singleShot(0, [&] {
            centre->activateWindow(); // the window manager's part
            ASSERT_TRUE(QTest::qWaitForWindowActive(centre));
            EXPECT_EQ(QApplication::focusWidget(), centre->PictureMap) << "the map takes the focus";
            keys();
            centre->hide();
        });
        host.ShowCentreModal();
    }
};

constexpr Qt::KeyboardModifiers NoMod = Qt::NoModifier;

// The keys into the widget that has the focus: Tab and Shift+Tab go round
// the places in reading order (by their tops, then from the left), the
// arrows to the nearest place that way, the first key of either to the
// first place; the guide line names the place in focus.
TEST_P(CentreKeysTest, TabAndTheArrowsMoveOverThePlaces) {
    const CentreKeysCase& c = GetParam();
    InTheCentre([&] {
        for (const auto& [key, modifiers] : c.Keys)
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        EXPECT_EQ(centre->PictureMap->FocusPlace(), c.Place);
        EXPECT_EQ(centre->LabelGuide->text(), c.Guide);
        EXPECT_EQ(QApplication::focusWidget(), centre->PictureMap) << "Tab stays on the map";
    });
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CentreKeysTest,
    ::testing::Values(
        CentreKeysCase{"TabGoesToTheFirst", {{Qt::Key_Tab, NoMod}}, 1, "福引所"},
        CentreKeysCase{
            "TabsInReadingOrder",
            {{Qt::Key_Tab, NoMod}, {Qt::Key_Tab, NoMod}, {Qt::Key_Tab, NoMod}, {Qt::Key_Tab, NoMod}},
            2,
            "ポイント交換所"},
        CentreKeysCase{"ShiftTabGoesToTheLast", {{Qt::Key_Tab, Qt::ShiftModifier}}, 7, "掲示板"},
        CentreKeysCase{"ShiftTabGoesBack",
                       {{Qt::Key_Tab, NoMod}, {Qt::Key_Tab, NoMod}, {Qt::Key_Tab, Qt::ShiftModifier}},
                       1,
                       "福引所"},
        CentreKeysCase{"AnArrowGoesToTheFirst", {{Qt::Key_Up, NoMod}}, 1, "福引所"},
        CentreKeysCase{
            "DownTheLeftColumn",
            {{Qt::Key_Down, NoMod}, {Qt::Key_Down, NoMod}, {Qt::Key_Down, NoMod}, {Qt::Key_Down, NoMod}},
            3,
            "ショップ"},
        CentreKeysCase{
            "RightToTheNearest", {{Qt::Key_Down, NoMod}, {Qt::Key_Right, NoMod}}, 4, "みんなの広場"},
        CentreKeysCase{"NothingFurtherLeft", {{Qt::Key_Down, NoMod}, {Qt::Key_Left, NoMod}}, 1, "福引所"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Enter, the keypad's Enter or Space enters the place in focus, as a left
// click on it: the exit asks whether to stop, and No (Escape) stays.
TEST_F(CentreKeysTest, EnterOrSpaceEntersThePlaceInFocus) {
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QString asked;
        InTheCentre([&] {
            // The map keeps its place from the last display: on to the exit.
            for (int i = 0; i < PlaceCount && centre->LabelGuide->text() != "出口（ゲーム中断）"; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_EQ(centre->PictureMap->FocusPlace(), static_cast<int>(Place::Exit));
            test::WhenModal([&](QWidget* box) {
                asked = box->findChild<QLabel*>("qt_msgbox_label")->text();
                QTest::keyClick(box, Qt::Key_Escape);
            });
            QTest::keyClick(QApplication::focusWidget(), enter);
        });
        EXPECT_EQ(asked, "ゲームを中断しますか？") << enter;
        EXPECT_EQ(g.GameMode, 0) << enter;
    }
}

TEST_F(CentreWindowsTest, TheShopWindowHandsBackEachPress) {
    ShopWindow shop;
    shop.Label1 = "店主「いらっしゃい。何を買うのかな？」";
    shop.Label2 = "所持金 1000円";
    shop.List1 = {"拡張パック第1弾 Departure(100円)", "スターター(800円)", "普通のコマ(50円)"};
    FormShop* form = host.ShopWindowForm();
    QTimer::singleShot(0, [&] {
        form->List1->setCurrentRow(1);
        form->Command1->click();
    });
    ShopAnswer a = host.AskShop(shop);
    EXPECT_EQ(a.Button, ShopButton::Buy);
    EXPECT_EQ(a.Selected, 1);
    EXPECT_TRUE(form->isVisible()) << "the shop stays open after a purchase";
    EXPECT_EQ(form->Label2->text(), "所持金 1000円");
    EXPECT_EQ(form->List1->count(), 3);

    // The same list again keeps the selection; a press of "見る(&V)".
    QTimer::singleShot(0, [&] { form->Command3->click(); });
    a = host.AskShop(shop);
    EXPECT_EQ(a.Button, ShopButton::View);
    EXPECT_EQ(a.Selected, 1);

    shop.List1.pop_back();
    QTimer::singleShot(0, [&] { form->Command2->click(); });
    a = host.AskShop(shop);
    EXPECT_EQ(a.Button, ShopButton::Quit);
    EXPECT_EQ(form->List1->count(), 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Command1->text(), "買う(&B)");
}

TEST_F(CentreWindowsTest, EnterOnTheShopListBuysNothing) {
    ShopWindow shop;
    shop.List1 = {"スターター(800円)", "普通のコマ(50円)"};
    FormShop* form = host.ShopWindowForm();
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->List1->setFocus();
        form->List1->setCurrentRow(0);
        // No button looks like the one Enter would press.
        for (const QPushButton* button : {form->Command1, form->Command2, form->Command3})
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        QTest::keyClick(form->List1, Qt::Key_Return);
        QTest::keyClick(form->List1, Qt::Key_Enter);
        // The first press that answers is the one handed back.
        QTest::keyClick(form, Qt::Key_V, Qt::AltModifier);
    });
    ShopAnswer a = host.AskShop(shop);
    EXPECT_EQ(a.Button, ShopButton::View);
    // Alt+B is the purchase, on purpose.
    QTimer::singleShot(0, [&] { QTest::keyClick(form, Qt::Key_B, Qt::AltModifier); });
    a = host.AskShop(shop);
    EXPECT_EQ(a.Button, ShopButton::Buy);
    EXPECT_EQ(a.Selected, 0);
    QTimer::singleShot(0, [&] { QTest::keyClick(form, Qt::Key_Escape); });
    a = host.AskShop(shop);
    EXPECT_EQ(a.Button, ShopButton::Quit);
}

TEST_F(CentreWindowsTest, TheStageEntranceShowsTheStageAndHandsBackTheLists) {
    StageSelWindow w;
    w.StageName = "古の宮殿";
    w.Back = {255, 255, 192};
    w.Fore = {0, 0, 0};
    w.DeckSize = "(40枚デッキ)";
    w.Combo1 = {"いつもの", "もうひとつ"};
    w.Combo1Selected = 1;
    w.Combo2Visible = true;
    w.Combo2 = {"NORMAL", "RAM", "RAM 2nd"};
    w.Cleared = true;
    FormStageSel* form = host.StageSelWindowForm();
    QTimer::singleShot(0, [&] {
        // Index 2 is "RAM 2nd". The first list is left alone, so its answer comes from
        // Combo1Selected: index 1, "もうひとつ".
        form->Combo2->setCurrentIndex(2);
        form->CommandNext->click();
    });
    StageSelAnswer a = host.AskStageSel(w);
    EXPECT_EQ(a.Action, StageSelAction::Next);
    EXPECT_EQ(a.Combo1Text, "もうひとつ");
    EXPECT_EQ(a.Combo2Text, "RAM 2nd");
    EXPECT_EQ(form->LabelStageName->text(), "古の宮殿");
    EXPECT_EQ(form->LabelStageName->palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_EQ(form->LabelDeckSize->text(), "(40枚デッキ)");
    EXPECT_TRUE(form->LabelCleard->isVisible());
    EXPECT_TRUE(form->isVisible());

    // The next stage: no RAM list shown, nothing cleared, no deck selected;
    // the RAM choice made before is kept for when it shows again.
    w.StageName = "ＫＭアイランド";
    // With -1 the answer is an empty text although the list still has two entries. This step does
    // not touch Combo2, so "RAM 2nd" can only come from the choice made in the call before.
    w.Combo1Selected = -1;
    w.Cleared = false;
    QTimer::singleShot(0, [&] { form->CommandIn->click(); });
    a = host.AskStageSel(w);
    EXPECT_EQ(a.Action, StageSelAction::In);
    EXPECT_EQ(a.Combo1Text, "");
    EXPECT_EQ(a.Combo2Text, "RAM 2nd");
    EXPECT_FALSE(form->isVisible());

    // Hidden and emptied together: with no entries left, the kept choice has to give way to an
    // empty text.
    w.Combo2Visible = false;
    w.Combo2.clear();
    QTimer::singleShot(0, [&] { form->CommandQuit->click(); });
    a = host.AskStageSel(w);
    EXPECT_EQ(a.Action, StageSelAction::Quit);
    EXPECT_EQ(a.Combo2Text, "");
    EXPECT_EQ(form->windowTitle(), "すごろく場入口");
}

// The entrance by keys: Left and Right (or Page Up and Down) turn the stage as
// its arrow buttons do, wherever the focus is but in a list; in a list the
// arrows stay the list's.
TEST_F(CentreWindowsTest, TheEntranceTurnsTheStageByTheArrowKeys) {
    StageSelWindow w;
    w.StageName = "ＫＭアイランド";
    w.Combo1 = {"いつもの"};
    w.Combo1Selected = 0;
    FormStageSel* form = host.StageSelWindowForm();
    using Button = QPushButton* FormStageSel::*;
    const struct {
        Qt::Key Key;
        Button Focus;
        StageSelAction Expected;
    } cases[] = {
        {Qt::Key_Left, &FormStageSel::CommandIn, StageSelAction::Prev},
        {Qt::Key_Right, &FormStageSel::CommandQuit, StageSelAction::Next},
        {Qt::Key_PageUp, &FormStageSel::CommandViewDeck, StageSelAction::Prev},
        {Qt::Key_PageDown, &FormStageSel::CommandIn, StageSelAction::Next},
        {Qt::Key_Return, &FormStageSel::CommandIn, StageSelAction::In},
        {Qt::Key_Escape, &FormStageSel::CommandQuit, StageSelAction::Quit},
    };
    int asked = 0;
    for (const auto& c : cases) {
        QTimer::singleShot(0, [&, mine = asked] {
            QPushButton* focus = form->*c.Focus;
            focus->setFocus();
            QTest::keyClick(focus, c.Key);
            // A key that answered nothing leaves by Escape, so that the case
            // fails instead of waiting for ever.
            QTimer::singleShot(0, [&, mine] {
                if (asked == mine)
                    QTest::keyClick(form->CommandQuit, Qt::Key_Escape);
            });
        });
        EXPECT_EQ(host.AskStageSel(w).Action, c.Expected) << QTest::toString(c.Key);
        ++asked;
    }
    // Right in the deck list does not turn the stage; Escape then leaves.
    QTimer::singleShot(0, [&] {
        form->Combo1->setFocus();
        QTest::keyClick(form->Combo1, Qt::Key_Right);
        QTest::keyClick(form->Combo1, Qt::Key_Escape);
    });
    EXPECT_EQ(host.AskStageSel(w).Action, StageSelAction::Quit);
}

} // namespace
} // namespace kestrum
