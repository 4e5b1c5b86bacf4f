/*
 * Plays each seed twice on one Simulator and compares the two results: the first play runs
 * undisturbed, the second is interrupted through the AtStablePoint hook. The hook saves the stage
 * to a temporary folder, rebuilds the Game in place and loads the stage back, after which
 * Simulator::Play carries on with the game it finds. Worker threads draw run indices from a shared
 * counter, each with its own simulator and folder, and write to separate slots of one result
 * vector. The command turns those results into printed lines and an exit status.
 */
#include "resume_check.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "board/random_floors.h"
#include "cards/catalogue.h"
#include "play/suspend.h"
#include "playerdata/day_record.h"
#include "playerdata/progress_file.h"
#include "shell/startup.h"

namespace kestrum::sim {

namespace {

constexpr const char* SimPlayer = "kestrum-sim";

// The player folder of one thread's runs, made afresh and removed at the end.
class TempPlayerFolder {
  public:
    TempPlayerFolder() {
        // mkdtemp writes the chosen name over the X's, so it needs a mutable buffer. If it fails,
        // Folder stays empty, and SuspendAndResume answers false for an empty folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrum_resume_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            Folder = pattern;
    }
    ~TempPlayerFolder() {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!Folder.empty())
            std::filesystem::remove_all(Folder, ec);
    }
    TempPlayerFolder(const TempPlayerFolder&) = delete;
    TempPlayerFolder& operator=(const TempPlayerFolder&) = delete;
    const std::filesystem::path& Path() const { return Folder; }

  private:
    std::filesystem::path Folder;
};

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// One run twice: straight through, then put aside where `pick` says.
ResumeRun CheckOne(Simulator& sim, const RunSpec& spec, std::uint64_t seed,
                   const std::filesystem::path& folder) {
    ResumeRun run;
    run.Seed = seed;
    // The straight play must come first and without a hook: its turn count sets the range the
    // interruption is drawn from.
    sim.AtStablePoint = nullptr;
    run.Straight = sim.Play(spec, seed);

    // A turn of the run and a step of it, drawn from the seed: the first
    // point of that turn at or after the step (the press of the dice button
    // when the turn has fewer steps).
    const std::uint64_t pick = Mix(seed ^ 0x5245535543ull);
    // Turns are drawn from 1 to Straight.Turns: with 12 turns, a remainder of 7 gives turn 8. The
    // max avoids a division by zero when no turn was counted. The step, 0 to 3, comes from the
    // upper half of the same number.
    run.Turn = 1 + static_cast<int>(pick % static_cast<std::uint64_t>(std::max(run.Straight.Turns, 1)));
    run.Step = static_cast<int>((pick >> 32) % 4);
    sim.AtStablePoint = [&](int turn, int step, bool atDice) {
        // Suspended limits this to one interruption per play. With Step 3 and a turn that offers
        // steps 0 and 1, both are passed over and the call at the dice button is taken.
        if (run.Suspended || turn != run.Turn || (step < run.Step && !atDice))
            return;
        run.Suspended = true;
        run.Resumed = sim.SuspendAndResume(folder);
    };
    run.Again = sim.Play(spec, seed);
    // The hook refers to locals of this function, so it must not outlive the call.
    sim.AtStablePoint = nullptr;
    return run;
}

} // namespace

bool ResumeRun::Differs() const {
    // A failed resume counts as a difference even when the recorded ends agree. A run that was
    // never suspended is still compared, as two plain plays of one seed.
    if (Suspended && !Resumed)
        return true;
    return Straight.End != Again.End || Straight.Turns != Again.Turns || Straight.Prize != Again.Prize ||
           Straight.Sp != Again.Sp || Straight.Fingerprint != Again.Fingerprint ||
           Straight.Violation != Again.Violation;
}

bool Simulator::SuspendAndResume(const std::filesystem::path& folder) {
    if (folder.empty())
        return false;
    G.PlayerName = SimPlayer;
    G.PlayerPath = folder;
    G.LastPlayDate = DaySerial(G.Time.Today());
    if (!SuspendStage(G))
        return false;

    // A fresh game, as the program starts: the fixed tables, a generator
    // seeded anew, the player chosen and the stage offered.
    const std::filesystem::path program = G.Dirs.Program;
    // Rebuilding at the same address keeps Play's reference to the game usable after the hook
    // returns. The program folder was copied out beforehand because it goes with the old object.
    std::destroy_at(&G);
    std::construct_at(&G, Host);
    G.Dirs.Program = program;
    G.WaitUnit = 0;
    G.SoundOn = false;
    LoadCards(G);
    InitRParts(G);
    // The clock seed is unrelated to the run's seed, so generator state missing from the resume
    // file can show up as a difference.
    G.Rng.SeedFromClock();
    G.PlayerName = SimPlayer;
    G.PlayerPath = folder;
    if (LoadProgress(G) != ProgressRead::Whole)
        return false;
    G.LastPlayDate = DaySerial(G.Time.Today());
    // Mode 0 is set first so that the final test for mode 1 proves the resume set it.
    G.GameMode = 0;
    if (!OfferResume(G))
        return false;
    ShowResumedStage(G);
    return G.GameMode == 1;
}

std::vector<ResumeRun> ResumeCheck(const std::filesystem::path& programDir, const RunSpec& spec, int runs,
                                   std::uint64_t seed, int jobs) {
    std::vector<ResumeRun> results(static_cast<std::size_t>(std::max(runs, 0)));
    std::atomic<int> next{0};
    auto work = [&] {
        Simulator sim(programDir);
        const TempPlayerFolder folder;
        // Each index is handed out once, so no two threads write the same slot and no lock is
        // needed.
        for (int i = next++; i < runs; i = next++)
            results[static_cast<std::size_t>(i)] =
                CheckOne(sim, spec, RunSeed(seed, static_cast<std::uint64_t>(i)), folder.Path());
    };
    // The calling thread works too, so 4 jobs start 3 threads; there are never more jobs than
    // runs, apart from the minimum of one.
    jobs = std::clamp(jobs, 1, std::max(runs, 1));
    std::vector<std::thread> threads;
    for (int j = 1; j < jobs; ++j)
        threads.emplace_back(work);
    work();
    for (auto& t : threads)
        t.join();
    return results;
}

int ResumeCheckCommand(const std::filesystem::path& programDir, int stage, int runs, std::uint64_t seed,
                       int jobs, const std::string& policy) {
    RunSpec spec;
    spec.Stage = stage;
    spec.Policy = policy;
    spec.Copies = 3;
    const std::vector<ResumeRun> results = ResumeCheck(programDir, spec, runs, seed, jobs);
    int differ = 0, suspended = 0;
    for (const ResumeRun& r : results) {
        suspended += r.Suspended;
        if (!r.Differs())
            continue;
        ++differ;
        std::printf("違い: 種 %" PRIu64
                    "、ターン %d の %d 手目で中断%s: %s %d ターン %d円 SP %d / %s %d ターン %d円 "
                    "SP %d\n",
                    r.Seed, r.Turn, r.Step, r.Suspended && !r.Resumed ? "（読み戻せず）" : "",
                    OutcomeName(r.Straight.End), r.Straight.Turns, r.Straight.Prize, r.Straight.Sp,
                    OutcomeName(r.Again.End), r.Again.Turns, r.Again.Prize, r.Again.Sp);
    }
    std::printf("すごろく場 %d、%d 回（うち %d 回を中断して再開）、方針 %s、種 %" PRIu64 ": 違い %d 回\n",
                stage, runs, suspended, policy.c_str(), seed, differ);
    return differ > 0 ? 1 : 0;
}

} // namespace kestrum::sim
