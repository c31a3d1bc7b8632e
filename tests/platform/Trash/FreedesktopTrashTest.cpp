/*
 * Moves real files in and out of a Trash below a temporary home and checks what is then on disk:
 * the item, its entry in files/ and its record in info/. The fixture's Trash reads an empty mount
 * table, so tests about volumes write a table of their own and build another FreedesktopTrash on
 * it. Refusals are judged by what stayed in place as much as by the returned value, which is why
 * many tests compare folder listings or file contents afterwards. Failures come from a hook asked
 * before a step, and foreign ownership from a helper that works with or without root.
 */
#include "Trash/FreedesktopTrash.h"

#include "FifoGuard.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A missing or unreadable file gives an empty string rather than an error, so comparing with a
// non-empty text also proves that the file is there.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sorted, because a directory iterator promises no order. A folder that does not exist gives an
// empty list just as an empty one does, so comparing with an empty list accepts both.
std::vector<fs::path> entriesOf(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code ec;
    // Both the constructor and increment() take the error code, so a failure ends the loop instead
    // of throwing out of the test.
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A private folder on a file system other than `than`'s: below /dev/shm when it is a separate mount here. Removed
// with everything in it.
class OtherVolumeFolder {
public:
    // Leaves the path empty when /dev/shm or `than` cannot be examined, when both lie on one
    // device, or when the folder cannot be made. Callers must check for that and skip.
    explicit OtherVolumeFolder(const fs::path& than)
    {
        struct stat shm {
        }, own{};
        // Differing st_dev values are what make a rename between the two places fail with EXDEV,
        // the situation this folder is wanted for.
        if (::stat("/dev/shm", &shm) != 0 || ::stat(than.c_str(), &own) != 0 || shm.st_dev == own.st_dev) return;
        // A writable array, since mkdtemp() replaces the X characters in place; the finished name
        // is then read from the same array.
        char pattern[] = "/dev/shm/orvanel-volume-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) m_path = pattern;
    }
    // Uses the error_code overload because a destructor must not throw. The emptiness check covers
    // an object that never got a folder.
    ~OtherVolumeFolder()
    {
        std::error_code ignored;
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    // The object owns its folder: a copy would remove it a second time, possibly while the other
    // object still uses it.
    OtherVolumeFolder(const OtherVolumeFolder&) = delete;
    OtherVolumeFolder& operator=(const OtherVolumeFolder&) = delete;
    const fs::path& path() const { return m_path; }  // empty: no other file system here

private:
    fs::path m_path;
};

// Each test gets a fresh instance, and so its own home and Trash; nothing trashed in one test is
// seen by another.
class Trash : public testing::Test {
protected:
    // The empty "mounts" file means no volume is known, so this Trash can use nothing but the home
    // folder. Tests that need a table without volumes reuse the same file through root() /
    // "mounts".
    Trash() : m_trash(homeTrash(), m_home.write("mounts", ""), ::getuid()) {}
    fs::path homeTrash() const { return m_home.dataHome() / "Trash"; }
    // Paths are relative to the home folder here, whereas TempHome::write() takes them relative to
    // the root above it. The full path is returned, ready to be trashed.
    fs::path write(const fs::path& relative, const std::string& text) const
    {
        return m_home.write(fs::path("home") / relative, text);
    }
    const FreedesktopTrash& trash() const { return m_trash; }
    const TempHome& tempHome() const { return m_home; }

private:
    // Must stay declared before m_trash: members are initialised in declaration order, and
    // m_trash's arguments call into m_home.
    TempHome m_home;
    FreedesktopTrash m_trash;
};
}  // namespace

// The name holds a space, accented letters, a bare percent sign and a literal "%41". If the
// percent sign were not itself escaped in the info file, "%41" would read back as "A" and the
// paths would differ.
TEST_F(Trash, InfoFileReadsBackThePathAndTheDate)
{
    const fs::path original = write("docs/un nom 100% réel %41.txt", "contenu");
    // The info file keeps whole seconds, so the bounds are widened to whole seconds too. An item
    // trashed at 30.7 s is recorded as 30, which is below 30.7 but not below its floor.
    const double before = std::floor(Date::now().toUnix());
    const std::optional<fs::path> moved = trash().moveToTrash(original);
    const double after = std::ceil(Date::now().toUnix());
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->parent_path(), homeTrash() / "files");
    EXPECT_FALSE(fs::exists(original));
    EXPECT_EQ(readAll(*moved), "contenu");

    // infoFileFor() leads from the entry in files/ to its record in info/, so this checks the
    // pairing of the two names as well as the content.
    const std::optional<TrashInfo> info = FreedesktopTrash::readTrashInfo(FreedesktopTrash::infoFileFor(*moved));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->originalPath, original);
    ASSERT_TRUE(info->deletionDate);
    EXPECT_GE(info->deletionDate->toUnix(), before);
    EXPECT_LE(info->deletionDate->toUnix(), after);
}

