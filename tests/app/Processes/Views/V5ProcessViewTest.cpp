// The process page's frame on the offscreen window, light and dark (and at scale 2 in the second run): the lighten
// card in both labels and the work bar's button, the lighten sheet while the flow runs, the quit's consent sheet
// for an application and for a name group, both banners, and the keyboard and perspective switches, over the real
// process model with a scripted reading and a clock moved by hand.

#include "Processes/ProcessViewModel.h"
#include "CountText.h"
#include "Processes/Views/V5ProcessPage.h"

#include "Defaults/Defaults.h"
#include "Design/V5/State/V5ShellState.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5MotionValues.h"
#include "FakeDesktopWindows.h"
#include "FakeProcessSignals.h"
#include "ManualClock.h"
#include "NoActivityProbes.h"
#include "Notifications/UiNotificationCenter.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5ControlViewsSupport.h"

#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QThread>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
// The user the test runs as: the children it starts are his programs, as the fixture's are.
const std::uint32_t kUser = static_cast<std::uint32_t>(::getuid());
const SystemProcessRule kRule{.userUid = kUser, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/lib/"}};

// Fresh readings for the lighten flow's close, from the test; the network measured, nobody on it.
class ReadingProbes final : public ActivityProbes {
public:
    explicit ReadingProbes(std::function<std::vector<SystemProcess>()> read) : m_read(std::move(read)) {}
    bool beginNetwork(int) override { return true; }
    NetworkActivityResult finishNetwork(std::uint64_t) override { return {{}, true}; }
    void beginDisk(const std::vector<std::int32_t>&) override {}
    PidSet finishDisk(const std::vector<std::int32_t>&, std::uint64_t) override { return {}; }
    std::vector<SystemProcess> snapshot() override { return m_read(); }
    std::vector<RunningApplication> runningApplications() override { return {}; }

private:
    std::function<std::vector<SystemProcess>()> m_read;
};

std::vector<SystemProcess> workers()
{
    std::vector<SystemProcess> processes;
    for (std::int32_t pid = 900'101; pid <= 900'103; ++pid)
        processes.push_back(SystemProcess{.pid = pid,
                                          .name = "worker",
                                          .path = "/home/ana/bin/worker",
                                          .cpuPercent = 3,
                                          .ramBytes = 40'000'000,
                                          .ownerUID = kUser,
                                          .parentPID = 1});
    return processes;
}

// Six programs of one process each, from the heaviest down (A ... F); F is a system component.
std::vector<SystemProcess> sixPrograms()
{
    std::vector<SystemProcess> processes;
    double cpu = 60;
    std::int32_t pid = 900'301;
    for (const char* name : {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot"}) {
        const bool isSystem = std::string(name) == "foxtrot";
        processes.push_back(
            SystemProcess{.pid = pid++,
                          .name = name,
                          .path = isSystem ? "/usr/lib/foxtrot/foxtrot" : "/usr/bin/" + std::string(name),
                          .cpuPercent = cpu,
                          .ramBytes = 50'000'000,
                          .ownerUID = kUser,
                          .parentPID = 1});
        cpu -= 10;
    }
    return processes;
}

ProcessGroup notesApplication()
{
    RunningApplication app{.processIdentifier = 900'201, .bundleIdentifier = u"org.example.Notes.desktop"_s};
    app.localizedName = u"Bloc-notes"_s;
    return ProcessGroup{.id = u"org.example.Notes.desktop"_s,
                        .displayName = u"Bloc-notes"_s,
                        .runningApp = app,
                        .children = {SystemProcess{.pid = 900'201, .name = "notes", .ownerUID = kUser}}};
}

class ProcessView : public testing::Test {
protected:
    ProcessView()
        : m_model(ProcessViewSources{.read =
                                         [this] {
                                             {
                                                 std::unique_lock lock(m_gateMutex);
                                                 m_gate.wait(lock, [this] { return !m_readingsHeld; });
                                             }
                                             std::vector<SystemProcess> children;
                                             if (m_listChildren)
                                                 for (SystemProcess& p : m_scanner.snapshot())
                                                     if (isChild(p.pid)) {
                                                         if (m_childrenAsOrphans) p.parentPID = 1;
                                                         children.push_back(std::move(p));
                                                     }
                                             std::scoped_lock lock(m_mutex);
                                             if (m_listChildren) return ProcessReading{.processes = children};
                                             return ProcessReading{.processes = m_processes};
                                         },
                                     .purge = {},
                                     .readGrants = {},
                                     .processSignals = m_signals,
                                     .windows = m_windows},
                  m_clock, kRule),
          m_models(V5ProcessPage::Setup{.model = &m_model,
                                        .clock = &m_clock,
                                        .defaults = &m_defaults,
                                        .connection = nullptr,
                                        .lightenSources =
                                            LightenSources{.newProbes = [this]() -> std::shared_ptr<ActivityProbes> {
                                                               if (!m_childrenAsOrphans)
                                                                   return std::make_shared<NoProbes>();
                                                               return std::make_shared<ReadingProbes>(
                                                                   [this] { return freshOrphans(); });
                                                           },
                                                           .processSignals = m_signals,
                                                           .windows = m_windows,
                                                           .rule = kRule},
                                        .notifications = &m_notifications,
                                        .originFacts = std::make_shared<const V5ProcessEssential::OriginFacts>(
                                            V5ProcessEssential::OriginFacts{.home = "/home/ana", .isPackaged = {}})})
    {
        m_processes = workers();
    }
    ~ProcessView() override
    {
        releaseReadings();
        m_window = nullptr;
        m_host.reset();
        settle();
        m_model.shutdown();
        for (auto& child : m_children) {
            child->kill();
            child->waitForFinished(5000);
        }
    }

    // A child of the test that has become `sleep`; readings list the test's children alone from then on.
    std::int32_t spawnSleeper() { return spawnChild(u"exec sleep 120"_s, "sleep"); }
    // A child of the test running `script` through sh until it has become `name`.
    std::int32_t spawnChild(const QString& script, const std::string& name)
    {
        auto child = std::make_unique<QProcess>();
        child->start(u"/bin/sh"_s, {u"-c"_s, script});
        EXPECT_TRUE(child->waitForStarted(5000));
        const auto pid = static_cast<std::int32_t>(child->processId());
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (commOf(pid) != name && std::chrono::steady_clock::now() < deadline) QThread::yieldCurrentThread();
        m_signals->allow(pid);
        {
            std::scoped_lock lock(m_mutex);
            m_childPids.push_back(pid);
        }
        m_children.push_back(std::move(child));
        m_listChildren = true;
        return pid;
    }
    // The test's children as a fresh reading sees them, made orphans for the lighten flow.
    std::vector<SystemProcess> freshOrphans()
    {
        std::scoped_lock lock(m_freshMutex);
        std::vector<SystemProcess> orphans;
        for (SystemProcess& p : m_freshScanner.snapshot())
            if (isChild(p.pid)) {
                p.parentPID = 1;
                orphans.push_back(std::move(p));
            }
        return orphans;
    }
    bool isChild(std::int32_t pid)
    {
        std::scoped_lock lock(m_mutex);
        return std::find(m_childPids.begin(), m_childPids.end(), pid) != m_childPids.end();
    }
    static std::string commOf(std::int32_t pid)
    {
        std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        std::getline(in, name);
        return name;
    }
    // Moves both clocks, lets the model's timers run and the window redraw.
    void advance(std::chrono::duration<double> by)
    {
        m_clock.advance(by);
        m_model.tick();
        settle();
    }
    // A button of the quit's consent sheet, which draws on the window's overlay.
    void clickSheetButton(const QString& text)
    {
        auto* sheet = m_host->findChild<QObject*>(u"quitConfirmation"_s);
        ASSERT_NE(sheet, nullptr);
        auto* content = sheet->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(content, nullptr);
        QQuickItem* target = V5ControlTest::textItem(content, text);
        ASSERT_NE(target, nullptr) << text.toStdString();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    void clickText(const QString& text)
    {
        QQuickItem* target = V5ControlTest::textItem(m_window->contentItem(), text);
        ASSERT_NE(target, nullptr) << text.toStdString();
        bringIntoView(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
        settle();
    }

    void show(bool isDark, int width = 1000)
    {
        m_window = nullptr;
        m_host.reset();
        m_host = m_qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Processes/Views/ProcessPageHost.qml"_s,
                              {{u"models"_s, QVariant::fromValue<QObject*>(&m_models)},
                               {u"shell"_s, QVariant::fromValue<QObject*>(&m_shell)},
                               {u"isDark"_s, isDark},
                               {u"width"_s, width}});
        m_window = qobject_cast<QQuickWindow*>(m_host.get());
        ASSERT_NE(m_window, nullptr) << m_qml.errors().toStdString();
        settle();
    }
    // Readings wait until released, so the page stays before its first measurement.
    void holdReadings() { m_readingsHeld = true; }
    void releaseReadings()
    {
        {
            std::scoped_lock lock(m_gateMutex);
            m_readingsHeld = false;
        }
        m_gate.notify_all();
    }
    void settle()
    {
        for (int round = 0; round < 6; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            if (!m_readingsHeld) m_model.drainWorkQueues();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (m_window) m_window->grabWindow();
    }
    V5ProcessPage* page() const
    {
        QObject* view = V5ControlTest::item(m_host.get(), u"processes"_s);
        return view ? view->property("page").value<V5ProcessPage*>() : nullptr;
    }
    QQuickItem* named(const QString& name) const { return V5ControlTest::item(m_host.get(), name); }
    // Scrolls the essential perspective until `target` is in view, as a user would.
    void bringIntoView(QQuickItem* target)
    {
        QQuickItem* flickable = named(u"essentialPerspective"_s);
        if (!flickable) return;
        const double top = target->mapToItem(flickable, QPointF(0, 0)).y();
        if (top >= 0 && top + target->height() <= flickable->height()) return;
        const double contentY = flickable->property("contentY").toDouble() + top - 40;
        const double most = flickable->property("contentHeight").toDouble() - flickable->height();
        flickable->setProperty("contentY", std::clamp(contentY, 0.0, std::max(0.0, most)));
        settle();
    }
    void clickItem(const QString& name)
    {
        QQuickItem* target = named(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_TRUE(target->isVisible()) << name.toStdString();
        bringIntoView(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    QString textOf(const QString& name) const
    {
        QQuickItem* item = named(name);
        return item ? item->property("text").toString() : QString();
    }
    // Popups draw on the window's overlay, outside the page's own tree.
    bool overlayShows(const QString& text) const
    {
        QQuickItem* found = V5ControlTest::textItem(m_window->contentItem(), text);
        return found && found->isVisible();
    }
    void picture(const std::string& name, bool isDark)
    {
        const QImage image = m_qml.render(m_host.get());
        EXPECT_FALSE(image.isNull());
        if (const char* folder = std::getenv("ORVANEL_SHOTS_DIR"))
            QmlHarness::writePng(image, std::filesystem::path(folder) /
                                            ("processes-" + name + (isDark ? "-dark.png" : "-light.png")));
    }

    ManualClock m_clock;
    UiNotificationCenter m_notifications;
    QTemporaryDir m_folder;
    Defaults m_defaults{Defaults::kStandardSuite, m_folder.path().toStdString() + "/config"};
    V5ShellState m_shell{V5Destination::processes, m_defaults};
    std::shared_ptr<FakeProcessSignals> m_signals = std::make_shared<FakeProcessSignals>();
    std::shared_ptr<FakeDesktopWindows> m_windows = std::make_shared<FakeDesktopWindows>();
    std::mutex m_mutex;
    std::vector<SystemProcess> m_processes;
    std::vector<std::int32_t> m_childPids;
    std::atomic<bool> m_listChildren = false;
    ProcessScanner m_scanner{SystemRoots{}, m_clock};
    // Children listed as orphans (no parent but init), and the close's fresh readings of them.
    std::atomic<bool> m_childrenAsOrphans = false;
    std::mutex m_gateMutex;
    std::condition_variable m_gate;
    std::atomic<bool> m_readingsHeld = false;
    std::mutex m_freshMutex;
    ProcessScanner m_freshScanner{SystemRoots{}, m_clock};
    std::vector<std::unique_ptr<QProcess>> m_children;
    ProcessViewModel m_model;
    V5ProcessPageModels m_models;
    QmlHarness m_qml;
    std::unique_ptr<QObject> m_host;
    QQuickWindow* m_window = nullptr;
};
}  // namespace

TEST_F(ProcessView, EveryPartOfTheFrameDrawsInBothAppearances)
{
    // The pictures show where things rest, not a frame of their entrance.
    V5MotionValues::instance()->setReduce(true);
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark);
        m_shell.setExpertMode(false);
        show(isDark);
        V5ProcessPage* shown = page();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(m_model.isPolling());
        EXPECT_TRUE(overlayShows(u"Alléger l’ordinateur"_s));
        EXPECT_TRUE(overlayShows(u"Chercher à alléger"_s));
        picture("card", isDark);

        shown->startLighten();
        settle();
        EXPECT_TRUE(overlayShows(u"Analyse en cours…"_s));
        QQuickItem* sheet = named(u"lightenSheet"_s);
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_FALSE(named(u"lightenCardButton"_s)->isEnabled());
        picture("card-scanning", isDark);
        shown->dismissLighten();
        settle();
        EXPECT_FALSE(sheet->isVisible());

        m_model.requestQuit(m_model.displayedGroups().front());
        settle();
        EXPECT_TRUE(overlayShows(u"Fermer worker ?"_s));
        picture("quit-names", isDark);
        shown->cancelQuit();
        m_model.requestQuit(notesApplication());
        settle();
        EXPECT_TRUE(overlayShows(u"Fermer Bloc-notes ?"_s));
        picture("quit-application", isDark);

        shown->confirmQuit();
        settle();
        EXPECT_TRUE(overlayShows(u"Fermeture de Bloc-notes"_s));
        EXPECT_TRUE(named(u"undoBanner"_s)->isVisible());
        picture("undo", isDark);
        shown->cancelPendingQuit();
        m_model.setQuitOutcome(u"Bloc-notes est fermé."_s);
        settle();
        EXPECT_TRUE(named(u"outcomeCard"_s)->isVisible());
        EXPECT_TRUE(overlayShows(u"Bloc-notes est fermé."_s));
        picture("outcome", isDark);
        m_model.setQuitOutcome(std::nullopt);

        m_shell.setExpertMode(true);
        settle();
        QQuickItem* button = named(u"lightenButton"_s);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
        picture("button", isDark);
        EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
    }
    V5MotionValues::instance()->setReduce(false);
}

TEST_F(ProcessView, EscapeWhileScanningReturnsTheFlowToIdle)
{
    show(false);
    page()->startLighten();
    settle();
    ASSERT_TRUE(page()->isSheetOpen());
    QTest::keyClick(m_window, Qt::Key_Escape);
    settle();
    EXPECT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::idle);
    EXPECT_FALSE(named(u"lightenSheet"_s)->isVisible());
}

TEST_F(ProcessView, SwitchingThePerspectiveKeepsSearchAndSelection)
{
    show(false);
    V5ProcessPage* shown = page();
    shown->setSearch(u"work"_s);
    shown->setSelectedGroupIDText(u"orphan_worker"_s);
    ASSERT_NE(named(u"essentialPerspective"_s), nullptr);

    m_shell.setExpertMode(true);
    settle();
    EXPECT_NE(named(u"completePerspective"_s), nullptr);
    EXPECT_EQ(named(u"essentialPerspective"_s), nullptr);
    EXPECT_EQ(page(), shown);
    EXPECT_EQ(shown->search(), u"work"_s);
    EXPECT_EQ(shown->selectedGroupIDOrEmpty(), u"orphan_worker"_s);
}

// The legend of the plates' colours reads over the signature's coloured matter as a text must (4.5:1), light and
// dark.
TEST_F(ProcessView, TheLegendStandsOutFromItsMatter)
{
    spawnSleeper();
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        show(isDark);
        QQuickItem* legend = named(u"signatureLegend"_s);
        ASSERT_NE(legend, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            settle();
            return legend->isVisible();
        }));
        bringIntoView(legend);
        const QImage shot = m_window->grabWindow();
        QList<QQuickItem*> labels;
        const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (item->objectName() == u"legendLabel"_s) labels << item;
            for (QQuickItem* child : item->childItems()) collect(child);
        };
        collect(legend);
        ASSERT_FALSE(labels.isEmpty());
        for (QQuickItem* label : labels) {
            // The matter just above the label's line, inside the card.
            const QPointF above = label->mapToScene(QPointF(label->width() / 2, -3));
            const QColor matter = shot.pixelColor((above * shot.devicePixelRatio()).toPoint());
            const QColor ink = label->property("color").value<QColor>();
            EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(ink.rgb() & 0xFFFFFF),
                                             V5Color::relativeLuminance(matter.rgb() & 0xFFFFFF)),
                      4.5)
                << label->property("text").toString().toStdString() << ": " << ink.name().toStdString() << " on "
                << matter.name().toStdString();
        }
    }
}

// A new reading whose signals read other figures keeps the watch card's rows and updates them in place: a list made
// again at each reading would build every row anew and draw it again.
TEST_F(ProcessView, ANewReadingUpdatesTheSignalRowsInPlace)
{
    const auto alphaAt = [this](double cpu) {
        std::scoped_lock lock(m_mutex);
        m_processes.front().cpuPercent = cpu;
    };
    m_processes = sixPrograms();
    alphaAt(200);  // 200 of the 340 % displayed (the system component is not): alpha dominates
    show(false);
    const auto signalRows = [this] {
        QList<QQuickItem*> found;
        const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (item->objectName().startsWith(u"signal:"_s)) found << item;
            for (QQuickItem* child : item->childItems()) collect(child);
        };
        collect(m_window->contentItem());
        return found;
    };
    const QList<QQuickItem*> rows = signalRows();
    ASSERT_FALSE(rows.isEmpty());
    QList<QPointer<QQuickItem>> held(rows.begin(), rows.end());
    EXPECT_TRUE(overlayShows(u"59 % du processeur suivie."_s));

    alphaAt(260);  // 260 of 400 %
    advance(3s);
    EXPECT_TRUE(overlayShows(u"65 % du processeur suivie."_s)) << "the row reads the new figure";
    EXPECT_EQ(signalRows(), rows);
    for (const QPointer<QQuickItem>& row : held) EXPECT_FALSE(row.isNull());
    EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
}

