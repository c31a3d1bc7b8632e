/*
 * Turns the models handed in through Setup into one host per page, and holds the state the window
 * shows: the selected page, the assistant panel and the dark flag. A page whose model is absent
 * gets no host, so its accessor returns null. Requests from QML, settings and notifications end in
 * a few setters that emit a signal only when the value really changes. The constructor reads the
 * settings first, builds the hosts next and subscribes last; the destructor takes the notification
 * subscriptions back. The sidebar status follows the agent client separately, with its own second
 * tick.
 */
#include "Dashboard.h"

#include "AI/AISurface.h"
#include "Processes/ProcessViewModel.h"

#include "Appearance/DesktopAppearance.h"
#include "AI/AIActionDispatcher.h"
#include "AI/Views/AIChatPage.h"
#include "Dashboard/DashboardRules.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Defaults/Defaults.h"
#include "Shell/V5DashboardRules.h"
#include "MainWindow/MainWindowGeometry.h"
#include "MainWindow/SidebarRules.h"
#include "DevCockpit/DevCockpitAgentSource.h"
#include "Network/SystemLinkProbes.h"
#include "Network/SystemPathMonitor.h"
#include "Notifications/UiNotificationCenter.h"
#include "Processes/ProcessViewModel.h"
#include "Storage/StorageGestures.h"
#include "XPC/AgentConnection.h"

#include <cassert>

namespace {
constexpr QStringView kOpenAIChat = u"com.orvanel.ui.openAIChat";
}  // namespace

void SidebarStatus::follow(AgentConnection* connection, const Clock& clock)
{
    if (!connection) return;
    // Reads the client afresh on each call, so it returns the score of that moment. The cast drops
    // any fraction: an overall of 87.9 shows as 87.
    const auto scoreOf = [connection] {
        const std::optional<HealthScore>& score = connection->score();
        return score ? std::optional<int>(static_cast<int>(score->overall)) : std::nullopt;
    };
    // The first reading is taken at once, so the sidebar doesn't wait for a tick to show what the
    // client already knows.
    setScore(scoreOf());
    setConnected(connection->isConnected());
    m_tick = std::make_unique<SecondTick>(clock);
    // One tick per burst: it stops itself, then reads the score at that moment. With a score of 80
    // arriving at 10.2 s and 83 at 10.7 s, listeners get a single change, to 83, at 11 s.
    connect(m_tick.get(), &SecondTick::ticked, this, [this, scoreOf] {
        m_tick->stop();
        setScore(scoreOf());
    });
    connect(connection, &AgentConnection::scoreChanged, m_tick.get(), &SecondTick::start);
    // Connection changes skip the tick and show immediately.
    connect(connection, &AgentConnection::isConnectedChanged, this,
            [this, connection] { setConnected(connection->isConnected()); });
}

void SidebarStatus::setScore(std::optional<int> score)
{
    // Having no score differs from a score of 0, although scoreOrZero gives 0 for both. Moving
    // between them therefore still emits, which hasScore depends on.
    if (score == m_score) return;
    m_score = score;
    emit scoreChanged();
}

void SidebarStatus::setConnected(bool isConnected)
{
    if (isConnected == m_isConnected) return;
    m_isConnected = isConnected;
    emit isConnectedChanged();
}

