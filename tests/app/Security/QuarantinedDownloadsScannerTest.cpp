#include "Security/QuarantinedDownloadsScanner.h"

#include "FakeExtendedAttributeReader.h"
#include "Files/ExtendedAttributes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;
using QuarantinedDownloadsScanner::kAttributeName;

// Readable failures: files print as name, agent, date and size.
static void PrintTo(const QuarantinedFile& f, std::ostream* os)
{
    *os << "{" << f.path.toStdString() << ", " << f.agentName.toStdString() << ", "
        << (f.date ? std::to_string(f.date->toUnix()) : std::string("no date")) << ", " << f.sizeBytes << "}";
}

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

constexpr double kBase = 1'750'000'000;  // Unix seconds

class DownloadsHome : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    fs::path home() const { return fs::path(m_dir.path().toStdString()); }

    // A file of `bytes` bytes last modified at kBase + `offset` seconds, marked with `mark` unless it is absent.
    fs::path file(const fs::path& relative, std::size_t bytes, double offset,
                  std::optional<std::string> mark = std::nullopt)
    {
        const fs::path path = home() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        const timespec times[2] = {{static_cast<time_t>(kBase + offset), 0}, {static_cast<time_t>(kBase + offset), 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        if (mark) attributes.set(path, kAttributeName, *mark);
        return path;
    }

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

    FakeExtendedAttributeReader attributes;

private:
    QTemporaryDir m_dir;
};

}  // namespace

