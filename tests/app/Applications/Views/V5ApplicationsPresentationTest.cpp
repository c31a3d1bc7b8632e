// The Applications page's values: classification, order, derived lists and texts, footprints and the undo texts,
// with names compared in French.

#include "V5ApplicationsPresentation.h"

#include <QLocale>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;
using Filter = V5ApplicationsPresentation::Filter;
using Sort = V5ApplicationsPresentation::Sort;
using Standing = V5AppStanding;
using UpdateKind = V5UpdateState::Kind;

namespace {

// Sets the process-wide default locale before any test body runs, so name ordering, decimal commas
// and units that rely on a default-constructed QLocale come out in French whatever the machine's
// settings. The tests don't restore it, so code added here has to expect French too.
class FrenchNames : public testing::Environment {
public:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
};
// The initializer does the work: registration has to happen before RUN_ALL_TESTS, and a
// namespace-scope constant guarantees that without a custom main. GoogleTest takes ownership of
// the environment and deletes it, so nothing here may delete kFrench.
const testing::Environment* const kFrench = testing::AddGlobalTestEnvironment(new FrenchNames);

// Builds a row whose defaults leave the days since last use as the only thing that can move its
// standing: small, up to date and removable. An empty days value means the last use is unknown,
// which differs from 0, meaning today.
V5AppRow row(const QString& name, std::optional<std::int64_t> days, std::int64_t size = 1'000,
             V5UpdateState update = V5UpdateState::of(UpdateKind::upToDate), bool removable = true)
{
    // Identifier, bundle ID and path all derive from the name, so two rows in one test need
    // different names to stay distinct.
    return V5AppRow{.id = u"/home/ana/Applications/"_s + name + u".AppImage"_s,
                    .name = name,
                    .bundleID = u"com.example."_s + name,
                    .path = u"/home/ana/Applications/"_s + name + u".AppImage"_s,
                    .size = size,
                    .version = u"1.0"_s,
                    .daysSinceUsed = days,
                    .isAppleSystem = false,
                    .isRemovable = removable,
                    .update = std::move(update)};
}

// Reduces verdicts to names while keeping their order, so an ElementsAre on the result checks both
// which rows were selected and how they were sorted.
std::vector<QString> verdictNames(const std::vector<V5AppVerdict>& verdicts)
{
    std::vector<QString> found;
    for (const V5AppVerdict& verdict : verdicts) found.push_back(verdict.row.name);
    return found;
}

// One line of the classification table. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores. The expected reason is a UTF-16 literal,
// which keeps accents and typographic apostrophes intact until it is turned into a QString.
struct ClassifyCase {
    const char* name;
    std::optional<std::int64_t> days;
    std::int64_t size;
    bool hasUpdate;
    bool removable;
    bool apple;
    Standing standing;
    const char16_t* reason;
};

// Decimal gigabyte, not 2^30, matching the unit the size threshold is tested against.
constexpr std::int64_t kGB = 1'000'000'000;
// The cases pin an order of precedence. A row that can't be removed is protected whatever its age;
// then 60 days or more is unused; then 30 to 59 days with at least 1 GB is review; then an
// available update; the rest is kept. So 59 days at 999,999,999 bytes misses review, and becomes
// update or keep depending on whether an update exists. A negative age reads as recent, and an
// unknown age never counts as old.
const ClassifyCase kClassifyCases[] = {
    {"apple_not_removable", 120, 5 * kGB, true, false, true, Standing::protected_,
     u"Application du système, non retirable"},
    {"other_not_removable", 0, 10, false, false, false, Standing::protected_, u"Protégée : Orvanel n’y touche pas"},
    {"sixty_days", 60, 10, false, true, false, Standing::unused, u"Inutilisée depuis 60 jours"},
    {"sixty_days_with_update", 60, 10, true, true, false, Standing::unused, u"Inutilisée depuis 60 jours"},
    {"fifty_nine_days_one_gigabyte", 59, kGB, false, true, false, Standing::review,
     u"Peu utilisée depuis 59 jours, et volumineuse"},
    {"fifty_nine_days_just_under", 59, kGB - 1, false, true, false, Standing::keep, u"Ouverte il y a 59 jours"},
    {"fifty_nine_days_just_under_with_update", 59, kGB - 1, true, true, false, Standing::update,
     u"Version 2.5 disponible"},
    {"thirty_days_one_gigabyte", 30, kGB, true, true, false, Standing::review,
     u"Peu utilisée depuis 30 jours, et volumineuse"},
    {"twenty_nine_days_huge", 29, 50 * kGB, false, true, false, Standing::keep, u"Ouverte il y a 29 jours"},
    {"forty_five_days_800_mb_update", 45, 800'000'000, true, true, false, Standing::update, u"Version 2.5 disponible"},
    {"forty_five_days_1_2_gb_update", 45, 1'200'000'000, true, true, false, Standing::review,
     u"Peu utilisée depuis 45 jours, et volumineuse"},
    {"three_days", 3, 10, false, true, false, Standing::keep, u"Ouverte il y a 3 jours"},
    {"two_days", 2, 10, false, true, false, Standing::keep, u"Utilisée récemment"},
    {"one_day", 1, 10, false, true, false, Standing::keep, u"Utilisée récemment"},
    {"today", 0, 10, false, true, false, Standing::keep, u"Utilisée aujourd’hui"},
    {"in_the_future", -4, 10, false, true, false, Standing::keep, u"Utilisée récemment"},
    {"recent_with_update", 1, 10, true, true, false, Standing::update, u"Version 2.5 disponible"},
    {"no_last_use_with_update", std::nullopt, 10, true, true, false, Standing::update, u"Version 2.5 disponible"},
    {"no_last_use", std::nullopt, 10, false, true, false, Standing::keep, u"Dernière ouverture inconnue sur ce volume"},
};

class Classify : public testing::TestWithParam<ClassifyCase> {};

TEST_P(Classify, StandingAndReason)
{
    const ClassifyCase& c = GetParam();
    // The version 2.5 is present only when the case has an update, and it reappears in the
    // expected reason only when the update decides the standing: sixty_days_with_update still
    // reports the 60 days.
    V5AppRow input =
        row(u"Outil"_s, c.days, c.size,
            c.hasUpdate ? V5UpdateState::available(u"2.5"_s) : V5UpdateState::of(UpdateKind::upToDate), c.removable);
    // Set separately because row() always leaves it false. In the table it changes the wording of
    // a protected row, not its standing.
    input.isAppleSystem = c.apple;
    const V5AppVerdict verdict = V5ApplicationsPresentation::classify(input);
    EXPECT_EQ(toString(verdict.standing), toString(c.standing));
    EXPECT_EQ(verdict.reason, QString::fromUtf16(c.reason));
    // The verdict has to carry the whole input row unchanged, since later lists and texts read the
    // row back from the verdict.
    EXPECT_EQ(verdict.row, input);
}

// The lambda replaces numeric suffixes with the case name, so a failure reads like
// ApplicationsPage/Classify.StandingAndReason/sixty_days.
INSTANTIATE_TEST_SUITE_P(ApplicationsPage, Classify, testing::ValuesIn(kClassifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(V5ApplicationsPresentation, ADistributionPackageIsASystemApplication)
{
    // 200 days would make a removable row unused, so this also shows that protection is decided
    // first. isAppleSystem stays false: the package flag alone has to select the system wording
    // instead of the general protected one.
    V5AppRow input = row(u"Éditeur"_s, 200, 10, V5UpdateState::of(UpdateKind::unverifiable), false);
    input.isSystemPackage = true;
    const V5AppVerdict verdict = V5ApplicationsPresentation::classify(input);
    EXPECT_EQ(verdict.standing, Standing::protected_);
    EXPECT_EQ(verdict.reason, u"Application du système, non retirable"_s);
}

TEST(V5ApplicationsPresentation, BeforeTheFirstScanEverythingSaysItIsUnderWay)
{
    // The false argument is what says that no scan has finished. The same empty list with true
    // gives a different headline in the next test, so emptiness alone must not be read as being in
    // progress.
    const auto presentation = V5ApplicationsPresentation::build({}, false);
    EXPECT_EQ(presentation.headline(), u"Inventaire en cours"_s);
    EXPECT_EQ(presentation.status(), V5Status::progress);
    EXPECT_EQ(presentation.pageContext(), u"analyse de l’inventaire en cours"_s);
    EXPECT_THAT(presentation.toDecide(), IsEmpty());
    EXPECT_THAT(presentation.runnersUp(), IsEmpty());
    EXPECT_THAT(presentation.recentlyUsed(), IsEmpty());
    EXPECT_THAT(presentation.inventory(Filter::all, Sort::priority, {}), IsEmpty());
}

TEST(V5ApplicationsPresentation, NothingToDecideIsOkInSingularAndPlural)
{
    EXPECT_EQ(V5ApplicationsPresentation::build({}, true).headline(), u"Aucune application trouvée"_s)
        << "an empty inventory is not a reviewed one";

    const auto one = V5ApplicationsPresentation::build({row(u"Garde"_s, 5)}, true);
    EXPECT_EQ(one.headline(), u"Rien à examiner"_s);
    EXPECT_EQ(one.status(), V5Status::ok);
    EXPECT_EQ(one.pageContext(), u"1 application · rien à examiner"_s);

    // The second row has both 400 days without use and an update, yet isn't removable. It is
    // therefore protected: it counts among the 2 applications but adds nothing to examine.
    const auto two = V5ApplicationsPresentation::build(
        {row(u"Garde"_s, 5), row(u"Système"_s, 400, 10, V5UpdateState::available(u"9"_s), false)}, true);
    EXPECT_EQ(two.headline(), u"Rien à examiner"_s);
    EXPECT_EQ(two.status(), V5Status::ok);
    EXPECT_EQ(two.pageContext(), u"2 applications · rien à examiner"_s);
}

TEST(V5ApplicationsPresentation, OrderByStandingThenSizeThenFrenchName)
{
    // Standing outranks size: Vieille, 1 byte but unused, precedes Lourde at 2 GB, and Protégée
    // comes last although its 900 bytes exceed Grosse's 500. Among kept rows the larger comes
    // first, and the three of 100 bytes fall back to the name. A plain code-unit comparison would
    // put Zèbre first and éclair last; French collation gives abricot, éclair, Zèbre.
    const auto presentation = V5ApplicationsPresentation::build(
        {row(u"Zèbre"_s, 5, 100), row(u"Protégée"_s, 90, 900, {}, false), row(u"éclair"_s, 5, 100),
         row(u"Mise"_s, 1, 100, V5UpdateState::available(u"2"_s)), row(u"Grosse"_s, 5, 500), row(u"abricot"_s, 5, 100),
         row(u"Vieille"_s, 70, 1), row(u"Lourde"_s, 40, 2 * kGB)},
        true);
    EXPECT_THAT(verdictNames(presentation.verdicts), ElementsAre(u"Vieille"_s, u"Lourde"_s, u"Mise"_s, u"Grosse"_s,
                                                                 u"abricot"_s, u"éclair"_s, u"Zèbre"_s, u"Protégée"_s));
    // Unused, review and update rows are the ones to decide, in the same order as the verdicts;
    // kept and protected rows are left out.
    EXPECT_THAT(verdictNames(presentation.toDecide()), ElementsAre(u"Vieille"_s, u"Lourde"_s, u"Mise"_s));
    EXPECT_EQ(presentation.pageContext(), u"8 applications · 3 à examiner"_s);
}

TEST(V5ApplicationsPresentation, TheFirstVerdictToDecideSetsHeadlineAndStatus)
{
    // The five updates get sizes 100 down to 96, so that their order is fixed by size and not by
    // name.
    std::vector<V5AppRow> rows{row(u"Oubliée"_s, 70, 10)};
    for (int i = 0; i < 5; ++i)
        rows.push_back(row(u"Maj"_s + QString::number(i), 1, 100 - i, V5UpdateState::available(u"3"_s)));
    const auto warning = V5ApplicationsPresentation::build(rows, true);
    EXPECT_EQ(warning.status(), V5Status::warning);
    EXPECT_EQ(warning.headline(), u"Oubliée n’a pas été ouverte depuis 70 jours"_s);
    // Runners-up skip the verdict already used by the headline and stop at four, so Maj4 is
    // dropped even though it is still to decide.
    EXPECT_THAT(verdictNames(warning.runnersUp()), ElementsAre(u"Maj0"_s, u"Maj1"_s, u"Maj2"_s, u"Maj3"_s));

    // With no unused row, the review row leads: the headline keeps the same wording with its 40
    // days, but the status drops from warning to info.
    const auto info = V5ApplicationsPresentation::build(
        {row(u"Lourde"_s, 40, 2 * kGB), row(u"Mise"_s, 1, 10, V5UpdateState::available(u"2"_s))}, true);
    EXPECT_EQ(info.status(), V5Status::info);
    EXPECT_EQ(info.headline(), u"Lourde n’a pas été ouverte depuis 40 jours"_s);

    const auto update = V5ApplicationsPresentation::build(
        {row(u"Mise"_s, 1, 10, V5UpdateState::available(u"2"_s)), row(u"Garde"_s, 4)}, true);
    EXPECT_EQ(update.headline(), u"Mise a une mise à jour"_s);
    EXPECT_THAT(update.runnersUp(), IsEmpty()) << "one verdict to decide has no runner-up";
}

TEST(V5ApplicationsPresentation, RecentlyUsedIncludesFutureDatesAndProtectedRowsMostRecentFirst)
{
    // The window closes at 2 days: Trois at 3 days and Jamais with no date are left out. A future
    // date (-3) sorts ahead of today, and standing plays no part in admission, so the protected
    // Système is listed. Hier and Aussi hier tie at 1 day, and the larger one, 50 against 10
    // bytes, comes first.
    const auto presentation = V5ApplicationsPresentation::build(
        {row(u"Deux"_s, 2, 10), row(u"Hier"_s, 1, 50), row(u"Futur"_s, -3, 10), row(u"Trois"_s, 3, 10),
         row(u"Système"_s, 0, 5, {}, false), row(u"Aussi hier"_s, 1, 10), row(u"Jamais"_s, std::nullopt)},
        true);
    EXPECT_THAT(verdictNames(presentation.recentlyUsed()),
                ElementsAre(u"Futur"_s, u"Système"_s, u"Hier"_s, u"Aussi hier"_s, u"Deux"_s));
}

TEST(V5ApplicationsPresentation, RegisterFiltersSearchesAndSorts)
{
    // École and Ecole differ only by an accent and have different ages and sizes, so the search
    // and sort expectations below can tell them apart.
    const auto presentation = V5ApplicationsPresentation::build(
        {row(u"École"_s, 70, 10), row(u"Ecole"_s, 5, 30), row(u"Mise"_s, 1, 20, V5UpdateState::available(u"2"_s)),
         row(u"Sans date"_s, std::nullopt, 40), row(u"Aujourd’hui"_s, 0, 5), row(u"Lourde"_s, 40, 2 * kGB)},
        true);
    // This filter is wider than the standing of the same name: it returns everything to decide,
    // including the unused École and the update for Mise, whereas the next two filters each match
    // a single standing.
    EXPECT_THAT(verdictNames(presentation.inventory(Filter::review, Sort::priority, {})),
                ElementsAre(u"École"_s, u"Lourde"_s, u"Mise"_s));
    EXPECT_THAT(verdictNames(presentation.inventory(Filter::unused, Sort::priority, {})), ElementsAre(u"École"_s));
    EXPECT_THAT(verdictNames(presentation.inventory(Filter::update, Sort::priority, {})), ElementsAre(u"Mise"_s));

    // A search made only of spaces and tabs counts as no search, so the full verdict list comes
    // back in its priority order.
    EXPECT_EQ(presentation.inventory(Filter::all, Sort::priority, u"  \t "_s), presentation.verdicts);
    // Surrounding spaces and tabs are trimmed and case is ignored, but accents are significant:
    // ÉCO finds École and not Ecole, and the unaccented query below does the reverse.
    EXPECT_THAT(verdictNames(presentation.inventory(Filter::all, Sort::name, u" ÉCO\t"_s)), ElementsAre(u"École"_s));
    EXPECT_THAT(verdictNames(presentation.inventory(Filter::all, Sort::name, u"ecole"_s)), ElementsAre(u"Ecole"_s));
    EXPECT_THAT(presentation.inventory(Filter::all, Sort::name, u"\nMise"_s), IsEmpty()) << "a line break stays";

    // Longest unused first: 70, 40, 5, 1, then 0 days. The row without a date goes last instead of
    // being treated as very old or as used today.
    EXPECT_THAT(verdictNames(presentation.inventory(Filter::all, Sort::lastUsed, {})),
                ElementsAre(u"École"_s, u"Lourde"_s, u"Ecole"_s, u"Mise"_s, u"Aujourd’hui"_s, u"Sans date"_s));
    EXPECT_THAT(verdictNames(presentation.inventory(Filter::all, Sort::size, {})),
                ElementsAre(u"Lourde"_s, u"Sans date"_s, u"Ecole"_s, u"Mise"_s, u"École"_s, u"Aujourd’hui"_s));
    // The accent only breaks the tie: Ecole and École stay next to each other, the unaccented one
    // first, ahead of Lourde.
    EXPECT_THAT(verdictNames(presentation.inventory(Filter::all, Sort::name, {})),
                ElementsAre(u"Aujourd’hui"_s, u"Ecole"_s, u"École"_s, u"Lourde"_s, u"Mise"_s, u"Sans date"_s));
}

TEST(V5ApplicationsPresentation, FootprintFamiliesAndTheirSummary)
{
    // With no leftovers the footprint still has one layer, the application itself, whose place
    // count is 0 because places count leftovers only.
    const V5Footprint bundleOnly = V5Footprint::of(5'000'000, {});
    EXPECT_EQ(bundleOnly,
              (V5Footprint{.layers = {{V5FootprintFamily::application, 5'000'000, 0}}, .isComplete = true}));
    EXPECT_EQ(V5ApplicationsPresentation::uninstallSummary(u"Outil"_s, bundleOnly),
              u"1 famille d’éléments, 5 Mo au total."_s);

    // Grouping is checked on kind and size alone, so the other fields stay empty.
    const auto leftover = [](AppLeftover::Kind kind, std::int64_t size) {
        return AppLeftover{.kind = kind, .path = {}, .label = {}, .detail = {}, .size = size};
    };
    // Five leftovers fold into two families. Preferences, launch agent and group container add up
    // to 1,000 + 4,000 + 95,000,000 = 95,005,000 in support; caches and saved state give
    // 50,000,000 + 54,995,000 = 104,995,000 in caches. With the application the total is exactly
    // 1,200,000,000, shown as 1,2 Go.
    const V5Footprint full = V5Footprint::of(1'000'000'000, {leftover(AppLeftover::Kind::caches, 50'000'000),
                                                             leftover(AppLeftover::Kind::prefs, 1'000),
                                                             leftover(AppLeftover::Kind::launchAgent, 4'000),
                                                             leftover(AppLeftover::Kind::groupContainer, 95'000'000),
                                                             leftover(AppLeftover::Kind::savedState, 54'995'000)});
    EXPECT_EQ(full.layers, (std::vector<V5FootprintLayer>{{V5FootprintFamily::application, 1'000'000'000, 0},
                                                          {V5FootprintFamily::support, 95'005'000, 3},
                                                          {V5FootprintFamily::caches, 104'995'000, 2}}));
    EXPECT_EQ(full.layer(V5FootprintFamily::caches)->places, 2);
    EXPECT_EQ(V5ApplicationsPresentation::uninstallSummary(u"Outil"_s, full),
              u"3 familles d’éléments, 1,2 Go au total."_s);

    // A family without leftovers gets no layer at all, not a layer of size zero, so looking it up
    // yields an empty result that callers must test before dereferencing.
    const V5Footprint cachesOnly = V5Footprint::of(10, {leftover(AppLeftover::Kind::httpStorage, 1)});
    EXPECT_FALSE(cachesOnly.layer(V5FootprintFamily::support));
    EXPECT_EQ(cachesOnly.layers.back().family, V5FootprintFamily::caches);
}

namespace {

// Describes a trash receipt by counts instead of paths; the test body turns the counts into moves.
struct UndoCase {
    const char* name;
    int ownMoves;  // 0 or 1, first
    int otherMoves;
    std::int64_t failed;
    std::int64_t bytes;
    bool reversible;
    const char16_t* headline;
    const char16_t* detail;
};

// The detail joins its parts in a fixed order: size, failures, the note about the application,
// whether undo is possible, then the Trash reminder. A size of 0 is omitted, and so is a failure
// count of 0. Undo needs both the reversible flag and at least one move: nothing_moved_one_failed
// is flagged reversible yet has nothing to undo. The note about the application appears when other
// items moved but the application's own move is absent.
const UndoCase kUndoCases[] = {
    {"application_only", 1, 0, 0, 5'000'000, true, u"Outil placée dans la Corbeille",
     u"5 Mo · annulation possible · la Corbeille se vide depuis Stockage"},
    {"application_and_one", 1, 1, 0, 5'000'000, true, u"Outil et 1 élément placés dans la Corbeille",
     u"5 Mo · annulation possible · la Corbeille se vide depuis Stockage"},
    {"application_and_two_one_failed", 1, 2, 1, 1'200'000'000, true, u"Outil et 2 éléments placés dans la Corbeille",
     u"1,2 Go · 1 n’a pas pu être déplacé · annulation possible · la Corbeille se vide depuis Stockage"},
    {"leftovers_without_application", 0, 1, 2, 300, true, u"Outil et 1 élément placés dans la Corbeille",
     u"300 o · 2 n’ont pas pu être déplacés · l’application elle-même ne reviendra pas d’ici · annulation possible"
     u" · la Corbeille se vide depuis Stockage"},
    {"nothing_moved_one_failed", 0, 0, 1, 5'000, true, u"Rien n’a pu être déplacé",
     u"5 Ko · 1 n’a pas pu être déplacé · rien à annuler · la Corbeille se vide depuis Stockage"},
    {"nothing_at_all", 0, 0, 0, 0, false, u"Outil est dans la Corbeille",
     u"rien à annuler · la Corbeille se vide depuis Stockage"},
    {"moved_but_not_reversible", 1, 0, 0, 0, false, u"Outil placée dans la Corbeille",
     u"rien à annuler · la Corbeille se vide depuis Stockage"},
};

class UndoTexts : public testing::TestWithParam<UndoCase> {};

TEST_P(UndoTexts, HeadlineAndDetail)
{
    const UndoCase& c = GetParam();
    const std::filesystem::path app = "/home/ana/Applications/Outil.AppImage";
    StorageTrashReceipt trash{.failed = c.failed, .bytes = c.bytes, .reversible = c.reversible};
    // The application's own move has the same source path as the receipt's appPath, while the
    // other moves start from cache paths. That difference is what separates
    // leftovers_without_application from application_only, as each has exactly one move.
    if (c.ownMoves) trash.moves.push_back({app, "/trash/files/Outil.AppImage"});
    for (int i = 0; i < c.otherMoves; ++i)
        trash.moves.push_back({"/home/ana/.cache/x" + std::to_string(i), "/trash/files/x" + std::to_string(i)});
    // The identifier is random on each run while the expected texts are fixed, so neither text may
    // depend on it.
    const V5ApplicationsUndo undo{
        .id = QUuid::createUuid(),
        .name = u"Outil"_s,
        .receipt = {.appID = u"/home/ana/Applications/Outil.AppImage"_s, .appPath = app, .trash = trash},
        .startedAt = Date::fromUnix(1'700'000'000)};
    EXPECT_EQ(undo.headline(), QString::fromUtf16(c.headline));
    EXPECT_EQ(undo.detail(), QString::fromUtf16(c.detail));
}

INSTANTIATE_TEST_SUITE_P(ApplicationsPage, UndoTexts, testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(V5ApplicationsPresentation, LabelsOfStatesOriginsAndStartupServices)
{
    // Only the available and packaged states carry a version. The packaged one is shown verbatim,
    // including the 1: prefix and the -3 suffix.
    const std::pair<V5UpdateState, QString> states[] = {
        {V5UpdateState::available(u"4.1"_s), u"version 4.1 disponible"_s},
        {V5UpdateState::of(UpdateKind::checking), u"vérification…"_s},
        {V5UpdateState::of(UpdateKind::upToDate), u"à jour"_s},
        {V5UpdateState::of(UpdateKind::appStore), u"suivie par la logithèque"_s},
        {V5UpdateState::of(UpdateKind::system), u"suivie par les mises à jour du système"_s},
        {V5UpdateState::packaged(u"1:2.4-3"_s), u"paquet en version 1:2.4-3"_s},
        {V5UpdateState::of(UpdateKind::unverifiable), u"version non vérifiable"_s},
    };
    for (const auto& [state, label] : states) EXPECT_EQ(state.label(), label);

    using OriginKind = V5AppOrigin::Kind;
    // The name is appended after a dash only when there is one; an identified origin without a
    // name keeps the bare label, with no trailing dash.
    const std::pair<V5AppOrigin, QString> origins[] = {
        {{OriginKind::identified, u"Atelier Nord"_s}, u"Développeur identifié — Atelier Nord"_s},
        {{OriginKind::identified, std::nullopt}, u"Développeur identifié"_s},
        {{OriginKind::apple, std::nullopt}, u"Distribution, composant du système"_s},
        {{OriginKind::appStore, std::nullopt}, u"Logithèque"_s},
        {{OriginKind::unsigned_, std::nullopt}, u"Non signée"_s},
        {{OriginKind::ownEntry, std::nullopt}, u"Entrée qu’aucun paquet n’a installée"_s},
        {{OriginKind::unknown, std::nullopt}, u"Origine indéterminée"_s},
    };
    for (const auto& [origin, label] : origins) EXPECT_EQ(origin.label(), label);

    // Zero and negative counts give no label rather than a text about 0 services, so the absence
    // of a value is what tells a caller to show nothing. Singular and plural change both the noun
    // and the participle.
    const std::pair<int, std::optional<QString>> services[] = {
        {-1, std::nullopt},
        {0, std::nullopt},
        {1, u"1 service lancé à l’ouverture de session"_s},
        {2, u"2 services lancés à l’ouverture de session"_s},
    };
    for (const auto& [count, label] : services)
        EXPECT_EQ(V5AppProfile{.startupServices = count}.startupLabel(), label) << count;
}

TEST(V5ApplicationsPresentation, EmptyNamesAndVersionsStillBuildTheirTexts)
{
    // An empty name is inserted as it is, with no placeholder, which is why the expected headline
    // starts with a space. The row is still classified on its 70 days, ahead of its update.
    V5AppRow blank = row(QString(), 70, 10, V5UpdateState::available(QString()));
    blank.id = blank.path = QString();
    const auto presentation = V5ApplicationsPresentation::build({blank}, true);
    EXPECT_EQ(presentation.headline(), u" n’a pas été ouverte depuis 70 jours"_s);
    EXPECT_EQ(V5ApplicationsPresentation::classify(row(QString(), 1, 10, V5UpdateState::available(QString()))).reason,
              u"Mise à jour disponible"_s);  // an update whose source tells no version
    EXPECT_EQ(V5UpdateState::available(QString()).label(), u"mise à jour disponible"_s);
    // A default-constructed undo has no moves and no failures, so it takes the same headline path
    // as nothing_at_all in the table above.
    EXPECT_EQ(V5ApplicationsUndo{}.headline(), u" est dans la Corbeille"_s);
}

TEST(V5ApplicationsPresentation, StandingRawValuesRoundTrip)
{
    // Goes through the full list of standings, so one added there without a matching string
    // conversion fails here.
    for (V5AppStanding standing : kAllV5AppStandings) EXPECT_EQ(v5AppStandingFromString(toString(standing)), standing);
    // The enumerator needs its underscore because protected is a C++ keyword, but the raw value
    // doesn't have it. Parsing accepts only the raw form and returns empty for the C++ spelling.
    EXPECT_EQ(toString(V5AppStanding::protected_), u"protected"_s);
    EXPECT_FALSE(v5AppStandingFromString(u"protected_"_s));
}
