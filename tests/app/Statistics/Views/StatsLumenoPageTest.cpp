// The first-generation statistics page's state over the real model and client: tiers, the period and retention
// readings, the days and their extremes, what the agent's signs of life start, the top-process series, last night's
// fetch with its retries, and the day fetch, on a manual clock.

#include "StatsLumenoTestSupport.h"

#include "LocalDay.h"
#include "Statistics/Views/StatsLumenoVerdict.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace StatsLumenoTest;

TEST(StatsLumenoRules, TiersPeriodsAndCounts)
{
    using StatsLumenoRules::Tier;
    // The lower limits are inclusive, and fractions are not rounded up: 1080 is wide and 1079.5
    // medium, 820 is medium and 819.5 compact.
    const struct {
        double width;
        Tier tier;
    } tiers[] = {{1200, Tier::wide},  {1080, Tier::wide},     {1079.5, Tier::medium},
                 {820, Tier::medium}, {819.5, Tier::compact}, {0, Tier::compact}};
    for (const auto& c : tiers) EXPECT_EQ(StatsLumenoRules::tier(c.width), c.tier) << c.width;

    // Lengths that have no segment, here 14 and 0, fall back to index 1, the 30-day one. The
    // mapping therefore cannot be inverted for them, and periodOfIndex is checked on known
    // lengths.
    const std::pair<int, int> periods[] = {{7, 0}, {30, 1}, {90, 2}, {14, 1}, {0, 1}};
    for (const auto& [days, index] : periods) EXPECT_EQ(StatsLumenoRules::periodIndex(days), index) << days;
    EXPECT_EQ(StatsLumenoRules::periodOfIndex(0), 7);
    EXPECT_EQ(StatsLumenoRules::periodOfIndex(2), 90);

    // French keeps the singular for zero, so the plural starts at two.
    EXPECT_EQ(StatsLumenoRules::dayCount(0), u"0 jour"_s);
    EXPECT_EQ(StatsLumenoRules::dayCount(1), u"1 jour"_s);
    EXPECT_EQ(StatsLumenoRules::dayCount(2), u"2 jours"_s);
}

TEST(StatsLumenoRules, DaysSortedWithTheirEarliestExtremes)
{
    Fixture f;
    StatisticsViewModel::DayMap map;
    // The pairs are days ago and score. Both extremes occur twice, 40 at four and two days ago and
    // 90 at three days ago and today, to settle which day wins a tie.
    const auto days = f.daysBefore({{1, 60}, {4, 40}, {2, 40}, {3, 90}, {0, 90}});
    for (std::size_t i = 0; i < days.size(); ++i) map[std::int64_t(i)] = days[i];  // keys out of day order
    const std::vector<DailyMetricAggregate> sorted = StatsLumenoRules::sortedDays(map);
    ASSERT_EQ(sorted.size(), 5u);
    // A strict comparison also rules out the same day appearing twice.
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_LT(sorted[i - 1].day, sorted[i].day);
    EXPECT_EQ(StatsLumenoRules::worst(sorted)->day, days[1].day);  // 4 days ago, before the other 40
    EXPECT_EQ(StatsLumenoRules::best(sorted)->day, days[3].day);   // 3 days ago, before today's 90
    const std::vector<DailyMetricAggregate> one(sorted.begin(), sorted.begin() + 1);
    EXPECT_EQ(StatsLumenoRules::worst(one), StatsLumenoRules::best(one));
    // Without days there is no extreme and the result is empty, so a caller has to test it before
    // reading the day.
    EXPECT_FALSE(StatsLumenoRules::worst({}));
}

