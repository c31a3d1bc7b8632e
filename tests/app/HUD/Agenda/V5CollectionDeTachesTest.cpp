// The four reminder tabs over one small list: overdue at the exact instant, a ticked reminder kept on screen,
// the 99-item cut of the to-do list, the order of done reminders, and an empty list.

#include "V5CollectionDeTaches.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using C = V5CollectionDeTaches;

namespace {

const Date kMaintenant = Date::fromUnix(1'773'226'800);  // Wednesday 11 March 2026, 12:00 in Paris
constexpr double kJour = 86'400;

Date decale(double secondes) { return Date(kMaintenant.secondsSinceReference() + secondes); }

V5TacheDAgenda tache(const char16_t* id, std::optional<double> echeance, bool terminee = false)
{
    return V5TacheDAgenda{.id = QString::fromUtf16(id),
                          .titre = u"Rappel"_s,
                          .echeance = echeance ? std::optional(decale(*echeance)) : std::nullopt,
                          .terminee = terminee};
}

QStringList ids(const std::vector<V5TacheDAgenda>& taches)
{
    QStringList liste;
    for (const V5TacheDAgenda& t : taches) liste << t.id;
    return liste;
}

// Open: due now, due a second ago, due tomorrow, undated. Done: Monday (kept by gardant), undated, Wednesday,
// a second Monday one; due dates far away on both sides.
const std::vector<V5TacheDAgenda> kListe{
    tache(u"pile", 0),
    tache(u"seconde-avant", -1),
    tache(u"faite-lundi", -2 * kJour, true),
    tache(u"demain", kJour),
    tache(u"faite-sans-date", std::nullopt, true),
    tache(u"faite-mercredi", 0, true),
    tache(u"sans-date", std::nullopt),
    tache(u"faite-lundi-bis", -2 * kJour, true),
    tache(u"tres-ancienne", -1.0e10),
    tache(u"tres-lointaine", 1.0e10),
};

struct FiltreCase {
    const char* name;
    C collection;
    QSet<QString> gardant;
    QStringList attendus;
};
const FiltreCase kFiltreCases[] = {
    {"to_do_without_kept",
     C::aFaire,
     {},
     {u"tres-ancienne"_s, u"seconde-avant"_s, u"pile"_s, u"demain"_s, u"tres-lointaine"_s, u"sans-date"_s}},
    {"to_do_keeps_a_ticked_one_in_its_place",
     C::aFaire,
     {u"faite-lundi"_s, u"absente"_s},
     {u"tres-ancienne"_s, u"seconde-avant"_s, u"faite-lundi"_s, u"pile"_s, u"demain"_s, u"tres-lointaine"_s,
      u"sans-date"_s}},
    // Due exactly now is not overdue; a second earlier is. A kept done one is never overdue.
    {"overdue", C::enRetard, {u"faite-lundi"_s}, {u"tres-ancienne"_s, u"seconde-avant"_s}},
    // Latest first, undated last, equal dates in input order, gardant changes nothing.
    {"done_without_kept",
     C::faites,
     {},
     {u"faite-mercredi"_s, u"faite-lundi"_s, u"faite-lundi-bis"_s, u"faite-sans-date"_s}},
    {"done_with_kept",
     C::faites,
     {u"faite-lundi"_s},
     {u"faite-mercredi"_s, u"faite-lundi"_s, u"faite-lundi-bis"_s, u"faite-sans-date"_s}},
    // The to-do list, then the done ones in input order, a kept one listed once in its to-do place.
    {"all_with_kept",
     C::toutes,
     {u"faite-lundi"_s},
     {u"tres-ancienne"_s, u"seconde-avant"_s, u"faite-lundi"_s, u"pile"_s, u"demain"_s, u"tres-lointaine"_s,
      u"sans-date"_s, u"faite-sans-date"_s, u"faite-mercredi"_s, u"faite-lundi-bis"_s}},
    {"all_without_kept",
     C::toutes,
     {},
     {u"tres-ancienne"_s, u"seconde-avant"_s, u"pile"_s, u"demain"_s, u"tres-lointaine"_s, u"sans-date"_s,
      u"faite-lundi"_s, u"faite-sans-date"_s, u"faite-mercredi"_s, u"faite-lundi-bis"_s}},
};
class Filtrer : public testing::TestWithParam<FiltreCase> {};
TEST_P(Filtrer, ListsTheTabInOrder)
{
    const FiltreCase& c = GetParam();
    EXPECT_EQ(ids(V5CollectionsDeTaches::filtrer(c.collection, kListe, kMaintenant, c.gardant)), c.attendus);
}
INSTANTIATE_TEST_SUITE_P(Tabs, Filtrer, testing::ValuesIn(kFiltreCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CollectionDeTaches, OnlyTheToDoListsAreCutAtNinetyNine)
{
    std::vector<V5TacheDAgenda> taches;
    for (int i = 0; i < 150; ++i) taches.push_back(tache(u"", i * 60.0 - 30 * 60.0));  // 30 overdue
    for (int i = 0; i < 150; ++i) taches[i].id = u"ouverte-%1"_s.arg(qlonglong(i), 3, 10, QChar(u'0'));
    for (int i = 0; i < 120; ++i) {
        taches.push_back(tache(u"", -kJour - i, true));
        taches.back().id = u"faite-%1"_s.arg(qlonglong(i), 3, 10, QChar(u'0'));
    }
    const std::vector<V5TacheDAgenda> aFaire = V5CollectionsDeTaches::filtrer(C::aFaire, taches, kMaintenant, {});
    ASSERT_EQ(aFaire.size(), 99u);
    EXPECT_EQ(aFaire.front().id, u"ouverte-000"_s);
    EXPECT_EQ(aFaire.back().id, u"ouverte-098"_s);
    EXPECT_EQ(V5CollectionsDeTaches::filtrer(C::enRetard, taches, kMaintenant, {}).size(), 30u);
    EXPECT_EQ(V5CollectionsDeTaches::filtrer(C::faites, taches, kMaintenant, {}).size(), 120u);
    const std::vector<V5TacheDAgenda> toutes = V5CollectionsDeTaches::filtrer(C::toutes, taches, kMaintenant, {});
    ASSERT_EQ(toutes.size(), 99u + 120u);
    EXPECT_EQ(std::vector(toutes.begin(), toutes.begin() + 99), aFaire);
    EXPECT_EQ(toutes[99].id, u"faite-000"_s);
    EXPECT_EQ(toutes.back().id, u"faite-119"_s);
}

// One count per tab, whatever the list keeps on screen and wherever it stops: a reminder just ticked is done (its
// row stays in the to-do list a while), and the band's sentence says the same number as the tab.
TEST(CollectionDeTaches, EachTabCountsWhatItHoldsNotTheRowsItShows)
{
    const struct {
        C collection;
        std::int64_t compte;
    } comptes[] = {{C::aFaire, 6}, {C::enRetard, 2}, {C::faites, 4}, {C::toutes, 10}};
    for (const auto& c : comptes)
        EXPECT_EQ(V5CollectionsDeTaches::compter(c.collection, kListe, kMaintenant), c.compte)
            << V5CollectionsDeTaches::rawValue(c.collection);
    EXPECT_EQ(V5CollectionsDeTaches::filtrer(C::aFaire, kListe, kMaintenant, {u"faite-lundi"_s}).size(), 7u)
        << "the kept row is still listed";

    std::vector<V5TacheDAgenda> sansRetard;
    for (const V5TacheDAgenda& t : kListe)
        if (t.id != u"tres-ancienne"_s && t.id != u"seconde-avant"_s) sansRetard.push_back(t);
    EXPECT_EQ(V5Agenda::contexteDesTaches(sansRetard, kMaintenant),
              QString::number(V5CollectionsDeTaches::compter(C::aFaire, sansRetard, kMaintenant)) + u" à faire"_s);

    std::vector<V5TacheDAgenda> beaucoup;
    for (int i = 0; i < 150; ++i) beaucoup.push_back(tache(u"", std::nullopt));
    EXPECT_EQ(V5CollectionsDeTaches::compter(C::aFaire, beaucoup, kMaintenant), 150) << "not cut at 99";
    for (const C collection : V5CollectionsDeTaches::kToutes)
        EXPECT_EQ(V5CollectionsDeTaches::compter(collection, {}, kMaintenant), 0);
}

TEST(CollectionDeTaches, EmptyInputGivesEmptyTabs)
{
    for (const C collection : V5CollectionsDeTaches::kToutes)
        EXPECT_TRUE(V5CollectionsDeTaches::filtrer(collection, {}, kMaintenant, {u"x"_s}).empty())
            << V5CollectionsDeTaches::rawValue(collection);
}

TEST(CollectionDeTaches, RawValuesAreTheCaseNamesInOrder)
{
    std::vector<std::string_view> noms;
    QSet<C> ensemble;
    for (const C collection : V5CollectionsDeTaches::kToutes) {
        noms.push_back(V5CollectionsDeTaches::rawValue(collection));
        EXPECT_EQ(V5CollectionsDeTaches::parse(noms.back()), collection);
        ensemble.insert(collection);
    }
    EXPECT_EQ(noms, (std::vector<std::string_view>{"aFaire", "enRetard", "faites", "toutes"}));
    EXPECT_EQ(ensemble.size(), 4);
    EXPECT_FALSE(V5CollectionsDeTaches::parse("AFaire"));
}

}  // namespace
