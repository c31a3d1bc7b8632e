/*
 * Keeps the startup list for the pages and carries out the user's changes to it. A scan runs in
 * two halves on two lanes, one for units and modules, one for login items; scanPartArrived() joins
 * them on the main thread, publishes the sorted list and drops results older than what is shown.
 * Changes pass qualifies(), are marked as working, run through apply() on a lane, then come back
 * to the main thread, where the mark is cleared and a new scan is started. The lanes touch only
 * the shared StartupSystem; the model's own members are read and written on the main thread.
 */
#include "StartupViewModel.h"

#include "Startup/StartupItemsScanner.h"
#include "Defaults/Defaults.h"
#include "Design/AppIconResolver.h"
#include "Desktop/AutostartEntries.h"
#include "Startup/StartupGestures.h"
#include "Startup/StartupGuard.h"
#include "Startup/StartupLoginItems.h"
#include "Startup/V5StartupCounsel.h"
#include "Threads/SerialQueue.h"
#include "Trash/FreedesktopTrash.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Scans and user agent changes go to Qt's global pool, where they may overlap. Login items, read
// or changed, and administrator changes share the one queue this object owns.
class ThreadStartupLanes final : public StartupLanes {
public:
    void background(std::function<void()> job) override { QThreadPool::globalInstance()->start(std::move(job)); }
    void serial(std::function<void()> job) override { m_serial.async(std::move(job)); }

private:
    SerialQueue m_serial{"startup"};
};

// Posts `work` to the main thread; dropped when the application is gone.
void toMainThread(std::function<void()> work)
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application) return;
    // A queued call with the application as context runs on the application's thread, and later
    // even when posted from that thread, so `work` never runs inside its caller.
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

}  // namespace

// m_autostart is built from m_setup, not from the parameter, which has been moved from by then.
// This needs m_setup declared before m_autostart, since members are initialised in declaration
// order.
LocalStartupSystem::LocalStartupSystem(LocalStartupSetup setup)
    : m_setup(std::move(setup)), m_autostart(m_setup.autostart)
{
    // removeUserAgent() dereferences the trash without a test, so it must be filled in here.
    if (!m_setup.trash) m_setup.trash = std::make_shared<const FreedesktopTrash>(FreedesktopTrash::forUser());
    // Without a manager of their own, the administrator gestures use the one the scan's places
    // name.
    if (!m_setup.admin.userManager) m_setup.admin.userManager = m_setup.places.userManager;
}

LocalStartupSystem::~LocalStartupSystem() = default;

std::unique_ptr<Defaults> LocalStartupSystem::settings() const
{
    // An empty folder selects the default settings location. Each call makes a new Defaults
    // object, so callers share none between lanes.
    return m_setup.settingsFolder.empty()
               ? std::make_unique<Defaults>()
               : std::make_unique<Defaults>(Defaults::kStandardSuite, m_setup.settingsFolder);
}

StartupScanner::Scan LocalStartupSystem::scan()
{
    // Signatures are made anew for each scan, so the package icon table is read afresh and never
    // outlives the entries' scan.
    return StartupScanner::scanDetailed(m_setup.places, StartupScanner::Signatures::system());
}

void LocalStartupSystem::enableUserAgent(const QString& label, const QString& plistPath)
{
    StartupItemsScanner::enable(label, plistPath, m_setup.places);
}

void LocalStartupSystem::disableUserAgent(const QString& label) { StartupItemsScanner::disable(label, m_setup.places); }

void LocalStartupSystem::removeUserAgent(const QString& label, const QString& plistPath)
{
    StartupItemsScanner::remove(label, plistPath, *m_setup.trash, m_setup.places);
}

std::vector<StartupEntry> LocalStartupSystem::loginItems(QStringList& unreadable)
{
    // The Defaults object is a temporary destroyed at the end of this statement, so nothing may
    // keep a reference to it.
    return StartupScanner::loginItems(*settings(), m_autostart, unreadable, m_setup.productFolder);
}

void LocalStartupSystem::removeLoginItem(const QString& name, const std::optional<QString>& path)
{
    StartupScanner::removeLoginItem(*settings(), name, path, m_autostart);
}

void LocalStartupSystem::addLoginItem(const QString& name, const QString& path)
{
    StartupScanner::addLoginItem(*settings(), name, path, m_autostart);
}

