// Which entries the user may move to the Trash, for a person and for root: his own entries in folders he may
// write, never this product's files, another account's entries nor, for root, what it owns outside its own places.

#include "Storage/StorageMoveRule.h"

#include "Storage/StorageCategoryScanners.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {

// A person's account. ownFolders is left out, so it keeps its default and the home is the only
// place of her own named here. The product folders are full paths, two of them side by side in
// .cache, and the table below tests both a folder itself and what lies inside one.
const StorageMover kAna{.uid = 1001,
                        .isSystemAccount = false,
                        .home = "/home/ana",
                        .temporaryFolders = {"/tmp", "/var/tmp"},
                        .productFolders = {"/home/ana/.local/share/Orvanel", "/home/ana/.cache/Orvanel",
                                           "/home/ana/.cache/com.orvanel.app", "/home/ana/.config/Orvanel"}};
// Here the own folders all lie inside the home, so these cases alone cannot show that ownFolders
// is consulted. The XDG test further down moves them out of the home for that purpose.
const StorageMover kRoot{
    .uid = 0,
    .isSystemAccount = true,
    .home = "/srv/admin-home",
    .ownFolders = {"/srv/admin-home/.cache", "/srv/admin-home/.local/share", "/srv/admin-home/.config"},
    .temporaryFolders = {"/tmp", "/var/tmp"},
    .productFolders = {"/srv/admin-home/.local/share/Orvanel", "/srv/admin-home/.cache/Orvanel",
                       "/srv/admin-home/.cache/com.orvanel.app", "/srv/admin-home/.config/Orvanel"}};

// Builds an entry without creating anything on disk. An owner of nullopt stands for one that could
// not be read, which differs from 0, root's own id.
StorageItem item(const char* path, std::optional<std::uint32_t> owner)
{
    return StorageItem{.url = path, .sizeBytes = 1, .ownerId = owner};
}

// Takes the two steps a caller takes: gather the facts of the folder holding the entry, then judge
// the entry against them. The same mover must go to both, or the folder would be judged for one
// account and the entry for another. A result of nullopt means the entry may be moved.
std::optional<StorageLock> lockFor(const StorageItem& entry, bool writable, const StorageMover& mover)
{
    return StorageMoveRule::lockOf(entry, folderFacts(entry.url.parent_path(), writable, mover), mover);
}

}  // namespace

