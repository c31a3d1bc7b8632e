// The module shell's views on the offscreen window: the dock's three button states and its hover, the pin menu,
// the shell on a wide screen with a housing and on a narrow one without, a click in the hollow, the placeholder
// and the collapse button. Pictures kept at scale 1 and 2.

#include "NotchMenuWindow.h"
#include "Design/V5/V5Icon.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/State/V5ModuleDeLEncoche.h"
#include "V5ModuleScenes.h"

#include <QAccessible>
#include <QCursor>

using namespace Qt::StringLiterals;

namespace {

// QML receives modules as plain integers, and the dock's buttons carry the same integer in their
// object names.
int m(V5ModuleDeLEncoche module) { return int(module); }

// The scene must be given the three required properties when it is created. The callbacks record
// what the dock reports in window properties that the tests read; `concat` assigns a new array,
// whereas `push` would change the old one without notifying. The dock starts at (10, 19), which
// leaves room around it for the pointer to be in the window but off the dock.
const QByteArray kDock = R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    width: 420; height: 80; color: "black"
    required property var modules
    required property var sansContenu
    required property int courant
    property string epinglee
    property var choix: []
    property var epingles: []
    property int marques: 0
    V5DockDesModules {
        objectName: "module"
        x: 10; y: 19
        modules: fenetre.modules
        sansContenu: fenetre.sansContenu
        courant: fenetre.courant
        epinglee: fenetre.epinglee
        surChoix: module => fenetre.choix = fenetre.choix.concat([module])
        surOuvrirOrvanel: () => fenetre.marques += 1
        surEpingler: activite => fenetre.epingles = fenetre.epingles.concat([activite])
    }
}
)";

