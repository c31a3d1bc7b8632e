#pragma once
// What the container views (V5Card, V5Panel, V5Well, V5SceneCard, V5ChromaticSurface) bind to: their layers
// resolved by V5ContainerRules and V5ChromaticSurface for one appearance, nesting level and accent.

#include "Design/V5/V5QmlValues.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQmlIntegration>

// The layers of one container, in V5Shape's terms, and its elevation shadow for V5DropShadow.
class V5ContainerLook {
    Q_GADGET
    QML_VALUE_TYPE(v5ContainerLook)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QVariantList gradientStops MEMBER gradientStops CONSTANT)
    Q_PROPERTY(QPointF gradientStart MEMBER gradientStart CONSTANT)
    Q_PROPERTY(QPointF gradientEnd MEMBER gradientEnd CONSTANT)
    Q_PROPERTY(QVariantList innerShadows MEMBER innerShadows CONSTANT)
    Q_PROPERTY(QColor stroke MEMBER stroke CONSTANT)
    Q_PROPERTY(bool hasShadow MEMBER hasShadow CONSTANT)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor CONSTANT)
    Q_PROPERTY(double shadowBlur MEMBER shadowBlur CONSTANT)
    Q_PROPERTY(double shadowX MEMBER shadowX CONSTANT)
    Q_PROPERTY(double shadowY MEMBER shadowY CONSTANT)
    Q_PROPERTY(double scale MEMBER scale CONSTANT)
public:
    QColor fill = Qt::transparent;
    QVariantList gradientStops;  // {position, color}; empty: no gradient
    QPointF gradientStart, gradientEnd;
    QVariantList innerShadows;  // {color, radius, x, y}
    QColor stroke = Qt::transparent;
    bool hasShadow = false;
    QColor shadowColor = Qt::transparent;
    double shadowBlur = 0, shadowX = 0, shadowY = 0;
    double scale = 1;
    friend bool operator==(const V5ContainerLook&, const V5ContainerLook&) = default;
};

// The layers of a chromatic surface: base tint, picture, veil and shade (an empty list of stops draws nothing).
class V5ChromaticLook {
    Q_GADGET
    QML_VALUE_TYPE(v5ChromaticLook)
    Q_PROPERTY(QColor base MEMBER base CONSTANT)
    Q_PROPERTY(QString pictureName MEMBER pictureName CONSTANT)
    Q_PROPERTY(QVariantList veilStops MEMBER veilStops CONSTANT)
    Q_PROPERTY(QPointF veilStart MEMBER veilStart CONSTANT)
    Q_PROPERTY(QPointF veilEnd MEMBER veilEnd CONSTANT)
    Q_PROPERTY(QVariantList shadeStops MEMBER shadeStops CONSTANT)
    Q_PROPERTY(QPointF shadeStart MEMBER shadeStart CONSTANT)
    Q_PROPERTY(QPointF shadeEnd MEMBER shadeEnd CONSTANT)
public:
    QColor base;
    QString pictureName;
    QVariantList veilStops;
    QPointF veilStart, veilEnd;
    QVariantList shadeStops;
    QPointF shadeStart, shadeEnd;
    friend bool operator==(const V5ChromaticLook&, const V5ChromaticLook&) = default;
};

class V5ContainerLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE V5ContainerLook card(const QColor& background, bool isInteractive, bool isElevated, bool isHovering,
                                     bool reduceMotion, bool isDark, bool hasDomainTone,
                                     const V5ToneValue& domainTone) const;
    // insetLevel: the level the panel or well itself reads.
    Q_INVOKABLE V5ContainerLook panel(int insetLevel, bool isDark) const;
    Q_INVOKABLE V5ContainerLook well(const QColor& border, int insetLevel, bool isDark) const;
    Q_INVOKABLE V5ContainerLook sceneCard(bool hasTone, const V5ToneValue& tone, bool porteMatiere, bool isDark) const;
    // surface: a V5Surface; scrim: 0 none, 1 readable. A value outside them draws as the first case.
    Q_INVOKABLE V5ChromaticLook chromaticSurface(int surface, bool hasFallbackTint, const QColor& fallbackTint,
                                                 int scrim, bool isDark, bool hasDomainTone,
                                                 const V5ToneValue& domainTone) const;
};
