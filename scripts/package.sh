#!/usr/bin/env bash
# Builds the Debian package of the game and prints the path of the .deb.
#
# Gets the machine ready as scripts/setup.sh does (the packages of
# scripts/packages.txt that are missing, through sudo only when not root) and
# builds the programs in build/, reusing what is built there; then CPack
# writes build/kestrum_<version>_<arch>.deb (stripped, its library
# dependencies found by dpkg-shlibdeps). Everything but the path goes to
# standard error.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
jobs="${KESTRUM_JOBS:-$(nproc)}"

"$root/scripts/setup.sh" >&2
cmake --build "$build" -j"$jobs" --target kestrum kestrum-map kestrum-sim kestrum_package_files >&2

log="$build/cpack.log"
if ! (cd "$build" && cpack -G DEB) >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
deb="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$log")"
if [[ -z "$deb" || ! -f "$deb" ]]; then
    cat "$log" >&2
    echo "package.sh: CPack named no package" >&2
    exit 1
fi
echo "$deb"
