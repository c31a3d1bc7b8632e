// The one score every surface shows, over a scripted agent's score history: absent until the agent's first score,
// then held in its band, the same in the overview's model and in the tray's popover at every step.

#include "AgentServerRunner.h"
#include "Defaults/Defaults.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "ManualClock.h"
#include "MenuBar/V5PopoverBranche.h"
#include "Overview/V5OverviewModel.h"
#include "Overview/V5VerdictPartage.h"
#include "RunningProcesses/ProcessScanner.h"
#include "ScriptedAgentService.h"
#include "Sensors/ThermalReader.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using S = AgentSelector;

namespace {

const Date kT = Date::fromUnix(1'700'000'000);

HealthScore scoreAt(std::int64_t overall, double secondsAfterT)
{
    HealthScore score;
    score.overall = overall;
    score.timestamp = Date(kT.secondsSinceReference() + secondsAfterT);
    return score;
}

class ScoreAcrossSurfaces : public testing::Test {
protected:
    ScoreAcrossSurfaces()
    {
        SystemMetrics sample;
        sample.timestamp = kT;
        service.setBytesReply(S::currentMetrics, *StrictJson::encode(sample));  // a live agent, not a silent one
        AgentConnection::Options options;
        options.pollInterval = 20ms;
        options.processRules = ProcessSampleRules{};
        client.emplace(defaults, clock, options, std::make_unique<ThermalReader>(TemperatureServiceFunctions{}),
                       std::make_shared<ProcessScanner>(SystemRoots{.proc = home.root() / "proc"}, systemClock()));
        verdict.emplace(*client, model, clock);
    }

    // The agent answers `score` from now on; true once the client has taken two answers of it.
    bool answer(const HealthScore& score)
    {
        service.setBytesReply(S::healthScore, *StrictJson::encode(score));
        const std::size_t before = asked();
        return QTest::qWaitFor([&] { return asked() >= before + 2; }, 5000);
    }
    std::size_t asked() const
    {
        std::size_t n = 0;
        for (const auto& call : service.calls()) n += call.selector == S::healthScore;
        return n;
    }
    // What the overview shows, having taken the client's score as its page does.
    std::optional<std::int64_t> overview()
    {
        model.tenir(client->score(), client->metrics());
        return model.scoreTenu() ? std::optional(model.scoreTenu()->overall) : std::nullopt;
    }
    // What the tray's popover shows: the window's verdict on the same client and model.
    std::optional<int> popover() const
    {
        return V5PopoverBranche::contenu(verdict->verdict(), client->metrics(), {}, clock.wallNow(), 1).note;
    }

    TempHome home;
    ScriptedAgentService service;
    Defaults defaults;
    ManualClock clock{kT};
    std::optional<AgentConnection> client;
    V5OverviewModel model{nullptr, clock};
    std::optional<V5VerdictPartage> verdict;
};

}  // namespace

TEST_F(ScoreAcrossSurfaces, NoScoreBeforeTheAgentsFirstThenOneHeldScoreEverywhere)
{
    // Before the agent answers: no figure anywhere, not a placeholder one.
    EXPECT_FALSE(client->score());
    EXPECT_FALSE(popover());
    EXPECT_EQ(V5PopoverBranche::contenu(verdict->verdict(), std::nullopt, {}, clock.wallNow(), 1).severite,
              V5Status::progress);

    AgentServerRunner server(service, AgentEndpoint::socketPath());
    ASSERT_TRUE(server.isListening());
    client->connect();
    ASSERT_TRUE(answer(scoreAt(60, 0)));
    EXPECT_EQ(client->score()->overall, 60) << "the first real score, at once";
    EXPECT_EQ(overview(), 60);
    EXPECT_EQ(popover(), 60);

    // A calm score 10 s later is another band: every surface still shows 60.
    ASSERT_TRUE(answer(scoreAt(100, 10)));
    EXPECT_EQ(client->score()->overall, 60);
    EXPECT_EQ(overview(), 60);
    EXPECT_EQ(popover(), 60);

    // Within the held band a new score is taken at once, by all.
    ASSERT_TRUE(answer(scoreAt(72, 12)));
    EXPECT_EQ(overview(), 72);
    EXPECT_EQ(popover(), 72);

    // 30 s after the held one, the calm band reaches every surface together.
    ASSERT_TRUE(answer(scoreAt(100, 42)));
    EXPECT_EQ(client->score()->overall, 100);
    EXPECT_EQ(overview(), 100);
    EXPECT_EQ(popover(), 100);
}
