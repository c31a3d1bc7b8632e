#include "LightenSources.h"

#include "Desktop/DesktopEntry.h"
#include "Proc/ProcessTable.h"
#include "Systemd/ProcessUnits.h"
#include "Media/MprisClient.h"
#include "Media/PlaybackStreams.h"

#include <QDBusConnection>

#include <atomic>
#include <cstdlib>
#include <map>
#include <unordered_set>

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

SessionReaders SessionReaders::ofThisSession()
{
    std::optional<std::string> pulseServer;
    if (const char* server = std::getenv("PULSE_SERVER")) pulseServer = server;
    SessionMarks own = ProcessSession::ownMarks();
    return SessionReaders{
        .localSockets = [] { return LocalSockets::list(); },
        .displayClients = [](const std::string& display) { return X11DisplayClients::read(display); },
        // The session's own bus, on a connection of this reading: a bus is never taken for another one's.
        .playerOwners = [bus = own.sessionBus]() -> std::optional<PidSet> {
            if (!bus) return std::nullopt;
            static std::atomic<int> readings = 0;
            const QString name = QStringLiteral("lighten-players-") + QString::number(++readings);
            std::optional<std::unordered_set<std::int32_t>> owners =
                Mpris::ownerPids(QDBusConnection::connectToBus(QString::fromStdString(*bus), name));
            QDBusConnection::disconnectFromBus(name);
            if (!owners) return std::nullopt;
            return PidSet(owners->begin(), owners->end());
        },
        .streamClients = []() -> std::optional<PidSet> {
            const std::optional<std::vector<PlaybackStream>> streams = PlaybackStreams::list();
            if (!streams) return std::nullopt;
            PidSet clients;
            for (const PlaybackStream& stream : *streams)
                if (stream.clientPid) clients.insert(*stream.clientPid);
            return clients;
        },
        .own = std::move(own),
        .pulseServer = std::move(pulseServer),
    };
}

LightenSources LightenSources::ofThisMachine()
{
    return LightenSources{
        .newProbes = [] { return std::make_shared<MachineActivityProbes>(); },
        .processSignals = std::make_shared<PidFdSignals>(),
        .windows = std::make_shared<X11DesktopWindows>(),
        .roots = SystemRoots{},
        .rule = SystemProcessRule::thisSystem(),
        .sessionUid = static_cast<std::uint32_t>(::getuid()),
        .session = SessionReaders::ofThisSession(),
    };
}

std::vector<SystemProcess> LightenSurroundings::judgedIn(const std::vector<ProcessGroup>& groups)
{
    std::vector<SystemProcess> judged;
    for (const ProcessGroup& group : groups) judged.insert(judged.end(), group.children.begin(), group.children.end());
    return judged;
}

namespace {

// Who among the judged holds a connection to which local server: the client ends of each, by the server's names.
class Connections {
public:
    Connections(const std::vector<LocalSocket>& sockets, const ProcDescriptors::Table& descriptors)
        : m_sockets(sockets), m_descriptors(descriptors)
    {}

    // The judged processes holding a client end of a server named `names`.
    PidSet clientsOf(const std::vector<std::string>& names, const PidSet& judged) const
    {
        PidSet clients;
        for (const std::uint64_t end : LocalSockets::clientEndsOf(m_sockets, names))
            for (const std::int32_t pid : m_descriptors.holdersOf(end))
                if (judged.contains(pid)) clients.insert(pid);
        return clients;
    }
    // The local X displays some judged process is connected to, with those processes.
    std::map<int, PidSet> displaysOf(const PidSet& judged) const
    {
        std::unordered_map<std::uint64_t, int> servers;
        for (const LocalSocket& socket : m_sockets)
            if (const std::optional<int> number = LocalSockets::x11DisplayOf(socket.name))
                servers.emplace(socket.inode, *number);
        std::map<int, PidSet> displays;
        for (const LocalSocket& socket : m_sockets) {
            const auto server = servers.find(socket.peer);
            if (socket.peer == 0 || server == servers.end() || servers.contains(socket.inode)) continue;
            for (const std::int32_t pid : m_descriptors.holdersOf(socket.inode))
                if (judged.contains(pid)) displays[server->second].insert(pid);
        }
        return displays;
    }

private:
    const std::vector<LocalSocket>& m_sockets;
    const ProcDescriptors::Table& m_descriptors;
};

void insertAll(PidSet& into, const PidSet& from) { into.insert(from.begin(), from.end()); }

// The session marks that keep a process in the product's session: the same display, Wayland display, runtime
// folder and login session id (an absent mark matches only an absent one).
bool sameSession(const SessionMarks& a, const SessionMarks& b)
{
    return a.display == b.display && a.waylandDisplay == b.waylandDisplay && a.runtimeDir == b.runtimeDir &&
           a.sessionId == b.sessionId;
}

}  // namespace