// Delivers a reading and lets the page show it (with the window's frames held, no frame is laid out).
void deliverWithoutLayout(ProcessViewModel& model)
{
    for (int round = 0; round < 6; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        model.drainWorkQueues();
        QCoreApplication::processEvents();
    }
}

// A watch card's row whose text gains or loses a line grows, and moves the rows under it, as the text is set; so do
// the signature card, whose sentence names the program, and the cards below both, one under the other or in two
// columns: the window's next layout pass moves nothing on the page (what it moved would make the window draw that
// frame twice).
TEST_F(ProcessView, AWatchRowThatGainsALineGrowsAsItIsSet)
{
    const std::string longName = "a-program-whose-name-is-long-enough-to-wrap-the-watch-cards-title-onto-a-second-line";
    const auto leading = [&](const std::string& name) {
        std::vector<SystemProcess> processes = sixPrograms();
        processes.front().name = name;
        processes.front().path = "/usr/bin/" + name;
        processes.front().cpuPercent = 200;  // it dominates, and five programs contend
        std::scoped_lock lock(m_mutex);
        m_processes = processes;
    };
    for (const int width : {700, 1000}) {
        leading("alpha");
        show(false, width);
        ASSERT_NE(named(u"watchCard"_s), nullptr) << width;
        for (const std::string& name : {longName, std::string("alpha"), longName}) {
            leading(name);
            const V5ControlTest::FramesHeld held(m_window);
            m_clock.advance(3s);
            m_model.tick();
            deliverWithoutLayout(m_model);
            const QString title = QString::fromStdString(name) + u" domine"_s;
            QQuickItem* top = named(u"signal:"_s + title);
            QQuickItem* below = named(u"signal:5 programmes se disputent l’ordinateur"_s);
            ASSERT_TRUE(top && below) << name;
            EXPECT_NEAR(below->y(), top->y() + top->height() + 12, 0.01) << name;
            QQuickItem* detail = V5ControlTest::item(top, u"signalDetail"_s);
            ASSERT_NE(detail, nullptr);
            EXPECT_NEAR(top->height(), detail->mapToItem(top, QPointF(0, detail->height())).y() + 12, 0.01) << name;
            const QStringList moved = V5ControlTest::movedByLayout(m_window, named(u"essentialPerspective"_s));
            EXPECT_TRUE(moved.isEmpty()) << width << " " << name << ": " << moved.join(u'\n').toStdString();
        }
    }
    EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
}

