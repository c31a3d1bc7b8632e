#include "StorageDuplicateFinder.h"

#include "Files/FileMetadata.h"
#include "Files/FileContentType.h"

#include <QDir>

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <compare>
#include <cstring>
#include <functional>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace StorageDuplicateFinder {
namespace {
constexpr std::int64_t kFloorBytes = 4'096;     // a file of this size or less is never a candidate
constexpr std::int64_t kEdgeBytes = 65'536;     // read from the head and from the tail for the partial digest
constexpr std::size_t kChunkBytes = 1'048'576;  // the largest block read at once
// Files of a class are compared in step, from a small first block (files that differ mostly differ early) growing
// sixteenfold up to kChunkBytes.
constexpr std::size_t kFirstBlock = 4'096;
constexpr std::size_t kHeldBlockBytes = 8 * 1'048'576;    // distinct blocks of one step kept whole, per thread
constexpr std::size_t kHeldOpen = 64;                     // files of a class kept open from one block to the next
constexpr std::int64_t kSequentialBytes = 4 * 1'048'576;  // longer reads tell the system to read ahead

using Md5 = std::array<unsigned char, 16>;
using Sha256 = std::array<unsigned char, 32>;

// A file is its folder and its name, kept in the listing: a string per file would cost an allocation each, and a
// path object per file would split every one into components.
struct Candidate {
    std::uint32_t folder;  // in Listing::folders
    std::uint32_t nameAt;  // in Listing::names
    std::uint32_t nameLength;
    std::int64_t size = 0;
};

struct Listing {
    std::vector<std::string> folders;  // of the candidates, each ending with a slash
    std::string names;
    std::vector<Candidate> candidates;  // in enumeration order

    // The path of `candidate`, written into `path` (whose memory is reused).
    const std::string& pathOf(const Candidate& candidate, std::string& path) const
    {
        path.assign(folders[candidate.folder]);
        path.append(names, candidate.nameAt, candidate.nameLength);
        return path;
    }
};

struct PartialKey {
    bool isDigest = false;
    Md5 bytes{};  // the digest, or the rank in its first bytes
    friend auto operator<=>(const PartialKey&, const PartialKey&) = default;

