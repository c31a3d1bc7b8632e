#include "Network/WirelessNetworkName.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {
const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
}  // namespace

WirelessNetworkName::WirelessNetworkName(QDBusConnection bus, std::chrono::milliseconds timeout)
    : m_bus(std::move(bus)), m_timeout(timeout)
{}

std::optional<QString> WirelessNetworkName::of(const QString& interfaceName) const
{
    if (!m_bus.isConnected()) return std::nullopt;
    const int timeout = static_cast<int>(m_timeout.count());

    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/NetworkManager"),
                                                       kService, QStringLiteral("GetDeviceByIpIface"));
    call << interfaceName;
    const QDBusMessage device = m_bus.call(call, QDBus::Block, timeout);
    if (device.type() != QDBusMessage::ReplyMessage || device.arguments().size() != 1) return std::nullopt;
    const QString devicePath = device.arguments().front().value<QDBusObjectPath>().path();
    if (devicePath.isEmpty()) return std::nullopt;

    // A property's value, unwrapped from its variant; an invalid value when the call fails.
    const auto property = [&](const QString& path, const QString& interface, const QString& name) {
        QDBusMessage get = QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("Get"));
        get << interface << name;
        const QDBusMessage reply = m_bus.call(get, QDBus::Block, timeout);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return QVariant();
        return reply.arguments().front().value<QDBusVariant>().variant();
    };

    const QVariant active =
        property(devicePath, QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless"), u"ActiveAccessPoint"_s);
    if (!active.canConvert<QDBusObjectPath>()) return std::nullopt;
    const QString accessPoint = active.value<QDBusObjectPath>().path();
    if (accessPoint.isEmpty() || accessPoint == QLatin1String("/")) return std::nullopt;

    const QVariant ssid =
        property(accessPoint, QStringLiteral("org.freedesktop.NetworkManager.AccessPoint"), u"Ssid"_s);
    if (ssid.metaType() != QMetaType::fromType<QByteArray>()) return std::nullopt;
    const QByteArray bytes = ssid.toByteArray();
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString name = decoder.decode(bytes);
    if (decoder.hasError() || name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> WirelessNetworkName::primaryConnectionType() const
{
    if (!m_bus.isConnected()) return std::nullopt;
    QDBusMessage get = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/NetworkManager"),
                                                      kProperties, u"Get"_s);
    get << kService << u"PrimaryConnectionType"_s;
    const QDBusMessage reply = m_bus.call(get, QDBus::Block, static_cast<int>(m_timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return std::nullopt;
    const QVariant type = reply.arguments().front().value<QDBusVariant>().variant();
    if (type.metaType() != QMetaType::fromType<QString>() || type.toString().isEmpty()) return std::nullopt;
    return type.toString();
}
