// The collection windows opened from the 情報 menus: what the rules fill in
// reaches the labels, and the player's clicks reach the rules.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_host.h"
#include "cards/catalogue.h"
#include "centre/card_info.h"
#include "centre/card_list.h"
#include "centre/collection.h"
#include "centre/forms/form0.h"
#include "centre/forms/form_card_info.h"
#include "centre/forms/form_card_list.h"
#include "centre/forms/form_rally_card.h"
#include "centre/forms/form_secret.h"
#include "centre/forms/form_status.h"
#include "effects/card_gifts.h"
#include "forms/modal.h"
#include "play/forms/card_widgets.h"
#include "play/forms/form1.h"
#include "playerdata/progress.h"
#include "shell/game.h"

namespace kestrum {
namespace {

using test::WhenModal;

// Shared ground for the tests below: a bound game with loaded windows and a collection in which
// each test marks the cards it needs. Most tests queue the player's steps with WhenModal, then
// open a window by a call that comes back after it has closed; the closing checks follow that
// call.
class CollectionWindowsTest : public ::testing::Test {
  protected:
    CollectionWindowsTest() {
        g.Dirs.Program = std::filesystem::path(KESTRUM_SOURCE_DIR) / "data";
        LoadCards(g);
        // After LoadCards, every card starts at -1, not yet seen. That differs from 0, a card
        // known but with no copy left: the album counts a card at 0 in its range and shows one at
        // -1 as "？？？".
        g.Prog.HaveCount.fill(-1);
        host.Bind(g);
        host.LoadWindows();
        // Fetched after LoadWindows, once the windows exist. The fixture borrows this pointer and
        // does not delete it.
        centre = host.CentreWindow();
    }
    // Must stay declared before g: members are initialised in order of declaration and g takes
    // host in its initialiser. They are destroyed in reverse, so g goes before the host it was
    // given.
    GameHost host;
    Game g{host};
    Form0* centre = nullptr;
};

TEST_F(CollectionWindowsTest, TheCollectionMenusAreEnabledInBothWindows) {
    host.ShowUnlockedMenus(true, true); // the secret cards and the rally card are hidden until then
    for (QAction* item :
         {centre->mnuCardAlbum, centre->mnuCardList, centre->mnuSecret, centre->mnuRally, centre->mnuStatus})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    Form1* stage = host.StageWindow();
    for (QAction* item :
         {stage->mnuCardAlbum, stage->mnuCardList, stage->mnuSecret, stage->mnuRally, stage->mnuStatus})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
}

// Every window of the game is built: no item of either menu bar is greyed out
// (the hidden ones, shown later in the story or in developer mode, aside).
TEST_F(CollectionWindowsTest, NoMenuItemOfEitherWindowIsGreyed) {
    // A std::function rather than an auto lambda, because the body calls itself by name for
    // submenus; capturing by reference lets it see the finished object.
    std::function<void(const QList<QAction*>&, const std::string&)> walk = [&](const QList<QAction*>& items,
                                                                               const std::string& where) {
        for (QAction* item : items) {
            // A hidden item is skipped with its whole submenu, since the descent below is not
            // reached for it.
            if (item->isSeparator() || !item->isVisible())
                continue;
            EXPECT_TRUE(item->isEnabled()) << where << " " << item->text().toStdString();
            // The path grows with each level, so a failure names the window, the menu and the
            // item.
            if (item->menu())
                walk(item->menu()->actions(), where + " " + item->text().toStdString());
        }
    };
    walk(centre->menuBar()->actions(), "Form0");
    walk(host.StageWindow()->menuBar()->actions(), "Form1");
    // An empty menu bar would let walk pass without checking a single item; this makes sure the
    // centre's bar has entries.
    EXPECT_GE(centre->menuBar()->actions().size(), 4);
}

TEST_F(CollectionWindowsTest, TheAlbumLeafsWithItsScrollBar) {
    // Cards 1, 5 and 9 are the ones seen. The highest, 9, sets the scroll bar's maximum even
    // though its count is 0, and the counts add up to 2 + 3 + 0 = 5 for the card back.
    g.Prog.HaveCount[1] = 2;
    g.Prog.HaveCount[5] = 3;
    g.Prog.HaveCount[9] = 0;
    FormCardInfo* form = host.CardInfoWindow();
    // Expectations in a callback that never runs fail nothing, so the flag proves that the steps
    // were reached.
    bool sawBack = false;
    // Queued before the menu item is triggered, because trigger() does not return until the album
    // closes. Each further step is nested in the one before it, which keeps them in order and
    // reads the labels after the scroll bar's change has been handled.
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, form);
        EXPECT_EQ(form->windowTitle(), "カードアルバム");
        EXPECT_TRUE(form->HScroll1->isVisible());
        EXPECT_EQ(form->HScroll1->maximum(), 9);
        EXPECT_EQ(form->HScroll1->value(), 1);
        EXPECT_EQ(form->Label1->text(), "No.001");
        EXPECT_EQ(form->LabelName->text(), QString::fromStdString(g.Cards[1].Name));
        form->HScroll1->setValue(0);
        WhenModal([&](QWidget*) {
            sawBack = true;
            EXPECT_EQ(form->Label1->text(), "裏面");
            EXPECT_TRUE(form->Picture2->isVisible());
            // The total of all copies held. The cards still at -1 must not be subtracted, or this
            // would fall below 5.
            EXPECT_EQ(form->LabelHave->text(), " 5");
            // Card 7 lies inside the range 0 to 9 but is still at -1 from the fixture, so the
            // album can leaf to it and must hide its name and picture.
            form->HScroll1->setValue(7);
            WhenModal([&](QWidget*) {
                EXPECT_EQ(form->Label1->text(), "No.007");
                EXPECT_EQ(form->LabelName->text(), "？？？");
                EXPECT_FALSE(form->Picture2->isVisible());
                form->Command1->click();
            });
        });
    });
    centre->mnuCardAlbum->trigger();
    EXPECT_TRUE(sawBack);
    EXPECT_FALSE(form->isVisible());

    // A single card afterwards has no scroll bar.
    WhenModal([&](QWidget*) {
        // The album and the single card share this one window, so the scroll bar and title left by
        // the album have to be reset.
        EXPECT_FALSE(form->HScroll1->isVisible());
        EXPECT_EQ(form->windowTitle(), "カード情報");
        form->Command1->click();
    });
    host.ShowCardInfo(CardInfo{});
}

