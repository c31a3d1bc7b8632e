// The first-generation process page's signature dot and trust line without a window: the sentence and shield of
// each verdict, and the fetch that asks off the main thread and keeps only the answer for the path last given.

#include "FakePackageSystem.h"
#include "Packages/PackageIndex.h"
#include "Processes/Views/ProcessLumenoSignature.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <mutex>

using namespace Qt::StringLiterals;
using Verdict = CodeSignatureService::Verdict;
using namespace ProcessLumenoSignature;

namespace {
// Work held until the test runs it, in any order.
struct HeldWork {
    // In the order they were queued. Running one shifts those after it down by one, so an index
    // holds only until the next run.
    std::deque<std::function<void()>> jobs;
    ProcessSignatureFetch::Background background()
    {
        // The function keeps a pointer to this HeldWork, which must stay in place for as long as a
        // fetch may queue work through it.
        return [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
    }
    void run(std::size_t index)
    {
        // The job leaves the queue before it runs, so the queue is already consistent if the job
        // adds another. An index with no job throws from at() and fails the test.
        std::function<void()> job = std::move(jobs.at(index));
        jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(index));
        job();
        // Delivers what the job posted to the main thread, so the caller sees the fetch's new
        // state as soon as run returns.
        QCoreApplication::sendPostedEvents();
    }
};

// Verdicts by path, counting the checks on disk.
struct FakeVerdicts {
    std::map<std::string, Verdict> byPath;
    // The checks may run on pool threads, so the count and the map are used under a lock.
    std::mutex mutex;
    int checks = 0;
    // The check captures this, so the fake must outlive any check still running. A path missing
    // from the map gets unknown, not unsigned.
    CodeSignatureService service{[this](const std::string& path) {
        std::scoped_lock lock(mutex);
        ++checks;
        const auto found = byPath.find(path);
        return found == byPath.end() ? Verdict::unknown() : found->second;
    }};
};
}  // namespace

TEST(ProcessLumenoSignature, EachVerdictsShieldSentenceAndDot)
{
    struct Case {
        // No value stands for an answer that has not come yet, shown as "…"; unknown is an answer
        // that could not be read.
        std::optional<Verdict> verdict;
        QString tint, label;
        bool dot;
    };
    // A missing and an empty publisher name give the same sentence, so the label never ends on a
    // bare dash. Only the unsigned verdict shows the dot.
    const std::vector<Case> cases{
        {Verdict::unsignedCode(), u"amberDeep"_s, u"Personne ne se porte garant de ce programme."_s, true},
        {Verdict::developerID(u"Atelier Tiers"_s), u"good"_s, u"Éditeur vérifié — Atelier Tiers."_s, false},
        {Verdict::developerID(std::nullopt), u"good"_s, u"Éditeur vérifié par son dépôt."_s, false},
        {Verdict::developerID(u""_s), u"good"_s, u"Éditeur vérifié par son dépôt."_s, false},
        {Verdict::apple(), u"inkSoft"_s, u"Fait partie du système."_s, false},
        {Verdict::unknown(), u"inkFaint"_s, u"Signature illisible — on ne devine jamais."_s, false},
        {std::nullopt, u"inkFaint"_s, u"…"_s, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tint(c.verdict), c.tint) << c.label.toStdString();
        EXPECT_EQ(label(c.verdict), c.label);
        EXPECT_EQ(showsDot(c.verdict), c.dot) << c.label.toStdString();
    }
    EXPECT_EQ(dotHelp(u"outil"_s), u"Non signé — personne ne se porte garant de outil"_s);
}