LightenSurroundings LightenSurroundings::read(const LightenSources& sources, const std::vector<SystemProcess>& all)
{
    LightenSurroundings found;
    found.memoryRead = true;
    const SessionReaders& session = sources.session;
    const SystemRoots& roots = sources.roots;
    // Only the user's own programs can be offered: the facts are read for them alone (and the product's own login
    // session from its processes).
    std::vector<SystemProcess> judged;
    PidSet judgedPids;
    for (const SystemProcess& process : all)
        if (process.pid > 1 && process.ownerUID == sources.rule.userUid && !process.isKernelThread &&
            judgedPids.insert(process.pid).second)
            judged.push_back(process);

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
        if (const std::optional<std::uint64_t> bytes = ProcessSession::readPrivateBytes(roots, pid))
            found.privateBytes.emplace(pid, *bytes);
        if (session.own && process.mayBeQuit(sources.rule)) {
            if (const std::optional<SessionMarks> marks = ProcessSession::readMarks(roots, pid)) {
                if (!sameSession(*marks, *session.own)) found.otherSession.insert(pid);
                // Its players live on another bus, which this reading did not see.
                else if (session.playerOwners && marks->sessionBus != session.own->sessionBus)
                    found.uncertain.insert(pid);
            } else if (const std::optional<ProcessRecord> still = table.read(pid);
                       still && still->counters && still->counters->startTicks == *process.startTicks) {
                // Still there, and what it started in cannot be read: it alone is held back.
                found.uncertain.insert(pid);
            }
        }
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

    // The facts of the session are read for its own programs: another session's are held back whatever they hold,
    // and what cannot be read of another session (its displays, its bus) concerns none of this one's.
    PidSet inSession;
    for (const SystemProcess& process : judged) {
        const std::int32_t pid = process.pid;
        if (!process.mayBeQuit(sources.rule) || found.otherSession.contains(pid)) continue;
        if (const auto login = found.loginSessions.find(pid);
            login != found.loginSessions.end() && found.ownLoginSession && login->second != *found.ownLoginSession)
            continue;
        inSession.insert(pid);
    }

    const auto unreadable = [&](const PidSet& concerned) {
        found.complete = false;
        insertAll(found.uncertain, concerned);
    };
    // The sockets on both sides of the walk of the descriptors: only those in both are judged by who holds them, as
    // a connection made or ended meanwhile (this very reading's own, a poll's) would show no holder.
    std::optional<std::vector<LocalSocket>> sockets;
    if (session.localSockets) sockets = session.localSockets();
    const ProcDescriptors::Table descriptors =
        session.descriptors ? session.descriptors() : ProcDescriptors::read(roots.proc);
    if (sockets) {
        if (const std::optional<std::vector<LocalSocket>> after = session.localSockets()) {
            std::unordered_set<std::uint64_t> still;
            for (const LocalSocket& socket : *after) still.insert(socket.inode);
            std::erase_if(*sockets, [&](const LocalSocket& socket) { return !still.contains(socket.inode); });
        } else {
            sockets.reset();
        }
    }
    // Without the socket table nobody can be told apart from a display's, the bus's or the sound server's client.
    if (session.localSockets && !sockets) unreadable(inSession);
    for (const std::int32_t pid : inSession)
        if (descriptors.unreadable.contains(pid)) found.uncertain.insert(pid);
    const std::vector<LocalSocket> noSockets;
    const Connections connections(sockets ? *sockets : noSockets, descriptors);

    // Every display a judged process is connected to, and the product's own.
    if (session.displayClients) {
        std::map<int, PidSet> displays = connections.displaysOf(inSession);
        if (session.own && session.own->display)
            if (const std::optional<int> own = LocalSockets::localDisplayNumber(*session.own->display))
                displays.try_emplace(*own);
        for (const auto& [number, clients] : displays) {
            const std::string name = ":" + std::to_string(number);
            const std::optional<std::vector<X11Client>> read = session.displayClients(name);
            if (!read) {
                unreadable(clients);
                continue;
            }
            const X11DisplayHolds holds = X11DisplayClients::followToHolders(
                *read, LocalSockets::clientEndsOf(sockets ? *sockets : noSockets, LocalSockets::x11SocketNames(number)),
                descriptors);
            insertAll(found.windowOwners, holds.windowHolders);
            insertAll(found.selectionOwners, holds.selectionHolders);
            // An unknown holder may be any process whose descriptors could not be read: those are uncertain already.
            if (holds.unknownHolder) found.complete = false;
        }
    }

    // A Wayland compositor tells no one whose windows are whose: its clients may hold one, unknown.
    if (session.displayClients && session.own && session.own->waylandDisplay && !session.own->waylandDisplay->empty()) {
        const std::string& name = *session.own->waylandDisplay;
        const std::string socket =
            name.front() == '/' || !session.own->runtimeDir ? name : *session.own->runtimeDir + "/" + name;
        unreadable(connections.clientsOf({socket}, inSession));
    }

    // Media players: names on the bus, streams of the sound server, and programs holding a sound device.
    if (session.playerOwners) {
        if (const std::optional<PidSet> owners = session.playerOwners())
            insertAll(found.players, *owners);
        else
            unreadable(connections.clientsOf(session.own && session.own->sessionBus
                                                 ? LocalSockets::busSocketNames(*session.own->sessionBus)
                                                 : std::vector<std::string>{},
                                             inSession));
    }
    if (session.streamClients) {
        if (const std::optional<PidSet> clients = session.streamClients())
            insertAll(found.players, *clients);
        else
            unreadable(
                connections.clientsOf(LocalSockets::soundServerSocketNames(
                                          session.pulseServer, session.own ? session.own->runtimeDir : std::nullopt),
                                      inSession));
    }
    for (const auto& [pid, held] : descriptors.held)
        if (held.soundDevice && inSession.contains(pid)) found.players.insert(pid);

    return found;
}

void LightenSurroundings::applyTo(ProcessScanOptimizer::ScanInputs& inputs,
                                  const std::vector<SystemProcess>& reading) const
{
    inputs.processes = reading;
    inputs.windowOwners = windowOwners;
    inputs.selectionOwners = selectionOwners;
    inputs.playerPIDs = players;
    inputs.uncertainPIDs = uncertain;
    inputs.otherSessionPIDs = otherSession;
    inputs.restartablePIDs = restartable;
    inputs.servicePIDs = services;
    inputs.ownLoginSession = ownLoginSession;
    if (memoryRead) inputs.privateBytes = privateBytes;
    inputs.factsComplete = inputs.factsComplete && complete;
    const auto withSession = [&](SystemProcess& process) {
        if (const auto found = loginSessions.find(process.pid); found != loginSessions.end())
            process.loginSession = found->second;
    };
    for (SystemProcess& process : inputs.processes) withSession(process);
    for (ProcessGroup& group : inputs.groups)
        for (SystemProcess& child : group.children) withSession(child);
}
