// The window content as it runs: the notifications it listens to, the engine's setup and the assistant's surfaces,
// the page chosen per destination, the appearance, the window's minimum size, and the consent sheet drawn light and
// dark with its texts, answered by its buttons.
#include "V5QmlWarnings.h"
#include "AI/AICommandResolver.h"
#include "AI/CommandParser.h"
#include "AI/ForensicWindowParser.h"
#include "Defaults/Defaults.h"
#include "FakeDesktopWindows.h"
#include "FakeFileChooser.h"
#include "FakeProcessSignals.h"
#include "ManualClock.h"
#include "NoActivityProbes.h"
#include "Processes/ProcessViewModel.h"
#include "System/V5Profile.h"
#include "TempHome.h"
#include "Shell/V5Dashboard.h"
#include "Shell/V5WindowModels.h"
#include "Notifications/UiNotificationCenter.h"
#include "QmlHarness.h"
#include "RecordingEngine.h"
#include "V5ControlViewsSupport.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A surface that ignores the action it is given and returns whatever the test stored in answer.
// Tests otherwise tell surfaces apart by address alone.
class NamedSurface final : public AISurface {
public:
    // Empty until a test sets it, so by default the surface resolves no action.
    std::optional<ResolvedAction> answer;
    std::vector<CitedMetric> aiContextSummary() const override { return {}; }
    std::optional<ResolvedAction> resolve(const AIAction&) const override { return answer; }
};

// Stands in for the window's page models: four surfaces with fixed addresses and a list of groups
// that the test fills in.
class FakeModels final : public V5WindowModels {
public:
    // The trailing underscore keeps the first surface apart from the processes() method, since a
    // class cannot use one name for both.
    NamedSurface processes_, applications, startup, security;
    std::vector<ProcessGroup> groups;
    std::vector<SystemProcess> processes() const override { return {}; }
    std::vector<ProcessGroup> displayedGroups() const override { return groups; }
    // The method is const but has to hand out mutable surfaces, hence the casts. The pointers lead
    // to members, so they are valid only as long as this object lives.
    AISurface* surface(V5ActiveSurface which) const override
    {
        switch (which) {
        case V5ActiveSurface::processes: return const_cast<NamedSurface*>(&processes_);
        case V5ActiveSurface::applications: return const_cast<NamedSurface*>(&applications);
        case V5ActiveSurface::startup: return const_cast<NamedSurface*>(&startup);
        case V5ActiveSurface::security: return const_cast<NamedSurface*>(&security);
        // Covers none and also overview: the dashboard makes the overview surface itself, so these
        // models are not its source.
        default: return nullptr;
        }
    }
    void clean(StorageCategoryKind) override {}
};

