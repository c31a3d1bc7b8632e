/*
 * Supplies the popover's QML with its words, fonts, inks and unfolding animation, and carries its
 * questions about the open row to the rules in V5PopoverDeLaBarre. Which row is open is not kept
 * here: the caller passes it in and receives the new value. Since QML has no std::optional, two
 * small helpers convert on the way in and on the way out.
 */
#include "V5PopoverLooks.h"

#include "Design/ProductCommands.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "SystemWords.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "V5PopoverDeLaBarre.h"

using namespace Qt::StringLiterals;

namespace {

// QML's undefined arrives as an invalid variant and its null as a null one; both mean "no row".
// Other values are read as text.
std::optional<QString> texte(const QVariant& valeur)
{
    if (!valeur.isValid() || valeur.isNull()) return std::nullopt;
    return valeur.toString();
}

// The reverse way: an absent value becomes an invalid variant, which QML sees as undefined, so it
// can be passed straight back in as "no row".
QVariant variante(const std::optional<QString>& valeur) { return valeur ? QVariant(*valeur) : QVariant(); }

QFont symboles(double pixels, QFont::Weight graisse)
{
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), pixels, graisse);
}

}  // namespace

double V5PopoverLooks::largeur() const { return V5PopoverDeLaBarre::kLargeur; }
QString V5PopoverLooks::sante() const { return u"Santé de "_s + SystemWords::computer(); }
QString V5PopoverLooks::calcule() const { return u"Calculé sur "_s + SystemWords::thisComputer(); }

QString V5PopoverLooks::quitter() const { return ProductCommands::quitTitle(); }
QString V5PopoverLooks::sansNote() const { return u"—"_s; }
QString V5PopoverLooks::chevron() const { return V5Symbols::text(u"chevron.right"); }
int V5PopoverLooks::dureeDuDepli() const { return V5PopoverDeLaBarre::kDureeDuDepli; }
// The form QML's easing.bezierCurve takes: control points (0.2, 0.8) and (0.2, 1), then the end
// point, which has to be (1, 1) for the animation to finish on its target.
QVariantList V5PopoverLooks::courbe() const { return {0.2, 0.8, 0.2, 1.0, 1.0, 1.0}; }
QColor V5PopoverLooks::forte() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::forte); }
QColor V5PopoverLooks::moyenne() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::moyenne); }
QColor V5PopoverLooks::faible() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible); }
QColor V5PopoverLooks::releve() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::releve); }
QColor V5PopoverLooks::releveDoux() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::releveDoux); }
// The type scale's faces have digits of one width already, so figures do not shake as they update.
QFont V5PopoverLooks::verdict() const { return V5Type::hud(V5Type::Hud::pt15, QFont::DemiBold); }
QFont V5PopoverLooks::sousTitre() const { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }
QFont V5PopoverLooks::note() const { return V5Type::hud(V5Type::Hud::pt20, QFont::DemiBold); }
QFont V5PopoverLooks::titreDeRangee() const { return V5Type::hud(V5Type::Hud::pt13, QFont::Medium); }
QFont V5PopoverLooks::valeurDeRangee() const { return V5Type::hud(V5Type::Hud::pt15, QFont::DemiBold); }
QFont V5PopoverLooks::icone() const { return symboles(15, QFont::Medium); }
QFont V5PopoverLooks::petitGlyphe() const { return symboles(10, QFont::DemiBold); }
QFont V5PopoverLooks::ligne() const { return V5Type::hud(V5Type::Hud::pt12, QFont::Medium); }
QFont V5PopoverLooks::bouton() const { return V5Type::hud(V5Type::Hud::pt12, QFont::DemiBold); }

// Const, so a press changes nothing by itself: the caller must store the returned value as the
// open row, or the next press is judged against the old one.
QVariant V5PopoverLooks::apresPression(const QVariant& ouvert, const QString& id) const
{
    return variante(V5PopoverDeLaBarre::apresPression(texte(ouvert), id));
}

// Both arguments go through the same conversion, so leaving the initial row undefined is allowed
// and reaches the rule as an absent value.
QVariant V5PopoverLooks::aLApparition(const QVariant& ouvert, const QVariant& initial) const
{
    return variante(V5PopoverDeLaBarre::aLApparition(texte(ouvert), texte(initial)));
}

QString V5PopoverLooks::valeurAccessible(bool deplie) const { return V5PopoverDeLaBarre::valeurAccessible(deplie); }
