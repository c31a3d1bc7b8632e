// Speed of the agent's metrics database on a week of history: 7 days of 2-second samples (302,400 rows), made
// by a seeded generator in a temporary folder before the measurements (about half a minute).
// Run: build/bin/MetricsStoreBench
// Targets on an 8-core machine: insert <= 1 ms, history 1 h <= 60 ms, history 24 h <= 1 s,
// roll-up of one day <= 0.6 s, forensic summary of one hour <= 100 ms.

#include "Database/MetricsStore.h"
#include "Database/SqlConnection.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

// The fixture begins at local midnight and June has no clock change in Paris, so each local day
// holds exactly 43,200 samples. Moving the start would split the days that the roll-ups ask for by
// date.
constexpr double kStartUnix = 1'717'192'800;  // 2024-06-01 00:00 in Paris
constexpr int kDays = 7;
constexpr int kSamplesPerDay = 43'200;
constexpr std::uint64_t kGiB = 1024ull * 1024 * 1024;

// Wall time stands still at the instant given, so history windows counted back from "now" cover
// the same rows however long the run takes. Steady time stays real.
class FixedClock final : public Clock {
public:
    explicit FixedClock(Date now) : m_now(now) {}
    Date wallNow() const override { return m_now; }
    std::chrono::steady_clock::time_point steadyNow() const override { return std::chrono::steady_clock::now(); }

private:
    Date m_now;
};

