// The notch surface's rules: the status tint, the output in use, the glow's strength, which expanded content
// shows, the spring's curve, and the drop receipt's files, order and thread.

#include "HUD/Panel/Views/Notch/V5HudSurface.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"

#include "Defaults/Defaults.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Only the level varies; the strength checks below do not look at the figure.
V5HudMesure mesureHud(V5Status niveau) { return V5HudMesure{QStringLiteral("42"), QStringLiteral("%"), niveau}; }

V5HudAlerte alerte(V5Status niveau)
{
    V5HudAlerte a;
    a.cause = QStringLiteral("Le processeur est saturé");
    a.mesure = QStringLiteral("95 %");
    a.fraicheur = QStringLiteral("à l’instant");
    a.severite = niveau;
    return a;
}

TEST(SurfaceTint, EachLevelHasItsTwoTonesAndUnknownIsAFaintWhite)
{
    struct Cas {
        V5Status niveau;
        std::uint32_t clair;
        std::uint32_t sombre;
        double alpha;
    };
    // Ten levels share seven tints: progress looks like info, locked like warning, and suspended
    // like stale. Unknown is the one level with the same tone in both themes and the only one that
    // is not opaque.
    const Cas cas[] = {
        {V5Status::ok, 0x006744, 0x51D79C, 1},       {V5Status::warning, 0xDD8A13, 0xF3A627, 1},
        {V5Status::critical, 0xB22622, 0xFF6C61, 1}, {V5Status::info, 0x229BC2, 0x48C4EB, 1},
        {V5Status::partial, 0x6D58CE, 0x8D79F2, 1},  {V5Status::unknown, 0xFFFFFF, 0xFFFFFF, 0.4},
        {V5Status::stale, 0x5E636C, 0xB0B5BF, 1},    {V5Status::progress, 0x229BC2, 0x48C4EB, 1},
        {V5Status::locked, 0xDD8A13, 0xF3A627, 1},   {V5Status::suspended, 0x5E636C, 0xB0B5BF, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(toString(c.niveau).toStdString());
        EXPECT_EQ(V5HudView::teinte(c.niveau), V5Color::dyn(c.clair, c.sombre, c.alpha));
        const QColor sombre = V5HudView::teinte(c.niveau).resolved(true);
        const QColor clair = V5HudView::teinte(c.niveau).resolved(false);
        // rgb() returns the alpha in its top byte, which the mask removes so that only the three
        // colour channels are compared.
        EXPECT_EQ(sombre.rgb() & 0xFFFFFF, c.sombre);
        EXPECT_EQ(clair.rgb() & 0xFFFFFF, c.clair);
        // QColor stores its channels as integers, so an alpha of 0.4 need not come back exactly.
        EXPECT_NEAR(sombre.alphaF(), c.alpha, 0.01);
    }
}

TEST(SurfaceOutput, TheFirstOutputInUseInListOrder)
{
    // Two outputs are in use, so only list order can make Casque win over HDMI. A list without any
    // in use gives nothing rather than falling back on its first entry.
    const std::vector<V5SortieAudio> sorties{{1, "Haut-parleurs", false, V5SorteDeSortie::autre},
                                             {2, "Casque", true, V5SorteDeSortie::autre},
                                             {3, "HDMI", true, V5SorteDeSortie::autre}};
    ASSERT_TRUE(V5HudView::sortieEnService(sorties));
    EXPECT_EQ(V5HudView::sortieEnService(sorties)->nom, "Casque");
    EXPECT_FALSE(V5HudView::sortieEnService({sorties[0]}));
    EXPECT_FALSE(V5HudView::sortieEnService({}));
}

TEST(SurfaceGlow, StrengthFollowsTheShownAlertElseTheProcessor)
{
    struct Cas {
        const char* nom;
        std::optional<V5Status> alerte;
        std::optional<V5Status> processeur;
        V5HudGeste geste;
        double force;
    };
    // A shown alert glows more strongly than the same level on the processor: 0.26 against 0.17
    // for a warning, 0.30 against 0.22 for critical. Everything else rests at 0.12, including a
    // shown alert that is merely info. In the second row the alert wins although the processor is
    // ok.
    const Cas cas[] = {
        {"warning shown", V5Status::warning, std::nullopt, V5HudGeste::survol, 0.26},
        {"critical shown", V5Status::critical, V5Status::ok, V5HudGeste::repos, 0.30},
        {"warning on the processor, hovered", std::nullopt, V5Status::warning, V5HudGeste::survol, 0.17},
        {"critical on the processor, opened", std::nullopt, V5Status::critical, V5HudGeste::ouvert, 0.22},
        {"ok on the processor", std::nullopt, V5Status::ok, V5HudGeste::survol, 0.12},
        {"info shown", V5Status::info, std::nullopt, V5HudGeste::survol, 0.12},
        {"neither", std::nullopt, std::nullopt, V5HudGeste::survol, 0.12},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        V5HudPresentation p;
        p.geste = c.geste;
        if (c.alerte) p.alerte = alerte(*c.alerte);
        if (c.processeur) p.processeur = mesureHud(*c.processeur);
        EXPECT_DOUBLE_EQ(V5HudView::forceDeLaLueur(p), c.force);
    }

    // A pending alert held back while hovered: the processor's level, at the hovered strength.
    V5HudPresentation retenue;
    retenue.geste = V5HudGeste::survol;
    retenue.alerte = alerte(V5Status::critical);
    retenue.alerteDiscrete = true;
    retenue.processeur = mesureHud(V5Status::warning);
    // Confirms that the alert really is held back before the strength is read; otherwise a wrong
    // state and a wrong strength would look alike.
    ASSERT_EQ(retenue.etat(), V5HudEtat::deplie);
    EXPECT_DOUBLE_EQ(V5HudView::forceDeLaLueur(retenue), 0.17);
}

TEST(SurfaceBody, ExpandedContentAndRadiusByState)
{
    struct Cas {
        V5HudEtat etat;
        bool coquille;
        V5DeplieDeLaSurface attendu;
        double rayon;
    };
    // The switch matters only for alerte and deplie, where it chooses between the shell and the
    // history stack. Rest shows nothing and a drop shows its own panel either way. The radius
    // follows the state alone: 15 at rest, 28 otherwise.
    const Cas cas[] = {
        {V5HudEtat::repos, true, V5DeplieDeLaSurface::aucun, 15},
        {V5HudEtat::repos, false, V5DeplieDeLaSurface::aucun, 15},
        {V5HudEtat::alerte, true, V5DeplieDeLaSurface::alerteDansLaCoquille, 28},
        {V5HudEtat::alerte, false, V5DeplieDeLaSurface::pileHistorique, 28},
        {V5HudEtat::depot, true, V5DeplieDeLaSurface::panneauDeDepot, 28},
        {V5HudEtat::depot, false, V5DeplieDeLaSurface::panneauDeDepot, 28},
        {V5HudEtat::deplie, true, V5DeplieDeLaSurface::coquille, 28},
        {V5HudEtat::deplie, false, V5DeplieDeLaSurface::pileHistorique, 28},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << int(c.etat) << " coquille " << c.coquille);
        EXPECT_EQ(V5HudView::deplie(c.etat, c.coquille), c.attendu);
        EXPECT_EQ(V5HudView::rayonBas(c.etat), c.rayon);
        // The flare is the same 11 in each state, so only the bottom radius changes as the surface
        // opens.
        EXPECT_EQ(V5HudView::silhouette(c.etat).evasement, 11);
    }
    // The first size is used at rest and the second once expanded.
    EXPECT_EQ(V5HudView::tailleCourante(V5HudEtat::repos, {200, 32}, {640, 300}), QSizeF(200, 32));
    EXPECT_EQ(V5HudView::tailleCourante(V5HudEtat::depot, {200, 32}, {640, 300}), QSizeF(640, 300));
}

