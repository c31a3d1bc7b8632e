/*
 * Turns an AIEngine's signals into values the panel can bind to. Three engine signals lead to
 * update(), which rebuilds the status through V5AssistantPanelRules and notifies only when it
 * differs. The refusal runs beside it: refused() arms it, update() rewrites it while armed, and
 * taken() or an empty reason disarms it.
 */
#include "V5AssistantEngineStatus.h"

void V5AssistantEngineStatus::setEngine(QObject* engine)
{
    AIEngine* typed = qobject_cast<AIEngine*>(engine);
    if (typed == m_engine) return;
    // Without this the former engine would go on calling update() here for as long as it lives.
    if (m_engine) disconnect(m_engine, nullptr, this, nullptr);
    m_engine = typed;
    if (m_engine) {
        connect(m_engine, &AIEngine::stateChanged, this, &V5AssistantEngineStatus::update);
        connect(m_engine, &AIEngine::currentSessionChanged, this, &V5AssistantEngineStatus::update);
        connect(m_engine, &AIEngine::isStreamingChanged, this, &V5AssistantEngineStatus::update);
    }
    m_wasRefused = false;
    update();
    emit engineChanged();
}

QString V5AssistantEngineStatus::currentRefusal() const
{
    if (!m_engine) return {};
    return V5AssistantPanelRules::refusal(m_engine->state(), m_engine->currentSession().has_value(),
                                          m_engine->isStreaming());
}

void V5AssistantEngineStatus::update()
{
    const V5AssistantPanelRules::EngineStatus status =
        m_engine ? V5AssistantPanelRules::engineStatus(m_engine->state(), m_engine->currentSession().has_value())
                 : V5AssistantPanelRules::EngineStatus{};
    if (status != m_status) {
        m_status = status;
        emit statusChanged();
    }
    // A busy engine alone gives no refusal text; a question must have been turned down first.
    if (!m_wasRefused) return;
    const QString refusal = currentRefusal();
    // Once disarmed, a later busy spell stays silent until refused() is called again.
    if (refusal.isEmpty()) m_wasRefused = false;
    setRefusal(refusal);
}

void V5AssistantEngineStatus::act()
{
    if (!m_engine) return;
    // Follows the stored status, so the button does what its current label says.
    switch (m_status.action) {
    case V5AssistantPanelRules::EngineStatus::Action::retry: m_engine->retry(); return;
    case V5AssistantPanelRules::EngineStatus::Action::resume: m_engine->resumeDownload(); return;
    case V5AssistantPanelRules::EngineStatus::Action::none: return;
    }
}

void V5AssistantEngineStatus::refused()
{
    const QString refusal = currentRefusal();
    // A route may refuse what the engine could take (a command it cannot do now): it says so itself.
    m_wasRefused = !refusal.isEmpty();
    setRefusal(refusal);
}

void V5AssistantEngineStatus::taken()
{
    m_wasRefused = false;
    setRefusal({});
}

void V5AssistantEngineStatus::setRefusal(const QString& refusal)
{
    if (refusal == m_refusal) return;
    m_refusal = refusal;
    emit refusalChanged();
}

#include "moc_V5AssistantEngineStatus.cpp"
