#include "AgentXPCServer.h"

#include "AgentVersion.h"
#include "Ipc/AgentWire.h"
#include "OrvanelLog.h"

#include <QLocalSocket>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <utility>

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const Logger& xpcLog()
{
    static const Logger log = OrvanelLog::agent("xpc");
    return log;
}
}  // namespace

// Frames of replies given on any thread, waiting to be written on the server's thread. Shared by the server and
// every outstanding reply, so a reply that comes after the server is gone lands here harmlessly. An eventfd wakes
// the server: writing it is a plain system call, so no Qt object has to outlive the server for a late reply.
class ReplyQueue {
public:
    ReplyQueue() : m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~ReplyQueue()
    {
        if (m_wakeFd >= 0) ::close(m_wakeFd);
    }
    ReplyQueue(const ReplyQueue&) = delete;
    ReplyQueue& operator=(const ReplyQueue&) = delete;

    int wakeFd() const { return m_wakeFd; }

    struct Reply {
        std::uint64_t connectionId;
        std::string frame;
        bool isHistory;  // the reply of a history call, the one reply that may weigh megabytes
    };

    void push(Reply reply)
    {
        {
            std::scoped_lock lock(m_mutex);
            m_frames.push_back(std::move(reply));
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof one);  // only fails when already due
    }

    std::deque<Reply> take()
    {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(m_wakeFd, &count, sizeof count);
        std::deque<Reply> frames;
        std::scoped_lock lock(m_mutex);
        frames.swap(m_frames);
        return frames;
    }

private:
    const int m_wakeFd;
    std::mutex m_mutex;
    std::deque<Reply> m_frames;
};

namespace {

// The reply path of one CALL. Copies share the queue; the service calls one of them once.
struct ReplyRoute {
    std::shared_ptr<ReplyQueue> queue;
    std::uint64_t connectionId;
    std::uint32_t serial;
    bool isHistory = false;

    void send(WireValue value) const
    {
        std::string payload = AgentWire::encodeValue(value);
        if (payload.size() + AgentWire::kMinFrameLength > AgentWire::kClientReadLimit) {
            // The client would refuse the frame and lose the connection; "no bytes" is the reply's failure form.
            xpcLog().error("réponse de " + std::to_string(payload.size()) + " octets trop grande : envoyée absente");
            payload = AgentWire::encodeValue(wireBytes(std::nullopt));
        }
        queue->push({connectionId, AgentWire::encodeFrame(FrameKind::reply, serial, payload), isHistory});
    }
    BytesReply bytes() const
    {
        return [route = *this](std::optional<std::string> bytes) { route.send(wireBytes(std::move(bytes))); };
    }
    BoolReply boolean() const
    {
        return [route = *this](bool value) { route.send(WireValue(value)); };
    }
};

bool isHistoryCall(const AgentFrame& frame)
{
    return frame.kind == FrameKind::call && !frame.payload.empty() &&
           static_cast<std::uint8_t>(frame.payload.front()) == static_cast<std::uint8_t>(AgentSelector::metricsHistory);
}

std::int64_t integerAt(const AgentMessage& m, std::size_t i) { return std::get<std::int64_t>(m.arguments[i]); }
double floatAt(const AgentMessage& m, std::size_t i) { return std::get<double>(m.arguments[i]); }
std::string bytesAt(AgentMessage& m, std::size_t i) { return std::move(*std::get<2>(m.arguments[i])); }

}  // namespace

struct AgentXPCServer::Connection {
    QLocalSocket* socket = nullptr;
    pid_t peer = 0;  // SO_PEERCRED: the process that connected
    AgentFrameReader reader{AgentWire::kAgentReadLimit};
    int callsInFlight = 0;      // handed to the service, their replies not yet written
    int historyInFlight = 0;    // of which history calls
    qint64 unsent = 0;          // written replies the peer has not taken, as last counted
    std::uint64_t takenAt = 0;  // m_takenClock when it last took bytes, or when it last had nothing left to take
    bool paused = false;        // its requests are left unread until it takes its replies
    std::optional<AgentFrame> waitingHistory;  // read while the server had no history call to spare
};

namespace {
// What the socket itself buffers of a connection's requests while they are not read.
constexpr qint64 kReadBufferBytes = 64 << 10;
constexpr int kSpareRetryMs = 100;

int openSpare() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }
}  // namespace

AgentXPCServer::AgentXPCServer(OrvanelAgentProtocol& service, PeerRequirement requirement, QObject* parent)
    : QObject(parent), m_service(service), m_requirement(std::move(requirement))
{}

AgentXPCServer::~AgentXPCServer() { close(); }

