// The item list sheet's state without a window: order, icons, dates, the preview on the space key and the
// selection, the duplicate sections, the delete confirmation and the removal for good on a throw-away home.

#include "Design/OrvanelFormat.h"
#include "StorageItemList.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace StorageItemList;

namespace {
StorageItem item(const std::string& path, std::int64_t size = 0, std::optional<Date> date = {}, bool folder = false)
{
    return StorageItem{.url = path, .sizeBytes = size, .modifiedDate = date, .isDirectory = folder};
}

StorageCategory category(StorageCategoryKind kind, std::vector<StorageItem> items)
{
    StorageCategory result = StorageCategory::fresh(kind);
    result.items = std::move(items);
    return result;
}

std::vector<QString> names(const std::vector<StorageItem>& items)
{
    std::vector<QString> result;
    for (const auto& entry : items) result.push_back(fileName(entry));
    return result;
}

// Creates the parent folders too. The stream is a temporary that closes at the end of its
// statement, so the content is on file before the path is returned.
fs::path write(const fs::path& path, const std::string& text = "x")
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
}

// A fixed instant, passed to the date functions in place of the real time, keeps the relative
// dates the same on every run.
const Date now = Date::fromUnix(1'800'000'000);
// Hours may be fractional, and a negative value gives a date in the future: ago(-24) is one day
// after now.
Date ago(double hours) { return Date(now.secondsSinceReference() - hours * 3600); }
}  // namespace

TEST(StorageItemList, AnEmptyCategory)
{
    const State state(category(StorageCategoryKind::largeFiles, {}));
    EXPECT_EQ(state.localSize(), 0);
    EXPECT_TRUE(state.sortedLocalItems().empty());
    EXPECT_FALSE(state.showsSortPicker());
}

TEST(StorageItemList, SortOrdersAreStable)
{
    // The list mixes a tie on size (two entries of 5) with a tie on date (two undated entries), so
    // that each order has to fall back on the position in the list.
    const std::vector<StorageItem> items = {
        item("/d/sans-date-1", 5),
        item("/d/vieux", 5, ago(100)),
        item("/d/sans-date-2", 9),
        item("/d/neuf", 1, ago(1)),
    };
    // Most recent first: one hour old, then a hundred. Undated items come after the dated ones and
    // keep their list order.
    EXPECT_EQ(names(sorted(items, SortOrder::date)),
              (std::vector<QString>{"neuf", "vieux", "sans-date-1", "sans-date-2"}));
    // Largest first: 9, 5, 5, 1. The two items of size 5 stay as listed, although one has a date
    // and the other has none.
    EXPECT_EQ(names(sorted(items, SortOrder::size)),
              (std::vector<QString>{"sans-date-2", "sans-date-1", "vieux", "neuf"}));
}

TEST(StorageItemList, NamesCompareByScalarValuesAfterNfc)
{
    struct Case {
        QString before, after;
    };
    // Capitals sort before small letters, and digits are compared one at a time, so "file10"
    // precedes "file2" because 1 is below 2. The last pair separates scalar values from UTF-16
    // units: U+1F600 is stored with a leading surrogate D83D, which is below FF21 and would
    // reverse the order.
    const Case cases[] = {
        {"Zeta", "alpha"},
        {"file10", "file2"},
        {QString::fromUtf8("\xEF\xBC\xA1"), QString::fromUtf8("\xF0\x9F\x98\x80")},  // U+FF21 before U+1F600
    };
    for (const auto& [before, after] : cases) {
        EXPECT_TRUE(nameBefore(before, after)) << before.toStdString();
        EXPECT_FALSE(nameBefore(after, before)) << after.toStdString();
    }
    const QString composed = QString::fromUtf8("\xC3\xA9");     // é
    const QString decomposed = QString::fromUtf8("e\xCC\x81");  // e + combining acute
    // Both spellings normalise to U+00E9, so neither comes before the other. To the sort they are
    // the same name.
    EXPECT_FALSE(nameBefore(composed, decomposed));
    EXPECT_FALSE(nameBefore(decomposed, composed));
    // Equal names keep the list order.
    const std::vector<StorageItem> items = {item("/a/" + decomposed.toStdString(), 1),
                                            item("/b/" + composed.toStdString(), 2),
                                            item("/c/" + QString::fromUtf8("\xC3\xAA").toStdString(), 3)};  // ê
    // The two spellings of é tie and stay in list order; ê is U+00EA, one above U+00E9, and comes
    // last.
    const auto byName = sorted(items, SortOrder::name);
    EXPECT_EQ(byName[0].url, items[0].url);
    EXPECT_EQ(byName[1].url, items[1].url);
    EXPECT_EQ(byName[2].url, items[2].url);
}

