// The alerts card's thresholds: a choice writes its double at once, a stored value outside the choices selects
// nothing and is kept while the agent is told the standard, and the agent client pushes a change at its next poll.

#include "AgentServerRunner.h"
#include "Alerts/V5AlertDelivery.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "ScriptedAgentService.h"
#include "Settings/SettingsViewModel.h"
#include "Settings/Views/V5SettingsContent.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Bundles a settings page with what it needs. The order matters: settings takes the address of
// defaults, and page takes the addresses of both, so each is built after what it points to and
// destroyed before it.
struct AlertsPage {
    TempHome home;
    Defaults defaults;
    SettingsViewModel settings{{.defaults = &defaults}};
    V5SettingsContent page{{.settings = &settings, .defaults = &defaults, .fullDiskAccess = [] { return true; }}};
};

// Collects the number each choice stores, in display order, so that a test can compare the whole
// list at once.
QList<double> tags(const QVariantList& options)
{
    QList<double> values;
    for (const QVariant& option : options) values.push_back(option.toMap().value(u"tag"_s).toDouble());
    return values;
}

QStringList labels(const QVariantList& options)
{
    QStringList values;
    for (const QVariant& option : options) values.push_back(option.toMap().value(u"label"_s).toString());
    return values;
}

TEST(V5SettingsThresholds, TheChoicesAndTheirLabels)
{
    EXPECT_EQ(tags(V5SettingsContent::temperatureOptions()), (QList<double>{85, 90, 95}));
    EXPECT_EQ(labels(V5SettingsContent::temperatureOptions()), (QStringList{u"85 °C"_s, u"90 °C"_s, u"95 °C"_s}));
    EXPECT_EQ(tags(V5SettingsContent::diskFreeOptions()), (QList<double>{5, 10, 15}));
    EXPECT_EQ(labels(V5SettingsContent::diskFreeOptions()), (QStringList{u"5 %"_s, u"10 %"_s, u"15 %"_s}));
}

TEST(V5SettingsThresholds, AChoiceWritesItsDoubleAndNothingStoredSelectsTheStandard)
{
    AlertsPage p;
    // With nothing stored the page shows 90 and 15, both among the choices, so a new user sees one
    // selected.
    EXPECT_EQ(p.page.temperatureThreshold(), 90);
    EXPECT_EQ(p.page.diskFreeThreshold(), 15);

    p.page.setTemperatureThreshold(85);
    p.page.setDiskFreeThreshold(5);
    EXPECT_EQ(p.defaults.numberValue("orvanel.alertTemperatureC"), 85.0);
    EXPECT_EQ(p.defaults.numberValue("orvanel.alertDiskFreePercent"), 5.0);
    EXPECT_EQ(p.page.temperatureThreshold(), 85);
    EXPECT_EQ(p.page.diskFreeThreshold(), 5);
}

TEST(V5SettingsThresholds, AStoredValueOutsideTheChoicesSelectsNothingAndTheAgentKeepsTheStandard)
{
    AlertsPage p;
    p.defaults.setNumber("orvanel.alertTemperatureC", 88);
    // The page reports the stored 88 as it is. Since 88 is not in 85, 90, 95, no choice matches,
    // while the thresholds meant for the agent read 90.
    EXPECT_EQ(p.page.temperatureThreshold(), 88);
    EXPECT_FALSE(tags(V5SettingsContent::temperatureOptions()).contains(p.page.temperatureThreshold()));
    EXPECT_EQ(OrvanelAlertSettings::thresholds(p.defaults).temperatureCriticalC, 90);
    EXPECT_EQ(p.defaults.numberValue("orvanel.alertTemperatureC"), 88.0);  // kept as stored
}

// The last thresholds the scripted agent was told, or none yet.
std::optional<AlertThresholds> lastThresholds(const ScriptedAgentService& service)
{
    std::optional<AlertThresholds> last;
    // Walks through the recorded calls in order and overwrites the result each time, so the latest
    // one remains. Other selectors and calls without arguments are skipped.
    for (const ScriptedAgentService::Call& call : service.calls()) {
        if (call.selector != AgentSelector::setAlertThresholds || call.arguments.empty()) continue;
        // The argument is a variant: get_if gives null unless its third alternative is held, and
        // that alternative may itself be empty, hence the two checks before decoding.
        const auto* bytes = std::get_if<2>(&call.arguments[0]);
        if (bytes && *bytes) last = StrictJson::decode<AlertThresholds>(**bytes);
    }
    return last;
}

TEST(V5SettingsThresholds, TheAgentClientSendsTheNewThresholdsAtItsNextPoll)
{
    AlertsPage p;
    ScriptedAgentService service;
    AgentServerRunner server{service, AgentEndpoint::socketPath()};
    AgentConnection::Options options;
    // A short interval keeps the waits below brief, as the new values travel with a poll.
    options.pollInterval = 50ms;
    AgentConnection client{p.defaults, systemClock(), options};
    client.connect();
    // Waiting for the standard first proves that the client is connected and has sent its starting
    // values, so what follows is a real change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastThresholds(service) == AlertThresholds::standard(); }, 10000));

    p.page.setTemperatureThreshold(85);
    p.page.setDiskFreeThreshold(5);
    // A poll may fall between the two writes and send 85 with the old disk value. That does no
    // harm, as the wait looks at the latest call until both have arrived.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastThresholds(service) == AlertThresholds{85, 5}; }, 10000));

    // A value outside the choices reaches the agent as the standard.
    p.defaults.setNumber("orvanel.alertTemperatureC", 88);
    // The thresholds are judged separately: 88 becomes 90 while the chosen 5 is kept.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastThresholds(service) == AlertThresholds{90, 5}; }, 10000));
}

}  // namespace
