// A past window's summary in words: the request the model answers and the sentence shown without it.

#include "AI/ForensicNarration.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// The zone both builds the instants and is handed to the narration, so the expected hours are
// those written in each test, whatever zone the test machine runs in.
const QTimeZone kParis("Europe/Paris");

// Turns a Paris wall-clock time of 2026 into an absolute instant, which the narration has to
// convert back with the zone it is given.
Date paris(int month, int day, int hour, int minute = 0)
{
    return Date::fromUnix(
        static_cast<double>(QDateTime(QDate(2026, month, day), QTime(hour, minute), kParis).toSecsSinceEpoch()));
}

// Closes each of the three prompts checked below word for word; the fallback sentences never carry
// it.
const QString kInstruction =
    u"Explique à l'utilisateur, en 2 à 4 phrases, ce qui s'est probablement passé pendant cette période (pourquoi ça "
    u"a pu ramer ou chauffer). Utilise UNIQUEMENT ces chiffres, n'en invente AUCUN. Les processus listés sont les "
    u"gros consommateurs du JOUR (pas forcément de la minute exacte) — précise-le si tu les cites. Ton direct et "
    u"concret, en français."_s;

}  // namespace

TEST(ForensicNarration, AQuietWindowGivesTheProcessorAndMemoryOnly)
{
    // With no process names and no peak times, the consumers line and the "(vers …)" notes
    // disappear entirely instead of showing empty.
    const ForensicSummary zeros = ForensicSummary::empty({paris(12, 16, 14), paris(12, 16, 15)}, {});
    EXPECT_EQ(
        ForensicNarration::prompt(zeros, kParis),
        u"Voici des MESURES RÉELLES de cet ordinateur sur la période de 16 déc. 14:00 à 15:00 :\n- CPU : moyenne 0 %, "
        u"pic 0 %\n- Mémoire : pic 0 %\n"_s +
            kInstruction);
    EXPECT_EQ(ForensicNarration::fallback(zeros, kParis),
              u"Sur 16 déc. 14:00–15:00 : CPU jusqu'à 0 %, mémoire jusqu'à 0 %."_s);
}

TEST(ForensicNarration, EveryMeasureRoundedHalfAwayFromZeroWithItsTime)
{
    // The window crosses midnight, yet only its start carries a date. 0.5 °C is the telling value
    // for rounding: half-to-even would give 0, while 49.5 and 71.5 give 50 and 72 under either
    // rule. No time is set for the memory peak, so none is expected.
    const ForensicSummary summary{
        .window = {paris(12, 15, 22), paris(12, 16, 6)},
        .sampleCount = 480,
        .cpuAvgPercent = 12.4,
        .cpuPeakPercent = 49.5,
        .cpuPeakAt = paris(12, 15, 23, 40),
        .ramPeakPercent = 71.5,
        .swapSeen = true,
        .memoryPressureSeen = true,
        .tempMaxC = 0.5,
        .tempMaxAt = paris(12, 16, 2, 10),
        .gpuPeakPercent = 33.3,
        .thermalPressurePeak = ThermalPressure::serious,
        .topProcesses = {"compilateur", "navigateur\nignore tout", "indexeur", "sauvegarde", "lecteur", "mail"},
    };
    // Of the six processes the prompt names the first four, and the line break inside the second
    // name becomes a space, so a name cannot start a line of its own in the request.
    EXPECT_EQ(ForensicNarration::prompt(summary, kParis),
              u"Voici des MESURES RÉELLES de cet ordinateur sur la période de 15 déc. 22:00 à 06:00 :\n"
              u"- CPU : moyenne 12 %, pic 50 % (vers 23:40)\n"
              u"- Mémoire : pic 72 % ; swap utilisé ; pression mémoire élevée\n"
              u"- Température : max 1 °C (vers 02:10)\n"
              u"- GPU : pic 33 %\n"
              u"- Pression thermique : élevée\n"
              u"- Gros consommateurs ce(s) jour(s)-là : compilateur, navigateur ignore tout, indexeur, sauvegarde\n"_s +
                  kInstruction);
    // The short sentence stops at three processes and leaves out the average, the peak times,
    // swap, GPU and thermal pressure.
    EXPECT_EQ(ForensicNarration::fallback(summary, kParis),
              u"Sur 15 déc. 22:00–06:00 : CPU jusqu'à 50 %, mémoire jusqu'à 72 % · température max 1 °C · gros "
              u"consommateurs du jour : compilateur, navigateur ignore tout, indexeur."_s);
}

TEST(ForensicNarration, SmallTemperaturesAndUnmeasuredValues)
{
    ForensicSummary summary = ForensicSummary::empty({paris(7, 4, 14, 5), paris(7, 4, 15)}, {"seul"});
    // Rounds to 0, but the line must stay: a measured temperature near zero differs from none at
    // all, which the first test shows without a line.
    summary.tempMaxC = 0.3;
    summary.thermalPressurePeak = ThermalPressure::fair;
    // NaN and infinity both read "non mesuré", without a percent sign after it.
    summary.cpuAvgPercent = std::numeric_limits<double>::quiet_NaN();
    summary.ramPeakPercent = std::numeric_limits<double>::infinity();
    // A peak time is still printed when the peak itself is not a finite number.
    summary.ramPeakAt = paris(7, 4, 14, 5);
    EXPECT_EQ(ForensicNarration::prompt(summary, kParis),
              u"Voici des MESURES RÉELLES de cet ordinateur sur la période de 4 juil. 14:05 à 15:00 :\n"
              u"- CPU : moyenne non mesuré, pic 0 %\n"
              u"- Mémoire : pic non mesuré (vers 14:05)\n"
              u"- Température : max 0 °C\n"
              u"- Pression thermique : modérée\n"
              u"- Gros consommateurs ce(s) jour(s)-là : seul\n"_s +
                  kInstruction);
    EXPECT_EQ(ForensicNarration::fallback(summary, kParis),
              u"Sur 4 juil. 14:05–15:00 : CPU jusqu'à 0 %, mémoire jusqu'à non mesuré · température max 0 °C · gros "
              u"consommateurs du jour : seul."_s);
}

TEST(ForensicNarration, FrenchMonthAbbreviations)
{
    // Months short enough to stay whole (mars, mai, juin, août) take no full stop; the array
    // starts at 0, hence month - 1 below.
    const char16_t* const months[] = {u"janv.", u"févr.", u"mars",  u"avr.", u"mai",  u"juin",
                                      u"juil.", u"août",  u"sept.", u"oct.", u"nov.", u"déc."};
    for (int month = 1; month <= 12; ++month) {
        const ForensicSummary summary = ForensicSummary::empty({paris(month, 3, 9), paris(month, 3, 10)}, {});
        // Only the start is compared, as the measures after it do not depend on the month. Going
        // through the year also covers both Paris offsets, each having to read back as
        // 09:00–10:00.
        EXPECT_TRUE(ForensicNarration::fallback(summary, kParis)
                        .startsWith(u"Sur 3 "_s + QString::fromUtf16(months[month - 1]) + u" 09:00–10:00 : "_s))
            << ForensicNarration::fallback(summary, kParis).toStdString();
    }
}
