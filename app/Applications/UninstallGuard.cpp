/*
 * Decides from the path text alone whether and how an application may be removed. removalOf()
 * normalises the path with standardized(), has it placed among the known folders and maps the
 * placement to a kind of removal; whatever matches no case is refused. isRemovable() and
 * isSystemApplication() are derived from that answer, so the three can't drift apart.
 * mayTakeProgram() applies a separate test to the program behind an entry.
 */
#include "Applications/UninstallGuard.h"

#include "Bundles/DesktopApplications.h"

#include <QFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace UninstallGuard {

QString standardized(const QString& path, const QString& home)
{
    QString expanded = path;
    // Only the user's own tilde is expanded: "~/a" with home "/home/u" gives "/home/u/a", while
    // "~other/a" stays as it is.
    if (path == u"~"_s || path.startsWith(u"~/"_s)) expanded = home + path.mid(1);
    const bool isAbsolute = expanded.startsWith(u'/');
    QStringList kept;
    for (const QString& component : expanded.split(u'/', Qt::SkipEmptyParts)) {
        if (component == u"."_s) continue;
        if (component == u".."_s) {
            // ".." removes the last real component. With none left it vanishes in an absolute path
            // and is kept in a relative one: "/a/../../b" gives "/b", "../a/../b" gives "../b".
            if (!kept.isEmpty() && kept.last() != u".."_s)
                kept.removeLast();
            else if (!isAbsolute)
                kept.append(component);
            continue;
        }
        kept.append(component);
    }
    const QString joined = kept.join(u'/');
    if (isAbsolute) return u'/' + joined;
    // A relative path that cancels out, such as "a/..", becomes "."; an empty path stays empty.
    return joined.isEmpty() && !expanded.isEmpty() ? u"."_s : joined;
}

Removal removalOf(const QString& path, const QString& bundleID, const QString& home)
{
    if (bundleID == u"com.orvanel.app"_s) return Removal::refused;
    const QString normal = standardized(path, home);
    // A relative path can't be placed below any known folder, so it is refused before the
    // placement.
    if (!normal.startsWith(u'/')) return Removal::refused;
    const std::string homeText = QFile::encodeName(home).toStdString();
    const DesktopApplicationPlaces places{
        .appImageFolders = {homeText + "/Applications", homeText + "/.local/bin"},
        .userFlatpak = homeText + "/.local/share/flatpak",
        .systemFlatpak = "/var/lib/flatpak",
    };
    const DesktopApplications::Placement placement =
        DesktopApplications::placementOf(QFile::encodeName(normal).toStdString(), places);
    switch (placement.where) {
    case DesktopApplications::Placement::Where::appImage: return Removal::toTrash;
    case DesktopApplications::Placement::Where::flatpak:
        return placement.isUserInstallation ? Removal::flatpakUser : Removal::flatpakSystem;
    case DesktopApplications::Placement::Where::desktopEntry:
        // Directly in the user's own applications folder: an entry of a subfolder is a menu's, not one he wrote.
        if (normal.section(u'/', 0, -2) == standardized(home, home) + u"/.local/share/applications"_s)
            return Removal::ownEntry;
        break;
    case DesktopApplications::Placement::Where::elsewhere: break;
    }
    return Removal::refused;
}

bool isSystemApplication(const QString& path, const QString& home)
{
    // The empty identifier leaves the path alone to decide. Paths without the .desktop suffix are
    // not counted as the system's.
    return path.endsWith(u".desktop"_s) && removalOf(path, {}, home) != Removal::ownEntry;
}

bool mayTakeProgram(const QString& program, const QString& resolved, const QString& home)
{
    const QString own = standardized(home, home);
    if (own == u"/"_s || !own.startsWith(u'/')) return false;
    const QString flatpaks = own + u"/.local/share/flatpak/"_s;
    // Both spellings must pass: a link in the home that leads to /usr/bin fails on its resolved
    // path, even though its written path is below the home.
    for (const QString& path : {program, resolved}) {
        const QString normal = standardized(path, home);
        if (!normal.startsWith(own + u'/') || normal.startsWith(flatpaks)) return false;
    }
    return true;
}

bool isRemovable(const QString& path, const QString& bundleID, const QString& home)
{
    return removalOf(path, bundleID, home) != Removal::refused;
}

}  // namespace UninstallGuard
