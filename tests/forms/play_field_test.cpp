// The play field and the card window on the screen: a stage set up into
// Form1, its controls clicked as a player clicks them, the board pick's
// cursor, and the card window showing what the rules filled in.
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "board/board_view.h"
#include "board/forms/picture1.h"
#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "cards/piles.h"
#include "centre/card_info.h"
#include "centre/forms/form_card_info.h"
#include "forms/modal.h"
#include "play/forms/card_widgets.h"
#include "play/forms/form1.h"
#include "play/forms/form1_column.h"
#include "play/forms/form_dice.h"
#include "play/stage_program.h"
#include "play/stage_setup.h"
#include "shell/common.h"
#include "shell/game.h"

namespace kestrum {
namespace {

using test::WhenModal;

class PlayFieldTest : public ::testing::Test {
  protected:
    // The order matters: the cards and the deck must be in place before SetUpStage, which runs
    // while the stage is shown. Its result is kept in `ready` for the tests to assert, because a
    // fatal assertion cannot be used in a constructor.
    PlayFieldTest() {
        host.Bind(g);
        LoadCards(g);
        g.WaitUnit = 1;
        g.SoundOn = false;
        g.Prog.HaveCount.fill(1);
        // All thirty places get the same card, so the hand is known whatever the order of drawing,
        // and a test can rely on hand place 0.
        for (int i = 0; i < 30; ++i)
            g.Play.PlayDeckList[i] = Card::NormalDice;
        host.LoadWindows();
        stage = host.StageWindow();
        column = stage->Controls;
        g.GameMode = 1;
        g.Play.StageNo = 1;
        host.ShowStage();
        ready = SetUpStage(g);
        host.HideStage();
    }
    GameHost host;
    Game g{host};
    test::StageProgram program{g};
    Form1* stage = nullptr;
    Form1Column* column = nullptr;
    bool ready = false;
};

TEST_F(PlayFieldTest, TheControlsPlayTheStage) {
    ASSERT_TRUE(ready);
    // The whole turn is played inside the modal show; the hide() at the end lets that call return.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(column->LabelTurn->text(), "Turn  1");
        EXPECT_EQ(column->LabelSP->text(), " 2SP");
        EXPECT_EQ(column->LabelHand[0]->text(), "普通のサイコロ");
        EXPECT_FALSE(column->CommandRein->isVisible());
        EXPECT_TRUE(column->CommandDice->isEnabled());

        // The right button shows the card and plays nothing.
        QString shown;
        WhenModal([&](QWidget* w) {
            auto* info = qobject_cast<FormCardInfo*>(w);
            // A fatal assertion leaves just this lambda. The card window would then stay open
            // until WhenModal reports and hides it.
            ASSERT_NE(info, nullptr);
            shown = info->LabelName->text() + " " + info->LabelLeft->text();
            info->Command1->click();
        });
        QTest::mouseClick(column->LabelHand[0], Qt::RightButton);
        // The click returns after the card window has closed, so `shown` is filled by now.
        EXPECT_EQ(shown, "普通のサイコロ 3回");
        EXPECT_EQ(g.Play.DiceCard, 0);

        // The left button sets the dice card.
        QTest::mouseClick(column->LabelHand[0], Qt::LeftButton);
        EXPECT_EQ(g.Play.DiceCard, Card::NormalDice);
        EXPECT_EQ(column->LabelDiceCard->text(), "普通のサイコロ");

        // The dice button rolls in the dice window and walks.
        WhenModal([&](QWidget* w) {
            auto* dice = qobject_cast<FormDice*>(w);
            ASSERT_NE(dice, nullptr);
            // Both presses belong to one answer, because WhenModal runs its answer once and would
            // not come back for a second press.
            dice->Command1->click();
            dice->Command1->click();
        });
        column->CommandDice->click();
        EXPECT_EQ(g.Play.TurnNo, 2);
        EXPECT_EQ(column->LabelTurn->text(), "Turn  2");
        // The test does not fix the roll, so it checks that the piece has moved on and not where
        // it stands.
        EXPECT_GT(g.Play.KomaX, 1);
        // The walk may change SP, so the label is compared with the game's own value. SignedText
        // puts a space before a positive number: 2 gives " 2SP", as on the first turn.
        EXPECT_EQ(column->LabelSP->text(), QString::fromStdString(SignedText(g.Play.SP) + "SP"));
        stage->hide();
    });
    host.ShowStageModal();
    // Hiding the window is not giving up, so the mode stays as it was.
    EXPECT_EQ(g.GameMode, 1);
}

