#include "Trash/FreedesktopTrash.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Trash : public testing::Test {
protected:
    Trash() : m_trash(homeTrash(), m_home.write("mounts", ""), ::getuid()) {}
    fs::path homeTrash() const { return m_home.dataHome() / "Trash"; }
    fs::path write(const fs::path& relative, const std::string& text) const
    {
        return m_home.write(fs::path("home") / relative, text);
    }
    const FreedesktopTrash& trash() const { return m_trash; }
    const TempHome& tempHome() const { return m_home; }

private:
    TempHome m_home;
    FreedesktopTrash m_trash;
};
}  // namespace

TEST_F(Trash, InfoFileReadsBackThePathAndTheDate)
{
    const fs::path original = write("docs/un nom 100% réel %41.txt", "contenu");
    const double before = std::floor(Date::now().toUnix());
    const std::optional<fs::path> moved = trash().moveToTrash(original);
    const double after = std::ceil(Date::now().toUnix());
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->parent_path(), homeTrash() / "files");
    EXPECT_FALSE(fs::exists(original));
    EXPECT_EQ(readAll(*moved), "contenu");

    const std::optional<TrashInfo> info = FreedesktopTrash::readTrashInfo(FreedesktopTrash::infoFileFor(*moved));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->originalPath, original);
    ASSERT_TRUE(info->deletionDate);
    EXPECT_GE(info->deletionDate->toUnix(), before);
    EXPECT_LE(info->deletionDate->toUnix(), after);
}

TEST_F(Trash, SameNamedItemGetsAnotherName)
{
    const std::optional<fs::path> first = trash().moveToTrash(write("a/note.txt", "un"));
    const std::optional<fs::path> second = trash().moveToTrash(write("b/note.txt", "deux"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(readAll(*first), "un");
    EXPECT_EQ(readAll(*second), "deux");
    EXPECT_EQ(FreedesktopTrash::readTrashInfo(FreedesktopTrash::infoFileFor(*second))->originalPath,
              tempHome().home() / "b/note.txt");
}

TEST_F(Trash, RestoreNeverReplacesAndRecreatesTheFolder)
{
    const fs::path original = write("projet/rapport.txt", "ancien");
    const std::optional<fs::path> moved = trash().moveToTrash(original);
    ASSERT_TRUE(moved);

    write("projet/rapport.txt", "nouveau");  // the place is taken meanwhile
    EXPECT_FALSE(FreedesktopTrash::restore(*moved, original));
    EXPECT_EQ(readAll(original), "nouveau");
    EXPECT_EQ(readAll(*moved), "ancien");
    EXPECT_TRUE(fs::exists(FreedesktopTrash::infoFileFor(*moved)));

    fs::remove_all(tempHome().home() / "projet");  // and then its folder is gone
    EXPECT_TRUE(FreedesktopTrash::restore(*moved, original));
    EXPECT_EQ(readAll(original), "ancien");
    EXPECT_FALSE(fs::exists(*moved));
    EXPECT_FALSE(fs::exists(FreedesktopTrash::infoFileFor(*moved)));
}

TEST_F(Trash, DeletionRemovesBothEntriesAndLinksAsLinks)
{
    const fs::path outside = write("garder/precieux.txt", "à garder");
    const fs::path folder = tempHome().home() / "vieux";
    fs::create_directories(folder / "sous");
    fs::create_symlink(outside, folder / "sous/lien");
    fs::create_symlink(tempHome().home() / "garder", folder / "lien-dossier");
    const fs::path link = tempHome().home() / "lien-seul";
    fs::create_symlink(outside, link);

    const std::optional<fs::path> trashedFolder = trash().moveToTrash(folder);
    const std::optional<fs::path> trashedLink = trash().moveToTrash(link);
    ASSERT_TRUE(trashedFolder && trashedLink);
    EXPECT_TRUE(fs::is_symlink(*trashedLink));  // moved as a link, not its target
    EXPECT_TRUE(fs::exists(outside));

    EXPECT_TRUE(FreedesktopTrash::deletePermanently(*trashedLink));
    EXPECT_TRUE(FreedesktopTrash::deletePermanently(*trashedFolder));
    for (const fs::path& gone : {*trashedLink, *trashedFolder, FreedesktopTrash::infoFileFor(*trashedLink),
                                 FreedesktopTrash::infoFileFor(*trashedFolder)}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(gone))) << gone;
    }
    EXPECT_EQ(readAll(outside), "à garder");

    // Only entries of a files/ folder are deleted.
    EXPECT_FALSE(FreedesktopTrash::deletePermanently(outside));
    EXPECT_FALSE(FreedesktopTrash::deletePermanently(homeTrash() / "files"));
    EXPECT_FALSE(FreedesktopTrash::deletePermanently(homeTrash() / "files/absent"));
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(Trash, FoldersAreTheHomeTrashThenEachVolumesOwn)
{
    const fs::path root = tempHome().root();
    const std::string own = ".Trash-" + std::to_string(::getuid());
    fs::create_directories(root / "cle" / own / "files");
    fs::create_directories(root / "vol deux" / own);
    fs::create_directories(root / "sans");
    fs::create_directories(root / "piege");
    fs::create_symlink(root / "cle" / own, root / "piege" / own);  // a link is not a Trash folder
    const std::string mounts = "/dev/sdb1 " + (root / "cle").string() + " vfat rw 0 0\n" + "/dev/sdc1 " +
                               root.string() + "/vol\\040deux ext4 rw 0 0\n" + "/dev/sdd1 " + (root / "sans").string() +
                               " ext4 rw 0 0\n" + "/dev/sde1 " + (root / "piege").string() + " ext4 rw 0 0\n";
    const FreedesktopTrash volumes(homeTrash(), tempHome().write("mounts", mounts), ::getuid());
    EXPECT_EQ(volumes.folders(), (std::vector<fs::path>{homeTrash(), root / "cle" / own, root / "vol deux" / own}));
    EXPECT_EQ(volumes.filesFolders().at(1), root / "cle" / own / "files");
}

TEST_F(Trash, RelativeInfoPathIsRelativeToTheVolume)
{
    const fs::path info =
        tempHome().write("vol/.Trash-1000/info/x.trashinfo", "[Trash Info]\nPath=photos/%C3%A9t%C3%A9%202023.jpg\n"
                                                             "DeletionDate=2024-03-01T10:20:30\n");
    const std::optional<TrashInfo> read = FreedesktopTrash::readTrashInfo(info);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->originalPath, tempHome().root() / "vol/photos/été 2023.jpg");
    EXPECT_TRUE(read->deletionDate);
    EXPECT_FALSE(FreedesktopTrash::readTrashInfo(tempHome().write("autre.trashinfo", "[Autre]\nPath=/x\n")));
}
