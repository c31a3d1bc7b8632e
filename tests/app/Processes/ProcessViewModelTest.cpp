// The live process list: the polling loop over a scripted sampler and a clock moved by hand, the per-poll judgement
// (restarts, histories, memory growth, dormancy), the two orders of the groups and the assistant's surface.

#include "Processes/ProcessViewModel.h"

#include "AI/AISurfaceRegistry.h"
#include "ManualClock.h"
#include "TestAccounts.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {
// Uids at and above 1000 are people; below, the system. No path prefix is a system one.
const SystemProcessRule kRule{.userUid = 1000, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/sys/"}};

// The defaults describe a process that triggers nothing by itself: uid 1000 counts as a person
// under kRule, and 50 MB is above the size at which an idle process can become dormant.
SystemProcess proc(std::int32_t pid, std::string name, double cpu = 0, std::uint64_t ram = 50'000'000,
                   std::uint32_t uid = 1000)
{
    return SystemProcess{.pid = pid, .name = std::move(name), .cpuPercent = cpu, .ramBytes = ram, .ownerUID = uid};
}

// The sampler's side: each reading hands out the next scripted list (the last one again when the script ran out);
// a held reading blocks until released.
struct Script {
    // Guards the fields that both the test and the model's worker threads touch. Tests that set a
    // field without it do so before startPolling(), when no reading has been handed out yet.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<SystemProcess>> readings;
    // Repeated when the script has run out, so a test can let many polls pass after queueing one
    // list. It is empty until the first list is taken.
    std::vector<SystemProcess> last;
    std::vector<RunningApplication> apps;  // handed out with every reading
    int processors = 1;                    // handed out with every reading
    // Counted on entry, before the wait, so a reading that is still held already counts.
    int reads = 0;
    int grantReads = 0;
    bool hold = false;
    // False gives the "unavailable" result, so a test that cares about grants has to switch it on
    // before starting.
    bool grantsReadable = false;

    ProcessReading next()
    {
        std::unique_lock lock(mutex);
        ++reads;
        // The wait gives up the mutex while it blocks; otherwise release() could not take it to
        // clear the flag. The predicate lets an unheld reading pass straight through.
        changed.wait(lock, [&] { return !hold; });
        if (!readings.empty()) {
            last = std::move(readings.front());
            readings.pop_front();
        }
        return ProcessReading{last, apps, processors};
    }
    void release()
    {
        std::scoped_lock lock(mutex);
        hold = false;
        changed.notify_all();
    }
};

// Both reading lambdas own a share of the script, so it stays alive for as long as the model or
// one of its threads can call them. Purging does nothing, as a scripted list has no baselines to
// forget.
ProcessViewSources sourcesOf(const std::shared_ptr<Script>& script)
{
    return ProcessViewSources{
        .read = [script] { return script->next(); },
        .purge = [](const PidSet&) {},
        .readGrants =
            [script] {
                // Takes the same mutex as next(), because a grant reading may run on a different
                // thread from the process reading.
                std::scoped_lock lock(script->mutex);
                ++script->grantReads;
                if (!script->grantsReadable) return TCCPermissionReader::Result::unavailable();
                return TCCPermissionReader::Result{.micGranted = {u"app"_s}, .cameraGranted = {}, .isReadable = true};
            },
    };
}

// The harness of the tests below: a scripted source, a manual clock and the model on top of them.
// Nothing moves on its own. Time passes in advance(), and results reach the model in settle(), so
// a test knows exactly which poll it is looking at.
class Polling {
public:
    Polling() : script(std::make_shared<Script>()), model(sourcesOf(script), clock, kRule) {}

    // Lets the threads finish what they were handed and delivers their results, twice: an update may hand the
    // grant thread a reading of its own.
    void settle()
    {
        // The order inside a round matters: the queues are drained first so that the results have
        // been posted, then the posted events are delivered on this thread.
        for (int round = 0; round < 2; ++round) {
            model.drainWorkQueues();
            QCoreApplication::sendPostedEvents();
        }
    }
    void start(std::vector<std::vector<SystemProcess>> readings = {})
    {
        // Queued before the start because the first reading is taken at once; a list added later
        // would belong to the second poll.
        queue(std::move(readings));
        model.startPolling();
        settle();
    }
    // One more poll, 3 seconds after the previous update.
    void poll(std::vector<SystemProcess> reading)
    {
        queue({std::move(reading)});
        advance(3s);
    }
    void advance(std::chrono::duration<double> by)
    {
        // The model notices the new time only when ticked, so the clock moves first. However long
        // the step, there is one tick and so at most one new reading.
        clock.advance(by);
        model.tick();
        settle();
    }
    void queue(std::vector<std::vector<SystemProcess>> readings)
    {
        std::scoped_lock lock(script->mutex);
        for (auto& reading : readings) script->readings.push_back(std::move(reading));
    }
    int reads() const
    {
        std::scoped_lock lock(script->mutex);
        return script->reads;
    }
    int grantReads() const
    {
        std::scoped_lock lock(script->mutex);
        return script->grantReads;
    }

    // The declaration order is needed: the model is built from the clock and the script, so it
    // comes last, and it is therefore also destroyed first.
    ManualClock clock;
    std::shared_ptr<Script> script;
    ProcessViewModel model;
};

// Reduces groups to their names in list order, so that an expected order can be written as a plain
// list.
std::vector<QString> names(const std::vector<ProcessGroup>& groups)
{
    std::vector<QString> result;
    for (const ProcessGroup& group : groups) result.push_back(group.displayName);
    return result;
}
}  // namespace

