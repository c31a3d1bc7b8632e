/*
 * Finds the dpkg package or Flatpak deployment a file belongs to, then checks the file against its
 * recorded MD5 or the package against the distribution's apt lists. owner() asks Flatpak first and
 * a Database built from dpkg's records second; the FileOwner it returns is the input of
 * checkChecksum() and isFromDistribution(). A Database is not changed once published, and a new
 * one replaces it when its Stamp no longer fits. m_mutex guards the cached pointer and counters,
 * m_readMutex admits one database reading at a time, and m_sourcesMutex guards the apt data.
 */
#include "PackageIndex.h"

#include "DpkgRecords.h"
#include "FlatpakDeployments.h"

#include <QCryptographicHash>
#include <QStandardPaths>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file's modification time, or the reason it has none; two stamps differ when the file changed.
struct FileStamp {
    int error = 0;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A failed stat keeps its errno beside zero times, so a file that stays missing compares equal,
// and one that appears or vanishes compares different.
FileStamp stampOf(const fs::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {.error = errno};
    return {.error = 0, .seconds = status.st_mtim.tv_sec, .nanoseconds = status.st_mtim.tv_nsec};
}

// One descriptor, closed on every way out of the scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Missing and failed are kept apart because a missing file list means a package without files,
// while a failed one makes the database incomplete.
enum class ReadOutcome { read, missing, failed };

// The whole of a regular file. A folder or device in its place, or a failed read, is a failure, never an empty
// text: an empty file list would say its package installed nothing.
ReadOutcome readWhole(const fs::path& file, std::string& text)
{
    text.clear();
    // O_NONBLOCK keeps the open from waiting on a FIFO, which the S_ISREG test then refuses.
    const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (descriptor.get() < 0) return errno == ENOENT ? ReadOutcome::missing : ReadOutcome::failed;
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode)) return ReadOutcome::failed;
    // Only a hint: the loop reads until end of file, so a file that grows meanwhile is still read
    // whole.
    text.reserve(static_cast<std::size_t>(status.st_size));
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t count = ::read(descriptor.get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return ReadOutcome::failed;
        if (count == 0) return ReadOutcome::read;
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

// realpath allocates its result with malloc, so it must go back through free.
struct FreeDeleter {
    void operator()(char* text) const noexcept { std::free(text); }
};

// The top bit of a table value tells a shared list from a single package, so package indexes and
// shared indexes must both stay below 2^31.
constexpr std::uint32_t kShared = 0x8000'0000u;

// Listed path -> value, open addressing with linear probing. A node-based map spent most of a reading in cache
// misses while walking its chains; this keeps each probe in one array.
class PathTable {
public:
    // Empties the table and picks a power of two with room for twice the count: 3000 keys need
    // 6000 slots and get 8192.
    void reserve(std::size_t count)
    {
        std::size_t capacity = 1024;
        while (capacity < count * 2) capacity *= 2;
        m_slots.assign(capacity, Slot{});
        m_count = 0;
    }

    // The value stored for `key`, after storing `value` there when the key was new (`inserted` tells which).
    std::uint32_t& insert(std::string_view key, std::uint32_t value, bool& inserted)
    {
        // At least one slot must stay empty, since a probe for an absent key stops only there.
        // With 1024 slots, the 513th key doubles the table first. The test comes before the probe
        // because growing moves the slots; for the same reason the returned reference holds only
        // until the next insert.
        if ((m_count + 1) * 2 > m_slots.size()) grow();
        Slot& slot = m_slots[probe(key, hashOf(key))];
        inserted = slot.data == nullptr;
        if (inserted) {
            // Only the pointer and length are stored, so the key's text must outlive the table.
            slot = Slot{key.data(), static_cast<std::uint32_t>(key.size()), hashOf(key), value};
            ++m_count;
        }
        return slot.value;
    }

    const std::uint32_t* find(std::string_view key) const
    {
        // Before any reserve or insert there is no slot to probe, and the mask would be computed
        // from size 0.
        if (m_slots.empty()) return nullptr;
        const Slot& slot = m_slots[probe(key, hashOf(key))];
        return slot.data ? &slot.value : nullptr;
    }

private:
    struct Slot {
        const char* data = nullptr;
        std::uint32_t size = 0;
        std::uint32_t hash = 0;
        std::uint32_t value = 0;
    };

    static std::uint32_t hashOf(std::string_view key)
    {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
    }

    // The slot that holds `key`, or the empty one where it would go.
    std::size_t probe(std::string_view key, std::uint32_t hash) const
    {
        // Masking equals a remainder only because the size is a power of two. In 1024 slots, hash
        // 2047 starts at slot 1023 and the next step wraps to 0.
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (!slot.data) return at;
            // Hash and size are compared first, so the key's text, which lies elsewhere in memory,
            // is read only for a likely match.
            if (slot.hash == hash && slot.size == key.size() && std::string_view(slot.data, slot.size) == key)
                return at;
        }
    }

    // Each key is probed anew because the larger mask uses one more bit of its hash. The stored
    // hash saves computing it again, and m_count stays as it is.
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(std::max<std::size_t>(1024, old.size() * 2), Slot{});
        for (const Slot& slot : old)
            if (slot.data) m_slots[probe(std::string_view(slot.data, slot.size), slot.hash)] = slot;
    }

    std::vector<Slot> m_slots;  // a power of two in size, at most half full
    std::size_t m_count = 0;
};
constexpr std::array<std::string_view, 6> kMergedFolders{"bin", "sbin", "lib", "lib32", "lib64", "libx32"};

}  // namespace

