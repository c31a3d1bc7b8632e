#include "FloatingWidgetModel.h"

#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/V5Icon.h"
#include "Notifications/UiNotificationCenter.h"
#include "XPC/AgentConnection.h"

#include <limits>

using namespace Qt::StringLiterals;

FloatingWidgetModel::FloatingWidgetModel(UiNotificationCenter& notifications, DiskKind disk, QObject* parent)
    : QObject(parent), m_notifications(notifications), m_disk(disk)
{}

void FloatingWidgetModel::follow(AgentConnection* connection)
{
    if (m_connection) disconnect(m_connection, nullptr, this, nullptr);
    m_connection = connection;
    if (!connection) return;
    const auto read = [this] {
        if (m_connection) setReadings(m_connection->score(), m_connection->metrics());
    };
    connect(connection, &AgentConnection::scoreChanged, this, read);
    connect(connection, &AgentConnection::metricsChanged, this, read);
    read();
}

void FloatingWidgetModel::setReadings(std::optional<HealthScore> score, std::optional<SystemMetrics> sample)
{
    m_score = std::move(score);
    m_sample = std::move(sample);
    emit readingsChanged();
}

void FloatingWidgetModel::setEngineLoaded(bool loaded)
{
    if (loaded == m_engineLoaded) return;
    m_engineLoaded = loaded;
    emit engineLoadedChanged();
}

std::optional<std::int64_t> FloatingWidgetModel::overall() const
{
    return m_score ? std::optional(m_score->overall) : std::nullopt;
}

double FloatingWidgetModel::scoreValue() const
{
    return m_score ? static_cast<double>(m_score->overall) : std::numeric_limits<double>::quiet_NaN();
}

QVariantList FloatingWidgetModel::rows() const
{
    QVariantList rows;
    for (const FloatingWidgetRules::UsageRow& row : FloatingWidgetRules::usageRows(m_sample, m_disk))
        rows.append(QVariantMap{
            {u"label"_s, row.label}, {u"color"_s, row.color}, {u"percent"_s, row.percent}, {u"share"_s, row.share}});
    return rows;
}

bool FloatingWidgetModel::submit(const QString& input)
{
    const QString question = FloatingWidgetRules::question(input);
    if (question.isEmpty()) return false;
    if (m_raiseMainWindow) m_raiseMainWindow();
    m_notifications.post(V5DashboardNotifications::aiQueryFromWidget, question);
    return true;
}

QString FloatingWidgetModel::sendGlyph() { return V5Symbols::text(u"arrow.right"); }

void FloatingWidgetModel::hideWidget() { m_notifications.post(u"com.orvanel.ui.hideFloatingWidget"); }

#include "moc_FloatingWidgetModel.cpp"
