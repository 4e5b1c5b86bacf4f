/*
 * Runs the pile, hand and either-or windows against a scripted host and checks what they show and
 * answer. A test lays out a pile or hand in g.Play, queues clicks on the host, then calls ShowPile
 * or ShowHandSelect, which use up the clicks and return an index or -1. Clicks must be queued
 * before the call, as the test cannot add one while it runs. Afterwards the host holds the window
 * as shown, and an empty click queue proves that the whole script was taken. Card number 0 stands
 * for a blank place.
 */
#include "play/pile_dialog.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "cards/catalogue.h"
#include "shell/game.h"
#include "support/scripted_host.h"
#include "support/temp_folder.h"

namespace kestrum {
namespace {

using test::ScriptedHost;
using test::WindowClick;

class PileDialogTest : public ::testing::Test {
  protected:
    PileDialogTest() { LoadCards(g); }

    // A draw pile of `n` cards: cell i holds card i + 1, so the top card is n.
    void DeckOf(int n) {
        for (int i = 0; i < n; ++i)
            g.Play.DeckPile[i] = static_cast<std::int16_t>(i + 1);
        // DeckTop is the index of the top card, not a count: 20 cards give 19, and n = 0 gives -1,
        // an empty pile.
        g.Play.DeckTop = static_cast<std::int16_t>(n - 1);
    }
    void TrashOf(std::initializer_list<std::int16_t> cards) {
        int i = 0;
        for (std::int16_t c : cards)
            g.Play.TrashPile[i++] = c;
        g.Play.TrashTop = static_cast<std::int16_t>(i - 1);
    }
    const PileWindow& Shown() const { return host.PilesShown.back(); }
    int CardsShown() const {
        int n = 0;
        for (const CardPlace& p : Shown().Places)
            n += p.Card != 0;
        return n;
    }

