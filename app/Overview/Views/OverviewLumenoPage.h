#pragma once
// The first-generation overview page's state, one per showing of the page: the agent's score and its dimensions at
// fault, the width class and the layout, the freshness stamp and the header's date, the day-over-day trend, today's
// aggregate, the weekly disk rate and the last hour of samples, and the group whose quit sheet is shown. The page
// clock moves every 5 s and the last hour is asked again every 60 s, both on the host's clock. Main thread.

#include "Clock.h"
#include "Design/KeyedRows.h"
#include "Design/SecondTick.h"
#include "Overview/OverviewInstruments.h"
#include "Overview/OverviewLumenoSupport.h"
#include "Overview/OverviewScoreCards.h"
#include "Overview/Views/OverviewGourmands.h"
#include "RunningProcesses/ProcessGroup.h"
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
class ProcessViewModel;
class UiNotificationCenter;

// One cell of the instrument strip as it draws.
class OverviewStripCell {
    Q_GADGET
    QML_VALUE_TYPE(overviewStripCell)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(bool hasTrend MEMBER hasTrend CONSTANT)
    Q_PROPERTY(QString trend MEMBER trend CONSTANT)
    Q_PROPERTY(int trendTone MEMBER trendTone CONSTANT)
public:
    QString id, label, value, unit;
    bool hasTrend = false;
    QString trend;
    int trendTone = 2;
};

// One instrument card as it draws; `gaugeKind` is "miniRing", "absoluteBar", "tickGauge", "unavailableRing" or
// "ghostBars", `gaugeColour` "good", "amber" or "alert".
class OverviewInstrumentCard {
    Q_GADGET
    QML_VALUE_TYPE(overviewInstrumentCard)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString gaugeKind MEMBER gaugeKind CONSTANT)
    Q_PROPERTY(int gaugeValue MEMBER gaugeValue CONSTANT)
    Q_PROPERTY(double gaugeFraction MEMBER gaugeFraction CONSTANT)
    Q_PROPERTY(QString gaugeCenterText MEMBER gaugeCenterText CONSTANT)
    Q_PROPERTY(QList<double> gaugeValues MEMBER gaugeValues CONSTANT)
    Q_PROPERTY(QString gaugeColour MEMBER gaugeColour CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(QStringList rowLabels MEMBER rowLabels CONSTANT)
    Q_PROPERTY(QStringList rowValues MEMBER rowValues CONSTANT)
    Q_PROPERTY(QString trend MEMBER trend CONSTANT)
    Q_PROPERTY(int trendTone MEMBER trendTone CONSTANT)
    Q_PROPERTY(bool isFault MEMBER isFault CONSTANT)
public:
    QString key, name;
    int tone = 0;
    QString badge;  // empty: none
    QString gaugeKind;
    int gaugeValue = 0;
    double gaugeFraction = 0;
    QString gaugeCenterText;
    QList<double> gaugeValues;
    QString gaugeColour;
    QString value, unit;
    QStringList rowLabels, rowValues;
    QString trend;  // empty: none
    int trendTone = 2;
    bool isFault = false;
};

// One row of the heavy-process card as it draws.
class OverviewGourmandRow {
    Q_GADGET
    QML_VALUE_TYPE(overviewGourmandRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(double barFraction MEMBER barFraction CONSTANT)
    Q_PROPERTY(QString cpuText MEMBER cpuText CONSTANT)
    Q_PROPERTY(QString ramText MEMBER ramText CONSTANT)
    Q_PROPERTY(bool canQuit MEMBER canQuit CONSTANT)
public:
    QString id, name;
    double barFraction = 0;
    QString cpuText, ramText;
    bool canQuit = false;
};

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
        // The shared process list: its groups in its own order, a watch of their changes, and its quit route.
        struct Processes {
            std::function<std::vector<ProcessGroup>()> sortedGroups;
            std::function<std::size_t()> processCount;  // the machine's processes; absent: no count
            std::function<void(QObject* context, std::function<void()> changed)> watch;
            std::function<void(const ProcessGroup&)> requestQuit;
            std::function<void()> confirmQuit;
            std::function<bool(const ProcessGroup&)> canQuit;  // absent: this system's rule
        } processes;
        UiNotificationCenter* notifications = nullptr;  // where "Tout voir" asks for the process page
        const Clock* clock = &systemClock();
    };
    explicit OverviewLumenoHost(Setup setup, QObject* parent = nullptr) : QObject(parent), m_setup(std::move(setup)) {}
    // The shared process list's part of the setup; all absent without one.
    static Setup::Processes processesOf(ProcessViewModel* model);
    const Setup& setup() const { return m_setup; }

private:
    Setup m_setup;
};

