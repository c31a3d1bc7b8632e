#include "Desktop/X11ClientWindowList.h"
#include "HUD/Panel/V5PleinEcran.h"
#include "ManagedX11Display.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// The display's one 800 × 600 screen, without bars, in the placement space.
const DesktopScreen kEcran{QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600)};

class PleinEcranX11 : public ::testing::Test {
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
        // The manager answers before it manages everything: a window mapped just then may stay unmanaged. A probe
        // window, mapped anew each second until one is listed, tells when new windows are managed.
        X11ClientWindowList liste(m_x11.display().toStdString());
        std::vector<xcb_window_t> sondes;
        int essais = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const std::optional<std::vector<ClientWindow>> lues = liste.read();
                if (lues && !lues->empty()) return true;
                if (essais++ % 100 == 0) sondes.push_back(client(10, 10, false));
                return false;
            },
            10000));
        for (const xcb_window_t sonde : sondes) xcb_destroy_window(m_connexion, sonde);
        xcb_flush(m_connexion);
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste.read() == std::vector<ClientWindow>{}; }, 10000));
    }
    void TearDown() override
    {
        managed_x11::stop(m_panneau);
        managed_x11::stop(m_client);
        if (m_connexion) {
            xcb_ewmh_connection_wipe(&m_ewmh);
            xcb_disconnect(m_connexion);
        }
    }

    // A client window of the test's own, mapped; full screen as the client asks it before mapping.
    xcb_window_t client(int largeur, int hauteur, bool pleinEcran)
    {
        const xcb_window_t fenetre = xcb_generate_id(m_connexion);
        const std::uint32_t blanc = 0xFFFFFF;
        xcb_create_window(m_connexion, XCB_COPY_FROM_PARENT, fenetre, m_racine, 20, 40, largeur, hauteur, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &blanc);
        const char classe[] = "essai\0Essai";
        xcb_change_property(m_connexion, XCB_PROP_MODE_REPLACE, fenetre, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            sizeof classe, classe);
        if (pleinEcran) {
            xcb_atom_t etat = m_ewmh._NET_WM_STATE_FULLSCREEN;
            xcb_ewmh_set_wm_state(&m_ewmh, fenetre, 1, &etat);
        }
        xcb_map_window(m_connexion, fenetre);
        xcb_flush(m_connexion);
        return fenetre;
    }

    // What covers the screen as the panel's controller reads the list, once the last mapped window is listed;
    // waits up to 10 s for the answer `attendu`, as the manager frames and resizes the window meanwhile.
    std::optional<V5PleinEcran::Couverture> couvert(V5PleinEcran::Couverture attendu,
                                                    const DesktopScreen& ecran = kEcran)
    {
        X11ClientWindowList liste(m_x11.display().toStdString());
        std::optional<V5PleinEcran::Couverture> reponse;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                const std::optional<std::vector<ClientWindow>> lues = liste.read();
                if (!lues || lues->empty() || !lues->back().mapped) return false;
                reponse = V5PleinEcran::occupe(ecran, 600, lues);
                return *reponse == attendu;
            },
            10000));
        return reponse;
    }

    // A dock 24 rows high along the screen's top edge, as a desktop's top panel is (this one keeps no rows to itself:
    // the work area, and so the band's place, stay as they were).
    xcb_window_t barreEnHaut()
    {
        const xcb_window_t fenetre = xcb_generate_id(m_connexion);
        const std::uint32_t blanc = 0xFFFFFF;
        xcb_create_window(m_connexion, XCB_COPY_FROM_PARENT, fenetre, m_racine, 0, 0, 800, 24, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &blanc);
        const char classe[] = "barre\0Barre";
        xcb_change_property(m_connexion, XCB_PROP_MODE_REPLACE, fenetre, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            sizeof classe, classe);
        xcb_atom_t dock = m_ewmh._NET_WM_WINDOW_TYPE_DOCK;
        xcb_ewmh_set_wm_window_type(&m_ewmh, fenetre, 1, &dock);
        // Its place given as the user's (WM_NORMAL_HINTS, USPosition and PPosition), so the manager keeps it there.
        std::uint32_t indications[18] = {1 | 4, 0, 0, 800, 24};
        xcb_change_property(m_connexion, XCB_PROP_MODE_REPLACE, fenetre, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, 18, indications);
        xcb_map_window(m_connexion, fenetre);
        xcb_flush(m_connexion);
        return fenetre;
    }
    // How many lines of the panel's trace hold `texte`.
    qsizetype tracees(const char* texte)
    {
        QFile trace(QString::fromStdString((m_home.home() / "orvanel-hud.log").string()));
        if (!trace.open(QIODevice::ReadOnly)) return 0;
        return trace.readAll().count(texte);
    }
    // Whether the window manager stacks `dessus` above `dessous` (its stacking list, bottom first).
    bool auDessus(xcb_window_t dessus, xcb_window_t dessous)
    {
        xcb_ewmh_get_windows_reply_t liste{};
        if (!xcb_ewmh_get_client_list_stacking_reply(&m_ewmh, xcb_ewmh_get_client_list_stacking(&m_ewmh, 0), &liste,
                                                     nullptr))
            return false;
        const std::vector<xcb_window_t> pile(liste.windows, liste.windows + liste.windows_len);
        xcb_ewmh_get_windows_reply_wipe(&liste);
        const auto haut = std::find(pile.begin(), pile.end(), dessus),
                   bas = std::find(pile.begin(), pile.end(), dessous);
        return haut != pile.end() && bas != pile.end() && haut > bas;
    }

    // A dock along the screen's bottom edge that keeps `hauteur` rows to itself, as a system tray does.
    xcb_window_t plateauEnBas(int hauteur)
    {
        const xcb_window_t fenetre = xcb_generate_id(m_connexion);
        xcb_create_window(m_connexion, XCB_COPY_FROM_PARENT, fenetre, m_racine, 0, 600 - hauteur, 800, hauteur, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_atom_t dock = m_ewmh._NET_WM_WINDOW_TYPE_DOCK;
        xcb_ewmh_set_wm_window_type(&m_ewmh, fenetre, 1, &dock);
        xcb_ewmh_wm_strut_partial_t reserve{};
        reserve.bottom = static_cast<std::uint32_t>(hauteur);
        reserve.bottom_end_x = 799;
        xcb_ewmh_set_wm_strut_partial(&m_ewmh, fenetre, reserve);
        xcb_ewmh_set_wm_strut(&m_ewmh, fenetre, 0, 0, 0, static_cast<std::uint32_t>(hauteur));
        xcb_map_window(m_connexion, fenetre);
        xcb_flush(m_connexion);
        return fenetre;
    }
    // The window manager's work area on the first desktop (root coordinates); none while it has none.
    std::optional<QRect> zoneDeTravail()
    {
        xcb_ewmh_get_workarea_reply_t zones{};
        if (!xcb_ewmh_get_workarea_reply(&m_ewmh, xcb_ewmh_get_workarea(&m_ewmh, 0), &zones, nullptr)) return {};
        std::optional<QRect> zone;
        if (zones.workarea_len > 0)
            zone = QRect(int(zones.workarea[0].x), int(zones.workarea[0].y), int(zones.workarea[0].width),
                         int(zones.workarea[0].height));
        xcb_ewmh_get_workarea_reply_wipe(&zones);
        return zone;
    }
    // Whether the manager holds the window maximised both ways.
    bool maximisee(xcb_window_t fenetre)
    {
        xcb_ewmh_get_atoms_reply_t etat{};
        if (!xcb_ewmh_get_wm_state_reply(&m_ewmh, xcb_ewmh_get_wm_state(&m_ewmh, fenetre), &etat, nullptr))
            return false;
        bool vertical = false, horizontal = false;
        for (std::uint32_t i = 0; i < etat.atoms_len; ++i) {
            vertical = vertical || etat.atoms[i] == m_ewmh._NET_WM_STATE_MAXIMIZED_VERT;
            horizontal = horizontal || etat.atoms[i] == m_ewmh._NET_WM_STATE_MAXIMIZED_HORZ;
        }
        xcb_ewmh_get_atoms_reply_wipe(&etat);
        return vertical && horizontal;
    }
    // Asks the manager to maximise (or restore) the window both ways until its state says so.
    bool maximiser(xcb_window_t fenetre, bool oui)
    {
        return QTest::qWaitFor(
            [&] {
                if (maximisee(fenetre) == oui) return true;
                xcb_ewmh_request_change_wm_state(
                    &m_ewmh, 0, fenetre, oui ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE,
                    m_ewmh._NET_WM_STATE_MAXIMIZED_VERT, m_ewmh._NET_WM_STATE_MAXIMIZED_HORZ,
                    XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
                xcb_flush(m_connexion);
                return false;
            },
            10000);
    }

    // Starts the panel under `conduite`; its window once shown.
    std::optional<xcb_window_t> lancerLePanneau(const char* conduite)
    {
        managed_x11::endWithTheTest(m_panneau);
        QProcessEnvironment environnement = m_x11.environment();
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environnement.insert(QStringLiteral("HOME"), QString::fromStdString(m_home.home().string()));
        environnement.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        m_panneau.setProcessEnvironment(environnement);
        m_panneau.start(QCoreApplication::applicationDirPath() + QStringLiteral("/notch-panel-client"),
                        {QString::fromStdString(m_home.configHome().string()), QString::fromLatin1(conduite)});
        if (!m_panneau.waitForStarted(5000)) return std::nullopt;
        if (!QTest::qWaitFor([this] { return m_panneau.canReadLine(); }, 10000)) return std::nullopt;
        const QByteArray ligne = m_panneau.readLine().trimmed();
        if (!ligne.startsWith("ready ")) return std::nullopt;
        const auto fenetre = static_cast<xcb_window_t>(ligne.mid(6).toUInt());
        if (!QTest::qWaitFor([&] { return visible(fenetre); }, 5000)) return std::nullopt;
        return fenetre;
    }
    // Asks the panel for a placement, as a workspace change does.
    void poser()
    {
        m_panneau.write("poser\n");
        m_panneau.waitForBytesWritten(1000);
        while (m_panneau.canReadLine()) m_panneau.readLine();
    }
    // Posts the keyboard hot key's notification in the panel's program.
    void raccourci()
    {
        m_panneau.write("clavier\n");
        m_panneau.waitForBytesWritten(1000);
        while (m_panneau.canReadLine()) m_panneau.readLine();
    }
    xcb_window_t focus()
    {
        auto* reponse = xcb_get_input_focus_reply(m_connexion, xcb_get_input_focus(m_connexion), nullptr);
        const xcb_window_t fenetre = reponse ? reponse->focus : XCB_NONE;
        std::free(reponse);
        return fenetre;
    }
    bool visible(xcb_window_t fenetre)
    {
        auto* attributs =
            xcb_get_window_attributes_reply(m_connexion, xcb_get_window_attributes(m_connexion, fenetre), nullptr);
        const bool vue = attributs && attributs->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributs);
        return vue;
    }

    xcb_window_t active()
    {
        xcb_window_t fenetre = XCB_WINDOW_NONE;
        xcb_ewmh_get_active_window_reply(&m_ewmh, xcb_ewmh_get_active_window(&m_ewmh, 0), &fenetre, nullptr);
        return fenetre;
    }
    bool enPleinEcran(xcb_window_t fenetre)
    {
        xcb_ewmh_get_atoms_reply_t etat{};
        if (!xcb_ewmh_get_wm_state_reply(&m_ewmh, xcb_ewmh_get_wm_state(&m_ewmh, fenetre), &etat, nullptr))
            return false;
        bool plein = false;
        for (std::uint32_t i = 0; i < etat.atoms_len; ++i)
            plein = plein || etat.atoms[i] == m_ewmh._NET_WM_STATE_FULLSCREEN;
        xcb_ewmh_get_atoms_reply_wipe(&etat);
        return plein;
    }

    managed_x11::ManagedDisplay m_x11;
    TempHome m_home;
    QProcess m_panneau;
    QProcess m_client;
    xcb_connection_t* m_connexion = nullptr;
    xcb_ewmh_connection_t m_ewmh{};
    xcb_window_t m_racine = 0;
};

