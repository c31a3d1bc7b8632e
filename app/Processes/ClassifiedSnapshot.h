#pragma once
// One classified capture of the process groups, as the first-generation process page builds it: the groups of
// each family, each group's family by id, and the number of processes per family.

#include "ProcessFamily.h"
#include "RunningProcesses/ProcessGroup.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <QHash>
#include <vector>

struct ClassifiedSnapshot {
    std::vector<ProcessGroup> apps;
    std::vector<ProcessGroup> system;
    std::vector<ProcessGroup> background;
    std::vector<ProcessGroup> dormant;
    QHash<QString, ProcessFamily> families;       // group id -> family
    std::map<ProcessFamily, std::int64_t> tally;  // family -> process count
    // The open applications were known when the capture was made (ProcessViewModel::applicationsKnown). When
    // not, an application's processes sit in the other families and `apps` says nothing of what is open.
    bool appsKnown = true;

    static ClassifiedSnapshot empty() { return {}; }
    // The sum of the tally's counts.
    std::int64_t totalProcess() const;
    // The applications open in the session: those of the apps family, and those whose windows stay open while
    // their processes sleep (the dormant family's regular applications). A window left open is an open app.
    // Nothing when the applications were not known.
    std::optional<std::int64_t> openApplications() const;
    // The apps family's process count; nothing when the applications were not known.
    std::optional<std::int64_t> appsTally() const;

    friend bool operator==(const ClassifiedSnapshot&, const ClassifiedSnapshot&) = default;
};