TEST(StatsLumenoRules, MeasuresGroupedTheFrenchWay)
{
    EXPECT_EQ(StatsLumenoRules::measureCount({}), u"0"_s);
    const QString grouped = StatsLumenoRules::measureCount({{.sampleCount = 123'000}, {.sampleCount = 456}});
    // Six digits and one separator. The check is fatal because grouped[3] is read below.
    ASSERT_EQ(grouped.size(), 7);
    EXPECT_TRUE(grouped.startsWith(u"123"_s) && grouped.endsWith(u"456"_s));
    EXPECT_TRUE(grouped[3].isSpace() || grouped[3] == QChar(0x202F) || grouped[3] == QChar(0x00A0));
}

TEST(StatsLumenoRules, NightLabelAndStoryStyledSafely)
{
    ScopedTimeZone paris("Europe/Paris");
    EXPECT_EQ(StatsLumenoRules::windowLabel({localDate(2024, 6, 14, 23), localDate(2024, 6, 15, 8, 30)}),
              u"cette nuit, 23 h 00 → 8 h 30"_s);
    // Twelve samples at an average load of 40 %, the figure the story puts in bold.
    ForensicSummary night = nightWith(12, 40);
    night.ramPeakAt = localDate(2024, 6, 15, 3, 10);
    night.ramPeakPercent = 61;
    EXPECT_EQ(StatsLumenoRules::absenceText(night),
              u"Ton ordinateur a travaillé pendant ton absence — processeur à <b>40 %</b> en moyenne. La mémoire a "
              u"culminé à 61 % à <b>3 h 10</b>."_s);
}

TEST(StatsLumenoPage, RetentionFromTheSettings)
{
    // The setting stores an index into the three lengths, not a number of days: 2 means 90.
    // Numbers out of range are clamped to the nearest end, so -1 gives 7 and 5 gives 90. A missing
    // or non-numeric value gives the default of 30.
    const struct {
        std::optional<nlohmann::json> stored;
        std::int64_t days;
    } cases[] = {{std::nullopt, 30},      {nlohmann::json("deux"), 30}, {nlohmann::json(-1), 7},
                 {nlohmann::json(2), 90}, {nlohmann::json(5), 90},      {nlohmann::json(0), 7}};
    for (const auto& c : cases) {
        // A new fixture for each case, so a stored value cannot leak into the case that expects
        // none.
        Fixture f;
        if (c.stored) f.defaults.setValue(StatsLumenoContent::kHistoryRangeKey, *c.stored);
        StatsLumenoContent page;
        page.setHost(&f.host);
        EXPECT_EQ(page.retentionDays(), c.days);
        EXPECT_TRUE(page.footerText().endsWith(u"rétention "_s + QString::number(c.days) + u" j"_s));
    }
}

TEST(StatsLumenoPage, HeaderAndFootersFollowTheDays)
{
    const struct {
        std::vector<std::pair<int, std::int64_t>> days;
        QString count;
    } cases[] = {{{}, u"0 jour"_s}, {{{0, 80}}, u"1 jour"_s}, {{{0, 80}, {1, 70}}, u"2 jours"_s}};
    // The three lines share one day count with its plural, and the 30 days of retention are the
    // default, as nothing is stored in the settings.
    for (const auto& c : cases) {
        Fixture f;
        std::vector<DailyMetricAggregate> days;
        for (const auto& [ago, score] : c.days) days.push_back(aggregateBefore(f.today, ago, {.scoreAvg = score}));
        f.model.partition(days);
        StatsLumenoContent page;
        page.setHost(&f.host);
        EXPECT_EQ(page.historyLine(), c.count + u" d'historique · 100 % local"_s);
        EXPECT_EQ(page.footerText(), c.count + u" d'historique · rétention 30 j"_s);
        EXPECT_EQ(page.footerBarText(), c.count + u" affichés · rétention 30 j"_s);
        EXPECT_TRUE(page.measuresText().endsWith(u" mesures · 100 % local"_s));
    }
}

TEST(StatsLumenoPage, ReadingModeIsTheApplicationsSetting)
{
    Fixture f;
    StatsLumenoContent page;
    page.setHost(&f.host);
    EXPECT_FALSE(page.expertMode());
    int changes = 0;
    QObject::connect(&page, &StatsLumenoContent::expertModeChanged, [&] { ++changes; });
    page.chooseMode(1);
    EXPECT_EQ(f.defaults.boolValue(StatsLumenoContent::kExpertModeKey), std::optional<bool>(true));
    EXPECT_TRUE(page.expertMode());
    // Written straight to the settings, past the page. The page has to follow and announce it, so
    // it must not rely on a copy taken when its own control was used.
    f.defaults.setBool(StatsLumenoContent::kExpertModeKey, false);  // another page's choice
    EXPECT_FALSE(page.expertMode());
    // One signal for the page's own choice and one for the outside write. A third would mean that
    // chooseMode announces its change twice.
    EXPECT_EQ(changes, 2);
}

TEST(StatsLumenoPage, PeriodChoice)
{
    Fixture f;
    StatsLumenoContent page;
    page.setHost(&f.host);
    f.model.setPeriod(14);  // a length the control has no segment for
    EXPECT_EQ(page.periodIndex(), 1);
    page.setSelDay(f.today);
    // Taken after the day's own request, so the final count tells whether changing the period
    // asked for anything.
    const std::size_t asked = f.asked.size();
    // The control already showed index 1 for 14 days, so the comparison has to be made on lengths:
    // comparing indexes would ignore this choice. A real change also drops the selected day and
    // its pending load.
    page.choosePeriod(1);  // 30: a change from 14
    EXPECT_EQ(f.model.selectedDays(), 30);
    EXPECT_FALSE(page.hasSelDay());
    EXPECT_FALSE(page.dayLoading());
    // The period shown again: the sheet stays and nothing loads.
    page.setSelDay(f.today);
    const int topCalls = f.model.topCalls;
    page.choosePeriod(1);
    EXPECT_TRUE(page.hasSelDay());
    EXPECT_EQ(f.model.topCalls, topCalls);
    // The one extra request belongs to the second setSelDay. Neither call to choosePeriod adds
    // any.
    EXPECT_EQ(f.asked.size(), asked + 1);
}

TEST(StatsLumenoPage, WaitingOnlyWhileNothingShowsAndAResultCanCome)
{
    Fixture f;
    StatsLumenoContent page;
    page.setHost(&f.host);
    page.appear();
    // No agent: nothing readies the page, however long.
    f.advance(60s);
    EXPECT_FALSE(page.daemonReady());
    EXPECT_TRUE(page.showsWaiting());
    // Days the model already holds show without the agent.
    f.model.partition(f.daysBefore({{0, 80}}));
    EXPECT_FALSE(page.showsWaiting());
    // Waiting is worked out from the present state, so losing the days brings it back while no
    // agent has answered.
    f.model.partition({});
    EXPECT_TRUE(page.showsWaiting());

    // The agent answers: the page kicks, the model's load runs out empty, the page shows with zero days.
    ASSERT_TRUE(f.connectAgent());
    // The connection's answer comes through the event loop, which the manual clock does not drive,
    // hence a real wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.daemonReady(); }));
    // Each turn lets the pending answers in, then moves the clock so the model's next attempt
    // falls due. The bound of 20 turns, ten seconds of manual time, keeps a load that never ends
    // from hanging the test, and the assertion after the loop tells the two outcomes apart.
    for (int i = 0; i < 20 && f.model.isLoading(); ++i) {
        ASSERT_TRUE(f.drainAgent());
        f.advance(500ms);
    }
    ASSERT_FALSE(f.model.isLoading());
    EXPECT_FALSE(f.model.hasHistory());
    EXPECT_FALSE(page.showsWaiting());
    EXPECT_EQ(page.dayCountValue(), 0);
}

TEST(StatsLumenoPage, AlreadyConnectedReadiesWhenShown)
{
    Fixture f;
    ASSERT_TRUE(f.connectAgent());
    StatsLumenoContent page;
    page.setHost(&f.host);
    // Receiving the host is not enough, even with the agent connected. appear() looks at the
    // connection and starts the fetches at once, one top-process call and one request for the
    // night, since no new connection signal will come.
    EXPECT_FALSE(page.daemonReady());
    page.appear();
    EXPECT_TRUE(page.daemonReady());
    EXPECT_EQ(f.model.topCalls, 1);
    EXPECT_EQ(f.asked.size(), 1u);
}

TEST(StatsLumenoPage, TopProcessesArrivingInTheSecondWaitEndTheSeries)
{
    Fixture f;
    ASSERT_TRUE(f.connectAgent());
    StatsLumenoContent page;
    page.setHost(&f.host);
    page.kickFetches();
    EXPECT_TRUE(page.topRetryStarted());
    EXPECT_EQ(f.model.topCalls, 1);
    // The first, empty answer has to be consumed before the reply is changed. Otherwise it could
    // already carry the program and the series would end one call early.
    ASSERT_TRUE(f.drainAgent());
    // The second call finds the programs; its answer is published during the wait after it.
    f.service.setBytesReply(AgentSelector::topProcesses,
                            *StrictJson::encode(std::vector<TopProcessRecord>{{.name = "compilateur", .avgCpu = 40}}));
    f.advance(5s);
    EXPECT_EQ(f.model.topCalls, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.model.topProcesses().empty(); }));
    // The end of the second wait finds a filled list, so no third call is made.
    f.advance(5s);
    EXPECT_EQ(f.model.topCalls, 2);
    // The flag stays set after a success, and that is what blocks any later series on this page.
    // Only a series that ends empty clears it.
    EXPECT_TRUE(page.topRetryStarted());
    // Even emptied again later, no series starts while the page lives.
    f.service.setBytesReply(AgentSelector::topProcesses, "[]");
    f.model.loadTopProcesses(30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model.topProcesses().empty(); }));
    // Read after the direct reload, which counts as a call of its own.
    const int calls = f.model.topCalls;
    page.kickFetches();
    f.advance(30s);
    EXPECT_EQ(f.model.topCalls, calls);
}

