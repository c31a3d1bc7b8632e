// The first-generation Applications page's rules on values, on a fixed clock in a fixed zone: the tiers, the
// system applications, dormancy, filters, search, sort and its heads, count and selection, the footer, and the
// hero's and indicator cards' texts.

#include "Applications/UninstallGuard.h"
#include "Applications/Views/ApplicationsLumenoRules.h"
#include "AppKnowledgeBase.h"
#include "SystemWords.h"
#include "Design/OrvanelFormat.h"
#include "LocalTime.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace A = ApplicationsLumeno;
using A::AppEntry;
using A::ListFilter;
using A::SortKey;

namespace {

// Shared setup for the tests that build entries or lists. The zone is declared before the date
// because members initialise in that order: localDate must already see Paris when it computes noon
// on 30 June 2024. Moving the zone below it would tie the dates to the machine's own zone.
struct Fixture {
    ScopedTimeZone zone{"Europe/Paris"};
    Date now = localDate(2024, 6, 30, 12);
    // A French collator rather than the machine's locale, so the order of accented names is the
    // same wherever the tests run.
    QCollator collator{QLocale(u"fr_FR"_s)};

    // Subtracts from the day of the month and leaves localDate to normalise the result: 30 days
    // gives day 0 of June, which is 31 May, and a negative argument lands in July. The result is
    // noon on the wall clock, so a date across a clock change is not a whole multiple of 24 hours
    // away: 200 days back is 13 December, in winter time, one hour short of 200 full days.
    Date daysAgo(int days) const { return localDate(2024, 6, 30 - days, 12); }
    // As the model publishes it for a user whose home folder is /h.
    static AppEntry app(const QString& name, const QString& bundleID, const QString& path, std::int64_t size = 0,
                        std::optional<Date> lastUsed = std::nullopt, const QString& packages = {})
    {
        // The mark depends on the path alone: a desktop entry outside /h/ gets it, an AppImage or
        // a Flatpak folder never does. An entry with a com.apple identifier therefore leaves here
        // unmarked, and isSystemApp has to recognise it by its identifier. The slash after /h
        // matters, or /hx/ would pass for the user's home.
        return AppEntry{.name = name,
                        .bundleID = bundleID,
                        .path = path,
                        .size = size,
                        .lastUsed = lastUsed,
                        .packages = packages,
                        .isSystemPackage = path.endsWith(u".desktop"_s) && !path.startsWith(u"/h/"_s)};
    }
    // Reduces a list to its names in the order given, so a single comparison checks both which
    // entries were kept and how they were sorted.
    std::vector<QString> names(const std::vector<AppEntry>& apps) const
    {
        std::vector<QString> out;
        for (const AppEntry& a : apps) out.push_back(a.name);
        return out;
    }
    // Runs filter, search and sort together through visibleApps with the fixture's clock and
    // collator. Tests that pass through here change the state alone.
    std::vector<QString> visible(const std::vector<AppEntry>& apps, const A::ListState& state) const
    {
        return names(A::visibleApps(apps, state, now, collator));
    }
};

}  // namespace

TEST(ApplicationsLumenoRules, TiersAndInspectorWidths)
{
    struct Case {
        double width;
        A::Tier tier;
        double inspector;
    };
    // Each threshold belongs to the wider tier: 1080 is still wide and 820 still medium. The half
    // pixels below them, 1079.5 and 819.5, would land in the wrong tier if the width were rounded
    // before the comparison.
    for (const Case& c :
         {Case{1200, A::Tier::wide, 340}, Case{1080, A::Tier::wide, 340}, Case{1079.5, A::Tier::medium, 312},
          Case{820, A::Tier::medium, 312}, Case{819.5, A::Tier::narrow, 0}, Case{0, A::Tier::narrow, 0}}) {
        EXPECT_EQ(A::tier(c.width), c.tier) << c.width;
        // The inspector's width follows from the tier and not from the page's width, so it jumps
        // from 340 to 312 to 0 at the thresholds. Zero in the narrow tier means that no column is
        // reserved for it.
        EXPECT_EQ(A::inspectorWidth(A::tier(c.width)), c.inspector) << c.width;
    }
    EXPECT_EQ(A::tier(1200), A::Tier::wide) << "a new page's width";
}

TEST(ApplicationsLumenoRules, SystemApplicationsAndDormancy)
{
    Fixture f;
    struct Case {
        const char* what;
        AppEntry app;
        bool system, dormant;
    };
    // Two rules meet in this table. An application is the system's by its identifier's prefix,
    // compared with case and without requiring a dot, or by a desktop entry outside the user's
    // home. Dormancy starts at 60 days, so 60 is dormant and 59 is not, and it needs a known last
    // use. The system's applications are never dormant here, even after 200 days.
    const Case cases[] = {
        {"com.apple prefix without a dot",
         f.app(u"Soft"_s, u"com.applesoft"_s, u"/h/Applications/Soft.AppImage"_s, 0, f.daysAgo(200)), true, false},
        {"packaged desktop entry",
         f.app(u"Éditeur"_s, u"org.gnome.TextEditor"_s, u"/usr/share/applications/org.gnome.TextEditor.desktop"_s, 0,
               f.daysAgo(90)),
         true, false},
        {"the user's own desktop entry",
         f.app(u"Notes"_s, u"notes"_s, u"/h/.local/share/applications/notes.desktop"_s, 0, f.daysAgo(1)), false, false},
        {"an entry of another user's folder",
         f.app(u"Notes"_s, u"notes"_s, u"/hx/.local/share/applications/notes.desktop"_s, 0, f.daysAgo(61)), true,
         false},
        {"user Flatpak",
         f.app(u"Carte"_s, u"org.example.Map"_s, u"/h/.local/share/flatpak/app/org.example.Map/current/active"_s, 0,
               f.daysAgo(60)),
         false, true},
        {"AppImage", f.app(u"Zed"_s, u"Zed"_s, u"/h/Applications/Zed.AppImage"_s, 0, f.daysAgo(59)), false, false},
        {"the user's own desktop entry",
         f.app(u"Outil"_s, u"outil"_s, u"/h/.local/share/applications/outil.desktop"_s, 0, f.daysAgo(61)), false, true},
        {"no last use", f.app(u"Neuve"_s, u"org.example.New"_s, u"/h/Applications/New.AppImage"_s), false, false},
        {"capitalised prefix is not the system's",
         f.app(u"X"_s, u"Com.Apple.x"_s, u"/h/x.AppImage"_s, 0, f.daysAgo(61)), false, true},
    };
    for (const Case& c : cases) {
        // This variant takes the home folder and works out the path rule itself, so the mark that
        // the fixture set does not matter to it.
        EXPECT_EQ(A::isSystemAppOf(c.app, u"/h"_s), c.system) << c.what;
        // The page reads the model's mark, given by the same rule.
        AppEntry marked = c.app;
        // Replaces the fixture's mark with the one from UninstallGuard, so the two checks below
        // rest on the application's own rule and not on the copy of it in Fixture::app.
        marked.isSystemPackage = UninstallGuard::isSystemApplication(c.app.path, u"/h"_s);
        EXPECT_EQ(A::isSystemApp(marked), c.system) << c.what;
        // Dormancy is read from the marked entry because it depends on the system check: an
        // unmarked packaged entry last used 90 days ago would count as dormant.
        EXPECT_EQ(A::isDormant(marked, f.now), c.dormant) << c.what;
    }
}

