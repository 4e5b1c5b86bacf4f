/*
 * Runs the deck editor, its menu and the deck collection against a scripted host, then checks what
 * was shown, said and stored. A test queues its answers, lets the screen run until one closes it,
 * and compares the recorded windows and messages with the working deck in g.Play and the stored
 * decks in g.Decks. In the first editor a test opens, recorded window n is the state after n
 * answers, so window 0 is the screen before any input. Some tests skip the screen and call the
 * editor's functions on an open editor. The last one goes from buying the starter to entering a
 * stage.
 */
#include "cards/deck_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/stage_entry.h"
#include "cards/card_numbers.h"
#include "cards/card_pool.h"
#include "cards/deck_storage.h"
#include "centre/shop.h"
#include "playerdata/player_fixture.h"
#include "playerdata/progress_slots.h"

namespace kestrum::test {
namespace {

using A = DeckEditAction;

// Rows are counted from 0 on the page shown, not by card number. Button 1 selects or adds, button
// 2 shows the card. An unset name or search text means that box was left alone.
DeckEditAnswer Row(int r, int button = 1) {
    return {A::RowPress, r, button, std::nullopt, std::nullopt};
}
// The index counts positions in the deck from 0, holes included. Button 1 takes the card out,
// button 2 shows it.
DeckEditAnswer Cell(int i, int button = 1) {
    return {A::CellPress, i, button, std::nullopt, std::nullopt};
}
// What index means depends on the action: the page for Page, the order for Order, the signed step
// for MoveSelection. Other actions leave it at -1.
DeckEditAnswer Do(A action, int index = -1) {
    return {action, index, 1, std::nullopt, std::nullopt};
}
// Sends the contents of the name box along with the action. An empty name is still a given name,
// and finishing with it is refused, unlike an unset one.
DeckEditAnswer Named(A action, const std::string& name) {
    return {action, -1, 1, name, std::nullopt};
}
DeckEditAnswer Search(A action, const std::string& text) {
    return {action, -1, 1, std::nullopt, text};
}

class DeckEditTest : public PlayerFixture {
  protected:
    DeckEditTest() {
        // In HaveCount -1 marks a card not yet seen, 0 one seen but not owned, and a positive
        // number the copies owned. Cards 41 and up stay unseen unless a test changes them.
        g.Prog.HaveCount.fill(-1);
        for (int c = 1; c <= 40; ++c)
            g.Prog.HaveCount[static_cast<std::size_t>(c)] = 5;
        // Must follow the loop, which also sets card 1, the plain die, to 5. Sixty copies are
        // enough to fill the 30-card and 40-card decks used here.
        g.Prog.HaveCount[Card::NormalDice] = 60;
        // At level 0 the deck menu only shows a message, so the tests that go through it need at
        // least this level.
        g.Prog.Progress[ProgressSlot::StoryLevel] = 1;
        g.PlayerName = "P";
    }
    // Opens the editor on a deck of class `cls` holding `cards` (the rest
    // empty) and plays the scripted answers; the last one must close it.
    bool Edit(int cls, std::vector<std::int16_t> cards, std::deque<DeckEditAnswer> answers) {
        // Clears what an earlier edit in the same test left behind; the copy below overwrites only
        // the first positions. A 0 is an empty place, and cards must not be longer than the list.
        g.Play.PlayDeckList.fill(0);
        std::copy(cards.begin(), cards.end(), g.Play.PlayDeckList.begin());
        host.DeckEditAnswers = std::move(answers);
        const bool saved = EditDeck(g, cls);
        // Both checks catch a script that does not fit the editor: answers left over mean it
        // closed before the last one, and an open window means it did not close properly.
        EXPECT_TRUE(host.DeckEditAnswers.empty()) << "the editor closed early";
        EXPECT_FALSE(host.DeckEditOpen) << "the editor was left on the screen";
        return saved;
    }
    const DeckEditWindow& Last() const { return host.DeckEditsShown.back(); }
    // Reads the working deck, not the recorded screen, so it gives the state after the last
    // answer. n must not exceed the length of the list.
    std::vector<std::int16_t> Cells(int n) const {
        return {g.Play.PlayDeckList.begin(), g.Play.PlayDeckList.begin() + n};
    }
};

TEST_F(DeckEditTest, ANewDeckFromTheMenuIsThirtyPlainDiceInTwoColumns) {
    // The entry for a new deck comes after the stored decks. With none stored it is row 0; the
    // last test, which already has the starter deck, picks row 1.
    host.SelAnswers = {{SelCommand1, 0}, {SelCommand3, -1}};
    host.DeckEditAnswers = {Do(A::Cancel)};
    MnuDeckEditClick(g, 0);
    ASSERT_EQ(host.DeckEditsShown.size(), 1u);
    const DeckEditWindow& w = host.DeckEditsShown[0];
    EXPECT_EQ(w.Caption, "デッキ作成");
    EXPECT_EQ(w.DeckName, "Pのデッキ 1");
    EXPECT_EQ(w.CellsShown, 30);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(w.Cells[static_cast<std::size_t>(i)].Name, "普通のサイコロ") << i;
    EXPECT_EQ(w.Cells[30].Card, 0);
    EXPECT_EQ(w.Count, "30／30枚");
    // The counts come from the working deck, which keeps its 30 dice after the cancel, while the
    // collection of stored decks stays empty.
    const DeckEditor e = OpenDeckEditor(g, 0);
    EXPECT_EQ(e.InDeckCount[Card::NormalDice], 30);
    EXPECT_EQ(g.Decks.Count(0), 0) << "a cancelled new deck is not made";
}

TEST_F(DeckEditTest, TheMenusWaitForTheFirstDeck) {
    g.Prog.Progress[ProgressSlot::StoryLevel] = 0;
    MnuDeckEditClick(g, 1);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "まずはカードを買いに行きましょう");
    EXPECT_EQ(host.Messages[0].Caption, "デッキ作成");
    EXPECT_EQ(host.Messages[0].Style, MsgInformation);
    EXPECT_TRUE(host.SelShown.empty());
}

TEST_F(DeckEditTest, OneClickSelectsTheSecondAddsAndTheFourthCopyIsRefused) {
    // Row 7 on the first page is 急行 (card 8).
    host.YesNoAnswers = {ResultYes}; // drop the changes
    // Five presses on one row: the first selects, the next three add a copy each and the fifth is
    // refused. Five copies are owned, so it is the limit of three per deck that stops it. The
    // cancel then asks its question, as the deck has changed.
    EXPECT_FALSE(Edit(1, {Card::NormalDice}, {Row(7), Row(7), Row(7), Row(7), Row(7), Do(A::Cancel)}));
    EXPECT_EQ(host.DeckEditsShown[0].Rows[7].Back[1], (Color{192, 255, 192}));
    const DeckEditRow& selected = host.DeckEditsShown[1].Rows[7];
    EXPECT_EQ(selected.Name, "急行");
    EXPECT_EQ(selected.Back, (std::array<Color, 3>{Color{0, 0, 160}, Color{0, 0, 160}, Color{0, 0, 160}}));
    EXPECT_EQ(selected.Fore, (Color{255, 255, 255}));
    EXPECT_EQ(host.DeckEditsShown[1].Cells[1].Card, 0) << "the first click only selects";
    // Cancelling does not roll back the working deck, so the three added copies can still be read
    // here.
    EXPECT_EQ(Cells(5), (std::vector<std::int16_t>{1, 8, 8, 8, 0}));
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Text, "そのカードは既にデッキに 3枚入っているのでこれ以上入れられません。");
    EXPECT_EQ(host.Messages[0].Caption, "デッキ作成");
    EXPECT_EQ(host.Messages[1].Text, DropChangesQuestion);
}

