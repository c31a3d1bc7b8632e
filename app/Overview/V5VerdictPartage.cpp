/*
 * Condenses the overview's presentation into one small verdict value and signals when that value
 * changes. Agent answers pass through m_modele.tenir first, so the held score is current when the
 * verdict is rebuilt. The last told verdict is kept only for comparison.
 */
#include "V5VerdictPartage.h"

#include "Overview/V5OverviewModel.h"
#include "Overview/V5OverviewCards.h"
#include "Overview/V5OverviewFrame.h"
#include "XPC/AgentConnection.h"

V5VerdictDuScore V5VerdictDuScore::de(const V5OverviewPresentation& p)
{
    V5VerdictDuScore v;
    v.score = p.score;
    v.etat = p.state();
    v.statut = V5OverviewCards::signatureStatus(v.etat).status;
    v.titre = p.consoleTitle();
    v.detail = p.consoleDetail();
    // The console names a dimension exactly when it has a cause: the lowest one, first of the causes.
    if (p.consoleCause()) {
        // Only "disk" leads to storage; processor, memory and thermal causes all lead to
        // processes.
        const QList<V5OverviewCause> causes = p.causes();
        if (!causes.isEmpty())
            v.page = causes.first().key == u"disk" ? V5Destination::storage : V5Destination::processes;
    }
    return v;
}

V5DynColor V5VerdictDuScore::couleur() const
{
    const V5Tone t = tone(statut);
    return V5Color::dyn(t.light, t.dark);
}

V5VerdictPartage::V5VerdictPartage(AgentConnection& agent, V5OverviewModel& modele, const Clock& horloge,
                                   SystemRoots racines, QObject* parent)
    : QObject(parent), m_agent(agent), m_modele(modele), m_horloge(horloge),
      m_sansBatterie(V5OverviewFrame::hasNoBattery(racines)), m_capteurs(ThermalSensors::readSensorPresence(racines))
{
    // The hold runs whether the window shows or not: every surface shows the score the window would.
    connect(&m_agent, &AgentConnection::scoreChanged, this, &V5VerdictPartage::sourcesChanged);
    connect(&m_agent, &AgentConnection::metricsChanged, this, &V5VerdictPartage::sourcesChanged);
    // The link and the model's own changes bring nothing new to hold, so they skip tenir.
    connect(&m_agent, &AgentConnection::isConnectedChanged, this, &V5VerdictPartage::regarder);
    connect(&m_modele, &V5OverviewModel::scoreTenuChanged, this, &V5VerdictPartage::regarder);
    connect(&m_modele, &V5OverviewModel::mesuresTenuesChanged, this, &V5VerdictPartage::regarder);
    // No listener can be connected yet, so the starting verdict goes unannounced: a surface must
    // read verdict() once itself.
    m_modele.tenir(m_agent.score(), m_agent.metrics());
    m_dernier = verdict();
}

void V5VerdictPartage::sourcesChanged()
{
    m_modele.tenir(m_agent.score(), m_agent.metrics());
    // The model's signals may already have led to regarder during tenir. This look covers an
    // answer that changed nothing held, and a repeat emits nothing.
    regarder();
}

void V5VerdictPartage::regarder()
{
    V5VerdictDuScore maintenant = verdict();
    if (maintenant == m_dernier) return;
    // Stored before the signal, so a look taken by a listener compares with the new verdict.
    m_dernier = std::move(maintenant);
    emit verdictChanged();
}

V5OverviewPresentation V5VerdictPartage::presentation() const
{
    V5OverviewFrame::Sources sources;
    sources.metrics = m_agent.metrics();
    sources.score = m_agent.score();
    sources.isConnected = m_agent.isConnected();
    sources.scoreTenu = m_modele.scoreTenu();
    sources.mesuresTenues = m_modele.mesuresTenues();
    sources.now = m_horloge.wallNow();
    sources.hasNoBattery = m_sansBatterie;
    sources.sensors = m_capteurs;
    return V5OverviewFrame::presentation(sources);
}

V5VerdictDuScore V5VerdictPartage::verdict() const { return V5VerdictDuScore::de(presentation()); }

#include "moc_V5VerdictPartage.cpp"
