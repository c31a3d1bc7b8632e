/*
 * Checks how sound streams and open video devices are turned into the processes behind them. The
 * stream tests hand over lists made by hand, so they need no sound server, and the program names
 * and descriptors come from a fake tree of /proc and /dev. One test does go through the real sound
 * client, pointed at a socket that does not exist.
 */
#include "FakeProcTree.h"
#include "Media/CameraUsers.h"
#include "Media/PlaybackStreams.h"
#include "Media/RecordingStreams.h"
#include "Media/SoundServerQuery.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Pid 10 stays flagged through two streams but appears once, since the result is a set.
TEST(RecordingStreams, RunningStreamsOnRealInputsFlagTheirClients)
{
    const std::vector<RecordingStream> streams{
        {.clientPid = 10},                        // a call: flagged
        {.clientPid = 11, .isCorked = true},      // paused
        {.clientPid = 12, .readsMonitor = true},  // records what the machine plays
        {.clientPid = std::nullopt},              // a client that gave no pid
        {.clientPid = 10},                        // a second stream of the same client
        {.clientPid = 13},
    };
    EXPECT_EQ(RecordingStreams::microphonePids(streams), (std::unordered_set<std::int32_t>{10, 13}));
    EXPECT_TRUE(RecordingStreams::microphonePids({}).empty());
}

TEST(RecordingStreams, NoSoundServerGivesNothingQuickly)
{
    const QTemporaryDir dir;
    // PulseAudio's client library takes its server from this variable. The value is saved because
    // the environment belongs to the whole process, and later tests would otherwise look for the
    // missing socket too.
    const QByteArray previous = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", ("unix:" + dir.path() + "/no-server").toUtf8());
    EXPECT_EQ(RecordingStreams::list(std::chrono::seconds(5)), std::nullopt);
    EXPECT_FALSE(PlaybackStreams::list(std::chrono::seconds(5)).has_value());
    // qgetenv gives an empty array for an unset variable, so empty is taken as unset and the
    // variable is removed rather than set to nothing.
    if (previous.isEmpty())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", previous);
}

TEST(PlaybackStreams, SoundingClientsAreNamedByTheirProgramOnce)
{
    const FakeProcTree tree;
    tree.symlink("/usr/lib/firefox/firefox", "proc/30/exe");
    tree.symlink("/usr/bin/mpv", "proc/31/exe");
    // Pid 32 has a readable program, so its absence from the result comes from the pause alone.
    tree.symlink("/opt/paused/player", "proc/32/exe");
    const std::vector<PlaybackStream> streams{
        {.clientPid = 31},
        {.clientPid = 30},
        {.clientPid = 31},                    // a second stream of the same client
        {.clientPid = 32, .isCorked = true},  // paused
        {.clientPid = std::nullopt},          // a client that gave no pid
        {.clientPid = 33},                    // gone, or its program cannot be read
    };
    // The result is a vector, so order counts: mpv (31) comes before firefox (30), which rules out
    // an order by pid.
    EXPECT_EQ(PlaybackStreams::soundingExecutables(streams, tree.roots()),
              (std::vector<QString>{"/usr/bin/mpv", "/usr/lib/firefox/firefox"}));
    EXPECT_TRUE(PlaybackStreams::soundingExecutables({}, tree.roots()).empty());
}

// PulseAudio calls a list callback with 0 for an entry, a positive number at the end and a
// negative one on failure. A failure must end the list as well, or whoever waits for `done` would
// wait on.
TEST(SoundServerQuery, AListEndsOnItsLastCallAndAFailedOneSaysSo)
{
    struct Case {
        int eol;
        bool ends;
        bool failed;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{-1, true, true}}) {
        SCOPED_TRACE(c.eol);
        SoundServerQuery::ListReply reply;
        EXPECT_EQ(reply.ends(c.eol), c.ends);
        EXPECT_EQ(reply.done, c.ends);
        EXPECT_EQ(reply.failed, c.failed);
    }
}

TEST(CameraUsers, HoldersOfAVideoDeviceDescriptor)
{
    const FakeProcTree tree;
    tree.write("dev/video0", "");
    tree.write("dev/video1", "");
    // Pid 20 holds the camera beside an unrelated descriptor, which must not hide it. Pid 24 has a
    // folder but no descriptors to list, and the walk has to pass over it.
    tree.symlink("/dev/video0", "proc/20/fd/7");
    tree.symlink("/dev/null", "proc/20/fd/0");
    tree.symlink("/dev/video1", "proc/21/fd/3");
    tree.symlink("/dev/videoloop", "proc/22/fd/3");  // not a device of this machine
    tree.symlink("socket:[1234]", "proc/23/fd/3");
    tree.write("proc/24/stat", "24 (no fd folder) S 1\n");
    EXPECT_EQ(CameraUsers::pids(tree.roots()), (std::unordered_set<std::int32_t>{20, 21}));

    // The descriptor links of 20 and 21 stay in place, so the empty result comes from the missing
    // devices.
    tree.remove("dev/video0");
    tree.remove("dev/video1");
    EXPECT_TRUE(CameraUsers::pids(tree.roots()).empty());  // no camera: no walk, no user
}
