/*
 * Carries out the disk side of the storage gestures and brings the results back to the engine. The
 * static operations block, work from a StorageGestureSetup and answer with a receipt, a count or a
 * failure text. The member gestures run them as background tasks, and their completions check that
 * the engine still exists before they touch it. Moves recorded by trashItems are what restore
 * later replays, so the receipt is the one link between a gesture and its undo. Tasks share the
 * setup through a pointer to const and take copies of the rest.
 */
#include "StorageGestures.h"

#include "StorageBackgroundTasks.h"
#include "StorageContainerImages.h"
#include "StorageScanEngine.h"

#include "Commands/ProcessCommandRunner.h"
#include "FailureText.h"
#include "Files/FileMetadata.h"
#include "OrvanelLog.h"

#include <QMetaObject>

#include <algorithm>
#include <functional>
#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Something is there, links followed: a dangling link is nothing.
bool existsThroughLinks(const fs::path& path)
{
    // With the error_code overload a path that cannot be examined gives false instead of throwing,
    // so callers treat it as absent.
    std::error_code ec;
    return fs::exists(path, ec);
}

// Something is there, the entry itself: a link counts whatever it points at.
bool entryExists(const fs::path& path)
{
    std::error_code ec;
    // The exists overload that takes a status just reads its type, so nothing follows the link
    // after symlink_status has declined to.
    return fs::exists(fs::symlink_status(path, ec));
}

// The folder's top-level entries, each as it was listed, or the shown text of why it cannot be listed (the system's
// words go to the log).
std::variant<std::vector<StorageItem>, QString> listTopLevel(const fs::path& folder)
{
    std::vector<FolderEntry> entries;
    if (const int error = readFolderEntriesOrErrno(folder, entries); error != 0) {
        // The reader returns an errno value, which is what generic_category gives a message to.
        const std::error_code ec(error, std::generic_category());
        OrvanelLog::app("storage").error("listing " + folder.string() + ": " + ec.message());
        return FailureText::of(ec);
    }
    std::vector<StorageItem> items;
    items.reserve(entries.size());
    for (const FolderEntry& entry : entries) {
        items.push_back(StorageItem{.url = folder / entry.name});
        // The identity ties the item to the entry seen by this listing, and moveToTrash receives
        // it later. An entry whose metadata was not read stays in the list with its identity left
        // at the default.
        if (entry.metadata) items.back().identity = entry.metadata->identity;
    }
    return items;
}

std::vector<fs::path> urlsOf(const std::vector<StorageItem>& items)
{
    std::vector<fs::path> urls;
    urls.reserve(items.size());
    for (const StorageItem& item : items) urls.push_back(item.url);
    return urls;
}

// Sums the sizes the items already carry; the disk is not measured again.
std::int64_t bytesOf(const std::vector<StorageItem>& items)
{
    std::int64_t bytes = 0;
    for (const StorageItem& item : items) bytes += item.sizeBytes;
    return bytes;
}

// The clean of one folder: absent is nothing to do, unlistable is the clean's failure; the entries `leaves` keeps
// stay.
StorageCleanOutcome cleanFolder(const FreedesktopTrash& trash, const fs::path& folder,
                                const std::function<bool(const fs::path&)>& leaves = {})
{
    // Tested before the listing, which would turn a missing folder into an error text for the
    // user.
    if (!existsThroughLinks(folder)) return StorageTrashReceipt::none();
    auto listed = listTopLevel(folder);
    if (QString* failure = std::get_if<QString>(&listed)) return std::move(*failure);
    std::vector<StorageItem> entries = std::get<std::vector<StorageItem>>(std::move(listed));
    // Kept entries are dropped before the move, so they count neither as moved nor as failed.
    if (leaves) std::erase_if(entries, [&leaves](const StorageItem& entry) { return leaves(entry.url); });
    // The folder itself stays in place and just its top-level entries move. The listing fills in
    // no sizes, hence the 0 for bytes.
    return StorageGestures::trashItems(trash, entries, 0);
}

