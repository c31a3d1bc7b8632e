/*
 * Assembles the window's state and keeps it in step with the shell's destination, the settings and
 * the desktop's appearance. The constructor builds the shell, engine, assistant commands and page
 * hosts, then subscribes to the changes it follows; start() later wires the engine and launches
 * its setup. A destination change updates the banner, the assistant's active surface and the page
 * name. Questions from notifications go to the commands first and fall back to the panel's draft.
 * The objects behind the setup's raw pointers are borrowed and must outlive the dashboard.
 */
#include "V5Dashboard.h"

#include "Processes/ProcessViewModel.h"

#include "Storage/Views/V5StorageContent.h"

#include "Appearance/DesktopAppearance.h"
#include "Defaults/Defaults.h"
#include "Design/V5/Components/V5AmorceModel.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/State/V5SidebarRules.h"
#include "Shell/V5WindowModels.h"
#include "Notifications/UiNotificationCenter.h"

namespace {
// Opens pages and leaves every other action to no one.
class PageOnlySurface final : public AISurface {
public:
    std::vector<CitedMetric> aiContextSummary() const override { return {}; }
};
}  // namespace

// Members initialise in the order the class declares them, so m_setup is filled before the shell
// and engine read it; moving those declarations would break this. The engine is moved out of the
// setup, which leaves m_setup.engine null: later code must use m_engine.
V5Dashboard::V5Dashboard(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)),
      m_shell(
          std::make_unique<V5ShellState>(V5DashboardRules::initialDestination(*m_setup.defaults), *m_setup.defaults)),
      m_engine(m_setup.engine ? std::move(m_setup.engine) : std::make_unique<InertAIEngine>())
{
    assert(m_setup.defaults && m_setup.models && m_setup.notifications);
    // The commands hold on to the shell, engine and registry built before them. Being declared
    // after those three, m_commands is also destroyed before them.
    m_commands = std::make_unique<V5AssistantCommands>(*m_shell, *m_engine, m_surfaces, *m_setup.models,
                                                       *m_setup.defaults, *m_setup.clock,
                                                       V5AssistantCommands::Services{.commands = m_setup.commandParser,
                                                                                     .forensic = m_setup.forensicParser,
                                                                                     .answers = m_setup.answers,
                                                                                     .connection = m_setup.connection,
                                                                                     .reveal = m_setup.reveal,
                                                                                     .terminate = m_setup.terminate});
    m_amorce = std::make_unique<V5AmorceModel>(*m_setup.defaults);
    // Each host below is built only when the setup brings what it reads; otherwise its getter
    // returns null, and QML has to cope with that.
    if (m_setup.startup)
        m_startupHost = std::make_unique<StartupLumenoHost>(StartupLumenoHost::Setup{
            .model = m_setup.startup,
            .defaults = m_setup.defaults,
            .clock = m_setup.clock,
            .surfaces = &m_surfaces,
            .notifications = m_setup.notifications,
        });
    // The surface is passed as a function because m_overviewSurface is still empty here:
    // activateAISurface() makes it later. A call before then gets null.
    if (m_setup.connection)
        m_overviewHost = std::make_unique<OverviewLumenoHost>(OverviewLumenoHost::Setup{
            .connection = m_setup.connection,
            .defaults = m_setup.defaults,
            .surfaces = &m_surfaces,
            .surface = [this]() -> AISurface* { return m_overviewSurface.get(); },
            .startProcessPolling =
                [process = m_setup.process] {
                    if (process) process->startPolling();
                },
            .processes = OverviewLumenoHost::processesOf(m_setup.process),
            .notifications = m_setup.notifications,
            .clock = m_setup.clock,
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
    // Having a process page setup is not enough: without newProbes no host is made, and
    // processHost() stays null even though processes() is not.
    if (m_setup.processes && m_setup.processes->setup().lightenSources.newProbes) {
        const V5ProcessPage::Setup& processes = m_setup.processes->setup();
        m_processHost = std::make_unique<ProcessLumenoHost>(ProcessLumenoHost::forWindow(
            processes.model, m_setup.defaults, m_setup.clock, &m_surfaces, processes.lightenSources, m_setup.reveal));
    }
    if (m_setup.security) {
        // Model, settings and clock come from the security page's own setup, so both generations
        // of the page read the same objects; only the registry and the notification centre are the
        // dashboard's.
        const V5SecurityModels::Setup& security = m_setup.security->setup();
        m_securityHost = std::make_unique<SecurityLumenoHost>(SecurityLumenoHost::Setup{
            .model = security.model,
            .startup = security.startup,
            .defaults = security.defaults,
            .clock = security.clock,
            .surfaces = &m_surfaces,
            .notifications = m_setup.notifications,
            .openAddress = security.openAddress,
            .canOpenAddress = security.canOpenAddress,
            .killable = security.killable,
            .openers = security.openers,
        });
    }
    if (m_setup.statistics)
        m_statisticsHost = std::make_unique<StatsLumenoHost>(StatsLumenoHost::Setup{
            .model = m_setup.statistics,
            .defaults = m_setup.defaults,
            .connection = m_setup.connection,
            .clock = m_setup.clock,
            .notifications = m_setup.notifications,
        });
    if (m_setup.applications)
        m_applicationsHost = std::make_unique<ApplicationsLumenoHost>(ApplicationsLumenoHost::Setup{
            .model = &m_setup.applications->model(),
            .defaults = m_setup.defaults,
            .connection = m_setup.connection,
            .clock = m_setup.clock,
            .surfaces = &m_surfaces,
            .notifications = m_setup.notifications,
            .sources = ApplicationsLumenoSources::forUser(),
        });
    // The first page is set by hand because the shell already stands on its destination before the
    // connection below exists, so no signal will announce it.
    m_amorce->setDomaine(V5Destinations::toString(m_shell->destination()));
    m_pageName = V5DashboardRules::contenu(m_shell->destination(), *m_setup.defaults);
    connect(m_shell.get(), &V5ShellState::destinationChanged, this, &V5Dashboard::destinationChanged);

    updateIsDark();
    if (m_setup.appearance)
        connect(m_setup.appearance, &DesktopAppearance::isDarkChanged, this, &V5Dashboard::updateIsDark);
    // Other keys are ignored here: flipping a page's switch does not replace the page on screen,
    // it counts from the next destination change.
    connect(m_setup.defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(V5DashboardRules::kThemeKey)) updateIsDark();
    });

    UiNotificationCenter& center = *m_setup.notifications;
    m_observers.push_back(center.addObserver(V5DashboardNotifications::openAIChat, this,
                                             [this](const QVariant&) { m_shell->openAssistant(); }));
    // Both names carry a question and share one handler, unlike the chat notification above, whose
    // payload is ignored.
    for (const QStringView name : {V5DashboardNotifications::aiQuery, V5DashboardNotifications::aiQueryFromWidget})
        m_observers.push_back(
            center.addObserver(name, this, [this](const QVariant& object) { receiveQuestion(object); }));
    // The payload must be exactly a QString holding a module's raw value. Another type, an unknown
    // value or a module without a destination leaves the shell where it is.
    m_observers.push_back(center.addObserver(orvanelOuvrirDestination, this, [this](const QVariant& object) {
        if (object.metaType() != QMetaType::fromType<QString>()) return;
        const std::optional<OrvanelModule> module = OrvanelModules::fromRawValue(object.toString());
        if (!module) return;
        if (const std::optional<V5Destination> destination = V5Destinations::fromModule(*module))
            m_shell->goTo(*destination);
    }));
}

