#pragma once
// Rules of the first-generation process page's complete list: the search (trimmed of spaces and tabs, lower case,
// both sides in composed form, a substring of the group's or a process's name), the empty-list texts, a row's
// processor figure and the unfolded row's process lines. Pure functions; any thread.

#include "Processes/ClassifiedSnapshot.h"
#include "Processes/ProcessGroup.h"
#include "Processes/ProcessWatchDetector.h"

#include <QSet>
#include <optional>

#include <QString>

#include <vector>

namespace ProcessLumenoList {

// The simple list: the watched group alone under "À SURVEILLER", pinned applications with a user process under
// "ÉPINGLÉS", the other applications under "PAR COÛT"; the watched group is never listed twice.
struct SimpleSections {
    std::optional<ProcessGroup> watched;
    std::vector<ProcessGroup> pinned;
    std::vector<ProcessGroup> byCost;
    bool waitsForCapture = false;  // nothing captured yet: the shimmering text under the headings
};
SimpleSections simpleSections(const ClassifiedSnapshot& snapshot, const QSet<QString>& pins,
                              const std::optional<ProcessWatchCandidate>& watch, const SystemProcessRule& rule);
inline constexpr const char* kWatchHeading = "À SURVEILLER";
inline constexpr const char* kPinnedHeading = "ÉPINGLÉS";
inline constexpr const char* kByCostHeading = "PAR COÛT";
inline constexpr const char* kWaitingText = "J'observe tes processus…";

// The query without surrounding spaces and tabs, lower-cased, in composed form.
QString needle(const QString& query);
// An empty needle lets every group through; names are searched in the snapshot's copy of the group.
bool matches(const ProcessGroup& group, const QString& needle);
std::vector<ProcessGroup> filtered(const std::vector<ProcessGroup>& groups, const QString& query);
// "Rien ne s'appelle « query » ici." with the query as typed, or the family's empty text.
QString emptyText(const QString& query);

// The processes' summed share rounded half away from zero, then " %".
QString cpuText(const ProcessGroup& group);
// The processes by share, highest first (equal ones keep their order), the first 8.
std::vector<SystemProcess> processLines(const ProcessGroup& live);
QString processCpuText(double percent);                  // "3,5 %"
QString processOwnerText(const SystemProcess& process);  // "pid 42 · ana"

}  // namespace ProcessLumenoList
