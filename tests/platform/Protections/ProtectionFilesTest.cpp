// The protection readers over fixture trees: the root's device chain in /sys, EFI variables, the access-control
// modules, ufw's settings, the ping sysctl and the display managers' files, each with the broken files that must
// answer nothing rather than a guess.

#include "Protections/ConfigText.h"
#include "Protections/ProtectionFiles.h"

#include "FakeProcTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace std::string_literals;
namespace PF = ProtectionFiles;

namespace {

// A block device in sys/class/block, reachable by number from sys/dev/block, built on `below`.
void blockDevice(const FakeProcTree& tree, const std::string& name, const std::string& number,
                 const std::string& uuid = {}, const std::vector<std::string>& below = {})
{
    // The number goes in with a trailing newline, as sysfs attributes have it, so a reader cannot
    // compare the raw contents with a number such as "254:0".
    tree.write("sys/class/block/" + name + "/dev", number + "\n");
    // Only device-mapper devices have dm/uuid in sysfs, so an empty `uuid` writes no file at all
    // and the device looks like a plain partition.
    if (!uuid.empty()) tree.write("sys/class/block/" + name + "/dm/uuid", uuid + "\n");
    // Each link is resolved from its own slaves directory: for dm-0 over sda3, "../../sda3" climbs
    // from sys/class/block/dm-0/slaves to sys/class/block and lands on sda3. The target may be
    // created later, or never, since a symlink is only a path.
    for (const std::string& lower : below)
        tree.symlink("../../" + lower, "sys/class/block/" + name + "/slaves/" + lower);
    // From sys/dev/block, "../../" reaches sys. This link is the only way in by number, so a
    // device number from mountinfo finds its directory only if `number` is the same string here
    // and in the mount line.
    tree.symlink("../../class/block/" + name, "sys/dev/block/" + number);
}

// In mountinfo the fields before " - " vary in count, because optional ones such as "shared:1" may
// be absent or repeated. The type and source are therefore found from the separator, not from a
// fixed column.
std::string rootLine(const std::string& number, const std::string& type, const std::string& source)
{
    return "28 1 " + number + " / / rw,relatime shared:1 - " + type + " " + source + " rw\n";
}

// Neither line mounts "/" itself. Placed before a root line they must be skipped, and on their own
// they must give no root.
constexpr auto kProcLines = "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
                            "23 28 0:22 / /sys rw,relatime - sysfs sysfs rw\n";

}  // namespace

TEST(ConfigText, IniFilesRefuseWhatTheirOwnersMightReadOtherwise)
{
    using ConfigText::Entry;
    // One text covers what is tolerated: both comment marks, a blank line, a CRLF ending after
    // "[daemon]" and spaces around the key and value. "k=" still yields an entry, with an empty
    // value, so a key that was cleared can be told from one never written.
    const auto ok = ConfigText::parseIni("# comment\n; other\n[daemon]\r\nAutomaticLogin = camille \n\n[x]\nk=\n");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(*ok, (ConfigText::Entries{{"daemon", "AutomaticLogin", "camille"}, {"x", "k", ""}}));
    EXPECT_EQ(ConfigText::valueOf(*ok, "daemon", "AutomaticLogin"), "camille");
    // The key exists, but under "daemon": a lookup matches section and key together and does not
    // fall back to another section.
    EXPECT_EQ(ConfigText::valueOf(*ok, "x", "AutomaticLogin"), std::nullopt);

    struct Case {
        const char* name;
        std::string text;
    };
    // Every text has a single defect, so each failure points at one rule. In the reopened section,
    // A=1 and A=3 both belong to "daemon" with A=2 of "other" between them, so duplicates have to
    // be looked for across the whole file and not just since the last header.
    const Case refused[] = {
        {"key_twice", "[daemon]\nAutomaticLogin=a\nAutomaticLogin=b\n"},
        {"key_twice_in_a_reopened_section", "[daemon]\nA=1\n[other]\nA=2\n[daemon]\nA=3\n"},
        {"line_without_equals", "[daemon]\nAutomaticLogin\n"},
        {"empty_key", "[daemon]\n=camille\n"},
        {"unclosed_section", "[daemon\nA=1\n"},
        {"not_utf8", "[daemon]\nAutomaticLogin=cam\xff"
                     "ille\n"},
    };
    // The refusal covers the whole text: entries read before the broken line are not handed back
    // either.
    for (const Case& c : refused) EXPECT_EQ(ConfigText::parseIni(c.text), std::nullopt) << c.name;
    // The same key in two sections is two keys.
    EXPECT_TRUE(ConfigText::parseIni("[Seat:*]\nautologin-user=a\n[Seat:seat0]\nautologin-user=b\n").has_value());
}

