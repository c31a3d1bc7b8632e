#pragma once
// What the second-generation window content owns for as long as it is installed: its shell state, opened on the
// page the debugging key names; its assistant engine and page-surface registry; the routing of the assistant's
// questions and actions with the one action waiting for consent; the introduction banner of the shown page; the
// page chosen for the current destination; and whether it draws dark. It listens to the four in-process
// notifications that open the assistant, ask it a question or show a page. V5DashboardView.qml lays it out.
// Main thread only.

#include "AI/AIEngine.h"
#include "Account/Views/AccountContentLooks.h"
#include "Settings/Views/SettingsContentLooks.h"
#include "Account/Views/V5CompteLooks.h"
#include "Settings/Views/V5SettingsLooks.h"
#include "AI/AILocalCommands.h"
#include "AI/AISurfaceRegistry.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Design/V5/Components/V5AmorceModel.h"
#include "Shell/V5AssistantCommands.h"
#include "Shell/V5DashboardRules.h"
#include "Design/V5/State/V5SidebarCountSource.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/State/V5ShellState.h"
#include "Applications/Views/ApplicationsLumenoContent.h"
#include "Applications/Views/V5ApplicationsContent.h"
#include "Processes/Views/ProcessLumenoHost.h"
#include "Processes/Views/V5ProcessPage.h"
#include "Overview/V5OverviewModel.h"
#include "Security/Views/V5SecurityContent.h"
#include "Overview/Views/OverviewLumenoPage.h"
#include "Security/Views/SecurityLumenoPage.h"
#include "Startup/Views/StartupLumenoPage.h"
#include "Startup/StartupViewModel.h"
#include "Statistics/StatisticsViewModel.h"
#include "Statistics/Views/StatsLumenoPage.h"
#include "Storage/StorageScanEngine.h"
#include "Storage/Views/StorageContent.h"
#include "XPC/AgentConnection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <vector>

class DesktopAppearance;
class ProcessViewModel;
class StorageGestures;
class UiNotificationCenter;
class V5WindowModels;

class V5Dashboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application entry")
    Q_PROPERTY(V5ShellState* shell READ shell CONSTANT)
    Q_PROPERTY(QObject* engine READ engineObject CONSTANT)
    Q_PROPERTY(V5AssistantCommands* commands READ commands CONSTANT)
    Q_PROPERTY(V5AmorceModel* amorce READ amorce CONSTANT)
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    Q_PROPERTY(QString pageName READ pageName NOTIFY pageNameChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageNameChanged)
    Q_PROPERTY(int minimumWidth READ minimumWidth CONSTANT)
    Q_PROPERTY(int minimumHeight READ minimumHeight CONSTANT)
    Q_PROPERTY(QString machineShortName READ machineShortName CONSTANT)
    Q_PROPERTY(V5SidebarCountSource* counts READ counts CONSTANT)
    Q_PROPERTY(StatisticsViewModel* statistics READ statistics CONSTANT)
    Q_PROPERTY(StartupViewModel* startup READ startup CONSTANT)
    Q_PROPERTY(V5OverviewModel* overview READ overview CONSTANT)
    Q_PROPERTY(StorageScanEngine* storage READ storage CONSTANT)
    Q_PROPERTY(AgentConnection* connection READ connection CONSTANT)
    Q_PROPERTY(Defaults* defaults READ defaults CONSTANT)
    Q_PROPERTY(StartupLumenoHost* startupHost READ startupHost CONSTANT)
    Q_PROPERTY(OverviewLumenoHost* overviewHost READ overviewHost CONSTANT)
    Q_PROPERTY(StorageHost* storageHost READ storageHost CONSTANT)
    Q_PROPERTY(SecurityLumenoHost* securityHost READ securityHost CONSTANT)
    Q_PROPERTY(ProcessLumenoHost* processHost READ processHost CONSTANT)
    Q_PROPERTY(StatsLumenoHost* statisticsHost READ statisticsHost CONSTANT)
    Q_PROPERTY(ApplicationsLumenoHost* applicationsHost READ applicationsHost CONSTANT)
    Q_PROPERTY(V5ApplicationsModels* applications READ applications CONSTANT)
    Q_PROPERTY(V5SecurityModels* security READ security CONSTANT)
    Q_PROPERTY(V5ProcessPageModels* processes READ processes CONSTANT)
    Q_PROPERTY(V5CompteModels* account READ account CONSTANT)
    Q_PROPERTY(V5SettingsModels* settings READ settings CONSTANT)
    Q_PROPERTY(AccountContentModels* accountContent READ accountContent CONSTANT)
    Q_PROPERTY(SettingsContentModels* settingsContent READ settingsContent CONSTANT)

