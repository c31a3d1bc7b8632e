#include "StorageCategoryScanners.h"

#include "Paths/ProductPaths.h"

#include "StorageContainerImages.h"
#include "StorageTreeMeasure.h"

#include "Files/FileTreeEnumerator.h"
#include "Files/ParallelFolderWalk.h"
#include "System/TmpfilesAges.h"
#include "Trash/FreedesktopTrash.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringDecoder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {
bool existsAt(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;  // through links, as a file-exists test goes
}

bool isSystemCrumb(std::string_view name)
{
    const auto& crumbs = StorageCategoryScanners::systemCrumbs;
    return std::find(crumbs.begin(), crumbs.end(), name) != crumbs.end();
}

std::int64_t treeSize(const fs::path& path)
{
    StorageSeenSet seen;  // a fresh measurement per item: a hard-linked file counts in every tree that holds it
    StorageKindTallyTable tally;
    return StorageTreeMeasure::walk(path, seen, tally);
}

// Largest first; items of equal size keep the order they were collected in.
void orderLargestFirst(std::vector<StorageItem>& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const StorageItem& a, const StorageItem& b) { return a.sizeBytes > b.sizeBytes; });
}

std::int64_t sumOf(const std::vector<StorageItem>& items)
{
    std::int64_t total = 0;
    for (const StorageItem& item : items) total += item.sizeBytes;
    return total;
}

StorageItemsAndSize ordered(std::vector<StorageItem> items)
{
    orderLargestFirst(items);
    const std::int64_t bytes = sumOf(items);
    return {bytes, std::move(items)};
}

using EntryFilter = std::function<bool(const fs::path&, const std::optional<FileMetadata>&)>;

std::optional<std::vector<StorageItem>> listTopLevel(const fs::path& folder, const EntryFilter& keep)
{
    std::vector<FolderEntry> entries;
    if (!readFolderEntries(folder, entries)) return std::nullopt;
    std::vector<StorageItem> items;
    for (const FolderEntry& entry : entries) {
        if (isSystemCrumb(entry.name)) continue;
        const fs::path path = folder / entry.name;
        if (keep && !keep(path, entry.metadata)) continue;
        if (!entry.metadata) {
            items.push_back(StorageItem{.url = path, .sizeBytes = 0, .isDirectory = false});
            continue;
        }
        const FileMetadata& metadata = *entry.metadata;
        items.push_back(StorageItem{
            .url = path,
            .sizeBytes = metadata.isDirectory ? treeSize(path) : metadata.allocatedBytes,
            .modifiedDate = metadata.modified,
            .isDirectory = metadata.isDirectory,
            .ownerId = metadata.ownerId,
            .identity = metadata.identity,
        });
    }
    orderLargestFirst(items);
    return items;
}

// A file a home-folder search may keep: only the few that end up kept get an item of their own.
struct Candidate {
    std::int64_t size = 0;
    WalkPosition position;
    std::string path;
    Date modified;
    FileIdentity identity;
};

// Largest first, then earlier in the one-thread walk: the stable order of the items as a one-thread walk collects them.
bool comesBefore(const Candidate& a, const Candidate& b)
{
    return a.size != b.size ? a.size > b.size : a.position < b.position;
}

// The first `limit` candidates offered, under comesBefore; a heap whose top is the last of them.
class LeadingCandidates {
public:
    explicit LeadingCandidates(std::size_t limit) : m_limit(limit) {}

    // Whether a candidate of this size may still be kept; the position is only built when it may.
    bool mightKeep(std::int64_t size) const
    {
        return m_limit > 0 && (m_heap.size() < m_limit || size >= m_heap.front().size);
    }

    // Whether a candidate of this size and place would be kept; its path is only built when it would.
    bool wouldKeep(std::int64_t size, const WalkPosition& position) const
    {
        return m_heap.size() < m_limit || size > m_heap.front().size ||
               (size == m_heap.front().size && position < m_heap.front().position);
    }

    void offer(Candidate candidate)
    {
        if (m_heap.size() < m_limit) {
            m_heap.push_back(std::move(candidate));
            std::push_heap(m_heap.begin(), m_heap.end(), comesBefore);
        } else if (comesBefore(candidate, m_heap.front())) {
            std::pop_heap(m_heap.begin(), m_heap.end(), comesBefore);
            m_heap.back() = std::move(candidate);
            std::push_heap(m_heap.begin(), m_heap.end(), comesBefore);
        }
    }

