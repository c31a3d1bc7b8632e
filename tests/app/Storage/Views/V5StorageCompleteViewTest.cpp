// The storage explorer on the offscreen window over the real engine and a throw-away home: the loading card
// without and with the families' progress, the disk, family and folder levels light and dark without a QML
// warning, the list's keys only while it has the focus and no sheet is open, Ctrl+[, and the breadcrumb's links.
// Pictures for review go to ORVANEL_SHOTS_DIR when it is set.

#include "Design/V5/V5Format.h"
#include "Desktop/FileReveal.h"
#include "Notifications/UiNotificationCenter.h"
#include "Storage/StorageBackgroundTasks.h"
#include "Storage/StorageGestures.h"
#include "Storage/Views/V5StorageContent.h"
#include "Storage/Views/V5StorageBrowse.h"
#include "Storage/Views/V5StorageExplorer.h"
#include "Storage/Views/V5StorageExplorerInspecteur.h"
#include "Storage/Views/V5StorageExplorerRows.h"

#include "DesktopReveals.h"
#include "FakeCommandRunner.h"
#include "ManualClock.h"
#include "FakeFileManager.h"
#include "PrivateBus.h"
#include "ScriptedAIEngine.h"
#include "SteppedCategoryMeasure.h"
#include "TempHome.h"
#include "V5ControlViewsSupport.h"

#include <QQuickWindow>
#include <QTest>

#include "Design/V5/State/V5DashboardNotifications.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDBusConnection>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

// The host document is loaded from the source tree, not from a resource. The pieces join at
// compile time as adjacent string literals, so ORVANEL_SOURCE_DIR must itself be a string literal,
// and an absolute path for the result to be a well-formed file URL.
QString hostUrl()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Storage/Views/StorageCompleteHost.qml");
}

