/*
 * Checks on real files how entries are described, typed by name, walked and listed. Most tests
 * build a small tree with writeFile() inside the Tree fixture and compare two ways of learning the
 * same thing: the lean listing with the full one, the parallel with the sequential, a folder
 * opened from its parent's listing with the same folder by path. The type tests need no files and
 * take Qt's MIME database as their reference. The staged reader has an order to keep: list,
 * describe, then close, with its entries still readable afterwards.
 */
#include "Files/FileContentType.h"
#include "Files/FileMetadata.h"
#include "Files/FileTreeEnumerator.h"
#include "HeldByFilePermissions.h"

#include <QMimeDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The file's blocks are reserved before its bytes are written: a block allocation the kernel delays until it
// writes the data out makes the file's block count read short while it happens, and two readings disagree.
void writeFile(const fs::path& path, std::size_t bytes)
{
    // Missing parents are made here, so a test can name a deep path directly.
    fs::create_directories(path.parent_path());
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    // posix_fallocate() rejects a length of 0, hence the condition. It returns the error number
    // itself instead of setting errno, so success is 0.
    if (bytes > 0) { ASSERT_EQ(::posix_fallocate(fd, 0, static_cast<off_t>(bytes)), 0) << path; }
    const std::string data(bytes, 'x');
    EXPECT_EQ(::write(fd, data.data(), data.size()), static_cast<ssize_t>(bytes)) << path;
    ::close(fd);
}

// Gives each test a temporary folder of its own, which is deleted together with the fixture.
class Tree : public testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test builds its tree
    // under an empty path.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    fs::path root() const { return fs::path(m_dir.path().toStdString()); }

private:
    QTemporaryDir m_dir;
};
}  // namespace

TEST_F(Tree, MetadataDescribesTheEntryItselfNeverALinkTarget)
{
    writeFile(root() / "data.bin", 10'000);
    fs::create_directory(root() / "folder");
    fs::create_symlink(root() / "folder", root() / "link-to-folder");
    // A hard link is a second name for the same file: the link count becomes 2 and both names
    // share one identity.
    fs::create_hard_link(root() / "data.bin", root() / "second-name.bin");

    const auto file = readFileMetadata(root() / "data.bin");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->isRegularFile);
    EXPECT_EQ(file->logicalBytes, 10'000);
    EXPECT_GE(file->allocatedBytes, 10'000);  // whole blocks
    EXPECT_EQ(file->linkCount, 2u);
    EXPECT_EQ(readFileMetadata(root() / "second-name.bin")->identity, file->identity);

    const auto link = readFileMetadata(root() / "link-to-folder");
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->isSymbolicLink);
    EXPECT_FALSE(link->isDirectory);
    // The link has an identity of its own; getting the folder's would mean that it had been
    // followed.
    EXPECT_NE(link->identity, readFileMetadata(root() / "folder")->identity);

    EXPECT_EQ(readFileMetadata(root() / "missing"), std::nullopt);
}

TEST_F(Tree, SparseFileOccupiesLessThanItsLength)
{
    const fs::path path = root() / "sparse.img";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // The length becomes 67,108,864 bytes without any data behind it.
    ASSERT_EQ(::ftruncate(fd, 64 << 20), 0);
    ASSERT_EQ(::posix_fallocate(fd, 0, 1), 0);  // its one block counted at once, as in writeFile()
    ASSERT_EQ(::pwrite(fd, "x", 1, 0), 1);
    ::close(fd);
    const auto metadata = readFileMetadata(path);
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->logicalBytes, 64 << 20);
    // The size of a block depends on the file system, so the test asks for more than nothing and
    // less than 1 MiB.
    EXPECT_LT(metadata->allocatedBytes, 1 << 20);
    EXPECT_GT(metadata->allocatedBytes, 0);
}

