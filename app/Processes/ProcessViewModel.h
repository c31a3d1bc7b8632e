#pragma once
// The application's one live model of the running processes. While polling it takes one reading every 3 seconds
// on its own sampler (off the main thread) and applies it in one update on the main thread: restarts and crash
// loops per name, processor and memory histories per pid, steady memory growth, dormancy, the published list, then
// the groups in the chosen order and in the order shown. About once a minute it re-reads the microphone and camera
// grants. It is also the assistant's surface of the process pages.
//
// Polling loop, one reading at a time (a slow reading delays the next one, never stacks):
//   idle --startPolling()--> reading --update applied--> sleeping --3 s on the steady clock, tick()--> reading
//   reading, sleeping --stopPolling()--> idle   (a reading in flight is still applied; the loop then ends)
//   any --shutdown() (the application quits)--> idle, and a reading in flight is dropped
// Quit: requestQuit -> confirmQuit -> 5 s window (cancelPendingQuit, or a newer confirmation, drops it) -> fresh
// reading and re-identification -> SIGTERM through pinned processes (an application: its main process only) ->
// 1.5 s later one outcome sentence. Nothing is forced and nothing is retried.
// Main thread only, apart from the sources, which run on the sampler and grant threads.

#include "AI/AISurface.h"
#include "Clock.h"
#include "Desktop/DesktopWindows.h"
#include "Desktop/RunningApplications.h"
#include "RunningProcesses/ProcessGroup.h"
#include "ProcessScanOptimizer.h"
#include "RunningProcesses/ProcessScanner.h"
#include "Signals/ProcessSignals.h"
#include "RunningProcesses/SystemProcess.h"
#include "TCCPermissionReader.h"
#include "Threads/SerialQueue.h"

#include <QCollator>
#include <QObject>
#include <QTimer>
#include <QUuid>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

enum class ProcessSortMode { cpu, ram, name };

// One reading: the processes and the running applications that claim them, taken together on the sampler.
struct ProcessReading {
    std::vector<SystemProcess> processes;
    std::vector<RunningApplication> runningApps;
    int activeProcessorCount = 1;  // the ceiling of a share is 100 times this
    // runningApps holds every open application (RunningApplications::Reading::isKnown); when false, an empty list
    // says nothing of what is open.
    bool applicationsKnown = true;
};

// Where the model's readings come from. `read` and `purge` run on the sampler thread, one call at a time;
// `readGrants` on a utility thread. Each function is copied into the work it serves.
struct ProcessViewSources {
    std::function<ProcessReading()> read;
    std::function<void(const PidSet& activePIDs)> purge;
    std::function<TCCPermissionReader::Result()> readGrants;
    std::shared_ptr<ProcessSignals> processSignals;  // the quit's only way to a process; used on the signal thread
    // The session's windows: an application is asked to quit through them (none: SIGTERM to its main process).
    std::shared_ptr<DesktopWindows> windows;

    // This machine: a sampler of the model's own, the session's applications and the user's grant database.
    static ProcessViewSources ofThisMachine();
};

// A confirmed quit waiting out its cancel window.
struct PendingQuit {
    QUuid id;  // new for every confirmation
    ProcessGroup group;
    Date startedAt;
    friend bool operator==(const PendingQuit&, const PendingQuit&) = default;
};

enum class QuitOutcome { closed, alreadyGone, identityChanged, permissionDenied, stillAlive };

namespace QuitOutcomes {
// The group's name followed by the outcome's text.
QString sentence(QuitOutcome outcome, const QString& name);
}  // namespace QuitOutcomes

