// The players' data under the things that go wrong on a real disk: a change
// of several files stopped at any step, files that are no regular files, a
// file-size limit like a full disk, a newer version's longer progress file,
// decks the player could not save, and a kill as soon as a cleared stage is
// back in the centre.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cards/deck_storage.h"
#include "effects/stage_clear.h"
#include "fuzz/player_file_readers.h"
#include "player_fixture.h"
#include "playerdata/day_record.h"
#include "playerdata/journal.h"
#include "playerdata/player_files.h"
#include "playerdata/progress_file.h"
#include "playerdata/roster.h"
#include "playerdata/select_player.h"
#include "shell/common.h"
#include "shell/headless_host.h"
#include "shell/settings.h"
#include "shell/startup.h"

namespace kestrum::test {
namespace {

namespace fs = std::filesystem;

class PlayerDataSafetyTest : public PlayerFixture {
  protected:
    PlayerDataSafetyTest() {
        fs::remove_all(Data / "player1");
        g.PlayerPath.clear();
    }
    // Players whose progress files tell them apart by their money.
    void MakePlayers(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const fs::path folder = Data / ("player" + std::to_string(i + 1));
            fs::create_directory(folder);
            ProgressRecord r = InitialProgress(1);
            r.Money = static_cast<std::int32_t>(1000 * (i + 1));
            Put(folder / "pdata.dat", EncodeProgress(r));
            Put(folder / "marker", names[i]);
        }
        Put(Data / "meibo1.dat", EncodeRoster(names));
    }
    // Every name of the roster with the folder that holds its own marker.
    void ExpectEveryNameWithItsOwnFolder(const std::vector<std::string>& names, const std::string& when) {
        EXPECT_EQ(ReadRoster(g, false).Names, names) << when;
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(Bytes(Data / ("player" + std::to_string(i + 1)) / "marker"), names[i]) << when;
        std::vector<std::string> expected{"meibo1.dat"};
        for (std::size_t i = 0; i < names.size(); ++i)
            expected.push_back("player" + std::to_string(i + 1));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Listing(Data.path()), expected) << when << ": something was left over";
    }
};

// A deletion stopped after any of its steps, with the record rewritten or
// not yet, is finished by the next start: each name keeps its own folder.
TEST_F(PlayerDataSafetyTest, ADeletionStoppedAtAnyStepIsFinishedByTheNextStart) {
    const std::vector<std::string> before{"Aki", "Ben", "Cid"}, after{"Ben", "Cid"};
    const std::vector<ChangeStep> steps{
        ChangeStep::Rename("player1", "player1.deleting"), ChangeStep::Rename("player2", "player1"),
        ChangeStep::Rename("player3", "player2"), ChangeStep::Write("meibo1.dat", EncodeRoster(after)),
        ChangeStep::Remove("player1.deleting")};
    for (std::size_t done = 0; done <= steps.size(); ++done) {
        for (const bool recordBehind : {false, true}) {
            if (recordBehind && done == 0)
                continue;
            for (const auto& e : fs::directory_iterator(Data.path()))
                fs::remove_all(e.path());
            MakePlayers(before);
            // The steps done so far, then the record as a kill left it: with
            // the steps still to do, or one behind (the kill came between a
            // step and the record's rewrite).
            if (done > 0)
                ASSERT_EQ(
                    CommitChange(Data.path(), {steps.begin(), steps.begin() + static_cast<long>(done)}).Error,
                    0);
            const std::size_t from = recordBehind ? done - 1 : done;
            if (from < steps.size())
                Put(Data / JournalName,
                    EncodeJournal({steps.begin() + static_cast<long>(from), steps.end()}));
            const std::string when =
                "after " + std::to_string(done) + " steps" + (recordBehind ? ", the record one behind" : "");
            if (done == steps.size() && !recordBehind) {
                ExpectEveryNameWithItsOwnFolder(after, when);
                continue;
            }
            ASSERT_TRUE(RecoverPlayerData(g)) << when;
            ExpectEveryNameWithItsOwnFolder(after, when);
        }
    }
}

TEST_F(PlayerDataSafetyTest, ARegistrationStoppedHalfwayLeavesNoLitter) {
    MakePlayers({"Aki", "Ben"});
    // A half-made folder, a half-deleted one, temporary files everywhere.
    fs::create_directories(Data / "player3.new");
    Put(Data / "player3.new" / "pdata.dat", "half");
    fs::create_directories(Data / "player1.deleting-2");
    Put(Data / "meibo1.dat.tmp", "x");
    Put(Data / "player1" / "pdata.dat.tmp", "x");
    Put(Data / "player2" / "deck.dat.tmp", "x");
    ASSERT_TRUE(RecoverPlayerData(g));
    ExpectEveryNameWithItsOwnFolder({"Aki", "Ben"}, "after the clean-up");
    EXPECT_EQ(Listing(Data / "player1"), (std::vector<std::string>{"marker", "pdata.dat"}));
}

