/*
 * Turns the model's lists and section states into the French strings, colours and row lists that
 * the page object then wraps for QML. The functions work from their arguments alone, so they can
 * be called in any order. Rules that concern the whole page, such as the split between current and
 * other projects or the reading of a section state, are asked of DevCockpitPage, which keeps
 * counts and contents in step. Optional results mean "draw nothing": an empty list for the card
 * headers, a list that fits for the overflow lines.
 */
#include "DevCockpit/Views/DevCockpitCardTexts.h"

#include "Design/Lumeno.h"
#include "DevCockpit/Views/DevCockpitPageTexts.h"
#include "Security/PortConnection.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DevCockpitCards {

namespace {

// Callers check that count exceeds shown first; 11 ports with 8 shown give "+ 3 autres".
QString overflow(qsizetype count, qsizetype shown) { return u"+ "_s + QString::number(count - shown) + u" autres"_s; }

}  // namespace

std::optional<QString> toolsSubtitle(const QList<ServiceEntry>& services)
{
    if (services.isEmpty()) return std::nullopt;
    return QString::number(DevCockpitPage::installedToolsCount(services)) + u'/' + QString::number(services.size()) +
           u" installés"_s;
}

QList<ToolRow> toolRows(const QList<ServiceEntry>& services)
{
    QList<ToolRow> rows;
    rows.reserve(services.size());
    for (qsizetype i = 0; i < services.size(); ++i) {
        const ServiceEntry& s = services[i];
        // A tool that was not found keeps its row: status only mutes its colours and halves the
        // dot's opacity.
        rows << ToolRow{
            .name = s.name,
            .detail = s.detail,
            .tooltip = s.description,
            .status = s.status,
            .isLast = i == services.size() - 1,
            .dot = s.status ? OrvanelColors::vCOk : OrvanelColors::vCMuted,
            .nameColor = s.status ? OrvanelColors::vCText : OrvanelColors::vCMuted,
            .detailColor = s.status ? OrvanelColors::vCText2 : OrvanelColors::vCMuted,
            .dotOpacity = s.status ? 1.0 : 0.5,
        };
    }
    return rows;
}

std::optional<QString> portsSubtitle(const QList<PortEntry>& ports)
{
    if (ports.isEmpty()) return std::nullopt;
    return u"Top services qui écoutent sur le réseau."_s;
}

std::optional<QString> portsMeta(const QList<PortEntry>& ports)
{
    if (ports.isEmpty()) return std::nullopt;
    return QString::number(ports.size());
}

Rgb tone(PortEntry::ServiceKind kind)
{
    using K = PortEntry::ServiceKind;
    // No default label, so a compiler can point out a kind added later; the return after the
    // switch covers a value outside the enumeration. An unknown service gets the warning tone, not
    // the muted one of a merely informative service.
    switch (kind) {
    case K::system: return OrvanelColors::vCOk;
    case K::dev: return OrvanelColors::vCAccent;
    case K::info: return OrvanelColors::vCMuted;
    case K::suspicious: return OrvanelColors::vCCrit;
    case K::unknown: return OrvanelColors::vCWarn;
    }
    return OrvanelColors::vCWarn;
}

QString portLabel(const PortEntry& entry)
{
    // The optionals are tested for presence, not for content. Only the raw process name is checked
    // for blanks, and it is returned untrimmed.
    if (entry.serviceName) return *entry.serviceName;
    if (entry.processHumanName) return *entry.processHumanName;
    // A port held by a process this account may not see (another user's): named as the security page names it.
    if (entry.processName.trimmed().isEmpty()) return PortConnection::unidentifiedName();
    return entry.processName;
}

QString portTooltip(const PortEntry& entry)
{
    if (entry.serviceDescription) return *entry.serviceDescription;
    if (entry.processDescription) return *entry.processDescription;
    return u"Port "_s + QString::number(entry.port);
}

QList<PortRow> portRows(const QList<PortEntry>& ports)
{
    // Computed once so that isLast marks the last visible row: with 11 ports that is index 7, not
    // 10.
    const qsizetype shown = std::min(ports.size(), kPortRows);
    QList<PortRow> rows;
    rows.reserve(shown);
    for (qsizetype i = 0; i < shown; ++i) {
        const PortEntry& e = ports[i];
        rows << PortRow{.port = QString::number(e.port),
                        .label = portLabel(e),
                        .tooltip = portTooltip(e),
                        .tone = tone(e.serviceKind),
                        .isLast = i == shown - 1};
    }
    return rows;
}

