/*
 * Relays the agent client's two change signals as the panel's own and answers reads from the live
 * client through a weak pointer, so a destroyed client reads as no sample and not connected.
 */
#include "V5AgentObserve.h"

#include "XPC/AgentConnection.h"

V5AgentObserveDeLaConnexion::V5AgentObserveDeLaConnexion(AgentConnection& connexion, QObject* parent)
    : V5AgentObserve(parent), m_connexion(&connexion)
{
    // Direct: the value is read while the client still holds it.
    connect(&connexion, &AgentConnection::metricsChanged, this, &V5AgentObserve::releveChange, Qt::DirectConnection);
    connect(&connexion, &AgentConnection::isConnectedChanged, this, &V5AgentObserve::connexionChangee,
            Qt::DirectConnection);
}

std::optional<SystemMetrics> V5AgentObserveDeLaConnexion::releve() const
{
    return m_connexion ? m_connexion->metrics() : std::nullopt;
}

bool V5AgentObserveDeLaConnexion::connecte() const { return m_connexion && m_connexion->isConnected(); }
