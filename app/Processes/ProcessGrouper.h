#pragma once
// Builds the process groups of one reading: each process joins the running application whose process it is, or
// whose process is its parent; the rest are grouped by exact name and account: another account's processes never
// add up with the user's.

#include "RunningProcesses/ProcessGroup.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace ProcessGrouper {

// Application groups first, then name groups, each part by first appearance in `processes`. A pure function of
// its inputs: applications without a desktop-file id or with a pid below 1 claim nothing; when two applications
// share a pid the later one wins; a group keeps the application that matched its first process. A name group of
// `user`'s processes has the id "orphan_" and the name; another account's adds "@uid" and its uid.
std::vector<ProcessGroup> group(const std::vector<SystemProcess>& processes,
                                const std::vector<RunningApplication>& runningApps, std::uint32_t user);
// The same for the user the product runs as.
std::vector<ProcessGroup> group(const std::vector<SystemProcess>& processes,
                                const std::vector<RunningApplication>& runningApps);

// Replaces each `Optional("…")` around a text by the text (a stray debug rendering of an optional name); an opening
// without a later closing stays as written.
QString cleanedDisplayName(const QString& name);

}  // namespace ProcessGrouper
