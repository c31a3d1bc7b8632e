#pragma once
// Whether the window's pages offer to show a file in its folder: only where this desktop has a file manager or a
// default application for folders. One instance per process; the program sets it once from the desktop's answer,
// and until then every reveal is offered. Main thread only.

#include <QObject>
#include <QtQmlIntegration>

class QJSEngine;
class QQmlEngine;

class WindowReveal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool offered READ offered NOTIFY offeredChanged)
public:
    static WindowReveal* instance();
    static WindowReveal* create(QQmlEngine*, QJSEngine*);

    bool offered() const { return m_offered; }
    void setOffered(bool offered);

signals:
    void offeredChanged();

private:
    WindowReveal() = default;

    bool m_offered = true;
};
