#pragma once
// What the overview page binds to: the presentation of the current instant, rebuilt from the agent client, the
// overview model and the storage engine's categories whenever one of the first two publishes and at each tick of
// the page clock; the rows' widths; the three card slices; the link labels; and the page's two loads. While the
// page is shown, a change of the overall state is announced to the screen reader, never the first state shown.
// Main thread.

#include "Accessibility/Announcer.h"
#include "Clock.h"
#include "Proc/SystemRoots.h"
#include "Overview/V5OverviewFrame.h"
#include "Overview/V5OverviewModel.h"
#include "Design/V5/State/V5ShellState.h"
#include "Design/V5/V5Icon.h"
#include "Storage/StorageScanEngine.h"
#include "XPC/AgentConnection.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QStringList>
#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Design/V5/Components/V5InstrumentLooks.h"
#include "Overview/V5OverviewCards.h"
#include "Overview/Views/V5OverviewProcessor.h"
#include "Overview/Views/V5OverviewStoryLooks.h"
#include "Design/V5/V5QmlValues.h"
#include "Desktop/SettingsPanes.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

class UiNotificationCenter;

struct V5OverviewModelForeign {
    Q_GADGET
    QML_FOREIGN(V5OverviewModel)
    QML_NAMED_ELEMENT(V5OverviewModel)
    QML_UNCREATABLE("owned by the store")
};
struct StorageScanEngineForeign {
    Q_GADGET
    QML_FOREIGN(StorageScanEngine)
    QML_NAMED_ELEMENT(StorageScanEngine)
    QML_UNCREATABLE("owned by the store")
};

// A reading as the page's blocks draw it.
class V5OverviewReadingValue {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewReading)
    Q_PROPERTY(bool isMeasured MEMBER isMeasured CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
public:
    bool isMeasured = false;
    QString value, unit, reason;
    QString text;  // the value, then one space and the unit when there is one
    static V5OverviewReadingValue of(const V5Reading& reading);
    friend bool operator==(const V5OverviewReadingValue&, const V5OverviewReadingValue&) = default;
};

// One indicator of the battery card as it draws.
class V5OverviewIndicatorValue {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewIndicator)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(V5OverviewReadingValue reading MEMBER reading CONSTANT)
    Q_PROPERTY(QString meaning MEMBER meaning CONSTANT)
    Q_PROPERTY(bool hasMeaning READ hasMeaning CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    QString title;
    V5OverviewReadingValue reading;
    QString meaning;  // empty: no meaning line
    QString accessibleName;
    bool hasMeaning() const { return !meaning.isEmpty(); }
    friend bool operator==(const V5OverviewIndicatorValue&, const V5OverviewIndicatorValue&) = default;
};

// The battery card as it draws, from the battery slice it was made for.
class V5OverviewBatteryCard {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewBatteryCard)
    Q_PROPERTY(QString verdict MEMBER verdict CONSTANT)
    Q_PROPERTY(V5OverviewReadingValue charge MEMBER charge CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(V5ToneValue tint MEMBER tint CONSTANT)
    Q_PROPERTY(QString gaugeLabel MEMBER gaugeLabel CONSTANT)
    Q_PROPERTY(QString gaugeValue MEMBER gaugeValue CONSTANT)
    Q_PROPERTY(QList<V5OverviewIndicatorValue> indicators MEMBER indicators CONSTANT)
    Q_PROPERTY(bool etroite MEMBER etroite CONSTANT)
    Q_PROPERTY(bool isAbsent MEMBER isAbsent CONSTANT)
    Q_PROPERTY(bool hasAdvice MEMBER hasAdvice CONSTANT)
    Q_PROPERTY(QString adviceHeadline MEMBER adviceHeadline CONSTANT)
    Q_PROPERTY(QString adviceDetail MEMBER adviceDetail CONSTANT)
    Q_PROPERTY(int adviceStatus MEMBER adviceStatus CONSTANT)
    Q_PROPERTY(V5ToneValue adviceAccent MEMBER adviceAccent CONSTANT)
    Q_PROPERTY(QString adviceButton MEMBER adviceButton CONSTANT)
public:
    QString verdict;  // empty: the header shows none
    V5OverviewReadingValue charge;
    double fraction = 0;  // NaN: the ring is drawn as not measured
    V5ToneValue tint;
    QString gaugeLabel, gaugeValue;
    QList<V5OverviewIndicatorValue> indicators;
    bool etroite = false;
    bool isAbsent = false;  // the machine has no battery: the card keeps its smallest height
    bool hasAdvice = false;
    QString adviceHeadline, adviceDetail;
    int adviceStatus = 0;
    V5ToneValue adviceAccent;
    QString adviceButton;
    static V5OverviewBatteryCard of(const TrancheBatterie& tranche);
};