StorageCleanOutcome cleanTemporaryFolders(const StorageGestureSetup& setup)
{
    // Only what the category lists, judged again now: what the system's own clean would remove by now.
    const std::vector<StorageItem> items = StorageCategoryScanners::reclaimableTemporaryItems(
        setup.places.temporaryFolders, setup.places.userId, setup.clock->wallNow());
    return StorageGestures::trashItems(setup.trash, items, 0);
}

}  // namespace

StorageGestureSetup StorageGestureSetup::forUser()
{
    return StorageGestureSetup{
        .places = StorageScanPlaces::forUser(),
        .trash = FreedesktopTrash::forUser(),
        .runner = &systemCommandRunner(),
        .clock = &systemClock(),
    };
}

// Wraps each path in an item with no identity set, then shares the loop of the other overload. Use
// the item overload when a listing supplied identities, since they are lost here.
StorageTrashReceipt StorageGestures::trashItems(const FreedesktopTrash& trash, const std::vector<fs::path>& urls,
                                                std::int64_t bytes)
{
    std::vector<StorageItem> items;
    items.reserve(urls.size());
    for (const fs::path& url : urls) items.push_back(StorageItem{.url = url});
    return trashItems(trash, items, bytes);
}

StorageTrashReceipt StorageGestures::trashItems(const FreedesktopTrash& trash, const std::vector<StorageItem>& items,
                                                std::int64_t bytes)
{
    // The byte figure is the caller's and goes through unchanged; nothing here measures what was
    // moved.
    StorageTrashReceipt receipt{.bytes = bytes, .reversible = true};
    for (const StorageItem& item : items) {
        // A missing item is neither a move nor a failure. With three items, one already gone, one
        // refused by the Trash and one accepted, the receipt holds 1 move and failed is 1.
        if (!existsThroughLinks(item.url)) continue;
        // The place in the Trash is recorded as moveToTrash returns it, because restore needs that
        // exact path and cannot derive it from the original one.
        if (std::optional<fs::path> inTrash = trash.moveToTrash(item.url, item.identity))
            receipt.moves.push_back({.original = item.url, .inTrash = std::move(*inTrash)});
        else
            ++receipt.failed;
    }
    return receipt;
}

std::int64_t StorageGestures::restore(const FreedesktopTrash& trash, const StorageTrashReceipt& receipt)
{
    std::int64_t count = 0;
    for (const StorageTrashReceipt::Move& move : receipt.moves) {
        // The entry itself is tested, not its target: a relative link that was valid in its folder
        // may dangle once inside the Trash, and it must still be put back.
        if (!entryExists(move.inTrash)) continue;
        // The Trash decides atomically that the former place is free: an occupied place keeps the item trashed.
        if (trash.restore(move.inTrash, move.original)) ++count;
    }
    return count;
}

