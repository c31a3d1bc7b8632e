/*
 * Sends one blocking Lookup per resource and flattens the replies into a single list. answers()
 * unpacks or rejects each reply's map, while read() tracks whether the store has replied at all,
 * which separates an empty list from nullopt. The time-out applies to each call, so slow replies
 * add up.
 */
#include "Privacy/PermissionStore.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QMap>

using namespace Qt::StringLiterals;

namespace {

// The entry's applications and their answers, from the a{sas} of a Lookup reply; nullopt when it is not one.
std::optional<QMap<QString, QStringList>> answers(const QVariant& argument)
{
    // Qt hands over a compound D-Bus value as a QDBusArgument still to be unpacked; a plain string
    // or number arrives as its own type.
    if (argument.metaType() != QMetaType::fromType<QDBusArgument>()) return std::nullopt;
    const QDBusArgument map = argument.value<QDBusArgument>();
    if (map.currentSignature() != u"a{sas}"_s) return std::nullopt;
    // QMap iterates in key order, which is what sorts the permissions of a resource by application
    // id.
    QMap<QString, QStringList> out;
    map.beginMap();
    while (!map.atEnd()) {
        QString app;
        QStringList values;
        map.beginMapEntry();
        map >> app >> values;
        map.endMapEntry();
        out.insert(app, values);
    }
    map.endMap();
    return out;
}

}  // namespace

PermissionStore::PermissionStore(QDBusConnection bus, std::chrono::milliseconds timeout)
    : m_bus(std::move(bus)), m_timeout(timeout)
{}

std::optional<std::vector<PermissionStore::Permission>>
PermissionStore::read(const std::vector<Resource>& resources) const
{
    if (!m_bus.isConnected()) return std::nullopt;
    std::vector<Permission> permissions;
    bool answered = false;
    for (const Resource& resource : resources) {
        QDBusMessage lookup = QDBusMessage::createMethodCall(
            u"org.freedesktop.impl.portal.PermissionStore"_s, u"/org/freedesktop/impl/portal/PermissionStore"_s,
            u"org.freedesktop.impl.portal.PermissionStore"_s, u"Lookup"_s);
        lookup << resource.table << resource.id;
        const QDBusMessage reply = m_bus.call(lookup, QDBus::Block, static_cast<int>(m_timeout.count()));
        if (reply.type() == QDBusMessage::ErrorMessage) {
            // The store answers NotFound for a table or entry nobody was ever asked about.
            if (reply.errorName() == u"org.freedesktop.portal.Error.NotFound"_s) {
                // NotFound still proves that the store is there, so a read made only of such
                // replies returns an empty list.
                answered = true;
                continue;
            }
            // Leaves the loop instead of returning: if the second of three resources fails, the
            // first one's answers are still returned and the third is not asked about.
            break;
        }
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) break;
        const std::optional<QMap<QString, QStringList>> apps = answers(reply.arguments().at(0));
        if (!apps) break;
        answered = true;
        for (auto app = apps->cbegin(); app != apps->cend(); ++app)
            permissions.push_back(Permission{.resource = resource, .app = app.key(), .values = app.value()});
    }
    if (!answered) return std::nullopt;
    return permissions;
}
