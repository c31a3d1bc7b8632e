#pragma once
// The chat page's hand-over of the waiting question: while the page is shown, a question waiting in the engine
// (already there when it appears, or arriving later) is put into the page's field, cleared from the engine and
// sent, once. Each time it is shown the page also gives the engine its window's surface registry. Main thread only.

#include "AI/AIEngine.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

class AISurfaceRegistry;

class AIChatPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* engine READ engineObject WRITE setEngineObject NOTIFY engineChanged)
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QString question READ question WRITE setQuestion NOTIFY questionChanged)
public:
    using QObject::QObject;

    QObject* engineObject() const { return m_engine; }
    void setEngineObject(QObject* engine);
    bool isShown() const { return m_shown; }
    void setShown(bool shown);
    QString question() const { return m_question; }
    void setQuestion(const QString& question);
    void setSurfaceRegistry(AISurfaceRegistry* registry) { m_registry = registry; }

signals:
    void engineChanged();
    void shownChanged();
    void questionChanged();

private:
    void takePending();

    QPointer<AIEngine> m_engine;
    AISurfaceRegistry* m_registry = nullptr;
    QMetaObject::Connection m_pendingConnection;
    bool m_shown = false;
    QString m_question;
};
