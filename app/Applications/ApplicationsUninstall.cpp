// Uninstall and undo of the inventory model. Order of a removal:
//   main:   find the entry (absent or already being removed: the empty receipt), mark it deleting, ask the rule
//   worker: SIGTERM to each running instance of the application
//   main:   when one ran, a 0.6 s timer on the model's clock
//   worker: move the AppImage (or have flatpak uninstall the Flatpak); only when nothing is left at its path:
//           disable and stop its own user units, take the leftovers and move them, one receipt with the image first. A
//           Flatpak's receipt holds the leftovers alone and is not reversible: flatpak's removal does not come back
//   main:   take the entry out of the list and keep it for the undo, or report the refused move
// The deleting mark is cleared on every way out.

#include "ApplicationsViewModel.h"

#include "Applications/BundleInstances.h"
#include "Applications/UninstallGuard.h"
#include "Bundles/DesktopApplications.h"
#include "Bundles/FlatpakDeployment.h"
#include "Commands/ProcessCommandRunner.h"
#include "Startup/StartupScanner.h"
#include "Storage/StorageBackgroundTasks.h"
#include "Storage/StorageGestures.h"

#include <QFile>
#include <QPointer>

#include <algorithm>
#include <system_error>
#include <utility>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {

fs::path fsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Something is there, the entry itself: a link counts whatever it points at.
bool entryExists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool namesNoBundleIdentifier(const QString& bundleID) { return bundleID.isEmpty() || bundleID == u"—"_s; }

// What the removal's file and unit task gives back to the main thread.
struct RemovalWork {
    bool bundleGone = false;
    StorageTrashReceipt trash;
    std::vector<StartupItem> agents;
};

}  // namespace

QString ApplicationsViewModel::UninstallError::errorDescription() const
{
    switch (kind) {
    case Kind::appNotRemoved:
        return u"Je n'ai pas pu retirer "_s + name + u" : le système a refusé le déplacement. Rien n'a été supprimé."_s;
    case Kind::protected_: return name + u" est protégée (système ou Orvanel lui-même) — je n'y touche pas."_s;
    }
    return {};
}

ApplicationsViewModel::Removal ApplicationsViewModel::Removal::forUser()
{
    return Removal{
        .trash = std::make_shared<const FreedesktopTrash>(FreedesktopTrash::forUser()),
        .runner = &systemCommandRunner(),
        .startup = StartupItemsScanner::Places::system(),
        .roots = SystemRoots{},
        .processSignals = std::make_shared<PidFdSignals>(),
        .runtimeDir = qgetenv("XDG_RUNTIME_DIR").toStdString(),
        .ownerOf = [](const fs::path& path) { return PackageIndex::system().owner(path).kind; },
        .places = DesktopApplicationPlaces::ofThisSession(),
    };
}

void ApplicationsViewModel::setDeleting(const QString& id, bool deleting)
{
    const bool changed = deleting ? m_deletingIDs.insert(id).second : m_deletingIDs.erase(id) > 0;
    if (changed) emit deletingIDsChanged();
}

bool ApplicationsViewModel::nothingLeftAt(const fs::path& path) { return !entryExists(path); }

bool ApplicationsViewModel::uninstallFlatpak(const fs::path& deployment, bool isUserInstallation,
                                             const std::string& flatpak, CommandRunner& runner)
{
    // <installation>/app/<id>/current/active; the guard accepted only valid ids, checked again before the argv.
    const std::string id = deployment.parent_path().parent_path().filename().string();
    if (!FlatpakDeployment::isValidID(id)) return false;
    (void)runner.run({flatpak, "uninstall", "--noninteractive", isUserInstallation ? "--user" : "--system", id},
                     kFlatpakUninstallTimeout);
    return !entryExists(deployment);
}