// The dock alone in a small window. The helpers find a button by its module and read the colours
// of its disc and glyph, or send the pointer to its centre.
class DockDesModules : public V5SceneDeModule {
protected:
    // The media module is both current and without content, to show which state wins. The shelf is
    // empty without being current, and the weather is neither, so one scene covers the three looks
    // of a button.
    void ouvrir(const QString& epinglee = {})
    {
        ouvrirLaScene(kDock, u"dock.qml"_s,
                      {{u"modules"_s, QVariantList{m(V5ModuleDeLEncoche::tableauDeBord), m(V5ModuleDeLEncoche::medias),
                                                   m(V5ModuleDeLEncoche::etagere), m(V5ModuleDeLEncoche::meteo),
                                                   m(V5ModuleDeLEncoche::minuteur)}},
                       {u"sansContenu"_s, QVariantList{m(V5ModuleDeLEncoche::medias), m(V5ModuleDeLEncoche::etagere)}},
                       {u"courant"_s, m(V5ModuleDeLEncoche::medias)},
                       {u"epinglee"_s, epinglee}});
    }
    QQuickItem* bouton(V5ModuleDeLEncoche module)
    {
        return trouverDansLaScene(quick, u"module-"_s + QString::number(m(module)));
    }
    // Whether the pointer has already entered this test's window; `survoler()` makes its entering
    // move just once.
    bool dansLaFenetre = false;
    QColor fond(V5ModuleDeLEncoche module)
    {
        return trouverDansLaScene(bouton(module), u"disque"_s)->property("color").value<QColor>();
    }
    QColor encre(V5ModuleDeLEncoche module)
    {
        return trouverDansLaScene(bouton(module), u"glyphe"_s)->property("tint").value<QColor>();
    }
    // Renders first, so the items are laid out before their position is mapped to the window, then
    // moves to the item's centre and lets the pending events run before colours are read.
    void survoler(QQuickItem* item)
    {
        qml.render(fenetre.get());
        // A first move brings the pointer into the window.
        if (!dansLaFenetre) QTest::mouseMove(quick, QPoint(1, 1));
        dansLaFenetre = true;
        QTest::mouseMove(quick, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QCoreApplication::processEvents();
    }
    // Right-clicks the item's centre, with the same rendering beforehand and event processing
    // afterwards as a hover.
    void droit(QQuickItem* item)
    {
        qml.render(fenetre.get());
        QTest::mouseClick(quick, Qt::RightButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QCoreApplication::processEvents();
    }
};

TEST_F(DockDesModules, CurrentEmptyAndOtherButtonsAndTheDocksSize)
{
    ouvrir();
    EXPECT_EQ(module->height(), 42);
    // Five modules at 4 + 34 each make 190, and the fixed parts 8 + 36 + 4 + 8 + 8 make 64, so the
    // dock is 254 wide. One more module would add 38.
    EXPECT_EQ(module->width(), 8 + 36 + 4 + 8 + 5 * (4 + 34) + 8);
    const QColor clair(Qt::transparent);
    // The current module has no content, yet it is drawn current.
    EXPECT_EQ(encre(V5ModuleDeLEncoche::medias), V5EncreCoquille::dansLEncoche(V5EncreCoquille::forte));
    EXPECT_EQ(fond(V5ModuleDeLEncoche::medias), V5EncreCoquille::dansLEncoche(V5EncreCoquille::caseChoisie));
    EXPECT_EQ(encre(V5ModuleDeLEncoche::etagere), V5EncreCoquille::dansLEncoche(V5EncreCoquille::muette));
    EXPECT_EQ(fond(V5ModuleDeLEncoche::etagere), clair);
    EXPECT_EQ(encre(V5ModuleDeLEncoche::meteo), V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible));
    EXPECT_EQ(fond(V5ModuleDeLEncoche::meteo), clair);

    QAccessibleInterface* courant = QAccessible::queryAccessibleInterface(bouton(V5ModuleDeLEncoche::medias));
    QAccessibleInterface* vide = QAccessible::queryAccessibleInterface(bouton(V5ModuleDeLEncoche::etagere));
    // The query returns null for an item without an accessible interface, so this stops the test
    // before either pointer is used.
    ASSERT_TRUE(courant && vide);
    EXPECT_EQ(courant->text(QAccessible::Name), V5ModulesDeLEncoche::titre(V5ModuleDeLEncoche::medias));
    // Being current hides the mention of missing content from assistive tools as well as from the
    // drawing; the empty shelf below keeps it.
    EXPECT_EQ(courant->text(QAccessible::Description), QString());
    EXPECT_TRUE(courant->state().selected);
    EXPECT_EQ(vide->text(QAccessible::Description), u"sans contenu"_s);
    EXPECT_FALSE(vide->state().selected);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(module)->text(QAccessible::Name), u"Modules de l’encoche"_s);

    cliquer(bouton(V5ModuleDeLEncoche::meteo));
    // The dock only reports the choice. This scene records it without changing `courant`, so the
    // media button is still the current one in the picture taken below.
    EXPECT_EQ(fenetre->property("choix").toList(), QVariantList{m(V5ModuleDeLEncoche::meteo)});
    cliquer(trouverDansLaScene(quick, u"marque"_s));
    EXPECT_EQ(fenetre->property("marques").toInt(), 1);
    photo("dock-des-modules");
    sansAvertissement();
}

