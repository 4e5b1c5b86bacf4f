#include "resume_check.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace kestrum::sim {
namespace {

const char* const ProgramDir = KESTRUM_PROGRAM_DIR;

// A slice of the long check (kestrum-sim resume-check --runs 1000): both
// policies, the stages of one map, of rare cards in the shops and of the two
// towers with their drawn floors.
TEST(ResumeCheckTest, AStagePutAsideAndTakenUpEndsAsItWouldHave) {
    for (const char* policy : {"simple", "random"})
        for (int stage : {1, 10, 16, 20}) {
            RunSpec spec;
            spec.Stage = stage;
            spec.Policy = policy;
            spec.Copies = 3;
            const auto runs = ResumeCheck(ProgramDir, spec, 30, 11, 4);
            int suspended = 0;
            for (const ResumeRun& r : runs) {
                suspended += r.Suspended && r.Resumed;
                EXPECT_FALSE(r.Differs()) << policy << " stage " << stage << " seed " << r.Seed << " turn "
                                          << r.Turn << " step " << r.Step;
            }
            // Nearly every run reaches its point (a card may end a stage first).
            EXPECT_GE(suspended, 25) << policy << " stage " << stage;
        }
}

// A stage that could not be put aside (its folder cannot be written) is a
// difference, not a pass.
TEST(ResumeCheckTest, AStageThatCouldNotBePutAsideCounts) {
    const auto file =
        std::filesystem::temp_directory_path() / ("kestrum_resume_file_" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    Simulator sim(ProgramDir);
    RunSpec spec;
    spec.Stage = 1;
    ResumeRun run;
    run.Straight = sim.Play(spec, 3);
    sim.AtStablePoint = [&](int turn, int, bool) {
        if (run.Suspended || turn != 2)
            return;
        run.Suspended = true;
        run.Resumed = sim.SuspendAndResume(file / "player1");
    };
    run.Again = sim.Play(spec, 3);
    std::filesystem::remove(file);
    EXPECT_TRUE(run.Suspended);
    EXPECT_FALSE(run.Resumed);
    EXPECT_TRUE(run.Differs());
}

} // namespace
} // namespace kestrum::sim
