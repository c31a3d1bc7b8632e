/*
 * Hands QML the page geometry and the banner's look by converting between Qt value types and the
 * plain types of the layout functions. The class keeps no state: a call forwards its arguments and
 * repacks the result. Layout rules are therefore changed in the layout functions, not here.
 */
#include "V5PageValues.h"

#include "Design/V5/Components/V5Amorce.h"
#include "Design/V5/Components/V5PageLayout.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Type.h"

#include <vector>

V5PageMetrics V5PageLooks::metrics() const
{
    // Designators must follow the declaration order of V5PageMetrics. A length added there but
    // left out here would reach QML as 0.
    return {.headerSpacing = V5PageHeader::kEspacement,
            .headerMinimumFlexibleSpace = V5PageHeader::kEspaceFlexibleMin,
            .headerLineSpacing = V5PageHeader::kInterligne,
            .headerTitleSpacing = V5PageHeader::kEspacementTitre,
            .headerBottomSpace = V5PageHeader::kEspaceDessous,
            .rowGutter = V5Row::kGouttiere,
            .amorceMarkSide = V5Amorce::kCoteMarque,
            .amorceMarkTop = V5Amorce::kMargeMarque,
            .amorceSpacing = V5Amorce::kEspacement,
            .amorcePaddingX = V5Amorce::kMargeX,
            .amorcePaddingY = V5Amorce::kMargeY,
            .amorceRadius = V5Amorce::kRayon,
            .amorceCloseBox = V5Amorce::kBoiteFermer,
            .amorceCloseGlyph = V5Amorce::kGlypheFermer,
            .amorceInsetX = V5Amorce::kRetraitX,
            .amorceInsetTop = V5Amorce::kRetraitHaut};
}

QFont V5PageLooks::titleFont() const { return V5Type::title(); }

QFont V5PageLooks::calloutFont() const { return V5Type::callout(); }

double V5PageLooks::contentWidth(double width) const { return V5PageScaffold::contentWidth(width); }

double V5PageLooks::topInset(Profil profil) const
{
    // The two enums are separate types, so the value is mapped by name; anything other than
    // Monitoring gets the utility inset.
    return V5PageScaffold::retraitHaut(profil == Profil::Monitoring ? V5PageScaffold::Profil::monitoring
                                                                    : V5PageScaffold::Profil::utilitaire);
}

double V5PageLooks::bottomInset(bool reserveFAB) const { return V5PageScaffold::retraitBas(reserveFAB); }

V5RowLayoutValue V5PageLooks::row(double available, const QList<int>& spans, bool collapses) const
{
    // The layout function takes a span, which owns nothing; this vector keeps the elements alive
    // during the call.
    const std::vector<int> spanList(spans.begin(), spans.end());
    const V5Row::Layout layout = V5Row::layout(available, spanList, collapses);
    return {.widths = QList<double>(layout.widths.begin(), layout.widths.end()), .stacks = layout.stacks};
}

V5PageHeaderPlacement V5PageLooks::header(double titleBlockHeight, double titleBlockBaseline, double controlsHeight,
                                          double controlsBaseline) const
{
    const V5PageHeader::Placement placement =
        V5PageHeader::place(titleBlockHeight, titleBlockBaseline, controlsHeight, controlsBaseline);
    // Filled by position: all three are doubles, so a swapped pair would still compile and
    // misplace the header.
    return {placement.rowHeight, placement.titleBlockY, placement.controlsY};
}

V5AmorceLook V5PageLooks::amorce(const V5ToneValue& tone, const QString& texte, bool isDark) const
{
    // Colours are resolved for the given isDark, so a change of appearance needs a new call. The
    // look carries the accessible name made from texte, not texte itself.
    return {.fill = V5Amorce::fill(tone.tone, isDark),
            .border = V5Amorce::border(tone.tone, isDark),
            .font = V5Type::callout(),
            .accessibleName = V5Amorce::accessibilityLabel(texte),
            .fermerLabel = V5Amorce::fermerLabel(),
            .aide = V5Amorce::aide(),
            .fermerIcon = int(V5Icon::actionQuit)};
}

#include "moc_V5PageValues.cpp"
