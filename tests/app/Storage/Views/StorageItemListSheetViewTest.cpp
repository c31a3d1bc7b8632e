// The item list sheet drawn on the offscreen window, light and dark without a QML warning: the regular list with
// space toggling the preview, a deletion through the confirmation, the empty panel and the duplicate groups, and
// the reveals offered only where the desktop shows files.

#include "DesktopReveals.h"
#include "Design/OrvanelFormat.h"
#include "QmlHarness.h"
#include "StorageItemListSheet.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The path is joined at compile time, so the macro has to expand to a plain string literal. The
// QML is then read from the source tree through a file URL.
QString hostWindow()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Storage/Views/StorageItemListSheetHost.qml");
}

// Walks the visual tree depth first: a child is appended before its own descendants, and root
// itself is left out. The list is appended to, not cleared, so callers pass an empty one.
void collect(QQuickItem* root, QList<QQuickItem*>& items)
{
    for (QQuickItem* child : root->childItems()) {
        items << child;
        collect(child, items);
    }
}

// Writes nothing unless ORVANEL_SHOTS_DIR is set and not empty, so an ordinary run leaves no
// pictures behind.
void saveShot(const QImage& image, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

StorageItem item(const std::string& path, std::int64_t size, bool folder = false)
{
    return StorageItem{.url = path, .sizeBytes = size, .isDirectory = folder};
}

// Members are destroyed in reverse order, which takes the window down before the sheet it is bound
// to, and the QML harness last. The removal callback captures this, so the object has to stay
// where it was built. A null view means the window did not load or was not exposed; tests assert
// on it first because the lookups below dereference it.
struct ShownSheet {
    QmlHarness qml;
    std::unique_ptr<StorageItemListSheet> sheet;
    std::unique_ptr<QObject> created;
    QQuickWindow* view = nullptr;
    std::vector<std::filesystem::path> removed;

    ShownSheet(StorageCategory category, bool isDark)
    {
        sheet = std::make_unique<StorageItemListSheet>(StorageItemListSheet::Setup{
            .category = std::move(category),
            .remove =
                [this](const StorageItem& entry) {
                    // Stands in for the real removal: it records the path, touches no file and
                    // reports a full success, with something removed and no leftovers. That is why
                    // the paths used in these tests need not exist.
                    removed.push_back(entry.url);
                    return StorageItemList::Removal{.refused = false, .outcome = {.removedAny = true}};
                },
        });
        created = qml.create(hostWindow(), {{"sheet", QVariant::fromValue<QObject*>(sheet.get())}, {"isDark", isDark}});
        view = qobject_cast<QQuickWindow*>(created.get());
        if (!view) return;
        // A window that is not exposed within the wait is treated like one that failed to load,
        // since clicks and screenshots need a shown window.
        if (!QTest::qWaitForWindowExposed(view)) view = nullptr;
        QCoreApplication::processEvents();
    }
    // Returns the first match in depth-first order, or null when no item has that name. Null
    // proves that the item does not exist, which visible() alone cannot tell.
    QQuickItem* item(const QString& name) const
    {
        QList<QQuickItem*> items;
        collect(view->contentItem(), items);
        for (QQuickItem* found : items)
            if (found->objectName() == name) return found;
        return nullptr;
    }
    // False both for an absent item and for one hidden by itself or through a parent. A test that
    // needs to tell these apart calls item() first.
    bool visible(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    bool shows(const QString& text) const { return QmlHarness::showsText(view, text); }
    // Clicks the centre of the item, in scene coordinates. The assertion leaves only this helper
    // when the name is not found; the calling test goes on.
    void click(const QString& name) const
    {
        QQuickItem* target = item(name);
        ASSERT_TRUE(target) << name.toStdString();
        (void)view->grabWindow();
        // The frame grabbed just before brings pending layout up to date, so the position is that
        // of the item as drawn. After a dialog opens or a row goes, an older geometry could send
        // the click elsewhere.
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
};

StorageCategory category(StorageCategoryKind kind, std::vector<StorageItem> items)
{
    StorageCategory made = StorageCategory::fresh(kind);
    made.items = std::move(items);
    return made;
}

}  // namespace

TEST(StorageItemListSheetView, SpaceTogglesThePreviewAndADeletionGoesThroughTheConfirmation)
{
    // Each theme gets a new sheet and window, so the deletion made in the first pass does not
    // carry over to the second.
    for (const bool isDark : {false, true}) {
        ShownSheet s(category(StorageCategoryKind::largeFiles,
                              {item("/h/Images/disque.iso", 4'000'000'000),
                               item("/h/Documents/rapport.pdf", 300'000'000), item("/h/Archives", 200'000'000, true)}),
                     isDark);
        ASSERT_TRUE(s.view) << s.qml.errors().toStdString();
        const std::string prefix = isDark ? "itemlist-dark" : "itemlist-light";
        EXPECT_TRUE(s.shows(u"Fichiers volumineux"_s) || s.shows(displayName(StorageCategoryKind::largeFiles)));
        EXPECT_TRUE(s.visible(u"itemListSortPicker"_s));
        EXPECT_TRUE(s.visible(u"itemListFooter"_s));
        EXPECT_FALSE(s.visible(u"itemListWarning"_s));
        saveShot(s.qml.render(s.view), prefix + "-list.png");

        // Space acts on the selected row, so the row is clicked first. The same key then closes
        // the preview it opened.
        s.click(u"itemRow-disque.iso"_s);
        QTest::keyClick(s.view, Qt::Key_Space);
        EXPECT_TRUE(s.visible(u"itemPreview"_s));
        EXPECT_EQ(s.sheet->previewName(), u"disque.iso"_s);
        saveShot(s.qml.render(s.view), prefix + "-preview.png");
        QTest::keyClick(s.view, Qt::Key_Space);
        EXPECT_FALSE(s.visible(u"itemPreview"_s));

        s.click(u"delete-rapport.pdf"_s);
        ASSERT_TRUE(s.visible(u"deleteAlert"_s));
        EXPECT_TRUE(s.shows(u"Supprimer définitivement ?"_s));
        saveShot(s.qml.render(s.view), prefix + "-confirm.png");
        // Cancelling has to leave the recorded list empty, which shows that the callback waits for
        // the confirmation and is not run by the row's button.
        s.click(u"deleteAlert-cancel"_s);
        EXPECT_FALSE(s.visible(u"deleteAlert"_s));
        EXPECT_TRUE(s.removed.empty());

        s.click(u"delete-rapport.pdf"_s);
        s.click(u"deleteAlert-confirm"_s);
        EXPECT_EQ(s.removed, std::vector<std::filesystem::path>{"/h/Documents/rapport.pdf"});
        // Checked against null rather than visibility: the row must be taken out of the list, not
        // merely hidden. The warning, absent at the start, appears with this first deletion.
        EXPECT_EQ(s.item(u"itemRow-rapport.pdf"_s), nullptr);
        EXPECT_TRUE(s.visible(u"itemListWarning"_s));
        saveShot(s.qml.render(s.view), prefix + "-deleted.png");
        // Read at the end of the pass, so that it covers the preview, both dialogs and the removal
        // of the row as well as the loading.
        EXPECT_EQ(v5QmlWarnings(s.qml), QStringList());
    }
}

TEST(StorageItemListSheetView, TheEmptyPanelAndTheDuplicateGroups)
{
    for (const bool isDark : {false, true}) {
        const std::string prefix = isDark ? "itemlist-dark" : "itemlist-light";
        {
            ShownSheet s(category(StorageCategoryKind::downloads, {}), isDark);
            ASSERT_TRUE(s.view) << s.qml.errors().toStdString();
            EXPECT_TRUE(s.visible(u"itemListEmpty"_s));
            EXPECT_FALSE(s.visible(u"itemListSortPicker"_s));
            EXPECT_FALSE(s.visible(u"itemListFooter"_s));
            EXPECT_TRUE(s.shows(OrvanelFormat::bytes(0)));
            saveShot(s.qml.render(s.view), prefix + "-empty.png");
            EXPECT_EQ(v5QmlWarnings(s.qml), QStringList());
        }
        {
            // The category has an item but no group. The panel must follow the groups alone, so it
            // still says there are no duplicates.
            StorageCategory dups = category(StorageCategoryKind::duplicates, {item("/h/b/copie.jpg", 1'000'000)});
            ShownSheet none(dups, isDark);
            ASSERT_TRUE(none.view);
            EXPECT_TRUE(none.visible(u"noDuplicates"_s)) << "items but no groups";
            // The sheet above received its own copy, so the same category can be filled in and
            // used again. One group of four gives the "4 copies identiques" heading, with one
            // original and three duplicates.
            dups.duplicateGroups = {{item("/h/a/photo.jpg", 1'000'000), item("/h/b/photo.jpg", 1'000'000),
                                     item("/h/c/photo.jpg", 1'000'000), item("/h/d/photo.jpg", 1'000'000)}};
            ShownSheet s(dups, isDark);
            ASSERT_TRUE(s.view);
            EXPECT_TRUE(s.visible(u"duplicatesBody"_s));
            EXPECT_FALSE(s.visible(u"itemListSortPicker"_s));
            EXPECT_TRUE(s.shows(u"4 copies identiques"_s));
            EXPECT_TRUE(s.shows(u"Original"_s));
            EXPECT_TRUE(s.shows(u"Doublon"_s));
            saveShot(s.qml.render(s.view), prefix + "-duplicates.png");
            EXPECT_EQ(v5QmlWarnings(s.qml), QStringList());
        }
    }
}

// Each row's and each copy's "Révéler" is offered only where something on the desktop shows files; deleting stays.
TEST(StorageItemListSheetView, RevealsAreOfferedOnlyWhereTheDesktopShowsFiles)
{
    for (const DesktopReveals::Desktop& desktop : DesktopReveals::kDesktops) {
        SCOPED_TRACE(desktop.name);
        // Declared before the sheets, so it is in place when they are built and outlives them
        // within the pass.
        DesktopReveals::Offered offer(desktop);
        ASSERT_TRUE(offer.isReady());
        {
            ShownSheet s(category(StorageCategoryKind::largeFiles, {item("/h/Images/disque.iso", 4'000'000'000)}),
                         false);
            ASSERT_TRUE(s.view) << s.qml.errors().toStdString();
            // Existence is asserted before visibility; otherwise a renamed button would pass as
            // correctly hidden on the desktops that offer no reveal.
            ASSERT_TRUE(s.item(u"reveal-disque.iso"_s));
            EXPECT_EQ(s.visible(u"reveal-disque.iso"_s), desktop.offered);
            EXPECT_TRUE(s.visible(u"delete-disque.iso"_s));
        }
        StorageCategory dups = category(StorageCategoryKind::duplicates, {item("/h/b/photo.jpg", 1'000'000)});
        dups.duplicateGroups = {{item("/h/a/photo.jpg", 1'000'000), item("/h/b/photo.jpg", 1'000'000)}};
        ShownSheet s(dups, false);
        ASSERT_TRUE(s.view) << s.qml.errors().toStdString();
        // Copies are looked up by full path, unlike the rows of the regular list: both files here
        // are called photo.jpg, so the file name would not tell them apart.
        ASSERT_TRUE(s.item(u"reveal-/h/b/photo.jpg"_s));
        EXPECT_EQ(s.visible(u"reveal-/h/b/photo.jpg"_s), desktop.offered);
        EXPECT_EQ(v5QmlWarnings(s.qml), QStringList());
    }
}
