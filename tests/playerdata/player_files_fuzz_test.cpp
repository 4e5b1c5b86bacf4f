// Damaged player files, made at random from good ones: whatever the bytes,
// each of the five readers ends, and what it leaves holds only indexes the game
// can use. The run is bounded in time; KESTRUM_FUZZ_SECONDS and
// KESTRUM_FUZZ_SEED lengthen it or vary it by hand (see the README).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "fuzz/player_file_readers.h"
#include "player_fixture.h"
#include "shell/headless_host.h"
#include "shell/textfile.h"
#include "support/scripted_host.h"

namespace kestrum::test {
namespace {

// Starts from a good file and stacks several small edits on it, so much of the structure survives
// and the damage reaches deeper into a reader than pure noise would.
class Mutator {
  public:
    explicit Mutator(std::uint64_t seed) : Rng(seed) {}
    std::string Mutate(std::string bytes) {
        // One to six edits, each working on the result of the one before; that is why the position
        // is drawn afresh every round. It lies in 0 to size - 1, or is 0 for an empty string,
        // where insert, erase and substr still accept it.
        const int count = 1 + Below(6);
        for (int i = 0; i < count; ++i) {
            const std::size_t at =
                bytes.empty() ? 0 : static_cast<std::size_t>(Below(static_cast<int>(bytes.size())));
            switch (Below(6)) {
            case 0:
                if (!bytes.empty())
                    bytes[at] = static_cast<char>(Below(256));
                break;
            case 1:
                bytes.insert(at, Tokens[static_cast<std::size_t>(Below(std::size(Tokens)))]);
                break;
            case 2:
                // Removes 0 to 39 bytes; std::string clips the count at the end, so an erase near
                // the tail needs no check.
                bytes.erase(at, static_cast<std::size_t>(Below(40)));
                break;
            case 3:
                // Cuts the file off at the position, always shorter than before; position 0 leaves
                // an empty file.
                bytes.resize(at);
                break;
            case 4:
                // Doubles a stretch of up to 59 bytes in place, which can repeat fields or whole
                // lines.
                bytes.insert(at, bytes.substr(at, static_cast<std::size_t>(Below(60))));
                break;
            default:
                // Flipping one bit always changes the byte, while the random byte of case 0 may
                // happen to equal the old one.
                if (!bytes.empty())
                    bytes[at] = static_cast<char>(bytes[at] ^ (1 << Below(8)));
                break;
            }
        }
        return bytes;
    }

  private:
    // Gives 0 to n - 1. The guard matters because a distribution from 0 to -1 is undefined.
    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(Rng); }
    // Commas, quotes and line ends shift the fields of a text file; 32767 and -32768 are the ends
    // of a 16-bit integer, and 99999 lies beyond them.
    static constexpr const char* Tokens[] = {",",      "\r\n",  "\"",       " ",    "-1", "99999",
                                             "-32768", "32767", "\xFF\xFF", "\x81", "0",  "151",
                                             "152",    ",,,",   "\x00",     "1e9"};
    std::mt19937_64 Rng;
};

class QuietFixture : public ::testing::Test {
  protected:
    QuietFixture() {
        g.Dirs.UserData = Data.path();
        g.PlayerPath = Data / "player1";
        std::filesystem::create_directories(g.PlayerPath);
        g.Time.SetToday({2026, 12, 21});
        LoadCards(g);
    }
    TempFolder Data{"kestrum_fuzz"};
    HeadlessHost host;
    // Built from host, so it has to stay declared after it.
    Game g{host};
};

TEST_F(QuietFixture, DamagedPlayerFilesNeverBreakTheirReaders) {
    double seconds = 2.0;
    std::uint64_t seed = 20061221;
    if (const char* s = std::getenv("KESTRUM_FUZZ_SECONDS"))
        seconds = std::atof(s);
    if (const char* s = std::getenv("KESTRUM_FUZZ_SEED"))
        seed = std::strtoull(s, nullptr, 10);
    Mutator mutator(seed);
    std::array<int, 5> runs{};
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The seed fixes the order of the damage but the clock decides how many runs there are, so a
    // failure found late may need a longer time to show again.
    for (int n = 0; std::chrono::steady_clock::now() < until && !HasFatalFailure(); ++n) {
        // The five readers take turns, so their run counts never differ by more than one.
        const int which = n % 5;
        const std::string good = fuzz::GoodPlayerFile(which);
        const std::string bytes = n % 50 == 0 ? good : mutator.Mutate(good);
        fuzz::ReadPlayerFile(g, which, bytes);
        ASSERT_EQ(fuzz::PlayerStateProblem(g, which), "")
            << fuzz::PlayerFileNames[static_cast<std::size_t>(which)] << " from "
            << testing::PrintToString(bytes);
        // Whatever was read can be saved again (no text the files cannot hold).
        const bool saved = which == 2   ? SaveDecks(g)
                           : which == 3 ? SaveSettings(g)
                           : which == 4 ? WriteRoster(g, ReadRoster(g, false).Names)
                                        : true;
        // Only decks, settings and roster are written back; for the other two files saved is
        // simply true.
        ASSERT_TRUE(saved) << fuzz::PlayerFileNames[static_cast<std::size_t>(which)] << " from "
                           << testing::PrintToString(bytes);
        ++runs[static_cast<std::size_t>(which)];
    }
    // Every reader needs at least 21 completed runs, so about 105 in all; a time too short for
    // that fails the test.
    for (int r : runs)
        EXPECT_GT(r, 20);
}

// Every file the game itself writes reads back without a word and passes the
// checks the fuzzer makes, among them a day record whose trade is done.
TEST_F(QuietFixture, EveryFileTheGameWritesIsAccepted) {
    // This host keeps the messages it is given, which lets the loop below check that reading was
    // silent.
    ScriptedHost quiet;
    Game game(quiet);
    game.Dirs.UserData = Data.path();
    game.PlayerPath = Data / "player1";
    game.Time.SetToday({2026, 12, 21});
    LoadCards(game);
    game.Prog = InitialProgress(2);
    game.Prog.HaveCount[5] = 3;
    game.LastPlayDate = DaySerial(game.Time.Today());
    game.TradeOffer = {{{0, 12}, {11, 13}}}; // the boy's trade is done today
    std::array<std::int16_t, 60> cards{};
    cards.fill(1);
    AddDeck(game, 0, "デッキ", cards);
    game.Music.MusicFile[2] = "曲.mid";
    ASSERT_TRUE(SaveProgress(game));
    ASSERT_TRUE(SaveDecks(game));
    ASSERT_TRUE(SaveSettings(game));
    ASSERT_TRUE(WriteRoster(game, {"あき", "B,C"}));
    for (int which = 0; which < 5; ++which) {
        const std::string name = fuzz::PlayerFileNames[static_cast<std::size_t>(which)];
        // The roster lies beside the player folders, the other four files inside one.
        const auto bytes = ReadFileBytes((which == 4 ? Data.path() : game.PlayerPath) / name);
        ASSERT_TRUE(bytes) << name;
        fuzz::ReadPlayerFile(game, which, *bytes);
        EXPECT_EQ(fuzz::PlayerStateProblem(game, which), "") << name;
        EXPECT_TRUE(quiet.Messages.empty()) << name << ": " << quiet.Messages.front().Text;
        // A failed EXPECT does not end the loop, so without this one file's message would be
        // blamed on the next.
        quiet.Messages.clear();
    }
    EXPECT_EQ(game.TradeOffer[0][0], 0) << "the trade done today stays done";
}

} // namespace
} // namespace kestrum::test
