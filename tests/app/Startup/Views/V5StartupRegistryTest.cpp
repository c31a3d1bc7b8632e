// The complete perspective's rules: the registry's subtitles, status dots, keyboard moves, count and content; the
// workbench's filter counts, origin entries and layout.

#include "V5StartupRegistry.h"
#include "V5StartupTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace V5StartupTest;
using C = V5StartupCounsel;
using V5StartupRegistry::Move;

namespace {

// Goes through the row type's own conversion, so the tests judge the row as derived from an entry
// and not one filled in by hand.
V5StartupRow rowOf(const StartupEntry& e) { return V5StartupRow::from(e); }

// Builds enabled background agents from bare ids, in the order given. That order matters: the move
// tests read "next" and "previous" from it.
std::vector<V5StartupRow> rows(std::initializer_list<const char*> ids)
{
    std::vector<V5StartupRow> out;
    for (const char* id : ids) out.push_back(rowOf(cuttable(id)));
    return out;
}

// One key press: the direction and selection going in, and the selection expected out.
struct MoveCase {
    const char* name;
    Move direction;
    std::optional<QString> selected;
    std::optional<QString> next;  // nothing: unchanged
};
// The listed rows are a, b and c. A selection that is absent, or no longer listed as with "gone",
// restarts at the first row, even for up. The ends hold without wrapping, and they return the same
// id: down from c gives c, not nothing. Only the sideways keys give nothing, so a caller can tell
// a key that was not handled from one that reached an end.
const MoveCase kMoves[] = {
    {"down_without_selection_takes_first", Move::down, std::nullopt, u"a"_s},
    {"up_without_selection_takes_first", Move::up, std::nullopt, u"a"_s},
    {"filtered_out_selection_down_takes_first", Move::down, u"gone"_s, u"a"_s},
    {"filtered_out_selection_up_takes_first", Move::up, u"gone"_s, u"a"_s},
    {"down_steps", Move::down, u"a"_s, u"b"_s},
    {"up_steps", Move::up, u"c"_s, u"b"_s},
    {"down_stops_at_the_end", Move::down, u"c"_s, u"c"_s},
    {"up_stops_at_the_start", Move::up, u"a"_s, u"a"_s},
    {"left_does_nothing", Move::left, u"b"_s, std::nullopt},
    {"right_does_nothing", Move::right, std::nullopt, std::nullopt},
};

}  // namespace

class V5StartupRegistryMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(V5StartupRegistryMoves, ArrowKeysWithinTheListedRows)
{
    // The list is the same for every case, so a case differs only by direction and selection;
    // "gone" is deliberately not among the three ids.
    EXPECT_EQ(V5StartupRegistry::move(GetParam().direction, rows({"a", "b", "c"}), GetParam().selected),
              GetParam().next);
}

