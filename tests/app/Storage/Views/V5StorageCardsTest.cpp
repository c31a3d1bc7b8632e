// The storage page's cards as rules over hand-made presentations: rows and their sizes, buttons and labels, and
// the texts of the recoverable, decisions, duplicates and Trash cards.

#include "Storage/Views/V5StorageCards.h"
#include "StorageFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;
using P = V5StoragePresentation;
namespace C = V5StorageCards;

namespace {
using StorageFixtures::category;
using StorageFixtures::item;

// Fixed present moment for the whole file, given both to the presentations and to trashDetail, so
// the ages in the expected texts don't depend on when the tests run. A date of 800'000'000 - 2 *
// 86'400 therefore reads "il y a 2 j".
const Date kCardsNow = Date(800'000'000);

// The map is taken by value and moved behind a shared pointer to const, so a presentation owns its
// own copy: a test may alter its map afterwards and build a second presentation without disturbing
// the first. Full disk access is assumed unless a test passes false.
P buildCards(P::Categories categories, bool fullDiskAccess = true)
{
    return P(P::Inputs{.categories = std::make_shared<const P::Categories>(std::move(categories)),
                       .fullDiskAccess = fullDiskAccess,
                       .now = kCardsNow});
}

TEST(StorageCards, NoSafeCategoryAndNoDecision)
{
    // A safe category that was measured but holds 0 bytes gives no recoverable row, and with no
    // other category in the map there is nothing to decide either.
    const P p = buildCards({{K::appCaches, category(K::appCaches, ScanState::done(), 0)}});
    EXPECT_TRUE(C::recoverableRows(p).empty());
    EXPECT_EQ(C::recoverableEmptyLine(), u"Rien de recréable n’a été relevé."_s);
    EXPECT_EQ(C::recoverableReadoutLabel(p), u"récupérables"_s);
    EXPECT_EQ(C::recoverableExplanation(p), u"Seuls les éléments recréables sont présélectionnés. Ils repartent à la "
                                            u"Corbeille, jamais en suppression directe."_s);
    EXPECT_EQ(C::decisionsHeadline(p), u"Aucune décision en attente"_s);
    EXPECT_EQ(C::decisionsEmptyLine(), u"Les familles relevées sont vides ou déjà traitées."_s);
    EXPECT_EQ(C::decisionsExplanation(), u"Rien n’est présélectionné ici : chaque élément demande votre arbitrage."_s);
}

TEST(StorageCards, PartialTotalIsALowerBound)
{
    // The trailing false withdraws full disk access. Here the readout becomes "au moins" and the
    // explanation gives the unread part of the disk as its reason, in place of the sentence about
    // the Trash.
    const P p = buildCards(
        {{K::appCaches, category(K::appCaches, ScanState::done(), 5'000'000, {item("/c/a", 5'000'000)})}}, false);
    EXPECT_EQ(C::recoverableReadoutLabel(p), u"au moins"_s);
    EXPECT_EQ(C::recoverableExplanation(p), u"Seuls les éléments recréables sont présélectionnés. Le total est une "
                                            u"borne basse : une partie du disque n’a pas été lue."_s);
    const std::vector<C::Row> rows = C::recoverableRows(p);
    // ASSERT stops the test here when the row is absent; with EXPECT, rows[0] below would read
    // past the end of an empty vector.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].buttonTitle, u"Passer en revue"_s);
    EXPECT_EQ(rows[0].action, C::RowAction::review);
    EXPECT_EQ(rows[0].buttonAccessibilityLabel, u"Passer en revue : Caches applicatifs"_s);
    // Sizes use decimal units: 5'000'000 bytes read exactly "5 Mo".
    EXPECT_EQ(rows[0].sizeText, u"5 Mo"_s);
    EXPECT_EQ(rows[0].criterion, criterion(K::appCaches));
    EXPECT_EQ(rows[0].detail, u"1 élément"_s);
}

// One scan state and size of a decision category, with what its row must show. The texts are
// char16_t literals, ended by a zero, which is where QString::fromUtf16 stops when it gets no
// length.
struct RowCase {
    const char* name;
    ScanState state;
    std::optional<std::int64_t> size;
    const char16_t* sizeText;
    bool measured;
    const char16_t* button;
    C::RowAction action;
    bool enabled;
};

// Only the idle kind without a size offers "Mesurer". A running scan already carries the review
// title but disabled, with a dash for the size, while a failed scan says "non mesuré" and leaves
// its button enabled.
const RowCase kRowCases[] = {
    {"neverMeasuredSlowKind", ScanState::idle(), std::nullopt, u"non mesuré", false, u"Mesurer", C::RowAction::measure,
     true},
    {"beingMeasured", ScanState::scanning(), std::nullopt, u"—", false, u"Passer en revue", C::RowAction::review,
     false},
    {"measured", ScanState::done(), 3'200'000'000, u"3,2 Go", true, u"Passer en revue", C::RowAction::review, true},
    {"unreadable", ScanState::error(u"Permission non accordée"_s), std::nullopt, u"non mesuré", false,
     u"Passer en revue", C::RowAction::review, true},
};

class StorageCardsDecisionRow : public testing::TestWithParam<RowCase> {};

TEST_P(StorageCardsDecisionRow, SizeAndButton)
{
    const RowCase& c = GetParam();
    // The same one-byte item goes into each case, so the differences between rows come from state
    // and size alone. It also shows where the size is read: the measured case displays "3,2 Go",
    // the category's figure, not the sum of its items.
    const P p = buildCards({{K::largeFiles, category(K::largeFiles, c.state, c.size, {item("/h/a", 1)})}});
    const std::vector<C::Row> rows = C::decisionRows(p);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].sizeText, QString::fromUtf16(c.sizeText));
    EXPECT_EQ(rows[0].sizeIsMeasured, c.measured);
    EXPECT_EQ(rows[0].buttonTitle, QString::fromUtf16(c.button));
    EXPECT_EQ(rows[0].action, c.action);
    EXPECT_EQ(rows[0].buttonEnabled, c.enabled);
    // The accessible label joins the button's title and the category's name, which tells apart
    // rows whose buttons have the same title.
    EXPECT_EQ(rows[0].buttonAccessibilityLabel, QString::fromUtf16(c.button) + u" : Fichiers lourds"_s);
    // All four states count as a pending decision, including the scan under way and the one that
    // failed.
    EXPECT_EQ(C::decisionsHeadline(p), u"Vos décisions"_s);
}

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores; GoogleTest refuses others.
INSTANTIATE_TEST_SUITE_P(States, StorageCardsDecisionRow, testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "Mesurer" ends on its result: a deep scan that found nothing keeps its row saying so, with nothing to review and
// no decision counted; a category measured on its own and found empty has no row.
TEST(StorageCards, ADeepScanThatFoundNothingKeepsItsRowWithItsResult)
{
    P::Categories categories;
    for (const K kind : {K::appCaches, K::browserCaches, K::tempFiles, K::systemLogs, K::trash, K::downloads,
                         K::largeFiles, K::oldFiles})
        categories[kind] = category(kind, ScanState::done(), 0);
    const P p = buildCards(categories);
    const std::vector<C::Row> rows = C::decisionRows(p);
    std::vector<K> kinds;
    for (const C::Row& row : rows) kinds.push_back(row.kind);
    // Comparing whole vectors checks the order as well as the content: large files come before old
    // files.
    EXPECT_EQ(kinds, (std::vector<K>{K::largeFiles, K::oldFiles})) << "downloads measured empty has no row";
    for (const C::Row& row : rows) {
        EXPECT_EQ(row.detail, u"Aucun élément"_s);
        EXPECT_TRUE(row.sizeIsMeasured);
        EXPECT_EQ(row.sizeText, v5StorageSize(0));
        EXPECT_EQ(row.action, C::RowAction::review);
        EXPECT_FALSE(row.buttonEnabled) << "nothing to review";
    }
    EXPECT_FALSE(p.hasPendingDecision());
    EXPECT_EQ(C::decisionsHeadline(p), u"Aucune décision en attente"_s);
    // The two rows left on screen don't prevent the clean state, since neither has anything in it
    // to decide.
    EXPECT_EQ(p.state(), V5StorageState::clean);

    // What one of them finds is a decision again.
    categories[K::largeFiles] =
        category(K::largeFiles, ScanState::done(), 900'000'000, {item("/h/film.mkv", 900'000'000)});
    // A second presentation from the altered map: large files now hold 900 MB, while old files
    // stay empty.
    const P found = buildCards(categories);
    EXPECT_TRUE(found.hasPendingDecision());
    EXPECT_EQ(C::decisionsHeadline(found), u"Vos décisions"_s);
    EXPECT_EQ(found.state(), V5StorageState::results);
    // The front row is large files, by the order checked above, so this reads the row that has
    // just gained an item.
    EXPECT_TRUE(C::decisionRows(found).front().buttonEnabled);
}

TEST(StorageCards, AnUnreadableCategoryShowsOnlyThroughItsDetail)
{
    // No size is given here, and the scan's own message ends up after "Non lisible — " in the
    // row's detail.
    const P p = buildCards({{K::downloads, category(K::downloads, ScanState::error(u"refusé"_s))}});
    const std::vector<C::Row> rows = C::decisionRows(p);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].detail, u"Non lisible — refusé"_s);
}

