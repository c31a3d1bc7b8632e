/*
 * Creates an agent server on the thread the test picks and destroys it on that same thread.
 * Blocking queued calls carry the listen and the delete across, so both are over when the
 * constructor or stop() returns.
 */
#include "AgentServerRunner.h"

AgentServerRunner::AgentServerRunner(OrvanelAgentProtocol& service, std::filesystem::path socketPath,
                                     std::optional<PeerRequirement> requirement, Where where)
{
    if (!requirement) requirement = *PeerRequirement::ofThisProgram();
    m_server = new AgentXPCServer(service, std::move(*requirement));
    if (where == Where::testThread) {
        m_listening = static_cast<bool>(m_server->listen(socketPath));
        return;
    }
    m_server->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_server, [this, socketPath] { m_listening = static_cast<bool>(m_server->listen(socketPath)); },
        Qt::BlockingQueuedConnection);
}

AgentServerRunner::~AgentServerRunner()
{
    // Before quit(): the blocking delete needs the thread's event loop still running.
    stop();
    m_thread.quit();
    m_thread.wait();
}

void AgentServerRunner::stop()
{
    if (!m_server) return;
    AgentXPCServer* server = std::exchange(m_server, nullptr);
    // A blocking queued call to the current thread would deadlock.
    if (server->thread() == QThread::currentThread())
        delete server;
    else
        QMetaObject::invokeMethod(
            server, [server] { delete server; }, Qt::BlockingQueuedConnection);
}
