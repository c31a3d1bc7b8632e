// The one run on this machine's own /proc and /sys: the collectors must agree with the system's tools.

#include "Collectors/CPUCollector.h"
#include "Collectors/DiskCollector.h"
#include "Collectors/MemoryCollector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {
std::string commandOutput(const char* command)
{
    std::string out;
    if (FILE* pipe = ::popen(command, "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

std::uint64_t memTotalKiB()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t value = 0;
    while (meminfo >> key >> value) {
        if (key == "MemTotal:") return value;
        meminfo.ignore(256, '\n');
    }
    return 0;
}
}  // namespace

TEST(LiveMachine, CollectorsAgreeWithTheSystemTools)
{
    CPUCollector cpu;
    cpu.collect();
    const CPUMetrics second = cpu.collect();
    // Every online processor, also those this process may not run on (nproc counts only those).
    EXPECT_EQ(second.corePercents.size(), std::stoul(commandOutput("getconf _NPROCESSORS_ONLN")));

    const std::uint64_t kib = memTotalKiB();
    ASSERT_GT(kib, 0u);
    EXPECT_EQ(MemoryCollector().collect().totalBytes, kib * 1024);

    // "1B-blocks\n<size>\n"
    const std::string df = commandOutput("df -B1 --output=size /");
    const std::size_t newline = df.find('\n');
    ASSERT_NE(newline, std::string::npos) << df;
    EXPECT_EQ(DiskCollector().collect().totalBytes, std::stoull(df.substr(newline + 1)));
}