// A shortlist row that shows another program (another button, a reason line or none) places its button and its
// name's lines as they are set: the window's next layout pass moves nothing in the card.
TEST_F(ProcessView, AShortlistRowShowingAnotherProgramIsPlacedAsItIsSet)
{
    m_processes = sixPrograms();
    // A program that is never closed from here: its button reads "Inspecter", not "Fermer".
    m_processes[4].name = "finder";
    m_processes[4].path = "/usr/bin/finder";
    show(false);
    QQuickItem* card = named(u"shortlistCard"_s);
    ASSERT_NE(card, nullptr);
    const auto rows = [card] {
        std::vector<QQuickItem*> found;
        const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (item->objectName().startsWith(u"row:"_s)) found.push_back(item);
            for (QQuickItem* child : item->childItems()) collect(child);
        };
        collect(card);
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        return found;
    };
    const auto ids = [&] {
        QStringList names;
        for (QQuickItem* row : rows()) names << row->objectName();
        return names;
    };
    // It climbs to the first row (where it does most of the work, a reason line under its name) and goes back, so
    // every row shows another program, with another button and a line more or less.
    for (const double finder : {300.0, 20.0, 300.0}) {
        const QStringList before = ids();
        {
            std::scoped_lock lock(m_mutex);
            m_processes[4].cpuPercent = finder;
        }
        const V5ControlTest::FramesHeld held(m_window);
        m_clock.advance(3s);
        m_model.tick();
        deliverWithoutLayout(m_model);
        const std::string context = std::to_string(finder);
        ASSERT_EQ(ids().size(), before.size()) << context;
        EXPECT_NE(ids().front(), before.front()) << "the first row shows another program, " << context;
        for (QQuickItem* row : rows()) {
            const QString id = row->objectName().mid(4);
            QQuickItem* fold = V5ControlTest::item(row, u"fold:"_s + id);
            ASSERT_NE(fold, nullptr) << id.toStdString();
            QQuickItem* head = fold->parentItem();
            QQuickItem* action = nullptr;
            for (QQuickItem* sibling : head->childItems())
                if (sibling != fold) action = sibling;
            ASSERT_NE(action, nullptr) << id.toStdString();
            const std::string where = id.toStdString() + " " + context;
            EXPECT_NEAR(action->x() + action->width(), head->width(), 0.01) << where;
            EXPECT_NEAR(fold->x() + fold->width() + 12, action->x(), 0.01) << where;
            QQuickItem* reason = V5ControlTest::item(fold, u"shortlistReason"_s);
            ASSERT_NE(reason, nullptr) << where;
            if (row == rows().front()) { EXPECT_EQ(reason->isVisible(), finder > 100) << where; }
            QQuickItem* lines = reason->parentItem();
            const double nameBottom = lines->childItems().front()->height();
            EXPECT_NEAR(lines->height(), reason->isVisible() ? nameBottom + 1 + reason->height() : nameBottom, 0.01)
                << where;
        }
        const QStringList moved = V5ControlTest::movedByLayout(m_window, card);
        EXPECT_TRUE(moved.isEmpty()) << context << ": " << moved.join(u'\n').toStdString();
    }
    EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
}

