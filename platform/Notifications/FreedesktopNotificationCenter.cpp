#include "FreedesktopNotificationCenter.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
}  // namespace

FreedesktopNotificationCenter::FreedesktopNotificationCenter(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus))
{}

QString FreedesktopNotificationCenter::escapedBody(const QString& body) { return body.toHtmlEscaped(); }

void FreedesktopNotificationCenter::fetchCapabilities(std::function<void(bool answered)> then)
{
    if (!m_bus.isConnected()) {
        then(false);
        return;
    }
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, then = std::move(then)](QDBusPendingCallWatcher* w) {
                const QDBusPendingReply<QStringList> reply = *w;
                w->deleteLater();
                if (reply.isError()) {
                    then(false);
                    return;
                }
                m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
                then(true);
            });
}

void FreedesktopNotificationCenter::authorizationStatus(QObject* context,
                                                        std::function<void(NotificationSystemStatus)> done)
{
    QPointer<QObject> receiver(context);
    fetchCapabilities([receiver, done = std::move(done)](bool answered) {
        if (receiver) done(answered ? NotificationSystemStatus::authorized : NotificationSystemStatus::notDetermined);
    });
}

void FreedesktopNotificationCenter::requestAuthorization(QObject* context, std::function<void()> done)
{
    QPointer<QObject> receiver(context);
    fetchCapabilities([receiver, done = std::move(done)](bool) {
        if (receiver) done();
    });
}

void FreedesktopNotificationCenter::add(const NotificationRequest& request)
{
    if (m_bodyMarkup) {
        notify(request);
        return;
    }
    fetchCapabilities([this, request](bool answered) {
        if (answered) notify(request);
    });
}

void FreedesktopNotificationCenter::notify(const NotificationRequest& request)
{
    if (const auto waiting = m_unnumbered.find(request.identifier); waiting != m_unnumbered.end()) {
        waiting->second = request;
        return;
    }
    m_unnumbered.emplace(request.identifier, std::nullopt);

    QVariantMap hints;
    if (request.playsSound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);

    const QString body = QString::fromStdString(request.body);
    const auto shown = m_shownIds.find(request.identifier);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QStringLiteral("Orvanel") << quint32(shown == m_shownIds.end() ? 0 : shown->second) << QString()
         << QString::fromStdString(request.title) << (m_bodyMarkup.value_or(true) ? escapedBody(body) : body)
         << QStringList() << hints << qint32(-1);

    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, identifier = request.identifier](QDBusPendingCallWatcher* w) {
                const QDBusPendingReply<quint32> reply = *w;
                w->deleteLater();
                if (!reply.isError()) m_shownIds[identifier] = reply.value();
                const auto waiting = m_unnumbered.find(identifier);
                if (waiting == m_unnumbered.end()) return;
                const std::optional<NotificationRequest> next = std::move(waiting->second);
                m_unnumbered.erase(waiting);
                if (next) notify(*next);
            });
}
