// The full startup scan against a per-file reference on one generated machine: 500 launch property lists across
// both machine folders, 200 privileged helpers (half launched by a daemon, half left behind), 300 application
// bundles with an Info.plist (some declaring helpers), a fixture launchctl and extension tool (shell scripts
// answering from files). Nothing of it is kept in the repository: it is written at run time.
//
// The reference is `find <root> -name '*.plist' -exec plistutil -i {} -o /dev/null \;`: one process per list over
// the same 800 lists, as a scan that started one launchctl per list would. Target: the scan in at most 0.2x its
// time. The scan's child processes are counted; the count a scan asking launchctl once per item would start is
// printed beside it.
//
// StartupScanBench [--runs N] [--keep]

#include "BenchTiming.h"
#include "Startup/StartupScanner.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kAgents = 250;
constexpr int kDaemons = 250;
constexpr int kHelpers = 200;
constexpr int kApps = 300;

// Counts the child processes the scan starts.
class CountingRunner final : public CommandRunner {
public:
    explicit CountingRunner(CommandRunner& inner) : m_inner(inner) {}
    using CommandRunner::run;
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                      OutputStreams streams) override
    {
        ++m_count;
        return m_inner.run(argv, timeout, streams);
    }
    int count() const { return m_count; }
    void reset() { m_count = 0; }

private:
    CommandRunner& m_inner;
    std::atomic<int> m_count{0};
};

