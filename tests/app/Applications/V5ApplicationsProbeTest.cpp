// The applications probe over an inventory of fixture applications in a throw-away home, with the user's launch
// agents and the update check given by the test and time on a manual clock.

#include "V5ApplicationsProbe.h"
#include "InstalledApplications.h"

#include "Applications/ApplicationsLocalScan.h"
#include "Applications/ApplicationsViewModel.h"
#include "Design/AppIconResolver.h"
#include "ManualClock.h"
#include "Storage/StorageBackgroundTasks.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;
using State = AppUpdate::State;

namespace {

// The fixtures hand out std::filesystem paths while the probe keys its profiles and update states
// by QString, so expected keys are converted here, with Qt's own decoding of file names.
QString q(const fs::path& path) { return QFile::decodeName(path.c_str()); }

// Update checks the test answers when it chooses, in any order.
struct ScriptedChecks {
    struct Pending {
        QString path;
        QString version;
        AppUpdate::Completion done;
    };
    // Held while either list changes, and released before a completion runs.
    std::mutex mutex;
    std::vector<Pending> pending;
    // Grows with each check started and is not shortened by an answer, unlike `pending`. Its size
    // therefore counts the checks asked for since the fixture was built, and back() is the latest
    // one.
    std::vector<QString> asked;

    void check(const QString& path, const QString& version, AppUpdate::Completion done)
    {
        std::scoped_lock lock(mutex);
        asked.push_back(path);
        pending.push_back({path, version, std::move(done)});
    }
    // Answers the pending check of `path`; false when there is none.
    bool answer(const QString& path, const State& state)
    {
        // Declared outside the locked block so that the completion runs after the mutex is
        // released. A completion that led straight to another check() would otherwise lock the
        // same non-recursive mutex twice on one thread.
        AppUpdate::Completion done;
        {
            std::scoped_lock lock(mutex);
            // Takes the earliest pending check of the path, so two checks of one application are
            // answered in the order they were asked.
            const auto found =
                std::find_if(pending.begin(), pending.end(), [&](const Pending& p) { return p.path == path; });
            if (found == pending.end()) return false;
            // Moved out before the erase, which destroys the element that holds it.
            done = std::move(found->done);
            pending.erase(found);
        }
        done(state);
        return true;
    }
};

class Probe : public testing::Test {
protected:
    Probe()
    {
        // Icon lookups get fixed answers here: no running application, no icon and no search
        // result, so the icons and programs of the machine running the test have no influence.
        // `exists` still looks at the real file system, where the fixtures are written.
        AppIconResolver::Environment environment;
        environment.runningApplications = [] { return std::vector<RunningApplication>{}; };
        environment.exists = [](const QString& path) { return QFileInfo::exists(path); };
        environment.iconOfPath = [](const QString&) -> AppIconResolver::Icon { return std::nullopt; };
        environment.iconNamed = [](const QString&) -> AppIconResolver::Icon { return std::nullopt; };
        environment.search = [](const QString&) { return QStringList{}; };
        AppIconResolver::Testing::reset(std::move(environment));
    }
    ~Probe() override
    {
        // The probe goes before the model it was used with, and settle() then drains work still
        // queued or running. This happens in the destructor body because the callbacks capture
        // `this` and use the agents, counters and checks, which must outlive that work.
        probe.reset();
        model.reset();
        settle();
    }

    // The user's desktop entry <identifier>.desktop named `name`, starting a program of its own; listed by the next
    // load.
    fs::path entry(const std::string& identifier, const std::string& name)
    {
        // Kept in step with the fixtures on disk, because reload() compares it with the number of
        // applications the model lists. A test that adds an application by another helper has to
        // raise it itself.
        ++listed;
        return apps.entry(identifier, name, apps.bin() / identifier);
    }