// ORVANEL_SOURCE_DIR is joined to the neighbouring literals at compile time, so the QML host is
// read from the source tree whatever the working directory is.
QString dashboardHostUrl() { return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Shell/DashboardHost.qml"); }

// Everything the dashboard needs, with the dashboard declared last. Members are destroyed in
// reverse order, so it goes before the settings, models, notification center and parsers to which
// it was given plain pointers.
struct Window {
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    FakeModels models;
    UiNotificationCenter notifications;
    FrenchCommandParser commandParser;
    FrenchForensicWindowParser forensicParser;
    FrenchCommandAnswers answers;
    // A view of the engine that the dashboard was given, not an owner. It must not be used once
    // the dashboard has been reset.
    RecordingEngine* engine = nullptr;
    std::unique_ptr<V5Dashboard> dashboard;

    // The page models are optional: a test passes only those of the page it shows, and the others
    // stay null. They belong to the caller, which must declare them before the Window so that they
    // outlive it.
    explicit Window(std::function<void(Defaults&)> prepare = {}, V5CompteModels* account = nullptr,
                    AccountContentModels* accountContent = nullptr, SettingsContentModels* settingsContent = nullptr,
                    V5ProcessPageModels* processes = nullptr)
    {
        // Runs before the dashboard is built, so that settings such as the initial page are in
        // place when it reads them. The default is an empty function, and calling that would
        // throw.
        if (prepare) prepare(defaults);
        auto recording = std::make_unique<RecordingEngine>();
        // The pointer has to be taken now, because the move into the setup below leaves recording
        // null.
        engine = recording.get();
        dashboard = std::make_unique<V5Dashboard>(V5Dashboard::Setup{.defaults = &defaults,
                                                                     .models = &models,
                                                                     .notifications = &notifications,
                                                                     .processes = processes,
                                                                     .account = account,
                                                                     .accountContent = accountContent,
                                                                     .settingsContent = settingsContent,
                                                                     .machineShortName = u"Atelier de Claire"_s,
                                                                     .commandParser = &commandParser,
                                                                     .forensicParser = &forensicParser,
                                                                     .answers = &answers,
                                                                     .engine = std::move(recording)});
    }
    // Dereferences the dashboard, so it is not to be called after a reset.
    V5ShellState& shell() { return *dashboard->shell(); }
    // Sends a notification, then runs the event loop once, so that work queued by a listener is
    // done before the test looks at the result.
    void post(QStringView name, QVariant object = {})
    {
        notifications.post(name, std::move(object));
        QCoreApplication::processEvents();
    }
};

TEST(V5DashboardView, NotificationsOpenTheAssistantAskOrShowAPage)
{
    // The raw value is stored before construction, so the window opens on the security page. Later
    // steps rely on that being the current page.
    Window window([](Defaults& defaults) { defaults.setString("orvanel.debug.initialModule", "nav.security"); });
    EXPECT_EQ(window.shell().destination(), V5Destination::security);

    window.post(u"com.orvanel.ui.aiQuery", 42);  // not a text: opens and sends nothing
    EXPECT_TRUE(window.shell().isAssistantOpen());
    EXPECT_TRUE(window.engine->sent.isEmpty());
    // Closed after each step, so that the next notification has to open the assistant again for
    // its check to pass.
    window.shell().closeAssistant();
    // Nobody can take it yet: it waits for the panel's field instead of vanishing.
    window.post(u"com.orvanel.ui.aiQuery", u"pourquoi si lent ?"_s);
    EXPECT_TRUE(window.shell().isAssistantOpen());
    EXPECT_TRUE(window.engine->sent.isEmpty());
    EXPECT_EQ(window.shell().assistantDraft(), u"pourquoi si lent ?"_s);
    // Takes the waiting question out, so that the empty draft checked after the widget's question
    // is not blurred by this one.
    window.shell().takeAssistantDraft();
    window.shell().closeAssistant();
    // From here on the engine accepts questions, so the next one goes straight to sent and leaves
    // no draft.
    window.engine->makeReady();
    window.post(u"com.orvanel.ui.aiQueryFromWidget", u"pourquoi le ventilateur ?"_s);
    EXPECT_TRUE(window.shell().isAssistantOpen());
    EXPECT_EQ(window.engine->sent, QStringList{u"pourquoi le ventilateur ?"_s});
    EXPECT_EQ(window.shell().assistantDraft(), QString());
    window.shell().closeAssistant();
    // This notification only opens the panel: the text it carries is neither sent nor kept.
    window.post(u"com.orvanel.ui.openAIChat", u"ignored"_s);
    EXPECT_TRUE(window.shell().isAssistantOpen());
    window.shell().closeAssistant();

    // Counts the signal and not just the final page, so a move away and back would be noticed too.
    int moves = 0;
    QObject::connect(&window.shell(), &V5ShellState::destinationChanged, [&] { ++moves; });
    // In order: a page without a destination here, a name without its prefix, an unknown page, a
    // number and an empty value. None of them may move the window.
    for (const QVariant& nothing :
         {QVariant(u"nav.network"_s), QVariant(u"storage"_s), QVariant(u"nav.inconnu"_s), QVariant(7), QVariant()})
        window.post(u"com.orvanel.ui.ouvrirDestination", nothing);
    // A valid value, but it names the page already shown, so no change is signalled and the count
    // stays at 0.
    window.post(u"com.orvanel.ui.ouvrirDestination", u"nav.security"_s);
    EXPECT_EQ(moves, 0);
    window.post(u"com.orvanel.ui.ouvrirDestination", u"nav.storage"_s);
    EXPECT_EQ(window.shell().destination(), V5Destination::storage);
    EXPECT_FALSE(window.shell().isAssistantOpen());

    // Gone with the content: nothing reaches a later window's predecessor.
    window.dashboard.reset();
    // The notification center is still alive while the dashboard is gone. There is nothing to
    // compare: the step passes if no listener of the destroyed dashboard is called. The engine
    // went with it, so its pointer is not read here.
    window.post(u"com.orvanel.ui.openAIChat");
}

TEST(V5DashboardView, SetupHandsTheEngineItsPartsAndSurfacesFollowTheDestination)
{
    Window window;
    // One displayed group of two processes, expected below as a single program with 10 + 5 = 15
    // bytes and 2 + 1.5 = 3.5 percent.
    window.models.groups = {ProcessGroup{.displayName = u"Éditeur"_s,
                                         .children = {SystemProcess{.pid = 3, .cpuPercent = 2, .ramBytes = 10},
                                                      SystemProcess{.pid = 4, .cpuPercent = 1.5, .ramBytes = 5}}}};
    AISurfaceRegistry& registry = window.dashboard->surfaces();
    EXPECT_EQ(registry.overview, nullptr);  // nothing before the content is shown
    window.dashboard->start();
    // The second call must change nothing: the engine still counts a single setup.
    window.dashboard->start();
    EXPECT_EQ(window.engine->setups, 1);
    EXPECT_EQ(window.engine->surfaceRegistry, &registry);
    ASSERT_TRUE(window.engine->runningAppsProvider);
    EXPECT_EQ(window.engine->runningAppsProvider(), (std::vector<RunningApp>{{u"Éditeur"_s, 15, 3.5}}));
    ASSERT_NE(registry.overview, nullptr);
    // Kept to compare addresses later, which shows that the overview surface is not made again
    // when the page changes.
    const AISurface* overview = registry.overview;
    EXPECT_EQ(registry.active, overview);

    // A null pointer means the page has no surface and the previous one must not stay active. The
    // list ends on the overview, so the surface made at the start has to become active again after
    // all the others.
    const std::pair<V5Destination, const AISurface*> cases[] = {
        {V5Destination::processes, &window.models.processes_},
        {V5Destination::statistics, nullptr},
        {V5Destination::applications, &window.models.applications},
        {V5Destination::startup, &window.models.startup},
        {V5Destination::security, &window.models.security},
        {V5Destination::storage, nullptr},
        {V5Destination::settings, nullptr},
        {V5Destination::account, nullptr},
        {V5Destination::overview, overview},
    };
    for (const auto& [destination, surface] : cases) {
        window.shell().goTo(destination);
        EXPECT_EQ(registry.active, surface) << V5Destinations::toString(destination).toStdString();
        EXPECT_EQ(registry.overview, overview);  // made once
    }

    // An action the engine hands over goes through the window's routing.
    window.models.security.answer = ResolvedAction::navigate(OrvanelModule::security);
    // The action is resolved by the active surface, so the page must be the one whose surface
    // holds the answer.
    window.shell().goTo(V5Destination::security);
    // Calls the handler that the dashboard put on the engine, as the engine would. The window is
    // already on the security page, so the opened assistant is the effect that can be seen.
    window.engine->onResolvedAction(AIAction::navigate(u"security"_s));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.shell().isAssistantOpen());
}