TEST_F(PlayFieldTest, ADoubleClickOnAHandCardPlaysOneCard) {
    ASSERT_TRUE(ready);
    const auto inHand = [&] {
        return std::count_if(g.Play.Hand.begin(), g.Play.Hand.end(), [](std::int16_t c) { return c != 0; });
    };
    const auto before = inHand();
    ASSERT_GE(before, 2); // a second card slides into the slot when the first leaves
    QTimer::singleShot(0, [&] {
        // Through the window system, as the desktop delivers a double-click:
        // press, release, press, double-click, release.
        QWindow* window = stage->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPoint at = column->LabelHand[0]->mapTo(stage, column->LabelHand[0]->rect().center());
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        EXPECT_EQ(inHand(), before - 1);
        EXPECT_EQ(g.Play.DiceCard, Card::NormalDice);
        EXPECT_EQ(g.Play.SubDiceCard, 0);
        // A later click is a click again.
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        EXPECT_EQ(inHand(), before - 2);
        stage->hide();
    });
    host.ShowStageModal();
}

struct HandKeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Played;            // the slot whose card is set, -1 none
    const char* Described; // the card whose description opens, "" none
};

void PrintTo(const HandKeyCase& c, std::ostream* os) {
    *os << c.Name;
}

class HandKeysTest : public PlayFieldTest, public ::testing::WithParamInterface<HandKeyCase> {};

