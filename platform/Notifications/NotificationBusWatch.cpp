// GIO's headers name a struct member `signals`, which Qt defines as a keyword: they come first, with the keyword
// set aside.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "NotificationBusWatch.h"

#include <QMetaObject>
#include <QRegularExpression>

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

// The calls, the server's answers and its closings; the bus checks that the last two come from the server.
constexpr const char* kRules[] = {
    "type='method_call',interface='org.freedesktop.Notifications',member='Notify'",
    "type='method_return',sender='org.freedesktop.Notifications'",
    "type='signal',sender='org.freedesktop.Notifications',interface='org.freedesktop.Notifications',"
    "member='NotificationClosed'",
};
constexpr int kBusTimeoutMs = 5000;

// The string at `index` as the message holds it; the view lives as long as the message's body.
std::string_view stringChild(GVariant* tuple, gsize index)
{
    GVariant* child = g_variant_get_child_value(tuple, index);
    std::string_view text;
    if (g_variant_is_of_type(child, G_VARIANT_TYPE_STRING)) {
        gsize length = 0;
        const gchar* value = g_variant_get_string(child, &length);
        text = std::string_view(value, length);
    }
    // The tuple holds the child's data: the view stays valid after this reference goes.
    g_variant_unref(child);
    return text;
}

// At most `limit` bytes of `text`, cut before a continuation byte.
std::string_view cut(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

QString bounded(std::string_view text, std::size_t limit)
{
    const std::string_view kept = cut(text, limit);
    return QString::fromUtf8(kept.data(), static_cast<qsizetype>(kept.size()));
}

}  // namespace

struct NotificationBusWatch::Shared {
    mutable std::mutex mutex;
    State state = State::starting;
    Recent seen;
    // The Notify calls not answered yet: the caller, the call's serial, the notification's order in `seen`. A server
    // that never answers leaves the oldest to fall off.
    struct Pending {
        std::string caller;
        guint32 serial;
        std::uint64_t order;
    };
    std::deque<Pending> pending;
    bool watching = false;                  // once set, every message that comes is the watched traffic
    NotificationBusWatch* owner = nullptr;  // under the mutex: gone with the watch
    GDBusConnection* connection = nullptr;
    guint filter = 0;
    std::thread starter;

    void tell(const char* signal)
    {
        const std::lock_guard lock(mutex);
        if (owner) QMetaObject::invokeMethod(owner, signal, Qt::QueuedConnection);
    }

    // On GDBus's worker thread: a Notify call, its answer or a closing is read; nothing but our own replies goes
    // further.
    GDBusMessage* filter_(GDBusMessage* message)
    {
        const GDBusMessageType type = g_dbus_message_get_message_type(message);
        bool ours = false;
        {
            const std::lock_guard lock(mutex);
            // Until it watches, the connection sees only what is sent to it: the bus's answers to its own calls.
            ours = !watching && (type == G_DBUS_MESSAGE_TYPE_METHOD_RETURN || type == G_DBUS_MESSAGE_TYPE_ERROR);
        }
        if (ours) return message;
        const bool notifications =
            g_strcmp0(g_dbus_message_get_interface(message), "org.freedesktop.Notifications") == 0;
        if (type == G_DBUS_MESSAGE_TYPE_METHOD_CALL && notifications &&
            g_strcmp0(g_dbus_message_get_member(message), "Notify") == 0)
            read(message);
        else if (type == G_DBUS_MESSAGE_TYPE_METHOD_RETURN)
            answered(message);
        else if (type == G_DBUS_MESSAGE_TYPE_SIGNAL && notifications &&
                 g_strcmp0(g_dbus_message_get_member(message), "NotificationClosed") == 0)
            closed(message);
        g_object_unref(message);
        return nullptr;
    }

    void answered(GDBusMessage* message)
    {
        GVariant* body = g_dbus_message_get_body(message);
        if (!body || !g_variant_is_of_type(body, G_VARIANT_TYPE("(u)"))) return;
        const char* caller = g_dbus_message_get_destination(message);
        const guint32 serial = g_dbus_message_get_reply_serial(message);
        guint32 id = 0;
        g_variant_get(body, "(u)", &id);
        {
            const std::lock_guard lock(mutex);
            const auto call = std::find_if(pending.begin(), pending.end(), [&](const Pending& p) {
                return p.serial == serial && caller && p.caller == caller;
            });
            if (call == pending.end()) return;
            seen.identify(call->order, id);
            pending.erase(call);
        }
        tell("notified");
    }

