/*
 * Checks how long files in a temporary folder are kept according to tmpfiles.d configuration, in
 * three layers: an age field becomes seconds, the first line naming a folder decides within one
 * text, and precedence decides between files. The text layer tells a missing line from a line
 * without an age, whereas the lookup across folders answers both with nothing. The last test
 * changes one temporary tree step by step, so its expectations depend on the order of the writes.
 */
#include "System/TmpfilesAges.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {
constexpr std::chrono::seconds kDay = 24h;
const fs::path kFixtures = fs::path(ORVANEL_FIXTURES_DIR) / "tmpfiles";
}  // namespace

TEST(TmpfilesAges, AgeFieldsInSystemdUnits)
{
    struct Case {
        const char* field;
        std::optional<std::chrono::seconds> age;
    };
    // Parts add up, so 2h30min is 7200 + 1800 = 9000 seconds, and a bare number is in seconds.
    // Case matters in units: 1M is 30.4375 days, not a minute. A unit without a number, a negative
    // value or an unknown unit gives no age.
    const Case cases[] = {
        {"10d", 10 * kDay},  {"30d", 30 * kDay},    {"1w", 7 * kDay},
        {"2h30min", 9'000s}, {"1h30m", 5'400s},     {"90", 90s},
        {"1.5d", 129'600s},  {"~10d", 10 * kDay},  // one level down only: the age is still the age
        {"bmA:1h", 3'600s},                        // which timestamps count, then the age
        {"2days", 2 * kDay}, {"1M", 2'629'800s},   // a month, where "m" is a minute
        {"-", std::nullopt}, {"", std::nullopt},    {"10x", std::nullopt},
        {"d", std::nullopt}, {"-5d", std::nullopt}, {"infd", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TmpfilesAges::parseAge(c.field), c.age) << c.field;
}

TEST(TmpfilesAges, TheFirstLineNamingTheFolderDecides)
{
    using Found = std::optional<std::optional<std::chrono::seconds>>;
    struct Case {
        const char* name;
        const char* text;
        // The outer optional says whether a line names the folder, the inner one whether that line
        // has an age. Found wrapped around an empty optional therefore means a line without an
        // age, while a plain nullopt means no line.
        Found found;
    };
    // The first applicable line ends the search even when it gives no age: after the L line, the
    // 8d below is not used. A line whose type carries an exclamation mark is passed over instead,
    // so 4d wins over 1d.
    const Case cases[] = {
        {"age", "q /tmp 1777 root root 10d\n", Found(10 * kDay)},
        {"no_age", "D /tmp 1777 root root -\n", Found(std::optional<std::chrono::seconds>())},
        {"no_age_field", "d /tmp 1777 root root\n", Found(std::optional<std::chrono::seconds>())},
        {"other_folder_only", "q /var/tmp 1777 root root 30d\n", std::nullopt},
        {"commented", "#q /tmp 1777 root root 30d\n", std::nullopt},
        {"final_slash", "d /tmp/ 1777 root root 5d\n", Found(5 * kDay)},
        {"first_wins", "d /tmp - - - 2d\nd /tmp - - - 9d\n", Found(2 * kDay)},
        {"boot_only_skipped", "D! /tmp - - - 1d\nq /tmp - - - 4d\n", Found(4 * kDay)},
        {"type_without_age_decides", "L /tmp - - - 3d /elsewhere\nd /tmp - - - 8d\n",
         Found(std::optional<std::chrono::seconds>())},
        {"tabs_and_crlf", "q\t/tmp\t1777 root root\t6d\r\n", Found(6 * kDay)},
        {"deeper_path_is_not_the_folder", "x /tmp/systemd-private-*\nd /tmp/cache - - - 1d\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TmpfilesAges::ageInText(c.text, "/tmp"), c.found) << c.name;
}

TEST(TmpfilesAges, ConfigurationFoldersByPrecedenceThenFileNames)
{
    // Debian 12 clears /tmp at boot and sets no age; /var/tmp has no line at all.
    const TmpfilesAges::Folders debian{{kFixtures / "debian-12"}};
    EXPECT_EQ(TmpfilesAges::cleanupAge("/tmp", debian), std::nullopt);
    EXPECT_EQ(TmpfilesAges::cleanupAge("/var/tmp", debian), std::nullopt);
    const TmpfilesAges::Folders upstream{{kFixtures / "upstream"}};
    EXPECT_EQ(TmpfilesAges::cleanupAge("/tmp", upstream), 10 * kDay);
    EXPECT_EQ(TmpfilesAges::cleanupAge("/var/tmp", upstream), 30 * kDay);

    TempHome home;
    const fs::path etc = home.root() / "etc/tmpfiles.d";
    const fs::path vendor = home.root() / "usr/lib/tmpfiles.d";
    home.write("usr/lib/tmpfiles.d/tmp.conf", "q /tmp 1777 root root 10d\nq /var/tmp 1777 root root 30d\n");
    // Folders are listed from highest precedence to lowest. The etc folder does not exist yet at
    // this point, and the lookup must pass over it and still find the vendor's 30 days.
    const TmpfilesAges::Folders both{{etc, vendor}};
    EXPECT_EQ(TmpfilesAges::cleanupAge("/var/tmp", both), 30 * kDay);

    // A file of the same name in the administrator's folder hides the vendor's whole file.
    home.write("etc/tmpfiles.d/tmp.conf", "q /tmp 1777 root root 3d\n");
    EXPECT_EQ(TmpfilesAges::cleanupAge("/tmp", both), 3 * kDay);
    // The 30-day line stands only in the hidden vendor file: files of the same name are replaced,
    // not merged line by line.
    EXPECT_EQ(TmpfilesAges::cleanupAge("/var/tmp", both), std::nullopt);

    // Across names, the earliest name decides, whichever folder holds it; files not ending in .conf are not read.
    home.write("usr/lib/tmpfiles.d/00-early.conf", "d /tmp 1777 root root 1d\n");
    home.write("etc/tmpfiles.d/000-notes.txt", "d /tmp 1777 root root 9d\n");
    // 00-early.conf sorts before tmp.conf, so the vendor's 1 day wins over the administrator's 3.
    EXPECT_EQ(TmpfilesAges::cleanupAge("/tmp", both), 1 * kDay);

    // Masking with /dev/null empties the file.
    fs::remove(etc / "tmp.conf");
    // With the administrator's file gone, the vendor's tmp.conf counts again. The check uses
    // /var/tmp because 00-early.conf still decides for /tmp. The removal also frees the name for
    // the link made next.
    EXPECT_EQ(TmpfilesAges::cleanupAge("/var/tmp", both), 30 * kDay);
    fs::create_symlink("/dev/null", etc / "tmp.conf");
    EXPECT_EQ(TmpfilesAges::cleanupAge("/var/tmp", both), std::nullopt);

    const TmpfilesAges::Folders missing{{home.root() / "nowhere"}};
    EXPECT_EQ(TmpfilesAges::cleanupAge("/tmp", missing), std::nullopt);
}
