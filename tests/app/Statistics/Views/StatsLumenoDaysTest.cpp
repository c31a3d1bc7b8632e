// The statistics page's complete reading: the day table's rows and the day sheet's lines, in Paris.

#include "Statistics/Views/StatsLumenoDays.h"

#include "LocalDay.h"
#include "V5StatisticsTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace Days = StatsLumenoDays;

namespace {
// Stands for a measure that could not be computed; the table shows it as a dash.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fixes the zone and the current day, 9 March 2024 at 14:00. The zone comes first because `today`
// is worked out in it, and it must outlive the calls under test, since day texts, peak times and
// crash days are read in local time.
struct Period {
    ScopedTimeZone zone{"Europe/Paris"};
    Date today = localDate(2024, 3, 9, 14);
    // Days ending today, oldest first, with their scores.
    std::vector<DailyMetricAggregate> scored(std::vector<std::int64_t> scores)
    {
        // The last score is dated today and each earlier one a day before: {80, 70} gives 80 on 8
        // March and 70 on 9 March.
        std::vector<DailyMetricAggregate> days;
        for (std::size_t i = 0; i < scores.size(); ++i)
            days.push_back(aggregateBefore(today, std::int64_t(scores.size() - 1 - i), {.scoreAvg = scores[i]}));
        return days;
    }
    DailyMetricAggregate day(std::int64_t ago, DailyMetricAggregate fields = {})
    {
        return aggregateBefore(today, ago, fields);
    }
    // The window is always replaced by the local day, from its midnight to the next, whatever
    // `fields` held. That window is what ties a summary to its day.
    ForensicSummary summaryOf(const DailyMetricAggregate& day, ForensicSummary fields = {})
    {
        fields.window = {LocalDay::startOfDay(day.day), *LocalDay::addingDays(LocalDay::startOfDay(day.day), 1)};
        return fields;
    }
};

// One "day colour/bar colour" text per row, in row order, so that a whole table compares in one
// expectation.
std::vector<QString> marks(const std::vector<Days::Row>& rows)
{
    std::vector<QString> out;
    for (const Days::Row& row : rows) out.push_back(row.dayColor + u"/"_s + row.barColor);
    return out;
}

// The input takes pointers, which stay valid because the parameters live until the call returns.
// The sheet is dereferenced unchecked, so `days` must not be empty. By default there is no
// summary, no crash reading and no loading under way.
Days::Sheet sheetOf(const std::vector<DailyMetricAggregate>& days, std::optional<Date> selected,
                    std::optional<ForensicSummary> summary = std::nullopt,
                    std::optional<CrashReportReader::Summary> stability = std::nullopt, bool loading = false)
{
    return *Days::sheet({.days = &days,
                         .selected = selected,
                         .summary = &summary,
                         .loading = loading,
                         .stability = &stability,
                         .retentionDays = 30});
}

CrashReportReader::Summary crashesAt(std::vector<Date> dates)
{
    CrashReportReader::Summary summary;
    // Read before the dates are moved out on the next line; afterwards the vector's size could no
    // longer be relied on.
    summary.crashCount = int(dates.size());
    summary.crashDates = std::move(dates);
    return summary;
}
}  // namespace

// Ties go to the earliest day: in {50, 90, 50, 90} the oldest 50 is the worst and the oldest 90
// the best, so the two newest rows stay plain. A single day gets no mark. When all are equal the
// oldest day is both, and the worst colour wins.
TEST(StatsLumenoDays, WorstAndBestPerRowNewestFirst)
{
    Period p;
    const struct {
        const char* what;
        std::vector<std::int64_t> scores;  // oldest first
        std::vector<QString> marks;        // newest first
    } cases[] = {
        {"one day", {70}, {u"inkSoft/amber"_s}},
        {"two lowest, two highest",
         {50, 90, 50, 90},
         {u"inkSoft/amber"_s, u"inkSoft/amber"_s, u"good/good"_s, u"alert/alert"_s}},
        {"all equal", {60, 60, 60}, {u"inkSoft/amber"_s, u"inkSoft/amber"_s, u"alert/alert"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marks(Days::rows(p.scored(c.scores), std::nullopt, std::nullopt)), c.marks) << c.what;

    const std::vector<DailyMetricAggregate> days = p.scored({80, 70});
    // Days come oldest first and rows newest first, so selecting days[0], 8 March, marks rows[1].
    const std::vector<Days::Row> rows = Days::rows(days, std::nullopt, days[0].day);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].day, days[1].day);
    EXPECT_EQ(rows[0].dayText, u"9 mars"_s);
    EXPECT_FALSE(rows[0].selected);
    EXPECT_TRUE(rows[1].selected);
    EXPECT_TRUE(Days::rows({}, std::nullopt, std::nullopt).empty());
}

