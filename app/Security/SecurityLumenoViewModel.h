#pragma once
// The one model of the security audit. It runs the read-only audit in seven steps on a worker thread of its own,
// publishes each step's result on the main thread as the step ends, records the scan's progress, compares a
// complete scan with the snapshot history, keeps the persistence threats found among the startup items, and
// computes the verdict on every read. Main thread only, apart from the worker and the classification task, which
// touch no member and reach the model through blocks posted to the main thread.
//
// A scan:
//   idle --scan()--> scanning (isLoading, step set) --six probes, each posted as it ends, paced to 0.16 s-->
//   comparison (posted) --> finish (posted last, on every path) --> idle
//   scanning --interruptScan(): the worker stops at its next check; the probe in progress runs to its end and its
//   result is dropped--> finish (incomplete)
// The previous results stay published until their own step ends again. Only the comparison of a complete scan
// writes to the history.

#include "AI/AISurface.h"
#include "Caching/DiskCache.h"
#include "Clock.h"
#include "Commands/SystemCommandRunner.h"
#include "Packages/PackageIndex.h"
#include "Processes/CodeSignatureService.h"
#include "Signals/ProcessSignals.h"
#include "Security/HygieneCheck.h"
#include "Security/IntegrityScanner.h"
#include "Security/PersistenceThreat.h"
#include "Security/PortsReport.h"
#include "Security/PrivacyTCCLedger.h"
#include "Security/QuarantinedDownloadsScanner.h"
#include "Security/SecurityChange.h"
#include "Security/SecurityVerdict.h"
#include "Security/VectorsReport.h"
#include "Startup/StartupEntry.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class ExtendedAttributeReader;
class QThreadPool;

// The seven steps, in scan order. The raw value is the case name.
enum class SecurityScanStep { protections, privacy, integrity, downloads, vectors, ports, comparison };

namespace SecurityScanSteps {
inline constexpr std::array<SecurityScanStep, 7> kAll{
    SecurityScanStep::protections, SecurityScanStep::privacy, SecurityScanStep::integrity,  SecurityScanStep::downloads,
    SecurityScanStep::vectors,     SecurityScanStep::ports,   SecurityScanStep::comparison,
};
QString toString(SecurityScanStep step);
std::optional<SecurityScanStep> fromString(const QString& rawValue);  // exact raw values only
}  // namespace SecurityScanSteps

// The six readings of a scan, one call per probing step. Called on the scan's worker thread, one after another;
// each blocks while it reads and never fails (an unreadable source gives its unreadable result).
class SecurityScanProbes {
public:
    virtual ~SecurityScanProbes() = default;
    virtual std::vector<HygieneCheck> protections(const SecurityCommandRunning& runner) = 0;
    virtual PrivacyTCCLedger::Ledger privacy() = 0;
    // The signature set's version and at most `downloadLimit` recent downloads.
    virtual IntegrityReport integrity(int downloadLimit) = 0;
    virtual QuarantineSweep downloads(const std::vector<std::filesystem::path>& roots, int limit) = 0;
    virtual VectorsReport vectors(const SecurityCommandRunning& runner) = 0;
    virtual PortsReport ports() = 0;

    // The probes reading this machine.
    static std::shared_ptr<SecurityScanProbes> system();
};

// Everything the model reads besides its command runner; tests give their own.
struct SecurityScanSetup {
    std::shared_ptr<SecurityScanProbes> probes = SecurityScanProbes::system();
    // Durations and pacing on the steady clock; `lastScan` and the snapshot's date on the wall clock.
    const Clock* clock = &systemClock();
    // Blocks the calling worker thread for the duration given.
    std::function<void(std::chrono::duration<double>)> sleep;
    DiskCache::Store cache = DiskCache::Store::disabled();
    // The signature verdict of one program path; called on the classification's pool thread and by an inspection
    // on the main thread.
    std::function<CodeSignatureService::Verdict(const std::string& path)> signature;
    QThreadPool* pool = nullptr;  // runs the threat classification; null: the global pool
    // Whether the stop gesture may signal a port's owner; null: the port-owner guard on this machine.
    std::function<bool(std::int32_t pid, const QString& name)> killable;
    // Where the stop gesture re-reads a process before pinning it, and the road that signals it.
    SystemRoots roots;
    std::shared_ptr<ProcessSignals> processSignals;  // null: this kernel's pidfds
    // Where an inspection reads a bundle's quarantine mark; null: this system's files.
    std::shared_ptr<const ExtendedAttributeReader> attributes;
    // The location of the application with a bundle identifier, asked once per identifier for the life of the
    // program whatever the answer; null: this desktop, which keeps no register of applications by identifier.
    std::function<std::optional<QString>(const QString& bundleID)> locateApplication;
    // Who installed a file (the package, a Flatpak, nobody); null: nobody can say. The program a desktop entry
    // starts; null: none is found. The user's home folder. What an inspection says of a desktop entry.
    std::function<FileOwner(const std::filesystem::path&)> owner;
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& entry)> programOf;
    std::filesystem::path home;

    // This machine's probes, the system clock, a real sleep, the run's disk cache and signature service.
    static SecurityScanSetup forUser();
};

