#pragma once
// Rules of the register rows and the search field: backgrounds, lengths and what assistive technology reads. Pure;
// callable from any thread. Lengths are logical pixels.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Status.h"

#include <QString>

#include <optional>

namespace V5RegisterRow {
inline constexpr double kRadius = 10;
inline constexpr double kMinimumHeight = 40;
inline constexpr double kPaddingX = 12;
inline constexpr double kSpacing = 12;
inline constexpr double kDotSide = 8;
inline constexpr double kLineSpacing = 1;  // between title and subtitle
// raised when selected (hovered or not); surface while hovered; otherwise fully transparent.
V5DynColor rowBackground(bool isSelected, bool isHovering);
// The one element the row is read as: its children's texts in reading order, the status by its French label.
QString accessibilityLabel(const QString& title, const std::optional<QString>& subtitle, const QString& leading,
                           const QString& trailing, std::optional<V5Status> status);
// The height a register's list of `count` rows takes in `available`: all of it while every row fits, else the
// whole rows that fit, so the list's edge cuts no row in two and the rest is reached by scrolling. `pitch` is a
// row's height with the spacing after it.
double listHeight(double available, double pitch, double spacing, int count);
}  // namespace V5RegisterRow

namespace V5SearchField {
inline constexpr double kSpacing = 8;
inline constexpr double kPaddingX = 12;
inline constexpr double kMinimumHeight = 30;
inline constexpr double kRadius = 10;
QString clearLabel();  // "Effacer la recherche"
// Any character, spaces included, shows the clear button.
inline bool showsClear(const QString& text) { return !text.isEmpty(); }
}  // namespace V5SearchField
