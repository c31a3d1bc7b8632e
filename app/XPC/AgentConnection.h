#pragma once
// The application's one client of the agent. Publishes the latest sample, the latest health score and whether
// the agent answers; polls every 2 seconds; pushes the retention, the alert thresholds, its own temperature and a
// sample of the user's busiest processes; offers one request per agent query, each ending exactly once with the
// agent's answer or its fallback. Lives on the main thread; socket work and reply decoding run on its I/O thread.
//
// States (the link keeper opens and reopens links):
//   Idle --connect()--> Open --sample or score--> Live --3rd silence--> Stale --sample--> Live
//   Open, Live, Silent, Stale --invalidated--> Waiting --5 s--> Open;  --interrupted--> Open at once
// Silences count consecutive failed live-sample requests across reconnections; a live-sample or score request
// that gets no answer within livePollTimeout counts as failed, so a hung agent never shows as live.
//
// The score is the one every surface shows (window, notch, tray, popover, floating widget): absent until the agent's
// first score, then the agent's latest held in its band (V5ScoreTenu): a score in another band replaces it only once
// it is 30 s newer, so no surface shows a brief excursion that another does not.

#include "Alerts/AlertNotifier.h"
#include "Date.h"
#include "DevCockpitState.h"
#include "ForensicSummary.h"
#include "HealthScore.h"
#include "SystemMetrics.h"
#include "System/PlatformFacts.h"
#include "TransferRecords.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AgentLinkKeeper;
class Clock;
class Defaults;
class OrvanelAgentProtocol;
class ProcessScanner;
class QThread;
class ThermalReader;
struct SystemProcess;
struct SystemRoots;
struct XPCBox;

// Which processes the application reports to the agent: this platform's table. The system's own executable
// folders are left out, but for the applications distributions ship inside them; /usr/bin/ stays, since that is
// where most of a Linux user's programs run from.
struct ProcessSampleRules {
    std::uint32_t uidFloor = 1000;  // owners below it are system accounts
    std::vector<std::string> alwaysKept = PlatformFacts::userApplicationPrefixes();
    std::vector<std::string> leftOut = PlatformFacts::systemExecutablePrefixes();

    // The table with the first person uid from login.defs.
    static ProcessSampleRules forThisSystem(const SystemRoots& roots);
};

class AgentConnection : public QObject, public AgentAlertRequests {
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
public:
    struct Options {
        std::filesystem::path socketPath;  // empty: the agent's endpoint for this user
        std::chrono::milliseconds pollInterval{2000};
        std::chrono::milliseconds reconnectDelay{5000};
        std::chrono::milliseconds livePollTimeout{4000};
        std::chrono::milliseconds shortRequestTimeout{2000};  // applications, cockpit
        std::chrono::milliseconds longRequestTimeout{10000};  // every other query
        std::optional<ProcessSampleRules> processRules;       // absent: this system's table
    };

    AgentConnection(Defaults& defaults, const Clock& clock, Options options, QObject* parent = nullptr);
    AgentConnection(Defaults& defaults, const Clock& clock, Options options,
                    std::unique_ptr<ThermalReader> thermalReader, std::shared_ptr<ProcessScanner> processScanner,
                    QObject* parent = nullptr);
    ~AgentConnection() override;

    // Opens the connection and starts polling; nothing when a connection exists.
    void connect();

    const std::optional<SystemMetrics>& metrics() const { return m_metrics; }
    const std::optional<HealthScore>& score() const { return m_score; }  // held in its band, see above
    bool isConnected() const { return m_isConnected; }
    std::int64_t echecsDeSuite() const { return m_echecsDeSuite; }
    void setAlertNotifier(AlertNotifier* notifier) { m_alertNotifier = notifier; }

    // Requests: `done` runs on the main thread, once, unless `context` is gone by then.
    void fetchHistory(std::int64_t hoursBack, QObject* context, std::function<void(std::vector<SystemMetrics>)> done);
    void fetchAggregates(std::int64_t daysBack, QObject* context,
                         std::function<void(std::vector<DailyMetricAggregate>)> done);
    void fetchTopProcesses(std::int64_t daysBack, QObject* context,
                           std::function<void(std::vector<TopProcessRecord>)> done);
    // The same query telling a failure from the agent's empty list: nothing when there is no connection, when
    // the link breaks or the time-out passes first, or when the reply is absent or does not decode.
    void tryFetchTopProcesses(std::int64_t daysBack, QObject* context,
                              std::function<void(std::optional<std::vector<TopProcessRecord>>)> done);
    void fetchAIAlerts(Date since, QObject* context, std::function<void(std::vector<AIAlertRecord>)> done);
    void fetchApps(QObject* context, std::function<void(std::vector<AppRecord>)> done);
    void fetchDevCockpitState(QObject* context, std::function<void(std::optional<DevCockpitState>)> done);
    void fetchForensicSummary(ForensicWindow window, QObject* context,
                              std::function<void(std::optional<ForensicSummary>)> done);
    void eraseHistory(QObject* context, std::function<void(bool)> done);

    // What the alert notifier asks.
    bool holdsConnection() const override;
    void fetchAIAlerts(Date since, std::function<void(std::vector<AIAlertRecord>)> done) override;
    void fetchAggregates(std::int64_t daysBack, std::function<void(std::vector<DailyMetricAggregate>)> done) override;

    // Pure rules of the pushes.
    static std::int64_t retentionDays(const Defaults& defaults);  // "orvanel.historyRange" 0/1/2 -> 7/30/90
    static std::vector<ProcSample> processSample(const std::vector<SystemProcess>& processes,
                                                 const ProcessSampleRules& rules);

signals:
    void metricsChanged();
    void scoreChanged();
    void isConnectedChanged();
    void refreshFinished();  // after the last step of one poll

private:
    void opened();
    void handleDisconnect();
    void reprendreApresInterruption();
    void refresh();
    void fetchMetrics(std::function<void()> then);
    void fetchScore(std::function<void()> then);
    void noterUneReponse();
    void noterUnSilence();
    void perimer();
    void setConnected(bool connected, bool notifyAlways = false);
    void reportTemperatureToDaemon();
    void reportRetentionToDaemon();
    void reportAlertThresholdsToDaemon();
    void reportTopProcessesToDaemon(std::function<void()> then);
    std::shared_ptr<OrvanelAgentProtocol> pushProxy() const;
    XPCBox box() const;
    template <class T>
    void request(T fallback, std::optional<std::chrono::milliseconds> timeout,
                 std::function<void(OrvanelAgentProtocol&, std::function<void(T)>)> work, QObject* context,
                 std::function<void(T)> done);

    Defaults& m_defaults;
    const Clock& m_clock;
    Options m_options;
    ProcessSampleRules m_processRules;
    std::unique_ptr<QThread> m_ioThread;
    std::unique_ptr<AgentLinkKeeper> m_keeper;
    std::unique_ptr<ThermalReader> m_thermalReader;
    std::shared_ptr<ProcessScanner> m_processScanner;
    QTimer m_pollTimer;
    QPointer<AlertNotifier> m_alertNotifier;

    std::optional<SystemMetrics> m_metrics;
    std::optional<HealthScore> m_score;
    bool m_isConnected = false;
    std::int64_t m_echecsDeSuite = 0;
    std::int64_t m_lastSentRetention = 0;
    std::optional<AlertThresholds> m_lastSentThresholds;
    std::optional<Date> m_dernierReleveDesGourmands;
    bool m_releveEnCours = false;
};