// One row of the memory card's breakdown as it draws: the row's label and reading, and its gauge.
class V5OverviewMemoryRowValue {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewMemoryRow)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(V5OverviewReadingValue reading MEMBER reading CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(QString shareLabel MEMBER shareLabel CONSTANT)
public:
    QString label;
    V5OverviewReadingValue reading;
    double fraction = 0;  // NaN: not measured
    QString shareLabel;   // the gauge's spoken value
    friend bool operator==(const V5OverviewMemoryRowValue&, const V5OverviewMemoryRowValue&) = default;
};

// The memory card as it draws, from the presentation of the instant.
class V5OverviewMemoryFigures {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewMemoryFigures)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString verdict MEMBER verdict CONSTANT)
    Q_PROPERTY(V5OverviewReadingValue used MEMBER used CONSTANT)
    Q_PROPERTY(QString totalText MEMBER totalText CONSTANT)
    Q_PROPERTY(bool hasTotal READ hasTotal CONSTANT)
    Q_PROPERTY(QList<V5OverviewMemoryRowValue> rows MEMBER rows CONSTANT)
    Q_PROPERTY(V5ToneValue gaugeTint MEMBER gaugeTint CONSTANT)
    Q_PROPERTY(bool hasSwapNote MEMBER hasSwapNote CONSTANT)
    Q_PROPERTY(QString swapNoteLabel MEMBER swapNoteLabel CONSTANT)
    Q_PROPERTY(QString swapNoteText MEMBER swapNoteText CONSTANT)
public:
    QString title;
    QString verdict;  // empty: the header shows none
    V5OverviewReadingValue used;
    QString totalText;  // "/ 16 Go"; empty without a sample
    QList<V5OverviewMemoryRowValue> rows;
    V5ToneValue gaugeTint;
    bool hasSwapNote = false;
    QString swapNoteLabel, swapNoteText;
    bool hasTotal() const { return !totalText.isEmpty(); }
    // The row at `index`; an empty row outside the list (a row the view is about to remove).
    Q_INVOKABLE V5OverviewMemoryRowValue row(int index) const;
    static V5OverviewMemoryFigures of(const V5OverviewPresentation& p);
    friend bool operator==(const V5OverviewMemoryFigures&, const V5OverviewMemoryFigures&) = default;
};

// The thermal card as it draws, from the presentation of the instant.
class V5OverviewThermalFigures {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewThermalFigures)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString verdict MEMBER verdict CONSTANT)
    Q_PROPERTY(V5OverviewReadingValue temperature MEMBER temperature CONSTANT)
    Q_PROPERTY(V5OverviewReadingValue fan MEMBER fan CONSTANT)
    Q_PROPERTY(QString temperatureLabel MEMBER temperatureLabel CONSTANT)
    Q_PROPERTY(QString fanLabel MEMBER fanLabel CONSTANT)
    Q_PROPERTY(bool hasGauge MEMBER hasGauge CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(double threshold MEMBER threshold CONSTANT)
    Q_PROPERTY(V5ToneValue tint MEMBER tint CONSTANT)
    Q_PROPERTY(QString gaugeLabel MEMBER gaugeLabel CONSTANT)
    Q_PROPERTY(QString gaugeValue MEMBER gaugeValue CONSTANT)
    Q_PROPERTY(QStringList scale MEMBER scale CONSTANT)
public:
    QString title;
    QString verdict;  // empty: the header shows none
    V5OverviewReadingValue temperature, fan;
    // Each reading's caption: two readings that both say why they are not measured stay told apart.
    QString temperatureLabel, fanLabel;
    bool hasGauge = false;  // the gauge and its scale stand only over a measured temperature, never empty
    double fraction = 0;    // NaN: not measured
    double threshold = 0;
    V5ToneValue tint;
    QString gaugeLabel, gaugeValue;
    QStringList scale;
    static V5OverviewThermalFigures of(const V5OverviewPresentation& p);
    friend bool operator==(const V5OverviewThermalFigures&, const V5OverviewThermalFigures&) = default;
};

