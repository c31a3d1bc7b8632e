/*
 * Finds sensor files under the sysfs root it is given and turns their contents into temperatures,
 * trip levels and a GPU load. Callers first discover the input paths, then read each one in °C,
 * then reduce the readings to an average and a maximum. Thermal zones serve twice: as the fallback
 * source of temperatures and as the holders of trip points. No state is kept between calls, so
 * each call lists the folders again. Single devices or files that cannot be read are passed over,
 * so one bad driver does not hide the others.
 */
#include "ThermalSensors.h"

#include "KernelFiles.h"

#include <algorithm>
#include <cerrno>

namespace ThermalSensors {
namespace {
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view text, std::string_view suffix)
{
    // The size test must come first: the subtraction is unsigned, and for a text shorter than the
    // suffix it would wrap and make substr throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
bool isNumbered(std::string_view name, std::string_view prefix)
{
    // The bare prefix is refused, so at least one digit must follow: "card0" passes, "card" and
    // "card0-DP-1" do not.
    if (!startsWith(name, prefix) || name.size() == prefix.size()) return false;
    for (const char c : name.substr(prefix.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

std::vector<std::filesystem::path> thermalZones(const SystemRoots& roots)
{
    std::vector<std::filesystem::path> zones;
    const auto thermal = roots.sys / "class/thermal";
    const auto names = KernelFiles::list(thermal);
    if (!names) return zones;
    for (const std::string& name : *names)
        if (isNumbered(name, "thermal_zone")) zones.push_back(thermal / name);
    return zones;
}
}  // namespace

std::optional<std::vector<std::filesystem::path>> listHwmonAttributes(const SystemRoots& roots, std::string_view prefix,
                                                                      std::string_view suffix)
{
    const auto hwmon = roots.sys / "class/hwmon";
    const auto devices = KernelFiles::list(hwmon);
    // Stays empty for the case where the class folder does not exist, which is a valid answer and
    // is returned as an empty list rather than nullopt.
    std::vector<std::filesystem::path> attributes;
    // No hwmon class at all is a machine without sensors, which lists nothing; a class that cannot be read is not.
    if (!devices) return devices.error().sysErrno == ENOENT ? std::optional(attributes) : std::nullopt;
    for (const std::string& device : *devices) {
        const auto files = KernelFiles::list(hwmon / device);
        if (!files) continue;
        // The two lengths are added so that prefix and suffix cannot match without something
        // between them: "temp_input" has 10 characters, exactly 4 + 6, and is left out, while
        // "temp1_input" has 11. What stands between is not checked to be a number.
        for (const std::string& file : *files)
            if (startsWith(file, prefix) && endsWith(file, suffix) && file.size() > prefix.size() + suffix.size())
                attributes.push_back(hwmon / device / file);
    }
    return attributes;
}

std::vector<std::filesystem::path> discoverTemperatureInputs(const SystemRoots& roots)
{
    // An hwmon class that cannot be listed is treated like one without temperature files, so the
    // thermal zones still get their chance.
    std::vector<std::filesystem::path> inputs =
        listHwmonAttributes(roots, "temp", "_input").value_or(std::vector<std::filesystem::path>{});
    if (!inputs.empty()) return inputs;
    for (const auto& zone : thermalZones(roots)) inputs.push_back(zone / "temp");
    return inputs;
}

std::optional<SensorPresence> readSensorPresence(const SystemRoots& roots)
{
    // Listed only to prove that sysfs can be read. Without this test a missing tree would look
    // like a machine that has no sensors. Presence then rests on the files found, not on their
    // values, so a sensor whose reading fails still counts.
    if (!KernelFiles::list(roots.sys / "class")) return std::nullopt;
    const auto fans = listHwmonAttributes(roots, "fan", "_input");
    return SensorPresence{.temperature = !discoverTemperatureInputs(roots).empty(), .fans = fans && !fans->empty()};
}

// Readings of 45, 255, -273 and 55 keep only 45 and 55, which gives (50, 55). The divisor is the
// number kept, not the number passed in.
std::pair<double, double> plausibleAverageAndMax(const std::vector<double>& readingsC)
{
    constexpr double kLowestPlausibleC = 0.0;     // excluded
    constexpr double kHighestPlausibleC = 130.0;  // excluded
    double sum = 0, max = 0;
    int kept = 0;
    for (const double value : readingsC) {
        // Written as a negated "inside the range" so that NaN, which fails both comparisons, is
        // skipped too. As kept values are above 0, starting the maximum at 0 is correct.
        if (!(value > kLowestPlausibleC && value < kHighestPlausibleC)) continue;
        sum += value;
        max = std::max(max, value);
        ++kept;
    }
    if (kept == 0) return {0.0, 0.0};
    return {sum / kept, max};
}

std::optional<double> readCelsius(const std::filesystem::path& input)
{
    const auto milli = KernelFiles::readInteger(input);
    if (!milli) return std::nullopt;
    // 45500 becomes 45.5. Implausible values pass through here unchanged; plausibleAverageAndMax
    // is what drops them.
    return static_cast<double>(*milli) / 1000.0;
}

// Compares each zone's temperature with its own trip points, in the kernel's millidegrees on both
// sides. A zone at 95000 with a passive trip at 90000 and a critical one at 105000 yields passive.
// The result is none both when no trip is reached and when nothing can be read.
TripReached readHighestTripReached(const SystemRoots& roots)
{
    TripReached highest = TripReached::none;
    for (const auto& zone : thermalZones(roots)) {
        // Read once per zone, so all its trips are judged against the same temperature.
        const auto temp = KernelFiles::readInteger(zone / "temp");
        if (!temp) continue;
        const auto files = KernelFiles::list(zone);
        if (!files) continue;
        for (const std::string& file : *files) {
            if (!startsWith(file, "trip_point_") || !endsWith(file, "_type")) continue;
            // Cuts the 5 characters of "_type": "trip_point_0_type" becomes "trip_point_0", whose
            // temperature is in "trip_point_0_temp".
            const std::string stem = file.substr(0, file.size() - 5);
            const auto type = KernelFiles::readLine(zone / file);
            const auto tripTemp = KernelFiles::readInteger(zone / (stem + "_temp"));
            // Drivers mark unused trips with a temperature of 0 or below; they are never "reached".
            if (!type || !tripTemp || *tripTemp <= 0 || *temp < *tripTemp) continue;
            // Other trip types, such as "active", stay at none and cannot raise the result.
            TripReached level = TripReached::none;
            if (*type == "critical")
                level = TripReached::critical;
            else if (*type == "hot")
                level = TripReached::hot;
            else if (*type == "passive")
                level = TripReached::passive;
            // Relies on the enumerators of TripReached being declared from least to most severe.
            if (level > highest) highest = level;
        }
    }
    return highest;
}

std::optional<std::int64_t> readGpuBusyPercent(const SystemRoots& roots)
{
    const auto drm = roots.sys / "class/drm";
    const auto cards = KernelFiles::list(drm);
    if (!cards) return std::nullopt;
    for (const std::string& card : *cards) {
        if (!isNumbered(card, "card")) continue;  // "card0-DP-1" and the like are connectors
        // Tests whether a number was read, not its value, so an idle card's 0 is returned and does
        // not send the search on to the next card.
        if (const auto busy = KernelFiles::readInteger(drm / card / "device/gpu_busy_percent")) return busy;
    }
    return std::nullopt;
}

}  // namespace ThermalSensors
