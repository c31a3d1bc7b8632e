/*
 * Repaints the whole card whenever a property really changes: the setters emit changed(), which
 * the constructor ties to update(). paint() chooses among three drawings, celebration before free
 * before pinned, and silhouette() makes the same choice so the outline matches what is filled. The
 * pinned ring also gets a glow, blurred on the CPU into an image at the window's pixel ratio. The
 * second item is independent and paints just a radial gradient.
 */
#include "V5ToileDuWidgetVolant.h"

#include "Design/V5/Components/V5PathTrim.h"
#include "Design/V5/Components/V5ShadowRaster.h"
#include "Design/V5/Components/V5ShapePath.h"
#include "V5CoinPlein.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QPainter>
#include <QQuickWindow>

#include <cstring>
#include <vector>

namespace {

QColor blancA(double opacite)
{
    QColor c(Qt::white);
    c.setAlphaF(static_cast<float>(opacite));
    return c;
}

// The card's ground: black at 0.9 or 0.92 over the dark ground it is drawn for, which is black itself, so opaque.
// A compositing manager would otherwise show the windows beneath through the card.
const QColor kFondDeLaCarte(Qt::black);

QColor aOpacite(QColor c, double opacite)
{
    // Multiplies the colour's own alpha: a tint at 0.5 dimmed by 0.35 ends at 0.175.
    c.setAlphaF(static_cast<float>(c.alphaF() * opacite));
    return c;
}

QPen trait(const QColor& couleur, double largeur, Qt::PenCapStyle bout)
{
    QPen pen(couleur, largeur);
    pen.setCapStyle(bout);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The stroke of `trace` blurred into a glow of `couleur`, in device pixels.
QImage lueur(const QPainterPath& trace, const QSizeF& taille, double largeur, double rayon, const QColor& couleur,
             double ratio)
{
    const QSize pixels((taille * ratio).toSize());
    // A size that rounds to no pixels yields a null image, which the caller tests before drawing.
    if (pixels.isEmpty()) return {};
    // Only coverage is kept, so the black of the pen below does not matter; the colour comes in at
    // the end.
    QImage masque(pixels, QImage::Format_Alpha8);
    masque.fill(0);
    {
        // The inner block ends this painter before the mask's rows are read.
        QPainter p(&masque);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        p.strokePath(trace, trait(Qt::black, largeur, Qt::RoundCap));
    }
    // QImage pads its rows to 4 bytes while the blur gets a packed plane, hence the copy row by
    // row: at 150 pixels wide, a mask row takes 152 bytes.
    std::vector<std::uint8_t> plan(static_cast<std::size_t>(pixels.width()) * pixels.height());
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(plan.data() + static_cast<std::size_t>(y) * pixels.width(), masque.constScanLine(y),
                    pixels.width());
    // Half the radius, converted to device pixels: a radius of 7 at ratio 2 passes 7.
    V5ShadowRaster::blurCoverage(plan, pixels.width(), pixels.height(), rayon / 2 * ratio);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // Coverage scales the colour's alpha: full coverage at 0.45 gives 115 of 255.
            const double a = couleur.alphaF() * plan[static_cast<std::size_t>(y) * pixels.width() + x] / 255.0;
            // The image's format stores premultiplied colours, so each pixel is converted before
            // it is written.
            ligne[x] = qPremultiply(qRgba(couleur.red(), couleur.green(), couleur.blue(), qRound(a * 255)));
        }
    }
    // With the ratio set, the image is drawn at the item's logical size instead of its pixel
    // count.
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

V5ToileDuWidgetVolant::V5ToileDuWidgetVolant(QQuickItem* parent) : PaintedImageItem(parent)
{
    setAntialiasing(true);
    connect(this, &V5ToileDuWidgetVolant::changed, this, [this] { update(); });
}

void V5ToileDuWidgetVolant::setCoin(int coin)
{
    // Normalised before the comparison, so 7 on a free card changes nothing. It also keeps the
    // later casts to V5Coin between 0 and 3.
    coin = (coin >= 0 && coin <= 3) ? coin : -1;
    if (coin == m_coin) return;
    m_coin = coin;
    emit changed();
}

void V5ToileDuWidgetVolant::setPart(double part)
{
    if (part == m_part) return;
    m_part = part;
    emit changed();
}

void V5ToileDuWidgetVolant::setTeinte(const QColor& teinte)
{
    if (teinte == m_teinte) return;
    m_teinte = teinte;
    emit changed();
}

void V5ToileDuWidgetVolant::setArrete(bool arrete)
{
    if (arrete == m_arrete) return;
    m_arrete = arrete;
    emit changed();
}

void V5ToileDuWidgetVolant::setFete(bool fete)
{
    if (fete == m_fete) return;
    m_fete = fete;
    emit changed();
}

bool V5ToileDuWidgetVolant::contains(const QPointF& point) const
{
    const QRectF cadre(0, 0, width(), height());
    // Free or celebrating, the full rectangle counts, rounded corners included; only the pinned
    // card is tested against its path.
    if (m_coin < 0 || m_fete) return cadre.contains(point);
    return V5CoinPlein{static_cast<V5Coin>(m_coin), kRayonExterieur, kRayonInterieur}.path(cadre).contains(point);
}

QPainterPath V5ToileDuWidgetVolant::silhouette() const
{
    // Depends only on size, corner and celebration; ring, tint and pause leave the outline as it
    // is.
    const QRectF cadre(0, 0, width(), height());
    if (m_coin < 0 || m_fete) return V5ShapePath::continuousRect(cadre, kRayonLibre);
    return V5CoinPlein{static_cast<V5Coin>(m_coin), kRayonExterieur, kRayonInterieur}.path(cadre);
}

void V5ToileDuWidgetVolant::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Celebration wins over the corner, which stays stored: a pinned card shows the rounded
    // square, then returns to its triangle once m_fete is cleared.
    if (m_fete) {
        paintFete(painter);
    } else if (m_coin < 0) {
        paintLibre(painter);
    } else {
        paintEpingle(painter);
    }
}

