#pragma once
// Measures one clean-up category on demand: how many bytes it accounts for, the files and folders that make them
// up, and, for duplicates, the groups of identical files. Five categories list the top level of fixed folders,
// two walk the home folder with a size or an age threshold, one looks for folders by name, two measure every
// entry of one folder, temporary files are the entries the system's own clean would remove by now, downloads mix a
// listing with a whole-folder measure, container images come from the container tool's own accounting and listing,
// duplicates
// from the duplicate finder.
//
// Every place comes from StorageScanPlaces, so tests point the scanners at a fixture tree. Nothing here throws or
// reports: what cannot be read is passed over, a root that cannot be listed contributes nothing, and a category
// that does not apply on this machine gives -1 bytes (the engine shows it hidden). Each call reads the file system
// afresh and builds new items. Const and stateless: several categories can be measured at once from worker
// threads; every call blocks its thread.

#include "StorageDuplicateFinder.h"
#include "StorageRecords.h"

#include "Clock.h"
#include "Commands/CommandRunner.h"
#include "Files/FileContents.h"
#include "Files/FileMetadata.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// A temporary folder and how long its entries stay untouched before the system's periodic clean removes them.
struct StorageTemporaryFolder {
    std::filesystem::path path;
    std::chrono::seconds maximumAge{0};
};

// Where the categories live on this system. A category whose place has no counterpart here (device backups, a mail
// store's attachments) has no place set and is hidden, never shown empty.
struct StorageScanPlaces {
    std::filesystem::path home;
    std::vector<StorageTemporaryFolder> temporaryFolders;  // "/tmp", then "/var/tmp"
    std::filesystem::path systemLogFolder = "/var/log";
    std::optional<std::filesystem::path> downloads;     // the user's Downloads folder, when there is one
    std::vector<std::filesystem::path> trashFolders;    // the `files/` folder of every Trash, home Trash first
    std::vector<std::filesystem::path> containerTools;  // in order of preference
    std::uint32_t userId = 0;                           // whose temporary entries a clean may move
    std::filesystem::path cacheHome;                    // $XDG_CACHE_HOME; empty: home + "/.cache"
    // The counterpart of an IDE's derived build data: the caches and indexes the IDEs found here rebuild by
    // themselves (ideCacheFolders). Off: the category has no place.
    bool readsIdeCaches = false;
    std::optional<std::filesystem::path> deviceBackups;
    std::optional<std::filesystem::path> mail;
    // This product's own folders (ProductPaths::ownFolders): nothing in them is ever offered.
    std::vector<std::filesystem::path> productFolders;

    // This user's places: $HOME, the XDG cache and Downloads folders, /tmp and /var/tmp with the ages
    // systemd-tmpfiles gives them, the freedesktop Trash folders, the container tool where this system installs it,
    // this product's own folders.
    static StorageScanPlaces forUser();

    std::filesystem::path applicationCaches() const;
    // The browsers' cache folders, existing or not: Chrome, Chromium, Brave, Edge and Firefox in the cache folder,
    // then in their Flatpak homes (~/.var/app/<id>/cache), then Firefox's and Chromium's snap homes.
    std::vector<std::filesystem::path> browserCaches() const;
    std::vector<std::filesystem::path> systemLogs() const;  // the system's log folder; the user has none of his own
    // Each JetBrains IDE's folder below <cache>/JetBrains, each Android Studio's below <cache>/Google
    // ("AndroidStudio*"), each Gradle build cache (~/.gradle/caches/build-cache-*), in that order, names sorted;
    // never settings, projects nor downloaded dependencies. None when no IDE left a cache folder here at all (none
    // of the three parents exists); a parent that cannot be listed gives nothing.
    std::optional<std::vector<std::filesystem::path>> ideCacheFolders() const;
    // The cache folder's top-level entries that are all IDE cache and so belong to that category, not to the
    // application caches: "JetBrains", and "Google" when it holds Android Studio's caches only.
    bool isIdeCacheEntry(const std::filesystem::path& entry) const;
};

// The triple of one scan: bytes -1 means the category does not apply here.
struct StorageScanResult {
    std::int64_t bytes = 0;
    std::vector<StorageItem> items;
    std::vector<std::vector<StorageItem>> groups;  // duplicates only
};

