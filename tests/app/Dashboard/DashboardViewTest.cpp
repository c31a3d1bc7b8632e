// The first-generation window content as it runs: the window with its sidebar, a placeholder page and the
// assistant panel drawn light and dark; the sidebar's score and connection; the owl's moods and blink; what the
// settings page reads at each showing; and what the window does with notifications, Escape, Reduce Motion and its
// minimum size.
#include "V5QmlWarnings.h"
#include "Dashboard/Dashboard.h"
#include "Defaults/Defaults.h"
#include "Desktop/LoginServices.h"
#include "Design/Lumeno.h"
#include "Design/V5/V5MotionValues.h"
#include "FakeDesktopWindows.h"
#include "FakeProcessSignals.h"
#include "NoActivityProbes.h"
#include "Processes/ProcessViewModel.h"
#include "Notifications/UiNotificationCenter.h"
#include "Design/LumenoViews.h"
#include "Design/ScreenPresence.h"
#include "MainWindow/MainWindowGeometry.h"
#include "MenuBar/GlobalHotKey.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "Statistics/StatisticsViewModel.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QRawFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Keeps the waiting question as an engine does and records what it is asked to send.
class PendingEngine final : public AIEngine {
public:
    // Questions in the order sendMessage received them. No answer follows and isStreaming stays
    // false, so a test can count the sends without waiting for a reply.
    QStringList sent;
    int setups = 0;
    // Not owned, and null until a surface registry is handed over.
    AISurfaceRegistry* registry = nullptr;
    // Empty when no question is waiting; an empty text would still count as a question.
    std::optional<QString> pending;
    AITranscriptModel transcript;
    AIEngineState current;
    std::optional<AISession> session;

    // A question is taken only by a ready engine with a conversation.
    void makeReady()
    {
        // Kind and session are both set before the signal, so a listener that reads the engine
        // during stateChanged finds a ready engine that already has its conversation.
        current.kind = AIEngineState::Kind::ready;
        session = AISession{.id = QStringLiteral("s1")};
        emit stateChanged();
    }

    AIEngineState state() const override { return current; }
    QObject* messagesModel() override { return &transcript; }
    bool isStreaming() const override { return false; }
    std::optional<AISession> currentSession() const override { return session; }
    void setOnResolvedAction(std::function<void(const AIAction&)>) override {}
    void setRunningAppsProvider(std::function<std::vector<RunningApp>()>) override {}
    void setSurfaceRegistry(AISurfaceRegistry* surfaces) override { registry = surfaces; }
    std::optional<QString> pendingAIQuery() const override { return pending; }
    void setPendingAIQuery(std::optional<QString> query) override
    {
        // Setting the same question again emits nothing, nor does clearing when nothing waits, so
        // a listener that clears the question while it handles the signal does not start an
        // endless chain.
        if (query == pending) return;
        pending = std::move(query);
        // The value is in place before the signal, so a listener that calls pendingAIQuery gets
        // the new one.
        emit pendingAIQueryChanged();
    }
    void setup(AgentConnection*) override { ++setups; }
    void sendMessage(const QString& question) override { sent << question; }
    void appendUserMessage(const QString&) override {}
    void appendAssistantNote(const QString&) override {}
    void runForensic(const ForensicWindow&, AgentConnection*) override {}
};

QString host(const char* name)
{
    // The host QML files are read from the source tree, whose path is fixed when the test is
    // built.
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Dashboard/") + QLatin1String(name);
}

// A Dashboard with the things it depends on. Members are destroyed in reverse order, so the
// dashboard goes before the defaults and notifications it was given by pointer, and the temporary
// folder goes last. The engine pointer is only a view of what the dashboard owns: once the
// dashboard is reset, it must not be used.
struct Window {
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    UiNotificationCenter notifications;
    PendingEngine* engine = nullptr;
    std::unique_ptr<Dashboard> dashboard;

    explicit Window(std::function<void(Defaults&)> prepare = {})
    {
        // The defaults are filled before the dashboard is built, because it takes its first page
        // and the panel's state from them; a key set later would not change either.
        if (prepare) prepare(defaults);
        auto owned = std::make_unique<PendingEngine>();
        // The raw pointer is taken before ownership moves to the dashboard; after the move, the
        // unique pointer is null.
        engine = owned.get();
        dashboard = std::make_unique<Dashboard>(
            Dashboard::Setup{.defaults = &defaults, .notifications = &notifications, .engine = std::move(owned)});
    }
    void post(QStringView name, QVariant object = {})
    {
        notifications.post(name, std::move(object));
        // Lets queued work that the notification set off run before the test looks at the result.
        QCoreApplication::processEvents();
    }
};

// Every item below `root` in the visual tree, delegates included.
void collect(QQuickItem* root, QList<QQuickItem*>& items)
{
    // Visual children, not QObject children. A parent is listed before what lies inside it, and
    // the root itself is left out.
    for (QQuickItem* child : root->childItems()) {
        items << child;
        collect(child, items);
    }
}

QList<QQuickItem*> itemsOf(QQuickWindow* view)
{
    QList<QQuickItem*> items;
    collect(view->contentItem(), items);
    return items;
}

QQuickItem* find(QQuickWindow* view, const QString& name)
{
    // The first match in that parent-first order, or null. Tests use the null to tell that a page
    // is not shown, so a renamed object in the QML can turn such a check into one that proves
    // nothing.
    for (QQuickItem* item : itemsOf(view))
        if (item->objectName() == name) return item;
    return nullptr;
}

QQuickItem* highlightOf(QQuickItem* item)
{
    // Looks at direct children only. Callers use the result without a check, so an item passed
    // here has to have a highlight of its own.
    for (QQuickItem* child : item->childItems())
        if (child->objectName() == u"highlight") return child;
    return nullptr;
}

// The created window, laid out at its size.
QQuickWindow* shown(const std::unique_ptr<QObject>& created)
{
    // A null object, a root that is not a window and a window that is not exposed in time all give
    // null. The window still belongs to `created`, which has to stay alive for as long as the view
    // is used.
    auto* view = qobject_cast<QQuickWindow*>(created.get());
    if (!view || !QTest::qWaitForWindowExposed(view)) return nullptr;
    QCoreApplication::processEvents();
    return view;
}

