#pragma once
// The statistics page's interface state and frame actions, owned by the page (created by its QML content) and
// shared by every card: the day the user picked, the calendar's search text and slowdowns-only switch, and the
// page clock. It builds the page's presentations from the statistics model, says which screen to show and the
// status-bar context, runs the start task each time the page comes on screen, and asks the model to load when the
// agent client is (or becomes) connected while there is no history. Nothing here is stored. Main thread only.
//
// The clock is the model's: the page clock moves only when the start task runs, so a page left open across
// midnight keeps its day boundaries until it comes on screen again.

#include "Defaults/Defaults.h"
#include "Statistics/Views/V5StatisticsFrame.h"
#include "Design/V5/State/V5ShellState.h"
#include "Statistics/StatisticsViewModel.h"
#include "XPC/AgentConnection.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class V5StatisticsInterfaceState : public QObject {
    Q_OBJECT
    Q_PROPERTY(StatisticsViewModel* model READ model WRITE setModel NOTIFY inputsChanged)
    Q_PROPERTY(AgentConnection* connection READ connection WRITE setConnection NOTIFY inputsChanged)
    Q_PROPERTY(V5ShellState* shell READ shell WRITE setShell NOTIFY inputsChanged)
    Q_PROPERTY(Defaults* defaults READ defaults WRITE setDefaults NOTIFY inputsChanged)
    // Invalid while no day is picked.
    Q_PROPERTY(
        QDateTime selectedDay READ selectedDayTime WRITE selectDayTime RESET clearSelectedDay NOTIFY selectedDayChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool episodesOnly READ episodesOnly WRITE setEpisodesOnly NOTIFY episodesOnlyChanged)
    Q_PROPERTY(QDateTime now READ nowTime NOTIFY nowChanged)
    // "firstRun", "essential" or "complete".
    Q_PROPERTY(QString perspective READ perspectiveName NOTIFY pageChanged)
    // The status-bar context: a text, or undefined when nothing is measured.
    Q_PROPERTY(QVariant pageContext READ pageContextOrUndefined NOTIFY pageChanged)

public:
    explicit V5StatisticsInterfaceState(QObject* parent = nullptr);

    StatisticsViewModel* model() const { return m_model; }
    void setModel(StatisticsViewModel* model);
    AgentConnection* connection() const { return m_connection; }
    void setConnection(AgentConnection* connection);
    V5ShellState* shell() const { return m_shell; }
    void setShell(V5ShellState* shell);
    Defaults* defaults() const { return m_defaults; }
    void setDefaults(Defaults* defaults);

    const std::optional<Date>& selectedDay() const { return m_selectedDay; }
    void selectDay(std::optional<Date> day);
    QDateTime selectedDayTime() const;
    void selectDayTime(const QDateTime& day);  // an invalid date clears the choice
    void clearSelectedDay() { selectDay(std::nullopt); }
    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    bool episodesOnly() const { return m_episodesOnly; }
    void setEpisodesOnly(bool episodesOnly);
    Date now() const { return m_now; }
    QDateTime nowTime() const;

    // The presentation of the last `span` days from the model's aggregates; an empty week without a model.
    V5StatisticsPresentation presentation(int span) const;
    // For the model's period, and for the essential perspective's at most 7 days.
    V5StatisticsPresentation pagePresentation() const;
    V5StatisticsPresentation essentialPresentation() const;
    V5StatisticsPerspective perspective() const;
    QString perspectiveName() const { return toString(perspective()); }
    std::optional<QString> pageContext() const;
    QVariant pageContextOrUndefined() const;
    std::optional<V5StatsDay> currentDay(const V5StatisticsPresentation& page) const;
    std::vector<V5StatsDay> visibleDays() const;

    // The start task: the page clock to now; a load when there is no history; the top processes of the period
    // (their own asynchronous fetch); the stability and capacity; then the debug period, when it asks for 7, 30 or
    // 90 days other than the current period. Needs a model; without one nothing happens.
    Q_INVOKABLE void appear();

signals:
    void inputsChanged();
    void selectedDayChanged();
    void searchChanged();
    void episodesOnlyChanged();
    void nowChanged();
    void pageChanged();  // something the presentation, the perspective or the context depend on

private:
    void watchModel();
    void watchConnection();
    void loadWhenConnectedWithoutHistory();

    QPointer<StatisticsViewModel> m_model;
    QPointer<AgentConnection> m_connection;
    QPointer<V5ShellState> m_shell;
    QPointer<Defaults> m_defaults;
    QList<QMetaObject::Connection> m_modelWatches;
    QMetaObject::Connection m_connectionWatch;
    QMetaObject::Connection m_shellWatch;

    std::optional<Date> m_selectedDay;
    QString m_search;
    bool m_episodesOnly = false;
    Date m_now = Date::now();  // the model's clock replaces it once a model is given
    bool m_hasClockNow = false;
};
