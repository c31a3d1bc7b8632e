// The cockpit page's derived texts: the hero strip, the project split, relative dates, the banner and the body each
// card shows for its section's state.

#include "DevCockpit/Views/DevCockpitPageTexts.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace DevCockpitPage;

namespace {

// Only the name is set, and it gives the position: p0, p1 and so on. That lets a test tell which
// end of the list an element came from.
QList<GitRepo> projects(int count)
{
    QList<GitRepo> repos;
    for (int i = 0; i < count; ++i) repos.push_back(GitRepo{.name = u"p"_s + QString::number(i)});
    return repos;
}

// The counts sit on both sides of each change: the headline differs for 0, 1, 2 to 4, and 5 or
// more, while the current projects stop at six. Seven projects therefore split into 6 and 1.
TEST(DevCockpitPageTexts, HeadlineAndProjectSplitByCount)
{
    struct Case {
        int count;
        QString headline;
        qsizetype current, other;
    };
    const std::vector<Case> cases = {
        {0, u"Ton ordinateur n'a pas (encore) d'environnement de dev"_s, 0, 0},
        {1, u"Ton ordinateur, un projet en cours"_s, 1, 0},
        {2, u"Ton ordinateur, quelques projets en cours"_s, 2, 0},
        {4, u"Ton ordinateur, quelques projets en cours"_s, 4, 0},
        {5, u"Ton ordinateur, un environnement de dev actif"_s, 5, 0},
        {6, u"Ton ordinateur, un environnement de dev actif"_s, 6, 0},
        {7, u"Ton ordinateur, un environnement de dev actif"_s, 6, 1},
    };
    for (const Case& c : cases) {
        const QList<GitRepo> repos = projects(c.count);
        EXPECT_EQ(heroHeadline(repos.size()), c.headline) << c.count;
        // Tools change only the headline of a machine without a project.
        EXPECT_EQ(heroHeadline(repos.size(), true),
                  c.count == 0 ? u"Ton ordinateur a ses outils de dev, pas encore de projet"_s : c.headline)
            << c.count;
        EXPECT_EQ(currentProjects(repos).size(), c.current) << c.count;
        EXPECT_EQ(otherProjects(repos).size(), c.other) << c.count;
    }
    // The split is by position: the seventh of the model's order is the other project.
    const QList<GitRepo> seven = projects(7);
    // Sizes alone would also match a split taken from the wrong end, so the names on both sides of
    // the cut are checked too.
    EXPECT_EQ(currentProjects(seven).back().name, u"p5"_s);
    EXPECT_EQ(otherProjects(seven).front().name, u"p6"_s);
}

// The line joins four parts, each with its own count and plural. French keeps the singular for
// zero, so "0 projet" and "1 projet" are both expected and the s starts at two.
TEST(DevCockpitPageTexts, Subtitle)
{
    const ServiceEntry found{.name = u"Node.js"_s, .status = true};
    // It has a version and a path but a false status, which shows that the status alone decides
    // whether a tool is counted.
    const ServiceEntry missing{.name = u"Go"_s, .status = false, .detail = u"1.22"_s, .path = u"/usr/bin/go"_s};
    const PortEntry port{.port = 3000, .processName = u"node"_s};
    const DockerContainer stopped{.name = u"db"_s, .status = u"stopped"_s};
    const DockerContainer running{.name = u"web"_s, .status = u"running"_s, .isRunning = true};
    struct Case {
        const char* name;
        QList<GitRepo> repos;
        QList<ServiceEntry> services;
        QList<PortEntry> ports;
        bool dockerInstalled;
        QList<DockerContainer> containers;
        QString expected;
    };
    // The Docker part is chosen in order: a missing tool gives "Docker absent", a tool without
    // containers gives "Docker installé", and otherwise the running containers are shown over the
    // total. Two running among five gives 2/5, and three stopped ones give 0/3.
    const std::vector<Case> cases = {
        {"empty", {}, {}, {}, false, {}, u"0 projet · 0 outil · 0 port actif · Docker absent"_s},
        {"one_of_each_and_a_tool_not_found",
         projects(1),
         {found, missing},
         {port},
         false,
         {},
         u"1 projet · 1 outil · 1 port actif · Docker absent"_s},
        {"two_of_each_none_running",
         projects(2),
         {found, found, missing},
         {port, port},
         true,
         {stopped, stopped, stopped},
         u"2 projets · 2 outils · 2 ports actifs · 0/3 conteneurs"_s},
        {"docker_without_containers",
         projects(12),
         {},
         {},
         true,
         {},
         u"12 projets · 0 outil · 0 port actif · Docker installé"_s},
        {"two_of_five_running",
         {},
         {},
         {},
         true,
         {running, stopped, running, stopped, stopped},
         u"0 projet · 0 outil · 0 port actif · 2/5 conteneurs"_s},
        // Old containers without the tool: the tool's absence wins.
        {"containers_without_the_tool",
         {},
         {},
         {},
         false,
         {running},
         u"0 projet · 0 outil · 0 port actif · Docker absent"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(heroSubtitle(c.repos, c.services, c.ports, c.dockerInstalled, c.containers), c.expected) << c.name;
    EXPECT_EQ(installedToolsCount({missing, missing}), 0);
}

// Reads the day and time as wall-clock time in the zone, so the offset of that date applies. Noon
// in Paris is 11:00 UTC on 30 March 2024 but 10:00 UTC on the 31st, after the clocks change.
Date at(const QTimeZone& zone, QDate day, QTime time)
{
    return Date::fromUnix(static_cast<double>(QDateTime(day, time, zone).toSecsSinceEpoch()));
}

// Whole days pick the unit, and each division rounds down: weeks from 7 days, months of 30 days
// from 30, years of 365 days from 365. So 29 days is 4 weeks, 364 days is 12 months rather than a
// year, and 729 days is still one year. Anything under a day old, or in the future, reads as
// today.
TEST(DevCockpitPageTexts, RelativeDate)
{
    const QTimeZone utc = QTimeZone::utc();
    const Date now = at(utc, QDate(2024, 6, 15), QTime(12, 0));
    // Takes fractions and negative values: 23.0 / 24 is 23 hours ago, and -3 is three days ahead.
    // UTC has no clock changes, so multiples of 86,400 s are whole calendar days here.
    const auto daysAgo = [&](double days) { return Date(now.secondsSinceReference() - days * 86'400); };
    struct Case {
        const char* name;
        Date from;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"now", now, u"aujourd'hui"_s},
        {"23_hours", daysAgo(23.0 / 24), u"aujourd'hui"_s},
        {"future", daysAgo(-3), u"aujourd'hui"_s},
        {"1_day", daysAgo(1), u"il y a 1j"_s},
        {"3_days", daysAgo(3), u"il y a 3j"_s},
        {"6_days", daysAgo(6), u"il y a 6j"_s},
        {"7_days", daysAgo(7), u"il y a 1sem."_s},
        {"14_days", daysAgo(14), u"il y a 2sem."_s},
        {"29_days", daysAgo(29), u"il y a 4sem."_s},
        {"30_days", daysAgo(30), u"il y a 1mois"_s},
        {"150_days", daysAgo(150), u"il y a 5mois"_s},
        {"364_days", daysAgo(364), u"il y a 12mois"_s},
        {"365_days", daysAgo(365), u"il y a 1an"_s},
        {"729_days", daysAgo(729), u"il y a 1an"_s},
        {"730_days", daysAgo(730), u"il y a 2ans"_s},
        {"800_days", daysAgo(800), u"il y a 2ans"_s},
    };
    for (const Case& c : cases) EXPECT_EQ(relativeDate(c.from, now, utc), c.expected) << c.name;

    // Whole days of the user's calendar: the day the clocks go forward has 23 hours and still counts as one day,
    // and the day they go back has 25, so 24.5 hours short of the same time of day is not yet one.
    const QTimeZone paris("Europe/Paris");
    // Stops the test if the system has no data for this zone, since the comparisons below depend
    // on its clock changes.
    ASSERT_TRUE(paris.isValid());
    // Dividing elapsed seconds would get both changes wrong. These 23 hours are 82,800 s, which
    // rounds down to 0 days, while the autumn pair's 24.5 hours are 88,200 s, which rounds down to
    // 1.
    EXPECT_EQ(
        relativeDate(at(paris, QDate(2024, 3, 30), QTime(12, 0)), at(paris, QDate(2024, 3, 31), QTime(12, 0)), paris),
        u"il y a 1j"_s);
    EXPECT_EQ(relativeDate(at(paris, QDate(2024, 10, 26), QTime(12, 30)), at(paris, QDate(2024, 10, 27), QTime(12, 0)),
                           paris),
              u"aujourd'hui"_s);
    // Late in the evening against early next morning: a day apart on the calendar, not yet a whole day.
    EXPECT_EQ(
        relativeDate(at(paris, QDate(2024, 6, 10), QTime(23, 0)), at(paris, QDate(2024, 6, 11), QTime(8, 0)), paris),
        u"aujourd'hui"_s);
}

// The separator appears only when both parts exist. With neither, the result is nullopt rather
// than an empty string, so a caller can leave the line out.
TEST(DevCockpitPageTexts, LanguageFrameworkLine)
{
    struct Case {
        std::optional<QString> language, framework, expected;
    };
    const std::vector<Case> cases = {
        {u"TypeScript"_s, u"Next.js"_s, u"TypeScript · Next.js"_s},
        {u"Python"_s, std::nullopt, u"Python"_s},
        {std::nullopt, u"Vite"_s, u"Vite"_s},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageFrameworkLine(GitRepo{.language = c.language, .framework = c.framework}), c.expected);
}

// The line depends on the first project alone: without a date on it there is no line at all, and
// the search does not move on to the next.
TEST(DevCockpitPageTexts, ActivityLine)
{
    const QTimeZone utc = QTimeZone::utc();
    const Date now = at(utc, QDate(2024, 6, 15), QTime(12, 0));
    const Date threeDaysAgo(now.secondsSinceReference() - 3 * 86'400);
    const GitRepo site{.name = u"site-vitrine"_s, .lastCommitDate = threeDaysAgo};
    const GitRepo undated{.name = u"brouillon"_s};

    EXPECT_EQ(activityLine({site, undated}, now, utc), u"Dernière activité — site-vitrine, il y a 3j"_s);
    EXPECT_EQ(activityLine({}, now, utc), std::nullopt);
    // Only the first project is featured, even when a later one has a date.
    EXPECT_EQ(activityLine({undated, site}, now, utc), std::nullopt);
    // An undated first project is still the featured one. Only its activity line is missing.
    EXPECT_EQ(featuredProject({undated, site})->name, u"brouillon"_s);
    EXPECT_EQ(featuredProject({}), std::nullopt);
}

// Folder names are joined with commas in the order given, the rest of the sentence stays the same
// for one or several, and an empty list gives no banner.
TEST(DevCockpitPageTexts, Banner)
{
    const QString tail = u" — Orvanel n'y a pas accès : les droits de ces dossiers le refusent, et les dépôts Git qui "
                         u"s'y trouvent restent invisibles."_s;
    EXPECT_EQ(bannerText({u"Documents"_s}), u"Linux protège Documents"_s + tail);
    EXPECT_EQ(bannerText({u"Documents"_s, u"Desktop"_s}), u"Linux protège Documents, Desktop"_s + tail);
    EXPECT_EQ(bannerText({}), std::nullopt);
}

// Five states map onto three bodies. Idle counts as loading, so a card whose scan has not begun
// already shows that it is waiting, and a refusal shows the same body as an error.
TEST(DevCockpitPageTexts, CardBodyAndLoader)
{
    struct Case {
        SectionState state;
        CardBody body;
    };
    const std::vector<Case> cases = {
        {SectionState::permissionDenied(u"refusé"_s), CardBody::failed},
        {SectionState::error(u"lsof a échoué (exit 2)"_s), CardBody::failed},
        {SectionState::idle(), CardBody::loading},
        {SectionState::loading(), CardBody::loading},
        {SectionState::ready(), CardBody::ready},
    };
    for (const Case& c : cases) EXPECT_EQ(cardBody(c.state), c.body) << c.state.text.toStdString();

    const SectionState ready = SectionState::ready();
    const SectionState failed = SectionState::error(u"x"_s);
    // The loader shows as long as at least one of the four sections is idle or loading. A failed
    // section counts as finished, so four failures hide it just as four ready sections do.
    EXPECT_FALSE(showsLoader({ready, ready, ready, ready}));
    EXPECT_FALSE(showsLoader({failed, failed, failed, SectionState::permissionDenied(u"y"_s)}));
    EXPECT_TRUE(showsLoader({ready, ready, ready, SectionState::loading()}));
    EXPECT_TRUE(showsLoader({SectionState::idle(), ready, failed, ready}));
}

}  // namespace
