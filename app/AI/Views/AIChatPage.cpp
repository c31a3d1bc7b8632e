#include "AIChatPage.h"

void AIChatPage::setEngineObject(QObject* engine)
{
    AIEngine* typed = qobject_cast<AIEngine*>(engine);
    if (typed == m_engine) return;
    disconnect(m_pendingConnection);
    m_engine = typed;
    if (m_engine)
        m_pendingConnection =
            connect(m_engine.data(), &AIEngine::pendingAIQueryChanged, this, &AIChatPage::takePending);
    emit engineChanged();
    takePending();
}

void AIChatPage::setShown(bool shown)
{
    if (shown == m_shown) return;
    m_shown = shown;
    emit shownChanged();
    if (m_shown && m_engine && m_registry) m_engine->setSurfaceRegistry(m_registry);
    takePending();
}

void AIChatPage::setQuestion(const QString& question)
{
    if (question == m_question) return;
    m_question = question;
    emit questionChanged();
}

void AIChatPage::takePending()
{
    if (!m_shown || !m_engine) return;
    const std::optional<QString> pending = m_engine->pendingAIQuery();
    if (!pending) return;
    setQuestion(*pending);
    m_engine->setPendingAIQuery(std::nullopt);
    m_engine->sendMessage(*pending);
}

#include "moc_AIChatPage.cpp"
