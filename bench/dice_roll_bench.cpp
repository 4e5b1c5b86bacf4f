// How long a roll of the dice window takes against its nominal length (its
// frames times their wait), played through the game's host as the player sees
// it: the rules work out the roll, the window animates it, every face label
// repainting at each frame. Run by hand (see the README):
//   build/bench/dice_roll_bench
// Under a real display (DISPLAY=:99 with Xvfb, or a desktop) the repaints
// reach the window system; without one it runs offscreen. The counters give
// the mean and the worst ratio to nominal over the rolls of 1, 2 and 9 dice,
// and the CPU time of a roll (ms, and as a share of its wall time).
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/game_host.h"
#include "cpu_time.h"
#include "play/dice.h"
#include "play/forms/form_dice.h"
#include "shell/game.h"

namespace {

using Clock = std::chrono::steady_clock;

// The game's host, keeping the nominal length of the roll it shows last.
class TimingHost : public kestrum::GameHost {
  public:
    double NominalMs = 0;
    void ShowDiceRoll(const kestrum::DiceRoll& roll) override {
        NominalMs = static_cast<double>(roll.Frames.size()) * roll.FrameWait * roll.WaitUnitMs;
        GameHost::ShowDiceRoll(roll);
    }
};

// Rolls once: presses the window's button as soon as it is shown, times the
// animation, then closes the window with OK. Returns the animation's ms and
// adds its CPU time to cpuMs.
double OneRoll(kestrum::Game& g, kestrum::FormDice* window, int dice, double& cpuMs) {
    double ms = 0;
    QTimer::singleShot(0, window, [&] {
        const auto start = Clock::now();
        const double cpuStart = kestrum::bench::ProcessCpuMs();
        window->Command1->click(); // the animation runs inside the click
        cpuMs += kestrum::bench::ProcessCpuMs() - cpuStart;
        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        window->Command1->click(); // "OK"
    });
    kestrum::RollParams roll = kestrum::PlainRoll();
    roll.Num = static_cast<std::int16_t>(dice);
    kestrum::RollDice(g, roll);
    return ms;
}

void Roll(benchmark::State& state) {
    TimingHost host;
    kestrum::Game g(host);
    host.Bind(g);
    g.WaitUnit = 5;
    g.Rng.Seed(1);
    host.LoadWindows();
    const int dice = static_cast<int>(state.range(0));
    double cpuMs = 0, wallMs = 0;
    OneRoll(g, host.DiceWindowForm(), dice, cpuMs); // the first roll lays out the faces' fonts
    cpuMs = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double ms = OneRoll(g, host.DiceWindowForm(), dice, cpuMs);
        state.SetIterationTime(ms / 1000.0);
        ratios.push_back(ms / host.NominalMs);
        wallMs += ms;
    }
    double sum = 0;
    for (double r : ratios)
        sum += r;
    state.counters["nominal_ms"] = host.NominalMs;
    state.counters["ratio_mean"] = sum / static_cast<double>(ratios.size());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(ratios.size());
    state.counters["cpu_share"] = cpuMs / wallMs;
}
BENCHMARK(Roll)->Arg(1)->Arg(2)->Arg(9)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

#include "qt_bench_main.h"
