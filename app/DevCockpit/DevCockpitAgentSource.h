#pragma once
// The cockpit's loads ask the application's agent client for its stored snapshot; this hands the question over
// unchanged (the client answers once, on the main thread, with nothing when it has no connection or no reply).

#include "DevCockpit/DevCockpitSectionScans.h"
#include "XPC/AgentConnection.h"

class DevCockpitAgentSource final : public DevCockpitStateSource {
public:
    explicit DevCockpitAgentSource(AgentConnection& connection) : m_connection(connection) {}
    void fetchDevCockpitState(QObject* context, std::function<void(std::optional<DevCockpitState>)> done) override
    {
        m_connection.fetchDevCockpitState(context, std::move(done));
    }

private:
    AgentConnection& m_connection;
};
