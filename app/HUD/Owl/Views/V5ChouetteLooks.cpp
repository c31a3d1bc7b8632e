/*
 * Supplies the fonts and the amber ink the owl's views bind to, spaces the lines of a text
 * document on request, and paints the drop zone. Fonts and ink are built anew on each call, so the
 * looks object holds no state. The zone's only state of its own is whether it is lit, and changing
 * that schedules a repaint.
 */
#include "V5ChouetteLooks.h"

#include "Design/V5/Components/V5ShapePath.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <QPainter>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// The icon font's glyphs fill about five sixths of their em.
QFont symboles(double points)
{
    // The factor 1.2 undoes that five-sixths fill: 13 points asks for a 15.6-pixel em, whose glyph
    // then measures about 13.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), points * 1.2, QFont::Normal);
}
}  // namespace

QFont V5ChouetteLooks::verbe() const { return V5Type::hud(V5Type::Hud::pt12, QFont::DemiBold); }
QFont V5ChouetteLooks::chevron() const { return symboles(8); }
QFont V5ChouetteLooks::icone() const { return symboles(13); }
QFont V5ChouetteLooks::titre() const { return V5Type::hud(V5Type::Hud::pt13, QFont::DemiBold); }
QFont V5ChouetteLooks::petit() const { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }
QFont V5ChouetteLooks::corps() const { return V5Type::hud(V5Type::Hud::pt13, QFont::Medium); }
QColor V5ChouetteLooks::ambre() const { return V5Color::dyn(0xDD8A13, 0xF3A627, 1.0).resolved(true); }

void V5ChouetteLooks::espacer(QObject* documentDuTexte, double interligne) const
{
    auto* quick = qobject_cast<QQuickTextDocument*>(documentDuTexte);
    QTextDocument* document = quick ? quick->textDocument() : nullptr;
    // A null object, or one that is not a quick text document, is ignored.
    if (!document) return;
    // Setting the format reports a change of the text again: nothing to do once every paragraph has it.
    bool dejaFait = true;
    // Stops at the first paragraph that lacks the spacing, such as one just added.
    for (QTextBlock bloc = document->begin(); bloc.isValid() && dejaFait; bloc = bloc.next()) {
        const QTextBlockFormat f = bloc.blockFormat();
        dejaFait = f.lineHeightType() == QTextBlockFormat::LineDistanceHeight && f.lineHeight() == interligne;
    }
    if (dejaFait) return;
    QTextCursor curseur(document);
    curseur.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(interligne, QTextBlockFormat::LineDistanceHeight);
    // Merging changes the line height alone; alignment, indents and margins stay as each paragraph
    // had them.
    curseur.mergeBlockFormat(format);
}

V5ZoneDeDepotToile::V5ZoneDeDepotToile(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

void V5ZoneDeDepotToile::setAllume(bool allume)
{
    if (allume == m_allume) return;
    m_allume = allume;
    update();
    emit allumeChanged();
}

void V5ZoneDeDepotToile::paint(QPainter* painter)
{
    const QRectF cadre(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(V5ShapePath::continuousRect(cadre, 10),
                      V5EncreCoquille::dansLEncoche(m_allume ? V5EncreCoquille::releve : V5EncreCoquille::releveDoux));
    QColor trait = V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible);
    // Scales the ink's own alpha instead of replacing it, so a translucent ink stays
    // proportionally translucent.
    trait.setAlphaF(trait.alphaF() * (m_allume ? 0.9f : 0.35f));
    QPen pen(trait, 1);
    // Dash lengths count in pen widths, so they equal item units only while the pen is 1 wide.
    pen.setDashPattern({5, 4});
    // Square or round caps would lengthen each dash by half a width at both ends, giving 6 on and
    // 3 off.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    // A stroke straddles its path, so the half-unit inset keeps the 1-wide line inside the item,
    // and the radius shrinks by the same half to follow the fill's corners.
    painter->strokePath(V5ShapePath::continuousRect(cadre.adjusted(0.5, 0.5, -0.5, -0.5), 9.5), pen);
}