// By keys: the arrows leaf the album, Escape closes it and the card window.
TEST_F(CollectionWindowsTest, TheAlbumLeafsByTheArrowsAndEscapeClosesIt) {
    FormCardInfo* form = host.CardInfoWindow();
    // Card 2 is the highest seen, so the range ends at 2. The album opens at card 1 even though
    // that one is unseen, and a single Right lands on card 2.
    g.Prog.HaveCount[2] = 1;
    QString afterRight;
    WhenModal([&](QWidget*) {
        QTest::keyClick(form, Qt::Key_Right);
        WhenModal([&](QWidget*) {
            afterRight = form->LabelName->text();
            QTest::keyClick(form, Qt::Key_Escape);
        });
    });
    centre->mnuCardAlbum->trigger();
    EXPECT_EQ(afterRight, QString::fromStdString(g.Cards[2].Name));
    EXPECT_FALSE(form->isVisible());

    WhenModal([&](QWidget*) { QTest::keyClick(form, Qt::Key_Escape); });
    host.ShowCardInfo(CardInfo{});
    EXPECT_FALSE(form->isVisible());
}

// The card picture is shown whole: its label holds the picture at its size
// and none of the window's own labels lies over it. A dice card, a magic card,
// a card not yet seen and the card back.
TEST_F(CollectionWindowsTest, TheCardWindowShowsTheWholeCardPicture) {
    g.Prog.HaveCount[1] = 1;
    g.Prog.HaveCount[60] = 2;
    FormCardInfo* form = host.CardInfoWindow();
    for (std::int16_t n : {1, 60, 7, 0}) {
        // Reset for each card, so that one window that fails to appear is not covered by an
        // earlier one.
        bool looked = false;
        WhenModal([&](QWidget*) {
            looked = true;
            // The card back, number 0, is drawn in Picture2; every other card, seen or not, uses
            // Picture1.
            QLabel* shown = n == 0 ? form->Picture2 : form->Picture1;
            EXPECT_TRUE(shown->isVisible()) << n;
            const QPixmap picture = shown->pixmap();
            ASSERT_FALSE(picture.isNull()) << n;
            EXPECT_EQ(picture.size(), QSize(160, 224)) << n;
            // The pixmap's size counts device pixels while the label's rectangle is in logical
            // ones, so the picture is converted before the two are compared.
            EXPECT_TRUE(
                shown->contentsRect().contains(QRect({0, 0}, picture.deviceIndependentSize().toSize())))
                << n;
            // Direct children share the form as parent, so their geometries are in the same
            // coordinates and can be intersected.
            for (QLabel* other : form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (other == shown || other == form->Shape2 || !other->isVisible())
                    continue;
                EXPECT_FALSE(other->geometry().intersects(shown->geometry()))
                    << n << " " << other->objectName().toStdString();
            }
            form->Command1->click();
        });
        host.ShowCardInfo(PutCard(g, n));
        EXPECT_TRUE(looked) << n;
    }
}

