#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test.
#
# First the rules alone are built without Qt (into build-noqt/) and their tests
# run there: the proof that the rules need no window toolkit. Then every test
# of the full build runs, the window tests under Qt's offscreen platform.
# Arguments go to the second ctest (for example -R Name).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" --tests || exit 1

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

echo "== the format of the sources"
"$root/scripts/check-format.sh"
format_rc=$?

noqt="$root/build-noqt"
echo "== the rules without Qt"
if [[ ! -f "$noqt/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$noqt" -G Ninja -DKESTRUM_WITH_QT=OFF -DKESTRUM_BUILD_BENCHMARKS=OFF >/dev/null || exit 1
fi
cmake --build "$noqt" -j"$jobs" >/dev/null || { cmake --build "$noqt" -j1; exit 1; }
# A short summary when all pass; the whole output when something failed.
noqt_log="$noqt/last-test.log"
ctest --test-dir "$noqt" -j"$jobs" --timeout 300 --output-on-failure >"$noqt_log" 2>&1
noqt_rc=$?
if ((noqt_rc == 0)); then tail -n 3 "$noqt_log"; else cat "$noqt_log"; fi

echo "== every test"
ctest --test-dir "$root/build" -j"$jobs" --timeout 300 --output-on-failure "$@"
rc=$?
((rc == 0)) && rc=$noqt_rc
((rc == 0)) && rc=$format_rc
exit "$rc"
