/*
 * Derives the confirm button's role and tone and the subject's colour from isDestructive alone,
 * and holds the sheet's width limits and key mapping as free functions without state.
 */
#include "V5ConfirmationSheet.h"

#include "Design/V5/V5Tokens.h"

#include <QtCore/qnamespace.h>

#include <algorithm>

using namespace Qt::StringLiterals;

QString V5ConfirmationSheet::cancelLabel() { return u"Annuler"_s; }

V5ConfirmationSheet::ConfirmRole V5ConfirmationSheet::confirmRole() const
{
    return isDestructive ? ConfirmRole::destructive : ConfirmRole::primary;
}

V5Tone V5ConfirmationSheet::confirmTone() const
{
    return isDestructive ? V5ConfirmationSheetRules::kDestructiveTone : V5ConfirmationSheetRules::kPrimaryTone;
}

V5DynColor V5ConfirmationSheet::subjectColour() const
{
    if (!isDestructive) return V5Tokens::ink;
    const V5Tone red = V5ConfirmationSheetRules::kDestructiveTone;
    // Each red is adjusted against the surface of its own appearance, since contrast depends on
    // the background. The button's fill keeps the unadjusted tone from confirmTone().
    return V5Color::dyn(V5Color::readableAsText(red.light, V5Color::kSurfaceLight, V5Color::kTextContrast),
                        V5Color::readableAsText(red.dark, V5Color::kSurfaceDark, V5Color::kTextContrast));
}

namespace V5ConfirmationSheetRules {
// An offer of 300 gives 420, 480 stays 480, and 900 gives 520; a host narrower than 420 still gets
// 420.
double width(double offered) { return std::clamp(offered, kMinimumWidth, kMaximumWidth); }

std::optional<V5ConfirmationAnswer> answerForKey(int qtKey)
{
    // Qt gives the main Return and the keypad's Enter separate codes, so both are listed.
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return V5ConfirmationAnswer::confirm;
    case Qt::Key_Escape: return V5ConfirmationAnswer::cancel;
    default: return std::nullopt;
    }
}
}  // namespace V5ConfirmationSheetRules
