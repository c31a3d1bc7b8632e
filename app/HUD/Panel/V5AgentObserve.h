#pragma once
// What the notch panel watches of the agent client: the latest sample and whether the agent answers, each with a
// signal on every change. The application hands the panel its client through `V5AgentObserveDeLaConnexion`; tests
// hand it a client they drive by hand. Main thread.

#include "SystemMetrics.h"

#include <QObject>
#include <QPointer>

#include <optional>

class AgentConnection;

class V5AgentObserve : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::optional<SystemMetrics> releve() const = 0;
    virtual bool connecte() const = 0;

signals:
    void releveChange();
    void connexionChangee();
};

// The application's agent client, read as it is at each call.
class V5AgentObserveDeLaConnexion final : public V5AgentObserve {
    Q_OBJECT
public:
    explicit V5AgentObserveDeLaConnexion(AgentConnection& connexion, QObject* parent = nullptr);
    std::optional<SystemMetrics> releve() const override;
    bool connecte() const override;

private:
    QPointer<AgentConnection> m_connexion;
};
