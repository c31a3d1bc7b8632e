#pragma once
// One sampled process, as the process scanner reports it.

#include <cstdint>
#include <string>

struct SystemProcess {
    std::int32_t pid = 0;
    std::string name;            // the kernel's name (at most 15 bytes), UTF-8
    std::string path;            // executable; empty when it cannot be read
    double cpuPercent = 0;       // share of one processor since this scanner's previous look at the process
    std::uint64_t ramBytes = 0;  // resident memory
    std::uint32_t ownerUID = 0;  // effective uid: whose rights it runs with, the user ps shows

    friend bool operator==(const SystemProcess&, const SystemProcess&) = default;
};
