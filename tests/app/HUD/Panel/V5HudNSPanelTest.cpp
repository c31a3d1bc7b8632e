#include "HUD/Panel/V5HudNSPanel.h"

#include "Defaults/Defaults.h"
#include "HUD/Alerts/V5SilencesDAlerte.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

TEST(MenuDeLEncoche, ItemsCarryTheirIndexToTheTarget)
{
    QTemporaryDir dossier;
    Defaults reglages(Defaults::kStandardSuite, dossier.path().toStdString());
    std::unique_ptr<V5HudNSPanel> panneau = V5HudNSPanel::fabriquer(reglages);
    ASSERT_NE(panneau, nullptr);
    std::vector<int> choisis;
    V5ChoixDeSilence cible([&](int rang) { choisis.push_back(rang); });
    EXPECT_FALSE(panneau->ouvrirUnMenu({QStringLiteral("a")}, &cible)) << "no menu while the window is hidden";

    panneau->setCadre(QRectF(100, 600, 400, 250));
    panneau->montrer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panneau->fenetre()));
    const QStringList entrees{QStringLiteral("Ignorer pendant 4 h"), QStringLiteral("Ignorer pendant 1 h"),
                              QStringLiteral("Ignorer jusqu’à demain")};
    const QRegion silhouette = panneau->fenetre().mask();
    ASSERT_TRUE(panneau->ouvrirUnMenu(entrees, &cible));
    QObject* menu = panneau->menuOuvert();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 5000));
    ASSERT_EQ(menu->property("count").toInt(), 3);

    // The menu's card widens the window's shape while it shows, and leaves it once closed.
    QQuickItem* carte = menu->property("background").value<QQuickItem*>();
    ASSERT_NE(carte, nullptr);
    const QPoint milieu = carte->mapToScene(QPointF(carte->width() / 2, carte->height() / 2)).toPoint();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return panneau->fenetre().mask() != silhouette && panneau->fenetre().mask().contains(milieu); }, 5000));

    QQuickItem* element = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, element), Q_ARG(int, 2));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->property("text").toString(), entrees[2]);
    QMetaObject::invokeMethod(element, "triggered");
    EXPECT_EQ(choisis, std::vector<int>{2});
    QMetaObject::invokeMethod(menu, "close");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panneau->fenetre().mask() == silhouette; }, 5000))
        << "back to the silhouette";
}

}  // namespace

namespace {

// A text field and a plain area in the panel's window, made by an engine of the test's own.
constexpr char kChampEtZone[] = R"(
import QtQuick
Item {
    width: 400
    height: 60
    Rectangle {
        objectName: "zone"
        x: 250; y: 10; width: 100; height: 40
        MouseArea { anchors.fill: parent }
    }
    TextInput {
        objectName: "champ"
        x: 20; y: 10; width: 200; height: 40
    }
}
)";

}  // namespace

TEST(ClavierDeLEncoche, APressInATextFieldGivesTheWindowTheKeysAPressElsewhereDoesNot)
{
    QTemporaryDir dossier;
    Defaults reglages(Defaults::kStandardSuite, dossier.path().toStdString());
    std::unique_ptr<V5HudNSPanel> panneau = V5HudNSPanel::fabriquer(reglages);
    ASSERT_NE(panneau, nullptr);
    panneau->setCadre(QRectF(100, 600, 400, 60));
    panneau->montrer();
    QQuickWindow& fenetre = panneau->fenetre();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QQmlEngine moteur;
    QQmlComponent composant(&moteur);
    composant.setData(kChampEtZone, QUrl(QStringLiteral("champ.qml")));
    std::unique_ptr<QQuickItem> contenu(qobject_cast<QQuickItem*>(composant.create()));
    ASSERT_TRUE(contenu) << composant.errorString().toStdString();
    contenu->setParentItem(fenetre.contentItem());
    auto* champ = contenu->findChild<QQuickItem*>(QStringLiteral("champ"));
    ASSERT_NE(champ, nullptr);

    // Another window has the keyboard, as the user's own would.
    QWindow autre;
    autre.resize(100, 100);
    autre.show();
    autre.requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &autre; }, 5000));

    QTest::mouseClick(&fenetre, Qt::LeftButton, Qt::NoModifier, QPoint(300, 30));
    EXPECT_FALSE(panneau->accepteLeClavier()) << "a press outside a field takes nothing";
    EXPECT_TRUE(fenetre.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(QGuiApplication::focusWindow(), &autre);

    QTest::mouseClick(&fenetre, Qt::LeftButton, Qt::NoModifier, QPoint(60, 30));
    EXPECT_TRUE(panneau->accepteLeClavier());
    EXPECT_FALSE(fenetre.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &fenetre; }, 5000))
        << "the window asked to be activated";
    EXPECT_TRUE(QTest::qWaitFor([&] { return champ->hasActiveFocus(); }, 5000));
    for (const char lettre : {'l', 'y', 'o', 'n'}) QTest::keyClick(&fenetre, lettre);
    EXPECT_EQ(champ->property("text").toString(), QStringLiteral("lyon"));

    // Giving the keys back: the next press in the field asks again.
    panneau->setAccepteLeClavier(false);
    EXPECT_TRUE(fenetre.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QTest::mouseClick(&fenetre, Qt::LeftButton, Qt::NoModifier, QPoint(60, 30));
    EXPECT_TRUE(panneau->accepteLeClavier());
}
