#include "AITextFolding.h"

namespace AITextFolding {

QString withoutDiacritics(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        out.append(c);
    }
    // Letters whose decomposition holds no base letter of their own keep their form; recompose what is left.
    return out.normalized(QString::NormalizationForm_C).toLower();
}

QString folded(const QString& text)
{
    QString out = withoutDiacritics(text);
    out.replace(QChar(0x2019), QLatin1Char('\''));
    return out;
}

}  // namespace AITextFolding
