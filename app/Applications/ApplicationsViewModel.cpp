/*
 * Builds the list of installed applications and keeps it current. The constructor shows the saved
 * list first. After that, a full load or a silent refresh goes through runLoad, which takes the
 * agent's list, or scans the disk when there is no connection or the answer is empty. Both ways
 * end in publish, then persistCache, then finish, and that order matters because persistCache
 * writes out whatever publish left in m_apps. A folder watcher with a settling timer starts
 * further silent refreshes by itself, and counters for loads and removals keep overlapping runs
 * from upsetting each other.
 */
#include "ApplicationsViewModel.h"

#include "ApplicationsLocalScan.h"
#include "Design/AppIconResolver.h"
#include "Json/JsonCodec.h"
#include "LocalDay.h"
#include "OrvanelLog.h"
#include "Paths/ExactLocalPaths.h"
#include "XPC/AgentConnection.h"
#include "UninstallGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// The saved list: the entries in list order, without their icons.
struct CacheData {
    struct Item {
        std::string name;
        std::string bundleID;
        std::string path;
        std::int64_t size = 0;
        std::string version;
        std::optional<Date> lastUsed;         // the key is left out when there is none
        std::optional<std::string> packages;  // left out when no package holds it
    };
    std::vector<Item> items;
};

// `format` must take exactly one double. snprintf cuts the text to the 64-byte buffer and still
// terminates it, so a very long number is shortened rather than written past the end.
std::string consoleNumber(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void console(const std::string& text) { OrvanelLog::console("[Orvanel][Applications] " + text); }

// Decodes the bytes of a path the way Qt encodes file names, the reverse of the encodeName used
// for the home folder, so both sides of a path comparison are text made the same way.
QString pathText(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

}  // namespace

namespace StrictJson {
// Every key but "lastUsed" is required: an item without one makes the whole entry unreadable.
template <Record<CacheData::Item> R, class V> void describe(R& r, V& v)
{
    v("name", r.name);
    v("bundleID", r.bundleID);
    v("path", r.path);
    v("size", r.size);
    v("version", r.version);
    v("lastUsed", r.lastUsed);
    v("packages", r.packages);
}

template <Record<CacheData> R, class V> void describe(R& r, V& v) { v("items", r.items); }
}  // namespace StrictJson

ORVANEL_JSON_CODEC(CacheData)

std::int64_t ApplicationsViewModel::totalSize(const std::vector<AppEntry>& apps)
{
    // Entries that name the same packages carry the same bytes, so only the first one met counts:
    // two entries of 300 bytes with equal `packages` text and one of 50 without packages give 350,
    // not 650. The text is compared exactly, and entries without packages are each counted.
    std::int64_t total = 0;
    QSet<QString> counted;
    for (const AppEntry& app : apps) {
        if (!app.packages.isEmpty()) {
            if (counted.contains(app.packages)) continue;
            counted.insert(app.packages);
        }
        // A negative size counts as zero, so it cannot lower the total.
        total += std::max<std::int64_t>(app.size, 0);
    }
    return total;
}

std::optional<std::int64_t> ApplicationsViewModel::AppEntry::daysSinceUsed(Date now) const
{
    if (!lastUsed) return std::nullopt;
    const Date from = *lastUsed;
    // Far beyond any real date the calendar is not consulted: plain 24-hour days, cut to the span it handles.
    const double seconds = now.toUnix() - from.toUnix();
    // An infinite or NaN difference cannot be turned into a day count, so it is treated like a
    // missing last use.
    if (!std::isfinite(seconds)) return std::nullopt;
    if (std::abs(seconds) > static_cast<double>(LocalDay::kMaxDaysSpan - 2) * 86'400.0)
        return LocalDay::clampDays(static_cast<std::int64_t>(seconds / 86'400.0));
    // Days between the two local midnights, then one less when the time of day is not reached yet.
    const double midnights = LocalDay::startOfDay(now).toUnix() - LocalDay::startOfDay(from).toUnix();
    // Rounding absorbs clock changes: across a 23-hour day the midnights lie 82,800 seconds apart,
    // about 0.96 of a day, which still gives 1.
    std::int64_t days = std::llround(midnights / 86'400.0);
    // Last used on the 1st at 22:00, now the 3rd at 09:00: the midnights give 2, but the 1st plus
    // 2 days is the 3rd at 22:00, later than now, so the result is 1. With the two dates swapped,
    // -2 becomes -1 in the same way. When the calendar cannot shift the date, the midnight count
    // stands.
    if (const std::optional<Date> shifted = LocalDay::addingDays(from, days)) {
        if (days > 0 && *shifted > now) --days;
        if (days < 0 && *shifted < now) ++days;
    }
    return days;
}

bool ApplicationsViewModel::AppEntry::isUnused(Date now) const
{
    if (bundleID.startsWith(QStringLiteral("com.apple"))) return false;
    const std::optional<std::int64_t> days = daysSinceUsed(now);
    // The limit is inclusive: 60 whole days is unused, 59 is not. A last use in the future gives a
    // negative count and so never qualifies.
    return days && *days >= 60;
}

ApplicationsViewModel::Setup ApplicationsViewModel::Setup::forUser()
{
    // `removal` is not named here, so it takes its default member initialiser, Removal::forUser().
    return Setup{
        .cache = DiskCache::shared(),
        .clock = &systemClock(),
        .scanApplications = [] { return DesktopApplications::scan(DesktopApplicationPlaces::ofThisSession()); },
        .home = QFile::encodeName(QDir::homePath()).toStdString(),
        .fetchApps =
            [](AgentConnection& connection, QObject* context, std::function<void(std::vector<AppRecord>)> done) {
                connection.fetchApps(context, std::move(done));
            },
        .watchedFolders =
            [] {
                // The lambda is called on the spot, so the folder list is fixed when the setup is
                // made; folders that do not exist yet stay in it and are dealt with by
                // watchFolders.
                const DesktopApplicationPlaces places = DesktopApplicationPlaces::ofThisSession();
                std::vector<std::filesystem::path> folders;
                for (const std::filesystem::path& data : places.dataFolders) folders.push_back(data / "applications");
                folders.insert(folders.end(), places.appImageFolders.begin(), places.appImageFolders.end());
                return folders;
            }(),
    };
}

ApplicationsViewModel::ApplicationsViewModel(Setup setup, QObject* parent)
    : QObject(parent), m_cache(std::move(setup.cache)), m_clock(*setup.clock),
      m_scanApplications(std::move(setup.scanApplications)), m_home(std::move(setup.home)),
      m_fetchApps(std::move(setup.fetchApps)), m_removal(std::move(setup.removal)),
      m_watchedFolders(std::move(setup.watchedFolders))
{
    // Runs before any watcher exists, so the saved list is in place before a folder change can ask
    // for a scan.
    hydrateFromCache();
    // Without folders to watch, m_watcher and m_settle stay null. watchFolders and foldersChanged
    // use m_watcher unchecked, so they may only be reached past this point.
    if (m_watchedFolders.empty()) return;
    m_watcher = new QFileSystemWatcher(this);
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    // Every change restarts the timer, so the scan waits for 400 ms of quiet: changes at 0, 300
    // and 600 ms lead to one call at 1000 ms.
    m_settle->setInterval(400);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& folder) {
        // The names are collected because the timer's signal carries none, and foldersChanged
        // needs them to tell a listed folder from a parent that is merely being waited on.
        m_changedFolders.insert(folder);
        m_settle->start();
    });
    connect(m_settle, &QTimer::timeout, this, &ApplicationsViewModel::foldersChanged);
    watchFolders();
}

// Brings the watcher in line with what exists on the disk now, touching only the differences. It
// is called again after every burst of changes, because a missing folder may have appeared or an
// existing one gone.
void ApplicationsViewModel::watchFolders()
{
    QStringList wanted;
    for (const std::filesystem::path& folder : m_watchedFolders) {
        // Climbs to the nearest existing folder: if `share/applications` is missing but `share`
        // exists, `share` is watched. The climb stops at the root, and a relative path that runs
        // out of parents is skipped. The error_code overload keeps an unreadable folder from
        // throwing.
        std::filesystem::path at = folder;
        std::error_code error;
        while (!at.empty() && at != at.root_path() && !std::filesystem::is_directory(at, error)) at = at.parent_path();
        if (!at.empty() && std::filesystem::is_directory(at, error)) wanted << pathText(at);
    }
    // Two missing folders can share the same nearest parent, which should be watched once.
    wanted.removeDuplicates();
    const QStringList watched = m_watcher->directories();
    QStringList gone;
    for (const QString& folder : watched)
        if (!wanted.contains(folder)) gone << folder;
    // Qt logs a warning when it is handed an empty list, hence the checks here and before
    // addPaths.
    if (!gone.isEmpty()) m_watcher->removePaths(gone);
    QStringList added;
    for (const QString& folder : wanted)
        if (!watched.contains(folder)) added << folder;
    if (!added.isEmpty()) m_watcher->addPaths(added);
}

void ApplicationsViewModel::foldersChanged()
{
    // A change above a missing folder matters only once that folder is there; anything else above it (the data
    // folder of every program) brings no scan.
    const QStringList before = m_watcher->directories();
    // Must come after `before` is taken: a folder that has just appeared is recognised by being
    // watched now and not earlier, since the change itself was reported under its parent's name.
    watchFolders();
    bool relevant = false;
    for (const std::filesystem::path& folder : m_watchedFolders) {
        const QString text = pathText(folder);
        // One of the folders changed, or appeared (now watched itself).
        relevant |=
            m_changedFolders.contains(text) || (!before.contains(text) && m_watcher->directories().contains(text));
    }
    // Cleared even when nothing relevant changed, so that names from this burst do not count in
    // the next one.
    m_changedFolders.clear();
    if (!relevant) return;
    console("local folders changed — scanning the disk again");
    // Passing no connection sends the run straight to the disk scan, and the silent road leaves
    // `isLoading` alone.
    runLoad(Run{.road = Road::silentRefresh}, false, nullptr);
}

ApplicationsViewModel::~ApplicationsViewModel() = default;

void ApplicationsViewModel::setStartupAppCount(int count)
{
    if (count == m_startupAppCount) return;
    m_startupAppCount = count;
    emit startupAppCountChanged();
}

void ApplicationsViewModel::hydrateFromCache()
{
    const std::optional<DiskCache::Entry<CacheData>> entry = m_cache.load<CacheData>(DiskCache::Key::applications);
    // With no readable entry the list stays empty, which is what makes loadIfNeeded choose a full
    // load.
    if (!entry) return;
    std::vector<AppEntry> cached;
    cached.reserve(entry->payload.items.size());
    for (const CacheData::Item& item : entry->payload.items) {
        cached.push_back(AppEntry{.name = QString::fromStdString(item.name),
                                  .bundleID = QString::fromStdString(item.bundleID),
                                  .path = QString::fromStdString(item.path),
                                  .size = item.size,
                                  .version = QString::fromStdString(item.version),
                                  .lastUsed = item.lastUsed,
                                  .packages = QString::fromStdString(item.packages.value_or(""))});
    }
    // Applications removed since the list was saved are dropped here. publish also works out
    // `isSystemPackage`, which is not saved.
    publish(existingOnly(std::move(cached)));
    m_hasPublished = false;  // the saved list is not a load of this run
    console("hydrated " + std::to_string(m_apps.size()) +
            " apps from cache (age: " + consoleNumber("%.0f", entry->ageSeconds) + "s)");
    // Queued so that icon lookups do not hold up the constructor; they run once the event loop
    // gets to them, and are dropped if the model is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { reloadIcons(); }, Qt::QueuedConnection);
}

void ApplicationsViewModel::loadIfNeeded(AgentConnection* connection)
{
    // While a full load is already running on an empty list, this does not start a second one but
    // goes on to the age check below.
    if (m_apps.empty() && !m_isLoading) {
        load(connection);
        return;
    }
    const std::optional<DiskCache::Entry<CacheData>> entry = m_cache.load<CacheData>(DiskCache::Key::applications);
    // An entry exactly 3600 seconds old still counts as fresh.
    if (entry && entry->ageSeconds <= kStaleAfterSeconds) return;
    console("silentRefresh — cache stale");
    // The connection may be destroyed before the queued step runs, and QPointer then turns null.
    // `hasConnection` is kept apart so that runLoad can tell "none was given" from "given, but
    // gone since".
    QPointer<AgentConnection> client(connection);
    const bool hasConnection = connection != nullptr;
    QMetaObject::invokeMethod(
        this,
        [this, client, hasConnection] { runLoad(Run{.road = Road::silentRefresh}, hasConnection, client.data()); },
        Qt::QueuedConnection);
}

void ApplicationsViewModel::load(AgentConnection* connection)
{
    console("load() called…");
    // Set before the work is queued, so the caller sees the loading state as soon as this returns.
    setIsLoading(true);
    // Each full load takes the next number, and finish compares it with the latest one handed out.
    const Run run{.road = Road::fullLoad, .load = ++m_latestLoad};
    QPointer<AgentConnection> client(connection);
    const bool hasConnection = connection != nullptr;
    QMetaObject::invokeMethod(
        this, [this, run, client, hasConnection] { runLoad(run, hasConnection, client.data()); }, Qt::QueuedConnection);
}

void ApplicationsViewModel::runLoad(Run run, bool hasConnection, AgentConnection* connection)
{
    if (!hasConnection) {
        scanLocally(run);
        return;
    }
    // A client destroyed since the call answers as a silent agent would.
    if (!connection || !m_fetchApps) {
        // An empty list leads to the local scan as well, so a run whose client is gone still
        // publishes and still reaches finish.
        publishAgentList(run, {});
        return;
    }
    m_fetchApps(*connection, this, [this, run](std::vector<AppRecord> records) { publishAgentList(run, records); });
}

void ApplicationsViewModel::publishAgentList(Run run, const std::vector<AppRecord>& records)
{
    if (records.empty()) {
        if (run.road == Road::fullLoad)
            console("XPC returned 0 apps — agent not warmed yet, falling back to local scan");
        scanLocally(run);
        return;
    }
    if (run.road == Road::fullLoad) console(std::to_string(records.size()) + " apps via XPC");
    // The agent's list is taken as it is: nothing merged, no scan.
    std::vector<AppEntry> mapped;
    mapped.reserve(records.size());
    for (const AppRecord& record : records) {
        mapped.push_back(AppEntry{.name = QString::fromStdString(record.name),
                                  .bundleID = QString::fromStdString(record.bundleID),
                                  .path = QString::fromStdString(record.path),
                                  .size = record.sizeBytes,
                                  .version = QString::fromStdString(record.version),
                                  .lastUsed = record.lastUsed,
                                  .packages = QString::fromStdString(record.packages)});
    }
    publish(existingOnly(std::move(mapped)));
    // Saved before the icons are looked up, as they are not part of the saved items.
    persistCache();
    reloadIcons();
    finish(run);
}

void ApplicationsViewModel::scanLocally(Run run)
{
    // `removals` holds the count of uninstalls at the start of the scan. If m_removals differs
    // when the result arrives, the list may be out of date and its paths are checked again;
    // otherwise that extra disk check is spared.
    ApplicationsLocalScan::start(
        m_scanApplications, this, [this, run, removals = m_removals](std::vector<DesktopApplication> found) {
            std::vector<AppEntry> scanned;
            scanned.reserve(found.size());
            for (DesktopApplication& application : found) {
                // Its gestures carry the path as text: a name that is not UTF-8 would come back as another's.
                if (!ExactLocalPaths::carriedExactly(application.path)) continue;
                AppEntry entry{.name = QString::fromStdString(application.name),
                               .bundleID = QString::fromStdString(application.bundleID),
                               .path = pathText(application.path),
                               .size = application.sizeBytes,
                               .version = QString::fromStdString(application.version),
                               .lastUsed = application.lastUsed,
                               .packages = QString::fromStdString(application.packages)};
                // Unlike the agent's list, scanned entries get their icons before publishing, so
                // this road needs no reloadIcons.
                entry.icon = AppIconResolver::icon(entry.path);
                scanned.push_back(std::move(entry));
            }
            if (run.road == Road::fullLoad)
                console("local scan complete — " + std::to_string(scanned.size()) + " entries");
            // An application uninstalled while the scan ran is still in its list: it must not come back.
            if (m_removals != removals) scanned = existingOnly(std::move(scanned));
            publish(std::move(scanned));
            persistCache();
            finish(run);
        });
}

// Every road must end here, or a full load would leave `isLoading` on. If loads 1 and 2 overlap
// and 1 ends first, 1 is not the latest number and the state stays on until 2 ends. Silent
// refreshes change nothing.
void ApplicationsViewModel::finish(Run run)
{
    // A full load that ends while a later one still runs leaves the loading state to that later one.
    if (run.road == Road::fullLoad && run.load == m_latestLoad) setIsLoading(false);
}

void ApplicationsViewModel::publish(std::vector<AppEntry> apps)
{
    m_hasPublished = true;
    // Whose each entry is, by the one rule both pages and the uninstall follow.
    const QString home = pathText(m_home);
    // Has to precede the comparison below: equality covers every field, so entries without this
    // flag set would look different from the ones already shown.
    for (AppEntry& entry : apps) entry.isSystemPackage = UninstallGuard::isSystemApplication(entry.path, home);
    // Icons are compared too, so an agent list arriving without them differs from a shown list
    // that has them, and is replaced and announced; reloadIcons then fills them in again.
    if (apps != m_apps) {
        m_apps = std::move(apps);
        emit appsChanged();
    }
    emit listPublished();
}

void ApplicationsViewModel::setIsLoading(bool loading)
{
    // Starting a load while another runs emits nothing, since the state is already on.
    if (loading == m_isLoading) return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void ApplicationsViewModel::persistCache() const
{
    // Saves m_apps as it stands. An empty `packages` is stored as absent, and hydrateFromCache
    // turns absent back into empty text, so the two must change together.
    CacheData data;
    data.items.reserve(m_apps.size());
    for (const AppEntry& entry : m_apps) {
        data.items.push_back(CacheData::Item{
            .name = entry.name.toStdString(),
            .bundleID = entry.bundleID.toStdString(),
            .path = entry.path.toStdString(),
            .size = entry.size,
            .version = entry.version.toStdString(),
            .lastUsed = entry.lastUsed,
            .packages = entry.packages.isEmpty() ? std::nullopt : std::optional(entry.packages.toStdString())});
    }
    m_cache.save(std::move(data), DiskCache::Key::applications);
}

void ApplicationsViewModel::reloadIcons()
{
    const std::size_t count = m_apps.size();
    // appsChanged is emitted inside the loop, and a directly connected slot could change m_apps,
    // so the index is checked against the current size on each turn as well as the starting count.
    for (std::size_t i = 0; i < count && i < m_apps.size(); ++i) {
        if (m_apps[i].icon) continue;
        std::optional<QString> icon = AppIconResolver::icon(m_apps[i].path);
        if (!icon) continue;  // a remembered none changes nothing
        m_apps[i].icon = std::move(icon);
        // Emitted for each icon found, so pictures can appear one by one instead of after the last
        // lookup.
        emit appsChanged();
    }
}

std::vector<ApplicationsViewModel::AppEntry> ApplicationsViewModel::existingOnly(std::vector<AppEntry> entries)
{
    // The remaining entries keep their order. QFileInfo::exists follows symbolic links, so an
    // entry whose path is a link to a missing target is dropped too.
    std::erase_if(entries, [](const AppEntry& entry) { return !QFileInfo::exists(entry.path); });
    return entries;
}
