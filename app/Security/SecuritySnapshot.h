#pragma once
// One finished audit condensed into the facts the next audit compares with: the state of each posture check, who
// holds one of the four core privacy services, and the startup, profile and hosts counts. A plain value, stored as
// a JSON object whose members are the field names; every member but "startupCount" is required on read, unknown
// ones are ignored. Texts are UTF-8, so the maps' order is code-point order.

#include "Date.h"
#include "Security/HygieneCheck.h"
#include "Security/PrivacyTCCLedger.h"
#include "Security/VectorsReport.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct SecuritySnapshot {
    UnixSeconds date;  // when the snapshot was made; stored as a plain number of seconds since 1970
    // Check identifier ("fileVault", "sip", ...) -> state ("ok", "attention", "critical", "unknown").
    std::map<std::string, std::string> hygiene;
    // Privacy client (bundle identifier or executable path) -> its core service identifiers, sorted; a client
    // without a core service is absent, never present with an empty list.
    std::map<std::string, std::vector<std::string>> privacyCore;
    std::optional<std::int64_t> startupCount;  // absent when the startup items were not measured
    std::int64_t startupOrphans = 0;
    std::int64_t configProfiles = -1;  // -1: no count available
    std::int64_t hostsOverrides = 0;

    // Pure. A later check or grant for the same identifier or client replaces the earlier one; a grant without a
    // core service adds nothing.
    static SecuritySnapshot make(const std::vector<HygieneCheck>& checks, const std::vector<TCCGrant>& grants,
                                 std::optional<std::int64_t> startupCount, std::int64_t startupOrphans,
                                 const VectorsReport& vectors, UnixSeconds now);

    // The stored text of a check state: its case name.
    static std::string stateText(HygieneCheck::State state);

    friend bool operator==(const SecuritySnapshot&, const SecuritySnapshot&) = default;
};
