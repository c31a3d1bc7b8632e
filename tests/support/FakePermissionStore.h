#pragma once
// The desktop portal's permission store as the privacy ledger asks it (Lookup of a table and an entry), served on a
// private bus that the tests give the code as the session bus. It answers from `tables`; an entry it does not hold
// answers NotFound, as the real store does; a silent store holds its name and answers nothing. Calls are blocking
// on the caller's side, so the store must live on another thread than the caller (moveToThread before registerOn).

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>

#include <map>

class FakePermissionStore final : public QDBusVirtualObject {
public:
    // table -> entry -> application id -> stored values
    using Entry = std::map<QString, QStringList>;
    std::map<QString, std::map<QString, Entry>> tables;
    bool silent = false;

    bool registerOn(QDBusConnection& bus)
    {
        return bus.registerVirtualObject(QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"), this) &&
               bus.registerService(QStringLiteral("org.freedesktop.impl.portal.PermissionStore"));
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != QLatin1String("org.freedesktop.impl.portal.PermissionStore") ||
            message.member() != QLatin1String("Lookup"))
            return false;
        if (silent) return true;
        const QString table = message.arguments().value(0).toString();
        const QString id = message.arguments().value(1).toString();
        const auto inTable = tables.find(table);
        if (inTable == tables.end() || !inTable->second.contains(id)) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                     QStringLiteral("No entry for ") + id));
            return true;
        }
        QDBusArgument permissions;
        permissions.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QStringList>());
        for (const auto& [app, values] : inTable->second.at(id)) {
            permissions.beginMapEntry();
            permissions << app << values;
            permissions.endMapEntry();
        }
        permissions.endMap();
        connection.send(message.createReply(
            QVariantList{QVariant::fromValue(permissions), QVariant::fromValue(QDBusVariant(QString()))}));
        return true;
    }
};