TEST(StatsLumenoDays, ScoreBarAndCells)
{
    Period p;
    // Halves round up (12.5 to 13, 36.5 to 37, 99.5 to 100), while 99.49 stays at 99. The score of
    // 160 is out of range on purpose, to show the bar stops at 1.
    const std::vector<DailyMetricAggregate> days = {
        p.day(2, {.cpuAvg = 12.5, .cpuMax = 99.5, .ramAvg = 99.49, .scoreAvg = 0}),
        p.day(1, {.cpuAvg = kNaN, .cpuMax = 36.5, .ramAvg = 0, .scoreAvg = 100}),
        p.day(0, {.scoreAvg = 160}),
    };
    const std::vector<Days::Row> rows = Days::rows(days, std::nullopt, std::nullopt);
    EXPECT_EQ(rows[2].fraction, 0);
    EXPECT_EQ(rows[2].cpuAvg, u"13"_s);
    EXPECT_EQ(rows[2].cpuMax, u"100"_s);
    EXPECT_EQ(rows[2].ram, u"99"_s);
    EXPECT_EQ(rows[1].fraction, 1);
    EXPECT_EQ(rows[1].cpuAvg, u"—"_s);
    EXPECT_EQ(rows[1].cpuMax, u"37"_s);
    EXPECT_EQ(rows[0].fraction, 1);  // clipped
    EXPECT_EQ(rows[2].crashes, u"—"_s);

    // The bar's area is the width offered, up to 430. The bar takes its fraction of that area but
    // never less than 5, so a score of 0 stays visible.
    EXPECT_EQ(Days::scoreBarArea(600), 430);
    EXPECT_EQ(Days::scoreBarArea(300), 300);
    EXPECT_EQ(Days::scoreBarWidth(430, 0), 5);
    EXPECT_EQ(Days::scoreBarWidth(430, 1), 430);
    EXPECT_EQ(Days::scoreBarWidth(300, 0.5), 150);

    // The sheet narrows from 442 to 332 just below a page width of 1080, and has no width at 819.
    EXPECT_EQ(Days::sheetWidth(StatsLumenoRules::tier(1080)), 442);
    EXPECT_EQ(Days::sheetWidth(StatsLumenoRules::tier(1079)), 332);
    EXPECT_EQ(Days::sheetWidth(StatsLumenoRules::tier(819)), 0);
}

TEST(StatsLumenoDays, CrashesCountByLocalCalendarDay)
{
    Period p;
    const std::vector<DailyMetricAggregate> days = {p.day(1), p.day(0)};
    // Two minutes apart but on either side of midnight, so each crash belongs to its own day.
    // Counting by elapsed hours would put them together.
    const auto stability = crashesAt({localDate(2024, 3, 8, 23, 59), localDate(2024, 3, 9, 0, 1)});
    EXPECT_EQ(Days::crashCount(days[0].day, stability), 1);
    EXPECT_EQ(Days::crashCount(days[1].day, stability), 1);
    EXPECT_EQ(Days::crashCount(p.day(2).day, stability), 0);
    // Without a crash reading the count is 0, the same as for a day without crashes.
    EXPECT_EQ(Days::crashCount(days[0].day, std::nullopt), 0);
    const std::vector<Days::Row> rows = Days::rows(days, stability, std::nullopt);
    EXPECT_EQ(rows[0].crashes, u"1"_s);
    EXPECT_EQ(rows[1].crashes, u"1"_s);
    EXPECT_EQ(Days::crashCount(days[0].day, crashesAt({localDate(2024, 3, 8, 9), localDate(2024, 3, 8, 10)})), 2);
}

