// The launch steps that do not need the window: the agent's registration by build (and its agreement with the
// onboarding's), the presences driven by the seven presentation values, and launch at login, over recording fakes.

#include "MainWindow/AppDelegate.h"

#include "Defaults/Defaults.h"
#include "Desktop/AutostartEntries.h"
#include "Desktop/LoginServices.h"
#include "ManualClock.h"
#include "Notifications/UiNotificationCenter.h"
#include "Onboarding/V5OnboardingModel.h"
#include "Settings/SettingsViewModel.h"
#include "Settings/Views/V5SettingsContent.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <fstream>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Stands in for both the agent's service and the login item. Its status moves with the calls as a
// real service's would, and each attempt is logged, including one that fails.
class FakeLoginService final : public LoginService {
public:
    LoginServiceStatus status() const override { return current; }
    std::optional<QString> registerService() override
    {
        // Logged before the failure check, so the tests see attempts and not just successes.
        calls.push_back("register");
        if (registerFailure) {
            // A refused registration can still change the status, for instance to awaiting
            // approval, and the delegate chooses its message from that status.
            current = statusAfterFailure;
            return registerFailure;
        }
        current = LoginServiceStatus::enabled;
        return std::nullopt;
    }
    std::optional<QString> unregisterService() override
    {
        calls.push_back("unregister");
        // A failed unregistration leaves the status as it was: the service is still enabled.
        if (unregisterFailure) return unregisterFailure;
        current = LoginServiceStatus::notRegistered;
        return std::nullopt;
    }

    LoginServiceStatus current = LoginServiceStatus::notRegistered;
    std::optional<QString> registerFailure;
    LoginServiceStatus statusAfterFailure = LoginServiceStatus::notRegistered;
    std::optional<QString> unregisterFailure;
    std::vector<std::string> calls;
};

// Every presence writes what it was asked into one shared log.
struct PresenceLog {
    // One list for all the presences, so a test can check the order of calls across them, such as
    // one panel being hidden before another is shown.
    std::vector<std::string> lines;
};

class FakeMenuBar final : public MenuBarManagerPort {
public:
    explicit FakeMenuBar(PresenceLog& log) : m_log(log) {}
    void setup(AgentConnection&) override { m_log.lines.push_back("menu.setup"); }
    void teardown() override { m_log.lines.push_back("menu.teardown"); }
    // Independent of setup and teardown: a test sets it to stand for a desktop with or without a
    // place for tray icons.
    bool isShown() const override { return shown; }
    bool shown = true;  // false: no tray host

private:
    PresenceLog& m_log;
};

// Follows its panel's state, unlike the other presences. Closing is logged even when no panel is
// open, so "widget.close" appears in logs where nothing was visible.
class FakeWidget final : public FloatingWidgetControllerPort {
public:
    explicit FakeWidget(PresenceLog& log) : m_log(log) {}
    bool hasPanel() const override { return m_panel; }
    void show(AgentConnection&) override
    {
        m_panel = true;
        m_log.lines.push_back("widget.show");
    }
    void closePanel() override
    {
        m_panel = false;
        m_log.lines.push_back("widget.close");
    }

private:
    PresenceLog& m_log;
    bool m_panel = false;
};

// Keeps the two callbacks it is given, so a test can fire the end of a timer or a new reading by
// hand.
class FakeHud final : public V5HudPanelControllerPort {
public:
    explicit FakeHud(PresenceLog& log) : m_log(log) {}
    void afficher(AgentConnection&) override { m_log.lines.push_back("hud.afficher"); }
    void cacher() override { m_log.lines.push_back("hud.cacher"); }
    void setSurMinuteurTermine(std::function<void()> callback) override { timerFinished = std::move(callback); }
    void setSurReleve(std::function<void()> callback) override { refreshed = std::move(callback); }
    V5ApercuDeLaCoquille apercuDeLaCoquille() const override { return {}; }
    std::function<void()> timerFinished;
    std::function<void()> refreshed;

private:
    PresenceLog& m_log;
};

// Visibility is set by the test: afficher and masquer are logged but do not change it.
class FakeShell final : public V5CoquilleFenetrePort {
public:
    explicit FakeShell(PresenceLog& log) : m_log(log) {}
    bool panneauVisible() const override { return visible; }
    void masquer() override { m_log.lines.push_back("shell.masquer"); }
    // Not logged, so it does not appear in the expected call order; the test compares the stored
    // pointer instead.
    void setSource(V5HudPanelControllerPort* hud) override { source = hud; }
    void afficher() override { m_log.lines.push_back("shell.afficher"); }
    void rafraichir() override { m_log.lines.push_back("shell.rafraichir"); }
    bool visible = false;
    V5HudPanelControllerPort* source = nullptr;

private:
    PresenceLog& m_log;
};

