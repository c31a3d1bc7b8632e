// The running-session and eye-rest modules on the offscreen window, on a clock the test moves: a session running,
// paused and in each break, the three eye-rest states, a tick, and each button. Pictures go to ORVANEL_SHOTS_DIR
// when it is set.

#include "HUD/Panel/Views/Pieces/V5HudLooks.h"
#include "HUD/Panel/Views/Modules/V5ModelesDesModules.h"

#include "Design/OrvanelControls.h"
#include "ManualClock.h"
#include "V5ModuleScenes.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Cases place themselves in a session by starting it that many seconds before this date, while the
// clock stays put.
const Date kDebut(800'000'000);

// Holds the clock and the session model that the QML scene is bound to. A test fills the model,
// opens a module through `pomodoro` or `bienEtre`, then reads items by object name.
class SessionModules : public V5SceneDeModule {
protected:
    // Wraps `piece` in a window that supplies the model, the clock and the theme. `noter` assigns
    // a new array instead of pushing into the old one, so the property really changes, and
    // `appels` keeps the calls in order.
    void ouvrir(const char* piece, bool sombre = true)
    {
        ouvrirLaScene(QByteArray(R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    required property V5ModeleDeSeance seance
    required property OrvanelClockHandle horloge
    property bool sombre
    property var appels: []
    function noter(nom) { fenetre.appels = fenetre.appels.concat([nom]) }
    width: 680; height: 240; color: "black"
    V5Env.v5IsDark: fenetre.sombre
    )") + piece + R"(
}
)",
                      u"seance.qml"_s,
                      {{u"seance"_s, QVariant::fromValue(&seance)},
                       {u"horloge"_s, QVariant::fromValue(&poignee)},
                       {u"sombre"_s, sombre}});
    }
    // Each signal of the module is logged under a short name, so a test can compare the whole list
    // and catch a doubled or misplaced call.
    void pomodoro(bool sombre = true)
    {
        ouvrir(R"(V5ModulePomodoro {
        objectName: "module"; x: 16; y: 10; width: 648; height: 220
        seance: fenetre.seance; horloge: fenetre.horloge
        onSurPause: fenetre.noter("pause"); onSurSuite: fenetre.noter("suite"); onSurArreter: fenetre.noter("arreter")
    })",
               sombre);
    }
    void bienEtre(bool sombre = true)
    {
        ouvrir(R"(V5ModuleBienEtre {
        objectName: "module"; x: 16; y: 10; width: 648; height: 220
        seance: fenetre.seance; horloge: fenetre.horloge
        onSurDemarrer: fenetre.noter("demarrer"); onSurPauseMaintenant: fenetre.noter("pauseMaintenant")
        onSurRepartir: fenetre.noter("repartir"); onSurArreter: fenetre.noter("arreter")
    })",
               sombre);
    }
    void tic()
    {
        // Emits the cadence's signal by hand, so the module rereads the clock without any real
        // waiting. Advancing the clock alone does not stand in for this step.
        QMetaObject::invokeMethod(module->findChild<QObject*>(u"cadence"_s), "triggered");
        QCoreApplication::processEvents();
    }
    // The item must exist in the open scene, since the search result is dereferenced directly.
    QString texteDe(const char* nom)
    {
        return trouverDansLaScene(module, QString::fromLatin1(nom))->property("text").toString();
    }

    ManualClock horloge{kDebut};
    // Bound to `horloge`, which has to be declared before it.
    OrvanelClockHandle poignee{horloge};
    V5ModeleDeSeance seance;
};

}  // namespace

