// The onboarding window, the first view and the first-generation panel in the real window (Main.qml) on the
// offscreen platform, over the onboarding model with stand-ins: Return and the buttons, the sheet, activation,
// Reduce Motion, the theme toggle on a dark desktop, the first view's end on a manual clock, the first-generation
// steps and render passes in both appearances without a QML warning. Pictures for review go to ORVANEL_SHOTS_DIR.

#include "OnboardingFakes.h"

#include "Appearance/DesktopAppearance.h"
#include "Defaults/Defaults.h"
#include "Design/V5/V5MotionValues.h"
#include "MainWindow/MainWindowGeometry.h"
#include "MainWindow/WindowAppearance.h"
#include "MainWindow/WindowContentModel.h"
#include "ManualClock.h"
#include "Design/OrvanelControls.h"
#include "Design/V5/V5Status.h"
#include "Onboarding/V5OnboardingWindowModel.h"
#include "Onboarding/Views/V5OnboardingLooks.h"
#include "PrivateBus.h"
#include "QmlHarness.h"
#include "SampleRecords.h"
#include "TempHome.h"
#include "V5ControlViewsSupport.h"

#include <QDBusContext>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using namespace V5ControlTest;

namespace {

// The desktop's settings portal, answering the colour scheme it holds.
class DarkPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public slots:
    // The value is wrapped twice, a variant inside the reply's variant, as this portal's Read
    // method answers. Both arguments are ignored; the 1 is what makes DesktopAppearance report a
    // dark desktop in the toggle test.
    QDBusVariant Read(const QString&, const QString&) { return QDBusVariant(QVariant::fromValue(QDBusVariant(1u))); }
};

// Depth-first search for an item whose whole text equals the given one. A hidden item ends the
// search of its branch, since its children are not seen either. Opacity is not looked at, so a
// text faded to 0 still counts as shown.
bool showsVisibleText(QQuickItem* root, const QString& text)
{
    if (!root || !root->isVisible()) return false;
    if (root->property("text").toString() == text) return true;
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return showsVisibleText(child, text); });
}

// Main.qml over a fresh home, its content model and the onboarding's stand-ins.
struct Window {
    // A given desktop appearance leaves the theme unwritten, so the desktop decides and isDark has
    // no effect; otherwise isDark is stored as the user's choice. The size is a parameter for the
    // test of a narrow layout.
    explicit Window(bool isDark, const DesktopAppearance* desktop = nullptr, bool secondGeneration = true,
                    QSizeF size = QSizeF(1080, 700))
    {
        if (desktop == nullptr) defaults.setWholeNumber("orvanel.theme", isDark ? 2 : 1);
        // Only false is written: with nothing stored, the second-generation onboarding is the one
        // shown.
        if (!secondGeneration) defaults.setBool("orvanel.ui.v5.onboarding", false);
        appearance = std::make_unique<WindowAppearance>(defaults, desktop);
        // The callbacks read this object's fields when called, not now, so a test can change the
        // sample flag later; it must then call sampleChanged() for the content model to look
        // again.
        contents = std::make_unique<WindowContentModel>(
            WindowContentModel::Setup{.defaults = &defaults,
                                      .clock = &clock,
                                      .hasSample = [this] { return sample; },
                                      .reduceMotion = [] { return V5MotionValues::instance()->reduce(); },
                                      .connect = [this] { ++connects; }});
        // The agent's reading is fetched through the callback in the same way; after a new reading
        // is assigned, agentChanged() makes the window take it up.
        factory = std::make_unique<V5OnboardingFactory>(V5OnboardingWindowModel::Setup{
            .model = world.setup(), .agent = [this] { return reading; }, .defaults = &defaults, .clock = &clock});
        // Created last, because the QML tree receives bare pointers to the content model, the
        // appearance and the factory, which must exist by then.
        host = qml.create(u"qrc:/Orvanel/MainWindow/Main.qml"_s,
                          {{"windowTitle", MainWindowGeometry::title()},
                           {"defaultSize", size},
                           {"minimumSize", MainWindowGeometry::minimumContentSize},
                           {"contents", QVariant::fromValue<QObject*>(contents.get())},
                           {"appearance", QVariant::fromValue<QObject*>(appearance.get())},
                           {"onboarding", QVariant::fromValue<QObject*>(factory.get())}});
        // Null when the QML gave no window; the tests assert before they go on and print the QML
        // errors.
        window = qobject_cast<QQuickWindow*>(host.get());
        if (window) {
            exposed = QTest::qWaitForWindowExposed(window);
            window->requestActivate();
            settle();
        }
    }
    // The QML tree goes before the members it points to, so nothing in it can reach a destroyed
    // model while closing.
    ~Window() { host.reset(); }

