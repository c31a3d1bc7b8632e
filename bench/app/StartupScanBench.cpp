// The full startup scan against systemctl's own listing of the unit files.
//
// This machine: the scan as the application runs it (each manager asked over D-Bus where one answers, its unit
// folders read where none does, the kernel's modules) against the pair of commands that list the installable units
// of both managers, `systemctl list-unit-files --state=enabled,disabled` and the same with --user, each started
// as a child process. Target: the scan in at most 2x the pair's time.
//
// A generated machine: 600 units in a machine's unit folders under a temporary root (enabled, disabled, masked,
// static, with drop-ins), no manager, against `systemctl --root=<root> list-unit-files --state=enabled,disabled`
// reading the same tree. Nothing of it is kept in the repository: it is written at run time.
//
// StartupScanBench [--runs N] [--keep]

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"
#include "Startup/StartupScanner.h"

#include <QCoreApplication>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kUnits = 600;

void write(const fs::path& path, const std::string& contents)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

void link(const fs::path& target, const fs::path& at)
{
    fs::create_directories(at.parent_path());
    fs::create_symlink(target, at);
}

// Unit files as packages ship them: most enabled or disabled services, some timers and sockets, masks, static
// helpers and drop-ins. Links are relative, so systemctl --root reads them as the scan does.
void generate(const fs::path& root)
{
    const fs::path vendor = root / "usr/lib/systemd/system";
    const fs::path config = root / "etc/systemd/system";
    write(root / "opt/bin/daemon", "#!/bin/sh\n");
    for (int i = 0; i < kUnits; ++i) {
        const std::string type = i % 10 == 0 ? ".timer" : i % 10 == 1 ? ".socket" : ".service";
        const std::string name = "vendor" + std::to_string(i % 40) + "-unit" + std::to_string(i) + type;
        std::string text = "[Unit]\nDescription=Unit " + std::to_string(i) + "\nDocumentation=man:unit(8)\n";
        text += "After=network.target\n\n[Service]\nType=simple\nExecStart=-" +
                (i % 7 == 0 ? root.string() + "/opt/missing/daemon" : root.string() + "/opt/bin/daemon") +
                " --foreground --config /etc/unit.conf\nRestart=on-failure\n";
        if (i % 5 != 0) text += "\n[Install]\nWantedBy=multi-user.target\n";
        write(vendor / name, text);
        if (i % 3 == 0 && i % 5 != 0)
            link(fs::path("../../../../usr/lib/systemd/system") / name, config / "multi-user.target.wants" / name);
        if (i % 50 == 7) link("/dev/null", config / name);
        if (i % 25 == 3) write(config / (name + ".d") / "override.conf", "[Service]\nNice=5\n");
    }
}

int countLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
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
    ProcessCommandRunner processes;
    std::printf("load average %s\n", loadAverage().c_str());

    // This machine.
    const StartupItemsScanner::Places places = StartupItemsScanner::Places::system();
    const bool userManager = places.userManager && places.userManager->listUnitFiles({}, {"*.none"}).has_value();
    const bool machineManager = places.machineManager && places.machineManager->listUnitFiles({}, {"*.none"});
    StartupScanner::Scan scan;
    const double scanSeconds = bestSeconds(runs, [&] { scan = StartupScanner::scanDetailed(places); });
    CommandResult machineList, userList;
    const double pairSeconds = bestSeconds(runs, [&] {
        machineList = processes.run(
            {"systemctl", "list-unit-files", "--state=enabled,disabled", "--no-legend", "--no-pager"}, 60s);
        userList = processes.run(
            {"systemctl", "--user", "list-unit-files", "--state=enabled,disabled", "--no-legend", "--no-pager"}, 60s);
    });
    std::printf("this machine: user manager %s, machine manager %s\n",
                userManager ? "answers" : "absent (folders read)",
                machineManager ? "answers" : "absent (folders read)");
    std::printf("  scan:                     %8.4f s  %zu entries, %lld unreadable (best of %d)\n", scanSeconds,
                scan.entries.size(), static_cast<long long>(scan.unreadable.size()), runs);
    std::printf("  systemctl pair:           %8.4f s  %d + %d unit files, exit %d and %d\n", pairSeconds,
                countLines(machineList.out), countLines(userList.out), machineList.exitStatus, userList.exitStatus);
    const double ratio = scanSeconds / pairSeconds;
    std::printf("  ratio scan / pair: %.3fx (target <= 2x)\n", ratio);

    // A generated machine.
    const fs::path root = fs::temp_directory_path() / ("orvanel-startup-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    generate(root);
    StartupItemsScanner::Places generated{.home = QString::fromStdString((root / "home").string()),
                                          .userUnits = {},
                                          .machineUnits = UnitScope::forMachine(root),
                                          .sysModule = root / "sys/module"};
    StartupScanner::Scan generatedScan;
    const double generatedSeconds = bestSeconds(runs, [&] { generatedScan = StartupScanner::scanDetailed(generated); });
    CommandResult rootList;
    const double rootSeconds = bestSeconds(runs, [&] {
        rootList = processes.run({"systemctl", "--root=" + root.string(), "list-unit-files", "--state=enabled,disabled",
                                  "--no-legend", "--no-pager"},
                                 60s);
    });
    std::printf("generated machine: %d unit files\n", kUnits);
    std::printf("  scan:                     %8.4f s  %zu entries\n", generatedSeconds, generatedScan.entries.size());
    std::printf("  systemctl --root:         %8.4f s  %d unit files, exit %d\n", rootSeconds, countLines(rootList.out),
                rootList.exitStatus);
    std::printf("  ratio scan / systemctl: %.3fx\n", generatedSeconds / rootSeconds);
    if (!keep) fs::remove_all(root);

    const bool measured = machineList.exitStatus == 0 && userList.exitStatus == 0;
    return measured && ratio <= 2.0 ? 0 : 1;
}
