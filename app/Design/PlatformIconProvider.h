#pragma once
// Serves the pinned icon theme to QML Image items, decoded off the main thread:
//   image://platformicon/file<path>      the icon the desktop shows for the file or folder at <path>
//   image://platformicon/picture<file>   a picture file, as AppIconResolver answers
// Paths are absolute (so they start with the "/" after the kind) and percent-encoded. A path without an icon gives an
// empty image (the Image's status is Error).

#include <QQuickAsyncImageProvider>

class PlatformIconProvider : public QQuickAsyncImageProvider {
public:
    static constexpr const char* kName = "platformicon";
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};
