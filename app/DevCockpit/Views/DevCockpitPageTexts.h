#pragma once
// The developer cockpit page's derived texts and choices: the hero strip, the permission banner, the split of the
// projects, the relative dates and which body each card shows for its section's state. Everything is computed from
// the model's published values at the moment the page draws; nothing here keeps state.

#include "DevCockpit/DevCockpitRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <array>
#include <optional>

namespace DevCockpitPage {

inline const QString kTitle = QStringLiteral("Cockpit développeur");
inline const QString kSubtitle =
    QStringLiteral("Vue d'ensemble pour développeurs : ports, conteneurs, outils et dépôts.");
inline const QString kExpertBadge = QStringLiteral("Mode expert");
inline const QString kRefreshAll = QStringLiteral("Tout rafraîchir");
inline const QString kLoaderCaption = QStringLiteral("Détection des services dev en cours…");
inline const QString kBannerTitle = QStringLiteral("Permission requise pour certains dossiers");
inline const QString kBannerButton = QStringLiteral("Réglages");
inline const QString kCardRefreshTooltip = QStringLiteral("Rafraîchir cette section");
inline const QString kErrorTitle = QStringLiteral("Échec du scan");
inline const QString kRetry = QStringLiteral("Réessayer");

// By the number of projects: none, one, two to four, five or more. With no project, `hasTools` (a developer tool or
// Docker installed) keeps the headline from denying what the line under it lists.
QString heroHeadline(qsizetype projectCount, bool hasTools = false);

// Tools and runtimes that were found.
int installedToolsCount(const QList<ServiceEntry>& services);

// "Docker absent", "Docker installé", or running/total " conteneurs".
QString dockerSummary(bool dockerInstalled, const QList<DockerContainer>& containers);

// Projects, tools, listening ports and the container summary joined by middle dots; zero takes the singular.
QString heroSubtitle(const QList<GitRepo>& repos, const QList<ServiceEntry>& services, const QList<PortEntry>& ports,
                     bool dockerInstalled, const QList<DockerContainer>& containers);

// "aujourd'hui" below one whole day (or in the future), else "il y a " and days, weeks, months or years. Whole
// days are counted on the calendar of `zone`: from a time of day to the same time of day is one day even across
// a change of daylight-saving time.
QString relativeDate(Date from, Date now, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The first six projects in the model's order, and every further one.
inline constexpr qsizetype kCurrentProjects = 6;
QList<GitRepo> currentProjects(const QList<GitRepo>& repos);
QList<GitRepo> otherProjects(const QList<GitRepo>& repos);

// Language and framework, either alone, or nothing.
std::optional<QString> languageFrameworkLine(const GitRepo& repo);

// The project with the latest commit (the model's first), and the hero strip's line about it when it has a date.
std::optional<GitRepo> featuredProject(const QList<GitRepo>& repos);
std::optional<QString> activityLine(const QList<GitRepo>& repos, Date now,
                                    const QTimeZone& zone = QTimeZone::systemTimeZone());

// The permission banner's explanation naming the refused folders; nothing (no banner) when there are none.
std::optional<QString> bannerText(const QStringList& deniedDirs);

// What a card shows for its section's state: the tools and ports cards an error panel with retry, a loading
// panel with their caption, or their list; the container card an empty panel, a loading text, or its body.
enum class CardBody { failed, loading, ready };
CardBody cardBody(const SectionState& state);

// The page loader is drawn while any of the four sections is idle or loading.
bool showsLoader(const std::array<SectionState, 4>& sections);

}  // namespace DevCockpitPage
