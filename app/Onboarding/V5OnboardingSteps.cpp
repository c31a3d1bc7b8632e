/*
 * Gives the onboarding's enums their names and places, and walks the order of the steps. kAllCases
 * alone sets that order: position() searches it, and counter(), previous() and next() all go
 * through position(). The name switches have no default label, so a compiler that warns about
 * unhandled cases can point at a newly added one; a value outside the enum ends in an empty
 * string.
 */
#include "V5OnboardingSteps.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace V5OnboardingSteps {

QString rawValue(V5OnboardingStep step)
{
    switch (step) {
    case V5OnboardingStep::welcome: return u"welcome"_s;
    case V5OnboardingStep::privacy: return u"privacy"_s;
    case V5OnboardingStep::background: return u"background"_s;
    case V5OnboardingStep::permission: return u"permission"_s;
    case V5OnboardingStep::engine: return u"engine"_s;
    case V5OnboardingStep::ready: return u"ready"_s;
    }
    return {};
}

// Searches through rawValue() itself, so the two directions cannot drift apart. The match is
// exact: "engine" gives the step, "Engine" gives nothing.
std::optional<V5OnboardingStep> fromRawValue(const QString& raw)
{
    for (const V5OnboardingStep step : kAllCases)
        if (rawValue(step) == raw) return step;
    return std::nullopt;
}

QString shortName(V5OnboardingStep step)
{
    switch (step) {
    case V5OnboardingStep::welcome: return u"Bienvenue"_s;
    case V5OnboardingStep::privacy: return u"Vie privée"_s;
    case V5OnboardingStep::background: return u"Arrière-plan"_s;
    case V5OnboardingStep::permission: return u"Accès"_s;
    case V5OnboardingStep::engine: return u"Moteur local"_s;
    case V5OnboardingStep::ready: return u"Prêt"_s;
    }
    return {};
}

// A step absent from kAllCases would give 6, one past the last index.
int position(V5OnboardingStep step)
{
    return static_cast<int>(std::find(kAllCases.begin(), kAllCases.end(), step) - kAllCases.begin());
}

QString counter(V5OnboardingStep step) { return u"Étape %1 sur %2"_s.arg(position(step) + 1).arg(kAllCases.size()); }

std::optional<V5OnboardingStep> previous(V5OnboardingStep step)
{
    const int at = position(step);
    // welcome is at 0; leaving here keeps at - 1 from wrapping in the unsigned cast.
    if (at <= 0) return std::nullopt;
    return kAllCases[static_cast<std::size_t>(at - 1)];
}

std::optional<V5OnboardingStep> next(V5OnboardingStep step)
{
    const auto at = static_cast<std::size_t>(position(step));
    // For ready, 5 + 1 >= 6, so nothing follows.
    if (at + 1 >= kAllCases.size()) return std::nullopt;
    return kAllCases[at + 1];
}

}  // namespace V5OnboardingSteps

QString V5OnboardingAgent::kindName() const
{
    switch (kind) {
    case Kind::failed: return u"failed"_s;
    case Kind::unknown: return u"unknown"_s;
    case Kind::enabled: return u"enabled"_s;
    case Kind::requiresApproval: return u"requiresApproval"_s;
    }
    return {};
}

QString V5OnboardingAccesses::rawValue(V5OnboardingAccess access)
{
    switch (access) {
    case V5OnboardingAccess::granted: return u"granted"_s;
    case V5OnboardingAccess::denied: return u"denied"_s;
    case V5OnboardingAccess::declined: return u"declined"_s;
    }
    return {};
}

V5OnboardingEngineState V5OnboardingEngineState::installing(double fraction)
{
    // NaN is tested first because its comparisons are false and std::clamp would let it through.
    // 1.3 becomes 1.0, -0.2 becomes 0.0.
    const double clamped = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    return {Kind::installing, clamped, {}};
}

QString V5OnboardingEngineState::kindName() const
{
    switch (kind) {
    case Kind::installing: return u"installing"_s;
    case Kind::failed: return u"failed"_s;
    case Kind::unknown: return u"unknown"_s;
    case Kind::absent: return u"absent"_s;
    case Kind::ready: return u"ready"_s;
    }
    return {};
}
