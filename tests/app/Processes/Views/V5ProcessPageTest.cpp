// The process page's state over the real process model, a scripted reading, the fake signal layer and a clock
// moved by hand: the undo countdown, the outcome's lifetime, polling while shown, the lighten entries through the
// flow's phases and the debug scan.

#include "Processes/ProcessViewModel.h"
#include "Processes/Views/V5ProcessPage.h"

#include "Defaults/Defaults.h"
#include "FakeDesktopWindows.h"
#include "FakeProcessSignals.h"
#include "ManualClock.h"
#include "NoActivityProbes.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
const SystemProcessRule kRule{.userUid = 1000, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/lib/"}};

// Seven processes of one name, which no application claims: one name group. Pids no test process holds, so the
// fake signal layer refuses any signal that would reach them.
std::vector<SystemProcess> sevenWorkers()
{
    std::vector<SystemProcess> processes;
    for (std::int32_t pid = 900'001; pid <= 900'007; ++pid)
        processes.push_back(SystemProcess{.pid = pid,
                                          .name = "worker",
                                          .path = "/home/ana/bin/worker",
                                          .cpuPercent = 2,
                                          .ramBytes = 20'000'000,
                                          .ownerUID = 1000,
                                          .parentPID = 1});
    return processes;
}

class ProcessPage : public testing::Test {
protected:
    ProcessPage()
        : m_model(ProcessViewSources{.read =
                                         [this] {
                                             ++m_reads;
                                             std::scoped_lock lock(m_mutex);
                                             return ProcessReading{.processes = m_processes};
                                         },
                                     .purge = {},
                                     .readGrants = {},
                                     .processSignals = m_signals,
                                     .windows = m_windows},
                  m_clock, kRule)
    {}
    ~ProcessPage() override
    {
        m_page.reset();
        settle();
        m_model.shutdown();
    }

    V5ProcessPage& page()
    {
        if (!m_page)
            m_page = std::make_unique<V5ProcessPage>(V5ProcessPage::Setup{
                .model = &m_model,
                .clock = &m_clock,
                .defaults = &m_defaults,
                .connection = nullptr,
                .lightenSources = LightenSources{.newProbes = [] { return std::make_shared<NoProbes>(); },
                                                 .processSignals = m_signals,
                                                 .windows = m_windows,
                                                 .rule = kRule},
                .originFacts = m_originFacts});
        return *m_page;
    }
    void settle()
    {
        for (int round = 0; round < 6; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            m_model.drainWorkQueues();
            QCoreApplication::sendPostedEvents();
        }
    }
    void advance(std::chrono::duration<double> by)
    {
        m_clock.advance(by);
        settle();
    }
    // The page shows with one reading of seven workers applied.
    const ProcessGroup& shownWithWorkers()
    {
        {
            std::scoped_lock lock(m_mutex);
            m_processes = sevenWorkers();
        }
        page().appear();
        settle();
        EXPECT_EQ(m_model.displayedGroups().size(), 1u);
        return m_model.displayedGroups().front();
    }

    ManualClock m_clock;
    QTemporaryDir m_folder;
    Defaults m_defaults{Defaults::kStandardSuite, m_folder.path().toStdString() + "/config"};
    std::shared_ptr<FakeProcessSignals> m_signals = std::make_shared<FakeProcessSignals>();
    std::shared_ptr<FakeDesktopWindows> m_windows = std::make_shared<FakeDesktopWindows>();
    std::mutex m_mutex;
    std::vector<SystemProcess> m_processes;
    std::atomic<int> m_reads = 0;
    ProcessViewModel m_model;
    std::shared_ptr<const V5ProcessEssential::OriginFacts> m_originFacts;
    std::unique_ptr<V5ProcessPage> m_page;
};
}  // namespace

