// The startup model over a scripted system and lanes the test runs by hand (each job on the main thread when the
// test says so, results delivered by processing posted events), plus runs over fixture homes on real threads.

#include "Startup/StartupLumenoRules.h"
#include "Startup/StartupViewModel.h"
#include "Startup/Views/V5StartupPresentation.h"

#include "FakeSystemdManager.h"
#include "StartupFixtureRoot.h"
#include "Trash/FreedesktopTrash.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <string>

using namespace Qt::Literals::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;
using Kind = StartupEntry::Kind;
using Risk = StartupEntry::Risk;

namespace {

// What the machine holds now; every call reads it when the test runs the job.
class ScriptedSystem final : public StartupSystem {
public:
    // The whole scan result rather than just its entries, so that a test can also script
    // unreadable places.
    StartupScanner::Scan machine;
    std::vector<StartupEntry> login;
    QStringList loginUnreadable;
    std::map<QString, QString> iconFiles;  // path -> picture; a path absent here has nothing at it
    std::vector<std::string> gestures;
    int scans = 0;
    int listings = 0;
    int iconAsks = 0;

    StartupScanner::Scan scan() override
    {
        ++scans;
        return machine;
    }
    void enableUserAgent(const QString& label, const QString& plistPath) override
    {
        gestures.push_back("enable " + label.toStdString() + " " + plistPath.toStdString());
    }
    void disableUserAgent(const QString& label) override { gestures.push_back("disable " + label.toStdString()); }
    void removeUserAgent(const QString& label, const QString& plistPath) override
    {
        gestures.push_back("removeAgent " + label.toStdString() + " " + plistPath.toStdString());
    }
    std::vector<StartupEntry> loginItems(QStringList& unreadable) override
    {
        ++listings;
        // Appended, so whatever the caller's list already holds stays in it.
        unreadable += loginUnreadable;
        return login;
    }
    void removeLoginItem(const QString& name, const std::optional<QString>& path) override
    {
        // A login item without a path is logged as "-", which keeps it distinct from one with an
        // empty path.
        gestures.push_back("removeLogin " + name.toStdString() + " " + path.value_or(u"-"_s).toStdString());
    }
    void addLoginItem(const QString& name, const QString& path) override
    {
        gestures.push_back("addLogin " + name.toStdString() + " " + path.toStdString());
    }
    void setRootEnabled(const StartupEntry& entry, bool enabled) override
    {
        gestures.push_back("setRoot " + entry.id.toStdString() + (enabled ? " on" : " off"));
    }
    void removeRootLeftover(const StartupEntry& entry) override
    {
        gestures.push_back("removeLeftover " + entry.id.toStdString());
    }
    std::optional<QString> icon(const QString& path) override
    {
        ++iconAsks;
        const auto found = iconFiles.find(path);
        if (found == iconFiles.end()) return std::nullopt;
        return found->second;
    }
};

// Kept apart so that a test can finish background jobs out of order while the serial ones still
// run first in, first out.
struct Queues {
    std::deque<std::function<void()>> background;
    std::deque<std::function<void()>> serial;
};

class ManualLanes final : public StartupLanes {
public:
    explicit ManualLanes(Queues& queues) : m_queues(queues) {}
    void background(std::function<void()> job) override { m_queues.background.push_back(std::move(job)); }
    void serial(std::function<void()> job) override { m_queues.serial.push_back(std::move(job)); }

private:
    Queues& m_queues;
};

// queues is declared before model because the lanes inside the model refer to it until the model
// is destroyed.
struct Fixture {
    Queues queues;
    std::shared_ptr<ScriptedSystem> system = std::make_shared<ScriptedSystem>();
    StartupViewModel model{system, std::make_unique<ManualLanes>(queues)};

    static void deliver() { QCoreApplication::sendPostedEvents(); }
    // The index counts the jobs still waiting, so after index 1 has run, index 0 is still the
    // oldest one. An index out of range throws from at().
    void runBackground(std::size_t index)
    {
        auto job = std::move(queues.background.at(index));
        // Erased before the call, since the job or the delivery after it may add to the same
        // deque.
        queues.background.erase(queues.background.begin() + static_cast<std::ptrdiff_t>(index));
        job();
        deliver();
    }
    // Needs a waiting job: front() on an empty deque is undefined, so callers check first or know
    // that a load has queued one.
    void runSerial()
    {
        auto job = std::move(queues.serial.front());
        queues.serial.pop_front();
        job();
        deliver();
    }
    // Runs every job, those the results start included, until nothing is left.
    void settle()
    {
        // The outer loop is needed because a background result can queue serial work after the
        // serial queue was emptied, and the other way round.
        deliver();
        while (!queues.background.empty() || !queues.serial.empty()) {
            while (!queues.serial.empty()) runSerial();
            while (!queues.background.empty()) runBackground(0);
        }
    }
    std::size_t pendingJobs() const { return queues.background.size() + queues.serial.size(); }
    // Starts a scan just for the first load of a fixture, because loadIfNeeded() does nothing once
    // that has completed. Later changes go through machine.entries and reload().
    void loadWith(std::vector<StartupEntry> entries)
    {
        system->machine.entries = std::move(entries);
        model.loadIfNeeded();
        settle();
    }
};

// The id doubles as the name, while the label gets a prefix: item("a", ...) has the label
// com.example.a, which is what the gesture lines show.
StartupEntry item(const char* id, Kind kind, Risk risk = Risk::safe)
{
    StartupEntry e;
    e.id = QString::fromUtf8(id);
    e.name = QString::fromUtf8(id);
    e.label = u"com.example."_s + QString::fromUtf8(id);
    e.kind = kind;
    e.risk = risk;
    return e;
}

// Works on its own copy, so the entry passed in is unchanged and the result can initialise a const
// variable or a table row.
StartupEntry with(StartupEntry e, const std::function<void(StartupEntry&)>& change)
{
    change(e);
    return e;
}

std::vector<QString> ids(const std::vector<StartupEntry>& entries)
{
    std::vector<QString> out;
    for (const StartupEntry& e : entries) out.push_back(e.id);
    return out;
}

}  // namespace

