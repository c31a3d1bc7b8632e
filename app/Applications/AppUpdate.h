#pragma once
// Whether a newer version of one installed application is offered, and how it can be applied. Where the application
// lives decides: a Flatpak asks its installation's remotes (`flatpak remote-ls --updates`), a desktop entry that
// an installed package owns compares the package's version with the newest the local package lists offer (no
// network call of ours), an AppImage compares its bytes with the zsync control file its embedded update
// information names; anything else is unknown. Informational only: nothing is downloaded but a control file.

#include "AppcastReader.h"
#include "Bundles/DesktopApplications.h"
#include "Commands/CommandRunner.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

namespace AppUpdate {

struct State {
    enum class Kind { available, upToDate, appStore, unknown };
    Kind kind = Kind::unknown;
    QString version;  // available: the newer version as its source gives it (may be empty); empty otherwise
    // A package's installed version as dpkg records it, also when no source says whether it is the newest.
    QString installedVersion;

    static State available(const QString& version) { return {Kind::available, version}; }
    static State upToDate() { return {Kind::upToDate, {}}; }
    static State appStore() { return {Kind::appStore, {}}; }
    static State unknown() { return {Kind::unknown, {}}; }
    friend bool operator==(const State&, const State&) = default;
};

using Completion = std::function<void(State)>;

// Where the checks read. ofThisSession(): this session's folders, apt's lists, the system's command runner, and one
// shared memory of the listings (Flatpak's and apt's), kept a minute so a sweep of every application reads each once.
struct Sources {
    DesktopApplicationPlaces places;
    std::filesystem::path aptLists = "/var/lib/apt/lists";
    CommandRunner* runner = nullptr;  // null: no tool runs, so Flatpaks are unknown
    struct Listings;
    std::shared_ptr<Listings> listings;  // null: every check reads afresh

    static Sources ofThisSession();
    static std::shared_ptr<Listings> newListings();
};

// The blocking part for a Flatpak or a packaged application; nothing for any other kind of path.
std::optional<State> localState(const QString& appPath, const Sources& sources);

// How an available update is applied.
struct UpdatePath {
    enum class Kind { none, flatpak, softwareCentre };
    Kind kind = Kind::none;
    std::string flatpakID;          // flatpak
    bool userInstallation = false;  // flatpak
    friend bool operator==(const UpdatePath&, const UpdatePath&) = default;
};
// A Flatpak updates itself through flatpak; a package through the desktop's software centre when `hasSoftwareCentre`;
// anything else has no gesture.
UpdatePath updatePath(const QString& appPath, const DesktopApplicationPlaces& places, bool hasSoftwareCentre);

// appPath: absolute path of the desktop entry, Flatpak deployment or AppImage. Returns at once; done runs exactly
// once, on a worker thread, never with an error (any problem is unknown). Any number of checks may run at the same
// time, from any thread.
void check(const QString& appPath, Completion done, const AppcastReader::Settings& settings = {});
void check(const QString& appPath, Completion done, const AppcastReader::Settings& settings, const Sources& sources);

}  // namespace AppUpdate
