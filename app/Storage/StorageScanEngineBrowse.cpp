// Folder listings on demand: a folder is listed at once and published, then its sub-folders are measured one at
// a time at utility priority and the listing is published again after each. The five browse properties change on
// the main thread only; each browse keeps its own copy of the listing and stores it whole.
//
// Per folder path:  not listed --browse--> listing --failure--> failed --browse--> listing
//                   listing --success--> measuring (sub-folders to measure) or listed (none)
//                   measuring --last sub-folder--> listed;  measuring --forgotten--> not listed (at the next result)
//                   listed --forgetBrowse--> not listed

#include "StorageScanEngine.h"

#include "StorageBackgroundTasks.h"
#include "StorageTreeMeasure.h"

#include "FailureText.h"
#include "Files/FileMetadata.h"
#include "OrvanelLog.h"
#include "Trash/FreedesktopTrash.h"

#include <QFile>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {
// The shown text of a listing's failure; the system's own words go to the log with the folder.
QString failureOf(const fs::path& folder, int error)
{
    OrvanelLog::app("storage").error("listing " + folder.string() + ": " + FailureText::technical(error));
    return FailureText::ofErrno(error);
}
}  // namespace

StorageScanEngine::ListingOutcome StorageScanEngine::shallowItems(const fs::path& folder)
{
    std::vector<FolderEntry> entries;
    if (const int error = readFolderEntriesInParallelOrErrno(folder, entries); error != 0)
        return failureOf(folder, error);
    // The order is settled on small keys first, so that each item is built once, in its place.
    struct Key {
        std::int64_t sizeBytes;
        std::uint32_t entry;
    };
    std::vector<Key> order;
    order.reserve(entries.size());
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const FolderEntry& entry = entries[i];
        if (std::find(StorageCategoryScanners::systemCrumbs.begin(), StorageCategoryScanners::systemCrumbs.end(),
                      entry.name) != StorageCategoryScanners::systemCrumbs.end())
            continue;
        const bool measured = entry.metadata && !entry.metadata->isDirectory;
        order.push_back(Key{measured ? entry.metadata->allocatedBytes : 0, i});
    }
    std::stable_sort(order.begin(), order.end(), [](const Key& a, const Key& b) { return a.sizeBytes > b.sizeBytes; });

    // Each thread builds its own run of items (ids included) and the runs are joined; a path is made from one
    // joined string, which is cheaper than appending to a parsed folder path.
    const std::string& base = folder.native();
    const bool needsSeparator = !base.empty() && base.back() != '/';
    // The entries of a Trash's files/ folder carry the date they went to the Trash, from their .trashinfo.
    const fs::path plain = needsSeparator ? folder : folder.parent_path();
    std::error_code infoError;
    const bool isTrash = plain.filename() == "files" && fs::is_directory(plain.parent_path() / "info", infoError);
    const auto buildRange = [&](std::size_t from, std::size_t to, std::vector<StorageItem>& built) {
        built.reserve(to - from);
        for (std::size_t at = from; at < to; ++at) {
            const FolderEntry& entry = entries[order[at].entry];
            std::string path;
            path.reserve(base.size() + 1 + entry.name.size());
            path.append(base);
            if (needsSeparator) path.push_back('/');
            path.append(entry.name);
            StorageItem& item = built.emplace_back();
            item.url = fs::path(std::move(path));
            if (entry.metadata) {
                item.modifiedDate = entry.metadata->modified;
                item.ownerId = entry.metadata->ownerId;
                item.identity = entry.metadata->identity;
                item.isDirectory = entry.metadata->isDirectory;
                item.isMeasured = !item.isDirectory;
                item.sizeBytes = order[at].sizeBytes;
            }
            if (isTrash)
                if (const std::optional<TrashInfo> info =
                        FreedesktopTrash::readTrashInfo(FreedesktopTrash::infoFileFor(item.url)))
                    item.trashedDate = info->deletionDate;
        }
    };
    // A path per entry costs as much as describing it: a large folder's items are built on several threads too.
    constexpr std::size_t kItemsPerThread = 4'096;
    const std::size_t threads =
        std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u), order.size() / kItemsPerThread);
    std::vector<StorageItem> items;
    if (threads <= 1) {
        buildRange(0, order.size(), items);
        return items;
    }
    const std::size_t share = (order.size() + threads - 1) / threads;
    std::vector<std::vector<StorageItem>> runs(threads);
    std::vector<std::thread> helpers;
    items.reserve(order.size());
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(buildRange, t * share, std::min(order.size(), (t + 1) * share), std::ref(runs[t]));
    buildRange(0, share, items);
    for (std::thread& helper : helpers) helper.join();
    for (std::size_t t = 1; t < threads; ++t) std::move(runs[t].begin(), runs[t].end(), std::back_inserter(items));
    return items;
}