TEST(ConfigText, AssignmentsDropQuotesSkipOtherLinesAndRefuseAKeyTwice)
{
    // Unlike in the INI form, a line that is no assignment, such as "export PATH", is passed over
    // and the rest still counts. These files have no sections, so the lookups below give an empty
    // one.
    const auto entries = ConfigText::parseAssignments("# ufw\nENABLED=yes\nexport PATH\nA=\"DROP\"\nB='x y'\n"
                                                      "C=\"unbalanced'\nD = spaced\n");
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(ConfigText::valueOf(*entries, {}, "ENABLED"), "yes");
    EXPECT_EQ(ConfigText::valueOf(*entries, {}, "A"), "DROP");
    EXPECT_EQ(ConfigText::valueOf(*entries, {}, "B"), "x y");
    // Quotes come off only as a matching pair. This value opens with a double quote and ends with
    // a single one, so both stay in it.
    EXPECT_EQ(ConfigText::valueOf(*entries, {}, "C"), "\"unbalanced'");
    EXPECT_EQ(ConfigText::valueOf(*entries, {}, "D "), std::nullopt);  // not a shell assignment

    // Taking the first or the last value would give opposite answers here, so a repeated key
    // refuses the text.
    EXPECT_EQ(ConfigText::parseAssignments("ENABLED=no\nENABLED=yes\n"), std::nullopt);
    EXPECT_EQ(ConfigText::parseAssignments("ENABLED=y\xe9s\n"), std::nullopt);
}

TEST(ProtectionFiles, RootMountIsTheLastLineMountingSlash)
{
    EXPECT_EQ(PF::parseRootMount(std::string(kProcLines) + rootLine("254:0", "ext4", "/dev/vda")),
              (PF::RootMount{"254:0", "/dev/vda"}));
    // An over-mount hides the first root; escapes in the source are decoded.
    EXPECT_EQ(PF::parseRootMount(rootLine("8:1", "ext4", "/dev/sda1") +
                                 "40 28 0:31 / / rw - btrfs /dev/mapper/my\\040disk rw\n"),
              (PF::RootMount{"0:31", "/dev/mapper/my disk"}));
    // Lines are present but none has "/" as its mount point, which is no answer rather than an
    // empty RootMount.
    EXPECT_EQ(PF::parseRootMount(kProcLines), std::nullopt);
    // The device number and the mount point can be read here, but without the separator the source
    // cannot be located, so the line does not count.
    EXPECT_EQ(PF::parseRootMount("28 1 8:1 / / rw no-separator\n"), std::nullopt);
}

