#include "HUD/Panel/Views/Notch/V5HudNSPanel.h"

#include "Defaults/Defaults.h"
#include "HUD/Alerts/V5SilencesDAlerte.h"
#include "HUD/Panel/Views/Popovers/V5FenetreDuMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QScreen>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The panel's window centred at the top of the offscreen screen, its bottom edge at y 60, with the silence menu's
// entries. The offscreen screen has a fixed size in device pixels, half as many points at scale 2: every place is
// taken from it.
class MenuDeLEncoche : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(panneau, nullptr);
        EXPECT_FALSE(panneau->ouvrirUnMenu({QStringLiteral("a")}, &cible)) << "no menu while the window is hidden";
        ecran = QGuiApplication::primaryScreen()->geometry();
        panneau->setCadre(QRectF(ecran.x() + ecran.width() / 2 - 200, ecran.height() - 60, 400, 60));
        panneau->montrer();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panneau->fenetre()));
        silhouette = panneau->fenetre().mask();
    }
    // Opened with the pointer at `pointeur`, once the card shows at its size: its window.
    QQuickWindow* ouvrir(QPoint pointeur)
    {
        QCursor::setPos(pointeur);
        if (!panneau->ouvrirUnMenu(entrees, &cible)) return nullptr;
        QObject* menu = panneau->menuOuvert();
        QQuickWindow* fenetre = panneau->fenetreDuMenu();
        if (!menu || !fenetre) return nullptr;
        if (!QTest::qWaitFor([&] { return menu->property("opened").toBool() && fenetre->isExposed(); }, 5000))
            return nullptr;
        return fenetre;
    }
    // A point over the panel at height `y`, with room right of it on the screen for the silence menu.
    QPoint surLePanneau(int y) const { return {ecran.x() + ecran.width() / 2 - 100, y}; }
    bool ferme()
    {
        return QTest::qWaitFor([&] { return !panneau->menuOuvert() && !panneau->fenetreDuMenu()->isVisible(); }, 5000);
    }

    QTemporaryDir dossier;
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    std::unique_ptr<V5HudNSPanel> panneau = V5HudNSPanel::fabriquer(reglages);
    std::vector<int> choisis;
    V5ChoixDeSilence cible{[this](int rang) { choisis.push_back(rang); }};
    const QStringList entrees{QStringLiteral("Ignorer pendant 1 h"), QStringLiteral("Ignorer pendant 4 h"),
                              QStringLiteral("Ignorer jusqu’à demain"), QStringLiteral("Ignorer tant que ça dure")};
    QRect ecran;
    QRegion silhouette;
};

TEST_F(MenuDeLEncoche, AWindowOfItsOwnAtThePointerWholeBeyondThePanelsEdge)
{
    // The pointer on the panel's last rows: the menu goes down past its edge, in full.
    const QPoint pointeur = surLePanneau(56);
    QQuickWindow* fenetre = ouvrir(pointeur);
    ASSERT_NE(fenetre, nullptr);
    EXPECT_NE(fenetre, &panneau->fenetre());
    EXPECT_TRUE(fenetre->flags().testFlag(Qt::Popup));
    QObject* menu = panneau->menuOuvert();
    ASSERT_EQ(menu->property("count").toInt(), 4);
    QQuickItem* carte = menu->property("background").value<QQuickItem*>();
    ASSERT_NE(carte, nullptr);
    EXPECT_EQ(carte->window(), fenetre);
    const QRect cadre = fenetre->geometry();
    EXPECT_EQ(cadre.topLeft(), pointeur);
    EXPECT_GT(cadre.bottom(), panneau->fenetre().geometry().bottom());
    EXPECT_GE(cadre.height(), 4 * 30) << "four rows of 30 points, none cut";
    EXPECT_GE(cadre.width(), std::ceil(menu->property("width").toDouble()));
    const QRectF dessinee = carte->mapRectToScene(QRectF(0, 0, carte->width(), carte->height()));
    EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(cadre.size())).contains(dessinee)) << "the card lies inside its window";
    EXPECT_EQ(panneau->fenetre().mask(), silhouette) << "the panel's shape stays the silhouette";

    QQuickItem* element = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, element), Q_ARG(int, 2));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->property("text").toString(), entrees[2]);
    QTest::mouseClick(fenetre, Qt::LeftButton, Qt::NoModifier,
                      element->mapToScene(QPointF(element->width() / 2, element->height() / 2)).toPoint());
    EXPECT_EQ(choisis, std::vector<int>{2});
    EXPECT_TRUE(ferme());
}