Result<void> AgentXPCServer::listen(const std::filesystem::path& socketPath)
{
    if (!m_replies) {
        m_replies = std::make_shared<ReplyQueue>();
        if (m_replies->wakeFd() < 0) return Error::fromErrno(errno, "eventfd");
        // Made here, on the server's thread, which is where replies must be written.
        auto* notifier = new QSocketNotifier(m_replies->wakeFd(), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &AgentXPCServer::writeReplies);
    }
    if (m_listenFd >= 0) return Error{ErrorCode::refused, 0, "listen " + socketPath.string() + ": already listening"};
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = socketPath.string();
    if (name.size() >= sizeof address.sun_path)
        return Error{ErrorCode::tooLarge, 0, "listen " + name + ": path too long"};
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return Error::fromErrno(errno, "socket " + name);
    // The socket file takes the socket's mode when it is bound: owner-only from its first instant.
    (void)::fchmod(fd, S_IRUSR | S_IWUSR);
    ::unlink(name.c_str());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(name.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        const int saved = errno;
        ::close(fd);
        return Error::fromErrno(saved, "listen " + name);
    }
    m_listenFd = fd;
    m_socketPath = socketPath;
    m_spareFd = openSpare();
    m_acceptNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &AgentXPCServer::acceptPending);
    return {};
}

void AgentXPCServer::close()
{
    if (m_listenFd >= 0) {
        delete m_acceptNotifier;
        m_acceptNotifier = nullptr;
        ::close(m_listenFd);
        m_listenFd = -1;
        ::unlink(m_socketPath.c_str());
    }
    if (m_spareFd >= 0) ::close(m_spareFd);
    m_spareFd = -1;
    // Nothing more is read from the connections left while they go.
    for (auto& [id, connection] : m_connections) connection->paused = false;
    while (!m_connections.empty()) drop(m_connections.begin()->first);
}

void AgentXPCServer::acceptPending()
{
    while (m_listenFd >= 0) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            adopt(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) continue;
        // The kernel says so before it looks for a waiting connection: there may be none.
        if (errno == EMFILE || errno == ENFILE) {
            if (!refuseForDescriptors()) return;
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) xpcLog().error(std::string("accept : ") + std::strerror(errno));
        return;
    }
}

// No descriptor is left: the spare one makes room to take a waiting connection and close it, so that it is
// refused rather than left waiting. True when one was. Without a spare, listening pauses briefly instead of
// spinning on the waiting peer.
bool AgentXPCServer::refuseForDescriptors()
{
    if (m_spareFd >= 0) {
        ::close(m_spareFd);
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            noteDescriptorRefusal();
        }
        m_spareFd = openSpare();
        if (m_spareFd >= 0) return fd >= 0;
    }
    noteDescriptorRefusal();
    m_acceptNotifier->setEnabled(false);
    QTimer::singleShot(kSpareRetryMs, this, [this] {
        if (m_listenFd < 0) return;
        if (m_spareFd < 0) m_spareFd = openSpare();
        m_acceptNotifier->setEnabled(true);
        acceptPending();
    });
    return false;
}

// The first refusal of an episode is logged; its end tells how many there were.
void AgentXPCServer::noteDescriptorRefusal()
{
    if (m_descriptorRefusals++ > 0) return;
    static const std::string line =
        std::string("Connexion XPC refusée : ").append(PeerRequirement::kDescriptorsExhausted);
    xpcLog().error(line);
}

void AgentXPCServer::adopt(int fd)
{
    // Written for every connection before the check, refused ones included.
    xpcLog().debug("Connexion XPC acceptée (signature client conforme au Team ID)");
    if (const auto verdict = m_requirement.check(fd); !verdict) {
        ::close(fd);
        if (verdict.error().code == ErrorCode::unavailable)
            noteDescriptorRefusal();
        else
            xpcLog().info("Connexion XPC refusée : " + verdict.error().context);
        return;
    }
    if (m_descriptorRefusals > 1)
        xpcLog().info("Connexions XPC de nouveau acceptées après " + std::to_string(m_descriptorRefusals) +
                      " refus faute de descripteurs");
    m_descriptorRefusals = 0;

    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(fd);
        delete socket;
        return;
    }
    socket->setReadBufferSize(kReadBufferBytes);
    const std::uint64_t id = m_nextConnectionId++;
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0) connection->peer = credentials.pid;
    connection->takenAt = ++m_takenClock;
    m_connections.emplace(id, std::move(connection));
    connect(socket, &QLocalSocket::readyRead, this, [this, id] { readFrames(id); });
    connect(socket, &QLocalSocket::disconnected, this, [this, id] { drop(id); });
    connect(socket, &QLocalSocket::bytesWritten, this, [this, id] {
        if (m_pushing) return;  // push() counts what it wrote itself
        const auto it = m_connections.find(id);
        if (it == m_connections.end()) return;
        updateUnsent(*it->second);
        resumePaused();
    });
    write(id, AgentWire::encodeFrame(FrameKind::hello, 0, AgentWire::encodeHello(OrvanelAgentProtocol::serviceName)));
    if (socket->bytesAvailable() > 0) readFrames(id);
}

