/*
 * Drives xpcCall against a scripted agent over a real link and checks how a request ends. The link
 * runs on its own I/O thread, while the test thread waits in qWaitFor, whose event loop lets
 * handlers for `caller` run. Each ending leaves its mark in an Outcome: "[]" for the scripted
 * answer, "fallback" when no answer came, and a count that shows a second ending or none.
 */
#include "XPC/XPCCall.h"

#include "AgentServerRunner.h"
#include "Ipc/AgentEndpoint.h"
#include "LinkTestSupport.h"
#include "ScriptedAgentService.h"
#include "TempHome.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using S = AgentSelector;

// What one request ended with, and where.
struct Outcome {
    // Plain fields, written and read without a lock: the handler is expected on the test's own
    // thread, which the first test checks through `thread`.
    int count = 0;
    std::string value;
    QThread* thread = nullptr;
};

// fetchAppsWithReply: decoded as its text, "undecodable" standing for a reply without bytes.
void fetchApps(const XPCBox& box, std::optional<std::chrono::milliseconds> timeout, QObject* caller, Outcome& outcome)
{
    xpcCall<std::string>(
        box, "fallback", timeout,
        [](OrvanelAgentProtocol& proxy, std::function<void(std::string)> reply) {
            // `reply` is captured by copy, because the bytes can arrive after this lambda has
            // returned.
            proxy.fetchAppsWithReply(
                [reply](std::optional<std::string> bytes) { reply(bytes.value_or("undecodable")); });
        },
        caller,
        [&outcome](std::string value) {
            ++outcome.count;
            outcome.value = std::move(value);
            outcome.thread = QThread::currentThread();
        });
}

class XPCCall : public testing::Test {
protected:
    XPCCall() : server(service, AgentEndpoint::socketPath())
    {
        service.setBytesReply(S::fetchApps, "[]");
        service.setBytesReply(S::fetchDevCockpitState, "{}");
        // Resumed last, so both replies are scripted before a test sends its first request.
        link->resume();
    }

    // Waits for a reply that the service queues after everything it was asked before.
    bool drainService()
    {
        // Answered on the link's thread, read on this one.
        std::atomic<bool> answered{false};
        link->remoteObjectProxy([] {})->fetchDevCockpitStateWithReply(
            [&](std::optional<std::string>) { answered = true; });
        return QTest::qWaitFor([&] { return answered.load(); }, 5000);
    }

    // Order matters: the server uses the service and the link uses io's thread, so each follows
    // what it needs and is destroyed before it.
    TempHome home;
    ScriptedAgentService service;
    AgentServerRunner server;
    IoThread io;
    std::shared_ptr<AgentLink> link = AgentLink::create(AgentEndpoint::socketPath(), io.get());
    QObject caller;
};

TEST_F(XPCCall, AnswerEndsTheRequestOnceOnTheCallersThreadNeverInsideTheCall)
{
    Outcome outcome;
    fetchApps(XPCBox{link}, 10s, &caller, outcome);
    // This thread has not run its event loop since the call, so a count above 0 would mean the
    // handler ran inside it.
    EXPECT_EQ(outcome.count, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.count > 0; }, 5000));
    EXPECT_EQ(outcome.value, "[]");
    EXPECT_EQ(outcome.thread, QThread::currentThread());
    ASSERT_TRUE(drainService());
    EXPECT_EQ(outcome.count, 1);
}

TEST_F(XPCCall, SilentAgentGivesTheFallbackAtTheTimeOutAndTheLateReplyChangesNothing)
{
    service.hold(S::fetchApps);
    Outcome outcome;
    QElapsedTimer elapsed;
    elapsed.start();
    fetchApps(XPCBox{link}, 150ms, &caller, outcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.count > 0; }, 5000));
    EXPECT_GE(elapsed.elapsed(), 150);
    EXPECT_EQ(outcome.value, "fallback");

    service.releaseHeld();  // the late reply arrives before the drain's
    ASSERT_TRUE(drainService());
    EXPECT_EQ(outcome.count, 1);
    EXPECT_EQ(outcome.value, "fallback");
}

TEST_F(XPCCall, WithoutAConnectionTheFallbackComesWithoutSendingAnything)
{
    Outcome outcome;
    fetchApps(XPCBox{}, 10s, &caller, outcome);
    EXPECT_EQ(outcome.count, 0);
    // One second is far below the 10 s time-out, so a fallback seen here cannot come from the
    // timer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.count > 0; }, 1000));
    EXPECT_EQ(outcome.value, "fallback");
    EXPECT_EQ(service.callCount(), 0u);
}

TEST_F(XPCCall, RequestWithoutTimeOutWaitsForTheLinksEnd)
{
    service.hold(S::fetchApps);
    Outcome outcome;
    fetchApps(XPCBox{link}, std::nullopt, &caller, outcome);
    // The request must have reached the service first; the fallback then comes from ending the
    // link under a waiting request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.callCount() == 1; }, 5000));
    link->invalidate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.count > 0; }, 5000));
    EXPECT_EQ(outcome.value, "fallback");
}

TEST_F(XPCCall, CallerGoneBeforeTheAnswerGetsNothing)
{
    service.hold(S::fetchApps);
    Outcome outcome;
    auto shortLived = std::make_unique<QObject>();
    fetchApps(XPCBox{link}, 10s, shortLived.get(), outcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.callCount() == 1; }, 5000));
    // Destroyed while the request is still held, so the answer released next finds no caller.
    // `outcome` outlives it and can still be read.
    shortLived.reset();
    service.releaseHeld();
    ASSERT_TRUE(drainService());
    EXPECT_EQ(outcome.count, 0);
}

}  // namespace