void LocalStartupSystem::setRootEnabled(const StartupEntry& entry, bool enabled)
{
    StartupScanner::setRootEnabled(entry, enabled, m_setup.admin);
}

void LocalStartupSystem::removeRootLeftover(const StartupEntry& entry)
{
    StartupScanner::removeRootLeftover(entry, m_setup.admin);
}

std::optional<QString> LocalStartupSystem::icon(const QString& path) { return AppIconResolver::icon(path); }

std::unique_ptr<StartupLanes> StartupViewModel::threadLanes() { return std::make_unique<ThreadStartupLanes>(); }

StartupViewModel::StartupViewModel(QObject* parent)
    : StartupViewModel(std::make_shared<LocalStartupSystem>(), threadLanes(), parent)
{}

StartupViewModel::StartupViewModel(std::shared_ptr<StartupSystem> system, std::unique_ptr<StartupLanes> lanes,
                                   QObject* parent)
    : QObject(parent), m_system(std::move(system)), m_lanes(std::move(lanes))
{}

StartupViewModel::~StartupViewModel() = default;

int StartupViewModel::orphanCount() const
{
    return static_cast<int>(std::ranges::count_if(m_entries, [](const StartupEntry& e) { return e.orphan; }));
}

int StartupViewModel::startingCount() const
{
    return static_cast<int>(std::ranges::count_if(m_entries, &StartupEntry::starts));
}

// An item off is no part of what the machine needs at its start.
int StartupViewModel::indispensable() const
{
    return static_cast<int>(std::ranges::count_if(m_entries, [](const StartupEntry& e) {
        return e.starts() && (e.readOnly || e.risk == StartupEntry::Risk::never);
    }));
}

// Cut as both pages count it: switched off and the user's to switch back. A unit the system ships disabled, a
// vital one or a leftover is counted where it belongs, not here.
int StartupViewModel::cutCount() const
{
    return static_cast<int>(std::ranges::count_if(m_entries, V5StartupCounsels::isCut));
}

std::vector<StartupEntry> StartupViewModel::priority() const
{
    // Two passes put the orphans ahead of what is safe to cut, while each group keeps the display
    // order. An orphan already off is left out of the first.
    std::vector<StartupEntry> result;
    for (const StartupEntry& e : m_entries)
        if (e.orphan && !e.disabled) result.push_back(e);
    // What both pages call safe to cut, whatever its kind: a login item or a machine's unit as well as an agent.
    for (const StartupEntry& e : m_entries)
        if (V5StartupCounsels::isSafeToCut(e)) result.push_back(e);
    return result;
}

void StartupViewModel::loadIfNeeded()
{
    // Later calls do nothing, whether the first scan is still running or done; reload() is the way
    // to scan again.
    if (m_loaded || m_firstScanRunning) return;
    m_firstScanRunning = true;
    // The loading state is shown only over an empty list; if a reload() has already published
    // entries, they stay visible without it.
    if (m_entries.empty()) {
        m_isLoading = true;
        emit isLoadingChanged();
    }
    // Capturing `this` bare is sound because scanPartArrived() calls `done` only after the
    // QPointer test on the main thread.
    scanAll([this] {
        m_firstScanRunning = false;
        if (m_isLoading) {
            m_isLoading = false;
            emit isLoadingChanged();
        }
        m_loaded = true;
        emit loadedChanged();
    });
}

void StartupViewModel::reload() { scanAll({}); }

void StartupViewModel::scanAll(std::function<void()> done)
{
    // Numbers grow with each start, so scanPartArrived() can tell an older scan from a newer one
    // when they overlap.
    const std::uint64_t generation = ++m_scansStarted;
    // The record is made before either lane starts; `done` may be empty, as it is from reload().
    m_pending[generation].done = std::move(done);
    QPointer<StartupViewModel> self(this);
    // The job holds its own shared_ptr to the system, so a scan can finish after the model is
    // destroyed. `self` is only passed along here and tested on the main thread.
    m_lanes->background([self, generation, system = m_system] {
        StartupScanner::Scan scan = system->scan();
        toMainThread([self, generation, scan = std::move(scan)]() mutable {
            if (!self) return;
            self->m_pending[generation].scan = std::move(scan);
            self->scanPartArrived(generation);
        });
    });
    // Login items are listed on the lane that also carries their changes.
    m_lanes->serial([self, generation, system = m_system] {
        QStringList unreadable;
        std::vector<StartupEntry> items = system->loginItems(unreadable);
        toMainThread([self, generation, items = std::move(items), unreadable = std::move(unreadable)]() mutable {
            if (!self) return;
            PendingScan& pending = self->m_pending[generation];
            pending.login = std::move(items);
            pending.loginUnreadable = std::move(unreadable);
            self->scanPartArrived(generation);
        });
    });
}

