#pragma once
// What this machine's own files say about how it protects itself: the kernel's files under /proc and /sys, and the
// settings of the services that own a protection under /etc. Each reader takes its roots, so tests run it on a
// fixture tree, and the parsing beneath it is a pure function of the text. Nothing here writes or needs more than
// an ordinary user's rights; a file that is missing, unreadable, not UTF-8 or gives a key twice answers nothing.

#include "Proc/SystemRoots.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ProtectionFiles {

// ---- Disk encryption: is the root file system on a dm-crypt device?

enum class RootEncryption {
    unreadable,   // no block device behind "/" (overlay, network or memory file system), or /sys does not show it
    unencrypted,  // a block device with no dm-crypt device beneath it
    encrypted,
};

struct RootMount {
    std::string device;  // "major:minor"
    std::string source;  // "/dev/nvme0n1p2", "overlay"... with the kernel's octal escapes decoded
    friend bool operator==(const RootMount&, const RootMount&) = default;
};
// The mount "/" shows in a mountinfo text: of the lines mounting "/", the last, which hides the others.
std::optional<RootMount> parseRootMount(std::string_view mountinfo);

// From <proc>/self/mountinfo to the root's device in <sys>/dev/block (by number, else by the source's name under
// <dev>), then down through the devices it is built on (their "slaves") to one whose dm/uuid starts with "CRYPT-".
RootEncryption rootEncryption(const SystemRoots& roots);

// ---- Firmware Secure Boot.

enum class SecureBoot {
    unreadable,  // not started by EFI firmware, or its variables cannot be read
    off,
    on,
};
// An EFI variable's file holds four attribute bytes, then the value: SecureBoot's last byte is 1 when on, 0 when
// off. nullopt for a shorter file or another value.
std::optional<bool> parseSecureBootVariable(std::string_view bytes);
// An EFI machine whose firmware lists variables but not SecureBoot has no Secure Boot: off.
SecureBoot secureBoot(const SystemRoots& roots);

// ---- Mandatory access control.

struct AccessControl {
    std::optional<bool> appArmorEnabled;   // <sys>/module/apparmor/parameters/enabled: Y or N
    std::optional<bool> selinuxEnforcing;  // <sys>/fs/selinux/enforce: 1 (enforcing) or 0 (permissive)
    friend bool operator==(const AccessControl&, const AccessControl&) = default;
};
// A value that is neither is nullopt, as is a missing file (no such module).
std::optional<bool> parseFlag(std::string_view text, std::string_view on, std::string_view off);
// A readable <sys>/module without apparmor, or a readable <sys>/fs without selinux, answers "not enforcing".
AccessControl accessControl(const SystemRoots& roots);

// ---- The uncomplicated firewall's settings.

struct Ufw {
    std::optional<bool> enabled;     // ENABLED of <etc>/ufw/ufw.conf: yes or no
    std::optional<bool> dropsInput;  // DEFAULT_INPUT_POLICY of <etc>/default/ufw: DROP, or ACCEPT/REJECT
    friend bool operator==(const Ufw&, const Ufw&) = default;
};
std::optional<bool> parseUfwEnabled(std::string_view confText);
std::optional<bool> parseUfwDropsInput(std::string_view defaultsText);
Ufw ufw(const SystemRoots& roots);

// ---- The kernel's own packet filter, whatever set it up.

// Where nftables' tool lies; listing the rule sets takes the administrator's network rights.
inline constexpr const char* kNftProgram = "/usr/sbin/nft";
// `nft list ruleset`'s text: whether a chain on the input hook drops by default or holds a rule.
bool parseNftFiltersInput(std::string_view ruleset);
// Whether <proc>/net/ip_tables_names lists the legacy filter table, which exists once a rule was set in it; nullopt
// when it cannot be read (only the administrator may).
std::optional<bool> legacyFilterTable(const SystemRoots& roots);

// <proc>/sys/net/ipv4/icmp_echo_ignore_all: 1 when the kernel answers no ping at all.
std::optional<bool> ignoresEchoRequests(const SystemRoots& roots);

// ---- Automatic login by the display manager.

// GDM's daemon.conf or custom.conf: the [daemon] AutomaticLogin user when AutomaticLoginEnable is true.
std::optional<std::string> gdmAutoLoginUser(std::string_view text);
// LightDM's files in the order it reads them: the last autologin-user of a seat section wins, an empty one names
// nobody. A file that does not parse is passed over.
std::optional<std::string> lightdmAutoLoginUser(const std::vector<std::string>& texts);
// SDDM's files in the order it reads them: the last [Autologin] User wins, an empty one names nobody.
std::optional<std::string> sddmAutoLoginUser(const std::vector<std::string>& texts);
// The user GDM (<etc>/gdm3, <etc>/gdm), LightDM (<etc>/lightdm/lightdm.conf.d/*.conf, then lightdm.conf) or SDDM
// (<etc>/sddm.conf.d/*.conf, then sddm.conf) logs in by itself; nullopt when no readable file names one.
std::optional<std::string> autoLoginUser(const SystemRoots& roots);

}  // namespace ProtectionFiles
