#include "StorageTreeMeasure.h"

#include "Files/FileContentType.h"
#include "Files/FileTreeEnumerator.h"

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <unordered_map>
#include <vector>

StorageSeenSet::StorageSeenSet() : m_shards(std::make_unique<std::array<Shard, kShards>>()) {}

StorageSeenSet::~StorageSeenSet() = default;

namespace {
constexpr bool isFree(const FileIdentity& slot) { return slot.device == 0 && slot.inode == 0; }
}  // namespace

bool StorageSeenSet::Shard::insert(const FileIdentity& identity, std::size_t hash)
{
    if (isFree(identity)) return !std::exchange(holdsZero, true);
    if ((used + 1) * 2 > table.size()) {
        std::vector<FileIdentity> old(std::max<std::size_t>(64, table.size() * 2));
        old.swap(table);
        const std::size_t mask = table.size() - 1;
        for (const FileIdentity& kept : old) {
            if (isFree(kept)) continue;
            std::size_t at = (std::hash<FileIdentity>{}(kept) / kShards) & mask;
            while (!isFree(table[at])) at = (at + 1) & mask;
            table[at] = kept;
        }
    }
    const std::size_t mask = table.size() - 1;
    for (std::size_t at = (hash / kShards) & mask;; at = (at + 1) & mask) {
        if (table[at] == identity) return false;
        if (isFree(table[at])) {
            table[at] = identity;
            ++used;
            return true;
        }
    }
}

bool StorageSeenSet::Shard::contains(const FileIdentity& identity, std::size_t hash) const
{
    if (isFree(identity)) return holdsZero;
    if (table.empty()) return false;
    const std::size_t mask = table.size() - 1;
    for (std::size_t at = (hash / kShards) & mask;; at = (at + 1) & mask) {
        if (table[at] == identity) return true;
        if (isFree(table[at])) return false;
    }
}

bool StorageSeenSet::insert(const FileIdentity& identity)
{
    const std::size_t hash = std::hash<FileIdentity>{}(identity);
    Shard& shard = (*m_shards)[hash % kShards];
    const std::scoped_lock lock(shard.mutex);
    return shard.insert(identity, hash);
}

bool StorageSeenSet::contains(const FileIdentity& identity) const
{
    const std::size_t hash = std::hash<FileIdentity>{}(identity);
    const Shard& shard = (*m_shards)[hash % kShards];
    const std::scoped_lock lock(shard.mutex);
    return shard.contains(identity, hash);
}

std::size_t StorageSeenSet::size() const
{
    std::size_t total = 0;
    for (const Shard& shard : *m_shards) {
        const std::scoped_lock lock(shard.mutex);
        total += shard.used + (shard.holdsZero ? 1 : 0);
    }
    return total;
}

namespace StorageTreeMeasure {
namespace {
// A file's kind depends on its extension alone (FileContentType), so walks cache kinds per extension.
StorageFileKind cachedFileKind(std::string_view name)
{
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    // Looked up by view: no allocation per file once an extension is known.
    thread_local std::unordered_map<std::string, StorageFileKind, Hash, std::equal_to<>> kinds;
    const std::string_view extension = FileContentType::extensionOf(name);
    if (const auto found = kinds.find(extension); found != kinds.end()) return found->second;
    const StorageFileKind kind = StorageFileKinds::of(FileContentType::forFileName(name), false);
    kinds.emplace(std::string(extension), kind);
    return kind;
}

using LocalTally = std::array<StorageKindTotals, StorageFileKinds::allCases.size()>;
using Present = std::array<bool, StorageFileKinds::allCases.size()>;

struct Counter {
    std::int64_t bytes = 0;
    LocalTally tally{};
    Present present{};
    void add(StorageFileKind kind, std::int64_t size)
    {
        const auto index = static_cast<std::size_t>(kind);
        bytes += size;
        tally[index].bytes += size;
        tally[index].count += 1;
        present[index] = true;
    }
    void mergeInto(StorageKindTallyTable& table) const
    {
        for (std::size_t i = 0; i < tally.size(); ++i) {
            if (!present[i]) continue;
            StorageKindTotals& totals = table[StorageFileKinds::allCases[i]];
            totals.bytes += tally[i].bytes;
            totals.count += tally[i].count;
        }
    }
};

// Step of a walk on one entry that is not a folder; nullopt-free because only described entries get here.
void countFile(std::string_view name, const FileMetadata& metadata, StorageSeenSet& seen, Counter& counter)
{
    if (!seen.insert(metadata.identity)) return;
    counter.add(cachedFileKind(name), metadata.allocatedBytes);
}

// Where an entry sits in the one-pass order: the indexes of it and its folders in their listings. Comparing two
// positions lexicographically orders them as the one-pass walk meets them (a folder's contents come right after
// it, before its next sibling).
using Position = std::vector<std::uint32_t>;

struct FolderTask {
    std::string path;
    Position position;
};

struct LinkedFile {  // a file with several names, counted once its first name in the one-pass order is known
    Position position;
    FileIdentity identity;
    std::int64_t bytes;
    StorageFileKind kind;
};

class ParallelWalk {
public:
    ParallelWalk(StorageSeenSet& seen) : m_seen(seen) {}

