/*
 * Keeps a table of handlers by id behind one mutex and calls the matching ones from the
 * application's event loop. A post copies the ids registered for its name, then queues a call that
 * looks each id up again just before running it, so a removal between the two takes effect. The
 * table sits in a shared State that queued calls and context connections hold weakly, so they find
 * nothing to do once the centre is destroyed.
 */
#include "UiNotificationCenter.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <mutex>
#include <vector>

struct UiNotificationCenter::State {
    struct Observer {
        QString name;
        // Tells an observer registered without a context, which stays until it is removed, from
        // one whose context has died: the QPointer is null in both cases.
        bool hasContext = false;
        QPointer<QObject> context;
        Handler handler;
    };

    std::mutex mutex;
    ObserverId lastId = 0;
    std::map<ObserverId, Observer> observers;  // ids grow, so map order is registration order

    std::vector<ObserverId> observersOf(QStringView name)
    {
        std::vector<ObserverId> ids;
        const std::scoped_lock lock(mutex);
        for (const auto& [id, observer] : observers)
            if (observer.name == name) ids.push_back(id);
        return ids;
    }

    // The handler to call now, or nothing when the observer is gone.
    Handler handlerFor(ObserverId id)
    {
        const std::scoped_lock lock(mutex);
        const auto it = observers.find(id);
        if (it == observers.end()) return {};
        if (it->second.hasContext && !it->second.context) {
            observers.erase(it);
            return {};
        }
        // Returns a copy, so the handler can run after the lock is released and may even remove
        // its own observer while it runs.
        return it->second.handler;
    }

    void remove(ObserverId id)
    {
        Handler dropped;  // released outside the lock: its captures may do anything when destroyed
        {
            const std::scoped_lock lock(mutex);
            const auto it = observers.find(id);
            if (it == observers.end()) return;
            dropped = std::move(it->second.handler);
            observers.erase(it);
        }
    }
};

UiNotificationCenter::UiNotificationCenter() : m_state(std::make_shared<State>()) {}

UiNotificationCenter::~UiNotificationCenter() = default;

UiNotificationCenter& UiNotificationCenter::shared()
{
    static UiNotificationCenter center;
    return center;
}

UiNotificationCenter::ObserverId UiNotificationCenter::addObserver(QStringView name, QObject* context, Handler handler)
{
    ObserverId id = 0;
    {
        const std::scoped_lock lock(m_state->mutex);
        // Incremented before use, so the first id is 1 and 0 stays free.
        id = ++m_state->lastId;
        m_state->observers.emplace(id,
                                   State::Observer{name.toString(), context != nullptr, context, std::move(handler)});
    }
    if (context) {
        // Held weakly because the connection lives as long as the context, which may outlast the
        // centre.
        const std::weak_ptr<State> weak = m_state;
        QObject::connect(context, &QObject::destroyed, [weak, id] {
            if (const auto state = weak.lock()) state->remove(id);
        });
    }
    return id;
}

void UiNotificationCenter::removeObserver(ObserverId id) { m_state->remove(id); }

void UiNotificationCenter::post(QStringView name, QVariant object)
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application) return;
    std::vector<ObserverId> ids = m_state->observersOf(name);
    if (ids.empty()) return;
    const std::weak_ptr<State> weak = m_state;
    QMetaObject::invokeMethod(
        application,
        [weak, ids = std::move(ids), object = std::move(object)] {
            for (const ObserverId id : ids) {
                const auto state = weak.lock();  // the centre may go away inside a handler
                if (!state) return;
                // If the handler of id 1 removes observer 2, the lookup for 2 comes back empty and
                // it is skipped, although both ids were in the posted list.
                if (const Handler handler = state->handlerFor(id)) handler(object);
            }
        },
        Qt::QueuedConnection);
}
