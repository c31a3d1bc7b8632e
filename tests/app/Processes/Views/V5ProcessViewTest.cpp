// The process page's frame on the offscreen window, light and dark (and at scale 2 in the second run): the lighten
// card in both labels and the work bar's button, the lighten sheet while the flow runs, the quit's consent sheet
// for an application and for a name group, both banners, and the keyboard and perspective switches, over the real
// process model with a scripted reading and a clock moved by hand.

#include "Processes/ProcessViewModel.h"
#include "Processes/Views/V5ProcessPage.h"

#include "Defaults/Defaults.h"
#include "Design/V5/State/V5ShellState.h"
#include "Design/V5/V5MotionValues.h"
#include "FakeDesktopWindows.h"
#include "FakeProcessSignals.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "V5ControlViewsSupport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
const SystemProcessRule kRule{.firstPersonUid = 0, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/lib/"}};

class NoProbes final : public ActivityProbes {
public:
    bool beginNetwork(int) override { return false; }
    NetworkActivityResult finishNetwork(std::uint64_t) override { return {}; }
    void beginDisk(const std::vector<std::int32_t>&) override {}
    PidSet finishDisk(const std::vector<std::int32_t>&, std::uint64_t) override { return {}; }
    std::vector<SystemProcess> snapshot() override { return {}; }
    std::vector<RunningApplication> runningApplications() override { return {}; }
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
                                          .ownerUID = 1000,
                                          .parentPID = 1});
    return processes;
}

ProcessGroup notesApplication()
{
    RunningApplication app{.processIdentifier = 900'201, .bundleIdentifier = u"org.example.Notes.desktop"_s};
    app.localizedName = u"Bloc-notes"_s;
    return ProcessGroup{.id = u"org.example.Notes.desktop"_s,
                        .displayName = u"Bloc-notes"_s,
                        .runningApp = app,
                        .children = {SystemProcess{.pid = 900'201, .name = "notes"}}};
}

class ProcessView : public testing::Test {
protected:
    ProcessView()
        : m_model(ProcessViewSources{.read =
                                         [this] {
                                             std::scoped_lock lock(m_mutex);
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
                                            LightenSources{.newProbes = [] { return std::make_shared<NoProbes>(); },
                                                           .processSignals = m_signals,
                                                           .windows = m_windows,
                                                           .rule = kRule}})
    {
        m_processes = workers();
    }
    ~ProcessView() override
    {
        m_window = nullptr;
        m_host.reset();
        settle();
        m_model.shutdown();
    }

    void show(bool isDark)
    {
        m_window = nullptr;
        m_host.reset();
        m_host = m_qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Processes/Views/ProcessPageHost.qml"_s,
                              {{u"models"_s, QVariant::fromValue<QObject*>(&m_models)},
                               {u"shell"_s, QVariant::fromValue<QObject*>(&m_shell)},
                               {u"isDark"_s, isDark}});
        m_window = qobject_cast<QQuickWindow*>(m_host.get());
        ASSERT_NE(m_window, nullptr) << m_qml.errors().toStdString();
        settle();
    }
    void settle()
    {
        for (int round = 0; round < 6; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            m_model.drainWorkQueues();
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
    QTemporaryDir m_folder;
    Defaults m_defaults{Defaults::kStandardSuite, m_folder.path().toStdString() + "/config"};
    V5ShellState m_shell{V5Destination::processes, m_defaults};
    std::shared_ptr<FakeProcessSignals> m_signals = std::make_shared<FakeProcessSignals>();
    std::shared_ptr<FakeDesktopWindows> m_windows = std::make_shared<FakeDesktopWindows>();
    std::mutex m_mutex;
    std::vector<SystemProcess> m_processes;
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

TEST_F(ProcessView, LeavingThePageStopsPolling)
{
    show(false);
    EXPECT_TRUE(m_model.isPolling());
    m_host.reset();
    m_window = nullptr;
    settle();
    EXPECT_FALSE(m_model.isPolling());
}
