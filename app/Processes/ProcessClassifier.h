#pragma once
// Counts of processes per family for a classified capture.

#include "ProcessFamily.h"
#include "RunningProcesses/ProcessGroup.h"

#include <QString>

#include <cstdint>
#include <map>
#include <QHash>
#include <vector>

namespace ProcessClassifier {
// All four families, each with the number of children of the groups given that family; groups without a family
// are not counted.
std::map<ProcessFamily, std::int64_t> processTally(const std::vector<ProcessGroup>& groups,
                                                   const QHash<QString, ProcessFamily>& families);
}  // namespace ProcessClassifier
