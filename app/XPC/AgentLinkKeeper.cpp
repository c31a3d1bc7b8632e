/*
 * Holds one link at a time and replaces it when it ends. Link handlers post their reaction to the
 * main thread together with the identity of the link concerned, and a reaction about a link no
 * longer held is ignored. An invalidation arms a timer that leads back to connect(); an
 * interruption calls it directly.
 */
#include "AgentLinkKeeper.h"

#include "OrvanelLog.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
const Logger& xpcLog()
{
    static const Logger log = OrvanelLog::app("xpc");
    return log;
}
}  // namespace

AgentLinkKeeper::AgentLinkKeeper(std::filesystem::path socketPath, QThread* ioThread,
                                 std::chrono::milliseconds reconnectDelay, QObject* parent)
    : QObject(parent), m_socketPath(std::move(socketPath)), m_ioThread(ioThread)
{
    m_reconnectTimer.setSingleShot(true);
    // Qt's default coarse timer may drift by about 5%, some 250 ms on a 5 s delay.
    m_reconnectTimer.setTimerType(Qt::PreciseTimer);
    m_reconnectTimer.setInterval(reconnectDelay);
    QObject::connect(&m_reconnectTimer, &QTimer::timeout, this, &AgentLinkKeeper::connect);
}

AgentLinkKeeper::~AgentLinkKeeper()
{
    if (!m_link) return;
    // Handlers go first, so that invalidate() posts no reaction to an object being destroyed;
    // calls still pending get their error handlers here, on this thread.
    m_link->setInvalidationHandler({});
    m_link->setInterruptionHandler({});
    m_link->invalidate();
}

void AgentLinkKeeper::connect()
{
    if (m_link) return;
    m_link = AgentLink::create(m_socketPath, m_ioThread);
    // The handlers run on the link's I/O thread: they log, then carry the reaction to the main thread.
    const std::weak_ptr<AgentLink> which = m_link;
    // The reaction is queued on the application object, so this keeper may be gone when it runs;
    // `self` is tested there, on the main thread.
    const QPointer<AgentLinkKeeper> self(this);
    const auto onMainThread = [self, which](void (AgentLinkKeeper::*reaction)(const std::weak_ptr<AgentLink>&)) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, which, reaction] {
                if (self) (self->*reaction)(which);
            },
            Qt::QueuedConnection);
    };
    m_link->setInvalidationHandler([onMainThread] {
        xpcLog().info("connexion invalidée — le service ne peut plus servir");
        onMainThread(&AgentLinkKeeper::handleDisconnect);
    });
    m_link->setInterruptionHandler([onMainThread] {
        xpcLog().info("connexion interrompue — le pair est mort, on repart");
        onMainThread(&AgentLinkKeeper::reprendreApresInterruption);
    });
    xpcLog().info("connexion ouverte vers com.orvanel.agent.xpc");
    // Started only once both handlers are in place. opened() below therefore means that a link
    // exists, not that the agent has answered.
    m_link->resume();
    emit opened();
}

void AgentLinkKeeper::handleDisconnect(const std::weak_ptr<AgentLink>& which)
{
    if (!m_link || m_link != which.lock()) return;  // a link already replaced
    // Dropped before the signal, so slots see link() as null, and connect() would otherwise do
    // nothing when the timer fires.
    m_link.reset();
    emit invalidated();
    m_reconnectTimer.start();
}

void AgentLinkKeeper::reprendreApresInterruption(const std::weak_ptr<AgentLink>& which)
{
    if (!m_link || m_link != which.lock()) return;
    // The old link must not report an invalidation of its own once we drop it.
    m_link->setInvalidationHandler({});
    m_link->setInterruptionHandler({});
    m_link->invalidate();
    m_link.reset();
    emit interrupted();
    // This path reopens now, so no delayed attempt should remain armed.
    m_reconnectTimer.stop();
    connect();
}
