// The delayed quit against real children of this test: the 5-second window on a clock moved by hand, the
// re-identification in a fresh reading, SIGTERM through pinned processes and the outcome sentence 1.5 s later.
// Signals reach only this test's own children; refusals come from the fake signal layer.

#include "Processes/ProcessGrouper.h"
#include "Processes/ProcessViewModel.h"

#include "FakeDesktopWindows.h"
#include "FakeProcessSignals.h"
#include "ManualClock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {
// The name is empty when the process is gone, because getline then reads nothing; a caller that
// polls simply sees a name that does not match yet.
std::string commOf(std::int32_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// Waits (bounded) until something true of the real machine holds: a child ran exec, a child died.
template <class Condition> bool eventually(Condition condition)
{
    // Real time, not m_clock: the manual clock stands still while a child starts or dies.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

// Each test spawns children, freezes them into a group, confirms the quit and moves the clock by
// hand. The model gets real scanner readings, which a test may edit, while signals and windows go
// through fakes that count what was asked.
class Quitting : public testing::Test {
protected:
    // Declared before the model, which reads through them until it is gone.
    ManualClock m_clock;
    std::shared_ptr<FakeProcessSignals> m_signals;
    std::shared_ptr<FakeDesktopWindows> m_windows = std::make_shared<FakeDesktopWindows>();
    std::shared_ptr<ProcessScanner> m_scanner;
    std::mutex m_mutex;
    std::function<void(std::vector<SystemProcess>&)> m_edit;
    ProcessViewModel m_model;

    // The read callback captures this and uses m_scanner, m_mutex and m_edit, so these have to
    // stay declared above m_model.
    Quitting()
        : m_signals(std::make_shared<FakeProcessSignals>()),
          m_scanner(std::make_shared<ProcessScanner>(SystemRoots{}, m_clock)),
          m_model(ProcessViewSources{.read = [this] { return freshReading(); },
                                     .purge = {},
                                     .readGrants = {},
                                     .processSignals = m_signals,
                                     .windows = m_windows},
                  m_clock, SystemProcessRule::thisSystem())
    {}
    ~Quitting() override
    {
        // The model stops before the children are killed. m_children is declared last and is
        // therefore destroyed before the model, so this order has to be made explicit here.
        m_model.shutdown();
        for (auto& child : m_children) {
            child->kill();  // this test's own children, some of which ignore SIGTERM
            child->waitForFinished(5000);
        }
    }

    // Starts a child running `program` (through sh -c) and waits until it has become `name`.
    std::int32_t spawn(const QString& script, const std::string& name, bool allowSignals = true)
    {
        // An exec keeps the pid, so the one QProcess reports stays valid when the shell turns into
        // the program. Waiting for the final name matters: a group captured too early would hold
        // "sh", and the later reading would show "sleep" under the same pid, which counts as
        // another program.
        auto child = std::make_unique<QProcess>();
        child->start(u"/bin/sh"_s, {u"-c"_s, script});
        EXPECT_TRUE(child->waitForStarted(5000));
        const auto pid = static_cast<std::int32_t>(child->processId());
        EXPECT_TRUE(eventually([&] { return commOf(pid) == name; })) << name;
        if (allowSignals) m_signals->allow(pid);
        // The order of spawning gives the index for child(): the first one spawned is child(0).
        m_children.push_back(std::move(child));
        return pid;
    }
    QProcess& child(std::size_t index) { return *m_children.at(index); }

    std::vector<SystemProcess> snapshot() { return m_scanner->snapshot(); }
    // Copies the processes as they are now, so the group keeps their start time, name and path
    // even if they end or change before the quit is confirmed. It has no running application,
    // unlike the groups built by ProcessGrouper below.
    ProcessGroup groupOf(const QString& name, const std::vector<std::int32_t>& pids)
    {
        ProcessGroup group{.id = u"orphan_"_s + name, .displayName = name};
        const std::vector<SystemProcess> now = snapshot();
        for (const std::int32_t pid : pids)
            for (const SystemProcess& p : now)
                if (p.pid == pid) group.children.push_back(p);
        // A pid missing from the snapshot would otherwise shrink the group silently and make a
        // later assertion misleading.
        EXPECT_EQ(group.children.size(), pids.size());
        return group;
    }
    // The edit stays in force for every later reading until another one replaces it. The lock
    // pairs with the one in freshReading().
    void editFreshReading(std::function<void(std::vector<SystemProcess>&)> edit)
    {
        std::scoped_lock lock(m_mutex);
        m_edit = std::move(edit);
    }

    void confirm(const ProcessGroup& group)
    {
        m_model.requestQuit(group);
        m_model.confirmQuit();
    }
    // Alternates between finishing queued work and delivering posted events, since a delivered
    // result may queue more work. Four rounds let such a chain run to its end before a test looks
    // at the model.
    void settle()
    {
        for (int round = 0; round < 4; ++round) {
            m_model.drainWorkQueues();
            QCoreApplication::sendPostedEvents();
        }
    }
    // The model sees one tick at the new time, however large the step, and its consequences are
    // settled before this returns. Steps therefore add up: 2 s, then 3 s, then 2 s puts the model
    // at 7 s.
    void advance(std::chrono::duration<double> by)
    {
        m_clock.advance(by);
        m_model.tick();
        settle();
    }
    std::optional<QString> outcome() const { return m_model.quitOutcome(); }

private:
    // Only the model reads through here; groupOf() asks the scanner directly. An edit can thus
    // make the two disagree about a process that has not really changed.
    ProcessReading freshReading()
    {
        std::vector<SystemProcess> processes = m_scanner->snapshot();
        std::scoped_lock lock(m_mutex);
        if (m_edit) m_edit(processes);
        return ProcessReading{std::move(processes), {}};
    }

    std::vector<std::unique_ptr<QProcess>> m_children;
};

// Without exec, the pid could belong to a shell with sleep as its child, and a signal to that pid
// would not reach the sleep.
const QString kSleepForever = u"exec sleep 120"_s;
}  // namespace

TEST_F(Quitting, ConfirmingWithoutAGroupChangesNothing)
{
    m_model.confirmQuit();
    EXPECT_FALSE(m_model.pendingQuit());
    EXPECT_FALSE(outcome());
    // Cancelling must also forget the group, or the confirmation that follows would start a quit
    // for X.
    m_model.requestQuit(ProcessGroup{.displayName = u"X"_s});
    m_model.cancelQuit();
    EXPECT_FALSE(m_model.showQuitConfirmation());
    EXPECT_FALSE(m_model.groupToQuit());
    m_model.confirmQuit();
    EXPECT_FALSE(m_model.pendingQuit());
}

TEST_F(Quitting, CancelledAtTwoSecondsSendsNothing)
{
    const std::int32_t pid = spawn(kSleepForever, "sleep");
    confirm(groupOf(u"Dormeur"_s, {pid}));
    ASSERT_TRUE(m_model.pendingQuit());
    EXPECT_FALSE(m_model.showQuitConfirmation());
    advance(2s);
    // Two seconds in, the window is still open; the further ten take the clock to 12 s, well past
    // the point where the signal would have gone out.
    m_model.cancelPendingQuit();
    advance(10s);
    EXPECT_EQ(m_signals->totalTerminations(), 0);
    EXPECT_FALSE(m_model.pendingQuit());
    EXPECT_FALSE(outcome());
    EXPECT_EQ(child(0).state(), QProcess::Running);
}

TEST_F(Quitting, ANewerConfirmationReplacesOneStillInItsWindow)
{
    const std::int32_t a = spawn(kSleepForever, "sleep");
    const std::int32_t b = spawn(kSleepForever, "sleep");
    // A is confirmed at 0 s and B at 2 s, so the checks fall at 5 s, where A would have been
    // signalled, and at 7 s, where B is.
    confirm(groupOf(u"A"_s, {a}));
    advance(2s);
    confirm(groupOf(u"B"_s, {b}));
    advance(3s);  // A's window would end here
    EXPECT_EQ(m_signals->totalTerminations(), 0);
    advance(2s);  // five seconds after B's confirmation
    EXPECT_EQ(m_signals->terminations(b), 1);
    ASSERT_TRUE(child(1).waitForFinished(5000));
    advance(1.5s);
    EXPECT_EQ(outcome(), u"B est fermé."_s);
    EXPECT_EQ(m_signals->terminations(a), 0);
    EXPECT_EQ(child(0).state(), QProcess::Running);
}

TEST_F(Quitting, AGroupWhoseProcessesEndedHadAlreadyGone)
{
    const std::int32_t pid = spawn(kSleepForever, "sleep");
    // The group is captured while the child lives and confirmed after its death. waitForFinished
    // also reaps the child; a zombie would still be listed under its pid.
    const ProcessGroup group = groupOf(u"Dormeur"_s, {pid});
    child(0).terminate();  // our own child ends by itself during the window
    ASSERT_TRUE(child(0).waitForFinished(5000));
    confirm(group);
    advance(5s);
    EXPECT_EQ(outcome(), u"Dormeur avait déjà disparu."_s);
    EXPECT_EQ(m_signals->totalTerminations(), 0);
}

TEST_F(Quitting, APidNowNamingAnotherProgramStopsTheWholeGroup)
{
    // Each edit changes a single part of the identity, to show that any one of the three is enough
    // to stop the quit.
    const std::pair<const char*, std::function<void(SystemProcess&)>> edits[] = {
        {"another start time", [](SystemProcess& p) { p.startTime = Date(p.startTime.secondsSinceReference() + 7); }},
        {"another name", [](SystemProcess& p) { p.name = "intruder"; }},
        {"another executable", [](SystemProcess& p) { p.path = "/opt/other/bin/sleep"; }},
    };
    const std::int32_t first = spawn(kSleepForever, "sleep");
    const std::int32_t second = spawn(kSleepForever, "sleep");
    // Only the second process is altered, yet the first, still a perfect match, must get nothing
    // either. As no signal is sent, the same two children serve all three rounds.
    const ProcessGroup group = groupOf(u"Paire"_s, {first, second});
    for (const auto& [what, edit] : edits) {
        editFreshReading([&, edit = edit](std::vector<SystemProcess>& processes) {
            for (SystemProcess& p : processes)
                if (p.pid == second) edit(p);
        });
        confirm(group);
        advance(5s);
        EXPECT_EQ(outcome(), u"Paire n’est plus le même programme : rien n’a été envoyé."_s) << what;
        EXPECT_EQ(m_signals->totalTerminations(), 0) << what;
    }
    EXPECT_EQ(child(0).state(), QProcess::Running);
}

TEST_F(Quitting, AProcessIgnoringSigtermIsReportedStillRunningAndNotSignalledAgain)
{
    // An ignored signal stays ignored across exec, so sleep inherits the shell's trap. Waiting for
    // the name "sleep" also proves that the trap was set before any signal is sent.
    const std::int32_t pid = spawn(u"trap '' TERM; exec sleep 120"_s, "sleep");
    confirm(groupOf(u"Têtu"_s, {pid}));
    advance(5s);
    EXPECT_EQ(m_signals->terminations(pid), 1);
    advance(1.5s);
    EXPECT_EQ(outcome(), u"Têtu n’a pas répondu : il tourne encore."_s);
    // A long further wait shows that the model neither repeats the request nor moves on to a
    // stronger one.
    advance(30s);
    EXPECT_EQ(m_signals->terminations(pid), 1);
    EXPECT_EQ(child(0).state(), QProcess::Running);
}

TEST_F(Quitting, ARefusalStillLetsTheOtherTargetsBeAsked)
{
    const std::int32_t refusing = spawn(kSleepForever, "sleep");
    const std::int32_t second = spawn(kSleepForever, "sleep");
    const std::int32_t third = spawn(kSleepForever, "sleep");
    m_signals->refuse(refusing);
    confirm(groupOf(u"Protégé"_s, {refusing, second, third}));
    advance(5s);
    // The fake counts a refused request too, so 1 here means that it was asked once, not that it
    // was ended.
    EXPECT_EQ(m_signals->terminations(refusing), 1);
    EXPECT_EQ(m_signals->terminations(second), 1);
    EXPECT_EQ(m_signals->terminations(third), 1);
    ASSERT_TRUE(child(1).waitForFinished(5000));
    ASSERT_TRUE(child(2).waitForFinished(5000));
    advance(1.5s);
    // One refusal decides the sentence for the whole group, even though the two other targets have
    // closed.
    EXPECT_EQ(outcome(), u"Protégé a refusé la fermeture."_s);
    EXPECT_EQ(child(0).state(), QProcess::Running);
}

TEST_F(Quitting, AnApplicationGetsOneRequestAndItsOtherProcessesNothing)
{
    // The application's main process is a shell waiting for its own sleeping child.
    const std::int32_t main = spawn(u"sleep 120 & wait"_s, "sh");
    std::int32_t helper = 0;
    // The helper is first a fork of the shell and still bears its name, so both the parent and the
    // name "sleep" are awaited before the members are collected.
    ASSERT_TRUE(eventually([&] {
        for (const SystemProcess& p : snapshot())
            if (p.parentPID == main && p.name == "sleep") helper = p.pid;
        return helper != 0;
    }));
    std::vector<SystemProcess> members;
    for (const SystemProcess& p : snapshot())
        if (p.pid == main || p.pid == helper) members.push_back(p);
    const RunningApplication app{.processIdentifier = main,
                                 .bundleIdentifier = u"org.example.Appli.desktop"_s,
                                 .localizedName = u"Appli"_s,
                                 .isRegular = true};
    const std::vector<ProcessGroup> groups = ProcessGrouper::group(members, {app});
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].children.size(), 2u);

    confirm(groups[0]);
    advance(5s);
    EXPECT_EQ(m_signals->terminations(main), 1);
    EXPECT_EQ(m_signals->terminations(helper), 0);
    ASSERT_TRUE(child(0).waitForFinished(5000));
    advance(1.5s);
    // The application counts as closed once its main process is gone, although the helper is still
    // running.
    EXPECT_EQ(outcome(), u"Appli est fermé."_s);

    // The helper outlived its shell: end it through the same pinned road.
    const auto leftover = std::find_if(members.begin(), members.end(), [&](const auto& p) { return p.pid == helper; });
    // The helper is a grandchild without a QProcess of its own, so the fixture's destructor would
    // not end it. The real signal layer pins it by pid, start time, name and path before the
    // request is sent.
    PidFdSignals kernel;
    Result<std::unique_ptr<PinnedProcess>> pinned =
        kernel.pin({helper, static_cast<std::int64_t>(leftover->startTime.toUnix()), leftover->name, leftover->path});
    ASSERT_TRUE(pinned);
    EXPECT_TRUE((*pinned)->terminate());
}

