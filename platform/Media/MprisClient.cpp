/*
 * Reads, commands and watches MPRIS media players over D-Bus and picks the one playing now. A
 * reading sends GetAll for both interfaces and turns the property maps into MprisPlayer values
 * through strict type helpers; readAll keeps its result in m_last. Signals then patch m_last and
 * give the sender a rising change number, which decides between players of equal status. Readings
 * and signals meet through the unique bus name stored as owner. m_mutex guards this shared state
 * and is not held while waiting for the bus or emitting a signal.
 */
#include "MprisClient.h"

#include <climits>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QMutexLocker>

#include <algorithm>
#include <limits>

namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const int kTimeoutMs = static_cast<int>(MprisClient::kTimeout.count());

// Takes off one variant layer and passes a bare value through, so callers need not know which form
// they hold.
QVariant unwrapped(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) return value.value<QDBusVariant>().variant();
    return value;
}

// The exact type is tested because QVariant::toString would also turn a number into text: an
// integer 5 reads as absent here, not as "5".
std::optional<QString> stringOf(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<QString>()) return std::nullopt;
    return value.toString();
}

std::optional<bool> booleanOf(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<bool>()) return std::nullopt;
    return value.toBool();
}

std::optional<double> doubleOf(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<double>()) return std::nullopt;
    return value.toDouble();
}

// Any of the bus's integer types: some players send the length unsigned or 32-bit.
std::optional<std::int64_t> integerOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar: return value.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong unsignedValue = value.toULongLong();
        // Above 9223372036854775807 the cast would give a negative number, so 9223372036854775808
        // reads as absent.
        if (unsignedValue > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(unsignedValue);
    }
    default: return std::nullopt;
    }
}

std::optional<QVariantMap> mapOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) return value.toMap();
    // Containers nested in a message arrive as an undecoded QDBusArgument. The signature is
    // checked before the cast, so an "a{ss}" map reads as absent instead of being decoded as the
    // wrong type.
    if (value.metaType() != QMetaType::fromType<QDBusArgument>()) return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a{sv}")) return std::nullopt;
    return qdbus_cast<QVariantMap>(argument);
}

std::optional<QStringList> stringsOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QStringList>()) return value.toStringList();
    if (value.metaType() != QMetaType::fromType<QDBusArgument>()) return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("as")) return std::nullopt;
    return qdbus_cast<QStringList>(argument);
}

// Updates only the properties `changed` names, as a full reading or a change signal gives them.
void applyPlayerProperties(MprisPlayer& player, const QVariantMap& changed)
{
    // A missing key leaves its field alone, but a key present with the wrong type clears it. When
    // `player` is an element of m_last, the caller must hold m_mutex.
    const auto value = [&](const char* key) { return unwrapped(changed.value(QLatin1String(key))); };
    const auto has = [&](const char* key) { return changed.contains(QLatin1String(key)); };
    if (has("PlaybackStatus")) player.playbackStatus = stringOf(value("PlaybackStatus"));
    // Metadata is replaced whole, not merged: an album missing from the new map becomes absent and
    // does not linger from the previous track.
    if (has("Metadata")) player.metadata = Mpris::metadataFrom(value("Metadata"));
    if (has("Position")) player.positionMicroseconds = integerOf(value("Position"));
    if (has("Rate")) player.rate = doubleOf(value("Rate"));
    if (has("LoopStatus")) player.loopStatus = stringOf(value("LoopStatus"));
    if (has("Shuffle")) player.shuffle = booleanOf(value("Shuffle"));
    if (has("CanSeek")) player.canSeek = booleanOf(value("CanSeek")).value_or(false);
}

QDBusMessage getAll(const QString& busName, const char* interface)
{
    QDBusMessage message = QDBusMessage::createMethodCall(busName, QLatin1String(Mpris::kObjectPath), kProperties,
                                                          QStringLiteral("GetAll"));
    message << QString::fromLatin1(interface);
    return message;
}

// Waits for the answer. An error reply, which is also how a time-out shows up, an empty reply and
// a first argument that is no property map give nullopt.
std::optional<QVariantMap> propertiesFrom(QDBusPendingCall& call)
{
    call.waitForFinished();
    const QDBusMessage reply = call.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    return mapOf(reply.arguments().constFirst());
}

}  // namespace