    std::vector<Candidate>& candidates() { return m_heap; }

private:
    std::size_t m_limit;
    std::vector<Candidate> m_heap;
};

Date modifiedDateOf(const struct stat& info)
{
    return Date::fromUnix(static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9);
}

double secondsOf(const timespec& time) { return static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9; }

bool isSpecialMode(mode_t mode) { return S_ISSOCK(mode) || S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode); }

// What the tree of one temporary entry says of itself.
struct TemporaryTree {
    std::int64_t allocatedBytes = 0;
    double lastTouchedUnix = 0;  // the latest time anything in it was touched
};

// systemd-tmpfiles' default age rule: a file's access, modification and status change; a folder's access and
// modification only (removing inside a folder changes its status, which must not make it young again).
void noteTouch(TemporaryTree& tree, const struct stat& info)
{
    double latest = std::max(secondsOf(info.st_atim), secondsOf(info.st_mtim));
    if (!S_ISDIR(info.st_mode)) latest = std::max(latest, secondsOf(info.st_ctim));
    tree.lastTouchedUnix = std::max(tree.lastTouchedUnix, latest);
}

struct DirClose {
    void operator()(DIR* dir) const noexcept { ::closedir(dir); }
};

// Opens a folder for listing without touching its access time (allowed on the owner's folders; others are opened
// plainly). Links are not followed.
std::unique_ptr<DIR, DirClose> openFolderQuietly(const std::string& path)
{
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags | O_NOATIME);
    if (fd < 0 && errno == EPERM) fd = ::open(path.c_str(), kFlags);
    if (fd < 0) return nullptr;
    DIR* dir = ::fdopendir(fd);
    if (!dir) ::close(fd);
    return std::unique_ptr<DIR, DirClose>(dir);
}

// The whole tree of one top-level entry, or nothing when a clean must leave it: not the user's, holding a special
// file, crossing into another file system, or with a part that cannot be read.
std::optional<TemporaryTree> readTemporaryTree(const fs::path& entry, std::uint32_t userId)
{
    struct stat top {};
    if (::lstat(entry.c_str(), &top) != 0 || top.st_uid != userId || isSpecialMode(top.st_mode)) return std::nullopt;
    TemporaryTree tree;
    noteTouch(tree, top);
    if (!S_ISDIR(top.st_mode)) {
        tree.allocatedBytes = static_cast<std::int64_t>(top.st_blocks) * 512;
        return tree;
    }
    std::unordered_set<FileIdentity> linked;  // files with several names count once
    std::vector<std::string> pending{entry.string()};
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        const std::unique_ptr<DIR, DirClose> dir = openFolderQuietly(folder);
        if (!dir) return std::nullopt;
        for (;;) {
            errno = 0;
            const dirent* child = ::readdir(dir.get());
            if (!child) {
                if (errno != 0) return std::nullopt;
                break;
            }
            const std::string_view name = child->d_name;
            if (name == "." || name == "..") continue;
            struct stat info {};
            if (::fstatat(::dirfd(dir.get()), child->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT) continue;  // removed while we read: nothing left to judge
                return std::nullopt;
            }
            if (isSpecialMode(info.st_mode) || info.st_dev != top.st_dev) return std::nullopt;
            noteTouch(tree, info);
            if (S_ISDIR(info.st_mode)) {
                pending.push_back(folder + '/' + child->d_name);
                continue;
            }
            const FileIdentity identity{static_cast<std::uint64_t>(info.st_dev),
                                        static_cast<std::uint64_t>(info.st_ino)};
            if (info.st_nlink > 1 && !linked.insert(identity).second) continue;
            tree.allocatedBytes += static_cast<std::int64_t>(info.st_blocks) * 512;
        }
    }
    return tree;
}
}  // namespace