TEST(StorageItemList, PickerDeletionAndDateColumnByCategory)
{
    // One item is enough to show the picker for downloads but not for duplicates, which are
    // presented in groups.
    EXPECT_FALSE(State(category(StorageCategoryKind::duplicates, {item("/a", 1)})).showsSortPicker());
    EXPECT_TRUE(State(category(StorageCategoryKind::downloads, {item("/a", 1)})).showsSortPicker());
    EXPECT_TRUE(isDeletable(StorageCategoryKind::downloads));
    EXPECT_TRUE(isDeletable(StorageCategoryKind::largeFiles));
    EXPECT_FALSE(isDeletable(StorageCategoryKind::duplicates));
    // The date column needs both the downloads category and a known date. The next two checks take
    // away one of these at a time and expect no text at all.
    EXPECT_EQ(dateColumn(StorageCategoryKind::downloads, item("/a", 1, ago(1)), now), QString("aujourd'hui"));
    EXPECT_EQ(dateColumn(StorageCategoryKind::downloads, item("/a", 1), now), std::nullopt);
    EXPECT_EQ(dateColumn(StorageCategoryKind::largeFiles, item("/a", 1, ago(1)), now), std::nullopt);
}

TEST(StorageItemList, RelativeDates)
{
    struct Case {
        double hours;
        const char* text;
    };
    // The expected texts fit whole units rounded down: 47 hours hold one day, 59 days one month of
    // 30, 364 days twelve such months, and 729 days one year of 365 while 730 hold two. Dates in
    // the future, such as a file stamped by a clock running ahead, read as today.
    const Case cases[] = {
        {23, "aujourd'hui"},          {47, "hier"},
        {29 * 24, "il y a 29 j"},     {59 * 24, "il y a 1 mois"},
        {364 * 24, "il y a 12 mois"}, {729 * 24, "il y a 1 an"},
        {730 * 24, "il y a 2 ans"},   {-24, "aujourd'hui"},
        {-50, "aujourd'hui"},
    };
    for (const auto& [hours, text] : cases) EXPECT_EQ(relativeDate(ago(hours), now), QString::fromUtf8(text)) << hours;
}

TEST(StorageItemList, FileIcons)
{
    struct Case {
        const char* name;
        const char* symbol;
    };
    // The match ignores case and looks at the last suffix, so "a.tar.gz" counts as an archive. A
    // name without a suffix, a leading dot as in ".bashrc" and a trailing dot all fall back to the
    // plain document icon.
    const Case cases[] = {
        {"photo.JPG", "photo.fill"},
        {"a.tar.gz", "archivebox.fill"},
        {"README", "doc.fill"},
        {"outil.AppImage", "app.fill"},
        {"paquet.deb", "archivebox.fill"},
        {"disque.iso", "archivebox.fill"},
        {"film.mkv", "play.rectangle.fill"},
        {"son.flac", "music.note"},
        {"doc.pdf", "doc.richtext.fill"},
        {".bashrc", "doc.fill"},
        {"fin.", "doc.fill"},
    };
    for (const auto& [name, symbol] : cases) EXPECT_EQ(fileIcon(fs::path("/h") / name), QString(symbol)) << name;
}

// pressSpace() returns whether the key did something, so it is true both when it opens the preview
// and when it closes it. It is false when there is nothing to preview.
TEST(StorageItemList, SpaceAndSelectionDriveThePreview)
{
    State state(category(StorageCategoryKind::downloads,
                         {item("/d/dossier", 1, {}, true), item("/d/a.txt", 2), item("/d/b.txt", 3)}));
    const auto& rows = state.localItems();
    EXPECT_FALSE(state.pressSpace()) << "no selection";
    // A fresh identifier matches no row: a selection that is not in the list must behave like no
    // selection.
    state.select(QUuid::createUuid());
    EXPECT_FALSE(state.pressSpace()) << "a selection not listed";
    state.select(rows[0].id);
    EXPECT_FALSE(state.pressSpace()) << "a folder";
    EXPECT_EQ(state.previewURL(), std::nullopt);
    state.select(rows[1].id);
    EXPECT_TRUE(state.pressSpace());
    EXPECT_EQ(state.previewURL(), rows[1].url);
    EXPECT_TRUE(state.pressSpace());
    EXPECT_EQ(state.previewURL(), std::nullopt);

    EXPECT_TRUE(state.pressSpace());
    // While the preview is open it follows the selection to another file. Reaching a folder or
    // clearing the selection closes it, and selecting a file afterwards does not open it again:
    // that takes another press of space.
    state.select(rows[2].id);
    EXPECT_EQ(state.previewURL(), rows[2].url) << "follows to a file";
    state.select(rows[0].id);
    EXPECT_EQ(state.previewURL(), std::nullopt) << "closes on a folder";
    state.select(rows[2].id);
    EXPECT_EQ(state.previewURL(), std::nullopt) << "closed stays closed";
    EXPECT_TRUE(state.pressSpace());
    state.select(std::nullopt);
    EXPECT_EQ(state.previewURL(), std::nullopt) << "closes on no selection";
    state.select(rows[1].id);
    state.pressSpace();
    // Closing from the preview's own side has to clear the state as well, or it would still count
    // as open.
    state.previewClosed();
    EXPECT_EQ(state.previewURL(), std::nullopt);
}

