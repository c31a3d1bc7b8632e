#pragma once
// The consent sheet every destructive gesture passes through: its texts, the confirm button's role and tone, the
// subject's colour, its width and how the keyboard answers it. The sheet keeps no answer; its owner does.

#include "Design/V5/V5Color.h"

#include <QString>

#include <optional>

enum class V5ConfirmationAnswer { confirm, cancel };

struct V5ConfirmationSheet {
    enum class ConfirmRole { primary, destructive };

    QString title;
    QString subject;
    QString consequence;
    QString confirmLabel;
    bool isDestructive = false;

    static QString cancelLabel();  // "Annuler"
    ConfirmRole confirmRole() const;
    V5Tone confirmTone() const;        // fill of the confirm button's role
    V5DynColor subjectColour() const;  // ink, or the destructive red made readable on the sheet's surface

    friend bool operator==(const V5ConfirmationSheet&, const V5ConfirmationSheet&) = default;
};

namespace V5ConfirmationSheetRules {
inline constexpr V5Tone kPrimaryTone{0xDD8A13, 0xF3A627};
inline constexpr V5Tone kDestructiveTone{0xB22622, 0xFF6C61};
inline constexpr double kSpacing = 16;        // between heading, consequence, details and buttons
inline constexpr double kHeadingSpacing = 4;  // between title and subject
inline constexpr double kButtonSpacing = 8;
inline constexpr double kPadding = 24;
inline constexpr double kConsequenceLineSpacing = 5.85;
inline constexpr double kMinimumWidth = 420;  // outside the padding
inline constexpr double kMaximumWidth = 520;
// The shade a modal sheet lays over the whole window, black at this opacity: a dark window needs more of it to set
// the sheet apart.
inline constexpr double kBackdropOpacityLight = 0.25;
inline constexpr double kBackdropOpacityDark = 0.45;

// Width of the sheet for the width its host offers: never below 420 nor above 520.
double width(double offered);
// Return and the keypad's Enter confirm, a destructive gesture too; Escape cancels; any other key answers nothing.
std::optional<V5ConfirmationAnswer> answerForKey(int qtKey);
}  // namespace V5ConfirmationSheetRules
