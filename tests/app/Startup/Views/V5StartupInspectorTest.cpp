// The startup inspector's rules: badge, facts, the "Orvanel peut" sentence, the group offer and the buttons.

#include "V5StartupInspector.h"
#include "V5StartupRegistry.h"
#include "V5StartupTestSupport.h"

#include <gmock/gmock.h>

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace V5StartupTest;
using V5StartupInspector::ActionKind;

namespace {

// Builds a row from literals, with the id doubling as the name. `change` runs last, so a test can
// override the defaults, including the editor and the `safeToCut` knowledge. An empty
// `std::function` would throw if called, hence the test before the call.
V5StartupRow row(const char* id, const std::function<void(V5StartupRow&)>& change = {})
{
    V5StartupRow r{.id = QString::fromUtf8(id), .name = QString::fromUtf8(id), .editor = u"Acme"_s};
    r.knowledge = V5StartupKnowledge::safeToCut;
    if (change) change(r);
    return r;
}

// `name` becomes the suffix of the generated test name, so it must be unique and hold just
// letters, digits and underscores. `change` turns the default row into the situation under test.
struct ReversibilityCase {
    const char* name;
    std::function<void(V5StartupRow&)> change;
    const char16_t* sentence;
};
// The pairs of near-identical rows fix which rule wins. `leftover_managed_by_its_app` and
// `managed_by_its_app` share the same protection, yet the first, an extension whose vendor is
// gone, gets the leftover's sentence and not the one about its application.
const ReversibilityCase kReversibility[] = {
    {"locked_leftover",
     [](V5StartupRow& r) {
         r.programGone = true;
         r.isRemovable = false;
     },
     u"rien — les Paramètres essaient, l’application qui l’a posée aboutit"},
    {"leftover_managed_by_its_app",
     [](V5StartupRow& r) {
         r.origin = V5StartupOrigin::extensionItem;
         r.vendorGone = true;
         r.protection = V5StartupProtection::managedByItsApp;
     },
     u"rien — les Paramètres essaient, l’application qui l’a posée aboutit"},
    {"read_only_live", [](V5StartupRow& r) { r.isRemovable = false; },
     u"rien ici — le geste se fait dans les Paramètres"},
    {"dead_elsewhere",
     [](V5StartupRow& r) {
         // Same dead program as in `locked_leftover`, but `isRemovable` keeps its default: the
         // sentence turns from "rien" into a removal, announced as permanent, whereas cutting a
         // live item is announced as reversible.
         r.programGone = true;
         r.programPath = u"/opt/acme/helper"_s;
     },
     u"le retirer — définitif, le programme n’existe plus"},
    {"live_with_password",
     [](V5StartupRow& r) {
         r.needsAuth = true;
         r.programPath = u"/usr/sbin/acme-helper"_s;
     },
     u"le couper avec votre mot de passe — réversible"},
    {"live", [](V5StartupRow& r) { r.programPath = u"/usr/local/bin/x"_s; },
     u"le couper depuis cette page — réversible"},
    {"managed_by_its_app", [](V5StartupRow& r) { r.protection = V5StartupProtection::managedByItsApp; },
     u"rien — gérée par son application"},
    {"vital_service", [](V5StartupRow& r) { r.protection = V5StartupProtection::vitalService; },
     u"rien — service critique"},
    {"system", [](V5StartupRow& r) { r.protection = V5StartupProtection::system; }, u"rien — requis par le système"},
};

// Flattens the actions to kind and label so that `ElementsAre` checks the set of buttons and their
// order in one go. Role, accent and enabled state are dropped here, so they are checked on the
// actions themselves. `working` holds the ids of rows whose gesture is still running.
std::vector<std::pair<ActionKind, QString>> buttons(const V5StartupRow& r, const QSet<QString>& working = {})
{
    std::vector<std::pair<ActionKind, QString>> out;
    for (const auto& action : V5StartupInspector::actions(r, working)) out.emplace_back(action.kind, action.label);
    return out;
}

}  // namespace

class V5StartupReversibility : public testing::TestWithParam<ReversibilityCase> {};

TEST_P(V5StartupReversibility, SentenceAfterOrvanelPeut)
{
    EXPECT_EQ(V5StartupInspector::reversibility(row("a", GetParam().change)), QString::fromUtf16(GetParam().sentence));
}

