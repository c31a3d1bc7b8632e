#include "AgentXPCServer.h"

#include "AgentVersion.h"
#include "Ipc/AgentWire.h"
#include "OrvanelLog.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <cerrno>
#include <deque>
#include <mutex>
#include <utility>

#include <sys/eventfd.h>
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

    void push(std::uint64_t connectionId, std::string frame)
    {
        {
            std::scoped_lock lock(m_mutex);
            m_frames.emplace_back(connectionId, std::move(frame));
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof one);  // only fails when already due
    }

    std::deque<std::pair<std::uint64_t, std::string>> take()
    {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(m_wakeFd, &count, sizeof count);
        std::deque<std::pair<std::uint64_t, std::string>> frames;
        std::scoped_lock lock(m_mutex);
        frames.swap(m_frames);
        return frames;
    }

private:
    const int m_wakeFd;
    std::mutex m_mutex;
    std::deque<std::pair<std::uint64_t, std::string>> m_frames;
};

namespace {

// The reply path of one CALL. Copies share the queue; the service calls one of them once.
struct ReplyRoute {
    std::shared_ptr<ReplyQueue> queue;
    std::uint64_t connectionId;
    std::uint32_t serial;

    void send(WireValue value) const
    {
        std::string payload = AgentWire::encodeValue(value);
        if (payload.size() + AgentWire::kMinFrameLength > AgentWire::kClientReadLimit) {
            // The client would refuse the frame and lose the connection; "no bytes" is the reply's failure form.
            xpcLog().error("réponse de " + std::to_string(payload.size()) + " octets trop grande : envoyée absente");
            payload = AgentWire::encodeValue(wireBytes(std::nullopt));
        }
        queue->push(connectionId, AgentWire::encodeFrame(FrameKind::reply, serial, payload));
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

std::int64_t integerAt(const AgentMessage& m, std::size_t i) { return std::get<std::int64_t>(m.arguments[i]); }
double floatAt(const AgentMessage& m, std::size_t i) { return std::get<double>(m.arguments[i]); }
std::string bytesAt(AgentMessage& m, std::size_t i) { return std::move(*std::get<2>(m.arguments[i])); }

}  // namespace

struct AgentXPCServer::Connection {
    QLocalSocket* socket = nullptr;
    AgentFrameReader reader{AgentWire::kAgentReadLimit};
};

AgentXPCServer::AgentXPCServer(OrvanelAgentProtocol& service, PeerRequirement requirement, QObject* parent)
    : QObject(parent), m_service(service), m_requirement(std::move(requirement)), m_listener(new QLocalServer(this))
{
    m_listener->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_listener, &QLocalServer::newConnection, this, &AgentXPCServer::acceptPending);
}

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
    const QString name = QString::fromStdString(socketPath.string());
    QLocalServer::removeServer(name);
    if (!m_listener->listen(name))
        return Error{ErrorCode::io, 0,
                     "listen " + socketPath.string() + ": " + m_listener->errorString().toStdString()};
    return {};
}

void AgentXPCServer::close()
{
    m_listener->close();
    while (!m_connections.empty()) drop(m_connections.begin()->first);
}

void AgentXPCServer::acceptPending()
{
    while (QLocalSocket* socket = m_listener->nextPendingConnection()) {
        // Written for every connection before the check, refused ones included.
        xpcLog().debug("Connexion XPC acceptée (signature client conforme au Team ID)");
        if (const auto verdict = m_requirement.check(static_cast<int>(socket->socketDescriptor())); !verdict) {
            xpcLog().info("Connexion XPC refusée : " + verdict.error().context);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const std::uint64_t id = m_nextConnectionId++;
        auto connection = std::make_unique<Connection>();
        connection->socket = socket;
        m_connections.emplace(id, std::move(connection));
        connect(socket, &QLocalSocket::readyRead, this, [this, id] { readFrames(id); });
        connect(socket, &QLocalSocket::disconnected, this, [this, id] { drop(id); });
        const std::string hello =
            AgentWire::encodeFrame(FrameKind::hello, 0, AgentWire::encodeHello(OrvanelAgentProtocol::serviceName));
        socket->write(hello.data(), static_cast<qint64>(hello.size()));
        if (socket->bytesAvailable() > 0) readFrames(id);
    }
}

void AgentXPCServer::readFrames(std::uint64_t id)
{
    AgentFrame frame;
    for (;;) {
        const auto it = m_connections.find(id);
        if (it == m_connections.end()) return;
        Connection& connection = *it->second;
        if (connection.socket->bytesAvailable() > 0) {
            const QByteArray bytes = connection.socket->readAll();
            connection.reader.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        }
        const AgentFrameReader::Status status = connection.reader.next(frame);
        if (status == AgentFrameReader::Status::needMore) return;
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
    const ReplyRoute route{m_replies, id, frame.serial};
    AgentMessage& m = *message;
    using S = AgentSelector;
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

void AgentXPCServer::drop(std::uint64_t id)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end()) return;
    QLocalSocket* socket = it->second->socket;
    m_connections.erase(it);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void AgentXPCServer::writeReplies()
{
    for (const auto& [id, frame] : m_replies->take()) write(id, frame);
}

void AgentXPCServer::write(std::uint64_t id, const std::string& frame)
{
    const auto it = m_connections.find(id);
    if (it == m_connections.end()) return;  // the client left before its reply
    it->second->socket->write(frame.data(), static_cast<qint64>(frame.size()));
}