    static PartialKey rank(std::uint32_t rank)
    {
        PartialKey key;
        std::memcpy(key.bytes.data(), &rank, sizeof rank);
        return key;
    }
};

// What the partial stage learnt of one file.
struct Partial {
    bool opened = false;
    bool isAlone = false;        // its edges match no other file's of its size: it cannot group, no key was made
    bool edgesCompared = false;  // its edges were read whole and compared byte for byte, not digested
    // Files of one size list with equal keys have agreeing edges: the MD5 of the edges, or the rank of the edges
    // among the distinct edges of the list kept in memory (below), compared byte for byte.
    PartialKey key;
};

// Size lists whose edges all fit in this many bytes are read whole and compared byte for byte instead of digested.
// A longer list keeps the distinct edges it meets up to this many bytes, for the same comparison; only files whose
// edges are new once that is spent are digested.
constexpr std::size_t kBucketEdgeBudget = 8 * 1'048'576;

std::size_t edgeBytesOf(std::int64_t size)
{
    return static_cast<std::size_t>(size <= kEdgeBytes ? size : 2 * kEdgeBytes);
}

struct EdgesRead {
    bool opened = false;
    bool complete = false;   // every byte a file of its listed size has at its edges came, so they can stand for it
    std::size_t length = 0;  // of the edges read
};

// Reads the bytes the partial stage compares into `out`, which has room for two edges: the head, then the tail when
// the file is longer than one edge; a failed read gives nothing. Reading in place spares a copy of every edge.
EdgesRead readEdges(const FileContents& contents, const std::string& path, std::int64_t size, char* out)
{
    EdgesRead result;
    const std::unique_ptr<OpenedFile> file = contents.openNative(path);
    if (!file) return result;
    result.opened = true;
    const std::int64_t head = file->readAt(0, std::span<char>(out, kEdgeBytes));
    if (head > 0) result.length = static_cast<std::size_t>(head);
    const std::int64_t end = file->endOffset();
    std::int64_t tail = 0;
    if (end > kEdgeBytes) {
        // Between 65,537 and 131,071 bytes the tail overlaps the head and those bytes count twice.
        tail = file->readAt(end - kEdgeBytes, std::span<char>(out + result.length, kEdgeBytes));
        if (tail > 0) result.length += static_cast<std::size_t>(tail);
    }
    result.complete = end == size && head == std::min(size, kEdgeBytes) && tail == (end > kEdgeBytes ? kEdgeBytes : 0);
    return result;
}

// Digest algorithms, fetched once: a fetch per file would cost more than hashing a small file.
struct Algorithms {
    EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_MD* sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    ~Algorithms()
    {
        EVP_MD_free(md5);
        EVP_MD_free(sha256);
    }
};

const Algorithms& algorithms()
{
    static const Algorithms fetched;
    return fetched;
}

// The distinct edges met so far in one long size list, shared by the threads reading its files.
struct KeptEdges {
    // Edges are only ever added, and published through `count`: threads compare with those published without
    // taking the lock, which adding alone needs. The threads reading one list would otherwise take turns at every
    // file, and a loaded machine preempts a thread while it holds the lock.
    static constexpr std::size_t kCapacity = 256;
    struct Entry {
        std::size_t hash = 0;
        std::string edges;
    };
    std::mutex adding;
    std::array<Entry, kCapacity> entries;
    std::atomic<std::size_t> count = 0;
    std::size_t bytes = 0;                // of the edges kept, under `adding`
    std::atomic<bool> isFull = false;     // once edges found no room
    std::atomic<std::size_t> unread = 0;  // files of the list still to read; the last one frees the edges
};

// One thread's tools: a digest context and the read buffer. Never shared.
class Worker {
public:
    Worker() : m_context(EVP_MD_CTX_new()), m_buffer(std::make_unique<char[]>(kChunkBytes)) {}
    ~Worker() { EVP_MD_CTX_free(m_context); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // The partial stage of one file of a list too long to hold whole: its edges are compared with the distinct
    // edges the list has kept, kept themselves while the list's budget lasts, and digested only past it. Equal edges
    // always meet under one key: once edges find no room none are kept, so edges first met then are all digested.
    Partial partialOfLooseFile(const FileContents& contents, const Listing& listing, const Candidate& candidate,
                               KeptEdges& kept)
    {
        Partial result;
        const EdgesRead read = readEdges(contents, listing.pathOf(candidate, m_path), candidate.size, m_buffer.get());
        result.opened = read.opened;
        if (!result.opened) return result;
        // A sample of the edges sorts them; the comparison itself is of every byte.
        const std::string_view edges(m_buffer.get(), read.length);
        const std::size_t sample = std::min<std::size_t>(edges.size(), 4'096);
        const std::size_t hash = std::hash<std::string_view>{}(edges.substr(0, sample)) ^
                                 (std::hash<std::string_view>{}(edges.substr(edges.size() - sample)) * 31);
        // The rank of the kept edges equal to these among the entries from `from` to `to`, if any.
        const auto rankAmong = [&](std::size_t from, std::size_t to) -> std::optional<std::uint32_t> {
            for (std::size_t i = from; i < to; ++i)
                if (kept.entries[i].hash == hash && kept.entries[i].edges == edges) return std::uint32_t(i);
            return std::nullopt;
        };
        const auto keyed = [&](std::uint32_t rank) {
            result.key = PartialKey::rank(rank);
            result.edgesCompared = read.complete;
            return result;
        };
        const std::size_t published = kept.count.load(std::memory_order_acquire);
        if (const auto rank = rankAmong(0, published)) return keyed(*rank);
        // Copied before locking, as copying 128 KiB under the lock would hold the others; not once memory is spent.
        std::string copy;
        if (!kept.isFull.load(std::memory_order_relaxed)) copy.assign(edges);
        {
            const std::scoped_lock lock(kept.adding);
            const std::size_t count = kept.count.load(std::memory_order_relaxed);
            if (const auto rank = rankAmong(published, count)) return keyed(*rank);  // kept meanwhile
            // Once edges find no room, no edges are kept later: equal edges always meet under one key.
            if (!kept.isFull.load(std::memory_order_relaxed) && count < KeptEdges::kCapacity &&
                kept.bytes + edges.size() <= kBucketEdgeBudget) {
                kept.entries[count] = KeptEdges::Entry{hash, std::move(copy)};
                kept.bytes += edges.size();
                kept.count.store(count + 1, std::memory_order_release);
                return keyed(std::uint32_t(count));
            }
            kept.isFull.store(true, std::memory_order_relaxed);
        }
        result.key.isDigest = true;
        EVP_DigestInit_ex2(m_context, algorithms().md5, nullptr);
        md5Update(edges.data(), edges.size());
        EVP_DigestFinal_ex(m_context, result.key.bytes.data(), nullptr);
        return result;
    }

    // The partial stage of one whole size list: every file's edges are read, then compared byte for byte. Files
    // whose edges are equal would have equal digests; files whose edges differ are told apart by the full digest
    // whatever their partial digests, so the groups are the digests' and no file goes on that they would stop.
    void partialsOfBucket(const FileContents& contents, const Listing& listing, std::span<const Candidate* const> files,
                          std::span<Partial> results)
    {
        // One buffer of this thread holds the whole list's edges, so that no read allocates.
        const std::size_t room = files.size() * 2 * kEdgeBytes;
        if (m_bucketRoom < room) {
            m_bucketEdges = std::make_unique_for_overwrite<char[]>(room);
            m_bucketRoom = room;
        }
        std::vector<std::pair<std::size_t, std::size_t>> spans(files.size());  // offset and length in m_bucketEdges
        std::size_t used = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            results[i] = Partial{};
            const EdgesRead read =
                readEdges(contents, listing.pathOf(*files[i], m_path), files[i]->size, m_bucketEdges.get() + used);
            results[i].opened = read.opened;
            results[i].edgesCompared = read.complete;
            spans[i] = {used, read.length};
            used += read.length;
        }
        const auto edgesOf = [&](std::size_t i) {
            return std::string_view(m_bucketEdges.get() + spans[i].first, spans[i].second);
        };
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < files.size(); ++i)
            if (results[i].opened) order.push_back(i);
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return edgesOf(a) < edgesOf(b); });
        std::uint32_t rank = 0;
        for (std::size_t from = 0; from < order.size();) {
            std::size_t to = from + 1;
            while (to < order.size() && edgesOf(order[to]) == edgesOf(order[from])) ++to;
            for (std::size_t at = from; at < to; ++at) {
                Partial& result = results[order[at]];
                result.isAlone = to - from < 2;
                result.key = PartialKey::rank(rank);
            }
            ++rank;
            from = to;
        }
    }

    // The sub-lists of `files` (one class: one size, agreeing edges) whose bytes from `from` to `to` are equal,
    // each in the order given. The files are read in step, block after block, and a file stops at the first block
    // no other file of its sub-list shares, as a byte comparison would stop; a file that cannot be opened or read
    // to `to` is left out.
    std::vector<std::vector<std::uint32_t>> confirm(const FileContents& contents, const Listing& listing,
                                                    std::span<const std::uint32_t> files, std::int64_t from,
                                                    std::int64_t to)
    {
        std::vector<std::vector<Member>> sets(1);
        for (const std::uint32_t c : files) sets[0].push_back(Member{c, nullptr});
        // A long class would hold too many descriptors: its files are opened again for each block.
        const bool holdOpen = files.size() <= kHeldOpen;
        std::size_t block = kFirstBlock;
        for (std::int64_t offset = from; offset < to && !sets.empty(); block = std::min(16 * block, kChunkBytes)) {
            const std::size_t length =
                static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(block), to - offset));
            std::vector<std::vector<Member>> next;
            for (std::vector<Member>& set : sets)
                split(contents, listing, set, offset, length,
                      Step{holdOpen, to - from > kSequentialBytes, offset + std::int64_t(length) >= to}, next);
            sets = std::move(next);
            offset += static_cast<std::int64_t>(length);
        }
        std::vector<std::vector<std::uint32_t>> groups;
        for (const std::vector<Member>& set : sets) {
            groups.emplace_back();
            for (const Member& member : set) groups.back().push_back(member.candidate);
        }
        return groups;
    }

