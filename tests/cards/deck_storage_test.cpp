/*
 * Exercises how decks are written to deck.dat and read back, which names are accepted, and the
 * deck maker window built on both. The tests fill the game state g, save or hand-write the file,
 * spoil or change g, load, and compare. The storage tests look at the file and at the messages the
 * scripted host recorded. The maker tests queue the host's answers before OpenDeckMaker runs,
 * since the window consumes them in order, and afterwards inspect what it showed and what became
 * of the decks and the stages' choices.
 */
#include "cards/deck_storage.h"

#include <gtest/gtest.h>

#include "cards/card_numbers.h"
#include "playerdata/player_files.h"
#include "playerdata/player_fixture.h"

namespace kestrum::test {
namespace {

class DeckStorageTest : public PlayerFixture {
  protected:
    // All cards but the first are alike, so a test can tell from cell 0 that the right deck came
    // back. The count must be at least 1, because cell 0 is written unchecked.
    std::vector<std::int16_t> Cards(int n, std::int16_t first) {
        std::vector<std::int16_t> cards(static_cast<std::size_t>(n), Card::NormalDice);
        cards[0] = first;
        return cards;
    }
    std::filesystem::path File() const { return g.PlayerPath / "deck.dat"; }
    // Builds the card line that Cards(n, first) should be saved as: Joined(3, "8") gives "8,1,1".
    // The count includes the first field.
    std::string Joined(int n, const std::string& first) {
        std::string line = first;
        for (int i = 1; i < n; ++i)
            line += ",1";
        return line;
    }
};

TEST_F(DeckStorageTest, TwoFortyCardDecksGiveSixLines) {
    AddDeck(g, 1, "速攻", Cards(40, Card::Express));
    AddDeck(g, 1, "山田のデッキ 2", Cards(40, Card::Shield));
    // Stage 6 is the sixth field of the first line, so the saved fields start at stage 1, not at
    // index 0 of the array.
    g.StageDeckNo[6] = 2;
    ASSERT_TRUE(SaveDecks(g));
    // The layout is one line of choices for stages 1 to 16, one line with the deck count of the
    // three classes, then two lines per deck: its name and its cards. A 40-card deck has 40
    // fields, without padding.
    const std::vector<std::string> want{"0,0,0,0,0,2,0,0,0,0,0,0,0,0,0,0",
                                        "0,2,0",
                                        "速攻",
                                        Joined(40, "8"),
                                        "山田のデッキ 2",
                                        Joined(40, "6")};
    EXPECT_EQ(Lines(File()), want);
    // Looks at the raw bytes: the first line must end in CR LF, and nothing such as a byte order
    // mark may come before it, as that would move the position found.
    EXPECT_EQ(Bytes(File()).find("\r\n"), want[0].size());

    // Wipes the decks and puts 9 in all the choices, so that whatever the checks below find must
    // have been set by the load.
    g.Decks = {};
    g.StageDeckNo.fill(9);
    LoadDecks(g);
    EXPECT_TRUE(host.Messages.empty()) << Messages();
    ASSERT_EQ(g.Decks.Count(1), 2);
    EXPECT_EQ(g.Decks.Deck(1, 2)->Name, "山田のデッキ 2");
    EXPECT_EQ(g.Decks.Deck(1, 1)->Cards[0], Card::Express);
    // Cell 40 is the first one after a 40-card deck. Unused cells read as 0, which is no card.
    EXPECT_EQ(g.Decks.Deck(1, 1)->Cards[40], 0);
    EXPECT_EQ(g.StageDeckNo[6], 2);
    EXPECT_EQ(g.StageDeckNo[1], 0);
    // The stages of the player's own maps and the deep tower choose deck 1,
    // also of a class that has no deck yet: the first one bought is chosen.
    for (std::size_t s = 17; s <= 20; ++s)
        EXPECT_EQ(g.StageDeckNo[s], 1) << s;
}

TEST_F(DeckStorageTest, TheFirstDeckOfAClassIsChosenForTheOwnMapsOfItsSize) {
    AddDeck(g, 0, "三十", Cards(30, Card::Express));
    ASSERT_TRUE(SaveDecks(g));
    // The file has no field for stages 17 to 20. Zeroing them first shows that the load itself
    // puts the 1 there.
    g.StageDeckNo.fill(0);
    LoadDecks(g);
    for (std::size_t s = 17; s <= 20; ++s)
        EXPECT_EQ(g.StageDeckNo[s], 1) << s;
    AddDeck(g, 1, "四十", Cards(40, Card::Shield));
    // The choice was already 1 before class 1 had a deck, so the added deck is found through it
    // without another load.
    const SavedDeck* chosen = g.Decks.Deck(1, g.StageDeckNo[18]);
    ASSERT_NE(chosen, nullptr) << "stage 18 takes the new 40-card deck";
    EXPECT_EQ(chosen->Name, "四十");
}

TEST_F(DeckStorageTest, FieldsSkipTheirLeadingBlanksAndEndAtCommas) {
    // Blanks stand before a number, before the name and before a card. They are dropped in all
    // three places, while the name's text stays whole.
    std::vector<std::string> lines{"1, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "1,0,0", "   前に空白",
                                   Joined(30, " 8")};
    ASSERT_TRUE(SavePlayerText(g, File(), lines));
    LoadDecks(g);
    ASSERT_EQ(g.Decks.Count(0), 1);
    EXPECT_EQ(g.Decks.Deck(0, 1)->Name, "前に空白");
    EXPECT_EQ(g.Decks.Deck(0, 1)->Cards[0], Card::Express);
    for (int i = 30; i < 60; ++i)
        EXPECT_EQ(g.Decks.Deck(0, 1)->Cards[static_cast<std::size_t>(i)], 0);
    EXPECT_EQ(g.StageDeckNo[1], 1);
}

// Damaged files: the decks that were whole are kept, every number used as an
// index names a deck or a card, and the file is kept aside with a message.
TEST_F(DeckStorageTest, ADamagedFileGivesWhatWasWholeAndIsKeptAside) {
    // Fifteen fields, for stages 2 to 16. The cases put the field of stage 1 in front.
    const std::string zeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    struct Case {
        const char* What;
        std::vector<std::string> Lines;
        int Decks; // of class 0
        // Expected choice of stage 1 and first card of deck 1. The card is looked at only when the
        // case expects a deck.
        std::int16_t Stage1, FirstCard;
    };
    // The damage is contained as narrowly as possible. A count of 30000 with one deck present
    // gives that one deck; card 9999 becomes 0 but its deck stays; a choice of -1 becomes 0. A
    // name with a comma costs the whole deck, yet the choice of stage 1 is still kept.
    const Case cases[] = {
        {"more decks than the file holds", {"1," + zeros, "30000,0,0", "A", Joined(30, "8")}, 1, 1, 8},
        {"a negative count", {"1," + zeros, "-1,0,0"}, 0, 1, 0},
        {"a negative choice", {"-1," + zeros, "1,0,0", "A", Joined(30, "8")}, 1, 0, 8},
        {"a card beyond the catalogue", {"1," + zeros, "1,0,0", "A", Joined(30, "9999")}, 1, 1, 0},
        {"a name with a comma", {"1," + zeros, "1,0,0", "山田,花子", Joined(30, "8")}, 0, 1, 0},
        {"no numbers at all", {"x"}, 0, 0, 0},
        {"empty", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Empties the player folder, so that a case starts with its own deck.dat and nothing left
        // behind by the case before.
        for (const auto& e : std::filesystem::directory_iterator(g.PlayerPath))
            std::filesystem::remove(e.path());
        ASSERT_TRUE(SavePlayerText(g, File(), c.Lines));
        host.Messages.clear();
        LoadDecks(g);
        EXPECT_EQ(g.Decks.Count(0), c.Decks) << c.What;
        EXPECT_EQ(g.StageDeckNo[1], c.Stage1) << c.What;
        // With no deck in the class the lookup has nothing to point to, so the card can be checked
        // only when one is expected.
        if (c.Decks > 0) {
            EXPECT_EQ(g.Decks.Deck(0, 1)->Cards[0], c.FirstCard) << c.What;
        }
        // One message per file, whatever is wrong with it. It names the copy that was set aside,
        // and deck.dat itself is then gone, so a later load does not meet the same damage.
        ASSERT_EQ(host.Messages.size(), 1u) << c.What;
        EXPECT_NE(host.Messages[0].Text.find("deck.dat.2026-12-21"), std::string::npos) << Messages();
        EXPECT_FALSE(std::filesystem::exists(File())) << c.What;
    }
}

// The first deck bought chooses deck 1 for every stage, also for the 40- and
// 60-card stages that have no deck yet. Such a file is whole: it loads without
// a word, and the first 40-card deck made later is the one stage 6 takes.
TEST_F(DeckStorageTest, AChoiceOfADeckNotMadeYetIsKeptAndNamesNoDeck) {
    // Written out by hand with its line ends, so the test does not depend on what SaveDecks would
    // produce for this state.
    Put(File(), "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n1,0,0\r\nA\r\n" + Joined(30, "8") + "\r\n");
    LoadDecks(g);
    EXPECT_TRUE(host.Messages.empty()) << Messages();
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(g.StageDeckNo[1], 1);
    EXPECT_EQ(g.StageDeckNo[6], 1);
    // A kept choice may point to a deck that does not exist, so code that looks up a stage's deck
    // has to be ready for a null pointer.
    EXPECT_EQ(g.Decks.Deck(1, g.StageDeckNo[6]), nullptr);
    AddDeck(g, 1, "四十枚", Cards(40, Card::Shield));
    ASSERT_NE(g.Decks.Deck(1, g.StageDeckNo[6]), nullptr);
    EXPECT_EQ(g.Decks.Deck(1, g.StageDeckNo[6])->Name, "四十枚");
}

TEST_F(DeckStorageTest, ANameOfBytesThatAreNoCp932CanBeSavedAgain) {
    // The literal is split after \xFF because a hex escape takes in all hex digits that follow,
    // and B is one.
    Put(File(), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n1,0,0\r\nA\xFF"
                "B\r\n" +
                    Joined(30, "8") + "\r\n");
    LoadDecks(g);
    ASSERT_EQ(g.Decks.Count(0), 1);
    // The unreadable byte becomes a question mark and the player is told once. The repaired name
    // is one that SaveDecks accepts, so the deck is not stuck in memory.
    EXPECT_EQ(g.Decks.Deck(0, 1)->Name, "A?B");
    EXPECT_EQ(host.Messages.size(), 1u);
    EXPECT_TRUE(SaveDecks(g));
}

TEST_F(DeckStorageTest, AMissingFileIsToldAndGivesNoDecks) {
    // A deck is in memory before the load, so the count of 0 shows that a missing file clears old
    // decks instead of leaving them.
    AddDeck(g, 0, "残り", Cards(30, Card::Express));
    LoadDecks(g);
    EXPECT_EQ(g.Decks.Count(0), 0);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("deck.dat"), std::string::npos);
}

TEST_F(DeckStorageTest, AWriteThatKeepsFailingCanBeGivenUp) {
    // A folder with the name of the temporary file makes the write fail each time until it is
    // removed below.
    std::filesystem::create_directory(g.PlayerPath / "deck.dat.tmp");
    // Yes tries again and No gives up, hence two messages and a result of false.
    host.YesNoAnswers = {ResultYes, ResultNo};
    EXPECT_FALSE(SaveDecks(g));
    ASSERT_EQ(host.Messages.size(), 2u);
    EXPECT_EQ(host.Messages[0].Caption, "エラー");
    EXPECT_FALSE(std::filesystem::exists(File()));
    std::filesystem::remove(g.PlayerPath / "deck.dat.tmp");
    host.Messages.clear();
    EXPECT_TRUE(SaveDecks(g));
    EXPECT_TRUE(host.Messages.empty());
    // Without decks the file is just the line of choices and the line of counts.
    EXPECT_EQ(Lines(File()).size(), 2u);
}

TEST_F(DeckStorageTest, NamesTheFileCannotGiveBackAreRefused) {
    // The refused names hold a comma, quotation marks, a leading blank, a line break, or a
    // character that code page 932 does not have. A blank inside a name is fine, as are half-width
    // kana and circled digits. An empty result means the name can be used.
    for (const char* bad : {"山田,花子", "\"引用\"", " 前", "改\n行", "café", "😀"})
        EXPECT_NE(DeckNameProblem(bad), "") << bad;
    for (const char* good : {"山田 花子のデッキ 1", "～ｶﾅ①", "A-B"})
        EXPECT_EQ(DeckNameProblem(good), "") << good;
}

class DeckMakerTest : public DeckStorageTest {
  protected:
    DeckMakerTest() {
        g.PlayerName = "P";
        AddDeck(g, 0, "P のデッキ 1", Cards(30, Card::Express));
        AddDeck(g, 0, "二", Cards(30, Card::Shield));
        AddDeck(g, 0, "三", Cards(30, Card::Shinkansen));
        AddDeck(g, 1, "四十", Cards(40, Card::Shield));
        // Stages 1 to 3 choose three different 30-card decks, so a deletion shows what happens
        // below, at and above the deleted number.
        for (int s : {1, 2, 3})
            g.StageDeckNo[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(s);
        g.StageDeckNo[6] = 1;
        // Needed because the maker reads the file when it opens; decks that are only in memory
        // would be lost.
        SaveDecks(g);
    }
    // The editor: the player saves after putting 急行 in cell 0.
    EditDeckFn Editor(bool save) {
        // Stands in for the edit window: it notes the name it was offered, changes one card and
        // answers whether to save. It captures the fixture, so it must not outlive the test.
        return [this, save](Game& game, int) {
            Edited.push_back(game.Play.PlayDeckName);
            game.Play.PlayDeckList[0] = Card::Express;
            return save;
        };
    }
    std::vector<std::string> Edited;
};

TEST_F(DeckMakerTest, ANewDeckTakesTheFirstFreeNumberedName) {
    // Rows count from 0, so row 3 is the new-deck entry after three decks. Pressing create with no
    // row selected (-1) makes a new deck as well. The third answer closes the window.
    host.SelAnswers = {{SelCommand1, 3}, {SelCommand1, -1}, {SelCommand3, -1}};
    OpenDeckMaker(g, 0, Editor(true));
    ASSERT_GE(host.SelShown.size(), 1u);
    EXPECT_EQ(host.SelShown[0].Caption, "デッキ作成(30枚デッキ)");
    EXPECT_EQ(host.SelShown[0].Items,
              (std::vector<std::string>{"P のデッキ 1", "二", "三", "---新しいデッキ---"}));
    EXPECT_EQ(host.SelShown[0].Buttons,
              (std::array<std::string, 4>{"作成(&E)", "削除(&D)", "終了(&Q)", "コピー(&C)"}));
    // The fixture's "P のデッキ 1" has a blank after the P, so it does not take the name "Pのデッキ 1".
    // The second new deck gets 2 because the first one now holds 1.
    EXPECT_EQ(Edited, (std::vector<std::string>{"Pのデッキ 1", "Pのデッキ 2"}));
    ASSERT_EQ(g.Decks.Count(0), 5);
    EXPECT_EQ(g.Decks.Deck(0, 4)->Cards[0], Card::Express);
    EXPECT_EQ(g.Decks.Deck(0, 4)->Cards[1], Card::NormalDice);
    LoadDecks(g);
    EXPECT_EQ(g.Decks.Count(0), 5) << "closing the maker saved the decks";
}

TEST_F(DeckMakerTest, APlayerNameWithACommaStillGivesASavableDeckName) {
    // Both the leading blank and the comma would make the name unsavable, so the suggested deck
    // name leaves them out.
    g.PlayerName = " 山田,花子";
    host.SelAnswers = {{SelCommand1, 3}, {SelCommand3, -1}};
    OpenDeckMaker(g, 0, Editor(true));
    EXPECT_EQ(Edited, std::vector<std::string>{"山田花子のデッキ 1"});
    EXPECT_EQ(DeckNameProblem(Edited[0]), "");
    LoadDecks(g);
    EXPECT_EQ(g.Decks.Deck(0, 4)->Name, "山田花子のデッキ 1");
    EXPECT_TRUE(host.Messages.empty()) << Messages();
}

TEST_F(DeckMakerTest, ARightClickShowsTheSelectedDeck) {
    // Row 2 is deck 3, since decks count from 1. Row 3 has no deck behind it and opens no pile,
    // which is why one click is enough in the script below.
    host.SelAnswers = {{SelListRightClick, 2}, {SelListRightClick, 3}, {SelCommand3, -1}};
    host.PileClicks = {{-1, MouseButton::Left}}; // the window's own button closes it
    OpenDeckMaker(g, 0, Editor(false));
    ASSERT_EQ(host.PilesShown.size(), 1u) << "the new-deck entry shows nothing";
    EXPECT_EQ(host.PilesShown[0].Prompt, "三");
    EXPECT_EQ(host.PilesShown[0].Places[0].Card, Card::Shinkansen);
    EXPECT_EQ(host.PilesShown[0].Places[30].Card, 0);
}

TEST_F(DeckMakerTest, DeletingADeckMovesTheStagesChoices) {
    // Deletes deck 2. Choices below it stay, the stage that had chosen it falls back to 0, and a
    // choice of 3 becomes 2 so that it still means the same deck.
    host.SelAnswers = {{SelCommand2, 1}, {SelCommand3, -1}};
    host.YesNoAnswers = {ResultYes};
    OpenDeckMaker(g, 0, Editor(false));
    EXPECT_EQ(host.Messages[0].Text, "二を削除します。よろしいですか？");
    EXPECT_EQ(host.Messages[0].Style, MsgQuestion | MsgYesNo | MsgDefaultButton2);
    ASSERT_EQ(g.Decks.Count(0), 2);
    EXPECT_EQ(g.Decks.Deck(0, 2)->Name, "三");
    EXPECT_EQ(g.StageDeckNo[1], 1);
    EXPECT_EQ(g.StageDeckNo[2], 0);
    EXPECT_EQ(g.StageDeckNo[3], 2);
    EXPECT_EQ(g.StageDeckNo[6], 1); // a 40-card stage keeps its choice
}

TEST_F(DeckMakerTest, TheLastDeckOfAClassCannotBeDeleted) {
    host.SelAnswers = {{SelCommand2, 0}, {SelCommand3, -1}};
    OpenDeckMaker(g, 1, Editor(false));
    // A single message means the refusal comes before any question whether to delete.
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "デッキが無くなるので削除できません");
    EXPECT_EQ(g.Decks.Count(1), 1);
}

TEST_F(DeckMakerTest, ACopyAsksUntilAFreeSavableNameOrACancel) {
    // Row 3 cannot be copied and asks for no name. Row 1 uses up four answers, the last of them
    // accepted, and row 2 is cancelled by the empty optional: five prompts in all.
    host.SelAnswers = {{SelCommand4, 3}, {SelCommand4, 1}, {SelCommand4, 2}, {SelCommand3, -1}};
    host.TextAnswers = {std::string(""), std::string("三"), std::string("a,b"), std::string("二の写し"),
                        std::nullopt};
    OpenDeckMaker(g, 0, Editor(false));
    std::vector<std::string> texts;
    for (const auto& m : host.Messages)
        texts.push_back(m.Text);
    EXPECT_EQ(texts[0], "これは、実体の無いデッキなのでコピーできません（ぉ");
    EXPECT_EQ(texts[1], "名前を入れてください");
    EXPECT_EQ(texts[2], "「三」という名前はすでに使われています");
    EXPECT_NE(texts[3].find("コンマ"), std::string::npos);
    // Every time it asks again, the prompt offers the selected deck's copy name.
    ASSERT_EQ(host.Prompts.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(host.Prompts[i].Default, "二のコピー") << i;
    EXPECT_EQ(host.Prompts[4].Default, "三のコピー");
    ASSERT_EQ(g.Decks.Count(0), 4);
    EXPECT_EQ(g.Decks.Deck(0, 4)->Name, "二の写し");
    EXPECT_EQ(g.Decks.Deck(0, 4)->Cards[0], Card::Shield);
}

TEST_F(DeckMakerTest, AnUnsavedAddIsDroppedWhenTheMakerOpensAgain) {
    // Added after the fixture saved, so this fourth deck is in memory only and is gone once the
    // maker has read the file.
    AddDeck(g, 0, "未保存", Cards(30, Card::Express));
    host.SelAnswers = {{SelCommand3, -1}};
    OpenDeckMaker(g, 0, Editor(false));
    EXPECT_EQ(g.Decks.Count(0), 3);
}

} // namespace
} // namespace kestrum::test