    // Handling one event may post another, so the queue is processed three times. Grabbing the
    // window then forces a frame, which brings the items' layout up to date for the assertions.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    // Looked up afresh on each call, since the window's content can change. Null when the
    // second-generation view is not there, as with the first-generation panel.
    V5OnboardingWindowModel* onboarding()
    {
        QObject* view = find(host.get(), u"V5OnboardingView"_s);
        return view ? qobject_cast<V5OnboardingWindowModel*>(view->property("window").value<QObject*>()) : nullptr;
    }
    // Dereferences without a check: call it only while the onboarding view is loaded.
    V5OnboardingModel& model() { return onboarding()->model(); }
    QQuickItem* view(const QString& name) { return item(host.get(), name); }
    bool shows(const QString& text) { return showsVisibleText(window->contentItem(), text); }
    // Sends a real mouse click to the item's centre rather than calling its handler, so an item
    // that is disabled or covered does not react. The item must exist.
    void click(const QString& name)
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(view(name)));
        settle();
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(window, key);
        settle();
    }
    // Renders on every run, so an empty picture fails the test even where no folder is set; the
    // file is written only when the variable names one.
    void shoot(const std::string& name)
    {
        const QImage image = qml.render(window);
        EXPECT_FALSE(image.isNull());
        if (const char* folder = std::getenv("ORVANEL_SHOTS_DIR"))
            QmlHarness::writePng(image, std::filesystem::path(folder) / (name + ".png"));
    }

    TempHome home;
    Defaults defaults;
    ManualClock clock;
    OnboardingWorld world;
    bool sample = false;
    V5OnboardingAgentReading reading;
    int connects = 0;
    std::unique_ptr<WindowAppearance> appearance;
    std::unique_ptr<WindowContentModel> contents;
    std::unique_ptr<V5OnboardingFactory> factory;
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // Borrowed from host, which owns it; not valid after host is reset.
    QQuickWindow* window = nullptr;
    bool exposed = false;
};

// Sets the process-wide motion setting and puts the former value back at the end of the scope.
// Declared before the Window, it is in force when the QML loads and outlives it.
class ReducedMotion {
public:
    explicit ReducedMotion(bool reduce) : m_was(V5MotionValues::instance()->reduce())
    {
        V5MotionValues::instance()->setReduce(reduce);
    }
    ~ReducedMotion() { V5MotionValues::instance()->setReduce(m_was); }

private:
    bool m_was;
};

const char* kSteps[] = {"welcome", "privacy", "background", "permission", "engine", "ready"};

}  // namespace

TEST(V5OnboardingView, EachStepSheetAndToastInBothAppearances)
{
    // With motion reduced the step's fade does not run, so the pictures show each step finished.
    const ReducedMotion still(true);
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        Window w(isDark);
        ASSERT_NE(w.window, nullptr) << w.qml.errors().toStdString();
        ASSERT_NE(w.onboarding(), nullptr);
        EXPECT_EQ(w.connects, 1) << "showing the onboarding connects the agent client";
        for (const char* step : kSteps) {
            w.onboarding()->selectStep(QString::fromLatin1(step));
            w.settle();
            EXPECT_TRUE(w.shows(w.onboarding()->title()));
            EXPECT_TRUE(w.shows(w.onboarding()->primaryAction()));
            EXPECT_TRUE(w.shows(w.onboarding()->sceneTitle()));
            QQuickItem* panel = w.view(V5OnboardingLooks().panelName(QString::fromLatin1(step)));
            ASSERT_NE(panel, nullptr) << step;
            EXPECT_TRUE(panel->isVisible()) << step;
            w.shoot(std::string("onboarding-") + step + (isDark ? "-dark" : "-light"));
        }
        w.onboarding()->selectStep(u"permission"_s);
        // The sheet is raised through the model, then closed with the Escape key, and both sides
        // are read after: a popup that closed without clearing the model's flag would leave the
        // two in disagreement.
        w.model().setShowsPermissionSheet(true);
        w.settle();
        QObject* sheet = find(w.host.get(), u"feuille"_s);
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->property("visible").toBool());
        w.shoot(std::string("onboarding-sheet") + (isDark ? "-dark" : "-light"));
        w.press(Qt::Key_Escape);
        EXPECT_FALSE(sheet->property("visible").toBool());
        EXPECT_FALSE(w.model().showsPermissionSheet());
        w.model().setToast(QString::fromUtf8(V5OnboardingModel::kToastGranted));
        w.settle();
        EXPECT_TRUE(w.shows(QString::fromUtf8(V5OnboardingModel::kToastGranted)));
        w.shoot(std::string("onboarding-toast") + (isDark ? "-dark" : "-light"));
        EXPECT_TRUE(w.qml.warnings().isEmpty()) << w.qml.errors().toStdString();
    }
}

