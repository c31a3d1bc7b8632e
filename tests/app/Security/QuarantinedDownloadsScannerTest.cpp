/*
 * Checks that a sweep over download folders lists the files whose extended attributes record where
 * they came from. Most tests put real files in a temporary home but keep their marks in a fake
 * attribute reader, so they run on disks without attribute support. The fixture writes a file,
 * dates it and records its mark, then the test passes the same fake to the scanner and compares
 * the result with hand-built rows. The last two tests leave the fake out, write marks to the disk
 * itself or through curl, and skip themselves where the file system or the tool is missing.
 */
#include "Security/QuarantinedDownloadsScanner.h"

#include "Commands/ProcessCommandRunner.h"
#include "FakeExtendedAttributeReader.h"
#include "Files/ExtendedAttributes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;
using QuarantinedDownloadsScanner::kAttributeName;
using QuarantinedDownloadsScanner::kReferrerAttributeName;

// Readable failures: files print as name, agent, date and size.
static void PrintTo(const QuarantinedFile& f, std::ostream* os)
{
    *os << "{" << f.path.toStdString() << ", " << f.agentName.toStdString() << ", "
        << (f.date ? std::to_string(f.date->toUnix()) : std::string("no date")) << ", " << f.sizeBytes << "}";
}

// GoogleTest finds these printers by argument-dependent lookup, so they stay at global scope
// beside the types they print. Inside the anonymous namespace below they would not be found.
static void PrintTo(const QuarantineSweep& s, std::ostream* os)
{
    *os << "total " << s.total << " [";
    for (const QuarantinedFile& file : s.files) PrintTo(file, os);
    *os << "]";
}

static void PrintTo(const QuarantineMark& m, std::ostream* os)
{
    *os << "{" << m.agent.toStdString() << ", " << (m.hasMark ? "mark" : "no mark") << "}";
}

namespace {

// A double holds this value plus a small whole offset exactly, so the cast to time_t when dating a
// file and the date built in listed() name the same second.
constexpr double kBase = 1'750'000'000;  // Unix seconds

// File contents, sizes and dates live on disk while marks live in the fake, so a test can mark a
// folder, a link or a path that does not exist yet.
class DownloadsHome : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test writes below an invalid
    // path.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    fs::path home() const { return fs::path(m_dir.path().toStdString()); }

    // A file of `bytes` bytes last modified at kBase + `offset` seconds, marked with `mark` unless it is absent.
    fs::path file(const fs::path& relative, std::size_t bytes, double offset,
                  std::optional<std::string> mark = std::nullopt)
    {
        const fs::path path = home() / relative;
        // Lets a test name a nested file without preparing its folders. It also means that a root
        // such as Desktop exists only once something is put in it.
        fs::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement. That has to come before the
        // dates are set, since a later flush would move the modification time to now.
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        // The first entry is the access time and the second the modification time. Zero
        // nanoseconds keep the date on a whole second, so it compares equal to the expected one.
        const timespec times[2] = {{static_cast<time_t>(kBase + offset), 0}, {static_cast<time_t>(kBase + offset), 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        // Only the fake learns the mark; the file on disk gets no attribute. A test of the real
        // attributes has to write them itself.
        if (mark) attributes.set(path, kAttributeName, *mark);
        return path;
    }

    // Builds the row a sweep should return for a file made by file() with the same offset. The
    // identifier is the full path, and `agent` is the mark after trimming, not as it was stored.
    QuarantinedFile listed(const fs::path& relative, const char16_t* agent, double offset, std::int64_t size) const
    {
        const QString path = QString::fromStdString((home() / relative).string());
        return QuarantinedFile{.id = path,
                               .name = QString::fromStdString(relative.filename().string()),
                               .path = path,
                               .agentName = QString::fromUtf16(agent),
                               .date = Date::fromUnix(kBase + offset),
                               .sizeBytes = size};
    }

    // Has to be handed to each scan that should see these marks. The tests that leave it out read
    // the system's attributes instead.
    FakeExtendedAttributeReader attributes;

private:
    QTemporaryDir m_dir;
};

}  // namespace

// Text that is not blank counts as a mark, whether or not it looks like an address. Blank text of
// whatever kind gives no mark and an empty agent.
TEST(QuarantinedDownloadsScanner, AttributeParsing)
{
    struct Case {
        const char* name;
        const char16_t* value;
        QuarantineMark mark;
    };
    const Case cases[] = {
        {"an_address", u"https://dl.example.org/tool.tar.gz", {u"https://dl.example.org/tool.tar.gz"_s, true}},
        {"whole_value_trimmed", u"\n  https://example.org/a\r\n", {u"https://example.org/a"_s, true}},
        {"not_an_address_still_a_mark", u"ftp.example.org", {u"ftp.example.org"_s, true}},
        {"blanks_only", u"  \n\t \r\n ", {QString(), false}},
        {"empty", u"", {QString(), false}},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure, since all cases share one assertion.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuarantinedDownloadsScanner::parseQuarantineAttr(QString::fromUtf16(c.value)), c.mark);
    }
}

