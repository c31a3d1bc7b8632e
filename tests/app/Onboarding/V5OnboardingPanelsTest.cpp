// The scene card's panels as values: the welcome readouts and first-measure line, the background, access, engine
// and ready cards, their flows, and the access sheet's settings address.

#include "Design/V5/V5Status.h"
#include "Onboarding/V5OnboardingPanels.h"
#include "SampleRecords.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Engine = V5OnboardingEngineState;
using Agent = V5OnboardingAgent;
using Access = V5OnboardingAccess;

namespace {

// One GiB as a double, 2^30 bytes, so a fractional size such as 9.96 can be multiplied before it
// becomes a byte count.
constexpr double kGiB = 1073741824.0;

// Starts from a complete sample and replaces only the four values the readouts under test depend
// on, so a test names just what it varies. The default date serves tests that do not look at the
// sample's age.
SystemMetrics sampleWith(double cpu, double memoryGiB, bool battery, double charge, Date at = Date(1000))
{
    SystemMetrics m = fullSample(4, at);
    m.cpu.overallPercent = cpu;
    // The cast drops the fraction of a byte: 9.96 GiB is 10694468567.04 and becomes 10694468567,
    // far too small a loss to move the one decimal shown.
    m.memory.usedBytes = static_cast<std::uint64_t>(memoryGiB * kGiB);
    m.battery.isPresent = battery;
    m.battery.chargePercent = charge;
    return m;
}

// The cards carry their status as an int, so the expected enum value is converted before
// comparison.
int status(V5Status s) { return static_cast<int>(s); }

}  // namespace

