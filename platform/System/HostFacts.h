#pragma once
// Plain facts about this machine and its user, each read afresh from its Linux source: the pretty host name that
// systemd-hostnamed keeps (org.freedesktop.hostname1), the kernel's host name, a volume's capacity (statvfs), the
// firmware's serial number (DMI, usually readable by root only), the time since boot (/proc/uptime) and the full
// name of the account (the passwd GECOS field). A source that cannot be read gives nothing, never zero.

#include "Proc/SystemRoots.h"

#include <QDBusConnection>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HostFacts {

// hostnamed starts on demand; its first answer can take a moment.
inline constexpr std::chrono::milliseconds kHostnameTimeout{1000};

// PrettyHostname of org.freedesktop.hostname1 on `systemBus`; nothing when the service does not answer in time, or
// when the name is empty. Blocks for one D-Bus round trip: never on the main thread.
std::optional<std::string> prettyHostname(const QDBusConnection& systemBus,
                                          std::chrono::milliseconds timeout = kHostnameTimeout);
// gethostname(2); nothing when it fails or is empty.
std::optional<std::string> kernelHostname();

// Total size in bytes of the file system holding `path` (f_blocks x f_frsize, as df shows it).
std::optional<std::uint64_t> volumeCapacityBytes(const std::filesystem::path& path);

struct VolumeSpace {
    std::uint64_t totalBytes = 0;      // f_blocks x f_frsize
    std::uint64_t availableBytes = 0;  // f_bavail x f_frsize: what an unprivileged user may still write
    friend bool operator==(const VolumeSpace&, const VolumeSpace&) = default;
};
// Capacity of the file system holding `path`; nothing when statvfs fails. The root's reserve (f_bfree beyond
// f_bavail) is not counted as available: the user's programs cannot write there.
std::optional<VolumeSpace> volumeSpace(const std::filesystem::path& path);
// The same for the start-up volume, "/".
std::optional<VolumeSpace> readRootVolumeSpace();

// <sys>/class/dmi/id/product_serial, trimmed; nothing when unreadable or blank.
std::optional<std::string> productSerial(const SystemRoots& roots = {});

// <sys>/class/dmi/id/product_name, trimmed; nothing when unreadable or blank.
std::optional<std::string> productName(const SystemRoots& roots = {});
// The first "model name" of <proc>/cpuinfo, trimmed; nothing when there is none or it is blank.
std::optional<std::string> processorBrand(const SystemRoots& roots = {});
// Distinct (package, core) pairs under <sys>/devices/system/cpu/cpuN/topology; nothing when no processor tells.
std::optional<int> physicalCores(const SystemRoots& roots = {});
// The same among the processors numbered `cpus` only (two threads of one core count once).
std::optional<int> physicalCoresAmong(const std::vector<int>& cpus, const SystemRoots& roots = {});
// One processor of each physical core among `cpus`, the lowest-numbered of its threads, in ascending order: where
// threads that must not share a core's memory path go. Empty when the topology cannot be read.
std::vector<int> onePerPhysicalCore(const std::vector<int>& cpus, const SystemRoots& roots = {});
// The processors this process may run on (its affinity mask); empty when it cannot be read.
std::vector<int> schedulableProcessors();

// First field of <proc>/uptime, in seconds.
std::optional<double> uptimeSeconds(const SystemRoots& roots = {});
std::optional<double> parseUptime(std::string_view text);

// The full-name part of the calling user's GECOS field (text before the first comma); nothing when empty.
std::optional<std::string> accountFullName();
std::optional<std::string> fullNameFromGecos(std::string_view gecos);

}  // namespace HostFacts
