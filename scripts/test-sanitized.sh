#!/usr/bin/env bash
# Builds a sanitizer preset and runs the tests under it; any report fails its test.
#   bash scripts/test-sanitized.sh asan|tsan [ctest arguments...]
# asan: AddressSanitizer, UndefinedBehaviorSanitizer and leak detection, the whole suite by default.
# tsan: ThreadSanitizer, by default the agent, platform and shared programs and the application's link to the agent
# (xpc); the views' tests run Qt Quick's render and animation threads, uninstrumented, whose hand-offs it cannot see.
# Reports from system libraries are suppressed by tests/sanitizers/*.supp, each entry with its reason; the faults
# planted beside them (label sanitizers) must be reported.
# JOBS sets the build's and the run's parallelism (all processors by default).
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-}"
case "$preset" in
asan | tsan) shift ;;
*)
    echo "usage: $0 asan|tsan [ctest arguments...]" >&2
    exit 2
    ;;
esac
jobs="${JOBS:-$(nproc)}"

# The packages and the fonts under build-deps/ the configuring needs, as for the test command.
bash scripts/setup.sh

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

suppressions="$PWD/tests/sanitizers"
# Programs the tests start (the agent, the helper clients) inherit these too.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# die_after_fork=0: the bus fixtures fork a service that starts threads of its own before it serves.
export TSAN_OPTIONS="suppressions=$suppressions/tsan.supp:print_suppressions=0:second_deadlock_stack=1:die_after_fork=0"

cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"

args=("$@")
if [ "$preset" = tsan ] && [ ${#args[@]} -eq 0 ]; then
    args=(-L '^(agent|platform|shared|xpc|sanitizers)$')
fi
if [ "$preset" = tsan ]; then
    # The processes Qt starts are forked, which the sanitizer follows (tests/sanitizers/ForkingClone.cpp), and the
    # hand-offs of Qt Core our code reaches are told to it (tests/sanitizers/QtHandOffs.cpp).
    export LD_PRELOAD="$PWD/build-tsan/tests/sanitizers/libOrvanelForkingClone.so $PWD/build-tsan/tests/sanitizers/libOrvanelQtHandOffs.so"
fi
# Instrumented programs run a few times slower than the continuous integration's.
ctest --test-dir "build-$preset" --output-on-failure --timeout 900 -j "$jobs" "${args[@]}"
