/*
 * Connects the icon views to the resolver and paints what it finds. A look supplies sizes, colours
 * and the placeholder letter; a lookup turns a source into a picture file; the picture item
 * decodes that file and draws it. Both the lookup and the decoding can finish late, so each
 * compares its answer with what is current, by key in one and by request number in the other,
 * before accepting it.
 */
#include "AppIconViews.h"

#include "AppIconResolver.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"
#include "Design/V5/Components/V5ShapePath.h"
#include "Icons/IconImages.h"
#include "Icons/WorkspaceIcons.h"
#include "Lumeno.h"
#include "LumenoFonts.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

AppIconLook AppIconLooks::v5(const V5AppIconSource& source, double size, bool isDark)
{
    // Radius and letter grow with the square: a size of 50 gives a radius of 13 and a letter size
    // of 20.
    return {.radius = V5AppIconRules::kRadiusRatio * size,
            .fits = true,
            .fill = V5Tokens::sunken.resolved(isDark),
            .letter = V5AppIconRules::letter(source.source),
            .letterFont = v5FontAtPixels(QString::fromLatin1(V5Type::kTextFamily), V5AppIconRules::kLetterRatio * size,
                                         QFont::DemiBold),
            .letterColor = V5Tokens::ink2.resolved(isDark),
            .edge = V5Tokens::stroke.resolved(isDark)};
}

AppIconLook AppIconLooks::lumeno(const QString& name, double size, bool isDark)
{
    return {.radius = LumenoAppIconRules::cornerRadius(size),
            .fits = false,
            .fill = Lumeno::sunken.resolved(isDark),
            .letter = LumenoAppIconRules::letter(name),
            .letterFont =
                LumenoFonts::font(Lumeno::bricolagePostScript(QFont::Bold), LumenoAppIconRules::kLetterRatio * size),
            .letterColor = Lumeno::inkSoft.resolved(isDark),
            .edge = Lumeno::hairline.resolved(isDark)};
}

AppIconLook AppIconLooks::lumenoAtPath(double size, double cornerRadius, bool isDark)
{
    // NaN stands for "no radius given", which selects the default share of the size: 13 for a size
    // of 50. The letter is left empty, so a missing picture shows the fill alone.
    return {.radius = LumenoAppIconRules::cornerRadius(
                size, std::isnan(cornerRadius) ? std::nullopt : std::optional<double>(cornerRadius)),
            .fits = false,
            .fill = Lumeno::sunken.resolved(isDark),
            .edge = Lumeno::hairline.resolved(isDark)};
}

void AppIconLookup::setSource(const V5AppIconSource& source)
{
    if (source == m_source) return;
    // The key leaves out a path's display name, so changing only that name announces a new source,
    // for the letter, without another lookup.
    const bool keyChanged = source.key() != m_source.key();
    m_source = source;
    emit sourceChanged();
    if (keyChanged && m_complete) lookUp();
}

void AppIconLookup::componentComplete()
{
    // Sources set while the QML object was being built were only stored; this starts one lookup
    // for the last of them.
    m_complete = true;
    lookUp();
}

void AppIconLookup::lookUp()
{
    ++m_lookups;
    const QString key = m_source.key();
    // The key is captured by value because a name's answer may come after the source has changed.
    // Two keys can lead to the same file, in which case no change is announced.
    auto answer = [this, key](const AppIconResolver::Icon& icon) {
        if (key != m_source.key()) return;  // a later key owns the picture now
        if (icon == m_picture) return;
        m_picture = icon;
        emit pictureChanged();
    };
    // A path is answered within this call. A name may be answered later, and passing this as
    // context keeps the callback from running on a destroyed lookup.
    if (m_source.isPath())
        answer(AppIconResolver::icon(m_source.text()));
    else
        AppIconResolver::resolve(m_source.text(), this, answer);
}

AppIconPicture::AppIconPicture(QQuickItem* parent) : PaintedImageItem(parent)
{
    setAntialiasing(true);
    // The look setters only emit lookChanged; this connection is what repaints the item for them.
    connect(this, &AppIconPicture::lookChanged, this, [this] { update(); });
}

void AppIconPicture::setFile(const QString& file)
{
    if (file == m_file) return;
    m_file = file;
    emit fileChanged();
    // Raised before the empty check, so clearing the file also cancels a decode under way: request
    // 1 finishing after the clear has made this 2 is ignored.
    const int request = ++m_request;
    if (file.isEmpty()) {
        // An edge needs a pale picture, so losing the image is the only change to report here.
        const bool had = hasImage();
        m_image = {};
        m_isPale = false;
        if (had) emit hasImageChanged();
        update();
        return;
    }
    // Decoded at the theme's picture size; drawing scales it to the square.
    const QSize size(WorkspaceIcons::kPictureSize, WorkspaceIcons::kPictureSize);
    IconImages::readAsync(file.toStdString(), size, this, [this, request](QImage image) {
        if (request != m_request) return;
        // Both states are taken before the image is replaced, because one signal serves hasImage
        // and drawsEdge: swapping a dark picture for a pale one must emit it too.
        const bool had = hasImage(), hadEdge = drawsEdge();
        m_image = std::move(image);
        // Measured once per decoded picture, since it visits each pixel; paint() only reads the
        // result.
        m_isPale = AppIconEdge::isPale(m_image);
        if (had != hasImage() || hadEdge != drawsEdge()) emit hasImageChanged();
        update();
    });
}

void AppIconPicture::setFits(bool fits)
{
    if (fits == m_fits) return;
    m_fits = fits;
    emit lookChanged();
}

void AppIconPicture::setRadius(double radius)
{
    if (radius == m_radius) return;
    m_radius = radius;
    emit lookChanged();
}

void AppIconPicture::setEdge(const QColor& edge)
{
    if (edge == m_edge) return;
    // Going between a transparent and a visible edge flips drawsEdge while a pale picture is
    // shown, so the old value is kept for comparison.
    const bool had = drawsEdge();
    m_edge = edge;
    emit lookChanged();
    if (had != drawsEdge()) emit hasImageChanged();
}

void AppIconPicture::setFill(const QColor& fill)
{
    if (fill == m_fill) return;
    m_fill = fill;
    emit lookChanged();
}

QRectF AppIconPicture::fittedRect(QSizeF picture, const QRectF& target)
{
    if (picture.isEmpty() || target.isEmpty()) return {};
    // A 200 x 100 picture in a 50 x 50 target becomes 50 x 25 and starts 12.5 below the top.
    const QSizeF size = picture.scaled(target.size(), Qt::KeepAspectRatio);
    return {target.center().x() - size.width() / 2, target.center().y() - size.height() / 2, size.width(),
            size.height()};
}

void AppIconPicture::paint(QPainter* painter)
{
    const QRectF bounds(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip rounds the corners of the fill and the picture alike.
    painter->setClipPath(V5ShapePath::continuousRect(bounds, m_radius));
    if (m_image.isNull()) {
        painter->fillRect(bounds, m_fill);
        return;
    }
    painter->drawImage(m_fits ? fittedRect(m_image.size(), bounds) : bounds, m_image);
    if (!drawsEdge()) return;
    // A hairline just inside the tile's outline, so a white picture keeps its shape on a white card.
    painter->setClipping(false);
    // A pen of width 1 reaches 0.5 to either side of its path, so the outline is inset by 0.5 to
    // stay within the item. The radius shrinks equally, 13 to 12.5, and never drops below zero.
    painter->setPen(QPen(m_edge, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(
        V5ShapePath::continuousRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), std::max(0.0, m_radius - 0.5)));
}

#include "moc_AppIconViews.cpp"
