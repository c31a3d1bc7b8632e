// Both window contents over the real page models, every source a fake or a throw-away home: every page of both
// generations shown in both appearances at the window's default and least sizes, and the sheets the pages open,
// without one QML, painter or font warning. On the way, what a person would see: a second-generation page reaches
// the status bar, every page's ground follows the appearance, and at the least size no two texts of a page lie
// over one another.

#include "AI/AICommandResolver.h"
#include "AI/CommandParser.h"
#include "AI/ForensicWindowParser.h"
#include "Applications/V5ApplicationsProbe.h"
#include "Dashboard/Dashboard.h"
#include "Defaults/Defaults.h"
#include "DevCockpit/DevCockpitViewModel.h"
#include "FakeCommandRunner.h"
#include "FakeDesktopWindows.h"
#include "FakeFileChooser.h"
#include "FakeProcessSignals.h"
#include "ManualClock.h"
#include "Network/NetworkViewModel.h"
#include "NoActivityProbes.h"
#include "Overview/V5OverviewModel.h"
#include "Processes/ProcessViewModel.h"
#include "QmlHarness.h"
#include "RecordingEngine.h"
#include "Shell/V5Dashboard.h"
#include "Shell/V5WindowModels.h"
#include "SteppedCategoryMeasure.h"
#include "Storage/StorageBackgroundTasks.h"
#include "Storage/StorageGestures.h"
#include "System/V5Profile.h"
#include "TempHome.h"
#include "V5ControlViewsSupport.h"
#include "V5QmlWarnings.h"
#include "Notifications/UiNotificationCenter.h"
#include "../Security/Views/V5SecurityTestSupport.h"
#include "../Settings/Views/V5SettingsPageFixture.h"

#include "KeyboardFocus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Both tours visit the pages at these two sizes, in this order. The overlap and cut-text checks
// run at the least size, where texts are squeezed hardest; the ground and warning checks run at
// both.
const QSize kDefaultSize{1400, 900};
const QSize kLeastSize{1064, 620};

// The window's own routing of the assistant over no program: the tour opens pages, not actions.
class NoWindowModels final : public V5WindowModels {
public:
    // Empty lists and a null surface are valid answers here: no test of this tour sends the
    // assistant a command, so nothing has to be found behind them.
    std::vector<SystemProcess> processes() const override { return {}; }
    std::vector<ProcessGroup> displayedGroups() const override { return {}; }
    AISurface* surface(V5ActiveSurface) const override { return nullptr; }
    void clean(StorageCategoryKind) override {}
};

