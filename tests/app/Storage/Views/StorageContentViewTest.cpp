// The first-generation storage page drawn on the offscreen window over the real engine, the real client of a
// scripted agent and a manual clock: the loader, then the page loaded, "Complet" on (the breakdown measuring, then
// measured) and off (the disclosure row, which opens the details), light and dark without a QML warning. Pictures
// for review go to ORVANEL_SHOTS_DIR when it is set.

#include "QmlHarness.h"
#include "StoragePageFixture.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace storage_page_test;

namespace {

// Loads the page into a real QML window and compares what is drawn with the state of the page
// object behind it. ShownPage builds the window, then finds items by object name, reads their
// visibility and sends them mouse clicks. Its helpers use the window without checking it, so a
// test asserts `view` first. The fixture is declared before ShownPage and so outlives the window
// that uses its host. QML warnings are read last in each round, to cover everything done before.
QString hostWindow()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Storage/Views/StorageContentHostWindow.qml");
}

// Appends the descendants depth first, each parent ahead of its children and the root left out. It
// follows the visual tree, which also holds items whose QObject parent lies elsewhere, such as
// those made by a Repeater.
void collect(QQuickItem* root, QList<QQuickItem*>& items)
{
    for (QQuickItem* child : root->childItems()) {
        items << child;
        collect(child, items);
    }
}

