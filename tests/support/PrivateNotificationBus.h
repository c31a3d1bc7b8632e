#pragma once
// A notification service of our own on a private bus that the test starts and stops itself: it records every
// notification it is asked to show.

#include "PrivateBus.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <vector>

struct ShownNotification {
    QString appName;
    uint replacesId;
    QString summary;
    QString body;
    QVariantMap hints;
};

class RecordingNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("body-markup")};
    std::vector<ShownNotification> shown;

public slots:
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString& appName, uint replacesId, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap& hints, int)
    {
        shown.push_back({appName, replacesId, summary, body, hints});
        return replacesId != 0 ? replacesId : static_cast<uint>(shown.size() + 40);
    }

signals:
    // reason: 1 expired, 2 dismissed, 3 withdrawn by its program.
    void NotificationClosed(uint id, uint reason);
};

// Registers `service` as the desktop's notification service on `bus`.
inline bool registerNotificationService(QDBusConnection& bus, RecordingNotificationService& service)
{
    return bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}
