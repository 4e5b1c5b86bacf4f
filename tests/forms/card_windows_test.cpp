// The pile, hand and two-way windows answer clicks as the game's rules say.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "forms/modal.h"
#include "play/forms/form_dt_select.h"
#include "play/forms/form_hand_select.h"
#include "play/forms/form_which.h"
#include "shell/game.h"

namespace kestrum {
namespace {

using test::WhenModal;

// The default green back is what the pile test later reads from the label's palette, so changing
// it here means changing that check too.
CardPlace Card(std::int16_t no, const std::string& name, Color back = {160, 255, 160}) {
    CardPlace p;
    p.Card = no;
    p.Name = name;
    p.Back = back;
    return p;
}

// A pile window that shows `n` cards in places 0..n-1.
PileWindow Pile(int n, bool viewOnly) {
    // Place i holds card number i + 1, named "カード" followed by i. Checks on the answer therefore
    // use the place, while checks on the preview use a number one higher.
    PileWindow w;
    w.Caption = "山札";
    w.ButtonCaption = viewOnly ? "OK" : "引かない";
    w.ViewOnly = viewOnly;
    // All places are made blank and grey first; the loop below then overwrites the first n. The
    // other order would grey out the cards' backs.
    for (auto& p : w.Places)
        p.Back = {192, 192, 192};
    for (int i = 0; i < n; ++i)
        w.Places[i] = Card(static_cast<std::int16_t>(i + 1), "カード" + std::to_string(i));
    return w;
}

// Sends a press without a release, so the tests rely on the windows acting as soon as the button
// goes down. The point lies a little inside the label's corner.
void Press(QWidget* w, Qt::MouseButton button) {
    QTest::mousePress(w, button, {}, QPoint(8, 6));
}

// One display of the pile window with clicks on places (button per click);
// place -1 clicks Command1. Returns the answer and whether every click was
// delivered while the window was open.
struct PileRun {
    // -2 is no answer of the window, which gives a place or -1, so an answer that was never set
    // stands out.
    std::int16_t Answer = -2;
    int ClicksWhileOpen = 0;
};

// The clicks are handed to WhenModal before ShowPile is called, because ShowPile returns only once
// the window has been answered. The lambda works on run and clicks by reference, which both live
// until then.
PileRun RunPile(FormDTSelect& form, const PileWindow& window,
                std::vector<std::pair<int, Qt::MouseButton>> clicks) {
    PileRun run;
    WhenModal([&](QWidget*) {
        for (auto [place, button] : clicks) {
            // A click that closes the window ends the loop, so clicks after it are not counted and
            // ClicksWhileOpen tells which one closed it.
            if (!form.isVisible())
                break;
            ++run.ClicksWhileOpen;
            if (place < 0)
                form.Command1->click();
            else
                Press(form.Label1[place], button);
        }
        // Fails the test but still presses the button, since ShowPile would otherwise go on
        // waiting for an answer.
        if (form.isVisible()) {
            ADD_FAILURE() << "the pile window is still open after the clicks";
            form.Command1->click();
        }
    });
    run.Answer = form.ShowPile(window);
    return run;
}

// The labels run down the columns, so place i is in column i / 15 and row i % 15. Place 16 is
// compared with 15 above it, and place 15, at the top of the second column, with place 0 to its
// left.
TEST(FormDTSelectTest, ShowsFourColumnsOfFifteenPlaces) {
    FormDTSelect form;
    form.Fill(Pile(60, true));
    form.show();
    // Lets the layout take effect; the labels' geometry is not final before the pending events
    // have run.
    QApplication::processEvents();
    for (int i = 0; i < 60; ++i) {
        const QRect r = form.Label1[i]->geometry();
        if (i % 15 != 0) {
            const QRect above = form.Label1[i - 1]->geometry();
            EXPECT_EQ(r.x(), above.x()) << i;
            EXPECT_GE(r.y(), above.bottom()) << i;
        } else if (i > 0) {
            const QRect left = form.Label1[i - 15]->geometry();
            EXPECT_EQ(r.y(), left.y()) << i;
            EXPECT_GT(r.x(), left.right()) << i;
        }
    }
    EXPECT_EQ(form.Label1[0]->text(), "カード0");
    EXPECT_EQ(form.Label1[59]->text(), "カード59");
    // Has to be read before hide(): a child of a hidden window is never visible, so the check
    // would then pass whatever the form did.
    EXPECT_FALSE(form.Command2->isVisible());
    form.hide();
}

TEST(FormDTSelectTest, ShowsWhatTheRulesFilledIn) {
    FormDTSelect form;
    PileWindow w = Pile(2, true);
    w.Caption = "デッキ";
    w.Prompt = "わたしのデッキ";
    w.Note = "一行目\n二行目";
    w.TopRight = "最大枚数：40";
    // Place 5 lies past the two cards, so this shows that a blank place also takes its colour from
    // the window data and not from a fixed grey.
    w.Places[5].Back = {224, 224, 224};
    form.Fill(w);
    EXPECT_EQ(form.windowTitle(), "デッキ");
    EXPECT_EQ(form.Label2->text(), "わたしのデッキ");
    EXPECT_EQ(form.Label3->text(), "一行目\n二行目");
    EXPECT_EQ(form.Label4->text(), "最大枚数：40");
    EXPECT_EQ(form.Command1->text(), "OK");
    EXPECT_EQ(form.Label1[0]->palette().color(QPalette::Window), QColor(160, 255, 160));
    EXPECT_EQ(form.Label1[5]->palette().color(QPalette::Window), QColor(224, 224, 224));
    EXPECT_EQ(form.Label1[5]->text(), "");
}

struct PileCase {
    const char* Name;
    bool ViewOnly;
    // A place of -1 presses Command1 instead of a label; the mouse button named with it is then
    // not used.
    std::vector<std::pair<int, Qt::MouseButton>> Clicks;
    std::int16_t Answer;
    int ClicksTaken;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PileCase. Without it a failure would print the case as raw bytes.
void PrintTo(const PileCase& c, std::ostream* os) {
    *os << c.Name;
}

class FormDTSelectClicks : public ::testing::TestWithParam<PileCase> {};

// Four cards fill places 0 to 3, so place 4 in the cases is the first blank one.
TEST_P(FormDTSelectClicks, AnswersAsTheClickRuleSays) {
    const PileCase& c = GetParam();
    FormDTSelect form;
    const PileRun run = RunPile(form, Pile(4, c.ViewOnly), c.Clicks);
    EXPECT_EQ(run.Answer, c.Answer);
    EXPECT_EQ(run.ClicksWhileOpen, c.ClicksTaken);
    EXPECT_FALSE(form.isVisible());
}

// A blank place closes the window with -1, just as the button does, while a right click leaves it
// open: clicking 1 with the right button and then 3 with the left gives 3 after two clicks. When
// only viewing, left clicks on a card and on a blank are both ignored, so the third click, on the
// button, closes it. The names become test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Clicks, FormDTSelectClicks,
    ::testing::Values(PileCase{"LeftClickPicks", false, {{2, Qt::LeftButton}}, 2, 1},
                      PileCase{"BlankPlaceClosesWithNone", false, {{4, Qt::LeftButton}}, -1, 1},
                      PileCase{
                          "RightClickDoesNotPick", false, {{1, Qt::RightButton}, {3, Qt::LeftButton}}, 3, 2},
                      PileCase{"ButtonClosesWithNone", false, {{-1, Qt::LeftButton}}, -1, 1},
                      PileCase{"ViewingIgnoresLeftClicks",
                               true,
                               {{0, Qt::LeftButton}, {30, Qt::LeftButton}, {-1, Qt::LeftButton}},
                               -1,
                               3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FormDTSelectTest, EscapeAnswersAsTheButton) {
    FormDTSelect form;
    std::int16_t answer = -2;
    // Runs while ShowPile is waiting; Escape has to give -1, as Command1 does.
    WhenModal([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    answer = form.ShowPile(Pile(3, false));
    EXPECT_EQ(answer, -1);
    EXPECT_FALSE(form.isVisible());
}

struct PileKeysCase {
    const char* Name;
    bool ViewOnly;
    int Cards;
    // The last key must be the one that closes the window, since the test expects every key to be
    // delivered while it is open.
    std::vector<Qt::Key> Keys;
    std::int16_t Answer;
};

void PrintTo(const PileKeysCase& c, std::ostream* os) {
    *os << c.Name;
}

class FormDTSelectKeys : public ::testing::TestWithParam<PileKeysCase> {};

// The keys alone: the first arrow frames place 0, the arrows move the frame a
// place up or down and a column sideways, stopping at the edges, and Enter
// answers as a left click on the framed place (or as the button).
TEST_P(FormDTSelectKeys, ArrowsFrameAPlaceAndEnterActsOnIt) {
    const PileKeysCase& c = GetParam();
    FormDTSelect form;
    int keysWhileOpen = 0;
    WhenModal([&](QWidget* w) {
        for (Qt::Key key : c.Keys) {
            if (!form.isVisible())
                break;
            ++keysWhileOpen;
            // The key goes straight to the window, so these cases do not depend on which widget
            // has the focus.
            QTest::keyClick(w, key);
        }
        if (form.isVisible()) {
            ADD_FAILURE() << "the pile window is still open after the keys";
            form.Command1->click();
        }
    });
    EXPECT_EQ(form.ShowPile(Pile(c.Cards, c.ViewOnly)), c.Answer);
    // A window that closed too early would leave this count short, even if its answer happened to
    // be right.
    EXPECT_EQ(keysWhileOpen, static_cast<int>(c.Keys.size()));
}

// In EdgesHold the first Up frames place 0, and the next Up and the Left change nothing. Five
// Rights go to 15, 30 and 45 and then stay; Left goes back to 30, which Enter picks. In
// RightMovesAColumn the first Right merely frames place 0, so two Rights are needed to reach 15.
INSTANTIATE_TEST_SUITE_P(
    Keys, FormDTSelectKeys,
    ::testing::Values(
        PileKeysCase{
            "DownAndEnterPick", false, 4, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 2},
        PileKeysCase{"RightMovesAColumn", false, 20, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Enter}, 15},
        PileKeysCase{"EdgesHold",
                     false,
                     60,
                     {Qt::Key_Up, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                      Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return},
                     30},
        PileKeysCase{"EnterWithNoFrameIsTheButton", false, 4, {Qt::Key_Return}, -1},
        PileKeysCase{"BlankPlaceClosesWithNone",
                     false,
                     2,
                     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
                     -1},
        PileKeysCase{"ViewingEnterIsTheButton", true, 4, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, -1},
        PileKeysCase{"EscapeAfterArrowsIsTheButton", false, 4, {Qt::Key_Down, Qt::Key_Escape}, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FormDTSelectTest, TheFrameAndThePreviewFollowTheArrows) {
    FormDTSelect form;
    // Fill and show display the form without waiting for an answer, so keys can be sent and the
    // state read between them.
    form.Fill(Pile(3, true));
    form.show();
    EXPECT_EQ(form.FocusPlace(), -1);
    QTest::keyClick(&form, Qt::Key_Down);
    QTest::keyClick(&form, Qt::Key_Down);
    EXPECT_EQ(form.FocusPlace(), 1);
    // Place 1 holds card 2, as Pile numbers its cards from 1.
    EXPECT_EQ(form.Preview->Shown().Card, 2);
    EXPECT_GT(form.Label1[1]->lineWidth(), form.Label1[0]->lineWidth()) << "a frame marks the place";
    QTest::keyClick(&form, Qt::Key_Down);
    QTest::keyClick(&form, Qt::Key_Down);
    // With three cards, place 3 is blank. The frame still moves onto it, while the preview stays
    // on card 3 from place 2.
    EXPECT_EQ(form.FocusPlace(), 3);
    EXPECT_EQ(form.Preview->Shown().Card, 3) << "a blank place keeps the last card shown";
    form.Fill(Pile(3, true));
    EXPECT_EQ(form.FocusPlace(), -1) << "each display starts with no place framed";
    EXPECT_EQ(form.Label1[3]->lineWidth(), form.Label1[0]->lineWidth());
    form.hide();
}

TEST(FormDTSelectTest, ThePreviewFollowsTheMouse) {
    FormDTSelect form;
    form.Fill(Pile(3, true));
    EXPECT_EQ(form.Preview->Shown().Card, 1) << "the first card to begin with";
    // A hand-made enter event stands in for moving the real pointer. sendEvent delivers it before
    // returning, so the preview can be read on the next line.
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(form.Label1[2], &enter);
    EXPECT_EQ(form.Preview->Shown().Card, 3);
    EXPECT_FALSE(form.Preview->ShowsPicture()) << "no picture file: the plain face";
}

HandWindow Hand(bool offered) {
    HandWindow w;
    w.Caption = "リターン";
    w.Prompt = "山札に戻すカードを選んでください";
    for (auto& s : w.Slots)
        s.Back = {192, 192, 192};
    // Slots 0 to 5 are the hand and slot 6 is the offered card. With 2 to 5 left blank, the tests
    // have places that must not react.
    w.Slots[0] = Card(1, "普通のサイコロ");
    w.Slots[1] = Card(6, "シールド", {160, 160, 255});
    // The flag, not the content of slot 6, decides whether the seventh label is shown.
    w.Offered = offered;
    if (offered)
        w.Slots[6] = Card(77, "今のカード", {255, 160, 192});
    return w;
}

TEST(FormHandSelectTest, OnlyALeftClickOnACardCloses) {
    FormHandSelect form;
    int openAfter = 0;
    WhenModal([&](QWidget*) {
        Press(form.LabelHand[3], Qt::LeftButton);  // blank
        Press(form.LabelHand[1], Qt::RightButton); // not the left button
        QTest::keyClick(&form, Qt::Key_Escape);    // no way to cancel
        // Read before the last press, because that press closes the window. If any of the three
        // inputs above had closed it, this would be false.
        openAfter = form.isVisible();
        Press(form.LabelHand[1], Qt::LeftButton);
    });
    EXPECT_EQ(form.ShowHand(Hand(false)), 1);
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(form.windowTitle(), "リターン");
    EXPECT_EQ(form.Label1->text(), "山札に戻すカードを選んでください");
    EXPECT_EQ(form.LabelHand[1]->text(), "シールド");
    EXPECT_EQ(form.LabelHand[1]->palette().color(QPalette::Window), QColor(160, 160, 255));
}

TEST(FormHandSelectTest, WithoutAnOfferTheSeventhLabelIsHidden) {
    FormHandSelect form;
    // Both start as true, the value the test does not expect, so the checks fail if the lambda
    // never runs.
    bool seventhShown = true, headingShown = true;
    WhenModal([&](QWidget*) {
        seventhShown = form.LabelHand[6]->isVisible();
        headingShown = form.LabelOffered->isVisible();
        Press(form.LabelHand[6], Qt::LeftButton); // hidden: no pick
        Press(form.LabelHand[0], Qt::LeftButton);
    });
    // Fills slot 6 while leaving Offered false, to prove that an old card there is neither shown
    // nor pickable.
    HandWindow stale = Hand(false);
    stale.Slots[6] = Card(77, "前のカード"); // left over, but not on offer
    EXPECT_EQ(form.ShowHand(stale), 0);
    EXPECT_FALSE(seventhShown);
    EXPECT_FALSE(headingShown);

    bool offeredShown = false;
    WhenModal([&](QWidget*) {
        offeredShown = form.LabelHand[6]->isVisible();
        Press(form.LabelHand[6], Qt::LeftButton);
    });
    // The same form is shown a second time, so the label hidden before has to come back; the
    // answer 6 is the offered card's slot.
    EXPECT_EQ(form.ShowHand(Hand(true)), 6);
    EXPECT_TRUE(offeredShown);
    EXPECT_EQ(form.LabelHand[6]->text(), "今のカード");
}

struct HandKeysCase {
    const char* Name;
    bool Offered;
    std::vector<Qt::Key> Keys;
    std::int16_t Answer;
};

// Serves the same purpose as the PrintTo for PileCase: a failing case is printed by its name.
void PrintTo(const HandKeysCase& c, std::ostream* os) {
    *os << c.Name;
}

class FormHandSelectKeys : public ::testing::TestWithParam<HandKeysCase> {};

// The keys alone, each to the widget that has the focus: the window itself
// holds it, as none of its labels takes it. 1..6 pick a card of the hand and
// 7 the offered one; the arrows choose among the cards shown and Enter (or
// Space) picks the chosen one; a digit or an Enter that names no card does
// nothing, and Escape cannot leave.
TEST_P(FormHandSelectKeys, DigitsOrArrowsAndEnterPickACard) {
    const HandKeysCase& c = GetParam();
    FormHandSelect form;
    int keysWhileOpen = 0;
    QWidget* focus = nullptr;
    WhenModal([&](QWidget* w) {
        // QApplication::focusWidget() is null until a window of the application is active, so the
        // window is activated and waited for before the focus is read.
        w->activateWindow(); // the window manager's part
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        focus = QApplication::focusWidget();
        for (Qt::Key key : c.Keys) {
            // Once a key has picked a card the window is closed and may leave no focus widget, so
            // both are checked before each key is sent.
            if (!form.isVisible() || !QApplication::focusWidget())
                break;
            ++keysWhileOpen;
            // Sent to whatever has the focus, as a real keyboard would do, so a label that took
            // the focus would show up here.
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        if (form.isVisible()) {
            ADD_FAILURE() << "the hand window is still open after the keys";
            Press(form.LabelHand[0], Qt::LeftButton);
        }
    });
    EXPECT_EQ(form.ShowHand(Hand(c.Offered)), c.Answer);
    EXPECT_EQ(focus, &form);
    EXPECT_EQ(keysWhileOpen, static_cast<int>(c.Keys.size()));
}

// A digit gives the slot one below it, so 2 answers 1 and 7 answers 6. With cards in slots 0 and 1
// plus an offer, four Downs choose 0, 1, 6 and 6 again: blanks are skipped and the last card
// holds. Without an offer, 4 names a blank and 7 a hidden label, so neither closes the window and
// the 1 after them picks slot 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, FormHandSelectKeys,
    ::testing::Values(
        HandKeysCase{"DigitPicksThatCard", false, {Qt::Key_2}, 1},
        HandKeysCase{"SevenPicksTheOffer", true, {Qt::Key_7}, 6},
        HandKeysCase{"BlankOrHiddenDigitsPickNothing", false, {Qt::Key_4, Qt::Key_7, Qt::Key_1}, 0},
        HandKeysCase{"DownDownEnter", false, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 1},
        HandKeysCase{"DownSkipsTheBlanksAndStopsAtTheOffer",
                     true,
                     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter},
                     6},
        HandKeysCase{
            "UpComesBackAndSpacePicks", false, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Space}, 0},
        HandKeysCase{
            "EnterOrEscapeWithoutAChoiceStay", false, {Qt::Key_Return, Qt::Key_Escape, Qt::Key_2}, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FormWhichTest, ReturnsTheSideClicked) {
    FormWhich form;
    // One form serves both rounds, so the second also shows that an earlier choice does not carry
    // over.
    for (int side : {1, 2}) {
        QString first, second, title;
        WhenModal([&](QWidget*) {
            // The texts are copied while the window is up and compared after AskWhich has
            // returned.
            title = form.windowTitle();
            first = form.Command1->text();
            second = form.Command2->text();
            QTest::keyClick(&form, Qt::Key_Escape); // no way out but a choice
            (side == 1 ? form.Command1 : form.Command2)->click();
        });
        EXPECT_EQ(form.AskWhich("どっちを取る？", " 5", " 3"), side);
        EXPECT_EQ(title, "どっちを取る？");
        EXPECT_EQ(first, " 5");
        EXPECT_EQ(second, " 3");
        EXPECT_GT(form.Command2->geometry().top(), form.Command1->geometry().bottom())
            << "one above the other";
    }
}

// By keys: a digit chooses its button; Up and Down go round the buttons and
// Space presses the one in focus; Enter chooses nothing.
TEST(FormWhichTest, ChoosesByDigitsOrByTheArrowsAndSpace) {
    FormWhich form;
    struct Case {
        std::vector<Qt::Key> Keys;
        int Side;
    };
    // Down and Space give 2, so the focus starts on Command1 at each display, even after an
    // earlier case ended on the other button. A second Down returns to Command1. Enter and the
    // digit 3 neither choose nor move the focus, as the keys after them still work from the start.
    const Case cases[] = {
        {{Qt::Key_2}, 2},
        {{Qt::Key_Return, Qt::Key_1}, 1},
        {{Qt::Key_Down, Qt::Key_Space}, 2},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, 1}, // round again
        {{Qt::Key_3, Qt::Key_Enter, Qt::Key_Down, Qt::Key_Space}, 2},
    };
    for (const Case& c : cases) {
        WhenModal([&](QWidget*) {
            for (Qt::Key key : c.Keys)
                if (form.isVisible())
                    QTest::keyClick(form.focusWidget() ? form.focusWidget() : &form, key);
        });
        EXPECT_EQ(form.AskWhich("どっちを取る？", " 5", " 3"), c.Side) << c.Keys.size();
    }
    EXPECT_EQ(form.Command2->toolTip(), "2 キーでも選べます");
}

TEST(QtHostCardWindowsTest, ThePileAndHandCallsShowTheWindows) {
    GameHost host;
    Game g(host);
    // The host exists before the game that is built on it, so the game is handed back to it here,
    // ahead of LoadWindows and the window calls.
    host.Bind(g);
    host.LoadWindows();
    // ASSERT ends the test here if there is no window, since the lambda below goes through this
    // pointer.
    ASSERT_NE(host.PileWindowForm(), nullptr);
    WhenModal([&](QWidget* w) {
        // Confirms that the window waiting for an answer is the one the host holds, not a second
        // one made for the call.
        EXPECT_EQ(w, host.PileWindowForm());
        Press(host.PileWindowForm()->Label1[1], Qt::LeftButton);
    });
    EXPECT_EQ(host.ShowPileWindow(Pile(3, false)), 1);
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, host.HandWindowForm());
        Press(host.HandWindowForm()->LabelHand[0], Qt::LeftButton);
    });
    // The slot clicked comes back through the host unchanged, just as the place did for the pile.
    EXPECT_EQ(host.ShowHandWindow(Hand(false)), 0);
}

} // namespace
} // namespace kestrum
