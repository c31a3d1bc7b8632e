#pragma once
// How many threads the assistant's model decodes with on this machine. A decode step reads every weight once, so
// past the point where memory gives no more, more threads only wait on it, and on a machine shared with other
// work each thread the system sets aside holds up every product of the step. So: the physical cores this process
// may run on (two threads of one core share its memory path), capped where the decode's own product through a
// matrix far larger than the caches stops gaining (ReadBandwidth::decodingByThreads), measured once and kept in the
// cache folder with what it was measured on. Prefill, which computes far more per byte, keeps every hardware thread.
//
// Whatever the choice, a decode takes no more threads than the processors free when the model loads (what other
// programs leave idle, this program's own threads' time counted free, and, held to some of the processors, the
// time work that may run elsewhere holds there while elsewhere has room): on a machine shared with other work a thread
// the system sets aside holds up the product it took part in, so with two of five processors kept busy, three
// threads decode faster than five, and with two of three, one faster than two. When none is free, every thread
// shares its processor whatever the count: then half the cores.
//
// A machine that is busy when the model loads is not measured (others' reads would move the curve): the cap is
// then kUnmeasuredCap and the free processors, nothing is kept, and the next load tries again. Load can also come while
// the probe runs; its all-threads figure, measured first and last, then disagrees: such a choice is kept as taken under
// load and measured again at a later, quiet load, a day after it at the soonest.

#include "ReadBandwidth.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct DecodeMachine {
    std::string processor;    // the processor's brand
    unsigned cores = 1;       // physical cores among the processors this process may run on
    unsigned processors = 1;  // the processors it may run on
    std::uint64_t memoryBytes = 0;
    double loadAverage = 0;  // over the last minute
    // Processors free just now among those it may run on (freeProcessors() of Proc/ProcStat.h); negative when unread.
    double freeProcessors = -1;

    static DecodeMachine ofThisMachine();
};

namespace DecodeThreadChoice {
// Two memory channels, which most desktop machines have, give all they can to fewer threads.
inline constexpr unsigned kUnmeasuredCap = 8;
// A machine whose last-minute load exceeds this share of its processors is too busy to measure.
inline constexpr double kQuietLoadShare = 0.25;
// A probe whose all-threads figure moved by more than this share ran under load.
inline constexpr double kSteadyDrift = 0.15;
// Where the decode's product counts as saturated: the fewest threads reaching this share of the best figure. The
// product still gains a few percent a thread up to where memory is full, and stopping at nine tenths of the best
// gave up as much of every decoded token.
inline constexpr double kSaturatedShare = 0.97;
// The soonest a choice taken under load is measured again.
inline constexpr std::chrono::hours kRemeasureAfter{24};

// Decode read rates for 1..maxThreads threads (ReadBandwidth::decodingByThreads on this machine).
using Probe = std::function<ReadBandwidth::Curve(unsigned maxThreads)>;

// The threads for `machine` at `now`: the choice kept in `cacheFile` when it was made on the same processor, cores
// and memory (and, if taken under load, not yet due again); otherwise measured with `probe` and kept, or, on a busy
// machine, the cores capped at kUnmeasuredCap; in every case no more than the physical cores its free processors
// amount to (freeCores). Between 1 and machine.cores. Blocks for the probe (a few seconds): never on the main
// thread.
unsigned choose(const DecodeMachine& machine, const std::filesystem::path& cacheFile, const Probe& probe,
                std::chrono::system_clock::time_point now);

// The physical cores `machine`'s free processors amount to, between 1 and its cores; half its cores when none is
// free (what a decode gets of processors it shares); all of them when they were not read.
unsigned freeCores(const DecodeMachine& machine);

// choose() for `machine` now, kept in "<cache home>/Orvanel/decode-threads.json".
unsigned forMachine(const DecodeMachine& machine);
// forMachine() of this machine as it reads now.
unsigned forThisMachine();
}  // namespace DecodeThreadChoice
