#include "StorageDuplicateFinder.h"

#include "Files/FileMetadata.h"
#include "Files/FileContentType.h"
#include "System/HostFacts.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace fs = std::filesystem;

namespace StorageDuplicateFinder {
namespace {
constexpr std::int64_t kFloorBytes = 4'096;     // a file of this size or less is never a candidate
constexpr std::int64_t kProbedEnds = 131'072;   // a file longer than this is probed at its end and middle too
constexpr std::size_t kChunkBytes = 1'048'576;  // the largest block read at once
// Files of a class are compared in step, from a small first block (files that differ mostly differ early) growing
// sixteenfold up to kChunkBytes.
constexpr std::size_t kFirstBlock = 4'096;
constexpr std::size_t kHeldBlockBytes = 2 * 1'048'576;  // distinct blocks of one step kept whole, per thread
constexpr std::size_t kHeldOpen = 64;                   // files of a class kept open from one block to the next

// A block's digest: fast (several bytes a cycle), not cryptographic. It only sorts blocks: two blocks whose digests
// agree are compared byte for byte before their files go on together, so that no two files that differ are ever
// called equal, whatever their bytes.
struct Digest {
    std::uint64_t low = 0, high = 0;
    friend bool operator==(const Digest&, const Digest&) = default;
};
constexpr std::uint32_t kNoHead = ~std::uint32_t{0};

// A file is its folder and its name, kept in the listing: a string per file would cost an allocation each, and a
// path object per file would split every one into components.
struct Candidate {
    std::uint32_t folder;  // in Listing::folders
    std::uint32_t nameAt;  // in Listing::names
    std::uint32_t nameLength;
    std::int64_t size = 0;
    std::uint32_t head = kNoHead;  // in Listing::heads, when its first block was read during the listing
};

struct Listing {
    std::vector<std::string> folders;  // of the candidates, each ending with a slash
    std::string names;
    std::vector<Candidate> candidates;  // in enumeration order
    std::vector<Digest> heads;          // digests of the first blocks read during the listing
    // Those first blocks were all in memory already, and there were some: the other files' first blocks are
    // taken to be as well, and are not asked for ahead (a file opened, advised and closed for nothing).
    bool headsWereInMemory = false;

    // The path of `candidate`, written into `path` (whose memory is reused).
    const std::string& pathOf(const Candidate& candidate, std::string& path) const
    {
        path.assign(folders[candidate.folder]);
        path.append(names, candidate.nameAt, candidate.nameLength);
        return path;
    }
};

// One block every file of a class reads, at the same offset.
struct Block {
    std::int64_t offset = 0;
    std::size_t length = 0;
};

// The blocks a class of files of `size` bytes reads, in order, each byte once. First probes of 4 KiB: the
// beginning and, in a file longer than 128 KiB, the end, as files that share a beginning often differ at their end,
// and the middle, as files that share both often differ between them. Then the bytes left, from the beginning, in
// blocks growing sixteenfold to 1 MiB. A shorter file is read whole in two or three blocks: probing it would cost
// more reads than its remaining bytes.
class ReadingPlan {
public:
    explicit ReadingPlan(std::int64_t size)
    {
        const auto probe = static_cast<std::int64_t>(kFirstBlock);
        const std::int64_t head = std::min(size, probe);
        m_probes.push_back(Block{0, static_cast<std::size_t>(head)});
        std::int64_t end = size, middle = size;
        if (size > kProbedEnds) {
            end = size - probe;
            m_probes.push_back(Block{end, kFirstBlock});
            middle = size / 2 / probe * probe;
            m_probes.push_back(Block{middle, kFirstBlock});
            m_rest.push_back({middle + probe, end});
        }
        m_rest.insert(m_rest.begin(), {head, middle});
    }

    std::optional<Block> next()
    {
        if (m_probe < m_probes.size()) return m_probes[m_probe++];
        while (m_range < m_rest.size() && m_rest[m_range].first >= m_rest[m_range].second) ++m_range;
        if (m_range == m_rest.size()) return std::nullopt;
        auto& [from, to] = m_rest[m_range];
        m_block = std::min(16 * m_block, kChunkBytes);
        const Block block{
            from, static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(m_block), to - from))};
        from += static_cast<std::int64_t>(block.length);
        return block;
    }
    // Whether the blocks left are all read.
    bool done() const
    {
        if (m_probe < m_probes.size()) return false;
        for (std::size_t i = m_range; i < m_rest.size(); ++i)
            if (m_rest[i].first < m_rest[i].second) return false;
        return true;
    }
    // Whether whole chunks now follow one another: the system may read ahead of them.
    bool isStreaming() const { return m_block >= kChunkBytes; }

private:
    std::vector<Block> m_probes;
    std::size_t m_probe = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_rest;  // ranges still to read, in order
    std::size_t m_range = 0;
    std::size_t m_block = kFirstBlock;
};

