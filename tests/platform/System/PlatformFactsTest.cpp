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
