// kestrum-sim as a map author runs it: the real program on the shipped maps
// and on a fixture map of the player's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

#include "support/temp_folder.h"

namespace {

// Judges the command-line simulator from outside, by its exit code and printed text. Each test
// builds an argument string, RunSim passes it to a child process, and the ToolRun that comes back
// holds what is checked; decks, maps and pictures live in a TempFolder made for the test. The
// codes asserted are 0 for a finished run, 1 for a bad input or output file and 2 for a refused
// command line. The tests share no state, so their order does not matter.
struct ToolRun {
    int Exit = -1;
    std::string Out;
};

// Runs the program with `args`, its standard output caught (with `errors`
// its error output too). No run lasts past 60 s.
ToolRun RunSim(const std::string& args, bool errors = false) {
    // A shell splits this line, so a caller must put its own quotes around a path in `args`. When
    // the time runs out, `timeout` exits with 124, which matches none of the codes the tests
    // expect, so a hang shows as a failure.
    const std::string command =
        std::string("timeout 60 '") + KESTRUM_SIM_EXE + "' " + args + (errors ? " 2>&1" : " 2>/dev/null");
    ToolRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t n;
    // Reads to the end of the output before pclose, so the program is not cut off while still
    // writing. The last block may be short, hence the append by length.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.Out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: on Linux an exit of 2 arrives as 512. A
    // failed pclose or an end by signal leaves -1, which no test takes for success.
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SimCommandTest, PlayGivesTheSameReportAgainWhateverTheJobs) {
    const ToolRun first = RunSim("play --stage 1 --starter --runs 300 --seed 1 --jobs 1");
    ASSERT_EQ(first.Exit, 0);
    EXPECT_NE(first.Out.find("クリア率"), std::string::npos) << first.Out;
    EXPECT_NE(first.Out.find("ターン数（クリア） 中央値"), std::string::npos) << first.Out;
    // The whole text is compared, which works only while figures that vary from run to run, such
    // as the speed, stay off standard output.
    EXPECT_EQ(RunSim("play --stage 1 --starter --runs 300 --seed 1 --jobs 1").Out, first.Out);
    EXPECT_EQ(RunSim("play --stage 1 --starter --runs 300 --seed 1 --jobs 8").Out, first.Out);
    // Without this check, a program that ignored the seed would pass the two comparisons above.
    EXPECT_NE(RunSim("play --stage 1 --starter --runs 300 --seed 2 --jobs 8").Out, first.Out);
    EXPECT_NE(RunSim("play --stage 1 --starter --runs 300 --seed 1", true).Out.find("ターン/秒"),
              std::string::npos)
        << "the speed, on the error output";
}

TEST(SimCommandTest, JsonReportsTheSameFigures) {
    const ToolRun run = RunSim("play --stage 2 --runs 200 --seed 4 --json");
    ASSERT_EQ(run.Exit, 0);
    // parse throws on anything besides one JSON document, so this also checks that no other text
    // shares standard output.
    const nlohmann::json j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["runs"], 200);
    EXPECT_EQ(j["stage"], 2);
    EXPECT_EQ(j["policy"], "simple");
    // The four endings exclude each other: a run lost or counted twice would move the sum away
    // from 200.
    EXPECT_EQ(j["cleared"].get<int>() + j["deck_out"].get<int>() + j["left"].get<int>() +
                  j["unfinished"].get<int>(),
              200);
    EXPECT_LE(j["turns"]["p10"].get<int>(), j["turns"]["median"].get<int>());
    EXPECT_LE(j["turns"]["median"].get<int>(), j["turns"]["p90"].get<int>());
    EXPECT_FALSE(j["most_played"].empty());
}

