// The first-generation process page on the offscreen window, over the real page state and process model with a
// scripted reading and a clock moved by hand: the layout at 1200, 900 and 600 points, light and dark; the header's
// controls; a family tile; the overlays' grounds and order; the confirmations; the assistant surface left on the
// process model; and a new user's close of two background programs started by the test, then a scan.

#include "ProcessLumenoFixture.h"

#include "Design/LumenoViews.h"
#include "Design/V5/V5MotionValues.h"
#include "Processes/Views/ProcessLumenoHost.h"
#include "Processes/Views/ProcessLumenoSignatureFetch.h"
#include "V5ControlViewsSupport.h"

#include <QProcess>
#include <QQuickWindow>

#include <cmath>
#include <map>
#include <set>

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
        {
            std::scoped_lock lock(m_script->mutex);
            m_script->networkHeld = false;  // a failed check may leave it held
        }
        m_script->networkReleased.notify_all();
        for (QProcess* child : m_children) {
            child->kill();
            child->waitForFinished(5000);
            delete child;
        }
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
    // A frame without waiting on the workers: one of them may be held by the test.
    void draw()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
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

    // A program of the test that signals reach, read with the given processor share.
    SystemProcess startChild(const QString& program, const QStringList& arguments, double cpu, std::string name = {})
    {
        auto* child = new QProcess;
        m_children.push_back(child);
        child->start(program, arguments);
        EXPECT_TRUE(child->waitForStarted(5000));
        if (name.empty()) name = program.section(u'/', -1).toStdString();
        SystemProcess process;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                process = identified(child->processId(), cpu);
                return process.name == name;
            },
            10000));
        m_signals->allow(process.pid);
        return process;
    }
    void waitEnded(std::int32_t pid)
    {
        for (QProcess* child : m_children)
            if (child->processId() == pid) { ASSERT_TRUE(child->waitForFinished(10000)); }
    }
    QQuickItem* dialogButton(const QString& dialog, const QString& button)
    {
        QObject* box = find(m_window.get(), dialog);
        if (!box || !box->property("opened").toBool()) return nullptr;
        return item(box->property("footer").value<QQuickItem*>(), button);
    }
    void clickItem(QQuickItem* target)
    {
        ASSERT_TRUE(target && target->isVisible());
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(target));
        pump();
    }
    bool shown(const QString& name)
    {
        QQuickItem* target = item(m_window.get(), name);
        return target && target->isVisible();
    }

    std::vector<QProcess*> m_children;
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
    const qint64 reading = m_host->page()[u"stampSeconds"_s].toLongLong();
    advance(5s);
    EXPECT_EQ(m_host->page()[u"stampSeconds"_s].toLongLong(), reading + 5) << "the figures' reading ages";
    poll();
    advance(1s);  // the page redraws on its second
    EXPECT_EQ(m_host->page()[u"stampSeconds"_s].toLongLong(), 1) << "a new reading, a fresh stamp";
    click(u"refreeze"_s);
    EXPECT_GT(m_host->state().snapshotAt().secondsSinceReference(), before.secondsSinceReference());
    EXPECT_EQ(m_host->page()[u"stampSeconds"_s].toLongLong(), 1) << "the capture regroups that same reading";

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

// The results' ground shades the whole window, corners included; the card's close button and Escape put the
// decision off as "Plus tard" does, the empty result too.
TEST_F(LumenoPage, TheResultsCloseWithTheirButtonOrEscapeOverAShadedWindow)
{
    withPrograms();
    open(false, 1200);
    const QImage bare = window()->grabWindow();
    for (const bool withEscape : {false, true}) {
        SCOPED_TRACE(withEscape ? "Escape" : "close button");
        m_host->runScan();
        pump();
        for (int step = 0; step < 10 && m_host->state().scanning(); ++step) advance(0.5s);
        pump();
        ASSERT_TRUE(shown(u"resultsOverlay"_s));
        ASSERT_TRUE(m_host->state().scanResult().has_value());
        const QImage shaded = window()->grabWindow();
        for (const QPoint corner : {QPoint(2, 2), QPoint(shaded.width() - 3, shaded.height() - 3)})
            EXPECT_LT(shaded.pixelColor(corner).lightness(), bare.pixelColor(corner).lightness());
        if (withEscape)
            QTest::keyClick(window(), Qt::Key_Escape);
        else
            click(u"dismissResults"_s);
        pump();
        EXPECT_FALSE(m_host->state().scanResult().has_value());
        EXPECT_FALSE(shown(u"resultsOverlay"_s));
    }
    expectNoWarnings(m_qml);
}