TEST_F(ProcessPage, TheUndoCountdownDropsFractionsAndStopsAtZero)
{
    const ProcessGroup workers = shownWithWorkers();
    m_model.requestQuit(workers);
    EXPECT_TRUE(page().isQuitSheetOpen());
    EXPECT_TRUE(page().isSheetOpen());
    EXPECT_TRUE(page().quitSheet().consequence.startsWith(u"Ses 7 processus recevront l’ordre"_s));

    page().confirmQuit();
    EXPECT_FALSE(page().isQuitSheetOpen());
    EXPECT_EQ(page().bannerKind(), u"undo"_s);
    EXPECT_EQ(page().undoMessage(), u"Fermeture de worker"_s);
    EXPECT_EQ(page().undoSeconds(), 5);

    QSignalSpy redraws(&page(), &V5ProcessPage::undoSecondsChanged);
    for (const int expected : {4, 3, 2}) {  // redrawn once a second from the start
        advance(1s);
        EXPECT_EQ(page().undoSeconds(), expected);
        EXPECT_EQ(redraws.count(), 5 - expected);
    }
    advance(0.5s);
    EXPECT_EQ(page().undoSeconds(), 2);
    advance(1.4s);  // 4.9 s in
    EXPECT_EQ(page().undoSeconds(), 1);
    m_clock.advance(0.1s);  // the model's own wait ends at the same moment; read before it runs
    EXPECT_EQ(page().undoSeconds(), 0);
    settle();
    EXPECT_GE(page().undoSeconds(), 0);
}

TEST_F(ProcessPage, UndoInsideTheWindowSendsNothingAndNoSentenceFollows)
{
    m_model.requestQuit(shownWithWorkers());
    page().confirmQuit();
    advance(3s);
    page().cancelPendingQuit();
    EXPECT_EQ(page().bannerKind(), u"none"_s);
    advance(10s);
    EXPECT_EQ(m_signals->totalTerminations(), 0);
    EXPECT_FALSE(m_model.quitOutcome().has_value());
    EXPECT_EQ(page().bannerKind(), u"none"_s);
}

TEST_F(ProcessPage, APendingQuitHidesAnOutcome)
{
    m_model.requestQuit(shownWithWorkers());
    page().confirmQuit();
    m_model.setQuitOutcome(u"worker est fermé."_s);
    EXPECT_EQ(page().bannerKind(), u"undo"_s);
    page().cancelPendingQuit();
    EXPECT_EQ(page().bannerKind(), u"outcome"_s);
    EXPECT_EQ(page().outcome(), u"worker est fermé."_s);
}

TEST_F(ProcessPage, AnOutcomeLivesSixSecondsFromItsLatestSentence)
{
    shownWithWorkers();
    m_model.setQuitOutcome(u"worker est fermé."_s);
    advance(4s);
    m_model.setQuitOutcome(u"worker n’a pas répondu."_s);  // a newer sentence restarts the wait
    advance(5.9s);
    EXPECT_EQ(page().outcome(), u"worker n’a pas répondu."_s);
    advance(0.1s);
    EXPECT_FALSE(m_model.quitOutcome().has_value());
    EXPECT_EQ(page().bannerKind(), u"none"_s);
}

TEST_F(ProcessPage, LeavingClearsTheOutcomeAtOnceAndStopsPolling)
{
    shownWithWorkers();
    EXPECT_TRUE(m_model.isPolling());
    m_model.setQuitOutcome(u"worker est fermé."_s);
    page().disappear();
    EXPECT_FALSE(m_model.quitOutcome().has_value());
    EXPECT_FALSE(m_model.isPolling());
}

TEST_F(ProcessPage, ComingBackStartsPollingExactlyOnce)
{
    shownWithWorkers();
    EXPECT_EQ(m_reads.load(), 1);
    page().appear();  // shown again without leaving: nothing new
    settle();
    EXPECT_EQ(m_reads.load(), 1);

    m_page.reset();  // the view goes, and its page with it
    settle();
    EXPECT_FALSE(m_model.isPolling());
    advance(10s);
    EXPECT_EQ(m_reads.load(), 1);

    page().appear();  // a new showing, a new page
    settle();
    EXPECT_TRUE(m_model.isPolling());
    EXPECT_EQ(m_reads.load(), 2);
}