    std::int64_t run(const std::filesystem::path& root, StorageKindTallyTable& tally)
    {
        FolderSizeReader reader;
        if (!reader.read(root.c_str())) return 0;
        Worker first;
        visitListing(root.native(), Position{}, reader, first);
        work(first);  // the calling thread takes part, and starts helpers while there is enough to share
        for (std::thread& helper : m_helpers) helper.join();
        m_workers.push_back(std::move(first));

        Counter total;
        std::vector<LinkedFile> linked;
        for (Worker& worker : m_workers) {
            total.bytes += worker.counter.bytes;
            for (std::size_t i = 0; i < total.tally.size(); ++i) {
                total.tally[i].bytes += worker.counter.tally[i].bytes;
                total.tally[i].count += worker.counter.tally[i].count;
                total.present[i] = total.present[i] || worker.counter.present[i];
            }
            std::move(worker.linked.begin(), worker.linked.end(), std::back_inserter(linked));
        }
        std::sort(linked.begin(), linked.end(),
                  [](const LinkedFile& a, const LinkedFile& b) { return a.position < b.position; });
        for (const LinkedFile& file : linked) {
            if (m_seen.insert(file.identity)) total.add(file.kind, file.bytes);
        }
        total.mergeInto(tally);
        return total.bytes;
    }

private:
    struct Worker {
        Counter counter;
        std::vector<LinkedFile> linked;
    };

    void visitListing(const std::string& folder, const Position& position, const FolderSizeReader& reader,
                      Worker& worker)
    {
        std::vector<FolderTask> folders;
        const std::vector<FolderSizeEntry>& entries = reader.entries();
        for (std::uint32_t i = 0; i < entries.size(); ++i) {
            const FolderSizeEntry& entry = entries[i];
            if (!entry.isDescribed) continue;
            const std::string_view name = reader.nameOf(entry);
            if (entry.isDirectory) {
                Position inner = position;
                inner.push_back(i);
                std::string path;
                path.reserve(folder.size() + 1 + name.size());
                path.append(folder);
                if (path.empty() || path.back() != '/') path.push_back('/');
                path.append(name);
                folders.push_back(FolderTask{std::move(path), std::move(inner)});
            } else if (entry.linkCount > 1) {
                Position at = position;
                at.push_back(i);
                worker.linked.push_back(
                    LinkedFile{std::move(at), entry.identity, entry.allocatedBytes, cachedFileKind(name)});
            } else if (m_seen.insert(entry.identity)) {
                worker.counter.add(cachedFileKind(name), entry.allocatedBytes);
            }
        }
        if (folders.empty()) return;
        {
            const std::scoped_lock lock(m_mutex);
            for (FolderTask& task : folders) m_queue.push_back(std::move(task));
            m_pending += folders.size();
        }
        m_wake.notify_all();
        startHelpersIfWorthIt();
    }

    void startHelpersIfWorthIt()
    {
        const std::scoped_lock lock(m_mutex);
        // Small trees stay on the calling thread: a thread costs more than a few folders.
        if (m_foldersRead < kFoldersBeforeHelpers || m_queue.size() < 2 || m_helpers.size() >= m_maxHelpers) return;
        m_workers.reserve(m_maxHelpers + 1);  // helpers hold references into it
        m_workers.emplace_back();
        Worker& worker = m_workers.back();
        m_helpers.emplace_back([this, &worker] { work(worker); });
    }

    void work(Worker& worker)
    {
        FolderSizeReader reader;
        for (;;) {
            FolderTask task;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return !m_queue.empty() || m_pending == 0; });
                if (m_queue.empty()) return;
                task = std::move(m_queue.back());  // depth first: the queue stays short
                m_queue.pop_back();
                ++m_foldersRead;
            }
            if (reader.read(task.path.c_str())) visitListing(task.path, task.position, reader, worker);
            bool finished = false;
            {
                const std::scoped_lock lock(m_mutex);
                finished = --m_pending == 0;
            }
            if (finished) m_wake.notify_all();
        }
    }

    static constexpr std::size_t kFoldersBeforeHelpers = 32;
    StorageSeenSet& m_seen;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<FolderTask> m_queue;
    std::size_t m_pending = 0;  // folders queued or being read
    std::size_t m_foldersRead = 0;
    std::size_t m_maxHelpers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8) - 1;
    std::vector<Worker> m_workers;
    std::vector<std::thread> m_helpers;
};

// Steps shared by both forms before any folder is read: a missing path is 0, a file root is measured alone.
// Returns nullopt when the root is to be walked as a folder.
std::optional<std::int64_t> measureRoot(const std::filesystem::path& url, StorageSeenSet& seen,
                                        StorageKindTallyTable& tally)
{
    struct stat target {};
    if (::stat(url.c_str(), &target) != 0) return 0;  // the existence test follows links: a dangling one is absent
    const std::optional<FileMetadata> metadata = readFileMetadata(url);
    if (!metadata || metadata->isDirectory) return std::nullopt;
    Counter counter;
    countFile(url.filename().native(), *metadata, seen, counter);
    counter.mergeInto(tally);
    return counter.bytes;
}
}  // namespace

StorageFileKind fileKindOfName(std::string_view name) { return cachedFileKind(name); }

std::int64_t walk(const std::filesystem::path& url, StorageSeenSet& seen, StorageKindTallyTable& tally)
{
    if (const auto single = measureRoot(url, seen, tally)) return *single;
    ParallelWalk walk(seen);
    return walk.run(url, tally);
}

std::int64_t walkInOrder(const std::filesystem::path& url, StorageSeenSet& seen, StorageKindTallyTable& tally)
{
    if (const auto single = measureRoot(url, seen, tally)) return *single;
    Counter counter;
    FileTreeEnumerator(url).forEach([&](const FileTreeEntry& entry) {
        if (entry.metadata && !entry.metadata->isDirectory) countFile(entry.name, *entry.metadata, seen, counter);
        return FileTreeStep::enter;
    });
    counter.mergeInto(tally);
    return counter.bytes;
}
}  // namespace StorageTreeMeasure
