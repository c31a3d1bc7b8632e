/*
 * Supplies the owl views' fonts and amber ink as constant QML properties, each computed on demand
 * from the shared type scale, the icon font or a color pair.
 */
#include "V5ChouetteLooks.h"

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"

namespace {
// The icon font's glyphs fill about five sixths of their em.
QFont symboles(double points)
{
    // The factor 1.2 makes up for that: 13 points asks for a 15.6-pixel em.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), points * 1.2, QFont::Normal);
}
}  // namespace

QFont V5ChouetteLooks::verbe() const { return V5Type::hud(V5Type::Hud::pt12, QFont::DemiBold); }
QFont V5ChouetteLooks::chevron() const { return symboles(8); }
QFont V5ChouetteLooks::icone() const { return symboles(13); }
QFont V5ChouetteLooks::titre() const { return V5Type::hud(V5Type::Hud::pt13, QFont::DemiBold); }
QFont V5ChouetteLooks::petit() const { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }
QFont V5ChouetteLooks::corps() const { return V5Type::hud(V5Type::Hud::pt13, QFont::Medium); }
// Resolved with a fixed argument, so the view receives one plain color that does not follow an
// appearance change.
QColor V5ChouetteLooks::ambre() const { return V5Color::dyn(0xDD8A13, 0xF3A627, 1.0).resolved(true); }
