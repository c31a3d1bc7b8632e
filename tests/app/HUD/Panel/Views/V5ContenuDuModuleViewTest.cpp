// The module content drawn on the offscreen window: the media module's empty state and its one button, the focus
// module's three views and the countdown's faces moving on with the clock's ticks, the timer module at rest,
// running and finished, and a tour leaving every module for the next without a warning.

#include "HUD/Panel/Views/Notch/V5HudSurface.h"

#include "Defaults/Defaults.h"
#include "Desktop/ApplicationLauncher.h"
#include "HUD/Media/Views/V5MediaLooks.h"
#include "HUD/Owl/V5AtelierDeTexte.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "V5MotionValues.h"

#include <QFile>
#include <QMimeData>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Depth-first search through the visual children, root included, in childItems order: the first
// item with the name wins, so a name used twice gives the earlier one. The root's own name is read
// before anything else, so racine must not be null. Null means that no item carries the name,
// which the tests also use to check that a view has left the tree.
QQuickItem* trouver(QQuickItem* racine, const QString& nom)
{
    if (racine->objectName() == nom) return racine;
    for (QQuickItem* enfant : racine->childItems())
        if (QQuickItem* trouve = trouver(enfant, nom)) return trouve;
    return nullptr;
}

// Climbs from the item to the root of the scene, and one hidden or zero-sized ancestor is enough
// to answer false. Opacity and clipping are not looked at, so a fully transparent item still
// counts as shown.
bool montre(QQuickItem* item)
{
    for (QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->width() <= 0 || i->height() <= 0) return false;
    return true;
}

// The text must match whole, not in part. An item without a text property reads as an empty
// string. A hidden item's children are still visited, but they cannot match, because montre climbs
// back through that same hidden ancestor.
bool afficheLeTexte(QQuickItem* racine, const QString& texte)
{
    if (montre(racine) && racine->property("text").toString() == texte) return true;
    for (QQuickItem* enfant : racine->childItems())
        if (afficheLeTexte(enfant, texte)) return true;
    return false;
}

// Stands in for the desktop's launcher: it starts nothing and keeps the identifiers asked for, so
// a test can compare them in order.
class LanceurEnregistre final : public ApplicationLauncher {
public:
    QStringList demandes;
    // The second argument is dropped, and true tells the caller that the opening worked.
    bool openWith(const QString& identifier, const QStringList&) override
    {
        demandes.append(identifier);
        return true;
    }
    // The desktop's entry standing for an identifier; an installed music player by default.
    std::optional<ApplicationChoice> entree = ApplicationChoice{u"mpv.desktop"_s, u"Lecteur multimédia mpv"_s};
    // The identifier is ignored: every lookup gets the same entry until a test changes entree.
    std::optional<ApplicationChoice> entryFor(const QString&) override { return entree; }
    std::vector<ApplicationChoice> applicationsFor(const QString&) override { return {}; }
    // Refuses and records nothing, so a button that went through launch instead of openWith would
    // leave demandes empty.
    bool launch(const QString&, const QStringList&) override { return false; }
};

// Draws one module's content at a time in a single window. The state goes in through
// surface.placer, time moves when a test advances horloge, and the clicks come back through the
// callbacks in actions.
class ModuleContentViews : public testing::Test {
protected:
    ModuleContentViews()
    {
        // Set before any scene is built, on the shared instance that the views read their motion
        // from.
        V5MotionValues::instance()->setReduce(true);
        surface.setLanceur(lanceur);
        // An empty optional is recorded like a duration, so a request to stop the timer would show
        // in the list too.
        actions.surMinuteur = [this](std::optional<double> s) { minuteurs.append(s); };
    }

    // Builds a fresh open-notch value on each call, with no media, timer or session, so a test
    // adds just what it needs. The value points at the fixture's actions and does not own them.
    V5HudSurfaceView valeur()
    {
        V5HudSurfaceView v;
        v.actions = &actions;
        v.presentation.geste = V5HudGeste::ouvert;
        v.tailleRepos = QSizeF(200, 32);
        v.tailleDeploye = QSizeF(640, 420);
        return v;
    }

