/*
 * Holds one shared object that gives QML the motion curves, the durations and the reduce flag. The
 * constructor takes the flag from the environment or, failing that, asks the desktop, whose answer
 * arrives through applyDesktop(). Both that path and setReduce() emit reduceChanged() only when
 * the value really changes, and m_isOverridden decides which of them counts.
 */
#include "V5MotionValues.h"

#include "Appearance/MotionPreference.h"
#include "V5Motion.h"

#include <QCoreApplication>
#include <QJSEngine>

#include <cmath>
#include <cstdlib>

namespace {
// QML's easing.bezierCurve wants the end point after the two control points, hence the closing 1,
// 1.
QList<qreal> bezier(V5Motion::Curve curve) { return {curve.x1, curve.y1, curve.x2, curve.y2, 1.0, 1.0}; }
// Rounds rather than truncates, so a product that lands just under a whole number does not lose a
// millisecond: 0.22 s gives 220.
int milliseconds(double seconds) { return int(std::lround(seconds * 1000)); }
}  // namespace

V5MotionValues::V5MotionValues()
{
    if (const std::optional<bool> forced =
            MotionPreference::parseOverride(std::getenv(MotionPreference::kOverrideVariable))) {
        m_reduce = *forced;
        m_isOverridden = true;
        return;
    }
    MotionPreference::askDesktop(this, [this](std::optional<bool> reduce) { applyDesktop(reduce); });
}

V5MotionValues* V5MotionValues::instance()
{
    // Lives until the application quits; engines come and go around it.
    static V5MotionValues* shared = [] {
        auto* values = new V5MotionValues;
        if (QCoreApplication* application = QCoreApplication::instance()) values->setParent(application);
        return values;
    }();
    return shared;
}

V5MotionValues* V5MotionValues::create(QQmlEngine*, QJSEngine*)
{
    V5MotionValues* values = instance();
    // Without explicit C++ ownership a QML engine could delete the object that instance() keeps
    // handing out.
    QJSEngine::setObjectOwnership(values, QJSEngine::CppOwnership);
    return values;
}

void V5MotionValues::setReduce(bool reduce)
{
    // Set before the equality test, so that even a call that changes nothing shuts out a later
    // desktop answer.
    m_isOverridden = true;
    if (m_reduce == reduce) return;
    m_reduce = reduce;
    emit reduceChanged();
}

void V5MotionValues::applyDesktop(std::optional<bool> reduce)
{
    // Not available: animations run.
    const bool value = reduce.value_or(false);
    if (m_isOverridden || m_reduce == value) return;
    m_reduce = value;
    emit reduceChanged();
}

QList<qreal> V5MotionValues::standard() const { return bezier(V5Motion::kStandard); }
QList<qreal> V5MotionValues::entrance() const { return bezier(V5Motion::kEntrance); }
int V5MotionValues::pressDuration() const { return milliseconds(V5Motion::kPressSeconds); }
int V5MotionValues::progressDuration() const { return milliseconds(V5Motion::kProgressSeconds); }
int V5MotionValues::entranceDuration() const { return milliseconds(V5Motion::kEntranceSeconds); }
int V5MotionValues::focusRingDuration() const { return milliseconds(V5Motion::kFocusRingSeconds); }

#include "moc_V5MotionValues.cpp"
