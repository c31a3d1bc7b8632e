#include "ProcessWatchDetector.h"

#include <algorithm>

namespace ProcessWatchDetector {
double sustainedCPU(const ProcessGroup& group, const ProcessCpuHistory& cpuHistory)
{
    std::vector<const std::vector<double>*> histories;
    std::size_t longest = 0;
    for (const SystemProcess& child : group.children) {
        const auto found = cpuHistory.find(child.pid);
        if (found == cpuHistory.end()) continue;
        histories.push_back(&found->second);
        longest = std::max(longest, found->second.size());
    }
    const std::size_t n = std::min<std::size_t>(8, longest);
    if (n < 4) return 0;
    double sum = 0;
    for (const std::vector<double>* history : histories) {
        const std::size_t taken = std::min(n, history->size());
        for (auto it = history->end() - static_cast<std::ptrdiff_t>(taken); it != history->end(); ++it) sum += *it;
    }
    return sum / static_cast<double>(n);
}

std::optional<ProcessWatchCandidate> candidate(const std::vector<ProcessGroup>& groups,
                                               const QHash<QString, ProcessFamily>& families,
                                               const ProcessCpuHistory& cpuHistory, const QSet<QString>& knownNormal,
                                               const SystemProcessRule& rule)
{
    std::optional<ProcessWatchCandidate> best;
    for (const ProcessGroup& group : groups) {
        if (families.value(group.id, ProcessFamily::apps) != ProcessFamily::background) continue;
        const bool hasUserProcess =
            std::any_of(group.children.begin(), group.children.end(),
                        [&](const SystemProcess& child) { return !child.isSystemProcess(rule); });
        if (!hasUserProcess) continue;
        const QString lowered = group.displayName.toLower();
        const std::string loweredUtf8 = lowered.toStdString();
        if (std::find(neverQuitNames.begin(), neverQuitNames.end(), loweredUtf8) != neverQuitNames.end()) continue;
        if (knownNormal.contains(lowered)) continue;
        const double load = sustainedCPU(group, cpuHistory);
        if (load < kSustainedThreshold) continue;
        if (!best || load > best->sustainedCPU) best = ProcessWatchCandidate{.group = group, .sustainedCPU = load};
    }
    return best;
}
}  // namespace ProcessWatchDetector