// What a Database was read from. Content rewritten without a new modification time on the status
// file, the info folder or the diversions file goes unnoticed.
struct PackageIndex::Stamp {
    FileStamp status, info, diversions;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

struct PackageIndex::Database {
    Stamp stamp;
    std::size_t generation = 0;
    bool isReadable = false;
    bool isComplete = true;  // every installed package's file list and the diversions were read
    std::vector<DpkgPackage> packages;
    // A deque keeps its strings in place as it grows; a vector would move them, and the text of a
    // short string moves with its object, leaving keys dangling.
    std::deque<std::string> lists;  // the file lists' texts, which the keys of `paths` point into
    // Listed path -> the index of its one package, or kShared | the index of its packages in `shared`.
    PathTable paths;
    std::vector<std::vector<std::uint32_t>> shared;
    // The same diversions keyed both ways: by the original path and by the path the file was moved
    // to.
    std::unordered_map<std::string, DpkgDiversion> divertedFrom, divertedTo;
    std::vector<std::pair<std::string, std::string>> merged;  // {"/bin", "/usr/bin"} where /bin leads to /usr/bin
    std::string canonicalRoot;
    std::unordered_set<std::string> names;

    // Indexes come in the order of the status file, because packages are added in that order.
    std::vector<std::uint32_t> ownersOf(const std::string& path) const
    {
        const std::uint32_t* found = paths.find(path);
        if (!found) return {};
        if (*found & kShared) return shared[*found & ~kShared];
        return {*found};
    }

    // The first owner is stored directly and a second one turns the slot into a shared list. A
    // path of package 4 and then 9 becomes shared[0] = {4, 9} with the slot at 0x80000000; package
    // 12 is then appended to that list.
    void add(std::string_view path, std::uint32_t package)
    {
        bool inserted = false;
        std::uint32_t& slot = paths.insert(path, package, inserted);
        if (inserted) return;
        if (slot & kShared) {
            std::vector<std::uint32_t>& owners = shared[slot & ~kShared];
            // Looking at the last owner is enough to drop a repeated line, since one package's
            // list is added completely before the next.
            if (owners.back() != package) owners.push_back(package);
        } else if (slot != package) {
            shared.push_back({slot, package});
            slot = kShared | static_cast<std::uint32_t>(shared.size() - 1);
        }
    }
};

// Valid for one stamp of the apt lists folder and one database generation; a change in either
// calls for a new reading.
struct PackageIndex::Sources {
    FileStamp lists;
    std::size_t generation = 0;
    AptAvailability availability;
};

PackagePlaces PackagePlaces::system()
{
    PackagePlaces places;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) places.flatpakInstallations.push_back(fs::path(data.toStdString()) / "flatpak");
    return places;
}

PackageIndex::PackageIndex(PackagePlaces places) : m_places(std::move(places)) {}

PackageIndex::~PackageIndex() = default;

