/*
 * Counts processes per family by looking up each group's id in the family table and adding its
 * number of children.
 */
#include "ProcessClassifier.h"

namespace ProcessClassifier {
std::map<ProcessFamily, std::int64_t> processTally(const std::vector<ProcessGroup>& groups,
                                                   const QHash<QString, ProcessFamily>& families)
{
    std::map<ProcessFamily, std::int64_t> tally;
    // Entering the families at 0 first gives one without groups a key too.
    for (const ProcessFamily family : kAllProcessFamilies) tally[family] = 0;
    for (const ProcessGroup& group : groups) {
        const auto found = families.constFind(group.id);
        if (found != families.cend()) tally[*found] += static_cast<std::int64_t>(group.children.size());
    }
    return tally;
}
}  // namespace ProcessClassifier