// The second loadIfNeeded() comes while the first scan is pending and must join it. The third
// comes after completion and must queue nothing.
TEST(StartupViewModel, TwoLoadsStartOneScanAndNoneAfterItCompleted)
{
    Fixture f;
    f.system->machine.entries = {item("a", Kind::userService)};
    QSignalSpy loading(&f.model, &StartupViewModel::isLoadingChanged);

    f.model.loadIfNeeded();
    f.model.loadIfNeeded();
    EXPECT_EQ(f.pendingJobs(), 2u);  // one scan and one login listing
    EXPECT_TRUE(f.model.isLoading());
    EXPECT_FALSE(f.model.loaded());

    f.settle();
    EXPECT_EQ(f.system->scans, 1);
    EXPECT_EQ(f.system->listings, 1);
    EXPECT_FALSE(f.model.isLoading());
    EXPECT_TRUE(f.model.loaded());
    // One signal when loading starts and one when it ends; the second call adds none.
    EXPECT_EQ(loading.count(), 2);

    f.model.loadIfNeeded();
    EXPECT_EQ(f.pendingJobs(), 0u);
}

// reload() fills the list without counting as the first load, so loadIfNeeded() still has work to
// do. As there are already rows to show, that scan runs without the loading state.
TEST(StartupViewModel, LoadingShowsOnlyOverAnEmptyList)
{
    Fixture f;
    f.system->machine.entries = {item("a", Kind::userService)};
    f.model.reload();
    f.settle();
    ASSERT_EQ(f.model.entries().size(), 1u);
    EXPECT_FALSE(f.model.loaded());  // a rescan is not the first scan

    QSignalSpy loading(&f.model, &StartupViewModel::isLoadingChanged);
    f.model.loadIfNeeded();
    EXPECT_FALSE(f.model.isLoading());
    f.model.loadIfNeeded();  // the first scan runs: no second one
    EXPECT_EQ(f.pendingJobs(), 2u);
    f.settle();
    EXPECT_TRUE(f.model.loaded());
    // Covers the whole first load, its start and its end, not merely the moment after the call.
    EXPECT_EQ(loading.count(), 0);
}

TEST(StartupViewModel, PublishesScanAndLoginItemsInDisplayOrderWithEveryUnreadablePlace)
{
    // The input order is never, caution, dead. The orphan moves to the front, the safe login items
    // follow, then caution, then never, so the login listing is merged before sorting rather than
    // appended.
    Fixture f;
    const StartupEntry never = item("never", Kind::daemon, Risk::never);
    const StartupEntry caution = item("caution", Kind::systemService, Risk::caution);
    const StartupEntry dead = with(item("dead", Kind::systemService), [](StartupEntry& e) { e.orphan = true; });
    f.system->machine = {.entries = {never, caution, dead}, .unreadable = {u"/etc/systemd/system/x.service"_s}};
    // Two login items of one name keep one id each: both rows stay.
    const StartupEntry login = with(item("login:Foo", Kind::loginItem), [](StartupEntry& e) { e.label = u"Foo"_s; });
    f.system->login = {login, login};
    f.system->loginUnreadable = {u"/home/u/.config/autostart"_s};

    f.loadWith(f.system->machine.entries);
    EXPECT_THAT(ids(f.model.entries()),
                ElementsAre(u"dead"_s, u"login:Foo"_s, u"login:Foo"_s, u"caution"_s, u"never"_s));
    // The scan's unreadable places come before those of the login listing.
    EXPECT_THAT(f.model.unreadable(), ElementsAre(u"/etc/systemd/system/x.service"_s, u"/home/u/.config/autostart"_s));
}

