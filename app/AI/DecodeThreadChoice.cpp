#include "DecodeThreadChoice.h"

#include "Files/FileContents.h"
#include "Paths/ProductPaths.h"
#include "Proc/MemInfo.h"
#include "Proc/ProcStat.h"
#include "ReadBandwidth.h"
#include "System/HostFacts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr std::size_t kMostCacheBytes = 64 * 1024;
// 4: measured with the decode's own product (its kernels and split) over a matrix far larger than the caches, with
// its load and date, and cut at kSaturatedShare. Format 3 cut the same curve at nine tenths of its best; earlier
// files timed a bare reader, which saturates before a decode does.
constexpr int kFormat = 4;

qint64 seconds(std::chrono::system_clock::duration d)
{
    return std::chrono::duration_cast<std::chrono::seconds>(d).count();
}
qint64 seconds(std::chrono::system_clock::time_point t) { return seconds(t.time_since_epoch()); }

bool sameMachine(const QJsonObject& kept, const DecodeMachine& machine)
{
    return kept.value(u"processor").toString().toStdString() == machine.processor &&
           kept.value(u"cores").toInteger(-1) == static_cast<qint64>(machine.cores) &&
           kept.value(u"memoryBytes").toInteger(-1) == static_cast<qint64>(machine.memoryBytes);
}

// Written beside the target and renamed over it: a reader never sees half a file, nor a link planted there.
void keep(const std::filesystem::path& cacheFile, const QJsonObject& choice)
{
    if (!ProductPaths::ensurePrivateFolder(cacheFile.parent_path())) return;
    QTemporaryFile temporary(QString::fromStdString(cacheFile.string()) + u".XXXXXX"_s);  // created 0600
    if (!temporary.open()) return;
    const QByteArray bytes = QJsonDocument(choice).toJson(QJsonDocument::Compact);
    if (temporary.write(bytes) != bytes.size() || !temporary.flush()) return;
    temporary.close();
    if (std::rename(temporary.fileName().toLocal8Bit().constData(), cacheFile.c_str()) == 0)
        temporary.setAutoRemove(false);
}
}  // namespace

DecodeMachine DecodeMachine::ofThisMachine()
{
    DecodeMachine machine;
    machine.processor = HostFacts::processorBrand().value_or(std::string());
    const std::vector<int> processors = HostFacts::schedulableProcessors();
    machine.processors = processors.empty() ? std::max(1u, std::thread::hardware_concurrency())
                                            : static_cast<unsigned>(processors.size());
    const std::optional<int> cores = HostFacts::physicalCoresAmong(processors);
    machine.cores = cores && *cores > 0 ? static_cast<unsigned>(*cores) : machine.processors;
    if (const auto memory = readMemInfo(SystemRoots{}); memory && memory->memTotal)
        machine.memoryBytes = *memory->memTotal;
    if (const auto load = readLoadAverages(SystemRoots{})) machine.loadAverage = load->oneMinute;
    // A quarter of a second: long enough for the kernel's ticks, short beside the model's load.
    if (const auto free = readFreeProcessors(SystemRoots{}, std::chrono::milliseconds(250), processors))
        machine.freeProcessors = std::min<double>(*free, machine.processors);
    return machine;
}

