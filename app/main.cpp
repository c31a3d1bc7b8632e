// The application's entry: fonts, the QML module, the update service (ready before any window, checking only when
// asked), the launch steps that do not need the window (debugging keys, theme, the agent's start at login), the
// main window, and the one agent client, alert notifier and store, created once for the life of the process. The
// agent connects and the store warms up only once the main content is on screen.

#include "AI/AIActionDispatcher.h"
#include "Account/Views/AccountContentLooks.h"
#include "OrvanelBuild.h"
#include "Paths/ProductPaths.h"
#include "Settings/Views/SettingsContentLooks.h"
#include "Account/Views/V5CompteLooks.h"
#include "System/V5Profile.h"
#include "Bundles/DesktopApplications.h"
#include "Desktop/ApplicationLauncher.h"
#include "AI/AICommandResolver.h"
#include "AI/CommandParser.h"
#include "AI/ForensicWindowParser.h"
#include "Overview/OverviewAISurface.h"
#include "Alerts/AlertNotifier.h"
#include "Appearance/DesktopAppearance.h"
#include "Clock.h"
#include "AI/LocalAIEngine.h"
#include "Dashboard/Dashboard.h"
#include "Defaults/Defaults.h"
#include "Design/PlatformIconProvider.h"
#include "Commands/ProcessCommandRunner.h"
#include "Install/V5Emplacement.h"
#include "Install/Views/V5EmplacementGardeModel.h"
#include "Install/V5Installation.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "Shell/V5Dashboard.h"
#include "Design/V5/State/V5FeatureFlag.h"
#include "Design/V5/State/V5SidebarRules.h"
#include "Shell/V5WindowModels.h"
#include "Design/V5/V5MotionValues.h"
#include "Design/V5/Components/V5ShadowRaster.h"
#include "Audio/AudioDevices.h"
#include "Desktop/ApplicationLauncher.h"
#include "Desktop/FileReveal.h"
#include "Desktop/RunningApplications.h"
#include "Desktop/X11WindowSnapping.h"
#include "HUD/Devices/V5SourceAppareils.h"
#include "HUD/Drop/V5ExecuteurDeDepot.h"
#include "HUD/Drop/Views/V5DialoguesDeDepot.h"
#include "HUD/Snapping/V5SourceAccrochage.h"
#include "Media/MprisClient.h"
#include "V5MediaScript.h"
#include "Desktop/LoginServices.h"
#include "Desktop/SettingsPanes.h"
#include "Dialogs/PortalFileChooser.h"
#include "Dialogs/QtFileDialogChooser.h"
#include "Dialogs/QtFrenchGaps.h"
#include "Fonts/OrvanelFonts.h"
#include "Calendar/IcalCalendarStore.h"
#include "HUD/Shelf/V5Etagere.h"
#include "HUD/Panel/V5FabriqueDeLEncocheDuSysteme.h"
#include "HUD/Agenda/V5SourceAgenda.h"
#include "HUD/Media/V5VolumeSysteme.h"
#include "HUD/ScreenTime/V5CollecteurDEcran.h"
#include "Session/SessionPresence.h"
#include "HUD/Panel/Views/Notch/V5HudNSPanel.h"
#include "HUD/Panel/V5HudPanelController.h"
#include "Trace/V5Trace.h"
#include "HUD/Owl/V5AtelierDeTexte.h"
#include "HUD/Owl/V5FenetreDeTexte.h"
#include "HUD/Timers/V5ConcentrationFenetre.h"
#include "HUD/Timers/V5MinuteurFenetre.h"
#include "HUD/Timers/V5Sonnerie.h"
#include "Screens/QuickFloatingPanels.h"
#include "HUD/Panel/V5CoquilleFenetre.h"
#include "MainWindow/AppDelegate.h"
#include "MainWindow/LaunchPreferences.h"
#include "MainWindow/LaunchSequence.h"
#include "MainWindow/MainWindowGeometry.h"
#include "MainWindow/OrvanelStore.h"
#include "MainWindow/PacedAnimationDriver.h"
#include "MainWindow/StoreSidebarCounts.h"
#include "MainWindow/WindowAppearance.h"
#include "MenuBar/FloatingWidgetController.h"
#include "MenuBar/GlobalHotKey.h"
#include "Screens/DesktopScreens.h"
#include "MainWindow/WindowContentModel.h"
#include "System/WindowReveal.h"
#include "Onboarding/V5OnboardingWindowModel.h"
#include "MenuBar/MenuBarManager.h"
#include "Overview/V5VerdictPartage.h"
#include "Screens/DialogAbove.h"
#include "MenuBar/SpotlightBarController.h"
#include "MenuBar/Views/V5FenetreDuPopover.h"
#include "StatusArea/SystemTrayStatusArea.h"
#include "Notifications/FreedesktopNotificationCenter.h"
#include "Notifications/NotificationBusWatch.h"
#include "Notifications/UiNotificationCenter.h"
#include "Packages/PackageIndex.h"
#include "Storage/StorageGestures.h"
#include "System/GraphicsRenderer.h"
#include "System/HeapRelease.h"
#include "System/HostFacts.h"
#include "System/WallClockWatch.h"
#include "Updates/UpdateSheetDriver.h"
#include "Updates/UpdaterService.h"
#include "XPC/AgentConnection.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QPointer>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <clocale>
#include <cstdio>
#include <filesystem>

