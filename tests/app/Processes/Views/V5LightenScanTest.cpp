// The lighten flow over the real process list model fed by a scripted sampler, scripted activity probes, the
// fake window list and a clock moved by hand; the closes signal real children of this test through the fake
// signal layer, which lets a signal reach only the children it was told about.

#include "Processes/ProcessViewModel.h"
#include "Processes/Views/LightenSources.h"
#include "Processes/Views/V5LightenScan.h"

#include "Defaults/Defaults.h"
#include "FakeDesktopWindows.h"
#include "FakeProcessSignals.h"
#include "FakeSession.h"
#include "ManualClock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <fstream>
#include <mutex>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
using Kind = V5LightenPhase::Kind;

// The user the test runs as: the children it starts are his programs, as the fixture's are.
const std::uint32_t kUser = static_cast<std::uint32_t>(::getuid());
// Programs made by proc() live under /home/ana/bin/, outside this system prefix, and belong to
// kUser, so the rule does not make them part of the system.
const SystemProcessRule kRule{.userUid = kUser, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/lib/"}};
constexpr std::uint64_t kBusyRam = 20'000'000;  // never dormant
constexpr std::uint64_t kIdleRam = 1'000'000;   // dormant after three quiet polls

// The default parent 1 makes an orphan. Tests pass 999, a pid absent from their lists, for a
// program whose parent is something else.
SystemProcess proc(std::int32_t pid, std::string name, std::int32_t parent = 1, std::uint64_t ram = kBusyRam)
{
    return SystemProcess{.pid = pid,
                         .name = name,
                         .path = "/home/ana/bin/" + name,
                         .ramBytes = ram,
                         .ownerUID = kUser,
                         .parentPID = parent};
}

// What every probe set of a test answers, and what was asked of them.
struct ProbeScript {
    // Guards the fields while probes may be running on another thread. Tests take it to change the
    // script and read it without the lock once settle() has returned.
    std::mutex mutex;
    bool networkMeasurable = true;
    PidSet networkActive;
    PidSet diskActive;
    std::deque<std::vector<SystemProcess>> snapshots;  // the last one is handed out again
    std::vector<RunningApplication> applications;
    int sets = 0;
    std::vector<int> networkIntervals;
    std::vector<std::uint64_t> networkThresholds, diskThresholds;
};

// Records the intervals and thresholds the flow asks for and answers from the shared script. The
// script is owned jointly, so a set of probes still held by some work keeps it alive.
class ScriptedProbes final : public ActivityProbes {
public:
    explicit ScriptedProbes(std::shared_ptr<ProbeScript> script) : m_script(std::move(script)) {}
    bool beginNetwork(int seconds) override
    {
        std::scoped_lock lock(m_script->mutex);
        m_script->networkIntervals.push_back(seconds);
        return m_script->networkMeasurable;
    }
    NetworkActivityResult finishNetwork(std::uint64_t threshold) override
    {
        std::scoped_lock lock(m_script->mutex);
        m_script->networkThresholds.push_back(threshold);
        // The second value stays true even when the network is scripted as not measurable: that
        // failure is told by beginNetwork() alone.
        return {m_script->networkActive, true};
    }
    void beginDisk(const std::vector<std::int32_t>&) override {}
    PidSet finishDisk(const std::vector<std::int32_t>&, std::uint64_t threshold) override
    {
        std::scoped_lock lock(m_script->mutex);
        m_script->diskThresholds.push_back(threshold);
        return m_script->diskActive;
    }
    std::vector<SystemProcess> snapshot() override
    {
        std::scoped_lock lock(m_script->mutex);
        // Readings are used up from the front until one is left, and that one is copied out on
        // every later call. With none scripted the list is empty, which reads as every process
        // having left.
        if (m_script->snapshots.size() > 1) {
            std::vector<SystemProcess> next = std::move(m_script->snapshots.front());
            m_script->snapshots.pop_front();
            return next;
        }
        return m_script->snapshots.empty() ? std::vector<SystemProcess>{} : m_script->snapshots.front();
    }
    std::vector<RunningApplication> runningApplications() override
    {
        std::scoped_lock lock(m_script->mutex);
        return m_script->applications;
    }

private:
    std::shared_ptr<ProbeScript> m_script;
};

// Gives an empty name if the process is gone. The kernel keeps at most 15 characters here, so a
// name to wait for must fit; "process-burner" has 14.
std::string commOf(std::int32_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

class Lighten : public testing::Test {
protected:
    // The model is handed a callback into this fixture and its clock, so both must outlive it; the
    // destructor shuts the model down before any member goes.
    Lighten()
        : m_model(std::make_unique<ProcessViewModel>(
              ProcessViewSources{.read = [this] { return reading(); }, .purge = {}, .readGrants = {}}, m_clock, kRule))
    {}
    ~Lighten() override
    {
        // The flow goes first, while the clock, settings and model it works with still exist.
        // Settling then lets work already queued finish before the model shuts down.
        m_flow.reset();
        settle();
        if (m_model) m_model->shutdown();
        // Killed rather than asked to end, because one test starts a child that ignores SIGTERM.
        // The wait collects each child before its QProcess is destroyed.
        for (auto& child : m_children) {
            child->kill();
            child->waitForFinished(5000);
        }
    }

    LightenSources sources()
    {
        // The factory holds the script itself and not the fixture, and counts each set it makes,
        // which lets tests tell how many passes measured. The inner block releases the lock before
        // the probes are built.
        return LightenSources{.newProbes =
                                  [script = m_script] {
                                      {
                                          std::scoped_lock lock(script->mutex);
                                          ++script->sets;
                                      }
                                      return std::make_shared<ScriptedProbes>(script);
                                  },
                              .processSignals = m_signals,
                              .windows = m_windows,
                              .roots = SystemRoots{},
                              .rule = kRule,
                              .sessionUid = 1000,
                              .session = m_session.readers()};
    }
    V5LightenScan& flow()
    {
        // Built on first use, so a test can change the sources or put its own flow in m_flow
        // beforehand; after a reset the next call builds a new one.
        if (!m_flow) m_flow = std::make_unique<V5LightenScan>(sources(), m_clock, m_defaults);
        return *m_flow;
    }

    // The model's readings; `polls` readings make quiet small processes dormant from the third on.
    void load(std::vector<SystemProcess> processes, std::vector<RunningApplication> applications = {}, int polls = 1)
    {
        {
            // The lock must end with this block: the polling below calls reading(), which takes
            // the same mutex.
            std::scoped_lock lock(m_mutex);
            m_processes = std::move(processes);
            m_applications = std::move(applications);
        }
        m_model->startPolling();
        settle();
        // startPolling() gave the first reading, so polls = 3 means two more ticks, 3 seconds
        // apart. That is what makes a kIdleRam process dormant.
        for (int poll = 1; poll < polls; ++poll) {
            m_clock.advance(3s);
            m_model->tick();
            settle();
        }
        // Polling ends before the test goes on, so a scan works on the last list loaded here.
        m_model->stopPolling();
        settle();
    }
    void settle()
    {
        // One piece of work may post an event that starts another, on the pool or in the model's
        // queues, so a single pass is not enough. The model is tested for null because one test
        // destroys it midway.
        for (int round = 0; round < 6; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            if (m_model) m_model->drainWorkQueues();
            QCoreApplication::sendPostedEvents();
        }
    }
    // Moves the clock first, then lets what came due run. A wait that starts during this settling
    // counts from the new time, so two waits in a row need two calls and not one call of the
    // summed length.
    void advance(std::chrono::duration<double> by)
    {
        m_clock.advance(by);
        settle();
    }
    void scanToResults()
    {
        flow().scan(*m_model);
        // The inventory has to finish before the clock moves: the 3-second observation opens only
        // after it, and advancing earlier would not count towards it.
        settle();
        advance(3s);
    }
    void fresh(std::vector<SystemProcess> processes)
    {
        std::scoped_lock lock(m_script->mutex);
        // Replaces what the next re-check reads. Two equal readings stand for its start and its
        // end, and the second is repeated if more are asked for.
        m_script->snapshots = {processes, processes};
    }

    // A real child of the test, running `script` through sh until it has become `name`.
    std::int32_t spawn(const QString& script, const std::string& name, bool allowSignals = true)
    {
        // The scripts use exec, so the shell turns into the program under the same pid. Waiting
        // for the new name also proves that what the script did before exec, such as a trap, is in
        // place. If 10 seconds pass without it, the test goes on with the child as it is.
        auto child = std::make_unique<QProcess>();
        child->start(u"/bin/sh"_s, {u"-c"_s, script});
        EXPECT_TRUE(child->waitForStarted(5000));
        const auto pid = static_cast<std::int32_t>(child->processId());
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (commOf(pid) != name && std::chrono::steady_clock::now() < deadline) QThread::yieldCurrentThread();
        // Without this the fake layer refuses the signal, so a pid from a made-up list can never
        // be hit.
        if (allowSignals) m_signals->allow(pid);
        m_children.push_back(std::move(child));
        return pid;
    }
    // The child as a process sampler reads it, so its identity holds when it is pinned.
    SystemProcess realProcess(std::int32_t pid)
    {
        for (const SystemProcess& process : m_scanner.snapshot())
            if (process.pid == pid) {
                // Identity fields stay as the system gives them; only the parent and the memory
                // are changed, so that the child passes for an orphan and is too large to be
                // dormant.
                SystemProcess copy = process;
                copy.parentPID = 1;  // an orphan for the scan
                copy.ramBytes = kBusyRam;
                return copy;
            }
        // Records the failure without stopping the test, which continues with an empty process.
        ADD_FAILURE() << "no process " << pid;
        return {};
    }

    // Declared before m_defaults, which builds its path from this folder. The settings thus live
    // in a temporary place and the user's own are not touched.
    QTemporaryDir m_folder;
    Defaults m_defaults{Defaults::kStandardSuite, m_folder.path().toStdString() + "/config"};
    // Must come before the scanner and the model, which receive it when they are built.
    ManualClock m_clock;
    ProcessScanner m_scanner{SystemRoots{}, m_clock};
    std::shared_ptr<ProbeScript> m_script = std::make_shared<ProbeScript>();
    std::shared_ptr<FakeProcessSignals> m_signals = std::make_shared<FakeProcessSignals>();
    std::shared_ptr<FakeDesktopWindows> m_windows = std::make_shared<FakeDesktopWindows>();
    FakeSession m_session;
    // Guards the two lists below, which load() replaces and reading() copies.
    std::mutex m_mutex;
    std::vector<SystemProcess> m_processes;
    std::vector<RunningApplication> m_applications;
    std::unique_ptr<ProcessViewModel> m_model;
    std::unique_ptr<V5LightenScan> m_flow;
    std::vector<std::unique_ptr<QProcess>> m_children;

private:
    ProcessReading reading()
    {
        std::scoped_lock lock(m_mutex);
        return ProcessReading{m_processes, m_applications};
    }
};

// One of each family: an orphan, a helper left behind, a quiet program, an update checker.
std::vector<SystemProcess> fourFamilies()
{
    // quietd needs three polls to become dormant. Loaded with a single poll, the list yields no
    // dormant candidate, which some tests rely on.
    return {proc(101, "zorglub", 1), proc(102, "acmehelper", 999), proc(103, "quietd", 999, kIdleRam),
            proc(104, "fooupdate", 999)};
}

// A set is sorted, so these ids come out in alphabetical order and not in the order of the
// candidates.
QStringList ids(const std::set<QString>& set) { return QStringList(set.begin(), set.end()); }
}  // namespace

TEST_F(Lighten, ANewFlowIsIdleWithDormancyAssumed)
{
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::idle));
    // Before any scan the flow takes dormancy as known, so an idle view does not claim that it is
    // too early to conclude.
    EXPECT_TRUE(flow().dormancyEstablished());
    EXPECT_FALSE(flow().result() || flow().report() || flow().observationProgress());
    EXPECT_TRUE(flow().selection().empty());
}

