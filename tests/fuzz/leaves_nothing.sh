#!/bin/sh
# Runs a fuzzer a few hundred times over the corpus with a temporary
# folder of its own, and fails when the run left anything behind there or in
# /tmp under its process number.
#   leaves_nothing.sh FUZZER CORPUS
set -u
fuzzer=$1
corpus=$2
tmp=$(mktemp -d) || exit 1
work=$(mktemp -d) || exit 1
TMPDIR=$tmp "$fuzzer" -runs=300 -timeout=5 "$work" "$corpus" >"$work.log" 2>&1 &
pid=$!
wait "$pid"
rc=$?
left=$(ls -A "$tmp")
stray=$(ls -d /tmp/*"$pid"* 2>/dev/null)
rm -rf "$tmp" "$work"
if [ "$rc" -ne 0 ]; then
    cat "$work.log"
    rm -f "$work.log"
    echo "the fuzzer failed ($rc)"
    exit 1
fi
rm -f "$work.log"
if [ -n "$left$stray" ]; then
    echo "left behind: $left $stray"
    exit 1
fi
echo "nothing left behind"
