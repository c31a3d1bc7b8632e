// Texts and columns of the workload and incident cards: rounding of the processor shares, memory in binary units,
// the register's column grid, the tallies and their status, culprits dated in Paris, forced-restart sentences.

#include "Statistics/Views/V5StatisticsRegisters.h"
#include "LocalTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace V5StatisticsRegisters;

namespace {

// Infinities and NaN stand for a mean that could not be computed. The tables below give them a
// text of their own, since no integer conversion is defined for them.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TopProcessRecord record(std::string name, double avgCpu, double avgRamBytes, double cpuMax, std::int64_t samples)
{
    return {std::move(name), avgCpu, avgRamBytes, cpuMax, samples};
}

}  // namespace

// Halves move away from zero, so 12.5 gives 13 and -2.5 gives -3, while -0.4 becomes a plain 0
// with no minus sign. A share that no 64-bit integer can hold, such as 1e19, NaN or an infinity,
// is shown as a dash.
TEST(StatisticsRegisters, ProcessorSharesRoundHalfAwayFromZero)
{
    const struct {
        double percent;
        const char16_t* text;
    } cases[] = {
        {12.5, u"13 %"}, {12.4, u"12 %"}, {99.6, u"100 %"}, {0.4, u"0 %"}, {-0.4, u"0 %"},
        {-2.5, u"-3 %"}, {kNaN, u"—"},    {kInf, u"—"},     {-kInf, u"—"}, {1e19, u"—"},
    };
    for (const auto& c : cases) EXPECT_EQ(percentText(c.percent), QString::fromUtf16(c.text)) << c.percent;
    // Both sides of the integer limit: 9.2e18 still fits below 2^63, whereas 2^63 itself, the next
    // literal, is one past the largest std::int64_t and must be refused before the cast, which
    // would be undefined.
    EXPECT_EQ(rounded(9.2e18), std::int64_t(9'200'000'000'000'000'000));
    EXPECT_FALSE(rounded(9223372036854775808.0));
}

// The unit is the largest power of 1024 that fits, with no decimals in Ko, one in Mo and two from
// Go upwards. So 12.25 Mo rounds to 12,3, and 1.999 Go rounds to 2,00 and loses its zeros. To is
// the last unit, hence 4096 To. Negative values and NaN read as 0 octet, but a positive value too
// large to convert gets the dash.
TEST(StatisticsRegisters, MemoryInBinaryUnitsWithTheirDecimals)
{
    const struct {
        double bytes;
        const char16_t* text;
    } cases[] = {
        {0, u"0 octet"},
        {1, u"1 octet"},
        {512, u"512 octets"},
        {1023.9, u"1023 octets"},  // whole bytes before the unit
        {1024, u"1 Ko"},
        {1536, u"2 Ko"},  // no decimals in Ko, half away from zero
        {1024.0 * 1023.4, u"1023 Ko"},
        {1024.0 * 1024 * 1.5, u"1,5 Mo"},
        {1024.0 * 1024 * 3, u"3 Mo"},  // trailing zero dropped
        {1024.0 * 1024 * 12.25, u"12,3 Mo"},
        {1024.0 * 1024 * 1024 * 2.25, u"2,25 Go"},
        {1024.0 * 1024 * 1024 * 2.5, u"2,5 Go"},
        {1024.0 * 1024 * 1024 * 1.999, u"2 Go"},
        {1024.0 * 1024 * 1024 * 1024 * 1.034, u"1,03 To"},
        {1024.0 * 1024 * 1024 * 1024 * 4096, u"4096 To"},
        {-5, u"0 octet"},
        {-kInf, u"0 octet"},
        {kNaN, u"0 octet"},
        {kInf, u"—"},
        {1e19, u"—"},
    };
    for (const auto& c : cases) EXPECT_EQ(memoryText(c.bytes), QString::fromUtf16(c.text)) << c.bytes;
}