bool AgentXPCServer::mayRead(const Connection& connection) const
{
    if (connection.callsInFlight >= kMaxCallsInFlight || connection.historyInFlight >= kMaxHistoryCallsInFlight ||
        connection.unsent > kMaxUnsentBytes)
        return false;
    if (connection.waitingHistory && m_historyInFlight >= kMaxHistoryCallsInFlightTotal) return false;
    return connection.unsent == 0 || m_unsentTotal <= kMaxUnsentTotalBytes;
}

void AgentXPCServer::readFrames(std::uint64_t id)
{
    AgentFrame frame;
    for (;;) {
        const auto it = m_connections.find(id);
        if (it == m_connections.end()) return;
        Connection& connection = *it->second;
        connection.paused = !mayRead(connection);
        if (connection.paused) return;  // what it sent stays unread, in the socket and then in the kernel
        AgentFrameReader::Status status = AgentFrameReader::Status::frame;
        if (connection.waitingHistory) {
            frame = std::move(*connection.waitingHistory);
            connection.waitingHistory.reset();
        } else {
            status = connection.reader.next(frame);
        }
        if (status == AgentFrameReader::Status::needMore) {
            if (connection.socket->bytesAvailable() <= 0) return;
            const QByteArray bytes = connection.socket->readAll();
            connection.reader.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            continue;
        }
        if (status == AgentFrameReader::Status::frame && isHistoryCall(frame) &&
            m_historyInFlight >= kMaxHistoryCallsInFlightTotal) {
            connection.waitingHistory = std::move(frame);
            connection.paused = true;
            return;
        }
        if (status == AgentFrameReader::Status::invalid || !serve(id, frame)) {
            xpcLog().error("trame invalide : connexion fermée");
            drop(id);
            return;
        }
    }
}

// False on a protocol error. Calls the service on this thread; "direct" work is the service's to do at once.
bool AgentXPCServer::serve(std::uint64_t id, AgentFrame& frame)
{
    if (frame.kind != FrameKind::call && frame.kind != FrameKind::send) return false;
    auto message = AgentWire::decodeMessage(frame.kind, frame.payload);
    if (!message) return false;
    AgentMessage& m = *message;
    using S = AgentSelector;
    const ReplyRoute route{m_replies, id, frame.serial, m.selector == S::metricsHistory};
    if (frame.kind == FrameKind::call && m.selector != S::version) {
        Connection& connection = *m_connections.at(id);
        ++connection.callsInFlight;
        if (route.isHistory) {
            ++connection.historyInFlight;
            ++m_historyInFlight;
        }
    }
    switch (m.selector) {
    case S::currentMetrics: m_service.currentMetricsWithReply(route.bytes()); break;
    case S::metricsHistory: m_service.metricsHistoryWithHoursBack(integerAt(m, 0), route.bytes()); break;
    case S::metricsAggregate: m_service.metricsAggregateWithDaysBack(integerAt(m, 0), route.bytes()); break;
    case S::healthScore: m_service.healthScoreWithReply(route.bytes()); break;
    case S::version:  // answered here and now, whatever the service is busy with
        write(id, AgentWire::encodeFrame(FrameKind::reply, frame.serial,
                                         AgentWire::encodeValue(wireText(std::string(kAgentVersion)))));
        break;
    case S::fetchAIAlerts: m_service.fetchAIAlertsSince(floatAt(m, 0), route.bytes()); break;
    case S::fetchApps: m_service.fetchAppsWithReply(route.bytes()); break;
    case S::fetchDevCockpitState: m_service.fetchDevCockpitStateWithReply(route.bytes()); break;
    case S::reportTemperature: m_service.reportTemperatureWithAvgC(floatAt(m, 0), floatAt(m, 1)); break;
    case S::reportTopProcesses: m_service.reportTopProcesses(bytesAt(m, 0)); break;
    case S::setRetentionDays: m_service.setRetentionDays(integerAt(m, 0)); break;
    case S::setAlertThresholds: m_service.setAlertThresholds(bytesAt(m, 0)); break;
    case S::topProcesses: m_service.topProcessesWithDaysBack(integerAt(m, 0), route.bytes()); break;
    case S::eraseHistory: m_service.eraseHistoryWithReply(route.boolean()); break;
    case S::forensicSummary:
        m_service.forensicSummaryWithStartTimestamp(floatAt(m, 0), floatAt(m, 1), route.bytes());
        break;
    }
    return true;
}

