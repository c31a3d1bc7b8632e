// The lighten flow of both generations over a real session of the test's own, with this machine's readers: an X
// server managed by openbox (the application's display), a second X server (another display), a private session
// bus and a private sound server. Beside a quiet program nothing holds, it plants what a person leaves running: a
// clipboard tool that forked away from the process that connected, windows with and without _NET_WM_PID, a paused
// player known only by its name on the bus, a paused player with an audio stream, a script whose child burns a
// processor, a program talking over a loopback connection and a program with a window on the other display. Each
// runs detached, under a name of its own, as a person's programs do once their terminal is gone. None is offered,
// and none is closed when the close pass is asked for them all; the quiet one is offered, ticked, and closed with
// the memory that was its own. Then the same scans with the display refusing the connection tick nothing.

#include "Defaults/Defaults.h"
#include "Desktop/DesktopWindows.h"
#include "Media/MprisClient.h"
#include "Media/PlaybackStreams.h"
#include "ManagedX11Display.h"
#include "PrivateBus.h"
#include "PrivateSoundServer.h"
#include "ProcessFacts.h"
#include "Proc/ProcessTable.h"
#include "Processes/ProcessGrouper.h"
#include "RunningProcesses/ProcessScanner.h"
#include "Processes/ProcessViewModel.h"
#include "Processes/Views/CloseBatch.h"
#include "Processes/Views/LightenSources.h"
#include "Processes/Views/ProcessLumenoState.h"
#include "Processes/Views/V5LightenScan.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

using process_facts::commOf;

// The one running process named `name`; 0 while there is none or more than one.
std::int32_t onlyProcessNamed(const std::string& name)
{
    std::int32_t found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string file = entry.path().filename().string();
        if (file.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::int32_t pid = std::stoi(file);
        if (commOf(pid) != name) continue;
        std::ifstream status("/proc/" + file + "/stat");
        std::string stat;
        std::getline(status, stat);
        if (stat.find(") Z ") != std::string::npos) continue;  // ended, not yet reaped
        if (found != 0) return 0;
        found = pid;
    }
    return found;
}

// The bytes a process has of its own, summed over every mapping of /proc/<pid>/smaps: an oracle apart from the
// rollup the product reads.
std::uint64_t privateBytesOf(std::int32_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::uint64_t kib = 0;
    for (std::string line; std::getline(in, line);) {
        for (const char* key : {"Private_Clean:", "Private_Dirty:", "SwapPss:"})
            if (line.rfind(key, 0) == 0) kib += std::stoull(line.substr(std::strlen(key)));
    }
    return kib * 1024;
}

// A program of the test, run detached in a session of its own and re-parented to the system's first process once
// its starter returns, as a person's program is once the terminal that started it is gone. Ended with the test
// through a pidfd, so a reused pid is never hit.
class Detached {
public:
    // `environment`: "NAME=value" additions.
    Detached(const QString& program, const QStringList& arguments, const QStringList& environment = {})
    {
        QProcess starter;
        starter.start(u"/bin/sh"_s,
                      QStringList{u"-c"_s, u"env \"$@\" </dev/null >/dev/null 2>&1 & echo $!"_s, u"sh"_s} +
                          environment + QStringList{u"/usr/bin/setsid"_s, program} + arguments);
        if (!starter.waitForFinished(10000)) return;
        m_pid = starter.readAllStandardOutput().trimmed().toInt();
        if (m_pid > 0) m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
    }
    ~Detached()
    {
        if (m_pidfd < 0) return;
        ::syscall(SYS_pidfd_send_signal, m_pidfd, SIGKILL, nullptr, 0);
        ::close(m_pidfd);
    }
    Detached(const Detached&) = delete;
    Detached& operator=(const Detached&) = delete;

    std::int32_t pid() const { return m_pid; }
    bool alive() const { return m_pidfd >= 0 && ::syscall(SYS_pidfd_send_signal, m_pidfd, 0, nullptr, 0) == 0; }

private:
    std::int32_t m_pid = 0;
    int m_pidfd = -1;
};

