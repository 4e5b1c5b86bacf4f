// The map tool as a map author runs it: the real program on the fixture maps.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

#include "support/temp_folder.h"

namespace {

struct ToolRun {
    int Exit = -1;
    std::string Out;
};

std::string Fixture(const std::string& name) {
    return std::string(KESTRUM_MAP_FIXTURES) + "/" + name;
}

// Runs the tool with `args`; `before` is shell text run first (limits, traps).
// With `errors` the tool's error output is caught too. No run lasts past 30 s.
ToolRun RunTool(const std::string& args, bool errors = false, const std::string& before = "") {
    std::string command =
        before + " timeout 30 '" + KESTRUM_MAP_EXE + "' " + args + (errors ? " 2>&1" : " 2>/dev/null");
    ToolRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.Out.append(buffer, n);
    int status = pclose(pipe);
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The expected board was worked out by hand from the map file's rules: the
// value letters, ToStart at 10, the vendor's value over a forward square
// (whose picture stays), the given branch codes and their mirrors, the
// isolated square computed by its terminal entry, and both check pairs.
TEST(KestrumMap, DumpOfTheSmallMapMatchesTheHandWorkedBoard) {
    ToolRun run = RunTool("dump '" + Fixture("small.map") + "'");
    ASSERT_EQ(run.Exit, 0) << run.Out;
    nlohmann::json got = nlohmann::json::parse(run.Out);
    nlohmann::json expected = ReadJson(Fixture("small.expected.json"));
    for (const char* key : {"start", "name", "bg", "checks"})
        EXPECT_EQ(got[key], expected[key]) << key;
    ASSERT_EQ(got["cells"].size(), expected["cells"].size());
    for (std::size_t i = 0; i < expected["cells"].size(); ++i)
        EXPECT_EQ(got["cells"][i], expected["cells"][i]) << "cell " << i;
    // Keys in the documented order.
    std::vector<std::string> keys;
    nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(run.Out);
    for (auto it = ordered.begin(); it != ordered.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"start", "name", "bg", "checks", "cells"}));
}

TEST(KestrumMap, AMapWithoutNameOrBackgroundHasNulls) {
    ToolRun run = RunTool("dump '" + Fixture("floors_2.map") + "'");
    ASSERT_EQ(run.Exit, 0);
    nlohmann::json got = nlohmann::json::parse(run.Out);
    EXPECT_TRUE(got["name"].is_null());
    EXPECT_TRUE(got["bg"].is_null());
}

TEST(KestrumMap, TheStageChoosesTheSubstitutionsAndTheSeedTheDraws) {
    auto kinds = [](const std::string& args) {
        ToolRun run = RunTool("dump " + args + " '" + Fixture("small.map") + "'");
        EXPECT_EQ(run.Exit, 0);
        std::vector<int> k;
        nlohmann::json board = nlohmann::json::parse(run.Out);
        for (const auto& cell : board["cells"])
            k.push_back(cell["kind"]);
        return k;
    };
    std::vector<int> plain = kinds("");
    EXPECT_EQ(plain, (std::vector<int>{2, 1, 4, 19, 10, 6, 20, 3, 4}));
    // RAM 2nd mode redraws everything but start, goal and warps; the same seed
    // gives the same board.
    std::vector<int> ram = kinds("--ram 2 --seed 5");
    EXPECT_EQ(ram, kinds("--ram 2 --seed 5"));
    EXPECT_EQ(ram[0], 2);
    EXPECT_EQ(ram[3], 19);
    EXPECT_EQ(ram[7], 3);
    bool differs = false;
    for (int seed = 1; seed < 6 && !differs; ++seed)
        differs = kinds("--ram 2 --seed " + std::to_string(seed)) != ram;
    EXPECT_TRUE(differs);
}

