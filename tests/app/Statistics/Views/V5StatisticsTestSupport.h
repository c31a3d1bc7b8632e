#pragma once
// Shared by the statistics page tests: daily aggregates dated in the current zone, a model that reads no report
// folder nor volume, and a scripted agent behind the real client.

#include "AgentServerRunner.h"
#include "Defaults/Defaults.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "LocalDay.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "SampleRecords.h"
#include "ScriptedAgentService.h"
#include "Statistics/StatisticsViewModel.h"
#include "TempHome.h"
#include "TransferRecords.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The aggregate of the local day `daysAgo` days before `today`, dated at its local midnight, fully measured
// unless `fields` says otherwise.
inline DailyMetricAggregate aggregateBefore(Date today, std::int64_t daysAgo, DailyMetricAggregate fields = {})
{
    fields.day = LocalDay::startOfDay(*LocalDay::addingDays(today, -daysAgo));
    if (fields.sampleCount == 0) fields.sampleCount = 86400 / kAgentSamplePeriodSeconds;  // a whole day
    return fields;
}

inline StatisticsViewModel::DomainSources readsNothing()
{
    return {.reportFolders = {}, .readVolume = [] { return std::optional<HostFacts::VolumeSpace>(); }};
}

inline AgentConnection::Options scriptedAgentOptions()
{
    AgentConnection::Options options;
    options.socketPath = AgentEndpoint::socketPath();
    ProcessSampleRules rules;
    rules.leftOut.clear();
    options.processRules = rules;
    return options;
}

// A temporary home, a clock on 15 June 2024 at 14:00 in Paris, a scripted agent not started yet, the real client
// and the statistics model over it.
struct StatisticsFixture {
    ScopedTimeZone zone{"Europe/Paris"};
    TempHome home;
    ManualClock clock{localDate(2024, 6, 15, 14)};
    Date today = clock.wallNow();
    ScriptedAgentService service;
    std::optional<AgentServerRunner> server;
    Defaults defaults;
    AgentConnection client{defaults, clock, scriptedAgentOptions()};
    StatisticsViewModel model{client, clock, readsNothing()};

    // Starts the agent; true once the client shows it connected.
    bool connectAgent()
    {
        service.setBytesReply(AgentSelector::currentMetrics, *StrictJson::encode(fullSample()));
        service.setBytesReply(AgentSelector::topProcesses, "[]");
        server.emplace(service, AgentEndpoint::socketPath());
        if (!server->isListening()) return false;
        client.connect();
        return QTest::qWaitFor([&] { return client.isConnected(); }, 10000);
    }

    // Loads `aggregates` through the agent; true once the model has finished.
    bool loadThroughAgent(const std::vector<DailyMetricAggregate>& aggregates)
    {
        service.setBytesReply(AgentSelector::metricsAggregate, *StrictJson::encode(aggregates));
        if (!client.isConnected() && !connectAgent()) return false;
        model.load();
        return QTest::qWaitFor([&] { return !model.isLoading() && model.hasHistory(); }, 10000);
    }

    std::vector<std::int64_t> aggregateRequests() const
    {
        std::vector<std::int64_t> days;
        for (const auto& call : service.calls())
            if (call.selector == AgentSelector::metricsAggregate)
                days.push_back(std::get<std::int64_t>(call.arguments.at(0)));
        return days;
    }

    // Answers once everything the agent was asked before has been answered.
    bool drainAgent()
    {
        bool answered = false;
        client.fetchApps(&client, [&](std::vector<AppRecord>) { answered = true; });
        return QTest::qWaitFor([&] { return answered; }, 5000);
    }

    static void runQueued()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
};
