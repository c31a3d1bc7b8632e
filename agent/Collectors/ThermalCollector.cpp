/*
 * Assembles one thermal record per call from sensor inputs, fans, GPU load and trip points, each
 * read separately so that one without an answer does not stop the rest. Discovery comes first in
 * collect(), since the temperature reads and the sensor count both use the list it leaves. That
 * list, the fan count and the highest fan maximum are kept between calls; current readings are
 * taken afresh.
 */
#include "ThermalCollector.h"

#include "Proc/ThermalSensors.h"
#include "SMCClient.h"

#include <algorithm>
#include <string>

namespace {
std::string fanKey(std::int64_t index, const char* suffix) { return "F" + std::to_string(index) + suffix; }
}  // namespace

// The fan source is built from the member, as the parameter has already been moved from; this
// relies on m_roots being declared before m_fans.
ThermalCollector::ThermalCollector(SystemRoots roots)
    : m_roots(std::move(roots)), m_fans(std::make_unique<HwmonFanSource>(m_roots))
{}

ThermalCollector::ThermalCollector(SystemRoots roots, std::unique_ptr<FanSource> fans)
    : m_roots(std::move(roots)), m_fans(std::move(fans))
{}

void ThermalCollector::setupIfNeeded()
{
    if (!m_tempServices.empty()) return;
    // The counter starts at 0, so the first call goes through and sets it to 15. The next 14 calls
    // return here and the 15th searches again: calls 1, 16, 31 while nothing is found.
    if (--m_ticksSinceSetup > 0) return;
    m_ticksSinceSetup = kSetupInterval;
    m_tempServices = ThermalSensors::discoverTemperatureInputs(m_roots);
    // Nothing found behind a hwmon class that could not be listed says nothing about the machine.
    m_sensorsUnknown =
        m_tempServices.empty() && !ThermalSensors::listHwmonAttributes(m_roots, "temp", "_input").has_value();
}

std::pair<double, double> ThermalCollector::temperatures() const
{
    std::vector<double> readings;
    readings.reserve(m_tempServices.size());
    for (const auto& input : m_tempServices) {
        // An input that cannot be read is left out of this call's average but stays in the list,
        // so it is tried again next time.
        if (const auto celsius = ThermalSensors::readCelsius(input)) readings.push_back(*celsius);
    }
    return ThermalSensors::plausibleAverageAndMax(readings);
}

std::pair<std::optional<double>, std::optional<double>> ThermalCollector::fanReading()
{
    if (!m_fans) return {};
    // An unreadable count leaves m_fanCount empty, so the next call asks again. Once it is set,
    // this block and its reads of the maximum speeds are skipped.
    if (!m_fanCount) {
        m_fanCount = SMCClient::truncatedInteger(m_fans->readValue("FNum"));
        if (m_fanCount && *m_fanCount >= 1) {
            for (std::int64_t i = 0; i < *m_fanCount; ++i) {
                const auto max = m_fans->readValue(fanKey(i, "Mx"));
                if (max && (!m_fanMaxRPM || *max > *m_fanMaxRPM)) m_fanMaxRPM = max;
            }
        }
    }
    if (!m_fanCount) return {};
    // The sensors answered and list no fan: a speed of 0 says so, where an absent one says they could not be read.
    if (*m_fanCount < 1) return {0.0, std::nullopt};
    std::optional<double> fastest;
    for (std::int64_t i = 0; i < *m_fanCount; ++i) {
        const auto rpm = m_fans->readValue(fanKey(i, "Ac"));
        // Fans that do not answer are passed over: 1200, nothing and 1800 give 1800. If none
        // answers, the speed is absent while the stored maximum is still returned.
        if (rpm && (!fastest || *rpm > *fastest)) fastest = rpm;
    }
    return {fastest, m_fanMaxRPM};
}

double ThermalCollector::gpuUtilization() const
{
    const auto busy = ThermalSensors::readGpuBusyPercent(m_roots);
    if (!busy) return 0.0;
    return static_cast<double>(std::clamp<std::int64_t>(*busy, 0, 100));
}

ThermalPressure ThermalCollector::thermalState() const
{
    // A value that matches no returning case leaves the switch and reads as nominal.
    switch (ThermalSensors::readHighestTripReached(m_roots)) {
    case ThermalSensors::TripReached::critical: return ThermalPressure::critical;
    case ThermalSensors::TripReached::hot: return ThermalPressure::serious;
    case ThermalSensors::TripReached::passive: return ThermalPressure::fair;
    case ThermalSensors::TripReached::none: break;
    }
    return ThermalPressure::nominal;
}

ThermalMetrics ThermalCollector::collect()
{
    ThermalMetrics metrics;
    setupIfNeeded();
    // Counts the inputs discovered, not those that answered: with four found and one failing, it
    // stays 4.
    if (!m_sensorsUnknown) metrics.temperatureSensors = static_cast<std::int64_t>(m_tempServices.size());
    std::tie(metrics.tempAvgC, metrics.tempMaxC) = temperatures();
    std::tie(metrics.fanRPM, metrics.fanMaxRPM) = fanReading();
    metrics.gpuPercent = gpuUtilization();
    metrics.pressure = thermalState();
    return metrics;
}
