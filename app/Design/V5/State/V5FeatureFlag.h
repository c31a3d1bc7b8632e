#pragma once
// Read-only switches between the second interface generation (the default) and the first, read afresh from the
// standard settings at every call. The application reads these keys and never writes them (the presence tile's
// key excepted, which the settings page writes).

#include <string_view>

class Defaults;

namespace V5FeatureFlag {
bool isEnabled(const Defaults& defaults);                                       // "orvanel.ui.v5"
bool isEnabled(const Defaults& defaults, std::string_view pageDomainRawValue);  // "orvanel.ui.v5.<domain>"
bool hudIsEnabled(const Defaults& defaults);                                    // "orvanel.ui.v5.hud", off when absent
// The notch panel shows: its switch above and the presence tile's "orvanel.floatingWidget.enabled" both on.
bool notchPanelIsOn(const Defaults& defaults);
bool coquilleEstActive(const Defaults& defaults);    // "orvanel.ui.v5.coquille"
bool onboardingIsEnabled(const Defaults& defaults);  // "orvanel.ui.v5.onboarding"
}  // namespace V5FeatureFlag
