#pragma once
// Which sockets to remote hosts the application's and the agent's processes hold open right now: one run of lsof
// restricted to the command names beginning with "Orvanel" (the kernel keeps 15 bytes of a command name, so both
// programs keep names that begin with it). Loopback traffic and sockets without a remote end never count.
//
// Each probe runs its samples one after another on a queue of its own, never on the caller's thread; nothing is
// kept between samples and nothing runs until the first one is asked for.

#include "Account/OrvanelConnection.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class SerialQueue;

struct OrvanelConnectionsLimits {
    std::chrono::milliseconds timeout{5000};   // for the whole run, output included; then SIGTERM
    std::chrono::milliseconds killGrace{300};  // after SIGTERM, then SIGKILL of the tool's process group
};

class OrvanelConnectionsProbe {
public:
    // Where the tool is named; this system's own copy (/usr/bin/lsof) runs when that path is absent.
    static constexpr auto kLsofPath = "/usr/sbin/lsof";

    using Limits = OrvanelConnectionsLimits;

    explicit OrvanelConnectionsProbe(std::string tool = kLsofPath, Limits limits = {});
    // A sample under way finishes first (at most the limits above).
    ~OrvanelConnectionsProbe();
    OrvanelConnectionsProbe(const OrvanelConnectionsProbe&) = delete;
    OrvanelConnectionsProbe& operator=(const OrvanelConnectionsProbe&) = delete;

    // Queues one measurement; `done` runs on the main thread afterwards, not at all once `context` is gone.
    // Never fails: every failure is the unavailable result.
    void sample(QObject* context, std::function<void(OrvanelConnectionsResult)> done);

    // One measurement on the calling thread, which it blocks: worker threads and tests only.
    OrvanelConnectionsResult sampleNow() const;

    // The tool's standard output, decoded as UTF-8 (malformed bytes replaced); nothing when it could not start,
    // was stopped by the time-out or ended with a status above 1.
    static std::optional<QString> runLsof(const std::string& tool, Limits limits);

    // The connections of a whole lsof output, in its order, duplicates kept.
    static std::vector<OrvanelConnection> parse(QStringView output);

private:
    std::string m_tool;
    Limits m_limits;
    std::unique_ptr<SerialQueue> m_queue;  // made on the first sample
};