// Every model both windows read, over fakes: no agent answers, no tool runs, the home is a throw-away one.
struct Models {
    // Members are built in the order written and destroyed in reverse. The home, the defaults and
    // the clock come first because the initialisers below read them or take their address; moving
    // one down would hand out an object that is not built yet.
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    // Time starts at a fixed instant, so pages that print times look the same on every run. The
    // scan step of the first-generation tour moves it on with advance().
    ManualClock clock{Date::fromUnix(1'718'452'800)};
    // The socket path lies in the throw-away runtime folder and nothing here creates it, so the
    // connection finds no one to talk to, even on a machine where a real agent runs.
    AgentConnection client{defaults, clock, {.socketPath = (home.runtimeDir() / "none.sock").string()}};
    UiNotificationCenter notifications;
    FrenchCommandParser commandParser;
    FrenchForensicWindowParser forensicParser;
    FrenchCommandAnswers answers;
    NoWindowModels windowModels;

    // Held by a shared pointer and handed to the storage engine below as a function. The
    // destructor opens it so that measuring work can end.
    std::shared_ptr<SteppedCategoryMeasure> measure = SteppedCategoryMeasure::create();
    FakeCommandRunner storageRunner;
    StorageScanEngine storage{"storage-v1",
                              StorageEngineSetup{.measure = measure->measure(),
                                                 .clock = &clock,
                                                 .familyPlaces = {.home = home.home().string(), .tools = {}}}};
    // Every place a gesture could touch lies inside the throw-away home: the trash folder, and an
    // empty mounts file that home.write() creates while this member is initialised. The user id is
    // the real one of the test process, since it owns those files.
    StorageGestures storageGestures{
        storage, std::make_shared<const StorageGestureSetup>(StorageGestureSetup{
                     .places = {.home = home.home(), .temporaryFolders = {}, .userId = std::uint32_t(::getuid())},
                     .trash = FreedesktopTrash(home.root() / "trash", home.write("mounts", ""), ::getuid()),
                     .runner = &storageRunner})};

    // The volume reader answers with an empty optional, so the statistics page has to show itself
    // without any figure for the disk, and the result does not depend on the machine's own.
    StatisticsViewModel statistics{
        client, clock, {.reportFolders = {}, .readVolume = [] { return std::optional<HostFacts::VolumeSpace>(); }}};
    V5OverviewModel overview{&client, clock};
    V5SecurityTest::ModelsFixture security;  // its audit over scripted probes, its startup model
    // These page models borrow the audit and startup models of `security`, the defaults and the
    // clock by address, which is why they are declared after them and go before them.
    V5SecurityModels securityPages{
        V5SecurityModels::Setup{.model = &security.model,
                                .startup = &security.startup.model,
                                .defaults = &defaults,
                                .clock = &clock,
                                .openAddress = security.opener(),
                                .killable = [](std::int32_t, const QString&) { return true; },
                                .openers = security.openers()}};

    // One fake for signals and one for windows are shared by the process model and the lighten
    // sources, so both parts of the processes page see the same state.
    const std::shared_ptr<FakeProcessSignals> processSignals = std::make_shared<FakeProcessSignals>();
    const std::shared_ptr<FakeDesktopWindows> windows = std::make_shared<FakeDesktopWindows>();
    ProcessViewModel process{ProcessViewSources{.read = [] { return ProcessReading{}; },
                                                .purge = {},
                                                .readGrants = {},
                                                .processSignals = processSignals,
                                                .windows = windows},
                             clock, SystemProcessRule::thisSystem()};
    // newProbes makes a fresh NoProbes at each call, so one run of the lightening leaves nothing
    // behind for the next. The same sources serve processPages below and firstGeneration().
    LightenSources lightenSources{
        .newProbes = [] { return std::make_shared<NoProbes>(); }, .processSignals = processSignals, .windows = windows};
    V5ProcessPageModels processPages{V5ProcessPage::Setup{
        .model = &process, .clock = &clock, .defaults = &defaults, .lightenSources = lightenSources}};

    ApplicationsViewModel applications{ApplicationsViewModel::Setup{}};
    V5ApplicationsProbe applicationsProbe{V5ApplicationsProbe::Setup{.clock = &clock}};
    V5ApplicationsModels applicationsPages{V5ApplicationsModels::Setup{
        .model = &applications, .probe = &applicationsProbe, .clock = &clock, .home = home.home().c_str()}};

    FakeFileChooser chooser;
    V5Profile profile{defaults, chooser};
    // The lambda captures `this`, and other members hold the addresses of their siblings, so a
    // Models has to stay where it was built. The tests keep it as a local variable and pass
    // references into it.
    V5CompteModels account{
        [this] { return V5CompteState::Sources{.defaults = &defaults, .clock = &clock, .profile = &profile}; }};
    AccountContentModels accountContent{[this] { return AccountContentState::Sources{.defaults = &defaults}; }};
    SettingsViewTest::SettingsPageFixture settings;
    SettingsContentModels settingsContent{
        [this] { return SettingsContentState::Sources{.defaults = &defaults, .model = {.defaults = &defaults}}; }};

    std::shared_ptr<FakeCommandRunner> lsof = std::make_shared<FakeCommandRunner>();
    NetworkViewModel network{NetworkViewModel::Setup{.runner = lsof, .clock = &clock}};
    InertDevCockpitViewModel devCockpit;

    // The body runs while all members still exist, which lets running work end against whole
    // models. Leaving it to the member destructors would let a background task or a queued call
    // meet a model already gone.
    ~Models()
    {
        process.shutdown();
        // Opened before the wait below: a measuring task still held at a step would leave
        // waitForIdle() waiting for work that cannot end.
        measure->openAll();
        StorageBackgroundTasks::waitForIdle();
        security.settle();
        // Last, the calls that the finished work queued for this thread are delivered while their
        // receivers are still there.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<V5Dashboard> secondGeneration(bool isDark)
    {
        // The theme is written before the dashboard is built, so the first frame is already in the
        // wanted appearance: 2 stands for dark, 1 for light.
        defaults.setWholeNumber("orvanel.theme", isDark ? 2 : 1);
        // The dashboard takes plain pointers to members of this object and owns only its engine,
        // so it must be destroyed before the Models. The tests get this by declaring `models`
        // first and `dashboard` after it.
        return std::make_unique<V5Dashboard>(V5Dashboard::Setup{.defaults = &defaults,
                                                                .models = &windowModels,
                                                                .notifications = &notifications,
                                                                .clock = &clock,
                                                                .connection = &client,
                                                                .statistics = &statistics,
                                                                .startup = &security.startup.model,
                                                                .overview = &overview,
                                                                .storage = &storage,
                                                                .storageGestures = &storageGestures,
                                                                .applications = &applicationsPages,
                                                                .security = &securityPages,
                                                                .processes = &processPages,
                                                                .account = &account,
                                                                .settings = &settings.models,
                                                                .accountContent = &accountContent,
                                                                .settingsContent = &settingsContent,
                                                                .machineShortName = u"Atelier"_s,
                                                                .commandParser = &commandParser,
                                                                .forensicParser = &forensicParser,
                                                                .answers = &answers,
                                                                .process = &process,
                                                                .engine = std::make_unique<RecordingEngine>()});
    }
    std::unique_ptr<Dashboard> firstGeneration(bool isDark)
    {
        defaults.setWholeNumber("orvanel.theme", isDark ? 2 : 1);
        // Unlike the second generation, this window is given the plain models, such as `process`,
        // `security.model` and `applications`, rather than their page models, and it alone gets
        // the network and the cockpit. The rule on lifetimes is the same: it must go before the
        // Models.
        return std::make_unique<Dashboard>(Dashboard::Setup{.defaults = &defaults,
                                                            .notifications = &notifications,
                                                            .connection = &client,
                                                            .engine = std::make_unique<RecordingEngine>(),
                                                            .startup = &security.startup.model,
                                                            .network = &network,
                                                            .storage = &storage,
                                                            .storageGestures = &storageGestures,
                                                            .clock = &clock,
                                                            .devCockpit = &devCockpit,
                                                            .process = &process,
                                                            .processSources = lightenSources,
                                                            .commandParser = &commandParser,
                                                            .forensicParser = &forensicParser,
                                                            .answers = &answers,
                                                            .security = &security.model,
                                                            .chooser = &chooser,
                                                            .accountContent = &accountContent,
                                                            .settingsContent = &settingsContent,
                                                            .statistics = &statistics,
                                                            .applications = &applications});
    }
};

// The result is in the window's logical pixels, the common ground for all comparisons below; a
// rendered image needs the device pixel ratio on top.
QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// What of `item` shows on screen: its rectangle cut by every clipping ancestor; empty when hidden or transparent.
QRectF shownRect(const QQuickItem* item)
{
    // isVisible() already takes the ancestors into account, so one test is enough here. Opacity is
    // each item's own value, which is why the loop below has to look at every ancestor.
    if (!item->isVisible()) return {};
    QRectF rect = sceneRect(item);
    for (const QQuickItem* up = item; up; up = up->parentItem()) {
        if (up->opacity() < 0.05) return {};
        // An item's own clip cuts its children, not itself, so it is left out. For example, an
        // item from x 50 to 150 inside a clipping area from 0 to 120 keeps 50 to 120, which is 70
        // wide; wholly outside, it becomes empty.
        if (up->clip() && up != item) rect &= sceneRect(up);
    }
    return rect;
}

// The drawn extent of a text item: its lines where its alignment puts them, cut to what shows.
QRectF inkOf(const QQuickItem* text)
{
    const QRectF shown = shownRect(text);
    if (shown.isEmpty()) return {};
    // A text item is often larger than its text, and two boxes may overlap where no letters do, so
    // the content size counts. It is capped at the item's size because content can be reported
    // larger than the box.
    const double inkWidth = std::min(text->property("contentWidth").toDouble(), text->width());
    const double inkHeight = std::min(text->property("contentHeight").toDouble(), text->height());
    const int alignment = text->property("horizontalAlignment").toInt();
    // The free width is put on the side the alignment leaves empty. With an item 200 wide and
    // content 60 wide, the ink starts at 140 when aligned right, at 70 when centred and at 0
    // otherwise, which includes justified text.
    const double left = alignment & Qt::AlignRight     ? text->width() - inkWidth
                        : alignment & Qt::AlignHCenter ? (text->width() - inkWidth) / 2
                                                       : 0;
    const int vertical = text->property("verticalAlignment").toInt();
    const double top = vertical & Qt::AlignBottom    ? text->height() - inkHeight
                       : vertical & Qt::AlignVCenter ? (text->height() - inkHeight) / 2
                                                     : 0;
    // Cutting with the shown rectangle again drops the lines that a scrolling area hides, so text
    // scrolled out of sight cannot count as lying over another.
    return text->mapRectToScene(QRectF(left, top, inkWidth, inkHeight)) & shown;
}

// Walks the visible items depth first and appends to `texts`; `root` itself is not tested. Hidden
// items are skipped with all they contain, and blank texts are left out as they draw nothing.
void collectTexts(QQuickItem* root, QList<QQuickItem*>& texts)
{
    for (QQuickItem* child : root->childItems()) {
        if (!child->isVisible()) continue;
        if (child->inherits("QQuickText") && !child->property("text").toString().trimmed().isEmpty()) texts << child;
        collectTexts(child, texts);
    }
}

// Pairs of texts below `root` whose drawn extents meet by more than a pixel each way.
QStringList overlappingTexts(QQuickItem* root)
{
    QList<QQuickItem*> texts;
    collectTexts(root, texts);
    QStringList found;
    // Each pair is looked at once, as the inner loop starts after the outer index. The cost grows
    // with the square of the number of texts, which is small enough for one page.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QRectF a = inkOf(texts[i]);
        if (a.width() < 1 || a.height() < 1) continue;
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF met = a & inkOf(texts[j]);
            if (met.width() > 1.5 && met.height() > 1.5)
                found << u"« %1 » over « %2 »"_s.arg(texts[i]->property("text").toString().left(40),
                                                     texts[j]->property("text").toString().left(40));
        }
    }
    return found;
}

// Half the pixels of a column just inside the page's leading edge are dark in a dark window, light in a light one.
bool groundFollows(const QImage& image, const QRectF& page, bool isDark, qreal ratio)
{
    int matching = 0, seen = 0;
    // Samples lie every 8 pixels, 4 pixels inside the left edge, and keep 20 away from the top and
    // the bottom. A page from 0 to 100 gives eight, from y 20 to 76, and four of them must match.
    for (double y = page.top() + 20; y < page.bottom() - 20; y += 8) {
        // Item places are in logical pixels and the image is in device pixels, so the point is
        // multiplied by the ratio; without it a scaled screen would be sampled at the wrong place.
        const QColor c = image.pixelColor((QPointF(page.left() + 4, y) * ratio).toPoint());
        ++seen;
        // Adds one when the pixel is on the side of middle lightness that the appearance asks for.
        matching += (c.lightness() < 128) == isDark;
    }
    // Half is enough, since a card or a line may cross the column. A page too low to give a single
    // sample fails instead of passing unseen.
    return seen > 0 && matching * 2 >= seen;
}

// Holds the window that shows a dashboard. `window` is a view of the object that `host` owns, and
// the harness is kept by reference, so both the harness and the dashboard have to outlive this
// object.
struct Shown {
    QmlHarness& qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;

