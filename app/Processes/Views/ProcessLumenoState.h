#pragma once
// The first-generation process page's state. It samples nothing for display: it regroups the store's process
// model's latest list into a classified capture whose order stays frozen until the next capture, while the
// figures follow the model through a map by group id, refreshed at most every 3 s on a one-second clock.
//
// Captures happen only: at an appearance while the capture is wholly empty, when the model's list first fills
// while it is, 8 s after each appearance when no application works (every application group under 0.5 %),
// on the header's re-freeze, and after a close batch. The frontmost application is asked off the main thread
// (it blocks on the display server), so a capture lands once it has answered; captures asked meanwhile are
// served by that one.
//
// Each change made by a control records the animation the views should run it with, read at the change (none
// under Reduce Motion). Pins and names marked normal live in the settings; so does the detail level.
// Main thread only; every wait runs on the injected clock and late work finds the state gone rather than crash.

#include "Design/SecondTick.h"
#include "Processes/ClassifiedSnapshot.h"
#include "Processes/ProcessFamily.h"
#include "Processes/ProcessLearningStore.h"
#include "Processes/ProcessPinStore.h"
#include "Processes/ProcessViewModel.h"
#include "Processes/ProcessWatchDetector.h"
#include "Processes/Views/CloseBatch.h"
#include "Processes/Views/LightenSources.h"
#include "Processes/Views/ProcessLumenoClosing.h"
#include "Processes/Views/ProcessLumenoFigures.h"
#include "Processes/Views/ProcessLumenoScan.h"

#include "Clock.h"
#include "Date.h"

#include <QObject>
#include <QHash>
#include <QSet>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AISurfaceRegistry;
class ApplicationLauncher;
class Defaults;

// How the views run a change: the page's curve (0.23, 1, 0.32, 1), an ease-out or ease-in-out, or at once.
struct ProcessLumenoAnimation {
    enum class Curve { none, standard, easeOut, easeInOut };
    Curve curve = Curve::none;
    double seconds = 0;

    // The curve unless motion is reduced, then none.
    static ProcessLumenoAnimation of(Curve curve, double seconds, bool reduceMotion);
    friend bool operator==(const ProcessLumenoAnimation&, const ProcessLumenoAnimation&) = default;
};

