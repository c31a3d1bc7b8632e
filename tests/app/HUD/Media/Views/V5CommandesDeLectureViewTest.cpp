// The playback controls and the output chooser on the offscreen window: both layouts with and without the
// transport, the chooser closed and open, and what each tap asks for. Set ORVANEL_SHOTS_DIR to keep the pictures.

#include "V5ModuleScenes.h"

#include <QAccessible>
#include <QCursor>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "NotchMenuWindow.h"

#include <gtest/gtest.h>

namespace {

// Walks the visual children depth first and appends each visible match. The root itself is not
// tested, and the list is not cleared, so a caller can gather several names in one list.
void collecter(QQuickItem* racine, const QString& nom, QList<QQuickItem*>& trouves)
{
    for (QQuickItem* enfant : racine->childItems()) {
        if (enfant->objectName() == nom && enfant->isVisible()) trouves << enfant;
        collecter(enfant, nom, trouves);
    }
}

// The visible item of that name, when there is exactly one.
QQuickItem* visible(QObject* racine, const QString& nom)
{
    // Two matches give null just as none does, so a test cannot act on whichever item happened to
    // come first.
    QList<QQuickItem*> trouves;
    if (auto* item = qobject_cast<QQuickItem*>(racine)) collecter(item, nom, trouves);
    return trouves.size() == 1 ? trouves.front() : nullptr;
}

// The tests tap with real mouse events sent to the window, so an item that is covered, disabled or
// misplaced does not react as it would to a direct call of its handler.
class Commandes : public V5SceneDePiece {
protected:
    // A click at the item's centre, in the window it shows in (a menu's is its own); the pointer goes there first.
    void toucher(QQuickItem* item)
    {
        // A failed ASSERT leaves only this helper: the failure is recorded and the calling test
        // goes on to its next line.
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->window(), nullptr);
        // The click takes coordinates of the window and the cursor takes those of the screen,
        // hence the two forms of one point. They have to agree because the outputs menu opens with
        // its corner at the pointer.
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QCursor::setPos(item->window()->mapToGlobal(centre));
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre);
    }
};

// Each handler adds one entry to appels: the gesture's own name for the transport, a fixed word
// for the others. The list is replaced through concat, not changed in place, so assigning it
// notifies the property. The alias lets the C++ side reach the control.
constexpr const char* kScene = R"(
Item {
    width: 300; height: 200
    property alias commandes: commandes
    property var appels: []
    V5CommandesDeLecture {
        id: commandes
        x: 20; y: 20
        accent: "#ff9500"
        onSurGeste: g => appels = appels.concat([g])
        onSurRepetition: appels = appels.concat(["repetition"])
        onSurAleatoire: appels = appels.concat(["aleatoire"])
        onSurAutoriser: appels = appels.concat(["autoriser"])
    }
})";

TEST_F(Commandes, BothLayoutsWithAndWithoutTheTransport)
{
    // An invalid QVariant for repetition or aleatoire means that the setting does not exist, which
    // differs from "aucune" or false, where its button shows in the off state. The last field is
    // the size expected for the whole control.
    struct Cas {
        const char* nom;
        const char* disposition;
        bool commandable;
        QVariant repetition, aleatoire;
        double cote;
        QSizeF taille;
    };
    // The row does not follow cote: it is 258 wide with the transport, even without the two
    // settings, and 250 with the authorisation button. The cross is a square of side cote, down to
    // 120, where its buttons reach past the edge.
    const std::vector<Cas> cas{
        {"rangee", "rangee", true, QStringLiteral("une"), true, 152, {258, 88}},
        {"rangee-autorisation", "rangee", false, QStringLiteral("aucune"), false, 152, {250, 88}},
        {"rangee-sans-reglages", "rangee", true, QVariant(), QVariant(), 152, {258, 88}},
        {"croix", "croix", true, QStringLiteral("toutes"), false, 160, {160, 160}},
        {"croix-autorisation", "croix", false, QVariant(), QVariant(), 152, {152, 152}},
        {"croix-debordante", "croix", true, QStringLiteral("une"), true, 120, {120, 120}},
    };
    for (const Cas& c : cas) {
        // A new scene for each case, so no property set for one layout carries over to the next.
        const auto scene = creer(kScene);
        ASSERT_TRUE(scene);
        QObject* commandes = scene->property("commandes").value<QObject*>();
        commandes->setProperty("disposition", QString::fromLatin1(c.disposition));
        commandes->setProperty("commandable", c.commandable);
        commandes->setProperty("repetition", c.repetition);
        commandes->setProperty("aleatoire", c.aleatoire);
        commandes->setProperty("cote", c.cote);
        montrer(scene.get());
        auto* item = qobject_cast<QQuickItem*>(commandes);
        EXPECT_EQ(QSizeF(item->width(), item->height()), c.taille) << c.nom;
        // commandable swaps the authorisation button for the three transport buttons: one or the
        // other shows, not both.
        EXPECT_EQ(visible(commandes, QStringLiteral("autorisation")) != nullptr, !c.commandable) << c.nom;
        for (const char* transport : {"precedent", "bascule", "suivant"})
            EXPECT_EQ(visible(commandes, QString::fromLatin1(transport)) != nullptr, c.commandable) << c.nom;
        // The two settings depend on their own value alone. In "rangee-autorisation" they stay
        // visible although the transport is gone.
        EXPECT_EQ(visible(commandes, QStringLiteral("repetition")) != nullptr, c.repetition.isValid()) << c.nom;
        EXPECT_EQ(visible(commandes, QStringLiteral("aleatoire")) != nullptr, c.aleatoire.isValid()) << c.nom;
        // The cases with the authorisation button have no bascule, so this block is skipped for
        // them.
        if (QQuickItem* bascule = visible(commandes, QStringLiteral("bascule"))) {
            // Centred in the view, whatever the layout; the cross overflows a small square without clipping.
            const QPointF centre = bascule->mapToItem(item, QPointF(28, 28));
            // The point (28, 28) inside the button has to land on the middle of the control: (129,
            // 44) for the 258 by 88 row, (60, 60) for the cross of side 120.
            EXPECT_NEAR(centre.x(), c.taille.width() / 2, 0.5) << c.nom;
            EXPECT_NEAR(centre.y(), c.taille.height() / 2, 0.5) << c.nom;
            EXPECT_FALSE(item->clip());
        }
        garder(QString::fromLatin1(c.nom));
    }
    sansAvertissement();
}

