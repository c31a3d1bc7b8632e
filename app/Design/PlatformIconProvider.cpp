/*
 * Each request becomes a Response that runs once on the global thread pool, stores its image, then
 * emits finished() so that the engine collects the texture or the error text.
 */
#include "PlatformIconProvider.h"

#include "Icons/IconImages.h"
#include "Icons/IconTheme.h"
#include "Icons/WorkspaceIcons.h"

#include <QRunnable>
#include <QThreadPool>
#include <QUrl>

namespace {
class Response : public QQuickImageResponse, public QRunnable {
public:
    // The engine still reads the response after run() returns, so the pool must not delete it.
    Response(QString id, QSize size) : m_id(std::move(id)), m_size(size) { setAutoDelete(false); }
    QQuickTextureFactory* textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override
    {
        return m_image.isNull() ? QStringLiteral("no icon for %1").arg(m_id) : QString();
    }
    void run() override
    {
        // "file/home/a%20b" splits into the kind "file" and, the slash kept, the path "/home/a b".
        const QString kind = m_id.section(u'/', 0, 0);
        const std::string path = QUrl::fromPercentEncoding(m_id.mid(kind.size()).toUtf8()).toStdString();
        const QSize size = m_size.width() > 0 || m_size.height() > 0
                               ? m_size
                               : QSize(WorkspaceIcons::kPictureSize, WorkspaceIcons::kPictureSize);
        std::optional<std::filesystem::path> file;
        if (kind == QLatin1String("file"))
            file = WorkspaceIcons::forPath(path, IconTheme::pinned());
        else if (kind == QLatin1String("picture"))
            file = path;
        if (file) m_image = IconImages::read(*file, size);
        // Emitted last, once m_image is final, and on failure too; otherwise the request would
        // never end.
        emit finished();
    }

private:
    QString m_id;
    QSize m_size;
    QImage m_image;
};
}  // namespace

QQuickImageResponse* PlatformIconProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    auto* response = new Response(id, requestedSize);
    QThreadPool::globalInstance()->start(response);
    return response;
}