TEST(ApplicationsLumenoRules, FiltersAndTheInitialOrder)
{
    Fixture f;
    // The vector's order stands for the model's order. All sizes are equal, and two entries have
    // no last use, so their place in the results can come from nothing but the model order. The
    // identifiers of the updates, startup and inspection sets further down are these paths.
    const std::vector<AppEntry> apps = {
        f.app(u"Ancienne"_s, u"org.a"_s, u"/a.AppImage"_s, 10, f.daysAgo(90)),
        f.app(u"Système"_s, u"com.apple.x"_s, u"/s.AppImage"_s, 10, f.daysAgo(1)),
        f.app(u"Inconnue"_s, u"org.u"_s, u"/u.AppImage"_s, 10),
        f.app(u"Récente"_s, u"org.r"_s, u"/r.AppImage"_s, 10, f.daysAgo(2)),
        f.app(u"Paquet"_s, u"org.p"_s, u"/usr/share/applications/p.desktop"_s, 10, f.daysAgo(3)),
        f.app(u"Jamais"_s, u"org.j"_s, u"/j.AppImage"_s, 10),
    };
    A::ListState state;  // third, lastUsed descending
    EXPECT_EQ(f.visible(apps, state), (std::vector<QString>{u"Récente"_s, u"Ancienne"_s, u"Inconnue"_s, u"Jamais"_s}))
        << "the user's, most recent first, unknown last uses last in model order";

    state.filter = ListFilter::system;
    // Both ways of being the system's are present: Système by its identifier, Paquet by its path.
    // The sort by last use still applies within the filter, so 1 day ago comes before 3.
    EXPECT_EQ(f.visible(apps, state), (std::vector<QString>{u"Système"_s, u"Paquet"_s}));
    state.filter = ListFilter::all;
    EXPECT_EQ(f.visible(apps, state).size(), 6u);
    state.filter = ListFilter::unused;
    // Ancienne alone passes: 90 days is over the limit, Récente is too recent, Inconnue and Jamais
    // have no last use, and the other two are the system's.
    EXPECT_EQ(f.visible(apps, state), (std::vector<QString>{u"Ancienne"_s}));
    // The list behind the dormant count must agree with the unused filter, or the hero and the
    // cards would announce a number that the filtered list does not show.
    EXPECT_EQ(f.names(A::dormant(apps, f.now)), (std::vector<QString>{u"Ancienne"_s}));

    // These three filters take their members from sets held in the state, not from the entries.
    // With the sets still empty the list must be empty too, and must not fall back to showing
    // everything.
    for (const ListFilter empty : {ListFilter::startup, ListFilter::toInspect, ListFilter::updatable}) {
        state.filter = empty;
        EXPECT_TRUE(f.visible(apps, state).empty()) << "empty sets keep nothing";
    }
    state.startupAppIDs = {u"/j.AppImage"_s};
    // An identifier may outlive its application: /gone.AppImage matches no entry and is passed
    // over without adding a row.
    state.inspectIDs = {u"/u.AppImage"_s, u"/gone.AppImage"_s};
    // One application for each kind of state. Of the four, only the available one passes the
    // updatable filter, so an unknown state or one left to a store is not presented as an update.
    state.updateStates = {{u"/a.AppImage"_s, AppUpdate::State::available(u"2.0"_s)},
                          {u"/r.AppImage"_s, AppUpdate::State::upToDate()},
                          {u"/u.AppImage"_s, AppUpdate::State::appStore()},
                          {u"/j.AppImage"_s, AppUpdate::State::unknown()}};
    state.filter = ListFilter::startup;
    EXPECT_EQ(f.visible(apps, state), (std::vector<QString>{u"Jamais"_s}));
    state.filter = ListFilter::toInspect;
    EXPECT_EQ(f.visible(apps, state), (std::vector<QString>{u"Inconnue"_s}));
    // Changing the filter leaves the sets and the sort untouched, which is why one state can serve
    // the whole sequence.
    state.filter = ListFilter::updatable;
    EXPECT_EQ(f.visible(apps, state), (std::vector<QString>{u"Ancienne"_s}));
}

TEST(ApplicationsLumenoRules, SearchByNameOnly)
{
    Fixture f;
    // The letter e is planted in identifiers and paths as well: Gimp has it in both
    // org.gimp.editor and /g/e.AppImage but not in its name. A search that looked beyond the name
    // would return it for "e".
    const std::vector<AppEntry> apps = {
        f.app(u"Éclat Pro"_s, u"org.edit"_s, u"/e.AppImage"_s),
        f.app(u"Zed"_s, u"org.zed.e"_s, u"/z.AppImage"_s),
        f.app(u"Kdenlive"_s, u"org.k"_s, u"/k.AppImage"_s),
        f.app(u"Gimp"_s, u"org.gimp.editor"_s, u"/g/e.AppImage"_s),
    };
    A::ListState state;
    // Every entry is shown and sorted by name, so a missing row can be explained by the search
    // alone.
    state.filter = ListFilter::all;
    state.sort = SortKey::name;
    state.sortAsc = true;
    struct Case {
        QString search;
        std::vector<QString> expected;
    };
    // Matching ignores case, including for É and é, but not accents. A single space is a real
    // search and finds the one name that contains a space, while an empty search keeps all four.
    // In that last case the collator puts Éclat before Gimp; by code point it would come after
    // Zed.
    const Case cases[] = {
        {u"e"_s, {u"Kdenlive"_s, u"Zed"_s}},  // "É" is not "e"; the identifiers are not searched
        {u"é"_s, {u"Éclat Pro"_s}},
        {u"ZED"_s, {u"Zed"_s}},
        {u" "_s, {u"Éclat Pro"_s}},
        {u" zed"_s, {}},  // untrimmed
        {u""_s, {u"Éclat Pro"_s, u"Gimp"_s, u"Kdenlive"_s, u"Zed"_s}},
    };
    for (const Case& c : cases) {
        state.search = c.search;
        EXPECT_EQ(f.visible(apps, state), c.expected) << c.search.toStdString();
    }
}