// Two items with one file name but different folders must both survive, and the second record must
// name b/, not the folder of the first.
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

// Restores the same entry twice: first onto an occupied place, then into a missing folder. The
// second attempt can work only if the refused one left both the entry and its info file intact.
TEST_F(Trash, RestoreNeverReplacesAndRecreatesTheFolder)
{
    const fs::path original = write("projet/rapport.txt", "ancien");
    const std::optional<fs::path> moved = trash().moveToTrash(original);
    ASSERT_TRUE(moved);

    write("projet/rapport.txt", "nouveau");  // the place is taken meanwhile
    EXPECT_FALSE(trash().restore(*moved, original));
    EXPECT_EQ(readAll(original), "nouveau");
    EXPECT_EQ(readAll(*moved), "ancien");
    EXPECT_TRUE(fs::exists(FreedesktopTrash::infoFileFor(*moved)));

    // Removes the whole folder, not just the file, so the restore has to create the parent before
    // it can move the item back.
    fs::remove_all(tempHome().home() / "projet");  // and then its folder is gone
    EXPECT_TRUE(trash().restore(*moved, original));
    EXPECT_EQ(readAll(original), "ancien");
    EXPECT_FALSE(fs::exists(*moved));
    // The info file goes with a successful restore; left behind, it would describe an entry that
    // no longer exists and keep its name occupied.
    EXPECT_FALSE(fs::exists(FreedesktopTrash::infoFileFor(*moved)));
}

// Two links lead to a file outside the Trash and one to its folder. Whatever is deleted, that
// outside file must keep its content, which is checked near the end.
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

    // Below a trashed folder: never through one of its links; a link there goes as a link, the folder's info stays.
    EXPECT_FALSE(trash().deletePermanently(*trashedFolder / "lien-dossier/precieux.txt"));
    // Unlike the path just before, whose middle component is a link, this one ends in the link, so
    // it names an entry really lying inside the trashed folder.
    EXPECT_TRUE(trash().deletePermanently(*trashedFolder / "sous/lien"));
    // symlink_status() looks at the link itself. Plain fs::exists(path) would follow it and answer
    // for the target, which is meant to stay.
    EXPECT_FALSE(fs::exists(fs::symlink_status(*trashedFolder / "sous/lien")));
    EXPECT_TRUE(fs::exists(FreedesktopTrash::infoFileFor(*trashedFolder)));

    EXPECT_TRUE(trash().deletePermanently(*trashedLink));
    EXPECT_TRUE(trash().deletePermanently(*trashedFolder));
    // Entries and info files are checked together, again without following links, so that a link
    // left in files/ would be noticed.
    for (const fs::path& gone : {*trashedLink, *trashedFolder, FreedesktopTrash::infoFileFor(*trashedLink),
                                 FreedesktopTrash::infoFileFor(*trashedFolder)}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(gone))) << gone;
    }
    EXPECT_EQ(readAll(outside), "à garder");

    // Only entries of a files/ folder are deleted.
    EXPECT_FALSE(trash().deletePermanently(outside));
    // The files/ folder itself is no entry, and a name that does not exist is reported as a
    // failure rather than as already deleted.
    EXPECT_FALSE(trash().deletePermanently(homeTrash() / "files"));
    EXPECT_FALSE(trash().deletePermanently(homeTrash() / "files/absent"));
    EXPECT_TRUE(fs::exists(outside));
}

// Volumes appear in the order of the mount table, after the home Trash. A volume without a Trash
// folder, or with a link in its place, is left out.
TEST_F(Trash, FoldersAreTheHomeTrashThenEachVolumesOwn)
{
    const fs::path root = tempHome().root();
    const std::string own = ".Trash-" + std::to_string(::getuid());
    fs::create_directories(root / "cle" / own / "files");
    // No files/ folder is made here, and the volume's Trash is still expected in the list.
    fs::create_directories(root / "vol deux" / own);
    fs::create_directories(root / "sans");
    fs::create_directories(root / "piege");
    fs::create_symlink(root / "cle" / own, root / "piege" / own);  // a link is not a Trash folder
    // Spaces separate the fields of a mount table, so a space inside a mount point is written as
    // the octal escape \040 and must be decoded: "vol\040deux" has to become "vol deux".
    const std::string mounts = "/dev/sdb1 " + (root / "cle").string() + " vfat rw 0 0\n" + "/dev/sdc1 " +
                               root.string() + "/vol\\040deux ext4 rw 0 0\n" + "/dev/sdd1 " + (root / "sans").string() +
                               " ext4 rw 0 0\n" + "/dev/sde1 " + (root / "piege").string() + " ext4 rw 0 0\n";
    const FreedesktopTrash volumes(homeTrash(), tempHome().write("mounts", mounts), ::getuid());
    EXPECT_EQ(volumes.folders(), (std::vector<fs::path>{homeTrash(), root / "cle" / own, root / "vol deux" / own}));
    // Index 1 is the first volume in both lists: filesFolders() follows the order of folders().
    EXPECT_EQ(volumes.filesFolders().at(1), root / "cle" / own / "files");
}

