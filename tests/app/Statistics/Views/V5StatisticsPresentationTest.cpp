// The statistics presentation: days filled from aggregates, the period's state, tallies, coverage, review list,
// landmarks, evidence texts and the previous period's score, over weeks ending on Saturday 15 June 2024 in Paris.

#include "Statistics/Views/V5StatisticsFrame.h"
#include "Statistics/Views/V5StatisticsPresentation.h"
#include "LocalDay.h"
#include "LocalTime.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A day given by its distance from today; the `day` inside `fields` can stay unset because on()
// fills it in.
struct Measured {
    int daysAgo;
    DailyMetricAggregate fields;
};

class StatisticsPresentation : public testing::Test {
protected:
    // Takes the fields by value and overwrites their day with the start of the local day, so a day
    // set by the caller is lost.
    DailyMetricAggregate on(int daysAgo, DailyMetricAggregate fields) const
    {
        fields.day = LocalDay::startOfDay(*LocalDay::addingDays(today, -daysAgo));
        return fields;
    }
    // A period of `span` days ending today with the given days measured.
    V5StatisticsPresentation period(const std::vector<Measured>& measured, int span = 7, bool isLoading = false) const
    {
        std::vector<DailyMetricAggregate> aggregates;
        for (const Measured& m : measured) aggregates.push_back(on(m.daysAgo, m.fields));
        // No previous aggregates are passed, so the previous score stays empty unless a test sets
        // it by hand.
        return V5StatisticsFrame::presentation(aggregates, {}, span, today, isLoading);
    }
    Date dayAgo(int daysAgo) const { return LocalDay::startOfDay(*LocalDay::addingDays(today, -daysAgo)); }

    ScopedTimeZone zone{"Europe/Paris"};
    Date today = localDate(2024, 6, 15, 14);
};

// A whole day of the agent's samples.
constexpr std::int64_t kFullDay = 86400 / kAgentSamplePeriodSeconds;

// A calm, fully measured day with a score of 80.
DailyMetricAggregate calm(double cpuAvg = 20) { return {.cpuAvg = cpuAvg, .scoreAvg = 80, .sampleCount = kFullDay}; }
// Slow through its score alone: 50 is under the limit of 60, while a processor average of 30 would
// not make a slowdown.
DailyMetricAggregate slow(std::int64_t score = 50)
{
    return {.cpuAvg = 30, .scoreAvg = score, .sampleCount = kFullDay};
}

}  // namespace

TEST_F(StatisticsPresentation, NothingMeasuredIsTheFirstMeasuresWithNothingDerived)
{
    // A day with samples counted 0 has no score even with a score stored.
    const V5StatisticsPresentation page = period({{2, {.cpuAvg = 70, .scoreAvg = 40, .sampleCount = 0}}});
    ASSERT_EQ(page.days.size(), 7u);
    // Index 4 of seven is two days ago. With samples, either the score of 40 or the processor
    // average of 70 would make this day a slowdown.
    EXPECT_FALSE(page.days[4].score.has_value());
    EXPECT_FALSE(page.days[4].isEpisode);
    // The derived figures are empty optionals or empty lists rather than zeros, while the two
    // tallies still give a sentence to show.
    EXPECT_EQ(page.state(), V5StatsState::firstMeasures);
    EXPECT_FALSE(page.currentScore());
    EXPECT_FALSE(page.stabilityPercent());
    EXPECT_FALSE(page.deltaLabel());
    EXPECT_FALSE(page.pageContext());
    EXPECT_TRUE(page.landmarks().empty());
    EXPECT_TRUE(page.reviewItems().empty());
    EXPECT_EQ(page.reviewTally(), u"rien à relire"_s);
    EXPECT_EQ(page.episodeTally(), u"aucun ralentissement"_s);
}

