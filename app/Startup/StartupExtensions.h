#pragma once
// System extensions (network filters and VPNs, drivers, camera and endpoint-security extensions), as the system's
// extension tool lists them and its database records them. Each becomes a read-only entry saying where in the
// system settings the user can act: the program never changes an extension itself. Keeps no state; any thread.

#include "Applications/StartupItemsScanner.h"
#include "Startup/StartupEntry.h"

#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace StartupScanner {

// What the database says about one extension.
struct ExtensionRecord {
    std::optional<QString> hostApp;       // the application bundle that installed it
    std::optional<QString> stagedBundle;  // its staged copy under the system-extension folder
    friend bool operator==(const ExtensionRecord&, const ExtensionRecord&) = default;
};
// Bundle identifier -> record.
using ExtensionRegistry = std::map<QString, ExtensionRecord>;

// The registry of the places' extension database; empty when it cannot be read or is not a dictionary whose
// "extensions" is a list. Records without a text "identifier" are skipped; a later one replaces an earlier one.
ExtensionRegistry extensionRegistry(const StartupItemsScanner::Places& places = StartupItemsScanner::Places::system());

// The word a category takes in the texts ("réseau", "gestionnaire"...).
QString categoryWord(StartupEntry::ExtCategory category);

// One entry per extension row of the list tool's output, in output order; other lines are skipped. Whether an
// extension's application is still there comes from its record's host application (a file there), else from its
// vendor prefix among `installedVendors`.
std::vector<StartupEntry> parseExtensions(const QString& output, const QSet<QString>& installedVendors,
                                          const ExtensionRegistry& registry);

// The listed name when it holds a space; else the publisher, " — extension " and the category word.
QString extensionDisplayName(const QString& listedName, const QString& bundleID, StartupEntry::ExtCategory category);
// The sentence on the extension's state and where to act on it.
QString extensionWhat(const QString& vendor, StartupEntry::ExtCategory category, StartupEntry::ExtApproval approval,
                      bool appGone, const std::optional<QString>& hostApp);
// The record's host application when something exists there, else its staged bundle when it exists, else nothing.
std::optional<QString> extensionIcon(const std::optional<ExtensionRecord>& record);

}  // namespace StartupScanner
