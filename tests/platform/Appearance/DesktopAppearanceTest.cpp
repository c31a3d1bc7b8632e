/*
 * Runs the appearance and file reveal classes against a private D-Bus daemon, with fake services
 * holding the names of the settings portal and the file manager. A test publishes a service or
 * leaves it out, connects a client, then waits for the asynchronous effect. Fakes and clients
 * share the test's thread, so the waits must run the event loop for a fake to receive a call and
 * answer it. Folder openings go to lambdas that record them, so no application is started. The
 * last test gives the daemon a configuration of its own, to control which services can be started
 * by name.
 */
#include "Appearance/DesktopAppearance.h"
#include "Desktop/FileReveal.h"
#include "FakeFileManager.h"
#include "PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The settings portal: answers Read with the scheme it holds (twice wrapped, as the portal does), or an error when
// it holds none.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Empty stands for a portal without the setting. A value is sent with the type it has, so a
    // test can also answer with a wrong one.
    std::optional<QVariant> scheme;

public slots:
    // QtDBus finds this slot by its name and parameter types, so they have to stay those of the
    // portal's method.
    QDBusVariant Read(const QString& space, const QString& key)
    {
        if (!scheme || space != u"org.freedesktop.appearance"_s || key != u"color-scheme"_s) {
            // After an error reply QtDBus sends no ordinary one, so the value returned next is
            // dropped.
            sendErrorReply(u"org.freedesktop.portal.Error.NotFound"_s, u"unknown"_s);
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*scheme)));
    }
};

class DesktopServicesTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so nothing runs against a daemon
    // that did not start.
    void SetUp() override { ASSERT_TRUE(bus.isRunning()); }
    // Each call replaces the connection and the fake. The object is registered before the name is
    // claimed, so a client that finds the name also finds the object. The result is false when
    // either step fails.
    bool publishPortal(std::optional<QVariant> scheme)
    {
        server = std::make_unique<QDBusConnection>(bus.connect(u"portal"_s));
        portal = std::make_unique<FakeSettingsPortal>();
        portal->scheme = std::move(scheme);
        return server->registerObject(u"/org/freedesktop/portal/desktop"_s, portal.get(),
                                      QDBusConnection::ExportAllSlots) &&
               server->registerService(u"org.freedesktop.portal.Desktop"_s);
    }
    // Sends the signal alone and leaves the fake's scheme as published. After publishing 2,
    // announce(1) can turn a client dark only through the value in the signal, since a new Read
    // would still answer 2.
    void announce(uint scheme)
    {
        QDBusMessage change = QDBusMessage::createSignal(u"/org/freedesktop/portal/desktop"_s,
                                                         u"org.freedesktop.portal.Settings"_s, u"SettingChanged"_s);
        // The value is wrapped once here but twice in Read's reply, so the client has to cope with
        // both depths.
        change << u"org.freedesktop.appearance"_s << u"color-scheme"_s << QVariant::fromValue(QDBusVariant(scheme));
        server->send(change);
    }
    // Lets the bus deliver what is in flight: a round trip to the daemon, then the events it brought.
    void settle(QDBusConnection& client)
    {
        // Used before checking that something did not happen. The daemon's messages to a
        // connection arrive in order, so once this reply is back, those it sent earlier have been
        // received too.
        client.call(QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                                   u"org.freedesktop.DBus"_s, u"GetId"_s));
        QTest::qWait(0);
        // The blocking call runs no Qt events. Several passes are made because handling one event
        // can post another.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order: the fake portal, then its connection, then the bus
    // they were made on.
    PrivateBus bus;
    std::unique_ptr<QDBusConnection> server;
    std::unique_ptr<FakeSettingsPortal> portal;
};

TEST_F(DesktopServicesTest, PortalSchemeSetsTheAppearanceAndIsFollowed)
{
    struct Case {
        std::optional<QVariant> scheme;
        bool isDark;
    };
    const Case cases[] = {
        {QVariant(1u), true},
        {QVariant(2u), false},
        {QVariant(0u), false},
        {std::nullopt, false},                // the portal has no such setting
        {QVariant(u"prefer-dark"_s), false},  // not the portal's type
    };
    int index = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(publishPortal(c.scheme));
        // Qt keeps connections by name, so each case takes a new one. As index has moved on by the
        // check below, a failure in the first case prints 1.
        QDBusConnection client = bus.connect(u"client%1"_s.arg(index++));
        DesktopAppearance appearance(client);
        // An error or a value of the wrong type must also count as an answer, or this wait would
        // run out. Four of the five cases expect light, so reading isDark() too early could pass
        // without testing the reply.
        EXPECT_TRUE(QTest::qWaitFor([&] { return appearance.hasAnswered(); }, 2000));
        EXPECT_EQ(appearance.isDark(), c.isDark) << index;
        // Frees the name and the path, which the next publishPortal() claims again on a new
        // connection.
        server->unregisterService(u"org.freedesktop.portal.Desktop"_s);
        server->unregisterObject(u"/org/freedesktop/portal/desktop"_s);
    }

    ASSERT_TRUE(publishPortal(QVariant(2u)));
    QDBusConnection client = bus.connect(u"follower"_s);
    DesktopAppearance appearance(client);
    int changes = 0;
    // Connected before the first answer is awaited, so a change raised by that answer would be
    // counted. Scheme 2 is light, as is the state without an answer, so the count is 2: to dark,
    // then back.
    QObject::connect(&appearance, &DesktopAppearance::isDarkChanged, [&] { ++changes; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return appearance.hasAnswered(); }, 2000));
    announce(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return appearance.isDark(); }, 2000));
    announce(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !appearance.isDark(); }, 2000));
    EXPECT_EQ(changes, 2);
}