class SecurityLumenoViewModel : public QObject, public AISurface {
    Q_OBJECT
    Q_PROPERTY(int quarantinedTotal READ quarantinedTotal NOTIFY quarantinedTotalChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool wasInterrupted READ wasInterrupted NOTIFY wasInterruptedChanged)
    Q_PROPERTY(bool working READ working NOTIFY workingChanged)

public:
    struct GestureReport {
        QString title;
        QString message;
        friend bool operator==(const GestureReport&, const GestureReport&) = default;
    };

    // What an inspection found of one application.
    struct AppTrustReport {
        QString id;    // the application's full path
        QString name;  // the desktop entry's name, or the AppImage's file name without its extension
        QString path;
        QString signature;  // a French sentence
        bool signatureOK = false;
        // The program that downloaded the bundle, "une source non nommée" for a mark naming none; nothing without
        // a usable mark.
        std::optional<QString> origin;
        std::vector<TCCService> accesses;  // what the published ledger allows its identifier
        bool launchesAtStartup = false;    // the caller's answer
        bool accessesReadable = false;     // the published ledger was readable
        // A desktop entry of the user's home that no package installed: the user's own, told by where it lies
        // and what it starts rather than by a signature it cannot have; `signature` then says so.
        bool isOwnEntry = false;
        // A desktop entry: the program it starts and who installed that ("/usr/bin/xterm, du paquet « xterm »"),
        // or that none is found.
        std::optional<QString> starts;
        friend bool operator==(const AppTrustReport&, const AppTrustReport&) = default;
    };

