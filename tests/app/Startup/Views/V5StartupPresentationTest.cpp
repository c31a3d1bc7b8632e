// The second-generation startup presentation: rows from model entries, the advice rule, the page's words and
// counts, the selections, and the sentences shown before a gesture.

#include "V5StartupPresentation.h"
#include "Startup/Views/V5StartupMapLayout.h"

#include "Startup/StartupGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::Literals::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;
using C = V5StartupCounsel;
using Kind = StartupEntry::Kind;
using Risk = StartupEntry::Risk;

namespace {

// The id doubles as the name, and the label is "com.example." plus the id, so entry("a", ...)
// carries the label "com.example.a" that later expectations spell out. Fields that are not set
// here keep the defaults of StartupEntry.
StartupEntry entry(const char* id, Kind kind, Risk risk, const std::function<void(StartupEntry&)>& change = {})
{
    StartupEntry e;
    e.id = QString::fromUtf8(id);
    e.name = QString::fromUtf8(id);
    e.editor = u"Exemple"_s;
    e.label = u"com.example."_s + QString::fromUtf8(id);
    e.kind = kind;
    e.risk = risk;
    // The change runs after the defaults, so a case can overwrite any of them, even reset the
    // label. An empty std::function tests false and is skipped; calling it would throw
    // std::bad_function_call.
    if (change) change(e);
    return e;
}

// Rows come from V5StartupRow::from rather than being filled by hand, so every test built on this
// helper also depends on the conversion from a model entry.
V5StartupRow row(const char* id, Kind kind, Risk risk, const std::function<void(StartupEntry&)>& change = {})
{
    return V5StartupRow::from(entry(id, kind, risk, change));
}

// Rows of each counsel, by the entries that give them.
V5StartupRow removable(const char* id)
{
    // An orphan that is writable gets the counsel removeSafely. The safe risk plays no part here:
    // the counsel table shows an orphan daemon with Risk::never getting the same advice.
    return row(id, Kind::userService, Risk::safe, [](StartupEntry& e) { e.orphan = true; });
}
V5StartupRow locked(const char* id)
{
    // It takes both flags to get leftoverLocked. With orphan alone the row would be removable, and
    // with readOnly alone it would be protected and get doNotTouch.
    return row(id, Kind::systemService, Risk::safe, [](StartupEntry& e) {
        e.orphan = true;
        e.readOnly = true;
    });
}
// With no flag set, a safe user service gets safeToCut. It is the plain row that the batch and
// consequence tests start from before they alter one field.
V5StartupRow cuttable(const char* id) { return row(id, Kind::userService, Risk::safe); }
V5StartupRow cut(const char* id)
{
    // The disabled flag alone turns a safeToCut row into an alreadyCut one, and its action from
    // cutting to putting back.
    return row(id, Kind::userService, Risk::safe, [](StartupEntry& e) { e.disabled = true; });
}
V5StartupRow vital(const char* id)
{
    // Risk::never on a writable daemon gives doNotTouch through the vitalService protection. The
    // boot time sets atBoot and does not decide the counsel.
    return row(id, Kind::daemon, Risk::never, [](StartupEntry& e) { e.when = StartupEntry::When::boot; });
}

// Comparing ids keeps the expectations about order and membership short, and a failed ElementsAre
// then lists readable strings instead of whole rows.
std::vector<QString> ids(const std::vector<V5StartupRow>& rows)
{
    std::vector<QString> out;
    for (const V5StartupRow& r : rows) out.push_back(r.id);
    return out;
}

}  // namespace

// One entry state with the counsel and the button text it must give. In actionLabel, std::nullopt
// means that the row offers no gesture at all, which is not the same as an empty text.
struct CounselCase {
    const char* name;
    V5StartupRow row;
    V5StartupCounsel counsel;
    std::optional<QString> actionLabel;
};

class Counsel : public testing::TestWithParam<CounselCase> {};

// Several rules can match one row, so each case checks which of them wins. The counsels are
// compared through toString so that a failure prints their names.
TEST_P(Counsel, FirstRuleThatAppliesAndItsAction)
{
    EXPECT_EQ(toString(GetParam().row.counsel()), toString(GetParam().counsel));
    EXPECT_EQ(V5StartupPresentation::actionLabel(GetParam().row), GetParam().actionLabel);
}

