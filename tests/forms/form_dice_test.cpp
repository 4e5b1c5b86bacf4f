// The dice window: its frames run through the wait, one wait after each, its
// faces are laid out from the middle with an even row moved half a step, and
// pairs show in two lines at the smaller font.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "forms/modal.h"
#include "play/forms/form_dice.h"
#include "shell/game.h"

namespace kestrum {
namespace {

using test::WhenModal;

// A roll of `num` dice whose frame f shows face (f + j) % 6 + 1 on die j.
DiceRoll RollOf(int num, bool cherry = false) {
    // Faces depend only on frame and die, so a test can work out any caption: frame 4 shows 5 on
    // die 0 and 6 on die 1, and frame 5 wraps to 6 and 1.
    DiceRoll roll;
    roll.Num = static_cast<std::int16_t>(num);
    roll.Cherry = cherry;
    // The font tests compare against these two sizes, 18 points for pairs and 36 for single faces.
    roll.FaceFontSize = cherry ? 18 : 36;
    roll.StatusText = num == 1 ? "D6" : std::to_string(num) + "D6";
    for (int f = 0; f < 30; ++f) {
        std::vector<std::string> faces;
        for (int j = 0; j < num; ++j) {
            const std::string a = std::to_string((f + j) % 6 + 1);
            // The second line of a pair steps twice as fast along the row. In frame 4, die 1 gets
            // "6\r\n1", from 5 % 6 + 1 and 6 % 6 + 1.
            faces.push_back(cherry ? a + "\r\n" + std::to_string((f + 2 * j) % 6 + 1) : a);
        }
        roll.Frames.push_back(faces);
    }
    // The total is fixed and does not add up the faces; tests only look for the text " 7".
    roll.ResultValue = 7;
    roll.Result = " 7";
    return roll;
}

// One call of the wait callback: its two arguments and what the window showed at that moment.
struct Recorded {
    int Units = 0, UnitMs = 0;
    std::vector<QString> Faces; // the captions on screen when the wait began
};

class FormDiceTest : public ::testing::Test {
  protected:
    // The callback records and returns at once, so a roll in these tests takes no real waiting. It
    // touches Waits, which is declared after form and so is constructed later and destroyed
    // earlier; the callback may run only while both exist.
    FormDice form{[this](int units, int unitMs) {
        Recorded r{units, unitMs, {}};
        for (QLabel* l : form.LabelDice)
            if (l->isVisible())
                r.Faces.push_back(l->text());
        Waits.push_back(r);
    }};
    std::vector<Recorded> Waits;
};

TEST_F(FormDiceTest, ThirtyFramesEachFollowedByAWait) {
    const DiceRoll roll = RollOf(2);
    QString statusShown, resultBefore, resultAfter, buttonAfter;
    // The steps are handed over before ShowRoll because they act on the window that ShowRoll
    // opens. The first click runs the whole roll before it returns, which is why the result can be
    // read on the very next line.
    WhenModal([&](QWidget*) {
        statusShown = form.LabelDiceStatus->text();
        resultBefore = form.LabelResult->text();
        form.Command1->click();
        resultAfter = form.LabelResult->text();
        buttonAfter = form.Command1->text();
        form.Command1->click(); // "OK" closes it
    });
    form.ShowRoll(roll);

    EXPECT_EQ(statusShown, "2D6");
    EXPECT_EQ(resultBefore, "");
    EXPECT_EQ(resultAfter, " 7");
    EXPECT_EQ(buttonAfter, "OK");
    EXPECT_EQ(form.Command1->text(), "サイコロを振る") << "ready for the next roll";
    EXPECT_FALSE(form.isVisible());
    // An ASSERT, because the loop below indexes Waits up to 29 and must not run on a shorter list.
    ASSERT_EQ(Waits.size(), 30u);
    for (int f = 0; f < 30; ++f) {
        // Three units of 5 ms make 15 ms a frame, or 450 ms for the 30 frames.
        EXPECT_EQ(Waits[f].Units, 3);
        EXPECT_EQ(Waits[f].UnitMs, 5);
        ASSERT_EQ(Waits[f].Faces.size(), 2u);
        EXPECT_EQ(Waits[f].Faces[0].toStdString(), roll.Frames[f][0]) << "frame " << f;
        EXPECT_EQ(Waits[f].Faces[1].toStdString(), roll.Frames[f][1]) << "frame " << f;
    }
    // Consecutive frames differ: the faces move.
    EXPECT_NE(Waits[0].Faces, Waits[1].Faces);
}

TEST_F(FormDiceTest, TheButtonIsDisabledWhileTheDiceRoll) {
    std::vector<bool> enabled;
    // The callback has to look at the form it is passed to, so it goes through a pointer that is
    // filled in once the form exists. It must be set before the first click, since the callback
    // dereferences it.
    FormDice* watching = nullptr;
    FormDice watched([&](int, int) { enabled.push_back(watching->Command1->isEnabled()); });
    watching = &watched;
    WhenModal([&](QWidget*) {
        watched.Command1->click();
        watched.Command1->click();
    });
    watched.ShowRoll(RollOf(1));
    // Without the count, the loop below would pass on an empty list.
    ASSERT_EQ(enabled.size(), 30u);
    for (bool e : enabled)
        EXPECT_FALSE(e);
}

TEST(FormDiceClicksTest, AClickWhileTheDiceRollDoesNotCloseTheWindow) {
    FormDice* watching = nullptr;
    int frames = 0;
    FormDice form([&](int, int) {
        // The player clicks again while the dice roll; the click waits in
        // the queue, as clicks do while the game waits.
        if (++frames != 5)
            return;
        const QPointF at(10, 10);
        // Posted, not sent: the event waits in the queue, which takes ownership of it, until
        // something processes events. The callback does not do that itself. The press lists the
        // left button as held.
        QCoreApplication::postEvent(watching->Command1, new QMouseEvent(QEvent::MouseButtonPress, at, at,
                                                                        watching->Command1->mapToGlobal(at),
                                                                        Qt::LeftButton, Qt::LeftButton, {}));
        // A click needs the release as well; by then no button is held, hence NoButton.
        QCoreApplication::postEvent(watching->Command1, new QMouseEvent(QEvent::MouseButtonRelease, at, at,
                                                                        watching->Command1->mapToGlobal(at),
                                                                        Qt::LeftButton, Qt::NoButton, {}));
    });
    watching = &form;
    bool openAfterRoll = false;
    QString caption;
    WhenModal([&](QWidget*) {
        form.Command1->click();
        // Delivers whatever is still queued from the roll. Without this the late click might not
        // have arrived yet, and the window would be found open for the wrong reason.
        QApplication::processEvents();
        openAfterRoll = form.isVisible();
        caption = form.Command1->text();
        form.Command1->click();
    });
    form.ShowRoll(RollOf(1));
    EXPECT_TRUE(openAfterRoll) << "the result stays on screen until the player presses OK";
    EXPECT_EQ(caption, "OK");
}

struct LayoutCase {
    int Num;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. It makes a failing case read "4 dice" instead of raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.Num << " dice";
}

class FormDiceLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FormDiceLayout, VisibleFacesAreCentredEvenRowsShifted) {
    const int num = GetParam().Num;
    FormDice form([](int, int) {});
    form.Prepare(RollOf(num));
    // These start at the opposite ends so that the first visible face replaces both. After the
    // loop they hold the outer edges of the row, and left + right equals RowWidth exactly when the
    // margins on both sides are equal.
    int left = FormDice::RowWidth, right = 0;
    for (int j = 0; j < 9; ++j) {
        QLabel* face = form.LabelDice[j];
        // The window is never shown here, so isVisible would be false for every face; isVisibleTo
        // tells whether a face would appear if the form were shown.
        EXPECT_EQ(face->isVisibleTo(&form), j < num) << "face " << j;
        if (j >= num)
            continue;
        // Only even rows carry the extra shift on top of FaceLeft: 2, 4 and 8 dice here, but not
        // 1, 3 or 9.
        const int shift = num % 2 == 0 ? FormDice::EvenShift : 0;
        EXPECT_EQ(face->x(), FormDice::FaceLeft(j, num) + shift) << "face " << j;
        if (j > 0) {
            EXPECT_EQ(face->x() - form.LabelDice[j - 1]->x(), FormDice::FaceStep) << "in order, side by side";
        }
        left = std::min(left, face->x());
        right = std::max(right, face->x() + face->width());
    }
    // The row of faces stands in the middle of the window's row.
    EXPECT_EQ(left + right, FormDice::RowWidth);
    // No two faces overlap.
    for (int a = 0; a < num; ++a)
        for (int b = a + 1; b < num; ++b)
            EXPECT_FALSE(form.LabelDice[a]->geometry().intersects(form.LabelDice[b]->geometry()))
                << a << "," << b;
}

// Both ends of the range, one die and all nine labels, with odd and even rows between them.
INSTANTIATE_TEST_SUITE_P(Dice, FormDiceLayout,
                         ::testing::Values(LayoutCase{1}, LayoutCase{2}, LayoutCase{3}, LayoutCase{4},
                                           LayoutCase{8}, LayoutCase{9}));

// Uses one form for both rolls, so a shift left over from the even row would show in the positions
// of the odd one.
TEST(FormDiceFacesTest, AnOddRowAfterAnEvenOneIsNotShifted) {
    FormDice form([](int, int) {});
    form.Prepare(RollOf(2));
    form.Prepare(RollOf(3));
    EXPECT_EQ(form.LabelDice[0]->x(), FormDice::FaceLeft(0, 3));
    EXPECT_EQ(form.LabelDice[1]->x(), FormDice::FaceLeft(1, 3));
    EXPECT_EQ(form.LabelDice[1]->x() - form.LabelDice[0]->x(), FormDice::FaceStep);
}

TEST_F(FormDiceTest, PairsShowInTwoLinesAtTheSmallerFont) {
    WhenModal([&](QWidget*) {
        form.Command1->click();
        form.Command1->click();
    });
    form.ShowRoll(RollOf(3, true));
    for (int j = 0; j < 3; ++j) {
        const QString face = form.LabelDice[j]->text();
        // The break inside a pair is "\r\n", so one newline means two lines.
        EXPECT_EQ(face.count('\n'), 1) << face.toStdString();
        EXPECT_EQ(form.LabelDice[j]->font().pointSize(), 18);
    }
    // A plain roll after it is back at the large font.
    WhenModal([&](QWidget*) {
        form.Command1->click();
        form.Command1->click();
    });
    form.ShowRoll(RollOf(1));
    EXPECT_EQ(form.LabelDice[0]->font().pointSize(), 36);
    EXPECT_EQ(form.LabelDice[0]->text().count('\n'), 0);
}

TEST_F(FormDiceTest, ALongFaceIsMadeSmallerToFit) {
    DiceRoll roll = RollOf(1);
    // Every frame gets the wide text, so it does not matter which one is left on screen at the
    // end.
    for (auto& frame : roll.Frames)
        frame[0] = "100";
    WhenModal([&](QWidget*) {
        form.Command1->click();
        form.Command1->click();
    });
    form.ShowRoll(roll);
    QLabel* face = form.LabelDice[0];
    EXPECT_EQ(face->text(), "100");
    EXPECT_LT(face->font().pointSize(), 36);
    // Measured with the font the label ended up with, so the check holds whatever size was picked.
    EXPECT_LE(QFontMetrics(face->font()).horizontalAdvance("100"), face->width());
}

// Escape rejects a plain QDialog by default. The two clicks after the key roll and close, so that
// ShowRoll can return.
TEST_F(FormDiceTest, EscapeDoesNotCloseIt) {
    bool openAfterEscape = false;
    WhenModal([&](QWidget*) {
        QTest::keyClick(&form, Qt::Key_Escape);
        openAfterEscape = form.isVisible();
        form.Command1->click();
        form.Command1->click();
    });
    form.ShowRoll(RollOf(1));
    EXPECT_TRUE(openAfterEscape);
}

TEST_F(FormDiceTest, TheCloseBoxRollsAndThenCloses) {
    QString afterFirstClose;
    bool openAfterFirstClose = false;
    WhenModal([&](QWidget*) {
        // Like the button's first click, the first close runs the roll to its end before
        // returning; the second one closes the window.
        form.close();
        afterFirstClose = form.LabelResult->text();
        openAfterFirstClose = form.isVisible();
        form.close();
    });
    form.ShowRoll(RollOf(1));
    EXPECT_TRUE(openAfterFirstClose) << "the result shows before the window goes";
    EXPECT_FALSE(afterFirstClose.isEmpty());
    // Exactly one roll: the second close did not start another 30 frames.
    EXPECT_EQ(Waits.size(), 30u);
    EXPECT_FALSE(form.isVisible());
}

TEST(QtHostDiceTest, TheHostsDiceWindowWaitsThroughTheHostsWait) {
    GameHost host;
    Game g(host);
    // The game is built on the host and then handed back to it; both steps come before the windows
    // are loaded.
    host.Bind(g);
    host.LoadWindows();
    FormDice* form = host.DiceWindowForm();
    ASSERT_NE(form, nullptr);
    DiceRoll roll = RollOf(1);
    roll.WaitUnitMs = 4; // 30 frames x 3 units x 4 ms
    qint64 rolledMs = 0;
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, form);
        QElapsedTimer t;
        t.start();
        form->Command1->click();
        rolledMs = t.elapsed();
        form->Command1->click();
    });
    host.ShowDiceRoll(roll);
    // Only a lower bound, 360 ms, since a busy machine may take longer.
    EXPECT_GE(rolledMs, 30 * 3 * 4);
    EXPECT_FALSE(form->isVisible());
}

TEST(QtHostDiceTest, AskWhichShowsTheTwoWayWindow) {
    GameHost host;
    Game g(host);
    host.Bind(g);
    host.LoadWindows();
    ASSERT_NE(host.WhichWindowForm(), nullptr);
    test::ClickWhenModal(" 3");
    // The answer is the position of the choice counted from 1: " 3" is the second caption, so 2.
    EXPECT_EQ(host.AskWhich("どっちを取る？", " 5", " 3"), 2);
}

} // namespace
} // namespace kestrum
