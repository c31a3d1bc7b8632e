#include "FakeProcTree.h"
#include "ManualClock.h"
#include "Processes/ProcessGrouper.h"
#include "RunningProcesses/ProcessScanner.h"
#include "RunningProcesses/SystemProcess.h"
#include "System/PlatformFacts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace {
SystemProcess process(std::uint32_t uid, const char* path, const char* name = "x", std::int32_t pid = 7)
{
    return SystemProcess{.pid = pid, .name = name, .path = path, .ownerUID = uid};
}

constexpr std::uint32_t kRoot = 0;
constexpr std::uint32_t kAna = 1001;

SystemProcessRule ruleFor(std::uint32_t user)
{
    return {.userUid = user,
            .userAppPathPrefixes = PlatformFacts::userApplicationPrefixes(),
            .systemPathPrefixes = PlatformFacts::systemExecutablePrefixes()};
}

// /proc/<pid>/stat with a name, a parent and the kernel's flags; the counters are plausible filler.
std::string stat(int pid, const std::string& name, int ppid, unsigned flags)
{
    return std::to_string(pid) + " (" + name + ") S " + std::to_string(ppid) + " 1 1 0 -1 " + std::to_string(flags) +
           " 100 0 0 0 5 5 0 0 20 0 1 0 100 1000000 200 18446744073709551615 0 0 0\n";
}

// One desktop as the kernel lists it, the product and the session run by `user`: init, the kernel's thread daemon
// and one of its workers, the display server and a daemon of root, the session's window manager and sound
// server, the product and its agent, a program run from an anonymous memory file (named by its descriptor), a
// build keeping the processor busy and another person's browser.
void writeDesktop(const FakeProcTree& tree, std::uint32_t user)
{
    constexpr unsigned kKernelThread = 0x00200000;
    tree.write("proc/stat", "cpu  1 2 3 4\nbtime 1700000000\n");
    struct Process {
        int pid;
        const char* name;
        int ppid;
        unsigned flags;
        std::uint32_t uid;
        const char* exe;  // nullptr: none to read
    };
    const Process table[] = {
        {1, "systemd", 0, 0x400100, kRoot, "/usr/lib/systemd/systemd"},
        {2, "kthreadd", 0, kKernelThread, kRoot, nullptr},
        {3, "kworker/0:1", 2, kKernelThread, kRoot, nullptr},
        {40, "Xorg", 1, 0x400100, kRoot, "/usr/lib/xorg/Xorg"},
        {41, "udisksd", 1, 0x400100, kRoot, "/usr/libexec/udisks2/udisksd"},
        {50, "openbox", 1, 0x400100, user, "/usr/bin/openbox"},
        {51, "pipewire", 1, 0x400100, user, "/usr/bin/pipewire"},
        {60, "Orvanel", 1, 0x400100, user, "/opt/orvanel/bin/Orvanel"},
        {61, "OrvanelAgent", 60, 0x400100, user, "/opt/orvanel/bin/OrvanelAgent"},
        {70, "3", 1, 0x400100, user, "/memfd:payload (deleted)"},
        {80, "make", 1, 0x400100, user, "/usr/bin/make"},
        {90, "firefox-esr", 1, 0x400100, 1000, "/usr/lib/firefox-esr/firefox-esr"},
    };
    for (const Process& p : table) {
        const std::string dir = "proc/" + std::to_string(p.pid) + "/";
        tree.write(dir + "stat", stat(p.pid, p.name, p.ppid, p.flags));
        const std::string uid = std::to_string(p.uid);
        tree.write(dir + "status", "Name:\tx\nUid:\t" + uid + "\t" + uid + "\t" + uid + "\t" + uid + "\n");
        if (p.exe) tree.symlink(p.exe, dir + "exe");
    }
}
}  // namespace

