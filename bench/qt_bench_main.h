// The main() of the benchmarks that run the game's windows: offscreen unless
// a display is set, with the game's fonts. Include it once, in the
// benchmark's own file, after its BENCHMARK lines.
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include "shell/forms/qt_helpers.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kestrum::SetUpJapaneseFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
