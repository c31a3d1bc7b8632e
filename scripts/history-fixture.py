#!/usr/bin/env python3
"""Writes a month of measurements for looking at the pages with history (scripts/screenshot.sh with
ORVANEL_FIXTURE=<folder>): <folder>/data/Orvanel/metrics.sqlite holds one roll-up per day for the 29 days before
today, the heaviest programs of each day, and today's 2-second samples of the hours before now.

Days vary as a person's do: office days of 7 to 10 hours, short days of about 2 hours, a few days left on
around the clock and a few with the machine off. Totals (memory, disk) are this machine's, so that today's live
figures and the past days agree. Seeded: the same day of the month gives the same history.

Usage: scripts/history-fixture.py <folder> [--hours-today N]
"""

import argparse
import datetime
import json
import math
import os
import random
import sqlite3
import sys

SAMPLE_PERIOD = 2  # seconds, the agent's period
SAMPLES_PER_DAY = 86400 // SAMPLE_PERIOD
REFERENCE_EPOCH = 978307200  # payload timestamps count from 2001-01-01 UTC
PAST_DAYS = 29
PROGRAMS = [  # name, mean share of one core, resident bytes
    ("firefox-esr", 18.0, 1.4e9),
    ("code", 9.0, 9.0e8),
    ("gnome-shell", 6.0, 4.0e8),
    ("Xorg", 3.0, 1.5e8),
    ("python3 analyse.py", 25.0, 6.0e8),
    ("thunderbird", 2.5, 5.0e8),
]


def machine_totals():
    memory = 16 * 1024**3
    with open("/proc/meminfo", encoding="ascii") as meminfo:
        for line in meminfo:
            if line.startswith("MemTotal:"):
                memory = int(line.split()[1]) * 1024
    disk = os.statvfs("/")
    return memory, disk.f_blocks * disk.f_frsize, disk.f_bavail * disk.f_frsize


def day_shape(day, rng):
    """Hours the machine was measured that day, and how busy it was (0..1)."""
    if day.weekday() == 6 and rng.random() < 0.6:
        return 0.0, 0.0  # switched off
    if rng.random() < 0.12:
        return 24.0, 0.25  # left on around the clock
    if day.weekday() >= 5:
        return rng.uniform(1.5, 2.5), 0.3
    return rng.uniform(7.0, 10.0), rng.uniform(0.35, 0.7)


def create_tables(db):
    # The agent's own migrations add what is missing when it opens the file.
    db.executescript(
        """
        CREATE TABLE IF NOT EXISTS metrics (id INTEGER PRIMARY KEY AUTOINCREMENT, timestamp REAL NOT NULL,
            payload BLOB NOT NULL, cpu_pct REAL, ram_pct REAL, score INTEGER, disk_free REAL, disk_total REAL,
            net_down REAL, net_up REAL, bat_pct REAL, gpu_pct REAL, temp_avg REAL, temp_max REAL, fan_rpm REAL,
            swap_used REAL, mem_pressure INTEGER, thermal_pressure INTEGER);
        CREATE INDEX IF NOT EXISTS idx_metrics_timestamp ON metrics(timestamp);
        CREATE TABLE IF NOT EXISTS daily_aggregates (day TEXT PRIMARY KEY, cpu_avg REAL, cpu_max REAL,
            ram_avg REAL, ram_max REAL, score_avg REAL, sample_count INTEGER, disk_free_avg REAL, disk_total REAL,
            net_down_avg REAL, net_up_avg REAL, bat_avg REAL, gpu_avg REAL, temp_avg REAL, temp_max REAL);
        CREATE TABLE IF NOT EXISTS proc_accum (day TEXT NOT NULL, name TEXT NOT NULL,
            sample_count INTEGER NOT NULL DEFAULT 0, cpu_sum REAL NOT NULL DEFAULT 0,
            ram_sum REAL NOT NULL DEFAULT 0, cpu_max REAL NOT NULL DEFAULT 0, PRIMARY KEY (day, name));
        """
    )


def score_of(cpu, ram):
    return max(0, min(100, round(100 - 0.5 * cpu - 0.3 * max(0.0, ram - 50))))


def write_past_days(db, today, rng, disk_total, disk_free):
    for back in range(PAST_DAYS, 0, -1):
        day = today - datetime.timedelta(days=back)
        hours, busy = day_shape(day, rng)
        if hours == 0:
            continue
        samples = int(hours * 3600 / SAMPLE_PERIOD)
        cpu_avg = 5 + 30 * busy + rng.uniform(-3, 3)
        ram_avg = 35 + 25 * busy + rng.uniform(-4, 4)
        # The disk fills slowly over the month, up to today's free space.
        free = disk_free + back * 0.15e9
        db.execute(
            "INSERT OR REPLACE INTO daily_aggregates VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            (day.isoformat(), cpu_avg, min(100.0, cpu_avg * 2.6), ram_avg, min(99.0, ram_avg + 18),
             score_of(cpu_avg, ram_avg), samples, free, disk_total, 40e3 + 200e3 * busy, 8e3 + 30e3 * busy,
             0.0, 3 + 10 * busy, 42 + 12 * busy, 60 + 25 * busy),
        )
        for name, share, resident in PROGRAMS:
            present = int(samples * rng.uniform(0.5, 1.0))
            if name.startswith("python3") and busy < 0.5:
                continue
            cpu = share * (0.5 + busy) * rng.uniform(0.8, 1.2)
            db.execute(
                "INSERT OR REPLACE INTO proc_accum VALUES (?,?,?,?,?,?)",
                (day.isoformat(), name, present, cpu * present, resident * present, min(400.0, cpu * 3)),
            )