TEST(V5DashboardView, PageChoiceIsMadeAfreshAndThemeFollowsItsKey)
{
    Window window;
    EXPECT_EQ(window.dashboard->pageName(), u"V5OverviewView"_s);
    // Written after the dashboard was built: the switch is read when the page is chosen, so it
    // counts for the next visit without a restart.
    window.defaults.setBool("orvanel.ui.v5.processes", false);
    window.shell().goTo(V5Destination::processes);
    EXPECT_EQ(window.dashboard->pageName(), u"ProcessLumenoView"_s);
    // The network module has no destination in this window, so the request is dropped and the
    // current page stays.
    window.shell().moduleBinding().set(OrvanelModule::network);  // the older page asks for the network page
    EXPECT_EQ(window.shell().destination(), V5Destination::processes);
    // The account's switch ends in "compte", unlike the other page switches, which end in the
    // destination's name.
    window.defaults.setBool("orvanel.ui.v5.compte", false);
    window.shell().goTo(V5Destination::account);
    EXPECT_EQ(window.dashboard->pageName(), u"AccountContentView"_s);

    EXPECT_FALSE(window.dashboard->isDark());  // no desktop answer: light
    // No event is processed between the write and the check, so isDark() has to read the stored
    // value at each call.
    window.defaults.setWholeNumber("orvanel.theme", 2);
    EXPECT_TRUE(window.dashboard->isDark());
    // 5 is not a forced theme, so the answer falls back to the desktop, which gives none here, and
    // the result is light again.
    window.defaults.setWholeNumber("orvanel.theme", 5);
    EXPECT_FALSE(window.dashboard->isDark());
}

