#pragma once
// Which running background programs can be closed without harm, with one French sentence each, and the check made
// against a fresh reading just before any close. Closes nothing. Stateless: any thread.

#include "ProcessGroup.h"
#include "ProcessScanner.h"
#include "SystemProcess.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

enum class SafeToCloseCategory { orphan, leftover, dormant, updater };

struct SafeToCloseCandidate {
    ProcessGroup group;
    QString reason;
    std::uint64_t ramBytes = 0;
    SafeToCloseCategory category = SafeToCloseCategory::orphan;
    bool preChecked = true;
    friend bool operator==(const SafeToCloseCandidate&, const SafeToCloseCandidate&) = default;
};

struct ScanResult {
    std::vector<SafeToCloseCandidate> candidates;  // in display order
    bool networkMeasured = false;
};

// A process a close may signal, as the fresh reading shows it. The start time tells a reused pid apart.
struct CloseTargetIdentity {
    std::int32_t pid = 0;
    std::string name;
    std::string path;
    Date startTime;
    std::optional<std::uint64_t> startTicks;
    friend bool operator==(const CloseTargetIdentity&, const CloseTargetIdentity&) = default;
};

struct RevalidationVerdict {
    struct Vanished {
        friend bool operator==(const Vanished&, const Vanished&) = default;
    };
    struct IdentityChanged {
        friend bool operator==(const IdentityChanged&, const IdentityChanged&) = default;
    };
    using Targets = std::vector<CloseTargetIdentity>;  // never empty, in the group's child order
    std::variant<Vanished, IdentityChanged, Targets> value;

    bool isVanished() const { return std::holds_alternative<Vanished>(value); }
    bool isIdentityChanged() const { return std::holds_alternative<IdentityChanged>(value); }
    const Targets* targets() const { return std::get_if<Targets>(&value); }
    friend bool operator==(const RevalidationVerdict&, const RevalidationVerdict&) = default;
};

enum class CloseFailureReason { vanished, identityChanged, becameActive, permissionDenied, stillAlive };

struct CloseReport {
    struct Closed {
        QString name;
        std::uint64_t ramBytes = 0;
        friend bool operator==(const Closed&, const Closed&) = default;
    };
    struct Failed {
        QString name;
        CloseFailureReason reason = CloseFailureReason::vanished;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    std::vector<Closed> closed;
    std::vector<Failed> failed;
    std::vector<QString> alreadyGone;

    // The failures other than `vanished`, in order.
    std::vector<Failed> hardFailures() const;
};

namespace ProcessScanOptimizer {

struct ScanInputs {
    std::vector<ProcessGroup> groups;          // in the caller's order
    std::optional<QString> frontmostBundleID;  // absent on this platform's desktops
    std::set<std::string> knownNormal;         // lower-cased names the user marked as normal
    PidSet dormantPIDs;
    PidSet networkActivePIDs;  // empty when not measured
    PidSet diskActivePIDs;
    bool networkMeasured = false;
    std::set<std::string> liveProcessNames;                    // further names whose roots count as live
    PidSet orphanParents{1};                                   // where this system re-parents orphans (orphanParentsIn)
    SystemProcessRule rule = SystemProcessRule::thisSystem();  // which children are system processes
};

ScanResult scan(const ScanInputs& inputs);

// Pid 1 and the service managers of `uid` (processes named "systemd" whose parent is pid 1): on systemd desktops a
// process whose parent ends is re-parented to the user's own service manager, not to pid 1.
PidSet orphanParentsIn(const std::vector<SystemProcess>& processes, std::uint32_t uid);

// The group's children against a fresh reading: gone pids are skipped; a pid now under another name, path or start
// time is another program and ends the walk with identityChanged; the rest are the targets.
RevalidationVerdict reidentify(const ProcessGroup& group, const std::vector<SystemProcess>& current);

// Building blocks, also used by the close flows when they check a group again.
std::set<QString> nameRoots(const QString& name);
std::set<QString> collectLiveRoots(const std::vector<ProcessGroup>& groups, const std::set<std::string>& extraNames);
bool isProtected(const ProcessGroup& group);
bool hasRecentActivity(const ProcessGroup& group, const PidSet& networkActivePIDs, const PidSet& diskActivePIDs);
std::optional<QString> vendorToken(const QString& text);
bool vendorIsForeground(const QString& name, const std::vector<QString>& foregroundNames);
bool sharesLiveRoot(const ProcessGroup& group, const std::set<QString>& liveRoots);
std::optional<QString> leftoverReason(const ProcessGroup& group, const std::vector<QString>& foregroundNames,
                                      const std::set<QString>& liveRoots);
std::optional<QString> updaterReason(const ProcessGroup& group, const std::vector<QString>& foregroundNames,
                                     const std::set<QString>& liveRoots);

}  // namespace ProcessScanOptimizer