StorageScanPlaces StorageScanPlaces::forUser()
{
    StorageScanPlaces places{.home = fs::path(QDir::homePath().toStdString())};
    // Debian 12 clears /tmp at boot and names no age; the ages systemd itself ships then stand.
    places.temporaryFolders = {
        {"/tmp", TmpfilesAges::cleanupAge("/tmp").value_or(TmpfilesAges::kTmpDefault)},
        {"/var/tmp", TmpfilesAges::cleanupAge("/var/tmp").value_or(TmpfilesAges::kVarTmpDefault)},
    };
    const QStringList downloads = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation);
    if (!downloads.isEmpty()) places.downloads = fs::path(downloads.first().toStdString());
    places.trashFolders = FreedesktopTrash::forUser().filesFolders();
    places.containerTools = {"/usr/bin/docker", "/usr/local/bin/docker", "/snap/bin/docker", "/usr/bin/podman"};
    places.readsIdeCaches = true;
    places.userId = static_cast<std::uint32_t>(::getuid());
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty()) places.cacheHome = fs::path(cache.toStdString());
    places.productFolders = ProductPaths::ownFolders();
    return places;
}

fs::path StorageScanPlaces::applicationCaches() const { return cacheHome.empty() ? home / ".cache" : cacheHome; }

std::vector<fs::path> StorageScanPlaces::browserCaches() const
{
    // Each browser's cache below a cache folder; a Flatpak keeps the same layout in its own home.
    static constexpr std::pair<const char*, const char*> kBrowsers[] = {
        {"com.google.Chrome", "google-chrome"},
        {"org.chromium.Chromium", "chromium"},
        {"com.brave.Browser", "BraveSoftware/Brave-Browser"},
        {"com.microsoft.Edge", "microsoft-edge"},
        {"org.mozilla.firefox", "mozilla/firefox"},
    };
    std::vector<fs::path> folders;
    for (const auto& [flatpak, folder] : kBrowsers) folders.push_back(applicationCaches() / folder);
    for (const auto& [flatpak, folder] : kBrowsers) folders.push_back(home / ".var/app" / flatpak / "cache" / folder);
    folders.push_back(home / "snap/firefox/common/.cache/mozilla/firefox");
    folders.push_back(home / "snap/chromium/common/.cache/chromium");
    return folders;
}

std::vector<fs::path> StorageScanPlaces::systemLogs() const { return {systemLogFolder}; }