// The rows also fix which reason wins when several apply. Root's toolkit seen by ana in a folder
// she cannot write gives folderNotWritable, and otherOwner only once the folder is writable. A
// name that is not UTF-8 comes before both: in a read-only folder it still gives inexactName.
TEST(StorageMoveRule, OwnEntriesInWritableFoldersOnlyForAPersonAndForRoot)
{
    using L = StorageLock;
    struct Case {
        const char* name;
        StorageItem entry;
        bool writable;  // the entry's folder, for its mover
        // A reference is enough because kAna and kRoot are namespace constants that outlive the
        // table.
        const StorageMover& mover;
        std::optional<StorageLock> lock;
    };
    // Product folders match by whole path components: com.orvanel.application begins with the text
    // com.orvanel.app and is still free. In the byte escapes, the character after each \x pair
    // must not be a hex digit, or the compiler would take it into the escape; here a dot, a t or
    // another backslash follows.
    const Case cases[] = {
        {"anas_download", item("/home/ana/Téléchargements/film.mkv", 1001), true, kAna, std::nullopt},
        {"another_accounts_file_in_a_shared_folder", item("/home/ana/partage/de-bob.txt", 1002), true, kAna,
         L::otherOwner},
        {"a_toolkit_for_the_machine_seen_by_ana", item("/usr/local/cuda-13.0", 0), false, kAna, L::folderNotWritable},
        {"a_toolkit_in_a_folder_ana_may_write", item("/usr/local/cuda-13.0", 0), true, kAna, L::otherOwner},
        {"a_toolkit_for_the_machine_seen_by_root", item("/usr/local/cuda-13.0", 0), true, kRoot, L::machineWide},
        {"the_systems_logs_seen_by_root", item("/var/log/syslog", 0), true, kRoot, L::machineWide},
        {"roots_own_download", item("/srv/admin-home/Téléchargements/iso.img", 0), true, kRoot, std::nullopt},
        {"roots_temporary_file", item("/tmp/build-42", 0), true, kRoot, std::nullopt},
        {"roots_trash", item("/srv/admin-home/.local/share/Trash/files/vieux", 0), true, kRoot, std::nullopt},
        {"a_persons_file_seen_by_root", item("/home/ana/notes.txt", 1001), true, kRoot, L::otherOwner},
        {"the_products_disk_cache_itself", item("/home/ana/.cache/com.orvanel.app", 1001), true, kAna, L::productOwn},
        {"inside_the_products_data", item("/home/ana/.local/share/Orvanel/models/q.bin", 1001), true, kAna,
         L::productOwn},
        {"the_products_cache_for_root", item("/srv/admin-home/.cache/Orvanel", 0), true, kRoot, L::productOwn},
        {"a_neighbour_of_the_products_cache", item("/home/ana/.cache/com.orvanel.application", 1001), true, kAna,
         std::nullopt},
        {"roots_own_cache_folder_itself", item("/srv/admin-home/.cache", 0), true, kRoot, std::nullopt},
        {"an_entry_whose_owner_was_not_read", item("/usr/local/cuda-13.0", std::nullopt), true, kRoot, std::nullopt},
        // Its text would name "film\uFFFD.mkv", another file: kept, whoever owns it and wherever it lies.
        {"a_name_that_is_not_utf8", item("/home/ana/Téléchargements/film\xFF.mkv", 1001), true, kAna, L::inexactName},
        {"a_name_that_is_not_utf8_in_a_read_only_folder", item("/home/ana/lu/\xE9t\xE9.txt", 1001), false, kAna,
         L::inexactName},
        {"a_name_holding_the_replacement_character_itself", item("/home/ana/a\xEF\xBF\xBD.txt", 1001), true, kAna,
         std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(lockFor(c.entry, c.writable, c.mover), c.lock) << c.name;
}

// The user's own folders are his wherever XDG puts them: root's cache outside its home is root's own, not the
// machine's.
TEST(StorageMoveRule, TheXdgFoldersAreTheUsersOwnWhereverTheyLie)
{
    // Works on a copy, so kRoot stays as the other cases need it.
    StorageMover root = kRoot;
    // Three folders outside /srv/admin-home, one of them in /etc. Every entry below belongs to uid
    // 0 and sits in a writable folder, so the path alone decides: /etc/xdg-root/tool/settings.ini
    // is free while /etc/fstab is machineWide.
    root.ownFolders = {"/var/cache/root-xdg", "/srv/data/root", "/etc/xdg-root"};
    const struct {
        const char* name;
        const char* path;
        std::optional<StorageLock> lock;
    } cases[] = {
        {"ccache_in_roots_cache", "/var/cache/root-xdg/ccache", std::nullopt},
        {"the_cache_folder_itself", "/var/cache/root-xdg", std::nullopt},
        {"roots_data", "/srv/data/root/app/state.db", std::nullopt},
        {"roots_config", "/etc/xdg-root/tool/settings.ini", std::nullopt},
        {"a_neighbour_of_the_cache", "/var/cache/root-xdgfiles/x", StorageLock::machineWide},
        {"the_machines_own_config", "/etc/fstab", StorageLock::machineWide},
        {"the_home_still", "/srv/admin-home/notes.txt", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(lockFor(item(c.path, 0), true, root), c.lock) << c.name;
}

// The environment belongs to the whole process, so the variable is put back at the end. The checks
// are EXPECT and not ASSERT so that a failure still reaches that restoring step.
TEST(StorageMoveRule, TheMoverOfThisProcessKnowsItsXdgFolders)
{
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    // Kept apart from the value because an unset variable and an empty one both read as empty
    // bytes.
    const bool had = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", "/somewhere/else/cache");
    const StorageMover mover = StorageMover::thisUser();
    EXPECT_NE(std::find(mover.ownFolders.begin(), mover.ownFolders.end(), fs::path("/somewhere/else/cache")),
              mover.ownFolders.end());
    qputenv("XDG_CACHE_HOME", "relative/cache");  // ignored, as XDG says
    // A second mover is needed: it must see the changed variable, so thisUser cannot keep the
    // answer of its first call.
    const StorageMover fallback = StorageMover::thisUser();
    EXPECT_NE(std::find(fallback.ownFolders.begin(), fallback.ownFolders.end(), fallback.home / ".cache"),
              fallback.ownFolders.end());
    if (had)
        qputenv("XDG_CACHE_HOME", saved);
    else
        qunsetenv("XDG_CACHE_HOME");
}

TEST(StorageMoveRule, EachReasonIsSaidAndNamedAsItIs)
{
    for (const StorageLock lock :
         {StorageLock::folderNotWritable, StorageLock::otherOwner, StorageLock::machineWide, StorageLock::productOwn}) {
        // The text form must lead back to the same lock, and the short line and the longer note
        // must be two different texts.
        EXPECT_EQ(storageLockFromString(toString(lock)), lock);
        EXPECT_FALSE(StorageMoveRule::line(lock).isEmpty());
        EXPECT_NE(StorageMoveRule::line(lock), StorageMoveRule::note(lock));
    }
    EXPECT_FALSE(storageLockFromString(u"OtherOwner"_s));
    EXPECT_EQ(StorageMoveRule::note(StorageLock::otherOwner),
              u"Cet élément appartient à un autre compte que le vôtre : seul ce compte, ou l’administrateur, peut le "
              u"déplacer. Orvanel n’y touche pas."_s);
    // The chip says who holds the entry back: Linux for another account's file, the product for
    // the two locks that are its own rule.
    EXPECT_EQ(StorageMoveRule::chip(StorageLock::otherOwner), u"Gardé par Linux"_s);
    EXPECT_EQ(StorageMoveRule::chip(StorageLock::machineWide), u"Gardé par Orvanel"_s);
    EXPECT_EQ(StorageMoveRule::chip(StorageLock::productOwn), u"Gardé par Orvanel"_s);
}

// A listing says whose each entry is, as the file system has it.
TEST(StorageMoveRule, AListingReadsEachEntrysOwner)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // listing runs.
    std::ofstream(root / "mine.txt") << "x";
    fs::create_directories(root / "dossier");
    const std::optional<std::vector<StorageItem>> listed = StorageCategoryScanners::topLevelItems(root);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    for (const StorageItem& entry : *listed) EXPECT_EQ(entry.ownerId, static_cast<std::uint32_t>(::getuid()));
    const StorageMover me = StorageMover::thisUser();
    // Joins the real listing to the real mover: an entry just created by this process must come
    // out free, which needs the owner read from disk and the mover's uid to agree.
    for (const StorageItem& entry : *listed)
        EXPECT_EQ(StorageMoveRule::lockOf(entry, folderFacts(root, true, me), me), std::nullopt) << entry.url;
}
