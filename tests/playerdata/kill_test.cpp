// A player's files survive a kill at any moment: a child process saves every
// player file in a loop, two versions in turn, and is killed at a random
// moment; each file is then whole, one version or the other, and at most one
// temporary file is left. KESTRUM_KILL_TRIALS sets the number of kills (the
// README says how to run a thousand).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "cards/deck_storage.h"
#include "player_fixture.h"
#include "playerdata/day_record.h"
#include "playerdata/progress_file.h"
#include "playerdata/roster.h"
#include "shell/headless_host.h"
#include "shell/settings.h"

namespace kestrum::test {
namespace {

struct Version {
    std::int32_t Money;
    std::string Deck, Midi, Name;
};
const Version Versions[2] = {{111, "前のデッキ", "before.mid", "まえ"},
                             {222, "後のデッキ", "after.mid", "あと"}};

void SaveEverything(Game& g, const Version& v) {
    g.Prog.Money = v.Money;
    g.Play.ShopSingles[0][0] = static_cast<std::int16_t>(v.Money % 100);
    g.Decks = {};
    std::array<std::int16_t, 60> cards{};
    cards.fill(1);
    AddDeck(g, 0, v.Deck, cards);
    g.Music.MusicFile[3] = v.Midi;
    SaveProgress(g);
    SaveDecks(g);
    SaveSettings(g);
    WriteRoster(g, {v.Name, "二人目"});
}

std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KillTest : public ::testing::Test {
  protected:
    KillTest() {
        g.Dirs.UserData = Data.path();
        g.PlayerPath = Data / "player1";
        std::filesystem::create_directories(g.PlayerPath);
        g.Time.SetToday({2026, 12, 21});
        g.Prog = InitialProgress(1);
        g.LastPlayDate = DaySerial(g.Time.Today());
        g.TradeOffer = {{{1, 2}, {3, 4}}};
    }
    std::vector<std::filesystem::path> Files() const {
        return {g.PlayerPath / "pdata.dat", g.PlayerPath / "ddata.dat", g.PlayerPath / "deck.dat",
                g.PlayerPath / "config.dat", Data / "meibo1.dat"};
    }
    int TemporaryFiles() const {
        int n = 0;
        for (const auto& dir : {Data.path(), g.PlayerPath})
            for (const auto& e : std::filesystem::directory_iterator(dir))
                n += e.path().extension() == ".tmp" ? 1 : 0;
        return n;
    }
    TempFolder Data{"kestrum_kill"};
    HeadlessHost host;
    Game g{host};
};

TEST_F(KillTest, AKillAtAnyMomentLeavesEveryFileWhole) {
    int trials = 40;
    if (const char* t = std::getenv("KESTRUM_KILL_TRIALS"))
        trials = std::max(1, std::atoi(t));
    // The bytes of each version of each file.
    std::array<std::vector<std::string>, 2> bytes;
    for (int v : {1, 0}) {
        SaveEverything(g, Versions[v]);
        for (const auto& f : Files())
            bytes[static_cast<std::size_t>(v)].push_back(Bytes(f));
    }
    std::mt19937 rng(12345);
    int sawNew = 0;
    for (int t = 0; t < trials && !HasFailure(); ++t) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20); // never outlives a test that went wrong
            for (int n = 0;; ++n)
                SaveEverything(g, Versions[n % 2 == 0 ? 1 : 0]);
        }
        usleep(std::uniform_int_distribution<useconds_t>(200, 30000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const auto files = Files();
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string now = Bytes(files[i]);
            const bool old = now == bytes[0][i], fresh = now == bytes[1][i];
            EXPECT_TRUE(old || fresh)
                << files[i] << " torn after trial " << t << " (" << now.size() << " bytes)";
            sawNew += fresh ? 1 : 0;
        }
        EXPECT_LE(TemporaryFiles(), 1) << "trial " << t;
    }
    EXPECT_GT(sawNew, 0) << "the child never got a save done: the kills came too early to test anything";
}

} // namespace
} // namespace kestrum::test
