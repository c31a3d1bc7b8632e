#pragma once
// Runs an AgentXPCServer for a test, on a thread of its own (as the agent's I/O thread) or on the test's thread.

#include "XPC/AgentXPCServer.h"

#include <QThread>

#include <filesystem>
#include <optional>

class AgentServerRunner {
public:
    enum class Where { ownThread, testThread };

    // `requirement`: the agent's own rule (this test program's folder) when not given.
    AgentServerRunner(OrvanelAgentProtocol& service, std::filesystem::path socketPath,
                      std::optional<PeerRequirement> requirement = std::nullopt, Where where = Where::ownThread);
    ~AgentServerRunner();
    AgentServerRunner(const AgentServerRunner&) = delete;
    AgentServerRunner& operator=(const AgentServerRunner&) = delete;

    bool isListening() const { return m_listening; }
    // What the server holds of replies its peers have not taken (AgentXPCServer::unsentBytes). Any thread.
    qint64 unsentBytes() const { return m_server ? m_server->unsentBytes() : 0; }
    qint64 unsentPeakBytes() const { return m_server ? m_server->unsentPeakBytes() : 0; }
    // Destroys the server: its socket file goes and every connection closes at once, as when the agent dies.
    void stop();

private:
    QThread m_thread;
    AgentXPCServer* m_server = nullptr;
    bool m_listening = false;
};
