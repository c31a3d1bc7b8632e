// The computer card, its product button and the shelf strip clicked on the offscreen window; the card read as one
// button; its width beside media; an image dropped on the portrait reaching the profile and not the drop zone; the
// owl module's and the text window's product mark.

#include "HUD/Panel/Views/Notch/V5HudSurface.h"

#include "Defaults/Defaults.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/V5ProfilOrvanel.h"
#include "HUD/State/V5EtiquettesDeLEncoche.h"
#include "QmlHarness.h"
#include "V5MotionValues.h"

#include <QAccessible>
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

// Walks the visual children depth first and returns the first item with that name, `racine`
// included, or nullptr when none has it. A name used twice, such as "chiffre" in both throughput
// halves, has to be searched from its own branch. `racine` itself must not be null.
QQuickItem* trouver(QQuickItem* racine, const QString& nom)
{
    if (racine->objectName() == nom) return racine;
    for (QQuickItem* enfant : racine->childItems())
        if (QQuickItem* trouve = trouver(enfant, nom)) return trouve;
    return nullptr;
}

// Counts by name prefix, so "tuile-" gathers the shelf tiles whatever follows the dash.
// isVisible() is the effective state in Qt Quick: an item under a hidden parent adds nothing, even
// when its own flag is set.
int compter(QQuickItem* racine, const QString& debut)
{
    int n = racine->objectName().startsWith(debut) && racine->isVisible() ? 1 : 0;
    for (QQuickItem* enfant : racine->childItems()) n += compter(enfant, debut);
    return n;
}

// Common ground for the tests below: a test adapts the value from valeur(), hands it to `surface`
// with placer(), builds a scene with montrer(), then reads items by object name. The callbacks
// append to `etiquettes` and `depots`, so comparing a whole list also shows that nothing extra
// fired.
class ExpandedPieces : public testing::Test {
protected:
    ExpandedPieces()
    {
        // Set before a scene exists, because the tests compare widths and visibility straight
        // after placer(), with no wait for a transition.
        V5MotionValues::instance()->setReduce(true);
        actions.surAction = [this](const QString& etiquette) { etiquettes.append(etiquette); };
        actions.surDepot = [this](const QList<QUrl>& urls) { depots.append(urls); };
    }

    // A fresh base on each call, which leaves media, score and files untouched. It carries the
    // address of the fixture's `actions`, so the value must not be used past the end of the test.
    V5HudSurfaceView valeur()
    {
        V5HudSurfaceView v;
        v.actions = &actions;
        v.presentation.geste = V5HudGeste::ouvert;
        v.tailleRepos = QSizeF(200, 32);
        v.tailleDeploye = QSizeF(600, 320);
        v.creux = 180;
        v.vitaux = {{u"Processeur"_s, u"42"_s, u"%"_s, 0.42, V5Status::ok, V5Icon::measureCPU},
                    {u"Mémoire"_s, u"7,5"_s, u"Go"_s, 0.9, V5Status::warning, V5Icon::measureMemory}};
        return v;
    }