TEST_F(Lighten, AnEmptyListStillObservesThreeSecondsAndEndsWithNothingTicked)
{
    load({});
    flow().scan(*m_model);
    // The phase changes inside scan() itself, before any background work has run.
    EXPECT_EQ(flow().phase(), V5LightenPhase::scanning(V5LightenStep::inventory));
    // One poll is less than the three that dormancy needs, so the flow must now say it is not
    // established.
    EXPECT_FALSE(flow().dormancyEstablished());
    settle();
    EXPECT_EQ(flow().phase(), V5LightenPhase::scanning(V5LightenStep::observation));
    // 2.9 seconds must not be enough; the next 0.1 completes the 3-second window.
    advance(2.9s);
    EXPECT_EQ(flow().phase(), V5LightenPhase::scanning(V5LightenStep::observation));
    advance(0.1s);
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::results));
    ASSERT_TRUE(flow().result());
    EXPECT_TRUE(flow().result()->candidates.empty());
    EXPECT_TRUE(flow().result()->networkMeasured);
    EXPECT_TRUE(flow().selection().empty());
    // Comparing with one-element lists shows that each measure ran once, not merely with the right
    // value.
    EXPECT_EQ(m_script->diskThresholds, std::vector<std::uint64_t>{65'536});
    EXPECT_EQ(m_script->networkIntervals, std::vector<int>{3});
}

TEST_F(Lighten, ProgressStepsEveryEightyMillisecondsThenGoes)
{
    load({});
    flow().scan(*m_model);
    EXPECT_FALSE(flow().observationProgress());
    settle();
    EXPECT_EQ(flow().observationProgress(), 0.0);
    advance(0.08s);
    ASSERT_TRUE(flow().observationProgress());
    EXPECT_NEAR(*flow().observationProgress(), 0.08 / 3, 1e-9);
    // 0.12 seconds have passed, but the last tick was at 0.08 and the next is due at 0.16, so the
    // figure stays.
    advance(0.04s);  // between two ticks nothing moves
    EXPECT_NEAR(*flow().observationProgress(), 0.08 / 3, 1e-9);
    advance(0.04s);
    EXPECT_NEAR(*flow().observationProgress(), 0.16 / 3, 1e-9);
    advance(1.5s);
    // 0.16 + 1.5 = 1.66 seconds. A long jump gives the true share elapsed, neither one 0.08 step
    // more nor a multiple of 0.08.
    EXPECT_NEAR(*flow().observationProgress(), 1.66 / 3, 1e-9) << "the share of the window elapsed";
    advance(1.3s);
    // 1.66 + 1.3 = 2.96 seconds, the last point before the end; 0.04 more closes the window and
    // the progress disappears rather than showing 1.
    EXPECT_NEAR(*flow().observationProgress(), 2.96 / 3, 1e-9);
    EXPECT_EQ(flow().phase(), V5LightenPhase::scanning(V5LightenStep::observation));
    advance(0.04s);
    EXPECT_FALSE(flow().observationProgress());
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::results));
}