TEST_F(DesktopServicesTest, WithoutAPortalTheAppearanceIsLight)
{
    DesktopAppearance appearance(bus.connect(u"alone"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return appearance.hasAnswered(); }, 2000));
    EXPECT_FALSE(appearance.isDark());
    // Read on a temporary without running the event loop, so light has to hold from construction.
    EXPECT_FALSE(DesktopAppearance(QDBusConnection(u"not-connected"_s)).isDark());
}

TEST_F(DesktopServicesTest, RevealReachesTheFileManagerElseOpensTheParentFolder)
{
    QList<QUrl> opened;
    const auto opener = [&](const QUrl& folder) {
        opened << folder;
        return true;
    };
    {
        // No file manager is on the bus yet, so the parent folder opens instead. The path is
        // tidied first: Documents/../Documents gives one Documents in the URL.
        QDBusConnection client = bus.connect(u"revealer"_s);
        FileReveal reveal(client, opener);
        reveal.reveal(u"/home/jeanne/Documents/../Documents/rapport final.pdf"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 2000));
        EXPECT_EQ(opened, QList<QUrl>{QUrl(u"file:///home/jeanne/Documents"_s)});
    }

    FakeFileManager fileManager;
    ASSERT_TRUE(fileManager.serveOn(bus.connect(u"manager"_s)));
    opened.clear();
    QDBusConnection client = bus.connect(u"revealer2"_s);
    FileReveal reveal(client, opener);
    reveal.reveal(u"/home/jeanne/Documents/rapport final.pdf"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 2000));
    // Gives a late fallback the time to show itself before `opened` is checked to be empty.
    settle(client);
    EXPECT_EQ(fileManager.shown, QList<QStringList>{{u"file:///home/jeanne/Documents/rapport%20final.pdf"_s}});
    EXPECT_TRUE(opened.isEmpty());

    // Without a bus the fallback runs inside reveal() itself: the result is checked with no wait.
    FileReveal offline(QDBusConnection(u"not-connected"_s), opener);
    offline.reveal(u"/tmp/x/y.txt"_s);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"file:///tmp/x"_s)});
}

TEST_F(DesktopServicesTest, ManyPathsAreRevealedInOneCallElseEachParentFolderOpensOnce)
{
    const QStringList paths{u"/home/jeanne/a.txt"_s, u"/home/jeanne/b.txt"_s, u"/tmp/c d.txt"_s};
    QList<QUrl> opened;
    const auto opener = [&](const QUrl& folder) {
        opened << folder;
        return true;
    };
    FileReveal offline(QDBusConnection(u"not-connected"_s), opener);
    offline.reveal(paths);
    // Three paths give two folders, in the order they are first met: the two files of /home/jeanne
    // share one opening.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(u"file:///home/jeanne"_s), QUrl(u"file:///tmp"_s)}));
    opened.clear();
    offline.reveal(QStringList{});
    EXPECT_TRUE(opened.isEmpty());

    FakeFileManager fileManager;
    ASSERT_TRUE(fileManager.serveOn(bus.connect(u"manager"_s)));
    QDBusConnection client = bus.connect(u"revealer"_s);
    FileReveal reveal(client, opener);
    reveal.reveal(paths);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 2000));
    settle(client);
    // Each inner list is one call to the file manager, so one list of three URLs shows that the
    // paths went together.
    EXPECT_EQ(fileManager.shown, (QList<QStringList>{{u"file:///home/jeanne/a.txt"_s, u"file:///home/jeanne/b.txt"_s,
                                                      u"file:///tmp/c%20d.txt"_s}}));
    EXPECT_TRUE(opened.isEmpty());
}

