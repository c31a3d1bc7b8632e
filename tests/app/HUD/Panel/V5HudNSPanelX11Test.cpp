#include "ManagedX11Display.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The display's 800 × 600 screen: the rest band's frame centred on its top edge, in the placement space (y up).
constexpr int kX = 331, kY = 568, kLargeur = 138, kHauteur = 32;
constexpr std::uint32_t kFond = 0x00FF00;  // the root's background, seen where the window is not

class Affichage : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_MANAGED_X11();
        const std::optional<QString> echec = m_x11.start();
        ASSERT_FALSE(echec.has_value()) << echec->toStdString();
        m_connexion = xcb_connect(m_x11.display().toLatin1().constData(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(m_connexion));
        ASSERT_TRUE(xcb_ewmh_init_atoms_replies(&m_ewmh, xcb_ewmh_init_atoms(m_connexion, &m_ewmh), nullptr));
        m_racine = m_ewmh.screens[0]->root;
        const std::uint32_t fond = kFond;
        xcb_change_window_attributes(m_connexion, m_racine, XCB_CW_BACK_PIXEL, &fond);
        xcb_clear_area(m_connexion, 0, m_racine, 0, 0, 0, 0);
        poserUnDock();
        xcb_flush(m_connexion);
    }
    void TearDown() override
    {
        managed_x11::stop(m_client);
        if (m_connexion) {
            xcb_ewmh_connection_wipe(&m_ewmh);
            xcb_disconnect(m_connexion);
        }
    }

    // A top bar of the test's own: a dock 24 high that reserves the top 24 rows.
    void poserUnDock()
    {
        const xcb_window_t dock = xcb_generate_id(m_connexion);
        const std::uint32_t blanc = 0xFFFFFF;
        xcb_create_window(m_connexion, XCB_COPY_FROM_PARENT, dock, m_racine, 0, 0, 800, 24, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &blanc);
        xcb_atom_t type = m_ewmh._NET_WM_WINDOW_TYPE_DOCK;
        xcb_ewmh_set_wm_window_type(&m_ewmh, dock, 1, &type);
        xcb_ewmh_wm_strut_partial_t reserve{};
        reserve.top = 24;
        reserve.top_end_x = 799;
        xcb_ewmh_set_wm_strut_partial(&m_ewmh, dock, reserve);
        xcb_map_window(m_connexion, dock);
    }

    // Starts the window's program; its window once exposed.
    std::optional<xcb_window_t> lancer()
    {
        managed_x11::endWithTheTest(m_client);
        QProcessEnvironment environnement = m_x11.environment();
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_client.setProcessEnvironment(environnement);
        m_client.start(
            QCoreApplication::applicationDirPath() + QStringLiteral("/notch-window-client"),
            {QString::number(kX), QString::number(kY), QString::number(kLargeur), QString::number(kHauteur)});
        if (!m_client.waitForStarted(5000)) return std::nullopt;
        const std::optional<QByteArray> ligne = lireLigne();
        if (!ligne || !ligne->startsWith("ready ")) return std::nullopt;
        return static_cast<xcb_window_t>(ligne->mid(6).toUInt());
    }
    std::optional<QByteArray> lireLigne()
    {
        if (!QTest::qWaitFor([this] { return m_client.canReadLine(); }, 10000)) return std::nullopt;
        return m_client.readLine().trimmed();
    }
    bool dire(const char* ordre)
    {
        m_client.write(QByteArray(ordre) + '\n');
        const std::optional<QByteArray> reponse = lireLigne();
        return reponse && *reponse == QByteArray("fait ") + ordre;
    }

    // The window's frame as the window manager left it, in root coordinates (y down).
    QRect cadreSurLaRacine(xcb_window_t fenetre)
    {
        auto* geometrie = xcb_get_geometry_reply(m_connexion, xcb_get_geometry(m_connexion, fenetre), nullptr);
        auto* position = xcb_translate_coordinates_reply(
            m_connexion, xcb_translate_coordinates(m_connexion, fenetre, m_racine, 0, 0), nullptr);
        QRect cadre;
        if (geometrie && position) cadre = QRect(position->dst_x, position->dst_y, geometrie->width, geometrie->height);
        std::free(geometrie);
        std::free(position);
        return cadre;
    }
    bool visible(xcb_window_t fenetre)
    {
        auto* attributs =
            xcb_get_window_attributes_reply(m_connexion, xcb_get_window_attributes(m_connexion, fenetre), nullptr);
        const bool vue = attributs && attributs->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributs);
        return vue;
    }
    std::optional<xcb_window_t> active()
    {
        xcb_window_t fenetre = 0;
        if (!xcb_ewmh_get_active_window_reply(&m_ewmh, xcb_ewmh_get_active_window(&m_ewmh, 0), &fenetre, nullptr))
            return std::nullopt;
        return fenetre;
    }
    std::uint32_t pixel(int x, int y)
    {
        auto* image = xcb_get_image_reply(
            m_connexion, xcb_get_image(m_connexion, XCB_IMAGE_FORMAT_Z_PIXMAP, m_racine, x, y, 1, 1, ~0u), nullptr);
        std::uint32_t valeur = 0xFFFFFFFF;
        if (image && xcb_get_image_data_length(image) >= 4) {
            const std::uint8_t* octets = xcb_get_image_data(image);
            valeur = std::uint32_t(octets[0]) | std::uint32_t(octets[1]) << 8 | std::uint32_t(octets[2]) << 16;
        }
        std::free(image);
        return valeur;
    }
    xcb_window_t focus()
    {
        auto* reponse = xcb_get_input_focus_reply(m_connexion, xcb_get_input_focus(m_connexion), nullptr);
        const xcb_window_t fenetre = reponse ? reponse->focus : xcb_window_t{XCB_NONE};
        std::free(reponse);
        return fenetre;
    }
    // A press and release of the first button at (x, y) on the root, through the server's input path as a mouse gives
    // it, so the window manager sees it as the user's click; false when the server has no XTEST.
    bool cliquer(int x, int y)
    {
        Display* affichage = XOpenDisplay(m_x11.display().toLatin1().constData());
        if (!affichage) return false;
        int evenements = 0, erreurs = 0, majeure = 0, mineure = 0;
        const bool possible = XTestQueryExtension(affichage, &evenements, &erreurs, &majeure, &mineure);
        if (possible) {
            XTestFakeMotionEvent(affichage, 0, x, y, CurrentTime);
            XTestFakeButtonEvent(affichage, 1, True, CurrentTime);
            XTestFakeButtonEvent(affichage, 1, False, CurrentTime);
            XSync(affichage, False);
        }
        XCloseDisplay(affichage);
        return possible;
    }
    // The pointer moved through the server's input path.
    bool bouger(int x, int y)
    {
        Display* affichage = XOpenDisplay(m_x11.display().toLatin1().constData());
        if (!affichage) return false;
        XTestFakeMotionEvent(affichage, 0, x, y, CurrentTime);
        XSync(affichage, False);
        XCloseDisplay(affichage);
        return true;
    }
    // The menu opened at the pointer: its window once it shows.
    std::optional<xcb_window_t> ouvrirLeMenu()
    {
        if (!dire("menu")) return std::nullopt;
        const std::optional<QByteArray> ligne = lireLigne();
        if (!ligne || !ligne->startsWith("menu ")) return std::nullopt;
        const auto menu = static_cast<xcb_window_t>(ligne->mid(5).toUInt());
        if (!QTest::qWaitFor([&] { return visible(menu) && saisis(); }, 5000)) return std::nullopt;
        return menu;
    }
    // Another client's window, made the active one, as the user's own would be.
    std::optional<xcb_window_t> unAutreActif()
    {
        const std::optional<xcb_window_t> autre = m_x11.startClient();
        if (!autre || !m_x11.activate(*autre, [&] { return active() == autre; })) return std::nullopt;
        return autre;
    }
    // The test's own grabs of the pointer and the keyboard, asked for together: the server's answer to each (a
    // status, or none on an error).
    std::pair<int, int> prendre()
    {
        auto* souris = xcb_grab_pointer_reply(m_connexion,
                                              xcb_grab_pointer(m_connexion, 0, m_racine, XCB_EVENT_MASK_BUTTON_PRESS,
                                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                                                               XCB_NONE, XCB_CURRENT_TIME),
                                              nullptr);
        auto* clavier = xcb_grab_keyboard_reply(
            m_connexion,
            xcb_grab_keyboard(m_connexion, 0, m_racine, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr);
        const std::pair<int, int> statuts{souris ? souris->status : -1, clavier ? clavier->status : -1};
        std::free(souris);
        std::free(clavier);
        return statuts;
    }
    // Whether another client holds the pointer and the keyboard: a grab of the test's own is refused.
    bool saisis()
    {
        const auto [souris, clavier] = prendre();
        if (souris == XCB_GRAB_STATUS_SUCCESS) xcb_ungrab_pointer(m_connexion, XCB_CURRENT_TIME);
        if (clavier == XCB_GRAB_STATUS_SUCCESS) xcb_ungrab_keyboard(m_connexion, XCB_CURRENT_TIME);
        xcb_flush(m_connexion);
        return souris == XCB_GRAB_STATUS_ALREADY_GRABBED && clavier == XCB_GRAB_STATUS_ALREADY_GRABBED;
    }
    // A press and release of a key through the server's input path: it goes to whichever window has the focus.
    bool taper(xcb_keycode_t code)
    {
        Display* affichage = XOpenDisplay(m_x11.display().toLatin1().constData());
        if (!affichage) return false;
        XTestFakeKeyEvent(affichage, code, True, CurrentTime);
        XTestFakeKeyEvent(affichage, code, False, CurrentTime);
        XSync(affichage, False);
        XCloseDisplay(affichage);
        return true;
    }
    // A key press and release sent to the window, as a keyboard would while it has the focus.
    void touche(xcb_window_t fenetre, xcb_keycode_t code)
    {
        for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
            xcb_key_press_event_t evenement{};
            evenement.response_type = type;
            evenement.detail = code;
            evenement.root = m_racine;
            evenement.event = fenetre;
            evenement.same_screen = 1;
            xcb_send_event(m_connexion, 0, fenetre, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&evenement));
        }
        xcb_flush(m_connexion);
    }
    // The key code that gives `symbole` unshifted in the server's key map.
    xcb_keycode_t code(xcb_keysym_t symbole)
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connexion);
        const int nombre = setup->max_keycode - setup->min_keycode + 1;
        auto* carte = xcb_get_keyboard_mapping_reply(
            m_connexion, xcb_get_keyboard_mapping(m_connexion, setup->min_keycode, nombre), nullptr);
        xcb_keycode_t trouve = 0;
        if (carte) {
            const xcb_keysym_t* symboles = xcb_get_keyboard_mapping_keysyms(carte);
            for (int i = 0; i < nombre && !trouve; ++i)
                if (symboles[i * carte->keysyms_per_keycode] == symbole)
                    trouve = static_cast<xcb_keycode_t>(setup->min_keycode + i);
        }
        std::free(carte);
        return trouve;
    }

    managed_x11::ManagedDisplay m_x11;
    QProcess m_client;
    xcb_connection_t* m_connexion = nullptr;
    xcb_ewmh_connection_t m_ewmh{};
    xcb_window_t m_racine = 0;
};

