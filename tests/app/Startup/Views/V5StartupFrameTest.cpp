// The startup page's frame: selection, the consent sheets for one row and for a group, the guide's row, and the
// interface state over the real model of a scripted machine (start task, focus requests, confirmed gestures, hover).

#include "V5StartupFrame.h"
#include "V5StartupInterfaceState.h"
#include "V5StartupTestSupport.h"

#include "Defaults/Defaults.h"
#include "Desktop/SettingsPanes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace V5StartupTest;
using testing::ElementsAre;
using testing::IsEmpty;
using C = V5StartupCounsel;

namespace {

// Builds the presentation straight from entries, so the frame's functions can be tested without a
// machine, a scan or an event loop.
V5StartupPresentation page(const std::vector<StartupEntry>& entries)
{
    return V5StartupPresentation::build(entries, true, {});
}

// One row of the consent table: the entry, and the wording and colour of question it must lead to.
// The texts are UTF-16 literals and become QString only when compared.
struct SheetCase {
    const char* name;
    StartupEntry entry;
    const char16_t* title;
    const char16_t* confirmLabel;
    bool isDestructive;
};

}  // namespace

TEST(V5StartupFrame, SelectionFallsBackToTheFirstRowAndIsAbsentWithoutRows)
{
    // Given as b then a, yet a comes first because it is a leftover. The fallback therefore
    // follows the presentation's order, not the order of the entries.
    const V5StartupPresentation rows = page({cuttable("b"), leftover("a")});
    EXPECT_FALSE(V5StartupFrame::selection(page({}), u"a"_s));
    EXPECT_EQ(V5StartupFrame::selection(rows, std::nullopt)->id, u"a"_s);  // the leftover sorts first
    EXPECT_EQ(V5StartupFrame::selection(rows, u"b"_s)->id, u"b"_s);
    // An identifier that no longer matches a row behaves like no selection instead of leaving the
    // card empty.
    EXPECT_EQ(V5StartupFrame::selection(rows, u"gone"_s)->id, u"a"_s);
}

TEST(V5StartupFrame, ConfirmationForOneRow)
{
    // The first case fixes a precedence: an entry that is both orphaned and disabled is offered
    // for removal, not for reactivation. Only bringing an item back is not destructive. The
    // protected daemon has no action label of its own, so its button falls back to "Continuer".
    const SheetCase cases[] = {
        {"dead_and_cut_is_a_leftover",
         entry("Reste", StartupEntry::Kind::userService, StartupEntry::Risk::safe,
               [](StartupEntry& e) {
                   e.orphan = true;
                   e.disabled = true;
               }),
         u"Retirer ce reste ?", u"Retirer ce reste", true},
        {"cut_comes_back", cutAgent("Synchro"), u"Réactiver cet élément ?", u"Remettre au démarrage", false},
        {"active_is_cut", cuttable("Synchro"), u"Couper ce démarrage ?", u"Couper au démarrage", true},
        {"no_action_label_continues", vitalDaemon("Noyau"), u"Couper ce démarrage ?", u"Continuer", true},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const V5StartupRow row = V5StartupRow::from(c.entry);
        const V5StartupFrame::Sheet sheet = V5StartupFrame::confirmation(row);
        EXPECT_EQ(sheet.title, QString::fromUtf16(c.title));
        EXPECT_EQ(sheet.subject, row.name);
        // Compared with the presentation's own function rather than a literal, so a reworded
        // consequence does not break this test; only a sheet that uses another text does.
        EXPECT_EQ(sheet.consequence, V5StartupPresentation::consequence(row));
        EXPECT_EQ(sheet.confirmLabel, QString::fromUtf16(c.confirmLabel));
        EXPECT_EQ(sheet.isDestructive, c.isDestructive);
    }
}

