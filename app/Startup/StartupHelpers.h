#pragma once
// Privileged helpers: executables in the helpers folder that a launch daemon starts with root rights, which an
// application declares under "SMPrivilegedExecutables" in its Info.plist. One whose application is gone stays
// behind, often with its daemon. Reads the disk on every call, keeps no state; any thread.

#include "Applications/StartupItemsScanner.h"
#include "Commands/ProcessCommandRunner.h"
#include "Startup/StartupEntry.h"
#include "Startup/StartupPublishers.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace StartupScanner {

// The lower-cased keys of every installed application's "SMPrivilegedExecutables" dictionary. An application
// whose Info.plist cannot be read, or holds no such dictionary, declares nothing.
QSet<QString> declaredHelpers(const StartupItemsScanner::Places& places = StartupItemsScanner::Places::system());

// For a program in the helpers folder: true when neither its file name nor the label (both lower-cased) is
// declared, false when one is. Nothing for no program or one elsewhere.
std::optional<bool> isOrphanHelper(const std::optional<QString>& program, const std::optional<QString>& label,
                                   const QSet<QString>& declared,
                                   const StartupItemsScanner::Places& places = StartupItemsScanner::Places::system());

// A readable name for a helper file: its components after the first two, "-" as spaces ("helper tool" for
// com.example.helper-tool); the publisher and " — agent privilégié" when nothing is left.
QString fallbackName(const QString& helperFileName, const QString& publisher);

// Whether launchd has a label switched off in the system domain; asked once per orphan helper.
using SystemDisabledLookup = std::function<bool(const QString& label)>;

// One entry per file of the helpers folder that no startup list launches (`seenPrograms`, full paths) and no
// installed application declares, in the file names' byte order. An unlistable folder gives none.
std::vector<StartupEntry>
orphanHelpers(const QSet<QString>& seenPrograms, const QSet<QString>& declared, const SystemDisabledLookup& isDisabled,
              const StartupItemsScanner::Places& places = StartupItemsScanner::Places::system(),
              const Signatures& signatures = Signatures::system());
// The same, asking launchctl's print-disabled of the system domain once per helper.
std::vector<StartupEntry>
orphanHelpers(const QSet<QString>& seenPrograms, const QSet<QString>& declared,
              CommandRunner& runner = systemCommandRunner(),
              const StartupItemsScanner::Places& places = StartupItemsScanner::Places::system(),
              const Signatures& signatures = Signatures::system());

}  // namespace StartupScanner