// What a volume's Trash may hold in place of an info file: only a plain file of at most the cap, that is no link
// itself, is read; a FIFO is refused without waiting for a writer.
TEST_F(Trash, OnlyAPlainSmallInfoFileIsRead)
{
    const fs::path info = tempHome().root() / "cle/.Trash-1000/info";
    const std::string text = "[Trash Info]\nPath=photo.jpg\n";
    tempHome().write("cle/.Trash-1000/info/photo.jpg.trashinfo", text);
    // Exactly at the cap: the text takes 28 bytes and '#' fills the rest. The padding forms a
    // further line, which the reader has to ignore for this case to succeed.
    tempHome().write("cle/.Trash-1000/info/juste.trashinfo",
                     text + std::string(FreedesktopTrash::kMaxTrashInfoBytes - text.size(), '#'));
    // One byte more than the case above, so the two together pin the limit as inclusive.
    tempHome().write("cle/.Trash-1000/info/trop.trashinfo",
                     text + std::string(FreedesktopTrash::kMaxTrashInfoBytes - text.size() + 1, '#'));
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here.
    ASSERT_EQ(::mkfifo((info / "tube.trashinfo").c_str(), 0600), 0);
    // Following this link would reach a device that yields bytes without end.
    fs::create_symlink("/dev/zero", info / "zero.trashinfo");
    // The target is a valid info file that is accepted under its own name, so the refusal can come
    // only from the link.
    fs::create_symlink(info / "photo.jpg.trashinfo", info / "lien.trashinfo");
    {
        // The stream is a temporary, closed and flushed at the end of this statement, so the text
        // is on disk before the next line changes the size.
        std::ofstream(info / "creux.trashinfo") << text;
        // The file starts with valid text and occupies hardly any disk space, so only its stated
        // size, far above the cap, gives it away. The shift needs the wide type: 1 << 33 does not
        // fit an int.
        fs::resize_file(info / "creux.trashinfo", std::uintmax_t(1) << 33);  // 8 GiB of holes
    }
    fs::create_directory(info / "dossier.trashinfo");
    // The Trash folder reached through the user's own link still reads.
    fs::create_directory_symlink(tempHome().root() / "cle", tempHome().root() / "raccourci");

    const struct {
        fs::path file;
        bool read;
    } cases[] = {
        {info / "photo.jpg.trashinfo", true},
        {info / "juste.trashinfo", true},
        {tempHome().root() / "raccourci/.Trash-1000/info/photo.jpg.trashinfo", true},
        {info / "trop.trashinfo", false},
        {info / "tube.trashinfo", false},
        {info / "zero.trashinfo", false},
        {info / "lien.trashinfo", false},
        {info / "creux.trashinfo", false},
        {info / "dossier.trashinfo", false},
    };
    for (const auto& c : cases) {
        // The result carries both what the lambda returned and whether it waited on the FIFO, so
        // waiting is checked apart from refusing. The guard is used for every case, not just the
        // FIFO's.
        const auto guarded =
            readBesideFifo(info / "tube.trashinfo", [&] { return FreedesktopTrash::readTrashInfo(c.file); });
        EXPECT_FALSE(guarded.waitedOnTheFifo) << c.file;
        EXPECT_EQ(guarded.result.has_value(), c.read) << c.file;
        // The name comes from the Path line, not from the info file's own name: juste.trashinfo
        // must give photo.jpg too.
        if (guarded.result) { EXPECT_EQ(guarded.result->originalPath.filename(), "photo.jpg") << c.file; }
    }
}

// The volume is found from where the info file lies: above info/ and .Trash-1000/ comes vol, and
// Path is joined to that. %C3%A9 is the UTF-8 form of é and %20 a space.
TEST_F(Trash, RelativeInfoPathIsRelativeToTheVolume)
{
    const fs::path info =
        tempHome().write("vol/.Trash-1000/info/x.trashinfo", "[Trash Info]\nPath=photos/%C3%A9t%C3%A9%202023.jpg\n"
                                                             "DeletionDate=2024-03-01T10:20:30\n");
    const std::optional<TrashInfo> read = FreedesktopTrash::readTrashInfo(info);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->originalPath, tempHome().root() / "vol/photos/été 2023.jpg");
    EXPECT_TRUE(read->deletionDate);
    // A Path line alone is not enough to get a result.
    EXPECT_FALSE(FreedesktopTrash::readTrashInfo(tempHome().write("autre.trashinfo", "[Autre]\nPath=/x\n")));
}

