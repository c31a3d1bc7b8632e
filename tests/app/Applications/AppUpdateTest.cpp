// The update check of this system's applications: AppImages against zsync control files served over HTTPS on
// 127.0.0.1 with the fixture certificate (which requests are made and what each enters in the ledger of outgoing
// connections), Flatpaks against their installation's listing, packaged entries against apt's lists. Nothing here
// leaves the loopback interface.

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
#include "Outgoing/V5SortiesDeclarees.h"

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

// The SHA-1 that a control file gives for bytes no installed image has.
const std::string kNextRelease = sha1Of("the bytes of the next release");

// A zsync control file's header giving `sha1`, then `padding` bytes of block checksums.
std::string controlFile(const std::string& sha1, std::size_t padding = 1)
{
    return "zsync: 0.6.2\nFilename: Tool.AppImage\nSHA-1: " + sha1 + "\n\n" + std::string(padding, '\x07');
}

LoopbackResponse ok(std::string body) { return {200, {}, std::move(body), {}}; }

// Control files by request target, set once the images that name the server are written.
class ControlFiles {
public:
    void set(const std::string& target, std::string body)
    {
        const std::scoped_lock lock(m_mutex);
        m_bodies[target] = std::move(body);
    }
    LoopbackResponse answer(const LoopbackRequest& request)
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_bodies.find(request.target);
        return found != m_bodies.end() ? ok(found->second) : LoopbackResponse{404, {}, "absent", {}};
    }

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_bodies;
};

class AppUpdateTest : public testing::Test {
protected:
    AppUpdateTest()
    {
        settings.extraAuthorities = {LoopbackHttpsServer::certificate()};
        settings.ledger = &ledger;
        settings.transferTimeout = std::chrono::milliseconds(5'000);
    }

    struct Image {
        QString path;
        std::string sha1;
    };
    // An AppImage in `folder` (the AppImage folder unless told) whose update information is `information` (none
    // when absent).
    Image image(const std::string& name, const std::optional<std::string>& information,
                const std::string& folder = "Applications") const
    {
        const std::string bytes = elfWith(information) + "the image's file system of " + name;
        return {QString::fromStdString(home.write(folder + "/" + name + ".AppImage", bytes).string()), sha1Of(bytes)};
    }
    // An AppImage whose control file is at `url`.
    Image imageAsking(const std::string& name, const std::string& url) const { return image(name, "zsync|" + url); }

    LoopbackHttpServer::Handler servingControls() const
    {
        return [controls = controls](const LoopbackRequest& request) { return controls->answer(request); };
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
    std::shared_ptr<Box> start(const QString& appPath)
    {
        auto box = std::make_shared<Box>();
        AppUpdate::check(
            appPath,
            [box](State state) {
                const std::scoped_lock lock(box->mutex);
                box->state = std::move(state);
                ++box->calls;
            },
            settings, imageSources);
        return box;
    }

    // Runs one check to its end, then lets the ledger take the rows posted to it.
    std::optional<State> check(const QString& appPath) { return wait(start(appPath)); }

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
    AppUpdate::Sources imageSources{.places = {.appImageFolders = {home.root() / "Applications"}}};
    std::shared_ptr<ControlFiles> controls = std::make_shared<ControlFiles>();
};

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
    LoopbackHttpsServer server(servingControls());
    const std::string url = server.url().toStdString();
    const Image current = imageAsking("Current", url + "/current.zsync");
    const Image older = imageAsking("Older", url + "/older.zsync");
    const Image gone = imageAsking("Gone", url + "/gone.zsync");
    const Image silent = image("Silent", std::nullopt);
    // The same kind of file outside the AppImage folders is no AppImage of this session: nothing says what it offers.
    const Image elsewhere = image("Current", "zsync|" + url + "/current.zsync", "opt");
    controls->set("/current.zsync", controlFile(current.sha1));
    controls->set("/older.zsync", controlFile(kNextRelease));

    // Used long ago: checking reads every byte of the image and still leaves its "last used" where it was.
    const std::int64_t longAgo = ::time(nullptr) - 1008 * 86400;
    const struct timespec times[2] = {{longAgo, 0}, {longAgo - 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, current.path.toStdString().c_str(), times, 0), 0);
    EXPECT_EQ(check(current.path), State::upToDate());
    struct stat after {};
    ASSERT_EQ(::stat(current.path.toStdString().c_str(), &after), 0);
    EXPECT_EQ(after.st_atim.tv_sec, longAgo);
    EXPECT_EQ(check(older.path), State::available({}));  // the control file tells no version
    EXPECT_EQ(check(gone.path), State::unknown());
    EXPECT_EQ(check(silent.path), State::unknown());
    EXPECT_EQ(check(elsewhere.path), State::unknown());
    EXPECT_EQ(check(QString::fromStdString((home.root() / "Applications/Missing.AppImage").string())),
              State::unknown());

    // Neither the image without update information, nor the program elsewhere, nor the missing image asks anything.
    ASSERT_EQ(server.requests().size(), 3u);
    for (const LoopbackRequest& request : server.requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.headers.at("user-agent"), AppcastReader::kUserAgent);
    }
    EXPECT_EQ(ledgerOutcomes(), (std::vector<bool>{true, true, true}));  // a 404 is an answer
}

