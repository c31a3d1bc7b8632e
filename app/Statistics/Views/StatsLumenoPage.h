#pragma once
// The first-generation statistics page. The host carries what the window provides (the store's statistics model,
// the agent client, the settings and the clock); the page object is the page's own state, made anew at each
// showing: its width and tier, the period's days, the selected day and its summary, last night's summary, and the
// fetches the agent's answers drive (the page keeps no timer of its own: the client's connection and score, published
// at each refresh, start what is still missing). The reading mode lives in the settings under "orvanel.expertMode",
// shared with the other pages. Main thread only.

#include "Clock.h"
#include "Defaults/Defaults.h"
#include "ForensicSummary.h"
#include "Statistics/StatisticsViewModel.h"
#include "Statistics/Views/StatsLumenoDays.h"
#include "Statistics/Views/StatsLumenoEssential.h"
#include "Statistics/Views/StatsLumenoRhythm.h"
#include "Statistics/Views/StatsLumenoRules.h"
#include "TransferRecords.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class AgentConnection;
class UiNotificationCenter;

class StatsLumenoHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window content")
public:
    using SummaryFetch = std::function<void(ForensicWindow window, QObject* context,
                                            std::function<void(std::optional<ForensicSummary>)> done)>;
    struct Setup {
        StatisticsViewModel* model = nullptr;   // required: the store's statistics model
        Defaults* defaults = nullptr;           // required
        AgentConnection* connection = nullptr;  // absent: the page never sees the agent
        const Clock* clock = &systemClock();
        UiNotificationCenter* notifications = nullptr;  // where a top application asks for the process page
        // Asks the agent for a window's summary; absent: the client's own request (none without a client).
        SummaryFetch fetchSummary;
    };
    explicit StatsLumenoHost(Setup setup, QObject* parent = nullptr) : QObject(parent), m_setup(std::move(setup)) {}
    const Setup& setup() const { return m_setup; }
    void fetchSummary(ForensicWindow window, QObject* context,
                      std::function<void(std::optional<ForensicSummary>)> done) const;

private:
    Setup m_setup;
};

class StatsLumenoContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StatsLumenoHost* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(double pageW READ pageW WRITE setPageW NOTIFY layoutChanged)
    Q_PROPERTY(int tier READ tierValue NOTIFY layoutChanged)  // 0 wide, 1 medium, 2 compact
    Q_PROPERTY(bool expertMode READ expertMode WRITE setExpertMode NOTIFY expertModeChanged)
    Q_PROPERTY(bool daemonReady READ daemonReady NOTIFY daemonReadyChanged)
    Q_PROPERTY(bool showsWaiting READ showsWaiting NOTIFY waitingChanged)
    Q_PROPERTY(int periodIndex READ periodIndex NOTIFY daysChanged)
    Q_PROPERTY(int dayCount READ dayCountValue NOTIFY daysChanged)
    Q_PROPERTY(QString historyLine READ historyLine NOTIFY daysChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY footerChanged)
    Q_PROPERTY(QString footerBarText READ footerBarText NOTIFY footerChanged)
    Q_PROPERTY(QString measuresText READ measuresText NOTIFY daysChanged)
    Q_PROPERTY(bool hasAbsence READ hasAbsence NOTIFY absenceChanged)
    Q_PROPERTY(bool absenceFailed READ absenceFailed NOTIFY absenceChanged)
    Q_PROPERTY(bool absenceInFlight READ absenceInFlight NOTIFY absenceChanged)
    Q_PROPERTY(QString absenceLabel READ absenceLabel NOTIFY absenceChanged)
    Q_PROPERTY(QString absenceStory READ absenceStory NOTIFY absenceChanged)
    Q_PROPERTY(QStringList absenceChips READ absenceChips NOTIFY absenceChanged)
    Q_PROPERTY(bool hasSelDay READ hasSelDay NOTIFY selDayChanged)
    Q_PROPERTY(bool dayLoading READ dayLoading NOTIFY daySummaryChanged)
    Q_PROPERTY(double ringSize READ ringSize NOTIFY layoutChanged)
    Q_PROPERTY(double ringStroke READ ringStroke NOTIFY layoutChanged)
    Q_PROPERTY(int periodScore READ periodScore NOTIFY daysChanged)
    Q_PROPERTY(QString ringColor READ ringColor NOTIFY daysChanged)
    Q_PROPERTY(QString scoreHeader READ scoreHeader NOTIFY daysChanged)
    Q_PROPERTY(QVariantMap scoreDelta READ scoreDelta NOTIFY daysChanged)
    Q_PROPERTY(QVariantList landmarks READ landmarks NOTIFY daysChanged)
    Q_PROPERTY(QVariantMap coverage READ coverage NOTIFY daysChanged)
    Q_PROPERTY(QVariantList voiceRuns READ voiceRuns NOTIFY heroChanged)
    Q_PROPERTY(bool showsWorstDayChip READ showsWorstDayChip NOTIFY daysChanged)
    Q_PROPERTY(QVariantList kpiCards READ kpiCards NOTIFY heroChanged)
    Q_PROPERTY(QVariantList rhythmColumns READ rhythmColumns NOTIFY rhythmChanged)
    Q_PROPERTY(QVariantList rhythmPlaceholders READ rhythmPlaceholders NOTIFY rhythmChanged)
    Q_PROPERTY(int rhythmSlots READ rhythmSlots NOTIFY rhythmChanged)
    Q_PROPERTY(double rhythmSlot READ rhythmSlot NOTIFY rhythmChanged)
    Q_PROPERTY(double rhythmBar READ rhythmBar NOTIFY rhythmChanged)
    Q_PROPERTY(double rhythmSpacing READ rhythmSpacing NOTIFY rhythmChanged)
    Q_PROPERTY(bool hasPreviousPeriod READ hasPreviousPeriod NOTIFY rhythmChanged)
    Q_PROPERTY(QVariantMap regimesCard READ regimesCard NOTIFY essentialChanged)
    Q_PROPERTY(QVariantList topRows READ topRows NOTIFY essentialChanged)
    Q_PROPERTY(QVariantList notableRows READ notableRows NOTIFY essentialChanged)
    Q_PROPERTY(bool stacksEssentialBlocks READ stacksEssentialBlocks NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList dayRows READ dayRows NOTIFY completeChanged)
    Q_PROPERTY(double sheetWidth READ sheetWidth NOTIFY layoutChanged)
    Q_PROPERTY(QVariantMap daySheet READ daySheet NOTIFY completeChanged)