TEST(V5DashboardView, AccountPageOpensTheSettings)
{
    TempHome home;
    Defaults profileDefaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    FakeFileChooser chooser;
    V5Profile profile(profileDefaults, chooser);
    ManualClock clock;
    // The sources are built by a function that captures the locals above by reference. They are
    // declared first and therefore outlive the account models.
    V5CompteModels account(
        [&] { return V5CompteState::Sources{.defaults = &profileDefaults, .clock = &clock, .profile = &profile}; });
    Window window({}, &account);
    QmlHarness qml;
    // The host is declared after the window and the QML harness, so it is destroyed first and its
    // bindings never see a dead dashboard.
    auto host = qml.create(dashboardHostUrl(), {{"dashboard", QVariant::fromValue<QObject*>(window.dashboard.get())}});
    ASSERT_TRUE(host) << qml.errors().toStdString();
    window.shell().goTo(V5Destination::account);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.dashboard->pageName(), u"V5CompteView"_s);
    // The page name alone only tells what was chosen; finding an item of the page shows that its
    // QML was really loaded.
    ASSERT_NE(V5ControlTest::item(host.get(), u"carteVous"_s), nullptr);
    // The object named page holds the loaded view in its item property, and it is that view, not
    // the holder, which has openSettings().
    QQuickItem* page = V5ControlTest::item(host.get(), u"page"_s)->property("item").value<QQuickItem*>();
    ASSERT_NE(page, nullptr);
    qml.evaluate(page, u"openSettings()"_s);
    EXPECT_EQ(window.shell().destination(), V5Destination::settings);
    // A failing binding only logs a warning and does not stop the host from being created, so the
    // warnings are checked separately.
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

TEST(V5DashboardView, TheAccountSwitchOffShowsTheFirstGenerationAccountPage)
{
    TempHome home;
    Defaults pageDefaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    // Counts how often the page asks for its sources: one visit must ask exactly once.
    int showings = 0;
    AccountContentModels accountContent([&] {
        ++showings;
        return AccountContentState::Sources{.defaults = &pageDefaults};
    });
    // The switch is turned off before construction, and only the older page's models are given;
    // the newer account models stay null.
    Window window([](Defaults& defaults) { defaults.setBool("orvanel.ui.v5.compte", false); }, nullptr,
                  &accountContent);
    QmlHarness qml;
    auto host = qml.create(dashboardHostUrl(), {{"dashboard", QVariant::fromValue<QObject*>(window.dashboard.get())}});
    ASSERT_TRUE(host) << qml.errors().toStdString();
    window.shell().goTo(V5Destination::account);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.dashboard->pageName(), u"AccountContentView"_s);
    EXPECT_NE(V5ControlTest::item(host.get(), u"proofBand"_s), nullptr);
    EXPECT_EQ(showings, 1);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

TEST(V5DashboardView, TheSettingsSwitchOffShowsTheFirstGenerationSettingsPage)
{
    TempHome home;
    Defaults pageDefaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    int showings = 0;
    SettingsContentModels settingsContent([&] {
        ++showings;
        return SettingsContentState::Sources{.defaults = &pageDefaults};
    });
    // The two null arguments are the newer and the older account models, which this test does not
    // show.
    Window window([](Defaults& defaults) { defaults.setBool("orvanel.ui.v5.settings", false); }, nullptr, nullptr,
                  &settingsContent);
    QmlHarness qml;
    auto host = qml.create(dashboardHostUrl(), {{"dashboard", QVariant::fromValue<QObject*>(window.dashboard.get())}});
    ASSERT_TRUE(host) << qml.errors().toStdString();
    window.shell().goTo(V5Destination::settings);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.dashboard->pageName(), u"SettingsContentView"_s);
    EXPECT_NE(V5ControlTest::item(host.get(), u"aboutCard"_s), nullptr);
    EXPECT_EQ(showings, 1);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