namespace {

// The entries of `folder` whose names start with `prefix` ("" for all), sorted; nullopt when it cannot be listed.
std::optional<std::vector<fs::path>> entriesStartingWith(const fs::path& folder, std::string_view prefix)
{
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return std::nullopt;
    std::vector<fs::path> found;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) return std::nullopt;
        if (it->path().filename().native().starts_with(prefix)) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::optional<std::vector<fs::path>> StorageScanPlaces::ideCacheFolders() const
{
    const std::pair<fs::path, std::string_view> parents[] = {
        {applicationCaches() / "JetBrains", ""},
        {applicationCaches() / "Google", "AndroidStudio"},
        {home / ".gradle/caches", "build-cache-"},
    };
    bool anyParent = false;
    std::vector<fs::path> folders;
    for (const auto& [parent, prefix] : parents) {
        if (!existsAt(parent)) continue;
        // Gradle's caches hold the downloaded dependencies too: only its build caches count, and only once
        // Gradle's own folder is there; Google's folder counts once it holds Android Studio.
        std::optional<std::vector<fs::path>> entries = entriesStartingWith(parent, prefix);
        if (!prefix.empty() && (!entries || entries->empty())) continue;
        anyParent = true;
        if (entries) folders.insert(folders.end(), entries->begin(), entries->end());
    }
    if (!anyParent) return std::nullopt;
    return folders;
}

bool StorageScanPlaces::isIdeCacheEntry(const fs::path& entry) const
{
    if (!readsIdeCaches || entry.parent_path() != applicationCaches()) return false;
    if (entry.filename() == "JetBrains") return true;
    if (entry.filename() != "Google") return false;
    const std::optional<std::vector<fs::path>> all = entriesStartingWith(entry, "");
    const std::optional<std::vector<fs::path>> studio = entriesStartingWith(entry, "AndroidStudio");
    return all && studio && !all->empty() && all->size() == studio->size();
}

StorageCategoryScanners::StorageCategoryScanners(StorageScanPlaces places, const Clock& clock, CommandRunner& runner,
                                                 const FileContents& contents)
    : m_places(std::move(places)), m_clock(clock), m_runner(runner), m_contents(contents)
{}

StorageScanResult StorageCategoryScanners::performScan(StorageCategoryKind kind) const
{
    const auto from = [](StorageItemsAndSize result) {
        return StorageScanResult{.bytes = result.bytes, .items = std::move(result.items)};
    };
    switch (kind) {
    case StorageCategoryKind::appCaches: {
        // Each byte in one category only: the IDEs' caches are their category's, a browser's cache is the browser
        // category's, taken out of the folder that holds it. This product's own caches are never offered.
        std::vector<StorageItem> items = itemsAndSize({m_places.applicationCaches()}, false).items;
        const std::vector<fs::path> browsers = m_places.browserCaches();
        std::vector<StorageItem> kept;
        for (StorageItem& item : items) {
            if (m_places.isIdeCacheEntry(item.url)) continue;
            if (ProductPaths::liesInAny(item.url, m_places.productFolders)) continue;
            bool isBrowserCache = false;
            for (const fs::path& browser : browsers) {
                const auto [end, at] = std::mismatch(item.url.begin(), item.url.end(), browser.begin(), browser.end());
                if (end != item.url.end()) continue;  // not this item nor below it
                if (at == browser.end()) {
                    isBrowserCache = true;  // the browser's cache itself
                    break;
                }
                if (existsAt(browser)) item.sizeBytes = std::max<std::int64_t>(0, item.sizeBytes - treeSize(browser));
            }
            if (!isBrowserCache && item.sizeBytes > 0) kept.push_back(std::move(item));
        }
        return from(ordered(std::move(kept)));
    }
    case StorageCategoryKind::browserCaches: return from(itemsAndSize(m_places.browserCaches(), false));
    case StorageCategoryKind::tempFiles: return from(tempFilesResult());
    case StorageCategoryKind::systemLogs: return from(itemsAndSize(m_places.systemLogs(), false));
    case StorageCategoryKind::largeFiles: return from(largeFilesResult());
    case StorageCategoryKind::downloads: return from(downloadsResult());
    case StorageCategoryKind::oldFiles: return from(oldFilesResult());
    case StorageCategoryKind::duplicates: {
        StorageDuplicatesResult found = duplicatesResult();
        return StorageScanResult{
            .bytes = found.reclaimableBytes, .items = std::move(found.extraCopies), .groups = std::move(found.groups)};
    }
    case StorageCategoryKind::trash: {
        StorageItemsAndSize trashed = itemsAndSize(m_places.trashFolders, false);
        // The date an item went to the Trash is its .trashinfo's, never the file's own modification date.
        for (StorageItem& item : trashed.items)
            if (const std::optional<TrashInfo> info =
                    FreedesktopTrash::readTrashInfo(FreedesktopTrash::infoFileFor(item.url)))
                item.trashedDate = info->deletionDate;
        return from(std::move(trashed));
    }
    case StorageCategoryKind::xcoDerivedData: return from(xcoDerivedDataResult());
    case StorageCategoryKind::nodeModules: return from(nodeModulesResult());
    case StorageCategoryKind::dockerImages: return from(dockerResult());
    case StorageCategoryKind::iosBackups: return from(iosBackupsResult());
    case StorageCategoryKind::mailAttachments:
        if (!m_places.mail) return StorageScanResult{.bytes = -1};
        return from(itemsAndSize({*m_places.mail}, false));
    }
    return {};
}

std::optional<QString> StorageCategoryScanners::unreadableFolder(StorageCategoryKind kind) const
{
    std::vector<fs::path> folders;
    switch (kind) {
    case StorageCategoryKind::appCaches: folders = {m_places.applicationCaches()}; break;
    case StorageCategoryKind::browserCaches: folders = m_places.browserCaches(); break;
    case StorageCategoryKind::tempFiles:
        for (const StorageTemporaryFolder& temporary : m_places.temporaryFolders) folders.push_back(temporary.path);
        break;
    case StorageCategoryKind::systemLogs: folders = m_places.systemLogs(); break;
    case StorageCategoryKind::downloads:
        if (m_places.downloads) folders = {*m_places.downloads};
        break;
    case StorageCategoryKind::trash: folders = m_places.trashFolders; break;
    case StorageCategoryKind::mailAttachments:
        if (m_places.mail) folders = {*m_places.mail};
        break;
    default: break;
    }
    for (const fs::path& folder : folders)
        if (existsAt(folder) && ::access(folder.c_str(), R_OK | X_OK) != 0)
            return QStringLiteral("lecture refusée : ") + QString::fromStdString(folder.native());
    return std::nullopt;
}

std::optional<std::vector<StorageItem>> StorageCategoryScanners::topLevelItems(const fs::path& folder)
{
    return listTopLevel(folder, nullptr);
}

std::vector<fs::path> StorageCategoryScanners::namedSubdirs(std::string_view name, const fs::path& root)
{
    std::vector<fs::path> found;
    FileTreeEnumerator(root, FileTreeOptions{.skipsHiddenFiles = true}).forEach([&](const FileTreeEntry& entry) {
        if (!entry.metadata || !entry.metadata->isDirectory || entry.name != name) return FileTreeStep::enter;
        found.push_back(entry.path);
        return FileTreeStep::skipDescendants;
    });
    return found;
}

StorageItemsAndSize StorageCategoryScanners::itemsAndSize(const std::vector<fs::path>& roots,
                                                          bool listingRootsThemselves)
{
    std::vector<StorageItem> items;
    for (const fs::path& root : roots) {
        if (!existsAt(root)) continue;
        if (listingRootsThemselves) {
            const std::int64_t size = treeSize(root);
            if (size < 1) continue;
            const std::optional<FileMetadata> metadata = readFileMetadata(root);
            items.push_back(StorageItem{.url = root,
                                        .sizeBytes = size,
                                        .modifiedDate = metadata ? std::optional(metadata->modified) : std::nullopt,
                                        .isDirectory = true,
                                        .identity = metadata ? std::optional(metadata->identity) : std::nullopt});
        } else if (std::optional<std::vector<StorageItem>> listed = topLevelItems(root)) {
            std::move(listed->begin(), listed->end(), std::back_inserter(items));
        }
    }
    return ordered(std::move(items));
}

std::vector<StorageItem>
StorageCategoryScanners::reclaimableTemporaryItems(const std::vector<StorageTemporaryFolder>& folders,
                                                   std::uint32_t userId, Date now)
{
    std::vector<StorageItem> items;
    for (const StorageTemporaryFolder& folder : folders) {
        const double cutoff = now.toUnix() - static_cast<double>(folder.maximumAge.count());
        std::vector<FolderEntry> entries;
        if (!existsAt(folder.path) || !readFolderEntries(folder.path, entries)) continue;
        for (const FolderEntry& entry : entries) {
            // The volume's own Trash lives here when the folder is a file system of its own.
            if (isSystemCrumb(entry.name) || entry.name.starts_with(".Trash")) continue;
            if (!entry.metadata) continue;
            const fs::path path = folder.path / entry.name;
            const std::optional<TemporaryTree> tree = readTemporaryTree(path, userId);
            if (!tree || !(tree->lastTouchedUnix < cutoff)) continue;
            items.push_back(StorageItem{.url = path,
                                        .sizeBytes = tree->allocatedBytes,
                                        .modifiedDate = entry.metadata->modified,
                                        .isDirectory = entry.metadata->isDirectory,
                                        .identity = entry.metadata->identity});
        }
    }
    return items;
}

StorageItemsAndSize StorageCategoryScanners::tempFilesResult() const
{
    return ordered(reclaimableTemporaryItems(m_places.temporaryFolders, m_places.userId, m_clock.wallNow()));
}

StorageItemsAndSize StorageCategoryScanners::downloadsResult() const
{
    if (!m_places.downloads) return {};
    const fs::path& folder = *m_places.downloads;
    std::optional<std::vector<StorageItem>> items = topLevelItems(folder);
    // The folder's own measure, so it also counts what the list leaves out.
    return {treeSize(folder), items ? std::move(*items) : std::vector<StorageItem>{}};
}

StorageItemsAndSize StorageCategoryScanners::homeFilesResult(bool old) const
{
    const double cutoff = m_clock.wallNow().secondsSinceReference() - kOldFileAgeSeconds;  // taken once
    const std::size_t limit = old ? kOldFileCount : kLargeFileCount;
    const ParallelFolderWalk walk(m_places.home,
                                  {.skipsHiddenFiles = true, .skipsPackageDescendants = true, .describesFiles = true});
    // Each thread keeps its own leaders; the overall ones are among them.
    std::vector<LeadingCandidates> leaders(walk.threadCount(), LeadingCandidates(limit));
    walk.forEach([&](const ParallelWalkEntry& entry) {
        if (entry.isDirectory || !entry.info) return FileTreeStep::enter;
        const std::int64_t size = entry.info->st_size;
        if (!old && size < kLargeFileFloorBytes) return FileTreeStep::enter;
        const Date modified = modifiedDateOf(*entry.info);
        if (old && !(modified.secondsSinceReference() < cutoff)) return FileTreeStep::enter;
        LeadingCandidates& mine = leaders[entry.worker];
        if (!mine.mightKeep(size)) return FileTreeStep::enter;
        WalkPosition position = entry.position();
        if (mine.wouldKeep(size, position))
            mine.offer(Candidate{size, std::move(position), entry.path(), modified,
                                 FileIdentity{static_cast<std::uint64_t>(entry.info->st_dev),
                                              static_cast<std::uint64_t>(entry.info->st_ino)}});
        return FileTreeStep::enter;
    });
    std::vector<Candidate> kept;
    for (LeadingCandidates& leading : leaders)
        std::move(leading.candidates().begin(), leading.candidates().end(), std::back_inserter(kept));
    // This product's own files (its models, its database) are never offered, wherever its folders lie.
    std::erase_if(kept, [&](const Candidate& c) { return ProductPaths::liesInAny(c.path, m_places.productFolders); });
    std::sort(kept.begin(), kept.end(), comesBefore);
    kept.resize(std::min(kept.size(), limit));
    std::vector<StorageItem> items;
    items.reserve(kept.size());
    for (Candidate& candidate : kept) {
        items.push_back(StorageItem{.url = fs::path(std::move(candidate.path)),
                                    .sizeBytes = candidate.size,
                                    .modifiedDate = candidate.modified,
                                    .isDirectory = false,
                                    .identity = candidate.identity});
    }
    const std::int64_t bytes = sumOf(items);
    return {bytes, std::move(items)};
}

StorageItemsAndSize StorageCategoryScanners::largeFilesResult() const { return homeFilesResult(false); }

StorageItemsAndSize StorageCategoryScanners::oldFilesResult() const { return homeFilesResult(true); }

StorageItemsAndSize StorageCategoryScanners::deviceFolderResult(const fs::path& root) const
{
    if (!existsAt(root)) return {-1, {}};
    std::vector<FolderEntry> entries;
    if (!readFolderEntries(root, entries)) return {};
    std::vector<StorageItem> items;
    for (const FolderEntry& entry : entries) {
        const fs::path path = root / entry.name;
        items.push_back(StorageItem{
            .url = path,
            .sizeBytes = treeSize(path),
            .modifiedDate = entry.metadata ? std::optional(entry.metadata->modified) : std::nullopt,
            .isDirectory = true,  // every direct entry is reported as a folder
            .identity = entry.metadata ? std::optional(entry.metadata->identity) : std::nullopt,
        });
    }
    return ordered(std::move(items));
}

StorageItemsAndSize StorageCategoryScanners::xcoDerivedDataResult() const
{
    if (!m_places.readsIdeCaches) return {-1, {}};
    const std::optional<std::vector<fs::path>> folders = m_places.ideCacheFolders();
    if (!folders) return {-1, {}};
    return itemsAndSize(*folders, true);  // each folder measured whole, largest first
}

StorageItemsAndSize StorageCategoryScanners::iosBackupsResult() const
{
    return m_places.deviceBackups ? deviceFolderResult(*m_places.deviceBackups) : StorageItemsAndSize{-1, {}};
}

StorageItemsAndSize StorageCategoryScanners::nodeModulesResult() const
{
    struct Found {
        WalkPosition position;
        std::string path;
        std::int64_t size = 0;
    };
    // Names alone decide the search, so nothing is described on the way; each folder found is measured by the
    // thread that found it while the others walk on.
    const ParallelFolderWalk walk(m_places.home, {.skipsHiddenFiles = true});
    std::vector<std::vector<Found>> found(walk.threadCount());
    walk.forEach([&](const ParallelWalkEntry& entry) {
        if (!entry.isDirectory || entry.name != "node_modules") return FileTreeStep::enter;
        std::string path = entry.path();
        const std::int64_t size = treeSize(path);
        found[entry.worker].push_back(Found{entry.position(), std::move(path), size});
        return FileTreeStep::skipDescendants;  // one inside another is never reported
    });
    std::vector<Found> all;
    for (std::vector<Found>& mine : found) std::move(mine.begin(), mine.end(), std::back_inserter(all));
    std::sort(all.begin(), all.end(), [](const Found& a, const Found& b) { return a.position < b.position; });
    std::vector<StorageItem> items;
    items.reserve(all.size());
    for (Found& folder : all) {
        const std::optional<FileMetadata> metadata = readFileMetadata(folder.path);
        items.push_back(StorageItem{.url = fs::path(std::move(folder.path)),
                                    .sizeBytes = folder.size,
                                    .isDirectory = true,
                                    .identity = metadata ? std::optional(metadata->identity) : std::nullopt});
    }
    const std::int64_t bytes = sumOf(items);
    return {bytes, std::move(items)};  // in the order a one-thread walk finds them
}

StorageItemsAndSize StorageCategoryScanners::dockerResult() const
{
    // The first known location that exists. The report needs the daemon: one that does not answer fails the tool.
    const auto present = std::find_if(m_places.containerTools.begin(), m_places.containerTools.end(),
                                      [](const fs::path& tool) { return existsAt(tool); });
    if (present == m_places.containerTools.end()) return {-1, {}};
    const CommandResult result = m_runner.run({present->string(), "system", "df"}, kContainerToolTimeout);
    if (result.timedOut || result.exitStatus != 0) return {-1, {}};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(QByteArrayView(result.out.data(), static_cast<qsizetype>(result.out.size()))));
    if (utf8.hasError()) return {};
    // The size is what the tool would free; the items are every image, those in use among them.
    return {dockerReclaimableBytes(result.out), StorageContainerImages::list(*present, m_runner)};
}

