/*
 * Keeps the four sections of the cockpit (ports, services, containers, Git projects) as rows plus
 * a state, and moves them between the disk cache, the agent's snapshot and the local scans.
 * Construction fills the model from the cache; a load then asks the agent and falls back to the
 * scans when no snapshot comes. Scan answers may arrive on any thread, so they pass through
 * onMainThread before they touch a member. Changes after construction go through the setters,
 * which emit a signal only when a value differs, and the state setters also keep the overall
 * "fully loaded" flag in step.
 */
#include "DevCockpit/DevCockpitViewModel.h"

#include "DevCockpit/DevKnowledgeBase.h"
#include "OrvanelLog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The overloads convert between the model's QString and the UTF-8 std::string of the cache and
// agent records. The optional forms keep "absent" apart from "empty": nullopt stays nullopt, while
// an empty string stays a present, empty string.
QString text(const std::string& value) { return QString::fromStdString(value); }
std::string text(const QString& value) { return value.toStdString(); }

std::optional<QString> text(const std::optional<std::string>& value)
{
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

std::optional<std::string> text(const std::optional<QString>& value)
{
    if (!value) return std::nullopt;
    return value->toStdString();
}

// The knowledge table has no `unknown` kind; that case belongs to the rows, for ports the table
// does not list.
PortEntry::ServiceKind serviceKind(KnownPorts::Info::Kind kind)
{
    switch (kind) {
    case KnownPorts::Info::Kind::system: return PortEntry::ServiceKind::system;
    case KnownPorts::Info::Kind::dev: return PortEntry::ServiceKind::dev;
    case KnownPorts::Info::Kind::info: return PortEntry::ServiceKind::info;
    case KnownPorts::Info::Kind::suspicious: return PortEntry::ServiceKind::suspicious;
    }
    // Reached only by a value outside the enumerators, since the switch returns for each of them.
    return PortEntry::ServiceKind::unknown;
}

// A console line built with printf's rules; the figures carry no decimal separator, so the locale cannot show.
template <class... Args> void consoleLine(const char* format, Args... args)
{
    // A line over 255 characters is cut, still terminated, because snprintf bounds the write. The
    // arguments go through C varargs, so each must have exactly the type its format names; a
    // QString or std::string cannot be passed.
    char line[256];
    std::snprintf(line, sizeof line, format, args...);
    OrvanelLog::console(line);
}

// Narrows a container's size to the int that %d expects. Qt sizes are signed and standard ones
// unsigned, hence two exact overloads.
int count(qsizetype size) { return static_cast<int>(size); }
int count(std::size_t size) { return static_cast<int>(size); }

// Scans that never answer, for the stand-in model.
class SilentScans final : public DevCockpitSectionScans {
public:
    // The callbacks are dropped without a call, so a section that a refresh puts in `loading`
    // stays there with this source.
    void scanPorts(std::function<void(Ports)>) override {}
    void scanServices(std::function<void(QList<ServiceEntry>)>) override {}
    void scanDocker(std::function<void(Docker)>) override {}
    void scanGit(std::function<void(QStringList)>, std::function<void(QList<GitRepo>)>) override {}
    bool hasDockerTool() override { return false; }
};

}  // namespace

// These words are the cache's format: serviceKindFromString must read back each one written here,
// so a renamed word turns rows already stored into `unknown`.
QString PortEntry::toString(ServiceKind kind)
{
    switch (kind) {
    case ServiceKind::system: return u"system"_s;
    case ServiceKind::dev: return u"dev"_s;
    case ServiceKind::info: return u"info"_s;
    case ServiceKind::suspicious: return u"suspicious"_s;
    case ServiceKind::unknown: return u"unknown"_s;
    }
    return u"unknown"_s;
}

PortEntry::ServiceKind PortEntry::serviceKindFromString(const QString& text)
{
    if (text == u"system"_s) return ServiceKind::system;
    if (text == u"dev"_s) return ServiceKind::dev;
    if (text == u"info"_s) return ServiceKind::info;
    if (text == u"suspicious"_s) return ServiceKind::suspicious;
    return ServiceKind::unknown;
}

