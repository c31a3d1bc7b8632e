/*
 * Supplies the fonts that QML reads as constant properties, each getter building its value on
 * demand from the shared type scale or, for symbols, from the icon font.
 */
#include "V5WidgetVolantLooks.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"

namespace {

QFont espace(QFont font, bool capitales)
{
    font.setCapitalization(capitales ? QFont::AllUppercase : QFont::MixedCase);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    return font;
}

// The icon font's glyphs fill about five sixths of their em.
QFont symboles(double points)
{
    // Multiplying by 1.2 undoes that five sixths: symboles(9) asks for a 10.8-pixel em, whose
    // drawn part is again about 9.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), points * 1.2, QFont::Normal);
}

}  // namespace

QFont V5WidgetVolantLooks::nombreLibre() const { return V5Type::metric(V5Type::Metric::card, QFont::DemiBold); }
QFont V5WidgetVolantLooks::nombreEpingle() const { return V5Type::metric(V5Type::Metric::readout, QFont::DemiBold); }
QFont V5WidgetVolantLooks::statut() const { return espace(V5Type::label(), true); }
QFont V5WidgetVolantLooks::legende() const { return espace(V5Type::hud(V5Type::Hud::pt11, QFont::DemiBold), true); }

QFont V5WidgetVolantLooks::libelle() const
{
    QFont font = V5Type::label();
    // Sets the case explicitly, so the words show as written whatever capitalization the label
    // face carries; unlike statut, this face adds no letter spacing.
    font.setCapitalization(QFont::MixedCase);
    return font;
}

QFont V5WidgetVolantLooks::bouton() const { return V5Type::bodyStrong(); }
QFont V5WidgetVolantLooks::termine() const { return V5Type::metric(V5Type::Metric::dense, QFont::DemiBold); }
QFont V5WidgetVolantLooks::symbolePetit() const { return symboles(9); }
QFont V5WidgetVolantLooks::symboleMoyen() const { return symboles(11); }
QFont V5WidgetVolantLooks::symboleGrand() const { return symboles(17); }
QString V5WidgetVolantLooks::symbole(const QString& nom) const { return V5Symbols::text(nom); }
