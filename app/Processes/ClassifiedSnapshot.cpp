/*
 * Sums a snapshot's process tally and derives application counts, which are nullopt rather than
 * zero while appsKnown is false.
 */
#include "ClassifiedSnapshot.h"

std::int64_t ClassifiedSnapshot::totalProcess() const
{
    std::int64_t total = 0;
    for (const auto& [family, count] : tally) total += count;
    return total;
}

std::optional<std::int64_t> ClassifiedSnapshot::openApplications() const
{
    if (!appsKnown) return std::nullopt;
    std::int64_t open = static_cast<std::int64_t>(apps.size());
    // Dormant groups add to the apps only when their running app is regular: 5 apps and 2 such
    // groups give 7.
    for (const ProcessGroup& group : dormant)
        if (group.runningApp && group.runningApp->isRegular) ++open;
    return open;
}

std::optional<std::int64_t> ClassifiedSnapshot::appsTally() const
{
    if (!appsKnown) return std::nullopt;
    const auto found = tally.find(ProcessFamily::apps);
    // With the apps known, a missing family is a real zero.
    return found == tally.end() ? 0 : found->second;
}