// A shortlist row's cost that changes width is placed as it is set, its chevron kept at the row's end and the name
// column ending before it: nothing moves while the next frame is laid out (which would draw that frame twice).
TEST_F(ProcessView, AShortlistRowPlacesANewCostAsItIsSet)
{
    m_processes = sixPrograms();
    show(false);
    QQuickItem* fold = V5ControlTest::item(m_window, u"fold:orphan_alpha"_s);
    ASSERT_NE(fold, nullptr);
    QQuickItem* cost = V5ControlTest::item(fold, u"shortlistCost"_s);
    ASSERT_NE(cost, nullptr);
    const double end = cost->x() + cost->width();
    QString before = cost->property("text").toString();
    for (const double cpu : {200.0, 9.0, 1200.0, 60.0}) {
        {
            std::scoped_lock lock(m_mutex);
            m_processes.front().cpuPercent = cpu;
        }
        const V5ControlTest::FramesHeld held(m_window);
        m_clock.advance(3s);
        m_model.tick();
        deliverWithoutLayout(m_model);
        const std::string context = std::to_string(cpu);
        ASSERT_EQ(V5ControlTest::item(fold, u"shortlistCost"_s), cost) << context;
        EXPECT_NE(cost->property("text").toString(), before) << context;
        before = cost->property("text").toString();
        EXPECT_NEAR(cost->width(), cost->implicitWidth(), 0.5) << context;
        EXPECT_NEAR(cost->x() + cost->width(), end, 0.5) << context;
        for (QQuickItem* sibling : cost->parentItem()->childItems()) {
            if (sibling == cost || sibling->x() >= cost->x()) continue;
            EXPECT_LE(sibling->x() + sibling->width(), cost->x() + 0.5) << context;
        }
    }
    EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
}

