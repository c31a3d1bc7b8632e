/*
 * Turns check results, privacy grants and counts into one plain value without reading anything
 * itself: the caller passes in the measurements and the date. Check states go through stateText,
 * so a snapshot holds words rather than enum numbers.
 */
#include "Security/SecuritySnapshot.h"

#include <algorithm>

std::string SecuritySnapshot::stateText(HygieneCheck::State state)
{
    switch (state) {
    case HygieneCheck::State::ok: return "ok";
    case HygieneCheck::State::attention: return "attention";
    case HygieneCheck::State::critical: return "critical";
    case HygieneCheck::State::unknown: return "unknown";
    }
    // Reached only by a value outside the enum; with no default label in the switch, a compiler
    // can warn about a new state left unhandled.
    return "unknown";
}

SecuritySnapshot SecuritySnapshot::make(const std::vector<HygieneCheck>& checks, const std::vector<TCCGrant>& grants,
                                        std::optional<std::int64_t> startupCount, std::int64_t startupOrphans,
                                        const VectorsReport& vectors, UnixSeconds now)
{
    SecuritySnapshot snapshot;
    snapshot.date = now;
    for (const HygieneCheck& check : checks)
        snapshot.hygiene.insert_or_assign(HygieneCheck::rawValue(check.id).toStdString(), stateText(check.state));

    for (const TCCGrant& grant : grants) {
        std::vector<std::string> core;
        for (const TCCService service : grant.allowedServices())
            if (TCCServices::isCore(service)) core.emplace_back(TCCServices::rawValue(service));
        if (core.empty()) continue;
        // Without the sort, two audits that list the same services in another order would compare
        // as different.
        std::sort(core.begin(), core.end());  // byte order of the ASCII identifiers
        snapshot.privacyCore.insert_or_assign(grant.client.toStdString(), std::move(core));
    }

    snapshot.startupCount = startupCount;
    snapshot.startupOrphans = startupOrphans;
    snapshot.configProfiles = vectors.configProfiles;
    snapshot.hostsOverrides = vectors.hostsOverrides;
    return snapshot;
}