TEST_F(LumenoPage, OverlaysStackOnTheirGroundsAndTheConfirmationsCancel)
{
    withPrograms();
    for (const bool reduce : {false, true}) {
        V5MotionValues::instance()->setReduce(reduce);
        m_window.reset();
        m_host = nullptr;
        open(false, 1200);

        // The bulk bar only in Complet with ticks.
        m_host->setExpertMode(false);  // the previous round left Complet stored
        m_host->toggleTick(u"orphan_calcul"_s);
        pump();
        EXPECT_FALSE(shown(u"bulkBarHolder"_s)) << "ticks left over in Essentiel show no bar";
        m_host->setExpertMode(true);
        pump();
        EXPECT_TRUE(shown(u"bulkBarHolder"_s));

        // Escape cancels the bulk confirmation.
        click(u"closeSelection"_s);
        ASSERT_TRUE(dialogButton(u"bulkConfirmation"_s, u"dialogCancel"_s)) << reduce;
        QTest::keyClick(window(), Qt::Key_Escape);
        pump();
        EXPECT_FALSE(m_host->state().bulkToClose().has_value());
        EXPECT_FALSE(m_host->state().closing());

        // An application that outlives its request: the report offers to force it; Escape cancels the force.
        const SystemProcess stubborn =
            startChild(u"/bin/sh"_s, {u"-c"_s, u"trap '' TERM; exec /bin/sleep 120"_s}, 0, "sleep");
        const RunningApplication tetu = application(stubborn.pid, u"org.exemple.Tetu.desktop"_s);
        m_host->state().runBulkClose({ProcessGroup{.id = *tetu.bundleIdentifier,
                                                   .displayName = *tetu.localizedName,
                                                   .bundleURL = tetu.bundleURL,
                                                   .runningApp = tetu,
                                                   .children = {stubborn}}});
        for (int step = 0; step < 20 && m_host->state().closing(); ++step) advance(0.5s);
        pump();
        ASSERT_TRUE(shown(u"reportOverlay"_s));
        ASSERT_EQ(m_host->state().forceableNames(), QStringList{u"Tetu"_s});
        click(u"force"_s);
        ASSERT_TRUE(dialogButton(u"forceConfirmation"_s, u"dialogCancel"_s));
        EXPECT_EQ(find(m_window.get(), u"forceConfirmation"_s)->property("title").toString(),
                  u"Forcer l'arrêt de Tetu ?"_s);
        QTest::keyClick(window(), Qt::Key_Escape);
        pump();
        EXPECT_FALSE(m_host->state().confirmForce());
        EXPECT_EQ(m_host->state().forceableNames(), QStringList{u"Tetu"_s}) << "a cancelled force keeps the offer";
        EXPECT_TRUE(shown(u"force"_s));
        EXPECT_EQ(m_signals->kills(stubborn.pid), 0);

        // The report over a running scan, each on its ground; a click on the report's ground leaves it.
        {
            std::scoped_lock lock(m_script->mutex);
            m_script->networkHeld = true;
        }
        m_host->runScan();
        draw();
        EXPECT_TRUE(shown(u"sceneOverlay"_s));
        EXPECT_TRUE(shown(u"reportOverlay"_s));
        QObject* scene = find(m_window.get(), u"scenePopup"_s);
        QObject* report = find(m_window.get(), u"reportPopup"_s);
        ASSERT_TRUE(scene && report);
        EXPECT_LT(scene->property("z").toReal(), report->property("z").toReal()) << "the report in front";
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(8, 8));
        draw();
        EXPECT_TRUE(m_host->state().closeReport().has_value()) << "the report stays";
        {
            std::scoped_lock lock(m_script->mutex);
            m_script->networkHeld = false;
        }
        m_script->networkReleased.notify_all();
        for (int step = 0; step < 10 && m_host->state().scanning(); ++step) advance(0.5s);
        pump();
        EXPECT_TRUE(shown(u"resultsOverlay"_s));
        EXPECT_FALSE(shown(u"sceneOverlay"_s));
        click(u"dismiss"_s);
        EXPECT_FALSE(m_host->state().closeReport().has_value());
        EXPECT_FALSE(shown(u"reportOverlay"_s));
        m_host->dismissResults();
        pump();
        EXPECT_TRUE(m_host->page()[u"overlays"_s].toStringList().isEmpty());
    }
    expectNoWarnings(m_qml);
}

