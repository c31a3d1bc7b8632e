#pragma once
// The cockpit's disk-cache entry ("devcockpit-v1"): every row the model shows, without ids, in the rows' field
// order. Optional fields are left out when absent; any other key missing, or a value of another JSON type, makes
// the whole entry unreadable. The port kind is stored as its case name and read back leniently (any other text is
// "unknown"); the commit date counts seconds since 2001.

#include "Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DevCockpitCacheData {
    struct Port {
        std::int64_t port = 0;
        std::string processName;
        std::int64_t pid = 0;
        std::string proto;
        std::optional<std::string> serviceName;
        std::optional<std::string> serviceDescription;
        std::string serviceKind;
        std::optional<std::string> processHumanName;
        std::optional<std::string> processDescription;
        bool isAppleSystem = false;
        friend bool operator==(const Port&, const Port&) = default;
    };
    struct Service {
        std::string name;
        bool status = false;
        std::string detail;
        std::optional<std::string> path;
        std::string description;
        friend bool operator==(const Service&, const Service&) = default;
    };
    struct Docker {
        std::string name;
        std::string status;
        bool isRunning = false;
        friend bool operator==(const Docker&, const Docker&) = default;
    };
    struct Git {
        std::string name;
        std::string path;
        std::string branch;
        std::string status;
        std::optional<Date> lastCommitDate;
        std::optional<std::string> language;
        std::optional<std::string> framework;
        std::optional<std::string> summary;
        friend bool operator==(const Git&, const Git&) = default;
    };

    std::vector<Port> ports;
    std::vector<Service> services;
    std::vector<Docker> dockerContainers;
    bool dockerInstalled = false;
    std::vector<Git> gitRepos;
    std::vector<std::string> gitDeniedDirs;

    friend bool operator==(const DevCockpitCacheData&, const DevCockpitCacheData&) = default;
};
