#include "StorageCategoryScanners.h"

#include "StorageTreeMeasure.h"

#include "Files/FileTreeEnumerator.h"
#include "Files/ParallelFolderWalk.h"
#include "Trash/FreedesktopTrash.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringDecoder>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>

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

bool holdsSpecialFile(const fs::path& folder)
{
    bool found = false;
    FileTreeEnumerator(folder).forEach([&](const FileTreeEntry& entry) {
        if (entry.metadata && entry.metadata->isSpecial) found = true;
        return found ? FileTreeStep::skipDescendants : FileTreeStep::enter;
    });
    return found;
}
}  // namespace

StorageScanPlaces StorageScanPlaces::forUser()
{
    StorageScanPlaces places{.home = fs::path(QDir::homePath().toStdString())};
    const QStringList downloads = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation);
    if (!downloads.isEmpty()) places.downloads = fs::path(downloads.first().toStdString());
    places.trashFolders = FreedesktopTrash::forUser().filesFolders();
    places.containerTools = {"/usr/local/bin/docker", "/opt/homebrew/bin/docker",
                             "/Applications/Docker.app/Contents/Resources/bin/docker"};
    places.userId = static_cast<std::uint32_t>(::getuid());
    return places;
}

fs::path StorageScanPlaces::applicationCaches() const { return home / "Library/Caches"; }
std::vector<fs::path> StorageScanPlaces::browserCaches() const
{
    return {home / "Library/Caches/Google/Chrome", home / "Library/Caches/Firefox",
            home / "Library/Caches/com.apple.Safari"};
}
std::vector<fs::path> StorageScanPlaces::systemLogs() const { return {home / "Library/Logs", systemLogFolder}; }
fs::path StorageScanPlaces::applicationSupport() const { return home / "Library/Application Support"; }
fs::path StorageScanPlaces::buildProducts() const { return home / "Library/Developer/Xcode/DerivedData"; }
fs::path StorageScanPlaces::deviceBackups() const { return home / "Library/Application Support/MobileSync/Backup"; }
fs::path StorageScanPlaces::mail() const { return home / "Library/Mail"; }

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
    case StorageCategoryKind::appCaches: return from(itemsAndSize({m_places.applicationCaches()}, false));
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
    case StorageCategoryKind::trash: return from(itemsAndSize(m_places.trashFolders, false));
    case StorageCategoryKind::xcoDerivedData: return from(xcoDerivedDataResult());
    case StorageCategoryKind::nodeModules: return from(nodeModulesResult());
    case StorageCategoryKind::dockerImages: return from(dockerResult());
    case StorageCategoryKind::iosBackups: return from(iosBackupsResult());
    case StorageCategoryKind::mailAttachments: return from(itemsAndSize({m_places.mail()}, false));
    }
    return {};
}

std::optional<QString> StorageCategoryScanners::unreadableFolder(StorageCategoryKind kind) const
{
    std::vector<fs::path> folders;
    switch (kind) {
    case StorageCategoryKind::appCaches: folders = {m_places.applicationCaches()}; break;
    case StorageCategoryKind::browserCaches: folders = m_places.browserCaches(); break;
    case StorageCategoryKind::tempFiles: folders = {m_places.temporaryFolder}; break;
    case StorageCategoryKind::systemLogs: folders = m_places.systemLogs(); break;
    case StorageCategoryKind::downloads:
        if (m_places.downloads) folders = {*m_places.downloads};
        break;
    case StorageCategoryKind::trash: folders = m_places.trashFolders; break;
    case StorageCategoryKind::mailAttachments: folders = {m_places.mail()}; break;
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
                                        .isDirectory = true});
        } else if (std::optional<std::vector<StorageItem>> listed = topLevelItems(root)) {
            std::move(listed->begin(), listed->end(), std::back_inserter(items));
        }
    }
    return ordered(std::move(items));
}

bool StorageCategoryScanners::isMovableTemporaryEntry(const fs::path& path, const std::optional<FileMetadata>& metadata,
                                                      std::uint32_t userId)
{
    if (!metadata || metadata->ownerId != userId || metadata->isSpecial) return false;
    return !metadata->isDirectory || !holdsSpecialFile(path);
}

StorageItemsAndSize StorageCategoryScanners::tempFilesResult() const
{
    std::vector<fs::path> roots = {m_places.temporaryFolder};
    const std::vector<fs::path> tempFolders = namedSubdirs("Temp", m_places.applicationSupport());
    roots.insert(roots.end(), tempFolders.begin(), tempFolders.end());
    if (roots.size() > 1) return itemsAndSize(roots, true);
    // The temporary folder entry by entry: only what a clean may move, so the list is what a clean would take.
    if (!existsAt(m_places.temporaryFolder)) return {};
    const std::uint32_t userId = m_places.userId;
    std::optional<std::vector<StorageItem>> items =
        listTopLevel(m_places.temporaryFolder, [userId](const fs::path& path, const std::optional<FileMetadata>& m) {
            return isMovableTemporaryEntry(path, m, userId);
        });
    return items ? ordered(std::move(*items)) : StorageItemsAndSize{};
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
        if (mine.wouldKeep(size, position)) mine.offer(Candidate{size, std::move(position), entry.path(), modified});
        return FileTreeStep::enter;
    });
    std::vector<Candidate> kept;
    for (LeadingCandidates& leading : leaders)
        std::move(leading.candidates().begin(), leading.candidates().end(), std::back_inserter(kept));
    std::sort(kept.begin(), kept.end(), comesBefore);
    kept.resize(std::min(kept.size(), limit));
    std::vector<StorageItem> items;
    items.reserve(kept.size());
    for (Candidate& candidate : kept) {
        items.push_back(StorageItem{.url = fs::path(std::move(candidate.path)),
                                    .sizeBytes = candidate.size,
                                    .modifiedDate = candidate.modified,
                                    .isDirectory = false});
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
        });
    }
    return ordered(std::move(items));
}

StorageItemsAndSize StorageCategoryScanners::xcoDerivedDataResult() const
{
    return deviceFolderResult(m_places.buildProducts());
}

StorageItemsAndSize StorageCategoryScanners::iosBackupsResult() const
{
    return deviceFolderResult(m_places.deviceBackups());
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
    for (Found& folder : all)
        items.push_back(
            StorageItem{.url = fs::path(std::move(folder.path)), .sizeBytes = folder.size, .isDirectory = true});
    const std::int64_t bytes = sumOf(items);
    return {bytes, std::move(items)};  // in the order a one-thread walk finds them
}

StorageItemsAndSize StorageCategoryScanners::dockerResult() const
{
    if (m_places.containerTools.empty()) return {-1, {}};
    // The first known location that exists; else the runner looks the tool up where this system installs it.
    const auto present = std::find_if(m_places.containerTools.begin(), m_places.containerTools.end(),
                                      [](const fs::path& tool) { return existsAt(tool); });
    const fs::path tool = present != m_places.containerTools.end() ? *present : m_places.containerTools.front();
    const CommandResult result = m_runner.run({tool.string(), "system", "df"}, kContainerToolTimeout);
    if (result.timedOut || result.exitStatus != 0) return {-1, {}};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(QByteArrayView(result.out.data(), static_cast<qsizetype>(result.out.size()))));
    if (utf8.hasError()) return {};
    return {dockerReclaimableBytes(result.out), {}};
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