StorageTrashReceipt StorageGestures::supprimerDansLaCorbeille(const std::vector<fs::path>& urls, std::int64_t bytes,
                                                              const FreedesktopTrash& trash)
{
    // Each Trash's files/ folder as the checks give it, and resolved, to compare resolved items with.
    std::vector<std::pair<fs::path, fs::path>> guards;
    // Each pair keeps the folder as given first and its resolved form second. The second is for
    // comparing, the first for deleting. A folder that cannot be resolved is left out, so items
    // below it end up as failures.
    for (const fs::path& folder : trash.filesFolders()) {
        std::error_code ec;
        fs::path resolved = fs::canonical(folder, ec);
        if (!ec) guards.emplace_back(folder, std::move(resolved));
    }
    StorageTrashReceipt receipt;
    if (guards.empty()) {
        receipt.failed = static_cast<std::int64_t>(urls.size());
        return receipt;
    }
    for (const fs::path& url : urls) {
        fs::path normal = url.lexically_normal();
        // A trailing slash leaves an empty file name after normalisation: "/t/files/old/" becomes
        // "/t/files/old" here, so the name is "old". For "/" the name stays empty and the check
        // below refuses it.
        if (!normal.has_filename()) normal = normal.parent_path();
        const fs::path name = normal.filename();
        std::error_code ec;
        // The last component is kept out of canonical, which would replace a link by its target. A
        // relative path gets an empty parent and is refused, so the working directory has no say
        // in what is deleted.
        const fs::path parent = normal.is_absolute() ? fs::canonical(normal.parent_path(), ec) : fs::path();
        if (parent.empty() || ec || name.empty() || name == "." || name == ".." || !entryExists(parent / name)) {
            ++receipt.failed;
            continue;
        }
        const std::string text = (parent / name).string();
        // The prefix ends with a slash so that a sibling does not match: with "/t/files" as guard,
        // "/t/files/a" passes and "/t/files2/a" does not. The files folder itself is shorter than
        // the prefix and is refused too.
        const auto guard = std::find_if(guards.begin(), guards.end(), [&](const auto& folder) {
            const std::string prefix = folder.second.string() + "/";
            return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
        });
        if (guard == guards.end()) {
            ++receipt.failed;
            continue;
        }
        // The Trash deletes it from its own files/ folder down, never through a link (its .trashinfo too when it is
        // a trashed entry itself), whatever the links on the way resolved to a moment ago.
        const fs::path below = fs::path(text.substr(guard->second.string().size() + 1));
        // The remainder is joined to the folder as the Trash gave it. With the resolved guard
        // "/mnt/t/files", 12 characters long, and the text "/mnt/t/files/a/b", substr(13) skips
        // the slash and leaves "a/b". A leading slash would make the remainder absolute and the
        // join would discard the guard.
        if (trash.deletePermanently(guard->first / below))
            ++receipt.supprimes;
        else
            ++receipt.failed;
    }
    // A receipt with no deletion must not announce freed space.
    receipt.bytes = receipt.supprimes > 0 ? bytes : 0;
    return receipt;
}

std::optional<QString> StorageGestures::emptyTrash(const StorageGestureSetup& setup)
{
    // Every Trash of this user that the checks accept: the home one and those of the mounted volumes, as the
    // category measures them.
    if (const std::error_code ec = setup.trash.emptyTrash()) {
        OrvanelLog::app("storage").error("emptying the Trash: " + ec.message());
        return FailureText::of(ec);
    }
    return std::nullopt;
}

std::optional<QString> StorageGestures::runDockerPrune(const StorageGestureSetup& setup)
{
    const std::vector<fs::path>& tools = setup.places.containerTools;
    // No configured tool or no runner counts as success with nothing done, like a tool that is not
    // installed.
    if (tools.empty() || !setup.runner) return std::nullopt;
    // The order of containerTools is the order of preference: the first path that exists is run.
    const auto present = std::find_if(tools.begin(), tools.end(), existsThroughLinks);
    if (present == tools.end()) return std::nullopt;  // no tool on this machine: nothing to prune
    // The arguments are separate strings, so no shell quoting is involved. The -f answers the
    // confirmation prompt in advance; without it the command would wait for a reply.
    const CommandResult result = setup.runner->run({present->string(), "system", "prune", "-f"}, kPruneTimeout);
    // The three tests go from specific to general. A status of -1 without a timeout is reported as
    // a tool that could not be launched, while -1 with a timeout falls through to the next
    // message. Other non-zero statuses, 1 for instance, are shown with their code.
    if (result.exitStatus == -1 && !result.timedOut)
        return QStringLiteral("Impossible de lancer l’outil de conteneurs.");
    if (result.timedOut) return QStringLiteral("Le nettoyage des images de conteneurs n’a pas abouti à temps.");
    if (result.exitStatus != 0)
        return QStringLiteral("Le nettoyage des images de conteneurs a échoué (code %1).").arg(result.exitStatus);
    return std::nullopt;
}

