// The desk module on the offscreen window, beside a stand-in for the notch surface that applies each callback to its
// composition and writes it to the settings of a throw-away home: the gallery and the bright dash through taps,
// chips, removals and drops; drags carried as plain text in edit mode only; foreign texts and files refused; the
// header commands only outside edit mode; tiles placed by their key reading. Pictures, light and dark, of the
// normal and edit modes, a full and a half-empty desk and a drag hovering a slot go to ORVANEL_SHOTS_DIR when set.

#include "V5ModeleDuBureau.h"
#include "V5ModuleBureauVue.h"

#include "Defaults/Defaults.h"
#include "TempHome.h"
#include "V5ModuleScenes.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using W = V5WidgetDeBureau;
using C = V5CompositionDuBureau;

namespace {

// What the notch surface does with the desk's callbacks.
class Surface : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList emplacements READ emplacements NOTIFY changed)
    Q_PROPERTY(bool enComposition MEMBER enComposition NOTIFY changed)

public:
    // Loads the composition from the settings, so a starting desk has to be written there before
    // the surface is built. The settings are kept by reference and must outlive it.
    explicit Surface(Defaults& reglages) : m_reglages(reglages), composition(C::lire(reglages)) {}
    QVariantList emplacements() const { return V5ModuleBureauVue::versQml(composition); }
    // The new composition is stored and written before the signal goes out, because the scene's
    // bindings read emplacements again in response to it.
    void changer(const C& nouvelle)
    {
        composition = nouvelle;
        composition.ecrire(m_reglages);
        emit changed();
    }
    // The widget arrives from QML as an index into the catalogue, so it must be a valid one: 3 is
    // the shelf, and "poser 3 6" in the journal means the shelf into slot 6. The request is logged
    // before it is applied.
    Q_INVOKABLE void poser(int widget, int emplacement)
    {
        journal << u"poser %1 %2"_s.arg(widget).arg(emplacement);
        changer(composition.posant(V5WidgetsDeBureau::tous()[std::size_t(widget)], emplacement));
    }
    Q_INVOKABLE void retirer(int emplacement)
    {
        journal << u"retirer %1"_s.arg(emplacement);
        changer(composition.retirant(emplacement));
    }
    // Logs every move asked for, including one that leaves the composition as it was. When the
    // target slot is filled, deplacant swaps the two widgets.
    Q_INVOKABLE void deplacer(int de, int vers)
    {
        journal << u"deplacer %1 %2"_s.arg(de).arg(vers);
        changer(composition.deplacant(de, vers));
    }
    // Assigning the member in C++ does not send the property's notify signal, so it is emitted by
    // hand; without it the scene would stay out of edit mode.
    Q_INVOKABLE void composer()
    {
        journal << u"composer"_s;
        enComposition = true;
        emit changed();
    }
    Q_INVOKABLE void noter(const QString& geste) { journal << geste; }

    // Tests also set this directly. Once the scene is open they must emit changed themselves for
    // the bindings to see it.
    bool enComposition = false;
    // The callbacks in the order they arrived, one entry each, so comparing the whole list also
    // catches a callback sent twice.
    QStringList journal;

signals:
    void changed();

private:
    Defaults& m_reglages;

public:
    C composition;
};

// Closes the loop between module and surface: a callback calls the surface, which changes its
// state and emits changed, and the bindings on emplacements and enComposition bring the result
// back to the module. The window is 4 * 150 + 3 * 8 + 32 = 656 wide and 298 high; the margins of
// 16 leave the module 624 by 266. The gestures that change no composition are only noted in the
// journal.
const QByteArray kScene = R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    required property var surface
    required property V5ModeleDuBureau bureau
    property bool sombre: true
    width: 4 * 150 + 3 * 8 + 32; height: 2 * 112 + 2 * 8 + 26 + 32
    color: "black"
    V5ModuleBureau {
        objectName: "module"
        x: 16; y: 16; width: parent.width - 32; height: parent.height - 32
        emplacements: fenetre.surface.emplacements
        enComposition: fenetre.surface.enComposition
        bureau: fenetre.bureau
        sombre: fenetre.sombre
        onSurPoser: (widget, emplacement) => fenetre.surface.poser(widget, emplacement)
        onSurRetirer: emplacement => fenetre.surface.retirer(emplacement)
        onSurDeplacer: (de, vers) => fenetre.surface.deplacer(de, vers)
        onSurComposer: fenetre.surface.composer()
        onSurOuvrir: module => fenetre.surface.noter("ouvrir " + module)
        onSurMedia: geste => fenetre.surface.noter(geste)
        onSurPauseMinuteur: fenetre.surface.noter("pauseMinuteur")
        onSurArretMinuteur: fenetre.surface.noter("arretMinuteur")
        onSurCouperLeSon: fenetre.surface.noter("couperLeSon")
    }
}
)";

