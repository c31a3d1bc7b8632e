/*
 * Checks where the product keeps its files, how it recognises its own folders and programs, and
 * how it makes a folder private. The locations are compared with the folders of a temporary home,
 * so that object has to exist before they are asked for. ensurePrivateFolder() returns either the
 * folder or an error, and the last two tests cover both outcomes on real folders, files and links.
 */
#include "Paths/ProductPaths.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <sys/stat.h>

TEST(ProductPaths, FollowTheXdgFolders)
{
    TempHome home;
    EXPECT_EQ(ProductPaths::dataFolder(), home.dataHome() / "Orvanel");
    EXPECT_EQ(ProductPaths::cacheFolder(), home.cacheHome() / "Orvanel");
    EXPECT_EQ(ProductPaths::configFolder(), home.configHome() / "Orvanel");
    // The runtime folder is used as it is, without a subfolder for the product, and is therefore
    // not among ownFolders() below.
    EXPECT_EQ(ProductPaths::runtimeFolder(), home.runtimeDir());
    EXPECT_EQ(ProductPaths::diskCacheFolder(), home.cacheHome() / "com.orvanel.app");
    EXPECT_EQ(ProductPaths::ownFolders(), (std::vector<std::filesystem::path>{
                                              home.dataHome() / "Orvanel", home.cacheHome() / "Orvanel",
                                              home.cacheHome() / "com.orvanel.app", home.configHome() / "Orvanel"}));
}

// Whether a path is one of the product's folders or lies below one, and which programs are its own.
TEST(ProductPaths, OwnFoldersHoldWhatLiesBelowThemAndOwnProgramsAreNamedExactly)
{
    // One folder is written with a final separator and one without; both must match themselves and
    // what lies below them.
    const std::vector<std::filesystem::path> own{"/home/ana/.cache/com.orvanel.app", "/home/ana/.local/share/Orvanel/"};
    // Whole path components are compared, not characters: "com.orvanel.application" begins with
    // "com.orvanel.app" but is a different folder. A "." in the middle of a path makes no
    // difference.
    const std::pair<const char*, bool> cases[] = {
        {"/home/ana/.cache/com.orvanel.app", true},
        {"/home/ana/.cache/com.orvanel.app/storage-v1.json", true},
        {"/home/ana/.local/share/Orvanel", true},  // the folder given with a final separator
        {"/home/ana/.local/share/Orvanel/models/m.safetensors", true},
        {"/home/ana/.cache/./com.orvanel.app/x", true},
        {"/home/ana/.cache/com.orvanel.application", false},
        {"/home/ana/.cache", false},
        {"/home/ana/.local/share/OrvanelNotes", false},
    };
    for (const auto& [path, inside] : cases) EXPECT_EQ(ProductPaths::liesInAny(path, own), inside) << path;
    // An empty or relative entry must match nothing; taken as a prefix, the empty one would match
    // every path.
    EXPECT_FALSE(ProductPaths::liesInAny("/x", {"", "relative/folder"}));
    for (const char* name :
         {"Orvanel", "OrvanelAgent", "orvanel-startup-admin", "orvanel-agentctl", "orvanel-document-reader"})
        EXPECT_TRUE(ProductPaths::isProductProgram(name)) << name;
    // Names must be equal in full and in case. "orvanel-documen" is the first 15 characters of a
    // real program name, and even that is refused.
    for (const char* name : {"orvanel", "Orvanel2", "OrvanelAgent.sh", "orvanel-documen", ""})
        EXPECT_FALSE(ProductPaths::isProductProgram(name)) << name;
}

TEST(ProductPaths, PrivateFolderIsCreatedOrTightenedTo0700)
{
    TempHome home;
    const auto created = ProductPaths::ensurePrivateFolder(ProductPaths::dataFolder());
    ASSERT_TRUE(created);
    EXPECT_EQ(TempHome::fileMode(*created), 0700u);

    // This folder exists already and is open to others, so its mode has to be changed and not just
    // chosen at creation. The explicit chmod keeps the starting mode independent of the umask.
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

    // The link leads to a real folder, so following it would succeed and change the mode of a
    // place the caller did not name. The link itself has to be refused.
    const auto target = home.root() / "target";
    std::filesystem::create_directories(target);
    const auto link = home.root() / "link";
    std::filesystem::create_directory_symlink(target, link);
    const auto viaLink = ProductPaths::ensurePrivateFolder(link);
    // Stops the test here if a value came back, since error() below may only be read when there is
    // none.
    ASSERT_FALSE(viaLink);
    EXPECT_EQ(viaLink.error().code, ErrorCode::refused);
}
