#pragma once
// Where installed packages come from, as apt's downloaded indexes say: each Packages index in apt's lists folder
// belongs to the Release (or InRelease) file of its source, whose Origin names who publishes it. A package is the
// distribution's own when a source whose Origin is the distribution's offers it. Without any readable index, a
// package is the distribution's when its maintainer's address lies in the distribution's own domain.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The distribution this system runs, as os-release(5) names it.
struct DistributionIdentity {
    std::string name = "Linux";    // NAME
    std::vector<std::string> ids;  // ID, then the words of ID_LIKE; lower-cased
    std::string domain;            // HOME_URL's host without a leading "www.", lower-cased; empty when absent
    friend bool operator==(const DistributionIdentity&, const DistributionIdentity&) = default;
};
DistributionIdentity parseDistributionIdentity(std::string_view osRelease);

// The Origin field of a Release or InRelease text; empty when it has none.
std::string releaseOrigin(std::string_view release);
// Whether a Release text says "NotAutomatic: yes": apt installs from it only when asked.
bool isNotAutomatic(std::string_view release);
// Whether an Origin is the distribution's: its first word is one of its ids, ASCII case aside ("Debian" and
// "Debian Backports" for ID=debian).
bool isDistributionOrigin(std::string_view origin, const DistributionIdentity& distribution);
// Whether a maintainer field's address lies in the distribution's domain or below it.
bool isDistributionMaintainer(std::string_view maintainer, const DistributionIdentity& distribution);

// Of the Release files named in `releaseNames` (file names in the lists folder), the one that describes the index
// file `indexName`: the one whose name without its final "InRelease" or "Release" is the longest beginning of
// `indexName`.
std::optional<std::string> releaseFileFor(std::string_view indexName, const std::vector<std::string>& releaseNames);

// Feeds the text of a Packages index piece by piece and reports each paragraph's Package and Version.
class PackagesIndexReader {
public:
    using Visit = std::function<void(std::string_view name, std::string_view version)>;
    explicit PackagesIndexReader(Visit visit) : m_visit(std::move(visit)) {}
    void feed(std::string_view text);
    void finish();

private:
    void line(std::string_view text);
    Visit m_visit;
    std::string m_partial;
    std::string m_name, m_version;
};

// Reads a file that may be compressed as apt keeps its indexes (gzip, xz, lz4, zstd, bzip2, or none) and hands
// its decompressed bytes to `sink` in pieces; false when it cannot be opened or decompressed to its end.
bool readDecompressed(const std::filesystem::path& file, const std::function<void(std::string_view)>& sink);

// The versions of each package that the sources offer, split by who publishes them.
struct AptAvailability {
    struct Versions {
        std::vector<std::string> fromDistribution;
        std::vector<std::string> fromOthers;
        std::vector<std::string> automatic;  // from sources apt upgrades to by itself (not "NotAutomatic: yes")
    };
    bool indexesRead = false;  // at least one Packages index was read whole
    std::unordered_map<std::string, Versions> byName;

    // Reads the lists folder, keeping only the packages named in `wanted`.
    static AptAvailability read(const std::filesystem::path& lists, const DistributionIdentity& distribution,
                                const std::unordered_set<std::string>& wanted);

    // The newest version of `name` a source apt upgrades to by itself offers, in dpkg's order: apt's candidate,
    // pins aside (backports and experimental sources are not automatic).
    std::optional<std::string> newestOffered(const std::string& name) const;

    // Whether the installed `version` of `name` is the distribution's: offered by one of its sources at that
    // version; else (a version no source offers any more) when only its sources offer the name and the version
    // is not newer than theirs; else, and whenever no index could be read, by the maintainer's address.
    bool isFromDistribution(const std::string& name, const std::string& version, std::string_view maintainer,
                            const DistributionIdentity& distribution) const;
};
