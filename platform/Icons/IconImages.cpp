#include "IconImages.h"

#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <climits>
#include <memory>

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
    // The answer goes through a relay of our own that outlives the read: `context` may be deleted on its thread
    // at any moment, so the worker never looks at it (a check there would race with the deletion) and never posts
    // to it. The relay is deleted on its thread once the last copy lets go.
    std::shared_ptr<QObject> relay(new QObject, [](QObject* object) { object->deleteLater(); });
    if (relay->thread() != context->thread()) relay->moveToThread(context->thread());
    QPointer<QObject> receiver(context);
    QThreadPool::globalInstance()->start([file, size, receiver, relay, done = std::move(done)]() mutable {
        QImage image = read(file, size);
        QObject* target = relay.get();
        QMetaObject::invokeMethod(
            target,
            [receiver, relay = std::move(relay), done = std::move(done), image = std::move(image)] {
                if (receiver) done(image);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace IconImages
