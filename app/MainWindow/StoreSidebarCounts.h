#pragma once
// The sidebar's counts from the central store's models: the process model's displayed groups, the inventoried
// applications and the startup items. A model left out (null) answers nothing. Every change of one of the three
// lists is passed on as one countsChanged. The models outlive this object. Main thread only.

#include "Design/V5/State/V5SidebarCountSource.h"

#include <QPointer>

class ApplicationsViewModel;
class ProcessViewModel;
class StartupViewModel;

class StoreSidebarCounts final : public V5SidebarCountSource {
    Q_OBJECT
public:
    StoreSidebarCounts(ProcessViewModel* process, ApplicationsViewModel* applications, StartupViewModel* startup,
                       QObject* parent = nullptr);

    std::optional<qsizetype> displayedProcessGroupCount() const override;
    std::optional<qsizetype> applicationCount() const override;
    std::optional<V5StartupItemsCount> startupItems() const override;

private:
    QPointer<ProcessViewModel> m_process;
    QPointer<ApplicationsViewModel> m_applications;
    QPointer<StartupViewModel> m_startup;
};
