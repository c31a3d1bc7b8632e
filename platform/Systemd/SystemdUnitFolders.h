#pragma once
// Where a systemd manager finds its units, and the unit files found there with the state the manager would give
// them, read from the disk alone: what stands in for a manager that does not answer (no systemd, a container).
// Keeps no state; any thread; reads the disk.

#include "Systemd/SystemdUnitFile.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

// One unit file as a manager lists it: where it was found, and its unit-file state ("enabled", "disabled",
// "masked", "static", "linked", "alias", "generated", "transient", "bad", each "-runtime" where it applies).
struct UnitFileRow {
    QString path;
    QString state;
    friend bool operator==(const UnitFileRow&, const UnitFileRow&) = default;
};

struct UnitFolder {
    enum class Role {
        config,     // links here enable a unit
        runtime,    // links here enable it until the next boot
        transient,  // made by a running manager
        generated,  // written by a generator at boot
        vendor,     // shipped by packages
    };
    std::filesystem::path path;
    Role role = Role::vendor;
    friend bool operator==(const UnitFolder&, const UnitFolder&) = default;
};

// One manager's search path, highest priority first, and its specifiers.
struct UnitScope {
    std::vector<UnitFolder> searchPath;
    UnitSpecifiers specifiers;

    // The user's manager, from HOME and the XDG variables (their defaults when unset).
    static UnitScope forUser();
    // The machine's manager, with its folders under `root` ("/" on a running system).
    static UnitScope forMachine(const std::filesystem::path& root = "/");
};

// An instance of a template ("getty@tty1.service") that a link in an enabling folder's *.wants, *.requires or
// *.upholds names: what makes the manager start it, since no file carries the instance's name.
struct EnabledInstance {
    QString name;
    std::filesystem::path link;  // the first such link met in the search path
    bool runtime = false;        // only links that last until the next boot enable it
    friend bool operator==(const EnabledInstance&, const EnabledInstance&) = default;
};

struct UnitFileReading {
    std::vector<UnitFileRow> rows;  // in search-path order, then by name; each name once
    QStringList unreadableFolders;  // folders that exist but could not be listed, in the order met
};

namespace SystemdUnitFolders {

// Whether `name` ends with one of `suffixes` (".service", ...).
bool hasSuffix(const QString& name, const QStringList& suffixes);
// Every unit file of the scope whose name ends with one of `suffixes`, with its state.
UnitFileReading read(const UnitScope& scope, const QStringList& suffixes);

// "getty@.service" for "getty@tty1.service"; nothing for a name that is no instance (a template too).
std::optional<QString> templateOf(const QString& name);
// The instances the enabling folders (administrator's and runtime ones) link, with a name ending with one of
// `suffixes`, by name.
std::vector<EnabledInstance> enabledInstances(const UnitScope& scope, const QStringList& suffixes);

// The drop-ins of the unit named `unitName`, in the order they apply: NAME.d/*.conf (and TEMPLATE@.TYPE.d for an
// instance) from every folder, a file hidden by one of the same name earlier in the search path, by file name.
std::vector<std::filesystem::path> dropInsFor(const UnitScope& scope, const QString& unitName);
// The unit file that a mask at `maskPath` covers: the same name further down the search path; nothing when the
// mask covers nothing (a unit masked as shipped).
std::optional<std::filesystem::path> fileUnderMask(const UnitScope& scope, const std::filesystem::path& maskPath);
// Whether the entry at `path` is a mask: a link to /dev/null or an empty file.
bool isMask(const std::filesystem::path& path);

}  // namespace SystemdUnitFolders
