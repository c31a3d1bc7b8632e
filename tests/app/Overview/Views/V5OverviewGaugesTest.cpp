// The rules of the overview's memory, thermal and storage cards: verdicts, tints, gauge fractions and their spoken
// values at the band edges, the texts beside the large figures, and the swap note.

#include "Overview/V5OverviewFrame.h"
#include "Overview/Views/V5OverviewGauges.h"
#include "Design/V5/V5Tokens.h"

#include "V5OverviewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;
using namespace overview_test;

namespace {

// A NaN makes every ordered comparison false, so a guard written as "value <= 0" would let it
// through. The tables use it to require that it counts as not measured.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Temperature -------------------------------------------------------------------------------------------------

enum class Tint { ink3, amber, red };

struct ThermalCase {
    const char* name;
    double tempAvgC;
    const char16_t* verdict;  // null: none
    Tint tint;
    // Empty means no measurement, while 0.0 means a measured temperature at or below the start of
    // the scale. At 35 degrees the gauge is empty but the value is still spoken.
    std::optional<double> fraction;
    const char16_t* spoken;
};
// The fraction is (temperature - 35) / 65, held between 0 and 1: 83.75 gives 48.75 / 65 = 0.75, 20
// gives 0 and 120 gives 1. The verdict uses the unrounded figure and the speech the rounded one,
// so 84.9 is spoken as 85 degrees and is still "Chaud", while 85 itself is "Très chaud".
const ThermalCase kThermalCases[] = {
    {"c64_9_normal", 64.9, u"Normal", Tint::ink3, 29.9 / 65, u"65 degrés"},
    {"c65_warm", 65, u"Chaud", Tint::amber, 30.0 / 65, u"65 degrés"},
    {"c84_9_still_warm", 84.9, u"Chaud", Tint::amber, 49.9 / 65, u"85 degrés"},
    {"c85_hot", 85, u"Très chaud", Tint::red, 50.0 / 65, u"85 degrés"},
    {"c83_75_at_the_mark", 83.75, u"Chaud", Tint::amber, 0.75, u"84 degrés"},
    {"c72_5_half_degree_rounds_up", 72.5, u"Chaud", Tint::amber, 37.5 / 65, u"73 degrés"},
    {"c35_measured_but_empty", 35, u"Normal", Tint::ink3, 0.0, u"35 degrés"},
    {"c20_below_the_scale", 20, u"Normal", Tint::ink3, 0.0, u"20 degrés"},
    {"c100_full", 100, u"Très chaud", Tint::red, 1.0, u"100 degrés"},
    {"c120_clamped_full", 120, u"Très chaud", Tint::red, 1.0, u"120 degrés"},
    {"c0_sensors_gave_nothing", 0, nullptr, Tint::ink3, std::nullopt, u"Non mesuré"},
    {"below_zero_sensors_gave_nothing", -4, nullptr, Tint::ink3, std::nullopt, u"Non mesuré"},
    {"not_a_number", kNaN, nullptr, Tint::ink3, std::nullopt, u"Non mesuré"},
};

V5DynColor expectedTint(Tint tint)
{
    switch (tint) {
    case Tint::amber: return V5Color::dyn(0xDD8A13, 0xF3A627);
    case Tint::red: return V5Color::dyn(0xB22622, 0xFF6C61);
    case Tint::ink3: break;
    }
    // Reached by the ink3 case, which leaves the switch with a break. It is the tint both for a
    // normal temperature and for none at all.
    return V5Tokens::ink3;
}

class ThermalGauge : public testing::TestWithParam<ThermalCase> {};
TEST_P(ThermalGauge, VerdictTintFractionAndSpokenValue)
{
    const ThermalCase& c = GetParam();
    SystemMetrics sample = laptopSample();
    // Only the average changes from one case to the next. The rest of the sample is the laptop's,
    // so every difference between cases comes from this value.
    sample.thermal.tempAvgC = c.tempAvgC;
    const std::optional<QString> verdict = V5OverviewFrame::thermalVerdict(sample);
    if (c.verdict) {
        EXPECT_EQ(verdict, QString::fromUtf16(c.verdict));
        EXPECT_EQ(V5OverviewFrame::thermalLinkLabel(verdict), u"Thermique, "_s + QString::fromUtf16(c.verdict));
    } else {
        EXPECT_EQ(verdict, std::nullopt);
        EXPECT_EQ(V5OverviewFrame::thermalLinkLabel(verdict), u"Thermique"_s);
    }
    // The tint is chosen from the verdict text and not from the temperature, so rewording a
    // verdict also affects the colour lookup.
    EXPECT_EQ(V5OverviewGauges::thermalTint(verdict), expectedTint(c.tint));
    const std::optional<double> fraction = V5OverviewGauges::temperatureFraction(sample);
    // Stops the test when only one side has a value. After it, a fraction that is present
    // guarantees an expected one, and both can be dereferenced.
    ASSERT_EQ(fraction.has_value(), c.fraction.has_value());
    if (fraction) { EXPECT_NEAR(*fraction, *c.fraction, 1e-12); }
    EXPECT_EQ(V5OverviewGauges::temperatureAccessibility(sample), QString::fromUtf16(c.spoken));
}
INSTANTIATE_TEST_SUITE_P(Averages, ThermalGauge, testing::ValuesIn(kThermalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThermalGaugeWithoutSample, NothingIsMeasuredAndTheTintIsTheThirdInk)
{
    // A missing sample must give the same answers as a sample whose sensors returned 0: no
    // verdict, no fraction, the same spoken text and the same tint.
    EXPECT_EQ(V5OverviewFrame::thermalVerdict(std::nullopt), std::nullopt);
    EXPECT_EQ(V5OverviewGauges::temperatureFraction(std::nullopt), std::nullopt);
    EXPECT_EQ(V5OverviewGauges::temperatureAccessibility(std::nullopt), u"Non mesuré"_s);
    EXPECT_EQ(V5OverviewGauges::thermalTint(std::nullopt), V5Tokens::ink3);
}

TEST(ThermalScale, FourLabelsTheLastWithItsUnitAfterAnOrdinarySpace)
{
    // The outer labels are the ends of the scale used for the fraction: 35 is an empty gauge and
    // 100 a full one. Changing the scale means changing these texts as well.
    EXPECT_EQ(V5OverviewGauges::temperatureScaleLabels(), (QStringList{u"35"_s, u"55"_s, u"75"_s, u"100 °C"_s}));
    EXPECT_EQ(V5OverviewGauges::temperatureGaugeLabel(), u"Température"_s);
}

// ---- Storage -----------------------------------------------------------------------------------------------------

struct StorageCase {
    const char* name;
    std::uint64_t totalBytes, usedBytes;
    const char16_t* verdict;  // null: none
    const char16_t* spoken;
    const char16_t* used;
    // A row that sets this leaves a reserve: 270.55 - 23.20 - 79.55 = 167.81 billion bytes, shown
    // as 168 Go. The test below expects that one figure whenever a value is present, so a second
    // row of this sort would need an expected figure of its own.
    std::optional<std::uint64_t> freeBytes = std::nullopt;  // absent: all the rest is free, no reserve
};
// The verdict changes at shares of 0.80 and 0.92, taken before rounding: 79.9 % is spoken as 80
// and stays "Confortable", 91.9 % is spoken as 92 and stays "À surveiller". Sizes are decimal, so
// 10^9 bytes make 1 Go and 10^12 make 1,0 To.
const StorageCase kStorageCases[] = {
    {"p79_9_available", 1'000'000'000'000, 799'000'000'000, u"Confortable", u"80 pour cent occupés", u"799 Go"},
    {"p80_to_watch", 1'000'000'000'000, 800'000'000'000, u"À surveiller", u"80 pour cent occupés", u"800 Go"},
    {"p91_9_still_to_watch", 1'000'000'000'000, 919'000'000'000, u"À surveiller", u"92 pour cent occupés", u"919 Go"},
    {"p92_almost_full", 1'000'000'000'000, 920'000'000'000, u"Presque plein", u"92 pour cent occupés", u"920 Go"},
    {"one_terabyte_used", 2'000'000'000'000, 1'000'000'000'000, u"Confortable", u"50 pour cent occupés", u"1,0 To"},
    {"just_under_a_thousand_gigabytes", 2'000'000'000'000, 999'400'000'000, u"Confortable", u"50 pour cent occupés",
     u"999 Go"},
    {"zero_total_nothing_used", 0, 0, nullptr, u"Non mesuré", u"0 Go"},
    // 62 % of the volume kept for root (a statvfs of this system's /): 23 Go used of 103 Go a user can fill, 23 %
    // as df rounds it, not the 9 % of the whole volume.
    {"reserve_left_out", 270'553'174'016, 23'195'803'648, u"Confortable", u"23 pour cent occupés", u"23 Go",
     79'549'476'864},
};

class StorageGauge : public testing::TestWithParam<StorageCase> {};
TEST_P(StorageGauge, VerdictFractionSpokenValueAndUsedSpace)
{
    const StorageCase& c = GetParam();
    SystemMetrics sample = laptopSample();
    sample.disk.totalBytes = c.totalBytes;
    sample.disk.usedBytes = c.usedBytes;
    // The argument of value_or is computed even when it is not used, and the numbers are unsigned,
    // so no row may have more used bytes than its total.
    sample.disk.freeBytes = c.freeBytes.value_or(c.totalBytes - c.usedBytes);
    const V5OverviewPresentation p = connectedWith(scoreOf(90), sample);
    const std::optional<QString> verdict = V5OverviewFrame::storageVerdict(p);
    if (c.verdict) {
        EXPECT_EQ(verdict, QString::fromUtf16(c.verdict));
    } else {
        EXPECT_EQ(verdict, std::nullopt);
    }
    EXPECT_EQ(V5OverviewFrame::diskUsedFraction(p).has_value(), c.totalBytes != 0) << "a zero total fills nothing";
    EXPECT_EQ(V5OverviewGauges::storageAccessibility(p), QString::fromUtf16(c.spoken));
    // The disk reading holds number and unit in one text, so it is compared with the form of
    // measured() that takes no separate unit. A zero total still counts as a measured 0 Go.
    EXPECT_EQ(V5OverviewFrame::diskUsedReading(p), V5Reading::measured(QString::fromUtf16(c.used)));
    // Used, free and reserved make up the total: the reserve has its figure whenever there is one to speak of.
    EXPECT_EQ(V5OverviewFrame::diskReservedReading(p),
              c.freeBytes ? std::optional(V5Reading::measured(u"168 Go"_s)) : std::nullopt);
}
INSTANTIATE_TEST_SUITE_P(Disks, StorageGauge, testing::ValuesIn(kStorageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StorageTexts, TotalBesideTheUsedSpaceOnlyWithASample)
{
    const V5OverviewPresentation p = connectedWith(scoreOf(90));  // 500 Go disk
    EXPECT_EQ(V5OverviewGauges::diskTotalText(p), u"occupés sur 500 Go"_s);
    SystemMetrics big = laptopSample();
    // Only the total is replaced. The used and free figures keep the laptop's values, which do not
    // enter into this text.
    big.disk.totalBytes = 2'000'000'000'000;
    EXPECT_EQ(V5OverviewGauges::diskTotalText(connectedWith(scoreOf(90), big)), u"occupés sur 2,0 To"_s);

    // Connected but without a sample, so the missing texts below depend on the sample and not on
    // the connection. The total disappears altogether, while the readings stay and say that no
    // measurement is available.
    const V5OverviewPresentation empty{.isConnected = true, .now = kNow};
    EXPECT_EQ(V5OverviewGauges::diskTotalText(empty), std::nullopt);
    EXPECT_EQ(V5OverviewFrame::diskUsedReading(empty), V5Reading::unknown(u"Mesure indisponible"_s));
    EXPECT_EQ(V5OverviewFrame::diskFreeReading(empty), V5Reading::unknown(u"Mesure indisponible"_s));
    EXPECT_EQ(V5OverviewFrame::storageVerdict(empty), std::nullopt);
    EXPECT_EQ(V5OverviewGauges::storageAccessibility(empty), u"Non mesuré"_s);
    EXPECT_EQ(V5OverviewGauges::storageGaugeLabel(), u"Occupation du disque"_s);
}

// ---- Memory ------------------------------------------------------------------------------------------------------

struct ShareCase {
    const char* name;
    // A share of the total memory, where 1 is all of it. Swap can exceed that total, so values
    // above 1 are legitimate and must be spoken as they are.
    std::optional<double> share;
    const char16_t* label;
};
const ShareCase kShareCases[] = {
    {"one_eighth_rounds_half_up", 0.125, u"13 pour cent de la mémoire"},
    {"nothing", 0.0, u"0 pour cent de la mémoire"},
    {"absent", std::nullopt, u"Non mesurée"},
    {"not_a_number", kNaN, u"Non mesurée"},
    {"swap_beyond_the_total", 1.5, u"150 pour cent de la mémoire"},
    {"just_under_a_half_percent", 0.0049, u"0 pour cent de la mémoire"},
};
class MemoryShare : public testing::TestWithParam<ShareCase> {};
TEST_P(MemoryShare, SpokenValueOfABreakdownGauge)
{
    EXPECT_EQ(V5OverviewGauges::memoryShareLabel(GetParam().share), QString::fromUtf16(GetParam().label));
}
INSTANTIATE_TEST_SUITE_P(Shares, MemoryShare, testing::ValuesIn(kShareCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryTexts, TotalBesideTheUsedMemoryOnlyWithASample)
{
    EXPECT_EQ(V5OverviewGauges::memoryTotalText(connectedWith(scoreOf(90))), u"/ 16 Go"_s);
    SystemMetrics small = laptopSample();
    // Memory is counted in units of 2^30 bytes although the label reads "Go": 8,375,186,227 /
    // 1,073,741,824 = 7.8. The disk texts divide by 10^9, so the two formats cannot be exchanged.
    small.memory.totalBytes = 8'375'186'227;  // 7.8 Gio
    EXPECT_EQ(V5OverviewGauges::memoryTotalText(connectedWith(scoreOf(90), small)), u"/ 7,8 Go"_s);
    const V5OverviewPresentation empty{.isConnected = true, .now = kNow};
    EXPECT_EQ(V5OverviewGauges::memoryTotalText(empty), std::nullopt);
}

struct SwapCase {
    const char* name;
    std::uint64_t swapUsedBytes;
    bool hasSample;
    bool showsNote;
};
// There is no minimum amount: a single byte of swap is enough for the row and therefore for the
// note.
const SwapCase kSwapCases[] = {
    {"no_swap_no_note", 0, true, false},
    {"one_byte_of_swap_shows_it", 1, true, true},
    {"ten_gibibytes_of_swap", 10'737'418'240, true, true},
    {"no_sample_no_note", 0, false, false},
};
class SwapNote : public testing::TestWithParam<SwapCase> {};
TEST_P(SwapNote, ShownOnlyWithASwapRow)
{
    SystemMetrics sample = laptopSample();
    sample.memory.swapUsedBytes = GetParam().swapUsedBytes;
    V5OverviewPresentation p = connectedWith(scoreOf(90), sample);
    // The sample is removed after the presentation is built, so the breakdown has nothing to work
    // from and the swap figure of that case plays no part.
    if (!GetParam().hasSample) p.metrics.reset();
    EXPECT_EQ(V5OverviewGauges::showsSwapNote(p.memoryBreakdown()), GetParam().showsNote);
}
INSTANTIATE_TEST_SUITE_P(Swaps, SwapNote, testing::ValuesIn(kSwapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SwapNoteRows, OnlyTheExactLabelCounts)
{
    // Reading and share are the same as in the accepted row below, so only the label can make the
    // difference: a lower-case letter or a trailing space is enough to refuse it.
    const QList<V5MemoryRow> lookalikes{{u"swap"_s, V5Reading::measured(u"1,0"_s, u"Go"_s), 0.1},
                                        {u"Swap "_s, V5Reading::measured(u"1,0"_s, u"Go"_s), 0.1}};
    EXPECT_FALSE(V5OverviewGauges::showsSwapNote(lookalikes));
    EXPECT_TRUE(V5OverviewGauges::showsSwapNote({{u"Swap"_s, V5Reading::measured(u"1,0"_s, u"Go"_s), 0.1}}));
}

TEST(SwapNoteText, ThreeLinesJoinedByLineBreaksWithoutAFinalOne)
{
    EXPECT_EQ(V5OverviewGauges::swapNoteLabel(), u"Pourquoi le swap apparaît"_s);
    const QString text = V5OverviewGauges::swapNoteText();
    // Adjacent literals are joined before the suffix applies, so this is one string. Only the
    // first two lines end with a line break, and the escaped apostrophe is the same character as
    // the one typed directly in the last line.
    EXPECT_EQ(text, u"Le système déplace sur le disque la mémoire qu\u2019il n\u2019utilise pas dans\n"
                    u"l\u2019instant. Orvanel ne montre cette ligne que lorsque l\u2019échange\n"
                    u"devient assez actif pour peser sur la réactivité de l’ordinateur."_s);
    EXPECT_FALSE(text.endsWith(u'\n'));
}

}  // namespace
