#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "app/game_host.h"
#include "board/forms/form_sel.h"
#include "cards/card_numbers.h"
#include "cards/catalogue.h"
#include "cards/deck_edit.h"
#include "cards/deck_storage.h"
#include "cards/forms/form_deck_edit.h"
#include "centre/forms/form0.h"
#include "centre/forms/form_card_info.h"
#include "forms/modal.h"
#include "play/forms/card_widgets.h"
#include "play/forms/form1.h"
#include "playerdata/progress_slots.h"
#include "shell/game.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

using test::ClickWhenModal;

// Starts each test with cards 1 to 28 seen, four copies of each, and a full deck of thirty normal
// dice. The `steps` queue must be filled before Edit is called.
class DeckEditWindowTest : public ::testing::Test {
  protected:
    DeckEditWindowTest() {
        g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
        host.Bind(g);
        host.LoadWindows();
        LoadCards(g);
        form = host.DeckEditWindowForm();
        g.Prog.HaveCount.fill(-1);
        for (int c = 1; c <= 28; ++c)
            g.Prog.HaveCount[static_cast<std::size_t>(c)] = 4;
        // Zero is an empty place, so clearing the whole list first leaves exactly the thirty dice
        // set below.
        g.Play.PlayDeckList.fill(0);
        for (int i = 0; i < 30; ++i)
            g.Play.PlayDeckList[static_cast<std::size_t>(i)] = Card::NormalDice;
        g.Play.PlayDeckName = "テスト";
        // The player's folder is a temporary one, so what is saved under it does not end up among
        // real player data.
        g.PlayerPath = Data.path();
        // Each time the window waits for the player, the next step acts in it
        // (from the event loop, as a player's input would come).
        QObject::connect(form, &FormDeckEdit::Asking, form, [this] {
            // Running out of steps would leave EditDeck waiting forever. The failure is recorded
            // and Command2 is pressed to end the editor.
            if (steps.empty()) {
                ADD_FAILURE() << "the editor waited for a step the test has not got";
                QTimer::singleShot(0, form, [this] { form->Command2->click(); });
                return;
            }
            // The step is copied and removed before it is queued, so when it makes the form ask
            // again, the next one is already at the front.
            auto step = steps.front();
            steps.pop_front();
            QTimer::singleShot(0, form, step);
        });
    }
    bool Edit(int cls) {
        // Returns what EditDeck reports: true after Command1, false after Escape in the tests
        // here. Steps left over mean that the editor closed too early, so an empty queue is part
        // of the check.
        const bool saved = EditDeck(g, cls);
        EXPECT_TRUE(steps.empty());
        EXPECT_FALSE(form->isVisible());
        return saved;
    }
    test::TempFolder Data{"kestrum_deck_edit_window"};
    GameHost host;
    Game g{host};
    FormDeckEdit* form = nullptr;
    std::deque<std::function<void()>> steps;
};

QColor Back(QLabel* label) {
    return label->palette().color(QPalette::Window);
}

