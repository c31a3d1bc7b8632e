/*
 * Runs the snapping source against a real X server and window manager, with clients started as
 * separate processes. A test starts a managed display, opens its clients, builds the window layer
 * and the source on that display, brings a window in front, then asks for a zone. The window
 * manager acts on requests in its own time, so its effects are polled with a time limit instead of
 * being read once. Frames are measured over a separate connection, independent of the code being
 * tested. One test needs no server: it checks the refusals without a display and in a Wayland
 * session.
 */
#include "V5SourceAccrochage.h"

#include "Desktop/DesktopWindows.h"
#include "Desktop/X11WindowSnapping.h"
#include "ManagedX11Display.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

#include <xcb/xcb_ewmh.h>

using namespace Qt::StringLiterals;

namespace {

// Xvfb's one screen, 800 x 600, without any bar.
const std::vector<DesktopScreen> kScreens = {{QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600)}};

// The frame of a window (decorations included) in root coordinates, and its maximised state.
struct Seen {
    QRect frame;
    bool maximized = false;
};
// Opens a connection of its own for each call and returns nothing if the server, its EWMH atoms or
// the window cannot be read. The client area's origin is translated to root coordinates, then
// widened by the frame extents: a client of 398 x 579 at 1,20 with extents of 1 left, 1 right, 20
// above and 1 below gives a frame of 400 x 600 at 0,0.
std::optional<Seen> look(const QString& display, xcb_window_t window)
{
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    xcb_ewmh_connection_t ewmh{};
    std::optional<Seen> seen;
    if (!xcb_connection_has_error(c) && xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(c, &ewmh), nullptr)) {
        const xcb_window_t root = ewmh.screens[0]->root;
        xcb_translate_coordinates_reply_t* at =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
        xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        // Starts at zero, so a window without frame extents is measured as one without
        // decorations.
        xcb_ewmh_get_extents_reply_t e{};
        xcb_ewmh_get_frame_extents_reply(&ewmh, xcb_ewmh_get_frame_extents(&ewmh, window), &e, nullptr);
        if (at && size) {
            seen = Seen{QRect(at->dst_x - int(e.left), at->dst_y - int(e.top), size->width + int(e.left + e.right),
                              size->height + int(e.top + e.bottom))};
            xcb_ewmh_get_atoms_reply_t states{};
            if (xcb_ewmh_get_wm_state_reply(&ewmh, xcb_ewmh_get_wm_state(&ewmh, window), &states, nullptr)) {
                // Only the vertical state is looked at, so a window maximised in height alone also
                // counts as maximised.
                for (std::uint32_t i = 0; i < states.atoms_len; ++i)
                    seen->maximized = seen->maximized || states.atoms[i] == ewmh._NET_WM_STATE_MAXIMIZED_VERT;
                xcb_ewmh_get_atoms_reply_wipe(&states);
            }
        }
        // Either reply may be null when its request failed, which free accepts, so both are
        // released whether or not a frame was found.
        std::free(at);
        std::free(size);
        xcb_ewmh_connection_wipe(&ewmh);
    }
    // xcb_connect returns an object even when the connection failed, and it has to be released in
    // that case too.
    xcb_disconnect(c);
    return seen;
}

// Asks the window manager to maximise the window both ways, as a pager or taskbar would. Returning
// does not mean it has happened: the caller has to wait for the state to show in `look`.
void maximize(const QString& display, xcb_window_t window)
{
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    xcb_ewmh_connection_t ewmh{};
    if (xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(c, &ewmh), nullptr)) {
        xcb_ewmh_request_change_wm_state(&ewmh, 0, window, XCB_EWMH_WM_STATE_ADD, ewmh._NET_WM_STATE_MAXIMIZED_VERT,
                                         ewmh._NET_WM_STATE_MAXIMIZED_HORZ, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        // The reply is of no interest. Waiting for it forces the buffered request out and lets the
        // server handle it before the connection closes; without this round trip the request could
        // be lost.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_ewmh_connection_wipe(&ewmh);
    }
    xcb_disconnect(c);
}

