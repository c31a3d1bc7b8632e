/*
 * Runs X11StackingWatch against a display and window manager started by the test, and checks that
 * it signals a change of stacking order. Two client windows are opened, and a separate connection
 * reads the manager's own stacking list, so the order is established independently of the watch.
 * Order and signals must settle before the count is taken as a baseline; then the lower window is
 * raised and the count must grow. With an empty display name, the watch must report that it is not
 * watching.
 */
#include "Desktop/StackingWatch.h"

#include "ManagedX11Display.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <QProcess>

#include <algorithm>
#include <vector>

namespace {

// The window manager's stacking list, bottom first; empty when unreadable.
std::vector<xcb_window_t> pile(xcb_ewmh_connection_t& ewmh)
{
    xcb_ewmh_get_windows_reply_t liste{};
    if (!xcb_ewmh_get_client_list_stacking_reply(&ewmh, xcb_ewmh_get_client_list_stacking(&ewmh, 0), &liste, nullptr))
        return {};
    // Copied out first, because the ids belong to the reply that the wipe below frees.
    std::vector<xcb_window_t> fenetres(liste.windows, liste.windows + liste.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&liste);
    return fenetres;
}

TEST(StackingWatch, ReportsTheManagerRestackingAWindow)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    X11StackingWatch watch(x11.display().toStdString());
    ASSERT_TRUE(watch.isWatching());
    QSignalSpy changes(&watch, &X11StackingWatch::changed);

    QProcess bas, haut;
    const std::optional<xcb_window_t> dessous = x11.startClassedClient(bas, QStringLiteral("Dessous"));
    const std::optional<xcb_window_t> dessus = x11.startClassedClient(haut, QStringLiteral("Dessus"));
    ASSERT_TRUE(dessous && dessus);
    xcb_connection_t* connexion = xcb_connect(x11.display().toLatin1().constData(), nullptr);
    xcb_ewmh_connection_t ewmh{};
    ASSERT_TRUE(xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connexion, &ewmh), nullptr));
    // The list runs bottom first, so the later position is the higher window: with {dessous,
    // dessus}, 1 > 0 holds. A window not listed yet gives false.
    const auto auDessus = [&](xcb_window_t a, xcb_window_t b) {
        const std::vector<xcb_window_t> p = pile(ewmh);
        const auto ia = std::find(p.begin(), p.end(), a), ib = std::find(p.begin(), p.end(), b);
        return ia != p.end() && ib != p.end() && ia > ib;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return auDessus(*dessus, *dessous); }, 10000));
    // Listing the clients wrote the list: the watch heard of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() > 0; }, 10000));
    // Signals from the windows' opening may still be arriving; a late one would pass the final
    // check without any restacking.
    QTest::qWait(200);
    const qsizetype avant = changes.count();

    // The lower client asks to be raised, as a click on it would have the manager do.
    const std::uint32_t auSommet = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connexion, *dessous, XCB_CONFIG_WINDOW_STACK_MODE, &auSommet);
    xcb_flush(connexion);
    ASSERT_TRUE(QTest::qWaitFor([&] { return auDessus(*dessous, *dessus); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() > avant; }, 10000));
    xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(connexion);
    managed_x11::stop(bas);
    managed_x11::stop(haut);
}

TEST(StackingWatch, NothingWithoutADisplay)
{
    X11StackingWatch watch(std::string(""));
    EXPECT_FALSE(watch.isWatching());
}

}  // namespace