TEST_F(DeckEditWindowTest, PressesReachTheRulesAndTheLabelsShowWhatTheySet) {
    steps = {
        [&] {
            EXPECT_EQ(form->windowTitle(), "デッキ作成");
            EXPECT_EQ(form->TextDeckName->text(), "テスト");
            EXPECT_EQ(form->Label1[0]->text(), "普通のサイコロ");
            EXPECT_TRUE(form->Label1[29]->isVisible());
            EXPECT_FALSE(form->Label1[30]->isVisible());
            EXPECT_EQ(form->LabelNo[7]->text(), "8");
            EXPECT_EQ(form->LabelName[7]->text(), "急行");
            EXPECT_EQ(form->LabelHave[7]->text(), "4");
            EXPECT_EQ(Back(form->LabelName[7]), QColor(192, 255, 192));
            // Each notch moves the rows by six cards: at position 2 the first row is 2 * 6 + 1 =
            // 13, and card 28 falls in row 15.
            EXPECT_EQ(form->HScroll1->maximum(), 2);
            QTest::mouseClick(form->Label1[0], Qt::LeftButton);
        },
        [&] {
            // Taking a card out leaves a gap at its own place, and the other dice do not move up.
            // The count drops from 30 to 29.
            EXPECT_EQ(form->Label1[0]->text(), "");
            EXPECT_EQ(Back(form->Label1[0]), ToQColor(KindColor(0)));
            EXPECT_EQ(form->LabelCount->text(), "29／30枚");
            QTest::mouseClick(form->LabelName[7], Qt::LeftButton);
        },
        [&] {
            EXPECT_EQ(Back(form->LabelNo[7]), QColor(0, 0, 160));
            EXPECT_EQ(form->LabelHave[7]->palette().color(QPalette::WindowText), QColor(Qt::white));
            // The first press on a row only selects it, turning it dark blue with white text. This
            // second press, on another column of the same row, puts the card into the gap at place
            // 0.
            QTest::mouseClick(form->LabelHave[7], Qt::LeftButton);
        },
        [&] {
            EXPECT_EQ(form->Label1[0]->text(), "急行");
            form->HScroll1->setValue(2);
        },
        [&] {
            EXPECT_EQ(form->LabelNo[0]->text(), "13");
            EXPECT_EQ(form->LabelNo[15]->text(), "28");
            EXPECT_TRUE(form->LabelNo[15]->isVisible());
            EXPECT_FALSE(form->LabelNo[16]->isVisible()) << "card 28 is the last seen";
            EXPECT_FALSE(form->LabelHave[17]->isVisible());
            form->TextDeckName->setText("新しい名前");
            form->Command1->click();
        },
    };
    EXPECT_TRUE(Edit(0));
    EXPECT_EQ(g.Play.PlayDeckList[0], Card::Express);
    EXPECT_EQ(g.Play.PlayDeckName, "新しい名前");
}

TEST_F(DeckEditWindowTest, EnterInTheSearchBoxFindsAndEscapeCancels) {
    steps = {
        [&] {
            form->TextFind->setFocus();
            // Each key is a search as typed; the second comes while the
            // rules look for the first, and is not lost.
            QTest::keyClicks(form->TextFind, "27");
        },
        [&] {
            EXPECT_EQ(form->HScroll1->value(), 2);
            EXPECT_EQ(Back(form->LabelName[14]), QColor(0, 0, 160));
            EXPECT_EQ(form->TextFind->text(), "27");
            QTest::mouseClick(form->Label1[0], Qt::LeftButton);
        },
        [&] { form->CommandAdd->click(); }, // the found card goes in without a press on its row
        [&] {
            EXPECT_EQ(form->Label1[0]->text(), QString::fromStdString(g.Cards[27].Name));
            QTest::keyClick(form->TextFind, Qt::Key_Return);
        },
        [&] {
            EXPECT_TRUE(form->isVisible()) << "Enter in the search box does not finish the deck";
            form->ComboOrder->setCurrentIndex(OrderByKind);
            emit form->ComboOrder->activated(OrderByKind);
        },
        [&] {
            EXPECT_EQ(form->ComboOrder->currentText(), "種類順");
            // A card went in: Escape asks before it drops it.
            test::ClickWhenModal("はい", form);
            QTest::keyClick(form, Qt::Key_Escape);
        },
    };
    EXPECT_FALSE(Edit(0));
}

// Tab goes through the window as it reads, top to bottom, and round again.
TEST_F(DeckEditWindowTest, TabGoesThroughTheWindowAsItReads) {
    QStringList visited;
    steps = {[&] {
        EXPECT_EQ(form->focusWidget(), form->TextDeckName) << "the name box has the keys first";
        for (int k = 0; k < 12; ++k) {
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
            visited << form->focusWidget()->objectName();
        }
        form->Command2->click();
    }};
    Edit(0);
    EXPECT_EQ(visited, (QStringList{"Command3", "Command4", "DeckKeys", "ListKeys", "ComboOrder", "TextFind",
                                    "CommandFind", "CommandRemove", "CommandAdd", "Command1", "Command2",
                                    "TextDeckName"}));
}

