// The close box a window manager puts on every dialog, even on those that
// have no cancel: it answers as the dialog's own way out, never nothing.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_host.h"
#include "forms/modal.h"
#include "play/forms/form_branch.h"
#include "shell/forms/form_help.h"
#include "shell/game.h"

namespace kestrum {
namespace {

struct CloseBoxCase {
    const char* Name;
    // What the player does before the close box (nothing when empty).
    std::function<void(QWidget*)> Before;
    // Shows the dialog through the host and says what it answered.
    std::function<std::string(GameHost&)> Ask;
    std::string Answer;
};

HandWindow HandOfThree(std::int16_t closeBoxPick) {
    HandWindow w;
    w.Caption = "手札制限オーバー";
    w.Prompt = "手札が１枚多いのでトラッシュしてください";
    for (std::int16_t i = 0; i < 3; ++i) {
        w.Slots[static_cast<std::size_t>(i)].Card = static_cast<std::int16_t>(i + 1);
        w.Slots[static_cast<std::size_t>(i)].Name = "カード" + std::to_string(i + 1);
    }
    w.CloseBoxPick = closeBoxPick;
    return w;
}

TEST(CloseBoxTest, EveryDialogWithoutACancelAnswersItsWayOut) {
    GameHost host;
    Game g(host);
    g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
    host.Bind(g);
    host.LoadWindows();
    const CloseBoxCase cases[] = {
        {"the branch presses the first way it allows",
         {},
         [](GameHost& h) {
             return std::to_string(h.AskBranchDirection({false, true, false, true}, 0));
         },
         "1"},
        {"the branch presses the arrow the player moved to",
         [](QWidget* w) { qobject_cast<FormBranch*>(w)->CommandDir[3]->setFocus(); },
         [](GameHost& h) {
             return std::to_string(h.AskBranchDirection({false, true, false, true}, 0));
         },
         "3"},
        {"the hand window picks the card the rules name",
         {},
         [](GameHost& h) { return std::to_string(h.ShowHandWindow(HandOfThree(2))); },
         "2"},
        {"the hand window picks the card the arrows chose",
         [](QWidget* w) { QTest::keyClick(w, Qt::Key_Down); },
         [](GameHost& h) { return std::to_string(h.ShowHandWindow(HandOfThree(2))); }, "0"},
        {"the two-way choice takes the upper one",
         {},
         [](GameHost& h) { return std::to_string(h.AskWhich("どっちを取る？", " 5", " 3")); },
         "1"},
        {"the piece change is OK",
         {},
         [](GameHost& h) {
             PieceChangeWindow w;
             w.Shown.fill(true);
             w.Selected = 2;
             return std::to_string(h.AskPieceChange(w));
         },
         "2"},
        {"the developer's dice are OK",
         {},
         [](GameHost& h) {
             return h.AskDiceSetting(DiceSettingWindow{}).Action == DiceSettingAction::Ok ? "OK" : "other";
         },
         "OK"},
        {"the result is OK",
         {},
         [](GameHost& h) {
             StageResult r;
             r.Title = "すごろく場１ クリア！";
             h.ShowStageResult(r);
             return "OK";
         },
         "OK"},
        {"the prize table is OK",
         {},
         [](GameHost& h) {
             h.AskPrizeTable(PrizeTableWindow{});
             h.HidePrizeTable();
             return "OK";
         },
         "OK"},
    };
    for (const CloseBoxCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QPointer<QWidget> shown;
        test::WhenModal([&](QWidget* w) {
            shown = w;
            if (c.Before)
                c.Before(w);
            w->close();
        });
        EXPECT_EQ(c.Ask(host), c.Answer);
        ASSERT_FALSE(shown.isNull());
        EXPECT_FALSE(shown->isVisible());
    }
}

} // namespace
} // namespace kestrum

namespace kestrum {
namespace {

// A dialog that keeps its size tells the window system so (its least and
// largest sizes the same), which is what takes away the window manager's
// maximise, and asks for no maximise button; the help window alone grows.
TEST(CloseBoxTest, TheFixedDialogsAskForNoMaximise) {
    GameHost host;
    Game g(host);
    g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
    host.Bind(g);
    host.LoadWindows();
    int dialogs = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || dialog == host.HelpWindow())
            continue;
        SCOPED_TRACE(dialog->objectName().toStdString());
        ++dialogs;
        dialog->show();
        QApplication::processEvents();
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
        dialog->hide();
    }
    EXPECT_GE(dialogs, 20) << "the game's dialogs were all made";
}

} // namespace
} // namespace kestrum
