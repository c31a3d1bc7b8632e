#include "Design/V5/V5DateFR.h"
#include "Design/V5/V5Motion.h"
#include "Design/V5/V5Type.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <ctime>

TEST(V5Type, ScaleSizesAndWeights)
{
    struct Row {
        QFont font;
        int pixels;
        QFont::Weight weight;
    };
    const Row rows[] = {
        {V5Type::title(), 20, QFont::DemiBold}, {V5Type::headline(), 15, QFont::DemiBold},
        {V5Type::body(), 13, QFont::Normal},    {V5Type::bodyStrong(), 13, QFont::Medium},
        {V5Type::callout(), 13, QFont::Normal}, {V5Type::label(), 12, QFont::DemiBold},
        {V5Type::mono(), 13, QFont::Normal},    {V5Type::metricSmall(), 17, QFont::Medium},
        {V5Type::unit(), 13, QFont::Medium},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.font.pixelSize(), row.pixels) << row.font.toString().toStdString();
        EXPECT_EQ(row.font.weight(), row.weight) << row.font.toString().toStdString();
    }
    EXPECT_EQ(V5Type::title().family(), QStringLiteral("Lato"));
    EXPECT_EQ(V5Type::mono().styleHint(), QFont::TypeWriter);
}

TEST(V5Type, MetricSizesAndTheirRawValues)
{
    const double sizes[] = {12, 17, 24, 34, 46, 88, 72, 20};
    ASSERT_EQ(V5Type::kAllMetrics.size(), std::size(sizes));
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(V5Type::size(V5Type::kAllMetrics[i]), sizes[i]);
        EXPECT_EQ(V5Type::metricFromSize(sizes[i]), V5Type::kAllMetrics[i]);
        EXPECT_EQ(V5Type::metric(V5Type::kAllMetrics[i], QFont::Bold).pixelSize(), int(sizes[i]));
    }
    EXPECT_EQ(V5Type::metric(V5Type::Metric::card, QFont::Medium).pixelSize(), 34);
    EXPECT_EQ(V5Type::metric(V5Type::Metric::card, QFont::Medium).weight(), QFont::Medium);
    for (const double other : {0.0, 12.5, 18.0, 36.0, -12.0}) EXPECT_EQ(V5Type::metricFromSize(other), std::nullopt);
}

TEST(V5Type, HudStepsAndTheirWeights)
{
    using V5Type::Hud;
    const std::pair<Hud, int> steps[] = {{Hud::pt10, 10}, {Hud::pt11, 11}, {Hud::pt12, 12}, {Hud::pt13, 13},
                                         {Hud::pt14, 14}, {Hud::pt15, 15}, {Hud::pt16, 16}, {Hud::pt17, 17},
                                         {Hud::pt19, 19}, {Hud::pt20, 20}};
    for (const auto& [step, pixels] : steps) EXPECT_EQ(V5Type::hud(step, QFont::Normal).pixelSize(), pixels);
    for (const QFont::Weight thin : {QFont::Light, QFont::Thin, QFont::ExtraLight})
        EXPECT_EQ(V5Type::hud(Hud::pt14, thin).weight(), QFont::Normal);
    EXPECT_EQ(V5Type::hud(Hud::pt14, QFont::DemiBold).weight(), QFont::DemiBold);
    EXPECT_EQ(V5Type::hud(Hud::pt14, QFont::Black).weight(), QFont::Black);
}

