// A process's session marks from its environment and its own memory from smaps_rollup, over fixture files in the
// kernel's forms and over this very process, whose private memory grows by what it writes.

#include "FakeProcTree.h"
#include "Proc/ProcessSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace std::string_literals;

TEST(ProcessSession, TheMarksOfAnEnvironment)
{
    const std::string environ =
        "HOME=/home/ana\0DISPLAY=:41.0\0DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus\0"
        "XDG_RUNTIME_DIR=/run/user/1000\0XDG_SESSION_ID=3\0NOT_A_PAIR\0WAYLAND_DISPLAY=wayland-0"s;
    const SessionMarks marks = ProcessSession::parseMarks(environ);
    EXPECT_EQ(marks.display, ":41");
    EXPECT_EQ(marks.waylandDisplay, "wayland-0") << "a last entry without its NUL";
    EXPECT_EQ(marks.sessionBus, "unix:path=/run/user/1000/bus");
    EXPECT_EQ(marks.runtimeDir, "/run/user/1000");
    EXPECT_EQ(marks.sessionId, "3");
    EXPECT_EQ(ProcessSession::parseMarks(""), SessionMarks{});
    EXPECT_NE(ProcessSession::parseMarks("DISPLAY=\0"s), SessionMarks{}) << "set but empty is not absent";

    const std::pair<const char*, const char*> displays[] = {
        {":0", ":0"}, {":0.1", ":0"}, {"unix:12", ":12"}, {"unix:12.0", ":12"}, {"localhost:10.0", "localhost:10.0"},
        {":", ":"},   {"", ""},
    };
    for (const auto& [name, normal] : displays) EXPECT_EQ(ProcessSession::normalizedDisplay(name), normal) << name;

    const FakeProcTree tree;
    tree.write("proc/20/environ", "DISPLAY=unix:3\0XDG_RUNTIME_DIR=/tmp/other\0"s);
    const std::optional<SessionMarks> read = ProcessSession::readMarks(tree.roots(), 20);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->display, ":3");
    EXPECT_EQ(read->runtimeDir, "/tmp/other");
    EXPECT_FALSE(ProcessSession::readMarks(tree.roots(), 21)) << "unreadable is not empty";
    EXPECT_FALSE(ProcessSession::readMarks(tree.roots(), 0));
}

namespace {
// Read here apart from the reader under test: its Private_Clean line, in bytes (0 when absent).
std::uint64_t privateCleanBytesOfThisProcess()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);)
        if (line.rfind("Private_Clean:", 0) == 0) return std::stoull(line.substr(14)) * 1024;
    return 0;
}
}  // namespace

TEST(ProcessSession, OwnMemoryIsPrivatePagesAndTheirSwap)
{
    const std::string rollup = "55f0c000-7ffd1000 ---p 00000000 00:00 0                          [rollup]\n"
                               "Rss:               12000 kB\nPss:                5000 kB\nShared_Clean:       9000 kB\n"
                               "Private_Clean:       400 kB\nPrivate_Dirty:      2600 kB\nSwap:                900 kB\n"
                               "SwapPss:             300 kB\n";
    EXPECT_EQ(ProcessSession::parsePrivateBytes(rollup), (400 + 2600 + 300) * 1024ull);
    EXPECT_EQ(ProcessSession::parsePrivateBytes("Private_Clean: 1 kB\nPrivate_Dirty: 2 kB\nSwap: 3 kB\n"), 6 * 1024ull)
        << "a kernel without SwapPss";
    EXPECT_FALSE(ProcessSession::parsePrivateBytes("Rss: 5 kB\nPrivate_Clean: 1 kB\n"));
    EXPECT_FALSE(ProcessSession::parsePrivateBytes("Private_Clean: x kB\nPrivate_Dirty: 2 kB\n"));

    const std::optional<std::uint64_t> before = ProcessSession::readPrivateBytes({}, ::getpid());
    ASSERT_TRUE(before.has_value());
    // Another program starting meanwhile may map the same libraries' pages, which are then shared, not private:
    // the growth may lose at most the clean private pages there were.
    const std::uint64_t cleanBefore = privateCleanBytesOfThisProcess();
    std::vector<char> written(64 << 20);
    for (std::size_t i = 0; i < written.size(); i += 4096) written[i] = 1;
    const std::optional<std::uint64_t> after = ProcessSession::readPrivateBytes({}, ::getpid());
    ASSERT_TRUE(after.has_value());
    EXPECT_GE(*after + cleanBefore, *before + (60ull << 20)) << "clean private pages before: " << cleanBefore;
    EXPECT_LT(cleanBefore, 32ull << 20) << "too few written pages left to tell";
    EXPECT_FALSE(ProcessSession::readPrivateBytes({}, 0));
}