// What a failed wait saw last.
std::string shown(const std::optional<Seen>& seen)
{
    // `look` also returns nothing when the display itself cannot be read, so this text covers that
    // case as well.
    if (!seen) return "no window";
    return QStringLiteral("frame %1,%2 %3x%4%5")
        .arg(seen->frame.x())
        .arg(seen->frame.y())
        .arg(seen->frame.width())
        .arg(seen->frame.height())
        .arg(seen->maximized ? u", maximised"_s : QString())
        .toStdString();
}

// Within the window manager's size steps: a few points of the wanted frame.
bool near(const QRect& seen, const QRect& wanted)
{
    // Positions may differ by 2 and sizes by 4, because a terminal, for instance, only takes whole
    // rows and columns. For a wanted 400 x 600 at 0,0, a frame of 398 x 597 at 0,1 passes and one
    // 595 high does not.
    return std::abs(seen.x() - wanted.x()) <= 2 && std::abs(seen.y() - wanted.y()) <= 2 &&
           std::abs(seen.width() - wanted.width()) <= 4 && std::abs(seen.height() - wanted.height()) <= 4;
}

// Waits for `window` to stand at about `wanted`; a window manager of a loaded machine takes its time, the condition
// ends the wait. Says where it stands otherwise.
::testing::AssertionResult comesTo(const QString& display, xcb_window_t window, const QRect& wanted)
{
    // Each round measures the window afresh. A window that cannot be read counts as not there yet,
    // so the wait goes on until the limit of 15 seconds.
    if (QTest::qWaitFor(
            [&] {
                const std::optional<Seen> seen = look(display, window);
                return seen && near(seen->frame, wanted);
            },
            15'000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << shown(look(display, window));
}

TEST(V5SourceAccrochageX11, WithoutADisplayOrInAWaylandSessionNothingIsPossible)
{
    SettingsPanes panes(u"/nonexistent-root"_s, [](const QString&, const QStringList&) { return true; });
    const auto applications = [] { return std::vector<RunningApplication>{{.processIdentifier = 1}}; };
    // The empty string stands for no display here, while the Wayland case leaves the display unset
    // and sets the flag. Both have to end in the same refusals.
    X11WindowSnapping noDisplay(std::string(), false, SystemRoots{}, applications);
    X11WindowSnapping wayland(std::nullopt, true, SystemRoots{}, applications);
    for (X11WindowSnapping* windows : {&noDisplay, &wayland}) {
        V5SourceAccrochage source(*windows, panes, 4242);
        EXPECT_EQ(source.etat(), V5EtatDAccrochage::nonAutorise());
        EXPECT_TRUE(source.applicationsRangeables(6).empty());
        EXPECT_FALSE(source.accrocher(V5ZoneDAccrochage::gauche, 1, kScreens));
    }
}

TEST(V5SourceAccrochageX11, SnapsAWindowOfAnotherProgramAlsoWhenMaximised)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    const std::optional<xcb_window_t> window = x11.startClient();
    ASSERT_TRUE(window.has_value());
    const auto pid = static_cast<std::int32_t>(x11.client().processId());

    // The list below captures this by reference and is built again at each call, so changing the
    // variable renames the client, or takes its name away, while the test runs.
    std::optional<QString> name = u"Client"_s;
    X11WindowSnapping windows(x11.display().toStdString(), false, SystemRoots{}, [&] {
        return std::vector<RunningApplication>{{.processIdentifier = pid, .localizedName = name, .isRegular = true}};
    });
    ASSERT_TRUE(windows.trusted());
    SettingsPanes panes(u"/nonexistent-root"_s, [](const QString&, const QStringList&) { return true; });
    // The source leaves out the process it is given as its own. This is the test's pid, not the
    // client's, so the client stays eligible.
    V5SourceAccrochage source(windows, panes, static_cast<std::int32_t>(QCoreApplication::applicationPid()));
    // The window layer is checked first, then the source above it, so a failure tells which of the
    // two did not see the window.
    ASSERT_TRUE(x11.activate(*window, [&] { return windows.mainWindow({.processIdentifier = pid}) == *window; }));
    ASSERT_TRUE(x11.activate(*window, [&] { return source.etat() == V5EtatDAccrochage::pret(u"Client"_s); }));
    name.reset();
    EXPECT_EQ(source.etat(), V5EtatDAccrochage::pret(std::nullopt));  // a window but no name
    name = u"Client"_s;
    const std::vector<V5ApplicationRangeable> listed = source.applicationsRangeables(6);
    EXPECT_EQ(listed, (std::vector<V5ApplicationRangeable>{{pid, u"Client"_s, true}}));

    // Without a bar the usable area is the whole 800 x 600, so the left half is 400 x 600 at 0,0.
    ASSERT_TRUE(source.accrocher(V5ZoneDAccrochage::gauche, pid, kScreens));
    EXPECT_TRUE(comesTo(x11.display(), *window, QRect(0, 0, 400, 600)));

    maximize(x11.display(), *window);
    // A window manager of a loaded machine takes its time; the condition ends the wait.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::optional<Seen> seen = look(x11.display(), *window);
            return seen && seen->maximized;
        },
        15'000))
        << shown(look(x11.display(), *window));
    // A window manager may hold a maximised window at its full size, so the snap has to end that
    // state too. The wait below therefore asks for both: the state gone and the frame on the right
    // half.
    ASSERT_TRUE(source.accrocher(V5ZoneDAccrochage::droite, pid, kScreens));
    // A window manager of a loaded machine takes its time; the condition ends the wait.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::optional<Seen> seen = look(x11.display(), *window);
            return seen && !seen->maximized && near(seen->frame, QRect(400, 0, 400, 600));
        },
        15'000))
        << shown(look(x11.display(), *window));

    // A program without a window, and a window that is gone.
    EXPECT_FALSE(source.accrocher(V5ZoneDAccrochage::gauche, static_cast<std::int32_t>(::getpid()), kScreens));
    EXPECT_FALSE(windows.moveFrame(0x7ffffff, QPointF(0, 0)));
}

}  // namespace

