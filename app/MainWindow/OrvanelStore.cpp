#include "OrvanelStore.h"

#include "Caching/DiskCache.h"
#include "Clock.h"
#include "DevCockpit/DevCockpitLocalScans.h"
#include "OrvanelLog.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>

OrvanelStoreFactories OrvanelStoreFactories::forApplication(AgentConnection& connection, const Clock& clock,
                                                            SettingsViewModel::Setup settings)
{
    return OrvanelStoreFactories{
        .securityLumeno =
            [](std::shared_ptr<const SecurityCommandRunning> runner) {
                return std::make_unique<SecurityLumenoViewModel>(std::move(runner));
            },
        .storage =
            [](const std::string& cacheKey) {
                return std::make_unique<StorageScanEngine>(cacheKey, StorageEngineSetup::forUser());
            },
        // Reads the last cockpit entry at once and starts nothing: the page loads when it is first shown.
        .devCockpit =
            [] {
                return std::make_unique<DevCockpitViewModel>(
                    DevCockpitViewModel::Setup{.cache = DiskCache::shared(),
                                               .scans = std::make_shared<DevCockpitLocalScans>(),
                                               .locale = QLocale()});
            },
        .network =
            [&clock] {
                NetworkViewModel::Setup setup = NetworkViewModel::Setup::forApplication();
                setup.clock = &clock;
                return std::make_unique<NetworkViewModel>(std::move(setup));
            },
        .statistics = [&connection, &clock] { return std::make_unique<StatisticsViewModel>(connection, clock); },
        .applications =
            [&clock] {
                ApplicationsViewModel::Setup setup = ApplicationsViewModel::Setup::forUser();
                setup.clock = &clock;
                return std::make_unique<ApplicationsViewModel>(std::move(setup));
            },
        .startup = [] { return std::make_unique<StartupViewModel>(); },
        .process = [] { return std::make_unique<ProcessViewModel>(); },
        .overview = [] { return std::make_unique<OverviewModel>(); },
        .overviewV5 = [&connection, &clock] { return std::make_unique<V5OverviewModel>(&connection, clock); },
        .applicationsProbe =
            [&clock] { return std::make_unique<V5ApplicationsProbe>(V5ApplicationsProbe::Setup::forUser(clock)); },
        .settings = [settings] { return std::make_unique<SettingsViewModel>(settings); },
    };
}

OrvanelStore::OrvanelStore(OrvanelStoreFactories factories, const Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock),
      m_securityLumeno(factories.securityLumeno(std::make_shared<const SystemCommandRunner>())),
      m_storage(factories.storage(std::string(DiskCache::Key::storage))), m_devCockpit(factories.devCockpit()),
      m_network(factories.network()), m_statistics(factories.statistics()), m_applications(factories.applications()),
      m_startup(factories.startup()), m_process(factories.process()), m_overview(factories.overview()),
      m_overviewV5(factories.overviewV5()), m_applicationsProbe(factories.applicationsProbe()),
      m_settings(factories.settings())
{}

OrvanelStore::~OrvanelStore() = default;

void OrvanelStore::startTask(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void OrvanelStore::startBackgroundWarmup(AgentConnection* connection)
{
    if (m_didWarmup) return;
    // Off unless debug lines of "com.orvanel.app.store" are switched on: one line per run of the warm-up.
    static const Logger log = OrvanelLog::app("store");
    log.debug("préchauffage en arrière-plan");

    m_securityLumeno->loadIfNeeded();

    m_startup->loadIfNeeded();

    // The tasks run on this store's thread after this pass; the models they reach live as long as the store.
    StorageScanEngine* const storage = m_storage.get();
    // The quick categories only: the disk families are measured when the storage page asks for them, so the
    // warm-up adds no family probe here.
    startTask([storage] { storage->scanFastCategories(); });

    m_applications->loadIfNeeded(connection);

    if (connection) {
        if (!m_statistics->hasHistory()) m_statistics->load();
        m_statistics->loadTopProcesses(m_statistics->selectedDays());
        m_statistics->loadDomains();

        // Both loads measure their intervals from one instant, taken when the task runs.
        const QPointer<V5OverviewModel> overview(m_overviewV5.get());
        startTask([overview, clock = &m_clock] {
            if (!overview) return;
            const V5OverviewModel::LoadInstant now = V5OverviewModel::LoadInstant::of(*clock);
            overview->loadHistoryIfNeeded(now, [overview, now] {
                if (overview) overview->loadEpisodeIfNeeded(now);
            });
        });
    }

    startTask([storage] { storage->silentRefreshIfStale(); });

    m_didWarmup = true;
    emit didWarmupChanged();
}
