#pragma once
// The application's end of one connection to the agent. It never reconnects itself: its owner opens a new link
// after an invalidation or an interruption.
//   Connecting --connected, server of our uid--> AwaitingHello --valid HELLO--> Established
//   Connecting, AwaitingHello --refused, EOF, foreign server, bad HELLO--> Dead(invalidated)   [die(invalidated)]
//   Established --EOF, socket or protocol error--> Dead(interrupted)                           [die(interrupted)]
//   any --owner's invalidate()--> Dead(invalidated)
// Entering Dead runs each pending CALL's error handler once, in serial order, then the reason's handler if one
// is installed. After that, calls get their error handler at once and one-way messages are dropped.
// Calls may be made from any thread, also before the HELLO: they are queued and written once connected (the agent
// reads nothing before it has checked us). Socket work, reply handlers and the two reason handlers run on the
// link's I/O thread; error handlers run there too, or on the thread that calls invalidate().

#include "Ipc/AgentWire.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QThread;
class LinkSocket;

class AgentLink : public std::enable_shared_from_this<AgentLink> {
public:
    using ReplyHandler = std::function<void(WireValue value)>;  // the value has the selector's reply type
    using ErrorHandler = std::function<void()>;
    enum class Reason { invalidated, interrupted };

    // Serves the socket on `ioThread` (it must run an event loop), or on the calling thread when null.
    static std::shared_ptr<AgentLink> create(std::filesystem::path socketPath, QThread* ioThread = nullptr);
    ~AgentLink();
    AgentLink(const AgentLink&) = delete;
    AgentLink& operator=(const AgentLink&) = delete;

    // Empty functions remove a handler. Any thread.
    void setInvalidationHandler(std::function<void()> handler);
    void setInterruptionHandler(std::function<void()> handler);

    // Starts connecting; call once.
    void resume();
    // Ends the link now: pending calls get their error handlers on this thread, then the invalidation handler if
    // still installed.
    void invalidate();

    // A proxy whose calls report a broken link through `errorHandler`, once per failed call.
    std::shared_ptr<OrvanelAgentProtocol> remoteObjectProxy(ErrorHandler errorHandler);

    // Precondition: `arguments` match the selector's signature; `call` for selectors with a reply, `send` for pushes.
    void call(AgentSelector selector, std::vector<WireValue> arguments, ReplyHandler onReply, ErrorHandler onError);
    void send(AgentSelector selector, std::vector<WireValue> arguments);

private:
    enum class State { connecting, awaitingHello, established, dead };
    struct Pending {
        WireType replyType;
        ReplyHandler onReply;
        ErrorHandler onError;
    };

    explicit AgentLink(std::filesystem::path socketPath);
    LinkSocket* socketWorker() const;
    bool queueLocked(const std::string& frame);
    void postFlush();
    void die(Reason reason);
    void failProtocol();

    // I/O thread.
    void onConnected(int socketFd);
    void onFrame(AgentFrame& frame);
    void onSocketLost();
    void flush();

    friend class LinkSocket;

    const std::filesystem::path m_socketPath;

    mutable std::mutex m_mutex;  // guards everything below; never held while calling out
    // Lives on the I/O thread; deleted later by the destructor. Set once in create(), under the lock so that every
    // thread is seen to read it after it was set.
    LinkSocket* m_worker = nullptr;
    State m_state = State::connecting;
    std::uint32_t m_nextSerial = 1;
    std::map<std::uint32_t, Pending> m_pending;  // ordered, so errors run in serial order
    std::string m_outbox;                        // frames not yet handed to the socket
    bool m_flushPosted = false;
    bool m_socketReady = false;  // connected and the server's uid checked
    std::function<void()> m_invalidationHandler;
    std::function<void()> m_interruptionHandler;
};
