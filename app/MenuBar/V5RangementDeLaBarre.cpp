/*
 * Reads the tidying switch and works out, from the arguments alone, how many rectangles lie left
 * of the separator and what the arrow shows for a count.
 */
#include "V5RangementDeLaBarre.h"

#include "Defaults/Defaults.h"

using namespace Qt::StringLiterals;

bool V5RangementDeLaBarre::estActif(const Defaults& reglages) { return reglages.boolValue(kCleActif).value_or(true); }

int V5RangementDeLaBarre::compter(const std::vector<QRectF>& rectangles)
{
    const QRectF* separateur = nullptr;
    for (const QRectF& r : rectangles)
        if (r.width() >= 1000 && (!separateur || r.width() > separateur->width())) separateur = &r;
    if (!separateur) return 0;
    int rangees = 0;
    // With the separator at x 500, an item at x 470 and 31 wide ends at 501 and counts; at 32 wide
    // it ends at 502 and does not.
    for (const QRectF& r : rectangles)
        if (r.width() < 1000 && r.x() + r.width() <= separateur->x() + 1) ++rangees;
    return rangees;
}

V5RangementDeLaBarre::Fleche V5RangementDeLaBarre::fleche(int rangees, bool deplie)
{
    if (deplie)
        return {u"chevron.right"_s, QString(), u"Cliquer pour ranger les icônes à gauche de la flèche"_s,
                u"Ranger les icônes"_s};
    // A negative count is worded like 0: no number in the text and an empty title.
    const int n = std::max(0, rangees);
    const QString base = n == 1   ? u"1 icône rangée"_s
                         : n == 0 ? u"Icônes rangées"_s
                                  : QString::number(n) + u" icônes rangées"_s;
    return {u"chevron.left"_s, n >= 1 ? QString::number(n) : QString(),
            base + u" par Orvanel — cliquer pour les afficher"_s, u"Afficher les "_s + base};
}
