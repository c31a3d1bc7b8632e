// A file dialog of the application on an X server with openbox, beside a window of the application kept above
// ordinary ones: asked for that window, the dialog is transient for it and openbox stacks it above it; asked for
// none, openbox leaves it under the kept window, where its list of files cannot be seen.

#include "ManagedX11Display.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The listed client whose _NET_WM_NAME is `title`.
std::optional<xcb_window_t> clientNamed(const QString& display, const QByteArray& title)
{
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    const xcb_atom_t name = managed_x11::atomNamed(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = managed_x11::atomNamed(c, "UTF8_STRING");
    std::optional<xcb_window_t> found;
    for (const std::uint32_t window : managed_x11::listedClients(display)) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, utf8, 0, 256), nullptr);
        if (reply && QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                xcb_get_property_value_length(reply)) == title)
            found = window;
        std::free(reply);
    }
    xcb_disconnect(c);
    return found;
}

xcb_window_t transientFor(const QString& display, xcb_window_t window)
{
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    const std::vector<std::uint32_t> values =
        managed_x11::listProperty(c, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    xcb_disconnect(c);
    return values.empty() ? xcb_window_t(XCB_WINDOW_NONE) : xcb_window_t(values.front());
}

// Where openbox stacks each window: its place in _NET_CLIENT_LIST_STACKING, bottom first; -1 when unlisted.
int stackingPlace(const QString& display, xcb_window_t window)
{
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const std::vector<std::uint32_t> stack = managed_x11::listProperty(
        c, screen->root, managed_x11::atomNamed(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    xcb_disconnect(c);
    const auto at = std::find(stack.begin(), stack.end(), window);
    return at == stack.end() ? -1 : int(at - stack.begin());
}

TEST(DialogAboveOnX11, ADialogAskedForAKeptAboveWindowStandsAboveIt)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure) << failure->toStdString();
    QProcess client;
    managed_x11::endWithTheTest(client);
    QProcessEnvironment environment = x11.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    client.setProcessEnvironment(environment);
    client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/dialog-above-client"), {});
    ASSERT_TRUE(client.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.canReadLine(); }, 30000));
    const QList<QByteArray> said = client.readLine().trimmed().split(' ');
    ASSERT_EQ(said.size(), 2);
    const auto kept = static_cast<xcb_window_t>(said[1].toULongLong());
    ASSERT_TRUE(QTest::qWaitFor([&] { return managed_x11::isListed(x11.display(), kept); }, 30000));

    struct Case {
        const char* ask;
        QByteArray title;
        bool above;
    };
    for (const Case& c : {Case{"free", "Sans fenêtre", false}, Case{"served", "Pour la fenêtre", true}}) {
        SCOPED_TRACE(c.ask);
        client.write(QByteArray(c.ask) + '\n');
        std::optional<xcb_window_t> dialog;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                dialog = clientNamed(x11.display(), c.title);
                return dialog && stackingPlace(x11.display(), *dialog) >= 0;
            },
            30000))
            << "the dialog was not listed";
        EXPECT_EQ(transientFor(x11.display(), *dialog) == kept, c.above);
        // Once openbox has stacked it, where it lies against the kept window.
        const auto above = [&] { return stackingPlace(x11.display(), *dialog) > stackingPlace(x11.display(), kept); };
        if (c.above)
            EXPECT_TRUE(QTest::qWaitFor(above, 10000)) << "the dialog lies under the window it serves";
        else
            EXPECT_FALSE(above()) << "openbox no longer keeps a window above a free dialog: the case proves nothing";
    }
    managed_x11::stop(client);
}

}  // namespace
