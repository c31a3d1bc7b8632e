#pragma once
// Every change the system makes to a startup item other than the user's own units: switching login items off and
// on (the desktop's autostart entries), and, with administrator rights, switching a machine-wide unit off and on
// and removing a dead one. Also the checks every text passes before it reaches a gesture. Administrator rights
// are asked once per gesture through pkexec, which starts our own small program `orvanel-startup-admin` with an
// argv (never a shell text); that program checks everything again and runs systemctl by argv. Each call blocks
// (the password dialog included): the model calls them one gesture at a time and rescans afterwards.

#include "Startup/StartupItemsScanner.h"
#include "Commands/CommandRunner.h"
#include "Defaults/Defaults.h"
#include "Desktop/AutostartEntries.h"
#include "Startup/StartupEntry.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace StartupScanner {

// Not empty, no double quote, backslash, line feed or carriage return, at most 1024 user-perceived characters.
bool isSafeAppleScriptArg(const QString& text);
// A unit name: at most 256 characters of A–Z, a–z, 0–9, ':', '_', '.', '@', '\' and '-', not beginning with '-',
// ending in ".service", ".timer", ".socket" or ".path".
bool isSafeLabel(const QString& text);
// A unit file directly in "/etc/systemd/system/" or "/etc/systemd/user/" whose name passes isSafeLabel; no ".."
// nor "//".
bool isRemovablePlistPath(const QString& path);

// Switches a login item off; when it had a program path (not "missing value"), remembers it as cut.
bool removeLoginItem(Defaults& defaults, const QString& name, const std::optional<QString>& path,
                     const AutostartEntries& autostart = AutostartEntries());
// Switches a login item on again for `path` and forgets the cut.
bool addLoginItem(Defaults& defaults, const QString& name, const QString& path,
                  const AutostartEntries& autostart = AutostartEntries());

// How administrator gestures reach the privileged program, and the user's manager that then starts, stops or
// reloads a machine-wide user unit in this session.
struct AdminRoute {
    CommandRunner* runner = nullptr;              // the system's runner when none is given
    QString pkexec;                               // empty: looked up on PATH
    QString helper;                               // empty: orvanel-startup-admin beside the running program
    std::chrono::milliseconds timeout{180'000};   // a person types a password, then a unit starts or stops
    std::shared_ptr<SystemdManager> userManager;  // none: nothing to start or stop in this session
};

// Switches a machine-wide unit on or off. Refused silently unless the guard accepts it, it needs rights and its
// label is a unit name. A user unit of the machine is switched for every user, then started or stopped (and its
// enabling links of this user removed) in this session. True when every step was done.
bool setRootEnabled(const StartupEntry& entry, bool enabled, const AdminRoute& route = AdminRoute());
// Removes a dead machine-wide unit: it is disabled, its file deleted, its manager reloaded. Refused silently
// unless it is an orphan that needs rights, its label is a unit name, its file is removable and the guard accepts
// it. True when every required step was done.
bool removeRootLeftover(const StartupEntry& entry, const AdminRoute& route = AdminRoute());

}  // namespace StartupScanner

// The privileged program's steps, as a function of a root folder (tests give a fixture; the program gives "/") and
// of the runner that starts systemctl. Arguments: verb ("enable", "disable", "remove-leftover"), kind ("daemon" for
// the machine's manager, "agent" for the user units of every user), the unit name, then for "remove-leftover" its
// file. Without PKEXEC_UID nothing is done. Each step is reported on `report`, one line each. Exit status: 0 when
// every required step succeeded; 1 when one failed; 2 when an argument or the caller's identity was refused
// (nothing was done).
namespace StartupAdmin {

inline constexpr char kSystemctl[] = "/usr/bin/systemctl";

int run(const QStringList& arguments, const std::optional<QString>& pkexecUid, const std::filesystem::path& root,
        CommandRunner& runner, QStringList& report);

}  // namespace StartupAdmin