TEST(QuarantinedDownloadsScanner, AttributeParsing)
{
    struct Case {
        const char* name;
        const char16_t* value;
        QuarantineMark mark;
    };
    const Case cases[] = {
        {"browser_as_third_of_four",
         u"0083;65a1b2c3; Safari;F2A8C1D0-1B2C-4D5E-8F90-A1B2C3D4E5F6",
         {u"Safari"_s, true}},
        {"two_fields", u"0081;65a1b2c3", {QString(), true}},
        {"three_empty_fields", u"0083;;;", {QString(), true}},
        {"tabs_and_spaces_around_the_agent", u"0083;65a1b2c3;\t Chrome \t;x", {u"Chrome"_s, true}},
        {"line_ends_inside_the_agent_stay", u"0083;1;Fire\nfox\n;x", {u"Fire\nfox\n"_s, true}},
        {"whole_value_trimmed_first", u"\n  0083;1;Mail\r\n", {u"Mail"_s, true}},
        {"blanks_only", u"  \n\t \r\n ", {QString(), false}},
        {"empty", u"", {QString(), false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuarantinedDownloadsScanner::parseQuarantineAttr(QString::fromUtf16(c.value)), c.mark);
    }
}

TEST(QuarantinedDownloadsScanner, AttributeValueMustBeNonEmptyUtf8)
{
    FakeExtendedAttributeReader attributes;
    attributes.set("/d/plain", kAttributeName, "0083;1;Safari");
    attributes.set("/d/accented", kAttributeName, "0083;1;Navigateur \xc3\xa9toile");
    attributes.set("/d/empty", kAttributeName, "");
    attributes.set("/d/latin1", kAttributeName, "0083;1;Navigateur \xe9toile");
    attributes.set("/d/other-name", "user.xdg.origin.url", "https://example.org/");

    using QuarantinedDownloadsScanner::quarantineValue;
    EXPECT_EQ(quarantineValue("/d/plain", attributes), u"0083;1;Safari"_s);
    EXPECT_EQ(quarantineValue("/d/accented", attributes), u"0083;1;Navigateur étoile"_s);
    for (const char* path : {"/d/empty", "/d/latin1", "/d/other-name", "/d/missing"})
        EXPECT_EQ(quarantineValue(path, attributes), std::nullopt) << path;
}

TEST_F(DownloadsHome, ListsMarkedRegularFilesDirectlyInEachRootNewestFirst)
{
    file("Downloads/installer.dmg", 2048, 50, "0083;65a1b2c3; Safari;F2A8C1D0");
    file("Downloads/archive.zip", 10, 10, "0081;65a1b2c3");
    file("Downloads/blank.txt", 5, 90, " \n\t\r\n");
    file("Downloads/unmarked.pdf", 5, 95);
    file("Downloads/.hidden.dmg", 5, 99, "0083;1;Safari");
    file("Downloads/sub/inner.zip", 5, 98, "0083;1;Safari");
    fs::create_directories(home() / "Downloads/Tool.app/Contents");
    attributes.set(home() / "Downloads/Tool.app", kAttributeName, "0083;1;Safari");
    fs::create_symlink(home() / "Downloads/installer.dmg", home() / "Downloads/link.dmg");
    attributes.set(home() / "Downloads/link.dmg", kAttributeName, "0083;1;Safari");
    file("Desktop/notes.pdf", 300, 50, "0083;65a1b2c3;Mail;");  // same date as installer.dmg
    file("Desktop/newest.pkg", 7, 70, "0083;1;Firefox");
    file("plain-file-root", 1, 97, "0083;1;Safari");

    const QuarantineSweep sweep = QuarantinedDownloadsScanner::scan(
        {home() / "Missing", home() / "Downloads", home() / "plain-file-root", home() / "Desktop"}, 24, attributes);

    const QuarantineSweep expected{
        .files = {listed("Desktop/newest.pkg", u"Firefox", 70, 7),
                  listed("Downloads/installer.dmg", u"Safari", 50, 2048), listed("Desktop/notes.pdf", u"Mail", 50, 300),
                  listed("Downloads/archive.zip", u"—", 10, 10)},
        .total = 4,
    };
    EXPECT_EQ(sweep, expected);

    // Desktop given first: the tie now goes the other way.
    const QuarantineSweep swapped =
        QuarantinedDownloadsScanner::scan({home() / "Desktop", home() / "Downloads"}, 24, attributes);
    ASSERT_EQ(swapped.files.size(), 4u);
    EXPECT_EQ(swapped.files[1].name, u"notes.pdf"_s);
    EXPECT_EQ(swapped.files[2].name, u"installer.dmg"_s);
}

TEST_F(DownloadsHome, CutsTheListAtTheLimitButCountsEveryMarkedFile)
{
    for (int i = 0; i < 30; ++i) file("Downloads/file-" + std::to_string(i) + ".zip", 1, i, "0083;1;Safari");
    const std::vector<fs::path> roots{home() / "Downloads", home() / "Desktop"};

    const QuarantineSweep sweep = QuarantinedDownloadsScanner::scan(roots, 24, attributes);
    EXPECT_EQ(sweep.total, 30);
    ASSERT_EQ(sweep.files.size(), 24u);
    EXPECT_EQ(sweep.files.front().name, u"file-29.zip"_s);
    EXPECT_EQ(sweep.files.back().name, u"file-6.zip"_s);

    for (const int limit : {0, -1}) {
        const QuarantineSweep none = QuarantinedDownloadsScanner::scan(roots, limit, attributes);
        EXPECT_TRUE(none.files.empty()) << limit;
        EXPECT_EQ(none.total, 30) << limit;
    }
    EXPECT_EQ(QuarantinedDownloadsScanner::scan({}, 24, attributes), QuarantineSweep{});
}

TEST_F(DownloadsHome, RootThatLinksToAFolderIsListedUnderItsOwnPath)
{
    file("Elsewhere/report.pdf", 4, 1);
    attributes.set(home() / "Downloads/report.pdf", kAttributeName, "0083;1;Safari");
    fs::create_symlink(home() / "Elsewhere", home() / "Downloads");

    const QuarantineSweep sweep = QuarantinedDownloadsScanner::scan({home() / "Downloads"}, 24, attributes);
    EXPECT_EQ(sweep, (QuarantineSweep{.files = {listed("Downloads/report.pdf", u"Safari", 1, 4)}, .total = 1}));
}

TEST_F(DownloadsHome, OnThisSystemAUserAttributeIsNoMark)
{
    const fs::path download = file("Downloads/real.zip", 3, 0);
    const std::string origin = "https://example.org/real.zip";
    if (::setxattr(download.c_str(), "user.xdg.origin.url", origin.data(), origin.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no user attributes";
    const std::string mark = "0083;1;Safari";
    EXPECT_NE(::setxattr(download.c_str(), kAttributeName, mark.data(), mark.size(), 0), 0);  // refused here

    EXPECT_EQ(QuarantinedDownloadsScanner::quarantineValue(download), std::nullopt);
    EXPECT_EQ(QuarantinedDownloadsScanner::scan({home() / "Downloads"}, 24), QuarantineSweep{});
}