// The case name becomes part of the test name, and GoogleTest accepts only unique names made of
// letters, digits and underscores there; a new row in the table must keep to that.
INSTANTIATE_TEST_SUITE_P(Keys, V5StartupRegistryMoves, testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// With rows, down without a selection takes the first one. Here there is no first row to take, so
// the answer has to be nothing rather than a read past an empty list.
TEST(V5StartupRegistry, AnEmptyListMovesNothing)
{
    EXPECT_EQ(V5StartupRegistry::move(Move::down, {}, std::nullopt), std::nullopt);
}

TEST(V5StartupRegistry, SubtitleAndStatusOfRows)
{
    // A status of nothing means that the row shows no dot, which differs from V5Status::unknown, a
    // dot of its own.
    struct Case {
        const char* name;
        StartupEntry entry;
        const char16_t* subtitle;
        std::optional<V5Status> status;
    };
    // The subtitle joins the origin, the moment of launch and, for some rows, a closing note. A
    // disabled login item ends in "coupé" and has no dot, while a checked extension gets no note
    // and the ok dot.
    const Case cases[] = {
        {"cut_login_item",
         entry("Synchro", StartupEntry::Kind::loginItem, StartupEntry::Risk::safe,
               [](StartupEntry& e) { e.disabled = true; }),
         u"App à l’ouverture · à l’ouverture de session · coupé", std::nullopt},
        {"unchecked_extension_even_when_cut",
         entry("Caméra", StartupEntry::Kind::ext, StartupEntry::Risk::safe,
               [](StartupEntry& e) {
                   // Both marks are set on purpose: the note must come from the approval,
                   // "décochée", and not from the disabled flag, which would give "coupé".
                   e.extApproval = StartupEntry::ExtApproval::uncheckedByUser;
                   e.disabled = true;
               }),
         u"Extension · à l’ouverture de session · décochée", std::nullopt},
        {"checked_extension_has_no_note",
         entry("Pilote", StartupEntry::Kind::ext, StartupEntry::Risk::safe,
               [](StartupEntry& e) { e.extApproval = StartupEntry::ExtApproval::checked; }),
         u"Extension · à l’ouverture de session", V5Status::ok},
        {"daemon_never_to_cut", vitalDaemon("Noyau"), u"Service système · au démarrage de l’ordinateur",
         V5Status::unknown},
        {"agent_unknown", unknownAgent("Outil"), u"Tâche en arrière-plan · à l’ouverture de session", V5Status::info},
        {"leftover", leftover("Reste"), u"Tâche en arrière-plan · à l’ouverture de session", V5Status::warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const V5StartupRow row = rowOf(c.entry);
        // The expected texts are UTF-16 literals because they hold accents and typographic
        // apostrophes; a plain ' in place of ’ would fail the comparison.
        EXPECT_EQ(V5StartupRegistry::subtitle(row), QString::fromUtf16(c.subtitle));
        EXPECT_EQ(V5StartupRegistry::rowStatus(row.counsel()), c.status);
    }
    // No entry in the table stands for these two counsels, so their dots are asked for directly.
    EXPECT_EQ(V5StartupRegistry::rowStatus(C::leftoverLocked), V5Status::warning);
    EXPECT_EQ(V5StartupRegistry::rowStatus(C::checkFirst), V5Status::warning);
}

TEST(V5StartupRegistry, CountAndContentBeforeAndAfterScans)
{
    // The same empty list gives two answers depending on the second argument: false reads as still
    // loading, true as read and found empty.
    const V5StartupPresentation unscanned({}, false, false);
    EXPECT_EQ(V5StartupRegistry::content(unscanned, {}), V5StartupRegistry::Content::loading);
    const V5StartupPresentation empty({}, true, false);
    EXPECT_EQ(V5StartupRegistry::content(empty, {}), V5StartupRegistry::Content::empty);
    EXPECT_EQ(V5StartupRegistry::count(0, 0), u"0 sur 0"_s);

    const V5StartupPresentation some(rows({"a", "b", "c"}), true, false);
    // No id contains "zzz", so the filtered list is empty although the page has three rows. The
    // content follows the filtered list and gives the empty state, while the count still names the
    // total, "0 sur 3".
    const auto none = some.registry(V5StartupPresentation::Filter::all(), std::nullopt, u"zzz"_s);
    EXPECT_EQ(V5StartupRegistry::content(some, none), V5StartupRegistry::Content::empty);
    EXPECT_EQ(V5StartupRegistry::count(int(none.size()), int(some.rows().size())), u"0 sur 3"_s);
    EXPECT_EQ(V5StartupRegistry::content(some, some.rows()), V5StartupRegistry::Content::list);
    EXPECT_EQ(V5StartupRegistry::count(12, 40), u"12 sur 40"_s);
}

TEST(V5StartupWorkbench, FilterCountsFollowTheSearchAndTheOrigin)
{
    // Five entries chosen to overlap: three can be cut, one is already cut and one is protected.
    // Three carry "photo" in their name, in both letter cases, and one of those is a login item,
    // so search and origin each change the counts differently.
    const V5StartupPresentation page = V5StartupPresentation::build(
        {cuttable("Synchro photo"), cuttable("Sauvegarde"), cutAgent("Photo ancienne"),
         entry("Photo éclair", StartupEntry::Kind::loginItem, StartupEntry::Risk::safe), vitalDaemon("Noyau")},
        true, {});
    // Returns just the labels, in option order, since each label already carries its count.
    const auto labels = [&](std::optional<V5StartupOrigin> origin, const QString& search) {
        std::vector<QString> out;
        for (const auto& option : V5StartupWorkbench::filterOptions(page, origin, search)) out.push_back(option.label);
        return out;
    };
    EXPECT_THAT(labels(std::nullopt, {}),
                testing::ElementsAre(u"Tous 5"_s, u"Sûrs à couper 3"_s, u"Protégés 1"_s, u"Coupés 1"_s));
    // "photo" keeps Synchro photo, Photo ancienne and Photo éclair: two can be cut and one is cut.
    // A filter with no match stays in the list with a 0 instead of disappearing.
    EXPECT_THAT(labels(std::nullopt, u"photo"_s),
                testing::ElementsAre(u"Tous 3"_s, u"Sûrs à couper 2"_s, u"Protégés 0"_s, u"Coupés 1"_s));
    // The background origin also drops the login item Photo éclair, so the total goes from 3 to 2
    // and those that can be cut from 2 to 1.
    EXPECT_THAT(labels(V5StartupOrigin::background, u"photo"_s),
                testing::ElementsAre(u"Tous 2"_s, u"Sûrs à couper 1"_s, u"Protégés 0"_s, u"Coupés 1"_s));
    // A search made only of spaces counts as no search, so the figures are those of the whole
    // page.
    EXPECT_THAT(labels(std::nullopt, u"   "_s),
                testing::ElementsAre(u"Tous 5"_s, u"Sûrs à couper 3"_s, u"Protégés 1"_s, u"Coupés 1"_s));
    const auto options = V5StartupWorkbench::filterOptions(page, std::nullopt, {});
    EXPECT_EQ(options[0].filter, V5StartupPresentation::Filter::all());
    EXPECT_EQ(options[1].filter, V5StartupPresentation::Filter{C::safeToCut});
}

TEST(V5StartupWorkbench, OriginEntriesStartWithEveryOrigin)
{
    // The matcher checks the order as well as the content. The first entry has no origin, the same
    // value that filterOptions takes for "do not narrow".
    EXPECT_THAT(
        V5StartupWorkbench::originEntries(),
        testing::ElementsAre(V5StartupWorkbench::OriginEntry{std::nullopt, u"Toutes les origines"_s},
                             V5StartupWorkbench::OriginEntry{V5StartupOrigin::loginApp, u"App à l’ouverture"_s},
                             V5StartupWorkbench::OriginEntry{V5StartupOrigin::background, u"Tâche en arrière-plan"_s},
                             V5StartupWorkbench::OriginEntry{V5StartupOrigin::system, u"Service système"_s},
                             V5StartupWorkbench::OriginEntry{V5StartupOrigin::extensionItem, u"Extension"_s}));
}

// One point decides the arrangement: 923 stacks the panes at full available width, 924 sets them
// side by side.
TEST(V5StartupWorkbench, SideBySideFrom924Points)
{
    // Stacked, 64 points go to margins: 923 - 64 = 859, and the registry takes all of it.
    const auto narrow = V5StartupWorkbench::layout(923);
    EXPECT_FALSE(narrow.isWide);
    EXPECT_DOUBLE_EQ(narrow.available, 859);
    EXPECT_DOUBLE_EQ(narrow.registryWidth, 859);

    const auto wide = V5StartupWorkbench::layout(924);
    EXPECT_TRUE(wide.isWide);
    // Side by side, 80 points are set aside: 924 - 80 = 844, shared 7 to 5 in twelfths, about
    // 492.3 and 351.7. The literal is 844.0 because integer division would round down to 492. At
    // 1280 the share is 1200 * 7 / 12 = 700.
    EXPECT_DOUBLE_EQ(wide.registryWidth, 844.0 * 7 / 12);
    EXPECT_DOUBLE_EQ(wide.inspectorWidth, 844.0 * 5 / 12);
    EXPECT_DOUBLE_EQ(V5StartupWorkbench::layout(1280).registryWidth, 700);
}
