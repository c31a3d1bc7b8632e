#pragma once
// The model both settings pages share, owned by the central store. An interface with nothing to call yet, until the
// model itself exists; InertSettingsViewModel stands in for it meanwhile, and no page shows it yet. Main thread only.

#include <QObject>

class SettingsViewModel : public QObject {
    Q_OBJECT
protected:
    using QObject::QObject;
};

// The model before there is one: it holds nothing and starts nothing.
class InertSettingsViewModel final : public SettingsViewModel {
    Q_OBJECT
public:
    explicit InertSettingsViewModel(QObject* parent = nullptr) : SettingsViewModel(parent) {}
};
