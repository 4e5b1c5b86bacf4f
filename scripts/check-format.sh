#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it
# with the project's .clang-format; prints the files. With --fix, formats them.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root" || exit 1
tool=clang-format-14
command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/test-packages.txt installs it)" >&2; exit 1; }
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
    "$tool" -i "${files[@]}"
    exit 0
fi
bad=0
for f in "${files[@]}"; do
    [[ -f "$f" ]] || continue
    if ! "$tool" --dry-run -Werror "$f" >/dev/null 2>&1; then
        echo "not formatted: $f"
        bad=1
    fi
done
((bad)) && echo "Run scripts/check-format.sh --fix to format them." >&2
exit "$bad"