// The cases fix the precedence. Orphan comes first, split by readOnly; then a missing publisher,
// which is a leftover for an extension but checkFirst for a user service; then protection; then
// disabled; and last the risk. So an orphan daemon with Risk::never is still removeSafely, and a
// safe login item that the guard refuses is doNotTouch instead of safeToCut. The entries are built
// while namespace-scope objects are initialised, before any test body runs.
const CounselCase kCounsels[] = {
    {"dead_read_only_is_locked", locked("x"), C::leftoverLocked, std::nullopt},
    {"dead_writable_is_removable", removable("x"), C::removeSafely, u"Retirer ce reste"_s},
    {"dead_needing_the_password",
     row("x", Kind::daemon, Risk::safe,
         [](StartupEntry& e) {
             // Needing a password does not change the counsel. It adds an ellipsis to the label,
             // so "Retirer ce reste" becomes "Retirer ce reste…".
             e.orphan = true;
             e.needsAuth = true;
         }),
     C::removeSafely, u"Retirer ce reste…"_s},
    {"dead_vital_daemon_is_still_a_leftover",
     row("x", Kind::daemon, Risk::never, [](StartupEntry& e) { e.orphan = true; }), C::removeSafely,
     u"Retirer ce reste"_s},
    {"extension_whose_publisher_is_gone_is_dead",
     row("x", Kind::ext, Risk::caution, [](StartupEntry& e) { e.vendorGone = true; }), C::removeSafely,
     u"Retirer ce reste"_s},
    {"agent_whose_publisher_is_gone_is_checked_first",
     row("x", Kind::userService, Risk::safe, [](StartupEntry& e) { e.vendorGone = true; }), C::checkFirst,
     u"Couper au démarrage"_s},
    {"check_first_even_when_cut",
     row("x", Kind::userService, Risk::safe,
         [](StartupEntry& e) {
             // The missing publisher outranks the disabled state, so the counsel stays checkFirst
             // and not alreadyCut. The label still follows the disabled state and offers to put
             // the item back.
             e.vendorGone = true;
             e.disabled = true;
         }),
     C::checkFirst, u"Remettre au démarrage"_s},
    {"vital_daemon_is_not_touched", vital("x"), C::doNotTouch, std::nullopt},
    {"read_only_is_not_touched", row("x", Kind::ext, Risk::safe, [](StartupEntry& e) { e.readOnly = true; }),
     C::doNotTouch, std::nullopt},
    {"cut_safe_item_is_already_cut", cut("x"), C::alreadyCut, u"Remettre au démarrage"_s},
    {"active_caution_item_is_unrecognised", row("x", Kind::systemService, Risk::caution), C::unrecognised,
     u"Couper au démarrage"_s},
    {"active_safe_item_with_password", row("x", Kind::daemon, Risk::safe, [](StartupEntry& e) { e.needsAuth = true; }),
     C::safeToCut, u"Couper au démarrage…"_s},
    // What the guard refuses is never advised as a gesture.
    {"session_component_login_item_is_not_touched",
     row("x", Kind::loginItem, Risk::never, [](StartupEntry& e) { e.label = u"AT-SPI D-Bus Bus"_s; }), C::doNotTouch,
     std::nullopt},
    {"safe_item_running_this_product_is_not_touched",
     row("x", Kind::loginItem, Risk::safe,
         [](StartupEntry& e) {
             e.label = u"OrvanelAgent"_s;
             // The path is built from the folder the guard itself reports, so the case holds
             // wherever the test program is located. The entry is otherwise a safe login item,
             // which leaves the guard as the reason for the refusal.
             e.programPath = QString::fromStdString((StartupGuard::thisProductsFolder() / "OrvanelAgent").string());
         }),
     C::doNotTouch, std::nullopt},
    {"remote_access_agent_is_not_touched",
     row("x", Kind::userService, Risk::safe, [](StartupEntry& e) { e.label = u"org.openssh.ssh-agent"_s; }),
     C::doNotTouch, std::nullopt},
    {"service_manager_unit_is_not_touched",
     row("x", Kind::daemon, Risk::caution, [](StartupEntry& e) { e.label = u"systemd-timesyncd.service"_s; }),
     C::doNotTouch, std::nullopt},
    {"item_without_label_is_not_touched",
     row("x", Kind::userService, Risk::safe, [](StartupEntry& e) { e.label = std::nullopt; }), C::doNotTouch,
     std::nullopt},
};
// GoogleTest makes the case name part of the test name, so the names must be unique within the
// table and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(V5StartupPresentation, Counsel, testing::ValuesIn(kCounsels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5StartupRow, FromAnEntry)
{
    // This entry sets every field that matters to an extension at once, so the checks below show
    // that the approval, the settings row and the boot time are carried over independently of one
    // another.
    const V5StartupRow ext = row("e", Kind::ext, Risk::safe, [](StartupEntry& e) {
        e.when = StartupEntry::When::boot;
        e.extApproval = StartupEntry::ExtApproval::uncheckedByUser;
        e.extCategory = StartupEntry::ExtCategory::endpointSecurity;
        e.programPath = u"/opt/e"_s;
        e.plistPath = u"/Library/LaunchDaemons/e.plist"_s;
    });
    EXPECT_EQ(ext.origin, V5StartupOrigin::extensionItem);
    EXPECT_TRUE(ext.atBoot);
    EXPECT_EQ(ext.extensionApproval, V5ExtensionApproval::uncheckedByUser);
    EXPECT_EQ(ext.settingsRow, u"Extensions de sécurité de point de terminaison"_s);
    EXPECT_EQ(ext.knowledge, V5StartupKnowledge::safeToCut);
    // An approval of uncheckedByUser is not a protection. Protection comes from a read-only entry,
    // a vital risk or the guard, and none of them applies here.
    EXPECT_FALSE(ext.protection);

    // A login item with the default time serves as the contrast: it starts at login, and the two
    // fields specific to extensions stay empty.
    const V5StartupRow login = row("l", Kind::loginItem, Risk::caution);
    EXPECT_EQ(login.origin, V5StartupOrigin::loginApp);
    EXPECT_FALSE(login.atBoot);
    EXPECT_EQ(login.knowledge, V5StartupKnowledge::unrecognised);
    EXPECT_FALSE(login.settingsRow);
    EXPECT_FALSE(login.extensionApproval);

    // Both reasons for protection apply to this daemon, read-only and Risk::never. The read-only
    // one wins and gives managedByItsApp; vital("v") below has the risk alone and gives
    // vitalService.
    const V5StartupRow roVital = row("r", Kind::daemon, Risk::never, [](StartupEntry& e) { e.readOnly = true; });
    EXPECT_EQ(roVital.origin, V5StartupOrigin::system);
    EXPECT_EQ(roVital.protection, V5StartupProtection::managedByItsApp);
    EXPECT_FALSE(roVital.isRemovable);
    EXPECT_EQ(vital("v").protection, V5StartupProtection::vitalService);
    EXPECT_EQ(vital("v").knowledge, V5StartupKnowledge::vital);
    EXPECT_EQ(cuttable("u").origin, V5StartupOrigin::background);

    // Together with endpointSecurity, checked above, these pairs tie a category to the title of
    // its settings row. The other category has its own general title instead of leaving the row
    // empty.
    const std::pair<StartupEntry::ExtCategory, QString> categories[] = {
        {StartupEntry::ExtCategory::network, u"Extensions du réseau"_s},
        {StartupEntry::ExtCategory::driver, u"Extensions de gestionnaire"_s},
        {StartupEntry::ExtCategory::camera, u"Extensions de caméra"_s},
        {StartupEntry::ExtCategory::other, u"Extensions système"_s},
    };
    for (const auto& [category, settingsRow] : categories)
        EXPECT_EQ(row("c", Kind::ext, Risk::safe, [&](StartupEntry& e) { e.extCategory = category; }).settingsRow,
                  settingsRow);
}