namespace {

TEST(V5SourceAccrochageX11, WindowsOfTheClientListAreSnappedWhateverStartedThem)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    // Two programs started outside any application unit: one whose class a desktop entry names, one without.
    QTemporaryDir entrees;
    // The entry is tied to a window by StartupWMClass, which must match the class given to the
    // first client below.
    QFile entree(entrees.filePath(u"essai-terminal.desktop"_s));
    ASSERT_TRUE(entree.open(QIODevice::WriteOnly));
    // The French name differs from the plain one, so the expected "Terminal d’essai" shows that
    // the localised name is the one used.
    entree.write("[Desktop Entry]\nType=Application\nName=Test Terminal\nName[fr]=Terminal d’essai\n"
                 "Exec=essai-terminal\nStartupWMClass=EssaiTerminal\n");
    // Closing writes the buffered text to disk, which must happen before the entries are read from
    // the directory.
    entree.close();
    QProcess autre;
    const std::optional<xcb_window_t> terminal = x11.startClassedClient(x11.client(), u"EssaiTerminal"_s);
    ASSERT_TRUE(terminal.has_value());
    // No entry names this class, so the application is listed under the class itself.
    const std::optional<xcb_window_t> sansEntree = x11.startClassedClient(autre, u"SansEntree"_s);
    ASSERT_TRUE(sansEntree.has_value());
    const auto pidTerminal = static_cast<std::int32_t>(x11.client().processId());
    const auto pidAutre = static_cast<std::int32_t>(autre.processId());

