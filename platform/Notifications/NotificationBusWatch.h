#pragma once
// The notifications programs send on the session bus, seen as they go by: the Notify calls to
// org.freedesktop.Notifications. The desktop's notification servers keep no history a program could read, so a
// connection of our own watches the bus from the application's start: a bus monitor
// (org.freedesktop.DBus.Monitoring.BecomeMonitor), else an eavesdropping match rule where the bus still honours one.
// A bus that refuses both (or no bus at all) is told apart from a quiet one.
//
// Only what is shown of a notification is kept, in memory, never written anywhere: the sender's name, its
// desktop-entry hint, the summary, the body as plain text and when it was seen; the newest kKept. The watching
// connection never sends anything once it watches (a monitor that does is cut off), and leaves every call it sees
// to its receiver.

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

struct ObservedNotification {
    QString appName;       // Notify's app_name
    QString desktopEntry;  // the "desktop-entry" hint; empty without one
    QString summary;
    QString body;  // its markup taken out
    QDateTime when;
    friend bool operator==(const ObservedNotification&, const ObservedNotification&) = default;
};

class NotificationBusWatch : public QObject {
    Q_OBJECT
public:
    enum class State { starting, monitoring, eavesdropping, refused, noBus };
    static constexpr std::size_t kKept = 100;

    explicit NotificationBusWatch(QObject* parent = nullptr);
    ~NotificationBusWatch() override;

    // Connects to the bus at `address` (the session bus's when empty) and starts watching, once; the bus is asked on
    // a thread of the watch's own, and stateChanged tells the outcome.
    void start(const QString& address = {});
    State state() const;
    // Whether notifications can be seen: monitoring or eavesdropping.
    bool watching() const;
    // The notifications seen, oldest first.
    std::vector<ObservedNotification> seen() const;

    // Notify's body as plain text: tags dropped, the five XML entities and numeric references read.
    static QString plainBody(const QString& body);

signals:
    void stateChanged();
    void notified();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