    void closed(GDBusMessage* message)
    {
        GVariant* body = g_dbus_message_get_body(message);
        if (!body || !g_variant_is_of_type(body, G_VARIANT_TYPE("(uu)"))) return;
        guint32 id = 0;
        guint32 reason = 0;
        g_variant_get(body, "(uu)", &id, &reason);
        {
            const std::lock_guard lock(mutex);
            seen.close(id);
        }
        tell("notified");
    }

    void read(GDBusMessage* message)
    {
        GVariant* body = g_dbus_message_get_body(message);
        if (!body || !g_variant_is_of_type(body, G_VARIANT_TYPE("(susssasa{sv}i)"))) return;
        GVariant* hints = g_variant_get_child_value(body, 6);
        const gchar* entry = nullptr;
        std::string_view desktopEntry;
        if (g_variant_lookup(hints, "desktop-entry", "&s", &entry) && entry) desktopEntry = entry;
        ObservedNotification n = NotificationBusWatch::intake(stringChild(body, 0), desktopEntry, stringChild(body, 3),
                                                              stringChild(body, 4), QDateTime::currentDateTimeUtc());
        g_variant_unref(hints);
        const char* caller = g_dbus_message_get_sender(message);
        {
            const std::lock_guard lock(mutex);
            const std::uint64_t order = seen.add(std::move(n));
            if (caller) {
                pending.push_back({caller, g_dbus_message_get_serial(message), order});
                if (pending.size() > kKept) pending.pop_front();
            }
        }
        tell("notified");
    }

    static GDBusMessage* filterThunk(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer data)
    {
        if (!incoming) return message;
        return (*static_cast<std::shared_ptr<Shared>*>(data))->filter_(message);
    }

    bool call(const char* interface, const char* method, GVariant* parameters)
    {
        GError* error = nullptr;
        GVariant* reply =
            g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", interface, method,
                                        parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr, &error);
        if (error) g_error_free(error);
        if (!reply) return false;
        g_variant_unref(reply);
        return true;
    }

    void settle(State reached)
    {
        {
            const std::lock_guard lock(mutex);
            state = reached;
        }
        tell("stateChanged");
    }

    // On the starter thread.
    void begin(const std::string& address, const std::shared_ptr<Shared>& self)
    {
        GError* error = nullptr;
        gchar* busAddress = address.empty() ? g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error)
                                            : g_strdup(address.c_str());
        if (error) g_error_free(error);
        error = nullptr;
        if (busAddress)
            connection = g_dbus_connection_new_for_address_sync(
                busAddress,
                GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                     G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, &error);
        g_free(busAddress);
        if (error) g_error_free(error);
        if (!connection) {
            settle(State::noBus);
            return;
        }
        g_dbus_connection_set_exit_on_close(connection, FALSE);
        filter =
            g_dbus_connection_add_filter(connection, &Shared::filterThunk, new std::shared_ptr<Shared>(self),
                                         [](gpointer data) { delete static_cast<std::shared_ptr<Shared>*>(data); });
        const gchar* rules[] = {kRules[0], kRules[1], kRules[2], nullptr};
        if (call("org.freedesktop.DBus.Monitoring", "BecomeMonitor", g_variant_new("(^asu)", rules, 0u))) {
            {
                const std::lock_guard lock(mutex);
                watching = true;
            }
            settle(State::monitoring);
            return;
        }
        bool eavesdropping = true;
        for (const char* rule : kRules)
            eavesdropping =
                eavesdropping && call("org.freedesktop.DBus", "AddMatch",
                                      g_variant_new("(s)", (std::string(rule) + ",eavesdrop=true").c_str()));
        if (eavesdropping) {
            {
                const std::lock_guard lock(mutex);
                watching = true;
            }
            settle(State::eavesdropping);
            return;
        }
        settle(State::refused);
    }
};

