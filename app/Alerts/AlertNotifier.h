#pragma once
// The application's one poster of user notifications: the agent's threshold alerts (at most one poll every
// 30 seconds, while notifications are authorized), the daily briefing during the 9 o'clock hour, and the
// timer-finished notice. Lives on the main thread; waits only through callbacks.

#include "Date.h"
#include "Notifications/NotificationCenter.h"
#include "TransferRecords.h"
#include "V5AlertDelivery.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Defaults;

// What the notifier asks of the agent client. Requests end exactly once, on the main thread, with their
// fallback (an empty list) on time-out or connection error.
class AgentAlertRequests {
public:
    virtual ~AgentAlertRequests() = default;
    virtual bool holdsConnection() const = 0;
    virtual void fetchAIAlerts(Date since, std::function<void(std::vector<AIAlertRecord>)> done) = 0;
    virtual void fetchAggregates(std::int64_t daysBack,
                                 std::function<void(std::vector<DailyMetricAggregate>)> done) = 0;
};

class AlertNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(V5NotificationAuthorization authorization READ authorization NOTIFY authorizationChanged)
    Q_PROPERTY(bool isRequesting READ isRequesting NOTIFY isRequestingChanged)
public:
    enum class V5NotificationAuthorization { notDetermined, authorized, denied };
    Q_ENUM(V5NotificationAuthorization)

    static constexpr double kPollIntervalSeconds = 30;
    static constexpr std::size_t kDeliveredMemoryLimit = 200;

    AlertNotifier(NotificationCenter& center, Defaults& defaults, QObject* parent = nullptr);

    V5NotificationAuthorization authorization() const { return m_authorization; }
    bool isRequesting() const { return m_isRequesting; }
    V5AlertChannels channels() const;

    void refreshAuthorization(std::function<void()> done = {});
    void requestAuthorization();

    // The agent client's turn at the end of each refresh; `done` runs once the alert and briefing steps are over.
    void tick(AgentAlertRequests& connection, Date now, std::function<void()> done = {});

    static V5NotificationAuthorization fromSystemStatus(NotificationSystemStatus status);
    static void annoncerLeMinuteur(NotificationCenter& center);
    // An eye break of `secondes` has begun: "Pause pour les yeux", "20 secondes à regarder au loin."
    static void annoncerLaPauseDesYeux(NotificationCenter& center, int secondes);

signals:
    void authorizationChanged();
    void isRequestingChanged();

private:
    void deliverPendingAlerts(AgentAlertRequests& connection, Date now, std::function<void()> done);
    void deliverBriefingIfDue(AgentAlertRequests& connection, Date now, std::function<void()> done);
    void postAlerts(const std::vector<AIAlertRecord>& fetched, Date now);
    void post(const std::string& identifier, const std::string& title, const std::string& body);
    bool encocheActive() const;
    void setAuthorization(V5NotificationAuthorization value);
    void setRequesting(bool value);

    NotificationCenter& m_center;
    Defaults& m_defaults;
    V5NotificationAuthorization m_authorization = V5NotificationAuthorization::notDetermined;
    bool m_isRequesting = false;
    std::optional<Date> m_lastAlertPollAt;
};
