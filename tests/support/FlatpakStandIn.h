#pragma once
// flatpak as a removal sees it: each call to the flatpak program is recorded and answered with success; a call for
// an id in `removes` takes that folder away, as flatpak's own uninstall would. Other tools go to the replaying fake.

#include "FakeCommandRunner.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class FlatpakStandIn final : public CommandRunner {
public:
    FlatpakStandIn(FakeCommandRunner& others, std::string flatpak) : m_others(others), m_flatpak(std::move(flatpak)) {}
    using CommandRunner::run;
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                      OutputStreams streams) override
    {
        if (argv.empty() || argv[0] != m_flatpak) return m_others.run(argv, timeout, streams);
        calls.push_back({argv, timeout});
        if (const auto found = removes.find(argv.back()); found != removes.end())
            std::filesystem::remove_all(found->second);
        return CommandResult{.exitStatus = 0};
    }

    struct Call {
        std::vector<std::string> argv;
        std::chrono::milliseconds timeout;
    };
    std::vector<Call> calls;
    std::map<std::string, std::filesystem::path> removes;  // id -> the installation's app/<id> folder

private:
    FakeCommandRunner& m_others;
    std::string m_flatpak;
};
