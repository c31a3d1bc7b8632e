#pragma once
// The per-application footprint and origin probe, owned by the central store. An interface with nothing to call yet,
// until the model itself exists; InertV5ApplicationsProbe stands in for it meanwhile, and no page shows it yet. Main
// thread only.

#include <QObject>

class V5ApplicationsProbe : public QObject {
    Q_OBJECT
protected:
    using QObject::QObject;
};

// The probe before there is one: it measures nothing.
class InertV5ApplicationsProbe final : public V5ApplicationsProbe {
    Q_OBJECT
public:
    explicit InertV5ApplicationsProbe(QObject* parent = nullptr) : V5ApplicationsProbe(parent) {}
};