TEST(V5DashboardView, TheProcessSwitchOffShowsTheFirstGenerationProcessPage)
{
    ManualClock clock;
    QTemporaryDir folder;
    Defaults pageDefaults{Defaults::kStandardSuite, folder.path().toStdString()};
    // The underscore is needed because Qt defines signals as a macro. The same two fakes serve the
    // model and the page's lighten sources, so both act on one set of processes and windows.
    const auto signals_ = std::make_shared<FakeProcessSignals>();
    const auto windows = std::make_shared<FakeDesktopWindows>();
    // The reading is empty and the purge and grant functions are left unset: the page has to load
    // without any process to list.
    ProcessViewModel model(ProcessViewSources{.read = [] { return ProcessReading{}; },
                                              .purge = {},
                                              .readGrants = {},
                                              .processSignals = signals_,
                                              .windows = windows},
                           clock, SystemProcessRule::thisSystem());
    V5ProcessPageModels processes(V5ProcessPage::Setup{
        .model = &model,
        .clock = &clock,
        .defaults = &pageDefaults,
        .lightenSources = {
            .newProbes = [] { return std::make_shared<NoProbes>(); }, .processSignals = signals_, .windows = windows}});
    {
        // The inner block destroys the QML host and the window before the model they display is
        // shut down below.
        Window window([](Defaults& defaults) { defaults.setBool("orvanel.ui.v5.processes", false); }, nullptr, nullptr,
                      nullptr, &processes);
        // The host for the process page exists because process models were passed in.
        ASSERT_NE(window.dashboard->processHost(), nullptr);
        QmlHarness qml;
        auto host =
            qml.create(dashboardHostUrl(), {{"dashboard", QVariant::fromValue<QObject*>(window.dashboard.get())}});
        ASSERT_TRUE(host) << qml.errors().toStdString();
        window.shell().goTo(V5Destination::processes);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.dashboard->pageName(), u"ProcessLumenoView"_s);
        EXPECT_NE(V5ControlTest::item(host.get(), u"familiesCard"_s), nullptr);
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
    }
    model.shutdown();
}