class FakeHotKey final : public GlobalHotKeyPort {
public:
    explicit FakeHotKey(PresenceLog& log) : m_log(log) {}
    void registerKeys() override { m_log.lines.push_back("hotkey.register"); }

private:
    PresenceLog& m_log;
};

class FakeBar final : public SpotlightBarControllerPort {
public:
    explicit FakeBar(PresenceLog& log) : m_log(log) {}
    void show() override { m_log.lines.push_back("bar.show"); }

private:
    PresenceLog& m_log;
};

class AppDelegateTest : public testing::Test {
protected:
    // Builds the delegate at the first call and returns the same one afterwards, so defaults and
    // fakes can be prepared before it exists. withPresences counts at that first call and is
    // ignored later.
    AppDelegate& delegate(bool withPresences = true)
    {
        if (!m_delegate)
            m_delegate = std::make_unique<AppDelegate>(AppDelegate::Setup{
                .defaults = &defaults,
                .notifications = &notifications,
                .agentService = &agent,
                .loginItem = &loginItem,
                .bundleBuild = QStringLiteral("2.0"),
                .presences =
                    withPresences ? AppPresences{&menuBar, &widget, &hud, &shell, &hotKey, &bar} : AppPresences{},
                .applyTheme = [this] { ++themeApplied; },
                .timerFinished = [this] { ++timersAnnounced; },
                .console = [this](const QString& line) { console.push_back(line); },
                .trace = [this](const QString& line) { traces.push_back(line); },
                .clock = &clock,
            });
        return *m_delegate;
    }