Q_IMPORT_QML_PLUGIN(OrvanelPlugin)

namespace {
// This session's applications folders, in the order its menus read them.
std::vector<std::filesystem::path> applicationFolders()
{
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::path& data : DesktopApplicationPlaces::ofThisSession().dataFolders)
        folders.push_back(data / "applications");
    return folders;
}
}  // namespace

int main(int argc, char** argv)
{
    // Started by a self-install: wait for the requester to end, start the installed program, and stop there.
    if (const std::optional<int> status = V5Relance::siDemandee(argc, argv)) return *status;
    // A QApplication: the tray items are Widgets classes.
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own texts (its file dialog, where no portal answers) in French, where the translations are installed.
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtFrench);
    // The kinds its file list gives folders, which that catalogue lacks.
    QtFrenchGaps qtFrenchGaps;
    application.installTranslator(&qtFrenchGaps);
    // The window's class (WM_CLASS "Orvanel") and, under Wayland, its application id name the installed desktop
    // entry's window, so that the desktop shows the entry's name and icon for it.
    QGuiApplication::setApplicationName(QStringLiteral("Orvanel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.orvanel.app"));
    OrvanelFonts::install();
    // Qt keeps its compiled views in the product's cache folder ("qmlcache"): both private before it writes there.
    (void)ProductPaths::ensurePrivateFolder(ProductPaths::cacheFolder() / "qmlcache");
    (void)ProductPaths::ensurePrivateFolder(ProductPaths::cacheFolder());

    // Over a rasterizer that draws on the processor, Qt Quick's own software renderer repaints only what changed
    // instead of the whole window, a tenth of the processor time at rest, without the rasterizer's memory. A
    // renderer chosen in the environment stays.
    // Without a graphics device nothing is asked of OpenGL, which would load the rasterizer and its threads.
    // There each animation step is a repaint of its region on the processor: animations step 30 times a second.
    std::unique_ptr<PacedAnimationDriver> pacedAnimations;
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) {
        const auto onProcessor = [] {
            if (!GraphicsRenderer::hasGraphicsDevice()) return true;
            const std::optional<QString> renderer = GraphicsRenderer::openGlRendererName();
            return renderer && GraphicsRenderer::drawsOnProcessor(*renderer);
        };
        if (onProcessor()) {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            pacedAnimations = std::make_unique<PacedAnimationDriver>(std::chrono::milliseconds(33), systemClock());
        }
    }
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QString::fromLatin1(PlatformIconProvider::kName), new PlatformIconProvider);
    Defaults defaults;
    UpdateSheetDriver updateSheet;
    UpdaterService updater(UpdaterSettings::fromDefaults(defaults), updateSheet);
    FreedesktopNotificationCenter notificationCenter;
    // The notifications other programs send, watched on the session bus from the start, for the notch's module.
    NotificationBusWatch notificationWatch;
    notificationWatch.start();
    AlertNotifier alertNotifier(notificationCenter, defaults);
    AgentConnection agent(defaults, systemClock(), AgentConnection::Options{});
    DesktopAppearance desktopAppearance;
    WindowAppearance windowAppearance(defaults, &desktopAppearance);

    // The agent program sits beside this one. It starts at login as a user unit where a user manager answers (the
    // unit an install ships for it, else one in the user's folder), otherwise through an autostart entry, started at
    // once as well.
    ProcessCommandRunner commandRunner;
    const std::filesystem::path ownFolder = QCoreApplication::applicationDirPath().toStdString();
    std::unique_ptr<LoginService> agentService;
    if (SystemdUserService::userManagerAnswers(commandRunner))
        agentService = std::make_unique<SystemdUserService>(
            commandRunner, QStringLiteral("orvanel-agent"), ownFolder / "OrvanelAgent",
            SystemdUserService::userUnitFolder(), SystemdUserService::managerSearchPath());
    else
        agentService =
            std::make_unique<AutostartLoginService>(QStringLiteral("OrvanelAgent"), ownFolder / "OrvanelAgent",
                                                    AutostartEntries(), AutostartLoginService::startDetached);
    AutostartLoginService loginItem(QStringLiteral("Orvanel"), QCoreApplication::applicationFilePath().toStdString(),
                                    AutostartEntries());
    // The page models, made once for the life of the process; the window content reads them from the store.
    OrvanelStore store(OrvanelStoreFactories::forApplication(
                           agent, systemClock(), SettingsViewModel::Setup::forApplication(defaults, &loginItem)),
                       systemClock());
    // The window's verdict on the machine, which every surface around it shows: the notch, the tray item, its
    // popover and the floating widget.
    V5VerdictPartage verdict(agent, store.overviewV5(), systemClock());
    // The notch panel, made once for the life of the process; its trace follows the settings from now on.
    V5Trace::suivre(defaults);
    V5FabriqueDeLEncocheDuSysteme notchSources(
        [&defaults]() -> std::unique_ptr<V5FabriqueDeLEncoche::Fenetre> { return V5HudNSPanel::fabriquer(defaults); });
    // What the panel watches while it shows: the shelf, the volume, the agenda, the players and, where the front
    // application can be followed, the screen time (the collector starts only when the panel first shows).
    V5Etagere notchShelf(defaults, systemClock());
    V5VeilleDuVolume notchVolume;
    std::unique_ptr<LinuxSessionPresence> notchSession;
    std::unique_ptr<V5CollecteurDEcran> notchScreenTime;
    if (ActiveApplicationWatch* front = notchSources.premierPlan()) {
        notchSession = std::make_unique<LinuxSessionPresence>();
        notchScreenTime = std::make_unique<V5CollecteurDEcran>(*front, *notchSession);
    }
    V5SourceAgenda notchAgenda(std::make_shared<IcalCalendarStore>(), systemClock(),
                               [](const QString& line) { V5HudPanelController::trace(line.toStdString()); });
    V5HudPanelController notch(defaults, systemClock(), notchSources);
    notch.setVerdict(&verdict);
    notch.setSurPauseDesYeux(
        [&notificationCenter](int secondes) { AlertNotifier::annoncerLaPauseDesYeux(notificationCenter, secondes); });
    notch.setNotifications({.veille = &notificationWatch});
    // The countdown's and the focus session's floating windows, the end sounds, and the panel's own watch of the
    // machine's wakes and of the wall clock's steps, where a countdown's end is looked at again.
    QuickFloatingPanels notchFloatingPanels;
    std::optional<V5MinuteurFenetre> notchCountdownWindow;
    std::optional<V5ConcentrationFenetre> notchFocusWindow;
    // The owl's one text window over the shared workshop; the panel's owl requests answer into it.
    std::optional<V5FenetreDeTexte> owlTextWindow;
    // The module shell's debugging window, shown only while "orvanel.debug.coquille" is set during this run.
    std::optional<V5CoquilleFenetre> notchShellTrial;
    if (DesktopScreens* screens = notchSources.ecrans()) {
        notchShellTrial.emplace(defaults, notchFloatingPanels, *screens);
        notchCountdownWindow.emplace(defaults, *screens, notchFloatingPanels, systemClock());
        notchFocusWindow.emplace(defaults, *screens, notchFloatingPanels, systemClock());
        owlTextWindow.emplace(defaults, *screens, notchFloatingPanels, V5AtelierDeTexte::partage());
        V5FenetreDeTexte::setPartagee(&*owlTextWindow);
    }
    LinuxSessionPresence notchWakes;
    LinuxWallClockWatch notchWallClock;
    notch.setHorloges({.fenetreDuMinuteur = notchCountdownWindow ? &*notchCountdownWindow : nullptr,
                       .fenetreDeConcentration = notchFocusWindow ? &*notchFocusWindow : nullptr,
                       .sonnerie = &V5Sonnerie::partagee(),
                       .ressources = QStringLiteral(":/"),
                       .presence = &notchWakes,
                       .horlogeMurale = &notchWallClock});
    notch.setSourcesObservees({.collecteurDEcran = notchScreenTime.get(),
                               .agenda = &notchAgenda,
                               .etagere = &notchShelf,
                               .veilleDuVolume = &notchVolume,
                               .media = notchSources.sourceMedia()});
    // The earlier floating widget, shown in place of the notch panel when its setting asks for it.
    QtDesktopScreens desktopScreens;
    QuickFloatingPanels floatingPanels;
    FloatingWidgetController floatingWidget({
        .panels = &floatingPanels,
        .screens = &desktopScreens,
        .notifications = &UiNotificationCenter::shared(),
        .raiseMainWindow = [] { FloatingWidgetController::raiseApplicationWindows(); },
        .askEngineLoaded = [](std::function<void(bool)> reply) { MLXEngine::shared().isLoaded(std::move(reply)); },
        .verdict = &verdict,
    });
    // The command bar, summoned by the hot key, and the two system-wide keys (an X11 desktop only). Without a model
    // it reads where the window's assistant engine stands, made below.
    const FrenchCommandParser commandParser;
    QPointer<AIEngine> windowEngine;
    // The owl waits on the same model as the command bar and gives the same reason while none is in memory.
    notch.setChouette({.etatDuMoteur = [&windowEngine]() -> std::optional<AIEngineState> {
        if (!windowEngine) return std::nullopt;
        return windowEngine->state();
    }});
    SpotlightBarController spotlightBar({
        .panels = &floatingPanels,
        .screens = &desktopScreens,
        .bar = {.notifications = &UiNotificationCenter::shared(),
                .parser = &commandParser,
                .isLoaded = [](std::function<void(bool)> reply) { MLXEngine::shared().isLoaded(std::move(reply)); },
                .complete =
                    [](QString prompt, int maxTokens, float temperature, MLXEngine::Reply<QString> done) {
                        MLXEngine::shared().complete(std::move(prompt), maxTokens, temperature, std::move(done));
                    },
                .engineState = [&windowEngine]() -> std::optional<AIEngineState> {
                    if (!windowEngine) return std::nullopt;
                    return windowEngine->state();
                },
                .raiseMainWindow = [] { FloatingWidgetController::raiseApplicationWindows(); }},
    });
    const std::unique_ptr<X11HotKeys> hotKeyGrabs = X11HotKeys::forSession();
    GlobalHotKey globalHotKey(*hotKeyGrabs, UiNotificationCenter::shared(), [](const QString& line) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    });
    // The menu-bar item and its popover, made once; without a tray host nothing shows.
    SystemTrayStatusArea statusArea;
    V5FenetreDuPopover menuBarPopover(engine);
    MenuBarManager::Environnement menuBarSetup;
    menuBarSetup.zone = &statusArea;
    menuBarSetup.reglages = &defaults;
    menuBarSetup.popover = &menuBarPopover;
    menuBarSetup.sombre = [&desktopAppearance] { return desktopAppearance.isDark(); };
    menuBarSetup.verdict = &verdict;
    // Set below, once the delegate is made: a tray that comes later changes whether the program outlives its window.
    std::function<void()> trayItemAppeared;
    menuBarSetup.surApparition = [&trayItemAppeared] {
        if (trayItemAppeared) trayItemAppeared();
    };
    MenuBarManager menuBar(std::move(menuBarSetup));
    // Where the program runs from, classified once; the guard classifies again when the user says it moved it.
    // Nothing starts at login from a folder it refuses.
    const V5EmplacementLieux lieux = V5EmplacementLieux::ofThisSession();
    const V5Emplacement emplacement = V5Emplacement::sonder(V5EmplacementGardeModel::mainBundlePath(), lieux);
    bool placeAccepted = emplacement.estInstallee();
    AppDelegate delegate({
        .defaults = &defaults,
        .notifications = &UiNotificationCenter::shared(),
        .agentService = agentService.get(),
        .loginItem = &loginItem,
        .bundleBuild = AppDelegate::ownBuild(),
        .presences = {.menuBar = &menuBar,
                      .floatingWidget = &floatingWidget,
                      .hud = &notch,
                      .coquilleDEssai = notchShellTrial ? &*notchShellTrial : nullptr,
                      .globalHotKey = &globalHotKey,
                      .spotlightBar = &spotlightBar},
        .applyTheme = [&] { windowAppearance.apply(); },
        .timerFinished = [&] { AlertNotifier::annoncerLeMinuteur(notificationCenter); },
        .console = [](const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); },
        .trace = [](const QString& line) { V5HudPanelController::trace(line.toStdString()); },
        .placeAccepted = [&placeAccepted] { return placeAccepted; },
    });
    trayItemAppeared = [&delegate] { delegate.menuBarItemAppeared(); };

    StorageGestures storageGestures(store.storage(),
                                    std::make_shared<const StorageGestureSetup>(StorageGestureSetup::forUser()));
    // The sidebar's counts follow the store's process, applications and startup models.
    StoreSidebarCounts sidebarCounts(&store.process(), &store.applications(), &store.startup());
    V5StoreModels storeModels({.process = &store.process(),
                               .storage = &storageGestures,
                               .applications = &store.applications(),
                               .startup = &store.startup(),
                               .security = &store.securityLumeno()});
    // Nothing reaches the agent before the main content is on screen: an install guard keeps it unconnected.
    LaunchSequence launch({
                              .attachNotifier = [&] { agent.setAlertNotifier(&alertNotifier); },
                              .connect = [&] { agent.connect(); },
                              .refreshAuthorization = [&] { alertNotifier.refreshAuthorization(); },
                              .setupMenuBar = [&] { delegate.setupMenuBar(agent); },
                              .warmup = [&] { store.startBackgroundWarmup(&agent); },
                          },
                          systemClock());
    const FrenchCommandAnswers commandAnswers;
    const FrenchForensicWindowParser forensicParser;
    FileReveal fileReveal;
    // What the window shows: the guard, an onboarding, the first view or the main content.
    const bool secondGeneration = V5FeatureFlag::isEnabled(defaults);
    WindowContentModel contents({
        .defaults = &defaults,
        .clock = &systemClock(),
        .installed = emplacement.estInstallee(),
        .secondGeneration = secondGeneration,
        .hasSample = [&] { return agent.metrics().has_value(); },
        .reduceMotion = [] { return V5MotionValues::instance()->reduce(); },
        .connect = [&] { agent.connect(); },
    });
    QObject::connect(&agent, &AgentConnection::metricsChanged, &contents, &WindowContentModel::sampleChanged);
    // Each second-generation onboarding's model: the agent's start at login, the desktop's settings, the model
    // runtime and the agent client's reading.
    V5OnboardingFactory onboarding({.model = {.agentService = agentService.get(),
                                              .registrationRecord = &defaults,
                                              .build = AppDelegate::ownBuild()},
                                    .defaults = &defaults,
                                    .clock = &systemClock()},
                                   &agent, &store.overviewV5());
    std::unique_ptr<V5EmplacementGardeModel> garde;
    if (!emplacement.estInstallee()) {
        garde = std::make_unique<V5EmplacementGardeModel>(V5EmplacementGardeModel::Setup::forApplication(
            emplacement,
            [&] {
                const V5Emplacement again = V5Emplacement::sonder(V5EmplacementGardeModel::mainBundlePath(), lieux);
                garde->setEmplacement(again);
                if (!again.estInstallee()) return;
                placeAccepted = true;
                delegate.placeWasAccepted();
                contents.setInstalled(true);
            },
            commandRunner, fileReveal));
    }
    std::unique_ptr<V5ApplicationsModels> applications;  // outlives the dashboard whose pages read it
    std::unique_ptr<V5SecurityModels> security;          // likewise
    const SettingsPanes settingsPanes;
    // Qt's own dialog where no portal answers.
    QtFileDialogChooser ownFileDialogs;
    PortalFileChooser fileChooser(QDBusConnection::sessionBus(), &ownFileDialogs);
    // What the notch's module views act on: the other applications' windows, the drop destinations, the players'
    // own settings, the applications and the sound outputs. Their blocking reads run on the notch's own pool, which
    // waits for them before these objects go.
    // Their dialogs stand above the window they serve: the owl's text window when it shows, else the notch.
    const auto servedByTheNotch = [&notch, &owlTextWindow]() -> QWindow* {
        QWindow* text = owlTextWindow && owlTextWindow->panneau() ? owlTextWindow->panneau()->window() : nullptr;
        return DialogAbove::firstShown({text, notch.fenetreDeQt()});
    };
    FileChooserFor notchFileChooser(fileChooser, servedByTheNotch);
    V5DialoguesDeDepot notchDropDialogs(engine);
    notchDropDialogs.setFenetreServie(servedByTheNotch);
    V5ExecuteurDeDepot notchDrops(V5DialoguesDeDepot::portsDuSysteme(notchDropDialogs, notchFileChooser, fileReveal));
    // The main window's pages show files in their folders as the notch does, and say so when nothing could.
    const auto revealFromAWindow = V5DialoguesDeDepot::revelerEnDisantLEchec(notchDropDialogs, fileReveal);
    // ...and offer it only where something on this desktop can, as the notch does.
    WindowReveal::instance()->setOffered(FileReveal::availableHere());
    const RunningApplications notchApplications = RunningApplications::ofThisSession();
    X11WindowSnapping notchWindows(std::nullopt, std::nullopt, SystemRoots{},
                                   [&notchApplications] { return notchApplications.list(); });
    V5SourceAccrochage notchSnapping(notchWindows, settingsPanes,
                                     static_cast<std::int32_t>(QCoreApplication::applicationPid()));
    std::optional<V5MediaScript> notchPlayers;
    if (MprisClient* players = notchSources.lecteurs()) notchPlayers.emplace(*players);
    QThreadPool notchPool;
    notch.setOutilsDesModules({
        .accrochage = &notchSnapping,
        .depot = &notchDrops,
        .lecteurs = notchPlayers ? &*notchPlayers : nullptr,
        .applications = &GioApplicationLauncher::system(),
        .appareils = &V5SourceAppareils::partagee(),
        .sortiesAudio = &AudioDevices::shared(),
        .documents = &notchFileChooser,
        .pool = &notchPool,
    });
    std::unique_ptr<V5ProcessPageModels> processPages;  // the same
    std::unique_ptr<V5CompteModels> accountPages;       // the same
    std::unique_ptr<V5SettingsModels> settingsPages;    // the same
    // Each showing of the first-generation account page with a probe of its own.
    AccountContentModels accountContentPages([&defaults] { return AccountContentState::ofThisMachine(defaults); });
    std::unique_ptr<V5Dashboard> dashboard;
    std::unique_ptr<Dashboard> firstGeneration;
    // The window's assistant engine: it prepares the model in the background once the content shows, and says
    // where it stands (download, missing space, error) without holding the window.
    auto assistantEngine = std::make_unique<LocalAIEngine>(LocalAIEngine::Setup::forApplication(&defaults));
    windowEngine = assistantEngine.get();
    // Each showing of the first-generation settings page with a settings model of its own; the engine is the
    // dashboard's from here on, which outlives the pages.
    SettingsContentModels settingsContentPages(
        [&defaults, &loginItem, &updater, engine = static_cast<AIEngine*>(assistantEngine.get())] {
            return SettingsContentState::Sources{
                .defaults = &defaults,
                .model = SettingsViewModel::Setup::forApplication(defaults, &loginItem),
                .engine = engine,
                .site = QString::fromUtf8(OrvanelBuild::kProductSite),
                .open = {},
                .checkForUpdates = [&updater] { updater.controller()->checkForUpdates(); },
                .updateFeed = updater.controller()->updater().feedURL(),
            };
        });
    if (!secondGeneration) {
        firstGeneration = std::make_unique<Dashboard>(Dashboard::Setup{
            .defaults = &defaults,
            .notifications = &UiNotificationCenter::shared(),
            .appearance = &desktopAppearance,
            .connection = &agent,
            .engine = std::move(assistantEngine),
            .startup = &store.startup(),
            .network = &store.network(),
            .storage = &store.storage(),
            .storageGestures = &storageGestures,
            .modelRuntime = std::make_shared<SharedModelRuntime>(MLXEngine::shared()),
            .devCockpit = &store.devCockpit(),
            .openSettings = [&settingsPanes](const QString& address) { return settingsPanes.open(address); },
            .canOpenSettings = [&settingsPanes](const QString& address) { return settingsPanes.available(address); },
            .reveal = revealFromAWindow,
            .process = &store.process(),
            .processSources = LightenSources::ofThisMachine(),
            .dictation = V5DicteeLocale::systemServices(),
            .home = QDir::homePath().toStdString(),
            .commandParser = &commandParser,
            .forensicParser = &forensicParser,
            .answers = &commandAnswers,
            .makeOverviewSurface = [&agent,
                                    &store] { return std::make_unique<OverviewAISurface>(agent, store.process()); },
            .security = &store.securityLumeno(),
            .chooser = &fileChooser,
            .accountContent = &accountContentPages,
            .settingsContent = &settingsContentPages,
            .statistics = &store.statistics(),
            .applications = &store.applications(),
        });
    } else {
        const std::optional<std::string> host = HostFacts::kernelHostname();
        applications = std::make_unique<V5ApplicationsModels>(V5ApplicationsModels::Setup{
            .model = &store.applications(),
            .probe = &store.applicationsProbe(),
            .clock = &systemClock(),
            .home = QDir::homePath(),
            .connection = &agent,
            .reveal = revealFromAWindow,
        });
        security = std::make_unique<V5SecurityModels>(V5SecurityModels::Setup{
            .model = &store.securityLumeno(),
            .startup = &store.startup(),
            .defaults = &defaults,
            .clock = &systemClock(),
            .openAddress = [&settingsPanes](const QString& address) { return settingsPanes.open(address); },
            .canOpenAddress = [&settingsPanes](const QString& address) { return settingsPanes.available(address); },
            .openers = {.reveal = revealFromAWindow,
                        .openWithApplication =
                            [](const QUrl& entry, const QUrl& page) {
                                GioApplicationLauncher::system().launchAddress(
                                    QFileInfo(entry.toLocalFile()).fileName(), page.toString());
                            },
                        .applicationFolders = applicationFolders(),
                        .chooser = &fileChooser,
                        .home = QDir::homePath().toStdString()},
        });
        // The engine is the dashboard's from here on, which outlives the pages.
        settingsPages = std::make_unique<V5SettingsModels>(
            [&store, &defaults, &alertNotifier, engine = static_cast<AIEngine*>(assistantEngine.get())] {
                return V5SettingsContent::Setup{.settings = &store.settings(),
                                                .engine = engine,
                                                .notifier = &alertNotifier,
                                                .defaults = &defaults,
                                                .ledger = &V5SortiesDeclarees::partage(),
                                                .preview = [](V5SonDeFin son) { V5Sonnerie::partagee().apercu(son); }};
            });
        accountPages = std::make_unique<V5CompteModels>([&defaults, &agent] {
            V5CompteState::Sources sources = V5CompteState::ofThisMachine(defaults, systemClock(), V5Profile::shared());
            sources.connection = &agent;
            return sources;
        });
        processPages = std::make_unique<V5ProcessPageModels>(V5ProcessPage::Setup{
            .model = &store.process(),
            .clock = &systemClock(),
            .defaults = &defaults,
            .connection = &agent,
            .lightenSources = LightenSources::ofThisMachine(),
        });
        dashboard = std::make_unique<V5Dashboard>(V5Dashboard::Setup{
            .defaults = &defaults,
            .models = &storeModels,
            .notifications = &UiNotificationCenter::shared(),
            .appearance = &desktopAppearance,
            .connection = &agent,
            .statistics = &store.statistics(),
            .startup = &store.startup(),
            .overview = &store.overviewV5(),
            .storage = &store.storage(),
            .storageGestures = &storageGestures,
            .applications = applications.get(),
            .security = security.get(),
            .processes = processPages.get(),
            .account = accountPages.get(),
            .settings = settingsPages.get(),
            .accountContent = &accountContentPages,
            .settingsContent = &settingsContentPages,
            .counts = &sidebarCounts,
            .machineShortName = V5SidebarRules::machineShortName(
                host ? std::optional<QString>(QString::fromStdString(*host)) : std::nullopt),
            .commandParser = &commandParser,
            .forensicParser = &forensicParser,
            .answers = &commandAnswers,
            .reveal = revealFromAWindow,
            .terminate =
                [](std::vector<ProcessIdentity> processes) { AIActionDispatcher::terminate(std::move(processes)); },
            .makeOverviewSurface = [&agent,
                                    &store] { return std::make_unique<OverviewAISurface>(agent, store.process()); },
            .process = &store.process(),
            .engine = std::move(assistantEngine),
        });
    }
    // Launch completes once the window content exists: it has read its first page and its assistant switch from
    // the one-run debugging keys that the delegate now purges.
    delegate.didFinishLaunching();

    engine.setInitialProperties({
        {QStringLiteral("windowTitle"), MainWindowGeometry::title()},
        {QStringLiteral("defaultSize"), MainWindowGeometry::defaultContentSize},
        {QStringLiteral("minimumSize"), MainWindowGeometry::minimumContentSize},
        {QStringLiteral("dashboard"), QVariant::fromValue<QObject*>(dashboard.get())},
        {QStringLiteral("firstGeneration"), QVariant::fromValue<QObject*>(firstGeneration.get())},
        {QStringLiteral("launch"), QVariant::fromValue<QObject*>(&launch)},
        {QStringLiteral("installed"), emplacement.estInstallee()},
        {QStringLiteral("garde"), QVariant::fromValue<QObject*>(garde.get())},
        {QStringLiteral("contents"), QVariant::fromValue<QObject*>(&contents)},
        {QStringLiteral("appearance"), QVariant::fromValue<QObject*>(&windowAppearance)},
        {QStringLiteral("onboarding"), QVariant::fromValue<QObject*>(&onboarding)},
        {QStringLiteral("updater"), QVariant::fromValue<QObject*>(&updater)},
        {QStringLiteral("updateSheet"), QVariant::fromValue<QObject*>(&updateSheet)},
    });
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &application, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Orvanel/MainWindow/Main.qml")));

    // What the first page, the warm-up's loads and each sample freed stays with the allocator: handed back to the
    // system once the first loads are done, then once a minute.
    QTimer heapRelease;
    heapRelease.setInterval(std::chrono::minutes(1));
    QObject::connect(&heapRelease, &QTimer::timeout, [] { HeapRelease::releaseFree(); });
    QTimer::singleShot(std::chrono::seconds(15), &heapRelease, [&heapRelease] {
        HeapRelease::releaseFree();
        heapRelease.start();
    });

    // What serves only bursts of work goes once the burst is over, its memory with it: the package index that the
    // startup and security scans read (their verdicts stay cached) and the shadow images of pages being made.
    QTimer burstRelease;
    burstRelease.setInterval(std::chrono::seconds(20));
    QObject::connect(&burstRelease, &QTimer::timeout, [] {
        const bool index = PackageIndex::system().releaseIfUnasked();
        const bool shadows = V5ShadowRaster::releaseIfUnused();
        if (index || shadows) HeapRelease::releaseFree();
    });
    burstRelease.start();

    const int status = application.exec();
    // The window goes before the content it shows and the models that content reads.
    qDeleteAll(engine.rootObjects());
    return status;
}
