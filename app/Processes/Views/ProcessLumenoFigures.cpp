/*
 * Reduces one process group to the values its row and inspector show. Each function reads the
 * group it is given, plus whatever it is compared with: the other applications, the processor
 * history, or the sets of known loops and leaks. Nothing is cached or changed, so a result is as
 * fresh as the group passed in. Groups without processes are accepted throughout and get a neutral
 * answer.
 */
#include "ProcessLumenoFigures.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ProcessLumenoFigures {

double weightFraction(const ProcessGroup& group, const std::vector<ProcessGroup>& applications)
{
    // With applications of weight 4 and 2, a group of 3 gives 0.75. A background group of 6 would
    // give 1.5 and is capped at 1, since the scale comes from applications alone.
    double heaviest = applications.empty() ? 1 : 0;
    for (const ProcessGroup& application : applications) heaviest = std::max(heaviest, application.footprintWeight());
    // Also keeps the division below from dividing by zero.
    if (!(heaviest > 0)) return 0;
    return std::min(1.0, group.footprintWeight() / heaviest);
}

ProcessLumenoVerdict::Trend trend(const ProcessGroup& group, const ProcessCpuHistory& cpuHistory)
{
    if (group.children.empty()) return ProcessLumenoVerdict::Trend::flat;
    const SystemProcess* busiest = &group.children.front();
    // The strict comparison keeps the first of equally busy processes, so the choice does not flip
    // between them while the order of the children holds.
    for (const SystemProcess& child : group.children)
        if (child.cpuPercent > busiest->cpuPercent) busiest = &child;
    const auto history = cpuHistory.find(busiest->pid);
    // A process without recorded history, such as one not sampled yet, counts as flat.
    if (history == cpuHistory.end()) return ProcessLumenoVerdict::Trend::flat;
    return ProcessLumenoVerdict::trend(history->second);
}

Date earliestStart(const ProcessGroup& group, Date snapshotAt)
{
    if (group.children.empty()) return snapshotAt;
    Date earliest = group.children.front().startTime;
    for (const SystemProcess& child : group.children) earliest = std::min(earliest, child.startTime);
    return earliest;
}

std::vector<ProcessAnomaly> anomalies(const ProcessGroup& group, const std::unordered_set<std::string>& crashLoopNames,
                                      const PidSet& ramLeakPIDs)
{
    // Takes a pointer to a flag of SystemProcess; one process with the flag set is enough to mark
    // the whole group.
    const auto any = [&](bool SystemProcess::*flag) {
        return std::any_of(group.children.begin(), group.children.end(),
                           [flag](const SystemProcess& child) { return child.*flag; });
    };
    std::vector<ProcessAnomaly> found;
    if (any(&SystemProcess::isMicActive)) found.push_back(ProcessAnomaly::mic);
    if (any(&SystemProcess::isCameraActive)) found.push_back(ProcessAnomaly::camera);
    if (any(&SystemProcess::isSleepBlocker)) found.push_back(ProcessAnomaly::sleepBlocker);
    // These last two are judged by the group itself against the sets handed in, not by a flag on
    // its processes.
    if (group.hasCrashLoop(crashLoopNames)) found.push_back(ProcessAnomaly::crashLoop);
    if (group.hasRamLeak(ramLeakPIDs)) found.push_back(ProcessAnomaly::ramLeak);
    return found;
}

QString phrase(ProcessAnomaly anomaly, const QString& app)
{
    switch (anomaly) {
    case ProcessAnomaly::mic: return app + u" utilise le micro en ce moment"_s;
    case ProcessAnomaly::camera: return app + u" utilise la caméra en ce moment"_s;
    case ProcessAnomaly::sleepBlocker: return app + u" empêche ton ordinateur de se mettre en veille"_s;
    case ProcessAnomaly::crashLoop: return app + u" redémarre en boucle"_s;
    case ProcessAnomaly::ramLeak: return u"La mémoire de "_s + app + u" gonfle sans redescendre"_s;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new anomaly lacks its sentence.
    return {};
}

QString ownerLabel(const ProcessGroup& group, const std::string& userName)
{
    if (group.children.empty()) return u"—"_s;
    // The first process stands for the group, even when others belong to someone else.
    const std::string& owner = group.children.front().ownerName;
    if (owner == userName) return u"vous"_s;
    return QString::fromStdString(owner);
}

QString childLabel(const SystemProcess& process, const ProcessGroup& group)
{
    const QString name = QString::fromStdString(process.name);
    if (name == group.displayName || !name.startsWith(group.displayName)) return name;
    // In a group "Editor", "Editor Helper" becomes "Helper", while "Editor" followed by blanks
    // alone keeps its whole name. The view points into `name`, so the remainder is copied out
    // before returning.
    QStringView rest = QStringView(name).mid(group.displayName.size());
    while (!rest.isEmpty() && (rest.front() == u' ' || rest.front() == u'\t')) rest = rest.mid(1);
    while (!rest.isEmpty() && (rest.back() == u' ' || rest.back() == u'\t')) rest.chop(1);
    return rest.isEmpty() ? name : rest.toString();
}

std::string executablePathForSignature(const ProcessGroup& group)
{
    // An application without an entry file falls through to its first process.
    if (group.runningApp && group.runningApp->bundleURL) return group.runningApp->bundleURL->string();
    if (!group.children.empty()) return group.children.front().programPath();
    return {};
}

}  // namespace ProcessLumenoFigures
