/*
 * Turns a status and a position in the composition into a picture. A status change on screen, or
 * an arrival there, leads to compose, whose animation writes the progress property; a changed
 * value asks for a repaint. paint then derives the frame from m_progress, m_status and m_isDark:
 * the halo first, then the tile through drawTile, then the symbol, which stays outside the tile's
 * transform. Both drawing methods take their blurs from blurred, which keeps finished images in
 * m_blurCache so that the frames of a composition share them.
 */
#include "V5StatePlate.h"

#include "Design/V5/V5Env.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5MotionValues.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Status.h"
#include "V5CheckStroke.h"
#include "V5PlateComposition.h"
#include "V5PlatePalette.h"
#include "V5ShadowRaster.h"
#include "V5ShapePath.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QQuickWindow>

#include <cmath>
#include <numbers>
#include <vector>

namespace P = V5PlateComposition;

namespace {
// A negative number, or one at or past the list's size, becomes unknown instead of being cast. The
// test takes the enum's values to run from 0 without gaps.
V5Status statusOf(int value)
{
    return value >= 0 && value < int(kAllV5Statuses.size()) ? V5Status(value) : V5Status::unknown;
}

constexpr double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Symbol geometry, design units around the centre.
const QRectF kCheckFrame(-50, -35.5, 100, 71);
constexpr double kCheckWidth = 15;
constexpr double kIconBox = 104;
constexpr double kIconGlyph = 96;
constexpr double kIconGlyphRatio = 0.86;  // of the nominal glyph size, as V5IconView draws it
// Halo: a disc of radius 125.4 centred 8 below the tile's centre, blurred by 19.
const QRectF kHaloDisc(-125.4, -117.4, 250.8, 250.8);
constexpr double kHaloBlur = 19;
constexpr double kDropShadowBlur = 17;
constexpr double kDropShadowDrop = 18;  // the footprint moves this far down, its shadow as far again
constexpr double kWellShadowBlur = 7;
constexpr double kWellShadowDrop = 3;

// Runs from corner to corner of the given frame, so a symbol made of several frames shows the full
// range from bright to edge in each of them.
QLinearGradient symbolGradient(const QRectF& frame, const V5PlatePalette& palette)
{
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    gradient.setColorAt(0, V5PlatePalette::color(palette.bright));
    gradient.setColorAt(1, V5PlatePalette::color(palette.edge));
    return gradient;
}
}  // namespace

V5StatePlate::V5StatePlate(QQuickItem* parent) : PaintedImageItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(P::kDesignSide, P::kDesignSide);
    m_composition = new QPropertyAnimation(this, "progress", this);
    m_composition->setStartValue(0.0);
    m_composition->setEndValue(1.0);
    // Rounded, since a product landing just under a whole number of milliseconds would lose one by
    // truncation.
    m_composition->setDuration(int(std::lround(P::kDurationSeconds * 1000)));
    m_composition->setEasingCurve(QEasingCurve::Linear);
    connect(m_composition, &QAbstractAnimation::stateChanged, this, &V5StatePlate::isComposingChanged);
    // Acts only when the setting turns on: compose then stops a running animation and jumps to 1.
    // Turning it off replays nothing until the next status change or arrival on screen.
    connect(V5MotionValues::instance(), &V5MotionValues::reduceChanged, this, [this] {
        if (reduceMotion()) compose();
    });
}

// Stops while the object is still whole, so a last stateChanged finds a complete item. The
// animation itself is deleted later, as a child of the item.
V5StatePlate::~V5StatePlate() { m_composition->stop(); }

void V5StatePlate::setStatus(int status)
{
    if (status == m_status) return;
    // Stored as given, even when out of range; statusOf maps it at drawing time, so the property
    // reads back what was written.
    m_status = status;
    emit statusChanged();
    update();
    // Off screen the change plays nothing; updateOnScreen starts the composition when the item
    // next appears.
    if (m_isOnScreen) compose();
}

void V5StatePlate::setProgress(double progress)
{
    // Repeated values end here, so the signal and the repaint come only with a real change.
    // Callers keep to 0...1, as nothing clamps the value.
    if (progress == m_progress) return;
    m_progress = progress;
    emit progressChanged();
    update();
}

bool V5StatePlate::isComposing() const { return m_composition->state() == QAbstractAnimation::Running; }

bool V5StatePlate::reduceMotion() const { return V5MotionValues::instance()->reduce(); }