    Shown(QmlHarness& harness, const char* hostFile, QObject* dashboard) : qml(harness)
    {
        host = qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/") + QLatin1String(hostFile),
                          {{"dashboard", QVariant::fromValue(dashboard)}});
        // Stays null when the host file could not be loaded or its root is no window. The tests
        // assert on it before anything else, because resize() and settle() use it unchecked.
        window = qobject_cast<QQuickWindow*>(host.get());
        if (window) (void)QTest::qWaitForWindowExposed(window);
    }
    void resize(QSize size)
    {
        window->resize(size);
        settle();
    }
    // Brings the window to rest after a change; the checks read geometry and warnings only after
    // it, since bindings, loaders and layouts may still be on their way before.
    void settle()
    {
        // Several rounds, because handling an event or deleting an object can post further events.
        // Deferred deletions are sent by hand: processEvents() outside a running event loop leaves
        // them waiting, and items of the page just left would linger.
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Grabbing draws a whole frame, which forces pending layout and painting now, so warnings
        // from a painter show up in the step that caused them. The image itself is not needed.
        window->grabWindow();
    }
    QQuickItem* named(const QString& name) const { return V5ControlTest::item(host.get(), name); }
    // Gives the item the page loader holds now, or null when the loader is missing or empty. It is
    // looked up at each call, so ask again after a change of page rather than keep the pointer.
    QQuickItem* page() const
    {
        QQuickItem* loader = named(u"page"_s);
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    }
};

