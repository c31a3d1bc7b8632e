#pragma once
// What the persona controls bind to: the family's curve and durations, and the looks of a button variant, a chip,
// a badge tone and a wash tone for an appearance. Main thread only.

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQmlIntegration>

class LumenoControlLook {
    Q_GADGET
    QML_VALUE_TYPE(lumenoControlLook)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
public:
    QColor fill, text, outline;
};

class LumenoControlValues : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LumenoControls)
    QML_SINGLETON
    // For `easing.bezierCurve`: the two control points, then the end point.
    Q_PROPERTY(QList<qreal> curve READ curve CONSTANT)
    Q_PROPERTY(int pressDuration READ pressDuration CONSTANT)
    Q_PROPERTY(int hoverDuration READ hoverDuration CONSTANT)
    Q_PROPERTY(int selectionDuration READ selectionDuration CONSTANT)
    Q_PROPERTY(double pressedScale READ pressedScale CONSTANT)
    Q_PROPERTY(double hoverLift READ hoverLift CONSTANT)
    Q_PROPERTY(double footerTrailingRoom READ footerTrailingRoom CONSTANT)
public:
    using QObject::QObject;
    static QList<qreal> curve();
    static int pressDuration();
    static int hoverDuration();
    static int selectionDuration();
    static double pressedScale();
    static double hoverLift();
    // What a first-generation page's bottom line leaves free at its trailing end: the assistant's floating button
    // sits in that corner, in either window (the second generation's, 24 in and 62 wide, is the larger), plus 8.
    static double footerTrailingRoom() { return 94; }

    // Variant "ink", "amber", "secondary", "ghost" or "danger"; another name draws as "ink".
    Q_INVOKABLE static LumenoControlLook button(const QString& variant, bool isDark);
    Q_INVOKABLE static LumenoControlLook chip(bool prominent, bool isDark);
    // Tone "amber", "good", "alert" or "neutral"; another name draws as "neutral".
    Q_INVOKABLE static LumenoControlLook badge(const QString& tone, bool isDark);
    // Tone "amber", "good" or "alert"; another name draws as "amber".
    Q_INVOKABLE static LumenoControlLook wash(const QString& tone, bool isDark);
    // A negative age stands for no measurement yet.
    Q_INVOKABLE static QString stamp(qint64 secondsAgo);
};
