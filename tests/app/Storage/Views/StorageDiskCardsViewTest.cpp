// The first-generation storage page's narrative, disk and deep scans cards on the offscreen window, over the real
// engine stepped by the test, the real client of a scripted agent and a manual clock: both top cards without and
// with a sample, a legend wrapped on a narrow page, every row state, "Analyser", "Voir liste" and the error's
// tooltip, light and dark without a QML warning. Pictures for review go to ORVANEL_SHOTS_DIR when it is set.

#include "QmlHarness.h"
#include "StoragePageFixture.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace storage_page_test;
using K = StorageCategoryKind;

namespace {

// Walks the visual children depth first and returns the first match, or null. The root itself is
// not compared. Names used once per row are therefore found in the first row only, unless the
// search starts from the wanted row.
QQuickItem* find(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) return child;
        if (QQuickItem* found = find(child, name)) return found;
    }
    return nullptr;
}

// Does nothing when the variable is unset or empty, so an ordinary run writes no files.
void saveShot(const QImage& image, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

// The page in its window, with what the tests ask of it. The members are destroyed in reverse
// order, so the window goes before the harness that made it. The tests declare their fixture
// before the Page, so the host in turn outlives the window.
struct Page {
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    // Not owned here: it points at the object held by "created". Most methods use it without a
    // check, so each test first asserts that it is set.
    QQuickWindow* view = nullptr;

    Page(StorageHost& host, bool isDark)
    {
        created = qml.create(
            QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Storage/Views/StorageContentHostWindow.qml"),
            {{"host", QVariant::fromValue<QObject*>(&host)}, {"isDark", isDark}});
        view = qobject_cast<QQuickWindow*>(created.get());
        // A window that never gets exposed is treated like a page that failed to load. Only the
        // pointer is cleared; "created" still holds the object.
        if (view && !QTest::qWaitForWindowExposed(view)) view = nullptr;
        QCoreApplication::processEvents();
    }
    QQuickItem* item(const QString& name) const { return find(view->contentItem(), name); }
    // `name` inside the deep-scan row of `kind`.
    QQuickItem* inRow(const QString& kind, const QString& name) const
    {
        // The rows share the names of their parts, such as "scanning" or "resultText", so the row
        // is found first and searched alone. Null means that either the row or the part is
        // missing.
        QQuickItem* row = item(u"deepScanRow-"_s + kind);
        return row ? find(row, name) : nullptr;
    }
    bool rowShows(const QString& kind, const QString& name) const
    {
        QQuickItem* found = inRow(kind, name);
        // A part that exists but is hidden counts as not shown, and so does one that was never
        // created.
        return found && found->isVisible();
    }
    bool shows(const QString& text) const { return QmlHarness::showsText(view, text); }
    // The column's cards glide to new places when one above grows or shows: true once each lies 8 below the last.
    bool cardsInPlace() const
    {
        const QQuickItem* previous = nullptr;
        for (const QQuickItem* card : item(u"cards"_s)->childItems()) {
            // Hidden cards are passed over, so the gap is taken between neighbours that are both
            // on show. The comparison is exact: during a glide the position is still between two
            // values, which gives false.
            if (!card->isVisible()) continue;
            if (previous && card->y() != previous->y() + previous->height() + 8) return false;
            previous = card;
        }
        return true;
    }
    StorageContent* page() const { return qvariant_cast<StorageContent*>(item(u"view"_s)->property("page")); }
    // Clicks the middle of an item with a real mouse event, so anything lying over it would catch
    // the click. The position is read only after the cards have stopped and a frame has been
    // rendered; read earlier, the press could land where the item no longer is.
    void click(QQuickItem* target) const
    {
        (void)settle([&] { return cardsInPlace(); });
        (void)view->grabWindow();
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // Handles Qt's events before each look at the condition. Bindings, animations and queued
    // signals move on only then, so a plain check would keep seeing the old state.
    bool settle(const std::function<bool()>& condition) const
    {
        return runUntil([&] {
            QCoreApplication::processEvents();
            return condition();
        });
    }
};

// An item with only a path and a size, which is what the deep-scan rows and the sheet are checked
// on; the other fields keep their defaults.
StorageItem file(const std::string& path, std::int64_t bytes)
{
    StorageItem i;
    i.url = path;
    i.sizeBytes = bytes;
    return i;
}

}  // namespace

// Shows the same page before and after its first sample. Each theme gets its own fixture, so the
// second round also starts without figures.
TEST(StorageDiskCardsView, BothTopCardsWithoutAndWithASample)
{
    for (const bool isDark : {false, true}) {
        StoragePageFixture f;
        Page p(*f.host, isDark);
        ASSERT_TRUE(p.view) << p.qml.errors().toStdString();
        const std::string prefix = isDark ? "storage-cards-dark" : "storage-cards-light";
        // No agent is connected yet, so the page has no sample to end its loading with. The time
        // passes on the fixture's clock and costs no real wait.
        f.clock.advance(25s);
        ASSERT_TRUE(p.settle([&] { return !p.item(u"pageLoaderLayer"_s)->isVisible(); }));

        EXPECT_TRUE(p.shows(u"Analyse du stockage en cours…"_s));
        EXPECT_TRUE(p.shows(u"Orvanel vérifie l'espace disponible sur ton disque."_s));
        EXPECT_EQ(p.item(u"diskLabel"_s)->property("text").toString(), u"SSD de l’ordinateur"_s);
        EXPECT_FALSE(p.item(u"diskHeaderFigures"_s)->isVisible());
        EXPECT_TRUE(p.shows(u"Utilisé · 0,0 Go (0 %)"_s));
        EXPECT_TRUE(p.shows(u"Libre · 0,0 Go"_s));
        // showsText compares whole texts: "Libre · 0,0 Go" is on show, yet "Libre" alone is not.
        EXPECT_FALSE(p.shows(u"Libre"_s)) << "no free item in the legend";
        saveShot(p.qml.render(p.view), prefix + "-no-sample.png");

        ASSERT_TRUE(f.connect(1'000'000'000'000, 575'000'000'000));
        // The sample reaches the page through the event loop, so the new title is awaited before
        // the other texts are read. With 57.5 % free the verdict is the calm one.
        ASSERT_TRUE(p.settle([&] { return p.shows(u"Ton stockage respire."_s); }));
        EXPECT_TRUE(p.shows(u"Utilisé · 425 Go (43 %)"_s));
        EXPECT_TRUE(p.shows(u"Libre · 575 Go"_s));
        EXPECT_TRUE(p.item(u"diskHeaderFigures"_s)->isVisible());
        EXPECT_TRUE(p.shows(u"425 Go / 1000 Go"_s));
        // Only the beginning is compared, since the sentences after it depend on what has been
        // measured by then.
        EXPECT_TRUE(p.item(u"narrativeBody"_s)
                        ->property("text")
                        .toString()
                        .startsWith(u"Il te reste 575 Go libres sur 1000 Go (43 % utilisés)."_s));
        EXPECT_TRUE(p.shows(u"Libre"_s));
        EXPECT_TRUE(p.shows(u"Autres / Système"_s)) << "nothing measured yet: the used space is the remainder";
        QQuickItem* other = p.item(u"segment-other"_s);
        ASSERT_TRUE(other);
        // 425 of 1000 Go is 0.425 of the bar. One unit of tolerance leaves room for rounding.
        EXPECT_NEAR(other->width(), p.item(u"diskBar"_s)->width() * 0.425, 1);
        saveShot(p.qml.render(p.view), prefix + "-sample.png");
        EXPECT_EQ(v5QmlWarnings(p.qml), QStringList());
    }
}

// Checks the wrapping on the real items, whose widths depend on the font, so it tests relations
// between them instead of fixed positions.
TEST(StorageDiskCardsView, ANarrowPageWrapsTheLegendFromTheLeftEdge)
{
    StoragePageFixture f({"largeFiles", "oldFiles", "nodeModules"});
    ASSERT_TRUE(f.connect(1'000'000'000'000, 400'000'000'000));
    StoragePageFixture::file(f.home.home() / "Documents/a.odt", 30);
    StoragePageFixture::file(f.home.home() / "Pictures/b.png", 20);
    Page p(*f.host, false);
    ASSERT_TRUE(p.view) << p.qml.errors().toStdString();
    p.view->setWidth(300);
    // The areas are measured one after another and each may add a legend item. All five sizes are
    // awaited, so that the legend no longer changes while it is read.
    ASSERT_TRUE(p.settle([&] { return p.page()->overviewSizes().size() == 5; }));
    ASSERT_TRUE(p.settle([&] { return p.item(u"legendItem-2"_s) != nullptr; }));
    QQuickItem* legend = p.item(u"diskLegend"_s);
    QList<QQuickItem*> items;
    // The items are numbered from 0 without a gap, so the first name not found ends the list.
    for (int i = 0; QQuickItem* found = p.item(u"legendItem-"_s + QString::number(i)); ++i) items << found;
    ASSERT_GE(items.size(), 3);
    double lineTop = 0, lineBottom = 0;
    int lines = 1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QQuickItem* it = items[i];
        // An item must end inside the legend. One wider than the legend is allowed to stick out,
        // but then only from x = 0.
        EXPECT_LE(it->x() + it->width(), std::max(legend->width(), it->width()));
        // A larger y than that of the current line means a new line. lineBottom is then still the
        // lowest edge of the lines above, so the new line must start exactly 4 below it.
        if (i > 0 && it->y() > lineTop) {
            ++lines;
            EXPECT_EQ(it->x(), 0) << "a line starts at the left edge";
            EXPECT_DOUBLE_EQ(it->y(), lineBottom + 4) << "lines 4 apart";
            lineTop = it->y();
        }
        lineBottom = std::max(lineBottom, it->y() + it->height());
    }
    EXPECT_GE(lines, 2);
    // The height ends at the last line's lowest edge: no line spacing is left under it.
    EXPECT_DOUBLE_EQ(legend->height(), lineBottom);
    ASSERT_TRUE(p.settle([&] { return p.cardsInPlace(); }));
    saveShot(p.qml.render(p.view), "storage-cards-light-narrow.png");
    EXPECT_EQ(v5QmlWarnings(p.qml), QStringList());
}

// Takes the three rows through their states on one page: empty, never scanned, scanning, result,
// error and unavailable. Later steps build on the earlier ones, so their order matters.
TEST(StorageDiskCardsView, DeepScanRowsFollowTheirCategories)
{
    for (const bool isDark : {false, true}) {
        StoragePageFixture f({"largeFiles", "oldFiles", "nodeModules"});
        ASSERT_TRUE(f.connect());
        // Set before the page is created, so the deep scans card is there from the start.
        f.defaults.setBool("orvanel.expertMode", true);
        Page p(*f.host, isDark);
        ASSERT_TRUE(p.view) << p.qml.errors().toStdString();
        const std::string prefix = isDark ? "storage-scans-dark" : "storage-scans-light";
        // With a sample already there the loading layer goes without any step of the clock.
        ASSERT_TRUE(p.settle([&] { return !p.item(u"pageLoaderLayer"_s)->isVisible(); }));
        ASSERT_TRUE(p.item(u"deepScanCard"_s)->isVisible());
        EXPECT_TRUE(p.shows(u"Éléments > 50 Mo dans ~/Downloads"_s)) << "the engine's download folder, home-relative";

        // Restored measured without items; never scanned; measured by the page's own fast scan, still running.
        EXPECT_TRUE(p.rowShows(u"largeFiles"_s, u"emptyText"_s));
        EXPECT_TRUE(p.rowShows(u"largeFiles"_s, u"rescanButton"_s));
        EXPECT_TRUE(p.rowShows(u"duplicates"_s, u"analyseButton"_s));
        EXPECT_TRUE(p.rowShows(u"downloads"_s, u"scanning"_s));
        EXPECT_FALSE(p.rowShows(u"downloads"_s, u"analyseButton"_s));
        saveShot(p.qml.render(p.view), prefix + "-idle-scanning.png");

        // The fake measure holds each scan until it is released, which is what keeps the row in
        // "scanning" above. The total is 70 MB, but the 10 MB file is under the row's limit of 50
        // MB, so the row counts 1 item of 60 Mo.
        f.measure->release(
            K::downloads,
            StorageScanResult{70'000'000, {file("/d/big.iso", 60'000'000), file("/d/small.pdf", 10'000'000)}});
        ASSERT_TRUE(p.settle([&] { return p.rowShows(u"downloads"_s, u"listButton"_s); }));
        EXPECT_EQ(p.inRow(u"downloads"_s, u"resultText"_s)->property("text").toString(), u"1 · 60 Mo"_s);

        p.click(p.inRow(u"duplicates"_s, u"analyseButton"_s));
        // The scan may start a turn of the event loop after the click reached the button.
        ASSERT_TRUE(p.settle([&] { return f.measure->started(K::duplicates) > 0; }));
        EXPECT_EQ(f.measure->started(K::duplicates), 1);
        ASSERT_TRUE(p.settle([&] { return p.rowShows(u"duplicates"_s, u"scanning"_s); }));
        // Releasing a text instead of a result makes the scan fail with that text as its reason.
        // The markup in it must come through as plain characters.
        f.measure->release(K::duplicates, QString(u"<b>Lecture</b> refusée"_s));
        ASSERT_TRUE(p.settle([&] { return p.rowShows(u"duplicates"_s, u"errorText"_s); }));
        EXPECT_FALSE(p.rowShows(u"duplicates"_s, u"analyseButton"_s)) << "no retry here";
        QQuickItem* tip = p.inRow(u"duplicates"_s, u"errorText"_s);
        // The tip and the hover object are looked up as QObject children; find() walks only the
        // visual items.
        QObject* tooltip = tip->findChild<QObject*>(u"errorTip"_s);
        ASSERT_TRUE(tooltip);
        // Pointed at from elsewhere until the tip shows (a move to where the pointer already is enters nothing),
        // wherever the card lies once the cards above have settled.
        QObject* hover = tip->findChild<QObject*>(u"errorHover"_s);
        ASSERT_TRUE(hover);
        ASSERT_TRUE(p.settle([&] {
            // The condition is tried many times, so the pointer is moved only while it is not over
            // the text. Moving it away each time would keep closing the tip.
            if (!hover->property("hovered").toBool() && p.cardsInPlace()) {
                QTest::mouseMove(p.view, QPoint(1, 1));
                QTest::mouseMove(p.view, tip->mapToScene(QPointF(tip->width() / 2, tip->height() / 2)).toPoint());
            }
            return tooltip->property("visible").toBool();
        }));
        EXPECT_EQ(tooltip->property("text").toString(), u"<b>Lecture</b> refusée"_s);
        saveShot(p.qml.render(p.view), prefix + "-result-error.png");

        // The rescan icon measures again; a category the scanner reports unavailable offers nothing.
        p.click(p.inRow(u"largeFiles"_s, u"rescanButton"_s));
        ASSERT_TRUE(p.settle([&] { return f.measure->started(K::largeFiles) > 0; }));
        EXPECT_EQ(f.measure->started(K::largeFiles), 1);
        // A size of -1 is how this scan result says "unavailable". It must not be shown as a size
        // or as an empty result.
        f.measure->release(K::largeFiles, StorageScanResult{-1, {}});
        ASSERT_TRUE(p.settle([&] { return p.rowShows(u"largeFiles"_s, u"unavailableText"_s); }));
        EXPECT_FALSE(p.rowShows(u"largeFiles"_s, u"rescanButton"_s));

        // "Voir liste": the sheet of the whole category, the small item included.
        p.click(p.inRow(u"downloads"_s, u"listButton"_s));
        // The sheet holds the category itself, not the row's selection, so small.pdf appears in it
        // although the row counted one item only.
        EXPECT_EQ(p.page()->listSheetKindName(), u"downloads"_s);
        ASSERT_TRUE(p.settle([&] { return p.shows(u"small.pdf"_s); }));
        EXPECT_TRUE(p.shows(u"big.iso"_s));
        saveShot(p.qml.render(p.view), prefix + "-sheet.png");
        EXPECT_EQ(v5QmlWarnings(p.qml), QStringList());
    }
}

// Calls the page directly, without a window. The first press starts a scan, the second asks for
// one more after it, and the third adds nothing to that. A name that is no kind is ignored.
TEST(StorageDiskCardsView, APressWhileScanningGivesOneMoreScan)
{
    StoragePageFixture f({"largeFiles", "oldFiles", "nodeModules"});
    ASSERT_TRUE(f.connect());
    auto page = f.page();
    page->scanDeep(u"duplicates"_s);
    page->scanDeep(u"duplicates"_s);
    page->scanDeep(u"duplicates"_s);
    page->scanDeep(u"not-a-kind"_s);
    // While the first scan is held, the further presses must not start another beside it.
    ASSERT_TRUE(runUntil([&] { return f.measure->started(K::duplicates) == 1; }));
    f.measure->release(K::duplicates, StorageScanResult{});
    // Only the end of the first scan lets the queued one start.
    ASSERT_TRUE(runUntil([&] { return f.measure->started(K::duplicates) == 2; }));
    f.measure->release(K::duplicates, StorageScanResult{});
    // The final state is awaited before counting again, so a third scan wrongly queued would have
    // had time to keep the category from settling.
    ASSERT_TRUE(runUntil([&] { return f.engine->category(K::duplicates).state.value() == ScanState::Case::done; }));
    EXPECT_EQ(f.measure->started(K::duplicates), 2) << "the queued press is run once";
}
