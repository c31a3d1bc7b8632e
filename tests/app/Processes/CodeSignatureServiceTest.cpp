/*
 * Checks the verdicts on files of a made-up package system, then the service's cache with counting
 * callbacks in place of the records. In the first group a FakePackageSystem lays out the files, a
 * PackageIndex is built over its places, and the service judges paths through that index. The
 * service carries state from one call to the next, so the order of calls inside a test is part of
 * what it checks, and cachedCount shows what was stored. The last tests cover equality of verdicts
 * and calls from several threads.
 */
#include "Processes/CodeSignatureService.h"

#include "FakePackageSystem.h"
#include "Packages/PackageIndex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using Verdict = CodeSignatureService::Verdict;

namespace {

struct VerdictCase {
    const char* label;
    const char* path;  // below the fixture system's root
    Verdict verdict;
};

// The test below compares cachedCount with the number of rows, so each row needs a path of its
// own: a repeated path would be stored once and leave the count short.
const VerdictCase kVerdictCases[] = {
    {"the distribution's file, unchanged", "/usr/bin/verifie", Verdict::apple()},
    {"the distribution's file under /bin", "/bin/outil", Verdict::apple()},
    {"the distribution's conffile, unchanged", "/etc/outils.conf", Verdict::apple()},
    {"a diverted file, under its package's checksum", "/usr/bin/sh.distrib", Verdict::apple()},
    {"an old version only the distribution offered", "/usr/bin/vieux", Verdict::apple()},
    {"a third party's file", "/opt/tiers/bin/tiers", Verdict::developerID(u"Atelier Tiers"_s)},
    {"a package no source offers, foreign maintainer", "/usr/bin/perso", Verdict::developerID(u"Moi"_s)},
    {"a Flatpak's program", "/flatpak/app/org.exemple.Visionneuse/current/active/files/bin/visionneuse",
     Verdict::developerID(u"flathub-fr"_s)},
    {"a Flatpak's deployment folder", "/flatpak/app/org.exemple.SansDeploy", Verdict::developerID(u"depot-fr"_s)},
    {"a Flatpak whose remote is unrecorded", "/flatpak/app/org.exemple.Boucle", Verdict::developerID(std::nullopt)},
    {"changed since installation", "/usr/bin/modifie", Verdict::unsignedCode()},
    {"the administrator's file over a diverted one", "/usr/bin/remplace", Verdict::unsignedCode()},
    {"under /usr/local", "/usr/local/bin/maison", Verdict::unsignedCode()},
    {"under /opt, outside packages", "/opt/seul/seul", Verdict::unsignedCode()},
    {"a package without checksums", "/usr/bin/sans-sommes", Verdict::unknown()},
    {"a folder of a package", "/opt/tiers/bin", Verdict::unknown()},
    {"missing", "/usr/bin/absent", Verdict::unknown()},
    {"a loop of links", "/usr/bin/boucle", Verdict::unknown()},
};

}  // namespace

TEST(CodeSignatureService, PackagesVouchForTheirFiles)
{
    const FakePackageSystem system;
    PackageIndex index(system.places());
    CodeSignatureService service(index);
    for (const VerdictCase& c : kVerdictCases)
        EXPECT_EQ(service.verdict(system.at(c.path).string()), c.verdict) << c.label;
    EXPECT_EQ(service.cachedCount(), std::size(kVerdictCases));
    EXPECT_EQ(service.verdict(""), Verdict::unknown());
    EXPECT_EQ(service.cachedCount(), std::size(kVerdictCases)) << "the empty path is never stored";
}

TEST(CodeSignatureService, APathIsJudgedOnceForTheLifeOfTheProgram)
{
    const FakePackageSystem system;
    PackageIndex index(system.places());
    CodeSignatureService service(index);
    const std::string tool = system.at("/usr/bin/verifie").string();
    EXPECT_EQ(service.verdict(tool), Verdict::apple());
    system.write("/usr/bin/verifie", "#!/bin/sh\necho autre chose\n");
    EXPECT_EQ(service.verdict(tool), Verdict::apple()) << "a file replaced at the same path keeps its verdict";
    // A second service shares the index but starts with an empty cache. That it answers unsigned
    // for the same path shows that the earlier answer came from what the first service had stored.
    CodeSignatureService fresh(index);
    EXPECT_EQ(fresh.verdict(tool), Verdict::unsignedCode());
}

TEST(CodeSignatureService, UnreadablePackageRecordsNeverCallAFileUnsigned)
{
    const FakePackageSystem system;
    // The status file goes before the index is built, so the index cannot have read it.
    std::filesystem::remove(system.at("/var/lib/dpkg/status"));
    PackageIndex index(system.places());
    CodeSignatureService service(index);
    // With the records in place the table above expects apple for the first path and unsigned for
    // the other three. Without them even a path under /usr/local is unknown.
    for (const char* path : {"/usr/bin/verifie", "/usr/bin/modifie", "/usr/local/bin/maison", "/opt/seul/seul"})
        EXPECT_EQ(service.verdict(system.at(path).string()), Verdict::unknown()) << path;
}

