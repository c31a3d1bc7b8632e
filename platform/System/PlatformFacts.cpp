/*
 * Holds what a program must know about a Linux system to tell its own parts from the user's: the
 * first uid given to people, the release name and version, lists of known paths, process names and
 * hosts addresses, and tests that use them. The parsers take text and the functions beside them
 * read the file below the given roots, so parsing needs no disk. The name and path tests compare
 * bytes against lower-case text, so callers must lower the case first. The lists are built on
 * first use and never change afterwards.
 */
#include "PlatformFacts.h"

#include "Files/FileContents.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace PlatformFacts {

namespace {
// The system's small text files (login.defs, os-release): a few KiB.
constexpr std::size_t kMaxSystemFileBytes = 1 << 20;

// The answer both when login.defs cannot be read and when no UID_MIN line in it holds a valid
// number.
constexpr std::uint32_t kDebianUidMin = 1000;

// A value of os-release(5): shell-like, optionally in single or double quotes; inside double quotes a backslash
// escapes the next character. Anything after the closing quote is dropped.
std::string unquote(std::string_view value)
{
    // An unquoted value is returned whole, backslashes included.
    if (value.empty() || (value.front() != '"' && value.front() != '\'')) return std::string(value);
    const char quote = value.front();
    std::string out;
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == quote) break;
        // The escaped character is taken before it can be seen as the closing quote: "a\"b" c
        // gives a"b. A backslash that ends the text has nothing to escape and is kept, and a quote
        // that is never closed runs to the end.
        if (quote == '"' && c == '\\' && i + 1 < value.size()) {
            out += value[++i];
            continue;
        }
        out += c;
    }
    return out;
}

bool sameHostName(std::string_view a, std::string_view b)
{
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view trimmed(std::string_view text)
{
    // No newline in the set, since getline has already removed it; the \r covers files with
    // Windows line ends.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}
}  // namespace

std::uint32_t parseUidMin(std::string_view loginDefs)
{
    std::istringstream lines{std::string(loginDefs)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key, value;
        // Splitting on white space accepts tabs and spaces alike. A commented line drops out by
        // its key, which is "#" or "#UID_MIN".
        if (!(words >> key >> value) || key != "UID_MIN") continue;
        std::uint32_t uid = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), uid);
        // A value such as "1000x", or one too large for 32 bits, is passed over and the search
        // goes on, so the first valid line wins.
        if (ec == std::errc{} && end == value.data() + value.size()) return uid;
    }
    return kDebianUidMin;
}

std::uint32_t firstPersonUid(const SystemRoots& roots)
{
    const std::optional<std::string> text = smallFileBytes(roots.etc / "login.defs", kMaxSystemFileBytes);
    if (!text) return kDebianUidMin;
    return parseUidMin(*text);
}

OsRelease parseOsRelease(std::string_view text)
{
    OsRelease release;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view entry = trimmed(line);
        const auto equals = entry.find('=');
        if (entry.empty() || entry.front() == '#' || equals == std::string_view::npos) continue;
        const std::string_view key = entry.substr(0, equals);
        std::string value = unquote(trimmed(entry.substr(equals + 1)));
        if (key == "NAME") {
            // An empty NAME leaves the name as it was, while the other two keys take even an empty
            // value. When a key is repeated, its last line counts.
            if (!value.empty()) release.name = std::move(value);
        } else if (key == "VERSION_ID") {
            release.versionId = std::move(value);
        } else if (key == "VERSION_CODENAME") {
            release.codename = std::move(value);
        }
    }
    return release;
}

std::optional<OsRelease> osRelease(const SystemRoots& roots)
{
    const std::optional<std::string> text = smallFileBytes(roots.etc / "os-release", kMaxSystemFileBytes);
    if (!text) return std::nullopt;
    return parseOsRelease(*text);
}

const std::vector<std::string>& systemExecutablePrefixes()
{
    // /usr/lib holds the daemons and helpers packages start (udisksd, polkitd, Xorg, gsd-*, ...); /lib/systemd is
    // where a system without the merged /usr keeps systemd's own.
    static const std::vector<std::string> prefixes{"/usr/lib/", "/usr/libexec/", "/usr/sbin/", "/sbin/",
                                                   "/lib/systemd/"};
    // Each entry ends with a slash, so that "/usr/lib/" does not also match a path under
    // /usr/libexec or /usr/lib64.
    return prefixes;
}

