#pragma once
// firewalld and systemd's manager as the protection readers ask them, served on a private bus that the tests give
// the code as the system bus. Each answers from what the test set before registering; a silent firewalld never
// answers. Calls are blocking on the caller's side, so the services must live on another thread than the caller
// (moveToThread before registerOn).

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

#include <map>
#include <optional>

class FakeSystemServices final : public QDBusVirtualObject {
public:
    struct Firewalld {
        QString defaultZone = QStringLiteral("public");
        std::optional<QString> target;  // nullopt: the zone's settings are refused
        bool silent = false;            // holds its name but answers nothing
    };
    std::optional<Firewalld> firewalld;     // absent: not on the bus
    bool systemd = true;                    // the manager is on the bus
    std::map<QString, QString> unitStates;  // unit -> unit file state; a unit not listed is unknown to the manager
    QStringList otherNames;                 // names held without any object, as a service that only runs

    bool registerOn(QDBusConnection& bus)
    {
        if (firewalld && !(bus.registerVirtualObject(QStringLiteral("/org/fedoraproject/FirewallD1"), this) &&
                           bus.registerService(QStringLiteral("org.fedoraproject.FirewallD1"))))
            return false;
        if (systemd && !(bus.registerVirtualObject(QStringLiteral("/org/freedesktop/systemd1"), this) &&
                         bus.registerService(QStringLiteral("org.freedesktop.systemd1"))))
            return false;
        for (const QString& name : otherNames)
            if (!bus.registerService(name)) return false;
        return true;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.interface() + QLatin1Char('.') + message.member();
        if (member == QLatin1String("org.fedoraproject.FirewallD1.getDefaultZone") && firewalld) {
            if (!firewalld->silent) connection.send(message.createReply(firewalld->defaultZone));
            return true;
        }
        if (member == QLatin1String("org.fedoraproject.FirewallD1.zone.getZoneSettings2") && firewalld) {
            if (firewalld->silent) return true;
            if (!firewalld->target) {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                                         QStringLiteral("Not authorized")));
                return true;
            }
            const QVariantMap settings{{QStringLiteral("target"), *firewalld->target},
                                       {QStringLiteral("short"), QStringLiteral("Public")}};
            connection.send(message.createReply(QVariant(settings)));
            return true;
        }
        if (member == QLatin1String("org.freedesktop.systemd1.Manager.GetUnitFileState") && systemd) {
            const auto found = unitStates.find(message.arguments().value(0).toString());
            if (found == unitStates.end())
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.FileNotFound"),
                                                         QStringLiteral("No such file or directory")));
            else
                connection.send(message.createReply(found->second));
            return true;
        }
        return false;
    }
};