TEST_F(SessionModules, ASessionRunningPausedAndInEachBreak)
{
    // With 1500 s of work and 300 s of break, a pair lasts 1800 s. So 3310 is 10 s into the break
    // after work 2 (1800 + 1500 + 10), and 6910 is 10 s into the long break (3 × 1800 + 1500 +
    // 10).
    struct Case {
        const char* nom;
        double ecoule;
        bool pause;
        QStringList textes;
    } const cases[] = {
        {"running", 0, false, {u"Travail"_s, u"25:00"_s, u"Suspendre"_s, u"Série 1"_s, u"travail 1 sur 4"_s}},
        {"paused", 600, true, {u"15:00"_s, u"Suspendue"_s, u"Reprendre"_s}},
        {"short-break", 3310, false, {u"Pause"_s, u"travail 2 sur 4"_s}},
        {"long-break", 6910, false, {u"Grande pause"_s, u"travail 4 sur 4"_s}},
    };
    for (const bool sombre : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.nom) + (sombre ? " dark" : " light"));
            V5Pomodoro p{Date(kDebut.secondsSinceReference() - c.ecoule), {}, std::nullopt};
            // `enPause` holds the seconds elapsed at the pause: 600 of 1500 leaves 900, shown as
            // 15:00.
            if (c.pause) p.enPause = c.ecoule;
            seance.setPomodoro(p);
            pomodoro(sombre);
            const QStringList montres = textesVisibles(module);
            // Checks that the listed texts are present as whole strings; other visible texts do
            // not fail the case.
            for (const QString& t : c.textes) EXPECT_TRUE(montres.contains(t)) << t.toStdString();
            photo(std::string("seance-") + c.nom + (sombre ? "-dark" : "-light"));
        }
    }
    sansAvertissement();
}

TEST_F(SessionModules, OneSecondLaterTheFigureMovesAndEachButtonFiresOnce)
{
    seance.setPomodoro(V5Pomodoro{kDebut, {}, std::nullopt});
    pomodoro();
    EXPECT_EQ(texteDe("figure"), u"25:00"_s);
    EXPECT_EQ(qml.evaluate(trouverDansLaScene(module, u"barre"_s), u"Accessible.name"_s).toString(),
              u"Travail, 0 pour cent"_s);
    horloge.advance(std::chrono::seconds(1));
    tic();
    EXPECT_EQ(texteDe("figure"), u"24:59"_s);
    horloge.advance(std::chrono::seconds(29));
    tic();
    EXPECT_EQ(texteDe("figure"), u"24:30"_s);
    // 30 s of 1500 is 2 percent of the work, which must already show as more than one unit of
    // fill.
    EXPECT_GT(trouverDansLaScene(module, u"remplissage"_s)->width(), 1);
    for (const char* bouton : {"pause", "passer", "arreter"})
        cliquer(trouverDansLaScene(module, QString::fromLatin1(bouton)));
    // The skip button, `passer`, reports as "suite". Comparing the full list proves one call per
    // click, in click order.
    EXPECT_EQ(fenetre->property("appels").toStringList(), QStringList({u"pause"_s, u"suite"_s, u"arreter"_s}));
    EXPECT_EQ(qml.evaluate(trouverDansLaScene(module, u"passer"_s), u"Accessible.name"_s).toString(), u"Passer"_s);

    // Paused: the same figures at every tick.
    V5Pomodoro suspendue{kDebut, {}, 1.0};
    // The model changes under an open scene, paused at 1 s elapsed: 1499 s left is 24:59, although
    // the clock already stands at 30 s.
    seance.setPomodoro(suspendue);
    QCoreApplication::processEvents();
    horloge.advance(std::chrono::seconds(5));
    tic();
    EXPECT_EQ(texteDe("figure"), u"24:59"_s);
    sansAvertissement();
}