V5Dashboard::~V5Dashboard()
{
    // The callbacks capture this, so they are withdrawn before any member goes away.
    for (const std::uint64_t id : m_observers) m_setup.notifications->removeObserver(id);
    // Members die in reverse order of declaration, so the overview surface goes before the
    // registry; clearing both pointers keeps the registry from naming a destroyed surface
    // meanwhile.
    m_surfaces.active = nullptr;
    m_surfaces.overview = nullptr;
}

QString V5Dashboard::pageTitle() const { return V5SidebarRules::title(m_shell->destination()); }

void V5Dashboard::start()
{
    if (m_isStarted) return;
    m_isStarted = true;
    // Registry, action handler and program list are all handed over before setup() runs, so the
    // engine has them from its first step.
    m_engine->setSurfaceRegistry(&m_surfaces);
    // The engine keeps this handler and outlives m_commands during destruction. The QPointer turns
    // null at that moment, and a late action is dropped instead of reaching a dead object.
    m_engine->setOnResolvedAction([commands = QPointer<V5AssistantCommands>(m_commands.get())](const AIAction& action) {
        if (commands) commands->onResolvedAction(action);
    });
    // The groups are read at each call, so the engine gets the programs displayed then, not those
    // present at start.
    m_engine->setRunningAppsProvider(
        [models = m_setup.models] { return V5DashboardRules::runningApps(models->displayedGroups()); });
    m_engine->setup(m_setup.connection);
    activateAISurface(m_shell->destination());
}