TEST(StorageItemList, DuplicateSections)
{
    std::vector<StorageItem> four;
    for (int i = 0; i < 4; ++i) four.push_back(item("/h/copie" + std::to_string(i), 1'000'000));
    // The second group has a single file, so there is nothing to recover from it. In the first,
    // one copy of four is kept: 3 × 1,000,000 bytes can be recovered, and the first file carries
    // the "Original" badge.
    const auto sections = duplicateSections({four, {item("/h/seul", 7)}});
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].countText, "4 copies identiques");
    EXPECT_EQ(sections[0].recoverableBytes, 3'000'000);
    EXPECT_EQ(sections[0].recoverableText, QStringLiteral("→ %1 récupérables").arg(OrvanelFormat::bytes(3'000'000)));
    EXPECT_EQ(sections[0].badges, (std::vector<QString>{"Original", "Doublon", "Doublon", "Doublon"}));
    EXPECT_EQ(sections[1].recoverableBytes, 0);
    EXPECT_TRUE(duplicateSections({}).empty()) << "no groups, whatever the items";
}

TEST(StorageItemList, DeleteMessages)
{
    // The wording depends on the folder flag: a folder's message mentions its content, a file's
    // says that the action cannot be undone. Both start with the formatted size.
    EXPECT_EQ(deleteMessage(item("/d/x", 1000, {}, true)),
              OrvanelFormat::bytes(1000) +
                  QString::fromUtf8(" · Ce dossier et tout son contenu seront supprimés définitivement."));
    EXPECT_EQ(
        deleteMessage(item("/d/x", 1000)),
        OrvanelFormat::bytes(1000) +
            QString::fromUtf8(" · Ce fichier sera supprimé définitivement. Cette action ne peut pas être annulée."));
}

TEST(StorageItemList, DeletionStepsAndDismissals)
{
    State state(category(StorageCategoryKind::largeFiles, {item("/d/a", 10), item("/d/b", 20)}));
    // Copies, not references: the list shrinks as deletions finish, and both items are still
    // needed after that.
    const StorageItem a = state.localItems()[0];
    const StorageItem b = state.localItems()[1];
    // A full success: not refused, something removed and nothing left over.
    const Removal gone{.refused = false, .outcome = {.leftovers = {}, .removedAny = true}};
    int calls = 0;
    const auto measure = [&] { ++calls; };

    state.select(a.id);
    state.pressSpace();
    // The deletion is asked for b while a is selected and previewed, which shows that the request
    // does not move the selection.
    state.askDelete(b.id);
    EXPECT_TRUE(state.showDeleteAlert());
    state.cancelDelete();
    EXPECT_FALSE(state.showDeleteAlert());
    EXPECT_EQ(state.localItems().size(), 2u);
    EXPECT_EQ(state.previewURL(), a.url) << "Annuler changes nothing else";

    state.askDelete(b.id);
    // Deleting takes two steps. confirmDelete() hands back the item to remove and leaves the list
    // alone; the caller does the removal and reports it to finishDelete(), and only then does the
    // row go.
    const auto taken = state.confirmDelete();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->id, b.id);
    EXPECT_FALSE(state.hasChanges()) << "nothing yet while the removal runs";
    state.finishDelete(b.id, gone);
    EXPECT_EQ(state.localItems().size(), 1u);
    EXPECT_EQ(state.previewURL(), a.url) << "another row keeps the preview";
    EXPECT_TRUE(state.hasChanges()) << "the footer's warning from the first deletion";

    state.askDelete(a.id);
    state.confirmDelete();
    // This time the deleted row is the selected and previewed one, so the selection and the
    // preview must go with it.
    state.finishDelete(a.id, gone);
    EXPECT_TRUE(state.localItems().empty());
    EXPECT_EQ(state.localSize(), 0);
    EXPECT_EQ(state.selectedItemID(), std::nullopt);
    EXPECT_EQ(state.previewURL(), std::nullopt) << "the previewed row closes the preview";

    state.dismissed(measure);
    // The second dismissal must not measure again: the counter stays at 1 although changes were
    // made.
    state.dismissed(measure);
    EXPECT_EQ(calls, 1);

    State untouched(category(StorageCategoryKind::largeFiles, {item("/d/a", 10)}));
    untouched.dismissed(measure);
    EXPECT_EQ(calls, 1) << "no deletion, no measurement";
}

