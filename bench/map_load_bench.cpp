// How long one map load takes: the file read and decoded, the grid, every
// section kind, the path computation over 384 squares and the background
// choice. A stage set-up or a change of floor loads one map; it should take
// well under 50 microseconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

#include "board/map_file.h"
#include "board/random_floors.h"
#include "map_tool.h"
#include "shell/textfile.h"

namespace {

using namespace kestrum;

// Every cell a square: rows of plain squares and kinds of all sorts, a start
// at the top left, a goal at the bottom right. Every warp square leads to the
// square two rows below it (or above it, near the bottom).
std::vector<std::string> FullMap() {
    const std::string kinds = "[SG+-@rtsdxJpkmnivWgI?|!ORDPcNHU";
    std::vector<std::string> lines;
    std::vector<std::string> warps;
    for (int y = 1; y <= 16; ++y) {
        std::string row;
        for (int x = 1; x <= 24; ++x) {
            char kind = (x + y) % 3 == 0 ? kinds[static_cast<std::size_t>((x * 7 + y) % 29 + 3)] : '[';
            row += kind;
            row += "123456"[(x + y) % 6];
            if (kind == 'W')
                warps.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x) + "," +
                                std::to_string(y <= 14 ? y + 2 : y - 2));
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
    lines.insert(lines.end(), warps.begin(), warps.end());
    lines.push_back("*TRANSPORT,6,14,2,3,3,7,14,-1,0,0");
    lines.push_back("*VENDOR,4,4,8,9,9,9,12,12,3");
    lines.push_back("*TERMINAL,20,12,3,3");
    lines.push_back("*END");
    return lines;
}

// Set when a benchmark could not do its work: the run then ends with exit 1.
bool Failed = false;

// A folder of the run's own, removed at its end.
class RunFolder {
  public:
    RunFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrum_map_bench_XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            Path = pattern;
    }
    ~RunFolder() {
        std::error_code ec;
        if (!Path.empty())
            std::filesystem::remove_all(Path, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    std::filesystem::path Path;
};

struct Fixture {
    maptool::QuietHost Host;
    Game G{Host};
    RunFolder Folder;
    std::string Path;
    std::string Error; // why the fixture cannot be measured; empty when it can

    explicit Fixture(std::int16_t stage) {
        const std::filesystem::path& dir = Folder.Path;
        std::error_code ec;
        Path = (dir / "full.map").string();
        // The background the map names, as an installed game has it.
        if (dir.empty() || !std::filesystem::create_directories(dir / "img", ec) ||
            !WriteFileBytes(dir / "img" / "map3bg.bmp", "BM") || !WriteTextLines(Path, FullMap())) {
            Error = "cannot write the map into a temporary folder";
            return;
        }
        G.Dirs.Program = dir;
        G.WaitUnit = 0;
        G.Play.StageNo = stage;
        if (!InitRParts(G)) {
            Error = "the tables of the random squares are broken";
            return;
        }
        // The map must be one the game plays, or the figures measure a refusal.
        MapText text = ReadMapFile(Path);
        if (text.Ok())
            text.Problems = WarpProblems(text);
        if (!text.Ok())
            Error = DescribeMapProblems(Path, text.Problems, 100);
    }

    // False, with the benchmark marked failed, when there is nothing to measure.
    bool Usable(benchmark::State& state) {
        if (Error.empty())
            return true;
        Failed = true;
        state.SkipWithError(Error.c_str());
        return false;
    }
};

// Marks the run as failed when a load did not put the map on the board.
void Expect(benchmark::State& state, MapLoad got) {
    if (got != MapLoad::Loaded && !Failed) {
        Failed = true;
        state.SkipWithError("the map did not load");
    }
}

// A player's own map (stage 17): everything the game does on a load.
void BM_LoadUserMap(benchmark::State& state) {
    Fixture f(17);
    if (!f.Usable(state))
        return;
    for (auto _ : state) {
        MapLoad got = LoadMap(f.G, f.Path);
        benchmark::DoNotOptimize(got);
        Expect(state, got);
    }
}
BENCHMARK(BM_LoadUserMap)->Unit(benchmark::kMicrosecond);

// A tower floor: every plain cell drawn from the floor's table.
void BM_LoadTowerFloor(benchmark::State& state) {
    Fixture f(16);
    f.G.Play.Floor = 12;
    if (!f.Usable(state))
        return;
    for (auto _ : state) {
        MapText text = ReadMapFile(f.Path);
        MapLoad got = PutMapOnBoard(f.G, text, f.Path, false);
        benchmark::DoNotOptimize(got);
        Expect(state, got);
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
    if (!f.Usable(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadMapFile(f.Path));
}
BENCHMARK(BM_ReadMapFile)->Unit(benchmark::kMicrosecond);

// The board alone: squares, sections, paths and the background.
void BM_PutMapOnBoard(benchmark::State& state) {
    Fixture f(17);
    if (!f.Usable(state))
        return;
    MapText text = ReadMapFile(f.Path);
    for (auto _ : state) {
        MapLoad got = PutMapOnBoard(f.G, text, f.Path);
        benchmark::DoNotOptimize(got);
        Expect(state, got);
    }
}
BENCHMARK(BM_PutMapOnBoard)->Unit(benchmark::kMicrosecond);

// The path computation over the whole board, from the start.
void BM_SetMasuPath(benchmark::State& state) {
    Fixture f(17);
    if (!f.Usable(state))
        return;
    MapLoad loaded = LoadMap(f.G, f.Path);
    Expect(state, loaded);
    if (loaded != MapLoad::Loaded)
        return;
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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    {
        Fixture f(17);
        if (!f.Error.empty()) {
            std::fprintf(stderr, "map_load_bench: %s\n", f.Error.c_str());
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return Failed ? 1 : 0;
}
