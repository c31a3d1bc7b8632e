#pragma once
// One saturated colour drawn from a track's artwork, to tint the media module: the dominant hue of the artwork's
// coloured pixels, at a fixed saturation and brightness. Pure; any thread.

#include <QImage>

#include <optional>

struct V5MediaTeinte {
    double r = 0;  // sRGB components, 0 to 1
    double v = 0;
    double b = 0;

    // Absent when the image does not decode or is mostly grey, dark, near white or transparent.
    static std::optional<V5MediaTeinte> depuis(const QImage& image);

    static constexpr int kCasiers = 24;
    // The hue bin of a hue in 0...1: the whole part of hue × 24, a hue of exactly 1 in the last bin.
    static int casier(double teinte);

    friend bool operator==(const V5MediaTeinte&, const V5MediaTeinte&) = default;
};