    // Declared before g because g is built from it; members are constructed in the order of their
    // declaration.
    ScriptedHost host;
    Game g{host};
};

TEST_F(PileDialogTest, ChoosingFromTheDeckShowsTheTopCardsAndAnswersThePileIndex) {
    DeckOf(20);
    host.PileClicks = {{2}};
    // The answer is a cell of DeckPile, neither a place nor a card number: place 2 lies two below
    // DeckTop 19, so it is cell 17, which holds card 18.
    EXPECT_EQ(ShowPile(g, PileChooseDeck, "引くカードを選んでください", 4), 19 - 2);
    const PileWindow& w = Shown();
    EXPECT_EQ(w.Caption, "山札");
    EXPECT_EQ(w.ButtonCaption, "引かない");
    EXPECT_EQ(w.Prompt, "引くカードを選んでください");
    EXPECT_FALSE(w.ViewOnly);
    EXPECT_EQ(CardsShown(), 4);
    // Place 0 is the top card, and so on down the pile.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.Places[i].Card, 20 - i);
        EXPECT_EQ(w.Places[i].Name, g.Cards[20 - i].Name);
        EXPECT_EQ(w.Places[i].Back, KindColor(g.Cards[20 - i].Kind));
    }
    EXPECT_EQ(w.Places[4].Name, "");
    EXPECT_EQ(w.Places[4].Back, KindColor(0));
}

TEST_F(PileDialogTest, ALeftClickOnTheFirstBlankPlaceClosesWithoutAPick) {
    DeckOf(20);
    // Four cards fill places 0 to 3, so place 4 is blank although the pile has sixteen more cards
    // below.
    host.PileClicks = {{4}};
    EXPECT_EQ(ShowPile(g, PileChooseDeck, "", 4), -1);
    EXPECT_TRUE(host.PileClicks.empty());
}

TEST_F(PileDialogTest, TheButtonClosesWithoutAPick) {
    DeckOf(5);
    host.PileClicks = {{-1}};
    EXPECT_EQ(ShowPile(g, PileChooseDeck), -1);
    EXPECT_EQ(CardsShown(), 5) << "without a count the whole pile is shown";
}

TEST_F(PileDialogTest, ARightClickNeverPicks) {
    DeckOf(10);
    host.PileClicks = {{3, MouseButton::Right}, {1}};
    // The left click on place 1 decides: 9 - 1 is 8. Had the right click on place 3 picked, the
    // answer would be 6.
    EXPECT_EQ(ShowPile(g, PileChooseDeck), 9 - 1);
    EXPECT_TRUE(host.PileClicks.empty()) << "the window stayed open after the right click";
}

TEST_F(PileDialogTest, ACountAboveThePileShowsThePileOnly) {
    DeckOf(3);
    host.PileClicks = {{-1}};
    ShowPile(g, PileViewDeck, "", 10);
    EXPECT_EQ(CardsShown(), 3);
}

TEST_F(PileDialogTest, ViewingIgnoresLeftClicksUntilOk) {
    DeckOf(8);
    // Places 0 and 7 hold cards and 30 is blank; when viewing, neither kind ends the window,
    // whereas a blank place does when choosing.
    host.PileClicks = {{0}, {7}, {30}, {-1}};
    EXPECT_EQ(ShowPile(g, PileViewDeck), -1);
    EXPECT_TRUE(host.PileClicks.empty()) << "every click was taken before OK";
    EXPECT_EQ(Shown().ButtonCaption, "OK");
    EXPECT_TRUE(Shown().ViewOnly);
}

TEST_F(PileDialogTest, TheTrashShowsTheNewestFirstAndAnswersTheTrashIndex) {
    TrashOf({40, 41, 42});
    host.PileClicks = {{0}};
    // Place 0 is the newest card, in cell TrashTop = 2; the second click, on place 2, counts back
    // to cell 0, the oldest.
    EXPECT_EQ(ShowPile(g, PileChooseTrash, "山札に戻すカードを選んでください"), 2);
    EXPECT_EQ(Shown().Caption, "トラッシュ");
    EXPECT_EQ(Shown().Places[0].Card, 42);
    EXPECT_EQ(Shown().Places[2].Card, 40);
    host.PileClicks = {{2}};
    EXPECT_EQ(ShowPile(g, PileChooseTrash), 0);
}

TEST_F(PileDialogTest, AnEmptyTrashShowsSixtyBlankPlaces) {
    // No pile is laid out: the fixture is built anew for each test, so the trash is the empty one
    // of a new Game.
    host.PileClicks = {{-1}};
    EXPECT_EQ(ShowPile(g, PileViewTrash), -1);
    EXPECT_EQ(CardsShown(), 0);
    for (const CardPlace& p : Shown().Places) {
        EXPECT_EQ(p.Name, "");
        EXPECT_EQ(p.Back, KindColor(0));
    }
}

TEST_F(PileDialogTest, TimeControlPicksFromTheDeckWithAnOkButton) {
    DeckOf(6);
    // The pile does have a sixth card, but the limit of three leaves place 5 blank. The later
    // click on place 1 gives 5 - 1 = 4.
    host.PileClicks = {{5}};
    EXPECT_EQ(ShowPile(g, PileTimeControl, "", 3), -1) << "place 5 is blank when only three are shown";
    EXPECT_EQ(Shown().Caption, "時空操作");
    EXPECT_EQ(Shown().ButtonCaption, "OK");
    host.PileClicks = {{1}};
    EXPECT_EQ(ShowPile(g, PileTimeControl, "", 3), 4);
}

TEST_F(PileDialogTest, TheDeckListShowsAllSixtyEntriesOutsideTheTower) {
    // Entries 0, 3 and so on to 57 are blank, 20 of the 60, which leaves 40 cards. Place 59 shows
    // entry 59: the list is not reversed as the piles are.
    for (int i = 0; i < 60; ++i)
        g.Play.PlayDeckList[i] = static_cast<std::int16_t>(i % 3 == 0 ? 0 : i);
    g.Play.StageNo = 3;
    g.GameMode = 1;
    host.PileClicks = {{1}, {-1}};
    EXPECT_EQ(ShowPile(g, PileViewDeckList, "わたしのデッキ", 5), -1);
    EXPECT_EQ(Shown().Caption, "デッキ");
    EXPECT_EQ(Shown().TopRight, "");
    EXPECT_EQ(CardsShown(), 40) << "the count is ignored for the deck list";
    EXPECT_EQ(Shown().Places[59].Card, 59);
    EXPECT_EQ(Shown().Places[3].Back, KindColor(0));
}

TEST_F(PileDialogTest, TheTowerDeckShowsItsFreePlacesAndItsLargestSize) {
    g.Play.StageNo = 20;
    g.GameMode = 1;
    g.Play.DungeonDeckMax = 40;
    // DeckSize[3] decides how many entries count. All sixty cells hold card 1, so a window that
    // went by the cells would show 60 cards instead of 23.
    g.DeckSize[3] = 23;
    for (int i = 0; i < 60; ++i)
        g.Play.PlayDeckList[i] = 1; // stale cells past the deck too
    host.PileClicks = {{-1}};
    ShowPile(g, PileViewDeckList);
    const PileWindow& w = Shown();
    EXPECT_EQ(w.TopRight, "最大枚数：40");
    EXPECT_EQ(CardsShown(), 23);
    // Places 23 to 39 are the 17 still free under the largest size of 40; the colour of kind 7
    // tells them from the places beyond it.
    for (int i = 23; i < 40; ++i) {
        EXPECT_EQ(w.Places[i].Name, "") << i;
        EXPECT_EQ(w.Places[i].Back, KindColor(7)) << i;
    }
    for (int i = 40; i < 60; ++i)
        EXPECT_EQ(w.Places[i].Back, KindColor(0)) << i;
}

TEST_F(PileDialogTest, AStoredDeckOutsideAStageHasNoLargestSize) {
    g.Play.StageNo = 20;
    g.GameMode = 0; // in the centre, the last stage played does not count
    g.Play.PlayDeckList[0] = 5;
    host.PileClicks = {{-1}};
    ShowPile(g, PileViewBuiltDeck);
    EXPECT_EQ(Shown().Caption, "構築済みデッキ");
    EXPECT_EQ(Shown().TopRight, "");
    EXPECT_EQ(Shown().Places[0].Card, 5);
}

TEST_F(PileDialogTest, APlaceCarriesTheCardsPictureWhenTheFileIsThere) {
    test::TempFolder folder("kestrum_pile_dialog");
    const auto& dir = folder.path();
    std::filesystem::create_directories(dir / "img");
    std::ofstream(dir / "img" / "card115.bmp") << "BM";
    g.Dirs.Program = dir;
    EXPECT_EQ(CardPlaceOf(g, 115).Picture, (dir / "img" / "card115.bmp").string())
        << "found without regard to case";
    EXPECT_EQ(CardPlaceOf(g, 2).Picture, "");
    CardPlace blank;
    blank.Back = KindColor(0);
    EXPECT_EQ(CardPlaceOf(g, 0), blank);
}

// The hand window shows six pictures at every turn's hand limit, so each is
// looked up once; a game pointed at another program folder looks again.
TEST_F(PileDialogTest, ACardsPictureIsLookedUpOncePerProgramFolder) {
    test::TempFolder first("kestrum_pictures_a"), second("kestrum_pictures_b");
    std::filesystem::create_directories(first.path() / "img");
    std::filesystem::create_directories(second.path() / "img");
    std::ofstream(first.path() / "img" / "card008.bmp") << "BM";
    g.Dirs.Program = first.path();
    const std::string found = (first.path() / "img" / "card008.bmp").string();
    EXPECT_EQ(CardPictureFile(g, 8), found);
    // With the file gone, the same path can come only from the kept answer.
    std::filesystem::remove(first.path() / "img" / "card008.bmp");
    EXPECT_EQ(CardPictureFile(g, 8), found) << "kept from the first look";
    g.Dirs.Program = second.path();
    EXPECT_EQ(CardPictureFile(g, 8), "");
    // The folder was already asked for card 8 and had nothing, so a file that turns up later does
    // not change the answer.
    std::ofstream(second.path() / "img" / "CARD008.BMP") << "BM";
    EXPECT_EQ(CardPictureFile(g, 8), "") << "the folder's answer is kept too";
    EXPECT_EQ(CardPictureFile(g, 0), "");
    EXPECT_EQ(CardPictureFile(g, 152), "");
}

TEST_F(PileDialogTest, TheHandWindowShowsTheHandAndPicksOnlyCards) {
    g.Play.Hand = {3, 8, 40, 0, 0, 0};
    // Blank slot 4, a right click on a card and slot 6 with nothing on offer are each passed over;
    // the left click on slot 1 is the pick.
    host.HandClicks = {{4}, {1, MouseButton::Right}, {6}, {1}};
    EXPECT_EQ(ShowHandSelect(g, "リターン", "山札に戻すカードを選んでください"), 1);
    EXPECT_TRUE(host.HandClicks.empty());
    const HandWindow& w = host.HandsShown.back();
    EXPECT_EQ(w.Caption, "リターン");
    EXPECT_EQ(w.Prompt, "山札に戻すカードを選んでください");
    EXPECT_FALSE(w.Offered);
    EXPECT_EQ(w.Slots[2].Name, g.Cards[40].Name);
    EXPECT_EQ(w.Slots[2].Back, KindColor(g.Cards[40].Kind));
    EXPECT_EQ(w.Slots[3].Name, "");
    EXPECT_EQ(w.CloseBoxPick, 2) << "the close box takes the card the hand got last";
}

TEST_F(PileDialogTest, TheOfferedCardCanBePickedAsSlotSix) {
    g.Play.Hand = {3, 0, 0, 0, 0, 0};
    host.HandClicks = {{6}};
    EXPECT_EQ(ShowHandSelect(g, "デッキが一杯です。", "", 77), 6);
    const HandWindow& w = host.HandsShown.back();
    EXPECT_TRUE(w.Offered);
    EXPECT_EQ(w.Slots[6].Card, 77);
    EXPECT_EQ(w.Slots[6].Name, g.Cards[77].Name);
    EXPECT_EQ(w.CloseBoxPick, 6) << "the close box gives up the card on offer";
}

TEST_F(PileDialogTest, AskWhichPassesTheTextsAndReturnsTheSide) {
    // Answers are taken in order, one for each question, and come back unchanged.
    host.WhichAnswers = {2, 1};
    EXPECT_EQ(AskWhich(g, "どっちを取る？", " 5", " 3"), 2);
    EXPECT_EQ(AskWhich(g, "どっちを取る？", " 4", " 4"), 1);
    ASSERT_EQ(host.WhichAsked.size(), 2u);
    EXPECT_EQ(host.WhichAsked[0].Title, "どっちを取る？");
    EXPECT_EQ(host.WhichAsked[0].First, " 5");
    EXPECT_EQ(host.WhichAsked[0].Second, " 3");
}

TEST_F(PileDialogTest, AnUnknownModeShowsNothing) {
    DeckOf(4);
    EXPECT_EQ(ShowPile(g, 7), -1);
    EXPECT_TRUE(host.PilesShown.empty());
}

} // namespace
} // namespace kestrum
