// The security scan model over scripted probes (held, counted, answering at once), a manual clock whose sleeper
// moves it, and a throw-away cache folder; then once over this machine's probes under a temporary home.

#include "Security/SecurityLumenoViewModel.h"

#include "FakeSecurityScanProbes.h"
#include "ManualClock.h"
#include "Security/HygieneAuditor.h"
#include "Security/QuarantinedDownloadsScanner.h"
#include "Security/SecurityHistory.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThreadPool>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;
using Step = SecurityScanStep;

namespace {

constexpr double kNowUnix = 1'700'000'000;
constexpr double kDaySeconds = 86'400;

// Answers every command with a default CommandOutput and starts no process. The scripted probes do
// the answering, so the runner matters by its address alone: a test compares it with the one the
// probes were given.
class NullRunner final : public SecurityCommandRunning {
public:
    CommandOutput run(const std::string&, const std::vector<std::string>&) const override { return {}; }
};

HygieneCheck check(HygieneCheck::ID id, HygieneCheck::State state)
{
    return HygieneCheck{.id = id, .title = HygieneCheck::rawValue(id), .state = state};
}

TCCGrant grant(const QString& client, TCCService service)
{
    return TCCGrant{.client = client, .accesses = {{service, TCCAuthValue::granted}}};
}

// The port is part of the id, so port 80 gives 1-L-80-TCP and port 443 gives 1-L-443-TCP. The
// total matches the single connection.
PortsReport portsWith(int port)
{
    return PortsReport{
        .connections = {PortConnection{
            .id = u"1-L-%1-TCP"_s.arg(port), .pid = 1, .processName = u"srv"_s, .proto = u"TCP"_s, .localPort = port}},
        .readable = true,
        .total = 1};
}

// Two distinct sets of answers, so that a test can tell which scan a published value came from.
FakeSecurityScanProbes::Answers answersA()
{
    // The sweep lists one file but gives a total of 3. A model that published the length of the
    // list instead of the reported total would show 1 and be caught.
    return {
        .checks = {check(HygieneCheck::ID::fileVault, HygieneCheck::State::ok)},
        .ledger = {.grants = {grant(u"com.example.cam"_s, TCCService::camera)}, .isReadable = true},
        .integrity = {.xprotectVersion = u"5270"_s, .downloads = {}, .downloadsReadable = true},
        .sweep = {.files = {QuarantinedFile{.id = u"/a"_s, .name = u"a"_s, .path = u"/a"_s}}, .total = 3},
        .vectors = {.configProfiles = 0, .dnsServers = {u"9.9.9.9"_s}},
        .ports = portsWith(80),
    };
}

FakeSecurityScanProbes::Answers answersB()
{
    return {
        .checks = {check(HygieneCheck::ID::fileVault, HygieneCheck::State::critical)},
        .ledger = {.grants = {grant(u"com.example.mic"_s, TCCService::microphone)}, .isReadable = true},
        .integrity = {.xprotectVersion = u"5300"_s, .downloads = {}, .downloadsReadable = true},
        .sweep = {.files = {}, .total = 0},
        .vectors = {.configProfiles = 2},
        .ports = portsWith(443),
    };
}

class SecurityScanModelTest : public testing::Test {
protected:
    // The waits have to happen in this body. Members are destroyed in reverse order, so m_sleeps
    // and m_sleepMutex would be gone before the pool's own destructor waited for its threads,
    // while the sleeper a scan runs still writes to them. Pending saves are waited for last, while
    // the temporary home still exists.
    ~SecurityScanModelTest() override
    {
        m_model.reset();
        pool.waitForDone();
        QCoreApplication::processEvents();
        DiskCache::waitForPendingSaves();
    }