// The comparison needs the calendar day just before, not merely the previous entry in the list.
TEST(StatsLumenoDays, TheDayShownAndTheDayBefore)
{
    Period p;
    std::vector<DailyMetricAggregate> days = p.scored({75, 78, 75, 75});
    // From 6 to 9 March: 78 is 3 above 75, then 75 is 3 below 78, then two equal days. The first
    // has nothing before it and gets no text.
    EXPECT_EQ(Days::shownDay(days, days[1].day)->day, days[1].day);
    EXPECT_EQ(Days::shownDay(days, std::nullopt)->day, days[3].day);
    // A selection outside the period: the most recent day.
    EXPECT_EQ(Days::shownDay(days, p.day(40).day)->day, days[3].day);
    EXPECT_FALSE(Days::shownDay({}, p.today));

    EXPECT_EQ(QString::number(days[1].scoreAvg) + Days::veille(days[1], days), u"78 · ▲3 vs veille"_s);
    EXPECT_EQ(QString::number(days[2].scoreAvg) + Days::veille(days[2], days), u"75 · ▼3 vs veille"_s);
    EXPECT_EQ(Days::veille(days[3], days), u" · = veille"_s);
    EXPECT_EQ(Days::veille(days[0], days), QString());  // the first day
    // A missing day before.
    days.erase(days.begin() + 2);
    EXPECT_EQ(Days::veille(days[2], days), QString());
    EXPECT_EQ(sheetOf(days, std::nullopt).journee[0].value, u"75"_s);
}

// The summary's peak and its time come first, the daily aggregate second. The figures differ on
// purpose (72.5 against 81.4 %, 71 against 68.6 °C), so the text reveals its source.
TEST(StatsLumenoDays, PeakLinesFromTheSummaryOfThatDayOnly)
{
    Period p;
    const DailyMetricAggregate day = p.day(0, {.cpuMax = 81.4, .tempMaxC = 68.6});
    const ForensicSummary timed = p.summaryOf(day, {.sampleCount = 40,
                                                    .cpuPeakPercent = 72.5,
                                                    .cpuPeakAt = localDate(2024, 3, 9, 14, 5),
                                                    .tempMaxC = 71,
                                                    .tempMaxAt = localDate(2024, 3, 9, 15, 40)});
    EXPECT_EQ(Days::cpuPeakLine(day, timed), u"73 % · à 14 h 05"_s);
    EXPECT_EQ(Days::tempPeakLine(day, timed), u"71 °C · à 15 h 40"_s);
    // No samples: the aggregate, even with a peak time.
    ForensicSummary empty = timed;
    empty.sampleCount = 0;
    EXPECT_EQ(Days::cpuPeakLine(day, empty), u"81 %"_s);
    EXPECT_EQ(Days::tempPeakLine(day, empty), u"69 °C"_s);
    EXPECT_EQ(Days::cpuPeakLine(day, std::nullopt), u"81 %"_s);
    // No temperature anywhere.
    const DailyMetricAggregate cold = p.day(0, {.cpuMax = 10});
    // A maximum of 0 means no temperature, even with a time attached, and the label then drops its
    // "max".
    ForensicSummary noTemp = p.summaryOf(cold, {.sampleCount = 5, .tempMaxC = 0, .tempMaxAt = p.today});
    EXPECT_EQ(Days::tempPeakLine(cold, noTemp), u"—"_s);
    const Days::Sheet sheet = sheetOf({cold}, std::nullopt, noTemp);
    EXPECT_EQ(sheet.journee[4], (Days::Sheet::Line{u"Température"_s, u"—"_s}));
    EXPECT_EQ(sheetOf({day}, std::nullopt, timed).journee[4].label, u"Température max"_s);

    // Another day's summary is not used.
    EXPECT_TRUE(Days::summaryFor(day, timed));
    EXPECT_FALSE(Days::summaryFor(p.day(1), timed));
    // The summary covers 9 March while 8 March is selected: the peak falls back to that day's own
    // 30 %, and the processes count as unavailable, not as out of retention.
    const Days::Sheet foreign = sheetOf({p.day(1, {.cpuMax = 30}), day}, p.day(1).day, timed);
    EXPECT_EQ(foreign.journee[2].value, u"30 %"_s);
    EXPECT_EQ(foreign.processCase, Days::ProcessCase::unavailable);
}