NotificationBusWatch::NotificationBusWatch(QObject* parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
}

NotificationBusWatch::~NotificationBusWatch()
{
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->owner = nullptr;
    }
    if (m_shared->starter.joinable()) m_shared->starter.join();
    if (GDBusConnection* connection = m_shared->connection) {
        if (m_shared->filter) g_dbus_connection_remove_filter(connection, m_shared->filter);
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
}

void NotificationBusWatch::start(const QString& address)
{
    if (m_shared->starter.joinable() || m_shared->connection) return;
    m_shared->starter =
        std::thread([shared = m_shared, address = address.toStdString()] { shared->begin(address, shared); });
}

NotificationBusWatch::State NotificationBusWatch::state() const
{
    const std::lock_guard lock(m_shared->mutex);
    return m_shared->state;
}

bool NotificationBusWatch::watching() const
{
    const State s = state();
    return s == State::monitoring || s == State::eavesdropping;
}

std::vector<ObservedNotification> NotificationBusWatch::seen() const
{
    const std::lock_guard lock(m_shared->mutex);
    return {m_shared->seen.all().begin(), m_shared->seen.all().end()};
}

std::size_t NotificationBusWatch::Recent::bytesOf(const ObservedNotification& n)
{
    return sizeof(ObservedNotification) +
           sizeof(char16_t) *
               static_cast<std::size_t>(n.appName.size() + n.desktopEntry.size() + n.summary.size() + n.body.size());
}

std::uint64_t NotificationBusWatch::Recent::add(ObservedNotification notification)
{
    m_bytes += bytesOf(notification);
    m_kept.push_back(std::move(notification));
    m_order.push_back(m_next);
    while (!m_kept.empty() && (m_kept.size() > kKept || m_bytes > kMaxKeptBytes)) erase(0);
    return m_next++;
}

void NotificationBusWatch::Recent::identify(std::uint64_t order, std::uint32_t id)
{
    std::optional<std::size_t> replaced;
    for (std::size_t i = 0; i < m_kept.size(); ++i) {
        if (m_order[i] == order)
            m_kept[i].id = id;
        else if (id != 0 && m_kept[i].id == id)
            replaced = i;
    }
    if (replaced) erase(*replaced);
}

void NotificationBusWatch::Recent::close(std::uint32_t id)
{
    if (id == 0) return;
    for (std::size_t i = m_kept.size(); i-- > 0;)
        if (m_kept[i].id == id) erase(i);
}

void NotificationBusWatch::Recent::erase(std::size_t index)
{
    m_bytes -= bytesOf(m_kept[index]);
    m_kept.erase(m_kept.begin() + static_cast<std::ptrdiff_t>(index));
    m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(index));
}

ObservedNotification NotificationBusWatch::intake(std::string_view appName, std::string_view desktopEntry,
                                                  std::string_view summary, std::string_view body,
                                                  const QDateTime& when)
{
    ObservedNotification n;
    n.appName = bounded(appName, kMaxTextBytes);
    n.desktopEntry = bounded(desktopEntry, kMaxTextBytes);
    n.summary = bounded(summary, kMaxTextBytes);
    // Markup and entities take room the text does not: four times the kept size is read, then the text cut.
    const QByteArray plain = plainBody(bounded(body, 4 * kMaxTextBytes)).toUtf8();
    n.body = bounded(std::string_view(plain.constData(), static_cast<std::size_t>(plain.size())), kMaxTextBytes);
    n.when = when;
    return n;
}

QString NotificationBusWatch::plainBody(const QString& body)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression reference(QStringLiteral("&#(x[0-9A-Fa-f]+|[0-9]+);"));
    QString text = body;
    text.remove(tag);
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        const QString number = m.captured(1);
        bool ok = false;
        const uint code = number.startsWith(u'x') ? number.mid(1).toUInt(&ok, 16) : number.toUInt(&ok, 10);
        out += ok && code > 0 && code <= 0x10FFFF ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1)
                                                  : m.captured(0);
        from = m.capturedEnd();
    }
    out += text.mid(from);
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}
