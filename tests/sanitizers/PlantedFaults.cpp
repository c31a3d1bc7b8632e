// Faults of our own that the sanitized runs must report, with the suppressions of this folder in force: each is
// the kind of fault an entry that names a whole library, or a frame every event-loop call passes through, would
// hide. Run as `orvanel-planted-faults <case>`; tests/sanitizers/CMakeLists.txt expects each report.
//   race-through-event-loop  a plain thread writes what a functor run by the main thread's event loop reads
//   leak-from-slot           a slot run from the event loop allocates with new and loses the pointer
//   misaligned-read          the language-model runtime reads 32-bit words at an odd address
// and two that are no fault, which must pass unreported:
//   hand-off-through-event-loop   a plain thread writes, then posts to the main thread the functor that reads it
//   hand-off-through-thread-pool  the main thread writes, then starts the pool's function that reads it, on a pool
//                                 thread made earlier (handed the function through Qt's own queue, which the
//                                 sanitizer cannot see)

#include "QuantMatrix.h"

#include <QCoreApplication>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

// Written by the thread, read by the event loop's functor, with nothing between them.
int plantedShared = 0;
std::atomic<bool> written{false};

int raceThroughEventLoop(QCoreApplication& application)
{
    std::thread writer([] {
        plantedShared = 42;
        written = true;
    });
    // Relaxed: a flag that orders nothing, only keeps the read after the write in time.
    while (!written.load(std::memory_order_relaxed)) std::this_thread::yield();
    int seen = 0;
    QTimer::singleShot(0, &application, [&] {
        seen = plantedShared;
        application.quit();
    });
    application.exec();
    writer.join();
    return seen == 42 ? 0 : 3;
}

// The same accesses, ordered by the post: what Qt's event queue guarantees, which the sanitizer must be told of.
int handOffThroughEventLoop(QCoreApplication& application)
{
    int seen = 0;
    std::thread writer([&] {
        plantedShared = 42;
        QMetaObject::invokeMethod(&application, [&] {
            seen = plantedShared;
            application.quit();
        });
    });
    application.exec();
    writer.join();
    return seen == 42 ? 0 : 3;
}

int handOffThroughThreadPool()
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    std::atomic<int> seen{0};
    // The first start makes the pool's thread, which the sanitizer sees; the second hands over inside Qt.
    pool.start([&] { seen = 1; });
    while (seen.load(std::memory_order_relaxed) != 1) std::this_thread::yield();
    plantedShared = 42;
    pool.start([&] { seen = plantedShared; });
    pool.waitForDone();
    return seen == 42 ? 0 : 3;
}

struct PlantedBlock {
    char bytes[4242];
};

// Keeps the pointer out of reach of the optimiser until it is lost.
PlantedBlock* volatile plantedSink = nullptr;

class Leaker : public QObject {
    Q_OBJECT
public slots:
    void leak()
    {
        plantedSink = new PlantedBlock{};
        plantedSink = nullptr;
        QCoreApplication::quit();
    }
};

int leakFromSlot(QCoreApplication& application)
{
    Leaker leaker;
    QTimer::singleShot(0, &leaker, &Leaker::leak);
    return application.exec();
}

int misalignedRead()
{
    alignas(8) std::uint8_t words[16] = {};
    std::uint8_t out[8] = {};
    // 4-bit values, eight to a word, from one byte past an aligned start.
    const volatile std::size_t offset = 1;
    unpackMlxRow(reinterpret_cast<const std::uint32_t*>(words + offset), 4, 8, out);
    return out[0];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string which = argv[1];
    if (which == "misaligned-read") return misalignedRead();
    QCoreApplication application(argc, argv);
    if (which == "race-through-event-loop") return raceThroughEventLoop(application);
    if (which == "leak-from-slot") return leakFromSlot(application);
    if (which == "hand-off-through-event-loop") return handOffThroughEventLoop(application);
    if (which == "hand-off-through-thread-pool") return handOffThroughThreadPool();
    std::fprintf(stderr, "unknown case %s\n", argv[1]);
    return 2;
}

#include "PlantedFaults.moc"
