/*
 * Runs the page's scan and gestures and publishes what they find. scan() starts a worker that goes
 * through the steps in order; each result returns as a block queued on the main thread, where a
 * setter stores it and signals if it differs. After the last probe compare() builds a snapshot
 * from those published values and sets it against the history, and finish() closes the scan.
 * Gestures work the same way on a thread pool. Background code holds copies of the seams and a
 * guarded pointer to the model, which it uses only from blocks posted to the main thread.
 */
#include "Security/SecurityLumenoViewModel.h"

#include "Security/HygieneAuditor.h"
#include "Security/PersistenceThreatClassifier.h"
#include "Security/PortsScanner.h"
#include "Security/PortKillGuard.h"
#include "Proc/ProcessTable.h"
#include "Security/SecurityForensics.h"
#include "Security/SecurityHistory.h"
#include "Security/SecuritySnapshot.h"
#include "Security/SecurityVectorsScanner.h"
#include "Design/AppIconResolver.h"
#include "Trash/FreedesktopTrash.h"
#include "Bundles/DesktopApplications.h"
#include "Files/ExtendedAttributes.h"
#include "Desktop/DesktopEntry.h"
#include "FailureText.h"
#include "OrvanelLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

using namespace Qt::StringLiterals;

namespace SecurityScanSteps {

QString toString(SecurityScanStep step)
{
    switch (step) {
    case SecurityScanStep::protections: return u"protections"_s;
    case SecurityScanStep::privacy: return u"privacy"_s;
    case SecurityScanStep::integrity: return u"integrity"_s;
    case SecurityScanStep::downloads: return u"downloads"_s;
    case SecurityScanStep::vectors: return u"vectors"_s;
    case SecurityScanStep::ports: return u"ports"_s;
    case SecurityScanStep::comparison: return u"comparison"_s;
    }
    return {};
}

std::optional<SecurityScanStep> fromString(const QString& rawValue)
{
    // kAll is the list runScan() walks too, so its order is the order of the scan, and a step left
    // out of it would be neither run nor read back.
    for (const SecurityScanStep step : kAll)
        if (toString(step) == rawValue) return step;
    return std::nullopt;
}

}  // namespace SecurityScanSteps

namespace {

class SystemScanProbes final : public SecurityScanProbes {
public:
    // The posture checks read files and the system bus; none runs a tool.
    std::vector<HygieneCheck> protections(const SecurityCommandRunning& runner) override
    {
        return HygieneAuditor::audit(&runner);
    }
    PrivacyTCCLedger::Ledger privacy() override { return PrivacyTCCLedger::read(); }
    IntegrityReport integrity(int downloadLimit) override
    {
        std::optional<QString> version = IntegrityScanner::readXProtectVersion();
        // Only `events` is moved out of the reading below, so `readable` can still be tested after
        // it. The marks are looked at only when the reading itself was not readable.
        IntegrityScanner::QuarantineReading reading = IntegrityScanner::readQuarantine(downloadLimit);
        // This system keeps no download history: its marks on the downloads themselves stand for it.
        return IntegrityReport{.xprotectVersion = std::move(version),
                               .downloads = std::move(reading.events),
                               .downloadsReadable = reading.readable || QuarantinedDownloadsScanner::marksReadable(
                                                                            SecurityLumenoViewModel::downloadRoots())};
    }
    QuarantineSweep downloads(const std::vector<std::filesystem::path>& roots, int limit) override
    {
        return QuarantinedDownloadsScanner::scan(roots, limit);
    }
    VectorsReport vectors(const SecurityCommandRunning& runner) override
    {
        return SecurityVectorsScanner::scan(runner);
    }
    PortsReport ports() override { return PortsScanner::scan(); }
};

// Blocks the calling thread, so it belongs on the scan's worker or the pool, never on the main
// thread.
void sleepFor(std::chrono::duration<double> duration) { std::this_thread::sleep_for(duration); }

CodeSignatureService::Verdict sharedVerdict(const std::string& path)
{
    return CodeSignatureService::shared().verdict(path);
}

// Fills the seams a test left empty with this system's; the cache stays as given.
SecurityScanSetup withDefaults(SecurityScanSetup setup)
{
    // These four are called later without a test, so they must be filled here. Other seams, such
    // as `owner`, `programOf` and `pool`, may stay empty and are tested where they are used.
    if (!setup.probes) setup.probes = SecurityScanProbes::system();
    if (!setup.clock) setup.clock = &systemClock();
    if (!setup.sleep) setup.sleep = sleepFor;
    if (!setup.signature) setup.signature = sharedVerdict;
    return setup;
}

void postToMainThread(std::function<void()> block)
{
    // Queued even when the caller is already on the main thread: a block never runs inside the
    // call that posts it, and blocks posted by one thread run in the order they were posted.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(block), Qt::QueuedConnection);
}

}  // namespace

std::shared_ptr<SecurityScanProbes> SecurityScanProbes::system() { return std::make_shared<SystemScanProbes>(); }

SecurityScanSetup SecurityScanSetup::forUser()
{
    return SecurityScanSetup{
        .probes = SecurityScanProbes::system(),
        .clock = &systemClock(),
        .sleep = sleepFor,
        .cache = DiskCache::shared(),
        .signature = sharedVerdict,
        .pool = nullptr,
        .owner = [](const std::filesystem::path& path) { return PackageIndex::system().owner(path); },
        .programOf =
            [](const std::filesystem::path& entry) {
                return DesktopApplications::programOf(entry, DesktopApplicationPlaces::ofThisSession());
            },
        .home = QFile::encodeName(QDir::homePath()).toStdString(),
    };
}

