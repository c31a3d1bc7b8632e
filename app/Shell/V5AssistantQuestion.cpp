#include "V5AssistantQuestion.h"

#include "Shell/V5BarRules.h"

V5AssistantQuestion::~V5AssistantQuestion()
{
    disconnect(m_watch);
    disconnect(m_draftWatch);
    // A draft that arrived for the next panel is newer than what this one held.
    if (m_shell && m_shell->assistantDraft().isEmpty() && !m_text.trimmed().isEmpty())
        m_shell->setAssistantDraft(m_text, m_text == m_promptShown ? m_prompt : QString());
}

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
    const bool typed = text == m_text;
    // A question from a page, sent as it was shown, asks the page's prompt.
    const QString asked = typed && !m_prompt.isEmpty() && text == m_promptShown ? m_prompt : *question;
    if (!m_route || !m_route->submit(asked)) {
        // A suggestion nobody took waits in an empty field, to be sent again; what the user typed stays.
        if (!typed && m_text.trimmed().isEmpty()) setText(*question);
        emit refused(*question);
        return;
    }
    // A suggestion taken leaves the user's own text where it is.
    if (typed) {
        setText(QString());
        m_prompt.clear();
        m_promptShown.clear();
    }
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
    const QString prompt = m_shell->assistantDraftPrompt();
    setText(m_shell->takeAssistantDraft());
    m_prompt = prompt;
    m_promptShown = prompt.isEmpty() ? QString() : m_text;
}

void V5AssistantQuestion::serveFocusRequest()
{
    // A change to false asks nothing.
    if (!m_shell || !m_shell->assistantWantsFocus()) return;
    emit focusRequested();
    m_shell->lowerAssistantFocusRequest();
}

#include "moc_V5AssistantQuestion.cpp"
