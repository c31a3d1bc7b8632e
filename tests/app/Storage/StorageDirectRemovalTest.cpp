// Deletion for good on a throw-away home: a file, a folder tree, a link (never followed), a folder emptied with
// its hidden entries, a folder gone, and what the system refuses (left with its reason; skipped as root).

#include "FailureText.h"
#include "Storage/StorageDirectRemoval.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// Creates the missing parent folders, so a test can build a deep tree from one path. The stream is
// a temporary, closed at the end of its statement, so the text is on disk before the path is
// returned.
fs::path write(const fs::path& path, const std::string& text = "x")
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
}
}  // namespace

TEST(StorageDirectRemoval, AFileAndAFolderTreeGoForGood)
{
    TempHome home;
    const fs::path file = write(home.home() / "a.txt");
    write(home.home() / "dossier/sous/b.txt");
    write(home.home() / "dossier/.cache");
    const auto fileOutcome = StorageDirectRemoval::remove(file);
    EXPECT_TRUE(fileOutcome.complete());
    // complete() says nothing was left behind; removedAny says something really went. The second
    // removal below tells them apart.
    EXPECT_TRUE(fileOutcome.removedAny);
    const auto treeOutcome = StorageDirectRemoval::remove(home.home() / "dossier");
    EXPECT_TRUE(treeOutcome.complete());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(home.home() / "dossier"));
    EXPECT_FALSE(fs::exists(home.dataHome() / "Trash/files")) << "nothing goes to the Trash";

    // Removing a path that is already gone succeeds, but with removedAny false, so a repeat is not
    // taken for a deletion.
    const auto gone = StorageDirectRemoval::remove(home.home() / "dossier");
    EXPECT_TRUE(gone.complete());
    EXPECT_FALSE(gone.removedAny);
}

TEST(StorageDirectRemoval, ALinkGoesAsALink)
{
    TempHome home;
    const fs::path outside = write(home.root() / "ailleurs/garder.txt");
    fs::create_directories(home.home() / "cache");
    // Two cases: a link met inside a tree being removed, and a link that is itself the path to
    // remove.
    fs::create_directory_symlink(home.root() / "ailleurs", home.home() / "cache/lien");
    fs::create_directory_symlink(home.root() / "ailleurs", home.home() / "lien");

    EXPECT_TRUE(StorageDirectRemoval::remove(home.home() / "lien").complete());
    EXPECT_TRUE(StorageDirectRemoval::remove(home.home() / "cache").complete());
    // symlink_status looks at the link itself. A plain exists() follows it, and would report a
    // surviving link as gone if its target had been deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(home.home() / "lien")));
    EXPECT_FALSE(fs::exists(home.home() / "cache"));
    EXPECT_TRUE(fs::exists(outside));

    // A folder to empty that is itself a link: what it points at is left whole.
    fs::create_directory_symlink(home.root() / "ailleurs", home.home() / ".npm");
    // remove() accepts a link, but empty() does not report success on one, since emptying it would
    // mean deleting the target's entries.
    EXPECT_FALSE(StorageDirectRemoval::empty(home.home() / ".npm").complete());
    EXPECT_TRUE(fs::exists(outside));
}

TEST(StorageDirectRemoval, EmptyingKeepsTheFolderAndTakesHiddenEntries)
{
    TempHome home;
    const fs::path npm = home.home() / ".npm";
    write(npm / "_cacache/index/abc");
    write(npm / ".hidden");
    write(npm / "anonymous-cli-metrics.json");
    const auto outcome = StorageDirectRemoval::empty(npm);
    EXPECT_TRUE(outcome.complete());
    EXPECT_TRUE(fs::is_directory(npm));
    // is_empty also counts dot files, so a .hidden left behind would fail here.
    EXPECT_TRUE(fs::is_empty(npm));

    EXPECT_TRUE(StorageDirectRemoval::empty(home.home() / "absent").complete()) << "a folder gone is emptied";
}

TEST(StorageDirectRemoval, WhatTheSystemRefusesIsLeftWithItsReason)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root removes what the permissions forbid";
    TempHome home;
    const fs::path folder = home.home() / "cache";
    write(folder / "libre.txt");
    const fs::path locked = home.home() / "cache/verrou";
    write(locked / "pris.txt");
    // Read and execute still let the folder be listed and entered. Deleting an entry needs write
    // permission on its folder, so pris.txt is seen but cannot be removed.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const auto outcome = StorageDirectRemoval::empty(folder);
    // Given back before the checks, because the ASSERT below can end the test early and a folder
    // without write permission would keep its content from being deleted.
    fs::permissions(locked, fs::perms::owner_all);

    // Only the file that was refused is listed. The verrou folder, which stays because of it, adds
    // no second entry.
    ASSERT_EQ(outcome.leftovers.size(), 1u);
    EXPECT_EQ(outcome.leftovers[0].path, locked / "pris.txt");
    EXPECT_EQ(outcome.leftovers[0].reason, FailureText::text(FailureText::Kind::permissionDenied));
    // One refusal does not stop the rest: libre.txt goes, and the outcome holds both a removal and
    // a leftover.
    EXPECT_TRUE(outcome.removedAny) << "the free file went";
    EXPECT_FALSE(fs::exists(folder / "libre.txt"));
    EXPECT_TRUE(fs::exists(locked / "pris.txt"));
}
