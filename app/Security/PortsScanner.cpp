#include "Security/PortsScanner.h"

#include <QSet>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A whole decimal integer with an optional sign and nothing else around it; nothing when the text is empty,
// holds anything else or does not fit T.
template <class T> std::optional<T> readDecimal(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    // Accumulate as a negative number so that the minimum of T reads too.
    std::int64_t value = 0;
    constexpr std::int64_t floor = std::numeric_limits<T>::min();
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c - u'0';
        if (value < (floor + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (-value > std::numeric_limits<T>::max()) return std::nullopt;
        value = -value;
    }
    return static_cast<T>(value);
}

// Addresses that never leave this machine or its link.
bool isLocalOnly(QStringView host) { return host.startsWith(u"127.") || host == u"::1" || host.startsWith(u"fe80:"); }

// A socket with a remote end; nothing when that end is missing, a wildcard, or on this machine or its link.
std::optional<PortConnection> connection(const QString& proto, std::int32_t pid, const QString& processName,
                                         int localPort, const QString& remoteHost, int remotePort)
{
    if (remoteHost.isEmpty() || remoteHost == u"*" || isLocalOnly(remoteHost)) return std::nullopt;
    // The local port stays out of the id: two sockets of one process to one remote endpoint are one row.
    return PortConnection{
        .id = QString::number(pid) + u"-E-"_s + remoteHost + u':' + QString::number(remotePort) + u'-' + proto,
        .pid = pid,
        .processName = processName,
        .proto = proto,
        .kind = PortConnection::Kind::established,
        .localPort = localPort,
        .remoteIP = remoteHost,
        .remotePort = remotePort,
    };
}

// A socket without a remote end: a listener, or an unconnected UDP socket. Nothing below port 1 or on loopback.
std::optional<PortConnection> listener(const QString& proto, std::int32_t pid, const QString& processName,
                                       QStringView host, int port)
{
    if (port < 1 || isLocalOnly(host)) return std::nullopt;
    // The host stays out of the id: one program listening on a port over IPv4 and IPv6 is one row.
    return PortConnection{
        .id = QString::number(pid) + u"-L-"_s + QString::number(port) + u'-' + proto,
        .pid = pid,
        .processName = processName,
        .proto = proto,
        .kind = PortConnection::Kind::listening,
        .localPort = port,
    };
}

void sortRecords(std::vector<PortConnection>& records)
{
    std::stable_sort(records.begin(), records.end(), [](const PortConnection& a, const PortConnection& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.localPort < b.localPort;
    });
}

PortsReport capped(std::vector<PortConnection> connections)
{
    const int total = static_cast<int>(connections.size());
    if (connections.size() > PortsReport::kMaxConnections) connections.resize(PortsReport::kMaxConnections);
    return PortsReport{.connections = std::move(connections), .readable = true, .total = total};
}

}  // namespace

