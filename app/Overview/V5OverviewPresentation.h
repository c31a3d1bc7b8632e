#pragma once
// The overview page's single verdict and its per-dimension readings, all derived from one immutable value built
// on every redraw from the latest sample, the shown score, the storage figure and the page clock. Every member
// is a pure function of the stored fields: no clock is read, nothing is cached. A figure that was not measured
// is never a number: it is a V5Reading with the French reason.

#include "Design/V5/Components/V5Reading.h"
#include "Design/V5/State/V5Destination.h"
#include "Design/V5/V5Status.h"
#include "Date.h"
#include "HealthScore.h"
#include "Proc/ThermalSensors.h"
#include "SystemMetrics.h"
#include "XPC/V5ScoreTenu.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

enum class V5OverviewState { calm, review, critical, partial, firstMeasure, stale };
inline constexpr std::array<V5OverviewState, 6> kAllV5OverviewStates{
    V5OverviewState::calm,    V5OverviewState::review,       V5OverviewState::critical,
    V5OverviewState::partial, V5OverviewState::firstMeasure, V5OverviewState::stale};

QString toString(V5OverviewState state);                                    // the case name
std::optional<V5OverviewState> v5OverviewStateFromString(QStringView raw);  // exact case name only

// One scored dimension of the health score; kV5OverviewDimensions lists them in the order ties are broken.
struct V5OverviewDimension {
    QStringView key;     // "cpu", "memory", "disk", "thermal"
    QStringView name;    // in the verdict detail: "processeur"
    QStringView phrase;  // in the worst-dimension sentence: "le processeur"
    std::int64_t HealthScore::*score;
};
inline constexpr std::array<V5OverviewDimension, 4> kV5OverviewDimensions{{
    {u"cpu", u"processeur", u"le processeur", &HealthScore::cpuScore},
    {u"memory", u"mémoire", u"la mémoire", &HealthScore::memoryScore},
    {u"disk", u"disque", u"le disque", &HealthScore::diskScore},
    {u"thermal", u"chaleur", u"la température", &HealthScore::thermalScore},
}};
inline constexpr std::int64_t kV5DimensionInRange = 80;  // a dimension scored below this pulls the score down

struct V5OverviewCause {
    QString key;
    QString name;
    std::int64_t value = 0;
    friend bool operator==(const V5OverviewCause&, const V5OverviewCause&) = default;
};

struct V5VerdictAction {
    QString label;
    V5Destination destination = V5Destination::overview;
    friend bool operator==(const V5VerdictAction&, const V5VerdictAction&) = default;
};

struct V5ConsoleCause {
    QString title;
    QString detail;
    friend bool operator==(const V5ConsoleCause&, const V5ConsoleCause&) = default;
};

struct V5BatteryAdvice {
    QString headline;
    QString detail;
    V5Status status = V5Status::info;
    friend bool operator==(const V5BatteryAdvice&, const V5BatteryAdvice&) = default;
};

struct V5MemoryRow {
    QString label;
    V5Reading reading;
    std::optional<double> fraction;  // share of the total memory, not clamped
    friend bool operator==(const V5MemoryRow&, const V5MemoryRow&) = default;
};

class V5OverviewPresentation {
    Q_GADGET
    Q_PROPERTY(QString detail READ detail CONSTANT)
    Q_PROPERTY(bool hasWorstDimension READ hasWorstDimension CONSTANT)
    Q_PROPERTY(QString worstDimension READ worstDimensionOrEmpty CONSTANT)
    Q_PROPERTY(QString consoleTitle READ consoleTitle CONSTANT)
    Q_PROPERTY(QString consoleDetail READ consoleDetail CONSTANT)
    Q_PROPERTY(QString freshness READ freshness CONSTANT)
    Q_PROPERTY(int measuredCount READ measuredCount CONSTANT)
    Q_PROPERTY(bool hasConsoleCoverage READ hasConsoleCoverage CONSTANT)
    Q_PROPERTY(QString consoleCoverage READ consoleCoverageOrEmpty CONSTANT)
    Q_PROPERTY(bool hasPageContext READ hasPageContext CONSTANT)
    Q_PROPERTY(QString pageContext READ pageContextOrEmpty CONSTANT)
    Q_PROPERTY(QString batteryAutonomyMeaning READ batteryAutonomyMeaning CONSTANT)

public:
    std::optional<SystemMetrics> metrics;  // the agent's latest sample; absent before the first
    std::optional<HealthScore> score;      // the held score, else the agent's latest
    bool isConnected = false;
    std::optional<Date> measuredAt;                       // the sample's timestamp
    Date now;                                             // the page clock when the value was built
    std::optional<std::int64_t> storageRecoverableBytes;  // absent while no re-creatable category finished
    bool storageRecoverableIsPartial = false;             // a lower bound: part of the disk was not readable
    std::optional<SystemMetrics> causeMetrics;            // the sample held with the held score
    // The machine has no battery at all (its power supplies list none), as opposed to one that could not be read:
    // a battery it does not have is no missing measure.
    bool hasNoBattery = false;
    // Which sensors the machine has at all; absent when that could not be read. A reading missing from a sensor
    // that does not exist is said "Aucun capteur", one missing from a sensor that does "Capteur non lisible".
    std::optional<ThermalSensors::SensorPresence> sensors;

    // Verdict.
    V5OverviewState state() const;
    QString detail() const;
    QList<V5OverviewCause> causes() const;  // dimensions scored below 80, worst first, ties in dimension order
    std::optional<V5VerdictAction> verdictAction() const;
    std::optional<QString> worstDimension() const;
    V5Reading scoreReading() const;
    std::optional<V5ConsoleCause> consoleCause() const;
    QString consoleTitle() const;
    QString consoleDetail() const;
    QString freshness() const;
    int measuredCount() const;    // of the five headline measures: score, memory, temperature, disk, battery
    int measurableCount() const;  // 5, or 4 on a machine without a battery
    std::optional<QString> consoleCoverage() const;
    std::optional<QString> pageContext() const;

    // Dimension readings, from `metrics` only.
    V5Reading batteryCharge() const;
    std::optional<double> batteryFraction() const;  // 0...1
    V5Reading batteryAutonomy() const;
    V5Reading batteryHealth() const;
    QString batteryAutonomyMeaning() const;  // empty without a battery
    std::optional<V5BatteryAdvice> batteryAdvice() const;
    V5Reading batteryCycles() const;
    V5Reading memoryUsed() const;
    std::optional<QString> memoryTotal() const;
    QList<V5MemoryRow> memoryBreakdown() const;
    std::optional<QString> memoryVerdict() const;
    V5Reading temperature() const;
    V5Reading fanSpeed() const;
    V5Reading storageReclaimable() const;

    bool hasWorstDimension() const { return worstDimension().has_value(); }
    QString worstDimensionOrEmpty() const { return worstDimension().value_or(QString()); }
    bool hasConsoleCoverage() const { return consoleCoverage().has_value(); }
    QString consoleCoverageOrEmpty() const { return consoleCoverage().value_or(QString()); }
    bool hasPageContext() const { return pageContext().has_value(); }
    QString pageContextOrEmpty() const { return pageContext().value_or(QString()); }

    friend bool operator==(const V5OverviewPresentation&, const V5OverviewPresentation&) = default;
};