TEST_F(Affichage, ADockOnEveryWorkspaceAtItsExactFrameOverTheTopBar)
{
    const std::optional<xcb_window_t> fenetre = lancer();
    ASSERT_TRUE(fenetre) << "the window did not show";
    EXPECT_TRUE(QTest::qWaitFor([&] { return cadreSurLaRacine(*fenetre) == QRect(kX, 0, kLargeur, kHauteur); }, 5000))
        << "at " << cadreSurLaRacine(*fenetre).x() << ", " << cadreSurLaRacine(*fenetre).y();

    xcb_ewmh_get_atoms_reply_t types{};
    ASSERT_TRUE(
        xcb_ewmh_get_wm_window_type_reply(&m_ewmh, xcb_ewmh_get_wm_window_type(&m_ewmh, *fenetre), &types, nullptr));
    const std::vector<xcb_atom_t> type(types.atoms, types.atoms + types.atoms_len);
    xcb_ewmh_get_atoms_reply_wipe(&types);
    EXPECT_EQ(type, std::vector<xcb_atom_t>({m_ewmh._NET_WM_WINDOW_TYPE_DOCK}));
    std::uint32_t bureau = 0;
    ASSERT_TRUE(xcb_ewmh_get_wm_desktop_reply(&m_ewmh, xcb_ewmh_get_wm_desktop(&m_ewmh, *fenetre), &bureau, nullptr));
    EXPECT_EQ(bureau, 0xFFFFFFFFu);
    EXPECT_NE(active(), fenetre);

    // Another workspace: the window stays mapped where it was.
    xcb_ewmh_request_change_current_desktop(&m_ewmh, 0, 1, XCB_CURRENT_TIME);
    xcb_flush(m_connexion);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::uint32_t courant = 0;
            return xcb_ewmh_get_current_desktop_reply(&m_ewmh, xcb_ewmh_get_current_desktop(&m_ewmh, 0), &courant,
                                                      nullptr) &&
                   courant == 1;
        },
        10000));
    EXPECT_TRUE(visible(*fenetre));
    EXPECT_EQ(cadreSurLaRacine(*fenetre), QRect(kX, 0, kLargeur, kHauteur));
}