// ---- The loop

TEST(ProcessViewModelLoop, NewModelReadsNothingUntilStarted)
{
    Polling p;
    EXPECT_EQ(p.model.sortMode(), ProcessSortMode::ram);
    EXPECT_FALSE(p.model.isPolling());
    EXPECT_FALSE(p.model.tccCheckCompleted());
    EXPECT_FALSE(p.model.tccResult().isReadable);
    // Thirty seconds would hold ten intervals, and still neither the processes nor the grants are
    // read.
    p.advance(30s);
    EXPECT_EQ(p.reads(), 0);
    EXPECT_EQ(p.grantReads(), 0);
    EXPECT_TRUE(p.model.processes().empty());
}

// A second start while polling changes nothing, whereas a start after a stop reads both the
// processes and the grants again at once.
TEST(ProcessViewModelLoop, StartingTwiceRunsOneLoopAndOneGrantReading)
{
    Polling p;
    p.queue({{proc(10, "a")}});
    p.model.startPolling();
    p.model.startPolling();
    p.settle();
    EXPECT_EQ(p.reads(), 1);
    EXPECT_EQ(p.grantReads(), 1);
    EXPECT_TRUE(p.model.tccCheckCompleted());
    EXPECT_EQ(p.model.processes().size(), 1u);

    p.advance(3s);
    EXPECT_EQ(p.reads(), 2) << "one loop reads once per interval";

    p.model.stopPolling();
    // Three intervals go by without a reading, which shows that stopping ends the loop and does
    // not just skip one round.
    p.advance(9s);
    EXPECT_EQ(p.reads(), 2);
    EXPECT_EQ(p.model.processes().size(), 1u) << "stopping keeps the last values";

    p.model.startPolling();
    p.settle();
    EXPECT_EQ(p.reads(), 3);
    EXPECT_EQ(p.grantReads(), 2);
}

// The count arrives with the process list. A reading of 0 is published as 1, and going from 8 to 1
// is a change like any other, hence the second signal.
TEST(ProcessViewModelLoop, PublishesTheReadingsProcessorCount)
{
    Polling p;
    QSignalSpy changed(&p.model, &ProcessViewModel::activeProcessorCountChanged);
    {
        std::scoped_lock lock(p.script->mutex);
        p.script->processors = 8;
    }
    p.start({{proc(10, "a")}});
    EXPECT_EQ(p.model.activeProcessorCount(), 8);
    EXPECT_EQ(changed.count(), 1);

    {
        std::scoped_lock lock(p.script->mutex);
        p.script->processors = 0;  // an unreadable count never divides by zero
    }
    p.poll({proc(10, "a")});
    EXPECT_EQ(p.model.activeProcessorCount(), 1);
    EXPECT_EQ(changed.count(), 2);
}

TEST(ProcessViewModelLoop, ReadsEveryThreeSecondsAfterTheUpdate)
{
    Polling p;
    p.start({{proc(10, "a")}});
    // Just short of the interval nothing happens; the remaining tenth of a second brings the total
    // to 3 s, and reaching it exactly is enough.
    p.advance(2.9s);
    EXPECT_EQ(p.reads(), 1);
    EXPECT_FALSE(p.model.isReading());
    p.advance(0.1s);
    EXPECT_EQ(p.reads(), 2);
}

TEST(ProcessViewModelLoop, SlowReadingDelaysTheNextNeverStacks)
{
    Polling p;
    // Set before the start, so the very first reading blocks in Script::next() until release().
    p.script->hold = true;
    p.queue({{proc(10, "a")}});
    p.model.startPolling();
    // Moves the clock directly and not through advance(), because settle() would wait for the
    // reading that is still held. The ten seconds span three intervals, yet the count stays at 1.
    p.clock.advance(10s);  // the reading takes ten seconds
    p.model.tick();
    EXPECT_TRUE(p.model.isReading());
    p.script->release();
    p.settle();
    EXPECT_EQ(p.reads(), 1);
    EXPECT_FALSE(p.model.isReading());

    p.advance(2s);  // the interval counts from the update, not from the reading's start
    EXPECT_EQ(p.reads(), 1);
    p.advance(1s);
    EXPECT_EQ(p.reads(), 2);
}

// Two ways to end the loop while a reading is under way. Stopping only prevents further readings,
// so the held one is still applied; after shutdown() its result is discarded and a new start has
// no effect.
TEST(ProcessViewModelLoop, StopDuringAReadingStillAppliesItShutdownDropsIt)
{
    {
        Polling p;
        p.script->hold = true;
        p.queue({{proc(10, "a")}});
        p.model.startPolling();
        p.model.stopPolling();
        p.script->release();
        p.settle();
        EXPECT_EQ(p.model.processes().size(), 1u);
        // Two intervals later the held reading is still the only one, so applying it did not
        // restart the loop.
        p.advance(6s);
        EXPECT_EQ(p.reads(), 1);
    }
    {
        Polling p;
        QSignalSpy updates(&p.model, &ProcessViewModel::processesChanged);
        p.script->hold = true;
        p.queue({{proc(10, "a")}});
        p.model.startPolling();
        p.model.shutdown();
        p.script->release();
        p.settle();
        EXPECT_EQ(updates.count(), 0) << "no late update once the application quits";
        EXPECT_FALSE(p.model.isPolling());
        p.model.startPolling();
        p.settle();
        // The one reading counted is the held one from before the shutdown; the second
        // startPolling() added none.
        EXPECT_EQ(p.reads(), 1);
    }
}