TEST_F(DeckEditTest, AFullDeckTakesNothingAndSaysNothing) {
    // The second press would add a die, but all 30 places are taken. As nothing changed, the
    // cancel closes without a question.
    EXPECT_FALSE(Edit(0, std::vector<std::int16_t>(30, Card::NormalDice), {Row(0), Row(0), Do(A::Cancel)}));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(OpenDeckEditor(g, 0).InDeckCount[Card::NormalDice], 30);
}

TEST_F(DeckEditTest, ARemovedCardLeavesAHoleTheNextAddFills) {
    // Right presses show the card and change nothing; an empty cell does nothing.
    host.YesNoAnswers = {ResultYes};
    // Position 1 is looked at and then emptied, and position 5 is empty already. The second press
    // on row 7 adds 急行, which goes into the hole at position 1 and not behind the last card, so 1,
    // 6, 8 becomes 1, 8, 8.
    Edit(0, {Card::NormalDice, Card::Shield, Card::Express},
         {Cell(1, 2), Cell(1), Cell(5), Row(7), Row(7), Row(1, 2), Do(A::Cancel)});
    EXPECT_EQ(Cells(4), (std::vector<std::int16_t>{1, 8, 8, 0}));
    ASSERT_EQ(host.CardInfosShown.size(), 2u);
    EXPECT_EQ(host.CardInfosShown[0].Name, "シールド");
    EXPECT_EQ(host.CardInfosShown[1].Name, "四面体ダイス");
    // Window 2 follows the removal: the hole takes the colour of kind 0, and the count covers the
    // two cards left, not the places.
    EXPECT_EQ(host.DeckEditsShown[2].Cells[1].Back, KindColor(0));
    EXPECT_EQ(host.DeckEditsShown[2].Count, "2／30枚");
}

