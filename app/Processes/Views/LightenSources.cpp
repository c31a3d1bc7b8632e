#include "LightenSources.h"

#include "Desktop/DesktopEntry.h"

#include <unistd.h>

MachineActivityProbes::MachineActivityProbes() : m_applications(RunningApplications::ofThisSession()) {}

bool MachineActivityProbes::beginNetwork(int intervalSeconds) { return m_network.begin(intervalSeconds); }

NetworkActivityResult MachineActivityProbes::finishNetwork(std::uint64_t threshold)
{
    return m_network.finish(threshold);
}

void MachineActivityProbes::beginDisk(const std::vector<std::int32_t>& pids) { m_disk.begin(pids); }

PidSet MachineActivityProbes::finishDisk(const std::vector<std::int32_t>& pids, std::uint64_t threshold)
{
    return m_disk.finish(pids, threshold);
}

std::vector<SystemProcess> MachineActivityProbes::snapshot() { return m_scanner.snapshot(); }

std::vector<RunningApplication> MachineActivityProbes::runningApplications() { return m_applications.list(); }

LightenSources LightenSources::ofThisMachine()
{
    return LightenSources{
        .newProbes = [] { return std::make_shared<MachineActivityProbes>(); },
        .processSignals = std::make_shared<PidFdSignals>(),
        .windows = std::make_shared<X11DesktopWindows>(),
        .roots = SystemRoots{},
        .rule = SystemProcessRule::thisSystem(),
        .sessionUid = static_cast<std::uint32_t>(::getuid()),
    };
}
