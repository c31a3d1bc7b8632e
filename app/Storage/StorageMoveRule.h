#pragma once
// Which entries this user may move to the Trash from the storage pages, and why the others stay where they are:
// his own entries, in folders he may write, outside this product's own folders. An account of the system (root,
// or any below the first person's uid) moves only what lies in its own places (its home and XDG folders, the
// temporary folders, the Trash folders): what it owns elsewhere serves the whole machine (a toolkit under /usr/local,
// the system's logs) and is removed with the system's tools, never through the Trash. Pure apart from what the caller
// asks of the file system; any thread.

#include "Storage/StorageRecords.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// Why an entry is not offered.
enum class StorageLock {
    folderNotWritable,  // its folder may not be written (permissions, or a read-only mount)
    otherOwner,         // another account owns it
    machineWide,        // a system account's entry outside its home: it serves the whole machine
    productOwn,         // one of this product's own files (ProductPaths::ownFolders)
    inexactName,        // its name is not UTF-8: no text names it exactly, and a gesture could reach another file
};
// Raw value: the case name.
QString toString(StorageLock lock);
std::optional<StorageLock> storageLockFromString(QStringView raw);

struct StorageMover {
    std::uint32_t uid = 0;
    bool isSystemAccount = false;  // below the first person's uid: root and the services' accounts
    std::filesystem::path home;
    // The user's own folders wherever they lie, his home or not: XDG_CACHE_HOME, XDG_DATA_HOME, XDG_CONFIG_HOME.
    std::vector<std::filesystem::path> ownFolders;
    std::vector<std::filesystem::path> temporaryFolders;  // the system's, where every account keeps its own
    std::vector<std::filesystem::path> productFolders;

    // The user this product runs as: his uid, UID_MIN of login.defs, his home, his XDG folders, /tmp, /var/tmp and the
    // temporary folder of this environment, and this product's folders; read at each call.
    static StorageMover thisUser();
};

// What one folder's entries share, asked once per folder.
struct StorageFolderFacts {
    bool writable = false;
    bool inOwnPlace = false;  // the folder is the mover's home, own folder, a temporary or a Trash folder, or below one
    bool inProduct = false;   // the folder is one of this product's or lies below one
};
StorageFolderFacts folderFacts(const std::filesystem::path& folder, bool writable, const StorageMover& mover);

namespace StorageMoveRule {
// The reason `item` stays, in this order: its name, its folder, this product's files, another owner, the machine's;
// nothing when the mover may take it. An item whose owner was not read is judged by its folder and place alone.
std::optional<StorageLock> lockOf(const StorageItem& item, const StorageFolderFacts& folder, const StorageMover& mover);
// The short line of a locked row.
QString line(StorageLock lock);
// The inspector's sentence: why it stays, and who may move it.
QString note(StorageLock lock);
// The chip of a locked entry: "Gardé par Linux" where the system's permissions keep it, "Gardé par Orvanel" where
// this product declines.
QString chip(StorageLock lock);
}  // namespace StorageMoveRule
