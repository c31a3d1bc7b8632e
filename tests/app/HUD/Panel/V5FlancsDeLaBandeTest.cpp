/*
 * Checks how wide the two flanks beside the screen's housing ask to be, and what becomes of a
 * poster when the top bar leaves less room than that. The helpers below build posters, which go to
 * the functions of F as plain values, so no window is needed. Where text sets the width, the
 * expected value is measured with V5HudGeometrie instead of written down, so it follows the
 * installed fonts. The boolean given to the demand functions picks the left flank when true.
 */
#include "HUD/Panel/V5FlancsDeLaBande.h"

#include "HUD/Panel/V5HudGeometrie.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace V5BandeReduite;
namespace F = V5FlancsDeLaBande;

const QString kFine(QChar(0x202F));

// A 14-inch laptop's screen with a 200-point housing in its 32-point top bar.
V5HudEcran ecranAEncoche()
{
    // The side areas end at 656 and start again at 856, which leaves 200 points for the housing
    // between them; with y up they fill the top 32 points, 950 to 982.
    V5HudEcran e;
    e.cadre = QRectF(0, 0, 1512, 982);
    e.auxiliaireGauche = QRectF(0, 950, 656, 32);
    e.auxiliaireDroite = QRectF(856, 950, 656, 32);
    return e;
}

Affiche affiche(Contenu contenu, bool serre = false) { return {std::move(contenu), serre, false}; }

Affiche uneAlerte()
{
    // The long culprit makes the wide need larger than the tight one, and the thresholds tested
    // below lie between the two.
    return affiche(Contenu::alerte(QStringLiteral("97 %"), QStringLiteral("Processeur très chargé par l'indexation")));
}

// The half width that leaves `place` points on each side of the housing.
double demiPour(double place, double creux) { return place + creux / 2 + 11; }

// An absent half width means that the bar is not measured yet: the poster is then neither
// tightened nor cleared, and the word gets its upper limit of 180.
TEST(FlancsDeLaBande, NeverTightNorClearedBeforeTheBarIsMeasured)
{
    const Affiche a = uneAlerte();
    EXPECT_FALSE(F::serrer(a, std::nullopt, 200));
    EXPECT_FALSE(F::effacer(a, true, std::nullopt, 200));
    EXPECT_EQ(F::motMaximal(a, std::nullopt, 200), 180);
}

TEST(FlancsDeLaBande, TightWhenTheRoomIsShortOfTheWideMeasureAndClearedWhenEvenTightDoesNotFit)
{
    const double creux = V5HudGeometrie::largeurEncoche(ecranAEncoche());
    ASSERT_EQ(creux, 200);
    const Affiche a = uneAlerte();
    const double large = F::besoin(a, false);
    const double serre = F::besoin(a, true);
    ASSERT_LT(serre, large);  // the tight alert drops its culprit

    // A room of exactly what the poster needs, then one point less.
    EXPECT_FALSE(F::serrer(a, demiPour(large, creux), creux));
    // At one point short the poster goes tight but stays visible, because the tight form still
    // fits.
    EXPECT_TRUE(F::serrer(a, demiPour(large - 1, creux), creux));
    EXPECT_FALSE(F::effacer(a, true, demiPour(large - 1, creux), creux));

    // Clearing has its own threshold: room for exactly the tight need keeps the poster, one point
    // less clears it, and the flank at rest is then 0 although both demands are large.
    EXPECT_FALSE(F::effacer(a, true, demiPour(serre, creux), creux));
    EXPECT_TRUE(F::effacer(a, true, demiPour(serre - 1, creux), creux));
    EXPECT_EQ(F::flancDuRepos(F::effacer(a, true, demiPour(serre - 1, creux), creux), large, large), 0);
    // Without a housing the band is never cleared, however small the room.
    EXPECT_FALSE(F::effacer(a, false, 0, 0));
}

TEST(FlancsDeLaBande, ShortPostersGetFiftyEightPointsAndTheWiderDemandWins)
{
    // 58 is a floor, so demands of 45 still give 58; above it, the larger demand is the result, as
    // with 70 and 90.
    EXPECT_EQ(F::flancDuRepos(false, 0, 0), 58);
    EXPECT_EQ(F::flancDuRepos(false, 45, 45), 58);
    EXPECT_EQ(F::flancDuRepos(false, 70, 90), 90);
    EXPECT_EQ(F::besoin(affiche(Contenu::rien()), false), 0);
}

TEST(FlancsDeLaBande, WidestWordLeavesTheOrnamentAndStaysBetweenFortyAndOneEighty)
{
    const Affiche mesure = affiche(Contenu::mesure(QStringLiteral("12") + kFine + QStringLiteral("%"), std::nullopt,
                                                   V5Status::ok, V5Status::unknown));
    const Affiche evenement = affiche(Contenu::evenement(QStringLiteral("Revue"), QStringLiteral("12:45")));
    // 200 - 11 - the 22-point organ - 22 = 145; without ornament 167.
    EXPECT_EQ(F::motMaximal(mesure, 200, 0), 145);
    EXPECT_EQ(F::motMaximal(evenement, 200, 0), 167);
    // Half the housing comes off first: 200.6 - 0.5 - 11 - 22 = 167.1, and the fraction is
    // dropped.
    EXPECT_EQ(F::motMaximal(evenement, 200.6, 1), 167);  // floored
    // 60 - 33 leaves 27, which is raised to 40; a negative half width also gives 40, and 900 - 33
    // = 867 is cut to 180.
    EXPECT_EQ(F::motMaximal(evenement, 60, 0), 40);
    EXPECT_EQ(F::motMaximal(evenement, -500, 0), 40);
    EXPECT_EQ(F::motMaximal(evenement, 900, 0), 180);
}