TEST_F(LumenoPage, ANewUserClosesTwoBackgroundProgramsThenScans)
{
    // Two of the test's own programs, busy enough not to read dormant, quiet enough to pass the re-check.
    const SystemProcess sleeper = startChild(u"/bin/sleep"_s, {u"120"_s}, 0.4);
    const SystemProcess reader = startChild(u"/bin/cat"_s, {}, 0.6);
    {
        std::scoped_lock lock(m_script->mutex);
        m_script->snapshot = {sleeper, reader};
    }
    read({sleeper, reader, worker(901, "atelier", 12)}, {application(901, u"org.exemple.Atelier.desktop"_s)});
    m_model.startPolling();
    settle();
    poll();
    poll();
    open(false, 1200);

    // "Complet", then the background family.
    QQuickItem* segmented = item(m_window.get(), u"detailLevel"_s);
    QTest::mouseClick(window(), Qt::LeftButton, {},
                      segmented->mapToScene(QPointF(segmented->width() * 0.75, segmented->height() / 2)).toPoint());
    pump();
    click(u"tile:background"_s);
    ASSERT_EQ(m_host->state().famFilter(), ProcessFamily::background);
    for (const QString& id : {u"orphan_sleep"_s, u"orphan_cat"_s}) {
        QQuickItem* row = item(m_window.get(), u"row:"_s + id);
        ASSERT_TRUE(row) << id.toStdString();
        clickItem(item(row, u"tickBox"_s));
    }
    EXPECT_EQ(m_host->state().checked().size(), 2u);
    click(u"closeSelection"_s);
    QObject* confirmation = find(m_window.get(), u"bulkConfirmation"_s);
    EXPECT_EQ(confirmation->property("title").toString(), u"Fermer 2 éléments ?"_s);
    clickItem(dialogButton(u"bulkConfirmation"_s, u"dialogDestructive"_s));

    // The closing scene, then the report.
    EXPECT_TRUE(m_host->state().closing());
    EXPECT_TRUE(shown(u"sceneOverlay"_s));
    // The clock moves on only once every program told to end has ended: the wait for an ending program is the
    // clock's, its ending is the system's, in its own time.
    for (int step = 0; step < 40 && m_host->state().closing(); ++step) {
        for (const std::int32_t pid : {sleeper.pid, reader.pid})
            if (m_signals->terminations(pid) > 0) waitEnded(pid);
        advance(0.5s);
    }
    EXPECT_GT(m_signals->terminations(sleeper.pid), 0);
    EXPECT_GT(m_signals->terminations(reader.pid), 0);
    pump();
    ASSERT_TRUE(m_host->state().closeReport().has_value());
    EXPECT_EQ(m_host->state().closeReport()->closed.size(), 2u);
    EXPECT_FALSE(shown(u"sceneOverlay"_s));
    EXPECT_TRUE(shown(u"reportOverlay"_s));
    click(u"dismiss"_s);
    EXPECT_FALSE(shown(u"reportOverlay"_s));

    // A scan ends in its sheet.
    click(u"scanButton"_s);
    EXPECT_TRUE(shown(u"sceneOverlay"_s));
    for (int step = 0; step < 10 && m_host->state().scanning(); ++step) advance(0.5s);
    pump();
    EXPECT_TRUE(shown(u"resultsOverlay"_s));
    EXPECT_TRUE(shown(u"resultsCard"_s));
    expectNoWarnings(m_qml);
}

