/*
 * Picks the colours of small controls from a variant or tone, and words the measurement stamp.
 * Each look function resolves dynamic colours for one appearance and returns them by value as
 * fill, text and outline. Nothing is cached, so a switch between light and dark needs a fresh
 * call.
 */
#include "LumenoControls.h"

#include "Lumeno.h"

namespace Lumeno {
namespace {
// A valid colour with alpha 0, so it compares unequal to a default QColor, which is invalid.
QColor none() { return QColor(0, 0, 0, 0); }
}  // namespace

ControlLook buttonLook(ButtonVariant variant, bool isDark)
{
    const auto r = [isDark](const V5DynColor& colour) { return colour.resolved(isDark); };
    switch (variant) {
    case ButtonVariant::ink: return {r(ink), r(onInk), none()};
    case ButtonVariant::amber: return {r(amber), r(onAmber), none()};
    case ButtonVariant::secondary: return {r(card), r(ink), r(hairline)};
    case ButtonVariant::ghost: return {none(), r(ink), none()};
    case ButtonVariant::danger: return {r(alertWash), r(alert), none()};
    }
    // Reached only by a value outside the enumerators; the three colours are then invalid rather
    // than transparent.
    return {};
}

ControlLook chipLook(bool prominent, bool isDark)
{
    if (prominent) return {amber.resolved(isDark), onAmber.resolved(isDark), none()};
    return {card.resolved(isDark), ink.resolved(isDark), hairline.resolved(isDark)};
}

ControlLook badgeLook(BadgeTone tone, bool isDark)
{
    const auto look = [isDark](const V5DynColor& text, const V5DynColor& ground) {
        return ControlLook{ground.resolved(isDark), text.resolved(isDark), none()};
    };
    switch (tone) {
    case BadgeTone::amber: return look(amberDeep, amberWash);
    case BadgeTone::good: return look(good, goodWash);
    case BadgeTone::alert: return look(alert, alertWash);
    case BadgeTone::neutral: return look(inkSoft, sunken);
    }
    return {};
}

ControlLook washLook(WashTone tone, bool isDark)
{
    const auto look = [isDark](const V5DynColor& ground, const V5DynColor& edge) {
        QColor outline = edge.resolved(isDark);
        // Replaces the alpha of the resolved copy, so the shared colour keeps its own.
        outline.setAlphaF(0.32f);
        return ControlLook{ground.resolved(isDark), none(), outline};
    };
    switch (tone) {
    case WashTone::amber: return look(amberWash, amber);
    case WashTone::good: return look(goodWash, good);
    case WashTone::alert: return look(alertWash, alert);
    }
    return {};
}

QString stampSentence(std::optional<qint64> secondsAgo)
{
    // Only an absent value means waiting: 0 is a measurement and reads "mesuré il y a 0 s".
    if (!secondsAgo) return QStringLiteral("mesure en attente · 100 % local");
    return QStringLiteral("mesuré il y a %1 s · 100 % local").arg(*secondsAgo);
}
}  // namespace Lumeno
