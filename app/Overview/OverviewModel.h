#pragma once
// The first-generation overview's model, owned by the central store. An interface with nothing to call yet, until the
// model itself exists; InertOverviewModel stands in for it meanwhile, and no page shows it yet. Main thread only.

#include <QObject>

class OverviewModel : public QObject {
    Q_OBJECT
protected:
    using QObject::QObject;
};

// The model before there is one: no sample, no event.
class InertOverviewModel final : public OverviewModel {
    Q_OBJECT
public:
    explicit InertOverviewModel(QObject* parent = nullptr) : OverviewModel(parent) {}
};
