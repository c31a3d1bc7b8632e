#pragma once
// The real command runner: one child process per call, in a process group of its own.
//
// - The child gets argv as given, an empty standard input, our environment (plus the call's additions) and no
//   other open descriptor.
// - Standard output and standard error are drained while the child runs, so a chatty tool never stalls on a full
//   pipe.
// - When the time-out passes, the child's process group gets SIGTERM, then SIGKILL after `killGrace`. The group is
//   signalled only while the child is still unreaped, so its id cannot belong to anyone else yet.
// - Tool lookup: an absolute argv[0] that does not exist is looked up by its file name in this system's tool
//   folders (a tool named by its macOS location runs from where Debian installs it); a bare name is looked up in
//   PATH. Nothing found: status -1.

#include "Commands/CommandRunner.h"

#include <filesystem>
#include <optional>
#include <vector>

class ProcessCommandRunner final : public CommandRunner {
public:
    explicit ProcessCommandRunner(std::chrono::milliseconds killGrace = std::chrono::seconds(2));

    using CommandRunner::run;
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                      OutputStreams streams) override;
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout, OutputStreams streams,
                      const EnvironmentAdditions& environment) override;

    // Where the tool named `tool` runs from: `tool` itself when it is an executable file, else the same file name
    // in this system's tool folders (absolute `tool`) or in PATH (bare name); nullopt when none is executable.
    static std::optional<std::filesystem::path> locateTool(const std::string& tool);
    // The same, an absolute `tool` that is not there being looked for in `folders`, in order, instead.
    static std::optional<std::filesystem::path> locateTool(const std::string& tool,
                                                           const std::vector<std::filesystem::path>& folders);
    // This system's tool folders, in the order they are searched.
    static const std::vector<std::filesystem::path>& toolFolders();

private:
    std::chrono::milliseconds m_killGrace;
};

// The runner production code shares: stateless, safe from any thread, lives as long as the program.
CommandRunner& systemCommandRunner();
