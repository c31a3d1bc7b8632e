#pragma once
// The process page's one immutable value: a rank per displayed program group, the tracked totals and the page
// clock, from which every text the page shows is derived when read (state, sentence, signals, scope, status-bar
// context, freshness). No member reads a clock, a locale or a model; nothing is cached. Numbers are plain digits.
// Shares are fractions of what the page tracks (the displayed groups), not of the machine's capacity.

#include "Date.h"
#include "Design/V5/V5Status.h"
#include "RunningProcesses/ProcessGroup.h"
#include "RunningProcesses/ProcessScanner.h"
#include "SystemMetrics.h"
#include "RunningProcesses/SystemProcess.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

enum class V5ProcessResource { processor, memory };
inline constexpr std::array<V5ProcessResource, 2> kAllV5ProcessResources{V5ProcessResource::processor,
                                                                         V5ProcessResource::memory};
QString toString(V5ProcessResource resource);  // the case name
std::optional<V5ProcessResource> v5ProcessResourceFromString(QStringView raw);

enum class V5ProcessEmphasis { dominant, ordinary, muted };
inline constexpr std::array<V5ProcessEmphasis, 3> kAllV5ProcessEmphases{
    V5ProcessEmphasis::dominant, V5ProcessEmphasis::ordinary, V5ProcessEmphasis::muted};
QString toString(V5ProcessEmphasis emphasis);  // the case name
std::optional<V5ProcessEmphasis> v5ProcessEmphasisFromString(QStringView raw);

enum class V5ProcessState { calm, oneLeads, contended, saturated, memoryTight, memoryExhausted, paused, firstReading };
inline constexpr std::array<V5ProcessState, 8> kAllV5ProcessStates{
    V5ProcessState::calm,      V5ProcessState::oneLeads,    V5ProcessState::contended,
    V5ProcessState::saturated, V5ProcessState::memoryTight, V5ProcessState::memoryExhausted,
    V5ProcessState::paused,    V5ProcessState::firstReading};
QString toString(V5ProcessState state);  // the case name
std::optional<V5ProcessState> v5ProcessStateFromString(QStringView raw);

namespace V5ProcessStates {
QString headline(V5ProcessState state);
V5Status status(V5ProcessState state);
}  // namespace V5ProcessStates

// The gesture offered for a program: a quit under its button label, or inspection only.
struct V5ProcessAction {
    enum class Kind { quit, inspectOnly };
    Kind kind = Kind::inspectOnly;
    QString label;  // the button's label; empty for inspectOnly

    static V5ProcessAction quit(QString label) { return {Kind::quit, std::move(label)}; }
    static V5ProcessAction inspectOnly() { return {}; }
    bool isQuit() const { return kind == Kind::quit; }
    friend bool operator==(const V5ProcessAction&, const V5ProcessAction&) = default;
};

struct V5ProcessSignal {
    QString title;
    QString detail;
    V5Status status = V5Status::info;
    friend bool operator==(const V5ProcessSignal&, const V5ProcessSignal&) = default;
};

// One ranked program, as the page builds it from a process group.
struct V5ProcessRank {
    QString id;  // the group's identity, also the selection value
    QString name;
    double cpuShare = 0;     // of the tracked processor load, nominally 0...1
    double memoryShare = 0;  // of the tracked resident memory, nominally 0...1
    double cpuPercent = 0;
    std::uint64_t ramBytes = 0;
    QString cost;
    std::optional<QString> reason;  // shown instead of the cost when present
    std::optional<V5ProcessAction> safeAction;
    bool isSystem = false;
    bool isDormant = false;
    bool isOwn = false;      // one of this product's own programs (ProcessGroup::isThisProducts)
    bool isSession = false;  // a program of the desktop session (ProcessGroup::isSessions)
    ProductInstance instance = ProductInstance::none;  // which copy of the product's, for an own one
    // Lit cells of the plates' gauge for the larger share, held against the reading shown before (heldCells).
    int cells = 0;
    // Whether it does most of the work (amber accent, "Fait l’essentiel", its reason, the page's state and signal),
    // held against the reading shown before (heldLead); none: its share's own.
    std::optional<bool> leading;

    double largerShare() const { return cpuShare > memoryShare ? cpuShare : memoryShare; }
    bool leads() const;  // `leading`, else a larger share of at least kLeadingShare
    friend bool operator==(const V5ProcessRank&, const V5ProcessRank&) = default;
};

class V5ProcessPresentation {
    Q_GADGET
    Q_PROPERTY(QString headline READ headline CONSTANT)
    Q_PROPERTY(QString stateName READ stateName CONSTANT)
    Q_PROPERTY(QString detail READ detail CONSTANT)
    Q_PROPERTY(QString freshness READ freshness CONSTANT)
    Q_PROPERTY(QString scope READ scopeOrEmpty CONSTANT)
    Q_PROPERTY(QString pageContext READ pageContextOrEmpty CONSTANT)
    Q_PROPERTY(bool scanIsComplete MEMBER scanIsComplete CONSTANT)

public:
    using MemoryPressure = MemoryMetrics::MemoryPressure;

