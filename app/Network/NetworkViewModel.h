#pragma once
// The connection-list model of the network page, owned by the central store. An interface with nothing to call yet,
// until the model itself exists; InertNetworkViewModel stands in for it meanwhile, and no page shows it yet. Main
// thread only.

#include <QObject>

class NetworkViewModel : public QObject {
    Q_OBJECT
protected:
    using QObject::QObject;
};

// The connection list before there is one: it reads no cache entry and starts no polling.
class InertNetworkViewModel final : public NetworkViewModel {
    Q_OBJECT
public:
    explicit InertNetworkViewModel(QObject* parent = nullptr) : NetworkViewModel(parent) {}
};