namespace {
SystemProcess userProcess(std::int32_t pid, std::string name, std::int32_t parent, double cpu = 0, int tty = 0)
{
    return SystemProcess{.pid = pid,
                         .name = name,
                         .path = "/usr/bin/" + name,
                         .cpuPercent = cpu,
                         .ramBytes = 2'000'000,
                         .ownerUID = 1000,
                         .parentPID = parent,
                         .ttyNr = tty};
}
// A build script waiting on its busy child, and an open terminal with its shell.
std::vector<SystemProcess> scriptAndTerminal()
{
    SystemProcess script = userProcess(900'010, "bash", 1);
    script.script = "build.sh";
    return {script, userProcess(900'011, "python3", 900'010, 100), userProcess(900'020, "xterm", 1),
            userProcess(900'021, "bash", 900'020, 0, 34816)};
}
}  // namespace

// The bar counts the closes the lighten sheet offers once a scan has read the session's facts, never from a plain
// reading (which holds none of them), and not every program a row could close.
TEST_F(ProcessPage, TheBarCountsOnlyWhatTheLightenSheetOffers)
{
    {
        std::scoped_lock lock(m_mutex);
        m_processes = scriptAndTerminal();
    }
    page().appear();
    settle();
    ASSERT_GE(page().presentation().ranks.size(), 3u);
    EXPECT_FALSE(page().pageContext().contains(u"geste"_s)) << page().pageContext().toStdString();
    {
        std::scoped_lock lock(m_mutex);
        m_processes.push_back(userProcess(900'030, "oldtool", 1));  // an orphan nobody drives
    }
    advance(3s);
    m_model.tick();
    settle();
    EXPECT_FALSE(page().pageContext().contains(u"geste"_s)) << "no scan has read what could hold it yet";

    page().startLighten();
    settle();
    advance(3s);
    ASSERT_EQ(page().lighten()->phase().kind, V5LightenPhase::Kind::results);
    EXPECT_TRUE(page().pageContext().endsWith(u" · 1 geste sûr"_s)) << page().pageContext().toStdString();

    page().dismissLighten();
    settle();
    EXPECT_FALSE(page().pageContext().contains(u"geste"_s)) << page().pageContext().toStdString();
}

TEST_F(ProcessPage, TheQuitSheetNamesTheChildrenItLeavesBehind)
{
    {
        std::scoped_lock lock(m_mutex);
        m_processes = scriptAndTerminal();
    }
    page().appear();
    settle();
    const auto script = std::find_if(m_model.displayedGroups().begin(), m_model.displayedGroups().end(),
                                     [](const ProcessGroup& g) { return g.children.front().pid == 900'010; });
    ASSERT_NE(script, m_model.displayedGroups().end());
    m_model.requestQuit(*script);
    EXPECT_TRUE(page().quitSheet().consequence.endsWith(
        u"Orvanel le dit. Il a lancé python3, qui ne sera pas fermé : il continuera de tourner sans lui."_s))
        << page().quitSheet().consequence.toStdString();
    m_model.cancelQuit();
    const auto busy = std::find_if(m_model.displayedGroups().begin(), m_model.displayedGroups().end(),
                                   [](const ProcessGroup& g) { return g.children.front().pid == 900'011; });
    ASSERT_NE(busy, m_model.displayedGroups().end());
    m_model.requestQuit(*busy);
    EXPECT_TRUE(page().quitSheet().consequence.endsWith(u"Orvanel le dit."_s));  // it started nothing
}

TEST_F(ProcessPage, ThePresentationFollowsReadingsAndTheClock)
{
    shownWithWorkers();
    EXPECT_EQ(page().presentation().ranks.size(), 1u);
    EXPECT_EQ(page().pageContext(), page().presentation().pageContextOrEmpty());
    const Date first = page().now();
    QSignalSpy rebuilt(&page(), &V5ProcessPage::presentationChanged);
    advance(4.9s);
    EXPECT_EQ(page().now(), first);
    advance(0.1s);  // the page clock moves every 5 s
    EXPECT_EQ(page().now().secondsSinceReference(), first.secondsSinceReference() + 5);
    EXPECT_GE(rebuilt.count(), 1);

    {
        std::scoped_lock lock(m_mutex);
        m_processes.clear();
    }
    m_model.tick();
    settle();
    EXPECT_TRUE(page().presentation().ranks.empty());
    EXPECT_TRUE(page().presentation().scanIsComplete);  // a reading of nothing is still a reading
}

// The page clock moves every 5 s, and only the texts it changes are shown again: a tick that changes no text shown
// rebuilds nothing, one that changes the age of the figures rebuilds the presentation, and one that changes only the
// inspector's start time shows the complete perspective again, alone.
TEST_F(ProcessPage, TheClockShowsAgainOnlyTheTextsItChanges)
{
    const ProcessGroup& shown = shownWithWorkers();  // a reading at the page's start, t0
    const QString id = shown.id;
    const Date start = page().now();
    const auto reading = [this, start] {
        {
            std::scoped_lock lock(m_mutex);
            for (SystemProcess& process : m_processes) process.startTime = Date(start.secondsSinceReference() - 30);
        }
        m_model.tick();
        settle();
    };
    const auto startedShown = [this] {
        for (const QVariant& row : page().completeForView().value(u"detail"_s).toMap().value(u"identity"_s).toList())
            if (row.toMap().value(u"label"_s) == u"Démarré"_s) return row.toMap().value(u"value"_s).toString();
        return QString();
    };
    advance(ProcessViewModel::kPollInterval);
    reading();  // at t0 + 3, of processes started at t0 - 30

    struct Step {
        double seconds;  // the clock moves by that much
        bool selects;    // the program is selected, and a reading lands, before the clock moves
        int presentations, completes;
        const char* freshness;
        const char* started;  // shown by the inspector, nothing before a selection
    };
    const std::vector<Step> steps{
        {2, false, 0, 0, "relevé à l’instant", ""},     // a tick at t0 + 5: the figures are 2 s old
        {5, false, 1, 1, "relevé il y a 7 s", ""},      // at t0 + 10
        {4, false, 0, 0, "relevé il y a 7 s", ""},      // t0 + 14: no tick
        {1, true, 0, 1, "relevé à l’instant", "45 s"},  // at t0 + 15: new figures 1 s old, the start 45 s ago
    };
    double elapsed = 3;
    for (const Step& step : steps) {
        if (step.selects) {
            page().setSelectedGroupID(id);
            reading();
            EXPECT_EQ(startedShown(), u"40 s"_s);
            settle();  // the program's origin, asked off the main thread by that reading, lands
        }
        QSignalSpy presentations(&page(), &V5ProcessPage::presentationChanged);
        QSignalSpy essentials(&page(), &V5ProcessPage::essentialChanged);
        QSignalSpy completes(&page(), &V5ProcessPage::completeChanged);
        advance(std::chrono::duration<double>(step.seconds));
        elapsed += step.seconds;
        const std::string context = "at t0 + " + std::to_string(elapsed);
        EXPECT_EQ(presentations.count(), step.presentations) << context;
        EXPECT_EQ(essentials.count(), step.presentations) << context;
        EXPECT_EQ(completes.count(), step.completes) << context;
        EXPECT_EQ(page().freshness(), QString::fromUtf8(step.freshness)) << context;
        EXPECT_EQ(startedShown(), QString::fromUtf8(step.started)) << context;
    }
    EXPECT_EQ(page().now().secondsSinceReference(), start.secondsSinceReference() + 15);
}

// At rest the plates keep their order against shares that trade places by a hair at each reading.
TEST_F(ProcessPage, ThePlatesKeepTheirOrderUntilALeadShows)
{
    const auto reading = [this](double alphaCpu, double betaCpu) {
        const auto program = [](std::int32_t pid, const char* name, double cpu, std::uint64_t ram) {
            return SystemProcess{.pid = pid,
                                 .name = name,
                                 .path = std::string("/home/ana/bin/") + name,
                                 .cpuPercent = cpu,
                                 .ramBytes = ram,
                                 .ownerUID = 1000,
                                 .parentPID = 1};
        };
        {
            std::scoped_lock lock(m_mutex);
            m_processes = {program(900'101, "alpha", alphaCpu, 10'000'000),
                           program(900'102, "beta", betaCpu, 10'000'000), program(900'103, "gamma", 0, 1'000'000'000)};
        }
        if (page().isShown()) {
            advance(ProcessViewModel::kPollInterval);
            m_model.tick();  // the model's next reading
        } else {
            page().appear();
        }
        settle();
        QStringList order;
        for (const V5ProcessRank& rank : page().presentation().signature()) order << rank.name;
        return order;
    };
    EXPECT_EQ(reading(30, 28), (QStringList{u"gamma"_s, u"alpha"_s, u"beta"_s}));
    EXPECT_EQ(reading(28, 30), (QStringList{u"gamma"_s, u"alpha"_s, u"beta"_s})) << "a hair's lead";
    EXPECT_EQ(reading(20, 60), (QStringList{u"gamma"_s, u"beta"_s, u"alpha"_s})) << "a lead the gauge shows";
}

// A reading is built into the page once, from the whole reading; and a share that wobbles at the edge between two
// lit cells of a plate lights and unlights nothing, while a clear move does.
TEST_F(ProcessPage, AReadingIsBuiltOnceAndItsPlatesCellsHoldAtABandsEdge)
{
    const auto program = [](std::int32_t pid, const char* name, double cpu) {
        return SystemProcess{.pid = pid,
                             .name = name,
                             .path = std::string("/home/ana/bin/") + name,
                             .cpuPercent = cpu,
                             .ramBytes = 10'000'000,
                             .ownerUID = 1000,
                             .parentPID = 1};
    };
    const auto cellsOf = [this](const QString& name) {
        for (const QVariant& rank : page().essentialForView().value(u"signature"_s).toList())
            if (rank.toMap().value(u"name"_s).toString() == name) return rank.toMap().value(u"cells"_s).toInt();
        return -1;
    };
    {
        std::scoped_lock lock(m_mutex);
        m_processes = {program(900'201, "alpha", 78), program(900'202, "beta", 22)};
    }
    page().appear();
    settle();
    ASSERT_EQ(cellsOf(u"alpha"_s), 9);  // 78 % of the tracked: 9.36 of 12 cells

    struct Step {
        double alpha;  // the rest is beta's, of 100 % in all; their memory is the same, half each
        int cells;
    };
    const std::vector<Step> steps{{80, 9}, {78.5, 9}, {80.5, 9}, {82, 10}, {79, 10}, {77, 9}, {60, 7}};
    for (const Step& step : steps) {
        {
            std::scoped_lock lock(m_mutex);
            m_processes = {program(900'201, "alpha", step.alpha), program(900'202, "beta", 100 - step.alpha)};
        }
        advance(ProcessViewModel::kPollInterval);
        QSignalSpy presentations(&page(), &V5ProcessPage::presentationChanged);
        QSignalSpy essentials(&page(), &V5ProcessPage::essentialChanged);
        m_model.tick();
        settle();
        EXPECT_EQ(presentations.count(), 1) << "one build per reading, at " << step.alpha;
        EXPECT_EQ(essentials.count(), 1) << "one essential content per reading, at " << step.alpha;
        EXPECT_EQ(cellsOf(u"alpha"_s), step.cells) << "at " << step.alpha << " %";
    }
}

TEST_F(ProcessPage, LightenEntriesFollowTheFlowAndTheSheetDismissesIt)
{
    shownWithWorkers();
    EXPECT_TRUE(page().lightenEnabled());
    EXPECT_FALSE(page().isLightenSheetOpen());
    QSignalSpy sheet(&page(), &V5ProcessPage::sheetOpenChanged);

    page().startLighten();
    EXPECT_EQ(page().lighten()->phase().kind, V5LightenPhase::Kind::scanning);
    EXPECT_FALSE(page().lightenEnabled());
    EXPECT_EQ(page().lightenCardLabel(), u"Analyse en cours…"_s);
    EXPECT_TRUE(page().isLightenSheetOpen());
    EXPECT_TRUE(page().isSheetOpen());
    EXPECT_EQ(sheet.count(), 1);
    page().startLighten();  // off while scanning
    EXPECT_EQ(page().lighten()->phase().kind, V5LightenPhase::Kind::scanning);

    settle();
    advance(3s);
    EXPECT_EQ(page().lighten()->phase().kind, V5LightenPhase::Kind::results);
    EXPECT_TRUE(page().lightenEnabled());
    EXPECT_EQ(page().lightenCardLabel(), u"Chercher à alléger"_s);
    EXPECT_TRUE(page().isLightenSheetOpen());

    page().dismissLighten();  // Escape, "Fermer", or the sheet going any other way
    EXPECT_EQ(page().lighten()->phase().kind, V5LightenPhase::Kind::idle);
    EXPECT_FALSE(page().isSheetOpen());
    EXPECT_EQ(sheet.count(), 2);
}

TEST_F(ProcessPage, TheDebugKeyScansFourteenSecondsAfterShowing)
{
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        m_defaults.setBool(V5ProcessFrame::kDebugLightenKey, debug);
        m_page.reset();
        shownWithWorkers();
        advance(13.9s);
        EXPECT_EQ(page().lighten()->phase().kind, V5LightenPhase::Kind::idle);
        advance(0.1s);
        EXPECT_EQ(page().lighten()->phase().kind, debug ? V5LightenPhase::Kind::scanning : V5LightenPhase::Kind::idle);
        page().dismissLighten();
    }
}

TEST_F(ProcessPage, LeavingDuringTheDebugWaitScansAtOnce)
{
    m_defaults.setBool(V5ProcessFrame::kDebugLightenKey, true);
    shownWithWorkers();
    advance(2s);
    page().disappear();
    EXPECT_EQ(page().lighten()->phase().kind, V5LightenPhase::Kind::scanning);
    page().dismissLighten();
    advance(20s);  // the interrupted wait does not scan a second time
    EXPECT_EQ(page().lighten()->phase().kind, V5LightenPhase::Kind::idle);
}

TEST_F(ProcessPage, SearchAndSelectionAreThePagesOwn)
{
    shownWithWorkers();
    QSignalSpy searched(&page(), &V5ProcessPage::searchChanged);
    page().setSearch(u"work"_s);
    page().setSearch(u"work"_s);
    EXPECT_EQ(searched.count(), 1);
    page().setSelectedGroupIDText(u"orphan_worker"_s);
    EXPECT_EQ(page().selectedGroupID(), std::optional<QString>(u"orphan_worker"_s));
    page().setSelectedGroupIDText({});
    EXPECT_FALSE(page().selectedGroupID().has_value());
}

// On a machine where every process runs as root, with system processes hidden, a reading leaves no group: the page
// is measured and says there is nothing to rank, instead of reading for the first time for ever.
TEST_F(ProcessPage, AReadingOfSystemProcessesOnlyCompletesThePageWithItsEmptyState)
{
    {
        std::scoped_lock lock(m_mutex);
        m_processes = {SystemProcess{.pid = 900'101,
                                     .name = "systemd",
                                     .path = "/usr/lib/systemd/systemd",
                                     .cpuPercent = 1,
                                     .ramBytes = 9'000'000,
                                     .ownerUID = 0,
                                     .parentPID = 0},
                       SystemProcess{.pid = 900'102,
                                     .name = "polkitd",
                                     .path = "/usr/lib/polkit-1/polkitd",
                                     .cpuPercent = 0,
                                     .ramBytes = 4'000'000,
                                     .ownerUID = 0,
                                     .parentPID = 900'101}};
    }
    page().appear();
    EXPECT_EQ(page().presentation().headline(), u"Première lecture"_s);  // before the reading lands
    EXPECT_EQ(page().essentialForView().value(u"isLoading"_s).toBool(), true);
    settle();
    ASSERT_TRUE(m_model.hasReading());
    ASSERT_TRUE(m_model.displayedGroups().empty());
    EXPECT_TRUE(page().presentation().scanIsComplete);
    EXPECT_NE(page().presentation().headline(), u"Première lecture"_s);
    EXPECT_EQ(page().presentation().detail(), u"Aucun programme notable en ce moment."_s);
    const QVariantMap essential = page().essentialForView();
    EXPECT_FALSE(essential.value(u"isLoading"_s).toBool());
    EXPECT_TRUE(essential.value(u"isEmpty"_s).toBool());
    EXPECT_EQ(essential.value(u"empty"_s).toMap().value(u"title"_s).toString(), u"Aucun programme suivi"_s);
    EXPECT_EQ(essential.value(u"watch"_s).toString(), u"nothing"_s);

    // The switch shows them: the same page ranks them.
    m_model.setShowSystemProcesses(true);
    settle();
    EXPECT_FALSE(page().essentialForView().value(u"isEmpty"_s).toBool());
    EXPECT_FALSE(page().essentialForView().value(u"signature"_s).toList().isEmpty());
}

// The package index reads every package's file list the first time it is asked: the page asks it on a worker
// thread, once per path, and the unfolded row's origin waits for the answer.
TEST_F(ProcessPage, ThePackageQuestionRunsOffTheMainThreadOncePerPath)
{
    std::atomic<int> asked = 0;
    std::atomic<bool> askedOnTheMainThread = false;
    m_originFacts = std::make_shared<const V5ProcessEssential::OriginFacts>(V5ProcessEssential::OriginFacts{
        .home = "/home/ana", .isPackaged = [&](const std::string& path) -> std::optional<bool> {
            ++asked;
            if (QThread::currentThread() == QCoreApplication::instance()->thread()) askedOnTheMainThread = true;
            return path == "/home/ana/bin/worker";
        }});
    const ProcessGroup workers = shownWithWorkers();
    QSignalSpy essential(&page(), &V5ProcessPage::essentialChanged);
    page().setSelectedGroupIDText(workers.id);
    const auto origin = [&] {
        const QVariantList rows = page().essentialForView().value(u"shortlist"_s).toList();
        return rows.isEmpty() ? u"?"_s : rows.front().toMap().value(u"origin"_s).toString();
    };
    EXPECT_EQ(origin(), QString());  // asked, not answered yet
    (void)page().completeForView();
    essential.clear();
    settle();
    EXPECT_GE(essential.count(), 1);  // the answer redraws the row
    EXPECT_EQ(origin(), u"Livré avec le système."_s);
    (void)page().completeForView();
    settle();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(askedOnTheMainThread);
}
