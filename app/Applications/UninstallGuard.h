#pragma once
// Which application bundles the uninstall may touch: bundles below "/Applications/" (sub-folders included) and
// below the user's own "Applications" folder, never this product itself and never anything below "/System/".
// The path is judged as written, normalised lexically (no link is resolved, nothing is read from the disk).

#include <QString>

namespace UninstallGuard {

// Whether the bundle at `path` with identifier `bundleID` may be removed; `home` is the user's home folder as
// written. Pure; any thread.
bool isRemovable(const QString& path, const QString& bundleID, const QString& home);

// `path` with a leading "~" or "~/" replaced by `home`, "." and ".." components resolved (".." at the root stays
// at the root), repeated and trailing separators removed. A relative path stays relative.
QString standardized(const QString& path, const QString& home);

}  // namespace UninstallGuard
