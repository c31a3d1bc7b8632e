// The first-generation process page on the offscreen window, over the real page state and process model with a
// scripted reading and a clock moved by hand: the layout at 1200, 900 and 600 points, light and dark; the header's
// controls; a family tile; the overlays' grounds; and the assistant surface left on the process model.

#include "ProcessLumenoFixture.h"

#include "Design/LumenoViews.h"
#include "Design/V5/V5MotionValues.h"
#include "Processes/Views/ProcessLumenoHost.h"
#include "Processes/Views/ProcessLumenoSignatureFetch.h"
#include "V5ControlViewsSupport.h"

#include <QQuickWindow>

using namespace V5ControlTest;

namespace {
void saveShot(const QImage& image, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

class LumenoPage : public ProcessLumeno {
protected:
    LumenoPage() { ProcessLumenoSignatureFetch::useService(&m_service); }
    ~LumenoPage() override
    {
        m_window.reset();
        m_host.reset();
        QThreadPool::globalInstance()->waitForDone();
        ProcessLumenoSignatureFetch::useService(nullptr);
        V5MotionValues::instance()->setReduce(false);
    }
    void open(bool isDark, int width)
    {
        if (!m_host)
            m_host = std::make_unique<ProcessLumenoHost>(ProcessLumenoHost::Setup{
                .state = {.model = &m_model,
                          .defaults = &m_defaults,
                          .clock = &m_clock,
                          .surfaces = &m_surfaces,
                          .sources =
                              LightenSources{
                                  .newProbes = [script = m_script] { return std::make_shared<ScriptedProbes>(script); },
                                  .processSignals = m_signals,
                                  .windows = m_windows,
                                  .rule = kRule,
                                  .sessionUid = kSessionUid},
                          .launcher = &m_launcher,
                          .reduceMotion = [] { return V5MotionValues::instance()->reduce(); },
                          .background = {},
                          .userName = "ana"},
                .reveal = [this](const QString& path) { m_reveals << path; },
                .home = u"/home/ana"_s});
        m_window =
            m_qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Processes/Views/LumenoPageHost.qml"),
                         {{"host", QVariant::fromValue(m_host.get())}, {"isDark", isDark}});
        ASSERT_TRUE(m_window) << m_qml.errors().toStdString();
        window()->setWidth(width);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        pump();
    }
    QQuickWindow* window() { return qobject_cast<QQuickWindow*>(m_window.get()); }
    void pump()
    {
        settle();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (void)window()->grabWindow();
    }
    void click(const QString& name)
    {
        QQuickItem* target = item(m_window.get(), name);
        ASSERT_TRUE(target && target->isVisible()) << name.toStdString();
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(target));
        pump();
    }
    void withPrograms()
    {
        SystemProcess sleeper = worker(701, "dormeur", 0);
        sleeper.ramBytes = 2'000'000;
        read({worker(901, "atelier", 12), worker(801, "calcul", 3), worker(802, "indexeur", 1), sleeper},
             {application(901, u"org.exemple.Atelier.desktop"_s)});
        m_model.startPolling();
        settle();
        poll();
        poll();
    }

    CodeSignatureService m_service{[](const std::string&) { return CodeSignatureService::Verdict::apple(); }};
    std::unique_ptr<ProcessLumenoHost> m_host;
    QmlHarness m_qml;
    std::unique_ptr<QObject> m_window;
    QStringList m_reveals;
};
}  // namespace