TEST(V5OnboardingView, ReturnPressesThePrimaryButtonExceptWhileInstallingOrUnderTheSheet)
{
    Window w(false);
    ASSERT_NE(w.onboarding(), nullptr) << w.qml.errors().toStdString();
    EXPECT_FALSE(w.view(u"retour"_s)->isVisible()) << "no way back from the welcome step";
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.model().step(), V5OnboardingStep::privacy);
    EXPECT_TRUE(w.view(u"retour"_s)->isVisible());

    w.onboarding()->selectStep(u"engine"_s);
    w.press(Qt::Key_Return);
    ASSERT_EQ(w.world.installer->loads.size(), 1u);
    EXPECT_FALSE(w.view(u"principal"_s)->isEnabled());
    w.press(Qt::Key_Return);
    // By the presentation's table an installing engine's primary action goes to ready; the step
    // staying put shows that Return respects the disabled button, and no second load is started.
    EXPECT_EQ(w.model().step(), V5OnboardingStep::engine);
    EXPECT_EQ(w.world.installer->loads.size(), 1u);

    w.onboarding()->selectStep(u"permission"_s);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(w.model().showsPermissionSheet());
    w.press(Qt::Key_Escape);
    EXPECT_FALSE(w.model().showsPermissionSheet());
    // Escape is no answer: access stays denied, so the sheet can be presented again. The sheet's
    // button for going on without access, by contrast, records declined.
    EXPECT_EQ(w.model().access(), V5OnboardingAccess::denied);
    EXPECT_EQ(w.model().step(), V5OnboardingStep::permission);
}

TEST(V5OnboardingView, OfflineTheEngineStepGoesOnWithoutTheEngineToTheMainWindow)
{
    const ReducedMotion still(true);
    Window w(false);
    ASSERT_NE(w.onboarding(), nullptr) << w.qml.errors().toStdString();
    w.onboarding()->selectStep(u"engine"_s);
    w.settle();
    EXPECT_FALSE(w.view(u"secondaire"_s)->isVisible()) << "before any try, the step's own action is the way";
    w.click(u"principal"_s);
    ASSERT_EQ(w.world.installer->loads.size(), 1u);
    // The load fails as a network library would report it, with a host name in the message. The
    // window must show its own offline sentence and keep that message out of sight.
    w.world.installer->loads[0].done(ModelError{.code = ModelErrorCode::offline,
                                                .message = "Connexion au dépôt de modèles impossible : Could not "
                                                           "resolve host: huggingface.co",
                                                .transferCode = 6});
    // The failure may reach the window after a turn of the event loop, so the test waits for the
    // text, ten seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows(u"Hors ligne — le téléchargement reprendra"_s); }, 10000));
    EXPECT_FALSE(w.shows(u"Could not resolve host: huggingface.co"_s));
    // The step's buttons stay, and the way on is beside them.
    EXPECT_TRUE(w.shows(u"Reprendre l’installation"_s));
    EXPECT_TRUE(w.shows(u"Retour"_s));
    ASSERT_TRUE(w.view(u"secondaire"_s)->isVisible());
    EXPECT_TRUE(w.shows(u"Continuer sans le moteur"_s));
    w.shoot("onboarding-engine-offline");
    w.click(u"secondaire"_s);
    EXPECT_EQ(w.model().step(), V5OnboardingStep::ready);
    EXPECT_EQ(w.world.installer->loads.size(), 1u) << "going on starts nothing";
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.defaults.boolValue("orvanel.onboardingDone"), true);
    w.settle();
    EXPECT_EQ(w.host->property("content").toString(), u"main"_s) << "reduced motion: the first view ends at once";
    EXPECT_TRUE(w.qml.warnings().isEmpty()) << w.qml.errors().toStdString();
}