// The answer has three values: `encrypted` when a crypt device is the root's own or lies beneath
// it, `unencrypted` when the chain was followed and holds none, and `unreadable` when the root's
// device cannot be found at all.
TEST(ProtectionFiles, RootEncryptionFollowsTheDevicesBeneathTheRoot)
{
    struct Case {
        const char* name;
        std::function<void(const FakeProcTree&)> build;
        PF::RootEncryption expected;
    };
    const Case cases[] = {
        {"lvm_on_luks_on_partition",
         [](const FakeProcTree& t) {
             // The mount line leads to dm-1, whose own uuid is an LVM one. The crypt device shows
             // up one step down: 254:1 is dm-1, its slave is dm-0 with "CRYPT-LUKS2-…", and that
             // sits on nvme0n1p3. Looking at the root's device alone would answer `unencrypted`.
             t.write("proc/self/mountinfo", kProcLines + rootLine("254:1", "ext4", "/dev/mapper/vg-root"));
             blockDevice(t, "nvme0n1p3", "259:3");
             blockDevice(t, "dm-0", "254:0", "CRYPT-LUKS2-0f1e2d3c-luks-0f1e", {"nvme0n1p3"});
             blockDevice(t, "dm-1", "254:1", "LVM-abcdef", {"dm-0"});
         },
         PF::RootEncryption::encrypted},
        {"plain_partition",
         [](const FakeProcTree& t) {
             t.write("proc/self/mountinfo", rootLine("8:2", "ext4", "/dev/sda2"));
             blockDevice(t, "sda2", "8:2");
         },
         PF::RootEncryption::unencrypted},
        {"lvm_without_crypt",
         [](const FakeProcTree& t) {
             // Being a device-mapper device is not enough: dm-0 has an LVM uuid and sda3 below it
             // has none, so the walk reaches the bottom without meeting a crypt one.
             t.write("proc/self/mountinfo", rootLine("254:0", "xfs", "/dev/mapper/vg-root"));
             blockDevice(t, "sda3", "8:3");
             blockDevice(t, "dm-0", "254:0", "LVM-abcdef", {"sda3"});
         },
         PF::RootEncryption::unencrypted},
        {"crypt_holder_of_another_device_only",
         [](const FakeProcTree& t) {
             // The crypt device dm-0 sits on sda3, while the root is sda2. The walk goes down from
             // 8:2 and never meets dm-0, so an encrypted volume elsewhere on the machine does not
             // count for the root.
             t.write("proc/self/mountinfo", rootLine("8:2", "ext4", "/dev/sda2"));
             blockDevice(t, "sda2", "8:2");
             blockDevice(t, "sda3", "8:3");
             blockDevice(t, "dm-0", "254:0", "CRYPT-LUKS2-home", {"sda3"});
         },
         PF::RootEncryption::unencrypted},
        {"btrfs_by_source_name",
         [](const FakeProcTree& t) {
             // Btrfs mounts show an anonymous number, and 0:31 has no entry in sys/dev/block. The
             // source path is what leads on: dev/mapper/luks-77 links to dev/dm-0, and the name
             // dm-0 is then found in sys/class/block.
             t.write("proc/self/mountinfo", rootLine("0:31", "btrfs", "/dev/mapper/luks-77"));
             t.write("dev/dm-0", "");
             t.symlink("../dm-0", "dev/mapper/luks-77");
             blockDevice(t, "nvme0n1p2", "259:2");
             blockDevice(t, "dm-0", "254:0", "CRYPT-LUKS2-77", {"nvme0n1p2"});
         },
         PF::RootEncryption::encrypted},
        {"looping_slaves",
         [](const FakeProcTree& t) {
             // Here dm-0 lists dm-1 as its slave and dm-1 lists dm-0. The walk has to end by
             // itself, and having met two LVM uuids and no crypt one it answers `unencrypted`.
             t.write("proc/self/mountinfo", rootLine("254:0", "ext4", "/dev/dm-0"));
             blockDevice(t, "dm-0", "254:0", "LVM-a", {"dm-1"});
             blockDevice(t, "dm-1", "254:1", "LVM-b", {"dm-0"});
         },
         PF::RootEncryption::unencrypted},
        {"container_overlay",
         [](const FakeProcTree& t) {
             // Neither 0:52 nor the source "overlay" names a block device. The unrelated sda1 is
             // there to show that a disk which merely exists is not taken for the root's.
             t.write("proc/self/mountinfo", rootLine("0:52", "overlay", "overlay"));
             blockDevice(t, "sda1", "8:1");
         },
         PF::RootEncryption::unreadable},
        {"device_missing_from_sys",
         [](const FakeProcTree& t) { t.write("proc/self/mountinfo", rootLine("8:2", "ext4", "/dev/sda2")); },
         PF::RootEncryption::unreadable},
        {"no_mountinfo", [](const FakeProcTree&) {}, PF::RootEncryption::unreadable},
    };
    for (const Case& c : cases) {
        // A new tree for every case keeps one case's devices and mount lines out of the next.
        const FakeProcTree tree;
        c.build(tree);
        EXPECT_EQ(PF::rootEncryption(tree.roots()), c.expected) << c.name;
    }
}