void write(const fs::path& path, const std::string& contents)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string xmlList(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

std::string job(const std::string& label, const std::string& program)
{
    return xmlList("<dict>\n\t<key>Label</key>\n\t<string>" + label +
                   "</string>\n\t<key>ProgramArguments</key>\n\t<array>\n\t\t<string>" + program +
                   "</string>\n\t\t<string>--daemon</string>\n\t</array>\n\t<key>RunAtLoad</key>\n\t<true/>\n"
                   "\t<key>KeepAlive</key>\n\t<true/>\n</dict>");
}

void script(const fs::path& path, const std::string& body)
{
    write(path, "#!/bin/sh\n" + body);
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

void generate(const fs::path& root)
{
    const std::string r = root.string();
    std::string disabledSystem = "disabled services = {\n";
    std::string disabledUser = "disabled services = {\n";
    for (int i = 0; i < kHelpers; ++i)
        write(root / "Library/PrivilegedHelperTools" /
                  ("com.vendor" + std::to_string(i % 40) + ".helper" + std::to_string(i)),
              "#!");
    for (int i = 0; i < kApps; ++i) {
        std::string body = "<dict>\n\t<key>CFBundleIdentifier</key>\n\t<string>com.vendor" + std::to_string(i % 60) +
                           ".app" + std::to_string(i) + "</string>\n\t<key>CFBundleName</key>\n\t<string>App " +
                           std::to_string(i) + "</string>\n";
        if (i < 50) {
            body += "\t<key>SMPrivilegedExecutables</key>\n\t<dict>\n";
            for (int h = i; h < kHelpers; h += 50)
                if (h % 3 == 0)
                    body += "\t\t<key>com.vendor" + std::to_string(h % 40) + ".helper" + std::to_string(h) +
                            "</key>\n\t\t<string>anchor apple generic</string>\n";
            body += "\t</dict>\n";
        }
        write(root / "Applications" / ("App" + std::to_string(i) + ".app") / "Contents/Info.plist",
              xmlList(body + "</dict>"));
        write(root / "Applications" / ("App" + std::to_string(i) + ".app") / "Contents/MacOS/app", "#!");
    }
    for (int i = 0; i < 20; ++i)
        write(root / "Library/Application Support" / ("Vendor" + std::to_string(i)) / "agent", "#!");
    for (int i = 0; i < kAgents; ++i) {
        const std::string label = "com.vendor" + std::to_string(50 + i % 30) + ".agent" + std::to_string(i);
        const std::string program =
            i % 5 == 0   ? r + "/Library/Application Support/Vendor" + std::to_string(i % 20) + "/agent"
            : i % 7 == 0 ? r + "/missing/agent" + std::to_string(i)
                         : r + "/Applications/App" + std::to_string(i % kApps) + ".app/Contents/MacOS/app";
        write(root / "Library/LaunchAgents" / (label + ".plist"), job(label, program));
        if (i % 4 == 0) disabledUser += "\t\"" + label + "\" => disabled\n";
    }
    for (int i = 0; i < kDaemons; ++i) {
        const std::string label = "com.vendor" + std::to_string(i % 90) + ".daemon" + std::to_string(i);
        const std::string program =
            i < kHelpers / 2 ? r + "/Library/PrivilegedHelperTools/com.vendor" + std::to_string(i % 40) + ".helper" +
                                   std::to_string(i)
            : i % 5 == 0 ? r + "/Library/Application Support/Vendor" + std::to_string(i % 20) + "/agent"
            : i % 7 == 0 ? r + "/missing/daemon" + std::to_string(i)
                         : r + "/Applications/App" + std::to_string(i % kApps) + ".app/Contents/MacOS/app";
        write(root / "Library/LaunchDaemons" / (label + ".plist"), job(label, program));
        if (i % 3 == 0)
            disabledSystem += "\t\"" + label + "\" => disabled\n";
        else
            disabledSystem += "\t\"" + label + "\" => enabled\n";
    }
    write(root / "tools/disabled-system.txt", disabledSystem + "}\n");
    write(root / "tools/disabled-user.txt", disabledUser + "}\n");
    script(root / "tools/launchctl", "case \"$2\" in\n  system) exec cat '" + r +
                                         "/tools/disabled-system.txt' ;;\n"
                                         "  *) exec cat '" +
                                         r + "/tools/disabled-user.txt' ;;\nesac\n");
    script(root / "tools/systemextensionsctl",
           "printf '2 extension(s)\\n--- com.apple.system_extension.network_extension\\n"
           "enabled\\tactive\\tteamID\\tbundleID (version)\\tname\\t[state]\\n"
           "*\\t*\\tAB12\\tcom.vendor1.vpn (1.0)\\tVendor VPN\\t[activated enabled]\\n"
           "\\t*\\tAB12\\tcom.vendor2.filter (2.0)\\tFilter\\t[activated waiting for user]\\n'\n");
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--keep")
            keep = true;
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--keep]\n", argv[0]);
            return 2;
        }
    }
    const fs::path root = fs::temp_directory_path() / ("orvanel-startup-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    generate(root);
    const QString r = QString::fromStdString(root.string());
    StartupItemsScanner::Places places{.home = r + QStringLiteral("/home"),
                                       .launchctl = r + QStringLiteral("/tools/launchctl"),
                                       .launchAgents = r + QStringLiteral("/Library/LaunchAgents"),
                                       .launchDaemons = r + QStringLiteral("/Library/LaunchDaemons"),
                                       .helperTools = r + QStringLiteral("/Library/PrivilegedHelperTools"),
                                       .extensionDatabase = r + QStringLiteral("/Library/SystemExtensions/db.plist"),
                                       .systemextensionsctl = r + QStringLiteral("/tools/systemextensionsctl"),
                                       .applicationRoots = {root / "Applications"}};

    ProcessCommandRunner processes;
    CountingRunner counting(processes);
    StartupScanner::Scan scan;
    const double scanSeconds = bestSeconds(runs, [&] {
        counting.reset();
        scan = StartupScanner::scanDetailed(counting, places);
    });

    int machineItems = 0, vendorGone = 0, orphanHelpers = 0;
    for (const StartupEntry& entry : scan.entries) {
        if (entry.kind == StartupEntry::Kind::systemService ||
            (entry.kind == StartupEntry::Kind::daemon && entry.plistPath && entry.id == *entry.plistPath))
            ++machineItems, vendorGone += entry.vendorGone;
        if (entry.kind == StartupEntry::Kind::daemon && entry.plistPath && entry.id != *entry.plistPath)
            ++orphanHelpers;
    }
    const int perItemProcesses = 1 + machineItems + vendorGone + orphanHelpers + 1;

    const std::vector<std::string> reference = {"find", root.string(), "-name", "*.plist",   "-exec", "plistutil",
                                                "-i",   "{}",          "-o",    "/dev/null", ";"};
    int referenceStatus = -1;
    const double referenceSeconds =
        bestSeconds(std::max(1, runs / 2), [&] { referenceStatus = processes.run(reference, 600s).exitStatus; });

    std::printf("machine: %d launch lists, %d helpers, %d applications (load average %s)\n", kAgents + kDaemons,
                kHelpers, kApps, loadAverage().c_str());
    std::printf("scan:                 %8.3f s  %zu entries, %lld unreadable, %d child processes (best of %d)\n",
                scanSeconds, scan.entries.size(), static_cast<long long>(scan.unreadable.size()), counting.count(),
                runs);
    std::printf("one launchctl per item would start %d child processes\n", perItemProcesses);
    std::printf("find -exec plistutil: %8.3f s  %d lists, exit %d\n", referenceSeconds, kAgents + kDaemons + kApps,
                referenceStatus);
    std::printf("ratio scan / reference: %.3fx (target <= 0.2x)\n", scanSeconds / referenceSeconds);
    if (!keep) fs::remove_all(root);
    return referenceStatus == 0 && scanSeconds <= 0.2 * referenceSeconds ? 0 : 1;
}
