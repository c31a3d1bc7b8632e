#include "MascotViews.h"

#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "Lumeno.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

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

bool exists(const QString& name) { return !name.isEmpty() && QFile::exists(file(name)); }

QString thinkingName(bool isDark)
{
    return isDark ? QStringLiteral("orvanel-animated-dark-128") : QStringLiteral("orvanel-animated-light-128");
}

int filesRead() { return reads(); }

namespace Testing {
void setFolder(const QString& path) { folder() = path; }
}  // namespace Testing

// Counted where the views open a file.
void noteRead() { ++reads(); }
}  // namespace MascotResources

GIFImageView::GIFImageView(QQuickItem* parent) : QQuickPaintedItem(parent) {}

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
    QQuickPaintedItem::componentComplete();
    m_complete = true;
    update_();
}

void GIFImageView::update_()
{
    if (!m_complete) return;  // QML sets the fields one by one before the view exists
    if (!m_loadedName || *m_loadedName != m_name) {
        loadGIF();
        m_loadedName = m_name;
    }
    applyAnimation();
    applySize();
    update();
}

void GIFImageView::loadGIF()
{
    if (!MascotResources::exists(m_name)) return;
    MascotResources::noteRead();
    auto movie = std::make_unique<QMovie>(MascotResources::file(m_name));
    if (!movie->isValid() || !movie->jumpToFrame(0)) return;
    movie->setCacheMode(QMovie::CacheAll);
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
    painter->drawImage(target, frame);
}

void GIFImageView::setCornerRadius(double radius)
{
    if (radius == m_cornerRadius) return;
    m_cornerRadius = radius;
    emit cornerRadiusChanged();
    update();
}

QColor MascotLooks::captionColor() { return QColor::fromRgb(OrvanelColors::vCMuted); }

QFont MascotLooks::captionFont() { return v5FontAtPixels(QString::fromLatin1(V5Type::kTextFamily), 11, QFont::Medium); }

#include "moc_MascotViews.cpp"
