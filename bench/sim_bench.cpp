// Turns a second of the stage simulator on one core: whole stages played
// through the rules with a bot answering, the set-up and the map load of each
// stage included. The rules are small arrays and a few hundred operations a
// turn; the simulator plays a million turns a second on stage 1.
//
// The shipped maps are read from the build's program folder, or from the
// folder given in KESTRUM_SIM_DATA.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "sim.h"

namespace {

using namespace kestrum::sim;

std::string ProgramDir() {
    const char* data = std::getenv("KESTRUM_SIM_DATA");
    return data != nullptr && *data != '\0' ? data : KESTRUM_PROGRAM_DIR;
}

// Stages played one after the other with one policy; the counter "turns"
// is the dice-button presses that played a turn, per second.
void PlayStages(benchmark::State& state, int stage, const char* policy, bool check) {
    Simulator sim(ProgramDir());
    RunSpec spec;
    spec.Stage = stage;
    spec.Policy = policy;
    spec.CheckInvariants = check;
    if (check)
        spec.Deck.From = DeckSpec::Source::Random;
    std::uint64_t seed = 1;
    std::int64_t turns = 0;
    for (auto _ : state) {
        const RunResult r = sim.Play(spec, RunSeed(7, seed++));
        if (r.End == Outcome::Refused || r.End == Outcome::Violation) {
            state.SkipWithError("the stage could not be played");
            return;
        }
        turns += r.TurnsPlayed;
    }
    state.counters["turns"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    state.counters["turns/stage"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}

void BM_Stage1Simple(benchmark::State& state) {
    PlayStages(state, 1, "simple", false);
}
void BM_Stage10Simple(benchmark::State& state) {
    PlayStages(state, 10, "simple", false);
}
void BM_Stage16Simple(benchmark::State& state) {
    PlayStages(state, 16, "simple", false);
}
void BM_Stage8RandomChecked(benchmark::State& state) {
    PlayStages(state, 8, "random", true);
}

BENCHMARK(BM_Stage1Simple);
BENCHMARK(BM_Stage10Simple);
BENCHMARK(BM_Stage16Simple);
BENCHMARK(BM_Stage8RandomChecked);

} // namespace

BENCHMARK_MAIN();
