#!/usr/bin/env bash
# The one-definition check: links programs with the types of all their objects compared (the odr preset); a class,
# enum or template defined two different ways in one program fails its link, naming both definitions.
#   bash scripts/check-odr.sh              the two programs, their tools and the agent, platform and shared tests
#   bash scripts/check-odr.sh all          every program (the view tests each link the whole application: long)
#   bash scripts/check-odr.sh <target>...  those programs
# JOBS sets the build's parallelism (all processors by default).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake --preset odr

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(Orvanel OrvanelAgent orvanel-agentctl orvanel-defaults orvanel-startup-admin)
    # The test programs of those layers, by their tests' labels (a sharded test is <program>.<shard>).
    while read -r program; do
        targets+=("$program")
    done < <(ctest --test-dir build-odr -N -L '^(agent|platform|shared)$' |
        sed -n 's/^ *Test *#[0-9]*: \([^ ]*\)$/\1/p' | sed 's/\.[0-9]*$//' | sort -u)
fi
cmake --build build-odr -j "$jobs" --target "${targets[@]}"
echo "check-odr: ${#targets[@]} targets linked, no type defined twice"