    // `source` inside a window of its own, 640 × 360, with `surface` given to its root item.
    QQuickItem* montrer(const QByteArray& source)
    {
        QQmlComponent composant(&qml.engine());
        composant.setData(
            "import QtQuick\nimport Orvanel\nItem {\n id: scene\n width: 640\n height: 360\n required property "
            "V5HudSurface surface\n" +
                source + "\n}\n",
            QUrl(u"scene.qml"_s));
        // `surface` is a required property, so it has to be given at creation; set afterwards, it
        // would come too late and the component would not build.
        QObject* objet = composant.createWithInitialProperties({{u"surface"_s, QVariant::fromValue(&surface)}});
        // EXPECT and not ASSERT, because a fatal gtest assertion needs a function returning void.
        // A failure comes back as nullptr instead, and the callers stop on it with their own
        // ASSERT_TRUE.
        EXPECT_TRUE(objet) << composant.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(objet);
        if (!item) return nullptr;
        // Two separate links: the QObject parent makes the window delete the item, while the
        // parent item set next puts it in the scene that is drawn and receives input. Neither
        // implies the other.
        item->setParent(&fenetre);
        item->setParentItem(fenetre.contentItem());
        fenetre.resize(640, 360);
        fenetre.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        return item;
    }
    void cliquer(QQuickItem* cible)
    {
        // The click is sent to the window at the item's centre, not to the item, so whatever lies
        // on top at that point receives it, as with a real pointer.
        const QPointF centre = cible->mapToScene(QPointF(cible->width() / 2, cible->height() / 2));
        QTest::mouseClick(&fenetre, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    QTemporaryDir dossier;
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    V5ActionsDeLEncoche actions;
    V5HudSurface surface{reglages};
    QmlHarness qml;
    // Declared after `surface` and `qml`, hence destroyed before them: the scene it owns goes
    // while the engine and the surface its bindings read still exist.
    QQuickWindow fenetre;
    QStringList etiquettes;
    QList<QList<QUrl>> depots;
};

TEST_F(ExpandedPieces, TheCardAndTheProductButtonOpenTheOverview)
{
    surface.placer(valeur());
    QQuickItem* scene = montrer("V5CarteMac { objectName: \"carte\"; surface: parent.surface }");
    ASSERT_TRUE(scene);
    QQuickItem* carte = trouver(scene, u"carte"_s);
    ASSERT_TRUE(carte);
    cliquer(trouver(carte, u"metre"_s));
    ASSERT_EQ(etiquettes, QStringList{V5EtiquettesDeLEncoche::texte(V5EtiquettesDeLEncoche::kVoirLApercu)});
    cliquer(trouver(carte, u"boutonOrvanel"_s));
    // The button sits inside the card, which is clickable too. Exactly two labels after two clicks
    // means the button's click did not also count as one on the card.
    EXPECT_EQ(etiquettes.size(), 2);
    EXPECT_EQ(etiquettes.last(), u"Voir l’Aperçu"_s);

    // Qt keeps ownership of the interface, so the test does not delete it. Pressing through it
    // must reach the same action as the mouse, which makes a third label.
    QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(carte);
    ASSERT_TRUE(acces);
    EXPECT_EQ(acces->role(), QAccessible::Button);
    EXPECT_EQ(acces->text(QAccessible::Name), u"État de l’ordinateur"_s);
    acces->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(etiquettes.size(), 3);
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ExpandedPieces, TheCardIs372WideBesideMediaElseTheWholeRow)
{
    surface.placer(valeur());
    // The wrapper plays the row, 600 wide, that the card can fill. It also adds a level, hence
    // parent.parent to reach the scene's `surface`.
    QQuickItem* scene = montrer("Item { width: 600; height: 300\n"
                                " V5CarteMac { objectName: \"carte\"; surface: parent.parent.surface } }");
    ASSERT_TRUE(scene);
    QQuickItem* carte = trouver(scene, u"carte"_s);
    EXPECT_EQ(carte->width(), 600);
    // No score: the dash, an empty meter and the amber dot.
    EXPECT_TRUE(trouver(carte, u"pointDeFraicheur"_s)->isVisible());
    EXPECT_EQ(trouver(carte, u"score"_s)->property("text").toString(), u"\u2014"_s);
    EXPECT_EQ(compter(carte, u"remplissage"_s), 0);

    // The second value goes to the same scene, so what follows also checks that the bindings react
    // to placer() and not just to creation.
    V5HudSurfaceView avecMedia = valeur();
    avecMedia.media = V5Media{};
    avecMedia.verdict.score = HealthScore(100, 100, 100, 100, 100, 100, Date(700'000'000));
    surface.placer(avecMedia);
    EXPECT_EQ(carte->width(), 372);
    EXPECT_FALSE(trouver(carte, u"pointDeFraicheur"_s)->isVisible());
    EXPECT_EQ(compter(carte, u"remplissage"_s), 5);
    EXPECT_EQ(compter(carte, u"instrument-"_s), 2);
}

TEST_F(ExpandedPieces, SevenFilesShowFiveTilesTheDropTileAndTheClearButton)
{
    V5HudSurfaceView v = valeur();
    // The count is separate from the list of files and has to be set along with it. The dates fall
    // from 1000 to 994, so f0 is the newest.
    v.presentation.fichiersPoses = 7;
    for (int i = 0; i < 7; ++i) v.fichiers.append({u"/tmp/f%1.txt"_s.arg(i), Date(1000.0 - i)});
    surface.placer(v);
    QQuickItem* scene = montrer("V5EtagereDeLaCarte { objectName: \"etagere\"; width: 600; height: 120\n"
                                " surface: parent.surface }");
    ASSERT_TRUE(scene);
    QQuickItem* etagere = trouver(scene, u"etagere"_s);
    EXPECT_EQ(compter(etagere, u"tuile-"_s), 5);
    EXPECT_EQ(compter(etagere, u"zoneDeDepot"_s), 1);
    QQuickItem* retirer = trouver(etagere, u"toutRetirer"_s);
    ASSERT_TRUE(retirer && retirer->isVisible());
    cliquer(retirer);
    EXPECT_EQ(etiquettes, QStringList{u"Tout retirer"_s});

    // None on the shelf: caption and drop tile only.
    v.presentation.fichiersPoses = 0;
    // `fichiers` still holds its seven entries; with the count at 0 the tiles go all the same, so
    // the count decides.
    surface.placer(v);
    EXPECT_EQ(compter(etagere, u"tuile-"_s), 0);
    EXPECT_FALSE(trouver(etagere, u"pleine"_s)->isVisible());
    EXPECT_TRUE(trouver(etagere, u"vide"_s)->isVisible());
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ExpandedPieces, AnImageDroppedOnThePortraitReachesTheProfileNotTheDropZone)
{
    QTemporaryDir profilDossier;
    // Built on its own folder, declared just before it, so the profile is destroyed before that
    // folder is removed.
    V5ProfilOrvanel profil(reglages, profilDossier.path().toStdString(), V5ProfilOrvanel::Compte{});
    V5HudSurfaceView v = valeur();
    v.profil = &profil;
    surface.placer(v);
    // The whole view is built, with the header as its shell, so that the general drop zone is
    // present and could take the file instead. The inline component reaches the value through the
    // id `scene` that montrer() gives the root.
    QQuickItem* scene = montrer("V5HudView { anchors.fill: parent; surface: parent.surface\n"
                                " coquille: Component { V5BandeauDIdentite { width: 600; surface: scene.surface } } }");
    ASSERT_TRUE(scene);
    QQuickItem* avatar = trouver(scene, u"avatar"_s);
    ASSERT_TRUE(avatar) << qml.errors().toStdString();
    const QPoint point = avatar->mapToScene(QPointF(17, 17)).toPoint();
    // Plays a full drag: enter, move, then drop, in the order Qt Quick needs to find the target
    // before it can drop on it. sendEvent() delivers at once, so the local mime data outlives its
    // use. The photo flag has to be up while hovering and down again after the drop.
    const auto lacher = [&](const QString& chemin) {
        QMimeData donnees;
        donnees.setUrls({QUrl::fromLocalFile(chemin)});
        QDragEnterEvent entre(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&fenetre, &entre);
        QDragMoveEvent bouge(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&fenetre, &bouge);
        EXPECT_TRUE(surface.etatDeLaSurface().depotDePhoto);  // the ring brightens
        QDropEvent lache(QPointF(point), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&fenetre, &lache);
        EXPECT_TRUE(lache.isAccepted());
        EXPECT_FALSE(surface.etatDeLaSurface().depotDePhoto);
    };

    // A real picture becomes the portrait.
    const QString vraie = dossier.filePath(u"vraie.png"_s);
    QImage rouge(40, 40, QImage::Format_ARGB32);
    rouge.fill(Qt::red);
    ASSERT_TRUE(rouge.save(vraie));
    lacher(vraie);
    // The outcome arrives later than the drop, so it is awaited. The counter moves for an accepted
    // picture as well, to 1 here and to 2 after the refusal; `photoRefusee` tells the two apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface.etatDeLaSurface().generationDuRefus == 1; }, 10000));
    EXPECT_FALSE(surface.etatDeLaSurface().photoRefusee);
    ASSERT_FALSE(profil.photo().isNull());
    const QImage avant = profil.photo();
    EXPECT_TRUE(trouver(scene, u"photo"_s)->isVisible());
    EXPECT_FALSE(trouver(scene, u"sansPhoto"_s)->isVisible());

    // A file named as an image that no reader decodes: refused, the portrait kept.
    const QString fausse = dossier.filePath(u"portrait.png"_s);
    QFile faux(fausse);
    ASSERT_TRUE(faux.open(QIODevice::WriteOnly));
    faux.write("ceci n’est pas une image");
    // Closed before the drop so that the bytes are on disk when the file is read.
    faux.close();
    lacher(fausse);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface.etatDeLaSurface().generationDuRefus == 2; }, 10000));
    EXPECT_TRUE(surface.etatDeLaSurface().photoRefusee);
    EXPECT_EQ(profil.photo(), avant);
    EXPECT_EQ(surface.portrait().value(u"aide"_s).toString(),
              u"Image refusée — ce fichier n’a pas pu être enregistré"_s);
    // Lets queued events run first; otherwise a late drop callback could be missed by the check
    // that follows.
    QCoreApplication::processEvents();
    EXPECT_TRUE(depots.isEmpty());
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ExpandedPieces, TheThroughputShowsTheDashAloneAndTheSentFigureWithItsUnit)
{
    V5HudSurfaceView v = valeur();
    // Received first, sent second. Zero received gives the dash with its unit hidden; 2000 sent is
    // shown as 2 ko/s, thus in steps of 1000.
    v.reseau = V5DebitReseau{0, 2000};
    surface.placer(v);
    QQuickItem* scene = montrer("V5BandeauDIdentite { objectName: \"bandeau\"; width: 600; surface: parent.surface }");
    ASSERT_TRUE(scene);
    QQuickItem* recu = trouver(scene, u"flux-arrow.down"_s);
    QQuickItem* envoye = trouver(scene, u"flux-arrow.up"_s);
    ASSERT_TRUE(recu && envoye);
    EXPECT_EQ(trouver(recu, u"chiffre"_s)->property("text").toString(), u"\u2014"_s);
    EXPECT_FALSE(trouver(recu, u"unite"_s)->isVisible());
    EXPECT_EQ(trouver(envoye, u"chiffre"_s)->property("text").toString(), u"2"_s);
    EXPECT_EQ(trouver(envoye, u"unite"_s)->property("text").toString(), u"ko/s"_s);
    // The halves end at the hollow's edges: (600 − 180) / 2 each.
    EXPECT_EQ(trouver(scene, u"identite"_s)->width(), 210);
    EXPECT_EQ(trouver(scene, u"creux"_s)->width(), 180);
    EXPECT_TRUE(trouver(scene, u"nom"_s)->isVisible());

    // Without a hollow: halves around 24 points, a gap of at least 24.
    v.creux = 0;
    surface.placer(v);
    // (600 − 24) / 2 = 288, with the gap taking the place of the hollow.
    EXPECT_EQ(trouver(scene, u"identite"_s)->width(), 288);
    EXPECT_EQ(trouver(scene, u"creux"_s)->width(), 24);
}