// ---- the keyboard -----------------------------------------------------------------------------------------------

bool isWithin(const QQuickItem* item, const QQuickItem* ancestor)
{
    // The walk begins at the item itself, so an item is within itself. A null item or a null
    // ancestor gives false, which lets callers pass the window's focus item unchecked.
    for (const QQuickItem* up = item; up; up = up->parentItem())
        if (up == ancestor) return true;
    return false;
}

// Names an item in a failure message: its accessible name, or its object name when it has none,
// cut to 50 characters, then its class in brackets.
QString nameOf(QQuickItem* item)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
    return (name.isEmpty() ? item->objectName() : name).left(50) + u" ("_s + item->metaObject()->className() + u')';
}

// Decided by the accessible role, so a list whose role is not declared is treated as a plain item
// and its rows are then expected to be reached one by one.
bool isContainer(QQuickItem* item)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    if (!accessible) return false;
    const QAccessible::Role role = accessible->role();
    return role == QAccessible::List || role == QAccessible::PageTabList || role == QAccessible::Table ||
           role == QAccessible::Tree;
}

bool isTextField(const QQuickItem* item)
{
    // A read-only text can take the focus for selecting but nothing is typed in it, so it is no
    // field here; a disabled one cannot be reached at all.
    return item->isEnabled() && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) &&
           !item->property("readOnly").toBool();
}

// The controls a person sees below `root`, in the window, and the fields they type in: a list, a tab bar or a
// table stands for the controls inside it, which its arrows reach.
void collectControls(QQuickItem* root, const QRectF& window, QList<QQuickItem*>& controls)
{
    for (QQuickItem* child : root->childItems()) {
        // The focus ring is passed over because it is the mark drawn around a control, not
        // something to reach.
        if (!child->isVisible() || child->opacity() < 0.05 || child->objectName() == u"keyboardFocusRing"_s) continue;
        // Cut to the window as well as to the clipping ancestors, so what lies below the scrolled
        // part is not expected of the keyboard.
        const QRectF shown = shownRect(child) & window;
        if ((KeyboardFocus::isControl(child) || isTextField(child)) && shown.width() >= 2 && shown.height() >= 2) {
            controls << child;
            // The controls inside a container are not listed, since the arrows reach them and Tab
            // need not. Other controls are still descended into, so a button within a card that is
            // itself a control is listed too.
            if (isContainer(child)) continue;
        }
        // Goes on even when the child itself shows nothing or is no control, since its own
        // children may lie outside its rectangle.
        collectControls(child, window, controls);
    }
}

// Where an item lies in the page as laid out, whatever its scrolling areas show: its place in the window with each
// scrolling ancestor's offset put back.
QRectF laidOut(const QQuickItem* item)
{
    QRectF rect = sceneRect(item);
    // Moving the focus can scroll the page, so places taken at different moments compare only
    // without the scrolling. An item seen at y 100 in an area scrolled by 300 lies at 400. The
    // walk starts at the parent: an area's own offset moves its content, not itself.
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->inherits("QQuickFlickable"))
            rect.translate(up->property("contentX").toDouble(), up->property("contentY").toDouble());
    return rect;
}

// `visited` and `places` go in step, one entry each per stop. The pointers belong to the page on
// show, so a tour must be read before the window goes to another page.
struct KeyboardTour {
    QList<QQuickItem*> visited;  // each control the keyboard was on, in the order Tab took it there
    QList<QRectF> places;        // where each lies in the page as laid out
    QStringList faults;
};