TEST(FileContentType, TypesComeFromTheNameAlone)
{
    struct Case {
        const char* name;
        bool isDirectory;
        const char* type;
    };
    // The folder flag decides how a name is read. "Lecteur.app" is an application bundle as a
    // folder and unknown as a file, while "photos.jpg" is an image as a file and a plain folder
    // otherwise.
    const Case cases[] = {
        {"photo.JPG", false, "image/jpeg"},
        {"archive.tar.gz", false, "application/x-compressed-tar"},
        {"notes.txt", false, "text/plain"},
        {".config.json", false, "application/json"},
        {".bashrc", false, "application/octet-stream"},   // hidden, no extension
        {"Makefile", false, "application/octet-stream"},  // no extension: the name is not looked at
        {"blob.orvanel-unknown", false, "application/octet-stream"},
        {"Lecteur.app", true, "inode/x-application-bundle"},
        {"Lecteur.v2.APP", true, "inode/x-application-bundle"},
        {"Tools.framework", true, "inode/x-bundle"},
        {"Rapport.rtfd", true, "inode/x-document-package"},
        {"Photos.photoslibrary", true, "inode/x-package"},
        {"photos.jpg", true, "inode/directory"},             // a folder named like a file is a folder
        {"Lecteur.app", false, "application/octet-stream"},  // a file named like a package is not one
    };
    for (const Case& c : cases) {
        // Nothing but the folder flag is set, and no such file exists, so the type can come from
        // the name and that flag alone.
        FileMetadata metadata;
        metadata.isDirectory = c.isDirectory;
        EXPECT_EQ(contentTypeOf(c.name, metadata), QString::fromUtf8(c.type)) << c.name;
        // The package types in the table begin with "inode/x-" and a plain folder's is
        // "inode/directory", so the prefix gives the expected answer.
        EXPECT_EQ(isPackage(c.name, metadata), QString::fromUtf8(c.type).startsWith(u"inode/x-")) << c.name;
    }
    EXPECT_TRUE(isHiddenName(".cache"));
    // A dot hides a name at its start, not at its end.
    EXPECT_FALSE(isHiddenName("cache."));
    // Conformance goes from the particular to the general: an application bundle is a package, a
    // shell script is plain text.
    EXPECT_TRUE(FileContentType::conformsTo(FileContentType::kApplicationBundle, FileContentType::kPackage));
    EXPECT_FALSE(FileContentType::conformsTo(FileContentType::kFolder, FileContentType::kPackage));
    EXPECT_TRUE(FileContentType::conformsTo(QStringLiteral("application/x-shellscript"), QStringLiteral("text/plain")));
}

