// The resume check: every run of a stage is played twice with the same seed,
// once straight through and once put aside at a random turn and step through
// the resume file (the game's own code, in a folder of its own), taken up in
// a fresh game and played on. The two must end alike.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sim.h"

namespace kestrum::sim {

// Where and how one run was put aside, and whether its two ends differ.
struct ResumeRun {
    std::uint64_t Seed = 0;
    int Turn = 0, Step = 0; // the point it was put aside at
    bool Suspended = false; // the point was reached (a stage may end first)
    bool Resumed = false;   // the file was written and read back
    RunResult Straight, Again;
    bool Differs() const;
};

// Plays `runs` runs of `spec` on `jobs` threads, each pair with its own seed
// (RunSeed(seed, i)); the results come in run order.
std::vector<ResumeRun> ResumeCheck(const std::filesystem::path& programDir, const RunSpec& spec, int runs,
                                   std::uint64_t seed, int jobs);

// The command: prints the runs whose ends differ and a summary; 1 when any
// differs, 0 otherwise.
int ResumeCheckCommand(const std::filesystem::path& programDir, int stage, int runs, std::uint64_t seed,
                       int jobs, const std::string& policy);

} // namespace kestrum::sim