TEST_F(PleinEcranX11, AFullScreenClientCoversASmallOneDoesNot)
{
    client(400, 300, false);
    EXPECT_EQ(couvert(V5PleinEcran::Couverture::aucune), V5PleinEcran::Couverture::aucune);
    client(300, 200, true);
    EXPECT_EQ(couvert(V5PleinEcran::Couverture::pleinEcran), V5PleinEcran::Couverture::pleinEcran);
}

TEST_F(PleinEcranX11, AWindowMaximisedAboveABottomTrayCoversTheScreenAndThePanelStepsAside)
{
    plateauEnBas(30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return zoneDeTravail() == QRect(0, 0, 800, 570); }, 10000))
        << zoneDeTravail().value_or(QRect()).height();
    // The work area in the placement space (y up): the tray's 30 rows at the bottom left out.
    const DesktopScreen ecran{QRectF(0, 0, 800, 600), QRectF(0, 30, 800, 570)};
    const std::optional<xcb_window_t> panneau = lancerLePanneau("siMediaJoue");
    ASSERT_TRUE(panneau);
    const std::optional<xcb_window_t> fenetre = m_x11.startClassedClient(m_client, QStringLiteral("Essai"));
    ASSERT_TRUE(fenetre);
    ASSERT_TRUE(m_x11.activate(*fenetre, [&] { return active() == *fenetre; }));
    EXPECT_EQ(couvert(V5PleinEcran::Couverture::aucune, ecran), V5PleinEcran::Couverture::aucune);
    ASSERT_TRUE(visible(*panneau));

    ASSERT_TRUE(maximiser(*fenetre, true));
    EXPECT_EQ(couvert(V5PleinEcran::Couverture::maximisee, ecran), V5PleinEcran::Couverture::maximisee);
    // Nothing else asks for a placement: the panel hears of the new state itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(*panneau); }, 10000));
    // Activated again and placed anew past the 2 s the panel keeps its answer: it stays aside while the window is
    // maximised.
    ASSERT_TRUE(m_x11.activate(*fenetre, [&] { return active() == *fenetre; }));
    EXPECT_FALSE(QTest::qWaitFor(
        [&] {
            poser();
            return visible(*panneau);
        },
        3000));

    ASSERT_TRUE(maximiser(*fenetre, false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return visible(*panneau); }, 10000));
}

