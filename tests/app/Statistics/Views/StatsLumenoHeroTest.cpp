// The first-generation statistics page's hero row: the period score and its ring, the comparison line, the facts,
// the persona's summary with its chip, and the four indicator cards.

#include "Statistics/Views/StatsLumenoHero.h"

#include "LocalTime.h"
#include "V5StatisticsTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Trend = StatisticsViewModel::DeltaTrend;
using StatsLumenoRules::Tier;

namespace {
// A load that is not a number. A day carrying it still counts in the period's total but not among
// the calm days, so one such day alone reads 0 %.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds runs of consecutive days that end on today. Members initialise in declaration order, so
// zone has to stay above today: the Paris zone must be in force when localDate turns its fields
// into an instant. today may be reassigned between calls, because of() reads it afresh.
struct Days {
    ScopedTimeZone zone{"Europe/Paris"};
    Date today = localDate(2024, 3, 9, 14);
    // Days ending on 9 March, oldest first, with their scores and loads.
    std::vector<DailyMetricAggregate> of(std::vector<std::pair<std::int64_t, double>> scoreAndLoad)
    {
        std::vector<DailyMetricAggregate> days;
        const auto n = std::int64_t(scoreAndLoad.size());
        // The last pair lands on today and the first n - 1 days earlier. Seven pairs ending on 9
        // March therefore start on 3 March, the date the voice message is expected to name.
        for (std::int64_t i = 0; i < n; ++i)
            days.push_back(aggregateBefore(today, n - 1 - i,
                                           {.cpuAvg = scoreAndLoad[i].second, .scoreAvg = scoreAndLoad[i].first}));
        return days;
    }
};

std::vector<TopProcessRecord> top(const char* name) { return {{.name = name, .avgCpu = 30}}; }

// The count and the culprits are independent: crashes(1) gives a crash with no program to blame,
// and the message then leaves out its "surtout" part.
CrashReportReader::Summary crashes(int count, std::vector<QString> culprits = {})
{
    CrashReportReader::Summary summary;
    summary.crashCount = count;
    // Equal counts leave nothing but the order to tell culprits apart, so with "atelier" and
    // "autre" the message is expected to name the first one passed.
    for (const QString& app : culprits) summary.culprits.push_back({.app = app, .count = 1});
    return summary;
}
}  // namespace

TEST(StatsLumenoHero, ScoreRingAndHeader)
{
    Days d;
    const struct {
        std::vector<std::pair<std::int64_t, double>> days;
        std::int64_t score;
        const char* color;
    } cases[] = {{{{49, 10}}, 49, "alert"},
                 {{{50, 10}}, 50, "amber"},
                 {{}, 0, "amber"},
                 {{{70, 10}, {71, 10}}, 71, "amber"},
                 {{{40, 10}, {59, 10}}, 50, "amber"}};
    // The score is the mean rounded to the nearest whole, halves upwards: 70 and 71 average 70.5
    // and give 71, 40 and 59 average 49.5 and give 50.
    for (const auto& c : cases) {
        const auto days = d.of(c.days);
        EXPECT_EQ(StatsLumenoHero::periodScore(days), c.score);
        // The colour has to agree with the rounded figure on screen: a mean of 49.5 shows as 50
        // and is amber, while 49 is alert. Without days the score is 0, yet the ring stays amber,
        // so an empty period does not look like a bad one.
        EXPECT_EQ(StatsLumenoHero::ringColor(days), QString::fromLatin1(c.color)) << c.score;
    }
    const struct {
        double width;
        StatsLumenoHero::Ring ring;
    } rings[] = {{1080, {198, 15}}, {1079, {168, 13}}, {819, {104, 10}}};
    // The widths sit on the tier limits, so this also ties the ring sizes to the tiers: 1080 is
    // still wide, 1079 already medium, 819 compact.
    for (const auto& c : rings) EXPECT_EQ(StatsLumenoHero::ring(StatsLumenoRules::tier(c.width)), c.ring) << c.width;
    EXPECT_EQ(StatsLumenoHero::scoreHeader(30), u"SCORE MOYEN — 30 J"_s);
}