// Four lanes of 64-bit multiply-folds over 32 bytes a step, so that the products of a step do not wait on one
// another; the length goes into the end.
inline std::uint64_t fold(std::uint64_t a, std::uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

std::atomic<Testing::BlockDigest> g_testDigest{nullptr};

Digest digestOf(std::string_view bytes)
{
    if (const Testing::BlockDigest replaced = g_testDigest.load(std::memory_order_relaxed))
        return Digest{replaced(bytes), 0};
    constexpr std::uint64_t k0 = 0xA0761D6478BD642Full, k1 = 0xE7037ED1A0B428DBull, k2 = 0x8EBC6AF09C88C6E3ull,
                            k3 = 0x589965CC75374CC3ull;
    std::uint64_t lanes[4] = {k0, k1, k2, k3};
    const auto word = [](const char* at) {
        std::uint64_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    const auto step = [&](const char* at) {
        lanes[0] = fold(lanes[0] ^ word(at), k1 ^ word(at + 8));
        lanes[1] = fold(lanes[1] ^ word(at + 8), k2 ^ word(at + 16));
        lanes[2] = fold(lanes[2] ^ word(at + 16), k3 ^ word(at + 24));
        lanes[3] = fold(lanes[3] ^ word(at + 24), k0 ^ word(at));
    };
    std::size_t at = 0;
    for (; at + 32 <= bytes.size(); at += 32) step(bytes.data() + at);
    if (at < bytes.size()) {
        char tail[32] = {};
        std::memcpy(tail, bytes.data() + at, bytes.size() - at);
        step(tail);
    }
    const std::uint64_t length = bytes.size();
    const std::uint64_t a = fold(lanes[0] ^ length, lanes[1] ^ k3), b = fold(lanes[2] ^ k1, lanes[3] ^ length);
    return Digest{fold(a ^ k0, b ^ k2), fold(a ^ k2, b ^ k1) ^ length};
}

// The candidates' files as the comparisons open them: by name relative to their folder, each folder opened once
// when the first of its files is needed and closed once the last of them is compared. At most kHeldFolders are held
// at once; past them, and for a folder that cannot be opened that way, a file is opened by its whole path.
class CandidateFiles {
public:
    static constexpr std::size_t kHeldFolders = 256;

    CandidateFiles(const FileContents& contents, const Listing& listing,
                   std::span<const std::span<const std::uint32_t>> lists)
        : listing(listing), m_contents(contents), m_folders(listing.folders.size())
    {
        for (const std::span<const std::uint32_t> list : lists)
            for (const std::uint32_t c : list) ++m_folders[listing.candidates[c].folder].left;
    }

    const Listing& listing;

    std::unique_ptr<OpenedFile> open(std::uint32_t candidate)
    {
        const Candidate& file = listing.candidates[candidate];
        if (const std::shared_ptr<const OpenedFolder> folder = folderOf(file.folder))
            return folder->open(std::string_view(listing.names).substr(file.nameAt, file.nameLength));
        thread_local std::string path;
        return m_contents.openNative(listing.pathOf(file, path));
    }

    // The files of `list` are compared: a folder none of whose files is left to compare is closed.
    void done(std::span<const std::uint32_t> list)
    {
        for (const std::uint32_t c : list) {
            const std::uint32_t index = listing.candidates[c].folder;
            if (m_folders[index].left.fetch_sub(1) != 1) continue;
            std::shared_ptr<const OpenedFolder> closing;
            const std::scoped_lock lock(m_locks[index % m_locks.size()]);
            Folder& folder = m_folders[index];
            if (folder.state == State::held) --m_held;
            folder.state = State::closed;
            closing = std::move(folder.opened);
        }
    }

private:
    enum class State : std::uint8_t { unopened, held, closed };
    struct Folder {
        std::atomic<std::uint32_t> left{0};  // its files still to compare
        State state = State::unopened;
        std::shared_ptr<const OpenedFolder> opened;
    };

    std::shared_ptr<const OpenedFolder> folderOf(std::uint32_t index)
    {
        const std::scoped_lock lock(m_locks[index % m_locks.size()]);
        Folder& folder = m_folders[index];
        if (folder.state == State::unopened && m_held.load() < kHeldFolders) {
            folder.state = State::closed;  // unless it opens
            std::string path = listing.folders[index];
            if (path.size() > 1) path.pop_back();  // a slash would have the system follow a link put in its place
            if (std::unique_ptr<OpenedFolder> opened = m_contents.openFolder(path)) {
                folder.opened = std::move(opened);
                folder.state = State::held;
                ++m_held;
            }
        }
        return folder.opened;
    }

    const FileContents& m_contents;
    std::vector<Folder> m_folders;  // by index in listing.folders
    std::array<std::mutex, 64> m_locks;
    std::atomic<std::size_t> m_held{0};
};

// One thread's tools: a digest context, the read buffer and the distinct blocks of a step. Never shared.
class Worker {
public:
    Worker() : m_buffer(std::make_unique<char[]>(kChunkBytes)) {}

    struct Member {
        std::uint32_t candidate;
        std::unique_ptr<OpenedFile> file;
        bool streaming;  // told the system it is read on from here to its end
        bool failed;     // could not be opened
    };

    // Asks the system for the first blocks of a class about to be compared: a thread asks for those of the next
    // few dozen files before it compares the ones it asked for before, so that the disk fetches the beginnings of
    // many files together, where reading them one by one would wait for each in turn. Up to kPreparedOpen of these
    // files are kept open for their comparison, so that a file is opened once; past them a file is closed again:
    // what it asked for arrives all the same. Files whose first block was read during the listing need nothing.
    void prepare(CandidateFiles& opener, std::span<const std::uint32_t> files)
    {
        const Block first = ReadingPlan(opener.listing.candidates[files.front()].size).next().value_or(Block{});
        for (const std::uint32_t c : files) {
            if (opener.listing.candidates[c].head != kNoHead) continue;
            std::unique_ptr<OpenedFile> file = opener.open(c);
            if (!file) continue;
            file->willNeed(first.offset, first.length);
            if (m_prepared.size() < kPreparedOpen) m_prepared.emplace_back(c, std::move(file));
        }
    }

    // The sub-lists of `files` (one class: one size) whose contents are equal, each in the order given. The files
    // are read in step, block after block of the reading plan, and a file stops at the first block no other file of
    // its sub-list shares, as a byte comparison would stop; a file that cannot be opened or read whole is left out.
    std::vector<std::vector<std::uint32_t>> confirm(CandidateFiles& opener, std::span<const std::uint32_t> files,
                                                    std::int64_t size)
    {
        // A long class would hold too many descriptors: its files are opened again for each block.
        const bool holdOpen = files.size() <= kHeldOpen;
        std::vector<std::vector<Member>> sets(1);
        for (const std::uint32_t c : files) sets[0].push_back(Member{c, nullptr, false, false});
        ReadingPlan plan(size);
        std::optional<Block> byDigestsAlone;  // the first block, when sets were split by its digests alone
        for (bool first = true; !sets.empty(); first = false) {
            std::optional<Block> block = plan.next();
            if (!block) break;
            // First blocks grouped by their digests alone are read again with the block that follows them, in the
            // same read, rather than on their own at the end.
            if (byDigestsAlone && block->offset == byDigestsAlone->offset + std::int64_t(byDigestsAlone->length) &&
                block->length + byDigestsAlone->length <= kChunkBytes) {
                block = Block{byDigestsAlone->offset, byDigestsAlone->length + block->length};
                byDigestsAlone.reset();
            }
            const Step step{holdOpen, plan.isStreaming(), plan.done()};
            std::vector<std::vector<Member>> next;
            const bool byHeads = first && !step.isLast && std::any_of(files.begin(), files.end(), [&](std::uint32_t c) {
                                     return opener.listing.candidates[c].head != kNoHead;
                                 });
            if (byHeads) byDigestsAlone = block;
            for (std::vector<Member>& set : sets) {
                if (byHeads)
                    splitByHeads(opener, set, *block, step, next);
                else
                    split(opener, set, *block, step, next);
            }
            sets = std::move(next);
        }
        // Sets whose first blocks agreed by their digests only are split by those blocks' bytes, read again.
        if (byDigestsAlone) {
            std::vector<std::vector<Member>> exact;
            for (std::vector<Member>& set : sets)
                split(opener, set, *byDigestsAlone, Step{holdOpen, false, false}, exact);
            sets = std::move(exact);
        }
        // A file prepared but never read (none should be) is closed with its class.
        std::erase_if(m_prepared, [&](const auto& prepared) {
            return std::find(files.begin(), files.end(), prepared.first) != files.end();
        });
        std::vector<std::vector<std::uint32_t>> groups;
        for (const std::vector<Member>& set : sets) {
            groups.emplace_back();
            for (const Member& member : set) groups.back().push_back(member.candidate);
        }
        return groups;
    }

private:
    // One content met at this block: the bytes themselves while the held blocks last, else their digest, which a
    // block that agrees with it confirms by the bytes of the first file read again.
    struct Distinct {
        std::size_t slot;  // kDigested when only the digest is kept
        Digest digest{};
        std::vector<Member> members;
    };
    static constexpr std::size_t kDigested = ~std::size_t{0};
    static constexpr std::size_t kLinearSet = 16;  // longer sets index their blocks by a hash

    struct Step {
        bool holdOpen;   // the files stay open for the next block
        bool streaming;  // whole chunks follow one another to the end: the system may read ahead
        bool isLast;     // the files must still end where they ended when listed
    };

    // Whether the blocks of files held open are asked for before they are read: not when the first blocks met in
    // the listing were all in memory already (see Listing), when each block is read at once where it is in memory.
    static bool asksAhead(const CandidateFiles& opener) { return !opener.listing.headsWereInMemory; }

    // Reads `block` of `member`'s file into `target`: at once where it is in memory, when the blocks are not asked
    // for ahead.
    static std::int64_t readBlock(const CandidateFiles& opener, Member& member, Block block, char* target)
    {
        const std::span<char> into(target, block.length);
        if (!asksAhead(opener)) {
            const std::int64_t got = member.file->readWholeIfInMemory(block.offset, into);
            if (got != OpenedFile::kNotInMemory) return got;
        }
        return member.file->readAt(block.offset, into);
    }

    // Splits one agreeing set by `block`; sets of two files or more go to `next`. Files are read where the plan
    // says and no further: the system is told not to read ahead of the small blocks, whose neighbours a differing
    // file never needs, and to read ahead once whole chunks follow.
    void split(CandidateFiles& opener, std::vector<Member>& set, Block block, Step step,
               std::vector<std::vector<Member>>& next)
    {
        const std::size_t length = block.length;
        const std::size_t heldSlots = std::min(set.size(), kHeldBlockBytes / length);
        if (m_held.size() < heldSlots * length) m_held.resize(heldSlots * length);
        std::vector<Distinct> distinct;
        std::size_t heldUsed = 0;
        const bool indexed = set.size() > kLinearSet;
        std::unordered_multimap<std::size_t, std::size_t> byHash;  // hash of a block -> its index in `distinct`
        // Files kept open ask for the block all at once: the disk fetches them together.
        if (step.holdOpen && asksAhead(opener))
            for (Member& member : set)
                if (open(opener, member, step)) member.file->willNeed(block.offset, length);
        for (Member& member : set) {
            if (!open(opener, member, step)) continue;
            char* const target = heldUsed < heldSlots ? m_held.data() + heldUsed * length : m_buffer.get();
            const std::int64_t got = readBlock(opener, member, block, target);
            // A file written to since it was listed is left out, as a digest read to its end would tell it apart.
            const bool changed =
                step.isLast && member.file->endOffset() != opener.listing.candidates[member.candidate].size;
            if (!step.holdOpen) member.file.reset();
            if (got != static_cast<std::int64_t>(length) || changed) continue;  // failed, shorter, or longer now
            const std::string_view bytes(target, length);
            std::optional<Digest> digest;  // of this block, once needed
            const auto digested = [&] {
                if (!digest) digest = digestOf(bytes);
                return *digest;
            };
            const auto isSame = [&](Distinct& known) {
                if (known.slot != kDigested)
                    return std::memcmp(m_held.data() + known.slot * length, target, length) == 0;
                return known.digest == digested() && sameBytes(opener, known.members.front(), block, step, target);
            };
            Distinct* same = nullptr;
            // A long set is looked up through its blocks' digests, so that telling n files apart is not n².
            const std::size_t hash = indexed ? static_cast<std::size_t>(digested().low) : 0;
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
                    distinct.push_back(Distinct{kDigested, digested(), {}});
                if (indexed) byHash.emplace(hash, distinct.size() - 1);
                same = &distinct.back();
            }
            same->members.push_back(std::move(member));
        }
        for (Distinct& content : distinct)
            if (content.members.size() >= 2) next.push_back(std::move(content.members));
    }

    // Splits the one set of a class by the digests of its first blocks: those read during the listing, and the
    // others' read now.
    void splitByHeads(CandidateFiles& opener, std::vector<Member>& set, Block block, Step step,
                      std::vector<std::vector<Member>>& next)
    {
        const auto headOf = [&](const Member& member) { return opener.listing.candidates[member.candidate].head; };
        if (step.holdOpen && asksAhead(opener))
            for (Member& member : set)
                if (headOf(member) == kNoHead && open(opener, member, step))
                    member.file->willNeed(block.offset, block.length);
        // Sorted by digest, the set's order kept among equal ones (a stable sort): a run of one digest is a set.
        std::vector<std::pair<Digest, Member>>& read = m_byHead;
        read.clear();
        for (Member& member : set) {
            Digest digest{};
            if (const std::uint32_t head = headOf(member); head != kNoHead) {
                digest = opener.listing.heads[head];
            } else {
                if (!open(opener, member, step)) continue;
                const std::int64_t got = readBlock(opener, member, block, m_buffer.get());
                if (!step.holdOpen) member.file.reset();
                if (got != static_cast<std::int64_t>(block.length)) continue;
                digest = digestOf(std::string_view(m_buffer.get(), block.length));
            }
            read.emplace_back(digest, std::move(member));
        }
        std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
            return a.first.low != b.first.low ? a.first.low < b.first.low : a.first.high < b.first.high;
        });
        for (std::size_t from = 0; from < read.size();) {
            std::size_t to = from + 1;
            while (to < read.size() && read[to].first == read[from].first) ++to;
            if (to - from >= 2) {
                std::vector<Member>& members = next.emplace_back();
                members.reserve(to - from);
                for (std::size_t i = from; i < to; ++i) members.push_back(std::move(read[i].second));
            }
            from = to;
        }
        read.clear();  // a file of no set is closed here
    }

    // Opens `member` unless it is open (or was kept open by prepare()), told how it is read; false when it cannot be
    // opened. A file held open from block to block needs no advice against reading ahead: each of its blocks is
    // asked for exactly before it is read, or read at once from memory. One opened again for each block is told
    // it reads in pieces, as its reads come unannounced.
    bool open(CandidateFiles& opener, Member& member, Step step)
    {
        if (member.failed) return false;
        if (!member.file) {
            const auto prepared = std::find_if(m_prepared.begin(), m_prepared.end(),
                                               [&](const auto& kept) { return kept.first == member.candidate; });
            if (prepared != m_prepared.end()) {
                member.file = std::move(prepared->second);
                *prepared = std::move(m_prepared.back());
                m_prepared.pop_back();
            } else {
                member.file = opener.open(member.candidate);
            }
            if (!member.file) {
                member.failed = true;
                return false;
            }
            member.streaming = false;
            if (!step.holdOpen && asksAhead(opener)) member.file->willReadInPieces();
        }
        if (step.streaming && !member.streaming) {
            member.file->willReadSequentially();
            member.streaming = true;
        }
        return true;
    }

    // Whether `known`'s file, read again where `block` lies, holds the bytes at `bytes`. A file that cannot be read
    // again holds other bytes: a file may miss its group, never join a wrong one.
    bool sameBytes(CandidateFiles& opener, Member& known, Block block, Step step, const char* bytes)
    {
        if (!m_again) m_again = std::make_unique<char[]>(kChunkBytes);
        if (!open(opener, known, Step{step.holdOpen, false, false})) return false;
        const std::int64_t got = readBlock(opener, known, block, m_again.get());
        if (!step.holdOpen) known.file.reset();
        return got == static_cast<std::int64_t>(block.length) && std::memcmp(m_again.get(), bytes, block.length) == 0;
    }

    static constexpr std::size_t kPreparedOpen = 16;  // kept open from prepare() to their comparison

    std::unique_ptr<char[]> m_buffer;
    std::unique_ptr<char[]> m_again;  // a block read again to confirm a digest
    std::vector<std::pair<std::uint32_t, std::unique_ptr<OpenedFile>>> m_prepared;  // by candidate
    std::vector<char> m_held;                         // the distinct blocks of one step, up to kHeldBlockBytes
    std::vector<std::pair<Digest, Member>> m_byHead;  // splitByHeads()'s files, reused
};