// Every entry also lies under "/usr/lib/" in systemExecutablePrefixes, so a path such as
// /usr/lib/gimp/x matches both lists; a caller that wants the application to win has to give this
// list precedence.
const std::vector<std::string>& userApplicationPrefixes()
{
    // The applications distributions install under /usr/lib and start for the user from a menu entry.
    static const std::vector<std::string> prefixes{
        "/usr/lib/firefox/",     "/usr/lib/firefox-esr/", "/usr/lib/chromium/", "/usr/lib/chromium-browser/",
        "/usr/lib/thunderbird/", "/usr/lib/libreoffice/", "/usr/lib/jvm/",      "/usr/lib/slack/",
        "/usr/lib/virtualbox/",  "/usr/lib/gimp/"};
    return prefixes;
}

// Entries must be in lower case and at full length: isSessionProcessName compares them with a
// lowered name and deals itself with names that were cut short.
const std::vector<std::string>& sessionProcessNames()
{
    // By what they are: the service managers and buses, the display servers, the compositors and window managers,
    // the shells, panels and desktops, the sound servers, the keyrings, the screen reader, the input methods, the
    // authentication agents, the notification daemons, the settings daemons and the session managers. A program's
    // own file name where it differs from its process's ("start-pulseaudio-x11" starts the sound server).
    static const std::vector<std::string> names{
        "systemd", "(sd-pam)", "dbus-daemon", "dbus-broker", "dbus-broker-launch", "dbus-launch",
        // display servers
        "xorg", "xwayland", "xvfb",
        // compositors and window managers
        "mutter", "kwin_wayland", "kwin_x11", "xfwm4", "openbox", "metacity", "marco", "muffin", "compiz", "fluxbox",
        "icewm", "i3", "awesome", "bspwm", "herbstluftwm", "labwc", "wayfire", "weston", "sway", "hyprland", "picom",
        "compton", "xcompmgr", "gala", "budgie-wm",
        // shells, panels and desktops
        "gnome-shell", "plasmashell", "cinnamon", "xfce4-panel", "xfdesktop", "mate-panel", "lxpanel", "lxqt-panel",
        "tint2", "budgie-panel", "wingpanel", "plank", "waybar", "polybar", "i3bar", "swaybar", "trayer", "stalonetray",
        // sound servers
        "pipewire", "pipewire-pulse", "wireplumber", "pulseaudio", "start-pulseaudio-x11",
        // keyrings
        "gnome-keyring-daemon", "kwalletd5", "kwalletd6",
        // screen reader
        "orca",
        // input methods
        "ibus-daemon", "fcitx", "fcitx5", "im-launch", "uim-xim",
        // authentication agents
        "polkit-gnome-authentication-agent-1", "polkit-kde-authentication-agent-1",
        "polkit-mate-authentication-agent-1", "lxpolkit", "lxqt-policykit-agent", "xfce-polkit",
        // notification daemons
        "notification-daemon", "dunst", "mako", "xfce4-notifyd", "mate-notification-daemon", "lxqt-notificationd",
        // settings daemons
        "xfsettingsd", "xsettingsd", "mate-settings-daemon", "cinnamon-settings-daemon", "kded5", "kded6",
        // session managers
        "gnome-session-binary", "gnome-session-ctl", "gdm-wayland-session", "gdm-x-session", "ksmserver",
        "startplasma-wayland", "startplasma-x11", "xfce4-session", "lxsession", "lxqt-session", "cinnamon-session",
        "mate-session"};
    return names;
}

const std::vector<std::string>& sessionProcessNamePrefixes()
{
    static const std::vector<std::string> prefixes{
        "gvfsd", "gvfs-", "at-spi", "xdg-desktop-portal", "xdg-document-portal", "xdg-permission-store",
        "gsd-",  "ibus-"};
    return prefixes;
}

