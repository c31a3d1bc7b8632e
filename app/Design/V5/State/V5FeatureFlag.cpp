/*
 * Answers each interface switch from the stored settings, keeping no copy. The page, HUD and
 * onboarding switches also need the main one on, so turning that off turns them off too.
 */
#include "V5FeatureFlag.h"

#include "Defaults/Defaults.h"

#include <string>

namespace V5FeatureFlag {

namespace {
// The stored Boolean; true when the key is absent or holds anything but a Boolean.
bool onUnlessStoredFalse(const Defaults& defaults, const std::string& key)
{
    return defaults.boolValue(key).value_or(true);
}
}  // namespace

bool isEnabled(const Defaults& defaults) { return onUnlessStoredFalse(defaults, "orvanel.ui.v5"); }

bool isEnabled(const Defaults& defaults, std::string_view pageDomainRawValue)
{
    return isEnabled(defaults) && onUnlessStoredFalse(defaults, "orvanel.ui.v5." + std::string(pageDomainRawValue));
}

bool hudIsEnabled(const Defaults& defaults)
{
    // The contains test decides the absent key: off, unlike the switches that default to on.
    return isEnabled(defaults) && defaults.contains("orvanel.ui.v5.hud") && defaults.boolReading("orvanel.ui.v5.hud");
}

bool notchPanelIsOn(const Defaults& defaults)
{
    return defaults.boolValue("orvanel.floatingWidget.enabled").value_or(false) && hudIsEnabled(defaults);
}

// Does not consult the main switch: it can be true while isEnabled is false.
bool coquilleEstActive(const Defaults& defaults) { return onUnlessStoredFalse(defaults, "orvanel.ui.v5.coquille"); }

bool onboardingIsEnabled(const Defaults& defaults)
{
    return isEnabled(defaults) && onUnlessStoredFalse(defaults, "orvanel.ui.v5.onboarding");
}

}  // namespace V5FeatureFlag
