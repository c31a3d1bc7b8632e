// Name rules on tables of file names; reading on throw-away folders whose files carry set modification times;
// window and day arithmetic in a fixed zone, across the spring change to summer time.

#include "Stability/CrashReportReader.h"

#include "LocalTime.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using Kind = CrashReportReader::Kind;
using Event = CrashReportReader::Event;
using Summary = CrashReportReader::Summary;
using Culprit = CrashReportReader::Culprit;
using Layout = CrashReportReader::ReportFolder::Layout;

struct NameCase {
    const char* name;
    const char16_t* filename;
    std::optional<Kind> kind;
    const char16_t* app;  // appName(), whatever the kind
};
const NameCase kNameCases[] = {
    {"dated_crash", u"Safari-2025-01-02-101112.ips", Kind::crash, u"Safari"},
    {"exception_prefix", u"ExcUserFault_Finder-2025-01-02-101112.ips", Kind::crash, u"Finder"},
    {"jetsam_not_counted", u"JetsamEvent-2025-01-02-101112.ips", std::nullopt, u"JetsamEvent"},
    {"kernel_panic", u"Kernel-2025-01-02-101112.panic", Kind::panic, u"Kernel"},
    {"panic_beats_hang", u"hang_panic_report.txt", Kind::panic, u"hang_panic_report"},
    {"kernel_prefix_any_extension", u"kernel_2025-01-02.log", Kind::panic, u"kernel"},
    {"hang_with_host", u"Safari_2025-01-02-101112_MacBook.hang", Kind::hang, u"Safari"},
    {"spin_extension", u"Mail-2025-01-02-101112.spin", Kind::hang, u"Mail"},
    {"hang_in_app_name_of_ips", u"Hangouts-2025-01-02-101112.ips", Kind::hang, u"Hangouts"},
    {"spin_in_app_name_of_ips", u"Spinner-2025-01-02-101112.ips", Kind::hang, u"Spinner"},
    {"undated_crash", u"Safari.crash", Kind::crash, u"Safari"},
    {"space_in_name", u"Photo Booth-2025-01-02-101112.ips", Kind::crash, u"Photo Booth"},
    {"excluded_resource", u"Mail.cpu_resource-2025-01-02-101112.ips", std::nullopt, u"Mail.cpu_resource"},
    {"excluded_diag", u"Safari-2025-01-02-101112.diskwrites_resource.ips", std::nullopt, u"Safari"},
    {"upper_case_extension", u"Notes-2025-01-02-101112.IPS", Kind::crash, u"Notes"},
    {"other_extension", u"Safari-2025-01-02-101112.diag", std::nullopt, u"Safari"},
    {"no_extension", u"Safari", std::nullopt, u"Safari"},
    {"only_a_date", u"-2025-01-02-101112.ips", Kind::crash, u"2025-01-02-101112"},
    {"four_digits_inside_name", u"App_1234x-2025.ips", Kind::crash, u"App"},
};
class ReportName : public testing::TestWithParam<NameCase> {};
TEST_P(ReportName, KindAndApplication)
{
    const QString filename = QString::fromUtf16(GetParam().filename);
    EXPECT_EQ(CrashReportReader::classify(filename), GetParam().kind);
    EXPECT_EQ(CrashReportReader::appName(filename), QString::fromUtf16(GetParam().app));
}
INSTANTIATE_TEST_SUITE_P(DiagnosticReports, ReportName, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kBoot = "0123456789abcdef0123456789abcdef";

struct CoredumpCase {
    const char* name;
    std::string filename;
    std::optional<Event> event;
};
class CoredumpName : public testing::TestWithParam<CoredumpCase> {};
TEST_P(CoredumpName, ACrashOfTheProcessAtTheTimeInItsName)
{
    EXPECT_EQ(CrashReportReader::coredumpEvent(QString::fromStdString(GetParam().filename)), GetParam().event);
}
INSTANTIATE_TEST_SUITE_P(
    Systemd, CoredumpName,
    testing::Values(
        CoredumpCase{"compressed", std::string("core.gnome-shell.1000.") + kBoot + ".2345.1735812672000000.zst",
                     Event{u"gnome-shell"_s, Date::fromUnix(1735812672), Kind::crash}},
        CoredumpCase{"uncompressed_escaped_dot", std::string("core.my\\x2eapp.1000.") + kBoot + ".77.1735812672500000",
                     Event{u"my.app"_s, Date::fromUnix(1735812672.5), Kind::crash}},
        CoredumpCase{"product_agent", std::string("core.orvanel-agent.1000.") + kBoot + ".9.1735812672000000.zst",
                     std::nullopt},
        CoredumpCase{"short_boot_id", "core.bash.1000.0123.9.1735812672000000.zst", std::nullopt},
        CoredumpCase{"uid_not_a_number", std::string("core.bash.me.") + kBoot + ".9.1735812672000000.zst",
                     std::nullopt},
        CoredumpCase{"no_time", std::string("core.bash.1000.") + kBoot + ".9", std::nullopt},
        CoredumpCase{"not_a_core", std::string("dump.bash.1000.") + kBoot + ".9.1735812672000000.zst", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrashReportReader, ApportReportsNameTheExecutable)
{
    EXPECT_EQ(CrashReportReader::apportAppName(u"_usr_bin_gnome-shell.1000.crash"), u"gnome-shell");
    EXPECT_EQ(CrashReportReader::apportAppName(u"_usr_lib_firefox-esr_firefox-esr.1000.crash"), u"firefox-esr");
    EXPECT_EQ(CrashReportReader::apportAppName(u"_usr_sbin_cupsd.0.crash"), u"cupsd");
}

// A throw-away tree of report folders; every file gets the modification time it is given.
class ReportTree {
public:
    std::filesystem::path root() const { return std::filesystem::path(m_dir.path().toStdString()); }
    std::filesystem::path folder(const std::string& name) const
    {
        std::filesystem::create_directories(root() / name);
        return root() / name;
    }
    void file(const std::string& relative, Date modified) const
    {
        const std::filesystem::path path = root() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "report\n";
        const double unix = modified.toUnix();
        const timespec times[2] = {{static_cast<time_t>(std::floor(unix)), 0},
                                   {static_cast<time_t>(std::floor(unix)), 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

private:
    QTemporaryDir m_dir;
};

class CrashReportReading : public testing::Test {
protected:
    ScopedTimeZone zone{"Europe/Paris"};
};

TEST_F(CrashReportReading, EveryFolderContributesByItsOwnNamesAndDates)
{
    ReportTree tree;
    const Date now = localDate(2025, 1, 31, 12);
    const Date jan10 = localDate(2025, 1, 10, 9);
    const Date jan20 = localDate(2025, 1, 20, 9);
    tree.file("user/Safari-2025-01-10-090000.ips", jan10);
    tree.file("user/Safari-2025-01-20-090000.ips", jan20);
    tree.file("user/ExcUserFault_Finder-2025-01-20-090000.ips", jan20);
    tree.file("user/Orvanel-2025-01-20-090000.ips", jan20);        // the product's own
    tree.file("user/orvanel-agent-2025-01-20-090000.ips", jan20);  // and its agent's
    tree.file("user/.Safari-2025-01-20-090000.ips", jan20);        // hidden
    tree.file("user/JetsamEvent-2025-01-20-090000.ips", jan20);
    tree.file("user/Retired/Safari-2025-01-25-090000.ips", jan20);  // sub-folders are not entered
    tree.file("user/Mail_2025-01-21-090000_host.hang", localDate(2025, 1, 21, 9));
    tree.file("user/Safari-2024-12-01-090000.ips", localDate(2024, 12, 1, 9));  // before the window
    tree.file("system/Safari-2025-01-20-090000.ips", jan20);                    // the same report, twice
    // Dated by its name, whatever its file says.
    tree.file(std::string("coredump/core.gedit.1000.") + kBoot + ".42." +
                  std::to_string(static_cast<long long>(localDate(2025, 1, 25, 8).toUnix())) + "000000.zst",
              localDate(2024, 6, 1, 0));
    tree.file("crash/_usr_bin_gedit.1000.crash", localDate(2025, 1, 26, 8));
    tree.file("crash/_usr_bin_gedit.1000.upload", localDate(2025, 1, 26, 8));
    tree.file("pstore/dmesg-efi-173581267200001", localDate(2024, 12, 17, 12));  // 45 days before now
    std::filesystem::create_directories(tree.root() / "pstore/173581267200002");
    tree.file("pstore/173581267200002/dmesg.txt", localDate(2024, 11, 1, 12));
    ::utimensat(AT_FDCWD, (tree.root() / "pstore/173581267200002").c_str(),
                std::array<timespec, 2>{timespec{978'307'200, 0}, timespec{978'307'200, 0}}.data(), 0);

    const CrashReportReader reader{.directories = {tree.root() / "user",
                                                   tree.root() / "system",
                                                   {tree.root() / "coredump", Layout::coredump},
                                                   {tree.root() / "crash", Layout::apportCrash},
                                                   {tree.root() / "pstore", Layout::pstore}},
                                   .windowDays = 30};
    const std::optional<Summary> summary = reader.read(now);
    ASSERT_TRUE(summary);
    const Date gedit = localDate(2025, 1, 25, 8);
    const Date apport = localDate(2025, 1, 26, 8);
    EXPECT_EQ(summary->windowDays, 30);
    EXPECT_EQ(summary->crashCount, 6);
    EXPECT_EQ(summary->hangCount, 1);
    EXPECT_EQ(summary->culprits,
              (std::vector<Culprit>{{u"Safari"_s, 3, jan20}, {u"gedit"_s, 2, apport}, {u"Finder"_s, 1, jan20}}));
    EXPECT_EQ(summary->crashDates, (std::vector<Date>{jan10, jan20, jan20, jan20, gedit, apport}));
    EXPECT_EQ(summary->hangDates, (std::vector<Date>{localDate(2025, 1, 21, 9)}));
    EXPECT_EQ(summary->daysSinceLastPanic, 45);
}

TEST_F(CrashReportReading, EmptyFoldersGiveZerosUnlistableOnesGiveNothing)
{
    ReportTree tree;
    const Date now = localDate(2025, 1, 31, 12);
    const CrashReportReader empty{.directories = {tree.folder("a"), tree.folder("b")}, .windowDays = 30};
    Summary zeros;
    zeros.windowDays = 30;
    EXPECT_EQ(empty.read(now), zeros);

    tree.file("not-a-folder", now);
    const CrashReportReader unlistable{.directories = {tree.root() / "missing", tree.root() / "not-a-folder"},
                                       .windowDays = 30};
    EXPECT_EQ(unlistable.read(now), std::nullopt);

    tree.file("b/Safari.crash", localDate(2025, 1, 30, 12));
    const CrashReportReader oneOfTwo{.directories = {tree.root() / "missing", tree.root() / "b"}, .windowDays = 30};
    const std::optional<Summary> partial = oneOfTwo.read(now);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->crashCount, 1);

    EXPECT_EQ(CrashReportReader{.directories = {}}.read(now), std::nullopt);
}

struct WindowCase {
    const char* name;
    Date date;
    bool counted;
};
TEST_F(CrashReportReading, WindowIncludesBothEndsByTheCalendar)
{
    // Thirty calendar days before 15 April noon is 16 March noon: 719 hours, across the change to summer time.
    const Date now = localDate(2025, 4, 15, 12);
    const WindowCase cases[] = {
        {"window_start", localDate(2025, 3, 16, 12), true},
        {"a_second_before_start", localDate(2025, 3, 16, 11, 59, 59), false},
        {"thirty_times_24_hours_before", Date(now.secondsSinceReference() - 30 * 86'400), false},
        {"now", now, true},
        {"a_second_after_now", Date(now.secondsSinceReference() + 1), false},
    };
    for (const WindowCase& c : cases) {
        const Summary summary = CrashReportReader::summarize({{u"A"_s, c.date, Kind::crash}}, now, 30);
        EXPECT_EQ(summary.crashCount, c.counted ? 1 : 0) << c.name;
        const Summary hangs = CrashReportReader::summarize({{u"A"_s, c.date, Kind::hang}}, now, 30);
        EXPECT_EQ(hangs.hangCount, c.counted ? 1 : 0) << c.name;
    }
}

TEST_F(CrashReportReading, DaysSinceTheLatestPanicInOrOutOfTheWindow)
{
    const Date now = localDate(2025, 1, 31, 12);
    struct PanicCase {
        const char* name;
        std::vector<Date> panics;
        std::optional<int> days;
    };
    const PanicCase cases[] = {
        {"none", {}, std::nullopt},
        {"older_than_window", {localDate(2024, 12, 17, 12)}, 45},
        {"latest_of_several", {localDate(2024, 12, 17, 12), localDate(2025, 1, 28, 12)}, 3},
        {"one_hour_short_of_two_days", {localDate(2025, 1, 29, 13)}, 1},
        {"in_the_future", {localDate(2025, 2, 2, 12)}, 0},
        {"undated", {Date::fromUnix(0)}, 20'119},
    };
    for (const PanicCase& c : cases) {
        std::vector<Event> events;
        for (const Date date : c.panics) events.push_back({u"Kernel"_s, date, Kind::panic});
        EXPECT_EQ(CrashReportReader::summarize(events, now, 30).daysSinceLastPanic, c.days) << c.name;
    }
    // Whole days follow the calendar: 31 March noon is one day after 30 March noon, 23 hours later.
    const std::vector<Event> acrossTheChange{{u"Kernel"_s, localDate(2025, 3, 30, 0, 30), Kind::panic}};
    EXPECT_EQ(CrashReportReader::summarize(acrossTheChange, localDate(2025, 3, 31, 0, 30), 30).daysSinceLastPanic, 1);
}

TEST_F(CrashReportReading, CulpritsByCountThenLatestCrash)
{
    const Date now = localDate(2025, 1, 31, 12);
    const auto day = [](int d) { return localDate(2025, 1, d, 10); };
    const std::vector<Event> events{
        {u"A"_s, day(10), Kind::crash}, {u"B"_s, day(11), Kind::crash}, {u"A"_s, day(20), Kind::crash},
        {u"C"_s, day(30), Kind::crash}, {u"B"_s, day(12), Kind::crash}, {u"A"_s, day(15), Kind::crash},
        {u"B"_s, day(25), Kind::crash}, {u"a"_s, day(5), Kind::crash},  {u"D"_s, day(2), Kind::crash},
        {u"D"_s, day(3), Kind::crash},  {u"D"_s, day(4), Kind::crash},  {u"D"_s, day(5), Kind::crash},
    };
    const Summary summary = CrashReportReader::summarize(events, now, 30);
    std::vector<QString> order;
    for (const Culprit& culprit : summary.culprits) order.push_back(culprit.app);
    EXPECT_EQ(order, (std::vector<QString>{u"D"_s, u"B"_s, u"A"_s, u"C"_s, u"a"_s}));
    EXPECT_EQ(summary.culprits[1], (Culprit{u"B"_s, 3, day(25)}));
}

}  // namespace