// The digits 1..6 into the widget that has the focus on the play field: the
// card of that slot is played, as by a left click; with Shift (the digit's
// sign on a US or a Japanese keyboard) its description opens, as by a right
// click, while the field counts as busy. Other keys play nothing.
TEST_P(HandKeysTest, ADigitPlaysThatSlotAndShiftDescribesIt) {
    const HandKeyCase& c = GetParam();
    ASSERT_TRUE(ready);
    const std::array<std::int16_t, 6> hand{Card::NormalDice,     Card::FickleDice,   Card::FourSidedDice,
                                           Card::EightSidedDice, Card::TenSidedDice, 0};
    g.Play.Hand = hand;
    g.Play.SP = 9; // enough for any of them
    ShowHand(g);
    QString described;
    bool busyWhileDescribed = false;
    QTimer::singleShot(0, [&] {
        stage->activateWindow(); // the window manager's part
        ASSERT_TRUE(QTest::qWaitForWindowActive(stage));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->window(), stage);
        if (*c.Described)
            WhenModal([&](QWidget* w) {
                auto* info = qobject_cast<FormCardInfo*>(w);
                ASSERT_NE(info, nullptr);
                described = info->LabelName->text();
                busyWhileDescribed = stage->Busy();
                info->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(info));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
        // Any other window the key opened is a fault, told and closed.
        QTimer unexpected;
        QObject::connect(&unexpected, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w != stage && !qobject_cast<FormCardInfo*>(w)) {
                auto* label = w->findChild<QLabel*>("qt_msgbox_label");
                ADD_FAILURE() << "the key opened " << w->windowTitle().toStdString() << ": "
                              << (label ? label->text().toStdString() : "");
                w->hide();
            }
        });
        unexpected.start(50);
        QTest::keyClick(focus, c.Key, c.Modifiers);
        unexpected.stop();
        stage->hide();
    });
    host.ShowStageModal();
    EXPECT_EQ(described, QString(c.Described));
    EXPECT_EQ(busyWhileDescribed, *c.Described != 0);
    if (c.Played < 0) {
        EXPECT_EQ(g.Play.DiceCard, 0);
        EXPECT_EQ(g.Play.Hand, hand);
    } else {
        EXPECT_EQ(g.Play.DiceCard, hand[static_cast<std::size_t>(c.Played)]);
        EXPECT_EQ(std::count(g.Play.Hand.begin(), g.Play.Hand.end(), g.Play.DiceCard), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HandKeysTest,
    ::testing::Values(
        HandKeyCase{"OnePlaysTheFirst", Qt::Key_1, Qt::NoModifier, 0, ""},
        HandKeyCase{"FourPlaysTheFourth", Qt::Key_4, Qt::NoModifier, 3, ""},
        HandKeyCase{"ShiftOneDescribesTheFirst", Qt::Key_1, Qt::ShiftModifier, -1, "普通のサイコロ"},
        HandKeyCase{"ShiftTwoAsTheUsSign", Qt::Key_At, Qt::ShiftModifier, -1, "きまぐれダイス"},
        HandKeyCase{"ShiftTwoAsTheJapaneseSign", Qt::Key_QuoteDbl, Qt::ShiftModifier, -1, "きまぐれダイス"},
        HandKeyCase{"ShiftFiveAsTheSign", Qt::Key_Percent, Qt::ShiftModifier, -1, "十面体ダイス"},
        HandKeyCase{"SevenPlaysNothing", Qt::Key_7, Qt::NoModifier, -1, ""},
        HandKeyCase{"ControlOnePlaysNothing", Qt::Key_1, Qt::ControlModifier, -1, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayFieldTest, TheBoardPickShowsItsCursorUntilASquareIsCleared) {
    ASSERT_TRUE(ready);
    SetBoardPickMode(g, true);
    EXPECT_FALSE(column->CommandDice->isEnabled());
    EXPECT_EQ(host.BoardBox()->cursor().shape(), Qt::CrossCursor);
    // The five pixels added both ways put the click inside the square and not on its corner.
    const QPoint start(MasuPixelAt(1) + 5, MasuPixelAt(1) + 5);
    QTest::mouseClick(host.BoardBox(), Qt::LeftButton, {}, start); // the start may not be cleared
    // A refused square keeps the pick going, so the player can choose again.
    EXPECT_TRUE(g.Play.BoardPickMode);
    const QPoint plain(MasuPixelAt(4) + 5, MasuPixelAt(1) + 5);
    QTest::mouseClick(host.BoardBox(), Qt::LeftButton, {}, plain);
    EXPECT_FALSE(g.Play.BoardPickMode);
    EXPECT_TRUE(column->CommandDice->isEnabled());
    EXPECT_EQ(host.BoardBox()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PlayFieldTest, TheCardWindowShowsTheCardAsTheRulesFilledIt) {
    g.Dirs.Program = KESTRUM_PROGRAM_DIR; // the card pictures
    FormCardInfo* info = host.CardInfoWindow();
    ASSERT_NE(info, nullptr);
    // These checks run while the window is open, because isVisible() is false for a child of a
    // hidden window.
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, info);
        EXPECT_EQ(info->windowTitle(), "カード情報");
        // The card number is padded to three digits.
        EXPECT_EQ(info->Label1->text(), "No.035");
        EXPECT_EQ(info->LabelLeft->text(), "D6");
        EXPECT_TRUE(info->LabelLeft->isVisible());
        EXPECT_TRUE(info->LabelCost->isVisible());
        EXPECT_EQ(info->LabelKind->text(), "サイコロカード");
        EXPECT_EQ(info->LabelExp->text(), QString::fromStdString(g.Cards[Card::FickleDice].Exp));
        EXPECT_FALSE(info->Picture1->pixmap().isNull()) << "the card's picture at its full size";
        EXPECT_EQ(info->Shape1->palette().color(QPalette::Window), QColor(ToQColor(KindColor(KindDice))));
        EXPECT_FALSE(info->Picture2->isVisible());
        info->Command1->click();
    });
    ShowCardInfo(g, Card::FickleDice);
    EXPECT_FALSE(info->isVisible());

    info->PutCard(PutCard(g, 0));
    // The window is closed here, so isVisible() would be false in any case; isHidden() tells the
    // picture's own state.
    EXPECT_FALSE(info->Picture2->isHidden()) << "the card back covers the face";
    EXPECT_EQ(info->Label1->text(), "裏面");
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        // The comparison counts as 1 for a paint event and 0 for another.
        Paints += e->type() == QEvent::Paint;
        // Returning false passes the event on, so the widget still paints itself while it is
        // counted.
        return false;
    }
};

TEST_F(PlayFieldTest, ADialogClosedOverThePlayFieldHasItRepaintedAtOnce) {
    ASSERT_TRUE(ready);
    QTimer::singleShot(0, [&] {
        PaintCounter counter;
        stage->centralWidget()->installEventFilter(&counter);
        WhenModal([&](QWidget* w) {
            // Cleared just before the dialog closes, so that paints from its opening do not count.
            // No events are processed between ShowMessage's return and the check, so the repaint
            // must have come within that call.
            counter.Paints = 0;
            test::ButtonNamed(w, "OK")->click();
        });
        host.ShowMessage("山札が無くなりました", MsgOk, "CAUTION!");
        // The rules go on waiting now; the field must not wait for them.
        EXPECT_GT(counter.Paints, 0);
        stage->centralWidget()->removeEventFilter(&counter);
        stage->hide();
    });
    host.ShowStageModal();
}

} // namespace
} // namespace kestrum