// The origin wins when both attributes hold text, the referrer steps in when the origin is empty,
// and bytes that are not UTF-8 give no value at all.
TEST(QuarantinedDownloadsScanner, TheOriginElseTheReferrerAsNonEmptyUtf8)
{
    FakeExtendedAttributeReader attributes;
    attributes.set("/d/plain", kAttributeName, "https://example.org/a.zip");
    // The two escaped pairs are the UTF-8 form of é. Each escape ends where the next character is
    // not a hexadecimal digit, so the t and the dot stay plain text.
    attributes.set("/d/accented", kAttributeName, "https://exemple.fr/\xc3\xa9t\xc3\xa9.zip");
    attributes.set("/d/both", kAttributeName, "https://cdn.example.org/b.zip");
    attributes.set("/d/both", kReferrerAttributeName, "https://example.org/downloads");
    // An attribute that is present but empty must count like an absent one; otherwise the referrer
    // set next would never be read.
    attributes.set("/d/empty-origin", kAttributeName, "");
    attributes.set("/d/empty-origin", kReferrerAttributeName, "https://example.org/page");
    // A lone 0xE9 opens a three-byte UTF-8 sequence, and the t after it cannot continue one. The
    // value is dropped whole rather than returned with replacement characters.
    attributes.set("/d/latin1", kAttributeName, "https://exemple.fr/\xe9t\xe9.zip");
    attributes.set("/d/other-platform", "com.apple.quarantine", "https://example.org/f");

    using QuarantinedDownloadsScanner::quarantineValue;
    EXPECT_EQ(quarantineValue("/d/plain", attributes), u"https://example.org/a.zip"_s);
    EXPECT_EQ(quarantineValue("/d/accented", attributes), u"https://exemple.fr/été.zip"_s);
    EXPECT_EQ(quarantineValue("/d/both", attributes), u"https://cdn.example.org/b.zip"_s);
    EXPECT_EQ(quarantineValue("/d/empty-origin", attributes), u"https://example.org/page"_s);
    for (const char* path : {"/d/latin1", "/d/other-platform", "/d/missing"})
        EXPECT_EQ(quarantineValue(path, attributes), std::nullopt) << path;
}