private:
    struct Member {
        std::uint32_t candidate;
        std::unique_ptr<OpenedFile> file;
    };

    // One content met at this block: the bytes themselves while the held blocks last, else their digest.
    struct Distinct {
        std::size_t slot;  // kDigested when only the digest is kept
        Sha256 digest{};
        std::vector<Member> members;
    };
    static constexpr std::size_t kDigested = ~std::size_t{0};
    static constexpr std::size_t kLinearSet = 16;  // longer sets index their blocks by a hash

    struct Step {
        bool holdOpen;    // the files stay open for the next block
        bool sequential;  // the system may read ahead
        bool isLast;      // the files must still end where they ended when listed
    };

    // Splits one agreeing set by the block at `offset`; sets of two files or more go to `next`.
    void split(const FileContents& contents, const Listing& listing, std::vector<Member>& set, std::int64_t offset,
               std::size_t length, Step step, std::vector<std::vector<Member>>& next)
    {
        const std::size_t heldSlots = std::min(set.size(), kHeldBlockBytes / length);
        if (m_held.size() < heldSlots * length) m_held.resize(heldSlots * length);
        std::vector<Distinct> distinct;
        std::size_t heldUsed = 0;
        const bool indexed = set.size() > kLinearSet;
        std::unordered_multimap<std::size_t, std::size_t> byHash;  // hash of a block -> its index in `distinct`
        for (Member& member : set) {
            if (!member.file) {
                member.file = contents.openNative(listing.pathOf(listing.candidates[member.candidate], m_path));
                if (!member.file) continue;
                if (step.sequential) member.file->willReadSequentially();
            }
            char* const target = heldUsed < heldSlots ? m_held.data() + heldUsed * length : m_buffer.get();
            const std::int64_t got = member.file->readAt(offset, std::span<char>(target, length));
            // A file written to since it was listed is left out, as a digest read to its end would tell it apart.
            const bool changed = step.isLast && member.file->endOffset() != listing.candidates[member.candidate].size;
            if (!step.holdOpen) member.file.reset();
            if (got != static_cast<std::int64_t>(length) || changed) continue;  // failed, shorter, or longer now
            const std::string_view bytes(target, length);
            std::optional<Sha256> digest;  // of this block, once needed
            const auto isSame = [&](const Distinct& known) {
                if (known.slot != kDigested)
                    return std::memcmp(m_held.data() + known.slot * length, target, length) == 0;
                if (!digest) digest = sha256Of(bytes);
                return known.digest == *digest;
            };
            Distinct* same = nullptr;
            // A long set is looked up through a hash of its blocks, so that telling n files apart is not n².
            const std::size_t hash = indexed ? std::hash<std::string_view>{}(bytes) : 0;
            if (indexed) {
                const auto [begin, end] = byHash.equal_range(hash);
                for (auto it = begin; it != end && !same; ++it)
                    if (isSame(distinct[it->second])) same = &distinct[it->second];
            } else {
                for (auto it = distinct.begin(); it != distinct.end() && !same; ++it)
                    if (isSame(*it)) same = &*it;
            }
            if (!same) {
                // Past the held blocks, a content is told from the others by its digest.
                if (heldUsed < heldSlots)
                    distinct.push_back(Distinct{heldUsed++, {}, {}});
                else
                    distinct.push_back(Distinct{kDigested, digest ? *digest : sha256Of(bytes), {}});
                if (indexed) byHash.emplace(hash, distinct.size() - 1);
                same = &distinct.back();
            }
            same->members.push_back(std::move(member));
        }
        for (Distinct& content : distinct)
            if (content.members.size() >= 2) next.push_back(std::move(content.members));
    }

    Sha256 sha256Of(std::string_view bytes)
    {
        Sha256 digest{};
        EVP_DigestInit_ex2(m_context, algorithms().sha256, nullptr);
        EVP_DigestUpdate(m_context, bytes.data(), bytes.size());
        EVP_DigestFinal_ex(m_context, digest.data(), nullptr);
        return digest;
    }

    void md5Update(const char* bytes, std::size_t size) { EVP_DigestUpdate(m_context, bytes, size); }

    EVP_MD_CTX* m_context;
    std::unique_ptr<char[]> m_buffer;
    std::unique_ptr<char[]> m_bucketEdges;  // the edges of one held size list
    std::size_t m_bucketRoom = 0;
    std::vector<char> m_held;  // the distinct blocks of one step, up to kHeldBlockBytes
    std::string m_path;        // of the file being opened
};