class ProcessLumenoState : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kExpertModeKey = "orvanel.expertMode";
    static constexpr const char* kLastScanKey = "orvanel.process.lastScan";
    static constexpr const char* kDebugFamilyKey = "orvanel.debug.fam";
    static constexpr const char* kDebugScanSceneKey = "orvanel.debug.scanScene";
    static constexpr std::chrono::milliseconds kLiveRefreshInterval{3000};
    static constexpr std::chrono::milliseconds kQuietCheckDelay{8000};
    // A capture that has fallen behind the machine is taken again once it is this old, so that programs coming
    // and going by the second do not reorder the list at every refresh.
    static constexpr std::chrono::seconds kBehindRecaptureAge{15};
    static constexpr std::chrono::milliseconds kRelaunchDelay{900};
    static constexpr double kQuietApplicationCpu = 0.5;  // percent, summed over a group
    static constexpr std::chrono::milliseconds kApplicationWait{700};
    static constexpr std::chrono::milliseconds kForceWait{600};
    static constexpr std::chrono::milliseconds kRecaptureDelay{600};
    static constexpr std::chrono::milliseconds kScanWindow{1000};
    static constexpr std::uint64_t kScanDiskThreshold = 65'536;
    static constexpr std::uint64_t kScanNetworkThreshold = 4096;

    struct Setup {
        ProcessViewModel* model = nullptr;  // required; the store's, outlives the state
        Defaults* defaults = nullptr;       // required; the standard settings
        const Clock* clock = &systemClock();
        AISurfaceRegistry* surfaces = nullptr;  // absent: no surface is registered
        // The page's own samplers and scanner (made once, here), the signal layer, the session's windows, the
        // system rule and the session's uid.
        LightenSources sources;
        ApplicationLauncher* launcher = nullptr;  // absent: this desktop's
        std::function<bool()> reduceMotion;       // absent: motion is not reduced
        // Runs blocking work (the frontmost question, window requests); absent: the shared thread pool.
        std::function<void(std::function<void()>)> background;
        std::string userName;  // the session's account name; empty: read from the account database
    };

    explicit ProcessLumenoState(Setup setup, QObject* parent = nullptr);
    ~ProcessLumenoState() override;

    // --- the family rule and the capture, as pure functions
    // One group's family, given the frontmost application's desktop-file id and the model's dormant pids.
    static ProcessFamily familyOf(const ProcessGroup& group, const std::optional<QString>& frontmostID,
                                  const PidSet& dormantPIDs, const SystemProcessRule& rule);
    // Every group in its family, each family in its order (apps and background by weight, system and dormant by
    // processor share; memory breaks ties; the grouper's order stays among equals), with the tally. Against the
    // capture shown before, a family keeps its rows' order (newcomers after them) except where a row is heavier than
    // the one above it and the figures they show differ.
    static ClassifiedSnapshot classify(const std::vector<ProcessGroup>& groups,
                                       const std::optional<QString>& frontmostID, const PidSet& dormantPIDs,
                                       const SystemProcessRule& rule, const ClassifiedSnapshot& shownBefore = {});
    // "il y a N s", "min", "h" or "j" from `date` to `now`; a date after now counts 0 s.
    static QString relative(Date date, Date now);

    // --- appearance and the clock
    // The page came on screen: polling, the assistant's surface, the stored pins and names, the debug switches,
    // a capture when the capture is wholly empty, and the 8-s check.
    void appear();
    // One clock tick: the time, and the live figures of the model's reading when it is newer than the one shown
    // and 3 s have passed since the last refresh. A live refresh that finds a program started
    // or gone since a capture at least kBehindRecaptureAge old captures again, unless the pointer rests on a row or a
    // close runs: the list on screen follows the machine by itself, and a row never moves under the pointer. Such a
    // tick tells its change with the capture's, so both show in one frame.
    void tick();

    // --- the capture
    // Rebuilds the capture from the model's current list once the frontmost application is known.
    void captureSnapshot(ProcessLumenoAnimation animation = {});
    // The header's re-freeze control: a capture on the page's curve.
    void refreeze();
    void refreshLive();
    const ClassifiedSnapshot& snapshot() const { return m_snapshot; }
    Date snapshotAt() const { return m_snapshotAt; }
    // When the figures on screen were measured: the model's reading the last live refresh showed.
    Date measuredAt() const;
    // Some group of the capture has gone, or a group has come that the capture does not hold.
    bool captureIsBehind() const;
    const std::optional<ProcessWatchCandidate>& watchCandidate() const { return m_watchCandidate; }
    // The live copy of `group`, or the group itself once it has gone.
    const ProcessGroup& live(const ProcessGroup& group) const;
    const QHash<QString, ProcessGroup>& liveByID() const { return m_liveByID; }
    Date lastLiveRefresh() const { return m_lastLiveRefresh; }
    Date currentTime() const { return m_currentTime; }
    QString relative(Date date) const { return relative(date, m_currentTime); }
    std::set<std::string> liveRelativeNames() const;
    const std::vector<ProcessGroup>& familyGroups(ProcessFamily family) const;
    // The animation of the latest change the views are told of.
    const ProcessLumenoAnimation& lastAnimation() const { return m_lastAnimation; }

    // --- figures of one group, over the capture and the model
    double weightFraction(const ProcessGroup& group) const;
    ProcessLumenoVerdict::Trend trend(const ProcessGroup& group) const;
    Date earliestStart(const ProcessGroup& group) const;
    std::vector<ProcessAnomaly> anomalies(const ProcessGroup& group) const;
    QString ownerLabel(const ProcessGroup& group) const;

    // --- pins, names marked normal, relaunch
    const QSet<QString>& pins() const { return m_pins; }
    const QSet<QString>& knownNormal() const { return m_knownNormal; }
    void togglePin(const ProcessGroup& group);
    // Stores the lower-cased display name; ends the watch when it is that group's.
    void markNormal(const ProcessGroup& group);
    // The inspector's "C'est normal": marks the group, notes it, and lets the note go 1.6 s later unless another
    // group was noted meanwhile.
    void noteNormal(const ProcessGroup& group);
    // Asks the application to end as a person would; 0.9 s later starts its entry again when its main process
    // has ended, else brings its window forward (a running program is not started twice). Nothing without an
    // entry or a desktop-file id.
    void relaunch(const ProcessGroup& group);

    // --- closes: the one-group quit's texts, the bulk bar, batches, the report, the force and the footer
    // A batch: `closing` while it runs; then its report and, 0.6 s later, a capture. Applications get their
    // normal request and 0.7 s; background groups are re-checked by a CloseBatch on the page's own samplers.
    // Applications still alive after an accepted request are offered for forcing, with their pins.
    QString quitTitle() const { return ProcessLumenoClosing::quitTitle(model().groupToQuit()); }
    QString quitMessage() const;
    // The ticked groups in the order apps, system, background, dormant, as live copies.
    std::vector<ProcessGroup> bulkSelection() const;
    bool showsBulkBar() const { return expertMode() && !m_checked.isEmpty(); }
    QString bulkCountText() const;
    QString bulkMemoryText() const;
    void uncheckAll() { setChecked({}); }
    // "Fermer la sélection": the bulk confirmation holds the selection.
    void chooseBulkClose() { setBulkToClose(bulkSelection()); }
    const std::optional<std::vector<ProcessGroup>>& bulkToClose() const { return m_bulkToClose; }
    void setBulkToClose(std::optional<std::vector<ProcessGroup>> groups);
    // The bulk confirmation's destructive button: closes the held groups and lowers the confirmation.
    void confirmBulkClose();
    void runBulkClose(std::vector<ProcessGroup> groups);
    // The results sheet's close: the result's candidates among `ids`, in the result's order.
    void closeSelected(const QSet<QString>& ids);
    const std::optional<ScanResult>& scanResult() const { return m_scanResult; }
    void setScanResult(std::optional<ScanResult> result);
    const std::optional<CloseReport>& closeReport() const { return m_closeReport; }
    std::vector<ProcessGroup> forceableGroups() const;
    QStringList forceableNames() const;
    bool confirmForce() const { return m_confirmForce; }
    void setConfirmForce(bool shown);
    // "Forcer l'arrêt": SIGKILL through each offered application's pin, one at a time, and the report rewritten.
    void forceClose();
    // The report sheet goes: no report and nothing offered for forcing.
    void dismissReport();
    ProcessLumenoClosing::Footer footer() const;

    // --- the safe-to-close scan
    // Takes its inputs now (apps, background and dormant groups, their pids, names marked normal, dormant pids,
    // names alive beside programs), raises `scanning`, then measures one second of disk and network activity on
    // the page's own samplers (the frontmost application is asked meanwhile) and judges on the main thread:
    // `scanning` falls and `scanResult` is set in one change. A state gone by then publishes nothing.
    void runScan();
    QString lastScanLabel() const { return ProcessLumenoScan::lastScanLabel(lastScanRaw(), m_currentTime); }
    QString scanButtonLabel() const { return ProcessLumenoScan::fullButtonLabel(m_scanning); }
    QString compactScanButtonLabel() const { return ProcessLumenoScan::compactButtonLabel(m_scanning, m_pageWidth); }
    bool scanButtonEnabled() const { return ProcessLumenoScan::buttonEnabled(m_scanning, m_closing); }

    // --- the rest of the page's state, read and written by its views
    bool expertMode() const;
    void setExpertMode(bool expert);
    ProcessFamily famFilter() const { return m_famFilter; }
    void setFamFilter(ProcessFamily family);
    const std::optional<QString>& selectedID() const { return m_selectedID; }
    void setSelectedID(std::optional<QString> id);
    const std::optional<QString>& hoveredID() const { return m_hoveredID; }
    void setHoveredID(std::optional<QString> id);
    const std::optional<QString>& expandedID() const { return m_expandedID; }
    void setExpandedID(std::optional<QString> id);
    const QString& query() const { return m_query; }
    void setQuery(const QString& query);
    const QSet<QString>& checked() const { return m_checked; }
    void setChecked(QSet<QString> checked);
    double pageWidth() const { return m_pageWidth; }
    void setPageWidth(double width);
    const std::optional<ProcessFamily>& hoveredTile() const { return m_hoveredTile; }
    void setHoveredTile(std::optional<ProcessFamily> family);
    const std::optional<QString>& notedID() const { return m_notedID; }
    void setNotedID(std::optional<QString> id);
    bool scanning() const { return m_scanning; }
    void setScanning(bool scanning);
    bool closing() const { return m_closing; }
    void setClosing(bool closing);
    QString lastScanRaw() const;

    ProcessViewModel& model() const { return *m_setup.model; }
    const SystemProcessRule& rule() const { return m_setup.sources.rule; }
    const Clock& clock() const { return *m_setup.clock; }
    Defaults& defaults() const { return *m_setup.defaults; }
    const LightenSources& sources() const { return m_setup.sources; }
    // The page's own network and disk samplers and its scanner for the fresh snapshot of a re-validation.
    ActivityProbes& probes() const { return *m_probes; }
    bool reduceMotion() const { return m_setup.reduceMotion && m_setup.reduceMotion(); }