TEST_F(DeckEditTest, SortingPutsDiceThenMagicThenTheJokerAndTheHolesLast) {
    Edit(0, {0, Card::Joker, Card::Express, 0, Card::NormalDice, Card::Shield, Card::FourSidedDice, 0},
         {Do(A::Sort), Do(A::Cancel)});
    // Within a kind the lower number comes first: card 6 goes ahead of card 8 although it was put
    // in later.
    EXPECT_EQ(Cells(8), (std::vector<std::int16_t>{1, 2, 6, 8, 32, 0, 0, 0}));
    EXPECT_EQ(host.DeckEditsShown[1].Cells[4].Name, "ジョーカー");
}

TEST_F(DeckEditTest, PagesTurnBySixAndHideTheRowsPastTheLastSeenCard) {
    // Makes card 25 the highest one seen, and with it the end of the list.
    for (int c = 26; c <= 40; ++c)
        g.Prog.HaveCount[static_cast<std::size_t>(c)] = -1;
    g.Prog.HaveCount[20] = -1; // unseen below the highest: a blank row
    Edit(0, {}, {Do(A::Page, 2), Do(A::Page, 9), Do(A::Cancel)});
    // A page shows 18 rows and each turn moves the list by 6, so page p begins at entry 6p + 1.
    // For 25 entries the last page is (25 - 18) / 6 rounded up, 2, which runs from card 13 to card
    // 25 in row 12.
    EXPECT_EQ(host.DeckEditsShown[0].PageMax, 2);
    const DeckEditWindow& page2 = host.DeckEditsShown[1];
    EXPECT_EQ(page2.Page, 2);
    EXPECT_EQ(page2.Rows[0].No, "13");
    EXPECT_EQ(page2.Rows[7].No, "20");
    EXPECT_EQ(page2.Rows[7].Name, "");
    EXPECT_TRUE(page2.Rows[7].Visible);
    EXPECT_EQ(page2.Rows[12].No, "25");
    EXPECT_EQ(page2.Rows[12].Have, "5");
    for (int r = 13; r < 18; ++r)
        EXPECT_FALSE(page2.Rows[static_cast<std::size_t>(r)].Visible) << r;
    EXPECT_EQ(host.DeckEditsShown[2].Page, 2) << "no page past the last";
    // The boundary: 18 entries fit on page 0, and one more needs a second page.
    EXPECT_EQ(LastPage(18), 0);
    EXPECT_EQ(LastPage(19), 1);
}

TEST_F(DeckEditTest, AnUnseenCardIsSelectedButNeverAdded) {
    g.Prog.HaveCount[3] = -1;
    Edit(0, {}, {Row(2), Row(2), Do(A::Cancel)});
    EXPECT_EQ(g.Play.PlayDeckList[0], 0);
    // The press does reach the row, which is highlighted, so it is the unseen state that keeps the
    // card out of the deck.
    EXPECT_EQ(host.DeckEditsShown[1].Rows[2].Back[0], (Color{0, 0, 160}));
}

TEST_F(DeckEditTest, FinishingRefusesWhatCannotBeSavedAndStaysOpen) {
    AddDeck(g, 0, "速攻", std::vector<std::int16_t>(30, Card::NormalDice));
    AddDeck(g, 1, "四十", std::vector<std::int16_t>(40, Card::NormalDice));
    g.Play.PlayDeckName = "わたしの";
    std::vector<std::int16_t> full(30, Card::NormalDice);
    // Leaves the deck one card short, so the loop also shows the order of the checks: the first
    // four cases break the count rule too, yet the message is about the name.
    full[29] = 0;
    struct Case {
        std::string Name;
        std::string Text, Caption;
    };
    const Case cases[] = {
        {"", "デッキに名前を付けてください", "デッキ作成"},
        {"---新しいデッキ---", "デッキ名に「---新しいデッキ---」は使用できません", "デッキ作成"},
        {"速攻", "「速攻」という名前はすでに使われています", "デッキ作成"},
        {"a,b", DeckNameProblem("a,b"), "デッキ作成"},
        {"四十", " 30枚のカードを指定してください。", "ＮＧデッキ"},
    };
    // The last case uses a name taken only in the 40-card class. It passes the name check and so
    // gets as far as the card count.
    for (const Case& c : cases) {
        host.Messages.clear();
        g.Play.PlayDeckName = "わたしの";
        host.YesNoAnswers = {ResultYes}; // the name was changed: drop it
        EXPECT_FALSE(Edit(0, full, {Named(A::Finish, c.Name), Do(A::Cancel)})) << c.Name;
        // The refusal and then the question of the cancel. The second message shows that the
        // refused finish left the editor open.
        ASSERT_EQ(host.Messages.size(), 2u) << c.Name;
        EXPECT_EQ(host.Messages[0].Text, c.Text);
        EXPECT_EQ(host.Messages[0].Caption, c.Caption);
        EXPECT_EQ(host.Messages[0].Style, MsgInformation);
        // Neither the refused finish nor the cancel stores the typed name in the working deck.
        EXPECT_EQ(g.Play.PlayDeckName, "わたしの");
    }
    // Filled, the name of a deck of another class is free.
    full[29] = Card::Express;
    EXPECT_TRUE(Edit(0, full, {Named(A::Finish, "四十")}));
    EXPECT_EQ(g.Play.PlayDeckName, "四十");
}

