#pragma once
// The session's media players as they publish themselves on the bus (MPRIS 2: every name under
// "org.mpris.MediaPlayer2."): what they play, their state, their controls and their changes. Readings and writes
// that wait for an answer block their thread up to kTimeout and are for worker threads; commands can also go out
// without waiting, their answer delivered later on the client's thread. Change signals arrive on the client's
// thread.

#include <QDBusConnection>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

struct MprisMetadata {
    std::optional<QString> trackId;  // mpris:trackid (an object path)
    std::optional<QString> title;    // xesam:title
    std::optional<QStringList> artists;
    std::optional<QString> album;
    std::optional<std::int64_t> lengthMicroseconds;  // mpris:length
    std::optional<QString> artUrl;
    friend bool operator==(const MprisMetadata&, const MprisMetadata&) = default;
};

struct MprisPlayer {
    QString busName;  // "org.mpris.MediaPlayer2.<name>"
    QString owner;    // the bus's unique name of its process
    std::optional<QString> desktopEntry;
    std::optional<QString> playbackStatus;  // "Playing", "Paused" or "Stopped" as the player writes it
    MprisMetadata metadata;
    std::optional<std::int64_t> positionMicroseconds;
    std::optional<double> rate;
    std::optional<QString> loopStatus;  // "None", "Track" or "Playlist"
    std::optional<bool> shuffle;
    bool canSeek = false;
    std::uint64_t lastChange = 0;  // larger for a later change signal; 0 when none was seen
    friend bool operator==(const MprisPlayer&, const MprisPlayer&) = default;
};

namespace Mpris {
inline constexpr const char* kNamePrefix = "org.mpris.MediaPlayer2.";
inline constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
inline constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// A property of another type than the interface gives reads as absent (false for CanSeek).
MprisPlayer fromProperties(const QString& busName, const QVariantMap& root, const QVariantMap& player);
// The "a{sv}" metadata map, as a map or as it comes off the bus.
MprisMetadata metadataFrom(const QVariant& value);
// The player playing now: a Playing one before a Paused one, then the latest change, then the name. Stopped
// players and players without a status play nothing.
std::optional<MprisPlayer> nowPlaying(const std::vector<MprisPlayer>& players);
// The pids of the processes owning a player's name on `bus`, paused or not; nullopt when the bus does not answer
// (a player whose pid the bus cannot give makes the whole answer unknown). Blocks up to the client's time-out for
// each call: worker threads only.
std::optional<std::unordered_set<std::int32_t>> ownerPids(const QDBusConnection& bus);
}  // namespace Mpris

class MprisClient : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTimeout{2000};

    // Listens for the players' change signals on `bus` at once.
    explicit MprisClient(QDBusConnection bus, QObject* parent = nullptr);
    bool isConnected() const { return m_bus.isConnected(); }

    // --- Blocking, up to kTimeout for each call: worker threads only.
    // The players' bus names, sorted; none when the bus does not answer.
    std::optional<QStringList> playerNames() const;
    // Both interfaces' properties; none when the player does not answer (it left, or hangs).
    std::optional<MprisPlayer> readPlayer(const QString& busName) const;
    // Every player that answers, by name; becomes the last reading. None when the bus does not answer.
    std::optional<std::vector<MprisPlayer>> readAll();
    // Whether the player took the call or write (an error reply or no reply within the time-out is false).
    bool call(const QString& busName, const QString& method, const QVariantList& arguments = {}) const;
    bool setProperty(const QString& busName, const QString& property, const QVariant& value) const;

    // --- Never waits: the answer (true when the player took it) comes later on the client's thread.
    void send(const QString& busName, const QString& method, const QVariantList& arguments = {},
              std::function<void(bool)> answered = {});

    // --- From the last reading, with the change signals seen since; any thread.
    std::vector<MprisPlayer> lastReading() const;
    std::optional<MprisPlayer> nowPlaying() const;

signals:
    // A player's properties changed or it jumped to another position; `owner` is its unique name.
    void playerChanged(const QString& owner);
    // A player appeared or left.
    void playersChanged();

private slots:
    void onPropertiesChanged(const QDBusMessage& message);
    void onSeeked(const QDBusMessage& message);
    void onNameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    void noteChange(const QString& owner);

    QDBusConnection m_bus;
    mutable QMutex m_mutex;
    std::vector<MprisPlayer> m_last;             // guarded by m_mutex
    std::map<QString, std::uint64_t> m_changes;  // by owner; guarded by m_mutex
    std::uint64_t m_changeCount = 0;             // guarded by m_mutex
};
