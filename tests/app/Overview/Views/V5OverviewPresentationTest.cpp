/*
 * Checks what V5OverviewPresentation derives from a metrics sample, a score, the connection flag
 * and a fixed current time: an overall state, the French texts of the verdict and the console, and
 * the count of measures. Tests build a presentation, either field by field or through
 * connectedWith and scoreOf from the support header, then compare its results with literal
 * strings. Three tables of cases drive parameterized tests for the state, the lowest dimension and
 * the console figure; the rest are single scenarios. Time is taken relative to kNow, so results do
 * not depend on the clock. The last tests cover reads through the Qt meta-object and the bounds of
 * the score bands.
 */
#include "Overview/V5OverviewPresentation.h"

#include "V5OverviewTestSupport.h"

#include <QMetaProperty>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using namespace overview_test;

namespace {

// Failures name the table row rather than dumping its bytes.
template <class Case>
requires requires(const Case& c) { std::string(c.name); }
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the case structs. The constraint limits it to types whose name converts to
// std::string.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// One row of inputs and the verdict expected from them. When hasSample is false, ageSeconds,
// hasBattery and tempAvgC have no effect, and overall has none when hasScore is false. The texts
// are raw UTF-16 literals so that the table can be constexpr; they become QString only when
// compared.
struct StateCase {
    const char* name;
    bool isConnected;
    bool hasSample;
    bool hasScore;
    // Positive means older than kNow, negative means stamped after it: 121 is two minutes and one
    // second ago, -30 is half a minute ahead.
    double ageSeconds;  // of the sample at kNow
    bool hasBattery;
    double tempAvgC;
    std::int64_t overall;
    V5OverviewState state;
    const char16_t* detail;
    // Not the same as hasBattery being false, which only says that this sample carries no battery
    // reading. It comes last with a default so that only the row that needs it has to spell it
    // out.
    bool hasNoBattery = false;  // the machine's power supplies list no battery at all
};
// The rows fix which rule wins when several apply. A disconnected collector with a sample 1,000 s
// old is partial and not stale, so the connection outranks age; age outranks the score, as 121 s
// is stale at 95 and at 20 alike. A tempAvgC of 0 stands for no temperature, and it makes the
// state partial only if the battery reading is missing too on a machine that should have one. A
// score outside 0 to 100 ends up critical.
constexpr StateCase kStateCases[] = {
    {"older_than_120_s_is_stale_whatever_the_score", true, true, true, 121, true, 45, 95, V5OverviewState::stale,
     u"Dernier relevé il y a 2 min."},
    {"stale_before_critical", true, true, true, 121, true, 45, 20, V5OverviewState::stale,
     u"Dernier relevé il y a 2 min."},
    {"exactly_120_s_follows_the_band", true, true, true, 120, true, 45, 95, V5OverviewState::calm, u"Rien à signaler."},
    {"sample_from_the_future_is_not_stale", true, true, true, -30, true, 45, 95, V5OverviewState::calm,
     u"Rien à signaler."},
    {"no_battery_and_no_temperature_is_partial", true, true, true, 3, false, 0, 95, V5OverviewState::partial,
     u"Une partie des capteurs n’est pas lisible sur cet ordinateur."},
    // A battery the machine does not have is not a measure that is missing: the score decides.
    {"a_machine_without_battery_follows_the_band_without_temperature", true, true, true, 3, false, 0, 40,
     V5OverviewState::critical, u"Plusieurs mesures sortent de leur plage habituelle.", true},
    {"a_battery_keeps_the_band_without_temperature", true, true, true, 3, true, 0, 95, V5OverviewState::calm,
     u"Rien à signaler."},
    {"no_battery_with_a_temperature_follows_the_band", true, true, true, 3, false, 45, 95, V5OverviewState::calm,
     u"Rien à signaler."},
    {"disconnected_with_an_old_sample_is_partial", false, true, true, 1'000, true, 45, 95, V5OverviewState::partial,
     u"Une partie des capteurs n’est pas lisible sur cet ordinateur."},
    {"connected_sample_without_score_is_partial", true, true, false, 3, true, 45, 0, V5OverviewState::partial,
     u"Une partie des capteurs n’est pas lisible sur cet ordinateur."},
    {"disconnected_with_nothing_is_a_first_measure", false, false, false, 0, true, 45, 0, V5OverviewState::firstMeasure,
     u"Connexion au collecteur…"},
    {"connected_with_nothing_is_a_first_measure", true, false, false, 0, true, 45, 0, V5OverviewState::firstMeasure,
     u"Les premières mesures arrivent."},
    {"band_100_is_calm", true, true, true, 3, true, 45, 100, V5OverviewState::calm, u"Rien à signaler."},
    {"band_80_is_calm", true, true, true, 3, true, 45, 80, V5OverviewState::calm, u"Rien à signaler."},
    {"band_79_is_review", true, true, true, 3, true, 45, 79, V5OverviewState::review,
     u"Plusieurs mesures sortent de leur plage habituelle."},
    {"band_50_is_review", true, true, true, 3, true, 45, 50, V5OverviewState::review,
     u"Plusieurs mesures sortent de leur plage habituelle."},
    {"band_49_is_critical", true, true, true, 3, true, 45, 49, V5OverviewState::critical,
     u"Plusieurs mesures sortent de leur plage habituelle."},
    {"band_101_is_critical", true, true, true, 3, true, 45, 101, V5OverviewState::critical,
     u"Plusieurs mesures sortent de leur plage habituelle."},
    {"negative_score_is_critical", true, true, true, 3, true, 45, -1, V5OverviewState::critical,
     u"Plusieurs mesures sortent de leur plage habituelle."},
};
class OverviewState : public testing::TestWithParam<StateCase> {};
TEST_P(OverviewState, StateAndDetail)
{
    const StateCase& c = GetParam();
    SystemMetrics sample = laptopSample();
    // Subtracting the age places the sample relative to the same kNow the presentation receives,
    // so the 120 s limit can be hit exactly.
    sample.timestamp = Date::fromUnix(kNow.toUnix() - c.ageSeconds);
    sample.battery.isPresent = c.hasBattery;
    sample.thermal.tempAvgC = c.tempAvgC;
    V5OverviewPresentation p{.isConnected = c.isConnected, .now = kNow, .hasNoBattery = c.hasNoBattery};
    // The sample and its time are set together or not at all; with neither, the presentation stays
    // in the first measure state.
    if (c.hasSample) {
        p.metrics = sample;
        p.measuredAt = sample.timestamp;
    }
    // A missing score is left unset and not set to 0, because 0 is a real value in the critical
    // band whereas no score gives partial or first measure.
    if (c.hasScore) p.score = scoreOf(c.overall);
    EXPECT_EQ(p.state(), c.state);
    EXPECT_EQ(p.detail(), QString::fromUtf16(c.detail));
}
// The row name becomes part of the test name, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Verdicts, OverviewState, testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pins the textual form of each state in both directions. The list of names follows the order of
// kAllV5OverviewStates, so adding or moving a state means editing both.
TEST(OverviewStateRawValue, EveryCaseRoundTripsAndNothingElseIsAState)
{
    const QStringList names{u"calm"_s, u"review"_s, u"critical"_s, u"partial"_s, u"firstMeasure"_s, u"stale"_s};
    // Fatal on purpose: the loop below indexes names by the position of the state, and a shorter
    // list would be read past its end.
    ASSERT_EQ(qsizetype(kAllV5OverviewStates.size()), names.size());
    for (std::size_t i = 0; i < kAllV5OverviewStates.size(); ++i) {
        EXPECT_EQ(toString(kAllV5OverviewStates[i]), names[qsizetype(i)]);
        EXPECT_EQ(v5OverviewStateFromString(names[qsizetype(i)]), kAllV5OverviewStates[i]);
    }
    // Matching is exact: a capital, a trailing space, an underscore or an empty string gives
    // nullopt and not a fallback state.
    for (const QString& other : {u""_s, u"Calm"_s, u"stale "_s, u"first_measure"_s, u"unknown"_s})
        EXPECT_EQ(v5OverviewStateFromString(other), std::nullopt) << other.toStdString();
}

// With neither sample nor score, results that have nothing to say are nullopt, while the console
// still counts out of five because the machine is not marked as having no battery.
TEST(OverviewFirstMeasure, DisconnectedSaysTheCollectorIsAbsent)
{
    const V5OverviewPresentation p{.isConnected = false, .now = kNow};
    EXPECT_EQ(p.state(), V5OverviewState::firstMeasure);
    EXPECT_EQ(p.scoreReading(), V5Reading::unknown(u"Collecteur absent"_s));
    EXPECT_EQ(p.consoleTitle(), u"Mesure en cours"_s);
    EXPECT_EQ(p.consoleDetail(), u"0 mesure sur 5"_s);  // 0 takes the singular
    EXPECT_EQ(p.measuredCount(), 0);
    EXPECT_EQ(p.consoleCoverage(), std::nullopt);
    EXPECT_EQ(p.pageContext(), std::nullopt);
    EXPECT_EQ(p.freshness(), u"Aucun relevé"_s);
    EXPECT_EQ(p.verdictAction(), std::nullopt);
}

// Same state and console texts as when disconnected; only the reason given for the unknown score
// changes with the connection.
TEST(OverviewFirstMeasure, ConnectedSaysTheScoreIsBeingComputed)
{
    const V5OverviewPresentation p{.isConnected = true, .now = kNow};
    EXPECT_EQ(p.state(), V5OverviewState::firstMeasure);
    EXPECT_EQ(p.scoreReading(), V5Reading::unknown(u"Calcul en cours"_s));
    EXPECT_EQ(p.consoleTitle(), u"Mesure en cours"_s);
    EXPECT_EQ(p.consoleDetail(), u"0 mesure sur 5"_s);  // 0 takes the singular
}

// An overall of 70 is in the review band, yet the four dimension scores are all 80 or more, so no
// cause can be named. The detail falls back to the general sentence, no action is offered and the
// console shows the count of measures.
TEST(OverviewVerdict, ReviewWithEveryDimensionInRangeNamesNoCause)
{
    const V5OverviewPresentation p = connectedWith(scoreOf(70, 85, 90, 80, 95));  // the battery pulled it down
    EXPECT_EQ(p.state(), V5OverviewState::review);
    EXPECT_TRUE(p.causes().isEmpty());
    EXPECT_EQ(p.detail(), u"Plusieurs mesures sortent de leur plage habituelle."_s);
    EXPECT_EQ(p.verdictAction(), std::nullopt);
    EXPECT_EQ(p.worstDimension(), std::nullopt);
    EXPECT_EQ(p.consoleCause(), std::nullopt);
    EXPECT_EQ(p.consoleTitle(), u"À regarder"_s);
    EXPECT_EQ(p.consoleDetail(), u"5 mesures sur 5"_s);
}

// The state follows the overall score, 85, while the console looks at the dimensions, where the
// processor is at 70. The verdict therefore stays calm and offers no action even though the
// console names a cause.
TEST(OverviewVerdict, CalmWithOneLowDimensionStillShowsItOnTheConsole)
{
    SystemMetrics sample = laptopSample();
    sample.cpu.overallPercent = 62.5;
    const V5OverviewPresentation p = connectedWith(scoreOf(85, 70), sample);
    EXPECT_EQ(p.state(), V5OverviewState::calm);
    EXPECT_EQ(p.detail(), u"Rien à signaler."_s);
    EXPECT_EQ(p.verdictAction(), std::nullopt);
    EXPECT_EQ(p.consoleTitle(), u"Processeur très sollicité"_s);
    // A half is the telling value here: rounding to even would give 62.
    EXPECT_EQ(p.consoleDetail(), u"63 % en ce moment"_s);  // 62.5 rounds away from zero
}

// Equal scores must keep processor before memory, so the ordering of causes has to be stable. The
// action and the worst dimension sentence both speak of the first cause only, while the detail
// lists them all.
TEST(OverviewVerdict, ProcessorAndMemoryEquallyLowKeepDimensionOrder)
{
    const V5OverviewPresentation p = connectedWith(scoreOf(60, 70, 70));
    const QList<V5OverviewCause> expected{{u"cpu"_s, u"processeur"_s, 70}, {u"memory"_s, u"mémoire"_s, 70}};
    EXPECT_EQ(p.causes(), expected);
    EXPECT_EQ(p.detail(), u"Cause identifiée · processeur puis mémoire"_s);
    EXPECT_EQ(p.verdictAction(), (V5VerdictAction{u"Voir ce qui sollicite le processeur"_s, V5Destination::processes}));
    EXPECT_EQ(p.worstDimension(), u"C’est le processeur qui tire le score vers le bas."_s);
}

// Scores of 40, 40 and 70 come out lowest first, disk ahead of thermal because it precedes it
// among the dimensions. Memory at 85 is in range and is left out.
TEST(OverviewVerdict, CausesGoWorstFirstWithTiesInDimensionOrder)
{
    const V5OverviewPresentation p = connectedWith(scoreOf(30, 70, 85, 40, 40));
    const QList<V5OverviewCause> expected{
        {u"disk"_s, u"disque"_s, 40}, {u"thermal"_s, u"chaleur"_s, 40}, {u"cpu"_s, u"processeur"_s, 70}};
    EXPECT_EQ(p.causes(), expected);
    EXPECT_EQ(p.state(), V5OverviewState::critical);
    EXPECT_EQ(p.detail(), u"Cause identifiée · disque puis chaleur puis processeur"_s);
    EXPECT_EQ(p.worstDimension(), u"C’est le disque qui tire le score vers le bas."_s);
}

// Each row puts one dimension at 60 and the others at 90, so the texts can only come from that
// dimension. The four scores are in the order scoreOf takes them after the overall.
struct DimensionCase {
    const char* name;
    std::int64_t cpu, memory, disk, thermal;
    const char16_t* actionLabel;
    V5Destination destination;
    const char16_t* worst;
    const char16_t* consoleTitle;
};
constexpr DimensionCase kDimensionCases[] = {
    {"processor", 60, 90, 90, 90, u"Voir ce qui sollicite le processeur", V5Destination::processes,
     u"C’est le processeur qui tire le score vers le bas.", u"Processeur très sollicité"},
    {"memory", 90, 60, 90, 90, u"Voir ce qui occupe la mémoire", V5Destination::processes,
     u"C’est la mémoire qui tire le score vers le bas.", u"Mémoire sous pression"},
    {"disk", 90, 90, 60, 90, u"Voir ce qui remplit le disque", V5Destination::storage,
     u"C’est le disque qui tire le score vers le bas.", u"Disque presque plein"},
    {"thermal", 90, 90, 90, 60, u"Voir ce qui chauffe", V5Destination::processes,
     u"C’est la température qui tire le score vers le bas.", u"Ordinateur qui chauffe"},
};
class LowDimension : public testing::TestWithParam<DimensionCase> {};
TEST_P(LowDimension, ActionSentenceAndConsoleTitle)
{
    const DimensionCase& c = GetParam();
    // An overall of 65 gives the review state. A calm overall would not do, since no action is
    // offered then even with a low dimension.
    const V5OverviewPresentation p = connectedWith(scoreOf(65, c.cpu, c.memory, c.disk, c.thermal));
    EXPECT_EQ(p.verdictAction(), (V5VerdictAction{QString::fromUtf16(c.actionLabel), c.destination}));
    EXPECT_EQ(p.worstDimension(), QString::fromUtf16(c.worst));
    EXPECT_EQ(p.consoleTitle(), QString::fromUtf16(c.consoleTitle));
}
INSTANTIATE_TEST_SUITE_P(Dimensions, LowDimension, testing::ValuesIn(kDimensionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixes the limit for a dimension: 80 is in range, 79 is a cause. The overall is 90 throughout,
// which shows that worstDimension depends on the dimension scores and still answers when the
// verdict is calm.
TEST(OverviewVerdict, AScoreOf80IsInRangeAnd79IsNot)
{
    EXPECT_EQ(connectedWith(scoreOf(90, 80, 80, 80, 80)).worstDimension(), std::nullopt);
    EXPECT_EQ(connectedWith(scoreOf(90, 80, 80, 80, 80)).consoleCause(), std::nullopt);
    EXPECT_EQ(connectedWith(scoreOf(90, 80, 80, 80, 79)).worstDimension(),
              u"C’est la température qui tire le score vers le bas."_s);
}

// Scores choose which dimension the console talks about; the raw figures then fill in its
// sentence. Both are needed because a low score does not say how full the disk is or what pressure
// the system reports.
struct ConsoleDetailCase {
    const char* name;
    std::int64_t cpu, memory, disk, thermal;
    double cpuPercent;
    MemoryMetrics::MemoryPressure pressure;
    std::uint64_t diskFree, diskTotal;
    ThermalPressure thermalPressure;
    const char16_t* detail;
    std::uint64_t diskReserved = 0;  // kept by the file system: neither used nor free
};
using MP = MemoryMetrics::MemoryPressure;
using TP = ThermalPressure;
constexpr ConsoleDetailCase kConsoleDetailCases[] = {
    {"processor_share_rounded", 60, 90, 90, 90, 97.5, MP::normal, 1, 2, TP::nominal, u"98 % en ce moment"},
    {"processor_under_half", 60, 90, 90, 90, 97.4, MP::normal, 1, 2, TP::nominal, u"97 % en ce moment"},
    {"memory_critical", 90, 60, 90, 90, 0, MP::critical, 1, 2, TP::nominal,
     u"pression critique signalée par le système"},
    {"memory_warning", 90, 60, 90, 90, 0, MP::warning, 1, 2, TP::nominal, u"le système signale une pression"},
    {"memory_normal", 90, 60, 90, 90, 0, MP::normal, 1, 2, TP::nominal, u"le système signale une pression"},
    {"disk_share_cut_down_not_rounded", 90, 90, 60, 90, 0, MP::normal, 499, 10'000, TP::nominal,
     u"4,9 % d’espace libre"},
    {"disk_total_zero", 90, 90, 60, 90, 0, MP::normal, 0, 0, TP::nominal, u"0,0 % d’espace libre"},
    {"disk_share_exact_in_decimal", 90, 90, 60, 90, 0, MP::normal, 29, 100, TP::nominal, u"29,0 % d’espace libre"},
    {"disk_real_volume", 90, 90, 60, 90, 0, MP::normal, 24'987'000'000, 494'384'795'648, TP::nominal,
     u"5,0 % d’espace libre"},
    // The file system keeps 5 % of this volume: free is 5,1 % of what a user can fill, as df counts it, not the
    // 4,9 % of the whole volume.
    {"disk_reserve_left_out", 90, 90, 60, 90, 0, MP::normal, 490'000'000, 10'000'000'000, TP::nominal,
     u"5,1 % d’espace libre", 500'000'000},
    {"thermal_serious_is_throttling", 90, 90, 90, 60, 0, MP::normal, 1, 2, TP::serious,
     u"le système bride le processeur pour refroidir"},
    {"thermal_critical_is_throttling", 90, 90, 90, 60, 0, MP::normal, 1, 2, TP::critical,
     u"le système bride le processeur pour refroidir"},
    {"thermal_fair_is_only_warm", 90, 90, 90, 60, 0, MP::normal, 1, 2, TP::fair, u"température élevée"},
};
class ConsoleDetail : public testing::TestWithParam<ConsoleDetailCase> {};
TEST_P(ConsoleDetail, FigureOfTheLowestDimension)
{
    const ConsoleDetailCase& c = GetParam();
    SystemMetrics sample = laptopSample();
    sample.cpu.overallPercent = c.cpuPercent;
    sample.memory.pressureLevel = c.pressure;
    sample.disk.freeBytes = c.diskFree;
    sample.disk.totalBytes = c.diskTotal;
    // Used space leaves the reserve out, so free + used is what a user can fill: 490 MB free and
    // 9,010 MB used make 490 / 9,500, or 5.15 %, cut to 5,1. The values are unsigned, so a row
    // must keep free plus reserve within the total or the subtraction wraps.
    sample.disk.usedBytes = c.diskTotal - c.diskFree - c.diskReserved;
    sample.thermal.pressure = c.thermalPressure;
    const V5OverviewPresentation p = connectedWith(scoreOf(65, c.cpu, c.memory, c.disk, c.thermal), sample);
    // Stops the test if there is no cause, because the next line dereferences it.
    ASSERT_TRUE(p.consoleCause());
    EXPECT_EQ(p.consoleCause()->detail, QString::fromUtf16(c.detail));
    EXPECT_EQ(p.consoleDetail(), QString::fromUtf16(c.detail));
}
INSTANTIATE_TEST_SUITE_P(Figures, ConsoleDetail, testing::ValuesIn(kConsoleDetailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The score may be older than the newest sample, so its explanation has to quote the sample it
// goes with. causeMetrics wins over metrics when set, metrics is the fallback, and without a score
// there is no cause whatever samples are present.
TEST(OverviewConsoleCause, FiguresComeFromTheSampleHeldWithTheScore)
{
    SystemMetrics latest = laptopSample();
    latest.cpu.overallPercent = 12;
    SystemMetrics held = laptopSample();
    held.cpu.overallPercent = 88;
    V5OverviewPresentation p = connectedWith(scoreOf(60, 50), latest);
    EXPECT_EQ(p.consoleDetail(), u"12 % en ce moment"_s);  // nothing held: the latest sample
    p.causeMetrics = held;
    EXPECT_EQ(p.consoleDetail(), u"88 % en ce moment"_s);
    p.metrics.reset();  // a held sample alone still explains the held score
    EXPECT_EQ(p.consoleDetail(), u"88 % en ce moment"_s);
    p.score.reset();
    EXPECT_EQ(p.consoleCause(), std::nullopt);
}

// At 125 s the sample is past the 120 s limit, so age takes over the console from a good score of
// 90. The page context still reports the five measures, followed by their age in whole minutes.
TEST(OverviewConsole, StaleShowsHowOldTheLastSampleIs)
{
    SystemMetrics sample = laptopSample();
    sample.timestamp = Date::fromUnix(kNow.toUnix() - 125);
    const V5OverviewPresentation p = connectedWith(scoreOf(90), sample);
    EXPECT_EQ(p.state(), V5OverviewState::stale);
    EXPECT_EQ(p.consoleTitle(), u"En attente d’un relevé"_s);
    EXPECT_EQ(p.consoleDetail(), u"relevé il y a 2 min"_s);
    EXPECT_EQ(p.pageContext(), u"5 mesures consolidées · relevé il y a 2 min"_s);
}

// The calm state with no low dimension has its own sentence in place of the count seen in review.
// The 12 s come from the age that the shared fixtures give the default sample, so a change there
// shows up here.
TEST(OverviewConsole, CalmWithoutCauseSaysNothingIsOutOfRange)
{
    const V5OverviewPresentation p = connectedWith(scoreOf(92));
    EXPECT_EQ(p.consoleTitle(), u"Rien à signaler"_s);
    EXPECT_EQ(p.consoleDetail(), u"Aucune mesure hors de sa plage"_s);
    EXPECT_EQ(p.scoreReading(), V5Reading::measured(u"92"_s, u"/ 100"_s));
    EXPECT_EQ(p.consoleCoverage(), u"5 mesures consolidées"_s);
    EXPECT_EQ(p.pageContext(), u"5 mesures consolidées · relevé il y a 12 s"_s);
}

// With no low dimension to name, the title comes from the state, here critical because 30 is under
// 50.
TEST(OverviewConsole, CriticalWithoutCauseSaysToActNow)
{
    EXPECT_EQ(connectedWith(scoreOf(30)).consoleTitle(), u"À traiter maintenant"_s);
}

// An empty battery and a temperature of 0 are not counted as measures. The total stays at five
// because nothing says that the machine lacks a battery.
TEST(OverviewCoverage, DesktopWithoutSensorsOrScoreCountsMemoryAndDisk)
{
    SystemMetrics sample = laptopSample();
    sample.battery = {};
    sample.thermal.tempAvgC = 0;
    const V5OverviewPresentation p{.metrics = sample, .isConnected = true, .measuredAt = sample.timestamp, .now = kNow};
    EXPECT_EQ(p.measuredCount(), 2);
    EXPECT_EQ(p.state(), V5OverviewState::partial);
    EXPECT_EQ(p.consoleTitle(), u"Périmètre incomplet"_s);
    EXPECT_EQ(p.consoleDetail(), u"2 mesures sur 5"_s);
    EXPECT_EQ(p.consoleCoverage(), u"2 mesures consolidées"_s);
}

// A desktop whose power supplies list no battery: four measures can be taken, and at 96 % of processor the console
// says so instead of calling the perimeter incomplete.
TEST(OverviewCoverage, AMachineWithoutBatteryCountsFourMeasures)
{
    SystemMetrics sample = laptopSample();
    sample.battery = {};
    sample.thermal.tempAvgC = 0;
    sample.cpu.overallPercent = 96;
    // hasNoBattery lowers the total from five to four; it does not change how many measures were
    // taken.
    V5OverviewPresentation p{
        .metrics = sample, .isConnected = true, .measuredAt = sample.timestamp, .now = kNow, .hasNoBattery = true};
    EXPECT_EQ(p.consoleDetail(), u"2 mesures sur 4"_s);  // no score yet: partial for that reason alone

    // An overall of 46 is critical and the processor, also at 46, is the cause, so the title and
    // the figure replace the count. The coverage goes from two to three now that a score is
    // present.
    p.score = scoreOf(46, 46);
    EXPECT_EQ(p.state(), V5OverviewState::critical);
    EXPECT_EQ(p.consoleTitle(), u"Processeur très sollicité"_s);
    EXPECT_EQ(p.consoleDetail(), u"96 % en ce moment"_s);
    EXPECT_EQ(p.consoleCoverage(), u"3 mesures consolidées"_s);

    // 50 is the lowest score still in review. All the dimensions are in range, so there is no
    // cause and the console goes back to counting.
    p.score = scoreOf(50, 90, 90, 90, 90);  // the overall alone pulls: the console counts what it has
    EXPECT_EQ(p.state(), V5OverviewState::review);
    EXPECT_EQ(p.consoleDetail(), u"3 mesures sur 4"_s);
}

// A sample stamped ten minutes ahead, as after a clock change, has a negative age. It must not
// count as stale, nor show a negative duration.
TEST(OverviewFreshness, SampleFromTheFutureWasTakenJustNow)
{
    SystemMetrics sample = laptopSample();
    sample.timestamp = Date::fromUnix(kNow.toUnix() + 600);
    const V5OverviewPresentation p = connectedWith(scoreOf(90), sample);
    EXPECT_NE(p.state(), V5OverviewState::stale);
    EXPECT_EQ(p.freshness(), u"relevé à l’instant"_s);
}

// QML looks properties up by name at run time, so a renamed or dropped one would not fail to
// compile. Reading them through the meta-object catches that and checks that each gives the same
// value as the C++ method.
TEST(OverviewGadget, QmlReadsTheSameTextsAsCpp)
{
    const V5OverviewPresentation p = connectedWith(scoreOf(60, 70, 70));
    const QMetaObject& meta = V5OverviewPresentation::staticMetaObject;
    const auto read = [&](const char* name) {
        const int index = meta.indexOfProperty(name);
        EXPECT_GE(index, 0) << name;
        // EXPECT_GE does not stop the test, so a missing property returns an empty QVariant here
        // and the comparison that follows fails without using an invalid index.
        return index < 0 ? QVariant() : meta.property(index).readOnGadget(&p);
    };
    EXPECT_EQ(read("detail").toString(), p.detail());
    // Dereferencing is valid because the processor at 70 is out of range, which gives
    // worstDimension a value; pageContext likewise has one because a sample is present.
    EXPECT_EQ(read("worstDimension").toString(), *p.worstDimension());
    EXPECT_EQ(read("consoleTitle").toString(), p.consoleTitle());
    EXPECT_EQ(read("consoleDetail").toString(), p.consoleDetail());
    EXPECT_EQ(read("measuredCount").toInt(), 5);
    EXPECT_EQ(read("pageContext").toString(), *p.pageContext());
    // The optional text has a companion flag, so QML can tell a missing coverage from an empty
    // one.
    EXPECT_EQ(read("hasConsoleCoverage").toBool(), true);
}

// Takes both sides of each bound: 80 and 79, 50 and 49, 100 and 101. Critical also catches
// everything outside 0 to 100, so an impossible score never reads as calm.
TEST(ScoreBand, BoundsOfEachBand)
{
    const std::pair<std::int64_t, V5ScoreBand> cases[] = {{101, V5ScoreBand::critical}, {100, V5ScoreBand::calm},
                                                          {80, V5ScoreBand::calm},      {79, V5ScoreBand::review},
                                                          {50, V5ScoreBand::review},    {49, V5ScoreBand::critical},
                                                          {0, V5ScoreBand::critical},   {-1, V5ScoreBand::critical}};
    for (const auto& [score, band] : cases) EXPECT_EQ(v5ScoreBand(score), band) << score;
}

}  // namespace
