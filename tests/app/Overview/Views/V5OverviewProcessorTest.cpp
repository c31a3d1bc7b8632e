// The processor card's rules: verdict, reading, mean and ceiling of the last hour, the series reduced to 96 bucket
// means, the hovered point, the chart's geometry and marks, the hour-and-minute texts, and the curve that never
// leaves the band of two neighbouring points.

#include "Overview/Views/V5OverviewProcessor.h"

#include "V5OverviewTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;
using namespace V5OverviewProcessor;

namespace {

const Date kStart = Date::fromUnix(1'700'000'000);  // 2023-11-14 22:13:20 UTC

// Fills only the timestamp and the overall load; the other metrics keep their defaults, as the
// rules tested here read nothing else.
SystemMetrics sample(double percent, Date when = kStart)
{
    SystemMetrics m;
    m.timestamp = when;
    m.cpu.overallPercent = percent;
    return m;
}

// Sample i taken 2 s after sample i - 1, its load i percent.
std::vector<SystemMetrics> ramp(std::size_t n)
{
    // Because a sample's load equals its index, a bucket mean tells which samples went into it.
    // Loads pass 100 in long ramps, which is fine here: the means are not clamped.
    std::vector<SystemMetrics> history;
    for (std::size_t i = 0; i < n; ++i)
        history.push_back(sample(double(i), Date(kStart.secondsSinceReference() + 2.0 * double(i))));
    return history;
}

// Repeats the arithmetic of ramp() term for term, so the dates can be compared for exact equality
// rather than within a tolerance.
Date dateOf(std::size_t sampleIndex) { return Date(kStart.secondsSinceReference() + 2.0 * double(sampleIndex)); }

// ---- Card figures ----------------------------------------------------------------------------------------------

TEST(OverviewProcessor, VerdictAndReadingOfTheLatestSample)
{
    struct Case {
        std::optional<double> percent;
        std::optional<QString> verdict;
        V5Reading reading;
    };
    // The verdict is taken from the raw load and the reading from the rounded one, so they may
    // seem to disagree at a boundary: 39.9 reads 40 % but is still "Confortable", and 74.9 reads
    // 75 % but is still "Actif". The bounds 40 and 75 belong to the higher verdict.
    const Case cases[] = {
        {std::nullopt, std::nullopt, V5Reading::unknown(u"Mesure indisponible"_s)},
        {39.9, u"Confortable"_s, V5Reading::measured(u"40"_s, u"%"_s)},
        {40, u"Actif"_s, V5Reading::measured(u"40"_s, u"%"_s)},
        {74.9, u"Actif"_s, V5Reading::measured(u"75"_s, u"%"_s)},
        {75, u"Sous charge"_s, V5Reading::measured(u"75"_s, u"%"_s)},
        {37.5, u"Confortable"_s, V5Reading::measured(u"38"_s, u"%"_s)},
        {0.4, u"Confortable"_s, V5Reading::measured(u"0"_s, u"%"_s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent ? std::to_string(*c.percent) : "no sample");
        std::optional<SystemMetrics> latest;
        // Left empty for the first row, which stands for a page that has received no sample yet.
        if (c.percent) latest = sample(*c.percent);
        EXPECT_EQ(cpuVerdict(latest), c.verdict);
        EXPECT_EQ(cpuReading(latest), c.reading);
    }
}

TEST(OverviewProcessor, AverageNeedsTwoSamples)
{
    EXPECT_FALSE(cpuAverage({}).has_value());
    EXPECT_FALSE(cpuAverage({sample(50)}).has_value());
    // Two samples are enough: (20 + 55) / 2 = 37.5. The mean stays unrounded, and averageText()
    // rounds it to 38 for display.
    ASSERT_TRUE(cpuAverage({sample(20), sample(55)}).has_value());
    EXPECT_DOUBLE_EQ(*cpuAverage({sample(20), sample(55)}), 37.5);
    EXPECT_EQ(averageText(37.5), u"moyenne 38 % sur l\u2019heure"_s);
    EXPECT_EQ(averageText(0.4), u"moyenne 0 % sur l\u2019heure"_s);
}

TEST(OverviewProcessor, CeilingFromTheRawHistory)
{
    struct Case {
        const char* name;
        std::vector<SystemMetrics> history;
        double ceiling;
    };
    // The ceiling is the highest load plus 8 %, but never less than 100. A peak of 95 gives 95 ×
    // 1.08 = 102.6; a peak of 90 gives 97.2, which is raised to 100. The empty history also falls
    // back to 100.
    const Case cases[] = {
        {"empty", {}, 100},
        {"top_95", {sample(10), sample(95), sample(40)}, 102.6},
        {"top_90", {sample(90), sample(12)}, 100},
        {"above_100", {sample(150)}, 162},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(cpuChartCeiling(c.history), c.ceiling);
    }
    // A spike that bucketing would smooth away still sets the scale.
    std::vector<SystemMetrics> spiky = ramp(1'800);
    for (SystemMetrics& m : spiky) m.cpu.overallPercent = 10;
    // With 1,800 samples this one shares its bucket with 18 others at 10, whose mean is (99 + 180)
    // / 19, about 14.7. A ceiling worked out from the bucket means would stay at 100 and the raw
    // peak would be lost.
    spiky[1'000].cpu.overallPercent = 99;
    EXPECT_DOUBLE_EQ(cpuChartCeiling(spiky), 99 * 1.08);
    // The marks take no ceiling: they stay at 0, 50 and 100 even when the scale is raised above
    // 100.
    EXPECT_EQ(valueMarks(), (QList<double>{0, 50, 100}));
}

// ---- Series ----------------------------------------------------------------------------------------------------

TEST(OverviewProcessor, UpTo96SamplesEachIsAPoint)
{
    EXPECT_TRUE(smoothedCPU({}).isEmpty());
    const QList<CpuPoint> one = smoothedCPU(ramp(1));
    EXPECT_EQ(one, (QList<CpuPoint>{{dateOf(0), 0}}));
    // 96 is the last size that passes through unreduced, so each point keeps the exact date and
    // load of its sample.
    const QList<CpuPoint> points = smoothedCPU(ramp(96));
    ASSERT_EQ(points.size(), 96);
    for (qsizetype i = 0; i < 96; ++i) EXPECT_EQ(points[i], (CpuPoint{dateOf(std::size_t(i)), double(i)}));
}

TEST(OverviewProcessor, AboveThemNinetySixBucketMeans)
{
    struct Bucket {
        std::size_t samples;
        int index;
        // On a ramp this is the middle between the first and last index of the bucket, for example
        // (18 + 36) / 2 = 27.
        double mean;
        // Index of the sample whose date the point takes: the bucket's first index plus half its
        // count, rounded down. Samples 0 to 17 give 0 + 18 / 2 = 9; samples 114 and 115 give 114 +
        // 1 = 115.
        std::size_t datedBy;
    };
    const Bucket cases[] = {
        {97, 0, 0, 0},              // step 97 / 96: one sample each at first
        {97, 95, 95.5, 96},         // the last averages samples 95 and 96
        {1'800, 0, 8.5, 9},         // samples 0 to 17
        {1'800, 1, 27, 27},         // samples 18 to 36
        {1'800, 95, 1'790, 1'790},  // samples 1,781 to 1,799
        // 208 / 96 × 54 lands just under 117 in doubles: bucket 53 ends before sample 116, which opens bucket 54.
        {208, 53, 114.5, 115},
        {208, 54, 117, 117},
    };
    for (const Bucket& c : cases) {
        SCOPED_TRACE(std::to_string(c.samples) + " samples, bucket " + std::to_string(c.index));
        const QList<CpuPoint> points = smoothedCPU(ramp(c.samples));
        // Must hold before the indexing below, which would otherwise read past the end for bucket
        // 95.
        ASSERT_EQ(points.size(), 96);
        EXPECT_DOUBLE_EQ(points[c.index].value, c.mean);
        EXPECT_EQ(points[c.index].date, dateOf(c.datedBy));
    }
    // Sizes around the awkward steps: just over one sample per bucket, just under two, the
    // rounding case above, an hour of samples 2 s apart with one missing and complete, and a
    // longer history. The strict comparison fails if two buckets take the same sample's date.
    for (const std::size_t n : {97u, 191u, 208u, 1'799u, 1'800u, 5'000u}) {
        const QList<CpuPoint> points = smoothedCPU(ramp(n));
        ASSERT_EQ(points.size(), 96) << n;
        for (qsizetype i = 1; i < points.size(); ++i) EXPECT_LT(points[i - 1].date, points[i].date) << n;
    }
}

TEST(OverviewProcessor, HoveredPointIsTheNearestAndTheEarlierOnATie)
{
    const QList<CpuPoint> series{{Date(0), 10}, {Date(60), 20}, {Date(120), 30}};
    struct Case {
        std::optional<Date> survol;
        std::optional<CpuPoint> point;
    };
    // Dates outside the series fall back to its first or last point instead of giving nothing.
    // Both 30 and 90 lie halfway between two points: 30 goes to the point at 0 and 90 to the one
    // at 60.
    const Case cases[] = {
        {std::nullopt, std::nullopt}, {Date(-500), series[0]}, {Date(29.9), series[0]},
        {Date(30), series[0]},  // halfway: the earlier
        {Date(30.1), series[1]},      {Date(90), series[1]},   {Date(10'000), series[2]},
    };
    for (const Case& c : cases) EXPECT_EQ(pointSurvole(series, c.survol), c.point);
    // An empty series has no nearest point, even when a date is hovered.
    EXPECT_FALSE(pointSurvole({}, Date(0)).has_value());
}

// ---- Geometry --------------------------------------------------------------------------------------------------

const LabelMetrics kLabels{.valueWidth = 24, .height = 15};

TEST(OverviewProcessorChart, PlotLeavesRoomForTheLabels)
{
    const ChartGeometry g({400, 130}, 100, kStart, Date(kStart.secondsSinceReference() + 3'540), kLabels);
    // The plot is 370 wide and 101.5 high, from y = 7.5 down to 109. The 7.5 at the top is half a
    // label's height, and the 6 is the gap between the plot and the labels on the right and below.
    EXPECT_EQ(g.plot(), QRectF(0, 7.5, 400 - 24 - 6, 130 - 15 - 6 - 7.5));
    // Screen y grows downwards, so zero load sits at the larger y.
    EXPECT_DOUBLE_EQ(g.yFor(0), g.plot().bottom());
    EXPECT_DOUBLE_EQ(g.yFor(100), g.plot().top());
    EXPECT_DOUBLE_EQ(g.xFor(kStart), 0);
    EXPECT_DOUBLE_EQ(g.xFor(g.domainEnd()), g.plot().right());

    // A raised ceiling keeps 100 inside the plot.
    const ChartGeometry raised({400, 130}, 162, kStart, g.domainEnd(), kLabels);
    // With a ceiling of 162, a load of 100 lands at about 109 - 101.5 × 100 / 162 = 46.3, well
    // below the top at 7.5.
    EXPECT_GT(raised.yFor(100), raised.plot().top());
}

TEST(OverviewProcessorChart, PositionToDateAndBack)
{
    const ChartGeometry g({400, 130}, 100, kStart, Date(kStart.secondsSinceReference() + 3'540), kLabels);
    // Both edges, 0 and 370, count as inside the plot. The tolerance absorbs the rounding of a
    // position turned into seconds and back.
    for (const double x : {0.0, 0.5, 123.25, 369.9, 370.0}) {
        const std::optional<Date> date = g.dateAt({x, 60});
        ASSERT_TRUE(date.has_value()) << x;
        EXPECT_NEAR(g.xFor(*date), x, 1e-6);
    }
    struct Outside {
        const char* name;
        QPointF at;
    };
    // Each point misses the plot, which spans x 0 to 370 and y 7.5 to 109: 380 is among the value
    // labels, 120 among the time labels, and 7.4 is just above the top.
    const Outside outside[] = {
        {"left", {-0.1, 60}},  {"value_labels", {380, 60}}, {"time_labels", {100, 120}},
        {"above", {100, 7.4}}, {"far", {1'000, 1'000}},
    };
    for (const Outside& o : outside) EXPECT_FALSE(g.dateAt(o.at).has_value()) << o.name;
}

TEST(OverviewProcessorChart, OneInstantSitsInTheMiddle)
{
    // Start and end are equal, so mapping dates on the bare interval would divide by zero. The
    // domain is widened to 120 s around the instant, which puts it at x = 185.
    const ChartGeometry g({400, 130}, 100, kStart, kStart, kLabels);
    EXPECT_DOUBLE_EQ(g.xFor(kStart), g.plot().center().x());
    EXPECT_EQ(g.domainEnd().secondsSinceReference() - g.domainStart().secondsSinceReference(), 120);
}

TEST(OverviewProcessorChart, AboutFourTimeMarksOnRoundMinutes)
{
    const QTimeZone utc = QTimeZone::utc();
    const QLocale french(QLocale::French, QLocale::France);
    // 22:13:20 to 23:12:20 UTC: quarters of an hour.
    const Date end(kStart.secondsSinceReference() + 3'540);
    QStringList labels;
    // The 59 minutes hold four quarters of an hour; the first mark is the first round time after
    // the start, not the start itself.
    for (const Date mark : timeMarks(kStart, end, utc)) labels << timeLabel(mark, french, utc);
    EXPECT_EQ(labels, (QStringList{u"22:15"_s, u"22:30"_s, u"22:45"_s, u"23:00"_s}));

    // Two minutes: every minute.
    labels.clear();
    // The span runs from 22:13:20 to 22:15:20, so only two whole minutes fall inside it.
    for (const Date mark : timeMarks(kStart, Date(kStart.secondsSinceReference() + 120), utc))
        labels << timeLabel(mark, french, utc);
    EXPECT_EQ(labels, (QStringList{u"22:14"_s, u"22:15"_s}));

    // Round in local time, also where the zone is off the hour by 45 minutes.
    const QTimeZone chatham("Pacific/Chatham");
    // Needs the system's time zone data; without that zone the checks below would mean nothing.
    ASSERT_TRUE(chatham.isValid());
    const QList<Date> marks = timeMarks(kStart, end, chatham);
    EXPECT_GE(marks.size(), 3);
    EXPECT_LE(marks.size(), 5);
    // Checks the local labels rather than the instants, as it is the reader's clock that must show
    // round minutes. No mark may fall outside the span, or it would be drawn off the plot.
    for (const Date mark : marks) {
        const QString label = timeLabel(mark, french, chatham);
        EXPECT_TRUE(label.endsWith(u"00"_s) || label.endsWith(u"15"_s) || label.endsWith(u"30"_s) ||
                    label.endsWith(u"45"_s))
            << label.toStdString();
        EXPECT_GE(mark, kStart);
        EXPECT_LE(mark, end);
    }
    // A span of no length gives no marks, although the geometry widens such a domain.
    EXPECT_TRUE(timeMarks(kStart, kStart, utc).isEmpty());
}

TEST(OverviewProcessorChart, ReadoutTextInTheUsersLocale)
{
    const QTimeZone utc = QTimeZone::utc();
    const QLocale french(QLocale::French, QLocale::France);
    const Date at = Date::fromUnix(1'699'970'700);  // 2023-11-14 14:05:00 UTC
    EXPECT_EQ(timeLabel(at, french, utc), u"14:05"_s);
    EXPECT_EQ(readoutText({at, 37.5}, french, utc), u"14:05 \u00B7 38 %"_s);
    EXPECT_EQ(readoutText({at, 0.4}, french, utc), u"14:05 \u00B7 0 %"_s);
    EXPECT_EQ(timeLabel(at, QLocale::c(), utc), u"14:05"_s) << "hour and minute, never seconds";
    EXPECT_EQ(timeLabel(at, QLocale(QLocale::German, QLocale::Germany), utc), u"14:05"_s);
    const QString english = readoutText({at, 37.5}, QLocale(QLocale::English, QLocale::UnitedStates), utc);
    // Checks the two parts apart, since the space before PM depends on Qt's locale data.
    EXPECT_TRUE(english.startsWith(u"2:05"_s)) << english.toStdString();
    EXPECT_TRUE(english.contains(u"PM"_s)) << english.toStdString();
}

TEST(OverviewProcessorChart, ReadoutAboveTheDotInsideTheWidth)
{
    const QSizeF size(80, 24);
    struct Case {
        const char* name;
        QPointF dot;
        QPointF corner;
    };
    // The readout is centred on the dot, 200 - 80 / 2 = 160, then held between 0 and 400 - 80 =
    // 320. Its top lies 31 above the dot, by 3, 4 and its own height of 24. Only x is held: the
    // last row gives y = -21.
    const Case cases[] = {
        {"middle", {200, 50}, {160, 50 - 3 - 4 - 24}},
        {"left_edge", {10, 50}, {0, 50 - 3 - 4 - 24}},
        {"right_edge", {395, 10}, {320, 10 - 3 - 4 - 24}},  // may rise above the chart
    };
    for (const Case& c : cases) EXPECT_EQ(readoutPosition(c.dot, size, 400), c.corner) << c.name;
}

// ---- Curve -----------------------------------------------------------------------------------------------------

QPointF at(const CubicSegment& s, double t)
{
    // Bernstein weights of a cubic Bézier: they add up to 1, giving s.from at t = 0 and s.to at t
    // = 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double u = 1 - t;
    return s.from * (u * u * u) + s.control1 * (3 * u * u * t) + s.control2 * (3 * u * t * t) + s.to * (t * t * t);
}

TEST(OverviewProcessorCurve, NeverLeavesTheBandOfTwoNeighbours)
{
    // A fixed seed, so a failing round number can be run again with the same points.
    std::mt19937 random(20'240'615);
    std::uniform_real_distribution<double> load(0, 100);
    // Never zero, so x strictly rises here; repeated instants have their own test below.
    std::uniform_real_distribution<double> gap(0.5, 30);
    for (int round = 0; round < 200; ++round) {
        QList<QPointF> points;
        double x = 0;
        // From 2 points, the fewest that make a piece, to 41.
        const int n = 2 + round % 40;
        // In every third round, two points at 50 alternate with two random ones, which puts flat
        // stretches right next to jumps, where a smooth curve tends to overshoot.
        for (int i = 0; i < n; ++i) {
            // Plateaus and spikes as well as noise.
            const double y = round % 3 == 0 && i % 4 < 2 ? 50.0 : load(random);
            points.append({x, y});
            x += gap(random);
        }
        const QList<CubicSegment> curve = monotoneCurve(points);
        ASSERT_EQ(curve.size(), n - 1);
        for (qsizetype k = 0; k < curve.size(); ++k) {
            // Exact equality: each piece starts on the very point where the one before it ended,
            // so the line has no gaps.
            EXPECT_EQ(curve[k].from, points[k]);
            EXPECT_EQ(curve[k].to, points[k + 1]);
            // The slack of 1e-9 only covers rounding in at(); a real overshoot is far larger.
            const double low = std::min(points[k].y(), points[k + 1].y()) - 1e-9;
            const double high = std::max(points[k].y(), points[k + 1].y()) + 1e-9;
            double lastX = points[k].x();
            for (int step = 1; step <= 64; ++step) {
                const QPointF p = at(curve[k], step / 64.0);
                ASSERT_GE(p.y(), low) << "round " << round << " piece " << k;
                ASSERT_LE(p.y(), high) << "round " << round << " piece " << k;
                // The curve may not turn back in time either, or one instant would show two loads.
                ASSERT_GE(p.x(), lastX - 1e-9);
                lastX = p.x();
            }
        }
    }
}

TEST(OverviewProcessorCurve, FlatStaysFlatAndDegenerateInputsDrawStraight)
{
    // Controls at exactly 40 mean zero slope at the points, so no ripple appears on a constant
    // load.
    for (const CubicSegment& s : monotoneCurve({{0, 40}, {10, 40}, {20, 40}})) {
        EXPECT_EQ(s.control1.y(), 40);
        EXPECT_EQ(s.control2.y(), 40);
    }
    EXPECT_TRUE(monotoneCurve({}).isEmpty());
    EXPECT_TRUE(monotoneCurve({{5, 5}}).isEmpty());
    // A repeated instant: a straight piece, no division by a zero width.
    const QList<CubicSegment> repeated = monotoneCurve({{0, 10}, {10, 20}, {10, 80}, {20, 30}});
    ASSERT_EQ(repeated.size(), 3);
    // Each control sits on its own end, which makes the piece a vertical line from 20 to 80.
    EXPECT_EQ(repeated[1], (CubicSegment{{10, 20}, {10, 20}, {10, 80}, {10, 80}}));
    // The pieces on either side are checked too: the slope at a shared point could carry an
    // infinity or NaN over from the zero-width piece.
    for (const CubicSegment& s : repeated) {
        EXPECT_TRUE(std::isfinite(s.control1.y()));
        EXPECT_TRUE(std::isfinite(s.control2.y()));
    }
}

}  // namespace