void V5Dashboard::activateAISurface(V5Destination destination)
{
    // The surface is kept for later visits. Should the factory return null, the next call asks it
    // again.
    if (!m_overviewSurface) {
        m_overviewSurface =
            m_setup.makeOverviewSurface ? m_setup.makeOverviewSurface() : std::make_unique<PageOnlySurface>();
        m_surfaces.overview = m_overviewSurface.get();
    }
    const V5ActiveSurface which = V5DashboardRules::activeSurface(destination);
    // The overview's surface belongs to the dashboard, the others to the window models, which are
    // also asked when the choice is none, as on storage.
    m_surfaces.active = which == V5ActiveSurface::overview ? m_overviewSurface.get() : m_setup.models->surface(which);
}

// A payload that holds no readable question only opens the panel. Otherwise the prompt is
// submitted first, and the draft is written only on refusal, so a question already taken does not
// also sit in the field.
void V5Dashboard::receiveQuestion(const QVariant& object)
{
    // A question nobody can take yet waits in the panel's field rather than vanish: as the user reads it.
    if (const auto question = V5DashboardNotifications::readQuestion(object);
        question && !m_commands->submit(question->prompt))
        m_shell->setAssistantDraft(question->shown, question->prompt);
    m_shell->openAssistant();
}

void V5Dashboard::destinationChanged()
{
    const V5Destination destination = m_shell->destination();
    m_amorce->setDomaine(V5Destinations::toString(destination));
    // Before start() the surfaces are left alone; start() then activates whichever destination is
    // current.
    if (m_isStarted) activateAISurface(destination);
    const QString page = V5DashboardRules::contenu(destination, *m_setup.defaults);
    // The choice is made afresh for every page shown, so a switch changed meanwhile takes effect now.
    m_pageName = page;
    // Also tells QML to read pageTitle again, which has no signal of its own.
    emit pageNameChanged();
}

void V5Dashboard::updateIsDark()
{
    const bool desktopIsDark = m_setup.appearance && m_setup.appearance->isDark();
    const bool isDark = V5DashboardRules::isDark(*m_setup.defaults, desktopIsDark);
    // With the theme fixed at 2, a desktop going from light to dark gives true both times, so
    // nothing is emitted.
    if (isDark == m_isDark) return;
    m_isDark = isDark;
    emit isDarkChanged();
}

void V5Dashboard::reveal(const QString& path) const
{
    if (m_setup.reveal) m_setup.reveal(path);
}

void V5Dashboard::attachStoragePage(QObject* page) const
{
    // The cast gives null for a null object or any other page type, so QML may pass whatever page
    // it has loaded.
    auto* content = qobject_cast<V5StorageContent*>(page);
    if (!content) return;
    content->setGestures(m_setup.storageGestures);
    content->setReveal(m_setup.reveal);
    content->setNotifications(m_setup.notifications);
    content->setClock(*m_setup.clock);
    content->setAIEngine(m_engine.get());
}

#include "moc_V5Dashboard.cpp"
