#pragma once
// Network interface counters: /proc/net/dev (64-bit byte counters since the interface appeared) and the interface
// flags of /sys/class/net/<name>/flags (IFF_* values of <linux/if.h>).

#include "Result.h"
#include "SystemRoots.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct InterfaceCounters {
    std::string name;
    std::uint64_t receivedBytes = 0;
    std::uint64_t sentBytes = 0;
    friend bool operator==(const InterfaceCounters&, const InterfaceCounters&) = default;
};

// Every interface line in file order; lines that do not parse are skipped.
std::vector<InterfaceCounters> parseNetDev(std::string_view text);
Result<std::vector<InterfaceCounters>> readNetDev(const SystemRoots& roots);

// Whether the interface is a loopback (IFF_LOOPBACK); nullopt when its flags cannot be read.
std::optional<bool> readIsLoopback(const SystemRoots& roots, const std::string& interfaceName);