// A new capture that changes one family's count keeps every tile and rolls only the count that changed.
TEST_F(LumenoPage, ANewCaptureRollsOnlyTheFamilyCountThatChanged)
{
    withPrograms();
    open(false, 1200);
    const QStringList families{u"apps"_s, u"system"_s, u"background"_s, u"dormant"_s};
    std::map<QString, QQuickItem*> tiles;
    std::map<QString, QString> counts;
    const auto countOf = [&](const QString& family) { return item(tiles[family], u"tileCount"_s); };
    for (const QString& family : families) {
        tiles[family] = item(m_window.get(), u"tile:"_s + family);
        ASSERT_TRUE(tiles[family]) << family.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return countOf(family)->property("rollOffset").toDouble() == 0; }, 3000));
        counts[family] = countOf(family)->property("text").toString();
    }

    SystemProcess sleeper = worker(701, "dormeur", 0);
    sleeper.ramBytes = 2'000'000;
    read({worker(901, "atelier", 12), worker(801, "calcul", 3), worker(802, "indexeur", 1), worker(803, "copie", 2),
          sleeper},
         {application(901, u"org.exemple.Atelier.desktop"_s)});
    poll();
    click(u"refreeze"_s);

    int changed = 0;
    for (const QString& family : families) {
        EXPECT_EQ(item(m_window.get(), u"tile:"_s + family), tiles[family])
            << family.toStdString() << ": the same tile";
        if (countOf(family)->property("text").toString() == counts[family]) continue;
        ++changed;
        EXPECT_TRUE(QTest::qWaitFor([&] { return countOf(family)->property("rollOffset").toDouble() > 0; }, 1000))
            << family.toStdString() << ": a changed count rolls";
    }
    EXPECT_EQ(changed, 1);
    for (int look = 0; look < 5; ++look) {
        for (const QString& family : families) {
            if (countOf(family)->property("text").toString() != counts[family]) continue;
            EXPECT_EQ(countOf(family)->property("rollOffset").toDouble(), 0) << family.toStdString() << ": still";
        }
        QTest::qWait(60);
    }
}

TEST_F(LumenoPage, AtRestTheModelsReadingsWaitForTheNextSecond)
{
    withPrograms();
    open(false, 1200);
    advance(3s);  // the model's next reading is due
    QSignalSpy rebuilt(m_host.get(), &ProcessLumenoHost::pageChanged);
    QSignalSpy read(&m_model, &ProcessViewModel::cpuHistoryChanged);
    m_model.tick();  // a reading between two seconds
    settle();
    ASSERT_GT(read.count(), 0);
    EXPECT_EQ(rebuilt.count(), 0) << "no frame of its own";
    advance(1s);
    EXPECT_EQ(rebuilt.count(), 1) << "one rebuild for the second and the reading";
}

// A tick that finds the list behind the machine captures it again: the reading's figures, the stamp's second and
// the capture's new row and counts make one rebuild, so one frame, not the tick's and then the capture's.
TEST_F(LumenoPage, ATickThatCapturesTheMachineAgainShowsEverythingInOneRebuild)
{
    withPrograms();
    open(false, 1200);
    for (int i = 0; i < 6; ++i) poll();  // past the 8-s check, the capture more than 15 s old
    const qint64 before = m_host->page()[u"total"_s].toLongLong();
    SystemProcess sleeper = worker(701, "dormeur", 0);
    sleeper.ramBytes = 2'000'000;
    read({worker(901, "atelier", 12), worker(801, "calcul", 3), worker(802, "indexeur", 1), worker(804, "copie", 2),
          sleeper},
         {application(901, u"org.exemple.Atelier.desktop"_s)});
    poll();  // the reading with a new program lands between two seconds
    ASSERT_EQ(m_host->page()[u"total"_s].toLongLong(), before);
    QSignalSpy rebuilt(m_host.get(), &ProcessLumenoHost::pageChanged);
    QSignalSpy captured(&m_host->state(), &ProcessLumenoState::snapshotChanged);

    // The first tick due for a refresh, 3 s after the last one at the latest, captures; the seconds before it
    // rebuild once each.
    qsizetype rebuiltBefore = 0;
    int seconds = 0;
    while (seconds < 3 && captured.count() == 0) {
        rebuiltBefore = rebuilt.count();
        advance(1s);
        ++seconds;
    }
    ASSERT_EQ(captured.count(), 1);
    EXPECT_EQ(rebuilt.count(), rebuiltBefore + 1) << "the tick waits for its capture";
    const QVariantMap page = m_host->page();
    EXPECT_EQ(page[u"total"_s].toLongLong(), before + 1);
    EXPECT_EQ(page[u"stampSeconds"_s].toLongLong(), seconds) << "the age of the reading shown";
    EXPECT_TRUE(page[u"footer"_s].toMap()[u"freshness"_s].toString().endsWith(u"relevé il y a %1 s"_s.arg(seconds)));

    advance(1s);
    EXPECT_EQ(rebuilt.count(), rebuiltBefore + 2) << "the next second, alone";
    EXPECT_EQ(m_host->page()[u"stampSeconds"_s].toLongLong(), seconds + 1);
}