namespace PortsScanner {

QString runLsof(const SecurityCommandRunning& runner)
{
    // The runner's merged streams are the one shared pipe; its decoder already gives empty text for bytes that
    // are not UTF-8, and a run it had to stop comes back empty rather than cut short.
    return runner.run(kLsofPath, {"-i", "-nP", "-FpcPn"}).text;
}

PortsReport scan(const SecurityCommandRunning& runner)
{
    const QString output = runLsof(runner);
    if (output.isEmpty()) return PortsReport::empty();
    return capped(parse(output));
}

PortsReport scan(const InternetSockets& sockets)
{
    const std::optional<std::vector<OpenSocket>> listed = sockets.list(SocketSelection::tcpAndUdp);
    if (!listed) return PortsReport::empty();
    return capped(records(*listed));
}

PortsReport scan() { return scan(KernelInternetSockets()); }

std::vector<PortConnection> records(const std::vector<OpenSocket>& sockets)
{
    const QString tcp = u"TCP"_s;
    const QString udp = u"UDP"_s;
    std::int32_t namedPid = -1;
    QString processName;
    QSet<QString> seen;
    seen.reserve(static_cast<qsizetype>(sockets.size()));
    std::vector<PortConnection> records;
    for (const OpenSocket& open : sockets) {
        if (open.pid != namedPid) {
            namedPid = open.pid;
            processName = processNameFor(open.pid, QString::fromStdString(open.processName));
        }
        const InternetSocket& s = open.socket;
        const QString& proto = s.protocol == SocketProtocol::tcp ? tcp : udp;
        std::optional<PortConnection> record =
            s.hasRemote()
                ? connection(proto, open.pid, processName, s.local.port,
                             QString::fromStdString(numericHost(s, s.remote)), s.remote.port)
                : listener(proto, open.pid, processName, QString::fromStdString(numericHost(s, s.local)), s.local.port);
        if (record && !seen.contains(record->id)) {
            seen.insert(record->id);
            records.push_back(std::move(*record));
        }
    }
    sortRecords(records);
    return records;
}

std::vector<PortConnection> parse(const QString& lsof)
{
    std::int32_t pid = 0;
    QString command;
    QString proto = u"TCP"_s;
    QSet<QString> seen;
    std::vector<PortConnection> records;

    for (const QStringView line : QStringView(lsof).tokenize(u'\n', Qt::SkipEmptyParts)) {
        const QStringView value = line.mid(1);
        switch (line.front().unicode()) {
        case u'p': pid = readDecimal<std::int32_t>(value).value_or(0); break;  // the command is kept
        case u'c': command = value.toString(); break;
        case u'P': proto = value.toString().toUpper(); break;
        case u'n':
            if (auto record = parseAddress(value, proto, pid, command); record && !seen.contains(record->id)) {
                seen.insert(record->id);
                records.push_back(std::move(*record));
            }
            break;
        default: break;  // descriptor lines, and lsof's own warnings ("lsof: ...")
        }
    }

    sortRecords(records);
    return records;
}

std::optional<PortConnection> parseAddress(QStringView value, const QString& proto, std::int32_t pid,
                                           const QString& command)
{
    const QString processName = processNameFor(pid, command);
    const QList<QStringView> pieces = value.split(u"->");

    if (pieces.size() == 2) {
        const auto [localHost, localPort] = splitHostPort(pieces[0]);
        const auto [remoteHost, remotePort] = splitHostPort(pieces[1]);
        return connection(proto, pid, processName, localPort, remoteHost, remotePort);
    }
    // Any other shape is a socket without a remote end.
    const auto [host, port] = splitHostPort(value);
    return listener(proto, pid, processName, host, port);
}

std::pair<QString, int> splitHostPort(QStringView endpoint)
{
    if (endpoint.startsWith(u'[')) {
        const qsizetype close = endpoint.indexOf(u']');
        if (close < 0) return {endpoint.toString(), 0};
        const QString host = endpoint.mid(1, close - 1).toString();
        if (close + 1 < endpoint.size() && endpoint[close + 1] == u':')
            return {host, readDecimal<int>(endpoint.mid(close + 2)).value_or(0)};
        return {host, 0};
    }
    const qsizetype colon = endpoint.lastIndexOf(u':');
    if (colon < 0) return {endpoint.toString(), 0};
    return {endpoint.left(colon).toString(), readDecimal<int>(endpoint.mid(colon + 1)).value_or(0)};
}

QString processNameFor(std::int32_t pid, const QString& command)
{
    if (pid <= 0) return PortConnection::unidentifiedName();
    return command.isEmpty() ? u"PID "_s + QString::number(pid) : command;
}

}  // namespace PortsScanner

QString PortConnection::unidentifiedName() { return u"Programme non identifié"_s; }

QString PortConnection::rawValue(Kind kind)
{
    switch (kind) {
    case Kind::listening: return u"listening"_s;
    case Kind::established: return u"established"_s;
    }
    return {};
}
