/*
 * Keeps the latest verdict, metrics sample and engine state, and derives the view's values from
 * them on demand through FloatingWidgetRules. Changes from either followed source go through
 * setReadings(), which replaces both readings and signals once. In the other direction, submit()
 * and hideWidget() post notifications to the rest of the application.
 */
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

void FloatingWidgetModel::follow(AgentConnection* connection, V5VerdictPartage* verdict)
{
    // The former sources are dropped first: follow() runs again on later shows, and leftover
    // connections would repeat each update.
    if (m_connection) disconnect(m_connection, nullptr, this, nullptr);
    if (m_source) disconnect(m_source, nullptr, this, nullptr);
    m_connection = connection;
    m_source = verdict;
    // Reads both sources whichever one changed. A source destroyed meanwhile is null here and
    // yields an empty verdict or no sample.
    const auto read = [this] {
        setReadings(m_source ? m_source->verdict() : V5VerdictDuScore{},
                    m_connection ? m_connection->metrics() : std::nullopt);
    };
    if (connection) connect(connection, &AgentConnection::metricsChanged, this, read);
    if (verdict) connect(verdict, &V5VerdictPartage::verdictChanged, this, read);
    // Fills the view without waiting for a first signal, and clears old values when a source is
    // null.
    read();
}

void FloatingWidgetModel::setReadings(V5VerdictDuScore verdict, std::optional<SystemMetrics> sample)
{
    m_verdict = std::move(verdict);
    m_sample = std::move(sample);
    emit readingsChanged();
}

void FloatingWidgetModel::setEngineLoaded(bool loaded)
{
    // The state is asked for repeatedly, so an unchanged answer must not wake the bindings.
    if (loaded == m_engineLoaded) return;
    m_engineLoaded = loaded;
    emit engineLoadedChanged();
}

double FloatingWidgetModel::scoreValue() const
{
    const std::optional<std::int64_t> note = m_verdict.note();
    // A score of 0 is a real score, so 0 cannot stand for absence.
    return note ? static_cast<double>(*note) : std::numeric_limits<double>::quiet_NaN();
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
    // The same rule as in canSend(), so the button and the sending agree on what is empty.
    const QString question = FloatingWidgetRules::question(input);
    if (question.isEmpty()) return false;
    if (m_raiseMainWindow) m_raiseMainWindow();
    m_notifications.post(V5DashboardNotifications::aiQueryFromWidget, question);
    return true;
}

QString FloatingWidgetModel::sendGlyph() { return V5Symbols::text(u"arrow.right"); }

void FloatingWidgetModel::hideWidget() { m_notifications.post(u"com.orvanel.ui.hideFloatingWidget"); }

#include "moc_FloatingWidgetModel.cpp"