// Hydration runs inside the constructor, before anyone can connect to the signals, which is why it
// may write the members directly.
DevCockpitViewModel::DevCockpitViewModel(Setup setup, QObject* parent)
    : QObject(parent), m_cache(std::move(setup.cache)), m_scans(std::move(setup.scans)), m_collator(setup.locale)
{
    hydrateFromCache();
}

// Lets go of the scans. If this was the last holder of a DevCockpitLocalScans, that waits for the
// scans still running; answers they have queued for the main thread are delivered later and
// dropped by the guard in onMainThread.
DevCockpitViewModel::~DevCockpitViewModel() = default;

// The base constructor runs as usual, so hydration is still attempted with the cache of a default
// Setup.
InertDevCockpitViewModel::InertDevCockpitViewModel(QObject* parent)
    : DevCockpitViewModel(Setup{.scans = std::make_shared<SilentScans>()}, parent)
{}

// A failed section counts as settled too: three sections ready and ports in error is fully loaded,
// while one section idle or loading is not.
bool DevCockpitViewModel::isFullyLoaded() const
{
    return m_portsState.isSettled() && m_servicesState.isSettled() && m_dockerState.isSettled() &&
           m_gitState.isSettled();
}

// Builds a row from the raw figures of a source and adds what the knowledge tables say of the port
// and the process. Either lookup may find nothing, and its optional fields then stay empty.
PortEntry DevCockpitViewModel::portEntry(std::int64_t port, QString processName, std::int64_t pid, QString proto)
{
    const std::optional<KnownPorts::Info> portInfo = KnownPorts::lookup(port);
    // Must come before processName is moved into the entry below, or the lookup would see a
    // moved-from string.
    const std::optional<KnownProcesses::Info> processInfo = KnownProcesses::lookup(processName);
    PortEntry entry;
    entry.port = port;
    entry.processName = std::move(processName);
    entry.pid = pid;
    entry.proto = std::move(proto);
    // The port's own kind wins over the process: a port listed as `dev` but held by a system
    // process gets kind `dev`, with isAppleSystem still true. The process decides only for a port
    // that is not listed.
    if (portInfo) {
        entry.serviceName = portInfo->service;
        entry.serviceDescription = portInfo->description;
        entry.serviceKind = serviceKind(portInfo->kind);
    } else {
        entry.serviceKind = processInfo && processInfo->isAppleSystem ? PortEntry::ServiceKind::system
                                                                      : PortEntry::ServiceKind::unknown;
    }
    if (processInfo) {
        entry.processHumanName = processInfo->humanName;
        entry.processDescription = processInfo->description;
        entry.isAppleSystem = processInfo->isAppleSystem;
    }
    return entry;
}

// Puts the user's processes before the operating system's, each group by rising port. For example
// 5000 (system), 8080 and 3000 become 3000, 8080, 5000. Entries that tie on both keys keep their
// incoming order.
void DevCockpitViewModel::orderPorts(QList<PortEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const PortEntry& a, const PortEntry& b) {
        if (a.isAppleSystem != b.isAppleSystem) return !a.isAppleSystem;
        return a.port < b.port;
    });
}

// Compares with the collator of the Setup's locale rather than by code point. Names the collator
// holds equal stay in incoming order, which for a local scan is the order in which the probes
// finished.
void DevCockpitViewModel::sortByName(QList<ServiceEntry>& services) const
{
    std::stable_sort(services.begin(), services.end(), [this](const ServiceEntry& a, const ServiceEntry& b) {
        return m_collator.compare(a.name, b.name) < 0;
    });
}