// At the window's smallest size the complete perspective's cards reach down to one padding above the page's
// bottom, the status bar's top, instead of leaving a band empty below them; the inspector leaves the assistant's
// corner free.
TEST_F(ProcessView, TheCompleteCardsFillThePageAtTheSmallestWindow)
{
    m_shell.setExpertMode(true);
    show(false, 992);
    m_window->resize(992, 464);  // what a 1064 by 620 window leaves the page
    settle();
    QQuickItem* perspective = named(u"completePerspective"_s);
    ASSERT_NE(perspective, nullptr);
    for (const auto& [card, room] : {std::pair{u"registerCard"_s, 32}, std::pair{u"inspectorCard"_s, 32 + 86}}) {
        QQuickItem* item = named(card);
        ASSERT_NE(item, nullptr) << card.toStdString();
        const qreal bottom = item->mapToItem(perspective, QPointF(0, item->height())).y();
        EXPECT_NEAR(perspective->height() - bottom, room, 1) << card.toStdString();
    }
}

// At the window's smallest size the lighten sheet fits the page, its footer whole on screen: its buttons can be
// reached.
TEST_F(ProcessView, TheLightenSheetsFooterStaysOnScreenAtTheSmallestWindow)
{
    show(false, 992);
    m_window->resize(992, 464);  // what a 1064 by 620 window leaves the page
    settle();
    page()->startLighten();
    settle();
    QQuickItem* sheet = named(u"lightenSheet"_s);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isVisible());
    QQuickItem* footer = named(u"footer"_s);
    ASSERT_NE(footer, nullptr);
    QQuickItem* window = m_window->contentItem();
    const QRectF sheetBox = sheet->mapRectToItem(window, QRectF(0, 0, sheet->width(), sheet->height()));
    const QRectF footerBox = footer->mapRectToItem(window, QRectF(0, 0, footer->width(), footer->height()));
    EXPECT_GE(sheetBox.top(), 0);
    EXPECT_LE(sheetBox.bottom(), window->height());
    EXPECT_GT(footerBox.height(), 0);
    EXPECT_LE(footerBox.bottom(), window->height() - 16) << "the sheet's inset below its footer";
    page()->dismissLighten();
    settle();
}

TEST_F(ProcessView, LeavingThePageStopsPolling)
{
    show(false);
    EXPECT_TRUE(m_model.isPolling());
    m_host.reset();
    m_window = nullptr;
    settle();
    EXPECT_FALSE(m_model.isPolling());
}

TEST_F(ProcessView, AConfirmedQuitCountsDownThenAsksTheProgramToStopAndSaysSo)
{
    const std::int32_t pid = spawnSleeper();
    show(false);
    ASSERT_EQ(m_model.displayedGroups().size(), 1u);
    const ProcessGroup sleeper = m_model.displayedGroups().front();
    m_model.requestQuit(sleeper);  // as a perspective's "Fermer" does
    settle();
    ASSERT_TRUE(overlayShows(u"Fermer "_s + sleeper.displayName + u" ?"_s));

    clickSheetButton(u"Fermer"_s);
    EXPECT_FALSE(m_model.showQuitConfirmation());
    QQuickItem* banner = named(u"undoBanner"_s);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    // The banner has its own band under the cards, which end above it while it shows.
    QQuickItem* perspective = named(u"perspective"_s);
    ASSERT_NE(perspective, nullptr);
    EXPECT_LE(perspective->mapToScene(QPointF(0, perspective->height())).y(), banner->mapToScene(QPointF(0, 0)).y());
    for (const char* seconds : {"5 s", "4 s", "3 s", "2 s", "1 s"}) {
        EXPECT_TRUE(overlayShows(QString::fromLatin1(seconds))) << seconds;
        EXPECT_EQ(m_signals->totalTerminations(), 0) << seconds;
        advance(1s);
    }
    EXPECT_EQ(m_signals->terminations(pid), 1);  // SIGTERM once the five seconds have passed
    QProcess& child = *m_children.front();
    ASSERT_TRUE(child.state() == QProcess::NotRunning || child.waitForFinished(5000));
    advance(1.5s);
    const QString sentence = QuitOutcomes::sentence(QuitOutcome::closed, sleeper.displayName);
    EXPECT_TRUE(overlayShows(sentence)) << sentence.toStdString();
    advance(5.9s);
    EXPECT_TRUE(overlayShows(sentence));
    advance(0.1s);
    EXPECT_FALSE(overlayShows(sentence));
    EXPECT_FALSE(m_model.quitOutcome().has_value());
    EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
}

TEST_F(ProcessView, BeforeTheFirstMeasurementEachCardHoldsItsPlace)
{
    holdReadings();
    for (const bool isDark : {false, true}) {
        show(isDark);
        EXPECT_EQ(textOf(u"stateTitle"_s), u"Première lecture"_s);
        const std::pair<const char*, double> placeholders[] = {
            {"signatureLoading", 150}, {"watchLoading", 140}, {"shortlistLoading", 120}};
        for (const auto& [name, height] : placeholders) {
            QQuickItem* placeholder = named(QString::fromLatin1(name));
            ASSERT_NE(placeholder, nullptr) << name;
            EXPECT_TRUE(placeholder->isVisible()) << name;
            EXPECT_GE(placeholder->height(), height) << name;
        }
        picture("loading", isDark);
        EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
    }
    releaseReadings();
}

// Every process the system's and system processes hidden: the reading shows nothing, and the page says so.
TEST_F(ProcessView, AReadingWithNothingToShowDrawsTheEmptyStateNotTheFirstReading)
{
    m_processes = {SystemProcess{.pid = 900'601,
                                 .name = "systemd",
                                 .path = "/usr/lib/systemd/systemd",
                                 .cpuPercent = 1,
                                 .ramBytes = 9'000'000,
                                 .ownerUID = 0,
                                 .parentPID = 0}};
    for (const bool isDark : {false, true}) {
        show(isDark);
        ASSERT_TRUE(m_model.hasReading());
        EXPECT_NE(textOf(u"stateTitle"_s), u"Première lecture"_s);
        for (const char* name : {"signatureLoading", "watchLoading", "shortlistLoading", "rankStage"})
            EXPECT_FALSE(named(QString::fromLatin1(name))->isVisible()) << name;
        EXPECT_TRUE(named(u"signatureEmpty"_s)->isVisible());
        EXPECT_TRUE(overlayShows(u"Aucun programme suivi"_s));
        EXPECT_TRUE(named(u"watchEmpty"_s)->isVisible());  // "Rien à surveiller"
        picture("essential-empty", isDark);
        EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
    }
}

