#pragma once
// The applications a user of this desktop has installed, as both programs list them: the agent's inventory and the
// application's own scan read the same thing through here.
//
// An application is one the desktop's menus show: a desktop entry (freedesktop Desktop Entry 1.5) of type
// Application, neither NoDisplay nor Hidden, shown in the current desktop (OnlyShowIn / NotShowIn), whose TryExec
// program exists and whose Exec program exists, found in the applications folders of the XDG data folders in order
// ($XDG_DATA_HOME first, then $XDG_DATA_DIRS, then the export folders of the user's and the system's Flatpak
// installations where those variables do not name them), the first entry of a desktop id winning; plus the AppImage
// files (executable "*.AppImage") kept in ~/Applications and ~/.local/bin. An entry whose Exec starts one of those
// AppImages is that AppImage; an entry exported by a Flatpak installation is that Flatpak. Each application is listed
// once (by where it lives, then by identifier).
//
// Where an application lives, and so its kind, can be read back from its path alone (placementOf): the inventory's
// records carry no kind, and every gesture decides from the path it is given.

#include "Date.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class DesktopAppKind {
    package,   // a desktop entry owned by an installed distribution package
    entry,     // a desktop entry no package owns (the user's own, a local install), or dpkg could not be read
    flatpak,   // a deployed Flatpak application
    appImage,  // an AppImage file
};

struct DesktopApplication {
    DesktopAppKind kind = DesktopAppKind::entry;
    std::string bundleID;        // desktop id without ".desktop"; the Flatpak id; the AppImage's file name less ext.
    std::string name;            // Name[fr], else Name; an AppImage without entry: its file name less extension
    std::filesystem::path path;  // the Flatpak deployment folder, the AppImage file, else the desktop entry
    std::string version;         // the package's, the Flatpak's appdata version, or empty
    std::int64_t sizeBytes = 0;  // see DesktopApplications::scan
    // When it was last opened, from a record of its launch; this desktop keeps none that the scan reads (a file's
    // access time tells any reading, a scan's or a backup's, not a launch), so the scan leaves it absent.
    std::optional<Date> lastUsed;
    std::string icon;                              // Icon as written (theme name or absolute path); may be empty
    std::optional<std::filesystem::path> program;  // the program Exec starts, when it was found
    // The packages whose Installed-Size makes sizeBytes, space-separated, the program's first; empty for an
    // application no package holds. Two entries of one package carry the same text and the same bytes.
    std::string packages;

    friend bool operator==(const DesktopApplication&, const DesktopApplication&) = default;
};

// Where the scan reads. ofThisSession(): this session's environment, with the XDG defaults for unset variables.
struct DesktopApplicationPlaces {
    std::vector<std::filesystem::path> dataFolders;      // each holds applications/, in priority order
    std::vector<std::filesystem::path> appImageFolders;  // ~/Applications, ~/.local/bin
    std::vector<std::filesystem::path> programFolders;   // $PATH, for TryExec and Exec
    std::vector<std::string> currentDesktops;            // $XDG_CURRENT_DESKTOP, split on ":"
    std::filesystem::path dpkgAdmin = "/var/lib/dpkg";   // status and info/*.list
    std::filesystem::path userFlatpak;                   // $XDG_DATA_HOME/flatpak
    std::filesystem::path systemFlatpak = "/var/lib/flatpak";

    static DesktopApplicationPlaces ofThisSession();
};

namespace DesktopApplications {

// Every application, desktop entries first (by desktop id), then the AppImages not started by an entry (folder
// order, then file name). Sizes, as du counts what the application owns: the files of the package owning the
// entry's program (DpkgDatabase::listedBytes; its Installed-Size x 1024 when its list cannot be read), plus those of
// the package owning the entry when it is another one (owners found through dpkg's file lists), a
// Flatpak deployment's allocated bytes (hidden entries left out, links not followed), an AppImage's allocated bytes, an
// entry no package owns the allocated size of its program (0 without one), or, when that program lies in a folder of
// its own (not a $PATH folder, the one above a "bin"), that folder as du counts it. Never fails: an entry that is not
// UTF-8, has no Name, has no Exec (and is not D-Bus activatable), names a program that is not there (Flatpaks
// aside, whose program is their deployment's) or cannot be read is left out; a broken Exec leaves the entry
// without program; an unreadable dpkg database gives entries without version, sized by their
// program. Blocks for the whole scan: worker threads only.
std::vector<DesktopApplication> scan(const DesktopApplicationPlaces& places);

// The program an Exec value starts, as written ("vim", "/usr/bin/flatpak"): its first argument once the quoting
// of the Desktop Entry format is undone, "env" and its NAME=VALUE arguments skipped. Nothing when the value is
// empty, a quote is left open, or the program would be a field code.
std::optional<std::string> execProgram(std::string_view exec);
// `program` itself when it is an absolute path to an executable file, else the first executable file of that name
// in `folders`; nothing otherwise (a relative path with a "/" is never looked up).
std::optional<std::filesystem::path> findProgram(const std::string& program,
                                                 const std::vector<std::filesystem::path>& folders);

// Whether `text` is well-formed UTF-8.
bool isUtf8(std::string_view text);

// Allocated bytes of the files below `folder`: hidden entries and everything inside hidden folders left out, links
// counted as themselves and never followed, folders adding nothing. 0 when the folder cannot be listed. Blocks for
// the whole walk.
std::int64_t folderBytes(const std::filesystem::path& folder);

// What a path of the inventory says of its application.
struct Placement {
    enum class Where { desktopEntry, flatpak, appImage, elsewhere };
    Where where = Where::elsewhere;
    std::string flatpakID;            // flatpak: the application id, valid as FlatpakDeployment::isValidID says
    bool isUserInstallation = false;  // flatpak: the user's installation (else the system's)
};
// A path ending with ".desktop" is a desktop entry; <userFlatpak or systemFlatpak>/app/<valid id>/current/active a
// Flatpak; a "*.AppImage" file directly in one of the AppImage folders an AppImage; anything else lies elsewhere.
// Pure: nothing is read from the disk. Any thread.
Placement placementOf(const std::filesystem::path& path, const DesktopApplicationPlaces& places);

// The program the application at `path` starts, as the scan finds it: an AppImage itself; a Flatpak's command in
// its deployment (its metadata's); a desktop entry's Exec program looked up in the places' program folders.
// Nothing for a path lying elsewhere, an entry or metadata that cannot be read, or a program that is not there.
// Reads the entry or the metadata; any thread.
std::optional<std::filesystem::path> programOf(const std::filesystem::path& path,
                                               const DesktopApplicationPlaces& places);

}  // namespace DesktopApplications
