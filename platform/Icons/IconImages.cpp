#include "IconImages.h"

#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <climits>

namespace IconImages {

QImage read(const std::filesystem::path& file, QSize size)
{
    QImageReader reader(QString::fromStdString(file.string()));
    reader.setAutoTransform(true);
    if (size.width() > 0 || size.height() > 0) {
        // A missing side (0 or less) follows from the other one.
        const QSize bound(size.width() > 0 ? size.width() : INT_MAX, size.height() > 0 ? size.height() : INT_MAX);
        const QSize natural = reader.size();
        if (natural.isValid() && !natural.isEmpty())
            reader.setScaledSize(natural.scaled(bound, Qt::KeepAspectRatio));
        else
            reader.setScaledSize(
                QSize(std::min(bound.width(), bound.height()), std::min(bound.width(), bound.height())));
    }
    QImage image = reader.read();
    return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void readAsync(const std::filesystem::path& file, QSize size, QObject* context, std::function<void(QImage)> done)
{
    if (!context) return;
    // The answer goes through a relay of our own: `context` may be deleted on its thread at any moment, so the
    // worker never looks at it (a check there would race with the deletion) nor posts to it. The relay lives until
    // the answer has run on its thread, which then lets it go; an answer dropped at exit leaves it behind.
    auto* relay = new QObject;
    if (relay->thread() != context->thread()) relay->moveToThread(context->thread());
    QPointer<QObject> receiver(context);
    QThreadPool::globalInstance()->start([file, size, receiver, relay, done = std::move(done)]() mutable {
        QImage image = read(file, size);
        QMetaObject::invokeMethod(
            relay,
            [receiver, relay, done = std::move(done), image = std::move(image)] {
                relay->deleteLater();
                if (receiver) done(image);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace IconImages
