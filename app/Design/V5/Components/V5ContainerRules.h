#pragma once
// How cards, panels, wells and scene cards draw, for one appearance and nesting level: fills, the accent glow,
// inner shadows, hairlines, elevation shadows and the hover scale. Pure; the views only stack these layers.
// Nesting itself (a card starts level 0, a well or panel adds one for its content) is V5Env's container.

#include "Design/V5/V5Color.h"
#include "V5ShadowRaster.h"

#include <QColor>
#include <QList>
#include <QPointF>

#include <optional>

struct V5GradientStop {
    double position = 0;
    QColor color;
    friend bool operator==(const V5GradientStop&, const V5GradientStop&) = default;
};

// A linear gradient between two unit points of the shape.
struct V5LinearGradient {
    QPointF start, end;
    QList<V5GradientStop> stops;
    friend bool operator==(const V5LinearGradient&, const V5LinearGradient&) = default;
};

struct V5Elevation {
    QColor color = Qt::transparent;
    double radius = 0, x = 0, y = 0;
    bool isVisible() const { return color.alpha() > 0; }
    friend bool operator==(const V5Elevation&, const V5Elevation&) = default;
};

namespace V5Containers {
inline constexpr double kHoverScale = 1.004;
inline constexpr double kElevationRadius = 30;
inline constexpr double kElevationY = 24;

// The recessed fill of wells and top-level panels: `inset` carrying these inner shadows, in this order.
QList<V5InnerShadow> insetShadows(bool isDark);
// The elevation shadow of cards and scene cards.
V5Elevation elevation(bool isDark);
// `top` drawn over `bottom` (source-over), as one colour.
QColor over(const QColor& top, const QColor& bottom);
}  // namespace V5Containers

struct V5CardModifier {
    double radius = 0;
    QColor background;
    bool isInteractive = false;
    bool isElevated = false;

    // Hovering counts only for an interactive card.
    QColor fill(bool isHovering, bool isDark) const;
    double scale(bool isHovering, bool reduceMotion) const;
    // The faint accent at the bottom of the card; none without a page accent or on a clear background.
    std::optional<V5LinearGradient> glow(std::optional<V5Tone> domainTone, bool isDark) const;
    V5Elevation shadow(bool isDark) const;
};

struct V5PanelModifier {
    int insetLevel = 0;  // the level the panel itself reads
    double radius = 0;
    bool isDark = true;

    // Below level 1 a panel is recessed into what holds it; deeper it is frosted.
    bool isRecessed() const { return insetLevel < 1; }
    // Recessed: `inset`. Frosted: a translucent stand-in for the system's ultra-thin material (no backdrop blur
    // in the software renderer) under black at 0.22 (dark) or 0.045 (light) times 0.45.
    QColor fill() const;
    QList<V5InnerShadow> innerShadows() const;  // recessed only
};

struct V5WellModifier {
    double radius = 0;
    QColor border;
    bool isDark = true;
    int insetLevel = 0;  // the level the well itself reads

    QColor fill() const;                        // `inset`
    QList<V5InnerShadow> innerShadows() const;  // only at level 0 and below: nested wells are flat
};

struct V5SceneCard {
    double radius = 0;
    std::optional<V5Tone> tone;
    bool porteMatiere = false;  // the content carries its own surface: no fill

    // The tone's hue at OKLCH lightness 0.93 chroma 0.032 (light) and 0.30 / 0.045 (dark); `scene` without one.
    V5DynColor fillColour() const;
    QColor fill(bool isDark) const;
    V5Elevation shadow(bool isDark) const { return V5Containers::elevation(isDark); }
};