TEST(SimCommandTest, AMapOfThePlayersOwnWithADeckFile) {
    kestrum::test::TempFolder folder("kestrum_sim_command");
    const auto deck = folder.path() / "deck.txt";
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // program reads it. The deck mixes card numbers, names, a comma and a comment line: 20 + 5 + 5
    // = 30 cards, 8 being the number of 急行.
    std::ofstream(deck) << "# twenty dice and ten 急行\n"
                           "1 1 1 1 1 1 1 1 1 1, 1 1 1 1 1 1 1 1 1 1\n"
                           "急行 急行 急行 急行 急行 8 8 8 8 8\n";
    const std::string map = std::string(KESTRUM_SOURCE_DIR) + "/tests/play/fixtures/line.map";
    const ToolRun run = RunSim("play '" + map + "' --deck '" + deck.string() + "' --runs 50 --json");
    ASSERT_EQ(run.Exit, 0) << run.Out;
    const nlohmann::json j = nlohmann::json::parse(run.Out);
    // No --stage was given, so the 17 does not come from the command line.
    EXPECT_EQ(j["stage"], 17);
    EXPECT_GT(j["cleared"].get<int>(), 40) << "a short line and plenty of dice";

    // Opening the file again empties it, so only this line with the unknown name is left.
    std::ofstream(deck) << "1 2 ないカード\n";
    const ToolRun bad = RunSim("play '" + map + "' --deck '" + deck.string() + "'", true);
    EXPECT_EQ(bad.Exit, 1);
    EXPECT_NE(bad.Out.find("カードではありません: ないカード"), std::string::npos) << bad.Out;
    EXPECT_EQ(RunSim("play '" + map + "' --stage 18 --deck '" + deck.string() + "'").Exit, 1);
    EXPECT_EQ(RunSim("play '" + (folder.path() / "none.map").string() + "' --runs 5", true).Exit, 1);
}

TEST(SimCommandTest, SoakAndFingerprint) {
    const ToolRun soak = RunSim("soak --stages 200 --seed 11");
    EXPECT_EQ(soak.Exit, 0) << soak.Out;
    EXPECT_NE(soak.Out.find("200 ステージ"), std::string::npos) << soak.Out;
    const ToolRun print = RunSim("fingerprint");
    ASSERT_EQ(print.Exit, 0);
    EXPECT_EQ(print.Out.size(), 17u) << "sixteen hex digits and a line break: " << print.Out;
    // Two separate processes must agree, so the fingerprint may not depend on addresses, time or
    // anything else that changes between starts.
    EXPECT_EQ(RunSim("fingerprint").Out, print.Out);
}

TEST(SimCommandTest, WrongArgumentsAreRefused) {
    for (const char* args :
         {"", "play", "play --stage 14", "play --stage 21", "play --stage 6 --starter",
          "play --stage 1 --policy clever", "play --stage 1 --runs 0", "dance",
          "play --stage 1 --starter --prebuilt 0", "soak --turns x", "play --stage 1 --svg",
          "play --stage 20 --starter", "play --stage 20 --prebuilt 4"})
        EXPECT_EQ(RunSim(args).Exit, 2) << args;
}

// A game folder that is not there is a mistake of the command line, not a
// table of zeros or a broken rule.
TEST(SimCommandTest, ADataFolderThatIsNotThereIsAUsageError) {
    kestrum::test::TempFolder folder("kestrum_sim_data");
    // Nothing creates this path inside the new folder, so it is sure to be missing.
    const std::string none = "--data '" + (folder.path() / "none").string() + "'";
    const std::string empty = "--data '" + folder.path().string() + "'"; // a folder without map/
    for (const std::string& args :
         {"table --runs 5 " + none, "fingerprint " + none, "soak --stages 5 " + none,
          "play --stage 1 " + none, "table --runs 5 " + empty, "fingerprint " + empty,
          "soak --stages 5 " + empty}) {
        const ToolRun run = RunSim(args, true);
        EXPECT_EQ(run.Exit, 2) << args << "\n" << run.Out;
        EXPECT_NE(run.Out.find("フォルダ"), std::string::npos) << run.Out;
    }
}