bool isSessionProcessName(std::string_view lowerName)
{
    // Without this test nothing below would match an empty name either, unless the length limit
    // were zero; it states the rule outright.
    if (lowerName.empty()) return false;
    // A name of exactly the limit may have lost its end, so it also matches when it begins a
    // listed name. With a limit of 15 bytes, "gnome-keyring-d" stands for gnome-keyring-daemon,
    // while the shorter "gnome-keyring" is taken as complete and refused.
    const bool wasCut = lowerName.size() == kProcessNameBytes;
    for (const std::string& name : sessionProcessNames())
        if (lowerName == name || (wasCut && name.starts_with(lowerName))) return true;
    for (const std::string& prefix : sessionProcessNamePrefixes())
        if (lowerName.starts_with(prefix) || (wasCut && prefix.starts_with(lowerName))) return true;
    return false;
}

bool isShellName(std::string_view lowerName)
{
    // The array's size must follow the list: too small does not compile, and too large adds empty
    // entries that would make an empty name a shell.
    static constexpr std::array<std::string_view, 14> kShells{"sh",   "bash", "rbash", "dash", "ash",  "zsh", "ksh",
                                                              "mksh", "fish", "tcsh",  "csh",  "yash", "nu",  "pwsh"};
    return std::find(kShells.begin(), kShells.end(), lowerName) != kShells.end();
}

bool isTerminalEmulatorName(std::string_view lowerName)
{
    // The size must match the number of names here too. Multiplexers and sshd are listed because
    // shells run under them as they do under a terminal window.
    static constexpr std::array<std::string_view, 30> kTerminals{"xterm",
                                                                 "uxterm",
                                                                 "x-terminal-emulator",
                                                                 "gnome-terminal-server",
                                                                 "gnome-terminal",
                                                                 "kgx",
                                                                 "ptyxis",
                                                                 "konsole",
                                                                 "yakuake",
                                                                 "xfce4-terminal",
                                                                 "mate-terminal",
                                                                 "lxterminal",
                                                                 "qterminal",
                                                                 "terminator",
                                                                 "tilix",
                                                                 "kitty",
                                                                 "alacritty",
                                                                 "urxvt",
                                                                 "rxvt",
                                                                 "st",
                                                                 "foot",
                                                                 "wezterm-gui",
                                                                 "sakura",
                                                                 "terminology",
                                                                 "guake",
                                                                 "tilda",
                                                                 "cool-retro-te",
                                                                 "screen",
                                                                 "tmux",
                                                                 "sshd"};
    // Whole names are compared, which lets an entry as short as "st" stand in the list without
    // matching every name that begins with it.
    if (std::find(kTerminals.begin(), kTerminals.end(), lowerName) != kTerminals.end()) return true;
    // tmux and screen name their servers "tmux: server", "SCREEN"; sshd its session processes "sshd: user@pts/0".
    return lowerName.starts_with("tmux: ") || lowerName.starts_with("sshd: ");
}

const std::vector<std::string>& standardHostsAddresses()
{
    // Compared as text, not as addresses: "::1" matches, but the same address written out as
    // 0:0:0:0:0:0:0:1 does not.
    static const std::vector<std::string> addresses{"127.0.0.1", "::1",     "255.255.255.255", "fe80::1%lo0", "ff02::1",
                                                    "ff02::2",   "ff02::3", "fe00::0",         "ff00::0"};
    return addresses;
}

std::string hostName()
{
    std::array<char, 256> name{};  // HOST_NAME_MAX is 64 on Linux
    // One byte is held back so that the text stays terminated. An empty result makes
    // isStandardHostsEntry refuse the entry for the machine's own name.
    if (::gethostname(name.data(), name.size() - 1) != 0) return {};
    return std::string(name.data());
}

bool isStandardHostsEntry(std::string_view address, const std::vector<std::string>& names, std::string_view hostName)
{
    // A listed address settles the matter alone, whatever names stand beside it.
    if (std::ranges::find(standardHostsAddresses(), address) != standardHostsAddresses().end()) return true;
    const std::string_view shortName = hostName.substr(0, hostName.find('.'));
    // The empty list has to be refused here, because all_of is true over no names at all.
    if (address != kOwnHostNameAddress || shortName.empty() || names.empty()) return false;
    // Only first labels are compared, and one foreign name refuses the whole entry. For the host
    // "box.lan" the short name is "box": "box" and "BOX.home" pass, "boxer" fails on its label,
    // and "box." fails on its length, 4, which is neither 3 nor more than 4.
    return std::ranges::all_of(names, [shortName](std::string_view name) {
        return sameHostName(name.substr(0, name.find('.')), shortName) &&
               (name.size() == shortName.size() || name.size() > shortName.size() + 1);
    });
}

