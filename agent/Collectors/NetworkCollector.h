#pragma once
// Throughput and totals of every network interface but loopback, from /proc/net/dev. Interfaces that are down
// still count. Runs only on the collection queue; the baseline advances on every call.

#include "Clock.h"
#include "Collectable.h"
#include "Proc/SystemRoots.h"
#include "SystemMetrics.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

class NetworkCollector {
public:
    using Output = NetworkMetrics;

    explicit NetworkCollector(SystemRoots roots = {}, const Clock& clock = systemClock());

    NetworkMetrics collect();

private:
    struct Counts {
        std::uint64_t receivedBytes = 0, sentBytes = 0;
    };
    std::map<std::string, Counts> interfaceStats();
    bool isLoopback(const std::string& name);

    SystemRoots m_roots;
    const Clock& m_clock;
    std::map<std::string, Counts> m_previousStats;
    std::chrono::steady_clock::time_point m_previousTime;
    std::map<std::string, bool> m_loopbackByName;  // an interface's kind never changes while it has its name
};

static_assert(Collectable<NetworkCollector>);