TEST(CodeSignatureService, WithoutReadingOnlyWhatTheRecordsSettleIsKnown)
{
    const FakePackageSystem system;
    PackageIndex index(system.places());
    CodeSignatureService service(index);
    const std::string packaged = system.at("/usr/bin/modifie").string();
    // An open answer is not counted as a stored verdict, hence the 0. The three paths after it are
    // settled without a checksum and bring the count to 3.
    EXPECT_EQ(service.verdictWithoutReading(packaged), std::nullopt) << "only its checksum can tell";
    EXPECT_EQ(service.cachedCount(), 0u);
    EXPECT_EQ(service.verdictWithoutReading(system.at("/usr/local/bin/maison").string()), Verdict::unsignedCode());
    EXPECT_EQ(service.verdictWithoutReading(system.at("/usr/bin/absent").string()), Verdict::unknown());
    EXPECT_EQ(service.verdictWithoutReading(system.at("/flatpak/app/org.exemple.Visionneuse").string()),
              Verdict::developerID(u"flathub-fr"_s));
    EXPECT_EQ(service.cachedCount(), 3u);

    EXPECT_EQ(service.verdict(packaged), Verdict::unsignedCode());
    EXPECT_EQ(service.verdictWithoutReading(packaged), Verdict::unsignedCode()) << "known once judged";
}

TEST(CodeSignatureService, EvaluatesAPathOnceWhateverTheOutcome)
{
    int evaluations = 0;
    // A check that answers differently each time: only the first answer may ever be seen.
    CodeSignatureService service([&](const std::string& path) {
        ++evaluations;
        // The counter is raised before the comparison, so the first call for this path sees 1 and
        // answers apple. A second evaluation would answer unsigned and fail the test, which is why
        // /opt/tool has to be the first path evaluated.
        if (path == "/opt/tool") return evaluations == 1 ? Verdict::apple() : Verdict::unsignedCode();
        return Verdict::unknown();
    });
    EXPECT_EQ(service.verdict(""), Verdict::unknown());
    EXPECT_EQ(evaluations, 0);
    EXPECT_EQ(service.cachedCount(), 0u);

    EXPECT_EQ(service.verdict("/opt/tool"), Verdict::apple());
    EXPECT_EQ(service.verdict("/opt/tool"), Verdict::apple());
    EXPECT_EQ(service.verdict("/missing"), Verdict::unknown());
    EXPECT_EQ(service.verdict("/missing"), Verdict::unknown());  // unknown is cached too
    EXPECT_EQ(evaluations, 2);
}

TEST(CodeSignatureService, WhatOnlyReadingCanSettleIsAskedOnce)
{
    int settled = 0;
    int evaluated = 0;
    // The first callback plays the full judgement of a file, the second what can be told without
    // reading it; nullopt from the second means that it cannot tell.
    CodeSignatureService service(
        [&](const std::string&) {
            ++evaluated;
            return Verdict::apple();
        },
        [&](const std::string& path) -> std::optional<Verdict> {
            ++settled;
            if (path == "/opt/tool") return Verdict::unsignedCode();
            return std::nullopt;
        });
    for (int scan = 0; scan < 3; ++scan) {
        EXPECT_EQ(service.verdictWithoutReading("/usr/bin/tool"), std::nullopt);
        EXPECT_EQ(service.verdictWithoutReading("/opt/tool"), Verdict::unsignedCode());
    }
    // Six calls over two paths reach the second callback twice, so nullopt is remembered too. It
    // still leaves verdict free to evaluate /usr/bin/tool later, whereas /opt/tool needs no
    // evaluation: evaluated ends at 1.
    EXPECT_EQ(settled, 2) << "each path once, whatever the answer";
    EXPECT_EQ(evaluated, 0) << "nothing is read";
    EXPECT_EQ(service.verdict("/opt/tool"), Verdict::unsignedCode()) << "a settled verdict is the verdict";
    EXPECT_EQ(service.verdict("/usr/bin/tool"), Verdict::apple());
    EXPECT_EQ(service.verdictWithoutReading("/usr/bin/tool"), Verdict::apple());
    EXPECT_EQ(evaluated, 1);
}

TEST(CodeSignatureService, DeveloperVerdictsCompareByName)
{
    EXPECT_EQ(Verdict::developerID(std::nullopt), Verdict::developerID(std::nullopt));
    EXPECT_EQ(Verdict::developerID(u"Maker"_s), Verdict::developerID(u"Maker"_s));
    EXPECT_NE(Verdict::developerID(u"Maker"_s), Verdict::developerID(u"Other"_s));
    EXPECT_NE(Verdict::developerID(u"Maker"_s), Verdict::developerID(std::nullopt));
    EXPECT_NE(Verdict::unsignedCode(), Verdict::unknown());
}

TEST(CodeSignatureService, ConcurrentCallersAllSeeTheCachedVerdicts)
{
    std::atomic<int> evaluations = 0;
    CodeSignatureService service([&](const std::string& path) {
        ++evaluations;
        return Verdict::developerID(QString::fromStdString(path));
    });
    std::vector<std::thread> threads;
    std::atomic<int> wrong = 0;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // The remainder takes each thread through the same 50 paths four times, so later
                // rounds ask for what is already stored.
                const std::string path = "/p/" + std::to_string(i % 50);
                if (service.verdict(path) != Verdict::developerID(QString::fromStdString(path))) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(service.cachedCount(), 50u);
    EXPECT_GE(evaluations, 50);
    // Two threads may both find a path absent and evaluate it, so the count can exceed 50; 4
    // threads times 50 paths bounds it at 200. The callback gives the same answer for the same
    // path, so such a race does not show in the verdicts.
    EXPECT_LE(evaluations, 200);  // at most one evaluation per path per thread
}