TEST(StatsLumenoHero, ScoreDeltaLine)
{
    using Line = StatsLumenoHero::DeltaLine;
    // Without a delta the line is a placeholder that names the period's length. With one, the
    // length plays no part in the expected text. A figure that already begins with an equals sign,
    // spaced or not, must not get a second one: both "=0" and "= 0" end as "= 0".
    const struct {
        std::optional<StatisticsViewModel::KPIDelta> delta;
        int days;
        Line line;
    } cases[] = {
        {std::nullopt, 90, {false, {}, u"inkFaint"_s, u"comparaison dès 90 jours de plus"_s}},
        {StatisticsViewModel::KPIDelta{u"=0"_s, Trend::flat, {}},
         30,
         {true, u"="_s, u"inkFaint"_s, u"= 0 vs période préc."_s}},
        {StatisticsViewModel::KPIDelta{u"+4"_s, Trend::up, {}},
         30,
         {true, u"▲"_s, u"good"_s, u"▲ +4 vs période préc."_s}},
        {StatisticsViewModel::KPIDelta{u"−5"_s, Trend::down, {}},
         30,
         {true, u"▼"_s, u"alert"_s, u"▼ −5 vs période préc."_s}},
        // The mark and its colour follow the verdict, the figure keeps its sign: a change within the margin is "=".
        {StatisticsViewModel::KPIDelta{u"+2"_s, Trend::flat, {}},
         30,
         {true, u"="_s, u"inkFaint"_s, u"= +2 vs période préc."_s}},
        {StatisticsViewModel::KPIDelta{u"−2"_s, Trend::flat, {}},
         30,
         {true, u"="_s, u"inkFaint"_s, u"= −2 vs période préc."_s}},
        {StatisticsViewModel::KPIDelta{u"−3°"_s, Trend::up, {}},
         30,
         {true, u"▲"_s, u"good"_s, u"▲ −3° vs période préc."_s}},
        {StatisticsViewModel::KPIDelta{u"+5"_s, Trend::down, {}},
         30,
         {true, u"▼"_s, u"alert"_s, u"▼ +5 vs période préc."_s}},
        {StatisticsViewModel::KPIDelta{u"= 0"_s, Trend::flat, {}},
         30,
         {true, u"="_s, u"inkFaint"_s, u"= 0 vs période préc."_s}},
    };
    for (const auto& c : cases) EXPECT_EQ(StatsLumenoHero::scoreDeltaLine(c.delta, c.days), c.line);
}

TEST(StatsLumenoHero, ScoreDeltaFromTheModelNeverAgainstAnEmptyPeriod)
{
    StatisticsFixture f;
    // Eight to eleven days ago falls wholly in the previous period and leaves the current one
    // empty.
    std::vector<DailyMetricAggregate> previousOnly;
    for (int ago = 8; ago < 12; ++ago) previousOnly.push_back(aggregateBefore(f.today, ago, {.scoreAvg = 80}));
    f.model.partition(previousOnly);
    // Checks the premise: the earlier days did reach the previous period, so the missing
    // comparison below can only come from the empty current one. An average of no days set against
    // 80 would otherwise read as a collapse.
    EXPECT_FALSE(f.model.previousMonth().empty());
    EXPECT_EQ(StatsLumenoHero::scoreDeltaLine(StatsLumenoHero::scoreDelta(f.model), 7).text,
              u"comparaison dès 7 jours de plus"_s);
    // One measured day in the current period is enough for a comparison. Its 80 equals the earlier
    // average, hence a change of 0.
    previousOnly.push_back(aggregateBefore(f.today, 1, {.scoreAvg = 80}));
    f.model.partition(previousOnly);
    EXPECT_EQ(StatsLumenoHero::scoreDeltaLine(StatsLumenoHero::scoreDelta(f.model), 7).text, u"= 0 vs période préc."_s);
}

