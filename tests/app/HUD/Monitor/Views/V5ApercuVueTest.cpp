// What the monitor module draws, without a window: composition by height, score figure and meter, the line of the
// window's verdict per status, measure lines, bars and dials with out-of-range fractions, and the reading's
// freshness.

#include "Views/V5ApercuVue.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using Avis = V5ModuleApercu::Avis;

namespace {
// The first colour serves the light theme and the second the dark one: the view test draws on a
// dark scene and expects 0xF3A627 for amber and 0x51D79C for green. The third argument is an
// opacity, 0.48 here, which that test reads back as white at 0.48.
const V5DynColor kFaible = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.48);
const V5DynColor kVert = V5Color::dyn(0x006744, 0x51D79C);
const V5DynColor kAmbre = V5Color::dyn(0xDD8A13, 0xF3A627);
const V5DynColor kRouge = V5Color::dyn(0xB22622, 0xFF6C61);
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sets only what the score tests vary: the score, the reason there is none, and the present
// instant. Verdict, vitals and the rest stay empty and the status stays ok, so an expected text
// can't come from them.
V5ModuleApercu module(std::optional<HealthScore> sante, V5HudAttente pourquoi = V5HudAttente::premiereMesure,
                      Date maintenant = Date(700'000'000))
{
    return {std::move(sante), V5Status::ok, {}, {}, pourquoi, {}, {}, maintenant};
}

// Only the overall figure and the instant vary. The five part scores are fixed at 90, and the
// default instant equals the one in module(), so a default score is zero seconds old.
HealthScore score(std::int64_t overall, Date quand = Date(700'000'000))
{
    return HealthScore(overall, 90, 90, 90, 90, 90, quand);
}

// A missing fraction stands for a disk that was not measured; the "120 Go" text stays, so a test
// can tell which outputs depend on the fraction alone.
V5HudVital disque(std::optional<double> fraction, V5Status severite = V5Status::ok)
{
    return {u"Disque"_s, u"120"_s, u"Go"_s, fraction, severite, V5Icon::measureDisk};
}
}  // namespace

TEST(V5ApercuVue, WideFrom180Points)
{
    // The limit is inclusive: 180 is wide, 179.99 is not.
    EXPECT_TRUE(V5ApercuVue::estAmple(180));
    EXPECT_TRUE(V5ApercuVue::estAmple(400));
    EXPECT_FALSE(V5ApercuVue::estAmple(179));
    EXPECT_FALSE(V5ApercuVue::estAmple(179.99));
    // A comparison with NaN is false, so "height >= 180" gives the folded form. Rewriting it as
    // "not below 180" would turn NaN into wide and fail here.
    EXPECT_FALSE(V5ApercuVue::estAmple(kNaN));
}

TEST(V5ApercuVue, ScoreFigureAndMeter)
{
    struct Ligne {
        const char* nom;
        V5ModuleApercu module;
        QString chiffre;
        QString accessible;
        // One filled share per segment, from 0 to 1, left to right.
        QList<double> remplissages;
    };
    // Each of the five segments is worth 20 points. A score of 47 fills two (40 points), leaves 7
    // / 20 = 0.35 in the third and nothing after. A score of 0 and no score give the same empty
    // meter, so only the figure and the accessible text tell them apart.
    const std::vector<Ligne> lignes{
        {"firstMeasure", module(std::nullopt), u"\u2014"_s, u"En attente d’un relevé"_s, {0, 0, 0, 0, 0}},
        {"noAnswer",
         module(std::nullopt, V5HudAttente::aucuneReponse),
         u"\u2014"_s,
         u"Aucune mesure n’est arrivée"_s,
         {0, 0, 0, 0, 0}},
        {"score47", module(score(47)), u"47"_s, u"47 sur 100"_s, {1, 1, 0.35, 0, 0}},
        {"score100", module(score(100)), u"100"_s, u"100 sur 100"_s, {1, 1, 1, 1, 1}},
        {"score0", module(score(0)), u"0"_s, u"0 sur 100"_s, {0, 0, 0, 0, 0}},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        EXPECT_EQ(V5ApercuVue::chiffreDuScore(l.module), l.chiffre);
        EXPECT_EQ(V5ApercuVue::valeurAccessibleDuScore(l.module), l.accessible);
        const auto remplissages = V5ApercuVue::remplissagesDuMetre(l.module);
        // Must stop the test on failure, since the loop below indexes five entries.
        ASSERT_EQ(remplissages.size(), 5);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(remplissages[i], l.remplissages[i], 1e-9) << i;
    }
}