// Four reasons to refuse a toggle: a read-only entry, a reserved label, a risk of never, and a
// toggle already running for that id. A refusal leaves no job, no change in working and no signal.
TEST(StartupViewModel, RefusedTogglesChangeNothing)
{
    Fixture f;
    const StartupEntry readOnly = with(item("ro", Kind::systemService), [](StartupEntry& e) { e.readOnly = true; });
    // Differs from busy in id, name and label alone, so neither its kind nor its risk explains the
    // refusal.
    const StartupEntry platform =
        with(item("apple", Kind::userService), [](StartupEntry& e) { e.label = u"com.apple.foo"_s; });
    const StartupEntry vital = item("vital", Kind::daemon, Risk::never);
    const StartupEntry busy = item("busy", Kind::userService);
    f.loadWith({readOnly, platform, vital, busy});

    // The one accepted toggle. Its job is deliberately left waiting, so the count stays at 1 below
    // and busy is refused for being in progress.
    f.model.toggle(busy);
    ASSERT_EQ(f.pendingJobs(), 1u);
    QSignalSpy working(&f.model, &StartupViewModel::workingChanged);
    for (const StartupEntry& refused : {readOnly, platform, vital, busy}) {
        SCOPED_TRACE(refused.id.toStdString());
        f.model.toggle(refused);
        EXPECT_EQ(f.pendingJobs(), 1u);
        EXPECT_EQ(f.model.working(), QSet<QString>{u"busy"_s});
    }
    EXPECT_EQ(working.count(), 0);
    // The bulk call has to apply the same refusals as the single one; otherwise it would be a way
    // round them.
    f.model.toggleAll({u"ro"_s, u"apple"_s, u"vital"_s, u"busy"_s});
    EXPECT_EQ(f.pendingJobs(), 1u);
    EXPECT_EQ(working.count(), 0);

    f.settle();
    EXPECT_THAT(f.system->gestures, ElementsAre("disable com.example.busy"));
    EXPECT_EQ(f.system->scans, 2);  // the first load and the one rescan after the accepted gesture
    EXPECT_THAT(f.model.working(), IsEmpty());
}

// One row per route: the entry toggled and the exact gesture lines expected. An empty list means
// that the system is asked for nothing.
struct RouteCase {
    const char* name;
    StartupEntry entry;
    std::vector<std::string> gestures;
};

class ApplyRoute : public testing::TestWithParam<RouteCase> {};

// Holds for routes without a gesture too: the id enters working at once, leaves it when the job is
// done, and a rescan follows.
TEST_P(ApplyRoute, OneGestureThenTheIdLeavesWorkingAndOneRescan)
{
    Fixture f;
    const StartupEntry& entry = GetParam().entry;
    f.loadWith({entry});
    f.model.toggle(entry);
    // Checked before any job runs, so the id is marked by toggle() itself and a page can show the
    // row as busy right away.
    EXPECT_EQ(f.model.working(), QSet<QString>{entry.id});
    EXPECT_EQ(f.system->scans, 1);

    f.settle();
    EXPECT_EQ(f.system->gestures, GetParam().gestures);
    EXPECT_THAT(f.model.working(), IsEmpty());
    EXPECT_EQ(f.system->scans, 2);
}

// The route depends on the kind, on disabled, orphan and needsAuth, and on whether a path is
// known. Rows that differ in one field show which of them decides.
const RouteCase kRoutes[] = {
    {"cut_user_agent_is_enabled_from_its_list",
     with(item("ua", Kind::userService),
          [](StartupEntry& e) {
              e.disabled = true;
              e.plistPath = u"/h/.config/systemd/user/ua.service"_s;
          }),
     {"enable com.example.ua /h/.config/systemd/user/ua.service"}},
    {"cut_user_agent_without_list_stays",
     with(item("ua", Kind::userService), [](StartupEntry& e) { e.disabled = true; }),
     {}},
    {"active_user_agent_is_disabled", item("ua", Kind::userService), {"disable com.example.ua"}},
    {"dead_user_agent_goes_to_the_trash_cut_or_not",
     with(item("ua", Kind::userService),
          [](StartupEntry& e) {
              // Both flags are set on purpose: orphan wins over disabled, so the unit is removed
              // and not enabled again.
              e.orphan = true;
              e.disabled = true;
              e.plistPath = u"/h/.config/systemd/user/ua.service"_s;
          }),
     {"removeAgent com.example.ua /h/.config/systemd/user/ua.service"}},
    {"cut_login_item_is_added_back_at_its_path",
     with(item("login:Foo", Kind::loginItem),
          [](StartupEntry& e) {
              // The gesture passes the label as the login item's name: the line reads "addLogin
              // Foo" and not "addLogin login:Foo", which is the id.
              e.label = u"Foo"_s;
              e.disabled = true;
              e.programPath = u"/opt/foo/bin/foo"_s;
          }),
     {"addLogin Foo /opt/foo/bin/foo"}},
    {"active_login_item_is_removed_with_its_path",
     with(item("login:Foo", Kind::loginItem),
          [](StartupEntry& e) {
              e.label = u"Foo"_s;
              e.programPath = u"/opt/foo/bin/foo"_s;
          }),
     {"removeLogin Foo /opt/foo/bin/foo"}},
    {"gone_login_item_is_removed_by_name",
     with(item("login:Gone", Kind::loginItem),
          [](StartupEntry& e) {
              e.label = u"Gone"_s;  // the listing's label is the name
              e.orphan = true;
          }),
     {"removeLogin Gone -"}},
    {"dead_machine_item_is_removed",
     with(item("dead", Kind::daemon),
          [](StartupEntry& e) {
              // needsAuth picks the root route and orphan picks removal within it. The next two
              // rows drop orphan and get setRoot instead.
              e.needsAuth = true;
              e.orphan = true;
          }),
     {"removeLeftover dead"}},
    {"live_machine_item_is_switched_off",
     with(item("live", Kind::daemon), [](StartupEntry& e) { e.needsAuth = true; }),
     {"setRoot live off"}},
    {"cut_machine_item_is_switched_on",
     with(item("cut", Kind::systemService),
          [](StartupEntry& e) {
              // disabled gives the direction: a cut entry is switched on, a live one off.
              e.needsAuth = true;
              e.disabled = true;
          }),
     {"setRoot cut on"}},
    {"writable_extension_only_passes_working", item("ext", Kind::ext), {}},
};
// The row names become part of the test names, so they must be unique and use letters, digits and
// underscores only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(StartupGestures, ApplyRoute, testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// The second call finds the id in working and is dropped. Were it queued, the login item would be
// removed twice and the list rescanned twice.
TEST(StartupViewModel, ASecondToggleWhileTheFirstRunsIsIgnored)
{
    Fixture f;
    const StartupEntry login = with(item("login:Foo", Kind::loginItem), [](StartupEntry& e) {
        e.label = u"Foo"_s;
        e.programPath = u"/opt/foo"_s;
    });
    f.loadWith({login});
    f.model.toggle(login);
    f.model.toggle(login);
    f.settle();
    EXPECT_THAT(f.system->gestures, ElementsAre("removeLogin Foo /opt/foo"));
    EXPECT_EQ(f.system->scans, 2);
}