// The user's programs are those of the user the product runs as, root as well as a person; what is no program at
// all (a kernel thread, code run from an anonymous memory file, a name made of digits) never is.
TEST(SystemProcess, TheUsersProgramsAreThoseOfTheUserTheProductRunsAs)
{
    struct Case {
        const char* name;
        SystemProcess process;
        bool isSystemForRoot;
        bool isSystemForAna;
    };
    SystemProcess kernelThread = process(kRoot, "", "kworker/0:1");
    kernelThread.isKernelThread = true;
    const Case cases[] = {
        {"roots_shell", process(kRoot, "/usr/bin/bash", "bash"), false, true},
        {"anas_editor", process(kAna, "/usr/bin/gedit", "gedit"), true, false},
        {"another_persons_program", process(1000, "/usr/bin/gedit", "gedit"), true, true},
        {"browser_the_distribution_ships_under_usr_lib", process(kAna, "/usr/lib/firefox-esr/firefox-esr"), true,
         false},
        {"roots_browser_under_usr_lib", process(kRoot, "/usr/lib/firefox-esr/firefox-esr"), false, true},
        {"office_suite_under_usr_lib", process(kAna, "/usr/lib/libreoffice/program/soffice.bin"), true, false},
        {"daemon_under_usr_lib", process(kRoot, "/usr/lib/udisks2/udisksd"), true, true},
        {"users_helper_under_libexec", process(kAna, "/usr/libexec/gvfsd"), true, true},
        {"display_server", process(kRoot, "/usr/lib/xorg/Xorg", "Xorg"), true, true},
        {"unmerged_systemd", process(kRoot, "/lib/systemd/systemd-udevd"), true, true},
        {"flatpak_application", process(kAna, "/app/bin/gimp"), true, false},
        {"unreadable_path_of_the_users_own", process(kAna, ""), true, false},
        {"kernel_thread", kernelThread, true, true},
        {"memfd_executable_of_root", process(kRoot, "/memfd:payload (deleted)", "payload"), true, true},
        {"memfd_executable_of_ana", process(kAna, "/memfd:payload (deleted)", "payload"), true, true},
        {"name_of_a_descriptor", process(kAna, "/home/ana/bin/tool", "3"), true, true},
        {"digits_and_letters_are_a_name", process(kAna, "/home/ana/bin/7zip", "7zip"), true, false},
        {"a_sibling_of_a_prefix", process(kAna, "/usr/lib64x/tool"), true, false},
        {"prefix_is_case_sensitive", process(kAna, "/USR/LIB/tool"), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.process.isSystemProcess(ruleFor(kRoot)), c.isSystemForRoot) << c.name << " for root";
        EXPECT_EQ(c.process.isSystemProcess(ruleFor(kAna)), c.isSystemForAna) << c.name << " for ana";
    }
    EXPECT_EQ(SystemProcessRule::thisSystem().userUid, static_cast<std::uint32_t>(::getuid()));
}

// One desktop read from the kernel's table as the scanner reads it, once run by root and once by a person: the
// same programs are the user's and the same one alone may be closed; the session's and the product's are shown
// as the user's but never offered, and the kernel's threads and a program without a file are the system's.
TEST(SystemProcess, ADesktopOfRootAndOfAPersonGivesTheSameProgramsAndTheSameGestures)
{
    for (const std::uint32_t user : {kRoot, kAna}) {
        const FakeProcTree tree;
        writeDesktop(tree, user);
        ManualClock clock;
        ProcessScanner scanner(tree.roots(), clock);
        const std::vector<SystemProcess> processes = scanner.snapshot();
        ASSERT_EQ(processes.size(), 12u) << user;
        const SystemProcessRule rule = ruleFor(user);
        std::vector<std::string> programs, closable, kernelThreads;
        for (const ProcessGroup& group : ProcessGrouper::group(processes, {})) {
            const bool isUsers = std::any_of(group.children.begin(), group.children.end(),
                                             [&](const SystemProcess& p) { return !p.isSystemProcess(rule); });
            if (isUsers) programs.push_back(group.displayName.toStdString());
            if (group.canQuit(rule)) closable.push_back(group.displayName.toStdString());
            for (const SystemProcess& p : group.children)
                if (p.isKernelThread) kernelThreads.push_back(p.name);
        }
        std::sort(programs.begin(), programs.end());
        EXPECT_EQ(programs, (std::vector<std::string>{"Orvanel", "OrvanelAgent", "make", "openbox", "pipewire"}))
            << user;
        EXPECT_EQ(closable, std::vector<std::string>{"make"}) << user;
        EXPECT_EQ(kernelThreads, (std::vector<std::string>{"kthreadd", "kworker/0:1"})) << user;
    }
}