std::optional<QString> portsOverflow(const QList<PortEntry>& ports)
{
    // Exactly eight ports give no line; nine give "+ 1 autres".
    if (ports.size() <= kPortRows) return std::nullopt;
    return overflow(ports.size(), kPortRows);
}

DockerBody dockerBody(const SectionState& state, bool installed, const QList<DockerContainer>& containers)
{
    switch (DevCockpitPage::cardBody(state)) {
    case DevCockpitPage::CardBody::failed: return DockerBody::unavailable;
    case DevCockpitPage::CardBody::loading: return DockerBody::loading;
    case DevCockpitPage::CardBody::ready: break;
    }
    // Must come before the emptiness test, or a missing tool, which normally has no containers,
    // would be reported as a stopped daemon.
    if (!installed) return DockerBody::notInstalled;
    if (containers.isEmpty()) return DockerBody::daemonStopped;
    return DockerBody::list;
}

QList<ContainerRow> containerRows(const QList<DockerContainer>& containers)
{
    QList<ContainerRow> rows;
    for (qsizetype i = 0; i < std::min(containers.size(), kContainerRows); ++i)
        rows << ContainerRow{.name = containers[i].name,
                             .dot = containers[i].isRunning ? OrvanelColors::vCOk : OrvanelColors::vCMuted};
    return rows;
}

std::optional<QString> containersOverflow(const QList<DockerContainer>& containers)
{
    if (containers.size() <= kContainerRows) return std::nullopt;
    return overflow(containers.size(), kContainerRows);
}

SectionHeader currentProjectsHeader(const QList<GitRepo>& repos)
{
    // Counts the projects the section keeps, not the whole list, so the subtitle and badge match
    // the tiles.
    const qsizetype count = DevCockpitPage::currentProjects(repos).size();
    return {.title = u"Projets en cours"_s,
            .subtitle = count > 0 ? u"Tes "_s + QString::number(count) +
                                        u" projets les plus récents — clique pour révéler dans le gestionnaire de "
                                        u"fichiers."_s
                                  : u"Aucun projet trouvé."_s,
            .count = count};
}

SectionHeader otherProjectsHeader(const QList<GitRepo>& repos)
{
    // Zero has no wording of its own here; the page's showsOtherProjects is false in that case.
    const qsizetype count = DevCockpitPage::otherProjects(repos).size();
    return {.title = u"Autres projets"_s,
            .subtitle = u"Tes "_s + QString::number(count) + u" autres dépôts Git détectés."_s,
            .count = count};
}

ProjectsContent currentProjectsContent(const SectionState& gitState, const QList<GitRepo>& repos)
{
    switch (DevCockpitPage::cardBody(gitState)) {
    case DevCockpitPage::CardBody::failed: return ProjectsContent::failed;
    case DevCockpitPage::CardBody::loading: return ProjectsContent::loading;
    case DevCockpitPage::CardBody::ready: break;
    }
    // Reached only once the section is ready, so an empty list during a scan reads as loading and
    // not as "no project".
    return repos.isEmpty() ? ProjectsContent::empty : ProjectsContent::tiles;
}

StatusDot statusDot(const QString& status)
{
    // A string that matches none of these tests ends at the synchronised dot, so a new status
    // needs its own line here.
    if (status == u"dirty") return {OrvanelColors::vCWarn, u"Modifications locales non commitées"_s};
    if (status == u"ahead") return {OrvanelColors::vCAccent, u"Commits locaux non pushés"_s};
    if (status == u"unknown") return {OrvanelColors::vCMuted, u"Statut Git illisible"_s};
    if (status == u"tooLarge") return {OrvanelColors::vCMuted, u"Dépôt trop volumineux : statut Git non lu"_s};
    return {OrvanelColors::vCOk, u"Synchronisé avec le remote"_s};
}

GridColumns gridColumns(double available, bool large)
{
    const double minimum = large ? 240 : 200;
    const double maximum = large ? 380 : 272;
    // Stops a width that is zero, negative or not finite before the cast to int, which is
    // undefined for NaN and infinity.
    if (!std::isfinite(available) || available <= 0) return {1, 0};
    // n columns need n minimum widths and n - 1 gaps, so adding one gap to the width allows a
    // plain division. Large tiles in 1000: 1010 / 250 gives 4 columns of (1000 - 30) / 4 = 242.5.
    // In 150 the division gives 0, raised to 1.
    const int count = std::max(1, static_cast<int>(std::floor((available + kGridSpacing) / (minimum + kGridSpacing))));
    const double shared = (available - kGridSpacing * (count - 1)) / count;
    // The cap matters when few columns fit: large tiles in 480 give one column, held at 380.
    return {count, std::min(maximum, shared)};
}

}  // namespace DevCockpitCards
