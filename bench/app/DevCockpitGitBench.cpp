// The cockpit's Git projects refresh on a generated home: refreshGit() (the search, then every project read side
// by side in this process: status, last commit, metadata) beside the same search run whole, `git status --porcelain
// -b` and `git log -1 --format=%ct` run one after the other. Targets: refreshGit() at most 0.5 times their time, the
// search well within its 8-second time-out, and the statuses git's own (10 dirty, 10 ahead, 10 clean).
//
// The home holds 30 repositories with some history (a third with local changes, a third ahead of a local
// remote), and 200,000 other files: half in folders the search prunes (node_modules, target, build), half in
// folders it walks. Everything lives in a temporary folder removed at the end.
//
// DevCockpitGitBench [--files N] [--runs R]

#include "Commands/ProcessCommandRunner.h"
#include "BenchTiming.h"
#include "DevCockpit/DevCockpitGitScan.h"
#include "DevCockpit/DevCockpitGitSearch.h"
#include "DevCockpit/DevCockpitLocalScans.h"
#include "DevCockpit/DevCockpitViewModel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Runs git inside `folder` with identity and branch name given on the command line, so that
// commits work without any configuration in the generated home. The fixed name main matters
// because the push below names that branch as its source. The result tells whether git exited with
// 0; the calls below do not look at it, and a step that failed shows up in the project counts at
// the end.
bool git(ProcessCommandRunner& runner, const fs::path& folder, std::vector<std::string> arguments)
{
    std::vector<std::string> argv = {"/usr/bin/git",
                                     "-c",
                                     "user.name=Bench",
                                     "-c",
                                     "user.email=bench@example.org",
                                     "-c",
                                     "init.defaultBranch=main",
                                     "-C",
                                     folder.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runner.run(argv, 60s).exitStatus == 0;
}

// `count` small files spread over folders of 1,000 right below `folder`.
void files(const fs::path& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        const fs::path sub = folder / ("d" + std::to_string(i / 1000));
        // The folder is made just before its first file. A count of 3,333 gives d0 to d3, the last
        // with 333 files.
        if (i % 1000 == 0) fs::create_directories(sub);
        std::ofstream(sub / ("f" + std::to_string(i) + ".txt")) << i;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int fileCount = 200'000;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // No lower bound is needed here: with 0 the filler loops make nothing and the projects
        // alone remain.
        if (argument == "--files" && i + 1 < argc)
            fileCount = std::atoi(argv[++i]);
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--files N] [--runs R]\n", argv[0]);
            return 2;
        }
    }
    QTemporaryDir folder;
    // HOME is changed before the application object and the model are made, so that whatever looks
    // up the home folder from then on finds the generated one.
    const fs::path home = folder.path().toStdString();
    ::setenv("HOME", home.c_str(), 1);
    QCoreApplication application(argc, argv);
    ProcessCommandRunner runner;

    std::printf("making the home in %s...\n", home.c_str());
    std::fflush(stdout);
    // One bare repository serves as the remote of all the projects that are ahead, each with its
    // own branch in it. It must not count as a project itself, since the check at the end expects
    // exactly 30.
    const fs::path origin = home / "remotes/origin.git";
    fs::create_directories(origin);
    git(runner, origin, {"init", "-q", "--bare"});
    for (int r = 0; r < 30; ++r) {
        const fs::path repo = home / (r < 20 ? "code" : "work") / ("project" + std::to_string(r));
        fs::create_directories(repo);
        git(runner, repo, {"init", "-q"});
        std::ofstream(repo / "package.json")
            << R"({"description":"Project )" << r << R"(","dependencies":{"react":"18"}})";
        std::ofstream(repo / "README.md") << "# Project\n\nA generated project for the benchmark of the cockpit.\n";
        // Without this rule the files put into node_modules after the last commit would be
        // untracked changes, and every project would read as dirty.
        std::ofstream(repo / ".gitignore") << "node_modules/\n";
        // Each pass writes another number into main.js, as a commit with nothing changed would
        // fail. The stream is a temporary, closed at the end of its statement, so git add sees the
        // full content.
        for (int c = 0; c < 5; ++c) {
            std::ofstream(repo / "main.js") << "console.log(" << c << ")\n";
            git(runner, repo, {"add", "."});
            git(runner, repo, {"commit", "-q", "-m", "change " + std::to_string(c)});
        }
        // The remainder of r by 3 sets the status: 1, 4, ... 28 get an uncommitted change, 2, 5,
        // ... 29 get a commit their upstream lacks, and 0, 3, ... 27 stay clean, which makes 10 of
        // each.
        if (r % 3 == 1) std::ofstream(repo / "main.js") << "console.log('dirty')\n";
        if (r % 3 == 2) {
            // The order matters. The push puts the five commits on the remote, the fetch creates
            // the tracking branch that the upstream setting needs, and only then comes the extra
            // commit, which leaves the project one ahead. Pushed after that commit, it would read
            // as clean.
            git(runner, repo, {"push", "-q", origin.string(), "main:project" + std::to_string(r)});
            git(runner, repo, {"remote", "add", "origin", origin.string()});
            git(runner, repo, {"fetch", "-q", "origin"});
            git(runner, repo, {"branch", "-q", "-u", "origin/project" + std::to_string(r)});
            std::ofstream(repo / "main.js") << "console.log('ahead')\n";
            git(runner, repo, {"commit", "-q", "-am", "ahead"});
        }
        // Written after the commits, so these files never enter the history. With the default,
        // 200,000 / 2 / 30 gives 3,333 files a project, 99,990 in all.
        files(repo / "node_modules", fileCount / 2 / 30);
    }
    files(home / "Documents", fileCount / 2);  // three levels down: the search walks all of them

    const QString homeText = QString::fromStdString(home.string());
    std::vector<std::string> findArgv = {"/usr/bin/find"};
    // The arguments are taken from the scan's own code, so the search timed here stays the same as
    // the application's when that changes.
    for (const QString& argument : DevCockpitGitScan::searchArguments(homeText))
        findArgv.push_back(argument.toStdString());

    DevCockpitViewModel model(DevCockpitViewModel::Setup{.scans = std::make_shared<DevCockpitLocalScans>()});
    // Makes the refresh a blocking call that can be timed. The handler is connected before the
    // refresh starts so that no change is missed, and it leaves the loop only at a settled state,
    // not at one in between. The settling signal has to arrive while the loop runs, because a quit
    // before exec() has no effect. With the loop as context, the connection ends with it, and
    // later rounds do not reach a dead loop.
    const auto refresh = [&model] {
        QEventLoop loop;
        QObject::connect(&model, &DevCockpitViewModel::gitStateChanged, &loop, [&] {
            if (model.gitState().isSettled()) loop.quit();
        });
        model.refreshGit();
        loop.exec();
    };
    std::printf("load average before: %s (%ld processors)\n", loadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    refresh();  // warms the file system caches

    DevCockpitGitSearch::SplitRunner splitRunner(runner, homeText, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<double> refreshTimes, searchTimes, splitTimes, gitTimes, sequentialTimes;
    bool sameOutput = true;
    std::size_t found = 0;
    for (int run = 0; run < runs; ++run) {
        refreshTimes.push_back(timed(refresh));
        std::vector<std::string> repos;
        const double search = timed([&] {
            const std::string out = runner.run(findArgv, 60s, OutputStreams::separate, {{"LC_ALL", "C"}}).out;
            // Each line names a project's .git entry, and dropping its last 5 characters, "/.git",
            // leaves the project: "/tmp/x/code/project0/.git", 25 characters, becomes the first
            // 20. Text after the last newline is not taken.
            for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
                repos.push_back(out.substr(at, end - at - 5));
        });
        found = repos.size();
        searchTimes.push_back(search);
        CommandResult split;
        splitTimes.push_back(timed([&] {
            // Arguments, time limit and environment are the same as for the single search, so that
            // the two results can be compared as a whole.
            split = splitRunner.run(findArgv, 60s, OutputStreams::separate, {{"LC_ALL", "C"}});
        }));
        // This search is run apart from the timings, only for the comparison. Once a round has
        // differed the flag stays false, and later rounds skip the extra search.
        sameOutput = sameOutput && split == runner.run(findArgv, 60s, OutputStreams::separate, {{"LC_ALL", "C"}});
        gitTimes.push_back(timed([&] {
            for (const std::string& repo : repos) {
                runner.run({"/usr/bin/git", "-C", repo, "status", "--porcelain", "-b"}, 60s);
                runner.run({"/usr/bin/git", "-C", repo, "log", "-1", "--format=%ct"}, 60s);
            }
        }));
        // Adds up the search and the git calls of the same round, so both parts of the sum saw a
        // similar load.
        sequentialTimes.push_back(search + gitTimes.back());
    }

    int dirty = 0, ahead = 0, clean = 0;
    // The list is the one left by the last refresh; the booleans add as 0 or 1.
    for (const GitRepo& repo : model.gitRepos()) {
        dirty += repo.status == QStringLiteral("dirty");
        ahead += repo.status == QStringLiteral("ahead");
        clean += repo.status == QStringLiteral("clean");
    }
    std::printf("runs: %d each, interleaved; best / median\n", runs);
    std::printf(
        "refreshGit():                        %7.3f s / %7.3f s  %lld projects (%d dirty, %d ahead, %d clean)\n",
        *std::min_element(refreshTimes.begin(), refreshTimes.end()), median(refreshTimes),
        static_cast<long long>(model.gitRepos().size()), dirty, ahead, clean);
    std::printf("the search alone:                    %7.3f s / %7.3f s  %zu found (time-out 8 s)\n",
                *std::min_element(searchTimes.begin(), searchTimes.end()), median(searchTimes), found);
    std::printf("search, then status and log in turn: %7.3f s / %7.3f s\n",
                *std::min_element(sequentialTimes.begin(), sequentialTimes.end()), median(sequentialTimes));
    std::printf("ratio refreshGit() / in turn:        %7.2fx median (target <= 0.5x)\n",
                median(refreshTimes) / median(sequentialTimes));
    // The scan splits the search over several finds side by side; their joined output is the one search's.
    std::printf("the search split as the scan runs it: %6.3f s / %7.3f s  %.2fx the one search, median; %s\n",
                *std::min_element(splitTimes.begin(), splitTimes.end()), median(splitTimes),
                median(splitTimes) / median(searchTimes), sameOutput ? "same output" : "OUTPUT DIFFERS");
    // The reading is not timed by itself but estimated by subtracting medians: a refresh of 0.30 s
    // with a split search of 0.10 s leaves 0.20 s. Noise in either median goes straight into the
    // result.
    std::printf("reading the projects (minus search): %7.3f s against %.3f s in turn, %.2fx median\n",
                median(refreshTimes) - median(splitTimes), median(gitTimes),
                (median(refreshTimes) - median(splitTimes)) / median(gitTimes));
    std::printf("load average after: %s\n", loadAverage().c_str());
    const bool statusesRight = dirty == 10 && ahead == 10 && clean == 10;
    if (!statusesRight) std::printf("STATUSES DIFFER from git's: 10 dirty, 10 ahead, 10 clean expected\n");
    // The exit status stands for correctness alone: 30 projects, equal search output and the
    // expected statuses. The time targets are printed but do not make the run fail.
    return model.gitRepos().size() == 30 && sameOutput && statusesRight ? 0 : 1;
}
