#pragma once
// The application's string table for QML: the first-generation views look their keys up here when shown.

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

class AppStringTable : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString localized(const QString& key) const;
};