void V5StatePlate::compose()
{
    // start() does nothing on an animation that is already running, so a replay has to stop it
    // first.
    m_composition->stop();
    // No duration means that motion is reduced: the picture goes straight to its end and the
    // animation stays stopped.
    if (P::durationSeconds(reduceMotion()) <= 0) {
        setProgress(1);
        return;
    }
    setProgress(0);
    m_composition->start();
}

void V5StatePlate::componentComplete()
{
    // The base call comes first because updateOnScreen does nothing until isComponentComplete() is
    // true.
    QQuickPaintedItem::componentComplete();
    // Without an environment m_isDark keeps its initial true. A later change of variant repaints
    // at the current progress and does not replay the composition.
    if (V5Env* env = V5Env::of(this)) {
        m_isDark = env->v5IsDark();
        connect(env, &V5Env::v5IsDarkChanged, this, [this, env] {
            m_isDark = env->v5IsDark();
            update();
        });
    }
    // Window and visibility changes before completion were ignored, so the state they left is
    // picked up here.
    updateOnScreen();
}

void V5StatePlate::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged) updateOnScreen();
}

// Comes on screen: play the composition; leaves it: stop where it is (the next arrival replays it from 0).
void V5StatePlate::updateOnScreen()
{
    if (!isComponentComplete()) return;
    const bool onScreen = window() && isVisible();
    // Both window and visibility changes lead here; only a real flip may act, or a second notice
    // of the same arrival would restart the composition.
    if (onScreen == m_isOnScreen) return;
    m_isOnScreen = onScreen;
    if (onScreen)
        compose();
    else
        m_composition->stop();
}

// Returns the tinted, blurred silhouette from the cache, or builds and stores it. The key holds
// the kind, the colour with its alpha and the scale, but neither the path nor the radius, so one
// kind must come with the same path and radius on every call. The reference points into the hash
// and may not survive the next insertion: draw the image before asking for another blur.
const V5StatePlate::Blurred& V5StatePlate::blurred(BlurKind kind, const QPainterPath& path, double blurRadius,
                                                   const QColor& colour, double pixelsPerUnit)
{
    const QString key = QStringLiteral("%1/%2/%3").arg(int(kind)).arg(colour.rgba()).arg(pixelsPerUnit);
    if (auto found = m_blurCache.constFind(key); found != m_blurCache.cend()) return *found;

    // Coverage of the path in device pixels with room for the blur, blurred, then tinted.
    const double sigma = blurRadius / 2 * pixelsPerUnit;  // the raster's convention: sigma = radius / 2
    // Three sigmas hold nearly all of a Gaussian's spread, and one more pixel leaves room for
    // rounding. The halo at 1 pixel per unit has sigma 9.5 and margin 29 + 1 = 30, so its 250.8
    // units take 251 + 60 = 311 pixels a side.
    const int margin = int(std::ceil(3 * sigma)) + 1;
    const QRectF bounds = path.boundingRect();
    const int width = int(std::ceil(bounds.width() * pixelsPerUnit)) + 2 * margin;
    const int height = int(std::ceil(bounds.height() * pixelsPerUnit)) + 2 * margin;
    QImage coverage(width, height, QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        // These act on the path in reverse order: its top left moves to 0, units become pixels,
        // then the margin is added in pixels.
        painter.translate(margin, margin);
        painter.scale(pixelsPerUnit, pixelsPerUnit);
        painter.translate(-bounds.topLeft());
        painter.fillPath(path, Qt::black);
    }
    std::vector<std::uint8_t> plane(std::size_t(width) * std::size_t(height));
    // Copied row by row because QImage pads its scan lines to four bytes while the plane is
    // packed: a width of 311 has rows of 312 bytes.
    for (int y = 0; y < height; ++y)
        std::copy_n(coverage.constScanLine(y), width, plane.begin() + std::ptrdiff_t(y) * width);
    V5ShadowRaster::blurCoverage(plane, width, height, sigma);

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const double alpha = colour.alphaF();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The channels are multiplied by a because the format is premultiplied. Coverage 128
            // with a colour alpha of 0.5 gives a = 0.251, so red 200 becomes 50 and the pixel's
            // alpha 64.
            const double a = plane[std::size_t(y) * width + x] / 255.0 * alpha;
            line[x] = qRgba(int(std::lround(colour.red() * a)), int(std::lround(colour.green() * a)),
                            int(std::lround(colour.blue() * a)), int(std::lround(255 * a)));
        }
    }
    // With this ratio the image measures itself in design units, so a painter scaled to them draws
    // it at the right size. The origin steps back by the margin, converted to the same units.
    image.setDevicePixelRatio(pixelsPerUnit);
    const QPointF origin = bounds.topLeft() - QPointF(margin, margin) / pixelsPerUnit;
    return *m_blurCache.insert(key, {image, origin});
}

