/*
 * Computes, for given sizes and a theme, the finished values QML draws the disk rule, its detail
 * box and the safety dot with. Inputs arrive as QVariant and are first unpacked by bandsOf() and
 * progressOf(); the geometry and texts then come from V5StorageRuleLayout, and colours are
 * resolved for light or dark. Optional results are flattened into a flag plus a plain value. QML
 * holds the focus and passes it in on each call, an empty text meaning no focus. The two painted
 * items at the end keep their own properties and repaint when one changes.
 */
#include "V5StorageRuleLooks.h"

#include "Design/V5/Components/V5ShapePath.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"
#include "V5StoragePresentation.h"
#include "V5StorageShapes.h"

#include <QJSValue>
#include <QPainter>

using namespace Qt::StringLiterals;
namespace L = V5StorageRuleLayout;

QFont V5StorageRuleLooks::label() { return V5Type::label(); }
QFont V5StorageRuleLooks::bodyStrong() { return V5Type::bodyStrong(); }
// No length is passed, so the constant must end with a zero character.
QString V5StorageRuleLooks::ruleSpace() { return QString::fromUtf16(L::kRuleSpace); }
QString V5StorageRuleLooks::diskCaption() { return u"CE QUE LE DISQUE CONTIENT — occupé, puis libre"_s; }
QString V5StorageRuleLooks::familiesCaption() { return u"DE QUOI L'OCCUPÉ EST FAIT"_s; }
QString V5StorageRuleLooks::partsHeader() { return u"Principaux dossiers"_s; }

// Accepts the band list in three shapes: a script value, which is unwrapped first, a typed QList,
// or a generic list of variants. Anything else gives an empty vector, so a rule without bands is
// drawn and no error is raised.
std::vector<V5StorageBand> V5StorageRuleLooks::bandsOf(const QVariant& bands)
{
    QVariant value = bands;
    if (value.metaType() == QMetaType::fromType<QJSValue>()) value = value.value<QJSValue>().toVariant();
    if (value.metaType() == QMetaType::fromType<QList<V5StorageBand>>()) {
        const QList<V5StorageBand> list = value.value<QList<V5StorageBand>>();
        return {list.begin(), list.end()};
    }
    // QML hands a list back as a list of its elements.
    std::vector<V5StorageBand> out;
    if (value.metaType() != QMetaType::fromType<QVariantList>()) return out;
    // Elements of another type are skipped. The result can therefore be shorter than the input,
    // and its positions need not match those of the QML list.
    for (const QVariant& element : value.value<QVariantList>())
        if (element.metaType() == QMetaType::fromType<V5StorageBand>()) out.push_back(element.value<V5StorageBand>());
    return out;
}

namespace {
// Matches the two progress types exactly. An empty variant, like any other type, means that no
// measurement is running, and rule() then shows the notes.
std::optional<V5LoadProgress> progressOf(const QVariant& progress)
{
    if (progress.metaType() == QMetaType::fromType<V5LoadProgressValue>())
        return progress.value<V5LoadProgressValue>().progress;
    if (progress.metaType() == QMetaType::fromType<V5LoadProgress>()) return progress.value<V5LoadProgress>();
    return std::nullopt;
}

// The green is adjusted for contrast against the surface of the asked theme. As the theme is
// already chosen, the same value fills both slots of the dynamic colour, and resolving it can't
// pick the wrong one.
QColor bracketGreen(bool isDark)
{
    const std::uint32_t rgb = isDark
                                  ? V5Color::readableAsText(0x51D79C, V5Color::kSurfaceDark, V5Color::kTextContrast)
                                  : V5Color::readableAsText(0x006744, V5Color::kSurfaceLight, V5Color::kTextContrast);
    return V5Color::dyn(rgb, rgb).resolved(isDark);
}
}  // namespace