std::optional<std::string> parseVersionTriple(std::string_view osRelease)
{
    std::istringstream lines{std::string(osRelease)};
    for (std::string line; std::getline(lines, line);) {
        // The key must start the line. The first such line decides: a malformed value ends the
        // search with nothing instead of trying a later one.
        if (!line.starts_with("VERSION_ID=")) continue;
        std::string value = line.substr(std::string_view("VERSION_ID=").size());
        // Quotes go only as a matching pair; a lone one stays and makes the number parsing below
        // fail.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // Up to three dot-separated decimal numbers; "22.04" is 22.4.0, anything else is no version.
        std::uint64_t parts[3] = {0, 0, 0};
        std::size_t count = 0;
        const char* at = value.data();
        const char* const end = value.data() + value.size();
        // "22.04" reads 22, steps over the dot, reads 04 as 4 and stops at the end with the third
        // part still 0, giving "22.4.0"; "12" gives "12.0.0".
        while (count < 3) {
            const auto [next, ec] = std::from_chars(at, end, parts[count]);
            // Also reached by an empty value, by "12." with nothing after the dot, and by a number
            // beyond 64 bits.
            if (ec != std::errc{}) return std::nullopt;
            ++count;
            at = next;
            if (at == end) break;
            if (*at != '.') return std::nullopt;
            ++at;
        }
        if (at != end) return std::nullopt;
        return std::to_string(parts[0]) + '.' + std::to_string(parts[1]) + '.' + std::to_string(parts[2]);
    }
    return std::nullopt;
}

std::optional<std::string> systemVersionTriple(const SystemRoots& roots)
{
    const std::optional<std::string> text = smallFileBytes(roots.etc / "os-release", kMaxSystemFileBytes);
    if (!text) return std::nullopt;
    return parseVersionTriple(*text);
}

// Both arguments are compared byte by byte, so `dataHome` must be lowered like the path;
// dataHome() returns it in the case the environment gives.
bool isTransientOrTrashPlace(std::string_view lowerPath, std::string_view dataHome)
{
    if (lowerPath.starts_with("/dev/shm/")) return true;
    if (lowerPath.starts_with("/run/user/")) return true;  // each user's runtime folder, emptied at logout
    // The closing slash limits the match to what lies inside the trash, not the trash folder
    // itself.
    if (lowerPath.find("/.local/share/trash/") != std::string_view::npos) return true;
    // A volume's own Trash is ".Trash-" followed by the owner's uid in decimal; "/.trash-notes/" is not one.
    constexpr std::string_view kVolumeTrash = "/.trash-";
    // The search goes on after a failed match, since a real trash can lie deeper: in
    // "/.trash-notes/.trash-1000/a" the first has no digits and the second matches.
    for (std::size_t at = lowerPath.find(kVolumeTrash); at != std::string_view::npos;
         at = lowerPath.find(kVolumeTrash, at + 1)) {
        std::size_t end = at + kVolumeTrash.size();
        const std::size_t digitsFrom = end;
        while (end < lowerPath.size() && std::isdigit(static_cast<unsigned char>(lowerPath[end]))) ++end;
        // At least one digit and then a slash are required, so "/.trash-/a" and "/.trash-1000x/a"
        // are not taken.
        if (end > digitsFrom && end < lowerPath.size() && lowerPath[end] == '/') return true;
    }
    // An empty or relative data folder adds no place of its own.
    if (dataHome.starts_with('/')) {
        while (dataHome.size() > 1 && dataHome.ends_with('/')) dataHome.remove_suffix(1);
        // The root becomes an empty string, giving "/trash/" and not "//trash/"; "/data//" has
        // lost its slashes above and gives "/data/trash/".
        const std::string trash = std::string(dataHome == "/" ? "" : dataHome) + "/trash/";
        if (lowerPath.starts_with(trash)) return true;
    }
    return false;
}

std::string dataHome()
{
    const char* value = std::getenv("XDG_DATA_HOME");
    // The base-directory rules ignore a relative value.
    if (value == nullptr || value[0] != '/') return {};
    // The return type copies the text, so a later change to the environment cannot alter what the
    // caller holds.
    return value;
}

}  // namespace PlatformFacts
