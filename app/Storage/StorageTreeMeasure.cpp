#include "StorageTreeMeasure.h"

#include "Files/FileContentType.h"
#include "Files/FileTreeEnumerator.h"
#include "System/HostFacts.h"
#include "System/OwnedDescriptor.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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

void StorageSeenSet::noteFileCountedAlone(const FileIdentity& folder)
{
    const std::scoped_lock lock(m_aloneMutex);
    if (std::find(m_foldersWithFilesAlone.begin(), m_foldersWithFilesAlone.end(), folder) ==
        m_foldersWithFilesAlone.end())
        m_foldersWithFilesAlone.push_back(folder);
    m_anyAlone.store(true, std::memory_order_release);
}

bool StorageSeenSet::hasFileCountedAlone(const FileIdentity& folder) const
{
    if (!m_anyAlone.load(std::memory_order_acquire)) return false;
    const std::scoped_lock lock(m_aloneMutex);
    return std::find(m_foldersWithFilesAlone.begin(), m_foldersWithFilesAlone.end(), folder) !=
           m_foldersWithFilesAlone.end();
}

namespace StorageTreeMeasure {
namespace {
// A file's kind depends on its content type alone, which the name gives as a number (FileContentType): the kinds
// are kept by that number for the whole program, each worked out once (it asks the content-type database whether
// the type conforms to others), so that a walk looks a kind up without a lock and without the database.
class KindsByType {
public:
    KindsByType()
        : m_count(FileContentType::typeCount()), m_kinds(std::make_unique<std::atomic<std::uint8_t>[]>(m_count))
    {
        for (std::uint32_t i = 0; i < m_count; ++i) m_kinds[i].store(kUnset, std::memory_order_relaxed);
    }