// The families card's headline and each tile's count and label sit where they belong as soon as a capture changes
// them: placed later, while a frame lays the window out, they would make that frame ask for a second one.
TEST_F(LumenoPage, TheFamiliesCardPlacesItsHeadlineAndCountsAsTheyAreSet)
{
    withPrograms();
    open(false, 1200);
    m_host->state().setHoveredID(u"org.exemple.Atelier.desktop"_s);  // no capture of its own meanwhile
    QQuickItem* header = item(m_window.get(), u"familiesHeader"_s);
    QQuickItem* headline = item(m_window.get(), u"headlineCount"_s);
    QQuickItem* apps = item(m_window.get(), u"headlineApps"_s);
    QQuickItem* tile = item(m_window.get(), u"tile:background"_s);
    ASSERT_TRUE(header && headline && apps && tile);
    QQuickItem* count = item(tile, u"tileCount"_s);
    QQuickItem* label = item(tile, u"tileLabel"_s);
    QQuickItem* chevron = item(tile, u"tileChevron"_s);
    ASSERT_TRUE(count && label && chevron);

    // More background programs each time, so the counts gain a digit, then two.
    for (const int extra : {0, 9, 120, 1}) {
        SystemProcess sleeper = worker(701, "dormeur", 0);
        sleeper.ramBytes = 2'000'000;
        std::vector<SystemProcess> processes{worker(901, "atelier", 12), worker(801, "calcul", 3),
                                             worker(802, "indexeur", 1), sleeper};
        for (int i = 0; i < extra; ++i) processes.push_back(worker(2000 + i, "aide" + std::to_string(i), 1));
        read(processes, {application(901, u"org.exemple.Atelier.desktop"_s)});
        poll();
        const QString before = headline->property("text").toString();
        // The capture and the page it gives, and nothing else: no frame lays the window out in between.
        m_host->state().refreeze();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(m_host.get(), QEvent::MetaCall);
        const std::string context = std::to_string(extra);
        const qint64 total = 4 + extra;
        ASSERT_EQ(headline->property("text").toString(), u"%1 PROCESSUS, EN CE MOMENT"_s.arg(total)) << context;
        ASSERT_EQ(count->property("text").toString(), QString::number(2 + extra)) << context;
        if (extra > 0) { EXPECT_NE(headline->property("text").toString(), before) << context; }

        EXPECT_NEAR(headline->x(), 0, 0.5) << context;
        EXPECT_NEAR(headline->width(), headline->implicitWidth(), 0.5) << context;
        EXPECT_NEAR(apps->x() + apps->width(), header->width(), 0.5) << context;
        EXPECT_NEAR(apps->width(), apps->implicitWidth(), 0.5) << context;
        // Where the count stands, without its roll's offset.
        const QPointF countAt = count->parentItem()->mapToItem(tile, count->position());
        EXPECT_NEAR(countAt.x(), 14, 0.5) << context;
        EXPECT_NEAR(count->width(), count->implicitWidth(), 0.5) << context;
        EXPECT_NEAR(label->mapToItem(tile, QPointF(0, 0)).x(), 14, 0.5) << context;
        EXPECT_NEAR(label->y(), count->y() + count->height() + 2, 0.5) << context;
        EXPECT_NEAR(chevron->mapToItem(tile, QPointF(chevron->width(), 0)).x(), tile->width() - 14, 0.5) << context;
        // The count and its label stand centred together in the tile.
        const double top = countAt.y(), bottom = label->mapToItem(tile, QPointF(0, label->height())).y();
        EXPECT_NEAR(top, tile->height() - bottom, 1.0) << context;
        pump();
    }
}

