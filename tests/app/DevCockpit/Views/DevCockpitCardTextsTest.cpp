// What the cockpit's cards and project sections show: the headers, the rows with their tones and tooltips, the
// overflow lines, the container card's and the current section's choice, the status dots and the grid columns.

#include "DevCockpit/Views/DevCockpitCardTexts.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using namespace DevCockpitCards;
using Kind = PortEntry::ServiceKind;

namespace {

// Written out again here, so a changed colour in the cards fails these tests until it is changed
// in both places.
constexpr Rgb kOk = 0x2A7A5A, kAccent = 0x3A6AAA, kMuted = 0x8A96A8, kWarn = 0xA07030, kCrit = 0xA06030;

// Numbers run upward from 3000, so a row's port tells its position in the list: index 7 is 3007.
QList<PortEntry> ports(int count)
{
    QList<PortEntry> list;
    for (int i = 0; i < count; ++i) list.push_back(PortEntry{.port = 3000 + i, .processName = u"node"_s});
    return list;
}

// Even positions are stopped and odd ones running, so the first container is a stopped one.
QList<DockerContainer> containers(int count)
{
    QList<DockerContainer> list;
    for (int i = 0; i < count; ++i)
        list.push_back(DockerContainer{.name = u"c"_s + QString::number(i), .isRunning = i % 2 == 1});
    return list;
}

QList<GitRepo> repos(int count)
{
    QList<GitRepo> list;
    for (int i = 0; i < count; ++i) list.push_back(GitRepo{.name = u"p"_s + QString::number(i)});
    return list;
}

TEST(DevCockpitCards, ToolsSubtitleCountsOnlyToolsThatAnswered)
{
    // No tools at all gives no subtitle, which differs from ten tools that are all missing: those
    // read 0/10.
    EXPECT_EQ(toolsSubtitle({}), std::nullopt);
    QList<ServiceEntry> none;
    for (int i = 0; i < 10; ++i) none.push_back(ServiceEntry{.name = u"t"_s + QString::number(i), .status = false});
    EXPECT_EQ(toolsSubtitle(none), u"0/10 installés"_s);
    // The status flag is what counts. The detail texts are still empty, and three flags give 3/10.
    none[2].status = none[7].status = none[9].status = true;
    EXPECT_EQ(toolsSubtitle(none), u"3/10 installés"_s);
}

TEST(DevCockpitCards, ToolRowsMuteWhatIsMissingAndOnlyTheLastHasNoSeparator)
{
    const QList<ServiceEntry> services = {
        {.name = u"Git"_s, .status = true, .detail = u"2.39.5"_s, .description = u"Suivi de versions"_s},
        {.name = u"Go"_s, .status = false, .detail = u"Non installé"_s},
        {.name = u"SSH Agent"_s, .status = false, .detail = u"Non démarré"_s},
    };
    const QList<ToolRow> rows = toolRows(services);
    ASSERT_EQ(rows.size(), 3);
    // An installed tool has its own tone and text colours and a final value of 1. For a missing
    // tool all three colours become the muted one and that value drops to 0.5.
    EXPECT_EQ(rows[0],
              (ToolRow{u"Git"_s, u"2.39.5"_s, u"Suivi de versions"_s, true, false, kOk, 0x1A2035, 0x6B7280, 1}));
    EXPECT_EQ(rows[1], (ToolRow{u"Go"_s, u"Non installé"_s, {}, false, false, kMuted, kMuted, kMuted, 0.5}));
    EXPECT_TRUE(rows[2].isLast);
    EXPECT_TRUE(toolRows({}).isEmpty());
}

// At most eight rows are shown, and the overflow line carries the rest: 9 ports give 8 rows and 1
// more, 30 give 8 and 22. The header count is the full number, and with no ports there is no
// header text at all.
TEST(DevCockpitCards, PortRowsHeaderAndOverflowByCount)
{
    struct Case {
        int count;
        qsizetype rows;
        std::optional<QString> overflow, meta;
    };
    const std::vector<Case> cases = {
        {0, 0, std::nullopt, std::nullopt}, {1, 1, std::nullopt, u"1"_s},       {8, 8, std::nullopt, u"8"_s},
        {9, 8, u"+ 1 autres"_s, u"9"_s},    {30, 8, u"+ 22 autres"_s, u"30"_s},
    };
    for (const Case& c : cases) {
        const QList<PortEntry> list = ports(c.count);
        const QList<PortRow> rows = portRows(list);
        ASSERT_EQ(rows.size(), c.rows) << c.count;
        // The last row shown is marked last even when more ports are hidden behind it, as with 9
        // and 30.
        for (qsizetype i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].isLast, i == rows.size() - 1) << c.count;
        EXPECT_EQ(portsOverflow(list), c.overflow) << c.count;
        EXPECT_EQ(portsMeta(list), c.meta) << c.count;
        EXPECT_EQ(portsSubtitle(list).has_value(), c.count > 0) << c.count;
    }
    EXPECT_EQ(portsSubtitle(ports(1)), u"Top services qui écoutent sur le réseau."_s);
    // The model's order is kept.
    EXPECT_EQ(portRows(ports(30))[7].port, u"3007"_s);
}

