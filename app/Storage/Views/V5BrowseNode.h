#pragma once
// One file or folder of a storage explorer level, and the orders a user can pick for a level. Every view of the
// explorer works on these; a node is identified by its path.

#include "Date.h"
#include "Files/FileMetadata.h"
#include "Storage/StorageMoveRule.h"
#include "V5StoragePresentation.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

struct V5BrowseNode {
    QString name;            // last path component as listed, case kept
    QString path;            // the absolute path, also the node's identity
    std::int64_t bytes = 0;  // a folder's total once measured
    bool isDirectory = false;
    std::optional<Date> modified;
    V5StorageSafety safety = V5StorageSafety::review;  // review when the name is not a known one
    bool measured = true;                              // false while the engine still measures a sub-folder
    bool locked = false;                               // the item cannot be moved away from here: `lock` says why
    std::optional<StorageLock> lock;
    bool bundle = false;          // a folder shown as one document or application
    std::optional<Date> trashed;  // when it went to the Trash, for an item of the Trash; its age counts from then
    std::optional<FileIdentity> identity;  // the entry as listed: a move acts on it or on nothing

    friend bool operator==(const V5BrowseNode&, const V5BrowseNode&) = default;
};

// Raw value = the case name.
enum class V5BrowseSort { size, age, name, safety };
inline constexpr std::array<V5BrowseSort, 4> kAllV5BrowseSorts{V5BrowseSort::size, V5BrowseSort::age,
                                                               V5BrowseSort::name, V5BrowseSort::safety};
QString toString(V5BrowseSort sort);
std::optional<V5BrowseSort> v5BrowseSortFromString(QStringView raw);  // exact case name only
