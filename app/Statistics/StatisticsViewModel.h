#pragma once
// The machine's history as the agent keeps it, one aggregate per local day, split into the chosen period
// (`selectedDays` days ending today) and the period of the same length before it; the notable days of the chosen
// period; the indicators the statistics pages show, each a French text ready to display; the programs that weighed
// most over the period; and two facts read from this machine itself: stability from crash reports and the capacity
// of the start-up volume. Nothing is persisted; every value is rebuilt by the next load.
//
// Lives on the main thread, like the agent client it reads through. Waits between attempts run on the clock's
// timers, never as a blocking sleep; report folders and the volume are read on a pool thread.
//
// Days of both periods are keyed by their local calendar date (dayNumber()), so that a day of 23 or 25 hours
// keeps its own key; the pages look days up through the same function.
//
// Load of the aggregates, one at a time (a load asked for while one runs is dropped):
//   load --connected, or 120 waits of 0.5 s--> attempt 1..8 --some aggregates--> finish
//   attempt k --empty answer--> 0.5 s --> attempt k+1;  attempt 8 --empty--> 0.5 s --> finish with nothing

#include "Date.h"
#include "Stability/CrashReportReader.h"
#include "System/HostFacts.h"
#include "TransferRecords.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class AgentConnection;
class Clock;

class StatisticsViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool hasHistory READ hasHistory NOTIFY hasHistoryChanged)
    Q_PROPERTY(int selectedDays READ selectedDays NOTIFY selectedDaysChanged)
    Q_PROPERTY(qint64 diskFreeBytes READ diskFreeBytes NOTIFY diskFreeBytesChanged)
    Q_PROPERTY(qint64 diskTotalBytes READ diskTotalBytes NOTIFY diskTotalBytesChanged)
    Q_PROPERTY(bool topProcessesUnreadable READ topProcessesUnreadable NOTIFY topProcessesChanged)
public:
    using DayMap = std::map<std::int64_t, DailyMetricAggregate>;

    struct NotableEvent {
        enum class Kind { critical, warning, ok, info };
        QUuid id;
        Date day;  // the aggregate's own day
        Kind kind = Kind::info;
        QString text;
        friend bool operator==(const NotableEvent&, const NotableEvent&) = default;
    };

    enum class DeltaTrend { up, down, flat };  // up: better, down: worse, whatever the number's direction

    struct KPIDelta {
        QString text;  // the signed change, as shown
        DeltaTrend trend = DeltaTrend::flat;
        QString was;  // the previous value, as shown
        friend bool operator==(const KPIDelta&, const KPIDelta&) = default;
    };

    // Where the stability and the capacity are read; called on a pool thread.
    struct DomainSources {
        std::vector<CrashReportReader::ReportFolder> reportFolders;
        std::function<std::optional<HostFacts::VolumeSpace>()> readVolume;
        // This system's report folders under the user's home folder, and the capacity of "/".
        static DomainSources forThisSystem();
    };

    static constexpr int kReportWindowDays = 30;

    StatisticsViewModel(AgentConnection& connection, const Clock& clock, QObject* parent = nullptr);
    StatisticsViewModel(AgentConnection& connection, const Clock& clock, DomainSources sources,
                        QObject* parent = nullptr);
    ~StatisticsViewModel() override;

    const DayMap& currentMonth() const { return m_currentMonth; }
    const DayMap& previousMonth() const { return m_previousMonth; }
    const std::vector<NotableEvent>& notableEvents() const { return m_notableEvents; }
    bool isLoading() const { return m_isLoading; }
    // What the central store's warm-up reads and calls is virtual, so that its tests can record it.
    virtual bool hasHistory() const { return m_hasHistory; }
    virtual int selectedDays() const { return m_selectedDays; }
    // The clock the model dates its periods by; pages take their own clock from it.
    const Clock& clock() const { return m_clock; }
    const std::vector<TopProcessRecord>& topProcesses() const { return m_topProcesses; }
    // The last fetch of the top processes failed (no connection, time-out, link error, unreadable reply): the
    // list is empty because it could not be read, not because no program weighed on the machine.
    bool topProcessesUnreadable() const { return m_topProcessesUnreadable; }
    const std::optional<CrashReportReader::Summary>& stability() const { return m_stability; }
    qint64 diskFreeBytes() const { return m_diskFreeBytes; }
    qint64 diskTotalBytes() const { return m_diskTotalBytes; }

    // Starts the fetch of both periods' aggregates and returns at once; nothing when a load runs.
    Q_INVOKABLE virtual void load();
    // A new period length: reloads (unless a load runs) and fetches the top processes over it. Nothing when
    // `days` is the current length.
    Q_INVOKABLE void setPeriod(int days);
    // Replaces both periods by the split of `aggregates` by the current `selectedDays` (below 1: one day), today
    // taken from the clock. Days after today or before the previous period are left out; of two aggregates of one
    // local day the later in the list wins.
    void partition(const std::vector<DailyMetricAggregate>& aggregates);
    // Starts the fetch of the programs that weighed most over `daysBack` days; the last fetch to finish decides.
    Q_INVOKABLE virtual void loadTopProcesses(int daysBack);
    // Reads the volume capacity and the crash reports of the last 30 days on a pool thread and returns at once.
    // The values are published on the main thread, then `done` runs there (also when a newer call's result was
    // published first, which drops this one's).
    virtual void loadDomains(std::function<void()> done = {});

    // The key of the local calendar day holding `date`: days from 1970-01-01 to that date, as on a calendar.
    static std::int64_t dayNumber(Date date);
    // "3 janv.": the day of the month and the abbreviated French month, in the local time zone.
    static QString formatDay(Date date);
    // The processor peak, memory peak, best and worst days of `aggregates` that pass their thresholds, oldest day
    // first; each with a new id.
    static std::vector<NotableEvent> deriveEvents(std::vector<DailyMetricAggregate> aggregates);

    // Indicators, computed at each read from the current values.
    std::optional<double> avgTempC() const;
    std::optional<double> maxTempC() const;
    std::optional<KPIDelta> kpiScoreDelta() const;
    QString kpiTempValue() const;
    QString kpiTempSub() const;
    std::optional<KPIDelta> kpiTempDelta() const;
    QString kpiDiskValue() const;
    std::optional<KPIDelta> kpiDiskDelta() const;
    QString kpiCrashValue() const;
    QString kpiCrashSub() const;
    QString kpiMemValue() const;
    std::optional<KPIDelta> kpiMemDelta() const;