TEST(DevCockpitCards, PortLabelAndTooltipFallBackInOrder)
{
    // The label takes the service name, then the human process name, then the raw process name,
    // then a fixed phrase. The tooltip takes the service's sentence, then the process's, then the
    // port number.
    struct Case {
        PortEntry entry;
        QString label, tooltip;
    };
    const std::vector<Case> cases = {
        {{.port = 5432,
          .processName = u"postgres"_s,
          .serviceName = u"PostgreSQL"_s,
          .serviceDescription = u"Base de données PostgreSQL."_s,
          .processHumanName = u"Postgres"_s,
          .processDescription = u"Le serveur."_s},
         u"PostgreSQL"_s,
         u"Base de données PostgreSQL."_s},
        {{.port = 41234,
          .processName = u"code"_s,
          .processHumanName = u"Éditeur de code"_s,
          .processDescription = u"L'éditeur."_s},
         u"Éditeur de code"_s,
         u"L'éditeur."_s},
        {{.port = 8765, .processName = u"mystery"_s}, u"mystery"_s, u"Port 8765"_s},
        // A five-digit port is never grouped.
        {{.port = 54321, .processName = u"x"_s}, u"x"_s, u"Port 54321"_s},
        // Its owner is not visible to this account: the security page's words.
        {{.port = 8081}, u"Programme non identifié"_s, u"Port 8081"_s},
        {{.port = 631, .processName = u" "_s, .serviceName = u"CUPS"_s}, u"CUPS"_s, u"Port 631"_s},
    };
    for (const Case& c : cases) {
        // Held by value: front refers into a temporary list that is gone after this statement.
        const PortRow row = portRows({c.entry}).front();
        EXPECT_EQ(row.label, c.label);
        EXPECT_EQ(row.tooltip, c.tooltip);
        EXPECT_EQ(row.port, QString::number(c.entry.port));
    }
}

TEST(DevCockpitCards, ToneByServiceKind)
{
    const std::vector<std::pair<Kind, Rgb>> cases = {
        {Kind::system, kOk},       {Kind::dev, kAccent},   {Kind::info, kMuted},
        {Kind::suspicious, kCrit}, {Kind::unknown, kWarn},
    };
    // Checked twice, by the mapping itself and through a built row, so a row that ignored its kind
    // would be caught.
    for (const auto& [kind, colour] : cases) {
        EXPECT_EQ(tone(kind), colour) << PortEntry::toString(kind).toStdString();
        EXPECT_EQ(portRows({PortEntry{.port = 1, .serviceKind = kind}}).front().tone, colour);
    }
}

TEST(DevCockpitCards, ContainerCardChoosesInOrder)
{
    using B = DockerBody;
    // State is decided first: a failure, then idle or loading, whatever the other two inputs say.
    // Only a ready section looks at installed, and only an installed tool looks at the number of
    // containers.
    struct Case {
        SectionState state;
        bool installed;
        int count;
        B body;
    };
    const std::vector<Case> cases = {
        {SectionState::error(u"boom"_s), true, 3, B::unavailable},
        {SectionState::permissionDenied(u"non"_s), false, 0, B::unavailable},
        {SectionState::idle(), true, 3, B::loading},
        {SectionState::loading(), false, 0, B::loading},
        {SectionState::ready(), false, 0, B::notInstalled},
        // Old containers from before do not hide that the tool is gone.
        {SectionState::ready(), false, 2, B::notInstalled},
        {SectionState::ready(), true, 0, B::daemonStopped},
        {SectionState::ready(), true, 1, B::list},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dockerBody(c.state, c.installed, containers(c.count)), c.body)
            << int(c.state.kind) << c.installed << c.count;
}

TEST(DevCockpitCards, ContainerRowsAndOverflowByCount)
{
    struct Case {
        int count;
        qsizetype rows;
        std::optional<QString> overflow;
    };
    // The limit is three rows. Three containers fit without an overflow line, a fourth gives 3
    // rows and 1 more, and ten give 3 and 7.
    const std::vector<Case> cases = {
        {1, 1, std::nullopt}, {3, 3, std::nullopt}, {4, 3, u"+ 1 autres"_s}, {10, 3, u"+ 7 autres"_s}};
    for (const Case& c : cases) {
        EXPECT_EQ(containerRows(containers(c.count)).size(), c.rows) << c.count;
        EXPECT_EQ(containersOverflow(containers(c.count)), c.overflow) << c.count;
    }
    // The list's order holds: a stopped first container stays first, grey; a nameless one keeps its row.
    const QList<ContainerRow> rows =
        containerRows({{.name = u"db"_s, .isRunning = false}, {.name = {}, .isRunning = true}});
    EXPECT_EQ(rows, (QList<ContainerRow>{{u"db"_s, kMuted}, {QString(), kOk}}));
}

