/*
 * Checks the event window, the quiz window and a whole visit to the plaza from the centre map. The
 * host's Ask calls fill a window, wait, and return the player's answer, so the presses are queued
 * on a timer before each call. The plaza visit opens several windows in a row, and there a
 * repeating timer plays the player. Data is read from the source folder, while what the game saves
 * goes into a temporary one.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "cards/catalogue.h"
#include "centre/centre.h"
#include "centre/forms/form_event_sel.h"
#include "centre/forms/form_quiz.h"
#include "forms/modal.h"
#include "playerdata/progress_slots.h"
#include "shell/game.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

class PlazaWindowsTest : public ::testing::Test {
  protected:
    // The paths are set before the windows and cards are loaded. The player folder is created here
    // so that the plaza has a place to save to.
    PlazaWindowsTest() {
        g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
        g.Dirs.UserData = Data.path();
        g.PlayerPath = Data / "player1";
        std::filesystem::create_directories(g.PlayerPath);
        host.Bind(g);
        host.LoadWindows();
        LoadCards(g);
    }
    // Declared first and so destroyed last: the folder outlives the game and the host that use it.
    test::TempFolder Data{"kestrum_plaza_windows"};
    GameHost host;
    Game g{host};
};

TEST_F(PlazaWindowsTest, TheEventWindowHandsBackEachPressAndHidesOnlyToLeave) {
    EventSelWindow w;
    w.Caption = "みんなの広場";
    w.LabelMsg = "誰と話しますか？";
    w.List1 = {"おじさん", "男の子", "おばちゃん"};
    w.Command1 = "話す(&T)";
    FormEventSel* form = host.EventSelForm();
    // Row 2 is the third name, since rows count from 0; the answer below hands back the same
    // number.
    QTimer::singleShot(0, [&] {
        form->List1->setCurrentRow(2);
        form->Command1->click();
    });
    // Returns after one press with the window still open, so the caller can act on it and ask
    // again with the same window.
    EventSelAnswer a = host.AskEventSel(w);
    EXPECT_TRUE(a.Act);
    EXPECT_EQ(a.Selected, 2);
    EXPECT_TRUE(form->isVisible()) << "it stays open after a talk";
    EXPECT_EQ(form->windowTitle(), "みんなの広場");
    EXPECT_EQ(form->LabelMsg->text(), "誰と話しますか？");
    EXPECT_EQ(form->LabelMsg->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form->LabelInfo->text(), "");
    EXPECT_EQ(form->Command1->text(), "話す(&T)");
    EXPECT_TRUE(form->Command1->isDefault());
    EXPECT_EQ(form->Command2->text(), "やめる(&Q)");

    // Escape leaves, as "やめる(&Q)" does.
    QTimer::singleShot(0, [&] { QTest::keyClick(form, Qt::Key_Escape); });
    // Leaving is told by Act being false, and this is when the window hides.
    a = host.AskEventSel(w);
    EXPECT_FALSE(a.Act);
    EXPECT_FALSE(form->isVisible());

    // Another place fills it anew; nothing selected.
    w.Caption = "ポイント交換所";
    w.LabelInfo = " 40ポイント";
    w.List1 = {"福引券(10P)"};
    w.Command1 = "交換(&C)";
    bool greyedBeforeAChoice = false;
    QTimer::singleShot(0, [&] {
        // Nothing chosen: the button that needs a row is greyed.
        greyedBeforeAChoice = !form->Command1->isEnabled();
        // Choosing a row must enable the button again: click() on a disabled button does nothing,
        // and AskEventSel would go on waiting.
        form->List1->setCurrentRow(0);
        form->Command1->click();
    });
    a = host.AskEventSel(w);
    EXPECT_TRUE(greyedBeforeAChoice);
    EXPECT_EQ(a.Selected, 0);
    EXPECT_EQ(form->LabelInfo->text(), " 40ポイント");
    EXPECT_EQ(form->List1->count(), 1);
    // The button must give the same answer as Escape did above.
    QTimer::singleShot(0, [&] { form->Command2->click(); });
    EXPECT_FALSE(host.AskEventSel(w).Act);
}

TEST_F(PlazaWindowsTest, TheQuizWindowClosesOnlyByAnAnswer) {
    QuizWindow q;
    q.Caption = "Kestrumクイズ　初級編";
    q.LabelQ = "問題 2";
    q.Question = "同じターンに「特急」と「６出ろ」を使うと、何マス進むことができるか？";
    q.Choices = {"６マス", "１２マス", "１８マス", "２５６マス"};
    FormQuiz* form = host.QuizForm();
    QTimer::singleShot(0, [&] {
        QTest::keyClick(form, Qt::Key_Escape); // does nothing
        EXPECT_TRUE(form->isVisible());
        // Neither Escape nor closing may count as an answer; AskQuiz promises its caller one of
        // the choices.
        form->close();
        EXPECT_TRUE(form->isVisible());
        form->Command1[2]->click();
    });
    // The answer is the index of the button, from 0, so the third choice gives 2; Tag keeps it
    // after the window has hidden.
    EXPECT_EQ(host.AskQuiz(q), 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Tag, 2);
    EXPECT_EQ(form->windowTitle(), "Kestrumクイズ　初級編");
    EXPECT_EQ(form->LabelQ->text(), "問題 2");
    EXPECT_TRUE(form->LabelQ->font().bold());
    EXPECT_EQ(form->Label1->text(), QString::fromStdString(q.Question));
    EXPECT_EQ(form->Label1->toolTip(), "ヒントはありそうでありません^^;");
    EXPECT_EQ(form->Command1[0]->text(), "６マス");
    EXPECT_LT(form->Command1[0]->y(), form->Command1[3]->y()) << "choice 1 at the top";
    EXPECT_EQ(form->Command1[0]->width(), form->Command1[3]->width());
}

// The answers by keys: a digit 1..4, or Up and Down (round the answers) and
// Space; Enter answers nothing.
TEST_F(PlazaWindowsTest, TheQuizIsAnsweredByKeys) {
    QuizWindow q;
    q.Caption = "Kestrumクイズ　初級編";
    q.Choices = {"６マス", "１２マス", "１８マス", "２５６マス"};
    FormQuiz* form = host.QuizForm();
    // The keys to press and the index expected. Down twice from answer 0 gives 2. In the last case
    // 5 and Return do nothing, then Up goes round from 0 to 3 and on to 2, where Space answers.
    const std::pair<std::vector<Qt::Key>, int> cases[] = {
        {{Qt::Key_4}, 3},
        {{Qt::Key_1}, 0},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, 2},
        {{Qt::Key_5, Qt::Key_Return, Qt::Key_Up, Qt::Key_Up, Qt::Key_Space}, 2}, // round from the top
    };
    for (const auto& [keys, answer] : cases) {
        QTimer::singleShot(0, [&] {
            // The arrows move from the answer that has the focus, so each case starts at the first
            // one.
            form->Command1[0]->setFocus();
            // Keys left over once an answer has hidden the window are not sent.
            for (Qt::Key key : keys)
                if (form->isVisible())
                    QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, key);
        });
        EXPECT_EQ(host.AskQuiz(q), answer) << keys.size();
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(PlazaWindowsTest, ThePlazaOpensFromTheCentreMapAndTalks) {
    // At this level the plaza has one person to talk to, as the count below checks.
    g.Prog.Progress[ProgressSlot::StoryLevel] = 1;
    FormEventSel* form = host.EventSelForm();
    // The player: in the plaza, talk to おじさん once, read what he says, then
    // leave.
    QStringList read;
    bool talked = false;
    // A single shot would serve only one window. This one keeps firing in the event loop of
    // whichever window is open, and each tick deals with the window then in front.
    QTimer player;
    player.setInterval(20);
    QObject::connect(&player, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (w == form) {
            if (!talked) {
                // Set before the click, so that later ticks in the plaza do not start a second
                // talk.
                talked = true;
                EXPECT_EQ(form->List1->count(), 1);
                form->List1->setCurrentRow(0);
                form->Command1->click();
            } else if (read.size() >= 2) {
                // Leaves only when both texts have been read; until then a tick that finds the
                // plaza in front does nothing.
                form->Command2->click();
            }
        } else if (QAbstractButton* ok = test::ButtonNamed(w, "OK")) {
            // A message box has other labels too; the opening quotation mark picks out the spoken
            // text.
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->text().contains("「"))
                    read << l->text();
            ok->click();
        }
    });
    player.start();
    // Returns only when the plaza has been left, so the whole visit happens inside this call.
    ClickCentre(g, 150, 60, MouseButton::Left);
    player.stop();
    // An assertion that stops the test, because the next line indexes into the list.
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0], "「デッキに入れるサイコロカードの枚数は、18～20枚くらいにするといいよ」");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(std::filesystem::exists(g.PlayerPath / "pdata.dat")) << "the plaza saves when it closes";
}

} // namespace
} // namespace kestrum
