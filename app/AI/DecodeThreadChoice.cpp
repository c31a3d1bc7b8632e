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
#include <cstdio>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr std::size_t kMostCacheBytes = 64 * 1024;
// The way of measuring a kept choice was made with: choices of an earlier, shorter probe, which saw less than the
// memory gives, are measured again.
constexpr qint64 kProbe = 2;

bool sameMachine(const QJsonObject& kept, const DecodeMachine& machine)
{
    return kept.value(u"probe").toInteger(0) == kProbe &&
           kept.value(u"processor").toString().toStdString() == machine.processor &&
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
    return machine;
}

namespace DecodeThreadChoice {

unsigned choose(const DecodeMachine& machine, const std::filesystem::path& cacheFile, const Probe& probe)
{
    const unsigned cores = std::max(1u, machine.cores);
    if (const auto text = smallFileBytes(cacheFile, kMostCacheBytes)) {
        const QJsonObject kept = QJsonDocument::fromJson(QByteArray::fromStdString(*text)).object();
        const qint64 threads = kept.value(u"threads").toInteger(0);
        if (sameMachine(kept, machine) && threads >= 1 && threads <= static_cast<qint64>(cores))
            return static_cast<unsigned>(threads);
    }
    if (machine.loadAverage > kQuietLoadShare * static_cast<double>(std::max(1u, machine.processors)))
        return std::min(cores, kUnmeasuredCap);
    const ReadBandwidth::Reading reading = probe(cores);
    const unsigned threads = std::clamp(ReadBandwidth::saturatingThreads(reading.bytesPerSecond), 1u, cores);
    if (reading.disturbed) return threads;
    QJsonArray figures;
    for (const double bytesPerSecond : reading.bytesPerSecond) figures.append(bytesPerSecond);
    keep(cacheFile, QJsonObject{{u"probe"_s, kProbe},
                                {u"processor"_s, QString::fromStdString(machine.processor)},
                                {u"cores"_s, static_cast<qint64>(cores)},
                                {u"memoryBytes"_s, static_cast<qint64>(machine.memoryBytes)},
                                {u"threads"_s, static_cast<qint64>(threads)},
                                {u"bytesPerSecondByThreads"_s, figures}});
    return threads;
}

unsigned forThisMachine()
{
    return choose(DecodeMachine::ofThisMachine(), ProductPaths::cacheFolder() / "decode-threads.json",
                  [](unsigned maxThreads) { return ReadBandwidth::byThreads(maxThreads); });
}

}  // namespace DecodeThreadChoice
