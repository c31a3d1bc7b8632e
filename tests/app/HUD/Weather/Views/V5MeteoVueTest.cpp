// The weather module's values: the state switch, the waiting and failure states, the capsules, the badge, the sky
// and UV tints, the hero, the legend on a stepped clock, the measure tiles, and the city search's submission, rows
// and hint.

#include "V5MeteoVue.h"

#include "ManualClock.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/Pieces/V5PetitesVuesDeLEncoche.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
namespace M = V5ModuleMeteo;
using C = V5EtatMeteo::Cas;

namespace {
// One fixed instant feeds both the readings' dates and the stepped clock, so every age in these
// tests is an exact number of seconds.
const Date kMaintenant = Date::fromUnix(1'750'000'000);

// The views' inks are dynamic colours. Resolving them with the same dansLEncoche call gives a
// plain QColor that can be compared with the module's result.
QColor encre(const V5DynColor& e) { return V5EncreCoquille::dansLEncoche(e); }
// QColor equality compares the stored channels exactly, so expected tints are built from the same
// fractions rather than from rounded 0–255 values.
QColor srgb(double r, double v, double b) { return QColor::fromRgbF(float(r), float(v), float(b)); }

// Every measure is set, with fractions that make the rounding visible: 21.4 shows as 21°, 26.6 as
// 27°, −2.4 as −2° and a wind of 12.3 as 12 km/h. The felt 23.2 is 1.8 away from the temperature,
// enough for a felt line.
V5ReleveMeteo releveComplet()
{
    V5ReleveMeteo r;
    r.ville = u"Lyon"_s;
    r.temperature = 21.4;
    r.ressenti = 23.2;
    r.codeCiel = 0;
    r.vent = 12.3;
    r.humidite = 54.6;
    r.maximum = 26.6;
    r.minimum = -2.4;
    r.uv = 5.2;
    r.lever = u"06:12"_s;
    r.coucher = u"21:30"_s;
    r.quand = Date::fromUnix(kMaintenant.toUnix() - 600);
    return r;
}

// Only the city, temperature, sky code and date are set. The optional measures stay empty, so
// mesures() returns no tile until a test fills one in, and that tile is then the only one.
V5ReleveMeteo releveNu()
{
    V5ReleveMeteo r;
    r.ville = u"Brest"_s;
    r.temperature = 9;
    r.codeCiel = 3;
    r.quand = kMaintenant;
    return r;
}
}  // namespace

TEST(V5ModuleMeteo, EachStateHasItsContentAndContainer)
{
    // Each row pairs a state with the full answer of aiguiller: which content, which container,
    // whether the offline look applies and whether a reading comes along. Being offline does not
    // settle the content: with a reading it is still lecture, without one it becomes echec. The
    // last row builds the state by hand, and a reading state without its record falls back to
    // waiting instead of dereferencing nothing.
    struct Cas {
        const char* nom;
        V5EtatMeteo etat;
        M::Contenu contenu;
        M::Conteneur conteneur;
        bool horsLigne;
        bool releve;
    } const cas[] = {
        {"reading", V5EtatMeteo::avecReleve(releveNu()), M::Contenu::lecture, M::Conteneur::aucun, false, true},
        {"offline with reading", V5EtatMeteo::horsLigne(releveNu()), M::Contenu::lecture, M::Conteneur::aucun, true,
         true},
        {"offline without", V5EtatMeteo::horsLigne(std::nullopt), M::Contenu::echec, M::Conteneur::aucun, true, false},
        {"off", V5EtatMeteo::eteinte(), M::Contenu::amorce, M::Conteneur::rangee, false, false},
        {"no city", V5EtatMeteo::sansVille(), M::Contenu::recherche, M::Conteneur::colonne, false, false},
        {"waiting", V5EtatMeteo::enAttente(), M::Contenu::attente, M::Conteneur::aucun, false, false},
        {"reading without its record", V5EtatMeteo{C::releve, std::nullopt}, M::Contenu::attente, M::Conteneur::aucun,
         false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const M::Aiguillage a = M::aiguiller(c.etat);
        EXPECT_EQ(a.contenu, c.contenu);
        EXPECT_EQ(a.conteneur, c.conteneur);
        EXPECT_EQ(a.horsLigne, c.horsLigne);
        // Only the presence of the reading is compared here; its contents are covered by the hero
        // and measure tests.
        EXPECT_EQ(a.releve.has_value(), c.releve);
    }
}

TEST(V5ModuleMeteo, WaitingNamesTheCityBeforeTheServiceOnlyWhenThereIsOne)
{
    // The region is filled in on purpose: if it leaked into the sentence, both expectations naming
    // Lyon would fail.
    const V5VilleMeteo lyon{u"Lyon"_s, u"Auvergne-Rhône-Alpes"_s, 45.76, 4.84};
    EXPECT_EQ(M::precisionDAttente(std::nullopt, u"open-meteo.com"_s), u"La réponse d’open-meteo.com arrive."_s);
    EXPECT_EQ(M::precisionDAttente(lyon, u"open-meteo.com"_s), u"Lyon — la réponse d’open-meteo.com arrive."_s);
    // Only the name: the region stays out of the sentence.
    const M::EtatVide v = M::attente(lyon, u"Service <b>test</b>"_s);
    // Markup in the service name comes through letter for letter, neither stripped nor escaped;
    // how it is drawn is left to the text item.
    EXPECT_EQ(v.precision, u"Lyon — la réponse d’Service <b>test</b> arrive."_s);
    EXPECT_EQ(v.glyphe, V5Icon::contentMeteo);
    EXPECT_EQ(v.mot, u"Relevé en cours…"_s);
    EXPECT_TRUE(v.enCours);
    EXPECT_FALSE(v.compact);
    // The third field marks a gesture as secondary. It is true here, where switching off is the
    // only way out of a wait, and false for both gestures of the failure state.
    EXPECT_EQ(v.gestes, (std::vector<M::Geste>{{u"eteindre"_s, u"Éteindre"_s, true}}));
}

TEST(V5ModuleMeteo, FailureOffersRetryThenSwitchOffNeitherSecondary)
{
    const M::EtatVide v = M::echec();
    EXPECT_EQ(v.glyphe, V5Icon::statusWarning);
    EXPECT_EQ(v.mot, u"Le relevé n’a pas abouti."_s);
    EXPECT_EQ(v.precision, u"La demande est partie et n’a pas eu de réponse. Elle est inscrite au journal."_s);
    // Vector equality also fixes the order, so swapping the two gestures fails the test even if
    // both are present.
    EXPECT_EQ(v.gestes,
              (std::vector<M::Geste>{{u"reessayer"_s, u"Réessayer"_s, false}, {u"eteindre"_s, u"Éteindre"_s, false}}));
    EXPECT_FALSE(v.enCours);
    EXPECT_FALSE(v.compact);
}

TEST(V5ModuleMeteo, ConsentTileSaysWhatLeavesAndWhereItIsLogged)
{
    const M::Amorce a = M::amorce();
    EXPECT_EQ(a.titre, u"Le temps qu’il fait"_s);
    // The consent sentence is taken from V5AmorceMeteo, so a change of wording there reaches the
    // tile and this test together. The title and the note are spelled out instead.
    EXPECT_EQ(a.phrase, V5AmorceMeteo::phrase());
    EXPECT_EQ(a.note, u"Chaque envoi s’inscrit dans « Rien n’est sorti », page Réglages."_s);
    // The two flags are primaire then grand, the same pair allureDuBouton takes. Activer is both,
    // which gives the 30-high capsule with black ink.
    EXPECT_EQ(M::boutonActiver(), (M::Bouton{u"Activer"_s, true, true, u"activer"_s}));
}

// The four rows cross both flags to show they are independent: grand alone decides the height,
// margin and type size, and primaire alone decides the ink and the fill.
TEST(V5ModuleMeteo, CapsuleSizeFollowsGrandAndInksFollowPrimaire)
{
    struct Cas {
        bool primaire, grand;
        double hauteur, marge;
        int points;
        QColor encre, fond;
    } const cas[] = {
        {true, false, 24, 8, 12, Qt::black, encre(V5EncreCoquille::forte)},
        {true, true, 30, 12, 13, Qt::black, encre(V5EncreCoquille::forte)},
        {false, false, 24, 8, 12, encre(V5EncreCoquille::moyenne), encre(V5EncreCoquille::releveDoux)},
        {false, true, 30, 12, 13, encre(V5EncreCoquille::moyenne), encre(V5EncreCoquille::releveDoux)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.primaire) + std::to_string(c.grand));
        const M::AllureDeBouton a = M::allureDuBouton(c.primaire, c.grand);
        EXPECT_EQ(a.hauteur, c.hauteur);
        EXPECT_EQ(a.marge, c.marge);
        // QFont::pixelSize() returns −1 for a font sized in points, so the check falls back to the
        // point size and accepts either way of setting 12 or 13.
        EXPECT_EQ(a.police.pixelSize() > 0 ? a.police.pixelSize() : a.police.pointSizeF(), c.points);
        EXPECT_EQ(a.police.weight(), QFont::DemiBold);
        EXPECT_EQ(a.police.capitalization(), QFont::MixedCase);
        // Comparing rgba() reduces both colours to 8 bits a channel, alpha included, so they may
        // differ in how they were built without failing.
        EXPECT_EQ(a.encre.rgba(), c.encre.rgba());
        EXPECT_EQ(a.fond.rgba(), c.fond.rgba());
    }
}

TEST(V5ModuleMeteo, BadgeKeepsItsSideWhateverTheGlyphAndFadesItsTint)
{
    const QColor teinte = srgb(0.31, 0.62, 0.99);
    // The 200 glyph is larger than the 108 side. The badge must still report 108, so an oversized
    // symbol never pushes the hero's layout around.
    for (const double glyphe : {50.0, 52.0, 200.0}) {
        const M::Pastille p = M::pastille(u"cloud.rain"_s, teinte, 108, glyphe);
        EXPECT_EQ(p.cote, 108);
        EXPECT_EQ(p.glyphe, glyphe);
        // Alpha is stored in a fixed number of steps, so 0.16 and 0.28 come back slightly off and
        // need a tolerance.
        EXPECT_NEAR(p.disque.alphaF(), 0.16, 1e-3);
        EXPECT_NEAR(p.anneau.alphaF(), 0.28, 1e-3);
        // rgb() leaves the alpha out, which shows that the disc is the same tint made transparent
        // and not a lighter mix.
        EXPECT_EQ(p.disque.rgb(), teinte.rgb());
        EXPECT_EQ(p.largeurDAnneau, 1);
        EXPECT_EQ(p.teinte, teinte);
    }
    EXPECT_EQ(M::teinteDeLAmorce(), srgb(0.96, 0.72, 0.34));
    EXPECT_EQ(M::teinteDuLieu(), encre(V5EncreCoquille::moyenne));
}

TEST(V5CielsWMO, EachSkyHasItsTintAndAnUnknownOneIsGrey)
{
    // The table pins one tint per sky. Adding a sky to the enumeration calls for a row here, since
    // nothing in the loop would notice that it is absent.
    const std::pair<V5CielWMO, QColor> cas[] = {
        {V5CielWMO::degage, srgb(1, 0.78, 0.22)},
        {V5CielWMO::peuNuageux, srgb(0.97, 0.83, 0.50)},
        {V5CielWMO::nuageux, srgb(0.80, 0.84, 0.88)},
        {V5CielWMO::couvert, srgb(0.62, 0.66, 0.71)},
        {V5CielWMO::brouillard, srgb(0.70, 0.74, 0.78)},
        {V5CielWMO::bruine, srgb(0.50, 0.76, 0.97)},
        {V5CielWMO::pluie, srgb(0.31, 0.62, 0.99)},
        {V5CielWMO::pluieVerglacante, srgb(0.48, 0.88, 0.94)},
        {V5CielWMO::neige, srgb(0.85, 0.92, 1)},
        {V5CielWMO::averses, srgb(0.24, 0.50, 0.96)},
        {V5CielWMO::aversesDeNeige, srgb(0.68, 0.83, 0.99)},
        {V5CielWMO::orage, srgb(0.72, 0.56, 1)},
        {V5CielWMO::orageAvecGrele, srgb(0.86, 0.47, 1)},
        {V5CielWMO::inconnu, encre(V5EncreCoquille::faible)},
    };
    for (const auto& [ciel, teinte] : cas) EXPECT_EQ(V5CielsWMO::teinte(ciel), teinte) << int(ciel);
    // A code outside the table: the unknown sky, grey.
    V5ReleveMeteo r = releveNu();
    // From here the path starts at the raw code, not at the enumeration: the hero has to turn 42
    // into the unknown sky, its words, its grey and its question mark.
    r.codeCiel = 42;
    EXPECT_EQ(M::teinteDuReleve(r, false), encre(V5EncreCoquille::faible));
    EXPECT_EQ(M::heros(r, false).ciel, u"Temps indéterminé"_s);
    EXPECT_EQ(M::heros(r, false).pastille.symbole, u"questionmark.circle"_s);
}

TEST(V5ModuleMeteo, ReadingTintIsTheSkysOrGreyOffline)
{
    V5ReleveMeteo r = releveNu();
    // Code 61 is rain. The same reading is tinted twice, so the offline flag alone explains the
    // change to grey.
    r.codeCiel = 61;
    EXPECT_EQ(M::teinteDuReleve(r, false), V5CielsWMO::teinte(V5CielWMO::pluie));
    EXPECT_EQ(M::teinteDuReleve(r, true), encre(V5EncreCoquille::faible));
}

// The line appears when the felt temperature is at least one degree from the real one, in either
// direction, measured before rounding. For 20 and 20.9 the gap is 0.9 and nothing shows, though
// 20.9 would print as 21°; for 20 and 21.0 the gap is exactly 1 and the line reads 21°.
TEST(V5ModuleMeteo, HeroShowsTheFeltLineOnlyAWholeDegreeAway)
{
    // The bounds at exactly one degree use 20 and 21 or −3.5 and −4.5, which binary floating point
    // holds exactly, so the comparison does not hang on a rounding error. The negative row also
    // fixes two display rules: −4.5 rounds away from zero to −5, and the sign is the typographic
    // minus, not the hyphen.
    struct Cas {
        const char* nom;
        double temperature;
        std::optional<double> ressenti;
        std::optional<QString> ligne;
    } const cas[] = {
        {"none", 20, std::nullopt, std::nullopt},
        {"0.9 below", 20, 19.1, std::nullopt},
        {"0.9 above", 20, 20.9, std::nullopt},
        {"1.0 above", 20, 21.0, u"Ressenti 21°"_s},
        {"1.0 below, negative", -3.5, -4.5, u"Ressenti −5°"_s},
        // The difference counts unrounded: 20° and 21° once rounded, still no line.
        {"rounds apart, 0.9 away", 20.4, 21.3, std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        V5ReleveMeteo r = releveNu();
        r.temperature = c.temperature;
        r.ressenti = c.ressenti;
        EXPECT_EQ(M::heros(r, false).ressenti, c.ligne);
    }
}

TEST(V5ModuleMeteo, HeroLooksOnlineAndOffline)
{
    const V5ReleveMeteo r = releveComplet();
    const M::Heros en = M::heros(r, false);
    EXPECT_EQ(en.temperature, u"21°"_s);
    // The tint comes from 21.4, not from the 21 shown. Rounding first could pick a slightly
    // different colour.
    EXPECT_EQ(en.teinteDeTemperature, V5TeinteDeTemperature::teinte(21.4));
    EXPECT_EQ(en.ciel, u"Ciel dégagé"_s);
    EXPECT_EQ(en.teinteDuCiel, V5CielsWMO::teinte(V5CielWMO::degage));
    EXPECT_EQ(en.pastille.symbole, u"sun.max"_s);
    EXPECT_EQ(en.pastille.cote, 108);
    EXPECT_EQ(en.pastille.glyphe, 52);
    EXPECT_EQ(en.pastille.teinte, V5CielsWMO::teinte(V5CielWMO::degage));
    EXPECT_EQ(en.voix, u"Lyon, 21°, Ciel dégagé"_s);

    // Offline, only the colours change: the temperature takes the medium ink while the sky and the
    // badge take the faint one.
    const M::Heros hors = M::heros(r, true);
    EXPECT_EQ(hors.teinteDeTemperature, encre(V5EncreCoquille::moyenne));
    EXPECT_EQ(hors.teinteDuCiel, encre(V5EncreCoquille::faible));
    EXPECT_EQ(hors.pastille.teinte, encre(V5EncreCoquille::faible));
    // The spoken text stays the same offline, so the offline notice has to come from the legend.
    EXPECT_EQ(hors.voix, en.voix);
}

TEST(V5ModuleMeteo, LegendJoinsCityAndAgeOnTheClock)
{
    // The clock moves only when told to, so the ages below cannot drift while the test runs.
    ManualClock horloge(kMaintenant);
    V5ReleveMeteo r = releveNu();
    // Ages under two minutes read as "à l’instant", so 119 s does and 120 s becomes 2 min. A
    // reading dated after the clock, as when the system time is set back, is also "à l’instant"
    // rather than a negative age. For 3 × 3600 + 59 = 10,859 s, the leftover seconds are dropped
    // and 3 h remains.
    struct Cas {
        const char* nom;
        double age;
        const char* normal;
        const char* horsLigne;
    } const cas[] = {
        {"119 s", 119, "Brest · à l’instant", "Brest · hors ligne, relevé à l’instant"},
        {"in the future", -300, "Brest · à l’instant", "Brest · hors ligne, relevé à l’instant"},
        {"120 s", 120, "Brest · il y a 2 min", "Brest · hors ligne, relevé il y a 2 min"},
        {"3 h", 3 * 3600 + 59, "Brest · il y a 3 h", "Brest · hors ligne, relevé il y a 3 h"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The age is subtracted from now, so −300 places the reading five minutes in the future.
        r.quand = Date::fromUnix(kMaintenant.toUnix() - c.age);
        EXPECT_EQ(M::phraseDeLegende(r, false, horloge), QString::fromUtf8(c.normal));
        EXPECT_EQ(M::phraseDeLegende(r, true, horloge), QString::fromUtf8(c.horsLigne));
    }
    // The clock moves, the phrase follows.
    r.quand = kMaintenant;
    horloge.advance(std::chrono::minutes(5));
    EXPECT_EQ(M::phraseDeLegende(r, false, horloge), u"Brest · il y a 5 min"_s);

    const M::Legende normale = M::legende(r, false, horloge);
    EXPECT_EQ(normale.symbole, u"mappin.circle.fill"_s);
    EXPECT_EQ(normale.teinteDuSymbole, encre(V5EncreCoquille::moyenne));
    EXPECT_EQ(normale.teinte, encre(V5EncreCoquille::faible));
    const M::Legende alerte = M::legende(r, true, horloge);
    EXPECT_EQ(alerte.symbole, u"exclamationmark.triangle.fill"_s);
    // The alert colour and its 0.9 alpha are checked apart, because rgb() ignores alpha. The text
    // is slightly transparent, and only its alpha is pinned here, not the symbol's.
    EXPECT_EQ(alerte.teinteDuSymbole.rgb(), QColor(0xF3, 0xA6, 0x27).rgb());
    EXPECT_EQ(alerte.teinte.rgb(), QColor(0xF3, 0xA6, 0x27).rgb());
    EXPECT_NEAR(alerte.teinte.alphaF(), 0.9, 1e-3);
}

TEST(V5ModuleMeteo, UVTintFollowsTheBandsOfTheUnroundedIndex)
{
    const QColor vert = srgb(0.42, 0.84, 0.52), jaune = srgb(0.98, 0.82, 0.28), orange = srgb(1, 0.62, 0.24),
                 rouge = srgb(1, 0.42, 0.38), violet = srgb(0.78, 0.52, 1);
    // The bands start at 0, 3, 6, 8 and 11, each lower bound included. 2.99 stays green and 10.99
    // stays red, though both would round up into the next band. A missing index and NaN both give
    // the faint ink: NaN fails every ordered comparison, so it needs its own answer rather than
    // falling into the last band.
    const std::pair<std::optional<double>, QColor> cas[] = {
        {std::nullopt, encre(V5EncreCoquille::faible)},
        {std::nan(""), encre(V5EncreCoquille::faible)},
        {0, vert},
        {2.99, vert},
        {3, jaune},
        {5.99, jaune},
        {6, orange},
        {8, rouge},
        {10.99, rouge},
        {11, violet},
    };
    // The −1 only labels a missing index in the failure message; it is never passed to
    // teinteDeLUV.
    for (const auto& [uv, teinte] : cas) EXPECT_EQ(M::teinteDeLUV(uv), teinte) << uv.value_or(-1);

    // The label and the tint agree: 3 is "modéré" and yellow, 11 "extrême" and violet.
    for (const auto& [indice, mot, teinte] :
         {std::tuple{3.0, u"3 · modéré"_s, jaune}, {11.0, u"11 · extrême"_s, violet}}) {
        // The bare reading carries no other measure, so the single tile at index 0 has to be the
        // UV one.
        V5ReleveMeteo r = releveNu();
        r.uv = indice;
        const std::vector<M::CaseDeMesure> cases = M::mesures(r);
        // The size is asserted, not merely expected, because the lines below index the vector and
        // would read past an empty one.
        ASSERT_EQ(cases.size(), 1u);
        EXPECT_EQ(cases[0].valeur, (std::vector<M::Morceau>{{mot, encre(V5EncreCoquille::forte)}}));
        EXPECT_EQ(cases[0].signe.symbole, u"rays"_s);
        EXPECT_EQ(cases[0].signe.teinte, teinte);
    }
}

TEST(V5ModuleMeteo, MeasureSymbolsByExactLabel)
{
    // The reading matters for the UV row alone among these expectations: its 5.2 falls between 3
    // and 6, hence the yellow. Labels are matched as written, capitals included, so "vent" gets
    // the same grey circle as a label nobody knows.
    const V5ReleveMeteo r = releveComplet();
    const std::tuple<QString, QString, QColor> cas[] = {
        {u"Max / min"_s, u"thermometer.medium"_s, srgb(1, 0.68, 0.34)},
        {u"Humidité"_s, u"humidity.fill"_s, srgb(0.38, 0.72, 1)},
        {u"Vent"_s, u"wind"_s, srgb(0.44, 0.86, 0.80)},
        {u"UV"_s, u"rays"_s, srgb(0.98, 0.82, 0.28)},
        {u"Lever"_s, u"sunrise.fill"_s, srgb(1, 0.8, 0.4)},
        {u"Coucher"_s, u"sunset.fill"_s, srgb(1, 0.55, 0.44)},
        {u"vent"_s, u"circle"_s, encre(V5EncreCoquille::faible)},
        {u"Pression"_s, u"circle"_s, encre(V5EncreCoquille::faible)},
    };
    for (const auto& [etiquette, symbole, teinte] : cas) {
        const M::Signe s = M::signeDeLaMesure(etiquette, r);
        EXPECT_EQ(s.symbole, symbole) << etiquette.toStdString();
        EXPECT_EQ(s.teinte, teinte) << etiquette.toStdString();
    }
}

TEST(V5ModuleMeteo, MaxMinValueTintsEachTemperatureOnlyWithBoth)
{
    V5ReleveMeteo r = releveComplet();
    // The text handed in is dropped when both extremes are present: the value is rebuilt in three
    // pieces so each temperature carries its own tint, taken from the unrounded 26.6 and −2.4.
    EXPECT_EQ(M::valeurDeMesure(u"Max / min"_s, u"ignored"_s, r),
              (std::vector<M::Morceau>{{u"27°"_s, V5TeinteDeTemperature::teinte(26.6)},
                                       {u" / "_s, encre(V5EncreCoquille::faible)},
                                       {u"−2°"_s, V5TeinteDeTemperature::teinte(-2.4)}}));
    r.minimum.reset();
    // With one extreme gone there is nothing to tint as a pair, so the given text comes back
    // whole, as one piece in the strong ink.
    EXPECT_EQ(M::valeurDeMesure(u"Max / min"_s, u"27° / ?"_s, r),
              (std::vector<M::Morceau>{{u"27° / ?"_s, encre(V5EncreCoquille::forte)}}));
    EXPECT_EQ(M::valeurDeMesure(u"Vent"_s, u"12 km/h"_s, releveComplet()),
              (std::vector<M::Morceau>{{u"12 km/h"_s, encre(V5EncreCoquille::forte)}}));
}

TEST(V5ModuleMeteo, TilesFollowTheMeasuresInOrder)
{
    // Three tiles and two gaps of 8 fill the 236 of the module, which makes a tile 220 / 3, about
    // 73.33. That has no exact binary form, hence the tolerance.
    EXPECT_NEAR(M::kHauteurDeCase * 3 + 2 * 8, 236, 1e-9);
    EXPECT_TRUE(M::mesures(releveNu()).empty());

    const std::vector<M::CaseDeMesure> toutes = M::mesures(releveComplet());
    QStringList etiquettes, voix;
    for (const M::CaseDeMesure& c : toutes) {
        etiquettes << c.etiquette;
        voix << c.voix;
    }
    // Tiles print the label in capitals, accents kept, while the spoken text keeps the original
    // case. Symbols are looked up by the original label, so the capitals must not be fed back into
    // signeDeLaMesure.
    EXPECT_EQ(etiquettes, (QStringList{u"MAX / MIN"_s, u"HUMIDITÉ"_s, u"VENT"_s, u"UV"_s, u"LEVER"_s, u"COUCHER"_s}));
    EXPECT_EQ(voix[0], u"Max / min : 27° / −2°"_s);
    EXPECT_EQ(voix[2], u"Vent : 12 km/h"_s);

    // Five measures: three rows of two columns, the last with one tile.
    V5ReleveMeteo cinq = releveComplet();
    cinq.coucher.reset();
    EXPECT_EQ(M::mesures(cinq).size(), 5u);
}

TEST(V5ModuleMeteo, GesturesOfTheReading)
{
    // Offline, retrying takes the place of changing city and becomes the primary capsule;
    // switching off stays second in both lists.
    EXPECT_EQ(M::gestes(false), (std::vector<M::Bouton>{{u"Changer de ville"_s, false, false, u"changerDeVille"_s},
                                                        {u"Éteindre"_s, false, false, u"eteindre"_s}}));
    EXPECT_EQ(M::gestes(true), (std::vector<M::Bouton>{{u"Réessayer"_s, true, false, u"reessayer"_s},
                                                       {u"Éteindre"_s, false, false, u"eteindre"_s}}));
}

TEST(V5ModuleMeteo, SearchSendsTheTrimmedNameOrNothing)
{
    // Spaces, tabs and line ends are trimmed from both ends, while the space inside "Saint Malo"
    // stays. If nothing is left the result is empty, which tells the caller to send nothing.
    const std::pair<QString, std::optional<QString>> cas[] = {
        {u""_s, std::nullopt},
        {u"   "_s, std::nullopt},
        {u" \n\t \r\n"_s, std::nullopt},
        {u"  Saint Malo \n"_s, u"Saint Malo"_s},
        {u"<b>Nice</b>"_s, u"<b>Nice</b>"_s},
    };
    for (const auto& [saisie, envoi] : cas) EXPECT_EQ(M::chercher(saisie), envoi) << saisie.toStdString();
}

TEST(V5ModuleMeteo, CityRowsShowTheFirstFourAndTheHintOtherwise)
{
    std::vector<V5VilleMeteo> villes;
    // Odd numbers get a region and even ones none, so the first two rows cover both label forms.
    // Six cities are two more than the list shows.
    for (int i = 1; i <= 6; ++i)
        villes.push_back({u"Ville %1"_s.arg(i), i % 2 ? std::optional<QString>(u"Région %1"_s.arg(i)) : std::nullopt,
                          double(i), double(i)});
    const std::vector<M::LigneDeVille> lignes = M::lignesDeVilles(villes);
    ASSERT_EQ(lignes.size(), 4u);
    // Each row keeps the whole city, not just its label, so choosing a row can hand over the
    // coordinates too.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lignes[i].ville, villes[i]);
    EXPECT_EQ(lignes[0].etiquette, u"Ville 1, Région 1"_s);
    EXPECT_EQ(lignes[1].etiquette, u"Ville 2"_s);
    EXPECT_EQ(lignes[0].voix, u"Choisir Ville 1, Région 1"_s);
    EXPECT_EQ(lignes[1].voix, u"Choisir Ville 2"_s);
    EXPECT_TRUE(M::lignesDeVilles({}).empty());

    EXPECT_EQ(M::indice(true), u"Recherche…"_s);
    EXPECT_EQ(M::indice(false), u"Tapez le nom de votre ville. Rien ne part avant que vous en choisissiez une."_s);
}