// The storage card as it draws, from the storage slice it was made for.
class V5OverviewStorageFigures {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewStorageFigures)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString verdict MEMBER verdict CONSTANT)
    Q_PROPERTY(V5OverviewReadingValue used MEMBER used CONSTANT)
    Q_PROPERTY(QString totalText MEMBER totalText CONSTANT)
    Q_PROPERTY(bool hasTotal READ hasTotal CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(double threshold MEMBER threshold CONSTANT)
    Q_PROPERTY(V5ToneValue tint MEMBER tint CONSTANT)
    Q_PROPERTY(QString gaugeLabel MEMBER gaugeLabel CONSTANT)
    Q_PROPERTY(QString gaugeValue MEMBER gaugeValue CONSTANT)
    Q_PROPERTY(QString freeLabel MEMBER freeLabel CONSTANT)
    Q_PROPERTY(V5OverviewReadingValue free MEMBER free CONSTANT)
    Q_PROPERTY(QString reclaimableLabel MEMBER reclaimableLabel CONSTANT)
    Q_PROPERTY(V5OverviewReadingValue reclaimable MEMBER reclaimable CONSTANT)
    Q_PROPERTY(bool hasReserved MEMBER hasReserved CONSTANT)
    Q_PROPERTY(QString reservedLabel MEMBER reservedLabel CONSTANT)
    Q_PROPERTY(V5OverviewReadingValue reserved MEMBER reserved CONSTANT)
public:
    QString title;
    QString verdict;  // empty: the header shows none
    V5OverviewReadingValue used;
    QString totalText;    // "occupés sur 494 Go"; empty without a sample
    double fraction = 0;  // NaN: the gauge is drawn as not measured
    double threshold = 0;
    V5ToneValue tint;
    QString gaugeLabel, gaugeValue;
    QString freeLabel;
    V5OverviewReadingValue free;
    QString reclaimableLabel;
    V5OverviewReadingValue reclaimable;
    // The file system's reserve: with the used and the free space it makes up the total.
    bool hasReserved = false;
    QString reservedLabel;
    V5OverviewReadingValue reserved;
    bool hasTotal() const { return !totalText.isEmpty(); }
    static V5OverviewStorageFigures of(const TrancheStockage& tranche);
};

// The processor chart's series as the chart draws it: its points (dates in seconds since the reference date) and the
// top of its value scale.
class V5OverviewCpuSeries {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewCpuSeries)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(double ceiling MEMBER ceiling CONSTANT)
public:
    QList<V5OverviewProcessor::CpuPoint> points;
    double ceiling = 100;
    int count() const { return int(points.size()); }
    friend bool operator==(const V5OverviewCpuSeries&, const V5OverviewCpuSeries&) = default;
};

// The hovered point of the processor chart, when there is one.
class V5OverviewCpuHover {
    Q_GADGET
    QML_VALUE_TYPE(v5OverviewCpuHover)
    Q_PROPERTY(bool isPresent MEMBER isPresent CONSTANT)
    Q_PROPERTY(double date MEMBER date CONSTANT)
    Q_PROPERTY(double value MEMBER value CONSTANT)
    Q_PROPERTY(QString readout MEMBER readout CONSTANT)
public:
    bool isPresent = false;
    double date = 0;  // seconds since the reference date
    double value = 0;
    QString readout;  // "14:05 · 37 %"
    friend bool operator==(const V5OverviewCpuHover&, const V5OverviewCpuHover&) = default;
};

