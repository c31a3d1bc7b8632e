#pragma once
// The few values the first-generation process page derives from one group for its rows and inspector: weight
// against the heaviest application, trend of the busiest process, earliest start, anomaly marks with their
// sentences, owner, a process's short label and the path whose origin stands for the group. Pure functions over
// the values handed in; any thread.

#include "RunningProcesses/ProcessGroup.h"
#include "Processes/ProcessLumenoVerdict.h"
#include "RunningProcesses/ProcessScanner.h"
#include "Processes/ProcessWatchDetector.h"

#include "Date.h"

#include <QString>

#include <string>
#include <unordered_set>
#include <vector>

enum class ProcessAnomaly {
    mic,
    camera,
    sleepBlocker,
    crashLoop,
    ramLeak,
};

namespace ProcessLumenoFigures {

// The group's footprint weight over the heaviest of `applications` (the live copies of the captured
// applications), capped at 1; 0 when no application weighs anything. Without applications the scale is 1.
double weightFraction(const ProcessGroup& group, const std::vector<ProcessGroup>& applications);

// The trend of the group's busiest process (the first of equal ones) over its history; flat without one.
ProcessLumenoVerdict::Trend trend(const ProcessGroup& group, const ProcessCpuHistory& cpuHistory);

// The earliest start among the processes; `snapshotAt` for a group without any.
Date earliestStart(const ProcessGroup& group, Date snapshotAt);

// Microphone, camera, sleep inhibitor, crash loop, memory growth: those that hold, in that order.
std::vector<ProcessAnomaly> anomalies(const ProcessGroup& group, const std::unordered_set<std::string>& crashLoopNames,
                                      const PidSet& ramLeakPIDs);

// The mark's sentence about application `app`, without a full stop.
QString phrase(ProcessAnomaly anomaly, const QString& app);

// "—" without processes; "vous" when the first process's owner is `userName`; else that owner.
QString ownerLabel(const ProcessGroup& group, const std::string& userName);

// A process's label inside its group: what follows the group's name (trimmed of spaces and tabs) when the name
// starts with it; else, or when nothing would be left, the whole name.
QString childLabel(const SystemProcess& process, const ProcessGroup& group);

// The running application's entry file, else the first process's executable; empty for neither.
std::string executablePathForSignature(const ProcessGroup& group);

}  // namespace ProcessLumenoFigures
