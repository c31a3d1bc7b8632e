#pragma once
// The engine's state as the assistant panel shows it, and why the last question was not taken. The refusal follows
// the engine: it names the current reason and goes once the engine can take a question again. Main thread only.

#include "AI/AIEngine.h"
#include "Shell/V5AssistantPanelRules.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

class V5AssistantEngineStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // An AIEngine; any other object counts as none, which shows nothing.
    Q_PROPERTY(QObject* engine READ engine WRITE setEngine NOTIFY engineChanged)
    Q_PROPERTY(bool isShown READ isShown NOTIFY statusChanged)
    Q_PROPERTY(QString title READ title NOTIFY statusChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY statusChanged)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY statusChanged)
    Q_PROPERTY(double progress READ progress NOTIFY statusChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY statusChanged)
    Q_PROPERTY(QString attempt READ attempt NOTIFY statusChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY statusChanged)
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)

public:
    using QObject::QObject;

    QObject* engine() const { return m_engine; }
    void setEngine(QObject* engine);
    bool isShown() const { return m_status.isShown(); }
    QString title() const { return m_status.title; }
    QString detail() const { return m_status.detail; }
    bool hasProgress() const { return m_status.progress.has_value(); }
    double progress() const { return m_status.progress.value_or(0); }
    bool isWorking() const { return m_status.isWorking; }
    QString attempt() const { return m_status.attempt; }
    QString actionLabel() const { return m_status.actionLabel; }
    QString refusal() const { return m_refusal; }

    // The card's button: a new try of the set-up, or the download resumed.
    Q_INVOKABLE void act();

    // The route did not take a question, or took one.
    Q_INVOKABLE void refused();
    Q_INVOKABLE void taken();

signals:
    void engineChanged();
    void statusChanged();
    void refusalChanged();

private:
    void update();
    void setRefusal(const QString& refusal);
    QString currentRefusal() const;

    QPointer<AIEngine> m_engine;
    V5AssistantPanelRules::EngineStatus m_status;
    QString m_refusal;
    bool m_wasRefused = false;
};
