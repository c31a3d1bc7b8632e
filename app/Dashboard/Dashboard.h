#pragma once
// What the first-generation window content owns for as long as it is installed: the page shown, opened on the page
// the debugging key names; whether the assistant panel is open; its own assistant engine and page-surface
// registry; the sidebar's reading of the agent client; and whether it draws dark. It listens to the three
// in-process notifications that open the panel and hand it a question. DashboardView.qml lays it out.
// Main thread only.

#include "AI/AIEngine.h"
#include "Account/Views/AccountContentLooks.h"
#include "Settings/Views/SettingsContentLooks.h"
#include "AI/AILocalCommands.h"
#include "AI/AISurfaceRegistry.h"
#include "Applications/Views/ApplicationsLumenoContent.h"
#include "Clock.h"
#include "Design/SecondTick.h"
#include "DevCockpit/Views/DevCockpitContentPage.h"
#include "Design/V5/State/OrvanelModule.h"
#include "Dictation/V5DicteeLocale.h"
#include "Network/Views/NetworkContentPage.h"
#include "Overview/Views/OverviewLumenoPage.h"
#include "Processes/Views/ProcessLumenoHost.h"
#include "Security/Views/SecurityLumenoPage.h"
#include "Startup/Views/StartupLumenoPage.h"
#include "Statistics/Views/StatsLumenoPage.h"
#include "Storage/Views/StorageContent.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AgentConnection;
class AISurface;
class Defaults;
class DesktopAppearance;
class ProcessViewModel;
class StorageGestures;
class UiNotificationCenter;

// The agent client as the sidebar reads it: the latest overall health score, if any, and whether it is connected.
// A score from the agent is shown on the next whole second, with the pages' clocks, so a new sample and a clock's
// tick make one frame.
class SidebarStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window content")
    Q_PROPERTY(bool hasScore READ hasScore NOTIFY scoreChanged)
    Q_PROPERTY(int score READ scoreOrZero NOTIFY scoreChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
public:
    explicit SidebarStatus(QObject* parent = nullptr) : QObject(parent) {}
    // Follows the client's score (on `clock`'s whole seconds) and connection from now on; null leaves the status as
    // it is.
    void follow(AgentConnection* connection, const Clock& clock = systemClock());
    std::optional<int> score() const { return m_score; }
    bool hasScore() const { return m_score.has_value(); }
    int scoreOrZero() const { return m_score.value_or(0); }
    bool isConnected() const { return m_isConnected; }
    void setScore(std::optional<int> score);
    void setConnected(bool isConnected);

signals:
    void scoreChanged();
    void isConnectedChanged();

private:
    std::optional<int> m_score;
    bool m_isConnected = false;
    std::unique_ptr<SecondTick> m_tick;  // runs only while a new score waits
};

class Dashboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application entry")
    Q_PROPERTY(QString selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString pageName READ pageName NOTIFY selectionChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY selectionChanged)
    Q_PROPERTY(bool showAIChat READ showAIChat WRITE setShowAIChat NOTIFY showAIChatChanged)
    Q_PROPERTY(QObject* engine READ engineObject CONSTANT)
    Q_PROPERTY(SidebarStatus* sidebar READ sidebar CONSTANT)
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    Q_PROPERTY(QString mascotName READ mascotName NOTIFY isDarkChanged)
    Q_PROPERTY(int minimumWidth READ minimumWidth CONSTANT)
    Q_PROPERTY(int minimumHeight READ minimumHeight CONSTANT)
    Q_PROPERTY(StartupLumenoHost* startupHost READ startupHost CONSTANT)
    Q_PROPERTY(OverviewLumenoHost* overviewHost READ overviewHost CONSTANT)
    Q_PROPERTY(SecurityLumenoHost* securityHost READ securityHost CONSTANT)
    Q_PROPERTY(StatsLumenoHost* statisticsHost READ statisticsHost CONSTANT)
    Q_PROPERTY(NetworkHost* networkHost READ networkHost CONSTANT)
    Q_PROPERTY(DevCockpitHost* devCockpitHost READ devCockpitHost CONSTANT)
    Q_PROPERTY(StorageHost* storageHost READ storageHost CONSTANT)
    Q_PROPERTY(ProcessLumenoHost* processHost READ processHost CONSTANT)
    Q_PROPERTY(ApplicationsLumenoHost* applicationsHost READ applicationsHost CONSTANT)
    Q_PROPERTY(AccountContentModels* accountContent READ accountContent CONSTANT)
    Q_PROPERTY(SettingsContentModels* settingsContent READ settingsContent CONSTANT)

