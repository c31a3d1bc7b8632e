/*
 * Tallies the checks and the threats in two separate passes, then derives both the state and the
 * counters from those same tallies, so they agree: any state but protectedSystem comes with a
 * flagCount of at least one.
 */
#include "Security/SecurityVerdict.h"

SecurityVerdict SecurityVerdict::compute(const std::vector<HygieneCheck>& checks, int configProfiles,
                                         int hostsOverrides, const std::vector<PersistenceThreat>& threats)
{
    using State = HygieneCheck::State;
    using Reason = PersistenceThreat::Reason;
    int critical = 0;
    int attention = 0;
    int unknown = 0;
    for (const HygieneCheck& check : checks) {
        if (check.state == State::critical) ++critical;
        if (check.state == State::attention) ++attention;
        if (check.state == State::unknown) ++unknown;
    }
    int anomalous = 0;
    int unsignedCount = 0;
    for (const PersistenceThreat& threat : threats) {
        if (threat.reason == Reason::anomalousPath) ++anomalous;
        if (threat.reason == Reason::unsignedCode) ++unsignedCount;
    }
    // Any number of profiles is one point, as is any number of redirections; orphans are counted nowhere.
    const bool hasProfiles = configProfiles > 0;
    const bool hasRedirections = hostsOverrides > 0;

    SecurityVerdict verdict;
    // The order gives action precedence over review. When neither test holds, the default
    // protectedSystem stays, even with unknown checks.
    if (critical > 0 || anomalous > 0)
        verdict.state = SecurityState::action;
    else if (attention > 0 || hasProfiles || hasRedirections || unsignedCount > 0)
        verdict.state = SecurityState::review;
    // One attention check, three profiles, two redirections and one unsigned threat give 1 + 1 + 1
    // + 1 = 4 flags, with actionCount 0.
    verdict.flagCount = critical + attention + int(hasProfiles) + int(hasRedirections) + anomalous + unsignedCount;
    verdict.unknownCount = unknown;
    verdict.actionCount = critical + anomalous;
    verdict.criticalChecks = critical;
    return verdict;
}