V5StorageRuleLook V5StorageRuleLooks::rule(double width, qint64 total, qint64 used, qint64 free, const QVariant& bands,
                                           qint64 recoverable, bool recoverableIsPartial, const QVariant& progress,
                                           bool isDark)
{
    const std::vector<V5StorageBand> list = bandsOf(bands);
    V5StorageRuleLook look;
    // The rule is drawn against the space a user can fill, as df counts it: used, then free. The blocks the file
    // system keeps apart are neither, and only named.
    const std::int64_t fillable = used + free;
    // Must come before total is overwritten on the next line. With total 1000, used 600 and free
    // 300, fillable is 900, reserved is 100 and total becomes 900, so the used part is 600 of 900.
    // If used plus free exceeds total, reserved is 0; if both are 0, total stays as given.
    const std::int64_t reserved = total > fillable ? total - fillable : 0;
    if (fillable > 0) total = fillable;
    look.usedWidth = L::usedWidth(width, used, total);
    // Without a bracket the look keeps its defaults: hasBracket false, zero widths and empty
    // texts.
    if (const std::optional<L::Bracket> b = L::bracket(width, used, recoverable, total)) {
        look.hasBracket = true;
        look.bracketStart = b->start;
        look.bracketWidth = b->width;
        look.bracketLabelX = b->labelX;
        look.bracketLabelWidth = b->labelWidth;
        look.bracketLabelTrailing = b->labelTrailing;
        look.bracketLabel = L::bracketLabel(recoverable, recoverableIsPartial);
        look.bracketAccessibleName = L::bracketAccessibilityLabel(recoverable);
    }
    look.diskAccessibleName = L::diskAccessibilityLabel(used, free);
    // Bands are measured against the adjusted total, like the used width, so both tiers share one
    // scale. The loop reads widths[i] for each band, so the layout must return a width for every
    // band, in the same order.
    const std::vector<double> widths = L::bandWidths(width, list, total);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const V5StorageBand& band = list[i];
        const bool unnamed = band.kind != V5StorageBand::Kind::named;  // drawn hatched: nothing of it is named
        // A band without its own tone falls back to the ink3 token.
        const V5DynColor fill = band.tone ? V5Color::dyn(band.tone->light, band.tone->dark) : V5Tokens::ink3;
        // Designated initialisers must follow the order in which V5StorageBandValue declares its
        // fields. Unnamed bands stay at full opacity; named ones take theirs from their rang.
        look.bands.append({
            .id = band.id,
            .label = band.label,
            .sizeText = v5StorageSize(band.bytes),
            .isUnnamed = unnamed,
            .width = widths[i],
            .fill = fill.resolved(isDark),
            .fillOpacity = unnamed ? 1.0 : L::bandOpacity(band.rang),
            .accessibleName = L::segmentAccessibilityLabel(band),
        });
    }
    const L::LegendGrid grid = L::legendGrid(width);
    look.legendColumns = grid.columns;
    look.legendColumnWidth = grid.columnWidth;
    // Progress and the two notes on the families exclude each other: while a measurement runs,
    // their flags stay false and their texts empty.
    if (const std::optional<V5LoadProgress> p = progressOf(progress)) {
        look.hasProgress = true;
        look.progress.progress = *p;
        look.progressTitle = L::progressTitle(*p);
        look.progressDetail = L::progressDetail();
    } else {
        const std::optional<QString> unnamedNote = L::unnamedNote(list);
        const std::optional<QString> overlapNote = L::overlapNote(list);
        look.showsUnnamedNote = unnamedNote.has_value();
        look.unnamedNote = unnamedNote.value_or(QString());
        look.showsOverlapNote = overlapNote.has_value();
        look.overlapNote = overlapNote.value_or(QString());
    }
    // Outside the branch above, so this note can appear with or without progress.
    const std::optional<QString> reserveNote = L::reserveNote(reserved);
    look.showsReserveNote = reserveNote.has_value();
    look.reserveNote = reserveNote.value_or(QString());
    look.accent = V5Color::dyn(L::kAccentLight, L::kAccentDark).resolved(isDark);
    look.bracketGreen = bracketGreen(isDark);
    return look;
}

// Finds the focused band and fills the box from it. An empty focus, or one for which no band is
// found, returns the default look, whose isOpen is false.
V5StorageBoxLook V5StorageRuleLooks::box(const QVariant& bands, const QString& focus, double width, double hoverX,
                                         double boxHeight)
{
    const std::vector<V5StorageBand> list = bandsOf(bands);
    // The result is a pointer, so the local list has to stay alive and unchanged until the content
    // has been read.
    const V5StorageBand* band = L::hoveredBand(list, focus.isEmpty() ? std::nullopt : std::optional(focus));
    V5StorageBoxLook look;
    if (!band) return look;
    const V5StorageBoxContent content = L::boxContent(*band);
    const QPointF origin = L::boxOrigin(width, hoverX, boxHeight);
    // Copies the layout's plain rows into the gadget type, whose name and size QML can read as
    // properties.
    auto rows = [](const std::vector<V5StorageBoxRow>& from) {
        QList<V5StorageBoxRowValue> out;
        for (const V5StorageBoxRow& row : from) out.append({row.name, row.size});
        return out;
    };
    look.isOpen = true;
    look.x = origin.x();
    look.y = origin.y();
    look.title = content.title;
    look.size = content.size;
    look.hasText = content.text.has_value();
    look.text = content.text.value_or(QString());
    look.kinds = rows(content.kinds);
    look.showsPartsHeader = content.showsPartsHeader;
    look.parts = rows(content.parts);
    look.hasMoreParts = content.moreParts.has_value();
    look.moreParts = content.moreParts.value_or(QString());
    return look;
}

