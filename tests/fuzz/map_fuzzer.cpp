// libFuzzer target of the map reader and loader: any bytes as a map file, on
// every kind of stage, with the check values on. Built only with KESTRUM_FUZZ=ON
// and clang (see tests/fuzz/tests.cmake).
//
// The first byte chooses how the map is loaded: bits 0-1 the stage (17, 16,
// 20 or 1), bit 2 developer mode (the check values shown, the warps tested),
// the rest the floor and the RAM mode. The other bytes are the map file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "board/map_file.h"
#include "board/random_floors.h"
#include "map_tool.h"
#include "play/moving.h"
#include "shell/textfile.h"

namespace {

namespace fs = std::filesystem;

// A program folder of the run's own, as an installed game has it: pictures
// in img/, one beside the maps, one outside reached by a link, and a second
// floor for the maps that lead to floor 2. Removed when the run ends, and
// before a finding of this target ends it; a sanitizer's finding or a timeout
// ends the run at once and leaves it (kestrum_map_fuzzer_* in the temporary
// folder).
class FuzzFolder {
  public:
    FuzzFolder() {
        std::string pattern = (fs::temp_directory_path() / "kestrum_map_fuzzer_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("kestrum_map_fuzzer: mkdtemp");
            std::abort();
        }
        Root = pattern;
        std::error_code ec;
        fs::create_directories(Root / "img", ec);
        fs::create_directories(Root / "map", ec);
        bool ok = !ec;
        for (const char* picture :
             {"img/map1bg.bmp", "img/map17bg.bmp", "img/sea.bmp", "map/mine.bmp", "away.bmp"})
            ok = kestrum::WriteFileBytes(Root / picture, "BM") && ok;
        fs::create_symlink("../away.bmp", Root / "img" / "link.bmp", ec);
        ok = !ec && ok;
        std::vector<std::string> floor2(16, std::string(48, ' '));
        floor2[0].replace(0, 8, "S [ W1G ");
        floor2.insert(floor2.end(), {"*BG,img\\sea.bmp", "*TRANSPORT,3,1,1,1,1", "*END"});
        ok = kestrum::WriteTextLines(Root / "map" / "fuzz_2.map", floor2) && ok;
        if (!ok) {
            std::fprintf(stderr, "kestrum_map_fuzzer: cannot fill %s\n", Root.c_str());
            Remove();
            std::abort();
        }
        Map = (Root / "map" / "fuzz.map").string();
        std::atexit(Remove);
    }

    static fs::path Root;
    std::string Map; // where each input is written

    static void Remove() {
        std::error_code ec;
        if (!Root.empty())
            fs::remove_all(Root, ec);
        Root.clear();
    }
};

fs::path FuzzFolder::Root;

// A finding of this target: the folder goes, then the run ends on the trap.
[[noreturn]] void Fail() {
    FuzzFolder::Remove();
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrum;
    static FuzzFolder folder;
    static maptool::QuietHost host;
    static Game g(host);
    static const bool ready = [] {
        g.Dirs.Program = FuzzFolder::Root;
        return InitRParts(g);
    }();
    if (!ready || size == 0)
        return 0;
    static constexpr std::int16_t Stages[] = {17, 16, 20, 1};
    const std::uint8_t how = data[0];
    g.Play.StageNo = Stages[how & 3];
    g.DebugMode = (how & 4) != 0;
    g.Play.Floor = static_cast<std::int16_t>((how >> 3) % 24);
    g.RamMode = static_cast<std::int16_t>((how >> 3) % 3);
    g.Play.ShopSingles[0][4] = 0;
    g.GameMode = 0;
    host.Messages.clear();
    // The input goes through a file, so that it is read exactly as the game
    // reads a map (CP932, every kind of line end); written plainly, without the
    // game's flush to the disk, which would slow every run down.
    std::FILE* f = std::fopen(folder.Map.c_str(), "wb");
    if (!f || std::fwrite(data + 1, 1, size - 1, f) != size - 1 || std::fclose(f) != 0)
        Fail();
    MapText map = ReadMapFile(folder.Map);
    if (!map.Ok()) {
        DescribeMapProblems(folder.Map, map.Problems);
        return 0;
    }
    const MapLoad loaded = PutMapOnBoard(g, map, folder.Map);
    // A check that fails ends the game, and nothing else does.
    if ((loaded == MapLoad::Fatal) != (g.GameMode == -1) || loaded == MapLoad::Refused)
        Fail();
    if (!InPlayingArea(g.Play.StartX, g.Play.StartY))
        Fail();
    for (int x = 0; x < BoardColumns; ++x)
        if (g.Board[0][static_cast<std::size_t>(x)].Exists() ||
            g.Board[17][static_cast<std::size_t>(x)].Exists())
            Fail();
    if (loaded == MapLoad::Loaded) {
        // The background is one of the run's own pictures, or none.
        if (!g.BoardBackground.empty() &&
            fs::path(g.BoardBackground).lexically_relative(FuzzFolder::Root).string().starts_with(".."))
            Fail();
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
                            !g.Board[static_cast<std::size_t>(y + DirY[d])]
                                    [static_cast<std::size_t>(x + DirX[d])]
                                        .Exists())
                            Fail();
                }
            }
        g.Play.Backward = false;
    }
    // The map tool's views of the same file.
    maptool::CheckMap(folder.Map, FuzzFolder::Root.string());
    maptool::LoadOptions options;
    options.Stage = g.Play.StageNo;
    options.Floor = g.Play.Floor;
    options.Ram = g.RamMode;
    auto tool = maptool::LoadForTool(folder.Map, options, FuzzFolder::Root.string());
    if (tool->Ok())
        (void)maptool::DumpBoard(*tool).dump();
    return 0;
}
