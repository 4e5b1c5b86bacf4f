// The program itself killed at every change of the players' data folder. On
// a folder of three players (Aki, Ben, Cid) the program registers Dan,
// deletes Aki, counts a new day for Ben, or plays a stage with Cid, and is
// killed at the n-th change inside the folder (a preloaded library counts
// them), for n = 1, 2, ... until a run ends without a kill. After each kill
// the program starts again and quits at the player list; then every name has
// its own data, no day is counted twice and nothing is left over.
//   KESTRUM_KILL_REPEAT=r  runs every sweep r times, half of them killing just
//                          after the change instead of just before (the
//                          README says how to run a thousand kills).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

#include "cards/catalogue.h"
#include "cards/deck_storage.h"
#include "play/resume_file.h"
#include "playerdata/day_record.h"
#include "playerdata/progress_file.h"
#include "playerdata/roster.h"
#include "shell/game.h"
#include "shell/headless_host.h"
#include "shell/settings.h"
#include "shell/textfile.h"
#include "support/temp_folder.h"

namespace kestrum::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> Names{"Aki", "Ben", "Cid"};

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The end of a file (a report that ran away can be large).
std::string Tail(const fs::path& p, std::size_t most = 1u << 16) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return "";
    const std::streamoff from =
        size > static_cast<std::streamoff>(most) ? size - static_cast<std::streamoff>(most) : 0;
    in.seekg(from);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HasLine(const fs::path& p, const std::string& wanted) {
    std::ifstream in(p, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        if (line == wanted)
            return true;
    return false;
}

class KillProgramTest : public ::testing::Test {
  protected:
    KillProgramTest() {
        g.Time.SetToday(Clock().Today());
        Today = DaySerial(g.Time.Today());
        LoadCards(g);
    }

    fs::path DataFolder() const { return Home / "data" / "kestrum"; }

    // Player i (0-based) carries its number in a secret-card count, its name
    // in its deck and its settings; Ben last played yesterday, the others today.
    void MakePlayers() {
        std::error_code ec;
        fs::remove_all(Home / "data", ec);
        const fs::path data = DataFolder();
        fs::create_directories(data);
        for (std::size_t i = 0; i < Names.size(); ++i) {
            const fs::path folder = data / ("player" + std::to_string(i + 1));
            fs::create_directory(folder);
            g.PlayerPath = folder;
            g.Prog = InitialProgress(1);
            g.Prog.Money = 5000;
            g.Prog.SecretFound[50] = static_cast<std::int16_t>(i + 1);
            g.Prog.PlayDays = 5;
            g.Prog.Progress[0] = 1;  // owns a deck
            g.Prog.Progress[12] = 4; // no limit on copies
            g.Prog.HaveCount[1] = 40;
            g.Prog.StageOpen[1] = true;
            g.LastPlayDate = Names[i] == "Ben" ? Today - 1 : Today;
            g.TradeOffer = {{{11, 12}, {13, 14}}};
            g.Decks = {};
            std::array<std::int16_t, 60> cards{};
            cards.fill(1);
            AddDeck(g, 0, Names[i] + "のデッキ", cards);
            g.StageDeckNo.fill(0);
            g.StageDeckNo[1] = 1;
            g.Music.MusicFile[0] = Names[i] + ".mid";
            ASSERT_TRUE(WriteFileBytes(folder / "pdata.dat", EncodeProgress(g.Prog)));
            ASSERT_TRUE(WriteFileBytes(folder / "ddata.dat", EncodeDayRecord(g)));
            ASSERT_TRUE(WriteTextLines(folder / "deck.dat", EncodeDecks(g)));
            ASSERT_TRUE(WriteTextLines(folder / "config.dat", EncodeSettings(g)));
        }
        ASSERT_TRUE(WriteFileBytes(data / "meibo1.dat", EncodeRoster(Names)));
    }

    // Runs the program with a script; returns its wait status.
    int Run(const std::vector<std::string>& script, long killAt, bool after, long* changes = nullptr) {
        {
            std::ofstream out(Home / "script");
            for (const std::string& line : script)
                out << line << '\n';
        }
        fs::remove(Home / "count");
        fs::remove(Home / "report");
        const pid_t child = fork();
        if (child == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("HOME", Home.path().c_str(), 1);
            setenv("XDG_DATA_HOME", (Home / "data").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", Home.path().c_str(), 1);
            setenv("KESTRUM_TEST_REPORT", (Home / "report").c_str(), 1);
            setenv("KESTRUM_TEST_SCRIPT", (Home / "script").c_str(), 1);
            if (killAt >= 0) {
                setenv("LD_PRELOAD", KESTRUM_KILL_SHIM, 1);
                setenv("KESTRUM_KILL_DIR", DataFolder().c_str(), 1);
                setenv("KESTRUM_KILL_AT", std::to_string(killAt).c_str(), 1);
                setenv("KESTRUM_KILL_AFTER", after ? "1" : "0", 1);
                setenv("KESTRUM_KILL_COUNT", (Home / "count").c_str(), 1);
            }
            alarm(60); // a run that went wrong never outlives the test
            execl(KESTRUM_PROGRAM, KESTRUM_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (changes)
            *changes = std::atol(Bytes(Home / "count").c_str());
        return status;
    }

    // What a player's folder says of whose it is: the secret-card count.
    int OwnerOf(const fs::path& folder) {
        ProgressRecord r;
        DecodeProgress(Bytes(folder / "pdata.dat"), r);
        return r.SecretFound[50];
    }

    // After the restart: each name with its own files and nothing more.
    void Check(const std::string& when, const std::vector<std::vector<std::string>>& rosters) {
        const fs::path data = DataFolder();
        HeadlessHost quiet;
        Game look(quiet);
        look.Dirs.UserData = data;
        const std::vector<std::string> names = ReadRoster(look, false).Names;
        EXPECT_NE(std::find(rosters.begin(), rosters.end(), names), rosters.end())
            << when << ": the roster holds " << testing::PrintToString(names);
        std::vector<std::string> expected{"kestrum.lock", "meibo1.dat"};
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string folderName = "player" + std::to_string(k + 1);
            expected.push_back(folderName);
            const fs::path folder = data / folderName;
            std::vector<std::string> files;
            for (const auto& e : fs::directory_iterator(folder))
                files.push_back(e.path().filename().string());
            // The four files of every player, and the stage history a played
            // stage may add; nothing else (no temporary file).
            files.erase(std::remove(files.begin(), files.end(), LogHistoryFileName), files.end());
            std::sort(files.begin(), files.end());
            EXPECT_EQ(files, (std::vector<std::string>{"config.dat", "ddata.dat", "deck.dat", "pdata.dat"}))
                << when << ": " << folderName;
            const auto known = std::find(Names.begin(), Names.end(), names[k]);
            const int owner = OwnerOf(folder);
            if (known == Names.end()) {
                EXPECT_EQ(owner, 0) << when << ": the new player " << names[k] << " has another's data";
                continue;
            }
            EXPECT_EQ(owner, known - Names.begin() + 1)
                << when << ": " << names[k] << " has another's progress";
            const auto deck = ReadTextLines(folder / "deck.dat").value_or(std::vector<std::string>{});
            EXPECT_TRUE(deck.size() > 2 && deck[2] == names[k] + "のデッキ") << when << ": " << names[k];
            ProgressRecord r;
            DecodeProgress(Bytes(folder / "pdata.dat"), r);
            const auto record = Bytes(folder / "ddata.dat");
            ASSERT_EQ(record.size(), DayRecordSize) << when;
            const std::int32_t last = DecodeDayRecord(record, look).value_or(0);
            // A day is counted with its record: 5 days and yesterday, or 6 and today.
            const std::int32_t lastBefore = names[k] == "Ben" ? Today - 1 : Today;
            EXPECT_TRUE((r.PlayDays == 5 && last == lastBefore) || (r.PlayDays == 6 && last == Today))
                << when << ": " << names[k] << " has " << r.PlayDays << " days, last played on " << last;
        }
        std::vector<std::string> listing;
        for (const auto& e : fs::directory_iterator(data))
            listing.push_back(e.path().filename().string());
        std::sort(listing.begin(), listing.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listing, expected) << when << ": something was left over";
    }

    // Kills the program at every change of one scenario; returns the number of kills.
    int Sweep(const std::string& what, const std::vector<std::string>& script,
              const std::vector<std::vector<std::string>>& rosters, bool after) {
        int kills = 0;
        for (long n = 1; n < 500 && !HasFatalFailure(); ++n) {
            MakePlayers();
            long changes = 0;
            const int status = Run(script, n, after, &changes);
            const std::string report = Tail(Home / "report");
            const bool played = HasLine(Home / "report", "stage");
            const std::string when =
                what + ", killed at change " + std::to_string(n) + (after ? " (after it)" : "");
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
                << when << ": status " << status << ", the run's last dialogs:\n"
                << report.substr(report.size() > 3000 ? report.size() - 3000 : 0);
            fs::remove(Home / "report");
            // The next start, which quits at the player list.
            const int again = Run({"sel 3 0"}, -1, false);
            EXPECT_TRUE(WIFEXITED(again) && WEXITSTATUS(again) == 0) << when << ": the next start " << again;
            Check(when, rosters);
            if (!killed) {
                EXPECT_GT(n, 1) << what << ": the program changed nothing";
                if (what.find("stage") != std::string::npos)
                    EXPECT_TRUE(played) << what << ": no stage was played: " << report;
                break;
            }
            ++kills;
        }
        return kills;
    }

    TempFolder Home{"kestrum_kill_program"};
    HeadlessHost host;
    Game g{host};
    std::int32_t Today = 0;
};

TEST_F(KillProgramTest, AKillAtAnyChangeLeavesEveryNameWithItsOwnData) {
    int repeat = 1;
    if (const char* r = std::getenv("KESTRUM_KILL_REPEAT"))
        repeat = std::max(1, std::atoi(r));
    const std::vector<std::string> all{"Aki", "Ben", "Cid"};
    int kills = 0;
    for (int round = 0; round < repeat && !HasFailure(); ++round) {
        const bool after = round % 2 == 1;
        kills +=
            Sweep("registering Dan", {"sel 1 3", "entry 2 Dan"}, {all, {"Aki", "Ben", "Cid", "Dan"}}, after);
        kills += Sweep("deleting Aki", {"sel 2 0", "yes", "sel 3 0"}, {all, {"Ben", "Cid"}}, after);
        kills += Sweep("a new day for Ben", {"sel 1 1"}, {all}, after);
        kills += Sweep("a stage with Cid", {"sel 1 2", "stage", "in"}, {all}, after);
    }
    std::cout << kills << " kills\n";
    EXPECT_GT(kills, 20);
}

} // namespace
} // namespace kestrum::test
