#pragma once
// The lighten flow: finds background programs that run for nothing, lets the user tick them, closes the ticked
// ones after a last re-check and keeps the report. Owned by the process page for its whole life.
//
//   idle, results, confirming, report --scan--> scanning(inventory) --next turn--> scanning(observation)
//     --3 s of network and disk measures--> scanning(crosscheck) --same turn--> results (confirming with the guard)
//   results, confirming --closeSelected--> closing --every candidate done--> report
//   any --dismiss--> idle (a scan in flight publishes nothing; a close stops before its next candidate)
// Main thread; samplers, readings and signals run on worker threads and report back only while the flow and
// its pass live. Waits run on the injected clock.

#include "CloseBatch.h"
#include "LightenSources.h"
#include "Processes/ProcessScanOptimizer.h"

#include "Clock.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Defaults;
class ProcessViewModel;

enum class V5LightenStep { inventory = 0, observation = 1, crosscheck = 2 };
inline constexpr std::array<V5LightenStep, 3> kAllV5LightenSteps{V5LightenStep::inventory, V5LightenStep::observation,
                                                                 V5LightenStep::crosscheck};

struct V5LightenPhase {
    enum class Kind { scanning, idle, results, confirming, closing, report };
    Kind kind = Kind::idle;
    V5LightenStep step = V5LightenStep::inventory;  // meaningful while scanning

    static V5LightenPhase scanning(V5LightenStep step) { return {Kind::scanning, step}; }
    static V5LightenPhase of(Kind kind) { return {kind, V5LightenStep::inventory}; }
    bool is(Kind other) const { return kind == other; }
    // Two scanning phases are equal only at the same step.
    friend bool operator==(const V5LightenPhase& a, const V5LightenPhase& b)
    {
        return a.kind == b.kind && (a.kind != Kind::scanning || a.step == b.step);
    }
};
QString toString(V5LightenPhase::Kind kind);  // the case name

class V5LightenScan : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString phaseName READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(int step READ stepNumber NOTIFY phaseChanged)  // -1 outside scanning
    Q_PROPERTY(QVariant observationProgress READ observationProgressValue NOTIFY observationProgressChanged)
    Q_PROPERTY(bool dormancyEstablished READ dormancyEstablished NOTIFY dormancyEstablishedChanged)
    Q_PROPERTY(QStringList selection READ selectionList NOTIFY selectionChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(int candidateCount READ candidateCount NOTIFY resultChanged)
    Q_PROPERTY(bool hasReport READ hasReport NOTIFY reportChanged)

public:
    static constexpr std::chrono::milliseconds kObservationWindow{3000};
    static constexpr std::chrono::milliseconds kTickInterval{80};
    static constexpr std::chrono::milliseconds kApplicationWait{1500};
    static constexpr const char* kKnownNormalKey = "orvanel.knownNormalProcesses";
    static constexpr const char* kGuardKey = "orvanel.debug.lightenGuard";

    // `defaults`: the application's own settings, read at each scan and close.
    V5LightenScan(LightenSources sources, const Clock& clock, const Defaults& defaults, QObject* parent = nullptr);
    ~V5LightenScan() override;

    V5LightenPhase phase() const { return m_phase; }
    // What the sheet's "Revenir" writes; also any phase a view sets.
    void setPhase(V5LightenPhase phase);
    const std::optional<ScanResult>& result() const { return m_result; }
    const std::optional<CloseReport>& report() const { return m_report; }
    const std::set<QString>& selection() const { return m_selection; }
    std::optional<double> observationProgress() const { return m_observationProgress; }
    bool dormancyEstablished() const { return m_dormancyEstablished; }

    // The result's candidates whose id is ticked, in the result's order; ids that match none are ignored.
    std::vector<SafeToCloseCandidate> selectedCandidates() const;
    std::uint64_t selectedBytes() const;

    // Starts a scan over the model's latest reading; ignored while scanning or closing.
    void scan(ProcessViewModel& model);
    Q_INVOKABLE void toggle(const QString& id);
    // The sheet's family buttons and "Tout désélectionner".
    void setSelection(std::set<QString> selection);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void askConfirmation();
    // Closes the selected candidates; nothing when none is selected.
    void closeSelected(ProcessViewModel& model);
    Q_INVOKABLE void dismiss();

    // The ids ticked when results appear: pre-checked orphans and leftovers.
    static std::set<QString> defaultSelection(const std::vector<SafeToCloseCandidate>& candidates);
    // The closes the sheet's own result offers while it is shown; none otherwise (a plain reading holds none of the
    // session's facts).
    int safeGestureCount() const;
    // "orvanel.knownNormalProcesses" lower-cased; absent or not an array: none; entries that are not texts skipped.
    static std::set<std::string> knownNormalNames(const Defaults& defaults);

    QString phaseName() const { return toString(m_phase.kind); }
    int stepNumber() const { return m_phase.is(V5LightenPhase::Kind::scanning) ? static_cast<int>(m_phase.step) : -1; }
    QVariant observationProgressValue() const;
    QStringList selectionList() const;
    bool hasResult() const { return m_result.has_value(); }
    int candidateCount() const { return m_result ? static_cast<int>(m_result->candidates.size()) : 0; }
    bool hasReport() const { return m_report.has_value(); }

signals:
    void phaseChanged();
    void resultChanged();
    void reportChanged();
    void selectionChanged();
    void observationProgressChanged();
    void dormancyEstablishedChanged();

private:
    struct ScanPass;
    void observe(const std::shared_ptr<ScanPass>& pass);
    void tick(const std::shared_ptr<ScanPass>& pass);
    void observationPartDone(const std::shared_ptr<ScanPass>& pass);
    void crossCheck(const std::shared_ptr<ScanPass>& pass);
    bool isCurrent(const std::shared_ptr<ScanPass>& pass) const { return pass && pass == m_scanPass; }
    // Runs `work` on a worker thread, then `then` on the main thread while this flow lives and `pass` is current.
    template <class Work, class Then> void offMainThread(const std::shared_ptr<ScanPass>& pass, Work work, Then then);

    void setResult(std::optional<ScanResult> result);
    void setReport(std::optional<CloseReport> report);
    void setObservationProgress(std::optional<double> progress);
    void setDormancyEstablished(bool established);
    void endCloseBatch();

    LightenSources m_sources;
    const Clock& m_clock;
    const Defaults& m_defaults;

    V5LightenPhase m_phase;
    std::optional<ScanResult> m_result;
    std::optional<CloseReport> m_report;
    std::set<QString> m_selection;
    std::optional<double> m_observationProgress;
    bool m_dormancyEstablished = true;

    std::shared_ptr<ScanPass> m_scanPass;  // the scan in flight
    QPointer<CloseBatch> m_closeBatch;     // the close in flight; a child of this flow
};
