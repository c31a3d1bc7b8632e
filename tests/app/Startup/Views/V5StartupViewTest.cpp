// The startup page on the offscreen window, light and dark, over the real model of a scripted machine: the start
// task and the context line, the perspective swap, the map marks and row marks of every advice in every state, the
// legend with and without the note, the three sheets, and the pointer on the marks. Pictures for review go to
// ORVANEL_SHOTS_DIR when it is set.

#include "V5StartupViewSupport.h"

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using namespace V5StartupTest;
using testing::IsEmpty;

// The parameter is isDark, passed straight to Page::open, so each test below runs once per
// appearance.
class V5StartupViewAppearance : public testing::TestWithParam<bool> {};

TEST_P(V5StartupViewAppearance, OpeningLoadsTakesTheRequestAndPublishesTheContext)
{
    Page page;
    // Entries and focus request must be in place before open(), which creates the view and runs
    // the first scan before it returns.
    page.fixture.machine->entries = everyAdvice();
    page.shell.setFocusRequest(u"Synchro"_s);
    page.open(GetParam(), false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();

    // Exactly one scan: a page that started loading twice would still look right but fail here.
    EXPECT_EQ(page.fixture.machine->scans, 1);
    EXPECT_EQ(page.pageState()->selectedID(), u"Synchro"_s);
    // The request is consumed once it has become the selection, so it cannot select the item again
    // later.
    EXPECT_EQ(page.shell.focusRequest(), std::nullopt);
    // Two of the eight entries, Reste and Coupé, have the disabled flag set, which leaves the 6
    // that open the line.
    EXPECT_EQ(page.pageContext().toString(),
              u"6 au démarrage · 2 ne se lancent pas · 1 à retirer · 1 dans les Paramètres · 1 à couper"_s);
    EXPECT_TRUE(page.named(u"essentialPerspective"_s));

    page.shell.setExpertMode(true);
    page.settle();
    EXPECT_TRUE(page.named(u"completePerspective"_s));
    // The lookup ignores visibility, so this shows that the other perspective has left the tree
    // and is not merely hidden.
    EXPECT_FALSE(page.named(u"essentialPerspective"_s));
    EXPECT_EQ(page.pageState()->selectedID(), u"Synchro"_s) << "the swap keeps the state";
    expectNoWarnings(page.qml);
}

TEST_P(V5StartupViewAppearance, MarksOfEveryAdviceInEveryState)
{
    Page page;
    page.fixture.machine->entries = everyAdvice();
    page.open(GetParam(), true);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();

    const V5StartupPresentation presentation = page.pageState()->presentation();
    // Stops the test on a wrong count; with no rows at all, the loop below would pass without
    // checking anything.
    ASSERT_EQ(presentation.rows().size(), 8u);
    for (const V5StartupRow& row : presentation.rows()) {
        SCOPED_TRACE(row.id.toStdString());
        // Marks are named by prefix and row id, as in "markPlot-Reste", which ties each drawn item
        // to its row.
        QQuickItem* plot = page.named(u"markPlot-"_s + row.id);
        ASSERT_TRUE(plot);
        EXPECT_DOUBLE_EQ(plot->width(), 50);
        // The expected look is computed by the same function for a width of 50, with the last
        // argument true for the first row alone. Comparing it with the item's own value shows that
        // the view passes on the right row and state.
        const auto look = V5StartupMarks::plot(row, 50, row.counsel(), row.id == presentation.rows().front().id);
        const auto drawn = plot->property("look").value<V5StartupPlotValue>();
        EXPECT_EQ(drawn.accessibleName, look.accessibleName);
        EXPECT_EQ(drawn.isDashed, look.isDashed);
        ASSERT_TRUE(page.named(u"markMarker-"_s + row.id));
    }
    // The emblems: an application icon, a publisher logo, glyphs, the executable.
    EXPECT_TRUE(V5StartupTest::findIn(page.named(u"markPlot-Synchro"_s), u"emblemIcon"_s));
    // The emblem follows from the entry's fields: an icon path for Synchro, a known label for
    // Filtre réseau, a script path for Reste and a program path for Inconnu. Changing those fields
    // in everyAdvice() changes what is found here.
    EXPECT_TRUE(V5StartupTest::findIn(page.named(u"markPlot-Filtre réseau"_s), u"emblemLogo"_s));
    EXPECT_TRUE(V5StartupTest::findIn(page.named(u"markPlot-Reste"_s), u"emblemGlyph"_s));
    EXPECT_TRUE(V5StartupTest::findIn(page.named(u"markPlot-Inconnu"_s), u"emblemExecutable"_s));
    // Both markers own a badge item; only its visibility differs between the cut entry and the
    // enabled one. The first half of the condition keeps a missing marker from being searched.
    EXPECT_TRUE(page.named(u"markMarker-Coupé"_s) &&
                V5StartupTest::findIn(page.named(u"markMarker-Coupé"_s), u"badge"_s)->isVisible());
    EXPECT_FALSE(V5StartupTest::findIn(page.named(u"markMarker-Synchro"_s), u"badge"_s)->isVisible());
    page.picture(std::string("startup-marks-") + appearance(GetParam()));

    // Noyau is a daemon never to be cut, so this covers the case where selection and being out of
    // reach meet. The look is read after settling, once the bindings have followed the selection.
    page.pageState()->select(u"Noyau"_s);
    page.settle();
    const auto selectedOutOfReach = page.named(u"markPlot-Noyau"_s)->property("look").value<V5StartupPlotValue>();
    EXPECT_TRUE(selectedOutOfReach.isSelected);
    EXPECT_EQ(selectedOutOfReach.outline.alpha(), 0) << "selected: filled, no outline";
    page.picture(std::string("startup-marks-selected-") + appearance(GetParam()));

    // The search compares whole texts of visible items, so each phrase must be the full text of
    // one item, not part of a longer one.
    EXPECT_TRUE(showsVisibleText(page.named(u"legend"_s), u"Pointillé : hors d’atteinte."_s));
    EXPECT_TRUE(showsVisibleText(page.named(u"legend"_s), u"reste verrouillé"_s));
    // The note's holder is present but its "item" is null: nothing is created for it while every
    // file could be read.
    EXPECT_FALSE(
        V5StartupTest::findIn(page.named(u"legend"_s), u"unreadableNote"_s)->property("item").value<QObject*>());
    expectNoWarnings(page.qml);
}

TEST_P(V5StartupViewAppearance, LegendCarriesTheNoteAfterAPartialScan)
{
    Page page;
    page.fixture.machine->entries = {cuttable("Synchro"), cutAgent("Coupé")};
    // Three paths give the "3" in the note. The two entries are still listed, so a partial scan
    // adds a warning without hiding what was read.
    page.fixture.machine->unreadable = {u"/home/exemple/.config/systemd/user/a.service"_s,
                                        u"/home/exemple/.config/autostart/b.desktop"_s,
                                        u"/etc/systemd/system/c.service"_s};
    page.open(GetParam(), true);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    QQuickItem* legend = page.named(u"legend"_s);
    EXPECT_TRUE(showsVisibleText(legend, u"3 fichiers n’ont pas pu être lus"_s));
    EXPECT_TRUE(showsVisibleText(legend, u"sûr à couper"_s));
    EXPECT_TRUE(showsVisibleText(legend, u"coupé"_s));
    // Coupé is disabled, so one of the two entries counts as starting. The line then says that the
    // reading is incomplete, and gives no further counts.
    EXPECT_EQ(page.pageContext().toString(), u"1 au démarrage · lecture incomplète"_s);
    page.picture(std::string("startup-legend-note-") + appearance(GetParam()));
    expectNoWarnings(page.qml);
}

TEST_P(V5StartupViewAppearance, TheThreeSheets)
{
    Page page;
    page.fixture.machine->entries = everyAdvice();
    page.open(GetParam(), false);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // The sheets exist while closed, so they are looked up once and the same objects are followed
    // through opening and closing.
    QObject* toggle = page.sheet("toggleSheet");
    QObject* batch = page.sheet("batchSheet");
    QObject* guide = page.sheet("guideSheet");
    ASSERT_TRUE(toggle && batch && guide);
    EXPECT_FALSE(toggle->property("visible").toBool());

    // Reste is both disabled and an orphan. The orphan state wins: the sheet offers removal,
    // marked destructive, and not a return to startup.
    page.pageState()->askToggle(u"Reste"_s);
    page.settle();
    ASSERT_TRUE(toggle->property("visible").toBool());
    EXPECT_EQ(toggle->property("title").toString(), u"Retirer ce reste ?"_s);
    EXPECT_EQ(toggle->property("subject").toString(), u"Reste"_s);
    EXPECT_TRUE(toggle->property("isDestructive").toBool());
    page.picture(std::string("startup-toggle-sheet-") + appearance(GetParam()));
    // Searched within this sheet's own content, so that a button with the same text elsewhere
    // cannot be picked. The click then goes through the window as a user's would, and must clear
    // the pending request as well as hide the sheet.
    QQuickItem* cancel = textItem(toggle->property("contentItem").value<QQuickItem*>(), u"Annuler"_s);
    ASSERT_TRUE(cancel);
    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(cancel));
    page.settle();
    EXPECT_FALSE(page.pageState()->hasPendingToggle());
    EXPECT_FALSE(toggle->property("visible").toBool());

    // Only Coupé belongs to this batch, hence "1 déjà coupé": Reste is disabled too but counts as
    // a leftover. Putting items back is not destructive, unlike the removal above.
    page.pageState()->askBatch(V5StartupCounsel::alreadyCut);
    page.settle();
    ASSERT_TRUE(batch->property("visible").toBool());
    EXPECT_EQ(batch->property("title").toString(), u"Tout remettre au démarrage ?"_s);
    EXPECT_EQ(batch->property("subject").toString(), u"1 déjà coupé"_s);
    EXPECT_FALSE(batch->property("isDestructive").toBool());
    page.picture(std::string("startup-batch-sheet-") + appearance(GetParam()));
    // Cancelled through the state before the guide is asked for; the settle that follows applies
    // both changes to the view.
    page.pageState()->cancelBatch();

    page.pageState()->openSettingsGuide();
    page.settle();
    EXPECT_TRUE(guide->property("visible").toBool());
    EXPECT_DOUBLE_EQ(guide->property("width").toDouble(), 460);
    // The sheet's ground holds every step and button: nothing is drawn straight over the tiles.
    QQuickItem* guideGround = guide->property("background").value<QQuickItem*>();
    QQuickItem* guideContent = guide->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(guideGround && guideContent);
    // The ground must cover the content's natural height plus the padding at top and bottom; a
    // fixed or smaller height would let the steps spill out.
    EXPECT_GE(guideGround->height(), guideContent->implicitHeight() + 2 * V5StartupFrame::kGuidePadding);
    // Ground and parts have different parents, so their rectangles are compared in scene
    // coordinates.
    const QRectF ground = guideGround->mapRectToScene(QRectF(0, 0, guideGround->width(), guideGround->height()));
    for (const char* part : {"guideTitle", "closeGuide"}) {
        QQuickItem* inside = item(guideContent, QString::fromLatin1(part));
        ASSERT_TRUE(inside) << part;
        EXPECT_TRUE(ground.contains(inside->mapRectToScene(QRectF(0, 0, inside->width(), inside->height())))) << part;
    }
    page.picture(std::string("startup-guide-sheet-") + appearance(GetParam()));
    page.pageState()->closeSettingsGuide();
    page.settle();
    EXPECT_FALSE(guide->property("visible").toBool());
    // Checked after all three sheets: opening, cancelling and closing them must not have asked the
    // machine for anything.
    EXPECT_THAT(page.fixture.machine->gestures, IsEmpty());
    expectNoWarnings(page.qml);
}