TEST_F(MenuDeLEncoche, EscapeOrAPressOutsideClosesItWithoutAChoice)
{
    QQuickWindow* fenetre = ouvrir(surLePanneau(40));
    ASSERT_NE(fenetre, nullptr);
    QTest::keyClick(fenetre, Qt::Key_Escape);
    EXPECT_TRUE(ferme()) << "Escape";

    fenetre = ouvrir(surLePanneau(40));
    ASSERT_NE(fenetre, nullptr);
    // The pointer held by the menu brings a press anywhere else to its window, outside its area.
    const QPointF dehors(-40, fenetre->height() + 30);
    QMouseEvent presse(QEvent::MouseButtonPress, dehors, dehors, fenetre->mapToGlobal(dehors), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fenetre, &presse);
    EXPECT_TRUE(ferme()) << "a press outside";

    fenetre = ouvrir(surLePanneau(40));
    ASSERT_NE(fenetre, nullptr);
    panneau->masquer();
    EXPECT_TRUE(ferme()) << "the panel hidden";
    EXPECT_TRUE(choisis.empty());
}

TEST(PlaceDuMenu, BelowRightOfThePointerOrBackWhereTheScreenEnds)
{
    const QRect ecran(0, 0, 1400, 900);
    const QSize taille(200, 130);
    const struct {
        const char* cas;
        QPoint pointeur;
        QPoint attendu;
    } cas[] = {
        {"room every way", {600, 120}, {600, 120}},   {"near the right edge", {1300, 120}, {1100, 120}},
        {"near the bottom", {600, 850}, {600, 720}},  {"in the bottom right corner", {1390, 890}, {1190, 760}},
        {"left of the screen", {-50, 120}, {0, 120}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        EXPECT_EQ(V5FenetreDuMenu::placeDuMenu(c.pointeur, taille, ecran), c.attendu);
    }
    // A free area that does not start at the origin, as under a top bar.
    EXPECT_EQ(V5FenetreDuMenu::placeDuMenu({600, 10}, taille, QRect(0, 24, 1400, 876)), QPoint(600, 24));
}

}  // namespace

namespace {

// A control's text field, a plain text input and a plain area in the panel's window, made by an engine of the
// test's own.
constexpr char kChampsEtZone[] = R"(
import QtQuick
import QtQuick.Controls.Basic
Item {
    width: 400
    height: 60
    TextField {
        objectName: "ville"
        property int validations: 0
        x: 20; y: 4; width: 200; height: 26
        onAccepted: validations += 1
        Keys.onEscapePressed: focus = false
    }
    TextInput {
        objectName: "duree"
        x: 20; y: 34; width: 100; height: 22
    }
    Rectangle {
        x: 250; y: 10; width: 100; height: 40
        MouseArea { anchors.fill: parent }
    }
}
)";

// A panel of the test's own, at the bottom of the screen, whose content is kChampsEtZone once shown.
struct PanneauAChamps {
    QTemporaryDir dossier;
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    std::unique_ptr<V5HudNSPanel> panneau = V5HudNSPanel::fabriquer(reglages);
    QQmlEngine moteur;
    QQmlComponent composant{&moteur};
    std::unique_ptr<QQuickItem> contenu;

    // Shows it and puts the fields in; what went wrong, if anything.
    std::optional<std::string> montrer()
    {
        if (!panneau) return "no panel without a GUI application";
        panneau->setCadre(QRectF(100, 600, 400, 60));
        panneau->montrer();
        if (!QTest::qWaitForWindowExposed(&panneau->fenetre())) return "the window was never exposed";
        composant.setData(kChampsEtZone, QUrl(QStringLiteral("champs.qml")));
        contenu.reset(qobject_cast<QQuickItem*>(composant.create()));
        if (!contenu) return composant.errorString().toStdString();
        contenu->setParentItem(panneau->fenetre().contentItem());
        return std::nullopt;
    }
};

}  // namespace

