/*
 * Checks the store of date formatters and the short weekday names that come with it. A formatter
 * is asked for by template and locale, and the tests compare object addresses to see when the same
 * one comes back, across threads and after a change of default locale too. Texts are formatted in
 * a zone passed by the test, so the machine's own zone has no part in the result. The weekday
 * tests cover a full list of seven names and the fallback to French initials.
 */
#include "HUD/Pieces/V5FormatDeDate.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <set>
#include <thread>
#include <vector>

namespace {

// The fields are read as UTC, so instant(2026, 12, 18, 14, 5) is the same moment on any machine;
// months count from 1.
Date instant(int annee, int mois, int jour, int heure, int minute)
{
    const QDateTime t(QDate(annee, mois, jour), QTime(heure, minute), QTimeZone::utc());
    return Date::fromUnix(double(t.toSecsSinceEpoch()));
}

TEST(Formateur, OneObjectPerTemplateAndLocale)
{
    const QLocale fr(QStringLiteral("fr_FR"));
    const QLocale us(QStringLiteral("en_US"));
    // The returned handles are kept to the end of the test, so a different address means a
    // different object and not a reused one.
    const auto premier = V5FormatDeDate::formateur(QStringLiteral("jmm"), fr);
    EXPECT_EQ(V5FormatDeDate::formateur(QStringLiteral("jmm"), fr).get(), premier.get());

    const auto americain = V5FormatDeDate::formateur(QStringLiteral("jmm"), us);
    EXPECT_NE(americain.get(), premier.get());
    // Twelve-hour style with a day period, as the locale wants.
    EXPECT_TRUE(americain->motif().contains(u'h')) << americain->motif().toStdString();
    EXPECT_TRUE(americain->motif().contains(u'a')) << americain->motif().toStdString();
    // U+202F, a narrow no-break space, stands before PM; an ordinary space would not compare
    // equal.
    EXPECT_EQ(americain->texte(instant(2026, 12, 18, 14, 5), QTimeZone::utc()), QStringLiteral("2:05\u202FPM"));

    // The region counts as well as the language: fr_CA does not share the object of fr_FR.
    EXPECT_NE(V5FormatDeDate::formateur(QStringLiteral("jmm"), QLocale(QStringLiteral("fr_CA"))).get(), premier.get());
}

TEST(Formateur, FrenchOrderAndTwentyFourHours)
{
    const QLocale fr(QStringLiteral("fr_FR"));
    // In December Paris is one hour ahead of UTC, so this one instant reads 14:05 or 15:05
    // depending on the zone.
    const Date vendredi = instant(2026, 12, 18, 14, 5);
    EXPECT_EQ(V5FormatDeDate::formateur(QStringLiteral("jmm"), fr)->texte(vendredi, QTimeZone::utc()),
              QStringLiteral("14:05"));
    // The template names the wanted fields, while the locale settles their order and punctuation.
    EXPECT_EQ(V5FormatDeDate::formateur(QStringLiteral("EEEdMMM"), fr)->texte(vendredi, QTimeZone::utc()),
              QStringLiteral("ven. 18 déc."));
    // The zone given decides the local time.
    EXPECT_EQ(V5FormatDeDate::formateur(QStringLiteral("jmm"), fr)
                  ->texte(vendredi, QTimeZone(QByteArrayLiteral("Europe/Paris"))),
              QStringLiteral("15:05"));
}

TEST(Formateur, EightThreadsAskingForOneNewPairShareOneObject)
{
    // The vector has its eight slots before the threads start and each thread writes only its own,
    // so the writes need no lock; the joins come before the slots are read.
    std::vector<const V5FormateurDeDate*> vus(8, nullptr);
    std::vector<std::thread> fils;
    for (int i = 0; i < 8; ++i) {
        fils.emplace_back([&vus, i] {
            const auto f = V5FormatDeDate::formateur(QStringLiteral("yMMMd"), QLocale(QStringLiteral("de_DE")));
            // Formatting from several threads at once must be safe too.
            (void)f->texte(Date::fromUnix(0), QTimeZone::utc());
            vus[std::size_t(i)] = f.get();
        });
    }
    for (std::thread& f : fils) f.join();
    EXPECT_EQ(std::set<const V5FormateurDeDate*>(vus.begin(), vus.end()).size(), 1u);
}

TEST(Formateur, ChangingTheDefaultLocaleKeepsWhatIsStored)
{
    // A default-constructed QLocale takes the default in force at that moment, so avant holds the
    // setting to put back for the tests that follow.
    const QLocale avant;
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    const auto francais = V5FormatDeDate::formateur(QStringLiteral("Hm"), QLocale());
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    const auto anglais = V5FormatDeDate::formateur(QStringLiteral("Hm"), QLocale());
    QLocale::setDefault(avant);
    EXPECT_NE(anglais.get(), francais.get());
    // The store goes by the actual locale: naming fr_FR explicitly finds the object that was
    // stored while fr_FR was the default.
    EXPECT_EQ(V5FormatDeDate::formateur(QStringLiteral("Hm"), QLocale(QStringLiteral("fr_FR"))).get(), francais.get());
}

TEST(Formateur, UnknownLocaleStillFormats)
{
    const auto f = V5FormatDeDate::formateur(QStringLiteral("jmm"), QLocale(QStringLiteral("zz_ZZ")));
    ASSERT_NE(f, nullptr);
    // No particular text is required for an unknown locale, only one that is not empty.
    EXPECT_FALSE(f->texte(instant(2026, 1, 2, 3, 4), QTimeZone::utc()).isEmpty());
}

struct JoursCase {
    // It becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* nom;
    QStringList donnes;
    QStringList attendus;
};

// Sunday comes first, in the same order as kSept.
const QStringList kInitiales = {QStringLiteral("D"), QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("M"),
                                QStringLiteral("J"), QStringLiteral("V"), QStringLiteral("S")};
const QStringList kSept = {QStringLiteral("dim."), QStringLiteral("lun."), QStringLiteral("mar."),
                           QStringLiteral("mer."), QStringLiteral("jeu."), QStringLiteral("ven."),
                           QStringLiteral("sam.")};

class Jours : public ::testing::TestWithParam<JoursCase> {};

TEST_P(Jours, SevenNamesOrTheFrenchInitials)
{
    EXPECT_EQ(V5FormatDeDate::joursCourtsOuInitiales(GetParam().donnes), GetParam().attendus);
}

// The list is taken whole or not at all: six names, or seven of which one is only a space, give
// all seven initials. replaceInStrings edits a copy, so kSept keeps its value.
INSTANTIATE_TEST_SUITE_P(Cases, Jours,
                         ::testing::Values(JoursCase{"seven", kSept, kSept}, JoursCase{"none", {}, kInitiales},
                                           JoursCase{"six", kSept.mid(0, 6), kInitiales},
                                           JoursCase{"oneBlank",
                                                     QStringList(kSept).replaceInStrings(QStringLiteral("mer."),
                                                                                         QStringLiteral(" ")),
                                                     kInitiales}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(JoursCourts, SundayFirstAndApartFromFormatters)
{
    const QLocale fr(QStringLiteral("fr_FR"));
    // A template spelled like the weekday key must not reach the weekday cache, nor the other way round.
    const auto formateur = V5FormatDeDate::formateur(QStringLiteral("symboles"), fr);
    ASSERT_NE(formateur, nullptr);
    // A formatter already holds this name when the weekdays are asked for; asking for that
    // formatter again afterwards checks the other direction.
    EXPECT_EQ(V5FormatDeDate::joursCourts(fr), kSept);
    EXPECT_EQ(V5FormatDeDate::formateur(QStringLiteral("symboles"), fr).get(), formateur.get());
}

}  // namespace
