/*
 * Reads a sample of a folder's images in two passes and caches the outcome by path. Both entry
 * points put the same lire call on the serial queue, which lets the cache and the analyses go
 * without locks. The first pass tallies labels and faces and notes which images carry text; the
 * second runs text recognition on those alone. enOrdre drives both passes: jobs may run on several
 * threads, but results are consumed in sample order on the queue's thread, so the tallies need no
 * synchronisation.
 */
#include "V5VisionLecteur.h"

#include "Clock.h"
#include "V5RegardRegles.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>

#include <algorithm>
#include <future>
#include <thread>

namespace {

constexpr float kConfianceMinimale = 0.45f;
constexpr int kEtiquettesRetenues = 3;

bool estAnnule(const V5VisionLecteur::Annulation& annulation) { return annulation && annulation->load(); }

}  // namespace

// An empty Autorisation is replaced by the fixed rules, so lire can call m_autorise without
// testing it.
V5VisionLecteur::V5VisionLecteur(std::unique_ptr<ImageAnalysis> analysis, const Clock& clock, Autorisation autorise)
    : m_clock(clock), m_autorise(autorise ? std::move(autorise) : Autorisation(V5RegardRegles::autorise)),
      m_queue("com.orvanel.vision")
{
    m_analyses.push_back(std::move(analysis));
}

V5VisionLecteur::V5VisionLecteur(const std::function<std::unique_ptr<ImageAnalysis>()>& makeAnalysis, int workers,
                                 const Clock& clock, Autorisation autorise)
    : m_clock(clock), m_autorise(autorise ? std::move(autorise) : Autorisation(V5RegardRegles::autorise)),
      m_queue("com.orvanel.vision")
{
    // A count of 0 or less still creates one analysis, because enOrdre dereferences the front one.
    for (int i = 0; i < std::max(1, workers); ++i) m_analyses.push_back(makeAnalysis());
}

