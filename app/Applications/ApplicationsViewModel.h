#pragma once
// The application inventory model as the central store uses it. An interface until the inventory model exists;
// InertApplicationsViewModel stands in for it meanwhile, and no page shows it yet. Main thread only.

#include <QObject>

class AgentConnection;

class ApplicationsViewModel : public QObject {
    Q_OBJECT
public:
    // Loads the inventory when the list is empty and no load runs (from the agent through `connection`, or by a
    // local scan when it is null); otherwise refreshes a missing or stale cache entry. Returns at once.
    virtual void loadIfNeeded(AgentConnection* connection) = 0;

protected:
    using QObject::QObject;
};

// The model before there is one: an empty list, read from no cache, and a load that starts nothing.
class InertApplicationsViewModel final : public ApplicationsViewModel {
    Q_OBJECT
public:
    explicit InertApplicationsViewModel(QObject* parent = nullptr) : ApplicationsViewModel(parent) {}
    void loadIfNeeded(AgentConnection*) override {}
};