class V5OverviewPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AgentConnection* connection READ connection WRITE setConnection NOTIFY sourcesChanged)
    Q_PROPERTY(V5OverviewModel* model READ model WRITE setModel NOTIFY sourcesChanged)
    Q_PROPERTY(StorageScanEngine* storage READ storage WRITE setStorage NOTIFY sourcesChanged)
    Q_PROPERTY(V5ShellState* shell READ shell WRITE setShell NOTIFY sourcesChanged)
    Q_PROPERTY(bool canOpenBatterySettings READ canOpenBatterySettings NOTIFY sourcesChanged)
    Q_PROPERTY(double available READ available WRITE setAvailable NOTIFY layoutChanged)
    Q_PROPERTY(QList<qreal> cellWidths READ cellWidths NOTIFY layoutChanged)
    Q_PROPERTY(bool batteryIsNarrow READ batteryIsNarrow NOTIFY layoutChanged)
    Q_PROPERTY(bool showsBattery READ showsBattery NOTIFY layoutChanged)
    Q_PROPERTY(QList<int> firstRowSpans READ firstRowSpans NOTIFY layoutChanged)
    Q_PROPERTY(QString state READ stateName NOTIFY presentationChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY presentationChanged)
    Q_PROPERTY(QString freshness READ freshness NOTIFY presentationChanged)
    Q_PROPERTY(QString pageContext READ pageContext NOTIFY presentationChanged)
    Q_PROPERTY(bool hasPageContext READ hasPageContext NOTIFY presentationChanged)
    Q_PROPERTY(QString processorLabel READ processorLabel CONSTANT)
    Q_PROPERTY(QString thermalLabel READ thermalLabel NOTIFY presentationChanged)
    Q_PROPERTY(QString storageLabel READ storageLabel NOTIFY presentationChanged)
    Q_PROPERTY(QString episodeLabel READ episodeLabel NOTIFY presentationChanged)
    Q_PROPERTY(QString thermalVerdict READ thermalVerdict NOTIFY presentationChanged)
    Q_PROPERTY(QString storageVerdict READ storageVerdict NOTIFY presentationChanged)
    Q_PROPERTY(QString memoryVerdict READ memoryVerdict NOTIFY presentationChanged)
    Q_PROPERTY(QVariant trancheBatterie READ trancheBatterie NOTIFY slicesChanged)
    Q_PROPERTY(QVariant trancheStockage READ trancheStockage NOTIFY slicesChanged)
    Q_PROPERTY(QVariant trancheAssistant READ trancheAssistant NOTIFY slicesChanged)
    Q_PROPERTY(V5OverviewReadingValue scoreReading READ scoreReading NOTIFY presentationChanged)
    Q_PROPERTY(V5OverviewReadingValue memoryUsed READ memoryUsed NOTIFY presentationChanged)
    Q_PROPERTY(V5OverviewReadingValue temperature READ temperature NOTIFY presentationChanged)
    Q_PROPERTY(V5OverviewReadingValue batteryCharge READ batteryCharge NOTIFY presentationChanged)
    Q_PROPERTY(V5OverviewReadingValue diskFree READ diskFree NOTIFY presentationChanged)
    Q_PROPERTY(V5OverviewReadingValue storageReclaimable READ storageReclaimable NOTIFY presentationChanged)
    Q_PROPERTY(V5OverviewMemoryFigures memoryCard READ memoryCard NOTIFY presentationChanged)
    Q_PROPERTY(V5OverviewThermalFigures thermalCard READ thermalCard NOTIFY presentationChanged)
    // The signature card.
    Q_PROPERTY(int signatureStatus READ signatureStatus NOTIFY presentationChanged)
    Q_PROPERTY(QString signatureBadge READ signatureBadge NOTIFY presentationChanged)
    Q_PROPERTY(QString signatureHeadline READ signatureHeadline NOTIFY presentationChanged)
    Q_PROPERTY(bool hasVerdictAction READ hasVerdictAction NOTIFY presentationChanged)
    Q_PROPERTY(QString verdictActionLabel READ verdictActionLabel NOTIFY presentationChanged)
    Q_PROPERTY(QString verdictActionDestination READ verdictActionDestination NOTIFY presentationChanged)
    Q_PROPERTY(V5ReadingValue consoleReading READ consoleReading NOTIFY presentationChanged)
    Q_PROPERTY(V5ToneValue verdictAccent READ verdictAccent CONSTANT)
    Q_PROPERTY(int signatureSurface READ signatureSurface CONSTANT)
    Q_PROPERTY(double consoleFraction READ consoleFraction NOTIFY presentationChanged)
    Q_PROPERTY(QString consoleTitle READ consoleTitle NOTIFY presentationChanged)
    Q_PROPERTY(QString consoleDetail READ consoleDetail NOTIFY presentationChanged)
    Q_PROPERTY(QString consoleCoverage READ consoleCoverage NOTIFY presentationChanged)
    Q_PROPERTY(double stageWidth READ stageWidth WRITE setStageWidth NOTIFY stageChanged)
    Q_PROPERTY(bool stageIsWide READ stageIsWide NOTIFY stageChanged)
    Q_PROPERTY(double stageConsoleWidth READ stageConsoleWidth NOTIFY stageChanged)
    Q_PROPERTY(bool stageConsoleIsCompact READ stageConsoleIsCompact NOTIFY stageChanged)
    // The processor card: the latest sample and the model's hour of history, not the presentation.
    Q_PROPERTY(QString cpuVerdict READ cpuVerdict NOTIFY processorChanged)
    Q_PROPERTY(V5OverviewReadingValue cpuReading READ cpuReading NOTIFY processorChanged)
    Q_PROPERTY(bool hasCpuAverage READ hasCpuAverage NOTIFY processorChanged)
    Q_PROPERTY(QString cpuAverageText READ cpuAverageText NOTIFY processorChanged)
    Q_PROPERTY(int cpuChartForm READ cpuChartForm NOTIFY processorChanged)
    Q_PROPERTY(V5OverviewCpuSeries cpuSeries READ cpuSeries NOTIFY processorChanged)
    Q_PROPERTY(V5OverviewCpuHover pointSurvole READ pointSurvoleValue NOTIFY processorChanged)
    Q_PROPERTY(V5ToneValue cpuTone READ cpuTone CONSTANT)
    Q_PROPERTY(V5ToneValue cpuLoadingTint READ cpuLoadingTint CONSTANT)
    Q_PROPERTY(QString cpuEmptyTitle READ cpuEmptyTitle CONSTANT)
    Q_PROPERTY(QString cpuEmptyMessage READ cpuEmptyMessage CONSTANT)
    Q_PROPERTY(QString cpuLoadingText READ cpuLoadingText CONSTANT)
    Q_PROPERTY(QString cpuChartLabel READ cpuChartLabel CONSTANT)
    // The episode card follows the model at every redraw; the assistant card reads only whether there is an episode.
    Q_PROPERTY(V5OverviewEpisodeLook episodeCard READ episodeCard NOTIFY episodeCardChanged)
    Q_PROPERTY(bool hasEpisode READ hasEpisode NOTIFY hasEpisodeChanged)

