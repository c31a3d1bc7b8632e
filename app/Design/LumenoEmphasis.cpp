#include "LumenoEmphasis.h"

using namespace Qt::StringLiterals;

namespace LumenoEmphasis {

QList<Run> runs(const QString& sentence)
{
    QList<Run> list;
    const auto add = [&](QStringView text, bool bold) {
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

}  // namespace LumenoEmphasis
