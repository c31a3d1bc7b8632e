// The update check against appcast feeds served over HTTPS on 127.0.0.1 with the fixture certificate: what each
// bundle and feed gives, which requests are made and what each enters in the ledger of outgoing connections.
// Nothing here leaves the loopback interface.

#include "AppUpdate.h"

#include "Defaults/Defaults.h"
#include "LoopbackHttpServer.h"
#include "LoopbackHttpsServer.h"
#include "ManualClock.h"
#include "TempHome.h"
#include "V5SortiesDeclarees.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>

using State = AppUpdate::State;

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

TEST_F(AppUpdateTest, AppStoreReceiptWinsWithoutAnyRequest)
{
    LoopbackHttpsServer server(serving({{"/feed", ok(feedWith(item(shortVersion("9.0"))))}}));
    const QString app = bundleWithFeed("Store", server.url().toStdString() + "/feed");
    home.write("Applications/Store.app/Contents/_MASReceipt/receipt", "receipt");
    EXPECT_EQ(check(app), State::appStore());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(ledger.lignes().empty());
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
