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
