/*
 * Finds mascot GIFs by name, plays one for a limited number of loops and paints it centred, with
 * optional rounded corners and a glow. Changes of name, size, animation or visibility go through
 * one update step, which loads a file when the name is new, then sets playback and scale. The
 * movie's frame signal drives the repaints and ends the playback once the loops are counted. The
 * resource folder and the read counter are shared by all views.
 */
#include "MascotViews.h"

#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "Lumeno.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace MascotResources {
namespace {
QString& folder()
{
    static QString path;
    return path;
}
int& reads()
{
    static int count = 0;
    return count;
}
}  // namespace

QString file(const QString& name)
{
    return (folder().isEmpty() ? QStringLiteral(":/mascot") : folder()) + u'/' + name + QStringLiteral(".gif");
}

// An empty name is refused before the lookup, which would otherwise ask for a file called just
// ".gif".
bool exists(const QString& name) { return !name.isEmpty() && QFile::exists(file(name)); }

QString thinkingName(bool isDark)
{
    return isDark ? QStringLiteral("orvanel-animated-dark-128") : QStringLiteral("orvanel-animated-light-128");
}

int filesRead() { return reads(); }

namespace Testing {
// Affects later lookups only: a view that has handled its name does not look again until the name
// changes.
void setFolder(const QString& path) { folder() = path; }
}  // namespace Testing

// Counted where the views open a file.
void noteRead() { ++reads(); }
}  // namespace MascotResources

GIFImageView::GIFImageView(QQuickItem* parent) : PaintedImageItem(parent) {}

GIFImageView::~GIFImageView() = default;

void GIFImageView::setName(const QString& name)
{
    if (name == m_name) return;
    m_name = name;
    emit nameChanged();
    update_();
}

void GIFImageView::setSize(double size)
{
    if (size == m_size) return;
    m_size = size;
    emit sizeChanged();
    update_();
}

void GIFImageView::setAnimates(bool animates)
{
    if (animates == m_animates) return;
    m_animates = animates;
    // The rest flag has to fall before update_, since applyAnimation leaves a rested picture
    // paused. Switching off pauses on the current frame, and the new count starts from there.
    if (animates) {
        m_loops.restart();
        m_rests = false;
    }
    emit animatesChanged();
    update_();
}

void GIFImageView::setSeen(bool seen)
{
    if (seen == m_seen) return;
    m_seen = seen;
    if (seen) {
        m_loops.restart();
        m_rests = false;
    }
    emit seenChanged();
    update_();
}

void GIFImageView::componentComplete()
{
    PaintedImageItem::componentComplete();
    m_complete = true;
    update_();
}

void GIFImageView::update_()
{
    if (!m_complete) return;  // QML sets the fields one by one before the view exists
    // The name is recorded even when loading fails, so a missing file is not tried again at each
    // update. Only the latest name is kept: going from one to another and back reads the first
    // file again.
    if (!m_loadedName || *m_loadedName != m_name) {
        loadGIF();
        m_loadedName = m_name;
    }
    applyAnimation();
    applySize();
    update();
}

// The movie is built aside and replaces the current one only once its first frame has decoded, so
// a failed read keeps the old picture. The read is counted before decoding and thus includes files
// that turn out invalid.
void GIFImageView::loadGIF()
{
    if (!MascotResources::exists(m_name)) return;
    MascotResources::noteRead();
    auto movie = std::make_unique<QMovie>(MascotResources::file(m_name));
    if (!movie->isValid() || !movie->jumpToFrame(0)) return;
    movie->setCacheMode(QMovie::CacheAll);
    // Connected after the jump to frame 0, so that first showing is not counted as a finished
    // loop. The lambda uses m_movie, which is set by the time applyAnimation starts the movie.
    connect(movie.get(), &QMovie::frameChanged, this, [this](int frame) {
        if (m_loops.restsAt(frame)) {
            m_rests = true;
            m_movie->setPaused(true);
        }
        update();
    });
    m_loops.restart();
    m_rests = false;
    m_movie = std::move(movie);
    emit imageChanged();
}

// A paused movie resumes at the frame it stopped on. Without the check of m_rests, a mere change
// of size would set a rested picture playing again.
void GIFImageView::applyAnimation()
{
    if (!m_movie) return;
    if (m_animates && m_seen && !m_rests) {
        if (m_movie->state() == QMovie::NotRunning)
            m_movie->start();
        else
            m_movie->setPaused(false);
    } else if (m_movie->state() == QMovie::Running) {
        m_movie->setPaused(true);
    }
}

void GIFImageView::applySize()
{
    if (!m_movie || m_size <= 0) return;
    const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Scaled in device pixels to stay sharp: a size of 44 at a ratio of 1.5 gives 66. Without a
    // window the ratio counts as 1.
    const int side = qRound(m_size * scale);
    m_movie->setScaledSize(QSize(side, side));
}

