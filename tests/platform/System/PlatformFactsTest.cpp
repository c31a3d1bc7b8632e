/*
 * Checks facts about the platform that are worked out from configuration text, host names, paths
 * and process names. The tests hand literal inputs to the parsing and matching functions, mostly
 * as tables of input and expected answer. For login.defs and os-release they also go through a
 * SystemRoots whose etc points at a temporary or fixture folder, so the machine's own files do not
 * affect the result. When there is no usable value, the first person's uid falls back to 1000,
 * while the version answers with nothing.
 */
#include "System/PlatformFacts.h"
#include "TempHome.h"

#include <gtest/gtest.h>

TEST(PlatformFacts, FirstPersonUidComesFromLoginDefs)
{
    // Tabs and spaces may both separate the key from its number, and the UID_MAX line must not be
    // taken for it.
    EXPECT_EQ(PlatformFacts::parseUidMin("# comment\nUID_MIN\t\t\t 1000\nUID_MAX 60000\n"), 1000u);
    EXPECT_EQ(PlatformFacts::parseUidMin("UID_MIN 500\n"), 500u);
    // Neither line sets the key: one is commented out, the other has a longer key that ends in
    // UID_MIN. A substring match would give 10 or 100 here instead of the default.
    EXPECT_EQ(PlatformFacts::parseUidMin("#UID_MIN 10\nSYS_UID_MIN 100\n"), 1000u);
    // A number with trailing characters is refused whole, not read as 12.
    EXPECT_EQ(PlatformFacts::parseUidMin("UID_MIN 12x\n"), 1000u);
    EXPECT_EQ(PlatformFacts::parseUidMin(""), 1000u);

    TempHome home;
    home.write("etc/login.defs", "UID_MIN 2000\n");
    SystemRoots roots;
    roots.etc = home.root() / "etc";
    EXPECT_EQ(PlatformFacts::firstPersonUid(roots), 2000u);
    // A folder that does not exist gives the same default as a file without the key, so the caller
    // gets a usable uid either way.
    roots.etc = home.root() / "missing";
    EXPECT_EQ(PlatformFacts::firstPersonUid(roots), 1000u);
}

TEST(PlatformFacts, OsReleaseFixturesGiveNameVersionAndCodename)
{
    struct Case {
        const char* folder;
        // A missing codename is expected as an empty string inside the result; a missing file
        // gives no result at all.
        PlatformFacts::OsRelease expected;
    };
    const Case cases[] = {
        {"debian-12", {"Debian GNU/Linux", "12", "bookworm"}},
        {"quoted-no-codename", {"Orvanel Test \\OS", "16.0", ""}},
        {"patch-version", {"Alpine \"Edge\" Linux", "3.19.1", ""}},
    };
    for (const Case& c : cases) {
        SystemRoots roots;
        roots.etc = std::filesystem::path(ORVANEL_FIXTURES_DIR) / "etc" / c.folder;
        EXPECT_EQ(PlatformFacts::osRelease(roots), c.expected) << c.folder;
    }
    SystemRoots missing;
    missing.etc = std::filesystem::path(ORVANEL_FIXTURES_DIR) / "etc/none";
    EXPECT_EQ(PlatformFacts::osRelease(missing), std::nullopt);
    // os-release(5): NAME defaults to "Linux"; an empty NAME keeps that default.
    EXPECT_EQ(PlatformFacts::parseOsRelease("NAME=\nVERSION_ID=1\n"), (PlatformFacts::OsRelease{"Linux", "1", ""}));
}