// A full desk that ends with the owl in slot 7, where the pictures look for its sign. The date is
// left out, so it appears among the chips once a widget is removed.
C plein()
{
    return {W::lectureEnCours, W::moniteur, W::minuteur, W::calendrier,
            W::tempsDEcran,    W::taches,   W::meteo,    W::chouette};
}

class DeskModule : public V5SceneDeModule {
protected:
    // Opens the module on a given desk and may be called several times in one test. The order
    // matters: the old window goes first, then the composition is written to the settings, and
    // only then is a surface built, which reads it back from there.
    void creer(const C& depart, bool enComposition, V5DonneesDuBureau donnees = {}, bool sombre = true)
    {
        fenetre.reset();  // before the surface its bindings read
        depart.ecrire(reglages);
        surface = std::make_unique<Surface>(reglages);
        // Set before the scene opens, so the bindings find the right mode on their first
        // evaluation and no signal is needed.
        surface->enComposition = enComposition;
        modele.setDonnees(std::move(donnees));
        ouvrirLaScene(kScene, u"scene.qml"_s,
                      {{u"surface"_s, QVariant::fromValue(surface.get())},
                       {u"bureau"_s, QVariant::fromValue(&modele)},
                       {u"sombre"_s, sombre}});
        qml.render(fenetre.get());
    }
    // The surface goes last, after the base class has torn the scene down, for the same reason as
    // in creer.
    void TearDown() override
    {
        V5SceneDeModule::TearDown();
        surface.reset();
    }

    QQuickItem* cellule(int i) { return trouverDansLaScene(module, u"emplacement_%1"_s.arg(i)); }
    // The parts of a cell have the same names in every slot, so the search has to start from the
    // cell and not from the module.
    QQuickItem* dans(int i, const QString& nom) { return trouverDansLaScene(cellule(i), nom); }
    bool brillante(int i) { return dans(i, u"place"_s)->property("designee").toBool(); }
    // Lists in ascending order the slots whose bright dash can be seen. The visibility of the
    // empty state is checked too, so a designated mark inside a filled slot does not count.
    std::vector<int> brillantes()
    {
        std::vector<int> liste;
        for (int i = 0; i < C::kEmplacements; ++i)
            if (dans(i, u"vide"_s)->isVisible() && brillante(i)) liste.push_back(i);
        return liste;
    }
    // Names the chips in the order of their items, without the five characters of "puce_", and
    // gives an empty list when the gallery is hidden. It goes through the content item's first
    // child, so wrapping the chips in another item would break it. Children with other names are
    // skipped.
    QStringList puces()
    {
        QStringList liste;
        QQuickItem* galerie = trouverDansLaScene(module, u"galerie"_s);
        if (!galerie->isVisible()) return liste;
        for (QQuickItem* item : qobject_cast<QQuickItem*>(galerie->property("contentItem").value<QObject*>())
                                    ->childItems()
                                    .front()
                                    ->childItems())
            if (item->objectName().startsWith(u"puce_"_s)) liste << item->objectName().mid(5);
        return liste;
    }
    // Gives the middle of a slot in scene coordinates, the ones that the mouse and drag events
    // sent to the window use.
    QPoint centre(int i)
    {
        QQuickItem* c = cellule(i);
        return c->mapToScene(QPointF(c->width() / 2, c->height() / 2)).toPoint();
    }
    // What slot i's drag carries.
    QString charge(int i) { return qml.evaluate(cellule(i), u"Drag.mimeData[\"text/plain\"]"_s).toString(); }

