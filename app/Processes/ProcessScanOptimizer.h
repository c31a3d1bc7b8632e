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
    bool restarts = false;  // something starts it again when needed (a service manager's restart or activation)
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

    // What surrounds the groups in the same reading. Never offered: a program with a descendant outside its
    // group (it works through it, and would leave it behind), one a person or a script drives (on a terminal,
    // under a terminal emulator, a shell or a step of a running one, the owner of a window or of a selection), the
    // product's own processes and those it runs under, and the processes of another login session.
    std::vector<SystemProcess> processes;  // the whole reading; the groups' children count as part of it
    PidSet windowOwners;
    PidSet selectionOwners;
    PidSet restartablePIDs;  // what a service manager starts again when needed
    PidSet servicePIDs;      // what runs as a service of a manager: it started them, nobody left them behind
    std::optional<std::uint32_t> ownLoginSession;  // the product's own; unknown: no process is told apart by it
};

ScanResult scan(const ScanInputs& inputs);

// Whether the scan may propose `group` at all, whatever its activity: none of its children is held by what
// surrounds it (ScanInputs::processes and the sets after it).
bool mayBeOffered(const ProcessGroup& group, const ScanInputs& inputs);

// The processes below the group's children that are not among them, in pid order: closing the group does not
// reach them, and they go on without it.
std::vector<SystemProcess> leftBehind(const ProcessGroup& group, const std::vector<SystemProcess>& reading);
// What a close confirmation says of them: " Il a lancé python3, qui ne sera pas fermé : il continuera de tourner
// sans lui." (at most three names, then how many others); empty without any.
QString leftBehindSentence(const std::vector<SystemProcess>& leftBehind);

// The login session of this process in `processes`, else of another of the product's processes; nothing when
// none of them is there or none says.
std::optional<std::uint32_t> ownLoginSessionIn(const std::vector<SystemProcess>& processes);

// The dormant reason: it comes back by itself only when something restarts it.
QString dormantReason(bool restarts);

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