// The lambda replaces the numeric index in the test name with the case's own name, so a failure
// reads `Rows/V5StartupReversibility.SentenceAfterOrvanelPeut/live`.
INSTANTIATE_TEST_SUITE_P(Rows, V5StartupReversibility, testing::ValuesIn(kReversibility),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5StartupInspector, BadgeOfExtensionsAndCutItems)
{
    using Badge = V5StartupInspector::Badge;
    // The user's refusal is enough for a badge: `isDisabled` is not set here.
    EXPECT_EQ(V5StartupInspector::badge(
                  row("a", [](V5StartupRow& r) { r.extensionApproval = V5ExtensionApproval::uncheckedByUser; })),
              (Badge{V5Status::suspended, u"décochée"_s}));
    // An approved extension shows no badge even with `isDisabled` set, while the same flag alone,
    // in the next check, gives "coupé". The approval is what counts for such a row.
    EXPECT_EQ(V5StartupInspector::badge(row("a",
                                            [](V5StartupRow& r) {
                                                r.extensionApproval = V5ExtensionApproval::checked;
                                                r.isDisabled = true;
                                            })),
              std::nullopt);
    EXPECT_EQ(V5StartupInspector::badge(row("a", [](V5StartupRow& r) { r.isDisabled = true; })),
              (Badge{V5Status::suspended, u"coupé"_s}));
    EXPECT_EQ(V5StartupInspector::badge(row("a")), std::nullopt);
    // Off but not the user's to switch on (shipped off and protected, or a leftover): stopped, never called cut,
    // as neither page counts it cut; the registry's line says the same.
    for (const auto& change : std::vector<std::function<void(V5StartupRow&)>>{
             [](V5StartupRow& r) { r.protection = V5StartupProtection::system; },
             [](V5StartupRow& r) { r.programGone = true; }}) {
        // The flag is set before `change` is applied, so each variant adds its own reason on top
        // of a disabled row. Capturing by reference is fine because `row` runs the lambda before
        // it returns.
        const V5StartupRow off = row("a", [&](V5StartupRow& r) {
            r.isDisabled = true;
            change(r);
        });
        // The badge and the registry's note are checked on the same row, so a wording changed in
        // one place and not in the other fails here.
        EXPECT_EQ(V5StartupInspector::badge(off), (Badge{V5Status::suspended, u"à l’arrêt"_s}));
        EXPECT_EQ(V5StartupRegistry::stateNote(off), u"à l’arrêt"_s);
    }
    EXPECT_EQ(V5StartupRegistry::stateNote(row("a", [](V5StartupRow& r) { r.isDisabled = true; })), u"coupé"_s);
}

TEST(V5StartupInspector, FactsInOrderWithOptionalIdentifierAndProgram)
{
    using Fact = V5StartupInspector::Fact;
    // Sets both optional fields, so all five facts appear. The system origin alone does not
    // protect the row: the last fact still offers to cut it.
    const V5StartupRow full = row("a", [](V5StartupRow& r) {
        r.atBoot = true;
        r.origin = V5StartupOrigin::system;
        r.label = u"com.acme.daemon"_s;
        r.programPath = u"/opt/acme/daemon"_s;
    });
    EXPECT_THAT(V5StartupInspector::facts(full),
                testing::ElementsAre(
                    Fact{u"Moment"_s, u"au démarrage de l’ordinateur"_s}, Fact{u"Origine"_s, u"Service système"_s},
                    Fact{u"Identifiant"_s, u"com.acme.daemon"_s}, Fact{u"Programme"_s, u"/opt/acme/daemon"_s},
                    Fact{u"Orvanel peut"_s, u"le couper depuis cette page — réversible"_s}));
    // What remains is Moment, Origine and "Orvanel peut".
    EXPECT_EQ(V5StartupInspector::facts(row("b")).size(), 3u) << "no identifier, no program";
    // A null string inside the optional still counts as a program path, unlike an unset optional.
    // The row therefore has four facts, and with no identifier the empty Programme sits at index
    // 2.
    const auto emptyPath = V5StartupInspector::facts(row("c", [](V5StartupRow& r) { r.programPath = QString(); }));
    ASSERT_EQ(emptyPath.size(), 4u);
    EXPECT_EQ(emptyPath[2], (Fact{u"Programme"_s, QString()}));
    EXPECT_EQ(V5StartupInspector::headLine(row("d")), u"Tâche en arrière-plan · Acme"_s);
}