TEST(StatsLumenoPage, FiveEmptyCallsThenANewSeriesAtTheNextKick)
{
    Fixture f;
    ASSERT_TRUE(f.connectAgent());
    StatsLumenoContent page;
    page.setHost(&f.host);
    page.kickFetches();
    page.kickFetches();  // a second kick in the same refresh starts nothing
    // One call at the kick and one after each of four waits of five seconds make five. The answers
    // are drained before the clock moves, so each wait ends on a settled, empty list.
    for (int wait = 0; wait < 4; ++wait) {
        ASSERT_TRUE(f.drainAgent());
        f.advance(5s);
    }
    EXPECT_EQ(f.model.topCalls, 5);
    // Cleared as soon as the last call is made, which is what lets the next kick begin again at
    // once.
    EXPECT_FALSE(page.topRetryStarted());
    f.advance(20s);
    EXPECT_EQ(f.model.topCalls, 5);
    page.kickFetches();
    EXPECT_EQ(f.model.topCalls, 6);
    EXPECT_TRUE(page.topRetryStarted());
}

TEST(StatsLumenoPage, TheNightFetchedWithItsRetries)
{
    Fixture f;
    f.clock.setWall(localDate(2024, 6, 15, 8, 30));
    StatsLumenoContent page;
    page.setHost(&f.host);
    // Answers are handed out in order, and an empty one stands for a failed attempt: two failures,
    // then a night with five programs.
    f.answers = {std::nullopt, std::nullopt, nightWith(30, 4, {"a", "b", "c", "d", "e"})};
    page.fetchAbsence();
    ASSERT_EQ(f.asked.size(), 1u);
    // The window opens at 23:00 the evening before and closes at the moment of asking, 8:30 here.
    EXPECT_EQ(f.asked[0].start, localDate(2024, 6, 14, 23));
    EXPECT_EQ(f.asked[0].end, localDate(2024, 6, 15, 8, 30));
    EXPECT_TRUE(page.absenceInFlight());
    page.fetchAbsence();  // in flight: nothing
    EXPECT_EQ(f.asked.size(), 1u);
    // Retries are two seconds apart. The failure flag stays down while attempts remain, so the
    // page does not announce a failure it may still recover from.
    f.advance(2s);
    EXPECT_EQ(f.asked.size(), 2u);
    EXPECT_FALSE(page.absenceFailed());
    f.advance(2s);
    ASSERT_EQ(f.asked.size(), 3u);
    EXPECT_EQ(f.asked[2], f.asked[0]);  // one window for every attempt
    ASSERT_TRUE(page.hasAbsence());
    EXPECT_FALSE(page.absenceFailed());
    EXPECT_FALSE(page.absenceInFlight());
    // The first three programs of the five, in the order received.
    EXPECT_EQ(page.absenceChips(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    page.fetchAbsence();  // loaded: nothing
    f.advance(10s);
    EXPECT_EQ(f.asked.size(), 3u);
}

TEST(StatsLumenoPage, ANightWithoutSamplesIsShownNotRetried)
{
    Fixture f;
    StatsLumenoContent page;
    page.setHost(&f.host);
    // A summary with zero samples is an answer, not a failure, so it ends the series. Its load of
    // 50 and its two programs must not be shown, because nothing was measured behind them.
    f.answers = {nightWith(0, 50, {"a", "b"})};
    page.fetchAbsence();
    ASSERT_TRUE(page.hasAbsence());
    EXPECT_TRUE(page.absenceChips().isEmpty());
    EXPECT_EQ(page.absenceStory(), u"Aucune mesure sur cette fenêtre — le capteur dormait aussi."_s);
    page.kickFetches();
    f.advance(10s);
    EXPECT_EQ(f.asked.size(), 1u);
}

TEST(StatsLumenoPage, NoAgentFourAttemptsOverSixSecondsThenFourMore)
{
    Fixture f;
    std::vector<double> attempts;  // steady seconds of each attempt
    // A host of its own, whose fetch goes through the real client with no agent connected. The
    // failures thus come from the client itself and not from prepared answers.
    StatsLumenoHost host{{.model = &f.model,
                          .defaults = &f.defaults,
                          .connection = &f.client,
                          .clock = &f.clock,
                          .fetchSummary = [&](ForensicWindow window, QObject* context, auto done) {
                              attempts.push_back(
                                  std::chrono::duration<double>(f.clock.steadyNow().time_since_epoch()).count());
                              f.client.fetchForensicSummary(window, context, std::move(done));
                          }}};
    StatsLumenoContent page;
    page.setHost(&host);
    page.fetchAbsence();
    // Small steps of the clock, each with its events run, until the series has given up.
    const auto stepUntil = [&](const std::function<bool()>& done) {
        // Events are processed between calls of the condition, and each call moves the clock by
        // 100 ms. A single large step would not let the client's failure arrive before the next
        // retry is timed. The limit of 20000 is in real milliseconds.
        return QTest::qWaitFor(
            [&] {
                if (done()) return true;
                f.advance(100ms);
                return false;
            },
            20000);
    };
    ASSERT_TRUE(stepUntil([&] { return page.absenceFailed(); }));
    ASSERT_EQ(attempts.size(), 4u);
    // Four attempts have three gaps of two seconds between them, six in all. The margin allows for
    // the 100 ms steps, which can make each retry slightly late.
    EXPECT_NEAR(attempts.back() - attempts.front(), 6.0, 0.35);
    EXPECT_FALSE(page.absenceInFlight());
    EXPECT_FALSE(page.hasAbsence());

    page.kickFetches();
    EXPECT_EQ(attempts.size(), 5u);
    EXPECT_TRUE(page.absenceFailed());  // the sentence stays while the new attempts run
    // The wait is on absenceInFlight because absenceFailed is already true from the first series
    // and would end it at once. Four more attempts bring the total to eight.
    ASSERT_TRUE(stepUntil([&] { return !page.absenceInFlight(); }));
    EXPECT_EQ(attempts.size(), 8u);
    EXPECT_TRUE(page.absenceFailed());
}

TEST(StatsLumenoPage, TheNextNightIsFetchedAgain)
{
    Fixture f;
    f.clock.setWall(localDate(2024, 6, 15, 10));
    StatsLumenoContent page;
    page.setHost(&f.host);
    f.answers = {nightWith(30, 4), nightWith(30, 50)};
    page.kickFetches();
    ASSERT_TRUE(page.hasAbsence());
    // One minute before 23:00 the night already loaded is still the latest, so the kick asks for
    // nothing.
    f.clock.setWall(localDate(2024, 6, 15, 22, 59));  // still last night
    page.kickFetches();
    EXPECT_EQ(f.asked.size(), 1u);
    // Past midnight the date has changed, but the night is the one that began on the 15th at
    // 23:00. The loaded summary belongs to an earlier window and has to be fetched anew.
    f.clock.setWall(localDate(2024, 6, 16, 0, 10));  // a night began at 23:00
    page.kickFetches();
    ASSERT_EQ(f.asked.size(), 2u);
    EXPECT_EQ(f.asked[1].start, localDate(2024, 6, 15, 23));
    ASSERT_TRUE(page.hasAbsence());
    EXPECT_TRUE(page.absenceStory().contains(u"travaillé"_s));
}

TEST(StatsLumenoPage, ADayFetchAppliesOnlyToTheDayStillSelected)
{
    Fixture f;
    StatsLumenoContent page;
    page.setHost(&f.host);
    // Answers are kept back until answerHeld, so both requests are pending at the same time.
    f.holds = true;
    const Date first = *LocalDay::addingDays(f.today, -2);
    const Date second = *LocalDay::addingDays(f.today, -1);
    f.answers = {nightWith(10, 20), nightWith(20, 30)};
    page.setSelDay(first);
    EXPECT_TRUE(page.dayLoading());
    page.setSelDay(second);
    f.answerHeld();  // the first answers after the second was asked
    ASSERT_TRUE(page.daySummary());
    // 20 is the sample count of the second day's answer. The first, with 10, arrived for a day no
    // longer selected and was dropped.
    EXPECT_EQ(page.daySummary()->sampleCount, 20);
    EXPECT_FALSE(page.dayLoading());
    ASSERT_EQ(f.asked.size(), 2u);
    // A day is asked for from its own midnight to the next one, here the start of today.
    EXPECT_EQ(f.asked[1].start, LocalDay::startOfDay(second));
    EXPECT_EQ(f.asked[1].end, LocalDay::startOfDay(f.today));
    page.setSelDay(second);  // the same day: no fetch
    EXPECT_EQ(f.asked.size(), 2u);
    // Clearing the selection also drops the summary, so it cannot turn up under the next day
    // chosen.
    page.setSelDay(std::nullopt);
    EXPECT_FALSE(page.daySummary());
    EXPECT_FALSE(page.dayLoading());
}

TEST(StatsLumenoPage, ADayAskedAgainAfterNothing)
{
    Fixture f;
    StatsLumenoContent page;
    page.setHost(&f.host);
    f.answers = {std::nullopt, nightWith(5, 10)};
    page.setSelDay(f.today);
    EXPECT_TRUE(page.dayLoading());
    // The second attempt is due 1.5 seconds after the first: one second is too early, and the
    // further 500 ms reach it.
    f.advance(1s);
    EXPECT_EQ(f.asked.size(), 1u);
    f.advance(500ms);
    ASSERT_EQ(f.asked.size(), 2u);
    ASSERT_TRUE(page.daySummary());
    EXPECT_FALSE(page.dayLoading());
}

TEST(StatsLumenoPage, TheSpringForwardDayAsksForTwentyThreeHours)
{
    Fixture f;
    StatsLumenoContent page;
    page.setHost(&f.host);
    // The day the clocks go forward in Europe, so it lasts 23 hours. The end must be found by
    // calendar: adding 24 hours to midnight would give 1:00 on 1 April and take in an hour of the
    // next day.
    page.setSelDay(localDate(2024, 3, 31, 12));
    ASSERT_EQ(f.asked.size(), 1u);
    EXPECT_EQ(f.asked[0].start, localDate(2024, 3, 31, 0));
    EXPECT_EQ(f.asked[0].end, localDate(2024, 4, 1, 0));
    EXPECT_EQ(f.asked[0].end.secondsSinceReference() - f.asked[0].start.secondsSinceReference(), 23 * 3600);
}

TEST(StatsLumenoPage, TheSheetNeverShowsAnotherDaysSummary)
{
    Fixture f;
    f.model.partition(f.daysBefore({{1, 70}, {0, 80}}));
    StatsLumenoContent page;
    page.setHost(&f.host);
    EXPECT_FALSE(page.daySheet()[u"has"_s].toBool() && page.hasSelDay());
    // A day that left the period: its summary arrives, the sheet shows the most recent day without it.
    const Date gone = LocalDay::startOfDay(*LocalDay::addingDays(f.today, -20));
    // Names a program on purpose, so that an empty list on the sheet proves the summary was left
    // aside.
    ForensicSummary summary = nightWith(50, 30, {"navigateur"});
    // Gives the summary the bounds of the day it answers for, midnight to midnight, as in a real
    // day request.
    summary.window = {gone, *LocalDay::addingDays(gone, 1)};
    f.answers = {summary};
    page.setSelDay(gone);
    ASSERT_TRUE(page.daySummary());
    const QVariantMap sheet = page.daySheet();
    // The selected day is not among the two held, so the sheet falls back to the latest one,
    // today. The page still keeps the summary, but showing its program under today's title would
    // credit it to the wrong day.
    EXPECT_EQ(sheet[u"title"_s].toString(), StatsLumenoVerdict::dayFormatter(f.today));
    EXPECT_EQ(sheet[u"processText"_s].toString(), u"bruts indisponibles pour l'instant"_s);
    EXPECT_TRUE(sheet[u"processes"_s].toList().isEmpty());
    // The same summary on a shown day is used.
    const Date shown = LocalDay::startOfDay(f.today);
    summary.window = {shown, *LocalDay::addingDays(shown, 1)};
    f.answers = {summary};
    // Selects the day through the page's own list, whose last entry is the most recent.
    page.setSelDay(page.days().back().day);
    ASSERT_EQ(page.daySheet()[u"processes"_s].toList().size(), 1);
    // A period change clears the selection and the summary.
    page.choosePeriod(2);
    EXPECT_FALSE(page.hasSelDay());
    EXPECT_FALSE(page.daySummary());
}