// Makes the missing parent folders first, then writes `bytes` times the letter x. An existing file
// of that name is replaced, not extended. The explorer weighs what a file takes on disk rather
// than this count: README is written with 2'000 bytes and the tests below read "4 Ko" for it, one
// block of 4'096.
void file(const fs::path& path, std::size_t bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

// The fixture behind the tests: a throw-away home, a clock that stands still, the engine over
// both, and the window once open() has run. The order of the members matters. The engine's
// initialiser uses home, clock and measure, so they come before it, and since members die in
// reverse order they also outlive it. In the same way the host goes before the QML harness that
// made it.
struct Explorer {
    TempHome home;
    ManualClock clock{Date::fromUnix(1'718'452'800)};
    std::shared_ptr<SteppedCategoryMeasure> measure = SteppedCategoryMeasure::create();
    // The clock is handed over by address, so the engine and the views read the very object the
    // test holds. The places are built from the temporary root, both for the home and for the
    // "system" folder, which keeps the families away from the real machine's folders.
    StorageScanEngine engine{"storage-v1",
                             StorageEngineSetup{.measure = measure->measure(),
                                                .clock = &clock,
                                                .familyPlaces = StorageFamilyPlaces::standard(
                                                    home.home().string(), (home.root() / "system").string())}};
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // Borrowed from `host`, which owns the object. It is null until open() has run and must not be
    // used once the host is reset.
    QQuickWindow* window = nullptr;

    // `empty`: a home without folders of its own (the program's own cache aside).
    explicit Explorer(bool empty = false)
    {
        // The "system" folder is made in both cases, because the engine was already given its
        // path. The files of the ordinary tree come after the early return, so an empty home gets
        // none of them.
        const fs::path h = home.home();
        fs::create_directories(home.root() / "system");
        if (empty) {
            // Even empty folders weigh a block: the home keeps none.
            for (const char* folder : {".config", ".cache", ".local"}) fs::remove_all(h / folder);
            return;
        }
        // Documents and Downloads belong to families of their own, while projets and notes fall
        // into "home-other". That is why the tests below expect "2 éléments" beside "Vos autres
        // dossiers" even though four folders stand in the home.
        file(h / "Documents" / "rapport.pdf", 400'000);
        file(h / "Downloads" / "image.iso", 90'000);
        file(h / "projets" / "app" / "src" / "main.c", 8'000);
        file(h / "projets" / "app" / "README", 2'000);
        // The long name is there to overflow the level's title, which the folder-level test checks
        // for middle elision on a single line.
        file(h / "projets" / "Un dossier au nom vraiment très long pour tenir sur une seule ligne du titre" / "a",
             1'000);
        file(h / "notes" / "todo.txt", 500);
    }
    // The order is what lets the test end cleanly. The window goes first, so no binding reads the
    // engine while it winds down. The measure is then opened, so that the wait is not for a task
    // still held at a step. The last turn of the event loop delivers what those tasks posted while
    // the engine is still alive.
    ~Explorer()
    {
        host.reset();
        measure->openAll();
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
    }
    // Loads the host document with the engine, the appearance and, for the tests that need
    // confirmation and undo, a page. Files meant to be found by the first probe are written before
    // this or at least before probe(). Without a page the QML receives a null pointer of the right
    // type rather than an undefined value.
    void open(bool isDark, V5StorageContent* page = nullptr)
    {
        host = qml.create(hostUrl(), {{u"storage"_s, QVariant::fromValue(&engine)},
                                      {u"isDark"_s, isDark},
                                      {u"page"_s, QVariant::fromValue(page)}});
        // The cast gives null both when the document failed to load and when its root is not a
        // window, so one check covers the two and prints the QML errors. A fatal assertion in a
        // helper returns from the helper alone; the calling test goes on.
        window = qobject_cast<QQuickWindow*>(host.get());
        ASSERT_TRUE(window) << qml.errors().toStdString();
        settle();
    }
    // Handling an event can post another, so the queue is turned three times. The grab then forces
    // a polish and a frame, which brings layouts and delegates up to date before geometry or
    // pixels are read. It does not wait for background work: callers first use runUntil on the
    // state they expect.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    // The probe reports through a callback, so the event loop is turned until `done` is set. The
    // families and their weights can be relied on after this returns, and not before.
    void probe()
    {
        bool done = false;
        engine.probeFamilies(true, [&] { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
        settle();
    }
    // Looked up afresh through the QML item's `model` property, so the tests act on the same state
    // object that the window shows. It dereferences without a check and therefore needs an open
    // window.
    V5StorageExplorerState& state()
    {
        return *qobject_cast<V5StorageExplorer*>(find(window, u"explorer"_s)->property("model").value<QObject*>())
                    ->state();
    }
    // Opens a row through the state, without the mouse, for tests where the click is not the
    // point. The name must match exactly and be listed at the current level, so a deep folder is
    // reached by one call for each level, as in projets, then app, then src.
    void openFolder(const QString& name)
    {
        for (const V5BrowseNode& n : state().rows())
            if (n.name == name) {
                // Opening changes the rows this loop walks, so the function returns from inside
                // the branch and does not move on to another element.
                state().ouvrir(n);
                ASSERT_TRUE(runUntil([&] { return !state().isReading(); }));
                settle();
                return;
            }
        FAIL() << "no row " << name.toStdString();
    }
    QQuickItem* named(const QString& name) const { return item(window, name); }
    // The delegate of the list's row showing `text`.
    QQuickItem* rowOf(const QString& text) const
    {
        // Climbs from the text to the nearest ancestor that declares `mot`, which marks the row's
        // delegate; property() gives an invalid variant on items without it. The result is null
        // when the text is not on screen or when it sits outside a row, as a breadcrumb link does.
        QQuickItem* row = shown(text);
        while (row && !row->property("mot").isValid()) row = row->parentItem();
        return row;
    }
    // Rows repeat the same object names, "caseACocher" for instance, so a search over the window
    // could return another row's item. Searching inside the row found by its text gives the right
    // one.
    QQuickItem* inRow(const QString& text, const QString& name) const
    {
        QQuickItem* row = rowOf(text);
        return row ? item(row, name) : nullptr;
    }
    // Finds an item by what it displays, not by its object name. The tests use the null result
    // too, to state that a text is absent.
    QQuickItem* shown(const QString& text) const { return textItem(window->contentItem(), text); }
    // Sends a real click at the item's centre, so it goes through hit testing: an item covered by
    // another, or scrolled out of the window, does not receive it. The events are settled before
    // returning, so the state can be read at once.
    void click(QQuickItem* target)
    {
        ASSERT_TRUE(target);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(target));
        settle();
    }
    // The key goes to the window, which passes it to the item holding the focus. The tests about
    // focus depend on this: nothing is sent to the list directly.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window, k, modifiers);
        settle();
    }
    void shoot(const std::string& name)
    {
        const QByteArray dir = qgetenv("ORVANEL_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QmlHarness::writePng(grab(window), fs::path(dir.toStdString()) /
                                               (name + "@" + std::to_string(int(window->devicePixelRatio())) + ".png"));
    }
};

TEST(StorageCompleteView, LoadingCardUntilTheFamiliesAreMeasured)
{
    for (bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        // The empty home leaves the families without content, so the card can be seen both before
        // any probe and during one. A new fixture for each appearance means no state passes from
        // light to dark.
        Explorer e(true);
        e.open(isDark);
        EXPECT_TRUE(e.named(u"loadingCard"_s)->isVisible());
        EXPECT_FALSE(e.named(u"columns"_s)->isVisible());
        EXPECT_TRUE(e.shown(u"Relevé des dossiers de cet ordinateur"_s));
        e.shoot(isDark ? "explorer-loading-dark" : "explorer-loading-light");

        // While the probe runs, the family just measured is named over the progress.
        bool seen = false;
        // The window is the connection's context, so the slot goes away with it. The slot runs
        // inside the engine's signal, in the middle of the probe, which is the one moment when the
        // progress can be seen.
        QObject::connect(&e.engine, &StorageScanEngine::familiesProgressChanged, e.window, [&] {
            const auto& progress = e.engine.familiesProgress();
            // Progress may be absent, and other families are measured too. The checks run for the
            // first report that names this family and are skipped for later ones.
            if (seen || !progress || progress->current != u"Données d’applications"_s) return;
            // Bindings follow at once; turning the event loop here would let the probe end under the test.
            seen = true;
            EXPECT_TRUE(e.named(u"familiesProgress"_s)->isVisible());
            EXPECT_TRUE(e.shown(u"Mesure de Données d’applications"_s));
            e.shoot(isDark ? "explorer-progress-dark" : "explorer-progress-light");
        });
        e.probe();
        // The expectations above sit in a slot, and a slot that is not called fails nothing. This
        // line turns a missing progress report into a failure.
        EXPECT_TRUE(seen);
        // One document gives the second probe something to show, and that is what replaces the
        // loading card by the columns.
        file(e.home.home() / "Documents" / "a.pdf", 10'000);
        e.probe();
        EXPECT_FALSE(e.named(u"loadingCard"_s)->isVisible());
        EXPECT_TRUE(e.named(u"columns"_s)->isVisible());
        expectNoWarnings(e.qml);
    }
}

TEST(StorageCompleteView, DiskFamilyAndFolderLevels)
{
    for (bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        Explorer e;
        e.open(isDark);
        e.probe();
        const std::string appearance = isDark ? "-dark" : "-light";
        ASSERT_TRUE(e.named(u"titreDuNiveau"_s));
        EXPECT_EQ(e.named(u"titreDuNiveau"_s)->property("text").toString(), u"Ce disque"_s);
        // Both opacities belong to the disk level, where there is nothing above to go back to. The
        // button returns to 1 as soon as a family is entered, which is checked further down.
        EXPECT_EQ(e.named(u"boutonRetour"_s)->opacity(), 0.45);
        EXPECT_EQ(e.named(u"chevronRetour"_s)->opacity(), 0.4);
        // 960 is the explorer's width here, and taking off 340 and 16 leaves 604 for the list. The
        // drawn item and the width the state computes for its own layout are checked against the
        // same sum, so a change on one side alone fails.
        EXPECT_EQ(e.named(u"niveau"_s)->width(), 960 - 340 - 16);
        EXPECT_EQ(e.state().largeurListe(), 960 - 340 - 16);
        e.shoot("explorer-disk" + appearance);

        e.state().entrerFamille("home-other");
        e.settle();
        EXPECT_EQ(e.named(u"titreDuNiveau"_s)->property("text").toString(), u"Vos autres dossiers"_s);
        // The title now names the family, so this text can come only from the link back to the
        // disk.
        EXPECT_TRUE(e.shown(u"Ce disque"_s));
        EXPECT_EQ(e.named(u"boutonRetour"_s)->opacity(), 1);
        e.shoot("explorer-family" + appearance);

        e.openFolder(u"projets"_s);
        e.openFolder(u"Un dossier au nom vraiment très long pour tenir sur une seule ligne du titre"_s);
        QQuickItem* title = e.named(u"titreDuNiveau"_s);
        EXPECT_EQ(title->property("elide").toInt(), int(Qt::ElideMiddle));
        EXPECT_EQ(title->property("lineCount").toInt(), 1);
        // The title and the level have different parents, so their right edges are compared in
        // scene coordinates. Local x values would not share an origin.
        EXPECT_LE(title->mapToScene(QPointF(title->width(), 0)).x(),
                  e.named(u"niveau"_s)->mapToScene(QPointF(e.named(u"niveau"_s)->width(), 0)).x());
        EXPECT_TRUE(e.shown(u"projets"_s));
        e.shoot("explorer-folder" + appearance);

        // A narrow explorer with a deep trail: the links give way, the title keeps its name.
        e.state().remonter();
        e.openFolder(u"app"_s);
        e.openFolder(u"src"_s);
        // The explorer is 90 narrower than before, with projets and app still in the trail above
        // src. The width is put back to 960 afterwards so that the final check for warnings also
        // covers growing again.
        e.named(u"explorer"_s)->setWidth(870);
        e.settle();
        QQuickItem* titre = e.named(u"titreDuNiveau"_s);
        EXPECT_EQ(titre->property("text").toString(), u"src"_s);
        // The implicit width is what the text needs uncut. A title at least that wide has not been
        // elided, so the room was taken from the links instead.
        EXPECT_GE(titre->width(), titre->property("implicitWidth").toDouble()) << "the title is not cut";
        e.named(u"explorer"_s)->setWidth(960);
        e.settle();
        expectNoWarnings(e.qml);
    }
}

TEST(StorageCompleteView, ListKeysActOnlyWithTheFocusAndWithoutASheet)
{
    Explorer e;
    e.open(false);
    e.probe();
    e.state().entrerFamille("home-other");
    e.settle();

    // Before the list is clicked, the arrows do nothing.
    e.key(Qt::Key_Down);
    EXPECT_FALSE(e.state().selection());

    // The click is there for the focus. With nothing selected, the first Down then picks the top
    // row, which is why the expected name is rows().front().
    e.click(e.named(u"liste"_s));
    EXPECT_TRUE(e.named(u"liste"_s)->hasActiveFocus());
    e.key(Qt::Key_Down);
    ASSERT_TRUE(e.state().selection());
    // Copied before Return is pressed: opening the folder replaces the rows, and the name is still
    // needed to check the level reached.
    const QString first = e.state().rows().front().name;
    EXPECT_EQ(e.state().selection()->name, first);
    e.key(Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return !e.state().isReading(); }));
    EXPECT_EQ(e.state().levelName(), first);

    e.key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(e.state().levelName(), u"Vos autres dossiers"_s);

    // Under a sheet the keys are the sheet's.
    e.host->setProperty("sheetOpen", true);
    // Left and Ctrl+[ would each leave the family if the list received them, so an unchanged level
    // shows that neither did.
    e.key(Qt::Key_Left);
    e.key(Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(e.state().levelName(), u"Vos autres dossiers"_s);
    e.host->setProperty("sheetOpen", false);
    // The same key works again once the sheet is closed. This rules out the other explanation for
    // the silence above, a list that had simply lost the focus.
    e.key(Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_TRUE(e.state().atDisk());
    // Left at the disk has no level above it and must leave the state as it is.
    e.key(Qt::Key_Left);
    EXPECT_TRUE(e.state().atDisk());
    expectNoWarnings(e.qml);
}

TEST(StorageCompleteView, BreadcrumbLinksJumpAndTheBackButtonGoesUp)
{
    Explorer e;
    e.open(false);
    e.probe();
    e.state().entrerFamille("home-other");
    e.settle();
    e.openFolder(u"projets"_s);
    e.openFolder(u"app"_s);

    // With app open, the rows are app's own entries, so the text "projets" can be found only in
    // the breadcrumb. One level higher it would be a row instead.
    QQuickItem* projets = e.shown(u"projets"_s);
    ASSERT_TRUE(projets);
    // Hovering is tested apart from clicking. The state records which link lies under the pointer,
    // and the underline must follow from it.
    QTest::mouseMove(e.window, centreOf(projets));
    e.settle();
    EXPECT_EQ(e.state().survoleFil(), u"projets"_s);
    EXPECT_TRUE(projets->property("font").value<QFont>().underline());
    e.click(projets);
    EXPECT_EQ(e.state().levelName(), u"projets"_s);

    e.click(e.named(u"boutonRetour"_s));
    EXPECT_EQ(e.state().levelName(), u"Vos autres dossiers"_s);
    // The trail also leads straight to the disk, which has no folder path of its own and so is not
    // reached by opening a node.
    e.click(e.shown(u"Ce disque"_s));
    EXPECT_TRUE(e.state().atDisk());
    e.click(e.named(u"boutonRetour"_s));  // disabled at the disk level
    EXPECT_TRUE(e.state().atDisk());
    expectNoWarnings(e.qml);
}

TEST(StorageCompleteView, RowsSelectOpenTickAndHandOver)
{
    for (bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        Explorer e;
        e.open(isDark);
        e.probe();
        auto* explorer =
            qobject_cast<V5StorageExplorer*>(find(e.window, u"explorer"_s)->property("model").value<QObject*>());
        // One inner list for each time the signal is emitted, so a click that handed the entries
        // over twice would give a size of 2 and fail.
        std::vector<std::vector<StorageItem>> handed;
        QObject::connect(explorer, &V5StorageExplorer::trash,
                         [&](const std::vector<StorageItem>& items) { handed.push_back(items); });
        const std::string appearance = isDark ? "-dark" : "-light";
        EXPECT_TRUE(e.shown(u"Vos autres dossiers"_s));
        EXPECT_TRUE(e.shown(u"2 éléments"_s));
        e.shoot("explorer-disk-rows" + appearance);

        e.click(e.shown(u"Vos autres dossiers"_s));  // a family row opens its level
        EXPECT_EQ(e.state().levelName(), u"Vos autres dossiers"_s);
        // A single click on a folder selects it and leaves the level alone; the double click below
        // opens it. A family row behaves differently, since one click already opened it above.
        e.click(e.shown(u"projets"_s));
        ASSERT_TRUE(e.state().selection());
        EXPECT_EQ(e.state().selection()->name, u"projets"_s);
        QTest::mouseDClick(e.window, Qt::LeftButton, {}, centreOf(e.shown(u"projets"_s)));
        ASSERT_TRUE(runUntil([&] { return !e.state().isReading(); }));
        e.settle();
        EXPECT_EQ(e.state().levelName(), u"projets"_s);

        e.openFolder(u"app"_s);
        QQuickItem* readme = e.shown(u"README"_s);
        ASSERT_TRUE(readme);
        EXPECT_FALSE(e.named(u"barreDeSelection"_s)->isVisible());
        // The tick box of the README row.
        QQuickItem* box = nullptr;
        // Climbs from the README text and stops at the first ancestor that contains a tick box,
        // which is README's own row. Going further up would reach the list, where the search could
        // return the box of another row.
        for (QQuickItem* row = readme; row && !box; row = row->parentItem())
            if (QObject* found = find(row, u"caseACocher"_s)) box = qobject_cast<QQuickItem*>(found);
        ASSERT_TRUE(box);
        e.click(box);
        EXPECT_EQ(e.state().coches().size(), 1u);
        EXPECT_TRUE(e.named(u"barreDeSelection"_s)->isVisible());
        // README holds 2'000 bytes but takes one block of 4'096, hence "4 Ko" and the singular for
        // one entry.
        EXPECT_TRUE(e.shown(u"1 élément coché · 4 Ko"_s));
        e.shoot("explorer-ticked" + appearance);

        e.click(e.named(u"trashButton"_s));
        ASSERT_EQ(handed.size(), 1u);
        ASSERT_EQ(handed[0].size(), 1u);
        EXPECT_EQ(handed[0][0].url.filename(), "README");
        // The ticks are dropped as soon as the entries are handed over, without waiting for an
        // answer. The receiver therefore has to work from the list in the signal and not from the
        // state.
        EXPECT_TRUE(e.state().coches().empty());
        EXPECT_FALSE(e.named(u"barreDeSelection"_s)->isVisible());
        expectNoWarnings(e.qml);
    }
}

}  // namespace

namespace {

// Gives an empty string for a null item or one without an accessible interface, so a comparison
// with a real name fails with a message instead of crashing. The interface belongs to Qt's
// accessibility cache and is not deleted here.
QString accessibleName(QQuickItem* item)
{
    QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST(StorageCompleteView, EntryRowsInEachState)
{
    for (bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        Explorer e;
        const fs::path app = e.home.home() / "projets" / "app";
        // These entries cover the cases that differ in a row: a folder that re-creates itself, a
        // folder that counts as an application, and two names that would go wrong if read as rich
        // text or wrapped. They are written before the window opens so that the first probe
        // already sees them.
        file(app / "node_modules" / "lib.js", 3'000);
        file(app / "Outil.app" / "binaire", 3'000);
        file(app / "<b>gras.txt", 100);
        file(app / "deux\nlignes.txt", 100);
        e.open(isDark);
        e.probe();
        e.state().entrerFamille("home-other");
        e.settle();
        e.openFolder(u"projets"_s);
        e.openFolder(u"app"_s);
        const std::string appearance = isDark ? "-dark" : "-light";
        e.shoot("explorer-rows" + appearance);

        struct Case {
            QString name;
            QString subtitleStart;  // the whole subtitle when it ends with "$"
            bool openable;
        };
        // Subtitles that end with a modification time are compared by their beginning, the one for
        // node_modules in full. Its text comes from the same function the view uses. Should that
        // function give no reason, the expected text becomes "?", so a missing reason cannot pass
        // unnoticed.
        const Case cases[] = {
            {u"src"_s, u"dossier · modifié "_s, true},
            {u"node_modules"_s, V5StorageBrowse::reason(u"node_modules"_s, true).value_or(u"?"_s) + u"$"_s, true},
            {u"Outil.app"_s, u"dossier d’application · modifié "_s, false},
            {u"README"_s, u"fichier · modifié "_s, false},
            {u"<b>gras.txt"_s, u"document · modifié "_s, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            QQuickItem* row = e.rowOf(c.name);
            ASSERT_TRUE(row);
            EXPECT_EQ(accessibleName(row), c.name) << "the row reads as one button named after the entry";
            QQuickItem* subtitle = item(row, u"sousTitre"_s);
            ASSERT_TRUE(subtitle);
            const QString text = subtitle->property("text").toString();
            // The marker is cut off before comparing: an expectation of "abc$" asks for exactly
            // "abc", while "abc" also accepts "abc and more".
            if (c.subtitleStart.endsWith(u'$'))
                EXPECT_EQ(text, c.subtitleStart.chopped(1));
            else
                EXPECT_TRUE(text.startsWith(c.subtitleStart)) << text.toStdString();
            EXPECT_TRUE(item(row, u"caseACocher"_s)->isVisible());
            QQuickItem* ouvrir = item(row, u"ouvrir"_s);
            ASSERT_TRUE(ouvrir);
            EXPECT_EQ(ouvrir->isVisible(), c.openable);
            // Every row keeps the open column, button or not, so the sizes stay aligned.
            EXPECT_EQ(ouvrir->parentItem()->width(), e.state().colonne().chevron);
            if (c.openable) {
                EXPECT_EQ(accessibleName(ouvrir), u"Ouvrir "_s + c.name);
                // The area that takes the click is measured, not the glyph drawn in it. It must be
                // at least 24 by 24 however small the button looks.
                QQuickItem* cible = item(ouvrir, u"cible"_s);
                ASSERT_TRUE(cible);
                EXPECT_GE(cible->width(), 24);
                EXPECT_GE(cible->height(), 24);
            }
            EXPECT_FALSE(item(row, u"chip"_s)->property("text").toString().isEmpty());
        }

        // Names are text, on one line.
        QQuickItem* gras = e.shown(u"<b>gras.txt"_s);
        EXPECT_EQ(gras->property("textFormat").toInt(), int(Qt::PlainText));
        QQuickItem* deux = e.shown(u"deux\nlignes.txt"_s);
        ASSERT_TRUE(deux);
        // The item is looked up with the newline still in its text, so a line count of 1 shows
        // that the layout, and not a changed name, keeps it on one line.
        EXPECT_EQ(deux->property("lineCount").toInt(), 1);

        // A package opens nothing on a double click; a folder's open button opens it.
        QTest::mouseDClick(e.window, Qt::LeftButton, {}, centreOf(e.shown(u"Outil.app"_s)));
        e.settle();
        // Outil.app is a directory on disk, yet the level must stay at app. The first press of the
        // double click still selects it, as checked next.
        EXPECT_EQ(e.state().levelName(), u"app"_s);
        ASSERT_TRUE(e.state().selection());
        EXPECT_EQ(e.state().selection()->name, u"Outil.app"_s);
        e.shoot("explorer-rows-selected" + appearance);
        e.click(item(e.rowOf(u"src"_s), u"ouvrir"_s));
        ASSERT_TRUE(runUntil([&] { return !e.state().isReading(); }));
        EXPECT_EQ(e.state().levelName(), u"src"_s);
        expectNoWarnings(e.qml);
    }
}

TEST(StorageCompleteView, RowsActionForAssistiveTechnologiesSelectsThenOpens)
{
    Explorer e;
    e.open(false);
    e.probe();
    QQuickItem* family = e.rowOf(u"Vos autres dossiers"_s);
    ASSERT_TRUE(family);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(family);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    // A press through the accessibility interface takes the place of the mouse. On a family row a
    // single press opens the level, as a click does.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    e.settle();
    EXPECT_EQ(e.state().levelName(), u"Vos autres dossiers"_s);

    e.openFolder(u"projets"_s);
    file(e.home.home() / "projets" / "app" / "x", 1);
    QQuickItem* row = e.rowOf(u"app"_s);
    ASSERT_TRUE(row);
    accessible = QAccessible::queryAccessibleInterface(row);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    // On a folder row one press is enough to reach the folder, with no earlier selection. The row
    // has to announce itself as a button for a press to make sense to a screen reader.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(runUntil([&] { return !e.state().isReading(); }));
    EXPECT_EQ(e.state().levelName(), u"app"_s);
    expectNoWarnings(e.qml);
}

TEST(StorageCompleteView, SelectionBarWithOneAndThreeTicks)
{
    for (bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        Explorer e;
        // Brings app to three entries, src, README and plan.md, so the test can tick all of them
        // and check the plural wording.
        file(e.home.home() / "projets" / "app" / "plan.md", 3'000);
        e.open(isDark);
        e.probe();
        e.state().entrerFamille("home-other");
        e.settle();
        e.openFolder(u"projets"_s);
        e.openFolder(u"app"_s);
        const std::string appearance = isDark ? "-dark" : "-light";
        e.click(e.inRow(u"README"_s, u"caseACocher"_s));
        EXPECT_TRUE(e.inRow(u"README"_s, u"caseACocher"_s)->property("checked").toBool());
        EXPECT_EQ(e.named(u"selectionCount"_s)->property("text").toString(), u"1 élément coché · 4 Ko"_s);
        e.shoot("explorer-bar-one" + appearance);
        for (const QString& name : {u"src"_s, u"plan.md"_s}) e.click(e.inRow(name, u"caseACocher"_s));
        EXPECT_EQ(e.state().coches().size(), 3u);
        EXPECT_TRUE(e.named(u"selectionCount"_s)->property("text").toString().startsWith(u"3 éléments cochés · "_s));
        // The expected label is computed from the ticked weight by the same helper as the view's.
        // The test then holds whatever block size the file system uses, where a written-out size
        // would not.
        EXPECT_EQ(e.named(u"trashButton"_s)->property("text").toString(),
                  V5ExplorerRows::trashButton(e.state().poidsCoche()));
        e.shoot("explorer-bar-three" + appearance);
        // Unticking from the box takes the entry out.
        e.click(e.inRow(u"README"_s, u"caseACocher"_s));
        EXPECT_EQ(e.state().coches().size(), 2u);
        // Ticked entries are keyed by full path, not by name, so the lookup needs the complete
        // path. Looking for "README" alone would find nothing even if it were still ticked.
        const fs::path readme = e.home.home() / "projets" / "app" / "README";
        EXPECT_FALSE(e.state().coches().contains(QString::fromStdString(readme.string())));
        e.click(e.named(u"untickAll"_s));
        EXPECT_TRUE(e.state().coches().empty());
        EXPECT_FALSE(e.named(u"barreDeSelection"_s)->isVisible());
        expectNoWarnings(e.qml);
    }
}

}  // namespace

namespace {

// The explorer on the storage page, whose confirmation, move to the test's Trash and undo it reaches.
struct ExplorerOnPage {
    // Declared first because the members below are built from its home and engine. It is therefore
    // also destroyed last, after the page and the gestures that refer to it.
    Explorer e;
    FakeCommandRunner runner;
    // Everything that could touch the real account is redirected: the home and the Trash lie in
    // the temporary folder, the mounts file is empty, and commands go to the fake runner. The user
    // id is the real one, since the test's own files belong to it.
    std::shared_ptr<const StorageGestureSetup> setup = std::make_shared<const StorageGestureSetup>(
        StorageGestureSetup{.places = {.home = e.home.home(), .userId = std::uint32_t(::getuid())},
                            .trash = FreedesktopTrash(trashRoot(), e.home.write("mounts", ""), ::getuid()),
                            .runner = &runner});
    StorageGestures gestures{e.engine, setup};
    UiNotificationCenter notifications;
    V5StorageContent page;

    ExplorerOnPage()
    {
        // The page is fully wired here, before a test calls open() with it, so the QML meets a
        // page that already has its clock, engine and gestures.
        page.setClock(e.clock);
        page.setNotifications(&notifications);
        page.setEngine(&e.engine);
        page.setGestures(&gestures);
        page.setHome(QString::fromStdString(e.home.home().native()));
    }
    ~ExplorerOnPage()
    {
        // This cannot be left to the inner fixture. `e` is the last member to die, so its window
        // would still be bound to a page already destroyed. Resetting the host here ends those
        // bindings first, and the wait lets a running move or undo finish while the gestures still
        // exist.
        e.host.reset();
        e.measure->openAll();
        StorageBackgroundTasks::waitForIdle();
    }
    fs::path trashRoot() const { return e.home.dataHome() / "Trash"; }
};

TEST(StorageCompleteViewOnPage, TwoTickedFilesGoToTheTrashAndComeBack)
{
    ExplorerOnPage p;
    Explorer& e = p.e;
    const fs::path notes = e.home.home() / "notes";
    file(notes / "idee.txt", 3'000);
    e.open(false, &p.page);
    e.probe();
    e.state().entrerFamille("home-other");
    e.settle();
    e.openFolder(u"notes"_s);
    ASSERT_EQ(e.state().rows().size(), 2u);

    for (const QString& name : {u"todo.txt"_s, u"idee.txt"_s}) e.click(e.inRow(name, u"caseACocher"_s));
    EXPECT_EQ(e.state().coches().size(), 2u);
    e.click(e.named(u"trashButton"_s));
    // The click leads to a question and not to a move. The files leave the folder after
    // confirmBrowse() below.
    ASSERT_TRUE(p.page.hasPendingBrowseTrash());
    EXPECT_TRUE(p.page.browseConfirmationForView().value(u"subject"_s).toString().startsWith(u"2 éléments · "_s));
    EXPECT_TRUE(e.state().coches().empty());

    p.page.confirmBrowse();
    ASSERT_TRUE(runUntil([&] { return p.page.offersUndo(); }));
    // Each file must be gone from its folder and present under "files" in the Trash, the place the
    // freedesktop layout gives to the content. Checking both tells a move from a deletion.
    for (const char* name : {"todo.txt", "idee.txt"}) {
        EXPECT_FALSE(fs::exists(notes / name)) << name;
        EXPECT_TRUE(fs::exists(p.trashRoot() / "files" / name)) << name;
    }
    // The folder is listed again, without them, and nothing stays ticked.
    ASSERT_TRUE(runUntil([&] { return e.state().levelKey().section(u'|', 1, 1) == u"0"_s; }));
    e.settle();
    EXPECT_EQ(e.state().levelName(), u"notes"_s);
    EXPECT_TRUE(e.state().rows().empty());
    EXPECT_FALSE(e.shown(u"todo.txt"_s));
    EXPECT_TRUE(e.state().coches().empty());
    EXPECT_FALSE(e.named(u"barreDeSelection"_s)->isVisible());

    p.page.undo();
    // Two waits, because two things happen in turn: the files come back on disk, then the folder
    // is listed again. Reading the rows right after the first wait could still show the empty
    // list.
    ASSERT_TRUE(runUntil([&] { return fs::exists(notes / "todo.txt") && fs::exists(notes / "idee.txt"); }));
    ASSERT_TRUE(runUntil([&] { return e.state().rows().size() == 2u && !e.state().isReading(); }));
    e.settle();
    EXPECT_TRUE(e.shown(u"todo.txt"_s));
    EXPECT_TRUE(e.shown(u"idee.txt"_s));
    expectNoWarnings(e.qml);
}

}  // namespace

namespace {

// The explorer behind the window's QML item. Signals, menus and the clean-up sheet are reached
// through it; needs an open window.
V5StorageExplorer* explorerOf(Explorer& e)
{
    return qobject_cast<V5StorageExplorer*>(find(e.window, u"explorer"_s)->property("model").value<QObject*>());
}

TEST(StorageCompleteView, TheExplorerReadsTheTimeFromItsEnginesClock)
{
    Explorer e(true);
    V5StorageExplorer x;
    x.setEngine(&e.engine);
    ASSERT_TRUE(x.state());
    // The addresses are compared, not just the times. Two clocks showing the same instant would
    // pass a comparison of values while drifting apart as soon as one moved.
    EXPECT_EQ(&x.state()->clock(), &e.clock);
    EXPECT_EQ(x.state()->now(), e.clock.wallNow());
    EXPECT_EQ(&x.lecture()->clock(), &e.clock);
    // A reading set up without a clock of its own keeps the engine's; one given a clock keeps that one.
    x.setLectureSetup({});
    EXPECT_EQ(&x.lecture()->clock(), &e.clock);
    const ManualClock own{Date::fromUnix(1'000'000'000)};
    x.setLectureSetup({.clock = &own});
    EXPECT_EQ(&x.lecture()->clock(), &own);
    // The engine is withdrawn while the clock given above still exists. `own` is declared after
    // `x` and is therefore destroyed before it.
    x.setEngine(nullptr);
}

TEST(StorageCompleteView, LevelHeaderToolbarAndListStates)
{
    for (bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        Explorer e;
        fs::create_directories(e.home.home() / "vide");
        e.open(isDark);
        e.probe();
        const std::string appearance = isDark ? "-dark" : "-light";
        V5StorageExplorer* x = explorerOf(e);
        // The disk: no toolbar; the size is what the family rows hold, and the used space they do not hold is
        // named beside the count, never folded into the size.
        EXPECT_FALSE(e.named(u"barreDOutils"_s)->isVisible());
        std::int64_t held = 0;
        // The expected size is added up from the family rows themselves, so the header is held to
        // what the list shows, whatever the file system's block size makes of the files.
        for (const V5FamilyEntry& family : e.state().families()) held += family.bytes;
        const auto sizeText = [](std::int64_t bytes) { return V5Format::size(bytes).value; };
        EXPECT_EQ(e.named(u"ligneDeTaille"_s)->isVisible(), held > 0);
        const QString count = e.named(u"compteDuNiveau"_s)->property("text").toString();
        EXPECT_TRUE(count.startsWith(QString::number(e.state().families().size()) + u" FAMILLES"_s))
            << count.toStdString();
        EXPECT_FALSE(count.contains(u"NON DÉTAILLÉS"_s)) << "nothing known of the used space yet";
        EXPECT_TRUE(e.named(u"liste"_s)->isVisible());
        EXPECT_TRUE(e.named(u"repartitionDuNiveau"_s)->isVisible());
        // The used space is set well above what the small tree holds. The remainder, 2'400'000'000
        // less `held`, must then be named in the count line, while the size goes on showing `held`
        // alone.
        x->setOctetsUtilises(2'400'000'000);
        e.settle();
        // The size line is hidden when the families hold nothing, so its text is checked only when
        // there is one.
        if (held > 0) { EXPECT_EQ(e.named(u"tailleValeur"_s)->property("text").toString(), sizeText(held)); }
        EXPECT_TRUE(
            e.named(u"compteDuNiveau"_s)->property("text").toString().contains(sizeText(2'400'000'000 - held) + u" "_s))
            << "the rest of the used space is named";
        EXPECT_TRUE(e.named(u"compteDuNiveau"_s)->property("text").toString().contains(u"NON DÉTAILLÉS"_s));
        e.shoot("explorer-level-disk" + appearance);

        // An empty folder: the toolbar stays, the empty state stands in the list's place.
        e.state().entrerFamille("home-other");
        e.settle();
        EXPECT_TRUE(e.named(u"barreDOutils"_s)->isVisible());
        // An empty folder weighs nothing, so it is no root of the family: opened by its path.
        e.state().ouvrir(V5BrowseNode{
            .name = u"vide"_s, .path = QString::fromStdString((e.home.home() / "vide").string()), .isDirectory = true});
        ASSERT_TRUE(runUntil([&] { return !e.state().isReading(); }));
        e.settle();
        EXPECT_TRUE(e.named(u"barreDOutils"_s)->isVisible());
        EXPECT_FALSE(e.named(u"menuDeCoches"_s)->isVisible()) << "nothing to tick";
        EXPECT_FALSE(e.named(u"liste"_s)->isVisible());
        EXPECT_TRUE(e.named(u"etatVide"_s)->isVisible());
        EXPECT_TRUE(e.shown(u"Ce dossier est vide"_s));
        EXPECT_TRUE(e.shown(u"Rien à reprendre ici."_s));
        // French takes the singular for zero, so the label reads "0 ÉLÉMENT" and not the plural.
        EXPECT_EQ(e.named(u"compteDuNiveau"_s)->property("text").toString(), u"0 ÉLÉMENT"_s);
        e.shoot("explorer-level-empty" + appearance);

        // A folder that cannot be listed: the failure, plain text.
        e.state().remonter();
        // No such folder was made, so listing it fails. The markup in its name would show up as
        // italics if the view took names for rich text.
        V5BrowseNode gone{.name = u"<i>disparu"_s,
                          .path = QString::fromStdString((e.home.home() / "<i>disparu").string()),
                          .isDirectory = true};
        e.state().ouvrir(gone);
        ASSERT_TRUE(runUntil([&] { return !e.state().isReading(); }));
        e.settle();
        EXPECT_TRUE(e.named(u"etatVide"_s)->isVisible());
        // The text is matched character by character. It has a straight apostrophe here, while the
        // clean-up sheet's similar sentence, checked further down, has a curly one.
        EXPECT_TRUE(e.shown(u"Ce dossier ne s'est pas laissé lire"_s));
        EXPECT_EQ(x->echecMessage(), *e.state().readFailure());
        e.shoot("explorer-level-failed" + appearance);
        expectNoWarnings(e.qml);
    }
}

TEST(StorageCompleteView, SearchAndMenusDoWhatTheySay)
{
    Explorer e;
    const fs::path app = e.home.home() / "projets" / "app";
    // Gives app three entries, src, README and node_modules, of which node_modules alone is
    // recoverable. The counts of 3 and 1 below come from this.
    file(app / "node_modules" / "lib.js", 3'000);
    e.open(false);
    e.probe();
    e.state().entrerFamille("home-other");
    e.settle();
    e.openFolder(u"projets"_s);
    e.openFolder(u"app"_s);
    V5StorageExplorer* x = explorerOf(e);

    // Typing in the search re-arranges the rows.
    e.click(e.named(u"recherche"_s));
    for (char c : std::string("READ")) QTest::keyClick(e.window, c);
    e.settle();
    EXPECT_EQ(e.state().search(), u"READ"_s);
    ASSERT_EQ(e.state().rows().size(), 1u);
    EXPECT_EQ(e.named(u"compteDuNiveau"_s)->property("text").toString(), u"1 ÉLÉMENT"_s);
    // Typed on top of "READ", so the search becomes "READ<b>". It matches nothing, and the message
    // must quote it with the tag visible.
    for (char c : std::string("<b>")) QTest::keyClick(e.window, c);
    e.settle();
    EXPECT_TRUE(e.shown(u"Aucun résultat"_s));
    EXPECT_TRUE(e.shown(u"Aucun élément de app ne porte « READ<b> »."_s));
    // Seven presses undo the four letters of "READ" and the three of "<b>", which brings all the
    // rows back.
    for (int i = 0; i < 7; ++i) e.key(Qt::Key_Backspace);
    EXPECT_TRUE(e.state().search().isEmpty());
    EXPECT_EQ(e.state().rows().size(), 3u);
    EXPECT_TRUE(e.named(u"liste"_s)->isVisible());

    // The tick menu: the safe group, then everything, then nothing.
    EXPECT_TRUE(e.named(u"menuDeCoches"_s)->isVisible());
    EXPECT_EQ(x->surLibelle(), u"Cocher les 1 éléments récupérables"_s);
    EXPECT_EQ(x->toutLibelle(), u"Tout cocher"_s);
    e.click(e.named(u"menuDeCoches"_s));
    QQuickItem* sur = e.named(u"cocherSur"_s);
    ASSERT_TRUE(sur && sur->isVisible());
    e.click(sur);
    EXPECT_EQ(e.state().coches().size(), 1u);
    EXPECT_TRUE(e.named(u"barreDeSelection"_s)->isVisible());
    e.click(e.named(u"menuDeCoches"_s));
    e.click(e.named(u"toutCocher"_s));
    // "Tout cocher" adds to the entry already ticked. Three and not four ticks shows that
    // node_modules was not counted twice, and from here the same menu entry unticks.
    EXPECT_EQ(e.state().coches().size(), 3u);
    EXPECT_EQ(x->toutLibelle(), u"Tout décocher"_s);
    // With nothing recoverable left to tick, the label is empty.
    EXPECT_TRUE(x->surLibelle().isEmpty());
    e.click(e.named(u"menuDeCoches"_s));
    e.click(e.named(u"toutCocher"_s));
    EXPECT_TRUE(e.state().coches().empty());

    // The sort picker.
    EXPECT_TRUE(x->triActif());
    EXPECT_EQ(x->triAide(), u"Classer"_s);
    e.click(e.named(u"tri"_s));
    QQuickItem* nom = e.shown(u"Nom"_s);
    ASSERT_TRUE(nom);
    e.click(nom);
    EXPECT_EQ(e.state().sort(), V5BrowseSort::name);
    // The index is the position in the picker's list, counted from 0, so choosing the name gives
    // 2. Reordering the choices changes this number.
    EXPECT_EQ(x->triIndex(), 2);
    EXPECT_TRUE(e.shown(u"Nom  ⌄"_s));
    expectNoWarnings(e.qml);
}

}  // namespace

namespace {

// A drawn colour within a few units of the expected one: antialiasing and the software renderer round.
bool near(const QColor& drawn, const QColor& expected, int tolerance = 6)
{
    // Each channel is compared on its own and the opacity is left out. With a tolerance of 6, a
    // red of 27 against 33 is accepted and 27 against 34 is not.
    return std::abs(drawn.red() - expected.red()) <= tolerance &&
           std::abs(drawn.green() - expected.green()) <= tolerance &&
           std::abs(drawn.blue() - expected.blue()) <= tolerance;
}

std::string describe(const QColor& c) { return c.name().toStdString(); }

// The scene point `dx`, `dy` from an item's top-left corner.
QPointF at(const QQuickItem* target, double dx, double dy) { return target->mapToScene(QPointF(dx, dy)); }

TEST(StorageCompleteView, LockedAndUnmeasuredRows)
{
    for (bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        Explorer e;
        const fs::path app = e.home.home() / "projets" / "app";
        e.open(isDark);
        e.probe();
        e.state().entrerFamille("home-other");
        e.settle();
        e.openFolder(u"projets"_s);

        // The first listing lands with its sub-folders still unmeasured: the row shows that state as it is drawn.
        bool seen = false;
        // Connected before app is opened, because the unmeasured state lasts only from the first
        // listing until the sizes arrive. By the time openFolder() returns it may be over.
        QObject::connect(&e.state(), &V5StorageExplorerState::rowsChanged, e.window, [&] {
            const auto& rows = e.state().rows();
            const auto src = std::find_if(rows.begin(), rows.end(),
                                          [](const V5BrowseNode& n) { return n.name == u"src"_s && !n.measured; });
            if (seen || src == rows.end()) return;
            // Set before the grab, so that a later change of the rows does not repeat the checks
            // on a row that has since been measured.
            seen = true;
            // A plain grab and not settle(): it brings the delegates up to date without turning
            // the event loop, so the pending sizes cannot arrive in the middle of the checks.
            e.window->grabWindow();
            QQuickItem* row = e.rowOf(u"src"_s);
            ASSERT_TRUE(row);
            EXPECT_EQ(item(row, u"taille"_s)->property("text").toString(), u"…"_s);
            QQuickItem* gauge = item(row, u"jauge"_s);
            // NaN stands for "not known yet" and keeps this case apart from 0, which would claim
            // an empty folder. The comparison needs isnan, since NaN is not equal even to itself.
            EXPECT_TRUE(std::isnan(gauge->property("fraction").toDouble()));
            EXPECT_EQ(gauge->property("accessibilityValue").toString(), u"pas encore mesuré"_s);
            EXPECT_FALSE(item(gauge, u"fill"_s)->isVisible());
            EXPECT_TRUE(item(row, u"caseACocher"_s)->isVisible()) << "an unmeasured entry can be ticked";
            e.shoot(isDark ? "explorer-row-unmeasured-dark" : "explorer-row-unmeasured-light");
        });
        e.openFolder(u"app"_s);
        EXPECT_TRUE(seen);

        // Everything in the folder is kept where it is: each row shows the lock and says why.
        const QString appPath = QString::fromStdString(app.string());
        // The test is asked about the parent folder, because removing an entry needs write access
        // to the folder that holds it. Refusing app alone therefore locks everything in it. The
        // path is captured by value, as the state keeps the function after this line.
        e.state().setWritabilityTest([appPath](const QString& parent) { return parent != appPath; });
        e.settle();
        // Guards the loop below, which would pass without checking anything if the folder had no
        // rows.
        ASSERT_FALSE(e.state().rows().empty());
        const QImage image = grab(e.window);
        const QColor border = isDark ? QColor(0x767C86) : QColor(0x74797F);
        for (const V5BrowseNode& n : e.state().rows()) {
            SCOPED_TRACE(n.name.toStdString());
            ASSERT_TRUE(n.locked);
            QQuickItem* row = e.rowOf(n.name);
            ASSERT_TRUE(row);
            EXPECT_FALSE(item(row, u"caseACocher"_s)->isVisible());
            EXPECT_TRUE(item(row, u"verrou"_s)->isVisible());
            EXPECT_EQ(item(row, u"sousTitre"_s)->property("text").toString(),
                      u"Linux ne laisse aucune application y toucher"_s);
            EXPECT_EQ(item(row, u"chip"_s)->property("text").toString(), u"Gardé par Linux"_s);
            // The gauge's fill is drawn in the control border.
            QQuickItem* fill = item(item(row, u"jauge"_s), u"fill"_s);
            ASSERT_TRUE(fill->isVisible());
            // The sample is taken 2.5 from the left edge, so a fill at least 4 wide keeps it
            // inside, away from the blended border pixels.
            ASSERT_GE(fill->width(), 4);
            const QColor drawn = pixelAt(image, at(fill, 2.5, fill->height() / 2));
            EXPECT_TRUE(near(drawn, border)) << describe(drawn);
        }
        e.shoot(isDark ? "explorer-rows-locked-dark" : "explorer-rows-locked-light");
        expectNoWarnings(e.qml);
    }
}

// What the frame draws, read from the pixels at every scale: the families' swatches fading, the back button's
// circle, the selected row's background and the breakdown's first slice.
TEST(StorageCompleteView, DrawnColours)
{
    for (bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        Explorer e;
        e.open(isDark);
        e.probe();
        const QColor tone = isDark ? QColor(0xB5AD4C) : QColor(0x6F6A21);
        const QColor raised = isDark ? QColor(0x1B1F28) : QColor(0xFFFFFF);
        QImage image = grab(e.window);

        // The first family's swatch in the full tone; the second's lighter over the card.
        ASSERT_GE(e.state().families().size(), 2u);
        std::vector<QColor> swatches;
        // Samples 15 in from the row's left edge at mid-height, once for each family in list
        // order. The first must match the full tone; the second is only required to differ from
        // it, so the exact steps of the fading are not fixed here.
        for (const V5FamilyEntry& f : e.state().families()) {
            QQuickItem* row = e.rowOf(f.name);
            ASSERT_TRUE(row);
            // The swatch is the row's first column, 12 in from its left edge.
            swatches.push_back(pixelAt(image, at(row, 12 + 3, row->height() / 2)));
        }
        EXPECT_TRUE(near(swatches[0], tone)) << describe(swatches[0]);
        EXPECT_FALSE(near(swatches[1], tone)) << describe(swatches[1]);

        // The breakdown's first slice in its own colour.
        const QVariantList slices = explorerOf(e)->tranches();
        ASSERT_FALSE(slices.isEmpty());
        QQuickItem* bar = e.named(u"repartitionDuNiveau"_s);
        const QVariantMap first = slices.front().toMap();
        // The slice is sampled 6 from its left edge, so it has to be at least 8 wide for the point
        // to fall on it and not on a neighbour.
        ASSERT_GE(first.value(u"largeur"_s).toDouble(), 8);
        const QColor slice = pixelAt(image, at(bar, first.value(u"x"_s).toDouble() + 6, 5));
        const QColor colour = (isDark ? first.value(u"sombre"_s) : first.value(u"clair"_s)).value<QColor>();
        // Laid over the header's surface just above the bar.
        const QColor under = pixelAt(image, at(bar, first.value(u"x"_s).toDouble() + 6, -3));
        const double a = colour.alphaF();
        // The slice's colour may be translucent, so it is blended by hand over the surface read
        // just above the bar: a times the colour plus (1 - a) times what lies under. With a at
        // 0.5, a channel of 200 over 100 gives 150. The wider tolerance of 10 allows for the
        // sampled surface being rounded as well.
        const QColor expected =
            QColor::fromRgbF(a * colour.redF() + (1 - a) * under.redF(), a * colour.greenF() + (1 - a) * under.greenF(),
                             a * colour.blueF() + (1 - a) * under.blueF());
        EXPECT_TRUE(near(slice, expected, 10)) << describe(slice) << " for " << describe(expected);

        // Below the disk, the back button is a raised circle at full opacity; its left side is clear of the chevron.
        e.state().entrerFamille("home-other");
        e.settle();
        image = grab(e.window);
        QQuickItem* back = e.named(u"boutonRetour"_s);
        const QColor circle = pixelAt(image, at(back, 5, 13));
        EXPECT_TRUE(near(circle, raised)) << describe(circle);

        // A selected entry sits on the raised colour.
        e.click(e.shown(u"projets"_s));
        // Moves the pointer off the row, so that the colour read below comes from the selection
        // and not from hovering.
        QTest::mouseMove(e.window, QPoint(1, 1));
        e.settle();
        image = grab(e.window);
        QQuickItem* row = e.rowOf(u"projets"_s);
        // Taken 4 in from the right edge, where the row shows its background and no text or
        // button.
        const QColor selected = pixelAt(image, at(row, row->width() - 4, row->height() / 2));
        EXPECT_TRUE(near(selected, raised)) << describe(selected);
        expectNoWarnings(e.qml);
    }
}

}  // namespace

namespace {

// Builds a node by hand, as if it came from a row. The path is not checked, which lets a test ask
// for a folder that does not exist, and `bytes` is just the weight announced, independent of what
// is on disk.
V5BrowseNode folderAt(const fs::path& path, std::int64_t bytes = 0)
{
    return V5BrowseNode{.name = QString::fromStdString(path.filename().string()),
                        .path = QString::fromStdString(path.string()),
                        .bytes = bytes,
                        .isDirectory = true};
}

// Searches inside the clean-up sheet, because it shares object names such as "liste" and
// "caseACocher" with the explorer behind it. The sheet is looked up on each call, as setting
// another folder to clean may replace it, and the result is null when none is shown.
QQuickItem* sheetItem(Explorer& e, const QString& name)
{
    QObject* sheet = find(e.window, u"cleanupSheet"_s);
    return sheet ? item(sheet, name) : nullptr;
}

TEST(StorageCompleteView, CleanupSheetStates)
{
    for (bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        Explorer e;
        const fs::path h = e.home.home();
        // One heavy folder that re-creates itself and one ordinary document. The banner's "Cocher
        // ces 1" and the single pick after clicking it both come from node_modules.
        file(h / "caches" / "node_modules" / "lib.js", 52'000'000);
        file(h / "caches" / "rapport.pdf", 8'000);
        fs::create_directories(h / "vide");
        e.open(isDark);
        e.probe();
        const std::string appearance = isDark ? "-dark" : "-light";
        V5StorageExplorer* x = explorerOf(e);

        // Waiting: drawn before the listing can land.
        e.state().setCleaning(folderAt(h / "caches", 60'000'000));
        // A grab without turning the event loop, so the listing cannot be delivered yet and the
        // waiting state is the one drawn.
        e.window->grabWindow();
        ASSERT_TRUE(x->cleaningOpen());
        ASSERT_TRUE(sheetItem(e, u"attente"_s));
        EXPECT_TRUE(sheetItem(e, u"attente"_s)->isVisible());
        EXPECT_TRUE(textItem(sheetItem(e, u"attente"_s), u"On regarde ce qu’il y a dans caches"_s));
        e.shoot("cleanup-waiting" + appearance);

        // The list under the advice's banner.
        ASSERT_TRUE(runUntil([&] { return !x->cleanupSheet()->enLecture(); }));
        e.settle();
        EXPECT_TRUE(sheetItem(e, u"liste"_s)->isVisible());
        EXPECT_TRUE(sheetItem(e, u"bandeauConseil"_s)->isVisible());
        // The banner and the detail line exclude each other: the banner stands when something in
        // the folder re-creates itself, the detail when nothing does. The notes folder below shows
        // the opposite pair.
        EXPECT_FALSE(sheetItem(e, u"conseilDetail"_s)->isVisible());
        EXPECT_EQ(sheetItem(e, u"cocherConseil"_s)->property("text").toString(), u"Cocher ces 1"_s);
        EXPECT_EQ(sheetItem(e, u"resume"_s)->property("text").toString(), u"Rien de coché"_s);
        // With nothing ticked the Trash button is shown but disabled, and the button to untick is
        // hidden. Both change as soon as the advice is followed.
        EXPECT_FALSE(sheetItem(e, u"corbeille"_s)->isEnabled());
        EXPECT_FALSE(sheetItem(e, u"toutDecocher"_s)->isVisible());
        e.shoot("cleanup-advice" + appearance);
        e.click(sheetItem(e, u"cocherConseil"_s));
        EXPECT_EQ(x->cleanupSheet()->picked().size(), 1u);
        EXPECT_TRUE(sheetItem(e, u"corbeille"_s)->isEnabled());
        EXPECT_TRUE(sheetItem(e, u"toutDecocher"_s)->isVisible());

        // The detail alone for a folder with nothing that re-creates itself.
        e.state().setCleaning(folderAt(h / "notes", 4'096));
        // The sheet is checked for null as well as for its reading, since the condition is
        // evaluated repeatedly while the folder is being changed.
        ASSERT_TRUE(runUntil([&] { return x->cleanupSheet() && !x->cleanupSheet()->enLecture(); }));
        e.settle();
        EXPECT_TRUE(x->cleanupSheet()->picked().empty()) << "a new sheet starts afresh";
        EXPECT_FALSE(sheetItem(e, u"bandeauConseil"_s)->isVisible());
        EXPECT_TRUE(sheetItem(e, u"conseilDetail"_s)->isVisible());
        EXPECT_TRUE(sheetItem(e, u"conseilDetail"_s)->property("text").toString().startsWith(u"notes "_s));
        e.shoot("cleanup-detail" + appearance);

        // Empty, then failed: the crumbs and the footer stay.
        e.state().setCleaning(folderAt(h / "vide"));
        ASSERT_TRUE(runUntil([&] { return x->cleanupSheet() && !x->cleanupSheet()->enLecture(); }));
        e.settle();
        EXPECT_TRUE(sheetItem(e, u"vide"_s)->isVisible());
        EXPECT_TRUE(textItem(sheetItem(e, u"vide"_s), u"Ce dossier est vide"_s));
        e.shoot("cleanup-empty" + appearance);

        e.state().setCleaning(folderAt(h / "<b>disparu"));
        ASSERT_TRUE(runUntil([&] { return x->cleanupSheet() && !x->cleanupSheet()->enLecture(); }));
        e.settle();
        EXPECT_TRUE(sheetItem(e, u"echec"_s)->isVisible());
        EXPECT_TRUE(textItem(sheetItem(e, u"echec"_s), u"Ce dossier ne s’est pas laissé lire"_s));
        EXPECT_EQ(sheetItem(e, u"nomDuDossier"_s)->property("textFormat").toInt(), int(Qt::PlainText));
        EXPECT_TRUE(sheetItem(e, u"pied"_s)->isVisible());
        e.shoot("cleanup-failed" + appearance);
        expectNoWarnings(e.qml);
    }
}

TEST(StorageCompleteView, CleanupSheetClosesOnEscapeAndItsRowsOpenAndTick)
{
    Explorer e;
    e.open(false);
    e.probe();
    V5StorageExplorer* x = explorerOf(e);
    const fs::path projets = e.home.home() / "projets";
    e.state().setCleaning(folderAt(projets));
    ASSERT_TRUE(runUntil([&] { return x->cleanupSheet() && !x->cleanupSheet()->enLecture(); }));
    e.settle();

    // "Ouvrir" on a row goes one level down; the breadcrumb shows and leads back.
    QQuickItem* app = textItem(sheetItem(e, u"liste"_s), u"app"_s);
    ASSERT_TRUE(app);
    // The sheet's rows declare `isOpenable` and not necessarily what rowOf() looks for, so this
    // test climbs from the text to that property by itself.
    QQuickItem* row = app;
    while (row && !row->property("isOpenable").isValid()) row = row->parentItem();
    ASSERT_TRUE(row);
    e.click(item(row, u"ouvrir"_s));
    ASSERT_TRUE(runUntil([&] { return !x->cleanupSheet()->enLecture(); }));
    e.settle();
    EXPECT_EQ(x->cleanupSheet()->here().name, u"app"_s);
    EXPECT_TRUE(sheetItem(e, u"filDAriane"_s)->isVisible());
    QQuickItem* readme = textItem(sheetItem(e, u"liste"_s), u"README"_s);
    ASSERT_TRUE(readme);
    row = readme;
    while (row && !row->property("isOpenable").isValid()) row = row->parentItem();
    e.click(item(row, u"caseACocher"_s));
    EXPECT_EQ(x->cleanupSheet()->picked().size(), 1u);
    // The breadcrumb has a single level above app, so the link found is the one to projets.
    e.click(item(sheetItem(e, u"filDAriane"_s), u"maillon"_s));
    EXPECT_EQ(x->cleanupSheet()->here().name, u"projets"_s);
    // README was ticked inside app and stays picked after going back up: the picks belong to the
    // sheet as a whole, not to the folder on view.
    EXPECT_EQ(x->cleanupSheet()->picked().size(), 1u);

    // Escape must clear both the explorer's flag and the state's folder. If one stayed behind, the
    // sheet could open again or the list's keys stay blocked.
    e.key(Qt::Key_Escape);
    EXPECT_FALSE(x->cleaningOpen());
    EXPECT_FALSE(e.state().cleaning());
    expectNoWarnings(e.qml);
}

TEST(StorageCompleteViewOnPage, ATickedEntryOfTheCleanupSheetReachesThePagesConfirmation)
{
    ExplorerOnPage p;
    Explorer& e = p.e;
    e.open(false, &p.page);
    e.probe();
    V5StorageExplorer* x = explorerOf(e);
    const fs::path notes = e.home.home() / "notes";
    e.state().setCleaning(folderAt(notes));
    ASSERT_TRUE(runUntil([&] { return x->cleanupSheet() && !x->cleanupSheet()->enLecture(); }));
    e.settle();
    EXPECT_TRUE(p.page.isSheetOpen()) << "the shell leaves Escape to the sheet";

    QQuickItem* todo = textItem(sheetItem(e, u"liste"_s), u"todo.txt"_s);
    ASSERT_TRUE(todo);
    QQuickItem* row = todo;
    while (row && !row->property("isOpenable").isValid()) row = row->parentItem();
    e.click(item(row, u"caseACocher"_s));
    e.click(sheetItem(e, u"corbeille"_s));
    // Sending the entries closes the sheet first, so the page's confirmation does not open under
    // it. The file is still in place at this point; the page merely holds the request.
    EXPECT_FALSE(x->cleaningOpen());
    EXPECT_FALSE(e.state().cleaning());
    ASSERT_TRUE(p.page.hasPendingBrowseTrash());
    ASSERT_EQ(p.page.pendingBrowseTrash()->items.size(), 1u);
    EXPECT_EQ(p.page.pendingBrowseTrash()->items[0].url, notes / "todo.txt");
    expectNoWarnings(e.qml);
}

}  // namespace

namespace {

TEST(StorageCompleteView, TheQuestionAboutTheSelectionReachesTheNotificationCentre)
{
    Explorer e;
    e.open(false);
    e.probe();
    UiNotificationCenter center;
    QStringList received;
    std::vector<V5DashboardNotifications::AIQuestion> questions;
    // The observer receives an untyped value, and readQuestion() gives an empty optional for
    // anything that is not a question, so other content under this name is not recorded.
    center.addObserver(u"com.orvanel.ui.aiQuery", nullptr, [&](const QVariant& object) {
        if (const auto question = V5DashboardNotifications::readQuestion(object)) questions.push_back(*question);
    });
    V5StorageExplorer* x = explorerOf(e);
    x->setNotifications(&center);
    e.state().entrerFamille("home-other");
    e.settle();
    e.click(e.shown(u"notes"_s));
    ASSERT_TRUE(e.state().selection());
    x->parlerDeLaSelection();
    // The question may arrive after the call has returned, so the test waits for it. The size
    // check that follows then catches a question sent more than once.
    ASSERT_TRUE(runUntil([&] { return !questions.empty(); }));
    ASSERT_EQ(questions.size(), 1u);
    // The assistant reads the dossier; the field, while the question waits, shows the user's question.
    EXPECT_EQ(questions[0].prompt, e.state().questionPour(*e.state().selection()));
    EXPECT_TRUE(questions[0].prompt.startsWith(u"Dans mon ordinateur, j'examine « notes », un dossier"_s));
    EXPECT_EQ(questions[0].shown, u"À quoi sert « notes », et que puis-je supprimer sans rien casser ?"_s);
    EXPECT_FALSE(questions[0].shown.contains(u"Réponds ici"_s));
}

}  // namespace

namespace {

// The explorer with a scripted engine and an image reader that looks at nothing.
struct InspectedExplorer;
QString e_path(InspectedExplorer& i, const QString& name);

// Adds to the fixture what the reading of a selection needs: an engine whose answers the test
// gives by hand, and a picture to talk about. It ends inside "home-other", so a test can select
// photos or notes at once.
struct InspectedExplorer {
    Explorer e;
    ScriptedAIEngine engine;
    V5StorageExplorer* x = nullptr;

    explicit InspectedExplorer(bool isDark)
    {
        file(e.home.home() / "photos" / "plage.jpg", 2'000);
        e.open(isDark);
        e.probe();
        x = explorerOf(e);
        // Set before the engine is given, so that the first reading already uses these
        // replacements. The image step answers on the spot: it counts the candidates as examined
        // and reports nothing found in them. With one picture, both `examinees` and `total` are 1.
        x->setLectureSetup(
            {.clock = &e.clock,
             .home = QString::fromStdString(e.home.home().string()),
             .regard =
                 [](QString, std::optional<Date>, std::vector<V5ImageCandidate> candidats,
                    std::shared_ptr<const std::atomic<bool>>, QObject*, V5StorageExplorerLecture::ImageDone done) {
                     V5RegardImages images;
                     images.examinees = int(candidats.size());
                     images.total = images.examinees;
                     done(images);
                 },
             .inventorier = {}});
        x->setIa(&engine);
        e.state().entrerFamille("home-other");
        e.settle();
    }
    void select(const QString& name)
    {
        // Goes through a real click, then checks which entry was selected. The same text may also
        // stand in the breadcrumb or the inspector, and a click there would otherwise go
        // unnoticed.
        e.click(e.shown(name));
        ASSERT_TRUE(e.state().selection());
        ASSERT_EQ(e.state().selection()->name, name);
    }
    QString text(const QString& objectName) { return e.named(objectName)->property("text").toString(); }
};

// Gives a null string when the name is not among the rows of the current level, so it has to be
// called before that level is left.
QString e_path(InspectedExplorer& i, const QString& name)
{
    for (const V5BrowseNode& n : i.e.state().rows())
        if (n.name == name) return n.path;
    return {};
}

TEST(StorageCompleteView, SelectionInspectorStates)
{
    for (bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        InspectedExplorer i(isDark);
        const std::string appearance = isDark ? "-dark" : "-light";
        EXPECT_FALSE(i.e.named(u"inspecteurDeLaSelection"_s)->isVisible());
        EXPECT_TRUE(i.e.named(u"inspecteurDuNiveau"_s)->isVisible());

        // A folder being read, then its reading and method line.
        i.select(u"photos"_s);
        // The prompt is asked some time after the selection, so the test waits for it. Until
        // answer(0) the card stays in its reading state, which makes that state easy to check.
        ASSERT_TRUE(runUntil([&] { return i.engine.prompts.size() == 1; }));
        i.e.settle();
        EXPECT_TRUE(i.e.named(u"inspecteurDeLaSelection"_s)->isVisible());
        EXPECT_FALSE(i.e.named(u"inspecteurDuNiveau"_s)->isVisible());
        EXPECT_EQ(i.text(u"selectionNom"_s), u"photos"_s);
        EXPECT_EQ(i.text(u"carteCorps"_s), u"Orvanel lit ce dossier…"_s);
        EXPECT_FALSE(i.e.named(u"carteMethode"_s)->isVisible());
        EXPECT_TRUE(i.e.named(u"ouvrirSelection"_s)->isVisible());
        EXPECT_TRUE(i.e.named(u"gesteMenage"_s)->isVisible());
        i.e.shoot("inspector-reading" + appearance);
        i.engine.answer(0, u"Des photos de vacances <b>sans</b> doublon."_s);
        i.e.settle();
        // The tags must appear as typed. An answer comes from a model, and shown as rich text it
        // could change the look of the card.
        EXPECT_EQ(i.text(u"carteCorps"_s), u"Des photos de vacances <b>sans</b> doublon."_s);
        EXPECT_EQ(i.e.named(u"carteCorps"_s)->property("textFormat").toInt(), int(Qt::PlainText));
        EXPECT_TRUE(i.e.named(u"carteMethode"_s)->isVisible());
        EXPECT_EQ(i.text(u"carteMethode"_s), V5StorageExplorerLecture::methodeImages());
        EXPECT_FALSE(i.e.named(u"noteDeSavoir"_s)->isVisible());
        i.e.shoot("inspector-folder" + appearance);

        // A file: no "Ouvrir", no clean-up; its details.
        i.e.openFolder(u"photos"_s);
        // Selecting the picture asks a second question, which is left unanswered. The count of 2
        // further down includes it.
        i.select(u"plage.jpg"_s);
        EXPECT_FALSE(i.e.named(u"ouvrirSelection"_s)->isVisible());
        EXPECT_FALSE(i.e.named(u"gesteMenage"_s)->isVisible());
        EXPECT_TRUE(i.e.named(u"gesteReveler"_s)->isVisible());
        EXPECT_TRUE(i.e.named(u"gesteAssistant"_s)->isVisible());
        QStringList values;
        for (const QVariant& row : i.x->details()) values << row.toMap().value(u"label"_s).toString();
        EXPECT_EQ(values.front(), u"Nature"_s);
        EXPECT_EQ(values.back(), u"Emplacement"_s);
        i.e.shoot("inspector-file" + appearance);

        // Not ready: the text that says so, and no question asked.
        i.engine.setState(AIEngineState::Kind::downloading);
        // The selection is cleared and the level left first, because "notes" is a row of the
        // family and not of photos.
        i.e.state().setSelection(std::nullopt);
        i.e.state().remonter();
        i.e.settle();
        i.select(u"notes"_s);
        i.e.settle();
        EXPECT_EQ(i.text(u"carteCorps"_s),
                  u"Le moteur de réponses n’est pas encore prêt. La lecture arrivera quand il le sera."_s);
        EXPECT_EQ(i.engine.prompts.size(), 2) << "the file was read; the folder waits for the engine";
        i.e.shoot("inspector-not-ready" + appearance);

        // Ready: the reading of the selection starts by itself.
        i.engine.setState(AIEngineState::Kind::ready);
        // No new click is made: the engine becoming ready is enough for the waiting selection to
        // ask the third question, after those for photos and plage.jpg.
        ASSERT_TRUE(runUntil([&] { return i.engine.prompts.size() == 3; }));
        EXPECT_TRUE(i.engine.prompts.back().contains(u"« notes »"_s));
        expectNoWarnings(i.e.qml);
    }
}

// Both inspectors offer their reveal only where something on the desktop shows files; without it the selection's
// other gestures share the whole row.
TEST(StorageCompleteView, RevealsAreOfferedOnlyWhereTheDesktopShowsFiles)
{
    for (const DesktopReveals::Desktop& desktop : DesktopReveals::kDesktops) {
        SCOPED_TRACE(desktop.name);
        // Must exist before the explorer is built, since the views ask what the desktop offers,
        // and must outlive it. Declaring it first gives both.
        DesktopReveals::Offered offer(desktop);
        ASSERT_TRUE(offer.isReady());
        InspectedExplorer i(false);
        EXPECT_EQ(i.e.named(u"voirCeDossier"_s)->isVisible(), desktop.offered);

        i.select(u"photos"_s);
        ASSERT_TRUE(runUntil([&] { return i.engine.prompts.size() == 1; }));
        i.e.settle();
        EXPECT_EQ(i.e.named(u"gesteReveler"_s)->isVisible(), desktop.offered);
        QQuickItem* menage = i.e.named(u"gesteMenage"_s);
        QQuickItem* assistant = i.e.named(u"gesteAssistant"_s);
        ASSERT_TRUE(menage->isVisible());
        ASSERT_TRUE(assistant->isVisible());
        // The gestures share the width of their common parent. If the hidden reveal kept its
        // place, the last gesture would stop short of the right edge or the two widths would
        // differ; half a unit is allowed for rounding.
        const qreal row = assistant->parentItem()->width();
        EXPECT_NEAR(assistant->x() + assistant->width(), row, 0.5) << "the last gesture ends at the row's edge";
        EXPECT_NEAR(menage->width(), assistant->width(), 0.5);
        expectNoWarnings(i.e.qml);
    }
}

TEST(StorageCompleteView, ReselectingShowsTheReadingWithoutAskingAgain)
{
    InspectedExplorer i(false);
    i.select(u"photos"_s);
    ASSERT_TRUE(runUntil([&] { return i.engine.prompts.size() == 1; }));
    i.engine.answer(0, u"Des photos."_s);
    // Another row, then back: the first keeps its reading, asked once.
    i.select(u"notes"_s);
    ASSERT_TRUE(runUntil([&] { return i.engine.prompts.size() == 2; }));
    i.select(u"photos"_s);
    i.e.settle();
    EXPECT_EQ(i.text(u"carteCorps"_s), u"Des photos."_s);
    // Still two questions, one for photos and one for notes: coming back to photos used the stored
    // answer.
    EXPECT_EQ(i.engine.prompts.size(), 2);
    // The reading of "notes" still ends and is kept under its own path.
    i.engine.answer(1, u"Des notes."_s);
    i.select(u"notes"_s);
    i.e.settle();
    // The answer for notes arrived while photos was selected. It must be filed under the path it
    // was asked for, and not under whatever is selected when it comes in.
    EXPECT_EQ(i.text(u"carteCorps"_s), u"Des notes."_s);
}

TEST(StorageCompleteView, SelectionGesturesOpenCleanAskAndReveal)
{
    // A bus of the test's own, so the call does not reach the file manager of the session running
    // the tests. The fake manager and the revealer use separate connections, so the request really
    // crosses the bus.
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    FakeFileManager fileManager;
    ASSERT_TRUE(fileManager.serveOn(bus.connect(u"manager"_s)));
    QList<QUrl> opened;
    // The callback is the fallback for desktops without a file manager on the bus. It records the
    // folder, so the test can show that it was not used.
    FileReveal reveal(bus.connect(u"revealer"_s), [&](const QUrl& folder) {
        opened << folder;
        return true;
    });

    InspectedExplorer i(false);
    i.x->setReveal([&reveal](const QString& path) { reveal.reveal(path); });
    UiNotificationCenter center;
    QStringList asked;
    center.addObserver(u"com.orvanel.ui.aiQuery", nullptr, [&](const QVariant& object) {
        if (const auto question = V5DashboardNotifications::readQuestion(object)) asked << question->prompt;
    });
    i.x->setNotifications(&center);
    i.select(u"notes"_s);
    // Read while the family is listed; after "ouvrirSelection" the rows are those inside notes.
    const QString notes = e_path(i, u"notes"_s);

    i.e.click(i.e.named(u"gesteReveler"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 2000));
    // Exactly one call with one address, written as a fully encoded file URL, which is the form
    // the file manager is given instead of a plain path.
    EXPECT_EQ(fileManager.shown, QList<QStringList>{{QUrl::fromLocalFile(notes).toString(QUrl::FullyEncoded)}});
    EXPECT_TRUE(opened.isEmpty()) << "the file manager shows it: nothing is opened";
    EXPECT_EQ(i.e.state().levelName(), u"Vos autres dossiers"_s) << "revealing changes nothing here";

    // Its help shows under the pointer, and goes with the click: the panel that opens is not left under it.
    QQuickItem* assistant = i.e.named(u"gesteAssistant"_s);
    QObject* tip = find(assistant, u"aideTip"_s);
    ASSERT_NE(tip, nullptr);
    QTest::mouseMove(i.e.window, centreOf(assistant));
    // The help appears after a delay under a resting pointer, hence the longer limit. It has to be
    // visible first, or its absence after the click would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->property("visible").toBool(); }, 5000));
    i.e.click(assistant);
    ASSERT_TRUE(runUntil([&] { return !asked.isEmpty(); }));
    EXPECT_TRUE(asked[0].startsWith(u"Dans mon ordinateur, j'examine « notes »"_s));
    EXPECT_FALSE(tip->property("visible").toBool());

    i.e.click(i.e.named(u"gesteMenage"_s));
    ASSERT_TRUE(i.e.state().cleaning());
    EXPECT_EQ(i.e.state().cleaning()->path, notes);
    EXPECT_TRUE(i.x->cleaningOpen());
    i.e.key(Qt::Key_Escape);
    EXPECT_FALSE(i.x->cleaningOpen());

    i.e.click(i.e.named(u"ouvrirSelection"_s));
    ASSERT_TRUE(runUntil([&] { return !i.e.state().isReading(); }));
    EXPECT_EQ(i.e.state().levelName(), u"notes"_s);
    expectNoWarnings(i.e.qml);
}

}  // namespace

namespace {

TEST(StorageCompleteView, LevelInspectorAndSelectionCard)
{
    for (bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        Explorer e;
        const fs::path app = e.home.home() / "projets" / "app";
        // Four recoverable folders of clearly different sizes. The inspector lists the three
        // heaviest, and 4 - 3 leaves "et 1 autre".
        file(app / "node_modules" / "lib.js", 30'000);
        file(app / "build" / "out.o", 20'000);
        file(app / "dist" / "a.js", 10'000);
        file(app / "target" / "t.o", 5'000);
        e.open(isDark);
        e.probe();
        V5StorageExplorer* x = explorerOf(e);
        const std::string appearance = isDark ? "-dark" : "-light";

        // The disk: where to start, no folder to show.
        EXPECT_TRUE(e.named(u"inspecteurDuNiveau"_s)->isVisible());
        EXPECT_EQ(e.named(u"niveauTitre"_s)->property("text").toString(), u"Ouvrez une famille"_s);
        // The disk is a collection of families and has no folder of its own, so there is nothing
        // to reveal and nothing to clean up.
        EXPECT_FALSE(e.named(u"voirCeDossier"_s)->isVisible());
        EXPECT_FALSE(e.named(u"boutonDuNiveau"_s)->isVisible());
        EXPECT_TRUE(e.named(u"piedDeLInspecteur"_s)->isVisible());
        e.shoot("inspector-level-disk" + appearance);

        // A family, then a folder without recoverable entries.
        e.state().entrerFamille("home-other");
        e.settle();
        EXPECT_EQ(e.named(u"niveauTitre"_s)->property("text").toString(), u"Choisissez une ligne"_s);
        EXPECT_TRUE(e.named(u"voirCeDossier"_s)->isVisible());
        e.shoot("inspector-level-family" + appearance);
        e.openFolder(u"notes"_s);
        EXPECT_EQ(e.named(u"niveauTitre"_s)->property("text").toString(), u"Choisissez une ligne"_s);
        e.shoot("inspector-level-folder-none" + appearance);

        // A folder with four recoverable entries: the three heaviest and one more, and the clean-up button.
        e.state().remonter();
        e.settle();
        e.openFolder(u"projets"_s);
        e.openFolder(u"app"_s);
        EXPECT_TRUE(e.named(u"niveauTitre"_s)->property("text").toString().endsWith(u" se reprennent tout seuls"_s));
        EXPECT_EQ(e.named(u"niveauEtAutres"_s)->property("text").toString(), u"et 1 autre"_s);
        EXPECT_EQ(x->niveauListe().size(), 3);
        EXPECT_EQ(e.named(u"boutonDuNiveau"_s)->property("text").toString(), u"Faire le ménage…"_s);
        e.shoot("inspector-level-folder" + appearance);

        // "Faire le ménage…" opens the clean-up sheet on the open folder.
        e.click(e.named(u"boutonDuNiveau"_s));
        ASSERT_TRUE(x->cleaningOpen());
        // The sheet starts from the open folder even though nothing is selected.
        EXPECT_EQ(x->cleanupSheet()->root().name, u"app"_s);
        e.key(Qt::Key_Escape);
        EXPECT_FALSE(x->cleaningOpen());

        // A selection: its inspector, the preview under it at the room left, the footer at the bottom.
        e.click(e.shown(u"README"_s));
        ASSERT_TRUE(e.state().selection());
        e.settle();
        EXPECT_FALSE(e.named(u"inspecteurDuNiveau"_s)->isVisible());
        QQuickItem* contenu = e.named(u"inspecteurContenu"_s);
        // The state keeps a height that its own calculations use. It has to follow the height
        // really laid out, or the preview below would be sized for another panel.
        EXPECT_EQ(e.state().hauteurSelection(), contenu->height());
        QQuickItem* apercu = e.named(u"grandApercu"_s);
        ASSERT_TRUE(apercu);
        // The preview gets what the selection's card leaves of the panel, by the same function as
        // the view's, so the check holds for any height of the card.
        EXPECT_EQ(apercu->property("hauteur").toDouble(),
                  V5ExplorerInspecteur::placeLibre(e.named(u"carteSelection"_s)->height(), contenu->height()));
        QQuickItem* pied = e.named(u"piedDeLInspecteur"_s);
        QQuickItem* card = e.named(u"inspecteur"_s);
        // Compared in scene coordinates because the footer and the panel have different parents.
        // One unit is allowed for rounding.
        EXPECT_LE(pied->mapToScene(QPointF(0, pied->height())).y(),
                  card->mapToScene(QPointF(0, card->height())).y() + 1);
        e.shoot("inspector-selection" + appearance);
        expectNoWarnings(e.qml);
    }
}

TEST(StorageCompleteView, TheLevelInspectorTicksTheRecoverableEntriesOfAFamily)
{
    Explorer e;
    // Clears the hidden folders so that nothing in them adds entries to the family. Of its rows,
    // build and venv are then the recoverable ones.
    for (const char* folder : {".config", ".cache", ".local"}) fs::remove_all(e.home.home() / folder);
    file(e.home.home() / "build" / "a.o", 4'000);
    file(e.home.home() / "venv" / "b.py", 4'000);
    e.open(false);
    e.probe();
    e.state().entrerFamille("home-other");
    e.settle();
    EXPECT_EQ(e.named(u"boutonDuNiveau"_s)->property("text").toString(), u"Cocher les 2 éléments récupérables"_s);
    EXPECT_FALSE(e.named(u"barreDeSelection"_s)->isVisible());
    // At the family level the button ticks the entries, where inside a folder it opens the
    // clean-up sheet: a family gathers several folders and gives the sheet no single one to start
    // from.
    e.click(e.named(u"boutonDuNiveau"_s));
    EXPECT_EQ(e.state().coches().size(), 2u);
    EXPECT_TRUE(e.named(u"barreDeSelection"_s)->isVisible());
    expectNoWarnings(e.qml);
}

TEST(StorageCompleteView, TheLevelInspectorShowsItsFolderInTheFileManager)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    FakeFileManager fileManager;
    ASSERT_TRUE(fileManager.serveOn(bus.connect(u"manager"_s)));
    FileReveal reveal(bus.connect(u"revealer"_s), [](const QUrl&) { return true; });

    Explorer e;
    e.open(false);
    e.probe();
    explorerOf(e)->setReveal([&reveal](const QString& path) { reveal.reveal(path); });
    e.state().entrerFamille("home-other");
    e.settle();
    e.openFolder(u"notes"_s);
    const QString notes = QString::fromStdString((e.home.home() / "notes").string());
    e.click(e.named(u"voirCeDossier"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 2000));
    // The address is that of the open level. Nothing is selected, and the reveal must neither
    // select something nor leave the folder.
    EXPECT_EQ(fileManager.shown, QList<QStringList>{{QUrl::fromLocalFile(notes).toString(QUrl::FullyEncoded)}});
    EXPECT_EQ(e.state().levelName(), u"notes"_s);
    EXPECT_FALSE(e.state().selection());
    expectNoWarnings(e.qml);
}

}  // namespace
