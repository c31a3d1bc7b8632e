#pragma once
// The first-generation overview page's state, one per showing of the page: the agent's score and its dimensions at
// fault, the width class and the layout, the freshness stamp and the header's date, the day-over-day trend, today's
// aggregate, the weekly disk rate and the last hour of samples, and the group whose quit sheet is shown. The page
// clock moves every 5 s and the last hour is asked again every 60 s, both on the host's clock. Main thread.

#include "Clock.h"
#include "Overview/OverviewLumenoSupport.h"
#include "Processes/ProcessGroup.h"
#include "SystemMetrics.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>

class AgentConnection;
class AISurface;
class AISurfaceRegistry;
class Defaults;

// What every showing of the page reads, made by the window content and outliving the pages.
class OverviewLumenoHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
public:
    struct Setup {
        AgentConnection* connection = nullptr;  // required
        Defaults* defaults = nullptr;           // required
        AISurfaceRegistry* surfaces = nullptr;  // absent: no surface is registered
        // The window content's overview surface, made on first use and kept by it, so the registry never holds a
        // page's pointer after the page is gone.
        std::function<AISurface*()> surface;
        std::function<void()> startProcessPolling;  // the shared process list's polling; never stopped here
        const Clock* clock = &systemClock();
    };
    explicit OverviewLumenoHost(Setup setup, QObject* parent = nullptr) : QObject(parent), m_setup(std::move(setup)) {}
    const Setup& setup() const { return m_setup; }

private:
    Setup m_setup;
};

class OverviewLumenoPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OverviewLumenoHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY liveChanged)
    Q_PROPERTY(bool hasScore READ hasScore NOTIFY liveChanged)
    Q_PROPERTY(int score READ scoreValue NOTIFY liveChanged)
    Q_PROPERTY(QStringList culpritKeys READ culpritKeys NOTIFY liveChanged)
    Q_PROPERTY(bool expertMode READ expertMode WRITE setExpertMode NOTIFY settingsChanged)
    Q_PROPERTY(int historyRangeIdx READ historyRangeIdx NOTIFY settingsChanged)
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY layoutChanged)
    Q_PROPERTY(int tier READ tier NOTIFY layoutChanged)
    Q_PROPERTY(int layoutKind READ layoutKind NOTIFY layoutChanged)  // 0 essential column, 1 essential row, 2 complete
    Q_PROPERTY(double posterWidth READ posterWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool identityBesideRegard READ identityBesideRegard NOTIFY layoutChanged)
    Q_PROPERTY(double heavyMinimumHeight READ heavyMinimumHeight NOTIFY layoutChanged)
    Q_PROPERTY(int stampSeconds READ stampSecondsValue NOTIFY clockChanged)  // -1: none yet
    Q_PROPERTY(QString headerDate READ headerDate NOTIFY clockChanged)
    Q_PROPERTY(QString headerTime READ headerTime NOTIFY clockChanged)
    Q_PROPERTY(bool hasTrend READ hasTrend NOTIFY loadsChanged)
    Q_PROPERTY(int trendDelta READ trendDeltaValue NOTIFY loadsChanged)
    Q_PROPERTY(bool hasDiskRate READ hasDiskRate NOTIFY loadsChanged)
    Q_PROPERTY(double diskRate READ diskRateValue NOTIFY loadsChanged)
    Q_PROPERTY(bool hasTodayAggregate READ hasTodayAggregate NOTIFY loadsChanged)
    Q_PROPERTY(int historyCount READ historyCount NOTIFY loadsChanged)
    Q_PROPERTY(bool hasQuitTarget READ hasQuitTarget NOTIFY quitTargetChanged)
