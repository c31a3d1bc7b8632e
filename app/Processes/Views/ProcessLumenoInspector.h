#pragma once
// What the first-generation process page's inspector column says about one group: which group it inspects, its
// blocks and their lines, where the program lives, its device permissions, its processes, its behaviour, the
// persona's sentence and the chips under it. Pure functions over the page's values; any thread.

#include "Processes/ClassifiedSnapshot.h"
#include "Processes/ProcessFamily.h"
#include "RunningProcesses/ProcessGroup.h"
#include "Processes/ProcessLumenoVerdict.h"
#include "Processes/ProcessWatchDetector.h"
#include "Processes/TCCPermissionReader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ProcessLumenoInspector {

using Live = std::function<const ProcessGroup&(const ProcessGroup&)>;

// The live copy of the selected group, looked for in apps, background, dormant, system; else of the first group
// of `fallbackFamily` (the chosen family in Complet, the applications otherwise), else of the first application.
std::optional<ProcessGroup> selectedGroup(const ClassifiedSnapshot& snapshot, const std::optional<QString>& selectedID,
                                          const std::vector<ProcessGroup>& fallbackFamily, const Live& live);
inline constexpr const char* kEmptyText = "Clique une app —\nsa fiche s'ouvre ici.";

// The titles of the shown blocks, in order; the identity block has none and comes first, unlisted.
QStringList blockTitles(bool expertMode, bool showsPermissions, std::size_t childCount);

// One label, leader, value line; a hint before the value, a trend glyph after it.
struct DotLine {
    QString label;
    QString value;
    QString hint;
    std::optional<ProcessLumenoVerdict::Trend> trend;
    QString help;          // of the whole line
    std::int32_t pid = 0;  // the process a child line stands for
    friend bool operator==(const DotLine&, const DotLine&) = default;
};

// "Processeur" with the trend, "Mémoire", "Réseau" (not measured).
std::vector<DotLine> costLines(const ProcessGroup& group, ProcessLumenoVerdict::Trend trend);

// The application's entry file, else the first process's executable, else "—"; the home folder as "~" at a path
// boundary only.
QString fullPath(const ProcessGroup& group, const QString& home);
// "…/" + the last component when the path has a "/".
QString shortPath(const QString& fullPath);
// What "Révéler" shows: the application's entry file, else the first process's executable; none for neither.
std::optional<QString> revealPath(const ProcessGroup& group);
// "Chemin" with the full path as help, "Propriétaire".
std::vector<DotLine> identityDetails(const ProcessGroup& group, const QString& home, const QString& owner);

struct Permission {
    QString label;
    QString state;
    bool inUse = false;
    friend bool operator==(const Permission&, const Permission&) = default;
};
// Microphone then camera, when the permission store was read and the group holds a grant or uses a device now.
std::optional<std::vector<Permission>> tccLines(const ProcessGroup& group, const TCCPermissionReader::Result& tcc);

// The busiest processes (4, or 7 in Complet, with their pids), and "+ N discrets" for the others.
struct Children {
    std::vector<DotLine> lines;
    QString more;
};
Children children(const ProcessGroup& group, bool expertMode);

// The highest reading of any process's history; none without readings.
std::optional<double> recentPeak(const ProcessGroup& group, const ProcessCpuHistory& cpuHistory);
// "Démarré", "Tendance", and "Pic récent" when there is a peak.
std::vector<DotLine> behaviourLines(const QString& started, ProcessLumenoVerdict::Trend trend,
                                    std::optional<double> peak);

QString regard(const ProcessGroup& group, ProcessLumenoVerdict::Trend trend, const SystemProcessRule& rule);
// The watched group, or a background or dormant one of the capture.
bool canMarkNormal(const ProcessGroup& group, const std::optional<ProcessWatchCandidate>& watch,
                   const ClassifiedSnapshot& snapshot);

struct Chip {
    enum class Kind { normal, quit, reveal };
    Kind kind;
    QString label;
    bool prominent = false;
    bool enabled = true;
    QString help;
    friend bool operator==(const Chip&, const Chip&) = default;
};
std::vector<Chip> chips(const ProcessGroup& group, bool expertMode, bool canMarkNormal, bool noted,
                        const QString& fullPath, const SystemProcessRule& rule);

}  // namespace ProcessLumenoInspector