TEST_F(Lighten, DismissingWhileObservingPublishesNoResult)
{
    load(fourFamilies());
    flow().scan(*m_model);
    settle();
    advance(1s);
    flow().dismiss();
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::idle));
    EXPECT_FALSE(flow().observationProgress());
    // Goes past the moment the dropped observation would have ended, so a late answer would show
    // up here.
    advance(3s);
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::idle));
    EXPECT_FALSE(flow().result());
    EXPECT_FALSE(flow().observationProgress());

    scanToResults();
    // One set for the dismissed scan and one for this one: an interrupted measure is not taken up
    // again.
    EXPECT_EQ(m_script->sets, 2) << "a new scan measures with probes of its own";
    EXPECT_TRUE(flow().result());
}

TEST_F(Lighten, AProcessListGoneMidScanPublishesNothing)
{
    load(fourFamilies());
    flow().scan(*m_model);
    settle();
    // Shut down and destroyed while the flow is still observing. The flow has to notice this when
    // its window ends, drop the scan and return to idle.
    m_model->shutdown();
    m_model.reset();
    advance(3s);
    EXPECT_FALSE(flow().result());
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::idle));
}

TEST_F(Lighten, OrphansAndLeftoversStartTickedDormantAndUpdatersDoNot)
{
    load(fourFamilies(), {}, 3);
    // Checks the setup first: the other three weigh 20,000,000 bytes and must not be dormant, or
    // the categories below would mean something else.
    ASSERT_EQ(m_model->dormantPIDs(), PidSet{103});
    scanToResults();
    EXPECT_TRUE(flow().dormancyEstablished());
    ASSERT_TRUE(flow().result());
    QStringList categories;
    // The figure after each name is the numeric value of its category, so the line checks both the
    // sorting into families and the order.
    for (const SafeToCloseCandidate& c : flow().result()->candidates)
        categories << c.group.displayName + u':' + QString::number(static_cast<int>(c.category));
    EXPECT_EQ(categories, (QStringList{u"zorglub:0"_s, u"acmehelper:1"_s, u"quietd:2"_s, u"fooupdate:3"_s}));
    EXPECT_EQ(ids(flow().selection()), (QStringList{u"orphan_acmehelper"_s, u"orphan_zorglub"_s}));
    // The two ticked programs weigh 20,000,000 bytes each, so 40,000,000 in all; the unticked ones
    // add nothing.
    EXPECT_EQ(flow().selectedBytes(), 2 * kBusyRam);
}

