#pragma once
// What the score console binds to: its reading as a QML value, and every text, font, colour, size and timing of
// the console resolved for one appearance and one width, built from the rules of V5ScoreConsole. A fraction given
// as NaN is absent. QML only places and animates.

#include "V5Reading.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

class V5ReadingValue {
    Q_GADGET
    QML_VALUE_TYPE(v5Reading)
    Q_PROPERTY(bool isMeasured READ isMeasured CONSTANT)
    Q_PROPERTY(QString value READ value CONSTANT)
    Q_PROPERTY(bool hasUnit READ hasUnit CONSTANT)
    Q_PROPERTY(QString unit READ unit CONSTANT)
    Q_PROPERTY(QString reason READ reason CONSTANT)
public:
    V5Reading reading;
    bool isMeasured() const { return reading.isMeasured; }
    QString value() const { return reading.value; }
    bool hasUnit() const { return reading.unit.has_value(); }
    QString unit() const { return reading.unit.value_or(QString()); }
    QString reason() const { return reading.reason; }
    friend bool operator==(const V5ReadingValue&, const V5ReadingValue&) = default;
};

// One character of the figure: a digit rolls in a strip of the ten digits, anything else stands still.
class V5FigureGlyph {
    Q_GADGET
    QML_VALUE_TYPE(v5FigureGlyph)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool isDigit MEMBER isDigit CONSTANT)
    Q_PROPERTY(double stripOffset MEMBER stripOffset CONSTANT)
public:
    QString text;
    bool isDigit = false;
    double stripOffset = 0;  // how far the strip moves up to show this digit
    friend bool operator==(const V5FigureGlyph&, const V5FigureGlyph&) = default;
};

