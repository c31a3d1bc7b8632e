#include "FakeProcTree.h"
#include "FifoGuard.h"
#include "HostileDocuments.h"
#include "Icons/IconTheme.h"
#include "Files/FileContents.h"
#include "Icons/WorkspaceIcons.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A theme "Pinned" inheriting "Base"; hicolor comes last whatever the themes say.
struct Themes {
    Themes()
    {
        tree.write("icons/Pinned/index.theme",
                   "[Icon Theme]\nInherits=Base\nDirectories=16x16/apps,64x64/apps,scalable/mimetypes\n\n"
                   "[16x16/apps]\nSize=16\nType=Fixed\n\n[64x64/apps]\nSize=64\nType=Fixed\n\n"
                   "[scalable/mimetypes]\nSize=128\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        tree.write("icons/Base/index.theme", "[Icon Theme]\nDirectories=256x256/apps\n\n[256x256/apps]\nSize=256\n");
        tree.write("icons/hicolor/index.theme", "[Icon Theme]\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\n");
        for (const char* file :
             {"Pinned/16x16/apps/small.png", "Pinned/64x64/apps/small.png", "Pinned/scalable/mimetypes/text-plain.svg",
              "Base/256x256/apps/small.png", "Base/256x256/apps/inherited.png", "hicolor/48x48/apps/vendor.png"})
            tree.write(std::string("icons/") + file, "picture");
        tree.write("pixmaps/loose.xpm", "picture");
    }
    std::filesystem::path icons(const char* relative) const { return tree.root() / "icons" / relative; }
    FakeProcTree tree;
};
}  // namespace

TEST(IconTheme, SizesInheritanceAndFallbacks)
{
    const Themes themes;
    const IconTheme theme({themes.tree.root() / "icons"}, QStringLiteral("Pinned"), {themes.tree.root() / "pixmaps"});
    struct Case {
        const char* name;
        int size;
        std::optional<std::filesystem::path> file;
    };
    const Case cases[] = {
        {"small", 16, themes.icons("Pinned/16x16/apps/small.png")},
        {"small", 256, themes.icons("Pinned/64x64/apps/small.png")},  // the pinned theme's closest beats Base's exact
        {"text-plain", 256, themes.icons("Pinned/scalable/mimetypes/text-plain.svg")},
        {"inherited", 256, themes.icons("Base/256x256/apps/inherited.png")},
        {"vendor", 256, themes.icons("hicolor/48x48/apps/vendor.png")},
        {"loose", 256, themes.tree.root() / "pixmaps/loose.xpm"},
        {"absent", 256, std::nullopt},
        {"../Base/256x256/apps/small", 256, std::nullopt},  // names stay inside the themes
        {"", 256, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(theme.lookup(QString::fromUtf8(c.name), c.size), c.file) << c.name;
    const auto absolute = themes.icons("hicolor/48x48/apps/vendor.png");
    EXPECT_EQ(theme.lookup(QString::fromStdString(absolute.string()), 256), absolute);
    EXPECT_EQ(WorkspaceIcons::forPath(themes.tree.root() / "nothing-here", theme), std::nullopt);
}

// Index files as themes write them: comments, blanks around "=" and around list items, an empty list item, a key
// given twice (its last value holds), a line that is no entry, groups in any order.
TEST(IconTheme, IndexFilesAreReadAsThemesWriteThem)
{
    FakeProcTree tree;
    tree.write("icons/Loose/index.theme",
               "# a theme written by hand\n[32x32/apps]\nSize=99\nSize = 32\nType=Fixed\n\n[Icon Theme]\n"
               "Name=Loose\nDirectories = 16x16/apps , 32x32/apps,,\nnot an entry\n[16x16/apps]\r\nSize=16\r\n"
               "Type=Fixed\r\n");
    tree.write("icons/Loose/16x16/apps/tiny.png", "picture");
    tree.write("icons/Loose/32x32/apps/tiny.png", "picture");
    const IconTheme theme({tree.root() / "icons"}, QStringLiteral("Loose"));
    EXPECT_EQ(theme.lookup(QStringLiteral("tiny"), 16), tree.root() / "icons/Loose/16x16/apps/tiny.png");
    EXPECT_EQ(theme.lookup(QStringLiteral("tiny"), 32), tree.root() / "icons/Loose/32x32/apps/tiny.png");
    EXPECT_EQ(theme.lookup(QStringLiteral("tiny"), 96), tree.root() / "icons/Loose/32x32/apps/tiny.png");
}

// An index another user or a volume placed: a sparse giant, a FIFO, a link to an endless device. None is waited on
// or filled into memory; the theme is left out and the themes after it still answer.
TEST(IconTheme, AnIndexThatIsNoSmallFileLeavesItsThemeOut)
{
    for (const char* kind : {"sparse", "fifo", "endless"}) {
        SCOPED_TRACE(kind);
        Themes themes;
        const std::filesystem::path index = themes.icons("Pinned/index.theme");
        std::filesystem::remove(index);
        if (std::string_view(kind) == "sparse") {
            const int fd = ::open(index.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::ftruncate(fd, off_t(1) << 30), 0);
            ::close(fd);
        } else if (std::string_view(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink("/dev/zero", index);
        }
        HostileDocuments::resetOwnPeak();
        const std::int64_t before = HostileDocuments::ownPeakKilobytes();
        const auto guarded = readBesideFifo(index, [&] {
            const IconTheme theme({themes.tree.root() / "icons"}, QStringLiteral("Pinned"));
            return std::pair(theme.lookup(QStringLiteral("small"), 16), theme.lookup(QStringLiteral("vendor"), 48));
        });
        EXPECT_FALSE(guarded.waitedOnTheFifo);
        EXPECT_LT(HostileDocuments::ownPeakKilobytes() - before, 64 * 1024);
        EXPECT_EQ(guarded.result.first, std::nullopt);  // Pinned's own icon: its theme was not read
        EXPECT_EQ(guarded.result.second, themes.icons("hicolor/48x48/apps/vendor.png"));
    }
}

TEST(WorkspaceIcons, LookingAtAProgramLeavesItsLastUseAlone)
{
    Themes themes;
    const IconTheme theme({themes.tree.root() / "icons"}, QStringLiteral("Pinned"), {themes.tree.root() / "pixmaps"});
    const std::filesystem::path program = themes.tree.root() / "Outil.AppImage";
    themes.tree.write("Outil.AppImage", "#!/bin/sh\necho outil\n");
    // Used 1008 days ago, written long before: a read would move the access date to today under relatime too.
    const std::int64_t now = ::time(nullptr);
    const struct timespec times[2] = {{now - 1008 * 86400, 0}, {now - 2000 * 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, program.c_str(), times, 0), 0);

    WorkspaceIcons::forPath(program, theme);

    struct stat after {};
    ASSERT_EQ(::stat(program.c_str(), &after), 0);
    EXPECT_EQ(after.st_atim.tv_sec, now - 1008 * 86400);
    const std::optional<std::string> head = headWithoutAccessTime(program, 9);
    ASSERT_TRUE(head);
    EXPECT_EQ(*head, "#!/bin/sh");
    ASSERT_EQ(::stat(program.c_str(), &after), 0);
    EXPECT_EQ(after.st_atim.tv_sec, now - 1008 * 86400);
    EXPECT_FALSE(headWithoutAccessTime(themes.tree.root() / "icons", 9)) << "a folder is not read";
}