TEST_F(DockDesModules, HoverLightsTheButtonUnderThePointerOnly)
{
    ouvrir();
    const QColor releve = V5EncreCoquille::dansLEncoche(V5EncreCoquille::releve);
    survoler(bouton(V5ModuleDeLEncoche::meteo));
    // The dock holds the hovered module as one integer, so two buttons cannot be lit at once.
    EXPECT_EQ(module->property("survole").toInt(), m(V5ModuleDeLEncoche::meteo));
    EXPECT_EQ(fond(V5ModuleDeLEncoche::meteo), releve);
    EXPECT_EQ(fond(V5ModuleDeLEncoche::etagere), QColor(Qt::transparent));
    photo("dock-des-modules-survole");

    // Straight onto the neighbour: whichever leaves last, the neighbour stays lit.
    survoler(bouton(V5ModuleDeLEncoche::etagere));
    EXPECT_EQ(fond(V5ModuleDeLEncoche::etagere), releve);
    EXPECT_EQ(fond(V5ModuleDeLEncoche::meteo), QColor(Qt::transparent));
    // This point is in the window but above and to the left of the dock, so leaving the last
    // button must put out its light.
    QTest::mouseMove(quick, QPoint(2, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(fond(V5ModuleDeLEncoche::etagere), QColor(Qt::transparent));
    sansAvertissement();
}

TEST_F(DockDesModules, PinMenuOfTheModulesOwningABandActivity)
{
    // `passe` is what the dock hands to the pin callback. Choosing the entry of the pinned module
    // passes an empty text, which stands for no pin; choosing any other passes that module's
    // activity, which replaces the earlier pin.
    struct Cas {
        QString epinglee;
        V5ModuleDeLEncoche module;
        QString texte;  // empty: no menu
        QString passe;
    };
    const Cas cas[] = {
        {u"media"_s, V5ModuleDeLEncoche::medias, u"Laisser tourner la bande"_s, QString()},
        {QString(), V5ModuleDeLEncoche::medias, u"Épingler dans la bande"_s, u"media"_s},
        {u"media"_s, V5ModuleDeLEncoche::etagere, u"Épingler dans la bande"_s, u"etagere"_s},
        {QString(), V5ModuleDeLEncoche::minuteur, QString(), QString()},
        {QString(), V5ModuleDeLEncoche::tableauDeBord, QString(), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.epinglee.toStdString() + " " + V5ModulesDeLEncoche::rawValue(c.module).toStdString());
        // Each row opens a new scene, because the pinned activity is given at creation and the
        // recorded choices must start empty.
        ouvrir(c.epinglee);
        QQuickItem* b = bouton(c.module);
        auto* menu = b->findChild<QObject*>(u"menu"_s);
        // The menu object exists on every button tested here, including those that own no band
        // activity; for these the right click leaves it hidden.
        ASSERT_TRUE(menu);
        droit(b);
        EXPECT_EQ(menu->property("visible").toBool(), !c.texte.isEmpty());
        if (!c.texte.isEmpty()) {
            QQuickItem* entree = nullptr;
            // The menu is a QML object, so its `itemAt` is called by name through the meta-object
            // system. It gives null when there is no entry at that index, hence the check on
            // `entree` as well as on the call.
            ASSERT_TRUE(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entree), Q_ARG(int, 0)));
            ASSERT_TRUE(entree);
            EXPECT_EQ(entree->property("text").toString(), c.texte);
            // Emits the entry's signal directly, without a click, so this test covers the text and
            // the callback. The test of the separate window clicks the entry for real.
            QMetaObject::invokeMethod(entree, "triggered");
            EXPECT_EQ(fenetre->property("epingles").toList(), QVariantList{c.passe});
        }
        EXPECT_TRUE(fenetre->property("choix").toList().isEmpty());  // the right button chooses nothing
        sansAvertissement();
        // Destroys the window before the next row builds another.
        fenetre.reset();
    }
}