public:
    static constexpr std::chrono::milliseconds kClockPeriod{5000};
    static constexpr std::chrono::milliseconds kHistoryPeriod{60000};
    static constexpr std::int64_t kAggregateDays = 8;
    static constexpr std::int64_t kHistoryHours = 1;

    explicit OverviewLumenoPage(QObject* parent = nullptr);
    ~OverviewLumenoPage() override;

    OverviewLumenoHost* host() const { return m_host; }
    void setHost(OverviewLumenoHost* host);

    // The page came on screen: the process polling, the assistant surface, the loads and the two clocks.
    Q_INVOKABLE void appear();
    // The header's choice: index 1 is "Complet".
    Q_INVOKABLE void chooseLayout(int index) { setExpertMode(index == 1); }

    bool hasContent() const;
    bool hasScore() const { return score().has_value(); }
    std::optional<std::int64_t> score() const;
    int scoreValue() const { return int(score().value_or(0)); }
    std::vector<OverviewDims::Dim> culprits() const;
    QStringList culpritKeys() const;
    bool expertMode() const;
    void setExpertMode(bool on);
    int historyRangeIdx() const;
    double pageWidth() const { return m_pageWidth; }
    void setPageWidth(double width);
    int tier() const { return OverviewLumenoLayout::tier(m_pageWidth); }
    OverviewLumenoLayout::Layout layout() const { return OverviewLumenoLayout::layout(expertMode(), tier()); }
    int layoutKind() const { return int(layout().kind); }
    double posterWidth() const { return layout().posterWidth; }
    bool identityBesideRegard() const { return layout().identityBesideRegard; }
    double heavyMinimumHeight() const { return layout().heavyMinimumHeight; }
    Date currentTime() const { return m_currentTime; }
    std::optional<qint64> stampSeconds() const;
    int stampSecondsValue() const { return int(stampSeconds().value_or(-1)); }
    QString headerDate() const;
    QString headerTime() const;
    std::optional<int> trendDelta() const { return m_trendDelta; }
    bool hasTrend() const { return m_trendDelta.has_value(); }
    int trendDeltaValue() const { return m_trendDelta.value_or(0); }
    std::optional<DailyMetricAggregate> todayAggregate() const { return m_todayAgg; }
    bool hasTodayAggregate() const { return m_todayAgg.has_value(); }
    std::optional<double> diskRate() const { return m_diskRate; }
    bool hasDiskRate() const { return m_diskRate.has_value(); }
    double diskRateValue() const { return m_diskRate.value_or(0); }
    const std::vector<SystemMetrics>& history1h() const { return m_history1h; }
    int historyCount() const { return int(m_history1h.size()); }
    bool aggregatesAsked() const { return m_aggsLoaded; }
    const std::optional<ProcessGroup>& quitTarget() const { return m_quitTarget; }
    bool hasQuitTarget() const { return m_quitTarget.has_value(); }
    void setQuitTarget(std::optional<ProcessGroup> group);
    Q_INVOKABLE void clearQuitTarget() { setQuitTarget(std::nullopt); }

signals:
    void hostChanged();
    void liveChanged();
    void settingsChanged();
    void layoutChanged();
    void clockChanged();
    void loadsChanged();
    void quitTargetChanged();

private:
    void bind();
    void metricsArrived();
    void scoreArrived();
    void loadAggregates(std::function<void()> then);
    void loadHistory1h();
    void tick();
    void refreshHistory();
    const Clock& clock() const;

    QPointer<OverviewLumenoHost> m_host;
    std::unique_ptr<QObject> m_bindings;  // the host's signals, dropped with the host
    double m_pageWidth = 1200;
    Date m_currentTime;
    std::optional<Date> m_lastSample;
    std::optional<Date> m_seenSampleTime;  // the sample last seen; the one there at appearance does not count
    std::optional<int> m_trendDelta;
    std::optional<DailyMetricAggregate> m_todayAgg;
    std::optional<double> m_diskRate;
    std::vector<SystemMetrics> m_history1h;
    bool m_aggsLoaded = false;
    bool m_appeared = false;
    std::optional<ProcessGroup> m_quitTarget;
};