    std::vector<V5ProcessRank> ranks;  // in the model's displayed order
    double totalCPU = 0;               // percent of one processor, summed over every displayed process
    bool scanIsComplete = false;       // a reading was applied, even one that left no group to display
    bool hasDormant = false;           // a process is paused (stopped), hidden ones included
    std::optional<Date> measuredAt;    // the last poll, once a reading was applied
    Date now;
    MemoryPressure memoryPressure = MemoryPressure::normal;
    // Processors online: a load of one processor on eight is not a saturated machine. At least 1.
    int activeProcessorCount = 1;
    std::uint64_t physicalMemoryBytes = 0;  // the machine's memory; 0 when unknown
    int safeGestures = 0;                   // the programs the lighten sheet offers to close from the same reading
    // The ids of the ranking shown before (empty: none yet). A program then passes one above it only when its share
    // exceeds that one's by more than kReorderShare and its shown figure is another, so shares that trade places by
    // a hair each reading leave the plates and rows where they are.
    std::vector<QString> shownOrder;

    // From the model's displayed groups (in their order), the pids of paused (stopped) processes, its last poll
    // (nothing before its first reading), the agent's latest memory pressure (none reads normal), the page clock and
    // the processors online (below 1 reads 1). A reading that shows no group (every process the system's, with system
    // processes hidden) is complete all the same: the page then says so instead of waiting for a first reading.
    static V5ProcessPresentation build(const std::vector<ProcessGroup>& groups, const PidSet& dormantPIDs,
                                       std::optional<Date> lastPollDate, std::optional<MemoryPressure> memoryPressure,
                                       Date now, int activeProcessorCount,
                                       const SystemProcessRule& rule = SystemProcessRule::thisSystem(),
                                       std::uint64_t physicalMemoryBytes = 0);
    // The pids of the stopped processes of a reading: the ones the page calls paused.
    static PidSet stoppedPIDs(const std::vector<SystemProcess>& processes);

    // A rank weighs on the machine itself, not only on what is tracked: its processor use is that share of every
    // processor, or its memory that share of the machine's memory. Shares of the tracked total alone would make
    // three idle programs "contend" on an idle machine.
    bool contends(const V5ProcessRank& rank) const;

    // The ranks from the largest share down; equal shares by name in code-point order, then displayed order. With a
    // shown order, the ranks keep it (newcomers after them, in that order) except where a share exceeds the one
    // above it by more than kReorderShare and the plates' figures differ (two at "100 %" never trade places).
    std::vector<V5ProcessRank> ranking() const;
    // Ids in ranking order: the next presentation's shown order.
    std::vector<QString> rankingIds() const;
    // Against the presentation shown before: its ranking becomes the shown order, and each rank it showed keeps
    // its lit cells unless its share left their band (heldCells).
    void holdAgainst(const V5ProcessPresentation& shown);

    V5ProcessState state() const;
    QString headline() const { return V5ProcessStates::headline(state()); }
    QString stateName() const { return toString(state()); }
    QString detail() const;
    std::vector<V5ProcessRank> essential() const;  // the first five of the ranking
    std::vector<V5ProcessRank> signature() const;  // the first three of the ranking
    // The page's signals, at most five, in their fixed order (`signals` is a word Qt keeps for itself).
    std::vector<V5ProcessSignal> pageSignals() const;
    std::optional<QString> scope() const;
    std::optional<QString> pageContext() const;
    QString freshness() const;
    QString scopeOrEmpty() const { return scope().value_or(QString()); }
    QString pageContextOrEmpty() const { return pageContext().value_or(QString()); }

    // "13 % · 2,5 Go": the percentage rounded, the bytes in gigabytes of 10^9 bytes.
    static QString cost(double cpuPercent, std::uint64_t ramBytes);
    // Bytes in gigabytes of 10^9 bytes: one decimal with a comma below 10 ("10,0" for 9.96), whole from 10 on.
    static QString gigabytes(std::uint64_t bytes);
    // Lit cells of a `count`-cell gauge: none for a share not above 0 (NaN included) or a count below 1;
    // otherwise the share (at most 1) times count, rounded half away from zero, kept within 1...count, so any
    // positive share lights at least one cell.
    static int massCells(double share, int count);
    // The lit cells shown before (none: a first showing) stay while the share times `count` lies within
    // kCellHold of a cell beyond their band, so a share hovering at a band's edge lights and unlights nothing;
    // otherwise, and for no share at all (0 lit), massCells.
    static int heldCells(double share, int count, std::optional<int> shown);
    // Whether a share leads against what was shown before (none: a first showing, kLeadingShare and above): a lead
    // shown stays until the share falls more than kLeadHold below kLeadingShare, and none is shown until it rises
    // more than kLeadHold above it, so a share hovering at the edge switches nothing. No share (NaN) leads nothing.
    static bool heldLead(double share, std::optional<bool> shown);

    static constexpr double kSaturatedPercentPerProcessor = 85;
    static constexpr double kBusyPercent = 25;
    static constexpr double kLeadingShare = 0.45;
    static constexpr double kContendingShare = 0.15;
    static constexpr std::size_t kEssentialCount = 5;
    static constexpr std::size_t kSignatureCount = 3;
    // Half a cell of the plates' twelve-cell gauge: a lead narrower than that lights no more cells.
    static constexpr double kReorderShare = 0.5 / 12;
    // A quarter of a cell past a band's edge: readings that wobble by less than half a cell light nothing new.
    static constexpr double kCellHold = 0.25;
    // Two points of share, about a quarter of a cell of the twelve-cell gauge, on either side of kLeadingShare.
    static constexpr double kLeadHold = 0.02;

    friend bool operator==(const V5ProcessPresentation&, const V5ProcessPresentation&) = default;

private:
    QString countedPrograms() const;  // "1 programme suivi", "12 programmes suivis"
};
Q_DECLARE_METATYPE(V5ProcessPresentation)