def sample_payload(unix, cpu, ram, memory, disk_total, disk_free, cores, rng):
    used = int(memory * ram / 100)
    payload = {
        "cpu": {
            "overallPercent": cpu,
            "userPercent": cpu * 0.75,
            "systemPercent": cpu * 0.25,
            "idlePercent": 100 - cpu,
            "loadAverage1": cores * cpu / 100,
            "loadAverage5": cores * cpu / 100,
            "loadAverage15": cores * cpu / 100,
            "corePercents": [max(0.0, min(100.0, cpu + rng.gauss(0, 8))) for _ in range(cores)],
            "frequencyMHz": 0,
        },
        "memory": {
            "totalBytes": memory,
            "usedBytes": used,
            "freeBytes": max(0, memory - used - memory // 5),
            "wiredBytes": memory // 60,
            "compressedBytes": 0,
            "swapUsedBytes": 0,
            "swapTotalBytes": 2 * 1024**3,
            "pressureLevel": "normal",
        },
        "network": {
            "uploadBytesPerSec": abs(rng.gauss(8e3, 6e3)),
            "downloadBytesPerSec": abs(rng.gauss(60e3, 50e3)),
            "totalUploadBytes": 0,
            "totalDownloadBytes": 0,
        },
        "disk": {
            "totalBytes": disk_total,
            "usedBytes": disk_total - disk_free,
            "freeBytes": disk_free,
            "readBytesPerSec": abs(rng.gauss(2e5, 2e5)),
            "writeBytesPerSec": abs(rng.gauss(1e5, 1e5)),
        },
        "battery": {"isPresent": False, "chargePercent": 0, "isCharging": False, "isPluggedIn": True,
                    "healthPercent": 0, "cycleCount": 0},
        "thermal": {"gpuPercent": 0, "tempAvgC": 0, "tempMaxC": 0, "pressure": "nominal"},
        "timestamp": unix - REFERENCE_EPOCH,
    }
    return payload


def write_today(db, now, hours, rng, memory, disk_total, disk_free):
    cores = os.cpu_count() or 4
    midnight = datetime.datetime.combine(now.date(), datetime.time()).timestamp()
    start = max(midnight, now.timestamp() - hours * 3600)
    count = int((now.timestamp() - start) / SAMPLE_PERIOD)
    rows = []
    for i in range(count):
        unix = start + i * SAMPLE_PERIOD
        wave = math.sin(i / 900 * math.pi)
        cpu = max(0.5, min(100.0, 12 + 10 * wave + rng.gauss(0, 4)))
        ram = max(5.0, min(95.0, 45 + 5 * wave + rng.gauss(0, 1)))
        payload = sample_payload(unix, cpu, ram, memory, disk_total, disk_free, cores, rng)
        network = payload["network"]
        rows.append((unix, json.dumps(payload, separators=(",", ":")).encode(), cpu, ram, score_of(cpu, ram),
                     disk_free, disk_total, network["downloadBytesPerSec"], network["uploadBytesPerSec"], 0.0,
                     0.0, 0.0, 0.0, None, 0.0, 0, 0))
    db.executemany(
        "INSERT INTO metrics (timestamp, payload, cpu_pct, ram_pct, score, disk_free, disk_total, net_down, net_up, "
        "bat_pct, gpu_pct, temp_avg, temp_max, fan_rpm, swap_used, mem_pressure, thermal_pressure) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        rows,
    )
    return count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--hours-today", type=float, default=2.0)
    arguments = parser.parse_args()

    now = datetime.datetime.now()
    rng = random.Random(now.day)
    memory, disk_total, disk_free = machine_totals()
    folder = os.path.join(arguments.folder, "data", "Orvanel")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    path = os.path.join(folder, "metrics.sqlite")
    if os.path.exists(path):
        sys.exit(f"history-fixture: {path} exists already")
    db = sqlite3.connect(path)
    create_tables(db)
    write_past_days(db, now.date(), rng, disk_total, disk_free)
    count = write_today(db, now, arguments.hours_today, rng, memory, disk_total, disk_free)
    db.commit()
    db.close()
    print(f"history-fixture: {path}: {PAST_DAYS} days of roll-ups and {count} samples of today")


if __name__ == "__main__":
    main()
