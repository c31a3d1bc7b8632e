/*
 * Turns D-Bus signals into presence events and answers questions about idle time without blocking
 * the caller. watch() stores the context and callback before it subscribes; the slots then
 * translate each signal and pass it to deliver(), which queues the callback on the context's
 * thread. An idle question goes to Mutter first and, if that call fails, to the X server from a
 * pool thread. Either answer travels back through the main thread's queue and is dropped when its
 * context has gone.
 */
#include "SessionPresence.h"

#include "Desktop/X11Connect.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QThreadPool>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {
const QString kLogin1 = QStringLiteral("org.freedesktop.login1");

// Hands `fire` to the main thread, where `context` is checked before use: the object may be gone by then.
void backOnMainThread(QPointer<QObject> context, std::function<void()> fire)
{
    // The application object is the receiver because it lives on the main thread. Queued even when
    // called from there, so an answer does not run inside the code that produced it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [context, fire = std::move(fire)] {
            if (context) fire();
        },
        Qt::QueuedConnection);
}

// Milliseconds since the last input, from the X server's MIT-SCREEN-SAVER extension; nothing without a display
// or the extension.
std::optional<double> xIdleSeconds()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return std::nullopt;
    int screenNumber = 0;
    xcb_connection_t* connection = x11Connect(name, &screenNumber);
    std::optional<double> seconds;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // Steps to the display's chosen screen: a screenNumber of 1 moves on once, to the second
        // root. If the list runs out first, `rem` is 0 and no query is sent.
        for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
        if (screens.rem) {
            auto* info = xcb_screensaver_query_info_reply(
                connection, xcb_screensaver_query_info(connection, screens.data->root), nullptr);
            // The reply is null when the query fails, which leaves `seconds` empty; 4200 ms become
            // 4.2. XCB hands the reply over to be freed, and freeing null does nothing.
            if (info) seconds = info->ms_since_user_input / 1000.0;
            std::free(info);
        }
    }
    // Reached on failure too, since XCB wants a connection in error released as well.
    xcb_disconnect(connection);
    return seconds;
}
}  // namespace

LinuxSessionPresence::LinuxSessionPresence(QDBusConnection system, QDBusConnection session, QObject* parent)
    : QObject(parent), m_system(std::move(system)), m_session(std::move(session))
{}

void LinuxSessionPresence::watch(QObject* context, std::function<void(PresenceEvent)> onEvent)
{
    // A second call is ignored and the first context and callback stay, so no signal is subscribed
    // twice.
    if (m_onEvent) return;
    m_context = context;
    m_onEvent = std::move(onEvent);
    m_system.connect(kLogin1, QStringLiteral("/org/freedesktop/login1"),
                     QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                     SLOT(prepareForSleep(bool)));
    // Desktops publish the saver at one of these names, some at both; a repeated event changes nothing downstream
    // (going away keeps its first start, coming back twice records once). Any object path: they differ.
    for (const QString& name : {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver")})
        m_session.connect(name, QString(), name, QStringLiteral("ActiveChanged"), this,
                          SLOT(screenSaverActiveChanged(bool)));
    watchOwnSession();
}

void LinuxSessionPresence::watchOwnSession()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kLogin1, QStringLiteral("/org/freedesktop/login1"),
                                                       QStringLiteral("org.freedesktop.login1.Manager"),
                                                       QStringLiteral("GetSessionByPID"));
    call << static_cast<uint>(::getpid());
    // A child of this object, so the reply cannot reach the lambda once `this` is gone.
    auto* watcher = new QDBusPendingCallWatcher(m_system.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        // Deleted later because the watcher is still emitting its signal here.
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) return;  // not in a login session: that pair never fires
        // The session's object path is known only from the reply, so this subscription starts
        // later than the others.
        m_system.connect(kLogin1, reply.value().path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                         QStringLiteral("PropertiesChanged"), this,
                         SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    });
}

void LinuxSessionPresence::prepareForSleep(bool start)
{
    deliver(start ? PresenceEvent::systemSleeps : PresenceEvent::systemWakes);
}

void LinuxSessionPresence::screenSaverActiveChanged(bool active)
{
    deliver(active ? PresenceEvent::screensSleep : PresenceEvent::screensWake);
}

void LinuxSessionPresence::sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                    const QStringList&)
{
    // PropertiesChanged arrives for whichever interface of the object changed; only the session's
    // own counts.
    if (interface != QStringLiteral("org.freedesktop.login1.Session")) return;
    const auto found = changed.find(QStringLiteral("Active"));
    if (found == changed.end() || found->typeId() != QMetaType::Bool) return;
    const bool active = found->toBool();
    // Empty at first, so the first value reported is delivered whichever it is; after that only a
    // change is. Reports of false, false, true give two events.
    if (m_sessionActive == active) return;
    m_sessionActive = active;
    deliver(active ? PresenceEvent::sessionActive : PresenceEvent::sessionInactive);
}

void LinuxSessionPresence::deliver(PresenceEvent event)
{
    if (!m_context || !m_onEvent) return;
    // The callback is copied into the queued call, and Qt discards that call if the context is
    // destroyed before it runs.
    QMetaObject::invokeMethod(
        m_context.data(), [onEvent = m_onEvent, event] { onEvent(event); }, Qt::QueuedConnection);
}

void LinuxSessionPresence::askIdleSeconds(QObject* context, std::function<void(std::optional<double>)> answer)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
        QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime"));
    auto* watcher = new QDBusPendingCallWatcher(m_session.asyncCall(call), this);
    // The context is held in a QPointer because it may be destroyed while the call is under way.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, context = QPointer<QObject>(context), answer = std::move(answer)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<qulonglong> reply = *w;
                // An error is the normal case on desktops without Mutter and leads on to the X
                // server.
                if (!reply.isError()) {
                    backOnMainThread(context, [answer, ms = reply.value()] { answer(ms / 1000.0); });
                    return;
                }
                askTheXServer(context, answer);
            });
}

void LinuxSessionPresence::askTheXServer(QObject* context, std::function<void(std::optional<double>)> answer)
{
    // Connecting to the X server and waiting for its reply block, so both happen on a pool thread.
    // The task does not capture `this`, so this object may be destroyed while it runs.
    QThreadPool::globalInstance()->start([context = QPointer<QObject>(context), answer = std::move(answer)] {
        const std::optional<double> seconds = xIdleSeconds();
        backOnMainThread(context, [answer, seconds] { answer(seconds); });
    });
}