TEST_F(DeckEditTest, ADeckKeepsItsOwnNameButCannotTakeAnothers) {
    const std::vector<std::int16_t> dice(30, Card::NormalDice);
    AddDeck(g, 0, "一", dice);
    AddDeck(g, 0, "二", dice);
    SaveDecks(g);
    // Edit deck 1: rename it to 二 (refused), then keep 一 after adding a card.
    host.SelAnswers = {{SelCommand1, 0}, {SelCommand3, -1}};
    // Position 0 is emptied and refilled with 急行, so the deck is back at 30 cards and only the
    // name decides. 二 belongs to the other deck and is refused; 一 is this deck's own name and is
    // accepted.
    host.DeckEditAnswers = {Cell(0), Row(7), Row(7), Named(A::Finish, "二"), Named(A::Finish, "一")};
    MnuDeckEditClick(g, 0);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "「二」という名前はすでに使われています");
    // Reads the decks back from storage, so the checks below see what the finish saved and not
    // what was left in memory.
    LoadDecks(g);
    ASSERT_EQ(g.Decks.Count(0), 2);
    EXPECT_EQ(g.Decks.Deck(0, 1)->Name, "一");
    EXPECT_EQ(g.Decks.Deck(0, 1)->Cards[0], Card::Express);
}

TEST_F(DeckEditTest, TheCheckButtonSaysOkOrNamesTheFirstRuleBroken) {
    std::vector<std::int16_t> deck(30, Card::NormalDice);
    host.YesNoAnswers = {ResultYes};
    // The first check sees 30 dice, the second 29 after a removal. Neither closes the editor. The
    // third message is the question asked by the cancel.
    Edit(0, deck, {Do(A::Check), Cell(0), Do(A::Check), Do(A::Cancel)});
    ASSERT_EQ(host.Messages.size(), 3u);
    EXPECT_EQ(host.Messages[0].Text, "このデッキはＯＫデッキです。");
    EXPECT_EQ(host.Messages[0].Caption, "デッキのチェック");
    EXPECT_EQ(host.Messages[1].Text, " 30枚のカードが必要です。");
    EXPECT_EQ(host.Messages[1].Caption, "ＮＧデッキ");
}

TEST_F(DeckEditTest, ACancelledEditKeepsTheWorkingCopyButTheMakerStoresNothing) {
    AddDeck(g, 0, "一", std::vector<std::int16_t>(30, Card::NormalDice));
    SaveDecks(g);
    host.SelAnswers = {{SelCommand1, 0}, {SelCommand3, -1}};
    host.DeckEditAnswers = {Cell(3), Named(A::Cancel, "別の名前")};
    host.YesNoAnswers = {ResultYes};
    MnuDeckEditClick(g, 0);
    // The removal is still visible in the working deck, while the stored deck keeps both its card
    // and its name.
    EXPECT_EQ(g.Play.PlayDeckList[3], 0);
    EXPECT_EQ(g.Decks.Deck(0, 1)->Cards[3], Card::NormalDice);
    EXPECT_EQ(g.Decks.Deck(0, 1)->Name, "一");
}

TEST_F(DeckEditTest, TheOneCopyLimitHoldsForADeckBuiltWithoutIt) {
    g.Prog.HaveCount[Card::LuckyStar] = 3;
    // Two were put in while the limits were off; a third is still refused.
    // The search turns to card 100: on the last page (14), row 15.
    Edit(2, {Card::LuckyStar, Card::LuckyStar}, {Search(A::Find, "100"), Row(15), Do(A::Cancel)});
    // With 100 cards listed the last page is (100 - 18) / 6 rounded up, 14. It begins at card 85,
    // which puts card 100 in row 15.
    EXPECT_EQ(host.DeckEditsShown[1].Page, 14);
    EXPECT_EQ(host.DeckEditsShown[1].Rows[15].Name, "幸運の星");
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text,
              "そのカードはデッキに１枚制限のカードなので\r\nこれ以上入れられません。");
    EXPECT_EQ(g.Play.PlayDeckList[2], 0);
}