    // The session's running applications over the fixture's entries: no unit of the test's own names one of them.
    const RunningApplications applications(SystemRoots{}, DesktopEntries({entrees.path().toStdString()}),
                                           RunningApplications::clientWindowsOf(x11.display().toStdString()));
    // The lambda holds a reference, so `applications` must outlive `windows`; declaring it first
    // ensures that. The list is asked for again at each call and so follows the clients that are
    // running.
    X11WindowSnapping windows(x11.display().toStdString(), false, SystemRoots{},
                              [&applications] { return applications.list(); });
    SettingsPanes panes(u"/nonexistent-root"_s, [](const QString&, const QStringList&) { return true; });
    V5SourceAccrochage source(windows, panes, static_cast<std::int32_t>(QCoreApplication::applicationPid()));
    // The window manager gives the newest window the focus in its own time, after listing it: once it has, it
    // cannot take the focus back from the terminal asked for next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.pidAuPremierPlan() == pidAutre; }, 30'000));
    ASSERT_TRUE(
        x11.activate(*terminal, [&] { return source.etat() == V5EtatDAccrochage::pret(u"Terminal d’essai"_s); }));
    // By name SansEntree would come before Terminal d’essai, so this order also shows that the
    // active application goes first.
    EXPECT_EQ(source.applicationsRangeables(6),
              (std::vector<V5ApplicationRangeable>{{pidTerminal, u"Terminal d’essai"_s, true},
                                                   {pidAutre, u"SansEntree"_s, false}}));

    // The terminal is the active one here: a window can be snapped by its pid without being in
    // front.
    ASSERT_TRUE(source.accrocher(V5ZoneDAccrochage::droite, pidAutre, kScreens));
    EXPECT_TRUE(comesTo(x11.display(), *sansEntree, QRect(400, 0, 400, 600)));
    // This process belongs to the test, not to the managed display, so it is ended here and waited
    // for before its QProcess is destroyed.
    autre.kill();
    autre.waitForFinished();
}

}  // namespace

namespace {

// A plain X client that names no pid on its window (xmessage, xeyes): the X server's client-resource extension
// gives its process, so it is in front, offered and snapped like any other.
TEST(V5SourceAccrochageX11, AWindowThatNamesNoPidIsOfferedAndSnapped)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    // The last argument leaves the pid off the window, which is the whole point of this test.
    const std::optional<xcb_window_t> window = x11.startClassedClient(x11.client(), u"SansPid"_s, false);
    ASSERT_TRUE(window.has_value());
    const auto pid = static_cast<std::int32_t>(x11.client().processId());
    // With no desktop entries at all, the name expected below can only come from the window's
    // class.
    const RunningApplications applications(SystemRoots{}, DesktopEntries(std::vector<std::filesystem::path>{}),
                                           RunningApplications::clientWindowsOf(x11.display().toStdString()));
    X11WindowSnapping windows(x11.display().toStdString(), false, SystemRoots{},
                              [&applications] { return applications.list(); });
    SettingsPanes panes(u"/nonexistent-root"_s, [](const QString&, const QStringList&) { return true; });
    V5SourceAccrochage source(windows, panes, static_cast<std::int32_t>(QCoreApplication::applicationPid()));
    // The comparison is with the pid of the started process, so it holds only once the source has
    // found the owner without the window naming it.
    ASSERT_TRUE(x11.activate(*window, [&] { return source.pidAuPremierPlan() == pid; }));
    // The other direction has to work too: from the pid back to the window, which is what a snap
    // starts from.
    EXPECT_EQ(windows.mainWindow({.processIdentifier = pid}), *window);
    EXPECT_EQ(source.etat(), V5EtatDAccrochage::pret(u"SansPid"_s));
    EXPECT_EQ(source.applicationsRangeables(6), (std::vector<V5ApplicationRangeable>{{pid, u"SansPid"_s, true}}));
    ASSERT_TRUE(source.accrocher(V5ZoneDAccrochage::gauche, pid, kScreens));
    EXPECT_TRUE(comesTo(x11.display(), *window, QRect(0, 0, 400, 600)));
}

