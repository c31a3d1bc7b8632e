// The inventory model on fixture applications (AppImages, desktop entries, a Flatpak) under a throw-away home, with
// a scripted agent request, a manual clock and a fixed time zone.

#include "ApplicationsViewModel.h"
#include "InstalledApplications.h"

#include "ApplicationsLocalScan.h"
#include "Defaults/Defaults.h"
#include "Design/AppIconResolver.h"
#include "LocalTime.h"
#include "ManualClock.h"
#include "OrvanelLog.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <sys/time.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;
using Entry = ApplicationsViewModel::AppEntry;

namespace {

// The lines() helper cuts this prefix off, so the expected texts in the tests are written without
// it.
const std::string kPrefix = "[Orvanel][Applications] ";

// Sets both stamps in whole seconds, since the casts drop any fraction. A failed ASSERT leaves
// this helper only: the calling test is marked failed but runs on.
void setTimes(const fs::path& path, double accessUnix, double modifyUnix)
{
    const struct timeval times[2] = {{static_cast<time_t>(accessUnix), 0}, {static_cast<time_t>(modifyUnix), 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

std::int64_t allocated(const fs::path& path)
{
    // st_blocks counts units of 512 bytes whatever block size the file system uses, so a 3000-byte
    // file stored in one 4096-byte block has 8 units and gives 4096. lstat measures a link itself,
    // not its target. A path that cannot be read gives -1, which no real size equals.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_blocks) * 512 : -1;
}

QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

// Answers the model's requests for the agent's list: at once (on the next turn of the event loop) or when the
// test says so.
struct ScriptedAgent {
    // Copied into each answer when the request is made. Changing it later affects the next
    // request, not one already held.
    std::vector<AppRecord> reply;
    bool holds = false;
    int requests = 0;
    // In the order of the requests: held[0] answers the first, held[1] the second. A test calls
    // them itself to choose which load ends first.
    std::vector<std::function<void()>> held;

    ApplicationsViewModel::FetchApps fetch()
    {
        // The returned function keeps a pointer to this object, so the agent must outlive every
        // model built on it. Assigning a new ScriptedAgent over the old one is fine, as the
        // address stays the same.
        return [this](AgentConnection&, QObject* context, std::function<void(std::vector<AppRecord>)> done) {
            ++requests;
            // Becomes null when the context object is destroyed, so an answer that arrives after
            // the model's end is dropped instead of calling into freed memory.
            QPointer<QObject> guard(context);
            auto answer = [guard, done = std::move(done), records = reply] {
                if (guard) done(records);
            };
            // Neither branch calls back from inside the request. The queued answer needs a turn of
            // the event loop, which is why a test can still see isLoading() true right after
            // load() returns.
            if (holds)
                held.push_back(std::move(answer));
            else
                QMetaObject::invokeMethod(qApp, std::move(answer), Qt::QueuedConnection);
        };
    }
};

// Size, version and bundle identifier are fixed values unrelated to the file at the path. A test
// can therefore tell an entry that came from the agent from one that the local scan described.
AppRecord record(const fs::path& path, const std::string& name, std::optional<Date> lastUsed = std::nullopt)
{
    return AppRecord{.bundleID = "com.example." + name,
                     .name = name,
                     .path = path.string(),
                     .sizeBytes = 123'456,
                     .version = "2.1",
                     .lastUsed = lastUsed,
                     .updatedAt = Date::fromUnix(1'700'000'000)};
}

// The models are locals of the tests and borrow from this fixture: the clock by pointer, the scan
// and the agent through lambdas that capture addresses. They end before it does, and the
// destructor settles the remaining work while those members still exist.
class Inventory : public testing::Test {
protected:
    Inventory()
    {
        // Icons become predictable texts, "icon of " followed by the path, so a test can check
        // which path was resolved. Only the existence check looks at the real disk; running
        // applications, named icons and searches all come back empty.
        AppIconResolver::Environment environment;
        environment.runningApplications = [] { return std::vector<RunningApplication>{}; };
        environment.exists = [](const QString& path) { return QFileInfo::exists(path); };
        environment.iconOfPath = [](const QString& path) -> AppIconResolver::Icon {
            return QStringLiteral("icon of ") + path;
        };
        environment.iconNamed = [](const QString&) -> AppIconResolver::Icon { return std::nullopt; };
        environment.search = [](const QString&) { return QStringList{}; };
        AppIconResolver::Testing::reset(std::move(environment));
        fs::create_directories(root());
    }
    ~Inventory() override
    {
        // Must come first: a scan still queued or running calls back into apps through the
        // fixture, and the members are destroyed as soon as this body ends.
        settle();
        if (HasFailure())
            for (const LogEntry& entry : log.entries()) std::fprintf(stderr, "log: %s\n", entry.text.c_str());
    }

    fs::path root() const { return home.home() / "Applications"; }
    // Must stay in step with the folder that setup() opens and with the entry name
    // applications-v1, because the tests write, read and delete this file behind the model's back.
    fs::path cacheFile() const { return home.cacheHome() / "com.orvanel.app/applications-v1.json"; }

    // An AppImage of ~/Applications, listed by the next scan under its stem.
    fs::path image(const std::string& stem) const { return apps.appImage(stem); }

    // Every call opens the same cache folder, so a second model hydrates from what the first one
    // saved. That is how the tests imitate a restart. The scan lambda captures the fixture, so the
    // setup must not outlive it.
    ApplicationsViewModel::Setup setup()
    {
        return ApplicationsViewModel::Setup{
            .cache = DiskCache::Store::open(home.cacheHome() / "com.orvanel.app", clock),
            .clock = &clock,
            .scanApplications = [this] { return apps.scan(); },
            .home = home.home(),
            .fetchApps = agent.fetch(),
        };
    }
    std::unique_ptr<ApplicationsViewModel> makeModel() { return std::make_unique<ApplicationsViewModel>(setup()); }

    // Runs every queued step, scan task and cache write started so far, and what they start in turn.
    static void settle()
    {
        // One pass is not enough: an event can start a scan, and a finished scan can leave new
        // events behind. Eight rounds cover the chains these tests start; a longer chain would be
        // cut off here.
        for (int round = 0; round < 8; ++round) {
            QCoreApplication::processEvents();
            ApplicationsLocalScan::waitForIdle();
        }
        // Delivers what the last wait left queued before waiting for the saves, since those events
        // may be what starts a save.
        QCoreApplication::processEvents();
        DiskCache::waitForPendingSaves();
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> found;
        // Keeps the lines of this model alone, in the order they were logged. A line that begins
        // with "[Orvanel][DiskCache]" is left out, so the cache tests look for it in log.entries()
        // themselves.
        for (const LogEntry& entry : log.entries())
            if (entry.subsystem.empty() && entry.text.starts_with(kPrefix))
                found.push_back(entry.text.substr(kPrefix.size()));
        return found;
    }

    // Writes the file directly, without the store, so a test can choose its age and put malformed
    // items in it. An age of 42 stamps the entry 42 seconds before the manual clock's present.
    void writeCache(const std::vector<nlohmann::json>& items, double ageSeconds) const
    {
        nlohmann::json payload = nlohmann::json::object();
        payload["items"] = nlohmann::json::array();
        for (const nlohmann::json& item : items) payload["items"].push_back(item);
        nlohmann::json envelope = nlohmann::json::object();
        // The envelope's stamp counts from the Unix epoch, while lastUsed inside the items counts
        // seconds since 2001. Mixing the two would shift a date by 31 years.
        envelope["timestamp"] = clock.wallNow().toUnix() - ageSeconds;
        envelope["payload"] = payload;
        // TempHome::write is given paths relative to its root. lexically_relative works on the
        // text alone, so the file need not exist yet.
        home.write(cacheFile().lexically_relative(home.root()), envelope.dump());
    }
    // Only the text of the path is stored and nothing is created, so a test makes a vanished
    // application by naming a file that it never wrote.
    nlohmann::json cachedItem(const fs::path& path, const std::string& name) const
    {
        return {{"name", name},     {"bundleID", "com.example." + name}, {"path", path.string()}, {"size", 4096},
                {"version", "1.0"}, {"lastUsed", 700'000'000.0}};
    }
    // The saved payload, keys in file order; null when there is no file.
    nlohmann::ordered_json savedPayload() const
    {
        // The ordered JSON type keeps keys as they stand in the file, which the round trip test
        // needs to check their order. A file without a payload makes at() throw, and that fails
        // the test.
        std::ifstream in(cacheFile());
        if (!in) return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::ordered_json::parse(text.str()).at("payload");
    }
    std::vector<std::string> savedPaths() const
    {
        std::vector<std::string> paths;
        // With no file the payload is null and at("items") throws, so a missing save fails the
        // test instead of passing for an empty list.
        const nlohmann::ordered_json payload = savedPayload();
        for (const auto& item : payload.at("items")) paths.push_back(item.at("path").get<std::string>());
        return paths;
    }

    // Declared first because members are built in order: the clock's starting time is computed in
    // this zone. Noon on 15 June in Paris is summer time, so 10:00 UTC. The home likewise comes
    // before the members that use it.
    ScopedTimeZone zone{"Europe/Paris"};
    TempHome home;
    InstalledApplications apps{home};
    ManualClock clock{localDate(2026, 6, 15, 12)};
    Defaults defaults;
    // Nothing listens on this socket. With the scripted agent the connection itself goes unused,
    // and passing &client instead of nullptr merely makes the model ask the agent before it scans.
    AgentConnection client{defaults, clock, [this] {
                               AgentConnection::Options options;
                               options.socketPath = home.runtimeDir() / "absent.sock";
                               return options;
                           }()};
    ScriptedAgent agent;
    LogCapture log;
};

TEST_F(Inventory, HydrationShowsTheCachedEntriesThatStillExistThenTheirIcons)
{
    const fs::path kept = image("Gardée");
    writeCache({cachedItem(kept, "gardee"), cachedItem(root() / "Partie.AppImage", "partie")}, 42);

    // The constructor hydrates at once: the list is checked before any turn of the event loop. Of
    // the two cached paths only the one on disk is kept.
    const auto model = makeModel();
    ASSERT_EQ(model->apps().size(), 1u);
    EXPECT_EQ(model->apps()[0].id(), q(kept));
    EXPECT_EQ(model->apps()[0].lastUsed, Date(700'000'000));
    EXPECT_FALSE(model->apps()[0].icon) << "icons come in a later step";
    EXPECT_THAT(lines(), ElementsAre("hydrated 1 apps from cache (age: 42s)"));

    // Created after the hydration, so it counts the icon step alone.
    QSignalSpy changes(model.get(), &ApplicationsViewModel::appsChanged);
    QCoreApplication::processEvents();
    EXPECT_EQ(model->apps()[0].icon, QStringLiteral("icon of ") + q(kept));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(Inventory, ACacheWhosePathsAllVanishedHydratesToNothing)
{
    // Neither file is created. The hydration line is still logged, with a count of 0, because the
    // entry itself was readable.
    writeCache({cachedItem(root() / "Une.AppImage", "une"), cachedItem(root() / "Deux.AppImage", "deux")}, 5);
    const auto model = makeModel();
    EXPECT_TRUE(model->apps().empty());
    EXPECT_THAT(lines(), ElementsAre("hydrated 0 apps from cache (age: 5s)"));
}

TEST_F(Inventory, CacheRoundTripWithAndWithoutLastUse)
{
    const fs::path editor = image("Éditeur");
    const fs::path viewer = image("Visionneuse");
    // The half second shows that the save keeps fractions. The second record has no last use, to
    // check that the key is then left out instead of being written as null.
    agent.reply = {record(editor, "editeur", Date(700'000'000.5)), record(viewer, "visionneuse")};
    const auto first = makeModel();
    first->load(&client);
    settle();
    ASSERT_EQ(first->apps().size(), 2u);

    const nlohmann::ordered_json payload = savedPayload();
    ASSERT_EQ(payload.at("items").size(), 2u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : payload.at("items")[0].items()) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("name", "bundleID", "path", "size", "version", "lastUsed"));
    EXPECT_EQ(payload.at("items")[0].at("lastUsed").get<double>(), 700'000'000.5);  // seconds since 2001
    EXPECT_EQ(payload.at("items")[0].at("name"), "editeur");
    EXPECT_EQ(payload.at("items")[0].at("size"), 123'456);
    EXPECT_FALSE(payload.at("items")[1].contains("lastUsed"));
    EXPECT_EQ(payload.at("items")[1].size(), 5u);

    const auto second = makeModel();
    // Icons are not part of the saved list, and the second model has had no turn of the event loop
    // to resolve its own. They are cleared here so that the comparison covers every other field.
    std::vector<Entry> withoutIcons = first->apps();
    for (Entry& entry : withoutIcons) entry.icon.reset();
    EXPECT_EQ(second->apps(), withoutIcons);
}

struct BrokenItem {
    const char* name;
    const char* key;
    nlohmann::json value;  // null: the key is left out
};
// Two required keys left out and two values of the wrong type. A missing lastUsed is not among
// them, since an item without one is valid.
const BrokenItem kBrokenItems[] = {
    {"missing_version", "version", nullptr},
    {"missing_name", "name", nullptr},
    {"size_as_text", "size", "4096"},
    {"path_as_number", "path", 12},
};

class BrokenCache : public Inventory, public testing::WithParamInterface<BrokenItem> {};

TEST_P(BrokenCache, OneBadItemDiscardsTheWholeEntry)
{
    // Both files exist, so an empty list can only come from the rejected entry and not from the
    // filter that drops vanished paths.
    const fs::path good = image("Bonne");
    nlohmann::json bad = cachedItem(image("Mauvaise"), "mauvaise");
    if (GetParam().value.is_null())
        bad.erase(GetParam().key);
    else
        bad[GetParam().key] = GetParam().value;
    writeCache({cachedItem(good, "bonne"), bad}, 5);

    const auto model = makeModel();
    // Decoding is all or nothing: the valid item is lost along with the bad one, and the cache
    // file is removed.
    EXPECT_TRUE(model->apps().empty());
    EXPECT_FALSE(fs::exists(cacheFile()));
    EXPECT_TRUE(lines().empty()) << "nothing hydrated";
    const auto entries = log.entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const LogEntry& e) {
        // Only the start is compared; the text after the colon describes the error and differs
        // from case to case.
        return e.text.starts_with("[Orvanel][DiskCache] decode failed for applications-v1: ");
    }));
}

// The name function makes a failing case readable. GoogleTest accepts only letters, digits and
// underscores in these names, and each must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(CachedItems, BrokenCache, testing::ValuesIn(kBrokenItems),
                         [](const auto& info) { return std::string(info.param.name); });

struct AgeCase {
    const char* name;
    std::optional<double> ageSeconds;  // nothing: no cache entry at all
    bool refreshes;
};
// The limit is strict: 3600 seconds is still fresh and 3600.5 is stale. Both ages are exact in a
// double, so no rounding moves a case across the limit.
const AgeCase kAgeCases[] = {
    {"fresh", 10, false},
    {"exactly_an_hour", 3600, false},
    {"half_a_second_past_the_hour", 3600.5, true},
    {"no_entry", std::nullopt, true},
};

class CacheAge : public Inventory, public testing::WithParamInterface<AgeCase> {};

TEST_P(CacheAge, WithAListLoadIfNeededRefreshesSilentlyOnlyWhenStale)
{
    const fs::path shown = image("Montrée");
    const fs::path fresh = image("Nouvelle");
    // The case without an entry also writes one, of age 0, so that the model has a list to show.
    // The file is removed after the hydration, which leaves a filled list with no entry on disk.
    writeCache({cachedItem(shown, "montree")}, GetParam().ageSeconds.value_or(0));
    const auto model = makeModel();
    ASSERT_EQ(model->apps().size(), 1u);
    if (!GetParam().ageSeconds) fs::remove(cacheFile());
    // A silent refresh must not show the loading state, so this spy has to stay at 0 in the stale
    // cases as well as in the fresh ones.
    QSignalSpy loading(model.get(), &ApplicationsViewModel::isLoadingChanged);
    agent.reply = {record(fresh, "nouvelle")};

    model->loadIfNeeded(&client);
    settle();

    const auto said = lines();
    if (GetParam().refreshes) {
        // The logged age is cut to whole seconds: 3600.5 is written as 3600s. Without an entry the
        // line says 0s, from the hydration before the file was removed.
        EXPECT_THAT(said, ElementsAre("hydrated 1 apps from cache (age: " +
                                          std::to_string(static_cast<int>(GetParam().ageSeconds.value_or(0))) + "s)",
                                      "silentRefresh — cache stale"))
            << "a silent refresh writes none of the full load's lines";
        EXPECT_EQ(agent.requests, 1);
        ASSERT_EQ(model->apps().size(), 1u);
        EXPECT_EQ(model->apps()[0].id(), q(fresh));
        EXPECT_THAT(savedPaths(), ElementsAre(fresh.string()));
    } else {
        EXPECT_EQ(said.size(), 1u);
        EXPECT_EQ(agent.requests, 0);
        EXPECT_EQ(model->apps()[0].id(), q(shown));
    }
    EXPECT_EQ(loading.count(), 0);
    EXPECT_FALSE(model->isLoading());
}

INSTANTIATE_TEST_SUITE_P(LoadIfNeeded, CacheAge, testing::ValuesIn(kAgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Inventory, SilentRefreshByScanWritesNoneOfTheFullLoadLines)
{
    const fs::path shown = image("Montrée");
    writeCache({cachedItem(shown, "montree")}, 7200);
    const auto model = makeModel();
    model->loadIfNeeded(&client);  // the agent answers nothing
    settle();
    // The empty answer leads to the scan, whose own "found" line appears. The two lines a full
    // load would add, about the fallback and the completed scan, must be absent.
    EXPECT_THAT(lines(), ElementsAre("hydrated 1 apps from cache (age: 7200s)", "silentRefresh — cache stale",
                                     "found 1 applications"));
    ASSERT_EQ(model->apps().size(), 1u);
    EXPECT_EQ(model->apps()[0].bundleID, "Montrée");  // described by the scan, not the cache ("com.example.montree")
}

TEST_F(Inventory, AnEmptyListWithALoadRunningNeverStartsASecondLoad)
{
    // Holding the answers keeps the load unfinished for the whole test, so loadIfNeeded() meets an
    // empty list with a load under way.
    agent.holds = true;
    const auto model = makeModel();
    model->load(&client);
    model->loadIfNeeded(&client);  // no cache entry: a silent refresh beside the load
    settle();
    EXPECT_THAT(lines(), ElementsAre("load() called…", "silentRefresh — cache stale"));
    // One request from the load and one from the silent refresh. A second "load() called…" line
    // would mean that loadIfNeeded() had started another full load.
    EXPECT_EQ(agent.requests, 2);
    EXPECT_TRUE(model->isLoading());
}

TEST_F(Inventory, AnEmptyListWithALoadRunningAndAFreshEntryDoesNothingMore)
{
    // The entry is recent but its only path is missing, so the list is empty while the cache is
    // fresh. With a load already running, loadIfNeeded() then asks for nothing.
    writeCache({cachedItem(root() / "Partie.AppImage", "partie")}, 60);
    agent.holds = true;
    const auto model = makeModel();
    ASSERT_TRUE(model->apps().empty());
    model->load(&client);
    model->loadIfNeeded(&client);
    settle();
    EXPECT_THAT(lines(), ElementsAre("hydrated 0 apps from cache (age: 60s)", "load() called…"));
    EXPECT_EQ(agent.requests, 1);
}

TEST_F(Inventory, TheAgentsListIsTakenAsItIsWithoutAScan)
{
    // A scan would find this file. Its absence from the first result shows that a non-empty answer
    // from the agent is not completed from the disk, even when none of its paths exist.
    const fs::path onDisk = image("Locale");
    agent.reply = {record(root() / "Disparue.AppImage", "disparue")};
    const auto model = makeModel();
    model->load(&client);
    EXPECT_TRUE(model->isLoading());
    settle();
    EXPECT_TRUE(model->apps().empty()) << "its one path is gone, and nothing is merged from the disk";
    EXPECT_FALSE(model->isLoading());
    EXPECT_THAT(lines(), ElementsAre("load() called…", "1 apps via XPC"));
    // Vanished paths are dropped before the save too, so the file holds an empty list and not the
    // agent's raw answer.
    EXPECT_TRUE(savedPayload().at("items").empty());

    agent.reply = {record(onDisk, "locale", Date(1.5))};
    model->load(&client);
    settle();
    ASSERT_EQ(model->apps().size(), 1u);
    const Entry& entry = model->apps()[0];
    EXPECT_EQ(entry.name, "locale");
    EXPECT_EQ(entry.bundleID, "com.example.locale");
    EXPECT_EQ(entry.size, 123'456);
    EXPECT_EQ(entry.version, "2.1");
    EXPECT_EQ(entry.lastUsed, Date(1.5));
    EXPECT_EQ(entry.icon, QStringLiteral("icon of ") + q(onDisk));
}

// The system's desktop entries are told from the user's own by where they lie, whichever road the list came by; the
// packages an entry's size is made of come with it and survive the saved list.
TEST_F(Inventory, SystemEntriesAreThoseOutsideTheHomeFolderAndEachCarriesItsPackages)
{
    const std::string entry = "[Desktop Entry]\nType=Application\nName=X\nExec=x\n";
    const fs::path xterm = home.write("usr/share/applications/debian-xterm.desktop", entry);
    const fs::path uxterm = home.write("usr/share/applications/debian-uxterm.desktop", entry);
    const fs::path own = home.write("home/.local/share/applications/outil.desktop", entry);
    // The path of "homebis" begins with the same characters as the home folder without lying
    // inside it. Comparing plain text prefixes would wrongly count this entry as the user's own.
    const fs::path beside = home.write("homebis/applications/voisin.desktop", entry);  // shares the home's prefix
    const fs::path image = this->image("Outil");
    agent.reply = {record(xterm, "xterm"), record(uxterm, "uxterm"), record(own, "outil"), record(beside, "voisin"),
                   record(image, "image")};
    // Both terminal entries belong to one package, which the total size below depends on.
    agent.reply[0].packages = agent.reply[1].packages = "xterm";
    const auto model = makeModel();
    model->load(&client);
    settle();

    struct Expected {
        QString path;
        bool system;
        QString packages;
    };
    const Expected expected[] = {{q(xterm), true, QStringLiteral("xterm")},
                                 {q(uxterm), true, QStringLiteral("xterm")},
                                 {q(own), false, {}},
                                 {q(beside), true, {}},
                                 {q(image), false, {}}};
    const auto check = [&](const std::vector<Entry>& found) {
        // Stops before the loop can index past the expected rows. It leaves the lambda only, so
        // the checks after the call still run.
        ASSERT_EQ(found.size(), std::size(expected));
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(found[i].path.toStdString());
            EXPECT_EQ(found[i].path, expected[i].path);
            EXPECT_EQ(found[i].isSystemPackage, expected[i].system);
            EXPECT_EQ(found[i].packages, expected[i].packages);
        }
    };
    check(model->apps());
    // Five entries of 123456 bytes add up to 617280, but the two that share the package xterm
    // count as one, which leaves 493824.
    EXPECT_EQ(ApplicationsViewModel::totalSize(model->apps()), 4 * 123'456) << "the terminal's package counts once";
    // Reads the list back from the cache, where the packages and the system mark must both come
    // out the same.
    const auto hydrated = makeModel();
    check(hydrated->apps());
}

TEST_F(Inventory, WithoutAConnectionTheScanRunsWithoutTheFallbackLine)
{
    image("Une");
    apps.appImage("Deux", {}, 5000, home.home() / ".local/bin");  // the other folder of AppImages
    const auto model = makeModel();
    // A null connection goes straight to the scan: no request is made, and the line about an empty
    // answer from the agent is not logged.
    model->load(nullptr);
    settle();
    EXPECT_THAT(lines(), ElementsAre("load() called…", "found 2 applications", "local scan complete — 2 entries"));
    EXPECT_EQ(agent.requests, 0);
    EXPECT_EQ(model->apps().size(), 2u);
    EXPECT_FALSE(model->isLoading());
}

TEST_F(Inventory, AClientWithoutConnectionFallsBackToAnEmptyScanAndSavesIt)
{
    ApplicationsViewModel::Setup own = setup();
    // Replaces the scripted request, so the real one meets the absent socket. It has to end in an
    // empty answer, or the load would never reach the scan.
    own.fetchApps = ApplicationsViewModel::Setup::forUser().fetchApps;  // the client's own request
    ApplicationsViewModel model(std::move(own));
    model.load(&client);
    settle();
    EXPECT_THAT(lines(),
                ElementsAre("load() called…", "XPC returned 0 apps — agent not warmed yet, falling back to local scan",
                            "found 0 applications", "local scan complete — 0 entries"));
    EXPECT_TRUE(model.apps().empty());
    // An empty result is saved as an empty list, which differs from having no file at all.
    EXPECT_EQ(savedPayload().dump(), R"({"items":[]})");
}

// One of each kind the scan describes: an AppImage alone (named by its stem, its file's blocks), an entry no package
// owns (its program's size), a Flatpak (its deployment's visible files) and an entry that starts nothing; none with a
// last use, whenever its program was last read.
TEST_F(Inventory, TheLocalScanDescribesEachApplication)
{
    const double now = clock.wallNow().toUnix();
    const fs::path tool = apps.appImage("Outil-2.0", {}, 3000);
    // Old access times are given to the AppImage, the program and the Flatpak's command on
    // purpose: none of them may turn up as a last use.
    setTimes(tool, now - 5 * 86'400.0, now - 5 * 86'400.0);
    const fs::path program = apps.executable(apps.bin() / "editeur", 20'000);
    setTimes(program, now - 100 * 86'400.0, now - 100 * 86'400.0);
    const fs::path editor = apps.entry("org.example.Editeur", "Éditeur", program);
    const fs::path notes = apps.flatpak("org.example.Notes", "Carnets", 9000);
    const fs::path command = notes / "files/bin/run";
    setTimes(command, now - 30 * 86'400.0, now - 30 * 86'400.0);
    // A megabyte in a hidden folder, large enough that counting it by mistake would plainly change
    // the Flatpak's size.
    home.write((notes / "files/.cache/gros").lexically_relative(home.root()), std::string(1'000'000, 'x'));
    // Without an Exec line there is no program to measure, so the size expected below is 0.
    const fs::path bare = home.write("home/.local/share/applications/org.example.Vide.desktop",
                                     "[Desktop Entry]\nType=Application\nName=Vide\nDBusActivatable=true\n");

    const auto model = makeModel();
    model->load(nullptr);
    settle();
    std::vector<Entry> found = model->apps();
    ASSERT_EQ(found.size(), 4u);
    // The scan's order is not part of the check, so the entries are sorted to give fixed
    // positions. The order is by character code, which puts "Éditeur" after "Vide".
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    EXPECT_EQ(found[0].name, "Carnets");
    EXPECT_EQ(found[0].bundleID, "org.example.Notes");
    EXPECT_EQ(found[0].size, allocated(notes / "metadata") + allocated(command)) << "hidden files are not counted";
    // Access times are no record of a launch: no last use is said.
    EXPECT_FALSE(found[0].daysSinceUsed(clock.wallNow()));
    EXPECT_EQ(found[1].name, "Outil-2.0");
    EXPECT_EQ(found[1].bundleID, "Outil-2.0");
    EXPECT_EQ(found[1].version, "");
    EXPECT_EQ(found[1].size, allocated(tool));  // as du counts it
    EXPECT_FALSE(found[1].lastUsed);
    EXPECT_EQ(found[2].name, "Vide");
    EXPECT_EQ(found[2].bundleID, "org.example.Vide");
    EXPECT_EQ(found[2].size, 0);
    EXPECT_FALSE(found[2].lastUsed);
    EXPECT_EQ(found[3].name, "Éditeur");
    EXPECT_EQ(found[3].version, "");
    EXPECT_EQ(found[3].size, allocated(program));
    EXPECT_FALSE(found[3].lastUsed);
    for (const Entry& entry : found) EXPECT_EQ(entry.icon, QStringLiteral("icon of ") + entry.path);
    EXPECT_EQ(found[0].path, q(notes));
    EXPECT_EQ(found[1].path, q(tool));
    EXPECT_EQ(found[2].path, q(bare));
    EXPECT_EQ(found[3].path, q(editor));
}

// A program last read ninety days ago, or read today by anything (a backup, a check of its contents), was not
// necessarily opened then: no scan says it was, so none calls it unused, nor opened today.
TEST_F(Inventory, AProgramsAccessTimeIsNoLastUse)
{
    const fs::path program = apps.executable(apps.bin() / "ancienne");
    apps.entry("org.example.Ancienne", "Ancienne", program);
    const auto model = makeModel();
    // The first stamp lies past the sixty days after which an entry counts as unused, the second
    // is the present. If the scan took either for a last use, daysSinceUsed() would return 90 or 0
    // instead of nothing.
    for (const double read : {clock.wallNow().toUnix() - 90 * 86'400.0, clock.wallNow().toUnix()}) {
        setTimes(program, read, read);
        model->load(nullptr);
        settle();
        ASSERT_EQ(model->apps().size(), 1u);
        EXPECT_FALSE(model->apps()[0].daysSinceUsed(clock.wallNow()));
        EXPECT_FALSE(model->apps()[0].isUnused(clock.wallNow()));
        EXPECT_FALSE(apps.scan().at(0).lastUsed) << "the agent's scan says the same";
    }
}

// An entry the user writes into a watched folder while the program runs is listed without a restart or a load; one
// removed leaves the list too. A data folder that does not exist yet is waited for; changes elsewhere above it scan
// nothing.
TEST_F(Inventory, AnEntryWrittenIntoAWatchedFolderAppearsWithoutARestart)
{
    const fs::path folder = home.dataHome() / "applications";
    // The test depends on this folder being absent at first: the model has to notice its creation
    // as well as the entry written into it.
    ASSERT_FALSE(fs::exists(folder));
    ApplicationsViewModel::Setup watching = setup();
    watching.watchedFolders = {folder, home.home() / "Applications"};
    const auto model = std::make_unique<ApplicationsViewModel>(std::move(watching));
    model->load(nullptr);
    settle();
    ASSERT_TRUE(model->apps().empty());
    // Created after the first load has settled, so it counts only the lists published because of
    // changes on disk.
    QSignalSpy published(model.get(), &ApplicationsViewModel::listPublished);

    // Beside the missing folder, a program's own file: no scan.
    home.write(fs::path(home.dataHome() / "autre-programme.txt").lexically_relative(home.root()), "x");
    // That nothing happens can only be checked by giving it time. qWait runs the event loop
    // meanwhile, so a change notice that wrongly started a scan would be delivered.
    QTest::qWait(1'000);
    EXPECT_EQ(published.count(), 0);

    const fs::path program = apps.executable(apps.bin() / "monoutil");
    apps.entry("monoutil", "Mon outil", program);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Waits for a running scan inside the condition; qWaitFor handles events between two
            // tries, and that is when its result can reach the model. The twenty seconds are an
            // upper limit, not a fixed delay.
            ApplicationsLocalScan::waitForIdle();
            return std::any_of(model->apps().begin(), model->apps().end(),
                               [](const Entry& e) { return e.bundleID == QStringLiteral("monoutil"); });
        },
        20'000))
        << "the new entry is listed";
    EXPECT_FALSE(model->apps().front().isSystemPackage) << "the user's own entry is the user's";

    fs::remove(folder / "monoutil.desktop");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            ApplicationsLocalScan::waitForIdle();
            return model->apps().empty();
        },
        20'000))
        << "the removed entry leaves the list";
}

TEST_F(Inventory, ARemovedApplicationStaysCachedUntilTheNextSave)
{
    const fs::path kept = image("Gardée");
    const fs::path removed = image("Retirée");
    const auto first = makeModel();
    first->load(nullptr);
    settle();
    ASSERT_EQ(savedPaths().size(), 2u);

    // Deleting the file does not touch the cache. The saved list still names both applications,
    // and the next hydration hides the missing one without rewriting the file.
    fs::remove_all(removed);  // as an uninstall does, without saving
    EXPECT_EQ(savedPaths().size(), 2u);
    const auto second = makeModel();
    ASSERT_EQ(second->apps().size(), 1u);
    EXPECT_EQ(second->apps()[0].id(), q(kept));
    EXPECT_EQ(savedPaths().size(), 2u) << "a hydration saves nothing";

    second->load(nullptr);
    settle();
    EXPECT_THAT(savedPaths(), ElementsAre(kept.string()));
}

TEST_F(Inventory, OfTwoOverlappingLoadsTheLastToFinishWins)
{
    const fs::path a = image("A");
    const fs::path b = image("B");
    agent.holds = true;
    const auto model = makeModel();
    agent.reply = {record(a, "a")};
    model->load(&client);
    settle();
    // Changed only after the first request has been made, since each answer carries the reply as
    // it stood at that time.
    agent.reply = {record(b, "b")};
    model->load(&client);
    settle();
    ASSERT_EQ(agent.held.size(), 2u);

    // Called directly, so its list is published before the next line, without a turn of the event
    // loop.
    agent.held[1]();  // the second load ends first
    EXPECT_EQ(model->apps().at(0).id(), q(b));
    EXPECT_FALSE(model->isLoading());
    DiskCache::waitForPendingSaves();  // the two saves in the order of the loads
    // The earlier load still publishes and saves its list when it ends, replacing the newer one:
    // the order of ending decides, not the order of starting.
    agent.held[0]();
    settle();
    ASSERT_EQ(model->apps().size(), 1u);
    EXPECT_EQ(model->apps()[0].id(), q(a));
    EXPECT_THAT(savedPaths(), ElementsAre(a.string()));
    EXPECT_THAT(lines(), ElementsAre("load() called…", "load() called…", "1 apps via XPC", "1 apps via XPC"));
}

// Two loads overlap; each ends through the agent's list or, when the agent answers nothing, the local scan. The
// loading state stays on until the later load ends, whichever ends first.
TEST_F(Inventory, OfTwoOverlappingLoadsTheLaterOneEndsTheLoadingState)
{
    struct Case {
        const char* name;
        std::size_t firstToEnd;           // 0: the earlier load
        bool earlierByScan, laterByScan;  // the agent answers nothing: the load ends with the local scan
        bool loadingAfterFirstEnd;
    };
    // The last column follows one rule: when the earlier load ends first the state stays on, and
    // when the later one ends first it goes off at once. Ending by the agent's list or by the scan
    // makes no difference.
    const Case cases[] = {
        {"earlier_ends_first", 0, false, false, true},        {"later_ends_first", 1, false, false, false},
        {"earlier_ends_first_by_scan", 0, true, false, true}, {"later_ends_first_by_scan", 1, false, true, false},
        {"both_by_scan_earlier_first", 0, true, true, true},
    };
    const fs::path a = image("A");
    for (const Case& c : cases) {
        // Clears the answers held in the previous case, so held[0] and held[1] again belong to the
        // two loads of this one.
        agent = ScriptedAgent{.holds = true};
        const auto model = makeModel();
        QSignalSpy changes(model.get(), &ApplicationsViewModel::isLoadingChanged);
        QSignalSpy published(model.get(), &ApplicationsViewModel::listPublished);
        // An empty reply makes the load fall back to the scan, which finds the same file A. Both
        // roads therefore end with one application.
        agent.reply = c.earlierByScan ? std::vector<AppRecord>{} : std::vector{record(a, "a")};
        model->load(&client);
        settle();
        agent.reply = c.laterByScan ? std::vector<AppRecord>{} : std::vector{record(a, "a")};
        model->load(&client);
        settle();
        ASSERT_EQ(agent.held.size(), 2u) << c.name;
        ASSERT_TRUE(model->isLoading()) << c.name;

        agent.held[c.firstToEnd]();
        settle();
        ASSERT_EQ(published.count(), 1) << c.name;
        EXPECT_EQ(model->isLoading(), c.loadingAfterFirstEnd) << c.name;

        // Picks the other load: 1 - 0 is the later one, 1 - 1 the earlier. It must still publish
        // its list, even where the loading state is already off.
        agent.held[1 - c.firstToEnd]();
        settle();
        ASSERT_EQ(published.count(), 2) << c.name;
        EXPECT_FALSE(model->isLoading()) << c.name;
        // In "later_ends_first" the state goes on with the first load and off when the second
        // ends; the remaining load then ends without another signal.
        EXPECT_EQ(changes.count(), 2) << "on once, off once: " << c.name;
        ASSERT_EQ(model->apps().size(), 1u) << c.name;
    }
}

struct DaysCase {
    const char* name;
    Date lastUsed;
    Date now;
    const char* bundleID;
    std::optional<std::int64_t> days;
    bool unused;
};

class UseDays : public testing::TestWithParam<DaysCase> {};

TEST_P(UseDays, WholeLocalCalendarDaysTruncatedTowardZero)
{
    // This suite does not use the inventory fixture, so it sets the zone itself; the day count
    // depends on the local calendar.
    const ScopedTimeZone zone("Europe/Paris");
    const DaysCase& c = GetParam();
    const Entry entry{
        .name = "x", .bundleID = c.bundleID, .path = "/home/ana/Applications/x.AppImage", .lastUsed = c.lastUsed};
    EXPECT_EQ(entry.daysSinceUsed(c.now), c.days);
    EXPECT_EQ(entry.isUnused(c.now), c.unused);
}

std::vector<DaysCase> daysCases()
{
    // Computed in the zone of each test run; Europe/Paris moves to summer time on 2024-03-31 and back on 2024-10-27.
    const ScopedTimeZone zone("Europe/Paris");
    // Sixty days is the first count that means unused. From 31 January to 31 March 2024 only 1439
    // hours pass, yet the calendar gives 60 days; dividing by 24 hours would give 59. From 28
    // August to 27 October at 11:30 pass 1440.5 hours, but the sixtieth day is not complete, so
    // 59. The future case lies a day and a half ahead: cutting toward zero gives -1, where
    // rounding down would give -2. The 1461 days stay in use because of the bundleID, so the count
    // alone does not decide.
    return {
        {"fifty_nine_days", localDate(2024, 5, 1, 12), localDate(2024, 6, 29, 12), "com.example.x", 59, false},
        {"sixty_days", localDate(2024, 5, 1, 12), localDate(2024, 6, 30, 12), "com.example.x", 60, true},
        {"sixty_days_less_a_minute", localDate(2024, 5, 1, 12), localDate(2024, 6, 30, 11, 59), "com.example.x", 59,
         false},
        {"sixty_days_over_the_23_hour_day", localDate(2024, 1, 31, 12), localDate(2024, 3, 31, 12), "com.example.x", 60,
         true},
        {"fifty_nine_days_over_the_25_hour_day", localDate(2024, 8, 28, 12), localDate(2024, 10, 27, 11, 30),
         "com.example.x", 59, false},
        {"apple_prefix_without_a_dot", localDate(2020, 1, 1, 12), localDate(2024, 1, 1, 12), "com.applesoft.x", 1461,
         false},
        {"last_use_in_the_future", localDate(2024, 6, 3, 0), localDate(2024, 6, 1, 12), "com.example.x", -1, false},
    };
}

INSTANTIATE_TEST_SUITE_P(DaysSinceUsed, UseDays, testing::ValuesIn(daysCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UseDays, NoLastUseMeansNoDaysAndInUse)
{
    // With no last use the day count is empty, not 0, and the entry is not called unused: an
    // unknown use is never taken for an old one.
    const Entry entry{.name = "x", .bundleID = "com.example.x", .path = "/home/ana/Applications/x.AppImage"};
    EXPECT_FALSE(entry.daysSinceUsed(Date::fromUnix(1'700'000'000)));
    EXPECT_FALSE(entry.isUnused(Date::fromUnix(1'700'000'000)));
}

}  // namespace
