#pragma once
// What dpkg records of the packages installed on this machine: each package's version and installed size (the
// status file, deb-control(5) paragraphs) and which package owns a file (one info/<package>.list per package, one
// installed path a line). The inventory reads both once per scan, for the desktop entries and the programs they
// start: a pass over every list keeps the lines that end with the wanted suffix or name a wanted path, so the scan
// costs one read of each list and no index.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct DpkgInstalledPackage {
    std::string name;                                // without its architecture
    std::string architecture;                        // as the status file writes it; empty when absent
    std::string version;                             // as dpkg writes it, epoch included ("2:9.0.1378-2")
    std::optional<std::int64_t> installedSizeBytes;  // Installed-Size (KiB) x 1024; absent or not a number: nothing

    friend bool operator==(const DpkgInstalledPackage&, const DpkgInstalledPackage&) = default;
};

class DpkgDatabase {
public:
    // The packages of a status text whose state is "installed" ("Status: install ok installed"), in text order.
    // Paragraphs without a Package field are skipped; continuation lines are ignored.
    static std::vector<DpkgInstalledPackage> parseStatus(std::string_view text);

    // Reads <admin>/status and, from every <admin>/info/*.list, the listed paths ending with `ownedSuffix`.
    // nullopt when the status file cannot be read: without it no package can be described, and an ownership that
    // names no version or size would pass a half-read database off as a whole one. A list that cannot be read owns
    // nothing. Blocks: worker threads only.
    static std::optional<DpkgDatabase> read(const std::filesystem::path& admin, std::string_view ownedSuffix);
    // The same, keeping also the listed paths that are one of `ownedPaths` (each list is then read line by line).
    static std::optional<DpkgDatabase> read(const std::filesystem::path& admin, std::string_view ownedSuffix,
                                            const std::unordered_set<std::string>& ownedPaths);

    // The installed package that lists `file` (as written, or once its links are resolved); nothing when none.
    const DpkgInstalledPackage* owner(const std::filesystem::path& file) const;

    // What du counts for the files `package` installed: every path of its list that is not a folder (folders are
    // shared between packages), by its own allocated blocks, links counted as themselves and never followed, one
    // inode counted once however many of its names are listed. Nothing when its list cannot be read. Blocks: one
    // status call per listed path.
    std::optional<std::int64_t> listedBytes(const DpkgInstalledPackage& package) const;

private:
    std::filesystem::path m_admin;
    std::unordered_map<std::string, DpkgInstalledPackage> m_packages;  // by "name" and by "name:architecture"
    std::unordered_map<std::string, std::string> m_owners;  // listed path -> list name ("vim-common", "x:amd64")
};
