// Round trip of versionWithReply: between a client link and the agent's server over a real socket in a temporary
// runtime folder, each on its own I/O thread as in the product. Prints p50 and p99 over 10,000 calls:
// - "proxy": from the call to its reply handler on the link's I/O thread (the transport);
// - "caller_thread": through xpcCall, ending on the calling thread's event loop (what a page waits).
// Target: p50 <= 0.3 ms for the transport.

#include "XPC/AgentLink.h"
#include "XPC/AgentXPCServer.h"
#include "XPC/XPCCall.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;
constexpr int kCalls = 10'000;

// The server answers the version itself; nothing else is sent here.
class IdleService final : public OrvanelAgentProtocol {
public:
    void currentMetricsWithReply(BytesReply) override {}
    void metricsHistoryWithHoursBack(std::int64_t, BytesReply) override {}
    void metricsAggregateWithDaysBack(std::int64_t, BytesReply) override {}
    void healthScoreWithReply(BytesReply) override {}
    void versionWithReply(TextReply) override {}
    void fetchAIAlertsSince(double, BytesReply) override {}
    void fetchAppsWithReply(BytesReply) override {}
    void fetchDevCockpitStateWithReply(BytesReply) override {}
    void reportTemperatureWithAvgC(double, double) override {}
    void reportTopProcesses(std::string) override {}
    void setRetentionDays(std::int64_t) override {}
    void setAlertThresholds(std::string) override {}
    void topProcessesWithDaysBack(std::int64_t, BytesReply) override {}
    void eraseHistoryWithReply(BoolReply) override {}
    void forensicSummaryWithStartTimestamp(double, double, BytesReply) override {}
};

void report(benchmark::State& state, const char* name, std::vector<double>& microseconds)
{
    std::sort(microseconds.begin(), microseconds.end());
    const auto at = [&](double q) { return microseconds[static_cast<std::size_t>(q * (microseconds.size() - 1))]; };
    state.counters["p50_ms"] = at(0.50) / 1000;
    state.counters["p99_ms"] = at(0.99) / 1000;
    std::printf("versionWithReply: round trip (%s) over %zu calls: p50 %.3f ms, p99 %.3f ms\n", name,
                microseconds.size(), at(0.50) / 1000, at(0.99) / 1000);
}

void viaProxy(benchmark::State& state, AgentLink* link)
{
    const auto proxy = link->remoteObjectProxy([] { std::fprintf(stderr, "link broke\n"); });
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::vector<double> samples;
    samples.reserve(kCalls);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        proxy->versionWithReply([&](std::string) {
            std::scoped_lock lock(mutex);
            done = true;
            answered.notify_one();
        });
        std::unique_lock lock(mutex);
        answered.wait(lock, [&] { return done; });
        done = false;
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    report(state, "proxy", samples);
}

void onCallersThread(benchmark::State& state, std::shared_ptr<AgentLink> link)
{
    QObject caller;
    QEventLoop loop;
    std::vector<double> samples;
    samples.reserve(kCalls);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        xpcCall<std::string>(
            XPCBox{link}, "fallback", 10s,
            [](OrvanelAgentProtocol& proxy, std::function<void(std::string)> reply) { proxy.versionWithReply(reply); },
            &caller, [&](std::string) { loop.quit(); });
        loop.exec();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    report(state, "caller_thread", samples);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir runtime;
    const std::filesystem::path socketPath = runtime.path().toStdString() + "/com.orvanel.agent.xpc";

    IdleService service;
    QThread serverThread;
    auto* server = new AgentXPCServer(service, *PeerRequirement::ofThisProgram());
    server->moveToThread(&serverThread);
    serverThread.start();
    bool listening = false;
    QMetaObject::invokeMethod(
        server, [&] { listening = static_cast<bool>(server->listen(socketPath)); }, Qt::BlockingQueuedConnection);
    if (!listening) return 1;

    QThread io;
    io.start();
    const auto link = AgentLink::create(socketPath, &io);
    link->resume();

    benchmark::RegisterBenchmark("VersionRoundTrip/proxy", viaProxy, link.get())->Iterations(kCalls);
    benchmark::RegisterBenchmark("VersionRoundTrip/caller_thread", onCallersThread, link)->Iterations(kCalls);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    link->invalidate();
    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    io.quit();
    io.wait();
    return 0;
}
