// The Applications page's two perspectives as rules: layouts at their thresholds, card texts by state, the
// keyboard move, filter counts against search and filter, sort options, register rows and the registry body.

#include "V5ApplicationsPerspectives.h"

#include <QLocale>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testing::ElementsAre;
using Filter = V5ApplicationsPresentation::Filter;
using Sort = V5ApplicationsPresentation::Sort;
using Standing = V5AppStanding;
namespace Essential = V5ApplicationsEssential;
namespace Complete = V5ApplicationsComplete;

namespace {

// gtest runs SetUp of a registered environment before the first test, so the default locale is
// French by the time a text is built. It applies to the whole process and nothing sets it back.
class FrenchNames : public testing::Environment {
public:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
};
// Registered during static initialisation, which must come before RUN_ALL_TESTS. gtest owns the
// object and deletes it, so the pointer must not be deleted here; the constant exists to make the
// call run.
const testing::Environment* const kFrench = testing::AddGlobalTestEnvironment(new FrenchNames);

// A removable application opened `days` ago: 60 or more days make it unused, 0 to 2 recent.
V5AppRow row(const QString& name, std::optional<std::int64_t> days, std::int64_t size = 1'000'000,
             bool removable = true, QString version = u"1.0"_s)
{
    // The id and the path are the same string. The move tests depend on that, since they write the
    // path of a chosen application by hand and pass it as a selected id. The update state is "up
    // to date", so a row counts as an update only when a test overwrites the field.
    return V5AppRow{.id = u"/home/ana/Applications/"_s + name + u".AppImage"_s,
                    .name = name,
                    .bundleID = u"com.example."_s + name,
                    .path = u"/home/ana/Applications/"_s + name + u".AppImage"_s,
                    .size = size,
                    .version = std::move(version),
                    .daysSinceUsed = days,
                    .isAppleSystem = false,
                    .isRemovable = removable,
                    .update = V5UpdateState::of(V5UpdateState::Kind::upToDate)};
}

// `decide` unused applications (sizes falling so their order is known) and two opened today.
V5ApplicationsPresentation withToDecide(int decide)
{
    std::vector<V5AppRow> rows;
    // Each size is one byte smaller than the one before: 9 000 000, then 8 999 999, and so on. No
    // two are equal, so an order by size has no ties.
    for (int i = 0; i < decide; ++i) rows.push_back(row(u"Dormante"_s + QString::number(i), 90, 9'000'000 - i));
    rows.push_back(row(u"Fraîche"_s, 0));
    // One day since the last use is still within the recent range, so the result holds `decide` +
    // 2 verdicts: withToDecide(2) gives the 4 of "0 sur 4".
    rows.push_back(row(u"Hier"_s, 1));
    return V5ApplicationsPresentation::build(rows, true);
}

// Keeps the order of the verdicts, so the result can serve for checks of order as well as of
// membership.
std::vector<QString> ids(const std::vector<V5AppVerdict>& verdicts)
{
    std::vector<QString> found;
    for (const V5AppVerdict& verdict : verdicts) found.push_back(verdict.row.id);
    return found;
}

// --- layouts

struct LayoutCase {
    const char* name;
    // The full width given to the layout, side margins included. The expected values imply 64
    // points of margins: 924 offered leaves 860 available.
    double offered;
    bool isWide;
    double first;   // runners-up or registry
    double second;  // recent or inspector
};

// One parameter struct serves both perspectives; `first` and `second` are read as a different pair
// of widths in each suite.
class EssentialLayout : public testing::TestWithParam<LayoutCase> {};
TEST_P(EssentialLayout, WidthOffered)
{
    const Essential::Layout layout = Essential::layout(GetParam().offered);
    EXPECT_EQ(layout.isWide, GetParam().isWide);
    EXPECT_DOUBLE_EQ(layout.runnersUpWidth, GetParam().first);
    EXPECT_DOUBLE_EQ(layout.recentWidth, GetParam().second);
}
// Below the threshold both blocks take the whole available width, 923 - 64 = 859. Above it a gap
// of 16 is taken off before the split: 1400 - 64 - 16 = 1320, of which 7/12 is 770 and 5/12 is
// 550. At 40 the margins exceed the width, so the result has to stop at 0 instead of -24.
constexpr LayoutCase kEssentialLayouts[] = {
    {"compact_just_below", 923, false, 859, 859},
    // W = 860, R = 844: 844 x 7/12 and 844 x 5/12.
    {"wide_from_924", 924, true, 492.33333333333331, 351.66666666666669},
    {"wide_1400", 1400, true, 770, 550},
    {"tiny_window_never_negative", 40, false, 0, 0},
};
// The lambda turns the case name into the test's suffix, so names must be unique within a table
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Perspectives, EssentialLayout, testing::ValuesIn(kEssentialLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

class CompleteLayout : public testing::TestWithParam<LayoutCase> {};
TEST_P(CompleteLayout, WidthOffered)
{
    const Complete::Layout layout = Complete::layout(GetParam().offered);
    EXPECT_EQ(layout.isWide, GetParam().isWide);
    EXPECT_DOUBLE_EQ(layout.registryWidth, GetParam().first);
    EXPECT_DOUBLE_EQ(layout.inspectorWidth, GetParam().second);
}
// The widths are written as available + 64 to show the threshold itself: 859 is the last compact
// width and 860 the first wide one. The expected split is the same as in the essential
// perspective, so a change to one calculation alone shows up here.
constexpr LayoutCase kCompleteLayouts[] = {
    {"available_859_compact", 859 + 64, false, 859, 859},
    {"available_860_wide", 860 + 64, true, 492.33333333333331, 351.66666666666669},
    {"available_1336_wide", 1400, true, 770, 550},
};
INSTANTIATE_TEST_SUITE_P(Perspectives, CompleteLayout, testing::ValuesIn(kCompleteLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// --- essential cards by state

struct CardsCase {
    const char* name;
    // When false the presentation is built from no rows with the scanned flag off, and `decide` is
    // not read.
    bool scanned;
    int decide;
    Essential::SignatureBody body;
    // Plain char16_t pointers let the table be constexpr; the QString is made from them inside the
    // test.
    const char16_t* kicker;
    const char16_t* title;
    bool button;
    const char16_t* runnersUpEmpty;  // nullptr: rows or loading
    // The first application to decide on goes to the priority card and at most four follow as
    // runners-up: five to decide give 4 rows, and six give 4 as well.
    std::size_t rows;
};

class EssentialCards : public testing::TestWithParam<CardsCase> {};
TEST_P(EssentialCards, TextsByState)
{
    const CardsCase& c = GetParam();
    const V5ApplicationsPresentation presentation =
        c.scanned ? withToDecide(c.decide) : V5ApplicationsPresentation::build({}, false);
    EXPECT_EQ(Essential::signatureBody(presentation), c.body);
    EXPECT_EQ(Essential::signatureKicker(presentation), QString::fromUtf16(c.kicker));
    EXPECT_EQ(Essential::runnersUpTitle(presentation), QString::fromUtf16(c.title));
    // The button is expected only when an application has no place on the page. One priority card
    // and four rows hold five, so it appears from the sixth.
    EXPECT_EQ(Essential::showsWholeInventory(presentation), c.button);
    // The nullptr of the table becomes nullopt, which is distinct from an empty string: no text is
    // to be shown at all.
    EXPECT_EQ(Essential::runnersUpEmpty(presentation),
              c.runnersUpEmpty ? std::optional(QString::fromUtf16(c.runnersUpEmpty)) : std::nullopt);
    EXPECT_EQ(presentation.runnersUp().size(), c.rows);
}
// Zero, one, two, five and six are the counts where a text or the button changes. The empty text
// also differs between none to decide ("Aucune application") and one ("Aucune autre application"),
// because in the second case the priority card already shows an application.
constexpr CardsCase kCards[] = {
    {"before_first_scan", false, 0, Essential::SignatureBody::loading, u"Inventaire", u"Rien d’autre à décider", false,
     nullptr, 0},
    {"nothing_to_decide", true, 0, Essential::SignatureBody::empty, u"Inventaire", u"Rien d’autre à décider", false,
     u"Aucune application ne demande de décision.", 0},
    {"one_to_decide", true, 1, Essential::SignatureBody::priority, u"À examiner en priorité", u"Rien d’autre à décider",
     false, u"Aucune autre application ne demande de décision.", 0},
    {"two_to_decide", true, 2, Essential::SignatureBody::priority, u"À examiner en priorité", u"Une autre application",
     false, nullptr, 1},
    {"five_to_decide", true, 5, Essential::SignatureBody::priority, u"À examiner en priorité", u"4 autres applications",
     false, nullptr, 4},
    {"six_to_decide", true, 6, Essential::SignatureBody::priority, u"À examiner en priorité", u"4 autres applications",
     true, nullptr, 4},
};
INSTANTIATE_TEST_SUITE_P(Perspectives, EssentialCards, testing::ValuesIn(kCards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EssentialTexts, RecentLinesAndDisclosures)
{
    const V5ApplicationsPresentation presentation =
        V5ApplicationsPresentation::build({row(u"Fraîche"_s, 0), row(u"Ancienne"_s, 120, 2'400'000'000)}, true);
    EXPECT_EQ(Essential::recentLine(presentation.recentlyUsed().at(0)), u"Fraîche — utilisée aujourd’hui"_s);
    // Kept in a variable so that the reference taken from front() below refers to a list that
    // lives until the end of the test.
    const std::vector<V5AppVerdict> toDecide = presentation.toDecide();
    // ASSERT ends the test here when the list is empty; front() on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(toDecide.empty());
    const V5AppVerdict& dormant = toDecide.front();
    EXPECT_EQ(Essential::disclosureLabel(dormant), u"Agir sur Ancienne"_s);
    EXPECT_EQ(Essential::disclosureText(dormant),
              u"Inutilisée depuis 120 jours · 2,4 Go pour l’application installée."_s);
    EXPECT_EQ(Essential::signatureLoading(), u"Orvanel mesure chaque application installée sur cet ordinateur."_s);
    EXPECT_EQ(Essential::recentEmpty(), u"Aucune ouverture datée ces deux derniers jours."_s);
}

TEST(EssentialTexts, RecentGridColumnsOfAtLeast38)
{
    // n columns need n x 38 + (n - 1) x 8 points.
    EXPECT_EQ(Essential::recentColumns(0), 1);
    // 83 is one point short of two columns, 2 x 38 + 8 = 84. A width too small for even one
    // column, such as 0, still gives 1, so a caller can divide by the result.
    EXPECT_EQ(Essential::recentColumns(83), 1);
    EXPECT_EQ(Essential::recentColumns(84), 2);
    // Seven columns need 7 x 38 + 6 x 8 = 314, so 313 still gives six.
    EXPECT_EQ(Essential::recentColumns(313), 6);
    EXPECT_EQ(Essential::recentColumns(314), 7);
}

TEST(EssentialTexts, DotLabelByStanding)
{
    EXPECT_EQ(Essential::dotLabel(Standing::unused), u"Inutilisée"_s);
    EXPECT_EQ(Essential::dotLabel(Standing::review), u"À examiner"_s);
    EXPECT_EQ(Essential::dotLabel(Standing::update), u"Mise à jour"_s);
    // Applications with nothing to decide get no label at all, which is nullopt and not an empty
    // string.
    EXPECT_EQ(Essential::dotLabel(Standing::keep), std::nullopt);
    EXPECT_EQ(Essential::dotLabel(Standing::protected_), std::nullopt);
}

// --- move

struct MoveCase {
    const char* name;
    int listSize;
    // Three situations share this field: nullopt for no selection, -1 for a selected id that the
    // list does not contain, and 0 or more for a position in it.
    std::optional<int> selected;  // index in the list; -1 for an id outside it
    Essential::Move direction;
    // An arrow at the end of the list expects the same index again, not nullopt:
    // last_down_keeps_last goes from 3 to 3. Nullopt is kept for left, right and an empty list.
    std::optional<int> expected;  // index selected afterwards; none when nothing changes
};

class SelectionMove : public testing::TestWithParam<MoveCase> {};
TEST_P(SelectionMove, WithinList)
{
    const MoveCase& c = GetParam();
    // The rows are classified one by one and pushed in order, with no sorting, so index i is the
    // application named App i and the table can speak in indices.
    std::vector<V5AppVerdict> list;
    for (int i = 0; i < c.listSize; ++i)
        list.push_back(V5ApplicationsPresentation::classify(row(u"App"_s + QString::number(i), 1)));
    std::optional<QString> selectedID;
    if (c.selected)
        selectedID = *c.selected < 0 ? u"/home/ana/Applications/Ailleurs.AppImage"_s : list.at(*c.selected).row.id;
    // The function is given the list and the current id and returns the id to select; it changes
    // neither, so the caller has to apply the result.
    const std::optional<QString> after = Essential::move(c.direction, list, selectedID);
    if (!c.expected) {
        EXPECT_EQ(after, std::nullopt);
        return;
    }
    EXPECT_EQ(after, list.at(*c.expected).row.id);
}
// With no selection, or one outside the list, up and down both go to the first row. From a row in
// the list the move is one step, held at both ends.
constexpr MoveCase kMoves[] = {
    {"no_selection_down", 4, std::nullopt, Essential::Move::down, 0},
    {"no_selection_up", 4, std::nullopt, Essential::Move::up, 0},
    {"outside_down", 4, -1, Essential::Move::down, 0},
    {"outside_up", 4, -1, Essential::Move::up, 0},
    {"first_up_keeps_first", 4, 0, Essential::Move::up, 0},
    {"first_down", 4, 0, Essential::Move::down, 1},
    {"second_up", 4, 1, Essential::Move::up, 0},
    {"third_up", 4, 2, Essential::Move::up, 1},
    {"last_down_keeps_last", 4, 3, Essential::Move::down, 3},
    {"one_element_up", 1, 0, Essential::Move::up, 0},
    {"one_element_down", 1, std::nullopt, Essential::Move::down, 0},
    {"left_does_nothing", 4, 1, Essential::Move::left, std::nullopt},
    {"right_does_nothing", 4, 1, Essential::Move::right, std::nullopt},
    {"empty_list", 0, std::nullopt, Essential::Move::down, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Perspectives, SelectionMove, testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// --- workbench and registry

std::vector<QString> labels(const std::vector<Complete::FilterOption>& options)
{
    // A label carries its count, as in "Toutes 4", so comparing labels checks the wording, the
    // count and the order at once.
    std::vector<QString> found;
    for (const Complete::FilterOption& option : options) found.push_back(option.label);
    return found;
}

TEST(Workbench, FilterCountsFollowTheSearchNotTheFilter)
{
    // The four rows cover the ways to be counted: Carnet is unused at 90 days, Atelier is under 60
    // days but weighs 3 GB, Cartes has an update and Agenda needs nothing. "À examiner" takes in
    // the first three, so the groups overlap and their counts do not add up to the total.
    auto update = row(u"Cartes"_s, 5);
    update.update = V5UpdateState::available(u"2.0"_s);
    const V5ApplicationsPresentation presentation = V5ApplicationsPresentation::build(
        {row(u"Carnet"_s, 90), row(u"Atelier"_s, 45, 3'000'000'000), update, row(u"Agenda"_s, 0)}, true);
    // Every filter's count with no search; the chosen filter is not an input at all.
    EXPECT_THAT(labels(Complete::filterOptions(presentation, {})),
                ElementsAre(u"Toutes 4"_s, u"À examiner 3"_s, u"Inutilisées 1"_s, u"Mises à jour 1"_s));
    // The lower-case "car" finds Carnet and Cartes. One is unused and the other has an update, so
    // both also count under "À examiner".
    EXPECT_THAT(labels(Complete::filterOptions(presentation, u"car"_s)),
                ElementsAre(u"Toutes 2"_s, u"À examiner 2"_s, u"Inutilisées 1"_s, u"Mises à jour 1"_s));
    // A search without results leaves all four options in place with a count of 0.
    EXPECT_THAT(labels(Complete::filterOptions(presentation, u"zzz"_s)),
                ElementsAre(u"Toutes 0"_s, u"À examiner 0"_s, u"Inutilisées 0"_s, u"Mises à jour 0"_s));
    // Before the first scan there is nothing to count.
    EXPECT_THAT(labels(Complete::filterOptions(V5ApplicationsPresentation::build({}, false), {})),
                ElementsAre(u"Toutes 0"_s, u"À examiner 0"_s, u"Inutilisées 0"_s, u"Mises à jour 0"_s));
    // The options keep their order and tags.
    const auto options = Complete::filterOptions(presentation, {});
    // Ties a label's position to its filter value; the checks above look at the texts alone and
    // would miss two swapped tags.
    EXPECT_EQ(options.at(1).filter, Filter::review);
    EXPECT_EQ(options.at(3).filter, Filter::update);
}

TEST(Workbench, SortOptionsInOrder)
{
    // ElementsAre fixes the number of options and their order as well as the pairing of value and
    // label.
    EXPECT_THAT(Complete::sortOptions(), ElementsAre(Complete::SortOption{Sort::priority, u"Recommandées d’abord"_s},
                                                     Complete::SortOption{Sort::name, u"Nom"_s},
                                                     Complete::SortOption{Sort::lastUsed, u"Dernière ouverture"_s},
                                                     Complete::SortOption{Sort::size, u"Taille"_s}));
}

TEST(Registry, RowsByStanding)
{
    // Each row takes one branch: Gardée has nothing to report, Verrou cannot be removed, and Sans
    // is unused and has an empty version. The sizes are chosen around the decimal units, 12 000
    // 000 bytes being 12 Mo and 800 000 bytes 800 Ko.
    const V5ApplicationsPresentation presentation = V5ApplicationsPresentation::build(
        {row(u"Gardée"_s, 5, 12'000'000), row(u"Verrou"_s, 5, 800'000, false), row(u"Sans"_s, 90, 1'500, true, {})},
        true);
    // Indexed by name so that the checks do not depend on the order in which the presentation
    // keeps its verdicts.
    std::map<QString, Complete::RegisterRow> byName;
    for (const V5AppVerdict& verdict : presentation.verdicts)
        byName.emplace(verdict.row.name, Complete::registerRow(verdict));
    EXPECT_EQ(byName.at(u"Gardée"_s).status, std::nullopt);
    EXPECT_EQ(byName.at(u"Gardée"_s).subtitle, u"1.0 · Ouverte il y a 5 jours"_s);
    EXPECT_EQ(byName.at(u"Gardée"_s).size, u"12 Mo"_s);
    EXPECT_EQ(byName.at(u"Verrou"_s).status, V5Status::unknown);
    EXPECT_EQ(byName.at(u"Verrou"_s).size, u"800 Ko"_s);
    EXPECT_EQ(byName.at(u"Sans"_s).status, V5Status::info);
    // With no version the subtitle starts at the usage text and leaves out the " · " separator
    // that follows "1.0" above.
    EXPECT_EQ(byName.at(u"Sans"_s).subtitle, u"Inutilisée depuis 90 jours"_s);
}

TEST(Registry, CountAndBody)
{
    const V5ApplicationsPresentation scanned = withToDecide(2);
    // The search matches no name, which leaves an empty list over an inventory that has been
    // scanned.
    const auto none = scanned.inventory(Filter::all, Sort::priority, u"introuvable"_s);
    EXPECT_EQ(Complete::registryBody(scanned, none), Complete::Body::empty);
    // The second number is the whole inventory, not what the filter or the search leaves.
    EXPECT_EQ(Complete::count(none.size(), scanned.verdicts.size()), u"0 sur 4"_s);
    const auto unused = scanned.inventory(Filter::unused, Sort::priority, {});
    EXPECT_EQ(Complete::registryBody(scanned, unused), Complete::Body::list);
    EXPECT_EQ(Complete::count(unused.size(), scanned.verdicts.size()), u"2 sur 4"_s);
    const V5ApplicationsPresentation unscanned = V5ApplicationsPresentation::build({}, false);
    // The list is as empty as in the first check, but here nothing has been scanned, so the body
    // is "loading" and not "empty". The function therefore needs the presentation as well as the
    // list.
    EXPECT_EQ(Complete::registryBody(unscanned, {}), Complete::Body::loading);
    EXPECT_EQ(Complete::count(0, 0), u"0 sur 0"_s);
}

TEST(Registry, HiddenSelectionThenArrowSelectsFirstVisible)
{
    const V5ApplicationsPresentation presentation = withToDecide(3);
    // The lower-case search matches the three "Dormante" names and drops the two recent ones.
    const auto visible = presentation.inventory(Filter::all, Sort::priority, u"dormante"_s);
    ASSERT_EQ(visible.size(), 3U);
    // "Fraîche" is selected, then the search hides it.
    EXPECT_EQ(Essential::move(Essential::Move::down, visible, u"/home/ana/Applications/Fraîche.AppImage"_s),
              visible.front().id());
    // Confirms the premise of the move above: the selected application really is outside the
    // visible list.
    EXPECT_THAT(ids(visible), testing::Not(testing::Contains(u"/home/ana/Applications/Fraîche.AppImage"_s)));
}

}  // namespace
