#pragma once
// Every change the system makes to a startup item other than the user's own launch agents: switching login items
// off and on (the desktop's autostart entries), and, with administrator rights, switching a machine-wide agent or
// daemon off and on and removing a dead machine-wide item. Also the checks every text passes before it reaches a
// gesture. Administrator rights are asked once per gesture through pkexec, which starts our own small program
// `orvanel-startup-admin` with an argv (never a shell text); that program checks everything again. Each call blocks
// (the password dialog included): the model calls them one gesture at a time and rescans afterwards.

#include "Applications/StartupItemsScanner.h"
#include "Commands/CommandRunner.h"
#include "Defaults/Defaults.h"
#include "Desktop/AutostartEntries.h"
#include "Startup/StartupEntry.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace StartupScanner {

// Not empty, no double quote, backslash, line feed or carriage return, at most 1024 user-perceived characters.
bool isSafeAppleScriptArg(const QString& text);
// Not empty, at most 256 characters, only A–Z, a–z, 0–9, '.', '_' and '-'.
bool isSafeLabel(const QString& text);
// Ends with ".plist", holds neither ".." nor "//", lies in "/Library/LaunchDaemons/" or "/Library/LaunchAgents/".
bool isRemovablePlistPath(const QString& path);
// A file directly in "/Library/PrivilegedHelperTools/" whose name passes isSafeLabel; no ".." nor "//".
bool isRemovableHelperPath(const QString& path);

// Switches a login item off; when it had a program path (not "missing value"), remembers it as cut.
bool removeLoginItem(Defaults& defaults, const QString& name, const std::optional<QString>& path,
                     const AutostartEntries& autostart = AutostartEntries());
// Switches a login item on again for `path` and forgets the cut.
bool addLoginItem(Defaults& defaults, const QString& name, const QString& path,
                  const AutostartEntries& autostart = AutostartEntries());

// How administrator gestures reach the privileged program.
struct AdminRoute {
    CommandRunner* runner = nullptr;             // the system's runner when none is given
    QString pkexec;                              // empty: looked up on PATH
    QString helper;                              // empty: orvanel-startup-admin beside the running program
    std::chrono::milliseconds timeout{120'000};  // a person types a password
    StartupItemsScanner::Places places = StartupItemsScanner::Places::system();  // for the declared helpers
};

// The privileged program of a machine-wide leftover: its program path when that is a removable helper path and no
// installed application declares it (read afresh at each call).
std::optional<QString>
removableHelperBinary(const StartupEntry& entry,
                      const StartupItemsScanner::Places& places = StartupItemsScanner::Places::system());
// Switches a machine-wide agent or daemon on or off. Refused silently unless the guard accepts it, it needs rights
// and its label is safe.
bool setRootEnabled(const StartupEntry& entry, bool enabled, const AdminRoute& route = AdminRoute());
// Removes a dead machine-wide item: its property list, and its privileged program when nothing declares it.
bool removeRootLeftover(const StartupEntry& entry, const AdminRoute& route = AdminRoute());

}  // namespace StartupScanner

// The privileged program's steps, as a function of a root folder (tests give a fixture; the program gives "/") and
// of the runner that starts launchctl. Arguments: verb ("enable", "disable", "remove-leftover"), kind ("daemon" or
// "agent"), label, property-list path, then for "remove-leftover" an optional helper path. The user's domain comes
// from PKEXEC_UID, never from an argument. Each step is reported on `report`, one line each. Exit status: 0 when
// every required step succeeded; 1 when one failed; 2 when an argument or the caller's identity was refused
// (nothing was done).
namespace StartupAdmin {

inline constexpr char kLaunchctl[] = "/bin/launchctl";

int run(const QStringList& arguments, const std::optional<QString>& pkexecUid, const std::filesystem::path& root,
        CommandRunner& runner, QStringList& report);

}  // namespace StartupAdmin
