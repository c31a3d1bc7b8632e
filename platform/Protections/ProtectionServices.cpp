/*
 * Puts questions to firewalld, systemd's manager and the bus itself, one blocking method call at a
 * time. Each question goes out through call(), which sets the flags and the time-out, and each
 * public method first answers nullopt on a disconnected bus. The type and signature of a reply are
 * checked before its arguments are read, so an unexpected answer becomes a missing value rather
 * than a wrong one.
 */
#include "Protections/ProtectionServices.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

// Serves as both bus name and interface name; with ".zone" appended it is the interface that holds
// the zone settings.
const QString kFirewalld = u"org.fedoraproject.FirewallD1"_s;
const QString kFirewalldPath = u"/org/fedoraproject/FirewallD1"_s;

// Error names that mean nobody answered, as opposed to a service that answered with a refusal.
bool isSilence(const QDBusMessage& reply)
{
    // A reply that is neither an error nor a method return counts as silence too. An error outside
    // the list below counts as an answer, so firewalld() takes it as a sign of a running service.
    if (reply.type() != QDBusMessage::ErrorMessage) return reply.type() != QDBusMessage::ReplyMessage;
    static const QStringList silent{
        u"org.freedesktop.DBus.Error.ServiceUnknown"_s, u"org.freedesktop.DBus.Error.NameHasNoOwner"_s,
        u"org.freedesktop.DBus.Error.NoReply"_s,        u"org.freedesktop.DBus.Error.Timeout"_s,
        u"org.freedesktop.DBus.Error.TimedOut"_s,       u"org.freedesktop.DBus.Error.Disconnected"_s,
        u"org.freedesktop.DBus.Error.NoServer"_s};
    return silent.contains(reply.errorName());
}

std::optional<QString> onlyString(const QDBusMessage& reply)
{
    // The signature "s" promises exactly one string, which is what makes at(0) valid below.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"s"_s) return std::nullopt;
    return reply.arguments().at(0).toString();
}

}  // namespace

ProtectionServices::ProtectionServices(QDBusConnection bus, std::chrono::milliseconds timeout)
    : m_bus(std::move(bus)), m_timeout(timeout)
{}

QDBusMessage ProtectionServices::call(QDBusMessage message) const
{
    // A service that is installed but not running stays so: asking about it must not start it.
    message.setAutoStartService(false);
    message.setInteractiveAuthorizationAllowed(false);
    // QDBus::Block waits without running an event loop, so the calling thread stalls for up to the
    // time-out. firewalld() makes at most two calls, hence up to 4 s with the default of 2 s.
    return m_bus.call(message, QDBus::Block, static_cast<int>(m_timeout.count()));
}

std::optional<bool> ProtectionServices::hasOwner(const QString& name) const
{
    if (!m_bus.isConnected()) return std::nullopt;
    QDBusMessage message = QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                                          u"org.freedesktop.DBus"_s, u"NameHasOwner"_s);
    message << name;
    const QDBusMessage reply = call(message);
    // False is only ever the bus's own statement that nobody holds the name; an error or a
    // time-out gives nullopt.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"b"_s) return std::nullopt;
    return reply.arguments().at(0).toBool();
}

std::optional<ProtectionServices::Firewalld> ProtectionServices::firewalld() const
{
    if (!m_bus.isConnected()) return std::nullopt;
    const QDBusMessage zoneReply =
        call(QDBusMessage::createMethodCall(kFirewalld, kFirewalldPath, kFirewalld, u"getDefaultZone"_s));
    if (isSilence(zoneReply)) {
        // Told apart from a bus that does not answer at all.
        if (!hasOwner(u"org.freedesktop.DBus"_s)) return std::nullopt;
        return Firewalld{};
    }
    // From here on every failure returns this state, so a refused question still reports firewalld
    // as running, with no target.
    Firewalld state{.running = true};
    const std::optional<QString> zone = onlyString(zoneReply);
    if (!zone) return state;

    QDBusMessage settings =
        QDBusMessage::createMethodCall(kFirewalld, kFirewalldPath, kFirewalld + u".zone"_s, u"getZoneSettings2"_s);
    settings << *zone;
    const QDBusMessage reply = call(settings);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"a{sv}"_s) return state;
    const QVariant argument = reply.arguments().at(0);
    QVariantMap map;
    // QtDBus hands over a container such as a{sv} as a QDBusArgument still to be unpacked; toMap()
    // serves an argument that is already a map.
    if (argument.metaType() == QMetaType::fromType<QDBusArgument>())
        argument.value<QDBusArgument>() >> map;
    else
        map = argument.toMap();
    const QVariant target = map.value(u"target"_s);
    // The target may be a plain string or one still wrapped in a QDBusVariant. A missing key or
    // another type leaves defaultZoneTarget empty.
    if (target.metaType() == QMetaType::fromType<QDBusVariant>()) {
        const QVariant inner = target.value<QDBusVariant>().variant();
        if (inner.metaType() == QMetaType::fromType<QString>()) state.defaultZoneTarget = inner.toString();
    } else if (target.metaType() == QMetaType::fromType<QString>()) {
        state.defaultZoneTarget = target.toString();
    }
    return state;
}

std::optional<QString> ProtectionServices::unitFileState(const QString& unit) const
{
    if (!m_bus.isConnected()) return std::nullopt;
    QDBusMessage message = QDBusMessage::createMethodCall(u"org.freedesktop.systemd1"_s, u"/org/freedesktop/systemd1"_s,
                                                          u"org.freedesktop.systemd1.Manager"_s, u"GetUnitFileState"_s);
    message << unit;
    const QDBusMessage reply = call(message);
    // This has to come before onlyString(), which turns every error into nullopt and would make an
    // unknown unit look like a manager that gave no answer.
    if (reply.type() == QDBusMessage::ErrorMessage &&
        (reply.errorName() == u"org.freedesktop.DBus.Error.FileNotFound"_s ||
         reply.errorName() == u"org.freedesktop.systemd1.NoSuchUnit"_s))
        return u"not-found"_s;
    return onlyString(reply);
}
