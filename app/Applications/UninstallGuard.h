#pragma once
// Which applications the uninstall may touch, and how, and which are the system's rather than the user's. An
// AppImage kept in ~/Applications or ~/.local/bin goes to the Trash; a Flatpak of the user's installation
// (~/.local/share/flatpak) or of the system's (/var/lib/flatpak) is uninstalled by flatpak itself; a desktop entry
// of the user's own applications folder (~/.local/share/applications) is his, and goes to the Trash, with its program
// when that is his too (the removal asks the package records of both first, and refuses an entry a package owns).
// Any other desktop entry is the system's and never removed here, and neither is this product itself (its
// identifier "com.orvanel.app") nor anything outside those places; a Flatpak id that flatpak would not accept
// (FlatpakDeployment::isValidID) is no Flatpak, so it never reaches a command line. The path is judged as written,
// normalised lexically (no link is resolved, nothing is read from the disk).

#include <QString>

namespace UninstallGuard {

enum class Removal {
    refused,
    toTrash,        // the AppImage moves to the Trash and can come back
    flatpakUser,    // flatpak uninstall --user; nothing comes back
    flatpakSystem,  // flatpak uninstall --system (flatpak asks for the authorisation); nothing comes back
    ownEntry,  // the user's own desktop entry moves to the Trash, with its program when that is his, and comes back
};

// How the application at `path` with identifier `bundleID` may be removed; `home` is the user's home folder as
// written. Pure; any thread.
Removal removalOf(const QString& path, const QString& bundleID, const QString& home);
// Whether it may be removed at all.
bool isRemovable(const QString& path, const QString& bundleID, const QString& home);
// Whether the application at `path` is the system's: a desktop entry outside the user's own applications folder.
// Both pages label and count by this.
bool isSystemApplication(const QString& path, const QString& home);
// Whether the program an own entry starts may go to the Trash with it, as far as its path tells: an absolute path
// below the home, both as written and as `resolved` (its links followed), outside the user's Flatpak installation.
// The removal also asks that no package owns it and that no other entry starts it.
bool mayTakeProgram(const QString& program, const QString& resolved, const QString& home);

// `path` with a leading "~" or "~/" replaced by `home`, "." and ".." components resolved (".." at the root stays
// at the root), repeated and trailing separators removed. A relative path stays relative.
QString standardized(const QString& path, const QString& home);

}  // namespace UninstallGuard