TEST_F(Commandes, EachTapCallsItsOneCallbackOnce)
{
    const auto scene = creer(kScene);
    ASSERT_TRUE(scene);
    QObject* commandes = scene->property("commandes").value<QObject*>();
    // Both settings need a value, or their buttons would not show and could not be tapped.
    commandes->setProperty("repetition", QStringLiteral("aucune"));
    commandes->setProperty("aleatoire", false);
    // The same button serves for play and for pause. It asks for "bascule" in both states, and
    // only its glyph changes.
    for (const bool enLecture : {true, false}) {
        commandes->setProperty("enLecture", enLecture);
        montrer(scene.get());
        // Emptied on each pass, so the comparison below covers these five taps alone. Comparing
        // the full list also checks their order and that none called twice.
        scene->setProperty("appels", QVariantList());
        for (const char* nom : {"precedent", "bascule", "suivant", "repetition", "aleatoire"})
            toucher(visible(commandes, QString::fromLatin1(nom)));
        EXPECT_EQ(scene->property("appels").toStringList(),
                  (QStringList{QStringLiteral("precedent"), QStringLiteral("bascule"), QStringLiteral("suivant"),
                               QStringLiteral("repetition"), QStringLiteral("aleatoire")}));
        const QString glyphe =
            qml.evaluate(visible(commandes, QStringLiteral("bascule")), QStringLiteral("bouton.glyphe")).toString();
        EXPECT_EQ(glyphe, enLecture ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
    }
    // The disc's corner lies outside the circle: nothing.
    scene->setProperty("appels", QVariantList());
    QQuickItem* bascule = visible(commandes, QStringLiteral("bascule"));
    // The disc has its centre at (28, 28) and a radius of 28. The point (3, 3) is about 35 away
    // from that centre, so it falls in the button's square but outside the circle. toucher would
    // aim at the centre, hence the direct click.
    QTest::mouseClick(fenetre.get(), Qt::LeftButton, {}, bascule->mapToScene(QPointF(3, 3)).toPoint());
    EXPECT_TRUE(scene->property("appels").toStringList().isEmpty());

    commandes->setProperty("commandable", false);
    // The authorisation button appears only once commandable is off. Its tap is added to a list
    // that the click on the corner left empty.
    toucher(visible(commandes, QStringLiteral("autorisation")));
    EXPECT_EQ(scene->property("appels").toStringList(), QStringList{QStringLiteral("autoriser")});
    sansAvertissement();
}

// The handler keeps the device it is given whole, so a test can compare it field by field with the
// one it set.
constexpr const char* kChoix = R"(
Item {
    width: 360; height: 220
    property alias choix: choix
    property var appels: []
    V5BoutonDeSortie {
        id: choix
        x: 10; y: 10
        onSurAppareil: a => appels = appels.concat([a])
    }
})";

