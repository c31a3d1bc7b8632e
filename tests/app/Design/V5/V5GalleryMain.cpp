// Shows the design gallery; with a folder argument, writes v5-gallery-light.png and v5-gallery-dark.png there
// and exits (non-zero on a QML warning or a failed write). Runs headless with QT_QPA_PLATFORM=offscreen.

#include "Design/AppIconViews.h"
#include "Design/FileThumbnailResolver.h"
#include "Design/V5/V5MotionValues.h"
#include "Design/V5/V5Type.h"
#include "QmlHarness.h"
#include "V5GalleryContent.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QmlHarness qml;
    V5Type::installFaces();
    // Pictures show every component where its animations end.
    if (argc >= 2) V5MotionValues::instance()->setReduce(true);
    const auto gallery = qml.create(QString::fromLatin1(V5GalleryContent::kUrl), V5GalleryContent::properties());
    if (!gallery) {
        std::fprintf(stderr, "%s\n", qPrintable(qml.errors()));
        return 1;
    }
    if (argc < 2) return application.exec();

    // Application icons and file thumbnails arrive after their lookups and decoding, off the main thread: give them a
    // moment.
    QElapsedTimer waited;
    waited.start();
    const auto pending = [&] {
        for (const AppIconPicture* picture : gallery->findChildren<AppIconPicture*>())
            if (!picture->file().isEmpty() && !picture->hasImage()) return true;
        if (!FileThumbnailResolver::inFlight().isEmpty()) return true;
        return waited.elapsed() < 500;
    };
    while (pending() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    const std::filesystem::path folder(argv[1]);
    const QImage image = qml.render(gallery.get());
    const bool written = QmlHarness::writePng(V5GalleryContent::lightHalf(image), folder / "v5-gallery-light.png") &&
                         QmlHarness::writePng(V5GalleryContent::darkHalf(image), folder / "v5-gallery-dark.png");
    if (!qml.warnings().isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(qml.errors()));
    return written && qml.warnings().isEmpty() ? 0 : 1;
}