TEST_F(DeckEditTest, TheListCanBeOrderedByKindOrByCopiesOwned) {
    g.Prog.HaveCount.fill(-1);
    g.Prog.HaveCount[Card::Express] = 2;
    g.Prog.HaveCount[Card::NormalDice] = 20;
    g.Prog.HaveCount[Card::Joker] = 1;
    g.Prog.HaveCount[Card::FourSidedDice] = 0; // seen, none owned
    g.Prog.HaveCount[Card::Shield] = 2;
    DeckEditor e = OpenDeckEditor(g, 0);
    EXPECT_EQ(ListedCards(g, e).size(), 32u) << "number order lists every number up to the highest seen";
    e.Order = OrderByKind;
    // Ordered by kind, the list drops unseen numbers but keeps card 2, which is seen and not
    // owned: dice 1 and 2, magic 6 and 8, then the joker.
    EXPECT_EQ(ListedCards(g, e), (std::vector<std::int16_t>{1, 2, 6, 8, 32}));
    e.Order = OrderByOwned;
    // Most copies first: 20, 2, 2, 1. Cards 6 and 8 tie and follow by number; card 2, with no
    // copies, drops out.
    EXPECT_EQ(ListedCards(g, e), (std::vector<std::int16_t>{1, 6, 8, 32}));
    // The selection stays selected, on the page that shows it.
    e.Order = OrderByNumber;
    e.SelectedNo = Card::Joker;
    DeckEditAct(g, e, Do(A::Order, OrderByKind));
    const DeckEditWindow w = DeckEditWindowOf(g, e);
    // The joker is fifth in kind order, hence row 4, and with five cards listed row 5 is hidden.
    EXPECT_EQ(w.Rows[4].Card, Card::Joker);
    EXPECT_EQ(w.Rows[4].Back[1], (Color{0, 0, 160}));
    EXPECT_FALSE(w.Rows[5].Visible);
}

TEST_F(DeckEditTest, TypingANameOrANumberTurnsToTheCard) {
    // Unseen cards are not found by name, so the rest of the table is marked as seen first.
    for (int c = 41; c <= 151; ++c)
        g.Prog.HaveCount[static_cast<std::size_t>(c)] = 1;
    DeckEditor e = OpenDeckEditor(g, 0);
    struct Case {
        std::string Text;
        A Action;
        std::int16_t Selected;
        std::string Result;
    };
    const Case cases[] = {
        {"ぽろろっか", A::Find, Card::Pororoca, ""}, // hiragana finds katakana
        {"１００", A::Find, Card::LuckyStar, ""},    // full-width digits: the number
        {"92", A::Find, Card::Alchemy, ""},
        {"急行", A::Find, Card::Express, ""},
        {"急行", A::FindNext, Card::Express, ""}, // the only match comes round again
        {"ダイス", A::Find, Card::FourSidedDice, ""},
        {"ダイス", A::FindNext, Card::EightSidedDice, ""},
        {"存在しない", A::FindNext, Card::EightSidedDice, "見つかりません"},
        {"きゅうこう", A::Find, Card::Express, ""}, // a kanji name by its reading
        {"みらいよち", A::Find, Card::Foresight, ""},
        {"ミライ", A::Find, Card::Foresight, ""},          // the reading's start, in katakana
        {"かいそく", A::Find, Card::Rapid, ""},            // part of a reading:
        {"かいそく", A::FindNext, Card::SpecialRapid, ""}, // しんかいそく comes next
        {"れんきん", A::Find, Card::Alchemy, ""},
    };
    // The cases share one editor and their order matters: FindNext goes on from the card the
    // previous case selected. ダイス first finds card 2, its next match is the eight-sided die, and
    // the failed search after that leaves the selection there.
    for (const Case& c : cases) {
        // Clears the selection so that a new search does not depend on where the previous case
        // ended.
        if (c.Action == A::Find)
            e.SelectedNo = -1;
        DeckEditAct(g, e, Search(c.Action, c.Text));
        EXPECT_EQ(e.SelectedNo, c.Selected) << c.Text;
        EXPECT_EQ(e.FindResult, c.Result) << c.Text;
        const DeckEditWindow w = DeckEditWindowOf(g, e);
        EXPECT_TRUE(std::any_of(w.Rows.begin(), w.Rows.end(),
                                [&](const DeckEditRow& r) { return r.Visible && r.Card == e.SelectedNo; }))
            << c.Text << ": the found card is on the page";
    }
    // An unseen card is not found by its name.
    g.Prog.HaveCount[Card::Shinkansen] = -1;
    e.SelectedNo = -1;
    DeckEditAct(g, e, Search(A::Find, g.Cards[Card::Shinkansen].Name));
    EXPECT_EQ(e.FindResult, "見つかりません");
}

TEST_F(DeckEditTest, TheAddButtonPutsInTheSelectedCardOnly) {
    host.YesNoAnswers = {ResultYes};
    // The first press has no selection and adds nothing. The search then selects 急行, and each of
    // the two presses that follow adds one copy, with no extra press to select it.
    Edit(
        0, {},
        {Do(A::AddSelected), Search(A::Find, "急行"), Do(A::AddSelected), Do(A::AddSelected), Do(A::Cancel)});
    EXPECT_EQ(Cells(3), (std::vector<std::int16_t>{Card::Express, Card::Express, 0}));
    EXPECT_EQ(host.DeckEditsShown[1].Cells[0].Card, 0) << "nothing was selected";
}