    // A drag of `donnees` entering the window over the first slot, moving over the others, dropped on the last
    // when `lacher`; true when the drop was accepted.
    bool glisser(const QMimeData& donnees, const std::vector<int>& parcours, bool lacher = true)
    {
        const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
        // The enter event has to come first: it is what opens the drag for the window. It already
        // stands over the first slot, so the loop below starts at index 1.
        QDragEnterEvent entree(centre(parcours.front()), actions, &donnees, Qt::LeftButton, {});
        QCoreApplication::sendEvent(quick, &entree);
        for (std::size_t k = 1; k < parcours.size(); ++k) {
            QDragMoveEvent pas(centre(parcours[k]), actions, &donnees, Qt::LeftButton, {});
            QCoreApplication::sendEvent(quick, &pas);
        }
        // Leaves the drag in progress, so a caller can look at the hovered slot. The mime data
        // belongs to the caller and must stay alive for as long as the drag does.
        if (!lacher) return false;
        QDropEvent depot(centre(parcours.back()), actions, &donnees, Qt::LeftButton, {});
        QCoreApplication::sendEvent(quick, &depot);
        qml.render(fenetre.get());
        // sendEvent delivers synchronously, so the event already carries the answer of the slot
        // under it.
        return depot.isAccepted();
    }
    bool glisserLeTexte(const QString& texte, const std::vector<int>& parcours)
    {
        // A local object is enough, because the drop is over by the time glisser returns.
        QMimeData donnees;
        donnees.setText(texte);
        return glisser(donnees, parcours);
    }
    // A press on slot i that travels 40 points with the button held; true when it made the slot's drag active.
    bool presserEtTirer(int i)
    {
        const QPoint depart = centre(i);
        QTest::mousePress(quick, Qt::LeftButton, {}, depart);
        bool actif = false;
        // Ten steps of 4 points, so the pointer crosses the drag threshold on the way instead of
        // in one jump. The state is read after each step and remembered, since a drag may have
        // ended again before the last one.
        for (int pas = 1; pas <= 10; ++pas) {
            const QPointF ici = depart + QPoint(pas * 4, 0);
            // A move event names no changed button and reports the held one in its buttons
            // argument; without that the press would not look held.
            QMouseEvent move(QEvent::MouseMove, ici, quick->mapToGlobal(ici), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(quick, &move);
            actif = actif || qml.evaluate(cellule(i), u"Drag.active"_s).toBool() ||
                    dans(i, u"saisie"_s)->property("drag").value<QObject*>()->property("active").toBool();
        }
        // Releases where the travel ended, so the button is not left down for the next gesture in
        // the same test.
        QTest::mouseRelease(quick, Qt::LeftButton, {}, depart + QPoint(40, 0));
        QCoreApplication::processEvents();
        return actif;
    }

    // The order of these members matters: the throw-away home exists before the settings are
    // opened, and the settings before the surface that keeps a reference to them. Destruction runs
    // the other way round.
    TempHome maison;
    Defaults reglages;
    std::unique_ptr<Surface> surface;
    V5ModeleDuBureau modele;
};

}  // namespace

