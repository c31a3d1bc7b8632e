// The cockpit's command runner with real children and short time-outs.

#include "DevCockpit/DevCockpitViewModel.h"

#include "Commands/ProcessCommandRunner.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <cerrno>
#include <sys/types.h>

using namespace Qt::Literals::StringLiterals;
using Shell = DevCockpitViewModel::ShellResult;

namespace {

Shell run(const QString& path, const QStringList& arguments, double timeoutSeconds = 10)
{
    return DevCockpitViewModel::shellStaticWithStatus(path, arguments, timeoutSeconds);
}

TEST(DevCockpitShell, StreamsAndStatus)
{
    EXPECT_EQ(run(u"/bin/sh"_s, {u"-c"_s, u"printf 'oops' >&2"_s}), (Shell{u"\noops"_s, 0}));
    EXPECT_EQ(run(u"/bin/sh"_s, {u"-c"_s, u"exit 3"_s}), (Shell{QString(), 3}));
    // Nothing is trimmed; an error text follows the output after one line feed.
    EXPECT_EQ(run(u"/bin/sh"_s, {u"-c"_s, u"printf ' out\\n\\n'; printf 'err\\n' >&2; exit 2"_s}),
              (Shell{u" out\n\n\nerr\n"_s, 2}));
    EXPECT_EQ(run(u"/bin/sh"_s, {u"-c"_s, u"printf 'é'"_s}), (Shell{u"é"_s, 0}));
}

TEST(DevCockpitShell, InvalidUtf8EmptiesThatStreamOnly)
{
    EXPECT_EQ(run(u"/bin/sh"_s, {u"-c"_s, u"printf 'a\\377b'; printf 'fine' >&2"_s}), (Shell{u"\nfine"_s, 0}));
    EXPECT_EQ(run(u"/bin/sh"_s, {u"-c"_s, u"printf 'fine'; printf '\\300' >&2; exit 1"_s}), (Shell{u"fine"_s, 1}));
    // A multi-byte sequence cut at the end of the stream is not valid either.
    EXPECT_EQ(run(u"/bin/sh"_s, {u"-c"_s, u"printf 'cut \\303'"_s}), (Shell{QString(), 0}));
}

TEST(DevCockpitShell, MissingToolAnswersAtOnce)
{
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(run(u"/nonexistent/folder/orvanel-no-such-tool"_s, {}, 60), (Shell{QString(), -1}));
    EXPECT_LT(elapsed.elapsed(), 30'000);  // never the 60-second time-out

    QTemporaryDir folder;
    const QString script = folder.filePath(u"not-executable"_s);
    std::ofstream(script.toStdString()) << "#!/bin/sh\necho hi\n";
    EXPECT_EQ(run(script, {}), (Shell{QString(), -1}));
    EXPECT_EQ(run(folder.path(), {}), (Shell{QString(), -1}));
}

TEST(DevCockpitShell, TimeOutNamesItsWholeSeconds)
{
    EXPECT_EQ(run(u"/bin/sleep"_s, {u"30"_s}, 1.9), (Shell{u"Timeout après 1s"_s, -1}));
    // What the tool wrote before it was stopped is dropped.
    EXPECT_EQ(run(u"/bin/sh"_s, {u"-c"_s, u"echo partial; exec sleep 30"_s}, 0.3), (Shell{u"Timeout après 0s"_s, -1}));
}

TEST(DevCockpitShell, ChildIgnoringTerminationIsKilledAndReaped)
{
    QTemporaryDir folder;
    const std::string pidFile = folder.filePath(u"pid"_s).toStdString();
    ProcessCommandRunner runner(std::chrono::milliseconds(100));
    // The shell ignores SIGTERM and so does the program it becomes (ignored signals survive exec).
    const Shell result = DevCockpitViewModel::shellStaticWithStatus(
        u"/bin/sh"_s, {u"-c"_s, u"trap '' TERM; echo $$ > \"$0\"; exec sleep 30"_s, QString::fromStdString(pidFile)},
        0.4, runner);
    EXPECT_EQ(result, (Shell{u"Timeout après 0s"_s, -1}));
    std::ifstream file(pidFile);
    pid_t pid = 0;
    file >> pid;
    ASSERT_GT(pid, 0);
    // Reaped, not a zombie: nothing answers to that pid any more.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(DevCockpitShell, LargeStreamsComeBackWhole)
{
    const Shell result =
        run(u"/bin/sh"_s, {u"-c"_s, u"head -c 1048576 /dev/zero | tr '\\0' e >&2; head -c 1048576 /dev/zero | tr "
                                    u"'\\0' o"_s});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, QString(1 << 20, u'o') + u'\n' + QString(1 << 20, u'e'));
}

TEST(DevCockpitShell, ArgumentsArriveWhole)
{
    const QString tricky = u"two words \"double\" 'single' $(touch /tmp/orvanel-x) `id` $HOME\nnext line ; exit 3"_s;
    EXPECT_EQ(run(u"/usr/bin/printf"_s, {u"%s"_s, tricky}), (Shell{tricky, 0}));
}

// A child that ends just as its time-out passes gives one result: its own or the time-out's, never a mix.
TEST(DevCockpitShell, ChildEndingAtItsTimeOutGivesOneResult)
{
    std::atomic<int> ownResults{0}, timeOuts{0}, others{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                const Shell result = run(u"/bin/sh"_s, {u"-c"_s, u"sleep 0.05; echo done"_s}, 0.05);
                if (result == Shell{u"done\n"_s, 0})
                    ++ownResults;
                else if (result == Shell{u"Timeout après 0s"_s, -1})
                    ++timeOuts;
                else
                    ++others;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(ownResults + timeOuts, 200);
    EXPECT_EQ(others, 0);
}

}  // namespace