TEST(V5OnboardingPanels, WelcomeReadoutsFromTheSample)
{
    const QString silent = u"l’agent n’a pas encore répondu"_s;
    const QString noBattery = u"pas de batterie sur cet ordinateur"_s;
    // Without a sample there are still three readouts, in a fixed order, with neither value nor
    // unit. The battery's text speaks of no battery, not of a silent agent.
    const auto none = V5OnboardingPanels::welcomeReadouts(std::nullopt);
    ASSERT_EQ(none.size(), 3);
    EXPECT_EQ(none[0], (V5OnboardingReadout{u"Processeur"_s, std::nullopt, std::nullopt, silent}));
    EXPECT_EQ(none[1], (V5OnboardingReadout{u"Mémoire"_s, std::nullopt, std::nullopt, silent}));
    EXPECT_EQ(none[2], (V5OnboardingReadout{u"Batterie"_s, std::nullopt, std::nullopt, noBattery}));

    // Halves round up: 12.5 gives 13, 80.5 gives 81 and 99.5 gives 100. Memory takes one decimal
    // below 10, decided before rounding: 9.96 gives "10,0" whereas 10 gives "10".
    const struct {
        double cpu, memory;
        bool battery;
        double charge;
        QString cpuText, memoryText;
        std::optional<QString> chargeText;
    } cases[] = {
        {12.5, 10, true, 80.5, u"13"_s, u"10"_s, u"81"_s},
        {0.4, 9.96, true, 80, u"0"_s, u"10,0"_s, u"80"_s},
        {99.5, 7.44, false, 80, u"100"_s, u"7,4"_s, std::nullopt},
        {50, 0, false, 0, u"50"_s, u"0,0"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto r = V5OnboardingPanels::welcomeReadouts(sampleWith(c.cpu, c.memory, c.battery, c.charge));
        EXPECT_EQ(r[0].value, c.cpuText) << c.cpu;
        EXPECT_EQ(r[0].unit, u"%"_s);
        EXPECT_EQ(r[1].value, c.memoryText) << c.memory;
        EXPECT_EQ(r[1].unit, u"Go"_s);
        EXPECT_EQ(r[2].value, c.chargeText);
        // The battery's unit goes with its value; a machine without a battery must not show a lone
        // percent sign, even when its charge reads 80.
        EXPECT_EQ(r[2].unit, c.chargeText ? std::optional(u"%"_s) : std::nullopt);
        // The absence text is filled in even when a battery is present, so the presence of a value
        // is what tells the two cases apart.
        EXPECT_EQ(r[2].absente, noBattery);
    }
    EXPECT_EQ(V5OnboardingPanels::memoryGigabytes(10ull << 30), u"10"_s);
}

TEST(V5OnboardingPanels, TheFirstMeasureLineOnlyWithASample)
{
    const Date now(10'000);
    EXPECT_EQ(V5OnboardingPanels::firstMeasureLine(std::nullopt, now), std::nullopt);
    // Ages are in seconds before now. 3 is recent enough for "à l’instant", 12 is counted in
    // seconds, and 125 gives 2 whole minutes with the remaining 5 seconds dropped. A negative age
    // must not show as a negative duration.
    const struct {
        double age;
        QString line;
    } cases[] = {
        {3, u"Première mesure reçue à l’instant"_s},
        {-30, u"Première mesure reçue à l’instant"_s},  // dated in the future
        {12, u"Première mesure reçue il y a 12 s"_s},
        {125, u"Première mesure reçue il y a 2 min"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V5OnboardingPanels::firstMeasureLine(sampleWith(1, 1, true, 1, Date(10'000 - c.age)), now), c.line)
            << c.age;
}

TEST(V5OnboardingPanels, TheBackgroundIconForEachAgentState)
{
    const struct {
        Agent agent;
        V5Status status;
        QString title, detail;
    } cases[] = {
        {Agent::failed(u"Unité refusée"_s), V5Status::critical, u"Le service ne s’est pas enregistré"_s,
         u"Unité refusée"_s},
        {Agent::unknown(), V5Status::info, u"Service à enregistrer"_s,
         u"Il démarre avec votre session, et rien d’autre"_s},
        {Agent::enabled(), V5Status::ok, u"Service actif"_s, u"Les mesures arrivent déjà"_s},
        {Agent::requiresApproval(), V5Status::partial, u"Autorisation en attente"_s, u"les Paramètres"_s},
    };
    for (const auto& c : cases) {
        const auto card = V5OnboardingPanels::background({.step = V5OnboardingStep::background, .agent = c.agent});
        EXPECT_EQ(card, (V5OnboardingStatusCard{status(c.status), {}, c.title, c.detail}))
            << c.agent.kindName().toStdString();
    }
    EXPECT_EQ(V5OnboardingPanels::backgroundFlows().size(), 2);
}

TEST(V5OnboardingPanels, TheAccessCardForEachState)
{
    const QString need =
        u"Nécessaire pour analyser vos fichiers, votre stockage et les éléments lancés avec votre session."_s;
    EXPECT_EQ(
        V5OnboardingPanels::access(Access::granted),
        (V5OnboardingStatusCard{status(V5Status::ok), u"Aucune autorisation à donner"_s, u"Accès à vos dossiers"_s,
                                u"Orvanel lit ce que les droits de vos fichiers permettent et nomme les dossiers "
                                u"qu’il n’a pas pu lire."_s}));
    // Denied and declined share one card. The presentation's claim and primary action are what
    // distinguish them.
    for (const Access a : {Access::denied, Access::declined})
        EXPECT_EQ(V5OnboardingPanels::access(a),
                  (V5OnboardingStatusCard{status(V5Status::partial), u"Bénéfice avant permission"_s,
                                          u"Accès à vos dossiers"_s, need}));
    const auto flows = V5OnboardingPanels::accessFlows();
    ASSERT_EQ(flows.size(), 3);
    EXPECT_EQ(flows[0], (V5OnboardingFlow{u"Fichiers"_s, u"Détecter doublons et résidus"_s}));
    EXPECT_EQ(flows[2], (V5OnboardingFlow{u"Démarrage"_s, u"Identifier les services actifs"_s}));
    EXPECT_EQ(V5OnboardingPanels::fullDiskAccessAddress(),
              u"x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"_s);
}

TEST(V5OnboardingPanels, TheEngineCardForEachState)
{
    // A failed engine's reason becomes the title whole, so this long one must come through without
    // being shortened.
    const QString reason = u"Fichier absent du dépôt de modèles (HTTP 404) : config.json — une raison longue"_s;
    const struct {
        Engine engine;
        QString title;
        // Nothing means no gauge at all, while 0.0 means an empty gauge: an installation at 0 has
        // started, an absent engine has not.
        std::optional<double> gauge;
        std::optional<QString> percent;
    } cases[] = {
        {Engine::installing(0), u"Installation locale"_s, 0.0, u"0 %"_s},
        {Engine::installing(0.42), u"Installation locale"_s, 0.42, u"42 %"_s},
        {Engine::failed(reason), reason, std::nullopt, std::nullopt},
        {Engine::unknown(), u"Présence non vérifiée"_s, std::nullopt, std::nullopt},
        {Engine::absent(), u"Pas encore installé"_s, std::nullopt, std::nullopt},
        {Engine::ready(), u"Prêt hors ligne"_s, 1.0, u"100 %"_s},
    };
    for (const auto& c : cases) {
        // With neither a sample nor a verdict, the two lower lines fall back to their waiting
        // texts, whatever the engine's state.
        const auto card =
            V5OnboardingPanels::engine({.step = V5OnboardingStep::engine, .engine = c.engine}, std::nullopt);
        SCOPED_TRACE(c.engine.kindName().toStdString());
        EXPECT_EQ(card.title, c.title);
        EXPECT_EQ(card.gauge, c.gauge);
        EXPECT_EQ(card.percent, c.percent);
        EXPECT_EQ(card.surveillance, u"L’agent n’a pas encore répondu"_s);
        EXPECT_EQ(card.verdict, u"Première lecture en cours"_s);
    }
    const V5OnboardingPresentation withVerdict{
        .step = V5OnboardingStep::engine, .engine = Engine::installing(0.5), .verdict = u"Votre ordinateur va bien"_s};
    for (const auto& [cpu, text] : {std::pair(99.5, u"Processeur à 100 %, à l’instant"_s),
                                    std::pair(12.4, u"Processeur à 12 %, à l’instant"_s)}) {
        // The sample is dated a billion seconds before the date origin, and the line must still
        // say "à l’instant": this card does not compute an age, unlike the first-measure line.
        const auto card = V5OnboardingPanels::engine(withVerdict, sampleWith(cpu, 1, true, 1, Date(-1e9)));
        EXPECT_EQ(card.surveillance, text) << "whatever the sample's age";
        EXPECT_EQ(card.verdict, u"Votre ordinateur va bien"_s);
    }
}

TEST(V5OnboardingPanels, TheReadyCardWithAndWithoutAVerdict)
{
    // Called without a status, a verdict's card takes ok; the next call shows that a given status
    // replaces it while the detail stays.
    EXPECT_EQ(V5OnboardingPanels::ready(u"Votre ordinateur va bien"_s),
              (V5OnboardingStatusCard{
                  status(V5Status::ok), {}, u"Votre ordinateur va bien"_s, u"Première lecture terminée"_s}));
    EXPECT_EQ(V5OnboardingPanels::ready(u"Certaines mesures manquent"_s, V5Status::partial),
              (V5OnboardingStatusCard{
                  status(V5Status::partial), {}, u"Certaines mesures manquent"_s, u"Première lecture terminée"_s}));
    // With no verdict the card is informative and its detail says where the verdict will appear,
    // since nothing has been finished yet.
    EXPECT_EQ(
        V5OnboardingPanels::ready(std::nullopt),
        (V5OnboardingStatusCard{
            status(V5Status::info), {}, u"Première lecture en cours"_s, u"Le verdict s’affichera dans l’Aperçu"_s}));
    const auto summary = V5OnboardingPanels::readySummary();
    ASSERT_EQ(summary.size(), 2);
    EXPECT_EQ(summary[0], (V5OnboardingFlow{u"Surveillance"_s, u"Active en arrière-plan"_s}));
    EXPECT_EQ(summary[1], (V5OnboardingFlow{u"Vie privée"_s, u"0 donnée personnelle envoyée"_s}));
    const auto privacy = V5OnboardingPanels::privacyFlows();
    ASSERT_EQ(privacy.size(), 2);
    EXPECT_EQ(privacy[0].detail, u"Les réponses utilisent vos relevés sur cet ordinateur."_s);
}
