#!/usr/bin/env bash
# Sets up what is missing, builds, runs every test, and builds and checks the
# Debian package.
#
# First the rules alone are built without Qt (into build-noqt/) and their tests
# run there: the proof that the rules need no window toolkit. Then every test
# of the full build runs, the window tests under Qt's offscreen platform.
# Arguments go to the second ctest (for example -R Name).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" --tests || exit 1

export QT_QPA_PLATFORM=offscreen
jobs="${KESTRUM_JOBS:-$(nproc)}" # KESTRUM_JOBS=8 on a shared machine

echo "== the format of the sources"
"$root/scripts/check-format.sh"
format_rc=$?

# The rules-only build runs under AddressSanitizer and UndefinedBehaviorSanitizer:
# any memory fault, leak or undefined behaviour in a rules test fails the run.
# A build-noqt/ configured with other flags (or none) is configured again.
noqt="$root/build-noqt"
sanitize="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
echo "== the rules without Qt, under the sanitizers"
if [[ ! -f "$noqt/CMakeCache.txt" ]] || ! grep -qxF "CMAKE_CXX_FLAGS:STRING=$sanitize" "$noqt/CMakeCache.txt" ||
    ! grep -qxF "CMAKE_C_FLAGS:STRING=$sanitize" "$noqt/CMakeCache.txt"; then
    cmake -S "$root" -B "$noqt" -G Ninja -DKESTRUM_WITH_QT=OFF -DKESTRUM_BUILD_BENCHMARKS=OFF \
        -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_C_FLAGS="$sanitize" >/dev/null || exit 1
fi
cmake --build "$noqt" -j"$jobs" >/dev/null || { cmake --build "$noqt" -j1; exit 1; }
# A short summary when all pass; the whole output when something failed.
noqt_log="$noqt/last-test.log"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir "$noqt" -j"$jobs" --timeout 300 --output-on-failure >"$noqt_log" 2>&1
noqt_rc=$?
if ((noqt_rc == 0)); then tail -n 3 "$noqt_log"; else cat "$noqt_log"; fi

echo "== every test"
ctest --test-dir "$root/build" -j"$jobs" --timeout 300 --output-on-failure "$@"
rc=$?

# The Debian package, built from build/ and checked as a player's machine
# would install it.
echo "== the Debian package"
deb="$("$root/scripts/package.sh")" && "$root/scripts/check-package.sh" "$deb"
package_rc=$?

((rc == 0)) && rc=$noqt_rc
((rc == 0)) && rc=$format_rc
((rc == 0)) && rc=$package_rc
exit "$rc"
