#pragma once
// The startup page's frame rules, pure: which row is selected, the consent sheet for one row and for a whole
// advice group, and which row the settings guide talks about. The page applies them to its interface state.

#include "Startup/Views/V5StartupPresentation.h"

#include <QString>

#include <optional>

namespace V5StartupFrame {
inline constexpr double kGap = 16;    // between the page's blocks
inline constexpr double kInset = 32;  // around the page
inline constexpr double kGuideWidth = 460;
inline constexpr double kGuidePadding = 20;
inline constexpr double kGuideSpacing = 16;

// The row whose id is `selectedID`, else the first row; nothing without rows. A stale id falls back to the first
// row without being forgotten, so its row is selected again when it comes back.
std::optional<V5StartupRow> selection(const V5StartupPresentation& presentation,
                                      const std::optional<QString>& selectedID);

// What a consent sheet says before the gesture runs.
struct Sheet {
    QString title;
    QString subject;
    QString consequence;
    QString confirmLabel;
    bool isDestructive = false;
    friend bool operator==(const Sheet&, const Sheet&) = default;
};
Sheet confirmation(const V5StartupRow& row);
// For every row of `counsel` in the presentation, in row order.
Sheet batchConfirmation(V5StartupCounsel counsel, const V5StartupPresentation& presentation);

// The selected row when its advice sends the user to the system settings; nothing otherwise.
std::optional<V5StartupRow> guideRow(const V5StartupPresentation& presentation,
                                     const std::optional<QString>& selectedID);
}  // namespace V5StartupFrame