// Bool() yields false then true, named "light" and "dark" in the test names.
INSTANTIATE_TEST_SUITE_P(Appearances, V5StartupViewAppearance, testing::Bool(),
                         [](const auto& info) { return std::string(appearance(info.param)); });

TEST(V5StartupViewPointer, PressingAMarkSelectsItAndOpensNothing)
{
    Page page;
    page.fixture.machine->entries = everyAdvice();
    page.open(false, true);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // The same item is read again after the click, so selecting must update the mark in place
    // rather than create it anew.
    QQuickItem* mark = page.named(u"markPlot-Coupé"_s);
    ASSERT_TRUE(mark);

    QTest::mouseClick(page.window, Qt::LeftButton, {}, centreOf(mark));
    page.settle();
    EXPECT_EQ(page.pageState()->selectedID(), u"Coupé"_s);
    EXPECT_TRUE(mark->property("look").value<V5StartupPlotValue>().isSelected);
    // A press on a mark stops at selection: no toggle, batch or guide is left open, and no gesture
    // has reached the machine.
    EXPECT_FALSE(page.pageState()->hasPendingToggle());
    EXPECT_FALSE(page.pageState()->hasPendingBatch());
    EXPECT_FALSE(page.pageState()->showingSettingsGuide());
    EXPECT_THAT(page.fixture.machine->gestures, IsEmpty());
    expectNoWarnings(page.qml);
}

