// The status area's items on an XEmbed tray of the test's own X server: the panel's darkness from the colours the
// tray asks its icons for, else from the panel's own pixels around an embedded item (trayer tinted dark and light),
// the pictures drawn for the tray's own size besides the usual ones, and an item made when a tray takes its
// selection after the program started.

#include "ManagedX11Display.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <array>
#include <optional>

namespace {

struct Said {
    QRect at;
    QByteArray dark;
    QByteArray sides;
};

class TrayItemOnX11 : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_PROVIDED(managed_x11::serverAvailable(), "Xvfb is needed");
        const std::optional<QString> failure = server.start();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), server.display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The XEmbed tray, not a StatusNotifierItem host: no session bus.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    }
    void TearDown() override
    {
        managed_x11::stop(client);
        managed_x11::stop(tray);
    }

    void startClient(const QStringList& arguments = {})
    {
        managed_x11::endWithTheTest(client);
        client.setProcessEnvironment(environment);
        client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tray-item-client"), arguments);
        ASSERT_TRUE(client.waitForStarted(5000));
    }
    std::optional<Said> ask()
    {
        client.write("?\n");
        if (!QTest::qWaitFor([&] { return client.canReadLine() || client.state() != QProcess::Running; }, 10000) ||
            !client.canReadLine())
            return std::nullopt;
        const QList<QByteArray> words = client.readLine().trimmed().split(' ');
        if (words.size() != 7 || words[0] != "item") return std::nullopt;
        return Said{QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt()), words[5], words[6]};
    }
    // Asks until `wanted` holds, 30 s at most; the last answer either way.
    std::optional<Said> askUntil(const std::function<bool(const Said&)>& wanted)
    {
        std::optional<Said> said;
        (void)QTest::qWaitFor(
            [&] {
                said = ask();
                return said && wanted(*said);
            },
            30000);
        return said;
    }
    void startTrayer(const char* tint)
    {
        managed_x11::endWithTheTest(tray);
        tray.setProcessEnvironment(environment);
        tray.start(QStringLiteral("trayer"),
                   {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--height"),
                    QStringLiteral("24"), QStringLiteral("--tint"), QString::fromLatin1(tint),
                    QStringLiteral("--transparent"), QStringLiteral("true"), QStringLiteral("--alpha"),
                    QStringLiteral("0")});
        ASSERT_TRUE(tray.waitForStarted(5000));
        // Items made before the tray owns its selection have no tray to go to.
        ASSERT_TRUE(QTest::qWaitFor([&] { return trayOwned(); }, 30000)) << "trayer took no tray selection";
    }
    bool trayOwned() const
    {
        xcb_connection_t* c = xcb_connect(server.display().toLatin1().constData(), nullptr);
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            c, xcb_get_selection_owner(c, managed_x11::atomNamed(c, "_NET_SYSTEM_TRAY_S0")), nullptr);
        const bool owned = reply && reply->owner != XCB_NONE;
        std::free(reply);
        xcb_disconnect(c);
        return owned;
    }

    managed_x11::VirtualServer server;
    QProcessEnvironment environment;
    QProcess client, tray;
};

// A tray that owns its selection and asks its icons for a light ink (xfce4-panel and others set these colours),
// then for a dark one.
TEST_F(TrayItemOnX11, TheTraysOwnColoursTellThePanelsDarkness)
{
    xcb_connection_t* c = xcb_connect(server.display().toLatin1().constData(), nullptr);
    const xcb_window_t owner = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, 0, 0, 1, 1,
                      0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t colours = managed_x11::atomNamed(c, "_NET_SYSTEM_TRAY_COLORS");
    const auto ink = [&](std::uint32_t value) {
        std::array<std::uint32_t, 12> four{};
        four.fill(value);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, owner, colours, XCB_ATOM_CARDINAL, 32, 12, four.data());
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    };
    ink(0xFFFF);
    xcb_set_selection_owner(c, owner, managed_x11::atomNamed(c, "_NET_SYSTEM_TRAY_S0"), XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    startClient();
    std::optional<Said> said = ask();
    ASSERT_TRUE(said) << client.readAll().toStdString();
    EXPECT_EQ(said->dark, "dark") << "light ink asked: a dark panel";
    EXPECT_EQ(said->sides, "16,22,32,48") << "not embedded: the sides a StatusNotifierItem host picks from";
    ink(0x1000);
    said = ask();
    ASSERT_TRUE(said);
    EXPECT_EQ(said->dark, "light");
    xcb_disconnect(c);
}

// A tray that takes its selection after the program started (a panel that comes after the login's applications):
// until then the client has no item; the area hears of the new owner and the item is made and embedded there.
TEST_F(TrayItemOnX11, ATrayThatComesLaterGetsTheItem)
{
    REQUIRE_PROVIDED(!QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty(), "trayer is needed");
    startClient({QStringLiteral("--wait")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.canReadLine(); }, 10000));
    ASSERT_EQ(client.readLine().trimmed(), "waiting");
    client.write("?\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.canReadLine(); }, 10000));
    EXPECT_EQ(client.readLine().trimmed(), "none");

    startTrayer("0x202020");
    std::optional<Said> said;
    (void)QTest::qWaitFor(
        [&] {
            client.write("?\n");
            if (!QTest::qWaitFor([&] { return client.canReadLine(); }, 10000)) return false;
            const QList<QByteArray> words = client.readLine().trimmed().split(' ');
            if (words.size() != 7 || words[0] != "item") return false;
            said =
                Said{QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt()), words[5], words[6]};
            return said->at.isValid() && !said->at.isEmpty();
        },
        30000);
    ASSERT_TRUE(said) << "no item was made once the tray came";
    EXPECT_TRUE(said->at.isValid() && !said->at.isEmpty()) << "the item is not embedded in the tray that came";
}

TEST_F(TrayItemOnX11, AnEmbeddedItemReadsItsPanelsPixelsAndIsDrawnForTheTraysSize)
{
    REQUIRE_PROVIDED(!QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty(), "trayer is needed");
    struct Cas {
        const char* tint;
        const char* dark;
    };
    for (const Cas& c : {Cas{"0x202020", "dark"}, Cas{"0xeeeeee", "light"}}) {
        startTrayer(c.tint);
        startClient();
        const std::optional<Said> said =
            askUntil([&](const Said& s) { return s.at.isValid() && !s.at.isEmpty() && s.dark == c.dark; });
        ASSERT_TRUE(said) << c.tint;
        EXPECT_EQ(said->dark, c.dark) << c.tint << " at " << said->at.x() << "," << said->at.y();
        const std::optional<Said> drawn = askUntil([&](const Said& s) { return s.sides.contains("22"); });
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(drawn->sides.split(',').contains(QByteArray::number(std::min(said->at.width(), said->at.height()))))
            << drawn->sides.toStdString();
        managed_x11::stop(client);
        managed_x11::stop(tray);
    }
}

}  // namespace
