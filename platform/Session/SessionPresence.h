#pragma once
// When the user goes away and comes back, and how long no input came. Three pairs of events: the system going to
// sleep and waking (logind PrepareForSleep true/false), the screen saver turning on and off (ActiveChanged of
// org.freedesktop.ScreenSaver, else org.gnome.ScreenSaver), and our login session becoming inactive and active
// again (its Active property). Idle time: Mutter's IdleMonitor, else the X server's MIT-SCREEN-SAVER extension,
// else not available.

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

enum class PresenceEvent { systemSleeps, systemWakes, screensSleep, screensWake, sessionInactive, sessionActive };

namespace PresenceEvents {
// Going away: the system or the screens sleep, or the session became inactive.
constexpr bool isGoingAway(PresenceEvent event)
{
    return event == PresenceEvent::systemSleeps || event == PresenceEvent::screensSleep ||
           event == PresenceEvent::sessionInactive;
}
}  // namespace PresenceEvents

class SessionPresence {
public:
    virtual ~SessionPresence() = default;
    // From now on, calls `onEvent` on `context`'s thread for each event of the three pairs; once only.
    virtual void watch(QObject* context, std::function<void(PresenceEvent)> onEvent) = 0;
    // Asks the seconds since the last keyboard or pointer input; `answer` runs later on `context`'s thread, with
    // nothing when no source can tell. Never waits.
    virtual void askIdleSeconds(QObject* context, std::function<void(std::optional<double>)> answer) = 0;
};

// logind on `system`, the screen saver and Mutter on `session`; `display` for the X extension (as in $DISPLAY).
class LinuxSessionPresence final : public QObject, public SessionPresence {
    Q_OBJECT
public:
    LinuxSessionPresence(QDBusConnection system = QDBusConnection::systemBus(),
                         QDBusConnection session = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    void watch(QObject* context, std::function<void(PresenceEvent)> onEvent) override;
    void askIdleSeconds(QObject* context, std::function<void(std::optional<double>)> answer) override;

private slots:
    void prepareForSleep(bool start);
    void screenSaverActiveChanged(bool active);
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void deliver(PresenceEvent event);
    void watchOwnSession();
    void askTheXServer(QObject* context, std::function<void(std::optional<double>)> answer);

    QDBusConnection m_system;
    QDBusConnection m_session;
    QPointer<QObject> m_context;
    std::function<void(PresenceEvent)> m_onEvent;
    std::optional<bool> m_sessionActive;
};
