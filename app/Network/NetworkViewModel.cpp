/*
 * Turns the machine's sockets, or lsof's text for them, into a capped list of remote connections,
 * shows it to the page and keeps a copy in the disk cache. The constructor restores the cached
 * list; startMonitoring() then probes at once and on every tick. A probe reads on the background
 * and hands its list to finishProbe() on the main thread, which publishes, clears the loading flag
 * and saves. Two counters keep order: the timer generation ends ticks left from an earlier start,
 * and the probe number keeps a slow probe from replacing a newer list.
 */
#include "Network/NetworkViewModel.h"

#include "Commands/ProcessCommandRunner.h"
#include "Json/JsonCodec.h"
#include "OrvanelLog.h"
#include "Security/PortsScanner.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QStringDecoder>
#include <QThreadPool>

#include <charconv>

using namespace Qt::StringLiterals;

namespace StrictJson {
// These keys are the cache's stored format. Since each one is required on reading, renaming or
// adding a key makes entries already on disk unreadable, and the page then starts without a list.
template <Record<NetworkViewModel::CacheData::Conn> R, class V> void describe(R& r, V& v)
{
    v("id", r.id);
    v("app", r.app);
    v("processName", r.processName);
    v("pid", r.pid);
    v("remoteIP", r.remoteIP);
    v("remotePort", r.remotePort);
    v("proto", r.proto);
    v("status", r.status);
}
template <Record<NetworkViewModel::CacheData> R, class V> void describe(R& r, V& v) { v("connections", r.connections); }
}  // namespace StrictJson

ORVANEL_JSON_CODEC(NetworkViewModel::CacheData)

namespace {

// Remote ends that never leave this machine or its link, and the wildcard of a socket without a peer.
bool isDroppedRemote(const QString& host)
{
    // Hosts are compared as text, so this relies on numeric ones, which lsof's -n and
    // numericHost() give. Other addresses of the local network pass and are listed.
    return host.isEmpty() || host == u"*" || host.startsWith(u"127.") || host == u"::1" || host.startsWith(u"fe80:");
}

// A whole number of seconds as printf's "%.0f" writes it, whatever the locale's decimal mark.
std::string wholeSeconds(double seconds)
{
    char buffer[64];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    // An age of 12.6 gives "13".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 0);
    return std::string(buffer, written.ptr);
}

}  // namespace

// `background` stays empty here and the constructor fills it in. The runner's deleter does nothing
// because the shared runner is not owned here: an ordinary shared_ptr would destroy it with the
// last copy. With `sockets` set, refresh() does not go through lsof.
NetworkViewModel::Setup NetworkViewModel::Setup::forApplication()
{
    // The shared runner lives as long as the program.
    return Setup{
        .sockets = std::make_shared<KernelInternetSockets>(),
        .runner = std::shared_ptr<CommandRunner>(&systemCommandRunner(), [](CommandRunner*) {}),
        .cache = DiskCache::shared(),
        .clock = &systemClock(),
    };
}

NetworkViewModel::NetworkViewModel(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup))
{
    // refresh() calls `background` without testing it, and calling an empty std::function throws.
    if (!m_setup.background)
        m_setup.background = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); };
    hydrateFromCache();
}

NetworkViewModel::~NetworkViewModel() = default;

// Writes the members directly and emits nothing, as it runs inside the constructor, before anyone
// can be connected to the signals. The field mapping mirrors persistCache(); change both together.
void NetworkViewModel::hydrateFromCache()
{
    const std::optional<DiskCache::Entry<CacheData>> entry = m_setup.cache.load<CacheData>(DiskCache::Key::network);
    if (!entry) return;
    QList<NetworkConnection> restored;
    restored.reserve(static_cast<qsizetype>(entry->payload.connections.size()));
    for (const CacheData::Conn& c : entry->payload.connections)
        restored.push_back(NetworkConnection{
            .id = QString::fromStdString(c.id),
            .app = QString::fromStdString(c.app),
            .processName = QString::fromStdString(c.processName),
            .pid = QString::fromStdString(c.pid),
            .remoteIP = QString::fromStdString(c.remoteIP),
            .remotePort = static_cast<int>(c.remotePort),
            .proto = QString::fromStdString(c.proto),
            .status = NetworkConnection::statusFromText(QString::fromStdString(c.status)),
        });
    m_connections = std::move(restored);
    // A restored list counts as loaded even when it is empty. startMonitoring() raises the flag
    // again until its first probe is back.
    m_isLoading = false;
    OrvanelLog::console("[Orvanel][Network] hydrated " + std::to_string(m_connections.size()) +
                        " connections from cache (age: " + wholeSeconds(entry->ageSeconds) + "s)");
}

