#!/usr/bin/env bash
# Runs the tests while every processor is kept busy, to find the tests that wait on time instead of on what they
# need. Builds first, as the test command does; the suite runs RUNS times in a row (3 by default) and stops at the
# first red run.
#   bash scripts/test-under-load.sh [ctest arguments...]   e.g. -R 'X11|Desktop' to run only some tests
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${RUNS:-3}"
jobs="$(nproc)"

bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# Most sources use a precompiled header, which ccache caches only when told to trust it (GCC checks it anyway).
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"

cmake --preset ci
cmake --build --preset ci -j "$jobs"

# One CPU hog per processor, for as long as the runs take; it ends with this script.
stress-ng --cpu "$jobs" --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT

for run in $(seq 1 "$runs"); do
    echo "test-under-load: run $run of $runs, $jobs processors busy"
    ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs" "$@"
done
echo "test-under-load: $runs runs passed under load"