PackageIndex& PackageIndex::system()
{
    static PackageIndex index(PackagePlaces::system());
    return index;
}

std::size_t PackageIndex::databaseReads() const
{
    const std::scoped_lock lock(m_mutex);
    return m_databaseReads;
}

// Meant to be called repeatedly: the first call after a question only clears the flag, and a
// second with no question in between drops the database. Threads that still hold the shared
// pointer keep their copy alive.
bool PackageIndex::releaseIfUnasked()
{
    // Declared before the lock, so it is destroyed after the lock is released.
    std::shared_ptr<const Database> released;  // freed outside the lock
    const std::scoped_lock lock(m_mutex);
    const bool asked = std::exchange(m_askedSinceRelease, false);
    if (asked || !m_database) return false;
    released = std::move(m_database);
    return true;
}

// Returns the cached database when its stamp fits, else reads a new one. m_readMutex is taken
// before m_mutex, and m_mutex is not held during the long reading, so other short calls go on
// meanwhile.
std::shared_ptr<const PackageIndex::Database> PackageIndex::database()
{
    const auto currentStamp = [&] {
        return Stamp{.status = stampOf(m_places.dpkg / "status"),
                     .info = stampOf(m_places.dpkg / "info"),
                     .diversions = stampOf(m_places.dpkg / "diversions")};
    };
    const Stamp now = currentStamp();
    {
        const std::scoped_lock lock(m_mutex);
        m_askedSinceRelease = true;
        if (m_database && m_database->stamp == now) return m_database;
    }
    const std::scoped_lock reading(m_readMutex);
    std::size_t generation = 0;
    {
        const std::scoped_lock lock(m_mutex);
        // `now` was taken before the wait, so a database read from still newer files does not
        // match and is read once more.
        if (m_database && m_database->stamp == now) return m_database;  // another thread has just read it
        // The count is stored only at the end; m_readMutex keeps two readings from getting the
        // same number.
        generation = m_databaseReads + 1;
    }

    auto database = std::make_shared<Database>();
    database->stamp = currentStamp();  // taken first: a change while reading shows at the next question
    database->generation = generation;
    std::string status;
    const fs::path info = m_places.dpkg / "info";
    const std::unique_ptr<DIR, int (*)(DIR*)> infoFolder(::opendir(info.c_str()), ::closedir);
    // The info folder must open too: without it each list would count as missing, and every file
    // would seem to have no owner.
    if (infoFolder && readWhole(m_places.dpkg / "status", status) == ReadOutcome::read) {
        database->isReadable = true;
        database->packages = parseDpkgStatus(status);
        // A starting size only; the table grows when the lists hold more paths.
        database->paths.reserve(database->packages.size() * 160);
        for (std::uint32_t index = 0; index < database->packages.size(); ++index) {
            const DpkgPackage& package = database->packages[index];
            // Names are gathered before the file list test, so packages without a list count as
            // known too.
            database->names.insert(package.name);
            if (!package.hasFileList()) continue;
            std::string list;
            const ReadOutcome outcome = readWhole(info / (package.infoName() + ".list"), list);
            // dpkg itself takes a missing list for a package without files.
            if (outcome == ReadOutcome::failed) database->isComplete = false;
            if (outcome != ReadOutcome::read) continue;
            // The text moves into the deque before any line is added, because the table's keys
            // point into it.
            const std::string_view text = database->lists.emplace_back(std::move(list));
            std::size_t start = 0;
            while (start < text.size()) {
                std::size_t end = text.find('\n', start);
                if (end == std::string_view::npos) end = text.size();
                const std::string_view line = text.substr(start, end - start);
                if (isUsableListedPath(line)) database->add(line, index);
                start = end + 1;
            }
        }
        std::string diversions;
        // A missing diversions file leaves the text empty, which means no diversions; only a
        // failed read makes the database incomplete.
        const ReadOutcome diverted = readWhole(m_places.dpkg / "diversions", diversions);
        if (diverted == ReadOutcome::failed) database->isComplete = false;
        for (DpkgDiversion& diversion : parseDpkgDiversions(diversions)) {
            // This entry copies the diversion and must come first, as the next one moves from it.
            database->divertedTo.emplace(diversion.to, diversion);
            database->divertedFrom.emplace(diversion.from, std::move(diversion));
        }
    }

    std::error_code error;
    database->canonicalRoot = fs::canonical(m_places.root, error).string();
    // Without a canonical root, file paths cannot be turned into listed ones, so the database
    // gives no answers.
    if (error) database->isReadable = false;
    for (const std::string_view folder : kMergedFolders) {
        const fs::path outside = m_places.root / folder;
        const fs::path inside = m_places.root / "usr" / folder;
        std::error_code linkError, outsideError, insideError;
        // Both spellings count as one folder only if the outer one is a link and both resolve to
        // the same place. The pairs are stored without the root, as the file lists write them.
        if (!fs::is_symlink(outside, linkError)) continue;
        const fs::path outsideTarget = fs::canonical(outside, outsideError);
        const fs::path insideTarget = fs::canonical(inside, insideError);
        if (!outsideError && !insideError && outsideTarget == insideTarget)
            database->merged.emplace_back('/' + std::string(folder), "/usr/" + std::string(folder));
    }

    const std::scoped_lock lock(m_mutex);
    // An unreadable result is kept as well, so the files are not read again until a stamp changes
    // or the database is released.
    m_database = database;
    m_databaseReads = generation;
    return database;
}