TEST(KestrumMap, CheckPassesGoodMapsAndNamesEveryProblem) {
    ToolRun good = RunTool("check '" + Fixture("small.map") + "' '" + Fixture("floors.map") + "'");
    EXPECT_EQ(good.Exit, 0) << good.Out;

    ToolRun bad = RunTool("check '" + Fixture("small.map") + "' '" + Fixture("no_way.map") + "' '" +
                          Fixture("short_line.map") + "'");
    EXPECT_EQ(bad.Exit, 1);
    // small.map names a background that is not there: a warning, not a problem.
    EXPECT_NE(bad.Out.find("small.map:18: 警告: *BG の絵「img\\none.bmp」がないか"), std::string::npos)
        << bad.Out;
    EXPECT_NE(bad.Out.find("small.map: 遊べますが、警告が 1 件あります。"), std::string::npos) << bad.Out;
    EXPECT_NE(bad.Out.find("no_way.map:18: ワープ (3, 3) の行き先 (20, 10) にマスがありません。"),
              std::string::npos)
        << bad.Out;
    EXPECT_NE(bad.Out.find("no_way.map: ふりだし (1, 1) から道とワープをたどっても、あがりに着きません。"),
              std::string::npos)
        << bad.Out;
    EXPECT_NE(bad.Out.find("short_line.map:5: 行が短すぎます"), std::string::npos) << bad.Out;
    EXPECT_NE(bad.Out.find("short_line.map: *END がありません"), std::string::npos) << bad.Out;

    ToolRun missing = RunTool("check '" + Fixture("no such.map") + "'");
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_NE(missing.Out.find("ファイルが見つかりません。"), std::string::npos);
}

// A map written on the spot: its rows (the rest blank), then its sections.
void WriteMap(const std::filesystem::path& path, const std::vector<std::string>& rows,
              const std::vector<std::string>& tail) {
    std::ofstream out(path, std::ios::binary);
    for (std::size_t r = 0; r < 16; ++r) {
        std::string row = r < rows.size() ? rows[r] : "";
        out << row << std::string(48 - std::min<std::size_t>(row.size(), 48), ' ') << "\r\n";
    }
    for (const std::string& line : tail)
        out << line << "\r\n";
}

// The background a map names: fine beside the map or in the game's pictures;
// missing, or out of the map's reach, it is a warning and the map still passes.
TEST(KestrumMap, CheckWarnsOfABackgroundTheGameCannotShow) {
    kestrum::test::TempFolder folder("kestrum_map_check");
    std::filesystem::create_directories(folder / "game" / "img");
    std::filesystem::create_directories(folder / "maps");
    for (const char* picture : {"game/img/sea.bmp", "maps/mine.bmp", "outside.bmp"})
        std::ofstream(folder / picture) << "BM";
    const std::string absolute = (folder / "outside.bmp").string();
    const std::pair<std::string, bool> cases[] = {
        {"mine.bmp", false},     {"img\\Sea.bmp", false},   {"nothing.bmp", true},
        {"img\\none.bmp", true}, {"..\\outside.bmp", true}, {absolute, true},
    };
    for (const auto& [item, warned] : cases) {
        const std::filesystem::path map = folder / "maps" / "bg.map";
        WriteMap(map, {"S [ G "}, {"*NAME, 背景", "*BG, \"" + item + "\"", "*END"});
        ToolRun run = RunTool("check --data '" + (folder / "game").string() + "' '" + map.string() + "'");
        EXPECT_EQ(run.Exit, 0) << item << "\n" << run.Out;
        if (warned) {
            EXPECT_NE(run.Out.find(map.string() + ":18: 警告: *BG の絵「" + item + "」がないか"),
                      std::string::npos)
                << run.Out;
            EXPECT_NE(run.Out.find(map.string() + ": 遊べますが、警告が 1 件あります。"), std::string::npos)
                << run.Out;
        } else {
            EXPECT_EQ(run.Out, map.string() + ": 問題ありません。\n") << item;
        }
    }
}

