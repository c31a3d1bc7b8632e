#pragma once
// Creates a QML item from source text with the harness's engine, so a render test can set up a small scene in
// place. Errors go to the harness's warnings.

#include "QmlHarness.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include <memory>

inline std::unique_ptr<QObject> createInline(QmlHarness& qml, const QByteArray& source)
{
    QQmlComponent component(&qml.engine());
    component.setData("import QtQuick\nimport Orvanel\n" + source, QUrl(QStringLiteral("inline.qml")));
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
    }
    return object;
}
