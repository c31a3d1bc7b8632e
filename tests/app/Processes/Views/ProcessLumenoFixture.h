/*
 * Builds the process page's state on a real ProcessViewModel while everything around it answers
 * from a script. A test stores a reading with read(), lets the model take it with poll(), and
 * looks at the object that state() builds on first use. ScriptedProbes answer from one shared
 * ProbeScript, which also records how they were called. Work crosses the thread pool, the model's
 * queues and the Qt event loop, so settle() has to run before results are checked. The clock moves
 * just when a test moves it, through advance() or poll().
 */
#pragma once
// The first-generation process page's state over the real process model, a scripted reading, scripted activity
// probes, the fake desktop and signal layers and a clock moved by hand.

#include "Processes/ProcessViewModel.h"
#include "Processes/Views/ProcessLumenoState.h"

#include "AI/AISurfaceRegistry.h"
#include "Defaults/Defaults.h"
#include "Desktop/ApplicationLauncher.h"
#include "FakeDesktopWindows.h"
#include "FakeProcessSignals.h"
#include "FakeSession.h"
#include "Proc/ProcessTable.h"
#include "ManualClock.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
// What the page's own samplers answer, and what they were asked. Thread-safe.
struct ProbeScript {
    // Guards the fields below. The probe methods take it for their whole body, so a test that
    // changes or reads a field while work may be running has to take it too.
    std::mutex mutex;
    bool networkMeasurable = false;
    PidSet networkActive;
    PidSet diskActive;
    std::vector<SystemProcess> snapshot;  // every fresh reading
    std::vector<RunningApplication> applications;
    int networkWindows = 0, diskWindows = 0, snapshots = 0;
    std::vector<std::uint64_t> networkThresholds, diskThresholds;
    std::vector<std::int32_t> diskPids;  // the ids the last disk window began on
    // While held, the network window does not answer (a slow measuring tool).
    bool networkHeld = false;
    // Clearing networkHeld is not enough to free a waiting window: the flag is cleared under the
    // mutex, then this is notified. Until then the pool thread stays blocked, and settle() would
    // wait on it without end.
    std::condition_variable networkReleased;
};

// Holds no answers of its own. Several instances made by newProbes share one script, so the window
// counts and threshold lists add up across them.
class ScriptedProbes final : public ActivityProbes {
public:
    explicit ScriptedProbes(std::shared_ptr<ProbeScript> script) : m_script(std::move(script)) {}
    bool beginNetwork(int) override
    {
        // A unique_lock, since the wait below must give the mutex back while it sleeps; otherwise
        // the test could not take it to clear networkHeld.
        std::unique_lock lock(m_script->mutex);
        // Counted before the wait, so a test can see that a window has begun while it is still
        // held.
        ++m_script->networkWindows;
        m_script->networkReleased.wait(lock, [this] { return !m_script->networkHeld; });
        return m_script->networkMeasurable;
    }
    NetworkActivityResult finishNetwork(std::uint64_t threshold) override
    {
        std::scoped_lock lock(m_script->mutex);
        m_script->networkThresholds.push_back(threshold);
        return {m_script->networkActive, true};
    }
    void beginDisk(const std::vector<std::int32_t>& pids) override
    {
        std::scoped_lock lock(m_script->mutex);
        ++m_script->diskWindows;
        m_script->diskPids = pids;
    }
    // The ids passed here are ignored; those to check are the ones beginDisk stored in diskPids.
    PidSet finishDisk(const std::vector<std::int32_t>&, std::uint64_t threshold) override
    {
        std::scoped_lock lock(m_script->mutex);
        m_script->diskThresholds.push_back(threshold);
        return m_script->diskActive;
    }
    std::vector<SystemProcess> snapshot() override
    {
        std::scoped_lock lock(m_script->mutex);
        ++m_script->snapshots;
        return m_script->snapshot;
    }
    std::vector<RunningApplication> runningApplications() override
    {
        std::scoped_lock lock(m_script->mutex);
        return m_script->applications;
    }

private:
    std::shared_ptr<ProbeScript> m_script;
};