    // Lets queued observers run.
    static void settle()
    {
        // Notifications and changes of the defaults reach the delegate through the event loop;
        // several rounds let a reaction that queues another one finish too.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // The presences' log since the last call.
    std::vector<std::string> takeLog() { return std::exchange(log.lines, {}); }

    // Declared before the members that depend on it, such as the connection's socket path, so it
    // is built first and destroyed last.
    TempHome home;
    Defaults defaults;
    UiNotificationCenter notifications;
    FakeLoginService agent;
    FakeLoginService loginItem;
    PresenceLog log;
    FakeMenuBar menuBar{log};
    FakeWidget widget{log};
    FakeHud hud{log};
    FakeShell shell{log};
    FakeHotKey hotKey{log};
    FakeBar bar{log};
    // A fixed start time, so the recorded date of the first launch can be compared with a literal.
    ManualClock clock{Date::fromUnix(1'700'000'000)};
    // Points at a socket that does not exist, so no running agent can affect the tests.
    AgentConnection connection{defaults, clock, AgentConnection::Options{.socketPath = home.runtimeDir() / "absent"}};
    int themeApplied = 0;
    int timersAnnounced = 0;
    std::vector<QString> console;
    std::vector<QString> traces;

private:
    // Declared last and so destroyed first, before the fakes and the defaults it holds pointers
    // to.
    std::unique_ptr<AppDelegate> m_delegate;
};

TEST_F(AppDelegateTest, TheAgentIsRegisteredAgainWhenTheBuildChanges)
{
    // What is stored and what the service reports before the launch, then the calls and console
    // lines expected from it.
    struct Case {
        const char* label;
        std::optional<std::string> stored;
        LoginServiceStatus status;
        std::optional<QString> unregisterFailure;
        std::vector<std::string> calls;
        std::vector<QString> lines;
    };
    // Status 1 is the enabled state the fake reaches after a successful registration.
    const QString registered =
        QStringLiteral("[Orvanel] OrvanelAgent enregistré pour le démarrage de la session (status=1)");
    // The agent is unregistered first when it is enabled and the stored build is not 2.0, and a
    // missing build counts as different and is shown as "inconnue". Registration follows in each
    // case, even when the unregistration failed.
    const std::vector<Case> cases{
        {"same build", "2.0", LoginServiceStatus::enabled, std::nullopt, {"register"}, {registered}},
        {"a new build while enabled",
         "1.0",
         LoginServiceStatus::enabled,
         std::nullopt,
         {"unregister", "register"},
         {QStringLiteral("[Orvanel] OrvanelAgent désenregistré : build 2.0 remplace 1.0"), registered}},
        {"nothing stored, not enabled",
         std::nullopt,
         LoginServiceStatus::notRegistered,
         std::nullopt,
         {"register"},
         {registered}},
        {"nothing stored, enabled",
         std::nullopt,
         LoginServiceStatus::enabled,
         std::nullopt,
         {"unregister", "register"},
         {QStringLiteral("[Orvanel] OrvanelAgent désenregistré : build 2.0 remplace inconnue"), registered}},
        {"the unregistration fails",
         "1.0",
         LoginServiceStatus::enabled,
         QStringLiteral("refusé"),
         {"unregister", "register"},
         {QStringLiteral("[Orvanel] Désenregistrement du OrvanelAgent impossible : refusé"), registered}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case sets or removes the stored build explicitly, so it does not depend on what an
        // earlier case left in the same home.
        Defaults fresh;
        if (c.stored)
            fresh.setString(AppDelegate::kStoredBuildKey, *c.stored);
        else
            fresh.remove(AppDelegate::kStoredBuildKey);
        FakeLoginService service;
        service.current = c.status;
        service.unregisterFailure = c.unregisterFailure;
        std::vector<QString> lines;
        // Leaves out the presences, the notifications and the clock: registering the agent needs
        // just the service, the defaults, the build and the console.
        AppDelegate one({.defaults = &fresh,
                         .agentService = &service,
                         .bundleBuild = QStringLiteral("2.0"),
                         .console = [&](const QString& line) { lines.push_back(line); }});
        one.registerAgentService();
        EXPECT_EQ(service.calls, c.calls);
        EXPECT_EQ(lines, c.lines);
        // The current build is recorded after each successful registration, so the next launch of
        // the same build does not unregister.
        EXPECT_EQ(fresh.stringValue(AppDelegate::kStoredBuildKey), "2.0");
    }
}

TEST_F(AppDelegateTest, AFailedRegistrationKeepsTheStoredBuild)
{
    // Both cases fail with the same error text; the status the service is left in decides the line
    // printed.
    struct Case {
        LoginServiceStatus statusAfter;
        QString line;
    };
    // Awaiting approval has a message of its own that drops the error text; any other failure
    // shown here prints the numeric status and the error.
    const std::vector<Case> cases{
        {LoginServiceStatus::requiresApproval,
         QStringLiteral("[Orvanel] OrvanelAgent : autorisation requise (le service systemd de "
                        "l’utilisateur attend un accord)")},
        {LoginServiceStatus::notFound,
         QStringLiteral("[Orvanel] Échec de l’enregistrement au démarrage (status=3) : No such file or directory")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        Defaults fresh;
        // The service starts out not registered, so no unregistration is tried despite the older
        // build, and a single line is expected.
        fresh.setString(AppDelegate::kStoredBuildKey, "1.0");
        FakeLoginService service;
        service.registerFailure = QStringLiteral("No such file or directory");
        service.statusAfterFailure = c.statusAfter;
        std::vector<QString> lines;
        AppDelegate one({.defaults = &fresh,
                         .agentService = &service,
                         .bundleBuild = QStringLiteral("2.0"),
                         .console = [&](const QString& line) { lines.push_back(line); }});
        one.registerAgentService();
        EXPECT_THAT(lines, ElementsAre(c.line));
        // Recording 2.0 here would make the next launch believe that this build had registered its
        // agent.
        EXPECT_EQ(fresh.stringValue(AppDelegate::kStoredBuildKey), "1.0");
    }
}

// An installer that never runs: the onboarding here only registers the agent.
class IdleInstaller final : public V5ModelInstaller {
public:
    // Never calls back, so no download progresses or completes while the test enables the agent.
    void load(std::function<void(double)>, Done) override {}
};

TEST_F(AppDelegateTest, TheOnboardingsRegistrationAndItsRecordAgreeAfterTheOnboardingAndARelaunch)
{
    // The launch's own registration fails (the first launch of a fresh session); the onboarding's succeeds.
    Defaults fresh;
    fresh.remove(AppDelegate::kStoredBuildKey);
    FakeLoginService service;
    service.registerFailure = QStringLiteral("refusé");
    std::vector<QString> lines;
    // Builds a new delegate over the same defaults and service each time, as a relaunch of the
    // program would.
    const auto launch = [&] {
        AppDelegate one({.defaults = &fresh,
                         .agentService = &service,
                         .bundleBuild = QStringLiteral("2.0"),
                         .console = [&](const QString& line) { lines.push_back(line); }});
        one.registerAgentService();
    };
    launch();
    ASSERT_EQ(service.current, LoginServiceStatus::notRegistered);
    // The refused registration recorded nothing, so the record has to come from the onboarding.
    EXPECT_FALSE(fresh.stringValue(AppDelegate::kStoredBuildKey));

    service.registerFailure.reset();
    service.calls.clear();
    {
        // Writes to the same defaults the delegate reads, and is given the same build. The block
        // destroys the model before the next launch, as the end of the first run would.
        V5OnboardingModel onboarding({.agentService = &service,
                                      .registrationRecord = &fresh,
                                      .build = QStringLiteral("2.0"),
                                      .accessReadable = [] { return false; },
                                      .openSettings = [](const QString&) { return false; },
                                      .installer = std::make_shared<IdleInstaller>(),
                                      .modelBytes = [] { return std::optional<std::int64_t>(); }});
        onboarding.enableAgent();
        EXPECT_EQ(onboarding.agent(), V5OnboardingAgent::enabled());
    }
    EXPECT_EQ(service.current, LoginServiceStatus::enabled);
    EXPECT_EQ(fresh.stringValue(AppDelegate::kStoredBuildKey), "2.0") << "the registration is recorded";

    // The next launch of the same build finds them in agreement: no unregistration, still registered.
    service.calls.clear();
    lines.clear();
    launch();
    // A missing record would show here: with the service enabled and no stored build, the launch
    // would unregister first, as the "nothing stored, enabled" case does.
    EXPECT_THAT(service.calls, ElementsAre("register"));
    EXPECT_EQ(service.current, LoginServiceStatus::enabled);
    EXPECT_EQ(fresh.stringValue(AppDelegate::kStoredBuildKey), "2.0");
    EXPECT_THAT(lines, ElementsAre(QStringLiteral(
                           "[Orvanel] OrvanelAgent enregistré pour le démarrage de la session (status=1)")));

    // An onboarding registration that fails records nothing.
    Defaults other{Defaults::kStandardSuite, home.home() / "autre"};
    // Works with a separate store, because the main one already holds the build recorded by the
    // successful onboarding and could not show that nothing was written.
    FakeLoginService refusing;
    refusing.registerFailure = QStringLiteral("refusé");
    V5OnboardingModel failed({.agentService = &refusing,
                              .registrationRecord = &other,
                              .accessReadable = [] { return false; },
                              .openSettings = [](const QString&) { return false; },
                              .installer = std::make_shared<IdleInstaller>(),
                              .modelBytes = [] { return std::optional<std::int64_t>(); }});
    failed.enableAgent();
    EXPECT_EQ(failed.agent(), V5OnboardingAgent::failed(QStringLiteral("refusé")));
    EXPECT_FALSE(other.stringValue(AppDelegate::kStoredBuildKey));
}

TEST_F(AppDelegateTest, LaunchLeavesTheOtherSystemsAgentFilesAlone)
{
    // The agent runs as a systemd user unit here; a file of that other system's agent is none of ours to remove.
    const std::filesystem::path foreign = home.home() / "Library/LaunchAgents/com.orvanel.agent.plist";
    // The folder is not part of the temporary home and has to be created before the file can be
    // written.
    std::filesystem::create_directories(foreign.parent_path());
    std::ofstream(foreign) << "<plist/>";
    delegate().didFinishLaunching();
    EXPECT_TRUE(std::filesystem::exists(foreign));
    // A single registration and no unregistration: the launch acts on the agent through its
    // service alone.
    EXPECT_THAT(agent.calls, ElementsAre("register"));
}

// Launches of real copies, each from its own folder, over the user's real autostart folder: a copy the guard
// refuses registers nothing and starts nothing, even later at login; launches from two accepted folders leave one
// agent entry, for the folder launched last; a refused copy accepted later (the user moved it) registers then.
TEST_F(AppDelegateTest, OneLoginEntryAfterLaunchesFromTwoFoldersAndNoneFromARefusedOne)
{
    const std::filesystem::path autostart = home.configHome() / "autostart";
    std::vector<std::filesystem::path> started;
    // One launch of a copy in its own folder, with its own delegate and services; what carries
    // over is the home. Returns the path of the agent's program, which the checks compare with the
    // entries.
    const auto launch = [&](const char* folder, bool accepted, bool acceptedLater = false) {
        const std::filesystem::path program = home.write(std::string(folder) + "/OrvanelAgent", "#!/bin/sh\n");
        const std::filesystem::path application = home.write(std::string(folder) + "/Orvanel", "#!/bin/sh\n");
        // Runs the real autostart code, with the start of the agent replaced by a recorder that
        // reports success.
        AutostartLoginService agentEntry(QStringLiteral("OrvanelAgent"), program, AutostartEntries(),
                                         [&](const std::filesystem::path& p) {
                                             started.push_back(p);
                                             return true;
                                         });
        AutostartLoginService applicationEntry(QStringLiteral("Orvanel"), application, AutostartEntries());
        Defaults settings;
        // The user wants the application started at login, so a missing entry for a refused copy
        // comes from the refusal and not from the setting.
        settings.setBool("orvanel.launchAtLogin", true);
        // Read through a reference each time the delegate asks, so changing it below changes the
        // answer during the same launch.
        bool place = accepted;
        AppDelegate one({.defaults = &settings,
                         .agentService = &agentEntry,
                         .loginItem = &applicationEntry,
                         .bundleBuild = QStringLiteral("2.0"),
                         .placeAccepted = [&place] { return place; }});
        one.didFinishLaunching();
        // Applied a second time directly: a refused copy must register nothing through this path
        // either.
        one.applyLaunchAtLoginPreference();
        if (acceptedLater) {
            // The answer has to be yes before the delegate is told, or it could still find the
            // place refused.
            place = true;
            one.placeWasAccepted();
        }
        return program;
    };
    const auto entries = [&] {
        std::vector<std::pair<QString, QString>> listed;
        // The listing covers the machine-wide entries as well as the user's; the filter keeps
        // those whose file lies in this home's autostart folder.
        for (const AutostartItem& item : AutostartEntries().list().items)
            if (item.file.parent_path() == autostart)
                listed.emplace_back(item.name, item.program);  // the machine's aside
        return listed;
    };
    const auto text = [](const std::filesystem::path& p) { return QString::fromStdString(p.string()); };
    const auto beside = [&](const std::filesystem::path& p, const char* name) { return text(p.parent_path() / name); };

    launch("tmp/refusé", false);
    EXPECT_THAT(entries(), IsEmpty());
    // The folder may be missing or present but empty; both mean that no entry was written.
    EXPECT_FALSE(std::filesystem::exists(autostart) && !std::filesystem::is_empty(autostart));
    EXPECT_THAT(started, IsEmpty()) << "no agent started for a refused folder";

    const std::filesystem::path first = launch("apps/a", true);
    const std::filesystem::path second = launch("apps/b", true);
    // The second launch rewrites the entries of the first instead of adding its own: two entries
    // in all, both in the folder of the second copy.
    EXPECT_EQ(entries(),
              (std::vector<std::pair<QString, QString>>{{QStringLiteral("Orvanel"), beside(second, "Orvanel")},
                                                        {QStringLiteral("OrvanelAgent"), text(second)}}));
    // Each accepted launch starts the agent from its own folder, once.
    EXPECT_THAT(started, ElementsAre(first, second));

    launch("tmp/encore", false);
    EXPECT_EQ(entries().size(), 2u) << "a refused launch leaves the registration it found";
    // Index 1 is the agent's entry, as in the list above, and it still names the second copy.
    EXPECT_EQ(entries()[1].second, text(second));

    // Refused at launch and accepted while running: the registration that was held back has to
    // happen then, and it replaces the second copy's entries.
    const std::filesystem::path moved = launch("apps/déplacé", false, true);
    EXPECT_EQ(entries(),
              (std::vector<std::pair<QString, QString>>{{QStringLiteral("Orvanel"), beside(moved, "Orvanel")},
                                                        {QStringLiteral("OrvanelAgent"), text(moved)}}));
    EXPECT_EQ(started.back(), moved);
}

TEST_F(AppDelegateTest, TheFirstLaunchDateIsKeptFromTheFirstLaunchOn)
{
    delegate().didFinishLaunching();
    // The value comes from the injected clock, in seconds since 1970.
    EXPECT_EQ(defaults.numberValue("orvanel.installation.premiere"), 1'700'000'000);
    // Forty days are 3'456'000 seconds, so a second launch that overwrote the date would store
    // 1'703'456'000.
    clock.advance(std::chrono::hours(24 * 40));
    // A second delegate over the same defaults and clock stands for a later launch of the program.
    AppDelegate later({.defaults = &defaults, .clock = &clock});
    later.didFinishLaunching();
    EXPECT_EQ(defaults.numberValue("orvanel.installation.premiere"), 1'700'000'000);
}

TEST_F(AppDelegateTest, LaunchPurgesTracesAndWatchesTheHotKeys)
{
    // Two debug settings are switched on, but the purge line names this one alone; the trace
    // setting is not listed among the purged.
    defaults.setBool("orvanel.debug.coquille", true);
    defaults.setBool("orvanel.debug.hudTrace", true);
    delegate().didFinishLaunching();
    EXPECT_THAT(traces,
                ElementsAre(QStringLiteral("crochets de débogage purgés au lancement : orvanel.debug.coquille")));
    EXPECT_EQ(themeApplied, 1);
    EXPECT_THAT(agent.calls, ElementsAre("register"));
    // Before the main content exists, the shortcut registration is the one presence call a launch
    // makes.
    EXPECT_THAT(takeLog(), ElementsAre("hotkey.register"));

    notifications.post(u"com.orvanel.ui.hotKeySummon");
    // The notification is handled when the event loop runs, so the log would still be empty
    // without this.
    settle();
    EXPECT_THAT(takeLog(), ElementsAre("bar.show"));
}

TEST_F(AppDelegateTest, TheMenuBarIconFollowsItsSetting)
{
    struct Case {
        const char* label;
        std::optional<nlohmann::json> stored;
        const char* expected;
    };
    // Only a stored boolean false removes the icon. A missing value counts as on, and so does the
    // text "false", which is a string and not a boolean.
    const std::vector<Case> cases{
        {"absent", std::nullopt, "menu.setup"},
        {"true", true, "menu.setup"},
        {"text", "false", "menu.setup"},
        {"false", false, "menu.teardown"},
    };
    // Gives the delegate the connection that the menu bar needs; the preference is applied again
    // below for each value.
    delegate().setupMenuBar(connection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.stored)
            defaults.setValue("orvanel.menuBarIcon", *c.stored);
        else
            defaults.remove("orvanel.menuBarIcon");
        // Drops what earlier steps logged, so the single expected call comes from the line that
        // follows.
        takeLog();
        delegate().applyMenuBarPreference();
        EXPECT_THAT(takeLog(), ElementsAre(c.expected));
    }
}

TEST_F(AppDelegateTest, WidgetAndNotchPanelFollowTheTwoSwitches)
{
    delegate().setupMenuBar(connection);
    // With nothing stored, the icon is on while the floating widget and the notch panel are off;
    // both are told to hide even though neither was shown.
    EXPECT_THAT(takeLog(), ElementsAre("menu.setup", "widget.close", "hud.cacher"));

    struct Case {
        const char* label;
        bool widgetSetting;
        bool hudSwitch;
        std::vector<std::string> expected;
        QString trace;
    };
    // The first switch turns the feature on and the second picks its form, the floating widget or
    // the notch panel. The form not chosen is hidden before the other one is shown, so the two are
    // not on screen together. With the first switch off, the second has no effect on what is
    // visible.
    const std::vector<Case> cases{
        {"widget on, notch off",
         true,
         false,
         {"hud.cacher", "shell.masquer", "widget.show"},
         QStringLiteral("preference enabled=true v5hud=false")},
        {"both on",
         true,
         true,
         {"widget.close", "hud.afficher", "shell.afficher"},
         QStringLiteral("preference enabled=true v5hud=true")},
        {"widget off",
         false,
         true,
         {"widget.close", "hud.cacher"},
         QStringLiteral("preference enabled=false v5hud=true")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        defaults.setBool("orvanel.floatingWidget.enabled", c.widgetSetting);
        defaults.setBool("orvanel.ui.v5.hud", c.hudSwitch);
        // Each application of the preference writes one trace line, so the list is emptied to
        // compare that line alone.
        traces.clear();
        delegate().applyFloatingWidgetPreference();
        EXPECT_EQ(takeLog(), c.expected);
        EXPECT_THAT(traces, ElementsAre(c.trace));
    }

    // With the notch panel on, its timer's end is announced and its readings redraw a visible shell window.
    defaults.setBool("orvanel.floatingWidget.enabled", true);
    // The last case left the feature off, so both switches are set again before the panel's
    // callbacks are used.
    defaults.setBool("orvanel.ui.v5.hud", true);
    delegate().applyFloatingWidgetPreference();
    takeLog();
    // The delegate has to have installed its callback; calling an empty std::function would throw.
    ASSERT_TRUE(hud.timerFinished);
    hud.timerFinished();
    EXPECT_EQ(timersAnnounced, 1);
    // The shell window takes its content from the notch panel's controller, so the two show the
    // same readings.
    EXPECT_EQ(shell.source, &hud);
    hud.refreshed();
    EXPECT_THAT(takeLog(), IsEmpty()) << "a hidden shell window is not redrawn";
    shell.visible = true;
    hud.refreshed();
    EXPECT_THAT(takeLog(), ElementsAre("shell.rafraichir"));
}

TEST_F(AppDelegateTest, TheProgramOutlivesItsWindowsWhileTheNotchOrTheMenuBarItemShows)
{
    // The last field is the expected quit setting: true when nothing would be left on screen after
    // the last window closes.
    struct Case {
        const char* label;
        bool menuBarIcon;
        bool notch;
        bool quitsWithTheLastWindow;
    };
    const std::vector<Case> cases{
        {"neither", false, false, true},
        {"menu-bar item", true, false, false},
        {"notch panel", false, true, false},
        {"menu-bar item without a tray host", true, false, true},
    };
    delegate().setupMenuBar(connection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Compares the label's characters through string_view, since comparing two char pointers
        // would compare addresses. In that case the icon is wanted but has nowhere to appear, so
        // it must not keep the program alive.
        menuBar.shown = std::string_view(c.label) != "menu-bar item without a tray host";
        defaults.setBool("orvanel.menuBarIcon", c.menuBarIcon);
        defaults.setBool("orvanel.floatingWidget.enabled", c.notch);
        // Kept on for each case, so the notch field alone decides whether the panel shows.
        defaults.setBool("orvanel.ui.v5.hud", true);
        delegate().applyMenuBarPreference();
        delegate().applyFloatingWidgetPreference();
        // This is a setting of the whole Qt application, and the delegate updates it when either
        // preference is applied.
        EXPECT_EQ(QGuiApplication::quitOnLastWindowClosed(), c.quitsWithTheLastWindow);
    }
    // A tray host that comes after the application: once the item shows, the program outlives its window.
    menuBar.shown = true;
    // The last case left the icon wanted and the notch off, so the appearance of the item is the
    // one thing that changes the result.
    delegate().menuBarItemAppeared();
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    // Puts back Qt's default, because the setting outlives this test and would carry over to the
    // others in the same process.
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(AppDelegateTest, TheHideButtonSwitchesTheWidgetOffForGood)
{
    delegate().didFinishLaunching();
    defaults.setBool("orvanel.floatingWidget.enabled", true);
    delegate().setupMenuBar(connection);
    settle();
    // The panel has to be open first, or its absence at the end would prove nothing.
    EXPECT_TRUE(widget.hasPanel());
    takeLog();

    notifications.post(u"com.orvanel.ui.hideFloatingWidget");
    settle();
    // The choice is stored and not just applied to the open panel, so later applications and
    // launches read it as off.
    EXPECT_EQ(defaults.boolValue("orvanel.floatingWidget.enabled"), false);
    EXPECT_FALSE(widget.hasPanel());
    // The change that followed re-applied the preferences, and the widget stays away.
    const std::vector<std::string> lines = takeLog();
    EXPECT_THAT(lines, testing::Contains("widget.close"));
    // The stored change triggers another application of the preferences; a delegate that closed
    // the panel without storing the setting would show it again here.
    EXPECT_THAT(lines, testing::Not(testing::Contains("widget.show")));
}

TEST_F(AppDelegateTest, OnlyAChangeOfTheSevenValuesReapplies)
{
    delegate().didFinishLaunching();
    delegate().setupMenuBar(connection);
    defaults.setWholeNumber("orvanel.theme", 2);  // the first change always applies
    settle();
    // Taken after the first change has been applied, so the checks below count from a settled
    // state.
    const int themeBefore = themeApplied;
    takeLog();

    defaults.setBool("orvanel.statistics.someSetting", true);  // one of a page's own
    settle();
    EXPECT_EQ(themeApplied, themeBefore);
    // Applying again for an unrelated setting would rebuild the menu bar item and the panels each
    // time a page saves something.
    EXPECT_THAT(takeLog(), IsEmpty());

    defaults.setBool("orvanel.barre.resident.memoire", true);  // a resident measure is one of the seven
    settle();
    // One change leads to exactly one application, even though several preferences are applied
    // with it.
    EXPECT_EQ(themeApplied, themeBefore + 1);
    EXPECT_THAT(takeLog(), testing::Contains("menu.setup"));
}

TEST_F(AppDelegateTest, BeforeTheMainContentOnlyThemeAndLoginItemApply)
{
    delegate().didFinishLaunching();
    takeLog();
    defaults.setBool("orvanel.launchAtLogin", true);
    settle();
    // Once at launch and once for the change.
    EXPECT_EQ(themeApplied, 2);
    EXPECT_THAT(loginItem.calls, ElementsAre("register"));
    // setupMenuBar has not been called, so the delegate has no connection to give the presences
    // and leaves them alone.
    EXPECT_THAT(takeLog(), IsEmpty());
}

TEST_F(AppDelegateTest, LaunchAtLoginFollowsTheWish)
{
    // An empty wish means that the user has never set the option, which is different from having
    // refused it.
    struct Case {
        const char* label;
        std::optional<bool> wish;
        LoginServiceStatus status;
        std::vector<std::string> calls;
    };
    // The service is called only when the wish and the status disagree. An entry awaiting approval
    // counts as registered and is removed when it is not wished for; an entry that is not found
    // has nothing to remove.
    const std::vector<Case> cases{
        {"wished, not registered", true, LoginServiceStatus::notRegistered, {"register"}},
        {"wished, enabled", true, LoginServiceStatus::enabled, {}},
        {"not wished, enabled", false, LoginServiceStatus::enabled, {"unregister"}},
        {"not wished, awaiting approval", false, LoginServiceStatus::requiresApproval, {"unregister"}},
        {"absent, not registered", std::nullopt, LoginServiceStatus::notRegistered, {}},
        {"not wished, not found", false, LoginServiceStatus::notFound, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.wish)
            defaults.setBool("orvanel.launchAtLogin", *c.wish);
        else
            defaults.remove("orvanel.launchAtLogin");
        // The delegate and the fake are shared by the cases, so the log and the status are reset
        // before each one.
        loginItem.calls.clear();
        loginItem.current = c.status;
        delegate().applyLaunchAtLoginPreference();
        EXPECT_EQ(loginItem.calls, c.calls);
    }
    EXPECT_THAT(console, IsEmpty());

    defaults.setBool("orvanel.launchAtLogin", true);
    loginItem.current = LoginServiceStatus::notRegistered;
    loginItem.registerFailure = QStringLiteral("écriture impossible");
    delegate().applyLaunchAtLoginPreference();
    EXPECT_THAT(console, ElementsAre(QStringLiteral("[Orvanel] launch-at-login toggle failed: écriture impossible")));
    // The failure is reported but the wish is kept, so a later application finds it unmet and
    // tries again.
    EXPECT_EQ(defaults.boolValue("orvanel.launchAtLogin"), true);
}

// The settings page and the live delegate on one home: launch at login goes through the autostart entry and
// survives the delegate's later re-applications; the menu bar's switch tears the status item down.
TEST_F(AppDelegateTest, TheSettingsPagesSwitchesReachTheRunningApplication)
{
    const std::filesystem::path folder = home.configHome() / "autostart";
    // A program file of its own under the temporary root, for the autostart entry to point at.
    const std::filesystem::path program = home.root() / "bin" / "Orvanel";
    std::filesystem::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // Declared before the delegate and the page, which hold pointers to it, so it outlives them.
    // Starting the program is replaced by a function that reports success.
    AutostartLoginService autostart(QStringLiteral("Orvanel"), program, AutostartEntries({.userFolder = folder}),
                                    [](const std::filesystem::path&) { return true; });
    // Built here and not through delegate(), whose login item is a fake: the page and the
    // application have to share one real autostart entry.
    AppDelegate live({
        .defaults = &defaults,
        .notifications = &notifications,
        .agentService = &agent,
        .loginItem = &autostart,
        .bundleBuild = QStringLiteral("2.0"),
        .presences = AppPresences{&menuBar, &widget, &hud, &shell, &hotKey, &bar},
        .applyTheme = [this] { ++themeApplied; },
        .console = [this](const QString& line) { console.push_back(line); },
        .clock = &clock,
    });
    live.didFinishLaunching();
    live.setupMenuBar(connection);
    settle();
    // The view model, the page and the delegate share the same defaults and login item, so a
    // change made on the page reaches the delegate as a change of the defaults.
    SettingsViewModel settings({.defaults = &defaults, .loginItem = &autostart});
    V5SettingsContent page({.settings = &settings, .defaults = &defaults, .fullDiskAccess = [] { return true; }});

    page.setLaunchAtLogin(true);
    settle();
    // An empty text means that the page has no failure to show.
    EXPECT_EQ(page.loginFailure(), QString());
    EXPECT_EQ(autostart.status(), LoginServiceStatus::enabled);
    // The entry is a real file in the user's autostart folder and not just a status held in
    // memory.
    EXPECT_FALSE(std::filesystem::is_empty(folder));

    page.setThemeRaw(2);  // the delegate re-applies the seven values, launch at login among them
    settle();
    // This holds only if the page stored the wish as well as registering the entry: the delegate
    // would otherwise find an enabled entry that nobody wished for and might remove it.
    EXPECT_EQ(autostart.status(), LoginServiceStatus::enabled);
    EXPECT_TRUE(settings.isLaunchAtLoginEnabled());

    takeLog();
    EXPECT_TRUE(page.setSurface(QStringLiteral("menubar"), false));
    settle();
    // Goes all the way from the page's switch through the stored setting and the event loop to the
    // running menu bar item.
    EXPECT_THAT(takeLog(), testing::Contains("menu.teardown"));
    // The delegate reports a failed login registration on the console with this word, so its
    // absence shows that the repeated applications went through without one.
    for (const QString& line : console)
        EXPECT_FALSE(line.contains(QStringLiteral("launch-at-login"))) << line.toStdString();
}

}  // namespace
