#pragma once
// The segmented control: a row of mutually exclusive text options in a recessed track, the chosen one behind a
// raised indicator that glides to an option the user taps. The selection belongs to the caller; the control only
// asks for a new one. Lengths are logical pixels.

#include "Design/V5/State/V5DetailLevel.h"
#include "Design/V5/V5Color.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace V5Segment {
enum class Emphasis { standard, onMatter };  // onMatter: laid on a chromatic surface

QString toString(Emphasis emphasis);  // the case name
std::optional<Emphasis> emphasisFromString(QStringView raw);

inline constexpr double kOptionSpacing = 2;
inline constexpr double kTrackInset = 3;  // on all four sides, between the track and the row
inline constexpr double kOptionPaddingX = 13;
inline constexpr double kOptionMinimumHeight = 29;
inline constexpr double kIndicatorRadius = 8;
inline constexpr double kUnchosenOnMatterAlpha = 0.72;

double trackRadius(Emphasis emphasis);  // a well of 11, or a panel of 12
V5DynColor labelInk(bool isChosen, Emphasis emphasis);

// What a tap on an option does: nothing on the chosen option; otherwise a new selection, which glides the
// indicator unless Reduce Motion is on.
struct TapOutcome {
    bool writesSelection = false;
    bool glides = false;
    friend bool operator==(const TapOutcome&, const TapOutcome&) = default;
};
TapOutcome tap(bool isChosen, bool reduceMotion);
}  // namespace V5Segment

// The title bar's picker: a standard segment over the detail levels, in their order.
namespace V5DetailLevelPicker {
QString label(V5DetailLevel level);  // "Essentiel", "Complet"
QString accessibilityLabel();        // "Niveau de détail"
}  // namespace V5DetailLevelPicker