// A deck file as a player's editor may save it: UTF-8 with a byte-order mark,
// or the game's own CP932; file names in CP932 reach the JSON report readable.
TEST(SimCommandTest, DeckFilesAndNamesInEitherEncoding) {
    kestrum::test::TempFolder folder("kestrum_sim_encodings");
    const std::string map = std::string(KESTRUM_SOURCE_DIR) + "/tests/play/fixtures/line.map";
    const std::string twentyDice = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    const auto bom = folder.path() / "bom.txt";
    std::ofstream(bom) << "\xEF\xBB\xBF" << twentyDice << "急行 急行 急行 急行 急行 8 8 8 8 8\n";
    // デッキ.txt and マップ.map, named in CP932; 急行 written in CP932.
    const auto cp932Deck = folder.path() / "\x83\x66\x83\x62\x83\x4C.txt";
    // 急行 once by name and nine times by number again makes 30 cards, here with a CR LF line end.
    std::ofstream(cp932Deck) << twentyDice << "\x8B\x7D\x8D\x73 8 8 8 8 8 8 8 8 8\r\n";
    const auto cp932Map = folder.path() / "\x83\x7D\x83\x62\x83\x76.map";
    std::filesystem::copy_file(map, cp932Map);

    // The error output may be mixed in because this text is only shown on failure; the next run is
    // parsed and leaves it out.
    const ToolRun withBom = RunSim("play '" + map + "' --deck '" + bom.string() + "' --runs 20 --json", true);
    ASSERT_EQ(withBom.Exit, 0) << withBom.Out;
    const ToolRun inCp932 =
        RunSim("play '" + cp932Map.string() + "' --deck '" + cp932Deck.string() + "' --runs 20 --json");
    ASSERT_EQ(inCp932.Exit, 0) << inCp932.Out;
    const nlohmann::json j = nlohmann::json::parse(inCp932.Out);
    EXPECT_NE(j["map"].get<std::string>().find("マップ.map"), std::string::npos) << j["map"];
    EXPECT_NE(j["deck"].get<std::string>().find("デッキ.txt"), std::string::npos) << j["deck"];
    bool express = false;
    for (const auto& card : j["most_played"])
        express |= card["name"] == "急行";
    EXPECT_TRUE(express) << "急行 read from CP932: " << inCp932.Out;

    // Bytes that are neither: a message and exit 1, as for every bad file.
    const auto junk = folder.path() / "junk.txt";
    // None of these bytes occurs in UTF-8, and CP932 lead bytes stop at \xFC, so neither reading
    // succeeds.
    std::ofstream(junk) << twentyDice << "\xFD\xFE\xFF\n";
    const ToolRun bad = RunSim("play '" + map + "' --deck '" + junk.string() + "'", true);
    EXPECT_EQ(bad.Exit, 1);
    EXPECT_NE(bad.Out.find("UTF-8 でも"), std::string::npos) << bad.Out;
    const auto pipe = folder.path() / "pipe.svg";
    // Opening a pipe for writing normally waits for a reader, and there is none here: a program
    // that tried would hang until the time limit and miss the exit code 1.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& args : {"play '" + map + "' --deck '" + folder.path().string() + "'",
                                    "play '" + folder.path().string() + "'",
                                    "play --stage 1 --runs 5 --svg '" + folder.path().string() + "'",
                                    "table --runs 5 --svg '" + pipe.string() + "'"}) {
        const ToolRun run = RunSim(args, true);
        EXPECT_EQ(run.Exit, 1) << args << "\n" << run.Out;
        EXPECT_NE(run.Out.find("kestrum-sim: "), std::string::npos) << run.Out;
    }
    // Moving a finished picture onto this path would replace the pipe without blocking, which the
    // exit code alone might not show.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe)) << "a picture is never written over what is no file";
    // Stage 20 always starts with its twenty plain dice: a deck file is refused, not cut.
    const ToolRun tower = RunSim("play --stage 20 --deck '" + bom.string() + "'", true);
    // The same deck file was accepted above, so the 2 is about pairing it with this stage, not
    // about its contents.
    EXPECT_EQ(tower.Exit, 2);
    EXPECT_NE(tower.Out.find("普通のサイコロ20枚"), std::string::npos) << tower.Out;
}

TEST(SimCommandTest, ThePicturesOfAReportAndOfTheTable) {
    kestrum::test::TempFolder folder("kestrum_sim_svg");
    const auto play = folder.path() / "play.svg", table = folder.path() / "table.svg";
    ASSERT_EQ(RunSim("play --stage 3 --runs 100 --svg '" + play.string() + "'").Exit, 0);
    const ToolRun rows = RunSim("table --runs 10 --svg '" + table.string() + "'");
    ASSERT_EQ(rows.Exit, 0);
    EXPECT_NE(rows.Out.find("| 4（WARP SQUARE） | 2 |"), std::string::npos) << "the level beside the stage";
    for (const auto& file : {play, table}) {
        std::ifstream in(file);
        // The extra parentheses keep this from being read as a function declaration. A missing
        // file gives an empty string, which fails both checks below.
        const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // rfind with position 0 matches only at the very start, so nothing may come before the
        // tag.
        EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << file;
        EXPECT_NE(svg.find("</svg>"), std::string::npos) << file;
    }
}

} // namespace
