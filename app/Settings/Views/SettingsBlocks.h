#pragma once
// The building blocks of the first-generation settings page: how a setting row and a block of texts with its button
// arrange themselves in the width they are offered, the index a two-option segmented control reads from a Boolean
// setting and writes back, the card titles in capitals, the faces of the blocks, and the workbench shapes the
// segmented control stands on (the engraved well and the selected segment's pill) as painted items. Main thread
// only.

#include "PaintedImageItem.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

namespace SettingsRowLayout {
inline constexpr double kMinimumLabel = 116;     // the label column is never narrower
inline constexpr double kGaps = 14 + 10 + 14;    // label, flexible space of at least 10, control
inline constexpr double kPadding = 14;           // above and below either arrangement
inline constexpr double kNarrowControlGap = 11;  // the control under the label column
inline constexpr double kTagGap = 8;             // the tag right of the title

struct Arrangement {
    bool wide = false;
    double labelWidth = 0;  // the label column's width: its ideal when wide, the whole row when narrow
    friend bool operator==(const Arrangement&, const Arrangement&) = default;
};

// The label column's ideal width: the wider of the title line and the description on one line, at least 116.
double idealLabelWidth(double titleLine, std::optional<double> descriptionLine);
// Wide when the label column at its ideal width, the gaps and the control fit in `offered`; else narrow.
Arrangement arrange(double offered, double titleLine, std::optional<double> descriptionLine, double control);
}  // namespace SettingsRowLayout

// A block of texts with a button after them (the privacy card's proof panel, the assistant card's model block):
// the button beside the texts while their ideal width, the gaps and the button fit in `offered`; otherwise it goes
// under them, flush with their left edge, and they wrap at their words in the whole width.
namespace SettingsButtonLayout {
bool beside(double offered, double idealText, double gaps, double button);
}  // namespace SettingsButtonLayout

// A Boolean setting as the index of a two-option segmented control: true reads 1, false 0; writing exactly 1
// stores true, any other index false.
namespace BoolIndex {
constexpr int read(bool value) { return value ? 1 : 0; }
constexpr bool write(int index) { return index == 1; }
}  // namespace BoolIndex

class SettingsBlockLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont cardTitle READ cardTitle CONSTANT)
    Q_PROPERTY(QFont cardSymbol READ cardSymbol CONSTANT)
    Q_PROPERTY(QFont rowTitle READ rowTitle CONSTANT)
    Q_PROPERTY(QFont rowDescription READ rowDescription CONSTANT)
    Q_PROPERTY(QFont linkSymbol READ linkSymbol CONSTANT)
    Q_PROPERTY(QFont tag READ tag CONSTANT)
    Q_PROPERTY(QFont chipTitle READ chipTitle CONSTANT)
    Q_PROPERTY(QFont chipSubtitle READ chipSubtitle CONSTANT)
    Q_PROPERTY(QFont segment READ segment CONSTANT)
public:
    using QObject::QObject;
    static QFont cardTitle();       // Archivo heavy 11, tracked 1.4
    static QFont cardSymbol();      // the symbol face at 13
    static QFont rowTitle();        // Archivo semibold 14.5
    static QFont rowDescription();  // Archivo regular 12
    static QFont linkSymbol();      // the symbol face at 12
    static QFont tag();             // Archivo bold 9.5, tracked 0.3
    static QFont chipTitle();       // Archivo semibold 12.5
    static QFont chipSubtitle();    // Archivo regular 10.5
    static QFont segment();         // Archivo semibold 12.5

    // A card's title in capitals as French writes them, accents kept: "PRÉSENCE & DÉMARRAGE".
    Q_INVOKABLE static QString cardTitleText(const QString& title);
    // The glyph standing for a system symbol name (empty when the table has none).
    Q_INVOKABLE static QString symbol(const QString& name);
    Q_INVOKABLE static bool rowIsWide(double offered, double titleLine, double descriptionLine, bool hasDescription,
                                      double control);
    Q_INVOKABLE static double idealLabelWidth(double titleLine, double descriptionLine, bool hasDescription);
    Q_INVOKABLE static bool buttonBeside(double offered, double idealText, double gaps, double button)
    {
        return SettingsButtonLayout::beside(offered, idealText, gaps, button);
    }
    // The widest of `texts` on one line in `font` (the first of equals; empty when there is none).
    Q_INVOKABLE static QString widestText(const QFont& font, const QStringList& texts);
    Q_INVOKABLE static int boolIndex(bool value) { return BoolIndex::read(value); }
    Q_INVOKABLE static bool boolFromIndex(int index) { return BoolIndex::write(index); }
};

// A rounded rectangle with continuous corners filled with `fill`, with an inner shadow of black at 14 % opacity,
// blur 2, 1.5 down: a well pressed into the surface (the segmented control's track, engrave(radius:fill:)).
class EngravedWell : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY wellChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY wellChanged)
public:
    explicit EngravedWell(QQuickItem* parent = nullptr);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QColor fill() const { return m_fill; }
    void setFill(const QColor& fill);
    void paint(QPainter* painter) override;

signals:
    void wellChanged();

private:
    double m_radius = 0;
    QColor m_fill = Qt::transparent;
};

// The selected segment's pill: paperWarm in a continuous rounded rectangle of radius 8, its edge lit by white at
// 40 % in soft light half a point wide, casting black at 10 %, blur 2, 1 down. Larger than the pill by `extent`.
class SegmentPill : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY pillChanged)
    Q_PROPERTY(int extent READ extent CONSTANT)
public:
    static constexpr double kRadius = 8;
    explicit SegmentPill(QQuickItem* parent = nullptr);
    QColor fill() const { return m_fill; }
    void setFill(const QColor& fill);
    static int extent();
    void paint(QPainter* painter) override;

signals:
    void pillChanged();

private:
    QColor m_fill = Qt::transparent;
};