// The pin menu shows in a window of its own with its corner at the pointer, and its choice there still pins.
TEST_F(DockDesModules, ThePinMenuShowsAtThePointerInAWindowOfItsOwn)
{
    ouvrir();
    QQuickItem* b = bouton(V5ModuleDeLEncoche::medias);
    ASSERT_TRUE(b);
    auto* menu = b->findChild<QObject*>(u"menu"_s);
    ASSERT_TRUE(menu);
    // Buttons are 34 wide, so (17, 17) is the middle, the same point that `droit()` clicks. It is
    // kept in screen coordinates to compare with the position of the menu's window.
    const QPoint pointeur = quick->mapToGlobal(b->mapToScene(QPointF(17, 17)).toPoint());
    // The cursor itself is placed there too, so that the menu opens at a known point whether it
    // follows the click or the cursor.
    QCursor::setPos(pointeur);
    droit(b);
    QQuickWindow* propre = fenetreDuMenu(menu);
    ASSERT_NE(propre, nullptr);
    EXPECT_NE(propre, quick) << "drawn inside the dock's window";
    EXPECT_TRUE(propre->flags().testFlag(Qt::Popup));
    EXPECT_EQ(propre->geometry().topLeft(), pointeur);

    QQuickItem* entree = nullptr;
    ASSERT_TRUE(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entree), Q_ARG(int, 0)));
    ASSERT_TRUE(entree);
    EXPECT_EQ(entree->property("text").toString(), u"Épingler dans la bande"_s);
    // The entry's frame, in the coordinates of the menu's own window, must lie wholly within that
    // window: nothing of it may be cut off.
    EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(propre->size())).contains(entree->mapRectToScene(entree->boundingRect())));
    // The click goes to the menu's window, not the dock's, so the entry's position is mapped
    // within its own scene.
    QTest::mouseClick(propre, Qt::LeftButton, {}, entree->mapToScene(QPointF(entree->width() / 2, 15)).toPoint());
    EXPECT_EQ(fenetre->property("epingles").toList(), QVariantList{u"media"_s});
    // The window may close after the click has returned, so the test waits for it, for two seconds
    // at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !propre->isVisible(); }, 2000));
    EXPECT_TRUE(fenetre->property("choix").toList().isEmpty());
    sansAvertissement();
}

// The counting area is declared before the shell and so lies under it: a press reaches it only
// where the shell lets it through. The window is at least 240 wide and 20 taller than the shell.
// No callback is given for the brand mark or for pinning, which one of the tests below relies on.
const QByteArray kCoquille = R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    required property var ecran
    required property var modules
    required property int courant
    property string contexte
    property int reductions: 0
    property var choix: []
    property int derriere: 0
    width: Math.max(coquille.implicitWidth, 240); height: coquille.implicitHeight + 20
    color: "#303030"
    // What lies beneath the shell counts the presses that reach it.
    MouseArea { anchors.fill: parent; onPressed: fenetre.derriere += 1 }
    V5CoquilleView {
        id: coquille
        objectName: "module"
        width: implicitWidth; height: implicitHeight
        ecran: fenetre.ecran
        modules: fenetre.modules
        courant: fenetre.courant
        contexte: fenetre.contexte
        surChoix: module => fenetre.choix = fenetre.choix.concat([module])
        surReduire: () => fenetre.reductions += 1
        contenu: Component {
            V5ModuleEnAttente { objectName: "attente"; module: fenetre.courant }
        }
    }
}
)";

// A screen with a housing at its top edge. The two side areas end at 950 + 32 = 982, the frame's
// height, with the vertical axis pointing up. Between them, from 656 to 856, lies a gap of 200:
// the housing.
QVariantMap portable()
{
    return {{u"cadre"_s, QRectF(0, 0, 1512, 982)},
            {u"auxiliaireGauche"_s, QRectF(0, 950, 656, 32)},
            {u"auxiliaireDroite"_s, QRectF(856, 950, 656, 32)}};
}

// No side areas, hence no housing, and a frame too narrow for the panel's full width.
QVariantMap etroit() { return {{u"cadre"_s, QRectF(0, 0, 240, 600)}}; }

class Coquille : public V5SceneDeModule {
protected:
    void ouvrir(const QVariantMap& ecran, const QString& contexte = {})
    {
        ouvrirLaScene(kCoquille, u"coquille.qml"_s,
                      {{u"ecran"_s, ecran},
                       {u"modules"_s, QVariantList{m(V5ModuleDeLEncoche::moniteur), m(V5ModuleDeLEncoche::meteo)}},
                       {u"courant"_s, m(V5ModuleDeLEncoche::moniteur)},
                       {u"contexte"_s, contexte}});
    }
    // The point is in the coordinates of the given item, so the tests can aim at places within the
    // panel wherever the window puts it.
    void presser(QQuickItem* dans, QPointF point)
    {
        qml.render(fenetre.get());
        QTest::mouseClick(quick, Qt::LeftButton, {}, dans->mapToScene(point).toPoint());
        QCoreApplication::processEvents();
    }
};