// Runs the clean of one category and blocks until it ends. A text in the outcome means the clean
// stopped; items that could not be moved are counted in the receipt instead. Emptying the Trash
// and pruning images return the empty receipt, as neither leaves a move to undo.
StorageCleanOutcome StorageGestures::performClean(StorageCategoryKind kind, const StorageGestureSetup& setup)
{
    const StorageScanPlaces& places = setup.places;
    switch (kind) {
    case StorageCategoryKind::appCaches:
        // The IDEs' caches belong to their own category: the application caches' clean leaves them.
        return cleanFolder(setup.trash, places.applicationCaches(),
                           [&places](const fs::path& entry) { return places.isIdeCacheEntry(entry); });
    case StorageCategoryKind::tempFiles: return cleanTemporaryFolders(setup);
    case StorageCategoryKind::xcoDerivedData: {
        const std::optional<std::vector<fs::path>> folders =
            places.readsIdeCaches ? places.ideCacheFolders() : std::nullopt;
        // These folders move whole, unlike the application caches, where the entries inside move.
        // Without folders, because reading them is off or none were given, there is nothing to do.
        return folders ? trashItems(setup.trash, *folders, 0) : StorageTrashReceipt::none();
    }
    case StorageCategoryKind::browserCaches: {
        // Several folders are merged into one receipt, so a single undo covers them all.
        StorageTrashReceipt receipt{.reversible = true};
        for (const fs::path& folder : places.browserCaches()) {
            if (!existsThroughLinks(folder)) continue;
            auto listed = listTopLevel(folder);
            // A folder that cannot be listed is passed over so the other browsers' caches are
            // still cleaned, whereas cleanFolder returns that failure. The cause is already in the
            // log.
            if (!std::holds_alternative<std::vector<StorageItem>>(listed)) continue;
            const StorageTrashReceipt part = trashItems(setup.trash, std::get<std::vector<StorageItem>>(listed), 0);
            receipt.moves.insert(receipt.moves.end(), part.moves.begin(), part.moves.end());
            receipt.failed += part.failed;
        }
        return receipt;
    }
    case StorageCategoryKind::trash:
        if (std::optional<QString> failure = emptyTrash(setup)) return std::move(*failure);
        return StorageTrashReceipt::none();
    case StorageCategoryKind::dockerImages:
        if (std::optional<QString> failure = runDockerPrune(setup)) return std::move(*failure);
        return StorageTrashReceipt::none();
    case StorageCategoryKind::systemLogs:  // the system's own: rotated by it, not the user's to move
    default: return StorageTrashReceipt::none();
    }
}

// Each task copies the shared pointer to the setup, so the setup lasts until the task ends even if
// this object is destroyed meanwhile.
StorageGestures::StorageGestures(StorageScanEngine& engine, std::shared_ptr<const StorageGestureSetup> setup)
    : m_engine(&engine), m_setup(std::move(setup))
{}

void StorageGestures::rescanLater(QPointer<StorageScanEngine> engine, std::vector<StorageCategoryKind> kinds)
{
    if (kinds.empty() || !engine) return;
    // One kind after the other, each awaited, in a main-thread task of their own started after the result.
    auto next = std::make_shared<std::function<void(std::size_t)>>();
    *next = [engine, kinds = std::move(kinds), weak = std::weak_ptr(next)](std::size_t index) {
        // The function holds itself weakly, because a strong reference inside its own captures
        // would be a cycle that is never freed. The queued call and then each scan's completion
        // hold the strong reference that keeps the chain alive.
        const auto self = weak.lock();
        // Ends the chain: with two kinds, indexes 0 and 1 scan and index 2 returns, after which
        // the last strong reference goes.
        if (!engine || !self || index >= kinds.size()) return;
        engine->scan(kinds[index], [self, index] { (*self)(index + 1); });
    };
    // Queued, so the first scan starts from the event loop after the current completion has
    // returned, and the caller has its receipt by then. The engine is the context object: if it is
    // deleted first, the call is dropped.
    QMetaObject::invokeMethod(
        engine.data(), [next] { (*next)(0); }, Qt::QueuedConnection);
}

std::vector<StorageCategoryKind> StorageGestures::withTrash(const std::set<StorageCategoryKind>& kinds,
                                                            bool touchedTheTrash)
{
    std::vector<StorageCategoryKind> rescanned(kinds.begin(), kinds.end());
    // The kinds come from a set and are unique, so this test is enough to keep the Trash from
    // being scanned twice.
    if (touchedTheTrash && !kinds.contains(StorageCategoryKind::trash)) rescanned.push_back(StorageCategoryKind::trash);
    return rescanned;
}

