/*
 * Checks two ways of reading files on a real temporary tree: opened files and folders that are
 * read by offset or by name, and small files read whole under a limit. Regular files sit beside
 * links, FIFOs, folders and missing names, and the outcome is compared for each. readBesideFifo()
 * wraps the small-file readings that could wait on a pipe, so that a wait is reported. The link
 * tests vary the policy passed to readSmallFile(), and one of them changes the process's current
 * folder and puts it back.
 */
#include "Files/FileContents.h"

#include "FifoGuard.h"
#include "TestAccounts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

TEST(FileContents, ReadsAtOffsetsAndStopsAtTheEnd)
{
    QTemporaryDir dir;
    const fs::path path = fs::path(dir.path().toStdString()) / "a.bin";
    std::string bytes(100'000, '\0');
    // The pattern repeats after 256 bytes. The offsets read below, 34,464 and 90,000, are no
    // multiples of 256, so a read that wrongly began at 0 would give other bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    std::ofstream(path, std::ios::binary) << bytes;

    const std::unique_ptr<OpenedFile> file = systemFileContents().open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->endOffset(), 100'000);
    std::string buffer(65'536, '\0');
    // Offset 34,464 plus 65,536 bytes lands exactly on the end, so the buffer is still filled.
    EXPECT_EQ(file->readAt(100'000 - 65'536, buffer), 65'536);
    EXPECT_EQ(buffer, bytes.substr(100'000 - 65'536));
    EXPECT_EQ(file->readAt(90'000, buffer), 10'000);  // fewer bytes only at the end
    // The buffer is longer than what was read, so the comparison stops at the count returned.
    EXPECT_EQ(buffer.substr(0, 10'000), bytes.substr(90'000));
    // Reading at the end gives 0 bytes, which is how a caller looping over a file knows to stop.
    EXPECT_EQ(file->readAt(100'000, buffer), 0);
}

TEST(FileContents, OpensRegularFilesOnly)
{
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    std::ofstream(root / "vrai.txt") << "contenu";
    fs::create_symlink(root / "vrai.txt", root / "lien");
    ASSERT_EQ(::mkfifo((root / "tube").c_str(), 0600), 0);  // opening it must not wait for a writer
    fs::create_directory(root / "dossier");

    EXPECT_TRUE(systemFileContents().open(root / "vrai.txt"));
    // The link is refused although its target is the regular file that has just opened.
    for (const char* name : {"lien", "tube", "dossier", "absent"}) {
        EXPECT_FALSE(systemFileContents().open(root / name)) << name;
    }
}

// Files opened by name in a folder held open, opened here or held already by the caller (a listing's descriptor):
// the same refusals as whole paths, names that would leave the folder refused, and the folder's own files still
// given once it is moved and something else put at its path, even when that happened before the folder was handed
// over by its descriptor, which stays the caller's.
TEST(FileContents, AnOpenedFolderGivesItsOwnRegularFilesByName)
{
    // Both ways of getting an OpenedFolder run through the same checks on a fresh tree; they
    // differ in when the folder is moved.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held by the caller" : "opened");
        QTemporaryDir dir;
        const fs::path root(dir.path().toStdString());
        const fs::path folder = root / "dossier";
        fs::create_directories(folder / "sous");
        std::ofstream(folder / "vrai.txt") << "contenu";
        std::ofstream(root / "dehors.txt") << "dehors";
        fs::create_symlink(folder / "vrai.txt", folder / "lien");
        ASSERT_EQ(::mkfifo((folder / "tube").c_str(), 0600), 0);
        fs::create_symlink(folder, root / "lien-dossier");

        // A link is refused as the folder itself, even one that leads to a real folder.
        EXPECT_FALSE(systemFileContents().openFolder((root / "lien-dossier").native()));
        EXPECT_FALSE(systemFileContents().openFolder((root / "absent").native()));
        EXPECT_FALSE(systemFileContents().openFolder((root / "dehors.txt").native()));
        // Opened before any move, so this descriptor stays on the original folder whatever its
        // path later names.
        const int listed = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ASSERT_GE(listed, 0);
        // Renaming keeps the folder itself and changes its path. The new folder at the old path
        // holds a vrai.txt with other text, so a lookup by path would succeed and give the wrong
        // contents.
        const auto moveAway = [&] {
            fs::rename(folder, root / "ailleurs");
            fs::create_directory(folder);
            std::ofstream(folder / "vrai.txt") << "autre chose";
        };
        std::unique_ptr<OpenedFolder> opened;
        // The held folder is handed over with a path that already names the impostor; the
        // descriptor has to win over the path.
        if (held) {
            moveAway();
            opened = systemFileContents().heldFolder(listed, folder.native());
        } else {
            opened = systemFileContents().openFolder(folder.native());
        }
        ASSERT_TRUE(opened);
        struct Case {
            std::string_view name;
            bool opens;
        };
        // "sous/../vrai.txt" would end on a file inside the folder and is refused all the same: a
        // name must be one plain component.
        const Case cases[] = {
            {"vrai.txt", true}, {"lien", false},          {"tube", false}, {"sous", false}, {"absent", false},
            {"", false},        {"../dehors.txt", false}, {".", false},    {"..", false},   {"sous/../vrai.txt", false},
        };
        for (const Case& test : cases) EXPECT_EQ(static_cast<bool>(opened->open(test.name)), test.opens) << test.name;

        // In the opened case the move comes here, between opening the folder and the last read
        // from it.
        if (!held) moveAway();
        const std::unique_ptr<OpenedFile> file = opened->open("vrai.txt");
        ASSERT_TRUE(file);
        std::string buffer(64, '\0');
        // The original file has 7 bytes and its replacement 11, so the count alone tells them
        // apart.
        EXPECT_EQ(file->readAt(0, buffer), 7);
        EXPECT_EQ(buffer.substr(0, 7), "contenu");
        opened.reset();
        // F_GETFD fails on a closed descriptor, so this shows that destroying the OpenedFolder
        // left the caller's own open.
        EXPECT_NE(::fcntl(listed, F_GETFD), -1) << "the caller's descriptor was closed";
        ::close(listed);
    }
}

TEST(FileContents, ReadingAFileLeavesItsLastUseAlone)
{
    QTemporaryDir dir;
    const fs::path path = fs::path(dir.path().toStdString()) / "photo.jpg";
    std::ofstream(path, std::ios::binary) << std::string(10'000, 'x');
    // Used 400 days ago, written long before: a read would move the access date to today under relatime too.
    const std::int64_t now = ::time(nullptr);
    // The first entry is the access time, the second the modification time.
    const struct timespec times[2] = {{now - 400 * 86400, 0}, {now - 900 * 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    const std::unique_ptr<OpenedFile> file = systemFileContents().open(path);
    ASSERT_TRUE(file);
    std::string buffer(10'000, '\0');
    EXPECT_EQ(file->readAt(0, buffer), 10'000);

    // stat() does not touch the access time, so what it reports is what the read left.
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_atim.tv_sec, now - 400 * 86400);
}

// The one way small files are read whole: what is read, what is refused and why, without waiting on a FIFO.
TEST(SmallFile, ReadsRegularFilesUpToTheLimitAndRefusesEverythingElse)
{
    using Outcome = SmallFileReading::Outcome;
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    std::ofstream(root / "entrée.desktop") << "[Desktop Entry]\n";
    // The limit in this test is 64 bytes: a file of exactly 64 is read, one of 65 is refused.
    std::ofstream(root / "juste") << std::string(64, 'x');
    std::ofstream(root / "trop") << std::string(65, 'x');
    fs::create_symlink(root / "entrée.desktop", root / "lien");
    fs::create_symlink(root / "nulle-part", root / "lien-mort");
    // Reading /dev/zero would not come to an end, so it has to be turned away by its type.
    fs::create_symlink("/dev/zero", root / "zero");
    ASSERT_EQ(::mkfifo((root / "tube").c_str(), 0600), 0);
    fs::create_directory(root / "dossier");

    const struct {
        const char* name;
        Outcome outcome;
        std::string bytes;
    } cases[] = {
        {"entrée.desktop", Outcome::read, "[Desktop Entry]\n"},
        {"lien", Outcome::read, "[Desktop Entry]\n"},  // links are followed
        {"juste", Outcome::read, std::string(64, 'x')},
        {"trop", Outcome::tooLarge, {}},
        {"absent", Outcome::absent, {}},
        {"lien-mort", Outcome::absent, {}},
        {"zero", Outcome::notRegular, {}},
        {"tube", Outcome::notRegular, {}},
        {"dossier", Outcome::notRegular, {}},
    };
    for (const auto& c : cases) {
        // The pipe is guarded during each case, so a reader that opened it and waited is reported
        // by name.
        const auto guarded = readBesideFifo(root / "tube", [&] { return readSmallFile(root / c.name, 64); });
        EXPECT_FALSE(guarded.waitedOnTheFifo) << c.name;
        EXPECT_EQ(guarded.result.outcome, c.outcome) << c.name;
        EXPECT_EQ(guarded.result.bytes, c.bytes) << c.name;
        // The shorter form has a value exactly when the full one says read; the reason for a
        // refusal is lost.
        EXPECT_EQ(smallFileBytes(root / c.name, 64).has_value(), c.outcome == Outcome::read) << c.name;
    }

    // The kernel's files say 0 bytes and hold more: they are read to their end all the same.
    const std::optional<std::string> status = smallFileBytes("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Pid:"), std::string::npos);
    // The limit holds for the bytes found, not for the stated size of 0, which would have passed.
    EXPECT_EQ(readSmallFile("/proc/self/status", 8).outcome, Outcome::tooLarge);
}

// Files another account or a volume placed: a sparse giant is refused by its size, and a link is followed only as
// the caller allows, on every component of the path.
TEST(SmallFile, FollowsOnlyTheLinksTheCallerAllows)
{
    using Outcome = SmallFileReading::Outcome;
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    fs::create_directory(root / "vrai");
    std::ofstream(root / "vrai/info") << "[Trash Info]\n";
    fs::create_symlink(root / "vrai/info", root / "lien");
    // A relative target is resolved from the folder holding the link, so this one reaches
    // vrai/info under the root.
    fs::create_symlink("vrai/info", root / "lien-relatif");
    fs::create_directory_symlink(root / "vrai", root / "dossier-lien");
    fs::create_symlink("vrai/info/", root / "lien-vers-dossier");  // a file named as a folder
    fs::create_symlink("/dev/zero", root / "zero");
    ASSERT_EQ(::mkfifo((root / "tube").c_str(), 0600), 0);
    {
        std::ofstream(root / "creux").close();
        // Refused by its stated length: 8,589,934,592 bytes against a limit of 65,536.
        fs::resize_file(root / "creux", std::uintmax_t(1) << 33);  // 8 GiB of holes, nothing on the disk
    }
    // The link names itself, so following it has to be given up at some point; the expected
    // outcome is a failure.
    fs::create_symlink("boucle", root / "boucle");

    // The same path changes outcome with the policy. "lien" reads under ofUserOrRootOnly but is
    // refused under foldersOfUserOrRoot, which accepts links among the folders of a path and not
    // as its last component. A trailing slash asks for a folder: "vrai/info/" fails, while "vrai/"
    // is found and is not a regular file.
    const struct {
        const char* name;
        SmallFileLinks links;
        Outcome outcome;
    } cases[] = {
        {"vrai/info", SmallFileLinks::refused, Outcome::read},
        {"lien", SmallFileLinks::ofUserOrRootOnly, Outcome::read},
        {"lien-relatif", SmallFileLinks::ofUserOrRootOnly, Outcome::read},
        {"dossier-lien/info", SmallFileLinks::ofUserOrRootOnly, Outcome::read},
        {"lien", SmallFileLinks::refused, Outcome::refusedLink},
        {"dossier-lien/info", SmallFileLinks::refused, Outcome::refusedLink},
        {"zero", SmallFileLinks::refused, Outcome::refusedLink},
        {"lien", SmallFileLinks::foldersOfUserOrRoot, Outcome::refusedLink},
        {"zero", SmallFileLinks::foldersOfUserOrRoot, Outcome::refusedLink},
        {"dossier-lien/info", SmallFileLinks::foldersOfUserOrRoot, Outcome::read},
        {"zero", SmallFileLinks::ofUserOrRootOnly, Outcome::notRegular},
        {"tube", SmallFileLinks::refused, Outcome::notRegular},
        {"creux", SmallFileLinks::refused, Outcome::tooLarge},
        {"vrai/info/plus", SmallFileLinks::refused, Outcome::failed},  // a file used as a folder
        {"vrai/info/", SmallFileLinks::refused, Outcome::failed},
        {"vrai/info/.", SmallFileLinks::refused, Outcome::failed},
        {"lien/", SmallFileLinks::ofUserOrRootOnly, Outcome::failed},
        {"lien-vers-dossier", SmallFileLinks::ofUserOrRootOnly, Outcome::failed},
        {"vrai/", SmallFileLinks::refused, Outcome::notRegular},
        {"dossier-lien/", SmallFileLinks::ofUserOrRootOnly, Outcome::notRegular},
        {"boucle", SmallFileLinks::ofUserOrRootOnly, Outcome::failed},
    };
    for (const auto& c : cases) {
        const auto guarded =
            readBesideFifo(root / "tube", [&] { return readSmallFile(root / c.name, 64 * 1024, c.links); });
        EXPECT_FALSE(guarded.waitedOnTheFifo) << c.name;
        EXPECT_EQ(guarded.result.outcome, c.outcome) << c.name;
        // Text comes back with a successful reading alone; every refusal leaves the bytes empty.
        EXPECT_EQ(guarded.result.bytes, c.outcome == Outcome::read ? "[Trash Info]\n" : "") << c.name;
    }

    // A relative path starts from the current folder, as the kernel's walk does.
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is restored at the end, or later
    // tests would start in a deleted folder.
    fs::current_path(root);
    EXPECT_EQ(smallFileBytes("dossier-lien/../vrai/info", 64), "[Trash Info]\n");
    EXPECT_EQ(readSmallFile("dossier-lien/info", 64, SmallFileLinks::refused).outcome, Outcome::refusedLink);
    fs::current_path(before);
}

TEST(SmallFile, NeverFollowsALinkAnotherAccountMade)
{
    using Outcome = SmallFileReading::Outcome;
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another account can only be made as root";
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    fs::create_directory(root / "secret");
    std::ofstream(root / "secret/cle") << "à ne pas lire";
    fs::create_symlink(root / "secret/cle", root / "vers-cle");
    fs::create_directory_symlink(root / "secret", root / "vers-secret");
    fs::create_symlink("/dev/zero", root / "zero");
    // Left out of the lchown() loop below, so it still belongs to the account running the test,
    // root.
    fs::create_symlink(root / "secret/cle", root / "le-mien");
    // lchown() gives away the link itself; chown() would follow it and change the target's owner
    // instead.
    for (const char* name : {"vers-cle", "vers-secret", "zero"})
        ASSERT_EQ(::lchown((root / name).c_str(), TestAccounts::someoneElse(), TestAccounts::someoneElse()), 0);

    // "vers-secret/cle" has the foreign link in the middle of the path and a regular file at its
    // end, so checking the last component alone would miss it.
    for (const char* name : {"vers-cle", "vers-secret/cle", "zero"}) {
        for (const SmallFileLinks links : {SmallFileLinks::ofUserOrRootOnly, SmallFileLinks::foldersOfUserOrRoot}) {
            const SmallFileReading reading = readSmallFile(root / name, 1 << 20, links);
            EXPECT_EQ(reading.outcome, Outcome::refusedLink) << name;
            EXPECT_EQ(reading.bytes, "") << name;
        }
    }
    // The same target through the user's own link reads.
    EXPECT_EQ(smallFileBytes(root / "le-mien", 1 << 20), "à ne pas lire");
}