TEST(StorageItemList, AFailedRemovalKeepsTheRowWithItsReason)
{
    State state(category(StorageCategoryKind::downloads, {item("/d/a", 10, {}, true)}));
    const StorageItem a = state.localItems()[0];
    state.askDelete(a.id);
    state.confirmDelete();
    // Part of the folder was removed and one entry was left with a reason. The row stays because
    // something is still there, yet the change counts because disk space has moved.
    const Removal partial{.refused = false,
                          .outcome = {.leftovers = {{a.url / "x", "Permission refusée"}}, .removedAny = true}};
    state.finishDelete(a.id, partial);
    EXPECT_EQ(state.localItems().size(), 1u);
    EXPECT_EQ(state.failure(), "Permission refusée");
    EXPECT_TRUE(state.hasChanges()) << "a folder removed in part is a change";
}

TEST(StorageItemListRemoval, OnAThrowAwayHome)
{
    TempHome home;
    const fs::path file = write(home.home() / "Téléchargements/a.bin");
    write(home.home() / "Téléchargements/dossier/sous/b.bin");
    // The file lies beside the home, not in it, and is reached from the home through the link
    // created next.
    const fs::path outside = write(home.root() / "ailleurs/garder.txt");
    fs::create_directory_symlink(home.root() / "ailleurs", home.home() / "lien");

    EXPECT_TRUE(removeListed(item(file.string(), 1)).gone());
    EXPECT_TRUE(removeListed(item((home.home() / "Téléchargements/dossier").string(), 1, {}, true)).gone());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(home.home() / "Téléchargements/dossier"));
    EXPECT_FALSE(fs::exists(home.dataHome() / "Trash/files")) << "nothing goes to the Trash";

    // The item is flagged as a folder, as a link to a folder looks when followed. The removal has
    // to take the link and not descend into its target.
    EXPECT_TRUE(removeListed(item((home.home() / "lien").string(), 1, {}, true)).gone());
    // Asks about the link itself. A plain exists() follows it, and would also report false for a
    // link left behind with its target deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(home.home() / "lien")));
    EXPECT_TRUE(fs::exists(outside)) << "the link only";

    const fs::path swapped = home.home() / "remplace";
    fs::create_directories(swapped / "dedans");
    write(swapped / "dedans/c.txt");
    // Listed as a file, but the path is now a folder with content. The mismatch between the flag
    // and the disk makes the removal refuse before it deletes anything, so the nested file
    // survives.
    const Removal refused = removeListed(item(swapped.string(), 1));
    EXPECT_TRUE(refused.refused);
    EXPECT_FALSE(refused.gone());
    EXPECT_FALSE(refused.outcome.removedAny);
    EXPECT_TRUE(fs::exists(swapped / "dedans/c.txt"));
}

TEST(StorageItemListRemoval, WhatTheSystemRefusesKeepsItsRow)
{
    // Root bypasses permission bits, so the removal below would succeed and the test would prove
    // nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root is never refused";
    TempHome home;
    const fs::path locked = home.home() / "verrou";
    const fs::path file = write(locked / "a.bin");
    // Deleting a file requires write permission on its folder, not on the file. Read and execute
    // remain, so the file can still be found but not unlinked.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    State state(category(StorageCategoryKind::largeFiles, {item(file.string(), 10)}));
    const StorageItem a = state.localItems()[0];
    state.askDelete(a.id);
    state.confirmDelete();
    state.finishDelete(a.id, removeListed(a));
    // Write permission is given back before the checks; without it nothing in the folder could be
    // deleted afterwards.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(state.localItems().size(), 1u);
    EXPECT_FALSE(state.failure().isEmpty());
    // Unlike the partial removal above, nothing was removed here, so there is a reason to show but
    // no change to measure.
    EXPECT_FALSE(state.hasChanges());
}
