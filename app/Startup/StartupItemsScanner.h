#pragma once
// The user's own launch jobs: the systemd units of the user's own unit folders ($XDG_CONFIG_HOME/systemd/user and
// $XDG_DATA_HOME/systemd/user) that start by themselves, their state in the user's manager, and the gestures that
// switch one on or off, stop or start it, or remove it, with the user's rights. Keeps no state; every call reads
// the disk and asks the manager afresh, and blocks while it does: worker threads only. Where no user manager
// answers, the units are read from the unit folders and every gesture but the removal fails.

#include "Startup/StartupItem.h"
#include "Systemd/SystemdManager.h"
#include "Systemd/SystemdUnitFolders.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class FreedesktopTrash;
namespace StartupUnits {
struct Unit;
}

namespace StartupItemsScanner {

// Where the startup scans read and whom they ask; system() is this user's and this machine's. Tests point it at
// fixture unit folders and at managers on a private bus.
struct Places {
    QString home;  // the user's home folder
    // The user's manager: its search path, the folders of the user's own units, and the manager itself (none
    // when there is nobody to ask).
    UnitScope userUnits;
    std::vector<std::filesystem::path> ownUnitFolders;
    std::shared_ptr<SystemdManager> userManager;
    // The machine's manager.
    UnitScope machineUnits;
    std::shared_ptr<SystemdManager> machineManager;
    std::filesystem::path sysModule = "/sys/module";  // the kernel's loaded modules
    static Places system();
};

// Whether `file` lies directly in one of the user's own unit folders.
bool isOwnUnitFile(const QString& file, const Places& places);

// The agent that a unit of the own folders is: its name from the knowledge base, else the kind of unit and its name
// in the pages' words (StartupUnits::frenchName); its file's description is never the name.
StartupItem itemOf(const StartupUnits::Unit& unit);

// Every agent, sorted by readable name (French, case-insensitive); equal names keep the order of their unit names.
std::vector<StartupItem> userAgents(const Places& places = Places::system());

// The agents of one application: its program lies in `appPath`, or its label or file name is `bundleID` or
// starts with `bundleID` and a dot (letter case ignored). An empty `bundleID` or the placeholder "—" gives none
// without reading anything.
std::vector<StartupItem> agents(const QString& bundleID, const QString& appPath,
                                const Places& places = Places::system());

// Enables the unit, has the manager reload its units, then starts it. True when every step was done and the manager
// then says the unit is enabled.
bool enable(const QString& label, const QString& plistPath, const Places& places = Places::system());
// Disables the unit, reloads, then stops it. True when every step was done and the manager then says the unit is
// not enabled (a unit the machine enables for every user stays enabled: not done).
bool disable(const QString& label, const Places& places = Places::system());
// Stops it without disabling it (it starts again at the next login), and starts it again.
bool unload(const QString& label, const Places& places = Places::system());
bool load(const QString& label, const Places& places = Places::system());
// Moves the unit file and the links that enable it (in the own folders' .wants, .requires and .upholds) to the
// Trash, then has the manager reload when one answers. Refused, touching nothing, unless the file lies directly in
// an own folder under the label's name. True when every file went and the reload, if any, was done.
bool remove(const QString& label, const QString& plistPath, const FreedesktopTrash& trash,
            const Places& places = Places::system());

}  // namespace StartupItemsScanner