TEST_F(CollectionWindowsTest, TheCardListSwitchesPagesAndShowsACardOnARightClick) {
    // Counts run 1, 2, 0 and repeat, so card 5 has 5 % 3 = 2 copies. Label indexes are one below
    // card numbers: card 5 is at LabelHave[4].
    for (int i = 1; i <= 120; ++i)
        g.Prog.HaveCount[i] = static_cast<std::int16_t>(i % 3);
    FormCardList* list = host.CardListWindowForm();
    FormCardInfo* info = host.CardInfoWindow();
    bool shownCard = false;
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, list);
        EXPECT_EQ(list->windowTitle(), "カードリスト");
        EXPECT_TRUE(list->LabelName[0]->isVisible());
        EXPECT_EQ(list->LabelName[0]->text(), QString::fromStdString(g.Cards[1].Name));
        EXPECT_EQ(list->LabelName[0]->palette().color(QPalette::Window),
                  ToQColor(KindColor(g.Cards[1].Kind)));
        EXPECT_EQ(list->LabelHave[4]->text(), " 2");
        EXPECT_EQ(list->LabelHave[4]->palette().color(QPalette::Window), QColor(255, 192, 255));
        // A page holds 100 cards, so index 100, card 101, belongs to the second page.
        EXPECT_FALSE(list->LabelNo[100]->isVisible());
        EXPECT_FALSE(list->Command2->isVisible());
        EXPECT_EQ(list->Command1->text(), "OK");
        ASSERT_TRUE(list->Command3->isVisible());
        EXPECT_EQ(list->LabelNo[100]->geometry(), list->LabelNo[0]->geometry()) << "the pages share places";
        list->Command3->click();
        WhenModal([&](QWidget*) {
            EXPECT_FALSE(list->LabelNo[0]->isVisible());
            EXPECT_TRUE(list->LabelNo[119]->isVisible());
            // Card 121 is still at -1, so the second page stops after index 119, card 120.
            EXPECT_FALSE(list->LabelNo[120]->isVisible());
            // The press alone opens the card, with no release needed. Index 101 is card 102, hence
            // "No.102". The list is still modal here, and the next callback must meet the card
            // window instead, so it passes list as well.
            QTest::mousePress(list->LabelName[101], Qt::RightButton, {}, QPoint(4, 4));
            WhenModal(
                [&](QWidget* card) {
                    shownCard = true;
                    EXPECT_EQ(card, info);
                    EXPECT_EQ(info->Label1->text(), "No.102");
                    info->Command1->click();
                    WhenModal([&](QWidget* again) {
                        EXPECT_EQ(again, list) << "the list is there again after the card";
                        list->Command1->click();
                    });
                },
                list);
        });
    });
    centre->mnuCardList->trigger();
    EXPECT_TRUE(shownCard);
    EXPECT_FALSE(list->isVisible());
}

