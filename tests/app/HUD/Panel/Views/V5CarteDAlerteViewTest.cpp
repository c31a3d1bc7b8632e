// The alert card, its signal, the history column and the countdown face on the offscreen window: every button hands
// the controller its exact label or request once, the column follows the alert and the removed modules, and the
// face moves on with the clock's ticks.

#include "HUD/Panel/Views/Notch/V5HudSurface.h"

#include "Defaults/Defaults.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "V5MotionValues.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Searches depth first, the root included, and gives the first item with that name or null. It
// walks the visual children, so delegates made by a repeater are found too. Where two items share
// a name, the earlier one wins.
QQuickItem* trouver(QQuickItem* racine, const QString& nom)
{
    if (racine->objectName() == nom) return racine;
    for (QQuickItem* enfant : racine->childItems())
        if (QQuickItem* trouve = trouver(enfant, nom)) return trouve;
    return nullptr;
}

// Visible alone is not enough: an item inside a collapsed parent still counts as visible. Each
// ancestor up to the root must therefore have a width and a height as well. For null the loop
// never runs and the answer is true, which is why cliquer checks the pointer first.
bool montre(QQuickItem* item)
{
    for (QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->width() <= 0 || i->height() <= 0) return false;
    return true;
}

class AlertAndTimerViews : public testing::Test {
protected:
    AlertAndTimerViews()
    {
        // Motion is reduced before any view exists, so that checks made right after a change do
        // not meet a half-run animation. The object is shared by the whole process, not owned by
        // this fixture.
        V5MotionValues::instance()->setReduce(true);
        actions.surAction = [this](const QString& etiquette) { etiquettes.append(etiquette); };
        // An empty optional is a request of its own, sent by the stop button and by the one that
        // closes a finished countdown; a number starts a countdown of that many seconds.
        actions.surMinuteur = [this](std::optional<double> s) { minuteurs.append(s); };
        actions.surRallongeDuMinuteur = [this](double s) { rallonges.append(s); };
        actions.surPause = [this] { ++pauses; };
    }

    V5HudSurfaceView valeur()
    {
        V5HudSurfaceView v;
        // The value carries a bare pointer to the fixture's own callbacks, so it must not be used
        // after the fixture is gone.
        v.actions = &actions;
        v.presentation.geste = V5HudGeste::ouvert;
        v.presentation.etiquetteDIgnorer = u"Ignorer 1 h"_s;
        v.tailleRepos = QSizeF(200, 32);
        v.tailleDeploye = QSizeF(640, 420);
        // The title is the one the key memoire stands for, so the alert's dial takes its fraction
        // of 0.9 from here.
        v.vitaux = {{u"Mémoire"_s, u"7,5"_s, u"Go"_s, 0.9, V5Status::warning, V5Icon::measureMemory}};
        return v;
    }
    V5HudAlerte alerte()
    {
        V5HudAlerte a;
        a.cause = u"La mémoire est pleine"_s;
        a.mesure = u"93\u202F%"_s;
        a.fraicheur = u"à l’instant"_s;
        a.severite = V5Status::critical;
        a.cle = u"memoire"_s;
        // The reading is dated by the fixture's clock, so its age is 0 until a test moves that
        // clock.
        a.releveA = horloge.wallNow();
        a.autres = {u"Disque"_s};
        return a;
    }