TEST(PlatformFacts, HostsLinesTheSystemWrites)
{
    struct Case {
        const char* address;
        // The names that follow the address on one line of the hosts file. Each case needs at
        // least one, because the failure message prints the first.
        std::vector<std::string> names;
        bool standard;
    };
    const Case cases[] = {
        {"127.0.0.1", {"anything"}, true},
        {"fe80::1%lo0", {"localhost"}, true},
        {"ff02::1", {"ip6-allnodes"}, true},
        {"ff02::2", {"ip6-allrouters"}, true},
        {"ff02::3", {"ip6-allhosts"}, true},
        {"fe00::0", {"ip6-localnet"}, true},
        {"ff00::0", {"ip6-mcastprefix"}, true},
        {"127.0.1.1", {"poste"}, true},
        {"127.0.1.1", {"poste.maison.example", "poste"}, true},
        {"127.0.1.1", {"POSTE"}, true},
        {"127.0.1.1", {"poste", "evil.example"}, false},
        {"127.0.1.1", {"evil.example"}, false},
        {"127.0.1.1", {"poste2"}, false},
        {"127.0.1.1", {"poste."}, false},
        {"127.0.1.2", {"poste"}, false},
        {"0.0.0.0", {"poste"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformFacts::isStandardHostsEntry(c.address, c.names, "poste.maison.example"), c.standard)
            << c.address << " " << c.names.front();
    // A machine name without a domain is compared as it is.
    EXPECT_EQ(PlatformFacts::isStandardHostsEntry("127.0.1.1", {"poste"}, "poste"), true);
    EXPECT_EQ(PlatformFacts::isStandardHostsEntry("127.0.1.1", {"poste"}, ""), false);  // name unknown: not ours
}

TEST(PlatformFacts, SystemVersionIsThreeNumbersFromOsRelease)
{
    struct Case {
        const char* osRelease;
        std::optional<std::string> version;
    };
    // Missing parts are filled with zeros and each part is read as a number: 12 becomes 12.0.0,
    // and 22.04 becomes 22.4.0 because the leading zero is lost. More than three parts, a word, or
    // a final dot with nothing after it give no version rather than a shortened one.
    const Case cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\n", "12.0.0"},
        {"VERSION_ID=22.04\n", "22.4.0"},
        {"VERSION_ID='14.5.1'\n", "14.5.1"},
        {"VERSION_ID=\"1.2.3.4\"\n", std::nullopt},
        {"VERSION_ID=\"rolling\"\n", std::nullopt},
        {"VERSION_ID=\"12.\"\n", std::nullopt},
        {"VERSION_ID=\"\"\n", std::nullopt},
        {"ID=arch\nBUILD_ID=rolling\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PlatformFacts::parseVersionTriple(c.osRelease), c.version) << c.osRelease;

    TempHome home;
    home.write("etc/os-release", "ID=debian\nVERSION_ID=\"12\"\n");
    SystemRoots roots;
    roots.etc = home.root() / "etc";
    EXPECT_EQ(PlatformFacts::systemVersionTriple(roots), "12.0.0");
    roots.etc = home.root() / "missing";
    EXPECT_EQ(PlatformFacts::systemVersionTriple(roots), std::nullopt);
}

TEST(PlatformFacts, TransientAndTrashPlacesAreRecognisedOnLowerCasedPaths)
{
    struct Case {
        const char* path;
        const char* dataHome;
        bool expected;
    };
    // A place counts when something lies below it: /dev/shm/x does, /dev/shm does not. The
    // /dev/shm match starts at the root, so /srv/dev/shm/x is an ordinary path. A volume's trash
    // needs a number after .trash-, and a first candidate that fails, .trash-x, must not end the
    // search before .trash-1000 further down. The data home adds its own trash folder, with or
    // without a final slash, but is ignored when empty or relative.
    const Case cases[] = {
        {"/dev/shm/x", "", true},
        {"/dev/shm", "", false},
        {"/srv/dev/shm/x", "", false},
        {"/run/user/1000/app/agent", "", true},
        {"/run/user", "", false},
        {"/run/usr/1000/x", "", false},
        {"/home/ana/.local/share/trash/files/x", "", true},
        {"~/.local/share/trash/files/x", "", true},
        {"/home/ana/.local/share/trashcan/x", "", false},
        {"/media/usb/.trash-1000/files/x", "", true},
        {"/media/usb/.trash-/files/x", "", false},
        {"/home/ana/.trash-notes/x", "", false},
        {"/media/usb/.trash-1000", "", false},
        {"/media/usb/.trash-x/.trash-1000/files/x", "", true},
        {"/data/ana/trash/files/x", "/data/ana", true},
        {"/data/ana/trash/files/x", "/data/ana/", true},
        {"/data/ana/trashcan/x", "/data/ana", false},
        {"/data/ana/trash/files/x", "", false},
        {"/data/ana/trash/files/x", "data/ana", false},
        {"/usr/local/bin/x", "/data/ana", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformFacts::isTransientOrTrashPlace(c.path, c.dataHome), c.expected)
            << c.path << " with data home " << c.dataHome;
}

TEST(PlatformFacts, SessionProcessesByNameByFamilyAndByTheKernelsCutName)
{
    // The kernel keeps 15 bytes of a process name, so a name of exactly that length may be the
    // start of a longer session name. A shorter one cannot have been cut: pipe has 4 bytes, so it
    // is not accepted as the start of pipewire.
    const std::pair<std::string_view, bool> cases[] = {
        {"systemd", true},
        {"dbus-daemon", true},
        {"pipewire", true},
        {"wireplumber", true},
        {"xwayland", true},
        {"gnome-shell", true},
        {"gvfsd-trash", true},
        {"at-spi2-registryd", true},
        {"xdg-desktop-portal-gtk", true},
        {"xdg-desktop-por", true},   // the kernel's 15 bytes of xdg-desktop-portal-gnome
        {"gnome-session-b", true},   // ... of gnome-session-binary
        {"systemd-journal", false},  // 15 bytes, but no session name starts with it
        {"systemdx", false},
        {"firefox", false},
        {"", false},
        {"pipe", false},
        // the session's pieces by what they are: panels, window managers, sound, keyrings, the screen reader,
        // input methods, authentication agents, notification and settings daemons
        {"xfce4-panel", true},
        {"lxpanel", true},
        {"trayer", true},  // a panel's system tray
        {"openbox", true},
        {"picom", true},
        {"pulseaudio", true},
        {"start-pulseaudio-x11", true},
        {"gnome-keyring-daemon", true},
        {"orca", true},
        {"ibus-daemon", true},
        {"ibus-x11", true},
        {"fcitx5", true},
        {"polkit-gnome-au", true},  // the kernel's 15 bytes of polkit-gnome-authentication-agent-1
        {"dunst", true},
        {"gsd-power", true},
        {"x", false},  // the X server is known by its program's file name (Xorg)
        {"orcas", false},
        {"gedit", false},
    };
    for (const auto& [name, isSession] : cases) EXPECT_EQ(PlatformFacts::isSessionProcessName(name), isSession) << name;
}