// Tab from the window's start until the focus comes round again: every control on the way shows the ring.
KeyboardTour tabThrough(Shown& shown, int most)
{
    KeyboardTour tour;
    // Starting from the content item makes the tour independent of where the last page or test
    // step left the focus.
    shown.window->contentItem()->forceActiveFocus();
    shown.settle();
    QQuickItem* first = nullptr;
    // The cap ends the tour when the focus is caught between a few items and does not return to
    // the first one.
    for (int press = 0; press < most; ++press) {
        QTest::keyClick(shown.window, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QQuickItem* focused = shown.window->activeFocusItem();
        if (!focused) break;
        // The only way out without the closing fault. The comparison is on the focused item, not
        // on its control, and the first item is kept even if it turns out to be no control, so the
        // round still closes.
        if (focused == first) return tour;
        if (!first) first = focused;
        // A field shows its own cursor, so it is recorded without asking for the ring.
        if (isTextField(focused)) {
            tour.visited << focused;
            tour.places << laidOut(focused);
            continue;
        }
        // The focus may sit on an inner part of a control, so the nearest control above it counts
        // as the stop. If there is none, a fault is noted and the tour goes on, so that one run
        // lists them all.
        QQuickItem* control = focused;
        while (control && !KeyboardFocus::isControl(control)) control = control->parentItem();
        if (!control) {
            tour.faults << u"Tab stops on what is no control: "_s + nameOf(focused);
            continue;
        }
        tour.visited << control;
        tour.places << laidOut(control);
        QQuickItem* ring = V5ControlTest::item(shown.window->contentItem(), u"keyboardFocusRing"_s);
        const QRectF around = ring ? sceneRect(ring) : QRectF();
        // The ring must enclose the control with a pixel to spare on each side. For a control at
        // 10, 10 that is 80 wide and 30 high, it has to cover 9 to 91 across and 9 to 41 down.
        if (!ring || !ring->isVisible() || !around.contains(sceneRect(control).adjusted(-1, -1, 1, 1)))
            tour.faults << u"no ring around "_s + nameOf(control);
    }
    // Reached when the presses are used up, or when a press left the window without any focused
    // item.
    tour.faults << u"the focus never came round"_s;
    return tour;
}

// Tab goes on in reading order: never back up and to the left of the control before, within `area`.
QStringList outOfReadingOrder(const KeyboardTour& tour, const QQuickItem* area)
{
    QStringList faults;
    qsizetype before = -1;
    for (qsizetype i = 0; i < tour.visited.size(); ++i) {
        QQuickItem* item = tour.visited[i];
        // Stops outside the area are passed over without touching `before`, so the two stops
        // inside it on either side of them are compared with each other.
        if (!isWithin(item, area)) continue;
        if (before >= 0) {
            const QRectF a = tour.places[before], b = tour.places[i];
            QQuickItem* previous = tour.visited[before];
            // Both moves are needed for a fault. From 300, 200 a step to 100, 150 goes back up and
            // left and is one; to 100, 240 is the next row, to 400, 50 the next column. The 8
            // pixels forgive uneven alignment, and a control and one nested in it have no order
            // between them.
            if (b.top() < a.top() - 8 && b.left() < a.left() - 8 && !isWithin(item, previous) &&
                !isWithin(previous, item))
                faults << nameOf(previous) + u" then "_s + nameOf(item);
        }
        // Set after a fault too, so one jump back is reported once and the order is judged afresh
        // from there.
        before = i;
    }
    return faults;
}

// Texts cut to fit, by the toolkit or in their middle between words (" … "), that leave more than a quarter of their
// line free: the cut was not needed there.
QStringList cutWithRoomFree(QQuickItem* root)
{
    QList<QQuickItem*> texts;
    collectTexts(root, texts);
    QStringList faults;
    for (QQuickItem* text : texts) {
        if (shownRect(text).isEmpty()) continue;
        // `truncated` tells of the toolkit's own cut. A text shortened by the program is whole to
        // the toolkit, so it is known by the spaced ellipsis inside it.
        const bool cut = text->property("truncated").toBool() || text->property("text").toString().contains(u" … "_s);
        const double width = text->width();
        if (cut && width > 40 && text->property("contentWidth").toDouble() < 0.75 * width)
            faults << u"« %1 » in %2 of %3"_s.arg(text->property("text").toString().left(50))
                          .arg(text->property("contentWidth").toDouble(), 0, 'f', 0)
                          .arg(width, 0, 'f', 0);
    }
    return faults;
}

// The warnings logged since `from`, the step's name before each.
QStringList newWarnings(const QmlHarness& qml, qsizetype& from, const std::string& step)
{
    // The list holds all warnings so far and `from` is the caller's mark in it. With the mark at 3
    // and five warnings logged, the last two are returned and the mark goes to 5, so each warning
    // is charged to one step.
    const QStringList all = v5QmlWarnings(qml);
    QStringList added;
    for (qsizetype i = from; i < all.size(); ++i) added << QString::fromStdString(step) + u": "_s + all[i];
    from = all.size();
    return added;
}

// Gives for example "nav.storage dark 1064x620", used both for the test trace and in front of each
// warning. The sheets pass the call that opens them in place of a page name.
std::string stepName(const QString& page, bool isDark, QSize size)
{
    return page.toStdString() + (isDark ? " dark " : " light ") + std::to_string(size.width()) + "x" +
           std::to_string(size.height());
}

}  // namespace

// The parameter is true for the dark appearance; the instantiation at the end of the file runs
// both.
class WindowTour : public testing::TestWithParam<bool> {};