public:
    struct Setup {
        Defaults* defaults = nullptr;                   // the standard settings; required
        UiNotificationCenter* notifications = nullptr;  // required
        DesktopAppearance* appearance = nullptr;        // absent: the desktop reads as light
        AgentConnection* connection = nullptr;
        std::unique_ptr<AIEngine> engine;     // absent: an engine that stays in its setup check
        StartupViewModel* startup = nullptr;  // the store's model; absent: the startup page stands in as its title
        NetworkViewModel* network = nullptr;  // the store's model; absent: the network page stands in as its title
        // The store's engine and its one set of gestures; absent: the storage page stands in as its title.
        StorageScanEngine* storage = nullptr;
        StorageGestures* storageGestures = nullptr;
        // The language model the network page's inspector may ask; absent: it finds none ready.
        std::shared_ptr<AIModelRuntime> modelRuntime;
        const Clock* clock = &systemClock();
        // The store's model; absent: the developer cockpit stands in as its title.
        DevCockpitViewModel* devCockpit = nullptr;
        // Opens a settings address; false when this desktop has nothing for it.
        std::function<bool(const QString& address)> openSettings;
        // Whether this desktop has a pane for a settings address.
        std::function<bool(const QString& address)> canOpenSettings;
        // Shows a file or folder selected in the file manager.
        std::function<void(const QString& path)> reveal;
        // The store's process model, whose groups the assistant reads as running applications; absent: none.
        ProcessViewModel* process = nullptr;
        // The process page's own samplers, signal layer and windows; with `process` they make the process page,
        // absent (no probes): it stands in as its title.
        LightenSources processSources;
        // The chat page's dictation; any service absent: the page has none.
        V5DicteeLocale::Services dictation;
        // The folder whose volume the chat page's space card measures; empty: not measured.
        std::filesystem::path home;
        // The chat page's readings of a question without the model; absent: it has none.
        const CommandParser* commandParser = nullptr;
        const ForensicWindowParser* forensicParser = nullptr;
        const AICommandAnswers* answers = nullptr;
        // Asks consented processes to end; absent: re-identified and signalled through a pin on each.
        std::function<void(std::vector<ProcessIdentity>)> terminate;
        // The overview's assistant surface, made on first use and kept here; absent: the page registers none.
        std::function<std::unique_ptr<AISurface>()> makeOverviewSurface;
        // The store's audit model; with the startup model it makes the security page, absent: its title stands in.
        SecurityLumenoViewModel* security = nullptr;
        // Where the security page picks an application to inspect; absent: nothing is picked.
        FileChooser* chooser = nullptr;
        // What each showing of the account page reads; absent: it stands in as its title.
        AccountContentModels* accountContent = nullptr;
        // What each showing of the settings page reads; absent: it stands in as its title.
        SettingsContentModels* settingsContent = nullptr;
        // The store's statistics model; absent: the statistics page stands in as its title.
        StatisticsViewModel* statistics = nullptr;
        // The store's inventory model; absent: the applications page stands in as its title.
        ApplicationsViewModel* applications = nullptr;
    };

    explicit Dashboard(Setup setup, QObject* parent = nullptr);
    ~Dashboard() override;

    OrvanelModule module() const { return m_selection; }
    void select(OrvanelModule module);
    QString selection() const { return OrvanelModules::rawValue(m_selection); }
    // A raw value ("nav.storage"); anything else is ignored.
    void setSelection(const QString& rawValue);
    QString pageName() const;
    QString pageTitle() const;
    bool showAIChat() const { return m_showAIChat; }
    void setShowAIChat(bool show);
    AIEngine& engine() const { return *m_engine; }
    QObject* engineObject() const { return m_engine.get(); }
    AISurfaceRegistry& surfaces() { return m_surfaces; }
    SidebarStatus* sidebar() const { return m_sidebar.get(); }
    // What the startup page reads; null without a startup model.
    StartupLumenoHost* startupHost() const { return m_startupHost.get(); }
    // What the overview page reads; null without an agent client.
    OverviewLumenoHost* overviewHost() const { return m_overviewHost.get(); }
    // What the security page reads; null without the audit and startup models.
    SecurityLumenoHost* securityHost() const { return m_securityHost.get(); }
    // What the statistics page reads; null without a statistics model.
    StatsLumenoHost* statisticsHost() const { return m_statisticsHost.get(); }
    // What the network page reads; null without a network model.
    NetworkHost* networkHost() const { return m_networkHost.get(); }
    // What the developer cockpit reads; null without a cockpit model.
    DevCockpitHost* devCockpitHost() const { return m_devCockpitHost.get(); }
    // What the storage page reads; null without a storage engine.
    StorageHost* storageHost() const { return m_storageHost.get(); }
    ProcessLumenoHost* processHost() const { return m_processHost.get(); }
    // What the applications page reads; null without an inventory model.
    ApplicationsLumenoHost* applicationsHost() const { return m_applicationsHost.get(); }
    AgentConnection* connection() const { return m_setup.connection; }
    AccountContentModels* accountContent() const { return m_setup.accountContent; }
    SettingsContentModels* settingsContent() const { return m_setup.settingsContent; }
    bool isDark() const { return m_isDark; }
    QString mascotName() const;
    int minimumWidth() const;
    int minimumHeight() const;
    int setupRuns() const { return m_setupRuns; }

    // The content is shown: the engine's setup starts with the agent client (the engine ignores a setup asked for
    // while one runs).
    Q_INVOKABLE void start();
    // Gives the window's chat page (an AIChatPage) what it hands the engine and what its views act on.
    Q_INVOKABLE void attachChatPage(QObject* page);
    // A notification's question: stored as the engine's waiting question when it is a text, then the panel opens.
    void receiveQuestion(const QVariant& object);

