// The day views' rules: a day's class and score colour, the texts of rows, plates and figure tiles, the day the
// inspector describes beside the essential perspective's current day, and the signature and stability texts, over
// days of June 2024 in Paris.

#include "Statistics/Views/V5StatisticsDayRules.h"
#include "Statistics/Views/V5StatisticsFrame.h"
#include "LocalDay.h"
#include "LocalTime.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace Rules = V5StatisticsDayRules;

namespace {
// The default day, 1718402400, is 14 June 2024 22:00 UTC, which is midnight on 15 June in Paris.
// Labels built from it read "15 juin" only while a Paris zone is in force. The other fields are
// fixed, so a test that needs an unmeasured or extreme value overwrites it afterwards.
V5StatsDay measured(std::int64_t score, double coverage, bool isEpisode, Date day = Date::fromUnix(1'718'402'400))
{
    return {.id = day,
            .day = day,
            .score = score,
            .cpuAvg = 30,
            .cpuMax = 80,
            .ramMax = 64,
            .tempMaxC = 71,
            .coverage = coverage,
            .isEpisode = isEpisode};
}

class StatisticsDayRules : public testing::Test {
protected:
    // Held as a member so that the zone covers the whole test body: june() and the labels both
    // turn instants into Paris dates.
    ScopedTimeZone zone{"Europe/Paris"};
    // Starts from noon and goes back to the start of that day, so the result is a local midnight
    // and can be compared directly with the days of a presentation.
    Date june(int day) const { return LocalDay::startOfDay(localDate(2024, 6, day, 12)); }
    // Every day from the 1st to the 14th, fully measured and calm unless listed as a slowdown.
    V5StatisticsPresentation fortnight(std::initializer_list<int> slowdowns) const
    {
        // Must equal the number of days pushed below, since the period texts take their "14 jours"
        // from it.
        V5StatisticsPresentation page{.selectedDays = 14};
        for (int d = 1; d <= 14; ++d) {
            const bool slow = std::find(slowdowns.begin(), slowdowns.end(), d) != slowdowns.end();
            // Slow days score 50 and calm ones 85, far enough apart to make averages easy to
            // trace. The days are added oldest first.
            page.days.push_back(measured(slow ? 50 : 85, 1, slow, june(d)));
        }
        return page;
    }
};

struct ClassCase {
    const char* name;
    // Empty for a day without a reading, in which case no score colour is expected either.
    std::optional<std::int64_t> score;
    double coverage;
    bool isEpisode;
    V5Status status;
    const char16_t* word;
    const char16_t* capital;
    const char16_t* scoreText;
    const char16_t* coverageText;  // nullptr: none
    std::optional<V5Tone> tone;    // the tone the score colour is made readable from
};
// The rows sit around the 75 % coverage limit. At 0.74 a slowdown is still an incomplete day; at
// 0.75 it becomes a slowdown. A coverage of 0.745 is shown as 75 % yet stays incomplete, so the
// limit applies to the raw value and not to the rounded text. A missing score comes before
// everything else, even at full coverage.
const ClassCase kClassCases[] = {
    {"no_score", std::nullopt, 1, false, V5Status::unknown, u"sans relevé", u"Sans relevé", u"\u2014", nullptr,
     std::nullopt},
    {"incomplete_slowdown", 52, 0.74, true, V5Status::partial, u"journée incomplète", u"Journée incomplète", u"52",
     u"74 %", V5Tone{0x6D58CE, 0x8D79F2}},
    {"complete_slowdown", 52, 0.75, true, V5Status::info, u"ralentissement", u"Ralentissement", u"52", u"75 %",
     V5Tone{0x229BC2, 0x48C4EB}},
    {"rounds_up_yet_incomplete", 80, 0.745, false, V5Status::partial, u"journée incomplète", u"Journée incomplète",
     u"80", u"75 %", V5Tone{0x6D58CE, 0x8D79F2}},
    {"full_day", 86, 1, false, V5Status::ok, u"journée habituelle", u"Journée habituelle", u"86", u"100 %",
     V5Tone{0x006744, 0x51D79C}},
};
class DayClass : public testing::TestWithParam<ClassCase> {
protected:
    ScopedTimeZone zone{"Europe/Paris"};
};
TEST_P(DayClass, StatusWordScoreAndCoverage)
{
    const ClassCase& c = GetParam();
    V5StatsDay day = measured(0, c.coverage, c.isEpisode);
    // measured() takes a plain number, so the 0 passed above is a placeholder that the case's
    // score, possibly empty, replaces here.
    day.score = c.score;
    EXPECT_EQ(Rules::dayClass(day), (Rules::DayClass{c.status, QString::fromUtf16(c.word)}));
    EXPECT_EQ(Rules::capitalised(Rules::dayClass(day).word), QString::fromUtf16(c.capital));
    EXPECT_EQ(Rules::scoreText(day), QString::fromUtf16(c.scoreText));
    // A null pointer becomes an empty optional: a day without a score must give no coverage text
    // at all, which differs from an empty string.
    EXPECT_EQ(Rules::coverageText(day),
              c.coverageText ? std::optional(QString::fromUtf16(c.coverageText)) : std::nullopt);
    if (c.tone) {
        const std::optional<V5DynColor> colour = Rules::scoreColour(day);
        // Stops the test here, because the colour is dereferenced on the next lines.
        ASSERT_TRUE(colour);
        EXPECT_EQ(colour->light, V5Color::readableAsText(c.tone->light, 0xF8F7F3, 4.5));
        EXPECT_EQ(colour->dark, V5Color::readableAsText(c.tone->dark, 0x15181F, 4.5));
        // Measures the ratio on the light background directly, so this check does not rest on
        // readableAsText alone.
        EXPECT_GE(
            V5Color::contrastRatio(V5Color::relativeLuminance(colour->light), V5Color::relativeLuminance(0xF8F7F3)),
            4.5);
    } else {
        EXPECT_EQ(Rules::scoreColour(day), std::nullopt);
    }
    EXPECT_EQ(Rules::dayLabel(day), u"15 juin, "_s + QString::fromUtf16(c.word));
}
// The case name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DayClass, testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsDayRules, RowLineOfADayWithoutScoreSaysItIsNotFilledIn)
{
    // The helper leaves 30 % and 71 °C in the day even when the score is removed, and neither may
    // reach the row's text.
    V5StatsDay day = measured(0, 0, false);
    day.score.reset();
    EXPECT_EQ(Rules::rowEvidence(day), u"aucun relevé — la journée n’est pas comblée"_s);
    EXPECT_EQ(Rules::rowEvidence(measured(80, 1, false)), u"processeur 30 % en moyenne \u00B7 71 °C"_s);
}

TEST_F(StatisticsDayRules, FiguresDashUnmeasuredMemoryAndTemperatureButNotAZeroProcessor)
{
    // Zero means "not measured" for memory and temperature, but an idle processor can truly
    // average 0 %. The other two values test rounding: 99.5 gives 100 and 0.745 gives 75.
    V5StatsDay day = measured(70, 0.745, false);
    day.cpuAvg = 0;
    day.cpuMax = 99.5;
    day.ramMax = 0;
    day.tempMaxC = 0;
    const auto figures = Rules::figures(day);
    // Each entry is value, unit, label and spoken text, in display order. A dash replaces only the
    // number; the unit stays in both texts.
    const std::array<std::array<QString, 4>, 5> expected{{
        {u"0"_s, u"%"_s, u"processeur, moyenne"_s, u"processeur, moyenne : 0 %"_s},
        {u"100"_s, u"%"_s, u"processeur, pic"_s, u"processeur, pic : 100 %"_s},
        {u"\u2014"_s, u"%"_s, u"mémoire, pic"_s, u"mémoire, pic : \u2014 %"_s},
        {u"\u2014"_s, u"°C"_s, u"au plus chaud"_s, u"au plus chaud : \u2014 °C"_s},
        {u"75"_s, u"%"_s, u"journée mesurée"_s, u"journée mesurée : 75 %"_s},
    }};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(figures[i].value, expected[i][0]) << i;
        EXPECT_EQ(figures[i].unit, expected[i][1]) << i;
        EXPECT_EQ(figures[i].label, expected[i][2]) << i;
        EXPECT_EQ(figures[i].accessibilityLabel, expected[i][3]) << i;
    }
    // The sentence says 75 % while the class still says incomplete, because the class looks at
    // 0.745 before rounding.
    EXPECT_EQ(Rules::dayClass(day).word, u"journée incomplète"_s);
    EXPECT_EQ(Rules::coverageSentence(day), u"Relevés à la journée : 75 % de couverture."_s);
}

TEST_F(StatisticsDayRules, InspectorTellsTheOldestSlowdownAndTheCardTheMostRecent)
{
    // With slowdowns on the 3rd and the 10th, the two functions must disagree when nothing is
    // picked. A picked day inside the period wins over both defaults.
    const V5StatisticsPresentation page = fortnight({3, 10});
    EXPECT_EQ(Rules::inspectedDay(page, std::nullopt)->day, june(3));
    EXPECT_EQ(V5StatisticsFrame::currentDay(page, std::nullopt)->day, june(10));
    EXPECT_EQ(Rules::inspectedDay(page, june(7))->day, june(7));
    EXPECT_EQ(Rules::inspectedDay(page, june(20))->day, june(3)) << "a day outside the period counts as none";

    // Without any slowdown both fall back to the last day, the 14th.
    const V5StatisticsPresentation calm = fortnight({});
    EXPECT_EQ(Rules::inspectedDay(calm, std::nullopt)->day, june(14));
    EXPECT_EQ(V5StatisticsFrame::currentDay(calm, std::nullopt)->day, june(14));
    // With no days there is nothing to describe, even when a day is picked.
    EXPECT_EQ(Rules::inspectedDay(V5StatisticsPresentation{}, june(3)), std::nullopt);
}

TEST_F(StatisticsDayRules, QuestionAboutADay)
{
    EXPECT_EQ(Rules::question(june(1)), u"Que s’est-il passé sur cet ordinateur le 1er juin ?"_s);
    // The question sent to the assistant keeps an ordinary space before its mark; only the shown
    // form gets a no-break one.
    EXPECT_EQ(Rules::askLabel(Rules::question(june(14))),
              u"Demander à Orvanel : Que s’est-il passé sur cet ordinateur le 14 juin ?"_s);
    // Only the spaces before "%" and "°C" become no-break, so the line can still wrap elsewhere.
    EXPECT_EQ(Rules::unitsKeptWithFigures(u"processeur 30 % en moyenne \u00B7 71 °C"_s),
              u"processeur 30\u00A0% en moyenne \u00B7 71\u00A0°C"_s);
    // Shown, the question mark stays with the date however narrow the inspector.
    EXPECT_EQ(Rules::shownQuestion(june(14)), u"Que s’est-il passé sur cet ordinateur le 14 juin\u00A0?"_s);
}

struct StateCase {
    V5StatsState state;
    const char16_t* title;
    V5Status status;
    const char16_t* badge;
};
const StateCase kStateCases[] = {
    {V5StatsState::calm, u"Votre ordinateur est resté calme", V5Status::ok, u"stable"},
    {V5StatsState::oneEpisode, u"Un ralentissement sur la période", V5Status::info, u"à relire"},
    {V5StatsState::repeatedEpisodes, u"Des ralentissements répétés", V5Status::warning, u"à relire"},
    {V5StatsState::partial, u"La période n’est pas entièrement mesurée", V5Status::partial, u"à relire"},
    {V5StatsState::firstMeasures, u"Les premières mesures arrivent", V5Status::unknown, u"à relire"},
};
TEST(StatisticsSignature, TitleBadgeAndStabilityBadgeOfEachState)
{
    // One loop covers the states, so each failure message carries the state's name.
    for (const StateCase& c : kStateCases) {
        EXPECT_EQ(Rules::signatureTitle(c.state), QString::fromUtf16(c.title)) << toString(c.state).toStdString();
        EXPECT_EQ(Rules::badgeStatus(c.state), c.status) << toString(c.state).toStdString();
        EXPECT_EQ(Rules::stabilityBadgeText(c.state), QString::fromUtf16(c.badge)) << toString(c.state).toStdString();
    }
    EXPECT_EQ(Rules::periodLabel(7), u"7 derniers jours"_s);
    EXPECT_EQ(Rules::stabilityTitle(30), u"Stabilité sur 30 jours"_s);
}

TEST_F(StatisticsDayRules, LoadingOnlyWhileNothingIsMeasuredAndTheModelLoads)
{
    // The fourteen days stay in the page but lose their scores: having days is not the same as
    // having measures.
    V5StatisticsPresentation page = fortnight({});
    for (V5StatsDay& day : page.days) day.score.reset();
    page.isLoading = true;
    EXPECT_TRUE(Rules::isLoading(page));
    EXPECT_EQ(page.state(), V5StatsState::firstMeasures);
    EXPECT_EQ(page.signatureLine(), u"Relevés en cours de lecture"_s);
    page.isLoading = false;
    EXPECT_FALSE(Rules::isLoading(page)) << "nothing measured but nothing loading: the plates, all unmeasured";
    EXPECT_EQ(Rules::stabilityFigure(page), u"\u2014"_s);
    EXPECT_FALSE(Rules::hasComparison(page));
    V5StatisticsPresentation measuredPage = fortnight({});
    // A reload over days already measured does not count as loading, so what is shown stays in
    // place.
    measuredPage.isLoading = true;
    EXPECT_FALSE(Rules::isLoading(measuredPage));
}

TEST_F(StatisticsDayRules, ComparisonNeedsBothPeriods)
{
    // No previous score is set yet, so there is nothing to compare with.
    V5StatisticsPresentation page = fortnight({3, 10});
    EXPECT_FALSE(Rules::hasComparison(page));
    EXPECT_EQ(Rules::comparisonLabel(page), u"Pas encore de période précédente mesurée : rien à comparer."_s);
    EXPECT_EQ(Rules::stabilityFigure(page), u"86"_s);  // 12 of 14 days without a slowdown

    // The average is (12 × 85 + 2 × 50) / 14 = 80. It differs from the stability figure, 86, which
    // counts days instead of averaging scores. Copying it gives a difference of zero.
    page.previousScore = *page.currentScore();  // 80
    ASSERT_TRUE(Rules::hasComparison(page));
    EXPECT_EQ(page.deltaLabel(), u"identique à la période précédente"_s);
    EXPECT_EQ(Rules::comparisonLabel(page),
              u"14 jours précédents, 80, 14 derniers jours, 80, identique à la période précédente"_s);
}

TEST(StatisticsStability, CountingNoteStatesTheSlowdownRule)
{
    // Compared word for word, so changing either limit of 60 in the text fails here.
    EXPECT_EQ(Rules::countingNote(),
              u"Une journée compte comme ralentie quand sa santé moyenne tombe à 60 sur 100 ou moins, ou quand le "
              u"processeur reste au-dessus de 60 % en moyenne sur la journée entière. Un pic isolé ne suffit pas. "
              u"Les journées sans relevé sont exclues du calcul plutôt que comptées bonnes."_s);
}
}  // namespace