TEST_P(WindowTour, EverySecondGenerationPageAndSheet)
{
    const bool isDark = GetParam();
    V5ControlTest::MotionSetting motion(true);
    Models models;
    QmlHarness qml;
    // The order of these locals matters: at the end the window goes first, then the dashboard it
    // shows, then the harness, and last the models both read from.
    const auto dashboard = models.secondGeneration(isDark);
    Shown shown(qml, "Shell/DashboardHost.qml", dashboard.get());
    ASSERT_TRUE(shown.window) << qml.errors().toStdString();
    // Warnings are gathered over the whole tour and judged once at the end, so a failure lists all
    // of them, each with its step.
    QStringList warnings;
    qsizetype seen = 0;

    // The default size comes first, which leaves the window at the least size for the passes after
    // this loop.
    for (const QSize size : {kDefaultSize, kLeastSize}) {
        shown.resize(size);
        for (const V5Destination destination : kAllV5Destinations) {
            dashboard->shell()->goTo(destination);
            // The security model's pending work is finished before the window is settled, so the
            // frame checked below shows its outcome and not a state in between.
            models.security.settle();
            shown.settle();
            const QString name = V5Destinations::toString(destination);
            const std::string step = stepName(name, isDark, size);
            SCOPED_TRACE(step);
            QQuickItem* page = shown.page();
            ASSERT_NE(page, nullptr);
            QList<QQuickItem*> inside;
            collectTexts(page, inside);
            EXPECT_GT(inside.size(), 2) << "a placeholder stands for the page";

            // Down to the status bar, whatever the window's height.
            QQuickItem* area = shown.named(u"pageArea"_s);
            QQuickItem* statusBar = shown.named(u"statusBar"_s);
            // Two checks, because the area can reach the bar while the page inside it is shorter.
            // Half a pixel is allowed for rounding.
            EXPECT_NEAR(sceneRect(area).bottom(), sceneRect(statusBar).top(), 0.5);
            EXPECT_NEAR(sceneRect(page).bottom(), sceneRect(statusBar).top(), 0.5);

            const QImage image = qml.render(shown.window);
            EXPECT_TRUE(groundFollows(image, sceneRect(page), isDark, shown.window->devicePixelRatio()));
            if (size == kLeastSize) {
                EXPECT_EQ(overlappingTexts(page), QStringList());
                EXPECT_EQ(cutWithRoomFree(page), QStringList());
            }
            // Read at the end of each step, after the render, so warnings that only drawing brings
            // out still carry this page's name.
            warnings << newWarnings(qml, seen, step);
        }
    }

    // The complete perspective of each page at the least size: its registers' lines cut only where they must be.
    models.defaults.setBool("orvanel.expertMode", true);
    // The setting was changed under a dashboard that is already running, so this pass also needs
    // the pages to take up the new perspective without being built again.
    for (const V5Destination destination : kAllV5Destinations) {
        dashboard->shell()->goTo(destination);
        models.security.settle();
        shown.settle();
        const std::string step = stepName(V5Destinations::toString(destination), isDark, kLeastSize) + " complete";
        SCOPED_TRACE(step);
        EXPECT_EQ(overlappingTexts(shown.page()), QStringList());
        EXPECT_EQ(cutWithRoomFree(shown.page()), QStringList());
        warnings << newWarnings(qml, seen, step);
    }
    models.defaults.setBool("orvanel.expertMode", false);
    // The size is unchanged; what counts is the settling inside resize(), which lets the return to
    // the simple perspective take effect before the sheets are opened.
    shown.resize(kLeastSize);

    // The sheets the pages open, each over the whole window.
    const auto sheet = [&](V5Destination destination, const QString& call) {
        dashboard->shell()->goTo(destination);
        shown.settle();
        // The report is opened over a finished scan. The page is settled before, so it is there to
        // see the scan end, and again after, so it shows the result.
        if (destination == V5Destination::security) models.security.finishScan();
        shown.settle();
        // Runs the expression in the page's own scope, so the sheet is opened by the function the
        // page offers and the test does not depend on where a button lies.
        qml.evaluate(shown.page(), call);
        models.security.settle();
        shown.settle();
        const QImage image = qml.render(shown.window);
        warnings << newWarnings(qml, seen, stepName(call, isDark, kLeastSize));
        return image;
    };
    // Taken from whichever page came last with no sheet open. That is enough, because only a pixel
    // of the sidebar's corner is compared with it, and the sidebar is there on every page.
    const QImage bare = qml.render(shown.window);
    for (const auto& [destination, call] : std::vector<std::pair<V5Destination, QString>>{
             {V5Destination::security, u"page.openReport()"_s},
             {V5Destination::storage, u"page.openTrashConfirmation()"_s},
             {V5Destination::processes, u"page.startLighten()"_s},
             {V5Destination::startup, u"content.pageState.openSettingsGuide()"_s}}) {
        SCOPED_TRACE(call.toStdString());
        const QImage image = sheet(destination, call);
        // The sidebar's corner is shaded too: the backdrop covers the window, not only the page.
        EXPECT_LT(image.pixelColor(4, image.height() - 4).lightness(),
                  bare.pixelColor(4, bare.height() - 4).lightness());
        // Sent so that the next sheet starts from an uncovered window; a sheet left open would
        // darken the corner for the one after it.
        QTest::keyClick(shown.window, Qt::Key_Escape);
        shown.settle();
    }
    EXPECT_EQ(warnings, QStringList());
}

