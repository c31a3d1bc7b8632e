#pragma once
// Facts of this operating system that rules elsewhere are written against: the first uid of a person's account,
// the executable folders whose processes belong to the system rather than to the user, the system's own name and
// version, and the hosts-file lines every installation writes.

#include "Proc/SystemRoots.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PlatformFacts {

// UID_MIN of <etc>/login.defs (system accounts sit below it); 1000, Debian's value, when the file does not say.
std::uint32_t firstPersonUid(const SystemRoots& roots = {});
std::uint32_t parseUidMin(std::string_view loginDefs);  // 1000 when absent or malformed

// Path prefixes of processes that are the system's own plumbing (daemons, helpers, init). The user's own tools in
// /usr/bin (shells, interpreters, editors) are not among them.
const std::vector<std::string>& systemExecutablePrefixes();
// Path prefixes of applications the system ships for the user, which stay user processes although they lie
// below a system prefix.
const std::vector<std::string>& userApplicationPrefixes();

// The programs of the desktop session itself, whatever their user: no close gesture may end one and no startup
// gesture may cut one (either logs the user out or breaks sound, windows, files, passwords, typing or the screen
// reader). Names lower-cased, compared exactly with a process's name or a program's file name.
const std::vector<std::string>& sessionProcessNames();
// Families of session programs known by the start of their names ("gvfsd-trash", "at-spi-bus-launcher",
// "xdg-desktop-portal-gtk", "gsd-power", "ibus-x11"), lower-cased.
const std::vector<std::string>& sessionProcessNamePrefixes();
// `lowerName` (already lower-cased) is a session process: one of the names, or it starts with one of the prefixes.
// A name the kernel cut to kProcessNameBytes counts when it is the start of such a name or prefix.
bool isSessionProcessName(std::string_view lowerName);

// A command shell (bash, dash, zsh, fish...): it runs what a person or a script types, whatever it is doing now.
bool isShellName(std::string_view lowerName);
// A program that gives a person a terminal (xterm, gnome-terminal-server, konsole, tmux...) or a remote one (sshd):
// what runs below it is driven by that person.
bool isTerminalEmulatorName(std::string_view lowerName);

// Bytes of a process's name the kernel keeps (TASK_COMM_LEN less its terminating zero); a longer name is cut.
constexpr std::size_t kProcessNameBytes = 15;

// The operating system as /etc/os-release names it (freedesktop os-release(5)): NAME, VERSION_ID and
// VERSION_CODENAME, unquoted. A field the file does not give is empty, except the name, which os-release(5)
// defaults to "Linux".
struct OsRelease {
    std::string name = "Linux";
    std::string versionId;
    std::string codename;
    friend bool operator==(const OsRelease&, const OsRelease&) = default;
};
OsRelease parseOsRelease(std::string_view text);
// <etc>/os-release; nothing when it cannot be read.
std::optional<OsRelease> osRelease(const SystemRoots& roots = {});
// Addresses whose hosts-file lines come with the system rather than from anyone redirecting a name: the other
// desktop system's loopback, broadcast and link-local entries, and the IPv6 multicast and prefix names Debian's
// installer writes (ff02::1, ff02::2, ff02::3, fe00::0, ff00::0).
const std::vector<std::string>& standardHostsAddresses();

// The address Debian's installer gives this machine's own name in the hosts file.
inline constexpr std::string_view kOwnHostNameAddress = "127.0.1.1";

// This machine's host name as the kernel holds it; empty when it cannot be read.
std::string hostName();

// Whether the hosts line mapping `names` (at least one) to `address` is one the system wrote: a standard address,
// or kOwnHostNameAddress naming only this machine, by `hostName`'s first label alone or followed by a domain.
// Host names compare without regard to ASCII case, as resolvers do.
bool isStandardHostsEntry(std::string_view address, const std::vector<std::string>& names, std::string_view hostName);

// The running system's version as three decimal numbers joined by "." (major.minor.patch, absent parts 0), from
// VERSION_ID of <etc>/os-release ("12" is "12.0.0"); nullopt when the file, the key or its numbers are missing.
std::optional<std::string> systemVersionTriple(const SystemRoots& roots = {});
std::optional<std::string> parseVersionTriple(std::string_view osRelease);

// Where no installed program lives on this system, beside the temporary folders and the Trash the other desktop
// system names: shared memory ("/dev/shm/"), the users' runtime folders ("/run/user/", $XDG_RUNTIME_DIR, a tmpfs
// emptied at logout) and the freedesktop Trash folders, that is the home's default
// ".local/share/Trash/" (of any home), a volume's ".Trash-<uid>/" and, when given, `dataHome` + "/trash/".
// `lowerPath` and `dataHome` are compared as given: the caller lower-cases both, as it does for its own places.
bool isTransientOrTrashPlace(std::string_view lowerPath, std::string_view dataHome = {});
// XDG_DATA_HOME when it holds an absolute path, else empty (its default then lies under the home, matched anyway).
std::string dataHome();

}  // namespace PlatformFacts