TEST(FileContentType, NamesWithManyDotsAreToldByTheirEnding)
{
    struct Case {
        std::string_view name;
        const char* type;
    };
    // The rows follow the choice of suffix: the longest known one wins, as "tar.gz" does over
    // "gz", and parts the database does not know, such as "2024" or "v2", are passed over. The two
    // long rows show that a very long part before a known suffix does no harm, and that a long
    // ending which merely begins with "PDF" is no match.
    const Case cases[] = {
        {"2024-05-01.pdf", "application/pdf"},
        {"a.2024.05.pdf", "application/pdf"},
        {"Relevé.2024.05.01.PDF", "application/pdf"},
        {"backup.tar.gz", "application/x-compressed-tar"},
        {"BACKUP.TAR.GZ", "application/x-compressed-tar"},
        {"notes.v2.gz", "application/gzip"},          // "v2.gz" is no suffix of the database: "gz" is
        {"syslog.2.gz", "application/gzip"},          // a rotated, compressed log
        {"syslog.log.1", "application/x-troff-man"},  // as the database reads "*.[1-9]"
        {"libc.so.6", "application/x-sharedlib"},     // "*.so.[0-9]*" outweighs "*.[1-9]"
        {"libQt6Core.so.6.4.2", "application/x-sharedlib"},
        {"libc.so.6.gz", "application/gzip"},  // a glob of plain text goes before one with a class
        {"libc.so.6-gdb.py", "text/x-python"},
        {"main.c", "text/x-csrc"},
        {"main.C", "text/x-c++src"},  // a suffix whose case matters
        {"photo.Jpg", "image/jpeg"},
        {"rapport.txt~", "application/x-trash"},  // an ending without a dot
        {".cache.tar.xz", "application/x-xz-compressed-tar"},
        {"1700000000.M1P2.host,S=123:2,S", "application/octet-stream"},  // a maildir message
        {"1700000000.M1P2.host", "application/octet-stream"},
        {"trailing.", "application/octet-stream"},
        {"a..pdf", "application/pdf"},
        {"\xff\xfe.pdf", "application/pdf"},  // not UTF-8
        {"pdf.\xff", "application/octet-stream"},
        {"x.aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.pdf",
         "application/pdf"},
        {"x.PDFAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
         "application/octet-stream"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileContentType::forFileName(c.name), QString::fromUtf8(c.type)) << c.name;
        // The database, asked about the whole ending, answers the same.
        const QString ending = QString::fromUtf8(FileContentType::extensionOf(c.name));
        // A name without an ending leaves nothing to ask the database.
        if (!ending.isEmpty()) {
            // MatchExtension goes by the name alone, so the file "x." followed by the ending need
            // not exist.
            const QMimeType byDatabase =
                QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + ending, QMimeDatabase::MatchExtension);
            EXPECT_EQ(byDatabase.name(), QString::fromUtf8(c.type)) << c.name;
        }
    }
    // One string per type, kept for the program: the same reference for every name of a type.
    EXPECT_EQ(&FileContentType::forFileName("a.pdf"), &FileContentType::forFileName("b.2024.PDF"));
    // And one number: the type's number gives the type back; distinct types, distinct numbers; 0 for none.
    for (const Case& c : cases) {
        const std::uint32_t number = FileContentType::typeNumberForFileName(c.name);
        EXPECT_LT(number, FileContentType::typeCount()) << c.name;
        EXPECT_EQ(&FileContentType::typeOfNumber(number), &FileContentType::forFileName(c.name)) << c.name;
        // Number 0 and the unknown type must go together in both directions.
        EXPECT_EQ(number == 0, FileContentType::forFileName(c.name) == FileContentType::kUnknown) << c.name;
        // Compares all pairs of names: equal numbers exactly where the types are equal.
        for (const Case& other : cases)
            EXPECT_EQ(number == FileContentType::typeNumberForFileName(other.name),
                      FileContentType::forFileName(c.name) == FileContentType::forFileName(other.name))
                << c.name << " " << other.name;
    }
    // Valid numbers run from 0 to typeCount() - 1; the first one past them gives the unknown type
    // instead of reading outside the table.
    EXPECT_EQ(FileContentType::typeOfNumber(FileContentType::typeCount()), FileContentType::kUnknown);
}

TEST(FileContentType, EverySuffixOfTheDatabaseGetsTheDatabaseAnswer)
{
    const QMimeDatabase database;
    int checked = 0;
    for (const QMimeType& type : database.allMimeTypes()) {
        for (const QString& glob : type.globPatterns()) {
            // Keeps the globs that are a star, a dot and a literal suffix. The search for a second
            // star starts at index 1 to pass over the leading one, so "*.tar.gz" stays while
            // "*.so.[0-9]*" is left out.
            if (!glob.startsWith(QStringLiteral("*.")) || glob.indexOf(u'*', 1) >= 0 || glob.contains(u'?') ||
                glob.contains(u'['))
                continue;
            // Three spellings, because some suffixes depend on case, as "c" and "C" do. From
            // "*.tar.gz" come the names Fichier.2024.tar.gz, Fichier.2024.TAR.GZ and the
            // lower-case one.
            for (const QString& suffix : {glob.mid(2), glob.mid(2).toUpper(), glob.mid(2).toLower()}) {
                const QString name = QStringLiteral("Fichier.2024.") + suffix;
                // The reference is asked about the same full name, extra dots included, so both
                // sides face the same choice between suffixes.
                const QString expected = database.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
                EXPECT_EQ(FileContentType::forFileName(name.toStdString()), expected) << name.toStdString();
                ++checked;
            }
        }
    }
    // With an empty database the loops would compare nothing and the test would pass without
    // having checked anything.
    EXPECT_GT(checked, 500);  // the database's globs were read
}

