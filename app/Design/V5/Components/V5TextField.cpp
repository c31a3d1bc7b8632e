/*
 * Chooses the field's tone, ring and accessible name from optional values, each with a fallback
 * when none is given.
 */
#include "V5TextField.h"

#include "Design/V5/V5Status.h"
#include "Design/V5/V5Tokens.h"

namespace V5TextField {
V5DynColor toneColour(std::optional<V5Tone> domainTone)
{
    const V5Tone tone = domainTone.value_or(kFallbackTone);
    return V5Color::dyn(tone.light, tone.dark);
}

Ring ring(bool isFocused, std::optional<V5Tone> domainTone, double devicePixelRatio)
{
    // The tone matters only with focus; without it the width depends on the device pixel ratio.
    if (isFocused) return {.colour = toneColour(domainTone), .width = kFocusedRingWidth};
    return {.colour = V5Tokens::controlBorder, .width = V5StatusMetrics::hairline(devicePixelRatio)};
}

QString accessibilityLabel(const std::optional<QString>& label, const QString& invite)
{
    return label.value_or(invite);
}
}  // namespace V5TextField
