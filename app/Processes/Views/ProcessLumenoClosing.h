#pragma once
// The texts of the first-generation process page's closes: the one-group quit confirmation, the bulk bar, the
// footer bar under the list, and the last-scan memory written after a close of scan candidates. Pure functions;
// any thread.

#include "RunningProcesses/ProcessGroup.h"

#include "Date.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ProcessLumenoClosing {

// "Fermer " + the name + " ?"; no name without a group.
QString quitTitle(const std::optional<ProcessGroup>& group);
// An application's normal request, or the children's clean stop; empty without a group.
// `leftBehind`: what the group's processes started that the close does not reach (ProcessScanOptimizer::leftBehind).
QString quitMessage(const std::optional<ProcessGroup>& group, const std::vector<SystemProcess>& leftBehind = {});

// "1 sélectionné", "2 sélectionnés".
QString selectedCount(std::int64_t count);
// "· libérerait " + the memory in powers of 1024 with French units.
QString wouldFree(std::uint64_t bytes);
// The memory formatter's text with "GB" written "Go" and "MB" written "Mo".
QString frenchUnits(QString text);
// Memory in powers of 1024 with French units; beyond the signed 64-bit range it stays at its top.
QString memoryText(std::uint64_t bytes);

struct Footer {
    QString counts;       // "N processus · A actifs · P apps ouvertes" ("— apps ouvertes" when not known)
    QString alertSuffix;  // " · L en boucle" and " · Z zombies", in the alert colour; empty without either
    QString freshness;    // "2 épinglés · relevé il y a 4 s" or "relevé il y a 4 s"
    friend bool operator==(const Footer&, const Footer&) = default;
};
Footer footer(std::int64_t totalProcess, std::int64_t active, std::optional<std::int64_t> openApps, std::int64_t loops,
              std::int64_t zombies, std::int64_t pins, const QString& relativeSnapshot);

// "date|freed": seconds since 1970 as the shortest text that reads back to the same double (with a fractional
// part), and the freed bytes in decimal.
QString lastScanValue(Date at, std::uint64_t freedBytes);

}  // namespace ProcessLumenoClosing