TEST_F(DeskModule, AFullDeskShowsTheSentenceUntilAWidgetIsRemoved)
{
    V5DonneesDuBureau portable;
    // The gallery offers the battery chip only on a machine that has one, so a charge is given
    // here and taken away again at the end of the test.
    portable.batteriePourcent = 80;
    creer(plein(), true, portable);
    EXPECT_TRUE(puces().isEmpty());
    QQuickItem* phrase = trouverDansLaScene(module, u"phrase"_s);
    EXPECT_TRUE(phrase->isVisible());
    EXPECT_EQ(phrase->property("text").toString(), u"Bureau plein — retirez un widget pour en poser un autre."_s);

    QQuickItem* retrait = dans(5, u"retrait"_s);
    // The label counts from one while the journal below counts from zero, so slot 5 reads as place
    // 6.
    EXPECT_EQ(retrait->property("mot").toString(), u"Retirer de l’emplacement 6"_s);
    cliquer(trouverDansLaScene(retrait, u"cible"_s));
    qml.render(fenetre.get());
    EXPECT_EQ(surface->journal, QStringList{u"retirer 5"_s});
    EXPECT_FALSE(phrase->isVisible());
    // The desk lacked six kinds, and the tasks just removed make seven. They return between the
    // breaks and the battery, their place in the catalogue, not at the end.
    EXPECT_EQ(puces(), (QStringList{u"etagere"_s, u"son"_s, u"concentration"_s, u"pauses"_s, u"taches"_s, u"batterie"_s,
                                    u"date"_s}));
    // With nothing designated, the bright dash goes to the lowest free slot, here the only one.
    EXPECT_EQ(brillantes(), std::vector<int>{5});
    EXPECT_EQ(qml.evaluate(dans(5, u"vide"_s), u"Accessible.name"_s).toString(),
              u"Poser un widget dans l’emplacement 6"_s);
    // A machine without a battery: no battery chip.
    modele.setDonnees({});
    qml.render(fenetre.get());
    EXPECT_EQ(puces(), (QStringList{u"etagere"_s, u"son"_s, u"concentration"_s, u"pauses"_s, u"taches"_s, u"date"_s}));
    sansAvertissement();
}

TEST_F(DeskModule, TappingAnEmptySlotAsksForEditModeAndChipsFillItFirst)
{
    // Three free slots are needed to tell the designated slot, the lowest free one and the last
    // one left apart.
    creer(C::parDefaut().retirant(1), false);  // 1, 6 and 7 free
    EXPECT_FALSE(trouverDansLaScene(module, u"galerie"_s)->isVisible());
    EXPECT_TRUE(brillantes().empty()) << "no bright dash outside edit mode";
    cliquer(dans(6, u"place"_s));
    qml.render(fenetre.get());
    EXPECT_EQ(surface->journal, QStringList{u"composer"_s});
    EXPECT_EQ(brillantes(), std::vector<int>{6});

    // The first chip goes to the designated slot 6 although 1 is lower. That fills 6, so the
    // second chip falls back to the lowest free slot, 1, and 7 remains for the bright dash.
    cliquer(trouverDansLaScene(module, u"puce_etagere"_s));
    cliquer(trouverDansLaScene(module, u"puce_son"_s));
    EXPECT_EQ(surface->journal, (QStringList{u"composer"_s, u"poser 3 6"_s, u"poser 4 1"_s}));
    EXPECT_EQ(surface->composition.emplacements[6], W::etagere);
    EXPECT_EQ(surface->composition.emplacements[1], W::son);
    EXPECT_EQ(brillantes(), std::vector<int>{7});
    // A second Defaults object reads the stored text again, so this compares what was written and
    // not what the surface holds in memory.
    EXPECT_EQ(V5CompositionDuBureau::lire(Defaults()), surface->composition) << "each change is written";
    sansAvertissement();
}

TEST_F(DeskModule, ADropOnTheDesignatedSlotMovesTheBrightDash)
{
    creer(C::parDefaut().retirant(1).retirant(2), true);  // 1, 2, 6 and 7 free
    // In edit mode a tap on an empty slot only designates it: the journal further down contains
    // the move and no request to compose.
    cliquer(dans(2, u"place"_s));
    EXPECT_EQ(brillantes(), std::vector<int>{2});
    EXPECT_TRUE(glisserLeTexte(charge(0), {0, 1, 2}));
    EXPECT_EQ(surface->journal, QStringList{u"deplacer 0 2"_s});
    EXPECT_EQ(surface->composition.emplacements[2], W::lectureEnCours);
    // The drop fills the designated slot 2 and empties slot 0. The free slots are now 0, 1, 6 and
    // 7, and the mark falls back to the lowest.
    EXPECT_EQ(brillantes(), std::vector<int>{0});
    sansAvertissement();
}