void V5ToileDuWidgetVolant::paintLibre(QPainter* painter) const
{
    const QRectF cadre(0, 0, width(), height());
    painter->fillPath(V5ShapePath::continuousRect(cadre, kRayonLibre), kFondDeLaCarte);
    // The inset outline keeps its corners concentric: 2 points in, 2 points less of radius.
    const QRectF interieur = cadre.adjusted(2, 2, -2, -2);
    const QPainterPath contour = V5CoinPlein::contourLibre(interieur, kRayonLibre - 2);
    // The faint full track goes down first and the ring covers it. A 4-point pen centred 2 points
    // in spans from 0 to 4 points inside the edge.
    painter->strokePath(contour, trait(blancA(0.1), 4, Qt::FlatCap));
    const QColor couleur = m_arrete ? aOpacite(m_teinte, 0.35) : m_teinte;
    painter->strokePath(V5PathTrim::trimmed(contour, m_part), trait(couleur, 4, Qt::RoundCap));
}

void V5ToileDuWidgetVolant::paintFete(QPainter* painter) const
{
    const QRectF cadre(0, 0, width(), height());
    painter->fillPath(V5ShapePath::continuousRect(cadre, kRayonLibre), kFondDeLaCarte);
    // Stroked inside the edge: the 4-point line's outer side on the card's outline.
    painter->strokePath(V5ShapePath::continuousRect(cadre.adjusted(2, 2, -2, -2), kRayonLibre - 2),
                        trait(aOpacite(m_teinte, 0.55), 4, Qt::FlatCap));
}

void V5ToileDuWidgetVolant::paintEpingle(QPainter* painter) const
{
    const QRectF cadre(0, 0, width(), height());
    const auto coin = static_cast<V5Coin>(m_coin);
    const QPainterPath forme = V5CoinPlein{coin, kRayonExterieur, kRayonInterieur}.path(cadre);
    painter->fillPath(forme, kFondDeLaCarte);
    // Brightest along the screen edge, fading inwards.
    const bool enBas = V5Coins::estEnBas(coin);
    QLinearGradient degrade(0, enBas ? cadre.bottom() : cadre.top(), 0, enBas ? cadre.top() : cadre.bottom());
    // The fade is uneven: 0.07 falls to 0.015 over the first half, and the little left goes over
    // the second.
    degrade.setColorAt(0, blancA(0.07));
    degrade.setColorAt(0.5, blancA(0.015));
    degrade.setColorAt(1, blancA(0));
    painter->fillPath(forme, degrade);

    painter->save();
    // Unlike the free card's inset ring, these strokes are centred on the outline itself. The clip
    // cuts their outer half, so about 3 of the 6 points show, and it also cuts the glow.
    painter->setClipPath(forme);
    painter->strokePath(forme, trait(blancA(0.08), 6, Qt::FlatCap));
    const QPainterPath anneau = V5PathTrim::trimmed(forme, m_part);
    // A paused or empty ring skips the glow, and with it the cost of the blur.
    if (!m_arrete && !anneau.isEmpty()) {
        // An item not in a window has no ratio to ask for, so 1 is used.
        const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        // Drawn before the ring, which stays sharp on top of its own glow.
        const QImage halo = lueur(anneau, cadre.size(), 6, 7, aOpacite(m_teinte, 0.45), ratio);
        if (!halo.isNull()) painter->drawImage(QPointF(0, 0), halo);
    }
    const QColor couleur = m_arrete ? aOpacite(m_teinte, 0.35) : m_teinte;
    painter->strokePath(anneau, trait(couleur, 6, Qt::RoundCap));
    // Drops the clip, so it does not outlive this drawing.
    painter->restore();
}

V5LueurDeFete::V5LueurDeFete(QQuickItem* parent) : PaintedImageItem(parent) {}

void V5LueurDeFete::setTeinte(const QColor& teinte)
{
    if (teinte == m_teinte) return;
    m_teinte = teinte;
    update();
    emit teinteChanged();
}

void V5LueurDeFete::paint(QPainter* painter)
{
    const QPointF centre(width() / 2, height() * 0.36);
    // The colour is full within 2 points of the centre and clear from 150 on. At 76 points,
    // halfway, an opaque tint is at 0.11.
    QRadialGradient degrade(centre, 150, centre, 2);
    degrade.setColorAt(0, aOpacite(m_teinte, 0.22));
    degrade.setColorAt(1, aOpacite(m_teinte, 0));
    painter->fillRect(QRectF(0, 0, width(), height()), degrade);
}
