#pragma once
// The overview's instruments: the strip's cells (the first culprit's left out) and the six domain cards of the
// complete layout, each with its gauge as a small value the view maps onto a persona gauge.

#include "Overview/OverviewLumenoSupport.h"
#include "Proc/ThermalSensors.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace OverviewInstruments {
// Whether the machine has temperature sensors at all, for both overviews: the agent's count when its sample gives
// one; the platform's own reading of the sensors only where the agent says nothing (no sample, or a sample
// without the count); absent when neither knows.
std::optional<bool> hasTemperatureSensors(const std::optional<SystemMetrics>& sample,
                                          const std::optional<ThermalSensors::SensorPresence>& platform);

struct StripSeg {
    QString id, label, value, unit;
    std::optional<QString> trend;
    int trendTone = 2;  // 0 bad, 1 good, 2 neutral
    friend bool operator==(const StripSeg&, const StripSeg&) = default;
};

// The cells in display order; none without a sample.
std::vector<StripSeg> stripSegments(const std::optional<SystemMetrics>& sample,
                                    const std::vector<OverviewDims::Dim>& culprits,
                                    const std::vector<SystemMetrics>& hour);

enum class Colour { good, amber, alert };
struct Gauge {
    // none: nothing is measured there at all, and no gauge is drawn.
    enum class Kind { miniRing, absoluteBar, tickGauge, unavailableRing, ghostBars, none } kind = Kind::unavailableRing;
    int value = 0;         // the mini ring's
    double fraction = 0;   // the bar's and the tick gauge's
    QString centerText;    // the tick gauge's
    QList<double> values;  // the ghost bars'
    Colour colour = Colour::amber;
    friend bool operator==(const Gauge&, const Gauge&) = default;
};

struct Dom {
    QString key, name;
    int tone = 0;  // 0 calm, 1 attention, 2 alert
    std::optional<QString> badge;
    Gauge gauge;
    QString value, unit;
    std::vector<std::pair<QString, QString>> rows;
    std::optional<QString> trend;
    int trendTone = 2;
    bool isFault = false;
    friend bool operator==(const Dom&, const Dom&) = default;
};

// The network bars: the last 30 download rates of the hour over their largest, all 0 when that is 0.
QList<double> netBufferValues(const std::vector<SystemMetrics>& hour);

// The six cards in their fixed order; none without a sample.
std::vector<Dom> instrumentDoms(const std::optional<SystemMetrics>& sample,
                                const std::vector<OverviewDims::Dim>& culprits, const std::vector<SystemMetrics>& hour,
                                const std::optional<DailyMetricAggregate>& today, std::optional<double> diskRate);

// 3 at the widest tier; else 2 from 560 points, else 1.
int gridColumns(int tier, double pageWidth);
}  // namespace OverviewInstruments