// The entries that must be left out mostly carry later dates than the listed ones, so one that
// slipped through would show up at the head of the list and not only in the total.
TEST_F(DownloadsHome, ListsMarkedRegularFilesDirectlyInEachRootNewestFirst)
{
    file("Downloads/installer.deb", 2048, 50, " https://dl.example.org/installer.deb\n");
    file("Downloads/archive.zip", 10, 10);
    // This file has no origin at all, only a referrer, and is still listed with that address as
    // its agent.
    attributes.set(home() / "Downloads/archive.zip", kReferrerAttributeName, "https://example.org/page");
    file("Downloads/blank.txt", 5, 90, " \n\t\r\n");
    file("Downloads/unmarked.pdf", 5, 95);
    file("Downloads/.hidden.deb", 5, 99, "https://example.org/f");
    file("Downloads/sub/inner.zip", 5, 98, "https://example.org/f");
    // A marked folder is not a regular file, so it must not appear, and neither must anything
    // below it.
    fs::create_directories(home() / "Downloads/outil-2.0/bin");
    attributes.set(home() / "Downloads/outil-2.0", kAttributeName, "https://example.org/f");
    // The link carries its own mark and points to a file that is listed. Following it would list
    // installer.deb twice under two names.
    fs::create_symlink(home() / "Downloads/installer.deb", home() / "Downloads/link.deb");
    attributes.set(home() / "Downloads/link.deb", kAttributeName, "https://example.org/f");
    file("Desktop/notes.pdf", 300, 50, "https://mail.example.org/notes.pdf");  // same date as installer.deb
    file("Desktop/newest.AppImage", 7, 70, "https://example.net/newest.AppImage");
    // Passed as a root itself, to show that a root which is a file is passed over like a missing
    // one.
    file("plain-file-root", 1, 97, "https://example.org/f");

    const QuarantineSweep sweep = QuarantinedDownloadsScanner::scan(
        {home() / "Missing", home() / "Downloads", home() / "plain-file-root", home() / "Desktop"}, 24, attributes);

    // Offsets run 70, 50, 50, 10. The two files at 50 keep the order of their roots, Downloads
    // before Desktop, which is why installer.deb precedes notes.pdf.
    const QuarantineSweep expected{
        .files = {listed("Desktop/newest.AppImage", u"https://example.net/newest.AppImage", 70, 7),
                  listed("Downloads/installer.deb", u"https://dl.example.org/installer.deb", 50, 2048),
                  listed("Desktop/notes.pdf", u"https://mail.example.org/notes.pdf", 50, 300),
                  listed("Downloads/archive.zip", u"https://example.org/page", 10, 10)},
        .total = 4,
    };
    EXPECT_EQ(sweep, expected);

    // Desktop given first: the tie now goes the other way.
    const QuarantineSweep swapped =
        QuarantinedDownloadsScanner::scan({home() / "Desktop", home() / "Downloads"}, 24, attributes);
    ASSERT_EQ(swapped.files.size(), 4u);
    EXPECT_EQ(swapped.files[1].name, u"notes.pdf"_s);
    EXPECT_EQ(swapped.files[2].name, u"installer.deb"_s);
}

// The total is taken before the cut, so a caller can tell how many files the list leaves out.
TEST_F(DownloadsHome, CutsTheListAtTheLimitButCountsEveryMarkedFile)
{
    // Each file is one second newer than the one before, so file-29 is the newest and no dates
    // tie. Desktop is never created and adds nothing.
    for (int i = 0; i < 30; ++i) file("Downloads/file-" + std::to_string(i) + ".zip", 1, i, "https://example.org/f");
    const std::vector<fs::path> roots{home() / "Downloads", home() / "Desktop"};

    const QuarantineSweep sweep = QuarantinedDownloadsScanner::scan(roots, 24, attributes);
    EXPECT_EQ(sweep.total, 30);
    ASSERT_EQ(sweep.files.size(), 24u);
    EXPECT_EQ(sweep.files.front().name, u"file-29.zip"_s);
    // The 24 newest of 30 run from file-29 down to file-6.
    EXPECT_EQ(sweep.files.back().name, u"file-6.zip"_s);

    // A limit of zero or below empties the list without touching the count.
    for (const int limit : {0, -1}) {
        const QuarantineSweep none = QuarantinedDownloadsScanner::scan(roots, limit, attributes);
        EXPECT_TRUE(none.files.empty()) << limit;
        EXPECT_EQ(none.total, 30) << limit;
    }
    EXPECT_EQ(QuarantinedDownloadsScanner::scan({}, 24, attributes), QuarantineSweep{});
}

// A link is followed when it is the root itself, unlike a link found inside a root.
TEST_F(DownloadsHome, RootThatLinksToAFolderIsListedUnderItsOwnPath)
{
    file("Elsewhere/report.pdf", 4, 1);
    // The mark is recorded under Downloads, not Elsewhere, so it is found only if the scanner asks
    // for the path through the link and not the resolved one.
    attributes.set(home() / "Downloads/report.pdf", kAttributeName, "https://example.org/f");
    fs::create_symlink(home() / "Elsewhere", home() / "Downloads");

    const QuarantineSweep sweep = QuarantinedDownloadsScanner::scan({home() / "Downloads"}, 24, attributes);
    EXPECT_EQ(sweep,
              (QuarantineSweep{.files = {listed("Downloads/report.pdf", u"https://example.org/f", 1, 4)}, .total = 1}));
}