// The arrows move a frame over the rows of the page, stopping at its edges;
// Enter presses the framed row as a left click (at the buy-back counter it
// sells the card) and Shift+Enter as a right click (the card's description).
TEST_F(CollectionWindowsTest, TheCardListByKeys) {
    for (int i = 1; i <= 60; ++i)
        g.Prog.HaveCount[i] = 1;
    FormCardList* list = host.CardListWindowForm();
    struct Move {
        Qt::Key Key;
        int Card; // the card framed after the key, 0..59
    };
    // Sixty cards: columns of 25, the third one of ten.
    const Move moves[] = {{Qt::Key_Down, 0},   {Qt::Key_Down, 1}, {Qt::Key_Right, 26}, {Qt::Key_Right, 51},
                          {Qt::Key_Right, 51}, {Qt::Key_End, 59}, {Qt::Key_Up, 58},    {Qt::Key_Left, 33},
                          {Qt::Key_Home, 0},   {Qt::Key_Up, 0},   {Qt::Key_Down, 1}};
    // Stands in for the sale: the callback given to ShowCardList records each index and leaves the
    // collection alone.
    std::vector<std::int16_t> sold;
    QString described;
    WhenModal([&](QWidget*) {
        // Without an active window QApplication::focusWidget() is null, so the focus check has to
        // wait for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
        EXPECT_EQ(QApplication::focusWidget(), list) << "the list holds the keys itself";
        EXPECT_EQ(list->FramedCard(), -1);
        EXPECT_FALSE(list->RowFrame->isVisible());
        // The first Down lands on 0. Right adds a column of 25, 1 to 26 to 51, then stays, as 76
        // is past the last card. End gives 59, Up 58, Left 58 - 25 = 33. The last Down leaves the
        // frame on index 1, card 2, for the Enter keys that follow.
        for (const Move& m : moves) {
            QTest::keyClick(list, m.Key);
            EXPECT_EQ(list->FramedCard(), m.Card) << QKeySequence(m.Key).toString().toStdString();
            // Holding both the number and the count label shows that the frame spans the row, not
            // a single cell.
            EXPECT_TRUE(list->RowFrame->geometry().contains(list->LabelNo[m.Card]->geometry())) << m.Card;
            EXPECT_TRUE(list->RowFrame->geometry().contains(list->LabelHave[m.Card]->geometry())) << m.Card;
        }
        WhenModal(
            [&](QWidget* card) {
                described = host.CardInfoWindow()->Label1->text();
                QTest::keyClick(card, Qt::Key_Escape);
                WhenModal([&](QWidget*) {
                    QTest::keyClick(list, Qt::Key_Return); // sells card 2
                    WhenModal([&](QWidget*) { QTest::keyClick(list, Qt::Key_Escape); });
                });
            },
            list);
        // Sent last in this callback, once the steps for the card window and the return to the
        // list are queued.
        QTest::keyClick(list, Qt::Key_Return, Qt::ShiftModifier);
    });
    ShowCardList(g, CardListMode::Sell, [&](Game&, std::int16_t index) { sold.push_back(index); });
    EXPECT_EQ(described, "No.002");
    // Exactly one entry: Shift+Enter described the card without selling it, and the plain Enter
    // sold index 1 once.
    EXPECT_EQ(sold, (std::vector<std::int16_t>{1}));
    EXPECT_FALSE(list->isVisible());
}

TEST_F(CollectionWindowsTest, TheSecretListShowsTheTextClicked) {
    // SecretFound and SecretTexts are indexed by the secret's number, the list's rows by one less.
    // Number 1 is not found and shows as a bare "01"; number 6 is in row 5 with its text.
    g.Prog.SecretFound[2] = 1;
    g.Prog.SecretFound[6] = 3;
    FormSecret* form = host.SecretWindowForm();
    bool clicked = false;
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, form);
        EXPECT_EQ(form->windowTitle(), "Kestrumの秘密カード");
        ASSERT_EQ(form->List1->count(), 6);
        EXPECT_EQ(form->List1->item(0)->text(), "01");
        EXPECT_EQ(form->List1->item(5)->text(), QString::fromStdString("06 " + SecretTexts()[6]));
        // Item views take mouse events on their viewport, and visualItemRect() is given in its
        // coordinates.
        QTest::mouseClick(form->List1->viewport(), Qt::LeftButton, {},
                          form->List1->visualItemRect(form->List1->item(5)).center());
        WhenModal([&](QWidget*) {
            clicked = true;
            EXPECT_EQ(form->Label0->text(), "No. 6");
            EXPECT_EQ(form->Label1->text(), QString::fromStdString(SecretTexts()[6]));
            EXPECT_EQ(form->List1->currentRow(), 5) << "the list keeps its selection";
            form->Command1->click();
        });
    });
    centre->mnuSecret->trigger();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CollectionWindowsTest, TheRallyCardTellsWhatEarnedTheStampClicked) {
    // Stamps are numbered from 1 and the label arrays from 0, so stamp 20 is LabelStamp[19]. The
    // frames show their number even without a stamp, as frame 14 does.
    GiveStamp(g.Prog, 1);
    GiveStamp(g.Prog, 20);
    FormRallyCard* form = host.RallyCardWindowForm();
    bool clicked = false;
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, form);
        EXPECT_TRUE(form->LabelStamp[0]->isVisible());
        EXPECT_EQ(form->LabelStamp[0]->text(), "G");
        EXPECT_FALSE(form->LabelStamp[1]->isVisible());
        EXPECT_TRUE(form->LabelStamp[19]->isVisible());
        EXPECT_EQ(form->LabelFrame[13]->text(), "14");
        EXPECT_EQ(form->LabelMsg->text(), "");
        QTest::mousePress(form->LabelStamp[19], Qt::LeftButton, {}, QPoint(20, 20));
        WhenModal([&](QWidget*) {
            clicked = true;
            EXPECT_EQ(form->LabelMsg->text(),
                      "コスト２０ＳＰ以上のカードを、ＳＰが必要量の１０％以下のときに使おうとした");
            form->Command1->click();
        });
    });
    centre->mnuRally->trigger();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(form->isVisible());
}

