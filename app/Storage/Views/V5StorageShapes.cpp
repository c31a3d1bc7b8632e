/*
 * Computes outlines, colours and French words from the arguments alone and keeps no state, so
 * painting, pen and clipping are left to the caller.
 */
#include "V5StorageShapes.h"

using namespace Qt::StringLiterals;

QPainterPath V5BracketShape::path(const QRectF& r)
{
    QPainterPath p;
    p.moveTo(r.left() + 0.5, r.bottom());
    p.lineTo(r.left() + 0.5, r.top() + 4);
    p.quadTo(QPointF(r.left() + 0.5, r.top()), QPointF(r.left() + 4.5, r.top()));
    p.lineTo(r.right() - 4.5, r.top());
    p.quadTo(QPointF(r.right() - 0.5, r.top()), QPointF(r.right() - 0.5, r.top() + 4));
    p.lineTo(r.right() - 0.5, r.bottom());
    return p;
}

QPainterPath V5HatchSwatch::path(const QSizeF& size)
{
    QPainterPath p;
    const double w = size.width();
    const double h = size.height();
    // Written as a negated test so that a NaN side is refused along with zero and negative ones.
    if (!(h > 0) || !(w > 0)) return p;
    // Starting at −h covers the upper-left corner: for 10 by 12, x runs −12, −6, 0, 6, 12, 18.
    // Stripes overrun both sides, so the painter has to clip to the size.
    for (double x = -h; x < w + h; x += kStep) {
        p.moveTo(x, h);
        p.lineTo(x + h, 0);
    }
    return p;
}

V5DynColor V5SafetyDot::fill(V5StorageSafety safety)
{
    switch (safety) {
    case V5StorageSafety::safe: return V5Color::dyn(0x006744, 0x51D79C);
    case V5StorageSafety::review: return V5Color::dyn(0x6F6A21, 0xB5AD4C, 0.9);
    case V5StorageSafety::delicate: return V5Color::dyn(0xDD8A13, 0xF3A627);
    }
    return V5Color::dyn(0x6F6A21, 0xB5AD4C, 0.9);
}

QString V5SafetyDot::word(V5StorageSafety safety)
{
    switch (safety) {
    case V5StorageSafety::safe: return u"Récupérable"_s;
    case V5StorageSafety::review: return u"À examiner"_s;
    case V5StorageSafety::delicate: return u"À garder"_s;
    }
    return {};
}

QString V5SafetyDot::accessibilityLabel(V5StorageSafety safety) { return u"Sûreté : "_s + word(safety); }