class ProcessViewModel : public QObject, public AISurface {
    Q_OBJECT
    Q_PROPERTY(ProcessSortMode sortMode READ sortMode WRITE setSortMode NOTIFY sortModeChanged)
    Q_PROPERTY(bool showSystemProcesses READ showSystemProcesses WRITE setShowSystemProcesses NOTIFY
                   showSystemProcessesChanged)
    Q_PROPERTY(bool tccCheckCompleted READ tccCheckCompleted NOTIFY tccCheckCompletedChanged)
    Q_PROPERTY(bool isPolling READ isPolling NOTIFY isPollingChanged)
    Q_PROPERTY(bool showQuitConfirmation READ showQuitConfirmation NOTIFY showQuitConfirmationChanged)

public:
    using Histories = std::unordered_map<std::int32_t, std::vector<double>>;
    using RamHistories = std::unordered_map<std::int32_t, std::vector<std::uint64_t>>;

    static constexpr std::chrono::seconds kPollInterval{3};
    // The span this machine's first reading measures its shares over.
    static constexpr std::chrono::milliseconds kFirstShareSpan{500};
    static constexpr int kPollsPerGrantReading = 20;
    static constexpr std::size_t kCpuHistoryLength = 15;
    static constexpr std::size_t kRamHistoryLength = 30;
    static constexpr std::chrono::seconds kRestartWindow{30};
    static constexpr std::chrono::seconds kLeakFlagHold{30};
    static constexpr std::uint64_t kLeakGrowthBytes = 200'000'000;
    static constexpr std::uint64_t kDormantRamBytes = 10'000'000;
    static constexpr int kDormantPolls = 3;
    static constexpr std::chrono::seconds kQuitWindow{5};
    static constexpr std::chrono::milliseconds kQuitCheckDelay{1500};

    // This machine, the real clock and this system's rule for system processes; nothing is read yet.
    explicit ProcessViewModel(QObject* parent = nullptr);
    ProcessViewModel(ProcessViewSources sources, const Clock& clock, SystemProcessRule rule, QObject* parent = nullptr);
    ~ProcessViewModel() override;

    const std::vector<SystemProcess>& processes() const { return m_processes; }
    // Every process of the latest reading, the system's and other accounts' included, whatever the list shows: the
    // machine's count, the one every "N processus" gives.
    std::size_t processCount() const { return m_processes.size(); }
    // A reading has been applied, whether or not it left a group to display.
    bool hasReading() const { return m_hasReading; }
    // The running applications of the latest reading, which claimed its processes.
    const std::vector<RunningApplication>& runningApplications() const { return m_runningApps; }
    // The latest reading knew the open applications; false before any reading and when it could not see them.
    bool applicationsKnown() const { return m_hasReading && m_applicationsKnown; }
    // Which processes are the system's, as this model judges them.
    const SystemProcessRule& rule() const { return m_rule; }
    ProcessSortMode sortMode() const { return m_sortMode; }
    // Stores the mode, rebuilds the groups and re-sorts the displayed order, also when the mode is unchanged.
    void setSortMode(ProcessSortMode mode);
    bool showSystemProcesses() const { return m_showSystemProcesses; }
    // Stores the choice and rebuilds the groups, also when unchanged; the displayed order is kept.
    void setShowSystemProcesses(bool show);
    std::optional<std::int32_t> selectedPID() const { return m_selectedPID; }
    void setSelectedPID(std::optional<std::int32_t> pid);
    const std::unordered_set<std::string>& crashLoopNames() const { return m_crashLoopNames; }
    const Histories& cpuHistory() const { return m_cpuHistory; }
    const RamHistories& ramHistory() const { return m_ramHistory; }
    const PidSet& ramLeakPIDs() const { return m_ramLeakPIDs; }
    const PidSet& dormantPIDs() const { return m_dormantPIDs; }
    const TCCPermissionReader::Result& tccResult() const { return m_tccResult; }
    bool tccCheckCompleted() const { return m_tccCheckCompleted; }
    const std::vector<ProcessGroup>& sortedGroups() const { return m_sortedGroups; }
    const std::vector<ProcessGroup>& displayedGroups() const { return m_displayedGroups; }
    Date lastRefreshDate() const { return m_lastRefreshDate; }
    Date lastPollDate() const { return m_lastPollDate; }
    // Processors online at the latest reading, at least 1: shares are percentages of one of them.
    int activeProcessorCount() const { return m_activeProcessorCount; }
    bool isPolling() const { return m_loop.has_value(); }
    // The loop waits for a reading of the sampler.
    bool isReading() const { return m_loop && m_loop->isReading; }