TEST_F(PlayerDataSafetyTest, ARecordThatIsNoRecordIsKeptAndDoesNothing) {
    MakePlayers({"Aki"});
    Put(Data / JournalName, "kestrum journal 1\nrename ../../etc player1\nend\n");
    ASSERT_TRUE(RecoverPlayerData(g));
    EXPECT_FALSE(fs::exists(Data / JournalName));
    EXPECT_EQ(Bytes(Data / "player1" / "marker"), "Aki");
    EXPECT_NE(Messages().find(JournalName), std::string::npos) << Messages();
}

TEST_F(PlayerDataSafetyTest, ADeletionWhoseRosterCannotBeWrittenSaysSo) {
    MakePlayers({"Aki", "Ben"});
    fs::create_directory(Data / "meibo1.dat.tmp"); // the roster's temporary name is taken
    EXPECT_FALSE(DeletePlayer(g, 1));
    ASSERT_FALSE(host.Messages.empty());
    EXPECT_NE(host.Messages.back().Text.find("名簿（meibo1.dat）に書き込めなかった"), std::string::npos)
        << host.Messages.back().Text;
    fs::remove(Data / "meibo1.dat.tmp");
    ExpectEveryNameWithItsOwnFolder({"Aki", "Ben"}, "after the refused deletion");
}

// What is no regular file is never read: the game neither hangs nor fills
// the disk, names the file, and leaves it as it was.
TEST_F(PlayerDataSafetyTest, APipeAFolderADeviceOrAHugeFileAsAPlayerFile) {
    const std::vector<std::string> files(fuzz::PlayerFileNames.begin(), fuzz::PlayerFileNames.end());
    const std::vector<std::string> kinds{"pipe", "folder", "device", "sparse"};
    for (const std::string& file : files) {
        for (const std::string& kind : kinds) {
            for (const auto& e : fs::directory_iterator(Data.path()))
                fs::remove_all(e.path());
            MakePlayers({"Aki"});
            g.PlayerPath = Data / "player1";
            const fs::path path = (file == "meibo1.dat" ? Data.path() : g.PlayerPath) / file;
            fs::remove(path);
            if (kind == "pipe")
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            else if (kind == "folder")
                fs::create_directory(path);
            else if (kind == "device")
                fs::create_symlink("/dev/zero", path);
            else {
                Put(path, "");
                fs::resize_file(path, 2ull << 30);
            }
            host.Messages.clear();
            const std::string what = file + " as a " + kind;
            fuzz::RunPlayerFileReader(g, static_cast<int>(&file - &files[0]));
            EXPECT_NE(Messages().find(file), std::string::npos) << what << ": " << Messages();
            if (kind == "sparse") {
                // Kept aside by its name only: still 2 GB of nothing on the disk.
                bool aside = false;
                for (const auto& e : fs::directory_iterator(path.parent_path()))
                    if (e.path().filename().string().starts_with(file + ".") &&
                        e.path().extension() != ".tmp") {
                        struct stat st {};
                        ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
                        EXPECT_EQ(st.st_size, 2ll << 30) << what;
                        EXPECT_LT(st.st_blocks, 1024) << what << ": the file was copied";
                        aside = true;
                    }
                EXPECT_TRUE(aside) << what;
            } else {
                const auto st = fs::symlink_status(path);
                EXPECT_EQ(st.type(), kind == "pipe"     ? fs::file_type::fifo
                                     : kind == "folder" ? fs::file_type::directory
                                                        : fs::file_type::symlink)
                    << what << " was not left where it was";
            }
        }
    }
}

TEST_F(PlayerDataSafetyTest, ALongerProgressFileKeepsItsTail) {
    MakePlayers({"Aki"});
    g.PlayerPath = Data / "player1";
    g.LastPlayDate = DaySerial(g.Time.Today());
    const std::string tail = "a newer version's bytes\x01\x02";
    Put(g.PlayerPath / "pdata.dat", Bytes(g.PlayerPath / "pdata.dat") + tail);
    LoadProgress(g);
    g.Prog.Money = 4321;
    ASSERT_TRUE(SaveProgress(g));
    const std::string saved = Bytes(g.PlayerPath / "pdata.dat");
    ASSERT_EQ(saved.size(), ProgressFileSize + tail.size());
    EXPECT_EQ(saved.substr(ProgressFileSize), tail);
    EXPECT_EQ(saved.substr(0, ProgressFileSize), EncodeProgress(g.Prog));
}

