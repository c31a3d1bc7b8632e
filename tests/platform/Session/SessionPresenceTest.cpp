// The user's presence on a private bus standing for both the system and the session bus: logind's sleep signal and
// our session's Active property, both screen-saver names, signals from a peer that does not own the name, and the
// idle time from a fake GNOME idle monitor or from nothing.

#include "Session/SessionPresence.h"

#include "FakeLogind.h"
#include "PrivateBus.h"
#include "ProvidedEnvironment.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class FakeIdleMonitor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public slots:
    qulonglong GetIdletime() { return 420'500; }
};

void sendScreenSaver(QDBusConnection& from, const QString& name, bool active)
{
    QDBusMessage signal =
        QDBusMessage::createSignal(u'/' + QString(name).replace(u'.', u'/'), name, QStringLiteral("ActiveChanged"));
    signal << active;
    from.send(signal);
}

class SessionPresenceTest : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_PROVIDED(bus.isRunning(), "dbus-daemon is needed");
        service = bus.connect(QStringLiteral("service"));
        client = bus.connect(QStringLiteral("client"));
        ASSERT_TRUE(registerLogind(service, logind));
    }
    // Runs the bus until `count` events arrived, sending again with `send` while waiting.
    bool waitFor(std::size_t count, const std::function<void()>& send)
    {
        return QTest::qWaitFor(
            [&] {
                if (events.size() >= count) return true;
                send();
                return false;
            },
            5000);
    }

    PrivateBus bus;
    QDBusConnection service{QString()};
    QDBusConnection client{QString()};
    FakeLogind logind{{}};
    std::vector<PresenceEvent> events;
};

}  // namespace

TEST_F(SessionPresenceTest, ThreePairsOfGoingAwayAndComingBack)
{
    for (const QString& name : {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver")})
        ASSERT_TRUE(service.registerService(name));
    LinuxSessionPresence presence(client, client);
    QObject context;
    presence.watch(&context, [&](PresenceEvent event) { events.push_back(event); });

    // The session's path is asked asynchronously: send until the first change arrives.
    ASSERT_TRUE(waitFor(1, [&] { logind.sendSessionActive(false); }));
    logind.sendSessionActive(false);  // unchanged: nothing
    logind.sendSessionActive(true);
    ASSERT_TRUE(waitFor(2, [] {}));
    logind.sendPrepareForSleep(true);
    ASSERT_TRUE(waitFor(3, [] {}));
    logind.sendPrepareForSleep(false);
    ASSERT_TRUE(waitFor(4, [] {}));
    sendScreenSaver(service, QStringLiteral("org.freedesktop.ScreenSaver"), true);
    ASSERT_TRUE(waitFor(5, [] {}));
    sendScreenSaver(service, QStringLiteral("org.gnome.ScreenSaver"), false);
    ASSERT_TRUE(waitFor(6, [] {}));

    const std::vector<PresenceEvent> expected{PresenceEvent::sessionInactive, PresenceEvent::sessionActive,
                                              PresenceEvent::systemSleeps,    PresenceEvent::systemWakes,
                                              PresenceEvent::screensSleep,    PresenceEvent::screensWake};
    EXPECT_EQ(events, expected);
}

TEST_F(SessionPresenceTest, SignalsFromAPeerThatDoesNotOwnTheNameAreIgnored)
{
    LinuxSessionPresence presence(client, client);
    QObject context;
    presence.watch(&context, [&](PresenceEvent event) { events.push_back(event); });
    QDBusConnection intruder = bus.connect(QStringLiteral("intruder"));
    QDBusMessage sleep =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                   QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
    sleep << true;
    intruder.send(sleep);
    sendScreenSaver(intruder, QStringLiteral("org.freedesktop.ScreenSaver"), true);
    // A marker from the real owner, sent after: once it is in, the intruder's signals had their chance.
    logind.sendPrepareForSleep(false);
    ASSERT_TRUE(waitFor(1, [] {}));
    EXPECT_EQ(events, std::vector<PresenceEvent>{PresenceEvent::systemWakes});
}

TEST_F(SessionPresenceTest, IdleTimeFromTheIdleMonitorElseNothing)
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");  // no X server to fall back on
    LinuxSessionPresence presence(client, client);
    QObject context;
    std::vector<std::optional<double>> answers;
    presence.askIdleSeconds(&context, [&](std::optional<double> idle) { answers.push_back(idle); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 5000));
    EXPECT_EQ(answers[0], std::nullopt);

    FakeIdleMonitor monitor;
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"), &monitor,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.gnome.Mutter.IdleMonitor")));
    presence.askIdleSeconds(&context, [&](std::optional<double> idle) { answers.push_back(idle); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 5000));
    EXPECT_EQ(answers[1], 420.5);
    if (!display.isNull()) qputenv("DISPLAY", display);
}

#include "SessionPresenceTest.moc"
