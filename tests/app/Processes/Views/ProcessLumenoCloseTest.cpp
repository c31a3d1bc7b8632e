// The first-generation process page's closes: the quit confirmation's texts, the bulk bar, bulk closes and closes
// of scan candidates (applications asked and checked 0.7 s later, background groups re-checked on the page's own
// samplers), the report with its forceable applications, the force, the footer and the last-scan memory.

#include "ProcessLumenoFixture.h"

#include <QProcess>
#include <QTest>

#include <charconv>

namespace {
// The name is copied from the first process before the list is moved into the group, so `children`
// must not be empty. A first process named "un" gives the id "orphan_un".
ProcessGroup nameGroupOf(std::vector<SystemProcess> children)
{
    const QString name = QString::fromStdString(children.front().name);
    return ProcessGroup{.id = u"orphan_"_s + name, .displayName = name, .children = std::move(children)};
}

// The application must carry an identifier and a name, since both optionals are dereferenced. The
// group takes its id from the identifier, which is how ticks and sheet selections refer to it.
ProcessGroup applicationGroup(const RunningApplication& app, std::vector<SystemProcess> children)
{
    return ProcessGroup{.id = *app.bundleIdentifier,
                        .displayName = *app.localizedName,
                        .bundleURL = app.bundleURL,
                        .runningApp = app,
                        .children = std::move(children)};
}

// The three lists, each in its order.
void expectReport(const std::optional<CloseReport>& actual, const CloseReport& expected)
{
    // The assertion returns from this helper only, which protects the dereferences below; the
    // calling test goes on after the failure.
    ASSERT_TRUE(actual.has_value());
    EXPECT_EQ(actual->closed, expected.closed);
    EXPECT_EQ(actual->failed, expected.failed);
    EXPECT_EQ(actual->alreadyGone, expected.alreadyGone);
}

// Mixes real child processes, which can truly end, with invented ones in the 900'000 range that
// stand for programs nobody can stop. Time moves through the fixture's clock, so real endings have
// to be waited for separately.
class LumenoClose : public ProcessLumeno {
protected:
    ~LumenoClose() override
    {
        // SIGKILL also ends the children that ignore SIGTERM. Waiting before the delete reaps each
        // one, so no sleeping process outlives its test.
        for (QProcess* child : m_children) {
            child->kill();
            child->waitForFinished(5000);
            delete child;
        }
    }
    // A child of the test that signals reach; with `ignoresTerm` it survives SIGTERM.
    SystemProcess startChild(bool ignoresTerm = false, double cpu = 0)
    {
        // The child is registered before it starts, so the destructor frees it even when a later
        // expectation fails.
        auto* child = new QProcess;
        m_children.push_back(child);
        // An ignored signal stays ignored across exec, so the sleep that replaces the shell still
        // ignores SIGTERM, and it keeps the shell's pid.
        if (ignoresTerm)
            child->start(u"/bin/sh"_s, {u"-c"_s, u"trap '' TERM; exec /bin/sleep 120"_s});
        else
            child->start(u"/bin/sleep"_s, {u"120"_s});
        EXPECT_TRUE(child->waitForStarted(5000));
        SystemProcess process;
        // Just after the start the pid may still show the shell, or the test's own image before
        // exec. Polling until the name is "sleep" captures the identity that later checks will
        // find.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                process = identified(child->processId(), cpu);
                return process.name == "sleep";
            },
            10000));
        m_signals->allow(process.pid);
        return process;
    }
    // Waits, in real time, until the child behind `process` has ended: the checks after a wait read the kernel.
    void waitEnded(const SystemProcess& process)
    {
        // A child that has already finished reports pid 0 and matches nothing, so the wait is
        // skipped for it; calling waitForFinished on it would return false and fail the assertion.
        for (QProcess* child : m_children) {
            if (child->processId() != process.pid) continue;
            ASSERT_TRUE(child->waitForFinished(10000));
        }
    }
    // Moves the clock by half seconds until `done` holds.
    void advanceUntil(const std::function<bool()>& done)
    {
        // Twenty steps of 0.5 s bound the wait to 10 s of the fixture's clock, so a condition that
        // never comes true fails the test instead of hanging it.
        for (int step = 0; step < 20 && !done(); ++step) advance(0.5s);
        ASSERT_TRUE(done());
    }
    // Runs the batch until its report is set.
    void untilReported()
    {
        for (int step = 0; step < 20 && state().closing(); ++step) advance(0.5s);
        // The loop can also stop because its steps ran out, so the end of the batch is asserted
        // before the report is looked for.
        ASSERT_FALSE(state().closing());
        ASSERT_TRUE(state().closeReport().has_value());
    }

    // Owned by the fixture: the destructor kills, reaps and deletes them.
    std::vector<QProcess*> m_children;
};
}  // namespace

