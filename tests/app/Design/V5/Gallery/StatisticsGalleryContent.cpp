// What the gallery's statistics section shows: the statistics model over a fixture month (its first load still
// waiting for an agent that never comes), the client that never connects, and two shell states, expert mode off
// and on. Every day is dated from a fixed clock so that pictures do not change from run to run.
#include "../V5GalleryContent.h"

#include "Defaults/Defaults.h"
#include "Statistics/Views/V5StatisticsRecords.h"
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
// The programs of the month, busiest first, one with a name longer than its column.
std::vector<TopProcessRecord> fixturePrograms()
{
    constexpr double kMiB = 1024.0 * 1024;
    return {{"Navigateur", 31.6, 1536 * kMiB, 99.6, 812},
            {"Compilateur", 22.4, 820 * kMiB, 100, 402},
            {"Messagerie", 12.5, 310 * kMiB, 48, 640},
            {"Outil de synchronisation des photothèques partagées", 8.2, 96 * kMiB, 21, 377},
            {"Terminal", 4.4, 42 * kMiB, 63, 120},
            {"Éditeur de texte", 2.1, 180 * kMiB, 17, 88},
            {"Sauvegarde", 1.2, 12 * kMiB, 94, 9}};
}

CrashReportReader::Summary fixtureReports()
{
    return {.windowDays = 30,
            .crashCount = 5,
            .hangCount = 0,
            .culprits = {{QStringLiteral("Navigateur"), 3, Date::fromUnix(1'717'232'700)},
                         {QStringLiteral("Terminal"), 1, Date::fromUnix(1'718'209'800)},
                         {QStringLiteral("Visionneuse"), 1, Date::fromUnix(1'716'183'900)}},
            .daysSinceLastPanic = 12};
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
    // The workload and incident cards on their own: over the month's programs and reports, and with nothing read.
    auto* cards = new V5StatisticsRecords(owner);
    cards->showWorkload(fixturePrograms(), 30, false, false);
    cards->showStability(fixtureReports());
    auto* unread = new V5StatisticsRecords(owner);
    unread->showWorkload({}, 30, false, true);
    unread->showStability(std::nullopt);
    return {{"statistics", QVariant::fromValue<QObject*>(model)},
            {"cards", QVariant::fromValue<QObject*>(cards)},
            {"unread", QVariant::fromValue<QObject*>(unread)},
            {"connection", QVariant::fromValue<QObject*>(connection)},
            {"defaults", QVariant::fromValue<QObject*>(defaults)},
            {"essential", QVariant::fromValue<QObject*>(essential)},
            {"complete", QVariant::fromValue<QObject*>(complete)}};
}
}  // namespace V5GalleryContent