TEST(V5StartupFrame, ConfirmationForAGroup)
{
    // Six entries in three groups: a, b and c are safe to cut, x and y already cut, v not to be
    // touched. They are interleaved, so each count has to come from the advice and not from
    // neighbouring positions.
    const V5StartupPresentation rows =
        page({cuttable("a"), cutAgent("x"), cuttable("b"), cutAgent("y"), cuttable("c"), vitalDaemon("v")});

    // The group already cut is the one whose batch restores, so it has its own title and is not
    // destructive.
    const V5StartupFrame::Sheet cut = V5StartupFrame::batchConfirmation(C::alreadyCut, rows);
    EXPECT_EQ(cut.title, u"Tout remettre au démarrage ?"_s);
    EXPECT_EQ(cut.subject, u"2 déjà coupés"_s);
    EXPECT_EQ(cut.confirmLabel, u"Remettre les 2"_s);
    EXPECT_FALSE(cut.isDestructive);

    const V5StartupFrame::Sheet safe = V5StartupFrame::batchConfirmation(C::safeToCut, rows);
    EXPECT_EQ(safe.title, u"Appliquer à tout le groupe ?"_s);
    EXPECT_EQ(safe.subject, u"3 sûrs à couper"_s);
    EXPECT_EQ(safe.consequence, V5StartupPresentation::batchConsequence(C::safeToCut, rows.rows(C::safeToCut)));
    EXPECT_EQ(safe.confirmLabel, u"Couper les 3"_s);
    EXPECT_TRUE(safe.isDestructive);

    // A protected group has no batch label, so the button says "Continuer" as it does for a single
    // protected row, and the sheet still counts as destructive.
    const V5StartupFrame::Sheet protectedGroup = V5StartupFrame::batchConfirmation(C::doNotTouch, rows);
    EXPECT_EQ(protectedGroup.subject, u"1 à ne pas toucher"_s);
    // A group of one is said in the singular.
    const V5StartupPresentation oneCut = page({cutAgent("x"), cuttable("a")});
    EXPECT_EQ(V5StartupFrame::batchConfirmation(C::alreadyCut, oneCut).subject, u"1 déjà coupé"_s);
    EXPECT_EQ(V5StartupFrame::batchConfirmation(C::safeToCut, oneCut).subject, u"1 sûr à couper"_s);
    EXPECT_EQ(protectedGroup.confirmLabel, u"Continuer"_s);
    EXPECT_TRUE(protectedGroup.isDestructive);
}

TEST(V5StartupFrame, GuideGetsARowOnlyWhenItsAdviceNeedsTheSettings)
{
    // Both identifiers exist, so an empty result for libre comes from its advice and not from a
    // failed lookup.
    const V5StartupPresentation rows = page({lockedLeftover("verrou"), cuttable("libre")});
    EXPECT_EQ(V5StartupFrame::guideRow(rows, u"verrou"_s)->id, u"verrou"_s);
    EXPECT_FALSE(V5StartupFrame::guideRow(rows, u"libre"_s));
    EXPECT_FALSE(V5StartupFrame::guideRow(page({}), std::nullopt));
}

// The interface state over the model of a scripted machine.
class V5StartupState : public testing::Test {
protected:
    // The order of the members matters. The defaults are built from the folder's path, so the
    // folder comes first; the state points to the fixture's model and to the shell, so it comes
    // last and is destroyed before them. GoogleTest makes a new object for each test, so no stored
    // setting passes from one to the next.
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    V5ShellState shell{V5Destination::startup, defaults};
    StartupFixture fixture;
    V5StartupInterfaceState state;

    void SetUp() override
    {
        // The state receives pointers to members of this fixture, and the tests drive the model
        // and shell directly to see how it reacts.
        state.setModel(&fixture.model);
        state.setShell(&shell);
    }
};