    // Starts the loop unless one runs, with one grant reading; the first reading starts at once. Returns at once.
    Q_INVOKABLE void startPolling();
    // Ends the loop, if one runs; every other value stays. A reading in flight is still applied.
    Q_INVOKABLE void stopPolling();
    // The application quits: ends the loop, and a reading in flight is never applied.
    void shutdown();
    // Reads the clock: starts the next reading when the loop's 3 seconds have passed, runs a quit whose window
    // has ended and checks a quit 1.5 s after its requests. The model's timers call it.
    void tick();
    // One grant reading on a utility thread; its result is published on the main thread, also when unchanged.
    void refreshTCCPermissions();
    // Puts the displayed groups in the order of the current mode's key and stamps lastRefreshDate.
    void refreshDisplayOrder();

    bool showQuitConfirmation() const { return m_showQuitConfirmation; }
    const std::optional<ProcessGroup>& groupToQuit() const { return m_groupToQuit; }
    const std::optional<PendingQuit>& pendingQuit() const { return m_pendingQuit; }
    const std::optional<QString>& quitOutcome() const { return m_quitOutcome; }
    void setQuitOutcome(std::optional<QString> outcome);

    // Asks the user about `group`; nothing for a group the quit rule refuses (not canQuit, or a protected name),
    // which the pages never offer anyway.
    void requestQuit(const ProcessGroup& group);
    Q_INVOKABLE void cancelQuit();
    // Starts the 5-second window of the group awaiting confirmation; a quit still in its window is dropped.
    Q_INVOKABLE void confirmQuit();
    // Drops the quit in its window; nothing is sent.
    Q_INVOKABLE void cancelPendingQuit();

    // Blocks until the sampler and grant threads have run the work handed to them so far; their results are then
    // posted to the main thread. For tests: never on a main thread that must stay responsive.
    void drainWorkQueues();

    // The assistant's view of the process pages.
    std::vector<CitedMetric> aiContextSummary() const override;
    std::optional<ResolvedAction> resolve(const AIAction& action) const override;

    // A group's figures for ordering: its children's summed processor share and resident memory.
    static double groupCpu(const ProcessGroup& group);
    static std::uint64_t groupRam(const ProcessGroup& group);

signals:
    void processesChanged();
    void sortModeChanged();
    void showSystemProcessesChanged();
    void selectedPIDChanged();
    void crashLoopNamesChanged();
    void cpuHistoryChanged();
    void ramHistoryChanged();
    void ramLeakPIDsChanged();
    void dormantPIDsChanged();
    void tccResultChanged();
    void tccCheckCompletedChanged();
    void sortedGroupsChanged();
    void displayedGroupsChanged();
    void lastRefreshDateChanged();
    void lastPollDateChanged();
    void activeProcessorCountChanged();
    void isPollingChanged();
    void showQuitConfirmationChanged();
    void groupToQuitChanged();
    void pendingQuitChanged();
    void quitOutcomeChanged();

private:
    using SteadyTime = std::chrono::steady_clock::time_point;
    struct Loop {
        std::uint64_t generation = 0;
        int pollCounter = 0;
        bool isReading = false;
        SteadyTime wakeAt;
    };