TEST(V5OnboardingView, ReadyClickedThenReturnFinishesOnce)
{
    Window w(false);
    ASSERT_NE(w.onboarding(), nullptr) << w.qml.errors().toStdString();
    int finishes = 0;
    // Connected before the step is chosen, so a finish raised by the click on the step marker
    // would be counted as well and fail the test.
    QObject::connect(w.onboarding(), &V5OnboardingWindowModel::finished, [&] { ++finishes; });
    w.click(u"jalon-ready"_s);
    EXPECT_EQ(w.model().step(), V5OnboardingStep::ready);
    w.press(Qt::Key_Return);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(w.contents->content(), WindowContent::firstView);
    EXPECT_EQ(w.defaults.boolValue("orvanel.onboardingDone"), true);
    EXPECT_NE(w.view(u"V5EntreeView"_s), nullptr);
}

TEST(V5OnboardingView, ActivationRefreshesAccessThenTheAgent)
{
    Window w(false);
    ASSERT_NE(w.onboarding(), nullptr) << w.qml.errors().toStdString();
    EXPECT_EQ(w.model().access(), V5OnboardingAccess::denied);
    w.world.readable = true;
    w.world.agent.current = LoginServiceStatus::enabled;
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(w.model().access(), V5OnboardingAccess::granted);
    EXPECT_EQ(w.model().agent(), V5OnboardingAgent::enabled());
}

TEST(V5OnboardingView, UnderReduceMotionStepsAndTheToastChangeAtOnce)
{
    for (const bool reduce : {true, false}) {
        SCOPED_TRACE(reduce ? "reduced" : "animated");
        const ReducedMotion motion(reduce);
        Window w(false);
        ASSERT_NE(w.onboarding(), nullptr) << w.qml.errors().toStdString();
        QObject* fade = find(w.host.get(), u"stepAnimation"_s);
        ASSERT_NE(fade, nullptr);
        // The first step's own fade ends first, so only the next step's can start.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fade->property("running").toBool(); }, 10000));
        QSignalSpy starts(fade, SIGNAL(started()));
        // Sent directly rather than through press(), whose settle() runs the event loop and would
        // let the fade advance before it is measured.
        QTest::keyClick(w.window, Qt::Key_Return);
        EXPECT_EQ(w.model().step(), V5OnboardingStep::privacy);
        EXPECT_EQ(starts.count(), reduce ? 0 : 1);
        if (reduce) {
            EXPECT_EQ(w.view(u"etape"_s)->opacity(), 1.0);
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.view(u"etape"_s)->opacity() == 1.0; }, 10000));
        }

        QQuickItem* toast = w.view(u"toast"_s);
        w.model().setToast(u"Bonjour"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return toast->opacity() == 1.0; }, 10000));
        w.model().setToast(std::nullopt);
        // No event is processed between clearing the toast and this line: reduced, it is gone
        // already; animated, it is still fully opaque and fades once the loop runs.
        EXPECT_EQ(toast->opacity(), reduce ? 0.0 : 1.0);
        if (!reduce) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return toast->opacity() == 0.0; }, 10000));
        }
    }
}

