#include "LightenSources.h"

#include "Desktop/DesktopEntry.h"
#include "Proc/ProcessTable.h"
#include "Systemd/ProcessUnits.h"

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

std::vector<SystemProcess> LightenSurroundings::judgedIn(const std::vector<ProcessGroup>& groups)
{
    std::vector<SystemProcess> judged;
    for (const ProcessGroup& group : groups) judged.insert(judged.end(), group.children.begin(), group.children.end());
    return judged;
}

LightenSurroundings LightenSurroundings::read(DesktopWindows* windows, const SystemRoots& roots,
                                              const std::vector<SystemProcess>& judged)
{
    LightenSurroundings found;
    if (windows) {
        for (const std::int32_t pid : windows->windowOwnerPids()) found.windowOwners.insert(pid);
        for (const std::int32_t pid : windows->selectionOwnerPids()) found.selectionOwners.insert(pid);
    }
    std::optional<UnitScope> userUnits;
    std::optional<UnitScope> machineUnits;
    const ProcessTable table(roots);
    std::vector<SystemProcess> withSessions;  // the judged ones, their sessions read, for the product's own
    for (const SystemProcess& process : judged) {
        if (!process.startTicks) continue;
        const std::optional<ProcessRecord> now = table.read(process.pid);
        if (!now || !now->counters || now->counters->startTicks != *process.startTicks) continue;  // another one
        const std::int32_t pid = process.pid;
        SystemProcess& read = withSessions.emplace_back(process);
        read.loginSession = table.loginSession(pid);
        if (read.loginSession) found.loginSessions.emplace(pid, *read.loginSession);
        const std::optional<ProcessUnit> unit = ProcessUnits::of(roots, pid);
        if (!unit) continue;
        if (unit->name.endsWith(u".service") && !unit->name.startsWith(u"user@")) found.services.insert(pid);
        UnitScope& scope =
            unit->userManager
                ? (userUnits ? *userUnits : userUnits.emplace(UnitScope::forUser()))
                : (machineUnits ? *machineUnits : machineUnits.emplace(UnitScope::forMachine(roots.rootVolume)));
        if (ProcessUnits::restartsItself(scope, unit->name)) found.restartable.insert(pid);
    }
    found.ownLoginSession = table.loginSession(::getpid());
    if (!found.ownLoginSession) found.ownLoginSession = ProcessScanOptimizer::ownLoginSessionIn(withSessions);
    return found;
}

void LightenSurroundings::applyTo(ProcessScanOptimizer::ScanInputs& inputs,
                                  const std::vector<SystemProcess>& reading) const
{
    inputs.processes = reading;
    inputs.windowOwners = windowOwners;
    inputs.selectionOwners = selectionOwners;
    inputs.restartablePIDs = restartable;
    inputs.servicePIDs = services;
    inputs.ownLoginSession = ownLoginSession;
    const auto withSession = [&](SystemProcess& process) {
        if (const auto found = loginSessions.find(process.pid); found != loginSessions.end())
            process.loginSession = found->second;
    };
    for (SystemProcess& process : inputs.processes) withSession(process);
    for (ProcessGroup& group : inputs.groups)
        for (SystemProcess& child : group.children) withSession(child);
}
