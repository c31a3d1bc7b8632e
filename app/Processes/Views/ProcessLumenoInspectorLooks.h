#pragma once
// What the first-generation process page's inspector column binds to: the inspected group's blocks as one map,
// built from the page state and the process model. QML only draws it.

#include "Processes/Views/ProcessLumenoInspector.h"

#include <QString>
#include <QVariantMap>

class ProcessLumenoState;

namespace ProcessLumenoInspectorLooks {
// {empty, emptyText, id, name, subtitle, signaturePath, cost, details, permissions (absent when none), childrenTitle,
// children, more, behaviour, regard, chips: [{kind: "normal"|"quit"|"reveal", label, prominent, enabled, help}],
// revealPath}; lines are {label, value, hint, trend ("" for none), help, pid}.
QVariantMap column(const ProcessLumenoState& state, const QString& home);
QVariantList lines(const std::vector<ProcessLumenoInspector::DotLine>& lines);
}  // namespace ProcessLumenoInspectorLooks