// The ids are given as c, ro, a, missing, but the work follows the displayed list: a, then c. The
// read-only entry is refused and the unknown id is skipped.
TEST(StartupViewModel, ToggleAllGoesInListOrderEachItsOwnWayWithOneRescan)
{
    Fixture f;
    const StartupEntry a = with(item("a", Kind::userService), [](StartupEntry& e) {
        e.disabled = true;
        e.plistPath = u"/p/a.service"_s;
    });
    const StartupEntry b = item("b", Kind::userService);
    const StartupEntry c = with(item("c", Kind::daemon), [](StartupEntry& e) { e.needsAuth = true; });
    const StartupEntry ro = with(item("ro", Kind::daemon), [](StartupEntry& e) { e.readOnly = true; });
    f.loadWith({a, b, c, ro});

    f.model.toggleAll({u"c"_s, u"ro"_s, u"a"_s, u"missing"_s});
    // Both accepted ids are marked at once, although only the job for the first of them is queued.
    EXPECT_EQ(f.model.working(), (QSet<QString>{u"a"_s, u"c"_s}));
    ASSERT_EQ(f.queues.background.size(), 1u);  // one item at a time
    f.runBackground(0);
    EXPECT_EQ(f.model.working(), QSet<QString>{u"c"_s});
    // No rescan between items: it waits for the last one, which is why the final count is 2, the
    // first load plus one.
    EXPECT_EQ(f.system->scans, 1);

    f.settle();
    EXPECT_THAT(f.system->gestures, ElementsAre("enable com.example.a /p/a.service", "setRoot c off"));
    EXPECT_THAT(f.model.working(), IsEmpty());
    EXPECT_EQ(f.system->scans, 2);
}

TEST(StartupViewModel, CountsAndPriority)
{
    Fixture f;
    // A live orphan belongs to the priority list, whereas the cut orphan below is left out of it
    // and still counts in orphanCount().
    const auto orphanLive = with(item("orphanLive", Kind::systemService), [](StartupEntry& e) { e.orphan = true; });
    const auto orphanCut = with(item("orphanCut", Kind::userService), [](StartupEntry& e) {
        e.orphan = true;
        e.disabled = true;
    });
    const auto safeAgent = item("safeAgent", Kind::userService);
    const auto cautionAgent = item("cautionAgent", Kind::userService, Risk::caution);
    const auto cutAgent = with(item("cutAgent", Kind::userService), [](StartupEntry& e) { e.disabled = true; });
    const auto roAgent = with(item("roAgent", Kind::userService), [](StartupEntry& e) { e.readOnly = true; });
    const auto both = with(item("both", Kind::ext, Risk::never), [](StartupEntry& e) { e.readOnly = true; });
    const auto never = item("never", Kind::daemon, Risk::never);
    const auto safeDaemon = item("safeDaemon", Kind::daemon);
    // All four safe non-orphans have the same rank, so they keep this input order. Of them,
    // cutAgent and roAgent are then left out of the priority list, leaving safeAgent before
    // safeDaemon.
    f.loadWith({safeAgent, orphanLive, cautionAgent, orphanCut, cutAgent, roAgent, both, never, safeDaemon});

    // Display order puts orphans first; what both pages call safe to cut follows the orphan run, whatever its kind.
    EXPECT_THAT(ids(f.model.priority()), ElementsAre(u"orphanLive"_s, u"safeAgent"_s, u"safeDaemon"_s));
    EXPECT_EQ(f.model.orphanCount(), 2);
    EXPECT_EQ(f.model.indispensable(), 3);  // roAgent, both (once), never
    EXPECT_EQ(f.model.cutCount(), 1);       // cutAgent: orphanCut is a leftover, counted with the orphans only
}

