#pragma once
// Files of the home folder whose whole contents are identical, grouped, with the bytes freed by keeping one file
// of each group. Candidates narrow from the cheapest test to the dearest: equal size, then equal bytes, the files of
// a size read in step block by block, each stopped at the first block no other file of its size shares, as a byte
// comparison stops. Only files whose every byte agrees group.
//
// - Candidates: regular files of more than 4,096 bytes below home, hidden entries, package contents and
//   tool-managed folders aside. A file with several names is a candidate under the first name met only: its
//   names share one content by construction, so trashing one frees nothing.
// - Reads: a file is read only when another candidate has its size, first in probes of 4 KiB (its beginning and,
//   past 131,072 bytes, its end and its middle), where files that differ mostly differ; the bytes left go on from
//   the beginning in blocks growing to 1 MiB. Every byte is read once. Probes have the system fetch what they read
//   and no more ahead of it (from a disk, reading ahead of a small read fetches many times what is asked): each
//   block is asked for exactly before it is read, or its file is told it reads in pieces; whole 1 MiB blocks let
//   it read ahead. A thread asks for the first blocks of the next few dozen files before it compares the ones it
//   asked for before, so that a cold disk fetches them together, and keeps a few of those files open for their
//   comparison. When the first blocks read during the enumeration were all in memory already, nothing is asked
//   for ahead and no advice is given: each block is read at once where it is in memory.
// - The first probes begin during the enumeration: a file met after another candidate of its size is read at its
//   beginning while its folder is being listed, opened relative to the descriptor the folder was listed through,
//   and only its digest is kept. Until a thread meets a first block out of memory, such blocks are read at once
//   with no advice (that first miss may read ahead); then each is asked for. Files are opened by name relative to
//   their folder, held open while its files are compared (up to 256 folders at once), never by a whole path each.
// - Blocks are compared byte for byte while a thread's 2 MiB for them lasts, then by a fast digest (not a
//   cryptographic one): a block whose digest agrees with another's is compared byte for byte with it, read again
//   from the first file that has it, and a group whose first blocks were told apart by digests alone has them read
//   again with the block that follows them, in the same read, and compared with it. Whatever their bytes, two files
//   that differ never group.
// - Sizes are compared on several threads, the heaviest first; the groups are those of the one-file-at-a-time rule
//   (each group in the order the enumeration met its files, the first one kept). The listing and the comparison run
//   on as many threads as the processors the search may run on while every read finds its bytes in memory, and on
//   up to 8 once one waits on the disk, so that the fetches of several threads overlap.
// - Nothing is reported: a file that cannot be opened, or whose read fails, is left out; it can miss its group but
//   never join a wrong one.

#include "StorageRecords.h"

#include "Files/FileContents.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

struct StorageDuplicatesResult {
    std::int64_t reclaimableBytes = 0;
    std::vector<StorageItem> extraCopies;          // every file of each group but its first
    std::vector<std::vector<StorageItem>> groups;  // in no set order
};

namespace StorageDuplicateFinder {
// Folders whose files are there twice because the tool that manages them needs it. Compared exactly.
inline constexpr std::array<std::string_view, 16> toolManagedDirectories = {
    "node_modules", "Pods", "Carthage",      "DerivedData", ".build",     "build", "vendor", "target",
    ".venv",        "venv", "site-packages", ".gradle",     "Frameworks", ".git",  ".cache", "Caches",
};

bool isToolManagedName(std::string_view name);

// True when any component of `url` (the root included) is a tool-managed folder name.
bool isToolManaged(const std::filesystem::path& url);

// The duplicates of the user's home folder ($HOME). Any thread; blocks until done; not cancellable.
StorageDuplicatesResult duplicatesResult();

// The same below `home`, reading contents through `contents`.
StorageDuplicatesResult duplicatesResult(const std::filesystem::path& home, const FileContents& contents);

namespace Testing {
// Puts `digest` in place of the blocks' own digest (nullptr: the finder's own again) for the searches that follow,
// so that a test can show that a digest agreeing where the blocks differ changes no group.
using BlockDigest = std::uint64_t (*)(std::string_view bytes);
void setBlockDigest(BlockDigest digest);
}  // namespace Testing
}  // namespace StorageDuplicateFinder