signals:
    void snapshotChanged();
    void liveChanged();
    void timeChanged();
    void pinsChanged();
    void knownNormalChanged();
    void watchChanged();
    void pageChanged();   // filter, selection, hover, query, ticks, width, note, flags, detail level
    void closeChanged();  // bulk confirmation, scan result, report, forceable applications, force confirmation

private:
    bool noApplicationWorks() const;
    void countShownReading();
    void applyCapture(std::optional<QString> frontmostID);
    void modelListChanged();
    void readLive();  // the live figures of the model's current reading, told of by the caller
    void runInBackground(std::function<void()> work) const;
    std::vector<ProcessGroup> regroup() const;

    struct Forceable {
        ProcessGroup group;
        std::shared_ptr<PinnedProcess> mainProcess;
    };
    struct Batch {
        std::vector<ProcessGroup> applications;
        std::vector<SafeToCloseCandidate> candidates;
        std::size_t next = 0;
        CloseReport report;
        std::vector<Forceable> survivors;
        bool remembersScan = false;
    };
    void startBatch(std::shared_ptr<Batch> batch);
    void closeNextApplication(std::shared_ptr<Batch> batch);
    void revalidate(std::shared_ptr<Batch> batch);
    void finishBatch(std::shared_ptr<Batch> batch);
    void forceNext(std::shared_ptr<std::vector<Forceable>> groups, std::size_t index, CloseReport old,
                   std::shared_ptr<CloseReport> fresh);
    void recaptureLater();
    LightenSources batchSources() const;

    Setup m_setup;
    std::shared_ptr<ActivityProbes> m_probes;
    ProcessLearningStore m_learning;
    ProcessPinStore m_pinStore;

    ClassifiedSnapshot m_snapshot;
    Date m_snapshotAt;
    std::optional<ProcessWatchCandidate> m_watchCandidate;
    QSet<QString> m_knownNormal;
    QSet<QString> m_pins;
    std::optional<QString> m_selectedID;
    std::optional<QString> m_hoveredID;
    ProcessFamily m_famFilter = ProcessFamily::apps;
    QString m_query;
    QSet<QString> m_checked;
    std::optional<QString> m_expandedID;
    Date m_lastLiveRefresh = kDistantPast;
    std::optional<std::chrono::steady_clock::time_point> m_lastLiveRefreshSteady;
    Date m_shownReadingAt{m_setup.model->lastPollDate()};  // the model's reading whose figures are shown
    bool m_tickHeld = false;                               // a tick's change waits for the capture it asked for
    // The shown reading's programs at work and zombies, for the footer: the same reading as the stamp's.
    std::int64_t m_shownActive = 0;
    std::int64_t m_shownZombies = 0;
    // When the check after the page appears is due; it runs at the first tick from then on.
    std::optional<std::chrono::steady_clock::time_point> m_quietCheckDue;
    bool m_scanning = false;
    bool m_closing = false;
    QHash<QString, ProcessGroup> m_liveByID;
    Date m_currentTime;
    double m_pageWidth = 1200;
    std::optional<ProcessFamily> m_hoveredTile;
    std::optional<QString> m_notedID;

    std::optional<std::vector<ProcessGroup>> m_bulkToClose;
    std::vector<Forceable> m_forceable;
    bool m_confirmForce = false;
    std::optional<ScanResult> m_scanResult;
    std::optional<CloseReport> m_closeReport;

    ProcessLumenoAnimation m_lastAnimation;
    std::optional<ProcessLumenoAnimation> m_captureInFlight;  // the animation of the latest capture asked
    SecondTick m_secondTick{*m_setup.clock};  // the page's clock, on the whole seconds every figure rides
    bool m_listWasEmpty = true;
};