TEST_F(Tree, EnumeratorVisitsParentsFirstAndNeverFollowsLinks)
{
    writeFile(root() / "a/b/deep.txt", 1);
    writeFile(root() / "a/.hidden/inside.txt", 1);
    writeFile(root() / "Lecteur.app/Contents/exec", 1);
    writeFile(root() / "elsewhere/big.bin", 1);
    // The target also lies inside the tree, so big.bin is expected under "elsewhere" and would
    // appear a second time under "a/link" if the link were followed.
    fs::create_directory_symlink(root() / "elsewhere", root() / "a/link");
    const fs::path tree = root();

    // Walks the tree with the given options, checks the order on the way and returns the relative
    // paths met.
    const auto visit = [&](FileTreeOptions options) {
        std::vector<std::string> seen;
        const bool ok = FileTreeEnumerator(tree, options).forEach([&](const FileTreeEntry& entry) {
            const std::string relative = entry.path.lexically_relative(tree).string();
            // Every parent came before its contents.
            if (entry.depth > 1) {
                const std::string parent = fs::path(relative).parent_path().string();
                EXPECT_NE(std::find(seen.begin(), seen.end(), parent), seen.end()) << relative;
            }
            seen.push_back(relative);
            EXPECT_TRUE(entry.metadata.has_value());
            return FileTreeStep::enter;
        });
        EXPECT_TRUE(ok);
        // As a set, because the order among siblings is not part of what is checked.
        return std::set<std::string>(seen.begin(), seen.end());
    };

    const std::set<std::string> all = {"a",
                                       "a/b",
                                       "a/b/deep.txt",
                                       "a/.hidden",
                                       "a/.hidden/inside.txt",
                                       "a/link",
                                       "Lecteur.app",
                                       "Lecteur.app/Contents",
                                       "Lecteur.app/Contents/exec",
                                       "elsewhere",
                                       "elsewhere/big.bin"};
    EXPECT_EQ(visit({}), all);
    // Skipping the hidden folder takes its contents along: "a/.hidden/inside.txt" goes too,
    // although its own name has no leading dot.
    EXPECT_EQ(visit({.skipsHiddenFiles = true}),
              (std::set<std::string>{"a", "a/b", "a/b/deep.txt", "a/link", "Lecteur.app", "Lecteur.app/Contents",
                                     "Lecteur.app/Contents/exec", "elsewhere", "elsewhere/big.bin"}));
    // The package itself is still reported; what disappears is everything below it.
    EXPECT_EQ(
        visit({.skipsHiddenFiles = true, .skipsPackageDescendants = true}),
        (std::set<std::string>{"a", "a/b", "a/b/deep.txt", "a/link", "Lecteur.app", "elsewhere", "elsewhere/big.bin"}));

    // The visitor can keep a folder closed.
    std::set<std::string> pruned;
    // The visitor's answer applies to the entry it was just given: "a" is recorded first, then its
    // contents are left out.
    FileTreeEnumerator(tree).forEach([&](const FileTreeEntry& entry) {
        pruned.insert(entry.path.lexically_relative(tree).string());
        return entry.name == "a" ? FileTreeStep::skipDescendants : FileTreeStep::enter;
    });
    EXPECT_EQ(pruned.count("a"), 1u);
    EXPECT_EQ(pruned.count("a/b"), 0u);

    // Neither a missing root nor a link to a folder is entered.
    EXPECT_FALSE(
        FileTreeEnumerator(tree / "missing").forEach([](const FileTreeEntry&) { return FileTreeStep::enter; }));
    EXPECT_FALSE(FileTreeEnumerator(tree / "a/link").forEach([](const FileTreeEntry&) { return FileTreeStep::enter; }));
}