// At 600 points, 16 of outer padding, 32 for four gaps and 282 for the fixed columns leave 270 to
// the application column. At 400 the same sum leaves 70.
TEST(StatisticsRegisters, ColumnGridShrinksOnlyTheApplicationColumn)
{
    ASSERT_EQ(columns()[0].title, u"Application"_s);
    EXPECT_EQ(columns()[3].title, u"Mémoire"_s);
    // 8 padding, flexible, then 72, 56, 82, 72, 8 apart, 8 padding.
    const auto wide = columnFrames(600);
    EXPECT_EQ(wide[0], (ColumnFrame{8, 600 - 16 - 32 - 282}));
    EXPECT_EQ(wide[1], (ColumnFrame{8 + 270 + 8, 72}));
    EXPECT_EQ(wide[4], (ColumnFrame{600 - 8 - 72, 72}));
    const auto narrow = columnFrames(400);
    EXPECT_EQ(narrow[0].width, 70);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(narrow[i].width, wide[i].width);
        // The shift of 200 is the difference between the two widths, 600 and 400.
        EXPECT_EQ(narrow[i].x, wide[i].x - 200) << "figures keep their distance to the trailing edge";
    }
    // The fixed parts alone need 330 points, so a width of 100 would give -230 without the clamp.
    EXPECT_EQ(columnFrames(100)[0].width, 0) << "never below zero";
}

// Time is cut down, never rounded up: 1799 samples are 3598 s and stay at 59 min. Whole hours drop
// their minutes, and other hours pad them to two digits: 3750 samples are 7500 s, or 125 min, read
// as 2 h 05. Hours do not roll over into days.
TEST(StatisticsRegisters, ASampleCountReadsAsTheTimeItMeasured)
{
    // One sample every 2 s.
    const struct {
        std::int64_t samples;
        const char16_t* text;
    } cases[] = {{0, u"0 min"},      {-4, u"0 min"},  {1, u"< 1 min"},    {29, u"< 1 min"}, {30, u"1 min"},
                 {1'799, u"59 min"}, {1'800, u"1 h"}, {3'750, u"2 h 05"}, {43'200, u"24 h"}};
    for (const auto& c : cases) EXPECT_EQ(measuredTime(c.samples), QString::fromUtf16(c.text)) << c.samples;
}

TEST(StatisticsRegisters, WorkloadItemsRankedWithTheirLabels)
{
    // The second record carries the odd values: a negative memory, a single sample and a name with
    // tags. The first has 412 samples, so 824 s, which its label gives as 13 min.
    const auto items = workloadItems(
        {record("Navigateur", 12.5, 1024.0 * 1024 * 1024 * 1.5, 99.6, 412), record("<b>x</b>", 12.4, -3, 20, 1)});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].rank, 1);
    EXPECT_EQ(items[1].rank, 2);
    EXPECT_EQ(items[0].averageText, u"13 %"_s);
    EXPECT_EQ(items[0].peakText, u"100 %"_s);
    EXPECT_EQ(items[0].cardDetail, u"1,5 Go en moyenne \u00B7 pic à 100 %"_s);
    EXPECT_EQ(items[0].registerLabel, u"Navigateur, 13 % en moyenne, pic à 100 %, 1,5 Go de mémoire, 13 min en tête"_s);
    // The name passes through unescaped; it is up to the view to draw it as plain text.
    EXPECT_EQ(items[1].name, u"<b>x</b>"_s);
    EXPECT_EQ(items[1].memoryText, u"0 octet"_s);
    EXPECT_EQ(items[1].registerLabel, u"<b>x</b>, 12 % en moyenne, pic à 20 %, 0 octet de mémoire, < 1 min en tête"_s);
}

TEST(StatisticsRegisters, WorkloadStateAndHeaders)
{
    // The arguments are tried in order: existing records win over a load in progress, which wins
    // over a failed read. A refresh therefore does not take away rows that are already there.
    EXPECT_EQ(workloadState(true, true, true), WorkloadState::records);
    EXPECT_EQ(workloadState(false, true, true), WorkloadState::loading);
    EXPECT_EQ(workloadState(false, false, true), WorkloadState::unreadable);
    EXPECT_EQ(workloadState(false, false, false), WorkloadState::empty);
    EXPECT_EQ(cardPeriod(30), u"sur 30 jours"_s);
    EXPECT_EQ(registerSummary(WorkloadState::records, 7, 30), u"7 applications \u00B7 30 jours"_s);
    EXPECT_EQ(registerSummary(WorkloadState::records, 1, 7), u"1 application \u00B7 7 jours"_s);
    EXPECT_EQ(registerSummary(WorkloadState::empty, 0, 30), u"aucun relevé"_s);
    // Loading shares the wording of the empty state; only a failed read has its own summary.
    EXPECT_EQ(registerSummary(WorkloadState::loading, 0, 30), u"aucun relevé"_s);
    EXPECT_EQ(registerSummary(WorkloadState::unreadable, 0, 30), u"relevé illisible"_s);
}