// Of the six disabled entries here, just cutAgent and cutLogin count as cut. The others are
// read-only, orphaned or of risk never, and each of those takes precedence over disabled.
TEST(StartupViewModel, BothPagesCountTheSameEntriesAsCut)
{
    Fixture f;
    // What the system ships switched off is not the user's doing; a leftover and a vital unit are counted elsewhere.
    const auto shippedOff = with(item("shippedOff", Kind::systemService), [](StartupEntry& e) {
        e.readOnly = true;
        e.disabled = true;
    });
    const auto shippedOffAgent = with(item("shippedOffAgent", Kind::userService), [](StartupEntry& e) {
        e.readOnly = true;
        e.disabled = true;
    });
    const auto leftover = with(item("leftover", Kind::loginItem), [](StartupEntry& e) {
        e.orphan = true;
        e.disabled = true;
    });
    const auto vital = with(item("vital", Kind::userService, Risk::never), [](StartupEntry& e) { e.disabled = true; });
    const auto cutAgent = with(item("cutAgent", Kind::userService), [](StartupEntry& e) { e.disabled = true; });
    const auto cutLogin = with(item("cutLogin", Kind::loginItem), [](StartupEntry& e) { e.disabled = true; });
    const auto running = item("running", Kind::userService);
    f.loadWith({shippedOff, shippedOffAgent, leftover, vital, cutAgent, cutLogin, running});

    const V5StartupPresentation second = V5StartupPresentation::build(f.model.entries(), true, {});
    EXPECT_EQ(f.model.cutCount(), 2);
    // Compared with the second page's own rows as well as with the number 2, so a change to the
    // rule on one side alone fails here.
    EXPECT_EQ(f.model.cutCount(), static_cast<int>(second.rows(V5StartupCounsel::alreadyCut).size()));
}

// Three cases in one load: a path with a picture, a path with nothing behind it, and no path at
// all. The last two must leave no key in icons(), not an empty value.
TEST(StartupViewModel, IconsAreKeptAcrossRescansAndAMissingFileGivesNone)
{
    Fixture f;
    const auto app =
        with(item("app", Kind::loginItem), [](StartupEntry& e) { e.iconPath = u"/usr/share/pixmaps/app.png"_s; });
    const auto gone = with(item("gone", Kind::userService), [](StartupEntry& e) { e.iconPath = u"/nowhere"_s; });
    const auto plain = item("plain", Kind::userService);
    f.system->iconFiles = {{u"/usr/share/pixmaps/app.png"_s, u"app.png"_s}};
    QSignalSpy iconsChanged(&f.model, &StartupViewModel::iconsChanged);
    f.loadWith({app, gone, plain});
    EXPECT_EQ(f.model.icons(), (QHash<QString, QString>{{u"app"_s, u"app.png"_s}}));
    // The change is announced once, although two of the entries have a path to look up.
    EXPECT_EQ(iconsChanged.count(), 1);

    // The same path now gives another picture. A model that asked again would show other.png, so
    // app.png at the end proves that the first answer was kept.
    f.system->iconFiles = {{u"/usr/share/pixmaps/app.png"_s, u"other.png"_s}};
    f.system->machine.entries = {gone};  // "app" is no longer listed
    // This rescan lists gone alone. The icon of app has to survive it, because the next rescan
    // brings the entry back.
    f.model.reload();
    f.settle();
    f.system->machine.entries = {app, gone};
    f.model.reload();
    f.settle();
    EXPECT_EQ(f.model.icons(), (QHash<QString, QString>{{u"app"_s, u"app.png"_s}}));
    EXPECT_EQ(iconsChanged.count(), 1);
}

// Two scans overlap and end in reverse order. The scripted system reads its fields when a job
// runs, so the test sets machine.entries just before each run to decide what that scan sees.
TEST(StartupViewModel, AScanStartedBeforeAGestureNeverPutsBackTheOldState)
{
    Fixture f;
    const StartupEntry active = item("a", Kind::userService);
    const StartupEntry cut = with(active, [](StartupEntry& e) { e.disabled = true; });
    f.system->machine.entries = {active};
    f.model.loadIfNeeded();  // started before the gesture: reads the old state when it finally runs
    f.system->machine.entries = {cut};
    f.model.reload();
    ASSERT_EQ(f.queues.background.size(), 2u);

    // Both login listings are finished first, which leaves the scans alone to decide when each
    // result is published.
    f.runSerial();
    f.runSerial();
    // Index 1 is the scan from reload(), queued after the one from loadIfNeeded().
    f.runBackground(1);  // the later scan ends first
    ASSERT_EQ(f.model.entries().size(), 1u);
    EXPECT_TRUE(f.model.entries()[0].disabled);
    // A newer result is on show, but the first load is still open until its own scan has ended.
    EXPECT_FALSE(f.model.loaded());

    // Put back to the old state, so that the late scan really does carry outdated entries.
    f.system->machine.entries = {active};
    f.runBackground(0);
    ASSERT_EQ(f.model.entries().size(), 1u);
    EXPECT_TRUE(f.model.entries()[0].disabled);  // the older result was dropped
    EXPECT_TRUE(f.model.loaded());               // though it still ends the first load
    EXPECT_FALSE(f.model.isLoading());
}

