#pragma once
// Rules of the first-generation process page's complete list: the search (trimmed of spaces and tabs, lower case,
// both sides in composed form, a substring of the group's or a process's name), the empty-list texts, a row's
// processor figure and the unfolded row's process lines. Pure functions; any thread.

#include "Processes/ClassifiedSnapshot.h"
#include "RunningProcesses/ProcessGroup.h"
#include "Processes/ProcessWatchDetector.h"

#include <QSet>
#include <QString>

#include <optional>

#include <vector>

namespace ProcessLumenoList {

// The simple list: the watched group alone under "À SURVEILLER", pinned applications with a user process under
// "ÉPINGLÉS", the other applications under "PAR COÛT"; the watched group is never listed twice.
struct SimpleSections {
    std::optional<ProcessGroup> watched;
    std::vector<ProcessGroup> pinned;
    std::vector<ProcessGroup> byCost;
    bool waitsForCapture = false;  // nothing captured yet: the shimmering text under the headings
    bool appsUnread = false;       // the capture could not see the open applications: kAppsUnreadText under them
};
SimpleSections simpleSections(const ClassifiedSnapshot& snapshot, const QSet<QString>& pins,
                              const std::optional<ProcessWatchCandidate>& watch, const SystemProcessRule& rule);
inline constexpr const char* kWatchHeading = "À SURVEILLER";
inline constexpr const char* kPinnedHeading = "ÉPINGLÉS";
inline constexpr const char* kByCostHeading = "PAR COÛT";
inline constexpr const char* kWaitingText = "J'observe tes processus…";
inline constexpr const char* kAppsUnreadText = "Apps ouvertes non lues — liste des fenêtres indisponible";

// The query without surrounding spaces and tabs, lower-cased, in composed form.
QString needle(const QString& query);
// An empty needle lets every group through; names are searched in the snapshot's copy of the group.
bool matches(const ProcessGroup& group, const QString& needle);
std::vector<ProcessGroup> filtered(const std::vector<ProcessGroup>& groups, const QString& query);
// "Rien ne s'appelle « query » ici." with the query as typed, or the family's empty text; kAppsUnreadText, whatever
// the query, for the applications of a capture that could not see them.
QString emptyText(const QString& query, bool unread = false);

// The processes' summed share rounded half away from zero, then " %".
QString cpuText(const ProcessGroup& group);
// The processes by share, highest first (equal ones keep their order), the first 8.
std::vector<SystemProcess> processLines(const ProcessGroup& live);
QString processCpuText(double percent);                  // "3,5 %"
QString processOwnerText(const SystemProcess& process);  // "pid 42 · ana"

// The search field's prompt over the family's count of processes ("—" when it is not known).
QString searchPrompt(int processCount, bool known = true);

// A row of the complete list: its last column ("pid 42" for one process, else "×3"), the knowledge table's line
// under the name (empty without an entry), and the tick cell (a padlock where the group cannot be quit).
QString countText(const ProcessGroup& live);
QString explanation(const ProcessGroup& live);
// What this product's own programs say of themselves, in place of the table's line.
QString ownExplanation();
// The same for another copy of the product's (another session's, another user's); ownExplanation() for this one.
QString ownExplanation(ProductInstance instance);
inline constexpr const char* kPadlockTip = "Processus système — Orvanel n'y touche jamais";
double tickOpacity(bool ticked, bool hovered);

// Gestures, over group ids. A tap on the selected row opens it, or closes it when it is the open one; a tap on
// another row selects it and leaves the open group open.
struct Tap {
    std::optional<QString> selectedID;
    std::optional<QString> expandedID;
    friend bool operator==(const Tap&, const Tap&) = default;
};
Tap tap(const std::optional<QString>& selectedID, const std::optional<QString>& expandedID, const QString& id);
QSet<QString> toggled(QSet<QString> checked, const QString& id);
// Leaving a row clears the hover only when it still names that row: the next row may have been entered first.
std::optional<QString> afterLeaving(const std::optional<QString>& hoveredID, const QString& id);

}  // namespace ProcessLumenoList
