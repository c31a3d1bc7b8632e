#include "V5AssistantQuestion.h"

#include "Shell/V5BarRules.h"

void V5AssistantQuestion::setText(const QString& text)
{
    if (text == m_text) return;
    m_text = text;
    emit textChanged();
}

void V5AssistantQuestion::setShell(V5ShellState* shell)
{
    if (shell == m_shell) return;
    disconnect(m_watch);
    disconnect(m_draftWatch);
    m_shell = shell;
    if (m_shell) {
        m_watch =
            connect(m_shell, &V5ShellState::assistantWantsFocusChanged, this, &V5AssistantQuestion::serveFocusRequest);
        m_draftWatch = connect(m_shell, &V5ShellState::assistantDraftChanged, this, &V5AssistantQuestion::takeDraft);
    }
    emit shellChanged();
}

void V5AssistantQuestion::setRoute(QObject* route)
{
    V5AssistantRoute* typed = qobject_cast<V5AssistantRoute*>(route);
    if (typed == m_route) return;
    m_route = typed;
    emit routeChanged();
}

void V5AssistantQuestion::submitText(const QString& text)
{
    const std::optional<QString> question = V5AssistantFrameRules::submission(text);
    if (!question) return;
    if (!m_route || !m_route->submit(*question)) {
        // A suggestion nobody took stays in the field like a typed question, to be sent again.
        if (text != m_text) setText(*question);
        emit refused(*question);
        return;
    }
    setText(QString());
    emit submitted(*question);
}

void V5AssistantQuestion::shown()
{
    takeDraft();
    serveFocusRequest();
}

void V5AssistantQuestion::takeDraft()
{
    if (!m_shell || m_shell->assistantDraft().isEmpty()) return;
    setText(m_shell->takeAssistantDraft());
}

void V5AssistantQuestion::serveFocusRequest()
{
    // A change to false asks nothing.
    if (!m_shell || !m_shell->assistantWantsFocus()) return;
    emit focusRequested();
    m_shell->lowerAssistantFocusRequest();
}

#include "moc_V5AssistantQuestion.cpp"
