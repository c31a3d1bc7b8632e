#pragma once
// One snapshot of what a developer runs on the machine: listening ports, tools, containers, Git repositories.

#include "Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PortRecord {
    std::int64_t port = 0;
    std::string processName;
    std::int64_t pid = 0;
    std::string proto;  // "TCP" from the cockpit's own scan

    friend bool operator==(const PortRecord&, const PortRecord&) = default;
};

struct DevServiceRecord {
    std::string name;
    bool installed = false;
    std::string detail;               // version found, for display
    std::optional<std::string> path;  // absent when not found or not given

    friend bool operator==(const DevServiceRecord&, const DevServiceRecord&) = default;
};

struct DockerContainerRecord {
    std::string name;
    std::string status;
    bool isRunning = false;

    friend bool operator==(const DockerContainerRecord&, const DockerContainerRecord&) = default;
};

struct GitRepoRecord {
    std::string name;
    std::string path;
    std::string branch;
    std::string status;  // "clean", "dirty" or "ahead" from the cockpit's own scan
    std::optional<Date> lastCommitDate;
    std::optional<std::string> language;
    std::optional<std::string> framework;
    std::optional<std::string> summary;

    friend bool operator==(const GitRepoRecord&, const GitRepoRecord&) = default;
};

struct DevCockpitState {
    std::vector<PortRecord> ports;
    std::vector<DevServiceRecord> services;
    std::vector<DockerContainerRecord> dockerContainers;
    bool dockerInstalled = false;
    std::vector<GitRepoRecord> gitRepos;
    std::vector<std::string> gitDeniedDirs;  // folders the repository search could not enter
    Date updatedAt;

    friend bool operator==(const DevCockpitState&, const DevCockpitState&) = default;
};