// The voice card takes the height of its sentence's lines and of its button as a capture sets them, and the list
// card below it, with its list and footer, follows at once: placed later, while a frame lays the window out, they
// would make that frame ask for a second one.
TEST_F(LumenoPage, TheVoiceCardAndTheListCardBelowArePlacedAsTheyAreSet)
{
    withPrograms();
    const std::string longName = "un-calcul-au-nom-si-long-que-la-phrase-de-la-voix-en-prend-une-ligne-de-plus";
    struct Step {
        const char* name;
        std::string busy;
        bool dormant;
    };
    const Step steps[] = {{"short", "calcul", true},
                          {"long", longName, true},
                          {"short_again", "calcul", true},
                          {"long_no_dormant", longName, false},
                          {"short_no_dormant", "calcul", false}};
    std::int32_t sleeperPid = 701;
    for (const bool expert : {false, true})
        for (const int width : {1200, 900}) {
            SCOPED_TRACE(std::to_string(width) + (expert ? " complet" : " essentiel"));
            ++sleeperPid;  // a sleeper read twice is dormant again
            const auto processes = [&](const std::string& busy, bool dormant) {
                SystemProcess sleeper = worker(sleeperPid, "dormeur", 0);
                sleeper.ramBytes = 2'000'000;
                std::vector<SystemProcess> list{worker(901, "atelier", 12),
                                                worker(busy == longName ? 811 : 801, busy, 3),
                                                worker(802, "indexeur", 1)};
                if (dormant) list.push_back(sleeper);
                return list;
            };
            read(processes("calcul", true), {application(901, u"org.exemple.Atelier.desktop"_s)});
            poll();
            poll();
            open(false, width);
            m_host->setExpertMode(expert);
            pump();
            m_host->state().setHoveredID(u"org.exemple.Atelier.desktop"_s);  // no capture of its own meanwhile
            QQuickItem* page = item(m_window.get(), u"page"_s);
            QQuickItem* voice = item(m_window.get(), u"voiceCard"_s);
            QQuickItem* masse = item(m_window.get(), u"masse"_s);
            QQuickItem* list = item(m_window.get(), u"list"_s);
            QQuickItem* counts = item(m_window.get(), u"footerCounts"_s);
            ASSERT_TRUE(page && voice && masse && list && counts);
            QQuickItem* message = item(voice, u"message"_s);
            QQuickItem* owl = item(voice, u"owl"_s);
            QQuickItem* button = item(voice, u"showDormant"_s);
            QQuickItem* actions = item(voice, u"actions"_s);
            QQuickItem* footer = counts->parentItem()->parentItem();
            ASSERT_TRUE(message && owl && button && actions && footer);
            std::set<int> lines;
            std::set<bool> buttons;
            for (const Step& step : steps) {
                SCOPED_TRACE(step.name);
                read(processes(step.busy, step.dormant), {application(901, u"org.exemple.Atelier.desktop"_s)});
                poll();
                // The capture and the page it gives, and nothing else: no frame lays the window out in between.
                m_host->state().refreeze();
                QThreadPool::globalInstance()->waitForDone();
                QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
                QCoreApplication::sendPostedEvents(m_host.get(), QEvent::MetaCall);
                ASSERT_EQ(message->property("text").toString().contains(QString::fromStdString(longName)),
                          step.busy == longName);
                ASSERT_EQ(button->isVisible(), step.dormant);
                lines.insert(message->property("lineCount").toInt());
                buttons.insert(button->isVisible());

                const double content = message->height() + (button->isVisible() ? 10 + button->height() : 0);
                // In whole points, as the window's layout gave it.
                EXPECT_NEAR(voice->height(), std::ceil(std::max(content, owl->height()) + 32), 0.01);
                EXPECT_NEAR(message->mapToItem(voice, QPointF(0, 0)).y(),
                            16 + std::max(0.0, (owl->height() - content) / 2), 1.0);
                EXPECT_NEAR(actions->height(), button->isVisible() ? button->height() : 0, 0.5);
                EXPECT_NEAR(masse->y(), voice->y() + voice->height() + 12, 0.5);
                EXPECT_NEAR(masse->mapToItem(page, QPointF(0, masse->height())).y(), page->height() - 14, 0.5);
                const QPointF footerAt = footer->mapToItem(masse, QPointF(0, 0));
                EXPECT_NEAR(footerAt.y() + footer->height(), masse->height(), 0.5);
                EXPECT_NEAR(footer->height(), footer->implicitHeight(), 0.5);
                EXPECT_NEAR(list->mapToItem(masse, QPointF(0, list->height())).y(), footerAt.y(), 0.5);
                pump();
                saveShot(m_qml.render(m_window.get()), "process-page-voice-" + std::to_string(width) +
                                                           (expert ? "-complet-" : "-") + step.name + ".png");
            }
            EXPECT_EQ(lines.size(), 2u) << "the sentence gains and loses a line";
            EXPECT_EQ(buttons.size(), 2u);
            m_window.reset();
        }
    expectNoWarnings(m_qml);
}

