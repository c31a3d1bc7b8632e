/*
 * Checks how a day's forensic summary becomes an episode: milestones in time order, a sentence
 * linking the first two, and short labels for days and spans. The first half alters a common
 * summary for each case, passes it to V5Episode::from and compares the result field by field; it
 * works with offsets from one instant and needs no time zone. The second half builds milestones by
 * hand and asks for their labels against a manual clock. There the Paris zone must be set before
 * any local date is made, because both the dates and the labels depend on it.
 */
#include "Overview/V5OverviewEpisode.h"

#include "LocalTime.h"
#include "ManualClock.h"
#include "V5OverviewTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// GoogleTest finds this by argument-dependent lookup and prints a case by its name instead of
// dumping its bytes. The constraint limits it to types whose `name` converts to a string, so other
// types keep their usual output.
template <class Case>
requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The episode rules read no zone: instants are offsets in seconds from one fixed moment.
const Date kT = Date::fromUnix(1'710'424'800);
// Negative offsets lie before the fixed moment: at(-60) is one minute earlier.
Date at(double seconds) { return Date(kT.secondsSinceReference() + seconds); }

// A base summary with samples, a window and processes, but no peak set. Each case adds only the
// peaks it is about, so it yields no episode by itself.
ForensicSummary busyDay()
{
    ForensicSummary s;
    s.window = {at(-86'400), at(3'600)};
    // Must not be zero, since a summary without samples gives no episode whatever its peaks.
    s.sampleCount = 288;
    s.topProcesses = {"kernel_task", "Safari", "node"};
    return s;
}

// Expected texts are UTF-16 literals, which live as long as the program and can be kept as plain
// pointers.
struct ExpectedMilestone {
    const char16_t* id;
    double time;  // seconds from kT
    const char16_t* title;
    const char16_t* evidence;
};

// With no milestones expected, the test stops after checking that there is no episode, so
// `causality` is not looked at.
struct EpisodeCase {
    const char* name;
    std::optional<ForensicSummary> summary;
    std::vector<ExpectedMilestone> milestones;  // empty: no episode
    const char16_t* causality = nullptr;        // null: none
};

std::vector<EpisodeCase> episodeCases()
{
    std::vector<EpisodeCase> cases;
    // Works on a fresh copy each time, so no case can leak values into the next.
    auto with = [](auto change) {
        ForensicSummary s = busyDay();
        change(s);
        return std::optional<ForensicSummary>(s);
    };
    cases.push_back({"no_summary", std::nullopt, {}});
    cases.push_back({"no_sample",
                     with([](ForensicSummary& s) {
                         // The peak of 95 with its time would be enough for a milestone; only the
                         // sample count prevents it.
                         s.sampleCount = 0;
                         s.cpuPeakPercent = 95;
                         s.cpuPeakAt = at(0);
                     }),
                     {}});
    cases.push_back({"quiet_day",
                     with([](ForensicSummary& s) {
                         // Each value sits just below its limit: 70 for the processor, 85 for
                         // memory and for the temperature.
                         s.cpuPeakPercent = 69.9;
                         s.cpuPeakAt = at(0);
                         s.ramPeakPercent = 84.9;
                         s.ramPeakAt = at(0);
                         s.tempMaxC = 84.9;
                         s.tempMaxAt = at(0);
                     }),
                     {}});
    // A peak without a time cannot be placed in the order, so it is dropped however high it is.
    cases.push_back({"peak_without_its_moment", with([](ForensicSummary& s) { s.cpuPeakPercent = 95; }), {}});
    cases.push_back({"secondary_milestones_alone",
                     with([](ForensicSummary& s) {
                         // Graphics load, memory pressure and fair thermal pressure only accompany
                         // a main milestone; all three together still make no episode.
                         s.gpuPeakPercent = 90;
                         s.cpuPeakAt = at(0);
                         s.memoryPressureSeen = true;
                         s.ramPeakAt = at(60);
                         s.thermalPressurePeak = ThermalPressure::fair;
                         s.tempMaxAt = at(120);
                     }),
                     {}});
    cases.push_back(
        {"processor_then_memory",
         with([](ForensicSummary& s) {
             // Memory is filled in first but peaks later, so the order has to come from the times.
             // 72.4 is shown as 72, and 720 seconds become 12 minutes.
             s.ramPeakPercent = 90;
             s.ramPeakAt = at(12 * 60);
             s.cpuPeakPercent = 72.4;
             s.cpuPeakAt = at(0);
         }),
         {{u"cpu", 0, u"Le processeur monte", u"pic à 72 %"}, {u"ram", 720, u"La mémoire se remplit", u"pic à 90 %"}},
         u"Le processeur monte, puis la mémoire se remplit 12 min plus tard."});
    cases.push_back(
        {"memory_first_and_half_rounds_up",
         with([](ForensicSummary& s) {
             // Exactly 70 already counts. 85.5 rounds up to 86, and 7,500 seconds are 125 minutes,
             // written "2 h 05" with two digits for the minutes.
             s.cpuPeakPercent = 70;
             s.cpuPeakAt = at(7'500);
             s.ramPeakPercent = 85.5;
             s.ramPeakAt = at(0);
         }),
         {{u"ram", 0, u"La mémoire se remplit", u"pic à 86 %"}, {u"cpu", 7'500, u"Le processeur monte", u"pic à 70 %"}},
         u"La mémoire se remplit, puis le processeur monte 2 h 05 plus tard."});
    cases.push_back(
        {"peaks_forty_seconds_apart",
         with([](ForensicSummary& s) {
             // Both milestones stay, but 40 seconds is less than a minute, so there is no delay to
             // write and no linking sentence.
             s.cpuPeakPercent = 72.4;
             s.cpuPeakAt = at(0);
             s.ramPeakPercent = 90;
             s.ramPeakAt = at(40);
         }),
         {{u"cpu", 0, u"Le processeur monte", u"pic à 72 %"}, {u"ram", 40, u"La mémoire se remplit", u"pic à 90 %"}}});
    cases.push_back({"hot_and_critical_at_one_moment",
                     with([](ForensicSummary& s) {
                         // The throttling milestone takes the time of the highest temperature, so
                         // both fall on the same moment. Temperature comes first, and no sentence
                         // links them.
                         s.tempMaxC = 91;
                         s.tempMaxAt = at(0);
                         s.thermalPressurePeak = ThermalPressure::critical;
                     }),
                     {{u"temp", 0, u"La température grimpe", u"maximum 91 °C"},
                      {u"thermal", 0, u"L’ordinateur s’est bridé pour refroidir", u"pression thermique critique"}}});
    cases.push_back({"serious_pressure_without_heat",
                     with([](ForensicSummary& s) {
                         // 60 °C is too low for a temperature milestone, yet serious pressure
                         // counts on its own and still uses that reading's time.
                         s.tempMaxC = 60;
                         s.tempMaxAt = at(0);
                         s.thermalPressurePeak = ThermalPressure::serious;
                     }),
                     {{u"thermal", 0, u"L’ordinateur s’est bridé pour refroidir", u"pression thermique sérieuse"}}});
    cases.push_back({"swap_hides_pressure",
                     with([](ForensicSummary& s) {
                         // Swap already implies pressure, so only the swap milestone remains,
                         // placed at the memory peak's time. A peak of 80 is too low to add one of
                         // its own.
                         s.swapSeen = true;
                         s.memoryPressureSeen = true;
                         s.ramPeakPercent = 80;
                         s.ramPeakAt = at(0);
                     }),
                     {{u"swap", 0, u"L’ordinateur a dû utiliser le swap", u"mémoire physique insuffisante"}}});
    cases.push_back({"fair_pressure_alone",
                     with([](ForensicSummary& s) {
                         // The same fair pressure appears in the next case, where a processor peak
                         // lets it in.
                         s.thermalPressurePeak = ThermalPressure::fair;
                         s.tempMaxAt = at(0);
                     }),
                     {}});
    cases.push_back({"fair_pressure_with_a_processor_peak",
                     with([](ForensicSummary& s) {
                         // The processor peak makes the episode, and the fair pressure joins it 30
                         // minutes earlier. Its title and id differ from those of real throttling.
                         s.thermalPressurePeak = ThermalPressure::fair;
                         s.tempMaxC = 70;
                         s.tempMaxAt = at(-30 * 60);
                         s.cpuPeakPercent = 88;
                         s.cpuPeakAt = at(0);
                     }),
                     {{u"thermal-fair", -1'800, u"La pression thermique est montée", u"sans bridage constaté"},
                      {u"cpu", 0, u"Le processeur monte", u"pic à 88 %"}},
                     u"La pression thermique est montée, puis le processeur monte 30 min plus tard."});
    cases.push_back({"same_moment_keeps_table_order",
                     with([](ForensicSummary& s) {
                         // Graphics load borrows the processor peak's time and memory pressure the
                         // memory peak's, so three milestones share one moment and must keep the
                         // fixed order: processor, graphics, pressure. Temperature is a minute
                         // earlier and leads. The sentence names only the first two of the four.
                         s.gpuPeakPercent = 60;
                         s.cpuPeakPercent = 80;
                         s.cpuPeakAt = at(0);
                         s.memoryPressureSeen = true;
                         s.ramPeakPercent = 50;
                         s.ramPeakAt = at(0);
                         s.tempMaxC = 85;
                         s.tempMaxAt = at(-60);
                     }),
                     {{u"temp", -60, u"La température grimpe", u"maximum 85 °C"},
                      {u"cpu", 0, u"Le processeur monte", u"pic à 80 %"},
                      {u"gpu", 0, u"Le processeur graphique travaille", u"pic à 60 %"},
                      {u"pressure", 0, u"La mémoire est passée sous tension", u"compression sans recours au swap"}},
                     u"La température grimpe, puis le processeur monte 1 min plus tard."});
    return cases;
}

class EpisodeFromSummary : public testing::TestWithParam<EpisodeCase> {};

TEST_P(EpisodeFromSummary, MilestonesInTimeOrderAndTheLinkingSentence)
{
    const EpisodeCase& c = GetParam();
    const std::optional<V5Episode> episode = V5Episode::from(c.summary);
    // An empty expectation means no episode at all, not an episode with an empty list.
    if (c.milestones.empty()) {
        EXPECT_FALSE(episode.has_value());
        return;
    }
    ASSERT_TRUE(episode.has_value());
    // The count has to match before the loop indexes both lists.
    ASSERT_EQ(episode->milestones.size(), qsizetype(c.milestones.size()));
    for (std::size_t i = 0; i < c.milestones.size(); ++i) {
        const V5Episode::Milestone& m = episode->milestones[qsizetype(i)];
        const ExpectedMilestone& e = c.milestones[i];
        EXPECT_EQ(m.id, QString::fromUtf16(e.id)) << i;
        // Both sides come from the same at() sum, so exact equality is fine.
        EXPECT_EQ(m.time, at(e.time)) << i;
        EXPECT_EQ(m.title, QString::fromUtf16(e.title)) << i;
        EXPECT_EQ(m.evidence, QString::fromUtf16(e.evidence)) << i;
    }
    // A null expectation is checked as well: the sentence must be absent, not merely different.
    if (c.causality)
        EXPECT_EQ(episode->causality, QString::fromUtf16(c.causality));
    else
        EXPECT_EQ(episode->causality, std::nullopt);
    // Processes and window must pass through unchanged and in order in each case that yields an
    // episode.
    EXPECT_EQ(episode->topProcesses, (QStringList{u"kernel_task"_s, u"Safari"_s, u"node"_s}));
    EXPECT_EQ(episode->window, c.summary->window);
}

INSTANTIATE_TEST_SUITE_P(ForensicSummaries, EpisodeFromSummary, testing::ValuesIn(episodeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5Episode, DelayWritesTheSpanWithoutTheApproximationSign)
{
    // Minutes disappear on a full hour and are otherwise padded to two digits: 65 gives "1 h 05",
    // 60 only "1 h".
    const std::pair<std::int64_t, const char16_t*> table[] = {
        {1, u"1 min"}, {59, u"59 min"}, {60, u"1 h"}, {65, u"1 h 05"}, {100, u"1 h 40"}, {600, u"10 h"},
    };
    for (const auto& [minutes, text] : table) EXPECT_EQ(V5Episode::delay(minutes), QString::fromUtf16(text)) << minutes;
}

// Day texts, in Paris, "today" being the clock's day; the `now` handed in is a week off and must not matter.
struct DayCase {
    const char* name;
    int clockYear, clockMonth, clockDay;
    // Listed in time order, as the label takes the span from the first to the last.
    std::vector<std::array<int, 5>> milestones;  // local year, month, day, hour, minute
    const char16_t* windowLabel;
};

// The last milestone's day names the label: "aujourd’hui", "hier" or a date. Only an episode
// running from yesterday into today gets "depuis hier"; one from the day before into yesterday is
// plain "hier". A span follows when it lasts at least a minute, so 23:30 to 01:10 adds "1 h 40",
// while a single milestone adds nothing.
const DayCase kWindowCases[] = {
    {"yesterday_evening_to_this_night",
     2024,
     2,
     14,
     {{2024, 2, 13, 23, 30}, {2024, 2, 14, 1, 10}},
     u"depuis hier · 1 h 40"},
    {"one_milestone_today", 2024, 2, 14, {{2024, 2, 14, 9, 0}}, u"aujourd’hui"},
    {"two_hours_today", 2024, 2, 14, {{2024, 2, 14, 10, 0}, {2024, 2, 14, 12, 5}}, u"aujourd’hui · 2 h 05"},
    {"under_a_minute_has_no_span", 2024, 2, 14, {{2024, 2, 14, 10, 0}, {2024, 2, 14, 10, 0}}, u"aujourd’hui"},
    {"all_yesterday", 2024, 2, 14, {{2024, 2, 13, 8, 0}, {2024, 2, 13, 8, 12}}, u"hier · 12 min"},
    {"day_before_to_yesterday", 2024, 2, 14, {{2024, 2, 12, 23, 0}, {2024, 2, 13, 0, 30}}, u"hier · 1 h 30"},
    {"three_days_ago", 2024, 2, 14, {{2024, 2, 11, 16, 0}}, u"le 11 février"},
    {"first_of_the_month_is_plain", 2024, 8, 4, {{2024, 8, 1, 16, 0}, {2024, 8, 1, 16, 3}}, u"le 1 août · 3 min"},
    {"across_the_short_spring_night",
     2024,
     3,
     31,
     {{2024, 3, 30, 23, 30}, {2024, 3, 31, 4, 10}},
     u"depuis hier · 3 h 40"},
};

class EpisodeWindowLabel : public testing::TestWithParam<DayCase> {};

TEST_P(EpisodeWindowLabel, DayFromTheCalendarAndSpan)
{
    // Set before any local date is made. The spring row depends on it: from 23:30 to 04:10 the
    // clock on the wall advances 4 h 40, but the hour after 02:00 is skipped that night, so the
    // elapsed time is 3 h 40.
    const ScopedTimeZone paris("Europe/Paris");
    const DayCase& c = GetParam();
    const ManualClock clock(localDate(c.clockYear, c.clockMonth, c.clockDay, 15, 0));
    V5Episode episode;
    // Id, title and evidence are the same throughout, because the label depends on the times
    // alone.
    for (const auto& [y, mo, d, h, mi] : c.milestones)
        episode.milestones.push_back({u"cpu"_s, localDate(y, mo, d, h, mi), u"Le processeur monte"_s, u"pic à 90 %"_s});
    // A label that took its day from this argument would turn "hier" and "aujourd’hui" into dates
    // and fail.
    const Date aWeekLater = Date(clock.wallNow().secondsSinceReference() + 7 * 86'400);
    EXPECT_EQ(episode.windowLabel(aWeekLater, V5Episode::Calendar{clock}), QString::fromUtf16(c.windowLabel));
}

INSTANTIATE_TEST_SUITE_P(ParisDays, EpisodeWindowLabel, testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5Episode, WindowLabelOfNoMilestoneIsEmpty)
{
    const ManualClock clock;
    // An empty and a null QString compare equal, so either satisfies this.
    EXPECT_EQ(V5Episode{}.windowLabel(clock.wallNow(), V5Episode::Calendar{clock}), QString());
}

TEST(V5Episode, DayLabelNamesYesterdayOrTheAbbreviatedFrenchDate)
{
    const ScopedTimeZone paris("Europe/Paris");
    // Yesterday is 9 July for all rows, whatever day they use as reference.
    const ManualClock clock(localDate(2024, 7, 10, 15, 0));
    const V5Episode::Calendar calendar{clock};
    struct Row {
        std::array<int, 4> time;  // local year, month, day, hour
        std::array<int, 3> reference;
        // Empty when no day needs to be named.
        std::optional<QString> label;
    };
    // The rules apply in this order: no label on the reference's own day, then "hier" for the
    // clock's yesterday, then the short date. So 9 July against 3 July is "hier", although it
    // comes after the reference, while 3 July against itself has no label.
    const Row rows[] = {
        {{2024, 7, 10, 0}, {2024, 7, 10}, std::nullopt},    // the reference's own day
        {{2024, 7, 3, 23}, {2024, 7, 3}, std::nullopt},     // also when that day is not today
        {{2024, 7, 9, 23}, {2024, 7, 10}, u"hier"_s},       // the calendar's yesterday
        {{2024, 7, 9, 1}, {2024, 7, 3}, u"hier"_s},         // whatever the reference
        {{2024, 7, 8, 23}, {2024, 7, 10}, u"8 juil."_s},    // the day before yesterday
        {{2024, 1, 5, 12}, {2024, 7, 10}, u"5 janv."_s},    // French abbreviations
        {{2024, 2, 29, 12}, {2024, 7, 10}, u"29 févr."_s},  //
        {{2024, 6, 1, 12}, {2024, 7, 10}, u"1 juin"_s},     // short names stay whole, no "1er"
        {{2023, 12, 24, 12}, {2024, 7, 10}, u"24 déc."_s},  //
        {{2024, 7, 11, 9}, {2024, 7, 10}, u"11 juil."_s},   // tomorrow has no name either
    };
    for (const Row& row : rows) {
        const V5Episode::Milestone m{u"ram"_s, localDate(row.time[0], row.time[1], row.time[2], row.time[3]),
                                     u"La mémoire se remplit"_s, u"pic à 90 %"_s};
        // Noon, while the milestones fall at other hours: 23:00 on the same day must still count
        // as that day, so only the calendar day may be compared.
        const Date reference = localDate(row.reference[0], row.reference[1], row.reference[2], 12);
        // The message gives month and day of both dates, because the rows have no names.
        EXPECT_EQ(m.dayLabel(reference, calendar), row.label)
            << row.time[1] << '-' << row.time[2] << " against " << row.reference[1] << '-' << row.reference[2];
    }
}

}  // namespace
