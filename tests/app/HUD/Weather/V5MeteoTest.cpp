// The weather records' texts: city labels, temperatures, measures, WMO skies with their glyphs, the age of a
// reading, the records' JSON, and the stored setting with a damaged city.

#include "V5Meteo.h"

#include "Defaults/Defaults.h"
#include "Design/V5/V5Icon.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
// Compares fixed weather values with the exact French texts and JSON they must produce. Most tests
// call a record's function directly and touch nothing else; the setting test goes through a
// Defaults store in a temporary folder, where the order of its writes matters. Negative
// temperatures are expected with this sign, U+2212, and not with the keyboard hyphen, so a plain
// "-" in the output fails.
const QString kMoins = QStringLiteral(u"\u2212");
}

TEST(V5VilleMeteo, LabelAddsTheRegionOnlyWhenThereIsOne)
{
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. An empty region and an absent one must both leave out the comma.
    EXPECT_EQ((V5VilleMeteo{"Paris", QStringLiteral(u"Île-de-France"), 48.85, 2.35}.etiquette()),
              QStringLiteral(u"Paris, Île-de-France"));
    EXPECT_EQ((V5VilleMeteo{"Paris", QString(), 48.85, 2.35}.etiquette()), QStringLiteral("Paris"));
    EXPECT_EQ((V5VilleMeteo{"Paris", std::nullopt, 48.85, 2.35}.etiquette()), QStringLiteral("Paris"));
}

TEST(V5ReleveMeteo, DegreesRoundHalvesAwayFromZeroWithATrueMinus)
{
    // -0.4 rounds to zero and must show no minus sign. 2.5 gives 3, where rounding halves to even
    // would give 2, and -0.5 goes to minus 1.
    const std::vector<std::pair<double, QString>> cas{
        {-0.4, u"0°"_qs}, {-0.5, kMoins + u"1°"_qs}, {2.5, u"3°"_qs}, {-3.6, kMoins + u"4°"_qs}, {21.2, u"21°"_qs},
    };
    for (const auto& [t, texte] : cas) EXPECT_EQ(V5ReleveMeteo::degres(t), texte) << t;
}

TEST(V5ReleveMeteo, MeasuresListOnlyWhatIsThere)
{
    struct Cas {
        const char* nom;
        V5ReleveMeteo releve;
        std::vector<V5MesureMeteo> lignes;
    };
    // Starts from the two values common to all cases, a city and a temperature. Neither makes a
    // line, so whatever a case lists comes from what its lambda sets.
    const auto avec = [](auto remplir) {
        V5ReleveMeteo r{.ville = "Lyon", .temperature = 20};
        remplir(r);
        return r;
    };
    // The maximum and minimum share one line, so a maximum alone gives none. The other fields each
    // stand alone, and the lines keep a fixed order.
    const std::vector<Cas> cas{
        {"noOptionalField", avec([](V5ReleveMeteo&) {}), {}},
        {"maximumWithoutMinimum", avec([](V5ReleveMeteo& r) { r.maximum = 25; }), {}},
        {"everything",
         avec([](V5ReleveMeteo& r) {
             r.maximum = 24.5;
             r.minimum = -0.6;
             r.humidite = 64.5;
             r.vent = 0.4;
             // The UV word is chosen from the raw value and the number is rounded apart from it.
             // 2.9 shows 3 yet stays "faible"; likewise 10.99 shows 11 with "très fort", and only
             // 11.0 itself reaches "extrême".
             r.uv = 2.9;
             r.lever = "05:47";
             r.coucher = "21:58";
             // The felt temperature is set but adds no line to the expected list.
             r.ressenti = 19;
         }),
         {{"Max / min", u"25° / "_qs + kMoins + u"1°"_qs},
          {u"Humidité"_qs, "65 %"},
          {"Vent", "0 km/h"},
          {"UV", u"3 · faible"_qs},
          {"Lever", "05:47"},
          {"Coucher", "21:58"}}},
        {"uvJustUnderEleven", avec([](V5ReleveMeteo& r) { r.uv = 10.99; }), {{"UV", u"11 · très fort"_qs}}},
        {"uvEleven", avec([](V5ReleveMeteo& r) { r.uv = 11.0; }), {{"UV", u"11 · extrême"_qs}}},
        {"uvModerate", avec([](V5ReleveMeteo& r) { r.uv = 5.99; }), {{"UV", u"6 · modéré"_qs}}},
        {"uvStrong", avec([](V5ReleveMeteo& r) { r.uv = 6; }), {{"UV", u"6 · fort"_qs}}},
    };
    for (const Cas& c : cas) EXPECT_EQ(c.releve.mesures(), c.lignes) << c.nom;
}

TEST(V5ReleveMeteo, JsonKeepsFieldOrderAndLeavesAbsentFieldsOut)
{
    // The result is compared as text, so key order counts as much as content. Humidity is a
    // floating value and 40 is written 40.0, while the sky code stays the integer 3.
    const V5ReleveMeteo releve{
        .ville = "Lyon", .temperature = 21.5, .codeCiel = 3, .humidite = 40, .lever = "06:01", .quand = Date(800.5)};
    EXPECT_EQ(releve.json(),
              R"({"ville":"Lyon","temperature":21.5,"codeCiel":3,"humidite":40.0,"lever":"06:01","quand":800.5})");
}

