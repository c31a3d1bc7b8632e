#pragma once
// QML warnings of a test, without the one every QmlHarness after the first in a program logs when it asks for the
// software scene graph again, nor the video sink's note that the main thread answered late (a busy machine's, not the
// view's), nor the headless platform's notes that it cannot raise a window or grab the pointer and keyboard, as a
// menu's own window asks, nor the animation timer's note that its driver was already stopped (bookkeeping between
// Qt's render loop and its animation timer, seen once on a loaded machine with no warning of a view beside it).

#include "QmlHarness.h"

#include <gtest/gtest.h>

inline QStringList v5QmlWarnings(const QmlHarness& qml)
{
    QStringList warnings = qml.warnings();
    warnings.removeIf([](const QString& line) {
        return line.startsWith(QLatin1String("Scenegraph already initialized")) ||
               line.startsWith(QLatin1String("Failed to start video surface due to main thread blocked")) ||
               line.startsWith(QLatin1String("This plugin does not support raise()")) ||
               line.startsWith(QLatin1String("This plugin does not support grabbing")) ||
               line.startsWith(QLatin1String("QUnifiedTimer::stopAnimationDriver: driver is not running"));
    });
    return warnings;
}

inline void expectWarningFree(const QmlHarness& qml)
{
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