// A plausible machine: 8 cores, a daily rhythm of load, noisy rates, one fan, no battery.
class SampleGenerator {
public:
    // Each call draws new random numbers and advances the byte counters, so a sample depends on
    // the calls before it as well as on its time. Call it in time order, or the running totals
    // will not grow with the timestamps.
    SystemMetrics at(double unixSeconds)
    {
        // One sine period per day, starting at local midnight: phase is 1 at 06:00, 0 at noon and
        // -1 at 18:00. The mean processor load is therefore 45 % at 06:00 and 5 % at 18:00, where
        // the noise often needs the clamp at 0.
        const double phase = std::sin((unixSeconds - kStartUnix) / 86'400.0 * 2 * M_PI);
        SystemMetrics s;
        s.timestamp = Date::fromUnix(unixSeconds);
        s.cpu.overallPercent = std::clamp(25 + 20 * phase + m_noise(m_random) * 10, 0.0, 100.0);
        s.cpu.userPercent = s.cpu.overallPercent * 0.7;
        s.cpu.systemPercent = s.cpu.overallPercent * 0.3;
        s.cpu.idlePercent = 100 - s.cpu.overallPercent;
        s.cpu.loadAverage1 = 1.5 + phase;
        s.cpu.loadAverage5 = 1.4 + phase;
        s.cpu.loadAverage15 = 1.3 + phase;
        for (int core = 0; core < 8; ++core)
            s.cpu.corePercents.push_back(std::clamp(s.cpu.overallPercent + m_noise(m_random) * 15, 0.0, 100.0));
        s.cpu.frequencyMHz = 3'400;
        // Swap is in use only while phase exceeds 0.8, about 03:33 to 08:27, so the column holds
        // both zero and non-zero stretches.
        s.memory = {.totalBytes = 16 * kGiB,
                    .usedBytes = static_cast<std::uint64_t>((6 + 3 * phase + m_noise(m_random)) * kGiB),
                    .freeBytes = 2 * kGiB,
                    .wiredBytes = kGiB,
                    .compressedBytes = kGiB / 4,
                    .swapUsedBytes = phase > 0.8 ? kGiB / 8 : 0,
                    .swapTotalBytes = 2 * kGiB};
        // The totals grow by a fixed step per sample, 40,000 bytes up and 500,000 down, whatever
        // the noisy rates say. Each initializer adds the step and stores the new total.
        s.network = {.uploadBytesPerSec = std::abs(m_noise(m_random)) * 20'000,
                     .downloadBytesPerSec = std::abs(m_noise(m_random)) * 250'000,
                     .totalUploadBytes = m_uploaded += 40'000,
                     .totalDownloadBytes = m_downloaded += 500'000};
        s.disk = {.totalBytes = 500 * kGiB,
                  .usedBytes = 300 * kGiB,
                  .freeBytes = 200 * kGiB,
                  .readBytesPerSec = std::abs(m_noise(m_random)) * 1e6,
                  .writeBytesPerSec = std::abs(m_noise(m_random)) * 5e5};
        s.thermal = {.gpuPercent = std::clamp(5 + m_noise(m_random) * 3, 0.0, 100.0),
                     .tempAvgC = 45 + 10 * phase,
                     .tempMaxC = 60 + 15 * phase + m_noise(m_random) * 2,
                     .pressure = phase > 0.9 ? ThermalPressure::fair : ThermalPressure::nominal,
                     .fanRPM = 1'800 + 600 * phase,
                     .fanMaxRPM = 5'000};
        return s;
    }

private:
    // The fixed seed makes every run store the same rows with the same standard library, so times
    // can be compared between runs.
    std::mt19937_64 m_random{20240601};
    std::normal_distribution<double> m_noise{0, 1};
    std::uint64_t m_uploaded = 0;
    std::uint64_t m_downloaded = 0;
};

std::uintmax_t sizeOrZero(const std::filesystem::path& path)
{
    // With the error code, a file that does not exist counts as 0 bytes instead of throwing.
    // SQLite's -wal file may be absent.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv)
{
    // The library takes its own flags out of argv first. The time zone is then set before the
    // store opens, because SQLite's 'localtime' follows the zone of the process and decides which
    // rows belong to "2024-06-04".
    benchmark::Initialize(&argc, argv);
    ::setenv("TZ", "Europe/Paris", 1);
    ::tzset();

    const QTemporaryDir dir;
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / "metrics.sqlite";
    const double endUnix = kStartUnix + kDays * 86'400.0;
    const FixedClock clock(Date::fromUnix(endUnix));
    MetricsStore store(path, clock);

    const auto started = std::chrono::steady_clock::now();
    SampleGenerator generator;
    // The last sample lies 2 seconds before endUnix, so none is later than the fixed clock.
    // 2024-06-04 is the fourth day, i from 129,600 to 172,799.
    for (int i = 0; i < kDays * kSamplesPerDay; ++i) store.insert(generator.at(kStartUnix + 2.0 * i));
    const std::int64_t rows = kDays * kSamplesPerDay;
    std::printf("fixture: %lld samples over %d days generated in %.1f s\n", static_cast<long long>(rows), kDays,
                seconds(std::chrono::steady_clock::now() - started));
    // Taken before the benchmarks run, since they add rows of their own. The -wal file is included
    // because committed pages may not have reached the main file yet.
    const std::uintmax_t bytes = sizeOrZero(path) + sizeOrZero(path.string() + "-wal");

    // Registering only stores the function; the bodies run later, inside RunSpecifiedBenchmarks,
    // so the locals captured by reference must live until then. The counter is filled after the
    // timed loop, and its extra query is not measured.
    benchmark::RegisterBenchmark("history 1 h", [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(store.history(1));
        state.counters["samples"] = static_cast<double>(store.history(1).size());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("history 24 h", [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(store.history(24));
        state.counters["samples"] = static_cast<double>(store.history(24).size());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("roll-up of one day", [&](benchmark::State& state) {
        for (auto _ : state) store.rollupDay("2024-06-04");
    })->Unit(benchmark::kMillisecond);
    // Reference: the same roll-up filtered on the local-date expression alone, which no index serves.
    Connection reference = Connection::open(path, OpenMode::readWrite, std::chrono::seconds(5));
    // The statement is prepared inside the loop, so its compilation is part of the time. An
    // aggregate without GROUP BY yields one row even when nothing matches; HAVING drops it, so a
    // day without samples writes no row of empty averages.
    benchmark::RegisterBenchmark("roll-up of one day, whole-table scan (reference)", [&](benchmark::State& state) {
        for (auto _ : state) {
            reference
                .prepare("INSERT OR REPLACE INTO daily_aggregates (day, cpu_avg, cpu_max, ram_avg, ram_max, score_avg, "
                         "sample_count, disk_free_avg, disk_total, net_down_avg, net_up_avg, bat_avg, gpu_avg, "
                         "temp_avg, temp_max) SELECT ?1, AVG(cpu_pct), MAX(cpu_pct), AVG(ram_pct), MAX(ram_pct), "
                         "AVG(score), COUNT(*), AVG(disk_free), MAX(disk_total), AVG(net_down), AVG(net_up), "
                         "AVG(bat_pct), AVG(gpu_pct), AVG(temp_avg), MAX(temp_max) FROM metrics "
                         "WHERE date(timestamp, 'unixepoch', 'localtime') = ?2 AND cpu_pct IS NOT NULL "
                         "HAVING COUNT(*) > 0")
                .bindAll("2024-06-04", "2024-06-04")
                .run();
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("forensic summary of one hour", [&](benchmark::State& state) {
        // Noon to 13:00 on 2024-06-04, in the middle of the fixture, about 1,800 samples.
        const ForensicWindow window{Date::fromUnix(kStartUnix + 3.5 * 86'400),
                                    Date::fromUnix(kStartUnix + 3.5 * 86'400 + 3'600)};
        for (auto _ : state) benchmark::DoNotOptimize(store.forensicSummary(window, {"a", "b"}));
    })->Unit(benchmark::kMillisecond);
    // Last: the inserted samples lie after "now" and would otherwise join every history window.
    double nextInsert = endUnix;
    // The library may call this function several times with different iteration counts. nextInsert
    // lives outside it so that timestamps keep rising across those calls, from endUnix + 2.
    // Generating the sample happens while the timer is paused, leaving only the insert in the
    // result.
    benchmark::RegisterBenchmark("insert one sample", [&](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            const SystemMetrics sample = generator.at(nextInsert += 2);
            state.ResumeTiming();
            store.insert(sample);
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Divides the size noted before the benchmarks by the fixture's row count, so both figures
    // describe the same 302,400 rows.
    std::printf("bytes on disk per stored sample: %.0f (%.1f MB for %lld rows)\n",
                static_cast<double>(bytes) / static_cast<double>(rows), static_cast<double>(bytes) / 1e6,
                static_cast<long long>(rows));
    return 0;
}
