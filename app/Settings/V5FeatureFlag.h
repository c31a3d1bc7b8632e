#pragma once
// Read-only switches between the second interface generation (the default) and the first, read afresh from the
// standard settings at every call. The application reads these keys and never writes them.

#include <string_view>

class Defaults;

namespace V5FeatureFlag {
bool isEnabled(const Defaults& defaults);                                       // "orvanel.ui.v5"
bool isEnabled(const Defaults& defaults, std::string_view pageDomainRawValue);  // "orvanel.ui.v5.<domain>"
bool hudIsEnabled(const Defaults& defaults);                                    // "orvanel.ui.v5.hud", off when absent
bool coquilleEstActive(const Defaults& defaults);                               // "orvanel.ui.v5.coquille"
bool onboardingIsEnabled(const Defaults& defaults);                             // "orvanel.ui.v5.onboarding"
}  // namespace V5FeatureFlag