TEST_F(DeskModule, DropsMoveOntoEmptySlotsSwapFilledOnesAndTheDefaultRemovesTheKey)
{
    creer(C::parDefaut(), true);
    EXPECT_EQ(charge(0), u"orvanel.bureau.emplacement:0"_s);
    EXPECT_TRUE(qml.evaluate(cellule(0), u"Drag.dragType === Drag.Automatic"_s).toBool()) << "a system drag";
    EXPECT_TRUE(qml.evaluate(cellule(0), u"Drag.imageSource.toString() === \"\""_s).toBool()) << "no own preview";
    EXPECT_EQ(charge(6), QString()) << "an empty slot carries nothing";

    // A move onto a free slot empties the source and leaves the others in place, so no widget
    // shifts to close the gap.
    EXPECT_TRUE(glisserLeTexte(charge(0), {0, 7}));
    EXPECT_EQ(surface->composition.emplacements[0], std::nullopt);
    EXPECT_EQ(surface->composition.emplacements[7], W::lectureEnCours);
    // The key exists only while the desk differs from the default. The next move brings the
    // default back, and the key must go with it.
    EXPECT_TRUE(reglages.contains(C::kClef));

    EXPECT_TRUE(glisserLeTexte(charge(7), {7, 0}));
    EXPECT_EQ(surface->composition, C::parDefaut());
    EXPECT_FALSE(reglages.contains(C::kClef)) << "the default composition is no stored text";

    // Slot 3 holds the calendar, so this drop is an exchange: the calendar goes to slot 0 and
    // neither widget is lost.
    EXPECT_TRUE(glisserLeTexte(charge(0), {0, 3}));
    EXPECT_EQ(surface->composition.emplacements[0], W::calendrier);
    EXPECT_EQ(surface->composition.emplacements[3], W::lectureEnCours);
    EXPECT_EQ(surface->journal, (QStringList{u"deplacer 0 7"_s, u"deplacer 7 0"_s, u"deplacer 0 3"_s}));
    sansAvertissement();
}

TEST_F(DeskModule, ForeignTextsAndFilesAreRefused)
{
    creer(C::parDefaut(), true);
    // Another program's payload of slot 12: accepted by the cell, moving nothing.
    EXPECT_TRUE(glisserLeTexte(u"orvanel.bureau.emplacement:12"_s, {7}));
    EXPECT_EQ(surface->composition, C::parDefaut());
    // 2^32 is a number, beyond an int: accepted and saturated, it must not wrap onto slot 0.
    const std::vector<std::pair<QString, bool>> textes{
        {u"orvanel.bureau.emplacement:4294967296"_s, true}, {u"bonjour"_s, false},
        {u"orvanel.bureau.emplacement:3a"_s, false},        {u"orvanel.bureau.emplacement:"_s, false},
        {u"autre.bureau.emplacement:3"_s, false},           {u"orvanel.bureau.emplacement:7"_s, false}};
    // Each path is a single slot: the drag enters over slot 7 and is dropped there without a move
    // in between. The last payload is well formed but names slot 7 itself, so it is refused like
    // the malformed ones.
    for (const auto& [texte, accepte] : textes) {
        SCOPED_TRACE(texte.toStdString());
        EXPECT_EQ(glisserLeTexte(texte, {7}), accepte);
        // Checked for the accepted text as well, since acceptance by the cell does not mean that
        // anything moved.
        EXPECT_EQ(surface->composition, C::parDefaut());
    }

    QMimeData fichiers;
    fichiers.setUrls({QUrl::fromLocalFile(u"/tmp/photo.png"_s)});
    // Stops before the drop to look at the hovered slot; the same files then go through a full
    // drag that ends in a drop.
    glisser(fichiers, {7}, false);
    EXPECT_EQ(qml.evaluate(module, u"etat.survole"_s), QVariant()) << "a drag without text does not hover";
    EXPECT_FALSE(glisser(fichiers, {7}));
    EXPECT_EQ(surface->composition, C::parDefaut());
    sansAvertissement();
}