TEST_F(Affichage, OutsideTheSilhouetteTheScreenBeneathShows)
{
    const std::optional<xcb_window_t> fenetre = lancer();
    ASSERT_TRUE(fenetre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cadreSurLaRacine(*fenetre) == QRect(kX, 0, kLargeur, kHauteur); }, 5000));
    // Below the dock, in the window's bottom-left corner: the flare only runs along the top edge.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixel(kX + 2, kHauteur - 3) == kFond; }, 5000))
        << std::hex << pixel(kX + 2, kHauteur - 3);
    EXPECT_NE(pixel(kX + kLargeur / 2, kHauteur - 3), kFond);
}

TEST_F(Affichage, CommandKeysGoToTheCallbackOthersGoOn)
{
    const std::optional<xcb_window_t> fenetre = lancer();
    ASSERT_TRUE(fenetre);
    const xcb_keycode_t echap = code(0xff1b), gauche = code(0xff51), lettre = code('a');
    ASSERT_TRUE(echap && gauche && lettre);
    touche(*fenetre, lettre);
    touche(*fenetre, echap);
    touche(*fenetre, gauche);
    EXPECT_EQ(lireLigne(), QByteArray("touche fermer"));  // one Escape, one command; the letter gave none
    EXPECT_EQ(lireLigne(), QByteArray("touche precedent"));
}

