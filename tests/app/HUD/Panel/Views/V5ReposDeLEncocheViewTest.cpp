// The rest content drawn: each history flank, the activity band's posters and their tick, the cleared band, and
// the press action that opens the panel.

#include "HUD/Panel/Views/Notch/V5HudSurface.h"

#include "Defaults/Defaults.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "Design/V5/State/V5FeatureFlag.h"
#include "V5MotionValues.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr double kLargeur = 300;

QQuickItem* trouver(QQuickItem* racine, const QString& nom)
{
    if (racine->objectName() == nom && racine->isVisible()) return racine;
    for (QQuickItem* enfant : racine->childItems())
        if (QQuickItem* trouve = trouver(enfant, nom)) return trouve;
    return nullptr;
}

QString texte(QQuickItem* racine, const QString& nom)
{
    QQuickItem* item = trouver(racine, nom);
    return item ? item->property("text").toString() : QString();
}

V5HudMesure mesureEncoche(QString valeur, QString unite, V5Status niveau = V5Status::ok)
{
    return V5HudMesure{std::move(valeur), std::move(unite), niveau};
}

class ReposDessine : public testing::Test {
protected:
    ReposDessine()
    {
        V5MotionValues::instance()->setReduce(true);
        horloge.setWall(Date(800'000'000.2));
        actions.surOuvrirLEncoche = [this] { ++ouvertures; };
    }
    ~ReposDessine() override { V5MotionValues::instance()->setReduce(false); }

    // The module shell's switch, then the surface placed with `v`, drawn kLargeur × 32.
    QQuickItem* dessiner(V5HudSurfaceView v, bool coquille)
    {
        reglages.setBool("orvanel.ui.v5.coquille", coquille);
        v.actions = &actions;
        v.flancGauche = 110;
        v.flancDroit = 110;
        v.tailleRepos = {kLargeur, 32};
        vue.reset();
        surface = std::make_unique<V5HudSurface>(reglages, nullptr, horloge);
        surface->placer(v);
        QQmlComponent composant(&qml.engine());
        // On the panel's black, as it shows.
        composant.setData("import QtQuick\nimport Orvanel\nRectangle { id: fond; color: \"black\"; width: 300; "
                          "height: 32; required property V5HudSurface surface\n"
                          "V5ReposDeLEncoche { objectName: \"repos\"; anchors.fill: parent; surface: fond.surface } }",
                          QUrl(u"repos.qml"_s));
        vue.reset(composant.createWithInitialProperties({{u"surface"_s, QVariant::fromValue(surface.get())}}));
        EXPECT_TRUE(vue) << composant.errorString().toStdString();
        auto* fond = qobject_cast<QQuickItem*>(vue.get());
        return fond ? trouver(fond, u"repos"_s) : nullptr;
    }
    void photo(const std::string& nom)
    {
        const QImage image = qml.render(vue.get());
        const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
        if (!dossier.isEmpty()) QmlHarness::writePng(image, std::filesystem::path(dossier.toStdString()) / nom);
    }

    QTemporaryDir dossier;
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    ManualClock horloge;
    QmlHarness qml;
    V5ActionsDeLEncoche actions;
    int ouvertures = 0;
    std::unique_ptr<V5HudSurface> surface;
    std::unique_ptr<QObject> vue;
};

V5HudSurfaceView mesuree()
{
    V5HudSurfaceView v;
    v.presentation.memoire = mesureEncoche(u"7,4"_s, u"Go"_s);
    v.presentation.processeur = mesureEncoche(u"23"_s, u"%"_s, V5Status::warning);
    return v;
}

