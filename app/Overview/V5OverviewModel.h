#pragma once
// What the overview page needs beyond the agent client's latest sample: the last hour of samples for the
// processor chart, the notable episode of the last 24 hours, and a held health score with the sample that goes
// with it. One instance for the life of the process, owned by the central store; main thread only.
//
// Invariants: every property starts empty and a change signal fires only when a value really changes (an equal
// reload redraws nothing); the two load flags only go from false to true; the throttle instants only move
// forward; the held sample always belongs to the held score. Nothing is persisted.
//
// A load asked for while the agent client has no link yet (the window opens before its connection is up) is not
// a failed load: nothing is sent, no interval starts and no flag is set, so the page keeps saying it is reading;
// the load runs by itself as soon as the client reports the agent answering.
//
// The throttles compare steady-clock instants, so a wall clock set back never stalls the loads; the forensic
// window is in wall time, as the agent stores its samples.

#include "Clock.h"
#include "ForensicSummary.h"
#include "HealthScore.h"
#include "SystemMetrics.h"
#include "V5OverviewEpisode.h"

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class AgentConnection;

class V5OverviewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool didLoadHistory READ didLoadHistory NOTIFY didLoadHistoryChanged)
    Q_PROPERTY(bool didLoadEpisode READ didLoadEpisode NOTIFY didLoadEpisodeChanged)
    Q_PROPERTY(bool episodeIsReadable READ episodeIsReadable NOTIFY episodeIsReadableChanged)

public:
    static constexpr std::chrono::seconds kHistoryInterval{60};
    static constexpr std::chrono::seconds kEpisodeInterval{300};
    static constexpr std::int64_t kHistoryHoursBack = 1;
    static constexpr double kEpisodeWindowSeconds = 86'400;

    // `connection`: the agent client, or null when there is none; it must outlive the model.
    V5OverviewModel(AgentConnection* connection, const Clock& clock, QObject* parent = nullptr);

    const std::vector<SystemMetrics>& cpuHistory() const { return m_cpuHistory; }  // the last hour, oldest first
    bool didLoadHistory() const { return m_didLoadHistory; }
    const std::optional<V5Episode>& episode() const { return m_episode; }
    bool didLoadEpisode() const { return m_didLoadEpisode; }
    bool episodeIsReadable() const { return m_episodeIsReadable; }  // a summary arrived and covers a sample
    const std::optional<HealthScore>& scoreTenu() const { return m_scoreTenu; }
    const std::optional<SystemMetrics>& mesuresTenues() const { return m_mesuresTenues; }

    // Hands the agent client's latest score and sample to the band hold: the sample is kept only when its score
    // is the one shown.
    void tenir(const std::optional<HealthScore>& score, const std::optional<SystemMetrics>& mesures);

    // One reading of the clock. Loads started together take the same one, so that their intervals are measured
    // from the same instant.
    struct LoadInstant {
        Date wall;
        std::chrono::steady_clock::time_point steady;
        static LoadInstant of(const Clock& clock) { return {clock.wallNow(), clock.steadyNow()}; }
    };

    // Refreshes the last hour of samples, at most once a minute up to `now`. The start is noted before the agent
    // is asked, so a failed load waits its minute too, and a second caller meanwhile returns at once. A failure
    // or no client gives the empty history; the flag is set either way. A client without a link sends nothing
    // and the load waits for the link (above). `done` runs once on the main thread when the load ends (inside
    // this call when nothing is asked), and not at all once the model is gone.
    // Virtual, as the central store's warm-up calls it, so that its tests can record the call.
    virtual void loadHistoryIfNeeded(LoadInstant now, std::function<void()> done = {});
    // The same, at the model's clock's current instant.
    void loadHistoryIfNeeded(std::function<void()> done = {});

    // Refreshes the episode of the 24 hours up to `now`'s wall time, at most once every 5 minutes; same rules as
    // the history. A failure, no connection or a summary without samples gives no episode and an unreadable one.
    virtual void loadEpisodeIfNeeded(LoadInstant now, std::function<void()> done = {});
    void loadEpisodeIfNeeded(std::function<void()> done = {});

signals:
    void cpuHistoryChanged();
    void didLoadHistoryChanged();
    void episodeChanged();
    void didLoadEpisodeChanged();
    void episodeIsReadableChanged();
    void scoreTenuChanged();
    void mesuresTenuesChanged();

private:
    // The client has a link the request can travel on; true without a client (the loads then end empty at once).
    bool canSend() const;
    void connectionChanged();
    void applyHistory(std::vector<SystemMetrics> samples);
    void applySummary(const std::optional<ForensicSummary>& summary);
    // Stores `value`; emits `changed` only when it differs from the stored one.
    template <class T> void assign(T& field, T value, void (V5OverviewModel::*changed)());

    AgentConnection* m_connection;
    const Clock& m_clock;

    std::vector<SystemMetrics> m_cpuHistory;
    bool m_didLoadHistory = false;
    std::optional<V5Episode> m_episode;
    bool m_didLoadEpisode = false;
    bool m_episodeIsReadable = false;
    std::optional<HealthScore> m_scoreTenu;
    std::optional<SystemMetrics> m_mesuresTenues;
    std::optional<std::chrono::steady_clock::time_point> m_lastHistoryLoad;
    std::optional<std::chrono::steady_clock::time_point> m_lastEpisodeLoad;
    bool m_historyWaitsForLink = false;  // a load found no link and goes out with the first answered poll
    bool m_episodeWaitsForLink = false;
};
