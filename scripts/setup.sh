#!/usr/bin/env bash
# Gets a Debian 12 machine ready and builds the game into build/.
#
# Installs the packages of scripts/packages.txt (and, with --tests, those of
# scripts/test-packages.txt) that are missing (asking
# through sudo only then, and only when not root), then configures the build
# the first time and builds the game (with --tests: everything). Safe to run again: installed packages and an
# existing build are reused. KESTRUM_JOBS sets how many compilers run at once
# (all the cores unless set).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"

installed() {
    local status
    status="$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null || true)"
    [[ "$status" == ii* ]]
}

# A list holds a package a line, optionally followed by "unless=OTHER": the
# package is wanted only where OTHER is not installed.
missing=()
want_from() {
    local line pkg cond
    while IFS= read -r line || [[ -n "$line" ]]; do
        line="${line%%#*}"
        read -r pkg cond <<<"$line" || true
        [[ -z "${pkg:-}" ]] && continue
        if [[ "${cond:-}" == unless=* ]] && installed "${cond#unless=}"; then
            continue
        fi
        installed "$pkg" || missing+=("$pkg")
    done <"$1"
}

want_from "$root/scripts/packages.txt"
# The test command also asks for the packages only its tests need.
[[ "${1:-}" == "--tests" ]] && want_from "$root/scripts/test-packages.txt"

if ((${#missing[@]})); then
    echo "Installing the missing packages: ${missing[*]}"
    as_root=()
    if [[ "$(id -u)" -ne 0 ]]; then
        command -v sudo >/dev/null || { echo "sudo is needed to install packages (or run this as root)" >&2; exit 1; }
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [[ -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" >/dev/null
else
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# The game needs only itself and the map tool; the test command builds everything.
if [[ "${1:-}" == "--tests" ]]; then
    cmake --build "$build" -j"${KESTRUM_JOBS:-$(nproc)}"
else
    cmake --build "$build" -j"${KESTRUM_JOBS:-$(nproc)}" --target kestrum kestrum-map
fi
