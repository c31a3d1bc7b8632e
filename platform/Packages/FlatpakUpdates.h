#pragma once
// What Flatpak itself says of the updates its remotes offer, and the one gesture that applies one. Both go through
// the command runner with argv alone; the listing asks the remotes (Flatpak's own network call), so it is given a
// longer time-out than a local tool. Keeps no state; blocking: worker threads only.

#include "Commands/CommandRunner.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FlatpakUpdates {

inline constexpr const char* kFlatpakProgram = "/usr/bin/flatpak";
inline constexpr std::chrono::milliseconds kListTimeout{60'000};
inline constexpr std::chrono::milliseconds kUpdateTimeout{30 * 60'000};

// `flatpak remote-ls --updates` for the user's installation or the machine's, applications only, id and version.
std::vector<std::string> listArgv(bool userInstallation);
// The applications a listing names (one a line, tab-separated columns), each with its offered version (empty when
// the remote gives none); lines that name no valid id are passed over.
std::map<std::string, std::string> parseListing(std::string_view out);
// The listing of one installation; nothing when flatpak is missing, fails or is stopped.
std::optional<std::map<std::string, std::string>> list(bool userInstallation, CommandRunner& runner);

// `flatpak update --noninteractive` of one application in its installation.
std::vector<std::string> updateArgv(const std::string& id, bool userInstallation);

}  // namespace FlatpakUpdates
