// The real program and its agent on an X server and window manager of the test's own, with the notch panel on:
// the pointer and the buttons moved through the server's test extension, as a user's mouse would.

#include "Defaults/Defaults.h"
#include "Trace/V5Trace.h"
#include "ManagedX11Display.h"
#include "StartedAgent.h"
#include "TempHome.h"

#include <QProcess>
#include <QUrl>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

const QString kBin = QString::fromUtf8(ORVANEL_BIN_DIR);

// Two connections reach the same server: m_xcb reads windows and plays the drag source, m_x drives
// the pointer and button. Each keeps its own request buffer, so what one sends has to be flushed
// or synced before the other relies on it.
class GestesSurEcran : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_MANAGED_X11();
        {
            // The inner block ends this object's life before the program starts, so the settings
            // are written by then and the test holds no settings object of its own while the
            // program runs.
            Defaults defaults;
            defaults.setBool("orvanel.onboardingDone", true);
            defaults.setString("orvanel.modeles.depot", "http://127.0.0.1:9");
            defaults.setBool("orvanel.floatingWidget.enabled", true);
            defaults.setBool("orvanel.ui.v5.hud", true);
            defaults.setBool(V5Trace::kCle, true);
        }
        const std::optional<QString> echec = m_x11.start();
        ASSERT_FALSE(echec.has_value()) << echec->toStdString();
        m_xcb = xcb_connect(m_x11.display().toLatin1().constData(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(m_xcb));
        // Fills m_ewmh with the atoms and the screen list; trouverLEncoche and the tests' use of
        // screens[0]->root depend on it.
        ASSERT_TRUE(xcb_ewmh_init_atoms_replies(&m_ewmh, xcb_ewmh_init_atoms(m_xcb, &m_ewmh), nullptr));
        m_x = XOpenDisplay(m_x11.display().toLatin1().constData());
        ASSERT_NE(m_x, nullptr);
        // Moves the pointer far from the band before the program starts, so that the frame kept in
        // m_repos is the resting one and not one grown by hovering.
        bouger(5, 500);

        QProcessEnvironment environnement = m_x11.qtEnvironment();
        // The path lies in the temporary home and the test creates nothing there, so the program
        // cannot join the session bus of whoever runs the tests.
        environnement.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                             QStringLiteral("unix:path=") +
                                 QString::fromStdString((m_home.root() / "no-bus").string()));
        m_app.setProcessEnvironment(environnement);
        managed_x11::endWithTheTest(m_app);
        m_app.start(kBin + QStringLiteral("/Orvanel"), {});
        ASSERT_TRUE(m_app.waitForStarted(5000));
        // The assignment inside the condition is what sets m_encoche; cadre() dereferences it, so
        // no frame can be asked for before this wait has succeeded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (m_encoche = trouverLEncoche()).has_value(); }, 30000))
            << "no notch window";
        // The window may be listed before it has its resting size. Waiting for a height of 32
        // keeps an early frame from becoming the baseline of the later comparisons.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cadre() && cadre()->height() == 32; }, 10000));
        m_repos = *cadre();
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp stopped early, hence this check and the null
        // checks on both connections below.
        if (!managed_x11::toolsAvailable()) return;
        managed_x11::stop(m_app);
        EXPECT_TRUE(StartedAgent::stop(m_home.runtimeDir()));
        if (m_x) XCloseDisplay(m_x);
        if (m_xcb) {
            // The EWMH data hangs on the xcb connection, so it is released first and the
            // connection closed after it.
            xcb_ewmh_connection_wipe(&m_ewmh);
            xcb_disconnect(m_xcb);
        }
    }

    // Walks the window manager's client list of screen 0 and returns the first window whose UTF-8
    // name matches exactly. An unreadable list or no match gives nullopt, which SetUp's wait takes
    // as "not yet"; a window without such a name is passed over.
    std::optional<xcb_window_t> trouverLEncoche()
    {
        xcb_ewmh_get_windows_reply_t clients{};
        if (!xcb_ewmh_get_client_list_reply(&m_ewmh, xcb_ewmh_get_client_list(&m_ewmh, 0), &clients, nullptr))
            return std::nullopt;
        std::optional<xcb_window_t> trouvee;
        for (std::uint32_t i = 0; i < clients.windows_len && !trouvee; ++i) {
            xcb_ewmh_get_utf8_strings_reply_t nom{};
            if (!xcb_ewmh_get_wm_name_reply(&m_ewmh, xcb_ewmh_get_wm_name(&m_ewmh, clients.windows[i]), &nom, nullptr))
                continue;
            // The reply's text comes with a length and no promised terminating zero, so the string
            // is built from both.
            if (std::string(nom.strings, nom.strings_len) == "Orvanel encoche") trouvee = clients.windows[i];
            xcb_ewmh_get_utf8_strings_reply_wipe(&nom);
        }
        xcb_ewmh_get_windows_reply_wipe(&clients);
        return trouvee;
    }

    // The window's frame on the root window, y down.
    std::optional<QRect> cadre(std::optional<xcb_window_t> fenetre = std::nullopt)
    {
        // value_or evaluates its argument even when a window was passed, so m_encoche must be set
        // in either case.
        const xcb_window_t f = fenetre.value_or(*m_encoche);
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_xcb, xcb_get_geometry(m_xcb, f), nullptr);
        if (!g) return std::nullopt;
        const xcb_window_t racine = g->root;
        // A window's own x and y are relative to its parent, which can be a frame of the window
        // manager. Translating its point (0, 0) to the root gives the place on screen.
        xcb_translate_coordinates_reply_t* t =
            xcb_translate_coordinates_reply(m_xcb, xcb_translate_coordinates(m_xcb, f, racine, 0, 0), nullptr);
        std::optional<QRect> r;
        if (t) r = QRect(t->dst_x, t->dst_y, g->width, g->height);
        // xcb replies belong to the caller; t may be null here, which free accepts.
        std::free(t);
        std::free(g);
        return r;
    }

    void bouger(int x, int y)
    {
        // XSync returns once the server has handled the motion. The program's reaction comes
        // later, so callers still have to wait for it.
        XTestFakeMotionEvent(m_x, 0, x, y, CurrentTime);
        XSync(m_x, False);
    }
    void cliquer()
    {
        // The press and release land wherever the pointer is, so bouger has to come first.
        XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
        XSync(m_x, False);
    }
    bool attendreLaHauteur(const std::function<bool(int)>& voulue)
    {
        // Asks for a fresh frame at each try for up to 5 s; a frame that cannot be read counts as
        // not there yet.
        return QTest::qWaitFor(
            [&] {
                const std::optional<QRect> c = cadre();
                return c && voulue(c->height());
            },
            5000);
    }
    std::string traceDesGestes()
    {
        std::ifstream in(m_home.home() / V5Trace::kNomDuFichier, std::ios::binary);
        std::string tout, ligne;
        while (std::getline(in, ligne))
            if (ligne.find("clic") != std::string::npos || ligne.find("replacer") != std::string::npos)
                tout += ligne + "\n";
        return tout;
    }
    int clics()
    {
        // A trace file that does not exist yet ends the loop at once and gives 0.
        std::ifstream in(m_home.home() / V5Trace::kNomDuFichier, std::ios::binary);
        int n = 0;
        std::string ligne;
        while (std::getline(in, ligne))
            if (ligne.find("clic pourNous=") != std::string::npos) ++n;
        return n;
    }

    TempHome m_home;
    managed_x11::ManagedDisplay m_x11;
    xcb_connection_t* m_xcb = nullptr;
    xcb_ewmh_connection_t m_ewmh{};
    Display* m_x = nullptr;
    QProcess m_app;
    std::optional<xcb_window_t> m_encoche;
    QRect m_repos;
};

