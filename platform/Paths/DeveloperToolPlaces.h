#pragma once
// Where developer tools live on this system, in the order a probe tries them: the folders of the user's login
// PATH, the system's own bin folders, the per-user install folders (pip, cargo, go install), the version managers'
// shims (nvm, pyenv, rbenv, SDKMAN!) and Linuxbrew.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

class CommandRunner;

namespace DeveloperToolPlaces {

// The user's login shell as the account database names it, else $SHELL; only an absolute path.
std::optional<std::filesystem::path> loginShell();

// The folders of PATH as `shell` started as a login shell sets it (profile files read). The shell runs through
// `runner` with a fixed command; only the last line of its output is read, so a profile that prints is harmless.
// Relative and empty entries are dropped. Empty when the shell fails or answers nothing within `timeout`.
std::vector<std::filesystem::path> loginShellPath(CommandRunner& runner, const std::filesystem::path& shell,
                                                  std::chrono::milliseconds timeout);
// The folders of one PATH value: absolute entries only, each once, in order.
std::vector<std::filesystem::path> pathFolders(std::string_view value);

// The folders in probing order for the home folder `home`: `loginPath` first, then /usr/local/bin and /usr/bin
// (below `systemRoot` when one is given), ~/.local/bin, ~/.cargo/bin, ~/go/bin, the active nvm node (the newest
// installed version first), ~/.pyenv/shims, ~/.rbenv/shims, each SDKMAN! candidate's current bin, then
// Linuxbrew's two prefixes (the shared one below `systemRoot` too). Each folder once; existing or not, except the
// folders found by listing.
std::vector<std::filesystem::path> folders(const std::filesystem::path& home,
                                           const std::vector<std::filesystem::path>& loginPath,
                                           const std::filesystem::path& systemRoot = {});

}  // namespace DeveloperToolPlaces
