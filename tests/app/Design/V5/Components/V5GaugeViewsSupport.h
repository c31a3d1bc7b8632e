#pragma once
// Helpers of the gauge and loading view tests: lookups by object name, evaluation of attached
// properties, and an animation clock the test steps by hand.

#include "QmlHarness.h"
#include "V5InlineQml.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

inline QQuickItem* childNamed(QQuickItem* root, const char* name)
{
    if (!root) return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == QLatin1String(name)) return child;
        if (QQuickItem* found = childNamed(child, name)) return found;
    }
    return nullptr;
}

inline QVariant evaluate(QmlHarness& qml, QObject* item, const char* expression)
{
    QQmlExpression e(qml.engine().contextForObject(item), item, QString::fromLatin1(expression));
    return e.evaluate();
}

// The device pixel ratio an item is drawn at, once it is in a window.
inline double ratioOf(QQuickItem* item) { return item->window() ? item->window()->effectiveDevicePixelRatio() : 1; }

// Drives every Qt animation of the thread from a clock the test advances; no test waits on real time.
class SteppedAnimations : public QAnimationDriver {
public:
    SteppedAnimations() { install(); }
    ~SteppedAnimations() override { uninstall(); }
    // A QML animation starts through two posted calls (its timer, then the thread's): deliver them, then move
    // the clock.
    void step(qint64 milliseconds)
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
        m_elapsed += milliseconds;
        advance();
    }
    qint64 elapsed() const override { return m_elapsed; }

protected:
    // Qt adds this clock to the time the driver started at: it counts from each start.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }

private:
    qint64 m_elapsed = 0;
};