// A limit on the size of files fails a write as a full disk does; the
// message says so and the old file stays whole.
TEST_F(PlayerDataSafetyTest, AFullDiskIsCalledAFullDisk) {
    MakePlayers({"Aki"});
    g.PlayerPath = Data / "player1";
    g.LastPlayDate = DaySerial(g.Time.Today());
    const std::string before = Bytes(g.PlayerPath / "pdata.dat");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        g.Prog.Money = 77;
        const bool saved = SaveProgress(g);
        const bool told = Messages().find("ディスクがいっぱいです") != std::string::npos;
        _exit(!saved && told ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save under a file-size limit did not say the disk is full";
    EXPECT_EQ(Bytes(g.PlayerPath / "pdata.dat"), before);
    EXPECT_TRUE(RecoverPlayerData(g));
    EXPECT_EQ(Listing(g.PlayerPath), (std::vector<std::string>{"marker", "pdata.dat"}));
}

TEST_F(PlayerDataSafetyTest, DecksThatCouldNotBeSavedStayUntilTheGameEnds) {
    MakePlayers({"Aki"});
    g.PlayerPath = Data / "player1";
    g.Prog.Progress[0] = 1;
    LoadDecks(g);
    std::array<std::int16_t, 60> cards{};
    cards.fill(1);
    AddDeck(g, 0, "残すデッキ", cards);
    fs::create_directory(g.PlayerPath / "deck.dat.tmp"); // every write of deck.dat fails
    host.YesNoAnswers = {ResultNo};
    EXPECT_FALSE(SaveDecks(g));
    // The deck maker opens on the decks in memory, not on the file.
    host.SelAnswers = {{SelCommand3, -1}};
    host.YesNoAnswers.push_back(ResultNo);
    OpenDeckMaker(g, 0, [](Game&, int) { return false; });
    ASSERT_FALSE(host.SelShown.empty());
    EXPECT_EQ(host.SelShown.back().Items.front(), "残すデッキ");
    // Room again: the end of the game saves them.
    fs::remove(g.PlayerPath / "deck.dat.tmp");
    host.YesNoAnswers.push_back(ResultYes);
    EXPECT_TRUE(ConfirmQuit(g));
    ASSERT_FALSE(Lines(g.PlayerPath / "deck.dat").empty());
    EXPECT_EQ(Lines(g.PlayerPath / "deck.dat")[2], "残すデッキ");
}

// A host that plays the clear and dies as soon as the centre is back.
class DiesInTheCentre : public HeadlessHost {
  public:
    explicit DiesInTheCentre(int fd) : Fd(fd) {}
    void ShowStageResult(const StageResult& result) override {
        const std::string money = result.Money;
        [[maybe_unused]] const auto n = ::write(Fd, money.data(), money.size());
        ::close(Fd);
    }
    void ShowCentreModal() override { ::kill(::getpid(), SIGKILL); }

  private:
    int Fd;
};

TEST_F(PlayerDataSafetyTest, AKillAsSoonAsTheCentreIsBackKeepsWhatTheClearWon) {
    MakePlayers({"Aki"});
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        alarm(20);
        DiesInTheCentre dying(pipeFds[1]);
        Game game(dying);
        game.Dirs.UserData = Data.path();
        game.Time.SetToday({2026, 12, 21});
        game.Rng.Seed(3);
        LoadCards(game);
        game.PlayerPath = Data / "player1";
        LoadProgress(game);
        game.LastPlayDate = DaySerial(game.Time.Today());
        game.Play.StageNo = 2;
        game.Play.TurnNo = 10;
        StageClear(game);
        game.GameMode = 2;
        RunModeLoop(game); // the stage's end, then the centre
        _exit(3);
    }
    ::close(pipeFds[1]);
    std::string shown(64, '\0');
    const ssize_t n = ::read(pipeFds[0], shown.data(), shown.size());
    ::close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not reach the centre";
    ASSERT_GT(n, 0);
    shown.resize(static_cast<std::size_t>(n));
    ProgressRecord onDisk;
    DecodeProgress(Bytes(Data / "player1" / "pdata.dat"), onDisk);
    EXPECT_EQ(SignedText(onDisk.Money) + "円", shown);
    EXPECT_TRUE(onDisk.StageCleared[2]);
    EXPECT_EQ(onDisk.PlayCount, 1);
}

} // namespace
} // namespace kestrum::test