TEST(ProcessLumenoSignature, OverThePackageIndexAnUnownedHomeProgramGetsTheDot)
{
    const FakePackageSystem system;
    system.write("/home/ana/bin/outil", "#!/bin/sh\n");
    PackageIndex index(system.places());
    CodeSignatureService service(index);
    struct Case {
        const char* path;
        QString kind;
    };
    // Two programs under /usr/bin get different verdicts, so the folder alone does not decide.
    for (const Case& c : {Case{"/home/ana/bin/outil", u"unsigned"_s}, Case{"/usr/bin/modifie", u"unsigned"_s},
                          Case{"/usr/bin/verifie", u"apple"_s}, Case{"/opt/tiers/bin/tiers", u"developerID"_s}}) {
        // A new fetch for each case, because a reused one would keep the previous verdict and the
        // "…" check would fail.
        ProcessSignatureFetch fetch(service);
        // Connected before setPath, so the signal cannot be missed; the wait below runs the event
        // loop that lets the answer land.
        QSignalSpy landed(&fetch, &ProcessSignatureFetch::verdictChanged);
        fetch.setPath(QString::fromStdString(system.at(c.path).string()));
        EXPECT_EQ(fetch.label(), u"…"_s) << "nothing before the first answer";
        ASSERT_TRUE(landed.wait(5000)) << c.path;
        EXPECT_EQ(fetch.kind(), c.kind) << c.path;
        EXPECT_EQ(fetch.showsDot(), c.kind == u"unsigned"_s) << c.path;
    }
}

TEST(ProcessLumenoSignature, TheFetchAsksOffTheMainThreadAndDropsASupersededAnswer)
{
    FakeVerdicts verdicts;
    verdicts.byPath = {{"/opt/lent", Verdict::unsignedCode()}, {"/usr/bin/vite", Verdict::apple()}};
    HeldWork held;
    ProcessSignatureFetch fetch(verdicts.service, held.background());
    // Two paths in a row queue two jobs, index 0 for /opt/lent and index 1 for /usr/bin/vite.
    // Running 1 and then 0 makes the replaced path answer last.
    fetch.setPath(u"/opt/lent"_s);
    fetch.setPath(u"/usr/bin/vite"_s);
    ASSERT_EQ(held.jobs.size(), 2u);
    EXPECT_FALSE(fetch.verdict().has_value()) << "nothing is asked on the calling thread";
    held.run(1);
    EXPECT_EQ(fetch.kind(), u"apple"_s);
    held.run(0);  // the slow first path answers last
    EXPECT_EQ(fetch.kind(), u"apple"_s) << "a late answer for a replaced path is dropped";

    // The previous verdict stays until the new path's lands; the same path again asks nothing.
    fetch.setPath(u"/opt/lent"_s);
    EXPECT_EQ(fetch.kind(), u"apple"_s);
    held.run(0);
    EXPECT_EQ(fetch.kind(), u"unsigned"_s);
    fetch.setPath(u"/opt/lent"_s);
    EXPECT_TRUE(held.jobs.empty());

    // An empty path reads as unreadable, never unsigned.
    fetch.setPath(QString());
    // The empty path queues a job like any other, so its verdict comes from the service too.
    held.run(0);
    EXPECT_EQ(fetch.label(), u"Signature illisible — on ne devine jamais."_s);
}

TEST(ProcessLumenoSignature, ASecondRowOfAJudgedPathAsksNothingNew)
{
    FakeVerdicts verdicts;
    verdicts.byPath = {{"/opt/seul/seul", Verdict::unsignedCode()}};
    // Both fetches share one service, and with it the cache of verdicts.
    ProcessSignatureFetch first(verdicts.service), second(verdicts.service);
    QSignalSpy firstLanded(&first, &ProcessSignatureFetch::verdictChanged);
    first.setPath(u"/opt/seul/seul"_s);
    // The first answer must land before the second fetch asks, so that the verdict is already
    // cached.
    ASSERT_TRUE(firstLanded.wait(5000));
    QSignalSpy secondLanded(&second, &ProcessSignatureFetch::verdictChanged);
    second.setPath(u"/opt/seul/seul"_s);
    ASSERT_TRUE(secondLanded.wait(5000));
    EXPECT_TRUE(second.showsDot());
    EXPECT_EQ(verdicts.checks, 1) << "answered from the cache";
    // Lets the pool finish before verdicts, which the checks use, goes out of scope.
    QThreadPool::globalInstance()->waitForDone();
}

TEST(ProcessLumenoSignature, AFetchGoneBeforeItsAnswerIsLeftAlone)
{
    FakeVerdicts verdicts;
    // Declared outside the block so that the queued job outlives the fetch that made it.
    HeldWork held;
    {
        ProcessSignatureFetch fetch(verdicts.service, held.background());
        fetch.setPath(u"/opt/seul/seul"_s);
    }
    // The check itself still runs, hence the count of 1, but its answer finds no fetch to change.
    held.run(0);
    EXPECT_EQ(verdicts.checks, 1);
}
