/*
 * Serves fake MPRIS players on a D-Bus bus, answering property reads, writes and control calls
 * from maps the test can change. One mutex guards those maps, the call log and the bus connection,
 * because calls are handled on the players' thread while the test uses the setters from its own.
 * Changes are made under the lock and signals are sent after it is released. The player collection
 * owns that thread and gives each player a connection of its own.
 */
#include "FakeMprisPlayer.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMutexLocker>

namespace {
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

FakeMprisPlayer::FakeMprisPlayer(QString name) : m_name(std::move(name))
{
    m_root = {{QStringLiteral("Identity"), m_name}, {QStringLiteral("DesktopEntry"), m_name}};
    // Kept apart from m_player so that single entries can change; handleMessage merges it in on
    // reads. MPRIS times are 64-bit microseconds, hence the qlonglong: 215'000'000 is 3 min 35 s.
    m_metadata = {{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/track/1")))},
                  {QStringLiteral("xesam:title"), QStringLiteral("Titre de %1").arg(m_name)},
                  {QStringLiteral("xesam:artist"), QStringList{QStringLiteral("Artiste")}},
                  {QStringLiteral("xesam:album"), QStringLiteral("Album")},
                  {QStringLiteral("mpris:length"), qlonglong(215'000'000)}};
    // The position, 42 s here, does not advance while "Playing"; it moves only when something
    // writes it.
    m_player = {{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
                {QStringLiteral("Position"), qlonglong(42'000'000)},
                {QStringLiteral("Rate"), 1.0},
                {QStringLiteral("LoopStatus"), QStringLiteral("None")},
                {QStringLiteral("Shuffle"), false},
                {QStringLiteral("CanSeek"), true},
                {QStringLiteral("CanControl"), true},
                {QStringLiteral("CanPlay"), true},
                {QStringLiteral("CanPause"), true},
                {QStringLiteral("CanGoNext"), true},
                {QStringLiteral("CanGoPrevious"), true}};
}

FakeMprisPlayer::~FakeMprisPlayer() { leave(); }

bool FakeMprisPlayer::publish(QDBusConnection bus)
{
    // The object comes before the name, because clients may call as soon as the name appears. If
    // the name is refused, the object is withdrawn again, and m_bus stays empty so that no signal
    // is sent.
    if (!bus.registerVirtualObject(kPath, this)) return false;
    if (!bus.registerService(busName())) {
        bus.unregisterObject(kPath);
        return false;
    }
    QMutexLocker lock(&m_mutex);
    m_bus = bus;
    return true;
}

void FakeMprisPlayer::leave()
{
    std::optional<QDBusConnection> bus;
    {
        QMutexLocker lock(&m_mutex);
        // Swapping the connection out under the lock makes a second call a no-op, which lets the
        // destructor call this after an explicit leave().
        bus.swap(m_bus);
    }
    if (!bus) return;
    bus->unregisterService(busName());
    bus->unregisterObject(kPath);
}

QString FakeMprisPlayer::busName() const { return QStringLiteral("org.mpris.MediaPlayer2.") + m_name; }

void FakeMprisPlayer::setPlayerProperty(const QString& property, const QVariant& value)
{
    {
        QMutexLocker lock(&m_mutex);
        // An invalid QVariant removes the property. Removal is not announced: clients notice it
        // only at their next read.
        if (value.isValid())
            m_player.insert(property, value);
        else
            m_player.remove(property);
    }
    // Called outside the block above because announce() takes m_mutex itself.
    if (value.isValid()) announce(kPlayer, {{property, value}});
}

void FakeMprisPlayer::setRootProperty(const QString& property, const QVariant& value)
{
    {
        QMutexLocker lock(&m_mutex);
        if (value.isValid())
            m_root.insert(property, value);
        else
            m_root.remove(property);
    }
    if (value.isValid()) announce(kRoot, {{property, value}});
}

void FakeMprisPlayer::setMetadataEntry(const QString& key, const QVariant& value)
{
    QVariantMap metadata;
    {
        QMutexLocker lock(&m_mutex);
        if (value.isValid())
            m_metadata.insert(key, value);
        else
            m_metadata.remove(key);
        // Metadata is a single MPRIS property, so the whole map is sent even for one changed
        // entry. The copy is taken under the lock, and unlike in the two setters above a removal
        // is announced as well.
        metadata = m_metadata;
    }
    announce(kPlayer, {{QStringLiteral("Metadata"), QVariant::fromValue(metadata)}});
}

void FakeMprisPlayer::seekTo(qlonglong microseconds)
{
    std::optional<QDBusConnection> bus;
    {
        QMutexLocker lock(&m_mutex);
        // Stored even when the player is not published. Clients learn of the jump through Seeked,
        // not PropertiesChanged.
        m_player.insert(QStringLiteral("Position"), microseconds);
        bus = m_bus;
    }
    if (!bus) return;
    QDBusMessage seeked = QDBusMessage::createSignal(kPath, kPlayer, QStringLiteral("Seeked"));
    seeked << microseconds;
    bus->send(seeked);
}

// Sets how many further method calls are answered, property reads included: 2 answers two and then
// goes silent, 0 is silent at once, nullopt lifts the limit.
void FakeMprisPlayer::stopAnsweringAfter(std::optional<int> calls)
{
    QMutexLocker lock(&m_mutex);
    m_answered = calls;
}

QVariant FakeMprisPlayer::playerProperty(const QString& property) const
{
    QMutexLocker lock(&m_mutex);
    // Gives an invalid QVariant for an absent property.
    return m_player.value(property);
}

QStringList FakeMprisPlayer::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

void FakeMprisPlayer::announce(const QString& interface, const QVariantMap& changed)
{
    std::optional<QDBusConnection> bus;
    {
        QMutexLocker lock(&m_mutex);
        bus = m_bus;
    }
    if (!bus) return;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
    // The trailing empty list holds the invalidated property names; the standard signal has three
    // arguments, so it is sent even when empty.
    signal << interface << changed << QStringList();
    bus->send(signal);
}

// Descriptive only: handleMessage does not consult it, and logs and answers player methods that
// are not listed here.
QString FakeMprisPlayer::introspect(const QString&) const
{
    return QStringLiteral(
        "<interface name=\"org.mpris.MediaPlayer2\"/>"
        "<interface name=\"org.mpris.MediaPlayer2.Player\">"
        "<method name=\"PlayPause\"/><method name=\"Play\"/><method name=\"Pause\"/>"
        "<method name=\"Next\"/><method name=\"Previous\"/>"
        "<method name=\"SetPosition\"><arg type=\"o\" direction=\"in\"/><arg type=\"x\" direction=\"in\"/></method>"
        "<signal name=\"Seeked\"><arg type=\"x\"/></signal>"
        "</interface>");
}

// Returning false makes Qt answer with a D-Bus error; returning true means the call was dealt with
// here.
bool FakeMprisPlayer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage || message.path() != kPath) return false;
    const QVariantList arguments = message.arguments();
    const QString member = message.member();
    QDBusMessage reply;
    {
        QMutexLocker lock(&m_mutex);
        if (m_answered) {
            // The caller gets neither reply nor error and waits for its own timeout. With a budget
            // of 1, the first call lowers it to 0 and is answered, and the second stops here.
            if (*m_answered <= 0) return true;  // taken, never answered
            --*m_answered;
        }
        // Null for any other interface. The branches below check this before using withMetadata,
        // which dereferences the result unchecked.
        const auto interfaceMap = [&](const QString& interface) -> QVariantMap* {
            if (interface == kRoot) return &m_root;
            if (interface == kPlayer) return &m_player;
            return nullptr;
        };
        const auto withMetadata = [&](const QString& interface) {
            QVariantMap properties = *interfaceMap(interface);
            if (interface == kPlayer) properties.insert(QStringLiteral("Metadata"), QVariant::fromValue(m_metadata));
            return properties;
        };
        if (message.interface() == kProperties && member == QLatin1String("GetAll") && arguments.size() == 1 &&
            interfaceMap(arguments.at(0).toString())) {
            reply = message.createReply(QVariant::fromValue(withMetadata(arguments.at(0).toString())));
        } else if (message.interface() == kProperties && member == QLatin1String("Get") && arguments.size() == 2 &&
                   interfaceMap(arguments.at(0).toString())) {
            const QVariantMap properties = withMetadata(arguments.at(0).toString());
            const QString name = arguments.at(1).toString();
            reply = properties.contains(name)
                        ? message.createReply(QVariant::fromValue(QDBusVariant(properties.value(name))))
                        : message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                   QStringLiteral("No such property"));
        } else if (message.interface() == kProperties && member == QLatin1String("Set") && arguments.size() == 3 &&
                   arguments.at(0).toString() == kPlayer) {
            const QString name = arguments.at(1).toString();
            const QVariant value = arguments.at(2).value<QDBusVariant>().variant();
            // Logged before the name is checked, so refused writes appear in calls() too. Writing
            // true to Shuffle logs "Set Shuffle true". An accepted write sends no
            // PropertiesChanged.
            m_calls << QStringLiteral("Set %1 %2").arg(name, value.toString());
            if (!m_player.contains(name)) {
                reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                 QStringLiteral("No such property"));
            } else {
                m_player.insert(name, value);
                reply = message.createReply();
            }
        } else if (message.interface() == kPlayer || message.interface().isEmpty()) {
            // D-Bus allows a call without an interface, which is treated as one to the player. The
            // track id is logged but not compared with the current one.
            if (member == QLatin1String("SetPosition") && arguments.size() == 2) {
                m_calls << QStringLiteral("SetPosition %1 %2")
                               .arg(arguments.at(0).value<QDBusObjectPath>().path())
                               .arg(arguments.at(1).toLongLong());
                m_player.insert(QStringLiteral("Position"), arguments.at(1).toLongLong());
            } else {
                // Other methods are only recorded: Pause leaves PlaybackStatus as it was until the
                // test changes it.
                m_calls << member;
            }
            reply = message.createReply();
        } else {
            return false;
        }
    }
    connection.send(reply);
    return true;
}

