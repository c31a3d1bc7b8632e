// The page surfaces of the overview, applications and security pages: their summaries on published values, the
// overview's answers against the sample and process list of the moment, and the registry over the real surfaces.

#include "AI/AISurfaceRegistry.h"
#include "Bundles/DesktopApplications.h"
#include "AI/AISurfaceResolution.h"
#include "Overview/OverviewAISurface.h"
#include "Applications/ApplicationsSurfaceSummary.h"
#include "Security/SecuritySurfaceSummary.h"
#include "Design/OrvanelFormat.h"
#include "FakeSecurityScanProbes.h"
#include "ManualClock.h"
#include "SampleRecords.h"
#include "TestAccounts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Rows = std::vector<CitedMetric>;
using AppEntry = ApplicationsViewModel::AppEntry;

// The tests pass this zone both to the helper that builds dates and to the functions under test,
// so the expected day counts do not depend on the zone of the machine running them.
const QTimeZone kParis("Europe/Paris");

// Reads the arguments as a wall clock in Paris and turns that moment into Unix seconds, so the
// offset in force on that date is taken into account: 10:00 on 15 June is 08:00 UTC, 10:00 in
// January would be 09:00 UTC. The default hour is noon, for cases where only the day matters.
Date parisDate(int year, int month, int day, int hour = 12, int minute = 0)
{
    return Date::fromUnix(
        static_cast<double>(QDateTime(QDate(year, month, day), QTime(hour, minute), kParis).toSecsSinceEpoch()));
}

// Sets just the three fields the summary cases vary; the others keep their defaults. A lastUsed of
// nullopt means the last use is unknown, which is not the same as long ago.
AppEntry app(QString bundleID, std::int64_t size, std::optional<Date> lastUsed)
{
    AppEntry entry;
    entry.bundleID = std::move(bundleID);
    entry.size = size;
    entry.lastUsed = lastUsed;
    return entry;
}

// French keeps the singular for 0 as for 1: the cases below expect "0 installée" and "1
// installée", and the plural "installées" from 2 on.
const CitedMetric kNoApplication{u"Applications"_s, u"0 installée"_s};
const QString kSleeping = u"Apps qui dorment"_s;
// Follows the count directly, hence the leading space: one sleeping application gives "1 (plus de
// 60 j sans ouverture, estimation)".
const QString kSleepingTail = u" (plus de 60 j sans ouverture, estimation)"_s;
const QString kSize = u"Espace occupé par les apps"_s;

}  // namespace