// A window, the clipboard, a media player or a child of its own keep a quiet orphan out of the results.
TEST_F(Lighten, AProgramSomeoneStillUsesIsNeverOffered)
{
    load({proc(111, "windowed", 1), proc(112, "clipkeeper", 1), proc(113, "runner", 1), proc(114, "job", 113),
          proc(115, "zorglub", 1), proc(116, "lecteur", 1)});
    // One use for each program: 111 has a window, 112 owns a selection, 116 is a player, and 113
    // is kept by its child 114. zorglub has none of these and proves that the scan still offers
    // something.
    m_session.addWindow(111);
    m_session.addSelectionOwner(112);
    m_session.addPlayer(116);
    scanToResults();
    ASSERT_TRUE(flow().result());
    QStringList offered;
    for (const SafeToCloseCandidate& c : flow().result()->candidates) offered << c.group.displayName;
    EXPECT_EQ(offered, QStringList{u"zorglub"_s});
    EXPECT_EQ(ids(flow().selection()), QStringList{u"orphan_zorglub"_s});
}

// What could not be read holds back what it could concern, and nothing is ticked: the network, the display, the
// players.
TEST_F(Lighten, AFactThatCannotBeReadTicksNothing)
{
    const struct {
        const char* what;
        // Breaks one source. It gets both the session and the script, as the network is scripted
        // in one and the display and players in the other.
        std::function<void(FakeSession&, ProbeScript&)> fail;
        QStringList offered;
    } cases[] = {
        {"the network", [](FakeSession&, ProbeScript& s) { s.networkMeasurable = false; }, {u"zorglub"_s}},
        {"the display", [](FakeSession& f, ProbeScript&) { f.setDisplayReadable(false); }, {u"zorglub"_s}},
        {"the players", [](FakeSession& f, ProbeScript&) { f.setPlayersReadable(false); }, {u"zorglub"_s}},
    };
    for (const auto& c : cases) {
        // Dropped so that the next flow() takes its readers from the new session assigned below.
        m_flow.reset();
        m_session = FakeSession();
        m_session.addWindow(111);
        {
            std::scoped_lock lock(m_script->mutex);
            // The script is shared by all the cases, so the network failure of the first one has
            // to be undone by hand.
            m_script->networkMeasurable = true;
        }
        // Connected to the display: a window it may hold is unknown when the display cannot be read.
        load({proc(111, "windowed", 1), proc(115, "zorglub", 1)});
        // A first scan with all facts readable shows that zorglub would be ticked. Without it, an
        // empty selection after the failure would prove nothing.
        scanToResults();
        ASSERT_TRUE(flow().result()) << c.what;
        EXPECT_EQ(ids(flow().selection()), QStringList{u"orphan_zorglub"_s}) << "read, it is ticked: " << c.what;
        flow().dismiss();
        {
            std::scoped_lock lock(m_script->mutex);
            c.fail(m_session, *m_script);
        }
        scanToResults();
        ASSERT_TRUE(flow().result()) << c.what;
        QStringList offered;
        for (const SafeToCloseCandidate& candidate : flow().result()->candidates)
            offered << candidate.group.displayName;
        // The program itself is still offered; what the unread fact takes away is the tick. The
        // windowed one stays out in each case, even when its window cannot be read.
        EXPECT_EQ(offered, c.offered) << c.what;
        EXPECT_TRUE(flow().selection().empty()) << c.what;
    }
}