// A call it had read but not yet handed to the service (waitingHistory) goes with it, like those still unread.
void AgentXPCServer::drop(std::uint64_t id)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end()) return;
    QLocalSocket* socket = it->second->socket;
    m_unsentTotal -= it->second->unsent;
    m_unsentPublished = m_unsentTotal;
    // Its history calls keep their slots while the service runs them: writeReplies gives them back.
    m_connections.erase(it);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    resumePaused();
}

void AgentXPCServer::writeReplies()
{
    for (const ReplyQueue::Reply& reply : m_replies->take()) {
        if (reply.isHistory) --m_historyInFlight;  // the service has ended it, whether its client is still there
        const auto it = m_connections.find(reply.connectionId);
        if (it == m_connections.end()) continue;  // the client left before its reply
        --it->second->callsInFlight;
        if (reply.isHistory) --it->second->historyInFlight;
        write(reply.connectionId, reply.frame);
    }
    resumePaused();
}

void AgentXPCServer::write(std::uint64_t id, const std::string& frame)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end()) return;  // the client left before its reply
    it->second->socket->write(frame.data(), static_cast<qint64>(frame.size()));
    if (push(id)) enforceBudgets();
}

// Hands the kernel at once what it takes of the connection's bytes, so that what stays unsent is what its client
// has not read, never what the server has not written yet (Qt writes only from the event loop). True when the
// connection is still there (a failed write closes it).
bool AgentXPCServer::push(std::uint64_t id)
{
    auto it = m_connections.find(id);
    if (it == m_connections.end()) return false;
    const bool wasPaused = it->second->paused;
    const qint64 before = it->second->unsent;
    {
        const QScopedValueRollback<bool> pushing(m_pushing, true);
        it->second->socket->flush();
    }
    it = m_connections.find(id);
    if (it == m_connections.end()) return false;
    updateUnsent(*it->second);
    // Taken here rather than in the event loop, so no bytesWritten will come to resume it.
    if (wasPaused && it->second->unsent < before)
        QMetaObject::invokeMethod(this, &AgentXPCServer::resumePaused, Qt::QueuedConnection);
    return true;
}

void AgentXPCServer::updateUnsent(Connection& connection)
{
    const qint64 now = connection.socket->bytesToWrite();
    if (now < connection.unsent || connection.unsent == 0) connection.takenAt = ++m_takenClock;
    m_unsentTotal += now - connection.unsent;
    connection.unsent = now;
    m_unsentPublished = m_unsentTotal;
    if (m_unsentTotal > m_unsentPeak.load()) m_unsentPeak = m_unsentTotal;
}

// Closes, one at a time, the connection holding replies that has gone longest without taking any: of all
// connections while they hold more than the total budget, of the peer over its share otherwise. Before it is
// closed its bytes are pushed once more: one that takes some now is reading, and only gets a fresh stamp.
void AgentXPCServer::enforceBudgets()
{
    std::unordered_set<std::uint64_t> pushed;
    for (;;) {
        std::unordered_map<pid_t, qint64> perPeer;
        for (const auto& [id, connection] : m_connections) perPeer[connection->peer] += connection->unsent;
        const bool overTotal = m_unsentTotal > kMaxUnsentTotalBytes;
        std::uint64_t stalest = 0;
        const Connection* chosen = nullptr;
        for (const auto& [id, connection] : m_connections) {
            if (connection->unsent == 0) continue;
            if (!overTotal && perPeer[connection->peer] <= kMaxUnsentPerPeerBytes) continue;
            if (chosen && connection->takenAt >= chosen->takenAt) continue;
            chosen = connection.get();
            stalest = id;
        }
        if (!chosen) return;
        if (pushed.insert(stalest).second) {
            const qint64 before = chosen->unsent;
            if (!push(stalest)) continue;
            if (m_connections.at(stalest)->unsent < before) continue;
        }
        xpcLog().error("Connexion XPC fermée : le client ne lit pas ses réponses (" + std::to_string(chosen->unsent) +
                       " octets en attente)");
        drop(stalest);
    }
}

// Every paused connection that may read again reads what it had sent meanwhile.
void AgentXPCServer::resumePaused()
{
    std::vector<std::uint64_t> ready;
    for (const auto& [id, connection] : m_connections)
        if (connection->paused && mayRead(*connection)) ready.push_back(id);
    for (const std::uint64_t id : ready) readFrames(id);
}

#include "moc_AgentXPCServer.cpp"