TEST_F(Commandes, TheChooserClosedAndOpenAndItsToggles)
{
    const auto scene = creer(kChoix);
    ASSERT_TRUE(scene);
    QObject* choix = scene->property("choix").value<QObject*>();
    QQuickWindow* vue = montrer(scene.get());
    // Without any device the label falls back to a general word, and the accessible name puts its
    // own words before that label.
    EXPECT_EQ(visible(choix, QStringLiteral("nom"))->property("text").toString(), QStringLiteral("Sortie"));
    EXPECT_EQ(qml.evaluate(choix, QStringLiteral("Accessible.name")).toString(),
              QStringLiteral("Sortie audio : Sortie"));
    garder(QStringLiteral("sortie-fermee"));
    toucher(qobject_cast<QQuickItem*>(choix));
    // The menu object stays the same for the whole test, but its window is asked for again after
    // each opening.
    QObject* menu = choix->property("menu").value<QObject*>();
    QQuickWindow* propre = fenetreDuMenu(menu);
    ASSERT_NE(propre, nullptr);
    EXPECT_NE(propre, vue);
    EXPECT_TRUE(QmlHarness::showsText(propre->contentItem(),
                                      QStringLiteral("Aucune destination — le serveur de son n’en liste aucune")));
    // Drawn whole: the menu is as wide as the sentence.
    QQuickItem* aucune = visible(propre->contentItem(), QStringLiteral("aucune"));
    ASSERT_NE(aucune, nullptr);
    // The width needed is the text's own width plus both paddings. The check waits for it, as the
    // menu's layout may settle a little after it opens.
    const double phrase = aucune->property("implicitContentWidth").toDouble() +
                          aucune->property("leftPadding").toDouble() + aucune->property("rightPadding").toDouble();
    EXPECT_TRUE(QTest::qWaitFor([&] { return aucune->width() >= phrase; }, 2000)) << aucune->width() << " < " << phrase;
    garder(QStringLiteral("sortie-vide-ouverte"));
    // Closed before the devices are set, so the next tap opens it with the new rows instead of
    // acting on an open menu.
    QMetaObject::invokeMethod(menu, "close");

    const auto appareil = [](const char* nom, const char* sorte, bool choisi, bool disponible) {
        return QVariantMap{{QStringLiteral("nom"), QString::fromUtf8(nom)},
                           {QStringLiteral("sorte"), QString::fromUtf8(sorte)},
                           {QStringLiteral("choisi"), choisi},
                           {QStringLiteral("disponible"), disponible}};
    };
    // One device for each state a row can have: chosen, free to choose, and out of reach. The
    // first name also carries a "(2)", which the closed button leaves out.
    const QVariantList appareils{appareil("Salon (2)", "HomePod", true, true),
                                 appareil("Cuisine", "speaker", false, true),
                                 appareil("Garage", "AirPort Express", false, false)};
    choix->setProperty("appareils", appareils);
    EXPECT_EQ(visible(choix, QStringLiteral("nom"))->property("text").toString(), QStringLiteral("Salon"));
    toucher(qobject_cast<QQuickItem*>(choix));
    propre = fenetreDuMenu(menu);
    ASSERT_NE(propre, nullptr);
    garder(QStringLiteral("sortie-ouverte"));

    QList<QQuickItem*> lignes;
    for (int i = 0; i < 3; ++i) {
        QQuickItem* ligne = nullptr;
        // The list grows by one row per pass, so its last entry is the row just found. The count
        // of three below then confirms that each name matched once.
        collecter(propre->contentItem(), QStringLiteral("appareil%1").arg(i), lignes);
        ligne = lignes.isEmpty() ? nullptr : lignes.back();
        ASSERT_NE(ligne, nullptr) << i;
    }
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_FALSE(lignes[0]->isEnabled());  // the only chosen one
    EXPECT_TRUE(lignes[1]->isEnabled());
    EXPECT_FALSE(lignes[2]->isEnabled());  // unreachable
    // The disabled row explains itself: its help text says why it cannot be chosen.
    EXPECT_EQ(visible(lignes[2], QStringLiteral("aide"))->property("texte").toString(),
              QStringLiteral("Cet appareil n’est pas joignable"));

    // A disabled toggle calls nothing; an enabled one hands back its device as drawn, and keeps its old tick.
    toucher(lignes[2]);
    EXPECT_TRUE(scene->property("appels").toList().isEmpty());
    toucher(lignes[1]);
    const QVariantList appels = scene->property("appels").toList();
    ASSERT_EQ(appels.size(), 1);
    // The request carries all four fields of the device, unchanged, and not just its name or its
    // position.
    EXPECT_EQ(appels.front().toMap(), appareils[1].toMap());
    // The scene only records the request and leaves appareils as it was, so Cuisine stays
    // unticked: the tick follows the caller's data, not the tap.
    EXPECT_FALSE(lignes[1]->property("checked").toBool());
    sansAvertissement();
}

