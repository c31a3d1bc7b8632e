// The throughput's words, whatever the process's locale.

#include "HUD/V5DebitReseau.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

void verifier()
{
    const QString tiret = QStringLiteral("\u2014");
    struct Cas {
        double debit;
        QString mots;
    };
    // Figures are cut, not rounded, outside the one-decimal range: 999'999 gives 999. The decimal
    // sign is a comma in both tests, and 1000 is the first rate to get words instead of a dash.
    const Cas cas[] = {
        {999.9, tiret},
        {1000, QStringLiteral("1 ko/s")},
        {999'999, QStringLiteral("999 ko/s")},
        {1'000'000, QStringLiteral("1,0 Mo/s")},
        {9'960'000, QStringLiteral("10,0 Mo/s")},  // the one-decimal branch is chosen before rounding
        {12'500'000, QStringLiteral("12 Mo/s")},
        {-5, tiret},
        {0, tiret},
        {std::nan(""), tiret},
        {std::numeric_limits<double>::infinity(), tiret},
        {1e300, tiret},  // beyond any whole count
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.debit);
        EXPECT_EQ(V5DebitReseau::mots(c.debit), c.mots);
    }
}

TEST(NetworkWords, FiguresAndUnitsByRange) { verifier(); }

TEST(NetworkWords, TheSameUnderAFrenchLocale)
{
    // Copied into a string because the next setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string avant = std::setlocale(LC_ALL, nullptr);
    // Changes nothing if this locale isn't installed; the QLocale default below still becomes
    // French.
    std::setlocale(LC_ALL, "fr_FR.UTF-8");
    const QLocale localeAvant;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    verifier();
    // Both locales are process-wide and would leak into later tests.
    QLocale::setDefault(localeAvant);
    std::setlocale(LC_ALL, avant.c_str());
}

}  // namespace