void ApplicationsViewModel::uninstall(const QString& id, std::optional<std::vector<AppLeftover>> confirmedLeftovers,
                                      std::function<void(UninstallOutcome)> done)
{
    const auto found = std::find_if(m_apps.begin(), m_apps.end(), [&](const AppEntry& e) { return e.id() == id; });
    if (found == m_apps.end() || m_deletingIDs.contains(id)) {
        done(AppUninstallReceipt::empty(id));
        return;
    }
    AppEntry entry = *found;
    setDeleting(id, true);
    if (!UninstallGuard::isRemovable(entry.path, entry.bundleID, QFile::decodeName(m_home.c_str()))) {
        setDeleting(id, false);
        done(UninstallError{.kind = UninstallError::Kind::protected_, .name = entry.name});
        return;
    }
    const QString home = QFile::decodeName(m_home.c_str());
    if (UninstallGuard::removalOf(entry.path, entry.bundleID, home) != UninstallGuard::Removal::ownEntry) {
        quitAndRemove(std::move(entry), std::move(confirmedLeftovers), std::move(done));
        return;
    }
    // An entry of the user's folder is his only when no package installed it or its program, and that program
    // lies in his home: asked before anything is quit.
    QPointer<ApplicationsViewModel> self(this);
    // Copied first: the completion below takes the entry itself, and the order the two are made in is not fixed.
    QString path = entry.path;
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated,
        [path = std::move(path), home, ownerOf = m_removal.ownerOf, places = m_removal.places] {
            return AppLeftovers::isUsersOwnEntry(path, home, ownerOf, places);
        },
        [self, entry = std::move(entry), confirmedLeftovers = std::move(confirmedLeftovers),
         done = std::move(done)](bool isHis) mutable {
            if (!self) return;
            if (!isHis) {
                self->setDeleting(entry.id(), false);
                done(UninstallError{.kind = UninstallError::Kind::protected_, .name = entry.name});
                return;
            }
            self->quitAndRemove(std::move(entry), std::move(confirmedLeftovers), std::move(done));
        });
}

void ApplicationsViewModel::quitAndRemove(AppEntry entry, std::optional<std::vector<AppLeftover>> confirmedLeftovers,
                                          std::function<void(UninstallOutcome)> done)
{
    if (namesNoBundleIdentifier(entry.bundleID)) {
        removeInBackground(std::move(entry), std::move(confirmedLeftovers), std::move(done));
        return;
    }

    QPointer<ApplicationsViewModel> self(this);
    // Taken before the call: the completion below takes the entry itself.
    auto quit = [bundle = fsPath(entry.path), bundleID = entry.bundleID, roots = m_removal.roots,
                 processSignals = m_removal.processSignals, runtimeDir = m_removal.runtimeDir] {
        return BundleInstances::terminate(bundle, bundleID, roots, *processSignals, runtimeDir);
    };
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated, std::move(quit),
        [self, entry = std::move(entry), confirmedLeftovers = std::move(confirmedLeftovers),
         done = std::move(done)](int running) mutable {
            if (!self) return;
            if (running == 0) {
                self->removeInBackground(std::move(entry), std::move(confirmedLeftovers), std::move(done));
                return;
            }
            self->m_clock.callAfter(kQuitGrace, self,
                                    [self, entry = std::move(entry), confirmedLeftovers = std::move(confirmedLeftovers),
                                     done = std::move(done)]() mutable {
                                        if (self)
                                            self->removeInBackground(std::move(entry), std::move(confirmedLeftovers),
                                                                     std::move(done));
                                    });
        });
}

