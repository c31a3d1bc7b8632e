#pragma once
// Closes a list of safe-to-close candidates one after another, each re-checked immediately before: a one-second
// window of network and disk activity (with a process reading at each end, so processor shares cover it), then a
// fresh reading of the processes, the running applications, the frontmost one and everything of the session that
// holds a program (its windows and selections, media players, sessions, what could not be read). A candidate that
// looks active, protected, frontmost, regular, declared normal, held or alive by name is spared, with that reason;
// one whose pid changed hands is refused; one whose processes are gone is already gone. The others are asked to end: an
// application through its windows' close requests (SIGTERM to its main process without a window), any other group by
// SIGTERM to each of its processes through their pins; survivors are looked for after a wait. Nothing stronger is ever
// sent: an application that survives keeps its pin, handed over for the user's choice to force it.
//
//   start() -> recheck window (1 s on the clock) -> candidate by candidate: checks, request, wait, outcome -> done
//   stop() at any point: the candidate in flight finishes its own wait, nothing more is checked or signalled, and
//   done is never called.
// Main thread; the readings and signals run on worker threads and report back only while the batch lives.

#include "LightenSources.h"
#include "Processes/ProcessScanOptimizer.h"

#include "Clock.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CloseBatch : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRecheckWindow{1000};
    static constexpr std::chrono::milliseconds kSignalWait{1500};
    static constexpr std::uint64_t kNetworkThreshold = 4096;
    static constexpr std::uint64_t kDiskThreshold = 65'536;

    // Whether what holds a program in the session is read again: for the lighten flow's own offers, not for
    // programs the user picked by hand.
    enum class Holds { recheck, leftToTheUser };

    // `applicationWait`: how long an application has to end after its request.
    CloseBatch(std::vector<SafeToCloseCandidate> candidates, std::set<std::string> knownNormal, LightenSources sources,
               const Clock& clock, std::chrono::milliseconds applicationWait, QObject* parent = nullptr,
               Holds holds = Holds::recheck);

    // Starts the pass once; `done` receives the report on the main thread.
    void start(std::function<void(CloseReport)> done);
    void stop();
    bool isStopped() const { return m_stopped; }

    // An application that accepted its request and still ran after the wait, with the pin of its main process.
    struct Survivor {
        ProcessGroup group;
        std::shared_ptr<PinnedProcess> mainProcess;
    };
    // The survivors so far, in handling order; emptied by the call (read it in `done`).
    std::vector<Survivor> takeSurvivors() { return std::exchange(m_survivors, {}); }

    // The names alive beside the running applications: every process whose parent is in the list and is not an
    // orphan parent (pid 1, or the session's service manager that adopts orphans like it).
    static std::set<std::string> liveRelativeNames(const std::vector<SystemProcess>& processes,
                                                   const std::vector<RunningApplication>& applications,
                                                   const PidSet& orphanParents);

private:
    struct Fresh {
        std::vector<SystemProcess> processes;
        std::vector<RunningApplication> applications;
        std::optional<QString> frontmostBundleID;
        PidSet diskActive;
        std::optional<LightenSurroundings> surroundings;  // read again only when holds are re-checked
    };
    enum class Outcome { closed, alreadyGone, failed };
    struct CloseOutcome {
        Outcome outcome = Outcome::closed;
        CloseFailureReason reason = CloseFailureReason::stillAlive;
        std::optional<SpareReason> spared;
    };

    void onRecheckOpened();
    void onRecheckClosed(Fresh fresh);
    void onNetwork(NetworkActivityResult network);
    void proceed();
    // The checks made without touching any process; nothing when the candidate must be asked to end.
    std::optional<CloseOutcome> spareOrSkip(const SafeToCloseCandidate& candidate,
                                            const RevalidationVerdict& verdict) const;
    void performClose(const SafeToCloseCandidate& candidate, std::vector<CloseTargetIdentity> targets);
    void finishCandidate(CloseOutcome outcome);
    // Runs `work` on a worker thread, then `then` on the main thread while this batch lives and is not stopped.
    template <class Work, class Then> void offMainThread(Work work, Then then);

    std::vector<SafeToCloseCandidate> m_candidates;
    std::set<std::string> m_knownNormal;
    LightenSources m_sources;
    const Clock& m_clock;
    std::chrono::milliseconds m_applicationWait;
    Holds m_holds;
    std::shared_ptr<ActivityProbes> m_probes;
    std::vector<std::int32_t> m_pids;

    std::optional<Fresh> m_fresh;
    std::optional<NetworkActivityResult> m_network;
    std::size_t m_next = 0;
    bool m_started = false;
    bool m_stopped = false;
    CloseReport m_report;
    std::vector<Survivor> m_survivors;
    std::function<void(CloseReport)> m_done;
};