TEST_F(Coquille, OnAWideScreenWithAHousingTheHollowTakesNoClick)
{
    ouvrir(portable(), u"3 à surveiller"_s);
    QQuickItem* panneau = trouverDansLaScene(quick, u"panneau"_s);
    ASSERT_TRUE(panneau);
    EXPECT_EQ(panneau->size(), QSizeF(842, 326));
    // Panel, gap and dock stacked: 326 + 10 + 42 = 378. The dock therefore starts at 336.
    EXPECT_EQ(module->height(), 326 + 10 + 42);
    EXPECT_EQ(trouverDansLaScene(quick, u"dock"_s)->y(), 336);

    // The panel is 842 wide, so 421 is its middle, where the housing is. The press must pass
    // through and raise the count beneath to 1.
    presser(panneau, QPointF(421, 10));  // the hollow over the housing
    EXPECT_EQ(fenetre->property("derriere").toInt(), 1);
    // The housing's 200, centred on 421, spans 321 to 521. At 200 the press is beside it, and the
    // next one is below it; the shell takes both and the count stays at 1.
    presser(panneau, QPointF(200, 10));  // the band beside it
    presser(panneau, QPointF(421, 200));
    EXPECT_EQ(fenetre->property("derriere").toInt(), 1);
    // This point is inside the panel's rectangle but outside its drawn outline, so hit testing has
    // to follow the shape and not the bounding box.
    presser(panneau, QPointF(3, 320));  // outside the flare's curve
    EXPECT_EQ(fenetre->property("derriere").toInt(), 2);

    // The header below the band, with its context.
    QStringList textes = textesVisibles(panneau);
    EXPECT_TRUE(textes.contains(V5ModulesDeLEncoche::titre(V5ModuleDeLEncoche::moniteur)));
    EXPECT_TRUE(textes.contains(u"3 à surveiller"_s));
    EXPECT_TRUE(textes.contains(u"Module à porter · 820×236"_s));
    photo("coquille-1512");
    sansAvertissement();
}

TEST_F(Coquille, OnANarrowScreenWithoutAHousingThePanelIsWhole)
{
    ouvrir(etroit());
    QQuickItem* panneau = trouverDansLaScene(quick, u"panneau"_s);
    EXPECT_EQ(panneau->size(), QSizeF(212, 318));
    // The middle of the 212 wide panel, 10 below its top: the place where the other screen has its
    // hollow. Without a housing the shell takes the press.
    presser(panneau, QPointF(106, 10));
    EXPECT_EQ(fenetre->property("derriere").toInt(), 0);
    photo("coquille-240");
    sansAvertissement();
}

