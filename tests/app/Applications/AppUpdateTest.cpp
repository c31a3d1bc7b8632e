// The update check against appcast feeds served over HTTPS on 127.0.0.1 with the fixture certificate: what each
// bundle and feed gives, which requests are made and what each enters in the ledger of outgoing connections.
// Nothing here leaves the loopback interface.

#include "AppUpdate.h"

#include "AppImageUpdateInfo.h"
#include "Bundles/DpkgDatabase.h"
#include "Commands/ProcessCommandRunner.h"
#include "Defaults/Defaults.h"
#include "LoopbackHttpServer.h"
#include "LoopbackHttpsServer.h"
#include "ManualClock.h"
#include "Packages/DebianVersions.h"
#include "Packages/FlatpakUpdates.h"
#include "TempHome.h"
#include "V5SortiesDeclarees.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fcntl.h>

#include <future>
#include <map>
#include <memory>
#include <mutex>

using State = AppUpdate::State;
using namespace Qt::StringLiterals;
using namespace std::string_literals;

namespace {

std::string feedWith(const std::string& items, const std::string& doctype = {})
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + doctype +
           "<rss version=\"2.0\" xmlns:sparkle=\"urn:example:appcast\"><channel><title>Foo</title>\n" + items +
           "</channel></rss>\n";
}

std::string item(const std::string& inner) { return "<item><title>Foo</title>" + inner + "</item>\n"; }
std::string shortVersion(const std::string& v)
{
    return "<sparkle:shortVersionString>" + v + "</sparkle:shortVersionString>";
}

// A feed of exactly `bytes` bytes offering 7.0, padded with a comment.
std::string feedOfSize(std::size_t bytes)
{
    const std::string head = feedWith(item(shortVersion("7.0"))) + "<!--";
    const std::string tail = "-->";
    return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
    return out;
}

