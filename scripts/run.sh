#!/usr/bin/env bash
# Sets up this machine, builds the product, starts the agent unless one runs, and opens the application.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# The same configuration as the tests, so one build serves both commands.
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="/tmp/orvanel-runtime-$(id -u)"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi

build/bin/OrvanelAgent &
agent=$!
trap 'kill -TERM "$agent" 2>/dev/null || true' EXIT
build/bin/Orvanel