TEST(V5StartupInspector, ButtonsByRow)
{
    // With a path, the reveal button comes before the toggle. An empty path, as in row "b" below,
    // gives no reveal button, although the facts still list a Programme line for it.
    const auto withProgram = [](V5StartupRow& r) { r.programPath = u"/opt/acme/agent"_s; };
    EXPECT_THAT(buttons(row("a", withProgram)),
                testing::ElementsAre(std::pair{ActionKind::reveal, u"Révéler dans le gestionnaire de fichiers"_s},
                                     std::pair{ActionKind::toggle, u"Couper au démarrage"_s}));
    EXPECT_THAT(buttons(row("b", [](V5StartupRow& r) { r.programPath = QString(); })),
                testing::ElementsAre(std::pair{ActionKind::toggle, u"Couper au démarrage"_s}));
    // A leftover that cannot be removed from here gets neither toggle nor removal, just the way to
    // the settings.
    EXPECT_THAT(buttons(row("c",
                            [](V5StartupRow& r) {
                                r.programGone = true;
                                r.isRemovable = false;
                            })),
                testing::ElementsAre(std::pair{ActionKind::settings, u"Aller dans les Paramètres"_s}));
    EXPECT_THAT(buttons(row("e", [](V5StartupRow& r) { r.protection = V5StartupProtection::vitalService; })),
                testing::IsEmpty());

    // Without a program path there is no reveal button, so the toggle is at index 0. For a cut row
    // it switches the item back on and takes the primary role with the page's tone.
    const auto cut = V5StartupInspector::actions(row("f", [](V5StartupRow& r) { r.isDisabled = true; }), {});
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].label, u"Remettre au démarrage"_s);
    EXPECT_EQ(cut[0].role, u"primary"_s);
    EXPECT_EQ(cut[0].accent, V5StartupInspector::kPageTone);
    // With a path, index 0 is the reveal button and index 1 the toggle. The row's own id is in the
    // working set, which disables the toggle but leaves the reveal button usable.
    const auto active = V5StartupInspector::actions(row("g", withProgram), {u"g"_s});
    EXPECT_EQ(active[0].role, u"secondary"_s);
    EXPECT_EQ(active[0].accent, V5StartupInspector::kAccentTone);
    EXPECT_TRUE(active[0].isEnabled);
    EXPECT_EQ(active[1].role, u"destructive"_s);
    EXPECT_FALSE(active[1].isEnabled) << "disabled while its gesture runs";
    EXPECT_TRUE(V5StartupInspector::actions(row("g", withProgram), {u"other"_s})[1].isEnabled);
}

TEST(V5StartupInspector, GroupOfferNeedsTwoRowsAndIsBusyWhileOneWorks)
{
    // The page holds one group of three cuttable items, two vital daemons and a lone cut agent, so
    // that each reason for offering nothing can be tested apart from the others.
    const V5StartupPresentation page = V5StartupPresentation::build(
        {cuttable("a"), cuttable("b"), cuttable("c"), vitalDaemon("v"), vitalDaemon("w"), cutAgent("x")}, true, {});
    const V5StartupRow a = V5StartupRow::from(cuttable("a"));
    EXPECT_EQ(V5StartupInspector::batchOffer(a, page, {}),
              (V5StartupInspector::BatchOffer{u"Couper les 3 de ce groupe"_s, false}));
    // The work runs on "c" while the offer is asked for "a": one busy member is enough to make the
    // whole group's offer busy. The count of 3 includes the row that asks.
    EXPECT_EQ(V5StartupInspector::batchOffer(a, page, {u"c"_s}),
              (V5StartupInspector::BatchOffer{u"Couper les 3 de ce groupe"_s, true}));
    EXPECT_EQ(V5StartupInspector::batchOffer(V5StartupRow::from(cutAgent("x")), page, {}), std::nullopt)
        << "a group of one";
    // The page has a second vital daemon, so this refusal does not come from the two-row minimum
    // but from the kind of group.
    EXPECT_EQ(V5StartupInspector::batchOffer(V5StartupRow::from(vitalDaemon("v")), page, {}), std::nullopt)
        << "no group gesture";
}