public:
    struct Setup {
        Defaults* defaults = nullptr;                   // the standard settings; required
        V5WindowModels* models = nullptr;               // required
        UiNotificationCenter* notifications = nullptr;  // required
        const Clock* clock = &systemClock();
        DesktopAppearance* appearance = nullptr;  // absent: the desktop reads as light
        AgentConnection* connection = nullptr;
        StatisticsViewModel* statistics = nullptr;
        // The store's one startup model: the startup page reads it, the first-generation one when the startup
        // switch is off.
        StartupViewModel* startup = nullptr;
        V5OverviewModel* overview = nullptr;  // with `storage`, what the overview page reads
        StorageScanEngine* storage = nullptr;
        StorageGestures* storageGestures = nullptr;    // the one instance over `storage`; the storage page's gestures
        V5ApplicationsModels* applications = nullptr;  // what each showing of the applications page reads
        V5SecurityModels* security = nullptr;          // what each showing of the security page reads
        V5ProcessPageModels* processes = nullptr;      // what each showing of the process page reads
        V5CompteModels* account = nullptr;             // what each showing of the account page reads
        V5SettingsModels* settings = nullptr;          // the same for the settings page
        // What each showing of the first-generation account page reads, when the account switch is off.
        AccountContentModels* accountContent = nullptr;
        // The same for the first-generation settings page, when the settings switch is off.
        SettingsContentModels* settingsContent = nullptr;
        V5SidebarCountSource* counts = nullptr;
        QString machineShortName;
        const CommandParser* commandParser = nullptr;  // required, with the two below
        const ForensicWindowParser* forensicParser = nullptr;
        const AICommandAnswers* answers = nullptr;
        std::function<void(const QString& path)> reveal;
        std::function<void(std::vector<ProcessIdentity>)> terminate;
        // The overview surface, made on first use; absent gives a surface that only opens pages.
        std::function<std::unique_ptr<AISurface>()> makeOverviewSurface;
        // The store's process list, which the first-generation overview polls; absent: it polls nothing.
        ProcessViewModel* process = nullptr;
        std::unique_ptr<AIEngine> engine;  // absent: an engine that stays in its setup check
    };

    explicit V5Dashboard(Setup setup, QObject* parent = nullptr);
    ~V5Dashboard() override;

    V5ShellState* shell() const { return m_shell.get(); }
    AIEngine& engine() const { return *m_engine; }
    QObject* engineObject() const { return m_engine.get(); }
    V5AssistantCommands* commands() const { return m_commands.get(); }
    V5AmorceModel* amorce() const { return m_amorce.get(); }
    AISurfaceRegistry& surfaces() { return m_surfaces; }
    bool isDark() const { return m_isDark; }
    QString pageName() const { return m_pageName; }
    QString pageTitle() const;
    int minimumWidth() const { return V5DashboardRules::kMinimumWidth; }
    int minimumHeight() const { return V5DashboardRules::kMinimumHeight; }
    QString machineShortName() const { return m_setup.machineShortName; }
    V5SidebarCountSource* counts() const { return m_setup.counts; }
    StatisticsViewModel* statistics() const { return m_setup.statistics; }
    StartupViewModel* startup() const { return m_setup.startup; }
    V5OverviewModel* overview() const { return m_setup.overview; }
    V5ApplicationsModels* applications() const { return m_setup.applications; }
    V5SecurityModels* security() const { return m_setup.security; }
    V5ProcessPageModels* processes() const { return m_setup.processes; }
    V5CompteModels* account() const { return m_setup.account; }
    V5SettingsModels* settings() const { return m_setup.settings; }
    AccountContentModels* accountContent() const { return m_setup.accountContent; }
    SettingsContentModels* settingsContent() const { return m_setup.settingsContent; }
    StorageScanEngine* storage() const { return m_setup.storage; }
    AgentConnection* connection() const { return m_setup.connection; }
    Defaults* defaults() const { return m_setup.defaults; }
    // What the first-generation Startup page reads; null without a startup model.
    StartupLumenoHost* startupHost() const { return m_startupHost.get(); }
    // What the first-generation overview reads while the overview's switch is off; null without an agent client.
    OverviewLumenoHost* overviewHost() const { return m_overviewHost.get(); }
    // What the first-generation storage page reads; null without a storage engine.
    StorageHost* storageHost() const { return m_storageHost.get(); }
    // What the first-generation security page reads while the security switch is off; null without `security`.
    SecurityLumenoHost* securityHost() const { return m_securityHost.get(); }
    // What the first-generation process page reads while the process switch is off; null without `processes`.
    ProcessLumenoHost* processHost() const { return m_processHost.get(); }
    // What the first-generation statistics page reads; null without a statistics model.
    StatsLumenoHost* statisticsHost() const { return m_statisticsHost.get(); }
    // What the first-generation applications page reads while the applications switch is off; null without
    // `applications`.
    ApplicationsLumenoHost* applicationsHost() const { return m_applicationsHost.get(); }

    // The content is on screen: hands the engine its registry, its action handler and its running programs, starts
    // its setup, and points the assistant at the current page. Only the first call does anything.
    Q_INVOKABLE void start();
    // Points the registry's active surface at the destination's page model; makes the overview surface once.
    void activateAISurface(V5Destination destination);
    // Shows the file selected in the desktop's file manager; nothing without a reveal in the setup.
    Q_INVOKABLE void reveal(const QString& path) const;
    // Hands a storage page object the store's gestures, the reveal, the notification centre and the clock.
    Q_INVOKABLE void attachStoragePage(QObject* page) const;
    // A notification's question: handled as a local command, a past period or sent to the engine when it is a
    // text; then, whatever it was, the assistant opens.
    void receiveQuestion(const QVariant& object);

signals:
    void isDarkChanged();
    void pageNameChanged();

private:
    void destinationChanged();
    void updateIsDark();

    Setup m_setup;
    std::unique_ptr<V5ShellState> m_shell;
    std::unique_ptr<AIEngine> m_engine;
    AISurfaceRegistry m_surfaces;
    std::unique_ptr<AISurface> m_overviewSurface;
    std::unique_ptr<V5AssistantCommands> m_commands;
    std::unique_ptr<V5AmorceModel> m_amorce;
    std::unique_ptr<StartupLumenoHost> m_startupHost;
    std::unique_ptr<OverviewLumenoHost> m_overviewHost;
    std::unique_ptr<StorageHost> m_storageHost;
    std::unique_ptr<SecurityLumenoHost> m_securityHost;
    std::unique_ptr<ProcessLumenoHost> m_processHost;
    std::unique_ptr<StatsLumenoHost> m_statisticsHost;
    std::unique_ptr<ApplicationsLumenoHost> m_applicationsHost;
    std::vector<std::uint64_t> m_observers;
    QString m_pageName;
    bool m_isDark = false;
    bool m_isStarted = false;
};
