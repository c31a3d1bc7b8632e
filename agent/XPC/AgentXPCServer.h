#pragma once
// The agent's listener. For each connection, in this order: the acceptance line, the peer requirement, and only
// when it holds the HELLO frame, after which frames are read and served in order. A refused peer is closed
// without reading a byte of it, so its calls never reach the service and never get a reply.
// The server lives on one thread (its I/O thread) and calls the service there; the service may reply from any
// thread: replies are encoded where they are given and written back on the I/O thread.
// A protocol error (malformed frame, frame over the read limit) closes that connection only.

#include "PeerRequirement.h"

#include "OrvanelAgentProtocol.h"
#include "Result.h"

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

class QLocalServer;
class QLocalSocket;
struct AgentFrame;
class ReplyQueue;

class AgentXPCServer : public QObject {
    Q_OBJECT
public:
    AgentXPCServer(OrvanelAgentProtocol& service, PeerRequirement requirement, QObject* parent = nullptr);
    ~AgentXPCServer() override;

    // Listens at `socketPath` with an owner-only socket file. Only the holder of the agent's lock may call it.
    // Runs on the server's thread, which must stay the same from then on.
    Result<void> listen(const std::filesystem::path& socketPath);
    // Stops listening, removes the socket file and closes every connection. Server's thread.
    void close();

private:
    struct Connection;
    void acceptPending();
    void readFrames(std::uint64_t id);
    bool serve(std::uint64_t id, AgentFrame& frame);
    void drop(std::uint64_t id);
    void writeReplies();
    void write(std::uint64_t id, const std::string& frame);

    OrvanelAgentProtocol& m_service;
    PeerRequirement m_requirement;
    QLocalServer* m_listener;
    std::shared_ptr<ReplyQueue> m_replies;  // replies given on other threads
    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> m_connections;
    std::uint64_t m_nextConnectionId = 1;

    friend class ReplyQueue;
};