// Given to both the model and the page's state, so the two sort processes alike. Its user id
// equals kSessionUid and the owner set by worker().
const SystemProcessRule kRule{.userUid = 1000, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/lib/"}};
constexpr std::uint32_t kSessionUid = 1000;

[[maybe_unused]] SystemProcess worker(std::int32_t pid, std::string name, double cpu, std::int32_t parent = 1)
{
    return SystemProcess{.pid = pid,
                         .name = std::move(name),
                         .path = "/home/ana/bin/outil",
                         .cpuPercent = cpu,
                         .ramBytes = 50'000'000,
                         .ownerUID = 1000,
                         .ownerName = "ana",
                         .parentPID = parent};
}

// The name is the part before the last dot: "org.example.Atelier.desktop" gives "Atelier". An id
// without a dot gives an empty name.
[[maybe_unused]] RunningApplication application(std::int32_t pid, const QString& id, bool isRegular = true)
{
    return RunningApplication{.processIdentifier = pid,
                              .bundleIdentifier = id,
                              .localizedName = id.section(u'.', -2, -2),
                              .bundleURL = std::filesystem::path("/usr/share/applications") / id.toStdString(),
                              .isRegular = isRegular};
}

// A process of the test as read from the kernel, owned by the session's user.
[[maybe_unused]] SystemProcess identified(qint64 pid, double cpu = 0)
{
    const std::optional<ProcessRecord> record = ProcessTable(SystemRoots{}).read(static_cast<std::int32_t>(pid));
    // A pid that cannot be read gives a default SystemProcess rather than a failure, so the
    // mistake shows up later, in the test's own checks.
    if (!record) return {};
    // The pid, name, path and start time are the kernel's, so they match a live process; the
    // owner, memory and parent are fixed whatever account runs the test.
    return SystemProcess{.pid = record->pid,
                         .name = record->name,
                         .path = record->path,
                         .cpuPercent = cpu,
                         .ramBytes = 4096,
                         .ownerUID = 1000,
                         .ownerName = "ana",
                         .startTime = Date::fromUnix(static_cast<double>(record->startUnixSeconds)),
                         .parentPID = 1};
}

class RecordingLauncher final : public ApplicationLauncher {
public:
    bool openWith(const QString&, const QStringList&) override { return false; }
    std::optional<ApplicationChoice> entryFor(const QString&) override { return std::nullopt; }
    std::vector<ApplicationChoice> applicationsFor(const QString&) override { return {}; }
    bool launch(const QString& applicationId, const QStringList& paths) override
    {
        launches.push_back(applicationId);
        // A non-fatal check: with unexpected paths the test fails, yet the launch is still
        // recorded and reported as done.
        EXPECT_TRUE(paths.isEmpty());
        return true;
    }
    QStringList launches;
};

class ProcessLumeno : public testing::Test {
protected:
    ProcessLumeno()
        : m_model(ProcessViewSources{.read =
                                         [this] {
                                             // The model may read from one of its work queues
                                             // while the test calls read(), so the reading is
                                             // copied out under the lock.
                                             std::scoped_lock lock(m_mutex);
                                             return m_reading;
                                         },
                                     .purge = {},
                                     .readGrants = {},
                                     .processSignals = m_signals,
                                     .windows = m_windows},
                  m_clock, kRule)
    {}
    ~ProcessLumeno() override
    {
        // The state goes first because it holds plain pointers to the model, clock, defaults and
        // launcher. Settling then lets work already queued finish while those still exist, and the
        // model shuts down last.
        m_state.reset();
        settle();
        m_model.shutdown();
    }

    ProcessLumenoState& state()
    {
        // Built on first use, so a test can prepare the script, the session and m_background
        // beforehand. m_reduceMotion is looked up at each call and can change later.
        if (!m_state)
            m_state = std::make_unique<ProcessLumenoState>(ProcessLumenoState::Setup{
                .model = &m_model,
                .defaults = &m_defaults,
                .clock = &m_clock,
                .surfaces = &m_surfaces,
                .sources = LightenSources{.newProbes =
                                              [script = m_script] { return std::make_shared<ScriptedProbes>(script); },
                                          .processSignals = m_signals,
                                          .windows = m_windows,
                                          .rule = kRule,
                                          .sessionUid = kSessionUid,
                                          .session = m_session.readers()},
                .launcher = &m_launcher,
                .reduceMotion = [this] { return m_reduceMotion; },
                .background = m_background,
                .userName = "ana"});
        return *m_state;
    }
    // Replaces the whole reading but tells nobody: the model sees it at its next read, for
    // instance through poll().
    void read(std::vector<SystemProcess> processes, std::vector<RunningApplication> applications = {},
              bool applicationsKnown = true)
    {
        std::scoped_lock lock(m_mutex);
        m_reading = ProcessReading{.processes = std::move(processes),
                                   .runningApps = std::move(applications),
                                   .applicationsKnown = applicationsKnown};
    }
    void settle()
    {
        // One round may not be enough: a pool job can post an event whose handler starts another
        // job. Repeating the three steps lets such a chain run on, up to six rounds.
        for (int round = 0; round < 6; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            m_model.drainWorkQueues();
            QCoreApplication::sendPostedEvents();
        }
    }
    // Moves time without ticking the model, so no new reading is asked for here; poll() does that.
    void advance(std::chrono::duration<double> by)
    {
        m_clock.advance(by);
        settle();
    }
    // The model's next reading, 3 s on: its own timer runs on real time, so the test moves it.
    void poll()
    {
        advance(3s);
        // Ticked after the clock has moved, so the model finds 3 s gone by since the last reading.
        m_model.tick();
        settle();
    }
    static QStringList ids(const std::vector<ProcessGroup>& groups)
    {
        QStringList list;
        for (const ProcessGroup& group : groups) list << group.id;
        return list;
    }

    ManualClock m_clock;
    std::shared_ptr<ProbeScript> m_script = std::make_shared<ProbeScript>();
    std::shared_ptr<FakeProcessSignals> m_signals = std::make_shared<FakeProcessSignals>();
    std::shared_ptr<FakeDesktopWindows> m_windows = std::make_shared<FakeDesktopWindows>();
    FakeSession m_session;
    std::mutex m_mutex;
    ProcessReading m_reading;
    // Declared after the clock, signals, windows, mutex and reading that its constructor takes or
    // its read closure uses. Members are built in this order and destroyed in reverse, so moving
    // it up would break both ends.
    ProcessViewModel m_model;
    // Must stay above m_defaults, whose initializer takes its path; the folder is then removed
    // after the defaults are gone.
    QTemporaryDir m_folder;
    Defaults m_defaults{Defaults::kStandardSuite, m_folder.path().toStdString() + "/config"};
    AISurfaceRegistry m_surfaces;
    RecordingLauncher m_launcher;
    bool m_reduceMotion = false;
    // Where the state runs its work off the main thread; empty for the thread pool.
    std::function<void(std::function<void()>)> m_background;
    std::unique_ptr<ProcessLumenoState> m_state;
};
}  // namespace