TEST_F(DeskModule, HoveringHighlightsOneSlotAtATime)
{
    creer(C::parDefaut(), true);
    QMimeData donnees;
    donnees.setText(charge(0));
    const auto opacite = [&](int i) { return dans(i, u"viseur"_s)->opacity(); };
    // Passes over slots 0 and 1 before resting on 5, so a highlight left behind on the way would
    // show. The opacity is read without waiting, so it has to switch at once.
    glisser(donnees, {0, 1, 5}, false);
    EXPECT_EQ(opacite(5), 1);
    EXPECT_EQ(opacite(1), 0);
    EXPECT_EQ(opacite(0), 0);
    EXPECT_FALSE(dans(5, u"viseur"_s)->isEnabled()) << "the highlight never takes a click";
    // The drag leaves the window without a drop, and that must clear the highlight too.
    QDragLeaveEvent sortie;
    QCoreApplication::sendEvent(quick, &sortie);
    EXPECT_EQ(opacite(5), 0);
    sansAvertissement();
}

TEST_F(DeskModule, NothingDragsOrTakesADropOutsideEditMode)
{
    creer(C::parDefaut(), false);
    // Outside edit mode even a filled slot has no payload, which is why the drop below writes its
    // text out by hand.
    EXPECT_EQ(charge(0), QString());
    EXPECT_FALSE(presserEtTirer(0));
    EXPECT_FALSE(glisserLeTexte(u"orvanel.bureau.emplacement:0"_s, {0, 7}));
    EXPECT_EQ(dans(7, u"viseur"_s)->opacity(), 0);
    EXPECT_EQ(surface->composition, C::parDefaut());
    EXPECT_FALSE(dans(0, u"retrait"_s)->isVisible());

    // The same scene is switched over while open, so the refusals above and the drag below differ
    // by the mode alone.
    surface->enComposition = true;
    emit surface->changed();
    qml.render(fenetre.get());
    EXPECT_TRUE(presserEtTirer(0)) << "in edit mode a press that travels drags the slot";
    EXPECT_FALSE(presserEtTirer(6)) << "an empty slot does not drag";
    sansAvertissement();
}

TEST_F(DeskModule, TapsOpenModulesOnlyOutsideEditModeAndCommandsHideInIt)
{
    V5DonneesDuBureau d;
    // The play button does not exist without media data, so a title is needed before it can be
    // clicked.
    d.mediaTitre = u"Titre"_s;
    d.minuteurRestant = u"4:00"_s;
    creer(C{W::batterie, W::date, W::minuteur, W::lectureEnCours, W::meteo, W::moniteur}, false, d);
    // The battery and the date open nothing, so three taps leave one entry in the journal, from
    // the timer in slot 2.
    for (int i : {0, 1, 2}) cliquer(dans(i, u"saisie"_s));
    EXPECT_EQ(surface->journal, QStringList{u"ouvrir %1"_s.arg(int(V5ModuleDeLEncoche::concentration))});
    EXPECT_EQ(dans(2, u"tuile"_s)->property("mot").toString(), u"Minuteur"_s);
    EXPECT_TRUE(dans(3, u"commandes"_s)->isVisible());
    // The button lies on the tile, and the tile has its own tap area. The journal must gain the
    // gesture alone, without a second "ouvrir" behind it.
    cliquer(trouverDansLaScene(dans(3, u"commandes"_s), u"commande_bascule"_s));
    cliquer(trouverDansLaScene(dans(2, u"commandes"_s), u"commande_arretMinuteur"_s));
    EXPECT_EQ(surface->journal.mid(1), (QStringList{u"bascule"_s, u"arretMinuteur"_s}))
        << "a command is not a tap on its tile";

    surface->journal.clear();
    surface->enComposition = true;
    emit surface->changed();
    qml.render(fenetre.get());
    // In edit mode the buttons are hidden on both tiles, and tapping the timer, which opened a
    // module before, must log nothing.
    for (int i : {2, 3}) {
        EXPECT_FALSE(dans(i, u"commandes"_s)->isVisible());
        cliquer(dans(i, u"saisie"_s));
    }
    EXPECT_TRUE(surface->journal.isEmpty());
    sansAvertissement();
}