// Relative paths count from the folder that holds the Trash. On a volume an absolute path must
// also lie below that folder, while the home Trash accepts one from elsewhere, such as /etc/hosts.
// A ".." component, an encoded NUL or the top folder itself makes the whole record unreadable.
TEST_F(Trash, InfoPathIsReadOnlyBelowItsTopFolder)
{
    const fs::path volume = tempHome().root() / "vol";
    const fs::path data = tempHome().dataHome();
    // For the home Trash the base is the data folder, so "notes.txt" means data / "notes.txt".
    const fs::path home = data / "Trash";
    const fs::path perUser = volume / ".Trash-1000";
    // One level deeper than the per-user form, yet with the same base: both must resolve
    // "photos/a.jpg" to the volume's own photos folder.
    const fs::path shared = volume / ".Trash/1000";
    const std::string inside = (volume / "photos/a.jpg").string();
    // The checks have to run on the decoded path: "%2E%2E" is ".." and "%2F" is "/", neither
    // visible in the raw text. "%00" becomes a NUL, where C file functions would stop reading the
    // name.
    const struct {
        fs::path trash;
        std::string path;  // as the .trashinfo writes it
        std::optional<fs::path> read;
    } cases[] = {
        {perUser, "photos/a.jpg", volume / "photos/a.jpg"},
        {shared, "photos/a.jpg", volume / "photos/a.jpg"},
        {perUser, inside, volume / "photos/a.jpg"},
        {perUser, "photos/./a.jpg", volume / "photos/a.jpg"},
        {perUser, "photos/", volume / "photos"},
        {perUser, "../../../../etc/passwd", std::nullopt},
        {shared, "../passwd", std::nullopt},
        {perUser, "photos/../a.jpg", std::nullopt},  // stays below, but never a way up
        {perUser, "%2F..%2F..%2Fetc%2Fshadow", std::nullopt},
        {perUser, "photos/%2E%2E/%2E%2E/x", std::nullopt},
        {perUser, "/etc/passwd", std::nullopt},  // another volume's file
        {perUser, (tempHome().root() / "volume-voisin/a").string(), std::nullopt},
        {perUser, ".", std::nullopt},
        {perUser, volume.string(), std::nullopt},
        {perUser, "a%00b", std::nullopt},
        {perUser, "/home/user/a%00/../../etc/passwd", std::nullopt},
        {home, "/etc/hosts", fs::path("/etc/hosts")},
        {home, "notes.txt", data / "notes.txt"},
        {home, "../notes.txt", std::nullopt},
        {home, "/home/u/../../etc/shadow", std::nullopt},
        {home, "/", std::nullopt},
        {home, "/home/a%00b", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trash.string() + " " + c.path);
        // write() expects a path below the root, hence the conversion. Cases with the same Trash
        // folder overwrite one info file, so the trace has to name the case.
        const fs::path info = tempHome().write((c.trash / "info/x.trashinfo").lexically_relative(tempHome().root()),
                                               "[Trash Info]\nPath=" + c.path + "\nDeletionDate=2024-03-01T10:20:30\n");
        const std::optional<TrashInfo> read = FreedesktopTrash::readTrashInfo(info);
        // Compares optionals, so a refusal and a wrong path both show up in the same check.
        EXPECT_EQ(read ? std::optional(read->originalPath) : std::nullopt, c.read);
    }
}

// The hook is asked before a step and its answer stands for errno: 0 lets the step go ahead,
// anything else makes it fail. This produces full disks and read-only volumes without needing real
// ones.
TEST_F(Trash, ARefusedStepLeavesTheItemInPlaceAndNoInfoBehind)
{
    struct Case {
        const char* name;
        TrashStep step;
        int error;
    };
    const std::vector<Case> cases = {
        {"disk full while writing the info file", TrashStep::writeInfo, ENOSPC},
        {"disk full at the rename", TrashStep::moveIn, ENOSPC},
        {"another volume at the rename", TrashStep::moveIn, EXDEV},
        {"read-only volume", TrashStep::moveIn, EROFS},
    };
    for (const Case& c : cases) {
        // Counts how often the failing step was reached. Exactly one shows that the failure really
        // was injected there and that the step was not tried again.
        int asked = 0;
        const FreedesktopTrash failing(homeTrash(), tempHome().root() / "mounts", ::getuid(),
                                       [&](TrashStep step, const fs::path&) {
                                           if (step != c.step) return 0;
                                           ++asked;
                                           return c.error;
                                       });
        // The case's name doubles as the file's content, so the comparison below also shows that
        // this round's file is the one still there.
        const fs::path file = write("garde/fichier.txt", c.name);
        EXPECT_FALSE(failing.moveToTrash(file)) << c.name;
        EXPECT_EQ(asked, 1) << c.name;
        EXPECT_EQ(readAll(file), c.name);
        // Holds for a failure at either step: a half-written record must be cleared away, and so
        // must a complete one whose item could not be moved in.
        EXPECT_EQ(entriesOf(homeTrash() / "info"), std::vector<fs::path>{}) << c.name;
        EXPECT_EQ(entriesOf(homeTrash() / "files"), std::vector<fs::path>{}) << c.name;
    }

    // A refused put-back keeps the item and its info file in the Trash.
    const FreedesktopTrash fullDisk(
        homeTrash(), tempHome().root() / "mounts", ::getuid(),
        [](TrashStep step, const fs::path&) { return step == TrashStep::putBack ? ENOSPC : 0; });
    // This hook refuses only putBack, so the same object can trash the item normally and then fail
    // to restore it.
    const fs::path file = write("garde/retour.txt", "retour");
    const std::optional<fs::path> moved = fullDisk.moveToTrash(file);
    ASSERT_TRUE(moved);
    EXPECT_FALSE(fullDisk.restore(*moved, file));
    // The place must be empty again after the failure: nothing such as a partial file or a
    // placeholder may remain where the item would have gone.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readAll(*moved), "retour");
    EXPECT_TRUE(fs::exists(FreedesktopTrash::infoFileFor(*moved)));
}

