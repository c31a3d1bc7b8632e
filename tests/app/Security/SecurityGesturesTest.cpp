// The scan model's privacy reset and client names, over a scripted reset tool, scripted ledgers and a sleeper
// that only records.

#include "Security/SecurityLumenoViewModel.h"
#include "Security/Views/V5SecurityDecisions.h"
#include "Security/Views/V5SecurityPresentation.h"

#include "Packages/PackageIndex.h"

#include "FakeExtendedAttributeReader.h"
#include "Security/QuarantinedDownloadsScanner.h"
#include "FakePackageSystem.h"
#include "FakeSecurityScanProbes.h"
#include "ManualClock.h"
#include "TempHome.h"
#include "HeldByFilePermissions.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QThreadPool>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>
#include <set>
#include <thread>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Answers each reset with the status the test set for its store entry (0 when none), records every call, and can hold
// the next call until released.
class ScriptedResetTool final : public SecurityCommandRunning {
public:
    // The interface makes this method const, which is why the state it changes is mutable. It runs
    // off the test's thread: waitUntilEntered() blocks that thread without an event loop while a
    // held call is still in here.
    CommandOutput run(const std::string& path, const std::vector<std::string>& arguments) const override
    {
        // A unique_lock is needed because the wait below gives the mutex up while it sleeps;
        // release() and calls() could not get in otherwise.
        std::unique_lock lock(m_mutex);
        // The call is recorded before the wait, so calls() already shows a call that is still
        // being held. Program and arguments are joined with single spaces, which gives the
        // one-line strings the tests compare.
        m_calls.push_back(path);
        for (const std::string& argument : arguments) m_calls.back() += " " + argument;
        m_entered = true;
        m_changed.notify_all();
        // When nothing holds the tool the predicate is true at once and the call passes straight
        // through.
        m_changed.wait(lock, [this] { return !m_holding; });
        // The third argument is the store entry: in "permission-remove devices camera
        // com.example.visio" it is "camera", so refuse("camera", 1) makes that call end with 1.
        // The size check keeps a shorter command from being indexed out of range.
        const auto status = arguments.size() > 2 ? m_statuses.find(arguments[2]) : m_statuses.end();
        return CommandOutput{.text = {}, .status = status == m_statuses.end() ? 0 : status->second};
    }
    // Writes without taking the mutex that run() reads under, so statuses must be set before the
    // reset that needs them is started.
    void refuse(const std::string& entry, int status) { m_statuses[entry] = status; }
    // Clearing m_entered makes the next waitUntilEntered() wait for a new call instead of
    // returning on one that passed earlier.
    void hold()
    {
        std::scoped_lock lock(m_mutex);
        m_holding = true;
        m_entered = false;
    }
    // Returns once run() has recorded its call. It has no time limit, so a reset that runs a
    // command must already have been requested.
    void waitUntilEntered()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void release()
    {
        std::scoped_lock lock(m_mutex);
        m_holding = false;
        // Both waits share one condition variable, so all waiters are woken and each checks its
        // own predicate again.
        m_changed.notify_all();
    }
    // Hands out a copy made under the lock, so a test can look at the list while a call is still
    // being held.
    std::vector<std::string> calls() const
    {
        std::scoped_lock lock(m_mutex);
        return m_calls;
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    mutable std::vector<std::string> m_calls;
    mutable bool m_entered = false;
    bool m_holding = false;
    std::map<std::string, int> m_statuses;
};

// Every service listed is stored as granted; a service left out has no entry in the map at all,
// which is not the same as a refused one.
TCCGrant grant(const QString& client, std::vector<TCCService> services, bool isPathBased = false)
{
    TCCGrant result{.client = client, .isPathBased = isPathBased, .accesses = {}};
    for (const TCCService service : services) result.accesses[service] = TCCAuthValue::granted;
    return result;
}

// Marks the ledger readable, so an empty list of grants means that nobody has access, unlike
// Ledger::unreadable(), where nothing can be said.
PrivacyTCCLedger::Ledger ledgerOf(std::vector<TCCGrant> grants)
{
    return PrivacyTCCLedger::Ledger{.grants = std::move(grants), .isReadable = true};
}

// The sentences expected below call this client "visio", the part after its last dot.
const QString kClient = u"com.example.visio"_s;

// Builds the model on first use, so a test or a derived constructor sets the public fields first
// and then calls model(). A field assigned later is not looked at again until startOver() has
// dropped the model. Work runs on the fixture's own pool and its results arrive through the test
// thread's event loop, which is why the helpers wait on signals.
class SecurityGesturesTest : public testing::Test {
protected:
    ~SecurityGesturesTest() override
    {
        // The order matters. A call still held, for instance after a failed assertion, must be let
        // go first or waitForDone() would never return. The pool must then be idle before the
        // members go, because the sleep function writes to m_sleeps under m_sleepMutex through
        // this fixture. The last step delivers what the jobs had queued for this thread.
        tool->release();
        m_model.reset();
        pool.waitForDone();
        QCoreApplication::processEvents();
    }

    SecurityLumenoViewModel& model()
    {
        // Holds for the first call and for the first one after startOver(); other calls return the
        // same model, so the results of successive scans and gestures build up in it.
        if (!m_model) {
            SecurityScanSetup setup{
                .probes = probes,
                .clock = &clock,
                .sleep =
                    [this](std::chrono::duration<double> duration) {
                        // Returns at once, so the model's pauses cost no time. The lock pairs with
                        // the one in sleeps(), since a pause may be asked for from a pool thread.
                        std::scoped_lock lock(m_sleepMutex);
                        m_sleeps.push_back(duration.count());
                    },
                .cache = DiskCache::Store::disabled(),
                .signature = signature,
                .pool = &pool,
                .killable = [this](std::int32_t pid, const QString&) { return !guardRefuses.contains(pid); },
                .roots = {},
                .processSignals = processSignals,
                .attributes = attributes,
                .locateApplication = locateApplication,
                .owner = owner,
                .programOf = programOf,
                .home = home.home(),
            };
            m_model = std::make_unique<SecurityLumenoViewModel>(tool, std::move(setup));
        }
        return *m_model;
    }

    // A new model over a new tool.
    void startOver()
    {
        // The old tool is not released here, so it must not be holding a call or the wait below
        // would block for good. Only the model and the tool are replaced: the probes, the clock,
        // the refused pids and the recorded sleeps carry over from one case to the next.
        m_model.reset();
        pool.waitForDone();
        QCoreApplication::processEvents();
        tool = std::make_shared<ScriptedResetTool>();
    }

