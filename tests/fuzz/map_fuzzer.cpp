// libFuzzer target of the map reader and loader: any bytes as a map file, on
// every kind of stage. Built only with KESTRUM_FUZZ=ON and clang (see
// tests/fuzz/tests.cmake).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "board/map_file.h"
#include "board/random_floors.h"
#include "map_tool.h"
#include "play/moving.h"
#include "shell/textfile.h"

namespace {

// The input goes through a file, so that it is read exactly as the game reads
// a map (CP932, every kind of line end).
std::string InputFile() {
    static const std::string path = "/tmp/kestrum_map_fuzzer_" + std::to_string(getpid()) + ".map";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrum;
    static maptool::QuietHost host;
    static Game g(host);
    static bool ready = InitRParts(g);
    if (!ready || size == 0)
        return 0;
    // The first byte chooses the stage, floor and RAM mode.
    static constexpr std::int16_t Stages[] = {17, 16, 20, 1};
    std::uint8_t how = data[0];
    g.Play.StageNo = Stages[how & 3];
    g.Play.Floor = static_cast<std::int16_t>((how >> 2) % 24);
    g.RamMode = static_cast<std::int16_t>((how >> 6) % 3);
    g.Play.ShopSingles[0][4] = 0;
    std::FILE* f = std::fopen(InputFile().c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    MapText map = ReadMapFile(InputFile());
    if (!map.Ok()) {
        DescribeMapProblems("fuzz.map", map.Problems);
        return 0;
    }
    PutMapOnBoard(g, map, "fuzz.map", false);
    if (!InPlayingArea(g.Play.StartX, g.Play.StartY))
        __builtin_trap();
    for (int x = 0; x < BoardColumns; ++x)
        if (g.Board[0][static_cast<std::size_t>(x)].Exists() ||
            g.Board[17][static_cast<std::size_t>(x)].Exists())
            __builtin_trap();
    // Every way out of every square leads onto a square.
    for (int y = 1; y <= PlayRows; ++y)
        for (int x = 1; x <= PlayColumns; ++x) {
            if (!g.Board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].Exists())
                continue;
            g.Play.KomaX = static_cast<std::int16_t>(x);
            g.Play.KomaY = static_cast<std::int16_t>(y);
            g.Play.StepDX = g.Play.StepDY = 0;
            for (bool backward : {false, true}) {
                g.Play.Backward = backward;
                const Exits exits = FindExits(g);
                for (int d = 0; d < 4; ++d)
                    if (exits.Allowed[static_cast<std::size_t>(d)] &&
                        !g.Board[static_cast<std::size_t>(y + DirY[d])][static_cast<std::size_t>(x + DirX[d])]
                             .Exists())
                        __builtin_trap();
            }
        }
    g.Play.Backward = false;
    // The map tool's views of the same file.
    maptool::CheckMap(InputFile(), ".");
    maptool::LoadOptions options;
    options.Stage = g.Play.StageNo;
    options.Floor = g.Play.Floor;
    options.Ram = g.RamMode;
    auto loaded = maptool::LoadForTool(InputFile(), options, ".");
    if (loaded->Ok())
        (void)maptool::DumpBoard(*loaded).dump();
    return 0;
}