// The page addresses the user as "vous": of an entry's two sentences it shows the formal one.
TEST(V5StartupRow, WhatAddressesTheUserAsVous)
{
    // Both sentences are set and differ in one word, "vos" against "tes", so taking the wrong
    // field would make the test fail.
    const V5StartupRow shown = row("d", Kind::userService, Risk::caution, [](StartupEntry& e) {
        e.what = u"Synchronise vos fichiers avec Dropbox."_s;
        e.whatFamiliar = u"Synchronise tes fichiers avec Dropbox."_s;
    });
    EXPECT_EQ(shown.what, u"Synchronise vos fichiers avec Dropbox."_s);
}

// The inputs are exactly the three constructor arguments of the presentation; the rest is what the
// page must show for them. The texts are UTF-16 literals that the test turns into QString.
struct StateCase {
    const char* name;
    std::vector<V5StartupRow> rows;
    bool hasScanned;
    // A partial reading changes the status, the verdict and the end of the context, while the
    // headline goes on describing the rows that were read.
    bool isPartial;
    V5Status status;
    const char16_t* verdict;
    const char16_t* headline;
    const char16_t* context;
};

class PageState : public testing::TestWithParam<StateCase> {};

TEST_P(PageState, StatusVerdictHeadlineAndContext)
{
    // All four texts are checked on one presentation, because they are derived from the same rows
    // and flags and must agree with each other.
    const StateCase& c = GetParam();
    const V5StartupPresentation p(c.rows, c.hasScanned, c.isPartial);
    EXPECT_EQ(toString(p.status()), toString(c.status));
    EXPECT_EQ(p.verdict(), QString::fromUtf16(c.verdict));
    EXPECT_EQ(p.headline(), QString::fromUtf16(c.headline));
    EXPECT_EQ(p.pageContext(), QString::fromUtf16(c.context));
}