TEST_F(Coquille, CollapseDockChoiceAndTheInertBrandMarkAndPinMenu)
{
    // Opened without the `ouvrir()` helper, because that one offers two modules and this test
    // needs the media button and its pin menu.
    ouvrirLaScene(kCoquille, u"coquille.qml"_s,
                  {{u"ecran"_s, portable()},
                   {u"modules"_s, QVariantList{m(V5ModuleDeLEncoche::moniteur), m(V5ModuleDeLEncoche::meteo),
                                               m(V5ModuleDeLEncoche::medias)}},
                   {u"courant"_s, m(V5ModuleDeLEncoche::moniteur)},
                   {u"contexte"_s, QString()}});
    cliquer(trouverDansLaScene(quick, u"reduire"_s));
    EXPECT_EQ(fenetre->property("reductions").toInt(), 1);
    cliquer(trouverDansLaScene(quick, u"module-"_s + QString::number(m(V5ModuleDeLEncoche::meteo))));
    EXPECT_EQ(fenetre->property("choix").toList(), QVariantList{m(V5ModuleDeLEncoche::meteo)});
    // The shell was given nothing to call for the brand mark. The counts checked at the end of the
    // test show that the click neither collapsed the shell nor chose a module.
    cliquer(trouverDansLaScene(quick, u"marque"_s));
    // The media's pin entry is offered, and choosing it changes nothing here.
    QQuickItem* medias = trouverDansLaScene(quick, u"module-"_s + QString::number(m(V5ModuleDeLEncoche::medias)));
    auto* menu = medias->findChild<QObject*>(u"menu"_s);
    ASSERT_TRUE(menu);
    qml.render(fenetre.get());
    QTest::mouseClick(quick, Qt::RightButton, {}, medias->mapToScene(QPointF(17, 17)).toPoint());
    EXPECT_TRUE(menu->property("visible").toBool());
    QQuickItem* entree = nullptr;
    ASSERT_TRUE(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entree), Q_ARG(int, 0)));
    ASSERT_TRUE(entree);
    EXPECT_EQ(entree->property("text").toString(), u"Épingler dans la bande"_s);
    QMetaObject::invokeMethod(entree, "triggered");
    // Still the single choice made on the weather button: neither the right click nor the pin
    // entry added one.
    EXPECT_EQ(fenetre->property("choix").toList().size(), 1);
    EXPECT_EQ(fenetre->property("reductions").toInt(), 1);
    // No context: the header shows the title alone.
    EXPECT_FALSE(trouverDansLaScene(quick, u"contexte"_s)->isVisible());
    sansAvertissement();
}

// Three small parts set apart from each other, so that none covers another in the picture. The
// module is given as the bare number 1, which the test expects to be the monitor. The white
// rectangle is larger than the clip around it, 80 by 80 against 40 by 20, so any overflow shows on
// the black window.
const QByteArray kPieces = R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    width: 360; height: 140; color: "black"
    property int reductions: 0
    V5ModuleEnAttente { objectName: "module"; x: 20; y: 20; width: 260; height: 60; module: 1 }
    V5BoutonDeReduction { objectName: "reduire"; x: 310; y: 100; surReduire: () => fenetre.reductions += 1 }
    V5CoupeSiReplie {
        objectName: "coupe"; x: 300; y: 10; width: 40; height: 20; replie: true
        Rectangle { width: 80; height: 80; color: "white" }
    }
}
)";

class PiecesDeLaCoquille : public V5SceneDeModule {};