    // A quit past its window: re-identified in a fresh reading, signalled, then checked 1.5 s later.
    struct ExecutingQuit {
        QUuid id;
        ProcessGroup group;
        bool isApplication = false;
        bool isCancelled = false;  // a later confirmation or cancel: cuts an application's wait short
        std::optional<SteadyTime> checkAt;
        std::shared_ptr<std::vector<std::unique_ptr<PinnedProcess>>> signalled;
        bool wasRefused = false;
    };
    struct SignalBatch {
        std::optional<QuitOutcome> outcome;  // decided before the check: nothing was sent
        std::shared_ptr<std::vector<std::unique_ptr<PinnedProcess>>> signalled;
        bool wasRefused = false;
    };
    static SignalBatch sendStopRequests(ProcessSignals& processSignals,
                                        const std::vector<CloseTargetIdentity>& targets);
    // One request to an application: its windows' close requests, else SIGTERM to its pinned main process.
    static SignalBatch sendApplicationRequest(ProcessSignals& processSignals, DesktopWindows* windows,
                                              const CloseTargetIdentity& main,
                                              const std::unordered_set<std::int32_t>& pids);
    void executeQuit(const QUuid& id, const std::vector<SystemProcess>& current);
    void applySignalBatch(const QUuid& id, SignalBatch batch);
    void checkQuits(SteadyTime now);
    void finishQuit(const QUuid& id, QuitOutcome outcome);
    void cancelQuitTask();
    void armQuitTimer();
    void setShowQuitConfirmation(bool show);

    void beginReading();
    void finishReading(std::uint64_t generation, ProcessReading reading);
    void updateState(ProcessReading reading);
    void recordRestart(const std::string& name, SteadyTime at);
    bool isCrashLooping(const std::string& name, SteadyTime now) const;
    void appendSparkline(std::int32_t pid, double value);
    void appendRAMSample(std::int32_t pid, std::uint64_t value);
    void updateRamLeaks(SteadyTime now);
    void updateDormantPIDs(const std::vector<SystemProcess>& snapshot, const PidSet& activePIDs);
    void rebuildSortedGroups();
    void updateDisplayedGroups();
    bool namesInOrder(const ProcessGroup& a, const ProcessGroup& b) const;
    void setLastRefreshDate(Date date);

    ProcessViewSources m_sources;
    const Clock& m_clock;
    SystemProcessRule m_rule;
    QCollator m_collator;

    std::vector<SystemProcess> m_processes;
    std::vector<RunningApplication> m_runningApps;  // claimed the latest reading's processes
    bool m_applicationsKnown = false;
    ProcessSortMode m_sortMode = ProcessSortMode::ram;
    bool m_showSystemProcesses = false;
    std::optional<std::int32_t> m_selectedPID;
    std::unordered_set<std::string> m_crashLoopNames;
    Histories m_cpuHistory;
    RamHistories m_ramHistory;
    PidSet m_ramLeakPIDs;
    std::unordered_map<std::int32_t, SteadyTime> m_ramLeakStableUntil;
    PidSet m_dormantPIDs;
    std::unordered_map<std::int32_t, int> m_dormantCycles;
    TCCPermissionReader::Result m_tccResult;
    bool m_tccCheckCompleted = false;
    bool m_hasReading = false;
    std::vector<ProcessGroup> m_sortedGroups;
    std::vector<ProcessGroup> m_displayedGroups;
    Date m_lastRefreshDate;
    Date m_lastPollDate;
    int m_activeProcessorCount = 1;
    std::unordered_map<std::string, std::int32_t> m_previousPIDs;
    std::unordered_map<std::string, std::vector<SteadyTime>> m_restartTimestamps;  // oldest first

    bool m_showQuitConfirmation = false;
    std::optional<ProcessGroup> m_groupToQuit;
    std::optional<PendingQuit> m_pendingQuit;
    SteadyTime m_pendingQuitDeadline;
    std::optional<QString> m_quitOutcome;
    std::optional<QUuid> m_quitTaskId;  // the latest confirmation's quit, until cancelled
    std::vector<ExecutingQuit> m_executingQuits;
    QTimer m_quitTimer;

    std::optional<Loop> m_loop;
    std::uint64_t m_nextGeneration = 1;
    bool m_isShutDown = false;
    QTimer m_pollTimer;
    // Declared last: destroyed first, each letting its running block finish while the sources above still live.
    std::unique_ptr<SerialQueue> m_samplerQueue;
    std::unique_ptr<SerialQueue> m_grantQueue;
    std::unique_ptr<SerialQueue> m_signalQueue;
};
