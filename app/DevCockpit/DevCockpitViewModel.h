#pragma once
// The developer cockpit's model, owned by the central store: four sections, each a list with its own state (the
// listening TCP ports, the developer tools, the containers, the Git projects under the home folder). A load asks
// the agent for its stored snapshot first and runs the four local scans side by side when there is none; after a
// load the model writes everything it shows to the disk cache, and it reads that entry back when it is made, so
// the page opens on the last known values.
//
// Each section's state, independently of the others:
//   idle --cache read at construction (all four)--> ready
//   idle or settled --load() (all four), or the section's own refresh--> loading
//   loading --its refresh returns, or the agent's snapshot--> settled (ready, error, permissionDenied)
// Nothing goes back to idle. A snapshot without projects leaves Git loading until its own scan ends.
//
// The cache is written once after a snapshot and once after each local scan of a load, each time with everything
// the model holds; a refresh started alone (a card's button) never writes it. Loads and refreshes are not
// serialised: each section ends with the result that finished last.
//
// Main thread only; the scans run elsewhere and their results come back as queued calls.

#include "Caching/DiskCache.h"
#include "Commands/CommandRunner.h"
#include "DevCockpit/DevCockpitCacheData.h"
#include "DevCockpit/DevCockpitRows.h"
#include "DevCockpit/DevCockpitSectionScans.h"

#include <QCollator>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class DevCockpitViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<PortEntry> openPorts READ openPorts NOTIFY openPortsChanged)
    Q_PROPERTY(SectionState portsState READ portsState NOTIFY portsStateChanged)
    Q_PROPERTY(QList<ServiceEntry> services READ services NOTIFY servicesChanged)
    Q_PROPERTY(SectionState servicesState READ servicesState NOTIFY servicesStateChanged)
    Q_PROPERTY(QList<DockerContainer> dockerContainers READ dockerContainers NOTIFY dockerContainersChanged)
    Q_PROPERTY(SectionState dockerState READ dockerState NOTIFY dockerStateChanged)
    Q_PROPERTY(bool dockerInstalled READ dockerInstalled NOTIFY dockerInstalledChanged)
    Q_PROPERTY(QList<GitRepo> gitRepos READ gitRepos NOTIFY gitReposChanged)
    Q_PROPERTY(SectionState gitState READ gitState NOTIFY gitStateChanged)
    Q_PROPERTY(QStringList gitDeniedDirs READ gitDeniedDirs NOTIFY gitDeniedDirsChanged)
    Q_PROPERTY(bool isFullyLoaded READ isFullyLoaded NOTIFY isFullyLoadedChanged)

