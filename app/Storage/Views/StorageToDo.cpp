/*
 * Computes the to-do rows and the one-click clean's totals from the maps and sets it is given,
 * keeping no state between calls. The two follow different rules: a row needs a known size of at
 * least kListedFrom, whatever the scan state, while the totals count finished scans only and have
 * no minimum size.
 */
#include "StorageToDo.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;

namespace StorageToDo {

const std::vector<CleanKind>& cleanKinds()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<CleanKind> kinds = {
        {K::xcoDerivedData, u"Données de build des IDE régénérées automatiquement"_s, true},
        {K::nodeModules, u"Dépendances npm — régénérables via npm install"_s, false},
        {K::appCaches, u"Caches des applications, recréés au besoin"_s, true},
        {K::trash, u"Fichiers dans la Corbeille"_s, true},
    };
    return kinds;
}

std::vector<Item> actionableCleanItems(const Categories& categories, const std::vector<DevCleanTarget>& targets,
                                       const std::set<std::string>& installed,
                                       const std::map<std::string, std::int64_t>& sizes,
                                       const std::set<std::string>& cleared)
{
    std::vector<Item> items;
    for (const CleanKind& candidate : cleanKinds()) {
        const auto found = categories.find(candidate.kind);
        // The optional is tested before it is read. At the limit, 99,999,999 bytes is skipped and
        // 100,000,000 is listed.
        if (found == categories.end() || !found->second.sizeBytes || *found->second.sizeBytes < kListedFrom) continue;
        items.push_back({displayName(candidate.kind),
                         candidate.description,
                         *found->second.sizeBytes,
                         candidate.safe,
                         candidate.kind,
                         {}});
    }
    for (const DevCleanTarget& target : targets) {
        const auto size = sizes.find(target.id);
        if (!installed.contains(target.id) || size == sizes.end() || size->second < kListedFrom ||
            cleared.contains(target.id))
            continue;
        // A target's row has no kind and carries its id instead, the reverse of a category's row.
        // It is always marked safe, so a single one is enough for offersCleanAll.
        items.push_back({target.label, target.detail, size->second, true, std::nullopt, target.id});
    }
    // Stability keeps equal sizes in the order they were added: caches 300 MB, Trash 150 MB and a
    // target of 300 MB become caches, target, Trash.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.size > b.size; });
    return items;
}

std::int64_t reclaimableNow(const Categories& categories)
{
    std::int64_t total = 0;
    for (const K kind : safeCleaningKinds) {
        const auto found = categories.find(kind);
        if (found == categories.end() || found->second.state.value() != ScanState::Case::done) continue;
        total += found->second.sizeBytes.value_or(0);
    }
    return total;
}

std::int64_t cleanAllSize(const Categories& categories)
{
    std::int64_t logs = 0;
    // Same condition as in reclaimableNow, so only a size that was added there is taken off. With
    // caches at 500 MB and logs at 200 MB, both done, 700 less 200 gives 500; with the logs
    // unfinished, neither side counts them.
    if (const auto found = categories.find(K::systemLogs);
        found != categories.end() && found->second.state.value() == ScanState::Case::done)
        logs = found->second.sizeBytes.value_or(0);
    return reclaimableNow(categories) - logs;
}

bool offersCleanAll(const std::vector<Item>& items)
{
    return std::any_of(items.begin(), items.end(), [](const Item& item) { return item.safe; });
}

long long usedPercent(const DiskMetrics& disk)
{
    if (disk.totalBytes == 0) return 0;
    return disk.fillPercent();  // df's Use%: the file system's reserve left out, rounded up
}

}  // namespace StorageToDo
