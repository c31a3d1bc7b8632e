#pragma once
// What the earlier floating widget's view binds to: the window's verdict (its score, colour and title as the
// badge), the usage rows of the agent's latest sample, whether the local model is loaded (the footer shows only then),
// and the two things it asks of the rest of the application: a question for the main window's assistant, and hiding the
// widget. Main thread only.

#include "FloatingWidgetRules.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>

class AgentConnection;
class UiNotificationCenter;

class FloatingWidgetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the floating widget's controller")
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY readingsChanged)
    Q_PROPERTY(double scoreValue READ scoreValue NOTIFY readingsChanged)  // NaN without a score
    Q_PROPERTY(QColor scoreColor READ scoreColor NOTIFY readingsChanged)
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY readingsChanged)
    Q_PROPERTY(QColor badgeColor READ badgeColor NOTIFY readingsChanged)
    // {label, color, percent, share} per usage row.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY readingsChanged)
    Q_PROPERTY(bool engineLoaded READ engineLoaded NOTIFY engineLoadedChanged)
    Q_PROPERTY(QString sendGlyph READ sendGlyph CONSTANT)  // "arrow.right"

public:
    // `disk`: the kind of the disk the usage row names (homeVolumeDiskKind() in the application).
    explicit FloatingWidgetModel(UiNotificationCenter& notifications, DiskKind disk = DiskKind::unknown,
                                 QObject* parent = nullptr);

    // Follows the window's verdict and the connection's sample from now on; both held weakly.
    void follow(AgentConnection* connection, V5VerdictPartage* verdict);
    void setReadings(V5VerdictDuScore verdict, std::optional<SystemMetrics> sample);
    void setEngineLoaded(bool loaded);
    // Run by submit() before the question is posted: brings the application's main window forward.
    void setRaiseMainWindow(std::function<void()> raise) { m_raiseMainWindow = std::move(raise); }

    QString scoreText() const { return FloatingWidgetRules::scoreText(m_verdict.note()); }
    double scoreValue() const;
    QColor scoreColor() const { return FloatingWidgetRules::scoreColor(m_verdict); }
    QString badgeLabel() const { return FloatingWidgetRules::badge(m_verdict).label; }
    QColor badgeColor() const { return FloatingWidgetRules::badge(m_verdict).color; }
    QVariantList rows() const;
    bool engineLoaded() const { return m_engineLoaded; }
    static QString sendGlyph();

    // The send button's state for what the field holds.
    Q_INVOKABLE static bool canSend(const QString& input) { return !FloatingWidgetRules::question(input).isEmpty(); }
    // Sends the trimmed question: raises the main window and posts "com.orvanel.ui.aiQueryFromWidget" with it.
    // False, and nothing done, for a question of spaces and tabs; the view empties its field on true.
    Q_INVOKABLE bool submit(const QString& input);
    // "Masquer le widget": posts "com.orvanel.ui.hideFloatingWidget" for the application delegate.
    Q_INVOKABLE void hideWidget();

signals:
    void readingsChanged();
    void engineLoadedChanged();

private:
    UiNotificationCenter& m_notifications;
    QPointer<AgentConnection> m_connection;
    QPointer<V5VerdictPartage> m_source;
    V5VerdictDuScore m_verdict;
    std::optional<SystemMetrics> m_sample;
    bool m_engineLoaded = false;
    DiskKind m_disk;
    std::function<void()> m_raiseMainWindow;
};
