/*
 * Builds the French texts and display choices of the cockpit page from the values passed in. The
 * counts and the container summary are joined into one hero line, while the activity line goes
 * from the featured project through relativeDate to wholeDays, where the calendar arithmetic is
 * done in the given zone. Nothing is sorted here: the project split and the featured project rely
 * on the order of the list received. An empty optional means there is no text to give.
 */
#include "DevCockpit/Views/DevCockpitPageTexts.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DevCockpitPage {

namespace {

QString plural(qsizetype count) { return count > 1 ? u"s"_s : QString(); }

QDateTime inZone(Date date, const QTimeZone& zone)
{
    // floor rounds towards the past on both sides of 1970, where a bare cast would round towards
    // zero: -0.5 ms becomes -1, not 0.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(date.toUnix() * 1000.0)), zone);
}

// Whole calendar days from `from` to `now`: the day difference, less one when the time of day is not reached yet.
qint64 wholeDays(Date from, Date now, const QTimeZone& zone)
{
    // Casting a NaN or an infinity to an integer in inZone would be undefined, so such dates count
    // as zero days.
    if (!std::isfinite(from.secondsSinceReference()) || !std::isfinite(now.secondsSinceReference())) return 0;
    const QDateTime start = inZone(from, zone);
    const QDateTime end = inZone(now, zone);
    if (!start.isValid() || !end.isValid()) return 0;
    qint64 days = start.date().daysTo(end.date());
    // From Monday 18:00 to Wednesday 09:00 the dates differ by 2, but Monday plus 2 days is
    // Wednesday 18:00, past the end, so 1 remains.
    if (days > 0 && start.addDays(days) > end) --days;
    if (days < 0 && start.addDays(days) < end) ++days;
    return days;
}

}  // namespace

QString heroHeadline(qsizetype projectCount, bool hasTools)
{
    // Tested before the plain zero case, which would otherwise catch it.
    if (projectCount <= 0 && hasTools) return u"Ton ordinateur a ses outils de dev, pas encore de projet"_s;
    if (projectCount <= 0) return u"Ton ordinateur n'a pas (encore) d'environnement de dev"_s;
    if (projectCount == 1) return u"Ton ordinateur, un projet en cours"_s;
    if (projectCount <= 4) return u"Ton ordinateur, quelques projets en cours"_s;
    return u"Ton ordinateur, un environnement de dev actif"_s;
}

int installedToolsCount(const QList<ServiceEntry>& services)
{
    return static_cast<int>(
        std::count_if(services.begin(), services.end(), [](const ServiceEntry& s) { return s.status; }));
}

QString dockerSummary(bool dockerInstalled, const QList<DockerContainer>& containers)
{
    if (!dockerInstalled) return u"Docker absent"_s;
    if (containers.isEmpty()) return u"Docker installé"_s;
    // Two running containers out of five give "2/5 conteneurs".
    const auto running =
        std::count_if(containers.begin(), containers.end(), [](const DockerContainer& c) { return c.isRunning; });
    return QString::number(running) + u'/' + QString::number(containers.size()) + u" conteneurs"_s;
}

QString heroSubtitle(const QList<GitRepo>& repos, const QList<ServiceEntry>& services, const QList<PortEntry>& ports,
                     bool dockerInstalled, const QList<DockerContainer>& containers)
{
    const qsizetype tools = installedToolsCount(services);
    // The port count is made plural twice because noun and adjective agree: 3 gives "3 ports
    // actifs".
    return QStringList{QString::number(repos.size()) + u" projet"_s + plural(repos.size()),
                       QString::number(tools) + u" outil"_s + plural(tools),
                       QString::number(ports.size()) + u" port"_s + plural(ports.size()) + u" actif"_s +
                           plural(ports.size()),
                       dockerSummary(dockerInstalled, containers)}
        .join(u" · "_s);
}

QString relativeDate(Date from, Date now, const QTimeZone& zone)
{
    const qint64 days = wholeDays(from, now, zone);
    if (days < 1) return u"aujourd'hui"_s;
    QString amount;
    // Each division drops the remainder: 13 days give "1sem.", 29 give "4sem.", 364 give "12mois"
    // and 729 still "1an".
    if (days < 7)
        amount = QString::number(days) + u"j"_s;
    else if (days < 30)
        amount = QString::number(days / 7) + u"sem."_s;
    else if (days < 365)
        amount = QString::number(days / 30) + u"mois"_s;
    else
        amount = QString::number(days / 365) + (days >= 730 ? u"ans"_s : u"an"_s);
    return u"il y a "_s + amount;
}

QList<GitRepo> currentProjects(const QList<GitRepo>& repos)
{
    // first() requires a length within the list, hence the minimum for short lists.
    return repos.first(std::min(repos.size(), kCurrentProjects));
}

// Complements currentProjects without gap or overlap: 8 projects split into 6 and 2, and 6 leave
// an empty list.
QList<GitRepo> otherProjects(const QList<GitRepo>& repos)
{
    return repos.size() > kCurrentProjects ? repos.sliced(kCurrentProjects) : QList<GitRepo>();
}

std::optional<QString> languageFrameworkLine(const GitRepo& repo)
{
    if (repo.language && repo.framework) return *repo.language + u" · "_s + *repo.framework;
    if (repo.language) return repo.language;
    return repo.framework;
}

std::optional<GitRepo> featuredProject(const QList<GitRepo>& repos)
{
    if (repos.isEmpty()) return std::nullopt;
    return repos.front();
}

std::optional<QString> activityLine(const QList<GitRepo>& repos, Date now, const QTimeZone& zone)
{
    const std::optional<GitRepo> featured = featuredProject(repos);
    // A featured project without a commit date ends the search: no later project takes its place.
    if (!featured || !featured->lastCommitDate) return std::nullopt;
    return u"Dernière activité — "_s + featured->name + u", "_s + relativeDate(*featured->lastCommitDate, now, zone);
}

std::optional<QString> bannerText(const QStringList& deniedDirs)
{
    if (deniedDirs.isEmpty()) return std::nullopt;
    // No privacy list guards these folders here: their own permissions refuse the reading.
    return u"Linux protège "_s + deniedDirs.join(u", "_s) +
           u" — Orvanel n'y a pas accès : les droits de ces dossiers le refusent, et les dépôts Git qui s'y trouvent "
           u"restent invisibles."_s;
}

CardBody cardBody(const SectionState& state)
{
    switch (state.kind) {
    case SectionState::Kind::permissionDenied:
    case SectionState::Kind::error: return CardBody::failed;
    case SectionState::Kind::idle:
    case SectionState::Kind::loading: return CardBody::loading;
    case SectionState::Kind::ready: return CardBody::ready;
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return CardBody::loading;
}

bool showsLoader(const std::array<SectionState, 4>& sections)
{
    // Asking cardBody keeps the loader in step with the cards, so an idle section counts as
    // loading here too.
    return std::any_of(sections.begin(), sections.end(),
                       [](const SectionState& s) { return cardBody(s) == CardBody::loading; });
}

}  // namespace DevCockpitPage
