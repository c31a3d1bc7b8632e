// Runs the notification centre against a recording notification service on a private bus that the test starts
// and stops itself.

#include "Notifications/FreedesktopNotificationCenter.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {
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
};

// A dbus-daemon of our own, so the test needs no session and leaves nothing behind.
class PrivateBus {
public:
    PrivateBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) return;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        for (const QString& name : m_connections) QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    bool isRunning() const { return !m_address.isEmpty(); }
    QDBusConnection connect(const QString& name)
    {
        m_connections << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

NotificationSystemStatus statusOf(FreedesktopNotificationCenter& center)
{
    std::optional<NotificationSystemStatus> status;
    QObject context;
    center.authorizationStatus(&context, [&](NotificationSystemStatus s) { status = s; });
    if (!QTest::qWaitFor([&] { return status.has_value(); }, 5000)) return NotificationSystemStatus::unknown;
    return status.value_or(NotificationSystemStatus::unknown);
}
} // namespace

TEST(FreedesktopNotificationCenter, AuthorizedWhenAServiceAnswersNotDeterminedOtherwise)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    FreedesktopNotificationCenter center(bus.connect(QStringLiteral("client-a")));
    EXPECT_EQ(statusOf(center), NotificationSystemStatus::notDetermined);

    QDBusConnection serverBus = bus.connect(QStringLiteral("server-a"));
    RecordingNotificationService service;
    ASSERT_TRUE(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    EXPECT_EQ(statusOf(center), NotificationSystemStatus::authorized);

    FreedesktopNotificationCenter withoutBus(QDBusConnection(QStringLiteral("never-connected")));
    EXPECT_EQ(statusOf(withoutBus), NotificationSystemStatus::notDetermined);
}

TEST(FreedesktopNotificationCenter, PostsPlainTextAndReplacesBySameIdentifier)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection serverBus = bus.connect(QStringLiteral("server-b"));
    RecordingNotificationService service;
    serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service, QDBusConnection::ExportAllSlots);
    serverBus.registerService(QStringLiteral("org.freedesktop.Notifications"));

    FreedesktopNotificationCenter center(bus.connect(QStringLiteral("client-b")));
    center.add({.identifier = "A1", .title = "Disque saturé", .body = "<b>95 %</b> & plus", .playsSound = true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 1; }, 5000));
    center.add({.identifier = "orvanel.minuteur.termine", .title = "Minuteur terminé", .body = "fin", .playsSound = false});
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 2; }, 5000));
    center.add({.identifier = "A1", .title = "Disque saturé", .body = "encore", .playsSound = true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 3; }, 5000));

    const ShownNotification& first = service.shown[0];
    EXPECT_EQ(first.appName, "Orvanel");
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.summary, QStringLiteral("Disque saturé"));
    EXPECT_EQ(first.body, "&lt;b&gt;95 %&lt;/b&gt; &amp; plus");  // this server reads markup: shown as written
    EXPECT_EQ(first.hints.value("sound-name").toString(), "message-new-instant");
    EXPECT_FALSE(first.hints.contains("suppress-sound"));

    EXPECT_TRUE(service.shown[1].hints.value("suppress-sound").toBool());
    EXPECT_FALSE(service.shown[1].hints.contains("sound-name"));
    EXPECT_EQ(service.shown[2].replacesId, 41u);  // the id the server gave the first "A1"
}

TEST(FreedesktopNotificationCenter, BodiesStayAsWrittenForServersWithoutMarkup)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection serverBus = bus.connect(QStringLiteral("server-c"));
    RecordingNotificationService service;
    service.capabilities = {QStringLiteral("body")};
    serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service, QDBusConnection::ExportAllSlots);
    serverBus.registerService(QStringLiteral("org.freedesktop.Notifications"));

    FreedesktopNotificationCenter center(bus.connect(QStringLiteral("client-c")));
    center.add({.identifier = "x", .title = "t", .body = "a < b & c", .playsSound = true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 1; }, 5000));
    EXPECT_EQ(service.shown[0].body, "a < b & c");
}

#include "FreedesktopNotificationCenterTest.moc"