    // Each probing step lasts at least this long from the start of its probe.
    static constexpr std::chrono::duration<double> kMinimumStepDuration{0.16};
    static constexpr int kRecentDownloadsLimit = 12;
    static constexpr int kQuarantinedFilesLimit = 24;
    // The reference snapshot is the newest one at least this old.
    static constexpr std::chrono::duration<double> kReferenceWindow{86'400};

    // Reads nothing and starts nothing; every published value takes its value before any scan.
    explicit SecurityLumenoViewModel(std::shared_ptr<const SecurityCommandRunning> runner, QObject* parent = nullptr);
    SecurityLumenoViewModel(std::shared_ptr<const SecurityCommandRunning> runner, SecurityScanSetup setup,
                            QObject* parent = nullptr);
    // A scan still running is asked to stop; its late results are dropped.
    ~SecurityLumenoViewModel() override;

    const std::vector<HygieneCheck>& checks() const { return m_checks; }
    const PrivacyTCCLedger::Ledger& privacy() const { return m_privacy; }
    const IntegrityReport& integrity() const { return m_integrity; }
    const VectorsReport& vectors() const { return m_vectors; }
    const std::vector<QuarantinedFile>& quarantined() const { return m_quarantined; }
    int quarantinedTotal() const { return m_quarantinedTotal; }
    const std::vector<PortConnection>& ports() const { return m_ports; }
    const PortsReport& portsReport() const { return m_portsReport; }
    const std::vector<PersistenceThreat>& threats() const { return m_threats; }
    const std::vector<SecurityChange>& changes() const { return m_changes; }
    const QHash<QString, QString>& clientNames() const { return m_clientNames; }
    const QHash<QString, QString>& clientIcons() const { return m_clientIcons; }  // client -> picture file
    const QHash<QString, Date>& clientLastUsed() const { return m_clientLastUsed; }
    // What the central store's warm-up reads and calls is virtual, so that its tests can record it.
    virtual bool isLoading() const { return m_isLoading; }
    const std::optional<Date>& lastScan() const { return m_lastScan; }
    const std::optional<SecurityScanStep>& step() const { return m_step; }
    const std::vector<SecurityScanStep>& doneSteps() const { return m_doneSteps; }
    const std::optional<double>& scanDuration() const { return m_scanDuration; }  // seconds
    bool wasInterrupted() const { return m_wasInterrupted; }
    bool working() const { return m_working; }
    const std::optional<GestureReport>& gesture() const { return m_gesture; }
    const std::optional<QString>& resetError() const { return m_resetError; }  // addressing the user as "vous"
    // The same in the familiar "tu" form, for the first-generation page; set and cleared with resetError.
    const std::optional<QString>& resetErrorFamiliar() const { return m_resetErrorFamiliar; }
    const std::optional<QString>& resetErrorTarget() const { return m_resetErrorTarget; }
    const std::optional<QString>& resetNotice() const { return m_resetNotice; }
    // The page has shown the outcome and the user dismissed it; each signals only when a value goes.
    void clearGesture();
    void clearResetNotice();
    void clearResetError();

    int startupCount() const { return m_startupCount; }
    int startupOrphans() const { return m_startupOrphans; }
    // A scan has finished with at least one step done.
    virtual bool loaded() const { return m_loaded; }
    // A page has handed the startup numbers over at least once.
    bool startupMeasured() const { return m_startupMeasured; }

    // Computed from the checks, the profile and hosts counts and the threats at every read.
    SecurityVerdict verdict() const;
    // The security page as the assistant sees it: the summary of the published results (defined beside the other
    // page summaries); navigation only.
    std::vector<CitedMetric> aiContextSummary() const override;

    // Starts a scan and returns at once; nothing while one runs (a second request is not queued).
    Q_INVOKABLE virtual void scan();
    // scan() when no scan has finished with a step done and none runs.
    Q_INVOKABLE void loadIfNeeded();
    // Asks the running scan to stop at its next check; nothing when none runs.
    Q_INVOKABLE void interruptScan();
    // Records the startup numbers a page hands over and classifies the entries.
    void absorbStartup(const std::vector<StartupEntry>& entries, int orphanCount);
    // Classifies on a pool thread and returns at once; `threats` changes later. Of two classifications, the last
    // to finish decides.
    void classifyThreats(const std::vector<StartupEntry>& entries);

    // Resets the client's privacy answers for `service`, or for every service the published ledger lists it with,
    // through the system's reset tool; the outcome lands in resetNotice or resetError. Nothing while one runs.
    void resetAccess(const QString& client, std::optional<TCCService> service);
    // Moves the download to the Trash on a pool thread, sweeps the downloads again whatever the outcome, then
    // publishes the sweep and the outcome in `gesture`.
    void trashDownload(const QuarantinedFile& file);
    // Asks the port's owners to quit with SIGTERM, once each, and refreshes the ports list after a pause. Returns at
    // once: the process table is read, and each process pinned and signalled, on the pool thread; the outcome
    // lands in `gesture`, then the ports. Nothing when no owner is still the one the reading saw.
    void cutProcesses(const std::vector<std::int32_t>& pids, const QString& name);
    // The outcome of asking `count` kept processes of `name` to quit, `refused` of which refused.
    static GestureReport stopReport(int count, int refused, const QString& name);
    static constexpr std::chrono::duration<double> kPortsRefreshDelay{0.7};
    // An application the user may pick for an inspection: a desktop entry of type Application (a Flatpak's
    // exported one included) or an AppImage file. Its name and the identifier the permission store knows it by
    // (the Flatpak's id, else the entry's desktop id; none for an AppImage); nothing for any other file.
    struct PickedApplication {
        QString name;
        std::optional<QString> client;
        friend bool operator==(const PickedApplication&, const PickedApplication&) = default;
    };
    static std::optional<PickedApplication> pickedApplication(const QString& path);
    // The signature, origin and privacy accesses of the application at `appPath` (as pickedApplication reads it),
    // read now on the calling (main) thread. Never fails: what cannot be read is told as such.
    AppTrustReport inspect(const QString& appPath, bool launchesAtStartup) const;
    // The later of the last access of the program the application at `appPath` starts (as the inventory reads its
    // last use) and the last change of the user's settings for `bundleID` (~/.config/<bundleID>, for a plain name
    // only); nothing when neither can be read.
    static std::optional<Date> lastUsed(const QString& appPath, const QString& bundleID);
    // The phrase used in messages of each service.
    static QString resetPhrase(TCCService service);
    // Takes an application's answers out of the portals' permission store, by argv.
    static constexpr const char* kFlatpakTool = "/usr/bin/flatpak";
    // Waited before the ledger is read again after a reset.
    static constexpr std::chrono::duration<double> kResetSettleDelay{0.35};

    static QString rawValue(SecurityScanStep step) { return SecurityScanSteps::toString(step); }
    // The folders the downloads step sweeps: the user's Downloads folder, then the Desktop, as the user's folder
    // settings name them.
    static std::vector<std::filesystem::path> downloadRoots();

signals:
    void checksChanged();
    void privacyChanged();
    void integrityChanged();
    void vectorsChanged();
    void quarantinedChanged();
    void quarantinedTotalChanged();
    void portsChanged();
    void portsReportChanged();
    void threatsChanged();
    void changesChanged();
    void clientNamesChanged();
    void clientIconsChanged();
    void clientLastUsedChanged();
    void isLoadingChanged();
    void lastScanChanged();
    void stepChanged();
    void doneStepsChanged();
    void scanDurationChanged();
    void wasInterruptedChanged();
    void workingChanged();
    void gestureChanged();
    void resetErrorChanged();
    void resetErrorTargetChanged();
    void resetNoticeChanged();

private:
    // Publishing, main thread. Each emits its signal only when the value differs.
    void setChecks(std::vector<HygieneCheck> value);
    void setPrivacy(PrivacyTCCLedger::Ledger value);
    void setIntegrity(IntegrityReport value);
    void setVectors(VectorsReport value);
    void setQuarantined(QuarantineSweep sweep);
    void setPorts(PortsReport report);
    void setThreats(std::vector<PersistenceThreat> value);
    void setChanges(std::vector<SecurityChange> value);
    void setIsLoading(bool value);
    void setLastScan(std::optional<Date> value);
    void setStep(std::optional<SecurityScanStep> value);
    void setDoneSteps(std::vector<SecurityScanStep> value);
    void setScanDuration(std::optional<double> value);
    void setWasInterrupted(bool value);

    // The stop flag one scan shares with its worker; `value` is read and written under `lock` only, and never
    // goes back to false.
    class Interrupt {
    public:
        void stop()
        {
            std::scoped_lock guard(lock);
            value = true;
        }
        bool isStopped() const
        {
            std::scoped_lock guard(lock);
            return value;
        }

    private:
        mutable std::mutex lock;
        bool value = false;
    };
    struct ScanJob;
    using Publish = std::function<void(SecurityLumenoViewModel&)>;

    // Worker thread.
    static void runScan(const ScanJob& job);
    static Publish runProbe(const ScanJob& job, SecurityScanStep step);
    // Main thread, posted by the worker.
    void compare();
    void finish(std::chrono::steady_clock::time_point started, bool complete);
    void markDone(SecurityScanStep step);
    void setWorking(bool value);
    void setGesture(GestureReport report);
    void publishReset(const QString& client, const std::vector<TCCService>& done,
                      const std::vector<TCCService>& refused);
    // Display names, icons and last-use dates of the ledger's clients; replaces all three maps.
    void resolveClients(const PrivacyTCCLedger::Ledger& ledger);

    std::vector<HygieneCheck> m_checks;
    PrivacyTCCLedger::Ledger m_privacy = PrivacyTCCLedger::Ledger::unreadable();
    IntegrityReport m_integrity = IntegrityReport::empty();
    VectorsReport m_vectors = VectorsReport::empty();
    std::vector<QuarantinedFile> m_quarantined;
    int m_quarantinedTotal = 0;
    std::vector<PortConnection> m_ports;
    PortsReport m_portsReport = PortsReport::empty();
    Date m_portsReadAt;  // when the published ports reading began
    std::vector<PersistenceThreat> m_threats;
    std::vector<SecurityChange> m_changes;
    QHash<QString, QString> m_clientNames;
    QHash<QString, QString> m_clientIcons;
    QHash<QString, Date> m_clientLastUsed;
    bool m_isLoading = false;
    std::optional<Date> m_lastScan;
    std::optional<SecurityScanStep> m_step;
    std::vector<SecurityScanStep> m_doneSteps;
    std::optional<double> m_scanDuration;
    bool m_wasInterrupted = false;
    bool m_working = false;
    std::optional<GestureReport> m_gesture;
    std::optional<QString> m_resetError;
    std::optional<QString> m_resetErrorFamiliar;
    std::optional<QString> m_resetErrorTarget;
    std::optional<QString> m_resetNotice;

    int m_startupCount = 0;
    int m_startupOrphans = 0;
    bool m_loaded = false;
    std::shared_ptr<Interrupt> m_interrupt;
    const std::shared_ptr<const SecurityCommandRunning> m_runner;
    bool m_startupMeasured = false;

    const SecurityScanSetup m_setup;
};
