/*
 * Checks the two main windows, centre and play field, as a GameHost loads them: captions, menus,
 * and what closing does to the game's mode. The tests go through Load, which binds the game, sets
 * developer mode and fetches the window pointers. The calls that show a window modally return only
 * when it is hidden. So the steps a player would take are queued on a zero timer first and run
 * inside that call's event loop, where further dialogs are answered by helpers armed beforehand.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "centre/forms/form0.h"
#include "forms/modal.h"
#include "play/forms/form1.h"
#include "shell/forms/form_logo.h"
#include "shell/game.h"

namespace kestrum {
namespace {

using test::ClickWhenModal;

// Hidden menus are left out, so the list is what a player sees in the menu bar, from left to
// right.
QStringList MenuTitles(QMainWindow* w) {
    QStringList titles;
    for (QAction* a : w->menuBar()->actions())
        if (a->isVisible())
            titles << a->text();
    return titles;
}

// Unlike MenuTitles, this keeps hidden items too; a separator becomes "-" so that the grouping can
// be compared as well.
QStringList ItemTitles(QMenu* menu) {
    QStringList titles;
    for (QAction* a : menu->actions())
        titles << (a->isSeparator() ? QString("-") : a->text());
    return titles;
}

class MainWindowsTest : public ::testing::Test {
  protected:
    // Developer mode is set before LoadWindows because the play field decides on its developer
    // menu while loading. A test that needs other game state at loading sets it before calling
    // Load. The window pointers are null until this has run.
    void Load(bool debug) {
        host.Bind(g);
        g.DebugMode = debug;
        host.LoadWindows();
        centre = host.CentreWindow();
        stage = host.StageWindow();
    }
    GameHost host;
    // Built from `host`, so it must be declared after it; it is also destroyed first.
    Game g{host};
    Form0* centre = nullptr;
    Form1* stage = nullptr;
};

TEST_F(MainWindowsTest, TheCentreHasItsCaptionAndMenus) {
    Load(false);
    EXPECT_EQ(centre->windowTitle(), "Kestrumセンター");
    EXPECT_EQ(MenuTitles(centre),
              (QStringList{"情報(&I)", "デッキ作成(&D)", "オプション(&O)", "ヘルプ(&H)"}));
    EXPECT_EQ(ItemTitles(centre->mnuHelp), (QStringList{"Kestrumヘルプ(&H)", "バージョン情報(&A)"}));
    EXPECT_EQ(ItemTitles(centre->mnuDeckMenu), (QStringList{"30枚デッキ(&3)...", "40枚デッキ(&4)...",
                                                            "60枚デッキ(&6)...", "-", "デッキ集(&C)..."}));
    EXPECT_FALSE(centre->mnuDebugMode->isVisible());
    EXPECT_FALSE(centre->mnuSecret->isVisible());
    EXPECT_FALSE(centre->mnuRally->isVisible());
}

TEST_F(MainWindowsTest, TheCentresDeveloperSwitchFollowsItsCheckMark) {
    Load(true);
    ASSERT_TRUE(centre->mnuDebugMode->isVisible());
    EXPECT_TRUE(centre->mnuDebugMode->isChecked());
    // Triggering flips the check mark as a click does: the first turns the flag off, the second
    // turns it on again.
    centre->mnuDebugMode->trigger();
    EXPECT_FALSE(g.DebugMode);
    centre->mnuDebugMode->trigger();
    EXPECT_TRUE(g.DebugMode);
}

TEST_F(MainWindowsTest, ClosingTheCentreAsksBeforeTheGameEnds) {
    Load(false);
    bool returned = false;
    // Runs once ShowCentreModal has entered its event loop. Queued any later it would never run,
    // since that call does not return while the window is open.
    QTimer::singleShot(0, [&] {
        // Armed before QueryClose, which waits for the answer. The centre is passed as the window
        // to skip: it is itself the active modal window and would otherwise be taken for the
        // question.
        ClickWhenModal("いいえ", centre);
        EXPECT_FALSE(centre->QueryClose(true));
        EXPECT_TRUE(centre->isVisible());
        // A "no" must leave everything as it was, mode 0 included; only the "yes" below brings the
        // -1 checked at the end.
        EXPECT_EQ(g.GameMode, 0);
        ClickWhenModal("はい", centre);
        EXPECT_TRUE(centre->QueryClose(true));
    });
    host.ShowCentreModal();
    returned = true;
    EXPECT_TRUE(returned);
    EXPECT_EQ(g.GameMode, -1);
    EXPECT_FALSE(centre->isVisible());
}

TEST_F(MainWindowsTest, TheSystemClosingTheCentreEndsTheGameWithoutAQuestion) {
    Load(false);
    // No answer is armed here, because close() must reach the end without opening the question
    // that QueryClose(true) asks.
    QTimer::singleShot(0, [&] { centre->close(); });
    host.ShowCentreModal();
    EXPECT_EQ(g.GameMode, -1);
}

TEST_F(MainWindowsTest, ThePlayFieldHasItsCaptionPlacesAndMenus) {
    Load(false);
    EXPECT_EQ(stage->windowTitle(), "すごろく場");
    EXPECT_EQ(stage->BoardArea->size(), QSize(612, 420));
    // The board is 420 high, so this puts its lower edge exactly one Margin above the message
    // label.
    EXPECT_EQ(stage->BoardArea->pos().y(), stage->LabelMsg->pos().y() - 420 - Form1::Margin);
    EXPECT_EQ(stage->LabelMsg->alignment(), Qt::AlignCenter);
    EXPECT_EQ(stage->LabelMsg->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_GT(stage->Column->x(), stage->BoardArea->geometry().right());
    EXPECT_EQ(MenuTitles(stage), (QStringList{"情報(&I)", "オプション(&O)", "ヘルプ(&H)"}));
    EXPECT_EQ(ItemTitles(stage->mnuInfo),
              (QStringList{"カードアルバム(&C)", "カードリスト(&L)", "Kestrumの秘密カード(&H)",
                           "スタンプラリー(&R)", "-", "デッキ(&D)", "-", "ステータス(&S)", "ログ(&G)"}));
    EXPECT_TRUE(ItemTitles(stage->mnuOption).contains("中断(&Q)..."));
    EXPECT_EQ(ItemTitles(stage->mnuDebug),
              (QStringList{"山札見る(&S)", "サイコロ設定(&D)", "スーパーサイコロ(&Z)"}));

    // The label is found by its name, and the colour given must arrive as the text colour of its
    // palette.
    host.SetLabel({"LabelMsg"}, "ゴール！", Color{255, 0, 0}, std::nullopt);
    EXPECT_EQ(stage->LabelMsg->text(), "ゴール！");
    EXPECT_EQ(stage->LabelMsg->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// One value of the progress slot with the visibility expected of the two menus; PrintTo gives a
// failing case a readable name.
struct UnlockCase {
    int Progress8;
    bool Secret, Rally;
    friend void PrintTo(const UnlockCase& c, std::ostream* os) { *os << "Progress8_" << c.Progress8; }
};

// Joins the window fixture with the parameter, so a case can use both Load and GetParam.
class UnlockMenusTest : public MainWindowsTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockMenusTest, SecretAndRallyMenusFollowTheProgressBits) {
    // Set before Load, so that the windows are loaded with this progress.
    g.Prog.Progress[8] = static_cast<std::int16_t>(GetParam().Progress8);
    Load(false);
    EXPECT_EQ(stage->mnuSecret->isVisible(), GetParam().Secret);
    EXPECT_EQ(stage->mnuRally->isVisible(), GetParam().Rally);
}

// Bit 0 shows the secret menu and bit 1 the rally menu: 3 is 1 + 2 and shows both. Higher bits
// must not matter, so 4 shows neither and 7 (4 + 2 + 1) the same as 3.
INSTANTIATE_TEST_SUITE_P(Bits, UnlockMenusTest,
                         ::testing::Values(UnlockCase{0, false, false}, UnlockCase{1, true, false},
                                           UnlockCase{2, false, true}, UnlockCase{3, true, true},
                                           UnlockCase{4, false, false}, UnlockCase{7, true, true}));

// The counterpart is the test of giving up below, where the window is loaded again and the menu
// does go away.
TEST_F(MainWindowsTest, TheDeveloperMenuIsDecidedWhenThePlayFieldLoads) {
    g.SuperDice = true;
    Load(true);
    EXPECT_EQ(MenuTitles(stage).last(), "デバッグ(&X)");
    EXPECT_TRUE(stage->mnuSuperDice->isChecked());
    stage->mnuSuperDice->trigger();
    EXPECT_FALSE(g.SuperDice);

    // Switching developer mode off in the centre leaves the loaded window alone.
    g.DebugMode = false;
    stage->PrepareToShow();
    EXPECT_EQ(MenuTitles(stage).last(), "デバッグ(&X)");
}

TEST_F(MainWindowsTest, GivingUpHidesThePlayFieldAndReloadsItForTheNextStage) {
    Load(true);
    g.GameMode = 1;
    // Any stage but 1 would do: it lets the reset to stage 1 after giving up be seen.
    g.Play.StageNo = 20;
    QTimer::singleShot(0, [&] {
        // The stage is skipped for the same reason as the centre above. Cancelling keeps mode 1
        // and the window; giving up lets the window close with mode 2.
        ClickWhenModal("キャンセル", stage);
        EXPECT_FALSE(stage->QueryClose(true));
        EXPECT_TRUE(stage->isVisible());
        EXPECT_EQ(g.GameMode, 1);
        ClickWhenModal("ギブアップ", stage);
        EXPECT_TRUE(stage->QueryClose(true));
    });
    host.ShowStageModal();
    EXPECT_EQ(g.GameMode, 2);
    EXPECT_EQ(g.Play.StageNo, 1);
    EXPECT_FALSE(stage->isVisible());

    // The next stage loads the window again: developer mode is read anew.
    g.DebugMode = false;
    // The titles are read while the window is shown, after the reload. `stage` is still used here,
    // so the reload has to keep the same window object. Hiding it ends the modal call.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(MenuTitles(stage).contains("デバッグ(&X)"));
        stage->hide();
    });
    host.ShowStageModal();
}

TEST_F(MainWindowsTest, TheSystemClosingThePlayFieldEndsTheProgram) {
    Load(false);
    g.GameMode = 1;
    QTimer::singleShot(0, [&] { stage->close(); });
    host.ShowStageModal();
    EXPECT_EQ(g.GameMode, -1);
}

// The version window opens in front of the window it was asked from: it is
// the active modal window and belongs to that window while it is shown (the
// window system keeps such a window above its owner).
TEST_F(MainWindowsTest, TheVersionWindowComesInFrontOfTheOpenWindow) {
    host.ShowSplash("Ver. 2.06");
    Load(false);
    host.EndSplash();
    g.GameMode = 1;
    // The list type is spelled out because the two pointers have different types and a bare brace
    // list could not be deduced.
    for (QMainWindow* open : std::initializer_list<QMainWindow*>{centre, stage}) {
        QWidget* front = nullptr;
        QWindow* owner = nullptr;
        QTimer::singleShot(0, [&, open] {
            test::WhenModal(
                [&](QWidget* w) {
                    // Both values are taken while the version window is up; once it is hidden it
                    // is no longer the active modal window.
                    front = QApplication::activeModalWidget();
                    owner = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
                    w->hide();
                },
                open);
            (open == centre ? centre->mnuAbout : stage->mnuAbout)->trigger();
            // trigger() has returned by now, since the answer hid the version window; this ends
            // the outer modal call.
            open->hide();
        });
        if (open == centre)
            host.ShowCentreModal();
        else
            host.ShowStageModal();
        EXPECT_EQ(front, static_cast<QWidget*>(host.LogoWindow())) << open->objectName().toStdString();
        EXPECT_EQ(owner, open->windowHandle()) << open->objectName().toStdString();
        // The tie to the open window is made between the native windows only. With no widget
        // parent, destroying a main window does not delete the version window.
        EXPECT_EQ(host.LogoWindow()->parentWidget(), nullptr) << "the host owns the version window";
    }
}

TEST_F(MainWindowsTest, BothVersionMenusOpenTheVersionWindow) {
    host.ShowSplash("Ver. 2.06");
    Load(false);
    host.EndSplash();
    for (QAction* about : {centre->mnuAbout, stage->mnuAbout}) {
        QString caption;
        // Neither main window is shown modally here, so there is no window to skip.
        test::WhenModal([&](QWidget* w) {
            caption = w->windowTitle();
            w->hide();
        });
        about->trigger();
        EXPECT_EQ(caption, "Kestrumのバージョン情報");
    }
}

} // namespace
} // namespace kestrum
