#pragma once
// One request to the agent that ends exactly once, on the caller's thread: with the agent's decoded answer, or
// with its fallback when the link breaks first, when there is no link, or when the time-out passes first.
// Up to three parties race to end it (the reply and the proxy's error handler on the link's I/O thread, the
// time-out on the caller's thread); the first one wins and the others do nothing.

#include "AgentLink.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cassert>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

// The link a request was started on. A reconnection does not move a request: its old link's error handler ends it.
struct XPCBox {
    std::shared_ptr<AgentLink> connection;  // null: no connection
};

class AgentConnAtomicBool {
public:
    // Sets the flag and returns what it was before.
    bool testAndSet()
    {
        std::scoped_lock lock(m_lock);
        return std::exchange(m_v, true);
    }

private:
    std::mutex m_lock;
    bool m_v = false;
};

template <class T> class ResumeBox {
public:
    explicit ResumeBox(std::function<void(T)> continuation) : m_continuation(std::move(continuation)) {}

    // Only the first call reaches the continuation; it may come from any thread.
    void resume(T value)
    {
        if (m_didResume.testAndSet()) return;
        std::function<void(T)> continuation = std::move(m_continuation);  // only the winner touches it
        continuation(std::move(value));
    }

private:
    std::function<void(T)> m_continuation;
    AgentConnAtomicBool m_didResume;
};

namespace XPCCallDetail {
// A QObject on the caller's thread that results are posted to. Shared by the parties of one request and deleted
// (later, on its thread) after the last of them, so a post never meets a deleted receiver.
// The last reference can also go while the application object tears down its queue of posted events (a result
// still waiting there holds one): posting then would wait on the lock that teardown holds, so the anchor is
// deleted at once; no other thread is left by then.
inline std::shared_ptr<QObject> makeAnchor()
{
    return std::shared_ptr<QObject>(new QObject, [](QObject* anchor) {
        if (QCoreApplication::closingDown())
            delete anchor;
        else
            anchor->deleteLater();
    });
}
}  // namespace XPCCallDetail

// Precondition: called on `caller`'s thread, which runs an event loop. `work` must send exactly one message
// through the proxy and hand its decoded answer to the reply function. `timeout`: nullopt for a request that
// ends only by its reply or the link's error. `done` runs on the caller's thread, never inside this call, and
// not at all when `caller` was destroyed meanwhile.
template <class T>
void xpcCall(const XPCBox& box, T fallback, std::optional<std::chrono::milliseconds> timeout,
             std::function<void(OrvanelAgentProtocol& proxy, std::function<void(T)> reply)> work, QObject* caller,
             std::function<void(T)> done)
{
    assert(caller && caller->thread() == QThread::currentThread());
    const std::shared_ptr<QObject> anchor = XPCCallDetail::makeAnchor();
    auto resumeBox = std::make_shared<ResumeBox<T>>(
        [anchor, target = QPointer<QObject>(caller), done = std::move(done)](T value) mutable {
            QMetaObject::invokeMethod(
                anchor.get(),
                [anchor, target, done = std::move(done), value = std::move(value)]() mutable {
                    if (target) done(std::move(value));
                },
                Qt::QueuedConnection);
        });

    if (timeout) {
        // Runs out its time even after an answer; it then finds the box resumed.
        QTimer::singleShot(*timeout, anchor.get(),
                           [resumeBox, fallback]() mutable { resumeBox->resume(std::move(fallback)); });
    }
    if (!box.connection) {
        resumeBox->resume(std::move(fallback));
        return;
    }
    const std::shared_ptr<OrvanelAgentProtocol> proxy =
        box.connection->remoteObjectProxy([resumeBox, fallback] { resumeBox->resume(fallback); });
    work(*proxy, [resumeBox](T value) { resumeBox->resume(std::move(value)); });
}
