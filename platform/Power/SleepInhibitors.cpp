/*
 * Asks logind over D-Bus for its inhibitor locks and gathers the distinct process ids behind them.
 * A failure and an absence of locks both give an empty set.
 */
#include "SleepInhibitors.h"

#include <QDBusArgument>
#include <QDBusMessage>

SleepInhibitors::SleepInhibitors(QDBusConnection bus, std::chrono::milliseconds timeout)
    : m_bus(std::move(bus)), m_timeout(timeout)
{}

std::unordered_set<std::int32_t> SleepInhibitors::holderPids() const
{
    std::unordered_set<std::int32_t> pids;
    if (!m_bus.isConnected()) return pids;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("ListInhibitors"));
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, static_cast<int>(m_timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return pids;
    // The signature is checked first because the extraction below relies on exactly this layout.
    if (reply.signature() != QLatin1String("a(ssssuu)")) return pids;

    // a(ssssuu): what, who, why, mode, uid, pid.
    const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString what, who, why, mode;
        uint uid = 0, pid = 0;
        list.beginStructure();
        // The pid comes last, so the five fields before it have to be read too.
        list >> what >> who >> why >> mode >> uid >> pid;
        list.endStructure();
        // The pid arrives unsigned; a value such as 4294967295 would turn into -1 in the cast.
        if (pid > 0 && pid <= INT32_MAX) pids.insert(static_cast<std::int32_t>(pid));
    }
    list.endArray();
    return pids;
}