double V5StorageRuleLooks::segmentOpacity(const QString& focus, const QString& id)
{
    return L::segmentFocusOpacity(focus.isEmpty() ? std::nullopt : std::optional(focus), id);
}

// The layout works with an optional focus and QML with a text: empty becomes nullopt on the way
// in, and nullopt becomes empty on the way out.
QString V5StorageRuleLooks::focusAfterLeave(const QString& focus, const QString& id)
{
    return L::focusAfterLeave(focus.isEmpty() ? std::nullopt : std::optional(focus), id).value_or(QString());
}

double V5StorageRuleLooks::combineBoxHeight(double current, double next)
{
    return V5HoverBoxHeight::combine(current, next);
}

V5SafetyDotLook V5StorageRuleLooks::safetyDot(const QString& safety, bool isDark)
{
    // Text that names no grade falls back to review, so the dot still gets a fill and a word.
    const V5StorageSafety grade = v5StorageSafetyFromString(safety).value_or(V5StorageSafety::review);
    const V5DynColor fill = V5SafetyDot::fill(grade);
    QColor opaque = fill.resolved(isDark);
    // The theme's alpha is handed over apart and the colour made opaque. Leaving it in both places
    // would apply it twice: 0.5 would draw as 0.25.
    const double alpha = isDark ? fill.darkAlpha : fill.lightAlpha;
    opaque.setAlphaF(1);
    return {.fill = opaque,
            .fillOpacity = alpha,
            .word = V5SafetyDot::word(grade),
            .accessibleName = V5SafetyDot::accessibilityLabel(grade),
            .side = V5SafetyDot::kSide};
}

// ---- Painted shapes ----------------------------------------------------------------------------------------------

V5BracketShapeItem::V5BracketShapeItem(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

// Returning early on an equal value spares a repaint and keeps two-way bindings from looping. The
// field is set before the signal, so handlers read the new colour.
void V5BracketShapeItem::setColor(const QColor& color)
{
    if (color == m_color) return;
    m_color = color;
    emit colorChanged();
    update();
}

void V5BracketShapeItem::paint(QPainter* painter)
{
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, V5BracketShape::kLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt's default mitre limit is 2; the higher limit lets sharper corners keep their points
    // instead of being cut.
    pen.setMiterLimit(10);
    painter->strokePath(V5BracketShape::path(bounds), pen);
}

V5HatchSwatchItem::V5HatchSwatchItem(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void V5HatchSwatchItem::setRadius(double radius)
{
    if (radius == m_radius) return;
    m_radius = radius;
    emit lookChanged();
    update();
}

void V5HatchSwatchItem::setStrong(bool strong)
{
    if (strong == m_strong) return;
    m_strong = strong;
    emit lookChanged();
    update();
}

void V5HatchSwatchItem::setIsDark(bool isDark)
{
    if (isDark == m_isDark) return;
    m_isDark = isDark;
    emit lookChanged();
    update();
}

// Draws the stripes over the whole item and lets the clip cut them at the rounded corners, so the
// clip has to be set before the stroke. A size that yields no stripes paints nothing.
void V5HatchSwatchItem::paint(QPainter* painter)
{
    const QRectF bounds(0, 0, width(), height());
    const QPainterPath stripes = V5HatchSwatch::path(bounds.size());
    if (stripes.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(V5ShapePath::continuousRect(bounds, m_radius));
    const QColor colour = (m_strong ? V5Tokens::strokeStrong : V5Tokens::stroke).resolved(m_isDark);
    painter->strokePath(stripes, QPen(colour, 1));
}

#include "moc_V5StorageRuleLooks.cpp"