// The keys move the selection through the list in its order, stopping at its
// ends, and the page turns as little as it must to keep the selection shown.
TEST_F(DeckEditTest, TheSelectionMovesThroughTheListAndThePageFollows) {
    struct Case {
        int Order;
        std::int16_t Selected;
        int Page, Step;
        std::int16_t NowSelected;
        int NowPage;
    };
    // Cards 1..40 in number order: six rows a block, three blocks a page,
    // the last page (4) ending with card 40.
    const Case cases[] = {
        {OrderByNumber, -1, 0, 1, 1, 0},               // nothing selected: the first card shown
        {OrderByNumber, -1, 2, -1, 13, 2},             // ... of the page shown
        {OrderByNumber, 1, 0, -1, 1, 0},               // the first stays the first
        {OrderByNumber, 1, 0, 1, 2, 0},                // down
        {OrderByNumber, 6, 0, 1, 7, 0},                // down into the next block
        {OrderByNumber, 13, 0, 6, 19, 1},              // right out of the last block: the page turns by one
        {OrderByNumber, 18, 0, 1, 19, 1},              // ... and so does down
        {OrderByNumber, 19, 1, -6, 13, 1},             // left within the page
        {OrderByNumber, 7, 1, -6, 1, 0},               // left out of the first block
        {OrderByNumber, 20, 1, 18, 38, 4},             // a page down
        {OrderByNumber, 38, 4, 6, 40, 4},              // the last stays the last
        {OrderByNumber, 5, 0, 1000, 40, 4},            // End
        {OrderByNumber, 40, 4, -1000, 1, 0},           // Home
        {OrderByOwned, Card::NormalDice, 0, 1, 30, 0}, // in the list's own order
    };
    // Makes card 30 second in the order by copies, after the 60 plain dice and ahead of the cards
    // with 5. The last case relies on this.
    g.Prog.HaveCount[30] = 9;
    for (const Case& c : cases) {
        DeckEditor e = OpenDeckEditor(g, 0);
        e.Order = c.Order;
        e.SelectedNo = c.Selected;
        e.Page = c.Page;
        // The distance from the start of the array names the failing case. It works because c
        // refers to the element itself; a copy would have an unrelated address.
        const int index = static_cast<int>(&c - cases);
        EXPECT_FALSE(DeckEditAct(g, e, Do(A::MoveSelection, c.Step))) << index;
        EXPECT_EQ(e.SelectedNo, c.NowSelected) << index;
        EXPECT_EQ(e.Page, c.NowPage) << index;
        const DeckEditWindow w = DeckEditWindowOf(g, e);
        ASSERT_GE(w.SelectedRow, 0) << index;
        EXPECT_EQ(w.Rows[static_cast<std::size_t>(w.SelectedRow)].Card, c.NowSelected) << index;
    }
    const DeckEditor none = OpenDeckEditor(g, 0);
    EXPECT_EQ(DeckEditWindowOf(g, none).SelectedRow, -1);
}

// 外す takes the last copy of the selected card out of the deck, one at a
// time, and does nothing once none is left or nothing is selected.
TEST_F(DeckEditTest, TheRemoveButtonTakesOutTheSelectedCardsLastCopy) {
    host.YesNoAnswers = {ResultYes};
    Edit(0, {Card::NormalDice, Card::Express, Card::Shield, Card::Express},
         {Do(A::RemoveSelected), Search(A::Find, "急行"), Do(A::RemoveSelected), Do(A::RemoveSelected),
          Do(A::RemoveSelected), Do(A::AddSelected), Do(A::Cancel)});
    // Reads the first five places from a recorded window, where Cells reads the working deck after
    // the edit. Window 3 follows the first real removal, since window 2 shows the result of the
    // search.
    const auto cells = [&](std::size_t shown) {
        std::vector<std::int16_t> v;
        for (int i = 0; i < 5; ++i)
            v.push_back(host.DeckEditsShown[shown].Cells[static_cast<std::size_t>(i)].Card);
        return v;
    };
    EXPECT_EQ(cells(1), (std::vector<std::int16_t>{1, 8, 6, 8, 0})) << "nothing was selected";
    EXPECT_EQ(cells(3), (std::vector<std::int16_t>{1, 8, 6, 0, 0}));
    // The copy at position 3 went first and the one at position 1 second. The holes stay where
    // they are; card 6 does not move up.
    EXPECT_EQ(cells(4), (std::vector<std::int16_t>{1, 0, 6, 0, 0}));
    EXPECT_EQ(cells(5), (std::vector<std::int16_t>{1, 0, 6, 0, 0}));
    EXPECT_EQ(host.DeckEditsShown[5].Count, "2／30枚");
    // With both copies gone the later add succeeds and fills the first hole, position 1.
    EXPECT_EQ(Cells(5), (std::vector<std::int16_t>{1, 8, 6, 0, 0})) << "the count of copies followed";
}

