#pragma once
// What the Applications page's views draw with: its type styles, its two accent tones, the label styles and the
// small drawing rules of its plates, resolved for QML. The texts and rules of each region live in their own
// headers; this only hands them to the views.

#include "Design/V5/V5QmlValues.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQmlIntegration>

class V5ApplicationsLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont headline READ headline CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont bodyStrong READ bodyStrong CONSTANT)
    Q_PROPERTY(QFont callout READ callout CONSTANT)
    Q_PROPERTY(QFont calloutFigures READ calloutFigures CONSTANT)
    Q_PROPERTY(QFont label READ label CONSTANT)
    Q_PROPERTY(QFont labelRegular READ labelRegular CONSTANT)
    Q_PROPERTY(QFont caption READ caption CONSTANT)
    Q_PROPERTY(QFont unit READ unit CONSTANT)
    Q_PROPERTY(QFont readoutFigure READ readoutFigure CONSTANT)
    Q_PROPERTY(QFont totalFigure READ totalFigure CONSTANT)
    Q_PROPERTY(QFont plateFigure READ plateFigure CONSTANT)
    Q_PROPERTY(V5ToneValue violet READ violet CONSTANT)
    Q_PROPERTY(V5ToneValue amber READ amber CONSTANT)
    Q_PROPERTY(double gap READ gap CONSTANT)
    Q_PROPERTY(double inset READ inset CONSTANT)
    Q_PROPERTY(double stackWidth READ stackWidth CONSTANT)
    Q_PROPERTY(double plateShiftMax READ plateShiftMax CONSTANT)
    Q_PROPERTY(int infoIcon READ infoIcon CONSTANT)
    Q_PROPERTY(int inspectIcon READ inspectIcon CONSTANT)
    Q_PROPERTY(int inventoryFold READ inventoryFold CONSTANT)
    Q_PROPERTY(QString attributionLabel READ attributionLabel CONSTANT)
    Q_PROPERTY(QString attributionNote READ attributionNote CONSTANT)

public:
    using QObject::QObject;

    static QFont headline();
    static QFont body();
    static QFont bodyStrong();
    static QFont callout();
    static QFont calloutFigures();  // callout with monospaced digits
    static QFont label();
    static QFont labelRegular();  // label at regular weight
    static QFont caption();       // the capitalised label style
    static QFont unit();
    static QFont readoutFigure();  // 46, semibold, monospaced digits
    static QFont totalFigure();    // 34, semibold, monospaced digits
    static QFont plateFigure();    // 17, semibold, monospaced digits
    static V5ToneValue violet();
    static V5ToneValue amber();
    static double gap();
    static double inset();
    static double stackWidth();     // the footprint stack's column
    static double plateShiftMax();  // room kept for the chosen plate's shift
    static int infoIcon();
    static int inspectIcon();
    static int inventoryFold();
    static QString attributionLabel();
    static QString attributionNote();

    // How far a family plate moves right.
    Q_INVOKABLE static double plateShift(bool isSelected, bool reduceMotion);

    // The capitalised label in ink2 (on a card) or in ink at 0.72 (on a chromatic surface).
    Q_INVOKABLE static QColor captionColor(bool isDark);
    Q_INVOKABLE static QColor captionOnMatterColor(bool isDark);
    Q_INVOKABLE static QColor violetColor(bool isDark);
    // The amber made readable as text on the card surface of the appearance (the sheet's measuring note).
    Q_INVOKABLE static QColor amberText(bool isDark);
};