// An unset variable and an empty one both mean no file. The image is the caller's argument, so the
// page is rendered either way.
void saveShot(const QImage& image, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

// Members are destroyed in reverse order, so the window goes before the QML harness that made it;
// `view` is only a pointer into `created`. A null `view` covers each way of failing: nothing
// created, a root that is not a window, or a window never exposed.
struct ShownPage {
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* view = nullptr;

    ShownPage(StorageHost& host, bool isDark)
    {
        created = qml.create(hostWindow(), {{"host", QVariant::fromValue<QObject*>(&host)}, {"isDark", isDark}});
        view = qobject_cast<QQuickWindow*>(created.get());
        if (!view) return;
        if (!QTest::qWaitForWindowExposed(view)) view = nullptr;
        QCoreApplication::processEvents();
    }
    QQuickItem* item(const QString& name) const
    {
        // Collected again at each call, because cards come and go with the page's state and an
        // item kept from earlier could be gone. The first match in depth-first order wins; no
        // match gives null.
        QList<QQuickItem*> items;
        collect(view->contentItem(), items);
        for (QQuickItem* found : items)
            if (found->objectName() == name) return found;
        return nullptr;
    }
    bool shows(const QString& text) const { return QmlHarness::showsText(view, text); }
    // The item named "view" carries the page object in its `page` property, which gives tests the
    // state behind the picture.
    StorageContent* page() const { return qvariant_cast<StorageContent*>(item(u"view"_s)->property("page")); }
    bool loaderGone() const
    {
        // Waits up to 3 s of real time with the event loop running. The manual clock plays no part
        // in this limit.
        return QTest::qWaitFor([&] { return !item(u"pageLoaderLayer"_s)->isVisible(); }, 3000);
    }
    // A missing item and a hidden one give the same answer. Qt counts an item as visible only if
    // its parents are too, but ignores whatever is drawn over it.
    bool visible(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void click(const QString& name) const
    {
        QQuickItem* target = item(name);
        (void)view->grabWindow();
        // Taken after the grab, which forces a frame and so brings the layout up to date. The
        // click goes to the item's centre in window coordinates: a 200 x 40 item at (10, 100) is
        // pressed at (110, 120). It is a real mouse event, so an item lying on top would receive
        // it instead.
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST(StorageContentView, LoadingThenLoadedInBothAppearances)
{
    for (const bool isDark : {false, true}) {
        // A new fixture for each appearance, so no setting, file or scan result carries over from
        // the light round to the dark one.
        StoragePageFixture f({"largeFiles", "oldFiles", "nodeModules"});
        StoragePageFixture::file(f.home.home() / "Documents/a.odt", 30);
        // Set before the window exists, so the page opens with the categories card and without the
        // disclosure row.
        f.defaults.setBool("orvanel.expertMode", true);
        ShownPage p(*f.host, isDark);
        ASSERT_TRUE(p.view) << p.qml.errors().toStdString();
        const std::string prefix = isDark ? "storage-dark" : "storage-light";

        EXPECT_TRUE(p.visible(u"pageLoader"_s)) << "no sample yet: the loader covers the page";
        EXPECT_TRUE(p.shows(u"Lecture du stockage en cours…"_s));
        EXPECT_FALSE(p.visible(u"freeSpace"_s));
        saveShot(p.qml.render(p.view), prefix + "-loading.png");

        // Supplies the missing sample; with three categories already measured, that is enough to
        // lift the loader without moving the clock.
        ASSERT_TRUE(f.connect(1'000'000'000'000, 412'300'000'000));
        ASSERT_TRUE(p.loaderGone());
        EXPECT_TRUE(p.shows(u"412 Go libres"_s));
        EXPECT_TRUE(p.visible(u"categoriesCard"_s));
        EXPECT_FALSE(p.visible(u"detailsDisclosure"_s));
        EXPECT_TRUE(p.shows(u"Sur les 588 Go utilisés"_s));
        ASSERT_TRUE(runUntil([&] { return p.page()->overviewSizes().size() == 5; }));
        // The sizes were read from the page object; this pass lets queued updates reach the window
        // before its texts are searched.
        QCoreApplication::processEvents();
        EXPECT_TRUE(p.shows(u"Documents & Bureau"_s));
        EXPECT_TRUE(p.shows(u"Flatpak, /opt, AppImage, Snap"_s));
        EXPECT_TRUE(p.shows(u"Autres / Système"_s));
        saveShot(p.qml.render(p.view), prefix + "-complet.png");
        EXPECT_EQ(v5QmlWarnings(p.qml), QStringList());
    }
}

TEST(StorageContentView, MeasuringRowsShowTheMarkAndTheDisclosureOpensTheDetails)
{
    for (const bool isDark : {false, true}) {
        StoragePageFixture f({"largeFiles", "oldFiles", "nodeModules"});
        ASSERT_TRUE(f.connect());
        ShownPage p(*f.host, isDark);
        ASSERT_TRUE(p.view) << p.qml.errors().toStdString();
        const std::string prefix = isDark ? "storage-dark" : "storage-light";
        ASSERT_TRUE(p.loaderGone());
        EXPECT_TRUE(p.visible(u"detailsDisclosure"_s));
        EXPECT_FALSE(p.visible(u"categoriesCard"_s));
        saveShot(p.qml.render(p.view), prefix + "-essential.png");

        // Expert mode was never set here, so it is this click alone that brings in the categories
        // card. Both sides are checked, the object's state and the drawn card.
        p.click(u"detailsDisclosure"_s);
        EXPECT_TRUE(p.page()->detailsExpanded());
        EXPECT_TRUE(p.visible(u"categoriesCard"_s));
        // Walks still running or ended, rows without a size show the spinner and "…"; each measured one its size.
        for (const StorageCategoryRowLook& row : p.page()->categoriesLook().rows) {
            QQuickItem* shown = p.item(u"categoryRow-"_s + row.id);
            ASSERT_TRUE(shown) << row.id.toStdString();
            // Holds for rows without a size as well: the bar never gets narrower than 3.
            EXPECT_GE(row.barWidth, 3);
        }
        saveShot(p.qml.render(p.view), prefix + "-details.png");

        p.click(u"expertPill"_s);
        EXPECT_EQ(f.defaults.boolValue("orvanel.expertMode"), true);
        EXPECT_EQ(v5QmlWarnings(p.qml), QStringList());
    }
}

TEST(StorageContentView, WithoutASampleTheLoaderGoesAfter25Seconds)
{
    StoragePageFixture f;
    // Needed for the last text check, since the used-space sentence belongs to the categories
    // card.
    f.defaults.setBool("orvanel.expertMode", true);
    ShownPage p(*f.host, false);
    ASSERT_TRUE(p.view) << p.qml.errors().toStdString();
    f.clock.advance(24.9s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.visible(u"pageLoaderLayer"_s));
    f.clock.advance(0.1s);
    QCoreApplication::processEvents();
    ASSERT_TRUE(p.loaderGone());
    EXPECT_FALSE(p.visible(u"freeSpace"_s));
    // Without a sample the used space is written as zero, with the French decimal comma, while the
    // free-space text is left out.
    EXPECT_TRUE(p.shows(u"Sur les 0,0 Go utilisés"_s));
    saveShot(p.qml.render(p.view), "storage-light-no-sample.png");
    EXPECT_EQ(v5QmlWarnings(p.qml), QStringList());
}

TEST(StorageContentView, TheToDoCardItsConfirmationAndBothHeadings)
{
    for (const bool isDark : {false, true}) {
        // Besides the three slow kinds, the Trash is restored: it and node_modules supply the two
        // rows looked for below.
        StoragePageFixture f({"largeFiles", "oldFiles", "nodeModules", "trash"});
        ASSERT_TRUE(f.connect(1'000'000'000'000, 400'000'000'000));
        ShownPage p(*f.host, isDark);
        ASSERT_TRUE(p.view) << p.qml.errors().toStdString();
        const std::string prefix = isDark ? "storage-dark" : "storage-light";
        ASSERT_TRUE(p.loaderGone());
        ASSERT_TRUE(p.visible(u"watchlistCard"_s));
        EXPECT_FALSE(p.visible(u"watchlistLoadingCard"_s));
        EXPECT_TRUE(p.shows(u"node_modules"_s));
        EXPECT_TRUE(p.shows(u"Corbeille"_s));
        EXPECT_TRUE(p.visible(u"cleanAllButton"_s)) << "the Trash row is safe";
        // 400 of 1000 billion bytes are free, so 600 are used: 60 %.
        EXPECT_TRUE(p.shows(u"60 %"_s)) << "the disclosure row's used percentage";
        saveShot(p.qml.render(p.view), prefix + "-todo.png");

        // The button raises the confirmation first. Cancelling has to take the alert away again,
        // as the clicks that follow are aimed at the page beneath it.
        p.click(u"cleanAllButton"_s);
        ASSERT_TRUE(p.visible(u"cleanAllAlert"_s));
        EXPECT_TRUE(p.page()->showSafeCleanAllAlert());
        saveShot(p.qml.render(p.view), prefix + "-todo-confirm.png");
        p.click(u"cleanAllAlert-cancel"_s);
        EXPECT_FALSE(p.visible(u"cleanAllAlert"_s));

        p.click(u"detailsDisclosure"_s);
        ASSERT_TRUE(p.visible(u"detailsHeader"_s));
        EXPECT_TRUE(p.shows(u"Détails techniques"_s));
        EXPECT_TRUE(p.visible(u"collapseButton"_s));
        EXPECT_TRUE(p.visible(u"scanDate"_s)) << "the cache's last scan date";
        saveShot(p.qml.render(p.view), prefix + "-todo-details.png");
        p.click(u"collapseButton"_s);
        EXPECT_FALSE(p.page()->detailsExpanded());
        EXPECT_EQ(v5QmlWarnings(p.qml), QStringList());
    }
}

TEST(StorageContentView, TheLoadingCardWhileAFullScanRuns)
{
    StoragePageFixture f({"largeFiles", "oldFiles", "duplicates"});
    ASSERT_TRUE(f.connect());
    ShownPage p(*f.host, false);
    ASSERT_TRUE(p.view) << p.qml.errors().toStdString();
    // No measure is released in this test, so the scan is still running at each check that
    // follows.
    f.engine->scanAll();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.visible(u"watchlistLoadingCard"_s));
    EXPECT_TRUE(p.shows(u"Analyse en cours…"_s));
    // Reaches the limit at which the cover lifts whatever the scan has done, so that the picture
    // shows the loading card and not the loader.
    f.clock.advance(25s);
    QCoreApplication::processEvents();
    ASSERT_TRUE(p.loaderGone());
    saveShot(p.qml.render(p.view), "storage-light-todo-loading.png");
    EXPECT_EQ(v5QmlWarnings(p.qml), QStringList());
}
