/*
 * Runs the player selection against a real data folder, with each window answered from a queue
 * that the test fills beforehand. SelAnswers serves the list, EntryAnswers the window for a new
 * player and YesNoAnswers the question before a deletion, each in the order in which the windows
 * appear. The rule under test is that the roster file and the folders stay in step: the name at
 * position N of the roster owns the folder playerN. Registering, deleting and failing halfway must
 * all keep that pairing.
 */
#include "playerdata/select_player.h"

#include <gtest/gtest.h>

#include "playerdata/day_record.h"
#include "playerdata/player_fixture.h"
#include "playerdata/progress_file.h"
#include "playerdata/roster.h"

namespace kestrum::test {
namespace {

class SelectPlayerTest : public PlayerFixture {
  protected:
    SelectPlayerTest() {
        // Leaves the data folder without a player1 and the game without a chosen player, so that a
        // folder seen later was made by the code under test.
        std::filesystem::remove_all(Data / "player1");
        g.PlayerPath.clear();
    }
    std::filesystem::path Roster() const { return Data / "meibo1.dat"; }
    // Registers through the list: the new-player entry, then the entry window.
    void Register(const std::string& name, std::int16_t gender) {
        // List entries count from 0 and the names come first, so the number of names is the index
        // of the new-player entry. With A and B registered it is entry 2.
        const int entries = static_cast<int>(ReadRoster(g, false).Names.size());
        host.SelAnswers.push_back({SelCommand1, entries});
        host.EntryAnswers.push_back({true, name, gender});
        // ASSERT_TRUE returns from this helper only, so a test goes on after a failed registration
        // and its later checks may fail too.
        ASSERT_TRUE(SelectPlayer(g)) << name;
    }
    std::vector<std::string> Folders() const {
        // Picks out directories only, so a folder that blocks a temporary file name is listed here
        // as well.
        std::vector<std::string> dirs;
        for (const std::string& n : Listing(Data.path()))
            if (std::filesystem::is_directory(Data / n))
                dirs.push_back(n);
        return dirs;
    }
};

TEST_F(SelectPlayerTest, RegisteringAAndBThenDeletingA) {
    Register("A", 1);
    Register("B", 2);
    EXPECT_EQ(Lines(Roster()), (std::vector<std::string>{"2", "A", "B"}));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"player1", "player2"}));
    for (const char* f : {"pdata.dat", "deck.dat", "config.dat", "ddata.dat"})
        EXPECT_TRUE(std::filesystem::exists(Data / "player2" / f)) << f;
    EXPECT_EQ(g.Prog.Gender, 2);
    EXPECT_EQ(g.Prog.KomaOwned[1], 0) << "only the piece of the gender";
    EXPECT_EQ(g.Prog.PlayDays, 1);
    // Kept to prove later that the folder of B was moved to player1 and not made afresh.
    const std::string bProgress = Bytes(Data / "player2" / "pdata.dat");

    // One call handles both answers. The first deletes entry 0, which is A; the list then opens
    // again and the second picks entry 0, which is B by now.
    host.SelAnswers = {{SelCommand2, 0}, {SelCommand1, 0}};
    host.YesNoAnswers = {ResultYes};
    ASSERT_TRUE(SelectPlayer(g));
    EXPECT_EQ(host.Messages.back().Text, "プレイヤー　A　を削除してよろしいですか？");
    EXPECT_EQ(Lines(Roster()), (std::vector<std::string>{"1", "B"}));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"player1"}));
    EXPECT_EQ(Bytes(Data / "player1" / "pdata.dat"), bProgress);
    // The list was read again after the deletion: "B" is entry 0 and is player 1.
    EXPECT_EQ(host.SelShown.back().Items, (std::vector<std::string>{"B", "---新しいプレイヤー---"}));
    EXPECT_EQ(g.PlayerName, "B");
    EXPECT_EQ(g.PlayerPath, Data / "player1");
    EXPECT_EQ(g.Prog.Gender, 2);
}

// A new player starts with the music that ships, MIDI first, whatever the
// player before chose.
TEST_F(SelectPlayerTest, ANewPlayerStartsWithTheShippedMusic) {
    // Settings left over from the player before, none of which may reach the new player's file or
    // memory.
    g.Music.MusicMode = 2;
    g.Music.MusicFile[0] = "/home/other/theirs.mid";
    g.Music.MusicTrack[5] = 4;
    Register("A", 1);
    const auto lines = Lines(Data / "player1" / "config.dat");
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[3], " 1 ");
    EXPECT_EQ(lines[4], "music/centre.mid, 0 ");
    EXPECT_EQ(lines[5], "music/island.mid, 0 ");
    EXPECT_EQ(lines[10], "music/palace.mid, 0 ");
    EXPECT_EQ(g.Music.MusicTrack[5], 0);
}

