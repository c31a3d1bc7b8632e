#pragma once
// A persona sentence that carries names any program chooses, cut into runs: only paired "**" open and close a
// bold run; every run is literal text (no link, no markup), and a "**" left without its pair stays as typed.

#include <QList>
#include <QString>
#include <QStringList>

namespace LumenoEmphasis {
struct Run {
    QString text;
    bool bold = false;
    friend bool operator==(const Run&, const Run&) = default;
};
QList<Run> runs(const QString& sentence);
// The same runs as styled text, the bold ones between <b> and </b>, every character escaped.
QString markup(const QString& sentence);
// Stands for the index-th name while a sentence is built, so that marks a name holds are never read.
QString placeholder(int index);
// The runs of a sentence built with placeholders, each then replaced by its name exactly as typed.
QList<Run> runs(const QString& sentence, const QStringList& names);
}  // namespace LumenoEmphasis