class AppUpdateTest : public testing::Test {
protected:
    AppUpdateTest()
    {
        home.write("etc/os-release", "ID=example\nVERSION_ID=\"14.5\"\n");
        settings.roots.etc = home.root() / "etc";
        settings.extraAuthorities = {LoopbackHttpsServer::certificate()};
        settings.ledger = &ledger;
        settings.transferTimeout = std::chrono::milliseconds(5'000);
    }

    // A bundle whose Info.plist dictionary holds `entries` (raw plist XML).
    QString bundle(const std::string& name, const std::string& entries) const
    {
        const auto plist = home.write("Applications/" + name + ".app/Contents/Info.plist",
                                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" +
                                          entries + "</dict></plist>\n");
        return QString::fromStdString(plist.parent_path().parent_path().string());
    }
    static std::string key(const std::string& name, const std::string& text)
    {
        return "<key>" + name + "</key><string>" + xmlEscaped(text) + "</string>\n";
    }
    QString bundleWithFeed(const std::string& name, const std::string& feed, const std::string& version = "1.0") const
    {
        return bundle(name, key("CFBundleShortVersionString", version) + key("SUFeedURL", feed));
    }

    struct Box {
        std::mutex mutex;
        std::optional<State> state;
        int calls = 0;
        int callCount()
        {
            const std::scoped_lock lock(mutex);
            return calls;
        }
    };

    // Starts one check; its outcome lands in the box.
    std::shared_ptr<Box> start(const QString& appPath, const QString& installedVersion = {})
    {
        auto box = std::make_shared<Box>();
        AppUpdate::check(
            appPath, installedVersion,
            [box](State state) {
                const std::scoped_lock lock(box->mutex);
                box->state = std::move(state);
                ++box->calls;
            },
            settings);
        return box;
    }

    // Runs one check to its end, then lets the ledger take the rows posted to it.
    std::optional<State> check(const QString& appPath, const QString& installedVersion = {})
    {
        return wait(start(appPath, installedVersion));
    }

    std::optional<State> wait(const std::shared_ptr<Box>& box)
    {
        const bool ended = QTest::qWaitFor([&] { return box->callCount() > 0; }, 20'000);
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(&ledger, QEvent::MetaCall);
        const std::scoped_lock lock(box->mutex);
        EXPECT_LE(box->calls, 1);
        return ended ? box->state : std::nullopt;
    }

    std::vector<bool> ledgerOutcomes() const
    {
        std::vector<bool> outcomes;
        for (const V5SortieDeclaree& row : ledger.lignes()) {
            EXPECT_EQ(row.motif, "misesAJour");
            EXPECT_EQ(row.hote, "127.0.0.1");
            outcomes.push_back(row.aAbouti);
        }
        return outcomes;
    }

    TempHome home;
    QTemporaryDir ledgerFolder;
    Defaults store{Defaults::kOutgoingSuite, std::filesystem::path(ledgerFolder.path().toStdString())};
    ManualClock clock;
    V5SortiesDeclarees ledger{&store, clock};
    AppcastReader::Settings settings;
};

LoopbackHttpServer::Handler serving(std::map<std::string, LoopbackResponse> byPath)
{
    return [byPath = std::move(byPath)](const LoopbackRequest& request) {
        const auto found = byPath.find(request.target);
        return found != byPath.end() ? found->second : LoopbackResponse{404, {}, "absent", {}};
    };
}

LoopbackResponse ok(std::string body) { return {200, {{"Content-Type", "application/rss+xml"}}, std::move(body), {}}; }

}  // namespace

// Feeds and installed versions, each checked through the whole road: bundle, HTTPS request, ledger, parse.
TEST_F(AppUpdateTest, NewestStableVersionForThisSystemAgainstTheInstalledOne)
{
    struct Case {
        const char* name;
        std::string feed;
        std::string installed;  // the bundle's short version
        State expected;
    };
    const std::string stable = "<sparkle:channel>STABLE</sparkle:channel>";
    const Case cases[] = {
        {"beta_channel_ignored",
         feedWith(item(shortVersion("2.0") + "<sparkle:channel>beta</sparkle:channel>") + item(shortVersion("1.5"))),
         "1.0", State::available("1.5")},
        {"stable_any_case_empty_or_absent",
         feedWith(item(shortVersion("3.0") + stable) +
                  item(shortVersion("3.1") + "<sparkle:channel> </sparkle:channel>") + item(shortVersion("3.2"))),
         "1.0", State::available("3.2")},
        {"only_a_beta", feedWith(item(shortVersion("2.0") + "<sparkle:channel>Beta</sparkle:channel>")), "1.0",
         State::unknown()},
        {"minimum_system_above_this_one",
         feedWith(item(shortVersion("9.0") + "<sparkle:minimumSystemVersion>99.0</sparkle:minimumSystemVersion>") +
                  item(shortVersion("8.0") + "<sparkle:minimumSystemVersion>14.5</sparkle:minimumSystemVersion>")),
         "1.0", State::available("8.0")},
        {"element_after_attribute",
         feedWith(item("<enclosure url=\"https://127.0.0.1/foo.zip\" sparkle:shortVersionString=\"9.9\"/>" +
                       shortVersion("2.0"))),
         "1.0", State::available("2.0")},
        {"element_before_attribute",
         feedWith(item(shortVersion("2.0") + "<enclosure sparkle:shortVersionString=\"9.9\" sparkle:version=\"99\"/>")),
         "1.0", State::available("2.0")},
        {"unprefixed_attribute_taken_unchanged", feedWith(item("<enclosure shortVersionString=\" 3.0 \"/>")), "1.0",
         State::available(" 3.0 ")},
        {"prefixed_attribute_before_unprefixed",
         feedWith(item("<enclosure shortVersionString=\"5.0\" sparkle:shortVersionString=\"4.0\"/>")), "1.0",
         State::available("4.0")},
        {"build_version_when_no_short_version", feedWith(item("<sparkle:version>\n  412\n</sparkle:version>")), "400",
         State::available("412")},
        {"equal_versions_keep_the_first",
         feedWith(item(shortVersion("2.0") + "<sparkle:version>200</sparkle:version>") +
                  item(shortVersion("2.00") + "<sparkle:version>201</sparkle:version>")),
         "1.0", State::available("2.0")},
        {"newest_wherever_it_stands",
         feedWith(item(shortVersion("1.9")) + item(shortVersion("2.1")) + item(shortVersion("2.0"))), "1.0",
         State::available("2.1")},
        {"installed_1_2_feed_1_2_0", feedWith(item(shortVersion("1.2.0"))), "1.2", State::available("1.2.0")},
        {"installed_1_2_0_feed_1_2", feedWith(item(shortVersion("1.2"))), "1.2.0", State::upToDate()},
        {"installed_newer", feedWith(item(shortVersion("1.0b3"))), "1.0", State::upToDate()},
        {"installed_empty", feedWith(item(shortVersion("0.1"))), "", State::available("0.1")},
        {"versions_outside_items_ignored", feedWith(shortVersion("9.0") + item("<title>no version</title>")), "1.0",
         State::unknown()},
        {"cdata_not_collected",
         feedWith(item("<sparkle:shortVersionString><![CDATA[9.0]]></sparkle:shortVersionString>")), "1.0",
         State::unknown()},
        {"prefix_plays_no_part", feedWith(item("<other:shortVersionString>2.5</other:shortVersionString>")), "1.0",
         State::available("2.5")},
        {"field_text_around_a_nested_field",
         feedWith(item("<sparkle:channel><sparkle:shortVersionString>5.0</sparkle:shortVersionString>beta"
                       "</sparkle:channel>") +
                  item("<sparkle:shortVersionString>4.<b>x</b>2</sparkle:shortVersionString>")),
         "1.0", State::available("2")},
        {"internal_entity_expanded", feedWith(item(shortVersion("&v;")), "<!DOCTYPE rss [<!ENTITY v \"4.1\">]>\n"),
         "1.0", State::available("4.1")},
        {"not_xml", "{\"version\": \"9.0\"}", "1.0", State::unknown()},
        {"latin1_declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<rss><channel>" + item(shortVersion("2.0-\xe9t\xe9")) +
             "</channel></rss>",
         "1.0", State::available("2.0-\u00e9t\u00e9")},
        {"utf8_with_byte_order_mark",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?><rss><channel>" +
             item(shortVersion("3.0-\xc3\xa9t\xc3\xa9")) + "</channel></rss>",
         "1.0", State::available("3.0-\u00e9t\u00e9")},
        {"badly_encoded_utf8", feedWith(item(shortVersion("2.0") + "<title>caf\xff</title>")), "1.0", State::unknown()},
        {"ends_early", feedWith(item(shortVersion("2.0"))).substr(0, 200), "1.0", State::unknown()},
        {"fault_after_items", feedWith(item(shortVersion("2.0"))) + "<extra/>", "1.0", State::unknown()},
        {"entities_past_the_limit",
         feedWith(item(shortVersion("&e4;")),
                  "<!DOCTYPE rss [<!ENTITY e0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">"
                  "<!ENTITY e1 \"&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;\">"
                  "<!ENTITY e2 \"&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;\">"
                  "<!ENTITY e3 \"&e2;&e2;&e2;&e2;&e2;&e2;&e2;&e2;&e2;&e2;\">"
                  "<!ENTITY e4 \"&e3;&e3;&e3;&e3;&e3;&e3;&e3;&e3;&e3;&e3;\">]>\n"),
         "1.0", State::unknown()},
    };
    std::map<std::string, LoopbackResponse> byPath;
    for (const Case& c : cases) byPath["/" + std::string(c.name)] = ok(c.feed);
    LoopbackHttpsServer server(serving(byPath));

    for (const Case& c : cases) {
        const QString app = bundleWithFeed(c.name, server.url().toStdString() + "/" + c.name, c.installed);
        EXPECT_EQ(check(app, QStringLiteral("0.0.1")), c.expected) << c.name;
    }
    EXPECT_EQ(server.requests().size(), std::size(cases));
    EXPECT_EQ(ledgerOutcomes(), std::vector<bool>(std::size(cases), true));
}

TEST_F(AppUpdateTest, OnlyAWellWrittenHttpsFeedAddressIsAsked)
{
    LoopbackHttpsServer server(serving({{"/feed", ok(feedWith(item(shortVersion("9.0"))))}}));
    const std::string https = server.url().toStdString() + "/feed";
    const std::string rest = https.substr(std::string("https").size());
    struct Case {
        const char* name;
        std::string entries;
        State expected;
    };
    const Case cases[] = {
        {"spaces_and_newline_trimmed", key("CFBundleShortVersionString", "1.0") + key("SUFeedURL", "  " + https + "\n"),
         State::available("9.0")},
        {"plain_http", key("CFBundleShortVersionString", "1.0") + key("SUFeedURL", "http" + rest), State::unknown()},
        {"capital_scheme", key("CFBundleShortVersionString", "1.0") + key("SUFeedURL", "HTTPS" + rest),
         State::unknown()},
        {"not_a_text", key("CFBundleShortVersionString", "1.0") + "<key>SUFeedURL</key><integer>443</integer>\n",
         State::unknown()},
        {"not_a_url", key("CFBundleShortVersionString", "1.0") + key("SUFeedURL", "https://exa mple.test/a b"),
         State::unknown()},
        {"no_feed", key("CFBundleShortVersionString", "1.0"), State::unknown()},
    };
    for (const Case& c : cases) EXPECT_EQ(check(bundle(c.name, c.entries)), c.expected) << c.name;
    EXPECT_EQ(check(home.root().string().c_str() + QStringLiteral("/Applications/Missing.app"), "1.0"),
              State::unknown());

    ASSERT_EQ(server.requests().size(), 1u);  // the trimmed address alone
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].headers.at("user-agent"), AppcastReader::kUserAgent);
    EXPECT_EQ(ledgerOutcomes(), std::vector<bool>{true});
}

