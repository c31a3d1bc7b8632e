// A program found only by its window (a session whose applications run in no application unit) is one of the
// user's open applications for the process engine: the first generation's "Tes apps", never a lighten offer.

#include "Desktop/RunningApplications.h"
#include "Processes/ProcessGrouper.h"
#include "Processes/ProcessScanOptimizer.h"
#include "Processes/Views/ProcessLumenoState.h"

#include "FakeProcTree.h"
#include "TestAccounts.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Memory and start time are the same for both processes, so no case can turn on them. The owner is
// the account running the test, the same one the rule below names as its user.
SystemProcess windowedProcess(std::int32_t pid, std::string name, std::string path, std::int32_t parent)
{
    return SystemProcess{.pid = pid,
                         .name = std::move(name),
                         .path = std::move(path),
                         .ramBytes = 40'000'000,
                         .ownerUID = TestAccounts::me(),
                         .startTime = Date(100),
                         .parentPID = parent};
}

}  // namespace

TEST(WindowedApplications, AProgramOwningAWindowIsAnOpenApplicationOfTheUser)
{
    // A terminal started by the window manager's menu (re-parented to pid 1), idle, and its shell.
    const FakeProcTree tree;
    tree.write("applications/debian-xterm.desktop", "[Desktop Entry]\nType=Application\nName=XTerm\nExec=xterm\n");
    for (const auto& [pid, parent, program] : {std::tuple{300, 1, "/usr/bin/xterm"}, {301, 300, "/usr/bin/bash"}}) {
        const std::string dir = "proc/" + std::to_string(pid) + "/";
        // For the shell this gives "301 (p) S 300 301 1 0 -1 0": parent 300, its own process
        // group, session 1 and no controlling terminal.
        tree.write(dir + "stat", std::to_string(pid) + " (p) S " + std::to_string(parent) + " " + std::to_string(pid) +
                                     " 1 0 -1 0\n");
        // The path ends in a session scope, so no application unit names the program. Its window,
        // its desktop entry or its parentage has to.
        tree.write(dir + "cgroup", "0::/user.slice/user-1000.slice/session-2.scope\n");
        const std::string me = std::to_string(TestAccounts::me());
        tree.write(dir + "status", "Uid:\t" + me + "\t" + me + "\t" + me + "\t" + me + "\n");
        tree.symlink(program, dir + "exe");
    }
    // The grouper takes this list while RunningApplications reads the tree, so pids, paths and
    // parents must agree in both.
    const std::vector<SystemProcess> processes{windowedProcess(300, "xterm", "/usr/bin/xterm", 1),
                                               windowedProcess(301, "bash", "/usr/bin/bash", 300)};
    const SystemProcessRule rule{.userUid = TestAccounts::me(), .systemPathPrefixes = {"/usr/lib/"}};

    struct Case {
        const char* what;
        std::vector<ClientWindow> windows;
        bool withEntries;
        ProcessFamily family;  // of the terminal's group
        QString id;            // that group's
        bool offered;          // by the lighten flow
    };
    const ClientWindow terminal{.normal = true, .mapped = true, .ownerClass = u"XTerm"_s, .ownerPid = 300};
    ClientWindow toolbox = terminal;
    toolbox.normal = false;
    // The expected id shows which source named the group: the entry's file name when an entry
    // matches, even for a toolbox window, the window's class when there is no entry, and an
    // "orphan_" id when there is no window.
    const Case cases[] = {
        {"its window and its entry", {terminal}, true, ProcessFamily::apps, u"debian-xterm.desktop"_s, false},
        {"its window alone", {terminal}, false, ProcessFamily::apps, u"XTerm"_s, false},
        {"a window that is not a normal one",
         {toolbox},
         true,
         ProcessFamily::background,
         u"debian-xterm.desktop"_s,
         false},
        // Its shell still runs below it: whoever left it open is still using it.
        {"no window, with its shell", {}, true, ProcessFamily::background, u"orphan_xterm"_s, false},
    };
    for (const Case& c : cases) {
        // The .desktop file stays on disk in each case; a default-constructed DesktopEntries is
        // what hides it.
        const DesktopEntries entries =
            c.withEntries ? DesktopEntries({tree.root() / "applications"}) : DesktopEntries();
        // The window list comes through a callback returning an optional. It always holds a value
        // here, so the last case means a list with no windows, not a missing list.
        const auto applications =
            RunningApplications(tree.roots(), entries, [&c] { return std::optional(c.windows); }).list();
        const std::vector<ProcessGroup> groups = ProcessGrouper::group(processes, applications);
        // The group is looked up by pid 300 rather than by the expected id, so a wrong id fails as
        // an id mismatch. The assertion after it keeps the end iterator from being dereferenced.
        const auto terminalGroup = std::find_if(groups.begin(), groups.end(), [](const ProcessGroup& g) {
            return std::any_of(g.children.begin(), g.children.end(),
                               [](const SystemProcess& p) { return p.pid == 300; });
        });
        ASSERT_NE(terminalGroup, groups.end()) << c.what;
        EXPECT_EQ(terminalGroup->id, c.id) << c.what;

        const ClassifiedSnapshot snapshot = ProcessLumenoState::classify(groups, std::nullopt, {}, rule);
        EXPECT_EQ(snapshot.families.value(terminalGroup->id), c.family) << c.what;
        if (c.family == ProcessFamily::apps) {
            // One application with two children shows that bash was folded into xterm's group. The
            // size is asserted first because front() on an empty list is undefined.
            ASSERT_EQ(snapshot.apps.size(), 1u) << c.what;  // the shell is its terminal's
            EXPECT_EQ(snapshot.apps.front().children.size(), 2u) << c.what;
        }

        ProcessScanOptimizer::ScanInputs inputs;
        inputs.groups = groups;
        inputs.rule = rule;
        const ScanResult result = ProcessScanOptimizer::scan(inputs);
        const bool offered =
            std::any_of(result.candidates.begin(), result.candidates.end(),
                        [&](const SafeToCloseCandidate& x) { return x.group.id == terminalGroup->id; });
        EXPECT_EQ(offered, c.offered) << c.what;
    }
}