TEST_F(Lighten, TheGuardGoesStraightToConfirmationOnlyWithATick)
{
    m_defaults.setBool(V5LightenScan::kGuardKey, true);
    load(fourFamilies(), {}, 3);
    scanToResults();
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::confirming));

    flow().dismiss();
    // A dormant program and an updater are found but not ticked, so there is nothing to confirm
    // and the flow stops at the results despite the guard.
    load({proc(103, "quietd", 999, kIdleRam), proc(104, "fooupdate", 999)}, {}, 3);
    scanToResults();
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::results));
    EXPECT_EQ(flow().result()->candidates.size(), 2u);

    // The flow object is the same, so the setting must be read at each scan and not kept from its
    // creation.
    m_defaults.setBool(V5LightenScan::kGuardKey, false);
    flow().dismiss();
    load(fourFamilies(), {}, 3);
    scanToResults();
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::results));
}

TEST_F(Lighten, KnownNormalNamesAreReadLeniently)
{
    EXPECT_TRUE(V5LightenScan::knownNormalNames(m_defaults).empty());
    m_defaults.setString(V5LightenScan::kKnownNormalKey, "zorglub");
    EXPECT_TRUE(V5LightenScan::knownNormalNames(m_defaults).empty()) << "not an array";
    // Entries that are not strings are skipped without losing the others, and names are put in
    // lower case, so "Zorglub" matches the process zorglub.
    m_defaults.setValue(V5LightenScan::kKnownNormalKey, nlohmann::json::array({"Zorglub", 7, true, "fooupdate"}));
    EXPECT_EQ(V5LightenScan::knownNormalNames(m_defaults), (std::set<std::string>{"fooupdate", "zorglub"}));

    load(fourFamilies());
    scanToResults();
    QStringList names;
    for (const SafeToCloseCandidate& c : flow().result()->candidates) names << c.group.displayName;
    // The setting removes zorglub and fooupdate, and quietd is not dormant after a single poll,
    // which leaves one candidate.
    EXPECT_EQ(names, (QStringList{u"acmehelper"_s}));
}

TEST_F(Lighten, NoScanStartsWhileScanningOrClosingAndAScanClearsTheReport)
{
    load(fourFamilies());
    flow().scan(*m_model);
    settle();
    // Ignored while the first scan runs: neither the phase nor the number of probe sets changes.
    flow().scan(*m_model);
    EXPECT_EQ(flow().phase(), V5LightenPhase::scanning(V5LightenStep::observation));
    EXPECT_EQ(m_script->sets, 1);
    advance(3s);
    ASSERT_EQ(flow().phase(), V5LightenPhase::of(Kind::results));

    fresh({});  // everything has left since the scan
    flow().closeSelected(*m_model);
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::closing));
    // A scan asked for during the close must not replace it, or its report would be lost.
    flow().scan(*m_model);
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::closing));
    settle();
    // The re-check before closing watches for 1 second, shorter than the 3 of a scan.
    advance(1s);
    ASSERT_EQ(flow().phase(), V5LightenPhase::of(Kind::report));
    ASSERT_TRUE(flow().report());
    // The names follow the candidates, not the alphabetical order of the selection. The dormant
    // and updater families are absent because they were not ticked.
    EXPECT_EQ(flow().report()->alreadyGone, (std::vector<QString>{u"zorglub"_s, u"acmehelper"_s}));

    flow().scan(*m_model);
    EXPECT_EQ(flow().phase(), V5LightenPhase::scanning(V5LightenStep::inventory));
    EXPECT_FALSE(flow().report());
    EXPECT_FALSE(flow().result());
    EXPECT_TRUE(flow().selection().empty());
}

