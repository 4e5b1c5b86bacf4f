// How long one map load takes: the file read and decoded, the grid, every
// section kind, the path computation over 384 squares and the background
// choice. A stage set-up or a change of floor loads one map; it should take
// well under 50 microseconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/map_file.h"
#include "board/random_floors.h"
#include "map_tool.h"
#include "shell/textfile.h"

namespace {

using namespace kestrum;

// Every cell a square: rows of plain squares and kinds of all sorts, a start
// at the top left, a goal at the bottom right.
std::vector<std::string> FullMap() {
    const std::string kinds = "[SG+-@rtsdxJpkmnivWgI?|!ORDPcNHU";
    std::vector<std::string> lines;
    for (int y = 1; y <= 16; ++y) {
        std::string row;
        for (int x = 1; x <= 24; ++x) {
            char kind = (x + y) % 3 == 0 ? kinds[static_cast<std::size_t>((x * 7 + y) % 29 + 3)] : '[';
            row += kind;
            row += "123456"[(x + y) % 6];
        }
        if (y == 1)
            row.replace(0, 2, "S ");
        if (y == 16)
            row.replace(46, 2, "G ");
        lines.push_back(row + "  ' 行" + std::to_string(y));
    }
    lines.push_back("*NAME,\"ベンチマークの島, 全部入り\"");
    lines.push_back("*BG,img\\map3bg.bmp");
    lines.push_back("stray, 5");
    lines.push_back("*BRANCH");
    for (int i = 0; i < 12; ++i)
        lines.push_back(std::to_string(2 + i) + "," + std::to_string(3 + i) + ",3,2,1,3");
    lines.push_back("*WARP");
    for (int i = 0; i < 6; ++i)
        lines.push_back(std::to_string(5 + i) + ",9," + std::to_string(20 - i) + ",12");
    lines.push_back("*TRANSPORT,6,14,2,3,3,7,14,-1,0,0");
    lines.push_back("*VENDOR,4,4,8,9,9,9,12,12,3");
    lines.push_back("*TERMINAL,20,12,3,3");
    lines.push_back("*END");
    return lines;
}

struct Fixture {
    maptool::QuietHost Host;
    Game G{Host};
    std::string Path;

    explicit Fixture(std::int16_t stage) {
        std::filesystem::path dir = std::filesystem::temp_directory_path() / "kestrum_map_bench";
        std::filesystem::create_directories(dir / "img");
        // The background the map names, as an installed game has it.
        WriteFileBytes(dir / "img" / "map3bg.bmp", "BM");
        Path = (dir / "full.map").string();
        WriteTextLines(Path, FullMap());
        G.Dirs.Program = dir;
        G.WaitUnit = 0;
        G.Play.StageNo = stage;
        InitRParts(G);
    }
};

// A player's own map (stage 17): everything the game does on a load.
void BM_LoadUserMap(benchmark::State& state) {
    Fixture f(17);
    if (LoadMap(f.G, f.Path) != MapLoad::Loaded)
        state.SkipWithError("the map did not load");
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadMap(f.G, f.Path));
}
BENCHMARK(BM_LoadUserMap)->Unit(benchmark::kMicrosecond);

// A tower floor: every plain cell drawn from the floor's table.
void BM_LoadTowerFloor(benchmark::State& state) {
    Fixture f(16);
    f.G.Play.Floor = 12;
    for (auto _ : state) {
        MapText text = ReadMapFile(f.Path);
        benchmark::DoNotOptimize(PutMapOnBoard(f.G, text, f.Path, false));
    }
}
BENCHMARK(BM_LoadTowerFloor)->Unit(benchmark::kMicrosecond);

// The reading alone, from lines already in memory.
void BM_ParseMapLines(benchmark::State& state) {
    std::vector<std::string> lines = FullMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseMapLines(lines));
}
BENCHMARK(BM_ParseMapLines)->Unit(benchmark::kMicrosecond);

// The file alone: read, decoded from CP932, split into lines and read.
void BM_ReadMapFile(benchmark::State& state) {
    Fixture f(17);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadMapFile(f.Path));
}
BENCHMARK(BM_ReadMapFile)->Unit(benchmark::kMicrosecond);

// The board alone: squares, sections, paths and the background.
void BM_PutMapOnBoard(benchmark::State& state) {
    Fixture f(17);
    MapText text = ReadMapFile(f.Path);
    for (auto _ : state)
        benchmark::DoNotOptimize(PutMapOnBoard(f.G, text, f.Path));
}
BENCHMARK(BM_PutMapOnBoard)->Unit(benchmark::kMicrosecond);

// The path computation over the whole board, from the start.
void BM_SetMasuPath(benchmark::State& state) {
    Fixture f(17);
    LoadMap(f.G, f.Path);
    BoardGrid board = f.G.Board;
    for (auto _ : state) {
        state.PauseTiming();
        BoardGrid fresh = board;
        for (auto& row : fresh)
            for (auto& m : row) {
                m.Visited = false;
                if (!m.Branch)
                    m.SetMasuPathDirect(PathUnset, PathUnset, PathUnset, PathUnset);
            }
        state.ResumeTiming();
        SetMasuPath(fresh, f.G.Play.StartX, f.G.Play.StartY);
        benchmark::DoNotOptimize(fresh);
    }
}
BENCHMARK(BM_SetMasuPath)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