// キャンセル (its button, Escape, the close box) drops a change only when the
// player says so; いいえ, the default, goes back to the editor.
TEST_F(DeckEditTest, CancelAsksBeforeItDropsAChange) {
    // Unchanged: no question.
    EXPECT_FALSE(Edit(0, {Card::NormalDice}, {Row(7), Do(A::Cancel)}));
    EXPECT_TRUE(host.Messages.empty()) << "a selection is no change";

    // The second press on the row adds a card, so both cancels ask. The first answer returns to
    // the editor and the second closes it.
    host.YesNoAnswers = {ResultNo, ResultYes};
    EXPECT_FALSE(Edit(0, {Card::NormalDice}, {Row(7), Row(7), Do(A::Cancel), Do(A::Cancel)}));
    ASSERT_EQ(host.Messages.size(), 2u) << "いいえ kept the editor open for the second キャンセル";
    EXPECT_EQ(host.Messages[0].Text, DropChangesQuestion);
    EXPECT_EQ(host.Messages[0].Style, MsgQuestion | MsgYesNo | MsgDefaultButton2);
    EXPECT_EQ(host.DeckEditsShown.size(), 2u + 4u) << "two displays, then four";
}

// ---- the deck collection

class DeckCollectionTest : public DeckEditTest {};

TEST_F(DeckCollectionTest, MakingAPrebuiltDeckTwiceMakesItOnce) {
    // This item is the booklet that fills the collection; without it the list is empty, as the
    // next test shows.
    g.Prog.ShopItemOwned[1] = 1;
    // Makes the deck of row 3 twice and then closes. Rows count from 0, as do the numbers passed
    // to PrebuiltDeckOf.
    host.SelAnswers = {{SelCommand2, 3}, {SelCommand2, 3}, {SelCommand3, 3}};
    OpenDeckCollection(g);
    const SelWindow& w = host.SelShown[0];
    EXPECT_EQ(w.Caption, "デッキ集");
    EXPECT_EQ(w.Items.size(), 5u);
    EXPECT_EQ(w.Buttons[0], "見る(&V)");
    EXPECT_EQ(w.Buttons[1], "作る(&C)");
    EXPECT_FALSE(w.Shown[3]);
    const PrebuiltDeck& d = PrebuiltDeckOf(3);
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Text, std::string(d.Name) + "を作りました");
    EXPECT_EQ(host.Messages[1].Text, "そのデッキは既に作っています");
    EXPECT_EQ(host.Messages[1].Caption, "デッキ集");
    // Reloading from storage before counting shows both that closing saved the deck and that the
    // second attempt stored no duplicate.
    LoadDecks(g);
    ASSERT_EQ(g.Decks.Count(d.SizeClass), 1) << "closing saved it";
    EXPECT_EQ(g.Decks.Deck(d.SizeClass, 1)->Name, d.Name);
    EXPECT_EQ(g.Decks.Deck(d.SizeClass, 1)->Cards, d.Cards);
}

TEST_F(DeckCollectionTest, LookingAtADeckMakesItsCardsKnownAndTheBookletListsThem) {
    host.SelAnswers = {{SelCommand1, 0}, {SelCommand3, -1}};
    OpenDeckCollection(g);
    EXPECT_TRUE(host.SelShown[0].Items.empty()) << "without the booklet the collection is empty";
    EXPECT_TRUE(host.PilesShown.empty());

    g.Prog.ShopItemOwned[1] = 1;
    // Starts from a state in which no card has been seen, so a count of 0 afterwards can only come
    // from looking at the deck. Looking makes a card known but gives no copy.
    g.Prog.HaveCount.fill(-1);
    host.SelAnswers = {{SelCommand1, 4}, {SelCommand3, -1}};
    host.PileClicks = {{-1, MouseButton::Left}};
    OpenDeckCollection(g);
    const PrebuiltDeck& d = PrebuiltDeckOf(4);
    ASSERT_EQ(host.PilesShown.size(), 1u);
    EXPECT_EQ(host.PilesShown[0].Caption, "構築済みデッキ");
    EXPECT_EQ(host.PilesShown[0].Prompt, d.Name);
    EXPECT_EQ(host.PilesShown[0].Note, d.Note);
    for (std::int16_t c : d.Cards)
        if (c != 0)
            EXPECT_EQ(g.Prog.HaveCount[static_cast<std::size_t>(c)], 0) << c;
}

// ---- from the starter to the stage