// The arrows go from stamp to stamp on the card, each telling what earned it
// as a click does; past the last stamp they stay.
TEST_F(CollectionWindowsTest, TheRallyCardByKeys) {
    // With gaps between the stamps, an arrow has to skip empty frames: Right goes from 1 straight
    // to 5.
    for (int n : {1, 5, 20})
        GiveStamp(g.Prog, n);
    FormRallyCard* form = host.RallyCardWindowForm();
    const std::pair<Qt::Key, int> moves[] = {
        {Qt::Key_Right, 1}, {Qt::Key_Right, 5}, {Qt::Key_Down, 20}, {Qt::Key_Left, 5}, {Qt::Key_Up, 1}};
    // Index of the next key to send, so the key whose effect is being checked is always next - 1.
    std::size_t next = 0;
    // Each run checks the previous key, queues itself again and sends the next one. It is a
    // std::function so that the queued callback can call it by name.
    std::function<void()> step = [&] {
        if (next > 0) {
            const int stamp = moves[next - 1].second;
            EXPECT_EQ(form->FramedStamp(), stamp) << next;
            EXPECT_EQ(form->LabelMsg->text(), QString::fromStdString(StampCondition(stamp))) << next;
            EXPECT_TRUE(form->StampFrame->geometry().contains(form->LabelFrame[stamp - 1]->geometry()));
        }
        if (next == std::size(moves)) {
            QTest::keyClick(form, Qt::Key_Up); // the first stays the first, and nothing is asked
            EXPECT_EQ(form->FramedStamp(), 1);
            QTest::keyClick(form, Qt::Key_Escape);
            return;
        }
        WhenModal([&](QWidget*) { step(); });
        // next is advanced before keyClick runs, so a step that follows already finds this key at
        // next - 1.
        QTest::keyClick(form, moves[next++].first);
    };
    WhenModal([&](QWidget*) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        EXPECT_EQ(QApplication::focusWidget(), form) << "the card holds the keys itself";
        step();
    });
    centre->mnuRally->trigger();
    // Shows that every key was sent and the chain of steps did not end early.
    EXPECT_EQ(next, std::size(moves));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CollectionWindowsTest, TheStatusWindowShowsWhatTheRulesSet) {
    g.PlayerName = "たろう";
    // Stored as a number and shown as a word: 2 reads "男", just as RamMachine 2 reads "RAMマシーン 2nd
    // Mix".
    g.Prog.Gender = 2;
    g.Prog.Money = 5000;
    g.Prog.PlayDays = 12;
    g.Prog.RamMachine = 2;
    FormStatus* form = host.StatusWindowForm();
    bool shown = false;
    WhenModal([&](QWidget* w) {
        shown = true;
        EXPECT_EQ(w, form);
        EXPECT_EQ(form->windowTitle(), "ステータス");
        EXPECT_EQ(form->LabelName->text(), "たろう");
        EXPECT_EQ(form->LabelSeibetu->text(), "男");
        EXPECT_EQ(form->LabelYen->text(), " 5000");
        EXPECT_EQ(form->LabelDay->text(), "12");
        EXPECT_EQ(form->LabelRAM->text(), "RAMマシーン 2nd Mix");
        // Nothing in this test grants these two, so their labels must stay hidden.
        EXPECT_FALSE(form->LabelBook->isVisible());
        EXPECT_FALSE(form->LabelMeyaCD->isVisible());
        form->Command1->click();
    });
    host.StageWindow()->mnuStatus->trigger(); // the play field's menu opens it too
    EXPECT_TRUE(shown);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace kestrum