TEST_P(WindowTour, EveryFirstGenerationPageAndSheet)
{
    const bool isDark = GetParam();
    V5ControlTest::MotionSetting motion(true);
    Models models;
    QmlHarness qml;
    const auto dashboard = models.firstGeneration(isDark);
    Shown shown(qml, "Dashboard/DashboardHost.qml", dashboard.get());
    ASSERT_TRUE(shown.window) << qml.errors().toStdString();
    QStringList warnings;
    qsizetype seen = 0;
    // This list is written by hand and stands again in the keyboard test below, whereas the second
    // generation is walked through kAllV5Destinations. A new first-generation page has to be added
    // in both places to be covered.
    const QStringList pages = {u"nav.overview"_s,   u"nav.processes"_s,    u"nav.storage"_s, u"nav.network"_s,
                               u"nav.statistics"_s, u"nav.applications"_s, u"nav.startup"_s, u"nav.security"_s,
                               u"nav.devCockpit"_s, u"nav.account"_s,      u"nav.settings"_s};
    for (const QSize size : {kDefaultSize, kLeastSize}) {
        shown.resize(size);
        for (const QString& name : pages) {
            dashboard->setSelection(name);
            models.security.settle();
            shown.settle();
            const std::string step = stepName(name, isDark, size);
            SCOPED_TRACE(step);
            QQuickItem* page = shown.page();
            ASSERT_NE(page, nullptr);
            // A placeholder is known here by the name of its title item, not by the number of
            // texts as in the second generation.
            EXPECT_EQ(V5ControlTest::item(page, u"placeholderTitle"_s), nullptr) << "a placeholder stands for the page";
            const QImage image = qml.render(shown.window);
            EXPECT_TRUE(groundFollows(image, sceneRect(page), isDark, shown.window->devicePixelRatio()));
            if (size == kLeastSize) {
                EXPECT_EQ(overlappingTexts(page), QStringList());
                EXPECT_EQ(cutWithRoomFree(page), QStringList());
            }
            warnings << newWarnings(qml, seen, step);
        }
    }

    // The scan's results over the whole window, closed by Escape; the settings page's sheet and alert.
    dashboard->setSelection(u"nav.processes"_s);
    shown.settle();
    const QImage bare = qml.render(shown.window);
    qml.evaluate(shown.page(), u"host.runScan()"_s);
    // The overlay is looked up at each call, since it may not exist before there are results;
    // missing and hidden both count as not shown.
    const auto resultsShown = [&] {
        QQuickItem* results = shown.named(u"resultsOverlay"_s);
        return results && results->isVisible();
    };
    // The scan is moved on by the manual clock, half a second at a time, with the window settled
    // after each step. At most 20 steps make 10 seconds of clock time, without waiting for them,
    // and the loop ends as soon as the results are up.
    for (int step = 0; step < 20 && !resultsShown(); ++step) {
        models.clock.advance(std::chrono::milliseconds(500));
        shown.settle();
    }
    EXPECT_TRUE(resultsShown());
    const QImage shaded = qml.render(shown.window);
    EXPECT_LT(shaded.pixelColor(4, 4).lightness(), bare.pixelColor(4, 4).lightness()) << "the sidebar is shaded too";
    QTest::keyClick(shown.window, Qt::Key_Escape);
    shown.settle();
    // Read after Escape, so warnings from closing the results are counted along with those from
    // opening them.
    warnings << newWarnings(qml, seen, "scan results");

    dashboard->setSelection(u"nav.settings"_s);
    shown.settle();
    // Each one is closed before the next is opened, and its warnings are read after the closing.
    for (const QString& call : {u"pageState.openLearned()"_s, u"pageState.askReset()"_s}) {
        qml.evaluate(shown.page(), call);
        shown.settle();
        QTest::keyClick(shown.window, Qt::Key_Escape);
        shown.settle();
        warnings << newWarnings(qml, seen, call.toStdString());
    }
    EXPECT_EQ(warnings, QStringList());
}

// Every control of every second-generation page is reached by Tab, in reading order, each with the ring around it;
// the sidebar's destinations by the arrows once Tab is on them.
TEST(WindowKeyboard, TabReachesEveryControlOfEverySecondGenerationPageAndTheArrowsTheSidebar)
{
    V5ControlTest::MotionSetting motion(true);
    Models models;
    QmlHarness qml;
    const auto dashboard = models.secondGeneration(false);
    Shown shown(qml, "Shell/DashboardHost.qml", dashboard.get());
    ASSERT_TRUE(shown.window) << qml.errors().toStdString();
    shown.resize(kDefaultSize);
    // Key presses and the focus item only mean something in an active window, so activation is
    // asked for and awaited before the first Tab.
    shown.window->requestActivate();
    (void)QTest::qWaitForWindowActive(shown.window);
    // Scene places start at the window's corner, so this rectangle can be cut with them directly.
    // It is taken after the resize and holds for all pages, as the size no longer changes.
    const QRectF window(QPointF(0, 0), shown.window->size());

    for (const V5Destination destination : kAllV5Destinations) {
        dashboard->shell()->goTo(destination);
        models.security.settle();
        shown.settle();
        const QString name = V5Destinations::toString(destination);
        SCOPED_TRACE(name.toStdString());
        QList<QQuickItem*> controls;
        // Collected before the first Tab, from the whole window: the sidebar's controls are
        // expected too, and the page has not yet been scrolled by the moving focus.
        collectControls(shown.window->contentItem(), window, controls);
        EXPECT_GT(controls.size(), 3) << "the page shows hardly a control";

        // The cap leaves room for controls with several stops and for those further down a
        // scrolled page: 10 controls allow 80 presses.
        const KeyboardTour tour = tabThrough(shown, 4 * int(controls.size()) + 40);
        EXPECT_EQ(tour.faults, QStringList());
        QStringList unreached;
        for (QQuickItem* control : controls) {
            const bool reached = std::any_of(tour.visited.begin(), tour.visited.end(), [&](QQuickItem* visited) {
                // A control counts as reached when it was a stop itself or lies inside a list, tab
                // bar or table that was one, matching what collectControls() leaves to the arrows.
                return visited == control || (isContainer(visited) && isWithin(control, visited));
            });
            if (!reached) unreached << nameOf(control);
        }
        EXPECT_EQ(unreached, QStringList()) << controls.size() << " controls, " << tour.visited.size() << " reached";
        // Judged inside the page area only, since the step between the sidebar and the page
        // follows the window's layout and not the page's reading order.
        EXPECT_EQ(outOfReadingOrder(tour, shown.named(u"pageArea"_s)), QStringList());
    }

    // The sidebar: one stop for Tab, then the arrows go from page to page.
    dashboard->shell()->goTo(V5Destination::overview);
    shown.settle();
    QQuickItem* list = shown.named(u"navigationList"_s);
    ASSERT_TRUE(list);
    shown.window->contentItem()->forceActiveFocus();
    // How many stops come before the sidebar is left open, up to ten. The assertion after the loop
    // ends the test if it was not found, as the arrows would then go to some other control.
    for (int press = 0; press < 10 && !isWithin(shown.window->activeFocusItem(), list); ++press) {
        QTest::keyClick(shown.window, Qt::Key_Tab);
        shown.settle();
    }
    ASSERT_TRUE(isWithin(shown.window->activeFocusItem(), list));
    // Starts at 1 because the overview, opened above, is the first destination. Each press must
    // change the page at once, without Enter, and the new page must not take the focus away from
    // the list.
    for (std::size_t next = 1; next < kAllV5Destinations.size(); ++next) {
        QTest::keyClick(shown.window, Qt::Key_Down);
        shown.settle();
        EXPECT_EQ(dashboard->shell()->destination(), kAllV5Destinations[next]);
        EXPECT_TRUE(isWithin(shown.window->activeFocusItem(), list)) << "the keyboard stays in the sidebar";
    }
    // One press beyond the end: the selection must not wrap round to the first page. The Up after
    // it then has to give the last but one, which shows that the extra press was not counted.
    QTest::keyClick(shown.window, Qt::Key_Down);
    shown.settle();
    EXPECT_EQ(dashboard->shell()->destination(), kAllV5Destinations.back()) << "the last page stays";
    QTest::keyClick(shown.window, Qt::Key_Up);
    shown.settle();
    EXPECT_EQ(dashboard->shell()->destination(), kAllV5Destinations[kAllV5Destinations.size() - 2]);
    QTest::keyClick(shown.window, Qt::Key_Home);
    shown.settle();
    EXPECT_EQ(dashboard->shell()->destination(), kAllV5Destinations.front());
    EXPECT_EQ(v5QmlWarnings(qml), QStringList());
}