TEST_F(Trash, NamesTakenInTheTrashAreNeverReplaced)
{
    // An entry without info file, and an info file without entry, both hold their name.
    const fs::path inTrash = fs::relative(homeTrash(), tempHome().root());
    // Takes "rapport.txt" through files/ alone; the next line takes "rapport.2.txt" through info/
    // alone. The first name free on both sides is then "rapport.3.txt", with the number placed
    // before the extension.
    tempHome().write(inTrash / "files/rapport.txt", "orphelin");
    tempHome().write(inTrash / "info/rapport.2.txt.trashinfo", "[Trash Info]\nPath=/ailleurs\n");
    const std::optional<fs::path> moved = trash().moveToTrash(write("rapport.txt", "nouveau"));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->filename(), "rapport.3.txt");
    EXPECT_EQ(readAll(homeTrash() / "files/rapport.txt"), "orphelin");
    EXPECT_EQ(readAll(*moved), "nouveau");

    // A name as long as a folder entry allows still leaves room for its info file.
    const std::string longName = std::string(120, 'a') + std::string(60, 'e') + "\xc3\xa9" + std::string(68, 'b');
    // The name is 120 + 60 + 2 + 68 = 250 bytes, within the usual limit of 255, but with the 10
    // bytes of ".trashinfo" it would reach 260. The entry therefore needs a shorter name, and a
    // cut must not split the two-byte é.
    const fs::path longFile = write(longName, "long");
    const std::optional<fs::path> longMoved = trash().moveToTrash(longFile);
    ASSERT_TRUE(longMoved);
    EXPECT_EQ(readAll(*longMoved), "long");
    // The full name survives in the info file even though the entry's own name cannot be that
    // long, and the restore below relies on it.
    EXPECT_EQ(FreedesktopTrash::readTrashInfo(FreedesktopTrash::infoFileFor(*longMoved))->originalPath, longFile);
    EXPECT_TRUE(trash().restore(*longMoved, longFile));
    EXPECT_EQ(readAll(longFile), "long");
}

// Needs a real second file system, because an item's volume shows in its device number. Where
// there is none, the test is skipped rather than passed.
TEST_F(Trash, AnItemOfAnotherVolumeGoesToThatVolumesTrash)
{
    const OtherVolumeFolder volume(tempHome().root());
    if (volume.path().empty()) GTEST_SKIP() << "no second file system here";
    // Written as "volumes", not "mounts", so that the fixture's own trash() keeps its empty table
    // for the last check. The table presents an ordinary folder of /dev/shm as a mount point.
    const fs::path mounts = tempHome().write("volumes", "/dev/vdb1 " + volume.path().string() + " tmpfs rw 0 0\n");
    const FreedesktopTrash withVolume(homeTrash(), mounts, ::getuid());
    const fs::path original = volume.path() / "photos/été 2023.jpg";
    fs::create_directories(original.parent_path());
    std::ofstream(original) << "image";

    const std::optional<fs::path> moved = withVolume.moveToTrash(original);
    ASSERT_TRUE(moved);
    const fs::path own = volume.path() / (".Trash-" + std::to_string(::getuid()));
    EXPECT_EQ(moved->parent_path(), own / "files");
    // A volume may be shared with other users, so the folder made on it must be open to its owner
    // alone.
    EXPECT_EQ(TempHome::fileMode(own), 0700u);
    EXPECT_EQ(readAll(*moved), "image");
    // The home Trash must not even be prepared when the item goes to its own volume's Trash.
    EXPECT_FALSE(fs::exists(homeTrash() / "files"));
    // The path below the volume's top, so the volume may be mounted elsewhere later.
    const std::string info = readAll(FreedesktopTrash::infoFileFor(*moved));
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It stops before the date, which changes from run to run.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=photos/%C3%A9t%C3%A9%202023.jpg\nDeletionDate=", 0), 0u) << info;
    EXPECT_EQ(FreedesktopTrash::readTrashInfo(FreedesktopTrash::infoFileFor(*moved))->originalPath, original);
    EXPECT_EQ(withVolume.folders(), (std::vector<fs::path>{homeTrash(), own}));

    EXPECT_TRUE(withVolume.restore(*moved, original));
    EXPECT_EQ(readAll(original), "image");
    // Restoring has to clear the record from the volume's info/ folder, not from the home one.
    EXPECT_EQ(entriesOf(own / "info"), std::vector<fs::path>{});

    // Without a known mount for it, the item stays where it is rather than being copied across.
    EXPECT_FALSE(trash().moveToTrash(original));
    // The fixture's table knows no volume, so neither Trash can take the item by a plain rename,
    // and its content must be untouched.
    EXPECT_EQ(readAll(original), "image");
}

