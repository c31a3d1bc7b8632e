#pragma once
// The one owner of the main window's page models. The application creates it once, before the first window
// content; every page of both generations, the assistant's page surfaces and the settings pages read their model
// from it and never make their own, so a page shown, left and shown again finds its data where it left it.
//
// Creation makes the twelve models in a fixed order and holds them for the store's whole life; none starts a scan,
// a poll or a request of the agent then. Models that fill themselves from the disk cache do so while they are made,
// so their pages show the last known state at once.
//
// The warm-up, run once a few seconds after the main window is first shown, starts the loads that make the pages
// ready before the user opens them. It is one pass on the main thread that waits for nothing: each step either
// returns after a check or starts work that goes on afterwards, in no fixed order. Each model's own guard decides
// whether a call does anything, and each model reports its own failures; the store reports nothing.
//
// States: warm-up not yet run (`didWarmup` false) --startBackgroundWarmup(), whatever it finds--> run (true).
// There is no way back; a later call does nothing at all. Main thread only.

#include "Applications/ApplicationsViewModel.h"
#include "Overview/OverviewModel.h"
#include "Applications/V5ApplicationsProbe.h"
#include "Overview/V5OverviewModel.h"
#include "DevCockpit/DevCockpitViewModel.h"
#include "Network/NetworkViewModel.h"
#include "Processes/ProcessViewModel.h"
#include "Security/SecurityLumenoViewModel.h"
#include "Settings/SettingsViewModel.h"
#include "Startup/StartupViewModel.h"
#include "Statistics/StatisticsViewModel.h"
#include "Storage/StorageScanEngine.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class AgentConnection;
class Clock;

// How the store makes each model, one entry per model. Each subsystem registers its model in forApplication();
// tests give doubles. Every entry returns a model, never null.
struct OrvanelStoreFactories {
    std::function<std::unique_ptr<SecurityLumenoViewModel>(std::shared_ptr<const SecurityCommandRunning> runner)>
        securityLumeno;
    std::function<std::unique_ptr<StorageScanEngine>(const std::string& cacheKey)> storage;
    std::function<std::unique_ptr<DevCockpitViewModel>()> devCockpit;
    std::function<std::unique_ptr<NetworkViewModel>()> network;
    std::function<std::unique_ptr<StatisticsViewModel>()> statistics;
    std::function<std::unique_ptr<ApplicationsViewModel>()> applications;
    std::function<std::unique_ptr<StartupViewModel>()> startup;
    std::function<std::unique_ptr<ProcessViewModel>()> process;
    std::function<std::unique_ptr<OverviewModel>()> overview;
    std::function<std::unique_ptr<V5OverviewModel>()> overviewV5;
    std::function<std::unique_ptr<V5ApplicationsProbe>()> applicationsProbe;
    std::function<std::unique_ptr<SettingsViewModel>()> settings;

    // The application's models on this machine. The statistics and overview models are bound to `connection`,
    // the application's one agent client, which outlives the store; `clock` too, and what `settings` points to.
    static OrvanelStoreFactories forApplication(AgentConnection& connection, const Clock& clock,
                                                SettingsViewModel::Setup settings);
};

class OrvanelStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(SecurityLumenoViewModel* securityLumeno READ securityLumenoObject CONSTANT)
    Q_PROPERTY(StorageScanEngine* storage READ storageObject CONSTANT)
    Q_PROPERTY(DevCockpitViewModel* devCockpit READ devCockpitObject CONSTANT)
    Q_PROPERTY(NetworkViewModel* network READ networkObject CONSTANT)
    Q_PROPERTY(StatisticsViewModel* statistics READ statisticsObject CONSTANT)
    Q_PROPERTY(ApplicationsViewModel* applications READ applicationsObject CONSTANT)
    Q_PROPERTY(StartupViewModel* startup READ startupObject CONSTANT)
    Q_PROPERTY(ProcessViewModel* process READ processObject CONSTANT)
    Q_PROPERTY(OverviewModel* overview READ overviewObject CONSTANT)
    Q_PROPERTY(V5OverviewModel* overviewV5 READ overviewV5Object CONSTANT)
    Q_PROPERTY(V5ApplicationsProbe* applicationsProbe READ applicationsProbeObject CONSTANT)
    Q_PROPERTY(SettingsViewModel* settings READ settingsObject CONSTANT)
    Q_PROPERTY(bool didWarmup READ didWarmup NOTIFY didWarmupChanged)