void saveShot(const QImage& image, const char* name)
{
    // Pictures are written only when the variable names a folder; otherwise the render serves the
    // checks alone.
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

// The parameter is true for the dark appearance and false for the light one.
class DashboardRender : public testing::TestWithParam<bool> {};

TEST_P(DashboardRender, WindowWithSidebarPlaceholderAndPanel)
{
    const bool isDark = GetParam();
    Window window([&](Defaults& defaults) {
        defaults.setWholeNumber("orvanel.theme", isDark ? 2 : 1);
        // This setup has no process model, so the process page stands in as a placeholder.
        defaults.setString("orvanel.debug.initialModule", "nav.processes");
    });
    QmlHarness qml;
    auto created =
        qml.create(host("DashboardHost.qml"), {{"dashboard", QVariant::fromValue<QObject*>(window.dashboard.get())}});
    ASSERT_TRUE(created) << qml.errors().toStdString();
    QQuickWindow* view = shown(created);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(window.engine->setups, 1);  // the setup starts once shown
    SteppedAnimations animations;         // after the window's own driver

    QImage closed = qml.render(view);
    // The dash is the score before a first reading, and the last text is the state of an agent
    // that is not connected.
    for (const QString& text :
         {u"Orvanel"_s, u"SANTÉ"_s, u"—"_s, u"SURVEILLANCE"_s, u"Processus"_s, u"Réglages"_s, u"ARRÊTÉ"_s})
        EXPECT_TRUE(QmlHarness::showsText(view, text)) << text.toStdString();
    EXPECT_NE(find(view, u"ProcessLumenoView"_s), nullptr);  // the page stands in as its title
    EXPECT_EQ(find(view, u"chatPage"_s), nullptr);
    // Lightness runs from 0 to 255, so 128 splits dark from light. The pixel lies 5 from the left
    // edge at half height, and the comparison with isDark checks both appearances with one line.
    EXPECT_EQ(closed.pixelColor(5, closed.height() / 2).lightness() < 128, isDark);  // the sidebar's card
    // The placeholder's ground follows the appearance: no light page in a dark window.
    EXPECT_EQ(closed.pixelColor(closed.width() - 5, 5).lightness() < 128, isDark);
    saveShot(closed, isDark ? "dashboard-dark.png" : "dashboard-light.png");

    window.dashboard->setShowAIChat(true);
    // Takes the panel to its resting place; the check of its trailing edge below holds only once
    // it has arrived.
    animations.step(300);
    const QImage open = qml.render(view);
    EXPECT_TRUE(QmlHarness::showsText(view, u"Assistant"_s));
    // The panel now covers the trailing edge.
    const QQuickItem* panel = find(view, u"sidePanel"_s);
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->x() + panel->width(), view->width());
    EXPECT_EQ(open.pixelColor(open.width() - 5, open.height() / 2).lightness() < 128, isDark);
    saveShot(open, isDark ? "dashboard-panel-dark.png" : "dashboard-panel-light.png");
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

// The sidebar alone in its host window, reading `status`.
std::unique_ptr<QObject> sidebar(QmlHarness& qml, SidebarStatus& status, const QString& selection, bool isDark)
{
    // The window keeps a plain pointer to the status, so callers declare the status and the
    // harness before the object that holds the window, and both outlive it.
    return qml.create(
        host("SidebarHost.qml"),
        {{"status", QVariant::fromValue<QObject*>(&status)}, {"selection", selection}, {"isDark", isDark}});
}

// The sidebar alone on the overview, shown; null when it could not be made or shown.
QQuickWindow* shownSidebar(QmlHarness& qml, SidebarStatus& status, std::unique_ptr<QObject>& created)
{
    // The window is handed back through `created` because the returned pointer does not own it:
    // were it a local here, the window would be gone on return.
    created = sidebar(qml, status, u"nav.overview"_s, false);
    return created ? shown(created) : nullptr;
}

TEST_P(DashboardRender, SidebarConnectedAndDisconnected)
{
    const bool isDark = GetParam();
    SidebarStatus status;
    QmlHarness qml;
    auto created = sidebar(qml, status, u"nav.network"_s, isDark);
    ASSERT_TRUE(created) << qml.errors().toStdString();
    QQuickWindow* view = shown(created);
    // Every page is listed, the network page and the cockpit too; the shown one is the highlighted one.
    EXPECT_TRUE(QmlHarness::showsText(view, u"Réseau"_s));
    EXPECT_TRUE(QmlHarness::showsText(view, u"Cockpit développeur"_s));
    int items = 0;
    for (QQuickItem* item : itemsOf(view)) {
        if (!item->objectName().startsWith(u"item:"_s)) continue;
        ++items;
        // The comparison works both ways: the network item must show its highlight and the other
        // items must not.
        EXPECT_EQ(highlightOf(item)->opacity() > 0, item->objectName() == u"item:nav.network"_s)
            << item->objectName().toStdString();
    }
    // The count also guards the loop above, which would pass without checking anything if no item
    // had the expected prefix.
    EXPECT_EQ(items, 11);

    auto* score = find(view, u"score"_s);
    auto* state = find(view, u"connectionState"_s);
    EXPECT_EQ(score->property("text").toString(), u"—"_s);
    EXPECT_EQ(state->property("text").toString(), u"ARRÊTÉ"_s);
    EXPECT_EQ(state->property("color").value<QColor>(), Lumeno::alert.resolved(isDark));
    // The command bar's keycap never lies over the state, however long this desktop's key is.
    QQuickItem* keycap = find(view, u"hotKeyCap"_s);
    ASSERT_NE(keycap, nullptr);
    // Both rectangles are mapped to the scene first, since the keycap and the state have different
    // parents' coordinates and could not be compared directly.
    EXPECT_FALSE(keycap->mapRectToScene(QRectF(0, 0, keycap->width(), keycap->height()))
                     .intersects(state->mapRectToScene(QRectF(0, 0, state->width(), state->height()))));
    // Both keys are written in the keycap's own face: a sign it lacks would come from another font, drawn off the
    // cap's line and past its outline.
    QFont face;
    // A textFormat property marks out the child that draws text from shapes and images, which have
    // none. Should no child have it, `face` stays the default font and the family check below
    // fails.
    for (QQuickItem* child : keycap->childItems())
        if (child->property("textFormat").isValid()) face = child->property("font").value<QFont>();
    ASSERT_EQ(face.family(), LumenoValues::spline(QFont::Medium, 10.5).family()) << "the keycap's own face";
    const QRawFont own = QRawFont::fromFont(face);  // the face alone, without the fonts that stand in for it
    // Two texts are checked: the key shown on this desktop, and the fallback, which another
    // desktop may show.
    for (const QString& key : {keycap->property("text").toString(), GlobalHotKey::kFallbackKeycap.toString()}) {
        ASSERT_FALSE(key.isEmpty());
        // Split into whole code points, so a sign beyond the first 65,536 is looked up as one
        // character and not as two surrogate halves.
        for (const char32_t sign : key.toUcs4())
            EXPECT_TRUE(own.supportsCharacter(sign)) << key.toStdString() << ": U+" << std::hex << std::uint32_t(sign);
    }
    saveShot(qml.render(view), isDark ? "sidebar-stopped-dark.png" : "sidebar-stopped-light.png");

    status.setConnected(true);
    status.setScore(74);
    // Read straight after the setters, with no event loop between them: the texts and colours
    // follow the status at once.
    EXPECT_EQ(state->property("text").toString(), u"EN DIRECT"_s);
    EXPECT_EQ(state->property("color").value<QColor>(), Lumeno::good.resolved(isDark));
    EXPECT_EQ(score->property("text").toString(), u"74"_s);
    EXPECT_EQ(score->property("color").value<QColor>(), Lumeno::amberDeep.resolved(isDark));
    saveShot(qml.render(view), isDark ? "sidebar-live-dark.png" : "sidebar-live-light.png");

    // An item writes the selection.
    QQuickItem* storage = find(view, u"item:nav.storage"_s);
    ASSERT_NE(storage, nullptr);
    // The point is given in the item's own coordinates, 40 from its left edge at half height, then
    // mapped to the window, where the click is delivered.
    QTest::mouseClick(view, Qt::LeftButton, {}, storage->mapToScene(QPointF(40, storage->height() / 2)).toPoint());
    EXPECT_EQ(view->property("selection").toString(), u"nav.storage"_s);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

// The agent's state and the command bar's keycap stand where they belong as soon as the state is set, at whatever
// width the sidebar has: placed later, while a frame lays the sidebar out, they would make that frame ask for a
// second one.
TEST(SidebarView, TheAgentsStateAndTheKeycapArePlacedAsTheyAreSet)
{
    for (const int width : {180, 210, 240, 300}) {
        SidebarStatus status;
        QmlHarness qml;
        std::unique_ptr<QObject> created;
        QQuickWindow* view = shownSidebar(qml, status, created);
        ASSERT_NE(view, nullptr) << qml.errors().toStdString();
        // The width alone changes, so differences between the rounds come from it and not from the
        // height.
        view->resize(width, view->height());
        (void)qml.render(view);
        QQuickItem* state = find(view, u"connectionState"_s);
        QQuickItem* keycap = find(view, u"hotKeyCap"_s);
        ASSERT_TRUE(state && keycap);
        // Reads the three rectangles anew at each call, in scene coordinates: the keycap, the
        // group around the state, then the state itself.
        const auto places = [&] {
            QQuickItem* group = state->parentItem();
            return std::vector<QRectF>{keycap->mapRectToScene(QRectF(0, 0, keycap->width(), keycap->height())),
                                       group->mapRectToScene(QRectF(0, 0, group->width(), group->height())),
                                       state->mapRectToScene(QRectF(0, 0, state->width(), state->height()))};
        };
        // A fresh status is not connected, so each of the three values is a real change and sets
        // the text anew.
        for (const bool connected : {true, false, true}) {
            status.setConnected(connected);
            // Taken before the frame is rendered. If the render moved something, the second
            // reading would differ, which is the late placing this test is there to catch.
            const std::vector<QRectF> set = places();
            (void)qml.render(view);
            EXPECT_EQ(places(), set) << width << (connected ? " connected" : " stopped");
            const QRectF group = set[1], text = set[2];
            // The group's width follows the state's text, so it has to change when the text does;
            // half a pixel is left for rounding.
            EXPECT_NEAR(group.width(), 14 + state->implicitWidth(), 0.5) << width;
            EXPECT_FALSE(set[0].intersects(text)) << width << ": the keycap lies over the state";
        }
    }
}

// At the window's least height and below it, the items keep their places one under the other: the column scrolls
// to the last of them rather than laying the account and settings items over the pages.
TEST(SidebarView, AShortWindowScrollsItsItemsAndNeverOverlapsThem)
{
    // The window's least height, a height below it, and 700, at which the column has to fit
    // without scrolling.
    for (const int height : {MainWindowGeometry::minimumContentSize.height(), 420, 700}) {
        SidebarStatus status;
        QmlHarness qml;
        std::unique_ptr<QObject> created;
        QQuickWindow* view = shownSidebar(qml, status, created);
        ASSERT_NE(view, nullptr) << qml.errors().toStdString();
        view->resize(view->width(), height);
        QCoreApplication::processEvents();
        std::vector<QRectF> items;
        for (QQuickItem* item : itemsOf(view))
            if (item->objectName().startsWith(u"item:"_s))
                items.push_back(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
        ASSERT_EQ(items.size(), 11u);
        // Sorted from top to bottom, because the order in the visual tree need not be the order on
        // screen and the loop compares neighbours.
        std::sort(items.begin(), items.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
        // Starts at 1 so that a previous item exists. Items may touch: with a bottom at 80, the
        // next top may be 79.5 or more.
        for (std::size_t i = 1; i < items.size(); ++i)
            EXPECT_LE(items[i - 1].bottom(), items[i].top() + 0.5) << height << " high, item " << i;
        QQuickItem* scroller = find(view, u"sidebarScroller"_s);
        ASSERT_NE(scroller, nullptr);
        const double content = scroller->property("contentHeight").toDouble();
        const QQuickItem* state = find(view, u"connectionState"_s);
        ASSERT_NE(state, nullptr);
        // The last of the column, the agent's state, is within what scrolls, and the column scrolls only when short.
        const auto* contentItem = scroller->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(contentItem, nullptr);
        // Mapped into the scrolled content and not into the scene, so the result does not depend
        // on how far the column is scrolled.
        EXPECT_LE(state->mapRectToItem(contentItem, QRectF(0, 0, 1, state->height())).bottom(), content) << height;
        EXPECT_EQ(scroller->property("interactive").toBool(), content > height) << height;
        // Pins both sides: at 420 the content has to be taller than the window, and at 700 it has
        // to fit.
        EXPECT_EQ(content > height, height < 700) << height << " high: content " << content;
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
    }
}

// Each step of the roll is a repaint: it moves the figure by whole pixels only, never twice to one place. A score
// follows the machine's samples, so it rolls only into another band (its colour); within one it is drawn at once.
TEST(SidebarView, ANewScoreRollsInFromBelowInWholePixels)
{
    SidebarStatus status;
    status.setScore(61);
    QmlHarness qml;
    auto created = sidebar(qml, status, u"nav.overview"_s, false);
    ASSERT_TRUE(created) << qml.errors().toStdString();
    QQuickWindow* view = shown(created);
    ASSERT_NE(view, nullptr);
    SteppedAnimations animations;
    QQuickItem* score = find(view, u"score"_s);
    ASSERT_NE(score, nullptr);
    // The scene position takes in what the parents and transforms add, so the roll is seen however
    // the QML produces it.
    const auto top = [&] { return score->mapToScene(QPointF(0, 0)).y(); };
    animations.step(400);  // the first reading's own roll
    // Read after the first roll has ended; the offsets below are measured from here, so a reading
    // in mid-roll would shift them all.
    const double rest = top();

    status.setScore(62);  // the same band
    // 81 steps of 4 ms make 324 ms. Checking the position at each one catches a short movement
    // that a single look at the end would miss.
    for (int elapsed = 0; elapsed <= 320; elapsed += 4) {
        animations.step(4);
        ASSERT_EQ(top(), rest) << elapsed;
    }
    EXPECT_EQ(score->property("text").toString(), u"62"_s);

    status.setScore(80);  // into the next band
    std::vector<double> offsets;
    for (int elapsed = 0; elapsed <= 320; elapsed += 4) {
        animations.step(4);
        const double offset = top() - rest;
        // Steps that leave the figure in place are folded together. A later return to an earlier
        // place would still be added, and would fail the check that each offset is smaller than
        // the one before.
        if (offsets.empty() || offsets.back() != offset) offsets.push_back(offset);
    }
    // A jump straight to rest would give one or two offsets; three mean that at least one place
    // between start and rest was drawn.
    ASSERT_GE(offsets.size(), 3u) << "it rolls";
    // y grows downwards, so a positive offset lies below the resting place. The first reading
    // comes 4 ms into the roll.
    EXPECT_GT(offsets.front(), 4) << "from below";
    EXPECT_LE(offsets.front(), 8);
    EXPECT_EQ(offsets.back(), 0) << "and settles where it rests";
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_EQ(offsets[i], std::round(offsets[i])) << "step " << i;
        if (i > 0) { EXPECT_LT(offsets[i], offsets[i - 1]) << "step " << i << " only rises"; }
    }
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

// Share of the owl's frame drawn in the iris and sclera (light pixels of the amber or white).
int eyePixels(const QImage& image, int left)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < left + 130; ++x) {
            // White has a blue of 255 and fails the last condition, so the amber alone is counted:
            // the result is a number of pixels, not a proportion.
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 120 && c.blue() < 120) ++count;  // amber iris
        }
    return count;
}

TEST_P(DashboardRender, OwlInItsThreeMoods)
{
    const bool isDark = GetParam();
    QmlHarness qml;
    auto created = qml.create(host("OwlHost.qml"), {{"isDark", isDark}});
    ASSERT_TRUE(created) << qml.errors().toStdString();
    QQuickWindow* view = shown(created);
    const QImage image = qml.render(view);
    // Image pixels for one unit of the window. The three owls stand side by side, 130 units apart,
    // so their left edges in the image are 0, 130 and 260 times this scale.
    const int scale = image.width() / view->width();
    const int normal = eyePixels(image, 0), calm = eyePixels(image, 130 * scale), wide = eyePixels(image, 260 * scale);
    EXPECT_GT(normal, 0);
    // Compared with the normal owl of the same picture instead of a fixed count, because the
    // number of pixels changes with the scale.
    EXPECT_LT(calm, normal * 0.7);  // half-closed
    EXPECT_GT(wide, normal);        // wide open
    saveShot(image, isDark ? "owl-moods-dark.png" : "owl-moods-light.png");
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

// Runs each DashboardRender case twice, and the names end in "light" or "dark" instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Appearances, DashboardRender, testing::Bool(),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

TEST(LumenoOwl, BlinksOnlyWhenAskedAndMotionIsNotReducedAndAMoodOpensTheEyes)
{
    QmlHarness qml;
    auto created = qml.create(host("OwlHost.qml"), {{"blinks", true}});
    ASSERT_TRUE(created) << qml.errors().toStdString();
    QQuickWindow* view = shown(created);
    QQuickItem* owl = find(view, u"owl:normal"_s);
    ASSERT_NE(owl, nullptr);
    EXPECT_TRUE(owl->property("isBlinking").toBool());
    // The motion values are one instance shared by the whole process, so the setting has to be put
    // back before the test ends or later tests would run with reduced motion.
    V5MotionValues::instance()->setReduce(true);
    EXPECT_FALSE(owl->property("isBlinking").toBool());
    EXPECT_EQ(owl->property("lid").toDouble(), 1);  // stopped with the eyes open
    V5MotionValues::instance()->setReduce(false);
    view->setProperty("blinks", false);
    EXPECT_FALSE(owl->property("isBlinking").toBool());

    // Written by hand in place of running the animation; the change of mood has to bring the lid
    // back to 1, or the owl would stay with its eyes nearly shut.
    owl->setProperty("lid", 0.12);  // mid-blink
    owl->setProperty("mood", u"wide"_s);
    EXPECT_EQ(owl->property("lid").toDouble(), 1);
    QQuickItem* drawing = nullptr;
    for (QQuickItem* child : owl->childItems())
        if (child->objectName() == u"owlDrawing") drawing = child;
    ASSERT_NE(drawing, nullptr);
    // The scale is the mood's opening times the lid: 1.12 x 1 for wide eyes, then 1.12 x 0.5 =
    // 0.56 below.
    EXPECT_DOUBLE_EQ(drawing->property("eyeScale").toDouble(), 1.12);
    owl->setProperty("lid", 0.5);
    EXPECT_DOUBLE_EQ(drawing->property("eyeScale").toDouble(), 0.56);
}

TEST(LumenoOwl, BlinksSixSecondsAfterItStartsThenEvery632)
{
    ManualClock clock;
    // Set before the owl is created, so that its timer counts on this clock from the start.
    LumenoBlinkTimer::useClock(&clock);
    QmlHarness qml;
    auto created = qml.create(host("OwlHost.qml"), {{"blinks", true}});
    ASSERT_TRUE(created) << qml.errors().toStdString();
    QQuickWindow* view = shown(created);
    ASSERT_NE(view, nullptr);
    QQuickItem* owl = find(view, u"owl:normal"_s);
    ASSERT_NE(owl, nullptr);
    // Two kinds of time are moved separately in this test: the manual clock decides when a blink
    // starts, and these steps move the lid through it.
    SteppedAnimations animations;
    const auto lid = [&] { return owl->property("lid").toDouble(); };
    const auto wait = [&](double seconds) {
        // Moving the clock makes the blink due, and processing events lets it start. The lid
        // itself waits for the next animation step.
        clock.advance(std::chrono::duration<double>(seconds));
        QCoreApplication::processEvents();
    };

    wait(5.999);
    animations.step(100);
    EXPECT_EQ(lid(), 1) << "no blink before 6 s";
    wait(0.001);
    // Closing for 90 ms, closed for 110 ms, opening for 120 ms.
    animations.step(45);
    // 45 ms in, halfway through the closing.
    EXPECT_GT(lid(), 0.12);
    EXPECT_LT(lid(), 1);
    // 45 + 100 = 145 ms, inside the closed stretch from 90 to 200 ms.
    animations.step(100);
    EXPECT_DOUBLE_EQ(lid(), 0.12);
    // 255 ms in, inside the opening, which runs from 200 to 320 ms.
    animations.step(110);
    EXPECT_GT(lid(), 0.12);
    EXPECT_LT(lid(), 1);
    // 355 ms in, past the end at 320 ms.
    animations.step(100);
    EXPECT_EQ(lid(), 1);

    // The animation steps above did not move the clock, so it still stands at 6 s. The next blink
    // is due at 12.32 s, and this stops 1 ms short of it.
    wait(6.319);
    animations.step(100);
    EXPECT_EQ(lid(), 1) << "the next blink comes 6.32 s after the first";
    wait(0.001);
    animations.step(150);
    EXPECT_DOUBLE_EQ(lid(), 0.12);
    animations.step(300);
    EXPECT_EQ(lid(), 1);

    // Reduce Motion: no blink however long the wait; a mood change starts the rhythm over.
    V5MotionValues::instance()->setReduce(true);
    wait(20);
    animations.step(150);
    EXPECT_EQ(lid(), 1);
    V5MotionValues::instance()->setReduce(false);
    // 5 s, then 5.5 s after the mood change: 10.5 s since motion came back, but short of 6 s since
    // the change, so no blink yet. The last half second completes the 6 s.
    wait(5);
    owl->setProperty("mood", u"calm"_s);
    wait(5.5);
    animations.step(150);
    EXPECT_EQ(lid(), 1) << "6 s from the mood change, not from the restart";
    wait(0.5);
    animations.step(150);
    EXPECT_DOUBLE_EQ(lid(), 0.12);
    // The clock is a local of this test, so the timers must not go on pointing to it after the
    // test ends.
    LumenoBlinkTimer::useClock(nullptr);
}

TEST(LumenoOwl, BlinksEvery632WhileItsWindowIsActiveAndRestsBehindAnotherOrLeftAlone)
{
    ManualClock clock;
    LumenoBlinkTimer::useClock(&clock);
    WindowAttention::useClock(&clock);
    QmlHarness qml;
    auto created = qml.create(host("OwlHost.qml"), {{"blinks", true}});
    ASSERT_TRUE(created) << qml.errors().toStdString();
    QQuickWindow* view = shown(created);
    // Needed only while the window is being created: the attention made under it goes on counting
    // on the manual clock, as the rest after 15 s below shows.
    WindowAttention::useClock(nullptr);
    ASSERT_NE(view, nullptr);
    view->requestActivate();
    // The owl blinks only in an active window, so the counts below mean nothing until the window
    // has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QQuickItem* owl = find(view, u"owl:normal"_s);
    ASSERT_NE(owl, nullptr);
    // Searched among the QObject children, since the timer is no visual item and find() would not
    // see it.
    auto* rhythm = owl->findChild<LumenoBlinkTimer*>();
    ASSERT_NE(rhythm, nullptr);
    QSignalSpy blinks(rhythm, &LumenoBlinkTimer::blink);
    // Blinks during the next `milliseconds`, the clock moved in steps shorter than a blink; with `touching`, the
    // pointer moves over the window every 10 s, as a user there would (each time elsewhere: a move to where the
    // pointer already is is no move).
    int moves = 0;
    const auto blinksWithin = [&](int milliseconds, bool touching = false) {
        // Cleared first, so that a call returns the blinks of its own stretch and not a running
        // total.
        blinks.clear();
        for (int waited = 0; waited < milliseconds; waited += 100) {
            // Touches fall at 0 s, 10 s, 20 s and so on, well inside the 15 s after which the owl
            // rests. The x runs from 10 to 49 and changes at each move.
            if (touching && waited % 10'000 == 0) QTest::mouseMove(view, QPoint(10 + ++moves % 40, 10));
            clock.advance(std::chrono::milliseconds(100));
            QCoreApplication::processEvents();
        }
        return blinks.count();
    };

    // On the clock: nothing by 5.9 s, the first blink at 6 s, the second at 12.32 s. The third
    // would fall at 18.64 s, but the 15 s without a touch are over by then.
    EXPECT_EQ(blinksWithin(5'900), 0);
    EXPECT_EQ(blinksWithin(200), 1) << "first blink, 6 s after the owl is shown";
    EXPECT_EQ(blinksWithin(6'320), 1);
    EXPECT_EQ(blinksWithin(6'320), 0) << "nothing has touched the window for 15 s: the owl rests";
    EXPECT_FALSE(owl->property("isBlinking").toBool());
    EXPECT_EQ(owl->property("lid").toDouble(), 1);
    QTest::mouseMove(view, QPoint(30, 30));
    EXPECT_TRUE(owl->property("isBlinking").toBool()) << "the pointer is back: a new series";
    EXPECT_EQ(blinksWithin(5'900, true), 0);
    EXPECT_EQ(blinksWithin(200, true), 1);
    // The series stands at 6.1 s when this starts and ends at 70.1 s. Blinks at 12.32 s, 18.64 s
    // and so on up to 69.2 s make ten.
    EXPECT_EQ(blinksWithin(64'000, true), 10) << "the rhythm holds while its user is there";

    // Another window takes the focus: no blink there; back to the owl's window, a new series 6 s later.
    QWindow other;
    other.resize(20, 20);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Losing the focus stops the blinking at once, without waiting for the 15 s to pass.
    EXPECT_FALSE(owl->property("isBlinking").toBool());
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    EXPECT_TRUE(owl->property("isBlinking").toBool());
    EXPECT_EQ(blinksWithin(5'900), 0);
    EXPECT_EQ(blinksWithin(200), 1);
    EXPECT_EQ(blinksWithin(64'000, true), 10);

    // The owl's blink really closes the eyes (the rhythm drives the lid, not only a signal).
    SteppedAnimations animations;
    // Starts the 6 s anew, so the wait below ends exactly on a blink. The last pointer move was 4
    // s ago, which makes 10 s at the end of that wait: the owl is still attended to.
    rhythm->restart();
    blinksWithin(6'000);
    // 150 ms in, the lid is closed; 300 ms more take it past the blink's 320 ms.
    animations.step(150);
    EXPECT_DOUBLE_EQ(owl->property("lid").toDouble(), 0.12);
    animations.step(300);
    EXPECT_EQ(owl->property("lid").toDouble(), 1);
    LumenoBlinkTimer::useClock(nullptr);
}

TEST(DashboardView, QuestionNotificationsWaitForTheChatPage)
{
    Window window;
    // An engine that is not ready would not be sent the question, and the checks on what was sent
    // would fail.
    window.engine->makeReady();
    window.post(u"com.orvanel.ui.aiQuery", 42);  // not a text: the panel opens, nothing waits
    EXPECT_TRUE(window.dashboard->showAIChat());
    EXPECT_FALSE(window.engine->pending);
    // Closed again, so that the questions below arrive with the panel shut and the next check of
    // its opening starts from a known state.
    window.dashboard->setShowAIChat(false);

    // Two questions before any chat page is shown: only the second waits.
    window.post(u"com.orvanel.ui.aiQuery", u"première ?"_s);
    window.post(u"com.orvanel.ui.aiQueryFromWidget", u"pourquoi le ventilateur ?"_s);
    // Both notification names fill the same single place, so the later question replaces the
    // earlier one.
    EXPECT_EQ(window.engine->pending, u"pourquoi le ventilateur ?"_s);
    // Closing the panel must not drop the waiting question: it is sent further down, once the
    // panel opens again.
    window.dashboard->setShowAIChat(false);

    QmlHarness qml;
    auto created =
        qml.create(host("DashboardHost.qml"), {{"dashboard", QVariant::fromValue<QObject*>(window.dashboard.get())}});
    ASSERT_TRUE(created) << qml.errors().toStdString();
    QQuickWindow* view = shown(created);
    EXPECT_TRUE(window.engine->sent.isEmpty());  // the panel is closed
    SteppedAnimations animations;

    // Opening the panel shows the chat page, which takes the waiting question, sends it and clears
    // it. Clearing matters: a question left waiting could be sent again at the next opening.
    window.post(u"com.orvanel.ui.openAIChat");
    EXPECT_EQ(window.engine->sent, QStringList{u"pourquoi le ventilateur ?"_s});
    EXPECT_FALSE(window.engine->pending);
    EXPECT_EQ(window.engine->registry, &window.dashboard->surfaces());
    // Taken by the engine, the question leaves the field.
    QQuickItem* chatView = find(view, u"chatView"_s);
    ASSERT_NE(chatView, nullptr);
    // Shows that the question went through the field and was cleared from it, so the user does not
    // find it there as an unsent draft.
    EXPECT_EQ(find(view, u"inputField"_s)->property("text").toString(), QString());

    // While open, a question goes at once, once, and the panel stays open.
    window.post(u"com.orvanel.ui.aiQuery", u"et la mémoire ?"_s);
    // The list holds the full history, so this also shows that the first question was not sent a
    // second time.
    EXPECT_EQ(window.engine->sent, (QStringList{u"pourquoi le ventilateur ?"_s, u"et la mémoire ?"_s}));
    EXPECT_TRUE(window.dashboard->showAIChat());
    animations.step(300);

    // Escape closes the panel and the button comes back.
    QQuickItem* button = find(view, u"assistantButton"_s);
    // The button is faded out while the panel is open, but it stays in the tree, so the same
    // pointer can be used after the closing.
    EXPECT_EQ(button->opacity(), 0);
    view->requestActivate();
    // The key goes to the window and not to a given item, so it has to reach the panel's handling
    // from wherever the focus is.
    QTest::keyClick(view, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.dashboard->showAIChat());
    // The dashboard's flag drops at once, while the button and the panel reach their final look at
    // the end of the animation.
    animations.step(300);
    EXPECT_EQ(button->opacity(), 1);
    EXPECT_EQ(button->scale(), 1);
    // The panel is hidden, not removed: it is still found by name after closing.
    EXPECT_FALSE(find(view, u"sidePanel"_s)->isVisible());
    EXPECT_EQ(window.engine->sent.size(), 2);  // nothing sent twice
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

TEST(DashboardView, DebuggingKeysChooseTheFirstPageAndThePanel)
{
    Window window([](Defaults& defaults) {
        defaults.setString("orvanel.debug.initialModule", "nav.devCockpit");
        defaults.setBool("orvanel.debug.chatOpen", true);
    });
    // Checked straight after construction, before a window exists: the dashboard itself reads the
    // keys, not the QML.
    EXPECT_EQ(window.dashboard->module(), OrvanelModule::devCockpit);
    EXPECT_EQ(window.dashboard->pageName(), u"DevCockpitContentView"_s);
    EXPECT_TRUE(window.dashboard->showAIChat());
    // The raw values carry the "nav." prefix. An unknown value leaves the selection as it was
    // instead of falling back to a first page.
    window.dashboard->setSelection(u"devCockpit"_s);  // not a raw value: ignored
    EXPECT_EQ(window.dashboard->module(), OrvanelModule::devCockpit);
    window.dashboard->setSelection(u"nav.network"_s);
    EXPECT_EQ(window.dashboard->pageTitle(), u"Réseau"_s);

    // The engine goes with the dashboard, so window.engine dangles from here on. The post that
    // follows checks that the dashboard no longer listens.
    window.dashboard.reset();  // gone with the content: later posts reach no one
    window.post(u"com.orvanel.ui.openAIChat");
}

TEST(DashboardView, ReduceMotionHighlightsAtOnceAndTheWindowKeepsItsMinimum)
{
    // Set before the window is built, so the first frame already follows it.
    V5MotionValues::instance()->setReduce(true);
    Window window;
    QmlHarness qml;
    auto created =
        qml.create(host("DashboardHost.qml"), {{"dashboard", QVariant::fromValue<QObject*>(window.dashboard.get())}});
    ASSERT_TRUE(created) << qml.errors().toStdString();
    QQuickWindow* view = shown(created);
    QQuickItem* security = find(view, u"item:nav.security"_s);
    ASSERT_NE(security, nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, security->mapToScene(QPointF(40, security->height() / 2)).toPoint());
    EXPECT_EQ(window.dashboard->module(), OrvanelModule::security);
    // No animations are stepped in this test, so the highlight has its final opacity only if it
    // was set without a transition.
    EXPECT_EQ(highlightOf(security)->opacity(), 1);  // no animation step needed
    EXPECT_EQ(highlightOf(find(view, u"item:nav.overview"_s))->opacity(), 0);
    EXPECT_NE(find(view, u"SecurityLumenoView"_s), nullptr);
    // Put back for the tests that follow, which share the instance.
    V5MotionValues::instance()->setReduce(false);

    // The window's minimum, which the desktop's window manager holds it to.
    EXPECT_EQ(view->minimumSize(), QSize(860, 540));
}

TEST(DashboardView, TheCockpitDestinationShowsTheCockpitOnlyWithItsModel)
{
    for (const bool withModel : {true, false}) {
        QTemporaryDir folder;
        Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
        defaults.setString("orvanel.debug.initialModule", "nav.devCockpit");
        UiNotificationCenter notifications;
        // Declared before the dashboard, which keeps a pointer to it, and so destroyed after it.
        InertDevCockpitViewModel model;
        Dashboard dashboard(Dashboard::Setup{.defaults = &defaults,
                                             .notifications = &notifications,
                                             .engine = std::make_unique<PendingEngine>(),
                                             .devCockpit = withModel ? &model : nullptr});
        EXPECT_EQ(dashboard.devCockpitHost() != nullptr, withModel);
        QmlHarness qml;
        auto created =
            qml.create(host("DashboardHost.qml"), {{"dashboard", QVariant::fromValue<QObject*>(&dashboard)}});
        ASSERT_TRUE(created) << qml.errors().toStdString();
        QQuickWindow* view = shown(created);
        ASSERT_NE(view, nullptr);
        // Checked together with the placeholder below: with the model, the cockpit and no
        // placeholder; without it, the placeholder alone.
        EXPECT_EQ(find(view, u"devCockpitContent"_s) != nullptr, withModel);
        EXPECT_EQ(find(view, u"placeholderTitle"_s) == nullptr, withModel);
        if (withModel) {
            // Shown for the first time without a cache: the page starts the cockpit's load.
            EXPECT_EQ(model.portsState(), SectionState::loading());
            EXPECT_TRUE(QmlHarness::showsText(view, u"Cockpit développeur"_s));
        }
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
    }
}

TEST(DashboardView, TheStatisticsDestinationShowsTheStatisticsPageOnlyWithItsModel)
{
    for (const bool withModel : {true, false}) {
        QTemporaryDir folder;
        Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
        defaults.setString("orvanel.debug.initialModule", "nav.statistics");
        UiNotificationCenter notifications;
        ManualClock clock;
        // No socket exists at this path inside the temporary folder, so an agent running on the
        // machine cannot be reached and cannot change the result.
        AgentConnection client{defaults, clock, {.socketPath = (folder.path() + u"/none.sock"_s).toStdString()}};
        // With no report folders and no volume reading, the model has nothing to show from the
        // machine, and the page stays in its waiting state.
        StatisticsViewModel model{
            client, clock, {.reportFolders = {}, .readVolume = [] { return std::optional<HostFacts::VolumeSpace>(); }}};
        Dashboard dashboard(Dashboard::Setup{.defaults = &defaults,
                                             .notifications = &notifications,
                                             .connection = &client,
                                             .engine = std::make_unique<PendingEngine>(),
                                             .clock = &clock,
                                             .statistics = withModel ? &model : nullptr});
        EXPECT_EQ(dashboard.statisticsHost() != nullptr, withModel);
        QmlHarness qml;
        auto created =
            qml.create(host("DashboardHost.qml"), {{"dashboard", QVariant::fromValue<QObject*>(&dashboard)}});
        ASSERT_TRUE(created) << qml.errors().toStdString();
        QQuickWindow* view = shown(created);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(find(view, u"waiting"_s) != nullptr, withModel);
        EXPECT_EQ(find(view, u"placeholderTitle"_s) == nullptr, withModel);
        if (withModel) { EXPECT_TRUE(QmlHarness::showsText(view, u"Je relis l'historique de ton ordinateur"_s)); }
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
    }
}

TEST(DashboardView, TheStatisticsPageOpensTheProcessPage)
{
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    UiNotificationCenter notifications;
    ManualClock clock;
    AgentConnection client{defaults, clock, {.socketPath = (folder.path() + u"/none.sock"_s).toStdString()}};
    StatisticsViewModel model{
        client, clock, {.reportFolders = {}, .readVolume = [] { return std::optional<HostFacts::VolumeSpace>(); }}};
    Dashboard dashboard(Dashboard::Setup{.defaults = &defaults,
                                         .notifications = &notifications,
                                         .connection = &client,
                                         .engine = std::make_unique<PendingEngine>(),
                                         .clock = &clock,
                                         .statistics = &model});
    dashboard.setSelection(u"nav.statistics"_s);
    StatsLumenoContent page;
    // The page passes its requests on through this host, so it has to be set before openProcesses
    // is called.
    page.setHost(dashboard.statisticsHost());
    page.openProcesses();
    // Waited for instead of read at once, since the selection may change only after the call has
    // returned to the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dashboard.selection() == u"nav.processes"_s; }));
}

TEST(DashboardView, TheAccountDestinationShowsTheAccountPageOnlyWithItsModels)
{
    for (const bool withModels : {true, false}) {
        QTemporaryDir folder;
        Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
        defaults.setString("orvanel.debug.initialModule", "nav.account");
        UiNotificationCenter notifications;
        int showings = 0;
        // The function is called when the page asks for its sources, so counting its calls counts
        // the showings. It captures locals by reference, and these are declared before the models.
        AccountContentModels models([&] {
            ++showings;
            return AccountContentState::Sources{.defaults = &defaults};
        });
        Dashboard dashboard(Dashboard::Setup{.defaults = &defaults,
                                             .notifications = &notifications,
                                             .engine = std::make_unique<PendingEngine>(),
                                             .accountContent = withModels ? &models : nullptr});
        QmlHarness qml;
        auto created =
            qml.create(host("DashboardHost.qml"), {{"dashboard", QVariant::fromValue<QObject*>(&dashboard)}});
        ASSERT_TRUE(created) << qml.errors().toStdString();
        QQuickWindow* view = shown(created);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(find(view, u"proofBand"_s) != nullptr, withModels);
        EXPECT_EQ(find(view, u"placeholderTitle"_s) == nullptr, withModels);
        // Without the models, the function is not called at all: the placeholder reads nothing.
        EXPECT_EQ(showings, withModels ? 1 : 0);
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
    }
}

TEST(DashboardView, TheProcessDestinationShowsTheProcessPageOnlyWithItsProbes)
{
    for (const bool withProbes : {true, false}) {
        QTemporaryDir folder;
        Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
        defaults.setString("orvanel.debug.initialModule", "nav.processes");
        UiNotificationCenter notifications;
        ManualClock clock;
        // The trailing underscore is needed because Qt defines `signals` as a macro, which would
        // replace a variable of that name.
        const auto signals_ = std::make_shared<FakeProcessSignals>();
        const auto windows = std::make_shared<FakeDesktopWindows>();
        // The readings are empty, so the page is drawn without depending on the processes of the
        // machine that runs the test.
        ProcessViewModel model(ProcessViewSources{.read = [] { return ProcessReading{}; },
                                                  .purge = {},
                                                  .readGrants = {},
                                                  .processSignals = signals_,
                                                  .windows = windows},
                               clock, SystemProcessRule::thisSystem());
        // Left empty in the second round. The process model is given in both rounds, so the
        // sources alone decide whether the page is shown.
        LightenSources sources;
        if (withProbes)
            sources = LightenSources{.newProbes = [] { return std::make_shared<NoProbes>(); },
                                     .processSignals = signals_,
                                     .windows = windows};
        {
            // The inner scope ends with the window and the dashboard destroyed, so nothing on
            // screen still uses the model when it is shut down below.
            Dashboard dashboard(Dashboard::Setup{.defaults = &defaults,
                                                 .notifications = &notifications,
                                                 .engine = std::make_unique<PendingEngine>(),
                                                 .clock = &clock,
                                                 .process = &model,
                                                 .processSources = sources});
            EXPECT_EQ(dashboard.processHost() != nullptr, withProbes);
            QmlHarness qml;
            auto created =
                qml.create(host("DashboardHost.qml"), {{"dashboard", QVariant::fromValue<QObject*>(&dashboard)}});
            ASSERT_TRUE(created) << qml.errors().toStdString();
            QQuickWindow* view = shown(created);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(find(view, u"familiesCard"_s) != nullptr, withProbes);
            EXPECT_EQ(find(view, u"placeholderTitle"_s) == nullptr, withProbes);
            EXPECT_EQ(QmlHarness::showsText(view, u"Tes apps"_s), withProbes);
            EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
        }
        model.shutdown();
    }
}

}  // namespace

namespace {

// A login item that counts how often its status is read. Registering and unregistering leave
// `current` alone; a test changes the state by writing it.
class CountingLoginItem final : public LoginService {
public:
    LoginServiceStatus status() const override
    {
        ++reads;
        return current;
    }
    std::optional<QString> registerService() override { return std::nullopt; }
    std::optional<QString> unregisterService() override { return std::nullopt; }
    LoginServiceStatus current = LoginServiceStatus::notRegistered;
    // Mutable because status() is const and still has to count.
    mutable int reads = 0;
};

TEST(DashboardView, TheSettingsPageReadsTheLoginItemAndTheLearnedNamesAtEachShowingOnly)
{
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    defaults.setString("orvanel.debug.initialModule", "nav.settings");
    UiNotificationCenter notifications;
    CountingLoginItem login;
    int showings = 0;
    // Called once for each showing of the settings page, with sources that point to this test's
    // own defaults and login item.
    SettingsContentModels models([&] {
        ++showings;
        return SettingsContentState::Sources{.defaults = &defaults, .model = {.loginItem = &login}};
    });
    Dashboard dashboard(Dashboard::Setup{.defaults = &defaults,
                                         .notifications = &notifications,
                                         .engine = std::make_unique<PendingEngine>(),
                                         .settingsContent = &models});
    QmlHarness qml;
    auto created = qml.create(host("DashboardHost.qml"), {{"dashboard", QVariant::fromValue<QObject*>(&dashboard)}});
    ASSERT_TRUE(created) << qml.errors().toStdString();
    QQuickWindow* view = shown(created);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(find(view, u"aboutCard"_s), nullptr);
    EXPECT_EQ(find(view, u"placeholderTitle"_s), nullptr);
    EXPECT_EQ(showings, 1);
    // The number of reads in one showing is not fixed here; what counts is whether it grows
    // afterwards.
    const int reads = login.reads;
    EXPECT_GE(reads, 1);

    // Back to the front: nothing is read again.
    view->hide();
    view->show();
    view->requestActivate();
    (void)QTest::qWaitForWindowActive(view);
    QCoreApplication::processEvents();
    EXPECT_EQ(login.reads, reads);

    // A name marked elsewhere meanwhile, then away and back: read again.
    login.current = LoginServiceStatus::enabled;
    // Three entries but two different names: the page's text below says 2, so a repeated name
    // counts once.
    defaults.setStringArray("orvanel.knownNormalProcesses", {"make", "make", "zsh"});
    // Leaving the page and coming back is what makes a new showing. Events are processed between
    // the two selections so that the other page really replaces this one.
    dashboard.setSelection(u"nav.processes"_s);
    QCoreApplication::processEvents();
    dashboard.setSelection(u"nav.settings"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(showings, 2);
    EXPECT_GT(login.reads, reads);
    // Looked up after the return, so the switch belongs to the page now shown and not to the one
    // that was left.
    QObject* launch = find(view, u"launchSwitch"_s);
    ASSERT_NE(launch, nullptr);
    EXPECT_TRUE(launch->property("isOn").toBool());
    EXPECT_TRUE(QmlHarness::showsText(view, u"2 process marqués « normal » — Orvanel ne te les re-signale plus."_s));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

}  // namespace