void GIFImageView::paint(QPainter* painter)
{
    if (!m_movie) return;
    const QImage frame = m_movie->currentImage();
    if (frame.isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF shown = QSizeF(frame.size()).scaled(QSizeF(m_size, m_size), Qt::KeepAspectRatio);
    const QRectF target((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(), shown.height());
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(target, m_cornerRadius, m_cornerRadius);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(clip);
    }
    if (m_glowColor.alpha() > 0 && m_glowRadius > 0) {
        // Frame pixels per item unit, as the blur works on the frame's pixels. A 64-pixel frame
        // shown 32 wide gives 2; a glow radius of 4 then blurs over 8 pixels with a margin of 16,
        // and the target grows by 8 units a side to keep glow and picture aligned.
        const double scale = double(frame.width()) / shown.width();
        const int margin = int(std::ceil(m_glowRadius * 2 * scale));
        if (m_glowFrame != m_movie->currentFrameNumber() || m_glow.isNull()) {
            m_glow = glowOf(frame, m_glowColor, m_glowRadius * scale, margin);
            m_glowFrame = m_movie->currentFrameNumber();
        }
        painter->drawImage(target.adjusted(-margin / scale, -margin / scale, margin / scale, margin / scale), m_glow);
    }
    painter->drawImage(target, frame);
}

void GIFImageView::setGlowColor(const QColor& colour)
{
    if (colour == m_glowColor) return;
    m_glowColor = colour;
    // The cached glow is dropped because the frame number alone would not reveal the new colour.
    m_glow = {};
    emit glowChanged();
    update();
}

void GIFImageView::setGlowRadius(double radius)
{
    if (radius == m_glowRadius) return;
    m_glowRadius = radius;
    m_glow = {};
    emit glowChanged();
    update();
}

// Copies the picture's alpha into a padded plane, blurs that and tints the result; the picture's
// own colours play no part.
QImage GIFImageView::glowOf(const QImage& picture, const QColor& colour, double radius, int margin)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = source.width() + 2 * margin, h = source.height() + 2 * margin;
    std::vector<float> alpha(std::size_t(w) * std::size_t(h), 0.f), scratch(alpha.size());
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            alpha[std::size_t(y + margin) * std::size_t(w) + std::size_t(x + margin)] = float(qAlpha(line[x])) / 255.f;
    }
    // Three box passes each way come close to a Gaussian whose spread is about half the radius.
    const int r = std::max(1, int(std::lround(radius / 2)));
    // Keeps a running sum, so the cost per pixel does not grow with r. Pixels beyond the edge
    // count as 0 but the divisor stays 2r + 1: with r = 1, the row 0, 1, 0 becomes a third in each
    // place. The two buffers must differ, because values behind the current position are still
    // read to be subtracted.
    const auto pass = [&](std::vector<float>& from, std::vector<float>& to, bool horizontal) {
        const int length = horizontal ? w : h, lines = horizontal ? h : w;
        const auto at = [&](int line, int i) -> std::size_t {
            return horizontal ? std::size_t(line) * std::size_t(w) + std::size_t(i)
                              : std::size_t(i) * std::size_t(w) + std::size_t(line);
        };
        for (int line = 0; line < lines; ++line) {
            float sum = 0;
            for (int i = -r; i <= r; ++i)
                if (i >= 0 && i < length) sum += from[at(line, i)];
            for (int i = 0; i < length; ++i) {
                to[at(line, i)] = sum / float(2 * r + 1);
                const int out = i - r, in = i + r + 1;
                if (out >= 0) sum -= from[at(line, out)];
                if (in < length) sum += from[at(line, in)];
            }
        }
    };
    // Each round ends back in alpha, which is read below. The blur reaches 3r pixels: a radius of
    // 8 gives r = 4 and a reach of 12, and a smaller margin would cut it off.
    for (int round = 0; round < 3; ++round) {
        pass(alpha, scratch, true);
        pass(scratch, alpha, false);
    }
    QImage glow(w, h, QImage::Format_ARGB32_Premultiplied);
    const float strength = float(colour.alphaF());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(glow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = std::clamp(
                int(std::lround(alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)] * strength * 255)), 0, 255);
            // The image format is premultiplied, so the tint has to be scaled by its alpha before
            // it is stored.
            line[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), a));
        }
    }
    return glow;
}

void GIFImageView::setCornerRadius(double radius)
{
    if (radius == m_cornerRadius) return;
    m_cornerRadius = radius;
    emit cornerRadiusChanged();
    update();
}

// This fromRgb overload ignores alpha bits, so the caption colour is opaque.
QColor MascotLooks::captionColor() { return QColor::fromRgb(OrvanelColors::vCMuted); }

QFont MascotLooks::captionFont() { return v5FontAtPixels(QString::fromLatin1(V5Type::kTextFamily), 11, QFont::Medium); }

#include "moc_MascotViews.cpp"
