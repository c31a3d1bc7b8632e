// Many requests at once, racing replies, time-outs and broken links across threads. Also run under
// ThreadSanitizer (label "stress").

#include "XPC/XPCCall.h"

#include "AgentServerRunner.h"
#include "Ipc/AgentEndpoint.h"
#include "LinkTestSupport.h"
#include "ScriptedAgentService.h"
#include "TempHome.h"

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <barrier>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using S = AgentSelector;

TEST(ResumeBox, OnlyTheFirstOfThreeRacersResumes)
{
    constexpr int kIterations = 10'000;
    std::atomic<int> resumed{0};
    std::atomic<int> winner{-1};
    std::unique_ptr<ResumeBox<int>> box;
    std::barrier sync(4);  // three racers and this thread, twice per iteration
    std::array<std::thread, 3> racers;
    for (int i = 0; i < 3; ++i) {
        racers[i] = std::thread([&, i] {
            for (int n = 0; n < kIterations; ++n) {
                sync.arrive_and_wait();  // the box is ready
                box->resume(i);
                sync.arrive_and_wait();  // every racer is done with it
            }
        });
    }
    int failures = 0;
    for (int n = 0; n < kIterations; ++n) {
        resumed = 0;
        box = std::make_unique<ResumeBox<int>>([&](int value) {
            ++resumed;
            winner = value;
        });
        sync.arrive_and_wait();
        sync.arrive_and_wait();
        failures += resumed != 1;
    }
    for (auto& racer : racers) racer.join();
    EXPECT_EQ(failures, 0);
    EXPECT_GE(winner, 0);
}

// One request's end, written on the caller's thread; the count publishes the other fields.
struct End {
    std::atomic<int> count{0};
    std::string value;
    bool onCallersThread = false;
};

// Sends `selector`'s request; "fallback" unless the agent answers with bytes.
void request(const std::shared_ptr<AgentLink>& link, AgentSelector selector, std::chrono::milliseconds timeout,
             QObject* caller, End& end)
{
    QThread* const callersThread = QThread::currentThread();
    xpcCall<std::string>(
        XPCBox{link}, "fallback", timeout,
        [selector](OrvanelAgentProtocol& proxy, std::function<void(std::string)> reply) {
            auto decode = [reply](std::optional<std::string> bytes) { reply(bytes.value_or("absent")); };
            if (selector == S::fetchApps)
                proxy.fetchAppsWithReply(decode);
            else
                proxy.fetchDevCockpitStateWithReply(decode);
        },
        caller,
        [&end, callersThread](std::string value) {
            end.value = std::move(value);
            end.onCallersThread = QThread::currentThread() == callersThread;
            end.count.fetch_add(1, std::memory_order_release);
        });
}

TEST(AgentLinkStress, ThousandConcurrentRequestsEachEndExactlyOnce)
{
    TempHome home;
    const auto answeringPath = home.runtimeDir() / "answering.sock";
    const auto dyingPath = home.runtimeDir() / "dying.sock";

    // Link 1: fetchApps answered from the service's thread, fetchDevCockpitState held past its time-out and then
    // answered late. Link 2: every request held until its agent goes away.
    ScriptedAgentService answering;
    answering.setBytesReply(S::fetchApps, "[]");
    answering.setBytesReply(S::fetchDevCockpitState, "{}");
    answering.hold(S::fetchDevCockpitState);
    ScriptedAgentService dying;
    dying.hold(S::fetchApps);
    AgentServerRunner answeringServer(answering, answeringPath);
    auto dyingServer = std::make_unique<AgentServerRunner>(dying, dyingPath);

    IoThread io;
    const auto link1 = AgentLink::create(answeringPath, io.get());
    const auto link2 = AgentLink::create(dyingPath, io.get());
    link1->resume();
    link2->resume();

    // Half the callers on this thread, half on a second one.
    constexpr int kRequests = 1000;
    std::vector<End> ends(kRequests);
    // Moved before its thread runs: a move to a running thread hands Qt's own bookkeeping over inside Qt, where the
    // thread sanitizer cannot see it.
    IoThread otherCallers(IoThread::Start::later);
    QObject mainCaller;
    QObject* otherCaller = new QObject;
    otherCaller->moveToThread(otherCallers.get());
    otherCallers.start();
    const auto kindOf = [](int i) { return i % 10 < 6 ? 0 : i % 10 < 8 ? 1 : 2; };  // answered, late, broken
    const auto send = [&](int i, QObject* caller) {
        switch (kindOf(i)) {
        case 0: request(link1, S::fetchApps, 30s, caller, ends[i]); break;
        case 1: request(link1, S::fetchDevCockpitState, 200ms, caller, ends[i]); break;
        default: request(link2, S::fetchApps, 30s, caller, ends[i]); break;
        }
    };
    QMetaObject::invokeMethod(
        otherCaller,
        [&] {
            for (int i = 1; i < kRequests; i += 2) send(i, otherCaller);
        },
        Qt::QueuedConnection);
    for (int i = 0; i < kRequests; i += 2) send(i, &mainCaller);

    const auto endedOfKind = [&](int kind) {
        return QTest::qWaitFor(
            [&] {
                for (int i = 0; i < kRequests; ++i)
                    if (kindOf(i) == kind && ends[i].count.load(std::memory_order_acquire) == 0) return false;
                return true;
            },
            15000);
    };
    ASSERT_TRUE(endedOfKind(0));
    ASSERT_TRUE(endedOfKind(1));
    answering.releaseHeld();  // late replies, to be dropped
    ASSERT_EQ(dying.callCount(), static_cast<std::size_t>(kRequests / 5));
    dyingServer.reset();
    ASSERT_TRUE(endedOfKind(2));
    // Let the late replies arrive: one more answered request queued behind them on the service.
    End last;
    request(link1, S::fetchApps, 30s, &mainCaller, last);
    ASSERT_TRUE(QTest::qWaitFor([&] { return last.count == 1; }, 15000));

    otherCaller->deleteLater();
    for (int i = 0; i < kRequests; ++i) {
        const char* expected[] = {"[]", "fallback", "fallback"};
        EXPECT_EQ(ends[i].count.load(std::memory_order_acquire), 1) << "request " << i;
        EXPECT_EQ(ends[i].value, expected[kindOf(i)]) << "request " << i;
        EXPECT_TRUE(ends[i].onCallersThread) << "request " << i;
    }
}

}  // namespace
