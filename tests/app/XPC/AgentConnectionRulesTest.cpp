/*
 * Checks two decisions AgentConnection makes without a running agent: how many days of history to
 * keep for a stored setting, and which processes go into the sample. The sample is a filter
 * followed by a ranking: owner, path and the flag for programs started by the user decide who may
 * appear, then the processor leaders are listed before the memory leaders, without repeating a
 * name. Processes are built by hand, so the expected names follow from the figures in each table.
 */
#include "Defaults/Defaults.h"
#include "Proc/SystemRoots.h"
#include "RunningProcesses/SystemProcess.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <gtest/gtest.h>

using nlohmann::json;

TEST(AgentConnectionRules, RetentionFollowsTheHistoryRangeSetting)
{
    TempHome home;
    Defaults defaults;
    EXPECT_EQ(AgentConnection::retentionDays(defaults), 30);
    // Whole numbers outside the known range go to the nearest end: -1 gives 7 days and 5 gives 90.
    // Text and fractions count as no setting and give 30, but 2.0 is accepted as 2.
    const std::pair<json, std::int64_t> cases[] = {{0, 7},  {1, 30},   {2, 90},   {5, 90},
                                                   {-1, 7}, {"2", 30}, {1.5, 30}, {2.0, 90}};
    for (const auto& [stored, days] : cases) {
        defaults.setValue("orvanel.historyRange", stored);
        EXPECT_EQ(AgentConnection::retentionDays(defaults), days) << stored.dump();
    }
}

namespace {
SystemProcess process(std::int32_t pid, std::string name, std::string path, std::uint32_t uid, double cpu = 0,
                      std::uint64_t ram = 0)
{
    return SystemProcess{.pid = pid,
                         .name = std::move(name),
                         .path = std::move(path),
                         .cpuPercent = cpu,
                         .ramBytes = ram,
                         .ownerUID = uid};
}

std::vector<std::string> names(const std::vector<ProcSample>& sample)
{
    std::vector<std::string> out;
    for (const auto& s : sample) out.push_back(s.name);
    return out;
}
}  // namespace

TEST(AgentConnectionRules, ProcessSampleSelectsTheUsersProgramsByTheTable)
{
    const ProcessSampleRules standard;
    std::vector<SystemProcess> processes{
        process(0, "kernel", "/usr/local/bin/k", 1000, 99),
        process(10, "system-account", "/usr/local/bin/s", 999, 90),
        process(11, "local-tool", "/usr/local/bin/tool", 1000, 10),
        process(12, "libexec", "/usr/libexec/helper", 1000, 80),
        process(13, "daemon", "/usr/lib/udisks2/udisksd", 1000, 70),
        process(14, "browser", "/usr/lib/firefox-esr/firefox-esr", 1000, 5),
        process(15, "systemd", "/lib/systemd/systemd", 1000, 60),
        process(16, "no-path", "", 1000, 1),
        process(17, "cc1plus", "/usr/lib/gcc/x86_64-linux-gnu/12/cc1plus", 1000, 95),
        process(18, "cc1plus-of-root", "/usr/lib/gcc/x86_64-linux-gnu/12/cc1plus", 0, 95),
    };
    processes[7].startedByUserProgram = processes[8].startedByUserProgram = true;  // a build's compiler pass
    // Kept names come in falling processor share: 95, 10, 5, 1. The browser stays although it
    // lives under /usr/lib/, where the daemon at 70 is left out, and an empty path does not
    // exclude a process.
    EXPECT_EQ(names(AgentConnection::processSample(processes, standard)),
              (std::vector<std::string>{"cc1plus", "local-tool", "browser", "no-path"}));
    EXPECT_TRUE(AgentConnection::processSample({process(1, "root", "/x", 0, 50)}, standard).empty());
}

TEST(AgentConnectionRules, ProcessorLeadersFirstThenMemoryLeadersEachNameOnce)
{
    std::vector<SystemProcess> processes;
    for (int i = 0; i < 20; ++i)
        processes.push_back(process(100 + i, "p" + std::to_string(i), "/opt/p", 1000, /*cpu*/ i, /*ram*/ 1000 - i));
    processes.push_back(process(200, "p19", "/opt/dup", 1000, 0, 5'000));  // same name as the processor leader
    const auto sample = AgentConnection::processSample(processes, ProcessSampleRules{});
    // The processor half is p19 down to p12. The memory half is the second p19 with 5,000, then p0
    // to p6; the repeated name is dropped and its place is not refilled, so 8 + 7 = 15.
    ASSERT_EQ(sample.size(), 15u);  // the memory leader shares its name with the processor leader: sent once
    EXPECT_EQ(sample.front().name, "p19");
    EXPECT_EQ(sample[7].name, "p12");
    EXPECT_EQ(sample[8].name, "p0");
    EXPECT_EQ(sample[14].name, "p6");
    // 1000 - 19 = 981: the entry kept for p19 is the processor leader's, not the namesake with
    // more memory.
    EXPECT_EQ(sample.front().ramBytes, 981.0);

    // A new scanner reports 0 % everywhere: the processor half is the first eight in snapshot order.
    std::vector<SystemProcess> fresh;
    for (int i = 0; i < 10; ++i) fresh.push_back(process(300 + i, "f" + std::to_string(i), "/opt/f", 1000, 0, i));
    const auto first = AgentConnection::processSample(fresh, ProcessSampleRules{});
    EXPECT_EQ(first.front().name, "f0");
    // The processor half is f0 to f7 and the memory half f9 down to f2. Together they cover all
    // ten names, f8 and f9 coming from memory alone.
    EXPECT_EQ(first.size(), 10u);
}

TEST(AgentConnectionRules, ThisSystemsTableKeepsUsrBinAndLeavesOutItsPlumbing)
{
    ProcessSampleRules rules;
    // The editor and the third process share a path, so the floor alone separates them: 1000 is
    // kept and 999 is not.
    rules.uidFloor = 1000;
    const auto linux = ProcessSampleRules::forThisSystem(SystemRoots{});
    EXPECT_EQ(linux.leftOut, rules.leftOut);
    EXPECT_EQ(linux.alwaysKept, rules.alwaysKept);
    for (const std::string& prefix : linux.leftOut) EXPECT_NE(prefix, "/usr/bin/");
    const std::vector<SystemProcess> processes{
        process(1, "editor", "/usr/bin/editor", 1000, 5),
        process(2, "journald", "/usr/lib/systemd/systemd-journald", 1000, 9),
        process(3, "daemon-user", "/usr/bin/editor", 999, 9),
    };
    EXPECT_EQ(names(AgentConnection::processSample(processes, rules)), (std::vector<std::string>{"editor"}));
}