TEST_F(SessionModules, TheThreeEyeRestStates)
{
    // The break case starts 1205 s back: 1200 s of work plus 5 of the 20 s of rest leaves 15 s,
    // and one break has been offered.
    struct Case {
        const char* nom;
        std::optional<V5BienEtre> rythme;
        const char* visible;
        QStringList textes;
    } const cases[] = {
        {"rest", std::nullopt, "repos", {u"20 / 20"_s, u"Démarrer le rythme"_s, u"Regard au loin"_s}},
        {"work",
         V5BienEtre{kDebut, {1200, 20}, std::nullopt},
         "travail",
         {u"PROCHAINE PAUSE"_s, u"20:00"_s, u"puis 20 secondes à regarder au loin"_s,
          u"pause proposée depuis le départ"_s, u"Rythme : 20 min / 20 s"_s}},
        {"break",
         V5BienEtre{Date(kDebut.secondsSinceReference() - 1205), {1200, 20}, std::nullopt},
         "pause",
         {u"PAUSE EN COURS"_s, u"15 s"_s, u"Regardez au loin"_s, u"Passer"_s, u"1"_s}},
    };
    for (const bool sombre : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.nom) + (sombre ? " dark" : " light"));
            seance.setBienEtre(c.rythme);
            bienEtre(sombre);
            // The three state items exist at the same time, and exactly the expected one may be
            // visible.
            for (const char* etat : {"repos", "travail", "pause"})
                EXPECT_EQ(trouverDansLaScene(module, QString::fromLatin1(etat))->isVisible(),
                          std::strcmp(etat, c.visible) == 0);
            const QStringList montres = textesVisibles(module);
            for (const QString& t : c.textes) EXPECT_TRUE(montres.contains(t)) << t.toStdString();
            // At rest nothing ticks.
            EXPECT_EQ(module->findChild<QObject*>(u"cadence"_s)->property("running").toBool(), c.rythme.has_value());
            photo(std::string("bien-etre-") + c.nom + (sombre ? "-dark" : "-light"));
        }
    }
    // The last scene opened is the break in the light theme. The rule belongs to the resting
    // state, hidden there, yet its item still carries its accessible name.
    EXPECT_EQ(qml.evaluate(trouverDansLaScene(module, u"regle_0"_s), u"Accessible.name"_s).toString(),
              u"Travail : 20 min, sans lever les yeux"_s);
    sansAvertissement();
}

TEST_F(SessionModules, EyeRestTicksIntoTheAmberAndEachButtonFiresOnce)
{
    // 1139 of 1200 s leaves 61, one second above the amber limit, so the single tick below crosses
    // it.
    seance.setBienEtre(V5BienEtre{Date(kDebut.secondsSinceReference() - 1139), {1200, 20}, std::nullopt});
    bienEtre();
    EXPECT_EQ(texteDe("restant"), u"1:01"_s);
    EXPECT_EQ(trouverDansLaScene(module, u"restant"_s)->property("color").value<QColor>(), V5HudLooks().forte());
    horloge.advance(std::chrono::seconds(1));
    tic();
    EXPECT_EQ(texteDe("restant"), u"1:00"_s);
    // Resolved for the dark theme, because `bienEtre` opens a dark scene by default.
    const QColor ambre = V5ModuleBienEtreVue::kAmbre.resolved(true);
    EXPECT_EQ(trouverDansLaScene(module, u"restant"_s)->property("color").value<QColor>(), ambre);
    // The search starts from the work bar, so the fill found is that bar's own.
    EXPECT_EQ(trouverDansLaScene(trouverDansLaScene(module, u"barreDeTravail"_s), u"remplissage"_s)
                  ->property("fill")
                  .value<QColor>(),
              ambre);
    cliquer(trouverDansLaScene(module, u"pauseMaintenant"_s));
    cliquer(trouverDansLaScene(module, u"arreter"_s));
    // Start is clicked in the resting state and skip in the break, so the model is switched
    // between clicks. Events are processed each time to let the scene follow before the next
    // button is sought.
    seance.setBienEtre(std::nullopt);
    QCoreApplication::processEvents();
    cliquer(trouverDansLaScene(module, u"demarrer"_s));
    // The clock was moved by 1 s above, so this rhythm is 1206 s old, still inside the break that
    // runs from 1200 to 1220.
    seance.setBienEtre(V5BienEtre{Date(kDebut.secondsSinceReference() - 1205), {1200, 20}, std::nullopt});
    QCoreApplication::processEvents();
    cliquer(trouverDansLaScene(module, u"passer"_s));
    EXPECT_EQ(fenetre->property("appels").toStringList(),
              QStringList({u"pauseMaintenant"_s, u"arreter"_s, u"demarrer"_s, u"repartir"_s}));
    sansAvertissement();
}
