#pragma once
// The single-line text entry of the second-generation pages: a recessed field whose caret, selection and focus
// ring take the page's tone (the settings pages' tone on a page without one). Lengths are logical pixels.

#include "Design/V5/V5Color.h"

#include <QString>

#include <optional>

namespace V5TextField {
inline constexpr V5Tone kFallbackTone{0x327F70, 0x78C9B8};
inline constexpr double kPaddingY = 7;  // above and below the text
inline constexpr double kPaddingX = 10;
inline constexpr double kRadius = 10;
inline constexpr double kFocusedRingWidth = 2;

V5DynColor toneColour(std::optional<V5Tone> domainTone);

struct Ring {
    V5DynColor colour;
    double width = 0;
};
// Focused: the tone colour, 2 wide; otherwise the control border, one device pixel wide.
Ring ring(bool isFocused, std::optional<V5Tone> domainTone, double devicePixelRatio);

// The caller's label when it gives one, else the placeholder (which may be empty).
QString accessibilityLabel(const std::optional<QString>& label, const QString& invite);
}  // namespace V5TextField