// The identity is set once and kept, so the returned reference stays good after the lock is gone.
const DistributionIdentity& PackageIndex::distribution()
{
    const std::scoped_lock lock(m_mutex);
    if (!m_distribution) {
        std::string text;
        readWhole(m_places.osRelease, text);
        m_distribution = parseDistributionIdentity(text);
    }
    return *m_distribution;
}

std::string PackageIndex::distributionName() { return distribution().name; }

// Follows links, tries Flatpak, then looks the path up in dpkg's records under each spelling it
// may have there. A path that is relative, cannot be resolved or meets an unreadable database
// returns with its kind still at the default.
FileOwner PackageIndex::owner(const fs::path& path)
{
    FileOwner owner;
    if (path.empty() || !path.is_absolute()) return owner;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return owner;  // missing, unreachable, or a loop of links
    const std::unique_ptr<char, FreeDeleter> resolved(::realpath(path.c_str(), nullptr));
    if (!resolved) return owner;
    owner.file = resolved.get();
    owner.isFolder = S_ISDIR(status.st_mode);

    // Asked first, so a Flatpak file is answered without reading dpkg's database.
    if (const std::optional<FlatpakOwner> flatpak = flatpakOwner(owner.file, m_places.flatpakInstallations)) {
        owner.kind = FileOwner::Kind::flatpak;
        owner.name = flatpak->id;
        owner.remote = flatpak->remote;
        return owner;
    }

    // Holding the pointer keeps this snapshot alive even if another thread replaces or releases
    // the cached one.
    const std::shared_ptr<const Database> database = this->database();
    if (!database->isReadable) return owner;
    // "Unowned" needs every list read; with one unread, a path that is not found may still have an
    // owner.
    const FileOwner::Kind nobody = database->isComplete ? FileOwner::Kind::unowned : FileOwner::Kind::undetermined;

    std::string logical = owner.file.string();
    // File lists know nothing of the root: with root /mnt/a, the file /mnt/a/usr/bin/x is looked
    // up as /usr/bin/x. For "/" nothing is cut, and the prefix test would look for "//".
    if (database->canonicalRoot != "/") {
        if (!logical.starts_with(database->canonicalRoot + '/')) {
            owner.kind = nobody;
            return owner;
        }
        logical.erase(0, database->canonicalRoot.size());
    }
    // On a merged system a package may list either spelling. The canonical /usr/bin/ls is tried
    // first, then /bin/ls. The added '/' keeps /usr/lib from matching /usr/lib64.
    std::vector<std::string> candidates{logical};
    for (const auto& [outside, inside] : database->merged) {
        if (logical.starts_with(inside + '/')) candidates.push_back(outside + logical.substr(inside.size()));
        if (logical.starts_with(outside + '/')) candidates.push_back(inside + logical.substr(outside.size()));
    }

    // `listed` is the path as the package lists it, which for a diverted file is not where it
    // lies; checkChecksum needs that form to find the recorded MD5.
    const auto own = [&](std::uint32_t index, const std::string& listed) {
        const DpkgPackage& package = database->packages[index];
        owner.kind = FileOwner::Kind::package;
        owner.name = package.name;
        owner.infoName = package.infoName();
        owner.version = package.version;
        owner.maintainer = package.maintainer;
        owner.listedPath = listed;
        for (const auto& [conffile, md5] : package.conffiles)
            if (conffile == listed) owner.conffileMd5 = md5;
    };
    for (const std::string& candidate : candidates) {
        // Another package's file diverted here: it is still that package's, under its original name.
        if (const auto diverted = database->divertedTo.find(candidate); diverted != database->divertedTo.end()) {
            const DpkgDiversion& diversion = diverted->second;
            for (const std::uint32_t index : database->ownersOf(diversion.from)) {
                // The diverting package also lists the original path, but its own file stayed
                // there. For a local diversion `by` is ":", which matches no package name, so the
                // first owner is taken.
                if (database->packages[index].name == diversion.by) continue;
                own(index, diversion.from);
                return owner;
            }
        }
        // The original name of a diversion holds only the diverting package's own file.
        if (const auto diverted = database->divertedFrom.find(candidate); diverted != database->divertedFrom.end()) {
            for (const std::uint32_t index : database->ownersOf(candidate)) {
                if (database->packages[index].name != diverted->second.by) continue;
                own(index, candidate);
                return owner;
            }
            // Other packages may list this path, but their files were diverted away, so the normal
            // lookup below must not name them.
            continue;
        }
        const std::vector<std::uint32_t> owners = database->ownersOf(candidate);
        if (!owners.empty()) {
            // When several packages list the path, the first in the status file is named.
            own(owners.front(), candidate);
            return owner;
        }
    }
    owner.kind = nobody;
    return owner;
}

