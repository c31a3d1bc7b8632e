#pragma once
// The developer-cockpit collector as the agent has it today: it keeps the store and the name of its queue, and
// does nothing else. It is never started, schedules nothing and writes nothing, so the cockpit table stays empty
// and the cockpit request answers "absent". No thread is made for a queue that never runs.

class MetricsStore;

class DevCockpitCollector {
public:
    static constexpr const char* kQueueLabel = "com.orvanel.agent.devcockpit";

    explicit DevCockpitCollector(MetricsStore& store) : m_store(store) {}

    MetricsStore& store() const { return m_store; }

private:
    MetricsStore& m_store;
};
