// What processes hold open, over a fixture /proc whose descriptors are links as the kernel writes them: sockets by
// inode, sound devices, a process whose descriptors cannot be read, and the links' own forms.

#include "FakeProcTree.h"
#include "Proc/ProcDescriptors.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The target is stored as plain text and usually leads nowhere, so a reader has to take the link's
// own text instead of following it. The first link for a pid also creates its folder.
void link(const FakeProcTree& tree, int pid, int fd, const std::string& target)
{
    tree.symlink(target, "proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd));
}
}  // namespace

TEST(ProcDescriptors, SocketsSoundDevicesAndWhatCannotBeRead)
{
    const FakeProcTree tree;
    link(tree, 10, 3, "socket:[501]");
    link(tree, 10, 4, "socket:[501]");  // the same socket twice
    link(tree, 10, 5, "pipe:[77]");
    link(tree, 10, 6, "/dev/snd/pcmC0D0p");
    link(tree, 11, 0, "/dev/null");
    link(tree, 11, 7, "socket:[501]");
    link(tree, 11, 8, "socket:[502]");
    // A regular file in place of the fd folder makes listing fail even when the tests run as root,
    // which permission bits would not.
    tree.write("proc/12/fd", "no folder: another user's, as far as the reader can tell");
    tree.write("proc/self/fd/3", "");  // not a process

    const ProcDescriptors::Table all = ProcDescriptors::read(tree.roots().proc);
    EXPECT_TRUE(all.listed);
    // Descriptors 3 and 4 both name inode 501, yet it is expected once.
    EXPECT_EQ(all.held.at(10).sockets, std::vector<std::uint64_t>{501});
    EXPECT_TRUE(all.held.at(10).soundDevice);
    EXPECT_EQ(all.held.at(11).sockets, (std::vector<std::uint64_t>{501, 502}));
    EXPECT_FALSE(all.held.at(11).soundDevice);
    EXPECT_EQ(all.holdersOf(501), (std::vector<std::int32_t>{10, 11}));
    EXPECT_EQ(all.holdersOf(502), std::vector<std::int32_t>{11});
    EXPECT_TRUE(all.holdersOf(77).empty()) << "a pipe is no socket";
    EXPECT_EQ(all.unreadable, (std::unordered_set<std::int32_t>{12}));

    // Pid 10 also holds 501 but was not asked for, so only 11 remains. Pid 40 has no folder and
    // must not count as unreadable.
    const ProcDescriptors::Table some = ProcDescriptors::read(tree.roots().proc, std::vector<std::int32_t>{11, 12, 40});
    EXPECT_EQ(some.holdersOf(501), std::vector<std::int32_t>{11});
    EXPECT_EQ(some.unreadable, (std::unordered_set<std::int32_t>{12})) << "a pid that does not run is no unknown";
    // The listed flag tells a proc folder that cannot be read from one that holds no processes.
    EXPECT_FALSE(ProcDescriptors::read(tree.roots().proc / "missing").listed);
}

TEST(ProcDescriptors, LinkForms)
{
    // The whole text must match, so a file path ending in the same form is refused, and a number
    // past 64 bits gives no inode instead of a wrapped one.
    const std::pair<const char*, std::optional<std::uint64_t>> sockets[] = {
        {"socket:[123]", 123},
        {"socket:[]", {}},
        {"socket:[12a]", {}},
        {"socket:123", {}},
        {"pipe:[123]", {}},
        {"/tmp/socket:[1]", {}},
        {"socket:[99999999999999999999999]", {}},
    };
    for (const auto& [text, inode] : sockets) EXPECT_EQ(ProcDescriptors::socketInode(text), inode) << text;
    // The folder alone names no device, and the match is anchored at the start, so the same words
    // deeper in a path do not count.
    const std::pair<const char*, bool> sound[] = {{"/dev/snd/pcmC0D0p", true}, {"/dev/snd/controlC0", true},
                                                  {"/dev/dsp", true},          {"/dev/snd/", false},
                                                  {"/dev/null", false},        {"/home/u/dev/snd/x", false}};
    for (const auto& [text, isSound] : sound) EXPECT_EQ(ProcDescriptors::isSoundDevice(text), isSound) << text;
}