// Without a file manager, a fallback that could not open every folder is told back once; one that opened them, or a
// file manager that answered, is not.
TEST_F(DesktopServicesTest, ARevealThatOpensNothingIsToldBack)
{
    const QStringList paths{u"/home/jeanne/a.txt"_s, u"/tmp/b.txt"_s};
    const struct {
        const char* name;
        bool fileManager;
        QList<QUrl> opening;  // the folders the opener manages to open
        // How many times the callback handed to reveal() must run.
        int told;
    } cases[] = {
        {"every_folder_opens", false, {QUrl(u"file:///home/jeanne"_s), QUrl(u"file:///tmp"_s)}, 0},
        {"one_folder_does_not", false, {QUrl(u"file:///tmp"_s)}, 1},
        {"none_opens", false, {}, 1},
        {"the_file_manager_answers", true, {}, 0},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        FakeFileManager fileManager;
        if (c.fileManager) { ASSERT_TRUE(fileManager.serveOn(bus.connect(u"manager"_s + QString::number(round)))); }
        QList<QUrl> tried;
        const auto opener = [&](const QUrl& folder) {
            // The attempt is recorded before its outcome is decided, so `tried` shows that a
            // folder that fails does not stop the next one from being tried.
            tried << folder;
            return c.opening.contains(folder);
        };
        int told = 0;
        // The fallback is reached in two ways: connected, after the bus finds no file manager, and
        // offline, with no call possible. Both must report alike.
        for (const bool connected : {true, false}) {
            if (c.fileManager && !connected) continue;  // offline there is no file manager to answer
            QDBusConnection client =
                connected ? bus.connect(u"revealer"_s + QString::number(round)) : QDBusConnection(u"not-connected"_s);
            FileReveal reveal(client, opener);
            // The opener and the callback write to variables shared by both passes, so each pass
            // starts from nothing.
            tried.clear();
            told = 0;
            reveal.reveal(paths, [&] { ++told; });
            if (c.fileManager) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 2000));
                settle(client);
                EXPECT_TRUE(tried.isEmpty());
            } else {
                ASSERT_TRUE(QTest::qWaitFor([&] { return tried.size() == 2; }, 2000)) << connected;
                EXPECT_EQ(tried, (QList<QUrl>{QUrl(u"file:///home/jeanne"_s), QUrl(u"file:///tmp"_s)}));
            }
            EXPECT_EQ(told, c.told) << connected;
        }
    }
}

// A bus of its own whose only service folder is `services`, so what can be started on it is what the test puts there.
QString busWithServices(const QTemporaryDir& dir, const QString& services)
{
    const QString path = dir.filePath(u"bus.conf"_s);
    QFile file(path);
    // An empty path tells the caller that no configuration was written.
    if (!file.open(QIODevice::WriteOnly)) return {};
    // The first argument is the folder for the daemon's socket, the second the only folder it
    // looks in for services. The file is flushed and closed when `file` is destroyed on return,
    // before the daemon is started with it.
    file.write(
        u"<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
        "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
        "<servicedir>%2</servicedir><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n"_s.arg(dir.path(), services)
            .toUtf8());
    return path;
}

TEST(FileRevealAvailability, AFileManagerOnTheBusOrADefaultFolderApplicationIsNeeded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString services = dir.filePath(u"services"_s);
    ASSERT_TRUE(QDir().mkpath(services));
    PrivateBus bus(busWithServices(dir, services));
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection client = bus.connect(u"asker"_s);
    ASSERT_TRUE(client.isConnected());
    int asked = 0;
    // Both lambdas answer whether an application opens folders; `asked` shows whether the question
    // was put at all.
    const auto none = [&] {
        ++asked;
        return false;
    };
    const auto folders = [&] {
        ++asked;
        return true;
    };

    EXPECT_FALSE(FileReveal::available(client, none)) << "nothing on the bus, no folder application";
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(FileReveal::available(client, folders)) << "a default application opens folders";
    EXPECT_FALSE(FileReveal::available(QDBusConnection(u"not-connected"_s), none)) << "no bus";
    // An empty callable counts as no folder application.
    EXPECT_FALSE(FileReveal::available(client, {}));

    FakeFileManager fileManager;
    QDBusConnection manager = bus.connect(u"manager"_s);
    ASSERT_TRUE(fileManager.serveOn(manager));
    asked = 0;
    EXPECT_TRUE(FileReveal::available(client, none)) << "a file manager holds the name";
    // The bus comes first: once a file manager is found there, the folder question is not asked.
    EXPECT_EQ(asked, 0);
    manager.unregisterService(u"org.freedesktop.FileManager1"_s);
    // The same question that was true a moment ago has to turn false, so the answer must not be
    // remembered from the earlier call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !FileReveal::available(client, none); }, 2000));

    // One the bus would start on the first call.
    QFile service(services + u"/org.freedesktop.FileManager1.service"_s);
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    // The program would exit at once with a failure, so a yes has to come from the service being
    // listed, not from it running.
    service.write("[D-BUS Service]\nName=org.freedesktop.FileManager1\nExec=/bin/false\n");
    service.close();
    // Makes the daemon read its service folder again. The call blocks until the reply, so the new
    // file is known before the next question.
    client.interface()->call(u"ReloadConfig"_s);
    EXPECT_TRUE(FileReveal::available(client, none)) << "a file manager the bus can start";
}

}  // namespace

#include "DesktopAppearanceTest.moc"