TEST(DevCockpitCards, SectionHeadersKeepTheirPluralsAndCounts)
{
    // The first six repositories are current and the rest are others: 7 splits into 6 and 1, 20
    // into 6 and 14. The count in the first header is that of the tiles shown, not of all projects
    // found.
    struct Case {
        int count;
        SectionHeader current;
        qsizetype otherCount;
    };
    const QString finder = u" projets les plus récents — clique pour révéler dans le gestionnaire de fichiers."_s;
    const std::vector<Case> cases = {
        {0, {u"Projets en cours"_s, u"Aucun projet trouvé."_s, 0}, 0},
        {1, {u"Projets en cours"_s, u"Tes 1"_s + finder, 1}, 0},
        {6, {u"Projets en cours"_s, u"Tes 6"_s + finder, 6}, 0},
        {7, {u"Projets en cours"_s, u"Tes 6"_s + finder, 6}, 1},
        {20, {u"Projets en cours"_s, u"Tes 6"_s + finder, 6}, 14},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(currentProjectsHeader(repos(c.count)), c.current) << c.count;
        const SectionHeader other = otherProjectsHeader(repos(c.count));
        EXPECT_EQ(other.count, c.otherCount) << c.count;
        EXPECT_EQ(other.title, u"Autres projets"_s);
        // The sentence is built for zero as well; the header function itself does not signal that
        // the section is empty.
        EXPECT_EQ(other.subtitle, u"Tes "_s + QString::number(c.otherCount) + u" autres dépôts Git détectés."_s);
    }
}

TEST(DevCockpitCards, CurrentSectionContentByState)
{
    using C = ProjectsContent;
    // Repositories from an earlier load do not override the state: three of them with an error
    // still give failed, and five while loading still give loading. The count matters once the
    // section is ready.
    const std::vector<std::tuple<SectionState, int, C>> cases = {
        {SectionState::error(u"x"_s), 3, C::failed}, {SectionState::permissionDenied(u"y"_s), 0, C::failed},
        {SectionState::idle(), 0, C::loading},       {SectionState::loading(), 5, C::loading},
        {SectionState::ready(), 0, C::empty},        {SectionState::ready(), 1, C::tiles},
    };
    for (const auto& [state, count, content] : cases)
        EXPECT_EQ(currentProjectsContent(state, repos(count)), content) << int(state.kind) << count;
}

TEST(DevCockpitCards, StatusDotIsExactAndCaseSensitive)
{
    // Words without a row of their own, including the empty text and Dirty with a capital, fall
    // back to the same dot as clean. The two unreadable cases therefore need their own words to
    // come out grey.
    const std::vector<std::pair<QString, StatusDot>> cases = {
        {u"dirty"_s, {kWarn, u"Modifications locales non commitées"_s}},
        {u"ahead"_s, {kAccent, u"Commits locaux non pushés"_s}},
        {u"clean"_s, {kOk, u"Synchronisé avec le remote"_s}},
        {u""_s, {kOk, u"Synchronisé avec le remote"_s}},
        {u"Dirty"_s, {kOk, u"Synchronisé avec le remote"_s}},
        {u"unknown"_s, {kMuted, u"Statut Git illisible"_s}},
        {u"tooLarge"_s, {kMuted, u"Dépôt trop volumineux : statut Git non lu"_s}},
    };
    for (const auto& [status, dot] : cases) EXPECT_EQ(statusDot(status), dot) << status.toStdString();
}

// The expected values follow from a gap of 10 and a minimum of 240 for large tiles, 200 for small.
// For 800 large, (800 + 10) / 250 gives 3 columns, and (800 - 20) / 3 a width of 260.
TEST(DevCockpitCards, GridColumnsFitTheMinimumAndCapTheWidth)
{
    struct Case {
        double available;
        bool large;
        GridColumns columns;
    };
    // 489 is one short of two columns of 240 plus the gap, so one column remains, capped at 380.
    // Below the minimum there is still one column, as wide as the space: 100 gives 100 and 0 gives
    // 0.
    const std::vector<Case> cases = {
        {240, true, {1, 240}},     {489, true, {1, 380}},     {490, true, {2, 240}},    {800, true, {3, 260}},
        {2000, true, {8, 241.25}}, {100, true, {1, 100}},     {200, false, {1, 200}},   {410, false, {2, 200}},
        {409, false, {1, 272}},    {1000, false, {4, 242.5}}, {3000, false, {14, 205}}, {0, false, {1, 0}},
    };
    for (const Case& c : cases) {
        const GridColumns got = gridColumns(c.available, c.large);
        EXPECT_EQ(got.count, c.columns.count) << c.available << " " << c.large;
        // Widths such as 241.25 come from a division, so they are compared with a tolerance for
        // rounding.
        EXPECT_DOUBLE_EQ(got.width, c.columns.width) << c.available << " " << c.large;
    }
}

}  // namespace