// In the deck the arrows move a frame over the cells of the deck's size and
// stop at its edges; Delete, Backspace, − and Enter take the framed card out.
TEST_F(DeckEditWindowTest, TheDeckByKeys) {
    struct Move {
        Qt::Key Key;
        int Cell;
    };
    const Move moves[] = {{Qt::Key_Up, 0},     {Qt::Key_Left, 0}, {Qt::Key_Down, 1},  {Qt::Key_Right, 16},
                          {Qt::Key_Right, 16}, {Qt::Key_End, 29}, {Qt::Key_Down, 29}, {Qt::Key_Left, 14},
                          {Qt::Key_Down, 14},  {Qt::Key_Home, 0}};
    const Qt::Key outs[] = {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Minus, Qt::Key_Return};
    std::size_t out = 0;
    const auto takeOut = [&] {
        // One cell further down each time, so that each key empties a cell of its own.
        if (out > 0)
            QTest::keyClick(form->DeckKeys, Qt::Key_Down);
        QTest::keyClick(form->DeckKeys, outs[out]);
        ++out;
    };
    steps = {[&] {
                 ASSERT_TRUE(QTest::qWaitForWindowActive(form));
                 form->DeckKeys->setFocus(Qt::TabFocusReason);
                 EXPECT_TRUE(form->DeckFrame->isVisible());
                 for (const Move& m : moves) {
                     QTest::keyClick(form->DeckKeys, m.Key);
                     EXPECT_EQ(form->DeckCursor(), m.Cell) << QKeySequence(m.Key).toString().toStdString();
                     EXPECT_TRUE(form->DeckFrame->geometry().contains(form->Label1[m.Cell]->geometry()))
                         << m.Cell;
                 }
                 takeOut();
             },
             takeOut, takeOut, takeOut,
             [&] {
                 EXPECT_EQ(form->LabelCount->text(), "26／30枚");
                 for (int cell = 0; cell < 4; ++cell)
                     EXPECT_EQ(form->Label1[cell]->text(), "") << cell;
                 EXPECT_EQ(form->Label1[4]->text(), "普通のサイコロ");
                 form->TextDeckName->setFocus(Qt::TabFocusReason);
                 EXPECT_FALSE(form->DeckFrame->isVisible())
                     << "the frame shows only while the deck has the keys";
                 test::ClickWhenModal("はい", form);
                 QTest::keyClick(form, Qt::Key_Escape);
             }};
    EXPECT_FALSE(Edit(0));
    EXPECT_EQ(out, 4u);
}

// In the card list the arrows move the selection: down the blocks of six
// rows, sideways by a block, Page Up and Down by a page, Home and End to the
// ends; the page turns to keep it shown, and the frame goes round it.
TEST_F(DeckEditWindowTest, TheCardListByKeys) {
    struct Move {
        Qt::Key Key;
        int Page, Row;
    };
    // Cards 1..28: the last page (2) shows cards 13..28.
    const Move moves[] = {
        {Qt::Key_Down, 0, 0},   {Qt::Key_Down, 0, 1},      {Qt::Key_Right, 0, 7}, {Qt::Key_Right, 0, 13},
        {Qt::Key_Right, 1, 13}, {Qt::Key_PageDown, 2, 15}, {Qt::Key_Home, 0, 0},  {Qt::Key_End, 2, 15},
        {Qt::Key_PageUp, 1, 3}, {Qt::Key_Up, 1, 2},        {Qt::Key_Left, 0, 2},
    };
    std::size_t next = 0;
    std::function<void()> step = [&] {
        if (next > 0) {
            const Move& m = moves[next - 1];
            const std::string key = QKeySequence(m.Key).toString().toStdString();
            EXPECT_EQ(form->HScroll1->value(), m.Page) << next << " " << key;
            EXPECT_EQ(Back(form->LabelName[m.Row]), QColor(0, 0, 160)) << next << " " << key;
            EXPECT_TRUE(form->ListFrame->isVisible());
            EXPECT_TRUE(form->ListFrame->geometry().contains(form->LabelNo[m.Row]->geometry())) << next;
            EXPECT_TRUE(form->ListFrame->geometry().contains(form->LabelHave[m.Row]->geometry())) << next;
        }
        if (next == std::size(moves)) {
            form->Command2->click();
            return;
        }
        steps.push_back(step);
        QTest::keyClick(form->ListKeys, moves[next++].Key);
    };
    steps = {[&] {
        form->ListKeys->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(form->ListFrame->isVisible()) << "nothing is selected yet";
        step();
    }};
    EXPECT_FALSE(Edit(0));
    EXPECT_EQ(next, std::size(moves));
}

