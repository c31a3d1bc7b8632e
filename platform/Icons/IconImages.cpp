#include "IconImages.h"

#include "Files/FileContents.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

namespace IconImages {

namespace {
// An icon is a few KiB; a photo given as one a few MiB. A desktop entry may name any file as its icon.
constexpr std::size_t kMaxIconBytes = 32 << 20;

// An SVG that sets text: Qt's renderer sizes that text wrongly under the transforms icon editors write (a console
// warning per glyph run, "Pixel size <= 0") and draws nothing useful, as the terminal icons of some desktops show.
bool setsText(const std::filesystem::path& file, const QByteArray& bytes)
{
    return file.extension() == ".svg" && bytes.contains("<text");
}

// A picture of which no pixel shows.
bool isBlank(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(line[x]) != 0) return false;
    }
    return true;
}
}  // namespace

QImage read(const std::filesystem::path& file, QSize size)
{
    // Read through the bounded reader: a FIFO or a device named as the icon never holds a pool thread.
    const std::optional<std::string> read = smallFileBytes(file, kMaxIconBytes);
    if (!read) return {};
    QByteArray bytes = QByteArray::fromStdString(*read);
    if (setsText(file, bytes)) return {};
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    // The extension is the hint a reader by name would take; the contents decide when it does not fit.
    std::string extension = file.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    QImageReader reader(&buffer, QByteArray::fromStdString(extension).toLower());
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
    // Nothing drawn is no picture: the view shows its placeholder instead of a blank square.
    if (image.isNull() || isBlank(image)) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
