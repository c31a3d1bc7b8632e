/*
 * Maps a canonical path to the Flatpak application or runtime whose folder holds it, and looks up
 * the remote it came from. flatpakOwner splits the path below each installation into components,
 * deploymentOf turns these into arch, branch and commit, and remoteOf uses the three to find the
 * origin. An unknown deployment or remote only leaves the remote empty; the owner is still
 * reported. No state is kept between calls.
 */
#include "FlatpakDeployments.h"

#include "DpkgRecords.h"
#include "Files/FileContents.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative and fail the 0x20
// test, refusing valid UTF-8 names. Refusing '/' keeps a name to one path component.
bool isUsableName(std::string_view text)
{
    return !text.empty() && text.size() <= 255 && isValidUtf8(text) &&
           std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/'; });
}

// At most `limit` bytes from the start of a file; nothing when it cannot be read.
std::optional<std::string> readStart(const fs::path& file, std::size_t limit)
{
    // Only a plain file, opened without waiting: a FIFO in an installation never holds the reader.
    const std::unique_ptr<OpenedFile> opened = systemFileContents().open(file);
    if (!opened) return std::nullopt;
    std::string text(limit, '\0');
    const std::int64_t got = opened->readAt(0, text);
    // A negative count is a failed read; a smaller count than the limit is a short file, cut to
    // size below.
    if (got < 0) return std::nullopt;
    text.resize(static_cast<std::size_t>(got));
    return text;
}

// The added '/' keeps a sibling such as /x/flatpak2 from matching /x/flatpak. With folder
// /x/flatpak, the path /x/flatpak/app/a.b.C gives {app, a.b.C}; the folder itself gives nothing.
std::vector<std::string> componentsBelow(const fs::path& path, const fs::path& folder)
{
    const std::string text = path.string();
    const std::string prefix = folder.string() + '/';
    if (!text.starts_with(prefix)) return {};
    std::vector<std::string> parts;
    for (const fs::path& part : fs::path(text.substr(prefix.size()))) parts.push_back(part.string());
    return parts;
}

struct Deployment {
    std::string arch, branch, commit;
};

// The deployed commit of `kind`/<id> that `parts` (below the installation) point into, or its active one.
std::optional<Deployment> deploymentOf(const fs::path& idFolder, const std::vector<std::string>& parts)
{
    // The parts are kind, id, arch, branch, commit, then whatever lies inside the deployment.
    if (parts.size() >= 5) return Deployment{parts[2], parts[3], parts[4]};
    // Four parts already fix arch and branch; with fewer, the id's "current" link chooses them.
    const fs::path branchFolder = parts.size() >= 4 ? idFolder / parts[2] / parts[3] : idFolder / "current";
    std::error_code error;
    const fs::path active = fs::canonical(branchFolder / "active", error);
    if (error) return std::nullopt;  // missing, dangling or a loop: no deployment to name
    // The comparison below is textual, so both sides must be canonical.
    const fs::path canonicalId = fs::canonical(idFolder, error);
    if (error) return std::nullopt;
    const std::vector<std::string> below = componentsBelow(active, canonicalId);
    // Exactly arch, branch and commit must remain; an "active" link that leads elsewhere names no
    // deployment.
    if (below.size() != 3) return std::nullopt;
    return Deployment{below[0], below[1], below[2]};
}

std::string remoteOf(const fs::path& installation, const std::string& kind, const std::string& id,
                     const Deployment& deployment)
{
    const fs::path deploy =
        installation / kind / id / deployment.arch / deployment.branch / deployment.commit / "deploy";
    if (const std::optional<std::string> data = readStart(deploy, 4096)) {
        // An origin that does not end within these 4096 bytes comes back empty, and the refs are
        // tried instead.
        std::string origin = deployOrigin(*data);
        if (!origin.empty()) return origin;
    }
    // The ref of that branch under each remote names the commit it last pulled.
    std::error_code error;
    // A missing folder or a failed step sets the error, which ends the search without a remote.
    for (fs::directory_iterator it(installation / "repo/refs/remotes", error), end; !error && it != end;
         it.increment(error)) {
        const std::string remote = it->path().filename().string();
        if (!isUsableName(remote)) continue;
        const std::optional<std::string> ref =
            readStart(it->path() / kind / id / deployment.arch / deployment.branch, 256);
        if (!ref) continue;
        const std::string_view commit = std::string_view(*ref).substr(0, ref->find_first_of("\r\n"));
        if (commit == deployment.commit) return remote;
    }
    return {};
}

}  // namespace

std::string deployOrigin(std::string_view deployData)
{
    const std::size_t end = deployData.find('\0');
    // Without a NUL the string may be cut short, so it is not taken for a name.
    if (end == std::string_view::npos) return {};
    const std::string_view origin = deployData.substr(0, end);
    return isUsableName(origin) ? std::string(origin) : std::string();
}

std::optional<FlatpakOwner> flatpakOwner(const fs::path& canonicalPath, const std::vector<fs::path>& installations)
{
    for (const fs::path& installation : installations) {
        std::error_code error;
        const fs::path root = fs::canonical(installation, error);
        if (error) continue;
        const std::vector<std::string> parts = componentsBelow(canonicalPath, root);
        // Needs at least a kind and an id, so the installation's own folder and its repo have no
        // owner.
        if (parts.size() < 2 || (parts[0] != "app" && parts[0] != "runtime") || !isUsableName(parts[1])) continue;
        FlatpakOwner owner{.id = parts[1], .remote = {}, .isDeploymentFolder = parts.size() == 2};
        if (const std::optional<Deployment> deployment = deploymentOf(root / parts[0] / parts[1], parts))
            owner.remote = remoteOf(root, parts[0], parts[1], *deployment);
        // The first installation that holds the path decides, even when its remote stayed empty.
        return owner;
    }
    return std::nullopt;
}