namespace {
// What the test makes, seen as someone else's. As root, what it makes is handed to another uid; otherwise the Trash
// looked at is another uid's, so that everything the test makes belongs to someone else.
struct Stranger {
    // A process without root cannot give files away, so the point of view moves instead: its files
    // stay its own, but the Trash is told to act for uid + 1.
    uid_t viewer = ::geteuid() == 0 ? 0 : ::geteuid() + 1;  // whose Trash is looked at
    // Does nothing without root, where the shifted viewer already makes the path foreign. lchown()
    // changes a link itself, not what it points to. Nothing below the path changes owner.
    void own(const fs::path& path) const
    {
        if (::geteuid() == 0) { ASSERT_EQ(::lchown(path.c_str(), 4242, 4242), 0) << path; }
    }
};

// Lists names at every depth without descending into linked folders. fs::relative() resolves
// links, so a link is listed by where it leads. Contents are not compared, so tests check those
// separately.
std::vector<fs::path> treeOf(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        entries.push_back(fs::relative(it->path(), folder));
    std::sort(entries.begin(), entries.end());
    return entries;
}
}  // namespace

// Each case plants a Trash with one defect and then tries to list, empty, delete and restore.
// Nothing may change, either in the planted tree or in the documents that some of the links lead
// to.
TEST_F(Trash, AVolumesTrashThatFailsTheChecksIsNeverListedEmptiedOrRestoredFrom)
{
    // The user's documents, which a planted Trash folder points at.
    const fs::path documents = tempHome().home() / "Documents";
    write("Documents/precieux.txt", "à garder");
    // Carries the same name as the entry in the planted Trash folders, so a deletion of
    // files/victime through a linked files/ folder would hit this document.
    write("Documents/victime", "à garder aussi");
    const std::vector<fs::path> documentsTree = treeOf(documents);
    const Stranger stranger;
    const std::string own = std::to_string(::getuid());
    const std::string theirs = std::to_string(stranger.viewer);

    struct Case {
        const char* name;
        bool strangers;  // seen as stranger.viewer's, with what `plant` hands over someone else's
        // Receives the uid as text because the folder names depend on whose Trash is looked at:
        // the viewer's in the stranger cases, the real user's otherwise.
        std::function<void(const fs::path& top, const std::string& uid)> plant;
    };
    // Builds a complete Trash with one entry and its record, so that the defect a case adds is the
    // sole reason to refuse it.
    const auto realTrash = [](const fs::path& folder) {
        fs::create_directories(folder / "files");
        fs::create_directories(folder / "info");
        std::ofstream(folder / "files/victime") << "dans la corbeille";
        std::ofstream(folder / "info/victime.trashinfo") << "[Trash Info]\nPath=victime\n";
    };
    const std::vector<Case> cases = {
        {"per-user folder whose files/ is a link", false,
         [&](const fs::path& top, const std::string& uid) {
             // The info/ folder is a real one; the next case swaps the roles, so each of the two
             // folders is shown to be checked by itself.
             fs::create_directories(top / (".Trash-" + uid) / "info");
             fs::create_directory_symlink(documents, top / (".Trash-" + uid) / "files");
         }},
        {"per-user folder whose info/ is a link", false,
         [&](const fs::path& top, const std::string& uid) {
             fs::create_directories(top / (".Trash-" + uid) / "files");
             fs::create_directory_symlink(documents, top / (".Trash-" + uid) / "info");
         }},
        {"per-user folder that is a link", false,
         [&](const fs::path& top, const std::string& uid) {
             realTrash(top / "ailleurs");
             fs::create_directory_symlink(top / "ailleurs", top / (".Trash-" + uid));
         }},
        {"per-user folder someone else owns", true,
         [&](const fs::path& top, const std::string& uid) {
             realTrash(top / (".Trash-" + uid));
             // Only the Trash folder changes hands, after its content has been made; its owner
             // alone must be enough for a refusal.
             stranger.own(top / (".Trash-" + uid));
         }},
        {"shared .Trash without the sticky bit", false,
         [&](const fs::path& top, const std::string& uid) {
             realTrash(top / ".Trash" / uid);
             // In a folder everyone may write to, the sticky bit stops users from renaming or
             // removing one another's entries. Without it, anybody could replace the user's
             // folder.
             fs::permissions(top / ".Trash", fs::perms(0777));
         }},
        {"shared .Trash that is a link", false,
         [&](const fs::path& top, const std::string& uid) {
             realTrash(top / "partage" / uid);
             // Sets the sticky bit, so the mode is right and being a link is the only thing wrong.
             // The mode is set explicitly because the umask limits what create_directories()
             // gives.
             fs::permissions(top / "partage", fs::perms(01777));
             fs::create_directory_symlink(top / "partage", top / ".Trash");
         }},
        {"user's folder in .Trash that is a link", false,
         [&](const fs::path& top, const std::string& uid) {
             realTrash(top / "ailleurs");
             fs::create_directories(top / ".Trash");
             fs::permissions(top / ".Trash", fs::perms(01777));
             fs::create_directory_symlink(top / "ailleurs", top / ".Trash" / uid);
         }},
        {"user's folder in .Trash someone else owns", true,
         [&](const fs::path& top, const std::string& uid) {
             realTrash(top / ".Trash" / uid);
             fs::permissions(top / ".Trash", fs::perms(01777));
             stranger.own(top / ".Trash" / uid);
         }},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new volume and mount table for each case, so nothing planted earlier can affect the
        // next one.
        const fs::path top = tempHome().root() / ("volume" + std::to_string(++index));
        fs::create_directories(top);
        const std::string uid = c.strangers ? theirs : own;
        c.plant(top, uid);
        // Taken after planting and before the Trash object exists, so the comparison at the end
        // covers everything that object does.
        const std::vector<fs::path> planted = treeOf(top);
        const FreedesktopTrash volumes(
            homeTrash(),
            tempHome().write("mounts" + std::to_string(index), "/dev/sdz1 " + top.string() + " ext4 rw 0 0\n"),
            c.strangers ? stranger.viewer : ::getuid());

        EXPECT_EQ(volumes.folders(), std::vector<fs::path>{homeTrash()});
        // This answer is also false when a Trash was emptied completely, as in the next test, so
        // the tree comparisons below are what prove that nothing was removed.
        EXPECT_FALSE(volumes.emptyTrash());
        // Both possible locations are tried in every case, though a case plants just one of them.
        // "precieux.txt" exists only among the documents, so it could be reached only through a
        // link.
        for (const fs::path& folder : {top / (".Trash-" + uid), top / ".Trash" / uid}) {
            EXPECT_FALSE(volumes.deletePermanently(folder / "files/victime"));
            EXPECT_FALSE(volumes.deletePermanently(folder / "files/precieux.txt"));
            EXPECT_FALSE(volumes.restore(folder / "files/victime", tempHome().home() / "rendu"));
        }
        EXPECT_FALSE(fs::exists(tempHome().home() / "rendu"));
        EXPECT_EQ(treeOf(documents), documentsTree);
        EXPECT_EQ(treeOf(top), planted);
    }
    // The tree comparison sees names only; this covers the content.
    EXPECT_EQ(readAll(documents / "precieux.txt"), "à garder");
}