signals:
    void selectionChanged();
    void showAIChatChanged();
    void isDarkChanged();

private:
    void updateIsDark();

    Setup m_setup;
    std::unique_ptr<AIEngine> m_engine;
    AISurfaceRegistry m_surfaces;
    std::unique_ptr<SidebarStatus> m_sidebar;
    std::unique_ptr<StartupLumenoHost> m_startupHost;
    std::unique_ptr<AISurface> m_overviewSurface;  // before the host: the registry may point at it
    std::unique_ptr<OverviewLumenoHost> m_overviewHost;
    std::unique_ptr<SecurityLumenoHost> m_securityHost;
    std::unique_ptr<StatsLumenoHost> m_statisticsHost;
    std::unique_ptr<NetworkHost> m_networkHost;
    std::unique_ptr<ProcessLumenoHost> m_processHost;
    std::unique_ptr<DevCockpitStateSource> m_devCockpitSource;
    std::unique_ptr<DevCockpitHost> m_devCockpitHost;
    std::unique_ptr<StorageHost> m_storageHost;
    std::unique_ptr<ApplicationsLumenoHost> m_applicationsHost;
    std::vector<std::uint64_t> m_observers;
    OrvanelModule m_selection = OrvanelModule::overview;
    bool m_showAIChat = false;
    bool m_isDark = false;
    int m_setupRuns = 0;
};
