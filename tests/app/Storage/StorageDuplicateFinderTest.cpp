#include "Storage/StorageDuplicateFinder.h"

#include "Files/FileMetadata.h"
#include "FifoGuard.h"
#include "HeldToOneProcessor.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using StorageDuplicateFinder::duplicatesResult;
using StorageDuplicateFinder::isToolManaged;

namespace {
// Deterministic bytes that differ from one seed to another from the first byte on.
std::string content(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    std::mt19937 random(seed);
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Reads through the real files, counting the bytes each path gave, and failing on demand.
class ObservedContents final : public FileContents {
public:
    // Whether a read of `size` bytes at `offset` of `path` fails.
    using ReadFault = std::function<bool(const fs::path& path, std::int64_t offset, std::size_t size)>;

    std::unique_ptr<OpenedFile> open(const fs::path& path) const override
    {
        if (m_refused.contains(path)) return nullptr;
        if (m_countThreads) {
            const std::size_t alive = threadsOfThisProcess();
            const std::scoped_lock lock(m_mutex);
            m_mostThreads = std::max(m_mostThreads, alive);
        }
        std::unique_ptr<OpenedFile> file = systemFileContents().open(path);
        if (!file) return nullptr;
        return std::make_unique<Observed>(*this, path, std::move(file));
    }

    void refuseToOpen(const fs::path& path) { m_refused.insert(path); }
    // Every block read as if none were in memory: asked for, then read.
    void readAsFromDisk() { m_fromDisk = true; }
    void failReadsWhen(ReadFault fault) { m_fault = std::move(fault); }
    // Notes how many threads this process has at each opening.
    void countThreads() { m_countThreads = true; }
    std::size_t mostThreads() const
    {
        const std::scoped_lock lock(m_mutex);
        return m_mostThreads;
    }
    // Blocks that the system had not in memory when read at once (another program may drop the caches).
    std::size_t misses() const { return m_misses.load(); }
    static std::size_t threadsOfThisProcess()
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
    }

    std::int64_t bytesRead(const fs::path& path) const
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_bytesRead.find(path);
        return found == m_bytesRead.end() ? 0 : found->second;
    }
    std::size_t opened(const fs::path& path) const
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_opened.find(path);
        return found == m_opened.end() ? 0 : found->second;
    }

    // What a reader told the system of a file and read of it, in order; `open` marks each opening.
    struct Event {
        enum class Hint { open, sequential, inPieces, need, read, readInMemory } hint;
        std::int64_t offset;
        std::size_t length;
    };
    using Hint = Event::Hint;
    std::vector<Event> events(const fs::path& path) const
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_events.find(path);
        return found == m_events.end() ? std::vector<Event>{} : found->second;
    }

private:
    class Observed final : public OpenedFile {
    public:
        Observed(const ObservedContents& owner, fs::path path, std::unique_ptr<OpenedFile> file)
            : m_owner(owner), m_path(std::move(path)), m_file(std::move(file))
        {
            const std::scoped_lock lock(m_owner.m_mutex);
            ++m_owner.m_opened[m_path];
            m_owner.m_events[m_path].push_back({Hint::open, 0, 0});
        }
        std::int64_t readAt(std::int64_t offset, std::span<char> buffer) override
        {
            if (m_owner.m_fault && m_owner.m_fault(m_path, offset, buffer.size())) return -1;
            const std::int64_t got = m_file->readAt(offset, buffer);
            m_owner.note(m_path, {Hint::read, offset, buffer.size()});
            const std::scoped_lock lock(m_owner.m_mutex);
            m_owner.m_bytesRead[m_path] += std::max<std::int64_t>(got, 0);
            return got;
        }
        std::int64_t readWholeIfInMemory(std::int64_t offset, std::span<char> buffer) override
        {
            const bool fault = m_owner.m_fault && m_owner.m_fault(m_path, offset, buffer.size());
            if (m_owner.m_fromDisk || fault) return OpenedFile::readWholeIfInMemory(offset, buffer);  // advised
            const std::int64_t got = m_file->readWholeIfInMemory(offset, buffer);
            if (got == kNotInMemory) {
                m_owner.note(m_path, {Hint::need, offset, buffer.size()});
                ++m_owner.m_misses;
                return got;
            }
            m_owner.note(m_path, {Hint::readInMemory, offset, buffer.size()});
            const std::scoped_lock lock(m_owner.m_mutex);
            m_owner.m_bytesRead[m_path] += got;
            return got;
        }
        std::int64_t endOffset() override { return m_file->endOffset(); }
        void willReadSequentially() override
        {
            m_owner.note(m_path, {Hint::sequential, 0, 0});
            m_file->willReadSequentially();
        }
        void willReadInPieces() override
        {
            m_owner.note(m_path, {Hint::inPieces, 0, 0});
            m_file->willReadInPieces();
        }
        void willNeed(std::int64_t offset, std::size_t length) override
        {
            m_owner.note(m_path, {Hint::need, offset, length});
            m_file->willNeed(offset, length);
        }

    private:
        const ObservedContents& m_owner;
        fs::path m_path;
        std::unique_ptr<OpenedFile> m_file;
    };

    void note(const fs::path& path, Event event) const
    {
        const std::scoped_lock lock(m_mutex);
        m_events[path].push_back(event);
    }

    std::set<fs::path> m_refused;
    bool m_fromDisk = false;
    bool m_countThreads = false;
    mutable std::size_t m_mostThreads = 0;
    mutable std::atomic<std::size_t> m_misses{0};
    ReadFault m_fault;
    mutable std::mutex m_mutex;
    mutable std::map<fs::path, std::vector<Event>> m_events;
    mutable std::map<fs::path, std::int64_t> m_bytesRead;
    mutable std::map<fs::path, std::size_t> m_opened;
};

// Files by (device, inode): two names of one file are one entry.
using Identities = std::set<std::pair<std::uint64_t, std::uint64_t>>;
std::pair<std::uint64_t, std::uint64_t> identityOf(const fs::path& path)
{
    const FileIdentity identity = readFileMetadata(path)->identity;
    return {identity.device, identity.inode};
}

