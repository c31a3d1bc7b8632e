#pragma once
// Rules of the rank stage: backgrounds, a plate's accent, words, figure and border, the
// stage's depth, offsets and z-order, and what assistive technology reads. Pure; callable from any thread.
// Lengths are logical pixels.

#include "Processes/Views/V5ProcessPresentation.h"
#include "Design/V5/Components/V5RegisterRules.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Status.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace V5RankPlate {
inline constexpr int kCellCount = 12;
inline constexpr double kCellHeight = 22;
V5ProcessResource dominantResource(const V5ProcessRank& rank);  // equal shares give the processor
double largerShare(const V5ProcessRank& rank);
V5Tone accent(const V5ProcessRank& rank);
V5DynColor activityInk(const V5ProcessRank& rank);  // the accent made readable on the plate's surface
QString resourceWord(V5ProcessResource resource);
QString activityWord(const V5ProcessRank& rank);
// "13 Go", "3,4 Go" or "13 %"; a processor figure that is not finite shows "—".
QString dominantValue(const V5ProcessRank& rank);
V5DynColor borderColor(const V5ProcessRank& rank, bool isSelected, bool isHovering);
QString positionText(int position);       // two digits
QString line(const V5ProcessRank& rank);  // the reason, else the cost
QString accessibilityLabel(int position, const QString& name);
QString accessibilityValue(const V5ProcessRank& rank);
}  // namespace V5RankPlate

namespace V5MassCells {
QString accessibilityLabel(V5ProcessResource resource);
QString accessibilityValue(int lit, int count);
}  // namespace V5MassCells

namespace V5RankStage {
inline constexpr int kVisibleCount = 3;
inline constexpr double kHeight = 348;
inline constexpr double kPlateSpacing = 108;  // centre to centre
inline constexpr double kMaxPlateWidth = 760;
inline constexpr double kConnectorZ = 10;
int visibleCount(int rankCount);
double depthScale(int index);    // 1, 0.92, 0.84
double depthOpacity(int index);  // 1, 0.91, 0.78
double plateZ(int index);        // 3 - index
// Vertical offset of a plate's centre from the stage's middle, the first plate highest.
double plateOffset(int index, int visibleCount);
// Offset of the connector between plate k and plate k + 1.
double connectorOffset(int gap, int visibleCount);
// The stack animates when the ids of all ranks change, in order or membership, unless motion is reduced.
bool animates(const QStringList& before, const QStringList& after, bool reduceMotion);
}  // namespace V5RankStage