public:
    // The processor chart block's three forms.
    enum CpuChartForm { Chart, Empty, Loading };
    Q_ENUM(CpuChartForm)

    explicit V5OverviewPage(QObject* parent = nullptr);
    ~V5OverviewPage() override;

    // Tests hand a manual clock and a recording announcer; by default the system clock and the desktop's
    // announcer. Both must outlive the page. Set before the page is shown.
    void setClock(const Clock& clock);
    void setAnnouncer(Announcer& announcer);
    // Where the page reads whether this machine has a battery at all; this system's by default.
    void setSystemRoots(const SystemRoots& roots);

    AgentConnection* connection() const { return m_connection; }
    void setConnection(AgentConnection* connection);
    V5OverviewModel* model() const { return m_model; }
    void setModel(V5OverviewModel* model);
    StorageScanEngine* storage() const { return m_storage; }
    void setStorage(StorageScanEngine* storage);
    V5ShellState* shell() const { return m_shell; }
    void setShell(V5ShellState* shell);

    double available() const { return m_available; }
    void setAvailable(double available);
    const V5OverviewFrame::Layout& layout() const { return m_layout; }
    QList<qreal> cellWidths() const;
    bool batteryIsNarrow() const { return m_layout.batteryIsNarrow; }
    bool showsBattery() const { return m_layout.showsBattery; }
    // The spans of the cards the first row shows: the signature card alone on a machine without a battery.
    QList<int> firstRowSpans() const;

    const V5OverviewPresentation& presentation() const { return m_p; }
    QString stateName() const { return toString(m_p.state()); }
    QString detail() const { return m_p.detail(); }
    QString freshness() const { return m_p.freshness(); }
    QString pageContext() const { return m_p.pageContextOrEmpty(); }
    bool hasPageContext() const { return m_p.hasPageContext(); }
    QString processorLabel() const { return V5OverviewFrame::processorLinkLabel(); }
    QString thermalLabel() const;
    QString storageLabel() const;
    QString episodeLabel() const;
    QString thermalVerdict() const;
    QString storageVerdict() const;
    QString memoryVerdict() const;
    QVariant trancheBatterie() const;
    QVariant trancheStockage() const;
    QVariant trancheAssistant() const;
    V5OverviewReadingValue scoreReading() const { return V5OverviewReadingValue::of(m_p.scoreReading()); }
    V5OverviewReadingValue memoryUsed() const { return V5OverviewReadingValue::of(m_p.memoryUsed()); }
    V5OverviewReadingValue temperature() const { return V5OverviewReadingValue::of(m_p.temperature()); }
    V5OverviewReadingValue batteryCharge() const { return V5OverviewReadingValue::of(m_p.batteryCharge()); }
    V5OverviewReadingValue diskFree() const
    {
        return V5OverviewReadingValue::of(V5OverviewFrame::diskFreeReading(m_p));
    }
    V5OverviewReadingValue storageReclaimable() const { return V5OverviewReadingValue::of(m_p.storageReclaimable()); }
    V5OverviewMemoryFigures memoryCard() const { return V5OverviewMemoryFigures::of(m_p); }
    V5OverviewThermalFigures thermalCard() const { return V5OverviewThermalFigures::of(m_p); }

    V5OverviewCards::Signature signature() const { return V5OverviewCards::signatureStatus(m_p.state()); }
    int signatureStatus() const { return int(signature().status); }
    QString signatureBadge() const { return signature().badge; }
    QString signatureHeadline() const { return signature().headline; }
    bool hasVerdictAction() const { return m_p.verdictAction().has_value(); }
    QString verdictActionLabel() const;
    QString verdictActionDestination() const;
    V5ScoreConsole console() const { return V5OverviewCards::scoreConsole(m_p, m_stage.consoleIsCompact); }
    V5ReadingValue consoleReading() const { return {m_p.scoreReading()}; }
    V5ToneValue verdictAccent() const { return {tone(V5Status::warning)}; }
    int signatureSurface() const { return int(V5Surface::healthFold); }
    double consoleFraction() const;  // NaN without a score
    QString consoleTitle() const { return m_p.consoleTitle(); }
    QString consoleDetail() const { return m_p.consoleDetail(); }
    QString consoleCoverage() const { return console().coverage; }
    // The stage's measured width, written back by the view; starts at 560.
    double stageWidth() const { return m_stageWidth; }
    void setStageWidth(double width);
    const V5OverviewCards::Stage& stage() const { return m_stage; }
    bool stageIsWide() const { return m_stage.isWide; }
    double stageConsoleWidth() const { return m_stage.consoleWidth; }
    bool stageConsoleIsCompact() const { return m_stage.consoleIsCompact; }

    QString cpuVerdict() const;
    V5OverviewReadingValue cpuReading() const;
    bool hasCpuAverage() const;
    QString cpuAverageText() const;
    int cpuChartForm() const;
    V5OverviewCpuSeries cpuSeries() const;  // computed again at each read, never cached
    std::optional<Date> survolCPU() const { return m_survolCPU; }
    std::optional<V5OverviewProcessor::CpuPoint> pointSurvole() const;
    V5OverviewCpuHover pointSurvoleValue() const;
    V5ToneValue cpuTone() const { return {tone(V5Status::info)}; }
    V5ToneValue cpuLoadingTint() const { return {tone(V5Status::warning)}; }
    QString cpuEmptyTitle() const;
    QString cpuEmptyMessage() const;
    QString cpuLoadingText() const;
    QString cpuChartLabel() const;
    // The chart's hover tracker: the instant under the pointer, or NaN once the pointer is off the plot.
    Q_INVOKABLE void setSurvolCPU(double secondsSinceReference);

    const V5OverviewEpisodeLook& episodeCard() const { return m_episodeCard; }
    bool hasEpisode() const { return m_hasEpisode; }
    // The assistant card's button: posts the question to the in-process centre for the window to answer and to
    // open its assistant; the page opens nothing itself.
    Q_INVOKABLE void ask(const QString& question);
    // Tests hand a centre of their own; it must outlive the page. By default the application's.
    void setNotifications(UiNotificationCenter* center) { m_notifications = center; }

    // "Ouvre " and the page title of the destination named by its raw value.
    Q_INVOKABLE QString hint(const QString& destination) const;
    // A card link was activated: the shell shows that destination.
    Q_INVOKABLE void go(const QString& destination);
    // The battery advice's button: the desktop's power settings when it has them, else nothing. The page is left
    // as it is.
    Q_INVOKABLE void openBatterySettings();
    // Whether this desktop has power settings: the button is hidden where it has none.
    bool canOpenBatterySettings() const { return m_panes->available(SettingsPanes::batteryAddress()); }
    // Tests hand an opener over a fixture tree with a recording launcher; it must outlive the page.
    void setSettingsPanes(const SettingsPanes& panes)
    {
        m_panes = &panes;
        emit sourcesChanged();
    }

    // The page came on screen: the first load task, the task keyed on the sample, and the state it shows now,
    // which is not announced.
    Q_INVOKABLE void appear();
    // The page left the screen: loads under way are not followed up and nothing more is announced.
    Q_INVOKABLE void disappear();
    // The page clock: `now` moves to the clock's time and the presentation is built again.
    Q_INVOKABLE void tick();

