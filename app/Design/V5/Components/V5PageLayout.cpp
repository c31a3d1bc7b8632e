/*
 * Computes page insets, block widths and header offsets from the arguments alone, with no state
 * kept between calls.
 */
#include "V5PageLayout.h"

#include <algorithm>

namespace V5PageScaffold {
double retraitHaut(Profil profil) { return profil == Profil::monitoring ? 32 : 12; }

double retraitBas(bool reserveFAB) { return reserveFAB ? reserveDuFAB : kRetraitBas; }

double contentWidth(double width) { return std::max(width - 2 * kMargeLaterale, 0.0); }
}  // namespace V5PageScaffold

namespace V5Row {
Layout layout(double available, std::span<const int> spans, bool collapses)
{
    const auto n = static_cast<double>(spans.size());
    // Gutters come off before the split: 1000 with spans 6 and 6 leaves 984, so 492 each. Without
    // spans, n - 1 would be -1 and add a gutter.
    const double net = spans.empty() ? 0 : std::max(available - kGouttiere * (n - 1), 0.0);
    Layout result;
    result.widths.reserve(spans.size());
    for (const int span : spans) result.widths.push_back(net * span / kColonnes);
    const bool tooNarrow = std::ranges::any_of(result.widths, [](double width) { return width < largeurMinimale; });
    // Width alone does not decide: at 900 with spans 3 and 9 the first block would get 221, under
    // 250, so a collapsing row stacks.
    result.stacks = collapses && (available < seuilCoteACote || result.widths.empty() || tooNarrow);
    if (result.stacks) std::ranges::fill(result.widths, available);
    return result;
}
}  // namespace V5Row

namespace V5PageHeader {
Placement place(double titleBlockHeight, double titleBlockBaseline, double controlsHeight, double controlsBaseline)
{
    // Title 40 high with baseline 30, controls 28 with baseline 20: above 30, below 10, row 52,
    // baseline 42, offsets 12 and 22.
    const double above = std::max(titleBlockBaseline, controlsBaseline);
    const double below = std::max(titleBlockHeight - titleBlockBaseline, controlsHeight - controlsBaseline);
    const double rowHeight = std::max(kHauteurMinimale, above + below);
    const double baseline = rowHeight - below;  // content sits at the bottom of the minimum height
    return {
        .rowHeight = rowHeight, .titleBlockY = baseline - titleBlockBaseline, .controlsY = baseline - controlsBaseline};
}
}  // namespace V5PageHeader
