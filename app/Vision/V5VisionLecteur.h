#pragma once
// The one image reader of the process: looks at a sample of a folder's images within a time budget and remembers
// each path's result until the path's fingerprint changes. Readings run one after the other on the reader's own
// queue, never on the caller's thread; nothing is written to disk and nothing leaves the machine.

#include "V5RegardImages.h"

#include "Threads/SerialQueue.h"
#include "Vision/ImageAnalysis.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <map>
#include <vector>
#include <memory>

class Clock;

class V5VisionLecteur {
public:
    // Set by the awaiting side when the inspected item changes; checked before each image and after the words.
    using Annulation = std::shared_ptr<const std::atomic<bool>>;

    static constexpr int kEchantillon = 24;
    static constexpr int kLecturesDeTexte = 8;
    static constexpr int kMotsUtiles = 8;
    static constexpr std::chrono::milliseconds kBudget{6000};

    // Whether a folder may be read at all; the fixed rules unless given.
    using Autorisation = std::function<bool(const QString& folder)>;

    // One analysis: every step runs on the reader's queue, one image after the other.
    V5VisionLecteur(std::unique_ptr<ImageAnalysis> analysis, const Clock& clock, Autorisation autorise = {});
    // `workers` analyses: images are analysed ahead of their turn on that many threads, each with its own
    // analysis; the turns, their checks and the result are those of the one-by-one reading.
    V5VisionLecteur(const std::function<std::unique_ptr<ImageAnalysis>()>& makeAnalysis, int workers,
                    const Clock& clock, Autorisation autorise = {});
    V5VisionLecteur(const V5VisionLecteur&) = delete;
    V5VisionLecteur& operator=(const V5VisionLecteur&) = delete;

    // The shared reader with this machine's analysis and clock; created on first use, never released.
    static V5VisionLecteur& partage();

    // Queues a reading of `sur`; `done` runs on `receiver`'s thread afterwards, unless the receiver is gone.
    void regard(QString sur, std::optional<Date> empreinte, std::vector<V5ImageCandidate> candidats,
                Annulation annulation, QObject* receiver, std::function<void(V5RegardImages)> done);

    // The same reading, waited for: worker threads and tools only, never the main thread.
    V5RegardImages regardEnAttente(QString sur, std::optional<Date> empreinte, std::vector<V5ImageCandidate> candidats,
                                   Annulation annulation = {});

private:
    struct EntreeDeCache {
        std::optional<Date> empreinte;
        V5RegardImages regard;
    };

    V5RegardImages lire(const QString& sur, const std::optional<Date>& empreinte,
                        const std::vector<V5ImageCandidate>& candidats, const Annulation& annulation);

    template <class Result>
    void enOrdre(int count, const std::function<bool()>& proceed, const std::function<Result(int, ImageAnalysis&)>& job,
                 const std::function<void(Result&&)>& consume);

    std::vector<std::unique_ptr<ImageAnalysis>> m_analyses;  // one per worker, used by one reading at a time
    const Clock& m_clock;
    Autorisation m_autorise;
    std::map<QString, EntreeDeCache> m_cache;  // touched on the queue only; no bound, kept for the process
    SerialQueue m_queue;                       // last: its thread stops before the members above go
};