public:
    // Makes the models, in this order: security (with a new SystemCommandRunner), storage (cache key
    // "storage-v1"), developer cockpit, network, statistics, applications, startup, processes, first- and
    // second-generation overviews, applications probe, settings. `clock` gives the warm-up's instant and outlives
    // the store.
    OrvanelStore(OrvanelStoreFactories factories, const Clock& clock, QObject* parent = nullptr);
    ~OrvanelStore() override;

    SecurityLumenoViewModel& securityLumeno() const { return *m_securityLumeno; }
    StorageScanEngine& storage() const { return *m_storage; }
    DevCockpitViewModel& devCockpit() const { return *m_devCockpit; }
    NetworkViewModel& network() const { return *m_network; }
    StatisticsViewModel& statistics() const { return *m_statistics; }
    ApplicationsViewModel& applications() const { return *m_applications; }
    StartupViewModel& startup() const { return *m_startup; }
    ProcessViewModel& process() const { return *m_process; }
    OverviewModel& overview() const { return *m_overview; }
    V5OverviewModel& overviewV5() const { return *m_overviewV5; }
    V5ApplicationsProbe& applicationsProbe() const { return *m_applicationsProbe; }
    SettingsViewModel& settings() const { return *m_settings; }
    bool didWarmup() const { return m_didWarmup; }

    // The first call starts the loads and returns at once; any later call, with any connection, does nothing.
    // `connection`: the application's agent client (the one the models were made with), or null; without one,
    // the statistics and overview loads are left to their pages.
    void startBackgroundWarmup(AgentConnection* connection);

signals:
    void didWarmupChanged();

private:
    SecurityLumenoViewModel* securityLumenoObject() const { return m_securityLumeno.get(); }
    StorageScanEngine* storageObject() const { return m_storage.get(); }
    DevCockpitViewModel* devCockpitObject() const { return m_devCockpit.get(); }
    NetworkViewModel* networkObject() const { return m_network.get(); }
    StatisticsViewModel* statisticsObject() const { return m_statistics.get(); }
    ApplicationsViewModel* applicationsObject() const { return m_applications.get(); }
    StartupViewModel* startupObject() const { return m_startup.get(); }
    ProcessViewModel* processObject() const { return m_process.get(); }
    OverviewModel* overviewObject() const { return m_overview.get(); }
    V5OverviewModel* overviewV5Object() const { return m_overviewV5.get(); }
    V5ApplicationsProbe* applicationsProbeObject() const { return m_applicationsProbe.get(); }
    SettingsViewModel* settingsObject() const { return m_settings.get(); }

    // Runs `work` on the main thread once the current pass has returned; dropped when the store is gone first.
    void startTask(std::function<void()> work);

    const Clock& m_clock;
    // Declared, hence made, in the order above; destroyed in the reverse order. Never replaced.
    const std::unique_ptr<SecurityLumenoViewModel> m_securityLumeno;
    const std::unique_ptr<StorageScanEngine> m_storage;
    const std::unique_ptr<DevCockpitViewModel> m_devCockpit;
    const std::unique_ptr<NetworkViewModel> m_network;
    const std::unique_ptr<StatisticsViewModel> m_statistics;
    const std::unique_ptr<ApplicationsViewModel> m_applications;
    const std::unique_ptr<StartupViewModel> m_startup;
    const std::unique_ptr<ProcessViewModel> m_process;
    const std::unique_ptr<OverviewModel> m_overview;
    const std::unique_ptr<V5OverviewModel> m_overviewV5;
    const std::unique_ptr<V5ApplicationsProbe> m_applicationsProbe;
    const std::unique_ptr<SettingsViewModel> m_settings;
    bool m_didWarmup = false;
};
