#pragma once
// What the QML views of the buttons, segmented control, text field, confirmation sheet and undo banner bind to:
// colours resolved for one appearance, fonts, lengths and texts, built from the rules beside them. QML only
// places and animates them.

#include "Design/V5/V5QmlValues.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration>

class V5ButtonLook {
    Q_GADGET
    QML_VALUE_TYPE(v5ButtonLook)
    Q_PROPERTY(QColor labelColor MEMBER labelColor CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor stroke MEMBER stroke CONSTANT)
    Q_PROPERTY(double strokeWidth MEMBER strokeWidth CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(double paddingX MEMBER paddingX CONSTANT)
    Q_PROPERTY(double minimumHeight MEMBER minimumHeight CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(double scale MEMBER scale CONSTANT)
public:
    QColor labelColor, fill, stroke;
    double strokeWidth = 0;  // 0: no stroke
    QFont font;
    double radius = 0, paddingX = 0, minimumHeight = 0, opacity = 1, scale = 1;
    friend bool operator==(const V5ButtonLook&, const V5ButtonLook&) = default;
};

class V5SegmentLook {
    Q_GADGET
    QML_VALUE_TYPE(v5SegmentLook)
    Q_PROPERTY(bool isOnMatter MEMBER isOnMatter CONSTANT)
    Q_PROPERTY(double trackRadius MEMBER trackRadius CONSTANT)
    Q_PROPERTY(QColor trackBorder MEMBER trackBorder CONSTANT)
    Q_PROPERTY(double hairline MEMBER hairline CONSTANT)
    Q_PROPERTY(double trackInset MEMBER trackInset CONSTANT)
    Q_PROPERTY(double optionSpacing MEMBER optionSpacing CONSTANT)
    Q_PROPERTY(double optionPaddingX MEMBER optionPaddingX CONSTANT)
    Q_PROPERTY(double optionMinimumHeight MEMBER optionMinimumHeight CONSTANT)
    Q_PROPERTY(double indicatorRadius MEMBER indicatorRadius CONSTANT)
    Q_PROPERTY(QColor indicatorFill MEMBER indicatorFill CONSTANT)
    Q_PROPERTY(QColor indicatorBorder MEMBER indicatorBorder CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QColor chosenInk MEMBER chosenInk CONSTANT)
    Q_PROPERTY(QColor otherInk MEMBER otherInk CONSTANT)
public:
    bool isOnMatter = false;  // the track is a panel with a hairline, else a well
    double trackRadius = 0;
    QColor trackBorder;
    double hairline = 0, trackInset = 0, optionSpacing = 0, optionPaddingX = 0, optionMinimumHeight = 0;
    double indicatorRadius = 0;
    QColor indicatorFill, indicatorBorder;
    QFont font;
    QColor chosenInk, otherInk;
};

class V5TextFieldLook {
    Q_GADGET
    QML_VALUE_TYPE(v5TextFieldLook)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor placeholderColor MEMBER placeholderColor CONSTANT)
    Q_PROPERTY(QColor tone MEMBER tone CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor ringColor MEMBER ringColor CONSTANT)
    Q_PROPERTY(double ringWidth MEMBER ringWidth CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(double paddingX MEMBER paddingX CONSTANT)
    Q_PROPERTY(double paddingY MEMBER paddingY CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    QFont font;
    QColor textColor, placeholderColor, tone, fill, ringColor;
    double ringWidth = 0, radius = 0, paddingX = 0, paddingY = 0;
    QString accessibleName;
};

class V5ConfirmationSheetLook {
    Q_GADGET
    QML_VALUE_TYPE(v5ConfirmationSheetLook)
    Q_PROPERTY(QFont titleFont MEMBER titleFont CONSTANT)
    Q_PROPERTY(QFont subjectFont MEMBER subjectFont CONSTANT)
    Q_PROPERTY(QFont consequenceFont MEMBER consequenceFont CONSTANT)
    Q_PROPERTY(QColor titleColor MEMBER titleColor CONSTANT)
    Q_PROPERTY(QColor subjectColor MEMBER subjectColor CONSTANT)
    Q_PROPERTY(QColor consequenceColor MEMBER consequenceColor CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(double consequenceLineHeight MEMBER consequenceLineHeight CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double headingSpacing MEMBER headingSpacing CONSTANT)
    Q_PROPERTY(double buttonSpacing MEMBER buttonSpacing CONSTANT)
    Q_PROPERTY(double padding MEMBER padding CONSTANT)
    Q_PROPERTY(QString cancelLabel MEMBER cancelLabel CONSTANT)
    Q_PROPERTY(QString confirmRole MEMBER confirmRole CONSTANT)
    Q_PROPERTY(V5ToneValue confirmAccent MEMBER confirmAccent CONSTANT)
public:
    QFont titleFont, subjectFont, consequenceFont;
    QColor titleColor, subjectColor, consequenceColor, fill;
    double consequenceLineHeight = 0;  // a whole line: the font's line plus the extra spacing
    double spacing = 0, headingSpacing = 0, buttonSpacing = 0, padding = 0;
    QString cancelLabel, confirmRole;
    V5ToneValue confirmAccent;
};

class V5UndoBannerLook {
    Q_GADGET
    QML_VALUE_TYPE(v5UndoBannerLook)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(QFont messageFont MEMBER messageFont CONSTANT)
    Q_PROPERTY(QColor messageColor MEMBER messageColor CONSTANT)
    Q_PROPERTY(QFont countdownFont MEMBER countdownFont CONSTANT)
    Q_PROPERTY(QColor countdownColor MEMBER countdownColor CONSTANT)
    Q_PROPERTY(QString countdownText MEMBER countdownText CONSTANT)
    Q_PROPERTY(QString undoLabel MEMBER undoLabel CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double paddingX MEMBER paddingX CONSTANT)
    Q_PROPERTY(double paddingY MEMBER paddingY CONSTANT)
    Q_PROPERTY(double iconBox MEMBER iconBox CONSTANT)
    Q_PROPERTY(double iconGlyph MEMBER iconGlyph CONSTANT)
    Q_PROPERTY(int icon MEMBER icon CONSTANT)
public:
    QColor iconColor;
    QFont messageFont;
    QColor messageColor;
    QFont countdownFont;
    QColor countdownColor;
    QString countdownText, undoLabel, accessibleName;
    QColor fill;
    double radius = 0, spacing = 0, paddingX = 0, paddingY = 0, iconBox = 0, iconGlyph = 0;
    int icon = 0;
};

// A switch-style toggle: a small track that takes the accent when on, a light knob, and its label beside it. Off,
// the track is recessed and outlined with the control border, so it reads on both appearances.
class V5ToggleLook {
    Q_GADGET
    QML_VALUE_TYPE(v5ToggleLook)
    Q_PROPERTY(double trackWidth MEMBER trackWidth CONSTANT)
    Q_PROPERTY(double trackHeight MEMBER trackHeight CONSTANT)
    Q_PROPERTY(double knobSide MEMBER knobSide CONSTANT)
    Q_PROPERTY(double knobInset MEMBER knobInset CONSTANT)
    Q_PROPERTY(QColor trackFill MEMBER trackFill CONSTANT)
    Q_PROPERTY(QColor trackBorder MEMBER trackBorder CONSTANT)
    Q_PROPERTY(QColor knobFill MEMBER knobFill CONSTANT)
    Q_PROPERTY(QColor knobBorder MEMBER knobBorder CONSTANT)
    Q_PROPERTY(double hairline MEMBER hairline CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QColor labelColor MEMBER labelColor CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
public:
    double trackWidth = 0, trackHeight = 0, knobSide = 0, knobInset = 0;
    QColor trackFill, trackBorder, knobFill, knobBorder;
    double hairline = 0;
    QFont font;
    QColor labelColor;
    double spacing = 0;
};

// A menu picker: the chosen option on a raised, outlined field with a down chevron, and its list in a raised
// popup whose highlighted row takes the accent lightly.
class V5MenuPickerLook {
    Q_GADGET
    QML_VALUE_TYPE(v5MenuPickerLook)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(double hairline MEMBER hairline CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(double paddingX MEMBER paddingX CONSTANT)
    Q_PROPERTY(double minimumHeight MEMBER minimumHeight CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QString chevron MEMBER chevron CONSTANT)
    Q_PROPERTY(QFont chevronFont MEMBER chevronFont CONSTANT)
    Q_PROPERTY(QColor chevronColor MEMBER chevronColor CONSTANT)
    Q_PROPERTY(QColor popupFill MEMBER popupFill CONSTANT)
    Q_PROPERTY(QColor highlightFill MEMBER highlightFill CONSTANT)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor CONSTANT)
public:
    QColor fill, border;
    double hairline = 0, radius = 0, paddingX = 0, minimumHeight = 0;
    QFont font;
    QColor textColor;
    QString chevron;
    QFont chevronFont;
    QColor chevronColor;
    QColor popupFill, highlightFill, shadowColor;
};

// Builds the looks above. Role and emphasis names are the rules' case names ("primary", "onMatter"); an unknown
// name draws as the secondary role or the standard emphasis.
class V5ControlLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(V5ToneValue defaultAccent READ defaultAccent CONSTANT)
    // The detail-level picker's options ({tag, label} in case order) and its accessibility label.
    Q_PROPERTY(QVariantList detailLevelOptions READ detailLevelOptions CONSTANT)
    Q_PROPERTY(QString detailLevelAccessibilityLabel READ detailLevelAccessibilityLabel CONSTANT)
public:
    using QObject::QObject;

    V5ToneValue defaultAccent() const;
    QVariantList detailLevelOptions() const;
    QString detailLevelAccessibilityLabel() const;

    Q_INVOKABLE V5ButtonLook button(const QString& role, const V5ToneValue& accent, bool isPressed, bool isEnabled,
                                    bool reduceMotion, bool isDark, double devicePixelRatio) const;
    Q_INVOKABLE V5SegmentLook segment(const QString& emphasis, bool isDark, double devicePixelRatio) const;
    // accessibilityLabel: a string, or undefined when the caller gives none.
    Q_INVOKABLE V5TextFieldLook textField(bool hasTone, const V5ToneValue& tone, bool isFocused, bool isDark,
                                          double devicePixelRatio, const QVariant& accessibilityLabel,
                                          const QString& invite) const;
    Q_INVOKABLE V5ConfirmationSheetLook confirmationSheet(bool isDestructive, bool isDark) const;
    // Width of the sheet, padding included, for the width its content would like.
    Q_INVOKABLE double confirmationSheetWidth(double idealContentWidth) const;
    // One line cut in its middle between words to fit `width` (V5TextFit), for sentences shown where a name would
    // be cut in its middle.
    Q_INVOKABLE QString middleAtWords(const QString& text, const QFont& font, double width) const;
    // The shade under every modal sheet of the window (V5SheetBackdrop).
    Q_INVOKABLE QColor sheetBackdrop(bool isDark) const;
    Q_INVOKABLE V5UndoBannerLook undoBanner(const QString& message, qint64 secondsRemaining, bool isDark) const;
    Q_INVOKABLE V5ToggleLook toggle(bool isOn, const V5ToneValue& accent, bool isDark, double devicePixelRatio) const;
    Q_INVOKABLE V5MenuPickerLook menuPicker(const V5ToneValue& accent, bool isDark, double devicePixelRatio) const;
};