    StorageFileKind of(std::uint32_t type)
    {
        if (type >= m_count) type = 0;
        std::uint8_t kind = m_kinds[type].load(std::memory_order_relaxed);
        if (kind == kUnset) {
            // Two threads may both work it out: they find the same kind.
            kind = static_cast<std::uint8_t>(StorageFileKinds::of(FileContentType::typeOfNumber(type), false));
            m_kinds[type].store(kind, std::memory_order_relaxed);
        }
        return static_cast<StorageFileKind>(kind);
    }

private:
    static constexpr std::uint8_t kUnset = 0xFF;
    std::uint32_t m_count;
    std::unique_ptr<std::atomic<std::uint8_t>[]> m_kinds;
};

StorageFileKind cachedFileKind(std::string_view name)
{
    static KindsByType kinds;
    return kinds.of(FileContentType::typeNumberForFileName(name));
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

// Where an entry sits in the one-pass order: the indexes of it and its folders in their listings. Comparing two
// positions lexicographically orders them as the one-pass walk meets them (a folder's contents come right after
// it, before its next sibling).
using Position = std::vector<std::uint32_t>;

// A folder of a walk, kept until the walk ends: its place in its parent's listing, and its parent. Positions are
// spelled out only for files with several names, the only ones whose order matters.
struct FolderNode {
    const FolderNode* parent;
    std::uint32_t index;
};

Position positionOf(const FolderNode* folder, std::uint32_t index)
{
    Position position = {index};
    for (; folder && folder->parent; folder = folder->parent) position.push_back(folder->index);
    std::reverse(position.begin(), position.end());
    return position;
}

// A long listing, described by several threads in chunks: the folder stays open until the last chunk is done.
struct LongListing {
    FolderSizeReader reader;
    std::string path;
    const FolderNode* node = nullptr;
    bool lookUpSingles = false;
    std::atomic<std::size_t> chunksLeft{0};
};

// A folder to read, or a chunk of a long listing. A folder is read by its descriptor when one is held (opened
// relative to its parent while that was listed), else by its path.
struct FolderTask {
    std::string path;
    const FolderNode* node = nullptr;
    OwnedDescriptor folder;
    std::shared_ptr<LongListing> listing;
    std::uint32_t from = 0, to = 0;
};

struct LinkedFile {  // a file with several names, counted once its first name in the one-pass order is known
    Position position;
    FileIdentity identity;
    std::int64_t bytes;
    StorageFileKind kind;
};

// Folders are read on up to sixteen threads (the calling one included), started as the tree proves large enough:
// past a few dozen folders or a fraction of a millisecond, whichever comes first. More threads than processors: a
// thread waiting on the disk leaves its processor to another, so a walk from a cold disk gains from every one of
// them, and from a warm one the threads beyond the processors cost little, as they do not spin.
// Each thread keeps its own queue of folders to read and reads it depth first, from its back; a thread with none
// left takes the oldest folder of another's, near the top of the tree, where most remains below. A thread with
// nothing to take spins a moment while the threads do not outnumber the processors, then sleeps until a queue
// grows, and a growth wakes as many sleepers as it brings work for: on a busy machine a woken thread waits for a
// processor, and waking them all after every listing costs more than it reads. A long listing (/usr/share/man/man1
// holds a tenth of /usr) is described in chunks that any thread may take.
class ParallelWalk {
public:
    explicit ParallelWalk(StorageSeenSet& seen) : m_seen(seen) {}

    std::int64_t run(const std::filesystem::path& root, StorageKindTallyTable& tally)
    {
        m_begin = std::chrono::steady_clock::now();
        m_lanes[0] = std::make_unique<Lane>();
        Lane& first = *m_lanes[0];
        m_started.store(1);
        first.tasks.push_back(FolderTask{root.native(), &first.nodes.emplace_back(FolderNode{nullptr, 0})});
        first.queued.store(1);
        m_pending.store(1);
        work(first);  // the calling thread takes part, and starts helpers while there is enough to share
        for (std::thread& helper : m_helpers) helper.join();

        Counter total;
        std::vector<LinkedFile> linked;
        for (std::size_t l = 0; l < m_started.load(); ++l) {
            Lane& lane = *m_lanes[l];
            total.bytes += lane.counter.bytes;
            for (std::size_t i = 0; i < total.tally.size(); ++i) {
                total.tally[i].bytes += lane.counter.tally[i].bytes;
                total.tally[i].count += lane.counter.tally[i].count;
                total.present[i] = total.present[i] || lane.counter.present[i];
            }
            for (auto& [folder, index, file] : lane.linked)
                linked.push_back(LinkedFile{positionOf(folder, index), file.identity, file.bytes, file.kind});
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
    static constexpr std::size_t kMaxLanes = 16;
    // Small trees stay on the calling thread: helpers start once it has read this many folders or walked this long,
    // whichever comes first (from a cold disk, the first few folders already take that long).
    static constexpr std::size_t kFoldersBeforeHelpers = 32;
    static constexpr auto kAloneAtMost = std::chrono::microseconds(300);
    static constexpr int kIdleSpins = 2'000;             // about 100 µs of looking for work before sleeping
    static constexpr std::size_t kChunkEntries = 1'024;  // of a long listing, described by one thread
    // Queued folders opened at once relative to their parent, which saves walking their whole path again; past
    // this many, the rest wait as paths, so that a wide tree holds few descriptors.
    static constexpr int kHeldFoldersAtMost = 128;

    struct FoundLinked {
        const FolderNode* folder;
        std::uint32_t index;
        LinkedFile file;  // position left empty until the end
    };
    // One thread's queue and what it counted; on its own cache lines.
    struct alignas(64) Lane {
        std::mutex mutex;
        std::deque<FolderTask> tasks;
        std::atomic<std::size_t> queued{0};  // tasks.size(), for thieves to look without locking
        std::deque<FolderNode> nodes;        // of the folders it listed; pointed to until the end
        Counter counter;
        std::vector<FoundLinked> linked;
    };

    // Reads one folder: a short listing is described and counted at once, a long one goes out in chunks.
    void readFolder(FolderTask& task, FolderSizeReader& reader, Lane& lane)
    {
        bool listed = false;
        if (task.folder.held()) {
            m_held.fetch_sub(1, std::memory_order_relaxed);
            listed = reader.list(task.folder.release(), true);
        } else {
            listed = reader.list(task.path.c_str(), true);
        }
        if (!listed) return;
        // A folder already walked in this measurement (a nested or repeated root) is counted already.
        if (!m_seen.insert(reader.identity())) return;
        const bool lookUpSingles = m_seen.hasFileCountedAlone(reader.identity());
        const std::size_t count = reader.entries().size();
        if (count <= kChunkEntries) {
            reader.describe(0, count);
            countEntries(task.path, task.node, reader, 0, count, lookUpSingles, lane);  // opens its folders
            reader.close();
            return;
        }
        const std::size_t chunks = (count + kChunkEntries - 1) / kChunkEntries;
        auto listing = std::make_shared<LongListing>();
        listing->reader = std::exchange(reader, FolderSizeReader());
        listing->path = std::move(task.path);
        listing->node = task.node;
        listing->lookUpSingles = lookUpSingles;
        listing->chunksLeft.store(chunks);
        std::vector<FolderTask> parts;
        for (std::size_t from = 0; from < count; from += kChunkEntries)
            parts.push_back(FolderTask{{},
                                       nullptr,
                                       {},
                                       listing,
                                       static_cast<std::uint32_t>(from),
                                       static_cast<std::uint32_t>(std::min(count, from + kChunkEntries))});
        queue(std::move(parts), lane, true);
    }

    void describeChunk(const FolderTask& task, Lane& lane)
    {
        LongListing& listing = *task.listing;
        listing.reader.describe(task.from, task.to);
        countEntries(listing.path, listing.node, listing.reader, task.from, task.to, listing.lookUpSingles, lane);
        if (listing.chunksLeft.fetch_sub(1) == 1) listing.reader.close();
    }

    // Counts entries [from, to) of a described listing and queues its folders.
    void countEntries(const std::string& folder, const FolderNode* node, const FolderSizeReader& reader,
                      std::size_t from, std::size_t to, bool lookUpSingles, Lane& lane)
    {
        std::vector<FolderTask> folders;
        const std::vector<FolderSizeEntry>& entries = reader.entries();
        for (auto i = static_cast<std::uint32_t>(from); i < to; ++i) {
            const FolderSizeEntry& entry = entries[i];
            if (!entry.isDescribed) continue;
            const std::string_view name = reader.nameOf(entry);
            if (entry.isDirectory) {
                std::string path;
                path.reserve(folder.size() + 1 + name.size());
                path.append(folder);
                if (path.empty() || path.back() != '/') path.push_back('/');
                path.append(name);
                OwnedDescriptor held;
                if (m_held.load(std::memory_order_relaxed) < kHeldFoldersAtMost) {
                    held.reset(reader.openFolder(entry));
                    if (held.held()) m_held.fetch_add(1, std::memory_order_relaxed);
                }
                folders.push_back(
                    FolderTask{std::move(path), &lane.nodes.emplace_back(FolderNode{node, i}), std::move(held)});
            } else if (entry.linkCount > 1) {
                lane.linked.push_back(
                    FoundLinked{node, i, LinkedFile{{}, entry.identity, entry.allocatedBytes, cachedFileKind(name)}});
            } else if (!lookUpSingles || m_seen.insert(entry.identity)) {
                lane.counter.add(cachedFileKind(name), entry.allocatedBytes);
            }
        }
        if (!folders.empty()) queue(std::move(folders), lane, false);
    }

    // Chunks are work enough for helpers at once; folders, once the tree proves large.
    void queue(std::vector<FolderTask> tasks, Lane& lane, bool chunks)
    {
        const std::size_t added = tasks.size();
        {
            const std::scoped_lock lock(lane.mutex);
            for (FolderTask& task : tasks) lane.tasks.push_back(std::move(task));
            m_pending.fetch_add(added);
            lane.queued.store(lane.tasks.size());
        }
        // This thread goes on with one of them; the others are for sleepers.
        const std::size_t wake = std::min<std::size_t>(added - 1, m_sleepers.load());
        if (wake != 0) {
            m_signal.fetch_add(1);
            for (std::size_t i = 0; i < wake; ++i) m_signal.notify_one();
        }
        startHelpersIfWorthIt(lane, chunks);
    }

    // Helpers, started by the calling thread while work waits for them in the queues: for folders once the tree
    // proves large, at once for chunks. A helper needs a task of its own, beside the one this thread goes on with.
    void startHelpersIfWorthIt(const Lane& lane, bool chunks)
    {
        if (&lane != m_lanes[0].get() || m_helpers.size() + 1 >= kMaxLanes) return;
        if (!chunks && m_foldersRead < kFoldersBeforeHelpers &&
            std::chrono::steady_clock::now() - m_begin < kAloneAtMost)
            return;
        const auto queuedTasks = [&] {
            std::size_t total = 0;
            for (std::size_t i = 0; i < m_started.load(); ++i) total += m_lanes[i]->queued.load();
            return total;
        };
        while (m_helpers.size() + 1 < kMaxLanes && m_helpers.size() + 2 <= queuedTasks()) {
            std::unique_ptr<Lane>& next = m_lanes[m_helpers.size() + 1];
            next = std::make_unique<Lane>();  // published to the others by m_started
            m_helpers.emplace_back([this, &lane = *next] { work(lane); });
            m_started.fetch_add(1);
        }
    }

    bool takeOwn(Lane& lane, FolderTask& task)
    {
        if (lane.queued.load(std::memory_order_relaxed) == 0) return false;
        const std::scoped_lock lock(lane.mutex);
        if (lane.tasks.empty()) return false;
        task = std::move(lane.tasks.back());  // depth first: the queue stays short
        lane.tasks.pop_back();
        lane.queued.store(lane.tasks.size());
        return true;
    }

    bool steal(const Lane& self, FolderTask& task)
    {
        const std::size_t lanes = m_started.load();
        std::size_t from = 0;
        while (m_lanes[from].get() != &self) ++from;
        for (std::size_t k = 1; k < lanes; ++k) {
            Lane& victim = *m_lanes[(from + k) % lanes];
            if (victim.queued.load(std::memory_order_relaxed) == 0) continue;
            // A busy queue is passed over rather than waited for: a thread waiting on a lock sleeps.
            const std::unique_lock lock(victim.mutex, std::try_to_lock);
            if (!lock.owns_lock() || victim.tasks.empty()) continue;
            task = std::move(victim.tasks.front());  // the oldest: near the top, most of the tree below it
            victim.tasks.pop_front();
            victim.queued.store(victim.tasks.size());
            return true;
        }
        return false;
    }

    bool anyQueued() const
    {
        const std::size_t lanes = m_started.load();
        for (std::size_t i = 0; i < lanes; ++i)
            if (m_lanes[i]->queued.load() != 0) return true;
        return false;
    }

    // One folder done; the last one wakes every sleeper, to end.
    void finishOne()
    {
        if (m_pending.fetch_sub(1) != 1) return;
        m_signal.fetch_add(1);
        m_signal.notify_all();
    }

    void work(Lane& lane)
    {
        FolderSizeReader reader;
        FolderTask task;
        for (;;) {
            bool found = takeOwn(lane, task) || steal(lane, task);
            const int spins = m_started.load(std::memory_order_relaxed) <= m_processors ? kIdleSpins : 0;
            for (int spin = 0; !found && spin < spins && m_pending.load() != 0; ++spin) {
                __builtin_ia32_pause();
                found = steal(lane, task);
            }
            if (!found) {
                if (m_pending.load() == 0) return;
                m_sleepers.fetch_add(1);
                const std::uint32_t signal = m_signal.load();
                if (m_pending.load() != 0 && !anyQueued()) m_signal.wait(signal);
                m_sleepers.fetch_sub(1);
                continue;
            }
            if (task.listing) {
                describeChunk(task, lane);
                task.listing.reset();
            } else {
                if (&lane == m_lanes[0].get()) {
                    ++m_foldersRead;
                    startHelpersIfWorthIt(lane, false);  // a walk of folders without sub-folders queues nothing
                }
                readFolder(task, reader, lane);
            }
            finishOne();
        }
    }

    StorageSeenSet& m_seen;
    std::array<std::unique_ptr<Lane>, kMaxLanes> m_lanes;  // made as their threads start: small walks are many
    std::atomic<std::size_t> m_started{0};                 // lanes whose thread runs: the first ones
    std::atomic<std::size_t> m_pending{0};                 // folders queued or being read
    std::atomic<std::uint32_t> m_sleepers{0};
    std::atomic<std::uint32_t> m_signal{0};  // bumped to wake sleepers
    std::atomic<int> m_held{0};              // queued folders held open
    std::size_t m_foldersRead = 0;           // by the calling thread
    std::chrono::steady_clock::time_point m_begin;
    std::size_t m_processors = std::max<std::size_t>(1, HostFacts::schedulableProcessors().size());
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
    // A file of a folder this measurement walked is counted already; otherwise its folder keeps a note of it.
    struct stat parent {};
    const std::filesystem::path folder = url.has_parent_path() ? url.parent_path() : std::filesystem::path(".");
    const bool hasFolder = ::stat(folder.c_str(), &parent) == 0;
    const FileIdentity folderIdentity{static_cast<std::uint64_t>(parent.st_dev),
                                      static_cast<std::uint64_t>(parent.st_ino)};
    if (hasFolder && seen.contains(folderIdentity)) return 0;
    if (!seen.insert(metadata->identity)) return 0;
    if (hasFolder && metadata->linkCount <= 1) seen.noteFileCountedAlone(folderIdentity);
    Counter counter;
    counter.add(cachedFileKind(url.filename().native()), metadata->allocatedBytes);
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
    const std::optional<FileMetadata> root = readFileMetadata(url);
    if (!root || !seen.insert(root->identity)) return 0;
    Counter counter;
    // Per depth, whether the folder entered last there has its files looked up (see StorageSeenSet): the
    // enumerator gives a folder's contents right after it, so a file's folder is the one entered last above it.
    std::vector<bool> lookingUp = {seen.hasFileCountedAlone(root->identity)};
    FileTreeEnumerator(url).forEach([&](const FileTreeEntry& entry) {
        if (!entry.metadata) return FileTreeStep::enter;
        const FileMetadata& metadata = *entry.metadata;
        const auto depth = static_cast<std::size_t>(entry.depth);
        if (metadata.isDirectory) {
            if (!seen.insert(metadata.identity)) return FileTreeStep::skipDescendants;
            lookingUp.resize(depth + 1);
            lookingUp[depth] = seen.hasFileCountedAlone(metadata.identity);
            return FileTreeStep::enter;
        }
        const bool lookUp = metadata.linkCount > 1 || lookingUp[depth - 1];
        if (!lookUp || seen.insert(metadata.identity)) counter.add(cachedFileKind(entry.name), metadata.allocatedBytes);
        return FileTreeStep::enter;
    });
    counter.mergeInto(tally);
    return counter.bytes;
}
}  // namespace StorageTreeMeasure