// A background that is there but is no picture (junk, a file far too big)
// and a caption with bytes that are no text are warnings, not silence.
TEST(KestrumMap, CheckWarnsOfABackgroundThatIsNoPictureAndOfANameThatIsNoText) {
    kestrum::test::TempFolder folder("kestrum_map_check");
    std::ofstream(folder / "junk.bmp") << "this is no picture";
    std::ofstream(folder / "empty.bmp");
    std::ofstream(folder / "real.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << "IHDR";
    std::ofstream(folder / "real.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0";
    {
        std::ofstream(folder / "huge.bmp") << "BM";
        std::filesystem::resize_file(folder / "huge.bmp", 2ull << 30); // sparse: takes no disk
    }
    const struct {
        std::string Tail; // the lines after the grid
        std::string Warning;
    } cases[] = {
        {"*BG, junk.bmp", ":17: 警告: *BG の絵「junk.bmp」は絵のファイルではありません"},
        {"*BG, empty.bmp", ":17: 警告: *BG の絵「empty.bmp」は絵のファイルではありません"},
        {"*BG, huge.bmp", ":17: 警告: *BG の絵「huge.bmp」は大きすぎます（2048 MB。"},
        {"*BG, real.png", ""},
        {"*BG, real.jpg", ""},
        {std::string("*NAME, \"a\0b\"", 13), ": 警告: *NAME に NUL 文字"},
        {"*NAME, \"\x81\"", ": 警告: *NAME に Shift_JIS（CP932）の文字でないバイトがあります"},
        {"*NAME, \"\x83\x7D\x83\x62\x83\x76\"", ""}, // マップ, in CP932
    };
    for (const auto& c : cases) {
        const std::filesystem::path map = folder / "art.map";
        WriteMap(map, {"S [ G "}, {c.Tail, "*END"});
        ToolRun run = RunTool("check '" + map.string() + "'");
        EXPECT_EQ(run.Exit, 0) << c.Tail << "\n" << run.Out;
        if (c.Warning.empty()) {
            EXPECT_EQ(run.Out, map.string() + ": 問題ありません。\n") << c.Tail;
        } else {
            EXPECT_NE(run.Out.find(map.string() + c.Warning), std::string::npos) << c.Tail << "\n" << run.Out;
            EXPECT_NE(run.Out.find("遊べますが、警告が 1 件あります。"), std::string::npos) << run.Out;
        }
    }
}

// Floors that lead to each other are followed to a goal: a loop of floors
// with no goal, or a goal the way from the start never reaches, is a problem.
TEST(KestrumMap, CheckFollowsTheFloorsToAGoal) {
    kestrum::test::TempFolder folder("kestrum_map_check");
    struct Floor {
        std::string Name;
        std::vector<std::string> Rows, Tail;
    };
    struct Case {
        std::vector<Floor> Floors;
        bool Reaches;
    };
    const Case cases[] = {
        // 1 -> 2 -> 1, and no goal on either
        {{{"loop", {"S [ W1"}, {"*TRANSPORT,3,1,2,2,1", "*END"}},
          {"loop_2", {"S [ W1"}, {"*TRANSPORT,3,1,1,1,1", "*END"}}},
         false},
        // floor 2 has a goal, but not on the road from where the warp lands
        {{{"apart", {"S W1"}, {"*TRANSPORT,2,1,2,1,1", "*END"}}, {"apart_2", {"S [     G "}, {"*END"}}},
         false},
        // 1 -> 2 -> 3, the goal on floor 3
        {{{"tower", {"S W1"}, {"*TRANSPORT,2,1,2,1,1", "*END"}},
          {"tower_2", {"S [ W2"}, {"*TRANSPORT,3,1,3,4,1", "*END"}},
          {"tower_3", {"S [ [ [ G "}, {"*END"}}},
         true},
    };
    for (const Case& c : cases) {
        for (const Floor& f : c.Floors)
            WriteMap(folder / (f.Name + ".map"), f.Rows, f.Tail);
        const std::string first = (folder / (c.Floors[0].Name + ".map")).string();
        ToolRun run = RunTool("check '" + first + "'");
        EXPECT_EQ(run.Exit, c.Reaches ? 0 : 1) << run.Out;
        EXPECT_EQ(run.Out,
                  first + (c.Reaches
                               ? ": 問題ありません。\n"
                               : ": ふりだし (1, 1) から道とワープをたどっても、あがりに着きません。\n"));
    }
}

// With a stage, a file is checked as that stage's floor: the later floors of
// a shipped stage are named from its number, and a tower floor is left by its
// stairs. The same files taken as a player's own map are refused.
TEST(KestrumMap, CheckTakesAMapAsAFloorOfTheStageGiven) {
    kestrum::test::TempFolder folder("kestrum_map_check");
    // stage 3: 1 -> 2 -> 3, the goal on floor 3
    WriteMap(folder / "3.map", {"S W1"}, {"*TRANSPORT,2,1,2,1,1", "*END"});
    WriteMap(folder / "3_2.map", {"S [ W2"}, {"*TRANSPORT,3,1,3,4,1", "*END"});
    WriteMap(folder / "3_3.map", {"S [ [ [ G "}, {"*END"});
    // a floor of stage 3 that no way from the start of floor 1 reaches
    WriteMap(folder / "3_4.map", {"S [ G "}, {"*END"});
    // tower floors: stairs at the end of the road; stairs off the road
    WriteMap(folder / "16_11.map", {"S [ [ W1"}, {"*TRANSPORT,4,1,-1,0,0", "*END"});
    WriteMap(folder / "16_12.map", {"S [", "", "W1"}, {"*TRANSPORT,1,3,-1,0,0", "*END"});
    WriteMap(folder / "16_13.map", {"S [ [ [ "}, {"*END"});
    const auto file = [&](const std::string& name) { return (folder / name).string(); };
    struct Case {
        std::string Args, File;
        int Exit;
        std::string Says;
    };
    const Case cases[] = {
        {"--stage 3", "3.map", 0, ": 問題ありません。"},
        {"--stage 3", "3_2.map", 0, ": 問題ありません。"},
        {"", "3_2.map", 1,
         ": ワープ (3, 1) の行き先の階 3 のマップ " + file("3_2_3.map") + " を読み込めません。"},
        {"--stage 3", "3_4.map", 0,
         ": 警告: 1 階のふりだしから道とワープをたどっても、この階 (4 階) には着きません。"},
        {"--stage 4", "3_2.map", 1, ": すごろく場 4 のマップの名前は 4.map か 4_階.map（階は 2 から）です。"},
        {"--stage 16", "16_11.map", 0, ": 問題ありません。"},
        {"--stage 20", "16_11.map", 0, ": 問題ありません。"},
        {"", "16_11.map", 1,
         ": ワープ (4, 1) は「次の階」（-1）を指していますが、自作マップには次の階がありません。"},
        {"--stage 16", "16_12.map", 1,
         ": ふりだし (1, 1) から道とワープをたどっても、あがりにも上の階にも着きません。"},
        {"--stage 16", "16_13.map", 1, ": あがりのマス（G）も上の階へのワープもありません。"},
    };
    for (const Case& c : cases) {
        ToolRun run = RunTool("check " + c.Args + " '" + file(c.File) + "'");
        EXPECT_EQ(run.Exit, c.Exit) << c.Args << " " << c.File << "\n" << run.Out;
        EXPECT_NE(run.Out.find(file(c.File) + c.Says), std::string::npos) << c.Args << " " << c.File << "\n"
                                                                          << run.Out;
    }
}

// Every shipped board passes the check as the floor of its own stage (the
// tower floors as floors of stage 16; stage 20 draws from the same files).
TEST(KestrumMap, EveryShippedMapPassesTheCheckOfItsStage) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KESTRUM_SHIPPED_MAPS)) {
        if (entry.path().extension() != ".map")
            continue;
        const std::string stem = entry.path().stem().string();
        const std::string stage = stem.substr(0, stem.find('_'));
        ToolRun run = RunTool("check --stage " + stage + " '" + entry.path().string() + "'");
        EXPECT_EQ(run.Exit, 0) << run.Out;
        EXPECT_EQ(run.Out.find("警告"), std::string::npos) << run.Out;
        ++checked;
    }
    // 1..13 and 15, their further floors, and the 34 tower floors
    EXPECT_GE(checked, 14 + 34);
}

