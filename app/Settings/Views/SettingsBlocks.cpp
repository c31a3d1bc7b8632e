/*
 * Computes the arrangement, fonts and texts of the settings blocks and paints the two shapes of
 * the segmented control. The layout functions are plain arithmetic on widths the caller has
 * measured, and SettingsBlockLooks passes them on to QML. The painted items hold only their
 * properties: a setter that changes one emits a signal, the signal schedules a repaint, and
 * paint() draws everything again from the item's current size.
 */
#include "SettingsBlocks.h"

#include "Design/LumenoFonts.h"
#include "Design/Lumeno.h"
#include "Design/OrvanelControls.h"
#include "Design/V5/Components/V5ShadowRaster.h"
#include "Design/V5/Components/V5ShapePath.h"
#include "Design/V5/V5Icon.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPathStroker>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {
QFont archivo(QFont::Weight weight, double pixels, double tracking = 0)
{
    QFont font = LumenoFonts::font(Workbench::archivoPostScript(weight), pixels);
    if (tracking != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

double devicePixelRatioOf(const QQuickItem& item)
{
    // An item that is not in a window yet has no screen to ask, so its shadows are rasterised at
    // scale 1.
    return item.window() ? item.window()->effectiveDevicePixelRatio() : 1.0;
}
}  // namespace

double SettingsRowLayout::idealLabelWidth(double titleLine, std::optional<double> descriptionLine)
{
    // A missing description counts as 0, so it never widens the column.
    return std::max({kMinimumLabel, titleLine, descriptionLine.value_or(0)});
}

SettingsRowLayout::Arrangement SettingsRowLayout::arrange(double offered, double titleLine,
                                                          std::optional<double> descriptionLine, double control)
{
    const double label = idealLabelWidth(titleLine, descriptionLine);
    // An exact fit is still wide. With a title of 90, a description of 200 and a control of 120,
    // the row needs 200 + 38 + 120 = 358: at 358 it is wide with a label of 200, at 357 narrow
    // with a label of 357.
    if (label + kGaps + control <= offered) return {.wide = true, .labelWidth = label};
    // The clamp keeps a negative offer from giving a negative label width.
    return {.wide = false, .labelWidth = std::max(0.0, offered)};
}

bool SettingsButtonLayout::beside(double offered, double idealText, double gaps, double button)
{
    // An exact fit counts: 200 + 14 + 86 stays beside in 300 and goes under in 299.
    return idealText + gaps + button <= offered;
}

QFont SettingsBlockLooks::cardTitle() { return archivo(QFont::ExtraBold, 11, 1.4); }
QFont SettingsBlockLooks::cardSymbol() { return OrvanelControlLooks::symbol(13); }
QFont SettingsBlockLooks::rowTitle() { return archivo(QFont::DemiBold, 14.5); }
QFont SettingsBlockLooks::rowDescription() { return archivo(QFont::Normal, 12); }
QFont SettingsBlockLooks::linkSymbol() { return OrvanelControlLooks::symbol(12); }
QFont SettingsBlockLooks::tag() { return archivo(QFont::Bold, 9.5, 0.3); }
QFont SettingsBlockLooks::chipTitle() { return archivo(QFont::DemiBold, 12.5); }
QFont SettingsBlockLooks::chipSubtitle() { return archivo(QFont::Normal, 10.5); }
QFont SettingsBlockLooks::segment() { return archivo(QFont::DemiBold, 12.5); }

QString SettingsBlockLooks::cardTitleText(const QString& title)
{
    // The locale is fixed, so the capitals do not depend on the system's language.
    return QLocale(QLocale::French, QLocale::France).toUpper(title);
}

QString SettingsBlockLooks::symbol(const QString& name) { return V5Symbols::text(name); }

bool SettingsBlockLooks::rowIsWide(double offered, double titleLine, double descriptionLine, bool hasDescription,
                                   double control)
{
    // The flag stands in for the optional that QML cannot pass; when it is false, descriptionLine
    // is ignored whatever it holds.
    return SettingsRowLayout::arrange(offered, titleLine,
                                      hasDescription ? std::optional(descriptionLine) : std::nullopt, control)
        .wide;
}

double SettingsBlockLooks::idealLabelWidth(double titleLine, double descriptionLine, bool hasDescription)
{
    return SettingsRowLayout::idealLabelWidth(titleLine,
                                              hasDescription ? std::optional(descriptionLine) : std::nullopt);
}

QString SettingsBlockLooks::widestText(const QFont& font, const QStringList& texts)
{
    const QFontMetricsF metrics(font);
    QString widest;
    // Starts below 0 so that even a text of zero width is taken; the strict comparison below then
    // keeps the first of equals.
    double widestAdvance = -1;
    for (const QString& text : texts) {
        const double advance = metrics.horizontalAdvance(text);
        if (advance > widestAdvance) {
            widest = text;
            widestAdvance = advance;
        }
    }
    return widest;
}

EngravedWell::EngravedWell(QQuickItem* parent) : PaintedImageItem(parent)
{
    // Both setters emit this one signal, so a change of radius or of fill repaints the well.
    connect(this, &EngravedWell::wellChanged, this, [this] { update(); });
}

void EngravedWell::setRadius(double radius)
{
    if (radius == m_radius) return;
    m_radius = radius;
    emit wellChanged();
}

void EngravedWell::setFill(const QColor& fill)
{
    if (fill == m_fill) return;
    m_fill = fill;
    emit wellChanged();
}

void EngravedWell::paint(QPainter* painter)
{
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The fill goes first, because the inner shadow has to darken it from above.
    painter->fillPath(V5ShapePath::continuousRect(bounds, m_radius), m_fill);
    const V5InnerShadow shadow{.color = QColor::fromRgbF(0, 0, 0, 0.14f), .radius = 2, .x = 0, .y = 1.5};
    painter->drawImage(QPointF(0, 0), V5ShadowRaster::innerShadow({bounds.size(), m_radius, false, true}, shadow,
                                                                  devicePixelRatioOf(*this)));
}

SegmentPill::SegmentPill(QQuickItem* parent) : PaintedImageItem(parent)
{
    connect(this, &SegmentPill::pillChanged, this, [this] { update(); });
}

void SegmentPill::setFill(const QColor& fill)
{
    if (fill == m_fill) return;
    m_fill = fill;
    emit pillChanged();
}

// The 1 beyond the blur's reach makes room for the shadow, which paint() draws 1 lower than the
// pill.
int SegmentPill::extent() { return V5ShadowRaster::blurReach(2) + 1; }

void SegmentPill::paint(QPainter* painter)
{
    const int margin = extent();
    // The item's size includes the margin on all four sides, so whoever places it must add twice
    // the extent to the pill's size. An item no larger than that draws nothing.
    const QSizeF size(width() - 2 * margin, height() - 2 * margin);
    if (size.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QImage shadow = V5ShadowRaster::dropShadow({size, kRadius, false, true}, 2, QColor::fromRgbF(0, 0, 0, 0.1f),
                                                     devicePixelRatioOf(*this), QPointF(0, 1));
    const int reach = V5ShadowRaster::blurReach(2);
    // As the margin is the reach plus 1, the image starts at x = 1 and y = 2 whatever the reach
    // is.
    painter->drawImage(QPointF(margin - reach, margin - reach + 1), shadow);
    const QRectF pill(QPointF(margin, margin), size);
    // Covers the part of the shadow that lies under the pill, so this has to come after it.
    painter->fillPath(V5ShapePath::continuousRect(pill, kRadius), m_fill);
    // The light edge, in soft light over the pill's own fill.
    const QPainterPath band =
        QPainterPathStroker(QPen(Qt::black, 0.5))
            .createStroke(V5ShapePath::continuousRect(pill.adjusted(0.25, 0.25, -0.25, -0.25), kRadius - 0.25));
    // The band is a stroke 0.5 wide centred on a path inset by 0.25, so it runs from the pill's
    // edge to 0.5 inside and does not spill onto the shadow. The mode is set last because soft
    // light blends with what is already painted, and the shadow and the fill need the normal mode.
    painter->setCompositionMode(QPainter::CompositionMode_SoftLight);
    painter->fillPath(band, QColor::fromRgbF(1, 1, 1, 0.4f));
}

#include "moc_SettingsBlocks.cpp"
