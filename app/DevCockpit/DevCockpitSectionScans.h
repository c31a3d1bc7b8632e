#pragma once
// What the cockpit model asks of the machine: its four local scans, the container tool's presence and the agent's
// stored snapshot. Tests script them; the application gives the local scans and the agent client.

#include "DevCockpit/DevCockpitRows.h"
#include "DevCockpitState.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

// The four scans. Each call starts one scan and returns at once; the scan runs off the main thread and calls its
// `done` exactly once, from any thread. Calls may overlap: each scan stands alone.
class DevCockpitSectionScans {
public:
    virtual ~DevCockpitSectionScans() = default;

    struct Ports {
        QList<PortEntry> entries;      // in the section's order
        std::optional<QString> error;  // the listing failed without output: the section's error text
    };
    struct Docker {
        bool installed = false;
        QList<DockerContainer> containers;  // in the tool's order
    };

    virtual void scanPorts(std::function<void(Ports)> done) = 0;
    // One row per probed tool and the SSH agent's, in finishing order: the model sorts them.
    virtual void scanServices(std::function<void(QList<ServiceEntry>)> done) = 0;
    virtual void scanDocker(std::function<void(Docker)> done) = 0;
    // `searched` gets the folders the search was refused (last path components, each once) as soon as the search
    // ends; `done` gets the projects, in the section's order, at the end. Both are called exactly once, in that
    // order.
    virtual void scanGit(std::function<void(QStringList)> searched, std::function<void(QList<GitRepo>)> done) = 0;

    // Whether the container tool is on this machine, as the container scan will find it. Main thread; returns at
    // once.
    virtual bool hasDockerTool() = 0;
};

// Where a load asks for the agent's stored snapshot.
class DevCockpitStateSource {
public:
    virtual ~DevCockpitStateSource() = default;
    // Answers once on the main thread, unless `context` is gone by then: the snapshot, or nothing (no connection,
    // no reply within the agent client's time-out, a reply that does not decode).
    virtual void fetchDevCockpitState(QObject* context, std::function<void(std::optional<DevCockpitState>)> done) = 0;
};