    // Builds the model, loads it, then builds the probe. `adjust` runs once the default callbacks
    // are in place, so a test can replace one of them and keep the others. Entries created after
    // this call need a reload() before the model lists them.
    void make(std::function<void(V5ApplicationsProbe::Setup&)> adjust = {})
    {
        model = std::make_unique<ApplicationsViewModel>(ApplicationsViewModel::Setup{
            .cache = DiskCache::Store::disabled(),
            .clock = &clock,
            .scanApplications = [this] { return apps.scan(); },
            .home = home.home(),
            .fetchApps = {},
        });
        // The assertion inside reload() ends reload() alone when it fails; make() still goes on to
        // build the probe, and the failure is reported with the test.
        reload();
        V5ApplicationsProbe::Setup setup{
            .clock = &clock,
            .leftovers = {.home = q(home.home()),
                          .agents =
                              [this](const QString& bundleID, const QString& appPath) {
                                  // Follows owns(), with one restriction: an empty bundle ID or
                                  // the dash yields no agent, even when the agent's program lies
                                  // inside the application. owns() itself accepts such cases, as
                                  // the ownership test below shows.
                                  std::vector<StartupItem> mine;
                                  for (const StartupItem& agent : agents)
                                      if (V5ApplicationsProbe::owns(agent, bundleID, appPath) && bundleID != u"—"_s &&
                                          !bundleID.isEmpty())
                                          mine.push_back(agent);
                                  return mine;
                              }},
            .userAgents =
                [this] {
                    // Counted so that a test can show the agents were not read at all, which an
                    // empty result alone would not prove.
                    ++agentReads;
                    return agents;
                },
            .signature =
                [this](const QString&) {
                    ++signatureReads;
                    // An unknown verdict leaves the origin undetermined, so the counter shows
                    // whether a signature was asked for without the verdict favouring another
                    // origin.
                    return CodeSignatureService::Verdict::unknown();
                },
            .checkUpdate = [this](const QString& path, const QString& version,
                                  AppUpdate::Completion done) { checks.check(path, version, std::move(done)); },
        };
        if (adjust) adjust(setup);
        probe = std::make_unique<V5ApplicationsProbe>(std::move(setup));
    }
    // Rescans the fixtures and waits for the result. The size check catches a fixture the scan did
    // not pick up, which would otherwise surface later as a puzzling count of checks or profiles.
    void reload()
    {
        model->load(nullptr);
        settle();
        ASSERT_EQ(model->apps().size(), listed);
    }
    // Alternates between delivering events and waiting for the two background queues, because a
    // finished job can post a result whose handling starts another job. The rounds allow for a
    // chain of such steps, and the last processEvents() delivers what the final wait completed.
    // The manual clock does not move here.
    static void settle()
    {
        for (int round = 0; round < 6; ++round) {
            QCoreApplication::processEvents();
            ApplicationsLocalScan::waitForIdle();
            StorageBackgroundTasks::waitForIdle();
        }
        QCoreApplication::processEvents();
    }

    // Declaration order matters: `apps` is built on `home`, and the model and the probe, which
    // hold pointers to the clock and callbacks into this fixture, come last so that they would be
    // destroyed first.
    TempHome home;
    InstalledApplications apps{home};
    ManualClock clock;
    std::size_t listed = 0;
    std::vector<StartupItem> agents;
    // Atomic, so the callbacks can count from whichever thread they are called on.
    std::atomic<int> agentReads{0};
    std::atomic<int> signatureReads{0};
    ScriptedChecks checks;
    std::unique_ptr<ApplicationsViewModel> model;
    std::unique_ptr<V5ApplicationsProbe> probe;
};

}  // namespace