TEST(V5CielWMO, CodesSkiesPhrasesAndGlyphs)
{
    // Codes in a gap, such as 4, and codes outside the range, such as -1 and 100, must fall back
    // to the unknown sky.
    const std::vector<std::pair<std::int64_t, V5CielWMO>> cas{
        {0, V5CielWMO::degage},          {2, V5CielWMO::peuNuageux},        {3, V5CielWMO::couvert},
        {48, V5CielWMO::brouillard},     {57, V5CielWMO::pluieVerglacante}, {86, V5CielWMO::aversesDeNeige},
        {99, V5CielWMO::orageAvecGrele}, {4, V5CielWMO::inconnu},           {100, V5CielWMO::inconnu},
        {-1, V5CielWMO::inconnu},
    };
    for (const auto& [code, ciel] : cas) EXPECT_EQ(V5CielsWMO::depuis(code), ciel) << code;
    // The nuageux sky exists in the enumeration, but no code from -5 to 199 may yield it.
    for (std::int64_t code = -5; code < 200; ++code) EXPECT_NE(V5CielsWMO::depuis(code), V5CielWMO::nuageux);
    EXPECT_EQ(V5CielsWMO::phrase(V5CielWMO::pluieVerglacante), QStringLiteral(u"Pluie verglaçante"));
    EXPECT_EQ(V5CielsWMO::symbole(V5CielWMO::orageAvecGrele), QStringLiteral("cloud.bolt.rain"));
    // Each sky in kTous must name a symbol the icon set can draw, so a sky added there without a
    // glyph fails here.
    for (V5CielWMO ciel : V5CielsWMO::kTous)
        EXPECT_TRUE(V5Symbols::glyph(V5CielsWMO::symbole(ciel))) << V5CielsWMO::symbole(ciel).toStdString();
}

TEST(V5FraicheurMeteo, AgeOfAReading)
{
    const Date quand = Date::fromUnix(1'750'000'000);
    // Ages are cut down, never rounded up: 3599 s is still 59 min and 7199 s still 1 h. Minutes
    // start at 120 s and days at 48 h. A reading dated 60 s in the future reads as just now.
    const std::vector<std::pair<double, QString>> cas{
        {-60, u"à l’instant"_qs}, {119, u"à l’instant"_qs},       {120, "il y a 2 min"},
        {3599, "il y a 59 min"},  {3600, "il y a 1 h"},           {7199, "il y a 1 h"},
        {7200, "il y a 2 h"},     {48 * 3600 - 1, "il y a 47 h"}, {48 * 3600, "il y a 2 jours"},
    };
    for (const auto& [age, texte] : cas)
        EXPECT_EQ(V5FraicheurMeteo::phrase(quand, Date(quand.secondsSinceReference() + age)), texte) << age;
}

TEST(V5AmorceMeteo, NamesTheServiceAndWhatIsSent)
{
    // The service name is taken from the default service, so changing that name does not break the
    // test; the rest of the sentence is fixed word for word.
    EXPECT_EQ(V5AmorceMeteo::phrase(),
              u"Ce module envoie le nom de votre ville à "_qs + V5ServiceMeteo::parDefaut().nomAffiche +
                  u", toutes les 30 minutes — jamais votre position exacte, jamais rien d’autre."_qs);
}

TEST(V5ReglageMeteo, WrittenAndReadBack)
{
    QTemporaryDir dossier;
    Defaults defaults("essai", dossier.path().toStdString());
    const V5VilleMeteo lyon{"Lyon", QStringLiteral(u"Auvergne-Rhône-Alpes"), 45.75, 4.85};

    // An inactive setting is stored as the absence of its key, not as false, and the city is kept
    // all the same.
    V5ReglageMeteo{.actif = false, .ville = lyon}.ecrire(defaults);
    EXPECT_FALSE(defaults.contains(V5ReglageMeteo::kCleActif));
    // A second Defaults object on the same folder reads the setting, so the write must be visible
    // outside the object that made it.
    EXPECT_EQ(V5ReglageMeteo::lire(Defaults("essai", dossier.path().toStdString())),
              (V5ReglageMeteo{.actif = false, .ville = lyon}));

    // Writing without a city must remove the key left by the first write. The switch stays on from
    // here, which the damaged values below rely on.
    V5ReglageMeteo{.actif = true, .ville = std::nullopt}.ecrire(defaults);
    EXPECT_FALSE(defaults.contains(V5ReglageMeteo::kCleVille));
    EXPECT_EQ(V5ReglageMeteo::lire(defaults), (V5ReglageMeteo{.actif = true, .ville = std::nullopt}));

    // Whatever is under the city key that is not a city's JSON text: no city, the switch untouched.
    const std::vector<nlohmann::json> fautifs{"pas du json", R"({"nom":"Lyon","latitude":"45"})", 42,
                                              nlohmann::json{{"nom", "Lyon"}, {"latitude", 1}, {"longitude", 2}}};
    for (const auto& fautif : fautifs) {
        // Set directly, past ecrire, to plant values it would not produce. The last one holds all
        // the right members but is a JSON object, not text, and is refused too.
        defaults.setValue(V5ReglageMeteo::kCleVille, fautif);
        EXPECT_EQ(V5ReglageMeteo::lire(defaults), (V5ReglageMeteo{.actif = true, .ville = std::nullopt})) << fautif;
        EXPECT_EQ(defaults.value(V5ReglageMeteo::kCleVille), fautif);  // nothing rewritten
    }
    const V5VilleMeteo sansRegion{"Nowhere", std::nullopt, -0.5, 170};
    // A city without a region survives the round trip, and its JSON has no region key at all
    // rather than a null.
    EXPECT_EQ(V5VilleMeteo::depuisJson(sansRegion.json()), sansRegion);
    EXPECT_EQ(sansRegion.json(), R"({"nom":"Nowhere","latitude":-0.5,"longitude":170.0})");
}