namespace Mpris {

MprisMetadata metadataFrom(const QVariant& value)
{
    MprisMetadata metadata;
    const std::optional<QVariantMap> map = mapOf(unwrapped(value));
    if (!map) return metadata;
    // A missing key gives an invalid QVariant, whose type matches none of the helpers, so the
    // field ends up absent.
    const auto entry = [&](const char* key) { return unwrapped(map->value(QLatin1String(key))); };
    const QVariant trackId = entry("mpris:trackid");
    if (trackId.metaType() == QMetaType::fromType<QDBusObjectPath>())
        metadata.trackId = trackId.value<QDBusObjectPath>().path();
    else
        metadata.trackId = stringOf(trackId);  // some players send it as a string
    metadata.title = stringOf(entry("xesam:title"));
    metadata.artists = stringsOf(entry("xesam:artist"));
    metadata.album = stringOf(entry("xesam:album"));
    metadata.lengthMicroseconds = integerOf(entry("mpris:length"));
    metadata.artUrl = stringOf(entry("mpris:artUrl"));
    return metadata;
}

// Leaves owner empty and lastChange 0, as neither is in the property maps; the readers fill them
// in from the reply and m_changes.
MprisPlayer fromProperties(const QString& busName, const QVariantMap& root, const QVariantMap& player)
{
    MprisPlayer result;
    result.busName = busName;
    result.desktopEntry = stringOf(unwrapped(root.value(QStringLiteral("DesktopEntry"))));
    applyPlayerProperties(result, player);
    return result;
}

std::optional<MprisPlayer> nowPlaying(const std::vector<MprisPlayer>& players)
{
    const auto rank = [](const MprisPlayer& player) {
        if (player.playbackStatus == QLatin1String("Playing")) return 2;
        if (player.playbackStatus == QLatin1String("Paused")) return 1;
        return 0;
    };
    const MprisPlayer* best = nullptr;
    for (const MprisPlayer& player : players) {
        if (rank(player) == 0) continue;
        // With A Paused at change 9, B Playing at 3 and C Playing at 5, B replaces A by rank and C
        // replaces B by change. At equal changes, such as 0 for both, the smaller bus name wins,
        // so list order does not matter.
        if (!best || rank(player) > rank(*best) ||
            (rank(player) == rank(*best) &&
             (player.lastChange > best->lastChange ||
              (player.lastChange == best->lastChange && player.busName < best->busName))))
            best = &player;
    }
    if (!best) return std::nullopt;
    return *best;
}

// The set is complete or not given at all, so a caller can tell "no player" (empty set) from
// "unknown" (nullopt). The calls run one after another, so the wait can grow with the number of
// players.
std::optional<std::unordered_set<std::int32_t>> ownerPids(const QDBusConnection& bus)
{
    if (!bus.isConnected()) return std::nullopt;
    const auto ask = [&](const QString& method, const QVariantList& arguments) -> std::optional<QVariant> {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                           QStringLiteral("/org/freedesktop/DBus"),
                                                           QStringLiteral("org.freedesktop.DBus"), method);
        call.setArguments(arguments);
        const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        return reply.arguments().constFirst();
    };
    const std::optional<QVariant> names = ask(QStringLiteral("ListNames"), {});
    if (!names) return std::nullopt;
    std::unordered_set<std::int32_t> pids;
    for (const QString& name : names->toStringList()) {
        if (!name.startsWith(QLatin1String(kNamePrefix))) continue;
        const std::optional<QVariant> pid = ask(QStringLiteral("GetConnectionUnixProcessID"), {name});
        // Only a definite "no owner" lets the name be skipped. If NameHasOwner goes unanswered,
        // value_or counts the name as still owned and the whole answer becomes unknown.
        if (!pid) {
            // Gone since the list, or a player whose process the bus cannot name.
            if (ask(QStringLiteral("NameHasOwner"), {name}).value_or(QVariant(true)).toBool()) return std::nullopt;
            continue;
        }
        bool ok = false;
        const uint value = pid->toUInt(&ok);
        if (!ok || value == 0 || value > INT32_MAX) return std::nullopt;
        pids.insert(static_cast<std::int32_t>(value));
    }
    return pids;
}

}  // namespace Mpris