// The counterpart of the refusals above: with real folders, the right owner and the sticky bit,
// both kinds of Trash on one volume are used.
TEST_F(Trash, AVolumesTrashThatPassesTheChecksIsListedAndEmptiedDeepestTreesIncluded)
{
    const fs::path top = tempHome().root() / "cle";
    const std::string uid = std::to_string(::getuid());
    const fs::path shared = top / ".Trash" / uid;
    const fs::path perUser = top / (".Trash-" + uid);
    for (const fs::path& folder : {shared, perUser}) {
        tempHome().write(fs::relative(folder / "files/photo.jpg", tempHome().root()), "photo");
        tempHome().write(fs::relative(folder / "info/photo.jpg.trashinfo", tempHome().root()),
                         "[Trash Info]\nPath=photo.jpg\n");
    }
    // Without this bit the shared folder would be refused, as the previous test shows, and the
    // expected list below would lack it.
    fs::permissions(top / ".Trash", fs::perms(01777));
    // A trashed folder deeper than a path can name: only a walk from descriptor to descriptor removes it.
    const std::string deepName = "profond";
    // 200 characters stay below the limit for a single name, so each level is valid by itself and
    // only the whole path is too long.
    const std::string longName(200, 'n');
    {
        // Goes down one level at a time: each folder is made and opened relative to its parent's
        // descriptor, so no call sees the full path. The 29 long names with their slashes alone
        // make 5829 characters, against a PATH_MAX of 4096.
        int fd = ::open((perUser / "files").c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        for (int level = 0; level < 30; ++level) {  // 30 × 201 characters, past PATH_MAX
            const char* name = level == 0 ? deepName.c_str() : longName.c_str();
            ASSERT_EQ(::mkdirat(fd, name, 0700), 0);
            const int below = ::openat(fd, name, O_RDONLY | O_DIRECTORY);
            ::close(fd);
            ASSERT_GE(below, 0);
            // The child is opened before the parent is closed, so the walk keeps its place while
            // at most two descriptors are open.
            fd = below;
        }
        ::close(::openat(fd, "fond.txt", O_WRONLY | O_CREAT, 0600));
        ::close(fd);
    }
    tempHome().write(fs::relative(perUser / "info/profond.trashinfo", tempHome().root()), "[Trash Info]\nPath=p\n");
    const FreedesktopTrash volumes(
        homeTrash(), tempHome().write("mounts", "/dev/sdb1 " + top.string() + " ext4 rw 0 0\n"), ::getuid());
    // For a single volume, the shared folder comes before the per-user one.
    EXPECT_EQ(volumes.folders(), (std::vector<fs::path>{homeTrash(), shared, perUser}));

    // False is the answer here although everything gets removed, so the empty folders checked
    // below are the proof of success.
    EXPECT_FALSE(volumes.emptyTrash());
    for (const fs::path& folder : {shared, perUser}) {
        EXPECT_EQ(entriesOf(folder / "files"), std::vector<fs::path>{}) << folder;
        EXPECT_EQ(entriesOf(folder / "info"), std::vector<fs::path>{}) << folder;
    }
}

TEST_F(Trash, AFolderSwappedForSomeoneElsesLinkSendsNothingElseToTheTrash)
{
    // The scan saw scan/dossier/note.txt; meanwhile dossier became a link to where another note.txt lies.
    const fs::path seen = write("scan/dossier/note.txt", "vue par l’analyse");
    // Has the same file name as the scanned one, so the old path still leads to an existing file
    // once the folder is swapped.
    const fs::path elsewhere = write("secret/note.txt", "à ne pas toucher");
    fs::rename(tempHome().home() / "scan/dossier", tempHome().home() / "scan/ancien");
    // parent_path() works on the text alone, so it still names scan/dossier, free since the
    // rename; the link is created there.
    fs::create_directory_symlink(elsewhere.parent_path(), seen.parent_path());
    const Stranger stranger;
    // Hands over the link itself, not the secret folder behind it, since it is the link's owner
    // that decides whether it may be followed.
    stranger.own(seen.parent_path());
    const FreedesktopTrash strangers(homeTrash(), tempHome().root() / "mounts", stranger.viewer);

    EXPECT_FALSE(strangers.moveToTrash(seen));
    EXPECT_EQ(readAll(elsewhere), "à ne pas toucher");
    // The file really seen by the scan has merely moved to another folder, and it must not be
    // searched for and trashed there either.
    EXPECT_EQ(readAll(tempHome().home() / "scan/ancien/note.txt"), "vue par l’analyse");
    EXPECT_EQ(entriesOf(homeTrash() / "files"), std::vector<fs::path>{});
    EXPECT_EQ(entriesOf(homeTrash() / "info"), std::vector<fs::path>{});

    // A link of the user's own in a folder's place is followed; but given what the scan saw, only that very entry
    // moves, or none.
    const fs::path mine = write("mien/dossier/note.txt", "vue par l’analyse");
    const fs::path other = write("autre/dossier/note.txt", "à ne pas toucher non plus");
    // Has to be read before the swap: afterwards the same path would give the identity of the
    // other file.
    const std::optional<FileMetadata> seenThere = readFileMetadata(mine);
    ASSERT_TRUE(seenThere);
    fs::rename(tempHome().home() / "mien", tempHome().home() / "mien-avant");
    fs::create_directory_symlink(tempHome().home() / "autre", tempHome().home() / "mien");
    // The link belongs to the user, so it alone is no reason to refuse. The path now reaches
    // autre/dossier/note.txt, whose identity differs from the one passed in.
    EXPECT_FALSE(trash().moveToTrash(mine, seenThere->identity));
    EXPECT_EQ(readAll(other), "à ne pas toucher non plus");
    EXPECT_EQ(entriesOf(homeTrash() / "files"), std::vector<fs::path>{});
    EXPECT_EQ(entriesOf(homeTrash() / "info"), std::vector<fs::path>{});
    // A rename keeps a file's identity, so the same value matches under the new path and the move
    // goes ahead. This shows that the refusal above came from the mismatch.
    const std::optional<fs::path> same =
        trash().moveToTrash(tempHome().home() / "mien-avant/dossier/note.txt", seenThere->identity);
    ASSERT_TRUE(same);
    EXPECT_EQ(readAll(*same), "vue par l’analyse");

    // The user's own link is followed, and the item is recorded and put back where it really was.
    const fs::path real = write("vrai/rapport.txt", "rapport");
    fs::create_directory_symlink(real.parent_path(), tempHome().home() / "raccourci");
    const std::optional<fs::path> moved = trash().moveToTrash(tempHome().home() / "raccourci/rapport.txt");
    ASSERT_TRUE(moved);
    // The record names vrai/, not raccourci/, so a later restore does not depend on the link still
    // being there.
    EXPECT_EQ(FreedesktopTrash::readTrashInfo(FreedesktopTrash::infoFileFor(*moved))->originalPath, real);
    EXPECT_TRUE(trash().restore(*moved, real));
    EXPECT_EQ(readAll(real), "rapport");
}