TEST_F(PleinEcranX11, UnderJamaisThePanelStepsAsideUntilTheClientGoes)
{
    const std::optional<xcb_window_t> panneau = lancerLePanneau("jamais");
    ASSERT_TRUE(panneau);
    const xcb_window_t grande = client(300, 200, true);
    // The panel's answer is kept 2 s: placements are asked for until one sees the window.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            poser();
            return !visible(*panneau);
        },
        10000));
    xcb_unmap_window(m_connexion, grande);
    xcb_flush(m_connexion);
    // Nothing else asks: the panel's own watch brings it back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return visible(*panneau); }, 10000));
}

TEST_F(PleinEcranX11, TheActiveClientTurningFullScreenHidesThePanelAtOnceAndBack)
{
    const std::optional<xcb_window_t> panneau = lancerLePanneau("jamais");
    ASSERT_TRUE(panneau);
    // A client with a class, as the window list reads only those.
    const std::optional<xcb_window_t> fenetre = m_x11.startClassedClient(m_client, QStringLiteral("Essai"));
    ASSERT_TRUE(fenetre);
    ASSERT_TRUE(m_x11.activate(*fenetre, [&] { return active() == *fenetre; }));
    ASSERT_EQ(couvert(V5PleinEcran::Couverture::aucune), V5PleinEcran::Couverture::aucune);
    ASSERT_TRUE(visible(*panneau));

    // The client asks for full screen as its own key would; no placement is asked for meanwhile: the panel
    // hears of it itself, while it shows (no watch of its own runs then).
    const auto tourner = [&](bool plein) {
        return QTest::qWaitFor(
            [&] {
                if (enPleinEcran(*fenetre) == plein) return true;
                xcb_ewmh_request_change_wm_state(
                    &m_ewmh, 0, *fenetre, plein ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE,
                    m_ewmh._NET_WM_STATE_FULLSCREEN, XCB_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
                xcb_flush(m_connexion);
                return false;
            },
            10000);
    };
    ASSERT_TRUE(tourner(true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visible(*panneau); }, 10000));
    // Stepped aside for the window's change itself, not at a later placement asked for by something else.
    QFile trace(QString::fromStdString((m_home.home() / "orvanel-hud.log").string()));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    QList<QByteArray> retraits;
    for (const QByteArray& ligne : trace.readAll().split('\n'))
        if (ligne.contains("retrait par=")) retraits << ligne;
    ASSERT_FALSE(retraits.isEmpty());
    EXPECT_TRUE(retraits.front().contains("retrait par=espaces@1")) << retraits.front().toStdString();
    ASSERT_TRUE(tourner(false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return visible(*panneau); }, 10000));
}

