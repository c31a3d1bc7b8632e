#include "PromptLine.h"

#include <QTextBoundaryFinder>

namespace {

// Line and paragraph separators are not in the control category but end a line as surely as a line feed.
bool breaksTheLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
           c == QChar(0x0085);
}

}  // namespace

namespace PromptLine {

QString oneLine(const QString& text, int maxClusters)
{
    QString flat = text;
    for (QChar& c : flat)
        if (breaksTheLine(c)) c = QLatin1Char(' ');
    if (maxClusters < 0 || flat.size() <= maxClusters) return flat;

    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, flat);
    qsizetype end = 0;
    for (int clusters = 0; clusters < maxClusters; ++clusters) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0) return flat;
        end = next;
    }
    return flat.left(end);
}

}  // namespace PromptLine