signals:
    void sourcesChanged();
    void layoutChanged();
    void presentationChanged();
    void slicesChanged();
    void stageChanged();
    void processorChanged();
    void episodeCardChanged();
    void hasEpisodeChanged();

private:
    void rebuild();
    void refreshEpisode();
    void sampleChanged();
    void scoreChanged();
    void runKeyedTask();
    void startLoads(bool keyed);  // keyed: dropped by a newer run of the task keyed on the sample
    void disconnectSources();
    void connectSources();

    const Clock* m_clock;
    Announcer* m_announcer;
    SettingsPanes m_ownPanes;
    const SettingsPanes* m_panes = &m_ownPanes;
    std::unique_ptr<Announcer> m_ownAnnouncer;
    QPointer<AgentConnection> m_connection;
    QPointer<V5OverviewModel> m_model;
    QPointer<StorageScanEngine> m_storage;
    QPointer<V5ShellState> m_shell;
    QList<QMetaObject::Connection> m_links;

    Date m_now;
    bool m_hasNoBattery = false;  // read once: a machine does not gain or lose its battery while the page shows
    std::optional<ThermalSensors::SensorPresence> m_sensors;  // read once, as the battery
    double m_available = 0;
    V5OverviewFrame::Layout m_layout;
    double m_stageWidth = V5OverviewCards::kStageWideFrom;
    V5OverviewCards::Stage m_stage = V5OverviewCards::stage(V5OverviewCards::kStageWideFrom);
    V5OverviewPresentation m_p;
    TrancheBatterie m_batterie;
    TrancheStockage m_stockage;
    TrancheAssistant m_assistant;
    V5OverviewFrame::Announcements m_announcements;
    bool m_isShown = false;
    std::optional<Date> m_survolCPU;
    std::optional<std::optional<Date>> m_key;  // the sample timestamp the keyed task last ran for
    quint64 m_keyedRun = 0;                    // a newer run of the keyed task drops the older one's follow-up
    V5OverviewEpisodeLook m_episodeCard;
    bool m_hasEpisode = false;
    UiNotificationCenter* m_notifications = nullptr;
};

