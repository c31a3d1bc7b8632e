// The expanded notch's module shell on the offscreen window: the dock's choice and the header's back control return
// to the list, the desk's button toggles its edit mode, the header's labels reach the controller, and with the shell
// switched off the alert shows in the history column while the drop zone stays the same; the desk's gestures edit the
// composition written to the settings.

#include "HUD/Panel/Views/Notch/V5HudSurface.h"

#include "Defaults/Defaults.h"
#include "HUD/Desk/Views/V5ModeleDuBureau.h"
#include "HUD/Desk/Views/V5ModuleBureauVue.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "V5MotionValues.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A null root gives null, so lookups can be nested: searching for a title inside the header fails
// quietly if the header itself is missing. The search goes depth first and the first match wins,
// which is why a name is looked for under the part of the panel it belongs to.
QQuickItem* trouver(QQuickItem* racine, const QString& nom)
{
    if (!racine) return nullptr;
    if (racine->objectName() == nom) return racine;
    for (QQuickItem* enfant : racine->childItems())
        if (QQuickItem* trouve = trouver(enfant, nom)) return trouve;
    return nullptr;
}

// A missing item counts as not shown, so the result of trouver can be passed straight in.
// Otherwise the item and all its ancestors must be visible and have a size; opacity is not
// considered.
bool montre(QQuickItem* item)
{
    if (!item) return false;
    for (QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->width() <= 0 || i->height() <= 0) return false;
    return true;
}

// Installs the whole surface in a window, as opposed to one module's content, and records what the
// controller would hear. Each callback appends to its list, so the tests check the order and the
// number of calls as well as their values.
class ShellViews : public testing::Test {
protected:
    ShellViews()
    {
        V5MotionValues::instance()->setReduce(true);
        actions.surModule = [this](V5ModuleDeLEncoche m) { modules.append(m); };
        actions.surAction = [this](const QString& e) { etiquettes.append(e); };
        actions.surRetourPossible = [this](bool p) { retours.append(p); };
        // Keeps the action and the files together as one entry; the third argument is not
        // recorded.
        actions.surDestination = [this](V5ActionDeDepot a, const QList<QUrl>& urls, QObject*) {
            destinations.append({a, urls});
        };
    }

    // An empty module leaves moduleCourant unset, which the alert test uses. The returned value
    // can be changed and placed again.
    V5HudSurfaceView valeur(std::optional<V5ModuleDeLEncoche> module)
    {
        V5HudSurfaceView v;
        v.actions = &actions;
        v.presentation.geste = V5HudGeste::ouvert;
        v.tailleRepos = QSizeF(200, 32);
        v.tailleDeploye = QSizeF(700, 420);
        v.hauteurBarre = 32;
        v.moduleCourant = module;
        return v;
    }

