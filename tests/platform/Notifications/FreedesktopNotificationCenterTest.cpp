// Runs the notification centre against a recording notification service on a private bus that the test starts
// and stops itself.

#include "Notifications/FreedesktopNotificationCenter.h"
#include "PrivateNotificationBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Turns the callback into a return value. A missing answer gives unknown after five seconds, which
// keeps it apart from a centre that did answer notDetermined. The callback writes to a local by
// reference, so it must not run once this function has returned.
NotificationSystemStatus statusOf(FreedesktopNotificationCenter& center)
{
    std::optional<NotificationSystemStatus> status;
    QObject context;
    center.authorizationStatus(&context, [&](NotificationSystemStatus s) { status = s; });
    // qWaitFor keeps the event loop running while it waits; a plain blocking wait would keep a
    // queued D-Bus reply from being handled.
    if (!QTest::qWaitFor([&] { return status.has_value(); }, 5000)) return NotificationSystemStatus::unknown;
    return status.value_or(NotificationSystemStatus::unknown);
}
}  // namespace

TEST(FreedesktopNotificationCenter, AuthorizedWhenAServiceAnswersNotDeterminedOtherwise)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    // QtDBus keeps named connections for the whole process, so each test here uses its own suffix
    // for its client and server names.
    FreedesktopNotificationCenter center(bus.connect(QStringLiteral("client-a")));
    // The bus runs but nobody owns the notification service yet.
    EXPECT_EQ(statusOf(center), NotificationSystemStatus::notDetermined);

    QDBusConnection serverBus = bus.connect(QStringLiteral("server-a"));
    RecordingNotificationService service;
    ASSERT_TRUE(registerNotificationService(serverBus, service));
    // The same centre now gives another answer, so the status has to be asked for on each call and
    // not kept from the first one.
    EXPECT_EQ(statusOf(center), NotificationSystemStatus::authorized);

    // A QDBusConnection made from a name that was never connected is a disconnected one. The
    // centre must still call back: silence would come out of statusOf() as unknown and fail the
    // check.
    FreedesktopNotificationCenter withoutBus(QDBusConnection(QStringLiteral("never-connected")));
    EXPECT_EQ(statusOf(withoutBus), NotificationSystemStatus::notDetermined);
}

TEST(FreedesktopNotificationCenter, PostsPlainTextAndReplacesBySameIdentifier)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection serverBus = bus.connect(QStringLiteral("server-b"));
    RecordingNotificationService service;
    ASSERT_TRUE(registerNotificationService(serverBus, service));

    FreedesktopNotificationCenter center(bus.connect(QStringLiteral("client-b")));
    center.add({.identifier = "A1", .title = "Disque saturé", .body = "<b>95 %</b> & plus", .playsSound = true});
    // Each post is awaited at the server before the next is made, so shown[0], shown[1] and
    // shown[2] are the three posts in order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 1; }, 5000));
    center.add(
        {.identifier = "orvanel.minuteur.termine", .title = "Minuteur terminé", .body = "fin", .playsSound = false});
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 2; }, 5000));
    center.add({.identifier = "A1", .title = "Disque saturé", .body = "encore", .playsSound = true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 3; }, 5000));

    // Nothing is posted or waited for below, so the list does not grow and the reference stays
    // valid.
    const ShownNotification& first = service.shown[0];
    EXPECT_EQ(first.appName, "Orvanel");
    // In the notification protocol a replaced id of 0 asks for a new notification.
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.summary, QStringLiteral("Disque saturé"));
    EXPECT_EQ(first.body, "&lt;b&gt;95 %&lt;/b&gt; &amp; plus");  // this server reads markup: shown as written
    EXPECT_EQ(first.hints.value("sound-name").toString(), "message-new-instant");
    // The two sound hints exclude each other: playsSound true gives only sound-name, false gives
    // only suppress-sound, as the second post shows.
    EXPECT_FALSE(first.hints.contains("suppress-sound"));

    EXPECT_TRUE(service.shown[1].hints.value("suppress-sound").toBool());
    EXPECT_FALSE(service.shown[1].hints.contains("sound-name"));
    EXPECT_EQ(service.shown[2].replacesId, 41u);  // the id the server gave the first "A1"
}

// Posted again before the server has numbered the first, a notification still replaces it, and of the repeats
// that waited only the newest is shown; other notifications are not held behind them.
TEST(FreedesktopNotificationCenter, ARepeatPostedBeforeTheServerAnswersReplacesTheFirst)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection serverBus = bus.connect(QStringLiteral("server-d"));
    RecordingNotificationService service;
    ASSERT_TRUE(registerNotificationService(serverBus, service));

    FreedesktopNotificationCenter center(bus.connect(QStringLiteral("client-d")));
    // No event loop runs between these calls, so no reply can be handled in between. "20 %" goes
    // out at once, the other three wait for its id, and each newer one takes the place of the one
    // waiting.
    for (const char* body : {"20 %", "15 %", "10 %", "5 %"})
        center.add({.identifier = "B", .title = "Batterie", .body = body, .playsSound = false});
    center.add({.identifier = "C", .title = "Disque", .body = "plein", .playsSound = false});
    // At least three, not exactly three: a repeat shown by mistake then fails the comparison
    // below, with the full list printed, and not this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() >= 3; }, 5000));
    // One client's calls reach the server in order: whatever was sent before this one is shown before it.
    center.add({.identifier = "D", .title = "Fin", .body = "fin", .playsSound = false});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.shown.empty() && service.shown.back().body == "fin"; }, 5000));

    std::vector<std::pair<QString, quint32>> seen;
    for (const ShownNotification& n : service.shown) seen.emplace_back(n.body, n.replacesId);
    // "plein" comes before "5 %" because only the repeats of "B" wait for the server's answer. "5
    // %" then carries 41, the id given to "20 %", while "15 %" and "10 %" never appear.
    EXPECT_EQ(seen, (std::vector<std::pair<QString, quint32>>{
                        {u"20 %"_s, 0}, {u"plein"_s, 0}, {u"5 %"_s, 41}, {u"fin"_s, 0}}));
}

TEST(FreedesktopNotificationCenter, BodiesStayAsWrittenForServersWithoutMarkup)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection serverBus = bus.connect(QStringLiteral("server-c"));
    RecordingNotificationService service;
    // Set before the service is registered, so a client that asks for the capabilities finds this
    // list, which names no markup.
    service.capabilities = {QStringLiteral("body")};
    ASSERT_TRUE(registerNotificationService(serverBus, service));

    FreedesktopNotificationCenter center(bus.connect(QStringLiteral("client-c")));
    center.add({.identifier = "x", .title = "t", .body = "a < b & c", .playsSound = true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 1; }, 5000));
    // Escaping for this server would put a literal "&lt;" before the user, where the markup server
    // above needs it.
    EXPECT_EQ(service.shown[0].body, "a < b & c");
}