TEST_F(SelectPlayerTest, TheListOffersTheRosterAndTheNewPlayerEntry) {
    // The list is shown three times: the first answer only brings a message, the second opens the
    // entry window, which is cancelled, and the third leaves, so that SelectPlayer returns false.
    host.SelAnswers = {{SelCommand4, 0}, {SelCommand1, 0}, {SelCommand3, 0}};
    host.EntryAnswers = {{false, "", 0}};
    EXPECT_FALSE(SelectPlayer(g));
    ASSERT_EQ(host.SelShown.size(), 3u);
    const SelWindow& w = host.SelShown[0];
    EXPECT_EQ(w.Caption, "プレイヤー選択");
    EXPECT_EQ(w.Items, (std::vector<std::string>{"---新しいプレイヤー---"}));
    EXPECT_EQ(w.Selected, 0);
    // The buttons stand in the order of SelCommand1 to SelCommand4.
    EXPECT_EQ(w.Buttons, (std::array<std::string, 4>{"OK", "削除(&D)", "終了(&Q)", "引継ぎ(&C)"}));
    EXPECT_EQ(host.Messages[0].Caption, "引継ぎ");
    EXPECT_EQ(g.PlayerName, "");
    // Cancelling the entry must not create the roster.
    EXPECT_FALSE(std::filesystem::exists(Roster()));
}

TEST_F(SelectPlayerTest, ANameWithACommaIsOneName) {
    Register("山田,花子", 1);
    host.SelAnswers = {{SelCommand1, 0}};
    // Cleared so that the values left by the registration cannot satisfy the check on the money.
    g.Prog = {};
    ASSERT_TRUE(SelectPlayer(g));
    EXPECT_EQ(host.SelShown.back().Items[0], "山田,花子");
    EXPECT_EQ(g.PlayerName, "山田,花子");
    EXPECT_EQ(g.Prog.Money, 1000);
    EXPECT_TRUE(host.Messages.empty()) << Messages();
}

TEST_F(SelectPlayerTest, TheEntryRefusesWhatTheRosterCannotHoldAndStays) {
    Register("～さん", 2);
    struct Case {
        std::string Name;
        std::int16_t Gender;
        std::string Message;
    };
    // One refusal for each case, in this order. For a name with a character that cannot be stored,
    // the message quotes that character alone, not the whole name.
    const Case cases[] = {
        {"", 1, "名前を入れてください"},
        {"X", 0, "性別を決めてください"},
        {"ë", 1, "「ë」はプレイヤーの名簿に保存できない文字なので、名前に使えません。"},
        {"a😀", 1, "「😀」はプレイヤーの名簿に保存できない文字なので、名前に使えません。"},
        {"改\r\n行", 1, "名前に改行などの特別な文字は使えません。"},
        {"---新しいプレイヤー---", 1, "その名前は使えません。"},
        {"〜さん", 1, "その名前は既に登録されています"}, // U+301C reads back as U+FF5E
    };
    // Entry 1 is the new-player entry, after the one registered name. It is chosen once, since
    // each refusal keeps the entry window open until the cancel that follows the cases.
    host.SelAnswers.push_back({SelCommand1, 1});
    for (const Case& c : cases)
        host.EntryAnswers.push_back({true, c.Name, c.Gender});
    host.EntryAnswers.push_back({false, "", 0});
    host.SelAnswers.push_back({SelCommand3, -1});
    // Drops earlier messages so that the count below covers the refusals alone.
    host.Messages.clear();
    EXPECT_FALSE(SelectPlayer(g));
    ASSERT_EQ(host.Messages.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(host.Messages[i].Text, cases[i].Message) << cases[i].Name;
    // The window stayed with what was typed.
    EXPECT_EQ(host.EntriesShown[4].Name, "ë"); // [0] was the first registration
    EXPECT_EQ(Lines(Roster()), (std::vector<std::string>{"1", "～さん"}));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"player1"}));
}

TEST_F(SelectPlayerTest, AFailedRegistrationLeavesNothingBehind) {
    Register("A", 1);
    // The roster cannot be written: its temporary name is taken by a folder.
    std::filesystem::create_directory(Data / "meibo1.dat.tmp");
    // The attempt for B fails, the entry window is then cancelled and the list is left.
    host.SelAnswers = {{SelCommand1, 1}, {SelCommand3, -1}};
    host.EntryAnswers = {{true, "B", 1}, {false, "", 0}};
    EXPECT_FALSE(SelectPlayer(g));
    EXPECT_EQ(Lines(Roster()), (std::vector<std::string>{"1", "A"}));
    // The folder player2 must be gone again; the first one listed is the obstacle made above.
    EXPECT_EQ(Folders(), (std::vector<std::string>{"meibo1.dat.tmp", "player1"}));
    ASSERT_FALSE(host.Messages.empty());
    EXPECT_NE(host.Messages.back().Text.find("meibo1.dat"), std::string::npos);
}

