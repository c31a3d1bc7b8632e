// What the shelf module draws, without a window: the count's unit, the size line from one byte, rows of five,
// names taken from paths and cut in the middle, and the entry's menu.

#include "Views/V5EtagereVue.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(V5EtagereVue, CountUnitAndSizeLine)
{
    // Zero takes the singular like one, as French does; the plural starts at two.
    const std::vector<std::pair<qsizetype, QString>> unites{
        {0, u"fichier"_s}, {1, u"fichier"_s}, {2, u"fichiers"_s}, {10, u"fichiers"_s}};
    for (const auto& [n, unite] : unites) EXPECT_EQ(V5EtagereVue::unite(n), unite) << n;

    // From one byte on there is a line, written as the pages write sizes.
    const std::vector<std::pair<std::int64_t, std::optional<QString>>> poids{
        {-5, std::nullopt},     {0, std::nullopt},           {1, u"1 o"_s}, {356, u"356 o"_s}, {1500, u"2 Ko"_s},
        {2'500'000, u"3 Mo"_s}, {4'200'000'000, u"4,2 Go"_s}};
    // Zero and negative totals give no line at all rather than "0 o". Units step by 1000 and Ko
    // and Mo are rounded to whole numbers, so 1500 bytes is 1.5 Ko and reads "2 Ko", while Go
    // keeps one decimal after a comma.
    for (const auto& [octets, ligne] : poids) EXPECT_EQ(V5EtagereVue::ligneDePoids(octets), ligne) << octets;
}

TEST(V5EtagereVue, RowsOfFiveAtMostTwo)
{
    // Paths and dates both rise with the index, so a path tells which position in the list an
    // entry came from.
    const auto liste = [](int n) {
        QList<V5FichierPose> l;
        for (int i = 0; i < n; ++i) l.push_back({u"/f/"_s + QString::number(i), Date(i)});
        return l;
    };
    // An empty shelf has no row, not one empty row. Twelve entries still give 5 and 5: the last
    // two are left out.
    const std::vector<std::pair<int, QList<qsizetype>>> lignes{{0, {}},     {1, {1}},     {2, {2}},    {5, {5}},
                                                               {7, {5, 2}}, {10, {5, 5}}, {12, {5, 5}}};
    for (const auto& [n, tailles] : lignes) {
        const auto rangees = V5EtagereVue::rangees(liste(n));
        QList<qsizetype> vues;
        for (const auto& r : rangees) vues << r.size();
        EXPECT_EQ(vues, tailles) << n;
        // The second row exists only past five entries, hence the guard before indexing it. It
        // starts at index 5, so rows follow the order of the list given and are not sorted again
        // by date, which would put the newest first.
        if (n >= 7) { EXPECT_EQ(rangees[1].front().chemin, u"/f/5"_s); }
    }
}

TEST(V5EtagereVue, NamesFromPathsCutInTheMiddle)
{
    EXPECT_EQ(V5EtagereVue::nom({u"/home/a/Rapport final.pdf"_s, Date()}), u"Rapport final.pdf"_s);
    // A folder's path may end in a slash; the name is then the last part that is not empty.
    EXPECT_EQ(V5EtagereVue::nom({u"/home/a/Dossier/"_s, Date()}), u"Dossier"_s);

    QFont police;
    // The cut depends on measured text, so the same font must serve for cutting and for the width
    // check below.
    police.setPixelSize(11);
    const QString longNom = u"un-nom-de-fichier-vraiment-beaucoup-trop-long-pour-la-case.tar.gz"_s;
    const QString coupe = V5EtagereVue::nomCoupe(longNom, police, V5EtagereVue::kLargeurDEntree);
    // Only the ends, the ellipsis and the width are checked, since how many letters fit varies
    // with the font installed.
    EXPECT_TRUE(coupe.startsWith(u"un"_s)) << coupe.toStdString();
    EXPECT_TRUE(coupe.endsWith(u"gz"_s)) << coupe.toStdString();
    EXPECT_TRUE(coupe.contains(u'\u2026')) << coupe.toStdString();
    EXPECT_LE(QFontMetricsF(police).horizontalAdvance(coupe), V5EtagereVue::kLargeurDEntree);
    // A name that already fits comes back unchanged, without an ellipsis.
    EXPECT_EQ(V5EtagereVue::nomCoupe(u"a.txt"_s, police, V5EtagereVue::kLargeurDEntree), u"a.txt"_s);
}

TEST(V5EtagereVue, DropZoneTextsAndMenuOrder)
{
    EXPECT_EQ(V5EtagereVue::texteDeZone(false), u"Glissez des fichiers ici"_s);
    EXPECT_EQ(V5EtagereVue::texteDeZone(true), u"Déposez ici"_s);
    const auto menu = V5EtagereVue::menu(true);
    // No sharing service here: no "Partager…".
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu[0], (V5EtagereVue::EntreeDeMenu{u"Ouvrir"_s, V5FichierGeste::ouvrir}));
    EXPECT_EQ(menu[1],
              (V5EtagereVue::EntreeDeMenu{u"Afficher dans le gestionnaire de fichiers"_s, V5FichierGeste::reveler}));
    // The separator is an entry with an empty title and no gesture.
    EXPECT_EQ(menu[2], (V5EtagereVue::EntreeDeMenu{QString(), std::nullopt}));
    EXPECT_EQ(menu[3], (V5EtagereVue::EntreeDeMenu{u"Retirer"_s, V5FichierGeste::retirer}));
    // Without a file manager nothing offers to show the file in one.
    EXPECT_EQ(V5EtagereVue::menu(false), (QList<V5EtagereVue::EntreeDeMenu>{{u"Ouvrir"_s, V5FichierGeste::ouvrir},
                                                                            {QString(), std::nullopt},
                                                                            {u"Retirer"_s, V5FichierGeste::retirer}}));
}
