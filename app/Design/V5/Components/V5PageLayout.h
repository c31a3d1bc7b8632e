#pragma once
// Geometry of the second-generation page frame: the scrolling scaffold's content width and insets, the 12-column
// row that stacks its blocks when the width is too small, and the placement of the page header's row. Lengths are
// logical pixels. Pure functions; the QML views bind to them.

#include <span>
#include <vector>

namespace V5PageScaffold {
enum class Profil { monitoring, utilitaire };

inline constexpr double kMargeLaterale = 32;  // left and right of the content column
inline constexpr double kRetraitBas = 32;     // bottom inset without a floating action button
// Bottom inset that leaves room for the floating action button: its 16-point margin, its 62-point side and 16
// points of air, so that the end of a scrolled page is never under it.
inline constexpr double reserveDuFAB = 94;

// Top inset: 32 for pages that watch the machine, 12 for utility pages.
double retraitHaut(Profil profil);
double retraitBas(bool reserveFAB);
// max(width - 64, 0): never negative, however narrow the scaffold.
double contentWidth(double width);
}  // namespace V5PageScaffold

namespace V5Row {
inline constexpr double seuilCoteACote = 820;   // narrowest available width with blocks side by side
inline constexpr double largeurMinimale = 250;  // narrowest block allowed side by side
inline constexpr double kGouttiere = 16;        // between blocks, in both arrangements
inline constexpr int kColonnes = 12;

struct Layout {
    std::vector<double> widths;  // one per span, in the same order
    bool stacks = false;         // stacked: every width is the available width
    friend bool operator==(const Layout&, const Layout&) = default;
};

// Side by side each block takes (available - 16 (n - 1)) x span / 12, the net width never below 0, spans need not
// add up to 12. A collapsing row stacks below 820, with no span, or when a block would be narrower than 250; a
// non-collapsing row never stacks.
Layout layout(double available, std::span<const int> spans, bool collapses);
}  // namespace V5Row

namespace V5PageHeader {
inline constexpr double kHauteurMinimale = 52;
inline constexpr double kEspacement = 16;         // between the title block, the flexible space and the controls
inline constexpr double kEspaceFlexibleMin = 16;  // the flexible space's smallest width
inline constexpr double kInterligne = 4;          // between the title line and the subtitle
inline constexpr double kEspacementTitre = 8;     // between the title and the status badge
inline constexpr double kEspaceDessous = 16;

// The row aligns the last text baseline of the title block with the controls' baseline, is at least 52 high and
// keeps its content at the bottom of that height. Baselines are offsets from each item's top; empty controls have
// a height and baseline of 0.
struct Placement {
    double rowHeight = 0;  // without the 16 below
    double titleBlockY = 0;
    double controlsY = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};
Placement place(double titleBlockHeight, double titleBlockBaseline, double controlsHeight, double controlsBaseline);
}  // namespace V5PageHeader