FakeMprisPlayers::FakeMprisPlayers(QString address) : m_address(std::move(address)) { m_thread.start(); }

FakeMprisPlayers::~FakeMprisPlayers()
{
    // Players leave the bus while their thread still runs. They are destroyed only after wait(),
    // since a QObject must not be deleted while its thread may be delivering events to it. The
    // named connections are closed last.
    for (const std::unique_ptr<FakeMprisPlayer>& player : m_players) player->leave();
    m_thread.quit();
    m_thread.wait();
    m_players.clear();
    for (const QString& name : m_connections) QDBusConnection::disconnectFromBus(name);
}

FakeMprisPlayer* FakeMprisPlayers::add(const QString& name)
{
    const QString connection = QStringLiteral("fake-player-%1").arg(m_connections.size());
    // Recorded before connecting, so the destructor also closes a failed attempt and the next name
    // differs: after "fake-player-0" fails, "fake-player-1" is used.
    m_connections << connection;
    // One connection per player, because they all register the same object path.
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, connection);
    auto player = std::make_unique<FakeMprisPlayer>(name);
    // Moved before publishing so that no call is handled on the adding thread, where a blocking
    // client would wait for itself.
    player->moveToThread(&m_thread);
    if (!bus.isConnected() || !player->publish(bus)) return nullptr;
    m_players.push_back(std::move(player));
    // The pointer survives later additions, as the vector moves the unique_ptrs and not the
    // players.
    return m_players.back().get();
}
