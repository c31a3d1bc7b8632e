#!/usr/bin/env python3
"""Runs the tests of a build folder as ctest would (its commands, environments, folders, serial tests alone,
resource locks, time-outs) and prints each test's own processor time: user and system time of the test program
and of the processes it waited for. Unlike wall times, these hardly change with the load of the machine.

    python3 bench/test-cpu-time.py <build folder> [-j jobs] [-R regex] [--top N] [--durations FILE]

--durations writes each test's wall time in ctest's cost format (tests/TestDurations.txt, the order a fresh build
folder starts its tests in).
"""
import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time


def properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("-j", type=int, default=os.cpu_count())
    parser.add_argument("-R", default="")
    parser.add_argument("--top", type=int, default=20)
    parser.add_argument("--timeout", type=float, default=300)
    parser.add_argument("--durations")
    args = parser.parse_args()

    listing = subprocess.run(["ctest", "--test-dir", args.build, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    tests = [t for t in json.loads(listing)["tests"] if re.search(args.R, t["name"])]
    # Longest first, as ctest orders them: its costs from earlier runs, then the COST property.
    costs = {}
    cost_file = os.path.join(args.build, "Testing", "Temporary", "CTestCostData.txt")
    if os.path.exists(cost_file):
        for line in open(cost_file):
            parts = line.split()
            if len(parts) == 3:
                costs[parts[0]] = float(parts[2])
    for t in tests:
        p = properties(t)
        t["props"] = p
        t["cost"] = max(costs.get(t["name"], 0), float(p.get("COST", 0)))
    pending = sorted(tests, key=lambda t: -t["cost"])

    lock = threading.Condition()
    running = {}  # name -> test
    results = []

    def locks_of(t):
        return set(t["props"].get("RESOURCE_LOCK", []))

    def may_start(t):
        if t["props"].get("RUN_SERIAL"):
            return not running
        if any(r["props"].get("RUN_SERIAL") for r in running.values()):
            return False
        if len(running) >= args.j:
            return False
        held = set().union(*(locks_of(r) for r in running.values())) if running else set()
        return not (locks_of(t) & held)

    def run(t):
        p = t["props"]
        env = dict(os.environ)
        for item in p.get("ENVIRONMENT", []):
            key, _, value = item.partition("=")
            env[key] = value
        output = tempfile.TemporaryFile()
        start = time.monotonic()
        child = subprocess.Popen(t["command"], cwd=p.get("WORKING_DIRECTORY", args.build), env=env,
                                 stdout=output, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                 start_new_session=True)
        timeout = float(p.get("TIMEOUT", args.timeout)) or args.timeout
        timer = threading.Timer(timeout, lambda: os.killpg(child.pid, signal.SIGKILL))
        timer.start()
        _, status, usage = os.wait4(child.pid, 0)
        timer.cancel()
        child.returncode = os.waitstatus_to_exitcode(status)
        wall = time.monotonic() - start
        output.seek(0)
        text = output.read().decode(errors="replace")
        if "PASS_REGULAR_EXPRESSION" in p:
            passed = any(re.search(r, text) for r in p["PASS_REGULAR_EXPRESSION"])
        else:
            passed = child.returncode == 0
        if p.get("WILL_FAIL"):
            passed = not passed
        skipped = str(child.returncode) == str(p.get("SKIP_RETURN_CODE", "x"))
        with lock:
            results.append((t["name"], usage.ru_utime + usage.ru_stime, wall, passed or skipped))
            del running[t["name"]]
            lock.notify_all()

    begin = time.monotonic()
    with lock:
        while pending or running:
            started = False
            for t in list(pending):
                if may_start(t):
                    pending.remove(t)
                    running[t["name"]] = t
                    threading.Thread(target=run, args=(t,), daemon=True).start()
                    started = True
            if not started:
                lock.wait()
    elapsed = time.monotonic() - begin

    results.sort(key=lambda r: -r[1])
    total = sum(r[1] for r in results)
    failed = [r[0] for r in results if not r[3]]
    print(f"tests:              {len(results):8d}")
    print(f"processor time:     {total:8.1f} s  (their own, all tests together)")
    print(f"wall time:          {elapsed:8.1f} s  at {args.j} jobs")
    print(f"failed:             {len(failed):8d}  {' '.join(failed[:10])}")
    print(f"\n{args.top} tests of most processor time (processor s, wall s):")
    for name, cpu, wall, _ in results[:args.top]:
        print(f"  {cpu:7.1f} {wall:7.1f}  {name}")
    if args.durations:
        with open(args.durations, "w") as out:
            for name, _, wall, _ in sorted(results, key=lambda r: -r[2]):
                out.write(f"{name} 1 {wall:.2f}\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
