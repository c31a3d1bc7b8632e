#pragma once
// Files of the home folder whose whole contents are identical, grouped, with the bytes freed by keeping one file
// of each group. Candidates narrow in three stages, cheapest first: equal size; equal first and last 65,536 bytes;
// equal bytes between them, the files of a class read in step block by block. A file of 131,072 bytes or less,
// which its edges would cover, skips the second stage and is compared whole in the third. Only files that agree at
// every stage group.
//
// - Candidates: regular files of more than 4,096 bytes below home, hidden entries, package contents and
//   tool-managed folders aside. A file with several names is a candidate under the first name met only: its
//   names share one content by construction, so trashing one frees nothing.
// - Reads: a file is read only when another candidate has its size, and then at most 131,072 bytes until its
//   edges agree with another's. Edges compared byte for byte are not read again: the last stage compares the bytes
//   between them, from a 4 KiB block growing to 1 MiB, and stops a file at the first block no other file of its
//   class shares, as a byte comparison does. Nothing whole is hashed.
// - The edges of a size list are held together when they fit in 8 MiB: only files whose edges equal another's go
//   on, which drops the same files as comparing every digest, without hashing the lone ones. A longer list digests
//   (MD5) the edges met once its memory is spent; its classes compare their whole contents in the last stage.
// - Blocks are compared byte for byte while a thread's 8 MiB for them lasts, then by their SHA-256.
// - Classes are compared on several threads, the heaviest first; the groups are those of the one-file-at-a-time rule
//   (each group in the order the enumeration met its files, the first one kept).
// - Nothing is reported: a file that cannot be opened, or whose read fails, is left out; a failed edge read only
//   changes its edges, so it can miss its group but never join a wrong one.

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
}  // namespace StorageDuplicateFinder