TEST(ProtectionFiles, SecureBootFromTheEfiVariable)
{
    // An efivarfs file starts with four attribute bytes and the variable's data follows, so the
    // SecureBoot flag is the fifth byte. The contents below need the `s` suffix, since a plain C
    // string would end at the first zero byte.
    const std::string variable = "sys/firmware/efi/efivars/SecureBoot-8be4df61-93ca-11d2-aa0d-00e098032b8c";
    struct Case {
        const char* name;
        std::function<void(const FakeProcTree&)> build;
        PF::SecureBoot expected;
    };
    const Case cases[] = {
        {"on", [&](const FakeProcTree& t) { t.write(variable, "\x06\x00\x00\x00\x01"s); }, PF::SecureBoot::on},
        {"off", [&](const FakeProcTree& t) { t.write(variable, "\x06\x00\x00\x00\x00"s); }, PF::SecureBoot::off},
        {"other_value", [&](const FakeProcTree& t) { t.write(variable, "\x06\x00\x00\x00\x02"s); },
         PF::SecureBoot::unreadable},
        {"attributes_only", [&](const FakeProcTree& t) { t.write(variable, "\x06\x00\x00\x00"s); },
         PF::SecureBoot::unreadable},
        {"efi_without_the_variable",
         [](const FakeProcTree& t) {
             // Another variable in efivars shows that the directory is mounted, so the absence of
             // SecureBoot is itself an answer: `off`. In the next case only fw_vendor exists, and
             // the same absence proves nothing.
             t.write("sys/firmware/efi/efivars/BootOrder-8be4df61-93ca-11d2-aa0d-00e098032b8c",
                     "\x07\x00\x00\x00\x01\x00"s);
         },
         PF::SecureBoot::off},
        {"efi_variables_not_mounted", [](const FakeProcTree& t) { t.write("sys/firmware/efi/fw_vendor", "0x0\n"); },
         PF::SecureBoot::unreadable},
        {"no_efi", [](const FakeProcTree& t) { t.write("sys/firmware/acpi/tables/DSDT", "x"); },
         PF::SecureBoot::unreadable},
    };
    for (const Case& c : cases) {
        const FakeProcTree tree;
        c.build(tree);
        EXPECT_EQ(PF::secureBoot(tree.roots()), c.expected) << c.name;
    }
}

TEST(ProtectionFiles, AccessControlModulesAndPingSysctl)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        // Members left out of an initialiser keep their defaults, so `{}` expects a reading that
        // settled neither module.
        PF::AccessControl expected;
        std::optional<bool> echoIgnored;
    };
    // The flag files are accepted with or without a final newline, as "1" and "0\n" show, while
    // "maybe", a stray byte or "2" settle nothing. An absent module counts as off only if its
    // parent directory has other entries: compare the empty tree of "nothing" with the kernel that
    // lists ext4 and cgroup.
    const Case cases[] = {
        {"apparmor_on_pings_answered",
         {{"sys/module/apparmor/parameters/enabled", "Y\n"}, {"proc/sys/net/ipv4/icmp_echo_ignore_all", "0\n"}},
         {.appArmorEnabled = true},
         false},
        {"apparmor_off_selinux_enforcing_pings_ignored",
         {{"sys/module/apparmor/parameters/enabled", "N\n"},
          {"sys/fs/selinux/enforce", "1"},
          {"proc/sys/net/ipv4/icmp_echo_ignore_all", "1\n"}},
         {.appArmorEnabled = false, .selinuxEnforcing = true},
         true},
        {"selinux_permissive", {{"sys/fs/selinux/enforce", "0\n"}}, {.selinuxEnforcing = false}, std::nullopt},
        {"unexpected_values",
         {{"sys/module/apparmor/parameters/enabled", "maybe\n"},
          {"sys/fs/selinux/enforce", "\xff"},
          {"proc/sys/net/ipv4/icmp_echo_ignore_all", "2\n"}},
         {},
         std::nullopt},
        {"nothing", {}, {}, std::nullopt},
        // The kernel lists its modules, built in or not, and mounts selinuxfs under /sys/fs when SELinux runs.
        {"a_kernel_with_neither",
         {{"sys/module/ext4/parameters/x", "Y\n"}, {"sys/fs/cgroup/x", ""}},
         {.appArmorEnabled = false, .selinuxEnforcing = false},
         std::nullopt},
        {"apparmor_listed_without_its_flag",
         {{"sys/module/apparmor/uevent", ""}, {"sys/fs/selinux/x", ""}},
         {},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const FakeProcTree tree;
        for (const auto& [path, contents] : c.files) tree.write(path, contents);
        EXPECT_EQ(PF::accessControl(tree.roots()), c.expected) << c.name;
        // Both readers run over the same tree, so a case also shows that one answer does not
        // depend on the other's files: SELinux is read as permissive although the ping sysctl is
        // absent.
        EXPECT_EQ(PF::ignoresEchoRequests(tree.roots()), c.echoIgnored) << c.name;
    }
}

