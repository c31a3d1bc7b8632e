/*
 * Copies each group into exactly one of two lists in a single pass.
 */
#include "ProcessPinSort.h"

#include <algorithm>

namespace ProcessPinSort {
Split split(const std::vector<ProcessGroup>& groups, const QSet<QString>& pins, const SystemProcessRule& rule)
{
    Split result;
    for (const ProcessGroup& group : groups) {
        // A group without children has no user process, so it goes to the rest even when pinned.
        const bool hasUserProcess =
            std::any_of(group.children.begin(), group.children.end(),
                        [&](const SystemProcess& child) { return !child.isSystemProcess(rule); });
        (pins.contains(group.id) && hasUserProcess ? result.pinned : result.rest).push_back(group);
    }
    return result;
}
}  // namespace ProcessPinSort
