#pragma once
// What the security page's views draw with: its type styles, its three tones (the security green, the amber of its
// buttons, the red of exposures), the colours of each standing and the icons of its families, resolved for QML; and
// the registration of its page object and the window's holder as QML types. The texts and rules live in the page
// object and the presentation; this only hands the looks to the views.

#include "Design/V5/V5QmlValues.h"
#include "Security/Views/V5SecurityContent.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QtQmlIntegration>

struct V5SecurityContentForeign {
    Q_GADGET
    QML_FOREIGN(V5SecurityContent)
    QML_NAMED_ELEMENT(V5SecurityContent)
    QML_UNCREATABLE("made by V5SecurityModels for each showing of the page")
};

struct V5SecurityModelsForeign {
    Q_GADGET
    QML_FOREIGN(V5SecurityModels)
    QML_NAMED_ELEMENT(V5SecurityModels)
    QML_UNCREATABLE("made by the application entry over the store's models")
};

class V5SecurityLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont headline READ headline CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont bodyStrong READ bodyStrong CONSTANT)
    Q_PROPERTY(QFont callout READ callout CONSTANT)
    Q_PROPERTY(QFont calloutStrong READ calloutStrong CONSTANT)
    Q_PROPERTY(QFont label READ label CONSTANT)
    Q_PROPERTY(QFont labelRegular READ labelRegular CONSTANT)
    Q_PROPERTY(QFont eyebrow READ eyebrow CONSTANT)
    Q_PROPERTY(QFont stageHeadline READ stageHeadline CONSTANT)
    Q_PROPERTY(QFont heroHeadline READ heroHeadline CONSTANT)
    Q_PROPERTY(QFont bigFigure READ bigFigure CONSTANT)
    Q_PROPERTY(QFont symbol READ symbol CONSTANT)
    // The symbol font's glyphs the page draws: a chevron pointing right, a cross.
    Q_PROPERTY(QFont glyphFont READ glyphFont CONSTANT)
    Q_PROPERTY(QString chevronGlyph READ chevronGlyph CONSTANT)
    Q_PROPERTY(QString closeGlyph READ closeGlyph CONSTANT)
    // The curve of every fold of the page (a desk's facts, a tile's detail), as easing.bezierCurve reads it.
    Q_PROPERTY(QList<qreal> foldCurve READ foldCurve CONSTANT)
    // The curve that brings a register row to the middle.
    Q_PROPERTY(QList<qreal> centreCurve READ centreCurve CONSTANT)
    Q_PROPERTY(V5ToneValue green READ green CONSTANT)
    Q_PROPERTY(V5ToneValue amber READ amber CONSTANT)
    Q_PROPERTY(V5ToneValue red READ red CONSTANT)
    Q_PROPERTY(int fileScanIcon READ fileScanIcon CONSTANT)
    Q_PROPERTY(int securityFold READ securityFold CONSTANT)
    Q_PROPERTY(int custodyPrivacy READ custodyPrivacy CONSTANT)
    // Every size, spacing, radius and opacity the page's views are drawn with, by name.
    Q_PROPERTY(QVariantMap sizes READ sizes CONSTANT)
    // The catalogue icons the page draws, by their catalogue name.
    Q_PROPERTY(QVariantMap icons READ icons CONSTANT)

public:
    using QObject::QObject;

    static QFont headline();
    static QFont body();
    static QFont bodyStrong();
    static QFont callout();
    static QFont calloutStrong();  // callout, semibold
    static QFont label();
    static QFont labelRegular();   // label at regular weight
    static QFont eyebrow();        // label, upper case, tracking 1.1
    static QFont stageHeadline();  // 21, semibold
    static QFont heroHeadline();   // 28, semibold
    static QFont bigFigure();      // 46, semibold
    static QFont symbol();         // 11, semibold: chevrons and crosses
    static QFont glyphFont();      // the symbol font at 11
    static QString chevronGlyph();
    static QString closeGlyph();
    static QList<qreal> foldCurve();
    static QList<qreal> centreCurve();
    static V5ToneValue green();
    static V5ToneValue amber();
    static V5ToneValue red();
    static int fileScanIcon();
    static int securityFold();
    static int custodyPrivacy();
    static QVariantMap sizes();
    static QVariantMap icons();

    // The green, or the green made readable as text on the card surface of the appearance.
    Q_INVOKABLE static QColor greenColor(bool isDark);
    Q_INVOKABLE static QColor greenInk(bool isDark);
    Q_INVOKABLE static QColor amberColor(bool isDark);
    // A standing's tone (green, amber, red, or the secondary ink for unknown and listed), and the same made
    // readable as text; `standing` is its raw value.
    Q_INVOKABLE static QColor standingTone(const QString& standing, bool isDark);
    Q_INVOKABLE static QColor standingInk(const QString& standing, bool isDark);
    // The label style's colour on a chromatic surface: ink at 0.72.
    Q_INVOKABLE static QColor onMatter(bool isDark);
    // `color` with `alpha`.
    Q_INVOKABLE static QColor withAlpha(const QColor& color, double alpha);
};