// The chooser at the foot of a window hardly taller than it, as at the bottom of the notch's media module: its menu
// of six outputs shows whole in a window of its own with its corner at the pointer, past the foot of the module's
// window, and a choice there still reaches the caller.
constexpr const char* kChoixEnBas = R"(
Item {
    width: 360; height: 60
    property alias choix: choix
    property var appels: []
    V5BoutonDeSortie {
        id: choix
        x: 10; y: 30
        onSurAppareil: a => appels = appels.concat([a])
    }
})";

TEST_F(Commandes, TheOutputsMenuShowsWholeAtThePointerPastTheFootOfItsWindow)
{
    const auto scene = creer(kChoixEnBas);
    ASSERT_TRUE(scene);
    auto* choix = scene->property("choix").value<QQuickItem*>();
    QVariantList appareils;
    // All six can be reached and only Salon is chosen. QByteArray compares the text, where two
    // const char* would compare addresses.
    for (const char* nom : {"Salon", "Cuisine", "Bureau", "Chambre", "Garage", "Jardin"})
        appareils << QVariantMap{{QStringLiteral("nom"), QString::fromUtf8(nom)},
                                 {QStringLiteral("sorte"), QStringLiteral("speaker")},
                                 {QStringLiteral("choisi"), QByteArray(nom) == "Salon"},
                                 {QStringLiteral("disponible"), true}};
    choix->setProperty("appareils", appareils);
    QQuickWindow* vue = montrer(scene.get());
    // The button starts at (10, 30), so this point is (22, 43) in a window 60 high. Only 17 pixels
    // remain below it, too few for six rows, and the menu has to leave the window to show whole.
    const QPoint pointeur = vue->mapToGlobal(choix->mapToScene(QPointF(12, 13)).toPoint());
    QCursor::setPos(pointeur);
    // Clicked here directly because toucher would move the pointer to the button's centre, and the
    // menu's corner is compared with this exact point.
    QTest::mouseClick(vue, Qt::LeftButton, {}, vue->mapFromGlobal(pointeur));
    QObject* menu = choix->property("menu").value<QObject*>();
    QQuickWindow* propre = fenetreDuMenu(menu);
    ASSERT_NE(propre, nullptr);

    EXPECT_NE(propre, vue) << "drawn inside the module's window, which cuts it";
    EXPECT_TRUE(propre->flags().testFlag(Qt::Popup));
    const QRect cadre = propre->geometry();
    EXPECT_EQ(cadre.topLeft(), pointeur);
    EXPECT_GT(cadre.bottom(), vue->geometry().bottom()) << "past the foot of the module's window";
    // The rows are mapped to the scene of the menu's window, so the frame they must fit in starts
    // at (0, 0) and not at its place on the screen.
    const QRectF dedans(QPointF(0, 0), QSizeF(cadre.size()));
    QList<QQuickItem*> lignes;
    for (int i = 0; i < 6; ++i) collecter(propre->contentItem(), QStringLiteral("appareil%1").arg(i), lignes);
    ASSERT_EQ(lignes.size(), 6);
    for (QQuickItem* ligne : lignes)
        EXPECT_TRUE(dedans.contains(ligne->mapRectToScene(ligne->boundingRect()))) << ligne->objectName().toStdString();

    // Counted from 0, this row is Garage, a device that is neither chosen nor out of reach, so it
    // can be tapped.
    toucher(lignes[4]);
    const QVariantList appels = scene->property("appels").toList();
    ASSERT_EQ(appels.size(), 1);
    EXPECT_EQ(appels.front().toMap(), appareils[4].toMap());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !propre->isVisible(); }, 2000)) << "the menu closes once chosen";

    // Pressed by an assistive tool, the pointer elsewhere: the menu opens under the capsule.
    QCursor::setPos(vue->mapToGlobal(QPoint(300, 5)));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(choix);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    // The press action sends no mouse event, so there is no click position for the menu to use.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    propre = fenetreDuMenu(menu);
    ASSERT_NE(propre, nullptr);
    // The expected corner is the button's bottom left, (0, height) in its own coordinates, taken
    // to the screen through its window.
    EXPECT_EQ(propre->geometry().topLeft(), vue->mapToGlobal(choix->mapToScene(QPointF(0, choix->height())).toPoint()));
    QMetaObject::invokeMethod(menu, "close");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !propre->isVisible(); }, 2000));
    sansAvertissement();
}

}  // namespace