void StartupViewModel::scanPartArrived(std::uint64_t generation)
{
    const auto found = m_pending.find(generation);
    // The first half to arrive stops here and waits in m_pending; the second one, whichever it is,
    // goes on.
    if (found == m_pending.end() || !found->second.scan || !found->second.login) return;
    // Taken out of the map before any signal or callback, since either may start another scan and
    // add to m_pending.
    PendingScan pending = std::move(found->second);
    m_pending.erase(found);

    // If scan 2 completes before scan 1, the published number is 2 and scan 1 fails this test, so
    // its older list never replaces the newer one.
    if (generation > m_publishedGeneration) {
        m_publishedGeneration = generation;
        std::vector<StartupEntry> list = std::move(pending.scan->entries);
        list.insert(list.end(), std::make_move_iterator(pending.login->begin()),
                    std::make_move_iterator(pending.login->end()));
        // Each half comes separately, so the joined list is sorted again. The sort is stable: on a
        // tie, login items stay after the scan's entries.
        list = StartupScanner::sortedForDisplay(std::move(list));
        QStringList unreadable = pending.scan->unreadable + pending.loginUnreadable;
        // Comparing first keeps a scan that found nothing new from making the pages rebuild.
        if (list != m_entries) {
            m_entries = std::move(list);
            emit entriesChanged();
        }
        if (unreadable != m_unreadable) {
            m_unreadable = std::move(unreadable);
            emit unreadableChanged();
        }
        loadIcons();
    }
    // Called even when the results were dropped; otherwise a first scan overtaken by a reload
    // would leave loadIfNeeded() waiting and the loading state on.
    if (pending.done) pending.done();
}

void StartupViewModel::loadIcons()
{
    for (const StartupEntry& e : m_entries) {
        // Pictures are kept by entry id, so a rescan asks only for those still missing. A failed
        // lookup is not remembered and is tried again at the next published scan.
        if (!e.iconPath || m_icons.contains(e.id)) continue;
        if (const std::optional<QString> picture = m_system->icon(*e.iconPath)) {
            m_icons.insert(e.id, *picture);
            emit iconsChanged();
        }
    }
}

// The gate for toggle() and toggleAll(). apply() does not repeat the StartupGuard test, so a new
// caller has to ask here first. An entry still being changed does not qualify, which stops a
// second gesture on it.
bool StartupViewModel::qualifies(const StartupEntry& entry) const
{
    return !entry.readOnly && !entry.unmanaged && !m_working.contains(entry.id) &&
           StartupGuard::isTogglable(entry.label, entry.risk, entry.programPath);
}

void StartupViewModel::toggle(const StartupEntry& entry)
{
    if (!qualifies(entry)) return;
    m_working.insert(entry.id);
    emit workingChanged();
    // Copied because `entry` may refer into m_entries, which a scan can replace before the change
    // finishes.
    const QString id = entry.id;
    apply(entry, [this, id] {
        finishWork(id);
        reload();
    });
}

void StartupViewModel::toggleAll(const QStringList& ids)
{
    const QSet<QString> wanted(ids.begin(), ids.end());
    std::vector<StartupEntry> kept;
    // Walking m_entries gives display order, whatever the order of `ids`; repeated ids count once
    // and unknown ones are ignored.
    for (const StartupEntry& e : m_entries)
        if (wanted.contains(e.id) && qualifies(e)) kept.push_back(e);
    if (kept.empty()) return;
    // The whole batch is marked before the first change, so no entry waiting its turn can be
    // toggled on its own.
    for (const StartupEntry& e : kept) m_working.insert(e.id);
    emit workingChanged();
    applyInOrder(std::move(kept), 0);
}

