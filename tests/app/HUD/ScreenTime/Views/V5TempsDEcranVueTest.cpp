// The screen-time module's values: the empty state, the listed applications and the rest row, the comparison
// with yesterday, durations, the rank colours, the distribution bar and the row bar.

#include "V5TempsDEcranVue.h"

#include "HUD/Pieces/V5EncreCoquille.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace T = V5ModuleTempsDEcran;

namespace {
// Applications of the given durations, named A, B, C…; the total their sum plus `enPlus`.
V5JourneeDEcran journee(const std::vector<double>& durees, double enPlus = 0, std::int64_t changements = 7)
{
    V5JourneeDEcran j;
    for (const double d : durees) j.total += d;
    // The extra time enters the total before any share is computed, so with it the shares add up
    // to less than 1. The durations are not sorted here: callers give them longest first, as the
    // ranks follow the list order.
    j.total += enPlus;
    for (std::size_t i = 0; i < durees.size(); ++i) {
        const std::string nom(1, char('A' + i));
        // The test on the total avoids dividing by zero when every duration is 0.
        j.apps.push_back({"org.example." + nom, nom, durees[i], j.total > 0 ? durees[i] / j.total : 0});
    }
    j.changements = changements;
    return j;
}

QColor blanc(double a)
{
    QColor c(Qt::white);
    c.setAlphaF(float(a));
    return c;
}
// The shared tint of the ranks past the sixth, of the bar's tail and of the rest row.
const QColor kReleve = V5EncreCoquille::dansLEncoche(V5EncreCoquille::releve);

QStringList noms(const std::vector<T::Ligne>& lignes)
{
    QStringList n;
    for (const T::Ligne& l : lignes) n << l.nom;
    return n;
}
}  // namespace

TEST(V5ModuleTempsDEcran, ANewDayShowsTheEmptyState)
{
    EXPECT_TRUE(T::estVide(V5JourneeDEcran{}));
    // A negative total with no application also counts as empty.
    EXPECT_TRUE(T::estVide(journee({}, -5)));
    EXPECT_FALSE(T::estVide(journee({30})));
    EXPECT_EQ(T::motDuVide(), u"La journée commence."_s);
    EXPECT_EQ(
        T::precisionDuVide(),
        u"Le relevé commence au lancement d’Orvanel, repart à zéro chaque nuit, et ne quitte pas cet ordinateur."_s);
}

TEST(V5ModuleTempsDEcran, ComparisonWithYesterday)
{
    const double h = 3600, m = 60;
    struct Cas {
        const char* nom;
        double total;
        // Absent and zero are distinct inputs with the same outcome: no comparison is shown.
        std::optional<double> hier;
        // No text at all below 4 h today. From there, a gap under 600 s either way reads as equal,
        // so 599 s is "autant" and 600 s already "10 min". 5 h 10 against 4 h is 4200 s, hence 1 h
        // 10.
        std::optional<QString> texte;
    } const cas[] = {
        {"5 h against 4 h 55", 5 * h, 4 * h + 55 * m, u"autant qu’hier"_s},
        {"5 h 10 against 4 h", 5 * h + 10 * m, 4 * h, u"1 h 10 de plus qu’hier"_s},
        {"4 h against 4 h 20", 4 * h, 4 * h + 20 * m, u"20 min de moins qu’hier"_s},
        {"600 s more", 5 * h, 5 * h - 600, u"10 min de plus qu’hier"_s},
        {"600 s less", 5 * h, 5 * h + 600, u"10 min de moins qu’hier"_s},
        {"599 s less", 5 * h, 5 * h + 599, u"autant qu’hier"_s},
        {"3 h 59 today", 3 * h + 59 * m, 1 * h, std::nullopt},
        {"no yesterday", 6 * h, std::nullopt, std::nullopt},
        {"nothing yesterday", 6 * h, 0.0, std::nullopt},
    };
    for (const Cas& c : cas) EXPECT_EQ(T::ecartAvecHier(c.total, c.hier), c.texte) << c.nom;
}