// Zero takes the plural here, and the accessibility label joins the figure and the noun so that
// they can be read as one phrase.
TEST(StatisticsRegisters, TalliesTakeTheSingularForOneAndWarnWhenNotZero)
{
    CrashReportReader::Summary calm{.windowDays = 30};
    EXPECT_EQ(crashTally(calm), (Tally{u"0"_s, u"plantages"_s, V5Status::ok, u"0 plantages"_s}));
    EXPECT_EQ(hangTally(calm), (Tally{u"0"_s, u"blocages"_s, V5Status::ok, u"0 blocages"_s}));
    CrashReportReader::Summary one{.windowDays = 30, .crashCount = 1, .hangCount = 0};
    EXPECT_EQ(crashTally(one), (Tally{u"1"_s, u"plantage"_s, V5Status::warning, u"1 plantage"_s}));
    EXPECT_EQ(hangTally({.hangCount = 1}).accessibilityLabel, u"1 blocage"_s);
    // The two tallies are judged apart: one crash does not turn the hang figure into a warning.
    EXPECT_EQ(hangTally(one).status, V5Status::ok);
    EXPECT_EQ(hangTally({.hangCount = 4}).status, V5Status::warning);
    // The figure inks: the status tones made readable on the card surface.
    EXPECT_EQ(tallyColour(V5Status::warning).dark, V5Color::readableAsText(0xF3A627, 0x15181F, 4.5));
    EXPECT_EQ(tallyColour(V5Status::ok).light, V5Color::readableAsText(0x006744, 0xF8F7F3, 4.5));
}

TEST(StatisticsRegisters, ForcedRestartWordingsOfEachCard)
{
    const QString start =
        u"Orvanel lit les rapports que le système écrit lui-même, sur les 30 derniers jours. Un plantage "
        u"est une application qui s’arrête seule ; un blocage, une application qui cesse de répondre "
        u"assez longtemps pour que le système le note."_s;
    // With daysSinceLastPanic left unset the sentence says there was no forced restart. A value of
    // 0 is a real restart, so the two must not be confused by testing the number for truth.
    CrashReportReader::Summary none{.windowDays = 30};
    EXPECT_EQ(crashExplanation(none), start + u" Aucun redémarrage forcé de l’ordinateur dans l’historique lisible."_s);
    EXPECT_EQ(forcedRestartLine(none), u"Aucun redémarrage forcé dans l’historique lisible."_s);
    CrashReportReader::Summary today{.windowDays = 30, .daysSinceLastPanic = 0};
    EXPECT_EQ(crashExplanation(today), start + u" Dernier redémarrage forcé de l’ordinateur il y a 0 jours."_s);
    EXPECT_EQ(forcedRestartLine(today), u"Dernier redémarrage forcé de l’ordinateur il y a 0 jours."_s);
    // The singular is kept for exactly 1; 0 is worded with the plural above.
    EXPECT_EQ(forcedRestartLine({.windowDays = 30, .daysSinceLastPanic = 1}),
              u"Dernier redémarrage forcé de l’ordinateur il y a 1 jour."_s);
    EXPECT_EQ(windowText({.windowDays = 7}), u"fenêtre de 7 jours"_s);
}

TEST(StatisticsRegisters, CulpritLinesDatedInLocalTime)
{
    // Must come before the dates: localDate builds them in the current zone and culpritLine
    // formats them in it again.
    ScopedTimeZone zone("Europe/Paris");
    const CulpritLine first = culpritLine({u"Finder"_s, 3, localDate(2024, 6, 1, 9, 5)});
    EXPECT_EQ(first.countText, u"3\u00D7"_s);
    EXPECT_EQ(first.lastText, u"dernier le 1er juin, 09:05"_s);
    EXPECT_EQ(first.cardLabel, u"Le plus souvent en cause : Finder, 3 fois"_s);
    EXPECT_EQ(first.registerLabel, u"Finder, dernier le 1er juin, 09:05, 3\u00D7"_s);
    // Only the first of the month takes an ordinal, so the 12th is a bare number.
    EXPECT_EQ(culpritLine({u"Éditeur"_s, 1, localDate(2024, 2, 12, 23, 40)}).lastText,
              u"dernier le 12 février, 23:40"_s);
}