public:
    using CacheData = DevCockpitCacheData;

    // What one command gave: its standard output, then a line feed and its standard error when that is not empty;
    // each stream that is not valid UTF-8 reads "". A refused launch gives "" and -1, a time-out "Timeout après "
    // with the whole seconds and "s", and -1.
    struct ShellResult {
        QString output;
        std::int32_t exitCode = -1;
        friend bool operator==(const ShellResult&, const ShellResult&) = default;
    };

    struct Setup {
        DiskCache::Store cache = DiskCache::Store::disabled();
        std::shared_ptr<DevCockpitSectionScans> scans;  // never null
        QLocale locale;                                 // orders the tools by name
    };

    // Reads the cache entry at once (on the calling thread); starts nothing.
    explicit DevCockpitViewModel(Setup setup, QObject* parent = nullptr);
    ~DevCockpitViewModel() override;

    const QList<PortEntry>& openPorts() const { return m_openPorts; }
    const SectionState& portsState() const { return m_portsState; }
    const QList<ServiceEntry>& services() const { return m_services; }
    const SectionState& servicesState() const { return m_servicesState; }
    const QList<DockerContainer>& dockerContainers() const { return m_dockerContainers; }
    const SectionState& dockerState() const { return m_dockerState; }
    bool dockerInstalled() const { return m_dockerInstalled; }
    const QList<GitRepo>& gitRepos() const { return m_gitRepos; }
    const SectionState& gitState() const { return m_gitState; }
    const QStringList& gitDeniedDirs() const { return m_gitDeniedDirs; }

    // Every section settled (ready, error or permissionDenied).
    bool isFullyLoaded() const;

    // Loads only while all four sections are idle: nothing was loaded or read from the cache yet.
    void loadIfNeeded(DevCockpitStateSource* source);
    // Marks the four sections loading and returns; then asks `source` (none: the agent is skipped) for the agent's
    // snapshot, else runs the four local scans. `source` must outlive the load's question.
    void load(DevCockpitStateSource* source);

    // One section's scan on its own; writes nothing to the cache.
    void refreshPorts();
    void refreshServices();
    void refreshDocker();
    void refreshGit();

    // Runs the executable at `path` with `arguments` as given (no shell, no search), our environment plus
    // `environment`, an empty standard input, for at most `timeoutSeconds` (finite, positive). The time-out stops
    // the tool (SIGTERM, then SIGKILL after the runner's grace) and reaps it; what it wrote is dropped. Blocks the
    // calling thread until the result is ready: worker threads only. Never fails.
    static ShellResult shellStaticWithStatus(const QString& path, const QStringList& arguments, double timeoutSeconds,
                                             CommandRunner& runner, const EnvironmentAdditions& environment = {});
    static ShellResult shellStaticWithStatus(const QString& path, const QStringList& arguments, double timeoutSeconds);

    // One row from a port, a process name, a pid and a protocol, looked up in the port and process knowledge.
    // Pure; any thread.
    static PortEntry portEntry(std::int64_t port, QString processName, std::int64_t pid, QString proto);
    // The section's order: processes that are not system components first, then system ones; ports ascending in
    // each group; equal ports keep their order.
    static void orderPorts(QList<PortEntry>& entries);

signals:
    void openPortsChanged();
    void portsStateChanged();
    void servicesChanged();
    void servicesStateChanged();
    void dockerContainersChanged();
    void dockerStateChanged();
    void dockerInstalledChanged();
    void gitReposChanged();
    void gitStateChanged();
    void gitDeniedDirsChanged();
    void isFullyLoadedChanged();

private:
    void hydrateFromCache();
    void applyAgentState(const DevCockpitState& state);
    void persistCache() const;
    void startLocalScans();

    // Each runs its section's scan; `then` runs on the main thread once the section has taken the result.
    void runPortsRefresh(std::function<void()> then);
    void runServicesRefresh(std::function<void()> then);
    void runDockerRefresh(std::function<void()> then);
    void runGitRefresh(std::function<void()> then);

    // Wraps `apply` so that calling it from any thread runs it on the main thread, unless the model is gone.
    template <class T> std::function<void(T)> onMainThread(std::function<void(T)> apply);

protected:
    // Store a value and signal its change; a stand-in for the scans can set any state through them.
    void setOpenPorts(QList<PortEntry> value);
    void setPortsState(SectionState value);
    void setServices(QList<ServiceEntry> value);
    void setServicesState(SectionState value);
    void setDockerContainers(QList<DockerContainer> value);
    void setDockerState(SectionState value);
    void setDockerInstalled(bool value);
    void setGitRepos(QList<GitRepo> value);
    void setGitState(SectionState value);
    void setGitDeniedDirs(QStringList value);

private:
    void noteFullyLoaded();
    void sortByName(QList<ServiceEntry>& services) const;

    DiskCache::Store m_cache;
    std::shared_ptr<DevCockpitSectionScans> m_scans;
    QCollator m_collator;

    QList<PortEntry> m_openPorts;
    SectionState m_portsState;
    QList<ServiceEntry> m_services;
    SectionState m_servicesState;
    QList<DockerContainer> m_dockerContainers;
    SectionState m_dockerState;
    bool m_dockerInstalled = false;
    QList<GitRepo> m_gitRepos;
    SectionState m_gitState;
    QStringList m_gitDeniedDirs;
    bool m_wasFullyLoaded = false;
};

// The cockpit before the page frame wires the real scans: it reads no cache entry, and its scans never answer.
class InertDevCockpitViewModel final : public DevCockpitViewModel {
    Q_OBJECT
public:
    explicit InertDevCockpitViewModel(QObject* parent = nullptr);
};
