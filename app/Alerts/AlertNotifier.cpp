/*
 * Posts the agent's alerts and the morning briefing as system notifications, remembering in the
 * settings what has gone out. tick() drives both: once authorization and the poll interval allow
 * it, it delivers alerts, then the briefing, then calls `done`. The steps are chained by
 * callbacks, and those that may return late hold a QPointer, so the chain still ends if the
 * notifier has been destroyed. Authorization starts undetermined, so tick() does nothing until a
 * refresh has read it from the system.
 */
#include "AlertNotifier.h"

#include "Defaults/Defaults.h"
#include "V5Briefing.h"
#include "Design/V5/State/V5FeatureFlag.h"

#include <QPointer>

#include <algorithm>
#include <unordered_set>

namespace {
// Both values outlive the process. Renaming a key would forget them, and recent alerts or the
// day's briefing could be posted a second time.
const std::string kDeliveredKey = "orvanel.deliveredAlertIDs";
const std::string kLastBriefingKey = "orvanel.lastBriefingDay";
}  // namespace

AlertNotifier::AlertNotifier(NotificationCenter& center, Defaults& defaults, QObject* parent)
    : QObject(parent), m_center(center), m_defaults(defaults)
{}

V5AlertChannels AlertNotifier::channels() const { return V5AlertChannels::read(m_defaults); }

AlertNotifier::V5NotificationAuthorization AlertNotifier::fromSystemStatus(NotificationSystemStatus status)
{
    // Provisional and ephemeral permissions count as authorized. An unknown status is treated as
    // undetermined, which keeps tick() from posting.
    switch (status) {
    case NotificationSystemStatus::denied: return V5NotificationAuthorization::denied;
    case NotificationSystemStatus::authorized:
    case NotificationSystemStatus::provisional:
    case NotificationSystemStatus::ephemeral: return V5NotificationAuthorization::authorized;
    case NotificationSystemStatus::notDetermined:
    case NotificationSystemStatus::unknown: break;
    }
    return V5NotificationAuthorization::notDetermined;
}

void AlertNotifier::setAuthorization(V5NotificationAuthorization value)
{
    if (value == m_authorization) return;
    m_authorization = value;
    emit authorizationChanged();
}

void AlertNotifier::setRequesting(bool value)
{
    if (value == m_isRequesting) return;
    m_isRequesting = value;
    emit isRequestingChanged();
}

void AlertNotifier::refreshAuthorization(std::function<void()> done)
{
    m_center.authorizationStatus(this, [this, done = std::move(done)](NotificationSystemStatus status) {
        setAuthorization(fromSystemStatus(status));
        if (done) done();
    });
}

void AlertNotifier::requestAuthorization()
{
    if (m_isRequesting) return;
    setRequesting(true);
    // The answer to the request itself isn't used: the status is read again from the system, and
    // isRequesting stays true until that reading is in, so a second request can't start in
    // between.
    m_center.requestAuthorization(this, [this] { refreshAuthorization([this] { setRequesting(false); }); });
}

void AlertNotifier::tick(AgentAlertRequests& connection, Date now, std::function<void()> done)
{
    // Wraps a possibly empty callback once, so that the later steps can call it without testing
    // it.
    const auto finish = [done = std::move(done)] {
        if (done) done();
    };
    // Returns before the poll time is noted, so the first tick after permission is granted isn't
    // held back by refused ones.
    if (m_authorization != V5NotificationAuthorization::authorized) return finish();
    // After a poll at second 100, a tick at 129 stops here (29 is under 30) and one at 130 goes
    // through.
    if (m_lastAlertPollAt &&
        now.secondsSinceReference() - m_lastAlertPollAt->secondsSinceReference() < kPollIntervalSeconds)
        return finish();
    m_lastAlertPollAt = now;  // before any request: a tick during a pending poll stops above

    QPointer<AlertNotifier> self(this);
    // The connection is captured by reference for the briefing step, so it must live until the
    // alerts have been answered.
    deliverPendingAlerts(connection, now, [self, &connection, now, finish] {
        if (!self) return finish();
        self->deliverBriefingIfDue(connection, now, finish);
    });
}

void AlertNotifier::deliverPendingAlerts(AgentAlertRequests& connection, Date now, std::function<void()> done)
{
    const V5AlertChannels current = channels();
    // With both alert channels off the agent isn't asked at all, but `done` still runs so that the
    // briefing gets its turn.
    if (!current.criticalAlerts && !current.aiSuggestions) return done();
    if (!connection.holdsConnection()) return done();  // an empty list: nothing to post

    const Date cutoff(now.secondsSinceReference() - V5AlertDelivery::kRecencySeconds);
    QPointer<AlertNotifier> self(this);
    connection.fetchAIAlerts(cutoff, [self, now, done = std::move(done)](std::vector<AIAlertRecord> fetched) {
        if (self && !fetched.empty()) self->postAlerts(fetched, now);
        done();
    });
}

