#pragma once
// The storage explorer's data layer: which folder names are known to be safe to remove and why, which folders are
// packages, the nodes of one listed folder, a level filtered and ordered, and the advice for one folder. Stateless;
// the tables are built once on first use and may be read from any thread. The only contact with the file system is
// the writability test of a node's parent folder.

#include "Date.h"
#include "Storage/StorageRecords.h"
#include "V5BrowseNode.h"
#include "V5StoragePresentation.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What the clean-up sheet heads a folder with: items worth reclaiming, or why there is little to do.
struct V5BrowseAdvice {
    QString title;
    QString detail;
    std::vector<V5BrowseNode> targets;  // empty when the advice only explains
    friend bool operator==(const V5BrowseAdvice&, const V5BrowseAdvice&) = default;
};

namespace V5StorageBrowse {

// What the program knows of one folder name.
struct Connaissance {
    V5StorageSafety safety = V5StorageSafety::review;
    QString raison;
    friend bool operator==(const Connaissance&, const Connaissance&) = default;
};

// Lower-cased name -> what is known of it; 75 names.
const QHash<QString, Connaissance>& table();
// The lower-case extensions of folders shown as one document or application.
const QSet<QString>& bundleExtensions();
QString packageReason();

// The sentence that explains a name, or none. A package folder is explained as a package before any table entry.
std::optional<QString> reason(const QString& name, bool isDirectory);

// Asked with a parent folder's path.
using WritabilityTest = std::function<bool(const QString& parent)>;
// Whether entries can be moved out of `parent`: access(W_OK), so a read-only mount locks too.
bool parentIsWritable(const QString& parent);

// One node per listing record, in the same order; the test is asked once per distinct parent. A node is locked,
// with its reason, when `mover` may not move it (StorageMoveRule::lockOf).
std::vector<V5BrowseNode> nodes(const std::vector<StorageItem>& items,
                                const WritabilityTest& isWritable = parentIsWritable,
                                const StorageMover& mover = StorageMover::thisUser());

// The nodes whose lower-cased name contains the trimmed, lower-cased search, ordered: folders first then by name
// while any node is unmeasured, else by `sort`. Every sort is stable. `now` is not read by any order.
std::vector<V5BrowseNode> arrange(std::vector<V5BrowseNode> nodes, const QString& search, V5BrowseSort sort, Date now);

// Always a value; `folderBytes` absent, 0 or negative takes the one-gigabyte rule.
std::optional<V5BrowseAdvice> advice(const std::vector<V5BrowseNode>& nodes, const QString& folderName,
                                     std::optional<std::int64_t> folderBytes);

}  // namespace V5StorageBrowse