TEST_F(Probe, TheProvisionalProfileIsTheBundleAloneAndStoresNothing)
{
    const fs::path tool = entry("com.example.tool", "Tool");
    make();
    // Asked before any scan, the profile is built from the size passed in: one application layer
    // of 5'000, marked incomplete, with an unknown origin and no agents or leftovers.
    const V5AppProfile provisional = probe->profile(q(tool), 5'000);
    EXPECT_EQ(provisional,
              (V5AppProfile{.footprint = {.layers = {{V5FootprintFamily::application, 5'000, 0}}, .isComplete = false},
                            .origin = {V5AppOrigin::Kind::unknown, std::nullopt},
                            .startupServices = 0,
                            .leftovers = {}}));
    // Storing the provisional answer would make a later scan look already done, since a stored
    // profile is not scanned again.
    EXPECT_TRUE(probe->profiles().empty());
}

TEST_F(Probe, OneScanPerApplicationGivesItsFootprintOriginAndAgents)
{
    const fs::path tool = entry("com.example.tool", "Tool");
    const fs::path prefs = home.write("home/.config/com.example.tool", std::string(3000, 'p'));
    home.write("home/.cache/com.example.tool/blob", std::string(9000, 'c'));
    // The label continues the bundle ID with a dotted part, which is enough for owns(). Its list
    // is the preferences file itself, and the second layer is still expected to count two places.
    agents = {StartupItem{.label = u"com.example.tool.helper"_s, .plistPath = q(prefs)}};
    make();

    // The second call comes before any event is processed, so it meets a scan already under way
    // and must not start another.
    probe->scanProfile(q(tool), u"com.example.tool"_s, q(tool), 70'000, false);
    probe->scanProfile(q(tool), u"com.example.tool"_s, q(tool), 70'000, false);
    settle();
    EXPECT_EQ(signatureReads, 1) << "one scan for two quick calls";
    ASSERT_TRUE(probe->profiles().contains(q(tool)));
    const V5AppProfile& profile = probe->profiles().at(q(tool));
    EXPECT_TRUE(profile.footprint.isComplete);
    ASSERT_EQ(profile.footprint.layers.size(), 3u);
    // The application's layer carries the 70'000 given by the caller, not a size measured from the
    // small desktop entry on disk.
    EXPECT_EQ(profile.footprint.layers[0], (V5FootprintLayer{V5FootprintFamily::application, 70'000, 0}));
    EXPECT_EQ(profile.footprint.layers[1].places, 2);  // the preferences and the agent's list
    EXPECT_EQ(profile.footprint.layers[2].places, 1);
    EXPECT_EQ(profile.origin.label(), u"Origine indéterminée"_s);
    EXPECT_EQ(profile.startupServices, 1);
    // Once a profile is stored it wins over the provisional one: the size of 1 passed here is
    // ignored and the layer still says 70'000.
    EXPECT_EQ(probe->profile(q(tool), 1), profile);

    probe->scanProfile(q(tool), u"com.example.tool"_s, q(tool), 70'000, false);
    settle();
    EXPECT_EQ(signatureReads, 1) << "a stored profile is not scanned again";
}

// Where an application comes from, by who vouches for its path: a desktop entry no package installed was written
// on this machine (the user's own), no unsigned program.
TEST(V5ApplicationsProbeOrigin, ByWhoVouchesForThePath)
{
    using Verdict = CodeSignatureService::Verdict;
    using K = V5AppOrigin::Kind;
    // The first two rows share the unsigned verdict and differ by path: a desktop entry gives
    // ownEntry, an AppImage gives unsigned_. In the last row the Apple flag prevails over an
    // unsigned verdict.
    const struct {
        const char* path;
        bool isApple;
        Verdict verdict;
        K kind;
    } cases[] = {
        {"/h/.local/share/applications/monoutil.desktop", false, Verdict::unsignedCode(), K::ownEntry},
        {"/h/Applications/Outil.AppImage", false, Verdict::unsignedCode(), K::unsigned_},
        {"/usr/share/applications/vim.desktop", false, Verdict::apple(), K::apple},
        {"/opt/tiers/tiers.desktop", false, Verdict::developerID(u"Atelier"_s), K::identified},
        {"/h/x.desktop", false, Verdict::unknown(), K::unknown},
        {"/usr/share/applications/com.apple.x.desktop", true, Verdict::unsignedCode(), K::apple},
    };
    for (const auto& c : cases) {
        const Verdict verdict = c.verdict;
        EXPECT_EQ(V5ApplicationsProbe::origin(QString::fromUtf8(c.path), c.isApple,
                                              [verdict](const QString&) { return verdict; })
                      .kind,
                  c.kind)
            << c.path;
    }
}

TEST_F(Probe, AppleApplicationsAreNeverSweptNorAskedForASignature)
{
    const fs::path apple = entry("com.apple.Notes", "Notes");
    const fs::path image = apps.appImage("Outil");  // no update information: the real check cannot tell
    // appImage() does not go through entry(), so the expected number of listed applications is
    // raised by hand.
    ++listed;
    // Swaps the scripted checks for the real one, so nothing is recorded in `checks` in this test
    // and the answer comes without the test giving it.
    make([](V5ApplicationsProbe::Setup& setup) {
        setup.checkUpdate = [](const QString& path, const QString&, AppUpdate::Completion done) {
            AppUpdate::check(path, std::move(done));
        };
    });

    // Attached before the sweep starts, so an answer that arrives during settle() is still
    // recorded.
    QSignalSpy stored(probe.get(), &V5ApplicationsProbe::updatesChanged);
    probe->scanProfile(q(apple), u"com.apple.Notes"_s, q(apple), 10, true);
    probe->scanProfile(q(image), u"Outil"_s, q(image), 10, false);
    probe->checkUpdates(*model);
    settle();
    // settle() does not wait for the check's own thread, so the answer may come before or after
    // it. Waiting without looking first would fail in the early case, because wait() needs a
    // further signal after the one already recorded.
    if (stored.isEmpty()) { ASSERT_TRUE(stored.wait(20'000)) << "the real check answers from its own thread"; }
    EXPECT_EQ(probe->profiles().at(q(apple)).origin.kind, V5AppOrigin::Kind::apple);
    EXPECT_EQ(probe->profiles().at(q(image)).origin.kind, V5AppOrigin::Kind::unknown);
    EXPECT_EQ(signatureReads, 1) << "the AppImage's only";
    // The absence of any entry shows the application was left out of the sweep; an application
    // that was checked without result has an entry saying unknown, like the AppImage below.
    EXPECT_FALSE(probe->updates().contains(q(apple)));
    ASSERT_TRUE(probe->updates().contains(q(image)));
    EXPECT_EQ(probe->updates().at(q(image)), State::unknown());
}

TEST_F(Probe, ASweepWhileOneRunsDoesNothingAndTheNextChecksOnlyNewApplications)
{
    const fs::path first = entry("com.example.first", "First");
    const fs::path second = entry("com.example.second", "Second");
    make();

    probe->checkUpdates(*model);
    // Ignored while the first sweep has unanswered checks, so two paths are recorded and not four.
    probe->checkUpdates(*model);
    EXPECT_THAT(checks.asked, testing::UnorderedElementsAre(q(first), q(second)));
    // Answered in an order chosen by the test: each state must land on its own path, whichever
    // check ends first.
    ASSERT_TRUE(checks.answer(q(second), State::unknown()));
    ASSERT_TRUE(checks.answer(q(first), State::upToDate()));
    settle();
    EXPECT_EQ(probe->updates().at(q(first)), State::upToDate());
    EXPECT_EQ(probe->updates().at(q(second)), State::unknown());

    const fs::path third = entry("com.example.third", "Third");
    reload();
    probe->checkUpdates(*model);
    // Two earlier checks plus the new one. The second application's state is unknown, yet that
    // counts as an answer, so an ordinary sweep does not ask about it again.
    ASSERT_EQ(checks.asked.size(), 3u);
    EXPECT_EQ(checks.asked.back(), q(third));
}

TEST_F(Probe, ProgressAppearsOnlyForASweepStillRunningAfterTwoAndAHalfSeconds)
{
    const fs::path a = entry("com.example.a", "A");
    const fs::path b = entry("com.example.b", "B");
    const fs::path c = entry("com.example.c", "C");
    make();
    QSignalSpy progress(probe.get(), &V5ApplicationsProbe::updateProgressChanged);

    probe->checkUpdates(*model);
    EXPECT_EQ(checks.asked.size(), 3u) << "every check starts at once";
    clock.advance(1s);
    // The sweep ends one second in, well before the delay has run out.
    for (const fs::path& app : {a, b, c}) checks.answer(q(app), State::upToDate());
    settle();
    // Takes the clock to three seconds after the start, past the 2.5 s mark. A timer left over
    // from the finished sweep would publish progress here.
    clock.advance(2s);
    settle();
    EXPECT_EQ(progress.count(), 0);
    EXPECT_FALSE(probe->updateProgress());

    const fs::path d = entry("com.example.d", "D");
    const fs::path e = entry("com.example.e", "E");
    const fs::path f = entry("com.example.f", "F");
    reload();
    probe->checkUpdates(*model);
    // Answered before progress becomes visible, so the first value shown must already include it.
    checks.answer(q(e), State::available(u"2.0"_s));
    settle();
    // One millisecond short of the delay; the next advance lands exactly on 2.5 s, which is enough
    // for progress to appear.
    clock.advance(2499ms);
    settle();
    EXPECT_FALSE(probe->updateProgress());
    clock.advance(1ms);
    settle();
    // The total is the three applications of this sweep, not the six now listed, because the first
    // three already have a state.
    EXPECT_EQ(probe->updateProgress(), (V5LoadProgress{.done = 1, .total = 3}));
    checks.answer(q(d), State::upToDate());
    settle();
    EXPECT_EQ(probe->updateProgress(), (V5LoadProgress{.done = 2, .total = 3}));
    checks.answer(q(f), State::upToDate());
    settle();
    // The last answer clears the progress, so a reader sees no value at all instead of 3 of 3.
    EXPECT_FALSE(probe->updateProgress());
    EXPECT_EQ(probe->updates().at(q(e)), State::available(u"2.0"_s));
}

TEST_F(Probe, ARecheckTurnsAvailableIntoUpToDateAndLeavesOtherStates)
{
    const fs::path pending = entry("com.example.pending", "Pending");
    const fs::path current = entry("com.example.current", "Current");
    const fs::path lost = entry("com.example.lost", "Lost");
    make();
    probe->checkUpdates(*model);
    checks.answer(q(pending), State::available(u"3.0"_s));
    checks.answer(q(current), State::upToDate());
    checks.answer(q(lost), State::unknown());
    settle();

    probe->recheckPendingUpdates(*model);
    // Three checks from the sweep and one from the recheck: the up-to-date and the unknown
    // applications are not asked about again.
    ASSERT_EQ(checks.asked.size(), 4u);
    EXPECT_EQ(checks.asked.back(), q(pending));
    checks.answer(q(pending), State::upToDate());
    settle();
    EXPECT_EQ(probe->updates().at(q(pending)), State::upToDate());
    EXPECT_EQ(probe->updates().at(q(current)), State::upToDate());
    EXPECT_EQ(probe->updates().at(q(lost)), State::unknown());

    probe->recheckPendingUpdates(*model);
    EXPECT_EQ(checks.asked.size(), 4u) << "nothing pending any more";
}

TEST_F(Probe, AnUpdateIsAppliedOnceAtATimeThenCheckedAgain)
{
    const fs::path viewer = entry("org.example.viewer", "Viewer");
    const fs::path plain = entry("org.example.plain", "Plain");
    // Holds the completions of updates under way, so the test can look at the probe between the
    // start of an update and its end.
    std::vector<std::function<void(bool)>> applying;
    make([&](V5ApplicationsProbe::Setup& setup) {
        // The viewer gets a way to be updated; the plain entry gets a default UpdatePath, which
        // the probe treats as having none.
        setup.updatePath = [&](const QString& path) {
            return path == q(viewer)
                       ? AppUpdate::UpdatePath{AppUpdate::UpdatePath::Kind::flatpak, "org.example.Viewer", true}
                       : AppUpdate::UpdatePath{};
        };
        setup.applyUpdate = [&](const AppUpdate::UpdatePath& how, const QString&, std::function<void(bool)> done) {
            EXPECT_EQ(how.flatpakID, "org.example.Viewer");
            applying.push_back(std::move(done));
        };
    });
    probe->checkUpdates(*model);
    checks.answer(q(viewer), State::available(u"2.0"_s));
    checks.answer(q(plain), State::available(u"4.0"_s));
    settle();
    // Taken after the sweep, so the recheck that follows the update can be counted apart from it.
    const std::size_t asked = checks.asked.size();

    probe->applyUpdate(q(plain), q(plain), u"1.0"_s);  // no path to apply it
    probe->applyUpdate(q(viewer), q(viewer), u"1.0"_s);
    probe->applyUpdate(q(viewer), q(viewer), u"1.0"_s);  // already under way
    ASSERT_EQ(applying.size(), 1u);
    EXPECT_TRUE(probe->isApplyingUpdate(q(viewer)));
    EXPECT_FALSE(probe->isApplyingUpdate(q(plain)));

    // Success alone does not change the stored state: it starts a new check of that application,
    // and the answer to that check turns it up to date.
    applying[0](true);
    settle();
    EXPECT_FALSE(probe->isApplyingUpdate(q(viewer)));
    ASSERT_EQ(checks.asked.size(), asked + 1);
    EXPECT_EQ(checks.asked.back(), q(viewer));
    checks.answer(q(viewer), State::upToDate());
    settle();
    EXPECT_EQ(probe->updates().at(q(viewer)), State::upToDate());
    // The refused request left the other application as the sweep found it, still with 4.0
    // available.
    EXPECT_EQ(probe->updates().at(q(plain)), State::available(u"4.0"_s));
}

TEST_F(Probe, TheStartupParkMarksOwnersAndForgetLowersTheCountOnlyForThem)
{
    const fs::path owner = apps.flatpak("com.example.owner", "Owner");
    // flatpak() bypasses entry(), so the count is raised here.
    ++listed;
    const fs::path other = entry("com.example.other", "Other");
    // Nothing in the label or unit name ties this agent to its application: its program does.
    agents = {StartupItem{.label = u"org.unrelated.daemon.service"_s,
                          .plistPath = u"/home/ana/.config/systemd/user/org.unrelated.daemon.service"_s,
                          .programPath = q(owner / "files/bin/daemon")}};
    make();

    probe->scanStartupPark(*model);
    settle();
    EXPECT_THAT(probe->startupIDs(), ElementsAre(q(owner)));
    // The probe writes the number of owners into the model, where the page's count is read back.
    EXPECT_EQ(model->startupAppCount(), 1);

    // This application owns no agent, so the count must stay at 1; the next call, for the owner,
    // takes it to 0 and drops its id.
    probe->forget(q(other), *model);
    EXPECT_EQ(model->startupAppCount(), 1);
    probe->forget(q(owner), *model);
    EXPECT_EQ(model->startupAppCount(), 0);
    EXPECT_THAT(probe->startupIDs(), IsEmpty());
}

TEST_F(Probe, AnEmptyInventoryLeavesTheStartupParkAsItWas)
{
    make();
    // A value no scan in this test could yield, so that any write by the probe would be noticed.
    model->setStartupAppCount(4);
    probe->scanStartupPark(*model);
    settle();
    // With nothing listed, the scan stops before reading the agents, and so leaves the model's
    // count alone.
    EXPECT_EQ(agentReads, 0);
    EXPECT_EQ(model->startupAppCount(), 4);
    EXPECT_THAT(probe->startupIDs(), IsEmpty());
}

TEST(V5ApplicationsProbeOwnership, ProgramLabelOrListName)
{
    // `list` is the unit's file name without its suffix. The label "x" used below matches no
    // bundle ID, so each expectation rests on one criterion at a time.
    const auto agent = [](const char16_t* label, const char16_t* list, std::optional<QString> program) {
        return StartupItem{.label = QString::fromUtf16(label),
                           .plistPath = u"/h/.config/systemd/user/"_s + QString::fromUtf16(list) + u".service"_s,
                           .programPath = std::move(program)};
    };
    const QString app = u"/var/lib/flatpak/app/org.example.Foo/current/active"_s;
    EXPECT_TRUE(V5ApplicationsProbe::owns(agent(u"x", u"x", app + u"/files/bin/agent"_s), u"—"_s, app));
    // The program may be the application's path itself, not just something beneath it.
    EXPECT_TRUE(V5ApplicationsProbe::owns(agent(u"x", u"x", app), u""_s, app));
    // A trailing slash on the application's path does not change the result.
    EXPECT_TRUE(V5ApplicationsProbe::owns(agent(u"x", u"x", app + u"/a"_s), u"z"_s, app + u"/"_s));
    // "active2/agent" begins with the same text as "active" but is a sibling, so a plain prefix
    // comparison would be wrong: the match has to end at a path separator.
    EXPECT_FALSE(V5ApplicationsProbe::owns(agent(u"x", u"x", app + u"2/agent"_s), u"z"_s, app));
    // Labels are compared without regard to case, and may continue the bundle ID after a dot.
    EXPECT_TRUE(V5ApplicationsProbe::owns(agent(u"COM.Example.App.Updater", u"x", {}), u"com.example.app"_s, app));
    // Here the text after "com.example.app" goes on with "lication" and not with a dot, so it is
    // another identifier.
    EXPECT_FALSE(V5ApplicationsProbe::owns(agent(u"com.example.application", u"x", {}), u"com.example.app"_s, app));
    EXPECT_TRUE(V5ApplicationsProbe::owns(agent(u"x", u"com.example.app", {}), u"com.example.app"_s, app));
    // An empty bundle ID followed by a dot is a prefix of ".hidden", so owns() accepts it. A
    // caller that does not want this must exclude empty ids itself, as the fixture's agent reader
    // does.
    EXPECT_TRUE(V5ApplicationsProbe::owns(agent(u".hidden", u"x", {}), u""_s, QString()));
    // An empty application path must not match, although every absolute program path would start
    // with it once a slash is added.
    EXPECT_FALSE(V5ApplicationsProbe::owns(agent(u"x", u"x", app + u"/a"_s), u"z"_s, QString()));
}