TEST(ProtectionFiles, KernelRuleSetsFilterInputWhenAnInputChainDropsOrHoldsARule)
{
    // A drop policy counts only on the input hook, so the forward chain's one is ignored. With an
    // accept policy one rule is enough: the jump to ufw-before-input makes the answer true even
    // though that chain is empty. The "type filter hook" line is part of the chain's declaration
    // and not a rule.
    const std::pair<const char*, bool> rulesets[] = {
        {"", false},
        {"table inet filter {\n\tchain input {\n\t\ttype filter hook input priority filter; policy accept;\n\t}\n"
         "\tchain forward {\n\t\ttype filter hook forward priority filter; policy drop;\n\t}\n}\n",
         false},
        {"table inet filter {\n\tchain input {\n\t\ttype filter hook input priority filter; policy drop;\n\t}\n}\n",
         true},
        {"table ip filter {\n\tchain INPUT {\n\t\ttype filter hook input priority filter; policy accept;\n"
         "\t\tcounter packets 0 bytes 0 jump ufw-before-input\n\t}\n\tchain ufw-before-input {\n\t}\n}\n",
         true},
        // A rule in a chain after the input one is not an input rule.
        {"table ip nat {\n\tchain input {\n\t\ttype filter hook input priority 0; policy accept;\n\t}\n"
         "\tchain other {\n\t\tip saddr 10.0.0.1 drop\n\t}\n}\n",
         false},
    };
    for (const auto& [ruleset, filters] : rulesets) EXPECT_EQ(PF::parseNftFiltersInput(ruleset), filters) << ruleset;

    // No file and an empty file differ: the first leaves the question open, the second says that
    // no legacy table is loaded. A nat or mangle table alone is not a filter table.
    const std::pair<std::optional<std::string>, std::optional<bool>> tables[] = {
        {std::nullopt, std::nullopt},
        {"", false},
        {"nat\nmangle\n", false},
        {"nat\nfilter\n", true},
    };
    for (const auto& [names, listed] : tables) {
        const FakeProcTree tree;
        if (names) tree.write("proc/net/ip_tables_names", *names);
        EXPECT_EQ(PF::legacyFilterTable(tree.roots()), listed) << names.value_or("(none)");
    }
}

