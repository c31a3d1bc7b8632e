/*
 * Runs the workspace watch against an X server of its own with a real window manager, and counts
 * the changes it reports. One helper asks for a workspace and another reads back the current one,
 * over short-lived connections separate from the watch, so the expected state never comes from the
 * code under test.
 */
#include "Desktop/CurrentDesktopWatch.h"

#include "ManagedX11Display.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace {

// Asks the window manager to show workspace `desktop`, as a pager does.
void montrer(const QString& display, std::uint32_t desktop)
{
    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // the disconnect below runs on both paths.
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    xcb_ewmh_connection_t ewmh{};
    if (!xcb_connection_has_error(connection) &&
        xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr)) {
        xcb_ewmh_request_change_current_desktop(&ewmh, 0, desktop, XCB_CURRENT_TIME);
        // Requests wait in a client-side buffer, and disconnecting straight away could drop this
        // one before the server reads it.
        managed_x11::roundTrip(connection);
        xcb_ewmh_connection_wipe(&ewmh);
    }
    xcb_disconnect(connection);
}

// Nothing is returned when the connection, the atoms or the property cannot be had, which keeps
// "not published yet" apart from workspace 0.
std::optional<std::uint32_t> montre(const QString& display)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    xcb_ewmh_connection_t ewmh{};
    std::optional<std::uint32_t> resultat;
    if (!xcb_connection_has_error(connection) &&
        xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr)) {
        std::uint32_t courant = 0;
        if (xcb_ewmh_get_current_desktop_reply(&ewmh, xcb_ewmh_get_current_desktop(&ewmh, 0), &courant, nullptr))
            resultat = courant;
        xcb_ewmh_connection_wipe(&ewmh);
    }
    xcb_disconnect(connection);
    return resultat;
}

TEST(CurrentDesktopWatch, ReportsEachWorkspaceChangeOnce)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> serverFailure = x11.startServer();
    ASSERT_FALSE(serverFailure.has_value()) << serverFailure->toStdString();

    // The watch starts before the window manager publishes the workspace: that first value is no change.
    X11CurrentDesktopWatch watch(x11.display().toStdString());
    ASSERT_TRUE(watch.isWatching());
    QSignalSpy changes(&watch, &X11CurrentDesktopWatch::changed);
    const std::optional<QString> managerFailure = x11.startManager();
    ASSERT_FALSE(managerFailure.has_value()) << managerFailure->toStdString();
    ASSERT_EQ(montre(x11.display()), 0u);
    // Asked again until the window manager follows, as a pager would.
    const auto aller = [&](std::uint32_t bureau) {
        return QTest::qWaitFor(
            [&] {
                if (montre(x11.display()) == bureau) return true;
                montrer(x11.display(), bureau);
                return false;
            },
            10000);
    };
    ASSERT_TRUE(aller(1));
    // The request may have been sent several times by now; a second report would make this wait
    // run out instead of passing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() == 1; }, 10000)) << changes.count() << " changes";
    ASSERT_TRUE(aller(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() == 2; }, 10000));
    EXPECT_EQ(changes.count(), 2);
}

TEST(CurrentDesktopWatch, NothingWithoutADisplay)
{
    X11CurrentDesktopWatch watch(std::string(""));
    EXPECT_FALSE(watch.isWatching());
}

}  // namespace