TEST_F(ProcessView, TheEssentialPerspectiveDrawsWideAndNarrow)
{
    m_processes = sixPrograms();
    for (const bool isDark : {false, true})
        for (const int width : {1000, 760}) {
            SCOPED_TRACE(width);
            show(isDark, width);
            EXPECT_EQ(named(u"signatureCard"_s)->width() < named(u"shortlistCard"_s)->width(), width == 1000);
            for (const char* name : {"alpha", "bravo", "charlie", "delta", "echo"})
                EXPECT_NE(named(u"row:orphan_"_s + QString::fromLatin1(name)), nullptr) << name;
            EXPECT_EQ(named(u"row:orphan_foxtrot"_s), nullptr);  // the sixth is not in the shortlist
            page()->setSelectedGroupIDText(u"orphan_bravo"_s);   // an origin: a system command-line tool
            settle();
            picture(width == 1000 ? "essential-wide" : "essential-narrow", isDark);
            EXPECT_TRUE(overlayShows(u"Utilitaire en ligne de commande du système."_s));
            EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
        }
}

// At the window's least size (a page 992 wide) a long program name stays whole on its plate: the mass cells give
// up their room before the name does.
TEST_F(ProcessView, ALongNameStaysWholeOnItsPlateAtTheLeastSize)
{
    m_processes = sixPrograms();
    m_processes[0].name = "kworker/14:1H-kblockd";
    show(false, 992);
    QQuickItem* plate = named(u"plate:orphan_kworker/14:1H-kblockd"_s);
    ASSERT_NE(plate, nullptr);
    QQuickItem* name = V5ControlTest::item(plate, u"name"_s);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), u"kworker/14:1H-kblockd"_s);
    EXPECT_FALSE(name->property("truncated").toBool());
    EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
}

TEST_F(ProcessView, PlatesFocusTheReadoutAndRowsFoldTheSelection)
{
    V5MotionValues::instance()->setReduce(true);  // folding is immediate
    m_processes = sixPrograms();
    show(false);
    EXPECT_EQ(textOf(u"readoutName"_s), u"alpha"_s);
    clickItem(u"plate:orphan_charlie"_s);
    EXPECT_EQ(page()->selectedGroupIDOrEmpty(), u"orphan_charlie"_s);
    EXPECT_EQ(textOf(u"readoutName"_s), u"charlie"_s);
    EXPECT_TRUE(named(u"detail:orphan_charlie"_s)->isVisible());

    // Among the five but not the three: the readout returns to the first plate, the row unfolds.
    clickItem(u"fold:orphan_echo"_s);
    EXPECT_EQ(page()->selectedGroupIDOrEmpty(), u"orphan_echo"_s);
    EXPECT_EQ(textOf(u"readoutName"_s), u"alpha"_s);
    QQuickItem* row = named(u"row:orphan_echo"_s);
    const double folded = named(u"row:orphan_charlie"_s)->height();
    EXPECT_GT(row->height(), folded);  // at once under Reduce Motion
    clickItem(u"fold:orphan_echo"_s);
    EXPECT_TRUE(page()->selectedGroupIDOrEmpty().isEmpty());
    EXPECT_DOUBLE_EQ(row->height(), folded);

    // "Fermer" only opens the page's confirmation.
    page()->actOn(u"orphan_alpha"_s);
    settle();
    EXPECT_TRUE(m_model.showQuitConfirmation());
    ASSERT_TRUE(m_model.groupToQuit().has_value());
    EXPECT_EQ(m_model.groupToQuit()->displayName, u"alpha"_s);
    page()->cancelQuit();
    page()->actOn(u"orphan_gone"_s);  // a program no longer listed
    EXPECT_FALSE(m_model.showQuitConfirmation());
    EXPECT_EQ(m_signals->totalTerminations(), 0);
    V5MotionValues::instance()->setReduce(false);
}

TEST_F(ProcessView, TheUnfoldingDetailSlidesInFromTheTopWithAFade)
{
    SteppedAnimations animations;
    m_processes = sixPrograms();
    show(false);
    page()->setSelectedGroupIDText(u"orphan_echo"_s);  // among the five, not the three
    animations.step(0);
    QQuickItem* detail = named(u"detail:orphan_echo"_s);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_LT(detail->y(), 0);  // still above its place, under the head
    EXPECT_LT(detail->opacity(), 1);
    animations.step(120);
    EXPECT_GT(detail->y(), -detail->implicitHeight());
    EXPECT_LT(detail->y(), 0);
    animations.step(400);
    EXPECT_DOUBLE_EQ(detail->y(), 0);
    EXPECT_DOUBLE_EQ(detail->opacity(), 1);

    // Under Reduce Motion it stands in place at once.
    page()->setSelectedGroupIDText(QString());
    animations.step(400);
    V5MotionValues::instance()->setReduce(true);
    page()->setSelectedGroupIDText(u"orphan_echo"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(detail->isVisible());
    EXPECT_DOUBLE_EQ(detail->y(), 0);
    EXPECT_DOUBLE_EQ(detail->opacity(), 1);
    V5MotionValues::instance()->setReduce(false);
}

TEST_F(ProcessView, TheWatchCardsDisclosureStaysAtTheFootOfTheCard)
{
    m_processes = sixPrograms();
    show(false, 1000);  // wide: the watch card stands beside the signature card, down to its foot
    QQuickItem* card = named(u"watchCard"_s);
    QQuickItem* disclosure = named(u"scopeDisclosure"_s);
    QQuickItem* signature = named(u"signatureCard"_s);
    ASSERT_TRUE(card && disclosure && signature);
    ASSERT_TRUE(disclosure->isVisible());
    const double cardFoot = card->mapToScene(QPointF(0, card->height())).y();
    EXPECT_NEAR(cardFoot, signature->mapToScene(QPointF(0, signature->height())).y(), 0.5);
    EXPECT_GT(card->height(), card->implicitHeight());  // room to spare, given to the space above the disclosure
    EXPECT_NEAR(disclosure->y() + disclosure->height(), card->height() - 18, 0.5);
}

TEST_F(ProcessView, InspectingTwiceKeepsTheRowUnfolded)
{
    // A system component is only inspected; make it heavy enough to be among the five.
    m_processes = sixPrograms();
    m_processes.back().cpuPercent = 100;
    m_model.setShowSystemProcesses(true);
    show(false);
    for (int click = 0; click < 2; ++click) {
        clickText(u"Inspecter"_s);
        EXPECT_EQ(page()->selectedGroupIDOrEmpty(), u"orphan_foxtrot"_s) << click;
        EXPECT_TRUE(named(u"detail:orphan_foxtrot"_s)->isVisible()) << click;
    }
    EXPECT_FALSE(m_model.showQuitConfirmation());
    EXPECT_TRUE(overlayShows(u"Livré avec le système."_s));
}

TEST_F(ProcessView, AQuestionOpensTheAssistantThenIsPostedOnce)
{
    std::vector<QString> posted;
    bool assistantWasOpen = false;
    m_notifications.addObserver(u"com.orvanel.ui.aiQuery", nullptr, [&](const QVariant& object) {
        posted.push_back(object.toString());
        assistantWasOpen = m_shell.isAssistantOpen();
    });
    V5MotionValues::instance()->setReduce(true);  // the row unfolds at once, so the click finds it at rest
    m_processes = sixPrograms();
    show(false);
    page()->setSelectedGroupIDText(u"orphan_bravo"_s);
    settle();
    const QString question = u"Qu’est-ce que « bravo » et à quoi ça sert ?"_s;
    ASSERT_TRUE(overlayShows(question));
    clickText(question);
    EXPECT_TRUE(m_shell.isAssistantOpen());
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted.front(), question);
    EXPECT_TRUE(assistantWasOpen);
    V5MotionValues::instance()->setReduce(false);
}

