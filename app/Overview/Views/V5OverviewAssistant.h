#pragma once
// The rules of the overview's assistant card, pure: the question it offers for each overall state, and its one
// sentence about the machine, built on the device from the presentation and, in the calm state, from whether the
// overview model holds an episode. The language model is never asked for it.

#include "Overview/V5OverviewPresentation.h"
#include "Design/V5/V5Color.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace V5OverviewAssistant {

inline constexpr V5Tone kAccent{0xDD8A13, 0xF3A627};  // the badge's dot and the button

QString title();  // "Assistant Orvanel"
QString badge();  // "Local"

// The button's title, which is also the question posted to the assistant.
QString question(V5OverviewState state);

// The card's sentence. `hasEpisode`: the overview model holds an episode of the last 24 hours; only the calm
// sentence reads it.
QString assistantLine(const V5OverviewPresentation& p, bool hasEpisode);

// "En ce moment, " and what the presentation's sample shows that asks for attention, then a full stop; none
// without a sample or when nothing qualifies. Thresholds apply to the measured values before any rounding.
std::optional<QString> measuredEvidence(const V5OverviewPresentation& p);

// The swap in binary gigabytes: a whole number from 10 upwards, else one decimal with a comma ("10,0" for just
// under 10).
QString swapAmount(std::uint64_t bytes);

}  // namespace V5OverviewAssistant