TEST(V5StartupViewPointer, HoverSetsAndClearsTheHoveredItem)
{
    Page page;
    page.fixture.machine->entries = everyAdvice();
    page.open(false, true);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    QQuickItem* first = page.named(u"markPlot-Reste"_s);
    QQuickItem* second = page.named(u"markPlot-Verrou"_s);
    ASSERT_TRUE(first && second);

    QTest::mouseMove(page.window, centreOf(first));
    page.settle();
    EXPECT_EQ(page.pageState()->hoveredID(), u"Reste"_s);
    // The pointer goes straight from one mark to the next, so the first mark's exit must not wipe
    // out the id set by the second one's entry.
    QTest::mouseMove(page.window, centreOf(second));
    page.settle();
    EXPECT_EQ(page.pageState()->hoveredID(), u"Verrou"_s);
    // Four points in from the bottom right corner: still inside the window but off the marks, so
    // the hover ends by leaving a mark, not by leaving the window.
    QTest::mouseMove(page.window, QPoint(page.window->width() - 4, page.window->height() - 4));
    page.settle();
    EXPECT_EQ(page.pageState()->hoveredID(), std::nullopt);
    EXPECT_EQ(page.pageState()->selectedID(), std::nullopt) << "hovering selects nothing";
    expectNoWarnings(page.qml);
}
