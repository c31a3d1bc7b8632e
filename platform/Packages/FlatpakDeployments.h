#pragma once
// Files that Flatpak deployed. An installation (the machine's /var/lib/flatpak, the user's
// $XDG_DATA_HOME/flatpak) keeps each application and runtime as <installation>/<app|runtime>/<id>/<arch>/<branch>/
// <commit>/, with <id>/current pointing at <arch>/<branch> and <branch>/active at the deployed commit. The remote a
// deployment came from is the first string of its "deploy" file (a GVariant tuple whose first member is the
// origin), else the remote whose ref of that branch names the deployed commit.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FlatpakOwner {
    std::string id;                   // the application's or runtime's id ("org.example.Viewer")
    std::string remote;               // the remote it was installed from; empty when neither record says
    bool isDeploymentFolder = false;  // the path is <installation>/<app|runtime>/<id> itself
    friend bool operator==(const FlatpakOwner&, const FlatpakOwner&) = default;
};

// The deployment that holds `canonicalPath` (a path without symbolic links, as realpath(3) gives it), among the
// installations; nothing when it lies in none of them.
std::optional<FlatpakOwner> flatpakOwner(const std::filesystem::path& canonicalPath,
                                         const std::vector<std::filesystem::path>& installations);

// The origin of a deploy file's bytes: the text before its first NUL, when it is a usable remote name.
std::string deployOrigin(std::string_view deployData);
