#pragma once
// Measures one clean-up category on demand: how many bytes it accounts for, the files and folders that make them
// up, and, for duplicates, the groups of identical files. Five categories list the top level of fixed folders,
// two walk the home folder with a size or an age threshold, one looks for folders by name, two measure every
// entry of one folder, temporary files and downloads mix a listing with whole-folder measures, container images
// come from the container tool's own accounting, duplicates from the duplicate finder.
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

// Where the categories live. The macOS places keep their names below the home folder; on a system without them
// the categories they feed are empty or hidden, as for a user who never used those programs.
struct StorageScanPlaces {
    std::filesystem::path home;
    std::filesystem::path temporaryFolder = "/tmp";
    std::filesystem::path systemLogFolder = "/var/log";
    std::optional<std::filesystem::path> downloads;     // the user's Downloads folder, when there is one
    std::vector<std::filesystem::path> trashFolders;    // the `files/` folder of every Trash, home Trash first
    std::vector<std::filesystem::path> containerTools;  // in order of preference
    std::uint32_t userId = 0;                           // whose temporary entries a clean may move

    // This user's places: $HOME, the XDG Downloads folder, the freedesktop Trash folders, the container tool's
    // three known locations.
    static StorageScanPlaces forUser();

    std::filesystem::path applicationCaches() const;
    std::vector<std::filesystem::path> browserCaches() const;  // Chrome, Firefox, Safari, existing or not
    std::vector<std::filesystem::path> systemLogs() const;     // the user's, then the system's
    std::filesystem::path applicationSupport() const;          // where `Temp` folders are sought
    std::filesystem::path buildProducts() const;
    std::filesystem::path deviceBackups() const;
    std::filesystem::path mail() const;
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

    // Whether a clean may move this top-level entry of the temporary folder: the user's own regular file, link or
    // folder, a folder holding no socket, FIFO or device at any depth. Live sockets and pipes of running programs
    // and other users' entries stay where they are. `metadata` nullopt: not movable.
    static bool isMovableTemporaryEntry(const std::filesystem::path& path, const std::optional<FileMetadata>& metadata,
                                        std::uint32_t userId);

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
