#pragma once
// What the first-generation process page's scan cards and scan scene bind to: the scene's values at an elapsed
// time (ring, counter, each phase's line and state, the dot's pulse) and the cards' texts. QML only draws them.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

class ProcessLumenoScanLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString cardTitle READ cardTitle CONSTANT)
    Q_PROPERTY(QString cardSubtitle READ cardSubtitle CONSTANT)
    Q_PROPERTY(QString checkGlyph READ checkGlyph CONSTANT)
    Q_PROPERTY(QString symbolFamily READ symbolFamily CONSTANT)

public:
    using QObject::QObject;
    static QString cardTitle();
    static QString cardSubtitle();
    static QString checkGlyph();  // "checkmark" of the symbol table
    static QString symbolFamily();
    // progress (of the track), counter, title, footnote, phases ({label, state: "done", "active" or "pending"}),
    // pulse.
    Q_INVOKABLE static QVariantMap scene(double elapsed, bool closing, qint64 total);
    Q_INVOKABLE static QString fullButtonLabel(bool scanning);
    Q_INVOKABLE static QString compactButtonLabel(bool scanning, double pageWidth);
    Q_INVOKABLE static bool buttonEnabled(bool scanning, bool closing);
    Q_INVOKABLE static double buttonOpacity(bool scanning, bool closing);
};
