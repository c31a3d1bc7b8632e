#pragma once
// Shared by the first-generation statistics page tests: the real model and client in front of a scripted agent on a
// manual clock in Paris, a model that counts its top-process fetches, and a host whose summaries are scripted.

#include "Notifications/UiNotificationCenter.h"
#include "Statistics/Views/StatsLumenoPage.h"
#include "V5StatisticsTestSupport.h"

#include <deque>
#include <functional>
#include <vector>

namespace StatsLumenoTest {

// Counts the top-process fetches it starts, then starts them as the model does.
class CountingModel final : public StatisticsViewModel {
public:
    using StatisticsViewModel::StatisticsViewModel;
    void loadTopProcesses(int daysBack) override
    {
        ++topCalls;
        StatisticsViewModel::loadTopProcesses(daysBack);
    }
    int topCalls = 0;
};

struct Fixture {
    ScopedTimeZone zone{"Europe/Paris"};
    TempHome home;
    ManualClock clock{localDate(2024, 6, 15, 14)};
    Date today = clock.wallNow();
    ScriptedAgentService service;
    std::optional<AgentServerRunner> server;
    Defaults defaults;
    AgentConnection client{defaults, clock, scriptedAgentOptions()};
    CountingModel model{client, clock, readsNothing()};

    // The windows asked for, and the answers given in turn (nothing once they run out). Held answers wait for
    // answerHeld().
    std::vector<ForensicWindow> asked;
    std::deque<std::optional<ForensicSummary>> answers;
    bool holds = false;
    std::vector<std::function<void()>> held;
    UiNotificationCenter center;
    StatsLumenoHost host{{.model = &model,
                          .defaults = &defaults,
                          .connection = &client,
                          .clock = &clock,
                          .notifications = &center,
                          .fetchSummary = [this](ForensicWindow window, QObject* context,
                                                 std::function<void(std::optional<ForensicSummary>)> done) {
                              asked.push_back(window);
                              std::optional<ForensicSummary> answer;
                              if (!answers.empty()) {
                                  answer = answers.front();
                                  answers.pop_front();
                              }
                              QPointer<QObject> alive(context);
                              auto reply = [alive, done, answer] {
                                  if (alive) done(answer);
                              };
                              if (holds)
                                  held.push_back(reply);
                              else
                                  reply();
                          }}};

    void answerHeld()
    {
        auto replies = std::move(held);
        held.clear();
        for (auto& reply : replies) reply();
    }

    // Starts the agent; true once the client shows it connected.
    bool connectAgent(const std::string& topProcesses = "[]", const std::string& aggregates = "[]")
    {
        service.setBytesReply(AgentSelector::currentMetrics, *StrictJson::encode(fullSample()));
        service.setBytesReply(AgentSelector::topProcesses, topProcesses);
        service.setBytesReply(AgentSelector::metricsAggregate, aggregates);
        server.emplace(service, AgentEndpoint::socketPath());
        if (!server->isListening()) return false;
        client.connect();
        return QTest::qWaitFor([&] { return client.isConnected(); }, 10000);
    }
    // Moves the clock and lets what fell due run.
    void advance(std::chrono::duration<double> by)
    {
        clock.advance(by);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Answers once everything the agent was asked before has been answered.
    bool drainAgent()
    {
        bool answered = false;
        client.fetchApps(&client, [&](std::vector<AppRecord>) { answered = true; });
        return QTest::qWaitFor([&] { return answered; }, 5000);
    }
    std::vector<DailyMetricAggregate> daysBefore(std::initializer_list<std::pair<int, std::int64_t>> agoAndScore)
    {
        std::vector<DailyMetricAggregate> days;
        for (const auto& [ago, score] : agoAndScore) days.push_back(aggregateBefore(today, ago, {.scoreAvg = score}));
        return days;
    }
};

inline ForensicSummary nightWith(std::int64_t samples, double cpu, std::vector<std::string> top = {})
{
    return {.sampleCount = samples, .cpuAvgPercent = cpu, .topProcesses = std::move(top)};
}

}  // namespace StatsLumenoTest