// Calls work(i, worker) for every i below count, spread over up to 8 threads (the calling one included). Each
// call writes only its own slot of the caller's results, so no lock is needed.
template <class Work> void forEachIndex(std::size_t count, Work&& work)
{
    if (count == 0) return;
    const std::size_t threads = std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u), count);
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        Worker worker;
        for (std::size_t i = next++; i < count; i = next++) work(i, worker);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
    run();
    for (std::thread& helper : helpers) helper.join();
}

// The candidates of the enumeration below home (hidden entries and package contents skipped, tool-managed folders
// pruned), in the order a one-folder-at-a-time enumeration meets them. Folders are read on several threads; each
// folder keeps its files and subfolders with their indexes in its listing, and going down the tree from home,
// merging the two by index, gives back that order, which decides which name of a file with several names is the
// candidate. No sort: a folder's files are found in the order of its listing.
class CandidateSearch {
public:
    Listing run(const fs::path& home)
    {
        Listing listing;
        if (isToolManaged(home)) return listing;
        const std::size_t helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
        m_lists.resize(helpers + 1);  // one per thread, the calling one first; never resized again
        Folder& root = m_lists[0].folders.emplace_back(Folder{home.native(), {}, nullptr, 0, 0});
        {
            FolderSizeReader reader;
            if (!reader.read(home.c_str())) return listing;
            visit(root, reader, m_lists[0]);
        }
        std::vector<std::thread> threads;
        for (std::size_t t = 1; t <= helpers; ++t) threads.emplace_back([this, t] { work(m_lists[t]); });
        work(m_lists[0]);
        for (std::thread& thread : threads) thread.join();

        std::size_t total = 0;
        std::size_t names = 0;
        for (const Lists& lists : m_lists) {
            total += lists.files.size();
            names += lists.names.size();
        }
        listing.candidates.reserve(total);
        listing.names.reserve(names);
        std::unordered_set<FileIdentity> linkedMet;  // identities of files with several names, once met
        const auto take = [&](Folder& folder, const Found& file) {
            if (file.isLinked && !linkedMet.insert(file.identity).second) return;
            if (listing.folders.empty() || &folder != m_lastTaken) {
                listing.folders.push_back(withSlash(folder.path));
                m_lastTaken = &folder;
            }
            listing.candidates.push_back(Candidate{std::uint32_t(listing.folders.size() - 1),
                                                   std::uint32_t(listing.names.size()), file.nameLength, file.size});
            listing.names.append(folder.lists->names, file.nameAt, file.nameLength);
        };
        struct Step {
            Folder* folder;
            std::size_t file;   // the next of its files
            std::size_t child;  // the next of its subfolders
        };
        std::vector<Step> path = {Step{&root, 0, 0}};
        while (!path.empty()) {
            Step& step = path.back();
            Folder& folder = *step.folder;
            const bool filesLeft = step.file < folder.count;
            const bool childrenLeft = step.child < folder.children.size();
            if (!filesLeft && !childrenLeft) {
                path.pop_back();
                continue;
            }
            const Found* file = filesLeft ? &folder.lists->files[folder.from + step.file] : nullptr;
            if (file && (!childrenLeft || file->index < folder.children[step.child].first)) {
                take(folder, *file);
                ++step.file;
            } else {
                Folder* child = folder.children[step.child++].second;
                path.push_back(Step{child, 0, 0});  // `step` and `folder` are not used past this
            }
        }
        return listing;
    }

private:
    struct Found {
        std::uint32_t index;   // in its folder's listing
        std::uint32_t nameAt;  // in the names of the thread that listed it
        std::uint32_t nameLength;
        std::int64_t size;
        FileIdentity identity;
        bool isLinked;
    };
    struct Lists;
    struct Folder {
        std::string path;  // with no slash added: one would have the system follow a link put in its place
        std::vector<std::pair<std::uint32_t, Folder*>> children;  // with their indexes in the listing
        Lists* lists;                                             // of the thread that listed it
        std::size_t from;                                         // its files there
        std::size_t count;
    };
    // What one thread found; a deque, as folders are pointed to.
    struct Lists {
        std::vector<Found> files;
        std::string names;
        std::deque<Folder> folders;
    };