    // Places the value before the surface builds its view, so the panel comes up already open on
    // the right module. It returns once the expanded content is there, ready for clicks.
    QQuickItem* installer(const V5HudSurfaceView& v)
    {
        surface.placer(v);
        fenetre.resize(722, 420);
        QQuickItem* vue = surface.installerDans(fenetre, qml.engine());
        EXPECT_TRUE(vue);
        fenetre.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        // The expanded content fades in once the silhouette has grown.
        QQuickItem* deplie = trouver(vue, u"contenuDeplie"_s);
        EXPECT_TRUE(deplie);
        // montre ignores opacity, so the end of the fade has to be awaited separately.
        EXPECT_TRUE(QTest::qWaitFor([deplie] { return deplie && deplie->opacity() == 1.0; }));
        return vue;
    }
    // Clicks the centre of the item through the window. A failed assertion ends this helper, not
    // the calling test.
    void cliquer(QQuickItem* cible)
    {
        ASSERT_TRUE(cible);
        ASSERT_TRUE(montre(cible)) << cible->objectName().toStdString();
        const QPointF centre = cible->mapToScene(QPointF(cible->width() / 2, cible->height() / 2));
        QTest::mouseClick(&fenetre, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    // Searches inside the header, since other parts of the panel may use the same name. Both items
    // must exist: the result is read without a check.
    QString titre(QQuickItem* vue)
    {
        return trouver(trouver(vue, u"enTete"_s), u"titre"_s)->property("text").toString();
    }

    ManualClock horloge;
    QTemporaryDir dossier;
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    V5ActionsDeLEncoche actions;
    V5HudSurface surface{reglages, nullptr, horloge};
    QmlHarness qml;
    // Declared after the surface and the engine, so it goes away before them.
    QQuickWindow fenetre;
    QList<V5ModuleDeLEncoche> modules;
    QStringList etiquettes;
    QList<bool> retours;
    QList<std::pair<V5ActionDeDepot, QList<QUrl>>> destinations;
};

}  // namespace

TEST_F(ShellViews, TheDockAndTheBackControlReturnToTheList)
{
    V5HudSurfaceView v = valeur(V5ModuleDeLEncoche::calendrier);
    v.agendaCalendrier.acces = V5AccesAgenda::accorde;
    v.applicationDuCalendrier = u"Agenda"_s;
    // The identifier e1 is what surOuvrir is given below. The title holds markup on purpose, to
    // check that it is shown as typed. The event starts in 600 s and ends at 4200 s, so it lasts
    // an hour.
    v.agendaCalendrier.evenements = {{u"e1"_s,
                                      u"<b>Dîner</b>"_s,
                                      Date::fromUnix(horloge.wallNow().toUnix() + 600),
                                      Date::fromUnix(horloge.wallNow().toUnix() + 4200),
                                      false,
                                      {},
                                      {}}};
    QQuickItem* vue = installer(v);
    ASSERT_TRUE(vue);
    EXPECT_EQ(titre(vue), u"Calendrier"_s);
    EXPECT_TRUE(montre(trouver(vue, u"actionDuModule"_s)));

    // An event opened: its title as given, no context, no button, a back control.
    surface.rappeler(int(V5ModuleDeLEncoche::calendrier), u"surOuvrir"_s, {u"e1"_s});
    EXPECT_EQ(titre(vue), u"<b>Dîner</b>"_s);
    EXPECT_EQ(trouver(trouver(vue, u"enTete"_s), u"titre"_s)->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_FALSE(montre(trouver(vue, u"actionDuModule"_s)));
    // The controller hears true when there is something to go back from and false once the list is
    // back.
    EXPECT_EQ(retours, QList<bool>{true});
    cliquer(trouver(trouver(vue, u"enTete"_s), u"retour"_s));
    EXPECT_EQ(titre(vue), u"Calendrier"_s);
    EXPECT_EQ(retours, (QList<bool>{true, false}));

    // A dock choice goes back to the list, then the controller hears the module.
    surface.rappeler(int(V5ModuleDeLEncoche::calendrier), u"surOuvrir"_s, {u"e1"_s});
    // The event was opened again just above so that the dock's choice has a detail to leave. That
    // adds one more true and false to retours, checked below.
    cliquer(trouver(trouver(vue, u"dock"_s), u"module-%1"_s.arg(int(V5ModuleDeLEncoche::meteo))));
    EXPECT_EQ(modules, QList<V5ModuleDeLEncoche>{V5ModuleDeLEncoche::meteo});
    // The surface goes back to the list by itself; the test places no new value after the click.
    EXPECT_EQ(surface.etatDeLaSurface().navigation.etape, V5EtapeDeNavigation::liste());
    EXPECT_EQ(retours, (QList<bool>{true, false, true, false}));
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ShellViews, TheHeadersButtonTogglesComposingAndHandsItsLabel)
{
    QQuickItem* vue = installer(valeur(V5ModuleDeLEncoche::tableauDeBord));
    ASSERT_TRUE(vue);
    QQuickItem* bouton = trouver(vue, u"actionDuModule"_s);
    EXPECT_EQ(bouton->property("titre").toString(), u"Composer"_s);
    cliquer(bouton);
    EXPECT_EQ(bouton->property("titre").toString(), u"Terminé"_s);
    EXPECT_TRUE(bouton->property("plein").toBool());
    EXPECT_TRUE(surface.etatDeLaSurface().enComposition);
    cliquer(bouton);
    EXPECT_EQ(bouton->property("titre").toString(), u"Composer"_s);
    // Edit mode counts as something to go back from: entering it reports true and leaving it
    // false.
    EXPECT_EQ(retours, (QList<bool>{true, false}));

    surface.placer(valeur(V5ModuleDeLEncoche::moniteur));
    cliquer(trouver(vue, u"actionDuModule"_s));
    // A single label in the list also shows that the two clicks on the desk's button were handled
    // by the surface and not passed on as actions.
    EXPECT_EQ(etiquettes, QStringList{u"Voir l’Aperçu"_s});
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ShellViews, WithTheShellOffTheAlertIsInTheHistoryColumnAndTheDropZoneIsTheSame)
{
    V5HudAlerte alerte;
    alerte.cause = u"La mémoire est pleine"_s;
    alerte.mesure = u"93\u202F%"_s;
    alerte.severite = V5Status::critical;
    alerte.cle = u"memoire"_s;
    alerte.releveA = horloge.wallNow();
    V5HudSurfaceView v = valeur(std::nullopt);
    v.presentation.alerte = alerte;

    // Switched off before the first placement, so the panel is installed directly with the history
    // column.
    reglages.setBool("orvanel.ui.v5.coquille", false);
    QQuickItem* vue = installer(v);
    ASSERT_TRUE(vue);
    EXPECT_EQ(surface.deplie(), u"pileHistorique"_s);
    QQuickItem* colonne = trouver(vue, u"pileHistorique"_s);
    ASSERT_TRUE(colonne);
    EXPECT_TRUE(montre(trouver(colonne, u"alerte"_s)));

    reglages.setBool("orvanel.ui.v5.coquille", true);
    // Changing the setting is followed by a placement; the window and its view stay the same and
    // only the expanded content is swapped.
    surface.placer(v);
    EXPECT_EQ(surface.deplie(), u"alerteDansLaCoquille"_s);
    EXPECT_TRUE(montre(trouver(vue, u"alerteDansLaCoquille"_s)));

    // A drag over the panel: the same drop zone whatever the switch, its tiles handing the files on.
    QTemporaryDir fichiers;
    const QString chemin = fichiers.filePath(u"rapport.pdf"_s);
    // The temporary QFile closes at the end of the statement and leaves an empty file. The
    // 2'000'000 given below is what the batch declares, not a size read from it.
    QFile(chemin).open(QIODevice::WriteOnly);
    v.presentation.depotEnCours = true;
    v.presentation.lotDepose = {V5FichierDepose{u"rapport.pdf"_s, u"pdf"_s, false, false, 2'000'000}};
    // Indexed by the switch itself: 0 holds the tiles seen with the shell off, 1 those seen with
    // it on.
    QStringList tuiles[2];
    for (const bool active : {true, false}) {
        reglages.setBool("orvanel.ui.v5.coquille", active);
        surface.placer(v);
        EXPECT_EQ(surface.deplie(), u"panneauDeDepot"_s);
        QQuickItem* zone = trouver(vue, u"panneauDeDepot"_s);
        ASSERT_TRUE(montre(zone));
        // Goes down two levels of first children under the grid to reach the tiles, so it depends
        // on that nesting. Children without the tile prefix are skipped.
        for (QQuickItem* tuile : trouver(zone, u"grille"_s)->childItems().first()->childItems().first()->childItems())
            if (tuile->objectName().startsWith(u"tuile-"_s)) tuiles[active].append(tuile->objectName());
    }
    EXPECT_FALSE(tuiles[1].isEmpty());
    EXPECT_EQ(tuiles[0], tuiles[1]);
    // The prefix "tuile-" is six characters long, so "tuile-3" gives 3. That number is both what
    // lacherSur takes and the value of the action reported below.
    const int premiere = tuiles[1].first().mid(6).toInt();
    // A file and a web address are dropped together; the drop is accepted, yet only the local file
    // is handed on.
    EXPECT_TRUE(surface.lacherSur(premiere, {QUrl::fromLocalFile(chemin), QUrl(u"https://exemple.org"_s)}));
    // The files reach the controller later, through the event loop, not during the call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return destinations.size() == 1; }, 30'000));
    EXPECT_EQ(destinations.size(), 1);
    EXPECT_EQ(int(destinations.first().first), premiere);
    EXPECT_EQ(destinations.first().second, QList<QUrl>{QUrl::fromLocalFile(chemin)});
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ShellViews, TheDesksGesturesEditTheCompositionWrittenToTheSettings)
{
    QStringList gestes;
    actions.surMedia = [&gestes](V5MediaGeste g) { gestes.append(u"surMedia:%1"_s.arg(int(g))); };
    actions.surPause = [&gestes] { gestes.append(u"surPause"_s); };
    actions.surMinuteur = [&gestes](std::optional<double> d) {
        // A dash marks the empty optional, which is how a stop is told from a start.
        gestes.append(d ? u"surMinuteur"_s : u"surMinuteur:-"_s);
    };
    actions.surVolume = [&gestes](double v) { gestes.append(u"surVolume:%1"_s.arg(v)); };
    QQuickItem* vue = installer(valeur(V5ModuleDeLEncoche::tableauDeBord));
    ASSERT_TRUE(vue);
    // The loader is kept as well as its item, to check later that the edits did not make it load
    // another one.
    QObject* chargeur = trouver(vue, u"vueDuModule"_s);
    ASSERT_TRUE(chargeur);
    auto* bureau = chargeur->property("item").value<QQuickItem*>();
    ASSERT_TRUE(bureau);
    auto* grille = bureau->property("etat").value<V5ModuleBureauVue*>();
    ASSERT_TRUE(grille);
    EXPECT_EQ(grille->composition(), V5CompositionDuBureau::parDefaut());
    // Looks the slot up afresh on each call, so no pointer to a tile is kept across an edit that
    // might rebuild it.
    const auto cellule = [&](int i) { return trouver(bureau, u"emplacement_%1"_s.arg(i)); };
    // Reads the composition back from the settings, which checks what was written and not what the
    // surface remembers.
    const auto lu = [&] { return V5CompositionDuBureau::lire(reglages); };

    // Outside edit mode a filled tile opens its module; an empty slot asks for edit mode and is designated.
    cliquer(trouver(cellule(1), u"tuile"_s));
    EXPECT_EQ(modules, QList<V5ModuleDeLEncoche>{V5ModuleDeLEncoche::moniteur});
    // Slot 7 is empty in the default composition, and one click on it does two things: it turns
    // edit mode on and makes that slot the target.
    cliquer(trouver(cellule(7), u"vide"_s));
    EXPECT_TRUE(surface.etatDeLaSurface().enComposition);
    EXPECT_TRUE(grille->enComposition());
    EXPECT_EQ(trouver(vue, u"actionDuModule"_s)->property("titre").toString(), u"Terminé"_s);
    EXPECT_EQ(grille->cible(), QVariant(7));

    // A chip fills the designated slot: the surface's composition, the settings and the view agree.
    QQuickItem* puce = trouver(bureau, u"puce_etagere"_s);
    ASSERT_TRUE(QTest::qWaitFor([puce] { return montre(puce); }));  // the gallery is laid out at the next frame
    cliquer(puce);
    EXPECT_EQ(surface.etatDeLaSurface().bureau.emplacements[7], V5WidgetDeBureau::etagere);
    // The edit is written at once, while edit mode is still on.
    EXPECT_EQ(lu(), surface.etatDeLaSurface().bureau);
    EXPECT_EQ(grille->composition(), surface.etatDeLaSurface().bureau);

    // The same view lives on through edits: a slot designated before a removal stays the target.
    cliquer(trouver(cellule(6), u"vide"_s));
    // Slot 6 has just been designated, and removing the widget of slot 0 must not disturb that:
    // the loaded item is the same one and the target is still 6.
    cliquer(trouver(cellule(0), u"retrait"_s));
    EXPECT_FALSE(lu().emplacements[0]);
    EXPECT_EQ(chargeur->property("item").value<QQuickItem*>(), bureau);
    EXPECT_EQ(grille->cible(), QVariant(6));

    // A slot dropped onto another moves it.
    EXPECT_TRUE(grille->deposer({V5CompositionDuBureau::charge(7)}, 0));
    EXPECT_EQ(lu().emplacements[0], V5WidgetDeBureau::etagere);
    EXPECT_FALSE(lu().emplacements[7]);
    EXPECT_EQ(grille->composition(), lu());

    // Done: edit mode ends; the edits stay written.
    cliquer(trouver(vue, u"actionDuModule"_s));
    EXPECT_FALSE(grille->enComposition());
    EXPECT_FALSE(montre(trouver(bureau, u"galerie"_s)));
    EXPECT_TRUE(reglages.contains(V5CompositionDuBureau::kClef));

    // The tiles' commands reach the controller.
    surface.placer([&] {
        V5HudSurfaceView v = valeur(V5ModuleDeLEncoche::tableauDeBord);
        // Gives the sound tile a level to cut; cutting it reaches the controller as a volume of 0.
        v.volume = 0.5;
        return v;
    }());
    // The desk's functions are called by name. View and test share a thread, so each call has
    // finished before the next and the order of gestes is fixed.
    QMetaObject::invokeMethod(bureau, "surMedia", Q_ARG(QString, u"suivant"_s));
    QMetaObject::invokeMethod(bureau, "surPauseMinuteur");
    QMetaObject::invokeMethod(bureau, "surArretMinuteur");
    QMetaObject::invokeMethod(bureau, "surCouperLeSon");
    EXPECT_EQ(gestes, (QStringList{u"surMedia:%1"_s.arg(int(V5MediaGeste::suivant)), u"surPause"_s, u"surMinuteur:-"_s,
                                   u"surVolume:0"_s}));
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ShellViews, ALongTitleIsElidedWithinTheHeaderAndAShortOneKeepsItsContext)
{
    V5HudSurfaceView v = valeur(V5ModuleDeLEncoche::etagere);
    v.agendaCalendrier.acces = V5AccesAgenda::accorde;
    v.agendaCalendrier.evenements = {{u"e1"_s,
                                      QString(u"Réunion de planification "_s).repeated(12),
                                      Date::fromUnix(horloge.wallNow().toUnix() + 600),
                                      Date::fromUnix(horloge.wallNow().toUnix() + 4200),
                                      false,
                                      {},
                                      {}}};
    // One file on the shelf gives the short context "1 fichier", the case where title and context
    // both fit.
    v.fichiers = {{u"/tmp/a.txt"_s, horloge.wallNow()}};
    QQuickItem* vue = installer(v);
    ASSERT_TRUE(vue);
    QQuickItem* enTete = trouver(vue, u"enTete"_s);
    QQuickItem* titre = trouver(enTete, u"titre"_s);
    QQuickItem* contexte = trouver(enTete, u"contexte"_s);
    // Maps the item's right edge into the header's coordinates; the half pixel allows for
    // fractional layout positions.
    const auto finDans = [enTete](QQuickItem* item) {
        return item->mapToItem(enTete, QPointF(item->width(), 0)).x() <= enTete->width() + 0.5;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return montre(contexte); }));
    // Checked before the long title comes, so that the elision seen later is due to that title and
    // not to the layout.
    EXPECT_FALSE(titre->property("truncated").toBool());
    EXPECT_FALSE(contexte->property("truncated").toBool());
    EXPECT_EQ(contexte->property("text").toString(), u"1 fichier"_s);

    v.moduleCourant = V5ModuleDeLEncoche::calendrier;
    // The header's items found earlier are used again after this placement: the header stays and
    // its texts change.
    surface.placer(v);
    surface.rappeler(int(V5ModuleDeLEncoche::calendrier), u"surOuvrir"_s, {u"e1"_s});
    // Elided at the row's end once laid out, still taking most of the row.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return titre->property("truncated").toBool() && titre->width() > enTete->width() / 2; }));
    EXPECT_TRUE(finDans(titre));
    EXPECT_TRUE(montre(trouver(enTete, u"retour"_s)));
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}
