#pragma once
// The machine-wide startup scan: everything that starts by itself except the login items, named, rated and
// explained, in display order; plus the two launchd queries the scan shares with the user's own launch agents.
// launchd and the system-extension tool exist only on the other desktop system: here the runner finds neither,
// and a real home scans to nothing.
#include "Commands/ProcessCommandRunner.h"
#include "Security/LaunchAgentKnowledgeBase.h"
#include "Startup/StartupEntry.h"
#include "Startup/StartupExtensions.h"
#include "Startup/StartupHelpers.h"
#include "Startup/StartupPublishers.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace StartupScanner {

// What one full scan found.
struct Scan {
    std::vector<StartupEntry> entries;  // display order
    // What could not be read, in the order met: property lists of the machine's launch folders that exist but are
    // no property-list dictionary; machine folders that exist but cannot be listed; the command line of a
    // print-disabled that gave nothing while items of its domain needed it (their `disabled` is unknown, not
    // false); the extension tool's command line when it gave nothing while the extension database exists.
    QStringList unreadable;
    friend bool operator==(const Scan&, const Scan&) = default;
};

inline constexpr char16_t kLaunchctlPath[] = u"/bin/launchctl";

// Dead items first, then by risk (safe, caution, never); ties keep the given order. Pure; any thread.
std::vector<StartupEntry> sortedForDisplay(std::vector<StartupEntry> entries);

// Runs `executable` with `arguments` (no shell) and returns its standard output, standard error discarded. The exit
// status is not examined. Nothing when it could not start, was stopped at the runner's time-out (10 s) or wrote
// bytes that are not UTF-8. Blocks: worker threads only.
std::optional<QString> run(const QString& executable, const QStringList& arguments,
                           CommandRunner& runner = systemCommandRunner());

// launchd's domain for this process's user: "gui/" and the real user id.
QString userDomain();

// Whether launchd lists `label` (exact letter case) as disabled in the "system" domain (`daemon`) or the user's
// domain: `"label" => disabled` or `"label" => true` in print-disabled. False when launchctl gives no output.
bool isDisabledRoot(const QString& label, bool daemon, CommandRunner& runner = systemCommandRunner(),
                    const QString& launchctl = QString::fromUtf16(kLaunchctlPath));
// The same test on a print-disabled output already read.
bool listsDisabled(const QString& printDisabledOutput, const QString& label);

// The full scan: the user's agents (not this product's own), the machine's launch agents and daemons, the system
// extensions, the leftover privileged helpers; publishers unified, display order. Never fails: what cannot be
// read contributes nothing, or a line in `unreadable`. Each launchd domain's print-disabled runs at most once per
// scan and answers every disabled question of that scan. Blocks on child processes: worker threads only; several
// scans may run at once.
Scan scanDetailed(CommandRunner& runner = systemCommandRunner(),
                  const StartupItemsScanner::Places& places = StartupItemsScanner::Places::system(),
                  const Signatures& signatures = Signatures::system());

// How safe cutting an item is. A user agent: `safe` when dead, else the knowledge base's rating, `caution` without
// one. A machine item: the knowledge base's `never` holds even for a dead item; otherwise `safe` when dead, then
// the rating, then `caution`.
StartupEntry::Risk userAgentRisk(const std::optional<LaunchAgentKnowledgeEntry>& known, bool dead);
StartupEntry::Risk machineItemRisk(const std::optional<LaunchAgentKnowledgeEntry>& known, bool dead);

// The fallback sentence for a label the knowledge base does not know.
QString heuristicWhat(const QString& label);
// The bundle whose icon stands for a program: the path up to the first ".app" followed by "/"; else the program
// itself when it is a folder; else nothing.
std::optional<QString> iconPath(const std::optional<QString>& program);

}  // namespace StartupScanner
