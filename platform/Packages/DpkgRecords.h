#pragma once
// The records of dpkg's database that say who installed a file: the package paragraphs of the status file
// (deb-control(5) syntax), the diversions file (dpkg-divert(1): three lines per diversion), the lines of a file
// list and of a checksum list (deb-md5sums(5)). Pure parsers over text; the package index reads the files.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct DpkgPackage {
    std::string name;
    std::string architecture;
    bool isMultiArchSame = false;
    std::string version;
    std::string maintainer;  // the whole field, "Name <address>"
    std::string state;       // the third word of Status: installed, unpacked, config-files, not-installed...
    std::vector<std::pair<std::string, std::string>> conffiles;  // path, MD5 in lower-case hex

    // The name of its files in dpkg's info folder: "name:architecture" for a Multi-Arch: same package.
    std::string infoName() const { return isMultiArchSame ? name + ':' + architecture : name; }
    // Whether dpkg keeps a file list for it: every state but not-installed.
    bool hasFileList() const { return !state.empty() && state != "not-installed"; }

    friend bool operator==(const DpkgPackage&, const DpkgPackage&) = default;
};

// The paragraphs of a status text that name a package and a state. A paragraph without either is skipped, so is a
// conffile line that is not a path and a 32-digit checksum; field names are matched without regard to case.
std::vector<DpkgPackage> parseDpkgStatus(std::string_view text);

struct DpkgDiversion {
    std::string from;  // where a package's file would go
    std::string to;    // where it goes instead
    std::string by;    // the package whose own file keeps `from`; ":" for the administrator's local diversion
    friend bool operator==(const DpkgDiversion&, const DpkgDiversion&) = default;
};

// The diversions of the file's line triples; a triple with a line that is not usable (see below) is skipped, and
// an incomplete last triple too.
std::vector<DpkgDiversion> parseDpkgDiversions(std::string_view text);

// Whether a line of a file list is a path the index keeps: absolute, valid UTF-8 and without control characters
// (dpkg refuses new lines in names, but a damaged list can hold anything).
bool isUsableListedPath(std::string_view line);
bool isValidUtf8(std::string_view text);

// The MD5 (32 lower-case hex digits) a checksum list records for `listedPath`, the absolute path as the package's
// file list gives it; nothing when the list does not name it or its line is malformed.
std::optional<std::string> recordedMd5(std::string_view md5sums, std::string_view listedPath);

// The person or team of a Maintainer field, before its address ("Debian Foo Team <x@lists.debian.org>" gives
// "Debian Foo Team"); the whole trimmed field when it has no address; empty when it names nobody.
std::string maintainerName(std::string_view field);
// The lower-cased domain of the field's address; empty when it has none.
std::string maintainerDomain(std::string_view field);