// Covers the four states of the process block: names, loading, unavailable without a summary, and
// out of retention when the day's summary holds no samples.
TEST(StatsLumenoDays, ProcessBlockAndStability)
{
    Period p;
    const DailyMetricAggregate day = p.day(0, {.scoreAvg = 70});
    ForensicSummary six = p.summaryOf(day, {.sampleCount = 10});
    // Six names for four places, so the last two are dropped. The one with tags must come through
    // unchanged, as plain text.
    six.topProcesses = {"navigateur", "<b>atelier</b>", "compilateur", "indexeur", "cinquième", "sixième"};
    const Days::Sheet named = sheetOf({day}, day.day, six);
    EXPECT_EQ(named.processCase, Days::ProcessCase::names);
    ASSERT_EQ(named.processes.size(), 4u);
    EXPECT_EQ(named.processes[0], (Days::Sheet::Line{u"navigateur"_s, u"la plus vue"_s}));
    EXPECT_EQ(named.processes[1], (Days::Sheet::Line{u"<b>atelier</b>"_s, QString()}));
    EXPECT_EQ(named.processes[3].label, u"indexeur"_s);

    const Days::Sheet loading = sheetOf({day}, day.day, std::nullopt, std::nullopt, true);
    EXPECT_EQ(loading.processCase, Days::ProcessCase::loading);
    EXPECT_EQ(loading.processText, u"Je relis les bruts du jour…"_s);
    EXPECT_EQ(sheetOf({day}, day.day).processText, u"bruts indisponibles pour l'instant"_s);
    const Days::Sheet old = sheetOf({day}, day.day, p.summaryOf(day));
    EXPECT_EQ(old.processCase, Days::ProcessCase::outOfRetention);
    EXPECT_EQ(old.processText, u"bruts hors rétention pour ce jour"_s);

    EXPECT_EQ(sheetOf({day}, day.day).stability, (Days::Sheet::Line{u"Plantages"_s, u"aucun"_s}));
    EXPECT_EQ(sheetOf({day}, day.day, std::nullopt, crashesAt({localDate(2024, 3, 9, 8)})).stability.value, u"1"_s);
    const Days::Sheet sheet = sheetOf({day}, day.day);
    EXPECT_EQ(sheet.title, u"9 mars"_s);
    EXPECT_EQ(sheet.subtitle, u"la fiche du jour · bruts conservés 30 j"_s);
    // Named variables because the input takes addresses. Without any day there is no sheet at all,
    // which is why sheetOf cannot serve here.
    const std::vector<DailyMetricAggregate> none;
    const std::optional<ForensicSummary> noSummary;
    const std::optional<CrashReportReader::Summary> noReading;
    EXPECT_FALSE(Days::sheet({.days = &none, .summary = &noSummary, .stability = &noReading}));
}

// The rules apply in order: load strictly above 40, then at least two crashes, then a score of at
// least 80, else the plain text. So 40.01 wins over five crashes, 40 does not, and a load that is
// not a number fails the first test and leaves the decision to the others.
TEST(StatsLumenoDays, TheReadingAtItsBoundaries)
{
    const QString work = u"Grosse journée de travail — la machine a poussé fort, rien d'anormal si c'était toi."_s;
    const QString unstable = u"Journée agitée côté stabilité — la fiche Processus du coupable mérite un œil."_s;
    const QString fine = u"Belle journée — ton ordinateur a respiré."_s;
    const QString plain = u"Journée ordinaire, sans excès."_s;
    const struct {
        double cpu;
        int crashes;
        std::int64_t score;
        QString reading;
    } cases[] = {
        {40.01, 5, 90, work}, {40, 2, 90, unstable}, {40, 1, 80, fine}, {12, 0, 79, plain}, {kNaN, 0, 85, fine},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Days::reading({.cpuAvg = c.cpu, .scoreAvg = c.score}, c.crashes), c.reading)
            << c.cpu << " " << c.crashes << " " << c.score;
}