    // The setup points at this fixture's clock and pool and captures this in its sleeper, so a
    // model built from it must not outlive the fixture. Clock and sleeper belong together: a pause
    // of 0.16 s moves the clock by 0.16 s and takes no real time.
    SecurityScanSetup setup()
    {
        return SecurityScanSetup{
            .probes = probes,
            .clock = &clock,
            .sleep =
                [this](std::chrono::duration<double> duration) {
                    {
                        // The inner block ends the lock before the clock is moved, so the mutex
                        // guards the list and nothing else. The sleeper may run on a pool thread
                        // while the test reads the list through sleeps().
                        std::scoped_lock lock(m_sleepMutex);
                        m_sleeps.push_back(duration.count());
                    }
                    clock.advance(duration);
                },
            .cache = cache,
            .signature = {},
            .pool = &pool,
        };
    }

    // The model is built on first use, which lets a test script the probes or plant cache files
    // before the model exists. Later calls return the same one.
    SecurityLumenoViewModel& model()
    {
        if (!m_model) m_model = std::make_unique<SecurityLumenoViewModel>(runner, setup());
        return *m_model;
    }

    // Lets the running scan reach its end on the main thread.
    void finishScan()
    {
        // Waiting on a signal after the scan has ended would run into the time limit, hence the
        // early return. The wait runs the event loop, which delivers what the worker posted to
        // this thread. A failed ASSERT leaves just this helper, and the calling test goes on.
        if (!model().isLoading()) return;
        QSignalSpy ended(&model(), &SecurityLumenoViewModel::isLoadingChanged);
        ASSERT_TRUE(ended.wait(20'000)) << "the scan did not finish";
        ASSERT_FALSE(model().isLoading());
    }

    // A whole scan, its history written as it would be long before the next scan.
    void scanToEnd()
    {
        model().scan();
        finishScan();
        DiskCache::waitForPendingSaves();
    }

    std::vector<double> sleeps() const
    {
        std::scoped_lock lock(m_sleepMutex);
        return m_sleeps;
    }

    // Saves finish in the background, so reading at once could find the history of the scan
    // before. Waiting first makes the result the last one written.
    SecurityHistory storedHistory() const
    {
        DiskCache::waitForPendingSaves();
        return SecurityHistory::load(cache);
    }

    // Declaration order matters here: the cache store is opened from the home's cache folder and
    // the clock, so both must be constructed before it.
    TempHome home;
    ManualClock clock{Date::fromUnix(kNowUnix)};
    std::shared_ptr<FakeSecurityScanProbes> probes = std::make_shared<FakeSecurityScanProbes>();
    std::shared_ptr<const SecurityCommandRunning> runner = std::make_shared<NullRunner>();
    DiskCache::Store cache = DiskCache::Store::open(home.cacheHome() / "com.orvanel.app", clock);
    QThreadPool pool;

private:
    // Mutable, so that the const sleeps() can lock it.
    mutable std::mutex m_sleepMutex;
    std::vector<double> m_sleeps;
    std::unique_ptr<SecurityLumenoViewModel> m_model;
};

// Six probes serve seven steps: the last step, comparison, asks no probe.
const std::vector<std::string> kSixProbes{"protections", "privacy", "integrity", "downloads", "vectors", "ports"};

TEST_F(SecurityScanModelTest, BeforeAnyScanReadsUnreadableAndProtectedAndAStopChangesNothing)
{
    // The spies are attached before the stop, and the event loop then runs once, so a signal that
    // was merely queued would be counted too.
    SecurityLumenoViewModel& m = model();
    QSignalSpy loading(&m, &SecurityLumenoViewModel::isLoadingChanged);
    QSignalSpy interrupted(&m, &SecurityLumenoViewModel::wasInterruptedChanged);
    m.interruptScan();
    QCoreApplication::processEvents();

    // With nothing read yet, the verdict is the protected state with both numbers at zero, while
    // the single readings below say they are unreadable. The profile count uses -1 for unknown,
    // since 0 would mean that none are installed.
    EXPECT_EQ(m.verdict(), (SecurityVerdict{SecurityState::protectedSystem, 0, 0}));
    EXPECT_FALSE(m.privacy().isReadable);
    EXPECT_FALSE(m.integrity().downloadsReadable);
    EXPECT_FALSE(m.portsReport().readable);
    EXPECT_EQ(m.vectors().configProfiles, -1);
    EXPECT_FALSE(m.loaded());
    EXPECT_FALSE(m.isLoading());
    EXPECT_FALSE(m.wasInterrupted());
    EXPECT_FALSE(m.lastScan());
    EXPECT_FALSE(m.step());
    EXPECT_FALSE(m.startupMeasured());
    EXPECT_EQ(loading.count(), 0);
    EXPECT_EQ(interrupted.count(), 0);
    EXPECT_THAT(probes->calls(), IsEmpty());
}

TEST_F(SecurityScanModelTest, CompleteScanPublishesEveryStepInOrderAndPacesInstantProbes)
{
    probes->answer(answersA());
    const FakeSecurityScanProbes::Answers a = answersA();
    SecurityLumenoViewModel& m = model();
    m.scan();
    EXPECT_TRUE(m.isLoading());
    // The first step is announced by scan() itself, before the event loop has run.
    EXPECT_EQ(m.step(), Step::protections);
    m.scan();  // ignored while the first runs
    finishScan();

    // Exactly six calls also prove that the second scan() was ignored and not queued, as a second
    // run would have made twelve.
    EXPECT_EQ(probes->calls(), kSixProbes);
    EXPECT_THAT(m.doneSteps(), ElementsAre(Step::protections, Step::privacy, Step::integrity, Step::downloads,
                                           Step::vectors, Step::ports, Step::comparison));
    EXPECT_FALSE(m.step());
    EXPECT_FALSE(m.wasInterrupted());
    EXPECT_TRUE(m.loaded());
    ASSERT_TRUE(m.lastScan());
    // Six probe steps of 0.16 s each make 0.96 s. The comparison step adds no pause, so the end
    // date and the duration both show this sum.
    EXPECT_NEAR(m.lastScan()->toUnix(), kNowUnix + 0.96, 1e-6);

    // Instant probes: each step sleeps the whole 0.16 s, measured on the injected clock.
    EXPECT_THAT(sleeps(), testing::Each(testing::DoubleNear(0.16, 1e-9)));
    EXPECT_EQ(sleeps().size(), 6u);
    ASSERT_TRUE(m.scanDuration());
    EXPECT_NEAR(*m.scanDuration(), 0.96, 1e-9);

    EXPECT_EQ(m.checks(), a.checks);
    EXPECT_EQ(m.privacy(), a.ledger);
    EXPECT_EQ(m.integrity(), a.integrity);
    EXPECT_EQ(m.quarantined(), a.sweep.files);
    EXPECT_EQ(m.quarantinedTotal(), 3);
    EXPECT_EQ(m.vectors(), a.vectors);
    EXPECT_EQ(m.ports(), a.ports.connections);
    EXPECT_EQ(m.portsReport(), a.ports);
    EXPECT_EQ(probes->lastRunner(), runner.get());
    // The limits are handed to the probes by the model: 24 for the downloads sweep and 12 for the
    // integrity reading.
    EXPECT_EQ(probes->limits(), (std::map<std::string, int>{{"downloads", 24}, {"integrity", 12}}));
    EXPECT_EQ(probes->downloadRoots(),
              (std::vector<std::filesystem::path>{home.home() / "Downloads", home.home() / "Desktop"}));

    // No stored history: nothing to compare with, and a history of this one snapshot, without a startup count
    // since no page handed one over (though the count reads 0).
    EXPECT_THAT(m.changes(), IsEmpty());
    const SecurityHistory history = storedHistory();
    ASSERT_EQ(history.entries.size(), 1u);
    EXPECT_EQ(history.entries[0].startupCount, std::nullopt);
    EXPECT_NEAR(history.entries[0].date.value, kNowUnix + 0.96, 1e-6);
    EXPECT_EQ(history.entries[0].privacyCore.count("com.example.cam"), 1u);
    // The file itself is read as well, because a loaded history gives nullopt whether the key is
    // absent or holds a null. The text must not contain the key at all.
    QFile stored(QString::fromStdString((home.cacheHome() / "com.orvanel.app" / "security.history.v2.json").string()));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_FALSE(stored.readAll().contains("startupCount"));

    // A finished scan needs no other.
    m.loadIfNeeded();
    EXPECT_FALSE(m.isLoading());
    EXPECT_EQ(probes->calls().size(), 6u);
}

TEST_F(SecurityScanModelTest, UnreadableHistoryStillLetsTheScanFinishWithAFreshHistory)
{
    // The envelope is valid JSON but entries is a number where a list belongs, and the older
    // snapshot file is not JSON at all. Both are planted before the first call of model(), so the
    // model never sees an empty cache.
    home.write("home/.cache/com.orvanel.app/security.history.v2.json",
               "{\"timestamp\": 1, \"payload\": {\"entries\": 7}}");
    home.write("home/.cache/com.orvanel.app/security.snapshot.v1.json", "not json");
    probes->answer(answersA());
    scanToEnd();

    EXPECT_FALSE(model().wasInterrupted());
    EXPECT_EQ(model().doneSteps().back(), Step::comparison);
    EXPECT_THAT(model().changes(), IsEmpty());
    // The one entry is this scan's own snapshot: the unreadable content was replaced and did not
    // block the save.
    EXPECT_EQ(storedHistory().entries.size(), 1u);
}

TEST_F(SecurityScanModelTest, HandedOverStartupNumbersEnterTheSnapshotAndAnUnreadableLedgerNone)
{
    // The camera grant stays in the answer with just the flag turned off. The empty privacyCore at
    // the end therefore comes from the flag and not from a lack of grants.
    FakeSecurityScanProbes::Answers answers = answersA();
    answers.ledger.isReadable = false;  // grants from an unreadable ledger are not believed
    probes->answer(answers);
    // The numbers must be handed over before the scan, as the snapshot is taken at its end. Two
    // entries give a startup count of 2, and one of them is an orphan.
    model().absorbStartup({StartupEntry{.id = u"a"_s}, StartupEntry{.id = u"b"_s, .orphan = true}}, 1);
    EXPECT_EQ(model().startupCount(), 2);
    EXPECT_EQ(model().startupOrphans(), 1);
    EXPECT_TRUE(model().startupMeasured());
    scanToEnd();

    const SecurityHistory history = storedHistory();
    ASSERT_EQ(history.entries.size(), 1u);
    EXPECT_EQ(history.entries[0].startupCount, 2);
    EXPECT_EQ(history.entries[0].startupOrphans, 1);
    EXPECT_THAT(history.entries[0].privacyCore, IsEmpty());
}

TEST_F(SecurityScanModelTest, StopDuringPrivacyDropsTheLedgerKeepsChangesAndWritesNoSnapshot)
{
    // An earlier scan, two days ago, saw the disk unencrypted: the first scan here reports the improvement.
    const SecuritySnapshot old{
        .date = {kNowUnix - 2 * kDaySeconds}, .hygiene = {{"fileVault", "critical"}}, .startupOrphans = 0};
    // The old snapshot must be on disk before the scan starts, or the comparison step would find
    // no reference and report no change.
    SecurityHistory{{old}}.save(cache);
    DiskCache::waitForPendingSaves();
    probes->answer(answersA());
    scanToEnd();
    const std::vector<SecurityChange> changes = model().changes();
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(std::any_of(changes.begin(), changes.end(),
                            [](const SecurityChange& c) { return c.kind == SecurityChange::Kind::postureBetter; }));
    // Copied out by value, because the next scan moves the model's own date.
    const Date firstScan = *model().lastScan();

    probes->answer(answersB());
    // The order of the next steps makes the stop land inside the privacy probe: hold it, start,
    // wait until the probe is entered, interrupt, and only then let it answer. Without the hold,
    // the instant probes could finish the scan before the interruption.
    probes->hold("privacy");
    model().scan();
    probes->waitUntilHeld();
    model().interruptScan();
    probes->release();
    finishScan();

    // The first six calls are the complete scan. The second scan adds protections and privacy, and
    // integrity is not asked again after the stop.
    EXPECT_EQ(probes->calls(), (std::vector<std::string>{"protections", "privacy", "integrity", "downloads", "vectors",
                                                         "ports", "protections", "privacy"}));
    EXPECT_THAT(model().doneSteps(), ElementsAre(Step::protections));
    EXPECT_TRUE(model().wasInterrupted());
    EXPECT_TRUE(model().loaded());
    ASSERT_TRUE(model().lastScan());
    // One finished step is enough to move the date of the last scan. The clock is ahead of the
    // first scan by at least the 0.16 s pause of the protections step.
    EXPECT_GT(*model().lastScan(), firstScan);
    EXPECT_EQ(model().checks(), answersB().checks);   // its step ended
    EXPECT_EQ(model().privacy(), answersA().ledger);  // read, then dropped
    EXPECT_EQ(model().changes(), changes);
    EXPECT_EQ(storedHistory().entries.size(), 2u);  // the old one and the first scan's
}

TEST_F(SecurityScanModelTest, StopInTheFirstStepKeepsLoadedAndLastScan)
{
    probes->answer(answersA());
    scanToEnd();
    const std::optional<Date> firstScan = model().lastScan();
    // Moves the clock well away from the first scan. A stop in the first step may come before any
    // pause, and the two dates would then be equal even if the model had wrongly set a new one.
    clock.advance(600s);

    probes->hold("protections");
    model().scan();
    probes->waitUntilHeld();
    model().interruptScan();
    probes->release();
    finishScan();

    EXPECT_THAT(model().doneSteps(), IsEmpty());
    EXPECT_TRUE(model().wasInterrupted());
    EXPECT_TRUE(model().loaded());
    EXPECT_EQ(model().lastScan(), firstScan);
    EXPECT_EQ(model().checks(), answersA().checks);  // the stopped step's result is dropped
}

TEST_F(SecurityScanModelTest, ScanStoppedBeforeAnyStepCountsAsNotLoadedSoLoadIfNeededScansAgain)
{
    probes->hold("protections");
    model().loadIfNeeded();
    probes->waitUntilHeld();
    model().interruptScan();
    probes->release();
    finishScan();
    EXPECT_FALSE(model().loaded());
    EXPECT_FALSE(model().lastScan());
    EXPECT_TRUE(model().wasInterrupted());
    // Even a scan that finished no step leaves a duration, although it leaves no date.
    EXPECT_TRUE(model().scanDuration());

    model().loadIfNeeded();
    EXPECT_TRUE(model().isLoading());
    // The interrupted mark is cleared when the new scan starts, not when it ends.
    EXPECT_FALSE(model().wasInterrupted());
    finishScan();
    EXPECT_TRUE(model().loaded());
    // One call from the stopped scan and six from the complete one.
    EXPECT_EQ(probes->calls().size(), 7u);
}

TEST_F(SecurityScanModelTest, EarlierResultsStayUntilTheirStepEndsAndSignalsFollowTheSteps)
{
    probes->answer(answersA());
    scanToEnd();

    // Recording starts after the first scan has ended, so the list holds the second scan's signals
    // alone.
    std::vector<std::string> emitted;
    SecurityLumenoViewModel& m = model();
    // The recording lambda takes no arguments, so Qt can connect it to a signal of any signature.
    // The name is captured by value and the list by reference.
    const auto record = [&](auto signal, const char* name) {
        QObject::connect(&m, signal, &m, [&emitted, name] { emitted.push_back(name); });
    };
    record(&SecurityLumenoViewModel::checksChanged, "checks");
    record(&SecurityLumenoViewModel::privacyChanged, "privacy");
    record(&SecurityLumenoViewModel::integrityChanged, "integrity");
    record(&SecurityLumenoViewModel::quarantinedChanged, "quarantined");
    record(&SecurityLumenoViewModel::quarantinedTotalChanged, "quarantinedTotal");
    record(&SecurityLumenoViewModel::vectorsChanged, "vectors");
    record(&SecurityLumenoViewModel::portsChanged, "ports");
    record(&SecurityLumenoViewModel::portsReportChanged, "portsReport");
    record(&SecurityLumenoViewModel::changesChanged, "changes");

    // The second set differs from the first in every published value, so each changed signal is
    // expected exactly once, in step order. A value that stayed equal would leave a gap in the
    // list.
    probes->answer(answersB());
    probes->hold("privacy");
    m.scan();
    probes->waitUntilHeld();
    QCoreApplication::processEvents();  // what the worker posted before the privacy probe
    EXPECT_EQ(m.step(), Step::privacy);
    EXPECT_EQ(m.checks(), answersB().checks);
    EXPECT_EQ(m.privacy(), answersA().ledger);
    EXPECT_EQ(m.vectors(), answersA().vectors);
    EXPECT_EQ(m.portsReport(), answersA().ports);
    EXPECT_EQ(m.quarantinedTotal(), 3);
    probes->release();
    finishScan();

    // The first scan is less than a day old, so it is the reference: the encryption got worse.
    EXPECT_THAT(emitted, ElementsAre("checks", "privacy", "integrity", "quarantined", "quarantinedTotal", "vectors",
                                     "ports", "portsReport", "changes"));
    EXPECT_EQ(m.verdict().state, SecurityState::action);
}

// ---- threats ---------------------------------------------------------------------------------------------------

// Signature verdicts that count their questions and can hold one path until released.
class CountingSignatures {
public:
    // The question is recorded and announced before the wait, so waitUntilAsked() returns while
    // the answer is still held back. One condition variable serves both sides, which is why every
    // change wakes all waiters. The predicate compares with the held path, so other paths are
    // answered at once.
    CodeSignatureService::Verdict operator()(const std::string& path)
    {
        std::unique_lock lock(m_mutex);
        m_asked.push_back(path);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_held != path; });
        return CodeSignatureService::Verdict::unsignedCode();
    }
    // Has to be set before the path is asked about, as an answer already given cannot be held
    // back. A second call replaces the first path, since one path at most is held.
    void hold(std::string path)
    {
        std::scoped_lock lock(m_mutex);
        m_held = std::move(path);
    }
    // Blocks without a time limit, so it suits only a path that the test has just caused to be
    // asked about.
    void waitUntilAsked(const std::string& path)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return std::count(m_asked.begin(), m_asked.end(), path) > 0; });
    }
    void release()
    {
        std::scoped_lock lock(m_mutex);
        m_held.clear();
        m_changed.notify_all();
    }
    std::vector<std::string> asked() const
    {
        std::scoped_lock lock(m_mutex);
        return m_asked;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_asked;
    std::string m_held;
};