public:
    static constexpr const char* kExpertModeKey = "orvanel.expertMode";
    static constexpr const char* kHistoryRangeKey = "orvanel.historyRange";
    static constexpr int kTopAttempts = 5;
    static constexpr std::chrono::milliseconds kTopWait{5000};
    static constexpr int kAbsenceAttempts = 4;
    static constexpr std::chrono::milliseconds kAbsenceWait{2000};
    static constexpr std::chrono::milliseconds kDayRetryWait{1500};

    explicit StatsLumenoContent(QObject* parent = nullptr);

    StatsLumenoHost* host() const { return m_host; }
    void setHost(StatsLumenoHost* host);

    // The page came on screen: the model rereads its domains, the client's state is read and followed.
    Q_INVOKABLE void appear();
    // The page left the screen: the client is no longer followed.
    Q_INVOKABLE void disappear();
    // The header's choices.
    Q_INVOKABLE void choosePeriod(int index) { setPeriod(StatsLumenoRules::periodOfIndex(index)); }
    Q_INVOKABLE void chooseMode(int index) { setExpertMode(index == 1); }

    double pageW() const { return m_pageW; }
    void setPageW(double width);
    StatsLumenoRules::Tier tier() const { return StatsLumenoRules::tier(m_pageW); }
    int tierValue() const { return int(tier()); }
    bool expertMode() const;
    void setExpertMode(bool on);
    bool daemonReady() const { return m_daemonReady; }
    bool showsWaiting() const;

    std::vector<DailyMetricAggregate> days() const;
    std::vector<DailyMetricAggregate> previousDays() const;
    std::optional<DailyMetricAggregate> worstAgg() const { return StatsLumenoRules::worst(days()); }
    std::optional<DailyMetricAggregate> bestAgg() const { return StatsLumenoRules::best(days()); }
    std::int64_t retentionDays() const;
    QString measureCount() const { return StatsLumenoRules::measureCount(days()); }
    int periodIndex() const;
    int dayCountValue() const { return int(days().size()); }
    QString historyLine() const;
    QString footerText() const;
    QString footerBarText() const;
    QString measuresText() const;

    // A new period: the selection goes, then the model loads it. Nothing when it is the period shown.
    void setPeriod(int days);
    // Starts what the page still lacks: the history, a series of top-process attempts, last night's summary.
    void kickFetches();
    // Last night's summary, up to four attempts 2 s apart; nothing while one is loaded or running.
    void fetchAbsence();
    const std::optional<ForensicSummary>& absence() const { return m_absence; }
    bool hasAbsence() const { return m_absence.has_value(); }
    bool absenceFailed() const { return m_absenceFailed; }
    bool absenceInFlight() const { return m_absenceInFlight; }
    bool topRetryStarted() const { return m_topRetryStarted; }
    QString absenceLabel() const;
    QString absenceStory() const;
    QStringList absenceChips() const;

    const std::optional<Date>& selDay() const { return m_selDay; }
    bool hasSelDay() const { return m_selDay.has_value(); }
    // A change fetches that day's summary.
    void setSelDay(std::optional<Date> day);
    // The summary of the local calendar day holding `day`; a later call drops an earlier one's answer.
    void fetchDaySummary(std::optional<Date> day);
    const std::optional<ForensicSummary>& daySummary() const { return m_daySummary; }
    bool dayLoading() const { return m_dayLoading; }

    // The hero row.
    double ringSize() const;
    double ringStroke() const;
    int periodScore() const;
    QString ringColor() const;
    QString scoreHeader() const;
    QVariantMap scoreDelta() const;
    QVariantList landmarks() const;
    QVariantMap coverage() const;
    QString voiceMessage() const;
    QVariantList voiceRuns() const;
    bool showsWorstDayChip() const;
    QVariantList kpiCards() const;
    // The summary's chip: the complete reading, on the worst day.
    Q_INVOKABLE void showWorstDay();

    // The rhythm strip: one entry per measured day of the period (day, slot, score, color, fraction, hasGhost,
    // ghostFraction, label, tooltip, hoverText, outlined), the sizes by period, and the hover label's centre over a
    // column.
    QVariantList rhythmColumns() const;
    // The days of the period without a measure, each in its own slot (slot, label), and how many slots in all.
    QVariantList rhythmPlaceholders() const;
    int rhythmSlots() const;
    double rhythmSlot() const;
    double rhythmBar() const;
    double rhythmSpacing() const;
    bool hasPreviousPeriod() const { return !previousDays().empty(); }
    Q_INVOKABLE double rhythmHoverX(int index, double stripWidth) const;
    Q_INVOKABLE double rhythmHoverY(int index, double area) const;
    // The essential reading: the regimes card (building, calm, work, hot, lines of label, color, figures), the
    // first five top applications (name, fraction, load, memory), the first four notable moments (text, good,
    // glyph), the cards' arrangement, and a top application's way to the process page.
    QVariantMap regimesCard() const;
    QVariantList topRows() const;
    QVariantList notableRows() const;
    bool stacksEssentialBlocks() const { return StatsLumenoEssential::stacksEssentialBlocks(tier()); }
    Q_INVOKABLE double regimesWidth(double available) const
    {
        return StatsLumenoEssential::regimesWidth(tier(), available);
    }
    Q_INVOKABLE double topBarWidth(double fraction, double track) const
    {
        return StatsLumenoEssential::barWidth(fraction, track);
    }
    Q_INVOKABLE void openProcesses();
    // The complete reading: the table's rows newest first (day, dayText, dayColor, barColor, fraction, cpuAvg,
    // cpuMax, ram, crashes, selected), the sheet's width beside it, and the sheet of the day shown (has; title,
    // subtitle, journee, processCase, processes, processText, stability, reading), lines as label and value.
    QVariantList dayRows() const;
    double sheetWidth() const { return StatsLumenoDays::sheetWidth(tier()); }
    QVariantMap daySheet() const;
    int crashCount(Date day) const;
    Q_INVOKABLE double scoreBarArea(double cellWidth) const { return StatsLumenoDays::scoreBarArea(cellWidth); }
    Q_INVOKABLE double scoreBarWidth(double area, double fraction) const
    {
        return StatsLumenoDays::scoreBarWidth(area, fraction);
    }
    // The complete reading came on screen: without a selection, the most recent day is chosen.
    Q_INVOKABLE void completeShown();
    // A day picked on the page, as the seconds of its date.
    Q_INVOKABLE void selectDay(double day) { setSelDay(Date(day)); }