void AlertNotifier::postAlerts(const std::vector<AIAlertRecord>& fetched, Date now)
{
    // Kept in delivery order so that trimming drops the oldest identifiers, never one still inside the window.
    std::vector<std::string> memory = m_defaults.stringArrayValue(kDeliveredKey).value_or(std::vector<std::string>{});
    // The set serves for lookups only; the vector keeps the order that the trimming below relies
    // on.
    const std::unordered_set<std::string> delivered(memory.begin(), memory.end());

    const auto toPost = V5AlertDelivery::notifiable(fetched, channels(), delivered, now, encocheActive());
    if (toPost.empty()) return;
    for (const AIAlertRecord& alert : toPost) {
        post(alert.id, V5AlertDelivery::title(alert), alert.text);
        memory.push_back(alert.id);
    }
    // With 205 identifiers, the first 5 go and the latest 200 stay.
    if (memory.size() > kDeliveredMemoryLimit)
        memory.erase(memory.begin(), memory.end() - static_cast<std::ptrdiff_t>(kDeliveredMemoryLimit));
    m_defaults.setStringArray(kDeliveredKey, memory);
}

bool AlertNotifier::encocheActive() const { return V5FeatureFlag::notchPanelIsOn(m_defaults); }

void AlertNotifier::deliverBriefingIfDue(AgentAlertRequests& connection, Date now, std::function<void()> done)
{
    const std::optional<std::string> lastDay = m_defaults.stringValue(kLastBriefingKey);
    if (!channels().dailySummary) return done();
    // Due from 9:00 to 9:59 local time. If no tick comes in that hour, the day has no briefing.
    if (V5BriefingSchedule::localHour(now) != 9) return done();
    const std::string today = V5BriefingSchedule::dayKey(now);
    if (lastDay == today) return done();

    // Shared by the paths with and without a connection. It takes the notifier as a QPointer
    // because the aggregates may arrive after it has gone.
    const auto compose = [now, today](QPointer<AlertNotifier> self, const std::vector<DailyMetricAggregate>& days) {
        if (!self) return;
        std::optional<DailyMetricAggregate> yesterday;
        for (const DailyMetricAggregate& day : days)
            if (V5BriefingSchedule::isDayBefore(day.day, now)) yesterday = day;
        const auto message = V5BriefingText::compose(yesterday);
        if (!message) return;  // tried again at the next poll of the same hour
        self->post("briefing-" + today, message->title, message->body);
        // The day is noted only once a message has been posted; noting it earlier would turn a
        // briefing without text into a missed one.
        self->m_defaults.setString(kLastBriefingKey, today);
    };
    QPointer<AlertNotifier> self(this);
    // Without a connection the text is composed from no aggregate, and V5BriefingText decides
    // whether there is anything to say.
    if (!connection.holdsConnection()) {
        compose(self, {});
        return done();
    }
    connection.fetchAggregates(2, [self, compose, done = std::move(done)](std::vector<DailyMetricAggregate> days) {
        compose(self, days);
        done();
    });
}

void AlertNotifier::post(const std::string& identifier, const std::string& title, const std::string& body)
{
    m_center.add(NotificationRequest{.identifier = identifier, .title = title, .body = body, .playsSound = true});
}

void AlertNotifier::annoncerLaPauseDesYeux(NotificationCenter& center, int secondes)
{
    // The plural starts at 2, as French requires: 1 gives "1 seconde", 20 gives "20 secondes".
    // Being static, this notice and the timer's pass by neither the authorization check nor the
    // delivered memory.
    center.add(NotificationRequest{.identifier = "orvanel.bienEtre.pause",
                                   .title = "Pause pour les yeux",
                                   .body = std::to_string(secondes) + (secondes >= 2 ? " secondes" : " seconde") +
                                           " à regarder au loin.",
                                   .playsSound = false});
}

void AlertNotifier::annoncerLeMinuteur(NotificationCenter& center)
{
    center.add(NotificationRequest{.identifier = "orvanel.minuteur.termine",
                                   .title = "Minuteur terminé",
                                   .body = "Le temps que vous aviez demandé est écoulé.",
                                   .playsSound = false});
}