TEST_F(Lighten, TicksToggleSelectAllAndConfirmation)
{
    // Ticks are plain ids, accepted without a result and without checking that a candidate has
    // them.
    flow().toggle(u"a"_s);
    flow().toggle(u"b"_s);
    flow().toggle(u"a"_s);
    EXPECT_EQ(ids(flow().selection()), QStringList{u"b"_s});
    flow().toggle(u"b"_s);
    EXPECT_TRUE(flow().selection().empty());

    flow().askConfirmation();
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::idle)) << "nothing ticked";

    flow().toggle(u"nobody"_s);
    // selectAll() replaces the selection by the ids of the result. With no result that leaves it
    // empty, and the earlier tick is dropped.
    flow().selectAll();
    EXPECT_TRUE(flow().selection().empty()) << "no result: nothing to tick";

    load(fourFamilies(), {}, 3);
    scanToResults();
    flow().toggle(u"nobody"_s);
    flow().selectAll();
    // Four and not five: the unknown id was replaced along with the rest.
    EXPECT_EQ(flow().selection().size(), 4u);

    flow().dismiss();
    scanToResults();
    flow().setPhase(V5LightenPhase::of(Kind::results));
    std::set<QString> unmatched{u"nobody"_s};
    // A copy, because toggle() changes the flow's selection while the loop goes through these ids.
    const std::set<QString> ticked = flow().selection();
    for (const QString& id : ticked) flow().toggle(id);
    flow().toggle(u"nobody"_s);
    EXPECT_EQ(flow().selection(), unmatched);
    EXPECT_EQ(flow().selectedBytes(), 0u);
    EXPECT_TRUE(flow().selectedCandidates().empty());
    // Asking for confirmation looks at the ticks alone, so an unknown id gets through; the close
    // then needs a matching candidate and leaves the phase alone without one.
    flow().askConfirmation();
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::confirming));
    flow().closeSelected(*m_model);
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::confirming)) << "no candidate: no close";
}

