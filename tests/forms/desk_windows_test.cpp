// The event window, the piece change and the developer dice dialog, wired to
// the centre's map and menus and to the play window's developer menu.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "centre/centre.h"
#include "centre/forms/form0.h"
#include "centre/forms/form_event_sel.h"
#include "centre/forms/form_set_koma.h"
#include "forms/modal.h"
#include "play/dice.h"
#include "play/forms/form1.h"
#include "playerdata/progress_slots.h"
#include "shell/forms/form_d.h"
#include "shell/game.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

using test::ClickWhenModal;
using test::WhenModal;

// Gives each test a fresh Game bound to its own GameHost, with the real windows loaded and player
// saves going to a temporary folder. The windows are modal, so a test first arms WhenModal with a
// handler and then makes the click or menu trigger that opens the window. That call returns only
// once the handler has closed the window, and the checks after it read what was left in g or in
// captured locals.
class DeskWindowsTest : public ::testing::Test {
  protected:
    DeskWindowsTest() {
        g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
        g.PlayerPath = Player.path(); // the PC room saves
        g.Prog.Gender = 1;
        g.Prog.KomaOwned[1] = 1;
        // Piece 1 is both owned and in use, so the piece change has a checked option to start
        // from.
        g.Prog.KomaNo = 1;
        host.Bind(g);
        host.LoadWindows();
        centre = host.CentreWindow();
    }
    // Members are built in the order declared: the folder exists before the constructor body takes
    // its path, and host exists before g is built from it. Destruction runs the other way, so the
    // folder goes last.
    test::TempFolder Player{"kestrum_desk"};
    GameHost host;
    Game g{host};
    Form0* centre = nullptr;
};

TEST_F(DeskWindowsTest, TheBoardOpensTheEventWindowAndReadsTheChosenArticle) {
    g.Prog.Progress[ProgressSlot::StoryLevel] = 2;
    g.Prog.StageOpen[13] = true;
    FormEventSel* form = host.EventSelForm();
    QString read;
    WhenModal([&](QWidget* w) {
        // A failed ASSERT in a handler returns from that lambda only; the test body still goes on
        // to its own checks.
        ASSERT_EQ(w, form);
        EXPECT_EQ(form->windowTitle(), "掲示板");
        EXPECT_EQ(form->LabelMsg->text(), "どの記事を読みますか？");
        EXPECT_EQ(form->Command1->text(), "読む(&R)");
        ASSERT_EQ(form->List1->count(), 2);
        EXPECT_EQ(form->List1->item(1)->text(), "資格を持つものよ");
        form->List1->setCurrentRow(1);
        // The article comes in a message box over the window, which stays.
        WhenModal(
            [&](QWidget* box) {
                read = box->windowTitle();
                QTest::keyClick(box, Qt::Key_Return);
                // The delay lets the Return key close the box first, so the visibility check sees
                // the board alone. Command2 then closes the board, which lets the mouse click on
                // the map return.
                QTimer::singleShot(50, [&] {
                    EXPECT_TRUE(form->isVisible()) << "the board stays open after reading";
                    form->Command2->click();
                });
            },
            form);
        form->Command1->click();
    });
    // OnScreen turns a point of the map into a position in the widget, so the click lands on the
    // same spot of the map however it is drawn.
    QTest::mouseClick(centre->PictureMap, Qt::LeftButton, {},
                      centre->PictureMap->OnScreen(QPointF(200, 240)));
    EXPECT_EQ(read, "資格を持つものよ");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DeskWindowsTest, ThePcRoomTakesATypedPassword) {
    FormEventSel* form = host.EventSelForm();
    QString answer;
    WhenModal([&](QWidget*) {
        EXPECT_EQ(form->windowTitle(), "パソコンルーム");
        ASSERT_EQ(form->List1->count(), 1);
        EXPECT_EQ(form->List1->item(0)->text(), "パスワード入力");
        form->List1->setCurrentRow(0);
        WhenModal(
            [&](QWidget* prompt) {
                auto* edit = prompt->findChild<QLineEdit*>();
                ASSERT_NE(edit, nullptr);
                edit->setText("wrong");
                // Three windows are stacked here: the room, the password prompt and the answer
                // box. Each handler arms the next one before the key or click that opens it.
                WhenModal(
                    [&](QWidget* box) {
                        // Qt gives the text label of a QMessageBox this object name. If no such
                        // label is found, the title is kept instead, so a failed comparison shows
                        // which window came up.
                        auto* text = box->findChild<QLabel*>("qt_msgbox_label");
                        answer = text ? text->text() : box->windowTitle();
                        QTest::keyClick(box, Qt::Key_Return);
                        QTimer::singleShot(50, [&] { form->Command2->click(); });
                    },
                    prompt);
                QTest::keyClick(edit, Qt::Key_Return);
            },
            form);
        form->Command1->click();
    });
    QTest::mouseClick(centre->PictureMap, Qt::LeftButton, {},
                      centre->PictureMap->OnScreen(QPointF(280, 200)));
    EXPECT_EQ(answer, "無効なパスワードです");
    EXPECT_TRUE(std::filesystem::exists(g.PlayerPath / "pdata.dat")) << "saved after the PC room";
}