// The engine is moved out of m_setup, so m_setup.engine is empty from here on and m_engine is the
// one to use. This relies on m_setup being declared before m_engine, because members are
// initialized in declaration order.
Dashboard::Dashboard(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)),
      m_engine(m_setup.engine ? std::move(m_setup.engine) : std::make_unique<InertAIEngine>()),
      m_sidebar(std::make_unique<SidebarStatus>())
{
    // Both are dereferenced below without another check, and the destructor uses the notification
    // center again, so it must outlive this object.
    assert(m_setup.defaults && m_setup.notifications);
    m_selection = DashboardRules::initialModule(*m_setup.defaults);
    m_showAIChat = DashboardRules::chatOpenAtStart(*m_setup.defaults);
    m_sidebar->follow(m_setup.connection, *m_setup.clock);
    // Hosts that take &m_surfaces keep a pointer into this object. The registry is declared before
    // them, so it is destroyed after them; keep that order.
    if (m_setup.startup)
        m_startupHost = std::make_unique<StartupLumenoHost>(StartupLumenoHost::Setup{
            .model = m_setup.startup,
            .defaults = m_setup.defaults,
            .clock = m_setup.clock,
            .surfaces = &m_surfaces,
            .notifications = m_setup.notifications,
        });
    if (m_setup.connection)
        m_overviewHost = std::make_unique<OverviewLumenoHost>(OverviewLumenoHost::Setup{
            .connection = m_setup.connection,
            .defaults = m_setup.defaults,
            .surfaces = &m_surfaces,
            .surface = [this]() -> AISurface* {
                // Made on the first request, then reused. Without a factory the result is null,
                // and a factory that returned null is asked again next time.
                if (!m_overviewSurface && m_setup.makeOverviewSurface)
                    m_overviewSurface = m_setup.makeOverviewSurface();
                return m_overviewSurface.get();
            },
            .startProcessPolling =
                [process = m_setup.process] {
                    if (process) process->startPolling();
                },
            .processes = OverviewLumenoHost::processesOf(m_setup.process),
            .notifications = m_setup.notifications,
            .clock = m_setup.clock,
        });
    // Needs both models, since the host is given the startup model as well as the audit one.
    if (m_setup.security && m_setup.startup)
        m_securityHost = std::make_unique<SecurityLumenoHost>(SecurityLumenoHost::Setup{
            .model = m_setup.security,
            .startup = m_setup.startup,
            .defaults = m_setup.defaults,
            .clock = m_setup.clock,
            .surfaces = &m_surfaces,
            .notifications = m_setup.notifications,
            .openAddress = m_setup.openSettings,
            .canOpenAddress = m_setup.canOpenSettings,
            .openers = {.reveal = m_setup.reveal, .chooser = m_setup.chooser, .home = m_setup.home},
        });
    if (m_setup.process && m_setup.processSources.newProbes)
        m_processHost = std::make_unique<ProcessLumenoHost>(ProcessLumenoHost::forWindow(
            m_setup.process, m_setup.defaults, m_setup.clock, &m_surfaces, m_setup.processSources, m_setup.reveal));
    // Only the model decides whether this host exists. The connection is passed on as it is and
    // may be null, as for the network, storage and applications hosts.
    if (m_setup.statistics)
        m_statisticsHost = std::make_unique<StatsLumenoHost>(StatsLumenoHost::Setup{
            .model = m_setup.statistics,
            .defaults = m_setup.defaults,
            .connection = m_setup.connection,
            .clock = m_setup.clock,
            .notifications = m_setup.notifications,
        });
    if (m_setup.network)
        m_networkHost = std::make_unique<NetworkHost>(NetworkHost::Setup{
            .model = m_setup.network,
            .defaults = m_setup.defaults,
            .connection = m_setup.connection,
            .clock = m_setup.clock,
            .makePathMonitor =
                [] { return std::unique_ptr<NetworkPathMonitor>(std::make_unique<SystemPathMonitor>()); },
            .linkProbes = std::make_shared<const SystemLinkProbes>(),
            .modelRuntime = m_setup.modelRuntime,
        });
    if (m_setup.storage)
        m_storageHost = std::make_unique<StorageHost>(StorageHost::Setup{
            .engine = m_setup.storage,
            .gestures = m_setup.storageGestures,
            .defaults = m_setup.defaults,
            .connection = m_setup.connection,
            .clock = m_setup.clock,
            .reveal = m_setup.reveal,
        });
    if (m_setup.applications)
        m_applicationsHost = std::make_unique<ApplicationsLumenoHost>(ApplicationsLumenoHost::Setup{
            .model = m_setup.applications,
            .defaults = m_setup.defaults,
            .connection = m_setup.connection,
            .clock = m_setup.clock,
            .surfaces = &m_surfaces,
            .notifications = m_setup.notifications,
            .sources = ApplicationsLumenoSources::forUser(),
        });
    if (m_setup.devCockpit) {
        // Made before the host, which only borrows it, and declared before it so that it is
        // destroyed later. Without an agent client the host receives a null source.
        if (m_setup.connection) m_devCockpitSource = std::make_unique<DevCockpitAgentSource>(*m_setup.connection);
        m_devCockpitHost = std::make_unique<DevCockpitHost>(DevCockpitHost::Setup{
            .model = m_setup.devCockpit,
            .source = m_devCockpitSource.get(),
            .clock = m_setup.clock,
            .openSettings = m_setup.openSettings,
            .canOpenSettings = m_setup.canOpenSettings,
            .reveal = m_setup.reveal,
            .defaults = m_setup.defaults,
            .dockerStarter = std::make_shared<SystemDockerStarter>(SystemDockerStarter::Setup::forThisSession()),
        });
    }

    // Computes the starting value before the subscriptions below keep it current.
    updateIsDark();
    if (m_setup.appearance)
        connect(m_setup.appearance, &DesktopAppearance::isDarkChanged, this, &Dashboard::updateIsDark);
    connect(m_setup.defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(V5DashboardRules::kThemeKey)) updateIsDark();
    });

    UiNotificationCenter& center = *m_setup.notifications;
    m_observers.push_back(center.addObserver(kOpenAIChat, this, [this](const QVariant&) { setShowAIChat(true); }));
    // A page or a card asking for another page ("nav.processes").
    m_observers.push_back(center.addObserver(orvanelOuvrirDestination, this, [this](const QVariant& object) {
        // Only a variant that holds exactly a QString counts; one merely convertible to text, such
        // as a number, is ignored.
        if (object.metaType() == QMetaType::fromType<QString>()) setSelection(object.toString());
    }));
    for (const QStringView name : {V5DashboardNotifications::aiQuery, V5DashboardNotifications::aiQueryFromWidget})
        m_observers.push_back(
            center.addObserver(name, this, [this](const QVariant& object) { receiveQuestion(object); }));
}