// The labels are worked out from the fields at each call, so the test changes one presentation in
// place and reads them again.
TEST_F(StatisticsPresentation, CoverageWhileLoadingThenIdle)
{
    V5StatisticsPresentation page = period({}, 7, true);
    EXPECT_EQ(page.coverageLabel(), u"Relevés en cours de lecture"_s);
    EXPECT_EQ(page.signatureLine(), u"Relevés en cours de lecture"_s);
    page.isLoading = false;
    EXPECT_EQ(page.coverageLabel(), u"0 jours mesurés sur 7 \u00B7 7 sans relevé"_s);
    EXPECT_EQ(page.signatureLine(), u"aucun ralentissement \u00B7 0 jours mesurés sur 7 \u00B7 7 sans relevé"_s);
    // A period without any day has its own text; "0 jours mesurés sur 0" is not written.
    page.days.clear();
    EXPECT_EQ(page.coverageLabel(), u"Aucun relevé"_s);

    // Loading with something measured already says what is measured.
    const V5StatisticsPresentation loading = period({{0, calm()}}, 7, true);
    EXPECT_EQ(loading.coverageLabel(), u"1 jour mesuré sur 7 \u00B7 6 sans relevé"_s);
}

// Once all the days are measured the label drops "sur 7", then adds the count of incomplete days
// if there are some.
TEST_F(StatisticsPresentation, CoverageOfAWeekFullyAndPartlyMeasured)
{
    std::vector<Measured> week;
    for (int d = 0; d < 7; ++d) week.push_back({d, calm()});
    EXPECT_EQ(period(week).coverageLabel(), u"7 jours entièrement mesurés"_s);
    EXPECT_EQ(period(week).signatureLine(), u"aucun ralentissement \u00B7 7 jours entièrement mesurés"_s);
    // 4,000 of 43,200 samples is about 9 % of the day, well under the three quarters that make it
    // complete.
    week[3].fields.sampleCount = 4'000;
    EXPECT_EQ(period(week).coverageLabel(), u"7 jours mesurés \u00B7 1 incomplet"_s);
    EXPECT_EQ(period(week).signatureLine(), u"aucun ralentissement \u00B7 7 jours mesurés \u00B7 1 incomplet"_s);
    week[4].fields.sampleCount = 4'000;
    EXPECT_EQ(period(week).coverageLabel(), u"7 jours mesurés \u00B7 2 incomplets"_s);
}

// One day of history reads in the singular wherever the page counts days.
TEST_F(StatisticsPresentation, OneDayIsCountedInTheSingular)
{
    const V5StatisticsPresentation today = period({{0, calm()}}, 1);
    EXPECT_EQ(today.coverageLabel(), u"1 jour entièrement mesuré"_s);
    EXPECT_EQ(today.pageContext(), u"1 jour d’historique local \u00B7 aucun ralentissement"_s);
    std::vector<Measured> partial{{0, calm()}};
    partial[0].fields.sampleCount = 4'000;
    EXPECT_EQ(period(partial, 1).coverageLabel(), u"1 jour mesuré \u00B7 1 incomplet"_s);
    // The context counts measured days, not the length of the period, so one day measured out of
    // seven still reads "1 jour".
    EXPECT_EQ(period({{0, calm()}}, 7).pageContext(), u"1 jour d’historique local \u00B7 aucun ralentissement"_s);
}