TEST(FlancsDeLaBande, ShellDemandsLimitLongTitlesToTheWidestWord)
{
    const QString titre = QStringLiteral("Une très longue réunion de planification trimestrielle avec toute l'équipe");
    const Affiche evenement = affiche(Contenu::evenement(titre, QStringLiteral("dans 5 min")));
    const double texte = V5HudGeometrie::largeurRendue(titre, 11, QFont::Normal);
    ASSERT_GT(texte, 100);
    // The text is wider than 100, so the limit decides and the flank is 122. With a limit of 180
    // the text may be the narrower of the two, hence the min and the rounding up.
    EXPECT_EQ(F::demande(evenement, true, 100), 100 + 22);
    EXPECT_EQ(F::demande(evenement, true, 180), std::ceil(std::min(texte, 180.0) + 22));

    // A media poster: artwork on the left, the visualiser on the right with no text.
    const Affiche media = affiche(Contenu::media(titre, QStringLiteral("Quelqu'un")));
    EXPECT_EQ(F::demande(media, true, 60), 27 + 60 + 22);
    EXPECT_EQ(F::demande(media, false, 60), 18 + 22);
    // Tight, the media has no ornaments and the title is set smaller.
    const Affiche serre = affiche(media.contenu, true);
    EXPECT_EQ(F::demande(serre, true, 60), 60 + 22);
    // With the visualiser gone nothing is left on this side, so the demand is 0, without even the
    // 22 points that go with content.
    EXPECT_EQ(F::demande(serre, false, 60), 0);

    // The measure poster's two flanks are the same, its wider template in the figure face.
    const Affiche mesure =
        affiche(Contenu::mesure(QStringLiteral("12") + kFine + QStringLiteral("%"),
                                QStringLiteral("64") + kFine + QStringLiteral("°C"), V5Status::ok, V5Status::ok));
    // The template is three figures, 888, and not the 12 or 64 on show, so the flanks keep their
    // width while the values change.
    const double large = std::max(V5HudGeometrie::largeurRendue("888" + kFine + "%", 17, QFont::DemiBold),
                                  V5HudGeometrie::largeurRendue("888" + kFine + "°C", 17, QFont::DemiBold));
    EXPECT_EQ(F::demande(mesure, true, 40), 44 + std::ceil(large));
    EXPECT_EQ(F::demande(mesure, false, 40), 44 + std::ceil(large));
    EXPECT_EQ(F::besoin(mesure, false), 44 + std::ceil(large));
}

TEST(FlancsDeLaBande, WithoutTheShellTheEarlierBandsRules)
{
    V5HudPresentation enAttente;
    // A presentation without any reading has a waiting text, and asks for the same 45 on both
    // sides.
    ASSERT_TRUE(enAttente.texteAttente().has_value());
    EXPECT_EQ(F::demandeSansCoquille(enAttente, std::nullopt, true), 45);
    EXPECT_EQ(F::demandeSansCoquille(enAttente, std::nullopt, false), 45);

    V5HudPresentation mesuree;
    mesuree.processeur = V5HudMesure{QStringLiteral("12"), QStringLiteral("%"), V5Status::ok};
    V5Media joue;
    joue.titre = QStringLiteral("Une chanson au titre bien plus long que la bande ne le permet");
    joue.vitesse = 1;
    // The title counts for 108 points at most here, so the left flank is 108 + 27 + 22 = 157
    // however long the title is.
    EXPECT_EQ(F::demandeSansCoquille(mesuree, joue, true), 108 + 27 + 22);
    EXPECT_EQ(F::demandeSansCoquille(mesuree, joue, false), 38);
    // While waiting, the wait wins over a playing track.
    EXPECT_EQ(F::demandeSansCoquille(enAttente, joue, true), 45);

    V5Media enPause = joue;
    enPause.vitesse = 0;
    // A paused track counts as no track, so the flanks fall back to the readings. They are sized
    // for 100 and its unit, Go on the left and % on the right, though only processeur is set.
    const double cent = V5HudGeometrie::largeurRendue(QStringLiteral("100"), 17, QFont::DemiBold);
    const double go = V5HudGeometrie::largeurRendue(QStringLiteral("Go"), 13, QFont::Medium);
    const double pc = V5HudGeometrie::largeurRendue(QStringLiteral("%"), 13, QFont::Medium);
    EXPECT_EQ(F::demandeSansCoquille(mesuree, enPause, true), std::ceil(cent + 21 + 2 + go + 22));
    EXPECT_EQ(F::demandeSansCoquille(mesuree, std::nullopt, false), std::ceil(cent + 21 + 2 + pc + 22));
}

}  // namespace
