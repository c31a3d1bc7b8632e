#include "FileThumbnailResolver.h"

#include "Commands/ProcessCommandRunner.h"
#include "FileThumbnailGenerators.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <limits>
#include <mutex>

namespace FileThumbnailResolver {
namespace {

struct State {
    QHash<QString, QImage> cache;
    QSet<QString> inFlight;
    Environment environment = systemEnvironment();
    int generation = 0;  // bumped by a reset: answers of an older generation are dropped
    int started = 0;
};

State& state()
{
    static State s;
    return s;
}

// Answers reach the main thread through the application, posted under this lock. The application's end closes it
// before anything of the application goes, so a worker never posts to one being destroyed, and an answer still
// queued then is freed with the application's events instead of being left behind.
struct Mailbox {
    std::mutex mutex;
    QCoreApplication* application = nullptr;
};

Mailbox& mailbox()
{
    static Mailbox m;
    return m;
}

void closeMailbox()
{
    const std::lock_guard lock(mailbox().mutex);
    mailbox().application = nullptr;
}

// On the main thread, before a worker may answer.
void openMailbox()
{
    QCoreApplication* application = QCoreApplication::instance();
    const std::lock_guard lock(mailbox().mutex);
    if (!application || mailbox().application == application) return;
    mailbox().application = application;
    qAddPostRoutine(closeMailbox);
}

template <class Answer> void post(Answer answer)
{
    const std::lock_guard lock(mailbox().mutex);
    if (mailbox().application)
        QMetaObject::invokeMethod(mailbox().application, std::move(answer), Qt::QueuedConnection);
}

}  // namespace

QString key(const QString& path, double side)
{
    // Out of range or not finite: clamped, so a bad side cannot make an undefined conversion.
    double whole = std::isfinite(side) ? std::trunc(side) : 0;
    whole = std::clamp(whole, -9.2e18, 9.2e18);
    return QString::number(static_cast<qint64>(whole)) + '|' + path;
}

const QHash<QString, QImage>& cache() { return state().cache; }

const QSet<QString>& inFlight() { return state().inFlight; }

std::optional<QImage> cached(const QString& path, double side)
{
    const auto it = state().cache.constFind(key(path, side));
    if (it == state().cache.constEnd()) return std::nullopt;
    return *it;
}

double screenScale()
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->devicePixelRatio() : 2.0;
}

void request(const QString& path, double side, std::shared_ptr<Task> task, std::function<void()> done)
{
    State& s = state();
    const QString k = key(path, side);
    if (s.cache.contains(k) || s.inFlight.contains(k) || !s.environment.exists(path)) {
        if (done) done();
        return;
    }
    s.inFlight.insert(k);
    ++s.started;
    const int pixels = static_cast<int>(std::clamp(std::ceil(side * s.environment.scale()), 1.0, 4096.0));
    const int generation = s.generation;
    // Everything the answer needs is held by value; the asker is reached only through `done`, which its cancelled
    // `task` silences.
    openMailbox();
    s.environment.start(
        [generate = s.environment.generate, path, pixels, k, generation, task, done = std::move(done)]() mutable {
            std::optional<QImage> image = generate(path, pixels);
            post([k, generation, task = std::move(task), done = std::move(done), image = std::move(image)] {
                State& s = state();
                if (generation != s.generation) return;
                s.inFlight.remove(k);
                if (task && task->cancelled) return;
                if (image)
                    s.cache.insert(k, *image);
                else
                    s.cache.remove(k);
                if (done) done();
            });
        });
}

Environment systemEnvironment()
{
    Environment environment;
    environment.exists = [](const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); };
    environment.generate = [](const QString& path, int pixels) {
        static ProcessCommandRunner runner;
        return FileThumbnailGenerators::generate(path, pixels,
                                                 {&runner, FileThumbnailGenerators::systemThumbnailCache()});
    };
    // Past the deadline the work still runs: it answers the request, whose key stays running until it does.
    environment.start = [](std::function<void()> work) { FileThumbnailGenerators::startOnPool(work, work); };
    environment.scale = screenScale;
    return environment;
}

namespace Testing {
void reset(Environment environment)
{
    State& s = state();
    s.cache.clear();
    s.inFlight.clear();
    s.environment = std::move(environment);
    ++s.generation;
    s.started = 0;
}
int generationsStarted() { return state().started; }
}  // namespace Testing
}  // namespace FileThumbnailResolver
