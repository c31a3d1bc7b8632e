#pragma once
// What the second-generation QML views bind to: C++ values resolved for one appearance (colours, glyph texts,
// fonts, sizes, accessibility texts), built from the rules of V5Color, V5Tokens, V5Type, V5Icon and V5Status.
// QML only places them.

#include "V5Color.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

class V5ToneValue {
    Q_GADGET
    QML_VALUE_TYPE(v5Tone)
    Q_PROPERTY(QColor light READ light CONSTANT)
    Q_PROPERTY(QColor dark READ dark CONSTANT)
public:
    V5Tone tone;
    QColor light() const { return V5Color::dyn(tone.light, tone.dark).resolved(false); }
    QColor dark() const { return V5Color::dyn(tone.light, tone.dark).resolved(true); }
    friend bool operator==(const V5ToneValue&, const V5ToneValue&) = default;
};

// Every colour token resolved for one appearance.
class V5TokenPalette {
    Q_GADGET
    QML_VALUE_TYPE(v5TokenPalette)
    Q_PROPERTY(QColor canvas MEMBER canvas CONSTANT)
    Q_PROPERTY(QColor sidebar MEMBER sidebar CONSTANT)
    Q_PROPERTY(QColor toolbar MEMBER toolbar CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor raised MEMBER raised CONSTANT)
    Q_PROPERTY(QColor sunken MEMBER sunken CONSTANT)
    Q_PROPERTY(QColor inset MEMBER inset CONSTANT)
    Q_PROPERTY(QColor scene MEMBER scene CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor ink2 MEMBER ink2 CONSTANT)
    Q_PROPERTY(QColor ink3 MEMBER ink3 CONSTANT)
    Q_PROPERTY(QColor inkShellLabel MEMBER inkShellLabel CONSTANT)
    Q_PROPERTY(QColor stroke MEMBER stroke CONSTANT)
    Q_PROPERTY(QColor strokeStrong MEMBER strokeStrong CONSTANT)
    Q_PROPERTY(QColor controlBorder MEMBER controlBorder CONSTANT)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor CONSTANT)
    Q_PROPERTY(QColor focusRing MEMBER focusRing CONSTANT)
    Q_PROPERTY(QColor focusAnneau MEMBER focusAnneau CONSTANT)
public:
    QColor canvas, sidebar, toolbar, surface, raised, sunken, inset, scene, ink, ink2, ink3, inkShellLabel, stroke,
        strokeStrong, controlBorder, shadowColor, focusRing, focusAnneau;
    static V5TokenPalette of(bool isDark);
    friend bool operator==(const V5TokenPalette&, const V5TokenPalette&) = default;
};

// A status chip or dot: a disc in the status tone with a hairline border and, for a chip, the knockout glyph.
class V5ChipLook {
    Q_GADGET
    QML_VALUE_TYPE(v5ChipLook)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor glyphColor MEMBER glyphColor CONSTANT)
    Q_PROPERTY(QString glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QFont glyphFont MEMBER glyphFont CONSTANT)
    Q_PROPERTY(double side MEMBER side CONSTANT)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel CONSTANT)
    Q_PROPERTY(bool isAccessible MEMBER isAccessible CONSTANT)
public:
    QColor fill, border, glyphColor;
    QString glyph;  // empty for a dot
    QFont glyphFont;
    double side = 0;
    QString accessibilityLabel;
    bool isAccessible = false;  // false: decoration, hidden from accessibility
};

class V5StatusBadgeLook {
    Q_GADGET
    QML_VALUE_TYPE(v5StatusBadgeLook)
    Q_PROPERTY(V5ChipLook chip MEMBER chip CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double paddingX MEMBER paddingX CONSTANT)
    Q_PROPERTY(double paddingY MEMBER paddingY CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    V5ChipLook chip;
    QFont font;
    QColor textColor, background, border;
    double spacing = 0, paddingX = 0, paddingY = 0;
    QString accessibleName;
};

class V5IconLook {
    Q_GADGET
    QML_VALUE_TYPE(v5IconLook)
    Q_PROPERTY(QString glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(bool isAccessible MEMBER isAccessible CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    QString glyph;
    QFont font;
    bool isAccessible = false;  // false: decoration, hidden from accessibility
    QString accessibleName;
};

// Builds the looks above for QML. Status and icon arguments are the values of V5Status and V5Icon; a value
// outside them draws as V5Status::unknown or V5Icon::statusUnknown.
class V5Looks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE V5ChipLook chip(int status, double side, bool isDark) const;
    // An empty label leaves the dot to decoration.
    Q_INVOKABLE V5ChipLook dot(int status, double side, bool isDark, const QString& accessibilityLabel) const;
    Q_INVOKABLE V5StatusBadgeLook badge(int status, const QString& text, bool isDark) const;
    // An empty label leaves the icon to decoration.
    Q_INVOKABLE V5IconLook icon(int icon, double glyph, const QString& accessibilityLabel) const;
    // One device pixel, in logical pixels.
    Q_INVOKABLE double hairline(double devicePixelRatio) const;
    // One device pixel of the main screen (the primary one), half a point when there is none.
    Q_INVOKABLE double hairline() const;
};

// A font of the given family at a fractional logical-pixel size (QFont::setPixelSize takes integers only).
QFont v5FontAtPixels(const QString& family, double pixels, QFont::Weight weight);