TEST(V5OnboardingView, OnADarkDesktopTheToggleWritesLightAndTheWindowTurnsLight)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection server = bus.connect(u"portal"_s);
    DarkPortal portal;
    // The object is registered before the service name, so a client that sees the name finds the
    // object answering. Slots are exported because Read is one.
    ASSERT_TRUE(server.registerObject(u"/org/freedesktop/portal/desktop"_s, &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(server.registerService(u"org.freedesktop.portal.Desktop"_s));
    DesktopAppearance desktop(bus.connect(u"client"_s));
    // Both ends of the bus live in this process, and waiting here runs the event loop that lets
    // the portal answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.hasAnswered(); }, 10000));
    ASSERT_TRUE(desktop.isDark());

    Window w(true, &desktop);
    ASSERT_NE(w.onboarding(), nullptr) << w.qml.errors().toStdString();
    EXPECT_TRUE(w.appearance->isDark());
    EXPECT_EQ(w.onboarding()->toggleHelp(), u"Passer au thème clair"_s);
    w.click(u"bascule"_s);
    // The click stores an explicit choice, 1 for light, which then prevails over a desktop that is
    // still dark.
    EXPECT_EQ(w.defaults.wholeNumberValue("orvanel.theme"), 1);
    EXPECT_FALSE(w.appearance->isDark());
    EXPECT_FALSE(w.onboarding()->isDark());
    EXPECT_EQ(w.onboarding()->toggleHelp(), u"Passer au thème sombre"_s);
    const QImage image = w.qml.render(w.window);
    // A pixel near the lower left corner is compared with the light canvas colour, so the painted
    // window is checked and not just the model's answer.
    EXPECT_EQ(image.pixelColor(2, image.height() - 2), V5OnboardingLooks().look(false).canvas);
}

TEST(V5EntreeView, EndsOnTheFirstSampleOrAfterItsPause)
{
    // endsAt is counted from the end of the onboarding. Zero means that the first view is passed
    // over at once; with no sample, 1860 ms is the length of its pause. The 500 ms case shows that
    // a sample cuts the pause short.
    const struct {
        const char* name;
        bool reduce;
        bool sampleBefore;
        std::optional<std::chrono::milliseconds> sampleAt;
        std::chrono::milliseconds endsAt;
    } cases[] = {
        {"sample already there", false, true, std::nullopt, 0ms},
        {"reduce motion", true, false, std::nullopt, 0ms},
        {"sample at 0.5 s", false, false, 500ms, 500ms},
        {"none", false, false, std::nullopt, 1860ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReducedMotion motion(c.reduce);
        Window w(false);
        ASSERT_NE(w.onboarding(), nullptr) << w.qml.errors().toStdString();
        w.sample = c.sampleBefore;
        w.contents->sampleChanged();
        w.onboarding()->selectStep(u"ready"_s);
        w.press(Qt::Key_Return);
        // What the window shows, not only what its content model chose.
        const auto showsMain = [&] {
            return w.contents->content() == WindowContent::main &&
                   w.host->property("content").toString() == u"main"_s &&
                   !w.shows(u"Orvanel prépare votre première vue"_s);
        };
        // The clock has not been advanced here, so the main content must come without any pause.
        if (c.endsAt == 0ms) {
            EXPECT_TRUE(showsMain()) << w.host->property("content").toString().toStdString();
            EXPECT_TRUE(w.qml.warnings().isEmpty()) << w.qml.errors().toStdString();
            continue;
        }
        EXPECT_EQ(w.contents->content(), WindowContent::firstView);
        EXPECT_TRUE(w.shows(u"Orvanel prépare votre première vue"_s));
        EXPECT_TRUE(w.shows(u"Première mesure en cours, depuis cet ordinateur."_s));
        w.shoot("first-view");
        // One millisecond short: the case without a sample stops at 1859 ms and must still show
        // the first view, then ends on the next millisecond; the other stops at 499 ms and gets
        // its sample at 500.
        w.clock.advance(c.endsAt - 1ms);
        w.settle();
        if (c.sampleAt) {
            w.sample = true;
            w.clock.advance(1ms);
            // The flag alone would go unnoticed; this call is what ends the view before its pause
            // is over.
            w.contents->sampleChanged();
        } else {
            EXPECT_EQ(w.contents->content(), WindowContent::firstView);
            w.clock.advance(1ms);
        }
        w.settle();
        EXPECT_TRUE(showsMain()) << w.host->property("content").toString().toStdString();
        EXPECT_TRUE(w.qml.warnings().isEmpty()) << w.qml.errors().toStdString();
    }
}

TEST(OnboardingView, TwoStepsThenTheMainContentAndKeysWithoutTexts)
{
    // The third argument turns the second generation off, so onboarding() has no view to find here
    // and the test works through the items and the content model.
    Window w(false, nullptr, false);
    ASSERT_NE(w.window, nullptr) << w.qml.errors().toStdString();
    ASSERT_EQ(w.contents->content(), WindowContent::firstGenerationOnboarding);
    EXPECT_EQ(w.connects, 0) << "the first-generation onboarding connects nothing";
    EXPECT_TRUE(w.shows(u"Bienvenue dans Orvanel"_s));
    EXPECT_TRUE(w.shows(u"Continuer"_s));
    EXPECT_EQ(w.view(u"point0"_s)->property("color").value<QColor>(), OrvanelPaletteValues::vCOk());
    w.shoot("first-generation-welcome");
    w.click(u"bouton"_s);
    EXPECT_TRUE(w.shows(u"Ce qu’Orvanel fait pour toi"_s));
    EXPECT_TRUE(w.shows(u"Commencer"_s));
    EXPECT_TRUE(w.shows(u"Surveillance temps réel"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w.view(u"point1"_s)->property("color").value<QColor>() == OrvanelPaletteValues::vCOk(); }, 10000));
    w.shoot("first-generation-features");
    w.click(u"bouton"_s);
    EXPECT_EQ(w.defaults.boolValue("orvanel.onboardingDone"), true);
    EXPECT_EQ(w.contents->content(), WindowContent::main);
    EXPECT_TRUE(w.qml.warnings().isEmpty()) << w.qml.errors().toStdString();

    // A second end does no harm.
    w.contents->finishOnboarding();
    EXPECT_EQ(w.contents->content(), WindowContent::main);
}

TEST(OnboardingView, ATableWithoutTheKeysShowsTheKeys)
{
    QmlHarness qml;
    // Created without properties, so the panel has no text table and falls back to the keys
    // themselves; a lacking translation stays visible instead of leaving a blank.
    const auto panel = qml.create(u"qrc:/Orvanel/OnboardingView.qml"_s);
    ASSERT_TRUE(panel) << qml.errors().toStdString();
    EXPECT_TRUE(QmlHarness::showsText(panel.get(), u"onboarding.welcome"_s));
    EXPECT_TRUE(QmlHarness::showsText(panel.get(), u"onboarding.continue"_s));
    QSignalSpy finishes(panel.get(), SIGNAL(onFinish()));
    // The first press moves from the welcome step to the features without finishing; on that last
    // step the panel emits onFinish per press and keeps no memory of it.
    QMetaObject::invokeMethod(panel.get(), "press");
    EXPECT_TRUE(QmlHarness::showsText(panel.get(), u"onboarding.features"_s));
    EXPECT_TRUE(QmlHarness::showsText(panel.get(), u"onboarding.start"_s));
    EXPECT_EQ(finishes.count(), 0);
    QMetaObject::invokeMethod(panel.get(), "press");
    QMetaObject::invokeMethod(panel.get(), "press");
    EXPECT_EQ(finishes.count(), 2) << "each press on the last step ends it; the owner makes the second harmless";
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

namespace {

// The status of the status icon inside `root`'s card.
int iconStatus(QQuickItem* root)
{
    if (!root) return -1;
    if (root->metaObject()->indexOfProperty("status") >= 0 && root->property("box").toDouble() == 34)
        return root->property("status").toInt();
    for (QQuickItem* child : root->childItems())
        if (const int found = iconStatus(child); found >= 0) return found;
    return -1;
}

int onboardingStatus(V5Status s) { return static_cast<int>(s); }

}  // namespace

TEST(V5OnboardingPanelsView, EachPanelInEachStateInBothAppearances)
{
    const ReducedMotion still(true);
    // Dated 12 s before a fresh manual clock's time, which is also where the window's own clock
    // starts, so the welcome line reads "il y a 12 s".
    SystemMetrics sample = fullSample(4, Date(ManualClock().wallNow().secondsSinceReference() - 12));
    sample.cpu.overallPercent = 12.5;
    // The charge from the full sample is left as it is, so the card must go by isPresent alone.
    sample.battery.isPresent = false;
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        Window w(isDark);
        ASSERT_NE(w.onboarding(), nullptr) << w.qml.errors().toStdString();
        const std::string theme = isDark ? "-dark" : "-light";
        auto shows = [&](const QString& text) { return w.shows(text); };

        // Welcome, without then with a sample.
        EXPECT_TRUE(shows(u"Votre ordinateur, lisible."_s));
        EXPECT_TRUE(shows(u"pas de batterie sur cet ordinateur"_s));
        EXPECT_FALSE(w.view(u"premiereMesure"_s)->isVisible());
        w.reading = {
            .metrics = sample, .score = HealthScore(90, 90, 90, 90, 90, 90, sample.timestamp), .isConnected = true};
        w.onboarding()->agentChanged();
        w.settle();
        EXPECT_EQ(w.onboarding()->panels().value(u"firstMeasure"_s).toString(), u"Première mesure reçue il y a 12 s"_s);
        EXPECT_TRUE(shows(u"13"_s));
        EXPECT_TRUE(shows(u"Première mesure reçue il y a 12 s"_s));
        EXPECT_TRUE(shows(u"pas de batterie sur cet ordinateur"_s)) << "no battery, whatever its charge";
        w.shoot("panel-welcome" + theme);

        w.onboarding()->selectStep(u"privacy"_s);
        w.settle();
        EXPECT_DOUBLE_EQ(w.view(u"carteViePrivee"_s)->height(), 178);
        EXPECT_TRUE(shows(u"0"_s));
        EXPECT_TRUE(shows(u"octet envoyé"_s));
        w.shoot("panel-privacy" + theme);

        w.onboarding()->selectStep(u"background"_s);
        // The service's four statuses become the agent's states: not registered is unknown, and
        // not found is a failure, hence the critical icon.
        for (const auto& [service, icon] : {std::pair(LoginServiceStatus::notRegistered, V5Status::info),
                                            std::pair(LoginServiceStatus::requiresApproval, V5Status::partial),
                                            std::pair(LoginServiceStatus::enabled, V5Status::ok),
                                            std::pair(LoginServiceStatus::notFound, V5Status::critical)}) {
            w.world.agent.current = service;
            w.model().refreshAgent();
            w.settle();
            EXPECT_EQ(iconStatus(w.view(u"objetArrierePlan"_s)), onboardingStatus(icon));
            EXPECT_TRUE(shows(w.onboarding()->proofClaim()));
            w.shoot("panel-background-" + w.model().agent().kindName().toStdString() + theme);
        }

        w.onboarding()->selectStep(u"permission"_s);
        // Refused first, then readable: refreshAccess() lifts a denied access to granted once the
        // folders can be read.
        for (const bool readable : {false, true}) {
            w.world.readable = readable;
            w.model().refreshAccess();
            w.settle();
            EXPECT_EQ(iconStatus(w.view(u"objetAcces"_s)),
                      onboardingStatus(readable ? V5Status::ok : V5Status::partial));
            EXPECT_TRUE(shows(readable ? u"Aucune autorisation à donner"_s : u"Bénéfice avant permission"_s));
            w.shoot(std::string("panel-access-") + (readable ? "granted" : "denied") + theme);
        }

        w.onboarding()->selectStep(u"engine"_s);
        w.settle();
        EXPECT_TRUE(shows(u"Pas encore installé"_s));
        EXPECT_FALSE(w.view(u"moteurJauge"_s)->isVisible());
        EXPECT_FALSE(w.view(u"moteurPourcentage"_s)->isVisible());
        EXPECT_TRUE(shows(u"Processeur à 13 %, à l’instant"_s));
        EXPECT_TRUE(shows(u"Votre ordinateur va bien"_s));
        w.shoot("panel-engine-absent" + theme);
        // The installation starts through the model, and loads[0] is its pending load: the test
        // drives its progress and then its failure by hand.
        w.model().installEngine();
        w.settle();
        EXPECT_TRUE(w.view(u"moteurJauge"_s)->isVisible()) << "an installation at 0 shows an empty gauge";
        EXPECT_EQ(w.view(u"moteurJauge"_s)->property("fraction").toDouble(), 0.0);
        EXPECT_TRUE(shows(u"0 %"_s));
        w.world.installer->loads[0].progress(0.42);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(u"42 %"_s); }, 10000));
        EXPECT_EQ(w.view(u"moteurJauge"_s)->property("accessibilityLabel").toString(),
                  u"Installation du moteur local"_s);
        EXPECT_EQ(w.view(u"moteurJauge"_s)->property("accessibilityValue").toString(), u"42 %"_s);
        w.shoot("panel-engine-installing" + theme);
        // The transfer's failure in the product's words, never the library's.
        const QString reason = u"Fichiers du modèle incomplets ou endommagés"_s;
        w.world.installer->loads[0].done(
            ModelError{ModelErrorCode::io, "Somme de contrôle incorrecte pour model.safetensors."});
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(reason); }, 10000));
        EXPECT_FALSE(w.view(u"moteurJauge"_s)->isVisible());
        // At the window's least width the reason takes two lines rather than leave the card.
        w.window->resize(900, 620);
        w.settle();
        EXPECT_GT(w.view(u"moteurTitre"_s)->property("lineCount").toInt(), 1) << "a long reason wraps";
        w.shoot("panel-engine-failed" + theme);
        w.window->resize(1080, 700);
        w.settle();

        w.onboarding()->selectStep(u"ready"_s);
        w.settle();
        EXPECT_EQ(iconStatus(w.view(u"objetPret"_s)), onboardingStatus(V5Status::ok));
        EXPECT_TRUE(shows(u"Première lecture terminée"_s));
        w.shoot("panel-ready-verdict" + theme);
        // An empty reading takes back the sample and the score, and the card must lose its verdict
        // rather than keep the last one.
        w.reading = {};
        w.onboarding()->agentChanged();
        w.settle();
        EXPECT_EQ(iconStatus(w.view(u"objetPret"_s)), onboardingStatus(V5Status::info));
        EXPECT_TRUE(shows(u"Le verdict s’affichera dans l’Aperçu"_s));
        w.shoot("panel-ready-none" + theme);
        EXPECT_TRUE(w.qml.warnings().isEmpty()) << w.qml.errors().toStdString();
    }
}

