/*
 * Cuts a sentence into plain and bold runs at paired marks, then turns the runs into escaped
 * markup or fills names in. Names go in after the cut: the sentence is built with placeholders,
 * the parser sees one ordinary character per name, and each is swapped for its text afterwards.
 */
#include "LumenoEmphasis.h"

using namespace Qt::StringLiterals;

namespace LumenoEmphasis {

QList<Run> runs(const QString& sentence)
{
    QList<Run> list;
    const auto add = [&](QStringView text, bool bold) {
        // Empty pieces are dropped and neighbours of equal weight merged, so "**a****b**" gives
        // one bold run "ab".
        if (text.isEmpty()) return;
        if (!list.isEmpty() && list.back().bold == bold)
            list.back().text += text;
        else
            list.append({text.toString(), bold});
    };
    qsizetype at = 0;
    while (at < sentence.size()) {
        const qsizetype open = sentence.indexOf(u"**"_s, at);
        const qsizetype close = open < 0 ? -1 : sentence.indexOf(u"**"_s, open + 2);
        if (close < 0) break;  // no pair left: the rest is plain, its marks included
        add(QStringView(sentence).mid(at, open - at), false);
        add(QStringView(sentence).mid(open + 2, close - open - 2), true);
        at = close + 2;
    }
    add(QStringView(sentence).mid(at), false);
    return list;
}

QString markup(const QString& sentence)
{
    QString styled;
    for (const Run& run : runs(sentence))
        styled += run.bold ? u"<b>"_s + run.text.toHtmlEscaped() + u"</b>"_s : run.text.toHtmlEscaped();
    return styled;
}

namespace {
// Private-use characters: no sentence of ours holds them.
constexpr char16_t kFirstPlaceholder = 0xE000;
// The last one is 0xE000 + 0x18FF = 0xF8FF, so each placeholder fits in a single QChar.
constexpr int kPlaceholders = 0x1900;
}  // namespace

QString placeholder(int index)
{
    // An index out of range gives an empty string, which leaves no trace of that name in the
    // sentence.
    return index >= 0 && index < kPlaceholders ? QString(QChar(char16_t(kFirstPlaceholder + index))) : QString();
}

QList<Run> runs(const QString& sentence, const QStringList& names)
{
    QList<Run> list = runs(sentence);
    for (Run& run : list) {
        // One pass: a name put in is never read again.
        QString text;
        for (const QChar c : run.text) {
            // Characters below the range give a negative index; like placeholders past the end of
            // the list, they stay as they are.
            const int index = c.unicode() - kFirstPlaceholder;
            if (index >= 0 && index < names.size())
                text += names[index];
            else
                text += c;
        }
        run.text = text;
    }
    return list;
}

}  // namespace LumenoEmphasis