signals:
    void hostChanged();
    void layoutChanged();
    void expertModeChanged();
    void daemonReadyChanged();
    void waitingChanged();
    void daysChanged();
    void footerChanged();
    void absenceChanged();
    void selDayChanged();
    void daySummaryChanged();
    void heroChanged();
    void rhythmChanged();
    void essentialChanged();
    void completeChanged();
    // The period changed from the header: the view eases its sections in.
    void periodChosen();

private:
    void bind();
    int selectedDays() const { return model() ? model()->selectedDays() : 30; }
    std::vector<StatsLumenoRhythm::Column> rhythm() const;
    StatsLumenoRhythm::Placement rhythmPlaces() const;
    StatisticsViewModel* model() const { return m_host ? m_host->setup().model : nullptr; }
    const Clock& clock() const { return m_host ? *m_host->setup().clock : systemClock(); }
    void agentSeen();
    void topAttempt(int attempt);
    void absenceAttempt(int attempt, ForensicWindow window);
    void applyDaySummary(std::uint64_t fetch, Date day, const std::optional<ForensicSummary>& summary);

    QPointer<StatsLumenoHost> m_host;
    QList<QMetaObject::Connection> m_connections;
    QList<QMetaObject::Connection> m_agentConnections;
    double m_pageW = 1200;
    bool m_daemonReady = false;
    bool m_topRetryStarted = false;
    std::optional<ForensicSummary> m_absence;
    std::optional<ForensicWindow> m_absenceWindow;  // the night asked for
    bool m_absenceFailed = false;
    bool m_absenceInFlight = false;
    std::optional<Date> m_selDay;
    std::optional<ForensicSummary> m_daySummary;
    bool m_dayLoading = false;
    std::uint64_t m_dayFetch = 0;  // the running day fetch; a new one drops the earlier answers
};