void StartupViewModel::applyInOrder(std::vector<StartupEntry> entries, std::size_t next)
{
    // Each completion starts the next change, and the list is scanned once at the end: with two
    // entries, calls come with next = 0, 1 and 2, and the last one reloads.
    if (next == entries.size()) {
        reload();
        return;
    }
    // Copied first because the order in which arguments are evaluated is unspecified:
    // entries[next] could otherwise be read after the vector has moved into the closure.
    const StartupEntry entry = entries[next];
    apply(entry, [this, entries = std::move(entries), next]() mutable {
        // The id must be read before the vector is moved on in the next call.
        finishWork(entries[next].id);
        applyInOrder(std::move(entries), next + 1);
    });
}

void StartupViewModel::finishWork(const QString& id)
{
    if (m_working.remove(id)) emit workingChanged();
}

void StartupViewModel::apply(const StartupEntry& entry, std::function<void()> done)
{
    QPointer<StartupViewModel> self(this);
    // Every branch below has to call this once, or the entry stays marked as working and a batch
    // stops. If the model is gone the callback is dropped, though the change itself still runs to
    // its end.
    auto finished = [self, done = std::move(done)] {
        toMainThread([self, done] {
            if (self) done();
        });
    };
    const std::shared_ptr<StartupSystem> system = m_system;

    // A read-only or unlabelled user service falls through to the tests further down.
    if (entry.kind == StartupEntry::Kind::userService && !entry.readOnly && entry.label) {
        const QString label = *entry.label;
        if (entry.orphan) {
            // What it launched is gone: the dead agent itself goes, to the Trash.
            const std::optional<QString> plist = entry.plistPath;
            // Without a file path nothing is changed, but the completion is still called. The
            // enabling branch does the same.
            m_lanes->background([system, label, plist, finished] {
                if (plist) system->removeUserAgent(label, *plist);
                finished();
            });
        } else if (entry.disabled) {
            const std::optional<QString> plist = entry.plistPath;
            m_lanes->background([system, label, plist, finished] {
                if (plist) system->enableUserAgent(label, *plist);
                finished();
            });
        } else {
            m_lanes->background([system, label, finished] {
                system->disableUserAgent(label);
                finished();
            });
        }
        return;
    }
    if (entry.kind == StartupEntry::Kind::loginItem) {
        // The listing gives login items their name as label.
        const QString name = entry.label.value_or(entry.name);
        const std::optional<QString> path = entry.programPath;
        // Switching a login item back on means adding it again, which needs the path of what it
        // runs.
        if (entry.disabled && path) {
            m_lanes->serial([system, name, path, finished] {
                system->addLoginItem(name, *path);
                finished();
            });
        } else {
            m_lanes->serial([system, name, path, finished] {
                system->removeLoginItem(name, path);
                finished();
            });
        }
        return;
    }
    if (entry.needsAuth) {
        // The entry is captured by value, as the reference may be gone when the job runs. For
        // setRootEnabled(), `disabled` doubles as the wanted state: an entry now off (true) is
        // asked to be enabled (true).
        m_lanes->serial([system, entry, finished] {
            if (entry.orphan)
                system->removeRootLeftover(entry);
            else
                system->setRootEnabled(entry, entry.disabled);
            finished();
        });
        return;
    }
    finished();  // nothing this system may change, such as a writable extension
}

std::vector<CitedMetric> StartupViewModel::aiContextSummary() const
{
    if (m_entries.empty()) return {};
    std::vector<CitedMetric> metrics;
    metrics.push_back({u"Éléments au démarrage"_s, QString::number(startingCount()) + u" (services + extensions)"_s});
    // The cast makes the subtraction signed, so `off > 0` is a real test: 12 entries with 9
    // starting give 3, and 9 of 9 give 0 and no line.
    if (const qsizetype off = static_cast<qsizetype>(m_entries.size()) - startingCount(); off > 0)
        metrics.push_back({u"Éléments qui ne se lancent pas (coupés ou à l’arrêt)"_s, QString::number(off)});
    if (const int orphans = orphanCount(); orphans > 0)
        metrics.push_back(
            {u"Restes / orphelins (app désinstallée, service resté)"_s, QString::number(orphans) + u" — à retirer"_s});
    // Given even at zero, like the first metric, while the two between appear only when there is
    // something to count.
    metrics.push_back({u"Indispensables (système / extensions)"_s, QString::number(indispensable()) + u" — gardés"_s});
    return metrics;
}
