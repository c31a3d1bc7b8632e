#pragma once
// The first-generation settings page for QML: the maker of each showing's state, and the types it hands out.

#include "Settings/Views/LearnedProcessesSheet.h"
#include "Settings/Views/SettingsContentState.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

#include <functional>

struct SettingsContentStateForeign {
    Q_GADGET
    QML_FOREIGN(SettingsContentState)
    QML_NAMED_ELEMENT(SettingsContentState)
    QML_UNCREATABLE("made by SettingsContentModels for each showing of the page")
};

struct LearnedProcessesSheetForeign {
    Q_GADGET
    QML_FOREIGN(LearnedProcessesSheet)
    QML_NAMED_ELEMENT(LearnedProcessesSheet)
    QML_UNCREATABLE("made by the settings page for each showing of its sheet")
};

class SettingsContentModels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application entry")
public:
    // Sources of one showing; called once per showing, so each showing has its own settings model.
    explicit SettingsContentModels(std::function<SettingsContentState::Sources()> sources, QObject* parent = nullptr);

    // A page state at its initial values, deleted with `owner` (the view that shows it).
    Q_INVOKABLE SettingsContentState* makePage(QObject* owner) const;

private:
    std::function<SettingsContentState::Sources()> m_sources;
};