// The states are tried in order: not scanned yet, partial, leftovers, something to cut, nothing to
// do. The first case has rows and is partial too, yet shows progress. For the twelve rows, the
// headline counts 2 removable and 1 locked, so 3; the context says 11 because 12 less the 1 cut
// row still start, then 2 to remove, 1 in the settings and 3 to cut. The 5 vital rows are counted
// in the 11 and get no part of their own. Parts that count zero are left out, except the first.
const StateCase kStates[] = {
    {"before_the_first_scan",
     {removable("a"), cuttable("b")},
     false,
     true,
     V5Status::progress,
     u"Analyse",
     u"Lecture de votre démarrage",
     u"lecture de la configuration de démarrage"},
    {"partial_with_a_leftover",
     {removable("a")},
     true,
     true,
     V5Status::partial,
     u"Partiel",
     u"Un démarrage appartient à un logiciel que vous n’avez plus",
     u"1 au démarrage · lecture incomplète"},
    {"twelve_rows_every_part",
     {removable("a"), removable("b"), locked("c"), cuttable("d"), cuttable("e"), cuttable("f"), vital("g"), vital("h"),
      vital("i"), vital("j"), vital("k"), cut("l")},
     true,
     false,
     V5Status::warning,
     u"À nettoyer",
     u"3 démarrages appartiennent à des logiciels que vous n’avez plus",
     u"11 au démarrage · 1 ne se lance pas · 2 à retirer · 1 dans les Paramètres · 3 à couper"},
    {"only_a_locked_leftover",
     {locked("a")},
     true,
     false,
     V5Status::warning,
     u"À nettoyer",
     u"Un démarrage appartient à un logiciel que vous n’avez plus",
     u"1 au démarrage · 1 dans les Paramètres"},
    {"one_to_cut",
     {cuttable("a")},
     true,
     false,
     V5Status::info,
     u"À alléger",
     u"Un démarrage peut être coupé sans rien casser",
     u"1 au démarrage · 1 à couper"},
    {"two_to_cut",
     {cuttable("a"), cuttable("b"), cut("c")},
     true,
     false,
     V5Status::info,
     u"À alléger",
     u"2 démarrages peuvent être coupés sans rien casser",
     u"2 au démarrage · 1 ne se lance pas · 2 à couper"},
    {"nothing",
     {},
     true,
     false,
     V5Status::ok,
     u"Rien à retirer",
     u"Rien à retirer de votre démarrage",
     u"0 au démarrage · rien à retirer"},
    {"nothing_to_do",
     {vital("a"), cut("b")},
     true,
     false,
     V5Status::ok,
     u"Rien à retirer",
     u"Rien à retirer de votre démarrage",
     u"1 au démarrage · 1 ne se lance pas · rien à retirer"},
};
INSTANTIATE_TEST_SUITE_P(V5StartupPresentation, PageState, testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5StartupPresentation, BuiltFromTheModelStateAndSortedByCounselThenName)
{
    // The list mixes counsels, an accented name and two names that differ by case alone. The
    // expected order is removeSafely, safeToCut, unrecognised, then doNotTouch, with names
    // compared inside each counsel.
    const std::vector<StartupEntry> entries = {
        entry("zeta", Kind::userService, Risk::safe),
        entry("Éditeur", Kind::userService, Risk::safe),
        entry("vital", Kind::daemon, Risk::never),
        entry("alpha", Kind::userService, Risk::safe),
        entry("gone", Kind::userService, Risk::safe, [](StartupEntry& e) { e.orphan = true; }),
        entry("Foo", Kind::systemService, Risk::caution),
        entry("foo", Kind::systemService, Risk::caution),
    };
    // The second argument says whether a scan has taken place, the third lists places that could
    // not be read. An empty list means a complete reading.
    const V5StartupPresentation p = V5StartupPresentation::build(entries, true, {});
    EXPECT_TRUE(p.hasScanned());
    EXPECT_FALSE(p.isPartial());
    // Accents and letter case do not move a name; names equal but for case keep the model's order.
    EXPECT_THAT(ids(p.rows()),
                ElementsAre(u"gone"_s, u"alpha"_s, u"Éditeur"_s, u"zeta"_s, u"Foo"_s, u"foo"_s, u"vital"_s));
    // The same two entries in the opposite order must come out in that opposite order, which shows
    // that the tie is settled by a stable sort and not by comparing case. By raw code points "É"
    // would also fall after "zeta", since U+00C9 is above U+007A.
    const std::vector<StartupEntry> swapped = {entries[6], entries[5]};
    EXPECT_THAT(ids(V5StartupPresentation::build(swapped, true, {}).rows()), ElementsAre(u"foo"_s, u"Foo"_s));

    // One path in the list is enough to make the reading partial, and this does not depend on the
    // scanned flag, which is false here.
    EXPECT_TRUE(V5StartupPresentation::build(entries, false, {u"/etc/systemd/system"_s}).isPartial());
    EXPECT_FALSE(V5StartupPresentation::build(entries, false, {}).hasScanned());
}

// What an item is decides its land, whatever program it runs; off, it lies in the land of what does not start,
// unless it is dead (a leftover to remove stays with its kind).
struct ProvenanceCase {
    const char* name;
    Kind kind;
    // The path varies between cases to show that it has no influence: a user service running
    // /usr/bin/sleep and one without a program both land in own.
    std::optional<QString> programPath;
    bool off;
    bool dead;
    std::optional<V5StartupProvenance> land;  // nothing: the land of what does not start
    // The line describes the kind of item and stays the same when the item is off, even though its
    // land changes.
    const char16_t* cardLine;
};

class Provenance : public testing::TestWithParam<ProvenanceCase> {};

TEST_P(Provenance, OfARow)
{
    const ProvenanceCase& c = GetParam();
    // The lambda refers to the case by reference; this is fine because row() calls it before
    // returning and does not need it afterwards.
    const V5StartupRow r = row("x", c.kind, Risk::safe, [&c](StartupEntry& e) {
        e.programPath = c.programPath;
        e.disabled = c.off;
        e.orphan = c.dead;
        // The kind is already set when the change runs, so the start time can follow from it:
        // daemons and extensions start at boot, the others at login.
        e.when = e.kind == Kind::daemon || e.kind == Kind::ext ? StartupEntry::When::boot : StartupEntry::When::login;
    });
    // The optional goes straight into the land, so std::nullopt stands for the stopped land and a
    // value for the land of that provenance.
    EXPECT_EQ(r.land(), V5StartupLand{c.land});
    EXPECT_EQ(V5StartupCard::provenanceLine(r), QString::fromUtf16(c.cardLine));
}

