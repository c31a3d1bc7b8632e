#pragma once
// What the register row, the search field and the rank stage's plates, cells and connectors bind to: colours
// resolved for one appearance, fonts, glyphs, lengths and texts, built from the rules of V5RegisterRules.h. QML only
// places and animates them.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration>

class V5RegisterRowLook {
    Q_GADGET
    QML_VALUE_TYPE(v5RegisterRowLook)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor hoverFill MEMBER hoverFill CONSTANT)
    Q_PROPERTY(QColor selectedFill MEMBER selectedFill CONSTANT)
    Q_PROPERTY(QFont titleFont MEMBER titleFont CONSTANT)
    Q_PROPERTY(QColor titleColor MEMBER titleColor CONSTANT)
    Q_PROPERTY(QFont subtitleFont MEMBER subtitleFont CONSTANT)
    Q_PROPERTY(QColor subtitleColor MEMBER subtitleColor CONSTANT)
    Q_PROPERTY(bool hasSubtitle MEMBER hasSubtitle CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(bool hasStatus MEMBER hasStatus CONSTANT)
    Q_PROPERTY(int status MEMBER status CONSTANT)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel CONSTANT)
    Q_PROPERTY(double dotSide MEMBER dotSide CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(double paddingX MEMBER paddingX CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double lineSpacing MEMBER lineSpacing CONSTANT)
    Q_PROPERTY(double minimumHeight MEMBER minimumHeight CONSTANT)
public:
    QColor background;    // the rule's colour for the current selection and hover
    QColor hoverFill;     // what hovering an unselected row shows, faded in and out
    QColor selectedFill;  // drawn over it, at once, while selected
    QFont titleFont;
    QColor titleColor;
    QFont subtitleFont;
    QColor subtitleColor;
    bool hasSubtitle = false;
    QString subtitle;
    bool hasStatus = false;
    int status = 0;
    QString statusLabel;
    double dotSide = 0, radius = 0, paddingX = 0, spacing = 0, lineSpacing = 0, minimumHeight = 0;
};

class V5SearchFieldLook {
    Q_GADGET
    QML_VALUE_TYPE(v5SearchFieldLook)
    Q_PROPERTY(QString glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QString clearGlyph MEMBER clearGlyph CONSTANT)
    Q_PROPERTY(QFont glyphFont MEMBER glyphFont CONSTANT)
    Q_PROPERTY(QColor glyphColor MEMBER glyphColor CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor placeholderColor MEMBER placeholderColor CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QString clearLabel MEMBER clearLabel CONSTANT)
    Q_PROPERTY(bool showsClear MEMBER showsClear CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double paddingX MEMBER paddingX CONSTANT)
    Q_PROPERTY(double minimumHeight MEMBER minimumHeight CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
public:
    QString glyph, clearGlyph;  // the magnifying glass and the filled cross, in the icon font
    QFont glyphFont;
    QColor glyphColor;
    QFont font;
    QColor textColor, placeholderColor, border;
    QString clearLabel;
    bool showsClear = false;
    double spacing = 0, paddingX = 0, minimumHeight = 0, radius = 0;
};

class V5RegisterLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // `subtitle`: a text, or undefined for none. `status`: a V5Status value, or undefined for none (a number
    // outside them draws as unknown).
    Q_INVOKABLE V5RegisterRowLook row(bool isSelected, bool isHovering, const QVariant& subtitle,
                                      const QVariant& status, bool isDark) const;
    // `leading` and `trailing`: what those views announce (empty: nothing).
    Q_INVOKABLE QString rowAccessibleName(const QString& title, const QVariant& subtitle, const QString& leading,
                                          const QString& trailing, const QVariant& status) const;
    Q_INVOKABLE V5SearchFieldLook searchField(const QString& text, bool isDark) const;
    // The height of a register's list that cuts no row (V5RegisterRow::listHeight).
    Q_INVOKABLE double listHeight(double available, double pitch, double spacing, int count) const;
};
