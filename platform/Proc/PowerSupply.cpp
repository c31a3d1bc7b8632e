/*
 * Reads battery facts from the files of the supplies under class/power_supply: the state of one
 * system battery, whether such a battery exists, and the charge of Bluetooth peripherals. Each
 * public reader lists the folder afresh, so no state passes between calls and no order of calls is
 * needed. The scope file divides the supplies: a Battery whose scope is not Device serves the
 * first two readers, a supply of scope Device the third. Once a system battery is chosen, a file
 * of it that cannot be read leaves its own field empty and does not fail the reading.
 */
#include "PowerSupply.h"

#include "KernelFiles.h"

namespace {
constexpr std::int64_t kSecondsPerHour = 3600;

// energy_now / power_now (µWh / µW) or charge_now / current_now (µAh / µA), in seconds; only a positive rate counts.
std::optional<std::int64_t> estimatedSecondsToEmpty(const std::filesystem::path& supply)
{
    // Energy is tried before charge, and the two files of a pair are used together so that the
    // units cancel. 30000000 µWh at 10000000 µW is 3 hours, so 10800 seconds. The product is
    // formed in double because amount times 3600 could overflow an integer.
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
    // A missing scope file compares unequal to "Device", so a battery that states no scope counts
    // as a system battery.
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

    // The loop goes on after the battery is found, because a Mains or USB supply may sort after
    // it.
    std::optional<std::filesystem::path> battery;
    std::optional<bool> externalOnline;
    for (const std::string& name : *names) {
        const auto supply = folder / name;
        const auto type = KernelFiles::readLine(supply / "type");
        if (!type) continue;
        if (*type == "Mains" || *type == "USB") {
            // An unreadable "online" counts as offline, so a listed supply still turns the answer
            // from nullopt into false.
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
    // The estimate is limited to discharging: while the battery charges, the same rate files
    // describe filling, not emptying.
    if (!out.timeToEmptySeconds && out.status == "Discharging")
        out.timeToEmptySeconds = estimatedSecondsToEmpty(*battery);
    const auto energyFull = KernelFiles::readInteger(*battery / "energy_full");
    const auto energyDesign = KernelFiles::readInteger(*battery / "energy_full_design");
    // Full and design capacity are taken from one family so that their ratio is meaningful. If
    // either energy file is missing, both values come from the charge files.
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

namespace {
// BUS_BLUETOOTH of the kernel's input.h, as the HID core writes it in HID_ID (bus:vendor:product, hexadecimal).
bool onBluetooth(const std::filesystem::path& device)
{
    const auto uevent = KernelFiles::read(device / "uevent");
    if (!uevent) return false;
    // A view into the string held by uevent, which must outlive the loop.
    std::string_view rest = *uevent;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The first HID_ID line decides. "HID_ID=0005:00001234:00005678" without its 7-character
        // key starts with "0005:" and matches.
        if (line.starts_with("HID_ID=")) return line.substr(7).starts_with("0005:");
        // Needed for a last line without a newline: npos + 1 wraps to 0, nothing would be removed
        // and the loop would not end.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}
}  // namespace

std::vector<DeviceBattery> readBluetoothDeviceBatteries(const SystemRoots& roots)
{
    const auto folder = roots.sys / "class/power_supply";
    const auto names = KernelFiles::list(folder);
    if (!names) return {};
    std::vector<DeviceBattery> found;
    for (const std::string& name : *names) {
        const auto supply = folder / name;
        // Here a missing scope excludes the supply, the reverse of its effect in isSystemBattery.
        if (KernelFiles::readLine(supply / "scope") != "Device" || !onBluetooth(supply / "device")) continue;
        const auto model = KernelFiles::readLine(supply / "model_name");
        const auto capacity = KernelFiles::readInteger(supply / "capacity");
        if (!model || model->empty() || !capacity) continue;
        found.push_back({*model, *capacity});
    }
    return found;
}
