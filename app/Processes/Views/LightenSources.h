#pragma once
// What the lighten flow measures and acts through. Each scan or close pass takes a new set of probes of its own
// (network and disk samplers, a process sampler, the running applications), so a pass left behind by a dismissal
// never shares a measure with the next one. Probes block: they run on worker threads, never the main thread.

#include "Desktop/DesktopWindows.h"
#include "Desktop/RunningApplications.h"
#include "Desktop/X11DisplayHolds.h"
#include "Proc/ProcessSession.h"
#include "Proc/SystemRoots.h"
#include "Processes/ProcessActivitySamplers.h"
#include "Processes/ProcessScanOptimizer.h"
#include "RunningProcesses/SystemProcess.h"
#include "Signals/ProcessSignals.h"
#include "Sockets/LocalSockets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class ActivityProbes {
public:
    virtual ~ActivityProbes() = default;
    // The network window: begin measures for the whole interval (false: not measurable), finish answers it.
    virtual bool beginNetwork(int intervalSeconds) = 0;
    virtual NetworkActivityResult finishNetwork(std::uint64_t threshold) = 0;
    virtual void beginDisk(const std::vector<std::int32_t>& pids) = 0;
    virtual PidSet finishDisk(const std::vector<std::int32_t>& pids, std::uint64_t threshold) = 0;
    // A process reading whose shares are measured since this probe set's previous reading.
    virtual std::vector<SystemProcess> snapshot() = 0;
    virtual std::vector<RunningApplication> runningApplications() = 0;
};

// This machine: the kernel's socket byte counters, /proc/<pid>/io, a process sampler and the session's running
// applications.
class MachineActivityProbes final : public ActivityProbes {
public:
    MachineActivityProbes();
    bool beginNetwork(int intervalSeconds) override;
    NetworkActivityResult finishNetwork(std::uint64_t threshold) override;
    void beginDisk(const std::vector<std::int32_t>& pids) override;
    PidSet finishDisk(const std::vector<std::int32_t>& pids, std::uint64_t threshold) override;
    std::vector<SystemProcess> snapshot() override;
    std::vector<RunningApplication> runningApplications() override;

private:
    ProcessNetworkSampler m_network;
    ProcessDiskSampler m_disk;
    ProcessScanner m_scanner;
    RunningApplications m_applications;
};

// Where the facts that hold a program come from, each read from the running session. A reader answers nothing when
// its fact cannot be read; then what it could concern is held back and nothing is ticked. A reader left empty is no
// part of the flow (a test's flow that gives its facts another way).
struct SessionReaders {
    std::function<ProcDescriptors::Table()> descriptors;  // empty: read from the sources' /proc
    std::function<std::optional<std::vector<LocalSocket>>()> localSockets;
    // The clients of a display (":N"), the holding ones marked.
    std::function<std::optional<std::vector<X11Client>>(const std::string& display)> displayClients;
    std::function<std::optional<PidSet>()> playerOwners;   // the owners of the media players' names on the bus
    std::function<std::optional<PidSet>()> streamClients;  // the clients of the sound server's playback streams
    std::optional<SessionMarks> own;         // the product's session, as its programs inherit it; absent: not compared
    std::optional<std::string> pulseServer;  // where the sound server was told to be, if anywhere

    // This session: unix_diag, its X displays, its session bus, its sound server and its environment.
    static SessionReaders ofThisSession();
};

struct LightenSources {
    std::function<std::shared_ptr<ActivityProbes>()> newProbes;
    std::shared_ptr<ProcessSignals> processSignals;  // the only road to a process
    std::shared_ptr<DesktopWindows> windows;         // frontmost application, polite close requests
    SystemRoots roots;                               // where the processes' files and units are read
    SystemProcessRule rule = SystemProcessRule::thisSystem();
    std::uint32_t sessionUid = 0;  // whose service manager adopts orphans, like pid 1
    SessionReaders session;

    static LightenSources ofThisMachine();
};

// What surrounds the processes a scan judges, read from the running session: who holds a window or a selection on
// any display a judged process is connected to (and the product's own), the media players, whose environment names
// another session, what could not be read about whom, the pids that run as a systemd service and those whose unit
// starts them again (a process is asked only while its pid still names it: same start), and the memory closing
// each gives back. Blocks on the displays, the bus, the sound server and /proc: worker threads.
struct LightenSurroundings {
    PidSet windowOwners;
    PidSet selectionOwners;
    PidSet players;
    PidSet uncertain;     // a fact that could hold them could not be read
    PidSet otherSession;  // their environment names another display, runtime folder or login session
    PidSet restartable;
    PidSet services;  // those running as a service unit of a manager
    // The login sessions of the judged processes that run in one, and the product's own.
    std::unordered_map<std::int32_t, std::uint32_t> loginSessions;
    std::optional<std::uint32_t> ownLoginSession;
    std::unordered_map<std::int32_t, std::uint64_t> privateBytes;  // what ending each judged process gives back
    bool memoryRead = false;  // privateBytes holds what was read (a default value read nothing)
    bool complete = true;     // every fact could be read: only then may anything be ticked

    // Judged: the processes of `judged` that are the user's own (no other can be offered).
    static LightenSurroundings read(const LightenSources& sources, const std::vector<SystemProcess>& judged);
    // The children of `groups`, in order.
    static std::vector<SystemProcess> judgedIn(const std::vector<ProcessGroup>& groups);
    // Into the scan's inputs, with the whole reading and the product's own login session; the login sessions go to
    // the processes of the inputs' groups and of the reading.
    void applyTo(ProcessScanOptimizer::ScanInputs& inputs, const std::vector<SystemProcess>& reading) const;
};