TEST(ClavierDeLEncoche, APressInATextFieldGivesTheWindowTheKeysAPressElsewhereDoesNot)
{
    PanneauAChamps essai;
    const std::optional<std::string> echec = essai.montrer();
    ASSERT_FALSE(echec) << *echec;
    V5HudNSPanel* panneau = essai.panneau.get();
    QQuickWindow& fenetre = panneau->fenetre();
    QQuickItem* contenu = essai.contenu.get();

    // Another window has the keyboard, as the user's own would.
    QWindow autre;
    autre.resize(100, 100);
    autre.show();
    const auto activerLAutre = [&] {
        autre.requestActivate();
        return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &autre; }, 5000);
    };
    ASSERT_TRUE(activerLAutre());
    QTest::mouseClick(&fenetre, Qt::LeftButton, Qt::NoModifier, QPoint(300, 30));
    EXPECT_FALSE(panneau->accepteLeClavier()) << "a press outside a field takes nothing";
    EXPECT_TRUE(fenetre.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(QGuiApplication::focusWindow(), &autre);

    const struct {
        const char* nom;
        QPoint point;
    } champs[] = {{"ville", {60, 16}}, {"duree", {40, 44}}};
    for (const auto& c : champs) {
        SCOPED_TRACE(c.nom);
        auto* champ = contenu->findChild<QQuickItem*>(QString::fromLatin1(c.nom));
        ASSERT_NE(champ, nullptr);
        panneau->setAccepteLeClavier(false);
        ASSERT_TRUE(activerLAutre());
        QTest::mouseClick(&fenetre, Qt::LeftButton, Qt::NoModifier, c.point);
        EXPECT_TRUE(panneau->accepteLeClavier());
        EXPECT_FALSE(fenetre.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &fenetre; }, 5000))
            << "the window asked to be activated";
        EXPECT_TRUE(QTest::qWaitFor([&] { return champ->hasActiveFocus(); }, 5000));
        for (const char lettre : {'l', 'y', 'o', 'n'}) QTest::keyClick(&fenetre, lettre);
        EXPECT_EQ(champ->property("text").toString(), QStringLiteral("lyon"));
    }
}

TEST(ClavierDeLEncoche, InATextFieldTheCommandKeysGoToTheFieldFirst)
{
    PanneauAChamps essai;
    ASSERT_NE(essai.panneau, nullptr);
    std::vector<V5ToucheDeLEncoche> commandes;
    essai.panneau->setSurTouche([&](V5ToucheDeLEncoche touche) { commandes.push_back(touche); });
    const std::optional<std::string> echec = essai.montrer();
    ASSERT_FALSE(echec) << *echec;
    V5HudNSPanel* panneau = essai.panneau.get();
    QQuickWindow& fenetre = panneau->fenetre();
    QQuickItem* contenu = essai.contenu.get();
    auto* ville = contenu->findChild<QQuickItem*>(QStringLiteral("ville"));
    ASSERT_NE(ville, nullptr);

    QTest::mouseClick(&fenetre, Qt::LeftButton, Qt::NoModifier, QPoint(60, 16));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ville->hasActiveFocus(); }, 5000));
    for (const char lettre : {'l', 'y', 'o', 'n'}) QTest::keyClick(&fenetre, lettre);
    QTest::keyClick(&fenetre, Qt::Key_Left);  // the caret, not the previous module
    QTest::keyClick(&fenetre, 's');
    EXPECT_EQ(ville->property("text").toString(), QStringLiteral("lyosn"));
    QTest::keyClick(&fenetre, Qt::Key_Return);
    EXPECT_EQ(ville->property("validations").toInt(), 1);
    QTest::keyClick(&fenetre, Qt::Key_Escape);
    EXPECT_FALSE(ville->hasActiveFocus()) << "the field's own Escape";
    // What a field leaves, the panel takes: Return confirms the field and is a command too; once no field has the
    // focus, every command key is the panel's.
    EXPECT_EQ(commandes, std::vector<V5ToucheDeLEncoche>{V5ToucheDeLEncoche::valider});
    QTest::keyClick(&fenetre, Qt::Key_Escape);
    QTest::keyClick(&fenetre, Qt::Key_Left);
    EXPECT_EQ(commandes, (std::vector<V5ToucheDeLEncoche>{V5ToucheDeLEncoche::valider, V5ToucheDeLEncoche::fermer,
                                                          V5ToucheDeLEncoche::precedent}));
}
