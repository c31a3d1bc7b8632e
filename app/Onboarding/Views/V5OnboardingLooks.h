#pragma once
// Fonts, colours and lengths of the onboarding window, the first view and the first-generation panel, for QML;
// and the texts those screens show that do not come from a model.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5QmlValues.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

class V5OnboardingLook {
    Q_GADGET
    QML_VALUE_TYPE(v5OnboardingLook)
    Q_PROPERTY(QFont brandFont MEMBER brandFont CONSTANT)
    Q_PROPERTY(QFont labelFont MEMBER labelFont CONSTANT)
    Q_PROPERTY(QFont trackedLabelFont MEMBER trackedLabelFont CONSTANT)
    Q_PROPERTY(QFont titleFont MEMBER titleFont CONSTANT)
    Q_PROPERTY(QFont bodyFont MEMBER bodyFont CONSTANT)
    Q_PROPERTY(QFont bodyStrongFont MEMBER bodyStrongFont CONSTANT)
    Q_PROPERTY(QFont calloutFont MEMBER calloutFont CONSTANT)
    Q_PROPERTY(QFont panelTitleFont MEMBER panelTitleFont CONSTANT)
    Q_PROPERTY(QFont figureFont MEMBER figureFont CONSTANT)
    Q_PROPERTY(QFont percentFont MEMBER percentFont CONSTANT)
    Q_PROPERTY(QColor toneLabel MEMBER toneLabel CONSTANT)
    Q_PROPERTY(QColor canvas MEMBER canvas CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor raised MEMBER raised CONSTANT)
    Q_PROPERTY(QColor sunken MEMBER sunken CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor ink2 MEMBER ink2 CONSTANT)
    Q_PROPERTY(QColor ink3 MEMBER ink3 CONSTANT)
    Q_PROPERTY(QColor matterInk MEMBER matterInk CONSTANT)
    Q_PROPERTY(QColor tone MEMBER tone CONSTANT)
    Q_PROPERTY(QColor toneDone MEMBER toneDone CONSTANT)
    Q_PROPERTY(QColor counter MEMBER counter CONSTANT)
    Q_PROPERTY(V5ToneValue accent MEMBER accent CONSTANT)
    Q_PROPERTY(int sceneSurface MEMBER sceneSurface CONSTANT)
public:
    QFont brandFont, labelFont, trackedLabelFont, titleFont, bodyFont, bodyStrongFont, calloutFont, panelTitleFont,
        figureFont, percentFont;
    QColor toneLabel, canvas, surface, raised, sunken, ink, ink2, ink3, matterInk, tone, toneDone, counter;
    V5ToneValue accent;
    int sceneSurface = 0;
};

class V5EntreeLook {
    Q_GADGET
    QML_VALUE_TYPE(v5EntreeLook)
    Q_PROPERTY(QFont titleFont MEMBER titleFont CONSTANT)
    Q_PROPERTY(QFont subtitleFont MEMBER subtitleFont CONSTANT)
    Q_PROPERTY(QColor canvas MEMBER canvas CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor ink2 MEMBER ink2 CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
public:
    QFont titleFont, subtitleFont;
    QColor canvas, ink, ink2;
    QString title, subtitle;
};

class V5OnboardingLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<qreal> stepCurve READ stepCurve CONSTANT)
    Q_PROPERTY(int stepDuration READ stepDuration CONSTANT)
    Q_PROPERTY(int entranceDuration READ entranceDuration CONSTANT)
    Q_PROPERTY(QVariantList features READ features CONSTANT)
    Q_PROPERTY(QString welcomeSymbol READ welcomeSymbol CONSTANT)
    Q_PROPERTY(QFont symbolFont READ symbolFont CONSTANT)
public:
    // The onboarding's accent: amber.
    static constexpr V5Tone kTone{0xDD8A13, 0xF3A627};
    using QObject::QObject;

    // The step counter's colour: the tone made readable as text on the light and the dark page.
    static V5DynColor counterColour(V5Tone tone);

    Q_INVOKABLE V5OnboardingLook look(bool isDark) const;
    Q_INVOKABLE V5EntreeLook entree(bool isDark) const;

    // (0.22, 1), (0.36, 1) then the end point, for a BezierSpline easing.
    QList<qreal> stepCurve() const;
    int stepDuration() const { return 300; }
    int entranceDuration() const { return 620; }

    // The first-generation panel's feature rows: {glyph, title, detail}, the glyph in symbolFont.
    QVariantList features() const;
    QString welcomeSymbol() const;
    QFont symbolFont() const;
    // The glyph of a catalogue symbol.
    Q_INVOKABLE QString glyph(const QString& symbol) const;
    Q_INVOKABLE QString buttonKey(int step) const;
    // The name of the scene card's slot for a step: "objetBienvenue" ... "objetPret".
    Q_INVOKABLE QString panelName(const QString& stepName) const;
};