MprisClient::MprisClient(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus))
{
    if (!m_bus.isConnected()) return;
    // The empty service name accepts the signal from any sender, so players that start later are
    // heard without subscribing again. SLOT looks the slots up by text at run time, so renaming
    // one or changing its parameters must be repeated here.
    m_bus.connect(QString(), QLatin1String(Mpris::kObjectPath), kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QDBusMessage)));
    m_bus.connect(QString(), QLatin1String(Mpris::kObjectPath), QLatin1String(Mpris::kPlayerInterface),
                  QStringLiteral("Seeked"), this, SLOT(onSeeked(QDBusMessage)));
    m_bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                  SLOT(onNameOwnerChanged(QString, QString, QString)));
}

std::optional<QStringList> MprisClient::playerNames() const
{
    if (!m_bus.isConnected()) return std::nullopt;
    const QDBusMessage list =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    const QDBusMessage reply = m_bus.call(list, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    QStringList names;
    for (const QString& name : reply.arguments().constFirst().toStringList())
        if (name.startsWith(QLatin1String(Mpris::kNamePrefix))) names << name;
    names.sort();
    return names;
}

// Sends both questions before waiting, so they share one round trip. A failed root reply costs
// only desktopEntry; a failed player reply gives nullopt. m_last stays as it was.
std::optional<MprisPlayer> MprisClient::readPlayer(const QString& busName) const
{
    if (!m_bus.isConnected()) return std::nullopt;
    QDBusPendingCall root = m_bus.asyncCall(getAll(busName, Mpris::kRootInterface), kTimeoutMs);
    QDBusPendingCall player = m_bus.asyncCall(getAll(busName, Mpris::kPlayerInterface), kTimeoutMs);
    const std::optional<QVariantMap> rootProperties = propertiesFrom(root);
    const std::optional<QVariantMap> playerProperties = propertiesFrom(player);
    if (!playerProperties) return std::nullopt;
    MprisPlayer result = Mpris::fromProperties(busName, rootProperties.value_or(QVariantMap()), *playerProperties);
    // The reply's sender is the unique name, the same form message.service() has in the signal
    // slots, so it serves as the key into m_changes.
    result.owner = player.reply().service();
    QMutexLocker lock(&m_mutex);
    const auto change = m_changes.find(result.owner);
    if (change != m_changes.end()) result.lastChange = change->second;
    return result;
}

std::optional<std::vector<MprisPlayer>> MprisClient::readAll()
{
    const std::optional<QStringList> names = playerNames();
    if (!names) return std::nullopt;
    // Every question goes out before the first answer is awaited, so ten players cost one round trip, not ten.
    struct Pending {
        QString name;
        QDBusPendingCall root, player;
    };
    std::vector<Pending> pending;
    pending.reserve(static_cast<std::size_t>(names->size()));
    for (const QString& name : *names)
        pending.push_back({name, m_bus.asyncCall(getAll(name, Mpris::kRootInterface), kTimeoutMs),
                           m_bus.asyncCall(getAll(name, Mpris::kPlayerInterface), kTimeoutMs)});
    std::vector<MprisPlayer> players;
    for (Pending& call : pending) {
        const std::optional<QVariantMap> root = propertiesFrom(call.root);
        const std::optional<QVariantMap> player = propertiesFrom(call.player);
        if (!player) continue;  // it left, or does not answer
        players.push_back(Mpris::fromProperties(call.name, root.value_or(QVariantMap()), *player));
        players.back().owner = call.player.reply().service();
    }
    // Taken only after the last answer, so the signal slots are not held up by the bus. Numbers
    // are looked up and m_last replaced under the same lock; otherwise a noteChange in between
    // would be lost from the new list.
    QMutexLocker lock(&m_mutex);
    for (MprisPlayer& player : players) {
        const auto change = m_changes.find(player.owner);
        if (change != m_changes.end()) player.lastChange = change->second;
    }
    m_last = players;
    return players;
}

bool MprisClient::call(const QString& busName, const QString& method, const QVariantList& arguments) const
{
    if (!m_bus.isConnected()) return false;
    QDBusMessage message = QDBusMessage::createMethodCall(busName, QLatin1String(Mpris::kObjectPath),
                                                          QLatin1String(Mpris::kPlayerInterface), method);
    message.setArguments(arguments);
    return m_bus.call(message, QDBus::Block, kTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

bool MprisClient::setProperty(const QString& busName, const QString& property, const QVariant& value) const
{
    if (!m_bus.isConnected()) return false;
    QDBusMessage message =
        QDBusMessage::createMethodCall(busName, QLatin1String(Mpris::kObjectPath), kProperties, QStringLiteral("Set"));
    // Set expects its third argument as a variant; without the QDBusVariant wrapper the value
    // would go out with its bare type and not fit the method's signature.
    message << QLatin1String(Mpris::kPlayerInterface) << property << QVariant::fromValue(QDBusVariant(value));
    return m_bus.call(message, QDBus::Block, kTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void MprisClient::send(const QString& busName, const QString& method, const QVariantList& arguments,
                       std::function<void(bool)> answered)
{
    // Without a connection `answered` runs here, before send returns; callers must cope with both
    // timings.
    if (!m_bus.isConnected()) {
        if (answered) answered(false);
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(busName, QLatin1String(Mpris::kObjectPath),
                                                          QLatin1String(Mpris::kPlayerInterface), method);
    message.setArguments(arguments);
    // As a child of the client the watcher dies with it, and then `answered` is not called.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, kTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                // The watcher is still emitting its own signal, so it must not be deleted
                // directly.
                finished->deleteLater();
                if (answered) answered(!finished->isError());
            });
}

std::vector<MprisPlayer> MprisClient::lastReading() const
{
    QMutexLocker lock(&m_mutex);
    return m_last;
}

std::optional<MprisPlayer> MprisClient::nowPlaying() const { return Mpris::nowPlaying(lastReading()); }

// One counter serves all players, so their numbers can be compared: after 4 changes, the next
// signal gives its sender 5. m_changes keeps the number even if m_last lacks the player, so a
// later reading picks it up. Locks m_mutex, which is not recursive: do not call with it held.
void MprisClient::noteChange(const QString& owner)
{
    QMutexLocker lock(&m_mutex);
    m_changes[owner] = ++m_changeCount;
    for (MprisPlayer& player : m_last)
        if (player.owner == owner) player.lastChange = m_changeCount;
}

void MprisClient::onPropertiesChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2) return;
    const QString interface = arguments.at(0).toString();
    if (interface != QLatin1String(Mpris::kPlayerInterface) && interface != QLatin1String(Mpris::kRootInterface))
        return;
    const QString owner = message.service();
    // Must come before the lock below, as it takes the same mutex. Root interface changes count as
    // a change too, but their values are not copied into m_last.
    noteChange(owner);
    if (interface == QLatin1String(Mpris::kPlayerInterface)) {
        if (const std::optional<QVariantMap> changed = mapOf(arguments.at(1))) {
            QMutexLocker lock(&m_mutex);
            for (MprisPlayer& player : m_last)
                if (player.owner == owner) applyPlayerProperties(player, *changed);
        }
    }
    // Emitted after the lock is released: a directly connected slot may call lastReading or
    // nowPlaying, which lock m_mutex again.
    emit playerChanged(owner);
}

void MprisClient::onSeeked(const QDBusMessage& message)
{
    const QString owner = message.service();
    noteChange(owner);
    emit playerChanged(owner);
}

void MprisClient::onNameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner)
{
    if (!name.startsWith(QLatin1String(Mpris::kNamePrefix))) return;
    // An empty newOwner means the name left the bus. A new name is only announced; it enters
    // m_last with the next readAll.
    if (newOwner.isEmpty()) {
        QMutexLocker lock(&m_mutex);
        std::erase_if(m_last, [&](const MprisPlayer& player) { return player.busName == name; });
        m_changes.erase(oldOwner);
    }
    emit playersChanged();
}
