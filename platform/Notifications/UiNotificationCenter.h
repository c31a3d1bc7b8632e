#pragma once
// In-process notifications between parts of the application ("com.orvanel.ui.*" names): a poster names an event
// and may attach one value; observers of that name run later, on the main thread. Not to be confused with
// NotificationCenter, which shows desktop notifications to the user.
//
// What stays true:
// 1. post() never runs a handler inside its own call: delivery is queued to the application object's event loop,
//    so every handler runs on the main thread, after the poster has returned, even when the poster is that thread.
// 2. A notification reaches the observers registered for its name when it was posted, in registration order,
//    except those removed (or whose context was destroyed) before delivery.
// 3. Notifications posted from one thread are delivered in the order they were posted.
// 4. Handlers may post, add and remove observers; no lock is held while a handler runs.

#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

class UiNotificationCenter {
public:
    using Handler = std::function<void(const QVariant& object)>;
    using ObserverId = std::uint64_t;  // never 0

    UiNotificationCenter();
    ~UiNotificationCenter();  // deliveries still queued are dropped
    UiNotificationCenter(const UiNotificationCenter&) = delete;
    UiNotificationCenter& operator=(const UiNotificationCenter&) = delete;

    // The application's centre; lives until the end of the program.
    static UiNotificationCenter& shared();

    // Calls `handler` on the main thread for each later post of `name` (exact, case-sensitive), until
    // removeObserver(id) or until `context` is destroyed. `context` may be null; when given it must live on the
    // main thread. Any thread may call this.
    ObserverId addObserver(QStringView name, QObject* context, Handler handler);
    // Unknown or already removed ids are ignored. Any thread; a delivery already running finishes.
    void removeObserver(ObserverId id);

    // Any thread; returns at once. Precondition: the application object exists (without one, nothing is delivered).
    void post(QStringView name, QVariant object = {});

private:
    struct State;
    std::shared_ptr<State> m_state;
};