    static std::string withSlash(std::string path)
    {
        if (path.empty() || path.back() != '/') path.push_back('/');
        return path;
    }

    void visit(Folder& folder, const FolderSizeReader& reader, Lists& lists)
    {
        folder.lists = &lists;
        folder.from = lists.files.size();
        const std::vector<FolderSizeEntry>& entries = reader.entries();
        for (std::uint32_t i = 0; i < entries.size(); ++i) {
            const FolderSizeEntry& entry = entries[i];
            const std::string_view name = reader.nameOf(entry);
            // Pruning a tool-managed folder leaves out exactly the files whose path holds its name.
            if (isHiddenName(name) || isToolManagedName(name) || !entry.isDescribed) continue;
            if (entry.isDirectory) {
                if (!FileContentType::isPackageFolderName(name)) {
                    std::string path = withSlash(folder.path);
                    path.append(name);
                    Folder& child = lists.folders.emplace_back(Folder{std::move(path), {}, nullptr, 0, 0});
                    folder.children.emplace_back(i, &child);
                }
            } else if (entry.isRegularFile && entry.logicalBytes > kFloorBytes) {
                lists.files.push_back(Found{i, std::uint32_t(lists.names.size()), std::uint32_t(name.size()),
                                            entry.logicalBytes, entry.identity, entry.linkCount > 1});
                lists.names.append(name);
            }
        }
        folder.count = lists.files.size() - folder.from;
        if (folder.children.empty()) return;
        {
            const std::scoped_lock lock(m_mutex);
            for (const auto& [index, child] : folder.children) m_queue.push_back(child);
            m_pending += folder.children.size();
        }
        m_wake.notify_all();
    }

