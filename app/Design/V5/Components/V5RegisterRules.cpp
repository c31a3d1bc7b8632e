#include "V5RegisterRules.h"

#include "Design/V5/V5Tokens.h"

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

QString V5SearchField::clearLabel() { return QStringLiteral("Effacer la recherche"); }