// The texts are compared word for word, so a change of wording in the summary must be made here
// too.
TEST(StartupViewModel, AssistantSummary)
{
    Fixture f;
    // Before anything is loaded there is no summary at all, rather than lines full of zeros.
    EXPECT_THAT(f.model.aiContextSummary(), IsEmpty());

    // One entry is indispensable by its risk and the other by being read-only, hence 2. With no
    // orphan present, the line about leftovers is missing altogether.
    const auto vital = item("vital", Kind::daemon, Risk::never);
    const auto ro = with(item("ro", Kind::ext), [](StartupEntry& e) { e.readOnly = true; });
    f.loadWith({vital, ro});
    EXPECT_THAT(f.model.aiContextSummary(),
                ElementsAre(CitedMetric{u"Éléments au démarrage"_s, u"2 (services + extensions)"_s},
                            CitedMetric{u"Indispensables (système / extensions)"_s, u"2 — gardés"_s}));

    // Twelve copies plus one orphan make 13. They share the id "x", so the total counts rows and
    // not distinct ids. The leftovers line now appears, while the line for indispensable entries
    // stays even at 0.
    std::vector<StartupEntry> many(12, item("x", Kind::userService));
    many.push_back(with(item("dead", Kind::userService), [](StartupEntry& e) { e.orphan = true; }));
    f.system->machine.entries = many;
    f.model.reload();
    f.settle();
    EXPECT_THAT(f.model.aiContextSummary(),
                ElementsAre(CitedMetric{u"Éléments au démarrage"_s, u"13 (services + extensions)"_s},
                            CitedMetric{u"Restes / orphelins (app désinstallée, service resté)"_s, u"1 — à retirer"_s},
                            CitedMetric{u"Indispensables (système / extensions)"_s, u"0 — gardés"_s}));
    // The default resolution opens pages that exist.
    EXPECT_EQ(f.model.resolve(AIAction{.kind = AIAction::Kind::navigate, .text = u"startup"_s}),
              ResolvedAction::navigate(OrvanelModule::startup));
}

// Runs the real local system on real threads over a temporary tree, so it covers what the scripted
// tests replace: reading the desktop file, writing the change and finding it again.
TEST(StartupViewModelOnAFixtureHome, AnAutostartEntryLoadsAndCuttingItHidesItsFile)
{
    StartupFixtureRoot machine;
    machine.makeFolder("home");
    const QString program = machine.write("opt/notes/bin/notes", "#!/bin/sh\n");
    machine.write("config/autostart/notes.desktop",
                  "[Desktop Entry]\nType=Application\nName=Notes\nExec=" + program.toStdString() + "\n");
    LocalStartupSetup setup{
        .places = machine.places(),  // no manager answers: the unit folders are read
        .autostart = {.userFolder = machine.path("config/autostart").toStdString(), .systemFolders = {}},
        .settingsFolder = machine.path("settings").toStdString()};
    StartupViewModel model(std::make_shared<LocalStartupSystem>(setup), StartupViewModel::threadLanes());

    model.loadIfNeeded();
    // qWaitFor() keeps the event loop turning, which lets results from the worker threads arrive.
    // It returns as soon as the condition holds, so the 20 seconds are spent only on a failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.loaded(); }, 20'000));
    ASSERT_EQ(model.entries().size(), 1u);
    // Copied, because the rescan after the toggle replaces the list it comes from.
    const StartupEntry notes = model.entries()[0];
    EXPECT_EQ(notes.name, u"Notes"_s);
    EXPECT_FALSE(notes.disabled);

    // Created after the first load, so the first signal it records belongs to the rescan that
    // follows the toggle.
    QSignalSpy entries(&model, &StartupViewModel::entriesChanged);
    model.toggle(notes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries.count() > 0; }, 20'000));
    EXPECT_THAT(model.working(), IsEmpty());
    ASSERT_EQ(model.entries().size(), 1u);
    EXPECT_TRUE(model.entries()[0].disabled);  // remembered as cut, shown by the rescan
    // Cutting keeps the user's file and marks it with Hidden=true, so the entry can still be
    // listed and switched back on.
    std::ifstream file(machine.path("config/autostart/notes.desktop").toStdString());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Hidden=true"), std::string::npos);
}

