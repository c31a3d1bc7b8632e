#include "ClassifiedSnapshot.h"

std::int64_t ClassifiedSnapshot::totalProcess() const
{
    std::int64_t total = 0;
    for (const auto& [family, count] : tally) total += count;
    return total;
}

std::int64_t ClassifiedSnapshot::openApplications() const
{
    std::int64_t open = static_cast<std::int64_t>(apps.size());
    for (const ProcessGroup& group : dormant)
        if (group.runningApp && group.runningApp->isRegular) ++open;
    return open;
}
