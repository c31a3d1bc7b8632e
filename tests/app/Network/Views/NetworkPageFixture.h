#pragma once
// The network page over the real connection-list model with a replayed lsof, a manual clock, the settings of a
// throw-away folder, fake link probes and path monitors, and blocking work held until the test runs it.

#include "Caching/DiskCache.h"
#include "Defaults/Defaults.h"
#include "FakeCommandRunner.h"
#include "FakeNetworkPathMonitor.h"
#include "FakeProcTree.h"
#include "ManualClock.h"
#include "Network/Views/NetworkContentPage.h"
#include "NetworkTestSupport.h"
#include "ScriptedModelRuntime.h"

#include <QPointer>
#include <QTemporaryDir>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace network_test {

class FakeLinkProbes final : public NetworkLinkProbes {
public:
    NetworkLocalInfo resolveLocalNetworkInfo() const override
    {
        ++localCalls;
        return local;
    }
    std::optional<QString> fetchDNSServer() const override
    {
        ++dnsCalls;
        return dns;
    }
    NetworkLocalInfo local;
    std::optional<QString> dns;
    mutable std::atomic<int> localCalls = 0, dnsCalls = 0;
};

struct NetworkPageFixture {
    QTemporaryDir dir;
    ManualClock clock{Date::fromUnix(1'700'000'000)};
    Defaults defaults{Defaults::kStandardSuite, std::filesystem::path(dir.path().toStdString()) / "config"};
    std::shared_ptr<FakeCommandRunner> lsof = std::make_shared<FakeCommandRunner>();
    HeldBackground lsofJobs;
    HeldBackground probeJobs;
    std::shared_ptr<FakeLinkProbes> probes = std::make_shared<FakeLinkProbes>();
    std::shared_ptr<ScriptedModelRuntime> runtime = std::make_shared<ScriptedModelRuntime>();
    FakeProcTree procTree;  // the inspector's process table, empty until a test writes processes
    std::vector<QPointer<FakeNetworkPathMonitor>> monitors;  // null once the page let one go
    std::vector<std::shared_ptr<FakeNetworkPathMonitor::Record>> monitorRecords;
    std::unique_ptr<NetworkViewModel> model;
    std::unique_ptr<NetworkHost> host;

    explicit NetworkPageFixture(AgentConnection* connection = nullptr) { make(connection); }
    ~NetworkPageFixture()
    {
        host.reset();
        model.reset();
        DiskCache::waitForPendingSaves();
    }

    std::filesystem::path cacheFolder() const { return std::filesystem::path(dir.path().toStdString()) / "cache"; }
    DiskCache::Store cache() const { return DiskCache::Store::open(cacheFolder(), clock); }
    void writeCacheEntry(const std::string& text) const
    {
        std::filesystem::create_directories(cacheFolder());
        std::ofstream(cacheFolder() / "network-v1.json") << text;
    }

    // A new model (reading the cache as it stands) and host.
    void make(AgentConnection* connection = nullptr)
    {
        host.reset();
        model = std::make_unique<NetworkViewModel>(NetworkViewModel::Setup{
            .runner = lsof, .cache = cache(), .clock = &clock, .background = lsofJobs.executor()});
        host = std::make_unique<NetworkHost>(NetworkHost::Setup{
            .model = model.get(),
            .defaults = &defaults,
            .connection = connection,
            .clock = &clock,
            .makePathMonitor =
                [this] {
                    auto monitor = std::make_unique<FakeNetworkPathMonitor>();
                    monitors.emplace_back(monitor.get());
                    monitorRecords.push_back(monitor->record);
                    return std::unique_ptr<NetworkPathMonitor>(std::move(monitor));
                },
            .linkProbes = probes,
            .background = probeJobs.executor(),
            .modelRuntime = runtime,
            .roots = procTree.roots(),
        });
    }

    std::unique_ptr<NetworkContentPage> page() const
    {
        auto made = std::make_unique<NetworkContentPage>();
        made->setHost(host.get());
        return made;
    }

    // A running process `pid` in the inspector's process table, its executable link pointing at `exe`.
    void writeProcess(int pid, const std::string& exe) const
    {
        const std::string folder = "proc/" + std::to_string(pid) + "/";
        procTree.write(folder + "stat",
                       std::to_string(pid) + " (prog) S 1 1 1 0 0 0 0 0 0 0 5 5 0 0 20 0 1 0 100 0 300 0\n");
        procTree.write(folder + "status", "Name:\tprog\nUid:\t1000\t1000\t1000\t1000\n");
        procTree.symlink(exe, folder + "exe");
    }

    // Moves time by one refresh interval and lets the due tick run.
    void tick()
    {
        clock.advance(NetworkViewModel::kRefreshInterval);
        QCoreApplication::processEvents();
    }
};

}  // namespace network_test
