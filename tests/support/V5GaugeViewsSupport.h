#pragma once
// Helpers of the gauge and loading view tests: lookups by object name, evaluation of attached
// properties, and an animation clock the test steps by hand.

#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5InlineQml.h"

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

// The device pixel ratio an item is drawn at, once it is in a window.
inline double ratioOf(QQuickItem* item) { return item->window() ? item->window()->effectiveDevicePixelRatio() : 1; }
