// The resident measures' rules: which are on, what one shows for a sample (freshness, texts, hysteresis), the text
// colours on both bars; the indicators' items on a status area in memory; and the tidying rules that remain here.

#include "V5IndicateursResidents.h"
#include "V5MesuresResidentes.h"
#include "V5RangementDeLaBarre.h"

#include "Defaults/Defaults.h"
#include "Design/V5/V5Color.h"
#include "FakeStatusArea.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <QGuiApplication>

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using V5MesuresResidentes::Mesure;

namespace {

// Every sample's age is measured against this one fixed instant, in montre as in the ManualClock
// of the indicators' fixture, so the freshness limit can be tested to the half second.
const Date kMaintenant = Date::fromUnix(1'700'000'000);

// The baseline reading that tests copy and then alter. Its figures are chosen to need rounding:
// 816 of 1000 bytes is 81.6 and shows as 82 %, and 120 400.9 bytes per second shows as 120 Ko/s.
// The temperature sensor count is left unset, so tests that depend on it set it themselves.
SystemMetrics echantillon(double ageEnSecondes = 0)
{
    SystemMetrics m;
    // The age is subtracted, so a negative one stamps the sample after now: -60 gives a sample one
    // minute in the future.
    m.timestamp = Date(kMaintenant.secondsSinceReference() - ageEnSecondes);
    m.cpu.overallPercent = 42;
    m.memory.totalBytes = 1000;
    m.memory.usedBytes = 816;
    m.thermal.tempMaxC = 55;
    m.network.downloadBytesPerSec = 120'400.9;
    m.network.uploadBytesPerSec = 3'000;
    return m;
}

// `precedente` is the status already held for the measure; leaving it out judges the sample
// without any hold, as for a first draw.
V5MesuresResidentes::Affichage montre(Mesure mesure, const std::optional<SystemMetrics>& m,
                                      std::optional<V5Status> precedente = std::nullopt)
{
    return V5MesuresResidentes::affichage(mesure, m, precedente, kMaintenant);
}

class Reglages : public testing::Test {
protected:
    // Must stay declared before the settings: members are built in order, and the Defaults
    // initialiser asks this object for its directory. Each test gets a new fixture, so no key
    // passes from one test to the next.
    TempHome home;
    Defaults reglages{Defaults::kStandardSuite, home.configHome()};
};

TEST_F(Reglages, SwitchedOnMeasuresInTheirOrderReadLeniently)
{
    EXPECT_TRUE(V5MesuresResidentes::activees(reglages).empty());
    // A boolean, the whole number 1 and the string "true" all switch a measure on, while "non"
    // leaves it off. The network is written first yet expected last: the result follows the
    // measures' own order, not the order of writing.
    reglages.setBool("orvanel.barre.resident.reseau", true);
    reglages.setWholeNumber("orvanel.barre.resident.processeur", 1);
    reglages.setString("orvanel.barre.resident.memoire", "non");
    reglages.setString("orvanel.barre.resident.temperature", "true");
    EXPECT_EQ(V5MesuresResidentes::activees(reglages),
              (std::vector<Mesure>{Mesure::processeur, Mesure::temperature, Mesure::reseau}));
}

TEST_F(Reglages, TheTidyingSwitch)
{
    struct Cas {
        const char* label;
        std::function<void(Defaults&)> ecrire;
        bool actif;
    };
    // Only a stored boolean false switches the tidying off. An absent key, the number 0 and an
    // arbitrary string all leave it on, the opposite default from the resident measures, which are
    // off until switched on.
    const std::vector<Cas> cas{
        {"absent", [](Defaults&) {}, true},
        {"true", [](Defaults& d) { d.setBool(V5RangementDeLaBarre::kCleActif, true); }, true},
        {"false", [](Defaults& d) { d.setBool(V5RangementDeLaBarre::kCleActif, false); }, false},
        {"0", [](Defaults& d) { d.setWholeNumber(V5RangementDeLaBarre::kCleActif, 0); }, true},
        {"oui", [](Defaults& d) { d.setString(V5RangementDeLaBarre::kCleActif, "oui"); }, true},
    };
    for (const Cas& c : cas) {
        // The key is shared by all the cases, so it is cleared first; otherwise a case would start
        // from the value the previous one wrote.
        reglages.remove(V5RangementDeLaBarre::kCleActif);
        c.ecrire(reglages);
        EXPECT_EQ(V5RangementDeLaBarre::estActif(reglages), c.actif) << c.label;
    }
}

TEST(V5MesuresResidentes, NamesKeysAndSeeds)
{
    EXPECT_EQ(V5MesuresResidentes::cle(Mesure::memoire), "orvanel.barre.resident.memoire");
    EXPECT_EQ(V5MesuresResidentes::cleDePosition(Mesure::reseau),
              "NSStatusItem Preferred Position orvanel.resident.reseau");
    // The seeds follow the order of kToutes, so reordering or inserting a measure there moves the
    // default positions. They are compared with a tolerance because such fractions have no exact
    // binary form.
    const std::vector<double> seeds{0.2, 0.4, 0.6, 0.8};
    for (std::size_t i = 0; i < 4; ++i) {
        const Mesure m = V5MesuresResidentes::kToutes[i];
        EXPECT_NEAR(V5MesuresResidentes::positionSemee(m), seeds[i], 1e-12);
        // The raw value must lead back to the same measure.
        EXPECT_EQ(V5MesuresResidentes::depuis(V5MesuresResidentes::rawValue(m)), m);
    }
    // The lookup does not fold case: the capitalised name finds nothing instead of falling back on
    // a measure.
    EXPECT_EQ(V5MesuresResidentes::depuis(u"Reseau"_s), std::nullopt);
}

TEST(V5MesuresResidentes, FreshnessAndTexts)
{
    // Ten seconds is the last fresh age. At 10.5 the reading is dropped whole: dash, unknown
    // status and a tooltip that says it is waiting, even though the sample still holds a valid
    // figure.
    EXPECT_EQ(montre(Mesure::processeur, echantillon(10)).texte, u"42 %"_s);
    EXPECT_EQ(montre(Mesure::processeur, echantillon(-60)).texte, u"42 %"_s);  // from the future: fresh
    EXPECT_EQ(montre(Mesure::memoire, echantillon(10.5)),
              (V5MesuresResidentes::Affichage{u"—"_s, V5Status::unknown, u"Mémoire — en attente d’un relevé"_s}));
    // No sample at all is worded like a stale one.
    EXPECT_EQ(montre(Mesure::reseau, std::nullopt).infobulle, u"Réseau — en attente d’un relevé"_s);

    EXPECT_EQ(montre(Mesure::memoire, echantillon()),
              (V5MesuresResidentes::Affichage{u"82 %"_s, V5Status::ok, u"Mémoire utilisée — 82 %"_s}));
    SystemMetrics vide = echantillon();
    // A total of zero must not reach the division: 816 / 0 would not be finite and would end as
    // the dash, where 0 % is expected.
    vide.memory.totalBytes = 0;
    EXPECT_EQ(montre(Mesure::memoire, vide).texte, u"0 %"_s);

    // Units are decimal: 120 400.9 / 1000 gives 120. The network has no thresholds here, so its
    // status is unknown even with a good reading; unknown alone therefore does not mean that data
    // is missing.
    EXPECT_EQ(montre(Mesure::reseau, echantillon()),
              (V5MesuresResidentes::Affichage{u"↓ 120 Ko/s"_s, V5Status::unknown,
                                              u"Réseau — réception 120 Ko/s, envoi 3 Ko/s"_s}));
    EXPECT_EQ(montre(Mesure::temperature, echantillon()).texte, u"55 °C"_s);
    // No reading: a sensor that cannot be read (or an unknown count) is unavailable; a machine the agent finds no
    // sensor on says it has none, never that it waits.
    struct SansReleve {
        std::optional<std::int64_t> capteurs;
        const char16_t* infobulle;
    };
    for (const SansReleve& c :
         {SansReleve{std::nullopt, u"Température indisponible"}, SansReleve{2, u"Température indisponible"},
          SansReleve{0, u"Température — aucun capteur"}}) {
        // Zero, a negative and NaN each count as no reading, whatever the sensor count says. The
        // count only picks the tooltip: 0 gives "aucun capteur", while 2 or no count gives
        // "indisponible".
        for (const double t : {0.0, -4.0, std::nan("")}) {
            // The sample is fresh on purpose, so the dash can only come from the temperature
            // itself and not from its age.
            SystemMetrics m = echantillon();
            m.thermal.tempMaxC = t;
            m.thermal.temperatureSensors = c.capteurs;
            EXPECT_EQ(montre(Mesure::temperature, m),
                      (V5MesuresResidentes::Affichage{u"—"_s, V5Status::unknown, QString::fromUtf16(c.infobulle)}))
                << t << " " << c.capteurs.value_or(-1);
        }
    }
    // Other values that are not finite: the waiting dash.
    SystemMetrics infini = echantillon();
    infini.cpu.overallPercent = INFINITY;
    infini.network.downloadBytesPerSec = std::nan("");
    EXPECT_EQ(montre(Mesure::processeur, infini).texte, u"—"_s);
    EXPECT_EQ(montre(Mesure::reseau, infini).severite, V5Status::unknown);
    // The accessible label is built from the text already shown, so it cannot announce a figure
    // other than the visible one.
    EXPECT_EQ(V5MesuresResidentes::libelleAccessible(Mesure::processeur, montre(Mesure::processeur, echantillon())),
              u"Processeur, 42 %"_s);
}

TEST(V5MesuresResidentes, StatusesHoldOnTheWayDown)
{
    // A null `texte` means that the step checks the status alone.
    struct Pas {
        double valeur;
        V5Status attendu;
        const char* texte;
    };
    // Plays a series of values through one measure, handing each resulting status to the next step
    // as the one held. `depart` sets the hold before the first step, which lets a case begin in
    // the middle of a descent.
    const auto suite = [](Mesure mesure, std::optional<V5Status> depart, const std::vector<Pas>& pas) {
        std::optional<V5Status> tenue = depart;
        for (const Pas& p : pas) {
            SystemMetrics m = echantillon();
            m.cpu.overallPercent = p.valeur;
            m.thermal.tempMaxC = p.valeur;
            m.memory.totalBytes = 10'000;
            // With a total of 10 000, a percentage times 100 is the byte count: 88.9 becomes 8890.
            // Rounding instead of truncating matters, since a product a hair under 8890 would lose
            // a byte and shift a case that sits right on a threshold.
            m.memory.usedBytes = std::uint64_t(std::llround(p.valeur * 100));
            const auto a = montre(mesure, m, tenue);
            EXPECT_EQ(a.severite, p.attendu) << V5MesuresResidentes::rawValue(mesure).toStdString() << " " << p.valeur;
            if (p.texte) { EXPECT_EQ(a.texte, QString::fromUtf8(p.texte)) << p.valeur; }
            // Without this line each value would be judged afresh and no hold would be exercised.
            tenue = a.severite;
        }
    };
    // Traced down: 91 is critical, 86 is still held critical, 84 falls to warning, 65 is still
    // held there and 64.9 is released to ok. Each step depends on the one before, so the order of
    // the list is part of the test.
    suite(Mesure::processeur, std::nullopt,
          {{91, V5Status::critical, nullptr},
           {86, V5Status::critical, nullptr},
           {84, V5Status::warning, nullptr},
           {65, V5Status::warning, nullptr},
           {64.9, V5Status::ok, nullptr}});
    // The status is judged on the unrounded value: 69.6 is displayed as 70 % and yet stays ok.
    suite(Mesure::processeur, std::nullopt, {{60, V5Status::ok, nullptr}, {69.6, V5Status::ok, "70 %"}});
    // Memory's critical hold includes 89.0 exactly and ends just below. At 88.9 the status drops
    // one level to warning, not straight to ok.
    suite(Mesure::memoire, V5Status::critical, {{89.0, V5Status::critical, nullptr}});
    suite(Mesure::memoire, V5Status::critical, {{88.9, V5Status::warning, nullptr}});
    // The temperature's warning hold has its own limit: 77 keeps it and 76.9 releases it.
    suite(Mesure::temperature, V5Status::warning, {{77, V5Status::warning, "77 °C"}});
    suite(Mesure::temperature, V5Status::warning, {{76.9, V5Status::ok, nullptr}});
}

TEST(V5MesuresResidentes, TextColoursOnBothBars)
{
    for (const bool sombre : {true, false}) {
        // Each bar has its own background, and the ink is computed against it; the expected colour
        // therefore changes with both the status and the bar.
        const std::uint32_t fond = sombre ? 0x1E1E1E : 0xF2F2F2;
        EXPECT_EQ(V5MesuresResidentes::couleurDuTexte(V5Status::warning, sombre),
                  V5Color::readableAsText(sombre ? 0xF3A627 : 0xDD8A13, fond, 4.5));
        EXPECT_EQ(V5MesuresResidentes::couleurDuTexte(V5Status::critical, sombre),
                  V5Color::readableAsText(sombre ? 0xFF6C61 : 0xB22622, fond, 4.5));
        // No colour is returned for these two statuses, which leaves the drawing to use the
        // panel's ordinary ink.
        EXPECT_EQ(V5MesuresResidentes::couleurDuTexte(V5Status::ok, sombre), std::nullopt);
        EXPECT_EQ(V5MesuresResidentes::couleurDuTexte(V5Status::unknown, sombre), std::nullopt);
    }
    // The light bar's warning ink is darkened until it reads: never the raw amber.
    EXPECT_NE(V5MesuresResidentes::couleurDuTexte(V5Status::warning, false), 0xDD8A13u);
}

// --- The indicators on a status area in memory.

class Indicateurs : public testing::Test {
protected:
    // The declaration order matters here. The indicators are built from the settings, the area,
    // the clock and a callback that reads `sombre`, so they come last: built after everything they
    // use, and destroyed before it.
    TempHome home;
    Defaults reglages{Defaults::kStandardSuite, home.configHome()};
    FakeStatusArea zone;
    ManualClock horloge{kMaintenant};
    // Read through the callback at each use, so a test changes the appearance simply by assigning
    // it.
    bool sombre = true;
    V5IndicateursResidents indicateurs{zone, reglages, [this] { return sombre; }, horloge};

    // Items are looked up by their rank among those currently alive, so a rank may designate
    // another item after one is removed. Null past the end.
    FakeStatusArea::Item* item(std::size_t i) { return i < zone.vivants.size() ? zone.vivants[i] : nullptr; }
};

TEST_F(Indicateurs, NoSwitchNoItemNoTimer)
{
    indicateurs.appliquer(nullptr);
    EXPECT_TRUE(zone.vivants.empty());
    EXPECT_FALSE(indicateurs.veilleActive());
    // A measure that is off gets no seeded position: the key is written only once its item is
    // wanted.
    EXPECT_FALSE(reglages.contains(V5MesuresResidentes::cleDePosition(Mesure::processeur)));
}

TEST_F(Indicateurs, PositionsAreSeededByMeasureAndNeverOverwritten)
{
    // Stands for a position already stored before the item first appears; it must survive the
    // seeding.
    reglages.setNumber(V5MesuresResidentes::cleDePosition(Mesure::memoire), 7.5);
    // The network is switched on alone and first, yet receives 0.8, the seed of its own place
    // among the measures. A seed taken from the order of activation would have given it 0.2.
    reglages.setBool("orvanel.barre.resident.reseau", true);
    indicateurs.appliquer(nullptr);
    reglages.setBool("orvanel.barre.resident.processeur", true);
    reglages.setBool("orvanel.barre.resident.memoire", true);
    indicateurs.appliquer(nullptr);
    EXPECT_EQ(reglages.numberValue(V5MesuresResidentes::cleDePosition(Mesure::reseau)), 0.8);
    EXPECT_EQ(reglages.numberValue(V5MesuresResidentes::cleDePosition(Mesure::processeur)), 0.2);
    EXPECT_EQ(reglages.numberValue(V5MesuresResidentes::cleDePosition(Mesure::memoire)), 7.5);
    EXPECT_EQ(zone.vivants.size(), 3u);
    EXPECT_TRUE(indicateurs.veilleActive());
}

TEST_F(Indicateurs, OneSwitchedOffLosesOnlyItsItemAndComesBackAtTheNextDraw)
{
    reglages.setBool("orvanel.barre.resident.processeur", true);
    reglages.setBool("orvanel.barre.resident.memoire", true);
    indicateurs.appliquer(nullptr);
    ASSERT_EQ(zone.vivants.size(), 2u);
    indicateurs.dessiner(echantillon());
    FakeStatusArea::Item* processeur = item(0);
    EXPECT_EQ(processeur->infobulle, u"Processeur — 42 %"_s);
    EXPECT_EQ(item(1)->infobulle, u"Mémoire utilisée — 82 %"_s);
    // Kept to compare with the count at the end, after the other measure has gone and come back.
    const int dessinsDuProcesseur = processeur->dessins;

    reglages.setBool("orvanel.barre.resident.memoire", false);
    indicateurs.appliquer(nullptr);
    ASSERT_EQ(zone.vivants.size(), 1u);
    // The same object, not merely an equal one: the remaining item must not be destroyed and
    // rebuilt when its neighbour goes.
    EXPECT_EQ(zone.vivants.front(), processeur);
    EXPECT_EQ(indicateurs.mesuresAffichees(), std::vector<Mesure>{Mesure::processeur});

    reglages.setBool("orvanel.barre.resident.memoire", true);
    // Applying without an agent puts the dash on both items; the draw that follows brings their
    // values back.
    indicateurs.appliquer(nullptr);
    indicateurs.dessiner(echantillon());
    ASSERT_EQ(zone.vivants.size(), 2u);
    EXPECT_EQ(zone.vivants.back()->infobulle, u"Mémoire utilisée — 82 %"_s);
    EXPECT_GE(zone.vivants.back()->dessins, 1);
    EXPECT_EQ(processeur->infobulle, u"Processeur — 42 %"_s);
    EXPECT_GT(processeur->dessins, dessinsDuProcesseur);  // without an agent, each application drew the dash
}

TEST_F(Indicateurs, AnUnchangedValueIsRedrawnUnderANewAppearanceOnly)
{
    reglages.setBool("orvanel.barre.resident.processeur", true);
    indicateurs.appliquer(nullptr);
    SystemMetrics m = echantillon();
    // At 42 the status is ok and the value has no colour of its own; 75 gives a picture whose
    // colour could depend on the appearance.
    m.cpu.overallPercent = 75;  // warning: coloured
    indicateurs.dessiner(m);
    const int avant = item(0)->dessins;
    const QImage sombreImage = item(0)->image;
    // The same sample under the same appearance costs no drawing; below, a change of appearance
    // alone costs exactly one.
    indicateurs.dessiner(m);
    EXPECT_EQ(item(0)->dessins, avant);
    sombre = false;
    indicateurs.dessiner(m);
    EXPECT_EQ(item(0)->dessins, avant + 1);
    // The tray tells nothing of its panel: the value keeps its badge, which reads whatever the desktop's shade.
    EXPECT_EQ(item(0)->image, sombreImage);
    // Now the panel declares itself light, and the stored drawing is replayed without going
    // through the indicators. The picture differs, so the drawing consults the panel when it runs
    // and not when it is created.
    item(0)->panneauSombre = false;
    item(0)->setDrawing(item(0)->dessin);
    EXPECT_NE(item(0)->image, sombreImage);
    EXPECT_EQ(indicateurs.tenues().at(Mesure::processeur), V5Status::warning);
}

TEST_F(Indicateurs, TheTimerTurnsAnOldSampleIntoTheDashAndStopsWithTheLastItem)
{
    reglages.setBool("orvanel.barre.resident.temperature", true);
    indicateurs.appliquer(nullptr);
    EXPECT_TRUE(indicateurs.veilleActive());
    indicateurs.dessiner(echantillon());
    EXPECT_EQ(item(0)->infobulle, u"Température la plus haute — 55 °C"_s);
    // An absent sample takes the same path to the dash as one that is too old.
    indicateurs.dessiner(std::nullopt);
    EXPECT_EQ(item(0)->infobulle, u"Température — en attente d’un relevé"_s);
    EXPECT_TRUE(indicateurs.tenues().empty());  // the hold restarts after waiting

    // Switching off the last measure must stop the timer along with removing the item.
    reglages.setBool("orvanel.barre.resident.temperature", false);
    indicateurs.appliquer(nullptr);
    EXPECT_TRUE(zone.vivants.empty());
    EXPECT_FALSE(indicateurs.veilleActive());

    reglages.setBool("orvanel.barre.resident.temperature", true);
    indicateurs.appliquer(nullptr);
    // Here the switch stays on: retirer clears the items and the timer by itself, without
    // consulting the settings.
    indicateurs.retirer();
    EXPECT_TRUE(zone.vivants.empty());
    EXPECT_FALSE(indicateurs.veilleActive());
}

TEST_F(Indicateurs, TheSameDashTakesTheNewTooltip)
{
    // The square keeps its dash from waiting to a machine found without a sensor: its tooltip still changes.
    reglages.setBool("orvanel.barre.resident.temperature", true);
    indicateurs.appliquer(nullptr);
    indicateurs.dessiner(std::nullopt);
    ASSERT_EQ(item(0)->infobulle, u"Température — en attente d’un relevé"_s);
    SystemMetrics m = echantillon();
    // Zero means no reading, so the text stays the dash and the status unknown. A comparison
    // limited to those two would see no change and leave the old tooltip in place; the sensor
    // count then changes it twice more.
    m.thermal.tempMaxC = 0;
    m.thermal.temperatureSensors = 0;
    indicateurs.dessiner(m);
    EXPECT_EQ(item(0)->infobulle, u"Température — aucun capteur"_s);
    m.thermal.temperatureSensors = 2;
    indicateurs.dessiner(m);
    EXPECT_EQ(item(0)->infobulle, u"Température indisponible"_s);
}

TEST_F(Indicateurs, WithoutATrayNothingShows)
{
    // The setting stays on, but nothing counts as displayed and no timer runs for items that
    // cannot exist.
    zone.disponible = false;
    reglages.setBool("orvanel.barre.resident.processeur", true);
    indicateurs.appliquer(nullptr);
    EXPECT_TRUE(indicateurs.mesuresAffichees().empty());
    EXPECT_FALSE(indicateurs.veilleActive());
}

// Every tooltip carries the value and its unit; the small square its figure with the shortest unit, so squares side
// by side never read as one number ("16" "31" as "1631").
TEST(V5MesuresResidentes, TooltipsCarryTheValueAndTheSquareItsFigures)
{
    struct Cas {
        Mesure mesure;
        const char16_t* infobulle;
        const char16_t* courte;
    };
    for (const Cas& c : {Cas{Mesure::processeur, u"Processeur — 42 %", u"42%"},
                         Cas{Mesure::memoire, u"Mémoire utilisée — 82 %", u"82%"},
                         Cas{Mesure::temperature, u"Température la plus haute — 55 °C", u"55°"},
                         Cas{Mesure::reseau, u"Réseau — réception 120 Ko/s, envoi 3 Ko/s", u"120Ko"}}) {
        const V5MesuresResidentes::Affichage a = montre(c.mesure, echantillon());
        EXPECT_EQ(a.infobulle, QString::fromUtf16(c.infobulle));
        EXPECT_EQ(V5MesuresResidentes::valeurCourte(c.mesure, a), QString::fromUtf16(c.courte));
    }
    // While waiting, the dash stands alone, with no unit added.
    const V5MesuresResidentes::Affichage attente = montre(Mesure::reseau, std::nullopt);
    EXPECT_EQ(V5MesuresResidentes::valeurCourte(Mesure::reseau, attente), u"—"_s);
    // An idle link never reads "0K", which looks like "OK", and a trickle is no zero.
    struct Debit {
        double recu;
        const char16_t* courte;
        const char16_t* infobulle;
    };
    // Below a thousand the figure stays in bytes, 356 giving "356o", except for zero, which is
    // written in Ko. 2 400 000 is 2.4 Mo and loses its decimal in the square and the tooltip
    // alike.
    for (const Debit& d : {Debit{0, u"0Ko", u"Réseau — réception 0 Ko/s, envoi 0 Ko/s"},
                           Debit{356, u"356o", u"Réseau — réception 356 o/s, envoi 0 Ko/s"},
                           Debit{2'400'000, u"2Mo", u"Réseau — réception 2 Mo/s, envoi 0 Ko/s"}}) {
        SystemMetrics m = echantillon();
        m.network.downloadBytesPerSec = d.recu;
        m.network.uploadBytesPerSec = 0;
        const V5MesuresResidentes::Affichage a = montre(Mesure::reseau, m);
        EXPECT_EQ(V5MesuresResidentes::valeurCourte(Mesure::reseau, a), QString::fromUtf16(d.courte)) << d.recu;
        EXPECT_EQ(a.infobulle, QString::fromUtf16(d.infobulle)) << d.recu;
    }
}

// The box of the picture's pixels drawn near `couleur` (mostly opaque), empty when none is.
QRect boiteDe(const QImage& image, const QColor& couleur)
{
    // A null rectangle adds nothing to a union, so the first match sets the box and no match
    // leaves it empty.
    QRect boite;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The tolerance of 60 per channel accepts slightly blended pixels yet keeps the inks
            // apart: white and 0xFF6C61 differ by 147 in green. The alpha limit leaves out faint
            // edges and translucent rims.
            if (c.alpha() > 160 && std::abs(c.red() - couleur.red()) < 60 &&
                std::abs(c.green() - couleur.green()) < 60 && std::abs(c.blue() - couleur.blue()) < 60)
                boite |= QRect(x, y, 1, 1);
        }
    return boite;
}

// Drawn at each side a host asks: the value spans a small square in the status's colour, or in the panel's ink
// (white on a dark panel, black on a light one); from 32 pixels the glyph, in the ink, stands above it.
TEST(V5IndicateursResidents, ThePictureHoldsTheValueForEachSide)
{
    // Must remain the colour passed to the drawing below, since the value is located by searching
    // for it.
    const QColor rouge = QColor::fromRgb(0xFF6C61);
    for (const int cote : {16, 22, 32, 48}) {
        const std::string label = std::to_string(cote);
        const QImage critique = V5IndicateursResidents::image(Mesure::processeur, u"100"_s, 0xFF6C61, true, cote);
        ASSERT_EQ(critique.size(), QSize(cote, cote)) << label;
        const QRect valeur = boiteDe(critique, rouge);
        ASSERT_FALSE(valeur.isEmpty()) << label;
        EXPECT_TRUE(QRect(0, 0, cote, cote).contains(valeur)) << label;
        EXPECT_EQ(critique.pixelColor(0, 0).alpha(), 0) << label << ": the corners show the panel";
        // The value is red here, so any white found belongs to the glyph.
        const QRect glyphe = boiteDe(critique, Qt::white);
        if (cote < 32) {
            // At 16 pixels this asks for at least 10 of width, and at 22 for 14.
            EXPECT_GE(valeur.width(), cote * 0.6) << label;
            EXPECT_TRUE(glyphe.isEmpty()) << label;
        } else {
            ASSERT_FALSE(glyphe.isEmpty()) << label;
            EXPECT_LT(glyphe.top(), valeur.top()) << label;
        }
        // With no status colour the ink follows the panel, and the opposite ink must not appear
        // mostly opaque anywhere, the rim included.
        for (const bool sombre : {true, false}) {
            const QImage ordinaire =
                V5IndicateursResidents::image(Mesure::memoire, u"42"_s, std::nullopt, sombre, cote);
            EXPECT_FALSE(boiteDe(ordinaire, sombre ? Qt::white : Qt::black).isEmpty()) << label;
            EXPECT_TRUE(boiteDe(ordinaire, sombre ? Qt::black : Qt::white).isEmpty()) << label;
            // A rim along each side keeps the square apart from its neighbour.
            for (const QPoint bord : {QPoint(0, cote / 2), QPoint(cote - 1, cote / 2), QPoint(cote / 2, 0)})
                EXPECT_GT(ordinaire.pixelColor(bord).alpha(), 0) << label << " at " << bord.x() << "," << bord.y();
        }
    }
}

// The picture laid over a panel of `fond`, as the host shows it.
QImage surLePanneau(const QImage& image, const QColor& fond)
{
    QImage panneau(image.size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the fill must come first. An opaque panel also
    // makes the result opaque, which means boiteDe then judges the blended colour a user would
    // see.
    panneau.fill(fond);
    QPainter p(&panneau);
    p.drawImage(0, 0, image);
    return panneau;
}

// A host that gives no colours leaves the panel's shade unknown: the value sits on a dark badge of its own, white or
// in the dark bar's status colour, and reads the same on a black panel and a white one.
TEST(V5IndicateursResidents, OnAPanelOfUnknownShadeTheValueSitsOnABadge)
{
    for (const int cote : {16, 22, 32, 48}) {
        const std::string label = std::to_string(cote);
        // The first absent value means no status colour, the second that the panel's shade is
        // unknown; it is the second that calls for the badge.
        const QImage badge =
            V5IndicateursResidents::image(Mesure::processeur, u"42%"_s, std::nullopt, std::nullopt, cote);
        EXPECT_EQ(badge.pixelColor(0, 0).alpha(), 0) << label << ": the corners show the panel";
        for (const QColor fond : {QColor(Qt::black), QColor(Qt::white)}) {
            const QImage vu = surLePanneau(badge, fond);
            // On the white panel the transparent corners are white too and would stretch the box
            // to the whole square. Cutting a two-pixel margin, which leaves 12 by 12 at side 16,
            // keeps the panel out of the measure.
            const QRect valeur = boiteDe(vu, Qt::white).intersected(QRect(2, 2, cote - 4, cote - 4));
            ASSERT_FALSE(valeur.isEmpty()) << label;
            EXPECT_GE(valeur.width(), cote * 0.35) << label;
            const QRect plaque = boiteDe(vu, QColor::fromRgb(V5IndicateursResidents::kFondDuBadge));
            EXPECT_GE(plaque.width(), cote * 0.8) << label << ": the plate fills the square";
            EXPECT_GE(plaque.height(), cote * 0.8) << label;
        }
    }
}

// --- The tidying rules that remain.

TEST(V5RangementDeLaBarre, CountingBehindTheSeparator)
{
    struct Cas {
        const char* label;
        std::vector<QRectF> rectangles;
        int attendu;
    };
    // The separator is the widest rectangle, the first one on a tie, and must be wide enough: 999
    // is not. Counted are those whose right edge lies at most one point past its left edge: with
    // the separator at 300, 281 + 20 = 301 counts and 301.5 does not. In the tie, taking the one
    // at 50 would give 1 instead of 2.
    const std::vector<Cas> cas{
        {"no separator", {{0, 0, 24, 24}, {30, 0, 999, 24}}, 0},
        {"the first of equals", {{100, 0, 20, 24}, {300, 0, 1200, 24}, {50, 0, 1200, 24}, {10, 0, 20, 24}}, 2},
        {"one point past counts", {{281, 0, 20, 24}, {300, 0, 1400, 24}}, 1},
        {"one and a half does not", {{281.5, 0, 20, 24}, {300, 0, 1400, 24}}, 0},
        {"the widest wins", {{0, 0, 20, 24}, {100, 0, 1000, 24}, {40, 0, 2000, 24}}, 1},
    };
    for (const Cas& c : cas) EXPECT_EQ(V5RangementDeLaBarre::compter(c.rectangles), c.attendu) << c.label;
    EXPECT_EQ(V5RangementDeLaBarre::compterLesRangees(), 0);
}

TEST(V5RangementDeLaBarre, TheArrowsTexts)
{
    using F = V5RangementDeLaBarre::Fleche;
    // With nothing counted there is no figure beside the arrow, and the wording drops the number
    // instead of saying zero.
    EXPECT_EQ(V5RangementDeLaBarre::fleche(0, false),
              (F{u"chevron.left"_s, QString(), u"Icônes rangées par Orvanel — cliquer pour les afficher"_s,
                 u"Afficher les Icônes rangées"_s}));
    // The noun and its participle turn singular for one, while "les" stays in both sentences.
    EXPECT_EQ(V5RangementDeLaBarre::fleche(1, false),
              (F{u"chevron.left"_s, u"1"_s, u"1 icône rangée par Orvanel — cliquer pour les afficher"_s,
                 u"Afficher les 1 icône rangée"_s}));
    EXPECT_EQ(V5RangementDeLaBarre::fleche(3, false),
              (F{u"chevron.left"_s, u"3"_s, u"3 icônes rangées par Orvanel — cliquer pour les afficher"_s,
                 u"Afficher les 3 icônes rangées"_s}));
    // Once the icons are shown, the count has no effect: same arrow, no figure and the same texts
    // for 0, 1 and 3.
    for (const int n : {0, 1, 3})
        EXPECT_EQ(V5RangementDeLaBarre::fleche(n, true),
                  (F{u"chevron.right"_s, QString(), u"Cliquer pour ranger les icônes à gauche de la flèche"_s,
                     u"Ranger les icônes"_s}));
}

TEST(V5RangementDeLaBarre, InstallingThenRemovingLeavesNoItem)
{
    V5RangementDeLaBarre rangement;
    // Installing reports nothing installed here, and removing afterwards must still be accepted
    // and leave the same state.
    rangement.installer();
    EXPECT_FALSE(rangement.installe());
    rangement.retirer();
    EXPECT_FALSE(rangement.installe());
}

}  // namespace