// What one scan's worker holds: its own copies of every seam, so that it never reads the model.
struct SecurityLumenoViewModel::ScanJob {
    std::shared_ptr<Interrupt> interrupt;
    // Taken on the main thread in scan(). The worker only copies it; whether the model is still
    // there is asked inside the posted block.
    QPointer<SecurityLumenoViewModel> model;
    std::shared_ptr<SecurityScanProbes> probes;
    std::shared_ptr<const SecurityCommandRunning> runner;
    // A plain pointer: the clock must outlive the worker, and the model's destructor does not wait
    // for that worker.
    const Clock* clock = nullptr;
    std::function<void(std::chrono::duration<double>)> sleep;
    std::vector<std::filesystem::path> downloadRoots;
    std::chrono::steady_clock::time_point started;

    // Queues `block` on the main thread, behind every block posted before it; dropped when the model is gone.
    void post(std::function<void(SecurityLumenoViewModel&)> block) const
    {
        // The test and the call happen in one block on the main thread, so a model destroyed there
        // cannot vanish between the two.
        postToMainThread([target = model, block = std::move(block)] {
            if (target) block(*target);
        });
    }
};

SecurityLumenoViewModel::SecurityLumenoViewModel(std::shared_ptr<const SecurityCommandRunning> runner, QObject* parent)
    : SecurityLumenoViewModel(std::move(runner), SecurityScanSetup::forUser(), parent)
{}

SecurityLumenoViewModel::SecurityLumenoViewModel(std::shared_ptr<const SecurityCommandRunning> runner,
                                                 SecurityScanSetup setup, QObject* parent)
    : QObject(parent), m_runner(std::move(runner)), m_setup(withDefaults(std::move(setup)))
{}

SecurityLumenoViewModel::~SecurityLumenoViewModel()
{
    // Asks the worker to stop without waiting for it. A probe already running ends on its own,
    // using the job's copies, and the blocks still queued find no model and do nothing.
    if (m_interrupt) m_interrupt->stop();
}

SecurityVerdict SecurityLumenoViewModel::verdict() const
{
    // Computed afresh at each call. The threats arrive through absorbStartup(), apart from the
    // scan, so the verdict can change while no scan is running.
    return SecurityVerdict::compute(m_checks, m_vectors.configProfiles, m_vectors.hostsOverrides, m_threats);
}

std::vector<std::filesystem::path> SecurityLumenoViewModel::downloadRoots()
{
    const auto folder = [](QStandardPaths::StandardLocation location) {
        return std::filesystem::path(QStandardPaths::writableLocation(location).toStdString());
    };
    return {folder(QStandardPaths::DownloadLocation), folder(QStandardPaths::DesktopLocation)};
}

