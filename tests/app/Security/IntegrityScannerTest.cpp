/*
 * Checks how download history rows become dated events and how ClamAV signature headers become a
 * version text. The row tests feed parseQuarantine in memory and compare whole events, including
 * the identity text whose number part is pinned separately through shortestDecimal. The signature
 * tests go from raw bytes through parseSignatureHeader up to readXProtectVersion, which is pointed
 * at a temporary root holding small fake databases. The last two tests read the real machine, so
 * they only state what holds with or without ClamAV installed. No state is shared between tests.
 */
#include "Security/IntegrityScanner.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;
using IntegrityScanner::QuarantineRow;

// Readable failures: events print as their fields.
static void PrintTo(const QuarantineEvent& e, std::ostream* os)
{
    *os << "{" << e.id.toStdString() << ", " << e.agentName.toStdString() << ", " << e.originDomain.toStdString()
        << ", " << (e.date ? std::to_string(e.date->secondsSinceReference()) : std::string("no date")) << "}";
}

namespace {

// A signature file's header as ClamAV writes it: nine fields, padded with spaces to 512 bytes, then the data.
std::string clamHeader(const std::string& version, const std::string& seconds = "1618401219")
{
    // Fields are split at colons, so the build time is written 07-53 and not 07:53. The version is
    // the third field and the build seconds are the ninth and last.
    std::string header =
        "ClamAV-VDB:14 Apr 2021 07-53 -0400:" + version +
        ":3980010:63:9b3c5e0f1a2d4c6e8f7a9b1c3d5e7f90:h3J9qWkZxY0b1c2d3e4f5g6h7i8j9k0l:raynman:" + seconds;
    // The padding follows the seconds directly, so the parser meets "1618401219" plus a run of
    // spaces and still has to read the number.
    header.resize(512, ' ');
    // The explicit length keeps the closing zero byte, since building the string from the bare
    // literal would stop in front of it.
    return header + std::string("\x1f\x8b\x08\x00", 4);  // the compressed archive follows
}

}  // namespace

