#pragma once
// NotificationCenter over the freedesktop notification service (org.freedesktop.Notifications on the session
// bus). Linux has no per-application permission: the application may notify exactly when a service answers, so
// the status is "authorized" when GetCapabilities answers and "not determined" when no service (or no bus) does;
// asking for permission only asks again. Every D-Bus call is asynchronous: nothing here blocks its thread.

#include "Notifications/NotificationCenter.h"

#include <QDBusConnection>

#include <map>
#include <memory>
#include <optional>

class FreedesktopNotificationCenter final : public QObject, public NotificationCenter {
    Q_OBJECT
public:
    explicit FreedesktopNotificationCenter(QDBusConnection bus = QDBusConnection::sessionBus(),
                                           QObject* parent = nullptr);

    void authorizationStatus(QObject* context, std::function<void(NotificationSystemStatus)> done) override;
    void requestAuthorization(QObject* context, std::function<void()> done) override;
    void add(const NotificationRequest& request) override;

    // Servers that interpret markup in bodies get it escaped, so texts show as written.
    static QString escapedBody(const QString& body);

private:
    void fetchCapabilities(std::function<void(bool answered)> then);
    void notify(const NotificationRequest& request);

    QDBusConnection m_bus;
    std::optional<bool> m_bodyMarkup;           // known once the server has answered
    std::map<std::string, quint32> m_shownIds;  // our identifier -> the server's, for replacement
    // Identifiers whose notification the server has not numbered yet, with the newest request for each that waits
    // for that number: sent before it, the request would show beside the first instead of replacing it.
    std::map<std::string, std::optional<NotificationRequest>> m_unnumbered;
};