// The start gives the first notification and the polls 20, 40 and 60 one more apiece, four in all.
// The loop runs one poll past 60 to show that the last one is not repeated.
TEST(ProcessViewModelLoop, GrantReadingsAtStartAndAfterPolls20And40And60)
{
    Polling p;
    p.script->grantsReadable = true;
    QSignalSpy grants(&p.model, &ProcessViewModel::tccResultChanged);
    p.start({{proc(10, "a")}});  // poll 1
    ASSERT_EQ(grants.count(), 1);
    EXPECT_TRUE(p.model.tccResult().micGranted.contains(u"app"_s));
    std::vector<int> grantedAfter;
    for (int poll = 2; poll <= 61; ++poll) {
        // Comparing the count around a single poll ties the notification to that poll. The update
        // of the poll asks for the grants, so their result arrives in the second round of
        // settle().
        const int before = grants.count();
        p.advance(3s);
        if (grants.count() != before) grantedAfter.push_back(poll);
    }
    EXPECT_EQ(grantedAfter, (std::vector<int>{20, 40, 60}));
    EXPECT_EQ(grants.count(), 4) << "an unchanged result still notifies";
}

// The script leaves the grants unreadable by default. The check still counts as completed, so
// "could not be read" can be told from "not read yet".
TEST(ProcessViewModelLoop, UnreadableGrantDatabaseKeepsUnavailableAndCompletes)
{
    Polling p;
    p.start({{proc(10, "a")}});
    EXPECT_TRUE(p.model.tccCheckCompleted());
    EXPECT_EQ(p.model.tccResult(), TCCPermissionReader::Result::unavailable());
}

// ---- Per-poll judgement

struct CrashLoopCase {
    const char* name;
    // Has to hold multiples of 3, since the times are compared for equality with a clock that
    // moves in 3 s steps.
    std::vector<double> changeAtSeconds;  // polls at which the name's first pid changes
    double checkAtSeconds;
    bool flagged;
};

class CrashLoops : public testing::TestWithParam<CrashLoopCase> {};

TEST_P(CrashLoops, ThreeRestartsWithinThirtySecondsFlagTheName)
{
    // One poll every 3 s; the name's first pid changes at the listed times, stays otherwise.
    Polling p;
    // Increased at the listed times, which makes the named process look ended and started again
    // under a new pid.
    std::int32_t pid = 100;
    p.start({{proc(pid, "helper"), proc(7, "steady")}});
    const CrashLoopCase& c = GetParam();
    double now = 0;
    bool flaggedAtCheck = false;
    while (now < c.checkAtSeconds) {
        now += 3;
        if (std::find(c.changeAtSeconds.begin(), c.changeAtSeconds.end(), now) != c.changeAtSeconds.end()) ++pid;
        p.poll({proc(pid, "helper"), proc(7, "steady")});
        // Overwritten at each poll, so what remains after the loop is the state at the check time,
        // not whether the flag was ever set.
        flaggedAtCheck = p.model.crashLoopNames().contains("helper");
    }
    EXPECT_EQ(flaggedAtCheck, c.flagged);
    EXPECT_FALSE(p.model.crashLoopNames().contains("steady"));
}

