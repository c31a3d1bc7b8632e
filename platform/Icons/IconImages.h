#pragma once
// Decodes icon pictures off the main thread. With no size asked a picture keeps its own size; otherwise it is
// scaled to fit the size keeping its aspect ratio (a side of 0 follows from the other).

#include <QImage>
#include <QObject>
#include <QSize>

#include <filesystem>
#include <functional>

namespace IconImages {
// Blocking; a null image when the file is missing or unreadable, when it draws no visible pixel, and for an SVG that
// sets text (which Qt's renderer cannot draw). Any thread.
QImage read(const std::filesystem::path& file, QSize size = {});
// Reads on the global thread pool and calls `done` on `context`'s thread; not called when `context` is gone.
void readAsync(const std::filesystem::path& file, QSize size, QObject* context, std::function<void(QImage)> done);
}  // namespace IconImages