Dashboard::~Dashboard()
{
    // Runs while the members still exist, so no notification can reach a callback whose object is
    // partly destroyed.
    for (const std::uint64_t id : m_observers) m_setup.notifications->removeObserver(id);
}

void Dashboard::select(OrvanelModule module)
{
    if (module == m_selection) return;
    // Stored before the signal, because pageName and pageTitle are computed from it when listeners
    // read them again.
    m_selection = module;
    emit selectionChanged();
}

void Dashboard::setSelection(const QString& rawValue)
{
    if (const std::optional<OrvanelModule> module = OrvanelModules::fromRawValue(rawValue)) select(*module);
}

QString Dashboard::pageName() const { return DashboardRules::pageName(m_selection); }

QString Dashboard::pageTitle() const { return SidebarRules::title(m_selection); }

void Dashboard::setShowAIChat(bool show)
{
    if (show == m_showAIChat) return;
    m_showAIChat = show;
    emit showAIChatChanged();
}

QString Dashboard::mascotName() const
{
    return DashboardRules::mascotResource(*m_setup.defaults, m_setup.appearance && m_setup.appearance->isDark());
}

int Dashboard::minimumWidth() const { return MainWindowGeometry::minimumContentSize.width(); }

int Dashboard::minimumHeight() const { return MainWindowGeometry::minimumContentSize.height(); }

void Dashboard::start()
{
    // Counts requests, including those the engine ignores.
    ++m_setupRuns;
    m_engine->setup(m_setup.connection);
}

void Dashboard::attachChatPage(QObject* page)
{
    auto* chat = qobject_cast<AIChatPage*>(page);
    // A null object or one of another type ends here and nothing is attached.
    if (!chat) return;
    // A local copy lets the callbacks below capture the model's pointer instead of this object.
    // The model must live as long as the page may call them.
    ProcessViewModel* process = m_setup.process;
    chat->attach({
        .registry = &m_surfaces,
        .select = [this](OrvanelModule module) { select(module); },
        .connection = m_setup.connection,
        .runningApps =
            [process] {
                // Evaluated on each call, so the assistant sees the groups displayed at that time;
                // without a model the list is empty.
                return process ? V5DashboardRules::runningApps(process->displayedGroups()) : std::vector<RunningApp>{};
            },
        .clock = m_setup.clock,
        .home = m_setup.home,
        .dictation = m_setup.dictation,
        .commands = m_setup.commandParser,
        .forensic = m_setup.forensicParser,
        .answers = m_setup.answers,
        .displayedGroups = [process] { return process ? process->displayedGroups() : std::vector<ProcessGroup>{}; },
        .defaults = m_setup.defaults,
        .reveal = m_setup.reveal,
        .terminate =
            m_setup.terminate
                ? m_setup.terminate
                : [](std::vector<ProcessIdentity> processes) { AIActionDispatcher::terminate(std::move(processes)); },
        .clean =
            [gestures = m_setup.storageGestures](StorageCategoryKind kind,
                                                 std::function<void(std::optional<QString>)> done) {
                if (!gestures) return;
                // Translates the outcome for the chat page: a text is the failure message, and any
                // other alternative is reported as no failure.
                gestures->clean(kind, [done = std::move(done)](StorageCleanOutcome outcome) {
                    if (const QString* failure = std::get_if<QString>(&outcome))
                        done(*failure);
                    else
                        done(std::nullopt);
                });
            },
    });
}

void Dashboard::receiveQuestion(const QVariant& object)
{
    // The question is stored before the panel opens, so whoever reacts to showAIChatChanged finds
    // it waiting. An unreadable object leaves the engine's pending question untouched and only
    // opens the panel.
    if (const auto question = V5DashboardNotifications::readQuestion(object))
        m_engine->setPendingAIQuery(question->prompt);
    setShowAIChat(true);
}

void Dashboard::updateIsDark()
{
    const bool desktopIsDark = m_setup.appearance && m_setup.appearance->isDark();
    const bool isDark = V5DashboardRules::isDark(*m_setup.defaults, desktopIsDark);
    // A desktop or theme change that leaves the combined answer the same emits nothing, which
    // spares a needless redraw.
    if (isDark == m_isDark) return;
    m_isDark = isDark;
    emit isDarkChanged();
}

#include "moc_Dashboard.cpp"