TEST(ProcessLumenoClosingTexts, QuitConfirmationBulkBarFooterAndLastScan)
{
    using namespace ProcessLumenoClosing;
    const RunningApplication atelier{.processIdentifier = 5, .bundleIdentifier = u"a.desktop"_s};
    // Without a group the name is empty, which leaves the two spaces in the expected title, and
    // the message is empty as well.
    EXPECT_EQ(quitTitle(std::nullopt), u"Fermer  ?"_s);
    EXPECT_EQ(quitMessage(std::nullopt), QString());
    EXPECT_EQ(quitTitle(ProcessGroup{.displayName = u"Atelier"_s}), u"Fermer Atelier ?"_s);
    EXPECT_EQ(quitMessage(ProcessGroup{.displayName = u"Atelier"_s, .runningApp = atelier}),
              u"Atelier recevra une demande de fermeture normale — comme un Ctrl+Q."_s);
    EXPECT_EQ(quitMessage(ProcessGroup{.displayName = u"outil"_s, .children = {SystemProcess{}}}),
              u"Son processus recevra l'ordre de s'arrêter proprement."_s);
    EXPECT_EQ(quitMessage(ProcessGroup{.displayName = u"outil"_s, .children = {SystemProcess{}, SystemProcess{}}}),
              u"Ses 2 processus recevront l'ordre de s'arrêter proprement."_s);
    // What it started outside its group is named: the close does not reach it.
    EXPECT_EQ(quitMessage(ProcessGroup{.displayName = u"outil"_s, .children = {SystemProcess{.pid = 7}}},
                          {SystemProcess{.pid = 8, .name = "python3", .parentPID = 7}}),
              u"Son processus recevra l'ordre de s'arrêter proprement. Il a lancé python3, qui ne sera pas "
              u"fermé : il continuera de tourner sans lui."_s);

    EXPECT_EQ(selectedCount(1), u"1 sélectionné"_s);
    EXPECT_EQ(selectedCount(2), u"2 sélectionnés"_s);
    // GB and MB become Go and Mo and the decimal comma is kept, while KB passes through unchanged.
    EXPECT_EQ(frenchUnits(u"1,5 GB · 12 MB · 3 KB"_s), u"1,5 Go · 12 Mo · 3 KB"_s);
    // The unit is binary: 3 × 1024 × 1024 bytes read as exactly 3 Mo.
    EXPECT_EQ(wouldFree(3 * 1024 * 1024), u"· libérerait 3 Mo"_s);
    // The largest 64-bit count must still give some text; its wording is left open.
    EXPECT_FALSE(memoryText(std::numeric_limits<std::uint64_t>::max()).isEmpty());

    struct Case {
        std::int64_t loops, zombies, pins;
        Footer expected;
    };
    // The rows cover no alarm, both alarms together, and zombies alone. With no loops the suffix
    // starts directly at the zombies, and with no pins the freshness has no leading part.
    const std::vector<Case> cases{
        {0, 0, 0, {u"12 processus · 3 actifs · 2 apps ouvertes"_s, QString(), u"relevé il y a 4 s"_s}},
        {2,
         1,
         1,
         {u"12 processus · 3 actifs · 2 apps ouvertes"_s, u" · 2 en boucle · 1 zombie"_s,
          u"1 épinglé · relevé il y a 4 s"_s}},
        {0,
         2,
         2,
         {u"12 processus · 3 actifs · 2 apps ouvertes"_s, u" · 2 zombies"_s, u"2 épinglés · relevé il y a 4 s"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(footer(12, 3, 2, c.loops, c.zombies, c.pins, u"il y a 4 s"_s), c.expected) << c.zombies;
    // Counts of one, and of none, take the singular.
    EXPECT_EQ(footer(1, 1, 1, 0, 0, 0, u"il y a 4 s"_s).counts, u"1 processus · 1 actif · 1 app ouverte"_s);
    EXPECT_EQ(footer(0, 0, 0, 0, 0, 0, u"il y a 4 s"_s).counts, u"0 processus · 0 actif · 0 app ouverte"_s);

    // The stored value is the date in seconds, a bar, then the bytes freed. Half a second is exact
    // in binary, so the text can be compared literally.
    const QString value = lastScanValue(Date::fromUnix(1'718'035'200.5), 0);
    EXPECT_EQ(value, u"1718035200.5|0"_s);
    const std::string date = value.section(u'|', 0, 0).toStdString();
    double read = 0;
    // The date is parsed with from_chars because it ignores the locale: the stored decimal point
    // must read back the same on a system that writes decimals with a comma.
    std::from_chars(date.data(), date.data() + date.size(), read);
    EXPECT_EQ(read, 1'718'035'200.5) << "the same double reads back";
    // A whole number of seconds keeps its ".0", and the bytes are written as a plain count,
    // without a unit.
    EXPECT_EQ(lastScanValue(Date::fromUnix(1'718'035'200), 1'048'576), u"1718035200.0|1048576"_s);
}

TEST_F(LumenoClose, TheBulkBarCountsTheTickedGroupsStillCapturedInFamilyOrder)
{
    read({worker(101, "un", 1), worker(102, "deux", 30)}, {application(102, u"org.exemple.Deux.desktop"_s)});
    m_model.startPolling();
    settle();
    // The bulk bar belongs to the detailed presentation, so the mode is switched on before
    // ticking; the end of the test switches it off to see the bar go.
    m_defaults.setBool(ProcessLumenoState::kExpertModeKey, true);
    state().appear();
    settle();
    EXPECT_FALSE(state().showsBulkBar());
    // Three ids are ticked but "orphan_parti" matches no captured group, so the selection and its
    // text count two. The application comes first although it was ticked second.
    state().setChecked({u"orphan_un"_s, u"org.exemple.Deux.desktop"_s, u"orphan_parti"_s});
    EXPECT_TRUE(state().showsBulkBar());
    EXPECT_EQ(ids(state().bulkSelection()), (QStringList{u"org.exemple.Deux.desktop"_s, u"orphan_un"_s}));
    EXPECT_EQ(state().bulkCountText(), u"2 sélectionnés"_s);
    EXPECT_EQ(state().bulkMemoryText(), u"· libérerait 95,4 Mo"_s);
    // Choosing the close only sets the groups aside for confirmation, and they must be the ones
    // the bar was counting.
    state().chooseBulkClose();
    ASSERT_TRUE(state().bulkToClose().has_value());
    EXPECT_EQ(ids(*state().bulkToClose()), ids(state().bulkSelection()));
    state().uncheckAll();
    EXPECT_FALSE(state().showsBulkBar());
    state().setChecked({u"orphan_un"_s});
    EXPECT_EQ(state().bulkCountText(), u"1 sélectionné"_s);
    m_defaults.setBool(ProcessLumenoState::kExpertModeKey, false);
    EXPECT_FALSE(state().showsBulkBar()) << "only in the detailed presentation";
}

TEST_F(LumenoClose, GroupsThatCannotQuitLeaveNoLineAndNoneLeftGivesAnEmptyReport)
{
    SystemProcess rootOnly = worker(201, "démon", 0);
    // The group's only process belongs to uid 0, so the page has nothing it may signal in it.
    rootOnly.ownerUID = 0;
    state().setChecked({u"orphan_démon"_s});
    state().runBulkClose({nameGroupOf({rootOnly})});
    // The ticks go as soon as the close starts, before the report arrives.
    EXPECT_TRUE(state().checked().isEmpty());
    untilReported();
    // The report exists with its three lists empty, which differs from having no report: the
    // refused group is not listed as failed.
    expectReport(state().closeReport(), CloseReport{});
    EXPECT_EQ(m_script->diskWindows + m_script->networkWindows, 0);
    EXPECT_EQ(m_signals->totalTerminations(), 0);
}

TEST_F(LumenoClose, ApplicationsAreAskedAndCheckedAfterTheirWaitWithoutAnyObservation)
{
    // Three applications: one that ends, one whose window takes the request and stays, one that refuses.
    const SystemProcess ending = startChild();
    const SystemProcess staying{.pid = 900'201, .name = "reste", .path = "/opt/reste", .ownerUID = 1000};
    const SystemProcess refusing{.pid = 900'202, .name = "refus", .path = "/opt/refus", .ownerUID = 1000};
    // Only this application gets a window. The other two have none, so their requests take the
    // SIGTERM path.
    m_windows->addWindow(staying.pid);
    const RunningApplication a = application(ending.pid, u"org.exemple.Fin.desktop"_s);
    const RunningApplication b = application(staying.pid, u"org.exemple.Reste.desktop"_s);
    const RunningApplication c = application(refusing.pid, u"org.exemple.Refus.desktop"_s);
    QSignalSpy captures(&state(), &ProcessLumenoState::snapshotChanged);
    state().runBulkClose(
        {applicationGroup(a, {ending}), applicationGroup(b, {staying}), applicationGroup(c, {refusing})});
    EXPECT_TRUE(state().closing());
    settle();
    ASSERT_EQ(m_signals->terminations(ending.pid), 1) << "no window: SIGTERM to its main process";
    // The child must really be gone before the clock moves on: the check after the delay reads the
    // kernel, and a process still ending would be reported as alive.
    waitEnded(ending);
    untilReported();
    const CloseReport expected{
        .closed = {{u"Fin"_s, 4096}},
        .failed = {{u"Reste"_s, CloseFailureReason::stillAlive}, {u"Refus"_s, CloseFailureReason::permissionDenied}},
        .alreadyGone = {}};
    expectReport(state().closeReport(), expected);
    EXPECT_EQ(state().forceableNames(), QStringList{u"Reste"_s}) << "a refused request is not forceable";
    EXPECT_EQ(m_script->diskWindows + m_script->networkWindows + m_script->snapshots, 0) << "nothing observed";
    // The attempt is recorded even though this pid was never allowed, which is what yields
    // permissionDenied.
    EXPECT_EQ(m_signals->terminations(refusing.pid), 1);
    EXPECT_EQ(m_signals->terminations(staying.pid), 0) << "its window was asked";

    // The count is taken once the report is set, then the clock moves 0.5 s and 0.1 s: nothing may
    // happen at 0.5 s and exactly one capture at 0.6 s.
    const qsizetype before = captures.count();
    advance(0.5s);
    EXPECT_EQ(captures.count(), before);
    advance(0.1s);
    EXPECT_EQ(captures.count(), before + 1) << "the list is captured again 0.6 s after the report";
    EXPECT_EQ(state().lastAnimation(), (ProcessLumenoAnimation{ProcessLumenoAnimation::Curve::easeInOut, 0.25}));
}

TEST_F(LumenoClose, BackgroundGroupsAreReCheckedOnThePagesSamplersAndOnlyIdleOnesAreSignalled)
{
    const SystemProcess idle = startChild(false, 1.0);  // exactly 1.0 %: passes
    const SystemProcess busy = startChild(false, 1.5);  // refused
    {
        // The script is shared with the samplers, so its snapshot is replaced under its mutex. It
        // lists the idle and busy processes but not the "parti" one, which the re-check must find
        // gone.
        std::scoped_lock lock(m_script->mutex);
        m_script->snapshot = {idle, busy};
    }
    const ProcessGroup idleGroup{.id = u"orphan_calme"_s, .displayName = u"calme"_s, .children = {idle}};
    const ProcessGroup busyGroup{.id = u"orphan_occupe"_s, .displayName = u"occupe"_s, .children = {busy}};
    const ProcessGroup goneGroup{
        .id = u"orphan_parti"_s, .displayName = u"parti"_s, .children = {worker(900'301, "parti", 0)}};
    state().runBulkClose({busyGroup, goneGroup, idleGroup});
    // The signal goes out only after the re-check, so the clock is advanced until it has been
    // sent; only then can the real child's end be awaited.
    advanceUntil([&] { return m_signals->terminations(idle.pid) == 1; });
    waitEnded(idle);
    untilReported();
    const CloseReport expected{.closed = {{u"calme"_s, 4096}},
                               .failed = {{u"occupe"_s, CloseFailureReason::becameActive, SpareReason::working}},
                               .alreadyGone = {u"parti"_s}};
    expectReport(state().closeReport(), expected);
    EXPECT_EQ(m_signals->terminations(busy.pid), 0);
    EXPECT_EQ(m_signals->terminations(idle.pid), 1);
    EXPECT_EQ(m_script->diskWindows, 1) << "one window for the whole batch";
    EXPECT_EQ(m_script->diskThresholds, std::vector<std::uint64_t>{65'536});
    EXPECT_TRUE(m_windows->closeRequests().empty()) << "no application was asked";
    EXPECT_TRUE(state().forceableNames().isEmpty()) << "background processes are never forced";
}

TEST_F(LumenoClose, AResultsSheetCloseSkipsUnknownIdsAndRemembersTheScanEvenWhenNothingCloses)
{
    const RunningApplication regular = application(900'401, u"org.exemple.Ouvert.desktop"_s);
    const ProcessGroup regularGroup = applicationGroup(regular, {worker(900'401, "ouvert", 0)});
    state().closeSelected({regularGroup.id});
    EXPECT_FALSE(state().closing()) << "without a result nothing happens";

    // The candidate is deliberately a regular application, which the re-check has to refuse. Its 7
    // bytes make it possible to tell a candidate's size from memory really freed.
    state().setScanResult(ScanResult{.candidates = {SafeToCloseCandidate{.group = regularGroup, .ramBytes = 7}},
                                     .networkMeasured = false});
    state().closeSelected({u"inconnu"_s});
    EXPECT_FALSE(state().closing());
    EXPECT_TRUE(state().scanResult().has_value()) << "ids matching no candidate change nothing";
    EXPECT_FALSE(m_defaults.contains(ProcessLumenoState::kLastScanKey));

    // One known id is enough to start the batch. The result is consumed at once, so the sheet
    // cannot launch the same close twice.
    state().closeSelected({regularGroup.id, u"inconnu"_s});
    EXPECT_FALSE(state().scanResult().has_value());
    EXPECT_TRUE(state().closing());
    untilReported();
    EXPECT_EQ(state().closeReport()->failed,
              (std::vector<CloseReport::Failed>{
                  {u"Ouvert"_s, CloseFailureReason::becameActive, SpareReason::openApplication}}))
        << "a regular application is never closed from the sheet";
    // The freed amount is 0 because nothing closed, although the candidate carried 7 bytes.
    EXPECT_EQ(m_defaults.stringValue(ProcessLumenoState::kLastScanKey),
              ProcessLumenoClosing::lastScanValue(m_clock.wallNow(), 0).toStdString());
}

TEST_F(LumenoClose, AForcedSurvivorEndsAndReplacesItsLineAndCancellingKeepsTheOffer)
{
    const SystemProcess stubborn = startChild(true);
    const RunningApplication app = application(stubborn.pid, u"org.exemple.Tetu.desktop"_s);
    // An invented pid with a window: it takes the close request and then stays, and no kill can
    // make it end. It is the survivor that remains after the force.
    const SystemProcess stand{.pid = 900'501, .name = "fige", .path = "/opt/fige", .ownerUID = 1000};
    m_windows->addWindow(stand.pid);
    const RunningApplication frozen = application(stand.pid, u"org.exemple.Fige.desktop"_s);
    state().runBulkClose({applicationGroup(app, {stubborn}), applicationGroup(frozen, {stand})});
    untilReported();
    EXPECT_EQ(m_signals->terminations(stubborn.pid), 1);
    ASSERT_EQ(state().forceableNames(), (QStringList{u"Tetu"_s, u"Fige"_s}));

    state().setConfirmForce(true);
    state().setConfirmForce(false);
    EXPECT_EQ(state().forceableNames().size(), 2) << "cancelling keeps the offer";

    // The offer is emptied immediately, before the kills are checked, so a second force finds no
    // one to act on.
    state().forceClose();
    EXPECT_TRUE(state().forceableNames().isEmpty());
    settle();
    ASSERT_EQ(m_signals->kills(stubborn.pid), 1);
    // SIGKILL cannot be ignored, so this child ends in real time. The wait comes before the clock
    // advances so that the check finds it gone.
    waitEnded(stubborn);
    advance(0.6s);
    advance(0.6s);
    // "Tetu" moves from the failed list to the closed one, while "Fige" keeps its line although it
    // was sent one kill as well.
    const CloseReport expected{
        .closed = {{u"Tetu"_s, 4096}}, .failed = {{u"Fige"_s, CloseFailureReason::stillAlive}}, .alreadyGone = {}};
    expectReport(state().closeReport(), expected);
    EXPECT_EQ(m_signals->kills(stand.pid), 1);
}

TEST_F(LumenoClose, ForcingWithoutAReportOnlyEmptiesTheOffer)
{
    const SystemProcess stand{.pid = 900'601, .name = "fige", .path = "/opt/fige", .ownerUID = 1000};
    m_windows->addWindow(stand.pid);
    state().runBulkClose({applicationGroup(application(stand.pid, u"org.exemple.Fige.desktop"_s), {stand})});
    untilReported();
    ASSERT_EQ(state().forceableNames().size(), 1);
    // The report goes with its sheet, and the offer with it.
    state().dismissReport();
    EXPECT_TRUE(state().forceableNames().isEmpty());
    state().forceClose();
    // Two seconds exceed the 1.2 s the forced close above is given, so a kill or a new report that
    // was merely late would show here.
    advance(2s);
    EXPECT_EQ(m_signals->kills(stand.pid), 0);
    EXPECT_FALSE(state().closeReport().has_value());
}
