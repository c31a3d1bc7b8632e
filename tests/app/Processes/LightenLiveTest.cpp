// The safe-to-close scan over this machine's real process table, with real children of this test: a build script
// waiting on its busy child is never offered, while a quiet program of its own is.

#include "Processes/ProcessGrouper.h"
#include "Processes/ProcessScanOptimizer.h"
#include "RunningProcesses/ProcessScanner.h"
#include "Processes/Views/LightenSources.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include <csignal>

#include <unistd.h>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Waits (bounded) until `condition` holds on the real machine.
template <class Condition> bool eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QThread::msleep(20);
    }
    return true;
}

const SystemProcess* find(const std::vector<SystemProcess>& reading, std::function<bool(const SystemProcess&)> test)
{
    const auto found = std::find_if(reading.begin(), reading.end(), test);
    return found == reading.end() ? nullptr : &*found;
}

// Kills a process group this test started when it goes out of scope.
struct EndsGroup {
    std::int32_t leader;
    ~EndsGroup() { ::kill(-leader, SIGKILL); }
};

}  // namespace

TEST(LightenLive, ABusyBuildScriptIsNeverOfferedAndAQuietProgramIs)
{
    if (!std::filesystem::exists("/usr/bin/setsid") || !std::filesystem::exists("/usr/bin/python3"))
        GTEST_SKIP() << "setsid or python3 missing";
    // Both in sessions of their own, away from any terminal this test may run on.
    QProcess script;
    script.start(u"/usr/bin/setsid"_s, {u"/bin/bash"_s, u"-c"_s, u"python3 -c 'while 1: pass'; :"_s});
    // A name of its own, so that no other program of this machine shares its group.
    QTemporaryDir folder;
    const QString quietProgram = folder.filePath(u"lighten-quiet"_s);
    ASSERT_TRUE(QFile::copy(u"/bin/sleep"_s, quietProgram));
    QProcess quiet;
    quiet.start(u"/usr/bin/setsid"_s, {quietProgram, u"1000"_s});
    ASSERT_TRUE(script.waitForStarted(5000) && quiet.waitForStarted(5000));
    const auto scriptPid = static_cast<std::int32_t>(script.processId());
    // The script's whole group ends with the test, however it ends: its child would outlive the script.
    const EndsGroup groupEnds{scriptPid};
    const auto quietPid = static_cast<std::int32_t>(quiet.processId());

    ProcessScanner scanner;
    std::vector<SystemProcess> reading;
    const SystemProcess* child = nullptr;
    const bool measured = eventually([&] {
        reading = scanner.snapshot();
        child = find(reading, [&](const SystemProcess& p) { return p.parentPID == scriptPid && p.cpuPercent > 1; });
        const SystemProcess* sleeper = find(reading, [&](const SystemProcess& p) { return p.pid == quietPid; });
        return child && sleeper && sleeper->name == "lighten-quiet";
    });
    ASSERT_TRUE(measured) << "the script's child was never seen busy";
    const std::int32_t childPid = child->pid;

    ProcessScanOptimizer::ScanInputs in;
    in.groups = ProcessGrouper::group(reading, {});
    in.rule = SystemProcessRule{.userUid = static_cast<std::uint32_t>(::getuid()), .systemPathPrefixes = {"/usr/lib/"}};
    // As if all three had been quiet for a while: only what surrounds them keeps the script out.
    in.dormantPIDs = {scriptPid, childPid, quietPid};
    LightenSurroundings::read(LightenSources{.rule = in.rule}, LightenSurroundings::judgedIn(in.groups))
        .applyTo(in, reading);
    const ScanResult result = ProcessScanOptimizer::scan(in);
    const auto offered = [&](std::int32_t pid) {
        return std::any_of(result.candidates.begin(), result.candidates.end(), [&](const SafeToCloseCandidate& c) {
            return std::any_of(c.group.children.begin(), c.group.children.end(),
                               [&](const SystemProcess& p) { return p.pid == pid; });
        });
    };
    EXPECT_FALSE(offered(scriptPid));
    EXPECT_FALSE(offered(childPid));
    EXPECT_TRUE(offered(quietPid));

    quiet.kill();
    quiet.waitForFinished(5000);
}