// A passage given by *BRANCH towards a cell without a square is no way in the
// game; the map's author is told which one.
TEST(KestrumMap, CheckNamesPassagesThatLeadToNoSquare) {
    ToolRun run = RunTool("check '" + Fixture("branch_off.map") + "'");
    EXPECT_EQ(run.Exit, 1) << run.Out;
    EXPECT_NE(run.Out.find("branch_off.map: (2, 1) の上への道の先にマスがありません。"), std::string::npos)
        << run.Out;
    EXPECT_EQ(run.Out.find("(2, 1) の左"), std::string::npos) << "the square to the left is there";
    EXPECT_EQ(run.Out.find("(2, 1) の下"), std::string::npos) << "a code of 0 is no passage";
}

TEST(KestrumMap, WrongUseIsExitTwo) {
    EXPECT_EQ(RunTool("").Exit, 2);
    EXPECT_EQ(RunTool("frobnicate").Exit, 2);
    EXPECT_EQ(RunTool("dump --stage 99 '" + Fixture("small.map") + "'").Exit, 2);
    EXPECT_EQ(RunTool("dump --seed x '" + Fixture("small.map") + "'").Exit, 2);
    EXPECT_EQ(RunTool("--help").Exit, 0);
}

#ifdef KESTRUM_MAP_RENDER
TEST(KestrumMap, RenderWritesThePictureOfTheBoardBox) {
    kestrum::test::TempFolder folder("kestrum_map_render");
    std::filesystem::path out = folder / "board.png";
    ToolRun run = RunTool("render '" + Fixture("small.map") + "' '" + out.string() + "'");
    ASSERT_EQ(run.Exit, 0);
    std::ifstream in(out, std::ios::binary);
    std::string head(24, '\0');
    in.read(head.data(), 24);
    ASSERT_EQ(head.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(head[at]) << 24) |
               (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_EQ(be32(16), 609u);
    EXPECT_EQ(be32(20), 417u);
    std::filesystem::remove(out);
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An output that cannot take the picture is refused before anything is
// written: a device, a named pipe (which would hang the tool), a folder, or
// the map itself under its own name or another.
TEST(KestrumMap, RenderRefusesAnOutputThatIsNoPictureFile) {
    kestrum::test::TempFolder folder("kestrum_map_render");
    const std::filesystem::path map = folder / "mine.map";
    std::filesystem::copy_file(Fixture("small.map"), map);
    const std::string mapBytes = FileBytes(map);
    ASSERT_EQ(mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.png");
    std::filesystem::create_symlink(map, folder / "link.png");
    const std::string notAFile = " はふつうのファイルではありません。";
    const std::string theMap = " は読み込むマップと同じファイルです。";
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/full", notAFile},
        {(folder / "pipe.png").string(), notAFile},
        {(folder / "folder.png").string(), notAFile},
        {map.string(), theMap},
        {(folder / "link.png").string(), theMap},
    };
    for (const auto& [out, says] : cases) {
        ToolRun run = RunTool("render '" + map.string() + "' '" + out + "'", true);
        EXPECT_EQ(run.Exit, 1) << out << "\n" << run.Out;
        EXPECT_NE(run.Out.find("kestrum-map: 出力先 " + out + says), std::string::npos) << run.Out;
    }
    EXPECT_EQ(FileBytes(map), mapBytes);
}

// A write that fails halfway (here the file size limit, as a full disk would)
// is an error, and leaves no cut picture behind.
TEST(KestrumMap, RenderSaysSoWhenThePictureCouldNotBeWritten) {
    kestrum::test::TempFolder folder("kestrum_map_render");
    const std::filesystem::path out = folder / "board.png";
    ToolRun run = RunTool("render '" + Fixture("small.map") + "' '" + out.string() + "'", true,
                          "trap '' XFSZ; ulimit -f 2;");
    EXPECT_EQ(run.Exit, 1) << run.Out;
    EXPECT_NE(run.Out.find("kestrum-map: 画像を書き込めません: " + out.string()), std::string::npos)
        << run.Out;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}
#endif

} // namespace
