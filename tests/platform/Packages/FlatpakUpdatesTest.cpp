// Flatpak's listing of updates and its progress lines, as its own tool writes them.

#include "Packages/FlatpakUpdates.h"

#include <gtest/gtest.h>

TEST(FlatpakUpdates, TheListingNamesEachApplicationWithItsOfferedVersion)
{
    const std::map<std::string, std::string> expected{
        {"org.example.Viewer", "2.1"}, {"org.example.Nameless", ""}, {"io.example.Tool-Two", "1.0 beta"}};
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
    EXPECT_EQ(FlatpakUpdates::listArgv(false)[3], "--system");
    EXPECT_EQ(
        FlatpakUpdates::updateArgv("org.example.Viewer", false),
        (std::vector<std::string>{"/usr/bin/flatpak", "update", "--noninteractive", "--system", "org.example.Viewer"}));
}

TEST(FlatpakUpdates, ProgressIsTheLastPercentShown)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"Updating 1/1… ████▍ 22%  1.2 MB/s\rUpdating 1/1… ██████████ 100%", 100},
        {"Updating 1/1… ██▏ 7%", 7},
        {"Looking for updates…", std::nullopt},
        {"a 250% claim", std::nullopt},
        {"%", std::nullopt},
    };
    for (const auto& [output, percent] : cases) EXPECT_EQ(FlatpakUpdates::lastPercent(output), percent) << output;
}