TEST(V5ModuleTempsDEcran, DurationsAndTheSpokenTotal)
{
    const std::pair<double, QString> cas[] = {
        {59, u"0 min"_s}, {3599, u"59 min"_s}, {3600, u"1 h 00"_s}, {45'296, u"12 h 34"_s}};
    // The duration is that of the day's only application, so even 59 s gets a row and reads "0
    // min".
    for (const auto& [s, texte] : cas) EXPECT_EQ(T::lignes(journee({s}))[0].duree, texte) << s;
    EXPECT_EQ(T::voixDuTotal(journee({3 * 3600 + 5 * 60}, 0, 42)),
              u"Temps d’écran aujourd’hui, 3 h 05, 42 changements d’application"_s);
    EXPECT_EQ(T::lignes(journee({3600}))[0].voix, u"A, 1 h 00"_s);
}

TEST(V5ModuleTempsDEcran, ALongAndAShortApplication)
{
    const V5JourneeDEcran j = journee({3 * 3600, 30});
    EXPECT_EQ(noms(T::lignes(j)), QStringList{u"A"_s});
    EXPECT_FALSE(T::autres(j));  // 30 s is under a minute
    const std::vector<T::Segment> s = T::repartition(j, 224);
    ASSERT_EQ(s.size(), 2u);  // no tail: the two shares make the whole
    EXPECT_NEAR(s[0].largeur, 224 * j.apps[0].part, 1e-9);
    // The true width would be 224 * 30 / 10830, about 0.6, so the minimum of 3 applies. The first
    // segment is not reduced to make room, and the widths add up to slightly more than 224.
    EXPECT_EQ(s[1].largeur, 3);
    EXPECT_EQ(s[0].teinte, blanc(0.92));
    EXPECT_EQ(s[1].teinte, blanc(0.79));
}

TEST(V5ModuleTempsDEcran, EightApplicationsRankAndTail)
{
    const V5JourneeDEcran j = journee({900, 800, 700, 600, 500, 400, 300, 200});
    const std::vector<T::Ligne> l = T::lignes(j);
    ASSERT_EQ(l.size(), 8u);
    // One opacity per rank for the first six; the rows go on after them, but in a single tint.
    const double echelons[] = {0.92, 0.79, 0.66, 0.53, 0.41, 0.30};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(l[i].teinte, blanc(echelons[i])) << i;
    EXPECT_EQ(l[6].teinte, kReleve);
    EXPECT_EQ(l[7].teinte, kReleve);
    // Ranks seven and eight, 300 + 200 s out of 4400, make one tail of about 11 %. The list shows
    // eight rows where the bar has seven segments.
    EXPECT_NEAR(T::queue(j), 500.0 / 4400, 1e-9);
    const std::vector<T::Segment> s = T::repartition(j, 224);
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[6].teinte, kReleve);
    EXPECT_NEAR(s[6].largeur, 224 * 500.0 / 4400, 1e-9);
    EXPECT_EQ(T::teinteDeRang(100), kReleve);

    // A tail of 0.5 % or less is not drawn.
    const V5JourneeDEcran presque = journee({1000, 1000, 1000, 1000, 1000, 995, 25});
    // 25 s out of 6020 is about 0.42 %, just under the limit.
    EXPECT_LE(T::queue(presque), 0.005);
    EXPECT_EQ(T::repartition(presque, 224).size(), 6u);
    EXPECT_EQ(T::queue(journee({100, 50})), 0);
}

TEST(V5ModuleTempsDEcran, EveryApplicationUnderAMinuteIsListed)
{
    const V5JourneeDEcran j = journee({50, 40, 10});
    // The one-minute threshold would leave the list blank here, so it is dropped when no
    // application reaches it. All time is then listed and nothing remains for a rest row.
    EXPECT_EQ(noms(T::lignes(j)), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_FALSE(T::autres(j));
}

TEST(V5ModuleTempsDEcran, TimeNoListedApplicationTakesIsTheRestRow)
{
    // 3 applications under a minute each add up to 2 min that no listed row accounts for, plus 1 min unassigned.
    const V5JourneeDEcran j = journee({1200, 50, 40, 30}, 60);
    // The total is 1200 + 120 + 60 = 1380 s and only A is listed, so the rest is 1380 - 1200 = 180
    // s: the short applications and the unassigned minute together.
    const std::optional<V5PartDApp> reste = T::autres(j);
    ASSERT_TRUE(reste);
    EXPECT_EQ(reste->identifiant, T::kIdentifiantDesAutres);
    EXPECT_EQ(reste->nom, "Autres");
    EXPECT_DOUBLE_EQ(reste->duree, 180);
    EXPECT_DOUBLE_EQ(reste->part, 180 / j.total);
    const std::vector<T::Ligne> l = T::lignes(j);
    EXPECT_EQ(noms(l), (QStringList{u"A"_s, u"Autres"_s}));
    EXPECT_EQ(l[1].teinte, kReleve);
    EXPECT_EQ(l[1].duree, u"3 min"_s);
    // Under a minute left over: no rest row.
    EXPECT_FALSE(T::autres(journee({1200, 50})));
}

TEST(V5ModuleTempsDEcran, TinySharesKeepTheirMinimumWidths)
{
    EXPECT_EQ(T::barreDeLigne(0.001, 300), 34);
    EXPECT_EQ(T::barreDeLigne(0.5, 300), 150);
    // A share that is not a number must also end at the minimum. Every comparison with NaN is
    // false, so the result depends on how the lower bound is written.
    EXPECT_EQ(T::barreDeLigne(std::nan(""), 300), 34);
    const std::vector<T::Segment> s = T::repartition(journee({10'000, 1}), 224);
    EXPECT_EQ(s[1].largeur, 3);
}
