#pragma once
// A media player on a bus, answering as MPRIS players do: both interfaces' properties (any value of any type, or
// none), PlayPause/Next/Previous/SetPosition, writes of LoopStatus and Shuffle, and the PropertiesChanged and
// Seeked signals when the test changes something. Every call it takes is recorded. Its state is guarded, so the
// bus may deliver calls on any thread; a caller that blocks on the same thread as the player's connection needs
// the player in another process (the orvanel-fake-mpris-player program) or on another thread.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <QThread>

#include <memory>
#include <optional>
#include <vector>

class FakeMprisPlayer : public QDBusVirtualObject {
    Q_OBJECT
public:
    // A Playing track with a title, artist, album, length, track id, rate 1, seekable, LoopStatus "None" and
    // Shuffle false; `name` is the part after "org.mpris.MediaPlayer2.".
    explicit FakeMprisPlayer(QString name);
    ~FakeMprisPlayer() override;

    // Registers the object and takes the name; false when either fails.
    bool publish(QDBusConnection bus);
    void leave();
    QString busName() const;

    // Changes a Player property (an invalid value removes it); signals PropertiesChanged once published.
    void setPlayerProperty(const QString& property, const QVariant& value);
    void setRootProperty(const QString& property, const QVariant& value);
    void setMetadataEntry(const QString& key, const QVariant& value);
    void seekTo(qlonglong microseconds);  // sets Position and signals Seeked
    // Calls after this many are answered with nothing (the caller's time-out runs out); none: always answered.
    void stopAnsweringAfter(std::optional<int> calls);

    QVariant playerProperty(const QString& property) const;
    // "PlayPause", "Next", "SetPosition /track/1 42000000", "Set LoopStatus Track", ...
    QStringList calls() const;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void announce(const QString& interface, const QVariantMap& changed);

    mutable QMutex m_mutex;
    QString m_name;
    QVariantMap m_root;
    QVariantMap m_player;
    QVariantMap m_metadata;
    QStringList m_calls;
    std::optional<int> m_answered;
    std::optional<QDBusConnection> m_bus;
};

// Players on a thread of their own, each on a connection of its own to the bus at `address`, so the code under test
// may block on them from the test's thread.
class FakeMprisPlayers {
public:
    explicit FakeMprisPlayers(QString address);
    ~FakeMprisPlayers();
    FakeMprisPlayers(const FakeMprisPlayers&) = delete;
    FakeMprisPlayers& operator=(const FakeMprisPlayers&) = delete;

    // A player with the defaults above, published; nullptr when the bus refused it.
    FakeMprisPlayer* add(const QString& name);

private:
    QString m_address;
    QThread m_thread;
    QStringList m_connections;
    std::vector<std::unique_ptr<FakeMprisPlayer>> m_players;
};