StorageDuplicatesResult StorageCategoryScanners::duplicatesResult() const
{
    return StorageDuplicateFinder::duplicatesResult(m_places.home, m_contents);
}

std::int64_t StorageCategoryScanners::parseDockerSize(std::string_view text)
{
    struct Unit {
        std::string_view suffix;
        double multiplier;
    };
    static constexpr Unit kUnits[] = {{"TB", 1e12}, {"GB", 1e9}, {"MB", 1e6}, {"KB", 1e3}, {"B", 1}};
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const Unit& unit : kUnits) {
        if (!upper.ends_with(unit.suffix)) continue;
        const std::string_view number(upper.data(), upper.size() - unit.suffix.size());
        double value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (number.empty() || error != std::errc() || end != number.data() + number.size()) continue;
        const double bytes = value * unit.multiplier;
        // A figure no disk holds (negative, infinite, not a number, past 64 bits) counts nothing.
        if (!std::isfinite(bytes) || bytes < 0 || bytes >= 9.2e18) return 0;
        return static_cast<std::int64_t>(bytes);
    }
    return 0;
}

std::int64_t StorageCategoryScanners::dockerReclaimableBytes(std::string_view output)
{
    // TYPE  TOTAL  ACTIVE  SIZE  RECLAIMABLE: SIZE counts what is in use too, RECLAIMABLE ("800MB (66%)") is what
    // a prune frees. Some type names are two words ("Local Volumes", "Build Cache"): the figures start at the
    // first field that is a whole number.
    std::int64_t total = 0;
    bool header = true;
    std::size_t start = 0;
    while (start <= output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        const std::string_view line = output.substr(start, end - start);
        start = end + 1;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string_view> fields;
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t next = line.find(' ', at);
            const std::size_t stop = next == std::string_view::npos ? line.size() : next;
            if (stop > at) fields.push_back(line.substr(at, stop - at));
            at = stop + 1;
        }
        const auto isCount = [](std::string_view field) {
            return !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
        };
        const auto count =
            std::find_if(fields.begin() + std::min<std::size_t>(1, fields.size()), fields.end(), isCount);
        const std::size_t reclaimable = static_cast<std::size_t>(count - fields.begin()) + 3;
        if (count == fields.end() || reclaimable >= fields.size()) continue;
        total += std::min(parseDockerSize(fields[reclaimable]), INT64_MAX - total);
    }
    return total;
}
