// This machine's package records against dpkg's own answers: who owns a sample of the programs in /usr/bin and
// /usr/sbin (dpkg-query -S), and that no file dpkg --verify finds changed or missing is called vouched for.

#include "Processes/CodeSignatureService.h"

#include "Commands/ProcessCommandRunner.h"
#include "Packages/DpkgRecords.h"
#include "Packages/PackageIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;
using Verdict = CodeSignatureService::Verdict;

namespace {

// Both tests call this first and skip with its text; an empty string means that they can run.
std::string skipReason()
{
    if (!fs::exists("/var/lib/dpkg/status")) return "no dpkg database on this machine";
    if (!ProcessCommandRunner::locateTool("dpkg-query") || !ProcessCommandRunner::locateTool("dpkg"))
        return "dpkg's tools are not installed";
    return {};
}

// Regular files with an execute bit, whose names a command line can carry.
std::vector<std::string> executablesIn(const std::vector<fs::path>& folders)
{
    std::vector<std::string> files;
    for (const fs::path& folder : folders) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string path = it->path().string();
            struct stat status {};
            // lstat looks at the entry itself, so a symbolic link is dropped here even when it
            // leads to a program.
            if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || !(status.st_mode & 0111)) continue;
            if (!isUsableListedPath(path)) continue;
            files.push_back(path);
        }
    }
    // Directory order is unspecified. Sorting gives the shuffle in the test a fixed starting
    // order, so that a traced seed stands for the same sample as long as the programs stay the
    // same.
    std::sort(files.begin(), files.end());
    return files;
}

// "libc6:amd64" becomes "libc6", and a name without a colon comes back unchanged.
std::string withoutArchitecture(std::string package)
{
    const std::size_t colon = package.find(':');
    if (colon != std::string::npos) package.erase(colon);
    return package;
}

// What dpkg-query -S says of some paths: the packages that list each path it found, and where diversions lead.
struct DpkgAnswers {
    std::map<std::string, std::set<std::string>> owners;
    std::map<std::string, std::pair<std::string, std::string>> divertedTo;  // target -> original, diverting package
};

// The exit status is not looked at: dpkg-query reports failure when a path belongs to no package,
// and the sample may well hold such paths. A path it did not find is simply absent from owners.
DpkgAnswers askDpkg(const std::vector<std::string>& paths)
{
    std::vector<std::string> argv{"dpkg-query", "-S"};
    argv.insert(argv.end(), paths.begin(), paths.end());
    const CommandResult result = systemCommandRunner().run(argv, std::chrono::minutes(2));
    EXPECT_FALSE(result.timedOut);
    DpkgAnswers answers;
    // A diversion takes two lines, "from" and then "to", so these two outlive a turn of the loop:
    // the first line fills them and the second pairs its path with them.
    std::string from, by;
    std::size_t start = 0;
    while (start < result.out.size()) {
        std::size_t end = result.out.find('\n', start);
        if (end == std::string::npos) end = result.out.size();
        const std::string line = result.out.substr(start, end - start);
        start = end + 1;
        // "diversion by dash from: /bin/sh", "local diversion to: /usr/bin/x.orig"
        if (line.starts_with("diversion by ") || line.starts_with("local diversion")) {
            const std::size_t colon = line.find(": /");
            if (colon == std::string::npos) continue;
            const std::string path = line.substr(colon + 2);
            // "diversion by " is 13 characters long, so "diversion by dash from: /bin/sh" yields
            // "dash". A local diversion has no package; the ":" used for it equals no owner, since
            // withoutArchitecture leaves no colon in a name.
            const std::string who = line.starts_with("local") ? ":" : line.substr(13, line.find(' ', 13) - 13);
            if (line.find(" from: ") != std::string::npos) {
                from = path;
                by = who;
            } else if (!from.empty()) {
                answers.divertedTo[path] = {from, by};
            }
            continue;
        }
        // Searching for the slash as well avoids stopping at an architecture: in "libc6:amd64:
        // /usr/x" the match is the second colon, and adding 2 starts the path at its slash.
        const std::size_t colon = line.find(": /");
        if (colon == std::string::npos) continue;
        std::set<std::string>& owners = answers.owners[line.substr(colon + 2)];
        std::string packages = line.substr(0, colon);
        // "foo:amd64, bar:i386" is cut at the comma into foo and bar. The last piece has no comma
        // after it, so it runs to the end of the text, and the step of 2 then carries the position
        // past the size and ends the loop.
        for (std::size_t at = 0; at <= packages.size();) {
            std::size_t comma = packages.find(", ", at);
            if (comma == std::string::npos) comma = packages.size();
            owners.insert(withoutArchitecture(packages.substr(at, comma - at)));
            at = comma + 2;
        }
    }
    return answers;
}

// The name dpkg's lists may give a file of /usr/bin or /usr/sbin when /bin and /sbin lead there.
std::optional<std::string> unmergedName(const std::string& path)
{
    // "/usr/bin/env" gives "/bin/env" where /bin is a link to /usr/bin. A real /bin folder, or a
    // link leading elsewhere, gives nothing, because the two names could then be different files.
    // The error code keeps a missing folder from throwing.
    for (const char* folder : {"bin", "sbin"}) {
        const std::string inside = std::string("/usr/") + folder + "/";
        std::error_code error;
        if (path.starts_with(inside) && fs::is_symlink(std::string("/") + folder, error) &&
            fs::equivalent(std::string("/") + folder, inside, error))
            return "/" + std::string(folder) + "/" + path.substr(inside.size());
    }
    return std::nullopt;
}

}  // namespace

