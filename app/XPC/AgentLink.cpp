/*
 * Runs one connection to the agent over a local socket, split between a link that callers on
 * several threads may use and a socket worker confined to the I/O thread. A call or push is
 * encoded and appended to a shared outbox under the mutex, then a posted flush hands the bytes to
 * the worker. Incoming bytes go the other way: the worker cuts them into frames and the link
 * matches each reply to its pending call by serial. Failures and invalidation meet in die(), which
 * takes effect once. Handlers must be installed before resume(), or an early failure goes
 * unreported.
 */
#include "AgentLink.h"

#include "AgentRemoteProxy.h"
#include "Ipc/AgentEndpoint.h"
#include "OrvanelLog.h"
#include "RunningProcesses/SystemProcess.h"

#include <QLocalSocket>
#include <QThread>

#include <cassert>
#include <utility>

#include <unistd.h>

namespace {
const Logger& xpcLog()
{
    static const Logger log = OrvanelLog::app("xpc");
    return log;
}
}  // namespace

// The socket side of a link, on the link's I/O thread. It reaches its link weakly: the link may go away first.
// Everything it holds is set in open(), on the I/O thread, so its state never crosses threads.
class LinkSocket : public QObject {
public:
    void open(std::weak_ptr<AgentLink> link, const std::filesystem::path& path)
    {
        m_link = std::move(link);
        m_reader.emplace(AgentWire::kClientReadLimit);
        // The file's owner is checked before connecting, the process behind it in onConnected(). A
        // refusal here leaves m_socket null, which write() and close() tolerate.
        if (const auto owner = AgentEndpoint::checkSocketOwner(path, ::getuid()); !owner) {
            xpcLog().error("point de connexion refusé : " + owner.error().context);
            if (const auto link = m_link.lock()) link->die(AgentLink::Reason::invalidated);
            return;
        }
        // Created here and not with the worker, so that the socket belongs to the thread that runs
        // open(), which is the one that will use it.
        m_socket = new QLocalSocket(this);
        connect(m_socket, &QLocalSocket::connected, this, [this] {
            if (const auto link = m_link.lock()) link->onConnected(static_cast<int>(m_socket->socketDescriptor()));
        });
        connect(m_socket, &QLocalSocket::readyRead, this, &LinkSocket::readFrames);
        connect(m_socket, &QLocalSocket::disconnected, this, &LinkSocket::lost);
        connect(m_socket, &QLocalSocket::errorOccurred, this, &LinkSocket::lost);
        m_socket->connectToServer(QString::fromStdString(path.string()));
    }

