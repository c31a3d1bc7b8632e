#pragma once
// The six colours of a state plate, ramped from one base colour in OKLCH: the base gives only its hue and
// chroma, each colour has a lightness of its own (per appearance) and a share of the chroma. Pure; callable from
// any thread.

#include "Design/V5/V5Status.h"

#include <QColor>

#include <cstdint>

struct V5PlatePalette {
    std::uint32_t deep = 0;      // far side of the relief, end of the face gradient
    std::uint32_t body = 0;      // the face
    std::uint32_t edge = 0;      // halo, well rim, echo ring, end of the symbol gradient
    std::uint32_t bright = 0;    // start of the face and symbol gradients, icon tint
    std::uint32_t shadow = 0;    // drop shadow
    std::uint32_t shoulder = 0;  // the relief nearest the face

    // Each colour is V5Color::hex of its lightness for the appearance, its share of the base's chroma and the
    // base's hue.
    static V5PlatePalette ramp(std::uint32_t base, bool isDark);
    // The ramp of the status tone's half for the appearance.
    static V5PlatePalette forStatus(V5Status status, bool isDark);

    // A palette colour as a drawing colour at the given opacity.
    static QColor color(std::uint32_t rgb, double opacity = 1.0);

    friend bool operator==(const V5PlatePalette&, const V5PlatePalette&) = default;
};