    // Builds a small scene around V5ContenuDuModule and puts it in the window. The module is a
    // property of the scene's root, so a test can switch modules later by setting it there.
    // Returns null after a recorded failure if the QML does not give an item, hence the
    // ASSERT_TRUE(scene) in the callers.
    QQuickItem* montrer(V5ModuleDeLEncoche module)
    {
        QQmlComponent composant(&qml.engine());
        composant.setData("import QtQuick\nimport Orvanel\nItem {\n width: 600\n height: 236\n required property "
                          "V5HudSurface surface\n required property int module\n V5ContenuDuModule { objectName: "
                          "\"contenu\"; anchors.fill: parent; surface: parent.surface; module: parent.module }\n}\n",
                          QUrl(u"scene.qml"_s));
        // Both properties are declared required, so they have to be given at creation; setting
        // them afterwards would be too late and the creation would fail.
        QObject* objet = composant.createWithInitialProperties(
            {{u"surface"_s, QVariant::fromValue(&surface)}, {u"module"_s, int(module)}});
        EXPECT_TRUE(objet) << composant.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(objet);
        if (!item) return nullptr;
        // The two parents do different jobs: the QObject parent makes the window delete the scene,
        // while the parent item puts it in the visual tree, without which it would be neither
        // drawn nor clickable.
        item->setParent(&fenetre);
        item->setParentItem(fenetre.contentItem());
        fenetre.resize(600, 236);
        fenetre.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        return item;
    }
    // Sends a real click to the item's centre through the window, so an item lying over that point
    // would receive it instead. The assertions leave this helper alone, not the test that called
    // it: after a failure here the test runs on.
    void cliquer(QQuickItem* cible)
    {
        ASSERT_TRUE(cible);
        ASSERT_TRUE(montre(cible)) << cible->objectName().toStdString();
        const QPointF centre = cible->mapToScene(QPointF(cible->width() / 2, cible->height() / 2));
        QTest::mouseClick(&fenetre, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    ManualClock horloge;
    QTemporaryDir dossier;
    // The settings live in the test's temporary folder, so dossier has to be declared, and so
    // built, before them.
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    V5ActionsDeLEncoche actions;
    LanceurEnregistre lanceur;
    V5HudSurface surface{reglages, nullptr, horloge};
    QmlHarness qml;
    // Declared after the surface and the QML engine, so it is destroyed before them, along with
    // the scenes it owns, while what those scenes are bound to still exists.
    QQuickWindow fenetre;
    QList<std::optional<double>> minuteurs;
};

}  // namespace

TEST_F(ModuleContentViews, NothingPlayingShowsTheEmptyStateWhoseOneButtonOpensTheMusicPlayer)
{
    surface.placer(valeur());
    QQuickItem* scene = montrer(V5ModuleDeLEncoche::medias);
    ASSERT_TRUE(scene);
    QQuickItem* vide = trouver(scene, u"rienNeJoue"_s);
    ASSERT_TRUE(vide);
    ASSERT_TRUE(montre(vide));
    EXPECT_TRUE(afficheLeTexte(vide, u"Rien ne joue."_s));
    EXPECT_TRUE(afficheLeTexte(vide, u"Musique"_s));
    QQuickItem* gestes = trouver(vide, u"gestes"_s);
    ASSERT_TRUE(gestes);
    // What gets recorded is the identifier passed to openWith, not the desktop entry that entryFor
    // answers with.
    cliquer(trouver(vide, u"geste_musique"_s));
    EXPECT_EQ(lanceur.demandes, QStringList{u"com.apple.Music"_s});

    // A track starting replaces it with the player at the next placement.
    V5HudSurfaceView v = valeur();
    v.media = V5Media{};
    v.media->titre = u"Titre"_s;
    surface.placer(v);
    // The scene was not built again: the same content followed the placement, and the empty state
    // is gone from the tree, not merely hidden.
    EXPECT_FALSE(trouver(scene, u"rienNeJoue"_s));
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ModuleContentViews, TheTimerModuleAtRestRunningAndFinished)
{
    surface.placer(valeur());
    QQuickItem* scene = montrer(V5ModuleDeLEncoche::minuteur);
    ASSERT_TRUE(scene);
    QQuickItem* module = trouver(scene, u"moduleMinuteur"_s);
    ASSERT_TRUE(module);
    cliquer(trouver(module, u"preselection:300"_s));
    // The preset only reports its 300 seconds. Nothing starts here, since the fixture's handler
    // just records the value; the running timer below comes from a placement.
    EXPECT_EQ(minuteurs, (QList<std::optional<double>>{300}));

    V5HudSurfaceView v = valeur();
    v.minuteur = V5Minuteur::demarrer(2, horloge.wallNow());
    surface.placer(v);
    ASSERT_TRUE(montre(trouver(module, u"minuteurEnCours"_s)));
    EXPECT_EQ(trouver(module, u"restant"_s)->property("text").toString(), u"0:02"_s);
    horloge.advance(std::chrono::seconds(1));
    // The clock has moved, but the label follows through the event loop, which the wait keeps
    // turning. The 30 seconds are real time and merely bound a failure. Of the 2 seconds, 1 is
    // left, hence 0:01.
    ASSERT_TRUE(QTest::qWaitFor([&] { return trouver(module, u"restant"_s)->property("text").toString() == u"0:01"_s; },
                                30'000));
    EXPECT_EQ(trouver(module, u"restant"_s)->property("text").toString(), u"0:01"_s);
    horloge.advance(std::chrono::seconds(1));
    // The second advance uses up the 2 seconds, and the finished face must come without another
    // placement.
    ASSERT_TRUE(QTest::qWaitFor([&] { return montre(trouver(module, u"minuteurTermine"_s)); }, 30'000));
    EXPECT_FALSE(trouver(module, u"minuteurEnCours"_s)->isVisible());
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ModuleContentViews, TheFocusModuleShowsTheSessionTheStartOrTheCountdownTurningFinishedAtItsTick)
{
    V5HudSurfaceView v = valeur();
    surface.placer(v);
    QQuickItem* scene = montrer(V5ModuleDeLEncoche::concentration);
    ASSERT_TRUE(scene);
    EXPECT_TRUE(montre(trouver(scene, u"departDeConcentration"_s)));

    v.pomodoro = V5Pomodoro{horloge.wallNow(), {}, std::nullopt};
    // The session and a countdown are placed together, and the session's face is the one expected.
    v.minuteur = V5Minuteur::demarrer(600, horloge.wallNow());
    surface.placer(v);
    EXPECT_TRUE(montre(trouver(scene, u"seanceEnCours"_s)));
    EXPECT_FALSE(trouver(scene, u"departDeConcentration"_s));

    v.pomodoro.reset();
    // A length of 1.5 s puts the end between two ticks. At 1.000 s the tick finds 0.5 s left, at
    // 1.999 s the end is past but no tick has come, and at 2.000 s the tick turns the face to
    // finished.
    v.minuteur = V5Minuteur::demarrer(1.5, horloge.wallNow());
    surface.placer(v);
    QQuickItem* face = trouver(scene, u"faceDuMinuteur"_s);
    ASSERT_TRUE(face);
    EXPECT_TRUE(montre(trouver(face, u"minuteurEnCours"_s)));
    horloge.advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface.faceDeConcentrationVue() == u"enCours"_s; }, 30'000));
    EXPECT_EQ(surface.faceDeConcentrationVue(), u"enCours"_s);
    // The end passed half a second ago, but no tick has come since: the running face stays until the next one.
    horloge.advance(std::chrono::milliseconds(999));
    EXPECT_EQ(trouver(scene, u"faceDeConcentration"_s)->property("face").toString(), u"enCours"_s);
    horloge.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return trouver(scene, u"faceDeConcentration"_s)->property("face").toString() == u"termine"_s; }, 30'000));
    EXPECT_EQ(trouver(scene, u"faceDeConcentration"_s)->property("face").toString(), u"termine"_s);
    // The face property is just a name; this checks that the finished view itself is on screen.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return montre(trouver(trouver(scene, u"faceDuMinuteur"_s), u"minuteurTermine"_s)); }, 30'000));
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

// Going from each module to the next, with the focus module on each of its faces: the view being left never reads
// the members of the one coming, which have none of its own.
TEST_F(ModuleContentViews, LeavingEveryModuleForTheNextPrintsNoWarning)
{
    struct Etat {
        const char* nom;
        bool seance;
        std::optional<double> minuteur;
    };
    // One row for each face of the focus module: neither value set gives the start, a session with
    // its timer gives the session, and a timer alone gives the countdown.
    const Etat etats[] = {{"start", false, std::nullopt}, {"session", true, 600.0}, {"countdown", false, 600.0}};
    for (const Etat& etat : etats) {
        SCOPED_TRACE(etat.nom);
        V5HudSurfaceView v = valeur();
        if (etat.seance) v.pomodoro = V5Pomodoro{horloge.wallNow(), {}, std::nullopt};
        if (etat.minuteur) v.minuteur = V5Minuteur::demarrer(*etat.minuteur, horloge.wallNow());
        surface.placer(v);
        QQuickItem* scene = montrer(V5ModuleDeLEncoche::tableauDeBord);
        ASSERT_TRUE(scene);
        QQuickItem* contenu = trouver(scene, u"contenu"_s);
        // After one pass through all the modules, the focus module comes round again and is left
        // directly for the weather.
        std::vector<V5ModuleDeLEncoche> tour(V5ModulesDeLEncoche::tous.begin(), V5ModulesDeLEncoche::tous.end());
        tour.push_back(V5ModuleDeLEncoche::concentration);
        tour.push_back(V5ModuleDeLEncoche::meteo);  // the way the fault was first seen
        for (const V5ModuleDeLEncoche module : tour) {
            scene->setProperty("module", int(module));
            // The picture is thrown away. Grabbing it forces a frame, so each module is really
            // laid out and drawn before the next one replaces it.
            fenetre.grabWindow();
            // The view on screen must be the one the surface names for that module.
            EXPECT_EQ(contenu->property("vue").toString(), surface.contenuDe(int(module)).value(u"vue"_s).toString())
                << V5ModulesDeLEncoche::rawValue(module).toStdString();
        }
        EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
        // Deleted at once rather than with the window, otherwise this scene would stay beside the
        // next state's scene and go on following the surface.
        delete scene;
    }
}

namespace {

// A file drag over the window's point, then its drop there.
bool lacher(QQuickWindow& fenetre, const QPoint& point, const QList<QUrl>& urls)
{
    // The three events just point at this data. sendEvent returns after delivery, so a local
    // object lives long enough.
    QMimeData donnees;
    donnees.setUrls(urls);
    // The enter and the move have to come before the drop: Qt Quick gives a drop to the items that
    // took the drag beforehand.
    QDragEnterEvent entre(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&fenetre, &entre);
    QDragMoveEvent bouge(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&fenetre, &bouge);
    QDropEvent lache(QPointF(point), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&fenetre, &lache);
    return lache.isAccepted();
}

QPoint centreDe(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

}  // namespace

TEST_F(ModuleContentViews, TheOwlModulesThreeEntriesSetTheSourceAndOpenTheTextWindow)
{
    V5AtelierDeTexte& atelier = V5AtelierDeTexte::partage();
    // The atelier is shared beyond this fixture, so its source is cleared here and again at the
    // end, to neither inherit a text nor leave one to another test.
    atelier.setMatiere(V5MatiereDeLaChouette::aucune());
    int fenetres = 0;
    // The callbacks below capture these locals by reference and read them at call time, so
    // changing pressePapiers or choisi between two clicks changes the next answer.
    std::optional<QString> pressePapiers = u"Le chat dort."_s;
    std::optional<std::filesystem::path> choisi;
    QStringList demandes;
    actions.surFenetreDeTexte = [&] { ++fenetres; };
    actions.lirePressePapiers = [&] { return pressePapiers; };
    actions.choisirUnDocument = [&](const OpenFileRequest& demande, FileChooser::Handler fin) {
        demandes << demande.title;
        // Answers on the spot, inside the click; while choisi is empty the answer is a cancel.
        fin(choisi);
    };
    surface.placer(valeur());
    QQuickItem* scene = montrer(V5ModuleDeLEncoche::chouette);
    ASSERT_TRUE(scene);

    // The clipboard's text becomes the source; a clipboard without text leaves it and still opens the window.
    cliquer(trouver(scene, u"coller"_s));
    EXPECT_EQ(atelier.matiere(), V5MatiereDeLaChouette::deTexte(u"Le chat dort."_s));
    EXPECT_EQ(fenetres, 1);
    pressePapiers.reset();
    cliquer(trouver(scene, u"coller"_s));
    EXPECT_EQ(atelier.matiere(), V5MatiereDeLaChouette::deTexte(u"Le chat dort."_s));
    EXPECT_EQ(fenetres, 2);
    EXPECT_TRUE(afficheLeTexte(scene, u"Reprendre le texte"_s));

    // The drop zone asks the controller's chooser: a cancel changes nothing, a chosen document becomes the source.
    cliquer(trouver(scene, u"cible"_s));
    EXPECT_EQ(demandes, QStringList{u"Choisir un document à lire"_s});
    EXPECT_EQ(fenetres, 2);
    const QString rapport = dossier.filePath(u"rapport.txt"_s);
    QFile fichier(rapport);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("Un rapport.");
    fichier.close();
    // From here the same chooser callback answers with this path instead of a cancel.
    choisi = rapport.toStdString();
    cliquer(trouver(scene, u"cible"_s));
    EXPECT_EQ(atelier.matiere(), V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(rapport)));
    EXPECT_EQ(fenetres, 3);

    // A document dropped on the zone: its first file.
    const QUrl notes = QUrl::fromLocalFile(u"/tmp/notes.docx"_s);
    // The report is already the source at this point, so taking the last file instead of the first
    // would leave the source unchanged and fail the next check.
    EXPECT_TRUE(lacher(fenetre, centreDe(trouver(scene, u"cible"_s)), {notes, QUrl::fromLocalFile(rapport)}));
    EXPECT_EQ(atelier.matiere(), V5MatiereDeLaChouette::fichier(notes));
    EXPECT_EQ(fenetres, 4);
    atelier.setMatiere(V5MatiereDeLaChouette::aucune());
}

TEST_F(ModuleContentViews, TheEyeRestModulesFourButtonsReachTheController)
{
    QList<V5BienEtreGeste> gestes;
    actions.surBienEtre = [&](V5BienEtreGeste g) { gestes << g; };
    horloge.setWall(Date(800'000'000));
    // Places a whole new value with the given rhythm. The handler above just records gestures, so
    // the test has to play the controller and place each new state itself.
    const auto avec = [&](std::optional<V5BienEtre> rythme) {
        V5HudSurfaceView v = valeur();
        v.bienEtre = std::move(rythme);
        surface.placer(v);
    };
    avec(std::nullopt);
    QQuickItem* scene = montrer(V5ModuleDeLEncoche::bienEtre);
    ASSERT_TRUE(scene);
    cliquer(trouver(scene, u"demarrer"_s));

    // The state is computed by V5BienEtre::apres from the clock's time, which is why the wall time
    // is set first.
    const std::optional<V5BienEtre> enTravail =
        V5BienEtre::apres(V5BienEtreGeste::demarrer, std::nullopt, horloge.wallNow());
    avec(enTravail);
    ASSERT_TRUE(QTest::qWaitFor([&] { return montre(trouver(scene, u"pauseMaintenant"_s)); }));
    cliquer(trouver(scene, u"pauseMaintenant"_s));
    // Still the working state: the previous click was recorded but changed nothing on the surface.
    cliquer(trouver(scene, u"arreter"_s));

    // Starts again from enTravail, as if the stop had not been pressed, to bring up the break and
    // its button.
    avec(V5BienEtre::apres(V5BienEtreGeste::pauseMaintenant, enTravail, horloge.wallNow()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return montre(trouver(scene, u"passer"_s)); }));
    cliquer(trouver(scene, u"passer"_s));

    // The button named passer sends repartir: the names of buttons and gestures do not match one
    // for one.
    EXPECT_EQ(gestes, (QList<V5BienEtreGeste>{V5BienEtreGeste::demarrer, V5BienEtreGeste::pauseMaintenant,
                                              V5BienEtreGeste::arreter, V5BienEtreGeste::repartir}));
}

TEST_F(ModuleContentViews, AShelfPictureThatArrivesShowsAtTheNextPlacementWithoutReopening)
{
    QImage generique(32, 32, QImage::Format_ARGB32);
    generique.fill(Qt::gray);
    QImage vignette(32, 32, QImage::Format_ARGB32);
    vignette.fill(QColor(255, 165, 0));
    QImage donnee = generique;
    // Returns whatever donnee holds at the time of the call, so the picture can change while the
    // file stays the same.
    actions.icone = [&](const V5FichierPose&, double) { return donnee; };
    V5HudSurfaceView v = valeur();
    v.fichiers = {{dossier.filePath(u"photo.png"_s), Date::fromUnix(1'750'000'000)}};
    surface.placer(v);
    QQuickItem* scene = montrer(V5ModuleDeLEncoche::etagere);
    ASSERT_TRUE(scene);
    QQuickItem* image = trouver(scene, u"vignette"_s);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->property("image").value<QImage>().pixelColor(4, 4), QColor(Qt::gray));

    // The shelf's picture is ready: the placement it asks for shows it in the open module.
    donnee = vignette;
    // The value placed is the same as before, path and date included; the callback's picture is
    // the sole difference, and it must still reach the view.
    surface.placer(v);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The item is looked up again at each try, so one rebuilt by the placement is found as
        // well.
        return trouver(scene, u"vignette"_s)->property("image").value<QImage>().pixelColor(4, 4) == QColor(255, 165, 0);
    }));
}

TEST_F(ModuleContentViews, TheOpenModulesHeaderCountsOnThePanelsTickWithItsBody)
{
    // Playing from 25 s at a whole second and 0.3 s: the header reads 0:25 until the next tick, 50 ms past the next
    // whole second, where the body's own reading is made too.
    const Date debut = Date(800'000'000);
    // With 25 s read at debut and a speed of 1, the position is 25.3 s here, 26.0 s at debut + 1.0
    // and 26.06 s at debut + 1.06. The header still shows 0:25 at the second of these, because the
    // tick falls at 1.05.
    horloge.setWall(Date(debut.secondsSinceReference() + 0.3));
    V5HudSurfaceView v = valeur();
    v.media = V5Media{};
    v.media->titre = u"Titre"_s;
    v.media->duree = 200;
    v.media->positionRelevee = 25;
    v.media->releveA = debut;
    v.media->vitesse = 1;
    v.moduleCourant = V5ModuleDeLEncoche::medias;
    surface.placer(v);
    const auto contexte = [&] { return surface.coquille().value(u"contexte"_s).toString(); };
    EXPECT_TRUE(contexte().endsWith(u"0:25"_s)) << contexte().toStdString();
    V5CadenceDeLecture cadence;
    cadence.setHorloge(surface.horloge());
    // Called by hand because no QML engine creates this object and would do it.
    cadence.componentComplete();
    int entetes = 0;
    int corps = 0;
    // Connected after the placement, so the counts start from zero with the ticks alone.
    QObject::connect(&surface, &V5HudSurface::coquilleChanged, [&] { ++entetes; });
    QObject::connect(&cadence, &V5CadenceDeLecture::tic, [&] { ++corps; });

    horloge.advance(std::chrono::milliseconds(700));  // debut + 1.0: no tick yet
    // Lets a tick that came too early be delivered before the counts are checked against zero.
    QCoreApplication::processEvents();
    EXPECT_EQ(entetes, 0);
    EXPECT_EQ(corps, 0);
    horloge.advance(std::chrono::milliseconds(60));  // debut + 1.06: past the tick
    ASSERT_TRUE(QTest::qWaitFor([&] { return entetes == 1 && corps == 1; }));
    EXPECT_TRUE(contexte().endsWith(u"0:26"_s)) << contexte().toStdString();
    // The body reads the clock's actual time, 1.06 s after debut, not the 1.05 s at which the tick
    // was due.
    EXPECT_NEAR(cadence.maintenant() - debut.secondsSinceReference(), 1.06, 1e-6);
}