TEST_F(ExpandedPieces, TheNameIsPlainText)
{
    QTemporaryDir profilDossier;
    V5ProfilOrvanel profil(reglages, profilDossier.path().toStdString(), V5ProfilOrvanel::Compte{});
    profil.changerLeNom(u"Ada <b>Lovelace</b>"_s);
    V5HudSurfaceView v = valeur();
    v.profil = &profil;
    surface.placer(v);
    QQuickItem* scene = montrer("V5BandeauDIdentite { width: 600; surface: parent.surface }");
    ASSERT_TRUE(scene);
    QQuickItem* nom = trouver(scene, u"nom"_s);
    // The tags must come through as typed. Text left to detect its own format could read them as
    // markup and show a bold name, which is why the format is checked next.
    EXPECT_EQ(nom->property("text").toString(), u"Ada <b>Lovelace</b>"_s);
    EXPECT_EQ(nom->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(trouver(scene, u"initiales"_s)->property("textFormat").toInt(), int(Qt::PlainText));
    // No photo yet: the initials show, not the picture.
    EXPECT_TRUE(trouver(scene, u"sansPhoto"_s)->isVisible());
    EXPECT_FALSE(trouver(scene, u"photo"_s)->isVisible());
    EXPECT_EQ(surface.portrait().value(u"libelle"_s).toString(), u"Portrait de Ada <b>Lovelace</b>"_s);
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

}  // namespace
