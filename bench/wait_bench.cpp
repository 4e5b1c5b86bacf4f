// How exactly the Qt host's Wait keeps its time while labels repaint: each
// step sets a label (which repaints at once) and then waits 10 units of 5 ms.
// Every step should last 50 ms within 1 ms. Run by hand (see the README):
//   build/bench/wait_bench
// The counters give the mean, median, shortest and longest step in ms, how
// many steps missed 50 ms by more than 1 ms, and the CPU time of a step (ms,
// and as a share of its wall time).
#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/game_host.h"
#include "cpu_time.h"
#include "shell/common.h"
#include "shell/game.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Stage {
    kestrum::GameHost host;
    kestrum::Game g{host};
    QLabel label;
    Stage() {
        g.WaitUnit = 5;
        label.resize(200, 30);
        label.show();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        host.RegisterLabel({"LabelTurn"}, &label);
        // The first text laid out loads the font's glyphs; not part of a step.
        host.SetLabel({"LabelTurn"}, "Turn  0", std::nullopt, std::nullopt);
    }
};

// Mean, median, extremes and the steps that missed 50 ms by more than 1 ms;
// the CPU time the steps took in all (ms).
void Report(benchmark::State& state, std::vector<double> ms, double cpuMs) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    int missed = 0;
    for (double m : ms)
        sum += m, missed += (m > 51.0 || m < 49.0);
    state.counters["mean_ms"] = sum / ms.size();
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["min_ms"] = ms.front();
    state.counters["max_ms"] = ms.back();
    state.counters["missed_1ms"] = missed;
    state.counters["cpu_ms"] = cpuMs / ms.size();
    state.counters["cpu_share"] = cpuMs / sum;
}

// The wait alone, after a label was set.
void WaitAfterLabel(benchmark::State& state) {
    Stage s;
    std::vector<double> steps;
    long turn = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        kestrum::SetLabel(s.g, {"LabelTurn"}, "Turn" + kestrum::SignedText(++turn), kestrum::Color{0, 0, 0},
                          kestrum::Color{255, 128, 128});
        const auto start = Clock::now();
        const double cpuStart = kestrum::bench::ProcessCpuMs();
        kestrum::Wait(s.g, 10);
        cpuMs += kestrum::bench::ProcessCpuMs() - cpuStart;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        steps.push_back(ms);
    }
    Report(state, std::move(steps), cpuMs);
}
BENCHMARK(WaitAfterLabel)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// The label's repaint and the wait together: what an animation step costs.
void LabelThenWait(benchmark::State& state) {
    Stage s;
    std::vector<double> steps;
    long turn = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = kestrum::bench::ProcessCpuMs();
        kestrum::SetLabel(s.g, {"LabelTurn"}, "Turn" + kestrum::SignedText(++turn));
        kestrum::Wait(s.g, 10);
        cpuMs += kestrum::bench::ProcessCpuMs() - cpuStart;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        steps.push_back(ms);
    }
    Report(state, std::move(steps), cpuMs);
}
BENCHMARK(LabelThenWait)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace

#include "qt_bench_main.h"
