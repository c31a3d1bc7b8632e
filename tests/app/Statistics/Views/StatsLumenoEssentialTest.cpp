// The statistics page's essential reading: the regimes card, the top applications' bars and texts, the notable
// moments and the cards' arrangement by tier.

#include "Statistics/Views/StatsLumenoEssential.h"

#include "V5StatisticsTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using StatsLumenoRules::Tier;
using Kind = StatisticsViewModel::NotableEvent::Kind;
namespace Essential = StatsLumenoEssential;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One day per load, oldest first, ending on 9 March 2024, with the same score throughout so that
// the load is all that varies. The zone is needed just while the days are dated.
std::vector<DailyMetricAggregate> loads(std::vector<double> cpu)
{
    ScopedTimeZone zone{"Europe/Paris"};
    const Date today = localDate(2024, 3, 9, 14);
    std::vector<DailyMetricAggregate> days;
    for (std::size_t i = 0; i < cpu.size(); ++i)
        days.push_back(aggregateBefore(today, std::int64_t(cpu.size() - 1 - i), {.cpuAvg = cpu[i], .scoreAvg = 70}));
    return days;
}

// In the card's fixed order: calm, at work, under strain. The card must hold its three lines even
// without any day.
std::vector<QString> figures(const Essential::RegimesCard& card)
{
    return {card.lines[0].figures, card.lines[1].figures, card.lines[2].figures};
}
}  // namespace

// Loads of exactly 30 and 70 both count as work; calm lies below and strain above. The card is
// still building while no day has a usable load, so two days without a number read like none.
TEST(StatsLumenoEssential, RegimesCard)
{
    const struct {
        const char* what;
        std::vector<double> cpu;
        bool building;
        double calm, work, hot;
        std::vector<QString> figures;
    } cases[] = {
        {"no day", {}, true, 0, 0, 0, {u"0 jour · 0 %"_s, u"0 jour · 0 %"_s, u"0 jour · 0 %"_s}},
        {"no load", {kNaN, kNaN}, true, 0, 0, 0, {u"0 jour · 0 %"_s, u"0 jour · 0 %"_s, u"0 jour · 0 %"_s}},
        {"one calm day", {12}, false, 1, 0, 0, {u"1 jour · 100 %"_s, u"0 jour · 0 %"_s, u"0 jour · 0 %"_s}},
        {"one per regime",
         {10, 50, 90},
         false,
         1.0 / 3,
         1.0 / 3,
         1.0 / 3,
         {u"1 jour · 33 %"_s, u"1 jour · 33 %"_s, u"1 jour · 33 %"_s}},
        {"30 and 70 at work", {30, 70}, false, 0, 1, 0, {u"0 jour · 0 %"_s, u"2 jours · 100 %"_s, u"0 jour · 0 %"_s}},
        {"one of seven",
         {5, 40, 40, 40, 40, 40, 40},
         false,
         1.0 / 7,
         6.0 / 7,
         0,
         {u"1 jour · 14 %"_s, u"6 jours · 86 %"_s, u"0 jour · 0 %"_s}},
    };
    for (const auto& c : cases) {
        const Essential::RegimesCard card = Essential::regimesCard(loads(c.cpu));
        EXPECT_EQ(card.building, c.building) << c.what;
        EXPECT_EQ(card.calm, c.calm) << c.what;
        EXPECT_EQ(card.work, c.work) << c.what;
        EXPECT_EQ(card.hot, c.hot) << c.what;
        EXPECT_EQ(figures(card), c.figures) << c.what;
    }
    const Essential::RegimesCard card = Essential::regimesCard({});
    EXPECT_EQ(card.lines[0].label, u"Tranquille"_s);
    EXPECT_EQ(card.lines[1].label, u"Au travail"_s);
    EXPECT_EQ(card.lines[2].label, u"Sous tension"_s);
    EXPECT_EQ(card.lines[0].color, u"good"_s);
    EXPECT_EQ(card.lines[1].color, u"amber"_s);
    EXPECT_EQ(card.lines[2].color, u"alert"_s);

    // The compact tier takes the full width; the others take 330, or whatever is available when
    // that is less.
    EXPECT_EQ(Essential::regimesWidth(Tier::compact, 700), 700);
    EXPECT_EQ(Essential::regimesWidth(Tier::medium, 900), 330);
    EXPECT_EQ(Essential::regimesWidth(Tier::wide, 1160), 330);
    EXPECT_EQ(Essential::regimesWidth(Tier::wide, 300), 300);
}

