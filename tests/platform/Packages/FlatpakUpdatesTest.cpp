// Flatpak's listing of updates as its own tool writes it, and the argv of each installation's gestures.

#include "Packages/FlatpakUpdates.h"

#include <gtest/gtest.h>

TEST(FlatpakUpdates, TheListingNamesEachApplicationWithItsOfferedVersion)
{
    // The version is allowed to be empty: org.example.Nameless has a tab and then nothing but a
    // carriage return, and still gets its entry.
    const std::map<std::string, std::string> expected{
        {"org.example.Viewer", "2.1"}, {"org.example.Nameless", ""}, {"io.example.Tool-Two", "1.0 beta"}};
    // Trailing blanks and carriage returns are cut, while the space inside "1.0 beta" stays. The
    // heading, the progress message without a tab and "--not.an.id", which has a tab and a
    // version, give no entry.
    EXPECT_EQ(FlatpakUpdates::parseListing("org.example.Viewer\t2.1\norg.example.Nameless\t\r\n"
                                           "Application ID\tVersion\nio.example.Tool-Two\t1.0 beta  \n"
                                           "Looking for updates…\n--not.an.id\t1\n"),
              expected);
    EXPECT_TRUE(FlatpakUpdates::parseListing("").empty());
}

TEST(FlatpakUpdates, EachInstallationIsAskedAndUpdatedOnItsOwn)
{
    EXPECT_EQ(FlatpakUpdates::listArgv(true),
              (std::vector<std::string>{"/usr/bin/flatpak", "remote-ls", "--updates", "--user", "--app",
                                        "--columns=application,version"}));
    // Index 3 is where the first list has --user, so the two calls differ there.
    EXPECT_EQ(FlatpakUpdates::listArgv(false)[3], "--system");
    EXPECT_EQ(
        FlatpakUpdates::updateArgv("org.example.Viewer", false),
        (std::vector<std::string>{"/usr/bin/flatpak", "update", "--noninteractive", "--system", "org.example.Viewer"}));
}
