#pragma once
// What one application keeps outside where it is installed, in the user's XDG folders, and the disk space of each
// piece: its settings (~/.config), its data (~/.local/share), its Flatpak sandbox (~/.var/app/<id>), its caches
// (~/.cache), each named after its identifier or its name, the shared sandboxes named after its identifier, and
// its user launch agents. Reads only; never moves or changes
// anything. Keeps no state: scans of different applications may run at once, on any worker thread.

#include "Applications/StartupItem.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

struct AppLeftover {
    // In the order the places are tested and listed.
    enum class Kind {
        prefs,
        support,
        containers,
        caches,
        scripts,
        savedState,
        httpStorage,
        groupContainer,
        launchAgent,
        menuEntry  // the menu entry the application's own installation wrote in the user's folders, or its icon
    };

    Kind kind = Kind::prefs;
    QString path;           // absolute
    QString label;          // the place's French name
    QString detail;         // what it holds, or what its removal does
    std::int64_t size = 0;  // bytes allocated on disk; 0 when it cannot be read

    QString id() const { return path; }
    friend bool operator==(const AppLeftover&, const AppLeftover&) = default;
};

namespace AppLeftovers {

// The user launch agents of an application, as StartupItemsScanner::agents(bundleID, appPath) lists them.
using AgentsOf = std::function<std::vector<StartupItem>(const QString& bundleID, const QString& appPath)>;

// Where a scan reads. forUser(): this user's home folder and launch agents.
struct Sources {
    QString home;  // holds Library
    AgentsOf agents;

    static Sources forUser();
};

// The leftovers of the application `bundleID` named `name` that lives at `appPath` (used only to recognise the
// launch agents whose program lies inside it): the four fixed places in their order (each under the identifier,
// then under the name), then the other entries of ~/.var/app whose name ends with "." and the identifier in listing
// order, then the agents' property lists in the scanner's order. An identifier or name that is empty, "—", ".",
// "..", holds a "/" or a control character, or names a folder every application shares ("Trash", "icons"...) is
// never joined to a path (for the identifier: the list is empty). Never fails: a missing place is absent, one
// whose size cannot be read is listed at 0. Blocks while it walks: worker threads only.
std::vector<AppLeftover> scan(const QString& bundleID, const QString& appPath,
                              const Sources& sources = Sources::forUser(), const QString& name = {});

// Allocated bytes of `folder` as du counts them: the folder's own blocks, and those of every visible folder and file
// below it, hidden entries and everything under a hidden folder left out, links measured as themselves and never
// followed, a file counted once per hard link. 0 when `folder` is not a folder; a folder that cannot be listed
// weighs its own blocks.
std::int64_t folderSum(const std::filesystem::path& folder);

}  // namespace AppLeftovers
