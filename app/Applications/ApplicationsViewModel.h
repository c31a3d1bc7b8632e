#pragma once
// The inventory of installed applications that every applications surface shows, one model for the whole run,
// made by the central store. Its list comes, in order of preference, from the disk cache at creation (so pages
// never start empty once a list was saved), from the agent's own inventory on a load, and from a scan of the
// application folders of its own when the agent has nothing to give. Each list a load publishes is saved under
// "applications-v1" and shown from there at the next launch.
//
// Main thread only. Loads and silent refreshes are steps queued on the main thread that wait, without blocking,
// for the agent's answer or the local scan; nothing guards against overlapping ones: the last to publish wins, and
// each full load puts `isLoading` back to false when it publishes. Icons are never saved; they come from the
// icon resolver's per-path cache after the list is shown.
//
// On this system the three application folders hold no bundles, so the local inventory is honestly empty.

#include "Caching/DiskCache.h"
#include "Clock.h"
#include "Date.h"
#include "TransferRecords.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class AgentConnection;

class ApplicationsViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(int startupAppCount READ startupAppCount WRITE setStartupAppCount NOTIFY startupAppCountChanged)

public:
    // One installed application. Its id is the bundle's path text; every lookup compares it exactly.
    struct AppEntry {
        QString name;
        QString bundleID;  // "—" when the local scan finds none
        QString path;      // the bundle's file-system path
        std::int64_t size = 0;
        QString version;              // "—" when the local scan finds none
        std::optional<QString> icon;  // the picture file of its icon, filled after the list is shown; never saved
        std::optional<Date> lastUsed;

        QString id() const { return path; }
        // Whole local calendar days from the last use to `now`, truncated toward zero: negative when the last use
        // lies in the future, nothing without one. A 23- or 25-hour day counts as one day.
        std::optional<std::int64_t> daysSinceUsed(Date now) const;
        // Not used for 60 days or more. Never for an identifier starting with "com.apple" (a plain prefix), nor
        // without a last use.
        bool isUnused(Date now) const;

        friend bool operator==(const AppEntry&, const AppEntry&) = default;
    };

    // How the model asks the agent client for the agent's list; `done` runs once on the main thread unless
    // `context` is gone. The client answers an empty list without a connection, on time-out or on a broken reply.
    using FetchApps =
        std::function<void(AgentConnection& connection, QObject* context, std::function<void(std::vector<AppRecord>)>)>;

    // Where the model reads and saves. forUser(): the run's disk cache, the system clock, the three application
    // folders of AppScan, this user's home folder, and the client's own request for the list.
    struct Setup {
        DiskCache::Store cache = DiskCache::Store::disabled();
        const Clock* clock = &systemClock();
        std::function<std::vector<std::filesystem::path>()> listBundles;  // each bundle once
        std::filesystem::path home;                                       // holds Library/Preferences
        FetchApps fetchApps;

        static Setup forUser();
    };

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
    const Clock& clock() const { return m_clock; }

    // With an empty list and no load running: a full load. Otherwise a silent refresh when the cache entry is
    // missing or older than an hour, nothing when it is fresher. `connection`: the agent client, or null for the
    // local scan alone. Returns at once. Virtual so that the store's tests can watch the call.
    virtual void loadIfNeeded(AgentConnection* connection);
    // Sets `isLoading` and starts one load; returns at once.
    void load(AgentConnection* connection);

signals:
    void appsChanged();
    void isLoadingChanged();
    void deletingIDsChanged();
    void startupAppCountChanged();

private:
    enum class Road { fullLoad, silentRefresh };

    void hydrateFromCache();
    void silentRefresh(AgentConnection* connection);
    void runLoad(Road road, bool hasConnection, AgentConnection* connection);
    void publishAgentList(Road road, const std::vector<AppRecord>& records);
    void scanLocally(Road road);
    void publish(std::vector<AppEntry> apps);
    void setIsLoading(bool loading);
    void persistCache() const;
    void reloadIcons();
    static std::vector<AppEntry> existingOnly(std::vector<AppEntry> entries);

    DiskCache::Store m_cache;
    const Clock& m_clock;
    std::function<std::vector<std::filesystem::path>()> m_listBundles;
    std::filesystem::path m_home;
    FetchApps m_fetchApps;

    std::vector<AppEntry> m_apps;
    bool m_isLoading = false;
    std::set<QString> m_deletingIDs;
    int m_startupAppCount = 0;
    std::map<QString, AppEntry> m_removedEntries;  // entries an uninstall removed, kept for its undo
};
