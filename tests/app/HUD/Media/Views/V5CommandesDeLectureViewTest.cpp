// The playback controls and the output chooser on the offscreen window: both layouts with and without the
// transport, the chooser closed and open, and what each tap asks for. Set ORVANEL_SHOTS_DIR to keep the pictures.

#include "V5ModuleScenes.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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
    QList<QQuickItem*> trouves;
    if (auto* item = qobject_cast<QQuickItem*>(racine)) collecter(item, nom, trouves);
    return trouves.size() == 1 ? trouves.front() : nullptr;
}

class Commandes : public V5SceneDePiece {
protected:
    void toucher(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(fenetre.get(), Qt::LeftButton, {}, centre.toPoint());
    }
};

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
    struct Cas {
        const char* nom;
        const char* disposition;
        bool commandable;
        QVariant repetition, aleatoire;
        double cote;
        QSizeF taille;
    };
    const std::vector<Cas> cas{
        {"rangee", "rangee", true, QStringLiteral("une"), true, 152, {258, 88}},
        {"rangee-autorisation", "rangee", false, QStringLiteral("aucune"), false, 152, {250, 88}},
        {"rangee-sans-reglages", "rangee", true, QVariant(), QVariant(), 152, {258, 88}},
        {"croix", "croix", true, QStringLiteral("toutes"), false, 160, {160, 160}},
        {"croix-autorisation", "croix", false, QVariant(), QVariant(), 152, {152, 152}},
        {"croix-debordante", "croix", true, QStringLiteral("une"), true, 120, {120, 120}},
    };
    for (const Cas& c : cas) {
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
        EXPECT_EQ(visible(commandes, QStringLiteral("autorisation")) != nullptr, !c.commandable) << c.nom;
        for (const char* transport : {"precedent", "bascule", "suivant"})
            EXPECT_EQ(visible(commandes, QString::fromLatin1(transport)) != nullptr, c.commandable) << c.nom;
        EXPECT_EQ(visible(commandes, QStringLiteral("repetition")) != nullptr, c.repetition.isValid()) << c.nom;
        EXPECT_EQ(visible(commandes, QStringLiteral("aleatoire")) != nullptr, c.aleatoire.isValid()) << c.nom;
        if (QQuickItem* bascule = visible(commandes, QStringLiteral("bascule"))) {
            // Centred in the view, whatever the layout; the cross overflows a small square without clipping.
            const QPointF centre = bascule->mapToItem(item, QPointF(28, 28));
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
    commandes->setProperty("repetition", QStringLiteral("aucune"));
    commandes->setProperty("aleatoire", false);
    for (const bool enLecture : {true, false}) {
        commandes->setProperty("enLecture", enLecture);
        montrer(scene.get());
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
    QTest::mouseClick(fenetre.get(), Qt::LeftButton, {}, bascule->mapToScene(QPointF(3, 3)).toPoint());
    EXPECT_TRUE(scene->property("appels").toStringList().isEmpty());

    commandes->setProperty("commandable", false);
    toucher(visible(commandes, QStringLiteral("autorisation")));
    EXPECT_EQ(scene->property("appels").toStringList(), QStringList{QStringLiteral("autoriser")});
    sansAvertissement();
}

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
    EXPECT_EQ(visible(choix, QStringLiteral("nom"))->property("text").toString(), QStringLiteral("Sortie"));
    EXPECT_EQ(qml.evaluate(choix, QStringLiteral("Accessible.name")).toString(),
              QStringLiteral("Sortie audio : Sortie"));
    garder(QStringLiteral("sortie-fermee"));
    toucher(qobject_cast<QQuickItem*>(choix));
    QObject* menu = choix->property("menu").value<QObject*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
    EXPECT_TRUE(QmlHarness::showsText(vue->contentItem(),
                                      QStringLiteral("Aucune destination — le serveur de son n’en liste aucune")));
    // Drawn whole: the menu is as wide as the sentence.
    QQuickItem* aucune = visible(vue->contentItem(), QStringLiteral("aucune"));
    ASSERT_NE(aucune, nullptr);
    const double phrase = aucune->property("implicitContentWidth").toDouble() +
                          aucune->property("leftPadding").toDouble() + aucune->property("rightPadding").toDouble();
    EXPECT_TRUE(QTest::qWaitFor([&] { return aucune->width() >= phrase; }, 2000)) << aucune->width() << " < " << phrase;
    garder(QStringLiteral("sortie-vide-ouverte"));
    QMetaObject::invokeMethod(menu, "close");

    const auto appareil = [](const char* nom, const char* sorte, bool choisi, bool disponible) {
        return QVariantMap{{QStringLiteral("nom"), QString::fromUtf8(nom)},
                           {QStringLiteral("sorte"), QString::fromUtf8(sorte)},
                           {QStringLiteral("choisi"), choisi},
                           {QStringLiteral("disponible"), disponible}};
    };
    const QVariantList appareils{appareil("Salon (2)", "HomePod", true, true),
                                 appareil("Cuisine", "speaker", false, true),
                                 appareil("Garage", "AirPort Express", false, false)};
    choix->setProperty("appareils", appareils);
    EXPECT_EQ(visible(choix, QStringLiteral("nom"))->property("text").toString(), QStringLiteral("Salon"));
    toucher(qobject_cast<QQuickItem*>(choix));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
    garder(QStringLiteral("sortie-ouverte"));

    QList<QQuickItem*> lignes;
    for (int i = 0; i < 3; ++i) {
        QQuickItem* ligne = nullptr;
        collecter(vue->contentItem(), QStringLiteral("appareil%1").arg(i), lignes);
        ligne = lignes.isEmpty() ? nullptr : lignes.back();
        ASSERT_NE(ligne, nullptr) << i;
    }
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_FALSE(lignes[0]->isEnabled());  // the only chosen one
    EXPECT_TRUE(lignes[1]->isEnabled());
    EXPECT_FALSE(lignes[2]->isEnabled());  // unreachable
    EXPECT_EQ(visible(lignes[2], QStringLiteral("aide"))->property("texte").toString(),
              QStringLiteral("Cet appareil n’est pas joignable"));

    // A disabled toggle calls nothing; an enabled one hands back its device as drawn, and keeps its old tick.
    toucher(lignes[2]);
    EXPECT_TRUE(scene->property("appels").toList().isEmpty());
    toucher(lignes[1]);
    const QVariantList appels = scene->property("appels").toList();
    ASSERT_EQ(appels.size(), 1);
    EXPECT_EQ(appels.front().toMap(), appareils[1].toMap());
    EXPECT_FALSE(lignes[1]->property("checked").toBool());
    sansAvertissement();
}

}  // namespace
