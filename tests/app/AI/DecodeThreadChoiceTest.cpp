#include "AI/DecodeThreadChoice.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Bandwidths that grow to `knee` threads and stay flat after it, read while others' work took turns with the
// readers or not; counts its calls.
struct Probe {
    unsigned knee = 5;
    bool disturbed = false;
    int calls = 0;
    ReadBandwidth::Reading operator()(unsigned maxThreads)
    {
        ++calls;
        ReadBandwidth::Reading reading{.bytesPerSecond = {}, .disturbed = disturbed};
        for (unsigned t = 1; t <= maxThreads; ++t) reading.bytesPerSecond.push_back(20e9 * std::min(t, knee));
        return reading;
    }
};
}  // namespace

// Measured once and kept: the next load reads the kept choice, until the processor, the cores or the memory change.
TEST(DecodeThreadChoice, MeasuredOnceThenKeptForTheSameMachine)
{
    TempHome home;
    const std::filesystem::path cache = home.cacheHome() / "Orvanel/decode-threads.json";
    Probe probe;
    const auto choose = [&](const DecodeMachine& machine) {
        return DecodeThreadChoice::choose(machine, cache, [&](unsigned n) { return probe(n); });
    };
    EXPECT_EQ(choose(quietMachine()), 5u);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(TempHome::fileMode(cache), 0600u);
    EXPECT_EQ(TempHome::fileMode(cache.parent_path()), 0700u);
    probe.knee = 7;  // what a second measurement would find
    EXPECT_EQ(choose(quietMachine()), 5u);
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
        EXPECT_EQ(choose(machine), std::min(7u, machine.cores));
        EXPECT_EQ(probe.calls, before + 1);
        choose(quietMachine());  // measured again for the first machine too: one file keeps one machine
    }
}

// A choice never exceeds the cores; a kept file that is not one, says nonsense or was measured the earlier way is
// measured over.
TEST(DecodeThreadChoice, UnreadableOrOutOfRangeKeptChoicesAreMeasuredAgain)
{
    TempHome home;
    const std::filesystem::path cache = home.cacheHome() / "Orvanel/decode-threads.json";
    const std::string kept =
        R"({"probe":2,"processor":"Processeur de test","cores":8,"memoryBytes":34359738368,"threads":)";
    const std::string ofAnEarlierProbe =
        R"({"processor":"Processeur de test","cores":8,"memoryBytes":34359738368,"threads":3})";
    for (const std::string& text :
         {std::string("pas du JSON"), kept + "0}", kept + "9}", kept + "\"4\"}", ofAnEarlierProbe}) {
        SCOPED_TRACE(text);
        std::filesystem::create_directories(cache.parent_path());
        std::ofstream(cache) << text;
        Probe probe;
        EXPECT_EQ(DecodeThreadChoice::choose(quietMachine(), cache, [&](unsigned n) { return probe(n); }), 5u);
        EXPECT_EQ(probe.calls, 1);
    }
    std::ofstream(cache) << kept + "3}";
    Probe probe;
    EXPECT_EQ(DecodeThreadChoice::choose(quietMachine(), cache, [&](unsigned n) { return probe(n); }), 3u);
    EXPECT_EQ(probe.calls, 0);

    // Memory that reads flat from the first thread: one thread; a machine of two cores: at most two.
    probe.knee = 1;
    std::filesystem::remove(cache);
    EXPECT_EQ(DecodeThreadChoice::choose(quietMachine(), cache, [&](unsigned n) { return probe(n); }), 1u);
    DecodeMachine small = quietMachine();
    small.cores = 2;
    probe.knee = 9;
    EXPECT_EQ(DecodeThreadChoice::choose(small, cache, [&](unsigned n) { return probe(n); }), 2u);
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
        EXPECT_EQ(DecodeThreadChoice::choose(busy, cache, [&](unsigned n) { return probe(n); }),
                  std::min(cores, DecodeThreadChoice::kUnmeasuredCap));
    }
    EXPECT_EQ(probe.calls, 0);
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_EQ(DecodeThreadChoice::choose(quietMachine(), cache, [&](unsigned n) { return probe(n); }), 5u);
    EXPECT_EQ(probe.calls, 1);
}

// A measurement whose readers waited for their processors serves its load only: the next load measures again, and
// keeps what a quiet measurement finds.
TEST(DecodeThreadChoice, AMeasurementDisturbedByOtherWorkIsNotKept)
{
    TempHome home;
    const std::filesystem::path cache = home.cacheHome() / "Orvanel/decode-threads.json";
    Probe probe{.knee = 3, .disturbed = true};
    const auto choose = [&] {
        return DecodeThreadChoice::choose(quietMachine(), cache, [&](unsigned n) { return probe(n); });
    };
    EXPECT_EQ(choose(), 3u);
    EXPECT_FALSE(std::filesystem::exists(cache));
    probe.knee = 5;
    probe.disturbed = false;
    EXPECT_EQ(choose(), 5u);
    EXPECT_EQ(probe.calls, 2);
    EXPECT_EQ(choose(), 5u);
    EXPECT_EQ(probe.calls, 2);
}