// Enter, Insert and ＋ in the card list put the selected card in as 入れる
// does; Delete and − take a copy out as 外す does; Shift+Enter shows it.
TEST_F(DeckEditWindowTest, TheCardListPutsInAndTakesOutByKeys) {
    g.Play.PlayDeckList[0] = 0;
    g.Play.PlayDeckList[1] = 0;
    struct Key {
        Qt::Key Key;
        const char* First; // the first two cells after the key
        const char* Second;
    };
    const Key keys[] = {
        {Qt::Key_Return, "急行", ""}, {Qt::Key_Insert, "急行", "急行"}, {Qt::Key_Delete, "急行", ""},
        {Qt::Key_Minus, "", ""},      {Qt::Key_Plus, "急行", ""},       {Qt::Key_Enter, "急行", "急行"},
    };
    QString shown;
    std::size_t next = 0;
    std::function<void()> step = [&] {
        if (next > 0) {
            const Key& k = keys[next - 1];
            EXPECT_EQ(form->Label1[0]->text(), k.First) << next;
            EXPECT_EQ(form->Label1[1]->text(), k.Second) << next;
        }
        if (next == std::size(keys)) {
            test::WhenModal([&](QWidget* w) {
                shown = host.CardInfoWindow()->LabelName->text();
                QTest::keyClick(w, Qt::Key_Escape);
            });
            steps.push_back([&] {
                test::ClickWhenModal("はい", form);
                QTest::keyClick(form, Qt::Key_Escape);
            });
            QTest::keyClick(form->ListKeys, Qt::Key_Return, Qt::ShiftModifier);
            return;
        }
        steps.push_back(step);
        QTest::keyClick(form->ListKeys, keys[next++].Key);
    };
    steps = {[&] {
                 // 急行 is card 8, the eighth of the list; the keys that come
                 // while the rules are busy wait their turn.
                 for (int k = 0; k < 8; ++k)
                     QTest::keyClick(form->ListKeys, Qt::Key_Down);
             },
             [&] {
                 EXPECT_EQ(Back(form->LabelName[7]), QColor(0, 0, 160));
                 step();
             }};
    EXPECT_FALSE(Edit(0));
    EXPECT_EQ(next, std::size(keys));
    EXPECT_EQ(shown, "急行");
}

// Ctrl+F goes to the search box from anywhere in the window, and F3 finds
// the next card.
TEST_F(DeckEditWindowTest, CtrlFGoesToTheSearchAndF3FindsTheNext) {
    steps = {[&] {
                 ASSERT_TRUE(QTest::qWaitForWindowActive(form));
                 form->ListKeys->setFocus(Qt::TabFocusReason);
                 QTest::keyClick(form->ListKeys, Qt::Key_F, Qt::ControlModifier);
                 EXPECT_EQ(form->focusWidget(), form->TextFind);
                 QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "ダイス");
                 QApplication::sendEvent(form->TextFind, &typed);
             },
             [&] {
                 // 四面体ダイス, card 2, is the first match; F3 goes on to 八面体ダイス.
                 EXPECT_EQ(Back(form->LabelName[1]), QColor(0, 0, 160));
                 QTest::keyClick(form->TextFind, Qt::Key_F3);
             },
             [&] {
                 EXPECT_EQ(Back(form->LabelName[2]), QColor(0, 0, 160));
                 form->Command2->click();
             }};
    EXPECT_FALSE(Edit(0));
}

TEST_F(DeckEditWindowTest, TheCentresDeckMenusOpenTheMakerOnceThePlayerHasADeck) {
    Form0* centre = host.CentreWindow();
    for (QAction* item :
         {centre->mnuDeckEdit[0], centre->mnuDeckEdit[1], centre->mnuDeckEdit[2], centre->mnuDeckCollection})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    g.Prog.Progress[ProgressSlot::StoryLevel] = 0;
    // Prepared before the trigger, which runs the menu's handler at once and does not return while
    // a window is waiting in it.
    ClickWhenModal("OK");
    centre->mnuDeckEdit[1]->trigger();
    // The deck collection without its booklet: an empty list, closed again.
    ClickWhenModal("終了(&Q)");
    centre->mnuDeckCollection->trigger();
    EXPECT_EQ(host.SelWindowForm()->windowTitle(), "デッキ集");
    EXPECT_EQ(host.SelWindowForm()->List1->count(), 0);
}

