// The agent program end to end: started on a throw-away home, asked through the diagnostic client over its socket.

#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "HealthScore.h"
#include "SystemMetrics.h"
#include "TempHome.h"
#include "TransferRecords.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {
const QString kBin = QString::fromUtf8(ORVANEL_BIN_DIR);

// Runs the diagnostic client with the selector's arguments; returns what it printed.
std::string agentctl(const QStringList& arguments)
{
    QProcess client;
    client.start(kBin + "/orvanel-agentctl", arguments);
    if (!client.waitForFinished(10000)) return {};
    return client.readAllStandardOutput().trimmed().toStdString();
}

// A copy of the build's program `name` into `folder` as `as`, runnable.
std::filesystem::path placed(const std::filesystem::path& folder, const char* name, const char* as)
{
    const std::filesystem::path copy = folder / as;
    std::filesystem::copy_file(std::filesystem::path(kBin.toStdString()) / name, copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    return copy;
}
}  // namespace

TEST(AgentProgram, SamplesStoresScoresAlertsAndServesThemOverItsSocket)
{
    TempHome home;
    QProcess agent;
    agent.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    agent.start(kBin + "/OrvanelAgent", {});
    ASSERT_TRUE(agent.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([] { return std::filesystem::exists(AgentEndpoint::socketPath()); }, 5000));

    // Thresholds this machine exceeds: any volume has less than 100 % free.
    agentctl({"setAlertThresholds", R"({"temperatureCriticalC":90,"diskFreeWarningPercent":100})"});

    std::optional<SystemMetrics> sample;
    std::vector<SystemMetrics> history;
    std::vector<AIAlertRecord> alerts;
    const bool served = QTest::qWaitFor(
        [&] {
            sample = StrictJson::decode<SystemMetrics>(agentctl({"currentMetrics"}));
            history = StrictJson::decode<std::vector<SystemMetrics>>(agentctl({"metricsHistory", "1"}))
                          .value_or(std::vector<SystemMetrics>{});
            alerts = StrictJson::decode<std::vector<AIAlertRecord>>(agentctl({"fetchAIAlerts", "0"}))
                         .value_or(std::vector<AIAlertRecord>{});
            return sample && history.size() >= 3 && !alerts.empty();
        },
        9000);  // the first tick comes 2 s after the start, then one every 2 s
    ASSERT_TRUE(served) << "sample " << sample.has_value() << ", rows " << history.size() << ", alerts "
                        << alerts.size();
    EXPECT_LT(Date::now().secondsSinceReference() - sample->timestamp.secondsSinceReference(), 3.0);
    EXPECT_TRUE(StrictJson::decode<HealthScore>(agentctl({"healthScore"})));
    EXPECT_EQ(agentctl({"version"}), "\"1.0.0\"");
    EXPECT_EQ(alerts.front().thresholdKind, "disk_warning");

    QProcess second;
    second.start(kBin + "/OrvanelAgent", {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 2);

    agent.terminate();
    ASSERT_TRUE(agent.waitForFinished(10000));
    EXPECT_EQ(agent.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(agent.exitCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(AgentEndpoint::socketPath()));
}

TEST(AgentProgram, ExitsWithStatusOneWhenItsStoreCannotBeOpened)
{
    TempHome home;
    std::filesystem::remove_all(home.dataHome());
    home.write("home/.local/share", "a file where the data folder should be");  // unusable even for root
    QProcess agent;
    agent.start(kBin + "/OrvanelAgent", {});
    ASSERT_TRUE(agent.waitForFinished(10000));
    EXPECT_EQ(agent.exitCode(), 1);
    EXPECT_NE(agent.readAllStandardError().indexOf("OrvanelAgent n'a pas pu démarrer"), -1);
}

// Installed, the agent shares its folder with every other program of the machine: of the programs beside it, only
// the product's own are served, whatever they hold; one of the build's folder is no peer either.
TEST(AgentProgram, InstalledBesideOtherProgramsItServesOnlyTheProductsPrograms)
{
    TempHome home;
    const std::filesystem::path programs = home.root() / "usr/bin";
    std::filesystem::create_directories(programs);
    const std::filesystem::path agentProgram = placed(programs, "OrvanelAgent", "OrvanelAgent");
    struct Case {
        const char* label;
        std::filesystem::path client;
        int exitCode;  // orvanel-agentctl's: 0 answered, 1 no answer
    };
    const Case cases[] = {
        {"the product's client beside it", placed(programs, "orvanel-agentctl", "orvanel-agentctl"), 0},
        {"the same client under another name", placed(programs, "orvanel-agentctl", "agentctl-copy"), 1},
        {"the build's client, in another folder", std::filesystem::path(kBin.toStdString()) / "orvanel-agentctl", 1},
    };
    QProcess agent;
    agent.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    agent.start(QString::fromStdString(agentProgram.string()), {});
    ASSERT_TRUE(agent.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([] { return std::filesystem::exists(AgentEndpoint::socketPath()); }, 10000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QProcess client;
        client.start(QString::fromStdString(c.client.string()), {"version"});
        ASSERT_TRUE(client.waitForFinished(20000));
        EXPECT_EQ(client.exitCode(), c.exitCode) << client.readAllStandardError().toStdString();
        if (c.exitCode == 0) { EXPECT_EQ(client.readAllStandardOutput().trimmed().toStdString(), "\"1.0.0\""); }
    }
    agent.terminate();
    ASSERT_TRUE(agent.waitForFinished(10000));
    EXPECT_EQ(agent.exitCode(), 0);
}
