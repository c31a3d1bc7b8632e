#pragma once
// What one ports scan saw. `readable` false means the sockets were not observed at all, which readers must not
// show as "no sockets".

#include "Security/PortConnection.h"

#include <vector>

struct PortsReport {
    std::vector<PortConnection> connections;  // sorted, at most kMaxConnections
    bool readable = false;                    // false when the socket tables could not be read
    int total = 0;                            // distinct records found before the cap

    static constexpr int kMaxConnections = 200;

    // What the scan model holds before its first scan: nothing observed.
    static PortsReport empty() { return PortsReport{}; }

    friend bool operator==(const PortsReport&, const PortsReport&) = default;
};