TEST_F(PleinEcranX11, UnderToujoursThePanelStaysAboveTheActiveFullScreenWindow)
{
    const std::optional<xcb_window_t> panneau = lancerLePanneau("toujours");
    ASSERT_TRUE(panneau);
    const xcb_window_t grande = client(300, 200, true);
    ASSERT_EQ(couvert(V5PleinEcran::Couverture::pleinEcran), V5PleinEcran::Couverture::pleinEcran);
    // Active, the full-screen window sits in a layer above every bar: the panel stands above it all the same.
    ASSERT_TRUE(m_x11.activate(grande, [&] { return active() == grande; }));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            poser();
            return auDessus(*panneau, grande);
        },
        10000));
    // Placements past the 2 s the panel keeps its answer, so one reads the list anew: none hides it.
    EXPECT_FALSE(QTest::qWaitFor(
        [&] {
            poser();
            return !visible(*panneau) || !auDessus(*panneau, grande);
        },
        3000));
}

TEST_F(PleinEcranX11, ATopBarRaisedOverTheBandIsPassedAgain)
{
    const std::optional<xcb_window_t> panneau = lancerLePanneau("toujours");
    ASSERT_TRUE(panneau);
    const xcb_window_t barre = barreEnHaut();
    ASSERT_TRUE(QTest::qWaitFor([&] { return auDessus(barre, *panneau) || auDessus(*panneau, barre); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return auDessus(*panneau, barre); }, 10000));
    // The bar raised, as a click on it has the window manager do; nothing asks the panel for a placement: it hears
    // of the restack itself, and comes back over the bar.
    const qsizetype avant = tracees("relevé au premier plan");
    const std::uint32_t auSommet = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(m_connexion, barre, XCB_CONFIG_WINDOW_STACK_MODE, &auSommet);
    xcb_flush(m_connexion);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return tracees("relevé au premier plan") > avant && auDessus(*panneau, barre); }, 10000))
        << tracees("relevé au premier plan") << " raised";
    EXPECT_TRUE(visible(*panneau));
}

TEST_F(PleinEcranX11, TheKeyboardHotKeyGivesThePanelTheFocusAndLeavingGivesItUp)
{
    const std::optional<xcb_window_t> panneau = lancerLePanneau("toujours");
    ASSERT_TRUE(panneau);
    client(300, 200, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focus() != *panneau; }, 5000));
    raccourci();
    EXPECT_TRUE(QTest::qWaitFor([&] { return focus() == *panneau; }, 10000));
    raccourci();
    EXPECT_TRUE(QTest::qWaitFor([&] { return focus() != *panneau; }, 10000));
}

}  // namespace
