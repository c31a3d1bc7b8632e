#!/usr/bin/env bash
# Sets up this machine, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
# The checks run beside the configuring, which keeps one processor busy.
bash scripts/check-format.sh &
format=$!
python3 scripts/check-layers.py &
layers=$!
python3 scripts/check-views-reached.py &
views=$!

# ccache hits across checkouts in different folders
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# Most sources use a precompiled header, which ccache caches only when told to trust it (GCC checks it anyway).
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
# A private runtime folder per run, as a login session would give
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

cmake --preset ci
wait "$format"
wait "$layers"
wait "$views"
cmake --build --preset ci -j "$(nproc)"
# The one-definition check's links wait for every product object and nothing waits for them: they run beside the
# tests, which leave processors free, rather than at the end of the build.
nice -n 10 cmake --build --preset ci -j "$(nproc)" --target odr-check >build/odr-check.log 2>&1 &
odr=$!
status=0
ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)" || status=$?
if ! wait "$odr"; then
    cat build/odr-check.log
    echo "The one-definition check failed" >&2
    status=1
fi
exit "$status"
