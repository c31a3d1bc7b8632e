#pragma once
// What the gauge, readout, loading and disclosure views bind to: colours resolved for one appearance, fonts,
// sizes, texts and accessibility strings, built from the rules of V5Gauge, V5MetricReadout, V5LoadingStates and
// V5Disclosure. A fraction or threshold given as NaN is absent. QML only places and animates.

#include "Design/V5/V5LoadProgress.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

// The progress record of a long job as QML reads it.
class V5LoadProgressValue {
    Q_GADGET
    QML_VALUE_TYPE(v5LoadProgress)
    Q_PROPERTY(qint64 done READ done CONSTANT)
    Q_PROPERTY(qint64 total READ total CONSTANT)
    Q_PROPERTY(bool hasCurrent READ hasCurrent CONSTANT)
    Q_PROPERTY(QString current READ current CONSTANT)
public:
    V5LoadProgress progress;
    qint64 done() const { return progress.done; }
    qint64 total() const { return progress.total; }
    bool hasCurrent() const { return progress.current.has_value(); }
    QString current() const { return progress.current.value_or(QString()); }
    friend bool operator==(const V5LoadProgressValue&, const V5LoadProgressValue&) = default;
};

// A readout's value: measured (the formatted text) or unknown (the reason).
class V5ReadoutValue {
    Q_GADGET
    QML_VALUE_TYPE(v5ReadoutValue)
    Q_PROPERTY(bool isMeasured MEMBER isMeasured CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
public:
    bool isMeasured = false;
    QString text;
    friend bool operator==(const V5ReadoutValue&, const V5ReadoutValue&) = default;
};

class V5LinearGaugeLook {
    Q_GADGET
    QML_VALUE_TYPE(v5LinearGaugeLook)
    Q_PROPERTY(QColor trackColor MEMBER trackColor CONSTANT)
    Q_PROPERTY(QColor markColor MEMBER markColor CONSTANT)
    Q_PROPERTY(bool hasFill MEMBER hasFill CONSTANT)
    Q_PROPERTY(double fillFraction MEMBER fillFraction CONSTANT)
    Q_PROPERTY(bool hasMark MEMBER hasMark CONSTANT)
    Q_PROPERTY(double markX MEMBER markX CONSTANT)
    Q_PROPERTY(double markY MEMBER markY CONSTANT)
    Q_PROPERTY(double markWidth MEMBER markWidth CONSTANT)
    Q_PROPERTY(double markHeight MEMBER markHeight CONSTANT)
    Q_PROPERTY(QString accessibleValue MEMBER accessibleValue CONSTANT)
public:
    QColor trackColor, markColor;
    bool hasFill = false;
    double fillFraction = 0;  // clamped; the view animates it and multiplies by its width
    bool hasMark = false;
    double markX = 0, markY = 0, markWidth = 0, markHeight = 0;
    QString accessibleValue;
};

class V5RingGaugeLook {
    Q_GADGET
    QML_VALUE_TYPE(v5RingGaugeLook)
    Q_PROPERTY(QColor trackColor MEMBER trackColor CONSTANT)
    Q_PROPERTY(bool isMeasured MEMBER isMeasured CONSTANT)
    Q_PROPERTY(double arcFraction MEMBER arcFraction CONSTANT)
    Q_PROPERTY(QString accessibleValue MEMBER accessibleValue CONSTANT)
public:
    QColor trackColor;
    bool isMeasured = false;
    double arcFraction = 0;  // clamped, 0 when not measured
    QString accessibleValue;
};

class V5MetricReadoutLook {
    Q_GADGET
    QML_VALUE_TYPE(v5MetricReadoutLook)
    Q_PROPERTY(QString valueText MEMBER valueText CONSTANT)
    Q_PROPERTY(QFont valueFont MEMBER valueFont CONSTANT)
    Q_PROPERTY(QColor valueColor MEMBER valueColor CONSTANT)
    Q_PROPERTY(bool showsUnit MEMBER showsUnit CONSTANT)
    Q_PROPERTY(QFont unitFont MEMBER unitFont CONSTANT)
    Q_PROPERTY(bool hasSecondLine MEMBER hasSecondLine CONSTANT)
    Q_PROPERTY(QString secondLine MEMBER secondLine CONSTANT)
    Q_PROPERTY(QFont secondFont MEMBER secondFont CONSTANT)
    Q_PROPERTY(double secondLineHeight MEMBER secondLineHeight CONSTANT)
    Q_PROPERTY(QColor secondaryColor MEMBER secondaryColor CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double alignFactor MEMBER alignFactor CONSTANT)
    Q_PROPERTY(int textAlignment MEMBER textAlignment CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    QString valueText;
    QFont valueFont;
    QColor valueColor;
    bool showsUnit = false;
    QFont unitFont;
    bool hasSecondLine = false;
    QString secondLine;
    QFont secondFont;
    double secondLineHeight = 0;  // pixels from one line to the next
    QColor secondaryColor;        // unit and second line
    double spacing = 0;           // between the two lines, and between value and unit
    double alignFactor = 0;       // 0 leading, 0.5 centre, 1 trailing
    int textAlignment = Qt::AlignLeft;
    QString accessibleName;
};

// A text in one font and colour, with what it announces: the unknown value and the card loading sentence.
class V5TextLook {
    Q_GADGET
    QML_VALUE_TYPE(v5TextLook)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double alignFactor MEMBER alignFactor CONSTANT)
    Q_PROPERTY(double spinnerSide MEMBER spinnerSide CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    QFont font;
    QColor color;
    double spacing = 0;
    double alignFactor = 0;  // 0 leading, 0.5 centre
    double spinnerSide = 0;
    QString accessibleName;
};

class V5ProgressLook {
    Q_GADGET
    QML_VALUE_TYPE(v5ProgressLook)
    Q_PROPERTY(bool isDeterminate MEMBER isDeterminate CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(double height MEMBER height CONSTANT)
    Q_PROPERTY(QColor trackColor MEMBER trackColor CONSTANT)
    Q_PROPERTY(QString accessibleValue MEMBER accessibleValue CONSTANT)
public:
    bool isDeterminate = false;
    double fraction = 0;  // as given, for the gauge to clamp
    double height = 0;
    QColor trackColor;
    QString accessibleValue;  // the percentage; empty while indeterminate
};

class V5LongLoadingLook {
    Q_GADGET
    QML_VALUE_TYPE(v5LongLoadingLook)
    Q_PROPERTY(QFont whatFont MEMBER whatFont CONSTANT)
    Q_PROPERTY(QColor secondaryColor MEMBER secondaryColor CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QFont countFont MEMBER countFont CONSTANT)
    Q_PROPERTY(QColor countColor MEMBER countColor CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(double barHeight MEMBER barHeight CONSTANT)
    Q_PROPERTY(bool hasDetail MEMBER hasDetail CONSTANT)
    Q_PROPERTY(QFont detailFont MEMBER detailFont CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double rowSpacing MEMBER rowSpacing CONSTANT)
    Q_PROPERTY(double spinnerSide MEMBER spinnerSide CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    QFont whatFont;
    QColor secondaryColor;  // `what` and the detail
    QString countText;
    QFont countFont;
    QColor countColor;
    double fraction = 0;
    double barHeight = 0;
    bool hasDetail = false;
    QFont detailFont;
    double spacing = 0, rowSpacing = 0, spinnerSide = 0;
    QString accessibleName;
};

class V5EmptyStateLook {
    Q_GADGET
    QML_VALUE_TYPE(v5EmptyStateLook)
    Q_PROPERTY(double iconBox MEMBER iconBox CONSTANT)
    Q_PROPERTY(double iconGlyph MEMBER iconGlyph CONSTANT)
    Q_PROPERTY(QColor iconTint MEMBER iconTint CONSTANT)
    Q_PROPERTY(QFont titleFont MEMBER titleFont CONSTANT)
    Q_PROPERTY(QColor titleColor MEMBER titleColor CONSTANT)
    Q_PROPERTY(bool showsMessage MEMBER showsMessage CONSTANT)
    Q_PROPERTY(QFont messageFont MEMBER messageFont CONSTANT)
    Q_PROPERTY(QColor messageColor MEMBER messageColor CONSTANT)
    Q_PROPERTY(double messageLineHeight MEMBER messageLineHeight CONSTANT)
    Q_PROPERTY(double messageMaxWidth MEMBER messageMaxWidth CONSTANT)
    Q_PROPERTY(bool showsButton MEMBER showsButton CONSTANT)
    Q_PROPERTY(double buttonGap MEMBER buttonGap CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double padding MEMBER padding CONSTANT)
public:
    double iconBox = 0, iconGlyph = 0;
    QColor iconTint;
    QFont titleFont;
    QColor titleColor;
    bool showsMessage = false;
    QFont messageFont;
    QColor messageColor;
    double messageLineHeight = 0, messageMaxWidth = 0;
    bool showsButton = false;
    double buttonGap = 0;  // added above the button
    double spacing = 0, padding = 0;
};

class V5DisclosureLook {
    Q_GADGET
    QML_VALUE_TYPE(v5DisclosureLook)
    Q_PROPERTY(QFont labelFont MEMBER labelFont CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QString chevronGlyph MEMBER chevronGlyph CONSTANT)
    Q_PROPERTY(QFont chevronFont MEMBER chevronFont CONSTANT)
    Q_PROPERTY(double chevronRotation MEMBER chevronRotation CONSTANT)
    Q_PROPERTY(QString accessibleValue MEMBER accessibleValue CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double rowSpacing MEMBER rowSpacing CONSTANT)
public:
    QFont labelFont;
    QColor ink;  // label and chevron
    QString chevronGlyph;
    QFont chevronFont;
    double chevronRotation = 0;
    QString accessibleValue;
    double spacing = 0;     // between the row and the section
    double rowSpacing = 0;  // between caption and chevron
};

class V5DisclosureNoteLook {
    Q_GADGET
    QML_VALUE_TYPE(v5DisclosureNoteLook)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(double padding MEMBER padding CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
public:
    QFont font;
    QColor ink;
    double padding = 0, radius = 0;  // of the well
    QColor border;
};

class V5MeasureLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // How long a ring takes to reach a new fraction, on V5Motion.entrance.
    Q_PROPERTY(int ringMs READ ringMs CONSTANT)
public:
    // Sizes of measured values, in the order of V5Type::Metric.
    enum MetricSize { Floor, Dense, Readout, Card, Page, Console, ConsoleCompact, ConsoleUnit };
    Q_ENUM(MetricSize)

    using QObject::QObject;
    static int ringMs();

    Q_INVOKABLE V5ReadoutValue measured(const QString& formatted) const { return {true, formatted}; }
    Q_INVOKABLE V5ReadoutValue unknown(const QString& reason) const { return {false, reason}; }

    Q_INVOKABLE V5LinearGaugeLook linearGauge(double width, double height, double fraction, double threshold,
                                              double devicePixelRatio, bool isDark,
                                              const QString& accessibilityValue) const;
    Q_INVOKABLE V5RingGaugeLook ringGauge(double fraction, bool isDark, const QString& accessibilityValue) const;
    // How long a linear gauge's fill takes to go from `from` to `to` (fractions) on a bar `width` points wide: the
    // progress motion's duration, or 0 when the fill's end moves less than a point. A live figure that drifts by a
    // hair on every sample is then drawn once at its new place instead of animated for a dozen frames.
    Q_INVOKABLE int fillChangeMs(double from, double to, double width) const;
    // Empty unit or context: none. `alignment` is Qt.AlignLeft, Qt.AlignHCenter or Qt.AlignRight.
    Q_INVOKABLE V5MetricReadoutLook metricReadout(const V5ReadoutValue& value, const QString& unit,
                                                  const QString& context, int size, const QColor& tint, int alignment,
                                                  bool isDark) const;
    Q_INVOKABLE V5TextLook unknownValue(const QString& reason, bool isDark) const;
    Q_INVOKABLE V5TextLook cardLoading(const QString& what, bool centred, bool isDark) const;
    Q_INVOKABLE V5ProgressLook progress(double fraction, bool isDark) const;
    Q_INVOKABLE V5LoadProgressValue loadProgress(qint64 done, qint64 total) const { return {{done, total, {}}}; }
    Q_INVOKABLE V5LongLoadingLook longLoading(const QString& what, const QString& detail,
                                              const V5LoadProgressValue& progress, bool isDark) const;
    // Empty message or action label: none.
    Q_INVOKABLE V5EmptyStateLook emptyState(const QString& message, const QString& actionLabel, bool hasAction,
                                            bool isDark) const;
    Q_INVOKABLE V5DisclosureLook disclosure(bool isOpen, bool isDark) const;
    Q_INVOKABLE V5DisclosureNoteLook disclosureNote(bool isDark) const;
};
