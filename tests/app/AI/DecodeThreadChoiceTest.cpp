#include "AI/DecodeThreadChoice.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {
// A quiet 8-core machine whose reading stops gaining at 5 threads.
DecodeMachine quietMachine()
{
    return DecodeMachine{.processor = "Processeur de test",
                         .cores = 8,
                         .processors = 16,
                         .memoryBytes = 32ull << 30,
                         .loadAverage = 0.5};
}

DecodeMachine busyMachine()
{
    DecodeMachine busy = quietMachine();
    busy.loadAverage = 0.5 * busy.processors;
    return busy;
}

const std::chrono::system_clock::time_point kMonday{std::chrono::seconds(1'800'000'000)};

// Bandwidths that grow to `knee` threads and stay flat after it, the all-threads figure moving by `drift` while
// measured; counts its calls.
struct Probe {
    unsigned knee = 5;
    double drift = 0.02;
    int calls = 0;
    ReadBandwidth::Curve operator()(unsigned maxThreads)
    {
        ++calls;
        ReadBandwidth::Curve curve{.drift = drift};
        for (unsigned t = 1; t <= maxThreads; ++t) curve.bytesPerSecond.push_back(20e9 * std::min(t, knee));
        return curve;
    }
};

unsigned chooseWith(const DecodeMachine& machine, const std::filesystem::path& cache, Probe& probe,
                    std::chrono::system_clock::time_point now = kMonday)
{
    return DecodeThreadChoice::choose(
        machine, cache, [&](unsigned n) { return probe(n); }, now);
}
}  // namespace

// Measured once and kept: the next load reads the kept choice, until the processor, the cores or the memory change.
TEST(DecodeThreadChoice, MeasuredOnceThenKeptForTheSameMachine)
{
    TempHome home;
    const std::filesystem::path cache = home.cacheHome() / "Orvanel/decode-threads.json";
    Probe probe;
    EXPECT_EQ(chooseWith(quietMachine(), cache, probe), 5u);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(TempHome::fileMode(cache), 0600u);
    EXPECT_EQ(TempHome::fileMode(cache.parent_path()), 0700u);
    probe.knee = 7;  // what a second measurement would find
    EXPECT_EQ(chooseWith(quietMachine(), cache, probe, kMonday + 30 * 24h), 5u);
    EXPECT_EQ(probe.calls, 1);

    const struct {
        const char* what;
        void (*change)(DecodeMachine&);
    } changes[] = {
        {"another processor", [](DecodeMachine& m) { m.processor = "Autre processeur"; }},
        {"fewer cores to run on", [](DecodeMachine& m) { m.cores = 6; }},
        {"more memory", [](DecodeMachine& m) { m.memoryBytes = 64ull << 30; }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        DecodeMachine machine = quietMachine();
        c.change(machine);
        const int before = probe.calls;
        EXPECT_EQ(chooseWith(machine, cache, probe), std::min(7u, machine.cores));
        EXPECT_EQ(probe.calls, before + 1);
        chooseWith(quietMachine(), cache,
                   probe);  // measured again for the first machine too: one file keeps one machine
    }
}

// A choice never exceeds the cores; a kept file that is not one, says nonsense or is of the older format (measured
// another way, without its load) is measured over.
TEST(DecodeThreadChoice, UnreadableOrOutOfRangeKeptChoicesAreMeasuredAgain)
{
    TempHome home;
    const std::filesystem::path cache = home.cacheHome() / "Orvanel/decode-threads.json";
    const std::string machine = R"("processor":"Processeur de test","cores":8,"memoryBytes":34359738368,)";
    const std::string kept = R"({"format":4,"measuredAt":1800000000,"underLoad":false,)" + machine + R"("threads":)";
    for (const std::string& text :
         {std::string("pas du JSON"), kept + "0}", kept + "9}", kept + "\"4\"}",
          "{" + machine + R"("threads":3,"bytesPerSecondByThreads":[1,2,3]})",
          R"({"format":3,)" + kept.substr(12) + "3}", R"({"format":5,)" + kept.substr(12) + "3}",
          R"({"format":4,"measuredAt":9000000000000000000,"underLoad":true,)" + machine + R"("threads":3})"}) {
        SCOPED_TRACE(text);
        std::filesystem::create_directories(cache.parent_path());
        std::ofstream(cache) << text;
        Probe probe;
        EXPECT_EQ(chooseWith(quietMachine(), cache, probe), 5u);
        EXPECT_EQ(probe.calls, 1);
        EXPECT_EQ(chooseWith(quietMachine(), cache, probe), 5u);  // and the file written over is read
        EXPECT_EQ(probe.calls, 1);
    }
    std::ofstream(cache) << kept + "3}";
    Probe probe;
    EXPECT_EQ(chooseWith(quietMachine(), cache, probe), 3u);
    EXPECT_EQ(probe.calls, 0);

    // Memory that reads flat from the first thread: one thread; a machine of two cores: at most two.
    probe.knee = 1;
    std::filesystem::remove(cache);
    EXPECT_EQ(chooseWith(quietMachine(), cache, probe), 1u);
    DecodeMachine small = quietMachine();
    small.cores = 2;
    probe.knee = 9;
    EXPECT_EQ(chooseWith(small, cache, probe), 2u);
}

// A busy machine is not measured and nothing is kept: the cores, capped, until a quiet load measures them.
TEST(DecodeThreadChoice, ABusyMachineIsNotMeasured)
{
    TempHome home;
    const std::filesystem::path cache = home.cacheHome() / "Orvanel/decode-threads.json";
    Probe probe;
    for (const unsigned cores : {4u, 8u, 16u}) {
        DecodeMachine busy = quietMachine();
        busy.cores = cores;
        busy.processors = 2 * cores;
        busy.loadAverage = 0.5 * busy.processors;
        EXPECT_EQ(chooseWith(busy, cache, probe), std::min(cores, DecodeThreadChoice::kUnmeasuredCap));
    }
    EXPECT_EQ(probe.calls, 0);
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_EQ(chooseWith(quietMachine(), cache, probe), 5u);
    EXPECT_EQ(probe.calls, 1);
}

// No more threads than the cores the free processors amount to, whether the choice is measured now, kept from
// before, or not measured on a busy machine.
TEST(DecodeThreadChoice, NoMoreThreadsThanTheFreeProcessors)
{
    struct Case {
        const char* name;
        double loadAverage;
        double freeProcessors;
        bool keptBefore;  // a quiet load measured 5 threads earlier
        unsigned threads;
    };
    const Case cases[] = {
        {"quiet_all_free", 0.5, 16, false, 5},
        {"quiet_not_read", 0.5, -1, false, 5},
        {"kept_all_free", 0.5, 16, true, 5},
        {"kept_six_of_sixteen_free", 10, 6, true, 3},
        {"kept_twelve_of_sixteen_free", 10, 12, true, 5},
        {"busy_not_measured_ten_free", 10, 10, false, 5},
        {"busy_not_measured_not_read", 10, -1, false, 8},
        {"busy_one_free", 15, 1, true, 1},
        {"busy_nothing_free_half_the_cores", 16, 0, true, 4},
        {"busy_nothing_free_not_measured", 16, 0, false, 4},
    };
    for (const Case& c : cases) {
        TempHome home;
        const std::filesystem::path cache = home.cacheHome() / "Orvanel/decode-threads.json";
        Probe probe;
        if (c.keptBefore) { ASSERT_EQ(chooseWith(quietMachine(), cache, probe), 5u) << c.name; }
        DecodeMachine machine = quietMachine();
        machine.loadAverage = c.loadAverage;
        machine.freeProcessors = c.freeProcessors;
        EXPECT_EQ(chooseWith(machine, cache, probe), c.threads) << c.name;
    }
}

// The cores a machine's free processors amount to: as many as are free, as a thread on a processor another program
// keeps busy holds up every product it takes part in; half the cores when none is free, as every thread then
// shares its processor whatever the count.
TEST(DecodeThreadChoice, FreeCoresOfMachines)
{
    struct Case {
        const char* name;
        unsigned cores, processors;
        double freeProcessors;
        unsigned threads;
    };
    const Case cases[] = {
        {"three_held_all_free", 3, 3, 3, 3},          {"three_held_one_busy", 3, 3, 2, 2},
        {"three_held_two_busy", 3, 3, 1, 1},          {"three_held_all_busy", 3, 3, 0, 2},
        {"three_held_not_read", 3, 3, -1, 3},         {"five_of_five_two_busy", 5, 5, 3, 3},
        {"five_of_five_four_busy", 5, 5, 1, 1},       {"fifteen_three_free", 15, 15, 3, 3},
        {"fifteen_none_free", 15, 15, 0, 8},          {"two_threads_a_core_four_free", 8, 16, 4, 2},
        {"two_threads_a_core_one_free", 8, 16, 1, 1}, {"two_threads_a_core_all_free", 8, 16, 16, 8},
        {"one_core_none_free", 1, 1, 0, 1},           {"more_free_than_processors", 4, 4, 9, 4},
        {"not_a_number", 4, 4, std::nan(""), 4},
    };
    for (const Case& c : cases) {
        DecodeMachine machine = quietMachine();
        machine.cores = c.cores;
        machine.processors = c.processors;
        machine.freeProcessors = c.freeProcessors;
        EXPECT_EQ(DecodeThreadChoice::freeCores(machine), c.threads) << c.name;
    }
    // From one free processor on, fewer free never give more threads, and never more than the cores.
    for (const unsigned cores : {1u, 2u, 3u, 5u, 8u, 15u}) {
        for (const unsigned perCore : {1u, 2u}) {
            DecodeMachine machine = quietMachine();
            machine.cores = cores;
            machine.processors = cores * perCore;
            unsigned previous = 1;
            for (double free = 1; free <= machine.processors; free += 0.25) {
                machine.freeProcessors = free;
                const unsigned threads = DecodeThreadChoice::freeCores(machine);
                EXPECT_GE(threads, previous) << cores << " cores, " << machine.processors << " processors, " << free;
                EXPECT_LE(threads, cores);
                previous = threads;
            }
        }
    }
}

// A probe that could not run (no figures, not one per thread count, none measured) is not kept: the cores, capped.
TEST(DecodeThreadChoice, AFailedProbeIsNotKept)
{
    TempHome home;
    const std::filesystem::path cache = home.cacheHome() / "Orvanel/decode-threads.json";
    DecodeMachine machine = quietMachine();
    machine.cores = 12;
    machine.processors = 24;
    for (const std::vector<double>& figures : {std::vector<double>{}, std::vector<double>{1e9, 2e9},
                                               std::vector<double>(12, 0.0), std::vector<double>(12, std::nan(""))}) {
        SCOPED_TRACE(testing::PrintToString(figures));
        int calls = 0;
        const auto failing = [&](unsigned) {
            ++calls;
            return ReadBandwidth::Curve{.bytesPerSecond = figures};
        };
        EXPECT_EQ(DecodeThreadChoice::choose(machine, cache, failing, kMonday), DecodeThreadChoice::kUnmeasuredCap);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(std::filesystem::exists(cache));
    }
    Probe probe;
    EXPECT_EQ(chooseWith(machine, cache, probe), 5u);
    EXPECT_EQ(probe.calls, 1);
}

// A probe whose all-threads figure moved while it ran was taken under load: it is measured again, once, at a quiet
// load a day later or more; a steady one stays. Each case: the probe's drift when the choice was made, then when
// and how loaded the next model load is.
TEST(DecodeThreadChoice, AChoiceTakenUnderLoadIsMeasuredAgainADayLaterWhenQuiet)
{
    const struct {
        const char* what;
        double drift;
        std::chrono::system_clock::duration later;
        bool busyLater;
        bool measuredAgain;
    } cases[] = {
        {"steady, a month later", 0.02, 30 * 24h, false, false},
        {"steady at the threshold", DecodeThreadChoice::kSteadyDrift, 30 * 24h, false, false},
        {"under load, an hour later", 0.4, 1h, false, false},
        {"under load, just short of a day", 0.4, 24h - 1s, false, false},
        {"under load, a day later", 0.4, 24h, false, true},
        {"under load, a day later but busy", 0.4, 48h, true, false},
        {"under load, the clock set back two days", 0.4, -48h, false, true},
        {"just past the threshold, a week later", DecodeThreadChoice::kSteadyDrift + 0.01, 7 * 24h, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        const std::filesystem::path cache = home.cacheHome() / "Orvanel/decode-threads.json";
        Probe probe{.knee = 3, .drift = c.drift};
        ASSERT_EQ(chooseWith(quietMachine(), cache, probe), 3u);
        probe.knee = 6;  // the curve a quiet machine gives
        probe.drift = 0.01;
        const DecodeMachine later = c.busyLater ? busyMachine() : quietMachine();
        EXPECT_EQ(chooseWith(later, cache, probe, kMonday + c.later), c.measuredAgain ? 6u : 3u);
        EXPECT_EQ(probe.calls, c.measuredAgain ? 2 : 1);
        // A month later, quiet: measured again steady, it is kept for good; still the one taken under load, it is
        // measured now.
        const bool stillDue = !c.measuredAgain && c.drift > DecodeThreadChoice::kSteadyDrift;
        EXPECT_EQ(chooseWith(quietMachine(), cache, probe, kMonday + c.later + 30 * 24h),
                  c.measuredAgain || stillDue ? 6u : 3u);
        EXPECT_EQ(probe.calls, 1 + int{c.measuredAgain} + int{stillDue});
    }

    // Under load again when measured again: due once more only a day after that measure, not at every load.
    TempHome home;
    const std::filesystem::path cache = home.cacheHome() / "Orvanel/decode-threads.json";
    Probe probe{.knee = 3, .drift = 0.4};
    chooseWith(quietMachine(), cache, probe);
    probe.knee = 4;
    EXPECT_EQ(chooseWith(quietMachine(), cache, probe, kMonday + 25h), 4u);
    probe.knee = 6;
    EXPECT_EQ(chooseWith(quietMachine(), cache, probe, kMonday + 26h), 4u);
    EXPECT_EQ(probe.calls, 2);
    EXPECT_EQ(chooseWith(quietMachine(), cache, probe, kMonday + 49h), 6u);
    EXPECT_EQ(probe.calls, 3);
}

// Threads are set aside only where the decode's product stops gaining: a curve still rising a few percent a thread
// to the last core keeps every core, a flat top within measuring noise stops at its start.
TEST(DecodeThreadChoice, CoresAreSetAsideOnlyWhereTheProductStopsGaining)
{
    const struct {
        const char* what;
        std::vector<double> gigabytesPerSecond;
        unsigned threads;
    } cases[] = {
        // Measured on an 8-core share of a server: 4 to 5 % more for each of the last threads.
        {"still rising", {18.5, 35.3, 49.9, 57.0, 59.7, 69.5, 72.7, 75.9}, 8},
        {"flat from five, with noise", {20, 40, 58, 68, 72, 73, 72.5, 73}, 5},
        {"past its best at six", {20, 40, 58, 68, 71, 74, 72, 70}, 6},
        {"one thread fills it", {30, 30.5, 30.2, 30.4, 30.1, 30.3, 30.5, 30.2}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        const std::filesystem::path cache = home.cacheHome() / "Orvanel/decode-threads.json";
        const auto probe = [&](unsigned maxThreads) {
            ReadBandwidth::Curve curve{.drift = 0.02};
            for (unsigned t = 0; t < maxThreads; ++t) curve.bytesPerSecond.push_back(c.gigabytesPerSecond.at(t) * 1e9);
            return curve;
        };
        EXPECT_EQ(DecodeThreadChoice::choose(quietMachine(), cache, probe, kMonday), c.threads);
    }
}
