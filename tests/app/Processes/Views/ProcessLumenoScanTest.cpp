// The first-generation process page's safe-to-close scan: the run over scripted samplers and a clock moved by
// hand, the last-scan label against bad stored values, the cards' buttons and the scan scene's timeline.

#include "ProcessLumenoFixture.h"

#include "Processes/Views/ProcessLumenoScan.h"

#include <QThread>

using namespace ProcessLumenoScan;
using State = ProcessLumenoScan::Scene::PhaseState;

TEST(ProcessLumenoScanTexts, TheLastScanLabelReadsOnlyADateAndAnUnsignedCount)
{
    // Four minutes after the stored 1718035200.5, whence "il y a 4 min" in the accepted cases.
    const Date now = Date::fromUnix(1'718'035'200.5 + 240);
    const QString never = QString::fromUtf8(kNeverScanned);
    // The stored text is a date in Unix seconds and a byte count split by "|". Empty pieces are
    // dropped: "|5" leaves one piece and is refused, while the doubled bar still leaves two and is
    // read. The count takes digits alone, so a sign or a trailing space refuses the whole text,
    // and "nan" is no date. The last date lies 59.5 s after now and its age is held at 0 s.
    const std::vector<std::pair<QString, QString>> cases{
        {u""_s, never},
        {u"|5"_s, never},
        {u"5|"_s, never},
        {u"1718035200.5||1048576"_s, u"dernier scan : il y a 4 min · 1 Mo libérés"_s},
        {u"1718035200.5|1048576"_s, u"dernier scan : il y a 4 min · 1 Mo libérés"_s},
        {u"1718035200.5|-3"_s, never},
        {u"1718035200.5|+3"_s, never},
        {u"1718035200.5|3|4"_s, never},
        {u"hier|3"_s, never},
        {u"nan|3"_s, never},
        {u"1718035200.5|18446744073709551616"_s, never},  // wider than 64 bits
        {u"1718035200.5|3 "_s, never},
        {u"1718035500|0"_s, u"dernier scan : il y a 0 s · 0 octet libérés"_s},  // after now
    };
    for (const auto& [raw, label] : cases) EXPECT_EQ(lastScanLabel(raw, now), label) << raw.toStdString();
    // 2^64 - 1 is the largest count that fits, one less than the value refused above. Only the two
    // ends of the label are checked, which leaves the wording of so large a size free.
    const QString largest = lastScanLabel(u"1718035200.5|18446744073709551615"_s, now);
    EXPECT_TRUE(largest.startsWith(u"dernier scan : il y a 4 min · "_s) && largest.endsWith(u" libérés"_s))
        << largest.toStdString();
}

TEST(ProcessLumenoScanTexts, TheButtonsShortenBelow640AndRestWhileAnythingRuns)
{
    // The limit is strict: 639.5 gets the short label and 640 the long one. A running scan takes
    // precedence over the width, as both widths give the same label then.
    EXPECT_EQ(compactButtonLabel(false, 639.5), u"Scanner"_s);
    EXPECT_EQ(compactButtonLabel(false, 640), u"Scanner mon ordinateur"_s);
    EXPECT_EQ(compactButtonLabel(true, 639.5), u"Analyse…"_s);
    EXPECT_EQ(compactButtonLabel(true, 2000), u"Analyse…"_s);
    EXPECT_EQ(fullButtonLabel(false), u"Scanner mon ordinateur"_s);
    EXPECT_EQ(fullButtonLabel(true), u"Analyse…"_s);
    EXPECT_EQ(cardTitle(), u"Alléger mon ordinateur"_s);
    // The first argument is the scan under way, the second the close; either one disables the
    // button. buttonOpacity takes them in the same order.
    EXPECT_TRUE(buttonEnabled(false, false));
    EXPECT_FALSE(buttonEnabled(false, true)) << "a close under way";
    EXPECT_FALSE(buttonEnabled(true, false));
    EXPECT_DOUBLE_EQ(buttonOpacity(false, true), 0.6);
    EXPECT_DOUBLE_EQ(buttonOpacity(false, false), 1);
}

TEST(ProcessLumenoScanScene, PhasesRingCounterAndPulseFollowTheElapsedTime)
{
    using namespace ProcessLumenoScan::Scene;
    struct Case {
        double elapsed;
        bool closing;
        std::array<State, 3> states;
    };
    // At 1.85 s the two variants differ: the second phase of a close is over at 1.8 s, so the
    // third is active, while the scan's second phase is still running. By 2.6 s everything is done
    // in both.
    const std::vector<Case> cases{
        {0, false, {State::active, State::pending, State::pending}},
        {0.9, false, {State::done, State::active, State::pending}},
        {1.85, false, {State::done, State::active, State::pending}},
        {1.85, true, {State::done, State::done, State::active}},
        {2.6, false, {State::done, State::done, State::done}},
        {2.6, true, {State::done, State::done, State::done}},
    };
    for (const Case& c : cases) EXPECT_EQ(states(c.elapsed, c.closing), c.states) << c.elapsed << c.closing;

    // The counter climbs evenly for 1.2 s and then stays at its total: halfway, 401 × 0.6 / 1.2 =
    // 200.5 shows as 200, and 5 s gives 401. A total of zero must stay zero at every moment tried.
    EXPECT_EQ(counter(0.6, 401), 200);
    EXPECT_EQ(counter(5, 401), 401);
    for (const double t : {0.0, 0.6, 1.2, 3.0}) EXPECT_EQ(counter(t, 0), 0);
    EXPECT_DOUBLE_EQ(ringProgress(0), 0);
    // The ring fills evenly over 2.8 s: 0.9 / 2.8 ≈ 0.321, within the tolerance of 0.32. Past 2.8
    // s it is held at 1, so a long scan never overfills it.
    EXPECT_NEAR(ringProgress(0.9), 0.32, 0.005);
    EXPECT_DOUBLE_EQ(ringProgress(2.8), 1);
    EXPECT_DOUBLE_EQ(ringProgress(10), 1);
    // Samples three seconds in steps of a hundredth: the pulse has to stay between 0.45 and 1, and
    // it starts from its lowest value.
    for (double t = 0; t < 3; t += 0.01) {
        EXPECT_GE(pulse(t), 0.45);
        EXPECT_LE(pulse(t), 1.0);
    }
    EXPECT_DOUBLE_EQ(pulse(0), 0.45);

    EXPECT_EQ(title(false), u"Alléger mon ordinateur"_s);
    EXPECT_EQ(title(true), u"Avant de fermer"_s);
    EXPECT_EQ(QString::fromUtf8(phases(false)[1].label), u"je mesure le réseau — 2 s"_s);
    // at is the moment a phase is finished, not when it starts: at 1.85 s the table above has this
    // one done.
    EXPECT_DOUBLE_EQ(phases(true)[1].at, 1.8);
    EXPECT_EQ(footnote(true), u"Toute cible qui ne re-valide plus n'est pas touchée."_s);
    EXPECT_EQ(footnote(false), u"Rien ne sera fermé sans re-vérification au dernier moment."_s);
}

namespace {
class LumenoScan : public ProcessLumeno {
protected:
    // Runs one scan to its end and checks the timing on the way. The first settle lets the work
    // queued by runScan start, so the disk window is open before the clock moves; 0.9 s then
    // leaves it open and the last 0.1 s closes it. Callers make the page appear and settle
    // beforehand.
    void runToResult()
    {
        state().runScan();
        // Checked before any queued work is handled: runScan has to raise the flag within the call
        // itself.
        EXPECT_TRUE(state().scanning());
        settle();
        EXPECT_FALSE(state().scanResult().has_value()) << "the disk window lasts one second";
        advance(0.9s);
        EXPECT_TRUE(state().scanning());
        advance(0.1s);
        EXPECT_FALSE(state().scanning());
    }
};
}  // namespace

TEST_F(LumenoScan, AnEmptyCaptureStillAsksTheNetworkAndOpensAnEmptyResult)
{
    state().appear();
    settle();
    runToResult();
    // An empty capture gives a result with no candidate, not a missing result; the page tells the
    // two apart by has_value.
    ASSERT_TRUE(state().scanResult().has_value());
    EXPECT_TRUE(state().scanResult()->candidates.empty());
    EXPECT_FALSE(state().scanResult()->networkMeasured);
    // Both windows are opened once even though there is no process to measure. The network is
    // asked and answers that it cannot measure, which the result records as networkMeasured false.
    EXPECT_EQ(m_script->networkWindows, 1);
    EXPECT_EQ(m_script->diskWindows, 1);
    EXPECT_EQ(m_script->diskThresholds, std::vector<std::uint64_t>{65'536});
    EXPECT_TRUE(m_script->networkThresholds.empty()) << "not measured: nothing to finish";
}

TEST_F(LumenoScan, TheRunJudgesTheCallsInputsWithTheMeasuredWindows)
{
    // An idle background program and a dormant-looking one, a system daemon never scanned, a busy one on the disk.
    SystemProcess daemon = worker(803, "démon", 0);
    // Owner 0 is what puts this process among the system ones; the assertion on the snapshot below
    // makes sure of it before the scan is judged.
    daemon.ownerUID = 0;
    read({worker(801, "oubli", 0), worker(802, "disque", 0), daemon});
    m_model.startPolling();
    settle();
    state().appear();
    settle();
    ASSERT_EQ(state().snapshot().system.size(), 1u);
    {
        // The samplers read the script from pool threads, so the test changes it only under the
        // mutex.
        std::scoped_lock lock(m_script->mutex);
        m_script->networkMeasurable = true;
        m_script->diskActive = {802};
    }
    // A change during the run is not seen: the inputs were taken at the call.
    state().runScan();
    // Empties the capture while the run is in progress. A scan that read its inputs at the end
    // would propose nothing, and the check on orphan_oubli would fail.
    read({});
    poll();
    advance(1s);
    ASSERT_TRUE(state().scanResult().has_value());
    EXPECT_TRUE(state().scanResult()->networkMeasured);
    EXPECT_EQ(m_script->networkThresholds, std::vector<std::uint64_t>{4096});
    QStringList proposed;
    for (const SafeToCloseCandidate& candidate : state().scanResult()->candidates) proposed << candidate.group.id;
    EXPECT_EQ(proposed, QStringList{u"orphan_oubli"_s}) << "the daemon is never scanned, the disk user is busy";

    // Without disk activity the same capture proposes both programs.
    {
        std::scoped_lock lock(m_script->mutex);
        // Only the disk script changes between the two runs, so the second proposal shows that
        // disk activity alone had kept 802 out.
        m_script->diskActive.clear();
    }
    state().runScan();
    settle();
    advance(1s);
    ASSERT_TRUE(state().scanResult().has_value());
    QStringList second;
    for (const SafeToCloseCandidate& candidate : state().scanResult()->candidates) second << candidate.group.id;
    // Sorted because the test is about which programs are proposed, not their order.
    second.sort();
    EXPECT_EQ(second, (QStringList{u"orphan_disque"_s, u"orphan_oubli"_s}));
}

TEST_F(LumenoScan, ARunOutlivingTheStatePublishesNothing)
{
    state().appear();
    settle();
    state().runScan();
    settle();
    // Destroys the state while its disk window is open. Two seconds go past the window's
    // one-second end, and that end must neither run nor touch the destroyed state.
    m_state.reset();
    advance(2s);
    EXPECT_EQ(m_script->diskThresholds.size(), 0u) << "the disk window's end belonged to the state";
}

TEST_F(LumenoScan, TheDiskWindowCoversApplicationsThenBackgroundThenDormantProcesses)
{
    // A small idle program turns dormant after three readings; the system daemon is never measured.
    SystemProcess sleeper = worker(701, "dormeur", 0);
    sleeper.ramBytes = 2'000'000;
    SystemProcess daemon = worker(601, "démon", 0);
    daemon.ownerUID = 0;
    // The dormant program is read first but expected last in the disk window, so the order comes
    // from the page's groups and not from the capture. 901 counts as an application because the
    // second list names it.
    read({sleeper, worker(801, "calcul", 5), worker(802, "calcul", 4), worker(901, "atelier", 2), daemon},
         {application(901, u"org.exemple.Atelier.desktop"_s)});
    m_model.startPolling();
    settle();
    // With the reading made when polling starts, these two polls make the three that dormancy
    // needs; the assertion after them stops the test early if that rule changes.
    poll();
    poll();
    ASSERT_TRUE(m_model.dormantPIDs().contains(701));
    state().appear();
    settle();
    ASSERT_EQ(state().snapshot().dormant.size(), 1u);
    state().runScan();
    settle();
    EXPECT_EQ(m_script->diskPids, (std::vector<std::int32_t>{901, 801, 802, 701}));
    advance(1s);
    ASSERT_TRUE(state().scanResult().has_value());
}

TEST_F(LumenoScan, ASlowNetworkWindowHoldsTheResultAndEndsUnmeasured)
{
    state().appear();
    settle();
    {
        std::scoped_lock lock(m_script->mutex);
        // Holds the network window inside the sampler until the test releases it, so the disk
        // window is sure to end first.
        m_script->networkHeld = true;
    }
    state().runScan();
    // The pool holds the network window, so the disk window is waited for alone, moving the clock by steps.
    const auto diskEnded = [this] {
        std::scoped_lock lock(m_script->mutex);
        return !m_script->diskThresholds.empty();
    };
    // Each round delivers the queued events, moves the clock by 0.1 s and sleeps 5 ms of real time
    // so that the pool threads can advance. Small steps matter because the disk window may open
    // only after some rounds, and a single jump made before that would not count for it. The limit
    // of 400 rounds, about 2 s of sleep, turns a scan that is stuck into a failure instead of a
    // hang.
    for (int round = 0; round < 400 && !diskEnded(); ++round) {
        QCoreApplication::sendPostedEvents();
        m_clock.advance(0.1s);
        QThread::msleep(5);
    }
    ASSERT_TRUE(diskEnded());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(state().scanning()) << "the decision waits for the network window";
    EXPECT_FALSE(state().scanResult().has_value());
    {
        std::scoped_lock lock(m_script->mutex);
        // The flag is cleared under the mutex before the notification, so a waiting sampler that
        // wakes up sees it already cleared.
        m_script->networkHeld = false;
    }
    m_script->networkReleased.notify_all();
    settle();
    EXPECT_FALSE(state().scanning());
    ASSERT_TRUE(state().scanResult().has_value());
    // networkMeasurable is not set in this test, so the window ends without a measure; the scan
    // still has to finish and give a result.
    EXPECT_FALSE(state().scanResult()->networkMeasured);
}

// The first generation's scan reads what surrounds each program as the second's does: a window, the clipboard,
// a media player or a child of its own keep a quiet orphan out.
TEST_F(LumenoScan, AProgramSomeoneStillUsesIsNeverProposed)
{
    // The fourth argument makes 813 the parent of 814, which gives "lanceur" its running child.
    // "oubli" has none of these ties and is the control: it proves that the scan does propose
    // quiet orphans here.
    read({worker(811, "fenetre", 0), worker(812, "pressepapier", 0), worker(813, "lanceur", 0),
          worker(814, "tache", 0, 813), worker(815, "oubli", 0), worker(816, "lecteur", 0)});
    // The window, the clipboard and the player are declared before the first reading, so the scan
    // finds them in place.
    m_session.addWindow(811);
    m_session.addSelectionOwner(812);
    m_session.addPlayer(816);
    m_model.startPolling();
    settle();
    state().appear();
    settle();
    runToResult();
    ASSERT_TRUE(state().scanResult().has_value());
    QStringList proposed;
    for (const SafeToCloseCandidate& candidate : state().scanResult()->candidates) proposed << candidate.group.id;
    EXPECT_EQ(proposed, QStringList{u"orphan_oubli"_s});
}
