/*
 * Turns each method of the agent's protocol into one message on the link. Queries go through
 * call() with a reply adapter that unwraps the wire value and with the proxy's error handler;
 * pushes go through send(), which reports nothing back. The proxy keeps no state of its own
 * between calls, so one instance can serve several.
 */
#include "AgentRemoteProxy.h"

#include "AgentLink.h"

namespace {
using S = AgentSelector;

// The link has checked the reply's wire type against the selector, so each get<> below holds.
AgentLink::ReplyHandler forBytes(BytesReply reply)
{
    // The index must stay in step with the order of alternatives in WireValue: 2 for bytes here, 3
    // for text and 4 for a boolean below.
    return [reply = std::move(reply)](WireValue v) { reply(std::get<2>(std::move(v))); };
}
AgentLink::ReplyHandler forText(TextReply reply)
{
    return [reply = std::move(reply)](WireValue v) { reply(std::get<3>(std::move(v))); };
}
AgentLink::ReplyHandler forBool(BoolReply reply)
{
    return [reply = std::move(reply)](WireValue v) { reply(std::get<4>(v)); };
}
// Marks the string explicitly as bytes, so that it is not left to a bare std::string to select the
// wire type.
WireValue bytesArgument(std::string bytes) { return wireBytes(std::move(bytes)); }
}  // namespace

// Shares ownership of the link, so a proxy still held keeps its link from being destroyed, though
// not from being invalidated.
AgentRemoteProxy::AgentRemoteProxy(std::shared_ptr<AgentLink> link, std::function<void()> errorHandler)
    : m_link(std::move(link)), m_errorHandler(std::move(errorHandler))
{}

void AgentRemoteProxy::currentMetricsWithReply(BytesReply reply)
{
    // The error handler is copied into each call, not moved, so it remains available for the next
    // one.
    m_link->call(S::currentMetrics, {}, forBytes(std::move(reply)), m_errorHandler);
}
void AgentRemoteProxy::metricsHistoryWithHoursBack(std::int64_t hoursBack, BytesReply reply)
{
    m_link->call(S::metricsHistory, {hoursBack}, forBytes(std::move(reply)), m_errorHandler);
}
void AgentRemoteProxy::metricsAggregateWithDaysBack(std::int64_t daysBack, BytesReply reply)
{
    m_link->call(S::metricsAggregate, {daysBack}, forBytes(std::move(reply)), m_errorHandler);
}
void AgentRemoteProxy::healthScoreWithReply(BytesReply reply)
{
    m_link->call(S::healthScore, {}, forBytes(std::move(reply)), m_errorHandler);
}
void AgentRemoteProxy::versionWithReply(TextReply reply)
{
    m_link->call(S::version, {}, forText(std::move(reply)), m_errorHandler);
}
void AgentRemoteProxy::fetchAIAlertsSince(double sinceUnixSeconds, BytesReply reply)
{
    // The time travels as a double, unlike the integer day and hour counts; changing a parameter's
    // type here changes the wire value and must match the selector's signature.
    m_link->call(S::fetchAIAlerts, {sinceUnixSeconds}, forBytes(std::move(reply)), m_errorHandler);
}
void AgentRemoteProxy::fetchAppsWithReply(BytesReply reply)
{
    m_link->call(S::fetchApps, {}, forBytes(std::move(reply)), m_errorHandler);
}
void AgentRemoteProxy::fetchDevCockpitStateWithReply(BytesReply reply)
{
    m_link->call(S::fetchDevCockpitState, {}, forBytes(std::move(reply)), m_errorHandler);
}
void AgentRemoteProxy::reportTemperatureWithAvgC(double avgC, double maxC)
{
    // On a dead link this push is dropped without the error handler running, so a caller cannot
    // learn from it that the report was lost.
    m_link->send(S::reportTemperature, {avgC, maxC});
}
void AgentRemoteProxy::reportTopProcesses(std::string bytes)
{
    m_link->send(S::reportTopProcesses, {bytesArgument(std::move(bytes))});
}
void AgentRemoteProxy::setRetentionDays(std::int64_t days) { m_link->send(S::setRetentionDays, {days}); }
void AgentRemoteProxy::setAlertThresholds(std::string bytes)
{
    m_link->send(S::setAlertThresholds, {bytesArgument(std::move(bytes))});
}
void AgentRemoteProxy::topProcessesWithDaysBack(std::int64_t daysBack, BytesReply reply)
{
    m_link->call(S::topProcesses, {daysBack}, forBytes(std::move(reply)), m_errorHandler);
}
void AgentRemoteProxy::eraseHistoryWithReply(BoolReply reply)
{
    // `reply` gives the agent's own answer; a broken link is reported through the error handler
    // instead, so false and no answer stay distinct.
    m_link->call(S::eraseHistory, {}, forBool(std::move(reply)), m_errorHandler);
}
void AgentRemoteProxy::forensicSummaryWithStartTimestamp(double startUnixSeconds, double endUnixSeconds,
                                                         BytesReply reply)
{
    // Arguments are positional on the wire: start first, then end. Both are doubles, so a swap
    // would pass the type checks unnoticed.
    m_link->call(S::forensicSummary, {startUnixSeconds, endUnixSeconds}, forBytes(std::move(reply)), m_errorHandler);
}