TEST_F(Affichage, AClickReachesTheWindowWithoutTakingTheFocusFromTheActiveOne)
{
    const std::optional<xcb_window_t> fenetre = lancer();
    ASSERT_TRUE(fenetre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cadreSurLaRacine(*fenetre) == QRect(kX, 0, kLargeur, kHauteur); }, 5000));
    const std::optional<xcb_window_t> autre = unAutreActif();
    ASSERT_TRUE(autre);
    const xcb_window_t focusAvant = focus();

    ASSERT_TRUE(cliquer(kX + kLargeur / 2, kHauteur / 2)) << "the server has no XTEST";
    ASSERT_EQ(lireLigne(), QByteArray("clic")) << "the click did not reach the window";
    // The press has been handled; let the window manager answer it, as it would a focus change, before looking.
    ASSERT_TRUE(dire("montrer"));
    EXPECT_EQ(active(), autre);
    EXPECT_EQ(focus(), focusAvant);
    EXPECT_NE(focus(), *fenetre);
}

TEST_F(Affichage, AClickInATextFieldGivesTheWindowTheKeyboardAndTypingFillsIt)
{
    const std::optional<xcb_window_t> fenetre = lancer();
    ASSERT_TRUE(fenetre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cadreSurLaRacine(*fenetre) == QRect(kX, 0, kLargeur, kHauteur); }, 5000));
    ASSERT_TRUE(dire("champ"));
    const std::optional<xcb_window_t> autre = unAutreActif();
    ASSERT_TRUE(autre);
    const xcb_keycode_t a = code('a'), b = code('b');
    ASSERT_TRUE(a && b);

    ASSERT_TRUE(cliquer(kX + 60, kHauteur / 2)) << "the server has no XTEST";
    ASSERT_EQ(lireLigne(), QByteArray("clic"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return focus() == *fenetre; }, 10000)) << "the keyboard stayed elsewhere";
    ASSERT_TRUE(taper(a));
    ASSERT_TRUE(taper(b));
    // One line per change, or one for both when they arrive together.
    std::optional<QByteArray> ligne = lireLigne();
    if (ligne == QByteArray("texte a")) ligne = lireLigne();
    EXPECT_EQ(ligne, QByteArray("texte ab"));

    // Given back, the keyboard returns to the window that had it.
    ASSERT_TRUE(dire("clavier 0"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return active() == autre && focus() != *fenetre; }, 10000));
}

