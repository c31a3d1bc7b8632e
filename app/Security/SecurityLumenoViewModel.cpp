#include "Security/SecurityLumenoViewModel.h"

#include "Security/HygieneAuditor.h"
#include "Security/PersistenceThreatClassifier.h"
#include "Security/PortsScanner.h"
#include "Security/SecurityForensics.h"
#include "Security/SecurityHistory.h"
#include "Security/SecuritySnapshot.h"
#include "Security/SecurityVectorsScanner.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>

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
    for (const SecurityScanStep step : kAll)
        if (toString(step) == rawValue) return step;
    return std::nullopt;
}

}  // namespace SecurityScanSteps

namespace {

class SystemScanProbes final : public SecurityScanProbes {
public:
    std::vector<HygieneCheck> protections(const SecurityCommandRunning& runner) override
    {
        return HygieneAuditor::audit(runner);
    }
    PrivacyTCCLedger::Ledger privacy() override { return PrivacyTCCLedger::read(); }
    IntegrityReport integrity(int downloadLimit) override
    {
        std::optional<QString> version = IntegrityScanner::readXProtectVersion();
        IntegrityScanner::QuarantineReading reading = IntegrityScanner::readQuarantine(downloadLimit);
        return IntegrityReport{.xprotectVersion = std::move(version),
                               .downloads = std::move(reading.events),
                               .downloadsReadable = reading.readable};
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

void sleepFor(std::chrono::duration<double> duration) { std::this_thread::sleep_for(duration); }

CodeSignatureService::Verdict sharedVerdict(const std::string& path)
{
    return CodeSignatureService::shared().verdict(path);
}

// Fills the seams a test left empty with this system's; the cache stays as given.
SecurityScanSetup withDefaults(SecurityScanSetup setup)
{
    if (!setup.probes) setup.probes = SecurityScanProbes::system();
    if (!setup.clock) setup.clock = &systemClock();
    if (!setup.sleep) setup.sleep = sleepFor;
    if (!setup.signature) setup.signature = sharedVerdict;
    return setup;
}

void postToMainThread(std::function<void()> block)
{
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
    };
}

// What one scan's worker holds: its own copies of every seam, so that it never reads the model.
struct SecurityLumenoViewModel::ScanJob {
    std::shared_ptr<Interrupt> interrupt;
    QPointer<SecurityLumenoViewModel> model;
    std::shared_ptr<SecurityScanProbes> probes;
    std::shared_ptr<const SecurityCommandRunning> runner;
    const Clock* clock = nullptr;
    std::function<void(std::chrono::duration<double>)> sleep;
    std::vector<std::filesystem::path> downloadRoots;
    std::chrono::steady_clock::time_point started;