// Escape leaves the deck lists and the deck collection as 終了 does; the
// player list, whose 終了 quits the game, stays open on Escape.
TEST_F(DeckEditWindowTest, EscapeClosesTheDeckListsAndTheCollectionAsTheirQuitButton) {
    Form0* centre = host.CentreWindow();
    FormSel* sel = host.SelWindowForm();
    g.Prog.Progress[ProgressSlot::StoryLevel] = 1;
    g.Prog.ShopItemOwned[1] = 1;
    ASSERT_TRUE(SaveDecks(g)) << "the lists read the player's deck file";
    const std::vector<std::pair<QAction*, QString>> windows = {
        {centre->mnuDeckEdit[0], "デッキ作成(30枚デッキ)"},
        {centre->mnuDeckEdit[2], "デッキ作成(60枚デッキ)"},
        {centre->mnuDeckCollection, "デッキ集"},
    };
    for (const auto& [item, title] : windows) {
        QString shown;
        test::WhenModal([&](QWidget* w) {
            shown = w->windowTitle();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        item->trigger();
        EXPECT_EQ(shown, title);
        EXPECT_FALSE(sel->isVisible()) << title.toStdString();
    }
    EXPECT_EQ(sel->List1->count(), 5) << "the collection listed its decks";

    SelWindow players;
    players.Caption = "プレイヤー選択";
    players.Items = {"---新しいプレイヤー---"};
    players.Buttons = {"OK", "削除(&D)", "終了(&Q)", "引継ぎ(&C)"};
    bool stayed = false;
    test::WhenModal([&](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        QApplication::processEvents();
        stayed = w->isVisible();
        test::ButtonNamed(w, "OK")->click();
    });
    EXPECT_EQ(sel->Show(players).Button, SelCommand1);
    EXPECT_TRUE(stayed);
}

// In the deck list the menu key, or Shift+F10, shows the chosen deck's cards
// as a right click on it does.
TEST_F(DeckEditWindowTest, TheMenuKeyShowsTheChosenDecksCards) {
    g.Prog.Progress[ProgressSlot::StoryLevel] = 1;
    AddDeck(g, 0, "鍵のデッキ", g.Play.PlayDeckList);
    ASSERT_TRUE(SaveDecks(g)) << "the list reads the player's deck file";
    FormSel* sel = host.SelWindowForm();
    QStringList shown;
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)}) {
        test::WhenModal([&, key](QWidget*) {
            sel->List1->setCurrentRow(0);
            test::WhenModal(
                [&](QWidget* pile) {
                    shown << pile->windowTitle();
                    for (const QLabel* label : pile->findChildren<QLabel*>())
                        if (label->text().contains("鍵のデッキ"))
                            shown << label->text();
                    QTest::keyClick(pile, Qt::Key_Escape);
                    test::WhenModal([](QWidget* list) { QTest::keyClick(list, Qt::Key_Escape); });
                },
                sel);
            QTest::keyClick(sel->List1, key.key(), key.keyboardModifiers());
        });
        host.CentreWindow()->mnuDeckEdit[0]->trigger();
    }
    EXPECT_EQ(shown, (QStringList{"デッキ", "鍵のデッキ", "デッキ", "鍵のデッキ"}));
    EXPECT_FALSE(sel->isVisible());
}

TEST_F(DeckEditWindowTest, ThePlayFieldsSettingsMenuOpensTheSettings) {
    QAction* config = host.StageWindow()->mnuConfig;
    // Triggering a disabled action does nothing, and the callback below would then stay pending,
    // so the test stops here if the item is disabled.
    ASSERT_TRUE(config->isEnabled());
    QString title;
    test::WhenModal([&](QWidget* w) {
        // The title is copied while the window is open, because the window may no longer exist
        // when the trigger returns.
        title = w->windowTitle();
        test::ButtonNamed(w, "キャンセル")->click();
    });
    config->trigger();
    EXPECT_EQ(title, "環境設定");
}

} // namespace
} // namespace kestrum
