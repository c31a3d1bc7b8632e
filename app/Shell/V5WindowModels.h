#pragma once
// The page models the second-generation window content reads and acts on, as the central store will hand them
// over: the running processes and their displayed groups, the page models that answer the assistant, and the
// storage engine's clean. Main thread only.

#include "AI/AISurface.h"
#include "Shell/V5DashboardRules.h"
#include "RunningProcesses/ProcessGroup.h"
#include "RunningProcesses/SystemProcess.h"
#include "Storage/StorageRecords.h"

#include <QPointer>

#include <vector>

class ProcessViewModel;
class StorageGestures;

class V5WindowModels {
public:
    virtual ~V5WindowModels() = default;
    // The latest reading; empty before the first.
    virtual std::vector<SystemProcess> processes() const = 0;
    virtual std::vector<ProcessGroup> displayedGroups() const = 0;
    // The page model that answers the assistant on a page; nothing for none, for the overview (the window makes
    // that surface itself) and for a model the store does not hold.
    virtual AISurface* surface(V5ActiveSurface which) const = 0;
    // Cleans the whole category in the background and rescans it; the receipt is not kept and a failure is not
    // reported.
    virtual void clean(StorageCategoryKind kind) = 0;
};

// The models a store holds, each possibly missing (then nothing is read from it and nothing is done).
class V5StoreModels final : public V5WindowModels {
public:
    struct Models {
        ProcessViewModel* process = nullptr;
        StorageGestures* storage = nullptr;  // the storage engine's gestures
        AISurface* applications = nullptr;
        AISurface* startup = nullptr;
        AISurface* security = nullptr;
    };
    explicit V5StoreModels(Models models) : m_models(models) {}

    std::vector<SystemProcess> processes() const override;
    std::vector<ProcessGroup> displayedGroups() const override;
    AISurface* surface(V5ActiveSurface which) const override;
    void clean(StorageCategoryKind kind) override;

private:
    Models m_models;
};