// The id doubles as the name. A program of nullopt stands for an entry that names no program.
StartupEntry entry(const QString& id, std::optional<QString> program, bool needsAuth, bool orphan = false)
{
    return StartupEntry{.id = id, .name = id, .needsAuth = needsAuth, .orphan = orphan, .programPath = program};
}

// This class keeps its own model, apart from the private one in the base class. Tests here must go
// through classifyingModel(), because model() would build a second model that has no signature
// function.
class SecurityThreatsTest : public SecurityScanModelTest {
protected:
    SecurityLumenoViewModel& classifyingModel()
    {
        if (!m_model) {
            SecurityScanSetup s = setup();
            // The lambda holds its own reference to the counter, so the counter lives as long as
            // any task that may still ask it.
            s.signature = [signatures = signatures](const std::string& path) { return (*signatures)(path); };
            m_model = std::make_unique<SecurityLumenoViewModel>(runner, std::move(s));
        }
        return *m_model;
    }
    // The model must already exist, as m_model is used directly. The spy counts from this call on,
    // so call it before the event loop has had a chance to deliver the result.
    void waitForThreats()
    {
        QSignalSpy changed(m_model.get(), &SecurityLumenoViewModel::threatsChanged);
        ASSERT_TRUE(changed.wait(20'000));
    }
    ~SecurityThreatsTest() override
    {
        // The release comes first: if a failed assertion ended the test while a path was held, the
        // pool thread would wait for ever and waitForDone() with it. This body runs before the
        // base class destructor.
        signatures->release();
        m_model.reset();
        pool.waitForDone();
    }

    std::shared_ptr<CountingSignatures> signatures = std::make_shared<CountingSignatures>();

private:
    std::unique_ptr<SecurityLumenoViewModel> m_model;
};

TEST_F(SecurityThreatsTest, SignaturesAreAskedOncePerExistingProgramThatNeedsAdministratorRights)
{
    // Programs every Debian system has, outside the temporary folders the classifier points out on their own.
    const QString shell = u"/bin/sh"_s;
    const QString env = u"/usr/bin/env"_s;
    pool.setMaxThreadCount(2);
    classifyingModel().classifyThreats({
        entry(u"root-shell"_s, shell, true),
        entry(u"root-shell-again"_s, shell, true),                              // same path: asked once
        entry(u"root-missing"_s, u"/usr/bin/orvanel-no-such-program"_s, true),  // no file: never asked
        entry(u"user-env"_s, env, false),                                       // no administrator rights
        entry(u"root-without-program"_s, std::nullopt, true),
        entry(u"gone"_s, std::nullopt, false, true),
    });
    waitForThreats();

    // Six entries lead to a single question. The verdict on the shared path is then applied to
    // both entries that name it, as the list of threats shows.
    EXPECT_THAT(signatures->asked(), ElementsAre(shell.toStdString()));
    // Reduced to id and reason, in the published order. The orphan was handed over last and is
    // expected first, so the published order is not the order of the entries.
    std::vector<std::pair<QString, PersistenceThreat::Reason>> found;
    for (const PersistenceThreat& t : classifyingModel().threats()) found.emplace_back(t.id, t.reason);
    using Reason = PersistenceThreat::Reason;
    EXPECT_THAT(found,
                ElementsAre(std::pair{u"gone"_s, Reason::orphan}, std::pair{u"root-shell"_s, Reason::unsignedCode},
                            std::pair{u"root-shell-again"_s, Reason::unsignedCode}));
    // Two unsigned programs run as administrator: to review, two points; the orphan counts nowhere.
    EXPECT_EQ(classifyingModel().verdict(), (SecurityVerdict{SecurityState::review, 2, 0}));
}

TEST_F(SecurityThreatsTest, OfTwoClassificationsTheLastToFinishDecides)
{
    // One thread is taken up by the held question. A second one lets the quick classification
    // finish meanwhile; with a single thread it would stay queued behind the slow one.
    pool.setMaxThreadCount(2);
    signatures->hold("/bin/sh");
    classifyingModel().classifyThreats({entry(u"slow"_s, u"/bin/sh"_s, true)});
    // Ensures that the slow classification is really under way before the quick one starts.
    signatures->waitUntilAsked("/bin/sh");
    // absorbStartup() starts a classification too, not just classifyThreats(). An orphan without a
    // program asks for no signature, so nothing holds this one back.
    classifyingModel().absorbStartup({entry(u"quick"_s, std::nullopt, false, true)}, 1);
    waitForThreats();
    ASSERT_EQ(classifyingModel().threats().size(), 1u);
    EXPECT_EQ(classifyingModel().threats()[0].id, u"quick"_s);

    // The older classification now ends last and replaces the newer result. The order of finishing
    // counts, not the order of starting.
    signatures->release();
    waitForThreats();
    ASSERT_EQ(classifyingModel().threats().size(), 1u);
    EXPECT_EQ(classifyingModel().threats()[0].id, u"slow"_s);
}

// ---- this machine ------------------------------------------------------------------------------------------------

TEST(SecurityScanModelLive, RealProbesReadThisMachineUnderATemporaryHomeAndSeeOurListener)
{
    // The temporary home comes first, because the cache folder and the download folders below are
    // taken from it.
    TempHome home;
    ManualClock clock{Date::fromUnix(kNowUnix)};
    const DiskCache::Store cache = DiskCache::Store::open(home.cacheHome() / "com.orvanel.app", clock);
    // The downloads folder holds one ordinary file without a quarantine mark. The sweep must pass
    // over it, hence the empty list and the total of 0 further down.
    QDir().mkpath(QString::fromStdString((home.home() / "Downloads").string()));
    QFile plain(QString::fromStdString((home.home() / "Downloads" / "setup.bin").string()));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("x");
    plain.close();
    // No port is given, so the system picks a free one. The ports step has to find this socket
    // under the test's own process id.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::AnyIPv4));

    // No probes are handed over here, so the model works with its real ones on a real command
    // runner. The clock is still the manual one, so the pauses cost no time.
    SecurityLumenoViewModel model(std::make_shared<const SystemCommandRunner>(),
                                  SecurityScanSetup{.clock = &clock,
                                                    .sleep = [&clock](auto duration) { clock.advance(duration); },
                                                    .cache = cache});
    const auto scanToEnd = [&model] {
        model.scan();
        // The spy is attached after scan() has already announced the start, so the first signal it
        // can see is the end of the scan.
        QSignalSpy ended(&model, &SecurityLumenoViewModel::isLoadingChanged);
        ASSERT_TRUE(ended.wait(60'000));
        DiskCache::waitForPendingSaves();
    };
    scanToEnd();

    // The posture checks and the privacy ledger are this machine's own readings, as read directly.
    const SystemCommandRunner runner;
    // The expected values are read from the machine by the same functions instead of being written
    // down, so the test does not depend on how the machine is configured.
    const std::vector<HygieneCheck> checks = HygieneAuditor::audit(&runner);
    ASSERT_EQ(model.checks().size(), 6u);
    EXPECT_EQ(model.checks(), checks);
    EXPECT_EQ(model.privacy(), PrivacyTCCLedger::read());
    // No download history here: the marks on the downloads stand for it wherever their folders keep them.
    EXPECT_EQ(model.integrity().downloadsReadable,
              QuarantinedDownloadsScanner::marksReadable(SecurityLumenoViewModel::downloadRoots()));
    EXPECT_THAT(model.quarantined(), IsEmpty());
    EXPECT_EQ(model.quarantinedTotal(), 0);
    EXPECT_EQ(model.vectors().configProfiles, -1);
    EXPECT_TRUE(model.portsReport().readable);
    // The port number alone is not enough, since a connection in another state could use the same
    // one. The kind singles out the listening socket.
    const auto ours = std::find_if(model.ports().begin(), model.ports().end(), [&](const PortConnection& p) {
        return p.localPort == listener.serverPort() && p.kind == PortConnection::Kind::listening;
    });
    ASSERT_NE(ours, model.ports().end());
    EXPECT_EQ(ours->pid, ::getpid());
    EXPECT_EQ(model.verdict().unknownCount,
              std::ranges::count(checks, HygieneCheck::State::unknown, &HygieneCheck::state));

    // A day later the machine reads the same: compared with the first scan, nothing changed.
    clock.advance(std::chrono::duration<double>(kDaySeconds));
    scanToEnd();
    EXPECT_THAT(model.doneSteps().back(), Step::comparison);
    EXPECT_THAT(model.changes(), IsEmpty());
    DiskCache::waitForPendingSaves();
    EXPECT_EQ(SecurityHistory::load(cache).entries.size(), 2u);
}

TEST(SecurityScanSteps, RawValuesAreCaseNamesInScanOrder)
{
    std::vector<QString> names;
    for (const Step step : SecurityScanSteps::kAll) names.push_back(SecurityScanSteps::toString(step));
    EXPECT_THAT(names, ElementsAre(u"protections"_s, u"privacy"_s, u"integrity"_s, u"downloads"_s, u"vectors"_s,
                                   u"ports"_s, u"comparison"_s));
    // Each name must lead back to its step. The lookup is exact: Ports with a capital gives
    // nothing.
    for (const Step step : SecurityScanSteps::kAll)
        EXPECT_EQ(SecurityScanSteps::fromString(SecurityScanSteps::toString(step)), step);
    EXPECT_EQ(SecurityScanSteps::fromString(u"Ports"_s), std::nullopt);
}

}  // namespace
