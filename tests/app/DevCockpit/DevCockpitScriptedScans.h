/*
 * Each scan or state request only parks its callback in a vector and returns, so nothing is
 * answered until the test calls a stored callback itself. That lets a test choose when answers
 * arrive and in which order, for example answering a second request before the first.
 */
#pragma once
// The cockpit's scans and agent snapshot held until the test answers them.

#include "DevCockpit/DevCockpitSectionScans.h"

#include <functional>
#include <string>
#include <vector>

// Each scan is held until the test answers it.
class ScriptedScans final : public DevCockpitSectionScans {
public:
    std::vector<std::function<void(Ports)>> ports;
    std::vector<std::function<void(QList<ServiceEntry>)>> services;
    std::vector<std::function<void(Docker)>> docker;
    std::vector<std::function<void(QStringList)>> gitSearched;
    std::vector<std::function<void(QList<GitRepo>)>> git;
    std::vector<std::string> order;  // which scan started, in order
    // Unlike the scans this is answered at once, so it must be set before the code under test
    // asks.
    bool dockerTool = false;

    void scanPorts(std::function<void(Ports)> done) override
    {
        order.push_back("ports");
        ports.push_back(std::move(done));
    }
    void scanServices(std::function<void(QList<ServiceEntry>)> done) override
    {
        order.push_back("services");
        services.push_back(std::move(done));
    }
    void scanDocker(std::function<void(Docker)> done) override
    {
        order.push_back("docker");
        docker.push_back(std::move(done));
    }
    void scanGit(std::function<void(QStringList)> searched, std::function<void(QList<GitRepo>)> done) override
    {
        order.push_back("git");
        // Both vectors grow together, so one index in gitSearched and git means the same request.
        gitSearched.push_back(std::move(searched));
        git.push_back(std::move(done));
    }
    bool hasDockerTool() override { return dockerTool; }
};

class ScriptedSource final : public DevCockpitStateSource {
public:
    std::vector<std::function<void(std::optional<DevCockpitState>)>> asks;
    void fetchDevCockpitState(QObject*, std::function<void(std::optional<DevCockpitState>)> done) override
    {
        // The QObject argument is ignored: destroying that object does not drop the callback
        // stored here.
        asks.push_back(std::move(done));
    }
};