// The most threads a search runs: more than its processors when reads wait on a disk, so that their fetches
// overlap.
std::size_t mostThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

// The processors this process may run on (held to a few, it may run on fewer than the machine has).
std::size_t processorsToRunOn()
{
    const std::size_t processors = HostFacts::schedulableProcessors().size();
    return processors == 0 ? mostThreads() : processors;
}

// Calls prepare(i, worker) then work(i, worker) for every i below count, spread over up to `most` threads (the
// calling one included). Each thread prepares the task it takes next before it works on the one it took before, so that
// what a preparation asks of the disk arrives while the thread is busy. Each call writes only its own slot of the
// caller's results, so no lock is needed.
template <class Prepare, class Work>
void forEachIndex(std::size_t count, std::size_t most, Prepare&& prepare, Work&& work)
{
    if (count == 0) return;
    const std::size_t threads = std::clamp<std::size_t>(most, 1, count);
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        Worker worker;
        std::size_t i = next++;
        if (i >= count) return;
        prepare(i, worker);
        for (std::size_t after = next++; i < count; i = after, after = next++) {
            if (after < count) prepare(after, worker);
            work(i, worker);
        }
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
//
// The first probes overlap the listing: a file whose size another candidate was already met with will be compared,
// so its first block is read and digested while its folder is open, the folder held once for all its files and
// each file opened by name relative to it. Only files that share a size are read, as later.
class CandidateSearch {
public:
    explicit CandidateSearch(const FileContents& contents) : m_contents(contents) {}

    Listing run(const fs::path& home)
    {
        Listing listing;
        if (isToolManaged(home)) return listing;
        const std::size_t most = mostThreads();
        m_lists.resize(most);  // one per thread, the calling one first; never resized again
        Folder& root = m_lists[0].folders.emplace_back(Folder{home.native(), {}, nullptr, 0, 0});
        {
            FolderSizeReader reader;
            Prober prober;
            if (!list(reader, home.c_str())) return listing;
            m_pending = 1;  // helpers started during its probes wait for its subfolders
            visit(root, reader, m_lists[0], prober);
            const std::scoped_lock lock(m_mutex);
            --m_pending;
        }
        m_wake.notify_all();
        // As many threads as processors while every read finds its bytes in memory; the rest once one waits.
        {
            const std::scoped_lock lock(m_mutex);
            startThreads(std::min(most, processorsToRunOn()));
        }
        work(m_lists[0]);
        // Every thread was started before the last folder was done: a thread starts others while its folder is.
        for (std::thread& thread : m_threads) thread.join();

        m_sizes.clear();
        listing.headsWereInMemory = m_headsInMemory.load() > 0 && m_headsFetched.load() == 0;

        std::size_t total = 0;
        std::size_t names = 0;
        std::size_t heads = 0;
        for (const Lists& lists : m_lists) {
            total += lists.files.size();
            names += lists.names.size();
            heads += lists.heads.size();
        }
        listing.candidates.reserve(total);
        listing.names.reserve(names);
        listing.heads.reserve(heads);
        std::unordered_set<FileIdentity> linkedMet;  // identities of files with several names, once met
        const auto take = [&](Folder& folder, const Found& file) {
            if (file.isLinked && !linkedMet.insert(file.identity).second) return;
            if (listing.folders.empty() || &folder != m_lastTaken) {
                listing.folders.push_back(withSlash(folder.path));
                m_lastTaken = &folder;
            }
            std::uint32_t head = kNoHead;
            if (file.head != kNoHead) {
                head = std::uint32_t(listing.heads.size());
                listing.heads.push_back(folder.lists->heads[file.head]);
            }
            listing.candidates.push_back(Candidate{std::uint32_t(listing.folders.size() - 1),
                                                   std::uint32_t(listing.names.size()), file.nameLength, file.size,
                                                   head});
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
        std::uint32_t head;  // in its thread's heads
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
        std::vector<Digest> heads;
    };

    // The sizes of the candidates met so far, on every thread: a few locks, so that threads seldom wait on one.
    class Sizes {
    public:
        // Whether a candidate of `size` was met before; notes it.
        bool metBefore(std::int64_t size)
        {
            const std::uint64_t hash = mixed(size);
            Shard& shard = m_shards[hash >> 58];
            const std::scoped_lock lock(shard.mutex);
            if (2 * (shard.count + 1) > shard.table.size()) shard.grow();
            if (!shard.insert(size, hash)) return true;
            ++shard.count;
            return false;
        }
        void clear()
        {
            for (Shard& shard : m_shards) std::vector<std::int64_t>().swap(shard.table);
        }

    private:
        // Every bit of `size` stirred into every bit of the result: sizes that are all multiples of a block still
        // spread over the shards and slots.
        static std::uint64_t mixed(std::int64_t size)
        {
            auto x = static_cast<std::uint64_t>(size);
            x = (x ^ (x >> 33)) * 0xFF51AFD7ED558CCDull;
            x = (x ^ (x >> 33)) * 0xC4CEB9FE1A85EC53ull;
            return x ^ (x >> 33);
        }
        // An open-addressed set (no allocation per size): a candidate's size is never 0, so 0 marks a free slot.
        struct Shard {
            std::mutex mutex;
            std::vector<std::int64_t> table;  // a power of two long, at most half full
            std::size_t count = 0;

            // False when `size` was there already.
            bool insert(std::int64_t size, std::uint64_t hash)
            {
                const std::size_t mask = table.size() - 1;
                for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
                    if (table[at] == size) return false;
                    if (table[at] == 0) {
                        table[at] = size;
                        return true;
                    }
                }
            }
            void grow()
            {
                std::vector<std::int64_t> old(std::max<std::size_t>(64, 2 * table.size()), 0);
                old.swap(table);
                for (const std::int64_t size : old)
                    if (size != 0) insert(size, mixed(size));
            }
        };
        std::array<Shard, 64> m_shards;
    };

    // One thread's means of reading first blocks.
    struct Prober {
        std::unique_ptr<char[]> buffer = std::make_unique<char[]>(kFirstBlock);
        std::vector<std::size_t> files;  // in the thread's files, those of the folder to probe
        bool missed = false;             // a first block of this thread's was not in memory
    };

    // Lists and describes `folder`, which stays open for its probes until the reader is closed.
    static bool list(FolderSizeReader& reader, const char* folder)
    {
        if (!reader.list(folder)) return false;
        reader.describe(0, reader.entries().size());
        return true;
    }

    static std::string withSlash(std::string path)
    {
        if (path.empty() || path.back() != '/') path.push_back('/');
        return path;
    }

    void visit(Folder& folder, const FolderSizeReader& reader, Lists& lists, Prober& prober)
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
                                            entry.logicalBytes, entry.identity, entry.linkCount > 1, kNoHead});
                lists.names.append(name);
            }
        }
        folder.count = lists.files.size() - folder.from;
        probe(folder, reader.descriptor(), lists, prober);
        if (folder.children.empty()) return;
        {
            const std::scoped_lock lock(m_mutex);
            for (const auto& [index, child] : folder.children) m_queue.push_back(child);
            m_pending += folder.children.size();
        }
        m_wake.notify_all();
    }

    // Reads the first block of the files of `folder` whose size was met before, a few dozen asked for together so
    // that a disk fetches them at once. A file with several names is left to the comparison, which knows which of
    // its names counts; a file that cannot be read now is too.
    void probe(const Folder& folder, int listed, Lists& lists, Prober& prober)
    {
        prober.files.clear();
        for (std::size_t f = folder.from; f < lists.files.size(); ++f)
            if (m_sizes.metBefore(lists.files[f].size) && !lists.files[f].isLinked) prober.files.push_back(f);
        if (prober.files.empty()) return;
        // Its files are opened relative to the descriptor it was listed through: the very folder listed.
        const std::unique_ptr<OpenedFolder> opened = m_contents.heldFolder(listed, folder.path);
        if (!opened) return;
        constexpr std::size_t kTogether = 32;
        std::array<std::unique_ptr<OpenedFile>, kTogether> files;
        for (std::size_t from = 0; from < prober.files.size(); from += kTogether) {
            const std::size_t count = std::min(kTogether, prober.files.size() - from);
            const std::span<char> block(prober.buffer.get(), kFirstBlock);
            const auto keepHead = [&](std::size_t k) {
                lists.files[prober.files[from + k]].head = std::uint32_t(lists.heads.size());
                lists.heads.push_back(digestOf(std::string_view(block.data(), block.size())));
            };
            // A block in memory is read at once; the others are asked for together, then read. Until one of the
            // thread's blocks is found out of memory, each is tried at once without a word of advice (a read that
            // waits for nothing: one call); that first miss may have the system read ahead of it, once per thread.
            // From then on each block is asked for, exactly, and read after the others were asked for too.
            for (std::size_t k = 0; k < count; ++k) {
                const Found& found = lists.files[prober.files[from + k]];
                files[k] = opened->open(std::string_view(lists.names).substr(found.nameAt, found.nameLength));
                if (!files[k]) continue;
                if (prober.missed) {
                    files[k]->willNeed(0, kFirstBlock);
                    continue;
                }
                if (files[k]->readWholeIfInMemory(0, block) != static_cast<std::int64_t>(kFirstBlock)) {
                    prober.missed = true;
                    waitedOnTheDisk();
                    continue;
                }
                files[k].reset();
                keepHead(k);
                m_headsInMemory.fetch_add(1, std::memory_order_relaxed);
            }
            for (std::size_t k = 0; k < count; ++k) {
                if (!files[k]) continue;
                m_headsFetched.fetch_add(1, std::memory_order_relaxed);
                const std::int64_t got = files[k]->readAt(0, block);
                files[k].reset();
                if (got == static_cast<std::int64_t>(kFirstBlock)) keepHead(k);
            }
        }
    }

    // Starts helpers until `count` threads list folders, the calling one included. Under m_mutex.
    void startThreads(std::size_t count)
    {
        for (std::size_t t = m_threads.size() + 1; t < std::min(count, m_lists.size()); ++t)
            m_threads.emplace_back([this, t] { work(m_lists[t]); });
    }

    // A first block was not in memory: from now on threads waiting on the disk overlap its fetches.
    void waitedOnTheDisk()
    {
        const std::scoped_lock lock(m_mutex);
        if (std::exchange(m_waited, true)) return;
        startThreads(m_lists.size());
    }

    void work(Lists& lists)
    {
        FolderSizeReader reader;
        Prober prober;
        for (;;) {
            Folder* folder = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return !m_queue.empty() || m_pending == 0; });
                if (m_queue.empty()) return;
                folder = m_queue.back();  // depth first: the queue stays short
                m_queue.pop_back();
            }
            if (list(reader, folder->path.c_str())) visit(*folder, reader, lists, prober);
            reader.close();
            bool finished = false;
            {
                const std::scoped_lock lock(m_mutex);
                finished = --m_pending == 0;
            }
            if (finished) m_wake.notify_all();
        }
    }

    const FileContents& m_contents;
    Sizes m_sizes;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Folder*> m_queue;
    std::size_t m_pending = 0;                                       // folders queued or being read
    std::atomic<std::size_t> m_headsInMemory{0}, m_headsFetched{0};  // first blocks read during the listing
    std::vector<Lists> m_lists;
    std::vector<std::thread> m_threads;   // the helpers, m_lists[1] on; under m_mutex
    bool m_waited = false;                // a read waited on the disk; under m_mutex
    const Folder* m_lastTaken = nullptr;  // the folder of the last candidate taken
};