    QQuickItem* montrer(const QByteArray& source)
    {
        QQmlComponent composant(&qml.engine());
        // The fragment is wrapped in an item that holds the surface, which lets each test write
        // parent.surface in its own text.
        composant.setData("import QtQuick\nimport Orvanel\nItem {\n width: 640\n height: 420\n required property "
                          "V5HudSurface surface\n" +
                              source + "\n}\n",
                          QUrl(u"scene.qml"_s));
        // A required property has to be given at creation; set afterwards, it would come too late
        // and the creation would fail.
        QObject* objet = composant.createWithInitialProperties({{u"surface"_s, QVariant::fromValue(&surface)}});
        // ASSERT needs a function that returns nothing, so a failure is recorded here and null
        // goes back for the caller to assert on.
        EXPECT_TRUE(objet) << composant.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(objet);
        if (!item) return nullptr;
        // The two parents do different work: the first makes the window own the scene and delete
        // it, the second puts it in the window's visual tree so that it is laid out and drawn.
        item->setParent(&fenetre);
        item->setParentItem(fenetre.contentItem());
        fenetre.resize(640, 420);
        fenetre.show();
        // Clicks are sent to the window itself, so it has to be on screen before the scene is
        // handed back.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        return item;
    }
    void cliquer(QQuickItem* cible)
    {
        ASSERT_TRUE(cible);
        // A click aimed at a hidden item would land on whatever lies at that point, so the target
        // must be shown first.
        ASSERT_TRUE(montre(cible)) << cible->objectName().toStdString();
        // The click goes to the window at the item's centre in scene coordinates, as a real one
        // would, and not straight to the item's handler.
        const QPointF centre = cible->mapToScene(QPointF(cible->width() / 2, cible->height() / 2));
        QTest::mouseClick(&fenetre, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    ManualClock horloge;
    QTemporaryDir dossier;
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    V5ActionsDeLEncoche actions;
    // The surface takes the settings and the clock, so both are declared above it and outlive it.
    V5HudSurface surface{reglages, nullptr, horloge};
    QmlHarness qml;
    // Declared after the engine and the surface, the window goes first on destruction and takes
    // its scene along while both still exist.
    QQuickWindow fenetre;
    QStringList etiquettes;
    QList<std::optional<double>> minuteurs;
    QList<double> rallonges;
    int pauses = 0;
};

}  // namespace

TEST_F(AlertAndTimerViews, EachAlertButtonHandsItsExactLabelOnce)
{
    V5HudSurfaceView v = valeur();
    v.presentation.alerte = alerte();
    // The value is placed before the scene is built, so the card's first evaluation already finds
    // the alert.
    surface.placer(v);
    QQuickItem* scene = montrer("V5CarteDAlerte { objectName: \"carte\"; width: 600; height: 108\n"
                                " surface: parent.surface }");
    ASSERT_TRUE(scene);
    QQuickItem* carte = trouver(scene, u"carte"_s);
    EXPECT_EQ(trouver(carte, u"cause"_s)->property("text").toString(), u"La mémoire est pleine"_s);
    EXPECT_EQ(trouver(carte, u"autres"_s)->property("text").toString(), u"+\u202F1 autre"_s);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(trouver(carte, u"autres"_s))->text(QAccessible::Name),
              u"Aussi en alerte : Disque"_s);
    for (const QString& texte : {u"cause"_s, u"mesure"_s, u"autres"_s})
        EXPECT_EQ(trouver(carte, texte)->property("textFormat").toInt(), int(Qt::PlainText)) << texte.toStdString();
    // The key leads to the memory vital at 0.9, and the opening is 0.75 of a turn, so the arc ends
    // at 0.675.
    EXPECT_DOUBLE_EQ(trouver(carte, u"arcDAlerte"_s)->property("arc").toDouble(), 0.75 * 0.9);
    const QStringList attendues{u"Examiner"_s, u"Ignorer 1 h"_s, u"\u2026"_s};
    // Each button's object name ends in its label, so finding it already proves the text.
    // Comparing whole lists afterwards proves the order and that no label was sent twice.
    for (const QString& etiquette : attendues) cliquer(trouver(carte, u"bouton:"_s + etiquette));
    EXPECT_EQ(etiquettes, attendues);
    EXPECT_TRUE(trouver(carte, u"bouton:Examiner"_s)->property("estClef").toBool());
    EXPECT_FALSE(trouver(carte, u"bouton:Ignorer 1 h"_s)->property("estClef").toBool());

    // Without others the count goes.
    V5HudSurfaceView seule = v;
    // Only the copy loses its others; the first value is placed again further down with them
    // intact.
    seule.presentation.alerte->autres.clear();
    surface.placer(seule);
    EXPECT_FALSE(trouver(carte, u"autres"_s)->isVisible());