void StorageGestures::trash(const std::vector<StorageItem>& items, const std::set<StorageCategoryKind>& kinds,
                            ReceiptCompletion then)
{
    // The bytes are summed here, before the task starts, from the sizes the items had when the
    // gesture was asked for.
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated,
        [setup = m_setup, items, bytes = bytesOf(items)] { return trashItems(setup->trash, items, bytes); },
        [engine = m_engine, kinds, then = std::move(then)](StorageTrashReceipt receipt) {
            // If the engine is gone, the rescan and the completion are dropped, but the change on
            // disk has already happened and stays.
            if (!engine) return;
            rescanLater(engine, withTrash(kinds, !receipt.moves.empty()));
            if (then) then(std::move(receipt));
        });
}

void StorageGestures::supprimerDeLaCorbeille(const std::vector<StorageItem>& items, ReceiptCompletion then)
{
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated,
        [setup = m_setup, urls = urlsOf(items), bytes = bytesOf(items)] {
            return supprimerDansLaCorbeille(urls, bytes, setup->trash);
        },
        [engine = m_engine, then = std::move(then)](StorageTrashReceipt receipt) {
            if (!engine) return;
            // The Trash is rescanned even when every deletion failed, so its card shows what is
            // really left.
            rescanLater(engine, {StorageCategoryKind::trash});
            if (then) then(std::move(receipt));
        });
}

void StorageGestures::supprimerLesImages(const std::vector<StorageItem>& items, ReceiptCompletion then)
{
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated,
        [setup = m_setup, items] {
            const std::vector<fs::path>& tools = setup->places.containerTools;
            const auto present = std::find_if(tools.begin(), tools.end(), existsThroughLinks);
            // Without a tool or a runner each requested image counts as failed: the user chose
            // these items, whereas in runDockerPrune a missing tool means there is nothing to
            // prune.
            if (present == tools.end() || !setup->runner)
                return StorageTrashReceipt{.failed = static_cast<std::int64_t>(items.size())};
            return StorageContainerImages::remove(*present, items, *setup->runner);
        },
        [engine = m_engine, then = std::move(then)](StorageTrashReceipt receipt) {
            if (!engine) return;
            rescanLater(engine, {StorageCategoryKind::dockerImages});
            if (then) then(std::move(receipt));
        });
}

void StorageGestures::undo(const StorageTrashReceipt& receipt, const std::set<StorageCategoryKind>& kinds,
                           CountCompletion then)
{
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated,
        [setup = m_setup, receipt] { return restore(setup->trash, receipt); },
        [engine = m_engine, kinds, then = std::move(then)](std::int64_t count) {
            if (!engine) return;
            // A count above zero means something left the Trash, so its category is rescanned
            // along with the given kinds.
            rescanLater(engine, withTrash(kinds, count > 0));
            if (then) then(count);
        });
}

void StorageGestures::clean(StorageCategoryKind kind, CleanCompletion then)
{
    if (!m_engine) return;
    // Set before the task is started, so the category shows as busy while the work waits for a
    // thread.
    m_engine->setCategoryState(kind, ScanState::scanning());
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated, [setup = m_setup, kind] { return performClean(kind, *setup); },
        [engine = m_engine, kind, then = std::move(then)](StorageCleanOutcome outcome) mutable {
            if (!engine) return;
            if (const QString* failure = std::get_if<QString>(&outcome)) {
                // No rescan follows a failure; the error state set here remains as the result of
                // the clean.
                engine->setCategoryState(kind, ScanState::error(*failure));
                if (then) then(std::move(outcome));
                return;
            }
            engine->setCategoryState(kind, ScanState::idle());
            // What the clean moved now lies in the Trash: its card follows, after the category's own rescan.
            const StorageTrashReceipt* receipt = std::get_if<StorageTrashReceipt>(&outcome);
            // Worked out before the outcome is moved into the completion below, since the receipt
            // pointer refers into it. The Trash's own clean is excluded because its category is
            // already the one being rescanned.
            const bool movedToTheTrash = receipt && !receipt->moves.empty() && kind != StorageCategoryKind::trash;
            engine->scan(kind,
                         [engine, movedToTheTrash, then = std::move(then), outcome = std::move(outcome)]() mutable {
                             if (movedToTheTrash) rescanLater(engine, {StorageCategoryKind::trash});
                             if (then) then(std::move(outcome));
                         });
        });
}