// Only a unit whose manager answers can be removed from here: without one it is out of reach (see
// StartupFullScan), so the user's manager answers, and forgets the unit once its file is gone.
TEST(StartupViewModelOnAFixtureHome, ADeadUnitOfTheUserGoesToTheTrashWithItsLink)
{
    StartupFixtureRoot machine;
    // The program named by the unit is not created anywhere in this test, which is what makes the
    // entry an orphan.
    const QString unit = machine.write(StartupFixtureRoot::kOwnUnits + "/old-sync.service",
                                       StartupFixtureRoot::unit("Ancienne synchro", "/opt/nowhere/sync"));
    // Sets up the link under default.target.wants that the end of the test expects to be gone.
    machine.enable(StartupFixtureRoot::kOwnUnits, unit);
    FakeSystemdBus bus;
    ASSERT_TRUE(bus.isRunning());
    // The manager reports the unit as enabled until its file is gone. Without
    // reloadForgetsGoneFiles it could go on listing the unit, and the rescan would not come back
    // empty.
    bus.fake().set({.unitFiles = {{unit, u"enabled"_s}}, .reloadForgetsGoneFiles = true});
    const QString trash = machine.path("trash");
    LocalStartupSetup setup{
        .places = machine.places(bus.manager()),
        .autostart = {.userFolder = machine.path("config/autostart").toStdString(), .systemFolders = {}},
        .settingsFolder = machine.path("settings").toStdString(),
        .trash = std::make_shared<const FreedesktopTrash>(trash.toStdString(),
                                                          machine.write("mounts", "").toStdString(), ::getuid())};
    StartupViewModel model(std::make_shared<LocalStartupSystem>(setup), StartupViewModel::threadLanes());

    model.loadIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.loaded(); }, 20'000));
    ASSERT_EQ(model.entries().size(), 1u);
    const StartupEntry dead = model.entries()[0];
    EXPECT_TRUE(dead.orphan);
    // With a manager that answers, the unit is within reach; the removal below depends on it.
    EXPECT_FALSE(dead.unmanaged);

    QSignalSpy entries(&model, &StartupViewModel::entriesChanged);
    model.toggle(dead);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries.count() > 0; }, 20'000));
    EXPECT_THAT(model.entries(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(unit.toStdString()));
    // symlink_status() looks at the link itself. A plain exists() follows it, and would report a
    // dangling link as absent even if it had been left behind.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(
        machine.path(StartupFixtureRoot::kOwnUnits + "/default.target.wants/old-sync.service").toStdString())));
    // The trash keeps two files per item: the content under files and its record under info. Both
    // are needed to restore it.
    EXPECT_TRUE(std::filesystem::exists(trash.toStdString() + "/files/old-sync.service"));
    EXPECT_TRUE(std::filesystem::exists(trash.toStdString() + "/info/old-sync.service.trashinfo"));
}

