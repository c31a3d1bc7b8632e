#pragma once
// The user's own launch agents: the property lists of Library/LaunchAgents in the home folder, their state in the
// user's launchd domain, and the two gestures that switch one on or off with the user's rights. Keeps no state;
// every call reads the disk and runs launchctl afresh, and blocks while it runs: worker threads only. launchd
// exists only on the other desktop system: here the runner finds no launchctl, which reads as no output.

#include "Applications/StartupItem.h"
#include "Commands/ProcessCommandRunner.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

namespace StartupItemsScanner {

// Where the startup scans read and what they run; system() is this user's and this machine's. Tests point it at a
// fixture home, fixture machine folders and fixture tools.
struct Places {
    QString home;       // the user's home folder
    QString launchctl;  // "/bin/launchctl"
    // The machine side, read by the full startup scan.
    QString launchAgents = QStringLiteral("/Library/LaunchAgents");
    QString launchDaemons = QStringLiteral("/Library/LaunchDaemons");
    QString helperTools = QStringLiteral("/Library/PrivilegedHelperTools");
    QString extensionDatabase = QStringLiteral("/Library/SystemExtensions/db.plist");
    QString systemextensionsctl = QStringLiteral("/usr/bin/systemextensionsctl");
    std::vector<std::filesystem::path> applicationRoots;  // where installed applications are looked for
    static Places system();
};

// launchctl with `arguments`; its standard output, or nothing (see StartupScanner::run).
std::optional<QString> run(const QStringList& arguments, CommandRunner& runner = systemCommandRunner(),
                           const Places& places = Places::system());

// Labels, exactly as launchd writes them, disabled in the user's domain; empty when launchctl gives no output.
QSet<QString> disabledLabels(CommandRunner& runner = systemCommandRunner(), const Places& places = Places::system());

// Every agent, sorted by readable name (French, case-insensitive); equal names keep the folder's order, which is
// the file names' byte order. Unreadable or malformed lists are skipped; a missing folder gives none.
std::vector<StartupItem> userAgents(CommandRunner& runner = systemCommandRunner(),
                                    const Places& places = Places::system());
// The same; `disabledListRead` says whether launchd's disabled list was read. When it was not, every agent shows
// as switched on only because nothing could be learned.
std::vector<StartupItem> userAgents(bool& disabledListRead, CommandRunner& runner = systemCommandRunner(),
                                    const Places& places = Places::system());

// The agents of one application: its program lies in `appPath`, or its label or file name is `bundleID` or
// starts with `bundleID` and a dot (letter case ignored). An empty `bundleID` or the placeholder "—" gives none
// without reading anything.
std::vector<StartupItem> agents(const QString& bundleID, const QString& appPath,
                                CommandRunner& runner = systemCommandRunner(), const Places& places = Places::system());

// "enable" then "bootstrap" of the list. True when the first command ran and answered in text; launchd's verdict
// is not known: callers that need the new state scan again.
bool enable(const QString& label, const QString& plistPath, CommandRunner& runner = systemCommandRunner(),
            const Places& places = Places::system());
// "disable" then "bootout"; true under the same condition.
bool disable(const QString& label, CommandRunner& runner = systemCommandRunner(),
             const Places& places = Places::system());

}  // namespace StartupItemsScanner