signals:
    void currentMonthChanged();
    void previousMonthChanged();
    void notableEventsChanged();
    void isLoadingChanged();
    void hasHistoryChanged();
    void selectedDaysChanged();
    void topProcessesChanged();
    void stabilityChanged();
    void diskFreeBytesChanged();
    void diskTotalBytesChanged();

private:
    struct PeriodSummary {
        double cpuAvg = 0;
        double ramAvg = 0;
        std::int64_t scoreAvg = 0;
        double scoreMean = 0;
        std::int64_t dayCount = 0;
    };
    struct DomainsReading {
        std::optional<HostFacts::VolumeSpace> volume;
        std::optional<CrashReportReader::Summary> stability;
    };

    static PeriodSummary summarize(const DayMap& days);

    void waitForAgent(std::int64_t daysBack, int sleepsDone);
    void attempt(std::int64_t daysBack, int index);
    void finishLoad(std::int64_t daysBack, const std::vector<DailyMetricAggregate>& aggregates);
    void publishDomains(const DomainsReading& reading);
    void setIsLoading(bool value);
    void setHasHistory(bool value);

    AgentConnection& m_connection;
    const Clock& m_clock;
    DomainSources m_sources;

    DayMap m_currentMonth;
    DayMap m_previousMonth;
    std::vector<NotableEvent> m_notableEvents;
    bool m_isLoading = true;
    bool m_hasHistory = false;
    int m_selectedDays = 7;
    std::vector<TopProcessRecord> m_topProcesses;
    bool m_topProcessesUnreadable = false;
    std::optional<CrashReportReader::Summary> m_stability;
    qint64 m_diskFreeBytes = 0;
    qint64 m_diskTotalBytes = 0;
    bool m_loadInFlight = false;

    bool m_reportsReadOnce = false;        // a domains reading has been published
    std::uint64_t m_domainsCallCount = 0;  // calls of loadDomains() so far
    std::uint64_t m_domainsPublished = 0;  // the call whose reading is shown; 0: none yet
};