// The window includes its edge. With changes at 3, 12 and 21 s, the first is exactly 30 s old at
// 33 s and still counts; at 36 s it is 33 s old, two changes remain and the flag clears. Changes
// at 3, 12 and 36 s never have three inside one window.
INSTANTIATE_TEST_SUITE_P(ProcessViewModel, CrashLoops,
                         testing::ValuesIn(std::vector<CrashLoopCase>{
                             {"third_change_flags", {3, 12, 21}, 21, true},
                             {"two_changes_never_flag", {3, 12}, 30, false},
                             {"still_flagged_while_first_is_thirty_seconds_old", {3, 12, 21}, 33, true},
                             {"clears_once_the_first_is_older_than_thirty_seconds", {3, 12, 21}, 36, false},
                             {"third_change_too_late_does_not_flag", {3, 12, 36}, 36, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// Several processes may share a name, and a restart is counted when the first of them in the list
// gets another pid. Here that pid goes 10, 11, 12, 13, which makes three restarts, the last of
// them with the final poll.
TEST(ProcessViewModelPoll, TheFirstProcessOfANameRepresentsIt)
{
    Polling p;
    p.start({{proc(10, "worker"), proc(11, "worker")}});
    // The second instance ending changes nothing; the first ending is one restart (11 now represents the name).
    p.poll({proc(10, "worker")});
    p.poll({proc(10, "worker"), proc(11, "worker")});
    p.poll({proc(11, "worker")});
    p.poll({proc(12, "worker")});
    EXPECT_FALSE(p.model.crashLoopNames().contains("worker")) << "two restarts so far";
    p.poll({proc(13, "worker")});
    EXPECT_TRUE(p.model.crashLoopNames().contains("worker"));
}

// An empty reading clears the lists, histories, dormancy and selection, and also the memory of
// which pid stood for a name. Pid 20 after the gap therefore has no predecessor; 21, 22 and 23 are
// the three restarts that raise the flag.
TEST(ProcessViewModelPoll, EmptyReadingEmptiesEverythingAndTheNextRecordsNoRestart)
{
    Polling p;
    p.start({{proc(10, "a", 0, 1'000), proc(11, "b", 0, 1'000)}});
    p.model.setSelectedPID(10);
    p.poll({});
    EXPECT_TRUE(p.model.processes().empty());
    EXPECT_TRUE(p.model.cpuHistory().empty());
    EXPECT_TRUE(p.model.ramHistory().empty());
    EXPECT_TRUE(p.model.dormantPIDs().empty());
    EXPECT_FALSE(p.model.selectedPID());
    EXPECT_TRUE(p.model.sortedGroups().empty());
    EXPECT_TRUE(p.model.displayedGroups().empty());
    // Three new representatives in a row after the gap: the empty reading broke the chain.
    p.poll({proc(20, "a")});
    p.poll({proc(21, "a")});
    p.poll({proc(22, "a")});
    EXPECT_FALSE(p.model.crashLoopNames().contains("a"));
    p.poll({proc(23, "a")});
    EXPECT_TRUE(p.model.crashLoopNames().contains("a"));
}

// The value of a poll is its number, so the kept range can be read off directly: after 31 polls
// the 15 processor values are 17 to 31 and the 30 memory values are 2 to 31. The oldest comes
// first.
TEST(ProcessViewModelPoll, HistoriesKeepFifteenAndThirtyValues)
{
    Polling p;
    p.start({{proc(10, "a", 1, 1)}});
    for (int i = 2; i <= 31; ++i) p.poll({proc(10, "a", i, static_cast<std::uint64_t>(i))});
    const std::vector<double>& cpu = p.model.cpuHistory().at(10);
    ASSERT_EQ(cpu.size(), 15u);
    EXPECT_EQ(cpu.front(), 17);
    EXPECT_EQ(cpu.back(), 31);
    const std::vector<std::uint64_t>& ram = p.model.ramHistory().at(10);
    ASSERT_EQ(ram.size(), 30u);
    EXPECT_EQ(ram.front(), 2u);
    EXPECT_EQ(ram.back(), 31u);
}

struct LeakCase {
    const char* name;
    // Memory in bytes, one value per poll; the first belongs to the poll that starts the loop.
    std::vector<std::uint64_t> samples;
    bool flagged;
};

// Gives count values including the start, so the total growth is step * (count - 1): ten values in
// steps of 25 MB climb by 225 MB.
std::vector<std::uint64_t> steps(std::uint64_t from, std::uint64_t step, int count)
{
    std::vector<std::uint64_t> values;
    for (int i = 0; i < count; ++i) values.push_back(from + step * static_cast<std::uint64_t>(i));
    return values;
}

class Leaks : public testing::TestWithParam<LeakCase> {};

TEST_P(Leaks, TenStrictlyClimbingSamplesOverTwoHundredMegabytes)
{
    Polling p;
    const std::vector<std::uint64_t>& samples = GetParam().samples;
    p.start({{proc(10, "grower", 1, samples.front())}});
    for (std::size_t i = 1; i < samples.size(); ++i) p.poll({proc(10, "grower", 1, samples[i])});
    EXPECT_EQ(p.model.ramLeakPIDs().contains(10), GetParam().flagged);
}

// Ten samples that climb 450 MB overall but stand still once, at 300 MB. The growth would be
// ample, so the missing flag is due to the repeated value alone.
std::vector<std::uint64_t> withRepeat()
{
    std::vector<std::uint64_t> values = steps(100'000'000, 50'000'000, 10);
    values[5] = values[4];
    return values;
}

// Each negative case misses one condition. Steps of 20 MB climb just 180 MB, the repeated value
// breaks the strict climb, and nine samples are one too few although they climb 400 MB.
INSTANTIATE_TEST_SUITE_P(ProcessViewModel, Leaks,
                         testing::ValuesIn(std::vector<LeakCase>{
                             {"steps_of_25_megabytes", steps(100'000'000, 25'000'000, 10), true},
                             {"steps_of_20_megabytes", steps(100'000'000, 20'000'000, 10), false},
                             {"one_repeated_value", withRepeat(), false},
                             {"nine_samples_only", steps(100'000'000, 50'000'000, 9), false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag depends on the time of the last climb and not on the process being alive, so it
// outlasts the pid's memory history. The tenth sample, 27 s after the start, is the last climb.
TEST(ProcessViewModelPoll, LeakFlagHoldsThirtySecondsAndSurvivesTheProcess)
{
    Polling p;
    const std::vector<std::uint64_t> samples = steps(100'000'000, 25'000'000, 10);
    p.start({{proc(10, "grower", 1, samples.front())}});
    for (std::size_t i = 1; i < samples.size(); ++i) p.poll({proc(10, "grower", 1, samples[i])});
    ASSERT_TRUE(p.model.ramLeakPIDs().contains(10));
    p.poll({proc(10, "grower", 1, samples.back())});  // stops growing: flagged until 30 s after the last climb
    p.poll({proc(11, "other")});                      // and vanishes
    EXPECT_TRUE(p.model.ramLeakPIDs().contains(10));
    EXPECT_FALSE(p.model.ramHistory().contains(10));
    // Two polls have passed since the last climb, so seven more make nine polls or 27 s. At the
    // next one exactly 30 s are reached and the flag is already gone, unlike a restart, which
    // still counts at that age.
    for (int i = 0; i < 7; ++i) p.poll({proc(11, "other")});  // 27 s after the last climb
    EXPECT_TRUE(p.model.ramLeakPIDs().contains(10));
    p.poll({proc(11, "other")});  // 30 s
    EXPECT_FALSE(p.model.ramLeakPIDs().contains(10));
}

struct DormancyCase {
    const char* name;
    // The first pair belongs to the start, so three pairs mean three polls. The result is looked
    // at after the last one.
    std::vector<std::pair<double, std::uint64_t>> polls;  // (cpu, ram) at each poll
    bool dormant;
};

class Dormancy : public testing::TestWithParam<DormancyCase> {};

TEST_P(Dormancy, ThreeIdleSmallPollsInARow)
{
    Polling p;
    const auto& polls = GetParam().polls;
    p.start({{proc(10, "idle", polls[0].first, polls[0].second)}});
    for (std::size_t i = 1; i < polls.size(); ++i) p.poll({proc(10, "idle", polls[i].first, polls[i].second)});
    EXPECT_EQ(p.model.dormantPIDs().contains(10), GetParam().dormant);
}

// The size bound excludes 10,000,000 bytes itself: 9,999,999 can be dormant. The smallest use
// starts the count again, so 0, 0, 0.01, 0, 0 holds four idle polls but never three in a row.
INSTANTIATE_TEST_SUITE_P(ProcessViewModel, Dormancy,
                         testing::ValuesIn(std::vector<DormancyCase>{
                             {"third_idle_poll", {{0, 9'999'999}, {0, 9'999'999}, {0, 9'999'999}}, true},
                             {"second_idle_poll", {{0, 9'999'999}, {0, 9'999'999}}, false},
                             {"ten_megabytes_never", {{0, 10'000'000}, {0, 10'000'000}, {0, 10'000'000}}, false},
                             {"any_use_resets", {{0, 1'000}, {0, 1'000}, {0.01, 1'000}, {0, 1'000}, {0, 1'000}}, false},
                             {"three_after_the_reset", {{0.01, 1'000}, {0, 1'000}, {0, 1'000}, {0, 1'000}}, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// Three idle polls make both processes dormant before one of them vanishes. Pid 11 keeps its
// state, so the cleaning concerns the missing pid and not the whole structure.
TEST(ProcessViewModelPoll, AVanishedPidLeavesEveryStructureButTheLeakFlag)
{
    Polling p;
    p.start({{proc(10, "small", 0, 1'000), proc(11, "stays", 0, 1'000)}});
    p.poll({proc(10, "small", 0, 1'000), proc(11, "stays", 0, 1'000)});
    p.poll({proc(10, "small", 0, 1'000), proc(11, "stays", 0, 1'000)});
    ASSERT_TRUE(p.model.dormantPIDs().contains(10));
    p.model.setSelectedPID(10);
    p.poll({proc(11, "stays", 0, 1'000)});
    EXPECT_FALSE(p.model.cpuHistory().contains(10));
    EXPECT_FALSE(p.model.ramHistory().contains(10));
    EXPECT_FALSE(p.model.dormantPIDs().contains(10));
    EXPECT_FALSE(p.model.selectedPID());
    EXPECT_TRUE(p.model.dormantPIDs().contains(11));
}

// ---- Ordering

TEST(ProcessViewModelOrder, FirstPollInCpuModeIsShownByMemory)
{
    Polling p;
    p.model.setSortMode(ProcessSortMode::cpu);
    p.start({{proc(1, "busy", 50, 10), proc(2, "large", 1, 900), proc(3, "mid", 10, 500)}});
    // The two lists answer different questions: sortedGroups() follows the chosen mode, here the
    // shares 50, 10 and 1, while displayedGroups() is the order on screen, which the first poll
    // sets by memory: 900, 500, 10.
    EXPECT_EQ(names(p.model.sortedGroups()), (std::vector<QString>{u"busy"_s, u"mid"_s, u"large"_s}));
    EXPECT_EQ(names(p.model.displayedGroups()), (std::vector<QString>{u"large"_s, u"mid"_s, u"busy"_s}));
}

// Rows must not jump under the reader. Although "a" falls to 1 byte and "c" rises to 900, the
// shown order stays a, b, c. The newcomers go after them by memory, "warm" with 50 before "hot"
// with 10, despite the processor mode.
TEST(ProcessViewModelOrder, NewcomersJoinTheEndByMemoryAndEndedGroupsLeave)
{
    Polling p;
    p.model.setSortMode(ProcessSortMode::cpu);
    p.start({{proc(1, "a", 1, 300), proc(2, "b", 1, 200), proc(3, "c", 1, 100)}});
    // Attached after the start, so the stamp of the first ordering is not counted. Later polls
    // that only add and remove rows must leave the refresh date alone.
    QSignalSpy refreshed(&p.model, &ProcessViewModel::lastRefreshDateChanged);
    p.poll({proc(1, "a", 1, 1), proc(2, "b", 1, 200), proc(3, "c", 1, 900), proc(4, "hot", 99, 10),
            proc(5, "warm", 20, 50)});
    EXPECT_EQ(names(p.model.displayedGroups()), (std::vector<QString>{u"a"_s, u"b"_s, u"c"_s, u"warm"_s, u"hot"_s}));
    EXPECT_EQ(p.model.displayedGroups()[2].children[0].ramBytes, 900u) << "kept rows show the new figures";
    p.poll({proc(1, "a", 1, 1), proc(3, "c", 1, 900), proc(4, "hot", 99, 10), proc(5, "warm", 20, 50)});
    EXPECT_EQ(names(p.model.displayedGroups()), (std::vector<QString>{u"a"_s, u"c"_s, u"warm"_s, u"hot"_s}));
    EXPECT_EQ(refreshed.count(), 0);
}

// Shares, memory and names are chosen so that each mode has to go down to its tie-breakers. At
// equal share and memory "alpha" precedes "Beta", and "éclair" precedes "Zed"; a comparison by
// bytes would put both pairs the other way round.
TEST(ProcessViewModelOrder, TiesFallToMemoryThenToNameIgnoringCase)
{
    Polling p;
    p.start({{proc(1, "Beta", 12.5, 100), proc(2, "alpha", 12.5, 100), proc(3, "big", 12.5, 400),
              proc(4, "Zed", 1, 100), proc(5, "éclair", 1, 100)}});
    p.model.setSortMode(ProcessSortMode::cpu);
    EXPECT_EQ(names(p.model.sortedGroups()),
              (std::vector<QString>{u"big"_s, u"alpha"_s, u"Beta"_s, u"éclair"_s, u"Zed"_s}));
    p.model.setSortMode(ProcessSortMode::ram);
    EXPECT_EQ(names(p.model.sortedGroups()),
              (std::vector<QString>{u"big"_s, u"alpha"_s, u"Beta"_s, u"éclair"_s, u"Zed"_s}));
    p.model.setSortMode(ProcessSortMode::name);
    EXPECT_EQ(names(p.model.sortedGroups()),
              (std::vector<QString>{u"alpha"_s, u"Beta"_s, u"big"_s, u"éclair"_s, u"Zed"_s}));
}

// After a poll the shown order may lag behind the figures, here a, b, c with 100, 200 and 900.
// Choosing the mode again is the way to ask for a fresh order, even though the mode itself does
// not change and sends no signal.
TEST(ProcessViewModelOrder, ChoosingTheCurrentModeReSortsAndStampsTheRefresh)
{
    Polling p;
    p.start({{proc(1, "a", 1, 300), proc(2, "b", 1, 200)}});
    p.poll({proc(1, "a", 1, 100), proc(2, "b", 1, 200), proc(3, "c", 1, 900)});
    ASSERT_EQ(names(p.model.displayedGroups()), (std::vector<QString>{u"a"_s, u"b"_s, u"c"_s}));
    QSignalSpy modeChanged(&p.model, &ProcessViewModel::sortModeChanged);
    // Separates the time of the choice from that of the last poll, so the refresh date can match
    // only if the choice itself set it.
    p.clock.advance(1s);
    p.model.setSortMode(ProcessSortMode::ram);
    EXPECT_EQ(modeChanged.count(), 0);
    EXPECT_EQ(names(p.model.displayedGroups()), (std::vector<QString>{u"c"_s, u"b"_s, u"a"_s}));
    EXPECT_EQ(p.model.lastRefreshDate(), p.clock.wallNow());
}

// The uids 0 and 104 are below 1000, so those two processes are hidden at first. Switched on, they
// follow the visible rows, 900 and 500 after 300 and 100, and do not sort in among them.
TEST(ProcessViewModelOrder, SystemProcessesSwitchedOnJoinTheEndAndOffLeave)
{
    Polling p;
    const std::vector<SystemProcess> reading{proc(1, "mine", 1, 100), proc(2, "daemon", 1, 900, 0),
                                             proc(3, "other", 1, 300), proc(4, "logger", 1, 500, 104)};
    p.start({reading});
    EXPECT_EQ(names(p.model.displayedGroups()), (std::vector<QString>{u"other"_s, u"mine"_s}));
    p.model.setShowSystemProcesses(true);
    EXPECT_EQ(names(p.model.displayedGroups()),
              (std::vector<QString>{u"other"_s, u"mine"_s, u"daemon"_s, u"logger"_s}));
    p.model.setShowSystemProcesses(false);
    EXPECT_EQ(names(p.model.displayedGroups()), (std::vector<QString>{u"other"_s, u"mine"_s}));
}

// An empty reading also forgets the shown order, so the next list is treated like a first one: by
// memory, b before a, although the mode is by name. That new order is stamped with the time of its
// poll.
TEST(ProcessViewModelOrder, AfterAnEmptyReadingTheNextIsShownByMemoryAfresh)
{
    Polling p;
    p.model.setSortMode(ProcessSortMode::name);
    p.start({{proc(1, "a", 1, 100)}});
    p.poll({});
    p.clock.advance(1s);
    p.poll({proc(1, "a", 1, 100), proc(2, "b", 1, 200)});
    EXPECT_EQ(names(p.model.displayedGroups()), (std::vector<QString>{u"b"_s, u"a"_s}));
    EXPECT_EQ(p.model.lastRefreshDate(), p.clock.wallNow());
}

// ---- The assistant's surface

namespace {
// The placeholder for a missing label keeps "not cited" apart from a fact whose value is empty.
QString valueOf(const std::vector<CitedMetric>& facts, const QString& label)
{
    for (const CitedMetric& fact : facts)
        if (fact.label == label) return fact.value;
    return u"<absent>"_s;
}
}  // namespace

TEST(ProcessSurface, SummaryOfAnEmptyModelIsTheProcessCountAlone)
{
    Polling p;
    EXPECT_EQ(p.model.aiContextSummary(), (std::vector<CitedMetric>{{u"Processus"_s, u"0 en cours"_s}}));
}

TEST(ProcessSurface, SummaryFactsInOrder)
{
    Polling p;
    SystemProcess mic1 = proc(5, "Recorder", 0.3, 1'000);
    mic1.isMicActive = true;
    SystemProcess mic2 = proc(6, "Recorder", 0, 2'000);  // same display name: the same name group
    mic2.isMicActive = true;
    // Uid 0 makes this a system process, hidden because the test never switches system processes
    // on. It still counts among the eight.
    SystemProcess hiddenBlocker = proc(7, "inhibitd", 0, 10, 0);
    hiddenBlocker.isSleepBlocker = true;
    SystemProcess cam = proc(8, "Visio", 0, 5, 1000);
    cam.isCameraActive = true;
    // Fills the summary so that its limits show. Shares are rounded, 12.5 to 13 and 3.4 to 3, and
    // the groups at 0.4 % and below are left out. Memory names three groups: the two recorders
    // form one group of 1,000 + 2,000 bytes, or 3 Ko, ahead of Bravo with 2 Ko, and Charlie no
    // longer fits.
    p.start({{proc(1, "Alpha", 12.5, 12'000'000'000), proc(2, "Bravo", 3.4, 2'000), proc(3, "Charlie", 0.4, 500),
              proc(4, "Delta", 0.3, 400), mic1, mic2, hiddenBlocker, cam}});
    const std::vector<CitedMetric> facts = p.model.aiContextSummary();
    std::vector<QString> labels;
    for (const CitedMetric& fact : facts) labels.push_back(fact.label);
    EXPECT_EQ(labels, (std::vector<QString>{u"Top CPU"_s, u"Top mémoire"_s, u"Micro actif"_s, u"Caméra active"_s,
                                            u"Processus"_s}));
    EXPECT_EQ(valueOf(facts, u"Top CPU"_s), u"Alpha 13 %, Bravo 3 %"_s);
    EXPECT_EQ(valueOf(facts, u"Top mémoire"_s), u"Alpha 12 Go, Recorder 3 Ko, Bravo 2 Ko"_s);
    EXPECT_EQ(valueOf(facts, u"Micro actif"_s), u"Recorder"_s);
    EXPECT_EQ(valueOf(facts, u"Caméra active"_s), u"Visio"_s);
    EXPECT_EQ(valueOf(facts, u"Empêche la veille"_s), u"<absent>"_s) << "a hidden system process is not cited";
    EXPECT_EQ(valueOf(facts, u"Processus"_s), u"8 en cours"_s) << "system processes are counted";
}

// The application identifiers differ, so there are two groups, while the localized name is the
// same. The group count is checked first because with a single group the name would trivially
// appear once.
TEST(ProcessSurface, TwoGroupsOfOneNameUsingTheMicrophoneAreNamedOnce)
{
    Polling p;
    SystemProcess a = proc(5, "rec-a", 0, 1'000);
    SystemProcess b = proc(6, "rec-b", 0, 1'000);
    a.isMicActive = b.isMicActive = true;
    const auto app = [](std::int32_t pid, const QString& id) {
        return RunningApplication{.processIdentifier = pid, .bundleIdentifier = id, .localizedName = u"Dictaphone"_s};
    };
    // Set before the start, since the first reading already hands the applications out together
    // with the processes.
    p.script->apps = {app(5, u"rec.a.desktop"_s), app(6, u"rec.b.desktop"_s)};
    p.start({{a, b}});
    ASSERT_EQ(p.model.sortedGroups().size(), 2u);
    EXPECT_EQ(valueOf(p.model.aiContextSummary(), u"Micro actif"_s), u"Dictaphone"_s);
}

// Three outcomes: a page that can be opened, a page that is known but not available, and an
// unknown key. Keys are matched exactly, so "Processes" with a capital is unknown while
// "processes" opens.
TEST(ProcessSurface, NavigationKeys)
{
    Polling p;
    const std::pair<const char16_t*, ResolvedAction> cases[] = {
        {u"network", ResolvedAction::note(u"Cette page n'est pas disponible pour l'instant."_s)},
        {u"devCockpit", ResolvedAction::note(u"Cette page n'est pas disponible pour l'instant."_s)},
        {u"Processes", ResolvedAction::note(u"Je ne connais pas cette page."_s)},
        {u"stockage", ResolvedAction::note(u"Je ne connais pas cette page."_s)},
        {u"settings", ResolvedAction::navigate(OrvanelModule::settings)},
        {u"processes", ResolvedAction::navigate(OrvanelModule::processes)},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(p.model.resolve(AIAction::navigate(QString::fromUtf16(key))), expected)
            << QString::fromUtf16(key).toStdString();
}

// An empty result means "not mine", which differs from a note that refuses. The registry relies on
// it to pass the request on to the overview.
TEST(ProcessSurface, CleanAndRevealAreLeftToTheOverview)
{
    Polling p;
    EXPECT_FALSE(p.model.resolve(AIAction::clean(u"cache"_s)));
    EXPECT_FALSE(p.model.resolve(AIAction::reveal(u"/tmp"_s)));
}

TEST(ProcessSurface, CloseRequestsAgainstTheLatestReading)
{
    Polling p;
    // Before the first reading there is nothing to match, so the answer is a note and no
    // confirmation.
    EXPECT_EQ(p.model.resolve(AIAction::kill(u"Safari"_s)),
              ResolvedAction::note(u"Je ne trouve pas d'application « Safari » que je puisse fermer "
                                   u"sans risque (les processus système sont protégés)."_s));
    std::vector<SystemProcess> reading;
    // The close resolution reads this machine's own rule: processes of the account the tests run as.
    const std::uint32_t me = TestAccounts::me();
    // Pid 100 becomes tool-j, 101 tool-i and so on down to tool-a at 109, so the reading order is
    // the reverse of the name order and the two can be told apart below.
    for (int i = 0; i < 10; ++i)
        reading.push_back(proc(100 + i, "tool-" + std::string(1, char('j' - i)), 0, 50'000'000, me));
    reading.push_back(proc(200, "tool-a", 0, 50'000'000, me));
    reading.push_back(proc(201, "tool-a", 0, 50'000'000, me));
    p.start({reading});
    const std::optional<ResolvedAction> resolved = p.model.resolve(AIAction::kill(u"tool"_s));
    ASSERT_TRUE(resolved);
    // Gives nullptr when the result holds another alternative, such as a note, so the check that
    // follows also fails for a refused request.
    const auto* confirm = std::get_if<ResolvedAction::Confirm>(&resolved->value);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->action, AIAction::kill(u"tool"_s));
    // Twelve processes carry ten distinct names, as tool-a occurs three times. The label counts
    // processes but lists names, sorted and without repeats: eight are shown, and the "2 autres"
    // are tool-i and tool-j.
    EXPECT_EQ(confirm->label, u"12 processus seront fermés (SIGTERM) :\ntool-a, tool-b, tool-c, tool-d, "
                              u"tool-e, tool-f, tool-g, tool-h …et 2 autres."_s);
    // The consent covers the processes of this reading, in its order.
    std::vector<std::int32_t> pids;
    for (const ProcessIdentity& process : confirm->processes) pids.push_back(process.pid);
    EXPECT_EQ(pids, (std::vector<std::int32_t>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 200, 201}));
}

// Both surfaces report "Processus", and the value of the active page is kept, with the overview
// adding the labels that are still missing. For actions the overview is reached when the page
// gives no answer, as with clean; navigate is already answered by the page.
TEST(ProcessSurface, TheRegistryAsksTheProcessPageFirst)
{
    class Overview final : public AISurface {
    public:
        std::vector<CitedMetric> aiContextSummary() const override
        {
            return {{u"Processus"_s, u"ignored"_s}, {u"Score"_s, u"80"_s}};
        }
        std::optional<ResolvedAction> resolve(const AIAction& action) const override
        {
            // Answers one kind of action itself and leaves the others to the base class, so a note
            // saying "overview" proves that the request got this far.
            if (action.kind == AIAction::Kind::clean) return ResolvedAction::note(u"overview"_s);
            return AISurface::resolve(action);
        }
    } overview;
    Polling p;
    // Holds plain pointers to the two surfaces, which are declared before it and so outlive it.
    AISurfaceRegistry registry{.active = &p.model, .overview = &overview};
    EXPECT_EQ(registry.contextSummary(),
              (std::vector<CitedMetric>{{u"Processus"_s, u"0 en cours"_s}, {u"Score"_s, u"80"_s}}));
    EXPECT_EQ(registry.resolve(AIAction::clean(u"cache"_s)), ResolvedAction::note(u"overview"_s));
    EXPECT_EQ(registry.resolve(AIAction::navigate(u"network"_s)),
              ResolvedAction::note(u"Cette page n'est pas disponible pour l'instant."_s));
}

// Whatever page, shortcut or assistant asks, the quit is never asked about a program of the desktop session, this
// product's own or a system process: only the user's closable programs reach the confirmation.
TEST(ProcessViewModelQuit, OnlyClosableProgramsReachTheConfirmation)
{
    Polling p;
    // Builds a group of one process directly, without a reading, because requestQuit() takes the
    // group as an argument. The uid defaults to a person's, so a refusal in most cases has to come
    // from the name or path.
    const auto groupOf = [](const char* name, const char* path, std::uint32_t uid = 1000) {
        SystemProcess child = proc(40, name);
        child.path = path;
        child.ownerUID = uid;
        return ProcessGroup{
            .id = u"orphan_"_s + QString::fromUtf8(name), .displayName = QString::fromUtf8(name), .children = {child}};
    };
    // The last case belongs to uid 1000 and is refused for its path alone, as kRule lists /sys/ as
    // a system prefix; Xorg runs with uid 0.
    const std::pair<ProcessGroup, bool> cases[] = {
        {groupOf("gedit", "/usr/bin/gedit"), true},
        {groupOf("pipewire", "/usr/bin/pipewire"), false},
        {groupOf("xfce4-panel", "/usr/bin/xfce4-panel"), false},
        {groupOf("openbox", "/usr/bin/openbox"), false},
        {groupOf("Xorg", "/usr/lib/xorg/Xorg", 0), false},
        {groupOf("OrvanelAgent", "/opt/orvanel/bin/OrvanelAgent"), false},
        {groupOf("daemon", "/sys/daemon"), false},
    };
    for (const auto& [group, offered] : cases) {
        p.model.requestQuit(group);
        EXPECT_EQ(p.model.showQuitConfirmation(), offered) << group.displayName.toStdString();
        EXPECT_EQ(p.model.groupToQuit().has_value(), offered) << group.displayName.toStdString();
        // Clears the pending request, so that the next group does not find the confirmation of the
        // previous one still open.
        p.model.cancelQuit();
    }
}
