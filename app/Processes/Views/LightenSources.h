#pragma once
// What the lighten flow measures and acts through. Each scan or close pass takes a new set of probes of its own
// (network and disk samplers, a process sampler, the running applications), so a pass left behind by a dismissal
// never shares a measure with the next one. Probes block: they run on worker threads, never the main thread.

#include "Desktop/DesktopWindows.h"
#include "Desktop/RunningApplications.h"
#include "Proc/SystemRoots.h"
#include "Processes/ProcessActivitySamplers.h"
#include "Processes/ProcessScanOptimizer.h"
#include "Processes/SystemProcess.h"
#include "Signals/ProcessSignals.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

// This machine: nettop's stand-in, /proc/<pid>/io, a process sampler and the session's running applications.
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

struct LightenSources {
    std::function<std::shared_ptr<ActivityProbes>()> newProbes;
    std::shared_ptr<ProcessSignals> processSignals;  // the only road to a process
    std::shared_ptr<DesktopWindows> windows;         // frontmost application, polite close requests
    SystemRoots roots;                               // where the active window's unit is read
    SystemProcessRule rule = SystemProcessRule::thisSystem();
    std::uint32_t sessionUid = 0;  // whose service manager adopts orphans, like pid 1

    static LightenSources ofThisMachine();
};

// What surrounds the processes a scan judges: the owners of windows and selections on the display, and the pids
// among those judged that run as a systemd service, and those whose unit starts them again (a process is asked only
// while its pid still names it: same start). Blocks on the display and the disk: worker threads.
struct LightenSurroundings {
    PidSet windowOwners;
    PidSet selectionOwners;
    PidSet restartable;
    PidSet services;  // those running as a service unit of a manager
    // The login sessions of the judged processes that run in one, and the product's own.
    std::unordered_map<std::int32_t, std::uint32_t> loginSessions;
    std::optional<std::uint32_t> ownLoginSession;

    static LightenSurroundings read(DesktopWindows* windows, const SystemRoots& roots,
                                    const std::vector<SystemProcess>& judged);
    // The children of `groups`, in order.
    static std::vector<SystemProcess> judgedIn(const std::vector<ProcessGroup>& groups);
    // Into the scan's inputs, with the whole reading and the product's own login session; the login sessions go to
    // the processes of the inputs' groups and of the reading.
    void applyTo(ProcessScanOptimizer::ScanInputs& inputs, const std::vector<SystemProcess>& reading) const;
};