// Fonts, spacings and entrance delays of the overview's blocks.
class V5OverviewLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QFont labelFont READ labelFont CONSTANT)
    Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
    Q_PROPERTY(QFont captionFont READ captionFont CONSTANT)
    Q_PROPERTY(QFont valueFont READ valueFont CONSTANT)
    Q_PROPERTY(QFont strongValueFont READ strongValueFont CONSTANT)
    Q_PROPERTY(double rowSpacing READ rowSpacing CONSTANT)
    Q_PROPERTY(double cardMinHeight READ cardMinHeight CONSTANT)
    Q_PROPERTY(int batteryIcon READ batteryIcon CONSTANT)
    Q_PROPERTY(int processorIcon READ processorIcon CONSTANT)
    Q_PROPERTY(int memoryIcon READ memoryIcon CONSTANT)
    Q_PROPERTY(int temperatureIcon READ temperatureIcon CONSTANT)
    Q_PROPERTY(int diskIcon READ diskIcon CONSTANT)
    Q_PROPERTY(int progressIcon READ progressIcon CONSTANT)
    Q_PROPERTY(QFont indicatorValueFont READ indicatorValueFont CONSTANT)
    Q_PROPERTY(int indicatorValueMinimumPixelSize READ indicatorValueMinimumPixelSize CONSTANT)
    Q_PROPERTY(int calloutMinimumPixelSize READ calloutMinimumPixelSize CONSTANT)
    Q_PROPERTY(QFont meaningFont READ meaningFont CONSTANT)
    Q_PROPERTY(QFont adviceHeadlineFont READ adviceHeadlineFont CONSTANT)