TEST_F(AppUpdateTest, AControlFileOfFiveMillionBytesOrMoreIsNotRead)
{
    LoopbackHttpsServer server(servingControls());
    const Image under = imageAsking("Under", server.url().toStdString() + "/under");
    const Image at = imageAsking("At", server.url().toStdString() + "/at");
    const std::size_t header = controlFile(under.sha1, 0).size();
    controls->set("/under", controlFile(under.sha1, 4'999'999 - header));
    controls->set("/at", controlFile(at.sha1, 5'000'000 - header));
    EXPECT_EQ(check(under.path), State::upToDate());
    EXPECT_EQ(check(at.path), State::unknown());
    EXPECT_EQ(ledgerOutcomes(), (std::vector<bool>{true, true}));  // both answered
}

TEST_F(AppUpdateTest, LedgerTellsAnsweredRequestsFromFailedOnes)
{
    settings.transferTimeout = std::chrono::milliseconds(300);
    const std::string control = controlFile(kNextRelease, 100);
    LoopbackHttpServer plain([control](const LoopbackRequest&) { return ok(control); });
    LoopbackHttpsServer server([&plain, control](const LoopbackRequest& request) -> LoopbackResponse {
        if (request.target == "/missing") return {404, {}, "absent", {}};
        if (request.target == "/silent") return {200, {}, {}, {}, true};
        if (request.target == "/to-http") return {301, {{"Location", plain.url() + "/control"}}, {}, {}};
        if (request.target == "/to-https") return {302, {{"Location", "/control"}}, {}, {}};
        if (request.target == "/cookie") return {200, {{"Set-Cookie", "session=secret; Path=/"}}, control, {}};
        // Cut once the header is whole: only the failed transfer tells it from a complete answer.
        if (request.target == "/cut") return {200, {}, control, controlFile(kNextRelease, 0).size() + 10};
        return ok(control);
    });
    const std::string base = server.url().toStdString();
    struct Case {
        const char* path;
        State expected;
        bool answered;
    };
    const Case cases[] = {
        {"/missing", State::unknown(), true},    {"/silent", State::unknown(), false},
        {"/to-http", State::unknown(), false},   {"/to-https", State::available({}), true},
        {"/cookie", State::available({}), true}, {"/cut", State::unknown(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(check(imageAsking(c.path + 1, base + c.path).path), c.expected) << c.path;
    std::vector<bool> answered;
    for (const Case& c : cases) answered.push_back(c.answered);
    EXPECT_EQ(ledgerOutcomes(), answered);

    EXPECT_TRUE(plain.requests().empty());  // the less safe address is never asked
    for (const LoopbackRequest& request : server.requests()) EXPECT_EQ(request.headers.count("cookie"), 0u);
}

// The silence that gives a request up is counted on the settings' clock from the start of its connection: a server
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
        {"answers_just_in_time", Server::answersLate, State::available({}), true},
        {"never_answers", Server::silent, State::unknown(), false},
        {"handshake_never_completes", Server::mute, State::unknown(), false},
    };
    for (const Case& c : cases) {
        ManualClock requestClock;  // this request's alone: its one pending timer is the request's check
        settings.clock = &requestClock;
        LoopbackHttpsServer https([](const LoopbackRequest&) { return LoopbackResponse{200, {}, {}, {}, true}; });
        QTcpServer mute;  // takes connections and never sends a byte, not even its side of the TLS handshake
        ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
        const std::string url = c.server == Server::mute
                                    ? "https://127.0.0.1:" + std::to_string(mute.serverPort()) + "/control"
                                    : https.url().toStdString() + "/control";
        const auto box = start(imageAsking(c.name, url).path);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return c.server == Server::mute ? requestClock.pendingTimers() == 1 : https.requests().size() == 1; },
            20'000))
            << c.name;

        requestClock.advance(std::chrono::milliseconds(7'999));
        if (c.server == Server::answersLate) {
            https.answerHeld(ok(controlFile(kNextRelease)));
        } else {
            QTest::qWait(0);
            EXPECT_EQ(box->callCount(), 0) << c.name;
            // The mute server's connection never gets past its start, which armed the check. The silent one's last
            // steps (its handshake, the request sent) may reach the request thread only after the first move, so it
            // is moved a whole silence further.
            requestClock.advance(std::chrono::milliseconds(c.server == Server::mute ? 2 : 8'001));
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
    ManualClock requestClock;
    settings.clock = &requestClock;
    settings.transferTimeout = std::chrono::hours(1);  // silence alone never gives this request up
    LoopbackHttpsServer https([](const LoopbackRequest&) { return LoopbackResponse{200, {}, {}, {}, true}; });
    const auto box = start(imageAsking("Trickle", https.url().toStdString() + "/control").path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return https.requests().size() == 1; }, 20'000));
    https.sendToHeld(
        QByteArray::fromStdString("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + controlFile(kNextRelease)));
    for (int second = 5; second <= 60; second += 5) {  // to 1 ms before the deadline
        requestClock.advance(std::chrono::seconds(5) - std::chrono::milliseconds(second == 60 ? 1 : 0));
        https.sendToHeld("\x07");
        QTest::qWait(0);
        EXPECT_EQ(box->callCount(), 0) << second;
    }
    requestClock.advance(std::chrono::milliseconds(2));
    EXPECT_EQ(wait(box), State::unknown());
    EXPECT_EQ(ledgerOutcomes(), std::vector<bool>{false});
}

// The request itself asks no address that is not https, whoever calls it: no request, no ledger row.
TEST_F(AppUpdateTest, TheRequestAsksOnlyHttpsAddresses)
{
    LoopbackHttpServer plain([](const LoopbackRequest&) { return ok(controlFile(kNextRelease)); });
    for (const std::string& address : {plain.url() + "/control", "ftp://127.0.0.1/control"s, "https:///control"s}) {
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
    LoopbackHttpsServer server(servingControls());
    const Image untrusted = imageAsking("Untrusted", server.url().toStdString() + "/control");
    controls->set("/control", controlFile(untrusted.sha1));
    EXPECT_EQ(check(untrusted.path), State::unknown());
    EXPECT_EQ(ledgerOutcomes(), std::vector<bool>{false});
}

TEST_F(AppUpdateTest, ChecksRunAtTheSameTimeEachGetTheirOwnAnswer)
{
    LoopbackHttpsServer server(servingControls());
    // By threes: the image's own bytes, another release's, no control file at all.
    const auto expected = [](int i) {
        return i % 3 == 0 ? State::upToDate() : i % 3 == 1 ? State::available({}) : State::unknown();
    };
    std::vector<Image> images;
    for (int i = 0; i < 12; ++i) {
        const std::string target = "/control" + std::to_string(i);
        images.push_back(imageAsking("App" + std::to_string(i), server.url().toStdString() + target));
        if (i % 3 == 0) controls->set(target, controlFile(images.back().sha1));
        if (i % 3 == 1) controls->set(target, controlFile(kNextRelease));
    }

    std::mutex mutex;
    std::map<int, State> states;
    for (int i = 0; i < 12; ++i)
        AppUpdate::check(
            images[static_cast<std::size_t>(i)].path,
            [&mutex, &states, i](State state) {
                const std::scoped_lock lock(mutex);
                states.emplace(i, std::move(state));
            },
            settings, imageSources);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::scoped_lock lock(mutex);
            return states.size() == 12;
        },
        30'000));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(states.at(i), expected(i)) << i;
    EXPECT_EQ(server.requests().size(), 12u);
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
        const DpkgInstalledPackage* owner = dpkg->owner(app.path);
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