TEST_F(ProcessView, TheCompletePerspectiveDrawsRegisterInspectorAndEmptyStates)
{
    m_processes = sixPrograms();
    m_shell.setExpertMode(true);
    for (const bool isDark : {false, true})
        for (const int width : {1000, 760}) {
            SCOPED_TRACE(width);
            show(isDark, width);
            EXPECT_EQ(textOf(u"registerCount"_s), u"5 programmes"_s);  // the system component is hidden
            EXPECT_TRUE(named(u"inspectorSummary"_s)->isVisible());
            picture(width == 1000 ? "complete-summary-wide" : "complete-summary-narrow", isDark);
            page()->select(u"orphan_bravo"_s);
            settle();
            EXPECT_TRUE(named(u"inspectorDetail"_s)->isVisible());
            EXPECT_EQ(textOf(u"inspectorName"_s), u"bravo"_s);
            EXPECT_EQ(textOf(u"path"_s), u"/usr/bin/bravo"_s);
            picture(width == 1000 ? "complete-detail-wide" : "complete-detail-narrow", isDark);
            page()->setSearch(u"  zzz "_s);
            settle();
            EXPECT_TRUE(named(u"registerEmpty"_s)->isVisible());
            EXPECT_TRUE(overlayShows(u"Aucun résultat"_s));
            EXPECT_EQ(textOf(u"registerCount"_s), u"0 programme"_s);
            EXPECT_TRUE(named(u"inspectorDetail"_s)->isVisible());  // filtered out, still inspected
            picture(width == 1000 ? "complete-noresult" : "complete-noresult-narrow", isDark);
            page()->setSearch({});
            page()->select({});
            EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
        }
    m_processes.clear();
    show(false);
    EXPECT_TRUE(overlayShows(u"Aucun programme suivi"_s));
    EXPECT_EQ(textOf(u"summaryTitle"_s), page()->headline());  // measured: an empty list is not a first reading
    EXPECT_NE(textOf(u"summaryTitle"_s), u"Première lecture"_s);
    picture("complete-empty", false);
    EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
}

TEST_F(ProcessView, RegisterClicksSortAndTheSystemSwitch)
{
    m_processes = sixPrograms();
    m_processes[4].ramBytes = 900'000'000;  // echo: the least busy processor, the most memory
    show(false);
    page()->setSelectedGroupIDText(u"orphan_charlie"_s);  // chosen in the essential perspective
    m_shell.setExpertMode(true);
    settle();
    EXPECT_TRUE(named(u"register:orphan_charlie"_s)->property("isSelected").toBool());

    clickItem(u"register:orphan_bravo"_s);
    EXPECT_EQ(page()->selectedGroupIDOrEmpty(), u"orphan_bravo"_s);
    clickItem(u"register:orphan_bravo"_s);  // again: it stays selected
    EXPECT_EQ(page()->selectedGroupIDOrEmpty(), u"orphan_bravo"_s);
    EXPECT_FALSE(named(u"register:orphan_charlie"_s)->property("isSelected").toBool());

    // The model starts on memory; "Processeur" then "Mémoire" re-sort at once.
    EXPECT_EQ(page()->sortModeName(), u"ram"_s);
    EXPECT_EQ(page()->presentation().ranks.front().name, u"echo"_s);
    clickText(u"Processeur"_s);
    EXPECT_EQ(m_model.sortMode(), ProcessSortMode::cpu);
    EXPECT_EQ(page()->presentation().ranks.front().name, u"alpha"_s);
    clickText(u"Mémoire"_s);
    EXPECT_EQ(page()->presentation().ranks.front().name, u"echo"_s);
    QSignalSpy resorted(&m_model, &ProcessViewModel::displayedGroupsChanged);
    clickText(u"Mémoire"_s);  // the option already chosen
    EXPECT_EQ(resorted.count(), 0);

    clickItem(u"systemSwitch"_s);
    EXPECT_TRUE(m_model.showSystemProcesses());
    EXPECT_NE(named(u"register:orphan_foxtrot"_s), nullptr);
    EXPECT_EQ(textOf(u"registerCount"_s), u"6 programmes"_s);
    clickItem(u"systemSwitch"_s);
    EXPECT_FALSE(m_model.showSystemProcesses());
    EXPECT_EQ(textOf(u"registerCount"_s), u"5 programmes"_s);

    // "Fermer" in the inspector only opens the confirmation.
    clickItem(u"inspectorQuit"_s);
    EXPECT_TRUE(m_model.showQuitConfirmation());
    EXPECT_EQ(m_model.groupToQuit()->displayName, u"bravo"_s);
    advance(10s);
    EXPECT_EQ(m_signals->totalTerminations(), 0);
    EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
}