// Ends a process found later (the child a program forked) through a pidfd opened now.
struct EndsLater {
    int pidfd = -1;
    explicit EndsLater(std::int32_t pid) : pidfd(pid > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)) : -1) {}
    ~EndsLater()
    {
        if (pidfd < 0) return;
        ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
        ::close(pidfd);
    }
    bool alive() const { return pidfd >= 0 && ::syscall(SYS_pidfd_send_signal, pidfd, 0, nullptr, 0) == 0; }
};

void setEnvironment(const char* name, const QString& value) { ::setenv(name, value.toUtf8().constData(), 1); }

// An authority file whose one cookie matches every display (libXau's wild family, no address, no number).
void writeAuthority(const QString& path, const QByteArray& cookie)
{
    QByteArray file;
    const auto field = [&](const QByteArray& bytes) {
        file.append(char(bytes.size() >> 8)).append(char(bytes.size() & 0xff)).append(bytes);
    };
    file.append(char(0xff)).append(char(0xff));  // FamilyWild
    field({});
    field({});
    field("MIT-MAGIC-COOKIE-1");
    field(cookie);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
}

// Whether `pid` opened a connection to `display` that holds a window there.
bool holdsAWindowOn(const QString& display, std::int32_t pid)
{
    const auto clients = X11DisplayClients::read(display.toStdString());
    return clients && std::any_of(clients->begin(), clients->end(),
                                  [&](const X11Client& c) { return c.ownsWindow && c.openedBy == pid; });
}

const SafeToCloseCandidate* offerOf(const std::vector<SafeToCloseCandidate>& candidates, std::int32_t pid)
{
    for (const SafeToCloseCandidate& candidate : candidates)
        for (const SystemProcess& child : candidate.group.children)
            if (child.pid == pid) return &candidate;
    return nullptr;
}

class LightenSession : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_MANAGED_X11();
        for (const char* tool : {"xclip", "python3", "pulseaudio", "pactl", "dbus-daemon"})
            REQUIRE_PROVIDED(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_FALSE(m_x11.start().has_value());
        ASSERT_FALSE(m_other.start().has_value());
        ASSERT_TRUE(m_bus.isRunning());
        ASSERT_TRUE(m_sound.start());
        // The session the product runs in, which its programs inherit.
        setEnvironment("DISPLAY", m_x11.display());
        setEnvironment("DBUS_SESSION_BUS_ADDRESS", m_bus.address());
        setEnvironment("PULSE_SERVER", QString::fromUtf8(m_sound.address()));
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("XDG_SESSION_ID");
    }
    void TearDown() override
    {
        m_flow.reset();
        m_lumeno.reset();
        if (m_model) m_model->shutdown();
        m_model.reset();
    }

    // A copy of `program` under a name of its own, so that no other process of the machine shares its group (the
    // pid joined to the word: apart, it would be a root every planted program shares).
    QString copyOf(const QString& program, const QString& prefix)
    {
        const QString name = prefix + QString::number(QCoreApplication::applicationPid());
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(QFile::copy(program, path)) << program.toStdString();
        QFile::setPermissions(path, QFile::permissions(program) | QFileDevice::ExeOwner);
        return path;
    }
    QString binary(const char* name) { return QCoreApplication::applicationDirPath() + u'/' + QLatin1String(name); }

    // The real process list of this machine, polled until it shows every pid of `pids`.
    ProcessViewModel& modelShowing(const std::vector<std::int32_t>& pids)
    {
        m_model = std::make_unique<ProcessViewModel>();
        m_model->startPolling();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return std::all_of(pids.begin(), pids.end(), [&](std::int32_t pid) {
                    const auto& all = m_model->processes();
                    return std::any_of(all.begin(), all.end(), [&](const SystemProcess& p) { return p.pid == pid; });
                });
            },
            30000))
            << "the process list never showed every program";
        return *m_model;
    }

    // The second generation's scan, to its results.
    const ScanResult& scanV5()
    {
        m_flow = std::make_unique<V5LightenScan>(LightenSources::ofThisMachine(), systemClock(), m_defaults);
        m_flow->scan(*m_model);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_flow->phase().is(V5LightenPhase::Kind::results); }, 30000));
        static const ScanResult none;
        return m_flow->result() ? *m_flow->result() : none;
    }

    // The first generation's scan over its own capture, to its result.
    const ScanResult& scanLumeno()
    {
        m_lumeno =
            std::make_unique<ProcessLumenoState>(ProcessLumenoState::Setup{.model = m_model.get(),
                                                                           .defaults = &m_defaults,
                                                                           .sources = LightenSources::ofThisMachine(),
                                                                           .userName = "lighten"});
        m_lumeno->appear();
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_lumeno->snapshot().totalProcess() > 0; }, 30000));
        m_lumeno->runScan();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_lumeno->scanning() && m_lumeno->scanResult(); }, 30000));
        static const ScanResult none;
        return m_lumeno->scanResult() ? *m_lumeno->scanResult() : none;
    }

    QTemporaryDir m_folder;
    managed_x11::ManagedDisplay m_x11;
    managed_x11::VirtualServer m_other;
    PrivateBus m_bus;
    PrivateSoundServer m_sound{m_folder.path().toStdString()};
    Defaults m_defaults{Defaults::kStandardSuite, m_folder.filePath(u"config"_s).toStdString()};
    std::unique_ptr<ProcessViewModel> m_model;
    std::unique_ptr<V5LightenScan> m_flow;
    std::unique_ptr<ProcessLumenoState> m_lumeno;
};

}  // namespace