// An empty state means that the category is left out of the map altogether, which is not the same
// input as a category in the idle state.
struct DuplicatesCase {
    const char* name;
    std::optional<ScanState> state;
    int groups;
    std::int64_t bytes;
    const char16_t* headline;
    const char16_t* detail;
    const char16_t* button;
    bool measures;
};

// The button follows the number of groups: with none it starts a search, whether or not one has
// already run, and from one group on it opens the comparison. The amount "en jeu" is the
// category's size, so 1'400'000'000 gives "1,4 Go".
const DuplicatesCase kDuplicatesCases[] = {
    {"neverSearched", std::nullopt, 0, 0, u"Doublons non recherchés",
     u"Orvanel compare le CONTENU des fichiers de votre dossier personnel, jamais leur nom : deux copies renommées se "
     u"retrouvent. Plusieurs minutes.",
     u"Chercher les doublons", true},
    {"searchedNone", ScanState::done(), 0, 0, u"Aucun doublon",
     u"Aucun fichier n’apparaît deux fois dans votre dossier personnel.", u"Chercher les doublons", true},
    {"oneGroup", ScanState::done(), 1, 1'400'000'000, u"1 groupe à comparer",
     u"La copie recommandée est toujours conservée. 1,4 Go en jeu.", u"Comparer les groupes", false},
    {"twoGroups", ScanState::done(), 2, 20'000'000, u"2 groupes à comparer",
     u"La copie recommandée est toujours conservée. 20 Mo en jeu.", u"Comparer les groupes", false},
};