// Takes the MD5 from the package's checksum list and falls back on the one recorded for a
// conffile. Without either there is nothing to compare, which is reported as unavailable and not
// as a difference.
ChecksumCheck PackageIndex::checkChecksum(const FileOwner& owner) const
{
    if (owner.kind != FileOwner::Kind::package || owner.isFolder) return ChecksumCheck::unavailable;
    std::optional<std::string> expected;
    std::string md5sums;
    if (readWhole(m_places.dpkg / "info" / (owner.infoName + ".md5sums"), md5sums) == ReadOutcome::read)
        expected = recordedMd5(md5sums, owner.listedPath);
    if (!expected) expected = owner.conffileMd5;
    if (!expected) return ChecksumCheck::unavailable;

    // Non-blocking, so that a FIFO put in the file's place cannot hold the caller.
    const Descriptor file(::open(owner.file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return ChecksumCheck::unavailable;
    QCryptographicHash hash(QCryptographicHash::Md5);
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        // A partial hash would look like a changed file, so a failed read gives no verdict.
        if (count < 0) return ChecksumCheck::unavailable;
        if (count == 0) break;
        hash.addData(QByteArrayView(buffer.data(), count));
    }
    // toHex writes lower-case digits, the form in which the expected MD5 is kept.
    return hash.result().toHex().toStdString() == *expected ? ChecksumCheck::matches : ChecksumCheck::differs;
}

bool PackageIndex::isFromDistribution(const FileOwner& owner)
{
    if (owner.kind != FileOwner::Kind::package) return false;
    // The distribution and the database are fetched before m_sourcesMutex is taken, so their locks
    // are not nested in it.
    const DistributionIdentity& distribution = this->distribution();
    const std::shared_ptr<const Database> database = this->database();
    // Taken before the lists are read, so a change during the reading shows at the next call.
    const FileStamp lists = stampOf(m_places.aptLists);
    const std::scoped_lock lock(m_sourcesMutex);
    // The generation stands for the set of package names the lists were read for. The lock is held
    // through the reading, so concurrent callers wait for one result and do not each read the
    // lists.
    if (!m_sources || !(m_sources->lists == lists) || m_sources->generation != database->generation) {
        auto sources = std::make_unique<Sources>();
        sources->lists = lists;
        sources->generation = database->generation;
        sources->availability = AptAvailability::read(m_places.aptLists, distribution, database->names);
        m_sources = std::move(sources);
    }
    return m_sources->availability.isFromDistribution(owner.name, owner.version, owner.maintainer, distribution);
}
