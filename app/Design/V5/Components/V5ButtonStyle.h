#pragma once
// The one push-button look of the second-generation pages: four roles, each with its ink, its fill at rest and
// while pressed, and an optional hairline stroke; a disabled button fades as a whole, a pressed one shrinks
// slightly unless Reduce Motion is on. Hover changes nothing.

#include "Design/V5/V5Color.h"

#include <QString>
#include <QStringView>

#include <optional>

struct V5ButtonStyle {
    enum class Role { primary, secondary, quiet, destructive };

    Role role = Role::primary;
    V5Tone accent{0xDD8A13, 0xF3A627};  // fill of a primary button; the other roles ignore it
    bool isFullWidth = false;

    V5DynColor labelInk() const;
    V5DynColor fill(bool isPressed) const;
    std::optional<V5DynColor> stroke() const;  // hairline inside the edge; none for primary and quiet

    friend bool operator==(const V5ButtonStyle&, const V5ButtonStyle&) = default;
};

QString toString(V5ButtonStyle::Role role);  // the case name
std::optional<V5ButtonStyle::Role> buttonRoleFromString(QStringView raw);

namespace V5ButtonStyleRules {
inline constexpr V5Tone kDestructiveRed{0xB22622, 0xFF6C61};
inline constexpr double kRadius = 10;
inline constexpr double kPaddingX = 12;  // left and right of the label
inline constexpr double kMinimumHeight = 32;
inline constexpr double kPressedFillAlpha = 0.86;  // primary
inline constexpr double kDestructiveStrokeAlpha = 0.55;

// 0.45 for the whole button (fill, stroke and label) when disabled.
double opacity(bool isEnabled);
// 0.985 about the centre while pressed; never under Reduce Motion.
double scale(bool isPressed, bool reduceMotion);
}  // namespace V5ButtonStyleRules
