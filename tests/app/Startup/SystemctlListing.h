#pragma once

// systemctl's own listing of unit files, the oracle the scans are checked against on this very machine.

#include "Commands/ProcessCommandRunner.h"

#include <QString>

#include <chrono>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// What `argv` (a systemctl list-unit-files call) lists: unit name -> unit-file state. Nothing when it fails.
inline std::optional<std::map<QString, QString>> unitFileStates(const std::vector<std::string>& argv)
{
    ProcessCommandRunner runner;
    const CommandResult result = runner.run(argv, std::chrono::seconds(60));
    if (result.exitStatus != 0) return std::nullopt;
    std::map<QString, QString> states;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name, state;
        if (words >> name >> state) states[QString::fromStdString(name)] = QString::fromStdString(state);
    }
    return states;
}