    void work(Lists& lists)
    {
        FolderSizeReader reader;
        for (;;) {
            Folder* folder = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return !m_queue.empty() || m_pending == 0; });
                if (m_queue.empty()) return;
                folder = m_queue.back();  // depth first: the queue stays short
                m_queue.pop_back();
            }
            if (reader.read(folder->path.c_str())) visit(*folder, reader, lists);
            bool finished = false;
            {
                const std::scoped_lock lock(m_mutex);
                finished = --m_pending == 0;
            }
            if (finished) m_wake.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Folder*> m_queue;
    std::size_t m_pending = 0;  // folders queued or being read
    std::vector<Lists> m_lists;
    const Folder* m_lastTaken = nullptr;  // the folder of the last candidate taken
};

Listing candidatesBelow(const fs::path& home) { return CandidateSearch().run(home); }

StorageItem itemOf(const Listing& listing, const Candidate& candidate, std::string& path)
{
    return StorageItem{.url = fs::path(listing.pathOf(candidate, path)),
                       .sizeBytes = candidate.size,
                       .isDirectory = false,
                       .isMeasured = true};
}
}  // namespace

bool isToolManagedName(std::string_view name)
{
    return std::find(toolManagedDirectories.begin(), toolManagedDirectories.end(), name) !=
           toolManagedDirectories.end();
}

bool isToolManaged(const fs::path& url)
{
    return std::any_of(url.begin(), url.end(), [](const fs::path& part) { return isToolManagedName(part.native()); });
}

