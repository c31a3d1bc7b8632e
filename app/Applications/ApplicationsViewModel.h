#pragma once
// The inventory of installed applications that every applications surface shows, one model for the whole run,
// made by the central store. Its list comes, in order of preference, from the disk cache at creation (so pages
// never start empty once a list was saved), from the agent's own inventory on a load, and from a scan of the
// application folders of its own when the agent has nothing to give. Each list a load publishes is saved under
// "applications-v1" and shown from there at the next launch.
//
// Main thread only. Loads and silent refreshes are steps queued on the main thread that wait, without blocking,
// for the agent's answer or the local scan; overlapping ones all publish, the last to publish wins, and only the
// latest full load asked for puts `isLoading` back to false when it publishes. Icons are never saved; they come from
// the icon resolver's per-path cache after the list is shown.
//
// An installed application is one the desktop shows (DesktopApplications): a packaged or local desktop entry, a
// Flatpak or an AppImage; its id is the path where it lives (the entry file, the deployment folder, the AppImage).
//
// Uninstall and undo (ApplicationsUninstall.cpp) start and finish on the main thread, where they read and write
// `apps`, `deletingIDs` and `removedEntries`; the quit requests and the file and user-unit work run on worker
// tasks, and the wait after a quit is a timer. Nothing is ever deleted but what flatpak uninstalls: an AppImage and
// the leftovers go to the Trash, and the receipt puts them back. The application goes first: its own systemd user
// units are disabled and stopped and the leftovers moved only once nothing is left at its path, so an application
// the system refuses to remove leaves everything as it was.

#include "AI/AISurface.h"
#include "Bundles/DesktopApplications.h"
#include "Applications/AppLeftovers.h"
#include "Applications/AppUninstallReceipt.h"
#include "Startup/StartupItemsScanner.h"
#include "Caching/DiskCache.h"
#include "Clock.h"
#include "Commands/CommandRunner.h"
#include "Date.h"
#include "Packages/PackageIndex.h"
#include "Proc/SystemRoots.h"
#include "Signals/ProcessSignals.h"
#include "TransferRecords.h"
#include "Trash/FreedesktopTrash.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <variant>
#include <vector>

class AgentConnection;

class ApplicationsViewModel : public QObject, public AISurface {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(int startupAppCount READ startupAppCount WRITE setStartupAppCount NOTIFY startupAppCountChanged)

public:
    // One installed application. Its id is the bundle's path text; every lookup compares it exactly.
    struct AppEntry {
        QString name;
        QString bundleID;  // desktop id, Flatpak id or AppImage name; "—" in lists saved by older scans
        QString path;      // where the application lives: its entry file, deployment folder or AppImage file
        std::int64_t size = 0;
        QString version;              // empty when the scan found none
        std::optional<QString> icon;  // the picture file of its icon, filled after the list is shown; never saved
        std::optional<Date> lastUsed;
        QString packages;  // the packages its size is made of, space-separated; empty when no package holds it
        // A desktop entry outside the user's home folder: the system's, never the user's own. Set on publishing.
        bool isSystemPackage = false;

        QString id() const { return path; }
        // Whole local calendar days from the last use to `now`, truncated toward zero: negative when the last use
        // lies in the future, nothing without one. A 23- or 25-hour day counts as one day.
        std::optional<std::int64_t> daysSinceUsed(Date now) const;
        // Not used for 60 days or more. Never for an identifier starting with "com.apple" (a plain prefix), nor
        // without a last use.
        bool isUnused(Date now) const;

        friend bool operator==(const AppEntry&, const AppEntry&) = default;
    };
    // The bytes `apps` take on the disk: entries of the same packages (a terminal's two menu entries) carry the
    // same bytes, counted once.
    static std::int64_t totalSize(const std::vector<AppEntry>& apps);

    // How the model asks the agent client for the agent's list; `done` runs once on the main thread unless
    // `context` is gone. The client answers an empty list without a connection, on time-out or on a broken reply.
    using FetchApps =
        std::function<void(AgentConnection& connection, QObject* context, std::function<void(std::vector<AppRecord>)>)>;

