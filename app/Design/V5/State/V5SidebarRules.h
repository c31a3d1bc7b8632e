#pragma once
// What the sidebar shows for each destination: title, icon, accent, count, tooltip and accessibility texts, the
// icon tint and row background by state, and the brand block's texts. Titles also name the page in the title bar.
// Pure.

#include "Design/V5/State/V5SidebarCountSource.h"
#include "Design/V5/State/V5Destination.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"

#include <QString>

#include <optional>

namespace V5SidebarRules {
inline constexpr double kRowIconBox = 22;
inline constexpr double kRowIconGlyph = 16;
inline constexpr double kRowSpacing = 9;
inline constexpr double kRowMinimumHeight = 32;
inline constexpr double kRowRadius = 10;
inline constexpr double kActiveFillOpacity = 0.14;
inline constexpr double kActiveBorderOpacity = 0.34;
inline constexpr double kHoverFillOpacity = 0.55;
inline constexpr double kHoverTintOpacity = 0.85;
inline constexpr double kBrandMarkSide = 34;

QString title(V5Destination destination);
V5Icon icon(V5Destination destination);
// The destination's domain tone: the row's accent and the page's v5DomainTone.
V5Tone tone(V5Destination destination);
QString groupTitle(V5DestinationGroup group);  // "CET ORDINATEUR", "ORVANEL"

// What the store says, read once per drawing.
struct CountInputs {
    std::optional<qsizetype> processGroups;
    std::optional<qsizetype> applications;
    std::optional<V5StartupItemsCount> startup;
    static CountInputs from(const V5SidebarCountSource* source);  // all absent without a source
    friend bool operator==(const CountInputs&, const CountInputs&) = default;
};
// Processes and applications: nothing at zero. Startup: nothing until loaded, then the count, zero included.
std::optional<qsizetype> count(V5Destination destination, const CountInputs& inputs);

// The title alone, or the title, ", " and the count.
QString rowAccessibilityLabel(V5Destination destination, std::optional<qsizetype> count);
// The title when collapsed, none when expanded.
std::optional<QString> rowTooltip(V5Destination destination, bool isCollapsed);

// The icon's tint. With an accent: the accent made readable on the card surface when active, that colour at 0.85
// when hovered, ink2 otherwise. Without: ink when active, ink2 otherwise.
V5DynColor iconTint(std::optional<V5Tone> accent, bool isActive, bool isHovering);
// Title and count: ink when active, ink2 otherwise.
V5DynColor textColour(bool isActive);

struct RowBackground {
    std::optional<V5DynColor> fill;    // none: nothing drawn
    std::optional<V5DynColor> border;  // one device pixel inside the shape
    friend bool operator==(const RowBackground&, const RowBackground&) = default;
};
// Active: the accent at 0.14 with its 0.34 border, or raised with a stroke border without an accent. Hovered and
// not active: raised at 0.55, no border. Otherwise nothing. Hovering never changes the active row.
RowBackground rowBackground(std::optional<V5Tone> accent, bool isActive, bool isHovering);

inline constexpr const char16_t* kProductName = u"Orvanel";
// The host's localized name; "Cet ordinateur" when there is none or it is empty.
QString machineShortName(const std::optional<QString>& localizedName);
// "Orvanel, " and the short machine name.
QString brandAccessibilityLabel(const QString& machineShortName);
QString sidebarAccessibilityLabel();     // "Navigation Orvanel"
QString navigationAccessibilityLabel();  // "Navigation principale"
}  // namespace V5SidebarRules
