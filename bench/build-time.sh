#!/usr/bin/env bash
# Cold build of the continuous-integration configuration with the compiler cache off, into a throw-away folder.
# Prints the wall time, the sum of job times, the 15 slowest jobs, the links (how many, their sum), the sums by kind
# of job and the length of the critical path (the longest chain of jobs along the build graph, each weighted by its
# measured time), and each compile's and link's own processor time by kind (bench/job-cpu-time.sh, their launcher):
# the figure that changes least with what else the machine runs, where the jobs' times grow with its load.
#
#   bash bench/build-time.sh [source folder] [-- extra cmake arguments]
#   bash bench/build-time.sh --analyse <build folder>    the same figures for a build already made (its .ninja_log)
#
# Keeps the build folder when ORVANEL_KEEP_BUILD=1 (its path is printed). With ORVANEL_TEST_TIMES=1 it then runs the
# tests and prints each one's own processor time (bench/test-cpu-time.py).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = "--analyse" ]; then
    work="$(cd "$2" && pwd)"
    start=0 configured=0 done_at=0
else
    src="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
    shift || true
    [ "${1:-}" = "--" ] && shift
    extra=("$@")

    work="$(mktemp -d /tmp/orvanel-build-time.XXXXXX)"
    if [ "${ORVANEL_KEEP_BUILD:-0}" != 1 ]; then
        trap 'rm -rf "$work"' EXIT
    fi

    export CCACHE_DISABLE=1
    # Same preset as the test command, with its own binary folder; each compile and link records its processor time.
    start=$(date +%s.%N)
    cmake -S "$src" --preset ci -B "$work" -DCMAKE_CXX_COMPILER_LAUNCHER="$here/job-cpu-time.sh" \
        -DCMAKE_CXX_LINKER_LAUNCHER="$here/job-cpu-time.sh" "${extra[@]}" >"$work/configure.log"
    configured=$(date +%s.%N)
    cmake --build "$work" -j "$(nproc)" >"$work/build.log" 2>&1 || {
        tail -n 40 "$work/build.log"
        exit 1
    }
    done_at=$(date +%s.%N)
fi

ninja -C "$work" -t graph all >"$work/graph.dot" 2>/dev/null

python3 - "$work" "$start" "$configured" "$done_at" <<'PY'
import re, sys, os
from collections import defaultdict
work, start, configured, done = sys.argv[1], *map(float, sys.argv[2:])

# .ninja_log v5: start_ms end_ms mtime output hash; one line per output, a job with several outputs repeats (same
# times and command hash). Times count from the start of each ninja run: a build made in several runs keeps the
# latest job of each output.
jobs = {}
with open(os.path.join(work, ".ninja_log")) as f:
    for line in f:
        if line.startswith("#"):
            continue
        s, e, _, out, h = line.rstrip("\n").split("\t")
        jobs[out] = (int(s), int(e), h)
by_job = {}
for out, key in jobs.items():
    by_job.setdefault(key, []).append(out)
total = sum(e - s for (s, e, _) in by_job)

def kind(outs):
    out = sorted(outs)[0]
    if out.startswith("bin/") or out.startswith("odr-check/") or out.endswith((".so", ".a")) or ".so." in out:
        return "link" if not out.endswith(".a") else "archive"
    if out.startswith("tests/"):
        return "compile: tests"
    if out.startswith("bench/"):
        return "compile: benchmarks"
    if out.endswith((".o", ".gch")):
        return "compile: product"
    return "other (moc, rcc, qml, generated)"
kinds = defaultdict(lambda: [0, 0])
for (s, e, _), outs in by_job.items():
    kinds[kind(outs)][0] += 1
    kinds[kind(outs)][1] += e - s
links = sorted(((e - s, sorted(outs)[0]) for (s, e, _), outs in by_job.items() if kind(outs) == "link"), reverse=True)

# The graph: "0x.." [label="file"], edge nodes "0x.." [label="rule", shape=ellipse] or a direct file -> file edge.
label = {}
edges = defaultdict(list)
for line in open(os.path.join(work, "graph.dot")):
    m = re.match(r'"(0x[0-9a-f]+)" \[label="(.*?)"', line)
    if m:
        label[m.group(1)] = m.group(2)
        continue
    m = re.match(r'"(0x[0-9a-f]+)" -> "(0x[0-9a-f]+)"', line)
    if m:
        edges[m.group(1)].append(m.group(2))

def rel(p):
    return os.path.relpath(p, work) if os.path.isabs(p) else p

# Weight of a node: the job time of a file produced by a logged job; edge and source nodes weigh nothing.
def weight(node):
    name = label.get(node, "")
    for key in (name, rel(name)):
        if key in jobs:
            s, e, _ = jobs[key]
            return e - s
    return 0

sys.setrecursionlimit(100000)
memo = {}
def longest(node):
    # Longest weighted chain that starts at node (inclusive), following inputs -> outputs.
    if node in memo:
        return memo[node]
    best, nxt = 0, None
    for child in edges.get(node, ()):
        v, _ = longest(child)
        if v > best:
            best, nxt = v, child
    memo[node] = (best + weight(node), nxt)
    return memo[node]

best_node, best = None, 0
for node in label:
    v, _ = longest(node)
    if v > best:
        best_node, best = node, v
chain = []
node = best_node
while node is not None:
    if weight(node):
        chain.append((weight(node), label[node]))
    node = memo[node][1]

if done:
    print(f"configure:      {configured - start:8.1f} s")
    print(f"build (wall):   {done - configured:8.1f} s")
    print(f"total (wall):   {done - start:8.1f} s")
print(f"jobs:           {len(by_job):8d}")
print(f"sum of jobs:    {total / 1000:8.1f} s")
print(f"critical path:  {best / 1000:8.1f} s over {len(chain)} jobs")
print(f"links:          {len(links):8d}, {sum(w for w, _ in links) / 1000:.1f} s together")
print("\nby kind (jobs, sum):")
for name, (count, ms) in sorted(kinds.items(), key=lambda kv: -kv[1][1]):
    print(f"  {count:5d} {ms / 1000:8.1f} s  {name}")
cpu_file = os.path.join(work, ".job-times")
if os.path.exists(cpu_file):
    cpu = {}
    for line in open(cpu_file):
        parts = line.split(None, 2)
        if len(parts) == 3 and not parts[0].startswith("Command"):
            cpu[parts[2].strip()] = float(parts[0]) + float(parts[1])
    cpu_kinds = defaultdict(float)
    for out, seconds in cpu.items():
        cpu_kinds[kind([out])] += seconds
    print(f"\nprocessor time: {sum(cpu.values()):8.1f} s of {len(cpu)} compiles and links")
    for name, seconds in sorted(cpu_kinds.items(), key=lambda kv: -kv[1]):
        print(f"  {seconds:8.1f} s  {name}")
print("\n15 slowest jobs:")
for (s, e, _), outs in sorted(by_job.items(), key=lambda kv: kv[0][0] - kv[0][1])[:15]:
    print(f"  {(e - s) / 1000:7.1f} s  {sorted(outs)[0]}")
print("\n10 slowest links:")
for w, name in links[:10]:
    print(f"  {w / 1000:7.1f} s  {name}")
print("\ncritical path:")
for w, name in chain:
    print(f"  {w / 1000:7.1f} s  {rel(name)}")
PY
if [ "${ORVANEL_TEST_TIMES:-0}" = 1 ]; then
    echo
    python3 "$here/test-cpu-time.py" "$work" || true
fi
if [ "${ORVANEL_KEEP_BUILD:-0}" = 1 ]; then echo "build folder: $work"; fi
