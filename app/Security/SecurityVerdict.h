#pragma once
// The audit's one-word answer: protected, to review, or action needed, with the number of points calling for
// attention and the number of posture checks left unanswered. Only the posture checks, the profile and hosts
// redirection counts and the persistence threats enter it; an unanswered check never moves the state, it only
// counts. A plain value.

#include "Security/HygieneCheck.h"
#include "Security/PersistenceThreat.h"

#include <vector>

// In this order. `protectedSystem` stands for the case "protected", a C++ keyword.
enum class SecurityState { protectedSystem, review, action };

struct SecurityVerdict {
    SecurityState state = SecurityState::protectedSystem;
    int flagCount = 0;     // flagged checks, one for any profile, one for any hosts redirection, counted threats
    int unknownCount = 0;  // checks in state `unknown`
    int actionCount = 0;   // what makes the state `action`: critical checks and threats from an anomalous path
    int criticalChecks = 0;

    // configProfiles: -1 (or below) when the count could not be read, which neither flags nor reviews. Pure.
    static SecurityVerdict compute(const std::vector<HygieneCheck>& checks, int configProfiles, int hostsOverrides,
                                   const std::vector<PersistenceThreat>& threats);

    friend bool operator==(const SecurityVerdict&, const SecurityVerdict&) = default;
};