TEST(OrvanelFormat, BytesInDecimalUnitsWithAPoint)
{
    // The counts come in pairs around each change of unit or format: 999 and 1000 for o to Ko,
    // then the last value before Mo and before Go, then the two sides of 10 Go, where the decimal
    // is dropped.
    const struct {
        std::int64_t count;
        const char* text;
    } cases[] = {
        {0, "0 o"},
        {999, "999 o"},
        {1000, "1 Ko"},
        {1500, "2 Ko"},  // halves go to the even neighbour
        {2500, "2 Ko"},
        {999'999, "1000 Ko"},  // the unit is chosen before rounding
        {999'999'999, "1000 Mo"},
        {1'000'000'000, "1,0 Go"},
        {1'500'000'000, "1,5 Go"},
        {9'999'999'999, "10,0 Go"},
        {10'000'000'000, "10 Go"},
        {12'345'678'901, "12 Go"},
        {123'456'789'012, "123 Go"},
    };
    // For 999'999 the unit is Ko because the count is under a million, and 999.999 then rounds to
    // 1000, so "1000 Ko" is expected and not "1 Mo". In the same way 9'999'999'999 is still under
    // 10 Go, keeps its decimal and rounds to "10,0 Go", while one byte more gives "10 Go".
    for (const auto& c : cases) EXPECT_EQ(OrvanelFormat::bytes(c.count), QString::fromLatin1(c.text)) << c.count;
}

TEST(ApplicationsSummary, RowsFollowThePublishedValues)
{
    // The sleeping limit is counted back from this moment: from 16 April to 15 June is 14 + 31 +
    // 15 = 60 days, from 17 April it is 59. Moving this date means moving the dates of the 60 and
    // 59 day cases with it.
    const Date now = parisDate(2026, 6, 15, 10);
    const struct {
        const char* name;
        std::vector<AppEntry> apps;
        // Zero gives no startup row. A positive count gives one even when the application list is
        // empty, so the two inputs are judged separately.
        int startupAppCount;
        Rows rows;
    } cases[] = {
        {"no application", {}, 0, {kNoApplication}},
        {"no application, startup count still shown",
         {},
         2,
         {kNoApplication,
          {u"Apps avec un service au démarrage"_s, u"2 (services systemd — désactivables dans l'inspecteur)"_s}}},
        {"sizes of zero bytes give no size row",
         {app(u"org.a"_s, 0, std::nullopt)},
         0,
         {{u"Applications"_s, u"1 installée"_s}}},
        {"999 bytes",
         {app(u"org.a"_s, 999, std::nullopt)},
         0,
         {{u"Applications"_s, u"1 installée"_s}, {kSize, u"999 o"_s}}},
        {"1,000 bytes over two entries, Apple's included",
         {app(u"org.a"_s, 400, std::nullopt), app(u"com.apple.Notes"_s, 600, std::nullopt)},
         0,
         {{u"Applications"_s, u"2 installées"_s}, {kSize, u"1 Ko"_s}}},
        {"last used 60 days ago sleeps, 59 does not",
         {app(u"org.sixty"_s, 12'345'678'901, parisDate(2026, 4, 16, 10)),
          app(u"org.fiftynine"_s, 0, parisDate(2026, 4, 17, 10))},
         0,
         {{u"Applications"_s, u"2 installées"_s}, {kSleeping, u"1"_s + kSleepingTail}, {kSize, u"12 Go"_s}}},
        {"an Apple application never sleeps, nor one whose last use is unknown",
         {app(u"com.apple.Chess"_s, 0, parisDate(2020, 1, 1)), app(u"com.applewood.x"_s, 0, parisDate(2020, 1, 1)),
          app(u"org.never"_s, 0, std::nullopt), app(u"org.old"_s, 0, parisDate(2025, 1, 1))},
         0,
         {{u"Applications"_s, u"4 installées"_s}, {kSleeping, u"1"_s + kSleepingTail}}},
    };
    // Whole row lists are compared, so the order counts as well as the texts: the number of
    // applications, then the sleeping ones, then the size, with a row left out when it has nothing
    // to say.
    for (const auto& c : cases)
        EXPECT_EQ(PageSurfaceSummaries::applications(c.apps, c.startupAppCount, now, kParis), c.rows) << c.name;
}

TEST(ApplicationsSummary, SleepingCountsCalendarDaysInTheUsersZone)
{
    // Paris moved its clocks forward on 29 March 2026: 60 calendar days there are one hour short of 60 × 24 h.
    const Date now = parisDate(2026, 5, 10, 0, 30);
    // Dividing the elapsed seconds by 86,400 and rounding down would give 59 for the first and
    // third cases and miss both. They pass only if the two moments are first turned into dates in
    // the given zone and the dates are then subtracted.
    const struct {
        const char* name;
        Date lastUsed;
        bool sleeping;
    } cases[] = {
        {"60 calendar days across the change, 59 days 23 h elapsed", parisDate(2026, 3, 11, 0, 30), true},
        {"59 calendar days across the change", parisDate(2026, 3, 12, 0, 30), false},
        {"60 calendar days late in the evening, 59 days 1 h elapsed", parisDate(2026, 3, 11, 23, 0), true},
        {"last use after now", parisDate(2026, 5, 11), false},
        {"a date that is no number", Date(std::nan("")), false},
    };
    // The identifier is not an Apple one and the date is present, so the date alone decides. A
    // last use in the future and a date that is not a number must both come out as awake, without
    // upsetting the day count.
    for (const auto& c : cases)
        EXPECT_EQ(PageSurfaceSummaries::isSleeping(app(u"org.x"_s, 1, c.lastUsed), now, kParis), c.sleeping) << c.name;

    // The day is the zone's: 59 days 1 h that span 60 calendar days in UTC span only 59 in Paris.
    const Date before = Date::fromUnix(
        static_cast<double>(QDateTime(QDate(2026, 3, 10), QTime(23, 30), QTimeZone::utc()).toSecsSinceEpoch()));
    // Worked out: in UTC the dates are 10 March and 9 May, 21 + 30 + 9 = 60 days apart. In Paris
    // the first moment already reads 00:30 on 11 March and the second 02:30 on 9 May, 20 + 30 + 9
    // = 59 days apart, so the same pair sleeps in one zone and not in the other.
    const Date after = Date::fromUnix(
        static_cast<double>(QDateTime(QDate(2026, 5, 9), QTime(0, 30), QTimeZone::utc()).toSecsSinceEpoch()));
    EXPECT_TRUE(PageSurfaceSummaries::isSleeping(app(u"org.x"_s, 1, before), after, QTimeZone::utc()));
    EXPECT_FALSE(PageSurfaceSummaries::isSleeping(app(u"org.x"_s, 1, before), after, kParis));
}

namespace {

// The title matters as much as the state: it is the text that the row of points to deal with
// repeats for a check in need of attention.
HygieneCheck check(HygieneCheck::ID id, QString title, HygieneCheck::State state)
{
    HygieneCheck c;
    c.id = id;
    c.title = std::move(title);
    c.state = state;
    return c;
}

SecurityChange change(QString text)
{
    SecurityChange c;
    // The identifier is copied before the text is moved into the change on the next line; the
    // other way round it would be taken from a moved-from string.
    c.id = text;
    c.text = std::move(text);
    return c;
}

// Builds a ledger entry with a single access, granted. The client may be a bundle identifier or
// the path of a program; both forms appear in the cases.
TCCGrant grant(QString client, TCCService service)
{
    TCCGrant g;
    g.client = std::move(client);
    g.accesses[service] = TCCAuthValue::granted;
    return g;
}

// A scan's published results, each absent or neutral unless a case sets it.
struct ScanValues {
    // One passed check is the neutral start, because an empty list means that no scan has run and
    // then silences the whole summary.
    std::vector<HygieneCheck> checks{check(HygieneCheck::ID::fileVault, u"FileVault"_s, HygieneCheck::State::ok)};
    SecurityVerdict verdict;
    std::vector<SecurityChange> changes;
    // Unreadable is not the same as readable and empty: an unreadable ledger gives no row about
    // sensitive access, a readable one without such access gives a row with 0.
    PrivacyTCCLedger::Ledger privacy = PrivacyTCCLedger::Ledger::unreadable();
    IntegrityReport integrity = IntegrityReport::empty();
    VectorsReport vectors = VectorsReport::empty();

    // Hands all six published values over as they stand, so a case differs from the neutral scan
    // only by the fields it sets.
    Rows summary() const
    {
        return PageSurfaceSummaries::security(checks, verdict, changes, privacy, integrity, vectors);
    }
};

const CitedMetric kAllClear{u"État de sécurité"_s, u"Protégé — tout est en ordre"_s};

}  // namespace

TEST(SecuritySummary, RowsFollowThePublishedValues)
{
    std::vector<std::pair<const char*, ScanValues>> cases;
    // Filled in step with the case list: each case appends its values there and its rows here, and
    // the final loop pairs them by index. A new case has to add to both, and the array has room
    // for twelve.
    Rows expected[12];
    int n = 0;

    ScanValues none;
    none.checks.clear();
    // The numbers after the state are the points to look at and the checks left unanswered, as the
    // later cases show: {review, 2, 1} gives "2 points" and "1 vérification". Here the verdict,
    // the ledger and the profile count all have something to tell, which proves that the empty
    // list of checks alone holds everything back.
    none.verdict = {SecurityState::action, 3, 2};
    none.privacy.isReadable = true;
    none.vectors.configProfiles = 2;
    cases.emplace_back("no scan yet: nothing at all", none);
    expected[n++] = {};

    cases.emplace_back("protected, nothing else known: one row", ScanValues{});
    expected[n++] = {kAllClear};

    ScanValues review;
    // Only attention and critical put a title in the row of points, in the order of the checks:
    // FileVault, then Pare-feu. The check that is ok and the one that is unknown stay out; the
    // latter is covered by the unanswered count of the verdict.
    review.checks = {check(HygieneCheck::ID::fileVault, u"FileVault"_s, HygieneCheck::State::attention),
                     check(HygieneCheck::ID::sip, u"Protection du système"_s, HygieneCheck::State::ok),
                     check(HygieneCheck::ID::firewall, u"Pare-feu"_s, HygieneCheck::State::critical),
                     check(HygieneCheck::ID::gatekeeper, u"Gatekeeper"_s, HygieneCheck::State::unknown)};
    review.verdict = {SecurityState::review, 2, 1};
    cases.emplace_back("two points and one check left unanswered", review);
    expected[n++] = {{u"État de sécurité"_s, u"À examiner — 2 points à regarder"_s},
                     {u"Points à traiter"_s, u"FileVault, Pare-feu"_s},
                     {u"Non vérifiable ici"_s, u"1 vérification"_s}};

    ScanValues action;
    // The checks keep their neutral value, so none is listed by name although the verdict counts
    // one point: the headline takes its number from the verdict, the row of points its names from
    // the checks.
    action.verdict = {SecurityState::action, 1, 2};
    cases.emplace_back("one point, two unanswered", action);
    expected[n++] = {{u"État de sécurité"_s, u"Action requise — 1 point à regarder"_s},
                     {u"Non vérifiable ici"_s, u"2 vérifications"_s}};

    ScanValues six;
    for (const char* text : {"un", "deux", "trois", "quatre", "cinq", "six"})
        six.changes.push_back(change(QString::fromLatin1(text)));
    cases.emplace_back("six changes list the first four", six);
    expected[n++] = {kAllClear, {u"Changements depuis le dernier contrôle"_s, u"un · deux · trois · quatre"_s}};

    ScanValues noCore;
    noCore.privacy.isReadable = true;
    // Access to contacts is not one of the four kinds named in the row, so the grant is left out
    // of the count while the readable ledger still gives the row.
    noCore.privacy.grants = {grant(u"org.contacts"_s, TCCService::contacts)};
    cases.emplace_back("a readable ledger with no core grant gives 0", noCore);
    expected[n++] = {kAllClear, {u"Apps avec accès sensible (caméra/micro/écran/disque)"_s, u"0"_s}};

    // Starts from the previous case and keeps its contacts grant: three clients are in the ledger,
    // but only the camera and the screen capture ones count, hence "2".
    ScanValues core = noCore;
    core.privacy.grants.push_back(grant(u"org.visio"_s, TCCService::camera));
    core.privacy.grants.push_back(grant(u"/usr/bin/rec"_s, TCCService::screenCapture));
    core.integrity.xprotectVersion = u"5287"_s;
    core.vectors.configProfiles = 2;
    core.vectors.hostsOverrides = 3;
    cases.emplace_back("core grants, a signature version, profiles and redirections", core);
    expected[n++] = {kAllClear,
                     {u"Apps avec accès sensible (caméra/micro/écran/disque)"_s, u"2"_s},
                     {u"Base de signatures (ClamAV)"_s, u"version 5287"_s},
                     {u"Profils imposés installés"_s, u"2"_s},
                     {u"Redirections réseau (hosts)"_s, u"3"_s}};

    ScanValues unreadableProfiles;
    // A negative count stands for unknown and must not be shown as a number. Zero redirections is
    // a known value, but one with nothing to report; both end without a row.
    unreadableProfiles.vectors.configProfiles = -1;
    unreadableProfiles.vectors.hostsOverrides = 0;
    cases.emplace_back("unknown profile count and no redirection drop their rows", unreadableProfiles);
    expected[n++] = {kAllClear};

    for (int i = 0; i < n; ++i) EXPECT_EQ(cases[i].second.summary(), expected[i]) << cases[i].first;
}

namespace {

// Owned by the account the tests run as: the close resolution reads this machine's own rule.
SystemProcess process(std::int32_t pid, std::string name, std::uint32_t uid = TestAccounts::me())
{
    return SystemProcess{.pid = pid, .name = std::move(name), .ownerUID = uid};
}

// The overview surface over a sample and a process list the test changes; counts how often each is read.
struct OverviewSources {
    std::optional<SystemMetrics> metrics;
    std::vector<SystemProcess> processes;
    int metricReads = 0;
    int processReads = 0;

    // The callbacks keep a pointer to this object, so it must stay in place and outlive the
    // surface. In return a test can change the sample or the list after making the surface and the
    // next question sees the change.
    OverviewAISurface surface()
    {
        return OverviewAISurface(OverviewAISurface::Sources{
            .metrics =
                [this] {
                    // Counted before the value is returned, so a read that finds no sample counts
                    // too.
                    ++metricReads;
                    return metrics;
                },
            .processes =
                [this] {
                    ++processReads;
                    return processes;
                },
        });
    }
};

}  // namespace

TEST(OverviewAISurface, SummaryIsTheLatestSampleFacts)
{
    OverviewSources sources;
    const OverviewAISurface overview = sources.surface();
    // No sample has been taken yet: the summary is empty, not a list of rows with blank values.
    EXPECT_TRUE(overview.aiContextSummary().empty());

    sources.metrics = fullSample();
    const Rows rows = overview.aiContextSummary();
    EXPECT_FALSE(rows.empty());
    // The expected rows are built from the field directly, without going through the callback. The
    // two reads counted below are therefore the two calls to aiContextSummary, one without and one
    // with a sample.
    EXPECT_EQ(rows, AIContextBuilder().citedMetrics(sources.metrics));
    EXPECT_EQ(sources.metricReads, 2);
    // The summary has no need of the process list; only a request to close something reads it.
    EXPECT_EQ(sources.processReads, 0);
}

TEST(OverviewAISurface, AnswersEveryAction)
{
    OverviewSources sources;
    const OverviewAISurface overview = sources.surface();
    // Three outcomes for a page name: available, known but not available for now, and unknown.
    // Names are matched with their case, so "storage" opens the page and "Storage" is not
    // recognised.
    const struct {
        AIAction action;
        ResolvedAction answer;
    } cases[] = {
        {AIAction::navigate(u"storage"_s), ResolvedAction::navigate(OrvanelModule::storage)},
        {AIAction::navigate(u"overview"_s), ResolvedAction::navigate(OrvanelModule::overview)},
        {AIAction::navigate(u"network"_s), ResolvedAction::note(u"Cette page n'est pas disponible pour l'instant."_s)},
        {AIAction::navigate(u"devCockpit"_s),
         ResolvedAction::note(u"Cette page n'est pas disponible pour l'instant."_s)},
        {AIAction::navigate(u"Storage"_s), ResolvedAction::note(u"Je ne connais pas cette page."_s)},
        {AIAction::clean(u"corbeille"_s), AISurfaceResolution::clean(u"corbeille"_s)},
        {AIAction::clean(u"rien du tout"_s), AISurfaceResolution::clean(u"rien du tout"_s)},
        {AIAction::reveal(u"/nulle/part/ici"_s), AISurfaceResolution::reveal(u"/nulle/part/ici"_s)},
    };
    // For clean and reveal the expected answer comes from the shared resolution itself, so these
    // lines check that the surface passes the text on unchanged, not what the resolution decides.
    for (const auto& c : cases) EXPECT_EQ(overview.resolve(c.action), c.answer) << c.action.text.toStdString();
    // Pins one shared answer to its kind; otherwise the comparison above would also hold if both
    // sides gave a mere note.
    EXPECT_TRUE(std::holds_alternative<ResolvedAction::Confirm>(AISurfaceResolution::clean(u"corbeille"_s).value));
}

TEST(OverviewAISurface, CloseReadsTheProcessListOfTheMoment)
{
    OverviewSources sources;
    const OverviewAISurface overview = sources.surface();
    // Written in lower case while the process is called "Fictif": the match must ignore case.
    const AIAction close = AIAction::kill(u"fictif"_s);

    // The second process is there to show that only the matching one is put up for confirmation.
    sources.processes = {process(40, "Fictif"), process(41, "autre")};
    const std::optional<ResolvedAction> withProcess = overview.resolve(close);
    ASSERT_TRUE(withProcess);
    const auto* confirm = std::get_if<ResolvedAction::Confirm>(&withProcess->value);
    ASSERT_NE(confirm, nullptr);
    ASSERT_EQ(confirm->processes.size(), 1u);
    EXPECT_EQ(confirm->processes.front().pid, 40);

    sources.processes = {process(41, "autre")};  // the next poll no longer has it
    const std::optional<ResolvedAction> without = overview.resolve(close);
    ASSERT_TRUE(without);
    EXPECT_TRUE(std::holds_alternative<ResolvedAction::Note>(without->value));
    // With the process gone, the answer must equal the one given for an empty list: the remaining
    // "autre" plays no part, and nothing is remembered from the first question.
    EXPECT_EQ(*without, AISurfaceResolution::kill(u"fictif"_s, {}));
    EXPECT_EQ(sources.processReads, 2);
}

namespace {

// Answers any command with an empty output and starts no program, so a model built with it depends
// on the fake probes alone.
class NullRunner final : public SecurityCommandRunning {
public:
    CommandOutput run(const std::string&, const std::vector<std::string>&) const override { return {}; }
};

// The real page models, each with its own doubles: no machine read, time from a manual clock.
class RealSurfaces : public testing::Test {
protected:
    // The order matters: the model goes first, then the pool is drained, since tasks still running
    // may use the clock and the probes of the fixture. The events those tasks left queued are
    // delivered last, so that none reaches the next test.
    void TearDown() override
    {
        m_security.reset();
        pool.waitForDone();
        QCoreApplication::processEvents();
    }

    // Built on first use and then kept, so a test speaks to the same model before and after its
    // scan. A pause in the scan moves the manual clock forward instead of sleeping, and costs no
    // real time.
    SecurityLumenoViewModel& security()
    {
        if (!m_security)
            m_security = std::make_unique<SecurityLumenoViewModel>(
                runner, SecurityScanSetup{.probes = probes,
                                          .clock = &clock,
                                          .sleep = [this](std::chrono::duration<double> d) { clock.advance(d); },
                                          .cache = DiskCache::Store::disabled(),
                                          .signature = {},
                                          .pool = &pool});
        return *m_security;
    }

    void scanToEnd()
    {
        security().scan();
        // Attached after the scan has been started, so a change signalled during that call is not
        // taken for the end. The wait runs an event loop, through which results from the pool can
        // reach this thread.
        QSignalSpy ended(&security(), &SecurityLumenoViewModel::isLoadingChanged);
        ASSERT_TRUE(ended.wait(20'000)) << "the scan did not finish";
        ASSERT_FALSE(security().isLoading());
    }

    // The model is constructed straight in the caller's variable, without a copy or a move. Its
    // scan finds no application, which gives the page a known empty summary.
    ApplicationsViewModel applications()
    {
        return ApplicationsViewModel(ApplicationsViewModel::Setup{
            .cache = DiskCache::Store::disabled(),
            .clock = &clock,
            .scanApplications = [] { return std::vector<DesktopApplication>{}; },
        });
    }

    ManualClock clock{Date::fromUnix(1'780'000'000)};
    std::shared_ptr<FakeSecurityScanProbes> probes = std::make_shared<FakeSecurityScanProbes>();
    std::shared_ptr<const SecurityCommandRunning> runner = std::make_shared<NullRunner>();
    QThreadPool pool;
    OverviewSources sources;

private:
    // Declared last, so it is destroyed before the clock, the probes and the pool it was given.
    std::unique_ptr<SecurityLumenoViewModel> m_security;
};

}  // namespace

TEST_F(RealSurfaces, OnTheOverviewPageTheOneSurfaceIsAskedAndListedOnce)
{
    sources.metrics = fullSample();
    OverviewAISurface overview = sources.surface();
    // The same surface stands in both roles. Asked once for each, it would list its rows twice and
    // read its sources twice; the comparison and the counts below would show it.
    AISurfaceRegistry registry{.active = &overview, .overview = &overview};

    EXPECT_EQ(registry.contextSummary(), overview.aiContextSummary());
    EXPECT_EQ(sources.metricReads, 2);  // once for the registry, once for the comparison

    sources.processes = {process(7, "Fictif")};
    const std::optional<ResolvedAction> answer = registry.resolve(AIAction::kill(u"fictif"_s));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(std::holds_alternative<ResolvedAction::Confirm>(answer->value));
    EXPECT_EQ(sources.processReads, 1);
}

TEST_F(RealSurfaces, OnTheSecurityPageItsRowsComeFirstThenTheLiveFigures)
{
    // A microphone grant is among the sensitive accesses, so the readable ledger is expected to
    // give a count of 1 beside the single point raised by the firewall.
    probes->answer({.checks = {check(HygieneCheck::ID::firewall, u"Pare-feu"_s, HygieneCheck::State::attention)},
                    .ledger = PrivacyTCCLedger::Ledger{{grant(u"org.visio"_s, TCCService::microphone)}, true}});
    EXPECT_TRUE(security().aiContextSummary().empty()) << "before any scan";
    scanToEnd();

    const Rows page = security().aiContextSummary();
    // Three rows are needed for the indexes below to be valid; further ones are accepted and
    // carried into the expected registry summary.
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page[0], (CitedMetric{u"État de sécurité"_s, u"À examiner — 1 point à regarder"_s}));
    EXPECT_EQ(page[1], (CitedMetric{u"Points à traiter"_s, u"Pare-feu"_s}));
    EXPECT_EQ(page[2], (CitedMetric{u"Apps avec accès sensible (caméra/micro/écran/disque)"_s, u"1"_s}));

    sources.metrics = fullSample();
    OverviewAISurface overview = sources.surface();
    AISurfaceRegistry registry{.active = &security(), .overview = &overview};
    Rows expected = page;
    for (const CitedMetric& live : overview.aiContextSummary()) expected.push_back(live);
    EXPECT_EQ(registry.contextSummary(), expected);

    // A close asked on this page falls to the overview.
    sources.processes = {process(9, "Fictif")};
    const std::optional<ResolvedAction> answer = registry.resolve(AIAction::kill(u"fictif"_s));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(std::holds_alternative<ResolvedAction::Confirm>(answer->value));
}

TEST_F(RealSurfaces, TheApplicationsPageAnswersItsOwnNavigation)
{
    ApplicationsViewModel page = applications();
    EXPECT_EQ(page.aiContextSummary(), Rows{kNoApplication});

    OverviewAISurface overview = sources.surface();
    AISurfaceRegistry registry{.active = &page, .overview = &overview};
    EXPECT_EQ(page.resolve(AIAction::navigate(u"network"_s)),
              ResolvedAction::note(u"Cette page n'est pas disponible pour l'instant."_s));
    EXPECT_EQ(registry.resolve(AIAction::navigate(u"network"_s)), page.resolve(AIAction::navigate(u"network"_s)));
    // No answer at all, as opposed to a note, is what lets the registry turn to the overview; the
    // next line checks that it does. For navigation the page has its own answer and the registry
    // keeps it.
    EXPECT_EQ(page.resolve(AIAction::clean(u"corbeille"_s)), std::nullopt);
    EXPECT_EQ(registry.resolve(AIAction::clean(u"corbeille"_s)), AISurfaceResolution::clean(u"corbeille"_s));
}
