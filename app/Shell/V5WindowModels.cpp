/*
 * Passes the window's reads and actions on to the page models it was given. The pointers are
 * borrowed and plain: null is handled, but a model destroyed earlier is not noticed, so the models
 * must outlive this object.
 */
#include "V5WindowModels.h"

#include "Processes/ProcessViewModel.h"
#include "Storage/StorageGestures.h"

std::vector<SystemProcess> V5StoreModels::processes() const
{
    return m_models.process ? m_models.process->processes() : std::vector<SystemProcess>{};
}

std::vector<ProcessGroup> V5StoreModels::displayedGroups() const
{
    return m_models.process ? m_models.process->displayedGroups() : std::vector<ProcessGroup>{};
}

AISurface* V5StoreModels::surface(V5ActiveSurface which) const
{
    // Having no default label lets the compiler warn when a new enumerator lacks a case.
    switch (which) {
    case V5ActiveSurface::processes: return m_models.process;
    case V5ActiveSurface::applications: return m_models.applications;
    case V5ActiveSurface::startup: return m_models.startup;
    case V5ActiveSurface::security: return m_models.security;
    case V5ActiveSurface::none:
    case V5ActiveSurface::overview: return nullptr;
    }
    return nullptr;
}

void V5StoreModels::clean(StorageCategoryKind kind)
{
    if (m_models.storage) m_models.storage->clean(kind, [](StorageCleanOutcome) {});
}