// Rebuilds rows and states from the stored snapshot, without signals. Row ids are not stored, so
// each row draws a new one here. With no entry, the members keep their initial values and
// loadIfNeeded can still start a load.
void DevCockpitViewModel::hydrateFromCache()
{
    const std::optional<DiskCache::Entry<CacheData>> entry = m_cache.load<CacheData>(DiskCache::Key::devCockpit);
    if (!entry) return;
    const CacheData& data = entry->payload;

    // Kinds come back as stored; the knowledge tables are not asked again.
    for (const CacheData::Port& p : data.ports) {
        PortEntry row;
        row.port = p.port;
        row.processName = text(p.processName);
        row.pid = p.pid;
        row.proto = text(p.proto);
        row.serviceName = text(p.serviceName);
        row.serviceDescription = text(p.serviceDescription);
        row.serviceKind = PortEntry::serviceKindFromString(text(p.serviceKind));
        row.processHumanName = text(p.processHumanName);
        row.processDescription = text(p.processDescription);
        row.isAppleSystem = p.isAppleSystem;
        m_openPorts.push_back(std::move(row));
    }
    for (const CacheData::Service& s : data.services)
        m_services.push_back(ServiceEntry{.name = text(s.name),
                                          .status = s.status,
                                          .detail = text(s.detail),
                                          .path = text(s.path),
                                          .description = text(s.description)});
    for (const CacheData::Docker& d : data.dockerContainers)
        m_dockerContainers.push_back(
            DockerContainer{.name = text(d.name), .status = text(d.status), .isRunning = d.isRunning});
    for (const CacheData::Git& g : data.gitRepos)
        m_gitRepos.push_back(GitRepo{.name = text(g.name),
                                     .path = text(g.path),
                                     .branch = text(g.branch),
                                     .status = text(g.status),
                                     .lastCommitDate = g.lastCommitDate,
                                     .language = text(g.language),
                                     .framework = text(g.framework),
                                     .summary = text(g.summary)});
    m_dockerInstalled = data.dockerInstalled;
    for (const std::string& name : data.gitDeniedDirs) m_gitDeniedDirs.push_back(text(name));

    // The cache holds no section states, so every section comes back as ready, even one that was
    // in error or loading when the snapshot was saved. Since none is idle, loadIfNeeded then does
    // nothing; fresh data needs load or a refresh.
    m_portsState = m_servicesState = m_dockerState = m_gitState = SectionState::ready();
    // Set by hand because the state setters, which would call noteFullyLoaded, were bypassed. Left
    // false, it would hide the true-to-false change when the next load starts.
    m_wasFullyLoaded = true;
    consoleLine("[Orvanel][DevCockpit] hydrated %d ports / %d services / %d docker / %d git from cache (age: %.0fs)",
                count(m_openPorts.size()), count(m_services.size()), count(m_dockerContainers.size()),
                count(m_gitRepos.size()), entry->ageSeconds);
}

// Saves all four sections as they stand at this moment, whatever their states. A new field of a
// row has to be added both here and in hydrateFromCache, or it is lost on the next start.
void DevCockpitViewModel::persistCache() const
{
    CacheData data;
    for (const PortEntry& p : m_openPorts)
        data.ports.push_back(CacheData::Port{.port = p.port,
                                             .processName = text(p.processName),
                                             .pid = p.pid,
                                             .proto = text(p.proto),
                                             .serviceName = text(p.serviceName),
                                             .serviceDescription = text(p.serviceDescription),
                                             .serviceKind = text(PortEntry::toString(p.serviceKind)),
                                             .processHumanName = text(p.processHumanName),
                                             .processDescription = text(p.processDescription),
                                             .isAppleSystem = p.isAppleSystem});
    for (const ServiceEntry& s : m_services)
        data.services.push_back(CacheData::Service{.name = text(s.name),
                                                   .status = s.status,
                                                   .detail = text(s.detail),
                                                   .path = text(s.path),
                                                   .description = text(s.description)});
    for (const DockerContainer& d : m_dockerContainers)
        data.dockerContainers.push_back(
            CacheData::Docker{.name = text(d.name), .status = text(d.status), .isRunning = d.isRunning});
    data.dockerInstalled = m_dockerInstalled;
    for (const GitRepo& g : m_gitRepos)
        data.gitRepos.push_back(CacheData::Git{.name = text(g.name),
                                               .path = text(g.path),
                                               .branch = text(g.branch),
                                               .status = text(g.status),
                                               .lastCommitDate = g.lastCommitDate,
                                               .language = text(g.language),
                                               .framework = text(g.framework),
                                               .summary = text(g.summary)});
    for (const QString& name : m_gitDeniedDirs) data.gitDeniedDirs.push_back(text(name));
    m_cache.save(std::move(data), DiskCache::Key::devCockpit);
}