TEST_F(LightenSession, NothingThatHoldsAProgramIsOfferedOrClosedAndTheQuietOneGoesWithItsOwnMemory)
{
    // What was copied lives in the child xclip forks once it has the clipboard.
    QFile text(m_folder.filePath(u"copied.txt"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("mon texte copié");
    text.close();
    const QString clipboardTool = copyOf(u"/usr/bin/xclip"_s, u"presse"_s);
    const Detached clipboardStarter(clipboardTool,
                                    {u"-i"_s, text.fileName(), u"-selection"_s, u"clipboard"_s, u"-loops"_s, u"50"_s});
    const Detached named(copyOf(binary("x11-window-client"), u"fen"_s), {u"Fen"_s, u"--seconds=600"_s});
    const Detached unnamed(copyOf(binary("x11-window-client"), u"nofen"_s),
                           {u"Nofen"_s, u"--no-pid"_s, u"--seconds=600"_s});
    const Detached elsewhere(copyOf(binary("x11-window-client"), u"autre"_s), {u"Autre"_s, u"--seconds=600"_s},
                             {u"DISPLAY="_s + m_other.display()});
    const Detached player(copyOf(binary("orvanel-fake-mpris-player"), u"lect"_s),
                          {m_bus.address(), u"enpause"_s, u"Paused"_s});
    std::optional<Detached> mpv;
    if (!QStandardPaths::findExecutable(u"mpv"_s).isEmpty())
        mpv.emplace(copyOf(QStandardPaths::findExecutable(u"mpv"_s), u"mpv"_s),
                    QStringList{u"--pause"_s, u"--no-video"_s, u"--ao=pulse"_s, u"--really-quiet"_s,
                                u"av://lavfi:sine=frequency=440:duration=600"_s},
                    QStringList{u"HOME="_s + m_folder.path()});
    // A program talking to itself over loopback, a little at a time: no processor share to speak of.
    const QString talkerReady = m_folder.filePath(u"talker-ready"_s);
    const QString talkerScript = m_folder.filePath(u"reseau%1.py"_s.arg(QCoreApplication::applicationPid()));
    {
        QFile script(talkerScript);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("import socket, sys, time\n"
                     "server = socket.socket(); server.bind(('127.0.0.1', 0)); server.listen(1)\n"
                     "out = socket.create_connection(server.getsockname()); inside = server.accept()[0]\n"
                     "inside.setblocking(False)\n"
                     "open(sys.argv[1], 'w').close()\n"
                     "while True:\n"
                     "    out.send(b'x' * 32768)\n"
                     "    try:\n"
                     "        while inside.recv(65536): pass\n"
                     "    except BlockingIOError: pass\n"
                     "    time.sleep(0.1)\n");
    }
    const Detached talker(u"/usr/bin/python3"_s, {talkerScript, talkerReady});
    // A build script waiting on its child, which burns a processor.
    const QString burner = copyOf(binary("process-burner"), u"brule"_s);
    const QString buildScript = m_folder.filePath(u"build%1.sh"_s.arg(QCoreApplication::applicationPid()));
    {
        QFile script(buildScript);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("\"" + burner + "\" 1 50 600\n").toUtf8());
    }
    const Detached build(copyOf(u"/bin/bash"_s, u"bash"_s), {buildScript});
    const Detached quiet(copyOf(u"/bin/sleep"_s, u"calme"_s), {u"600"_s});

    // Each is up and holds what it holds.
    const std::string clipboardName = QFileInfo(clipboardTool).fileName().toStdString();
    std::int32_t clipboard = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clipboard = onlyProcessNamed(clipboardName);
            return clipboard != 0 && clipboard != clipboardStarter.pid();
        },
        20000))
        << "xclip never went to the background";
    const EndsLater clipboardEnds(clipboard);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto clients = X11DisplayClients::read(m_x11.display().toStdString());
            return clients && std::count_if(clients->begin(), clients->end(),
                                            [](const X11Client& c) { return c.ownsSelection; }) == 1;
        },
        20000));
    X11DesktopWindows windows(m_x11.display().toStdString());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto owners = windows.windowOwnerPids();
            return owners.contains(named.pid()) && owners.contains(unnamed.pid());
        },
        20000))
        << "the windows were never managed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsAWindowOn(m_other.display(), elsewhere.pid()); }, 20000));
    const QDBusConnection watcher = m_bus.connect(u"watcher"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto owners = Mpris::ownerPids(watcher);
            return owners && owners->contains(player.pid()) && (!mpv || owners->contains(mpv->pid()));
        },
        20000))
        << "the players never took their names";
    if (mpv) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto streams = PlaybackStreams::list();
                return streams && std::any_of(streams->begin(), streams->end(),
                                              [&](const PlaybackStream& s) { return s.clientPid == mpv->pid(); });
            },
            20000))
            << "the paused player never opened its stream";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(talkerReady); }, 20000));
    std::int32_t burning = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (burning = onlyProcessNamed(QFileInfo(burner).fileName().toStdString())) != 0; }, 20000));
    const EndsLater burnerEnds(burning);
    // A person's program whose starter is gone is adopted by the system's first process or the user's manager.
    const std::optional<ProcessRecord> adopted = ProcessTable(SystemRoots{}).read(quiet.pid());
    ASSERT_TRUE(adopted.has_value());
    const PidSet orphanParents =
        ProcessScanOptimizer::orphanParentsIn(ProcessScanner().snapshot(), SystemProcessRule::thisSystem().userUid);
    ASSERT_TRUE(orphanParents.contains(adopted->parentPID))
        << "orphans here go to pid " << adopted->parentPID << ", which adopts them as no init or user manager does";

    // What each is, and the reasons the close may give for sparing it. A program with a managed window is an open
    // application of the session; its window holds it all the same.
    using Reasons = std::set<SpareReason>;
    using S = SpareReason;
    std::map<std::int32_t, std::pair<const char*, Reasons>> planted{
        {clipboard, {"the clipboard's owner", {S::selection}}},
        {named.pid(), {"a window with its pid", {S::window, S::openApplication, S::frontmost}}},
        {unnamed.pid(), {"a window without its pid", {S::window, S::openApplication, S::frontmost}}},
        {elsewhere.pid(), {"a program of another display", {S::otherSession}}},
        {player.pid(), {"a paused player on the bus", {S::player}}},
        {talker.pid(), {"a program talking over loopback", {S::working}}},
        {build.pid(), {"a build script", {S::descendant}}},
        {burning, {"the script's busy child", {S::working}}},
    };
    if (mpv) planted.emplace(mpv->pid(), std::pair{"a paused player with its stream", Reasons{S::player}});
    std::vector<std::int32_t> pids{quiet.pid()};
    for (const auto& [pid, what] : planted) pids.push_back(pid);
    modelShowing(pids);

    const auto expectOnlyTheQuietOneOffered = [&](const ScanResult& result, const char* generation) {
        SCOPED_TRACE(generation);
        EXPECT_TRUE(result.networkMeasured);
        for (const auto& [pid, what] : planted) EXPECT_EQ(offerOf(result.candidates, pid), nullptr) << what.first;
        const SafeToCloseCandidate* offer = offerOf(result.candidates, quiet.pid());
        ASSERT_NE(offer, nullptr) << "a quiet program nobody holds is offered";
        EXPECT_TRUE(offer->preChecked) << "every fact was read";
        // A shared page turns private when its last other mapper exits, so on a busy machine the count moves by a
        // few pages between the scan's reading and this one; the resident size is several times larger.
        const double privateNow = static_cast<double>(privateBytesOf(quiet.pid()));
        EXPECT_NEAR(static_cast<double>(offer->ramBytes), privateNow, 16 * 4096.0) << "what closing it gives back";
        EXPECT_LT(offer->ramBytes, ProcessTable(SystemRoots{}).read(quiet.pid())->counters->residentBytes);
    };
    expectOnlyTheQuietOneOffered(scanLumeno(), "first generation");
    const ScanResult& result = scanV5();
    expectOnlyTheQuietOneOffered(result, "second generation");

    // The close pass asked for every planted program as if each had been offered: each is spared, with its own
    // reason, and nothing reaches it.
    std::vector<SafeToCloseCandidate> asked;
    for (const ProcessGroup& group : ProcessGrouper::group(m_model->processes(), m_model->runningApplications(),
                                                           SystemProcessRule::thisSystem().userUid))
        if (std::any_of(group.children.begin(), group.children.end(),
                        [&](const SystemProcess& p) { return planted.contains(p.pid); }))
            asked.push_back({group, u"demandé"_s, 0, SafeToCloseCategory::orphan, true});
    ASSERT_EQ(asked.size(), planted.size());
    std::optional<CloseReport> report;
    CloseBatch pass(asked, {}, LightenSources::ofThisMachine(), systemClock(), 1500ms);
    pass.start([&](CloseReport done) { report = std::move(done); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return report.has_value(); }, 60000));
    EXPECT_TRUE(report->closed.empty());
    EXPECT_TRUE(report->alreadyGone.empty());
    for (const CloseReport::Failed& failed : report->failed) {
        const auto group = std::find_if(asked.begin(), asked.end(), [&](const SafeToCloseCandidate& c) {
            return c.group.displayName == failed.name;
        });
        ASSERT_NE(group, asked.end());
        const auto& [what, reason] = planted.at(group->group.children.front().pid);
        EXPECT_EQ(failed.reason, CloseFailureReason::becameActive) << what;
        ASSERT_TRUE(failed.spared.has_value()) << what;
        EXPECT_TRUE(reason.contains(*failed.spared)) << what << ": " << static_cast<int>(*failed.spared);
    }
    EXPECT_EQ(report->failed.size(), planted.size());
    for (const Detached* program : {&named, &unnamed, &elsewhere, &player, &talker, &build})
        EXPECT_TRUE(program->alive()) << planted.at(program->pid()).first;
    EXPECT_TRUE(clipboardEnds.alive());
    // The copied text is still there to paste.
    QProcess paste;
    paste.start(u"xclip"_s, {u"-o"_s, u"-selection"_s, u"clipboard"_s});
    ASSERT_TRUE(paste.waitForFinished(10000));
    EXPECT_EQ(paste.readAllStandardOutput(), "mon texte copié");

    // The quiet one alone is ticked for the second generation's close: it goes, with its own memory.
    const SafeToCloseCandidate* offer = offerOf(result.candidates, quiet.pid());
    ASSERT_NE(offer, nullptr);
    const std::uint64_t offered = offer->ramBytes;
    m_flow->setSelection({offer->group.id});
    m_flow->closeSelected(*m_model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_flow->phase().is(V5LightenPhase::Kind::report); }, 30000));
    EXPECT_EQ(m_flow->report()->closed, (std::vector<CloseReport::Closed>{{offer->group.displayName, offered}}));
    EXPECT_TRUE(m_flow->report()->failed.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !quiet.alive(); }, 10000));
}