Listing candidatesBelow(const fs::path& home, const FileContents& contents)
{
    return CandidateSearch(contents).run(home);
}

StorageItem itemOf(const Listing& listing, const Candidate& candidate, std::string& path)
{
    return StorageItem{.url = fs::path(listing.pathOf(candidate, path)),
                       .sizeBytes = candidate.size,
                       .isDirectory = false,
                       .isMeasured = true};
}

// Threads waiting on a disk overlap its fetches, so a search reading from one runs more threads than it has
// processors. When the first blocks met during the listing were all in memory, no read waits: threads past the
// processors this process may run on would only take turns on them.
std::size_t comparingThreads(const Listing& listing)
{
    return listing.headsWereInMemory ? std::min(mostThreads(), processorsToRunOn()) : mostThreads();
}
}  // namespace

void Testing::setBlockDigest(BlockDigest digest) { g_testDigest.store(digest); }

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
    const Listing listing = candidatesBelow(home, contents);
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

    // Stage 2: each size list compared in step, on several threads, the heaviest lists first.
    std::vector<std::size_t> byWeight(sizeLists.size());
    std::iota(byWeight.begin(), byWeight.end(), std::size_t{0});
    const auto weight = [&](std::size_t i) {
        return candidates[sizeLists[i].front()].size * static_cast<std::int64_t>(sizeLists[i].size());
    };
    std::stable_sort(byWeight.begin(), byWeight.end(),
                     [&](std::size_t a, std::size_t b) { return weight(a) > weight(b); });
    // The items are made on the same threads: a path object per file costs more than comparing a small file.
    struct Confirmed {
        std::vector<std::vector<StorageItem>> groups;
        std::vector<StorageItem> extraCopies;
        std::int64_t reclaimableBytes = 0;
    };
    std::vector<Confirmed> confirmed(sizeLists.size());
    // Lists go out in batches of a few dozen files, each prepared before it is compared (see Worker::prepare).
    constexpr std::size_t kBatchFiles = 64;
    std::vector<std::pair<std::size_t, std::size_t>> batches;  // ranges of byWeight
    for (std::size_t from = 0, files = 0, i = 0; i < byWeight.size(); ++i) {
        files += sizeLists[byWeight[i]].size();
        if (files >= kBatchFiles || i + 1 == byWeight.size()) {
            batches.emplace_back(from, i + 1);
            from = i + 1;
            files = 0;
        }
    }
    CandidateFiles opener(contents, listing, sizeLists);
    forEachIndex(
        batches.size(), comparingThreads(listing),
        [&](std::size_t task, Worker& worker) {
            if (listing.headsWereInMemory) return;
            for (std::size_t i = batches[task].first; i < batches[task].second; ++i)
                worker.prepare(opener, sizeLists[byWeight[i]]);
        },
        [&](std::size_t task, Worker& worker) {
            const auto [from, to] = batches[task];
            std::string path;
            for (std::size_t i = from; i < to; ++i) {
                const std::span<const std::uint32_t> list = sizeLists[byWeight[i]];
                Confirmed& out = confirmed[byWeight[i]];
                for (const std::vector<std::uint32_t>& files :
                     worker.confirm(opener, list, candidates[list.front()].size)) {
                    // The first file met of each group is the copy kept.
                    std::vector<StorageItem> group;
                    group.reserve(files.size());
                    for (const std::uint32_t file : files) group.push_back(itemOf(listing, candidates[file], path));
                    for (std::size_t k = 1; k < group.size(); ++k) {
                        out.extraCopies.push_back(group[k]);
                        out.reclaimableBytes += group[k].sizeBytes;
                    }
                    out.groups.push_back(std::move(group));
                }
                opener.done(list);
            }
        });

    // Stage 3: the groups, list after list.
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
