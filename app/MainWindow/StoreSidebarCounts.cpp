/*
 * Reads three counts straight from the view models whenever asked and keeps no copy of them. The
 * constructor forwards the models' change signals to countsChanged, which carries no value, so a
 * listener calls the getters again. A null model is neither connected nor read.
 */
#include "StoreSidebarCounts.h"

#include "Applications/ApplicationsViewModel.h"
#include "Processes/ProcessViewModel.h"
#include "Startup/StartupViewModel.h"

StoreSidebarCounts::StoreSidebarCounts(ProcessViewModel* process, ApplicationsViewModel* applications,
                                       StartupViewModel* startup, QObject* parent)
    : V5SidebarCountSource(parent), m_process(process), m_applications(applications), m_startup(startup)
{
    if (m_process)
        connect(m_process, &ProcessViewModel::displayedGroupsChanged, this, &V5SidebarCountSource::countsChanged);
    if (m_applications)
        connect(m_applications, &ApplicationsViewModel::appsChanged, this, &V5SidebarCountSource::countsChanged);
    if (m_startup) {
        // Two signals are needed because startupItems() reports the loaded flag next to the count,
        // and either can change alone.
        connect(m_startup, &StartupViewModel::entriesChanged, this, &V5SidebarCountSource::countsChanged);
        connect(m_startup, &StartupViewModel::loadedChanged, this, &V5SidebarCountSource::countsChanged);
    }
}

std::optional<qsizetype> StoreSidebarCounts::displayedProcessGroupCount() const
{
    // nullopt says there is no model to ask, which differs from 0, a model with nothing displayed.
    if (!m_process) return std::nullopt;
    return static_cast<qsizetype>(m_process->displayedGroups().size());
}

std::optional<qsizetype> StoreSidebarCounts::applicationCount() const
{
    if (!m_applications) return std::nullopt;
    return static_cast<qsizetype>(m_applications->apps().size());
}

std::optional<V5StartupItemsCount> StoreSidebarCounts::startupItems() const
{
    if (!m_startup) return std::nullopt;
    // The count is startingCount(), not the length of the entry list.
    return V5StartupItemsCount{.loaded = m_startup->loaded(), .entries = m_startup->startingCount()};
}
