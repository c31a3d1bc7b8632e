#pragma once
// What the cockpit's three cards and two project sections show, computed from the model's published values: the
// card headers, the rows with their tones and tooltips, the overflow lines, which body the container card and
// the current-projects section show, the status dot of a project and the columns of the two tile grids. Pure;
// nothing here keeps state.

#include "DevCockpit/DevCockpitRows.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace DevCockpitCards {

// Colours as 0xRRGGBB, from the first-generation palette.
using Rgb = std::uint32_t;

// --- Tools card ---
// "3/10 installés"; nothing while the list is empty.
std::optional<QString> toolsSubtitle(const QList<ServiceEntry>& services);

struct ToolRow {
    QString name, detail, tooltip;
    bool status = false;
    bool isLast = false;
    Rgb dot = 0, nameColor = 0, detailColor = 0;
    double dotOpacity = 1;
    friend bool operator==(const ToolRow&, const ToolRow&) = default;
};
// Every tool, in the model's order; only the last has no separator.
QList<ToolRow> toolRows(const QList<ServiceEntry>& services);

// --- Listening-ports card ---
inline constexpr qsizetype kPortRows = 8;
std::optional<QString> portsSubtitle(const QList<PortEntry>& ports);
// The number of listening ports, when there is any.
std::optional<QString> portsMeta(const QList<PortEntry>& ports);

Rgb tone(PortEntry::ServiceKind kind);
// The known service's name, else the process's readable name, else its raw name.
QString portLabel(const PortEntry& entry);
// The known service's description, else the process's, else "Port " and the number.
QString portTooltip(const PortEntry& entry);

struct PortRow {
    QString port;  // plain decimal digits, never grouped
    QString label, tooltip;
    Rgb tone = 0;
    bool isLast = false;
    friend bool operator==(const PortRow&, const PortRow&) = default;
};
// The first eight entries in the model's order.
QList<PortRow> portRows(const QList<PortEntry>& ports);
// "+ N autres" past the eighth entry (plural even for one).
std::optional<QString> portsOverflow(const QList<PortEntry>& ports);

// --- Container card ---
inline constexpr qsizetype kContainerRows = 3;
enum class DockerBody { unavailable, loading, notInstalled, daemonStopped, list };
// In this order: a failed section, a loading one, the tool missing (whatever containers remain from before), no
// container (the daemon silent or nothing created), else the list.
DockerBody dockerBody(const SectionState& state, bool installed, const QList<DockerContainer>& containers);

struct ContainerRow {
    QString name;
    Rgb dot = 0;
    friend bool operator==(const ContainerRow&, const ContainerRow&) = default;
};
// The first three containers in the model's order.
QList<ContainerRow> containerRows(const QList<DockerContainer>& containers);
// "+ N autres" from the fourth container on.
std::optional<QString> containersOverflow(const QList<DockerContainer>& containers);

// --- Project sections ---
struct SectionHeader {
    QString title, subtitle;
    qsizetype count = 0;  // the badge shows from 1
    friend bool operator==(const SectionHeader&, const SectionHeader&) = default;
};
SectionHeader currentProjectsHeader(const QList<GitRepo>& repos);
SectionHeader otherProjectsHeader(const QList<GitRepo>& repos);

enum class ProjectsContent { failed, loading, empty, tiles };
// The current section's content: failed whatever the text, loading while idle or loading, empty when ready
// without projects, else the tiles. The other section always shows its tiles.
ProjectsContent currentProjectsContent(const SectionState& gitState, const QList<GitRepo>& repos);

struct StatusDot {
    Rgb color = 0;
    QString tooltip;
    friend bool operator==(const StatusDot&, const StatusDot&) = default;
};
// Compared exactly, letter case included; a status Git could not read ("unknown") or that was not read because the
// repository is too large ("tooLarge") has a muted dot of its own rather than claiming the project is in sync.
StatusDot statusDot(const QString& status);

struct GridColumns {
    int count = 1;
    double width = 0;
    friend bool operator==(const GridColumns&, const GridColumns&) = default;
};
inline constexpr double kGridSpacing = 10;
// As many columns as fit at the minimum width (240 large, 200 compact) with 10 between them, each sharing the
// width but never wider than the maximum (380 large, 272 compact); one column, as wide as there is, when even one
// does not fit.
GridColumns gridColumns(double available, bool large);

}  // namespace DevCockpitCards