// Loads only when all four sections are idle. One section already refreshed, or a hydrated cache,
// is enough to make this a no-op.
void DevCockpitViewModel::loadIfNeeded(DevCockpitStateSource* source)
{
    const SectionState idle = SectionState::idle();
    if (m_portsState == idle && m_servicesState == idle && m_dockerState == idle && m_gitState == idle) load(source);
}

// Marks the sections as loading at once but leaves the old rows in place, so they remain visible
// until new ones arrive.
void DevCockpitViewModel::load(DevCockpitStateSource* source)
{
    setPortsState(SectionState::loading());
    setServicesState(SectionState::loading());
    setDockerState(SectionState::loading());
    setGitState(SectionState::loading());
    setDockerInstalled(m_scans->hasDockerTool());

    // Queued, so load returns with the loading states set and announced before any agent request
    // or scan starts. With `this` as context, Qt drops the call if the model is gone by then;
    // `source` is a plain pointer and must outlive the wait.
    QMetaObject::invokeMethod(
        this,
        [this, source] {
            if (!source) {
                startLocalScans();
                return;
            }
            source->fetchDevCockpitState(this, [this](std::optional<DevCockpitState> state) {
                if (!state) {
                    startLocalScans();
                    return;
                }
                consoleLine("[Orvanel][DevCockpit] state via XPC (%d ports / %d services / %d docker / %d git)",
                            count(state->ports.size()), count(state->services.size()),
                            count(state->dockerContainers.size()), count(state->gitRepos.size()));
                // Apply first, then save: persistCache reads the members, not the snapshot.
                applyAgentState(*state);
                persistCache();
            });
        },
        Qt::QueuedConnection);
}

// Starts the four scans side by side. Each one saves the whole model when it ends, so the first
// save holds one section's new rows beside the previous rows of the others, and the last save
// holds the results of all four.
void DevCockpitViewModel::startLocalScans()
{
    OrvanelLog::console("[Orvanel][DevCockpit] XPC unavailable — local scans");
    runPortsRefresh([this] { persistCache(); });
    runServicesRefresh([this] { persistCache(); });
    runDockerRefresh([this] { persistCache(); });
    runGitRefresh([this] { persistCache(); });
}

// Turns the agent's records into rows, section by section, setting the rows before the `ready`
// state so that a listener to the state finds them in place. Ports and services are ordered here;
// containers and projects keep the agent's order.
void DevCockpitViewModel::applyAgentState(const DevCockpitState& state)
{
    QList<PortEntry> ports;
    for (const PortRecord& record : state.ports)
        ports.push_back(portEntry(record.port, text(record.processName), record.pid, text(record.proto)));
    orderPorts(ports);
    setOpenPorts(std::move(ports));
    setPortsState(SectionState::ready());

    QList<ServiceEntry> services;
    for (const DevServiceRecord& record : state.services) {
        const QString name = text(record.name);
        services.push_back(ServiceEntry{.name = name,
                                        .status = record.installed,
                                        .detail = text(record.detail),
                                        .path = text(record.path),
                                        .description = DevToolDescriptions::describe(name)});
    }
    sortByName(services);
    setServices(std::move(services));
    setServicesState(SectionState::ready());

    QList<DockerContainer> containers;
    for (const DockerContainerRecord& record : state.dockerContainers)
        containers.push_back(
            DockerContainer{.name = text(record.name), .status = text(record.status), .isRunning = record.isRunning});
    setDockerContainers(std::move(containers));
    setDockerInstalled(state.dockerInstalled);
    setDockerState(SectionState::ready());

    QList<GitRepo> repos;
    for (const GitRepoRecord& record : state.gitRepos)
        repos.push_back(GitRepo{.name = text(record.name),
                                .path = text(record.path),
                                .branch = text(record.branch),
                                .status = text(record.status),
                                .lastCommitDate = record.lastCommitDate,
                                .language = text(record.language),
                                .framework = text(record.framework),
                                .summary = text(record.summary)});
    // Read before the move below, which leaves `repos` without a dependable content.
    const bool hasProjects = !repos.isEmpty();
    setGitRepos(std::move(repos));
    QStringList denied;
    for (const std::string& name : state.gitDeniedDirs) denied.push_back(text(name));
    setGitDeniedDirs(std::move(denied));
    if (hasProjects) {
        setGitState(SectionState::ready());
        return;
    }
    // The agent found no project: the local search runs, and its result is not written to the cache.
    setGitState(SectionState::loading());
    // Queued so that load's persistCache, which follows this call directly, runs first: the search
    // begins by clearing the refused folders, and the save would otherwise miss those the agent
    // reported.
    QMetaObject::invokeMethod(
        this, [this] { runGitRefresh({}); }, Qt::QueuedConnection);
}