void SecurityLumenoViewModel::scan()
{
    // isLoading is lowered only by finish(), the last block a worker posts, so two scans never
    // publish at the same time.
    if (m_isLoading) return;
    setIsLoading(true);
    setWasInterrupted(false);
    // Only the progress is cleared. The findings of the preceding scan stay in place until the
    // matching step replaces them.
    setDoneSteps({});
    setScanDuration(std::nullopt);
    setStep(SecurityScanStep::protections);

    // A new flag for each scan: a stop asked of an earlier one cannot carry over to this one.
    m_interrupt = std::make_shared<Interrupt>();
    ScanJob job{
        .interrupt = m_interrupt,
        .model = QPointer<SecurityLumenoViewModel>(this),
        .probes = m_setup.probes,
        .runner = m_runner,
        .clock = m_setup.clock,
        .sleep = m_setup.sleep,
        .downloadRoots = downloadRoots(),
        .started = m_setup.clock->steadyNow(),
    };
    // One thread per scan; it deletes itself once the worker has returned.
    QThread* const worker = QThread::create([job = std::move(job)] { runScan(job); });
    worker->setObjectName(u"security-scan"_s);
    // Connected before start(), so that a worker that ends at once is deleted too. The thread has
    // no parent, and this connection is what frees it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void SecurityLumenoViewModel::loadIfNeeded()
{
    if (!loaded() && !isLoading()) scan();
}

void SecurityLumenoViewModel::interruptScan()
{
    // Only raises the flag. The probe under way runs to its end and its result is dropped;
    // isLoading stays true until finish() runs.
    if (m_interrupt) m_interrupt->stop();
}

void SecurityLumenoViewModel::runScan(const ScanJob& job)
{
    bool complete = false;
    bool stopped = false;
    for (const SecurityScanStep step : SecurityScanSteps::kAll) {
        // The comparison has no probe: it needs the published values, so it is posted after the
        // loop and runs on the main thread.
        if (step == SecurityScanStep::comparison) break;
        // The flag is read on both sides of the probe. Here it spares starting one; after the
        // probe it keeps a result obtained during the interruption from being published.
        if (job.interrupt->isStopped()) {
            stopped = true;
            break;
        }
        job.post([step](SecurityLumenoViewModel& model) { model.setStep(step); });
        const auto t0 = job.clock->steadyNow();
        Publish publish = runProbe(job, step);
        if (job.interrupt->isStopped()) {
            stopped = true;
            break;
        }
        // The result and its done mark travel in one block, in that order, so a step is never
        // announced as done before its findings are stored.
        job.post([step, publish = std::move(publish)](SecurityLumenoViewModel& model) {
            publish(model);
            model.markDone(step);
        });
        const std::chrono::duration<double> elapsed = job.clock->steadyNow() - t0;
        // A step quicker than the minimum sleeps only for the remainder. Its result is already
        // queued, so the pause delays the next step and not what the page shows.
        if (elapsed < kMinimumStepDuration) job.sleep(kMinimumStepDuration - elapsed);
    }
    // An interruption during the last step's pause is seen by no test in the loop, hence one more
    // reading of the flag.
    if (!stopped && !job.interrupt->isStopped()) {
        job.post([](SecurityLumenoViewModel& model) { model.compare(); });
        complete = true;
    }
    // Posted whatever happened, behind all the other blocks. Without it isLoading would stay true
    // and scan() would refuse every later call.
    job.post([started = job.started, complete](SecurityLumenoViewModel& model) { model.finish(started, complete); });
}

SecurityLumenoViewModel::Publish SecurityLumenoViewModel::runProbe(const ScanJob& job, SecurityScanStep step)
{
    // Each probe runs in the lambda's capture, on the worker, at the moment the lambda is built;
    // the body runs later on the main thread and only stores. A probe call moved into the body
    // would block the interface.
    SecurityScanProbes& probes = *job.probes;
    switch (step) {
    case SecurityScanStep::protections:
        return [checks = probes.protections(*job.runner)](SecurityLumenoViewModel& model) { model.setChecks(checks); };
    case SecurityScanStep::privacy:
        return [ledger = probes.privacy()](SecurityLumenoViewModel& model) {
            // The names must be resolved by the time compare() runs, since it hands them to diff()
            // for its sentences.
            model.setPrivacy(ledger);
            model.resolveClients(ledger);
        };
    case SecurityScanStep::integrity:
        return [report = probes.integrity(kRecentDownloadsLimit)](SecurityLumenoViewModel& model) {
            model.setIntegrity(report);
        };
    case SecurityScanStep::downloads:
        return [sweep = probes.downloads(job.downloadRoots, kQuarantinedFilesLimit)](SecurityLumenoViewModel& model) {
            model.setQuarantined(sweep);
        };
    case SecurityScanStep::vectors:
        return [report = probes.vectors(*job.runner)](SecurityLumenoViewModel& model) { model.setVectors(report); };
    case SecurityScanStep::ports: {
        // Taken before the probe. cutProcesses() turns away a process that started after this
        // moment, so a time taken after the reading would let in a pid reused while the ports were
        // being read.
        const Date readAt = job.clock->wallNow();
        return [report = probes.ports(), readAt](SecurityLumenoViewModel& model) {
            model.m_portsReadAt = readAt;
            model.setPorts(report);
        };
    }
    case SecurityScanStep::comparison: break;
    }
    // An empty block rather than an empty function, because runScan() posts a call to whatever is
    // returned without testing it.
    return [](SecurityLumenoViewModel&) {};
}

void SecurityLumenoViewModel::compare()
{
    setStep(SecurityScanStep::comparison);

    const UnixSeconds now = UnixSeconds::fromDate(m_setup.clock->wallNow());
    const std::vector<TCCGrant> grants = m_privacy.isReadable ? m_privacy.grants : std::vector<TCCGrant>{};
    // Nothing is stored until absorbStartup() has been called. A plain 0 would make a later audit
    // that counts 12 items announce 12 additions.
    const std::optional<std::int64_t> startupCount =
        m_startupMeasured ? std::optional<std::int64_t>(m_startupCount) : std::nullopt;
    SecuritySnapshot snapshot =
        SecuritySnapshot::make(m_checks, grants, startupCount, m_startupOrphans, m_vectors, now);

    SecurityHistory history = SecurityHistory::load(m_setup.cache);
    // Looked up before the append: afterwards an empty history would offer the new snapshot as its
    // own reference, and thinning could have removed the older entry that should serve.
    const std::optional<SecuritySnapshot> reference = history.reference(now, kReferenceWindow);
    setChanges(reference ? SecurityForensics::diff(*reference, snapshot, m_clientNames)
                         : std::vector<SecurityChange>{});
    // The snapshot is moved away only here, after diff() has read it.
    history.append(std::move(snapshot));
    history.save(m_setup.cache);

    markDone(SecurityScanStep::comparison);
}

void SecurityLumenoViewModel::finish(std::chrono::steady_clock::time_point started, bool complete)
{
    setStep(std::nullopt);
    setIsLoading(false);
    // Measured when this block runs, on the steady clock, so a change of the system's time does
    // not distort it. Time spent waiting in the main thread's queue is included.
    setScanDuration(std::chrono::duration<double>(m_setup.clock->steadyNow() - started).count());
    setWasInterrupted(!complete);
    m_interrupt.reset();
    // Stopped before any step ended: as if the scan had not run, so the next loadIfNeeded() scans again.
    if (!complete && m_doneSteps.empty()) return;
    // An interrupted scan with at least one step done counts as loaded and gets a date;
    // wasInterrupted tells it apart from a full one.
    m_loaded = true;
    setLastScan(m_setup.clock->wallNow());
}

void SecurityLumenoViewModel::markDone(SecurityScanStep step)
{
    // A step added is a change in any case, so this signals directly instead of going through the
    // comparison in assign().
    m_doneSteps.push_back(step);
    emit doneStepsChanged();
}

void SecurityLumenoViewModel::absorbStartup(const std::vector<StartupEntry>& entries, int orphanCount)
{
    // What starts by itself, as the startup pages count it: an item switched back on is an item added.
    m_startupCount = static_cast<int>(std::ranges::count_if(entries, &StartupEntry::starts));
    m_startupOrphans = orphanCount;
    // From now on compare() records the count. A call that comes after a scan's comparison is
    // taken into account by the next scan.
    m_startupMeasured = true;
    classifyThreats(entries);
}

void SecurityLumenoViewModel::classifyThreats(const std::vector<StartupEntry>& entries)
{
    QThreadPool* const pool = m_setup.pool ? m_setup.pool : QThreadPool::globalInstance();
    // The entries are copied into the block, since the caller's vector may be gone when it runs.
    // Signature checks read files, which is why they are kept off the main thread.
    pool->start([self = QPointer<SecurityLumenoViewModel>(this), entries, signature = m_setup.signature] {
        // Only programs run with administrator rights are signature-checked, each path once.
        PersistenceThreatClassifier::SignatureTable signatures;
        for (const StartupEntry& entry : entries) {
            // Skipping an entry leaves it without a signature, not out of the classification:
            // classify() below receives all the entries.
            if (!entry.needsAuth || !entry.programPath) continue;
            const QString& path = *entry.programPath;
            if (signatures.contains(path)) continue;
            std::error_code error;
            // This overload does not throw, and a path that cannot be examined counts as absent;
            // it then has no row in the table.
            if (!std::filesystem::exists(std::filesystem::path(path.toStdString()), error)) continue;
            signatures.insert(path, signature(path.toStdString()));
        }
        std::vector<PersistenceThreat> threats = PersistenceThreatClassifier::classify(entries, signatures);
        postToMainThread([self, threats = std::move(threats)]() mutable {
            if (self) self->setThreats(std::move(threats));
        });
    });
}

// ---- publishing ----------------------------------------------------------------------------------------------

namespace {
// The common path of the setters below. An equal value ends here without a signal, so views bound
// to the property are not refreshed for nothing; otherwise the value is stored before the signal,
// and a slot reads the new one.
template <class T, class Signal> void assign(SecurityLumenoViewModel* model, T& member, T value, Signal signal)
{
    if (member == value) return;
    member = std::move(value);
    emit(model->*signal)();
}
}  // namespace

void SecurityLumenoViewModel::setChecks(std::vector<HygieneCheck> value)
{
    assign(this, m_checks, std::move(value), &SecurityLumenoViewModel::checksChanged);
}

void SecurityLumenoViewModel::setPrivacy(PrivacyTCCLedger::Ledger value)
{
    assign(this, m_privacy, std::move(value), &SecurityLumenoViewModel::privacyChanged);
}

void SecurityLumenoViewModel::setIntegrity(IntegrityReport value)
{
    assign(this, m_integrity, std::move(value), &SecurityLumenoViewModel::integrityChanged);
}

void SecurityLumenoViewModel::setVectors(VectorsReport value)
{
    assign(this, m_vectors, std::move(value), &SecurityLumenoViewModel::vectorsChanged);
}

void SecurityLumenoViewModel::setQuarantined(QuarantineSweep sweep)
{
    // Only `files` is moved out, so `total` is still there for the next line. When
    // quarantinedChanged is emitted, the total is still that of the sweep before.
    assign(this, m_quarantined, std::move(sweep.files), &SecurityLumenoViewModel::quarantinedChanged);
    assign(this, m_quarantinedTotal, sweep.total, &SecurityLumenoViewModel::quarantinedTotalChanged);
}

void SecurityLumenoViewModel::setPorts(PortsReport report)
{
    // The connections are copied before the whole report is moved; in the other order this line
    // would read a list already taken away. A slot on portsChanged still sees the preceding
    // report.
    assign(this, m_ports, report.connections, &SecurityLumenoViewModel::portsChanged);
    assign(this, m_portsReport, std::move(report), &SecurityLumenoViewModel::portsReportChanged);
}

void SecurityLumenoViewModel::setThreats(std::vector<PersistenceThreat> value)
{
    assign(this, m_threats, std::move(value), &SecurityLumenoViewModel::threatsChanged);
}

void SecurityLumenoViewModel::setChanges(std::vector<SecurityChange> value)
{
    assign(this, m_changes, std::move(value), &SecurityLumenoViewModel::changesChanged);
}

void SecurityLumenoViewModel::setIsLoading(bool value)
{
    assign(this, m_isLoading, value, &SecurityLumenoViewModel::isLoadingChanged);
}

void SecurityLumenoViewModel::setLastScan(std::optional<Date> value)
{
    assign(this, m_lastScan, value, &SecurityLumenoViewModel::lastScanChanged);
}

void SecurityLumenoViewModel::setStep(std::optional<SecurityScanStep> value)
{
    assign(this, m_step, value, &SecurityLumenoViewModel::stepChanged);
}

void SecurityLumenoViewModel::setDoneSteps(std::vector<SecurityScanStep> value)
{
    assign(this, m_doneSteps, std::move(value), &SecurityLumenoViewModel::doneStepsChanged);
}

void SecurityLumenoViewModel::setScanDuration(std::optional<double> value)
{
    assign(this, m_scanDuration, value, &SecurityLumenoViewModel::scanDurationChanged);
}

void SecurityLumenoViewModel::setWasInterrupted(bool value)
{
    assign(this, m_wasInterrupted, value, &SecurityLumenoViewModel::wasInterruptedChanged);
}

// Gestures

namespace {

QString phrases(const std::vector<TCCService>& services)
{
    QStringList parts;
    for (const TCCService service : services) parts << SecurityLumenoViewModel::resetPhrase(service);
    return parts.join(u", "_s);
}

// Application locations by bundle identifier, shared by every model; a miss is kept too. The lock is never held
// while the locator is asked.
std::mutex urlCacheLock;
// Nothing here takes an entry out, so an answer, found or not, holds until the program ends.
QHash<QString, std::optional<QString>> urlCache;

std::optional<QString> appURL(const QString& bundleID,
                              const std::function<std::optional<QString>(const QString&)>& locate)
{
    {
        std::scoped_lock lock(urlCacheLock);
        const auto found = urlCache.constFind(bundleID);
        // Copied while the lock is held; an insertion by another thread could otherwise move the
        // entry during the read.
        if (found != urlCache.constEnd()) return *found;
    }
    // Between the two locks another caller may miss the same identifier. The locator is then asked
    // twice and the later answer stays.
    const std::optional<QString> answer = locate ? locate(bundleID) : std::nullopt;
    std::scoped_lock lock(urlCacheLock);
    urlCache.insert(bundleID, answer);
    return answer;
}

// The name the file manager shows for a path: its last component, a trailing separator aside.
QString displayName(const QString& path) { return QFileInfo(QDir::cleanPath(path)).fileName(); }

QString signatureSentence(const CodeSignatureService::Verdict& verdict)
{
    using Kind = CodeSignatureService::Verdict::Kind;
    switch (verdict.kind) {
    case Kind::developerID:
        // A vouched-for program may come without a name; the sentence then credits its repository.
        return verdict.developerName ? u"Éditeur vérifié — "_s + *verdict.developerName
                                     : u"Éditeur vérifié par son dépôt"_s;
    case Kind::apple: return u"Composant de la distribution"_s;
    case Kind::unsignedCode: return u"Personne ne s\u2019en porte garant (non signé)"_s;
    case Kind::unknown: break;
    }
    return u"Signature illisible"_s;
}

}  // namespace

QString SecurityLumenoViewModel::resetPhrase(TCCService service)
{
    // The wording is the same as serviceLabel() uses in SecurityForensics.cpp, so an access reads
    // alike in the list of changes and here. A change to one belongs in the other.
    switch (service) {
    case TCCService::camera: return u"la caméra"_s;
    case TCCService::microphone: return u"le micro"_s;
    case TCCService::screenCapture: return u"l’écran"_s;
    case TCCService::fullDisk: return u"tous les fichiers"_s;
    case TCCService::accessibility: return u"le contrôle de l’ordinateur"_s;
    case TCCService::inputMonitoring: return u"les frappes clavier"_s;
    case TCCService::contacts: return u"les contacts"_s;
    case TCCService::photos: return u"les photos"_s;
    case TCCService::calendars: return u"les calendriers"_s;
    case TCCService::location: return u"la localisation"_s;
    }
    return {};
}

void SecurityLumenoViewModel::setWorking(bool value)
{
    if (m_working == value) return;
    m_working = value;
    emit workingChanged();
}

void SecurityLumenoViewModel::resetAccess(const QString& client, std::optional<TCCService> service)
{
    // One reset at a time: a call made while another is under way is dropped without a notice.
    if (m_working) return;
    setWorking(true);
    std::vector<TCCService> services;
    // A service given by the caller is taken as it is, without looking at the grants. Without one,
    // the services allowed by the client's first grant are taken, and an unknown client gives an
    // empty list.
    if (service) {
        services.push_back(*service);
    } else {
        const auto found = std::find_if(m_privacy.grants.begin(), m_privacy.grants.end(),
                                        [&](const TCCGrant& grant) { return grant.client == client; });
        if (found != m_privacy.grants.end()) services = found->allowedServices();
    }
    if (services.empty()) {
        // This path never reaches the pool, so the flag must be lowered here, or every later reset
        // would be turned away.
        setWorking(false);
        m_resetNotice = u"Cette application n’a aucun accès sensible à réinitialiser."_s;
        emit resetNoticeChanged();
        return;
    }
    QThreadPool* const pool = m_setup.pool ? m_setup.pool : QThreadPool::globalInstance();
    pool->start([model = QPointer<SecurityLumenoViewModel>(this), runner = m_runner, probes = m_setup.probes,
                 sleep = m_setup.sleep, client, services] {
        std::vector<TCCService> done;
        std::vector<TCCService> refused;
        for (const TCCService each : services) {
            // Taking back the application's answer in the portals' store makes it ask again; a service no portal
            // guards has no answer any program may take back.
            const std::optional<PermissionStore::Resource> entry = PrivacyTCCLedger::storeResource(each);
            // Each service has its own command, so a refusal for one does not keep the others from
            // being taken back.
            const CommandOutput output =
                entry ? runner->run(kFlatpakTool, {"permission-remove", entry->table.toStdString(),
                                                   entry->id.toStdString(), client.toStdString()})
                      : CommandOutput{};
            (output.status == 0 ? done : refused).push_back(each);
        }
        // The ledger is read again after a pause, so that the accesses shown afterwards come from
        // a new reading and not from the exit codes.
        sleep(kResetSettleDelay);
        PrivacyTCCLedger::Ledger ledger = probes->privacy();
        postToMainThread([model, ledger = std::move(ledger), client, done, refused] {
            if (!model) return;
            // The ledger and names come first because publishReset() looks the client's name up.
            // The working flag falls before the outcome is signalled, so a slot that reacts to it
            // can already ask for another reset.
            model->setPrivacy(ledger);
            model->resolveClients(ledger);
            model->setWorking(false);
            model->publishReset(client, done, refused);
        });
    });
}

void SecurityLumenoViewModel::publishReset(const QString& client, const std::vector<TCCService>& done,
                                           const std::vector<TCCService>& refused)
{
    // The names were just rebuilt from the new ledger. A client that no longer appears in it is
    // called by its identifier.
    const QString name = m_clientNames.value(client, client);
    // Three outcomes: nothing refused gives a notice, a mixture gives an error naming both lists,
    // and nothing done gives an error alone. With the camera taken back and full disk access
    // refused, the second text is used.
    if (refused.empty()) {
        m_resetNotice = name + u" : "_s + phrases(done) + u" — revenu à « non décidé ». "_s +
                        u"L’application redemandera si le système le prévoit pour cet accès."_s;
        emit resetNoticeChanged();
    } else if (!done.empty()) {
        m_resetError = name + u" : "_s + phrases(done) + u" — c’est fait. En revanche "_s + phrases(refused) +
                       u" demandent votre geste : le système ne laisse aucune "_s +
                       u"application y toucher. Le volet des Paramètres s’ouvre sur la bonne liste."_s;
        // The same message in the familiar form of address. Both texts are set before the one
        // signal that covers them, and must be kept in step.
        m_resetErrorFamiliar = name + u" : "_s + phrases(done) + u" — c’est fait. En revanche "_s + phrases(refused) +
                               u" demandent ton geste : le système ne laisse aucune "_s +
                               u"application y toucher. Le volet des Paramètres s’ouvre sur la bonne liste."_s;
        emit resetErrorChanged();
    } else {
        m_resetError = u"Le système n’a laissé toucher à rien pour "_s + name + u" : "_s + phrases(refused) +
                       u" demandent votre geste. Aucune application ne peut "_s +
                       u"modifier ces autorisations à votre place — c’est la protection du "_s +
                       u"système lui-même. Le volet des Paramètres s’ouvre sur la bonne liste."_s;
        m_resetErrorFamiliar = u"Le système n’a laissé toucher à rien pour "_s + name + u" : "_s + phrases(refused) +
                               u" demandent ton geste. Aucune application ne peut "_s +
                               u"modifier ces autorisations à ta place — c’est la protection du "_s +
                               u"système lui-même. Le volet des Paramètres s’ouvre sur la bonne liste."_s;
        emit resetErrorChanged();
    }
    // One settings page can be opened at a time, so it is that of the first refused service; with
    // none refused, an earlier target is cleared.
    m_resetErrorTarget =
        refused.empty() ? std::nullopt : std::optional<QString>(TCCServices::settingsURL(refused.front()));
    emit resetErrorTargetChanged();
}

void SecurityLumenoViewModel::resolveClients(const PrivacyTCCLedger::Ledger& ledger)
{
    // The tables are rebuilt from nothing, so a client that has left the ledger leaves them too.
    // They replace the members only at the end, each with its own signal and only if it differs.
    QHash<QString, QString> names;
    QHash<QString, QString> icons;
    QHash<QString, Date> lastUses;
    for (const TCCGrant& grant : ledger.grants) {
        // A client with several grants is resolved once, by its first.
        if (names.contains(grant.client)) continue;
        // Here the client is itself the path: "/usr/bin/foo" is named "foo". No last use is looked
        // up for it.
        if (grant.isPathBased) {
            names.insert(grant.client, grant.client.section(u'/', -1));
            if (const AppIconResolver::Icon icon = AppIconResolver::icon(grant.client))
                icons.insert(grant.client, *icon);
            continue;
        }
        if (const std::optional<QString> location = appURL(grant.client, m_setup.locateApplication)) {
            names.insert(grant.client, displayName(*location));
            if (const AppIconResolver::Icon icon = AppIconResolver::icon(*location)) icons.insert(grant.client, *icon);
            if (const std::optional<Date> date = lastUsed(*location, grant.client))
                lastUses.insert(grant.client, *date);
            continue;
        }
        // An application that was not located takes the text after its last dot, as
        // SecurityForensics::shortClient() does: "org.example.Editor" becomes "Editor".
        const qsizetype dot = grant.client.lastIndexOf(u'.');
        names.insert(grant.client, dot < 0 ? grant.client : grant.client.mid(dot + 1));
    }
    if (names != m_clientNames) {
        m_clientNames = std::move(names);
        emit clientNamesChanged();
    }
    if (icons != m_clientIcons) {
        m_clientIcons = std::move(icons);
        emit clientIconsChanged();
    }
    if (lastUses != m_clientLastUsed) {
        m_clientLastUsed = std::move(lastUses);
        emit clientLastUsedChanged();
    }
}

std::optional<SecurityLumenoViewModel::PickedApplication>
SecurityLumenoViewModel::pickedApplication(const QString& path)
{
    const QFileInfo file(path);
    // A folder or a missing path gives nothing; a link to a regular file passes, because QFileInfo
    // follows it.
    if (!file.isFile()) return std::nullopt;
    const QString fileName = file.fileName();
    // 9 is the length of ".AppImage". "Notes.AppImage" gives "Notes" and no client, while a file
    // called just ".AppImage" fails the size test and then the ".desktop" test below.
    if (fileName.endsWith(u".AppImage"_s, Qt::CaseInsensitive) && fileName.size() > 9)
        return PickedApplication{.name = fileName.chopped(9), .client = std::nullopt};
    // 8 is the length of ".desktop", so a name must stand before the suffix. Unlike the test
    // above, this one minds upper and lower case.
    if (!fileName.endsWith(u".desktop"_s) || fileName.size() <= 8) return std::nullopt;
    const std::optional<DesktopEntryFile> entry = DesktopEntryFile::read(path.toStdString());
    if (!entry || entry->string("Type") != u"Application"_s) return std::nullopt;
    // The French name is asked for, and one that is absent or blank makes the entry unusable, so a
    // returned application always has a name here.
    const QString name = entry->localeString("Name", "fr").value_or(QString()).trimmed();
    if (name.isEmpty()) return std::nullopt;
    // The Flatpak identifier wins when the entry carries one. Otherwise the file name serves:
    // "org.example.Editor.desktop" gives the client "org.example.Editor".
    const QString flatpak = entry->string("X-Flatpak").value_or(QString());
    return PickedApplication{.name = name, .client = flatpak.isEmpty() ? fileName.chopped(8) : flatpak};
}

std::optional<Date> SecurityLumenoViewModel::lastUsed(const QString& appPath, const QString& bundleID)
{
    // An estimate from two traces, the later of which wins: when the program file was last read
    // and when the folder or file of that name under ~/.config was last modified. Nothing is
    // returned when neither can be examined.
    std::optional<Date> latest;
    const auto consider = [&](const struct timespec& when) {
        // Seconds and nanoseconds are joined into one number: 1,700 s and 500,000,000 ns make
        // 1,700.5.
        const Date date = Date::fromUnix(static_cast<double>(when.tv_sec) + static_cast<double>(when.tv_nsec) / 1e9);
        if (!latest || date > *latest) latest = date;
    };
    // One buffer serves both calls, so each time is taken from it right after its own stat()
    // succeeded.
    struct stat info {};
    const std::optional<std::filesystem::path> program = DesktopApplications::programOf(
        QFile::encodeName(appPath).toStdString(), DesktopApplicationPlaces::ofThisSession());
    if (program && ::stat(program->c_str(), &info) == 0) consider(info.st_atim);
    // The identifier comes from the permission store: one that is not a plain name names no settings of its own.
    const bool isPlainName = !bundleID.isEmpty() && bundleID != u"."_s && bundleID != u".."_s &&
                             !bundleID.contains(u'/') && !bundleID.contains(QChar(0));
    // Built for any identifier but examined only behind the plain-name test: with ".." it would be
    // the home folder itself, and with an empty identifier the whole of ~/.config.
    const QByteArray settings = QFile::encodeName(QDir::homePath() + u"/.config/"_s + bundleID);
    if (isPlainName && ::stat(settings.constData(), &info) == 0) consider(info.st_mtim);
    return latest;
}

SecurityLumenoViewModel::AppTrustReport SecurityLumenoViewModel::inspect(const QString& appPath,
                                                                         bool launchesAtStartup) const
{
    const std::filesystem::path bundle = appPath.toStdString();
    std::vector<TCCService> accesses;
    const std::optional<PickedApplication> picked = pickedApplication(appPath);
    // Only an application with a client can be matched to grants. An AppImage has none, so its
    // list of accesses stays empty.
    if (const std::optional<QString> identifier = picked ? picked->client : std::nullopt) {
        const QString& client = *identifier;
        const auto found = std::find_if(m_privacy.grants.begin(), m_privacy.grants.end(), [&](const TCCGrant& grant) {
            // The client of a path-based grant is a path, not an identifier, so such a grant is
            // left out even if the texts agree.
            return !grant.isPathBased && grant.client == client;
        });
        if (found != m_privacy.grants.end()) accesses = found->allowedServices();
    }

    const CodeSignatureService::Verdict verdict = m_setup.signature(bundle.string());
    const bool signatureOK = verdict.kind == CodeSignatureService::Verdict::Kind::developerID ||
                             verdict.kind == CodeSignatureService::Verdict::Kind::apple;

    std::optional<QString> origin;
    const ExtendedAttributeReader& attributes =
        m_setup.attributes ? *m_setup.attributes : systemExtendedAttributeReader();
    if (const std::optional<QString> value = QuarantinedDownloadsScanner::quarantineValue(bundle, attributes)) {
        const QuarantineMark mark = QuarantinedDownloadsScanner::parseQuarantineAttr(*value);
        if (mark.hasMark) origin = mark.agent;  // the address the file came from
    }

    // A desktop entry says who installed it and what it starts; one of the user's home that no package installed
    // is the user's own, which no package can vouch for.
    bool ownEntry = false;
    std::optional<QString> starts;
    if (appPath.endsWith(u".desktop"_s)) {
        const auto ownerOf = [this](const std::filesystem::path& path) {
            return m_setup.owner ? m_setup.owner(path) : FileOwner{};
        };
        // Both paths are normalised as text, without following links. From "/home/me",
        // "/home/me/Desktop/a.desktop" becomes "Desktop/a.desktop" and counts as inside;
        // "/usr/share/a.desktop" becomes "../../usr/share/a.desktop" and does not.
        const std::filesystem::path home = m_setup.home.lexically_normal();
        const std::filesystem::path relative = bundle.lexically_normal().lexically_relative(home);
        // A home of "/" is excluded because every file would lie in it. The test for an empty
        // relative path must precede the look at its first component, which would not exist.
        const bool inHome = !home.empty() && home != home.root_path() && !relative.empty() && *relative.begin() != "..";
        // An owner that could not be determined is not enough: the entry counts as the user's own
        // only when it is known that no package installed it.
        ownEntry = inHome && ownerOf(bundle).kind == FileOwner::Kind::unowned;
        if (const std::optional<std::filesystem::path> program =
                m_setup.programOf ? m_setup.programOf(bundle) : std::nullopt) {
            const FileOwner installed = ownerOf(*program);
            const QString path = QFile::decodeName(program->c_str());
            // The sentence goes no further than the lookup did. When the owner is undetermined it
            // gives the path alone, without claiming that no package installed it.
            switch (installed.kind) {
            case FileOwner::Kind::package:
                starts = path + u", du paquet « "_s + QString::fromStdString(installed.name) + u" »"_s;
                break;
            case FileOwner::Kind::flatpak:
                starts = path + u", du Flatpak « "_s + QString::fromStdString(installed.name) + u" »"_s;
                break;
            case FileOwner::Kind::unowned: starts = path + u", qu’aucun paquet n’a installé"_s; break;
            case FileOwner::Kind::undetermined: starts = path; break;
            }
        } else {
            starts = u"un programme introuvable sur cet ordinateur"_s;
        }
    }

    // `accesses` must be read together with `accessesReadable`: an empty list means no access only
    // when the ledger could be read. `starts` stays unset for a file that is not a desktop entry.
    return AppTrustReport{
        .id = appPath,
        .name = picked ? picked->name : displayName(appPath),
        .path = appPath,
        .signature = ownEntry ? u"Aucun paquet ne possède ce fichier : c’est une entrée du dossier personnel"_s
                              : signatureSentence(verdict),
        .signatureOK = signatureOK,
        .origin = std::move(origin),
        .accesses = std::move(accesses),
        .launchesAtStartup = launchesAtStartup,
        .accessesReadable = m_privacy.isReadable,
        .isOwnEntry = ownEntry,
        .starts = std::move(starts),
    };
}

void SecurityLumenoViewModel::clearGesture()
{
    if (!m_gesture) return;
    m_gesture.reset();
    emit gestureChanged();
}

void SecurityLumenoViewModel::clearResetNotice()
{
    if (!m_resetNotice) return;
    m_resetNotice.reset();
    emit resetNoticeChanged();
}

void SecurityLumenoViewModel::clearResetError()
{
    // The formal and familiar texts are set and cleared together, so testing one stands for both.
    if (!m_resetError) return;
    m_resetError.reset();
    m_resetErrorFamiliar.reset();
    emit resetErrorChanged();
}

void SecurityLumenoViewModel::setGesture(GestureReport report)
{
    // Stored and signalled without a comparison, unlike the values that go through assign(), so
    // the same outcome twice in a row is announced twice.
    m_gesture = std::move(report);
    emit gestureChanged();
}

void SecurityLumenoViewModel::trashDownload(const QuarantinedFile& file)
{
    QThreadPool* const pool = m_setup.pool ? m_setup.pool : QThreadPool::globalInstance();
    pool->start([model = QPointer<SecurityLumenoViewModel>(this), probes = m_setup.probes, roots = downloadRoots(),
                 file] {
        // Cleared first so that a value left on this pool thread by earlier work is not taken for
        // the reason. It is read right after the move, before another call can change it, and EIO
        // stands in when the move fails without setting it.
        errno = 0;
        const bool moved = FreedesktopTrash::forUser().moveToTrash(file.path.toStdString(), file.identity).has_value();
        // Why the move failed, in a short French text; the system's own words go to the log.
        const int failure = errno != 0 ? errno : EIO;
        if (!moved)
            OrvanelLog::app("security")
                .error("trash " + file.path.toStdString() + ": " + FailureText::technical(failure));
        const QString reason = moved ? QString() : FailureText::ofErrno(failure);
        // The folders are swept again whether or not the move succeeded, so the list follows the
        // disk.
        QuarantineSweep sweep = probes->downloads(roots, kQuarantinedFilesLimit);
        postToMainThread([model, sweep = std::move(sweep), file, moved, reason] {
            if (!model) return;
            // The list is brought up to date before the gesture is signalled, so the file has
            // already left it when the page says it is in the Trash.
            model->setQuarantined(sweep);
            if (moved)
                model->setGesture({file.name + u" est à la Corbeille"_s,
                                   u"Rien n’est supprimé : vous pouvez le restaurer tant que vous ne videz pas "
                                   u"la Corbeille."_s});
            else
                model->setGesture(
                    {u"Le système a refusé la mise à la Corbeille"_s, file.name + u" est resté en place. "_s + reason});
        });
    });
}

void SecurityLumenoViewModel::cutProcesses(const std::vector<std::int32_t>& pids, const QString& name)
{
    // Reading the process table and pinning each process block on the kernel: all of it runs on the pool, and the
    // outcome, then the ports read again after a pause, come back to the main thread.
    QThreadPool* const pool = m_setup.pool ? m_setup.pool : QThreadPool::globalInstance();
    // Chosen on the main thread and shared with the block, which keeps it alive even if the model
    // is destroyed meanwhile.
    const std::shared_ptr<ProcessSignals> road =
        m_setup.processSignals ? m_setup.processSignals : std::make_shared<PidFdSignals>(m_setup.roots);
    // The time of the reading is copied at the moment of the request. It belongs to the ports
    // known then, and a later reading does not move the limit for pids taken from them.
    pool->start([model = QPointer<SecurityLumenoViewModel>(this), pids, name, road, roots = m_setup.roots,
                 killable = m_setup.killable, portsReadAt = m_portsReadAt, probes = m_setup.probes,
                 sleep = m_setup.sleep, clock = m_setup.clock] {
        // A pid of the reading may have been reused since: each one is found again under the row's name with a
        // start before the reading, then pinned so that the signal reaches that very process.
        const ProcessTable table(roots);
        // Every process is pinned before the first is signalled, so the end of one cannot change
        // what a later pid refers to.
        std::vector<std::unique_ptr<PinnedProcess>> kept;
        for (const std::int32_t pid : pids) {
            // The guard is asked before the process table is read; a pid it turns away is dropped
            // silently and counts neither as sent nor as refused.
            const bool allowed = killable ? killable(pid, name) : PortKillGuard::isKillable(pid, name);
            if (!allowed) continue;
            const std::optional<ProcessRecord> record = table.read(pid);
            if (!record) continue;
            const QString kernelName = QString::fromStdString(record->name);
            // Linux cuts a process name to 15 bytes: "gnome-terminal-server" is known to the
            // kernel as "gnome-terminal-". A prefix is accepted only at that length, so a process
            // called "gnome" does not pass for it.
            const bool sameName = kernelName == name || (record->name.size() >= 15 && name.startsWith(kernelName));
            // A start later than the reading means the pid has passed to another process: with a
            // reading at 999.4, a start at 1,000 is turned away and one at 999 is kept.
            if (!sameName || static_cast<double>(record->startUnixSeconds) > portsReadAt.toUnix()) continue;
            Result<std::unique_ptr<PinnedProcess>> pinned = road->pin(identityOf(*record));
            if (!pinned) continue;
            kept.push_back(std::move(*std::move(pinned)));
        }
        // With nothing pinned the block ends here, without a report and without reading the ports
        // again. It also keeps stopReport() from being given a count of zero.
        if (kept.empty()) return;

        int refused = 0;
        for (const std::unique_ptr<PinnedProcess>& process : kept)
            if (!process->terminate()) ++refused;
        // Posted before the pause, so the outcome shows at once and does not wait for the ports.
        postToMainThread([model, report = stopReport(static_cast<int>(kept.size()), refused, name)]() mutable {
            if (model) model->setGesture(std::move(report));
        });

        sleep(kPortsRefreshDelay);
        // As in runProbe(), the time is taken before the ports are read.
        const Date readAt = clock->wallNow();
        PortsReport ports = probes->ports();
        postToMainThread([model, ports = std::move(ports), readAt] {
            if (!model) return;
            // The time is stored with the list it belongs to, so a later cut is judged against the
            // ports then known.
            model->m_portsReadAt = readAt;
            model->setPorts(ports);
        });
    });
}

SecurityLumenoViewModel::GestureReport SecurityLumenoViewModel::stopReport(int count, int refused, const QString& name)
{
    const QString graceful =
        u"L\u2019arrêt est gracieux : le programme se ferme proprement, rien n\u2019est supprimé et il peut être relancé."_s;
    // Must come first, and needs a count above zero: 0 refused out of 0 would read as a refusal.
    if (refused == count)
        return {u"Le système a refusé l\u2019arrêt"_s,
                name + u" n\u2019a pas reçu la demande — il tourne probablement avec des "_s +
                    u"droits qu’Orvanel n\u2019a pas. Rien n\u2019a changé."_s};
    if (refused == 0 && count == 1) return {u"Demande envoyée à "_s + name, graceful};
    if (refused == 0) return {u"Demande envoyée aux "_s + QString::number(count) + u" processus"_s, graceful};
    // Some received the request and some did not. With 3 processes and 1 refusal, the text says
    // that 2 out of 3 received it.
    return {u"Arrêt partiel"_s, QString::number(count - refused) + u" processus sur "_s + QString::number(count) +
                                    u" ont reçu la demande ; "_s + QString::number(refused) +
                                    u" l\u2019ont refusée. La liste se met à jour dans un instant."_s};
}
