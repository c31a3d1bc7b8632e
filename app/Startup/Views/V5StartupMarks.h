#pragma once
// How the startup page draws one item as a small square: the advice colours and titles every view of the page
// uses, the emblem inside a mark (application icon, publisher logo, a glyph from the program path, or the generic
// executable icon), the clickable map mark and the row mark of the registry and inspector, the legend under the
// map and the note on configuration files the last scan could not read. Pure: colours are two-tone values the
// view resolves with its appearance, texts are final.

#include "Startup/Views/V5StartupPresentation.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace V5StartupMarks {

V5DynColor tint(V5StartupCounsel counsel);
QString title(V5StartupCounsel counsel);
// The same advice said of one element ("Sûr à couper"): a tile's tooltip, the inspector's badge, a group of one.
QString titleOfOne(V5StartupCounsel counsel);
// What one row's advice says of it: "Hors d’atteinte" for an item no service manager answers for, which no rule
// protects; its counsel's titleOfOne otherwise.
QString titleOfRow(const V5StartupRow& row);

// The words under a map mark: what tells the item from its neighbours in few letters, a unit's name without its
// type ("gpg-agent-ssh"), else the item's name.
QString caption(const V5StartupRow& row);

// The glyph that stands for a row without icon or logo; nothing means the generic executable icon.
std::optional<V5Icon> fallbackIcon(const V5StartupRow& row);

enum class EmblemKind { appIcon, publisherLogo, glyph, executable };
QString toString(EmblemKind kind);  // the case name

// What the emblem of a row shows, first case that applies. An icon path always wins, whether or not a picture is
// found there.
struct Emblem {
    EmblemKind kind = EmblemKind::executable;
    QString iconPath;                       // appIcon
    std::optional<QString> logoIdentifier;  // publisherLogo: the row's label
    V5Icon glyph = V5Icon::statusUnknown;   // glyph
    friend bool operator==(const Emblem&, const Emblem&) = default;
};
// `hasLogo`: whether the publisher-logo table has a picture for an identifier.
Emblem emblem(const V5StartupRow& row, const std::function<bool(const std::optional<QString>&)>& hasLogo);
// With the application's publisher logos.
Emblem emblem(const V5StartupRow& row);

// Proportions of the emblem's drawings, against its side.
inline constexpr double kLogoShare = 0.66;
inline constexpr double kLogoCornerShare = 0.225;
inline constexpr double kLogoGroundAlpha = 0.94;  // white
inline constexpr double kLogoBorderAlpha = 0.1;   // black
inline constexpr double kLogoBorderWidth = 0.5;
inline constexpr double kGlyphShare = 0.68;

// The map mark of a row inside the region of `counsel`, `side` points square.
struct PlotLook {
    double emblemSide = 0;
    V5DynColor emblemTint;
    double emblemOpacity = 1;
    double radius = 10;
    V5DynColor fill;
    V5DynColor outline;
    double outlineWidth = 1;
    bool isDashed = false;  // dash pattern 3, 3: the item is out of reach
    bool isSelected = false;
    QString tooltip;
    QString accessibleName;
    friend bool operator==(const PlotLook&, const PlotLook&) = default;
};
inline constexpr double kDash = 3;  // dash and gap, points
PlotLook plot(const V5StartupRow& row, double side, V5StartupCounsel counsel, bool isSelected);

// The row mark beside a name in the registry and the inspector; not clickable by itself.
struct MarkerLook {
    V5DynColor emblemTint;
    double opacity = 1;
    bool hasBadge = false;  // the suspended badge at the bottom-trailing corner
    double ringRadius = 0;
    double ringWidth = 1.5;
    V5DynColor ring;  // clear when not selected
    friend bool operator==(const MarkerLook&, const MarkerLook&) = default;
};
inline constexpr V5Icon kBadgeIcon = V5Icon::statusSuspended;
inline constexpr double kBadgeBox = 14;
inline constexpr double kBadgeGlyph = 10;
MarkerLook marker(const V5StartupRow& row, double side, bool isSelected);

// One counsel of the legend: its dot, the number of its rows and its short title.
struct LegendEntry {
    V5StartupCounsel counsel = V5StartupCounsel::removeSafely;
    V5DynColor tint;
    int count = 0;
    QString text;
    friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};
std::vector<LegendEntry> legend(const V5StartupPresentation& presentation);
QString legendClosing();  // what the dashed outline means

// The note on unreadable configuration files; nothing when every file was read.
struct UnreadableNote {
    QString text;
    QString tooltip;  // the paths, one per line
    QString accessibleName;
    friend bool operator==(const UnreadableNote&, const UnreadableNote&) = default;
};
inline constexpr V5Icon kNoteIcon = V5Icon::statusPartial;
std::optional<UnreadableNote> unreadableNote(const QStringList& unreadable);

// The amber of dead items, of the note's icon and of the page's buttons.
inline constexpr V5DynColor kAmber = V5Color::dyn(0xDD8A13, 0xF3A627);
// The page tone: headings and the selection ring.
inline constexpr V5DynColor kPageTone = V5Color::dyn(0x985600, 0xF1A63A);

// `hoveredID` after the pointer leaves the mark of `rowID`: cleared only when it still names that row, so leaving
// a mark after entering its neighbour keeps the neighbour.
std::optional<QString> hoverAfterLeaving(const std::optional<QString>& hoveredID, const QString& rowID);

}  // namespace V5StartupMarks