class V5ScoreConsoleLook {
    Q_GADGET
    QML_VALUE_TYPE(v5ScoreConsoleLook)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(double paddingX MEMBER paddingX CONSTANT)
    Q_PROPERTY(double paddingY MEMBER paddingY CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QFont captionFont MEMBER captionFont CONSTANT)
    Q_PROPERTY(QColor secondaryColor MEMBER secondaryColor CONSTANT)
    Q_PROPERTY(double figureTop MEMBER figureTop CONSTANT)
    Q_PROPERTY(bool isMeasured MEMBER isMeasured CONSTANT)
    Q_PROPERTY(QString valueText MEMBER valueText CONSTANT)
    Q_PROPERTY(QList<V5FigureGlyph> figureGlyphs MEMBER figureGlyphs CONSTANT)
    Q_PROPERTY(int figureGlyphCount MEMBER figureGlyphCount CONSTANT)
    Q_PROPERTY(QStringList digitStrip MEMBER digitStrip CONSTANT)
    Q_PROPERTY(QFont valueFont MEMBER valueFont CONSTANT)
    Q_PROPERTY(QColor valueColor MEMBER valueColor CONSTANT)
    Q_PROPERTY(double figureLineHeight MEMBER figureLineHeight CONSTANT)
    Q_PROPERTY(double figureScale MEMBER figureScale CONSTANT)
    Q_PROPERTY(bool showsUnit MEMBER showsUnit CONSTANT)
    Q_PROPERTY(QString unitText MEMBER unitText CONSTANT)
    Q_PROPERTY(QFont unitFont MEMBER unitFont CONSTANT)
    Q_PROPERTY(double figureSpacing MEMBER figureSpacing CONSTANT)
    Q_PROPERTY(QString dash MEMBER dash CONSTANT)
    Q_PROPERTY(QFont dashFont MEMBER dashFont CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)
    Q_PROPERTY(QFont reasonFont MEMBER reasonFont CONSTANT)
    Q_PROPERTY(double unknownSpacing MEMBER unknownSpacing CONSTANT)
    Q_PROPERTY(QList<double> segmentFills MEMBER segmentFills CONSTANT)
    Q_PROPERTY(QList<int> segmentDelaysMs MEMBER segmentDelaysMs CONSTANT)
    Q_PROPERTY(double segmentWidth MEMBER segmentWidth CONSTANT)
    Q_PROPERTY(double segmentSpacing MEMBER segmentSpacing CONSTANT)
    Q_PROPERTY(double trackHeight MEMBER trackHeight CONSTANT)
    Q_PROPERTY(double trackRadius MEMBER trackRadius CONSTANT)
    Q_PROPERTY(QColor trackBorder MEMBER trackBorder CONSTANT)
    Q_PROPERTY(QColor meterColor MEMBER meterColor CONSTANT)
    Q_PROPERTY(double meterTop MEMBER meterTop CONSTANT)
    Q_PROPERTY(double meterBottom MEMBER meterBottom CONSTANT)
    Q_PROPERTY(double chipSide MEMBER chipSide CONSTANT)
    Q_PROPERTY(double verdictSpacing MEMBER verdictSpacing CONSTANT)
    Q_PROPERTY(double verdictTextSpacing MEMBER verdictTextSpacing CONSTANT)
    Q_PROPERTY(QFont titleFont MEMBER titleFont CONSTANT)
    Q_PROPERTY(QColor titleColor MEMBER titleColor CONSTANT)
    Q_PROPERTY(QFont detailFont MEMBER detailFont CONSTANT)
    Q_PROPERTY(double footerTop MEMBER footerTop CONSTANT)
    Q_PROPERTY(double dotSide MEMBER dotSide CONSTANT)
    Q_PROPERTY(double footerSpacing MEMBER footerSpacing CONSTANT)
    Q_PROPERTY(QFont coverageFont MEMBER coverageFont CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
    Q_PROPERTY(QString accessibleValue MEMBER accessibleValue CONSTANT)
public:
    double radius = 0, paddingX = 0, paddingY = 0;
    QString caption;
    QFont captionFont;
    QColor secondaryColor;  // caption, unit, dash, reason, detail and coverage
    double figureTop = 0;
    bool isMeasured = false;
    QString valueText;
    QList<V5FigureGlyph> figureGlyphs;
    int figureGlyphCount = 0;
    QStringList digitStrip;  // "0" to "9"
    QFont valueFont;         // already shrunk to figureScale
    QColor valueColor;
    double figureLineHeight = 0;
    double figureScale = 1;
    bool showsUnit = false;
    QString unitText;
    QFont unitFont;  // already shrunk to figureScale
    double figureSpacing = 0;
    QString dash;
    QFont dashFont;
    QString reason;
    QFont reasonFont;
    double unknownSpacing = 0;
    QList<double> segmentFills;
    QList<int> segmentDelaysMs;
    double segmentWidth = 0, segmentSpacing = 0, trackHeight = 0, trackRadius = 0;
    QColor trackBorder, meterColor;
    double meterTop = 0, meterBottom = 0;
    double chipSide = 0, verdictSpacing = 0, verdictTextSpacing = 0;
    QFont titleFont;
    QColor titleColor;
    QFont detailFont;
    double footerTop = 0, dotSide = 0, footerSpacing = 0;
    QFont coverageFont;
    QString accessibleName, accessibleValue;
};

class V5InstrumentLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The console's side padding, which its content width (an input of the look) depends on.
    Q_PROPERTY(double consolePaddingX READ consolePaddingX CONSTANT)
public:
    using QObject::QObject;
    static double consolePaddingX();

    // Empty unit: none.
    Q_INVOKABLE V5ReadingValue measured(const QString& value, const QString& unit = {}) const;
    Q_INVOKABLE V5ReadingValue unknown(const QString& reason) const;

    // `fraction` NaN: absent. `status` a V5Status value (unknown outside them). `contentWidth` is the width
    // inside the console's padding.
    Q_INVOKABLE V5ScoreConsoleLook scoreConsole(const V5ReadingValue& reading, double fraction, int status,
                                                const QString& verdictTitle, const QString& verdictDetail,
                                                bool isCompact, double contentWidth, bool isDark) const;
};