// Wraps `apply` in a function that a scan may call from any thread. The call is posted to the
// application object rather than to the model, since the model may be destroyed while the scan
// runs; the worker only copies the guard.
template <class T> std::function<void(T)> DevCockpitViewModel::onMainThread(std::function<void(T)> apply)
{
    QPointer<DevCockpitViewModel> self(this);
    return [self, apply = std::move(apply)](T value) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, apply, value = std::move(value)]() mutable {
                // Tested on the main thread, where the model is also destroyed, so it cannot
                // vanish between the test and the call. `apply` captures a bare `this` and relies
                // on this test.
                if (self) apply(std::move(value));
            },
            Qt::QueuedConnection);
    };
}

// The public refreshes pass no continuation, so their results reach the model but are not saved to
// the cache by the refresh itself.
void DevCockpitViewModel::refreshPorts() { runPortsRefresh({}); }
void DevCockpitViewModel::refreshServices() { runServicesRefresh({}); }
void DevCockpitViewModel::refreshDocker() { runDockerRefresh({}); }
void DevCockpitViewModel::refreshGit() { runGitRefresh({}); }

// Runs one ports scan and then `then`, if given, on the main thread. `then` runs after a failure
// too, so a load whose listing failed saves an empty port list.
void DevCockpitViewModel::runPortsRefresh(std::function<void()> then)
{
    setPortsState(SectionState::loading());
    m_scans->scanPorts(onMainThread<DevCockpitSectionScans::Ports>(
        [this, then = std::move(then)](DevCockpitSectionScans::Ports result) {
            if (result.error) {
                // On failure the state changes before the rows are cleared, so a listener never
                // sees an empty list under a state that says nothing went wrong. On success the
                // order is reversed: rows first, then `ready`.
                setPortsState(SectionState::error(*result.error));
                setOpenPorts({});
            } else {
                setOpenPorts(std::move(result.entries));
                setPortsState(SectionState::ready());
            }
            if (then) then();
        }));
}

void DevCockpitViewModel::runServicesRefresh(std::function<void()> then)
{
    setServicesState(SectionState::loading());
    m_scans->scanServices(
        onMainThread<QList<ServiceEntry>>([this, then = std::move(then)](QList<ServiceEntry> services) {
            sortByName(services);
            setServices(std::move(services));
            setServicesState(SectionState::ready());
            if (then) then();
        }));
}

void DevCockpitViewModel::runDockerRefresh(std::function<void()> then)
{
    setDockerState(SectionState::loading());
    // Gives an answer at once, before the scan has run; the scan's own `installed` replaces it
    // when it arrives.
    setDockerInstalled(m_scans->hasDockerTool());
    m_scans->scanDocker(onMainThread<DevCockpitSectionScans::Docker>(
        [this, then = std::move(then)](DevCockpitSectionScans::Docker result) {
            setDockerInstalled(result.installed);
            setDockerContainers(std::move(result.containers));
            setDockerState(SectionState::ready());
            if (then) then();
        }));
}