TEST(V5DashboardView, ATypedQuestionStaysInTheFieldUntilSomeoneCanTakeIt)
{
    V5ControlTest::MotionSetting motion(true);
    Window window;
    QmlHarness qml;
    auto host = qml.create(dashboardHostUrl(), {{"dashboard", QVariant::fromValue<QObject*>(window.dashboard.get())}});
    // Key events need the window itself. The cast gives null both when creation failed and when
    // the root is not a window, so a single check covers the two.
    auto* view = qobject_cast<QQuickWindow*>(host.get());
    ASSERT_TRUE(view) << qml.errors().toStdString();
    // Focus changes and layout can take several turns of the event loop, and grabbing the window
    // forces a frame to be drawn. Two frames with three turns each let one change lead to another
    // before the checks.
    const auto settle = [&] {
        for (int frame = 0; frame < 2; ++frame) {
            for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
            view->grabWindow();
        }
    };
    // Ctrl+K opens the assistant and must also put the focus in its question field.
    QTest::keyClick(view, Qt::Key_K, Qt::ControlModifier);
    settle();
    QQuickItem* field = V5ControlTest::item(view, u"questionField"_s);
    // Typed keys go to the item with the active focus, so the test stops here if it is not the
    // field; the later checks would mean nothing.
    ASSERT_TRUE(field && field->hasActiveFocus());
    // Sends one key per char, which suits only plain ASCII texts such as those used here.
    const auto type = [&](std::string_view text) {
        for (const char typed : text) QTest::keyClick(view, typed);
        settle();
    };
    const auto text = [&] { return field->property("text").toString(); };

    // Still preparing its model: the question is not lost, it stays typed.
    type("Pourquoi ?");
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    EXPECT_EQ(text(), u"Pourquoi ?"_s);
    EXPECT_TRUE(window.engine->sent.isEmpty());

    window.engine->makeReady();
    // The same key on the same text now sends the question and empties the field, which shows that
    // only the engine's state held it back.
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    EXPECT_EQ(window.engine->sent, QStringList{u"Pourquoi ?"_s});
    EXPECT_EQ(text(), QString());

    // While a reply is written, the button is off, a question waits, and a local command still goes.
    window.engine->setStreaming(true);
    type("Et ensuite ?");
    EXPECT_FALSE(V5ControlTest::item(view, u"sendButton"_s)->isEnabled());
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    EXPECT_EQ(text(), u"Et ensuite ?"_s);
    // Selects the waiting question so that the command replaces it; otherwise the field would hold
    // "Et ensuite ?ferme Navigateur".
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    type("ferme Navigateur");
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    EXPECT_EQ(text(), QString());
    // The command is recorded as a user message and never reaches sent, which still holds only the
    // first question.
    EXPECT_EQ(window.engine->userMessages, QStringList{u"ferme Navigateur"_s});
    EXPECT_EQ(window.engine->sent, QStringList{u"Pourquoi ?"_s});
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

// The parameter is true for the dark appearance and false for the light one.
class V5DashboardRender : public testing::TestWithParam<bool> {};

TEST_P(V5DashboardRender, ContentWithTheConsentSheetOpen)
{
    const bool isDark = GetParam();
    Window window([&](Defaults& defaults) {
        // Both values force the theme, so the picture does not depend on the desktop that runs the
        // test.
        defaults.setWholeNumber("orvanel.theme", isDark ? 2 : 1);
        // Opens on the processes page so that its surface, which is given the answer below, is the
        // active one.
        defaults.setString("orvanel.debug.initialModule", "nav.processes");
        defaults.setBool("orvanel.amorce.processes", true);
    });
    QmlHarness qml;
    auto host = qml.create(dashboardHostUrl(), {{"dashboard", QVariant::fromValue<QObject*>(window.dashboard.get())}});
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* view = qobject_cast<QQuickWindow*>(host.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->minimumWidth(), 1064);
    EXPECT_EQ(view->minimumHeight(), 620);
    EXPECT_EQ(window.engine->setups, 1);  // started once shown

    // A confirm answer means the action must wait for the user: the sheet opens with this message
    // instead of the processes being closed.
    window.models.processes_.answer = ResolvedAction::confirm(
        AIAction::kill(u"Navigateur"_s), u"2 processus seront fermés (SIGTERM) :\nweb, web-helper."_s);
    window.engine->onResolvedAction(AIAction::kill(u"Navigateur"_s));
    QCoreApplication::processEvents();
    // The sheet may appear only after some event processing, so the test waits up to two seconds
    // for its cancel button before taking the picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QmlHarness::showsText(view, u"Annuler"_s); }, 2000));
    const QImage image = qml.render(view);
    for (const QString& text :
         {u"Fermer « Navigateur » ?"_s, u"2 processus seront fermés (SIGTERM) :\nweb, web-helper."_s,
          u"Orvanel ne l’exécute que si vous l’acceptez. Rien n’a encore été fait."_s, u"Annuler"_s, u"Fermer"_s,
          u"Processus"_s})
        EXPECT_TRUE(QmlHarness::showsText(view, text)) << text.toStdString();
    // Samples a pixel near the left edge at half height. Lightness runs from 0 to 255, so below
    // 128 counts as dark, and that must agree with the requested theme.
    EXPECT_EQ(image.pixelColor(5, image.height() / 2).lightness() < 128, isDark);
    // Pictures are written only when this variable names a folder; an ordinary run leaves no files
    // behind.
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) /
                                        (isDark ? "dashboard-consent-dark.png" : "dashboard-consent-light.png"));

    // Escape is the sheet's, not the shell's: the assistant stays as it was and the request is cancelled once.
    window.shell().openAssistant();
    QTest::keyClick(view, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.dashboard->commands()->hasPendingAction());
    EXPECT_TRUE(window.shell().isAssistantOpen());
    // Comparing the whole list shows that the cancellation was noted exactly once.
    EXPECT_EQ(window.engine->notes, QStringList{u"Entendu, je n’ai rien fait."_s});
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

// testing::Bool() runs the test with false and with true, and the function gives each run a
// readable name. The names must be distinct, since they become part of the test names.
INSTANTIATE_TEST_SUITE_P(Appearances, V5DashboardRender, testing::Bool(),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

}  // namespace