// At the window's least size, in both perspectives, the startup page's card of the selected item ends above the
// assistant's button: its gesture is never under it, whether the page scrolls or not.
TEST(WindowLayout, TheStartupInspectorKeepsClearOfTheAssistantsButton)
{
    V5ControlTest::MotionSetting motion(true);
    Models models;
    QmlHarness qml;
    const auto dashboard = models.secondGeneration(false);
    Shown shown(qml, "Shell/DashboardHost.qml", dashboard.get());
    ASSERT_TRUE(shown.window) << qml.errors().toStdString();
    shown.resize(kLeastSize);
    dashboard->shell()->goTo(V5Destination::startup);
    models.security.settle();
    shown.settle();
    // The simple perspective comes first, then the complete one in the same window, so the page
    // has to lay itself out again when the setting changes.
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "essential");
        models.defaults.setBool("orvanel.expertMode", complete);
        shown.settle();
        // The card of the selected item goes by a different name in each perspective.
        QQuickItem* card = V5ControlTest::item(shown.page(), complete ? u"inspectorCard"_s : u"itemCard"_s);
        QQuickItem* fab = shown.named(u"fab"_s);
        ASSERT_TRUE(card && fab);
        const QRectF met = shownRect(card) & shownRect(fab);
        // Clear means that the two meet by less than a pixel in at least one direction. Only the
        // shown part of the card counts, so what the page's scrolling area clips away is not held
        // against it.
        EXPECT_TRUE(met.width() < 1 || met.height() < 1)
            << "the card ends at " << shownRect(card).bottom() << ", the button begins at " << shownRect(fab).top();
        EXPECT_EQ(cutWithRoomFree(shown.page()), QStringList());
    }
    models.defaults.setBool("orvanel.expertMode", false);
    EXPECT_EQ(v5QmlWarnings(qml), QStringList());
}

// The same for every first-generation page: Tab reaches each control in reading order with the ring around it.
TEST(WindowKeyboard, TabReachesEveryControlOfEveryFirstGenerationPage)
{
    V5ControlTest::MotionSetting motion(true);
    Models models;
    QmlHarness qml;
    const auto dashboard = models.firstGeneration(false);
    Shown shown(qml, "Dashboard/DashboardHost.qml", dashboard.get());
    ASSERT_TRUE(shown.window) << qml.errors().toStdString();
    shown.resize(kDefaultSize);
    shown.window->requestActivate();
    (void)QTest::qWaitForWindowActive(shown.window);
    // As in the test above, taken once after the resize and used to leave out what lies beyond the
    // window.
    const QRectF window(QPointF(0, 0), shown.window->size());
    const QStringList pages = {u"nav.overview"_s,   u"nav.processes"_s,    u"nav.storage"_s, u"nav.network"_s,
                               u"nav.statistics"_s, u"nav.applications"_s, u"nav.startup"_s, u"nav.security"_s,
                               u"nav.devCockpit"_s, u"nav.account"_s,      u"nav.settings"_s};
    for (const QString& name : pages) {
        dashboard->setSelection(name);
        models.security.settle();
        shown.settle();
        SCOPED_TRACE(name.toStdString());
        QList<QQuickItem*> controls;
        // The whole window is collected here too, so the sidebar's controls are checked anew with
        // each page.
        collectControls(shown.window->contentItem(), window, controls);
        EXPECT_GT(controls.size(), 3) << "the page shows hardly a control";
        const KeyboardTour tour = tabThrough(shown, 4 * int(controls.size()) + 40);
        EXPECT_EQ(tour.faults, QStringList());
        QStringList unreached;
        for (QQuickItem* control : controls) {
            const bool reached = std::any_of(tour.visited.begin(), tour.visited.end(), [&](QQuickItem* visited) {
                return visited == control || (isContainer(visited) && isWithin(control, visited));
            });
            if (!reached) unreached << nameOf(control);
        }
        EXPECT_EQ(unreached, QStringList()) << controls.size() << " controls, " << tour.visited.size() << " reached";
        // The order is judged within the page item itself, fetched after the tour; the stops
        // outside it are passed over.
        EXPECT_EQ(outOfReadingOrder(tour, shown.page()), QStringList());
    }
    EXPECT_EQ(v5QmlWarnings(qml), QStringList());
}

// Runs both tours once light and once dark. The function names the runs by appearance, so a report
// says "dark" or "light" instead of a number.
INSTANTIATE_TEST_SUITE_P(Appearances, WindowTour, testing::Bool(),
                         [](const auto& info) { return info.param ? "dark" : "light"; });
