#include "System/PlatformFacts.h"
#include "TempHome.h"

#include <gtest/gtest.h>

TEST(PlatformFacts, FirstPersonUidComesFromLoginDefs)
{
    EXPECT_EQ(PlatformFacts::parseUidMin("# comment\nUID_MIN\t\t\t 1000\nUID_MAX 60000\n"), 1000u);
    EXPECT_EQ(PlatformFacts::parseUidMin("UID_MIN 500\n"), 500u);
    EXPECT_EQ(PlatformFacts::parseUidMin("#UID_MIN 10\nSYS_UID_MIN 100\n"), 1000u);
    EXPECT_EQ(PlatformFacts::parseUidMin("UID_MIN 12x\n"), 1000u);
    EXPECT_EQ(PlatformFacts::parseUidMin(""), 1000u);

    TempHome home;
    home.write("etc/login.defs", "UID_MIN 2000\n");
    SystemRoots roots;
    roots.etc = home.root() / "etc";
    EXPECT_EQ(PlatformFacts::firstPersonUid(roots), 2000u);
    roots.etc = home.root() / "missing";
    EXPECT_EQ(PlatformFacts::firstPersonUid(roots), 1000u);
}

TEST(PlatformFacts, OsReleaseFixturesGiveNameVersionAndCodename)
{
    struct Case {
        const char* folder;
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