TEST(IntegrityScanner, RowsBecomeEventsWithOriginAgentAndIdentity)
{
    // A row goes in and a whole event is expected out, so a wrong identity, agent, domain or date
    // each fails the case.
    struct Case {
        const char* name;
        QuarantineRow row;
        QuarantineEvent event;
    };
    // Row values are agent, data URL, origin URL and time stamp. The identity joins agent, data
    // URL and stamp with bars, while the domain prefers the origin URL: the first case has
    // dl.example.org in its identity but example.org as domain. Missing parts stay empty in the
    // identity, and a missing stamp is written 0.0 there although the event has no date. The dash
    // for a missing agent appears only in the agent name, not in the identity.
    const Case cases[] = {
        {"origin_url_host_without_www",
         {u"Safari"_s, u"https://dl.example.org/f.dmg"_s, u"https://www.example.org/download"_s, 700000000.5},
         {u"Safari|https://dl.example.org/f.dmg|700000000.5"_s, u"Safari"_s, u"example.org"_s, Date(700000000.5)}},
        {"empty_origin_takes_the_data_url",
         {u"Firefox"_s, u"https://cdn.example.net/a.zip"_s, QString(), 700000000.0},
         {u"Firefox|https://cdn.example.net/a.zip|700000000.0"_s, u"Firefox"_s, u"cdn.example.net"_s,
          Date(700000000.0)}},
        {"capital_www_is_kept",
         {u"Safari"_s, QString(), u"https://WWW.Example.COM/"_s, 1.25},
         {u"Safari||1.25"_s, u"Safari"_s, u"WWW.Example.COM"_s, Date(1.25)}},
        {"user_and_port_are_not_the_host",
         {u"curl"_s, u"https://someone@www.Mirror.example.com:8443/x.tgz"_s, QString(), 2.0},
         {u"curl|https://someone@www.Mirror.example.com:8443/x.tgz|2.0"_s, u"curl"_s, u"Mirror.example.com"_s,
          Date(2.0)}},
        {"path_without_host_is_a_local_file",
         {u"Mail"_s, u"file:///Users/me/Desktop/a.pdf"_s, QString(), 3.0},
         {u"Mail|file:///Users/me/Desktop/a.pdf|3.0"_s, u"Mail"_s, u"fichier local"_s, Date(3.0)}},
        {"text_that_is_no_url_is_a_local_file",
         {u"Mail"_s, u"http://bad host/x"_s, QString(), 4.0},
         {u"Mail|http://bad host/x|4.0"_s, u"Mail"_s, u"fichier local"_s, Date(4.0)}},
        {"no_source_is_unknown",
         {u"Mail"_s, QString(), QString(), 5.0},
         {u"Mail||5.0"_s, u"Mail"_s, u"origine inconnue"_s, Date(5.0)}},
        {"null_agent_is_a_dash",
         {QString(), u"https://example.org/x"_s, QString(), 6.5},
         {u"|https://example.org/x|6.5"_s, u"—"_s, u"example.org"_s, Date(6.5)}},
        {"null_time_stamp_has_no_date",
         {u"Safari"_s, u"https://example.org/x"_s, QString(), std::nullopt},
         {u"Safari|https://example.org/x|0.0"_s, u"Safari"_s, u"example.org"_s, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QuarantineEvent> events = IntegrityScanner::parseQuarantine({c.row});
        // Stops before front() is called on an empty vector, which would be undefined behaviour.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events.front(), c.event);
    }
}

TEST(IntegrityScanner, NewestFirstUndatedLastEqualDatesInDatabaseOrder)
{
    // Rows differ only in agent and stamp, so nothing but the stamp and the input position can
    // explain the resulting order.
    const auto row = [](const char16_t* agent, std::optional<double> stamp) {
        return QuarantineRow{QString::fromUtf16(agent), u"https://example.org/"_s, QString(), stamp};
    };
    QStringList agents;
    for (const QuarantineEvent& e :
         IntegrityScanner::parseQuarantine({row(u"old", 100), row(u"undated", std::nullopt), row(u"tieA", 300),
                                            row(u"middle", 200), row(u"tieB", 300), row(u"undated2", {})}))
        agents << e.agentName;
    // tieA and tieB share stamp 300 and keep their input order, as do the two undated rows, so the
    // sort has to be stable.
    EXPECT_EQ(agents, (QStringList{u"tieA"_s, u"tieB"_s, u"middle"_s, u"old"_s, u"undated"_s, u"undated2"_s}));
}

TEST(IntegrityScanner, TimeStampsAreWrittenAsTheShortestRoundTripText)
{
    struct Case {
        double value;
        const char* text;
    };
    // Whole numbers keep a ".0", so 700000000 becomes "700000000.0". Exponent form begins at 1e16
    // on the large side and below 0.0001 on the small side, with at least two exponent digits and
    // no added ".0", as in "1e+16" and "1e-05".
    const Case cases[] = {
        {700000000.5, "700000000.5"},
        {700000000.0, "700000000.0"},
        {726432198.123456, "726432198.123456"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {1e-05, "1e-05"},
        {-3.25, "-3.25"},
        {1e16, "1e+16"},
        {0.0, "0.0"},
        {1.0 / 3.0, "0.3333333333333333"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntegrityScanner::shortestDecimal(c.value), QString::fromLatin1(c.text)) << c.text;
        // Exact equality is intended: the text must give back the same double, which for one third
        // takes sixteen digits.
        EXPECT_EQ(IntegrityScanner::shortestDecimal(c.value).toDouble(), c.value) << c.text;
    }
}

TEST(IntegrityScanner, SignatureHeaders)
{
    using Header = IntegrityScanner::SignatureHeader;
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Header> header;
    };
    const std::string unpadded = "ClamAV-VDB:14 Apr 2021 07-53 -0400:62:6647427:90:x:y:sigmgr:1639757260";
    // The version is required and the build seconds are optional. Four fields are enough for 26141
    // without a date, but "26a41" rejects the whole header and is not cut down to 26.
    const Case cases[] = {
        {"daily", clamHeader("26141"), Header{26141, Date::fromUnix(1618401219)}},
        {"unpadded", unpadded, Header{62, Date::fromUnix(1639757260)}},
        {"no_build_seconds", "ClamAV-VDB:14 Apr 2021 07-53 -0400:26141:3980010", Header{26141, std::nullopt}},
        {"build_seconds_not_a_number", clamHeader("26141", "hier"), Header{26141, std::nullopt}},
        {"version_not_a_number", clamHeader("26a41"), std::nullopt},
        {"negative_version", clamHeader("-3"), std::nullopt},
        {"empty_version", clamHeader(""), std::nullopt},
        {"other_magic", "ClamAV-DB:x:26141:1:1:x:x:x:1", std::nullopt},
        {"too_few_fields", "ClamAV-VDB:14 Apr 2021", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntegrityScanner::parseSignatureHeader(c.bytes), c.header);
    }
}

// The daily set stands for the whole, in whichever form is newer; the main set only when no daily one reads.
TEST(IntegrityScanner, SignatureSetVersionFromClamAVsDatabase)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::string>> files;  // below var/lib/clamav
        std::optional<QString> version;
    };
    // The build stamps lie close to noon UTC, so the expected day is the same in zones up to
    // eleven hours either side. In older_kept_copy_loses both headers carry the same stamp, so
    // only the version, 26141 against 25000, can decide. An unreadable build time leaves the bare
    // "62".
    const Case cases[] = {
        {"daily_archive",
         {{"daily.cvd", clamHeader("26141")}, {"main.cvd", clamHeader("62")}},
         u"26141 du 14 avril 2021"_s},
        {"kept_up_to_date_is_newer",
         {{"daily.cvd", clamHeader("26141")}, {"daily.cld", clamHeader("27100", "1700049600")}},
         u"27100 du 15 novembre 2023"_s},
        {"older_kept_copy_loses",
         {{"daily.cld", clamHeader("25000")}, {"daily.cvd", clamHeader("26141")}},
         u"26141 du 14 avril 2021"_s},
        {"main_alone", {{"main.cvd", clamHeader("62", "1639742400")}}, u"62 du 17 décembre 2021"_s},
        {"broken_daily_then_main", {{"daily.cld", "not a header"}, {"main.cld", clamHeader("62", "x")}}, u"62"_s},
        {"other_files_only", {{"bytecode.cvd", clamHeader("333")}, {"freshclam.dat", "x"}}, std::nullopt},
        {"not_installed", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case and deleted at the end of the loop body, so a database from
        // one case can't be found by the next.
        const QTemporaryDir root;
        const fs::path base(root.path().toStdString());
        for (const auto& [name, contents] : c.files) {
            // Done per file, so the not_installed case has no database folder at all. Repeating
            // the call for an existing folder does no harm.
            fs::create_directories(base / "var/lib/clamav");
            // The unnamed stream closes at the end of this statement, so the contents are written
            // out before the version is read. Binary mode keeps the bytes unchanged.
            std::ofstream(base / "var/lib/clamav" / name, std::ios::binary) << contents;
        }
        EXPECT_EQ(IntegrityScanner::readXProtectVersion(base), c.version);
    }
}

// This machine: its set when ClamAV's database is there, nothing otherwise.
TEST(IntegrityScanner, ThisMachinesSignatureSet)
{
    const std::optional<QString> version = IntegrityScanner::readXProtectVersion();
    // The call without an argument must mean the root of the file system.
    EXPECT_EQ(version, IntegrityScanner::readXProtectVersion("/"));
    // With an error code, exists reports false for a path it can't query and doesn't throw.
    std::error_code ec;
    const bool installed = fs::exists("/var/lib/clamav/daily.cvd", ec) || fs::exists("/var/lib/clamav/daily.cld", ec) ||
                           fs::exists("/var/lib/clamav/main.cvd", ec) || fs::exists("/var/lib/clamav/main.cld", ec);
    if (!installed) {
        EXPECT_EQ(version, std::nullopt);
    } else {
        EXPECT_TRUE(version.has_value()) << "ClamAV's database is there";
    }
}

// This system keeps no such history: the reading is unreadable, never an empty history.
TEST(IntegrityScanner, NothingOfTheOtherSystemExistsHere)
{
    const IntegrityScanner::QuarantineReading reading = IntegrityScanner::readQuarantine(12);
    EXPECT_FALSE(reading.readable);  // an unreadable history, not an empty one
    EXPECT_TRUE(reading.events.empty());
    EXPECT_EQ(IntegrityReport::empty(), (IntegrityReport{std::nullopt, {}, false}));
}