TEST_F(Quitting, AnApplicationWithAWindowIsAskedThroughItAndGetsNoSignal)
{
    const std::int32_t main = spawn(kSleepForever, "sleep");
    std::vector<SystemProcess> members;
    for (const SystemProcess& p : snapshot())
        if (p.pid == main) members.push_back(p);
    const RunningApplication app{.processIdentifier = main,
                                 .bundleIdentifier = u"org.example.Editeur.desktop"_s,
                                 .localizedName = u"Éditeur"_s,
                                 .isRegular = true};
    // This window makes the difference: the application is asked to close through it instead of by
    // SIGTERM.
    m_windows->addWindow(main);
    confirm(ProcessGrouper::group(members, {app}).at(0));
    advance(5s);
    ASSERT_EQ(m_windows->closeRequests().size(), 1u);
    EXPECT_EQ(m_windows->closeRequests()[0], std::unordered_set<std::int32_t>{main});
    EXPECT_EQ(m_signals->totalTerminations(), 0) << "its windows ask about unsaved work; no signal";
    advance(1.5s);
    EXPECT_EQ(outcome(), u"Éditeur n’a pas répondu : il tourne encore."_s) << "this window list closes nothing";
}

TEST_F(Quitting, AQuitPastItsWindowFinishesAfterANewerConfirmation)
{
    const std::int32_t a = spawn(kSleepForever, "sleep");
    const std::int32_t b = spawn(kSleepForever, "sleep");
    confirm(groupOf(u"A"_s, {a}));
    // A has already been signalled at 5.5 s, so B's confirmation must not replace it as it would
    // inside the window. A's outcome is due by 7 s; B's window runs from 5.5 s to 10.5 s and its
    // outcome follows at 12 s.
    advance(5.5s);
    ASSERT_EQ(m_signals->terminations(a), 1);
    confirm(groupOf(u"B"_s, {b}));
    EXPECT_TRUE(m_model.pendingQuit());
    ASSERT_TRUE(child(0).waitForFinished(5000));
    advance(1.5s);
    EXPECT_EQ(outcome(), u"A est fermé."_s);
    EXPECT_EQ(m_signals->terminations(b), 0);
    advance(3.5s);  // five seconds after B's confirmation
    EXPECT_EQ(m_signals->terminations(b), 1);
    ASSERT_TRUE(child(1).waitForFinished(5000));
    advance(1.5s);
    EXPECT_EQ(outcome(), u"B est fermé."_s);
}
