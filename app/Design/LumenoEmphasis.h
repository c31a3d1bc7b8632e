#pragma once
// A persona sentence that carries names any program chooses, cut into runs: only paired "**" open and close a
// bold run; every run is literal text (no link, no markup), and a "**" left without its pair stays as typed.

#include <QList>
#include <QString>

namespace LumenoEmphasis {
struct Run {
    QString text;
    bool bold = false;
    friend bool operator==(const Run&, const Run&) = default;
};
QList<Run> runs(const QString& sentence);
}  // namespace LumenoEmphasis
