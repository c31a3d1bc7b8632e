// The assistant card's rules: the question of each state, the sentence of each state, and the measured evidence
// with its thresholds on unrounded values and its French list.

#include "Overview/Views/V5OverviewAssistant.h"

#include "V5OverviewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;
using namespace V5OverviewAssistant;
using namespace overview_test;

namespace {

// Swap amounts are in binary units, 2^30 bytes, although the text labels them Go: ten times this
// value reads as 10.
constexpr double kGiB = 1'073'741'824;

// The laptop sample with nothing worth citing: cool, no swap, normal pressure, a healthy battery.
SystemMetrics quietSample()
{
    // Each reading is kept on the quiet side of its threshold: processor 23 and temperature 45 are
    // below 80, and battery health 91 is above it. A case that changes one field therefore gets
    // exactly one part of evidence, and a new kind of evidence needs a quiet value here too.
    SystemMetrics m = laptopSample();
    m.cpu.overallPercent = 23;
    m.memory.swapUsedBytes = 0;
    m.memory.pressureLevel = MemoryMetrics::MemoryPressure::normal;
    m.thermal.tempAvgC = 45;
    m.battery.healthPercent = 91;
    return m;
}

// The change is applied to a new copy, so cases cannot affect one another.
SystemMetrics quietWith(const std::function<void(SystemMetrics&)>& change)
{
    SystemMetrics m = quietSample();
    change(m);
    return m;
}

struct StateCase {
    const char* name;
    V5OverviewPresentation p;
    V5OverviewState state;
    const char16_t* question;
};

std::vector<StateCase> stateCases()
{
    V5OverviewPresentation stale = connectedWith(scoreOf(90));
    // Ten minutes old. The score of 90 would otherwise give the calm state, so this also shows
    // that age takes precedence over a good score.
    stale.measuredAt = Date::fromUnix(kNow.toUnix() - 600);
    SystemMetrics unreadable = laptopSample();
    // The battery is reset and the temperature is 0, which counts as unreadable and not as cold.
    // Together they make the state partial even at a score of 90.
    unreadable.battery = BatteryMetrics{};
    unreadable.thermal.tempAvgC = 0;
    return {
        {"calm", connectedWith(scoreOf(90)), V5OverviewState::calm, u"Que puis-je faire sans risque ?"},
        {"review", connectedWith(scoreOf(60)), V5OverviewState::review, u"Pourquoi ce résultat ?"},
        {"critical", connectedWith(scoreOf(30)), V5OverviewState::critical, u"Pourquoi ce résultat ?"},
        {"partial", connectedWith(scoreOf(90), unreadable), V5OverviewState::partial, u"Quels capteurs manquent ?"},
        {"first_measure", V5OverviewPresentation{.now = kNow}, V5OverviewState::firstMeasure,
         u"Que mesures-tu exactement ?"},
        {"stale", stale, V5OverviewState::stale, u"Pourquoi les mesures datent-elles ?"},
    };
}

class AssistantQuestion : public testing::TestWithParam<StateCase> {};

TEST_P(AssistantQuestion, OnePerState)
{
    const StateCase& c = GetParam();
    // Checks first that the presentation really is in the intended state. Otherwise a wrong
    // question could come from a badly built case and not from the wording.
    ASSERT_EQ(c.p.state(), c.state);
    EXPECT_EQ(question(c.p.state()), QString::fromUtf16(c.question));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(States, AssistantQuestion, testing::ValuesIn(stateCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    V5OverviewPresentation p;
    bool hasEpisode;
    const char16_t* line;
};

std::vector<LineCase> lineCases()
{
    // Both readings are high enough to be cited. Used under several states, this sample shows
    // which sentences add evidence (review and critical) and which ignore it (calm, partial and
    // stale).
    const SystemMetrics hot = quietWith([](SystemMetrics& m) {
        m.cpu.overallPercent = 97;
        m.thermal.tempAvgC = 91;
    });
    V5OverviewPresentation stale = connectedWith(scoreOf(90), hot);
    stale.measuredAt = Date::fromUnix(kNow.toUnix() - 600);
    SystemMetrics unreadable = hot;
    unreadable.battery = BatteryMetrics{};
    unreadable.thermal.tempAvgC = 0;
    // The episode flag changes only the calm sentence, and it is set to true in some other states
    // to show that it has no effect there. With nothing to cite, the review sentence stands alone,
    // without an empty ending.
    return {
        {"calm_without_episode", connectedWith(scoreOf(90), quietSample()), false,
         u"Votre ordinateur va bien. Rien de notable dans les dernières vingt-quatre heures."},
        {"calm_with_episode", connectedWith(scoreOf(90), quietSample()), true,
         u"Votre ordinateur va bien. Le seul événement notable est l’épisode ci-contre."},
        // The calm sentence never reads the sample.
        {"calm_ignores_a_hot_sample", connectedWith(scoreOf(90), hot), false,
         u"Votre ordinateur va bien. Rien de notable dans les dernières vingt-quatre heures."},
        {"review_with_nothing_to_cite", connectedWith(scoreOf(60), quietSample()), false,
         u"Plusieurs mesures sortent de leur plage habituelle."},
        {"review_worst_dimension_and_evidence", connectedWith(scoreOf(60, 90, 55), hot), true,
         u"C’est la mémoire qui tire le score vers le bas. En ce moment, le processeur est à 97 % et la "
         u"température tient 91 °C."},
        {"critical_evidence_after_the_fixed_sentence", connectedWith(scoreOf(30), hot), false,
         u"Plusieurs mesures sortent de leur plage habituelle. En ce moment, le processeur est à 97 % et la "
         u"température tient 91 °C."},
        {"partial", connectedWith(scoreOf(90), unreadable), false,
         u"Une partie des capteurs n’est pas lisible : le verdict porte sur ce qui a pu être mesuré."},
        {"first_measure", V5OverviewPresentation{.now = kNow}, true,
         u"Les premières mesures arrivent. Je pourrai répondre dès qu’elles seront consolidées."},
        {"stale", stale, true,
         u"Les mesures affichées datent. Je réponds sur ce dernier relevé, pas sur l’instant présent."},
    };
}

class AssistantLine : public testing::TestWithParam<LineCase> {};

TEST_P(AssistantLine, SentenceOfTheState)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(assistantLine(c.p, c.hasEpisode), QString::fromUtf16(c.line));
}

INSTANTIATE_TEST_SUITE_P(States, AssistantLine, testing::ValuesIn(lineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct EvidenceCase {
    const char* name;
    std::function<void(SystemMetrics&)> change;
    const char16_t* evidence;  // null: none
};

// Thresholds are applied before rounding: a processor at 79.6 would print as 80 but is not cited.
// Halves round up, so 80.5 prints as 81. A single byte of swap is enough to be cited, even though
// it prints as 0,0. Battery health is cited only below 80 and above 0, as 0 means it could not be
// read.
const EvidenceCase kEvidenceCases[] = {
    {"nothing_to_cite", [](SystemMetrics&) {}, nullptr},
    {"processor_just_under", [](SystemMetrics& m) { m.cpu.overallPercent = 79.6; }, nullptr},
    {"processor_at_80", [](SystemMetrics& m) { m.cpu.overallPercent = 80.0; },
     u"En ce moment, le processeur est à 80 %."},
    {"processor_half_rounds_up", [](SystemMetrics& m) { m.cpu.overallPercent = 80.5; },
     u"En ce moment, le processeur est à 81 %."},
    {"swap_of_ten_is_whole", [](SystemMetrics& m) { m.memory.swapUsedBytes = std::uint64_t(10 * kGiB); },
     u"En ce moment, le swap occupe 10 Go."},
    {"swap_just_under_ten_keeps_a_decimal",
     [](SystemMetrics& m) { m.memory.swapUsedBytes = std::uint64_t(9.96 * kGiB); },
     u"En ce moment, le swap occupe 10,0 Go."},
    {"one_byte_of_swap", [](SystemMetrics& m) { m.memory.swapUsedBytes = 1; }, u"En ce moment, le swap occupe 0,0 Go."},
    {"swap_and_pressure_cite_the_swap_only",
     [](SystemMetrics& m) {
         // Swap and pressure share the memory part of the sentence. When both apply, the swap
         // amount is given and the pressure is left out.
         m.memory.swapUsedBytes = std::uint64_t(2.5 * kGiB);
         m.memory.pressureLevel = MemoryMetrics::MemoryPressure::warning;
     },
     u"En ce moment, le swap occupe 2,5 Go."},
    {"pressure_without_swap",
     [](SystemMetrics& m) { m.memory.pressureLevel = MemoryMetrics::MemoryPressure::critical; },
     u"En ce moment, la mémoire est sous tension."},
    {"temperature_just_under", [](SystemMetrics& m) { m.thermal.tempAvgC = 79.9; }, nullptr},
    {"temperature_at_80", [](SystemMetrics& m) { m.thermal.tempAvgC = 80; },
     u"En ce moment, la température tient 80 °C."},
    {"health_80_is_not_cited", [](SystemMetrics& m) { m.battery.healthPercent = 80; }, nullptr},
    {"health_0_is_unreadable", [](SystemMetrics& m) { m.battery.healthPercent = 0; }, nullptr},
    {"worn_battery", [](SystemMetrics& m) { m.battery.healthPercent = 72.4; },
     u"En ce moment, la batterie est à 72 % de sa capacité d’origine."},
    {"no_battery_whatever_its_health",
     [](SystemMetrics& m) {
         // The battery is reset first, and only then given a low health. A value of 50 would be
         // cited on a machine with a battery, so the missing battery must be what silences it.
         m.battery = BatteryMetrics{};
         m.battery.healthPercent = 50;
     },
     nullptr},
    {"processor_swap_and_temperature",
     [](SystemMetrics& m) {
         // Three parts are joined by a comma and then by "et", with no comma before the "et".
         m.cpu.overallPercent = 95;
         m.memory.swapUsedBytes = std::uint64_t(3.4 * kGiB);
         m.thermal.tempAvgC = 88;
     },
     u"En ce moment, le processeur est à 95 %, le swap occupe 3,4 Go et la température tient 88 °C."},
    {"four_parts_in_order",
     [](SystemMetrics& m) {
         // The fields are set in the reverse of the order in which they are cited, to show that
         // the order belongs to the sentence: processor, memory, temperature, battery.
         m.battery.healthPercent = 60;
         m.thermal.tempAvgC = 85;
         m.memory.pressureLevel = MemoryMetrics::MemoryPressure::warning;
         m.cpu.overallPercent = 100;
     },
     u"En ce moment, le processeur est à 100 %, la mémoire est sous tension, la température tient 85 °C et la "
     u"batterie est à 60 % de sa capacité d’origine."},
    {"not_a_number_is_never_cited",
     [](SystemMetrics& m) {
         // Any ordered comparison with NaN is false, so a test written as "at least 80" leaves it
         // out. Rewriting it as "not below 80" would let NaN into the text.
         m.cpu.overallPercent = std::numeric_limits<double>::quiet_NaN();
         m.thermal.tempAvgC = std::numeric_limits<double>::quiet_NaN();
     },
     nullptr},
};

class MeasuredEvidence : public testing::TestWithParam<EvidenceCase> {};

TEST_P(MeasuredEvidence, PartsInOrderJoinedTheFrenchWay)
{
    const EvidenceCase& c = GetParam();
    // Each case starts from the quiet sample and changes only what it names, so anything cited
    // beyond that change shows up as a difference in the full sentence.
    SystemMetrics m = quietSample();
    c.change(m);
    const std::optional<QString> evidence = measuredEvidence(connectedWith(scoreOf(60), m));
    // A null expectation means no value at all, not an empty string, so callers can tell that
    // there is nothing to add.
    if (!c.evidence) {
        EXPECT_EQ(evidence, std::nullopt);
    } else {
        EXPECT_EQ(evidence, QString::fromUtf16(c.evidence));
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, MeasuredEvidence, testing::ValuesIn(kEvidenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5OverviewAssistant, NoSampleNoEvidence)
{
    // A presentation with only the current time has no sample to read, and must give no value
    // instead of citing default readings.
    EXPECT_EQ(measuredEvidence(V5OverviewPresentation{.now = kNow}), std::nullopt);
}

TEST(V5OverviewAssistant, SwapAmountAroundTen)
{
    // The choice of format is made on the exact amount: 9.96 is below ten, so it keeps its decimal
    // and reads 10,0, while exactly ten reads 10. From ten upward the amount is whole and a half
    // rounds up, so 10.5 becomes 11.
    const std::pair<std::uint64_t, const char16_t*> table[] = {
        {std::uint64_t(10 * kGiB), u"10"},
        {std::uint64_t(9.96 * kGiB), u"10,0"},
        {std::uint64_t(9.94 * kGiB), u"9,9"},
        {std::uint64_t(10.5 * kGiB), u"11"},
    };
    for (const auto& [bytes, text] : table) EXPECT_EQ(swapAmount(bytes), QString::fromUtf16(text)) << bytes;
}

TEST(V5OverviewAssistant, HeaderTexts)
{
    EXPECT_EQ(title(), u"Assistant Orvanel"_s);
    EXPECT_EQ(badge(), u"Local"_s);
}

}  // namespace
