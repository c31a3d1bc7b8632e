#pragma once
// Application icons by name or path, for the icon views and the pages' models. Answers are pictures of the pinned
// icon theme (their files; IconImages decodes them off the main thread). Two process-wide caches record every
// answer, found or not, and are never cleared: an application installed, moved or removed later keeps its first
// answer for the rest of the run. Main thread only, no lock; only the entry search runs elsewhere.
//
// A name is looked up in this order: the cache; the running applications (their French name, their desktop-file id
// and their program's file name, compared lower-cased); the places where an application of that exact name lives
// (a Flatpak of that id deployed for the whole system, then for the user; an AppImage of that name in
// ~/Applications, then ~/.local/bin); last, off the main thread, a search of the desktop entries by file id and
// French name, whose first result alone counts. A name that is empty, longer than 128 graphemes or holds a quote, a
// backslash or a control character is never searched.

#include "Desktop/DesktopEntry.h"
#include "Desktop/RunningApplications.h"
#include "Icons/IconTheme.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace AppIconResolver {
// An icon: the picture file that draws it.
using Icon = std::optional<QString>;

// Where the resolver reads the machine; every member is set by systemEnvironment().
struct Environment {
    std::function<std::vector<RunningApplication>()> runningApplications;
    std::function<bool(const QString& path)> exists;         // anything (file or folder) at the path
    std::function<Icon(const QString& path)> iconOfPath;     // the desktop's icon for an existing path
    std::function<Icon(const QString& icon)> iconNamed;      // a running application's own icon (its Icon value)
    std::function<QStringList(const QString& name)> search;  // result paths, best first; runs on a worker thread
    QString home;
    // Where an application named exactly <name> lives, in order: "<prefix><name><suffix>".
    std::vector<std::pair<QString, QString>> applicationPlaces;
};
// The places of applicationPlaces for a home folder and its XDG data folder.
std::vector<std::pair<QString, QString>> applicationPlaces(const QString& home, const QString& dataHome);
// This session: /proc, the XDG application folders, the pinned theme, the home folder.
Environment systemEnvironment();
// The same readers over other roots (tests).
Environment environmentOver(const SystemRoots& roots, std::vector<std::filesystem::path> applicationFolders,
                            const IconTheme& theme, const QString& home);

// The icon of the file or folder at `path`; nothing when nothing existed there at the first request. Synchronous.
Icon icon(const QString& path);
// The icon of an application known by name. `done` runs on the main thread, before resolve() returns when the
// answer needs no search, else when the search ends; it is not called once `context` is destroyed (the answer is
// cached all the same).
void resolve(const QString& name, QObject* context, std::function<void(const Icon&)> done);

// The search guard: not empty, at most 128 grapheme clusters, and no apostrophe, double quote, backslash or
// character of the Unicode control set (line feed, carriage return and tab among them).
bool mayBeSearched(const QString& name);
// The first non-empty result when something exists at it; nothing otherwise, whatever later results say.
std::optional<QString> firstResult(const QStringList& results, const std::function<bool(const QString&)>& exists);
// Desktop entries whose file id without ".desktop", or whose French name, is exactly `name`, in the entries'
// order: the paths of their files.
QStringList searchEntries(const QString& name, const DesktopEntries& entries);

namespace Testing {
// Empties both caches and reads the machine through `environment` from now on; answers of searches started
// before are dropped.
void reset(Environment environment);
int searchesStarted();
}  // namespace Testing
}  // namespace AppIconResolver
