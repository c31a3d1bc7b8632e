/*
 * Works out what a sidebar row shows from the values passed in, holding no state. Titles and icons
 * come from a table indexed by destination, accents from the destination's domain.
 * CountInputs::from takes one snapshot of the store, which count() then filters per destination;
 * tints and backgrounds depend on the accent and the active and hover flags.
 */
#include "V5SidebarRules.h"

#include "Design/V5/State/V5SidebarCountSource.h"
#include "Design/V5/V5Tokens.h"

using namespace Qt::StringLiterals;

namespace V5SidebarRules {
namespace {
struct Row {
    const char16_t* title;
    V5Icon icon;
};
// Same order as V5Destination, which indexes it. The array size is fixed at nine, so a missing row
// still compiles and leaves a null title at the end.
constexpr std::array<Row, 9> kRows{{
    {u"Aperçu", V5Icon::navOverview},
    {u"Processus", V5Icon::navProcesses},
    {u"Statistiques", V5Icon::navStatistics},
    {u"Applications", V5Icon::navApplications},
    {u"Au démarrage", V5Icon::navStartup},
    {u"Sécurité", V5Icon::navSecurity},
    {u"Stockage", V5Icon::navStorage},
    {u"Réglages", V5Icon::navSettings},
    {u"Compte", V5Icon::navAccount},
}};
const Row& row(V5Destination destination) { return kRows[std::size_t(destination)]; }

V5DynColor withOpacity(V5DynColor colour, double opacity)
{
    colour.lightAlpha *= opacity;
    colour.darkAlpha *= opacity;
    return colour;
}
V5DynColor asColour(V5Tone tone, double opacity = 1.0) { return V5Color::dyn(tone.light, tone.dark, opacity); }
}  // namespace

QString title(V5Destination destination) { return QString::fromUtf16(row(destination).title); }
V5Icon icon(V5Destination destination) { return row(destination).icon; }
V5Tone tone(V5Destination destination) { return V5Accent::tone(V5Destinations::domain(destination)); }

QString groupTitle(V5DestinationGroup group)
{
    return group == V5DestinationGroup::machine ? u"CET ORDINATEUR"_s : u"ORVANEL"_s;
}

CountInputs CountInputs::from(const V5SidebarCountSource* source)
{
    if (!source) return {};
    return {source->displayedProcessGroupCount(), source->applicationCount(), source->startupItems()};
}

std::optional<qsizetype> count(V5Destination destination, const CountInputs& inputs)
{
    const auto unlessZero = [](std::optional<qsizetype> value) -> std::optional<qsizetype> {
        // Negative values are dropped as well as zero: 12 stays 12, while 0 and -1 give nothing.
        return value && *value > 0 ? value : std::nullopt;
    };
    switch (destination) {
    case V5Destination::processes: return unlessZero(inputs.processGroups);
    case V5Destination::applications: return unlessZero(inputs.applications);
    case V5Destination::startup:
        // Unlike the two above, a zero passes: a finished scan with no entries gives 0, so "no
        // startup items" can be told from "not scanned yet".
        if (!inputs.startup || !inputs.startup->loaded) return std::nullopt;
        return inputs.startup->entries;
    // A new counted destination needs its own case; this default hides a forgotten one from the
    // compiler's switch warnings.
    default: return std::nullopt;
    }
}

QString rowAccessibilityLabel(V5Destination destination, std::optional<qsizetype> count)
{
    return count ? title(destination) + u", "_s + QString::number(*count) : title(destination);
}

std::optional<QString> rowTooltip(V5Destination destination, bool isCollapsed)
{
    if (!isCollapsed) return std::nullopt;
    return title(destination);
}

V5DynColor iconTint(std::optional<V5Tone> accent, bool isActive, bool isHovering)
{
    if (!accent) return isActive ? V5Tokens::ink : V5Tokens::ink2;
    // Returns before the contrast search, so idle rows never start one.
    if (!isActive && !isHovering) return V5Tokens::ink2;
    const V5DynColor readable{V5Color::readableAsText(accent->light, V5Color::kSurfaceLight, V5Color::kTextContrast),
                              1.0, V5Color::readableAsText(accent->dark, V5Color::kSurfaceDark, V5Color::kTextContrast),
                              1.0};
    return isActive ? readable : withOpacity(readable, kHoverTintOpacity);
}

V5DynColor textColour(bool isActive) { return isActive ? V5Tokens::ink : V5Tokens::ink2; }

RowBackground rowBackground(std::optional<V5Tone> accent, bool isActive, bool isHovering)
{
    // Tested before hovering, which is how a hovered active row keeps its active look.
    if (isActive) {
        if (accent) return {asColour(*accent, kActiveFillOpacity), asColour(*accent, kActiveBorderOpacity)};
        return {V5Tokens::raised, V5Tokens::stroke};
    }
    if (isHovering) return {withOpacity(V5Tokens::raised, kHoverFillOpacity), std::nullopt};
    return {};
}

QString machineShortName(const std::optional<QString>& localizedName)
{
    return localizedName && !localizedName->isEmpty() ? *localizedName : u"Cet ordinateur"_s;
}

QString brandAccessibilityLabel(const QString& machineShortName)
{
    return QString::fromUtf16(kProductName) + u", "_s + machineShortName;
}

QString sidebarAccessibilityLabel() { return u"Navigation Orvanel"_s; }
QString navigationAccessibilityLabel() { return u"Navigation principale"_s; }
}  // namespace V5SidebarRules