// Called by finishProbe() even when the list did not change, but not for a probe that was
// overtaken, so what is saved is the list on show. The status is stored as text and read back
// through statusFromText().
void NetworkViewModel::persistCache() const
{
    CacheData data;
    data.connections.reserve(static_cast<std::size_t>(m_connections.size()));
    for (const NetworkConnection& c : m_connections)
        data.connections.push_back(CacheData::Conn{
            .id = c.id.toStdString(),
            .app = c.app.toStdString(),
            .processName = c.processName.toStdString(),
            .pid = c.pid.toStdString(),
            .remoteIP = c.remoteIP.toStdString(),
            .remotePort = c.remotePort,
            .proto = c.proto.toStdString(),
            .status = NetworkConnection::statusText(c.status).toStdString(),
        });
    m_setup.cache.save(std::move(data), DiskCache::Key::network);
}

void NetworkViewModel::startMonitoring()
{
    if (m_timerGeneration) return;
    m_isStopped = false;
    setLoading(true);
    refresh();
    // Each start takes a new number. Start (1), stop, then start again within five seconds (2):
    // the first timer's pending tick carries 1, finds 2 and ends, so two chains of ticks do not
    // run side by side.
    m_timerGeneration = ++m_timersMade;
    armTick(*m_timerGeneration);
}

void NetworkViewModel::stopMonitoring()
{
    m_isStopped = true;
    m_timerGeneration.reset();  // its pending tick finds another generation and ends the timer
}

// Schedules one tick, which arms the next under the same generation. The interval runs from tick
// to tick and does not wait for the probe, which is how a slow probe comes to overlap the next.
void NetworkViewModel::armTick(std::uint64_t generation)
{
    m_setup.clock->callAfter(kRefreshInterval, this, [this, generation] {
        // An empty optional differs from any number, so this also ends the chain after
        // stopMonitoring().
        if (m_timerGeneration != generation) return;
        if (!m_isStopped) refresh();
        armTick(generation);
    });
}

void NetworkViewModel::refresh()
{
    const std::uint64_t probe = ++m_probesStarted;
    const QPointer<NetworkViewModel> self(this);
    // The job gets its own copies of the sockets, runner and path because the model may be
    // destroyed while it runs. `self` is only carried along here and is not dereferenced on the
    // worker.
    m_setup.background([self, probe, sockets = m_setup.sockets, runner = m_setup.runner, path = m_setup.lsofPath] {
        QList<NetworkConnection> connections;
        if (sockets) {
            // Tables that cannot be read are no connections, as a tool that failed.
            if (const auto listed = sockets->list(SocketSelection::tcpAndUdp)) connections = connectionsOf(*listed);
        } else {
            // A tool that fails or times out gives empty text, hence no entries, and that empty
            // list is published like any other result.
            connections =
                parseLsofOutput(shellOutput(*runner, path, {"-i", "-nP", "-F", "pcPn"}, kProbeTimeout)).connections;
        }
        // The call is addressed to qApp, not to the model, which may be gone by now. It runs on
        // the main thread, where the model also lives, so the model cannot disappear between the
        // test of `self` and its use.
        QMetaObject::invokeMethod(
            qApp,
            [self, probe, connections = std::move(connections)]() mutable {
                if (self) self->finishProbe(probe, std::move(connections));
            },
            Qt::QueuedConnection);
    });
}

void NetworkViewModel::finishProbe(std::uint64_t probe, QList<NetworkConnection> connections)
{
    // With probes 3 and 4 under way and 4 finishing first, m_probePublished is 4 and the list of 3
    // is dropped. Nothing else is due then: probe 4 has already cleared the loading flag and
    // saved.
    if (probe < m_probePublished) return;  // a later probe's list is already on show
    m_probePublished = probe;
    // The comparison includes the order, so the same entries in another order are published as a
    // change. An identical list emits nothing and spares the page an update.
    if (connections != m_connections) {
        m_connections = std::move(connections);
        emit connectionsChanged();
    }
    setLoading(false);
    persistCache();
}

void NetworkViewModel::setLoading(bool isLoading)
{
    if (isLoading == m_isLoading) return;
    m_isLoading = isLoading;
    emit isLoadingChanged();
}

QString NetworkViewModel::shellOutput(CommandRunner& runner, const std::string& path,
                                      const std::vector<std::string>& args, std::chrono::milliseconds timeout)
{
    std::vector<std::string> argv;
    argv.reserve(args.size() + 1);
    argv.push_back(path);
    argv.insert(argv.end(), args.begin(), args.end());
    const CommandResult result = runner.run(argv, timeout, OutputStreams::separate);
    // Only a time-out or a negative status discards the output; a tool that exits with a positive
    // status still has its text read.
    if (result.timedOut || result.exitStatus < 0) return {};
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() returns a lazy result that is converted when assigned to a QString. With `auto`
    // here, hasError() would be asked before any byte was decoded.
    QString text = decoder.decode(QByteArrayView(result.out.data(), static_cast<qsizetype>(result.out.size())));
    if (decoder.hasError()) return {};
    return text;
}