TEST(SurfaceBody, TheSurfaceNamesTheSlotTheSwitchChooses)
{
    // Keeps the settings in a private folder, so the user's own are neither read nor changed.
    // Declared first, it is destroyed last, after the settings and the surface built on them.
    QTemporaryDir dossier;
    Defaults reglages(Defaults::kStandardSuite, dossier.path().toStdString());
    V5HudSurface surface(reglages);
    V5HudSurfaceView valeur;
    valeur.presentation.geste = V5HudGeste::ouvert;
    surface.placer(valeur);
    EXPECT_EQ(surface.deplie(), QStringLiteral("coquille"));  // the switch is on when absent
    // Changed after the surface was built and seen at the next placer call, so the switch is not
    // frozen at construction.
    reglages.setBool("orvanel.ui.v5.coquille", false);
    surface.placer(valeur);
    EXPECT_EQ(surface.deplie(), QStringLiteral("pileHistorique"));
    valeur.presentation.geste = V5HudGeste::repos;
    surface.placer(valeur);
    // An empty name stands for no expanded content.
    EXPECT_EQ(surface.deplie(), QString());
}

// The damped oscillator released at rest one unit away from its target, written out here on its own.
double oscillateur(double t)
{
    // The period is 0.3 s, so w0 is about 20.9 rad/s. Damping of 0.86 leaves wd at about 10.7,
    // roughly half of that.
    const double w0 = 2 * M_PI / 0.3;
    const double zeta = 0.86;
    const double wd = w0 * std::sqrt(1 - zeta * zeta);
    // At t = 0 the bracket is 1 and the travel 0. The sine term makes the starting speed zero too,
    // which is what released at rest requires.
    return 1 - std::exp(-zeta * w0 * t) * (std::cos(wd * t) + zeta * w0 / wd * std::sin(wd * t));
}

