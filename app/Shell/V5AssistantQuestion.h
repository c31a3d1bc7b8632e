#pragma once
// The assistant panel's question: the text being typed, its submission and the focus hand-off with the shell
// state, which asks for the field's focus by raising assistantWantsFocus; the question answers by focusRequested
// and lowers the flag again. A submission is trimmed; an empty one leaves the field as it is, and one the route
// does not take (or no route at all) stays in the field and is announced as refused: a question is emptied only
// once someone has it. A suggestion never replaces what the user typed: refused, it waits in an empty field only;
// taken, it leaves the field as it was. A draft the shell
// state holds (a question from elsewhere nobody could take) replaces the text when the panel is shown or while it
// is. A text left in the field when the panel goes (it closes, or moves between its docked and floating places)
// becomes the shell's draft, so the next panel shows it again. A draft with a prompt (a page's question) shows the
// question and, sent unchanged, asks the prompt. Main thread only.

#include "Shell/V5AssistantRoute.h"
#include "Design/V5/State/V5ShellState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

class V5AssistantQuestion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(V5ShellState* shell READ shell WRITE setShell NOTIFY shellChanged)
    // A V5AssistantRoute; any other object counts as none.
    Q_PROPERTY(QObject* route READ route WRITE setRoute NOTIFY routeChanged)

public:
    using QObject::QObject;
    ~V5AssistantQuestion() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    V5ShellState* shell() const { return m_shell; }
    void setShell(V5ShellState* shell);
    QObject* route() const { return m_route; }
    void setRoute(QObject* route);

    // Return in the field, the send button: the current text.
    Q_INVOKABLE void submit() { submitText(m_text); }
    // A suggestion: that text, whatever the field holds; the field keeps what the user typed.
    Q_INVOKABLE void submitText(const QString& text);
    // The panel came on screen: serves a focus request already raised.
    Q_INVOKABLE void shown();

signals:
    void textChanged();
    void shellChanged();
    void routeChanged();
    // A question was handed over and taken.
    void submitted(const QString& question);
    // A question was handed over and not taken.
    void refused(const QString& question);
    void focusRequested();

private:
    void serveFocusRequest();
    void takeDraft();

    QString m_text;
    // A page's question waiting in the field: what the assistant is asked while the field still shows it.
    QString m_prompt, m_promptShown;
    QPointer<V5ShellState> m_shell;
    QPointer<V5AssistantRoute> m_route;
    QMetaObject::Connection m_watch, m_draftWatch;
};