TEST_F(Affichage, TheMenuShowsWholeBelowThePanelAndClosesOnEscapeOrAPressOutside)
{
    const std::optional<xcb_window_t> fenetre = lancer();
    ASSERT_TRUE(fenetre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cadreSurLaRacine(*fenetre) == QRect(kX, 0, kLargeur, kHauteur); }, 5000));
    const std::optional<xcb_window_t> autre = unAutreActif();
    ASSERT_TRUE(autre);
    // The pointer on the panel's last rows, where the alert card's buttons are.
    const QPoint pointeur(kX + 40, kHauteur - 4);
    ASSERT_TRUE(bouger(pointeur.x(), pointeur.y()));

    std::optional<xcb_window_t> menu = ouvrirLeMenu();
    ASSERT_TRUE(menu) << "no menu showed holding the pointer and the keyboard";
    QRect cadre;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            cadre = cadreSurLaRacine(*menu);
            return cadre.topLeft() == pointeur && cadre.height() >= 4 * 30;
        },
        5000))
        << cadre.x() << ", " << cadre.y() << " " << cadre.width() << " × " << cadre.height();
    // Drawn on the screen well below the panel's frame, where the root's ground would show otherwise.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixel(cadre.center().x(), cadre.bottom() - 12) != kFond; }, 5000));
    const xcb_keycode_t echap = code(0xff1b);
    ASSERT_TRUE(echap);
    ASSERT_TRUE(taper(echap));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(*menu); }, 5000)) << "Escape left it open";

    ASSERT_TRUE(bouger(pointeur.x(), pointeur.y()));
    menu = ouvrirLeMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(cliquer(700, 400));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(*menu); }, 5000)) << "a press outside left it open";

    // A choice: the second row, 4 points of padding and rows of 30 below the menu's top.
    ASSERT_TRUE(bouger(pointeur.x(), pointeur.y()));
    menu = ouvrirLeMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cadreSurLaRacine(*menu).topLeft() == pointeur; }, 5000));
    ASSERT_TRUE(cliquer(pointeur.x() + 40, pointeur.y() + 4 + 30 + 15));
    EXPECT_EQ(lireLigne(), QByteArray("choisi 1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(*menu); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !saisis(); }, 5000)) << "closed, it lets go";
    EXPECT_TRUE(QTest::qWaitFor([&] { return active() == autre; }, 5000)) << "the active window stays the other";
}

TEST_F(Affichage, TheMenuTakesThePointerAndTheKeyboardOnceAnotherClientLetsGo)
{
    const std::optional<xcb_window_t> fenetre = lancer();
    ASSERT_TRUE(fenetre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cadreSurLaRacine(*fenetre) == QRect(kX, 0, kLargeur, kHauteur); }, 5000));
    // The test holds both while the menu shows, as another program's drag would.
    ASSERT_EQ(prendre(), std::make_pair(int{XCB_GRAB_STATUS_SUCCESS}, int{XCB_GRAB_STATUS_SUCCESS}));
    ASSERT_TRUE(dire("menu"));
    const std::optional<QByteArray> ligne = lireLigne();
    ASSERT_TRUE(ligne && ligne->startsWith("menu "));
    const auto menu = static_cast<xcb_window_t>(ligne->mid(5).toUInt());
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible(menu); }, 5000));
    QTest::qWait(200);  // the menu has asked at least once, and been refused

    xcb_ungrab_pointer(m_connexion, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(m_connexion, XCB_CURRENT_TIME);
    xcb_flush(m_connexion);
    EXPECT_TRUE(QTest::qWaitFor([&] { return saisis(); }, 5000)) << "the menu never asked again";
    ASSERT_TRUE(cliquer(700, 400));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(menu); }, 5000)) << "a press outside left it open";
}

TEST_F(Affichage, HiddenThenShownAgainIsTheSameWindow)
{
    const std::optional<xcb_window_t> fenetre = lancer();
    ASSERT_TRUE(fenetre);
    ASSERT_TRUE(dire("masquer"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(*fenetre); }, 5000));
    ASSERT_TRUE(dire("montrer"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return visible(*fenetre); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cadreSurLaRacine(*fenetre) == QRect(kX, 0, kLargeur, kHauteur); }, 5000));
}

}  // namespace
