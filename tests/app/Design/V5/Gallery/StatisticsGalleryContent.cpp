// What the gallery's statistics section shows: the statistics model over a fixture month (its first load still
// waiting for an agent that never comes), the client that never connects, and two shell states, expert mode off
// and on. Every day is dated from a fixed clock so that pictures do not change from run to run.
#include "../V5GalleryContent.h"

#include "Defaults/Defaults.h"
#include "Design/V5/State/V5ShellState.h"
#include "LocalDay.h"
#include "ManualClock.h"
#include "Statistics/StatisticsViewModel.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {
std::vector<DailyMetricAggregate> fixtureMonth(Date today)
{
    std::vector<DailyMetricAggregate> days;
    for (int d = 0; d < 30; ++d) {
        if (d % 5 == 3) continue;  // days without a measurement
        DailyMetricAggregate day{.cpuAvg = 18.0 + d % 7 * 4,
                                 .cpuMax = 64.0 + d % 4 * 8,
                                 .ramMax = 71,
                                 .scoreAvg = d == 2 || d == 11 ? 55 : 84,
                                 .sampleCount = d == 1 ? 150 : 288,
                                 .tempMaxC = 66};
        day.day = LocalDay::startOfDay(*LocalDay::addingDays(today, -d));
        days.push_back(day);
    }
    return days;
}
}  // namespace

namespace V5GalleryContent {
QVariantMap statisticsSection()
{
    // Live as long as the program: the gallery is a test tool that shows one window.
    static QTemporaryDir settingsFolder;
    static ManualClock clock(Date::fromUnix(1'718'452'800));  // 15 June 2024, 12:00 UTC
    QObject* owner = QCoreApplication::instance();
    const std::string folder = settingsFolder.path().toStdString();
    auto* defaults = new Defaults(Defaults::kStandardSuite, folder, owner);
    auto* expertDefaults = new Defaults(Defaults::kStandardSuite, folder + "/expert", owner);
    auto* essential = new V5ShellState(V5Destination::statistics, *defaults, owner);
    auto* complete = new V5ShellState(V5Destination::statistics, *expertDefaults, owner);
    complete->setExpertMode(true);
    auto* connection = new AgentConnection(*defaults, clock, AgentConnection::Options{}, owner);
    auto* model = new StatisticsViewModel(
        *connection, clock, {.reportFolders = {}, .readVolume = [] { return std::optional<HostFacts::VolumeSpace>(); }},
        owner);
    model->setPeriod(30);
    model->partition(fixtureMonth(clock.wallNow()));
    return {{"statistics", QVariant::fromValue<QObject*>(model)},
            {"connection", QVariant::fromValue<QObject*>(connection)},
            {"defaults", QVariant::fromValue<QObject*>(defaults)},
            {"essential", QVariant::fromValue<QObject*>(essential)},
            {"complete", QVariant::fromValue<QObject*>(complete)}};
}
}  // namespace V5GalleryContent
