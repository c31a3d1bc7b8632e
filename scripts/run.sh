#!/usr/bin/env bash
# Sets up this machine, builds the product, starts the agent unless one runs, and opens the application.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# Most sources use a precompiled header, which ccache caches only when told to trust it (GCC checks it anyway).
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Only the programs, optimised, in a folder of their own (build-run): no tests, no benchmarks.
cmake --preset run
cmake --build --preset run -j "$(nproc)"

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="/tmp/orvanel-runtime-$(id -u)"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi

# An agent of this user that already runs serves the application too. Otherwise one starts for as long as the
# application runs: closing its window ends the application, and this script then stops the agent it started.
# The agent's lock file holds the process id of the agent that owns it.
lock="$XDG_RUNTIME_DIR/com.orvanel.agent.xpc.lock"
running=""
if [ -r "$lock" ]; then
    pid="$(head -n 1 "$lock")"
    if [[ "$pid" =~ ^[0-9]+$ ]] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = OrvanelAgent ]; then
        running="$pid"
    fi
fi
if [ -n "$running" ]; then
    echo "run: using the agent that already runs (pid $running)"
else
    build-run/bin/OrvanelAgent &
    agent=$!
    trap 'kill -TERM "$agent" 2>/dev/null || true; wait "$agent" 2>/dev/null || true' EXIT
fi
# Without a session bus the toolkit would launch one of its own (dbus-launch) that outlives the window: give the
# application a private one instead, which ends with it.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ ! -S "$XDG_RUNTIME_DIR/bus" ] && command -v dbus-run-session >/dev/null; then
    dbus-run-session -- build-run/bin/Orvanel
else
    build-run/bin/Orvanel
fi
