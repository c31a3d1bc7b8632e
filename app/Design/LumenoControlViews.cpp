#include "LumenoControlViews.h"

#include "LumenoControls.h"

#include <cmath>

namespace {
LumenoControlLook toQml(const Lumeno::ControlLook& look) { return {look.fill, look.text, look.outline}; }
int milliseconds(double seconds) { return int(std::lround(seconds * 1000)); }
}  // namespace

QList<qreal> LumenoControlValues::curve()
{
    return {Lumeno::kCurve.x1, Lumeno::kCurve.y1, Lumeno::kCurve.x2, Lumeno::kCurve.y2, 1, 1};
}
int LumenoControlValues::pressDuration() { return milliseconds(Lumeno::kPressSeconds); }
int LumenoControlValues::hoverDuration() { return milliseconds(Lumeno::kHoverSeconds); }
int LumenoControlValues::selectionDuration() { return milliseconds(Lumeno::kSelectionSeconds); }
double LumenoControlValues::pressedScale() { return Lumeno::kPressedScale; }
double LumenoControlValues::hoverLift() { return Lumeno::kHoverLift; }

LumenoControlLook LumenoControlValues::button(const QString& variant, bool isDark)
{
    using V = Lumeno::ButtonVariant;
    const V v = variant == u"amber"       ? V::amber
                : variant == u"secondary" ? V::secondary
                : variant == u"ghost"     ? V::ghost
                : variant == u"danger"    ? V::danger
                                          : V::ink;
    return toQml(Lumeno::buttonLook(v, isDark));
}

LumenoControlLook LumenoControlValues::chip(bool prominent, bool isDark)
{
    return toQml(Lumeno::chipLook(prominent, isDark));
}

LumenoControlLook LumenoControlValues::badge(const QString& tone, bool isDark)
{
    using T = Lumeno::BadgeTone;
    const T t = tone == u"amber" ? T::amber : tone == u"good" ? T::good : tone == u"alert" ? T::alert : T::neutral;
    return toQml(Lumeno::badgeLook(t, isDark));
}

LumenoControlLook LumenoControlValues::wash(const QString& tone, bool isDark)
{
    using T = Lumeno::WashTone;
    const T t = tone == u"good" ? T::good : tone == u"alert" ? T::alert : T::amber;
    return toQml(Lumeno::washLook(t, isDark));
}

QString LumenoControlValues::stamp(qint64 secondsAgo)
{
    return Lumeno::stampSentence(secondsAgo >= 0 ? std::optional(secondsAgo) : std::nullopt);
}