TEST(ApplicationsLumenoRules, SortHeadsAndStableOrder)
{
    Fixture f;
    // applySort changes both variables in place, so each call below starts from the result of the
    // one before and the order of the calls matters.
    SortKey sort = SortKey::lastUsed;
    bool asc = false;
    A::applySort(SortKey::lastUsed, sort, asc);
    EXPECT_TRUE(asc) << "one head twice flips";
    A::applySort(SortKey::lastUsed, sort, asc);
    EXPECT_FALSE(asc);
    // Another head takes over the sort and brings its own starting direction: descending for size,
    // ascending for name.
    A::applySort(SortKey::size, sort, asc);
    EXPECT_EQ(sort, SortKey::size);
    EXPECT_FALSE(asc) << "size starts largest first";
    A::applySort(SortKey::name, sort, asc);
    EXPECT_TRUE(asc) << "name after size: A to Z";
    // The direction was ascending just before this call, so a descending result shows that a new
    // head resets the direction and does not inherit it.
    A::applySort(SortKey::size, sort, asc);
    EXPECT_FALSE(asc) << "and back: largest first";

    // b and c share size 5 and have a between them, so their relative order tells a stable sort
    // from an unstable one.
    const std::vector<AppEntry> apps = {f.app(u"b"_s, u"org.b"_s, u"/b"_s, 5), f.app(u"a"_s, u"org.a"_s, u"/a"_s, 9),
                                        f.app(u"c"_s, u"org.c"_s, u"/c"_s, 5), f.app(u"d"_s, u"org.d"_s, u"/d"_s, 1)};
    A::ListState state;
    state.filter = ListFilter::all;
    state.sort = SortKey::size;
    state.sortAsc = false;
    EXPECT_EQ(f.visible(apps, state), (std::vector<QString>{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    state.sortAsc = true;
    // Ascending is not the descending list reversed: reversing a, b, c, d would put c before b.
    // The comparison itself has to change direction, with ties left alone.
    EXPECT_EQ(f.visible(apps, state), (std::vector<QString>{u"d"_s, u"b"_s, u"c"_s, u"a"_s}))
        << "equal sizes keep model order both ways";
    state.sort = SortKey::lastUsed;
    // The direction is still ascending here. Entries without a last use compare as equal, so the
    // model order comes back unchanged.
    EXPECT_EQ(f.visible(apps, state), (std::vector<QString>{u"b"_s, u"a"_s, u"c"_s, u"d"_s}))
        << "no last use anywhere: model order";
}

TEST(ApplicationsLumenoRules, CountSelectionAndFooter)
{
    Fixture f;
    // An empty list reads as not known yet and gives a dash, not a zero. The footer and the status
    // chip show the same dash, while the size in the footer is a real 0.
    EXPECT_EQ(A::countText({}), u"—"_s);
    EXPECT_EQ(A::footerText({}), u"— apps · 0 o · 100 % local"_s);
    EXPECT_EQ(A::statusChipText({}), u"— apps installées · 100 % local"_s);
    const std::vector<AppEntry> one = {f.app(u"a"_s, u"com.apple.a"_s, u"/a"_s, 2'000'000)};
    EXPECT_EQ(A::countText(one), u"1"_s);
    std::vector<AppEntry> apps = one;
    apps.push_back(f.app(u"b"_s, u"org.b"_s, u"/b"_s, 3'000'000));
    // Entry a is the system's, so the default filter would hide it, yet the total is 2'000'000 +
    // 3'000'000 bytes, shown as 5 Mo in decimal units.
    EXPECT_EQ(A::footerText(apps), u"2 apps · 5 Mo · 100 % local"_s) << "hidden ones count too";

    // No selection and a selection that matches nothing give the same empty result, so a caller
    // has one case to handle before reading the entry.
    EXPECT_FALSE(A::selectedApp(apps, std::nullopt));
    EXPECT_EQ(A::selectedApp(apps, u"/a"_s)->name, u"a"_s) << "found over the whole list, hidden or not";
    EXPECT_FALSE(A::selectedApp(apps, u"/gone"_s)) << "a removed selection shows no inspector";
    // Paths are compared exactly. A trailing slash makes another identifier, with no
    // normalisation.
    EXPECT_FALSE(A::selectedApp(apps, u"/a/"_s));

    EXPECT_EQ(A::footerStatus(false, false), u"inventaire tenu à jour en continu"_s);
    // Either flag is enough to announce a refresh; the idle text needs both to be false.
    EXPECT_EQ(A::footerStatus(true, false), u"actualisation…"_s);
    EXPECT_EQ(A::footerStatus(false, true), u"actualisation…"_s);
}

TEST(ApplicationsLumenoRules, HeroTexts)
{
    using R = A::Run;
    // Each headline is a list of text runs in which one carries the true flag. The spaces belong
    // to the runs, so joining them must give the sentence with no separator added. The three cases
    // are none, exactly one and several.
    EXPECT_EQ(A::heroHeadline(0), (std::vector<R>{{u"Ton parc a l'air "_s, false}, {u"sain"_s, true}}));
    EXPECT_EQ(A::heroHeadline(1),
              (std::vector<R>{{u"Une app "_s, false}, {u"dort"_s, true}, {u" depuis des mois"_s, false}}));
    EXPECT_EQ(A::heroHeadline(3),
              (std::vector<R>{{u"Plusieurs apps "_s, false}, {u"dorment"_s, true}, {u" depuis des mois"_s, false}}));
    EXPECT_TRUE(A::heroBody(0).startsWith(u"Rien ne dort"_s));
    EXPECT_TRUE(A::heroBody(1).startsWith(u"Voici lesquelles"_s));
    // With nothing dormant the prompt asks for general advice and quotes no number, since the
    // counted sentence would make no sense with 0.
    EXPECT_EQ(A::heroAskPrompt(0), u"Aide-moi à faire le tri dans mes applications : lesquelles je peux retirer "
                                   u"sans risque, et lesquelles sont importantes ?"_s);
    EXPECT_EQ(A::heroAskPrompt(1), u"J'ai 1 applications que je n'ouvre plus depuis des mois. Aide-moi à décider "
                                   u"lesquelles je peux retirer sans rien casser."_s)
        << "the plural noun stays with 1";
    EXPECT_EQ(A::dormantButtonText(1), u"Voir les 1 apps inutilisées"_s);
    EXPECT_EQ(A::refreshText(false), u"Actualiser"_s);
    EXPECT_EQ(A::refreshText(true), u"Actualisation…"_s);
    EXPECT_EQ(A::refreshSymbol(true), u"arrow.triangle.2.circlepath"_s);
}

TEST(ApplicationsLumenoRules, UpdatesAvailableAndCards)
{
    Fixture f;
    const std::vector<AppEntry> apps = {f.app(u"S"_s, u"com.apple.s"_s, u"/s"_s), f.app(u"a"_s, u"org.a"_s, u"/a"_s),
                                        f.app(u"b"_s, u"org.b"_s, u"/b"_s)};
    using S = AppUpdate::State;
    // No known state gives no count at all, which differs from a count of 0. The third card
    // depends on that difference: it shows a check in progress for the first and says that
    // everything is up to date for the second.
    EXPECT_FALSE(A::updatesAvailable(apps, {}));
    EXPECT_FALSE(A::updatesAvailable(apps, {{u"/s"_s, S::available(u"2"_s)}})) << "system-only states";
    EXPECT_EQ(A::updatesAvailable(apps, {{u"/a"_s, S::appStore()}, {u"/b"_s, S::upToDate()}}), 0);
    // An unknown state still counts as an answer for that application, so the result is 0 and not
    // an absent count.
    EXPECT_EQ(A::updatesAvailable(apps, {{u"/a"_s, S::unknown()}}), 0);
    // Counts the applications whose state is available, whatever version each one offers.
    EXPECT_EQ(A::updatesAvailable(apps, {{u"/a"_s, S::available(u"3"_s)}, {u"/b"_s, S::available(u"1"_s)}}), 2);

    using K = A::KpiKind;
    // The arguments are the count's text, the dormant count, the optional number of updates and
    // the number to inspect. The cards come back in a fixed order, which the indexes below rely
    // on.
    const std::vector<A::KpiCard> none = A::kpiCards(u"—"_s, 0, std::nullopt, 0);
    EXPECT_EQ(none[0], (A::KpiCard{u"—"_s, u"applications"_s, u"sur cet ordinateur"_s, K::plain, ListFilter::all}));
    EXPECT_EQ(none[1], (A::KpiCard{u"0"_s, u"qui dorment"_s, u"rien d'oublié"_s, K::muted, ListFilter::unused, true}))
        << "card 2 sorts by last use and keeps the direction";
    // An absent number of updates is shown as an ellipsis. The empty filter means that the card
    // leads nowhere, as there is no list to open yet.
    EXPECT_EQ(none[2], (A::KpiCard{u"…"_s, u"mises à jour"_s, u"vérification…"_s, K::muted, std::nullopt}));
    EXPECT_EQ(none[3], (A::KpiCard{u"0"_s, u"à inspecter"_s, u"éditeurs vérifiés"_s, K::muted, std::nullopt}))
        << "an empty card 4 is inert";

    const std::vector<A::KpiCard> some = A::kpiCards(u"12"_s, 3, 0, 2);
    EXPECT_EQ(some[1], (A::KpiCard{u"3"_s, u"qui dorment"_s, u"à retirer proprement"_s, K::attention,
                                   ListFilter::unused, true}));
    // A known 0 changes the text from checking to up to date, but the card stays muted and still
    // has no filter. The dormant card differs: it keeps its filter even at 0.
    EXPECT_EQ(some[2], (A::KpiCard{u"0"_s, u"mises à jour"_s, u"tout est à jour"_s, K::muted, std::nullopt}));
    EXPECT_EQ(some[3],
              (A::KpiCard{u"2"_s, u"à inspecter"_s, u"éditeur non vérifiable"_s, K::attention, ListFilter::toInspect}));
    // From the first update on, the card gains both its attention look and the filter that lists
    // the updates.
    EXPECT_EQ(A::kpiCards(u"1"_s, 0, 4, 0)[2],
              (A::KpiCard{u"4"_s, u"mises à jour"_s, u"à installer"_s, K::attention, ListFilter::updatable}));
}

TEST(ApplicationsLumenoRules, PillsTheirCountsConditionsAndTheActiveOne)
{
    Fixture f;
    using P = A::Pill;
    A::ListState state;
    // The first three pills are present even with no application, each counting 0. The others
    // appear on a condition.
    EXPECT_EQ(A::pills({}, state, false, f.now), (std::vector<P>{{ListFilter::third, u"Mes apps"_s, 0},
                                                                 {ListFilter::unused, u"Inutilisées"_s, 0},
                                                                 {ListFilter::all, u"Toutes"_s, 0}}));

    const std::vector<AppEntry> apps{
        f.app(u"Sys"_s, u"com.applesoft"_s, u"/a/Sys"_s),
        f.app(u"Pkg"_s, u"pkg"_s, u"/usr/share/applications/pkg.desktop"_s),
        f.app(u"Old"_s, u"org.old"_s, u"/a/Old"_s, 0, f.daysAgo(90)),
        f.app(u"New"_s, u"org.new"_s, u"/a/New"_s, 0, f.daysAgo(1)),
    };
    // No update pill while the states are unknown or none is available; no inspection pill for an empty set.
    state.updateStates = {{u"/a/Old"_s, {.kind = AppUpdate::State::Kind::upToDate}}};
    // Sys and Pkg are the system's, which leaves Old and New as the user's 2. Old, at 90 days, is
    // the 1 unused, and all 4 are counted in the last pill. The counts cover the whole list and
    // not what the current filter shows: the state is still on the third filter here.
    const std::vector<P> base{{ListFilter::third, u"Mes apps"_s, 2},
                              {ListFilter::unused, u"Inutilisées"_s, 1},
                              {ListFilter::all, u"Toutes"_s, 4}};
    EXPECT_EQ(A::pills(apps, state, false, f.now), base);

    // A single available state is enough to bring the update pill, and the up to date one recorded
    // for Old adds nothing to its count.
    state.updateStates[u"/a/New"_s] = {.kind = AppUpdate::State::Kind::available};
    state.inspectIDs = {u"/a/Old"_s, u"/a/New"_s};
    // The expected list grows by appending, which fixes the order as well: updates, then
    // inspection, then the system pill. A new pill inserted earlier would shift the index checked
    // below.
    std::vector<P> full = base;
    full.push_back({ListFilter::updatable, u"À mettre à jour"_s, 1});
    full.push_back({ListFilter::toInspect, u"À inspecter"_s, 2});
    EXPECT_EQ(A::pills(apps, state, false, f.now), full);
    full.push_back({ListFilter::system, u"Système"_s, 2});
    EXPECT_EQ(A::pills(apps, state, true, f.now), full) << "the system pill in expert mode only, last";

    // The result is a position in the list passed in, not a value of the filter: the inspection
    // pill comes after three permanent ones and the update pill, hence 4.
    EXPECT_EQ(A::activePill(full, ListFilter::toInspect), 4);
    EXPECT_EQ(A::activePill(full, ListFilter::startup), std::nullopt) << "the startup filter has no pill";
    // The filter can still name a pill that is no longer offered. No pill is active then, and a
    // caller must not use the result as an index without testing it.
    EXPECT_EQ(A::activePill(base, ListFilter::system), std::nullopt) << "a pill gone with expert mode";
}

TEST(ApplicationsLumenoRules, SelectAllTicksAndHiddenTicks)
{
    Fixture f;
    // One entry is the system's by identifier, the other by a desktop entry outside /h/. Neither
    // may be ticked for removal.
    const std::vector<AppEntry> systemOnly{f.app(u"Sys"_s, u"com.apple.x"_s, u"/a/Sys"_s),
                                           f.app(u"Pkg"_s, u"pkg"_s, u"/u/pkg.desktop"_s)};
    EXPECT_TRUE(A::tickableIDs(systemOnly).empty()) << "the box is disabled";
    A::Ticks none;
    // Nothing to tick is not the same as everything ticked. A plain test over all elements would
    // be true for an empty list and show the box as checked.
    EXPECT_FALSE(A::allTicked({}, none));

    const std::vector<AppEntry> visible{f.app(u"Sys"_s, u"com.apple.x"_s, u"/a/Sys"_s),
                                        f.app(u"A"_s, u"org.a"_s, u"/a/A"_s), f.app(u"B"_s, u"org.b"_s, u"/a/B"_s)};
    // Sys is left out and the rest keep the order of the visible rows.
    const std::vector<QString> tickable = A::tickableIDs(visible);
    EXPECT_EQ(tickable, (std::vector<QString>{u"/a/A"_s, u"/a/B"_s}));

    A::Ticks checked{u"/a/A"_s, u"/hidden"_s};  // partial, and a tick the filter hides
    EXPECT_FALSE(A::allTicked(tickable, checked));
    // With some rows missing, the call adds those that are missing. It does not clear the partial
    // selection, and it leaves the tick outside the visible rows in place.
    A::selectAll(tickable, checked);
    EXPECT_EQ(checked, (A::Ticks{u"/a/A"_s, u"/hidden"_s, u"/a/B"_s})) << "the new one after the earlier ticks";
    EXPECT_TRUE(A::allTicked(tickable, checked));
    // With every visible row ticked, the same call removes them, and those alone: /hidden survives
    // because it is not in the list passed in.
    A::selectAll(tickable, checked);
    EXPECT_EQ(checked, (A::Ticks{u"/hidden"_s}));
    // Starting from no visible tick, the first call adds both rows and the second removes them, so
    // the pair brings back the same set.
    A::selectAll(tickable, checked);
    A::selectAll(tickable, checked);
    EXPECT_EQ(checked, (A::Ticks{u"/hidden"_s}));

    A::toggleCheck(u"/a/B"_s, checked);
    EXPECT_TRUE(checked.contains(u"/a/B"_s));
    A::toggleCheck(u"/a/B"_s, checked);
    EXPECT_FALSE(checked.contains(u"/a/B"_s));
}

TEST(ApplicationsLumenoRules, SortArrowsHintsAndClosingTexts)
{
    Fixture f;
    A::ListState state;
    // The default state sorts by last use, descending, so the arrow points down. The other two
    // heads get no arrow rather than a neutral one.
    EXPECT_EQ(A::sortArrow(SortKey::lastUsed, state.sort, state.sortAsc), u"chevron.down"_s);
    EXPECT_EQ(A::sortArrow(SortKey::name, state.sort, state.sortAsc), std::nullopt);
    EXPECT_EQ(A::sortArrow(SortKey::size, state.sort, state.sortAsc), std::nullopt);
    A::applySort(SortKey::lastUsed, state.sort, state.sortAsc);
    EXPECT_EQ(A::sortArrow(SortKey::lastUsed, state.sort, state.sortAsc), u"chevron.up"_s) << "flipped";

    // The hint shared by the filters for which an empty result just means that nothing matched.
    const A::EmptyHint noMatch{u"magnifyingglass"_s, u"Aucune app ne correspond."_s};
    struct Case {
        ListFilter filter;
        A::EmptyHint hint;
    };
    // For the unused and inspection filters an empty list is good news, so they get a seal and a
    // text of their own. The updates filter has its own text too but keeps the magnifying glass.
    for (const Case& c :
         {Case{ListFilter::all, noMatch}, Case{ListFilter::third, noMatch}, Case{ListFilter::system, noMatch},
          Case{ListFilter::startup, noMatch},
          Case{ListFilter::unused, {u"checkmark.seal"_s, u"Aucune app oubliée — ton parc est sain."_s}},
          Case{ListFilter::toInspect,
               {u"checkmark.seal"_s, u"Tous tes éditeurs sont vérifiables — rien de suspect."_s}},
          Case{ListFilter::updatable, {u"magnifyingglass"_s, u"Tout est à jour — rien à installer."_s}}})
        EXPECT_EQ(A::emptyHint(c.filter), c.hint) << static_cast<int>(c.filter);

    EXPECT_EQ(A::closingLine({}), u"toutes tes apps — 0 au total"_s);
    EXPECT_EQ(A::listFooterText(0, {}), u"0 affichées · 0 o occupés"_s);
    const std::vector<AppEntry> apps{f.app(u"A"_s, u"org.a"_s, u"/a/A"_s, 1'500'000),
                                     f.app(u"Sys"_s, u"com.apple.x"_s, u"/a/Sys"_s, 500'000)};
    EXPECT_EQ(A::closingLine(apps), u"toutes tes apps — 2 au total"_s);
    // The size is the whole list's, system applications included, whatever is shown.
    EXPECT_EQ(A::listFooterText(1, apps), u"1 affichées · "_s + OrvanelFormat::bytes(2'000'000) + u" occupés"_s);
    // The two arguments are independent: 0 rows shown still gives 1'500'000 + 500'000 bytes,
    // because the number shown never scales the size.
    EXPECT_EQ(A::listFooterText(0, apps), u"0 affichées · "_s + OrvanelFormat::bytes(2'000'000) + u" occupés"_s);

    // A terminal's two menu entries are one package: its bytes count once, in both footers.
    const std::vector<AppEntry> terminal{
        f.app(u"XTerm"_s, u"debian-xterm"_s, u"/usr/share/applications/debian-xterm.desktop"_s, 1'000'000, {},
              u"xterm"_s),
        f.app(u"UXTerm"_s, u"debian-uxterm"_s, u"/usr/share/applications/debian-uxterm.desktop"_s, 1'000'000, {},
              u"xterm"_s),
        f.app(u"Vim"_s, u"vim"_s, u"/usr/share/applications/vim.desktop"_s, 3'000'000, {}, u"vim vim-common"_s),
        f.app(u"A"_s, u"org.a"_s, u"/a/A"_s, 1'500'000), f.app(u"B"_s, u"org.b"_s, u"/a/B"_s, 1'500'000)};
    // 1'000'000 for the two xterm entries together, 3'000'000 for Vim and twice 1'500'000 make
    // 7'000'000. Adding every row would give 8'000'000, and treating the empty package of A and B
    // as a shared one would give 5'500'000. The rows are still counted as 5.
    EXPECT_EQ(A::listFooterText(5, terminal), u"5 affichées · "_s + OrvanelFormat::bytes(7'000'000) + u" occupés"_s)
        << "two entries without a package are two applications";
    EXPECT_EQ(A::footerText(terminal), u"5 apps · "_s + OrvanelFormat::bytes(7'000'000) + u" · 100 % local"_s);
}

TEST(ApplicationsLumenoRules, RowLooksAndSubtitles)
{
    using B = A::RowBackground;
    // The flags are selected, ticked and a third one that changes nothing but the last value, from
    // 1 to 0.45. The middle field is true for a selected row alone.
    EXPECT_EQ(A::rowLook(false, false, false), (A::RowLook{B::none, false, 1}));
    EXPECT_EQ(A::rowLook(false, true, false), (A::RowLook{B::faintWash, false, 1}));
    EXPECT_EQ(A::rowLook(true, false, false), (A::RowLook{B::wash, true, 1}));
    EXPECT_EQ(A::rowLook(true, true, false), (A::RowLook{B::wash, true, 1})) << "selected wins over ticked";
    EXPECT_EQ(A::rowLook(false, false, true), (A::RowLook{B::none, false, 0.45}));

    Fixture f;
    struct Case {
        const char16_t* name;
        const char16_t* bundleID;
        const char16_t* subtitle;
    };
    // The subtitle comes from a category's word or a short label where there is one, otherwise
    // from the identifier's second part. Empty parts are skipped, so "..zzq..qqz" has the parts
    // zzq and qqz and gives qqz. With a single part or none, the identifier is shown whole.
    for (const Case& c : {
             Case{u"Firefox", u"org.mozilla.firefox", u"Navigateur"},  // the category's word
             Case{u"Docs", u"com.google.docs", u"google"},             // a category without a word falls through
             Case{u"Zzq Updater", u"org.zzq.tool", u"mises à jour"},   // the heuristic's short label
             Case{u"Zzq", u"com.example", u"example"},
             Case{u"Zzq", u"com.example.app", u"example"},
             Case{u"Zzq", u"..zzq..qqz", u"qqz"},
             Case{u"Zzq", u"zzqqq", u"zzqqq"},
             Case{u"Zzq", u"...", u"..."},
         }) {
        const AppEntry app = f.app(QString::fromUtf16(c.name), QString::fromUtf16(c.bundleID), u"/a/x"_s);
        EXPECT_EQ(A::subtitle(app), QString::fromUtf16(c.subtitle)) << app.bundleID.toStdString();
    }
}

// The page opens on the user's own applications, or on every one when none is the user's: a machine whose
// applications all came with its distribution never opens on an empty list.
TEST(ApplicationsLumenoRules, TheOpeningFilterNeverHidesAFullInventory)
{
    Fixture f;
    const AppEntry packaged = f.app(u"Pkg"_s, u"pkg"_s, u"/usr/share/applications/pkg.desktop"_s);
    const AppEntry own = f.app(u"Mien"_s, u"mien"_s, u"/h/.local/share/applications/mien.desktop"_s);
    const AppEntry image = f.app(u"Outil"_s, u"outil"_s, u"/h/Applications/Outil.AppImage"_s);
    // These two stop the test if they fail: the expected filters below mean nothing unless one
    // entry is the system's and the other is the user's.
    ASSERT_TRUE(A::isSystemApp(packaged));
    ASSERT_FALSE(A::isSystemApp(own));
    // One application of the user's own is enough to open on the third filter, even beside
    // packaged ones. An empty list opens there as well, since it does not yet show that the user
    // has none.
    const struct {
        const char* name;
        std::vector<AppEntry> apps;
        ListFilter filter;
    } cases[] = {
        {"nothing yet", {}, ListFilter::third},
        {"only the distribution's", {packaged, packaged}, ListFilter::all},
        {"one of the user's own", {packaged, own}, ListFilter::third},
        {"an AppImage", {image}, ListFilter::third},
    };
    for (const auto& c : cases) EXPECT_EQ(A::openingFilter(c.apps), c.filter) << c.name;
}

TEST(ApplicationsLumenoRules, LastUseSizeTagAndIconLetter)
{
    Fixture f;
    using I = A::Ink;
    const QString pkg = u"/usr/share/applications/pkg.desktop"_s;
    // The system's rows: no tag, their size in faint ink, as the footer adds it.
    for (const AppEntry& system : {f.app(u"Sys"_s, u"com.apple.x"_s, u"/a/Sys"_s, 9'000'000'000, f.daysAgo(400)),
                                   f.app(u"Pkg"_s, u"pkg"_s, pkg, 9'000'000'000, f.daysAgo(400))}) {
        // 400 days and 9 GB would bring the tag and the strongest size ink to a user's
        // application. The system's rows ignore both limits.
        EXPECT_FALSE(A::showsDormantTag(system, f.now)) << system.path.toStdString();
        EXPECT_EQ(A::sizeText(system), OrvanelFormat::bytes(9'000'000'000));
        EXPECT_EQ(A::sizeInk(system), I::inkFaint);
    }
    const AppEntry never = f.app(u"A"_s, u"org.a"_s, u"/a/A"_s);
    // An unknown last use is not treated as very old: it gives a dash in faint ink and no tag.
    EXPECT_EQ(A::lastUsedShort(never, f.now), u"—"_s);
    EXPECT_EQ(A::lastUsedInk(never, f.now), I::inkFaint);
    EXPECT_FALSE(A::showsDormantTag(never, f.now));

    struct Case {
        int days;
        const char16_t* text;
        A::Ink ink;
        bool tag;
    };
    // Below 30 days the text counts days, below 365 it counts whole months of 30 days, and from
    // there whole years of 365. So 359 / 30 gives 11, 364 / 30 gives 12 and 729 / 365 gives 1. The
    // ink softens at 30 days and turns amber at 60, the same limit at which the tag appears. A
    // negative age reads as today.
    for (const Case& c : {
             Case{-3, u"aujourd'hui", I::ink, false},  // a date in the future
             Case{0, u"aujourd'hui", I::ink, false},
             Case{1, u"hier", I::ink, false},
             Case{29, u"il y a 29 j", I::ink, false},
             Case{30, u"il y a 1 mois", I::inkSoft, false},
             Case{59, u"il y a 1 mois", I::inkSoft, false},
             Case{60, u"il y a 2 mois", I::amberDeep, true},
             Case{359, u"il y a 11 mois", I::amberDeep, true},
             Case{360, u"il y a 12 mois", I::amberDeep, true},  // the month form runs to 364
             Case{364, u"il y a 12 mois", I::amberDeep, true},
             Case{365, u"il y a 1 an", I::amberDeep, true},
             Case{729, u"il y a 1 an", I::amberDeep, true},
             Case{730, u"il y a 2 ans", I::amberDeep, true},
         }) {
        const AppEntry app = f.app(u"A"_s, u"org.a"_s, u"/a/A"_s, 0, f.daysAgo(c.days));
        EXPECT_EQ(A::lastUsedShort(app, f.now), QString::fromUtf16(c.text)) << c.days;
        EXPECT_EQ(A::lastUsedInk(app, f.now), c.ink) << c.days;
        EXPECT_EQ(A::showsDormantTag(app, f.now), c.tag) << c.days;
    }

    struct Size {
        std::int64_t bytes;
        A::Ink ink;
    };
    // Both limits are inclusive and decimal: 1'000'000'000 bytes is already amber and
    // 5'000'000'000 already alert, while one byte less stays in the step below.
    for (const Size& c : {Size{0, I::inkSoft}, Size{999'999'999, I::inkSoft}, Size{1'000'000'000, I::amberDeep},
                          Size{4'999'999'999, I::amberDeep}, Size{5'000'000'000, I::alert}}) {
        const AppEntry app = f.app(u"A"_s, u"org.a"_s, u"/a/A"_s, c.bytes);
        EXPECT_EQ(A::sizeInk(app), c.ink) << c.bytes;
        EXPECT_EQ(A::sizeText(app), OrvanelFormat::bytes(c.bytes)) << c.bytes;
    }

    // The result is the first character as a reader sees it, not the first UTF-16 unit, and its
    // case is kept: é stays lowercase. Cutting after one unit would lose the accent or leave half
    // a surrogate pair.
    EXPECT_EQ(A::iconLetter(u"Zed"_s), u"Z"_s);
    EXPECT_EQ(A::iconLetter(u""_s), u""_s);
    EXPECT_EQ(A::iconLetter(u"éditeur"_s), u"é"_s);
    EXPECT_EQ(A::iconLetter(u"e\u0301diteur"_s), u"e\u0301"_s) << "a combining accent stays with its letter";
    EXPECT_EQ(A::iconLetter(u"\U0001F98Ahibou"_s), u"\U0001F98A"_s) << "both halves of a surrogate pair";
    // The joiner binds the two symbols into one character, so all five UTF-16 units must stay
    // together.
    EXPECT_EQ(A::iconLetter(u"\U0001F469\u200D\U0001F4BBcode"_s), u"\U0001F469\u200D\U0001F4BB"_s);
}

TEST(ApplicationsLumenoRules, UpdateButtonByStateAndPath)
{
    using K = AppUpdate::State::Kind;
    using P = AppUpdate::UpdatePath::Kind;
    using Act = A::UpdateButton::Action;
    const AppUpdate::State available{.kind = K::available, .version = u"v2.0"_s};
    const AppUpdate::UpdatePath flatpak{.kind = P::flatpak, .flatpakID = "org.ex.App"};
    const AppUpdate::UpdatePath centre{.kind = P::softwareCentre};
    const AppUpdate::UpdatePath none{};
    // No state, up to date, unknown, and an available update with no way to apply it: no button.
    for (const std::optional<AppUpdate::State>& state :
         {std::optional<AppUpdate::State>(), std::optional(AppUpdate::State{.kind = K::upToDate}),
          std::optional(AppUpdate::State{.kind = K::unknown})})
        EXPECT_FALSE(A::updateButton(state, flatpak, true, false));
    // The software centre is present here, yet it is no substitute for a missing update path.
    EXPECT_FALSE(A::updateButton(available, none, true, false)) << "an AppImage";

    // A Flatpak update is applied directly and does not need the software centre, which is absent
    // in this call.
    EXPECT_EQ(
        A::updateButton(available, flatpak, false, false),
        (A::UpdateButton{u"arrow.down.circle.fill"_s, u"Mettre à jour vers vv2.0"_s, true, Act::applyUpdate, true}));
    // While the update runs, the button keeps its symbol and action but changes its text, and the
    // last field turns false so that it cannot be started twice.
    EXPECT_EQ(A::updateButton(available, flatpak, false, true),
              (A::UpdateButton{u"arrow.down.circle.fill"_s, u"Mise à jour…"_s, true, Act::applyUpdate, false}));
    // The path decides the action: the same available state now opens the software centre instead
    // of applying the update.
    EXPECT_EQ(A::updateButton(available, centre, true, false),
              (A::UpdateButton{u"arrow.down.circle.fill"_s, u"Mettre à jour vers vv2.0"_s, true,
                               Act::openSoftwareCentre, true}));
    const AppUpdate::State store{.kind = K::appStore};
    EXPECT_FALSE(A::updateButton(store, none, false, false)) << "no software centre";
    // For a store state the path plays no part. The presence of the software centre decides
    // whether there is a button, and the button's name for it comes from SystemWords.
    EXPECT_EQ(A::updateButton(store, none, true, false),
              (A::UpdateButton{u"bag.fill"_s, u"Voir dans "_s + SystemWords::softwareCentre(), false,
                               Act::openSoftwareCentre, true}));
}

TEST(ApplicationsLumenoRules, UninstallFlowLinesTotalAndTexts)
{
    using Phase = A::UninstallFlow::Phase;
    // The name holds markup characters, which must come back character for character in the rows
    // and texts below. The size alone is already past a signed 32-bit integer.
    const AppEntry app{.name = u"Zed <b>"_s, .bundleID = u""_s, .path = u"/a/Zed"_s, .size = 4'000'000'000};
    const std::vector<AppLeftover> leftovers{{.kind = AppLeftover::Kind::prefs,
                                              .path = u"/h/.config/zed"_s,
                                              .label = u"Réglages"_s,
                                              .detail = u"d1"_s,
                                              .size = 3'000'000'000},
                                             {.kind = AppLeftover::Kind::caches,
                                              .path = u"/h/.cache/zed"_s,
                                              .label = u"Caches"_s,
                                              .detail = u"d2"_s,
                                              .size = 2'000'000'000}};

    // Equal by application and phase; a phase change keeps the rest, the reason only when failing.
    const A::UninstallFlow open{.app = app, .leftovers = leftovers, .running = true};
    // The copy loses its leftovers and its running mark but keeps the application and phase, so it
    // must still compare equal. A test that cares about the other fields has to compare them one
    // by one, as done below.
    A::UninstallFlow other = open;
    other.leftovers.clear();
    other.running = false;
    EXPECT_EQ(open, other);
    // withPhase returns a new flow and leaves the constant one as it was. Forgetting to carry the
    // leftovers over would empty the list on the failure screen.
    const A::UninstallFlow failed = open.withPhase(Phase::failed, u"raison"_s);
    EXPECT_NE(failed, open);
    EXPECT_EQ(failed.failReason, u"raison"_s);
    EXPECT_EQ(failed.leftovers, leftovers);
    EXPECT_TRUE(failed.running);
    // A reason given with any phase but failure is dropped, and the one from the earlier failure
    // goes with it.
    EXPECT_EQ(failed.withPhase(Phase::done, u"ignorée"_s).failReason, std::nullopt);

    // The order is fixed: the application, its leftovers as found, then the running process. That
    // last row has an empty size because it frees no space.
    EXPECT_EQ(A::totalRows(app, leftovers, true),
              (std::vector<A::TotalRow>{{u"L'application"_s, u"Zed <b>"_s, OrvanelFormat::bytes(4'000'000'000)},
                                        {u"Réglages"_s, u"d1"_s, OrvanelFormat::bytes(3'000'000'000)},
                                        {u"Caches"_s, u"d2"_s, OrvanelFormat::bytes(2'000'000'000)},
                                        {u"Le processus actif"_s, u"quitté avant le retrait"_s, u""_s}}));
    EXPECT_EQ(A::totalRows(app, {}, false).size(), 1u) << "the application line alone";
    // 9 GB: past 32 bits.
    EXPECT_EQ(A::totalRemovedText(app, leftovers), OrvanelFormat::bytes(9'000'000'000));
    // Leftovers that are not known add nothing, so the total is the application's own
    // 4'000'000'000 bytes.
    EXPECT_EQ(A::totalRemovedText(app, std::nullopt), OrvanelFormat::bytes(4'000'000'000));

    using B = A::BlockLeftovers;
    // Loading takes precedence: the rows stay out of sight even though leftovers are already
    // there.
    EXPECT_EQ(A::blockLeftovers(true, leftovers), B::loading);
    EXPECT_EQ(A::blockLeftovers(false, leftovers), B::rows);
    // The vector is spelled out because bare braces would make an empty optional, which is the
    // next case. A search that found nothing is reported to the user, while the absence of a
    // result shows no block.
    EXPECT_EQ(A::blockLeftovers(false, std::vector<AppLeftover>{}), B::nothingLeft);
    EXPECT_EQ(A::blockLeftovers(false, std::nullopt), B::none);

    const A::UninstallTexts texts = A::uninstallTexts(open);
    EXPECT_EQ(texts.loaderTitle, u"Je retire Zed <b>…"_s);
    // The sentence is delivered in three pieces, with the name on its own. The spaces around the
    // name belong to the lead and the tail, so a change to either must keep them.
    EXPECT_EQ(texts.confirmLead + texts.confirmName + texts.confirmTail,
              u"Orvanel va retirer Zed <b> totalement — voici ce qui part :"_s);
    EXPECT_EQ(texts.doneTitle, u"Zed <b> — retiré entièrement"_s);
    EXPECT_EQ(texts.failedTitle, u"Zed <b> n'a pas été retiré"_s);
    EXPECT_EQ(texts.failedReason, u"Le système a refusé le retrait. Rien n'a été supprimé."_s) << "the fallback";
    // A recorded reason replaces the fallback whole; the two are not combined.
    EXPECT_EQ(A::uninstallTexts(failed).failedReason, u"raison"_s);
}
