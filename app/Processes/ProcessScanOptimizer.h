#pragma once
// Which running background programs can be closed without harm, with one French sentence each, and the check made
// against a fresh reading just before any close. Closes nothing. Stateless: any thread.

#include "RunningProcesses/ProcessGroup.h"
#include "RunningProcesses/ProcessScanner.h"
#include "RunningProcesses/SystemProcess.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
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
    bool factsRead = true;  // every other fact that could hold a program was read (ScanInputs::factsComplete)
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

// Why a close left a program it had offered alone (a `becameActive` failure), each its own: it worked again during
// the re-check, a rule keeps it, or something of the session holds it (the kinds from `terminal` on, which the scan
// also keeps out).
enum class SpareReason {
    working,          // processor, network or disk activity in the re-check window
    protectedName,    // a name the assistant protects, or no longer one the user may quit
    declaredNormal,   // the user marked it normal
    frontmost,        // its application is the frontmost one
    openApplication,  // an application with windows of its own kind (regular)
    aliveByName,      // a program of the same family runs
    systemNow,        // its process is no longer the user's
    terminal,         // on a terminal, under a terminal emulator, or a shell
    script,           // a step of a running script
    window,           // it owns a window on one of the user's displays
    selection,        // it owns a selection (what was copied)
    player,           // a media player known to the session, or an audio stream
    product,          // the product's own, or what the product runs under
    otherSession,     // another login session, display or runtime folder
    otherUser,        // another account's
    descendant,       // it started a program that is no part of it and still runs
    unknownFact,      // a fact that could hold it could not be read
};

struct CloseReport {
    struct Closed {
        QString name;
        std::uint64_t ramBytes = 0;
        friend bool operator==(const Closed&, const Closed&) = default;
    };
    struct Failed {
        QString name;
        CloseFailureReason reason = CloseFailureReason::vanished;
        std::optional<SpareReason> spared;  // with `becameActive`: why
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
    // under a terminal emulator, a shell or a step of a running one, the owner of a window or of a selection), a
    // media player, the product's own processes and those it runs under, another account's processes, those of
    // another session, and those a fact about which could not be read.
    std::vector<SystemProcess> processes;  // the whole reading; the groups' children count as part of it
    PidSet windowOwners;
    PidSet selectionOwners;
    PidSet playerPIDs;        // media players known to the session, paused or not, and audio streams' clients
    PidSet uncertainPIDs;     // a fact that could hold them could not be read
    PidSet otherSessionPIDs;  // their environment names another session
    PidSet restartablePIDs;   // what a service manager starts again when needed
    PidSet servicePIDs;       // what runs as a service of a manager: it started them, nobody left them behind
    std::optional<std::uint32_t> ownLoginSession;  // the product's own; unknown: no process is told apart by it
    // What ending each process gives back (its private memory); for a process absent from it, or without it, its
    // resident memory stands for it.
    std::optional<std::unordered_map<std::int32_t, std::uint64_t>> privateBytes;
    // Every fact that could hold a program was read. When one was not (nor the network), what it could concern is
    // held back through the sets above and no candidate is pre-checked.
    bool factsComplete = true;
};

ScanResult scan(const ScanInputs& inputs);

// What holds `group` whatever its activity: the first hold found on one of its children (ScanInputs::processes and
// the sets after it, and the rule's user); nothing when the scan may propose it.
std::optional<SpareReason> holdOn(const ProcessGroup& group, const ScanInputs& inputs);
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
