/*
 * Checks how a dpkg administration directory becomes a list of installed packages and a lookup
 * from a file path to the package that owns it. One test hands status text straight to the parser;
 * the others lay out a small tree with a status file and info lists, read it with a suffix filter
 * and ask for owners. The status text decides which packages count, while the lists supply the
 * paths, so an owner needs both. kStatus is shared input: its stanza order and values are tied to
 * the expectations.
 */
#include "Bundles/DpkgDatabase.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Cut from a Debian 12 status file: a multi-line description, a package left with its configuration only, a
// multi-arch library and a size that is not a number.
constexpr const char* kStatus = R"(Package: vim-common
Status: install ok installed
Priority: important
Installed-Size: 389
Maintainer: Debian Vim Maintainers
Architecture: all
Version: 2:9.0.1378-2
Description: Vi IMproved - Common files
 Vim is an almost compatible version of the UNIX editor Vi.
 .
 Package: not-a-package

Package: gedit
Status: deinstall ok config-files
Architecture: amd64
Version: 43.2-2
Installed-Size: 1796

Package: libexample1
Status: install ok installed
Architecture: amd64
Multi-Arch: same
Version: 1.2-3
Installed-Size: 12

Package: odd
Status: install ok installed
Version: 0.1
Installed-Size: beaucoup
)";

}  // namespace

// Four stanzas go in and three packages come out, because gedit is down to its configuration
// files. The indented "Package: not-a-package" belongs to vim-common's description and must not
// open a fifth stanza.
TEST(DpkgDatabase, StatusKeepsInstalledPackagesWithTheirVersionAndSize)
{
    const auto packages = DpkgDatabase::parseStatus(kStatus);
    ASSERT_EQ(packages.size(), 3u);
    // Results follow the order of the status text. Installed-Size counts units of 1024 bytes, so
    // 389 becomes 398,336 bytes.
    EXPECT_EQ(
        packages[0],
        (DpkgInstalledPackage{
            .name = "vim-common", .architecture = "all", .version = "2:9.0.1378-2", .installedSizeBytes = 389 * 1024}));
    EXPECT_EQ(packages[1],
              (DpkgInstalledPackage{
                  .name = "libexample1", .architecture = "amd64", .version = "1.2-3", .installedSizeBytes = 12'288}));
    // An unreadable size costs the package its size only, not its place in the list. This stanza
    // has no Architecture line either, so that field stays at its default.
    EXPECT_EQ(packages[2], (DpkgInstalledPackage{.name = "odd", .version = "0.1", .installedSizeBytes = std::nullopt}));
}

TEST(DpkgDatabase, OwnersComeFromTheFileListsAsWrittenOrThroughLinks)
{
    TempHome tree;
    const fs::path admin = tree.root() / "dpkg";
    tree.write("dpkg/status", kStatus);
    tree.write("dpkg/info/vim-common.list", "/.\n/usr\n/usr/share/applications/vim.desktop\n/usr/share/vim/vimrc\n");
    // Multi-arch lists carry the architecture; the last line has no line break.
    tree.write("dpkg/info/libexample1:amd64.list", "/usr/share/applications/example.desktop");
    // This list names a wanted file, yet its package is not installed, so the path must end up
    // without an owner.
    tree.write("dpkg/info/gedit.list", "/usr/share/applications/org.gnome.gedit.desktop\n");
    const fs::path real = tree.write("share/applications/linked.desktop", "[Desktop Entry]\n");
    tree.write("dpkg/info/linked.list", real.string() + "\n");
    // kStatus ends with a line break, so the leading one here makes the blank line that separates
    // two stanzas.
    tree.write("dpkg/status", std::string(kStatus) + "\nPackage: linked\nStatus: install ok installed\nVersion: 1\n");
    fs::create_directories(tree.root() / "elsewhere");
    // No list names this path; its owner can be found only by resolving the link to the file that
    // linked.list records.
    fs::create_symlink(real, tree.root() / "elsewhere/linked.desktop");

    const auto database = DpkgDatabase::read(admin, ".desktop");
    ASSERT_TRUE(database);
    const DpkgInstalledPackage* vim = database->owner("/usr/share/applications/vim.desktop");
    ASSERT_NE(vim, nullptr);
    EXPECT_EQ(vim->version, "2:9.0.1378-2");
    const DpkgInstalledPackage* example = database->owner("/usr/share/applications/example.desktop");
    ASSERT_NE(example, nullptr);
    EXPECT_EQ(example->name, "libexample1");
    const DpkgInstalledPackage* linked = database->owner(tree.root() / "elsewhere/linked.desktop");
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->name, "linked");

    EXPECT_EQ(database->owner("/usr/share/vim/vimrc"), nullptr);  // not a wanted suffix: never indexed
    EXPECT_EQ(database->owner("/usr/share/applications/org.gnome.gedit.desktop"), nullptr);  // config-files only
    EXPECT_EQ(database->owner("/usr/share/applications/absent.desktop"), nullptr);
}

// A list far longer than one read: every wanted line is found wherever the reads cut it, the last one without a
// line break included.
TEST(DpkgDatabase, LongListsAreReadWholeWhateverTheirCuts)
{
    TempHome tree;
    tree.write("dpkg/status", std::string(kStatus));
    std::string list;
    std::vector<std::string> wanted;
    // Line lengths shift with i % 97 and i % 89, so line breaks do not settle at regular offsets
    // in the text.
    for (int i = 0; list.size() < 300'000; ++i) {
        const std::string line =
            "/usr/share/linux/modules/" + std::string(std::size_t(i % 97), 'm') + std::to_string(i);
        if (i % 53 == 0) {
            wanted.push_back("/usr/share/applications/" + std::string(std::size_t(i % 89), 'a') + ".desktop");
            list += wanted.back() + "\n";
        }
        // Names ending in ".desktop.old" hold the wanted suffix without ending in it. For i = 0
        // the line is "/usr/share/linux/modules/0.desktop.old", the path checked at the end.
        list += line + (i % 11 == 0 ? ".desktop.old\n" : "\n");
    }
    wanted.push_back("/usr/share/applications/last.desktop");
    list += wanted.back();
    tree.write("dpkg/info/vim-common.list", list);

    const auto database = DpkgDatabase::read(tree.root() / "dpkg", ".desktop");
    ASSERT_TRUE(database);
    for (const std::string& path : wanted) {
        const DpkgInstalledPackage* owner = database->owner(path);
        ASSERT_NE(owner, nullptr) << path;
        EXPECT_EQ(owner->name, "vim-common");
    }
    EXPECT_EQ(database->owner("/usr/share/linux/modules/0.desktop.old"), nullptr);
}

// A list alone is not enough: without the status file there is no telling which packages are
// installed. A directory that does not exist gives the same empty result.
TEST(DpkgDatabase, NoStatusFileIsNoDatabase)
{
    TempHome tree;
    tree.write("dpkg/info/vim-common.list", "/usr/share/applications/vim.desktop\n");
    EXPECT_FALSE(DpkgDatabase::read(tree.root() / "dpkg", ".desktop"));
    EXPECT_FALSE(DpkgDatabase::read(tree.root() / "missing", ".desktop"));
}
