/*
 * Reads each fact about the machine and its user straight from the system: a D-Bus property, a C
 * library call, or a small text file below the roots the caller gives. Nothing is cached, and a
 * source that fails or holds nothing usable gives an empty result. The processor functions share
 * one walk over the CPU folders, which maps each accepted processor to its package and core;
 * counting cores and choosing one thread per core are two readings of that map.
 */
#include "HostFacts.h"

#include "Files/FileContents.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <pwd.h>
#include <sched.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace HostFacts {

namespace {
// The kernel's one-value files and the host's name files are a few bytes.
std::optional<std::string> readSmallFile(const std::filesystem::path& path) { return smallFileBytes(path, 1 << 20); }

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

std::optional<std::string> prettyHostname(const QDBusConnection& systemBus, std::chrono::milliseconds timeout)
{
    if (!systemBus.isConnected()) return std::nullopt;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.hostname1"), QStringLiteral("/org/freedesktop/hostname1"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.hostname1") << QStringLiteral("PrettyHostname");
    const QDBusMessage reply = systemBus.call(get, QDBus::Block, static_cast<int>(timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    // Properties.Get wraps its answer in a variant, so there are two layers to open; a value that
    // is not a string is then refused rather than converted.
    const QVariant value = qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    const std::string name = value.toString().trimmed().toStdString();
    if (name.empty()) return std::nullopt;
    return name;
}

std::optional<std::string> kernelHostname()
{
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is kept out of the call and stays zero, so the name is terminated even if it
    // fills the buffer.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return std::nullopt;
    return std::string(name);
}

std::optional<std::uint64_t> volumeCapacityBytes(const std::filesystem::path& path)
{
    struct statvfs info {};
    // Pseudo file systems such as /proc report zero blocks; here that counts as no capacity,
    // whereas volumeSpace passes the zeros on.
    if (::statvfs(path.c_str(), &info) != 0 || info.f_blocks == 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize;
}

std::optional<VolumeSpace> volumeSpace(const std::filesystem::path& path)
{
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) return std::nullopt;
    return VolumeSpace{.totalBytes = static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize,
                       .availableBytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize};
}

std::optional<VolumeSpace> readRootVolumeSpace() { return volumeSpace("/"); }

std::optional<std::string> productSerial(const SystemRoots& roots)
{
    const std::optional<std::string> text = readSmallFile(roots.sys / "class/dmi/id/product_serial");
    if (!text) return std::nullopt;
    const std::string_view serial = trimmed(*text);
    if (serial.empty()) return std::nullopt;
    return std::string(serial);
}

std::optional<std::string> productName(const SystemRoots& roots)
{
    const std::optional<std::string> text = readSmallFile(roots.sys / "class/dmi/id/product_name");
    if (!text) return std::nullopt;
    const std::string_view name = trimmed(*text);
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

std::optional<std::string> processorBrand(const SystemRoots& roots)
{
    std::ifstream in(roots.proc / "cpuinfo");
    for (std::string line; std::getline(in, line);) {
        const auto colon = line.find(':');
        // The kernel pads the key with tabs before the colon, so the key is trimmed before it is
        // compared.
        if (colon == std::string::npos || trimmed(std::string_view(line).substr(0, colon)) != "model name") continue;
        const std::string_view brand = trimmed(std::string_view(line).substr(colon + 1));
        if (brand.empty()) return std::nullopt;
        return std::string(brand);
    }
    return std::nullopt;
}

namespace {
// The (package, core) pair of each processor `keep` accepts, by processor.
std::map<long, std::pair<long, long>> topologyWhere(const SystemRoots& roots, const std::function<bool(long)>& keep)
{
    // The whole trimmed text must be a number: "3\n" gives 3, while "0-3" or an empty file gives
    // nothing.
    const auto readNumber = [](const std::filesystem::path& path) -> std::optional<long> {
        const std::optional<std::string> text = readSmallFile(path);
        if (!text) return std::nullopt;
        const std::string_view digits = trimmed(*text);
        long value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return value;
    };
    // The ordered map puts cpu2 before cpu10 whatever order the folder lists them in;
    // onePerPhysicalCore relies on this to find the lowest thread of a core.
    std::map<long, std::pair<long, long>> cores;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(roots.sys / "devices/system/cpu", ec)) {
        const std::string name = entry.path().filename().string();
        // Passes cpu0 or cpu12 and refuses "cpu", "cpufreq" and "cpuidle", so std::stol below is
        // given digits only.
        if (name.size() < 4 || name.compare(0, 3, "cpu") != 0 ||
            name.find_first_not_of("0123456789", 3) != std::string::npos)
            continue;
        // Asked before the topology files are opened, so refused processors cost no reads.
        if (!keep(std::stol(name.substr(3)))) continue;
        const auto package = readNumber(entry.path() / "topology/physical_package_id");
        const auto core = readNumber(entry.path() / "topology/core_id");
        // Core numbers repeat from one package to the next, so a processor counts only when both
        // numbers are known.
        if (package && core) cores.emplace(std::stol(name.substr(3)), std::pair{*package, *core});
    }
    return cores;
}

// Distinct (package, core) pairs of the processors `keep` accepts.
std::optional<int> coresWhere(const SystemRoots& roots, const std::function<bool(long)>& keep)
{
    std::set<std::pair<long, long>> cores;
    // Threads of one core carry the same pair and merge in the set: pairs (0,0), (0,1), (0,0),
    // (0,1) for processors 0 to 3 give 2 cores.
    for (const auto& [cpu, core] : topologyWhere(roots, keep)) cores.insert(core);
    if (cores.empty()) return std::nullopt;
    return static_cast<int>(cores.size());
}
}  // namespace

std::optional<int> physicalCores(const SystemRoots& roots)
{
    return coresWhere(roots, [](long) { return true; });
}

std::optional<int> physicalCoresAmong(const std::vector<int>& cpus, const SystemRoots& roots)
{
    return coresWhere(roots, [&](long cpu) { return std::find(cpus.begin(), cpus.end(), cpu) != cpus.end(); });
}

std::vector<int> onePerPhysicalCore(const std::vector<int>& cpus, const SystemRoots& roots)
{
    std::set<std::pair<long, long>> met;
    std::vector<int> chosen;
    const auto among = [&](long cpu) { return std::find(cpus.begin(), cpus.end(), cpu) != cpus.end(); };
    for (const auto& [cpu, core] : topologyWhere(roots, among))  // in ascending order
        if (met.insert(core).second) chosen.push_back(static_cast<int>(cpu));
    return chosen;
}

std::vector<int> schedulableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    // The fixed set has room for CPU_SETSIZE processors; where the kernel's own mask is larger the
    // call fails, and the list stays empty.
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

std::optional<double> parseUptime(std::string_view text)
{
    text = trimmed(text);
    const std::string_view first = text.substr(0, text.find(' '));
    double seconds = 0;
    const auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), seconds);
    // The negated comparison also refuses NaN, which from_chars reads from "nan" and which a plain
    // `seconds < 0` would let through.
    if (ec != std::errc{} || end != first.data() + first.size() || !(seconds >= 0)) return std::nullopt;
    return seconds;
}

std::optional<double> uptimeSeconds(const SystemRoots& roots)
{
    const std::optional<std::string> text = readSmallFile(roots.proc / "uptime");
    return text ? parseUptime(*text) : std::nullopt;
}

std::optional<std::string> fullNameFromGecos(std::string_view gecos)
{
    const std::string_view name = gecos.substr(0, gecos.find(','));
    // The trimmed text only decides whether the field is blank; the name itself is returned with
    // its spaces as written. ",Room 4" gives nothing.
    if (trimmed(name).empty()) return std::nullopt;
    return std::string(name);
}

std::optional<std::string> accountFullName()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system sets no limit, so a fixed size takes over.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    // An unknown uid is no error for getpwuid_r: it returns 0 and leaves `found` null. The entry's
    // strings lie in `buffer`, which must therefore live until the name has been copied out.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
        return std::nullopt;
    return fullNameFromGecos(found->pw_gecos);
}

}  // namespace HostFacts
