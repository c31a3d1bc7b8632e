#pragma once
// Which applications the uninstall may touch, and how. An application bundle below "/Applications/" (sub-folders
// included) or below the user's own "Applications" folder, and an AppImage kept in ~/Applications or ~/.local/bin,
// go to the Trash; a Flatpak of the user's installation (~/.local/share/flatpak) or of the system's
// (/var/lib/flatpak) is uninstalled by flatpak itself. A desktop entry (a distribution package's, or one no package
// owns) is never removed here, and neither is this product itself nor anything outside those places; a Flatpak id that
// flatpak would not accept (FlatpakDeployment::isValidID) is no Flatpak, so it never reaches a command line. The path
// is judged as written, normalised lexically (no link is resolved, nothing is read from the disk).

#include <QString>

namespace UninstallGuard {

enum class Removal {
    refused,
    toTrash,        // the bundle or AppImage moves to the Trash and can come back
    flatpakUser,    // flatpak uninstall --user; nothing comes back
    flatpakSystem,  // flatpak uninstall --system (flatpak asks for the authorisation); nothing comes back
};

// How the application at `path` with identifier `bundleID` may be removed; `home` is the user's home folder as
// written. Pure; any thread.
Removal removalOf(const QString& path, const QString& bundleID, const QString& home);
// Whether it may be removed at all.
bool isRemovable(const QString& path, const QString& bundleID, const QString& home);

// `path` with a leading "~" or "~/" replaced by `home`, "." and ".." components resolved (".." at the root stays
// at the root), repeated and trailing separators removed. A relative path stays relative.
QString standardized(const QString& path, const QString& home);

}  // namespace UninstallGuard