// A player who builds the deck `want` from what the editor shows: removes
// what is too many, finds and adds what is missing, then names and saves it.
DeckEditAnswer BuildDeck(const DeckEditWindow& w, const std::map<std::int16_t, int>& want,
                         const std::string& name, int& presses) {
    // The host calls this again until the editor closes, so a deck that cannot be completed would
    // keep the test running for ever. The caller owns the counter, the one thing kept between
    // calls.
    if (++presses > 400) {
        ADD_FAILURE() << "the deck was never built";
        return {};
    }
    // The copies are counted afresh from the window in each call, so the builder relies on what
    // the editor shows and not on what earlier answers should have done. Empty places are counted
    // under 0.
    std::map<std::int16_t, int> have;
    for (int i = 0; i < w.CellsShown; ++i)
        ++have[w.Cells[static_cast<std::size_t>(i)].Card];
    // Surplus cards go first, because a full deck takes no more. A new deck opens with 30 plain
    // dice; if 18 are wanted, twelve calls each take one out before the first card is added.
    for (int i = 0; i < w.CellsShown; ++i) {
        const std::int16_t c = w.Cells[static_cast<std::size_t>(i)].Card;
        const auto it = want.find(c);
        if (c != 0 && have[c] > (it == want.end() ? 0 : it->second))
            return Cell(i);
    }
    for (const auto& [card, count] : want) {
        if (have[card] >= count)
            continue;
        // One answer per call is enough: if the press only selects the card, it is still missing
        // in the next call and the same row is pressed again. A card that is not on the page is
        // searched for by number, which turns the page and selects it.
        for (int r = 0; r < DeckEditRows; ++r)
            if (w.Rows[static_cast<std::size_t>(r)].Visible &&
                w.Rows[static_cast<std::size_t>(r)].Card == card)
                return Row(r);
        return Search(A::Find, std::to_string(card));
    }
    return Named(A::Finish, name);
}

TEST_F(DeckEditTest, ADeckBuiltFromTheStartersCardsIsChosenAtTheStageEntrance) {
    // Begins as a new player with nothing seen and the deck menu still closed. Buying the starter
    // has to supply the cards, the first deck and the story level.
    g.Prog.HaveCount.fill(-1);
    g.Prog.Progress[ProgressSlot::StoryLevel] = 0;
    host.PileClicks = {{-1, MouseButton::Left}};
    host.TextAnswers = {std::string("Pのスターターデッキ")};
    BuyStarter(g);
    ASSERT_EQ(g.Prog.Progress[ProgressSlot::StoryLevel], 1);
    // Collects what the player owns after the purchase. It serves both as the plan for the new
    // deck and as the expected result at the end.
    std::map<std::int16_t, int> starter;
    for (int c = 1; c <= LastCardNo; ++c)
        if (g.Prog.HaveCount[static_cast<std::size_t>(c)] > 0)
            starter[static_cast<std::int16_t>(c)] = g.Prog.HaveCount[static_cast<std::size_t>(c)];
    ASSERT_EQ(starter[Card::NormalDice], 18);

    // A new 30-card deck, built from the owned cards only, sorted and checked.
    int presses = 0;
    host.SelAnswers = {{SelCommand1, 1}, {SelCommand3, -1}};
    // The builder answers from the window it is shown instead of a fixed script. presses is
    // captured by reference so that its limit covers the whole edit.
    host.DeckEditPlayer = [&](const DeckEditWindow& w) {
        return BuildDeck(w, starter, "はじめてのデッキ", presses);
    };
    // Drops what was said during the purchase, so the check after the edit concerns the editor
    // alone.
    host.Messages.clear();
    MnuDeckEditClick(g, 0);
    EXPECT_TRUE(host.Messages.empty()) << Messages();
    ASSERT_EQ(g.Decks.Count(0), 2);
    EXPECT_EQ(g.Decks.Deck(0, 2)->Name, "はじめてのデッキ");

    LoadDecks(g);
    g.Prog.StageOpen[1] = true;
    g.Play.StageNo = 1;
    host.StageSelAnswers = {{StageSelAction::ChooseDeck, "はじめてのデッキ", ""},
                            {StageSelAction::In, "はじめてのデッキ", ""}};
    ASSERT_TRUE(EnterStage(g)) << Messages();
    const StageSelWindow& shown = host.StageSelsShown[0];
    EXPECT_NE(std::find(shown.Combo1.begin(), shown.Combo1.end(), "はじめてのデッキ"), shown.Combo1.end());
    EXPECT_EQ(g.GameMode, 1);
    // Decks are numbered from 1 within their class, and the new one comes after the starter deck.
    EXPECT_EQ(g.StageDeckNo[1], 2);
    EXPECT_EQ(g.Play.PlayDeckName, "はじめてのデッキ");
    std::map<std::int16_t, int> taken;
    for (int i = 0; i < 30; ++i)
        ++taken[g.Play.PlayDeckList[static_cast<std::size_t>(i)]];
    // Equal maps also rule out empty places: a 0 among the 30 positions would add a key that
    // starter does not have.
    EXPECT_EQ(taken, starter);
}

} // namespace
} // namespace kestrum::test
