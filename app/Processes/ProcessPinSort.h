#pragma once
// Splits the first-generation page's groups into the pinned ones, shown first, and the rest.

#include "RunningProcesses/ProcessGroup.h"

#include <QSet>
#include <QString>

#include <vector>

namespace ProcessPinSort {
struct Split {
    std::vector<ProcessGroup> pinned;
    std::vector<ProcessGroup> rest;
};

// Both lists keep the input order. A group is pinned when its id is in `pins` and it has a user process; a
// pinned id whose group has none shows that group unpinned (the id itself stays stored).
Split split(const std::vector<ProcessGroup>& groups, const QSet<QString>& pins,
            const SystemProcessRule& rule = SystemProcessRule::thisSystem());
}  // namespace ProcessPinSort