TEST_F(DeskWindowsTest, ThePieceChangeShowsTheOwnedPiecesAndTakesTheChoice) {
    ASSERT_TRUE(centre->mnuKoma->isEnabled());
    g.Prog.KomaOwned[4] = 1;
    g.Prog.KomaOwned[9] = 1;
    FormSetKoma* form = host.PieceChangeForm();
    WhenModal([&](QWidget* w) {
        ASSERT_EQ(w, form);
        EXPECT_EQ(form->windowTitle(), "コマの変更");
        // Option i stands for piece i + 1: the owned pieces 1, 4 and 9 show as options 0, 3 and 8,
        // and the others are hidden.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(form->Option1[i]->isVisible(), i == 0 || i == 3 || i == 8) << i;
        EXPECT_TRUE(form->Option1[0]->isChecked()) << "the piece in use";
        EXPECT_EQ(form->Option1[8]->text(), "＠");
        // Pieces 1..5 in the left column, 6..10 in the right one.
        EXPECT_LT(form->Option1[3]->x(), form->Option1[8]->x());
        EXPECT_EQ(form->Picture1[0]->size(), QSize(25, 25));
        form->Option1[8]->click();
        form->Command1->click();
    });
    centre->mnuKoma->trigger();
    // Option 8 was chosen, so the piece number stored is 9.
    EXPECT_EQ(g.Prog.KomaNo, 9);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DeskWindowsTest, TheDeveloperDiceDialogSetsTheDiceOfTheTurn) {
    Form1* stage = host.StageWindow();
    QAction* dice = nullptr;
    // The action is looked up by its menu text, so changing that text, mnemonic included, makes
    // the ASSERT below fail.
    for (QAction* a : stage->findChildren<QAction*>())
        if (a->text() == "サイコロ設定(&D)")
            dice = a;
    ASSERT_NE(dice, nullptr);
    EXPECT_TRUE(dice->isEnabled());
    // Set before the dialog opens, to show that it starts from the state of the turn: the seal
    // appears in Text6 and the cherry kind as the checked option.
    g.Play.DiceSeal = 2;
    g.Play.DiceKind = DiceKindCherry;
    g.Play.DiceCherry = true;
    FormD* form = host.DiceSettingForm();
    WhenModal([&](QWidget* w) {
        ASSERT_EQ(w, form);
        EXPECT_EQ(form->windowTitle(), "サイコロ設定（開発用）");
        EXPECT_EQ(form->Text6->text(), "2");
        EXPECT_EQ(form->Text5->text(), "1");
        EXPECT_FALSE(form->Text5->isEnabled());
        EXPECT_TRUE(form->KindOptions[5]->isChecked()) << "さくらんぼ";
        form->Text1->setText("3");
        form->Command2->click(); // 半分
        // The checks wait for the next pass of the event loop, so whatever the press set going can
        // finish before the fields are read.
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(form->Text5->text(), "0.5");
            EXPECT_EQ(form->Text1->text(), "3") << "what was typed stays";
            form->Command5->click(); // 封印なし
            QTimer::singleShot(0, [&] {
                EXPECT_EQ(form->Text6->text(), "-32767");
                form->Check1->setChecked(true);
                form->Command1->click();
            });
        });
    });
    dice->trigger();
    EXPECT_FALSE(form->isVisible());
    // Command1 carries the fields back into the turn: the typed 3, the halved rate, the cleared
    // seal and the ticked box. The cherry flag was not touched in the dialog and must come through
    // still set.
    EXPECT_EQ(g.Play.DiceNum, 3);
    EXPECT_FLOAT_EQ(g.Play.DiceRate, 0.5f);
    EXPECT_EQ(g.Play.DiceSeal, NoFace);
    EXPECT_TRUE(g.Play.DiceZorome);
    EXPECT_TRUE(g.Play.DiceCherry);
}

} // namespace
} // namespace kestrum