TEST(V5OnboardingPanelsView, AccessFlowCardsKeepEqualHeightsWhenOneWraps)
{
    Window w(false, nullptr, true, QSizeF(900, 620));
    ASSERT_NE(w.onboarding(), nullptr) << w.qml.errors().toStdString();
    w.onboarding()->selectStep(u"permission"_s);
    w.settle();
    const QStringList titles = {u"Fichiers"_s, u"Sécurité"_s, u"Démarrage"_s};
    QList<qreal> heights;
    for (const QString& title : titles) {
        QQuickItem* card = w.view(u"flux-"_s + title);
        ASSERT_NE(card, nullptr) << title.toStdString();
        heights << card->height();
    }
    EXPECT_EQ(heights[0], heights[1]);
    EXPECT_EQ(heights[1], heights[2]);
    // contentHeight is what a card's own texts need, height what the row gives it. Finding two
    // different content heights makes the equality above meaningful, as equal texts would pass
    // without any stretching.
    qreal shortest = 1e9, tallest = 0;
    for (const QString& title : titles) {
        const qreal own = w.view(u"flux-"_s + title)->property("contentHeight").toDouble();
        shortest = std::min(shortest, own);
        tallest = std::max(tallest, own);
    }
    EXPECT_LT(shortest, tallest) << "one detail wraps onto more lines than another at this width";
    // The row is as high as its tallest content, so no card is cut off and none is higher than
    // needed.
    EXPECT_EQ(heights[0], tallest);
    w.shoot("panel-access-narrow");
}