    // What an uninstall and its undo work with. forUser(): the user's Trash, the user's units and their manager,
    // this machine's process table and signals, dpkg's records, this session's desktop entries and programs. The
    // wait after a quit runs on the model's clock.
    struct Removal {
        std::shared_ptr<const FreedesktopTrash> trash;
        CommandRunner* runner = nullptr;  // outlives the model's tasks
        StartupItemsScanner::Places startup;
        SystemRoots roots;  // where running instances are looked for
        std::shared_ptr<ProcessSignals> processSignals;
        std::filesystem::path runtimeDir;  // $XDG_RUNTIME_DIR, where Flatpak keeps its running instances
        std::string flatpak = "/usr/bin/flatpak";
        // Who installed a file: a user's own entry, and its program, go only when no package did. None: every file
        // is a package's, and no entry is removed.
        std::function<FileOwner::Kind(const std::filesystem::path&)> ownerOf;
        // Where the entries and their programs are looked up: an own entry's program stays while another entry
        // of these folders starts it.
        DesktopApplicationPlaces places;

        static Removal forUser();
    };

    // Where the model reads and saves. forUser(): the run's disk cache, the system clock, this session's desktop
    // applications, this user's home folder, and the client's own request for the list.
    struct Setup {
        DiskCache::Store cache = DiskCache::Store::disabled();
        const Clock* clock = &systemClock();
        std::function<std::vector<DesktopApplication>()> scanApplications;  // each application once
        std::filesystem::path home;                                         // the user's home folder
        FetchApps fetchApps;
        Removal removal = Removal::forUser();
        // The folders whose entries make the list (the applications folder of every XDG data folder, the AppImage
        // folders): a file added, removed or renamed there brings a scan of the disk, without a restart. One that
        // does not exist yet is waited for through the nearest folder above it that does.
        std::vector<std::filesystem::path> watchedFolders;

        static Setup forUser();
    };

    // Why an uninstall did not happen; the name is the entry's.
    struct UninstallError {
        enum class Kind {
            appNotRemoved,  // the application is still at its path; no leftover was moved, no unit stopped
            protected_,     // the removal rule refuses the application; nothing was quit or moved
        };
        Kind kind = Kind::appNotRemoved;
        QString name;

        QString errorDescription() const;
        friend bool operator==(const UninstallError&, const UninstallError&) = default;
    };
    using UninstallOutcome = std::variant<AppUninstallReceipt, UninstallError>;

