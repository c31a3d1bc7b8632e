#pragma once
// NetworkManager as the Wi-Fi name reader asks it, served on a private bus the tests give as the system bus: one
// wireless device per interface name, its active access point ("/" for none) and that access point's Ssid bytes,
// and the type of the primary connection.
// Calls block on the caller's side, so the fake must be served from another thread (ServedOnItsThread,
// PrivateBus.h).

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <map>
#include <optional>

class FakeNetworkManager final : public QDBusVirtualObject {
public:
    struct Device {
        std::optional<QByteArray> ssid;  // nullopt: no active access point
    };
    std::map<QString, Device> devices;             // interface name -> wireless device
    std::optional<QString> primaryConnectionType;  // nullopt: the property is not answered

    bool registerOn(QDBusConnection& bus)
    {
        return bus.registerVirtualObject(QStringLiteral("/org/freedesktop/NetworkManager"), this,
                                         QDBusConnection::SubPath) &&
               bus.registerService(QStringLiteral("org.freedesktop.NetworkManager"));
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString root = QStringLiteral("/org/freedesktop/NetworkManager");
        if (message.path() == root && message.member() == QLatin1String("GetDeviceByIpIface")) {
            const QString name = message.arguments().value(0).toString();
            if (!devices.contains(name)) {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.NetworkManager.UnknownDevice"),
                                                         QStringLiteral("No device")));
                return true;
            }
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(devicePath(name)))));
            return true;
        }
        if (message.interface() != QLatin1String("org.freedesktop.DBus.Properties") ||
            message.member() != QLatin1String("Get"))
            return false;
        const QString property = message.arguments().value(1).toString();
        if (message.path() == root && property == QLatin1String("PrimaryConnectionType") && primaryConnectionType) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(*primaryConnectionType))));
            return true;
        }
        for (const auto& [name, device] : devices) {
            if (message.path() == devicePath(name) && property == QLatin1String("ActiveAccessPoint")) {
                const QString ap = device.ssid ? accessPointPath(name) : QStringLiteral("/");
                connection.send(
                    message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(ap))))));
                return true;
            }
            if (device.ssid && message.path() == accessPointPath(name) && property == QLatin1String("Ssid")) {
                connection.send(message.createReply(QVariant::fromValue(QDBusVariant(*device.ssid))));
                return true;
            }
        }
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                                 QStringLiteral("No such property")));
        return true;
    }

private:
    static QString devicePath(const QString& name)
    {
        return QStringLiteral("/org/freedesktop/NetworkManager/Devices/") + name;
    }
    static QString accessPointPath(const QString& name)
    {
        return QStringLiteral("/org/freedesktop/NetworkManager/AccessPoint/") + name;
    }
};
