#pragma once
// The developer-cockpit model, owned by the central store. An interface with nothing to call yet, until the model
// itself exists; InertDevCockpitViewModel stands in for it meanwhile, and no page shows it yet. Main thread only.

#include <QObject>

class DevCockpitViewModel : public QObject {
    Q_OBJECT
protected:
    using QObject::QObject;
};

// The cockpit before there is one: it reads no cache entry and starts nothing.
class InertDevCockpitViewModel final : public DevCockpitViewModel {
    Q_OBJECT
public:
    explicit InertDevCockpitViewModel(QObject* parent = nullptr) : DevCockpitViewModel(parent) {}
};