void DevCockpitViewModel::runGitRefresh(std::function<void()> then)
{
    setGitState(SectionState::loading());
    // Clears the refused folders of the last search, so they do not stand beside the new one while
    // it runs.
    setGitDeniedDirs({});
    // Two answers come from one scan: the refused folders when the search ends, the projects at
    // the end. Both are posted to the same object with the same priority, so Qt delivers them in
    // the order the scan called them, and the folders are set before `then` saves.
    m_scans->scanGit(onMainThread<QStringList>([this](QStringList denied) { setGitDeniedDirs(std::move(denied)); }),
                     onMainThread<QList<GitRepo>>([this, then = std::move(then)](QList<GitRepo> repos) {
                         setGitRepos(std::move(repos));
                         setGitState(SectionState::ready());
                         if (then) then();
                     }));
}

// Emits only when the overall answer flips. When a load starts from a fully loaded model, the
// first section set to loading emits and the other three do not; the next signal comes when the
// last section settles.
void DevCockpitViewModel::noteFullyLoaded()
{
    const bool now = isFullyLoaded();
    if (now == m_wasFullyLoaded) return;
    m_wasFullyLoaded = now;
    emit isFullyLoadedChanged();
}

namespace {
// Stores a new value and says so, once per change.
template <class T, class Signal> bool assign(DevCockpitViewModel* model, T& member, T value, Signal signal)
{
    // Rows compare by value, not by id. A refresh that finds the same rows therefore emits nothing
    // and keeps the old rows with their ids, so the identity a list relies on survives.
    if (value == member) return false;
    member = std::move(value);
    // Emitted after the store, so a slot that reads the property back gets the new value.
    emit(model->*signal)();
    return true;
}
}  // namespace

void DevCockpitViewModel::setOpenPorts(QList<PortEntry> value)
{
    assign(this, m_openPorts, std::move(value), &DevCockpitViewModel::openPortsChanged);
}

void DevCockpitViewModel::setPortsState(SectionState value)
{
    // The overall flag is checked after the section's own signal, and only on a real change. An
    // error replaced by one with another text is such a change, yet leaves the flag as it was
    // because both are settled.
    if (assign(this, m_portsState, std::move(value), &DevCockpitViewModel::portsStateChanged)) noteFullyLoaded();
}

void DevCockpitViewModel::setServices(QList<ServiceEntry> value)
{
    assign(this, m_services, std::move(value), &DevCockpitViewModel::servicesChanged);
}

void DevCockpitViewModel::setServicesState(SectionState value)
{
    if (assign(this, m_servicesState, std::move(value), &DevCockpitViewModel::servicesStateChanged)) noteFullyLoaded();
}

void DevCockpitViewModel::setDockerContainers(QList<DockerContainer> value)
{
    assign(this, m_dockerContainers, std::move(value), &DevCockpitViewModel::dockerContainersChanged);
}

void DevCockpitViewModel::setDockerState(SectionState value)
{
    if (assign(this, m_dockerState, std::move(value), &DevCockpitViewModel::dockerStateChanged)) noteFullyLoaded();
}

void DevCockpitViewModel::setDockerInstalled(bool value)
{
    assign(this, m_dockerInstalled, std::move(value), &DevCockpitViewModel::dockerInstalledChanged);
}

void DevCockpitViewModel::setGitRepos(QList<GitRepo> value)
{
    assign(this, m_gitRepos, std::move(value), &DevCockpitViewModel::gitReposChanged);
}

void DevCockpitViewModel::setGitState(SectionState value)
{
    if (assign(this, m_gitState, std::move(value), &DevCockpitViewModel::gitStateChanged)) noteFullyLoaded();
}

void DevCockpitViewModel::setGitDeniedDirs(QStringList value)
{
    assign(this, m_gitDeniedDirs, std::move(value), &DevCockpitViewModel::gitDeniedDirsChanged);
}