TEST_F(DeskModule, BodiesSitAtTheBottomUnlessTheirKeyReadingIsMissing)
{
    creer(C{W::meteo, W::moniteur}, false);
    // Reads whether the spacer after the body is visible, which is how a centred body is
    // recognised. Inside this test the name hides the fixture's own centre method.
    const auto centre = [&](int i) { return dans(i, u"apresLeCorps"_s)->isVisible(); };
    EXPECT_TRUE(centre(0)) << "weather without a reading is centred";
    EXPECT_FALSE(centre(1)) << "the monitor always sits at the bottom";
    QQuickItem* corps = dans(0, u"corps"_s);
    QQuickItem* tuile = dans(0, u"tuile"_s);
    // Measures in the tile's own coordinates: the body's top, then what is left beneath it. For a
    // tile 112 high with a body of 30 starting at 41, bas is 112 - 71 = 41.
    const double haut = corps->mapToItem(tuile, QPointF(0, 0)).y();
    const double bas = tuile->height() - (haut + corps->height());
    // 12 is the bottom margin that the monitor's body keeps below, so a larger gap, with one point
    // of tolerance, shows that this body does not rest on it.
    EXPECT_GT(bas, 12 + 1) << "space under a centred body";
    QQuickItem* moniteur = dans(1, u"corps"_s);
    EXPECT_NEAR(moniteur->mapToItem(dans(1, u"tuile"_s), QPointF(0, moniteur->height())).y(),
                dans(1, u"tuile"_s)->height() - 12, 0.5);

    V5DonneesDuBureau d;
    d.meteoDegres = u"18°"_s;
    // The reading arrives while the scene is open, so the body has to move from the centre to the
    // bottom without being rebuilt by the test.
    modele.setDonnees(d);
    qml.render(fenetre.get());
    EXPECT_FALSE(centre(0));
    EXPECT_FALSE(centre(1));
    sansAvertissement();
}

TEST_F(DeskModule, Pictures)
{
    V5DonneesDuBureau d;
    d.mediaTitre = u"Nuit étoilée"_s;
    d.mediaArtiste = u"Trio"_s;
    d.processeur = u"42 %"_s;
    d.memoire = u"6 Go"_s;
    d.severiteMoniteur = V5Status::ok;
    d.minuteurRestant = u"4:00"_s;
    d.minuteurAvancement = 0.25;
    d.tachesRestantes = 3;
    d.meteoDegres = u"18°"_s;
    // Each appearance gives five pictures, and creer opens a fresh scene for each desk and mode,
    // so no designated or hovered slot carries over. The hovering picture reuses the last one.
    for (const bool sombre : {true, false}) {
        const std::string teinte = sombre ? "dark" : "light";
        SCOPED_TRACE(teinte);
        creer(plein(), false, d, sombre);
        EXPECT_TRUE(dans(7, u"filigrane"_s)->isVisible()) << "the owl's sign is the mark";
        // The same translucent white is expected in both appearances: the mark does not follow
        // sombre.
        EXPECT_EQ(dans(7, u"filigrane"_s)->property("teinte").value<QColor>(), QColor::fromRgbF(1, 1, 1, 0.48f));
        photo("bureau-normal-plein-" + teinte);
        // Taking slots 1 and 3 from the default leaves four of the eight filled, with gaps between
        // widgets as well as at the end.
        creer(C::parDefaut().retirant(1).retirant(3), false, d, sombre);
        photo("bureau-normal-moitie-" + teinte);
        creer(plein(), true, d, sombre);
        photo("bureau-edition-plein-" + teinte);
        creer(C::parDefaut().retirant(1).retirant(3), true, d, sombre);
        photo("bureau-edition-moitie-" + teinte);
        QMimeData donnees;
        donnees.setText(charge(0));
        // The drag is left hovering over the empty slot 1 on purpose, so the picture shows the
        // highlight. The mime data stays in scope until the picture is taken.
        glisser(donnees, {0, 1}, false);
        EXPECT_EQ(dans(1, u"viseur"_s)->opacity(), 1);
        photo("bureau-survol-" + teinte);
    }
    sansAvertissement();
}

#include "V5ModuleBureauViewTest.moc"
