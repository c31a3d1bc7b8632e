/*
 * Maps a row's anomalies, trend, selection and weight to symbols, tones, opacities and widths.
 * Colours are left as tones, which ProcessLumenoListLooks hands to QML by name.
 */
#include "ProcessLumenoRowLook.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ProcessLumenoRowLook {

std::vector<Mark> marks(const std::vector<ProcessAnomaly>& anomalies, const QString& name)
{
    std::vector<Mark> list;
    // Marks follow the order of the anomalies and are not deduplicated; an anomaly without a case
    // below adds none.
    for (const ProcessAnomaly anomaly : anomalies) {
        const QString help = ProcessLumenoFigures::phrase(anomaly, name);
        switch (anomaly) {
        case ProcessAnomaly::mic: list.push_back({u"mic.fill"_s, Tone::amber, help}); break;
        case ProcessAnomaly::camera: list.push_back({u"video.fill"_s, Tone::amber, help}); break;
        case ProcessAnomaly::sleepBlocker: list.push_back({u"moon.fill"_s, Tone::amber, help}); break;
        case ProcessAnomaly::crashLoop: list.push_back({u"arrow.triangle.2.circlepath"_s, Tone::alert, help}); break;
        case ProcessAnomaly::ramLeak: list.push_back({u"arrow.up.right"_s, Tone::alert, help}); break;
        }
    }
    return list;
}

Glyph trendGlyph(ProcessLumenoVerdict::Trend trend)
{
    switch (trend) {
    case ProcessLumenoVerdict::Trend::up: return {u"▲"_s, Tone::alert};
    case ProcessLumenoVerdict::Trend::down: return {u"▼"_s, Tone::good};
    case ProcessLumenoVerdict::Trend::flat: return {u"→"_s, Tone::faint};
    }
    return {u"→"_s, Tone::faint};
}

Background background(bool isSelected, bool isHovered)
{
    // Selection is tested first, so a row both selected and hovered gets the full wash and the
    // outline.
    if (isSelected) return {1, true};
    if (isHovered) return {0.5, false};
    return {0, false};
}

// A bar 120 wide at 0.336 gives 40.32, drawn as 40. Before it is drawn the share counts as 0, and
// the minimum makes that 3.
double fillWidth(double width, double weightFraction, bool drawn)
{
    // Whole points: a weight that moves by less than a point leaves the fill as drawn.
    return std::max(std::round(width * (drawn ? weightFraction : 0)), 3.0);
}

namespace {
int quarterOf(double fill, double width)
{
    // The negated test also turns away a NaN width, and a fill that is not finite must not reach
    // the cast to int.
    if (!(width > 0) || !std::isfinite(fill)) return 0;
    // In a bar 200 wide, 49 falls in quarter 0 and 50 in quarter 1. A full bar computes 4, which
    // the clamp brings back to 3.
    return std::clamp(static_cast<int>(std::floor(fill / width * 4)), 0, 3);
}
}  // namespace

bool fillSlides(double from, double to, double width) { return quarterOf(from, width) != quarterOf(to, width); }

std::int64_t cpuWhole(const ProcessGroup& group)
{
    double total = 0;
    for (const SystemProcess& child : group.children) total += child.cpuPercent;
    // Rounding comes after the sum: three processes at 0.4 make 1.2 and show 1, where rounding
    // each first would show 0.
    return static_cast<std::int64_t>(std::round(total));
}

QStringList menuEntries(bool isPinned, bool offersRelaunch)
{
    QStringList entries{isPinned ? u"Désépingler"_s : u"Épingler"_s};
    // The optional entry sits in the middle, so the last one is at index 1 or 2: tell entries
    // apart by text, not by position.
    if (offersRelaunch) entries << u"Relancer"_s;
    entries << u"C'est normal — ne plus signaler"_s;
    return entries;
}

}  // namespace ProcessLumenoRowLook
