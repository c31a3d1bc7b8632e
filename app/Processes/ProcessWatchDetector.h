#pragma once
// Picks the one background group under sustained processor load, the program the first-generation process page
// keeps an eye on. Stateless: the caller owns the processor history.

#include "ProcessFamily.h"
#include "RunningProcesses/ProcessGroup.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <QHash>

#include <unordered_map>
#include <vector>

struct ProcessWatchCandidate {
    ProcessGroup group;
    double sustainedCPU = 0;  // percent of one core

    friend bool operator==(const ProcessWatchCandidate&, const ProcessWatchCandidate&) = default;
};

// pid -> that process's recent processor shares (percent of one core), oldest first.
using ProcessCpuHistory = std::unordered_map<std::int32_t, std::vector<double>>;

namespace ProcessWatchDetector {
inline constexpr double kSustainedThreshold = 35;  // percent of one core

// The group's mean total processor share over its last n readings, n being the longest child history capped at
// 8; a missing reading counts as 0. 0 when no child has a history or the longest has fewer than 4 readings.
double sustainedCPU(const ProcessGroup& group, const ProcessCpuHistory& cpuHistory);

// The background group with the highest sustained load of at least 35, among those with a user process whose
// lower-cased name is neither a never-quit name nor in knownNormal (lower-case names). On a tie the earlier group
// in `groups` stays. None when no group qualifies.
std::optional<ProcessWatchCandidate> candidate(const std::vector<ProcessGroup>& groups,
                                               const QHash<QString, ProcessFamily>& families,
                                               const ProcessCpuHistory& cpuHistory, const QSet<QString>& knownNormal,
                                               const SystemProcessRule& rule = SystemProcessRule::thisSystem());
}  // namespace ProcessWatchDetector