TEST_F(ProcessView, ANarrowWorkBarDropsTheAgeNeverTheButton)
{
    m_processes = sixPrograms();
    m_shell.setExpertMode(true);
    show(false, 1400);
    EXPECT_TRUE(named(u"freshness"_s)->isVisible());
    show(false, 860);
    EXPECT_FALSE(named(u"freshness"_s)->isVisible());
    QQuickItem* button = named(u"lightenButton"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    const QPointF end = button->mapToItem(named(u"workBar"_s), QPointF(button->width(), 0));
    EXPECT_LE(end.x(), named(u"workBar"_s)->width());
}

TEST_F(ProcessView, TheLightenSheetTakesTheUserFromResultsToTheReport)
{
    // Quiet orphans the session no longer claims; the close's fresh reading finds none of them.
    m_processes = sixPrograms();
    for (SystemProcess& process : m_processes) process.cpuPercent = 0;  // quiet: nothing to protect
    V5MotionValues::instance()->setReduce(true);                        // pictures of each scene at rest
    for (const bool isDark : {false, true}) {
        show(isDark);
        page()->startLighten();
        settle();
        advance(3s);
        ASSERT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::results);
        ASSERT_GT(page()->lighten()->candidateCount(), 0);
        EXPECT_TRUE(overlayShows(u"Tout sélectionner"_s));
        EXPECT_TRUE(named(u"networkNote"_s)->isVisible());  // never measured here
        picture("lighten-results", isDark);

        page()->deselectAll();
        settle();
        EXPECT_TRUE(overlayShows(u"Aucun processus sélectionné"_s));
        QTest::keyClick(m_window, Qt::Key_Return);  // "Fermer la sélection" is disabled
        settle();
        EXPECT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::results);

        const QString first = page()
                                  ->lightenViewForView()[u"sections"_s]
                                  .toList()
                                  .front()
                                  .toMap()[u"items"_s]
                                  .toList()
                                  .front()
                                  .toMap()[u"id"_s]
                                  .toString();
        clickItem(u"candidate:"_s + first);  // a press anywhere on the row ticks it
        EXPECT_EQ(page()->lighten()->selection(), std::set<QString>{first});
        EXPECT_TRUE(overlayShows(u"Fermer 1 programme"_s));
        QTest::keyClick(m_window, Qt::Key_Return);
        settle();
        EXPECT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::confirming);
        picture("lighten-confirmation", isDark);
        QTest::keyClick(m_window, Qt::Key_Escape);  // "Revenir": the ticks stay
        settle();
        EXPECT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::results);
        EXPECT_EQ(page()->lighten()->selection(), std::set<QString>{first});

        page()->lightenAct(u"askConfirmation"_s);
        clickText(u"Fermer maintenant"_s);
        for (int second = 0; second < 5 && page()->lighten()->phase().kind != V5LightenPhase::Kind::report; ++second)
            advance(1s);
        ASSERT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::report);
        // The fresh reading before the close no longer holds it: nothing is signalled, it had already gone.
        EXPECT_EQ(m_signals->totalTerminations(), 0);
        EXPECT_TRUE(overlayShows(u"Ils étaient déjà partis"_s));
        EXPECT_NE(named(u"reportCard:Déjà partis"_s), nullptr);
        EXPECT_EQ(named(u"reportCard:Fermés"_s), nullptr);
        picture("lighten-report", isDark);
        QTest::keyClick(m_window, Qt::Key_Escape);  // the report has no cancel button: Escape closes as "Terminé"
        settle();
        EXPECT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::idle);
        EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
    }
    V5MotionValues::instance()->setReduce(false);
}

TEST_F(ProcessView, LighteningClosesTwoRealLeftoversAndReportsThem)
{
    m_childrenAsOrphans = true;
    const std::int32_t first = spawnSleeper();
    const std::int32_t second = spawnChild(u"exec cat"_s, "cat");  // waits on its open input
    V5MotionValues::instance()->setReduce(true);
    show(false);
    advance(3s);  // a second reading: both are listed
    ASSERT_EQ(m_model.processes().size(), 2u);

    clickText(u"Chercher à alléger"_s);
    EXPECT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::scanning);
    EXPECT_TRUE(overlayShows(u"3 s"_s));  // the observation counts down
    for (int step = 0; step < 40 && page()->lighten()->phase().kind == V5LightenPhase::Kind::scanning; ++step)
        advance(100ms);
    ASSERT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::results);
    ASSERT_EQ(page()->lighten()->candidateCount(), 2);
    EXPECT_EQ(page()->lighten()->selection().size(), 2u);  // leftovers start ticked

    clickText(u"Fermer 2 programmes"_s);
    ASSERT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::confirming);
    clickText(u"Fermer maintenant"_s);
    // Real programs take real time to end while the flow's clock is the test's: once signalled, each is given the
    // time to go before the clock moves on to the flow's next look.
    const auto signalledHaveEnded = [&] {
        return std::all_of(m_children.begin(), m_children.end(), [&](const auto& child) {
            return m_signals->terminations(static_cast<std::int32_t>(child->processId())) == 0 ||
                   child->state() == QProcess::NotRunning;
        });
    };
    for (int second = 0; second < 10 && page()->lighten()->phase().kind != V5LightenPhase::Kind::report; ++second) {
        static_cast<void>(QTest::qWaitFor(signalledHaveEnded, 5000));  // the exits are checked below
        advance(1s);
    }
    ASSERT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::report);
    EXPECT_EQ(m_signals->terminations(first), 1);
    EXPECT_EQ(m_signals->terminations(second), 1);
    for (const auto& child : m_children) {
        EXPECT_TRUE(child->state() == QProcess::NotRunning || child->waitForFinished(5000));
        EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);  // ended by the signal
    }
    const auto reportTexts = [&] {
        QStringList shown;
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            for (QQuickItem* child : item->childItems()) {
                const QString text = child->property("text").toString();
                if (child->isVisible() && text.contains(u"processus"_s)) shown << text;
                walk(child);
            }
        };
        walk(m_window->contentItem());
        return shown.join(u" | "_s);
    };
    QList<QQuickItem*> texts;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (child->isVisible() && child->property("text").toString().startsWith(u"2 processus fermés · "_s))
                texts << child;
            collect(child);
        }
    };
    // The report's figures are measured off the main thread once the programs have ended: its sentence may follow.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            texts.clear();
            collect(m_window->contentItem());
            return !texts.isEmpty();
        },
        10000))
        << reportTexts().toStdString();
    EXPECT_TRUE(texts.front()->property("text").toString().endsWith(u" rendus"_s));
    EXPECT_NE(named(u"reportCard:Fermés"_s), nullptr);

    clickText(u"Terminé"_s);
    EXPECT_EQ(page()->lighten()->phase().kind, V5LightenPhase::Kind::idle);
    EXPECT_FALSE(overlayShows(u"Terminé"_s));
    EXPECT_TRUE(m_qml.warnings().isEmpty()) << m_qml.errors().toStdString();
    V5MotionValues::instance()->setReduce(false);
}