// The heavy-process card's rows, kept by group: a new capture moves, inserts and removes rows by group, so every
// group that stays keeps its row (its bar, its hover) and only the rows whose figures changed are drawn again.
class OverviewGourmandsModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the page's")
public:
    enum Role { idRole = Qt::UserRole + 1, nameRole, barFractionRole, cpuTextRole, ramTextRole, canQuitRole };
    using KeyedListModel::KeyedListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void update(const std::vector<OverviewGourmands::Row>& rows);

private:
    QList<OverviewGourmands::Row> m_rows;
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
    Q_PROPERTY(QString quitTitle READ quitTitle NOTIFY quitTargetChanged)
    Q_PROPERTY(QString quitConfirmText READ quitConfirmText NOTIFY quitTargetChanged)
    Q_PROPERTY(double rowsHeight READ rowsHeight WRITE setRowsHeight NOTIFY groupsChanged)
    Q_PROPERTY(QList<OverviewGourmandRow> gourmands READ gourmands NOTIFY groupsChanged)
    Q_PROPERTY(OverviewGourmandsModel* gourmandsModel READ gourmandsModel CONSTANT)
    Q_PROPERTY(QList<OverviewStripCell> strip READ strip NOTIFY instrumentsChanged)
    Q_PROPERTY(QList<OverviewInstrumentCard> instruments READ instruments NOTIFY instrumentsChanged)
    Q_PROPERTY(int gridColumns READ gridColumns NOTIFY layoutChanged)
    // The verdict cards, as maps and lists the views read.
    Q_PROPERTY(QVariantMap verdictCards READ verdictCards NOTIFY instrumentsChanged)
    Q_PROPERTY(QString systemLine READ systemLine NOTIFY groupsChanged)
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
    QString quitTitle() const;
    QString quitConfirmText() const;
    // A row's "Fermer": the listed group of that id becomes the sheet's.
    Q_INVOKABLE void askQuit(const QString& groupId);
    // The sheet's confirming button: the group is handed to the model, which confirms at once, then the sheet
    // closes.
    Q_INVOKABLE void confirmQuitTarget();
    // "Tout voir →": the window switches to the process page.
    Q_INVOKABLE void openProcesses();

    double rowsHeight() const { return m_rowsHeight; }
    void setRowsHeight(double height);
    std::vector<OverviewGourmands::Row> rows() const;
    QList<OverviewGourmandRow> gourmands() const;
    QString systemLine() const;
    OverviewGourmandsModel* gourmandsModel() { return &m_gourmandsModel; }
    std::vector<OverviewInstruments::StripSeg> stripSegments() const;
    std::vector<OverviewInstruments::Dom> instrumentDoms() const;
    QList<OverviewStripCell> strip() const;
    QList<OverviewInstrumentCard> instruments() const;
    int gridColumns() const { return OverviewInstruments::gridColumns(tier(), m_pageWidth); }
    // Title, sub-line, ring, trend, chips, dimensions, the fault card's face and content, the day's line and the
    // assistant's message with its chips.
    QVariantMap verdictCards() const;
    // A chip of the assistant card: a question goes to the assistant; an empty one does nothing.
    Q_INVOKABLE void askAssistant(const QString& question);

signals:
    void hostChanged();
    void liveChanged();
    void settingsChanged();
    void layoutChanged();
    void clockChanged();
    void loadsChanged();
    void quitTargetChanged();
    void groupsChanged();
    void instrumentsChanged();

private:
    void bind();
    void metricsArrived();
    void scoreArrived();
    void loadAggregates(std::function<void()> then);
    void loadHistory1h();
    void tick();
    // The samples, scores and process lists that arrived since the last whole second, announced on it.
    void deliver();
    void refreshHistory();
    const Clock& clock() const;

    QPointer<OverviewLumenoHost> m_host;
    std::unique_ptr<QObject> m_bindings;  // the host's signals, dropped with the host
    double m_pageWidth = 1200;
    Date m_currentTime;
    SecondTick m_deliveryTick{systemClock()};  // runs only while a delivery waits
    bool m_stampWaits = false;
    bool m_liveWaits = false;
    bool m_groupsWait = false;
    std::optional<Date> m_lastSample;
    std::optional<Date> m_seenSampleTime;  // the sample last seen; the one there at appearance does not count
    std::optional<int> m_trendDelta;
    std::optional<DailyMetricAggregate> m_todayAgg;
    std::optional<double> m_diskRate;
    std::vector<SystemMetrics> m_history1h;
    bool m_aggsLoaded = false;
    bool m_appeared = false;
    std::optional<ProcessGroup> m_quitTarget;
    double m_rowsHeight = 0;
    OverviewGourmandsModel m_gourmandsModel;
};