TEST_F(LumenoPage, TheLayoutAtEachWidthLightAndDark)
{
    withPrograms();
    struct Case {
        int width;
        bool wide;
        bool grid;
    };
    for (const bool dark : {false, true})
        for (const Case& c : {Case{1200, true, false}, Case{900, false, false}, Case{600, false, true}}) {
            open(dark, c.width);
            EXPECT_EQ(item(m_window.get(), u"stamp"_s)->isVisible(), c.wide) << c.width;
            EXPECT_EQ(item(m_window.get(), u"inspector"_s)->isVisible(), c.wide) << c.width;
            EXPECT_EQ(item(m_window.get(), u"tiles"_s)->property("columns").toInt(), c.grid ? 2 : 4) << c.width;
            EXPECT_TRUE(item(m_window.get(), c.wide ? u"scanCard"_s : u"scanCardCompact"_s)) << c.width;
            EXPECT_TRUE(QmlHarness::showsText(m_window.get(), u"4 PROCESSUS, EN CE MOMENT"_s));
            QQuickItem* apps = item(m_window.get(), u"tile:apps"_s);
            QQuickItem* dormant = item(m_window.get(), u"tile:dormant"_s);
            ASSERT_TRUE(apps && dormant);
            EXPECT_EQ(dormant->y() > apps->y(), c.grid) << c.width << ": the last tile on a second row";
            EXPECT_NEAR(apps->width(), dormant->width(), 1) << c.width << ": equal tiles";
            saveShot(m_qml.render(m_window.get()),
                     "process-page-" + std::to_string(c.width) + (dark ? "-dark.png" : ".png"));
            m_window.reset();
        }
    expectNoWarnings(m_qml);
}

TEST_F(LumenoPage, HeaderControlsATileAndTheSurfaceLeftOnTheModel)
{
    withPrograms();
    open(false, 1200);
    EXPECT_EQ(m_surfaces.active, &m_model);
    const Date before = m_host->state().snapshotAt();
    advance(5s);
    click(u"refreeze"_s);
    EXPECT_GT(m_host->state().snapshotAt().secondsSinceReference(), before.secondsSinceReference());
    EXPECT_EQ(m_host->page()[u"stampSeconds"_s].toLongLong(), 0) << "the stamp restarts";

    // "Complet" stores true, "Essentiel" false.
    QQuickItem* segmented = item(m_window.get(), u"detailLevel"_s);
    QTest::mouseClick(window(), Qt::LeftButton, {},
                      segmented->mapToScene(QPointF(segmented->width() * 0.75, segmented->height() / 2)).toPoint());
    pump();
    EXPECT_TRUE(m_defaults.boolValue(ProcessLumenoState::kExpertModeKey).value_or(false));
    EXPECT_TRUE(item(m_window.get(), u"searchBar"_s)->isVisible());
    QTest::mouseClick(window(), Qt::LeftButton, {},
                      segmented->mapToScene(QPointF(segmented->width() * 0.25, segmented->height() / 2)).toPoint());
    pump();
    EXPECT_FALSE(m_defaults.boolValue(ProcessLumenoState::kExpertModeKey).value_or(true));

    // "Endormis" opens Complet on the dormant family with no selection.
    m_host->selectRow(u"org.exemple.Atelier.desktop"_s);
    click(u"tile:dormant"_s);
    EXPECT_TRUE(m_host->state().expertMode());
    EXPECT_EQ(m_host->state().famFilter(), ProcessFamily::dormant);
    EXPECT_FALSE(m_host->state().selectedID().has_value());
    EXPECT_FALSE(item(m_window.get(), u"bulkBarHolder"_s)->isVisible()) << "no ticks, no bulk bar";
    m_host->toggleTick(u"orphan_dormeur"_s);
    pump();
    EXPECT_TRUE(item(m_window.get(), u"bulkBarHolder"_s)->isVisible());

    // Leaving the page leaves the model as the assistant's surface.
    m_window.reset();
    EXPECT_EQ(m_surfaces.active, &m_model);
}

TEST_F(LumenoPage, ResultsLeaveOnTheirGroundTheReportDoesNot)
{
    withPrograms();
    open(false, 1200);
    m_host->runScan();
    pump();
    EXPECT_TRUE(item(m_window.get(), u"sceneOverlay"_s)->isVisible());
    advance(1s);
    pump();
    EXPECT_FALSE(item(m_window.get(), u"sceneOverlay"_s)->isVisible());
    ASSERT_TRUE(item(m_window.get(), u"resultsOverlay"_s)->isVisible());
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(8, 8));
    pump();
    EXPECT_FALSE(m_host->state().scanResult().has_value()) << "a click on the ground clears the results";
    expectNoWarnings(m_qml);
}