void ApplicationsViewModel::removeInBackground(AppEntry entry,
                                               std::optional<std::vector<AppLeftover>> confirmedLeftovers,
                                               std::function<void(UninstallOutcome)> done)
{
    QPointer<ApplicationsViewModel> self(this);
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated,
        [entry, confirmedLeftovers = std::move(confirmedLeftovers), trash = m_removal.trash, runner = m_removal.runner,
         startup = m_removal.startup, home = QFile::decodeName(m_home.c_str()), flatpak = m_removal.flatpak,
         ownerOf = m_removal.ownerOf, places = m_removal.places] {
            RemovalWork work;
            const fs::path bundle = fsPath(entry.path);
            const UninstallGuard::Removal how = UninstallGuard::removalOf(entry.path, entry.bundleID, home);
            const bool isFlatpak =
                how == UninstallGuard::Removal::flatpakUser || how == UninstallGuard::Removal::flatpakSystem;
            const AppLeftovers::Sources sources{.home = home,
                                                .agents =
                                                    [startup](const QString& bundleID, const QString& appPath) {
                                                        return StartupItemsScanner::agents(bundleID, appPath, startup);
                                                    },
                                                .ownProgram =
                                                    [home, ownerOf, places](const QString& entryPath) {
                                                        return AppLeftovers::ownEntryProgram(entryPath, home, ownerOf,
                                                                                             places);
                                                    }};
            // An own entry's program is one of its leftovers, found through the entry: read before it moves.
            std::optional<std::vector<AppLeftover>> leftovers = std::move(confirmedLeftovers);
            if (!leftovers && how == UninstallGuard::Removal::ownEntry)
                leftovers = AppLeftovers::scan(entry.bundleID, entry.path, sources, entry.name);
            StorageTrashReceipt bundleMove;
            if (isFlatpak) {
                work.bundleGone =
                    uninstallFlatpak(bundle, how == UninstallGuard::Removal::flatpakUser, flatpak, *runner);
            } else {
                bundleMove = StorageGestures::trashItems(*trash, {bundle}, 0);
                work.bundleGone = nothingLeftAt(bundle);
            }
            if (!work.bundleGone) return work;

            work.agents = StartupItemsScanner::agents(entry.bundleID, entry.path, startup);
            // The manager's answer is of no use here: the next startup scan shows the real state.
            for (const StartupItem& agent : work.agents) (void)StartupItemsScanner::unload(agent.label, startup);

            if (!leftovers) leftovers = AppLeftovers::scan(entry.bundleID, entry.path, sources, entry.name);
            // Each leftover moves only while its path still names the entry the scan saw: one swapped since (or a
            // folder above it) sends nothing else to the Trash.
            std::vector<StorageItem> items;
            std::int64_t bytes = entry.size;
            for (const AppLeftover& leftover : *leftovers) {
                items.push_back(StorageItem{.url = fsPath(leftover.path), .identity = leftover.identity});
                bytes += leftover.size;
            }
            const StorageTrashReceipt leftoverMoves = StorageGestures::trashItems(*trash, items, 0);

            work.trash = StorageTrashReceipt{.moves = bundleMove.moves,
                                             .failed = bundleMove.failed + leftoverMoves.failed,
                                             .bytes = bytes,
                                             .reversible = !isFlatpak,
                                             .supprimes = 0};
            work.trash.moves.insert(work.trash.moves.end(), leftoverMoves.moves.begin(), leftoverMoves.moves.end());
            return work;
        },
        [self, entry, done = std::move(done)](RemovalWork work) {
            if (!self) return;
            AppUninstallReceipt receipt{.appID = entry.id(),
                                        .appPath = fsPath(entry.path),
                                        .trash = std::move(work.trash),
                                        .agents = std::move(work.agents)};
            self->finishRemoval(entry, work.bundleGone, std::move(receipt), done);
        });
}

void ApplicationsViewModel::finishRemoval(const AppEntry& entry, bool bundleGone, AppUninstallReceipt receipt,
                                          const std::function<void(UninstallOutcome)>& done)
{
    const QString id = entry.id();
    if (!bundleGone) {
        setDeleting(id, false);
        done(UninstallError{.kind = UninstallError::Kind::appNotRemoved, .name = entry.name});
        return;
    }
    m_removedEntries.insert_or_assign(id, entry);
    ++m_removals;
    if (std::erase_if(m_apps, [&](const AppEntry& e) { return e.id() == id; }) > 0) emit appsChanged();
    setDeleting(id, false);
    done(std::move(receipt));
}

void ApplicationsViewModel::undoUninstall(const AppUninstallReceipt& receipt,
                                          std::function<void(std::int64_t restored)> done)
{
    QPointer<ApplicationsViewModel> self(this);
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated,
        [receipt, trash = m_removal.trash, startup = m_removal.startup] {
            // Unit files moved as leftovers are back in place before their units are enabled again.
            const std::int64_t restored = StorageGestures::restore(*trash, receipt.trash);
            for (const StartupItem& agent : receipt.agents) {
                if (!entryExists(fsPath(agent.plistPath))) continue;
                (void)StartupItemsScanner::load(agent.label, startup);
            }
            return restored;
        },
        [self, appID = receipt.appID, appPath = receipt.appPath, done = std::move(done)](std::int64_t restored) {
            if (!self) return;
            auto kept = self->m_removedEntries.extract(appID);
            const bool listed = std::any_of(self->m_apps.begin(), self->m_apps.end(),
                                            [&](const AppEntry& e) { return e.id() == appID; });
            if (kept && entryExists(appPath) && !listed) {
                self->m_apps.push_back(std::move(kept.mapped()));
                emit self->appsChanged();
            }
            done(restored);
        });
}