// Each kind has one land while it starts: loginItem in autostart, userService in own,
// systemService in session, daemon and ext in system. The last two share a land but not a card
// line. The daemon and the entry that are off move to the stopped land, whereas the unit that is
// both off and dead stays in own, because the dead flag is looked at before the off flag.
const ProvenanceCase kProvenances[] = {
    {"an_autostart_entry", Kind::loginItem, u"/usr/bin/xterm"_s, false, false, V5StartupProvenance::autostart,
     u"À l’ouverture de session"},
    {"an_appimage_at_login", Kind::loginItem, u"/home/ana/Applications/Foo-1.2.AppImage"_s, false, false,
     V5StartupProvenance::autostart, u"À l’ouverture de session"},
    {"the_users_own_unit", Kind::userService, u"/usr/bin/sleep"_s, false, false, V5StartupProvenance::own,
     u"Créé par vous"},
    {"no_program", Kind::userService, std::nullopt, false, false, V5StartupProvenance::own, u"Créé par vous"},
    {"a_user_unit_of_the_machine", Kind::systemService, u"/usr/bin/pulseaudio"_s, false, false,
     V5StartupProvenance::session, u"Service de votre session"},
    {"a_daemon", Kind::daemon, u"/opt/foo/bin/foo-agent"_s, false, false, V5StartupProvenance::system,
     u"Service du système"},
    {"a_kernel_module", Kind::ext, std::nullopt, false, false, V5StartupProvenance::system, u"Module du noyau"},
    {"a_daemon_off", Kind::daemon, u"/usr/local/bin/foo"_s, true, false, std::nullopt, u"Service du système"},
    {"an_entry_off", Kind::loginItem, u"/usr/bin/xterm"_s, true, false, std::nullopt, u"À l’ouverture de session"},
    {"a_dead_unit_off", Kind::userService, u"/gone"_s, true, true, V5StartupProvenance::own, u"Créé par vous"},
};
INSTANTIATE_TEST_SUITE_P(V5StartupPresentation, Provenance, testing::ValuesIn(kProvenances),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5StartupPresentation, Selections)
{
    // The id, name, publisher and label of these rows hold different words, so each search further
    // down can match through one field and show which one it was.
    const V5StartupRow app = row("app", Kind::loginItem, Risk::safe, [](StartupEntry& e) {
        e.name = u"Notes"_s;
        e.editor = u"Atelier Lune"_s;
        e.programPath = u"/opt/notes/notes"_s;
    });
    const V5StartupRow tool = row("tool", Kind::userService, Risk::safe, [](StartupEntry& e) {
        e.name = u"Synchro"_s;
        e.label = u"org.sync.agent"_s;
    });
    const V5StartupRow old = removable("old");
    const V5StartupRow daemon = vital("daemon");
    // The rows are passed out of order on purpose: the constructor sorts them as build does, by
    // counsel and then by name, so "Notes" comes before "Synchro".
    const V5StartupPresentation p({daemon, tool, app, old}, true, false);

    EXPECT_THAT(ids(p.rows()), ElementsAre(u"old"_s, u"app"_s, u"tool"_s, u"daemon"_s));
    // Each counsel that has at least one row appears once, in advice order. The filters are the
    // same list with the one for all rows put in front.
    EXPECT_THAT(p.groups(), ElementsAre(C::removeSafely, C::safeToCut, C::doNotTouch));
    EXPECT_THAT(p.filters(),
                ElementsAre(V5StartupPresentation::Filter::all(), V5StartupPresentation::Filter{C::removeSafely},
                            V5StartupPresentation::Filter{C::safeToCut}, V5StartupPresentation::Filter{C::doNotTouch}));
    // The recommended rows are those with a suggested gesture, here removeSafely and safeToCut;
    // the protected daemon is left out.
    EXPECT_THAT(ids(p.recommended()), ElementsAre(u"old"_s, u"app"_s, u"tool"_s));
    EXPECT_THAT(ids(p.rows(C::safeToCut)), ElementsAre(u"app"_s, u"tool"_s));

    const auto all = V5StartupPresentation::Filter::all();
    // Spaces and tabs around the search are trimmed, so a blank search is no search and returns
    // the full list.
    EXPECT_THAT(ids(p.registry(all, std::nullopt, u"  \t "_s)),
                ElementsAre(u"old"_s, u"app"_s, u"tool"_s, u"daemon"_s));
    EXPECT_THAT(ids(p.registry({C::safeToCut}, std::nullopt, u" "_s)), ElementsAre(u"app"_s, u"tool"_s));
    // The counsel and the origin must both match. The app is safeToCut as well, but its origin is
    // loginApp, so the tool is left alone in the result.
    EXPECT_THAT(ids(p.registry({C::safeToCut}, V5StartupOrigin::background, {})), ElementsAre(u"tool"_s));
    // After trimming, "LUNE" is found inside "Atelier Lune" whatever the case.
    EXPECT_THAT(ids(p.registry(all, std::nullopt, u"\tLUNE "_s)), ElementsAre(u"app"_s));   // publisher
    // The match may start and end inside a word: "SYNC.AG" lies across the dot in
    // "org.sync.agent", and the name "Synchro" does not contain it.
    EXPECT_THAT(ids(p.registry(all, std::nullopt, u"SYNC.AG"_s)), ElementsAre(u"tool"_s));  // label
    EXPECT_THAT(ids(p.registry(all, std::nullopt, u"notes"_s)), ElementsAre(u"app"_s));     // name
    // A line break is not trimmed, so the search really is for "\nnotes", which no field contains,
    // and the result is empty.
    EXPECT_THAT(p.registry(all, std::nullopt, u"\nnotes"_s), IsEmpty());                    // a line break counts
    EXPECT_THAT(p.registry({C::alreadyCut}, std::nullopt, {}), IsEmpty());

    const auto lands = p.lands();
    // An ASSERT stops the test here if the count is wrong, since the lines below index into the
    // list. The session land has no row and is therefore absent, not present and empty.
    ASSERT_EQ(lands.size(), 3u);
    EXPECT_EQ(lands[0].first, V5StartupLand{V5StartupProvenance::autostart});
    EXPECT_THAT(ids(lands[0].second), ElementsAre(u"app"_s));
    EXPECT_EQ(lands[1].first, V5StartupLand{V5StartupProvenance::own});
    // Rows keep the page's order inside a land: "old" is to be removed and comes before "tool",
    // which is to be cut.
    EXPECT_THAT(ids(lands[1].second), ElementsAre(u"old"_s, u"tool"_s));
    EXPECT_EQ(lands[2].first, V5StartupLand{V5StartupProvenance::system});
    EXPECT_THAT(ids(lands[2].second), ElementsAre(u"daemon"_s));

    // The regions divide one land by counsel. The own land holds one row of each of two counsels,
    // hence two regions; a land without rows gives none, as checked below.
    const auto regions = p.regions({V5StartupProvenance::own});
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].first, C::removeSafely);
    EXPECT_EQ(regions[1].first, C::safeToCut);
    EXPECT_THAT(ids(regions[1].second), ElementsAre(u"tool"_s));
    EXPECT_TRUE(V5StartupPresentation({tool}, true, false).regions({V5StartupProvenance::autostart}).empty());
    EXPECT_TRUE(V5StartupPresentation({}, true, false).lands().empty());

    // What does not start goes apart, last, with its advice: the user's to put back, or shipped off.
    const V5StartupRow stopped = row("stopped", Kind::daemon, Risk::never, [](StartupEntry& e) { e.disabled = true; });
    const V5StartupRow mineCut = cut("mine");
    const V5StartupPresentation withOff({daemon, stopped, tool, mineCut}, true, false);
    const auto withOffLands = withOff.lands();
    ASSERT_EQ(withOffLands.size(), 3u);
    EXPECT_EQ(withOffLands.back().first, V5StartupLand::stopped());
    // Here too the counsel sets the order: doNotTouch comes before alreadyCut, so "stopped"
    // precedes "mine" although the names would sort the other way.
    EXPECT_THAT(ids(withOffLands.back().second), ElementsAre(u"stopped"_s, u"mine"_s));
    const auto offRegions = withOff.regions(V5StartupLand::stopped());
    ASSERT_EQ(offRegions.size(), 2u);
    EXPECT_EQ(offRegions[0].first, C::doNotTouch);
    EXPECT_EQ(offRegions[1].first, C::alreadyCut);
    // Of the 4 rows, 2 are disabled, which leaves the daemon and the tool.
    EXPECT_EQ(withOff.startingCount(), 2);
}