TEST(V5SourceAccrochageX11, WhileThisProductsWindowIsActiveTheWindowInFrontBeforeItIsTheOneArranged)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    QTemporaryDir entrees;
    QFile entree(entrees.filePath(u"essai-editeur.desktop"_s));
    ASSERT_TRUE(entree.open(QIODevice::WriteOnly));
    entree.write("[Desktop Entry]\nType=Application\nName=Editeur\nExec=essai-editeur\nStartupWMClass=EssaiEditeur\n");
    entree.close();
    // One client with a desktop entry, one plain X client without any, and a window standing for the panel.
    QProcess nu, panneau;
    // Each client runs in its own process, so the three pids differ and tell the windows apart.
    const std::optional<xcb_window_t> editeur = x11.startClassedClient(x11.client(), u"EssaiEditeur"_s);
    ASSERT_TRUE(editeur.has_value());
    const std::optional<xcb_window_t> client = x11.startClassedClient(nu, u"ClientNu"_s);
    ASSERT_TRUE(client.has_value());
    const std::optional<xcb_window_t> propre = x11.startClassedClient(panneau, u"Orvanel"_s);
    ASSERT_TRUE(propre.has_value());
    const auto pidEditeur = static_cast<std::int32_t>(x11.client().processId());
    const auto pidNu = static_cast<std::int32_t>(nu.processId());

    const RunningApplications applications(SystemRoots{}, DesktopEntries({entrees.path().toStdString()}),
                                           RunningApplications::clientWindowsOf(x11.display().toStdString()));
    X11WindowSnapping windows(x11.display().toStdString(), false, SystemRoots{},
                              [&applications] { return applications.list(); });
    SettingsPanes panes(u"/nonexistent-root"_s, [](const QString&, const QStringList&) { return true; });
    // The third client's process is "this product" for the source.
    V5SourceAccrochage source(windows, panes, static_cast<std::int32_t>(panneau.processId()));
    // A second, plain view of the active window. The source cannot confirm that the panel has the
    // focus, because it goes on reporting the window that was in front before.
    X11DesktopWindows actives(x11.display().toStdString());
    // Activates a window and succeeds only when the display itself reports that pid as active.
    const auto actif = [&](xcb_window_t fenetre, std::int32_t pid) {
        return x11.activate(fenetre, [&] { return actives.activeWindowPid() == pid; });
    };

    // The second round changes the window in front, so an answer kept from the first round would
    // fail. It also covers both kinds of client, with and without a desktop entry.
    for (const auto& [fenetre, pid, nom] :
         {std::tuple{*client, pidNu, u"ClientNu"_s}, std::tuple{*editeur, pidEditeur, u"Editeur"_s}}) {
        SCOPED_TRACE(nom.toStdString());
        // The client comes in front, then the panel takes the focus over it.
        ASSERT_TRUE(actif(fenetre, pid));
        // The source has not been asked anything in this round yet. It must find the earlier
        // window although its first question comes when the panel is already active.
        ASSERT_TRUE(actif(*propre, static_cast<std::int32_t>(panneau.processId())));
        EXPECT_EQ(source.etat(), V5EtatDAccrochage::pret(nom));
        EXPECT_EQ(source.pidAuPremierPlan(), pid);
        const std::vector<V5ApplicationRangeable> liste = source.applicationsRangeables(6);
        // Three clients run, but the panel's process is the source's own and is left out.
        ASSERT_EQ(liste.size(), 2u);
        // The earlier window's application is marked as the one in front and listed first,
        // although the panel holds the focus.
        EXPECT_EQ(liste.front(), (V5ApplicationRangeable{pid, nom, true}));

        // The pid comes from the source itself, so its answer and the snap have to agree on the
        // same window while the panel is active.
        ASSERT_TRUE(source.accrocher(V5ZoneDAccrochage::gauche, *source.pidAuPremierPlan(), kScreens));
        EXPECT_TRUE(comesTo(x11.display(), fenetre, QRect(0, 0, 400, 600)));
    }
    // These two processes were started by the test outside the display's own client, so the test
    // ends them itself.
    managed_x11::stop(nu);
    managed_x11::stop(panneau);
}

}  // namespace
