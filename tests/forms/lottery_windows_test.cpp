// The prize table and the shared event window show what the rules filled in
// and hand back the player's presses; the point exchange runs in the event
// window from the centre's map.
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
#include "centre/forms/form0.h"
#include "centre/forms/form_event_sel.h"
#include "centre/forms/form_fuku.h"
#include "centre/lottery.h"
#include "forms/modal.h"
#include "shell/game.h"

namespace kestrum {
namespace {

using test::ClickWhenModal;
using test::WhenModal;

// The host is bound and its windows are loaded before the cards, and the card counts are then set
// to zero, so each test starts with an empty collection. The host is declared before the game
// because the game refers to it.
class LotteryWindowsTest : public ::testing::Test {
  protected:
    LotteryWindowsTest() {
        g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
        host.Bind(g);
        host.LoadWindows();
        LoadCards(g);
        g.Prog.HaveCount.fill(0);
    }
    // The window role is the colour behind a label's text, which is how the table marks a row.
    static QColor Back(const QLabel* label) { return label->palette().color(QPalette::Window); }
    GameHost host;
    Game g{host};
};

TEST_F(LotteryWindowsTest, ThePrizeTableMarksTheRowWonAndStaysUntilHidden) {
    FormFuku* form = host.PrizeTableForm();
    // A zero timer set before a blocking call fires as soon as the modal loop starts to run, when
    // the window is already on screen. Setting it afterwards would be too late.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), form);
        form->Command1->click();
    });
    host.AskPrizeTable(PrizeTable(2));
    // Pressing OK ends the question but leaves the window up; it takes HidePrizeTable, called at
    // the end, to remove it.
    EXPECT_TRUE(form->isVisible()) << "the prize is announced over the table";
    EXPECT_EQ(form->windowTitle(), "福引所");
    EXPECT_EQ(form->Label0[4]->text(), "8～9,26～27");
    EXPECT_EQ(form->Label0[5]->text(), "2等");
    EXPECT_EQ(form->Label0[11]->text(), "スカ");
    // The twelve labels form six rows of two, numbers at the even index and prize at the odd one.
    // Row 2, counted from 0, is labels 4 and 5, since 4 / 2 and 5 / 2 both give 2; those two are
    // yellow and the rest white.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Back(form->Label0[static_cast<std::size_t>(i)]),
                  i / 2 == 2 ? QColor(255, 255, 0) : QColor(Qt::white))
            << i;
    EXPECT_EQ(form->Label0[0]->font().pointSizeF(), 24);
    EXPECT_EQ(form->Label0[11]->font().pointSizeF(), 12);
    EXPECT_GT(form->Label0[1]->alignment() & Qt::AlignRight, 0);

    // Escape does not leave the table; only OK does.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(form, Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible());
        form->Command1->click();
    });
    // With -1 no row matches, so the yellow left by the previous call has to be cleared from the
    // same labels.
    host.AskPrizeTable(PrizeTable(-1));
    for (QLabel* label : form->Label0)
        EXPECT_EQ(Back(label), QColor(Qt::white));
    host.HidePrizeTable();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(LotteryWindowsTest, TheEventWindowHandsBackEachPress) {
    EventSelWindow w;
    w.Caption = "ポイント交換所";
    w.LabelMsg = "交換したい物を選んでや。";
    w.LabelInfo = " 30ポイント";
    w.List1 = {"福引券(10P)", "拡張パック第1弾 Departure(20P)"};
    w.Command1 = "交換(&C)";
    FormEventSel* form = host.EventSelForm();
    QTimer::singleShot(0, [&] {
        form->List1->setCurrentRow(1);
        form->Command1->click();
    });
    // The call returns on a press of Command1 with the chosen row, counted from 0, and the window
    // stays open. The caller can then ask again with changed texts without the window flickering
    // shut in between.
    EventSelAnswer a = host.AskEventSel(w);
    EXPECT_TRUE(a.Act);
    EXPECT_EQ(a.Selected, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "ポイント交換所");
    EXPECT_EQ(form->LabelMsg->text(), "交換したい物を選んでや。");
    EXPECT_EQ(form->LabelInfo->text(), " 30ポイント");
    EXPECT_EQ(form->Command1->text(), "交換(&C)");
    EXPECT_TRUE(form->Command1->isDefault());

    // An answer in the window, then Escape leaves it.
    w.LabelMsg = "「ポイントが足らへんで」";
    // The same structure is passed again with a new message. Leaving by Escape reports no action
    // and, unlike a press of Command1, also hides the window.
    QTimer::singleShot(0, [&] { QTest::keyClick(form, Qt::Key_Escape); });
    a = host.AskEventSel(w);
    EXPECT_FALSE(a.Act);
    EXPECT_EQ(form->LabelMsg->text(), "「ポイントが足らへんで」");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(LotteryWindowsTest, APlayerExchangesATicketAtTheCentre) {
    // A ticket costs 10 points, so one exchange takes 30 points to 20 and 2 tickets to 3.
    g.Prog.Points = 30;
    g.Prog.FukuTickets = 2;
    Form0* centre = host.CentreWindow();
    FormEventSel* form = host.EventSelForm();
    std::string infoAfter;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(form->List1->item(0)->text(), "福引券(10P)");
        form->List1->setCurrentRow(0);
        // The question the exchange asks; after it the window shows the
        // points left, and the player leaves.
        WhenModal(
            [&](QWidget* box) {
                test::ButtonNamed(box, "はい")->click();
                // The exchange goes on after the question has closed and then fills the window
                // again. Reading the label straight away could still find the old 30 points, so
                // the check and the press that leaves are delayed.
                QTimer::singleShot(50, [&] {
                    infoAfter = form->LabelInfo->text().toStdString();
                    form->Command2->click();
                });
            },
            form);
        form->Command1->click();
    });
    // The click runs the whole visit, including the question, before it returns; the progress can
    // be checked directly afterwards.
    EXPECT_FALSE(ClickCentre(g, 30, 70, MouseButton::Left));
    EXPECT_EQ(infoAfter, " 20ポイント");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(g.Prog.Points, 20);
    EXPECT_EQ(g.Prog.FukuTickets, 3);
    // The centre's own labels must follow the changed progress as well, not just the label in the
    // event window.
    EXPECT_EQ(centre->LabelPoint->text(), " 20");
    EXPECT_EQ(centre->LabelFuku->text(), " 3");
}

} // namespace
} // namespace kestrum
