// The processor time a benchmark costs, beside its wall time: a wait that
// keeps its time by spinning is exact and busy, one that sleeps is idle.
#pragma once

#include <ctime>

namespace kestrum::bench {

// The CPU time the whole process (every thread) has used, in milliseconds.
inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace kestrum::bench