TEST_F(V5StartupState, RequestPresentOnAppearingSelectsOnceAndIsCleared)
{
    fixture.machine->entries = {cuttable("a"), cuttable("b")};
    shell.setFocusRequest(u"b"_s);
    EXPECT_FALSE(state.selectedID()) << "not shown yet: the request waits";
    // The spy is attached before appear(), so it counts each change from the first appearance on.
    // A total of 1 shows that the finished scan does not announce the selection again.
    QSignalSpy selected(&state, &V5StartupInterfaceState::selectedIDChanged);

    state.appear();
    fixture.settle();

    EXPECT_EQ(fixture.machine->scans, 1) << "the start task loads";
    EXPECT_EQ(state.selectedID(), u"b"_s);
    EXPECT_EQ(shell.focusRequest(), std::nullopt);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(state.selection()->id, u"b"_s);

    // A second appearance must not scan again, nor repeat a request that was already taken and
    // cleared.
    state.appear();  // again: loaded, nothing requested
    fixture.settle();
    EXPECT_EQ(fixture.machine->scans, 1);
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(V5StartupState, RequestWhileShownSelectsAndUnknownIdShowsTheFirstRow)
{
    fixture.machine->entries = {cuttable("a"), cuttable("b")};
    state.appear();
    fixture.settle();

    // No settle() follows: while the page is shown, a request is taken and cleared within the call
    // itself.
    shell.setFocusRequest(u"b"_s);
    EXPECT_EQ(state.selectedID(), u"b"_s);
    EXPECT_EQ(shell.focusRequest(), std::nullopt);

    shell.setFocusRequest(u"inconnu"_s);
    // The unknown identifier is kept as asked; only selection() falls back to a row that exists.
    // The two can differ, so code that needs a real row has to use selection().
    EXPECT_EQ(state.selectedID(), u"inconnu"_s);
    EXPECT_EQ(state.selection()->id, u"a"_s);

    // Once hidden, the state leaves the request in the shell, and the earlier selection stays as
    // it was.
    state.disappear();
    shell.setFocusRequest(u"b"_s);
    EXPECT_EQ(state.selectedID(), u"inconnu"_s) << "hidden: the next appearance takes it";
    EXPECT_EQ(shell.focusRequest(), u"b"_s);
}

TEST_F(V5StartupState, NoRowsNoSelection)
{
    state.appear();
    fixture.settle();
    // An empty result still counts as a finished scan, which is what separates "nothing starts"
    // from "not read yet".
    EXPECT_TRUE(state.presentation().hasScanned());
    EXPECT_FALSE(state.selection());
    EXPECT_EQ(state.pageContext(), u"0 au démarrage · rien à retirer"_s);
}

TEST_F(V5StartupState, ConfirmedRowRunsOnTheEntryAsItIsNow)
{
    fixture.load({cuttable("a")});
    // Asking only opens the sheet. The gesture reaches the machine on confirmation, and it names
    // the entry's full identifier, com.example.a for the key a.
    state.askToggle(u"a"_s);
    ASSERT_TRUE(state.hasPendingToggle());
    EXPECT_EQ(state.toggleSheet()->title, u"Couper ce démarrage ?"_s);

    state.confirmToggle();
    fixture.settle();
    EXPECT_FALSE(state.hasPendingToggle());
    EXPECT_THAT(fixture.machine->gestures, ElementsAre("disable com.example.a"));
}

TEST_F(V5StartupState, ConfirmingARowWhoseEntryLeftClosesAndChangesNothing)
{
    fixture.load({cuttable("a"), cuttable("b")});
    state.askToggle(u"a"_s);
    // The entry disappears while its sheet is open, as when another program removes it between the
    // question and the answer.
    fixture.machine->entries = {cuttable("b")};
    fixture.model.reload();
    fixture.settle();
    ASSERT_TRUE(state.hasPendingToggle()) << "the sheet stays open until answered";

    // Confirming looks the entry up again instead of using the one seen when the sheet opened.
    // Nothing is found, so the sheet closes and no gesture runs; b, still present, must not be
    // taken in its place.
    state.confirmToggle();
    fixture.settle();
    EXPECT_FALSE(state.hasPendingToggle());
    EXPECT_THAT(fixture.machine->gestures, IsEmpty());

    state.askToggle(u"inconnu"_s);
    EXPECT_FALSE(state.hasPendingToggle());
}

TEST_F(V5StartupState, ConfirmedGroupRunsEveryRowOfTheCounselCancelRunsNothing)
{
    // The cut entry x stands between the two safe ones and must be passed over. The gestures then
    // run as b, a, the order in which the entries were loaded.
    fixture.load({cuttable("b"), cutAgent("x"), cuttable("a")});
    state.askBatch(u"safeToCut"_s);
    ASSERT_TRUE(state.hasPendingBatch());
    EXPECT_EQ(state.batchSheet()->subject, u"2 sûrs à couper"_s);
    state.cancelBatch();
    EXPECT_FALSE(state.hasPendingBatch());

    state.askBatch(u"safeToCut"_s);
    state.confirmBatch();
    fixture.settle();
    EXPECT_FALSE(state.hasPendingBatch());
    EXPECT_THAT(fixture.machine->gestures, ElementsAre("disable com.example.b", "disable com.example.a"));

    // A tag that names no counsel opens no sheet.
    state.askBatch(u"nonsense"_s);
    EXPECT_FALSE(state.hasPendingBatch());
}

TEST_F(V5StartupState, HoverKeepsTheNeighbourEnteredBeforeLeaving)
{
    // Moving between touching marks can report the new one before the old one is left. Leaving
    // clears the hover only if that mark is still the hovered one: after entering a, then b,
    // leaving a keeps b, and leaving b clears it.
    state.enterMark(u"a"_s);
    state.enterMark(u"b"_s);
    state.leaveMark(u"a"_s);
    EXPECT_EQ(state.hoveredID(), u"b"_s);
    state.leaveMark(u"b"_s);
    EXPECT_EQ(state.hoveredID(), std::nullopt);
}

TEST_F(V5StartupState, GuideOpensWithTheSelectedRowOnlyWhenItNeedsTheSettings)
{
    fixture.load({lockedLeftover("verrou"), cuttable("libre")});
    state.select(u"libre"_s);
    state.openSettingsGuide();
    EXPECT_TRUE(state.showingSettingsGuide());
    EXPECT_FALSE(state.guideRow());
    // The guide is already open here: its row is worked out from the current selection, so it
    // follows a change made behind the sheet.
    state.select(u"verrou"_s);
    EXPECT_EQ(state.guideRow()->id, u"verrou"_s);
    state.closeSettingsGuide();
    EXPECT_FALSE(state.showingSettingsGuide());
}

TEST_F(V5StartupState, ExpertModeFollowsTheShell)
{
    // The state holds the shell's mode up for its own listeners, so one change in the shell must
    // give exactly one signal here.
    QSignalSpy changed(&state, &V5StartupInterfaceState::expertModeChanged);
    shell.setExpertMode(true);
    EXPECT_TRUE(state.expertMode());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(V5StartupState, ArrowKeysMoveWithinTheFilteredRows)
{
    fixture.load({cuttable("a"), cuttable("b"), cutAgent("x")});
    // Nothing has been selected yet, although selection() would already show the first row. The
    // first press therefore lands on a, and only the second moves on to b.
    EXPECT_TRUE(state.moveByKey(Qt::Key_Down));
    EXPECT_EQ(state.selectedID(), u"a"_s);
    EXPECT_TRUE(state.moveByKey(Qt::Key_Down));
    EXPECT_EQ(state.selectedID(), u"b"_s);

    state.setFilterTag(u"alreadyCut"_s);
    EXPECT_EQ(state.filterTag(), u"alreadyCut"_s);
    // The filter leaves only x, so b has no position to move from and the key lands on the first
    // row shown.
    EXPECT_TRUE(state.moveByKey(Qt::Key_Up)) << "the selected row is filtered out";
    EXPECT_EQ(state.selectedID(), u"x"_s);
    // At the end of the list the selection stays on x, yet the key counts as handled. Only keys
    // that are not arrows return false, which leaves them to other handlers.
    EXPECT_TRUE(state.moveByKey(Qt::Key_Right));
    EXPECT_EQ(state.selectedID(), u"x"_s);
    EXPECT_FALSE(state.moveByKey(Qt::Key_A));

    // An unknown tag is ignored and the filter in force stays, rather than falling back to showing
    // everything.
    state.setFilterTag(u"nonsense"_s);
    EXPECT_EQ(state.filterTag(), u"alreadyCut"_s);
    state.setOriginFilterName(u"system"_s);
    EXPECT_TRUE(state.registryRows().empty());
    state.setOriginFilterName(QString());
    EXPECT_EQ(state.originFilter(), std::nullopt);
}

// Beside the registry the inspector shows one of the registry's rows: a filter or a search that keeps none shows
// no item at all, and the map, which no filter touches, still shows one.
TEST_F(V5StartupState, AFilterThatShowsNoRowShowsNoItem)
{
    fixture.load({cuttable("a"), cuttable("b"), cutAgent("x")});
    state.select(u"b"_s);
    shell.setExpertMode(true);
    EXPECT_EQ(state.selection()->id, u"b"_s);

    state.setFilterTag(u"alreadyCut"_s);  // the selected row is filtered out: the registry's first row instead
    EXPECT_EQ(state.selection()->id, u"x"_s);
    state.setOriginFilterName(u"system"_s);
    ASSERT_TRUE(state.registryRows().empty());
    EXPECT_FALSE(state.selection());
    // The filters are lifted before searching, so the empty result that follows is due to the
    // search alone.
    state.setOriginFilterName(QString());
    state.setFilterTag(u"all"_s);
    state.setSearch(u"aucun élément de ce nom"_s);
    EXPECT_FALSE(state.selection());

    // Outside expert mode the filters no longer count, and b is back: the substitute x was only
    // shown, and the selected identifier was never overwritten.
    shell.setExpertMode(false);
    EXPECT_EQ(state.selection()->id, u"b"_s);
}

TEST_F(V5StartupState, RelireTwiceStartsTwoRescans)
{
    fixture.load({cuttable("a")});
    state.reload();
    state.reload();
    fixture.settle();
    // One scan from load() and one for each reload(). The second request is not merged into the
    // first, although it comes before that one has finished.
    EXPECT_EQ(fixture.machine->scans, 3);
}

TEST_F(V5StartupState, TheGuideOpensTheDesktopsStartupListOnlyWhereItHasOneAndNeverForAKernelModule)
{
    // A KDE desktop with its startup module, and a GNOME one, whose settings have no startup list.
    QTemporaryDir kde, gnome;
    // Creates an empty executable file and its parent folders, enough for a lookup by path. The
    // lambda returns nothing because ASSERT_TRUE needs a void function, and a failure leaves only
    // the lambda, not the test.
    const auto install = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    install(kde.path() + u"/usr/bin/systemsettings"_s);
    install(kde.path() + u"/usr/lib/x86_64-linux-gnu/qt5/plugins/plasma/kcms/systemsettings/kcm_autostart.so"_s);
    install(gnome.path() + u"/usr/bin/gnome-control-center"_s);
    const QString loginItems = u"x-apple.systempreferences:com.apple.LoginItems-Settings.extension"_s;
    const QString extensions = u"x-apple.systempreferences:com.apple.SystemExtensions-Settings.extension"_s;

    // The module is a locked leftover like verrou, so it gets a guide row too; its kind alone
    // leads to the other address.
    StartupEntry module = lockedLeftover("module");
    module.kind = StartupEntry::Kind::ext;
    fixture.load({lockedLeftover("verrou"), module});
    struct Case {
        QString root;
        const char* desktop;
        const char* selected;
        QString address;
        bool opens;
    };
    // Each desktop meets each kind of entry. The address depends on the entry, and whether it
    // opens depends on both: only a login item on the KDE tree does.
    const Case cases[] = {
        {kde.path(), "KDE", "verrou", loginItems, true},
        {kde.path(), "KDE", "module", extensions, false},
        {gnome.path(), "GNOME", "verrou", loginItems, false},
        {gnome.path(), "GNOME", "module", extensions, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desktop) + " " + c.selected);
        QStringList opened;
        // The panes look under the case's own root and are told the desktop's name, so the machine
        // that runs the test has no influence.
        const SettingsPanes panes(c.root, {}, QString::fromLatin1(c.desktop));
        state.setSettingsOpener(
            [&](const QString& address) {
                opened << address;
                return true;
            },
            [&](const QString& address) { return panes.available(address); });
        state.select(QString::fromLatin1(c.selected));
        state.openSettingsGuide();
        ASSERT_TRUE(state.guideRow());
        EXPECT_EQ(state.settingsAddress(), c.address);
        EXPECT_EQ(state.canOpenSettings(), c.opens);
        // Called even when the settings cannot be opened: the guide closes in either case, and an
        // address is recorded only where one opens. For module on KDE the list stays empty.
        state.openSettingsFromGuide();
        EXPECT_EQ(opened, c.opens ? QStringList{c.address} : QStringList{});
        EXPECT_FALSE(state.showingSettingsGuide());
    }
}