    // Publishes `ledger` as the scan's privacy step does.
    void scanPrivacy(const PrivacyTCCLedger::Ledger& ledger)
    {
        // The answer has to be in place before the scan starts, because the scan reads it on its
        // way.
        probes->answer({.ledger = ledger});
        model().scan();
        // Attached after scan() has returned, so a change signalled inside that call cannot be
        // mistaken for the end of the scan.
        QSignalSpy ended(&model(), &SecurityLumenoViewModel::isLoadingChanged);
        // A failed ASSERT leaves this helper and not the test that called it, so the test goes on
        // with whatever the model holds.
        ASSERT_TRUE(ended.wait(20'000));
    }

    // Starts a reset and waits for its outcome.
    void resetAndWait(const QString& client, std::optional<TCCService> service)
    {
        QSignalSpy working(&model(), &SecurityLumenoViewModel::workingChanged);
        model().resetAccess(client, service);
        // The flag must already be set when resetAccess() returns. A reset that ends without
        // starting work fails here, so such a case calls resetAccess() directly.
        ASSERT_TRUE(model().working());
        // The wait counts signals that arrive while it runs, so the one sent when the work began,
        // though the spy has seen it, does not end it.
        ASSERT_TRUE(working.wait(20'000));
        ASSERT_FALSE(model().working());
    }

    // Copied under the lock the sleep function takes, in seconds and in the order the pauses were
    // asked for.
    std::vector<double> sleeps() const
    {
        std::scoped_lock lock(m_sleepMutex);
        return m_sleeps;
    }

    TempHome home;
    ManualClock clock{Date::fromUnix(1'700'000'000)};
    std::shared_ptr<FakeSecurityScanProbes> probes = std::make_shared<FakeSecurityScanProbes>();
    std::shared_ptr<ScriptedResetTool> tool = std::make_shared<ScriptedResetTool>();
    QThreadPool pool;
    // Read through the fixture at each question, so pids added after the model exists are refused
    // too.
    std::set<std::int32_t> guardRefuses;
    std::shared_ptr<ProcessSignals> processSignals;                              // null: this kernel's pidfds
    std::function<CodeSignatureService::Verdict(const std::string&)> signature;  // null: this system's
    std::shared_ptr<const ExtendedAttributeReader> attributes;                   // null: this system's
    std::function<std::optional<QString>(const QString&)> locateApplication;     // null: none is found
    std::function<FileOwner(const std::filesystem::path&)> owner;                // null: nobody can say
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path&)> programOf;

private:
    // Null until model() is first called, and again after startOver().
    std::unique_ptr<SecurityLumenoViewModel> m_model;
    mutable std::mutex m_sleepMutex;
    std::vector<double> m_sleeps;
};

// The ledger is readable and lists somebody else, so the refusal comes from this client having no
// grant and not from an unreadable ledger. The answer is given before resetAccess() returns, hence
// no wait.
TEST_F(SecurityGesturesTest, ResettingAClientWithoutAccessRunsNothing)
{
    scanPrivacy(ledgerOf({grant(u"com.example.other"_s, {TCCService::camera})}));
    QSignalSpy working(&model(), &SecurityLumenoViewModel::workingChanged);
    model().resetAccess(kClient, std::nullopt);

    EXPECT_FALSE(model().working());
    EXPECT_EQ(model().resetNotice(), u"Cette application n\u2019a aucun accès sensible à réinitialiser."_s);
    // Having nothing to reset is told as a notice and does not count as a failure.
    EXPECT_EQ(model().resetError(), std::nullopt);
    EXPECT_THAT(tool->calls(), IsEmpty());
}

// A service no portal guards has no answer to take back: it is refused without running anything.
TEST_F(SecurityGesturesTest, AFullResetRunsTheToolPerServiceAndLeavesAnEarlierErrorAlone)
{
    scanPrivacy(ledgerOf({grant(kClient, {TCCService::camera, TCCService::microphone})}));
    // Photos is not among the client's grants, yet the reset goes through the working state and
    // ends with an error. That error is the earlier one the rest of the test follows.
    resetAndWait(kClient, TCCService::photos);
    // Kept as a copy to compare with after the next reset; the ASSERT makes sure the comparison is
    // not between two empty values.
    const std::optional<QString> earlierError = model().resetError();
    ASSERT_TRUE(earlierError);
    EXPECT_THAT(tool->calls(), IsEmpty());

    probes->answer({.ledger = ledgerOf({grant(kClient, {TCCService::camera, TCCService::microphone})})});
    resetAndWait(kClient, std::nullopt);

    // One command for each granted service, camera before microphone, each naming the client last.
    // The photos request adds nothing to the list, since the tool is the same one since the start.
    EXPECT_THAT(tool->calls(), ElementsAre("/usr/bin/flatpak permission-remove devices camera com.example.visio",
                                           "/usr/bin/flatpak permission-remove devices microphone com.example.visio"));
    EXPECT_EQ(model().resetNotice(), u"visio : la caméra, le micro — revenu à « non décidé ». "
                                     u"L\u2019application redemandera si le système le prévoit pour cet accès."_s);
    // A full reset that succeeds sets its notice beside the error already there and does not clear
    // it.
    EXPECT_EQ(model().resetError(), earlierError);
    EXPECT_EQ(model().resetErrorTarget(), std::nullopt);
    // Asks for one pause of that length among those recorded, so other pauses do not break the
    // test.
    EXPECT_THAT(sleeps(), testing::Contains(0.35));
}

// Screenshots and location live in tables of their own in the portals' store.
TEST_F(SecurityGesturesTest, EachGuardedServiceIsTakenBackFromItsOwnTableAndEntry)
{
    // Camera and microphone are two entries of one "devices" table, whereas here table and entry
    // bear the same name. Swapping the two arguments would therefore go unnoticed in these cases
    // and show only in the camera and microphone ones.
    const std::pair<TCCService, const char*> cases[] = {
        {TCCService::screenCapture, "/usr/bin/flatpak permission-remove screenshot screenshot com.example.visio"},
        {TCCService::location, "/usr/bin/flatpak permission-remove location location com.example.visio"},
    };
    for (const auto& [service, call] : cases) {
        SCOPED_TRACE(call);
        // A fresh tool leaves exactly one call to compare, and a fresh model starts without the
        // notice or error of the case before.
        startOver();
        scanPrivacy(ledgerOf({grant(kClient, {service})}));
        resetAndWait(kClient, service);
        EXPECT_THAT(tool->calls(), ElementsAre(call));
        EXPECT_EQ(model().resetError(), std::nullopt);
        EXPECT_TRUE(model().resetNotice());
    }
}

// Covers a client whose two services are both refused and one where a single service is. Either
// way the reset yields an error naming the refused services and the settings list of the first of
// them.
TEST_F(SecurityGesturesTest, RefusedServicesGiveTheErrorAndTheFirstRefusedList)
{
    struct Case {
        const char* label;
        // Pairs of store entry and exit status. An entry left out answers 0 and counts as done.
        std::vector<std::pair<std::string, int>> refusals;
        QString error;
        QString errorFamiliar;  // for the first-generation page
        QString target;
    };
    // Any status other than 0 counts as a refusal, including the -1 of a command that was not
    // launched. In the second case camera ends with 0 and microphone with 2, so the error reports
    // the camera as done and the target is the microphone list; in the first both fail and the
    // target is the camera list.
    const std::vector<Case> cases{
        {"all refused, one not even launched",
         {{"camera", 1}, {"microphone", -1}},
         u"Le système n\u2019a laissé toucher à rien pour visio : la caméra, le micro demandent votre geste. "
         u"Aucune application ne peut modifier ces autorisations à votre place — c\u2019est la protection du "
         u"système lui-même. Le volet des Paramètres s\u2019ouvre sur la bonne liste."_s,
         u"Le système n\u2019a laissé toucher à rien pour visio : la caméra, le micro demandent ton geste. "
         u"Aucune application ne peut modifier ces autorisations à ta place — c\u2019est la protection du "
         u"système lui-même. Le volet des Paramètres s\u2019ouvre sur la bonne liste."_s,
         u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Privacy_Camera"_s},
        {"one done, one refused",
         {{"microphone", 2}},
         u"visio : la caméra — c\u2019est fait. En revanche le micro demandent votre geste : le système ne laisse "
         u"aucune application y toucher. Le volet des Paramètres s\u2019ouvre sur la bonne liste."_s,
         u"visio : la caméra — c\u2019est fait. En revanche le micro demandent ton geste : le système ne laisse "
         u"aucune application y toucher. Le volet des Paramètres s\u2019ouvre sur la bonne liste."_s,
         u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Privacy_Microphone"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        startOver();
        // Must follow startOver(), which replaces the tool, and come before the reset, which reads
        // the statuses.
        for (const auto& [name, status] : c.refusals) tool->refuse(name, status);
        scanPrivacy(ledgerOf({grant(kClient, {TCCService::camera, TCCService::microphone})}));
        resetAndWait(kClient, std::nullopt);
        EXPECT_EQ(model().resetError(), c.error);
        // One reset produces both wordings: where the first says "votre geste", this one says "ton
        // geste".
        EXPECT_EQ(model().resetErrorFamiliar(), c.errorFamiliar);
        EXPECT_EQ(model().resetErrorTarget(), c.target);
        // Even a partly successful reset gives no notice; the part that worked is told inside the
        // error.
        EXPECT_EQ(model().resetNotice(), std::nullopt);
    }
}

// A second request is neither run nor kept for later: after the first one ends, the tool has seen
// a single call.
TEST_F(SecurityGesturesTest, AResetRequestedDuringAResetIsDropped)
{
    scanPrivacy(ledgerOf({grant(kClient, {TCCService::camera})}));
    tool->hold();
    model().resetAccess(kClient, std::nullopt);
    // Guarantees that the first reset is inside the tool when the second is asked for, instead of
    // relying on timing.
    tool->waitUntilEntered();
    // Attached after the first reset has started, so what is counted belongs to the second request
    // and to the end of the first.
    QSignalSpy notices(&model(), &SecurityLumenoViewModel::resetNoticeChanged);
    // This client has no grant in the ledger, so a request that was looked at would set the "aucun
    // accès" notice at once. A count of 0 shows that it was turned away before that.
    model().resetAccess(u"com.example.other"_s, std::nullopt);
    EXPECT_TRUE(model().working());
    EXPECT_EQ(notices.count(), 0);

    QSignalSpy working(&model(), &SecurityLumenoViewModel::workingChanged);
    tool->release();
    ASSERT_TRUE(working.wait(20'000));
    EXPECT_EQ(tool->calls().size(), 1u);
    // The single notice is the outcome of the first reset.
    EXPECT_EQ(notices.count(), 1);
}

// Without a located application the name comes from the client string: the last path component for
// a path, the part after the last dot for an identifier, and the whole string when it has no dot.
TEST_F(SecurityGesturesTest, ClientNamesFollowTheLedger)
{
    scanPrivacy(ledgerOf({
        grant(u"/usr/local/bin/enregistreur"_s, {TCCService::microphone}, true),
        grant(u"org.example.Lecteur"_s, {TCCService::camera}),
        grant(u"sansPoint"_s, {TCCService::photos}),
    }));
    EXPECT_EQ(model().clientNames().value(u"/usr/local/bin/enregistreur"_s), u"enregistreur"_s);
    EXPECT_EQ(model().clientNames().value(u"org.example.Lecteur"_s), u"Lecteur"_s);
    EXPECT_EQ(model().clientNames().value(u"sansPoint"_s), u"sansPoint"_s);
    // Asked with contains(), because value() would give a default for a missing key and hide the
    // difference between absent and empty.
    EXPECT_FALSE(model().clientIcons().contains(u"org.example.Lecteur"_s));
    EXPECT_FALSE(model().clientLastUsed().contains(u"org.example.Lecteur"_s));

    // The second ledger has lost two clients. Their names must leave the map, so it is rebuilt or
    // pruned at each scan and does not pile up.
    scanPrivacy(ledgerOf({grant(u"sansPoint"_s, {TCCService::photos})}));
    EXPECT_EQ(model().clientNames().keys(), QList<QString>{u"sansPoint"_s});
    EXPECT_THAT(model().clientIcons().keys(), IsEmpty());
    EXPECT_THAT(model().clientLastUsed().keys(), IsEmpty());
}

// Sets access time first, then modification time, the order lutimes() expects. Fractions of a
// second are cut off, and a symbolic link would have its own times changed instead of its
// target's. It returns nothing because ASSERT needs a void function.
void setTimes(const std::filesystem::path& path, double accessUnix, double modifyUnix)
{
    const struct timeval times[2] = {{static_cast<time_t>(accessUnix), 0}, {static_cast<time_t>(modifyUnix), 0}};
    ASSERT_EQ(::lutimes(path.c_str(), times), 0) << path;
}

// Takes the path's bytes as UTF-8, which is how fromStdString() reads them.
QString text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// An executable file of a few bytes at `path`, its folders made.
std::filesystem::path program(const TempHome& home, const std::filesystem::path& path)
{
    // TempHome::write() is given paths relative to the temporary root here, so `path` must lie
    // below that root.
    home.write(path.lexically_relative(home.root()), "x");
    // Adds the execute bit, without which the file would not count as a program.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST_F(SecurityGesturesTest, AnIdentifierIsLocatedOnceAndNamedByItsLocation)
{
    // Identifiers of their own: the location cache lives as long as the program.
    const std::filesystem::path image = program(home, home.home() / "Applications/Studio 2.1 Pro.AppImage");
    // Both times are equal, so the last use expected below is the same whichever of the two is
    // read.
    setTimes(image, 1'600'000'000, 1'600'000'000);
    std::vector<QString> asked;
    // Stands in for the system's lookup and notes each question. It has to be assigned before the
    // first scanPrivacy(), which builds the model.
    locateApplication = [&](const QString& bundleID) -> std::optional<QString> {
        asked.push_back(bundleID);
        if (bundleID == u"com.example.studio-pro"_s) return text(image);
        return std::nullopt;
    };
    const auto ledger = ledgerOf({grant(u"com.example.studio-pro"_s, {TCCService::camera}),
                                  grant(u"com.example.absent.Carnet"_s, {TCCService::contacts})});
    scanPrivacy(ledger);
    // The same ledger again: a lookup repeated at each scan would put four questions in the list
    // instead of two.
    scanPrivacy(ledger);

    // The identifier that was not found is asked once as well, so a miss is remembered just like a
    // hit.
    EXPECT_THAT(asked, ElementsAre(u"com.example.studio-pro"_s, u"com.example.absent.Carnet"_s));
    EXPECT_EQ(model().clientNames().value(u"com.example.studio-pro"_s), u"Studio 2.1 Pro.AppImage"_s)
        << "the location's own name, as it is written";
    EXPECT_EQ(model().clientLastUsed().value(u"com.example.studio-pro"_s), Date::fromUnix(1'600'000'000));
    // With no location the name falls back to the part after the last dot, and no last use or icon
    // is recorded.
    EXPECT_EQ(model().clientNames().value(u"com.example.absent.Carnet"_s), u"Carnet"_s);
    EXPECT_FALSE(model().clientLastUsed().contains(u"com.example.absent.Carnet"_s));
    EXPECT_FALSE(model().clientIcons().contains(u"com.example.absent.Carnet"_s));
}

// The program is the one the application's desktop entry starts, as the inventory reads its last use.
TEST_F(SecurityGesturesTest, LastUseIsTheLaterOfTheProgramAndThePreferences)
{
    // Sits outside the home folder and is reached solely through the Exec line of the entry below.
    const std::filesystem::path executable = program(home, home.root() / "bin/notes");
    // The "%F" is a field code of the desktop entry format and not part of the command; it must be
    // dropped for the program to be found.
    const std::filesystem::path entry =
        home.write("home/.local/share/applications/com.example.notes.desktop",
                   "[Desktop Entry]\nType=Application\nName=Notes\nExec=" + executable.string() + " %F\n");
    const std::filesystem::path preferences = home.home() / ".config/com.example.notes";
    // A time left empty means that the file does not exist in that case, and an empty `expected`
    // means that no last use can be told.
    struct Case {
        const char* label;
        std::optional<double> executableAccess;
        std::optional<double> preferencesChange;
        std::optional<double> expected;
    };
    // The later of the two times wins: 1'650'000'000 against 1'600'000'000 gives the preferences,
    // and against 1'690'000'000 the executable. When one file is missing the other decides alone.
    const std::vector<Case> cases{
        {"preferences later", 1'600'000'000, 1'650'000'000, 1'650'000'000},
        {"executable later", 1'690'000'000, 1'650'000'000, 1'690'000'000},
        {"no preferences file", 1'690'000'000, std::nullopt, 1'690'000'000},
        {"nothing readable", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears what the previous case left; remove() does not fail when the file is not there.
        std::filesystem::remove(preferences);
        // Access time carries the value and modification time is 0, so reading the wrong one would
        // show. The last case deletes the program and nothing makes it again, so a case that needs
        // it must be placed before that one.
        if (c.executableAccess)
            setTimes(executable, *c.executableAccess, 0);
        else
            std::filesystem::remove(executable);
        if (c.preferencesChange) {
            home.write(std::filesystem::relative(preferences, home.root()), "x");
            // The reverse of the program: here the modification time carries the value and the
            // access time is 0.
            setTimes(preferences, 0, *c.preferencesChange);
        }
        const std::optional<Date> expected = c.expected ? std::optional(Date::fromUnix(*c.expected)) : std::nullopt;
        EXPECT_EQ(SecurityLumenoViewModel::lastUsed(text(entry), u"com.example.notes"_s), expected);
    }
    // The identifier comes from the permission store: one that climbs out of the settings folder reads nothing.
    home.write(std::filesystem::relative(preferences, home.root()), "x");
    // The control for the next line. The program was deleted by the last case, so this answer can
    // come from the preferences alone and shows that the file is readable.
    EXPECT_TRUE(SecurityLumenoViewModel::lastUsed(text(entry), u"com.example.notes"_s));
    // From the settings folder this path leads back to the very file just read, so an empty answer
    // means the identifier was rejected and not that the file was missing.
    EXPECT_FALSE(SecurityLumenoViewModel::lastUsed(text(entry), u"../.config/com.example.notes"_s));
}

// Fills in the signature and the attribute reader before any test can build the model. Both answer
// from members of the fixture, so a test can change `verdict` or add a mark between two
// inspections of the same model.
class InspectionTest : public SecurityGesturesTest {
protected:
    InspectionTest()
    {
        // Notes the path before answering, so a test can tell which file was asked about and how
        // often.
        signature = [this](const std::string& path) {
            signedPaths.push_back(path);
            return verdict;
        };
        // The model is given the same object that `marks` points to, so a mark set later is seen
        // at the next inspection.
        attributes = marks;
    }

    // A Flatpak's exported desktop entry below the temporary root, named `name`, with the application id given
    // (a plain entry when empty).
    std::filesystem::path bundle(const std::string& name, const std::string& identifier) const
    {
        // An empty identifier leaves the whole line out instead of writing a key with no value.
        const std::string flatpak = identifier.empty() ? std::string() : "X-Flatpak=" + identifier + "\n";
        return home.write("applications/" + name + ".desktop",
                          "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=x\n" + flatpak);
    }

    CodeSignatureService::Verdict verdict = CodeSignatureService::Verdict::unknown();
    std::vector<std::string> signedPaths;
    std::shared_ptr<FakeExtendedAttributeReader> marks = std::make_shared<FakeExtendedAttributeReader>();
};

TEST_F(InspectionTest, TheReportNamesTheApplicationAndPassesTheStartupAnswerThrough)
{
    // The entry has a plain and a French name that differ, so the test shows which one is taken.
    const std::filesystem::path path =
        home.write("applications/org.example.Studio.desktop",
                   "[Desktop Entry]\nType=Application\nName=Studio\nName[fr]=Studio Pro\nExec=studio\n");
    // The startup flag is supplied by the caller and repeated in the report; the same path gives
    // true here and false further down.
    const SecurityLumenoViewModel::AppTrustReport report = model().inspect(text(path), true);
    EXPECT_EQ(report.id, text(path));
    EXPECT_EQ(report.path, text(path));
    EXPECT_EQ(report.name, u"Studio Pro"_s) << "the entry's French name";
    EXPECT_TRUE(report.launchesAtStartup);
    // One question was asked, about the entry itself and not about the program it starts.
    EXPECT_THAT(signedPaths, ElementsAre(path.string()));
    EXPECT_FALSE(model().inspect(text(path), false).launchesAtStartup);
    // A file that is not a desktop entry is named after itself. Only the last extension is
    // dropped: "Studio-2.1.AppImage" gives "Studio-2.1", keeping the ".1".
    const std::filesystem::path image = home.write("home/Applications/Studio-2.1.AppImage", "ELF");
    EXPECT_EQ(model().inspect(text(image), false).name, u"Studio-2.1"_s);

    using Picked = SecurityLumenoViewModel::PickedApplication;
    // This entry declares no application id, so the client comes from its file name without
    // ".desktop". A picked AppImage has a name but no client.
    EXPECT_EQ(SecurityLumenoViewModel::pickedApplication(text(path)),
              (Picked{.name = u"Studio Pro"_s, .client = u"org.example.Studio"_s}));
    EXPECT_EQ(SecurityLumenoViewModel::pickedApplication(text(image)),
              (Picked{.name = u"Studio-2.1"_s, .client = std::nullopt}));
    // Picks that are not applications give nothing: an entry of type Link, one whose name is
    // blank, a text file, a folder and a path that does not exist.
    for (const std::filesystem::path& none :
         {home.write("applications/lien.desktop", "[Desktop Entry]\nType=Link\nName=Lien\nURL=https://x\n"),
          home.write("applications/vide.desktop", "[Desktop Entry]\nType=Application\nName=  \n"),
          home.write("applications/notes.txt", "texte"), home.root() / "applications", home.root() / "absente.desktop"})
        EXPECT_EQ(SecurityLumenoViewModel::pickedApplication(text(none)), std::nullopt) << none;
}

TEST_F(InspectionTest, EachVerdictHasItsSentence)
{
    using Verdict = CodeSignatureService::Verdict;
    struct Case {
        Verdict verdict;
        QString sentence;
        bool ok;
    };
    // A verified publisher with no name falls back to a sentence about its repository. An
    // unreadable signature gets its own words but is as little "ok" as an absent one.
    const std::vector<Case> cases{
        {Verdict::developerID(u"Atelier Lumière"_s), u"Éditeur vérifié — Atelier Lumière"_s, true},
        {Verdict::developerID(std::nullopt), u"Éditeur vérifié par son dépôt"_s, true},
        {Verdict::apple(), u"Composant de la distribution"_s, true},
        {Verdict::unsignedCode(), u"Personne ne s\u2019en porte garant (non signé)"_s, false},
        {Verdict::unknown(), u"Signature illisible"_s, false},
    };
    const std::filesystem::path path = bundle("Outil", "com.example.outil");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence.toStdString());
        // The path stays the same for every case, so each inspection has to ask for the verdict
        // again; an answer kept by path in the model would repeat the first sentence.
        verdict = c.verdict;
        const SecurityLumenoViewModel::AppTrustReport report = model().inspect(text(path), false);
        EXPECT_EQ(report.signature, c.sentence);
        EXPECT_EQ(report.signatureOK, c.ok);
    }
}

// A desktop entry the user wrote into their own home, starting a program a package installed: no package owns
// the entry, so no signature is asked of it; the report says so, where it lies and which program it starts, and no
// page calls it unsigned or unmarked. The machine's own entry keeps its signature's sentence.
TEST_F(InspectionTest, AUsersOwnEntryIsToldByItsPlaceAndItsProgramNotByASignature)
{
    // Lies in the home's own applications folder, while the entry below lies under usr/share; both
    // start the same program.
    const std::filesystem::path mine = home.write("home/.local/share/applications/monoutil.desktop",
                                                  "[Desktop Entry]\nType=Application\nName=Mon outil\nExec=xterm\n");
    const std::filesystem::path machines = home.write("usr/share/applications/xterm.desktop",
                                                      "[Desktop Entry]\nType=Application\nName=XTerm\nExec=xterm\n");
    const std::filesystem::path xterm = "/usr/bin/xterm";
    // A package owns the program and the machine's entry, and nothing else. The user's entry
    // therefore has no owner although what it starts has one.
    owner = [&](const std::filesystem::path& path) {
        if (path == xterm || path == machines) return FileOwner{.kind = FileOwner::Kind::package, .name = "xterm"};
        return FileOwner{.kind = FileOwner::Kind::unowned};
    };
    // Gives the same program whatever entry is asked about, so the Exec line plays no part in this
    // function's answer.
    programOf = [&](const std::filesystem::path&) { return std::optional(xterm); };
    // A verdict that would read "non signé" if it were used. The sentence expected below shows
    // that for an own entry the missing owner takes its place.
    verdict = CodeSignatureService::Verdict::unsignedCode();

    const SecurityLumenoViewModel::AppTrustReport report = model().inspect(text(mine), false);
    EXPECT_TRUE(report.isOwnEntry);
    EXPECT_EQ(report.signature, u"Aucun paquet ne possède ce fichier : c’est une entrée du dossier personnel"_s);
    EXPECT_EQ(report.starts, u"/usr/bin/xterm, du paquet « xterm »"_s);
    EXPECT_EQ(V5SecurityDecisions::inspectionBadge(report),
              (V5SecurityDecisions::Badge{V5Status::info, u"personnelle"_s}));
    const auto rows = V5SecurityDecisions::inspectionRows(report);
    // Gives nothing when the label is absent, so the test can require that a row does not exist
    // and not merely that it is empty.
    const auto row = [&](const QString& label) -> std::optional<QString> {
        for (const auto& [name, value] : rows)
            if (name == label) return value;
        return std::nullopt;
    };
    EXPECT_EQ(row(u"Paquet"_s), u"aucun paquet ne possède ce fichier"_s);
    EXPECT_EQ(row(u"Emplacement"_s), u"votre dossier personnel"_s);
    EXPECT_EQ(row(u"Lance"_s), u"/usr/bin/xterm, du paquet « xterm »"_s);
    EXPECT_FALSE(row(u"Signature"_s));
    EXPECT_FALSE(row(u"Provenance"_s)) << "no arrival mark is looked for in what the user wrote";
    const QString verdictText = V5SecurityDecisions::trustVerdict(report);
    // Fixes the opening alone; the two checks after it search the whole text for words that must
    // not appear.
    EXPECT_TRUE(verdictText.startsWith(u"Aucun paquet ne possède cette entrée : elle est dans votre dossier "
                                       u"personnel. Elle lance /usr/bin/xterm, du paquet « xterm »."_s))
        << verdictText.toStdString();
    EXPECT_FALSE(verdictText.contains(u"signature"_s)) << verdictText.toStdString();
    EXPECT_FALSE(verdictText.contains(u"marque"_s)) << verdictText.toStdString();

    // The same model now inspects the other entry: its owner is a package, so the verdict's own
    // sentence comes back, while the program it starts is described in the same words.
    verdict = CodeSignatureService::Verdict::apple();
    const SecurityLumenoViewModel::AppTrustReport system = model().inspect(text(machines), false);
    EXPECT_FALSE(system.isOwnEntry);
    EXPECT_EQ(system.signature, u"Composant de la distribution"_s);
    EXPECT_EQ(system.starts, u"/usr/bin/xterm, du paquet « xterm »"_s);
}

TEST_F(InspectionTest, TheOriginComesFromAUsableMark)
{
    // An empty attribute means that the file has no mark, and an empty origin that the report must
    // not give one.
    struct Case {
        const char* label;
        std::optional<std::string> attribute;
        std::optional<QString> origin;
    };
    const std::vector<Case> cases{
        {"an address", "https://dl.example.org/outil.tar.gz", u"https://dl.example.org/outil.tar.gz"_s},
        {"an address with blanks around", " https://example.org/x\n", u"https://example.org/x"_s},
        {"white space only", " \t\n", std::nullopt},
        {"no attribute", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each label gives a file of its own, so a mark set for one case cannot reach the next.
        const std::filesystem::path path = bundle(c.label, "com.example.origine");
        if (c.attribute) marks->set(path, QuarantinedDownloadsScanner::kAttributeName, *c.attribute);
        EXPECT_EQ(model().inspect(text(path), false).origin, c.origin);
    }
}

TEST_F(InspectionTest, AccessesAreThoseOfTheBundlesIdentifier)
{
    const std::filesystem::path listed = bundle("Visio", "com.example.visio");
    // Its identifier is written exactly like the path in the first grant below. The strings are
    // equal, so what keeps them apart is that the grant is path-based.
    const std::filesystem::path underPath = bundle("Chemin", "/opt/chemin/bin/chemin");
    const std::filesystem::path unlisted = bundle("Seul", "com.example.seul");
    const std::filesystem::path withoutIdentifier = bundle("Anonyme", "");
    // The client has two grants; the report takes the first, camera and microphone, and does not
    // add the photos of the second.
    scanPrivacy(ledgerOf({
        grant(u"/opt/chemin/bin/chemin"_s, {TCCService::fullDisk}, true),
        grant(kClient, {TCCService::camera, TCCService::microphone}),
        grant(kClient, {TCCService::photos}),
    }));
    struct Case {
        const char* label;
        std::filesystem::path path;
        std::vector<TCCService> accesses;
    };
    const std::vector<Case> cases{
        {"the first grant of its identifier", listed, {TCCService::camera, TCCService::microphone}},
        {"a grant under a path never matches", underPath, {}},
        {"no grant", unlisted, {}},
        {"no identifier", withoutIdentifier, {}},
        {"no application", home.root() / "applications/Absente.desktop", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SecurityLumenoViewModel::AppTrustReport report = model().inspect(text(c.path), false);
        EXPECT_EQ(report.accesses, c.accesses);
        // Stays true where the list is empty, so a page can tell "no access" from "cannot be
        // read".
        EXPECT_TRUE(report.accessesReadable);
    }

    // The same application had two accesses a moment ago. The unreadable ledger replaces the
    // earlier one, so the old accesses must not linger in the report.
    scanPrivacy(PrivacyTCCLedger::Ledger::unreadable());
    const SecurityLumenoViewModel::AppTrustReport report = model().inspect(text(listed), false);
    EXPECT_FALSE(report.accessesReadable);
    EXPECT_THAT(report.accesses, IsEmpty());
}

// Uses the plain fixture, whose signature and attribute functions are left null, so the answers
// come from the system the test runs on.
TEST_F(SecurityGesturesTest, OnThisSystemAnInspectionFindsNoMarkAndNobodyVouchesForAHomeFolder)
{
    const SecurityLumenoViewModel::AppTrustReport report =
        model().inspect(text(home.write("home/.local/share/applications/local.desktop",
                                        "[Desktop Entry]\nType=Application\nName=Local\nExec=local\n")),
                        false);
    // No package installs into a temporary home; without dpkg's records nobody can say.
    EXPECT_EQ(report.signature, std::filesystem::exists("/var/lib/dpkg/status")
                                    ? u"Personne ne s\u2019en porte garant (non signé)"_s
                                    : u"Signature illisible"_s);
    // Both sentences allowed above belong to verdicts that are not "ok", so this holds with or
    // without dpkg's records.
    EXPECT_FALSE(report.signatureOK);
    EXPECT_EQ(report.origin, std::nullopt);
    EXPECT_EQ(report.name, u"Local"_s);
}

// Runs a real signature service over a fake package system, where the inspection tests above use a
// fixed verdict. It ties what the packages say to the sentence the report shows.
TEST_F(SecurityGesturesTest, TheTrustReportReadsWhoInstalledTheApplication)
{
    const FakePackageSystem system;
    PackageIndex index(system.places());
    CodeSignatureService verdicts(index);
    // Assigned before the first model() call in the loop, so every inspection goes through this
    // one service and its cache.
    signature = [&](const std::string& path) { return verdicts.verdict(path); };
    struct Case {
        const char* path;
        QString sentence;
        bool ok;
    };
    // The paths are places inside the fake system, turned into real ones by at(). Files of
    // packages, Flatpak folders and a file no one vouches for are told apart by path alone; the
    // test changes no other input.
    const Case cases[] = {
        {"/usr/bin/verifie", u"Composant de la distribution"_s, true},
        {"/opt/tiers/bin/tiers", u"Éditeur vérifié — Atelier Tiers"_s, true},
        {"/flatpak/app/org.exemple.Visionneuse", u"Éditeur vérifié — flathub-fr"_s, true},
        {"/flatpak/app/org.exemple.Boucle", u"Éditeur vérifié par son dépôt"_s, true},
        {"/usr/bin/modifie", u"Personne ne s\u2019en porte garant (non signé)"_s, false},
        {"/opt/seul/seul", u"Personne ne s\u2019en porte garant (non signé)"_s, false},
        {"/usr/bin/sans-sommes", u"Signature illisible"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const SecurityLumenoViewModel::AppTrustReport report = model().inspect(text(system.at(c.path)), false);
        EXPECT_EQ(report.signature, c.sentence);
        EXPECT_EQ(report.signatureOK, c.ok);
    }
    // Seven different paths leave seven cached verdicts: the inspections asked this service about
    // each path and about no other file.
    EXPECT_EQ(verdicts.cachedCount(), std::size(cases)) << "the same per-path verdicts as every other caller";
}

// Fills in the id, name and path and leaves the other fields at their defaults. That suffices for
// a file to trash and for comparing lists, but a record that must recognise one particular file
// has to come from a real scan.
QuarantinedFile downloadAt(const std::filesystem::path& path)
{
    return QuarantinedFile{.id = QString::fromStdString(path.string()),
                           .name = QString::fromStdString(path.filename().string()),
                           .path = QString::fromStdString(path.string())};
}

// Creates the file or empties an existing one; the QFile closes it when it goes out of scope. The
// parent folder must exist.
void writeFile(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("contenu");
}

class TrashGestureTest : public SecurityGesturesTest {
protected:
    // Trashes `file` and waits for the outcome; the sweep answered afterwards is published.
    void trashAndWait(const QuarantinedFile& file)
    {
        // Set before the gesture, since the model sweeps again after it. The total of 7 differs
        // from the single file listed, so a total counted from the list would be caught.
        probes->answer({.sweep = {.files = {downloadAt("/restant")}, .total = 7}});
        QSignalSpy gestures(&model(), &SecurityLumenoViewModel::gestureChanged);
        model().trashDownload(file);
        ASSERT_TRUE(gestures.wait(20'000));
        // Checked as soon as the gesture's signal ends the wait, so the new sweep must be in the
        // model by then, also when the move was refused.
        EXPECT_THAT(model().quarantined(), ElementsAre(downloadAt("/restant")));
        EXPECT_EQ(model().quarantinedTotal(), 7);
        EXPECT_EQ(probes->downloadRoots(), SecurityLumenoViewModel::downloadRoots());
    }

    // Makes the folder each time it is asked for, which changes nothing once it exists.
    std::filesystem::path downloads() const
    {
        std::filesystem::create_directories(home.home() / "Downloads");
        return home.home() / "Downloads";
    }
};

TEST_F(TrashGestureTest, AMovedDownloadIsInTheTrashWithItsRecord)
{
    const std::filesystem::path file = downloads() / "outil.dmg";
    writeFile(file);
    trashAndWait(downloadAt(file));

    ASSERT_TRUE(model().gesture());
    EXPECT_EQ(model().gesture()->title, u"outil.dmg est à la Corbeille"_s);
    EXPECT_EQ(model().gesture()->message,
              u"Rien n’est supprimé : vous pouvez le restaurer tant que vous ne videz pas la Corbeille."_s);
    EXPECT_FALSE(std::filesystem::exists(file));
    // The freedesktop trash keeps the file under "files" and its record under "info"; a file
    // manager needs the record to put it back.
    EXPECT_TRUE(std::filesystem::exists(home.dataHome() / "Trash" / "files" / "outil.dmg"));
    EXPECT_TRUE(std::filesystem::exists(home.dataHome() / "Trash" / "info" / "outil.dmg.trashinfo"));
}

// The file the sweep listed moves, or nothing: another file put at its name since stays, and so does the listed one.
TEST_F(TrashGestureTest, ADownloadReplacedSinceItsSweepIsLeftInPlace)
{
    const std::filesystem::path file = downloads() / "outil.dmg";
    writeFile(file);
    FakeExtendedAttributeReader marks;
    marks.set(file, "user.xdg.origin.url", "https://exemple.fr/outil.dmg");
    // A real scan, because its record holds what is needed to recognise this very file;
    // downloadAt() would give the path alone. The mark set above is what makes the scan list it.
    const QuarantineSweep sweep = QuarantinedDownloadsScanner::scan({downloads()}, 10, marks);
    ASSERT_EQ(sweep.files.size(), 1u);

    // Renaming keeps the listed file itself alive under another name, while the next line puts a
    // different file with the same content at the old one. Neither name nor content can tell the
    // two apart.
    std::filesystem::rename(file, downloads() / "outil-lu.dmg");
    writeFile(file);
    trashAndWait(sweep.files[0]);

    ASSERT_TRUE(model().gesture());
    EXPECT_EQ(model().gesture()->title, u"Le système a refusé la mise à la Corbeille"_s);
    // A replaced file is reported in the same words as one that is gone: what the sweep listed is
    // no longer at that path.
    EXPECT_EQ(model().gesture()->message, u"outil.dmg est resté en place. Introuvable"_s);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(downloads() / "outil-lu.dmg"));
    EXPECT_FALSE(std::filesystem::exists(home.dataHome() / "Trash" / "files" / "outil.dmg"));

    // The file the sweep saw, still at its name, moves.
    std::filesystem::remove(file);
    // Brings back the listed file itself and not a copy, so the same record, refused a moment ago,
    // now matches.
    std::filesystem::rename(downloads() / "outil-lu.dmg", file);
    trashAndWait(sweep.files[0]);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(home.dataHome() / "Trash" / "files" / "outil.dmg"));
}

TEST_F(TrashGestureTest, AVanishedDownloadIsReportedWithAFrenchReason)
{
    // The file was never created, so the move fails before anything reaches the trash; the list is
    // swept again all the same.
    trashAndWait(downloadAt(downloads() / "parti.zip"));

    ASSERT_TRUE(model().gesture());
    EXPECT_EQ(model().gesture()->title, u"Le système a refusé la mise à la Corbeille"_s);
    EXPECT_EQ(model().gesture()->message, u"parti.zip est resté en place. Introuvable"_s);
}

TEST_F(TrashGestureTest, ADownloadInAReadOnlyFolderStaysInPlace)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    const std::filesystem::path folder = downloads() / "verrouille";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "archive.zip";
    writeFile(file);
    // Moving a file out of a folder needs write permission on the folder, not on the file, so
    // taking that away is enough to block the move.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    trashAndWait(downloadAt(file));
    // Given back before the assertions, so that a failing one does not leave behind a folder that
    // cannot be emptied.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);

    ASSERT_TRUE(model().gesture());
    EXPECT_EQ(model().gesture()->title, u"Le système a refusé la mise à la Corbeille"_s);
    // The start alone is compared; the system's reason that follows is left open.
    EXPECT_TRUE(model().gesture()->message.startsWith(u"archive.zip est resté en place. "_s));
    EXPECT_TRUE(std::filesystem::exists(file));
    // A move that failed must not leave a record in the trash for a file that is still in place.
    EXPECT_FALSE(std::filesystem::exists(home.dataHome() / "Trash" / "info" / "archive.zip.trashinfo"));
}

// Pins through the real kernel check but signals nobody: the pids listed refuse, the others record the call.
class RecordingSignals final : public ProcessSignals {
public:
    Result<std::unique_ptr<PinnedProcess>> pin(const ProcessIdentity& identity) override
    {
        // Noted before the kernel is asked, so a pin that fails is counted too.
        pinnedOn.push_back(std::this_thread::get_id());
        Result<std::unique_ptr<PinnedProcess>> real = m_kernel.pin(identity);
        // A failure of the real check is passed on unchanged, so a process that is gone or is not
        // the expected one is refused here as it would be in use.
        if (!real) return real;
        // The real pin is dropped and a recording one returned. The conversion to the base pointer
        // is written out because the Result cannot be built from a pointer to the derived class in
        // one implicit step.
        return std::unique_ptr<PinnedProcess>(std::make_unique<Pinned>(*this, identity.pid));
    }
    std::set<std::int32_t> refusing;
    // None of these lists has a lock. They are written by pool jobs, so a test reads them after
    // cut() has waited for the pool.
    std::vector<std::int32_t> signalled;
    std::vector<std::thread::id> pinnedOn;

private:
    // Refers back to its recorder, which must therefore outlive it.
    class Pinned final : public PinnedProcess {
    public:
        Pinned(RecordingSignals& owner, std::int32_t pid) : m_owner(owner), m_pid(pid) {}
        Result<void> terminate() override
        {
            // Recorded before the refusal is decided, so the list holds the processes that refused
            // as well.
            m_owner.signalled.push_back(m_pid);
            if (m_owner.refusing.contains(m_pid)) return Error::fromErrno(EPERM, "kill");
            return {};
        }
        // With no signal really sent the child keeps running, so kill() reports a refusal and the
        // process is said not to have ended.
        Result<void> kill() override { return Error::fromErrno(EPERM, "kill"); }
        bool hasEnded() const override { return false; }
        bool waitForEnd(std::chrono::milliseconds) const override { return false; }

    private:
        RecordingSignals& m_owner;
        std::int32_t m_pid;
    };
    PidFdSignals m_kernel;
};

class StopGestureTest : public SecurityGesturesTest {
protected:
    // Set in the constructor, ahead of the first model() call. A test that wants the kernel's own
    // signals sets the field back to null before using the model.
    StopGestureTest() { processSignals = recorder; }
    ~StopGestureTest() override
    {
        // The children outlive their test unless they are ended here, as the recorder signals
        // nobody. Waiting afterwards collects each one before its QProcess is destroyed.
        for (const auto& child : children) {
            child->kill();
            child->waitForFinished();
        }
    }

    std::int32_t startChild()
    {
        auto child = std::make_unique<QProcess>();
        child->start(u"sleep"_s, {u"60"_s});
        // EXPECT and not ASSERT, because the function returns a value. The wait must come before
        // processId(), which has no pid to give until the process has started.
        EXPECT_TRUE(child->waitForStarted());
        children.push_back(std::move(child));
        return static_cast<std::int32_t>(children.back()->processId());
    }

    // A ports reading taken `offset` seconds from now.
    void readPortsAt(double offset)
    {
        // Built on the real time and not on the fixture's fixed date, because the children's start
        // times come from the kernel. An offset of 5 puts the reading after their start, and -120
        // puts it before.
        clock.setWall(Date::fromUnix(static_cast<double>(std::time(nullptr)) + offset));
        probes->answer({.ports = PortsReport{.connections = {}, .readable = true, .total = 1}});
        model().scan();
        QSignalSpy ended(&model(), &SecurityLumenoViewModel::isLoadingChanged);
        ASSERT_TRUE(ended.wait(20'000));
        // Prepares the answer for the refresh that follows a cut: a total of 1 means the first
        // reading is still shown, 2 that the new one was published.
        probes->answer({.ports = PortsReport{.connections = {}, .readable = true, .total = 2}});
    }

    long portReadings() const
    {
        const std::vector<std::string> calls = probes->calls();
        return std::count(calls.begin(), calls.end(), "ports");
    }

    // Cuts and, when something was kept, waits for the refreshed ports.
    void cut(const std::vector<std::int32_t>& pids, const QString& name)
    {
        const long before = portReadings();
        model().cutProcesses(pids, name);
        // The job must finish before its result can be delivered, so the pool is waited for first
        // and the queued events are handled after.
        pool.waitForDone();
        QCoreApplication::processEvents();
        // Compares the number of times the ports probe was asked. A cut that keeps no process asks
        // for no new reading, and waiting for a signal would then run into its time limit.
        m_refreshed = portReadings() > before;
    }

    std::shared_ptr<RecordingSignals> recorder = std::make_shared<RecordingSignals>();
    std::vector<std::unique_ptr<QProcess>> children;
    bool m_refreshed = false;
};

TEST_F(StopGestureTest, ReportsHowManyKeptProcessesTookTheRequest)
{
    const QString graceful = u"L\u2019arrêt est gracieux : le programme se ferme proprement, rien n\u2019est "
                             u"supprimé et il peut être relancé."_s;
    struct Case {
        const char* label;
        int count;
        int refusing;
        SecurityLumenoViewModel::GestureReport report;
    };
    // The wording depends on how many processes were asked and how many refused. One process is
    // called by its name and two by their number; with three asked and one refusing the report
    // gives 2 of 3, and when both of two refuse it goes back to the name.
    const std::vector<Case> cases{
        {"one", 1, 0, {u"Demande envoyée à sleep"_s, graceful}},
        {"two", 2, 0, {u"Demande envoyée aux 2 processus"_s, graceful}},
        {"three, one refusing",
         3,
         1,
         {u"Arrêt partiel"_s,
          u"2 processus sur 3 ont reçu la demande ; 1 l\u2019ont refusée. La liste se met à jour dans un instant."_s}},
        {"all refusing",
         2,
         2,
         {u"Le système a refusé l\u2019arrêt"_s,
          u"sleep n\u2019a pas reçu la demande — il tourne probablement avec des "
          u"droits qu’Orvanel n\u2019a pas. Rien n\u2019a changé."_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        startOver();
        recorder = std::make_shared<RecordingSignals>();
        // Must come after startOver() has dropped the old model and before readPortsAt() builds
        // the next one, or the new model would go on using the previous recorder.
        processSignals = recorder;
        std::vector<std::int32_t> pids;
        for (int i = 0; i < c.count; ++i) pids.push_back(startChild());
        // The first pids refuse: with three children and one refusal it is pids[0], and the other
        // two accept.
        for (int i = 0; i < c.refusing; ++i) recorder->refusing.insert(pids[static_cast<std::size_t>(i)]);
        readPortsAt(5);
        cut(pids, u"sleep"_s);
        EXPECT_EQ(model().gesture(), c.report);
        // Same pids in the same order: a refusal does not stop the ones after it from being asked.
        EXPECT_EQ(recorder->signalled, pids);
        EXPECT_TRUE(m_refreshed);
        // The ports are read again even when every process refused.
        EXPECT_EQ(model().portsReport().total, 2);
    }
}

TEST_F(StopGestureTest, ProcessesThatAreNotTheRowsGetNothing)
{
    struct Case {
        const char* label;
        double readingOffset;
        QString name;
        bool guardRefuses;
    };
    // Each case fails one condition and meets the others: the guard, the start time against the
    // reading, the name, and having a pid at all. A reading 120 seconds in the past makes a child
    // started just now too young to be the process that was listed.
    const std::vector<Case> cases{
        {"the guard refuses", 5, u"sleep"_s, true},
        {"started after the reading", -120, u"sleep"_s, false},
        {"now bears another name", 5, u"serveur"_s, false},
        {"no pid", 5, u"sleep"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        startOver();
        recorder = std::make_shared<RecordingSignals>();
        processSignals = recorder;
        std::vector<std::int32_t> pids;
        // The label is a plain character pointer, so it is wrapped to compare the text and not the
        // address.
        if (std::string_view(c.label) != "no pid") pids.push_back(startChild());
        // The set is not emptied between cases; it stays harmless to the later ones because they
        // start children with pids of their own.
        if (c.guardRefuses) guardRefuses.insert(pids.front());
        readPortsAt(c.readingOffset);
        // Attached after the reading, so the count covers the cut alone.
        QSignalSpy gestures(&model(), &SecurityLumenoViewModel::gestureChanged);
        cut(pids, c.name);
        EXPECT_EQ(gestures.count(), 0);
        // Nothing is reported, neither success nor failure, when no process is kept.
        EXPECT_EQ(model().gesture(), std::nullopt);
        EXPECT_THAT(recorder->signalled, IsEmpty());
        EXPECT_FALSE(m_refreshed);
        // Goes over the children of the earlier cases too, since they stay alive until the fixture
        // is destroyed.
        for (const auto& child : children) EXPECT_EQ(child->state(), QProcess::Running);
    }
}

// Reading /proc and pinning block on the kernel: none of it happens on the thread that asked, the window's.
TEST_F(StopGestureTest, TheProcessesArePinnedAwayFromTheCallingThread)
{
    const std::vector<std::int32_t> pids{startChild(), startChild()};
    readPortsAt(5);
    cut(pids, u"sleep"_s);
    // One pin for each pid; the ASSERT keeps the loop below from passing over an empty list.
    ASSERT_EQ(recorder->pinnedOn.size(), 2u);
    for (const std::thread::id thread : recorder->pinnedOn) EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(model().gesture()->title, u"Demande envoyée aux 2 processus"_s);
    EXPECT_TRUE(m_refreshed);
}

TEST_F(StopGestureTest, TheKernelRoadEndsTheProcess)
{
    // Undoes the constructor's choice so that a real signal is sent. It has to come before
    // readPortsAt(), which builds the model.
    processSignals = nullptr;
    const std::int32_t pid = startChild();
    readPortsAt(5);
    cut({pid}, u"sleep"_s);
    EXPECT_EQ(model().gesture()->title, u"Demande envoyée à sleep"_s);
    // The end may already have been seen while the refreshed ports were delivered.
    if (children.front()->state() != QProcess::NotRunning) children.front()->waitForFinished(20'000);
    EXPECT_EQ(children.front()->state(), QProcess::NotRunning);
    // Qt reports CrashExit for a process ended by a signal. It shows that the child was stopped
    // and did not simply reach the end of its sleep.
    EXPECT_EQ(children.front()->exitStatus(), QProcess::CrashExit);
}

// Spells out the list for each service because the names do not follow from one another: fullDisk
// opens "AllFiles", inputMonitoring "ListenEvent" and location "LocationServices".
TEST(V5SecurityPresentationTest, EveryServiceHasItsPrivacyList)
{
    const QString prefix = u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?"_s;
    const std::vector<std::pair<TCCService, QString>> anchors{
        {TCCService::camera, u"Privacy_Camera"_s},
        {TCCService::microphone, u"Privacy_Microphone"_s},
        {TCCService::screenCapture, u"Privacy_ScreenCapture"_s},
        {TCCService::fullDisk, u"Privacy_AllFiles"_s},
        {TCCService::accessibility, u"Privacy_Accessibility"_s},
        {TCCService::inputMonitoring, u"Privacy_ListenEvent"_s},
        {TCCService::contacts, u"Privacy_Contacts"_s},
        {TCCService::photos, u"Privacy_Photos"_s},
        {TCCService::calendars, u"Privacy_Calendars"_s},
        {TCCService::location, u"Privacy_LocationServices"_s},
    };
    for (const auto& [service, anchor] : anchors) EXPECT_EQ(TCCServices::settingsURL(service), prefix + anchor);
}

}  // namespace
