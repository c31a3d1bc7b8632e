/*
 * Turns controller key names into hwmon file reads: the count key rebuilds a list of fan paths,
 * and the per-fan keys index that list, so they yield nullopt until a count has succeeded.
 */
#include "FanSource.h"

#include "KernelFiles.h"
#include "ThermalSensors.h"

HwmonFanSource::HwmonFanSource(SystemRoots roots) : m_roots(std::move(roots)) {}

bool HwmonFanSource::discover()
{
    const auto inputs = ThermalSensors::listHwmonAttributes(m_roots, "fan", "_input");
    if (!inputs) return false;
    // Cleared only once the listing has succeeded, so a failed listing leaves the earlier fans and
    // their indices usable.
    m_fans.clear();
    for (const auto& input : *inputs) {
        const std::string name = input.filename().string();
        const std::string stem = name.substr(0, name.size() - std::string_view("_input").size());
        m_fans.push_back(Fan{input, input.parent_path() / (stem + "_max")});
    }
    return true;
}

std::optional<double> HwmonFanSource::readValue(std::string_view key)
{
    if (key == "FNum") {
        if (!discover()) return std::nullopt;
        return static_cast<double>(m_fans.size());
    }
    // "F<index>Ac" or "F<index>Mx"
    if (key.size() < 4 || key.front() != 'F') return std::nullopt;
    const std::string_view suffix = key.substr(key.size() - 2);
    // Drops the leading F and the two-letter suffix: "F12Ac" has 5 characters, so 5 - 3 = 2 of
    // them from position 1 give 12.
    const auto index = KernelFiles::parseInteger(key.substr(1, key.size() - 3));
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= m_fans.size()) return std::nullopt;
    const Fan& fan = m_fans[static_cast<std::size_t>(*index)];
    std::optional<std::int64_t> rpm;
    if (suffix == "Ac")
        rpm = KernelFiles::readInteger(fan.input);
    else if (suffix == "Mx")
        rpm = KernelFiles::readInteger(fan.max);
    if (!rpm || *rpm < 0) return std::nullopt;
    return static_cast<double>(*rpm);
}
