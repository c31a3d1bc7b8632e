#include "Processes/CodeSignatureService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using Verdict = CodeSignatureService::Verdict;

TEST(CodeSignatureService, EveryPathIsUnknownOnThisSystemAndIsCached)
{
    CodeSignatureService service;
    for (const char* path : {"/usr/bin/env", "/bin/sh", "/no/such/file", "relative/path"}) {
        EXPECT_EQ(service.verdict(path), Verdict::unknown()) << path;
    }
    EXPECT_EQ(service.cachedCount(), 4u);
    EXPECT_EQ(service.verdict(""), Verdict::unknown());
    EXPECT_EQ(service.cachedCount(), 4u);  // the empty path is never stored
}

TEST(CodeSignatureService, EvaluatesAPathOnceWhateverTheOutcome)
{
    int evaluations = 0;
    // A check that answers differently each time: only the first answer may ever be seen.
    CodeSignatureService service([&](const std::string& path) {
        ++evaluations;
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
                const std::string path = "/p/" + std::to_string(i % 50);
                if (service.verdict(path) != Verdict::developerID(QString::fromStdString(path))) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(service.cachedCount(), 50u);
    EXPECT_GE(evaluations, 50);
    EXPECT_LE(evaluations, 200);  // at most one evaluation per path per thread
}
