#include "Paths/ProductPaths.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(ProductPaths, FollowTheXdgFolders)
{
    TempHome home;
    EXPECT_EQ(ProductPaths::dataFolder(), home.dataHome() / "Orvanel");
    EXPECT_EQ(ProductPaths::cacheFolder(), home.cacheHome() / "Orvanel");
    EXPECT_EQ(ProductPaths::configFolder(), home.configHome() / "Orvanel");
    EXPECT_EQ(ProductPaths::runtimeFolder(), home.runtimeDir());
}

TEST(ProductPaths, PrivateFolderIsCreatedOrTightenedTo0700)
{
    TempHome home;
    const auto created = ProductPaths::ensurePrivateFolder(ProductPaths::dataFolder());
    ASSERT_TRUE(created);
    EXPECT_EQ(TempHome::fileMode(*created), 0700u);

    const auto loose = home.root() / "loose";
    std::filesystem::create_directories(loose);
    ::chmod(loose.c_str(), 0755);
    ASSERT_TRUE(ProductPaths::ensurePrivateFolder(loose));
    EXPECT_EQ(TempHome::fileMode(loose), 0700u);
}

TEST(ProductPaths, PrivateFolderRefusesAFileOrALink)
{
    TempHome home;
    const auto file = home.write("a-file", "x");
    const auto asFile = ProductPaths::ensurePrivateFolder(file);
    EXPECT_FALSE(asFile);

    const auto target = home.root() / "target";
    std::filesystem::create_directories(target);
    const auto link = home.root() / "link";
    std::filesystem::create_directory_symlink(target, link);
    const auto viaLink = ProductPaths::ensurePrivateFolder(link);
    ASSERT_FALSE(viaLink);
    EXPECT_EQ(viaLink.error().code, ErrorCode::refused);
}
