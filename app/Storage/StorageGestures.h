#pragma once
// Every change the storage engine makes to the disk: items moved to the Trash with a receipt, put back from that
// receipt, deleted for good when they already lie inside a Trash folder, and the clean of one whole category.
// Nothing is ever deleted for good outside a Trash folder, and nothing is ever put back over an existing file.
// The first-generation page's deletions for good (developer targets, one listed item) are StorageDirectRemoval's,
// kept apart from these.
//
// The static operations do file work only: they block their thread, touch no engine state and may run on any
// worker thread. The engine gestures run them on the user-initiated pool and rescan afterwards through the
// engine's own scan(), so the receipt reaches the caller before those rescans end (a clean's own rescan aside).
// Every gesture that put something in the Trash or took something out of it rescans the Trash category too, so
// its card never says "empty" over what was just moved there.

#include "StorageCategoryScanners.h"
#include "StorageRecords.h"

#include "Clock.h"
#include "Commands/CommandRunner.h"
#include "Trash/FreedesktopTrash.h"

#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <variant>
#include <vector>

class StorageScanEngine;

// What the gestures work with; the application's is StorageGestureSetup::forUser().
struct StorageGestureSetup {
    StorageScanPlaces places;  // home, temporary folders, container tools, whose temporary entries may move
    FreedesktopTrash trash;
    CommandRunner* runner = nullptr;      // outlives every gesture
    const Clock* clock = &systemClock();  // judges the age of temporary entries; outlives every gesture

    static StorageGestureSetup forUser();
};

// A clean's receipt, or the failure that stopped it as the user will read it.
using StorageCleanOutcome = std::variant<StorageTrashReceipt, QString>;

class StorageGestures {
public:
    // The prune may take a while on a large image store, but never hangs a clean for ever.
    static constexpr std::chrono::milliseconds kPruneTimeout{300'000};

    // Moves each existing item (a dangling link counts as missing and is skipped) to the Trash of its volume.
    static StorageTrashReceipt trashItems(const FreedesktopTrash& trash, const std::vector<std::filesystem::path>& urls,
                                          std::int64_t bytes);
    // The same for listed items: one that carries the identity its listing saw moves only while its path still
    // names that entry, so a folder on its path swapped since the listing sends nothing else to the Trash.
    static StorageTrashReceipt trashItems(const FreedesktopTrash& trash, const std::vector<StorageItem>& items,
                                          std::int64_t bytes);

    // Puts back every move whose item is still in the Trash and whose former place is free; returns how many.
    static std::int64_t restore(const FreedesktopTrash& trash, const StorageTrashReceipt& receipt);

    // Deletes for good the items that lie below the `files/` folder of one of `trash`'s folders. Only the links of
    // an item's parent are resolved to judge it: a trashed link is deleted as a link, and the deletion itself walks
    // down from that `files/` without following links. No such folder: every item fails.
    static StorageTrashReceipt supprimerDansLaCorbeille(const std::vector<std::filesystem::path>& urls,
                                                        std::int64_t bytes, const FreedesktopTrash& trash);

    static StorageCleanOutcome performClean(StorageCategoryKind kind, const StorageGestureSetup& setup);

    // The gestures of `engine`, which outlives this object's calls or drops their results.
    StorageGestures(StorageScanEngine& engine, std::shared_ptr<const StorageGestureSetup> setup);

    using ReceiptCompletion = std::function<void(StorageTrashReceipt)>;
    using CountCompletion = std::function<void(std::int64_t)>;
    using CleanCompletion = std::function<void(StorageCleanOutcome)>;

    // Main thread. Each completion runs on the main thread, unless the engine was deleted first.
    void trash(const std::vector<StorageItem>& items, const std::set<StorageCategoryKind>& kinds,
               ReceiptCompletion then);
    void supprimerDeLaCorbeille(const std::vector<StorageItem>& items, ReceiptCompletion then);
    // Removes the container images among `items` through the container tool (never their files), then rescans
    // the category; those in use stay, counted as failed.
    void supprimerLesImages(const std::vector<StorageItem>& items, ReceiptCompletion then);
    void undo(const StorageTrashReceipt& receipt, const std::set<StorageCategoryKind>& kinds, CountCompletion then);
    // The category is `scanning` during the clean, then rescanned before `then`; a failure leaves it in `error`.
    void clean(StorageCategoryKind kind, CleanCompletion then);

private:
    static std::optional<QString> emptyTrash(const StorageGestureSetup& setup);
    static std::optional<QString> runDockerPrune(const StorageGestureSetup& setup);
    static void rescanLater(QPointer<StorageScanEngine> engine, std::vector<StorageCategoryKind> kinds);
    // The kinds given, in their order, then the Trash when the gesture touched it and they do not hold it.
    static std::vector<StorageCategoryKind> withTrash(const std::set<StorageCategoryKind>& kinds, bool touchedTheTrash);

    QPointer<StorageScanEngine> m_engine;
    std::shared_ptr<const StorageGestureSetup> m_setup;
};
