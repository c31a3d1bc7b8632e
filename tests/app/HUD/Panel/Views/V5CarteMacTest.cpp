// The computer card's score, meter, freshness dot and width, the instruments' arcs, tints and accessible values,
// and the shelf strip's two forms.

#include "HUD/Panel/Views/Cards/V5CarteMac.h"

#include "HUD/Pieces/V5EncreCoquille.h"

#include <gtest/gtest.h>

namespace {

V5HudVital vital(std::optional<double> fraction, V5Status niveau, QString unite = QStringLiteral("%"))
{
    return {QStringLiteral("Processeur"), QStringLiteral("42"), std::move(unite), fraction, niveau, V5Icon::measureCPU};
}

TEST(ComputerCard, ScoreMeterDotAndWidth)
{
    V5HudSurfaceView sans;
    const V5CarteMac::Carte vide = V5CarteMac::carte(sans);
    EXPECT_EQ(vide.score, QStringLiteral("\u2014"));
    EXPECT_EQ(vide.metre, (QList<double>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(vide.pointDeFraicheur);
    EXPECT_EQ(vide.motDuPoint, QStringLiteral("Aucune mesure récente"));
    EXPECT_FALSE(vide.largeur);  // the whole row

    const auto note = [](std::int64_t overall) { return HealthScore(overall, 90, 90, 90, 90, 90, Date(700'000'000)); };
    V5HudSurfaceView plein;
    plein.verdict.score = note(100);
    plein.media = V5Media{};
    const V5CarteMac::Carte c = V5CarteMac::carte(plein);
    EXPECT_EQ(c.score, QStringLiteral("100"));
    EXPECT_EQ(c.metre, (QList<double>{1, 1, 1, 1, 1}));
    EXPECT_FALSE(c.pointDeFraicheur);
    EXPECT_TRUE(c.motDuPoint.isEmpty());
    EXPECT_EQ(c.largeur, 372);

    V5HudSurfaceView moitie;
    moitie.verdict.score = note(47);
    const QList<double> metre = V5CarteMac::carte(moitie).metre;
    ASSERT_EQ(metre.size(), 5);
    EXPECT_EQ(metre[1], 1);
    EXPECT_NEAR(metre[2], 0.35, 1e-9);
    EXPECT_EQ(metre[3], 0);
}

// The card colours the score in the window's status, whatever the glow of the notch says: a hot processor behind a
// calm verdict leaves it green, a review in the window makes it amber under a calm processor.
TEST(ComputerCard, TheScoresColourIsTheWindowsNotTheGlows)
{
    struct Cas {
        const char* nom;
        V5Status processeur;  // the notch's glow follows it
        V5Status verdict;
    };
    const Cas cas[] = {
        {"calm verdict, hot processor", V5Status::critical, V5Status::ok},
        {"review, calm processor", V5Status::ok, V5Status::warning},
        {"critical, warm processor", V5Status::warning, V5Status::critical},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        V5HudSurfaceView surface;
        surface.presentation.processeur = V5HudMesure{QStringLiteral("97"), QStringLiteral("%"), c.processeur};
        surface.verdict.score = HealthScore(85, 90, 90, 90, 90, 90, Date(700'000'000));
        surface.verdict.statut = c.verdict;
        EXPECT_EQ(V5CarteMac::carte(surface).niveau, c.verdict);
    }
}

TEST(ComputerCard, InstrumentsArcTintAndAccessibleValue)
{
    struct Cas {
        const char* nom;
        V5HudVital vital;
        std::optional<double> arc;
        V5DynColor icone;
        QString accessible;
    };
    const Cas cas[] = {
        {"0.6", vital(0.6, V5Status::ok), 0.45, V5EncreCoquille::faible, QStringLiteral("42 %")},
        {"1", vital(1, V5Status::warning), 0.75, V5HudView::teinte(V5Status::warning), QStringLiteral("42 %")},
        {"above 1", vital(1.7, V5Status::critical), 0.75, V5HudView::teinte(V5Status::critical),
         QStringLiteral("42 %")},
        {"-1", vital(-1, V5Status::unknown), 0, V5EncreCoquille::faible, QStringLiteral("42 %")},
        {"no fraction", vital(std::nullopt, V5Status::unknown), std::nullopt, V5EncreCoquille::faible,
         QStringLiteral("Non mesuré")},
        {"empty unit", vital(0.5, V5Status::ok, QString()), 0.375, V5EncreCoquille::faible, QStringLiteral("42 ")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const V5CarteMac::Instrument i = V5CarteMac::instrument(c.vital);
        ASSERT_EQ(i.arc.has_value(), c.arc.has_value());
        EXPECT_NEAR(i.arc.value_or(-9), c.arc.value_or(-9), 1e-12);
        EXPECT_EQ(i.teinteDeLIcone, c.icone);
        EXPECT_EQ(i.couleurArc, V5HudView::teinte(c.vital.severite));
        EXPECT_EQ(i.valeurAccessible, c.accessible);
        EXPECT_EQ(i.unite, c.vital.unite);
        EXPECT_EQ(i.titre, QStringLiteral("Processeur"));
    }
}

QList<V5FichierPose> fichiers(int n)
{
    QList<V5FichierPose> liste;
    for (int i = 0; i < n; ++i) liste.append({QStringLiteral("/tmp/f%1.txt").arg(i), Date(1000.0 - i)});
    return liste;
}

TEST(ShelfStrip, TwoForms)
{
    V5HudSurfaceView sept;
    sept.presentation.fichiersPoses = 7;
    sept.fichiers = fichiers(7);
    const V5CarteMac::Etagere pleine = V5CarteMac::etagere(sept);
    EXPECT_FALSE(pleine.vide);
    EXPECT_EQ(pleine.tuiles, fichiers(5));
    EXPECT_TRUE(pleine.boutonRetirer);

    // None on the shelf: the caption and the drop tile, whatever the list holds.
    V5HudSurfaceView zero;
    zero.presentation.fichiersPoses = 0;
    zero.presentation.depotEnCours = true;
    zero.fichiers = fichiers(3);
    const V5CarteMac::Etagere vide = V5CarteMac::etagere(zero);
    EXPECT_TRUE(vide.vide);
    EXPECT_TRUE(vide.tuiles.isEmpty());
    EXPECT_FALSE(vide.boutonRetirer);
    EXPECT_TRUE(vide.vif);

    // A count with an empty list: the filled form without tiles or clear button.
    V5HudSurfaceView sansListe;
    sansListe.presentation.fichiersPoses = 2;
    const V5CarteMac::Etagere e = V5CarteMac::etagere(sansListe);
    EXPECT_FALSE(e.vide);
    EXPECT_TRUE(e.tuiles.isEmpty());
    EXPECT_FALSE(e.boutonRetirer);
}

}  // namespace