TEST_F(GestesSurEcran, ThePointerOnTheBandGrowsTheWindowAndAwayShrinksIt)
{
    bouger(m_repos.center().x(), m_repos.center().y());
    EXPECT_TRUE(attendreLaHauteur([&](int h) { return h > m_repos.height(); }));
    bouger(5, 500);
    EXPECT_TRUE(attendreLaHauteur([&](int h) { return h == m_repos.height(); }));
}

TEST_F(GestesSurEcran, AClickOnTheBandIsHandledOnceAndAClickInAnotherClientFoldsThePanel)
{
    // Another client's window below where the opened panel reaches, above every other window.
    const xcb_window_t autre = xcb_generate_id(m_xcb);
    // The values follow the order of the mask's bits: the background colour, then
    // override-redirect set to 1, which keeps the window manager from placing or framing the
    // window.
    const std::uint32_t valeurs[] = {0xFF0000, 1};
    xcb_create_window(m_xcb, XCB_COPY_FROM_PARENT, autre, m_ewmh.screens[0]->root, 600, 500, 150, 80, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                      valeurs);
    xcb_map_window(m_xcb, autre);
    // The click goes out on the other connection, so the window's requests must not linger in this
    // one's buffer.
    xcb_flush(m_xcb);

    bouger(m_repos.center().x(), m_repos.center().y());
    cliquer();
    ASSERT_TRUE(attendreLaHauteur([&](int h) { return h > m_repos.height(); }));
    // Leaves a second handling of the same click the time to reach the trace before the lines are
    // counted.
    QTest::qWait(300);
    EXPECT_EQ(clics(), 1) << traceDesGestes();

    // The middle of the other client's window: 600 + 150 / 2 and 500 + 80 / 2.
    bouger(675, 540);
    QTest::qWait(300);  // the pointer left: an opened panel stays
    EXPECT_GT(cadre()->height(), m_repos.height());
    cliquer();
    EXPECT_TRUE(attendreLaHauteur([&](int h) { return h == m_repos.height(); })) << traceDesGestes();
    EXPECT_EQ(clics(), 2) << traceDesGestes();
}

