#pragma once
// The values one row of the first-generation process page's simple list shows: anomaly marks, the trend glyph,
// the background for selection and hover, the weight bar's fill, the processor figure and the menu's entries.
// Pure functions; any thread.

#include "RunningProcesses/ProcessGroup.h"
#include "Processes/ProcessLumenoVerdict.h"
#include "Processes/Views/ProcessLumenoFigures.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace ProcessLumenoRowLook {

enum class Tone { amber, alert, good, faint };

struct Mark {
    QString symbol;
    Tone tone;  // amber on the amber wash, alert on the alert wash
    QString help;
    friend bool operator==(const Mark&, const Mark&) = default;
};
std::vector<Mark> marks(const std::vector<ProcessAnomaly>& anomalies, const QString& name);

struct Glyph {
    QString text;
    Tone tone;
    friend bool operator==(const Glyph&, const Glyph&) = default;
};
// "▲" in the alarm colour, "▼" in the good colour, "→" faint.
Glyph trendGlyph(ProcessLumenoVerdict::Trend trend);

struct Background {
    double washOpacity;  // of the amber wash; 0: none
    bool stroked;        // the amber outline of the selection
    friend bool operator==(const Background&, const Background&) = default;
};
Background background(bool isSelected, bool isHovered);

// The fill of a bar `width` wide: its share of the weight once drawn, never under 3 points.
double fillWidth(double width, double weightFraction, bool drawn);
// A later weight slides the fill only into another quarter of the bar, the band its ticks mark; within one it is
// drawn at once, so a weight that follows every reading does not animate at every reading.
bool fillSlides(double from, double to, double width);
// The processes' summed share rounded half away from zero.
std::int64_t cpuWhole(const ProcessGroup& group);
// "Désépingler" or "Épingler", "Relancer" when offered, "C'est normal — ne plus signaler".
QStringList menuEntries(bool isPinned, bool offersRelaunch);

}  // namespace ProcessLumenoRowLook
