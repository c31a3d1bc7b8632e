#pragma once
// QML warnings of a test, without the one every QmlHarness after the first in a program logs when it asks for the
// software scene graph again.

#include "QmlHarness.h"

inline QStringList v5QmlWarnings(const QmlHarness& qml)
{
    QStringList warnings = qml.warnings();
    warnings.removeIf(
        [](const QString& line) { return line.startsWith(QLatin1String("Scenegraph already initialized")); });
    return warnings;
}