// A drag source of the test's own, speaking the window system's drag-and-drop protocol to one target window.
class SourceDeGlisser {
public:
    SourceDeGlisser(xcb_connection_t* c, xcb_window_t racine, QByteArray uris) : m_c(c), m_uris(std::move(uris))
    {
        m_source = xcb_generate_id(c);
        // This window is not mapped; it exists to own the selection and to be named as the source
        // in each message.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_source, racine, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(c, m_source, atome("XdndSelection"), XCB_CURRENT_TIME);
        xcb_flush(c);
    }

    void entrer(xcb_window_t cible, int x, int y)
    {
        // The top byte of the second value is the protocol version, 5. Its lowest bit is 0,
        // meaning that the types fit in the three slots that follow, of which one is used.
        envoyer(cible, "XdndEnter", {m_source, 5u << 24, atome("text/uri-list"), 0, 0});
        // The root position is packed into one value, x in the high half: x 700 and y 16 give 700
        // * 65536 + 16 = 45875216.
        envoyer(cible, "XdndPosition",
                {m_source, 0, (std::uint32_t(x) << 16) | std::uint32_t(y), XCB_CURRENT_TIME, atome("XdndActionCopy")});
    }
    void quitter(xcb_window_t cible) { envoyer(cible, "XdndLeave", {m_source, 0, 0, 0, 0}); }

    // Answers the target's requests for the dragged data.
    void servir()
    {
        // The poll does not block, so the waits call this again and again; without it the target's
        // request for the data would stay unanswered. Other events are dropped.
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
            if ((e->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
                const auto* r = reinterpret_cast<xcb_selection_request_event_t*>(e);
                // The data must be on the requestor's window before the notification tells it to
                // read there. With format 8 the length counts bytes.
                xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, r->requestor, r->property, r->target, 8,
                                    std::uint32_t(m_uris.size()), m_uris.constData());
                xcb_selection_notify_event_t n{};
                n.response_type = XCB_SELECTION_NOTIFY;
                n.time = r->time;
                n.requestor = r->requestor;
                n.selection = r->selection;
                n.target = r->target;
                n.property = r->property;
                xcb_send_event(m_c, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&n));
                xcb_flush(m_c);
            }
            std::free(e);
        }
    }

private:
    xcb_atom_t atome(const char* nom)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::uint16_t(std::strlen(nom)), nom), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(r);
        return a;
    }
    void envoyer(xcb_window_t cible, const char* type, std::array<std::uint32_t, 5> donnees)
    {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = cible;
        m.type = atome(type);
        for (int i = 0; i < 5; ++i) m.data.data32[i] = donnees[i];
        // With an empty event mask the server delivers the message to the client that created the
        // target window.
        xcb_send_event(m_c, 0, cible, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
        xcb_flush(m_c);
    }

    xcb_connection_t* m_c;
    QByteArray m_uris;
    xcb_window_t m_source = 0;
};

TEST_F(GestesSurEcran, AFileDraggedOverTheBandGivesTheDropZone)
{
    const std::filesystem::path chemin = m_home.home() / "rapport.txt";
    std::ofstream(chemin) << "x";
    SourceDeGlisser source(m_xcb, m_ewmh.screens[0]->root,
                           QUrl::fromLocalFile(QString::fromStdString(chemin.string())).toEncoded() + "\r\n");
    // The real pointer stays away from the band, so growth can come from the drag messages and not
    // from hovering.
    bouger(5, 500);
    source.entrer(*m_encoche, m_repos.center().x(), m_repos.center().y());
    const bool agrandie = QTest::qWaitFor(
        [&] {
            source.servir();
            const std::optional<QRect> c = cadre();
            return c && c->height() > m_repos.height();
        },
        8000);
    EXPECT_TRUE(agrandie) << traceDesGestes();
    // The drop zone's state; the placement may be one a sample asked for in the same turn, the drag merged into it,
    // and its trace line may reach the file after the frame has grown.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            source.servir();
            return traceDesGestes().find(" etat=depot ") != std::string::npos;
        },
        8000))
        << traceDesGestes();
    source.quitter(*m_encoche);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            source.servir();
            return cadre() && cadre()->height() == m_repos.height();
        },
        5000));
}

}  // namespace