TEST(V5StartupCounsel, TitlesAndRawValues)
{
    // Columns: the counsel, its short title for a count of one, the title for other counts, the
    // chip title, and whether the user has to go through the system settings.
    const std::tuple<C, const char16_t*, const char16_t*, const char16_t*, bool> table[] = {
        {C::removeSafely, u"à retirer", u"À retirer", u"À retirer", false},
        {C::leftoverLocked, u"reste verrouillé", u"Restes verrouillés", u"Verrouillés", true},
        {C::checkFirst, u"à vérifier", u"À vérifier", u"À vérifier", false},
        {C::safeToCut, u"sûr à couper", u"Sûrs à couper", u"Sûrs à couper", false},
        {C::unrecognised, u"inconnu", u"Inconnus", u"Inconnus", false},
        {C::doNotTouch, u"protégé", u"Protégés", u"Protégés", false},
        {C::alreadyCut, u"coupé", u"Coupés", u"Coupés", false},
    };
    for (const auto& [counsel, one, many, chip, settings] : table) {
        SCOPED_TRACE(toString(counsel).toStdString());
        EXPECT_EQ(V5StartupCounsels::shortTitle(counsel, 1), QString::fromUtf16(one));
        // Zero takes the plural title just as 12 does; a count of exactly one is what selects the
        // singular.
        EXPECT_EQ(V5StartupCounsels::shortTitle(counsel, 0), QString::fromUtf16(many));
        EXPECT_EQ(V5StartupCounsels::shortTitle(counsel, 12), QString::fromUtf16(many));
        EXPECT_EQ(V5StartupCounsels::chipTitle(counsel), QString::fromUtf16(chip));
        EXPECT_EQ(V5StartupCounsels::needsSystemSettings(counsel), settings);
        // Going to text and back must return the same counsel, so a value added to one direction
        // but not the other is caught once it is in the table.
        EXPECT_EQ(v5StartupCounselFromString(toString(counsel)), counsel);
    }
    // The round trip would still pass if a name were changed in both directions at once, so a few
    // names are also fixed literally. Parsing is case-sensitive, and an unknown name gives nothing
    // instead of a default.
    EXPECT_EQ(toString(C::leftoverLocked), u"leftoverLocked"_s);
    EXPECT_FALSE(v5StartupCounselFromString(u"LeftoverLocked"_s));
    EXPECT_EQ(v5StartupOriginFromString(u"extensionItem"_s), V5StartupOrigin::extensionItem);
    EXPECT_EQ(v5StartupProvenanceFromString(u"session"_s), V5StartupProvenance::session);
    EXPECT_FALSE(v5StartupProvenanceFromString(u"command"_s));
}