    // After a quit request, how long the removal lets the application close before it removes it.
    static constexpr std::chrono::milliseconds kQuitGrace{600};
    // flatpak uninstall of the system installation waits for the user's answer to the authorisation dialog.
    static constexpr std::chrono::milliseconds kFlatpakUninstallTimeout{180'000};

    static constexpr double kStaleAfterSeconds = 3600;

    // Publishes the cached list at once (the entries whose bundle still exists), then fills their icons in a
    // later main-thread step.
    explicit ApplicationsViewModel(Setup setup = Setup::forUser(), QObject* parent = nullptr);
    ~ApplicationsViewModel() override;

    const std::vector<AppEntry>& apps() const { return m_apps; }
    bool isLoading() const { return m_isLoading; }
    const std::set<QString>& deletingIDs() const { return m_deletingIDs; }
    int startupAppCount() const { return m_startupAppCount; }
    void setStartupAppCount(int count);
    const std::map<QString, AppEntry>& removedEntries() const { return m_removedEntries; }
    // Drops the entry an uninstall kept for its undo, once the undo is no longer offered.
    void forgetRemovedEntry(const QString& id) { m_removedEntries.erase(id); }
    // Whether a load or refresh of this run has published a list, even an empty one or the one already shown.
    bool hasPublished() const { return m_hasPublished; }
    const Clock& clock() const { return m_clock; }

    // The applications page as the assistant sees it: its summary now (defined beside the other page summaries);
    // navigation only.
    std::vector<CitedMetric> aiContextSummary() const override;

    // With an empty list and no load running: a full load. Otherwise a silent refresh when the cache entry is
    // missing or older than an hour, nothing when it is fresher. `connection`: the agent client, or null for the
    // local scan alone. Returns at once. Virtual so that the store's tests can watch the call.
    virtual void loadIfNeeded(AgentConnection* connection);
    // Sets `isLoading` and starts one load; returns at once.
    void load(AgentConnection* connection);
    // What a person's "Actualiser" asks: a full load from the disk as it is now, not from the agent's list, which
    // it keeps from its last scan.
    void rescan() { load(nullptr); }

    // Removes the application `id`: asks its running instances to quit, moves its AppImage to the Trash (or has
    // flatpak uninstall its Flatpak; or moves the user's own desktop entry, and its program when that is his alone:
    // below his home, installed by no package, started by no other entry) and, once nothing is left at its path,
    // disables and stops its own systemd user units and moves its leftovers (`confirmedLeftovers`, or a fresh scan when
    // there are none; an empty list removes the application alone). `done` runs once on the main thread with the
    // receipt or the error; at once, with the empty receipt, for an id that is not listed or whose removal is under
    // way. Main thread. Virtual so that the pages' tests can script the outcomes.
    virtual void uninstall(const QString& id, std::optional<std::vector<AppLeftover>> confirmedLeftovers,
                           std::function<void(UninstallOutcome)> done);
    // Puts back every item of the receipt still in the Trash whose place is free, enables and starts again each
    // user unit whose file is there, and appends the entry to `apps` when something is at its path again and it is
    // not listed. `done` runs once on the main thread with how many items came back. Main thread.
    void undoUninstall(const AppUninstallReceipt& receipt, std::function<void(std::int64_t restored)> done);

signals:
    void appsChanged();
    void listPublished();  // every list a load or refresh publishes, changed or not
    void isLoadingChanged();
    void deletingIDsChanged();
    void startupAppCountChanged();

private:
    enum class Road { fullLoad, silentRefresh };
    // One load or refresh on its way; `load` numbers the full loads in the order they were asked for.
    struct Run {
        Road road = Road::silentRefresh;
        std::uint64_t load = 0;
    };

    void hydrateFromCache();
    // Watches the folders given, or the nearest existing folder above one that is missing.
    void watchFolders();
    void foldersChanged();
    void silentRefresh(AgentConnection* connection);
    void runLoad(Run run, bool hasConnection, AgentConnection* connection);
    void publishAgentList(Run run, const std::vector<AppRecord>& records);
    void scanLocally(Run run);
    // Puts `isLoading` back to false when `run` is the latest full load.
    void finish(Run run);
    void publish(std::vector<AppEntry> apps);
    void setIsLoading(bool loading);
    void persistCache() const;
    void reloadIcons();
    static std::vector<AppEntry> existingOnly(std::vector<AppEntry> entries);

    // Asks the running instances to quit, waits when one ran, then removes.
    void quitAndRemove(AppEntry entry, std::optional<std::vector<AppLeftover>> confirmedLeftovers,
                       std::function<void(UninstallOutcome)> done);
    void removeInBackground(AppEntry entry, std::optional<std::vector<AppLeftover>> confirmedLeftovers,
                            std::function<void(UninstallOutcome)> done);
    // The removal of a Flatpak: `flatpak uninstall --noninteractive --user|--system <id>`, argv only. True when
    // nothing is left at the deployment afterwards.
    static bool uninstallFlatpak(const std::filesystem::path& deployment, bool isUserInstallation,
                                 const std::string& flatpak, CommandRunner& runner);
    void finishRemoval(const AppEntry& entry, bool bundleGone, AppUninstallReceipt receipt,
                       const std::function<void(UninstallOutcome)>& done);
    void setDeleting(const QString& id, bool deleting);
    // True when nothing is left at `path` after its move to the Trash (no other way to move it is tried, and no
    // script is ever built from a path).
    static bool nothingLeftAt(const std::filesystem::path& path);

    DiskCache::Store m_cache;
    const Clock& m_clock;
    std::function<std::vector<DesktopApplication>()> m_scanApplications;
    std::filesystem::path m_home;
    FetchApps m_fetchApps;
    Removal m_removal;

    std::vector<std::filesystem::path> m_watchedFolders;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_settle = nullptr;  // changes come in bursts (a package installs many entries): one scan after them
    QSet<QString> m_changedFolders;

    std::vector<AppEntry> m_apps;
    bool m_isLoading = false;
    std::uint64_t m_latestLoad = 0;  // the number of the latest full load asked for
    std::set<QString> m_deletingIDs;
    int m_startupAppCount = 0;
    bool m_hasPublished = false;
    std::map<QString, AppEntry> m_removedEntries;  // entries an uninstall removed, kept for its undo
    std::uint64_t m_removals = 0;                  // uninstalls that removed their application, so far
};
