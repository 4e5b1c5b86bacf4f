// Damaged maps, made at random from good ones: whatever the bytes, the loader
// refuses or loads, a loaded board is whole, and its ways out lead only onto
// squares. The run is bounded in time; KESTRUM_FUZZ_SECONDS and
// KESTRUM_FUZZ_SEED lengthen it or vary it by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>

#include "board_fixture.h"
#include "play/moving.h"

namespace kestrum::test {
namespace {

using namespace MasuKind;

// A map with every section kind to start mutating from.
std::string SeedMap() {
    MapBuilder m;
    m.Row(1, "S [ +3-2W1[ g5@1t2d0v4i1");
    m.Row(2, "[     [ [ [ [ [ [ [ [ G ");
    m.Row(3, "[ [ W5[ ! | ? c1N1H U O ");
    m.Line("*NAME,\"名前, あり\"").Line("*BG,img\\map1bg.bmp").Line("*BRANCH,2,1,0,3,1,3");
    m.Line("*WARP,5,1,3,3").Line("*TRANSPORT,3,3,2,1,1").Line("*VENDOR,12,1,8").Line("*TERMINAL,3,3");
    m.Line("*END");
    std::string bytes;
    for (const std::string& line : m.Lines()) {
        std::string cp932;
        Utf8ToCp932(line, cp932);
        bytes += cp932 + "\r\n";
    }
    return bytes;
}

class Mutator {
  public:
    explicit Mutator(std::uint64_t seed) : Rng(seed) {}

    std::string Mutate(std::string bytes) {
        int count = 1 + Below(8);
        for (int i = 0; i < count; ++i) {
            std::size_t at =
                bytes.empty() ? 0 : static_cast<std::size_t>(Below(static_cast<int>(bytes.size())));
            switch (Below(7)) {
            case 0:
                if (!bytes.empty())
                    bytes[at] = static_cast<char>(Below(256));
                break;
            case 1:
                if (!bytes.empty())
                    bytes[at] = Interesting[static_cast<std::size_t>(Below(sizeof Interesting - 1))];
                break;
            case 2:
                bytes.insert(at, Tokens[static_cast<std::size_t>(Below(std::size(Tokens)))]);
                break;
            case 3:
                bytes.erase(at, static_cast<std::size_t>(Below(60)));
                break;
            case 4:
                bytes.resize(at);
                break;
            case 5: {
                std::size_t len = static_cast<std::size_t>(Below(80));
                bytes.insert(at, bytes.substr(at, len));
                break;
            }
            case 6:
                bytes.insert(at, std::string(static_cast<std::size_t>(Below(5)), Interesting[Below(4)]));
                break;
            }
        }
        return bytes;
    }

  private:
    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(Rng); }

    static constexpr char Interesting[] = "*,\"\r\n !$-9Z\x81\xff\x00[SGW@|";
    static constexpr const char* Tokens[] = {"*BRANCH,", "*WARP,", "*TRANSPORT,", "*TERMINAL,", "*VENDOR,",
                                             "*BG,",     "*NAME,", "*END",        "99999,",     "-1,",
                                             "0,",       "25,",    "17,",         "\"",         ",,,",
                                             "\r\n",     "-32768", "1e9",         "3.5,",       "\x82\xa0"};
    std::mt19937_64 Rng;
};

// A loaded board: nothing in the ring, the start where it says, pictures in range.
void ExpectWholeBoard(const Game& g) {
    for (int y = 0; y < BoardRows; ++y)
        for (int x = 0; x < BoardColumns; ++x) {
            const Masu& m = g.Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            ASSERT_GE(m.MasuPtn, 0);
            ASSERT_LT(m.MasuPtn, MasuPictureCount);
            if (!InPlayingArea(x, y)) {
                ASSERT_EQ(m.MasuPtn, 0) << x << "," << y;
            }
        }
    ASSERT_TRUE(InPlayingArea(g.Play.StartX, g.Play.StartY));
    ASSERT_EQ(
        g.Board[static_cast<std::size_t>(g.Play.StartY)][static_cast<std::size_t>(g.Play.StartX)].Kind(),
        Start);
    ASSERT_EQ(g.Play.KomaX, g.Play.StartX);
    ASSERT_EQ(g.Play.KomaY, g.Play.StartY);
}

// Every way out of every square of a loaded board, walking either way, leads
// to a square: no byte of a map sends the piece off the squares.
void ExpectExitsOntoSquares(Game& g) {
    PlayState& p = g.Play;
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x) {
            if (!g.Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].Exists())
                continue;
            p.KomaX = static_cast<std::int16_t>(x);
            p.KomaY = static_cast<std::int16_t>(y);
            p.StepDX = p.StepDY = 0;
            for (bool backward : {false, true}) {
                p.Backward = backward;
                const Exits exits = FindExits(g);
                for (int d = 0; d < 4; ++d)
                    if (exits.Allowed[static_cast<std::size_t>(d)]) {
                        ASSERT_TRUE(g.Board[static_cast<std::size_t>(y + DirY[d])]
                                           [static_cast<std::size_t>(x + DirX[d])]
                                               .Exists())
                            << "from (" << x << ", " << y << ") towards " << d;
                    }
            }
        }
    p.Backward = false;
}

TEST_F(BoardTest, DamagedMapsNeverBreakTheLoader) {
    double seconds = 2.0;
    std::uint64_t seed = 20061221;
    if (const char* s = std::getenv("KESTRUM_FUZZ_SECONDS"))
        seconds = std::atof(s);
    if (const char* s = std::getenv("KESTRUM_FUZZ_SEED"))
        seed = std::strtoull(s, nullptr, 10);
    Mutator mutator(seed);
    const std::string good = SeedMap();
    const std::string path = (Dir / "map" / "fuzz.map").string();
    const std::int16_t stages[] = {17, 16, 20, 18, 3};
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int runs = 0, loaded = 0;
    std::string bytes = good;
    while (std::chrono::steady_clock::now() < until && !HasFatalFailure()) {
        // Mostly fresh damage to the good map, sometimes more damage on top.
        bytes = mutator.Mutate(runs % 4 == 3 ? bytes : good);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            ASSERT_TRUE(out.good());
        }
        g.Play.StageNo = stages[runs % 5];
        g.Play.Floor = static_cast<std::int16_t>(1 + runs % 23);
        g.RamMode = static_cast<std::int16_t>(runs % 3);
        g.GameMode = 0;
        MapLoad result;
        if (!IsUserMapStage(g.Play.StageNo)) {
            // The towers and an ordinary stage with the RAM modes, without the
            // shipped maps' check values (this map does not ship).
            MapText text = ReadMapFile(path);
            result = text.Ok() ? PutMapOnBoard(g, text, path, false) : MapLoad::Refused;
        } else {
            result = LoadMap(g, path);
        }
        if (result == MapLoad::Loaded) {
            ++loaded;
            ExpectWholeBoard(g);
            ExpectExitsOntoSquares(g);
        } else {
            ASSERT_EQ(result, MapLoad::Refused);
        }
        host.ClearRecords();
        ++runs;
    }
    EXPECT_GT(runs, 100);
    EXPECT_GT(loaded, 0); // the damage is not so heavy that nothing ever loads
    RecordProperty("runs", runs);
    RecordProperty("loaded", loaded);
}

} // namespace
} // namespace kestrum::test
