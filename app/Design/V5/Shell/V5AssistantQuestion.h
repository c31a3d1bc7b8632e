#pragma once
// The assistant panel's question: the text being typed, its submission (trimmed; an empty question leaves the
// field as it is) and the focus hand-off with the shell state, which asks for the field's focus by raising
// assistantWantsFocus; the question answers by focusRequested and lowers the flag again. Main thread only.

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

public:
    using QObject::QObject;

    QString text() const { return m_text; }
    void setText(const QString& text);
    V5ShellState* shell() const { return m_shell; }
    void setShell(V5ShellState* shell);

    // Return in the field, the send button: emits submitted with the trimmed text and empties the field.
    Q_INVOKABLE void submit();
    // The panel came on screen: serves a focus request already raised.
    Q_INVOKABLE void shown();

signals:
    void textChanged();
    void shellChanged();
    void submitted(const QString& question);
    void focusRequested();

private:
    void serveFocusRequest();

    QString m_text;
    QPointer<V5ShellState> m_shell;
    QMetaObject::Connection m_watch;
};