void V5VisionLecteur::regard(QString sur, std::optional<Date> empreinte, std::vector<V5ImageCandidate> candidats,
                             Annulation annulation, QObject* receiver, std::function<void(V5RegardImages)> done)
{
    QPointer<QObject> target(receiver);
    m_queue.async([this, sur = std::move(sur), empreinte, candidats = std::move(candidats),
                   annulation = std::move(annulation), target, done = std::move(done)]() mutable {
        V5RegardImages result = lire(sur, empreinte, candidats, annulation);
        if (!target) return;
        QMetaObject::invokeMethod(
            target.data(),
            [target, done = std::move(done), result = std::move(result)]() mutable {
                if (target) done(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

// Blocks until the queue has reached and finished this reading; called from the queue itself, it
// would wait for its own turn forever.
V5RegardImages V5VisionLecteur::regardEnAttente(QString sur, std::optional<Date> empreinte,
                                                std::vector<V5ImageCandidate> candidats, Annulation annulation)
{
    std::promise<V5RegardImages> promise;
    std::future<V5RegardImages> future = promise.get_future();
    // The job refers to promise, empreinte and annulation in this stack frame, which works only
    // because the function waits on the future before it returns.
    m_queue.async([&, sur = std::move(sur), candidats = std::move(candidats)] {
        promise.set_value(lire(sur, empreinte, candidats, annulation));
    });
    return future.get();
}

// Runs `job` for indices 0..count-1 and hands the results to `consume` in index order. Before each index,
// `proceed` decides whether the reading goes on; once it says no, nothing further is consumed. With one analysis
// the jobs run here, one by one, only when their turn comes; with more, worker threads run ahead (each with its own
// analysis) so that the turns find their results ready, and stop picking up work when the reading stops.
template <class Result>
void V5VisionLecteur::enOrdre(int count, const std::function<bool()>& proceed,
                              const std::function<Result(int, ImageAnalysis&)>& job,
                              const std::function<void(Result&&)>& consume)
{
    if (m_analyses.size() == 1 || count <= 1) {
        for (int i = 0; i < count; ++i) {
            if (!proceed()) return;
            consume(job(i, *m_analyses.front()));
        }
        return;
    }

    std::vector<std::promise<Result>> promises(static_cast<std::size_t>(count));
    std::vector<std::future<Result>> futures;
    futures.reserve(promises.size());
    for (auto& promise : promises) futures.push_back(promise.get_future());
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    // No more threads than images: 4 analyses and 3 images give 3 threads.
    const std::size_t workerCount = std::min(m_analyses.size(), static_cast<std::size_t>(count));
    for (std::size_t w = 0; w < workerCount; ++w) {
        // The analysis is bound when the thread is created; reading w inside the thread would see
        // the loop's later values.
        workers.emplace_back([&, &analysis = *m_analyses[w]] {
            // The shared counter gives an index to one worker only, so no promise is set twice. An
            // index claimed after the stop is dropped unset; by then nobody reads its future.
            for (int i = next++; i < count && !stop.load(); i = next++)
                promises[static_cast<std::size_t>(i)].set_value(job(i, analysis));
        });
    }
    for (int i = 0; i < count; ++i) {
        // Asked before the wait, so time spent in get() shows up at the next index.
        if (!proceed()) break;
        consume(futures[static_cast<std::size_t>(i)].get());
    }
    // A worker finishes the image in hand before it sees the flag, so the return can come later
    // than the stop. The join must precede the end of scope, since the threads use the promises
    // and counters declared here.
    stop = true;
    for (std::thread& worker : workers) worker.join();
}

V5RegardImages V5VisionLecteur::lire(const QString& sur, const std::optional<Date>& empreinte,
                                     const std::vector<V5ImageCandidate>& candidats, const Annulation& annulation)
{
    // Two absent fingerprints compare equal, so a reading made without one is reused by the next
    // request without one. A different fingerprint falls through, and the new result replaces the
    // path's entry.
    if (const auto cached = m_cache.find(sur); cached != m_cache.end() && cached->second.empreinte == empreinte)
        return cached->second.regard;
    if (!m_autorise(sur) || candidats.empty()) return {};

    V5RegardImages result;
    result.total = static_cast<int>(candidats.size());
    const std::vector<V5ImageCandidate> sample = V5RegardRegles::echantillon(candidats, kEchantillon);
    const auto start = m_clock.steadyNow();
    // One start time serves both passes: when the first uses up the budget, the second stops at
    // its first check and reads no text.
    const auto horsBudget = [&] { return m_clock.steadyNow() - start > kBudget; };

    // One image of the first pass: absent when it could not be reduced.
    using Vu = std::optional<ImageObservations>;
    QHash<QString, int> tally;
    QStringList porteursDeTexte;  // paths, in sample order
    bool annuleAuPremierPassage = false;
    int position = 0;
    enOrdre<Vu>(
        static_cast<int>(sample.size()),
        [&] {
            if (estAnnule(annulation)) {
                annuleAuPremierPassage = true;
                return false;
            }
            if (horsBudget()) {
                result.interrompu = true;
                return false;
            }
            return true;
        },
        [&](int i, ImageAnalysis& analysis) -> Vu {
            const std::optional<ReducedImage> reduced = analysis.reduce(sample[static_cast<std::size_t>(i)].path);
            if (!reduced) return std::nullopt;
            return analysis.classifyAndCountFaces(*reduced);
        },
        [&](Vu&& seen) {
            // The position advances even for an image that could not be reduced, which keeps it in
            // step with the sample. This relies on results arriving in index order.
            const QString& path = sample[static_cast<std::size_t>(position++)].path;
            if (!seen) return;
            ++result.examinees;
            int kept = 0;
            bool porteDuTexte = false;
            for (const ImageLabel& label : seen->labels) {
                if (kept == kEtiquettesRetenues) break;
                // The negated test also skips a NaN confidence, and exactly 0.45 is not enough. A
                // skipped label does not use up one of the three places.
                if (!(label.confidence > kConfianceMinimale)) continue;
                ++kept;
                ++tally[label.identifier];
                porteDuTexte = porteDuTexte || V5RegardRegles::classesTextuelles().contains(label.identifier);
            }
            if (porteDuTexte && !porteursDeTexte.contains(path)) porteursDeTexte.push_back(path);
            if (seen->faces > 0) ++result.avecVisage;
        });
    // Cancelled here, the reading returns its counts without labels or words, and nothing is
    // cached.
    if (annuleAuPremierPassage)
        return V5RegardImages{.examinees = result.examinees, .total = result.total, .avecVisage = result.avecVisage};

    // Integer division: 24 images examined ask for 4 sightings of a label, 10 ask for 2, and fewer
    // than 10 also ask for 2. A label seen once is therefore never kept.
    const int threshold = result.examinees >= 10 ? result.examinees / 5 : 2;
    for (auto it = tally.cbegin(); it != tally.cend(); ++it) {
        if (it.value() >= threshold) result.classes.push_back({it.key(), it.value()});
    }
    // QHash iterates in no dependable order, so the sort is what makes the list reproducible.
    std::sort(result.classes.begin(), result.classes.end(), V5RegardRegles::vientAvant);

    QStringList lines;
    enOrdre<QStringList>(
        static_cast<int>(std::min<qsizetype>(porteursDeTexte.size(), kLecturesDeTexte)),
        [&] {
            if (estAnnule(annulation)) return false;
            if (horsBudget()) {
                result.interrompu = true;
                return false;
            }
            return true;
        },
        [&](int i, ImageAnalysis& analysis) -> QStringList {
            // The first pass kept observations, not reduced images, so the image is reduced again.
            const std::optional<ReducedImage> reduced = analysis.reduce(porteursDeTexte[i]);
            return reduced ? analysis.recognizeText(*reduced) : QStringList();
        },
        [&](QStringList&& read) {
            if (read.isEmpty()) return;
            ++result.lues;
            lines += read;
        });
    result.mots = V5RegardRegles::motsUtiles(lines, kMotsUtiles);

    // A cancellation during the text pass can leave the words incomplete, so that result is
    // returned but not remembered.
    if (!estAnnule(annulation)) m_cache[sur] = EntreeDeCache{empreinte, result};
    return result;
}
