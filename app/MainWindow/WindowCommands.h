#pragma once
// The texts of the window's own commands as its menu shows them.

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

class WindowCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString quitTitle READ quitTitle CONSTANT)
    Q_PROPERTY(QString quitShortcut READ quitShortcut CONSTANT)
public:
    using QObject::QObject;
    static QString quitTitle();
    // The key sequence in the form Qt reads and the menu shows.
    static QString quitShortcut();
};
