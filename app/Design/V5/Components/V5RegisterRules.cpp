#include "V5RegisterRules.h"

#include "Design/V5/V5Tokens.h"

#include <cmath>

V5DynColor V5RegisterRow::rowBackground(bool isSelected, bool isHovering)
{
    if (isSelected) return V5Tokens::raised;
    if (isHovering) return V5Tokens::surface;
    return V5Color::dyn(0x000000, 0.0);
}

QString V5RegisterRow::accessibilityLabel(const QString& title, const std::optional<QString>& subtitle,
                                          const QString& leading, const QString& trailing,
                                          std::optional<V5Status> status)
{
    QStringList parts;
    for (const QString& part :
         {leading, title, subtitle.value_or(QString()), trailing, status ? ::accessibilityLabel(*status) : QString()})
        if (!part.isEmpty()) parts.append(part);
    return parts.join(QStringLiteral(", "));
}

double V5RegisterRow::listHeight(double available, double pitch, double spacing, int count)
{
    if (count < 1 || pitch <= 0 || count * pitch - spacing <= available) return available;
    // The pitch is an average of laid-out rows: a hair of rounding must not drop a row that fits.
    const int rows = static_cast<int>(std::floor((available + spacing) / pitch + 1e-6));
    if (rows < 1) return available;  // not even one row: the list shows the part it can
    return rows * pitch - spacing;
}

QString V5SearchField::clearLabel() { return QStringLiteral("Effacer la recherche"); }