class DuplicateFinder : public testing::Test {
protected:
    fs::path home() const { return m_home.home(); }
    fs::path file(const fs::path& relative, const std::string& bytes) const
    {
        return m_home.write(fs::path("home") / relative, bytes);
    }

    static std::set<fs::path> paths(const std::vector<StorageItem>& items)
    {
        std::set<fs::path> result;
        for (const StorageItem& item : items) result.insert(item.url);
        return result;
    }
    static std::set<std::set<fs::path>> groupPaths(const StorageDuplicatesResult& result)
    {
        std::set<std::set<fs::path>> groups;
        for (const auto& group : result.groups) groups.insert(paths(group));
        return groups;
    }

private:
    TempHome m_home;
};
}  // namespace

TEST(ToolManaged, AnyComponentOfThePathExactly)
{
    struct Case {
        const char* path;
        bool managed;
    };
    const Case cases[] = {
        {"/home/u/projet/node_modules/a/b.js", true},
        {"/home/u/.git/objects/pack/p.pack", true},
        {"/home/u/src/build", true},
        {"/Caches/x", true},
        {"/home/u/Library/Caches/app/blob", true},
        {"/home/u/app/Frameworks/Lib.dylib", true},
        {"/home/u/projet/Build/x", false},
        {"/home/u/caches/x", false},
        {"/home/u/node_modules.txt", false},
        {"/home/u/mybuild/x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isToolManaged(c.path), c.managed) << c.path;
    EXPECT_EQ(StorageDuplicateFinder::toolManagedDirectories.size(), 16u);
}

TEST_F(DuplicateFinder, HomeWithoutCandidatesGivesNothing)
{
    file("notes/court.txt", content(4'096, 1));
    file("notes/court-copie.txt", content(4'096, 1));
    file("notes/seul.bin", content(50'000, 2));
    const StorageDuplicatesResult result = duplicatesResult();
    EXPECT_EQ(result.reclaimableBytes, 0);
    EXPECT_TRUE(result.extraCopies.empty());
    EXPECT_TRUE(result.groups.empty());

    const StorageDuplicatesResult missing = duplicatesResult(home() / "absent", systemFileContents());
    EXPECT_EQ(missing.reclaimableBytes, 0);
    EXPECT_TRUE(missing.groups.empty());
}

TEST_F(DuplicateFinder, SizeFloorIsExclusive)
{
    file("a/4096.bin", content(4'096, 1));
    file("b/4096.bin", content(4'096, 1));
    const fs::path first = file("a/4097.bin", content(4'097, 2));
    const fs::path second = file("b/4097.bin", content(4'097, 2));
    const StorageDuplicatesResult result = duplicatesResult();
    EXPECT_EQ(groupPaths(result), (std::set<std::set<fs::path>>{{first, second}}));
    EXPECT_EQ(result.reclaimableBytes, 4'097);
}

TEST_F(DuplicateFinder, ThreeIdenticalLargeFilesMakeOneGroup)
{
    const std::string bytes = content(10'000'000, 7);
    const std::set<fs::path> names = {file("photos/a.raw", bytes), file("photos/b.raw", bytes),
                                      file("sauvegarde/a.raw", bytes)};
    const StorageDuplicatesResult result = duplicatesResult();
    ASSERT_EQ(result.groups.size(), 1u);
    const std::vector<StorageItem>& group = result.groups.front();
    EXPECT_EQ(paths(group), names);
    EXPECT_EQ(result.reclaimableBytes, 20'000'000);
    ASSERT_EQ(result.extraCopies.size(), 2u);
    EXPECT_EQ(result.extraCopies[0].id, group[1].id);  // the first one met is the copy kept
    EXPECT_EQ(result.extraCopies[1].id, group[2].id);
    for (const StorageItem& item : group) {
        EXPECT_EQ(item.sizeBytes, 10'000'000);
        EXPECT_FALSE(item.modifiedDate);
        EXPECT_FALSE(item.isDirectory);
        EXPECT_TRUE(item.isMeasured);
    }
}

TEST_F(DuplicateFinder, ToolManagedFoldersAtAnyDepthAreLeftOut)
{
    const std::string bytes = content(20'000, 3);
    for (const char* folder : {"projet/node_modules", "projet/.git/objects", "a/b/c/build", "Library/Caches/app"}) {
        file(fs::path(folder) / "x.bin", bytes);
        file(fs::path(folder) / "deep/y.bin", bytes);
    }
    EXPECT_TRUE(duplicatesResult().groups.empty());

    // The same content in a plain project folder is reported, once, without the managed copies.
    const fs::path first = file("projet/src/x.bin", bytes);
    const fs::path second = file("projet/src/y.bin", bytes);
    EXPECT_EQ(groupPaths(duplicatesResult()), (std::set<std::set<fs::path>>{{first, second}}));
}

TEST_F(DuplicateFinder, HiddenEntriesAndPackageContentsAreNeverReported)
{
    const std::string bytes = content(30'000, 4);
    file(".cachette/a.bin", bytes);
    file("docs/.a.bin", bytes);
    file("Outil.app/Contents/Resources/a.bin", bytes);
    file("docs/a.bin", bytes);  // alone once the others are passed over
    EXPECT_TRUE(duplicatesResult().groups.empty());
}

TEST_F(DuplicateFinder, DifferentSizesAreNeverRead)
{
    ObservedContents contents;
    const std::string bytes = content(300'000, 5);
    const fs::path longer = file("a.bin", bytes);
    const fs::path shorter = file("b.bin", bytes.substr(0, 299'999));
    EXPECT_TRUE(duplicatesResult(home(), contents).groups.empty());
    EXPECT_EQ(contents.opened(longer), 0u);
    EXPECT_EQ(contents.opened(shorter), 0u);
}

TEST_F(DuplicateFinder, FilesThatDifferAtTheEdgesAreReadAtTheEdgesOnly)
{
    ObservedContents contents;
    std::string bytes = content(10'000'000, 6);
    const fs::path first = file("a.bin", bytes);
    bytes[9'999'999] ^= 1;  // last byte
    const fs::path second = file("b.bin", bytes);
    EXPECT_TRUE(duplicatesResult(home(), contents).groups.empty());
    // The first 4 KiB, then the last.
    EXPECT_EQ(contents.bytesRead(first), 8'192);
    EXPECT_EQ(contents.bytesRead(second), 8'192);
}

// What the system is told of the reads. Read as from a disk, every read is asked for exactly before it is made
// (or its file told it reads in pieces), so nothing is read ahead of a probe, and reading ahead is allowed from the
// first whole 1 MiB block on; a file first met of its size, asked for before its class is compared, is opened once.
// With the files in memory, as just written, every block is read at once, with no advice at all. Two copies of 3 MB
// and two files of one size that differ from their first byte.
TEST_F(DuplicateFinder, ProbesAreAskedForAndReadWithoutReadingAhead)
{
    using Hint = ObservedContents::Hint;
    const std::string bytes = content(3'000'000, 16);
    const fs::path copies[] = {file("a.bin", bytes), file("b.bin", bytes)};
    const fs::path others[] = {file("c.bin", content(50'000, 17)), file("d.bin", content(50'000, 18))};
    for (const bool fromDisk : {true, false}) {
        SCOPED_TRACE(fromDisk ? "from disk" : "in memory");
        ObservedContents contents;
        if (fromDisk) contents.readAsFromDisk();
        EXPECT_EQ(groupPaths(duplicatesResult(home(), contents)),
                  (std::set<std::set<fs::path>>{{copies[0], copies[1]}}));
        std::size_t opened = 0;
        for (const fs::path& path : {copies[0], copies[1], others[0], others[1]}) {
            SCOPED_TRACE(path);
            bool inPieces = false, sequential = false, chunkRead = false;
            std::set<std::pair<std::int64_t, std::size_t>> needed;
            std::int64_t read = 0;
            std::size_t advised = 0, waited = 0;
            for (const ObservedContents::Event& event : contents.events(path)) {
                switch (event.hint) {
                case Hint::open: inPieces = sequential = chunkRead = false; break;
                case Hint::inPieces:
                    inPieces = true;
                    ++advised;
                    break;
                case Hint::sequential: sequential = true; break;
                case Hint::need:
                    needed.insert({event.offset, event.length});
                    ++advised;
                    break;
                case Hint::readInMemory:
                case Hint::read:
                    if (event.hint == Hint::read) {
                        ++waited;
                        EXPECT_TRUE(inPieces || needed.contains({event.offset, event.length}))
                            << "read at " << event.offset << " neither asked for nor in pieces";
                    } else {
                        EXPECT_FALSE(fromDisk);
                    }
                    chunkRead = chunkRead || event.length == 1'048'576;
                    EXPECT_EQ(sequential, chunkRead) << event.offset << " " << event.length;
                    read += static_cast<std::int64_t>(event.length);
                    break;
                }
            }
            EXPECT_GT(read, 0);
            if (!fromDisk) {
                EXPECT_EQ(advised, 0u) << "a block in memory asked for";
                EXPECT_EQ(waited, 0u) << "a block in memory read as from the disk";
            }
            opened += contents.opened(path);
        }
        EXPECT_EQ(contents.bytesRead(others[0]), 4'096);
        // The copy met second is read during the listing, then opened again for its end; the others once.
        EXPECT_EQ(opened, 5u);
    }
}

TEST_F(DuplicateFinder, OneByteDifferentInTheMiddleIsNoGroup)
{
    std::string bytes = content(1'000'000, 8);
    file("a.bin", bytes);
    bytes[500'000] ^= 1;
    file("b.bin", bytes);
    EXPECT_TRUE(duplicatesResult().groups.empty());
}

TEST_F(DuplicateFinder, HeadAndTailOverlapOrTouch)
{
    // From 65,537 to 131,071 bytes the tail read overlaps the head read; at 65,536 and 131,072 it does not.
    for (const std::size_t size : {65'536u, 65'537u, 100'000u, 131'071u, 131'072u}) {
        SCOPED_TRACE(size);
        TempHome home;
        const std::string bytes = content(size, static_cast<unsigned>(size));
        const fs::path first = home.write("home/a.bin", bytes);
        const fs::path second = home.write("home/b.bin", bytes);
        std::string other = bytes;
        other[size / 2] ^= 1;
        home.write("home/c.bin", other);
        const StorageDuplicatesResult result = duplicatesResult();
        std::set<std::set<fs::path>> groups;
        for (const auto& group : result.groups) groups.insert(paths(group));
        EXPECT_EQ(groups, (std::set<std::set<fs::path>>{{first, second}}));
        EXPECT_EQ(result.reclaimableBytes, static_cast<std::int64_t>(size));
    }
}

TEST_F(DuplicateFinder, HardLinksAreOneFileNotDuplicates)
{
    const std::string bytes = content(50'000, 9);
    const fs::path original = file("a/original.bin", bytes);
    fs::create_directories(home() / "b");
    fs::create_hard_link(original, home() / "b/lien.bin");
    const StorageDuplicatesResult linked = duplicatesResult();
    EXPECT_TRUE(linked.groups.empty());
    EXPECT_EQ(linked.reclaimableBytes, 0);

    // A true copy groups with one of the two names, and only the copy's bytes are reclaimable.
    const fs::path copy = file("c/copie.bin", bytes);
    const StorageDuplicatesResult result = duplicatesResult();
    ASSERT_EQ(result.groups.size(), 1u);
    const std::set<fs::path> group = paths(result.groups.front());
    EXPECT_EQ(group.size(), 2u);
    EXPECT_TRUE(group.contains(copy));
    EXPECT_TRUE(group.contains(original) != group.contains(home() / "b/lien.bin"));
    EXPECT_EQ(result.reclaimableBytes, 50'000);
}

// What a failure does, for three identical 3 MB files of which `a.bin` misbehaves.
struct FaultCase {
    const char* name;
    bool refuseToOpen;
    ObservedContents::ReadFault fault;
};

class DuplicateFinderFaults : public DuplicateFinder, public testing::WithParamInterface<FaultCase> {};

TEST_P(DuplicateFinderFaults, TheFaultyFileIsLeftOutAndItsTwinsStillGroup)
{
    const std::string bytes = content(3'000'000, 10);
    const fs::path faulty = file("a.bin", bytes);
    const fs::path twin = file("b.bin", bytes);
    const fs::path other = file("c.bin", bytes);
    ObservedContents contents;
    if (GetParam().refuseToOpen) contents.refuseToOpen(faulty);
    if (GetParam().fault) {
        contents.failReadsWhen(
            [faulty, fault = GetParam().fault](const fs::path& path, std::int64_t offset, std::size_t size) {
                return path == faulty && fault(path, offset, size);
            });
    }
    const StorageDuplicatesResult result = duplicatesResult(home(), contents);
    EXPECT_EQ(groupPaths(result), (std::set<std::set<fs::path>>{{twin, other}}));
    EXPECT_EQ(result.reclaimableBytes, 3'000'000);

    // With one twin left, nothing groups.
    fs::remove(other);
    EXPECT_TRUE(duplicatesResult(home(), contents).groups.empty());
}

const FaultCase kFaultCases[] = {
    {"cannot_be_opened", true, nullptr},
    // Whole 1 MiB blocks come after the probes; the first one fails.
    {"full_read_fails_part_way", false,
     [](const fs::path&, std::int64_t offset, std::size_t size) { return size == 1'048'576 && offset > 0; }},
    {"head_read_fails", false, [](const fs::path&, std::int64_t offset, std::size_t) { return offset == 0; }},
    {"tail_read_fails", false,
     [](const fs::path&, std::int64_t offset, std::size_t) { return offset == 3'000'000 - 4'096; }},
    {"middle_read_fails", false,
     [](const fs::path&, std::int64_t offset, std::size_t) { return offset == 1'499'136; }},  // 1,500,000 in 4 KiB
};

INSTANTIATE_TEST_SUITE_P(ReadFailures, DuplicateFinderFaults, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DuplicateFinder, GroupsMatchAWholeContentComparisonOnAGeneratedTree)
{
    // Few sizes and few contents, so that sizes and edges collide often; mutations in the middle, at the edges
    // and at the last byte; hard links and hidden copies among them.
    std::mt19937 random(2024);
    const std::size_t sizes[] = {4'097, 9'000, 65'536, 70'000, 131'072, 131'073, 200'000, 1'500'000};
    std::vector<fs::path> written;
    for (int i = 0; i < 240; ++i) {
        const std::size_t size = sizes[random() % std::size(sizes)];
        std::string bytes = content(size, static_cast<unsigned>(size + random() % 3));
        switch (random() % 4) {
        case 0: break;
        case 1: bytes[size / 2] ^= static_cast<char>(1 + random() % 2); break;
        case 2: bytes[size - 1] ^= 1; break;
        case 3: bytes[random() % size] ^= 1; break;
        }
        const fs::path folder = fs::path("d" + std::to_string(random() % 6)) / ("s" + std::to_string(random() % 3));
        written.push_back(file(folder / ("f" + std::to_string(i) + ".bin"), bytes));
        if (random() % 10 == 0) {
            fs::create_hard_link(written.back(), home() / folder / ("lien" + std::to_string(i)));
        }
        if (random() % 12 == 0) file(fs::path(".cache-" + std::to_string(i)) / "copie.bin", bytes);
    }

    // Reference: every visible file compared with every other by its whole content, one entry per file identity.
    std::map<std::pair<std::int64_t, std::string>, Identities> byContent;
    for (auto it = fs::recursive_directory_iterator(home()); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (name.front() == '.') {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() <= 4'096) continue;
        byContent[{static_cast<std::int64_t>(bytes.size()), bytes}].insert(identityOf(it->path()));
    }
    std::set<Identities> expected;
    std::int64_t expectedBytes = 0;
    for (const auto& [key, identities] : byContent) {
        if (identities.size() < 2) continue;
        expected.insert(identities);
        expectedBytes += key.first * static_cast<std::int64_t>(identities.size() - 1);
    }
    ASSERT_GT(expected.size(), 5u);  // the generator made real work

    const StorageDuplicatesResult result = duplicatesResult();
    std::set<Identities> found;
    for (const auto& group : result.groups) {
        Identities identities;
        for (const StorageItem& item : group) identities.insert(identityOf(item.url));
        EXPECT_EQ(identities.size(), group.size());  // never two names of one file
        found.insert(identities);
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(result.reclaimableBytes, expectedBytes);
}

// Blocks are told apart by a fast digest, not a cryptographic one: a digest that says every block is the same
// must change no group. Heads read during the listing, held blocks, blocks past the held ones and wide classes,
// each with files that differ in one byte of one block only.
TEST_F(DuplicateFinder, ADigestThatAgreesEverywhereChangesNoGroup)
{
    std::map<std::string, std::set<fs::path>> byContent;
    const auto add = [&](const fs::path& relative, const std::string& bytes) {
        byContent[bytes].insert(file(relative, bytes));
    };
    const auto changed = [](std::string bytes, std::size_t at) {
        bytes[at] ^= 0x20;
        return bytes;
    };
    // Files met after another of their size are read at their beginning during the listing.
    const std::string small = content(50'000, 1);
    for (const std::size_t at : {std::size_t{0}, std::size_t{4'095}, std::size_t{4'096}, std::size_t{49'999}}) {
        add("petits/a" + std::to_string(at), small);
        add("petits/b" + std::to_string(at), changed(small, at));
    }
    // Blocks of 1 MiB: two held per thread, the others told apart by their digests.
    const std::string large = content(3'500'000, 2);
    add("grands/a", large);
    add("grands/b", large);
    for (const std::size_t at : {std::size_t{10}, std::size_t{1'800'000}, std::size_t{1'800'001},
                                 std::size_t{1'800'002}, std::size_t{3'000'000}, std::size_t{3'499'999}})
        add("grands/c" + std::to_string(at), changed(large, at));
    add("grands/d", changed(changed(large, 1'800'000), 5));
    add("grands/e", changed(changed(large, 1'800'000), 5));
    // A wide class, looked up through its blocks' digests.
    const std::string wide = content(9'000, 3);
    for (int i = 0; i < 40; ++i)
        add("large/f" + std::to_string(i), changed(wide, static_cast<std::size_t>(i % 20) * 400));

    std::set<std::set<fs::path>> expected;
    for (const auto& [bytes, names] : byContent)
        if (names.size() >= 2) expected.insert(names);
    ASSERT_GT(expected.size(), 10u);
    const StorageDuplicatesResult real = duplicatesResult();
    EXPECT_EQ(groupPaths(real), expected);
    StorageDuplicateFinder::Testing::setBlockDigest([](std::string_view) { return std::uint64_t{42}; });
    const StorageDuplicatesResult blind = duplicatesResult();
    StorageDuplicateFinder::Testing::setBlockDigest(nullptr);
    EXPECT_EQ(groupPaths(blind), expected);
}

namespace {
// The files below `folder` in the order a one-folder-at-a-time enumeration meets them: each listing in the order the
// file system gives it, a subfolder's files where the subfolder is listed.
void enumerate(const fs::path& folder, std::vector<fs::path>& files)
{
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(readFolderEntries(folder, entries));
    for (const FolderEntry& entry : entries) {
        if (!entry.metadata || entry.name.front() == '.') continue;
        if (entry.metadata->isDirectory)
            enumerate(folder / entry.name, files);
        else if (entry.metadata->isRegularFile)
            files.push_back(folder / entry.name);
    }
}
}  // namespace

// Listings mix files and subfolders, and folders are read on several threads: the groups still follow the
// enumeration, the first file met of each group being the copy kept, and a file with several names is found under
// the name met first.
TEST_F(DuplicateFinder, GroupsAndLinkedNamesFollowTheEnumerationOrder)
{
    const std::string contents[] = {content(20'000, 30), content(150'000, 31)};
    for (const char* folder : {"a", "a/b", "a/b/c", "a/d", "e", "e/f", "e/f/g", "h"})
        for (int i = 0; i < 6; ++i) file(fs::path(folder) / ("x" + std::to_string(i) + ".bin"), contents[i % 2]);
    fs::create_hard_link(home() / "a/b/c/x0.bin", home() / "h/lien.bin");
    fs::create_hard_link(home() / "e/x1.bin", home() / "a/lien.bin");

    std::vector<fs::path> met;
    enumerate(home(), met);
    std::set<std::vector<fs::path>> expected;
    for (const std::string& bytes : contents) {
        std::vector<fs::path> group;
        Identities seen;
        for (const fs::path& path : met)
            if (fs::file_size(path) == bytes.size() && seen.insert(identityOf(path)).second) group.push_back(path);
        expected.insert(group);
    }

    const StorageDuplicatesResult result = duplicatesResult(home(), systemFileContents());
    std::set<std::vector<fs::path>> found;
    std::vector<fs::path> extraCopies;
    for (const auto& group : result.groups) {
        std::vector<fs::path> paths;
        for (const StorageItem& item : group) paths.push_back(item.url);
        extraCopies.insert(extraCopies.end(), paths.begin() + 1, paths.end());
        found.insert(paths);
    }
    EXPECT_EQ(found, expected);
    std::vector<fs::path> reported;
    for (const StorageItem& item : result.extraCopies) reported.push_back(item.url);
    EXPECT_EQ(reported, extraCopies);
}

// One size shared by more files than their edges can be held at once: edges are then compared with the distinct
// ones kept so far, and digested once that memory is spent. Either way the groups are the whole contents', and a
// file whose edges no other file shares is read at its edges only.
TEST_F(DuplicateFinder, ALongSizeListGroupsAsTheContentsDo)
{
    constexpr std::size_t kSize = 140'000;  // probed at its beginning, end and middle
    std::mt19937 random(77);
    std::vector<std::string> bases;
    std::vector<fs::path> alone;
    for (unsigned i = 0; i < 100; ++i) bases.push_back(content(kSize, 1'000 + i));
    for (std::size_t i = 0; i < bases.size(); ++i)
        file(fs::path("d" + std::to_string(i % 7)) / ("base" + std::to_string(i)), bases[i]);
    std::set<std::size_t> copied;
    for (int i = 0; i < 30; ++i) {  // copies, some of them several times
        const std::size_t of = random() % bases.size();
        copied.insert(of);
        file(fs::path("copies") / ("copy" + std::to_string(i)), bases[of]);
    }
    for (int i = 0; i < 10; ++i) {  // the edges of a base, another middle
        std::string twin = bases[random() % bases.size()];
        twin[kSize / 2] ^= 1;
        file(fs::path("twins") / ("twin" + std::to_string(i)), twin);
    }
    for (std::size_t i = 0; i < bases.size(); ++i)
        if (!copied.contains(i)) alone.push_back(home() / ("d" + std::to_string(i % 7)) / ("base" + std::to_string(i)));

    std::map<std::string, Identities> byContent;
    for (const auto& entry : fs::recursive_directory_iterator(home())) {
        if (!entry.is_regular_file() || entry.file_size() != kSize) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        byContent[std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())].insert(
            identityOf(entry.path()));
    }
    std::set<Identities> expected;
    for (const auto& [bytes, identities] : byContent)
        if (identities.size() >= 2) expected.insert(identities);
    ASSERT_GT(expected.size(), 10u);

    ObservedContents contents;
    const StorageDuplicatesResult result = duplicatesResult(home(), contents);
    std::set<Identities> found;
    for (const auto& group : result.groups) {
        Identities identities;
        for (const StorageItem& item : group) identities.insert(identityOf(item.url));
        found.insert(identities);
    }
    EXPECT_EQ(found, expected);
    // A base that no other file begins like is read for its first 4 KiB only.
    std::size_t headOnly = 0;
    for (const fs::path& path : alone) {
        const std::string& bytes = bases[std::stoul(path.filename().string().substr(4))];
        const bool twinned = std::any_of(byContent.begin(), byContent.end(), [&](const auto& entry) {
            return entry.first != bytes && entry.first.compare(0, 4'096, bytes, 0, 4'096) == 0;
        });
        if (twinned) continue;
        ++headOnly;
        EXPECT_EQ(contents.bytesRead(path), 4'096) << path;
    }
    EXPECT_GT(headOnly, 50u);
}

// Files of one class are read in step and each stops at the first block no other file shares: after the probes
// (4 KiB at the beginning, and past 128 KiB at the end and in the middle), from the beginning in blocks of 64 KiB,
// then 1 MiB. Probed bytes are never read again, so a true copy is read exactly once whatever its size, but for its
// first 4 KiB: the second file's was read during the listing and only its digest kept, so a group's first blocks
// are read once more and compared byte for byte.
TEST_F(DuplicateFinder, ClassesAreReadInStepAndStopAtTheFirstDifferingBlock)
{
    struct Case {
        const char* name;
        std::size_t size;
        std::optional<std::size_t> flipped;  // the byte of the second file that differs, if any
        std::int64_t mostBytesRead;          // by each of the two files
    };
    const Case cases[] = {
        {"copies_read_once", 3'000'000, std::nullopt, 3'000'000 + 4'096},
        {"small_copies_read_once", 100'000, std::nullopt, 100'000 + 4'096},
        // The head, grouped by its digest alone, is read again with the block after it.
        {"just_past_the_head", 10'000'000, 65'536 + 10, 3 * 4'096 + 4'096 + 65'536},
        {"in_the_middle", 10'000'000, 5'000'000, 3 * 4'096},
        {"small_files_differ_past_the_head", 100'000, 50'000, 4'096 + 4'096 + 65'536},
        {"small_files_differ_early", 100'000, 10, 4'096},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TempHome home;
        std::string bytes = content(test.size, 12);
        const fs::path first = home.write("home/a.bin", bytes);
        if (test.flipped) bytes[*test.flipped] ^= 1;
        const fs::path second = home.write("home/b.bin", bytes);
        ObservedContents contents;
        const StorageDuplicatesResult result = duplicatesResult(home.home(), contents);
        EXPECT_EQ(result.groups.size(), test.flipped ? 0u : 1u);
        for (const fs::path& path : {first, second}) {
            if (test.flipped)
                EXPECT_LE(contents.bytesRead(path), test.mostBytesRead) << path;
            else
                EXPECT_EQ(contents.bytesRead(path), test.mostBytesRead) << path;
        }
    }
}

// One class with more distinct blocks at one step than a thread holds whole (1 MiB blocks, 8 MiB held) and more
// files than it compares one by one: the contents past the held ones are told apart by their digests, and the
// groups are still the contents'.
TEST_F(DuplicateFinder, AWideClassGroupsAsTheContentsDo)
{
    constexpr std::size_t kSize = 1'200'000;
    constexpr std::size_t kDiffersAt = 600'000;  // in the third block of the middle, a full 1 MiB one
    const std::string shared = content(kSize, 40);
    std::set<std::set<fs::path>> expected;
    for (unsigned i = 0; i < 12; ++i) {
        std::string bytes = shared;
        bytes[kDiffersAt] = static_cast<char>(i);
        bytes[kDiffersAt + 1] ^= static_cast<char>(0x55);
        const fs::path base = file(fs::path("bases") / ("b" + std::to_string(i)), bytes);
        if (i % 2 == 0) expected.insert({base, file(fs::path("copies") / ("c" + std::to_string(i)), bytes)});
    }
    EXPECT_EQ(groupPaths(duplicatesResult(home(), systemFileContents())), expected);
}

namespace {
// The system's files, but `grown` gets more bytes the first time it is opened, as if written to after the listing.
class GrowingContents final : public FileContents {
public:
    explicit GrowingContents(fs::path grown) : m_grown(std::move(grown)) {}
    std::unique_ptr<OpenedFile> open(const fs::path& path) const override
    {
        if (path == m_grown && !m_done.exchange(true)) std::ofstream(path, std::ios::app | std::ios::binary) << "plus";
        return systemFileContents().open(path);
    }

private:
    fs::path m_grown;
    mutable std::atomic<bool> m_done = false;
};
}  // namespace

// A file written to between the listing and its comparison is left out, whatever the bytes it kept in common.
TEST_F(DuplicateFinder, AFileThatGrewSinceTheListingIsLeftOut)
{
    for (const std::size_t size : {50'000u, 3'000'000u}) {
        SCOPED_TRACE(size);
        TempHome home;
        const std::string bytes = content(size, 14);
        const fs::path grown = home.write("home/a.bin", bytes);
        const fs::path twin = home.write("home/b.bin", bytes);
        const fs::path other = home.write("home/c.bin", bytes);
        const StorageDuplicatesResult result = duplicatesResult(home.home(), GrowingContents(grown));
        EXPECT_EQ(groupPaths(result), (std::set<std::set<fs::path>>{{twin, other}}));
    }
}

namespace {
// The system's files, but the first time `swapped` is opened, whether by its whole path or by its name in its
// folder, something else is put at its path first: as if the user changed it between the listing and the reading.
class SwappingContents final : public FileContents {
public:
    SwappingContents(fs::path swapped, std::function<void(const fs::path&)> swap)
        : m_swapped(std::move(swapped)), m_swap(std::move(swap))
    {}
    std::unique_ptr<OpenedFile> open(const fs::path& path) const override
    {
        swapIfDue(path);
        return systemFileContents().open(path);
    }
    std::unique_ptr<OpenedFile> openNative(const std::string& path) const override
    {
        swapIfDue(path);
        return systemFileContents().openNative(path);
    }
    std::unique_ptr<OpenedFolder> openFolder(const std::string& path) const override
    {
        std::unique_ptr<OpenedFolder> folder = systemFileContents().openFolder(path);
        if (!folder) return nullptr;
        return std::make_unique<Folder>(*this, fs::path(path), std::move(folder));
    }
    bool swapped() const { return m_done; }

private:
    class Folder final : public OpenedFolder {
    public:
        Folder(const SwappingContents& owner, fs::path path, std::unique_ptr<OpenedFolder> folder)
            : m_owner(owner), m_path(std::move(path)), m_folder(std::move(folder))
        {}
        std::unique_ptr<OpenedFile> open(std::string_view name) const override
        {
            m_owner.swapIfDue(m_path / name);
            return m_folder->open(name);
        }

    private:
        const SwappingContents& m_owner;
        fs::path m_path;
        std::unique_ptr<OpenedFolder> m_folder;
    };

    void swapIfDue(const fs::path& path) const
    {
        if (path == m_swapped && !m_done.exchange(true)) m_swap(path);
    }

    fs::path m_swapped;
    std::function<void(const fs::path&)> m_swap;
    mutable std::atomic<bool> m_done = false;
};
}  // namespace

// A file changed into something else between the listing and its reading (a FIFO, a link to its own twin, nothing)
// is left out without waiting on it, and its twins still group; whether it is read first during the listing, by
// its name in its folder, or later by its path.
TEST_F(DuplicateFinder, AnEntrySwappedAfterTheListingIsLeftOut)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& path, const fs::path& twin)> swap;
    };
    const Case cases[] = {
        {"fifo",
         [](const fs::path& path, const fs::path&) {
             fs::remove(path);
             ::mkfifo(path.c_str(), 0600);
         }},
        {"link_to_its_twin",
         [](const fs::path& path, const fs::path& twin) {
             fs::remove(path);
             fs::create_symlink(twin, path);
         }},
        {"vanished", [](const fs::path& path, const fs::path&) { fs::remove(path); }},
    };
    for (const Case& test : cases) {
        for (const std::size_t size : {50'000u, 3'000'000u}) {
            for (const char* swappedName : {"a.bin", "b.bin", "c.bin"}) {  // the first met of its size or not
                SCOPED_TRACE(std::string(test.name) + " " + std::to_string(size) + " " + swappedName);
                TempHome home;
                const std::string bytes = content(size, 15);
                std::vector<fs::path> files;
                for (const char* name : {"a.bin", "b.bin", "c.bin"})
                    files.push_back(home.write(fs::path("home/d") / name, bytes));
                const fs::path swapped = home.home() / "d" / swappedName;
                const fs::path twin = files[0] == swapped ? files[1] : files[0];
                const SwappingContents contents(swapped, [&](const fs::path& path) { test.swap(path, twin); });
                const auto guarded = readBesideFifo(swapped, [&] { return duplicatesResult(home.home(), contents); });
                EXPECT_FALSE(guarded.waitedOnTheFifo);
                EXPECT_TRUE(contents.swapped());
                std::set<fs::path> rest(files.begin(), files.end());
                rest.erase(swapped);
                EXPECT_EQ(groupPaths(guarded.result), (std::set<std::set<fs::path>>{rest}));
                EXPECT_EQ(guarded.result.reclaimableBytes, static_cast<std::int64_t>(size));
            }
        }
    }
}

// Files of one size that differ from their first block on are each read at their first block only, and opened
// once: a file met after another of its size is read during the listing and never opened again, and the first one
// met of the size, whose block is asked for before its class is compared (from a disk), stays open to be read.
TEST_F(DuplicateFinder, FilesThatDifferAtTheirFirstBlockAreOpenedOnce)
{
    std::vector<fs::path> files;
    for (unsigned i = 0; i < 40; ++i)
        files.push_back(
            file(fs::path("d" + std::to_string(i % 3)) / ("f" + std::to_string(i)), content(20'000, 50 + i)));
    for (const bool fromDisk : {true, false}) {
        SCOPED_TRACE(fromDisk ? "from disk" : "in memory");
        ObservedContents contents;
        if (fromDisk) contents.readAsFromDisk();
        EXPECT_TRUE(duplicatesResult(home(), contents).groups.empty());
        for (const fs::path& path : files) {
            EXPECT_EQ(contents.bytesRead(path), 4'096) << path;
            EXPECT_EQ(contents.opened(path), 1u) << path;
        }
    }
}

// The listing's probes open a folder's files relative to the descriptor the folder was listed through (the very
// folder listed), never opening the folder a second time; only the comparison opens it again, for the file first met
// of the size, whose block the listing did not read.
TEST_F(DuplicateFinder, ProbesOpenFilesThroughTheListingsOwnFolder)
{
    class CountingContents final : public FileContents {
    public:
        std::unique_ptr<OpenedFile> open(const fs::path& path) const override
        {
            return systemFileContents().open(path);
        }
        std::unique_ptr<OpenedFolder> openFolder(const std::string& path) const override
        {
            const std::scoped_lock lock(mutex);
            ++opened[path];
            return systemFileContents().openFolder(path);
        }
        std::unique_ptr<OpenedFolder> heldFolder(int descriptor, const std::string& path) const override
        {
            struct stat held {};
            const bool same = ::fstat(descriptor, &held) == 0 && readFileMetadata(path) &&
                              readFileMetadata(path)->identity == FileIdentity{held.st_dev, held.st_ino};
            const std::scoped_lock lock(mutex);
            ++(same ? heldHere : heldElsewhere)[path];
            return systemFileContents().heldFolder(descriptor, path);
        }
        mutable std::mutex mutex;
        mutable std::map<std::string, int> opened, heldHere, heldElsewhere;
    };
    for (const unsigned i : {0u, 1u, 2u}) file(fs::path("d") / ("f" + std::to_string(i)), content(20'000, 80 + i));
    const std::string folder = (home() / "d").native();
    CountingContents contents;
    EXPECT_TRUE(duplicatesResult(home(), contents).groups.empty());
    EXPECT_EQ(contents.heldHere, (std::map<std::string, int>{{folder, 1}}));
    EXPECT_TRUE(contents.heldElsewhere.empty());
    EXPECT_EQ(contents.opened, (std::map<std::string, int>{{folder, 1}}));
}

// Copies whose first blocks the listing told apart by their digests alone have those blocks read again with the
// block that follows them, in the same read: every read of either copy brings bytes it had not read yet. Small
// copies (read whole in two reads) and large ones (probed at their end and middle first), from memory and as from
// a disk.
TEST_F(DuplicateFinder, ACopyIsReadNowhereTwiceButItsFirstBlockWithTheNext)
{
    using Hint = ObservedContents::Hint;
    for (const std::size_t size : {50'000u, 3'000'000u}) {
        for (const bool fromDisk : {true, false}) {
            SCOPED_TRACE(std::to_string(size) + (fromDisk ? " from disk" : " in memory"));
            TempHome home;
            const std::string bytes = content(size, 90);
            const fs::path copies[] = {home.write("home/a.bin", bytes), home.write("home/b.bin", bytes)};
            ObservedContents contents;
            if (fromDisk) contents.readAsFromDisk();
            EXPECT_EQ(groupPaths(duplicatesResult(home.home(), contents)),
                      (std::set<std::set<fs::path>>{{copies[0], copies[1]}}));
            for (const fs::path& path : copies) {
                SCOPED_TRACE(path);
                std::vector<bool> read(size, false);
                std::size_t reads = 0;
                for (const ObservedContents::Event& event : contents.events(path)) {
                    if (event.hint != Hint::read && event.hint != Hint::readInMemory) continue;
                    ++reads;
                    bool bringsNew = false;
                    for (std::size_t at = std::size_t(event.offset); at < event.offset + event.length; ++at) {
                        bringsNew = bringsNew || !read[at];
                        read[at] = true;
                    }
                    EXPECT_TRUE(bringsNew) << "read again: " << event.offset << " " << event.length;
                }
                EXPECT_TRUE(std::all_of(read.begin(), read.end(), [](bool each) { return each; }));
                EXPECT_EQ(contents.bytesRead(path), static_cast<std::int64_t>(size) + 4'096);
                if (size == 50'000u) { EXPECT_EQ(reads, 2u); }
            }
        }
    }
}

// Every file met after another of its size has its first block read during the listing, through its folder's
// listing, however many sizes were met before it: a few thousand sizes, half of them in steps of 8 bytes, each met
// once in the home folder (listed first, alone) and again in a subfolder.
TEST_F(DuplicateFinder, EveryFileMetAfterAnotherOfItsSizeIsProbedDuringTheListing)
{
    class ProbeCounting final : public FileContents {
    public:
        std::unique_ptr<OpenedFile> open(const fs::path& path) const override
        {
            return systemFileContents().open(path);
        }
        std::unique_ptr<OpenedFolder> heldFolder(int descriptor, const std::string& path) const override
        {
            class Counted final : public OpenedFolder {
            public:
                Counted(const ProbeCounting& owner, std::unique_ptr<OpenedFolder> folder)
                    : m_owner(owner), m_folder(std::move(folder))
                {}
                std::unique_ptr<OpenedFile> open(std::string_view name) const override
                {
                    const std::scoped_lock lock(m_owner.mutex);
                    m_owner.probed.insert(std::string(name));
                    return m_folder->open(name);
                }

            private:
                const ProbeCounting& m_owner;
                std::unique_ptr<OpenedFolder> m_folder;
            };
            return std::make_unique<Counted>(*this, systemFileContents().heldFolder(descriptor, path));
        }
        mutable std::mutex mutex;
        mutable std::set<std::string> probed;
    };
    constexpr unsigned kSizes = 3'000;
    std::set<std::string> metAgain;
    for (unsigned i = 0; i < kSizes; ++i) {
        const std::size_t size = i < kSizes / 2 ? 4'097 + i : 8'192 + 8 * (i - kSizes / 2);
        file("premier" + std::to_string(i), content(size, 2 * i));
        file(fs::path("sous") / ("second" + std::to_string(i)), content(size, 2 * i + 1));
        metAgain.insert("second" + std::to_string(i));
    }
    ProbeCounting contents;
    EXPECT_TRUE(duplicatesResult(home(), contents).groups.empty());
    EXPECT_EQ(contents.probed, metAgain);
}

// Reads that find their bytes in memory run on as many threads as the search has processors: on one processor, one
// thread lists and compares. Once a read waits on the disk the search takes more threads, so that their fetches
// overlap.
TEST_F(DuplicateFinder, ReadsFromMemoryRunOnAsManyThreadsAsProcessors)
{
    // Enough files of shared sizes for the comparison to go out in several batches.
    for (int folder = 0; folder < 12; ++folder)
        for (int i = 0; i < 10; ++i)
            file(fs::path("d" + std::to_string(folder)) / ("f" + std::to_string(i)),
                 content(20'000 + static_cast<std::size_t>(i), static_cast<unsigned>(10 * folder + i)));
    const HeldToOneProcessor held;
    ASSERT_TRUE(held.held());
    const std::size_t most = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    {
        SCOPED_TRACE("from disk");
        ObservedContents contents;
        contents.countThreads();
        contents.readAsFromDisk();
        const std::size_t before = ObservedContents::threadsOfThisProcess();
        EXPECT_TRUE(duplicatesResult(home(), contents).groups.empty());
        EXPECT_GE(contents.mostThreads(), before + most - 1);
    }
    // A search that met a block out of memory (the caches dropped by another program) is tried again: it has read
    // its blocks back into memory.
    bool allInMemory = false;
    for (int attempt = 0; attempt < 3 && !allInMemory; ++attempt) {
        SCOPED_TRACE("in memory, attempt " + std::to_string(attempt));
        ObservedContents contents;
        contents.countThreads();
        const std::size_t before = ObservedContents::threadsOfThisProcess();
        EXPECT_TRUE(duplicatesResult(home(), contents).groups.empty());
        allInMemory = contents.misses() == 0;
        if (allInMemory) { EXPECT_EQ(contents.mostThreads(), before); }
    }
    EXPECT_TRUE(allInMemory) << "every search met a block out of memory";
}