struct StorageItemsAndSize {
    std::int64_t bytes = 0;
    std::vector<StorageItem> items;
};

class StorageCategoryScanners {
public:
    static constexpr std::int64_t kLargeFileFloorBytes = 100'000'000;
    static constexpr std::size_t kLargeFileCount = 50;
    static constexpr double kOldFileAgeSeconds = 31'536'000;  // 365 days of 86,400 s
    static constexpr std::size_t kOldFileCount = 500;
    static constexpr std::chrono::milliseconds kContainerToolTimeout{5'000};

    // Names a top-level listing never reports: Finder's folder settings, localisation marker and custom icon.
    static constexpr std::array<std::string_view, 3> systemCrumbs = {".DS_Store", ".localized", "Icon\r"};

    // The references outlive this object.
    StorageCategoryScanners(StorageScanPlaces places, const Clock& clock, CommandRunner& runner,
                            const FileContents& contents = systemFileContents());

    StorageScanResult performScan(StorageCategoryKind kind) const;

    // The first of the kind's listed folders that exists but may not be read, as the failure the page shows;
    // its listing alone would read as an empty folder. nullopt when every one can be read or the kind lists none.
    std::optional<QString> unreadableFolder(StorageCategoryKind kind) const;

    // The folder's top-level entries (hidden ones included, systemCrumbs aside), largest first: a folder sized by
    // the tree measure, anything else by its allocated size; an entry that cannot be described is a 0-byte file
    // with no date. nullopt when the folder cannot be listed.
    static std::optional<std::vector<StorageItem>> topLevelItems(const std::filesystem::path& folder);

    // Every folder named exactly `name` below `root`, not entered once found; hidden entries are passed over,
    // package contents are visited.
    static std::vector<std::filesystem::path> namedSubdirs(std::string_view name, const std::filesystem::path& root);

    // With `listingRootsThemselves`, each existing root is one item measured whole (left out at 0 bytes);
    // otherwise each root's top-level entries. Largest first.
    static StorageItemsAndSize itemsAndSize(const std::vector<std::filesystem::path>& roots,
                                            bool listingRootsThemselves);

    StorageItemsAndSize tempFilesResult() const;
    StorageItemsAndSize downloadsResult() const;
    StorageItemsAndSize largeFilesResult() const;
    StorageItemsAndSize oldFilesResult() const;
    StorageItemsAndSize xcoDerivedDataResult() const;
    StorageItemsAndSize iosBackupsResult() const;
    StorageItemsAndSize nodeModulesResult() const;
    StorageItemsAndSize dockerResult() const;
    StorageDuplicatesResult duplicatesResult() const;

    // The entries of the temporary folders that the system's own clean would remove by now, and so what a clean
    // may move: top-level entries owned by `userId` in which nothing (the entry or anything below it) was modified
    // or accessed, nor a file's status changed, within the folder's age before `now`, as systemd-tmpfiles judges
    // age. Left where they are: other users' entries, the Trash folders, entries holding a socket, FIFO or device
    // (live ones of running programs), entries reaching into another file system, and entries a part of which
    // cannot be read (their age is unknown). Links are never followed. Sized by allocated bytes, each file once;
    // dated by the entry's own modification. In folder order, then listing order. Reading changes no access time,
    // so it never postpones the system's own clean. Any thread; blocks.
    static std::vector<StorageItem> reclaimableTemporaryItems(const std::vector<StorageTemporaryFolder>& folders,
                                                              std::uint32_t userId, Date now);

    // One size text of the container tool ("1.5GB", "512B", "2.3kB"): decimal units TB, GB, MB, KB, B; 0 for a
    // text without a unit, one that does not read, or a figure that is negative, not finite or beyond 64 bits.
    static std::int64_t parseDockerSize(std::string_view text);

    // The reclaimable bytes of the container tool's `system df` table: the sum of its RECLAIMABLE column.
    static std::int64_t dockerReclaimableBytes(std::string_view output);

private:
    StorageItemsAndSize deviceFolderResult(const std::filesystem::path& root) const;
    StorageItemsAndSize homeFilesResult(bool old) const;

    StorageScanPlaces m_places;
    const Clock& m_clock;
    CommandRunner& m_runner;
    const FileContents& m_contents;
};