TEST(V5StartupPresentation, BatchLabels)
{
    // A count below one gives no label, one gives a sentence in the singular, and more gives the
    // number, written without grouping: "Retirer les 1000". The counsels checkFirst and
    // unrecognised have an action for a single row but none for a batch.
    const std::tuple<C, int, std::optional<QString>> table[] = {
        {C::safeToCut, 0, std::nullopt},
        {C::safeToCut, 1, u"Couper ce démarrage"_s},
        {C::safeToCut, 12, u"Couper les 12"_s},
        {C::alreadyCut, 1, u"Remettre au démarrage"_s},
        {C::alreadyCut, 3, u"Remettre les 3"_s},
        {C::removeSafely, 1, u"Retirer ce reste"_s},
        {C::removeSafely, 1000, u"Retirer les 1000"_s},
        {C::removeSafely, -1, std::nullopt},
        {C::leftoverLocked, 2, std::nullopt},
        {C::checkFirst, 2, std::nullopt},
        {C::unrecognised, 2, std::nullopt},
        {C::doNotTouch, 2, std::nullopt},
    };
    for (const auto& [counsel, count, label] : table)
        EXPECT_EQ(V5StartupPresentation::batchLabel(counsel, count), label) << toString(counsel).toStdString() << count;
}

TEST(V5StartupPresentation, BatchConsequences)
{
    // The row is taken by value, so the helper alters its own copy and changes nothing but the
    // password flag.
    const auto withPassword = [](V5StartupRow r) {
        r.needsAuth = true;
        return r;
    };
    using P = V5StartupPresentation;
    EXPECT_EQ(P::batchConsequence(C::safeToCut, {cuttable("a")}),
              u"Ces 1 éléments ne se lanceront plus tout seuls. Aucune application n’est désinstallée : vous pourrez "
              u"les rouvrir à la main, et les remettre ici."_s);
    // The password sentence depends on how many rows need it: with none it is left out, with all
    // of them (2 of 2 here) it ends in "pour chacun", and with some it gives their number. The
    // counsels safeToCut and unrecognised share the same main text.
    EXPECT_EQ(P::batchConsequence(C::unrecognised, {withPassword(cuttable("a")), withPassword(cuttable("b"))}),
              u"Ces 2 éléments ne se lanceront plus tout seuls. Aucune application n’est désinstallée : vous pourrez "
              u"les rouvrir à la main, et les remettre ici. Linux demandera votre mot de passe pour chacun."_s);
    // One row of three needs the password, so the text says "pour 1 d’entre eux".
    EXPECT_EQ(P::batchConsequence(C::alreadyCut, {cut("a"), withPassword(cut("b")), cut("c")}),
              u"Ces 3 éléments se relanceront au prochain démarrage. Linux demandera votre mot de passe pour 1 "
              u"d’entre eux."_s);
    EXPECT_EQ(
        P::batchConsequence(C::removeSafely, {removable("a")}),
        u"Ces 1 entrées appartiennent à des logiciels qui ne sont plus sur cet ordinateur. Les retirer ne peut rien "
        u"casser, et elles ne reviendront pas toutes seules."_s);
    EXPECT_EQ(
        P::batchConsequence(C::removeSafely,
                            {withPassword(removable("a")), removable("b"), withPassword(removable("c"))}),
        u"Ces 3 entrées appartiennent à des logiciels qui ne sont plus sur cet ordinateur. Les retirer ne peut rien "
        u"casser, et elles ne reviendront pas toutes seules. Linux demandera votre mot de passe pour 2 d’entre "
        u"eux."_s);
    // With a single row that needs the password, all rows need it, so "pour chacun" is used and
    // not "pour 1 d’entre eux".
    EXPECT_EQ(
        P::batchConsequence(C::removeSafely, {withPassword(removable("a"))}),
        u"Ces 1 entrées appartiennent à des logiciels qui ne sont plus sur cet ordinateur. Les retirer ne peut rien "
        u"casser, et elles ne reviendront pas toutes seules. Linux demandera votre mot de passe pour chacun."_s);
}

