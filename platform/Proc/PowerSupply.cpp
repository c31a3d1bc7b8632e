#include "PowerSupply.h"

#include "KernelFiles.h"

namespace {
constexpr std::int64_t kSecondsPerHour = 3600;

// energy_now / power_now (µWh / µW) or charge_now / current_now (µAh / µA), in seconds; only a positive rate counts.
std::optional<std::int64_t> estimatedSecondsToEmpty(const std::filesystem::path& supply)
{
    for (const auto& [amount, rate] : {std::pair{"energy_now", "power_now"}, std::pair{"charge_now", "current_now"}}) {
        const auto now = KernelFiles::readInteger(supply / amount);
        const auto perHour = KernelFiles::readInteger(supply / rate);
        if (now && perHour && *perHour > 0 && *now >= 0)
            return static_cast<std::int64_t>(static_cast<double>(*now) * kSecondsPerHour /
                                             static_cast<double>(*perHour));
    }
    return std::nullopt;
}
}  // namespace

namespace {
bool isSystemBattery(const std::filesystem::path& supply)
{
    return KernelFiles::readLine(supply / "type") == "Battery" && KernelFiles::readLine(supply / "scope") != "Device";
}
}  // namespace

std::optional<bool> hasSystemBattery(const SystemRoots& roots)
{
    const auto folder = roots.sys / "class/power_supply";
    const auto names = KernelFiles::list(folder);
    if (!names) return std::nullopt;
    for (const std::string& name : *names)
        if (isSystemBattery(folder / name)) return true;
    return false;
}

std::optional<BatterySupply> readSystemBattery(const SystemRoots& roots)
{
    const auto folder = roots.sys / "class/power_supply";
    const auto names = KernelFiles::list(folder);
    if (!names) return std::nullopt;

    std::optional<std::filesystem::path> battery;
    std::optional<bool> externalOnline;
    for (const std::string& name : *names) {
        const auto supply = folder / name;
        const auto type = KernelFiles::readLine(supply / "type");
        if (!type) continue;
        if (*type == "Mains" || *type == "USB") {
            const bool online = KernelFiles::readInteger(supply / "online").value_or(0) == 1;
            externalOnline = externalOnline.value_or(false) || online;
        } else if (*type == "Battery" && !battery && KernelFiles::readLine(supply / "scope") != "Device") {
            battery = supply;
        }
    }
    if (!battery) return std::nullopt;

    BatterySupply out;
    out.capacityPercent = KernelFiles::readInteger(*battery / "capacity");
    out.status = KernelFiles::readLine(*battery / "status");
    out.externalPowerOnline = externalOnline;
    out.timeToEmptySeconds = KernelFiles::readInteger(*battery / "time_to_empty_now");
    if (!out.timeToEmptySeconds && out.status == "Discharging")
        out.timeToEmptySeconds = estimatedSecondsToEmpty(*battery);
    const auto energyFull = KernelFiles::readInteger(*battery / "energy_full");
    const auto energyDesign = KernelFiles::readInteger(*battery / "energy_full_design");
    if (energyFull && energyDesign) {
        out.fullCapacity = energyFull;
        out.designCapacity = energyDesign;
    } else {
        out.fullCapacity = KernelFiles::readInteger(*battery / "charge_full");
        out.designCapacity = KernelFiles::readInteger(*battery / "charge_full_design");
    }
    out.cycleCount = KernelFiles::readInteger(*battery / "cycle_count");
    return out;
}
