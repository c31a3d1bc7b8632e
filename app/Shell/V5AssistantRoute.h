#pragma once
// Where a question leaves the assistant panel for: the window decides at once whether someone takes it, and the
// panel empties its field only then. Main thread only.

#include <QObject>
#include <QString>

class V5AssistantRoute : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // True when the question was taken (a local answer, a past period, the engine); false leaves it to the panel.
    Q_INVOKABLE virtual bool submit(const QString& question) = 0;
};