TEST(V5StartupPresentation, ConsequenceOfOneRow)
{
    using P = V5StartupPresentation;
    V5StartupRow dead = removable("Vieux");
    EXPECT_EQ(P::consequence(dead),
              u"Cette entrée appartient à un logiciel qui n’est plus sur cet ordinateur : la retirer ne "
              u"peut rien casser, mais elle ne se remettra pas toute seule."_s);
    // For a leftover the password sentence is added at the end and the rest of the text stays the
    // same.
    dead.needsAuth = true;
    EXPECT_EQ(P::consequence(dead),
              u"Cette entrée appartient à un logiciel qui n’est plus sur cet ordinateur : la retirer ne peut rien "
              u"casser, mais elle ne se remettra pas toute seule. Cet élément appartient au système : Linux "
              u"demandera votre mot de passe."_s);

    V5StartupRow sleeping = cut("Notes");
    EXPECT_EQ(P::consequence(sleeping), u"Notes se relancera à l’ouverture de session."_s);
    // The start time alone chooses the ending: session opening when atBoot is false, computer
    // start when it is true.
    sleeping.atBoot = true;
    EXPECT_EQ(P::consequence(sleeping), u"Notes se relancera au démarrage de l’ordinateur."_s);

    V5StartupRow live = cuttable("Notes");
    EXPECT_EQ(P::consequence(live), u"Notes ne se lancera plus tout seul. L’application n’est pas désinstallée et vous "
                                    u"pourrez la rouvrir à tout moment. Réversible depuis cette page."_s);
    // For a live item the password sentence takes the place of "Réversible depuis cette page."
    // instead of following it, so the whole text is compared again.
    live.needsAuth = true;
    EXPECT_EQ(P::consequence(live),
              u"Notes ne se lancera plus tout seul. L’application n’est pas désinstallée et vous pourrez la rouvrir à "
              u"tout moment. Cet élément appartient au système : Linux demandera votre mot de passe."_s);
}

TEST(V5StartupPresentation, SystemSettingsGuideNamesThisDesktopsStartupList)
{
    using P = V5StartupPresentation;
    using Desktop = SettingsPanes::Desktop;
    // This begins with the closing quotation mark because the name of the list is inserted between
    // "La liste « " and this text.
    const QString services = u" » montre les applications ; les services, eux, se règlent avec systemctl."_s;
    const QString auth = u"Authentifiez-vous si Linux le demande."_s;
    // The desktop decides the opening steps and the name of its startup list; the remaining steps
    // have the same wording for all three.
    struct Case {
        Desktop desktop;
        QStringList opening;
        QString list;
    };
    const Case cases[] = {
        {Desktop::kde,
         {u"Ouvrez la Configuration du système, puis « Démarrage et arrêt » dans la barre latérale."_s,
          u"Choisissez « Démarrage automatique »."_s},
         u"Démarrage automatique"_s},
        {Desktop::gnome,
         {u"Ouvrez « Ajustements » (le paquet gnome-tweaks l’installe)."_s,
          u"Choisissez « Applications au démarrage » dans la barre latérale."_s},
         u"Applications au démarrage"_s},
        {Desktop::none,
         {u"Ouvrez les réglages de votre bureau."_s,
          u"Cherchez la liste des applications lancées à l’ouverture de session."_s},
         u"Applications au démarrage"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.desktop));
        const QStringList general = c.opening + QStringList{u"La liste « "_s + c.list + services, auth};
        EXPECT_EQ(P::settingsSteps(std::nullopt, c.desktop), general);
        // Given a row, the guide gains one step naming it, placed before the authentication step,
        // which stays last.
        const QStringList forRow =
            c.opening + QStringList{u"La liste « "_s + c.list + services, u"Retirez « a » de la liste."_s, auth};
        EXPECT_EQ(P::settingsSteps(cuttable("a"), c.desktop), forRow);
        // No step names the other platform's settings.
        for (const QString& step : P::settingsSteps(cuttable("a"), c.desktop))
            for (const char16_t* foreign : {u"Général", u"Ouverture et extensions", u"Réglages Système", u"macOS"})
                EXPECT_FALSE(step.contains(QString::fromUtf16(foreign))) << step.toStdString();
    }

    // A kernel module is in no settings list: its package takes it away, whatever the desktop.
    const V5StartupRow goneExtension = row("Filtre", Kind::ext, Risk::safe, [](StartupEntry& e) {
        e.editor = u"Réseau Clair"_s;
        // The missing publisher is what adds the fourth step, the one about reinstalling the
        // application named by editor. The plain extension below lacks the flag and gets 3 steps.
        e.vendorGone = true;
        e.extCategory = StartupEntry::ExtCategory::network;
    });
    const QStringList moduleSteps{u"Ouvrez votre gestionnaire de logiciels."_s,
                                  u"Cherchez le paquet qui a installé « Filtre », puis désinstallez-le."_s, auth,
                                  u"Si Linux refuse — « vous n’avez pas les autorisations nécessaires » — c’est que "
                                  u"seule l’application qui l’a posé peut le retirer. Réinstallez Réseau Clair, "
                                  u"désinstallez-le proprement : l’élément partira avec."_s};
    // The desktop is still passed but must make no difference for an extension.
    for (const Desktop desktop : {Desktop::kde, Desktop::gnome, Desktop::none})
        EXPECT_EQ(P::settingsSteps(goneExtension, desktop), moduleSteps);
    const V5StartupRow plainExtension = row("Caméra", Kind::ext, Risk::safe);
    EXPECT_EQ(P::settingsSteps(plainExtension, Desktop::kde).size(), 3);  // nothing gone

    EXPECT_EQ(P::settingsSearchTerm(std::nullopt), std::nullopt);
    // An extension is searched by its name even though it has a label, "com.example.Filtre" here.
    // Other items are searched by label, and by name when the label is absent.
    EXPECT_EQ(P::settingsSearchTerm(goneExtension), u"Filtre"_s);
    EXPECT_EQ(P::settingsSearchTerm(cuttable("a")), u"com.example.a"_s);
    EXPECT_EQ(P::settingsSearchTerm(row("b", Kind::loginItem, Risk::safe, [](StartupEntry& e) { e.label.reset(); })),
              u"b"_s);
}