class StorageCardsDuplicates : public testing::TestWithParam<DuplicatesCase> {};

TEST_P(StorageCardsDuplicates, Texts)
{
    const DuplicatesCase& c = GetParam();
    P::Categories categories;
    if (c.state) {
        StorageCategory d = category(K::duplicates, *c.state, c.bytes);
        // Identical one-byte pairs are enough, because the headline counts groups and the detail
        // takes its amount from the category.
        for (int g = 0; g < c.groups; ++g) d.duplicateGroups.push_back({item("/a", 1), item("/b", 1)});
        categories[K::duplicates] = d;
    }
    const P p = buildCards(categories);
    EXPECT_EQ(C::duplicatesHeadline(p), QString::fromUtf16(c.headline));
    EXPECT_EQ(C::duplicatesDetail(p), QString::fromUtf16(c.detail));
    EXPECT_EQ(C::duplicatesButtonTitle(p), QString::fromUtf16(c.button));
    EXPECT_EQ(C::duplicatesButtonMeasures(p), c.measures);
}

INSTANTIATE_TEST_SUITE_P(Cases, StorageCardsDuplicates, testing::ValuesIn(kDuplicatesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three kinds of absence are kept apart: no state leaves the Trash out of the map, no size leaves
// it unmeasured, and an empty date stands for an item whose time of trashing is unknown.
struct TrashCase {
    const char* name;
    std::optional<ScanState> state;
    std::optional<std::int64_t> size;
    std::vector<std::optional<Date>> items;  // their dates
    const char16_t* headline;
    const char16_t* detail;
    bool enabled;
};

// The "reading" case has 5 bytes already and still keeps the buttons disabled, so a size alone
// doesn't enable them. Without dates, the detail gives the count and a fixed sentence instead of
// an age.
const TrashCase kTrashCases[] = {
    {"unmeasured", std::nullopt, std::nullopt, {}, u"Corbeille non mesurée", u"Rien n’y attend d’être vidé.", false},
    {"reading", ScanState::scanning(), 5, {}, u"Lecture de la Corbeille", u"Rien n’y attend d’être vidé.", false},
    {"empty", ScanState::done(), 0, {}, u"Corbeille vide", u"Rien n’y attend d’être vidé.", false},
    {"oneItemWithAge",
     ScanState::done(),
     2'300'000'000,
     {Date(800'000'000 - 2 * 86'400)},
     u"2,3 Go encore restaurables",
     u"1 élément, le plus récent y a été placé il y a 2 j.",
     true},
    {"noDates",
     ScanState::done(),
     3'000,
     {std::nullopt, std::nullopt, std::nullopt},
     u"3 Ko encore restaurables",
     u"3 éléments. Cette catégorie n’est jamais mélangée aux éléments sûrs.",
     true},
};

class StorageCardsTrash : public testing::TestWithParam<TrashCase> {};

TEST_P(StorageCardsTrash, Texts)
{
    const TrashCase& c = GetParam();
    P::Categories categories;
    if (c.state) {
        std::vector<StorageItem> items;
        for (const auto& date : c.items) {  // the dates the items went to the Trash
            // The items share one path and still count separately: three of them read "3
            // éléments".
            items.push_back(item("/t/x", 1));
            items.back().trashedDate = date;
        }
        categories[K::trash] = category(K::trash, *c.state, c.size, items);
    }
    const P p = buildCards(categories);
    EXPECT_EQ(C::trashHeadline(p), QString::fromUtf16(c.headline));
    // The age is computed from the moment passed here, which must be the one the case's dates were
    // derived from.
    EXPECT_EQ(C::trashDetail(p, kCardsNow), QString::fromUtf16(c.detail));
    EXPECT_EQ(C::trashButtonsEnabled(p), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, StorageCardsTrash, testing::ValuesIn(kTrashCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
