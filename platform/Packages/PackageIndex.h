#pragma once
// Who installed a file, as this system's package managers record it: dpkg's file lists (read once into an index
// from path to package, with dpkg-divert's diversions and the merged /usr), each package's version, maintainer
// and checksums, the apt sources that offer it, and Flatpak's deployments.
//
// The dpkg index is read on first use, again whenever the modification time of dpkg's status file, its info
// folder or its diversions file changes, and again after releaseIfUnasked() let it go; the apt sources are read on
// the first question about a package's origin and again when the lists folder changes. A checksum list is read
// only for the one file asked about. Answering who owns a path never reads the file's contents; only
// checkChecksum() does. Thread-safe: any thread may ask.

#include "AptSources.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Where the package records of a system lie. Listed paths are read below `root`.
struct PackagePlaces {
    std::filesystem::path root = "/";
    std::filesystem::path dpkg = "/var/lib/dpkg";  // status, diversions, info/
    std::filesystem::path aptLists = "/var/lib/apt/lists";
    std::filesystem::path osRelease = "/etc/os-release";
    std::vector<std::filesystem::path> flatpakInstallations{"/var/lib/flatpak"};

    // This system's places, with the user's own Flatpak installation after the machine's.
    static PackagePlaces system();
};

struct FileOwner {
    enum class Kind {
        undetermined,  // the path cannot be read, or the package records cannot say
        unowned,       // no package installed it
        package,       // a dpkg package installed it
        flatpak,       // it lies in a Flatpak deployment
    };
    Kind kind = Kind::undetermined;
    bool isFolder = false;
    std::filesystem::path file;  // the path with every symbolic link resolved
    std::string name;            // the package's name, without architecture; a Flatpak's application id
    std::string infoName;        // package: the name of its records in dpkg's info folder
    std::string version;         // package
    std::string maintainer;      // package: its whole Maintainer field
    std::string remote;          // Flatpak: the remote it came from; empty when unrecorded
    std::string listedPath;      // package: the path as its file list gives it (a diverted file's original name)
    std::optional<std::string> conffileMd5;  // package: the status file's checksum when the file is a conffile

    friend bool operator==(const FileOwner&, const FileOwner&) = default;
};

enum class ChecksumCheck {
    matches,      // the file's MD5 is the one dpkg recorded at installation
    differs,      // the file changed since
    unavailable,  // no recorded checksum, or the file cannot be read
};

class PackageIndex {
public:
    explicit PackageIndex(PackagePlaces places = {});
    ~PackageIndex();
    PackageIndex(const PackageIndex&) = delete;
    PackageIndex& operator=(const PackageIndex&) = delete;

    // The one index of the program, over this system's places.
    static PackageIndex& system();

    // Who installed the file or folder at `path` (absolute; symbolic links are followed, /bin and /usr/bin and
    // their siblings are one folder on a merged /usr). Never reads the file's contents. A path that cannot be
    // resolved, or a dpkg database that cannot be read at all, is `undetermined`; so is an unowned path while some
    // installed package's file list could not be read.
    FileOwner owner(const std::filesystem::path& path);

    // Reads the owning package's recorded MD5 of the file and the file itself, whole. `unavailable` for anything
    // but a package's file.
    ChecksumCheck checkChecksum(const FileOwner& owner) const;

    // Whether the owner's package is the distribution's own (see AptSources.h). False for anything but a package.
    bool isFromDistribution(const FileOwner& owner);

    // The distribution's name (os-release's NAME; "Linux" when unread).
    std::string distributionName();

    // How many times the dpkg database has been read whole.
    std::size_t databaseReads() const;

    // Lets the dpkg index go (tens of MB on a desktop system) when no question has needed it since the previous
    // call; a later question reads it again. True when it was let go. Callers that cache their answers ask
    // rarely, so a periodic call keeps the index only while it is in use.
    bool releaseIfUnasked();

private:
    struct Database;
    struct Stamp;
    struct Sources;

    std::shared_ptr<const Database> database();
    const DistributionIdentity& distribution();

    PackagePlaces m_places;
    mutable std::mutex m_mutex;                  // guards the members below
    std::shared_ptr<const Database> m_database;  // replaced whole when dpkg's records change
    std::size_t m_databaseReads = 0;
    bool m_askedSinceRelease = false;  // a question needed the index since the last releaseIfUnasked()
    std::mutex m_readMutex;            // one thread reads the database at a time
    std::optional<DistributionIdentity> m_distribution;
    std::unique_ptr<Sources> m_sources;  // guarded by m_sourcesMutex
    std::mutex m_sourcesMutex;
};