TEST(V5OnboardingPanelsView, TheSheetsAnswers)
{
    {
        Window w(false);
        ASSERT_NE(w.onboarding(), nullptr) << w.qml.errors().toStdString();
        w.onboarding()->selectStep(u"permission"_s);
        w.press(Qt::Key_Return);
        ASSERT_TRUE(w.model().showsPermissionSheet());
        // Set while the sheet is open, so the check that follows the opening of the settings finds
        // the folders readable and grants access in the same press.
        w.world.readable = true;
        w.press(Qt::Key_Return);
        ASSERT_EQ(w.world.opened.size(), 1u) << "Return opens the settings, and only that";
        EXPECT_EQ(w.world.opened.front(),
                  u"x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"_s);
        EXPECT_FALSE(w.model().showsPermissionSheet());
        EXPECT_EQ(w.model().access(), V5OnboardingAccess::granted) << "the grant was checked";
        EXPECT_EQ(w.model().toast(), QString::fromUtf8(V5OnboardingModel::kToastGranted));
        EXPECT_EQ(w.model().step(), V5OnboardingStep::permission);
    }
    {
        Window w(false);
        ASSERT_NE(w.onboarding(), nullptr) << w.qml.errors().toStdString();
        w.onboarding()->selectStep(u"permission"_s);
        w.press(Qt::Key_Return);
        ASSERT_TRUE(w.model().showsPermissionSheet());
        w.click(u"continuerSansAcces"_s);
        EXPECT_EQ(w.model().step(), V5OnboardingStep::engine);
        EXPECT_EQ(w.model().access(), V5OnboardingAccess::declined);
        EXPECT_TRUE(w.world.opened.empty());

        // A declined access is an answer to keep: becoming active again with readable folders,
        // which turned denied into granted in the activation test, leaves the card at partial
        // here.
        w.world.readable = true;
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        w.click(u"retour"_s);
        EXPECT_EQ(w.model().step(), V5OnboardingStep::permission);
        EXPECT_TRUE(w.shows(u"Bénéfice avant permission"_s));
        EXPECT_EQ(iconStatus(w.view(u"objetAcces"_s)), onboardingStatus(V5Status::partial));
        EXPECT_TRUE(w.qml.warnings().isEmpty()) << w.qml.errors().toStdString();
    }
}

#include "V5OnboardingViewTest.moc"
