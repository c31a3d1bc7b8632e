// The update service against feeds served on 127.0.0.1: what each check shows and what it enters in the ledger of
// outgoing connections. Nothing here leaves the loopback interface.

#include "UpdaterService.h"

#include "Defaults/Defaults.h"
#include "LoopbackHttpServer.h"
#include "ManualClock.h"
#include "Outgoing/V5SortiesDeclarees.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

std::string feedOf(const std::string& version)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:maj="urn:orvanel:mises-a-jour"><channel><title>Orvanel</title>
<item><title>Orvanel )" +
           version + R"(</title><link>https://orvanel.app/versions/)" + version + R"(</link>
<maj:version>)" +
           version +
           R"(</maj:version><description><![CDATA[<p>Démarrage plus rapide.</p>]]></description></item>
<item><title>Orvanel 1.0.0</title><maj:version>1.0.0</maj:version></item>
</channel></rss>)";
}

// Keeps every outcome in order of arrival, so a test can count them as well as read the last one.
struct RecordingDriver final : UpdateUserDriver {
    void show(const UpdateCheckOutcome& outcome) override { outcomes.push_back(outcome); }
    std::vector<UpdateCheckOutcome> outcomes;
};

class UpdaterServiceTest : public testing::Test {
protected:
    UpdaterSettings settingsFor(const std::string& feed) const
    {
        // The running version is 1.2.0, so a feed of 1.3.0 is newer and a feed of 1.2.0 is the
        // same version.
        UpdaterSettings settings;
        settings.feed = QUrl(QString::fromStdString(feed));
        settings.defaultHost = QStringLiteral("orvanel.app");
        settings.runningVersion = QStringLiteral("1.2.0");
        settings.maxFeedBytes = 64 * 1024;
        settings.timeout = std::chrono::milliseconds(2000);
        settings.plainHttpToLoopback = true;  // the test's servers speak plain http on 127.0.0.1
        return settings;
    }
    // Runs one check through the command's action and waits for its outcome and its ledger entries.
    const UpdateCheckOutcome* check(UpdaterService& service)
    {
        // The count is taken before the check starts, so an outcome left by an earlier check is
        // not taken for this one.
        const std::size_t before = driver.outcomes.size();
        service.controller()->checkForUpdates();
        // Waiting runs the event loop, which the network exchange needs to move on. The 10 seconds
        // exceed the 2 second request timeout, so a silent server still ends in an outcome. Null
        // means none came, and callers assert on it before reading.
        if (!QTest::qWaitFor([&] { return driver.outcomes.size() > before; }, 10'000)) return nullptr;
        // Delivers the calls queued for the ledger now, so a caller that counts its rows right
        // after the check sees them.
        QCoreApplication::sendPostedEvents(&ledger, QEvent::MetaCall);
        // Points into the driver's vector, so it holds only until the next outcome is added or the
        // vector is cleared.
        return &driver.outcomes.back();
    }

    // The order of these members matters: the store lives in the folder, and the ledger holds the
    // store's address and is built on the clock. Members are destroyed in reverse, so the ledger
    // goes before what it uses.
    QTemporaryDir folder;
    Defaults store{Defaults::kOutgoingSuite, std::filesystem::path(folder.path().toStdString())};
    ManualClock clock;
    V5SortiesDeclarees ledger{&store, clock};
    RecordingDriver driver;
};

std::string feedPath(const LoopbackHttpServer& server) { return server.url() + "/appcast.xml"; }

}  // namespace

TEST_F(UpdaterServiceTest, ANewerVersionIsShownWithItsNotesAndPage)
{
    LoopbackHttpServer server([](const LoopbackRequest&) -> LoopbackResponse {
        return {200, {}, feedOf("1.3.0"), {}};
    });
    UpdaterService service(settingsFor(feedPath(server)), driver, &ledger);
    const UpdateCheckOutcome* outcome = check(service);
    ASSERT_TRUE(outcome);

    EXPECT_EQ(outcome->kind, UpdateCheckOutcome::Kind::newerVersion);
    EXPECT_EQ(outcome->message, u"La version 1.3.0 est disponible. Vous utilisez la version 1.2.0.");
    EXPECT_EQ(outcome->notes, u"Démarrage plus rapide.");
    EXPECT_EQ(outcome->page, QUrl(QStringLiteral("https://orvanel.app/versions/1.3.0")));
    EXPECT_EQ(outcome->openPageButton, u"Voir la nouvelle version");
    ASSERT_EQ(ledger.lignes().size(), 1u);
    // The recorded host is the one in the feed address, not the default host orvanel.app. The last
    // field tells a successful exchange from a failed one.
    EXPECT_EQ(ledger.lignes()[0], (V5SortieDeclaree{"orvanel", "127.0.0.1", clock.wallNow(), true}));
    ASSERT_EQ(server.requests().size(), 1u);  // the feed only: nothing is downloaded
    EXPECT_EQ(server.requests()[0].target, "/appcast.xml");
}

TEST_F(UpdaterServiceTest, TheSameVersionGivesOneSuccessfulEntryAndNoFailure)
{
    LoopbackHttpServer server([](const LoopbackRequest&) -> LoopbackResponse {
        return {200, {}, feedOf("1.2.0"), {}};
    });
    UpdaterService service(settingsFor(feedPath(server)), driver, &ledger);
    const UpdateCheckOutcome* outcome = check(service);
    ASSERT_TRUE(outcome);

    EXPECT_EQ(outcome->kind, UpdateCheckOutcome::Kind::upToDate);
    EXPECT_EQ(outcome->title, u"Orvanel est à jour");
    EXPECT_EQ(outcome->message, u"La version 1.2.0 est la plus récente.");
    EXPECT_TRUE(outcome->openPageButton.isEmpty());
    // Finding nothing newer is still a successful exchange; the count of one rules out a failed
    // row beside it.
    ASSERT_EQ(ledger.lignes().size(), 1u);
    EXPECT_EQ(ledger.lignes()[0], (V5SortieDeclaree{"orvanel", "127.0.0.1", clock.wallNow(), true}));
}

TEST_F(UpdaterServiceTest, EachBadAnswerAbortsWithItsReasonAndOneFailedEntry)
{
    // Declared before the table because the redirect case captures it by reference. It is filled
    // in for each case once that case's server exists, since the address comes from the server.
    std::string selfUrl;
    const struct {
        const char* name;
        std::function<LoopbackResponse()> answer;
        const char16_t* reason;
    } cases[] = {
        {"404",
         [] {
             return LoopbackResponse{404, {}, "absent", {}};
         },
         u"Le serveur des mises à jour a répondu par l’erreur 404."},
        {"500",
         [] {
             return LoopbackResponse{500, {}, "panne", {}};
         },
         u"Le serveur des mises à jour a répondu par l’erreur 500."},
        {"a redirect loop",
         [&] {
             // Sends the client back to the address it just asked for, so following redirects
             // never reaches a feed.
             return LoopbackResponse{302, {{"Location", selfUrl}}, {}, {}};
         },
         u"Le serveur des mises à jour renvoie sans fin vers d’autres adresses."},
        {"a silent server", [] { return LoopbackResponse{.hold = true}; },
         u"Le serveur des mises à jour n’a pas répondu à temps."},
        {"a body that is not XML",
         [] {
             // The HTTP exchange succeeds with a 200 here and in the two cases below, yet the
             // ledger row must be a failed one: the content decides too.
             return LoopbackResponse{200, {}, "Bienvenue sur notre site", {}};
         },
         u"La réponse du serveur n’est pas un flux de mises à jour lisible."},
        {"an item without a version",
         [] {
             return LoopbackResponse{
                 200, {}, R"(<rss version="2.0"><channel><item><title>Orvanel</title></item></channel></rss>)", {}};
         },
         u"Une version du flux de mises à jour n’a pas de numéro."},
        {"a response over the bound",
         [] {
             // One byte over the limit set in settingsFor: 65,537 against 65,536.
             return LoopbackResponse{200, {}, std::string(64 * 1024 + 1, 'x'), {}};
         },
         u"La réponse du serveur des mises à jour est trop volumineuse."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver.outcomes.clear();
        // The ledger is shared by all the cases and its rows add up, so each case checks the
        // growth and not the total.
        const std::size_t rowsBefore = ledger.lignes().size();
        // Gives each case its own time, so the last row cannot match by being the one the previous
        // case left.
        clock.advance(std::chrono::seconds(10));
        // Declared before the service, so it is destroyed after it and outlives the check.
        LoopbackHttpServer server([&](const LoopbackRequest&) { return c.answer(); });
        selfUrl = feedPath(server);
        UpdaterSettings settings = settingsFor(selfUrl);
        // Shortens the wait for the silent server while staying far below the 10 seconds that
        // check() allows.
        settings.timeout = std::chrono::milliseconds(300);
        UpdaterService service(settings, driver, &ledger);

        const UpdateCheckOutcome* outcome = check(service);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->kind, UpdateCheckOutcome::Kind::failed);
        EXPECT_EQ(outcome->title, u"Impossible de rechercher les mises à jour");
        EXPECT_EQ(outcome->message, QString::fromUtf16(c.reason));
        ASSERT_EQ(ledger.lignes().size(), rowsBefore + 1);
        EXPECT_EQ(ledger.lignes().back(), (V5SortieDeclaree{"orvanel", "127.0.0.1", clock.wallNow(), false}));
        // A failed check must leave the service ready for another one.
        EXPECT_TRUE(service.canCheck());
    }
}

TEST_F(UpdaterServiceTest, ARedirectToAnotherHostRecordsTheFeedAddresssHost)
{
    // The mirror comes first because the origin's handler captures it to build the redirect
    // address.
    LoopbackHttpServer mirror([](const LoopbackRequest&) -> LoopbackResponse {
        return {200, {}, feedOf("1.2.0"), {}};
    });
    LoopbackHttpServer origin([&](const LoopbackRequest&) -> LoopbackResponse {
        return {302, {{"Location", feedPath(mirror)}}, {}, {}};
    });
    // Both servers sit on 127.0.0.1; the feed address names the first one "localhost".
    const std::string feed = "http://localhost:" + origin.url().substr(origin.url().rfind(':') + 1) + "/appcast.xml";
    // The port in the feed address is whatever follows the last colon of the origin's own address.
    UpdaterService service(settingsFor(feed), driver, &ledger);
    const UpdateCheckOutcome* outcome = check(service);
    ASSERT_TRUE(outcome);

    EXPECT_EQ(outcome->kind, UpdateCheckOutcome::Kind::upToDate);
    EXPECT_EQ(mirror.requests().size(), 1u);
    ASSERT_EQ(ledger.lignes().size(), 1u);
    // One check gives one row even though two servers were asked. The different host names are
    // what make the test tell them apart: recording the redirect's target would show 127.0.0.1.
    EXPECT_EQ(ledger.lignes()[0], (V5SortieDeclaree{"orvanel", "localhost", clock.wallNow(), true}));
}

// Nothing went out, so the ledger of outgoing connections holds nothing of it.
TEST_F(UpdaterServiceTest, WithoutAUsableFeedAddressTheCheckAbortsAtOnceAndRecordsNothing)
{
    // settingsFor allows plain http to loopback, so the two http cases show that this leave does
    // not extend to a public name or to a private network address.
    const struct {
        const char* feed;
        const char16_t* reason;
    } cases[] = {
        {"", u"Aucune adresse de mises à jour n’est réglée."},
        {"file:///etc/passwd", u"L’adresse des mises à jour n’est pas valide."},
        // Plain http is refused but to this machine's own test servers, before anything goes out.
        {"http://maj.orvanel.app/flux.xml",
         u"L’adresse des mises à jour est refusée : seules les adresses https sont acceptées."},
        {"http://10.0.0.1/flux.xml",
         u"L’adresse des mises à jour est refusée : seules les adresses https sont acceptées."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feed);
        driver.outcomes.clear();
        const std::size_t rowsBefore = ledger.lignes().size();
        UpdaterService service(settingsFor(c.feed), driver, &ledger);
        // Called directly and not through check(), which would wait and so hide an outcome that
        // came late.
        service.controller()->checkForUpdates();
        ASSERT_EQ(driver.outcomes.size(), 1u);  // no network round: the outcome is there on return
        EXPECT_EQ(driver.outcomes[0].message, QString::fromUtf16(c.reason));
        // Without this, a row still queued for the ledger would escape the count below.
        QCoreApplication::sendPostedEvents(&ledger, QEvent::MetaCall);
        EXPECT_EQ(ledger.lignes().size(), rowsBefore);
    }
    // After all the cases the summary must read exactly as that of an empty ledger.
    EXPECT_EQ(ledger.resume(clock.wallNow()).phrase(), V5ResumeDesSorties::vide.phrase());
}

TEST_F(UpdaterServiceTest, CanCheckIsFalseDuringACheckOnlyAndNothingChecksUnasked)
{
    LoopbackHttpServer server([](const LoopbackRequest&) -> LoopbackResponse {
        return {200, {}, feedOf("1.2.0"), {}};
    });
    UpdaterService service(settingsFor(feedPath(server)), driver, &ledger);
    EXPECT_TRUE(service.canCheck());  // started at creation
    QSignalSpy changes(&service, &UpdaterService::canCheckChanged);

    // Gives a check queued at creation the chance to start, so that the absence of requests means
    // something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests().empty());  // no check of its own accord

    service.controller()->checkForUpdates();
    // The state changes before the call returns, which is what lets the second call below be
    // turned away.
    EXPECT_FALSE(service.canCheck());
    service.controller()->checkForUpdates();  // ignored while one runs
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.canCheck(); }, 10'000));
    // One change to false when the check starts and one back to true when it ends; a second
    // accepted check would add to them.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(driver.outcomes.size(), 1u);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(UpdaterDelegate, RecordsFailuresOfItsOwnDomainOnlyNeverANoUpdateFoundNorACheckThatNeverWentOut)
{
    QTemporaryDir folder;
    Defaults store{Defaults::kOutgoingSuite, std::filesystem::path(folder.path().toStdString())};
    ManualClock clock;
    V5SortiesDeclarees ledger(&store, clock);
    RecordingDriver driver;
    UpdaterSettings settings;
    settings.feed = QUrl(QStringLiteral("https://maj.orvanel.app/flux.xml"));
    // No check is started on this updater. It only supplies the feed address, while the test calls
    // the delegate itself with made-up errors, so nothing goes out.
    const FeedUpdater updater(settings, nullptr, driver);
    UpdaterDelegate delegate(&ledger);

    // The same code appears under both domains: feedDownloadFailed is recorded under the updater's
    // own and ignored under QNetworkReply. Both domain and code therefore count.
    const struct {
        const char* domain;
        int code;
        bool recorded;
    } cases[] = {
        {UpdaterError::kDomain, UpdaterError::noUpdateFound, false},
        {UpdaterError::kDomain, UpdaterError::feedDownloadFailed, true},
        {UpdaterError::kDomain, UpdaterError::feedUnreadable, true},
        {UpdaterError::kDomain, UpdaterError::noFeedAddress, false},  // no request was sent
        {"QNetworkReply", UpdaterError::feedDownloadFailed, false},
        {"QNetworkReply", UpdaterError::noUpdateFound, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.domain) + " " + std::to_string(c.code));
        const std::size_t before = ledger.lignes().size();
        delegate.didAbort(updater, {.domain = QString::fromLatin1(c.domain), .code = c.code, .reason = {}});
        QCoreApplication::sendPostedEvents(&ledger, QEvent::MetaCall);
        ASSERT_EQ(ledger.lignes().size(), before + (c.recorded ? 1 : 0));
        if (c.recorded) {
            // The host comes from the updater's feed address, as the error itself carries none.
            EXPECT_EQ(ledger.lignes().back(), (V5SortieDeclaree{"orvanel", "maj.orvanel.app", clock.wallNow(), false}));
        }
    }
}

TEST(UpdaterSettings, ReadsTheFeedAddressAndDefaultHostFromTheStandardSuite)
{
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, std::filesystem::path(folder.path().toStdString())};
    // The folder is new and nothing has been set, so these are the built-in values.
    const UpdaterSettings builtIn = UpdaterSettings::fromDefaults(defaults);
    EXPECT_TRUE(builtIn.feed.isEmpty());  // no feed until one is set: a check then aborts without going out
    EXPECT_EQ(builtIn.defaultHost, u"orvanel.app");
    EXPECT_FALSE(builtIn.runningVersion.isEmpty());

    // The spaces around the address are there on purpose: they must be trimmed, as the expected
    // URL has none.
    defaults.setString(UpdaterSettings::kFeedKey, " https://maj.exemple.test/flux.xml ");
    defaults.setString(UpdaterSettings::kDefaultHostKey, "maj.exemple.test");
    const UpdaterSettings set = UpdaterSettings::fromDefaults(defaults);
    EXPECT_EQ(set.feed, QUrl(QStringLiteral("https://maj.exemple.test/flux.xml")));
    EXPECT_EQ(set.defaultHost, u"maj.exemple.test");
}
