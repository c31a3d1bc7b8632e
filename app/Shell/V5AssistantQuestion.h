#pragma once
// The assistant panel's question: the text being typed, its submission and the focus hand-off with the shell
// state, which asks for the field's focus by raising assistantWantsFocus; the question answers by focusRequested
// and lowers the flag again. A submission is trimmed; an empty one leaves the field as it is, and so does one the
// route does not take (or no route at all) stays in the field (a refused suggestion takes its place) and is
// announced as refused: a question is emptied only once someone has it. A draft the shell
// state holds (a question from elsewhere nobody could take) replaces the text when the panel is shown or while it
// is. Main thread only.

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

    QString text() const { return m_text; }
    void setText(const QString& text);
    V5ShellState* shell() const { return m_shell; }
    void setShell(V5ShellState* shell);
    QObject* route() const { return m_route; }
    void setRoute(QObject* route);

    // Return in the field, the send button: the current text.
    Q_INVOKABLE void submit() { submitText(m_text); }
    // A suggestion: that text, whatever the field holds; the field empties when it is taken.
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
    QPointer<V5ShellState> m_shell;
    QPointer<V5AssistantRoute> m_route;
    QMetaObject::Connection m_watch, m_draftWatch;
};