    // The dot turns old once ten seconds have passed, at the next evaluation.
    QQuickItem* point = trouver(carte, u"pointDeFraicheur"_s);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(point)->text(QAccessible::Name), u"Mesure fraîche"_s);
    horloge.advance(std::chrono::seconds(10));
    // The same value is placed again, so nothing but the clock has changed. The age is now exactly
    // 10 s, the first that counts as old.
    surface.placer(v);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(point)->text(QAccessible::Name), u"Mesure ancienne"_s);

    // At rest there is no button, and the row keeps its top margin.
    v.presentation.alerte.reset();
    v.presentation.geste = V5HudGeste::repos;
    surface.placer(v);
    EXPECT_EQ(trouver(carte, u"boutons"_s)->height(), 8);
    // A failing QML binding only logs a warning and lets the test go on, so the collected warnings
    // are checked at the end.
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(AlertAndTimerViews, TheSignalAsksForTheAlertAndHidesWithoutOne)
{
    V5HudSurfaceView v = valeur();
    // The flag is set with no alert behind it, and the signal has to stay hidden on the flag
    // alone.
    v.presentation.alerteDiscrete = true;
    surface.placer(v);
    QQuickItem* scene = montrer("V5SignalDAlerte { objectName: \"signal\"; surface: parent.surface }");
    ASSERT_TRUE(scene);
    QQuickItem* signal = trouver(scene, u"signal"_s);
    EXPECT_FALSE(signal->isVisible());

    v.presentation.alerte = alerte();
    surface.placer(v);
    ASSERT_TRUE(signal->isVisible());
    EXPECT_GE(signal->height(), 24);
    cliquer(signal);
    // The request sent differs from the words read aloud: the controller gets this exact label,
    // while the accessible name says Afficher.
    EXPECT_EQ(etiquettes, QStringList{u"Voir l’alerte"_s});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(signal)->text(QAccessible::Name),
              u"Alerte : La mémoire est pleine. Afficher l’alerte"_s);
}