void V5StatePlate::paint(QPainter* painter)
{
    const double s = P::fitScale(width(), height());
    if (s <= 0) return;
    const double p = m_progress;
    const double rise = P::rise(p);
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Device pixels per design unit, so that blurs are made at the resolution of the screen; a new
    // item size or screen scale therefore gives new cache entries.
    const double pixelsPerUnit = s * dpr;
    const V5Status status = statusOf(m_status);
    const V5PlatePalette palette = V5PlatePalette::forStatus(status, m_isDark);
    const P::Opacities opacity = P::opacities(m_isDark);
    const QPointF centre(width() / 2, height() / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    if (rise > 0) {
        // The halo: neither tilted nor scaled by the rise.
        painter->save();
        painter->translate(centre);
        painter->scale(s, s);
        QPainterPath disc;
        disc.addEllipse(kHaloDisc);
        // Must be drawn before drawTile runs, whose own blurs may insert into the cache and move
        // this entry.
        const Blurred& halo = blurred(BlurKind::halo, disc, kHaloBlur,
                                      V5PlatePalette::color(palette.edge, opacity.haloFill), pixelsPerUnit);
        painter->setOpacity(P::haloOpacity(rise));
        painter->drawImage(halo.origin, halo.image);
        painter->restore();

        // The tile, as one layer at opacity rise.
        if (rise >= 1) {
            // At full rise there is nothing to fade, so the tile goes straight to the painter and
            // the layer is saved.
            painter->save();
            painter->translate(centre);
            painter->scale(s, s);
            drawTile(painter, rise, pixelsPerUnit);
            painter->restore();
        } else {
            // The tile's parts overlap, and fading them one by one would let the lower ones show
            // through. They are painted together at their own opacities, and the result is faded
            // once.
            QImage layer(QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr))),
                         QImage::Format_ARGB32_Premultiplied);
            layer.setDevicePixelRatio(dpr);
            layer.fill(Qt::transparent);
            {
                QPainter layerPainter(&layer);
                layerPainter.setRenderHint(QPainter::Antialiasing);
                layerPainter.setRenderHint(QPainter::SmoothPixmapTransform);
                layerPainter.translate(centre);
                layerPainter.scale(s, s);
                drawTile(&layerPainter, rise, pixelsPerUnit);
            }
            painter->save();
            painter->setOpacity(rise);
            painter->drawImage(QPointF(0, 0), layer);
            painter->restore();
        }
    }

    // Serves only as a gate: the strength and shape of the symbol come from appear, or from p for
    // the bars.
    if (P::symbolOpacity(p) <= 0) return;
    const double appear = P::appear(p);
    painter->save();
    painter->translate(centre);
    painter->scale(s, s);
    // The symbol has the settled tilt from its first frame, whatever the rise of the tile.
    painter->rotate(degrees(P::kSettledRotation));
    switch (P::symbolFor(status)) {
    case P::Symbol::check: {
        QPen pen(QBrush(symbolGradient(kCheckFrame, palette)), kCheckWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter->strokePath(V5CheckStroke{appear}.path(kCheckFrame), pen);
        break;
    }
    case P::Symbol::bars: {
        const double rowWidth = 3 * P::kBarWidth + 2 * P::kBarSpacing;
        for (int bar = 0; bar < 3; ++bar) {
            const double barHeight = P::barHeight(bar, p);
            // The row is centred on x = 0 and the bars share a bottom at kBarFrameHeight / 2, so a
            // growing bar extends upwards.
            const QRectF frame(-rowWidth / 2 + bar * (P::kBarWidth + P::kBarSpacing),
                               P::kBarFrameHeight / 2 - barHeight, P::kBarWidth, barHeight);
            // The capsule flag overrides the radius of 0, and a bar without height gives an empty
            // path.
            painter->fillPath(V5ShapePath::roundedRect(frame, 0, true, true), symbolGradient(frame, palette));
        }
        break;
    }
    case P::Symbol::icon: {
        painter->setOpacity(appear);
        painter->scale(P::iconScale(appear), P::iconScale(appear));
        // The glyph is 96 * 0.86 = 82.56 pixels in design units, centred in a box of 104.
        painter->setFont(
            v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), kIconGlyph * kIconGlyphRatio, QFont::Medium));
        painter->setPen(V5PlatePalette::color(palette.bright));
        painter->drawText(QRectF(-kIconBox / 2, -kIconBox / 2, kIconBox, kIconBox), Qt::AlignCenter,
                          glyphText(icon(status)));
        break;
    }
    }
    painter->restore();
}