TEST(CodeSignatureOnThisMachine, OwnersOfProgramsAgreeWithDpkg)
{
    if (const std::string reason = skipReason(); !reason.empty()) GTEST_SKIP() << reason;
    std::vector<std::string> programs = executablesIn({"/usr/bin", "/usr/sbin"});
    if (programs.empty()) GTEST_SKIP() << "no programs in /usr/bin or /usr/sbin";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("sample seed " + std::to_string(seed));
    std::shuffle(programs.begin(), programs.end(), std::mt19937(seed));
    programs.resize(std::min<std::size_t>(programs.size(), 200));

    std::vector<std::string> asked = programs;
    for (const std::string& program : programs)
        if (const auto other = unmergedName(program)) asked.push_back(*other);
    DpkgAnswers dpkg = askDpkg(asked);
    // A diversion's target is listed under its original name only: ask for the originals the sample missed.
    std::vector<std::string> originals;
    for (const auto& [target, original] : dpkg.divertedTo)
        if (!dpkg.owners.contains(original.first)) originals.push_back(original.first);
    if (!originals.empty()) dpkg.owners.merge(askDpkg(originals).owners);

    PackageIndex index(PackagePlaces::system());
    int owned = 0;
    for (const std::string& program : programs) {
        std::set<std::string> expected;
        for (const std::optional<std::string>& name : {std::optional(program), unmergedName(program)}) {
            if (!name) continue;
            if (const auto owners = dpkg.owners.find(*name); owners != dpkg.owners.end())
                expected.insert(owners->second.begin(), owners->second.end());
            // A diversion replaces what was gathered so far. With /bin/sh diverted by dash to
            // /bin/sh.distrib, the file at the target belongs to the packages listing /bin/sh
            // other than dash, whose own copy stays at /bin/sh.
            if (const auto diverted = dpkg.divertedTo.find(*name); diverted != dpkg.divertedTo.end()) {
                expected.clear();
                if (const auto owners = dpkg.owners.find(diverted->second.first); owners != dpkg.owners.end())
                    for (const std::string& owner : owners->second)
                        if (owner != diverted->second.second) expected.insert(owner);
            }
        }
        const FileOwner owner = index.owner(program);
        if (expected.empty()) {
            EXPECT_EQ(owner.kind, FileOwner::Kind::unowned) << program << " is no package's for dpkg";
        } else {
            ++owned;
            EXPECT_EQ(owner.kind, FileOwner::Kind::package) << program;
            EXPECT_TRUE(expected.contains(owner.name))
                << program << ": ours " << owner.name << ", dpkg's " << *expected.begin();
        }
    }
    std::printf("%zu programs, %d of them owned by a package\n", programs.size(), owned);
}

TEST(CodeSignatureOnThisMachine, NoFileDpkgFindsChangedIsVouchedFor)
{
    if (const std::string reason = skipReason(); !reason.empty()) GTEST_SKIP() << reason;
    const CommandResult verify = systemCommandRunner().run({"dpkg", "--verify"}, std::chrono::minutes(10));
    ASSERT_FALSE(verify.timedOut);
    ASSERT_NE(verify.exitStatus, -1);

    PackageIndex index(PackagePlaces::system());
    CodeSignatureService service(index);
    int flagged = 0;
    std::map<Verdict::Kind, int> kinds;
    std::size_t start = 0;
    while (start < verify.out.size()) {
        std::size_t end = verify.out.find('\n', start);
        if (end == std::string::npos) end = verify.out.size();
        // dpkg(1): nine check columns ("??5??????" or "missing"), a space, the conffile mark, a space, the path.
        const std::string line = verify.out.substr(start, end - start);
        start = end + 1;
        // Nine columns, a space, the mark and a space make 12 characters, so the path starts at
        // index 12. The length test comes first because it guards that index; lines of another
        // shape are passed over.
        if (line.size() <= 12 || line[12] != '/') continue;
        // Index 2 is the third check column, where 5 marks a checksum that differs. In "missing"
        // that index holds an s, so such lines need a test of their own.
        if (line[2] != '5' && !line.starts_with("missing")) continue;
        const std::string path = line.substr(12);
        ++flagged;
        const Verdict verdict = service.verdict(path);
        ++kinds[verdict.kind];
        // Unknown is accepted beside unsigned because a missing file has no content to judge. What
        // must not appear is a verdict that vouches for the file.
        EXPECT_TRUE(verdict.kind == Verdict::Kind::unsignedCode || verdict.kind == Verdict::Kind::unknown)
            << path << " is changed or missing for dpkg --verify";
    }
    std::printf("dpkg --verify: %d files changed or missing; verdicts: %d unsigned, %d unknown\n", flagged,
                kinds[Verdict::Kind::unsignedCode], kinds[Verdict::Kind::unknown]);
}
