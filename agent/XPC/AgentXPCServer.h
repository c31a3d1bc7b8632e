#pragma once
// The agent's listener. For each connection, in this order: the acceptance line, the peer requirement, and only
// when it holds the HELLO frame, after which frames are read and served in order. A refused peer is closed
// without reading a byte of it, so its calls never reach the service and never get a reply.
// The server lives on one thread (its I/O thread) and calls the service there; the service may reply from any
// thread: replies are encoded where they are given and written back on the I/O thread.
// A protocol error (malformed frame, frame over the read limit) closes that connection only.
//
// A peer that sends faster than it reads cannot make the agent hold its replies without bound: a connection's
// requests are no longer read while it has kMaxCallsInFlight calls waiting for their replies (of which at most
// kMaxHistoryCallsInFlight history calls, whose replies weigh megabytes), more than kMaxUnsentBytes of replies it
// has not taken, or any untaken reply while all connections together leave more than kMaxUnsentTotalBytes untaken.
// Reading resumes as it takes them; the kernel holds what it sends meanwhile. All connections together have at
// most kMaxHistoryCallsInFlightTotal history calls in the service; a history call read past that waits, alone,
// for one to end.
// Many connections that do not read are bounded too: when all of them together leave more than
// kMaxUnsentTotalBytes untaken, or the connections of one peer process more than kMaxUnsentPerPeerBytes, the
// connection that has gone longest without taking a byte of its replies is closed, until both budgets hold.
// Untaken bytes are those the kernel would not take: each frame is handed to it as it is written, so a connection
// holding only bytes the server has not pushed yet (its greeting, just written) is never closed for them. A closed
// connection's calls not yet handed to the service go with it (those read and waiting for a history slot too);
// its history calls in the service keep their slots until the service ends them.
//
// At the process's descriptor limit a connection is refused with a line saying so, once per episode, and the
// listener keeps listening: one descriptor is kept in reserve to accept and close what cannot be served.

#include "PeerRequirement.h"

#include "OrvanelAgentProtocol.h"
#include "Result.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

class QLocalSocket;
class QSocketNotifier;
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

    static constexpr int kMaxCallsInFlight = 256;
    static constexpr int kMaxHistoryCallsInFlight = 2;
    static constexpr qint64 kMaxUnsentBytes = qint64{4} << 20;
    static constexpr qint64 kMaxUnsentTotalBytes = qint64{32} << 20;
    static constexpr qint64 kMaxUnsentPerPeerBytes = qint64{16} << 20;
    static constexpr int kMaxHistoryCallsInFlightTotal = 4;

    // The bytes of replies written for peers that have not taken them yet, all connections together. Any thread.
    qint64 unsentBytes() const { return m_unsentPublished.load(); }
    // The most unsentBytes() has been since the server was made. Any thread.
    qint64 unsentPeakBytes() const { return m_unsentPeak.load(); }

private:
    struct Connection;
    void acceptPending();
    void adopt(int fd);
    bool refuseForDescriptors();
    void noteDescriptorRefusal();
    void readFrames(std::uint64_t id);
    bool mayRead(const Connection& connection) const;
    bool serve(std::uint64_t id, AgentFrame& frame);
    void drop(std::uint64_t id);
    void writeReplies();
    void write(std::uint64_t id, const std::string& frame);
    bool push(std::uint64_t id);
    void updateUnsent(Connection& connection);
    void enforceBudgets();
    void resumePaused();

    OrvanelAgentProtocol& m_service;
    PeerRequirement m_requirement;
    std::filesystem::path m_socketPath;
    int m_listenFd = -1;
    int m_spareFd = -1;  // kept open to accept and refuse a connection when no other descriptor is left
    QSocketNotifier* m_acceptNotifier = nullptr;
    std::int64_t m_descriptorRefusals = 0;  // in the current episode of refusals
    std::shared_ptr<ReplyQueue> m_replies;  // replies given on other threads
    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> m_connections;
    std::uint64_t m_nextConnectionId = 1;
    qint64 m_unsentTotal = 0;
    std::atomic<qint64> m_unsentPublished{0};
    std::atomic<qint64> m_unsentPeak{0};
    int m_historyInFlight = 0;       // in the service, all connections together, those of closed ones included
    bool m_pushing = false;          // in push(), which counts what it writes itself
    std::uint64_t m_takenClock = 0;  // orders the moments connections last took replies

    friend class ReplyQueue;
};