    void write(const std::string& bytes)
    {
        if (m_socket) m_socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    void close()
    {
        if (!m_socket) return;
        // Our own slots are detached first; otherwise abort() could emit disconnected and re-enter
        // lost() while the link is already ending.
        m_socket->disconnect(this);
        m_socket->abort();
    }

private:
    void readFrames()
    {
        const QByteArray bytes = m_socket->readAll();
        // One read may hold part of a frame or several of them, so the bytes go through the reader
        // and the loop below drains every complete frame.
        m_reader->append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        AgentFrame frame;
        for (;;) {
            // Locked again for each frame: the strong reference keeps the link alive during
            // onFrame(), and a reply handler that drops the last other owner makes the next turn
            // stop here.
            const auto link = m_link.lock();
            if (!link) return;
            const AgentFrameReader::Status status = m_reader->next(frame);
            if (status == AgentFrameReader::Status::needMore) return;
            if (status == AgentFrameReader::Status::invalid) {
                link->failProtocol();
                return;
            }
            link->onFrame(frame);
        }
    }

    void lost()
    {
        // Frames that arrived with the end of the stream are still served first.
        if (m_socket->bytesAvailable() > 0) readFrames();
        // If one of those last frames already ended the link, this does nothing, since die()
        // ignores a dead link.
        if (const auto link = m_link.lock()) link->onSocketLost();
    }

    std::weak_ptr<AgentLink> m_link;
    QLocalSocket* m_socket = nullptr;
    std::optional<AgentFrameReader> m_reader;
};

AgentLink::AgentLink(std::filesystem::path socketPath) : m_socketPath(std::move(socketPath)) {}

std::shared_ptr<AgentLink> AgentLink::create(std::filesystem::path socketPath, QThread* ioThread)
{
    std::shared_ptr<AgentLink> link(new AgentLink(std::move(socketPath)));
    auto* worker = new LinkSocket;
    if (ioThread) worker->moveToThread(ioThread);
    std::scoped_lock lock(link->m_mutex);
    link->m_worker = worker;
    return link;
}

// Dropping the last reference runs the error handlers of pending calls on the current thread, but
// neither reason handler. The worker is deleted through its own event loop because its socket
// belongs to that thread.
AgentLink::~AgentLink()
{
    std::map<std::uint32_t, Pending> pending;
    {
        std::scoped_lock lock(m_mutex);
        m_state = State::dead;
        pending.swap(m_pending);
    }
    // Nobody can reach these calls any more: end them, so that none is left hanging.
    for (auto& [serial, call] : pending) call.onError();
    socketWorker()->deleteLater();
}

void AgentLink::setInvalidationHandler(std::function<void()> handler)
{
    std::scoped_lock lock(m_mutex);
    m_invalidationHandler = std::move(handler);
}

void AgentLink::setInterruptionHandler(std::function<void()> handler)
{
    std::scoped_lock lock(m_mutex);
    m_interruptionHandler = std::move(handler);
}

void AgentLink::resume()
{
    LinkSocket* const worker = socketWorker();
    // The worker holds the link weakly and the path by copy, so a queued open neither prolongs the
    // link's life nor reads a destroyed member.
    QMetaObject::invokeMethod(
        worker, [worker, link = weak_from_this(), path = m_socketPath] { worker->open(link, path); },
        Qt::QueuedConnection);
}

LinkSocket* AgentLink::socketWorker() const
{
    std::scoped_lock lock(m_mutex);
    return m_worker;
}

void AgentLink::invalidate() { die(Reason::invalidated); }

std::shared_ptr<OrvanelAgentProtocol> AgentLink::remoteObjectProxy(ErrorHandler errorHandler)
{
    return std::make_shared<AgentRemoteProxy>(shared_from_this(), std::move(errorHandler));
}

void AgentLink::call(AgentSelector selector, std::vector<WireValue> arguments, ReplyHandler onReply,
                     ErrorHandler onError)
{
    const auto info = agentSelectorInfo(static_cast<std::uint8_t>(selector));
    assert(info && info->reply);
    const std::string payload = AgentWire::encodeMessage(selector, arguments);
    bool queued = false;
    bool mustPostFlush = false;
    {
        std::scoped_lock lock(m_mutex);
        if (m_state != State::dead) {
            // Serial and outbox under one lock: frames leave in serial order whichever thread calls.
            const std::uint32_t serial = m_nextSerial++;
            // Registered before the frame can leave, so a fast reply always finds its entry.
            m_pending.emplace(serial, Pending{*info->reply, std::move(onReply), std::move(onError)});
            mustPostFlush = queueLocked(AgentWire::encodeFrame(FrameKind::call, serial, payload));
            queued = true;
        }
    }
    if (!queued) {
        // `onError` was moved only in the branch that queued the call, so it is still intact here;
        // it runs after the lock is released because it may call the link again.
        onError();
        return;
    }
    if (mustPostFlush) postFlush();
}

void AgentLink::send(AgentSelector selector, std::vector<WireValue> arguments)
{
    // Serial 0 is never the first serial of a call, which starts at 1; a push registers nothing in
    // m_pending and so has no reply to match.
    const std::string frame = AgentWire::encodeFrame(FrameKind::send, 0, AgentWire::encodeMessage(selector, arguments));
    bool mustPostFlush = false;
    {
        std::scoped_lock lock(m_mutex);
        if (m_state == State::dead) return;
        mustPostFlush = queueLocked(frame);
    }
    if (mustPostFlush) postFlush();
}

// Precondition: m_mutex held. True when the caller must post a flush: one posted flush carries every frame queued
// until it runs.
bool AgentLink::queueLocked(const std::string& frame)
{
    m_outbox += frame;
    // With two frames queued in a row, the first finds false, sets true and asks for a flush; the
    // second finds true and relies on that same flush.
    return !std::exchange(m_flushPosted, true);
}

void AgentLink::postFlush()
{
    QMetaObject::invokeMethod(
        socketWorker(),
        [weak = weak_from_this()] {
            if (const auto link = weak.lock()) link->flush();
        },
        Qt::QueuedConnection);
}

void AgentLink::flush()
{
    std::string bytes;
    {
        std::scoped_lock lock(m_mutex);
        // Cleared even when the socket is not ready: the frames stay in the outbox for
        // onConnected() to write, and later frames may post again.
        m_flushPosted = false;
        if (!m_socketReady) return;  // written on connection
        bytes.swap(m_outbox);
    }
    if (!bytes.empty()) socketWorker()->write(bytes);
}

void AgentLink::onConnected(int socketFd)
{
    // Asks the connected socket who is at the other end; missing credentials count as a foreign
    // server.
    const auto server = AgentEndpoint::peerCredentials(socketFd);
    const bool serverIsOurs = server && server->uid == ::getuid();
    bool stillWanted = false;
    {
        std::scoped_lock lock(m_mutex);
        // invalidate() may have run on another thread while the connection was being made; a dead
        // link must not come back to life.
        stillWanted = m_state == State::connecting;
        if (stillWanted && serverIsOurs) {
            m_state = State::awaitingHello;
            m_socketReady = true;
        }
    }
    if (!stillWanted) {
        socketWorker()->close();  // the link ended while it was connecting
        return;
    }
    // The agent this application talks to is this copy's own, among every run of the product's programs.
    if (serverIsOurs) SystemProcess::noteProductAgent(server->pid);
    if (!serverIsOurs) {
        xpcLog().error("point de connexion refusé : le serveur n'est pas de cet utilisateur");
        die(Reason::invalidated);
        return;
    }
    // Writes what was queued before the connection; the flush posted for those frames may already
    // have run and found the socket not ready.
    flush();
}

void AgentLink::onFrame(AgentFrame& frame)
{
    if (frame.kind == FrameKind::hello) {
        const auto name = AgentWire::decodeHello(frame.payload);
        std::unique_lock lock(m_mutex);
        // A HELLO is accepted once, in awaitingHello and with the expected service name. A second
        // one on an established link breaks the protocol and interrupts it.
        if (m_state == State::awaitingHello && name == OrvanelAgentProtocol::serviceName) {
            m_state = State::established;
            return;
        }
        // failProtocol() takes the same non-recursive mutex, so holding it here would deadlock.
        lock.unlock();
        failProtocol();
        return;
    }
    if (frame.kind != FrameKind::reply) {
        failProtocol();
        return;
    }
    ReplyHandler onReply;
    std::optional<WireValue> value;
    {
        std::scoped_lock lock(m_mutex);
        const auto it = m_pending.find(frame.serial);
        if (m_state == State::established && it != m_pending.end()) {
            value = AgentWire::decodeValue(frame.payload, it->second.replyType);
            // The entry is removed only when the value decodes. After a bad value the call stays
            // pending, and die() then ends it through its error handler.
            if (value) {
                onReply = std::move(it->second.onReply);
                m_pending.erase(it);
            }
        }
    }
    if (!value) {
        failProtocol();  // unknown serial, reply before HELLO, or a value not of the reply's type
        return;
    }
    // Runs unlocked, so the handler may make further calls on this link.
    onReply(std::move(*value));
}

void AgentLink::onSocketLost() { failProtocol(); }

// A broken stream: before the HELLO the agent could never serve us, after it the agent went away.
void AgentLink::failProtocol()
{
    Reason reason = Reason::invalidated;
    {
        std::scoped_lock lock(m_mutex);
        // An end of stream while awaiting the HELLO gives `invalidated`, the same event once
        // established gives `interrupted`; the keeper waits before reconnecting in the first case
        // only.
        if (m_state == State::established) reason = Reason::interrupted;
    }
    die(reason);
}

void AgentLink::die(Reason reason)
{
    std::map<std::uint32_t, Pending> pending;
    std::function<void()> handler;
    {
        std::scoped_lock lock(m_mutex);
        // First caller wins: a socket error followed by a disconnection, or invalidate() racing
        // with either, ends the calls and reports a reason once.
        if (m_state == State::dead) return;
        m_state = State::dead;
        m_socketReady = false;
        m_outbox.clear();
        // Calls and handler are taken out under the lock and run after it. As the state is already
        // dead, a handler that calls again gets its error at once instead of joining this list.
        pending.swap(m_pending);
        handler = reason == Reason::invalidated ? m_invalidationHandler : m_interruptionHandler;
    }
    LinkSocket* const worker = socketWorker();
    // The socket may be touched only on its own thread, so any other caller posts the close.
    if (QThread::currentThread() == worker->thread())
        worker->close();
    else
        QMetaObject::invokeMethod(
            worker, [worker] { worker->close(); }, Qt::QueuedConnection);
    for (auto& [serial, call] : pending) call.onError();
    if (handler) handler();
}