// lsof names a process once and then lists its files, so pid, command and protocol are kept from
// line to line and each "n" line is combined with the latest of them.
LsofReading NetworkViewModel::parseLsofOutput(QStringView output)
{
    LsofReading reading;
    QString pid, command, proto = u"TCP"_s;
    QHash<QString, int> seen;  // how many entries of this probe carry each id so far
    for (const QStringView line : output.tokenize(u'\n')) {
        // Tested before the line is counted, so linesRead leaves out the line at which the cap
        // stopped the reading.
        if (reading.connections.size() >= kMaxConnections) break;
        ++reading.linesRead;
        if (line.isEmpty()) continue;
        const QStringView value = line.mid(1);
        switch (line.front().unicode()) {
        case u'p': pid = value.toString(); break;
        case u'c': command = value.toString(); break;
        case u'P': proto = value.toString().toUpper(); break;
        case u'n':
            if (std::optional<NetworkConnection> entry = parseLsofAddress(value, proto, pid, command)) {
                // Counted under the plain id, before any suffix. Three sockets of process 412 to
                // the same HOST, port 443, become "412-HOST:443-TCP", the same with "#1" and the
                // same with "#2", which keeps ids distinct within a probe.
                int& count = seen[entry->id];
                if (count > 0) entry->id += u'#' + QString::number(count);
                ++count;
                reading.connections.push_back(std::move(*entry));
            }
            break;
        default: break;  // descriptor and other fields
        }
    }
    return reading;
}

// Gives the entries parseLsofOutput() would give for the same sockets. Both go through
// connection() and number repeated ids alike, so a change to the suffix rule belongs in both.
QList<NetworkConnection> NetworkViewModel::connectionsOf(const std::vector<OpenSocket>& sockets)
{
    QList<NetworkConnection> connections;
    const QString tcp = u"TCP"_s;
    const QString udp = u"UDP"_s;
    std::int32_t namedPid = -1;
    QString pid, command;
    QHash<QString, int> seen;  // how many entries of this probe carry each id so far
    for (const OpenSocket& open : sockets) {
        if (connections.size() >= kMaxConnections) break;
        const InternetSocket& s = open.socket;
        if (!s.hasRemote()) continue;
        // The pid and command texts are rebuilt only when the owner changes: for sockets of 412,
        // 412 and 980 they are made twice. A pid of 0 or less becomes an empty text, which
        // connection() reads as an unknown owner.
        if (open.pid != namedPid) {
            namedPid = open.pid;
            pid = open.pid > 0 ? QString::number(open.pid) : QString();
            command = QString::fromStdString(open.processName);
        }
        std::optional<NetworkConnection> entry =
            connection(s.protocol == SocketProtocol::tcp ? tcp : udp, pid, command,
                       QString::fromStdString(numericHost(s, s.remote)), s.remote.port);
        if (!entry) continue;
        int& count = seen[entry->id];
        if (count > 0) entry->id += u'#' + QString::number(count);
        ++count;
        connections.push_back(std::move(*entry));
    }
    return connections;
}

std::optional<NetworkConnection> NetworkViewModel::parseLsofAddress(QStringView name, const QString& proto,
                                                                    const QString& pid, const QString& command)
{
    const QList<QStringView> ends = name.split(u"->");
    // A listening socket's name has no arrow and gives one part; "LOCAL->REMOTE" gives two, of
    // which only the second is used.
    if (ends.size() != 2) return std::nullopt;
    const auto [host, port] = PortsScanner::splitHostPort(ends[1]);
    return connection(proto, pid, command, host, port);
}

std::optional<NetworkConnection> NetworkViewModel::connection(const QString& proto, const QString& pid,
                                                              const QString& command, const QString& host, int port)
{
    if (isDroppedRemote(host)) return std::nullopt;
    // The local port is not part of the id, so parallel sockets of one process to the same remote
    // end share it until the callers add a suffix. The status is set here, not read from the
    // socket.
    return NetworkConnection{
        .id = pid + u'-' + host + u':' + QString::number(port) + u'-' + proto,
        .app = command,
        // A socket whose owner the kernel does not show is an unidentified program, not a process numbered nothing.
        .processName = !command.isEmpty() ? command
                       : pid.isEmpty()    ? PortConnection::unidentifiedName()
                                          : u"PID "_s + pid,
        .pid = pid,
        .remoteIP = host,
        .remotePort = port,
        .proto = proto,
        .status = NetworkConnection::Status::established,
    };
}

#include "moc_NetworkViewModel.cpp"
