#pragma once
// What one application keeps outside where it is installed, in the user's XDG folders, and the disk space of each
// piece: its settings (~/.config), its data (~/.local/share), its Flatpak sandbox (~/.var/app/<id>), its caches
// (~/.cache), each named after its identifier or its name, the shared sandboxes named after its identifier, and
// its user launch agents. Reads only; never moves or changes
// anything. Keeps no state: scans of different applications may run at once, on any worker thread.

#include "Startup/StartupItem.h"
#include "Bundles/DesktopApplications.h"
#include "Files/FileMetadata.h"
#include "Packages/PackageIndex.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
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
    // The entry the scan saw at `path` (a link as itself); none when it could not be read. Its removal moves that
    // entry or nothing, whatever stands at the path by then.
    std::optional<FileIdentity> identity;

    QString id() const { return path; }
    // What the list shows; the identity is the scan's, not part of it.
    friend bool operator==(const AppLeftover& a, const AppLeftover& b)
    {
        return a.kind == b.kind && a.path == b.path && a.label == b.label && a.detail == b.detail && a.size == b.size;
    }
};

namespace AppLeftovers {

// The user launch agents of an application, as StartupItemsScanner::agents(bundleID, appPath) lists them.
using AgentsOf = std::function<std::vector<StartupItem>(const QString& bundleID, const QString& appPath)>;

// Who installed a file, as dpkg's records say.
using OwnerOf = std::function<FileOwner::Kind(const std::filesystem::path&)>;
// The program a user's own entry starts, when it goes with the entry (ownEntryProgram).
using OwnProgramOf = std::function<std::optional<QString>(const QString& entryPath)>;

// Where a scan reads. forUser(): this user's home folder, launch agents, dpkg's records and this session's entries.
struct Sources {
    QString home;  // holds Library
    AgentsOf agents;
    OwnProgramOf ownProgram;  // none: no program is listed

    static Sources forUser();
};

// The leftovers of the application `bundleID` named `name` that lives at `appPath` (used only to recognise the
// launch agents whose program lies inside it): the four fixed places in their order (each under the identifier,
// then under the name), then the other entries of ~/.var/app whose name ends with "." and the identifier in listing
// order, then the user's menu entries that start it and their icons, then the program of a user's own entry when it
// goes with it, then the agents' property lists in the scanner's order. An identifier or name that is empty, "—", ".",
// "..", holds a "/" or a control character, or names a folder every application shares ("Trash", "icons"...) is
// never joined to a path (for the identifier: the list is empty). Never fails: a missing place is absent, one
// whose size cannot be read is listed at 0. Blocks while it walks: worker threads only.
std::vector<AppLeftover> scan(const QString& bundleID, const QString& appPath,
                              const Sources& sources = Sources::forUser(), const QString& name = {});

// Whether the desktop entry at `entryPath` of the user's own folder (UninstallGuard::Removal::ownEntry) is his to
// remove: no package installed it, and it starts a program that is there, a plain file below `home` as written and
// once its links are resolved (UninstallGuard::mayTakeProgram), that no package installed either. An entry starting
// the system's program may be an installer's integration: it stays. Reads the entry and asks `ownerOf`; worker
// threads only.
bool isUsersOwnEntry(const QString& entryPath, const QString& home, const OwnerOf& ownerOf,
                     const DesktopApplicationPlaces& places);
// The program such an entry starts, when it goes to the Trash with the entry: no other entry of the applications
// folders of `places` starts it. Nothing for any other entry. Reads the entries; worker threads only.
std::optional<QString> ownEntryProgram(const QString& entryPath, const QString& home, const OwnerOf& ownerOf,
                                       const DesktopApplicationPlaces& places);

// Allocated bytes of `folder` as du counts them: the folder's own blocks, and those of every visible folder and file
// below it, hidden entries and everything under a hidden folder left out, links measured as themselves and never
// followed, a file counted once per hard link. 0 when `folder` is not a folder; a folder that cannot be listed
// weighs its own blocks.
std::int64_t folderSum(const std::filesystem::path& folder);

}  // namespace AppLeftovers
