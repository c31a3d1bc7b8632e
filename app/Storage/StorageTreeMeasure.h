#pragma once
// The one way the storage engine sizes a file or a folder tree: the bytes it occupies on disk (allocated sizes;
// folders add nothing of their own), each file counted once per measurement, with a running tally per file kind.
//
// A measurement is one seen set and one tally table that the caller passes to every walk it makes; a file
// reached twice within it (two hard links, nested or repeated roots) counts once. Symbolic links are counted
// as the small files they are and never followed; what cannot be read is passed over without a word.
//
// The seen set holds what can be reached twice, not every file: files with several names, the folders walked (a
// folder met again, as a nested or repeated root, is counted already with all it holds) and files walked as roots
// of their own, whose folders it notes, so that a later walk of such a folder looks its files up. A file with one
// name, in a folder walked once, is counted without a lookup.
//
// walk() reads sub-folders on several threads (the calling one included) and is checked against walkInOrder(),
// the plain one-pass form: both give the same bytes, the same tally and the same seen set, because files with
// several names are settled afterwards in the one-pass order (the first name met decides the kind).

#include "StorageRecords.h"

#include "Files/FileMetadata.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// Identities of the files and folders a measurement has counted (see above). Safe to use from several threads.
class StorageSeenSet {
public:
    StorageSeenSet();
    ~StorageSeenSet();
    StorageSeenSet(const StorageSeenSet&) = delete;
    StorageSeenSet& operator=(const StorageSeenSet&) = delete;

    bool insert(const FileIdentity& identity);  // false when it was already there
    bool contains(const FileIdentity& identity) const;
    std::size_t size() const;

    // Folders of which some file was counted as a root of its own, its other files not.
    void noteFileCountedAlone(const FileIdentity& folder);
    bool hasFileCountedAlone(const FileIdentity& folder) const;

private:
    // Walks insert every file they meet: each shard is an open-addressing table (no allocation per file), and
    // threads rarely wait on one another's shard.
    static constexpr std::size_t kShards = 64;
    struct Shard {
        mutable std::mutex mutex;
        std::vector<FileIdentity> table;  // a power of two long, at most half full; {0, 0} marks a free slot
        std::size_t used = 0;
        bool holdsZero = false;  // the identity {0, 0} itself, which no real file has
        bool insert(const FileIdentity& identity, std::size_t hash);
        bool contains(const FileIdentity& identity, std::size_t hash) const;
    };
    std::unique_ptr<std::array<Shard, kShards>> m_shards;
    mutable std::mutex m_aloneMutex;
    std::vector<FileIdentity> m_foldersWithFilesAlone;
    std::atomic<bool> m_anyAlone{false};  // read without the lock by every folder of a walk
};

struct StorageKindTotals {
    std::int64_t bytes = 0;
    std::int64_t count = 0;
    friend bool operator==(const StorageKindTotals&, const StorageKindTotals&) = default;
};

// Kinds no walk has met are absent.
using StorageKindTallyTable = std::map<StorageFileKind, StorageKindTotals>;

namespace StorageTreeMeasure {
// Bytes the tree at `url` occupies, files already in `seen` left out; every file counted is added to `seen` and
// to `tally`. A missing path gives 0, as does a root that is neither a describable file nor a listable folder.
// Any thread; blocks until the whole tree is read. Not cancellable.
std::int64_t walk(const std::filesystem::path& url, StorageSeenSet& seen, StorageKindTallyTable& tally);

// The same measure on the calling thread alone, in the enumerator's order.
std::int64_t walkInOrder(const std::filesystem::path& url, StorageSeenSet& seen, StorageKindTallyTable& tally);

// The kind a walk files a non-folder entry under: its content type's kind, by name (kept per type for the program).
StorageFileKind fileKindOfName(std::string_view name);
}  // namespace StorageTreeMeasure
