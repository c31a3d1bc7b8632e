#pragma once
// The notifications programs send on the session bus, seen as they go by: the Notify calls to
// org.freedesktop.Notifications, the id the server answers each with, and its NotificationClosed signals. A
// notification the server closed (expired, dismissed, withdrawn) or replaced is no longer kept: what is kept is what
// still waits. The desktop's notification servers keep no history a program could read, so a
// connection of our own watches the bus from the application's start: a bus monitor
// (org.freedesktop.DBus.Monitoring.BecomeMonitor), else an eavesdropping match rule where the bus still honours one.
// A bus that refuses both (or no bus at all) is told apart from a quiet one.
//
// Only what is shown of a notification is kept, in memory, never written anywhere: the sender's name, its
// desktop-entry hint, the summary, the body as plain text and when it was seen, each cut to kMaxTextBytes as it
// comes (any program on the bus may send megabytes); the newest kKept, within kMaxKeptBytes in all. The watching
// connection never sends anything once it watches (a monitor that does is cut off), and leaves every call it sees
// to its receiver.

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

struct ObservedNotification {
    QString appName;       // Notify's app_name
    QString desktopEntry;  // the "desktop-entry" hint; empty without one
    QString summary;
    QString body;  // its markup taken out
    QDateTime when;
    std::uint32_t id = 0;  // the server's, from its reply; 0 until it answers
    friend bool operator==(const ObservedNotification&, const ObservedNotification&) = default;
};

class NotificationBusWatch : public QObject {
    Q_OBJECT
public:
    enum class State { starting, monitoring, eavesdropping, refused, noBus };
    static constexpr std::size_t kKept = 100;
    // Of UTF-8 each text keeps at most this many bytes, cut at a character's start.
    static constexpr std::size_t kMaxTextBytes = 4 * 1024;
    // The texts of the notifications kept, in all (as held in memory); the oldest go first past it.
    static constexpr std::size_t kMaxKeptBytes = 1 << 20;

    // The newest notifications seen, within the count and the bytes above.
    class Recent {
    public:
        // The notification's place in the order seen, for identify.
        std::uint64_t add(ObservedNotification notification);
        // The server's `id` for the notification added as `order`; one kept under the same id was replaced by it.
        void identify(std::uint64_t order, std::uint32_t id);
        // The server closed notification `id`.
        void close(std::uint32_t id);
        const std::deque<ObservedNotification>& all() const { return m_kept; }
        std::size_t bytes() const { return m_bytes; }
        static std::size_t bytesOf(const ObservedNotification& notification);

    private:
        void erase(std::size_t index);
        std::deque<ObservedNotification> m_kept;
        std::deque<std::uint64_t> m_order;  // beside m_kept
        std::uint64_t m_next = 0;
        std::size_t m_bytes = 0;
    };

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
    // What is kept of a Notify call's texts (UTF-8 as sent, not necessarily valid), each within kMaxTextBytes; the
    // body is cut before its markup is read, so that its size never costs more than the cut.
    static ObservedNotification intake(std::string_view appName, std::string_view desktopEntry,
                                       std::string_view summary, std::string_view body, const QDateTime& when);

signals:
    void stateChanged();
    void notified();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