TEST(SurfaceSpring, TheHeightsEasingIsTheOscillatorsTravel)
{
    const QEasingCurve courbe = V5HudSurface::courbeDuRessort();
    // The duration is in milliseconds and the oscillator works in seconds. Progress p on the curve
    // corresponds to time p * duree.
    const double duree = V5HudSurface::dureeDuRessort() / 1000.0;
    EXPECT_EQ(courbe.valueForProgress(0), 0);
    // The end is exactly 1, although the oscillator itself is only within 0.001 of it by then. The
    // loop below therefore leaves out both ends.
    EXPECT_EQ(courbe.valueForProgress(1), 1);
    double plusHaut = 0;
    for (int i = 1; i < 100; ++i) {
        const double p = i / 100.0;
        SCOPED_TRACE(p);
        EXPECT_NEAR(courbe.valueForProgress(p), oscillateur(p * duree), 1e-9);
        plusHaut = std::max(plusHaut, courbe.valueForProgress(p));
    }
    // Damped below critical: a slight overshoot, and what is left at the end of the run is negligible.
    EXPECT_GT(plusHaut, 1.0);
    // For this damping the overshoot is exp(-pi * 0.86 / 0.51), about 0.005, so the peak lies near
    // 1.005.
    EXPECT_LT(plusHaut, 1.01);
    EXPECT_NEAR(oscillateur(duree), 1, 1e-3);
    // The width's curve eases out over 0.18 s.
    EXPECT_EQ(V5HudSurface::dureeDeLaLargeur(), 180);
    // A quarter of the time covers more than a quarter of the distance, as an ease-out must.
    EXPECT_GT(V5HudSurface::courbeDeLaLargeur().valueForProgress(0.25), 0.25);
}

class SurfaceDrop : public testing::Test {
protected:
    // Expects each drop to be accepted, even one with no usable file. The callback writes into the
    // fixture, so a test has to wait for a pending delivery before it ends.
    void recevoir(const QList<QUrl>& urls)
    {
        EXPECT_TRUE(V5HudView::recevoir(urls, [this](const QList<QUrl>& fichiers) {
            recus.append(fichiers);
            surLePrincipal = QThread::currentThread() == QCoreApplication::instance()->thread();
        }));
    }
    // One entry for each call of the callback, so its size counts deliveries, not files.
    QList<QList<QUrl>> recus;
    // Starts false, so it becomes true only if the callback ran, and ran on the application's
    // thread.
    bool surLePrincipal = false;
};

TEST_F(SurfaceDrop, AWebLinkIsLeftOutAndTheFilesKeepTheirDragOrder)
{
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/tmp/b.png"));
    // The link sits between the files and b comes before a, so neither sorting nor cutting at the
    // link would give the expected list.
    recevoir({b, QUrl(QStringLiteral("https://exemple.fr/page")), a});
    // Handed over later, from the event loop, never within the drop's own call.
    EXPECT_TRUE(recus.isEmpty());
    // Runs the event loop until the delivery arrives. A time-out stops the test here, before
    // first() would be called on an empty list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recus.isEmpty(); }));
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus.first(), (QList<QUrl>{b, a}));
    EXPECT_TRUE(surLePrincipal);
}

TEST_F(SurfaceDrop, WebLinksOnlyOrNothingCallNothingAndAreStillTaken)
{
    recevoir({QUrl(QStringLiteral("https://exemple.fr")), QUrl(QStringLiteral("ftp://exemple.fr/f"))});
    recevoir({});
    // A later drop of a file is delivered; nothing came before it.
    recevoir({QUrl::fromLocalFile(QStringLiteral("/tmp/c"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recus.isEmpty(); }));
    // Runs whatever is still queued, so that a late extra delivery would be counted by the size
    // check.
    QCoreApplication::processEvents();
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus.first(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/c"))});
}

}  // namespace