// Below the system's folders lie both the session's helpers and the user's own tools (a compiler's passes, git's
// transports): what one of the user's programs started is the user's, what the service manager, the bus or the
// session started stays the system's, read from the kernel's table as the scanner reads it.
TEST(SystemProcess, WhatTheUsersProgramsStartIsTheUsersWhereverItLies)
{
    constexpr unsigned kKernelThread = 0x00200000;
    struct Process {
        int pid;
        const char* name;
        int ppid;
        bool users;       // owned by the user, else by another account (root for a person, 1000 for root)
        const char* exe;  // nullptr: a kernel thread, root's
        bool isUsers;     // a user process for the rule
    };
    const Process table[] = {
        {1, "systemd", 0, false, "/usr/lib/systemd/systemd", false},
        {2, "kthreadd", 0, false, nullptr, false},
        {3, "kworker/0:1", 2, false, nullptr, false},
        {20, "modprobe", 3, true, "/usr/sbin/modprobe", false},  // started by the kernel
        // The session: its service manager, its helpers and their own helpers.
        {100, "systemd", 1, true, "/usr/lib/systemd/systemd", false},
        {101, "gvfsd", 100, true, "/usr/libexec/gvfsd", false},
        {102, "gvfsd-trash", 101, true, "/usr/libexec/gvfsd-trash", false},
        {103, "gnome-session-b", 100, true, "/usr/libexec/gnome-session-binary", false},
        {104, "evolution-alarm", 103, true, "/usr/libexec/evolution-data-server/evolution-alarm-notify", false},
        // A build and a fetch run from the user's shell.
        {110, "bash", 100, true, "/usr/bin/bash", true},
        {111, "make", 110, true, "/usr/bin/make", true},
        {112, "g++", 111, true, "/usr/bin/x86_64-linux-gnu-g++-12", true},
        {113, "cc1plus", 112, true, "/usr/lib/gcc/x86_64-linux-gnu/12/cc1plus", true},
        {114, "collect2", 112, true, "/usr/lib/gcc/x86_64-linux-gnu/12/collect2", true},
        {115, "lto-wrapper", 114, true, "/usr/lib/gcc/x86_64-linux-gnu/12/lto-wrapper", true},
        {116, "lto1", 115, true, "/usr/lib/gcc/x86_64-linux-gnu/12/lto1", true},
        {120, "git", 110, true, "/usr/bin/git", true},
        {121, "git-remote-http", 120, true, "/usr/lib/git-core/git-remote-https", true},
        // Another account's build, a helper a daemon of another account started, one whose parent is gone and two
        // that name each other as parents.
        {130, "g++", 1, false, "/usr/bin/x86_64-linux-gnu-g++-12", false},
        {131, "cc1plus", 130, false, "/usr/lib/gcc/x86_64-linux-gnu/12/cc1plus", false},
        {140, "udisksd", 1, false, "/usr/libexec/udisks2/udisksd", false},
        {141, "helper", 140, true, "/usr/lib/udisks2/helper", false},
        {150, "tool", 999, true, "/usr/lib/tool/tool", false},
        {160, "left", 161, true, "/usr/lib/loop/left", false},
        {161, "right", 160, true, "/usr/lib/loop/right", false},
    };
    for (const std::uint32_t user : {kRoot, kAna}) {
        const std::uint32_t other = user == kRoot ? 1000 : kRoot;
        const FakeProcTree tree;
        tree.write("proc/stat", "cpu  1 2 3 4\nbtime 1700000000\n");
        for (const Process& p : table) {
            const std::string dir = "proc/" + std::to_string(p.pid) + "/";
            tree.write(dir + "stat", stat(p.pid, p.name, p.ppid, p.exe ? 0x400100 : kKernelThread));
            const std::string uid = std::to_string(!p.exe ? kRoot : p.users ? user : other);
            tree.write(dir + "status", "Name:\tx\nUid:\t" + uid + "\t" + uid + "\t" + uid + "\t" + uid + "\n");
            if (p.exe) tree.symlink(p.exe, dir + "exe");
        }
        ManualClock clock;
        ProcessScanner scanner(tree.roots(), clock);
        const std::vector<SystemProcess> processes = scanner.snapshot();
        ASSERT_EQ(processes.size(), std::size(table)) << user;
        const SystemProcessRule rule = ruleFor(user);
        for (const Process& p : table) {
            const auto found = std::find_if(processes.begin(), processes.end(),
                                            [&](const SystemProcess& process) { return process.pid == p.pid; });
            ASSERT_NE(found, processes.end()) << p.pid;
            EXPECT_EQ(!found->isSystemProcess(rule), p.isUsers) << p.pid << " " << p.name << " for " << user;
        }
    }
}

TEST(SystemProcess, FormattedRAM)
{
    struct Case {
        std::uint64_t bytes;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, u"0 o"},
        {999, u"999 o"},
        {1'000, u"1 Ko"},
        {999'499, u"999 Ko"},
        {1'500'000, u"2 Mo"},
        {999'999'999, u"1000 Mo"},
        {1'000'000'000, u"1,0 Go"},
        {9'500'000'000, u"9,5 Go"},
        {12'345'678'901, u"12 Go"},
    };
    for (const Case& c : cases) {
        const SystemProcess p{.ramBytes = c.bytes};
        EXPECT_EQ(p.formattedRAM(), QString::fromUtf16(c.text)) << c.bytes;
    }
}

TEST(SystemProcess, FormattedUptime)
{
    struct Case {
        double seconds;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, u"0 s"},          {59.9, u"59 s"},      {60, u"1 min 0 s"},      {3599, u"59 min 59 s"},
        {3600, u"1 h 0 min"}, {3725, u"1 h 2 min"}, {90'061, u"25 h 1 min"}, {-1, u"—"},
    };
    const Date now = Date::fromUnix(1'700'000'000);
    for (const Case& c : cases) {
        const SystemProcess p{.startTime = Date(now.secondsSinceReference() - c.seconds)};
        EXPECT_EQ(p.formattedUptime(now), QString::fromUtf16(c.text)) << c.seconds;
    }
}
