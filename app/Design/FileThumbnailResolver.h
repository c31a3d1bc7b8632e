#pragma once
// The process-wide thumbnails of files: one picture per path and whole side, generated once and kept for the rest
// of the run (the cache is never cleared). Main thread only; generation runs on a worker and its answer comes back
// to the main thread. A failed generation leaves no entry, so a later request tries again.

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace FileThumbnailResolver {
// "<side without its fraction>|<path>": 64.9 and 64.2 share one key.
QString key(const QString& path, double side);

const QHash<QString, QImage>& cache();
const QSet<QString>& inFlight();
std::optional<QImage> cached(const QString& path, double side);

// The waiting side of a request: cancelling it drops the answer, which then changes nothing in the cache.
struct Task {
    bool cancelled = false;
};

// Steps of a request. `done` runs on the main thread once the cache holds what the request made of the key: at once
// when the request returns early (cached, already running, nothing at the path), else when the answer comes, unless
// `task` was cancelled meanwhile.
void request(const QString& path, double side, std::shared_ptr<Task> task, std::function<void()> done);

// The scale of the main screen, 2 when there is none.
double screenScale();

struct Environment {
    std::function<bool(const QString& path)> exists;
    // Runs on a worker thread: a picture fitting pixels × pixels, or nothing.
    std::function<std::optional<QImage>(const QString& path, int pixels)> generate;
    // Hands a generation to a worker.
    std::function<void(std::function<void()> work)> start;
    std::function<double()> scale;
};
Environment systemEnvironment();

namespace Testing {
// Empties the cache and the running set and uses `environment` from now on; answers of earlier requests are dropped.
void reset(Environment environment);
int generationsStarted();
}  // namespace Testing
}  // namespace FileThumbnailResolver
