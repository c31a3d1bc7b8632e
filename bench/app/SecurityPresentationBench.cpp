// What the security page spends on each redraw: the presentation built from a fixture audit, the six counts of its
// register filter and one search, at the audit's largest sizes (200 ports, 24 marked files), then with 2,000
// privacy grants and 500 browser extensions. The ports carry pids of processes running on this machine, so the
// port-owner guard reads /proc as it does on the page, once per reading (the warm-up), as the page asks it. No tool
// does this work: the figure is held against a budget of 4 ms, a quarter of a 60 Hz frame. Medians of 50 rebuilds; the
// load average is printed with them, since the machine may be shared.

#include "Security/Views/V5SecurityOwnerGuard.h"
#include "Security/Views/V5SecurityPresentation.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>

using namespace Qt::StringLiterals;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Pids of processes running now, in /proc's order, repeated when there are fewer than `count`.
std::vector<std::int32_t> livePids(std::size_t count)
{
    std::vector<std::int32_t> pids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && std::all_of(name.begin(), name.end(), ::isdigit)) pids.push_back(std::stoi(name));
    }
    std::vector<std::int32_t> result;
    for (std::size_t i = 0; i < count && !pids.empty(); ++i) result.push_back(pids[i % pids.size()]);
    return result;
}

V5SecurityPresentation::Inputs audit(int grants, int extensions)
{
    using State = HygieneCheck::State;
    V5SecurityPresentation::Inputs in;
    const State states[] = {State::ok, State::unknown, State::attention, State::ok, State::critical, State::unknown};
    for (std::size_t i = 0; i < HygieneCheck::allIDs.size(); ++i)
        in.checks.push_back(HygieneCheck{.id = HygieneCheck::allIDs[i],
                                         .title = u"Protection "_s + QString::number(i),
                                         .detail = u"Détail"_s,
                                         .state = states[i],
                                         .settingsHint = u"Paramètres ▸ Sécurité"_s,
                                         .settingsURL = u"x-apple.systempreferences:pane"_s});
    in.integrity = IntegrityReport{.downloadsReadable = true};
    in.vectors = VectorsReport{.configProfiles = 2,
                               .dnsServers = {u"192.168.1.1"_s, u"9.9.9.9"_s},
                               .hostsOverrides = 3,
                               .extensionsReadable = true,
                               .hostsTargets = {u"a → 127.0.0.1"_s, u"b → 10.0.0.1"_s, u"c → 10.0.0.2"_s},
                               .profileIdentifiers = {u"com.corp.vpn"_s, u"com.corp.wifi"_s}};
    for (int i = 0; i < extensions; ++i)
        in.vectors.extensions.push_back({.id = u"Chrome|ext"_s + QString::number(i),
                                         .browser = u"Chrome"_s,
                                         .name = u"Extension "_s + QString::number(i),
                                         .isNamed = i % 5 != 0,
                                         .version = u"1.0"_s});
    const Date now = Date::now();
    for (int i = 0; i < 24; ++i)
        in.quarantined.push_back({.id = u"/home/u/Téléchargements/f"_s + QString::number(i),
                                  .name = u"f"_s + QString::number(i),
                                  .path = u"/home/u/Téléchargements/f"_s + QString::number(i),
                                  .agentName = u"Firefox"_s,
                                  .date = Date(now.secondsSinceReference() - i * 3600.0),
                                  .sizeBytes = 1'000'000 * (i + 1)});
    in.quarantinedTotal = 31;
    for (int i = 0; i < 30; ++i)
        in.threats.push_back({.id = u"job"_s + QString::number(i),
                              .name = u"Service "_s + QString::number(i),
                              .reason = PersistenceThreat::Reason(i % 3),
                              .programPath = u"/opt/s"_s + QString::number(i),
                              .needsAuth = i % 4 == 0});
    in.privacy.isReadable = true;
    const TCCService services[] = {TCCService::camera, TCCService::microphone, TCCService::screenCapture,
                                   TCCService::contacts, TCCService::location};
    for (int i = 0; i < grants; ++i) {
        TCCGrant grant{.client = u"org.app"_s + QString::number(i)};
        grant.accesses[services[i % 5]] = TCCAuthValue::granted;
        grant.accesses[services[(i + 2) % 5]] = TCCAuthValue::limited;
        in.privacy.grants.push_back(grant);
        in.clientNames.insert(grant.client, u"Application "_s + QString::number(i));
        in.clientLastUsed.insert(grant.client, Date(now.secondsSinceReference() - (i % 200) * 86'400.0));
    }
    const std::vector<std::int32_t> pids = livePids(PortsReport::kMaxConnections);
    in.ports.readable = true;
    for (std::size_t i = 0; i < pids.size(); ++i) {
        PortConnection c{.id = QString::number(i),
                         .pid = pids[i],
                         .processName = u"proc"_s + QString::number(i % 40),
                         .proto = u"TCP"_s,
                         .localPort = int(1000 + i)};
        if (i % 3) {
            c.kind = PortConnection::Kind::established;
            c.remoteIP = u"93.184.216."_s + QString::number(i % 250);
            c.remotePort = 443;
        }
        in.ports.connections.push_back(c);
    }
    in.ports.total = 340;
    for (int i = 0; i < 20; ++i)
        in.changes.push_back({.id = QString::number(i), .text = u"Changement"_s, .severity = i % 2});
    in.hasScanned = true;
    in.lastScan = Date(now.secondsSinceReference() - 120);
    in.scan = V5SecurityScan{.duration = 3.2};
    in.dismissed = {u"threat:job1#anomalousPath"_s, u"check:sip#unknown"_s, u"vector:hosts#review"_s};
    in.now = now;
    return in;
}

double threadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Times {
    double wall = 0;
    double processor = 0;  // this thread's processor time, which other work on the machine does not inflate
};

// One redraw's work as the page does it: the model's records copied into the inputs, the value built with the
// guard's answers for this reading, the six filter counts and one search.
Times redraw(const V5SecurityPresentation::Inputs& model, V5SecurityOwnerGuard& guard, std::size_t& sink)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadMilliseconds();
    V5SecurityPresentation::Inputs in = model;
    in.killable = guard.forReport(in.ports);
    const V5SecurityPresentation p = V5SecurityPresentation::build(in);
    for (const V5SecurityPresentation::Filter& filter : V5SecurityPresentation::Filter::allCases())
        sink += p.registryIndices(filter, {}).size();
    sink += p.registryIndices(V5SecurityPresentation::Filter::all(), u"relance"_s).size();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            threadMilliseconds() - cpuStart};
}

void measure(const char* what, const V5SecurityPresentation::Inputs& in)
{
    std::size_t sink = 0;
    V5SecurityOwnerGuard guard;
    for (int i = 0; i < 5; ++i) redraw(in, guard, sink);  // warm-up; the first one asks the guard
    std::vector<double> wall, processor;
    for (int i = 0; i < 50; ++i) {
        const Times t = redraw(in, guard, sink);
        wall.push_back(t.wall);
        processor.push_back(t.processor);
    }
    const double ms = median(processor);
    std::printf("%-46s %6.3f ms processor, %6.3f ms wall per rebuild (budget 4 ms: %s)  [%zu]\n", what, ms,
                median(wall), ms < 4 ? "within" : "OVER", sink % 7);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::printf("load average: %s\n", loadAverage().c_str());
    measure("largest audit (200 ports, 24 files, 40 grants):", audit(40, 40));
    measure("with 2,000 grants and 500 extensions:", audit(2000, 500));
    return 0;
}