TEST(V5LabelStyle, CapitalisedTrackedLabelInThreeColours)
{
    const V5LabelStyle plain = v5Label();
    EXPECT_EQ(plain.font.pixelSize(), 12);
    EXPECT_EQ(plain.font.weight(), QFont::DemiBold);
    EXPECT_EQ(plain.font.capitalization(), QFont::AllUppercase);
    EXPECT_EQ(plain.font.letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_NEAR(plain.font.letterSpacing(), 1.1, 1.0 / 64);  // QFont keeps 1/64 pixel steps
    EXPECT_EQ(plain.colour, V5Color::dyn(0x5E636C, 0xB0B5BF));
    // The overview amber becomes 0xA36300 on the light surface and stays as it is on the dark one.
    EXPECT_EQ(v5Label(V5Tone{0xDD8A13, 0xF3A627}).colour, V5Color::dyn(0xA36300, 0xF3A627));
    EXPECT_EQ(v5LabelOnMatter().colour, V5Color::dyn(0x15171A, 0.72, 0xF5F5F1, 0.72));
}

TEST(V5Motion, EntranceDelaysAreStaggeredUpToTheEighthView)
{
    EXPECT_DOUBLE_EQ(V5Motion::entranceDelaySeconds(0), 0.0);
    EXPECT_NEAR(V5Motion::entranceDelaySeconds(3), 0.114, 1e-12);
    EXPECT_NEAR(V5Motion::entranceDelaySeconds(7), 0.266, 1e-12);
    EXPECT_NEAR(V5Motion::entranceDelaySeconds(12), 0.266, 1e-12);
    EXPECT_DOUBLE_EQ(V5Motion::entranceDelaySeconds(-2), 0.0);
    // The curves end where a cubic from (0,0) to (1,1) must, and rise quickly like an ease-out.
    const QEasingCurve entrance = V5Motion::easing(V5Motion::kEntrance);
    EXPECT_NEAR(entrance.valueForProgress(1.0), 1.0, 1e-9);
    EXPECT_GT(entrance.valueForProgress(0.3), 0.7);
}

namespace {
struct DateCase {
    const char* name;
    int year, month, day, hour, minute;
    const char16_t* pattern;
    const char16_t* text;
};
constexpr DateCase kDateCases[] = {
    {"first_of_march", 2026, 3, 1, 12, 0, u"d MMMM", u"1er mars"},
    {"eleventh_is_not_first", 2026, 3, 11, 12, 0, u"d MMMM", u"11 mars"},
    {"twenty_first_is_not_first", 2026, 3, 21, 12, 0, u"d MMMM", u"21 mars"},
    {"first_with_year", 2026, 2, 1, 9, 5, u"d MMMM yyyy", u"1er février 2026"},
    {"first_with_time", 2026, 8, 1, 9, 5, u"d MMMM, HH:mm", u"1er août, 09:05"},
    {"standalone_month_unchanged", 2026, 3, 1, 12, 0, u"LLLL yyyy", u"mars 2026"},
    {"two_digit_day_unchanged", 2026, 3, 1, 12, 0, u"dd MMMM", u"01 mars"},
    {"quoted_text", 2026, 12, 24, 18, 30, u"d MMMM 'à' HH'h'mm", u"24 décembre à 18h30"},
};
class FrenchDate : public testing::TestWithParam<DateCase> {};
TEST_P(FrenchDate, TextWithTheFirstAsOrdinal)
{
    const DateCase& c = GetParam();
    const QDateTime at(QDate(c.year, c.month, c.day), QTime(c.hour, c.minute), QTimeZone::systemTimeZone());
    EXPECT_EQ(V5DateFR::string(at, QStringView(c.pattern)), QString::fromUtf16(c.text));
    // The plain form differs only by the first of a month.
    QString plain = QString::fromUtf16(c.text);
    if (plain.startsWith(QStringLiteral("1er"))) plain.remove(1, 2);
    EXPECT_EQ(V5DateFR::plainString(at, QStringView(c.pattern)), plain);
}
INSTANTIATE_TEST_SUITE_P(V5DateFR, FrenchDate, testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5DateFRPlain, TheFirstStaysADigit)
{
    const auto at = [](int month, int day) {
        return QDateTime(QDate(2026, month, day), QTime(12, 0), QTimeZone::systemTimeZone());
    };
    EXPECT_EQ(V5DateFR::plainString(at(3, 1), u"d MMM"), QStringLiteral("1 mars"));
    EXPECT_EQ(V5DateFR::plainString(at(1, 12), u"d MMM"), QStringLiteral("12 janv."));
    EXPECT_EQ(V5DateFR::plainString(at(3, 1), u"d MMMM yyyy"), QStringLiteral("1 mars 2026"));
}
}  // namespace

TEST(V5DateFRZone, DayIsTakenInLocalTime)
{
    // 23:30 UTC on the last day of February is already the first of March in Paris.
    qputenv("TZ", "Europe/Paris");
    tzset();
    const QDateTime utc(QDate(2026, 2, 28), QTime(23, 30), QTimeZone::utc());
    EXPECT_EQ(V5DateFR::string(utc, u"d MMMM"), QStringLiteral("1er mars"));
    qunsetenv("TZ");
    tzset();
}
