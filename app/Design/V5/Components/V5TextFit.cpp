#include "V5TextFit.h"

#include <QFontMetricsF>
#include <QStringList>

namespace V5TextFit {
QString middleAtWords(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    const QString gap = QStringLiteral(" … ");
    const auto joined = [&](qsizetype head, qsizetype tail) {
        return words.mid(0, head).join(u' ') + gap + words.mid(words.size() - tail).join(u' ');
    };
    const auto fits = [&](qsizetype head, qsizetype tail) {
        return metrics.horizontalAdvance(joined(head, tail)) <= width;
    };
    if (words.size() < 3 || !fits(1, 1)) return metrics.elidedText(text, Qt::ElideMiddle, width);
    // Words join the head and the tail in turn, the head first, while the line fits; one word at least stays out
    // (with every word kept the line would be the text itself, which does not fit).
    qsizetype head = 1, tail = 1;
    for (bool grew = true; grew && head + tail < words.size();) {
        grew = true;
        if (head <= tail && fits(head + 1, tail))
            ++head;
        else if (fits(head, tail + 1))
            ++tail;
        else if (fits(head + 1, tail))
            ++head;
        else
            grew = false;
    }
    return joined(head, tail);
}
}  // namespace V5TextFit