TEST(StatsLumenoHero, FactsOfThePeriod)
{
    Days d;
    // A best and a worst day mean something only from two days on, so none or one gives an empty
    // list. The coverage fact has a text in both cases.
    EXPECT_TRUE(StatsLumenoHero::landmarks({}).empty());
    EXPECT_EQ(StatsLumenoHero::coverage({}).value, u"0 jour · 0 mesures"_s);
    const auto one = d.of({{80, 10}});
    EXPECT_TRUE(StatsLumenoHero::landmarks(one).empty());
    // The days come without an explicit sample count, so the expected figure is taken from
    // measureCount rather than written out.
    EXPECT_EQ(StatsLumenoHero::coverage(one).value,
              u"1 jour · "_s + StatsLumenoRules::measureCount(one) + u" mesures"_s);

    const auto two = d.of({{80, 10}, {60, 10}});
    const std::vector<StatsLumenoHero::Fact> facts = StatsLumenoHero::landmarks(two);
    // Fatal on purpose: the next lines index the vector and would read past its end if a fact were
    // missing.
    ASSERT_EQ(facts.size(), 2u);
    EXPECT_EQ(facts[0], (StatsLumenoHero::Fact{u"Meilleur jour"_s, u"good"_s, u"8 mars · 80"_s}));
    EXPECT_EQ(facts[1], (StatsLumenoHero::Fact{u"Le plus rude"_s, u"alert"_s, u"9 mars · 60"_s}));
    EXPECT_TRUE(StatsLumenoHero::coverage(two).value.startsWith(u"2 jours · "_s));

    // Equal scores: the oldest day both times, the first of March written plainly.
    Days march;
    march.today = localDate(2024, 3, 2, 12);
    const std::vector<StatsLumenoHero::Fact> equal = StatsLumenoHero::landmarks(march.of({{70, 10}, {70, 10}}));
    ASSERT_EQ(equal.size(), 2u);
    EXPECT_EQ(equal[0].value, u"1 mars · 70"_s);
    EXPECT_EQ(equal[1].value, u"1 mars · 70"_s);

    std::vector<DailyMetricAggregate> many = d.of({{80, 10}, {80, 10}});
    // The counts are summed before they are formatted: 123000 + 456 = 123456, shown as 123 and 456
    // with a separator between them.
    many[0].sampleCount = 123'000;
    many[1].sampleCount = 456;
    const QString value = StatsLumenoHero::coverage(many).value;
    // Only the two ends are compared, so the test does not depend on which space the locale puts
    // between the groups. The inequality after it then proves that some separator is there.
    EXPECT_TRUE(value.startsWith(u"2 jours · 123"_s) && value.endsWith(u"456 mesures"_s)) << value.toStdString();
    EXPECT_NE(value, u"2 jours · 123456 mesures"_s);
}

TEST(StatsLumenoHero, VoiceMessage)
{
    Days d;
    const std::vector<TopProcessRecord> none;
    const std::optional<CrashReportReader::Summary> unread;
    // The percentage is the share of calm days, and the loads decide it: 10 counts as calm, 50 and
    // 80 do not. Four of seven is 57.1, shown as 57 %, and one of two is 50 %. The program's
    // sentence depends on the number of days: with several it is tied to the worst day, with one
    // it stands alone. Reports not read and zero crashes both leave the crash sentence out.
    const struct {
        std::vector<DailyMetricAggregate> days;
        std::vector<TopProcessRecord> top;
        std::optional<CrashReportReader::Summary> stability;
        QString text;
    } cases[] = {
        {{},
         top("navigateur"),
         crashes(2, {u"atelier"_s}),
         u"Premier jour d'écoute. **J'apprends le rythme de ton ordinateur** — l'histoire commence ce soir, les "
         u"comparaisons dans quelques jours."_s},
        // The week of the first example: four calm days of seven, the worst on 3 March.
        {d.of({{42, 10}, {80, 10}, {85, 10}, {90, 10}, {70, 50}, {75, 50}, {60, 80}}), top("navigateur"),
         crashes(2, {u"atelier"_s, u"autre"_s}),
         u"Sur la période, ton ordinateur a passé **57 % du temps tranquille**. Le 3 mars a été le plus rude (score "
         u"42) — **navigateur** y est pour beaucoup. 2 plantages sur la période, surtout **atelier**."_s},
        // The second example: one calm day.
        {d.of({{80, 10}}), top("navigateur"), crashes(0),
         u"Sur la période, ton ordinateur a passé **100 % du temps tranquille**. **navigateur** fait le gros du "
         u"travail."_s},
        {d.of({{80, 10}}), none, unread, u"Sur la période, ton ordinateur a passé **100 % du temps tranquille**."_s},
        {d.of({{80, 10}, {60, 50}}), none, crashes(1),
         u"Sur la période, ton ordinateur a passé **50 % du temps tranquille**. Le 9 mars a été le plus rude (score "
         u"60). 1 plantage sur la période."_s},
        {d.of({{80, kNaN}}), none, unread, u"Sur la période, ton ordinateur a passé **0 % du temps tranquille**."_s},
        // A name holding markers counts like the rest of the text.
        {d.of({{80, 10}}), top("a**b"), unread,
         u"Sur la période, ton ordinateur a passé **100 % du temps tranquille**. **a**b** fait le gros du "
         u"travail."_s},
    };
    // The inputs are pointers into the case, which outlives the call. A const reference in the
    // loop keeps them pointing at the table itself.
    for (const auto& c : cases)
        EXPECT_EQ(StatsLumenoHero::voiceMessage({.days = &c.days, .topProcesses = &c.top, .stability = &c.stability}),
                  c.text);
    // The chip follows the same rule as the worst-day sentence: it needs at least two days, since
    // a lone day has nothing to be worse than.
    EXPECT_FALSE(StatsLumenoHero::showsWorstDayChip({}));
    EXPECT_FALSE(StatsLumenoHero::showsWorstDayChip(d.of({{80, 10}})));
    EXPECT_TRUE(StatsLumenoHero::showsWorstDayChip(d.of({{80, 10}, {70, 10}})));
}

