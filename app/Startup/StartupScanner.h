#pragma once
// The machine-wide side of the startup scan: the display order of entries, and the two launchd queries the scan
// shares with the user's own launch agents. launchd exists only on the other desktop system: here the runner finds
// no launchctl, which reads as no output (nothing disabled).

#include "Commands/ProcessCommandRunner.h"
#include "Startup/StartupEntry.h"
#include "Startup/StartupExtensions.h"
#include "Startup/StartupHelpers.h"
#include "Startup/StartupPublishers.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace StartupScanner {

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

}  // namespace StartupScanner
