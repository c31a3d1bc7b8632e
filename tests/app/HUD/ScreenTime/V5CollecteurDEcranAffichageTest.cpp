// The screen-time collector fed by the real active-window watch: an X server and openbox of the test's own, two
// windowed clients whose classes match two desktop entries, activated in turn. Skipped without Xvfb or openbox.

#include "V5CollecteurDEcran.h"

#include "Desktop/ActiveApplicationWatch.h"
#include "FakeScreenTimeSources.h"
#include "ManagedX11Display.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include <xcb/xcb.h>

TEST(V5CollecteurDEcranSurUnAffichage, TwoApplicationsActivatedInTurnReachTheDayFile)
{
    REQUIRE_MANAGED_X11();
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> failure = x11.start();
    ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    const QString display = x11.display();
    QProcess premier, second;

    TempHome home;
    QTemporaryDir applications;
    const std::filesystem::path folder = applications.path().toStdString();
    std::ofstream(folder / "org.example.Premier.desktop")
        << "[Desktop Entry]\nType=Application\nName=First\nName[fr]=Premier\nExec=premier\nStartupWMClass=Premier\n";
    std::ofstream(folder / "essai-second.desktop") << "[Desktop Entry]\nType=Application\nName=Second\nExec=second\n";
    X11ActiveApplicationWatch watch(DesktopEntries({folder}), display.toStdString());
    FakeSessionPresence session;
    ManualClock clock;
    V5CollecteurDEcran collecteur(watch, session, clock);
    collecteur.demarrer();

    const auto startClient = [&](QProcess& client, const QString& wmClass) {
        return x11.startClassedClient(client, wmClass).value_or(xcb_window_t{XCB_WINDOW_NONE});
    };
    const xcb_window_t fenetrePremier = startClient(premier, QStringLiteral("Premier"));
    const xcb_window_t fenetreSecond = startClient(second, QStringLiteral("essai-second"));
    ASSERT_NE(fenetrePremier, xcb_window_t{XCB_WINDOW_NONE});
    ASSERT_NE(fenetreSecond, xcb_window_t{XCB_WINDOW_NONE});

    const auto dernier = [&] {
        return collecteur.activations().empty() ? std::string() : collecteur.activations().back().identifiant;
    };
    const auto activer = [&](xcb_window_t window, const std::string& id) {
        return QTest::qWaitFor(
            [&] {
                if (dernier() == id) return true;
                managed_x11::requestActivation(display, window);
                return false;
            },
            10000);
    };
    EXPECT_TRUE(activer(fenetrePremier, "org.example.Premier.desktop"));
    clock.advance(std::chrono::seconds(60));
    EXPECT_TRUE(activer(fenetreSecond, "essai-second.desktop"));
    clock.advance(std::chrono::seconds(60));
    EXPECT_TRUE(activer(fenetrePremier, "org.example.Premier.desktop"));

    const auto releve = V5CollecteurDEcran::lire(V5CollecteurDEcran::dossier() / (collecteur.jour() + ".json"));
    ASSERT_TRUE(releve);
    std::vector<std::pair<std::string, std::string>> lignes;
    for (const auto& a : releve->activations) lignes.emplace_back(a.identifiant, a.nom);
    // The window manager may have activated a window on its own before the first request: look at the tail.
    ASSERT_GE(lignes.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> fin(lignes.end() - 3, lignes.end());
    EXPECT_EQ(fin, (std::vector<std::pair<std::string, std::string>>{{"org.example.Premier.desktop", "Premier"},
                                                                     {"essai-second.desktop", "Second"},
                                                                     {"org.example.Premier.desktop", "Premier"}}));
    for (QProcess* p : {&second, &premier}) managed_x11::stop(*p);
}