StorageDuplicatesResult duplicatesResult()
{
    return duplicatesResult(fs::path(QDir::homePath().toStdString()), systemFileContents());
}

StorageDuplicatesResult duplicatesResult(const fs::path& home, const FileContents& contents)
{
    const Listing listing = candidatesBelow(home);
    const std::vector<Candidate>& candidates = listing.candidates;

    // Stage 1: the size lists, by size, each in enumeration order. One sort of (size, candidate) pairs makes them
    // all, where a table of sizes would allocate a list for every size met.
    std::vector<std::uint32_t> bySize;
    std::vector<std::span<const std::uint32_t>> sizeLists;
    {
        std::vector<std::pair<std::int64_t, std::uint32_t>> sized(candidates.size());
        for (std::uint32_t i = 0; i < candidates.size(); ++i) sized[i] = {candidates[i].size, i};
        std::sort(sized.begin(), sized.end());
        bySize.resize(sized.size());
        for (std::size_t i = 0; i < sized.size(); ++i) bySize[i] = sized[i].second;
        for (std::size_t from = 0; from < sized.size();) {
            std::size_t to = from + 1;
            while (to < sized.size() && sized[to].first == sized[from].first) ++to;
            if (to - from >= 2) sizeLists.push_back(std::span(bySize).subspan(from, to - from));
            from = to;
        }
    }

    // Stage 2: the edges of every file that shares its size, on several threads: size lists whose edges fit the
    // budget one list at a time, the others one file at a time. A file whose edges would cover it skips the stage:
    // the last one compares it whole, from its first block, where most differing files already differ.
    const auto isCovered = [](std::int64_t size) { return size <= 2 * kEdgeBytes; };
    struct Bucket {
        std::size_t from;  // its first slot in `toPartial`
        std::size_t count;
    };
    struct LooseFile {
        std::size_t slot;  // in `toPartial`
        KeptEdges* kept;   // its list's
    };
    std::vector<std::uint32_t> toPartial;
    std::vector<Bucket> buckets;   // lists whose edges fit the budget
    std::vector<LooseFile> loose;  // files of lists too large to hold
    std::vector<std::unique_ptr<KeptEdges>> keptEdges;
    for (const auto& list : sizeLists) {
        if (isCovered(candidates[list.front()].size)) continue;
        const bool held = list.size() * edgeBytesOf(candidates[list.front()].size) <= kBucketEdgeBudget;
        if (held) {
            buckets.push_back(Bucket{toPartial.size(), list.size()});
        } else {
            keptEdges.push_back(std::make_unique<KeptEdges>());
            keptEdges.back()->unread = list.size();
        }
        for (const std::uint32_t c : list) {
            if (!held) loose.push_back(LooseFile{toPartial.size(), keptEdges.back().get()});
            toPartial.push_back(c);
        }
    }
    std::vector<const Candidate*> partialFiles(toPartial.size());
    for (std::size_t i = 0; i < toPartial.size(); ++i) partialFiles[i] = &candidates[toPartial[i]];
    std::vector<Partial> partials(toPartial.size());
    forEachIndex(buckets.size() + loose.size(), [&](std::size_t task, Worker& worker) {
        if (task < buckets.size()) {
            const Bucket& bucket = buckets[task];
            worker.partialsOfBucket(contents, listing, std::span(partialFiles).subspan(bucket.from, bucket.count),
                                    std::span(partials).subspan(bucket.from, bucket.count));
        } else {
            const LooseFile& file = loose[task - buckets.size()];
            partials[file.slot] = worker.partialOfLooseFile(contents, listing, *partialFiles[file.slot], *file.kept);
            if (--file.kept->unread == 0)
                for (KeptEdges::Entry& entry : file.kept->entries) entry.edges = std::string();
        }
    });

    // Per size, the files whose edges agree make a class; a class of two files or more goes on to stage 3. Edges
    // compared byte for byte need no second reading: only the bytes between them are left to compare.
    struct Class {
        std::size_t from;  // its first file in `classFiles`
        std::size_t count;
        std::int64_t begin;  // the bytes still to compare
        std::int64_t end;
    };
    std::vector<std::uint32_t> classFiles;  // each class in enumeration order
    std::vector<Class> classes;
    std::size_t listSlot = 0;  // the first slot in `partials` of the list met, lists being slotted in this order
    for (const auto& list : sizeLists) {
        const std::int64_t size = candidates[list.front()].size;
        if (isCovered(size)) {
            classes.push_back(Class{classFiles.size(), list.size(), 0, size});
            classFiles.insert(classFiles.end(), list.begin(), list.end());
            continue;
        }
        std::map<PartialKey, std::vector<std::uint32_t>> byPartial;  // slots: a file's is its list's plus its place
        for (std::size_t at = 0; at < list.size(); ++at) {
            const Partial& partial = partials[listSlot + at];
            if (partial.opened && !partial.isAlone) byPartial[partial.key].push_back(std::uint32_t(listSlot + at));
        }
        listSlot += list.size();
        for (auto& [key, files] : byPartial) {
            if (files.size() < 2) continue;
            const bool compared = std::all_of(files.begin(), files.end(),
                                              [&](std::uint32_t slot) { return partials[slot].edgesCompared; });
            for (std::uint32_t& file : files) file = toPartial[file];  // from slots to candidates
            const bool covered = compared && size <= 2 * kEdgeBytes;
            classes.push_back(Class{classFiles.size(), files.size(),
                                    covered    ? 0
                                    : compared ? kEdgeBytes
                                               : 0,
                                    covered    ? 0
                                    : compared ? size - kEdgeBytes
                                               : size});
            classFiles.insert(classFiles.end(), files.begin(), files.end());
        }
    }

    // Stage 3: each class compared in step, on several threads, the heaviest classes first.
    std::vector<std::size_t> byWeight(classes.size());
    std::iota(byWeight.begin(), byWeight.end(), std::size_t{0});
    const auto weight = [&](std::size_t i) {
        return (classes[i].end - classes[i].begin) * static_cast<std::int64_t>(classes[i].count);
    };
    std::stable_sort(byWeight.begin(), byWeight.end(),
                     [&](std::size_t a, std::size_t b) { return weight(a) > weight(b); });
    // The items are made on the same threads: a path object per file costs more than comparing a small file.
    struct Confirmed {
        std::vector<std::vector<StorageItem>> groups;
        std::vector<StorageItem> extraCopies;
        std::int64_t reclaimableBytes = 0;
    };
    std::vector<Confirmed> confirmed(classes.size());
    forEachIndex(classes.size(), [&](std::size_t task, Worker& worker) {
        const Class& c = classes[byWeight[task]];
        Confirmed& out = confirmed[byWeight[task]];
        std::string path;
        for (const std::vector<std::uint32_t>& files :
             worker.confirm(contents, listing, std::span(classFiles).subspan(c.from, c.count), c.begin, c.end)) {
            // The first file met of each group is the copy kept.
            std::vector<StorageItem> group;
            group.reserve(files.size());
            for (const std::uint32_t file : files) group.push_back(itemOf(listing, candidates[file], path));
            for (std::size_t i = 1; i < group.size(); ++i) {
                out.extraCopies.push_back(group[i]);
                out.reclaimableBytes += group[i].sizeBytes;
            }
            out.groups.push_back(std::move(group));
        }
    });

    // Stage 4: the groups, class after class.
    StorageDuplicatesResult result;
    std::size_t groups = 0;
    std::size_t extraCopies = 0;
    for (const Confirmed& each : confirmed) {
        groups += each.groups.size();
        extraCopies += each.extraCopies.size();
    }
    result.groups.reserve(groups);
    result.extraCopies.reserve(extraCopies);
    for (Confirmed& each : confirmed) {
        std::move(each.groups.begin(), each.groups.end(), std::back_inserter(result.groups));
        std::move(each.extraCopies.begin(), each.extraCopies.end(), std::back_inserter(result.extraCopies));
        result.reclaimableBytes += each.reclaimableBytes;
    }
    return result;
}
}  // namespace StorageDuplicateFinder
