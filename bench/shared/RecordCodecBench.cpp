// Encode and decode speed of the records that cross between the agent and the application: one sample every
// 2 seconds, a 30-day aggregate list for the statistics page, one hour of history for the overview's chart.
// Run: build/bin/RecordCodecBench  (targets on an 8-core machine: sample encode <= 20 us, decode <= 50 us)

#include "Json/Json.h"
#include "SampleRecords.h"
#include "TransferRecords.h"

#include <benchmark/benchmark.h>

namespace {
std::vector<DailyMetricAggregate> thirtyDays()
{
    std::vector<DailyMetricAggregate> days;
    for (int i = 0; i < 30; ++i)
        days.push_back({.day = Date(86'400.0 * i),
                        .cpuAvg = 21.5 + i,
                        .cpuMax = 97,
                        .ramAvg = 48.25,
                        .ramMax = 71,
                        .scoreAvg = 88 - i,
                        .sampleCount = 43'200,
                        .diskFreeBytes = 1.2e11,
                        .diskTotalBytes = 5e11,
                        .netDownBytesPerSec = 2'048.5,
                        .netUpBytesPerSec = 512.25,
                        .batteryAvg = 77.5,
                        .gpuAvg = 3.125,
                        .tempAvgC = 45.5,
                        .tempMaxC = 80.75});
    return days;
}

std::vector<SystemMetrics> oneHour()
{
    std::vector<SystemMetrics> samples;
    for (int i = 0; i < 1'800; ++i) samples.push_back(fullSample(8, Date(700'000'000.0 + 2.0 * i)));
    return samples;
}

void EncodeSample(benchmark::State& state)
{
    const SystemMetrics sample = fullSample(8);
    for (auto _ : state) benchmark::DoNotOptimize(StrictJson::encode(sample));
    state.SetLabel(std::to_string(StrictJson::encode(sample)->size()) + " bytes");
}

void DecodeSample(benchmark::State& state)
{
    const std::string text = *StrictJson::encode(fullSample(8));
    for (auto _ : state) benchmark::DoNotOptimize(StrictJson::decode<SystemMetrics>(text));
}

void EncodeThirtyDays(benchmark::State& state)
{
    const auto days = thirtyDays();
    for (auto _ : state) benchmark::DoNotOptimize(StrictJson::encode(days));
}

void DecodeThirtyDays(benchmark::State& state)
{
    const std::string text = *StrictJson::encode(thirtyDays());
    for (auto _ : state) benchmark::DoNotOptimize(StrictJson::decode<std::vector<DailyMetricAggregate>>(text));
}

void DecodeOneHourOfHistory(benchmark::State& state)
{
    const std::string text = *StrictJson::encode(oneHour());
    for (auto _ : state) benchmark::DoNotOptimize(StrictJson::decode<std::vector<SystemMetrics>>(text));
    state.SetLabel("1800 samples, " + std::to_string(text.size() / 1024) + " KiB");
}
}  // namespace

BENCHMARK(EncodeSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeThirtyDays)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeThirtyDays)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeOneHourOfHistory)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