TEST_F(AlertAndTimerViews, TheColumnFollowsTheAlertAndTheRemovedModules)
{
    V5HudSurfaceView v = valeur();
    surface.placer(v);
    QQuickItem* scene = montrer("V5ColonneDeCartes { objectName: \"colonne\"; width: 600; surface: parent.surface }");
    ASSERT_TRUE(scene);
    QQuickItem* colonne = trouver(scene, u"colonne"_s);
    // The alert card is already in the tree and merely not shown, so the later checks can find it
    // by name in the same column.
    EXPECT_FALSE(montre(trouver(colonne, u"alerte"_s)));
    // The computer card is taller than the row's 184: the row takes the card's height.
    EXPECT_EQ(trouver(colonne, u"rangeeMacEtMedia"_s)->height(),
              std::max(184.0, trouver(colonne, u"rangeeMacEtMedia"_s)->childItems().first()->height()));
    EXPECT_GE(trouver(colonne, u"rangeeMacEtMedia"_s)->height(), 184);
    // 70 is the strip's height with no file on the shelf; with two files, further down, it becomes
    // 96.
    EXPECT_EQ(trouver(colonne, u"carteFichiers"_s)->height(), 70);
    EXPECT_EQ(trouver(colonne, u"bandeDuMinuteur"_s)->height(), 62);
    EXPECT_FALSE(trouver(colonne, u"carteMedia"_s)->isVisible());

    v.presentation.fichiersPoses = 2;
    v.media = V5Media{};
    v.media->titre = u"<b>Titre</b>"_s;
    // The countdown starts at the fixture's clock, which does not move in this test, so it is
    // still running at every later check.
    v.minuteur = V5Minuteur::demarrer(300, horloge.wallNow());
    surface.placer(v);
    EXPECT_EQ(trouver(colonne, u"carteFichiers"_s)->height(), 96);
    EXPECT_TRUE(montre(trouver(colonne, u"carteMedia"_s)));
    // A running countdown's dial does not fit 62: the band grows to it, the dial uncut.
    EXPECT_GE(trouver(colonne, u"bandeDuMinuteur"_s)->height(), 156 + 24);

    // The list names the modules to leave out, not those to keep: the countdown's band goes
    // although the countdown still runs, and the files stay.
    v.presentation.modules = V5ChoixDesModules({V5ModuleDeLEncoche::minuteur});
    surface.placer(v);
    EXPECT_FALSE(trouver(colonne, u"bandeDuMinuteur"_s)->isVisible());
    EXPECT_TRUE(trouver(colonne, u"carteFichiers"_s)->isVisible());

    // A held-back alert keeps the column; a shown one replaces it, 108 high.
    v.presentation.alerte = alerte();
    v.presentation.alerteDiscrete = true;
    surface.placer(v);
    EXPECT_TRUE(montre(trouver(colonne, u"rangeeMacEtMedia"_s)));
    // Only this flag changes between the two checks, so the swap of column and card rests on it
    // alone.
    v.presentation.alerteDiscrete = false;
    surface.placer(v);
    EXPECT_TRUE(montre(trouver(colonne, u"alerte"_s)));
    EXPECT_EQ(trouver(colonne, u"alerte"_s)->height(), 108);
    EXPECT_FALSE(trouver(colonne, u"rangeeMacEtMedia"_s)->isVisible());
    EXPECT_FALSE(trouver(colonne, u"carteFichiers"_s)->isVisible());
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(AlertAndTimerViews, TheChipsSendTheirRequests)
{
    V5HudSurfaceView v = valeur();
    surface.placer(v);
    QQuickItem* scene = montrer("V5FaceDuMinuteur { objectName: \"face\"; width: 600; height: 180\n"
                                " surface: parent.surface }");
    ASSERT_TRUE(scene);
    QQuickItem* face = trouver(scene, u"face"_s);
    // The names carry the duration in seconds, and arg writes a whole double without decimals,
    // giving preselection:300. The default durations are thus 5, 10 and 25 minutes.
    for (const double d : V5MinuteurDurees::parDefaut.valeurs()) cliquer(trouver(face, u"preselection:%1"_s.arg(d)));
    EXPECT_EQ(minuteurs, (QList<std::optional<double>>{300, 600, 1500}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(trouver(face, u"preselection:300"_s))->text(QAccessible::Name),
              u"Lancer un minuteur de 5 min"_s);

    // Cleared so that the later comparisons see the stop requests only, without the three starts.
    minuteurs.clear();
    v.minuteur = V5Minuteur::demarrer(1500, horloge.wallNow());
    surface.placer(v);
    ASSERT_TRUE(montre(trouver(face, u"minuteurEnCours"_s)));
    for (const double a : {60, 300, 600}) cliquer(trouver(face, u"rallonge:%1"_s.arg(a)));
    EXPECT_EQ(rallonges, (QList<double>{60, 300, 600}));
    cliquer(trouver(face, u"pause"_s));
    EXPECT_EQ(pauses, 1);
    // Pause and stop reach callbacks that merely take note, so the countdown placed above goes on
    // running. The face still reads 25:00 afterwards for that reason.
    cliquer(trouver(face, u"arret"_s));
    EXPECT_EQ(minuteurs, (QList<std::optional<double>>{std::nullopt}));

    // The face moves on with the clock, and finishes at the deadline.
    QQuickItem* restant = trouver(face, u"restant"_s);
    EXPECT_EQ(restant->property("text").toString(), u"25:00"_s);
    horloge.advance(std::chrono::seconds(1));
    // The clock has moved but the face catches up on its own tick, in the event loop, so the test
    // waits for the text. The 30 seconds are a ceiling; the wait ends as soon as the text is
    // there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return restant->property("text").toString() == u"24:59"_s; }, 30'000));
    EXPECT_EQ(restant->property("text").toString(), u"24:59"_s);
    // 1 + 1499 makes 1500 s, exactly the countdown's length, so the deadline itself already counts
    // as finished.
    horloge.advance(std::chrono::seconds(1499));
    ASSERT_TRUE(QTest::qWaitFor([&] { return montre(trouver(face, u"minuteurTermine"_s)); }, 30'000));
    EXPECT_FALSE(trouver(face, u"minuteurEnCours"_s)->isVisible());
    cliquer(trouver(face, u"daccord"_s));
    // Closing the finished countdown sends the same empty request as stopping it, hence two empty
    // entries.
    EXPECT_EQ(minuteurs, (QList<std::optional<double>>{std::nullopt, std::nullopt}));
    // These totals are taken again at the end to show that the later clicks and ticks set off no
    // second extension or pause.
    EXPECT_EQ(rallonges.size(), 3);
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(AlertAndTimerViews, TheShellSwitchDropsTheTitleAndMovesTheSpacer)
{
    for (const bool coquille : {true, false}) {
        // The switch is written before the value is placed and the scene built, so each round
        // starts with its setting in force.
        reglages.setBool("orvanel.ui.v5.coquille", coquille);
        surface.placer(valeur());
        QQuickItem* scene = montrer("V5FaceDuMinuteur { objectName: \"face\"; width: 600; height: 62\n"
                                    " surface: parent.surface }");
        ASSERT_TRUE(scene);
        EXPECT_EQ(trouver(scene, u"titreDuMinuteur"_s)->isVisible(), !coquille);
        EXPECT_EQ(trouver(scene, u"espaceDeTete"_s)->isVisible(), !coquille);
        // The two spacers trade places: with the shell on, the one at the head goes along with the
        // title and the one at the end appears; with it off, the reverse.
        EXPECT_EQ(trouver(scene, u"espaceDeFin"_s)->isVisible(), coquille);
        // The window would otherwise keep this scene until the end, and the second round's would
        // lie on top of it. Deleting it also takes it off the window's list of children, so it is
        // not deleted twice.
        delete scene;
    }
}