// The tile in design units, the painter at the centre and scaled to fit.
void V5StatePlate::drawTile(QPainter* painter, double rise, double pixelsPerUnit)
{
    const V5PlatePalette palette = V5PlatePalette::forStatus(statusOf(m_status), m_isDark);
    const P::Opacities opacity = P::opacities(m_isDark);
    const QPainterPath face = P::facePath();
    const QPainterPath well = P::insetPath();
    // Set before anything is drawn, so the shadows and relief copies turn and scale with the face,
    // and their offsets run down the tile's own axis.
    painter->rotate(degrees(P::tileRotation(rise)));
    painter->scale(P::tileScale(rise), P::tileScale(rise));

    // Drop shadow: the footprint moved down, and its blurred shadow as far again below it.
    const Blurred& shadow = blurred(BlurKind::dropShadow, face, kDropShadowBlur,
                                    V5PlatePalette::color(palette.shadow, opacity.dropShadowFilter), pixelsPerUnit);
    // The shadow lies 2 * 18 = 36 below the face; the unblurred footprint, 18 below, is painted
    // over it.
    painter->drawImage(shadow.origin + QPointF(0, 2 * kDropShadowDrop), shadow.image);
    painter->fillPath(face.translated(0, kDropShadowDrop),
                      V5PlatePalette::color(palette.shadow, opacity.dropShadowFill));

    // Relief, farthest copy first.
    for (int copy = P::kReliefCopies; copy >= 1; --copy)
        painter->fillPath(
            face.translated(0, P::reliefOffset(copy)),
            V5PlatePalette::color(P::reliefIsShoulder(copy) ? palette.shoulder : palette.deep, P::reliefOpacity(copy)));

    QLinearGradient faceGradient(-112, -116, 112, 122);
    faceGradient.setColorAt(0, V5PlatePalette::color(palette.bright));
    faceGradient.setColorAt(0.13, V5PlatePalette::color(palette.edge));
    faceGradient.setColorAt(0.52, V5PlatePalette::color(palette.body));
    faceGradient.setColorAt(1, V5PlatePalette::color(palette.deep));
    painter->fillPath(face, faceGradient);
    painter->strokePath(face, QPen(QColor::fromRgbF(1, 1, 1, float(opacity.rim)), 1.25));

    // Sheen, the same whatever the palette.
    painter->save();
    // The square filled below is larger than the face, and the clip trims it to the outline.
    // Intersecting keeps a clip the painter already has, and restore lifts this one before the
    // well is drawn.
    painter->setClipPath(face, Qt::IntersectClip);
    QLinearGradient sheen(-105, -118, 46, 58);
    sheen.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.31f));
    sheen.setColorAt(0.42, QColor::fromRgbF(1, 1, 1, 0.055f));
    sheen.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->fillRect(QRectF(-120, -120, 240, 240), sheen);
    painter->restore();

    // Well: its shadow and dark floor, the gradient, the rim.
    const Blurred& wellShadow =
        blurred(BlurKind::wellShadow, well, kWellShadowBlur, QColor::fromRgbF(0, 0, 0, 0.36f), pixelsPerUnit);
    painter->drawImage(wellShadow.origin + QPointF(0, kWellShadowDrop), wellShadow.image);
    // The gradient painted next is translucent at both ends, so this fill deepens it.
    painter->fillPath(well, QColor::fromRgbF(0, 0, 0, 0.42f));
    QLinearGradient floor(-70, -70, 74, 76);
    floor.setColorAt(0, QColor::fromRgbF(0.027f, 0.047f, 0.039f, 0.76f));
    floor.setColorAt(1, QColor::fromRgbF(0.016f, 0.027f, 0.024f, 0.94f));
    painter->fillPath(well, floor);
    painter->strokePath(well, QPen(V5PlatePalette::color(palette.edge, 0.82), 2));

    // Follows the overall progress and not rise, so the echo keeps its own timing while it
    // inherits the tile's tilt and scale.
    const double e = P::echo(m_progress);
    if (P::isEchoDrawn(e)) {
        painter->save();
        // setOpacity replaces the current value, so the painter's own opacity is multiplied in.
        painter->setOpacity(painter->opacity() * P::echoOpacity(e));
        painter->scale(P::echoScale(e), P::echoScale(e));
        painter->strokePath(face, QPen(V5PlatePalette::color(palette.edge), 2));
        painter->restore();
    }
}

#include "moc_V5StatePlate.cpp"