TEST_F(ReposDessine, TheHistoryFlanksDrawTheirReadouts)
{
    QQuickItem* r = dessiner(mesuree(), false);
    ASSERT_TRUE(r);
    photo("repos-historique-mesures.png");
    ASSERT_TRUE(trouver(r, u"flanc-memoire"_s));
    ASSERT_TRUE(trouver(r, u"flanc-processeur"_s));
    // The memory readout hugs the housing's side: its right end at the left flank's padding.
    QQuickItem* memoire = trouver(trouver(r, u"flanc-memoire"_s), u"valeur"_s);
    ASSERT_TRUE(memoire);
    EXPECT_EQ(memoire->property("text").toString(), u"7,4"_s);
    // A value of 7 keeps the width of 100.
    V5HudSurfaceView sept = mesuree();
    sept.presentation.processeur = mesureEncoche(u"7"_s, u"%"_s);
    QQuickItem* r7 = dessiner(sept, false);
    const double largeur7 = trouver(trouver(r7, u"flanc-processeur"_s), u"valeur"_s)->width();
    V5HudSurfaceView cent = mesuree();
    cent.presentation.processeur = mesureEncoche(u"100"_s, u"%"_s);
    QQuickItem* r100 = dessiner(cent, false);
    EXPECT_EQ(trouver(trouver(r100, u"flanc-processeur"_s), u"valeur"_s)->width(), largeur7);

    // A playing track takes both flanks.
    V5HudSurfaceView joue = mesuree();
    V5Media m;
    m.titre = u"<b>Clair</b> de lune"_s;
    m.vitesse = 1;
    joue.media = m;
    QQuickItem* rj = dessiner(joue, false);
    photo("repos-historique-media.png");
    EXPECT_EQ(texte(rj, u"titre"_s), u"<b>Clair</b> de lune"_s);
    EXPECT_EQ(trouver(rj, u"titre"_s)->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    EXPECT_TRUE(trouver(rj, u"flanc-visualiseur"_s));

    // No processor measure, a low battery off power; then a wait.
    V5HudSurfaceView faible;
    V5HudBatterie b;
    b.pourcent = 17.5;
    faible.presentation.batterie = b;
    QQuickItem* rb = dessiner(faible, false);
    photo("repos-historique-batterie.png");
    EXPECT_EQ(texte(rb, u"charge"_s), u"18 %"_s);
    ASSERT_TRUE(trouver(rb, u"flanc-attente"_s));
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ReposDessine, TheActivityBandsMeasurePairsAndWords)
{
    V5HudSurfaceView v = mesuree();
    v.vitaux = {V5HudVital{u"Température"_s, u"64"_s, u"°C"_s, 0.64, V5Status::ok, V5Icon::measureTemperature}};
    QQuickItem* r = dessiner(v, true);
    ASSERT_TRUE(r);
    photo("repos-activites-mesure.png");
    QQuickItem* gauche = trouver(r, u"flancGauche"_s);
    QQuickItem* droite = trouver(r, u"flancDroit"_s);
    ASSERT_TRUE(gauche && droite);
    EXPECT_EQ(texte(gauche, u"figure"_s), u"23\u202F%"_s);
    EXPECT_EQ(texte(droite, u"figure"_s), u"64\u202F°C"_s);
    EXPECT_EQ(trouver(gauche, u"figure"_s)->width(), trouver(droite, u"figure"_s)->width());
    // Without a housing both pairs read icon, then figure.
    EXPECT_EQ(trouver(droite, u"paire"_s)->property("layoutDirection").toInt(), Qt::LeftToRight);
    v.presentation.aUneEncoche = true;
    v.creux = 180;
    r = dessiner(v, true);
    EXPECT_EQ(trouver(trouver(r, u"flancDroit"_s), u"paire"_s)->property("layoutDirection").toInt(), Qt::RightToLeft);
    EXPECT_EQ(trouver(trouver(r, u"flancGauche"_s), u"paire"_s)->property("layoutDirection").toInt(), Qt::LeftToRight);
    EXPECT_EQ(trouver(r, u"creux"_s)->width(), 180);

    // An event title wider than the widest word scrolls, still under Reduce Motion.
    V5HudSurfaceView e = mesuree();
    e.largeurMaxDuMot = 60;
    e.agendaCalendrier.evenements = {V5EvenementDAgenda{u"1"_s, u"Réunion de rentrée avec toute l’équipe"_s,
                                                        Date(800'000'000.0 + 600), Date(800'000'000.0 + 3600)}};
    r = dessiner(e, true);
    photo("repos-activites-evenement.png");
    QQuickItem* defile = trouver(r, u"motQuiDefile"_s);
    if (defile) {
        EXPECT_FALSE(defile->property("anime").toBool());
        EXPECT_EQ(defile->property("largeur").toDouble(), 60);
    } else {
        ADD_FAILURE() << "the event's title does not scroll";
    }
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST_F(ReposDessine, TheActivityBandRedrawsFiftyMillisecondsAfterEachSecond)
{
    V5HudSurfaceView v = mesuree();
    v.minuteur = V5Minuteur{Date(800'000'000.0 + 65), 300, std::nullopt};
    QQuickItem* r = dessiner(v, true);
    ASSERT_TRUE(r);
    ASSERT_TRUE(surface->bandeArmee());
    int redessins = 0;
    QObject::connect(surface.get(), &V5HudSurface::reposChanged, [&] { ++redessins; });
    horloge.advance(std::chrono::milliseconds(840));  // 800000000.04: not yet
    QCoreApplication::processEvents();
    EXPECT_EQ(redessins, 0);
    horloge.advance(std::chrono::milliseconds(10));  // .05
    EXPECT_TRUE(QTest::qWaitFor([&] { return redessins == 1; }));
    EXPECT_NEAR(surface->dateDeLaBande().secondsSinceReference(), 800'000'001.05, 1e-6);
    horloge.advance(std::chrono::milliseconds(990));
    QCoreApplication::processEvents();
    EXPECT_EQ(redessins, 1);
    horloge.advance(std::chrono::milliseconds(10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return redessins == 2; }));
    EXPECT_EQ(texte(trouver(r, u"flancGauche"_s), u"mot"_s), u"1:03"_s);

    // The history band does not tick.
    dessiner(mesuree(), false);
    EXPECT_FALSE(surface->bandeArmee());
}

TEST_F(ReposDessine, TheClearedBandKeepsTheHousingsWidthAndStillOpensThePanel)
{
    V5HudSurfaceView v = mesuree();
    v.bandeEffacee = true;
    v.creux = 180;
    v.presentation.aUneEncoche = true;
    QQuickItem* r = dessiner(v, true);
    ASSERT_TRUE(r);
    QQuickItem* effacee = trouver(r, u"effacee"_s);
    ASSERT_TRUE(effacee);
    EXPECT_EQ(effacee->width(), 180);
    EXPECT_FALSE(trouver(r, u"bande"_s));

    QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(r);
    ASSERT_TRUE(acces);
    EXPECT_EQ(acces->role(), QAccessible::Button);
    EXPECT_EQ(acces->text(QAccessible::Description), u"Ouvre le panneau de l’encoche"_s);
    acces->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(ouvertures, 1);
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

}  // namespace