// Beside a score the module puts the window's verdict in the window's status: the title when folded, the detail
// under it when wide; "Voir Processus" only when the title names what the processes page explains. Without a
// score, why there is none, whatever verdict came along.
TEST(V5ApercuVue, VerdictLinePerStatus)
{
    // "compact" is the folded text and "ample" the wide one; icon and colour are expected to be
    // the same in both.
    struct Ligne {
        const char* nom;
        std::optional<HealthScore> sante;
        V5Status severite;
        Avis avis;
        V5HudAttente pourquoi;
        V5Icon icone;
        V5DynColor couleur;
        QString compact;
        QString ample;
        bool bouton;
    };
    // The last value of a verdict says whether its title is something the processes page explains.
    const Avis calme{u"Rien à signaler"_s, u"Aucune mesure hors de sa plage"_s, false};
    const Avis processeur{u"Processeur très sollicité"_s, u"97 % en ce moment"_s, true};
    const Avis disquePlein{u"Disque presque plein"_s, u"4,9 % d’espace libre"_s, false};
    const Avis ancien{u"En attente d’un relevé"_s, u"relevé il y a 3 min"_s, false};
    // The button follows the verdict's flag and not the status: "calmWithACause" is ok and still
    // has it, "criticalDisk" is critical and does not. "noAnswer" is given the processor verdict
    // with its flag set, yet expects neither its text nor the button, because without a score the
    // reason takes over.
    const std::vector<Ligne> lignes{
        {"calm", score(94), V5Status::ok, calme, V5HudAttente::premiereMesure, V5Icon::statusOK, kVert,
         u"Rien à signaler"_s, u"Aucune mesure hors de sa plage"_s, false},
        {"calmWithACause", score(86), V5Status::ok, processeur, V5HudAttente::premiereMesure, V5Icon::statusOK, kVert,
         u"Processeur très sollicité"_s, u"97 % en ce moment"_s, true},
        {"review", score(62), V5Status::warning, processeur, V5HudAttente::premiereMesure, V5Icon::statusWarning,
         kAmbre, u"Processeur très sollicité"_s, u"97 % en ce moment"_s, true},
        {"criticalDisk", score(30), V5Status::critical, disquePlein, V5HudAttente::premiereMesure,
         V5Icon::statusCritical, kRouge, u"Disque presque plein"_s, u"4,9 % d’espace libre"_s, false},
        {"stale", score(90), V5Status::stale, ancien, V5HudAttente::premiereMesure, V5Icon::statusStale,
         V5Color::dyn(0x5E636C, 0xB0B5BF), u"En attente d’un relevé"_s, u"relevé il y a 3 min"_s, false},
        {"noAnswer", std::nullopt, V5Status::partial, processeur, V5HudAttente::aucuneReponse, V5Icon::statusWarning,
         kAmbre, u"Pas de réponse"_s, u"Aucune mesure n’est arrivée"_s, false},
        {"firstMeasure", std::nullopt, V5Status::progress, calme, V5HudAttente::premiereMesure, V5Icon::statusUnknown,
         kFaible, u"En attente d’un relevé"_s, u"En attente d’un relevé"_s, false},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        const V5ModuleApercu m{l.sante, l.severite, l.avis, {}, l.pourquoi, {}, {}, Date(700'000'000)};
        // With true the line carries the verdict's title, with false its detail.
        EXPECT_EQ(V5ApercuVue::ligneDePesee(m, true), (V5ApercuVue::LigneDePesee{l.icone, l.couleur, l.compact}));
        EXPECT_EQ(V5ApercuVue::ligneDePesee(m, false), (V5ApercuVue::LigneDePesee{l.icone, l.couleur, l.ample}));
        EXPECT_EQ(V5ApercuVue::montreProcessus(m, true), l.bouton);
        // With false the button is refused in each row, even where the verdict's flag is set.
        EXPECT_FALSE(V5ApercuVue::montreProcessus(m, false));
        // The role label stays the verdict's title even without a score: "noAnswer" draws "Pas de
        // réponse" while its label is still "Processeur très sollicité".
        EXPECT_EQ(m.libelleDeRole(), l.avis.titre);
    }
}

