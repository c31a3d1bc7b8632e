#pragma once
// The posture probes: each question is one command-line tool run through the audit's command runner, its text read
// for a few fixed fragments. The tools are the other desktop system's and stay at their paths; where one is missing
// or gives no recognisable answer, its check says "unknown", never a guess. Read-only, stateless, thread-safe.

#include "Commands/SystemCommandRunner.h"
#include "Security/HygieneCheck.h"

#include <string>
#include <vector>

namespace HygieneAuditor {

struct Probe {
    HygieneCheck::ID id;
    std::string tool;               // absolute path of the executable
    std::vector<std::string> args;  // without the program name

    friend bool operator==(const Probe&, const Probe&) = default;
};

// The six probes, one per HygieneCheck::ID in its order; built once, from whichever thread comes first.
const std::vector<Probe>& probes();

// Runs the six probes one after another and returns their checks in probe order. Blocks while the tools run:
// worker threads only.
std::vector<HygieneCheck> audit(const SecurityCommandRunning& runner);

// The check one probe's output gives. Pure. The first five read the text when the status is 0; automatic login
// reads the user name the tool printed. A status of -1 (the tool never ran or was stopped) is "unknown" for all six.
HygieneCheck interpret(HygieneCheck::ID id, const CommandOutput& output);

}  // namespace HygieneAuditor
