#include "Desktop/X11ClientWindowList.h"

#include "ManagedX11Display.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace {

std::optional<ClientWindow> deLaClasse(const std::optional<std::vector<ClientWindow>>& liste, const QString& classe)
{
    if (!liste) return std::nullopt;
    for (const ClientWindow& f : *liste)
        if (f.ownerClass == classe) return f;
    return std::nullopt;
}

// Asks the window manager to make `window` full screen, as the application itself would.
void pleinEcran(const QString& display, xcb_window_t window)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    xcb_ewmh_connection_t ewmh{};
    if (!xcb_connection_has_error(connection) &&
        xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr)) {
        xcb_ewmh_request_change_wm_state(&ewmh, 0, window, XCB_EWMH_WM_STATE_ADD, ewmh._NET_WM_STATE_FULLSCREEN,
                                         XCB_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
        managed_x11::roundTrip(connection);
        xcb_ewmh_connection_wipe(&ewmh);
    }
    xcb_disconnect(connection);
}

// How many clients the window manager lists on the root, read directly.
std::size_t clientsListes(const QString& display)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    xcb_ewmh_connection_t ewmh{};
    std::size_t nombre = 0;
    if (!xcb_connection_has_error(connection) &&
        xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr)) {
        xcb_ewmh_get_windows_reply_t liste{};
        if (xcb_ewmh_get_client_list_stacking_reply(&ewmh, xcb_ewmh_get_client_list_stacking(&ewmh, 0), &liste,
                                                    nullptr)) {
            nombre = liste.windows_len;
            xcb_ewmh_get_windows_reply_wipe(&liste);
        }
        xcb_ewmh_connection_wipe(&ewmh);
    }
    xcb_disconnect(connection);
    return nombre;
}

TEST(X11ClientWindowList, EachClientWithItsFrameStateAndClass)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> echec = x11.start();
    ASSERT_FALSE(echec.has_value()) << echec->toStdString();
    QProcess petite, grande, muette;
    const std::optional<xcb_window_t> fenetrePetite = x11.startClassedClient(petite, QStringLiteral("Petite"));
    const std::optional<xcb_window_t> fenetreGrande = x11.startClassedClient(grande, QStringLiteral("Grande"));
    const std::optional<xcb_window_t> fenetreMuette =
        x11.startClassedClient(muette, QStringLiteral("Muette"), /*namesItsPid=*/false);
    ASSERT_TRUE(fenetrePetite && fenetreGrande && fenetreMuette);

    X11ClientWindowList liste(x11.display().toStdString());
    // The harness saw openbox list its probe: these clients are listed in turn, and must be read.
    std::optional<ClientWindow> p;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            p = deLaClasse(liste.read(), QStringLiteral("Petite"));
            return p && p->mapped;
        },
        30000))
        << clientsListes(x11.display()) << " clients listed";
    EXPECT_TRUE(p->onScreen());
    EXPECT_FALSE(p->fullscreen);
    EXPECT_EQ(p->ownerPid, static_cast<std::int32_t>(petite.processId()));
    EXPECT_TRUE(p->ownerMachine.isEmpty());  // the client names no machine
    EXPECT_EQ(p->id, *fenetrePetite);
    // A program that names no pid: the X server knows it, as a client of this machine.
    std::optional<ClientWindow> m;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (m = deLaClasse(liste.read(), QStringLiteral("Muette"))).has_value(); }, 30000));
    EXPECT_EQ(m->ownerPid, static_cast<std::int32_t>(muette.processId()));
    // Its 200 × 120 client area, with the window manager's decorations around it.
    EXPECT_GE(p->frame.width(), 200);
    EXPECT_GE(p->frame.height(), 120);
    EXPECT_LT(p->frame.width(), 800);

    // Asked again until the window manager follows.
    std::optional<ClientWindow> g;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            g = deLaClasse(liste.read(), QStringLiteral("Grande"));
            if (g && g->fullscreen && g->frame == QRectF(0, 0, 800, 600)) return true;
            pleinEcran(x11.display(), *fenetreGrande);
            return false;
        },
        10000))
        << (g ? g->frame.width() : -1);
    EXPECT_TRUE(g->onScreen());

    // A client gone is no longer listed; the others still are.
    managed_x11::stop(petite);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !deLaClasse(liste.read(), QStringLiteral("Petite")); }, 10000));
    EXPECT_TRUE(deLaClasse(liste.read(), QStringLiteral("Grande")));
    managed_x11::stop(grande);
    managed_x11::stop(muette);
}

TEST(X11ClientWindowList, UnreadableWithoutADisplay)
{
    X11ClientWindowList liste(std::string(""));
    EXPECT_EQ(liste.read(), std::nullopt);
}

}  // namespace