TEST(ProtectionFiles, UfwSettings)
{
    struct Case {
        const char* name;
        std::optional<std::string> conf;      // etc/ufw/ufw.conf
        std::optional<std::string> defaults;  // etc/default/ufw
        PF::Ufw expected;
    };
    // The two files are judged apart: ENABLED given twice clears the first answer and leaves the
    // DROP policy's true in place, and a broken policy file does the reverse. The second answer is
    // true for DROP and false for REJECT; a lower-case "drop" leaves it unset, as "true" does for
    // ENABLED.
    const Case cases[] = {
        {"enabled_dropping",
         "# /etc/ufw/ufw.conf\nENABLED=yes\nLOGLEVEL=low\n",
         "IPV6=yes\nDEFAULT_INPUT_POLICY=\"DROP\"\nDEFAULT_OUTPUT_POLICY=\"ACCEPT\"\n",
         {true, true}},
        {"disabled_rejecting", "ENABLED=no\n", "DEFAULT_INPUT_POLICY=\"REJECT\"\n", {false, false}},
        {"enabled_twice", "ENABLED=yes\nENABLED=no\n", "DEFAULT_INPUT_POLICY=\"DROP\"\n", {std::nullopt, true}},
        {"policy_not_utf8", "ENABLED=yes\n", "DEFAULT_INPUT_POLICY=\"DR\xd6P\"\n", {true, std::nullopt}},
        {"odd_values", "ENABLED=true\n", "DEFAULT_INPUT_POLICY=\"drop\"\n", {}},
        {"keys_missing", "LOGLEVEL=low\n", "IPV6=yes\n", {}},
        {"not_installed", std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const FakeProcTree tree;
        // An absent optional writes no file, which is how the case without ufw is built.
        if (c.conf) tree.write("etc/ufw/ufw.conf", *c.conf);
        if (c.defaults) tree.write("etc/default/ufw", *c.defaults);
        EXPECT_EQ(PF::ufw(tree.roots()), c.expected) << c.name;
    }
}

TEST(ProtectionFiles, DisplayManagersAutomaticLogin)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        // No value covers login switched off, no user named and a file that was refused alike; the
        // caller cannot tell these apart.
        std::optional<std::string> user;
    };
    // GDM needs both the enable flag and a name in [daemon]. For LightDM and SDDM the drop-ins
    // come first and the main file last, a later value replacing an earlier one: 10-a then 20-b
    // gives 20-b's user, and an empty value in lightdm.conf clears the drop-in's. A refused file
    // changes nothing, so the repeated key in lightdm.conf leaves 10-a's user standing.
    const Case cases[] = {
        {"gdm3_daemon_conf",
         {{"etc/gdm3/daemon.conf", "[daemon]\nAutomaticLoginEnable = true\nAutomaticLogin = camille\n"}},
         "camille"},
        {"gdm_custom_conf_capitalised_true",
         {{"etc/gdm/custom.conf", "[daemon]\nAutomaticLoginEnable=True\nAutomaticLogin=lea\n"}},
         "lea"},
        {"gdm_commented_out",
         {{"etc/gdm3/daemon.conf", "[daemon]\n#  AutomaticLoginEnable = true\n#  AutomaticLogin = user1\n"}},
         std::nullopt},
        {"gdm_switched_off",
         {{"etc/gdm3/daemon.conf", "[daemon]\nAutomaticLoginEnable=false\nAutomaticLogin=x\n"}},
         std::nullopt},
        {"gdm_nobody_named",
         {{"etc/gdm3/custom.conf", "[daemon]\nAutomaticLoginEnable=true\nAutomaticLogin=\n"}},
         std::nullopt},
        {"gdm_other_section",
         {{"etc/gdm3/daemon.conf", "[security]\nAutomaticLoginEnable=true\nAutomaticLogin=x\n"}},
         std::nullopt},
        {"gdm_key_twice",
         {{"etc/gdm3/daemon.conf", "[daemon]\nAutomaticLoginEnable=true\nAutomaticLogin=a\nAutomaticLogin=b\n"}},
         std::nullopt},
        {"gdm_not_utf8",
         {{"etc/gdm3/daemon.conf", "[daemon]\nAutomaticLoginEnable=true\nAutomaticLogin=\xe9ric\n"}},
         std::nullopt},
        {"lightdm_main_file",
         {{"etc/lightdm/lightdm.conf", "[Seat:*]\n#autologin-user=\nautologin-user=noa\n"}},
         "noa"},
        {"lightdm_later_drop_in_wins",
         {{"etc/lightdm/lightdm.conf.d/10-a.conf", "[Seat:*]\nautologin-user=alice\n"},
          {"etc/lightdm/lightdm.conf.d/20-b.conf", "[SeatDefaults]\nautologin-user=bob\n"}},
         "bob"},
        {"lightdm_main_file_clears_drop_in",
         {{"etc/lightdm/lightdm.conf.d/50-kiosk.conf", "[Seat:*]\nautologin-user=kiosk\n"},
          {"etc/lightdm/lightdm.conf", "[Seat:*]\nautologin-user=\n"}},
         std::nullopt},
        {"lightdm_broken_file_passed_over",
         {{"etc/lightdm/lightdm.conf.d/10-a.conf", "[Seat:*]\nautologin-user=alice\n"},
          {"etc/lightdm/lightdm.conf", "[Seat:*]\nautologin-user=\nautologin-user=\n"},
          {"etc/lightdm/lightdm.conf.d/README", "autologin-user=ignored\n"}},
         "alice"},
        {"lightdm_other_section", {{"etc/lightdm/lightdm.conf", "[LightDM]\nautologin-user=x\n"}}, std::nullopt},
        {"sddm_main_file_last",
         {{"etc/sddm.conf.d/kde_settings.conf", "[Autologin]\nRelogin=false\nSession=plasma\nUser=zoe\n"},
          {"etc/sddm.conf", "[Autologin]\nUser=max\n"}},
         "max"},
        {"sddm_empty_user", {{"etc/sddm.conf.d/kde_settings.conf", "[Autologin]\nSession=\nUser=\n"}}, std::nullopt},
        {"no_display_manager", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const FakeProcTree tree;
        // The reader sees only the finished tree, so precedence has to come from the paths and not
        // from the order in which a case lists its files.
        for (const auto& [path, contents] : c.files) tree.write(path, contents);
        EXPECT_EQ(PF::autoLoginUser(tree.roots()), c.user) << c.name;
    }
}
