/*
 * Declares a QML singleton that gives the process page its measures, tones, fonts, icons and
 * loading texts as CONSTANT properties. QML does not listen for changes of such a property, so its
 * getter must return the same value for as long as the object lives. Colours resolved for one
 * theme are invokables instead: the binding passes isDark in and is evaluated again when that
 * value changes.
 */
#pragma once
// What the process page's frame binds to: the banner's insets, the lighten entries' tones, faces and icon, and the
// fold curve; QML only places them.

#include "Design/V5/V5QmlValues.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QtQmlIntegration>

// The QML engine creates the single instance itself, which needs a class it can construct without
// arguments; the inherited QObject constructor, with its default parent, provides that.
class V5ProcessLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double bannerTrailing READ bannerTrailing CONSTANT)
    Q_PROPERTY(double bannerLeading READ bannerLeading CONSTANT)
    Q_PROPERTY(double bannerBottom READ bannerBottom CONSTANT)
    Q_PROPERTY(double inset READ inset CONSTANT)
    Q_PROPERTY(double gap READ gap CONSTANT)
    Q_PROPERTY(V5ToneValue accent READ accent CONSTANT)
    Q_PROPERTY(V5ToneValue amber READ amber CONSTANT)
    Q_PROPERTY(V5ToneValue grey READ grey CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont bodyStrong READ bodyStrong CONSTANT)
    Q_PROPERTY(QFont label READ label CONSTANT)
    Q_PROPERTY(QFont labelRegular READ labelRegular CONSTANT)
    Q_PROPERTY(QFont stateTitle READ stateTitle CONSTANT)
    Q_PROPERTY(QFont chevronFont READ chevronFont CONSTANT)
    Q_PROPERTY(QString chevron READ chevron CONSTANT)
    Q_PROPERTY(int signatureSurface READ signatureSurface CONSTANT)
    Q_PROPERTY(int watchSurface READ watchSurface CONSTANT)
    Q_PROPERTY(int okIcon READ okIcon CONSTANT)
    Q_PROPERTY(QString loadingPrograms READ loadingPrograms CONSTANT)
    Q_PROPERTY(QString loadingRanking READ loadingRanking CONSTANT)
    Q_PROPERTY(QFont headline READ headline CONSTANT)
    Q_PROPERTY(QFont callout READ callout CONSTANT)
    Q_PROPERTY(QFont mono READ mono CONSTANT)
    Q_PROPERTY(int searchIcon READ searchIcon CONSTANT)
    Q_PROPERTY(QList<qreal> foldCurve READ foldCurve CONSTANT)
    Q_PROPERTY(int foldDuration READ foldDuration CONSTANT)

public:
    using QObject::QObject;

    double bannerTrailing() const;
    double bannerLeading() const;
    double bannerBottom() const;
    // The same 32 as kBannerLeading but written separately, so changing one does not move the
    // other.
    double inset() const { return 32; }
    double gap() const { return 16; }
    V5ToneValue accent() const;
    V5ToneValue amber() const;
    V5ToneValue grey() const;
    QFont body() const;
    QFont bodyStrong() const;
    QFont label() const;         // tracked 1.1, for upper-case labels
    QFont labelRegular() const;  // the legend's
    QFont stateTitle() const;    // 28, semibold
    QFont chevronFont() const;
    QString chevron() const;
    // Surfaces and icons are enum values as ints. Reordering V5Surface or V5Icon can change these
    // numbers, so QML should pass them on and not compare them with literals.
    int signatureSurface() const;
    int watchSurface() const;
    int okIcon() const;
    QString loadingPrograms() const;
    QString loadingRanking() const;
    QFont headline() const;
    QFont callout() const;
    QFont mono() const;
    int searchIcon() const;
    // Laid out as QML's easing.bezierCurve expects: (0.22, 1) and (0.36, 1) are the control points
    // and the last pair is the end point, which has to be (1, 1). The curve starts fast and
    // settles slowly.
    QList<qreal> foldCurve() const { return {0.22, 1, 0.36, 1, 1, 1}; }
    int foldDuration() const { return 300; }
    // The page accent made readable as text on the card surface.
    Q_INVOKABLE QColor accentText(bool isDark) const;
    Q_INVOKABLE QColor labelOnMatter(bool isDark) const;
    Q_INVOKABLE QColor plainLabel(bool isDark) const;
    // The capsule of a legend entry: "dominant" amber, "ordinary" the page accent, "muted" grey.
    Q_INVOKABLE QColor emphasisColor(const QString& emphasis, bool isDark) const;
};