TEST_F(AppUpdateTest, TheBundlesOwnVersionWinsOverTheCallers)
{
    LoopbackHttpsServer server(serving({{"/feed", ok(feedWith(item(shortVersion("2.0"))))}}));
    const std::string feed = server.url().toStdString() + "/feed";
    struct Case {
        const char* name;
        std::string versionEntries;
        const char* callerVersion;
        State expected;
    };
    const Case cases[] = {
        {"short_version_read_fresh", key("CFBundleShortVersionString", "2.0") + key("CFBundleVersion", "1"), "1.0",
         State::upToDate()},
        {"empty_short_version_compared_as_is", key("CFBundleShortVersionString", "") + key("CFBundleVersion", "3.0"),
         "3.0", State::available("2.0")},
        {"build_version_without_short_version", key("CFBundleVersion", "3.0"), "1.0", State::upToDate()},
        {"caller_version_when_bundle_has_none", "", "1.5", State::available("2.0")},
        {"caller_version_newer", "", "2.1", State::upToDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(bundle(c.name, c.versionEntries + key("SUFeedURL", feed)), QString::fromUtf8(c.callerVersion)),
                  c.expected)
            << c.name;
}

TEST_F(AppUpdateTest, BodyOfFiveMillionBytesOrMoreIsNotRead)
{
    LoopbackHttpsServer server(serving({{"/under", ok(feedOfSize(4'999'999))}, {"/at", ok(feedOfSize(5'000'000))}}));
    EXPECT_EQ(check(bundleWithFeed("Under", server.url().toStdString() + "/under")), State::available("7.0"));
    EXPECT_EQ(check(bundleWithFeed("At", server.url().toStdString() + "/at")), State::unknown());
    EXPECT_EQ(ledgerOutcomes(), (std::vector<bool>{true, true}));  // both answered
}

TEST_F(AppUpdateTest, LedgerTellsAnsweredRequestsFromFailedOnes)
{
    settings.transferTimeout = std::chrono::milliseconds(300);
    LoopbackHttpServer plain([](const LoopbackRequest&) { return ok(feedWith(item(shortVersion("9.0")))); });
    LoopbackHttpsServer server([&plain](const LoopbackRequest& request) -> LoopbackResponse {
        if (request.target == "/missing") return {404, {}, "absent", {}};
        if (request.target == "/silent") return {200, {}, {}, {}, true};
        if (request.target == "/to-http") return {301, {{"Location", plain.url() + "/feed"}}, {}, {}};
        if (request.target == "/to-https") return {302, {{"Location", "/feed"}}, {}, {}};
        if (request.target == "/cookie")
            return {200, {{"Set-Cookie", "session=secret; Path=/"}}, feedWith(item(shortVersion("1.0"))), {}};
        if (request.target == "/cut") return {200, {}, feedWith(item(shortVersion("9.0"))), 40};
        return ok(feedWith(item(shortVersion("9.0"))));
    });
    const std::string base = server.url().toStdString();
    struct Case {
        const char* path;
        State expected;
        bool answered;
    };
    const Case cases[] = {
        {"/missing", State::unknown(), true},  {"/silent", State::unknown(), false},
        {"/to-http", State::unknown(), false}, {"/to-https", State::available("9.0"), true},
        {"/cookie", State::upToDate(), true},  {"/cut", State::unknown(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(check(bundleWithFeed(c.path + 1, base + c.path)), c.expected) << c.path;
    std::vector<bool> answered;
    for (const Case& c : cases) answered.push_back(c.answered);
    EXPECT_EQ(ledgerOutcomes(), answered);

    EXPECT_TRUE(plain.requests().empty());  // the less safe address is never asked
    for (const LoopbackRequest& request : server.requests()) EXPECT_EQ(request.headers.count("cookie"), 0u);
}

// The silence that gives a request up is counted on the settings' clock from the start of its connection: a feed
// that answers just before 8 s without data is read; one that stays silent, or never completes its handshake, is
// given up once 8 s have passed, and its ledger row says it failed.
TEST_F(AppUpdateTest, ARequestIsGivenUpAfterEightSecondsWithoutData)
{
    settings.transferTimeout = AppcastReader::Settings{}.transferTimeout;
    enum class Server { answersLate, silent, mute };
    struct Case {
        const char* name;
        Server server;
        State expected;
        bool answered;
    };
    const Case cases[] = {
        {"answers_just_in_time", Server::answersLate, State::available("9.0"), true},
        {"never_answers", Server::silent, State::unknown(), false},
        {"handshake_never_completes", Server::mute, State::unknown(), false},
    };
    for (const Case& c : cases) {
        ManualClock feedClock;  // this request's alone: its one pending timer is the request's check
        settings.clock = &feedClock;
        LoopbackHttpsServer https([](const LoopbackRequest&) { return LoopbackResponse{200, {}, {}, {}, true}; });
        QTcpServer mute;  // takes connections and never sends a byte, not even its side of the TLS handshake
        ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
        const std::string url = c.server == Server::mute
                                    ? "https://127.0.0.1:" + std::to_string(mute.serverPort()) + "/feed"
                                    : https.url().toStdString() + "/feed";
        const auto box = start(bundleWithFeed(c.name, url));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return c.server == Server::mute ? feedClock.pendingTimers() == 1 : https.requests().size() == 1; },
            20'000))
            << c.name;

        feedClock.advance(std::chrono::milliseconds(7'999));
        if (c.server == Server::answersLate) {
            https.answerHeld(ok(feedWith(item(shortVersion("9.0")))));
        } else {
            QTest::qWait(0);
            EXPECT_EQ(box->callCount(), 0) << c.name;
            // The mute server's connection never gets past its start, which armed the check. The silent one's last
            // steps (its handshake, the request sent) may reach the feed thread only after the first move, so it
            // is moved a whole silence further.
            feedClock.advance(std::chrono::milliseconds(c.server == Server::mute ? 2 : 8'001));
        }
        EXPECT_EQ(wait(box), c.expected) << c.name;
    }
    std::vector<bool> answered;
    for (const Case& c : cases) answered.push_back(c.answered);
    EXPECT_EQ(ledgerOutcomes(), answered);
}

// However the data comes (here a byte now and then, which keeps the silence check quiet), a request is given up 60 s
// after its connection started, on the settings' clock.
TEST_F(AppUpdateTest, ARequestIsGivenUpSixtySecondsAfterItsConnectionStartedHoweverTheDataComes)
{
    ManualClock feedClock;
    settings.clock = &feedClock;
    settings.transferTimeout = std::chrono::hours(1);  // silence alone never gives this request up
    LoopbackHttpsServer https([](const LoopbackRequest&) { return LoopbackResponse{200, {}, {}, {}, true}; });
    const auto box = start(bundleWithFeed("Trickle", https.url().toStdString() + "/feed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return https.requests().size() == 1; }, 20'000));
    https.sendToHeld("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n<");
    for (int second = 5; second <= 60; second += 5) {  // to 1 ms before the deadline
        feedClock.advance(std::chrono::seconds(5) - std::chrono::milliseconds(second == 60 ? 1 : 0));
        https.sendToHeld(" ");
        QTest::qWait(0);
        EXPECT_EQ(box->callCount(), 0) << second;
    }
    feedClock.advance(std::chrono::milliseconds(2));
    EXPECT_EQ(wait(box), State::unknown());
    EXPECT_EQ(ledgerOutcomes(), std::vector<bool>{false});
}

// The reader itself asks no address that is not https, whoever calls it: no request, no ledger row.
TEST_F(AppUpdateTest, TheFeedReaderAsksOnlyHttpsAddresses)
{
    LoopbackHttpServer plain([](const LoopbackRequest&) { return ok(feedWith(item(shortVersion("9.0")))); });
    for (const std::string& address : {plain.url() + "/feed", "ftp://127.0.0.1/feed"s, "https:///feed"s}) {
        std::promise<std::optional<QByteArray>> body;
        AppcastReader::fetch(
            QUrl(QString::fromStdString(address)),
            [&body](std::optional<QByteArray> got) { body.set_value(std::move(got)); }, settings);
        auto answer = body.get_future();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20'000))
            << address;
        EXPECT_FALSE(answer.get()) << address;
    }
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(&ledger, QEvent::MetaCall);
    EXPECT_TRUE(plain.requests().empty());
    EXPECT_TRUE(ledger.lignes().empty());
}

TEST_F(AppUpdateTest, AnUntrustedCertificateFailsTheRequest)
{
    settings.extraAuthorities.clear();
    LoopbackHttpsServer server(serving({{"/feed", ok(feedWith(item(shortVersion("9.0"))))}}));
    EXPECT_EQ(check(bundleWithFeed("Untrusted", server.url().toStdString() + "/feed")), State::unknown());
    EXPECT_EQ(ledgerOutcomes(), std::vector<bool>{false});
}

TEST_F(AppUpdateTest, AnExternalEntityIsNeverFetched)
{
    // Fetched, the entity would make the short version 9.9; unresolved it is empty, so the build version stands.
    LoopbackHttpsServer server(serving({{"/secret", ok("9.9")}}));
    const std::string doctype = "<!DOCTYPE rss [<!ENTITY ext SYSTEM \"" + server.url().toStdString() + "/secret\">]>\n";
    const std::string feed = feedWith(item(shortVersion("&ext;") + "<sparkle:version>2.0</sparkle:version>"), doctype);
    LoopbackHttpsServer feeds(serving({{"/feed", ok(feed)}}));
    EXPECT_EQ(check(bundleWithFeed("External", feeds.url().toStdString() + "/feed")), State::available("2.0"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AppUpdateTest, ChecksRunAtTheSameTimeEachGetTheirOwnAnswer)
{
    std::map<std::string, LoopbackResponse> byPath;
    for (int i = 0; i < 12; ++i)
        byPath["/feed" + std::to_string(i)] = ok(feedWith(item(shortVersion(std::to_string(i) + ".0"))));
    LoopbackHttpsServer server(serving(byPath));

    std::mutex mutex;
    std::map<int, State> states;
    for (int i = 0; i < 12; ++i)
        AppUpdate::check(
            bundleWithFeed("App" + std::to_string(i), server.url().toStdString() + "/feed" + std::to_string(i), "5.0"),
            {},
            [&mutex, &states, i](State state) {
                const std::scoped_lock lock(mutex);
                states.emplace(i, std::move(state));
            },
            settings);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::scoped_lock lock(mutex);
            return states.size() == 12;
        },
        30'000));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(states.at(i), i > 5 ? State::available(QString::number(i) + ".0") : State::upToDate()) << i;
}

// ---- this system's applications ----------------------------------------------------------------------------------

namespace {

// A little-endian ELF file (64 bits when `wide`) whose ".upd_info" section holds `information` padded with NULs,
// as an AppImage's runtime carries it; no such section when `information` is absent.
std::string elfWith(std::optional<std::string> information, bool wide = true)
{
    const std::string names = std::string("\0.shstrtab\0.upd_info\0", 21);
    const std::size_t header = wide ? 64 : 52, entry = wide ? 64 : 40;
    std::string section = information.value_or("");
    section.resize(1024, '\0');
    const std::size_t namesAt = header, sectionAt = namesAt + names.size(), tableAt = sectionAt + section.size();
    const std::size_t count = information ? 3 : 2;
    std::string elf(tableAt + count * entry, '\0');
    const auto put = [&elf](std::size_t at, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) elf[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    };
    elf.replace(0, 4,
                "\x7f"
                "ELF");
    elf[4] = wide ? 2 : 1;
    elf[5] = 1;
    elf[6] = 1;
    put(wide ? 0x28 : 0x20, tableAt, wide ? 8 : 4);
    put(wide ? 0x3A : 0x2E, entry, 2);
    put(wide ? 0x3C : 0x30, count, 2);
    put(wide ? 0x3E : 0x32, 1, 2);
    elf.replace(namesAt, names.size(), names);
    elf.replace(sectionAt, section.size(), section);
    const auto describe = [&](std::size_t index, std::uint64_t name, std::uint64_t offset, std::uint64_t size) {
        const std::size_t at = tableAt + index * entry;
        put(at, name, 4);
        put(at + (wide ? 0x18 : 0x10), offset, wide ? 8 : 4);
        put(at + (wide ? 0x20 : 0x14), size, wide ? 8 : 4);
    };
    describe(1, 1, namesAt, names.size());
    if (information) describe(2, 11, sectionAt, section.size());
    return elf;
}

std::string sha1Of(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha1).toHex().toStdString();
}

// Answers Flatpak's listings and counts them.
class FlatpakListingRunner final : public CommandRunner {
public:
    std::map<bool, std::optional<std::string>> listings;  // by installation; nothing: flatpak fails
    using CommandRunner::run;
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds, OutputStreams) override
    {
        const std::scoped_lock lock(m_mutex);
        ++calls;
        for (const auto& [user, listing] : listings)
            if (argv == FlatpakUpdates::listArgv(user))
                return listing ? CommandResult{0, *listing, {}, false} : CommandResult{1, {}, "error", false};
        return {};
    }
    int calls = 0;

private:
    std::mutex m_mutex;
};

}  // namespace

TEST(AppImageUpdateInfo, TheSectionIsReadFromEitherWidthOfElf)
{
    const std::string information = "zsync|https://example.org/Tool-latest-x86_64.AppImage.zsync";
    EXPECT_EQ(AppImageUpdateInfo::parse(elfWith(information)), information);
    EXPECT_EQ(AppImageUpdateInfo::parse(elfWith(information, false)), information);
    EXPECT_EQ(AppImageUpdateInfo::parse(elfWith(std::nullopt)), std::nullopt);
    EXPECT_EQ(AppImageUpdateInfo::parse(elfWith("")), std::nullopt);
    EXPECT_EQ(AppImageUpdateInfo::parse("#!/bin/sh\necho not an image\n"), std::nullopt);
    // A section table that points past the end is no section.
    EXPECT_EQ(AppImageUpdateInfo::parse(elfWith(information).substr(0, 1100)), std::nullopt);
}

TEST(AppImageUpdateInfo, OnlyAnHttpsControlFileWithoutWildcardIsAsked)
{
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"zsync|https://example.org/a.AppImage.zsync", u"https://example.org/a.AppImage.zsync"_s},
        {"gh-releases-zsync|maker|tool|latest|Tool-x86_64.AppImage.zsync",
         u"https://github.com/maker/tool/releases/latest/download/Tool-x86_64.AppImage.zsync"_s},
        {"gh-releases-zsync|maker|tool|v2|Tool.AppImage.zsync",
         u"https://github.com/maker/tool/releases/download/v2/Tool.AppImage.zsync"_s},
        {"gh-releases-zsync|maker|tool|latest|Tool-*-x86_64.AppImage.zsync", std::nullopt},
        {"zsync|http://example.org/a.zsync", std::nullopt},
        {"pling-v1-zsync|12345", std::nullopt},
        {"zsync", std::nullopt},
    };
    for (const auto& [information, url] : cases) {
        const std::optional<QUrl> got = AppImageUpdateInfo::controlFileURL(information);
        EXPECT_EQ(got ? std::optional(got->toString()) : std::nullopt, url) << information;
    }
    EXPECT_EQ(AppImageUpdateInfo::controlFileSha1("zsync: 0.6.2\nFilename: a\nSHA-1: "
                                                  "0123456789ABCDEF0123456789abcdef01234567\n\n\x01\x02"),
              "0123456789abcdef0123456789abcdef01234567");
    EXPECT_EQ(AppImageUpdateInfo::controlFileSha1("zsync: 0.6.2\n\nSHA-1: 0123456789abcdef0123456789abcdef01234567\n"),
              std::nullopt);  // after the header
}

TEST_F(AppUpdateTest, AnAppImageComparesItsBytesWithItsControlFile)
{
    // The images name the server; its control files are written once the images' bytes are known.
    auto controls = std::make_shared<std::map<std::string, std::string>>();
    auto mutex = std::make_shared<std::mutex>();
    LoopbackHttpsServer server([controls, mutex](const LoopbackRequest& request) {
        const std::scoped_lock lock(*mutex);
        const auto found = controls->find(request.target);
        if (found == controls->end()) return LoopbackResponse{404, {}, "absent", {}};
        return LoopbackResponse{
            200, {}, "zsync: 0.6.2\nFilename: Tool.AppImage\nSHA-1: " + found->second + "\n\n\x07", {}};
    });
    const std::string url = server.url().toStdString();
    const AppUpdate::Sources sources{.places = {.appImageFolders = {home.root() / "Applications"}}};
    const auto image = [&](const std::string& name, const std::optional<std::string>& information) {
        const std::string bytes = elfWith(information) + "the image's file system";
        return std::pair(QString::fromStdString(home.write("Applications/" + name + ".AppImage", bytes).string()),
                         sha1Of(bytes));
    };
    const auto [current, currentSha1] = image("Current", "zsync|" + url + "/current.zsync");
    const auto [older, olderSha1] = image("Older", "zsync|" + url + "/older.zsync");
    const auto [gone, goneSha1] = image("Gone", "zsync|" + url + "/gone.zsync");
    const auto [silent, silentSha1] = image("Silent", std::nullopt);
    {
        const std::scoped_lock lock(*mutex);
        (*controls)["/current.zsync"] = currentSha1;
        (*controls)["/older.zsync"] = sha1Of("the bytes of the next release");
    }

    const auto checked = [&](const QString& path) {
        auto box = std::make_shared<Box>();
        AppUpdate::check(
            path, {},
            [box](State state) {
                const std::scoped_lock lock(box->mutex);
                box->state = std::move(state);
                ++box->calls;
            },
            settings, sources);
        return wait(box);
    };
    // Used long ago: checking reads every byte of the image and still leaves its "last used" where it was.
    const std::int64_t longAgo = ::time(nullptr) - 1008 * 86400;
    const struct timespec times[2] = {{longAgo, 0}, {longAgo - 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, current.toStdString().c_str(), times, 0), 0);
    EXPECT_EQ(checked(current), State::upToDate());
    struct stat after {};
    ASSERT_EQ(::stat(current.toStdString().c_str(), &after), 0);
    EXPECT_EQ(after.st_atim.tv_sec, longAgo);
    EXPECT_EQ(checked(older), State::available({}));  // the control file tells no version
    EXPECT_EQ(checked(gone), State::unknown());
    EXPECT_EQ(checked(silent), State::unknown());
    EXPECT_EQ(server.requests().size(), 3u);  // an image without update information asks nothing
}

TEST_F(AppUpdateTest, AFlatpakAsksItsInstallationsRemotesOnceASweep)
{
    FlatpakListingRunner runner;
    runner.listings[true] = "org.example.Viewer\t2.1\norg.example.Nameless\t\n";
    runner.listings[false] = std::nullopt;  // the machine's remotes cannot be reached
    const std::filesystem::path user = home.root() / "user-flatpak", machine = home.root() / "system-flatpak";
    AppUpdate::Sources sources{.places = {.userFlatpak = user, .systemFlatpak = machine},
                               .runner = &runner,
                               .listings = AppUpdate::Sources::newListings()};
    const auto deployment = [](const std::filesystem::path& installation, const char* id) {
        return QString::fromStdString((installation / "app" / id / "current/active").string());
    };
    EXPECT_EQ(AppUpdate::localState(deployment(user, "org.example.Viewer"), sources), State::available("2.1"));
    EXPECT_EQ(AppUpdate::localState(deployment(user, "org.example.Nameless"), sources), State::available({}));
    EXPECT_EQ(AppUpdate::localState(deployment(user, "org.example.Current"), sources), State::upToDate());
    EXPECT_EQ(AppUpdate::localState(deployment(machine, "org.example.Tool"), sources), State::unknown());
    EXPECT_EQ(runner.calls, 2);  // one listing per installation, however many applications

    sources.runner = nullptr;
    EXPECT_EQ(AppUpdate::localState(deployment(user, "org.example.Viewer"), sources), State::unknown());
}

TEST_F(AppUpdateTest, APackagedApplicationComparesItsPackageWithTheNewestAutomaticSource)
{
    const std::filesystem::path applications = home.root() / "usr/share/applications";
    std::string status;
    const auto package = [&](const std::string& name, const std::string& version) {
        status +=
            "Package: " + name + "\nStatus: install ok installed\nArchitecture: amd64\nVersion: " + version + "\n\n";
        home.write("var/lib/dpkg/info/" + name + ".list", (applications / (name + ".desktop")).string() + "\n");
        home.write("usr/share/applications/" + name + ".desktop", "[Desktop Entry]\nType=Application\n");
    };
    package("viewer", "1.0-1");
    package("editor", "2:3.1-2");
    package("backported", "5.0-1");
    package("local", "0.1");
    home.write("var/lib/dpkg/status", status);
    home.write("usr/share/applications/own.desktop", "[Desktop Entry]\nType=Application\n");
    const std::string lists_ = "var/lib/apt/lists/";
    home.write(lists_ + "deb.example.org_dists_stable_InRelease", "Origin: Example\nSuite: stable\n");
    home.write(lists_ + "deb.example.org_dists_stable_main_binary-amd64_Packages",
               "Package: viewer\nVersion: 1.2-1\n\nPackage: viewer\nVersion: 1.0-1\n\nPackage: editor\n"
               "Version: 3.9-1\n\nPackage: backported\nVersion: 5.0-1\n");
    home.write(lists_ + "deb.example.org_dists_stable-backports_InRelease",
               "Origin: Example Backports\nNotAutomatic: yes\nButAutomaticUpgrades: yes\n");
    home.write(lists_ + "deb.example.org_dists_stable-backports_main_binary-amd64_Packages",
               "Package: backported\nVersion: 6.0-1~bpo1\n");

    const AppUpdate::Sources sources{
        .places = {.dataFolders = {home.root() / "usr/share"}, .dpkgAdmin = home.root() / "var/lib/dpkg"},
        .aptLists = home.root() / "var/lib/apt/lists"};
    const auto entry = [&](const char* name) {
        return QString::fromStdString((applications / (std::string(name) + ".desktop")).string());
    };
    // Every state of a packaged application carries the version dpkg records.
    const auto installed = [](State state, const char* version) {
        state.installedVersion = QString::fromUtf8(version);
        return state;
    };
    EXPECT_EQ(AppUpdate::localState(entry("viewer"), sources), installed(State::available("1.2-1"), "1.0-1"));
    EXPECT_EQ(AppUpdate::localState(entry("editor"), sources), installed(State::upToDate(), "2:3.1-2"));  // epoch
    EXPECT_EQ(AppUpdate::localState(entry("backported"), sources), installed(State::upToDate(), "5.0-1"));
    EXPECT_EQ(AppUpdate::localState(entry("local"), sources), installed(State::unknown(), "0.1"));  // not offered
    EXPECT_EQ(AppUpdate::localState(entry("own"), sources), State::unknown());  // no package owns it

    // Without apt's lists nothing says whether a newer one exists, but the installed version is still known.
    AppUpdate::Sources unread = sources;
    unread.aptLists = home.root() / "nowhere";
    EXPECT_EQ(AppUpdate::localState(entry("viewer"), unread), installed(State::unknown(), "1.0-1"));
}

TEST(AppUpdatePath, AGestureOnlyWhereAnUpdatePathExists)
{
    const DesktopApplicationPlaces places{.appImageFolders = {"/home/ana/Applications"},
                                          .userFlatpak = "/home/ana/.local/share/flatpak"};
    using Kind = AppUpdate::UpdatePath::Kind;
    EXPECT_EQ(
        AppUpdate::updatePath(u"/home/ana/.local/share/flatpak/app/org.example.Viewer/current/active"_s, places, false),
        (AppUpdate::UpdatePath{Kind::flatpak, "org.example.Viewer", true}));
    EXPECT_EQ(AppUpdate::updatePath(u"/var/lib/flatpak/app/org.example.Tool/current/active"_s, places, false),
              (AppUpdate::UpdatePath{Kind::flatpak, "org.example.Tool", false}));
    EXPECT_EQ(AppUpdate::updatePath(u"/usr/share/applications/vim.desktop"_s, places, true).kind, Kind::softwareCentre);
    EXPECT_EQ(AppUpdate::updatePath(u"/usr/share/applications/vim.desktop"_s, places, false).kind, Kind::none);
    EXPECT_EQ(AppUpdate::updatePath(u"/home/ana/Applications/Tool.AppImage"_s, places, true).kind, Kind::none);
}

// This machine's packaged applications against apt's own candidate, where apt is installed.
TEST(AppUpdateOnThisMachine, PackagedApplicationsAgreeWithAptsCandidates)
{
    ProcessCommandRunner runner;
    if (runner.run({"apt-cache", "--version"}).exitStatus != 0) GTEST_SKIP() << "apt is not installed";
    const AppUpdate::Sources sources = AppUpdate::Sources::ofThisSession();
    const std::vector<DesktopApplication> apps = DesktopApplications::scan(sources.places);
    const std::optional<DpkgDatabase> dpkg = DpkgDatabase::read(sources.places.dpkgAdmin, ".desktop");
    if (!dpkg) GTEST_SKIP() << "dpkg's database cannot be read here";
    int compared = 0;
    for (const DesktopApplication& app : apps) {
        if (app.kind != DesktopAppKind::package) continue;
        const DpkgPackage* owner = dpkg->owner(app.path);
        if (!owner) continue;
        const CommandResult policy = runner.run({"apt-cache", "policy", owner->name});
        const auto field = [&](const std::string& key) {
            const std::size_t at = policy.out.find(key);
            if (at == std::string::npos) return std::string();
            const std::size_t start = policy.out.find_first_not_of(' ', at + key.size());
            return policy.out.substr(start, policy.out.find('\n', start) - start);
        };
        const std::string installed = field("Installed:"), candidate = field("Candidate:");
        if (installed.empty() || candidate.empty() || candidate == "(none)") continue;
        const std::optional<State> state = AppUpdate::localState(QString::fromStdString(app.path.string()), sources);
        ASSERT_TRUE(state) << app.path;
        if (state->kind == State::Kind::unknown) continue;  // no list offers it: apt names the installed one
        const bool newer = DebianVersions::compare(candidate, installed) > 0;
        EXPECT_EQ(state->kind, newer ? State::Kind::available : State::Kind::upToDate)
            << owner->name << " installed " << installed << ", candidate " << candidate;
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "no packaged application with a candidate here";
}
