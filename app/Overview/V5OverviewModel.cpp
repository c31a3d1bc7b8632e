/*
 * Fetches the processor history and the notable episode from the agent client and publishes them,
 * with the held score and its sample, through change signals. Each load passes a throttle test,
 * then a link test, and only then notes its start and sends its request; without a client it ends
 * at once with an empty result. A load that finds no link sets a waiting flag, which
 * connectionChanged() reads later to start it again. Answers go through applyHistory() or
 * applySummary(), and every stored value passes through assign(), which stays silent when nothing
 * differs.
 */
#include "V5OverviewModel.h"

#include "XPC/V5ScoreTenu.h"
#include "XPC/AgentConnection.h"

#include <algorithm>

namespace {
// True when a load started at `last` still covers `now`.
bool withinInterval(const std::optional<std::chrono::steady_clock::time_point>& last,
                    std::chrono::steady_clock::time_point now, std::chrono::seconds interval)
{
    // An absent `last` gives false, so the first load always passes. The comparison is strict:
    // with a 60 s interval, a call 59 s after the last start is covered and one at exactly 60 s is
    // not.
    return last && now - *last < interval;
}
}  // namespace

V5OverviewModel::V5OverviewModel(AgentConnection* connection, const Clock& clock, QObject* parent)
    : QObject(parent), m_connection(connection), m_clock(clock)
{
    // The client says so after each answered poll: a load that waits for the link goes out with the first one.
    if (m_connection)
        connect(m_connection, &AgentConnection::isConnectedChanged, this, &V5OverviewModel::connectionChanged);
}

bool V5OverviewModel::canSend() const { return !m_connection || m_connection->holdsConnection(); }

void V5OverviewModel::connectionChanged()
{
    // The signal also fires when the connection drops. Without a usable link the loads would only
    // set their waiting flags again.
    if (!m_connection->isConnected() || !m_connection->holdsConnection()) return;
    // The overload without an instant reads the clock afresh, so the interval and the episode
    // window start from the moment of sending, not from the earlier request.
    if (m_historyWaitsForLink) loadHistoryIfNeeded();
    if (m_episodeWaitsForLink) loadEpisodeIfNeeded();
}

template <class T> void V5OverviewModel::assign(T& field, T value, void (V5OverviewModel::*changed)())
{
    if (field == value) return;
    field = std::move(value);
    emit(this->*changed)();
}

void V5OverviewModel::tenir(const std::optional<HealthScore>& score, const std::optional<SystemMetrics>& mesures)
{
    std::optional<HealthScore> nouveau = V5ScoreTenu::tenir(score, m_scoreTenu);
    // When the hold keeps an older score, the sample that came with the new one is dropped and the
    // older sample stays.
    if (nouveau == score) assign(m_mesuresTenues, mesures, &V5OverviewModel::mesuresTenuesChanged);
    assign(m_scoreTenu, std::move(nouveau), &V5OverviewModel::scoreTenuChanged);
}

void V5OverviewModel::loadHistoryIfNeeded(std::function<void()> done)
{
    loadHistoryIfNeeded(LoadInstant::of(m_clock), std::move(done));
}

void V5OverviewModel::loadHistoryIfNeeded(LoadInstant now, std::function<void()> done)
{
    if (withinInterval(m_lastHistoryLoad, now.steady, kHistoryInterval)) {
        if (done) done();
        return;
    }
    if (!canSend()) {
        m_historyWaitsForLink = true;
        // The caller's `done` is used up here; the load that later goes out by itself carries no
        // callback.
        if (done) done();
        return;
    }
    m_historyWaitsForLink = false;
    m_lastHistoryLoad = now.steady;
    if (!m_connection) {
        applyHistory({});
        if (done) done();
        return;
    }
    m_connection->fetchHistory(kHistoryHoursBack, this,
                               [this, done = std::move(done)](std::vector<SystemMetrics> samples) {
                                   applyHistory(std::move(samples));
                                   if (done) done();
                               });
}

void V5OverviewModel::loadEpisodeIfNeeded(std::function<void()> done)
{
    loadEpisodeIfNeeded(LoadInstant::of(m_clock), std::move(done));
}

void V5OverviewModel::loadEpisodeIfNeeded(LoadInstant now, std::function<void()> done)
{
    if (withinInterval(m_lastEpisodeLoad, now.steady, kEpisodeInterval)) {
        if (done) done();
        return;
    }
    if (!canSend()) {
        m_episodeWaitsForLink = true;
        if (done) done();
        return;
    }
    m_episodeWaitsForLink = false;
    m_lastEpisodeLoad = now.steady;
    if (!m_connection) {
        applySummary(std::nullopt);
        if (done) done();
        return;
    }
    const Date end = now.wall;
    const ForensicWindow window{Date(end.secondsSinceReference() - kEpisodeWindowSeconds), end};
    m_connection->fetchForensicSummary(window, this,
                                       [this, done = std::move(done)](std::optional<ForensicSummary> summary) {
                                           applySummary(summary);
                                           if (done) done();
                                       });
}

void V5OverviewModel::applyHistory(std::vector<SystemMetrics> samples)
{
    // Sorting comes before the comparison in assign(), which depends on order; samples with equal
    // timestamps keep the order they arrived in.
    std::stable_sort(samples.begin(), samples.end(),
                     [](const SystemMetrics& a, const SystemMetrics& b) { return a.timestamp < b.timestamp; });
    assign(m_cpuHistory, std::move(samples), &V5OverviewModel::cpuHistoryChanged);
    // Set last, so that whoever reacts to the flag already finds the history stored.
    assign(m_didLoadHistory, true, &V5OverviewModel::didLoadHistoryChanged);
}

void V5OverviewModel::applySummary(const std::optional<ForensicSummary>& summary)
{
    // A summary with zero samples counts as unreadable, which lets the page tell "nothing notable"
    // from "nothing to read".
    assign(m_episodeIsReadable, summary.has_value() && summary->sampleCount > 0,
           &V5OverviewModel::episodeIsReadableChanged);
    assign(m_episode, V5Episode::from(summary), &V5OverviewModel::episodeChanged);
    assign(m_didLoadEpisode, true, &V5OverviewModel::didLoadEpisodeChanged);
}