// Counts of calm and slow days with the state and tally expected from them. The tally is kept as
// UTF-16 and turned into a QString in the test.
struct StateCase {
    const char* name;
    int calmDays;
    int slowDays;
    V5StatsState state;
    const char16_t* tally;
};
// Of seven days, four measured are too few and five are enough. Too few wins over slowdowns: two
// calm and two slow days remain partial, although the tally still counts both slowdowns.
const StateCase kStateCases[] = {
    {"four_of_seven_is_partial", 4, 0, V5StatsState::partial, u"aucun ralentissement"},
    {"four_of_seven_with_slowdowns_is_still_partial", 2, 2, V5StatsState::partial, u"2 ralentissements"},
    {"five_of_seven_calm", 5, 0, V5StatsState::calm, u"aucun ralentissement"},
    {"one_slowdown", 4, 1, V5StatsState::oneEpisode, u"1 ralentissement"},
    {"two_slowdowns", 3, 2, V5StatsState::repeatedEpisodes, u"2 ralentissements"},
};
class StatisticsState : public StatisticsPresentation, public testing::WithParamInterface<StateCase> {};
TEST_P(StatisticsState, FromMeasuredAndSlowDays)
{
    std::vector<Measured> days;
    for (int d = 0; d < GetParam().calmDays; ++d) days.push_back({d, calm()});
    // Slow days start where the calm ones end: with 2 and 2, calm days take 0 and 1, slow ones 2
    // and 3. Reusing a day would lose one of them, since the first aggregate of a day wins.
    for (int d = 0; d < GetParam().slowDays; ++d) days.push_back({GetParam().calmDays + d, slow()});
    const V5StatisticsPresentation page = period(days);
    EXPECT_EQ(page.state(), GetParam().state);
    EXPECT_EQ(page.episodeTally(), QString::fromUtf16(GetParam().tally));
}
INSTANTIATE_TEST_SUITE_P(Periods, StatisticsState, testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One aggregate and what V5StatsDay::from must make of it; `coverage` is a fraction of a day from
// 0 to 1.
struct DayCase {
    const char* name;
    DailyMetricAggregate aggregate;
    bool isMeasured, isEpisode, isIncomplete;
    double coverage;
};
// A day slows with a score from 1 to 60 or a processor average of 60 or more. A score of 0 does
// not count as slow by itself, so the processor average decides there. Coverage is the samples
// over 43,200, capped at 1: 32,400 gives exactly 0.75 and is complete, one sample less is not, and
// 3,600 samples of two seconds are two hours.
const DayCase kDayCases[] = {
    {"no_sample_with_a_score", {.cpuAvg = 80, .scoreAvg = 30, .sampleCount = 0}, false, false, false, 0},
    {"score_60_slows", {.scoreAvg = 60, .sampleCount = kFullDay}, true, true, false, 1},
    {"score_1_slows", {.scoreAvg = 1, .sampleCount = kFullDay}, true, true, false, 1},
    {"score_61_cpu_59_9_does_not", {.cpuAvg = 59.9, .scoreAvg = 61, .sampleCount = kFullDay}, true, false, false, 1},
    {"score_0_cpu_60_slows", {.cpuAvg = 60, .scoreAvg = 0, .sampleCount = kFullDay}, true, true, false, 1},
    {"score_0_cpu_59_does_not", {.cpuAvg = 59, .scoreAvg = 0, .sampleCount = kFullDay}, true, false, false, 1},
    {"just_under_three_quarters_incomplete",
     {.scoreAvg = 80, .sampleCount = 32'399},
     true,
     false,
     true,
     32'399.0 / 43'200},
    {"three_quarters_of_a_day", {.scoreAvg = 80, .sampleCount = 32'400}, true, false, false, 0.75},
    {"two_hours_of_2s_samples", {.scoreAvg = 80, .sampleCount = 3'600}, true, false, true, 2.0 / 24},
    {"288_samples_are_ten_minutes", {.scoreAvg = 80, .sampleCount = 288}, true, false, true, 288.0 / 43'200},
    {"more_than_a_day_is_one", {.scoreAvg = 80, .sampleCount = 50'000}, true, false, false, 1},
};
class StatisticsDay : public testing::TestWithParam<DayCase> {};
TEST_P(StatisticsDay, FilledFromTheAggregate)
{
    DailyMetricAggregate aggregate = GetParam().aggregate;
    aggregate.day = Date::fromUnix(1'718'402'400);
    // The peaks are the same in all cases and must come through unchanged, even for the day
    // without samples.
    aggregate.cpuMax = 91;
    aggregate.ramMax = 77;
    aggregate.tempMaxC = 64;
    const V5StatsDay day = V5StatsDay::from(aggregate);
    EXPECT_EQ(day.id, aggregate.day);
    EXPECT_EQ(day.day, aggregate.day);
    EXPECT_EQ(day.isMeasured(), GetParam().isMeasured);
    // An unmeasured day drops the score its aggregate holds, so the two are compared only when the
    // day is measured.
    if (GetParam().isMeasured) { EXPECT_EQ(day.score, aggregate.scoreAvg); }
    EXPECT_EQ(day.isEpisode, GetParam().isEpisode);
    EXPECT_EQ(day.isIncomplete(), GetParam().isIncomplete);
    EXPECT_DOUBLE_EQ(day.coverage, GetParam().coverage);
    EXPECT_EQ(day.cpuMax, 91);
    EXPECT_EQ(day.ramMax, 77);
    EXPECT_EQ(day.tempMaxC, 64);
}
INSTANTIATE_TEST_SUITE_P(Days, StatisticsDay, testing::ValuesIn(kDayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatisticsDayCoverage, ThreeQuartersIsTheEdgeOfIncomplete)
{
    EXPECT_TRUE((V5StatsDay{.score = 80, .coverage = 0.749}).isIncomplete());
    EXPECT_FALSE((V5StatsDay{.score = 80, .coverage = 0.75}).isIncomplete());
    EXPECT_FALSE((V5StatsDay{.coverage = 0.1}).isIncomplete()) << "a day without a score is not measured";
}

TEST_F(StatisticsPresentation, ScoresStabilityAndContext)
{
    // Scores 80, 80, 81, 50, 45 and 90: 426 / 6 = 71; two slowdowns of six days.
    const V5StatisticsPresentation page = period({{0, calm()},
                                                  {1, calm()},
                                                  {2, {.scoreAvg = 81, .sampleCount = kFullDay}},
                                                  {3, slow(50)},
                                                  {4, slow(45)},
                                                  {5, {.scoreAvg = 90, .sampleCount = kFullDay}}});
    EXPECT_EQ(page.currentScore(), 71);
    // Four of the six days are free of slowdowns: 4 / 6 is 66.7 %, shown as 67.
    EXPECT_EQ(page.stabilityPercent(), 67);
    EXPECT_EQ(page.pageContext(), u"6 jours d’historique local \u00B7 2 ralentissements"_s);
    // A single sample is enough for a day to count in the average: (80 + 81) / 2 is 80.5, which
    // becomes 81.
    EXPECT_EQ(period({{0, {.scoreAvg = 80, .sampleCount = 1}}, {1, {.scoreAvg = 81, .sampleCount = 1}}}).currentScore(),
              81)
        << "80.5 rounds away from zero";
}

// The current score stays at 80 while the previous one varies, so the label depends on the
// difference alone.
TEST_F(StatisticsPresentation, DeltaAgainstThePreviousPeriod)
{
    struct Case {
        std::optional<std::int64_t> previous;
        std::optional<QString> label;
    };
    V5StatisticsPresentation page = period({{0, calm()}});  // 80
    // 80 - 81 gives one point in the singular, with the typographic minus U+2212 and not a hyphen.
    // 80 - 78 gives a plus sign and a plural. No difference has its own sentence, and no previous
    // score means no label.
    for (const Case& c : {Case{81, u"\u22121 point par rapport aux 7 jours précédents"_s},
                          Case{78, u"+2 points par rapport aux 7 jours précédents"_s},
                          Case{80, u"identique à la période précédente"_s}, Case{std::nullopt, std::nullopt}}) {
        page.previousScore = c.previous;
        EXPECT_EQ(page.deltaLabel(), c.label);
    }
    // The other side of the comparison: a previous score exists, but nothing was measured in the
    // period.
    page = period({}, 7);
    page.previousScore = 70;
    EXPECT_FALSE(page.deltaLabel()) << "no current score";
}

// The days are given oldest first, so the expected order cannot come from the input. Slowdowns
// form the first group and incomplete days the second, each from the most recent back.
TEST_F(StatisticsPresentation, ReviewListsSlowdownsThenIncompleteDaysMostRecentFirst)
{
    // 13 June: slow and incomplete; 11 June: slow; 14 June: incomplete (half a day).
    const V5StatisticsPresentation page = period(
        {{4, {.cpuAvg = 62, .cpuMax = 98.5, .ramMax = 71.4, .scoreAvg = 70, .sampleCount = kFullDay, .tempMaxC = 80.2}},
         {2, {.cpuAvg = 20, .scoreAvg = 55, .sampleCount = 15000}},
         {1, {.cpuAvg = 20, .scoreAvg = 85, .sampleCount = 21600}}});
    const std::vector<V5StatsReview> items = page.reviewItems();
    ASSERT_EQ(items.size(), 4u);
    const std::vector<std::pair<QString, V5Status>> expected{
        {u"Ralentissement le 13 juin"_s, V5Status::warning},
        {u"Ralentissement le 11 juin"_s, V5Status::warning},
        {u"Relevés incomplets le 14 juin"_s, V5Status::partial},
        {u"Relevés incomplets le 13 juin"_s, V5Status::partial},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(items[i].title, expected[i].first);
        EXPECT_EQ(items[i].status, expected[i].second);
        // The id is the day itself, so it does not tell apart two items about the same day; code
        // that needs a unique key has to add the kind of item.
        EXPECT_EQ(items[i].id, items[i].day);
    }
    EXPECT_EQ(items[0].id, items[3].id) << "a slow, incomplete day gives two items with one id";
    // The 13th has a processor average but no peak, and an average is not offered as one.
    EXPECT_EQ(items[0].detail, u"Aucun pic n’a été enregistré ce jour-là."_s);
    // Figures are rounded to whole numbers: 98.5 gives 99, 71.4 gives 71 and 80.2 gives 80.
    EXPECT_EQ(items[1].detail, u"processeur jusqu’à 99 % \u00B7 mémoire jusqu’à 71 % \u00B7 80 °C au plus chaud"_s);
    EXPECT_EQ(items[2].detail, u"50 % de la journée mesurée. La journée reste visible et n’est pas comblée."_s);
    EXPECT_EQ(items[3].detail, u"35 % de la journée mesurée. La journée reste visible et n’est pas comblée."_s);
    EXPECT_EQ(page.reviewTally(), u"4 éléments"_s);
    EXPECT_EQ(period({{1, slow()}}).reviewTally(), u"1 élément"_s);
}

TEST_F(StatisticsPresentation, TheFirstOfAMonthIsWrittenPremier)
{
    // Set before the period is built, so that two days ago is 1 June; the day after it takes a
    // plain number again.
    today = localDate(2024, 6, 3, 9);
    const V5StatisticsPresentation page = period({{2, slow()}});
    ASSERT_EQ(page.reviewItems().size(), 1u);
    EXPECT_EQ(page.reviewItems()[0].title, u"Ralentissement le 1er juin"_s);
    EXPECT_EQ(V5StatisticsPresentation::dayMonth(dayAgo(1)), u"2 juin"_s);
}

// Each extreme is reached on two days: 43.4 on days 3 and 2, 12.5 on days 5 and 1, 70.5 and 92 on
// days 5 and 2. The earlier day has to win each time.
TEST_F(StatisticsPresentation, LandmarksOfSeveralDays)
{
    const V5StatisticsPresentation page =
        period({{5, {.cpuAvg = 12.5, .scoreAvg = 92, .sampleCount = kFullDay, .tempMaxC = 70.5}},
                {3, {.cpuAvg = 43.4, .scoreAvg = 75, .sampleCount = kFullDay, .tempMaxC = 58}},
                {2, {.cpuAvg = 43.4, .scoreAvg = 92, .sampleCount = kFullDay, .tempMaxC = 70.5}},
                {1, {.cpuAvg = 12.5, .scoreAvg = 60, .sampleCount = kFullDay}}});
    // The list comes in this fixed order, and halves round up: 12.5 % is shown as 13 and 70.5 °C
    // as 71.
    const std::vector<V5StatsLandmark> expected{
        {u"busiest"_s, u"Jour le plus chargé"_s, u"12 juin \u00B7 43 % en moyenne"_s, dayAgo(3)},
        {u"calmest"_s, u"Jour le plus calme"_s, u"10 juin \u00B7 13 % en moyenne"_s, dayAgo(5)},
        {u"hottest"_s, u"Pointe de température"_s, u"71 °C le 10 juin"_s, dayAgo(5)},
        {u"best"_s, u"Meilleure journée"_s, u"92 sur 100 le 10 juin"_s, dayAgo(5)},
    };
    EXPECT_EQ(page.landmarks(), expected);
}

TEST_F(StatisticsPresentation, OneMeasuredDayHasNoCalmestAndNothingUnmeasuredIsALandmark)
{
    // With one measured day the calmest would be the same day as the busiest, so that landmark is
    // left out and the other three stay.
    const std::vector<V5StatsLandmark> one =
        period({{0, {.cpuAvg = 30, .scoreAvg = 88, .sampleCount = kFullDay, .tempMaxC = 65}}}).landmarks();
    std::vector<QString> ids;
    for (const auto& landmark : one) ids.push_back(landmark.id);
    EXPECT_EQ(ids, (std::vector<QString>{u"busiest"_s, u"hottest"_s, u"best"_s}));

    // No processor average and no temperature: only the best day.
    const std::vector<V5StatsLandmark> bare =
        period({{0, {.scoreAvg = 88, .sampleCount = kFullDay}}, {1, {.scoreAvg = 90, .sampleCount = kFullDay}}})
            .landmarks();
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].value, u"90 sur 100 le 14 juin"_s);
}

TEST_F(StatisticsPresentation, DaysMeasuredForAFewHoursAreLandmarksButNotStability)
{
    // Two hours of 2-s samples a day: a week of use, none of it a whole day.
    const DailyMetricAggregate twoHours{.cpuAvg = 35, .scoreAvg = 70, .sampleCount = 3'600, .tempMaxC = 60};
    std::vector<Measured> week;
    for (int daysAgo = 0; daysAgo < 7; ++daysAgo) week.push_back({daysAgo, twoHours});
    const V5StatisticsPresentation shortDays = period(week);
    EXPECT_EQ(shortDays.coverageLabel(), u"7 jours mesurés \u00B7 7 incomplets"_s);
    EXPECT_EQ(shortDays.landmarks().size(), 4u) << "what was measured is compared";
    // Stability needs at least one complete day, and none of these passes 8 % of its samples, so
    // there is no percentage at all.
    EXPECT_FALSE(shortDays.stabilityPercent());
    EXPECT_EQ(shortDays.currentScore(), 70) << "the score of what was measured still reads";

    // A whole day among them does not hide the hotter short one.
    week[2].fields = {.cpuAvg = 20, .scoreAvg = 90, .sampleCount = kFullDay, .tempMaxC = 55};
    week[4].fields.tempMaxC = 77;
    const V5StatisticsPresentation oneWhole = period(week);
    // Looked up by id, so this part does not depend on the order of the landmarks.
    std::map<QString, std::optional<Date>> dayOf;
    for (const V5StatsLandmark& landmark : oneWhole.landmarks()) dayOf[landmark.id] = landmark.day;
    EXPECT_EQ(dayOf[u"hottest"_s], dayAgo(4));
    EXPECT_EQ(dayOf[u"best"_s], dayAgo(2));
    EXPECT_EQ(dayOf[u"calmest"_s], dayAgo(2));
    EXPECT_EQ(dayOf[u"busiest"_s], dayAgo(6)) << "equal averages: the earliest day";
    // One complete day without a slowdown is enough to bring the percentage back, at 100.
    EXPECT_EQ(oneWhole.stabilityPercent(), 100);
}

// The two texts draw on different figures: the peak text uses maxima, the compact one prefers the
// processor average.
TEST_F(StatisticsPresentation, EvidenceTexts)
{
    const V5StatsDay none{};
    EXPECT_EQ(V5StatisticsPresentation::peakEvidence(none), u"Aucun pic n’a été enregistré ce jour-là."_s);
    EXPECT_EQ(V5StatisticsPresentation::compactEvidence(none), u"aucun pic enregistré"_s);
    // The processor has an average but no maximum, so it appears in the compact text (33.5 as 34)
    // and not among the peaks. Memory does the reverse: it is a peak here, but the compact text
    // leaves it out.
    const V5StatsDay both{.cpuAvg = 33.5, .ramMax = 81, .tempMaxC = 67.4};
    EXPECT_EQ(V5StatisticsPresentation::compactEvidence(both), u"processeur 34 % en moyenne \u00B7 67 °C"_s);
    EXPECT_EQ(V5StatisticsPresentation::peakEvidence(both), u"mémoire jusqu’à 81 % \u00B7 67 °C au plus chaud"_s);
    // With neither a processor average nor a temperature, the compact text falls back on memory,
    // and 81.5 rounds to 82.
    const V5StatsDay memoryOnly{.ramMax = 81.5};
    EXPECT_EQ(V5StatisticsPresentation::compactEvidence(memoryOnly), u"mémoire 82 %"_s);
}

TEST_F(StatisticsPresentation, WeekdayWithACapital)
{
    EXPECT_EQ(V5StatisticsPresentation::weekdayLabel(dayAgo(4)), u"Mardi"_s);
    // `today` is 14:00 and not the start of a day, so the label has to work for any instant of the
    // day.
    EXPECT_EQ(V5StatisticsPresentation::weekdayLabel(today), u"Samedi"_s);
}

// For a span of 7 the days that count are 7 to 13 days ago. Days 6 and 14 sit just outside with a
// score of 10, which would pull the average down if a limit moved by one.
TEST_F(StatisticsPresentation, PreviousScoreOfTheSpanBeforeThePeriod)
{
    const std::vector<DailyMetricAggregate> aggregates{
        on(6, {.scoreAvg = 10, .sampleCount = kFullDay}),  on(7, {.scoreAvg = 70, .sampleCount = kFullDay}),
        on(13, {.scoreAvg = 81, .sampleCount = 12}),       on(10, {.scoreAvg = 5, .sampleCount = 0}),
        on(14, {.scoreAvg = 10, .sampleCount = kFullDay}), on(1, {.scoreAvg = 40, .sampleCount = kFullDay}),
    };
    // The 13th day back has only 12 samples and weighs as much as a full one, while day 10 has
    // none and is left out.
    EXPECT_EQ(V5StatisticsPresentation::notePrecedente(aggregates, 7, today), 76) << "(70 + 81) / 2, half up";
    EXPECT_EQ(V5StatisticsPresentation::notePrecedente(aggregates, 1, today), 40) << "yesterday only";
    // A span of zero has no days before it, and a span whose one aggregate has no samples has
    // nothing to average; both give an empty result rather than 0.
    EXPECT_FALSE(V5StatisticsPresentation::notePrecedente(aggregates, 0, today));
    EXPECT_FALSE(V5StatisticsPresentation::notePrecedente({on(10, {.scoreAvg = 5, .sampleCount = 0})}, 7, today));
}