TEST(StatsLumenoHero, IndicatorCards)
{
    // tempDelta is left unset although a temperature is present, which is the state after a
    // previous period without readings. The memory delta pairs a positive figure with a downward
    // verdict.
    StatsLumenoHero::KpiInputs in{.memValue = u"57"_s,
                                  .memDelta = StatisticsViewModel::KPIDelta{u"+5"_s, Trend::down, u"avant : 52 %"_s},
                                  .hasTemp = true,
                                  .tempValue = u"48"_s,
                                  .tempSub = u"max atteint : 71 °C"_s,
                                  .diskValue = u"120"_s,
                                  .crashValue = u"1"_s,
                                  .crashSub = u"0 redémarrage forcé"_s,
                                  .crashCount = 1};
    auto cards = StatsLumenoHero::kpiCards(in);
    EXPECT_EQ(cards[0].label, u"MÉMOIRE OCCUPÉE"_s);
    ASSERT_TRUE(cards[0].delta);
    // A rise of memory is bad: the mark and its colour say so, the figure keeps its sign.
    EXPECT_EQ(cards[0].delta->text, u"▼ +5 vs période préc."_s);
    EXPECT_EQ(cards[0].delta->color, u"alert"_s);
    EXPECT_EQ(cards[0].was, u"avant : 52 %"_s);
    // Only the previous period lacks temperatures: the unit and the peak caption stay.
    EXPECT_EQ(cards[1].label, u"TEMPÉRATURE"_s);
    EXPECT_EQ(cards[1].unit, u"°C"_s);
    EXPECT_FALSE(cards[1].delta);
    EXPECT_EQ(cards[1].caption, u"max atteint : 71 °C"_s);
    EXPECT_EQ(cards[2].caption, u"mesuré en direct"_s);
    EXPECT_EQ(cards[3].label, u"STABILITÉ"_s);
    EXPECT_EQ(cards[3].unit, u"plantage"_s);
    EXPECT_FALSE(cards[3].delta);

    // Zero and an unknown count take the plural, like two. The singular above belongs to a count
    // of exactly one.
    for (const std::optional<int> count : {std::optional<int>(0), std::optional<int>(2), std::optional<int>()}) {
        in.crashCount = count;
        EXPECT_EQ(StatsLumenoHero::kpiCards(in)[3].unit, u"plantages"_s);
    }
    // tempSub still holds the old peak here, so the caption shows that hasTemp decides: without it
    // the unit goes and the peak text is replaced, whatever the other fields contain.
    in.hasTemp = false;
    in.tempValue = u"—"_s;
    cards = StatsLumenoHero::kpiCards(in);
    EXPECT_EQ(cards[1].value, u"—"_s);
    EXPECT_EQ(cards[1].unit, QString());
    EXPECT_EQ(cards[1].caption, u"non mesurée — jamais inventée"_s);
}

TEST(StatsLumenoHero, IndicatorCardsOfAnEmptyPeriodAfterAMeasuredOne)
{
    // Memory, score and temperature were measured in the previous period only. The cards built
    // from the model must show dashes and no change, not a fall from 50 or 45 to nothing.
    StatisticsFixture f;
    std::vector<DailyMetricAggregate> previous;
    for (int ago = 8; ago < 12; ++ago)
        previous.push_back(aggregateBefore(f.today, ago, {.ramAvg = 50, .scoreAvg = 80, .tempAvgC = 45}));
    f.model.partition(previous);
    const auto cards = StatsLumenoHero::kpiCards(StatsLumenoHero::KpiInputs::of(f.model));
    EXPECT_EQ(cards[0].value, u"—"_s);
    EXPECT_FALSE(cards[0].delta);
    EXPECT_EQ(cards[0].caption, u"moyenne de la période"_s);
    EXPECT_EQ(cards[1].value, u"—"_s);
    EXPECT_FALSE(cards[1].delta);
    EXPECT_EQ(cards[3].value, u"—"_s);  // reports not read
    EXPECT_EQ(cards[3].caption, u"lecture des rapports…"_s);
    EXPECT_FALSE(cards[3].delta);
}