TEST_F(SelectPlayerTest, ALeftoverFolderIsKeptAsideNotTakenOver) {
    // The capital matters: the new player needs the name player1, and a leftover that differs only
    // in case still counts as occupying it. It is renamed with its own spelling kept.
    std::filesystem::create_directory(Data / "Player1");
    Put(Data / "Player1" / "ddata.dat", "old");
    Register("A", 1);
    EXPECT_EQ(Bytes(Data / "Player1.old" / "ddata.dat"), "old");
    EXPECT_EQ(Bytes(Data / "player1" / "ddata.dat").size(), DayRecordSize);
    EXPECT_EQ(g.Prog.PlayDays, 1);
}

TEST_F(SelectPlayerTest, FoldersCopiedWithCapitalsAreFound) {
    Register("A", 2);
    // Both the folder and the file inside it change case, so the search has to ignore case at each
    // level.
    std::filesystem::rename(Data / "player1", Data / "Player1");
    std::filesystem::rename(Data / "Player1" / "pdata.dat", Data / "Player1" / "PDATA.DAT");
    host.SelAnswers = {{SelCommand1, 0}};
    g.Prog = {};
    ASSERT_TRUE(SelectPlayer(g));
    EXPECT_EQ(g.Prog.Gender, 2);
    EXPECT_TRUE(host.Messages.empty()) << Messages();
}

TEST_F(SelectPlayerTest, ARosterWhoseCountIsWrongGivesTheNamesItHolds) {
    struct Case {
        std::vector<std::string> Lines;
        std::vector<std::string> Names;
        bool Told;
    };
    // A count that is too small cuts the list without a word. One that is too large, negative, not
    // a number or too big for an integer gives the names that are there and is told. Blank lines
    // at the end are not names. The last literal is split because the B would otherwise be read as
    // another digit of the \xBD escape.
    for (const Case& c : {Case{{"2", "A", "B", "C"}, {"A", "B"}, false},
                          Case{{"5", "A", "B"}, {"A", "B"}, true}, Case{{"x", "A"}, {"A"}, true},
                          Case{{"-1", "A"}, {"A"}, true}, Case{{"99999999999", "A", ""}, {"A"}, true},
                          Case{{}, {}, false}, Case{{"1", "A", "", ""}, {"A"}, false},
                          Case{{"1", "A\xEF\xBF\xBD"
                                     "B"},
                               {"A?B"},
                               true}}) {
        const kestrum::Roster r = RosterOfLines(c.Lines);
        EXPECT_EQ(r.Names, c.Names) << (c.Lines.empty() ? "" : c.Lines[0]);
        EXPECT_EQ(!r.Whole, c.Told) << (c.Lines.empty() ? "" : c.Lines[0]);
    }
    // The same fault met through the window: the one name is offered, one message appears and the
    // original bytes are kept under a dated name.
    Put(Roster(), "3\r\nA\r\n");
    host.SelAnswers = {{SelCommand3, -1}};
    EXPECT_FALSE(SelectPlayer(g));
    EXPECT_EQ(host.SelShown[0].Items, (std::vector<std::string>{"A", "---新しいプレイヤー---"}));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(Bytes(Data / "meibo1.dat.20261221"), "3\r\nA\r\n");
}

TEST_F(SelectPlayerTest, DeletingTheSecondOfFourRenumbersTheFoldersAfterIt) {
    for (const char* n : {"A", "B", "C", "D"})
        Register(n, 1);
    const std::string c = Bytes(Data / "player3" / "pdata.dat");
    // DeletePlayer counts from 1, unlike the list entries, so 2 is B. The folder of C then moves
    // from player3 to player2 and that of D from player4 to player3.
    ASSERT_TRUE(DeletePlayer(g, 2));
    EXPECT_EQ(Lines(Roster()), (std::vector<std::string>{"3", "A", "C", "D"}));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"player1", "player2", "player3"}));
    EXPECT_EQ(Bytes(Data / "player2" / "pdata.dat"), c);
}

TEST_F(SelectPlayerTest, ADeletionThatCannotFinishIsUndone) {
    for (const char* n : {"A", "B", "C"})
        Register(n, 1);
    const std::string b = Bytes(Data / "player2" / "pdata.dat");
    // A folder under the roster's temporary name makes the writing of the roster fail, and the
    // deletion with it.
    std::filesystem::create_directory(Data / "meibo1.dat.tmp");
    EXPECT_FALSE(DeletePlayer(g, 1));
    EXPECT_EQ(Lines(Roster()), (std::vector<std::string>{"3", "A", "B", "C"}));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"meibo1.dat.tmp", "player1", "player2", "player3"}));
    // The folder numbers alone would not show a mix-up, so the contents of B are compared too.
    EXPECT_EQ(Bytes(Data / "player2" / "pdata.dat"), b);
    EXPECT_EQ(host.Messages.back().Style & MsgError, MsgError);
}

} // namespace
} // namespace kestrum::test
