#pragma once
// The essential perspective's layout, pure functions of the size offered: side by side from 924 points, the
// provenance lands as full-height strips of at least 96 points each, the rest of the width in proportion to their rows,
// each land's advice regions laid by the treemap under a 20-point label band, and each region's grid of marks (columns
// and a side kept between 30 and 66 points unless the region itself is smaller). Also the item card's and the settings
// guide's texts and choices.
//
// Left to us: a land narrower than 6 points draws no label and a tile smaller than 3 points no region, instead of
// frames of negative size.

#include "Startup/Views/V5StartupInspector.h"
#include "Startup/Views/V5StartupPresentation.h"

#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace V5StartupMapLayout {
inline constexpr double kWideFrom = 860;  // width offered less the two insets
inline constexpr double kCardWidth = 360;
inline constexpr double kNarrowMapHeight = 420;
inline constexpr double kBottomExtra = 86;
inline constexpr double kLabelBand = 20;
inline constexpr QSizeF kRegionMinimum{111, 76};
inline constexpr double kGridSpacing = 5;
inline constexpr double kLandMinimum = 96;  // a land's least width, room for one mark and its label

bool isWide(double width);

struct Land {
    V5StartupLand land;
    int count = 0;
    QRectF rect;
    friend bool operator==(const Land&, const Land&) = default;
};
std::vector<Land> landRects(const V5StartupPresentation& presentation, QSizeF size);
// "3 · Session"; nothing for a land too narrow for its label.
std::optional<QString> landLabel(const Land& land);
// The label's frame: from the land's left edge, 10 points below its top, the land's width less 6.
QRectF landLabelFrame(const Land& land);

struct Region {
    V5StartupCounsel counsel = V5StartupCounsel::removeSafely;
    std::vector<V5StartupRow> rows;
    QRectF tile;   // from the treemap
    QRectF frame;  // the tile less 3 points, centred on it
    friend bool operator==(const Region&, const Region&) = default;
};
// The land's regions in advice order; tiles smaller than 3 points give no region.
std::vector<Region> regions(const V5StartupPresentation& presentation, const Land& land);

struct Grid {
    int columns = 1;
    double side = 30;
    friend bool operator==(const Grid&, const Grid&) = default;
};
Grid grid(int count, QSizeF tile);
}  // namespace V5StartupMapLayout

namespace V5StartupCard {
QString explanation(V5StartupCounsel counsel);
// What the item is, said of one: "Service de votre session", "Module du noyau"...
QString provenanceLine(const V5StartupRow& row);
// The title of a land, short enough for its least width: "Connexion", "Les vôtres", "Session", "Système", or
// "Arrêtés" for what does not start.
QString landTitle(const V5StartupLand& land);
std::optional<QString> stateText(const V5StartupRow& row);
// What it does stays above them: "Éditeur", "Moment", "État" (with a state), "Réglages" (with a settings row),
// "Orvanel peut".
std::vector<V5StartupInspector::Fact> facts(const V5StartupRow& row);

enum class ActionKind { toggle, settings, batch };
QString toString(ActionKind kind);  // the case name
struct Action {
    ActionKind kind = ActionKind::toggle;
    QString label;
    QString role;
    bool isEnabled = true;
    friend bool operator==(const Action&, const Action&) = default;
};
// The row's gesture (disabled while it runs) or the way to the settings, then the group offer (disabled while a
// member runs).
std::vector<Action> actions(const V5StartupRow& row, const V5StartupPresentation& presentation,
                            const QSet<QString>& working);
}  // namespace V5StartupCard

namespace V5StartupGuide {
// "Où regarder" without a row, "Retirer « name »" with one.
QString title(const std::optional<V5StartupRow>& row);
// The steps numbered from 1: "1", "2", ...
QStringList numbers(const QStringList& steps);
}  // namespace V5StartupGuide