TEST(StatsLumenoEssential, TopApplicationsAgainstTheWholeList)
{
    // Seven records: five drawn, the reference from all seven.
    std::vector<TopProcessRecord> seven;
    // The largest load stands last, outside the five rows drawn, yet sets the scale: 40 / 80 = 0.5
    // for the first row and 4 / 80 = 0.05 for the fifth. The rows keep the given order, so sorting
    // is left to the caller.
    for (const double cpu : {40.0, 20.0, 10.0, 8.0, 4.0, 2.0, 80.0})
        seven.push_back({.name = "p" + std::to_string(int(cpu)), .avgCpu = cpu, .avgRamBytes = 1e9});
    EXPECT_EQ(Essential::referenceLoad(seven), 80);
    const std::vector<Essential::TopRow> rows = Essential::topRows(seven);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].name, u"p40"_s);
    EXPECT_EQ(rows[0].fraction, 0.5);
    EXPECT_EQ(rows[4].fraction, 0.05);

    // Fractions 1 and 0.5.
    const std::vector<Essential::TopRow> two = Essential::topRows({{.avgCpu = 30}, {.avgCpu = 15}});
    EXPECT_EQ(two[0].fraction, 1);
    EXPECT_EQ(two[1].fraction, 0.5);

    // Every load 0: the reference is 0.001, every bar at its 5-point minimum.
    const std::vector<TopProcessRecord> idle = {{.name = "a"}, {.name = "b"}};
    // The floor of 0.001 keeps the division defined when all loads are 0.
    EXPECT_EQ(Essential::referenceLoad(idle), 0.001);
    for (const Essential::TopRow& row : Essential::topRows(idle)) {
        EXPECT_EQ(row.fraction, 0);
        EXPECT_EQ(Essential::barWidth(row.fraction, 200), 5);
    }
    EXPECT_EQ(Essential::barWidth(1, 200), 200);
    EXPECT_EQ(Essential::barWidth(0.5, 200), 100);
    // 0.01 × 200 would be 2 points, so the minimum of 5 applies here as well, not just at 0.
    EXPECT_EQ(Essential::barWidth(0.01, 200), 5);

    // A load that is not a number: no bar beyond the minimum, "—", and no effect on the reference.
    const std::vector<TopProcessRecord> odd = {{.name = "x", .avgCpu = kNaN, .avgRamBytes = kNaN}, {.avgCpu = 20}};
    // The unusable load is skipped: if it entered the maximum, it could spoil the fraction of
    // every other row.
    EXPECT_EQ(Essential::referenceLoad(odd), 20);
    const std::vector<Essential::TopRow> oddRows = Essential::topRows(odd);
    EXPECT_EQ(oddRows[0].fraction, 0);
    EXPECT_EQ(oddRows[0].load, u"—"_s);
    EXPECT_EQ(oddRows[0].memory, u"—"_s);
    // Names as given.
    EXPECT_EQ(Essential::topRows({{.name = "<b>x</b> & **y**"}})[0].name, u"<b>x</b> & **y**"_s);
}

// Loads round halves up to whole numbers. Memory is counted in billions of bytes with one decimal
// and a French comma: 12.96e9 becomes 13,0 and 4e7, or 0.04, becomes 0,0. A value that is not
// finite gives a dash.
TEST(StatsLumenoEssential, LoadAndMemoryTexts)
{
    const struct {
        double cpu;
        const char16_t* text;
    } load[] = {{12.5, u"13"}, {12.4, u"12"}, {0, u"0"}, {99.5, u"100"}};
    for (const auto& c : load) EXPECT_EQ(Essential::loadText(c.cpu), QString::fromUtf16(c.text)) << c.cpu;
    const struct {
        double bytes;
        const char16_t* text;
    } memory[] = {{1.34e9, u"1,3 Go"}, {12.96e9, u"13,0 Go"}, {4e7, u"0,0 Go"}, {0, u"0,0 Go"}};
    for (const auto& c : memory) EXPECT_EQ(Essential::memoryText(c.bytes), QString::fromUtf16(c.text)) << c.bytes;
    EXPECT_EQ(Essential::memoryText(std::numeric_limits<double>::infinity()), u"—"_s);
}

TEST(StatsLumenoEssential, NotableRowsAndArrangement)
{
    std::vector<StatisticsViewModel::NotableEvent> events;
    // Five events for four rows: the last is dropped and the order kept. Critical and warning get
    // the exclamation mark, ok and info the check mark, and the text passes through with its tags.
    for (const Kind kind : {Kind::critical, Kind::warning, Kind::ok, Kind::info, Kind::ok})
        events.push_back({.kind = kind, .text = u"le 3 mars <i>pic</i>"_s});
    const std::vector<Essential::NotableRow> rows = Essential::notableRows(events);
    ASSERT_EQ(rows.size(), 4u);
    const bool good[] = {false, false, true, true};
    const char16_t* symbol[] = {u"exclamationmark", u"exclamationmark", u"checkmark", u"checkmark"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].good, good[i]) << i;
        EXPECT_EQ(rows[i].symbol, QString::fromUtf16(symbol[i])) << i;
        EXPECT_EQ(rows[i].text, u"le 3 mars <i>pic</i>"_s);
    }
    EXPECT_TRUE(Essential::notableRows({}).empty());

    // The blocks are stacked up to a page width of 819 and stand side by side from 820.
    EXPECT_TRUE(Essential::stacksEssentialBlocks(StatsLumenoRules::tier(819)));
    EXPECT_FALSE(Essential::stacksEssentialBlocks(StatsLumenoRules::tier(820)));
    EXPECT_FALSE(Essential::stacksEssentialBlocks(StatsLumenoRules::tier(1200)));
}