TEST_F(Lighten, ACandidateActiveOrFrontmostAtTheCloseIsSpared)
{
    // An application with no window of its own in the list, small enough to become dormant after
    // three polls and so be offered.
    const RunningApplication syncer{.processIdentifier = 201,
                                    .bundleIdentifier = u"org.example.Syncer.desktop"_s,
                                    .localizedName = u"Syncer"_s,
                                    .isRegular = false};
    std::vector<SystemProcess> processes = fourFamilies();
    processes.push_back(proc(201, "syncer", 999, kIdleRam));
    load(processes, {syncer}, 3);
    scanToResults();
    ASSERT_EQ(flow().result()->candidates.size(), 5u);
    flow().selectAll();

    fresh(processes);
    {
        std::scoped_lock lock(m_script->mutex);
        // Set after the scan, so that the activity is seen by the re-check alone and the five
        // programs have already been offered.
        m_script->diskActive = {101};
        m_script->networkMeasurable = true;
        m_script->networkActive = {104};
        m_script->applications = {syncer};
    }
    m_signals->refuse(102);
    m_signals->refuse(103);
    m_windows->setActive(201);
    flow().closeSelected(*m_model);
    settle();
    advance(1s);
    // Each group waits its own 1.5 seconds, even when its signal was refused, and the second wait
    // starts after the first has ended.
    advance(1.5s);  // the two refused groups, one after the other
    advance(1.5s);
    ASSERT_EQ(flow().phase(), V5LightenPhase::of(Kind::report));
    const CloseReport& report = *flow().report();
    std::vector<CloseReport::Failed> expected{{u"zorglub"_s, CloseFailureReason::becameActive, SpareReason::working},
                                              {u"acmehelper"_s, CloseFailureReason::permissionDenied},
                                              {u"quietd"_s, CloseFailureReason::permissionDenied},
                                              {u"fooupdate"_s, CloseFailureReason::becameActive, SpareReason::working},
                                              {u"Syncer"_s, CloseFailureReason::becameActive, SpareReason::frontmost}};
    // Both lists are sorted by name, so the test does not depend on the order in which groups were
    // handled.
    std::sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<CloseReport::Failed> failed = report.failed;
    std::sort(failed.begin(), failed.end(), [&](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_EQ(failed, expected);
    EXPECT_TRUE(report.closed.empty());
    // The last entries belong to the re-check: a network interval of 1 second where a scan asks
    // for 3.
    EXPECT_EQ(m_script->networkIntervals.back(), 1);
    EXPECT_EQ(m_script->networkThresholds.back(), 4096u);
    EXPECT_EQ(m_script->diskThresholds.back(), 65'536u);
    EXPECT_EQ(m_signals->terminations(101), 0);
    EXPECT_EQ(m_signals->terminations(104), 0);
    // The frontmost application is spared before anything is sent, so its window gets no request
    // either.
    EXPECT_TRUE(m_windows->closeRequests().empty());
}

TEST_F(Lighten, GroupsCloseOneAtATimeWithTheirScanTimeMemory)
{
    const std::int32_t first = spawn(u"exec sleep 120"_s, "sleep");
    const std::int32_t second = spawn(u"exec sleep 121"_s, "sleep");
    SystemProcess a = realProcess(first), b = realProcess(second);
    // Both children are called sleep and would form a single group; separate names are what gives
    // two candidates.
    a.name = "alpha";  // two name groups; the fresh reading shows the real names
    b.name = "bravo";
    load({a, b});
    scanToResults();
    ASSERT_EQ(flow().result()->candidates.size(), 2u);
    ASSERT_EQ(flow().selection().size(), 2u);
    // Copied, so that the scan's figures are still at hand after the close.
    const std::vector<SafeToCloseCandidate> candidates = flow().result()->candidates;

    SystemProcess freshA = realProcess(first), freshB = realProcess(second);
    freshA.name = "alpha";
    freshB.name = "bravo";
    freshA.ramBytes = freshB.ramBytes = 1;  // the report keeps the scan's figures
    fresh({freshA, freshB});
    // Candidates come by their memory: the first one closed may be either child.
    const std::int32_t closedFirst = candidates[0].group.children.front().pid;
    const std::int32_t closedSecond = closedFirst == first ? second : first;
    // The children are stored in the order they were spawned: first at 0, second at 1.
    const auto child = [&](std::int32_t pid) { return m_children[pid == first ? 0 : 1].get(); };
    flow().closeSelected(*m_model);
    settle();
    advance(1s);
    EXPECT_EQ(m_signals->terminations(closedFirst), 1);
    EXPECT_EQ(m_signals->terminations(closedSecond), 0) << "the next group waits for the first to be done";
    // The hand-moved clock does not make a real process end. This wait also collects the child, so
    // that its pid is gone when the flow looks again.
    EXPECT_TRUE(child(closedFirst)->waitForFinished(5000));  // the signal takes real time to end it
    advance(1.5s);
    EXPECT_EQ(m_signals->terminations(closedSecond), 1);
    EXPECT_TRUE(child(closedSecond)->waitForFinished(5000));
    advance(1.5s);
    ASSERT_EQ(flow().phase(), V5LightenPhase::of(Kind::report));
    // The figures of the scan: the memory each group's processes had of their own then.
    std::vector<CloseReport::Closed> scanned;
    // The expected sizes are those of the scan, while the fresh reading said 1 byte: a report
    // built from the re-check would fail here.
    for (const SafeToCloseCandidate& candidate : candidates)
        scanned.push_back({candidate.group.displayName, candidate.ramBytes});
    EXPECT_EQ(flow().report()->closed, scanned);
    for (const CloseReport::Closed& closed : scanned) EXPECT_LT(closed.ramBytes, kBusyRam) << "not the resident size";
    EXPECT_TRUE(flow().report()->failed.empty());
}

TEST_F(Lighten, AnApplicationGetsOneRequestThroughItsWindowAndNoSignal)
{
    const std::int32_t main = spawn(u"exec sleep 122"_s, "sleep");
    const std::int32_t helper = spawn(u"exec sleep 123"_s, "sleep");
    const RunningApplication app{.processIdentifier = main,
                                 .bundleIdentifier = u"org.example.Tray.desktop"_s,
                                 .localizedName = u"Tray"_s,
                                 .isRegular = false};
    SystemProcess mainProcess = realProcess(main), helperProcess = realProcess(helper);
    // Small enough for both to be dormant after three polls. The helper's parent is the
    // application, so the two make one candidate instead of two.
    mainProcess.ramBytes = helperProcess.ramBytes = kIdleRam;
    helperProcess.parentPID = main;
    load({mainProcess, helperProcess}, {app}, 3);
    scanToResults();
    ASSERT_EQ(flow().result()->candidates.size(), 1u);
    EXPECT_EQ(flow().result()->candidates[0].category, SafeToCloseCategory::dormant);
    // Dormant programs do not start ticked, so the tick has to be asked for.
    flow().selectAll();

    // The desktop learns of the window after the scan, so that the close goes through it and not
    // through a signal.
    m_windows->addWindow(main);
    fresh({mainProcess, helperProcess});
    flow().closeSelected(*m_model);
    settle();
    advance(1s);
    advance(1.5s);
    ASSERT_EQ(flow().phase(), V5LightenPhase::of(Kind::report));
    ASSERT_EQ(m_windows->closeRequests().size(), 1u);
    // One request carries the pids of the whole group, and the next check shows that the helper
    // gets no signal of its own.
    EXPECT_EQ(m_windows->closeRequests()[0], (std::unordered_set<std::int32_t>{main, helper}));
    EXPECT_EQ(m_signals->totalTerminations(), 0);
    // The fake window list records the request and ends nothing, so the application is still
    // running when the wait is over.
    EXPECT_EQ(flow().report()->failed, (std::vector<CloseReport::Failed>{{u"Tray"_s, CloseFailureReason::stillAlive}}))
        << "the request went out, and it still runs";
}

TEST_F(Lighten, SurvivorsAreStillAliveOrRefused)
{
    // An ignored signal stays ignored across exec, so this sleep outlives SIGTERM. The destructor
    // has to kill it.
    const std::int32_t stubborn = spawn(u"trap '' TERM; exec sleep 124"_s, "sleep");
    SystemProcess survivor = realProcess(stubborn);
    survivor.name = "stubborn";
    SystemProcess foreign = proc(424242, "foreign", 1);  // the fake layer refuses it and it never ends
    load({survivor, foreign});
    scanToResults();
    ASSERT_EQ(flow().selection().size(), 2u);
    fresh({survivor, foreign});
    flow().closeSelected(*m_model);
    settle();
    advance(1s);
    // One wait of 1.5 seconds for each of the two groups, after the second spent on the re-check.
    advance(1.5s);
    advance(1.5s);
    ASSERT_EQ(flow().phase(), V5LightenPhase::of(Kind::report));
    EXPECT_EQ(m_signals->terminations(stubborn), 1) << "one SIGTERM, never a stronger signal";
    std::vector<CloseReport::Failed> failed = flow().report()->failed;
    std::sort(failed.begin(), failed.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
    EXPECT_EQ(failed, (std::vector<CloseReport::Failed>{{u"foreign"_s, CloseFailureReason::permissionDenied},
                                                        {u"stubborn"_s, CloseFailureReason::stillAlive}}));
}

TEST_F(Lighten, DismissingAfterTheFirstSignalSendsNothingMore)
{
    std::vector<SystemProcess> processes;
    std::vector<std::int32_t> pids;
    for (const std::string name : {"alpha", "bravo", "charlie"}) {
        pids.push_back(spawn(u"exec sleep 125"_s, "sleep"));
        processes.push_back(realProcess(pids.back()));
        // One name each, or the three sleeps would be grouped and closed together.
        processes.back().name = name;
    }
    load(processes);
    scanToResults();
    ASSERT_EQ(flow().selection().size(), 3u);
    fresh(processes);
    flow().closeSelected(*m_model);
    settle();
    advance(1s);
    // The candidates come by their memory: whichever is first, it alone has been asked.
    const auto signalled = [&] {
        return m_signals->terminations(pids[0]) + m_signals->terminations(pids[1]) + m_signals->terminations(pids[2]);
    };
    ASSERT_EQ(signalled(), 1);
    // Comes during the wait after the first signal, when two groups have not been asked yet.
    flow().dismiss();
    // Three waits would have been enough for all three groups, so a count still at 1 shows that
    // the rest was dropped and not just delayed.
    advance(1.5s);
    advance(1.5s);
    advance(1.5s);
    EXPECT_EQ(signalled(), 1);
    EXPECT_EQ(flow().phase(), V5LightenPhase::of(Kind::idle));
    EXPECT_FALSE(flow().report());
}

TEST_F(Lighten, AChildBusyThroughTheWindowIsActiveAtAFirstClose)
{
    // Built from this project's binary folder; the child keeps a processor busy for the re-check
    // to measure.
    const std::int32_t busy =
        spawn(u"exec \""_s + QString::fromUtf8(ORVANEL_BIN_DIR) + u"/process-burner\" 1 100 30"_s, "process-burner");
    SystemProcess quiet = realProcess(busy);
    quiet.cpuPercent = 0;  // quiet when the list was read
    load({quiet});

    // This machine's samplers: a new set per pass, whose first reading opens the re-check window.
    LightenSources real = sources();
    // Replaces the scripted probes with ones that read this machine, so fresh() is not needed. The
    // signals are still the fake layer's.
    real.newProbes = [] { return std::make_shared<MachineActivityProbes>(); };
    // Set directly, so that flow() returns this one and does not build a flow with the scripted
    // probes.
    m_flow = std::make_unique<V5LightenScan>(real, m_clock, m_defaults);
    scanToResults();
    ASSERT_EQ(flow().selection().size(), 1u);
    flow().closeSelected(*m_model);
    settle();
    // The hand-moved clock opens and closes the window, but processor time builds up only in real
    // time; without this pause the two readings could show no work.
    QThread::msleep(300);  // real processor time for the window's closing reading to measure
    advance(1s);
    ASSERT_EQ(flow().phase(), V5LightenPhase::of(Kind::report));
    EXPECT_EQ(flow().report()->failed,
              (std::vector<CloseReport::Failed>{
                  {u"process-burner"_s, CloseFailureReason::becameActive, SpareReason::working}}));
    // The child was allowed to receive signals, so a count of 0 means that none was sent, not that
    // one was refused.
    EXPECT_EQ(m_signals->terminations(busy), 0);
}