TEST_F(PiecesDeLaCoquille, PlaceholderCollapseButtonAndFoldedClip)
{
    ouvrirLaScene(kPieces, u"pieces.qml"_s, {});
    // The size in the text is not that of the item, which is 260 by 60 in this scene.
    EXPECT_EQ(trouverDansLaScene(module, u"taille"_s)->property("text").toString(), u"Module à porter · 820×236"_s);
    EXPECT_EQ(trouverDansLaScene(module, u"explication"_s)->property("text").toString(),
              V5ModulesDeLEncoche::explication(V5ModuleDeLEncoche::moniteur));
    QQuickItem* carte = trouverDansLaScene(module, u"carte"_s);
    // The card reaches 10 beyond the placeholder on every side: 260 + 20 = 280 wide and 60 + 20 =
    // 80 high, starting at (-10, -10).
    EXPECT_EQ(carte->position(), QPointF(-10, -10));
    EXPECT_EQ(carte->size(), QSizeF(280, 80));

    QQuickItem* reduire = trouverDansLaScene(quick, u"reduire"_s);
    QQuickItem* symbole = trouverDansLaScene(reduire, u"symbole"_s);
    EXPECT_FALSE(symbole->property("text").toString().isEmpty());
    // Compared as packed 8-bit values, so tiny differences in how the two colours store their
    // components do not matter.
    EXPECT_EQ(symbole->property("color").value<QColor>().rgba(),
              V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible).rgba());
    qml.render(fenetre.get());
    // A first move brings the pointer into the window, and the second then takes it onto the
    // button.
    QTest::mouseMove(quick, QPoint(1, 1));
    QTest::mouseMove(quick, reduire->mapToScene(QPointF(reduire->width() / 2, reduire->height() / 2)).toPoint());
    QCoreApplication::processEvents();
    // On failure the button's size is printed, since a button without any area could not be
    // hovered.
    EXPECT_TRUE(reduire->property("survole").toBool()) << reduire->width() << "x" << reduire->height();
    EXPECT_EQ(symbole->property("color").value<QColor>().rgba(),
              V5EncreCoquille::dansLEncoche(V5EncreCoquille::forte).rgba());
    photo("pieces-de-la-coquille");
    cliquer(reduire);
    EXPECT_EQ(fenetre->property("reductions").toInt(), 1);

    // Folded, the content is clipped to the clip's own frame.
    const QImage image = qml.render(fenetre.get());
    // The picture is in device pixels while the scene is laid out in logical ones; at a scale of
    // 2, the point (320, 20) is read at (640, 40).
    const qreal echelle = quick->effectiveDevicePixelRatio();
    // The clip covers 300 to 340 across and 10 to 30 down, so (320, 20) is inside it and white.
    // The rectangle would reach down to 90, so the black at (320, 50) below shows that the clip
    // cuts it.
    EXPECT_EQ(image.pixelColor(QPoint(int(320 * echelle), int(20 * echelle))), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(QPoint(int(320 * echelle), int(50 * echelle))), QColor(Qt::black));
    sansAvertissement();
}

// The debugging window's view: the monitor's module for the monitor, the placeholder for the others.
constexpr char kEssai[] = R"(
import QtQuick
import Orvanel
Window {
    width: 860
    height: 420
    color: "black"
    property alias vue: essai
    V5CoquilleDEssai {
        id: essai
        objectName: "module"
        anchors.fill: parent
    }
}
)";

class CoquilleDEssaiVue : public V5SceneDeModule {};

TEST_F(CoquilleDEssaiVue, TheMonitorHasItsModuleTheOthersTheirPlaceholder)
{
    // This scene has no required properties, so the view is created with its defaults and then
    // receives its values one by one, as the debugging window's view can be changed while it is
    // shown.
    ouvrirLaScene(kEssai, u"essai.qml"_s, {});
    module->setProperty("ecran", portable());
    module->setProperty("modules", QVariantList{m(V5ModuleDeLEncoche::moniteur), m(V5ModuleDeLEncoche::meteo)});
    module->setProperty("courant", m(V5ModuleDeLEncoche::moniteur));
    module->setProperty("contexte", u"2 à surveiller"_s);
    // Rendering lets the new values take effect before the scene is searched. The same is needed
    // after the module changes below.
    qml.render(fenetre.get());
    // This column belongs to the monitor's own module, so finding it shows that the real content
    // was loaded and not the placeholder.
    EXPECT_TRUE(trouverDansLaScene(quick, u"colonneDuVerdict"_s));
    EXPECT_TRUE(textesVisibles(module).contains(u"2 à surveiller"_s));
    photo("coquille-essai-moniteur");

    module->setProperty("courant", m(V5ModuleDeLEncoche::meteo));
    qml.render(fenetre.get());
    // The column must be gone from the scene once the weather is current: the content is replaced
    // when `courant` changes.
    EXPECT_FALSE(trouverDansLaScene(quick, u"colonneDuVerdict"_s));
    EXPECT_TRUE(textesVisibles(module).contains(u"Module à porter · 820×236"_s));
    photo("coquille-essai-meteo");
    sansAvertissement();
}

}  // namespace