// An autostart folder of a desktop session: its pieces (sound server, accessibility bus, keyring, screen reader,
// input method, authentication agent, notification daemon, user folders) and two ordinary applications, one of
// them labelled like a piece of the session. Both pages read it through the one model: the pieces are never to
// cut, whatever their label, and each count is the same on both pages, before and after one application is cut.
TEST(StartupViewModelOnAFixtureHome, TheSessionsPiecesAreNeverToCutAndBothPagesCountAlike)
{
    StartupFixtureRoot machine;
    machine.makeFolder("home");
    for (const char* program : {"start-pulseaudio-x11", "gnome-keyring-daemon", "orca", "ibus-daemon", "dunst",
                                "xdg-user-dirs-update", "notes", "backup-tool"})
        machine.write(std::string("bin/") + program, "#!/bin/sh\n");
    machine.write("libexec/at-spi-bus-launcher", "#!/bin/sh\n");
    machine.write("libexec/polkit-gnome-authentication-agent-1", "#!/bin/sh\n");
    // Most Exec lines below give a bare command name, looked up through searchPath in this bin
    // folder. The permissions make these files executable for that lookup.
    for (const char* program : {"start-pulseaudio-x11", "gnome-keyring-daemon", "orca", "ibus-daemon", "dunst",
                                "xdg-user-dirs-update", "notes", "backup-tool"})
        std::filesystem::permissions(machine.path(std::string("bin/") + program).toStdString(),
                                     std::filesystem::perms::owner_all);
    // The text in more is appended as is after the Exec line, so each line in it must bring its
    // own newline.
    const auto entry = [&](const std::string& file, const std::string& name, const std::string& exec,
                           const std::string& more = {}) {
        machine.write("xdg/autostart/" + file,
                      "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + more);
    };
    entry("pulseaudio.desktop", "PulseAudio Sound System", "start-pulseaudio-x11",
          "X-GNOME-Autostart-Phase=Initialization\nX-KDE-autostart-phase=1\n");
    entry("at-spi-dbus-bus.desktop", "AT-SPI D-Bus Bus",
          machine.path("libexec/at-spi-bus-launcher").toStdString() + " --launch-immediately",
          "X-GNOME-AutoRestart=true\n");
    // OnlyShowIn lists GNOME, which matches currentDesktops in the setup, so the entry is among
    // the ten expected.
    entry("gnome-keyring-secrets.desktop", "Certificate and Key Storage", "gnome-keyring-daemon --start",
          "OnlyShowIn=GNOME;Unity;MATE;\n");
    entry("orca-autostart.desktop", "Lecteur d’écran", "orca");
    entry("ibus.desktop", "Méthode de saisie", "ibus-daemon --xim");
    entry("polkit.desktop", "Agent d’authentification",
          machine.path("libexec/polkit-gnome-authentication-agent-1").toStdString());
    entry("dunst.desktop", "Notifications", "dunst");
    entry("xdg-user-dirs.desktop", "User folders update", "xdg-user-dirs-update",
          "X-GNOME-Autostart-Phase=Initialization\n");
    entry("son.desktop", "Son", "notes");  // labelled like the sound server, starts an application
    // Has an autostart phase like some of the session's pieces, but the Applications one. The
    // key's presence alone must not protect an entry.
    entry("backup.desktop", "Sauvegarde", "backup-tool", "X-GNOME-Autostart-Phase=Applications\n");

    // The entries come from the system folder; the test writes nothing to the user's own autostart
    // folder.
    LocalStartupSetup setup{.places = machine.places(),
                            .autostart = {.userFolder = machine.path("config/autostart").toStdString(),
                                          .systemFolders = {machine.path("xdg/autostart").toStdString()},
                                          .currentDesktops = {u"GNOME"_s},
                                          .searchPath = {machine.path("bin").toStdString()}},
                            .settingsFolder = machine.path("settings").toStdString()};
    StartupViewModel model(std::make_shared<LocalStartupSystem>(setup), StartupViewModel::threadLanes());
    model.loadIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.loaded(); }, 20'000));
    // Eight pieces of the session and two applications. An assertion, since the loop below would
    // say little about a shorter list.
    ASSERT_EQ(model.entries().size(), 10u);

    // Matched by display name, so these must stay equal to the Name values written above.
    const QStringList applications{u"Son"_s, u"Sauvegarde"_s};
    for (const StartupEntry& e : model.entries()) {
        const bool isApplication = applications.contains(e.name);
        // The same entry is judged by both pages: this row for the second one, rowAction() for the
        // first. A protected entry has no action label on one and a protected mark on the other.
        const V5StartupRow row = V5StartupRow::from(e);
        EXPECT_EQ(e.risk, isApplication ? Risk::safe : Risk::never) << e.name.toStdString();
        EXPECT_EQ(row.counsel(), isApplication ? V5StartupCounsel::safeToCut : V5StartupCounsel::doNotTouch)
            << e.name.toStdString();
        EXPECT_EQ(V5StartupPresentation::actionLabel(row).has_value(), isApplication) << e.name.toStdString();
        EXPECT_EQ(StartupLumenoRules::rowAction(e),
                  isApplication ? StartupLumenoRules::RowAction::toggle : StartupLumenoRules::RowAction::protectedMark)
            << e.name.toStdString();
    }

    // Items, cut items and items safe to cut, as each page says them.
    const auto counts = [&model] {
        // Built anew at each call from the model, so the same helper serves before and after the
        // toggle.
        return StartupLumenoRules::Counts{.entries = model.startingCount(),
                                          .orphans = model.orphanCount(),
                                          .cut = model.cutCount(),
                                          .indispensable = model.indispensable(),
                                          .priority = static_cast<int>(model.priority().size())};
    };
    // Takes the expected numbers and sentences, and holds both pages to them. The starting count
    // has no parameter: the pages are compared with each other, and the sentences fix its value.
    const auto agree = [&](int cut, int safe, const QString& secondContext, const QString& firstFooter) {
        const V5StartupPresentation second = V5StartupPresentation::build(model.entries(), true, {});
        const StartupLumenoRules::Counts first = counts();
        EXPECT_EQ(second.startingCount(), first.entries);
        EXPECT_EQ(static_cast<int>(second.rows(V5StartupCounsel::alreadyCut).size()), cut);
        EXPECT_EQ(first.cut, cut);
        EXPECT_EQ(static_cast<int>(second.rows(V5StartupCounsel::safeToCut).size()), safe);
        EXPECT_EQ(first.priority, safe);
        EXPECT_EQ(second.pageContext(), secondContext);
        EXPECT_EQ(StartupLumenoRules::footerLeading(first), firstFooter);
        // With two entries to cut the label is "Voir les 2 à alléger". With none there must be no
        // label, rather than one that says 0.
        EXPECT_EQ(StartupLumenoRules::seeLabel(first),
                  safe > 0 ? std::optional(u"Voir les "_s + QString::number(safe) + u" à alléger"_s) : std::nullopt);
    };
    // Nothing is cut yet: ten entries start, and the two applications are the ones safe to cut.
    agree(0, 2, u"10 au démarrage · 2 à couper"_s, u"10 au démarrage · 0 coupés · 100 % local"_s);

    // begin() and end() come from two calls, so this relies on entries() referring to one and the
    // same list. The iterator is not used after the toggle, which replaces that list.
    const auto son = std::find_if(model.entries().begin(), model.entries().end(),
                                  [](const StartupEntry& e) { return e.name == u"Son"_s; });
    ASSERT_NE(son, model.entries().end());
    QSignalSpy entries(&model, &StartupViewModel::entriesChanged);
    model.toggle(*son);
    // Waits for the rescan and for an empty working set, so the counts are read once the toggle
    // has fully ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries.count() > 0 && model.working().isEmpty(); }, 20'000));
    // One entry moves from safe to cut: 10 starting become 9, cut goes from 0 to 1, and safe from
    // 2 to 1. The second page mentions the cut entry only now; the first already showed a 0.
    agree(1, 1, u"9 au démarrage · 1 ne se lance pas · 1 à couper"_s, u"9 au démarrage · 1 coupés · 100 % local"_s);
}
