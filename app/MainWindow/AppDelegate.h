#pragma once
// The launch steps that do not depend on the window, and the presences outside it. At launch: the purge of
// debugging keys, the theme, the agent's registration as a login service and the observers; when the main content
// comes on screen, setupMenuBar() binds the presences to the agent client.
// Every defaults change whose seven presentation values differ from the last applied re-applies the theme, the
// menu bar, the floating widget or notch panel, and launch at login. Main thread only.

#include "HUD/Panel/AppPresences.h"
#include "MainWindow/LaunchPreferences.h"
#include "System/AgentRegistration.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class AgentConnection;
class Clock;
class Defaults;
class LoginService;
class UiNotificationCenter;

class AppDelegate final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kStoredBuildKey = AgentRegistration::kStoredBuildKey;

    struct Setup {
        Defaults* defaults = nullptr;
        UiNotificationCenter* notifications = nullptr;
        LoginService* agentService = nullptr;         // the background agent's start at login
        LoginService* loginItem = nullptr;            // the application's own start at login
        QString bundleBuild;                          // this program's build
        AppPresences presences;                       // absent ones are passed over
        std::function<void()> applyTheme;             // reads "orvanel.theme" again
        std::function<void()> timerFinished;          // the notice when a notch timer ends
        std::function<void(const QString&)> console;  // one line each
        std::function<void(const QString&)> trace;    // the notch trace
        const Clock* clock = nullptr;                 // absent: the system clock
        // Whether the folder this program runs from may start at login: the install-location guard accepted it.
        // Absent: it may. From a refused folder nothing is registered, neither the agent nor the application.
        std::function<bool()> placeAccepted;
    };

    explicit AppDelegate(Setup setup, QObject* parent = nullptr);

    // This program's build, as compiled in.
    static QString ownBuild();
    ~AppDelegate() override;

    // The launch steps, in order, then the observers and the hot keys.
    void didFinishLaunching();
    // Called when the main content comes on screen: the status item shows from now on, and follows the window's
    // verdict by itself.
    void setupMenuBar(AgentConnection& connection);
    // The status item came on show later, its tray host having arrived after the application: the program now
    // outlives its window as it would have from the start.
    void menuBarItemAppeared();

    // Registers the agent to start at login, unless the folder this program runs from is refused.
    void registerAgentService();
    // The guard accepted the folder after launch (the user moved the program): what launch left undone is done.
    void placeWasAccepted();
    void applyMenuBarPreference();
    void applyFloatingWidgetPreference();
    void applyLaunchAtLoginPreference();
    // Whether the program ends with its last window: not while the notch panel or the menu-bar item shows, which
    // can bring the main window back.
    bool keepsRunningWithoutWindows() const;
    // The seven presentation values as they stand.
    LaunchPreferences::List preferencesLues() const;
    // What one defaults change leads to; true when the four presentation operations ran.
    bool preferencesChanged();

private:
    Setup m_setup;
    QPointer<AgentConnection> m_connection;
    LaunchPreferences::Watcher m_preferencesAppliquees;
    quint64 m_hideObserver = 0;
    quint64 m_hotKeyObserver = 0;
    bool m_prefsChangePending = false;

    bool placeAccepted() const;
};