struct StorageScanEngine::BrowseRun {
    std::string key;
    std::vector<StorageItem> items;      // this browse's own copy
    std::vector<std::size_t> positions;  // folders still to measure, in listing order
    std::size_t measured = 0;
};

void StorageScanEngine::browse(const fs::path& folder, Completion then)
{
    const std::string key = folder.string();
    if (m_browsed.contains(key) || m_browsing.contains(key)) {
        if (then) then();
        return;
    }
    m_browsing.insert(key);
    emit browsingChanged();
    if (m_browseFailed.erase(key) > 0) emit browseFailedChanged();

    const QPointer<StorageScanEngine> self(this);
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated, [folder] { return shallowItems(folder); },
        [self, key, then = std::move(then)](ListingOutcome outcome) mutable {
            if (!self) return;
            if (QString* failure = std::get_if<QString>(&outcome)) {
                self->m_browseFailed[key] = std::move(*failure);
                emit self->browseFailedChanged();
                self->m_browsing.erase(key);
                emit self->browsingChanged();
                if (then) then();
                return;
            }
            // Published first; the browse's own copy, needed only to measure sub-folders, is made afterwards.
            auto run = std::make_shared<BrowseRun>();
            run->key = key;
            {
                std::vector<StorageItem>& listed = std::get<std::vector<StorageItem>>(outcome);
                for (std::size_t i = 0; i < listed.size(); ++i)
                    if (listed[i].isDirectory && !listed[i].isMeasured) run->positions.push_back(i);
                self->m_browsed[key] = std::move(listed);
            }
            emit self->browsedChanged();
            ++self->m_browseVersion;
            emit self->browseVersionChanged();
            if (run->positions.empty()) {
                self->endBrowse(key, std::move(then));
                return;
            }
            // Forgotten by a listener meanwhile: the first measure step ends the browse.
            if (const auto stored = self->m_browsed.find(key); stored != self->m_browsed.end())
                run->items = stored->second;
            self->m_browseProgress[key] = V5LoadProgress{
                .done = 0, .total = static_cast<std::int64_t>(run->positions.size()), .current = std::nullopt};
            emit self->browseProgressChanged();
            self->measureNextSubfolder(std::move(run), std::move(then));
        });
}

void StorageScanEngine::endBrowse(const std::string& key, Completion then)
{
    if (m_browseProgress.erase(key) > 0) emit browseProgressChanged();
    m_browsing.erase(key);
    emit browsingChanged();
    if (then) then();
}

void StorageScanEngine::measureNextSubfolder(std::shared_ptr<BrowseRun> run, Completion then)
{
    if (!m_browsed.contains(run->key)) return endBrowse(run->key, std::move(then));  // forgotten meanwhile
    const fs::path subfolder = run->items[run->positions[run->measured]].url;
    const QPointer<StorageScanEngine> self(this);
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::utility,
        [subfolder] {
            StorageSeenSet seen;
            StorageKindTallyTable tally;
            return StorageTreeMeasure::walk(subfolder, seen, tally);
        },
        [self, run, then = std::move(then)](std::int64_t bytes) mutable {
            if (!self) return;
            if (!self->m_browsed.contains(run->key)) return self->endBrowse(run->key, std::move(then));
            StorageItem& listed = run->items[run->positions[run->measured]];
            listed = StorageItem{.url = listed.url,
                                 .sizeBytes = bytes,
                                 .modifiedDate = listed.modifiedDate,
                                 .isDirectory = true,
                                 .isMeasured = true,
                                 .ownerId = listed.ownerId,
                                 .identity = listed.identity};
            ++run->measured;
            self->m_browsed[run->key] = run->items;
            emit self->browsedChanged();
            ++self->m_browseVersion;
            emit self->browseVersionChanged();
            self->m_browseProgress[run->key] =
                V5LoadProgress{.done = static_cast<std::int64_t>(run->measured),
                               .total = static_cast<std::int64_t>(run->positions.size()),
                               .current = QFile::decodeName(listed.url.filename().c_str())};
            emit self->browseProgressChanged();
            if (run->measured == run->positions.size()) return self->endBrowse(run->key, std::move(then));
            self->measureNextSubfolder(std::move(run), std::move(then));
        });
}

void StorageScanEngine::forgetBrowse(const std::vector<fs::path>& folders)
{
    bool changed = false;
    for (const fs::path& folder : folders) changed = m_browsed.erase(folder.string()) > 0 || changed;
    if (changed) emit browsedChanged();
}