// A sweep counts as readable as soon as one existing folder can keep attributes. It turns
// unreadable only when folders exist and none of them can.
TEST_F(DownloadsHome, AFolderOnAFileSystemWithoutUserAttributesIsUnreadNotEmpty)
{
    file("Downloads/a.zip", 1, 0, "https://example.org/a.zip");
    file("Desktop/b.zip", 1, 1, "https://example.org/b.zip");
    attributes.refuseUserAttributes(home() / "Downloads");
    const std::vector<fs::path> both{home() / "Downloads", home() / "Desktop"};

    const QuarantineSweep sweep = QuarantinedDownloadsScanner::scan(both, 24, attributes);
    EXPECT_TRUE(sweep.readable);  // the desktop still tells
    // Only b.zip is counted: the mark set on a.zip lies in the folder that now refuses attributes.
    EXPECT_EQ(sweep.total, 1);
    EXPECT_TRUE(QuarantinedDownloadsScanner::marksReadable(both, attributes));

    attributes.refuseUserAttributes(home() / "Desktop");
    const QuarantineSweep unread = QuarantinedDownloadsScanner::scan(both, 24, attributes);
    EXPECT_FALSE(unread.readable);
    EXPECT_EQ(unread.total, 0);
    EXPECT_FALSE(QuarantinedDownloadsScanner::marksReadable(both, attributes));
    // No folder at all is nothing to read, not an unreadable one.
    EXPECT_TRUE(QuarantinedDownloadsScanner::marksReadable({home() / "Missing"}, attributes));
}

TEST_F(DownloadsHome, OnThisSystemTheOriginAttributeIsTheMark)
{
    // No mark is passed, so the fake stays out of this test and the attribute below is the only
    // one.
    const fs::path download = file("Downloads/real.zip", 3, 0);
    const std::string origin = "https://example.org/real.zip";
    // The length leaves out the terminating null, so the stored value is the bare address. Flags
    // of zero create the attribute or replace it.
    if (::setxattr(download.c_str(), kAttributeName, origin.data(), origin.size(), 0) != 0) {
        // Just the unsupported errors lead to a skip; another cause, such as a refused permission,
        // fails the test and prints its reason.
        ASSERT_TRUE(errno == ENOTSUP || errno == EOPNOTSUPP) << std::strerror(errno);
        // This file system keeps no user attributes: the sweep says it could not read, not that nothing is marked.
        EXPECT_FALSE(QuarantinedDownloadsScanner::scan({home() / "Downloads"}, 24).readable);
        GTEST_SKIP() << "this file system keeps no user attributes";
    }
    // The other platform's bare name is refused here.
    const std::string mark = "0083;1;Safari";
    EXPECT_NE(::setxattr(download.c_str(), "com.apple.quarantine", mark.data(), mark.size(), 0), 0);

    EXPECT_EQ(QuarantinedDownloadsScanner::quarantineValue(download), QString::fromStdString(origin));
    const QuarantineSweep sweep = QuarantinedDownloadsScanner::scan({home() / "Downloads"}, 24);
    EXPECT_TRUE(sweep.readable);
    // Stops here if nothing was found, since the next line reads the first element.
    ASSERT_EQ(sweep.total, 1);
    EXPECT_EQ(sweep.files[0].agentName, QString::fromStdString(origin));
}

// Ties the scanner to what a real download tool writes, where the other tests choose the attribute
// values themselves.
TEST_F(DownloadsHome, WhatCurlMarksIsReadAsItsOrigin)
{
    const fs::path source = file("source.txt", 4, 0);
    const fs::path target = home() / "Downloads/copy.txt";
    // curl does not create missing folders for its output unless asked, so the target's folder has
    // to exist first.
    fs::create_directories(target.parent_path());
    ProcessCommandRunner runner;
    const std::string url = "file://" + source.string();
    const CommandResult result = runner.run({"curl", "--silent", "--xattr", "--output", target.string(), url});
    // A status of -1 is taken as curl not having started. Another nonzero status means it ran and
    // failed, which the next line reports as a failure.
    if (result.exitStatus == -1) GTEST_SKIP() << "curl is not installed";
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    if (!systemExtendedAttributeReader().keepsUserAttributes(target.parent_path()))
        GTEST_SKIP() << "this file system keeps no user attributes";
    const QuarantineSweep sweep = QuarantinedDownloadsScanner::scan({target.parent_path()}, 24);
    ASSERT_EQ(sweep.total, 1);
    EXPECT_EQ(sweep.files[0].agentName, QString::fromStdString(url));
}