TEST(V5ApercuVue, BarsAndDialsClampTheirFraction)
{
    struct Ligne {
        const char* nom;
        std::optional<double> fraction;
        std::optional<double> barre;
        std::optional<double> arc;
    };
    // A full dial covers three quarters of the circle, so arc = clamped fraction × 0.75: 0.4 gives
    // 0.3, and 1.3 is first cut to 1 and gives 0.75. A negative fraction becomes a bar of length
    // 0, whereas NaN counts as not measured and gives no bar at all.
    const std::vector<Ligne> lignes{
        {"inRange", 0.4, 0.4, 0.3},
        {"above", 1.3, 1.0, 0.75},
        {"below", -0.2, 0.0, 0.0},
        {"notANumber", kNaN, std::nullopt, std::nullopt},
        {"absent", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        const V5HudVital v{u"Processeur"_s, u"40"_s, u"%"_s, l.fraction, V5Status::warning, V5Icon::measureCPU};
        const auto ligne = V5ApercuVue::ligneDeMesure(v);
        // Presence is compared first because reading an empty optional is undefined behaviour.
        ASSERT_EQ(ligne.barre.has_value(), l.barre.has_value());
        if (l.barre) { EXPECT_DOUBLE_EQ(*ligne.barre, *l.barre); }
        const auto c = V5ApercuVue::cadran(v, true);
        ASSERT_EQ(c.arc.has_value(), l.arc.has_value());
        if (l.arc) { EXPECT_DOUBLE_EQ(*c.arc, *l.arc); }
    }
}

TEST(V5ApercuVue, MeasureLineColoursAndDiskCaption)
{
    const auto avec = V5ApercuVue::ligneDeMesure(disque(0.3, V5Status::critical));
    EXPECT_EQ(avec.legende, u"libres"_s);
    EXPECT_EQ(avec.couleurValeur, kRouge);
    // The bar takes the same red as the value, at 0.85 opacity.
    EXPECT_EQ(avec.couleurBarre, V5Color::dyn(0xB22622, 0xFF6C61, 0.85));
    // Without a fraction the disk loses its caption, though its value text is unchanged.
    EXPECT_EQ(V5ApercuVue::ligneDeMesure(disque(std::nullopt)).legende, QString());
    // Only the disk shows its caption in the list, even when another vital has one.
    const V5HudVital cpu{u"Processeur"_s, u"40"_s, u"%"_s, 0.4, V5Status::ok, V5Icon::measureCPU};
    EXPECT_EQ(V5ApercuVue::ligneDeMesure(cpu).legende, QString());
}

TEST(V5ApercuVue, DialTitleColourCaptionAndAccessibleValue)
{
    struct Ligne {
        const char* nom;
        V5HudVital vital;
        bool avecLegende;
        V5DynColor titre;
        QString legende;
        QString accessible;
    };
    const auto v = [](V5Status s, V5Icon icone, std::optional<double> fraction) {
        return V5HudVital{u"X"_s, u"40"_s, u"%"_s, fraction, s, icone};
    };
    // Ok and unknown keep the faint title; the other statuses here colour it. The flag governs the
    // drawn caption only: "unknownIsQuiet" passes false and still reads "utilisé" to assistive
    // tools. The disk keeps "libres" even with false. Without a fraction the caption goes and the
    // accessible value becomes "Non mesuré", but the critical colour stays.
    const std::vector<Ligne> lignes{
        {"okIsQuiet", v(V5Status::ok, V5Icon::measureCPU, 0.4), true, kFaible, u"utilisé"_s, u"40 % utilisé"_s},
        {"unknownIsQuiet", v(V5Status::unknown, V5Icon::measureCPU, 0.4), false, kFaible, QString(), u"40 % utilisé"_s},
        {"warningTakesItsColour", v(V5Status::warning, V5Icon::measureMemory, 0.4), false, kAmbre, QString(),
         u"40 % utilisée"_s},
        {"infoTakesItsColour", v(V5Status::info, V5Icon::measureNetwork, 0.4), true, V5Color::dyn(0x229BC2, 0x48C4EB),
         QString(), u"40 % "_s},
        {"diskCaptionEvenWithout", disque(0.3), false, kFaible, u"libres"_s, u"120 Go libres"_s},
        {"notMeasured", v(V5Status::critical, V5Icon::measureCPU, std::nullopt), true, kRouge, QString(),
         u"Non mesuré"_s},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        const auto c = V5ApercuVue::cadran(l.vital, l.avecLegende);
        EXPECT_EQ(c.couleurTitre, l.titre);
        EXPECT_EQ(c.legende, l.legende);
        EXPECT_EQ(c.valeurAccessible, l.accessible);
    }
}

TEST(V5ApercuVue, FreshnessFromTwoMinutesAgainstTheBuildClock)
{
    ManualClock horloge(Date(700'000'000));
    // Captures the clock by reference, so each call builds against the time the clock shows at
    // that moment.
    const auto construit = [&](std::optional<HealthScore> sante) {
        return V5ModuleApercu::construire(V5VerdictDuScore{.score = std::move(sante), .statut = V5Status::ok}, {},
                                          V5HudAttente::premiereMesure, {}, {}, horloge);
    };
    // The limit is 120 seconds, inclusive: 119 gives nothing, 120 gives "2 min". The pair holds
    // the same sentence twice, with a small and a capital first letter.
    EXPECT_EQ(V5ApercuVue::fraicheur(construit(score(90, Date(700'000'000 - 119)))), std::nullopt);
    EXPECT_EQ(V5ApercuVue::fraicheur(construit(score(90, Date(700'000'000 - 120)))),
              (V5ApercuVue::Fraicheur{u"relevé il y a 2 min"_s, u"Relevé il y a 2 min"_s}));
    EXPECT_EQ(V5ApercuVue::fraicheur(construit(std::nullopt)), std::nullopt);

    // The age is fixed when the module is built; moving the clock afterwards changes nothing.
    const auto module = construit(score(90, Date(700'000'000 - 60)));
    horloge.advance(std::chrono::seconds(600));
    EXPECT_EQ(V5ApercuVue::fraicheur(module), std::nullopt);
    // Rebuilt after the advance, the same score is 60 + 600 = 660 seconds old, which reads as 11
    // min.
    EXPECT_EQ(V5ApercuVue::fraicheur(construit(score(90, Date(700'000'000 - 60)))),
              (V5ApercuVue::Fraicheur{u"relevé il y a 11 min"_s, u"Relevé il y a 11 min"_s}));
}
