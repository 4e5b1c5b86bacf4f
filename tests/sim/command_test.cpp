// kestrum-sim as a map author runs it: the real program on the shipped maps
// and on a fixture map of the player's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "support/temp_folder.h"

namespace {

// Exit stays at -1 when the program could not be started or was ended by a signal, so it cannot be
// mistaken for a real exit code.
struct ToolRun {
    int Exit = -1;
    std::string Out;
};

// Runs the program with `args`, its standard output caught (with `errors`
// its error output too). No run lasts past 60 s.
ToolRun RunSim(const std::string& args, bool errors = false) {
    // The program's path is quoted here, but args goes to the shell as it stands, so callers have
    // to quote paths of their own. Error output that is not asked for is thrown away, which keeps
    // Out to the report alone.
    const std::string command =
        std::string("timeout 60 '") + KESTRUM_SIM_EXE + "' " + args + (errors ? " 2>&1" : " 2>/dev/null");
    ToolRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t n;
    // The output is read to its end before pclose waits for the program; a program facing a full
    // pipe that nobody reads would never finish.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.Out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code, so the code has to be taken out of it.
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The reports are compared byte for byte, with one job and with eight, while another seed has to
// change them. The speed differs from run to run and is therefore looked for with the error output
// included.
TEST(SimCommandTest, PlayGivesTheSameReportAgainWhateverTheJobs) {
    const ToolRun first = RunSim("play --stage 1 --starter --runs 300 --seed 1 --jobs 1");
    ASSERT_EQ(first.Exit, 0);
    EXPECT_NE(first.Out.find("クリア率"), std::string::npos) << first.Out;
    EXPECT_NE(first.Out.find("ターン数（クリア） 中央値"), std::string::npos) << first.Out;
    EXPECT_EQ(RunSim("play --stage 1 --starter --runs 300 --seed 1 --jobs 1").Out, first.Out);
    EXPECT_EQ(RunSim("play --stage 1 --starter --runs 300 --seed 1 --jobs 8").Out, first.Out);
    EXPECT_NE(RunSim("play --stage 1 --starter --runs 300 --seed 2 --jobs 8").Out, first.Out);
    EXPECT_NE(RunSim("play --stage 1 --starter --runs 300 --seed 1", true).Out.find("ターン/秒"),
              std::string::npos)
        << "the speed, on the error output";
}

TEST(SimCommandTest, JsonReportsTheSameFigures) {
    const ToolRun run = RunSim("play --stage 2 --runs 200 --seed 4 --json");
    ASSERT_EQ(run.Exit, 0);
    // Parsing throws on anything around the JSON, so the standard output may hold nothing else.
    const nlohmann::json j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["runs"], 200);
    EXPECT_EQ(j["stage"], 2);
    EXPECT_EQ(j["policy"], "simple");
    // Each run ends in exactly one of these four ways, so the counts add up to the number of runs.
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
    // program reads it. The deck shows what the format allows: a comment line, blanks or commas
    // between cards, and numbers mixed with names. It comes to 20 + 5 + 5 = 30 cards.
    std::ofstream(deck) << "# twenty dice and ten 急行\n"
                           "1 1 1 1 1 1 1 1 1 1, 1 1 1 1 1 1 1 1 1 1\n"
                           "急行 急行 急行 急行 急行 8 8 8 8 8\n";
    const std::string map = std::string(KESTRUM_SOURCE_DIR) + "/tests/play/fixtures/line.map";
    const ToolRun run = RunSim("play '" + map + "' --deck '" + deck.string() + "' --runs 50 --json");
    ASSERT_EQ(run.Exit, 0) << run.Out;
    const nlohmann::json j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["stage"], 17);
    EXPECT_GT(j["cleared"].get<int>(), 40) << "a short line and plenty of dice";

    // From here on the arguments are well formed but what they point to is not usable: an unknown
    // card, a stage number that does not go with the map and a missing map. These end with 1,
    // while wrong arguments end with 2.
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
    // The fingerprint takes no seed, so a second run has to print the same digits.
    const ToolRun print = RunSim("fingerprint");
    ASSERT_EQ(print.Exit, 0);
    EXPECT_EQ(print.Out.size(), 17u) << "sixteen hex digits and a line break: " << print.Out;
    EXPECT_EQ(RunSim("fingerprint").Out, print.Out);
}

TEST(SimCommandTest, WrongArgumentsAreRefused) {
    // Missing, unknown and out-of-range arguments, values that are no numbers and options that do
    // not go together all have to give the same exit code.
    for (const char* args : {"", "play", "play --stage 14", "play --stage 21", "play --stage 6 --starter",
                             "play --stage 1 --policy clever", "play --stage 1 --runs 0", "dance",
                             "play --stage 1 --starter --prebuilt 0", "soak --turns x"})
        EXPECT_EQ(RunSim(args).Exit, 2) << args;
}

} // namespace