    // Queues `block` on the main thread, behind every block posted before it; dropped when the model is gone.
    void post(std::function<void(SecurityLumenoViewModel&)> block) const
    {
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
    if (m_interrupt) m_interrupt->stop();
}

SecurityVerdict SecurityLumenoViewModel::verdict() const
{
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
    if (m_isLoading) return;
    setIsLoading(true);
    setWasInterrupted(false);
    setDoneSteps({});
    setScanDuration(std::nullopt);
    setStep(SecurityScanStep::protections);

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
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void SecurityLumenoViewModel::loadIfNeeded()
{
    if (!loaded() && !isLoading()) scan();
}

void SecurityLumenoViewModel::interruptScan()
{
    if (m_interrupt) m_interrupt->stop();
}

void SecurityLumenoViewModel::runScan(const ScanJob& job)
{
    bool complete = false;
    bool stopped = false;
    for (const SecurityScanStep step : SecurityScanSteps::kAll) {
        if (step == SecurityScanStep::comparison) break;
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
        job.post([step, publish = std::move(publish)](SecurityLumenoViewModel& model) {
            publish(model);
            model.markDone(step);
        });
        const std::chrono::duration<double> elapsed = job.clock->steadyNow() - t0;
        if (elapsed < kMinimumStepDuration) job.sleep(kMinimumStepDuration - elapsed);
    }
    if (!stopped && !job.interrupt->isStopped()) {
        job.post([](SecurityLumenoViewModel& model) { model.compare(); });
        complete = true;
    }
    job.post([started = job.started, complete](SecurityLumenoViewModel& model) { model.finish(started, complete); });
}

SecurityLumenoViewModel::Publish SecurityLumenoViewModel::runProbe(const ScanJob& job, SecurityScanStep step)
{
    SecurityScanProbes& probes = *job.probes;
    switch (step) {
    case SecurityScanStep::protections:
        return [checks = probes.protections(*job.runner)](SecurityLumenoViewModel& model) { model.setChecks(checks); };
    case SecurityScanStep::privacy:
        return [ledger = probes.privacy()](SecurityLumenoViewModel& model) { model.setPrivacy(ledger); };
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
    case SecurityScanStep::ports:
        return [report = probes.ports()](SecurityLumenoViewModel& model) { model.setPorts(report); };
    case SecurityScanStep::comparison: break;
    }
    return [](SecurityLumenoViewModel&) {};
}

void SecurityLumenoViewModel::compare()
{
    setStep(SecurityScanStep::comparison);

    const UnixSeconds now = UnixSeconds::fromDate(m_setup.clock->wallNow());
    const std::vector<TCCGrant> grants = m_privacy.isReadable ? m_privacy.grants : std::vector<TCCGrant>{};
    const std::optional<std::int64_t> startupCount =
        m_startupMeasured ? std::optional<std::int64_t>(m_startupCount) : std::nullopt;
    SecuritySnapshot snapshot =
        SecuritySnapshot::make(m_checks, grants, startupCount, m_startupOrphans, m_vectors, now);

    SecurityHistory history = SecurityHistory::load(m_setup.cache);
    const std::optional<SecuritySnapshot> reference = history.reference(now, kReferenceWindow);
    setChanges(reference ? SecurityForensics::diff(*reference, snapshot, m_clientNames)
                         : std::vector<SecurityChange>{});
    history.append(std::move(snapshot));
    history.save(m_setup.cache);

    markDone(SecurityScanStep::comparison);
}

void SecurityLumenoViewModel::finish(std::chrono::steady_clock::time_point started, bool complete)
{
    setStep(std::nullopt);
    setIsLoading(false);
    setScanDuration(std::chrono::duration<double>(m_setup.clock->steadyNow() - started).count());
    setWasInterrupted(!complete);
    m_interrupt.reset();
    // Stopped before any step ended: as if the scan had not run, so the next loadIfNeeded() scans again.
    if (!complete && m_doneSteps.empty()) return;
    m_loaded = true;
    setLastScan(m_setup.clock->wallNow());
}

void SecurityLumenoViewModel::markDone(SecurityScanStep step)
{
    m_doneSteps.push_back(step);
    emit doneStepsChanged();
}

void SecurityLumenoViewModel::absorbStartup(const std::vector<StartupEntry>& entries, int orphanCount)
{
    m_startupCount = static_cast<int>(entries.size());
    m_startupOrphans = orphanCount;
    m_startupMeasured = true;
    classifyThreats(entries);
}

void SecurityLumenoViewModel::classifyThreats(const std::vector<StartupEntry>& entries)
{
    QThreadPool* const pool = m_setup.pool ? m_setup.pool : QThreadPool::globalInstance();
    pool->start([self = QPointer<SecurityLumenoViewModel>(this), entries, signature = m_setup.signature] {
        // Only programs run with administrator rights are signature-checked, each path once.
        PersistenceThreatClassifier::SignatureTable signatures;
        for (const StartupEntry& entry : entries) {
            if (!entry.needsAuth || !entry.programPath) continue;
            const QString& path = *entry.programPath;
            if (signatures.contains(path)) continue;
            std::error_code error;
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
    assign(this, m_quarantined, std::move(sweep.files), &SecurityLumenoViewModel::quarantinedChanged);
    assign(this, m_quarantinedTotal, sweep.total, &SecurityLumenoViewModel::quarantinedTotalChanged);
}

void SecurityLumenoViewModel::setPorts(PortsReport report)
{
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
