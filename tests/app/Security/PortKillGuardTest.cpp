/*
 * Builds a fake proc tree around one process at a time and checks whether PortKillGuard agrees to
 * have it killed. Each row of the table gives a status file, an exe link and a name; the
 * parameterized test writes them, passes the tree's roots and the program's own pid in a Context,
 * and compares the verdict. Doubt counts as refusal: a missing file or an owner that can't be
 * parsed must give false. Two further tests read the exe link through executablePath.
 */
#include "FakeProcTree.h"
#include "Security/PortKillGuard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Differs from the 4242 of the ordinary rows, so the rule about the program's own pid stays out of
// their verdicts.
constexpr std::int32_t kOwnPid = 3100;

// The four ids are the real, effective, saved and filesystem uid, in the kernel's order. A row can
// thus pair a real uid of 1000 with an effective uid of 0, which must be refused.
std::string status(const char* uids)
{
    return std::string("Name:\tserveur\nState:\tS (sleeping)\nUid:\t") + uids + "\nGid:\t1000\t1000\t1000\t1000\n";
}

const std::string kUserStatus = status("1000\t1000\t1000\t1000");

struct GuardCase {
    const char* name;
    std::int32_t pid;
    QString processName;
    std::optional<std::string> status;  // nothing: no status file
    std::optional<std::string> exe;     // nothing: no readable exe link
    bool killable;
};

// Names are judged apart from paths: ORVANELAGENT and my-orvanelagent-2 are refused even with an
// exe in a home folder, so the agent's name counts in any letter case and inside a longer name.
// orvanel-notes is accepted, so the application's name does not count as a mere prefix.
const GuardCase kGuardCases[] = {
    {"user_program_under_home", 4242, u"serveur"_s, kUserStatus, "/home/anne/bin/serveur", true},
    {"user_application_folder", 4242, u"Serveur"_s, kUserStatus, "/opt/Serveur/bin/serveur", true},
    {"another_persons_program", 4242, u"serveur"_s, status("1001\t1001\t1001\t1001"), "/home/bruno/serveur", true},
    {"name_only_starting_like_the_app", 4242, u"orvanel-notes"_s, kUserStatus, "/home/anne/bin/orvanel-notes", true},
    {"init", 1, u"systemd"_s, kUserStatus, "/home/anne/bin/serveur", false},
    {"pid_zero", 0, u"PID 0"_s, kUserStatus, "/home/anne/bin/serveur", false},
    {"negative_pid", -4242, u"serveur"_s, kUserStatus, "/home/anne/bin/serveur", false},
    {"own_pid", kOwnPid, u"serveur"_s, kUserStatus, "/home/anne/bin/serveur", false},
    {"the_application", 4242, u"Orvanel"_s, kUserStatus, "/home/anne/bin/serveur", false},
    {"the_agent", 4242, u"OrvanelAgent"_s, kUserStatus, "/home/anne/bin/serveur", false},
    {"the_agent_in_capitals", 4242, u"ORVANELAGENT"_s, kUserStatus, "/home/anne/bin/serveur", false},
    {"the_agent_inside_a_name", 4242, u"my-orvanelagent-2"_s, kUserStatus, "/home/anne/bin/serveur", false},
    {"root_owned", 4242, u"serveur"_s, status("0\t0\t0\t0"), "/home/anne/bin/serveur", false},
    {"root_effective_uid", 4242, u"serveur"_s, status("1000\t0\t0\t0"), "/home/anne/bin/serveur", false},
    {"under_usr_sbin", 4242, u"cupsd"_s, kUserStatus, "/usr/sbin/cupsd", false},
    {"under_usr_bin", 4242, u"python3"_s, kUserStatus, "/usr/bin/python3.11", false},
    {"under_usr_lib", 4242, u"avahi-daemon"_s, kUserStatus, "/usr/lib/avahi/avahi-daemon", false},
    {"under_opt", 4242, u"serveur"_s, kUserStatus, "/opt/serveur/bin/serveur", true},
    {"under_platform_systemd_folder", 4242, u"systemd-resolve"_s, kUserStatus, "/usr/lib/systemd/systemd-resolved",
     false},
    {"under_platform_legacy_systemd_folder", 4242, u"systemd-logind"_s, kUserStatus, "/lib/systemd/systemd-logind",
     false},
    {"process_gone", 4242, u"serveur"_s, std::nullopt, std::nullopt, false},
    {"exe_unreadable", 4242, u"serveur"_s, kUserStatus, std::nullopt, false},
    {"status_unreadable", 4242, u"serveur"_s, std::nullopt, "/home/anne/bin/serveur", false},
    {"status_without_owner", 4242, u"serveur"_s, "Name:\tserveur\nState:\tS (sleeping)\n", "/home/anne/bin/serveur",
     false},
    {"status_with_garbled_owner", 4242, u"serveur"_s, "Uid:\tabc\n", "/home/anne/bin/serveur", false},
};

class Guard : public testing::TestWithParam<GuardCase> {};

TEST_P(Guard, Killable)
{
    const GuardCase& c = GetParam();
    FakeProcTree tree;
    // Every case's process exists under its pid, and so does the application itself, so that only the rule
    // under test can refuse.
    const std::string folder = "proc/" + std::to_string(c.pid) + "/";
    if (c.status) tree.write(folder + "status", *c.status);
    if (c.exe) tree.symlink(*c.exe, folder + "exe");
    // In the own_pid row the lines above have already filled this folder.
    if (c.pid != kOwnPid) {
        tree.write("proc/" + std::to_string(kOwnPid) + "/status", kUserStatus);
        tree.symlink("/home/anne/bin/serveur", "proc/" + std::to_string(kOwnPid) + "/exe");
    }
    const PortKillGuard::Context context{.roots = tree.roots(), .ownPid = kOwnPid};
    EXPECT_EQ(PortKillGuard::isKillable(c.pid, c.processName, context), c.killable);
}

// GoogleTest wants these names unique and made of letters, digits and underscores, which binds the
// name column of the table.
INSTANTIATE_TEST_SUITE_P(Processes, Guard, testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PortKillGuard, ExecutablePathIsTheLinkTarget)
{
    FakeProcTree tree;
    // The kernel adds " (deleted)" to the link once the file is removed; the text is expected back
    // unchanged.
    tree.symlink("/home/anne/Applications/Éditeur (deleted)", "proc/77/exe");
    const PortKillGuard::Context context{.roots = tree.roots(), .ownPid = kOwnPid};
    EXPECT_EQ(PortKillGuard::executablePath(77, context), u"/home/anne/Applications/Éditeur (deleted)"_s);
    EXPECT_EQ(PortKillGuard::executablePath(78, context), std::nullopt);
}

TEST(PortKillGuard, ExecutablePathTooLongToReadWholeIsUnknown)
{
    FakeProcTree tree;
    // The target is 11 + 4100 = 4111 bytes, above Linux's PATH_MAX of 4096. The answer must be no
    // path at all, since a shortened one would name a different file.
    tree.symlink("/home/anne/" + std::string(4100, 'a'), "proc/77/exe");
    const PortKillGuard::Context context{.roots = tree.roots(), .ownPid = kOwnPid};
    EXPECT_EQ(PortKillGuard::executablePath(77, context), std::nullopt);
}

}  // namespace