TEST_F(Tree, UnreadableFolderIsReportedButNotEntered)
{
    // Root reads folders whatever their permission bits say, so the locked folder below needs an
    // account those bits hold back.
    RUN_HELD_BY_FILE_PERMISSIONS();
    writeFile(root() / "locked/secret.txt", 1);
    writeFile(root() / "open/visible.txt", 1);
    fs::permissions(root() / "locked", fs::perms::none);
    std::set<std::string> seen;
    // One folder that cannot be read does not make the whole walk fail: the result stays true and
    // the rest is visited.
    EXPECT_TRUE(FileTreeEnumerator(root()).forEach([&](const FileTreeEntry& entry) {
        seen.insert(entry.path.lexically_relative(root()).string());
        return FileTreeStep::enter;
    }));
    // Access is given back so that the temporary folder can be emptied and removed.
    fs::permissions(root() / "locked", fs::perms::owner_all);
    EXPECT_EQ(seen, (std::set<std::string>{"locked", "open", "open/visible.txt"}));
}

// The lean listing of size measures against the full one: same entries in the same order, same identities and
// allocated sizes for everything but folders, and the same failures.
TEST_F(Tree, LeanListingAgreesWithTheFullOne)
{
    writeFile(root() / "d/data.bin", 10'000);
    fs::create_hard_link(root() / "d/data.bin", root() / "d/second-name.bin");
    fs::create_directory(root() / "d/inner");
    fs::create_directory_symlink(root() / "d/inner", root() / "d/to-inner");
    // The target does not exist, so describing this entry works only if the link itself is looked
    // at.
    fs::create_symlink(root() / "nowhere", root() / "d/dangling");
    ASSERT_EQ(::mkfifo((root() / "d/pipe").c_str(), 0600), 0);
    {
        const int fd = ::open((root() / "d/sparse.bin").c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        // 50,000,000 bytes of length with no data written: length and allocated size are far
        // apart, so mixing them up would show.
        ASSERT_EQ(::ftruncate(fd, 50'000'000), 0);
        ::close(fd);
    }
    // Enough long names to take several directory reads.
    for (int i = 0; i < 1'500; ++i) writeFile(root() / "d/many" / (std::string(120, 'n') + std::to_string(i)), 1);

    // One reader and one vector serve both folders, so each reading must replace what the one
    // before it left.
    FolderSizeReader reader;
    std::vector<FolderEntry> full;
    for (const fs::path& folder : {root() / "d", root() / "d/many"}) {
        ASSERT_TRUE(readFolderEntries(folder, full));
        ASSERT_TRUE(reader.read(folder.c_str()));
        ASSERT_EQ(reader.entries().size(), full.size()) << folder;
        for (std::size_t i = 0; i < full.size(); ++i) {
            const FolderSizeEntry& lean = reader.entries()[i];
            EXPECT_EQ(reader.nameOf(lean), full[i].name);
            // Both listings must have managed to describe the entry before their fields can be
            // compared.
            ASSERT_TRUE(lean.isDescribed && full[i].metadata) << full[i].name;
            EXPECT_EQ(lean.isDirectory, full[i].metadata->isDirectory) << full[i].name;
            if (lean.isDirectory) continue;
            EXPECT_EQ(lean.identity, full[i].metadata->identity) << full[i].name;
            EXPECT_EQ(lean.allocatedBytes, full[i].metadata->allocatedBytes) << full[i].name;
            EXPECT_EQ(lean.linkCount, full[i].metadata->linkCount) << full[i].name;
            EXPECT_EQ(lean.logicalBytes, full[i].metadata->logicalBytes) << full[i].name;
            EXPECT_EQ(lean.isRegularFile, full[i].metadata->isRegularFile) << full[i].name;
        }
    }
    // The last folder read was d/many; more than 1,500 entries would mean that those of "d" had
    // stayed.
    EXPECT_EQ(reader.entries().size(), 1'500u);

    // Listed first and described after, in two halves on two threads, with the folder's own identity.
    const std::vector<FolderSizeEntry> whole = reader.entries();
    FolderSizeReader steps;
    // The second argument asks for the folder's own identity, which the next line compares with
    // the full metadata.
    ASSERT_TRUE(steps.list((root() / "d/many").c_str(), true));
    EXPECT_EQ(steps.identity(), readFileMetadata(root() / "d/many")->identity);
    const std::size_t half = steps.entries().size() / 2;
    // The two ranges, 750 to 1,499 here and 0 to 749 on this thread, do not overlap, so no entry
    // is written by both.
    std::thread other([&] { steps.describe(half, steps.entries().size()); });
    steps.describe(0, half);
    // The other thread must be done before the folder is closed and the entries are read.
    other.join();
    steps.close();
    // The entries and their names are read after close(): closing ends access to the folder, not
    // to the listing.
    ASSERT_EQ(steps.entries().size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(steps.nameOf(steps.entries()[i]), reader.nameOf(whole[i]));
        EXPECT_TRUE(steps.entries()[i].isDescribed);
        EXPECT_EQ(steps.entries()[i].identity, whole[i].identity);
        EXPECT_EQ(steps.entries()[i].allocatedBytes, whole[i].allocatedBytes);
    }

    // A later failure leaves no entries behind.
    for (const fs::path& refused : {root() / "absent", root() / "d/data.bin", root() / "d/to-inner"}) {
        EXPECT_FALSE(reader.read(refused.c_str())) << refused;
        EXPECT_TRUE(reader.entries().empty()) << refused;
        EXPECT_FALSE(readFolderEntries(refused, full)) << refused;
    }
}

// A folder opened relative to the listing it is met in lists as its path does; a link to a folder, a file, a folder
// gone or replaced since the listing, or a closed listing gives no descriptor, and listing none fails cleanly.
TEST_F(Tree, FolderOpenedFromItsListingListsAsItsPath)
{
    writeFile(root() / "d/inner/a.bin", 5'000);
    writeFile(root() / "d/inner/b.bin", 9'000);
    fs::create_directory(root() / "d/inner/deeper");
    fs::create_directory(root() / "d/gone");
    fs::create_directory(root() / "d/swapped");
    fs::create_directory_symlink(root() / "d/inner", root() / "d/to-inner");
    writeFile(root() / "d/file.txt", 10);

    FolderSizeReader parent;
    ASSERT_TRUE(parent.list((root() / "d").c_str()));
    // Finds an entry of the parent's listing by name. After a failure it still returns the first
    // entry, because a reference has to refer to something.
    const auto entryNamed = [&](std::string_view name) -> const FolderSizeEntry& {
        for (const FolderSizeEntry& entry : parent.entries())
            if (parent.nameOf(entry) == name) return entry;
        ADD_FAILURE() << name;
        return parent.entries().front();
    };
    // The parent was listed before these changes, so its entries still name both folders as they
    // were.
    fs::remove(root() / "d/gone");
    fs::remove(root() / "d/swapped");
    fs::create_directory_symlink(root() / "d/inner", root() / "d/swapped");  // a link now stands in its place

    FolderSizeReader byPath, relative;
    ASSERT_TRUE(byPath.read((root() / "d/inner").c_str(), true));
    // The descriptor goes straight from the parent to the new reader; the test keeps no copy of it
    // to close.
    ASSERT_TRUE(relative.list(parent.openFolder(entryNamed("inner")), true));
    // list() was given no range to describe, so the sizes and identities compared below are filled
    // in here.
    relative.describe(0, relative.entries().size());
    EXPECT_EQ(relative.identity(), byPath.identity());
    // a.bin, b.bin and deeper: entries of the folder itself, not of the parent it was opened from.
    ASSERT_EQ(relative.entries().size(), 3u);
    ASSERT_EQ(relative.entries().size(), byPath.entries().size());
    for (std::size_t i = 0; i < byPath.entries().size(); ++i) {
        EXPECT_EQ(relative.nameOf(relative.entries()[i]), byPath.nameOf(byPath.entries()[i]));
        EXPECT_EQ(relative.entries()[i].allocatedBytes, byPath.entries()[i].allocatedBytes);
        EXPECT_EQ(relative.entries()[i].identity, byPath.entries()[i].identity);
    }

    for (const char* refused : {"to-inner", "file.txt", "gone", "swapped"}) {
        const int fd = parent.openFolder(entryNamed(refused));
        EXPECT_LT(fd, 0) << refused;
        // Reached only if a refusal did not happen; the unexpected descriptor is then closed so
        // that it does not leak into later tests.
        if (fd >= 0) ::close(fd);
    }
    // A negative descriptor, as a refused openFolder() gives, can be passed on unchecked: list()
    // reports failure and drops the three entries it held.
    EXPECT_FALSE(relative.list(-1, true));
    EXPECT_TRUE(relative.entries().empty());
    parent.close();
    // The entry can still be read after close(), but nothing can be opened through it any more.
    EXPECT_LT(parent.openFolder(parent.entries().front()), 0);
}

// A folder large enough to be described on several threads reads as the one-thread listing does, failures alike.
TEST_F(Tree, ParallelListingAgreesWithTheSequentialOne)
{
    // Sizes run from 0 to 4,999 bytes and then start again, so f0.txt and f5000.txt are empty and
    // neighbours differ in length. A description attached to the wrong entry would show.
    for (int i = 0; i < 10'000; ++i) writeFile(root() / "big" / ("f" + std::to_string(i) + ".txt"), i % 5'000);
    fs::create_directory(root() / "big/inner");
    fs::create_directory_symlink(root() / "big/inner", root() / "big/to-inner");
    fs::create_hard_link(root() / "big/f1.txt", root() / "big/second-name.txt");

    std::vector<FolderEntry> sequential, parallel;
    // Both functions return 0 for success and an error number otherwise.
    ASSERT_EQ(readFolderEntriesOrErrno(root() / "big", sequential), 0);
    ASSERT_EQ(readFolderEntriesInParallelOrErrno(root() / "big", parallel), 0);
    // The 10,000 files plus the inner folder, the link to it and the second name of f1.txt.
    ASSERT_EQ(parallel.size(), 10'003u);
    ASSERT_EQ(parallel.size(), sequential.size());
    for (std::size_t i = 0; i < parallel.size(); ++i) {
        // Compared index by index: sharing the work among threads must not change the order of the
        // entries.
        ASSERT_EQ(parallel[i].name, sequential[i].name);
        ASSERT_TRUE(parallel[i].metadata && sequential[i].metadata) << parallel[i].name;
        EXPECT_EQ(parallel[i].metadata->identity, sequential[i].metadata->identity) << parallel[i].name;
        EXPECT_EQ(parallel[i].metadata->allocatedBytes, sequential[i].metadata->allocatedBytes) << parallel[i].name;
        EXPECT_EQ(parallel[i].metadata->logicalBytes, sequential[i].metadata->logicalBytes) << parallel[i].name;
        EXPECT_EQ(parallel[i].metadata->isDirectory, sequential[i].metadata->isDirectory) << parallel[i].name;
        EXPECT_EQ(parallel[i].metadata->isSymbolicLink, sequential[i].metadata->isSymbolicLink) << parallel[i].name;
        EXPECT_EQ(parallel[i].metadata->modified, sequential[i].metadata->modified) << parallel[i].name;
    }

    for (const fs::path& refused : {root() / "absent", root() / "big/f1.txt", root() / "big/to-inner"}) {
        // Both must give the same error number for the same path, so a caller can swap one for the
        // other without changing how it handles failures.
        EXPECT_EQ(readFolderEntriesInParallelOrErrno(refused, parallel), readFolderEntriesOrErrno(refused, sequential))
            << refused;
        EXPECT_NE(readFolderEntriesInParallelOrErrno(refused, parallel), 0) << refused;
        // The vector held 10,003 entries before the first refusal, so a failed listing must empty
        // it.
        EXPECT_TRUE(parallel.empty()) << refused;
    }
}