namespace DecodeThreadChoice {

unsigned freeCores(const DecodeMachine& machine)
{
    const unsigned cores = std::max(1u, machine.cores);
    if (machine.freeProcessors < 0 || !std::isfinite(machine.freeProcessors)) return cores;
    // None free: every thread shares its processor. A thread more is a share more, but each one also waits for its
    // turn at every product; half the cores did best on a busy machine, held to 3 processors and on all 15.
    if (machine.freeProcessors < 1) return (cores + 1) / 2;
    // A few free: a thread on a processor that another program keeps busy holds up every product it takes part in,
    // so no more than the free ones. Held to 3 processors with two kept busy, one thread decoded fastest.
    const double share = machine.freeProcessors / static_cast<double>(std::max(1u, machine.processors));
    return static_cast<unsigned>(std::clamp<long>(std::lround(share * cores), 1, static_cast<long>(cores)));
}

unsigned choose(const DecodeMachine& machine, const std::filesystem::path& cacheFile, const Probe& probe,
                std::chrono::system_clock::time_point now)
{
    const unsigned cores = std::max(1u, machine.cores), free = freeCores(machine);
    const bool busy = machine.loadAverage > kQuietLoadShare * static_cast<double>(std::max(1u, machine.processors));
    if (const auto text = smallFileBytes(cacheFile, kMostCacheBytes)) {
        const QJsonObject kept = QJsonDocument::fromJson(QByteArray::fromStdString(*text)).object();
        const qint64 threads = kept.value(u"threads").toInteger(0);
        // A file of another format may give its fields other meanings: it is measured over.
        if (kept.value(u"format").toInteger(0) == kFormat && sameMachine(kept, machine) && threads >= 1 &&
            threads <= static_cast<qint64>(cores)) {
            // In seconds, the date bounded: a date far off must not overflow the clock's count.
            const qint64 measuredAt = std::clamp<qint64>(kept.value(u"measuredAt").toInteger(0), 0, qint64{1} << 40);
            const qint64 age = seconds(now) - measuredAt, day = seconds(kRemeasureAfter);
            // A clock set back by a day or more counts as a day gone by: measured again once, then dated anew.
            const bool due = kept.value(u"underLoad").toBool(true) && !busy && (age >= day || age <= -day);
            if (!due) return std::min(static_cast<unsigned>(threads), free);
        }
    }
    if (busy) return std::min({cores, kUnmeasuredCap, free});
    const ReadBandwidth::Curve curve = probe(cores);
    // A probe that could not run (no memory for its buffer) says nothing about the machine.
    if (curve.bytesPerSecond.size() != cores ||
        !std::ranges::all_of(curve.bytesPerSecond, [](double f) { return std::isfinite(f) && f > 0; }))
        return std::min({cores, kUnmeasuredCap, free});
    const unsigned threads =
        std::clamp(ReadBandwidth::saturatingThreads(curve.bytesPerSecond, kSaturatedShare), 1u, cores);
    QJsonArray figures;
    for (const double bytesPerSecond : curve.bytesPerSecond) figures.append(bytesPerSecond);
    keep(cacheFile, QJsonObject{{u"format"_s, kFormat},
                                {u"processor"_s, QString::fromStdString(machine.processor)},
                                {u"cores"_s, static_cast<qint64>(cores)},
                                {u"memoryBytes"_s, static_cast<qint64>(machine.memoryBytes)},
                                {u"threads"_s, static_cast<qint64>(threads)},
                                {u"measuredAt"_s, seconds(now)},
                                {u"loadAverage"_s, machine.loadAverage},
                                {u"processors"_s, static_cast<qint64>(machine.processors)},
                                {u"drift"_s, curve.drift},
                                {u"underLoad"_s, !(curve.drift <= kSteadyDrift)},
                                {u"bytesPerSecondByThreads"_s, figures}});
    return std::min(threads, free);
}

unsigned forMachine(const DecodeMachine& machine)
{
    // An eighth of the memory at most: the model itself is loading beside it.
    const std::size_t bytes =
        machine.memoryBytes == 0
            ? ReadBandwidth::kProbeBytes
            : static_cast<std::size_t>(std::min<std::uint64_t>(ReadBandwidth::kProbeBytes, machine.memoryBytes / 8));
    // One probe thread per physical core it may use: two threads of one core would share its memory path.
    const std::vector<int> processors = HostFacts::onePerPhysicalCore(HostFacts::schedulableProcessors());
    return choose(
        machine, ProductPaths::cacheFolder() / "decode-threads.json",
        [bytes, processors](unsigned maxThreads) {
            return ReadBandwidth::decodingByThreads(maxThreads, bytes, 3, std::chrono::milliseconds(100), processors);
        },
        std::chrono::system_clock::now());
}

unsigned forThisMachine() { return forMachine(DecodeMachine::ofThisMachine()); }

}  // namespace DecodeThreadChoice
