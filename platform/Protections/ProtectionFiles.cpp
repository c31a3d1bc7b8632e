/*
 * Answers questions about the system's protections from files alone: disk encryption, Secure Boot,
 * access control, firewall and automatic login. Functions that take text only interpret it, while
 * those that take SystemRoots find and read the files and pass the text on. Most answers have a
 * third outcome beside yes and no, nullopt or unreadable, so that a failed read is not mistaken
 * for a protection that is off. The automatic login functions are the exception: their nullopt
 * covers both no such user and settings that could not be used.
 */
#include "Protections/ProtectionFiles.h"

#include "Proc/KernelFiles.h"
#include "Protections/ConfigText.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace ProtectionFiles {

namespace {

// The kernel writes blanks, tabs, newlines and backslashes of mount fields as \ooo.
std::string decodeOctalEscapes(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Needs three more characters after the backslash; a shorter or non-octal sequence is
        // copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '7'; })) {
                // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. The output is not scanned again,
                // so a decoded backslash ("\134") cannot start a new escape.
                out.push_back(static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0')));
                // Passes the three digits; the loop's own step passes the backslash.
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

std::optional<std::string> readText(const fs::path& path)
{
    Result<std::string> text = KernelFiles::read(path);
    if (!text) return std::nullopt;
    return *std::move(text);
}

// The name of the block device at `path` (a link into /sys/devices, or the device's own folder).
std::optional<std::string> deviceNameAt(const fs::path& path)
{
    std::error_code error;
    // Following the links yields the kernel's own name for the device: a /dev/mapper link, for
    // example, ends at a name like dm-0. It fails when the path does not exist, which callers use
    // to try another route.
    const fs::path resolved = fs::canonical(path, error);
    if (error) return std::nullopt;
    return resolved.filename().string();
}

// The device itself or one it is built on is a dm-crypt device. `depth` bounds a looping fixture.
bool restsOnCrypt(const fs::path& classBlock, const std::string& name, std::set<std::string>& visited, int depth)
{
    // A device reached by two paths is examined once. That loses nothing, since the search ends at
    // the first dm-crypt device found, so a device already visited gave no match.
    if (depth > 16 || !visited.insert(name).second) return false;
    const fs::path device = classBlock / name;
    if (const std::optional<std::string> uuid = KernelFiles::readLine(device / "dm" / "uuid");
        uuid && uuid->starts_with("CRYPT-"))
        return true;
    // Goes one layer down. For a logical volume dm-1 on an encrypted dm-0, dm-1 has no CRYPT-
    // uuid, but its slaves folder names dm-0, which has one.
    const Result<std::vector<std::string>> below = KernelFiles::list(device / "slaves");
    if (!below) return false;
    return std::ranges::any_of(
        *below, [&](const std::string& slave) { return restsOnCrypt(classBlock, slave, visited, depth + 1); });
}

std::optional<bool> parseYesNo(std::string_view value)
{
    // Matches exactly, so "YES" or "1" is no answer rather than a no.
    if (value == "yes") return true;
    if (value == "no") return false;
    return std::nullopt;
}

bool isTrue(std::string_view value)
{
    std::string lower(value);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true" || lower == "1";
}

// The texts of the "*.conf" files of `folder` in name order, then of `main`; files that cannot be read are left out.
std::vector<std::string> confTexts(const fs::path& folder, const fs::path& main)
{
    // The order carries meaning: callers let later texts override earlier ones, so the main file
    // has the last word over the folder.
    std::vector<std::string> texts;
    if (Result<std::vector<std::string>> names = KernelFiles::list(folder)) {
        std::vector<std::string> sorted = *names;
        // Sorted by bytes, not by number: "10-a.conf" comes before "9-b.conf".
        std::ranges::sort(sorted);
        for (const std::string& name : sorted) {
            if (!name.ends_with(".conf")) continue;
            if (std::optional<std::string> text = readText(folder / name)) texts.push_back(std::move(*text));
        }
    }
    if (std::optional<std::string> text = readText(main)) texts.push_back(std::move(*text));
    return texts;
}

// Whether `folder` can be listed and holds nothing named `name`.
bool absentFrom(const fs::path& folder, const char* name)
{
    std::error_code error;
    // Opened only to prove that the folder can be listed; otherwise a missing or closed folder
    // would pass as proof that the name is absent.
    fs::directory_iterator listing(folder, error);
    if (error) return false;
    // symlink_status does not follow links, so a dangling link still counts as present.
    return !fs::exists(fs::symlink_status(folder / name, error));  // "not found" is the answer, not an error
}

}  // namespace

// In "36 35 259:2 / / rw shared:1 - ext4 /dev/sda2 rw", field 4 is the mount point, field 2 the
// device number and the second field after "-" the source. A later line for "/" replaces an
// earlier one.
std::optional<RootMount> parseRootMount(std::string_view mountinfo)
{
    std::optional<RootMount> root;
    KernelFiles::forEachLine(mountinfo, [&](std::string_view line) {
        const std::vector<std::string_view> fields = KernelFiles::fields(line);
        // The size test also makes the begin() + 5 below valid.
        if (fields.size() < 5 || fields[4] != "/") return;
        // Optional fields end at "-", followed by the file system type and the source.
        const auto separator = std::find(fields.begin() + 5, fields.end(), std::string_view("-"));
        // At least three fields must remain, "-", the type and the source, before separator + 2
        // may be read.
        if (separator == fields.end() || fields.end() - separator < 3) return;
        root = RootMount{.device = std::string(fields[2]), .source = decodeOctalEscapes(*(separator + 2))};
    });
    return root;
}

// Goes from the mount to a device number, from there to a kernel device name, and then down
// through the devices beneath it. Each step that fails ends in unreadable, never in unencrypted.
RootEncryption rootEncryption(const SystemRoots& roots)
{
    const std::optional<std::string> mountinfo = readText(roots.proc / "self" / "mountinfo");
    if (!mountinfo) return RootEncryption::unreadable;
    const std::optional<RootMount> mount = parseRootMount(*mountinfo);
    if (!mount) return RootEncryption::unreadable;

    // Btrfs and a few others show an anonymous device number; their source still names the device.
    std::optional<std::string> name = deviceNameAt(roots.sys / "dev" / "block" / mount->device);
    // Takes off the 5 characters of "/dev/" so the rest is joined below the configured root; an
    // absolute path on the right would replace that root altogether.
    if (!name && mount->source.starts_with("/dev/"))
        name = deviceNameAt(roots.dev / std::string_view(mount->source).substr(5));
    const fs::path classBlock = roots.sys / "class" / "block";
    // The walk reads everything below this folder. For a name that is not there it would find
    // neither a uuid nor slaves and report unencrypted.
    if (!name || name->empty() || !KernelFiles::exists(classBlock / *name)) return RootEncryption::unreadable;

    std::set<std::string> visited;
    return restsOnCrypt(classBlock, *name, visited, 0) ? RootEncryption::encrypted : RootEncryption::unencrypted;
}

std::optional<bool> parseSecureBootVariable(std::string_view bytes)
{
    // efivarfs puts four bytes of attributes before the data, so a variable with a value has at
    // least five bytes; the value looked at is the last one.
    if (bytes.size() < 5) return std::nullopt;
    switch (bytes.back()) {
    case 1: return true;
    case 0: return false;
    default: return std::nullopt;
    }
}

SecureBoot secureBoot(const SystemRoots& roots)
{
    const fs::path efi = roots.sys / "firmware" / "efi";
    // Without the EFI folder there are no variables to judge by, so the answer is unreadable and
    // not off.
    if (!KernelFiles::exists(efi)) return SecureBoot::unreadable;
    const fs::path variables = efi / "efivars";
    if (const Result<std::string> bytes =
            KernelFiles::read(variables / "SecureBoot-8be4df61-93ca-11d2-aa0d-00e098032b8c")) {
        const std::optional<bool> on = parseSecureBootVariable(*bytes);
        if (!on) return SecureBoot::unreadable;
        return *on ? SecureBoot::on : SecureBoot::off;
    } else if (bytes.error().code != ErrorCode::notFound) {
        // Only "not found" may lead on to the test below; a variable that exists but cannot be
        // read says nothing about its value.
        return SecureBoot::unreadable;
    }
    // Without the variable, the firmware has no Secure Boot, provided its variables are there to be read at all.
    const Result<std::vector<std::string>> listed = KernelFiles::list(variables);
    // An empty folder is what the mount point looks like when efivarfs is not mounted, so it does
    // not count as proof.
    return listed && !listed->empty() ? SecureBoot::off : SecureBoot::unreadable;
}

std::optional<bool> parseFlag(std::string_view text, std::string_view on, std::string_view off)
{
    if (!ConfigText::isUtf8(text)) return std::nullopt;
    // Kernel files end in a newline, so "Y\n" has to be trimmed before it can equal "Y". The
    // comparison is case-sensitive.
    const std::string_view value = KernelFiles::trim(text);
    if (value == on) return true;
    if (value == off) return false;
    return std::nullopt;
}

// Each system is judged in two steps: its own flag file if that can be read, else proof that its
// folder is absent. When neither works the field is not assigned. For SELinux, false covers both
// permissive mode and a kernel where it does not run.
AccessControl accessControl(const SystemRoots& roots)
{
    AccessControl control;
    if (const std::optional<std::string> text = readText(roots.sys / "module" / "apparmor" / "parameters" / "enabled"))
        control.appArmorEnabled = parseFlag(*text, "Y", "N");
    else if (absentFrom(roots.sys / "module", "apparmor"))
        control.appArmorEnabled = false;  // the kernel lists its modules, built in or not, and AppArmor is none
    if (const std::optional<std::string> text = readText(roots.sys / "fs" / "selinux" / "enforce"))
        control.selinuxEnforcing = parseFlag(*text, "1", "0");
    else if (absentFrom(roots.sys / "fs", "selinux"))
        control.selinuxEnforcing = false;  // no selinuxfs: SELinux does not run
    return control;
}

// An input chain with policy accept and no rules does not filter; adding a line such as "tcp dport
// 22 accept" makes the result true, whatever the rule does. The type line has to precede the rules
// of its chain, as nft prints it.
bool parseNftFiltersInput(std::string_view ruleset)
{
    bool inInput = false;
    bool filters = false;
    while (!ruleset.empty()) {
        const std::size_t end = ruleset.find('\n');
        std::string_view line = ruleset.substr(0, end);
        // The npos case is handled apart because npos + 1 wraps to 0: nothing would be removed and
        // the loop would not end on a last line without a newline.
        ruleset.remove_prefix(end == std::string_view::npos ? ruleset.size() : end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.starts_with("chain ")) {
            // Each new chain starts as not hooked to input, so the rules of a forward or helper
            // chain are not counted.
            inInput = false;
        } else if (line.starts_with("type filter hook input")) {
            inInput = true;
            // A drop policy filters by itself, even when the chain has no rules.
            if (line.find("policy drop") != std::string_view::npos) filters = true;
        } else if (inInput && !line.empty() && line != "}" && !line.starts_with("comment ")) {
            filters = true;  // a rule of an input chain
        }
    }
    return filters;
}

std::optional<bool> legacyFilterTable(const SystemRoots& roots)
{
    const std::optional<std::string> text = readText(roots.proc / "net" / "ip_tables_names");
    if (!text) return std::nullopt;
    std::string_view names = *text;
    while (!names.empty()) {
        const std::size_t end = names.find('\n');
        // Compares the whole line, so a table whose name merely contains "filter" does not match.
        // An empty list gives false, an unreadable one nullopt.
        if (names.substr(0, end) == "filter") return true;
        names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
    }
    return false;
}

std::optional<bool> parseUfwEnabled(std::string_view confText)
{
    const std::optional<ConfigText::Entries> entries = ConfigText::parseAssignments(confText);
    if (!entries) return std::nullopt;
    // Assignment files have no sections, hence the empty one here.
    const std::optional<std::string> value = ConfigText::valueOf(*entries, {}, "ENABLED");
    return value ? parseYesNo(*value) : std::nullopt;
}

std::optional<bool> parseUfwDropsInput(std::string_view defaultsText)
{
    const std::optional<ConfigText::Entries> entries = ConfigText::parseAssignments(defaultsText);
    if (!entries) return std::nullopt;
    const std::optional<std::string> policy = ConfigText::valueOf(*entries, {}, "DEFAULT_INPUT_POLICY");
    if (!policy) return std::nullopt;
    if (*policy == "DROP") return true;
    // REJECT also blocks, but it answers the sender, so it does not count as dropping.
    if (*policy == "ACCEPT" || *policy == "REJECT") return false;
    return std::nullopt;
}

Ufw ufw(const SystemRoots& roots)
{
    // The two files are read independently: if one fails, the other's setting is still given.
    Ufw settings;
    if (const std::optional<std::string> text = readText(roots.etc / "ufw" / "ufw.conf"))
        settings.enabled = parseUfwEnabled(*text);
    if (const std::optional<std::string> text = readText(roots.etc / "default" / "ufw"))
        settings.dropsInput = parseUfwDropsInput(*text);
    return settings;
}

std::optional<bool> ignoresEchoRequests(const SystemRoots& roots)
{
    const std::optional<std::string> text = readText(roots.proc / "sys" / "net" / "ipv4" / "icmp_echo_ignore_all");
    return text ? parseFlag(*text, "1", "0") : std::nullopt;
}

std::optional<std::string> gdmAutoLoginUser(std::string_view text)
{
    const std::optional<ConfigText::Entries> entries = ConfigText::parseIni(text);
    if (!entries) return std::nullopt;
    const std::optional<std::string> enabled = ConfigText::valueOf(*entries, "daemon", "AutomaticLoginEnable");
    const std::optional<std::string> user = ConfigText::valueOf(*entries, "daemon", "AutomaticLogin");
    // Both keys are needed: a user name left in the file while the switch is off or missing means
    // no automatic login.
    if (!enabled || !isTrue(*enabled) || !user || user->empty()) return std::nullopt;
    return user;
}

// The last assignment wins, across files and across seat sections. An empty "autologin-user=" in a
// later text therefore cancels a user named earlier, which is why emptiness is tested only after
// the loop.
std::optional<std::string> lightdmAutoLoginUser(const std::vector<std::string>& texts)
{
    std::string user;
    for (const std::string& text : texts) {
        const std::optional<ConfigText::Entries> entries = ConfigText::parseIni(text);
        // A text that cannot be parsed is left out, and the others still count.
        if (!entries) continue;
        for (const ConfigText::Entry& entry : *entries) {
            const bool seat = entry.section.starts_with("Seat:") || entry.section == "SeatDefaults";
            if (seat && entry.key == "autologin-user") user = entry.value;
        }
    }
    if (user.empty()) return std::nullopt;
    return user;
}

std::optional<std::string> sddmAutoLoginUser(const std::vector<std::string>& texts)
{
    std::string user;
    for (const std::string& text : texts) {
        const std::optional<ConfigText::Entries> entries = ConfigText::parseIni(text);
        if (!entries) continue;
        // Replaces the user only when this text gives the key, so a file without it leaves the
        // earlier choice in force, while an empty value clears it.
        if (std::optional<std::string> value = ConfigText::valueOf(*entries, "Autologin", "User"))
            user = std::move(*value);
    }
    if (user.empty()) return std::nullopt;
    return user;
}

std::optional<std::string> autoLoginUser(const SystemRoots& roots)
{
    // These files are not merged: the first that yields a user decides, and one that is unreadable
    // or names nobody passes the question on to the next, then to LightDM and at last to SDDM.
    for (const fs::path& file :
         {roots.etc / "gdm3" / "daemon.conf", roots.etc / "gdm3" / "custom.conf", roots.etc / "gdm" / "custom.conf"}) {
        if (const std::optional<std::string> text = readText(file))
            if (std::optional<std::string> user = gdmAutoLoginUser(*text)) return user;
    }
    if (std::optional<std::string> user = lightdmAutoLoginUser(
            confTexts(roots.etc / "lightdm" / "lightdm.conf.d", roots.etc / "lightdm" / "lightdm.conf")))
        return user;
    return sddmAutoLoginUser(confTexts(roots.etc / "sddm.conf.d", roots.etc / "sddm.conf"));
}

}  // namespace ProtectionFiles