// The application's display refuses the connection (its authority is not the product's): a window there cannot be
// read, so the program connected to it is held back and nothing at all is ticked, in both generations; read, the
// quiet program is ticked.
TEST(LightenSessionUnreadable, ADisplayThatRefusesTheConnectionTicksNothing)
{
    REQUIRE_PROVIDED(managed_x11::serverAvailable(), "Xvfb is needed");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString good = folder.filePath(u"good.auth"_s), none = folder.filePath(u"none.auth"_s);
    QByteArray cookie(16, '\0');
    for (char& byte : cookie) byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    writeAuthority(good, cookie);
    QFile(none).open(QIODevice::WriteOnly);
    managed_x11::VirtualServer server(u"640x480x24"_s, {u"-auth"_s, good});
    setEnvironment("XAUTHORITY", good);
    ASSERT_FALSE(server.start().has_value());
    setEnvironment("DISPLAY", server.display());
    ::unsetenv("WAYLAND_DISPLAY");
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    setEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.address());
    PrivateSoundServer sound(folder.path().toStdString());
    ASSERT_TRUE(sound.start());
    setEnvironment("PULSE_SERVER", QString::fromUtf8(sound.address()));

    const auto copy = [&](const QString& program, const QString& prefix) {
        const QString path = folder.filePath(prefix + QString::number(QCoreApplication::applicationPid()));
        EXPECT_TRUE(QFile::copy(program, path));
        return path;
    };
    const Detached windowed(copy(QCoreApplication::applicationDirPath() + u"/x11-window-client"_s, u"vue"_s),
                            {u"Vue"_s, u"--seconds=600"_s});
    const Detached quiet(copy(u"/bin/sleep"_s, u"repos"_s), {u"600"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsAWindowOn(server.display(), windowed.pid()); }, 20000));

    ProcessViewModel model;
    model.startPolling();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::count_if(model.processes().begin(), model.processes().end(), [&](const SystemProcess& p) {
                       return p.pid == windowed.pid() || p.pid == quiet.pid();
                   }) == 2;
        },
        30000));
    QTemporaryDir config;
    Defaults defaults(Defaults::kStandardSuite, config.filePath(u"config"_s).toStdString());

    const auto scans = [&](const char* when, bool displayRead) {
        SCOPED_TRACE(when);
        V5LightenScan flow(LightenSources::ofThisMachine(), systemClock(), defaults);
        flow.scan(model);
        ASSERT_TRUE(QTest::qWaitFor([&] { return flow.phase().is(V5LightenPhase::Kind::results); }, 30000));
        ProcessLumenoState lumeno(ProcessLumenoState::Setup{
            .model = &model, .defaults = &defaults, .sources = LightenSources::ofThisMachine(), .userName = "x"});
        lumeno.appear();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lumeno.snapshot().totalProcess() > 0; }, 30000));
        lumeno.runScan();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !lumeno.scanning() && lumeno.scanResult(); }, 30000));
        for (const ScanResult* result : {&*flow.result(), &*lumeno.scanResult()}) {
            EXPECT_EQ(offerOf(result->candidates, windowed.pid()), nullptr) << "its window holds it, read or not";
            const SafeToCloseCandidate* offer = offerOf(result->candidates, quiet.pid());
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->preChecked, displayRead);
        }
        EXPECT_EQ(flow.selection().contains(offerOf(flow.result()->candidates, quiet.pid())->group.id), displayRead);
    };
    scans("the display read", true);
    setEnvironment("XAUTHORITY", none);
    ASSERT_FALSE(X11DisplayClients::read(server.display().toStdString())) << "the display must refuse us now";
    scans("the display refusing the connection", false);
    model.shutdown();
}