// A reading that could not see the open applications (no window manager's list, no unit) reaches the page as
// unknown: the families card says "—", the list says why it is empty, the footer counts no zero; the next reading
// that sees them shows them again.
TEST_F(LumenoPage, ApplicationsThatWereNotReadShowAsUnknownNotAsNone)
{
    withPrograms();
    open(false, 1200);
    SystemProcess sleeper = worker(701, "dormeur", 0);
    sleeper.ramBytes = 2'000'000;
    const std::vector<SystemProcess> processes{worker(901, "atelier", 12), worker(801, "calcul", 3), sleeper};
    const std::vector<RunningApplication> atelier{application(901, u"org.exemple.Atelier.desktop"_s)};
    struct Case {
        const char* name;
        std::vector<RunningApplication> applications;
        bool known;
        QString headline, tile;
        bool unreadLine;
        QString footerEnd;
    };
    const Case cases[] = {
        {"read_none", {}, true, u"0 app ouverte"_s, u"0"_s, false, u"· 0 app ouverte"_s},
        {"unread_none", {}, false, u"— apps ouvertes"_s, u"—"_s, true, u"· — apps ouvertes"_s},
        {"read_some", atelier, true, u"1 app ouverte"_s, u"1"_s, false, u"· 1 app ouverte"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        read(processes, c.applications, c.known);
        poll();
        click(u"refreeze"_s);
        EXPECT_EQ(item(m_window.get(), u"headlineApps"_s)->property("text").toString(), c.headline);
        EXPECT_EQ(item(item(m_window.get(), u"tile:apps"_s), u"tileCount"_s)->property("text").toString(), c.tile);
        EXPECT_EQ(shown(u"appsUnread"_s), c.unreadLine);
        EXPECT_TRUE(shown(u"byCostHeading"_s));
        EXPECT_TRUE(m_host->page()[u"footer"_s].toMap()[u"counts"_s].toString().endsWith(c.footerEnd))
            << m_host->page()[u"footer"_s].toMap()[u"counts"_s].toString().toStdString();

        // The Complet list of the applications neither says the family is empty nor counts it.
        m_host->setExpertMode(true);
        pump();
        const QString prompt = item(m_window.get(), u"searchField"_s)->property("placeholderText").toString();
        EXPECT_EQ(prompt.contains(u"—"_s), !c.known) << prompt.toStdString();
        QQuickItem* empty = item(m_window.get(), u"emptyText"_s);
        const QString emptyText = empty->property("text").toString();
        if (c.applications.empty()) {
            EXPECT_TRUE(empty->isVisible());
            EXPECT_EQ(emptyText.startsWith(u"Rien"_s), c.known) << emptyText.toStdString();
            EXPECT_EQ(emptyText.startsWith(u"Apps ouvertes non lues"_s), !c.known) << emptyText.toStdString();
        }
        m_host->setExpertMode(false);
        pump();
    }
    expectNoWarnings(m_qml);
}