public:
    int batteryIcon() const { return int(V5Icon::measureBattery); }
    int processorIcon() const { return int(V5Icon::measureCPU); }
    int memoryIcon() const { return int(V5Icon::measureMemory); }
    int temperatureIcon() const { return int(V5Icon::measureTemperature); }
    int diskIcon() const { return int(V5Icon::measureDisk); }
    int progressIcon() const { return int(V5Icon::statusProgress); }
    QFont titleFont() const;
    QFont labelFont() const;
    QFont calloutFont() const;
    QFont captionFont() const;  // the label face, upper case, tracked 1.1
    QFont valueFont() const;
    QFont strongValueFont() const;
    double rowSpacing() const { return V5OverviewFrame::kRowSpacing; }
    double cardMinHeight() const { return 190; }
    QFont indicatorValueFont() const;  // 24, semibold, tabular digits
    // An indicator's line may shrink to 65 % of its size to fit.
    int indicatorValueMinimumPixelSize() const;
    int calloutMinimumPixelSize() const;
    QFont meaningFont() const;  // the label face at regular weight
    QFont adviceHeadlineFont() const;
    Q_INVOKABLE int entranceDelay(int rank) const;
    // The battery card for the slice a card holder was given (a TrancheBatterie); an empty card for anything else.
    Q_INVOKABLE V5OverviewBatteryCard batteryCard(const QVariant& tranche) const;
    // The storage card for the slice a card holder was given (a TrancheStockage); an empty card for anything else.
    Q_INVOKABLE V5OverviewStorageFigures storageCard(const QVariant& tranche) const;
};
